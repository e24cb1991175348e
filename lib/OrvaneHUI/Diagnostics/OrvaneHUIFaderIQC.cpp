/*
 * Runs a motor fader test on one group of strips: repeated aging travels first, then one travel up
 * and one down, judged per strip. Opening reads the settings, observes elements and model data and
 * builds the records; closing sends the default parameters back and undoes the rest. Requests
 * arrive as odd progress values through dataChanged, element reports through elementStateChanged,
 * and the timer callbacks lead back into start(), which picks the next step from m_mode,
 * m_agingCycles and m_direction. The sub-CPU must be set before opening, and so must the parent
 * object if progress and selection are to follow the model.
 */
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderIQC.h"

#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIElementLookup.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

const char* const kIQCGroups[4] = {"PNFD8_1/", "PNFD8_2/", "PNFD8_3/", "PNFD8_4/"};
const char* const kIQCFaderNames[OrvaneHUIFaderIQC::FADER_COUNT] = {"Fader1", "Fader2", "Fader3", "Fader4",
                                                                    "Fader5", "Fader6", "Fader7", "Fader8"};
const char* const kIQCSelNames[OrvaneHUIFaderIQC::FADER_COUNT] = {"Sel1", "Sel2", "Sel3", "Sel4",
                                                                  "Sel5", "Sel6", "Sel7", "Sel8"};
const char* const kIQCCueNames[OrvaneHUIFaderIQC::FADER_COUNT] = {"Cue1", "Cue2", "Cue3", "Cue4",
                                                                  "Cue5", "Cue6", "Cue7", "Cue8"};
const char* const kIQCOnNames[OrvaneHUIFaderIQC::FADER_COUNT] = {"On1", "On2", "On3", "On4",
                                                                 "On5", "On6", "On7", "On8"};

// The indexed forms: the model cores notify the datum of the exact address.
const char kIQCProgress[] = "/Volatile/FaderCalib:0/Progress:0";
const char kIQCDriveDuty[] = "/Volatile/FaderCalib:0/DriveDutyForIQC:0";
const char kIniName[] = "Iqcparam.ini";
const char kIniSection[] = "Setting";

// GROUP alone decides which of the four prefixes the test works on. The LED setters that take a
// strip or group number can address the other three.
HUISYSTEM::HUIString inGroup(const char* name) {
    return HUISYSTEM::HUIString(kIQCGroups[OrvaneHUIFaderIQC::GROUP]) + name;
}

// Parses a setting as the console always did (decimal, two's complement for
// a minus sign); false for a number beyond 32 bits. negative tells a minus
// sign before a value that is not 0.
bool settingNumber(const char* text, unsigned int& out, bool& negative) {
    // A null text is read as an empty one, so the parser below never sees a null pointer.
    const char* at = text ? text : "";
    while (*at == ' ' || *at == '\t') ++at;
    uint32_t v = 0;
    if (klib_strntoul(&v, at, nullptr, 10, (uint32_t)strlen(at)) < 0) return false;
    // The parser does not move at, so it still points at a minus sign if there was one. "-1" gives
    // 4294967295 with negative set; "-0" gives 0 and passes as an ordinary number.
    negative = *at == '-' && v != 0;
    out = v;
    return true;
}

}  // namespace

OrvaneHUIFaderIQC::OrvaneHUIFaderIQC() : HUIObject(nullptr) {}

// finalize() returns at once when nothing is open and leaves the address list alone, so the bound
// addresses are cleared separately.
OrvaneHUIFaderIQC::~OrvaneHUIFaderIQC() {
    (void)finalize();
    for (MMSFUNC::MMSAddress& a : m_addressList) a.clear();
    m_addressList.clear();
}

// Chooses between the two parameter layouts; the table getters and the byte or word indexes
// further down all hang on it. Without a sub-CPU the answer is false, which selects the tables
// ending in 0.
bool OrvaneHUIFaderIQC::isFormat1() const { return m_subCpu && m_subCpu->isNewFaderAppVersion(); }

kerr_t OrvaneHUIFaderIQC::setSubCPU(OrvaneHUISubCPU* subCpu) {
    // A null pointer is refused and the sub-CPU set earlier stays in use. The pointer is borrowed:
    // nothing in this class's code here deletes it.
    if (!subCpu) return KERR_FAIL;
    m_subCpu = subCpu;
    return 0;
}

// The parent supplies the model data collection when the test opens. Opened without it, the
// progress, duty and selection data stay unbound and the test cannot be driven through the model.
kerr_t OrvaneHUIFaderIQC::setCurrentHUIObject(HUISYSTEM::HUIObject* parent) {
    if (!parent) return KERR_FAIL;
    m_currentObject = parent;
    return setParent(parent);
}

kerr_t OrvaneHUIFaderIQC::VFaderIQCExec(int command, unsigned int) {
    // initialize() leaves m_progress at PROGRESS_OPEN, so the check that follows goes straight
    // into enter().
    if (command == CMD_OPEN) {
        // A test mode that could not open answers nothing.
        const kerr_t opened = initialize();
        return opened < 0 ? opened : executionVFaderIQCCheck();
    }
    if (command == CMD_CLOSE) return finalize();
    return 0;
}

// ------------------------------------------------------------ open, close

void OrvaneHUIFaderIQC::readSettings() {
    const bool format1 = isFormat1();
    const unsigned char* drive = getIndivParam(1);
    // The fallbacks: the IQC tables' own values.
    const unsigned short fallbackDuty = drive[format1 ? 10 : 0];
    const unsigned short fallbackMaxValue = drive[format1 ? 0 : 10];
    unsigned short fallbackSpeed = 0;
    (void)getMaxSpeed(getComParam(1), &fallbackSpeed);

    // 0 a number, 1 none (beyond 32 bits: the key's failure value), 2 one
    // given negative.
    auto read = [this](const char* key, const char* defaultText, unsigned int& out) {
        // Returns 1 for a refused number and 2 for a negative one. Callers that test for 1 let a
        // negative through as a very large unsigned value and leave its rejection to their upper
        // limit.
        bool negative = false;
        if (!settingNumber(m_ini.item(kIniSection, key, defaultText), out, negative)) return 1;
        return negative ? 2 : 0;
    };
    unsigned int v = 0;
    // A count or time given negative would run for 2^32 of it: the failure value.
    m_agingCount = read("AgingCount", "20", v) == 0 ? v : 20;
    // A negative entry is capped, not refused: "-1" arrives as 4294967295 and becomes 30000, while
    // a number beyond 32 bits gives 3000. The cap also keeps the value within the 16-bit parameter
    // word it is later written to.
    m_driveTimeout = read("DriveTimeout", "6000", v) == 1 ? 3000 : v > 30000 ? 30000 : v;
    // A percentage from 25 to 50 is accepted; anything else takes the table's byte.
    m_driveDuty = (unsigned short)(read("DriveDuty", "37", v) != 1 && v >= 25 && v <= 50 ? v : fallbackDuty);
    m_maxSpeed = (unsigned short)(read("MaxSpeed", "4", v) != 1 && v <= 10 ? v : fallbackSpeed);
    // Stored already converted, unlike m_driveDuty, which stays a percentage until a block is
    // built. The default 60 becomes 155.
    m_maxDutyValue =
        read("MaxDuty", "60", v) != 1 && v <= 100 ? convertDutyToValue((unsigned char)v) : fallbackMaxValue;
    // The aging steps last m_agingInterval - 100 and 100 ms, so the lower limit keeps the long
    // step at 200 ms or more. A value outside 300 to 1000 becomes 1000, not the nearest limit.
    m_agingInterval = read("AgingInterval", "1000", v) != 1 && v >= 300 && v <= 1000 ? v : 1000;
    // Turns a percentage from 0 to 50 into a position on a scale of 1024. 25 gives 10000 / 25 =
    // 400 and 102400 / 400 = 256; 30 gives 333 and then 307, as both divisions cut off. Zero is
    // split off because it would be a divisor, and a refused or larger value falls back to 256.
    if (read("StartPoint", "25", v) == 1 || v > 50)
        m_startPoint = 256;
    else
        m_startPoint = (unsigned short)(v == 0 ? 0 : 102400 / (10000 / v));
    // Unlike the time limits above, a negative or refused entry gives 10000 here, and a plain
    // number is taken without a range.
    m_postAgingTime = read("PostAgingTime", "1000", v) == 0 ? v : 10000;
}

