/*
 * Runs the fader calibration of nine channel strips as a state machine driven by one progress
 * number. Changes of the progress datum arrive in progressChanged(), which filters them and calls
 * executionFaderCalibration(); m_calibType then chooses between the entry steps (0), the AD step
 * (1) and the motor step (2). Sel keys and faders report through second observers to
 * elementStateChanged(). m_selList, m_faders and the name tables share the strip index, while
 * m_addressList is indexed by stored parameter. initializeCalibExec() must have built the lists
 * before a step runs, and finalize() drops them.
 */
#include "OrvaneHUI/Diagnostics/OrvaneHUICalibration.h"

#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneFactoryPresetOperator.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// The indexed form: the model core notifies the datum of the exact address.
const char kCalibProgress[] = "/Volatile/FaderCalib:0/Progress:0";
// The length without the terminating zero, as the path is handed to getModelData() together with
// its length.
const unsigned long kCalibProgressLength = sizeof kCalibProgress - 1;

// Index 0 is the master and 1 to 8 are the numbered strips. The four tables must keep this same
// order, because the index also picks the list entries and the channel of the stored parameters.
const char* const kCalibFaderNames[OrvaneHUICalibration::FADER_COUNT] = {
    "FaderMaster", "Fader1", "Fader2", "Fader3", "Fader4", "Fader5", "Fader6", "Fader7", "Fader8"};
const char* const kCalibSelNames[OrvaneHUICalibration::FADER_COUNT] = {"SelMaster", "Sel1", "Sel2", "Sel3", "Sel4",
                                                                       "Sel5",      "Sel6", "Sel7", "Sel8"};
const char* const kCalibCueNames[OrvaneHUICalibration::FADER_COUNT] = {"CueMaster", "Cue1", "Cue2", "Cue3", "Cue4",
                                                                       "Cue5",      "Cue6", "Cue7", "Cue8"};
const char* const kCalibOnNames[OrvaneHUICalibration::FADER_COUNT] = {"OnMaster", "On1", "On2", "On3", "On4",
                                                                      "On5",      "On6", "On7", "On8"};

// The rows the fader tools share, then the result of each fader.
const FaderCalibAddressRow kCalibIsNG = {6, "Volatile", "FaderCalib/Fader/isNG"};

// The upper limit of tries for binding one stored address; the loop ends earlier at the first
// success.
const unsigned int kBindAttempts = 101;

// Puts the panel's group in front of an element name: "Sel3" becomes "PNFD/Sel3".
HUISYSTEM::HUIString pnfd(const char* name) { return HUISYSTEM::HUIString("PNFD/") + name; }

}  // namespace

// The parent is not known yet; setCurrentHUIObject() supplies it.
OrvaneHUICalibration::OrvaneHUICalibration() : HUIObject(nullptr) {}

// The elements and the progress datum hold this object as an observer, so it is taken off both
// before its members go. Otherwise a later change would call into a destroyed object.
OrvaneHUICalibration::~OrvaneHUICalibration() {
    (void)secondObserverManage(this, 0);
    releaseProgress();
    for (MMSFUNC::MMSAddress& a : m_addressList) a.clear();
    m_addressList.clear();
    m_selList.clear();
    m_faders.clear();
}

// A null pointer means that nothing is bound, so repeated calls do no harm. The observer is
// removed first, because after release() the datum must not be touched.
void OrvaneHUICalibration::releaseProgress() {
    if (!m_progressData) return;
    (void)m_progressData->unregisterObserver(*this);
    (void)m_progressData->release();
    m_progressData = nullptr;
}

// A change of the bound progress datum is consumed here. Other data, and other reasons for the
// same datum, go on to the base class.
void OrvaneHUICalibration::dataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    if (&data == m_progressData && reason == ModelFramework::REASON_CHANGED) {
        (void)progressChanged(data);
        return;
    }
    HUIObject::dataChanged(data, reason);
}

// Progress is observed on the datum itself, so the collection form has nothing of its own to
// handle.
void OrvaneHUICalibration::dataChanged(const ModelFramework::IModelDataCollection& collection,
                                       const unsigned int* address, unsigned long size, unsigned int reason) {
    HUIObject::dataChanged(collection, address, size, reason);
}