kerr_t OrvaneHUIFaderIQC::initialize() {
    // The parameter layout and the default blocks depend on the sub-CPU, so opening without one is
    // refused before anything is touched.
    if (!m_subCpu) return KERR_FAIL;
    (void)initComParam();
    // Creates an empty file when there is none; an existing one is only read.
    if (m_ini.initialize(nullptr, FILECACHE::VDirTreeItem::ITEM_FILE, kIniName) < 0 || m_ini.readAll() < 0) {
        // This call has registered nothing yet, so a failure here leaves nothing to undo.
        K_LOG("[E] OrvaneHUIFaderIQC::initialize() - Cannot initialize \"%s\".\n", kIniName);
        return KERR_FAIL;
    }
    readSettings();
    // Opened again without a close: the elements must not hold this twice.
    if (!m_observing) (void)secondObserverManage(this, 1);
    m_observing = true;
    (void)setModelDataCollection(m_currentObject ? m_currentObject->modelDataCollection() : nullptr);
    // Set in the object only, not in the model. enter() recognises a fresh opening by this value
    // and then publishes PROGRESS_READY itself.
    m_progress = PROGRESS_OPEN;
    m_selList.clear();
    m_faders.clear();
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        SelKeyEntry entry;
        entry.name = HUISYSTEM::HUIString(kIQCSelNames[f]);
        entry.selected = true;
        m_selList.push_back(entry);
        // The element may be null when the panel has no such fader. The record is kept all the
        // same, so that the index in m_faders, m_selList and the name tables stays the same strip.
        FaderIQCRecord record;
        record.element = getFaderElement(inGroup(kIQCFaderNames[f]));
        m_faders.push_back(record);
    }
    // From here finalize() has something to undo; it does nothing while this is false. The default
    // block goes out last because it is sent through the elements just stored in m_faders.
    m_open = true;
    return setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, true);
}

kerr_t OrvaneHUIFaderIQC::finalize() {
    if (!m_open) return 0;
    (void)stopTimer();
    // The mode goes back to idle together with the stopped timer, so that no later step or report
    // is handled as part of a running test.
    m_mode = MODE_IDLE;
    (void)allLedOff();
    // The defaults are sent while m_faders still holds the elements. Clearing the records first
    // would leave the faders with the test's parameters.
    if (m_subCpu) {
        unsigned short words[FADER_COMMON_PARAM_COUNT];
        memcpy(words, getComParam(0), sizeof words);
        (void)m_subCpu->setFaderCommonParameter(words, FADER_COMMON_PARAM_BYTES);
        (void)setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, true);
    }
    if (m_observing) (void)secondObserverManage(this, 0);
    m_observing = false;
    m_selList.clear();
    m_faders.clear();
    releaseModelData();
    m_open = false;
    return 0;
}

// Safe to repeat: a slot is set to null after its release and null slots are skipped. Both
// finalize() and a new binding in setModelDataCollection rely on that.
void OrvaneHUIFaderIQC::releaseModelData() {
    // Holds the addresses of the member pointers, not their values, so the loop can null the
    // members themselves.
    ModelFramework::IModelData** all[FADER_COUNT + 2] = {&m_progressData, &m_driveDutyData};
    for (unsigned int f = 0; f < FADER_COUNT; ++f) all[2 + f] = &m_selectedData[f];
    for (ModelFramework::IModelData** data : all) {
        if (!*data) continue;
        (void)(*data)->unregisterObserver(*this);
        (void)(*data)->release();
        *data = nullptr;
    }
}

kerr_t OrvaneHUIFaderIQC::setModelDataCollection(ModelFramework::IModelDataCollection* collection) {
    // Returns before the release, so a null collection leaves the present bindings as they are.
    if (!collection) return KERR_FAIL;
    releaseModelData();
    m_collection = collection;
    // A datum that is not found leaves its slot null, and the code that uses the slots checks for
    // that. Each call overwrites the result, so the caller gets the one of the last strip.
    auto observe = [&](const std::string& address, ModelFramework::IModelData*& out) {
        ModelFramework::IModelData* data = nullptr;
        const kerr_t found = collection->getModelData(data, address.c_str(), address.size());
        if (found >= 0 && data) {
            out = data;
            (void)data->registerObserver(*this);
        }
        return found;
    };
    kerr_t last = observe(kIQCProgress, m_progressData);
    last = observe(kIQCDriveDuty, m_driveDutyData);
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        std::string address;
        (void)createTargetAddress(address, f);
        last = observe(address, m_selectedData[f]);
    }
    return last;
}

// A change of one datum makes this read progress and duty again, whichever datum was reported. The
// comparison with m_progress keeps a request from being executed a second time by an unrelated
// change.
void OrvaneHUIFaderIQC::dataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    if (reason != ModelFramework::REASON_CHANGED) {
        HUIObject::dataChanged(data, reason);
        return;
    }
    unsigned int status = 0;
    unsigned char factor = 0;
    if (m_progressData) {
        const unsigned int v = m_progressData->value(false, &factor, &status).toUInt32();
        // Requests are odd; the even values are this object's own states.
        if (status == 0 && (v & 1) && (unsigned char)v != m_progress) {
            // start() looks at the previous state to tell a repeat after a finished test from a
            // first start, so it has to be saved before m_progress is overwritten.
            m_prevProgress = m_progress;
            m_progress = (unsigned char)v;
            (void)executionVFaderIQCCheck();
        }
    }
    if (m_driveDutyData) {
        const unsigned int v = m_driveDutyData->value(false, &factor, &status).toUInt32();
        // The new duty is not sent at once. It reaches the faders with the next VFADER_PARAM_DRIVE
        // block, which measurmentVFader builds when measuring begins or resumes after a standby.
        if (status == 0 && (unsigned char)v != m_driveDuty) m_driveDuty = (unsigned char)v;
    }
    // The size check matters because initialize() registers these observers before it fills
    // m_selList.
    for (unsigned int f = 0; f < FADER_COUNT && f < m_selList.size(); ++f) {
        if (&data != m_selectedData[f]) continue;
        const unsigned int v = data.value(false, &factor, nullptr).toUInt32();
        // The panel's own writes (this object's 97 among them) come back unseen.
        if (factor >= 0x60 && factor <= 0x9F) break;
        m_selList[f].selected = v != 0;
        (void)setSelSwitchLed(kIQCSelNames[f], GROUP, m_selList[f].selected);
        break;
    }
}

kerr_t OrvaneHUIFaderIQC::setFaderCalibProgress(unsigned char value) {
    // Without the datum m_progress stays unchanged too, so the object's state moves on only when
    // there is a model to show it.
    if (!m_progressData) return 0;
    (void)m_progressData->setValue(KVariant(value), 0);
    (void)m_progressData->release();
    m_progress = value;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setMotorDriveDuty(unsigned char duty) {
    if (!m_driveDutyData) return 0;
    (void)m_driveDutyData->setValue(KVariant(duty), 0);
    (void)m_driveDutyData->release();
    return 0;
}

// Carries out the state in m_progress. States that are not listed, such as PROGRESS_AGING or
// PROGRESS_MEASURING, are progress reports and need no action.
kerr_t OrvaneHUIFaderIQC::executionVFaderIQCCheck() {
    if (!m_subCpu) return KERR_FAIL;
    switch (m_progress) {
    case PROGRESS_OPEN:
    case PROGRESS_READY: return enter();
    case PROGRESS_START:
        clearSelectedRecords();
        // Zero cycles with direction 0 is how start() recognises a fresh run, so both are reset
        // before the call.
        m_agingCycles = 0;
        m_direction = 0;
        return start();
    // Stops the timer and darkens the panel but keeps records, observers and model data; giving
    // those up is left to finalize().
    case PROGRESS_CLOSE:
        (void)stopTimer();
        return allLedOff();
    default: return 0;
    }
}

// Unselected strips keep their results. setChStripSelLedOff leaves only failed strips selected
// after a test, so the next start clears and repeats just those unless the selection is changed.
void OrvaneHUIFaderIQC::clearSelectedRecords() {
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!isSelected(f)) continue;
        m_faders[f].clear();
        (void)setVFaderIQCCheckResultLed(FIRST_STRIP + f, false, 0);
        (void)setVFaderIQCCheckResultLed(FIRST_STRIP + f, false, 1);
    }
}

kerr_t OrvaneHUIFaderIQC::clearFaderStatus() {
    clearSelectedRecords();
    m_agingCycles = 0;
    m_direction = 0;
    return 0;
}

// A failed write stops in the debugger but does not end the caller's loop; last carries the result
// out.
void OrvaneHUIFaderIQC::writeOrBreak(unsigned int fader, unsigned int index, const KVariant& value, kerr_t& last) {
    last = setVFaderIQCInfoMMS(fader, index, value);
    if (last < 0) K_DBGBRK();
}

kerr_t OrvaneHUIFaderIQC::enter() {
    // Ready again: whatever ran stops here.
    (void)stopTimer();
    m_mode = MODE_IDLE;
    (void)allLedOff();
    // Done for a fresh opening only, and before the loop, because the writes below go through the
    // address list bound here. A later PROGRESS_READY keeps that list.
    if (m_progress == PROGRESS_OPEN) {
        (void)setVFaderIQCAddressList();
        (void)setResultToMMS();
    }
    kerr_t last = 0;
    // All strips are selected before clearSelectedRecords and the standby move, since both pass
    // over unselected ones.
    for (unsigned int f = 0; f < m_selList.size(); ++f) {
        m_selList[f].selected = true;
        writeOrBreak(f, RESULT_SELECTED, KVariant((unsigned char)1), last);
        (void)setSelSwitchLed(kIQCSelNames[f], GROUP, true);
    }
    (void)setMotorDriveDuty((unsigned char)m_driveDuty);
    clearSelectedRecords();
    m_agingCycles = 0;
    m_direction = 1;
    (void)moveStandbyPositionAllFader(STANDBY, 0);
    (void)setFaderCalibProgress(PROGRESS_READY);
    // The direction is 1 only while the standby moves are issued; idle reports that come later are
    // booked under index 0.
    m_direction = 0;
    return last;
}

kerr_t OrvaneHUIFaderIQC::registElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 1);
}

kerr_t OrvaneHUIFaderIQC::unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 0);
}

// ------------------------------------------------------------------ timer

kerr_t OrvaneHUIFaderIQC::setTimerInfo(unsigned int periodMs, bool oneShot, TimerCallback callback) {
    m_timer.set(periodMs, oneShot, callback, HUIElementLookup::nowMs());
    return 0;
}

kerr_t OrvaneHUIFaderIQC::startTimer() {
    m_timer.running = true;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::stopTimer() {
    m_timer.running = false;
    return 0;
}

// The timer is armed as repeating, not as one-shot, so each step has to arm the next period or
// stop it.
void OrvaneHUIFaderIQC::armTimer(unsigned int periodMs, TimerCallback callback) {
    (void)setTimerInfo(periodMs, false, callback);
    m_timer.running = true;
}

kerr_t OrvaneHUIFaderIQC::onVFaderIQCTimer(unsigned int nowMs) { return m_timer.tick(*this, nowMs); }

kerr_t OrvaneHUIFaderIQC::stop(VFaderIQCEventID id) {
    if (id == EVENT_STOP) {
        (void)stopTimer();
        return allLedOff();
    }
    if (id == EVENT_STOP_RESULTS) {
        (void)stopTimer();
        // After a finished run the result LEDs stay lit and only the passed strips lose their
        // selection, unless a close was requested, in which case the panel goes dark.
        return m_progress == PROGRESS_CLOSE ? allLedOff() : setChStripSelLedOff();
    }
    return 0;
}

// --------------------------------------------------------------- elements

HUISYSTEM::IFaderElement* OrvaneHUIFaderIQC::getFaderElement(const HUISYSTEM::HUIString& name) {
    // Looks at the front element of the stack alone, unlike HUIElementLookup::first(). A fader
    // behind an element without the interface is not found.
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(name);
    if (!stack || stack->elements().empty() || !stack->elements().front()) return nullptr;
    HUISYSTEM::IHUIElement* out = nullptr;
    if (stack->elements().front()->queryInterface("IFaderElement", out) < 0 || !out) return nullptr;
    return static_cast<HUISYSTEM::IFaderElement*>(out);
}

// Tries the Sel keys only. Cue and On elements are observed as well but match neither this nor
// findFaderElement, so their reports end in elementStateChanged without effect.
HUISYSTEM::ISwitchElement* OrvaneHUIFaderIQC::findSwitchElement(HUISYSTEM::IHUIElement& element,
                                                                tagElementState_t* state) {
    // Cleared before the search so that a miss cannot leave the strip of an earlier call in state.
    if (state) *state = tagElementState_t();
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        if (!HUIElementLookup::isUnder(inGroup(kIQCSelNames[f]), "ISwitchElement", element)) continue;
        if (state) {
            state->group = kIQCGroups[GROUP];
            state->fader = (int)f;
        }
        // The cast is valid because isUnder() found this address among the pointers returned for
        // "ISwitchElement".
        return static_cast<HUISYSTEM::ISwitchElement*>(&element);
    }
    return nullptr;
}