// Decides which progress values start a step. Odd values pass, and an even one passes just when it
// is 2 and follows 200. So 3 runs a step, 90 does not, and the 2 that enter() writes itself is
// ignored instead of starting the entry again.
kerr_t OrvaneHUICalibration::progressChanged(const ModelFramework::IModelData& data) {
    unsigned int status = 0;
    const KVariant value = data.value(false, nullptr, &status);
    if (status != 0) return (kerr_t)status;
    const unsigned char v = (unsigned char)value.toUInt32();
    if (v & 1) {
        // Entry leaves the progress at 2. A 91 straight after it means the AD step was passed
        // over, and in this maintenance mode the results no longer require a strip to be linear.
        if (v == 91 && m_progress == 2) m_maintenance = true;
    } else if (!(v == 2 && m_progress == 200)) {
        return 0;
    }
    // Stored before the step runs, because the step is chosen by m_progress and may itself move it
    // on.
    m_progress = v;
    (void)executionFaderCalibration();
    return 0;
}

// A null pointer is ignored and still reported as success. The list keeps plain pointers that the
// destructor does not delete.
kerr_t OrvaneHUICalibration::setSubCPU(OrvaneHUISubCPU* subCpu) {
    if (subCpu) m_subCpus.push_back(subCpu);
    return 0;
}

// Entries without a name are skipped, and the first one with an equal name is returned.
OrvaneHUISubCPU* OrvaneHUICalibration::findSubCPU(const HUISYSTEM::HUIString& name) const {
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu && cpu->cpuName() && name == HUISYSTEM::HUIString(cpu->cpuName())) return cpu;
    return nullptr;
}

// The object serves as parent and as the way to the model data: the progress datum is looked up
// through its collection, so this has to be set before initializeCalibExec() can bind it.
kerr_t OrvaneHUICalibration::setCurrentHUIObject(HUISYSTEM::HUIObject* parent) {
    if (!parent) return KERR_FAIL;
    m_currentObject = parent;
    return setParent(parent);
}

kerr_t OrvaneHUICalibration::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    if (!collection) return KERR_FAIL;
    m_collection = collection;
    // The old binding goes before the new lookup. If that lookup fails, no datum is bound.
    releaseProgress();
    ModelFramework::IModelData* data = nullptr;
    const kerr_t found = collection->getModelData(data, kCalibProgress, kCalibProgressLength);
    if (found < 0) return found;
    // A lookup can succeed without handing out a datum; this counts as success and leaves the
    // progress unbound.
    if (data) {
        m_progressData = data;
        (void)data->registerObserver(*this);
    }
    return 0;
}

// Binds through the current object's collection, and fails as long as no object or no collection
// is known.
kerr_t OrvaneHUICalibration::setParameterNameFaderCalibProgress() {
    ModelFramework::IModelDataCollection* collection = m_currentObject ? m_currentObject->modelDataCollection() : nullptr;
    if (!collection) return KERR_FAIL;
    return setModelDataCollection(collection);
}

kerr_t OrvaneHUICalibration::setFaderCalibProgress(unsigned char value) {
    // Without a bound datum nothing is written and m_progress keeps its old value as well, though
    // the result is still 0.
    if (!m_progressData) return 0;
    (void)m_progressData->setValue(KVariant(value), 0);
    // Our own binding stays observed; the datum is kept.
    m_progress = value;
    return 0;
}

// Entry point for opening and closing the calibration. Commands other than these two are
// remembered in m_lastCommand and have no further effect.
kerr_t OrvaneHUICalibration::calibrationExec(int command, unsigned int) {
    m_lastCommand = command;
    if (command == (int)CMD_CALIB) {
        // Opened twice, the elements must not hold this observer twice.
        (void)secondObserverManage(this, 0);
        (void)secondObserverManage(this, 1);
        (void)initializeCalibExec();
        // The setup above has put m_progress to 1, so with no procedure running this leads into
        // enter().
        return executionFaderCalibration();
    }
    // Closing passes false, so the second observers are removed along with the lists.
    if (command == (int)CMD_CALIB_EXIT) return finalize(false);
    return 0;
}

// The wake-up path leaves observers and lists alone. The other path prepares both but does not
// start a step, unlike calibrationExec().
kerr_t OrvaneHUICalibration::initialize(bool wakeUp) {
    if (wakeUp) return initializeWakeUp();
    (void)secondObserverManage(this, 1);
    (void)initializeCalibExec();
    return 0;
}

// Stops the timer and brings the counters and the phase back to idle. m_progress, m_applied and
// the lists are left to the caller.
void OrvaneHUICalibration::resetProcedure() {
    (void)stopTimer();
    m_calibType = 0;
    m_phase = PHASE_IDLE;
    // -1 stands for an AD step that has not begun; selectChStrip() relies on it to tell whether
    // the selection may still change.
    m_adStep = -1;
    m_direction = 0;
    m_agingCount = 0;
    m_agingToggle = 0;
    m_postCount = 0;
    m_speedDone[0] = m_speedDone[1] = false;
    m_selectedCount = 0;
    m_motorProgressCount = 0;
    m_restartState = 0;
    m_maintenance = false;
}

// The reload happens when lists exist and their result was not applied. An empty m_faders means
// that nothing was opened, so there is nothing to take back. The flag is worked out before the
// lists are cleared, since it depends on them.
kerr_t OrvaneHUICalibration::finalize(bool keepObservers) {
    if (!keepObservers) (void)secondObserverManage(this, 0);
    // Closing ends whatever ran: a reopen starts afresh, and the fader
    // controllers get the stored calibration back instead of trial blocks.
    const bool reload = !m_applied && !m_faders.empty();
    resetProcedure();
    if (reload) (void)restorFaderCalibrationData();
    m_applied = false;
    m_selList.clear();
    m_faders.clear();
    releaseProgress();
    return 0;
}

// Brings the stored calibration into use without a procedure: wake-up first, then the stored data,
// and finally lists and progress binding are dropped.
kerr_t OrvaneHUICalibration::setupCalibrationData() {
    (void)initializeWakeUp();
    (void)restorFaderCalibrationData();
    m_selList.clear();
    m_faders.clear();
    releaseProgress();
    return 0;
}

// The order matters: the stored values are read first, then the AD data is passed on, then the
// start-up parameters are set. The individual results are dropped, so 0 does not tell that the
// reading worked.
kerr_t OrvaneHUICalibration::restorFaderCalibrationData() {
    (void)readFaderCalibInfoMMS();
    (void)reflectionADCalibData();
    (void)setStartUpIndividualParameters();
    return 0;
}

// Lets another observer listen to the same Sel keys and faders that this class watches.
kerr_t OrvaneHUICalibration::registElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 1);
}

kerr_t OrvaneHUICalibration::unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 0);
}

// ----------------------------------------------------------------- timer

kerr_t OrvaneHUICalibration::setTimerInfo(unsigned int periodMs, bool oneShot, TimerCallback callback) {
    // The start time comes from the 1 ms counter, so the time passed to onCalibTimer() has to come
    // from the same counter. It stays 0 if the counter does not deliver a value.
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    m_timer.set(periodMs, oneShot, callback, now);
    return 0;
}

kerr_t OrvaneHUICalibration::startTimer() {
    // Just the flag changes. Period and callback stay from the last setTimerInfo(), so that one
    // has to come first.
    m_timer.running = true;
    return 0;
}

kerr_t OrvaneHUICalibration::stopTimer() {
    m_timer.running = false;
    return 0;
}

// Sets and starts a repeating timer in one go; it is not a one-shot, so a step that is done has to
// stop it or arm another one.
void OrvaneHUICalibration::armTimer(unsigned int periodMs, TimerCallback callback) {
    (void)setTimerInfo(periodMs, false, callback);
    m_timer.running = true;
}

kerr_t OrvaneHUICalibration::onCalibTimer(unsigned int nowMs) { return m_timer.tick(*this, nowMs, &m_timerTicks); }

// --------------------------------------------------------------- elements

HUISYSTEM::IFaderElement* OrvaneHUICalibration::getFaderElement(const HUISYSTEM::HUIString& name) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(name);
    // The first element of the stack is the one that counts here, whereas the find functions below
    // look through the whole stack.
    if (!stack || stack->elements().empty() || !stack->elements().front()) return nullptr;
    HUISYSTEM::IHUIElement* out = nullptr;
    // Both the result and the pointer are checked before the cast, since the cast itself does not
    // check the type.
    if (stack->elements().front()->queryInterface("IFaderElement", out) < 0 || !out) return nullptr;
    return static_cast<HUISYSTEM::IFaderElement*>(out);
}