HUISYSTEM::IFaderElement* OrvaneHUIFaderIQC::findFaderElement(HUISYSTEM::IHUIElement& element,
                                                              tagElementState_t* state) {
    for (unsigned int f = 0; f < FADER_COUNT; ++f) {
        if (!HUIElementLookup::isUnder(inGroup(kIQCFaderNames[f]), "IFaderElement", element)) continue;
        if (state) {
            state->group = kIQCGroups[GROUP];
            // The first strip gets 3, the second 6 and the eighth 24.
            state->subIndex = 3 * (int)f + 3;
            state->fader = (int)f;
        }
        return static_cast<HUISYSTEM::IFaderElement*>(&element);
    }
    return nullptr;
}

kerr_t OrvaneHUIFaderIQC::elementSecondObserver(const HUISYSTEM::HUIString& name,
                                                HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt) {
    // Exactly 1 registers; any other value unregisters. A null observer is ignored and still gives
    // 0.
    if (observer) HUIElementLookup::secondObserver(name, *observer, registerIt == 1);
    return 0;
}

kerr_t OrvaneHUIFaderIQC::secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt) {
    // The list has to be the same for both directions, or closing would leave an observer behind
    // on an element that opening had reached.
    for (const char* const* names : {kIQCSelNames, kIQCFaderNames, kIQCCueNames, kIQCOnNames})
        for (unsigned int f = 0; f < FADER_COUNT; ++f)
            (void)elementSecondObserver(inGroup(names[f]), observer, registerIt);
    return 0;
}

kerr_t OrvaneHUIFaderIQC::elementStateChanged(HUISYSTEM::IHUIElement& element) {
    kerr_t result = 0;
    tagElementState_t state;
    if (HUISYSTEM::ISwitchElement* key = findSwitchElement(element, &state)) result = selectChStrip(key, &state);
    tagElementState_t state2;
    // Both finders are asked and the results are combined bit by bit, so a failure from the key
    // branch is not lost.
    if (HUISYSTEM::IFaderElement* fader = findFaderElement(element, &state2))
        result |= changeFaderChStripStatus(fader, &state2);
    return result;
}

kerr_t OrvaneHUIFaderIQC::selectChStrip(HUISYSTEM::ISwitchElement* key, tagElementState_t* state) {
    // The selection is fixed while aging, standby or measuring is under way, because the judging
    // loops count on the same set of strips from step to step.
    if (m_mode != MODE_IDLE) return KERR_FAIL;
    if (!key || !state) return 0;
    unsigned int status = 0;
    const bool pressed = key->isConducted(&status);
    // Toggles on the press alone; the release reports an open contact and ends here. A read error
    // is handed back as the result.
    if (status != 0 || !pressed) return (kerr_t)status;
    if (strcmp(state->group, kIQCGroups[GROUP]) != 0 || state->fader < 0 ||
        (unsigned int)state->fader >= m_selList.size())
        return 0;
    const unsigned int f = (unsigned int)state->fader;
    m_selList[f].selected = !m_selList[f].selected;
    kerr_t written = 0;
    // Written to the stored parameter too, so that the model shows what the key did. The resulting
    // notification is passed over in dataChanged.
    writeOrBreak(f, RESULT_SELECTED, KVariant((unsigned char)(m_selList[f].selected ? 1 : 0)), written);
    (void)setSelSwitchLed(kIQCSelNames[f], GROUP, m_selList[f].selected);
    return written;
}

kerr_t OrvaneHUIFaderIQC::changeFaderChStripStatus(HUISYSTEM::IFaderElement* fader, tagElementState_t* state) {
    // Aging takes no notice of reports: agingVFader reads the positions itself.
    if (m_mode == MODE_AGING) return 0;
    if (m_mode == MODE_MEASURING) return updateStatusForMeasVFader(fader, state);
    return updateStausForFaderMeasSpeed(fader, state);
}

OrvaneHUIFaderIQC::FaderIQCRecord* OrvaneHUIFaderIQC::recordOf(const HUISYSTEM::IFaderElement* element,
                                                               unsigned int* index) {
    // Records of missing faders hold null, so a null element must not be compared with them.
    if (!element) return nullptr;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (m_faders[f].element != element) continue;
        if (index) *index = f;
        return &m_faders[f];
    }
    return nullptr;
}

// A strip drops out of all further moves once aging has marked it, or if it has no element. The
// selection is tested apart from that, as a strip can be deselected and still have a valid record.
bool OrvaneHUIFaderIQC::takesPart(unsigned int fader) const {
    return isSelected(fader) && fader < m_faders.size() && !m_faders[fader].agingErr && m_faders[fader].element;
}

// ------------------------------------------------------------------- LEDs

kerr_t OrvaneHUIFaderIQC::indivLedColor(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour) {
    HUIElementLookup::setLedColor(name, colour, 0);
    return 0;
}

kerr_t OrvaneHUIFaderIQC::indivLedBlink(const HUISYSTEM::HUIString& name, const Expression::ColorFormat& colour) {
    HUIElementLookup::setLedColor(name, colour, 1);
    return 0;
}

// The colour goes out with the steady blink type, so this also ends any blinking on that LED.
kerr_t OrvaneHUIFaderIQC::setSelSwitchLed(const char* selName, unsigned char group, bool on) {
    if (!selName || group > 3) return 0;
    return indivLedColor(HUISYSTEM::HUIString(kIQCGroups[group]) + selName, on ? SEL_ON_COLOR : 0);
}

// Strips count from 1 across all four groups: strip 10 gives group 1 and position 1, which is
// "PNFD8_2/" with "Cue2". which 0 selects the Cue LED and any other value the On LED.
kerr_t OrvaneHUIFaderIQC::setVFaderIQCCheckResultLed(unsigned int strip, bool on, int which) {
    if (strip < 1 || strip > 32) return 0;
    const unsigned int group = (strip - 1) / 8, position = (strip - 1) % 8;
    const char* name = which == 0 ? kIQCCueNames[position] : kIQCOnNames[position];
    return indivLedColor(HUISYSTEM::HUIString(kIQCGroups[group]) + name, on ? RESULT_ON_COLOR : 0);
}