HUISYSTEM::ISwitchElement* OrvaneHUICalibration::findSwitchElement(HUISYSTEM::IHUIElement& element,
                                                                   tagElementState_t* state) {
    // Cleared up front, so that no strip from an earlier lookup remains when the element is not
    // found.
    if (state) *state = tagElementState_t();
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(pnfd(kCalibSelNames[f]));
        if (!stack) continue;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* out = nullptr;
            if (!e || e->queryInterface("ISwitchElement", out) < 0 || !out) continue;
            // The strip is recognised by identity: the element reached through the strip's name
            // must be the very object that reported the change.
            if (out != &element) continue;
            if (state) {
                state->group = "PNFD/";
                state->fader = (int)f;
            }
            return static_cast<HUISYSTEM::ISwitchElement*>(out);
        }
    }
    return nullptr;
}

// Works like findSwitchElement() over the fader names, but leaves the state untouched when nothing
// is found, so the caller should pass in a fresh one.
HUISYSTEM::IFaderElement* OrvaneHUICalibration::findFaderElement(HUISYSTEM::IHUIElement& element,
                                                                 tagElementState_t* state) {
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(pnfd(kCalibFaderNames[f]));
        if (!stack) continue;
        for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
            HUISYSTEM::IHUIElement* out = nullptr;
            if (!e || e->queryInterface("IFaderElement", out) < 0 || !out) continue;
            if (out != &element) continue;
            if (state) {
                state->group = "PNFD/";
                state->subIndex = 0;
                state->fader = (int)f;
            }
            return static_cast<HUISYSTEM::IFaderElement*>(out);
        }
    }
    return nullptr;
}

// A registerIt of 1 registers the observer and any other value removes it. An unknown name or a
// null observer is passed over with result 0.
kerr_t OrvaneHUICalibration::elementSecondObserver(const HUISYSTEM::HUIString& name,
                                                   HUISYSTEM::IHUIElementObserver* observer,
                                                   unsigned char registerIt) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(name);
    if (!stack || !observer) return 0;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        if (!e) break;
        if (registerIt == 1)
            (void)e->registerSecondObserver(*observer);
        else
            (void)e->unregisterSecondObserver(*observer);
    }
    return 0;
}

// Covers the Sel keys and the faders, which give input. The Cue and On names are used in this
// class for their LEDs and are not observed.
kerr_t OrvaneHUICalibration::secondObserverManage(HUISYSTEM::IHUIElementObserver* observer,
                                                  unsigned char registerIt) {
    for (const char* name : kCalibSelNames) (void)elementSecondObserver(pnfd(name), observer, registerIt);
    for (const char* name : kCalibFaderNames) (void)elementSecondObserver(pnfd(name), observer, registerIt);
    return 0;
}

// The notification does not say which strip it belongs to, so the element is looked up among the
// Sel keys and then among the faders, and the matching handler gets the strip in its state.
kerr_t OrvaneHUICalibration::elementStateChanged(HUISYSTEM::IHUIElement& element) {
    kerr_t result = 0;
    tagElementState_t state;
    HUISYSTEM::ISwitchElement* key = findSwitchElement(element, &state);
    if (key && state.fader != -1) result = selectChStrip(key, &state);
    tagElementState_t state2;
    HUISYSTEM::IFaderElement* fader = findFaderElement(element, &state2);
    if (fader) result |= changeFaderChStripStatus(fader, &state2);
    return result;
}

kerr_t OrvaneHUICalibration::selectChStrip(HUISYSTEM::ISwitchElement* key, tagElementState_t* state) {
    // The steps work on the selection, so it may change just while idle or before the first AD
    // step. Later presses are refused with KERR_FAIL.
    if (!(m_phase == PHASE_IDLE || (m_phase == PHASE_AD && m_adStep < 0))) return KERR_FAIL;
    if (!key || !state) return 0;
    unsigned int status = 0;
    const bool pressed = key->isConducted(&status);
    // The release of a key is reported too; ignoring it makes one press toggle the strip once.
    if (status != 0 || !pressed) return 0;
    // The strip index is checked against the list, which is empty while no calibration is open.
    if (strcmp(state->group, "PNFD/") != 0 || state->fader < 0 || (unsigned int)state->fader >= m_selList.size())
        return 0;
    const unsigned int f = (unsigned int)state->fader;
    SelKeyEntry& entry = m_selList[f];
    // The list is changed first, then the stored flag and the LED follow it. A failed write breaks
    // into the debugger and is returned, but the list and the LED keep the new selection.
    entry.selected = !entry.selected;
    const kerr_t written = setFaderCalibrationInfoMMS(f, CALIB_SELECTED, KVariant((unsigned char)(entry.selected ? 1 : 0)));
    if (written < 0) K_DBGBRK();
    (void)setSelSwitchLed(kCalibSelNames[f], 0, entry.selected);
    // Keeps the count in step with the toggles and stops it at 0; clearFaderStatus() counts afresh
    // when a run starts.
    if (entry.selected)
        ++m_selectedCount;
    else if (m_selectedCount > 0)
        --m_selectedCount;
    return written;
}

// Hands a fader movement to the routine of the running step. In the AD step this applies to
// sub-steps 0 to 3, and in the motor step the upper standby and motor phases go one way and the
// lower standby and speed phases the other. Otherwise the movement is ignored.
kerr_t OrvaneHUICalibration::changeFaderChStripStatus(HUISYSTEM::IFaderElement* fader, tagElementState_t* state) {
    if (m_calibType == 1) {
        if (m_adStep >= 0 && m_adStep <= 3) return updateStatusForADCalib(fader, state);
        return 0;
    }
    if (m_calibType == 2) {
        if (m_phase == PHASE_UPPER_STANDBY || m_phase == PHASE_MOTOR) return updateStatusForMotorCalib(fader, state);
        if (m_phase == PHASE_LOWER_STANDBY || m_phase == PHASE_SPEED) return updateStausForFaderMeasSpeed(fader, state);
    }
    return 0;
}

// The pointer leads into m_faders, so it is good until that list is rebuilt or cleared.
FaderCalibRecord* OrvaneHUICalibration::recordOf(const HUISYSTEM::IFaderElement* element) {
    if (!element) return nullptr;
    for (FaderCalibRecord& r : m_faders)
        if (r.element == element) return &r;
    return nullptr;
}

// ------------------------------------------------------------------- LEDs

kerr_t OrvaneHUICalibration::indivLedColor(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(name);
    if (!stack) return 0;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        HUISYSTEM::IHUIElement* out = nullptr;
        if (!e || e->queryInterface("ILEDElement", out) < 0 || !out) continue;
        HUISYSTEM::ILEDElement* led = static_cast<HUISYSTEM::ILEDElement*>(out);
        (void)led->setColor(colour);
        (void)led->setLedBlink(0, false);
    }
    return 0;
}

// The same walk as indivLedColor(), but with the blinking switched on; a later indivLedColor()
// makes the LED steady again.
kerr_t OrvaneHUICalibration::indivLedBlink(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(name);
    if (!stack) return 0;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        HUISYSTEM::IHUIElement* out = nullptr;
        if (!e || e->queryInterface("ILEDElement", out) < 0 || !out) continue;
        HUISYSTEM::ILEDElement* led = static_cast<HUISYSTEM::ILEDElement*>(out);
        (void)led->setColor(colour);
        (void)led->setLedBlink(1, false);
    }
    return 0;
}

unsigned int OrvaneHUICalibration::getPanelCpuIndex() {
    // Product type 0 is treated like type 3, and other types are used as they are.
    const unsigned int type = (unsigned int)OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT);
    return type == 0 ? 3 : type;
}

kerr_t OrvaneHUICalibration::setSelSwitchLed(const char* selName, unsigned char productLimit, bool on) {
    if (!selName) return 0;
    // A limit of 0 means no limit. Otherwise the key is left alone when the limit is below the
    // panel index: with type 0 the index is 3, so a limit of 2 is skipped and a limit of 3 is
    // served.
    if (productLimit != 0 && productLimit < getPanelCpuIndex()) return 0;
    return indivLedColor(pnfd(selName), on ? SEL_ON_COLOR : 0);
}

// A strip shows two results: which 0 lights the Cue key and any other value the On key.
kerr_t OrvaneHUICalibration::setFaderCalibrationResultLed(unsigned int fader, bool on, bool skip, int which) {
    if (skip || fader >= FADER_COUNT) return 0;
    return indivLedColor(pnfd(which == 0 ? kCalibCueNames[fader] : kCalibOnNames[fader]), on ? RESULT_ON_COLOR : 0);
}