// Same numbering as the steady variant. Aging failures use it on the On LED, so they can be told
// from a failed downward travel, which lights that LED steadily.
kerr_t OrvaneHUIFaderIQC::setVFaderIQCCheckResultLedBlink(unsigned int strip, bool on, int which) {
    if (strip < 1 || strip > 32) return 0;
    const unsigned int group = (strip - 1) / 8, position = (strip - 1) % 8;
    const char* name = which == 0 ? kIQCCueNames[position] : kIQCOnNames[position];
    return indivLedBlink(HUISYSTEM::HUIString(kIQCGroups[group]) + name, on ? RESULT_ON_COLOR : 0);
}

kerr_t OrvaneHUIFaderIQC::allLedOff() {
    // The longest names built here, such as "Meter8_3", take nine bytes with the terminator.
    char name[16];
    for (const char* cue : kIQCCueNames) (void)indivLedColor(inGroup(cue), 0);
    for (unsigned int part = 1; part <= 3; ++part) {
        for (unsigned int f = 1; f <= FADER_COUNT; ++f) {
            (void)klib_snprintf(name, sizeof name, nullptr, "Meter%u_%u", f, part);
            (void)indivLedColor(inGroup(name), 0);
        }
    }
    for (const char* on : kIQCOnNames) (void)indivLedColor(inGroup(on), 0);
    for (unsigned int f = 1; f <= FADER_COUNT; ++f) {
        (void)klib_snprintf(name, sizeof name, nullptr, "CHColor%u", f);
        (void)indivLedColor(inGroup(name), 0);
    }
    for (const char* sel : kIQCSelNames) (void)setSelSwitchLed(sel, GROUP, false);
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setChStripSelLedOff() {
    for (unsigned int f = 0; f < m_faders.size() && f < m_selList.size(); ++f) {
        if (!m_selList[f].selected) continue;
        // Passed strips are deselected and failed ones stay selected, ready for a repeat. The
        // stored parameter is written in both cases, so it matches m_selList afterwards.
        const bool passed = m_faders[f].isNG == 0;
        kerr_t written = 0;
        if (passed) {
            m_selList[f].selected = false;
            (void)setSelSwitchLed(kIQCSelNames[f], GROUP, false);
        }
        writeOrBreak(f, RESULT_SELECTED, KVariant((unsigned char)(passed ? 0 : 1)), written);
    }
    return 0;
}

// ------------------------------------------------------ stored parameters

kerr_t OrvaneHUIFaderIQC::setVFaderIQCAddressList() {
    for (MMSFUNC::MMSAddress& a : m_addressList) a.clear();
    m_addressList.clear();
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress selected, isNG;
    // Both addresses must bind before either is stored. The list therefore holds two entries or
    // none, never one at the wrong index.
    if (selected.setAddress(&fields, 8, "Calibration", "FaderCalib/Fader/Selected") < 0 ||
        isNG.setAddress(&fields, 6, "Volatile", "FaderCalib/Fader/isNG") < 0)
        return KERR_FAIL;
    // The order is fixed: RESULT_SELECTED and RESULT_IS_NG are used as indexes into this list.
    m_addressList.push_back(selected);
    m_addressList.push_back(isNG);
    return 0;
}

kerr_t OrvaneHUIFaderIQC::createTargetAddress(std::string& out, unsigned int fader) {
    // Strip index 3 gives "/Calibration/FaderCalib:0/Fader:3/Selected:0". The index counts from 0,
    // unlike the strip numbers of the LED functions.
    out = "/Calibration/FaderCalib:0/Fader:" + std::to_string(fader) + "/Selected:0";
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setVFaderIQCInfoMMS(unsigned int fader, unsigned int index, KVariant value) {
    // A list that failed to bind is empty: every index is refused.
    return setFaderCalibValue(m_addressList, index, 1, fader, value, 97);
}

kerr_t OrvaneHUIFaderIQC::getVFaderIQCInfoMMS(unsigned int fader, unsigned int index, KVariant& out) {
    if (index >= m_addressList.size()) return KERR_FAIL;
    // Works on a copy, so aiming at a channel does not change the entry in the list.
    MMSFUNC::MMSAddress address = m_addressList[index];
    const kerr_t aimed = address.setCh(1, fader);
    // The result tells whether the address could be aimed at the fader; the outcome of reading the
    // value is not part of it.
    if (aimed < 0) return aimed;
    (void)address.getValue(out);
    return aimed;
}

kerr_t OrvaneHUIFaderIQC::setResultToMMS() {
    // Writes the verdict of all strips, selected or not, so that results kept from an earlier run
    // are written again unchanged.
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        kerr_t written = 0;
        writeOrBreak(f, RESULT_IS_NG, KVariant(m_faders[f].isNG), written);
    }
    return 0;
}

// ------------------------------------------------------ aging and measuring

void OrvaneHUIFaderIQC::moveTo(int position, unsigned char mode) {
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!takesPart(f)) continue;
        FaderIQCRecord& r = m_faders[f];
        // A fader last sent to this same position gets no second command and is simply marked as
        // arrived.
        if (r.targetPosition == position) {
            r.elementStatus = STATUS_ARRIVED;
            continue;
        }
        (void)r.element->setPosition(position, mode, true, false);
        r.targetPosition = position;
    }
}

kerr_t OrvaneHUIFaderIQC::moveStandbyPositionAllFader(int position, unsigned char mode) {
    // Bit 1 is set whatever the caller asks for; a mode of 0 is sent as 2.
    moveTo(position, (unsigned char)(mode | 2));
    return 0;
}

// Picks the next step and is entered again from each timer callback. Zero cycles means aging is in
// its first cycle, fewer than m_agingCount means it goes on, an equal number leads through the
// pause, and -1 marks the measuring stage.
kerr_t OrvaneHUIFaderIQC::start() {
    const unsigned int cycles = (unsigned int)m_agingCycles;  // -1 counts as the largest
    const unsigned int count = m_agingCount;
    // With no aging wanted, the first call goes straight to measuring; setting m_agingCycles to -1
    // sends later calls to the other branch.
    if (count == 0) {
        if (cycles == 0) {
            (void)setFaderCalibProgress(PROGRESS_MEASURING);
            m_mode = MODE_MEASURING;
            m_agingCycles = -1;
            return measurmentVFader(true);
        }
        if (m_mode == MODE_STANDBY || m_mode == MODE_MEASURING) return measurmentVFader(false);
        return 0;
    }
    if (cycles == 0) {
        // Direction 0 with zero cycles can only be a new start, because agingTimer turns the
        // direction to 1 before its first return to this point.
        if (m_direction == 0 && m_prevProgress == PROGRESS_FINISHED) {
            // A new start after a finished test parks the faders first.
            (void)setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, true);
            // Direction 1 leads the return from standbyMeasTimer to the branch that begins aging,
            // as m_prevProgress still says finished.
            m_direction = 1;
            moveTo(STANDBY, 2);
            armTimer(1000, &OrvaneHUIFaderIQC::standbyMeasTimer);
        } else if (m_direction == 0) {
            m_mode = MODE_AGING;
            (void)agingVFader(true);
            (void)setFaderCalibProgress(PROGRESS_AGING);
        } else if (m_prevProgress == PROGRESS_FINISHED) {
            m_mode = MODE_AGING;
            (void)agingVFader(true);
            (void)setFaderCalibProgress(PROGRESS_AGING);
            // Cleared so that the following calls in the same first cycle continue aging instead
            // of beginning it again.
            m_prevProgress = 0;
        } else {
            (void)agingVFader(false);
        }
        return 0;
    }
    if (cycles < count) return agingVFader(false);
    if (cycles == count) {
        (void)stopTimer();
        // The timer period doubles as a marker. On the first arrival it is still an aging step, so
        // the pause is armed; when standbyMeasTimer returns here the period equals
        // m_postAgingTime, and measuring begins.
        if (m_timer.period != m_postAgingTime) {
            (void)setFaderCalibProgress(PROGRESS_PAUSE);
            armTimer(m_postAgingTime, &OrvaneHUIFaderIQC::standbyMeasTimer);
            m_mode = MODE_STANDBY;
        } else {
            (void)setFaderCalibProgress(PROGRESS_MEASURING);
            m_mode = MODE_MEASURING;
            m_agingCycles = -1;
            (void)measurmentVFader(true);
        }
        return 0;
    }
    // Reached with -1 cycles, which compares as larger than the aging count. After a finished
    // measurement the mode is idle, so a late call does nothing.
    if (m_agingCycles == -1 && (m_mode == MODE_STANDBY || m_mode == MODE_MEASURING)) return measurmentVFader(false);
    return 0;
}