kerr_t OrvaneHUICalibration::setFaderCalibrationResultLedBlink(unsigned int fader, bool on, bool skip, int which) {
    if (skip || fader >= FADER_COUNT) return 0;
    return indivLedBlink(pnfd(which == 0 ? kCalibCueNames[fader] : kCalibOnNames[fader]), on ? RESULT_ON_COLOR : 0);
}

// Goes over the complete name tables and not over the selection, so LEDs of strips that are not
// selected go dark too.
kerr_t OrvaneHUICalibration::allLedOff() {
    for (const char* name : kCalibCueNames) (void)indivLedColor(pnfd(name), 0);
    for (const char* name : kCalibOnNames) (void)indivLedColor(pnfd(name), 0);
    for (const char* name : kCalibSelNames) (void)setSelSwitchLed(name, 0, false);
    return 0;
}

kerr_t OrvaneHUICalibration::setChStripLedOff() {
    kerr_t last = 0;
    for (unsigned int f = 0; f < m_faders.size() && f < m_selList.size(); ++f) {
        if (!m_selList[f].selected) continue;
        const FaderCalibRecord& r = m_faders[f];
        dbgPrintf("HUI Calibration cnt=%d m_maintenance=%d isLinear=%d agingErr=%d isCalibration=%d\n", (int)f,
                  (int)m_maintenance, (int)r.isLinear, (int)r.agingErr, (int)r.isCalibration);
        // A strip passes without an aging error and with its calibration done, and it must be
        // linear unless in maintenance. A calibrated strip that is not linear therefore fails in a
        // normal run and passes in a maintenance run.
        const bool passed = !r.agingErr && r.isCalibration && (m_maintenance || r.isLinear);
        (void)setSelSwitchLed(kCalibSelNames[f], 0, !passed);
        // A passed strip loses its stored selection and its Sel light; a failed one keeps both, so
        // the strips to repeat stay visible. m_selList itself is not changed here.
        last = setFaderCalibrationInfoMMS(f, CALIB_SELECTED, KVariant((unsigned char)(passed ? 0 : 1)));
        if (last < 0) {
            dbgPrintf("HUI Calibration setMMS chIndex=%d err=0x%08x\n", (int)f, (unsigned int)last);
            K_DBGBRK();
        }
    }
    return last;
}

// ----------------------------------------------------- stored parameters

kerr_t OrvaneHUICalibration::setFaderCalibAddressList() {
    for (MMSFUNC::MMSAddress& a : m_addressList) a.clear();
    m_addressList.clear();
    MMSFUNC::FieldCollectionForKR fields;
    kerr_t last = 0;
    for (unsigned int i = 0; i < ADDRESS_COUNT; ++i) {
        // The shared rows come first, in their own order, and the index after them takes the
        // result row. The position in m_addressList is the index that the read and write functions
        // expect.
        const FaderCalibAddressRow& row = i < FADER_CALIB_ROW_COUNT ? faderCalibAddressRows[i] : kCalibIsNG;
        MMSFUNC::MMSAddress address;
        // Starting from a failure makes the loop run at least once; it ends at the first success.
        last = KERR_FAIL;
        for (unsigned int attempt = 0; attempt < kBindAttempts && last < 0; ++attempt)
            last = address.setAddress(&fields, row.field, row.root, row.path);
        if (last < 0) K_LOG("[E] OrvaneHUICalibration::setFaderCalibAddressList() - fail to set MMS address\n");
        // An unbound address keeps its place so the indices stay fixed.
        m_addressList.push_back(address);
    }
    // This is the result of the last row. An earlier row that failed shows in the log and is
    // caught by isResolved() when it is used.
    return last;
}

kerr_t OrvaneHUICalibration::setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value) {
    if (index >= m_addressList.size()) {
        K_LOG("[E] OrvaneHUICalibration::setFaderCalibrationInfoMMS() - invalid index [%d]\n", (int)index);
        return KERR_FAIL;
    }
    // Works on a copy, because setCh() below sets the strip on the address and the entry in the
    // list is shared by the strips.
    MMSFUNC::MMSAddress address = m_addressList[index];
    if (!address.isResolved()) return KERR_FAIL;
    const kerr_t ch = address.setCh(1, fader);
    if (ch < 0) return ch;
    return address.setValue(value, 0, 1, 0, 0, 0);
}