// Each travel is sent in two steps to the same target. With an interval of 1000 a direction change
// is followed by 100 ms in mode 2 and then 900 ms in mode 3; the very first travel has the 900 ms
// step alone.
kerr_t OrvaneHUIFaderIQC::agingVFader(bool first) {
    unsigned int step = 0;
    unsigned char moveMode = 0;
    if (first) {
        m_direction = 0;
        m_agingCycles = 0;
        // The speed limit and the capped power are set once, when aging begins. Passing false for
        // all restricts the block to the strips that take part.
        if (m_subCpu) (void)setCommonParameters(0, m_maxSpeed, false);
        (void)setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, false);
        (void)startTimer();
        m_agingToggle = 1;
        step = m_agingInterval - 100;
        moveMode = 3;
    } else if (m_agingToggle == 1) {
        m_agingToggle = 0;
        step = 100;
        moveMode = 2;
    } else {
        m_agingToggle = 1;
        step = m_agingInterval - 100;
        moveMode = 3;
    }
    m_timer.set(step, false, &OrvaneHUIFaderIQC::agingTimer, HUIElementLookup::nowMs());
    // Direction 0 is the upward travel and 1 the downward one, as in the measuring stage and in
    // the logs.
    const int target = m_direction == 0 ? TOP : AGING_BOTTOM;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!takesPart(f)) continue;
        FaderIQCRecord& r = m_faders[f];
        r.elementStatus = 0;
        (void)r.element->setPosition(target, moveMode, true, true);
        // The distance is looked at in the long steps only, which means once per travel.
        if (m_agingToggle != 1) continue;
        // A fader already near the target it was just sent to does not move.
        unsigned int status = 0;
        const int position = (int)r.element->currentPosition(&status);
        if (status != 0) continue;
        // Written as a choice of the larger minus the smaller, so the distance is never negative.
        const int distance = target > position ? target - position : position - target;
        if (distance <= AGING_CHECK_DISTANCE) ++r.agingSuspectCount;
        // The count adds up over the travels; a good reading in between does not lower it. At the
        // limit agingErr is set and takesPart leaves the strip out from then on.
        if (r.agingSuspectCount >= AGING_SUSPECT_LIMIT) {
            (void)setVFaderIQCCheckResultLedBlink(FIRST_STRIP + f, true, 1);
            r.isNG = 1;
            r.agingErr = 1;
        }
    }
    return 0;
}

kerr_t OrvaneHUIFaderIQC::agingTimer() {
    if (m_mode != MODE_AGING) return 0;
    // The direction turns at the end of a long step only. A cycle is counted when a downward
    // travel ends, so each one holds an upward and a downward travel, about 2000 ms with an
    // interval of 1000.
    if (m_agingToggle == 1) {
        if (m_direction == 1 && m_agingCycles != -1) ++m_agingCycles;
        m_direction ^= 1;
    }
    return start();
}

kerr_t OrvaneHUIFaderIQC::standbyMeasTimer() {
    // The wait is left without a next step when no strip is selected any more, which can happen
    // because parked faders wait with the mode still idle and the Sel keys active.
    for (unsigned int f = 0; f < m_selList.size(); ++f)
        if (m_selList[f].selected) return start();
    return 0;
}

kerr_t OrvaneHUIFaderIQC::collectionMeasTimer() {
    // The period tells why the timer fired. Equal to m_driveTimeout means the travel ran out of
    // time, and strips without a result get 2, the same as a reported failure; the short periods
    // mean that all strips had reported or that the start point was being approached.
    if (m_timer.period == m_driveTimeout) {
        const unsigned int d = m_direction & 1;
        for (unsigned int f = 0; f < m_faders.size(); ++f)
            if (isSelected(f) && m_faders[f].moveResult[d] == 0) m_faders[f].moveResult[d] = 2;
    }
    return start();
}

// The first call prepares and sends the faders to the start point. Later calls count travels in
// m_measCount: 1 sends them up, 2 judges that and sends them down, 3 judges the downward travel
// and finishes.
kerr_t OrvaneHUIFaderIQC::measurmentVFader(bool first) {
    if (first) {
        m_direction = 1;
        m_measCount = 0;
        // The IQC common table as it stands, with its own maximum speed.
        (void)initComParam();
        if (m_subCpu) {
            unsigned short words[FADER_COMMON_PARAM_COUNT];
            memcpy(words, m_commonParam, sizeof words);
            (void)m_subCpu->setFaderCommonParameter(words, FADER_COMMON_PARAM_BYTES);
        }
        (void)setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, true);
        // Strips that failed in aging keep their verdict because their record is not cleared. The
        // others start without results from the aging stage.
        for (FaderIQCRecord& r : m_faders) {
            if (r.agingErr)
                r.moveResult[1] = 1;
            else
                r.clear();
        }
        armTimer(m_startPoint != 0 ? 400 : 100, &OrvaneHUIFaderIQC::collectionMeasTimer);
        // The direction stays 1 here, so the first measured travel, which flips it, goes up.
        moveTo(m_startPoint, 2);
        return 0;
    }
    const unsigned int d = m_direction & 1;
    // The drive parameters are due before the first travel and again after a standby, since the
    // push to the top was made with the default block. No judgement is made on these calls: there
    // is no new travel to judge.
    if (m_measCount == 0 || m_mode == MODE_STANDBY) {
        if (m_subCpu) (void)setCommonParameters(1, (unsigned short)m_driveTimeout, false);
        (void)setIndividualParameters(VFADER_PARAM_DRIVE, ALL_FADERS, true);
        m_mode = MODE_MEASURING;
    } else {
        bool anyFailed = false;
        (void)judgementMoveStatus((unsigned char)d, anyFailed);
        // Only a failed upward travel leads here. In standby m_measCount is not raised and the
        // direction is not turned, so the next call resumes with the downward travel.
        if (anyFailed && d == 0) {
            // Pushed over the top and rested before the downward travel.
            (void)setIndividualParameters(VFADER_PARAM_DEFAULT, ALL_FADERS, true);
            m_mode = MODE_STANDBY;
            armTimer(2000, &OrvaneHUIFaderIQC::standbyMeasTimer);
        }
    }
    if (m_mode == MODE_MEASURING) {
        ++m_measCount;
        armTimer(m_driveTimeout, &OrvaneHUIFaderIQC::collectionMeasTimer);
    }
    // The call that judges the downward travel raises the count to 3. It has also just armed the
    // timer, which therefore has to be stopped again.
    if (m_measCount >= 3) {
        (void)stopTimer();
        if (m_progress == PROGRESS_CLOSE)
            (void)allLedOff();
        else
            (void)setChStripSelLedOff();
        (void)setResultToMMS();
        (void)setFaderCalibProgress(PROGRESS_FINISHED);
        m_mode = MODE_IDLE;
        return 0;
    }
    // PUSH_TOP stands for the standby case; a measured travel replaces it with the target of the
    // new direction.
    int target = PUSH_TOP;
    if (m_mode == MODE_MEASURING) {
        m_direction ^= 1;
        target = m_direction == 1 ? 0 : TOP;
    }
    moveTo(target, 2);
    // The start stamp is taken again after the moves are sent, so the time spent sending them does
    // not shorten the period.
    m_timer.start = HUIElementLookup::nowMs();
    m_timer.running = true;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::updateStatusForMeasVFader(HUISYSTEM::IFaderElement* fader, tagElementState_t*) {
    // Reports from the approach to the start point belong to no measured travel and are dropped.
    if (m_measCount == 0) return 0;
    const unsigned int d = m_direction & 1;
    if (FaderIQCRecord* r = recordOf(fader)) {
        unsigned int status = 0;
        const unsigned int st = fader->status(&status);
        if (status != 0) {
            K_DBGBRK();
        } else {
            r->elementStatus = (unsigned short)st;
            // The bits are tested in order, so arrival wins over a failure reported with it. An
            // error alone only raises a counter: the strip still has no result and is waited for
            // until it reports again or the timeout gives it one.
            if (st & STATUS_ARRIVED)
                r->moveResult[d] = 1;
            else if (st & STATUS_FAILED)
                r->moveResult[d] = 2;
            else if (st & STATUS_ERROR)
                ++r->errorCount[d];
            else if (st & STATUS_OTHER)
                r->moveResult[d] = 4;
            else if (st == 0)
                K_DBGBRK();
        }
    }
    // A fader without element never reports: it is not waited for.
    unsigned int taking = 0, reported = 0;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!takesPart(f)) continue;
        ++taking;
        if (m_faders[f].moveResult[d] != 0) ++reported;
    }
    // Until all strips that take part have a result, the timeout armed with the travel stays in
    // force.
    if (taking != reported) return KERR_FAIL;
    // After the upward travel the faders rest 2000 ms; after the downward one 100 ms is enough to
    // move on to the judgement. Arming again also replaces the timeout period by which
    // collectionMeasTimer recognises an expired travel.
    if (d == 0)
        armTimer(2000, &OrvaneHUIFaderIQC::standbyMeasTimer);
    else
        armTimer(100, &OrvaneHUIFaderIQC::collectionMeasTimer);
    return KERR_FAIL;
}

// Takes the reports that arrive outside aging and measuring, such as those of the standby moves.
// It keeps the status and travel time and logs them, but decides nothing about a strip's verdict.
kerr_t OrvaneHUIFaderIQC::updateStausForFaderMeasSpeed(HUISYSTEM::IFaderElement* fader, tagElementState_t* state) {
    FaderIQCRecord* r = recordOf(fader);
    if (!r) return KERR_FAIL;
    const int number = state ? state->fader : -1;
    const unsigned int d = m_direction & 1;
    unsigned int status = 0;
    const unsigned int st = fader->status(&status);
    if (status != 0) {
        K_DBGBRK();
        return 0;
    }
    r->elementStatus = (unsigned short)st;
    // The time has its own status, so a failed time reading does not hide an arrival.
    unsigned int timeStatus = 0;
    const unsigned int time = fader->moveTime(&timeStatus);
    if (st & STATUS_ARRIVED) {
        const unsigned int position = fader->currentPosition(&status);
        if (status != 0) return 0;
        K_LOG("#%d : pos=%d\n", number, (int)position);
    } else if (st & STATUS_TIME) {
        if (timeStatus != 0) return 0;
        r->moveTime[d] = time;
        if (d == 0)
            K_LOG("UP  [OK] #%d : time=%d(ms)\n", number, (int)time);
        else
            K_LOG("DOWN[OK] #%d : time=%d(ms)\n", number, (int)time);
    } else {
        r->moveTime[d] = time;
        if (st & STATUS_FAILED) {
            if (d == 0)
                K_LOG("UP  [NG] #%d time=%d(ms) status=%x\n", number, (int)time, st);
            else
                K_LOG("DOWN[NG] #%d time=%d(ms) status=%x\n", number, (int)time, st);
        }
    }
    return 0;
}

// Anything but result 1 fails the strip, including 0 for no report. A failed upward travel lights
// the Cue LED and a failed downward one the On LED. anyFailed is only ever set to true, so the
// caller has to start it at false.
kerr_t OrvaneHUIFaderIQC::judgementMoveStatus(unsigned char direction, bool& anyFailed) {
    const unsigned int d = direction & 1;
    for (unsigned int f = 0; f < m_faders.size(); ++f) {
        if (!isSelected(f) || m_faders[f].agingErr || m_faders[f].moveResult[d] == 1) continue;
        anyFailed = true;
        m_faders[f].isNG = 1;
        (void)setVFaderIQCCheckResultLed(FIRST_STRIP + f, true, (int)d);
    }
    return 0;
}

// ------------------------------------------------------------ parameters

kerr_t OrvaneHUIFaderIQC::initComParam() {
    // The table is copied even without a sub-CPU; the result then reports that there is nobody to
    // send it to.
    memcpy(m_commonParam, getComParam(1), sizeof m_commonParam);
    return m_subCpu ? 0 : KERR_FAIL;
}

// Type 1 gives the test's table and any other value the default one. The pointer refers to a
// constant table, so callers copy it before changing a word.
const unsigned short* OrvaneHUIFaderIQC::getComParam(unsigned char type) const {
    if (type == 1) return isFormat1() ? commonParameter_IQC1 : commonParameter_IQC0;
    return isFormat1() ? commonParameter_Default1 : commonParameter_Default0;
}