// Finds the address the same way as the write function. The output is assigned after the last
// check, so on failure the caller's value stays as it was.
kerr_t OrvaneHUICalibration::getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& out) {
    if (index >= m_addressList.size()) {
        K_LOG("[E] OrvaneHUICalibration::getFaderCalibrationInfoMMS() - invalid index [%d]\n", (int)index);
        return KERR_FAIL;
    }
    MMSFUNC::MMSAddress address = m_addressList[index];
    if (!address.isResolved()) return KERR_FAIL;
    const kerr_t ch = address.setCh(1, fader);
    if (ch < 0) return ch;
    KVariant value;
    const kerr_t read = address.getValue(value);
    // A read without a value must fail, so the callers' fallbacks apply.
    if (read < 0) return read;
    if (!value.isValid()) return KERR_FAIL;
    out = value;
    return 0;
}

// A failed write breaks into the debugger, but the caller's loop goes on with the next strip. The
// result overwrites last, so an earlier failure is not kept there.
void OrvaneHUICalibration::writeOrBreak(unsigned int fader, unsigned int index, const KVariant& value, kerr_t& last) {
    last = setFaderCalibrationInfoMMS(fader, index, value);
    if (last < 0) K_DBGBRK();
}

kerr_t OrvaneHUICalibration::updateResult() {
    kerr_t last = 0;
    for (unsigned int f = 0; f < m_faders.size() && f < m_selList.size(); ++f) {
        if (!m_selList[f].selected) continue;
        const FaderCalibRecord& r = m_faders[f];
        // Both move results must be 1, with no aging error, and the strip must be linear or the
        // run a maintenance one. With move results 1 and 0 the strip is stored as not good, that
        // is 1, whatever the other values are.
        const bool good = r.moveResult[0] == 1 && r.moveResult[1] == 1 && !r.agingErr && (m_maintenance || r.isLinear);
        writeOrBreak(f, CALIB_IS_NG, KVariant((unsigned char)(good ? 0 : 1)), last);
    }
    return last;
}

// ------------------------------------------------------------------ steps

kerr_t OrvaneHUICalibration::initializeCalibExec() {
    ModelFramework::IModelDataCollection* collection = m_currentObject ? m_currentObject->modelDataCollection() : nullptr;
    if (collection) (void)setModelDataCollection(collection);
    // Progress 1 marks a fresh opening, which makes enter() bind the stored addresses again.
    m_progress = 1;
    m_maintenance = false;
    m_selList.clear();
    m_faders.clear();
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        SelKeyEntry entry;
        entry.name = HUISYSTEM::HUIString(kCalibSelNames[f]);
        // The strips start out selected. enter() confirms this for those whose stored parameters
        // can be read.
        entry.selected = true;
        m_selList.push_back(entry);
        FaderCalibRecord record;
        // A strip without a fader element still gets a record, with a null element, so the
        // positions in both lists keep matching the strip index.
        record.element = getFaderElement(pnfd(kCalibFaderNames[f]));
        m_faders.push_back(record);
    }
    // Binding can take many tries for each row, so a complete list is kept.
    if (m_addressList.size() != ADDRESS_COUNT) (void)setFaderCalibAddressList();
    return setIndividualParameters(INDIV_PARAM_DEFAULT, true, ALL_FADERS);
}