const unsigned char* OrvaneHUIFaderIQC::getIndivParam(unsigned char type) const {
    if (type == 1) return isFormat1() ? individualParameter_IQC1 : individualParameter_IQC0;
    return isFormat1() ? individualParameter_IQCDefault1 : individualParameter_IQCDefault0;
}

kerr_t OrvaneHUIFaderIQC::getMaxSpeed(const unsigned short* words, unsigned short* out) const {
    if (!words || !out) return KERR_FAIL;
    *out = words[isFormat1() ? 0 : 1];
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setCommonParameters(unsigned int kind, unsigned short value, bool fromCurrent) {
    if (kind > 1 || !m_subCpu) return KERR_FAIL;
    const bool format1 = isFormat1();
    unsigned short words[FADER_COMMON_PARAM_COUNT];
    // With fromCurrent false the words start from the test's table, so an earlier change is
    // dropped. Setting the timeout for measuring this way also puts the table's own maximum speed
    // back after aging.
    memcpy(words, fromCurrent ? m_commonParam : getComParam(1), sizeof words);
    // Kind 0 is the maximum speed and kind 1 the drive timeout; their places differ between the
    // two layouts.
    const unsigned int word = kind == 0 ? (format1 ? 0 : 1) : (format1 ? 13 : 5);
    words[word] = value;
    memcpy(m_commonParam, words, sizeof words);
    return m_subCpu->setFaderCommonParameter(words, FADER_COMMON_PARAM_BYTES);
}

// In the first layout direction 1 lies 11 bytes after direction 0 (10 and 21 here). The other
// layout has a single byte for both directions.
kerr_t OrvaneHUIFaderIQC::getConstPow(const unsigned char* block, unsigned char direction, unsigned char* out) const {
    if (!block || !out) return KERR_FAIL;
    *out = block[isFormat1() ? (direction ? 21 : 10) : 0];
    return 0;
}

kerr_t OrvaneHUIFaderIQC::getMinPow(const unsigned char* block, unsigned char direction, unsigned char* out) const {
    if (!block || !out) return KERR_FAIL;
    *out = block[isFormat1() ? (direction ? 17 : 6) : (direction ? 11 : 4)];
    return 0;
}

kerr_t OrvaneHUIFaderIQC::getMaxPow(const unsigned char* block, unsigned char direction, unsigned char* out) const {
    if (!block || !out) return KERR_FAIL;
    *out = block[isFormat1() ? (direction ? 11 : 0) : (direction ? 17 : 10)];
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setConstPow(unsigned char* block, unsigned char direction, unsigned short value) const {
    if (!block) return KERR_FAIL;
    block[isFormat1() ? (direction ? 21 : 10) : 0] = (unsigned char)value;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setMinPow(unsigned char* block, unsigned char direction, unsigned short value) const {
    if (!block) return KERR_FAIL;
    if (isFormat1()) {
        block[direction ? 17 : 6] = (unsigned char)value;
    } else {
        // This layout keeps the minimum in two bytes per direction and both must agree; getMinPow
        // reads the first of them.
        block[direction ? 11 : 4] = (unsigned char)value;
        block[direction ? 13 : 6] = (unsigned char)value;
    }
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setMaxPow(unsigned char* block, unsigned char direction, unsigned short value) const {
    if (!block) return KERR_FAIL;
    block[isFormat1() ? (direction ? 11 : 0) : (direction ? 17 : 10)] = (unsigned char)value;
    return 0;
}

kerr_t OrvaneHUIFaderIQC::setHoldPow(unsigned char* block, unsigned char direction, unsigned short value) const {
    if (!block) return KERR_FAIL;
    // The other layout gets no hold power and the call still succeeds, so callers need not ask
    // which one is in use.
    if (isFormat1()) block[direction ? 20 : 9] = (unsigned char)value;
    return 0;
}

// Scales a percentage to 0 to 255 with a raised rounding: a remainder adds 1, and one of 50 or
// more adds 2. For 37, 9472 / 100 gives 94 with 72 left, so 96; 50 divides evenly and gives 128.
// The largest computed result is 254, for 99, so the byte cannot overflow.
unsigned char OrvaneHUIFaderIQC::convertDutyToValue(unsigned char duty) {
    if (duty == 0) return 0;
    if (duty >= 100) return 255;
    const unsigned int x = (unsigned int)duty * 256u;
    const unsigned int q = x / 100, r = x % 100;
    return (unsigned char)(q + (r != 0 ? 1 : 0) + (r > 49 ? 1 : 0));
}

unsigned char OrvaneHUIFaderIQC::convertValueToDuty(unsigned char value) {
    // Rounds value * 100 / 255 to the nearest whole number. As the other direction rounds up, a
    // round trip can gain one: 37 becomes 96, and 96 becomes 38.
    return (unsigned char)(((unsigned int)value * 200u + 255u) / 510u);
}

void OrvaneHUIFaderIQC::sendBlock(unsigned int fader, unsigned char* block) {
    // Strips without an element are passed over, and so is an index beyond the records, for
    // instance when they are empty.
    if (fader < m_faders.size() && m_faders[fader].element)
        (void)m_faders[fader].element->setIndivParameter(block, FADER_INDIV_PARAM_SIZE);
}

// A drive block carries the test's constant power in both directions. A default block has constant
// power 0 and, with all false, a maximum and hold power limited to m_maxDutyValue. all also
// decides who gets it: true reaches every strip with an element, false only those that take part.
kerr_t OrvaneHUIFaderIQC::setIndividualParameters(VFADER_INDIVIDUAL_PARAM_TYPE type, unsigned int index, bool all) {
    unsigned char block[FADER_INDIV_PARAM_SIZE];
    memcpy(block, getIndivParam(type == VFADER_PARAM_DRIVE ? 1 : 0), sizeof block);
    if (type == VFADER_PARAM_DRIVE) {
        const unsigned char value = convertDutyToValue((unsigned char)m_driveDuty);
        (void)setConstPow(block, 0, value);
        (void)setConstPow(block, 1, value);
        K_LOG("duty = %d(%%) value = %d\n", (int)m_driveDuty, (int)value);
    } else {
        (void)setConstPow(block, 0, 0);
        (void)setConstPow(block, 1, 0);
        for (unsigned char d = 0; d < 2; ++d) {
            // The default table holds the minimum power as a percentage, so it is converted in the
            // local copy before sending.
            unsigned char duty = 0;
            (void)getMinPow(block, d, &duty);
            (void)setMinPow(block, d, convertDutyToValue(duty));
            if (!all) {
                (void)setMaxPow(block, d, m_maxDutyValue);
                (void)setHoldPow(block, d, m_maxDutyValue);
            }
        }
    }
    // A single strip gets its block whether it is selected or not.
    if (index != ALL_FADERS) {
        sendBlock(index, block);
        return 0;
    }
    for (unsigned int f = 0; f < m_faders.size(); ++f)
        if (all || takesPart(f)) sendBlock(f, block);
    return 0;
}

}  // namespace ORVANE