// Chooses the step from m_calibType first and from m_progress after that, so the same progress
// number can mean different things in different stages.
kerr_t OrvaneHUICalibration::executionFaderCalibration() {
    // Closing is never a step of a running procedure.
    if (m_progress == 205) {
        // Progress 205 is tested before the stage, so closing works in the middle of the AD or
        // motor step as well. Stored data is loaded again unless the new calibration was applied.
        const bool reload = !m_applied;
        resetProcedure();
        if (reload) (void)restorFaderCalibrationData();
        return 0;
    }
    if (m_calibType == 2) return start(2);
    if (m_calibType == 1) {
        const kerr_t r = adCalibration();
        // The AD step moves m_progress itself. Once it stands at 90 the AD part is over, and the
        // next accepted progress change goes to the motor step.
        if (m_progress == 90) m_calibType = 2;
        return r;
    }
    if (m_calibType != 0) return 0;
    switch (m_progress) {
    case 1:
    case 2: {
        kerr_t result = 0;
        if (m_restartState == 2) {
            // An unapplied motor calibration left trial blocks on the
            // faders: give them the defaults back, but store nothing.
            result |= setIndividualParameters(INDIV_PARAM_DEFAULT, false, ALL_FADERS);
            result |= enter();
        } else if (m_restartState == 1) {
            // A restart in maintenance keeps the selection as it is, while a normal one goes
            // through the full entry.
            result |= m_maintenance ? enterRestart() : enter();
        } else {
            result |= enter();
        }
        return result;
    }
    case 3:
        (void)clearFaderStatus();
        // Stage and phase are set before the first call, with the sub-step at -1, so
        // adCalibration() starts from its beginning.
        m_calibType = 1;
        m_phase = PHASE_AD;
        m_adStep = -1;
        return adCalibration();
    case 91:
        // Reached when 91 arrives with no stage running, so the motor step starts without an AD
        // step before it.
        m_direction = 0;
        return start(2);
    case 201: {
        // The results are joined with OR: errors are negative, so the sign bit of either one
        // survives and the sum of both still reads as a failure.
        kerr_t result = apply();
        result |= OrvaneFactoryPresetOperator::backupSystemMemories("FaderCalib");
        return result;
    }
    default:
        return 0;
    }
}

// The full entry: LEDs off, addresses bound, selection and result flags reset, faders sent to the
// lower standby position, and progress set to 2.
kerr_t OrvaneHUICalibration::enter() {
    (void)allLedOff();
    // Bound again on a fresh opening, and also when the list is not complete, since the writes
    // below need valid indices.
    if (m_progress == 1 || m_addressList.size() != ADDRESS_COUNT) (void)setFaderCalibAddressList();
    kerr_t last = 0;
    writeOrBreak(0, CALIB_IS_NG, KVariant((unsigned char)0), last);
    for (unsigned int f = 0; f < FADER_COUNT && f < m_selList.size(); ++f) {
        KVariant factory;
        // The factory value is read just to see whether the strip has stored parameters. If the
        // read fails, the strip keeps the selection it had and its stored flags are not written.
        last = getFaderCalibrationInfoMMS(f, CALIB_FACTORY, factory);
        if (last >= 0) {
            m_selList[f].selected = true;
            writeOrBreak(f, CALIB_SELECTED, KVariant((unsigned char)1), last);
            // A separate variable, so that writing the result flag does not replace the outcome in
            // last, which is returned.
            kerr_t ng = 0;
            writeOrBreak(f, CALIB_IS_NG, KVariant((unsigned char)0), ng);
        }
        (void)setSelSwitchLed(kCalibSelNames[f], 0, m_selList[f].selected);
    }
    (void)clearFaderStatus();
    m_restartState = 0;
    // Direction and aging count are set before the faders are sent to standby, so the movement
    // starts from known values.
    m_direction = 1;
    m_agingCount = 0;
    (void)moveStandbyPositionAllFader(STANDBY_DOWN, 0);
    (void)setFaderCalibProgress(2);
    // The outcome for the last strip: either its failed factory read or the writing of its
    // selection.
    return last;
}

// Like enter(), but without touching the LEDs of the Sel keys, the stored flags or the selection,
// so the strips chosen before are run again.
kerr_t OrvaneHUICalibration::enterRestart() {
    (void)clearFaderStatus();
    m_restartState = 0;
    m_direction = 1;
    m_agingCount = 0;
    (void)moveStandbyPositionAllFader(STANDBY_DOWN, 0);
    (void)setFaderCalibProgress(2);
    return 0;
}

// Prepares a new run for the selected strips: their records are cleared, their Cue and On result
// LEDs go off, and the count is taken afresh from the list. Strips that are not selected keep the
// record of an earlier run.
kerr_t OrvaneHUICalibration::clearFaderStatus() {
    m_selectedCount = 0;
    m_motorProgressCount = 0;
    // A new run has nothing applied yet, so closing it early brings the stored calibration back.
    m_applied = false;
    for (unsigned int f = 0; f < m_faders.size() && f < m_selList.size(); ++f) {
        if (!m_selList[f].selected) continue;
        m_faders[f].clear();
        ++m_selectedCount;
        (void)setFaderCalibrationResultLed(f, false, false, 0);
        (void)setFaderCalibrationResultLed(f, false, false, 1);
    }
    return 0;
}

}  // namespace ORVANE
