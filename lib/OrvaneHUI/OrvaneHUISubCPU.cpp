/*
 * Runs one sub-CPU of the panel. initialize creates eight PLIO applications and their stack,
 * registers the board's elements from an assignment table and wires control, switch and fader;
 * startFunction adds the rest once the board has reported its profile. Element take-in and panel
 * output then pass through onReceiveSubCPUEvent and notifyUpdatePanel, which give each application
 * its turn under one mutex. Status bits of the control application decide what is possible:
 * isConnected gates startFunction and version, isApplicationStarted gates the fader parameters.
 * finalize clears m_Initialized, which guards those turns, before it deletes anything.
 */
#include "OrvaneHUI/OrvaneHUISubCPU.h"

#include <array>
#include <new>
#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUISystem/PNLMutex.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "UI/PLIO/App/AppEncoder.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/App/AppLcd.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/App/AppTouch.h"
#include "UI/PLIO/AppTouchPanel/AppTouchPanel.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "UI/PLIO/CoreStack.h"
#include "klib/klib_cfg.h"
#include "klib/klib_version.h"
#include "dbgc/dbgc_output.h"

namespace ORVANE {

namespace {

// The sign bit of a 32-bit status, so callers that test a result for < 0 see a failure.
const kerr_t kSubCpuFail = (kerr_t)0x80000000;

// Takes the length from the array's type at compile time, so it can stand in a static_assert; a
// plain pointer does not compile.
template <class T, unsigned int N>
constexpr unsigned int subCpuCountOf(const T (&)[N]) {
    return N;
}

// LED group values of the brightness levels 1 to 20: group 4 has its own.
const unsigned short kBrightnessGroup4[] = {6,   12,  24,  48,  96,  204,  244,  417,  506,  655,
                                            691, 731, 854, 976, 1151, 1382, 1612, 1842, 2072, 2303};
// Equal to group 4 up to level 6, then higher: level 7 gives 410 instead of 244, level 20 gives
// 4095 instead of 2303.
const unsigned short kBrightnessOther[] = {6,    12,   24,   48,   96,   204,  410,  700,  850,  1100,
                                           1160, 1228, 1433, 1638, 2047, 2457, 2866, 3276, 3685, 4095};
// exchangeBrightnessToGroupValue checks a level against 1 to 20 and not against the tables, so a
// shorter table would be read past its end.
static_assert(subCpuCountOf(kBrightnessGroup4) == 20 && subCpuCountOf(kBrightnessOther) == 20,
              "brightness levels 1 to 20");

// The array must hold at least three numbers. The result may be null, which the switch
// registration tests for.
HUISYSTEM::IUnknownElement* ledOfRecord(PLIO::AppLed& leds, unsigned short type, const unsigned short* numbers) {
    return leds.getElement(type, numbers[0], numbers[1], numbers[2]);
}

}  // namespace

// The LED limits are fixed numbers, while the switch, encoder, fader and LCD counts follow the
// assignment table, so a longer table also enlarges the applications.
const SubCPUInfo gPNFD_Info = {40, 40, 0, gPNFD_Assign.switchCount + 1, gPNFD_Assign.encoderCount,
                               gPNFD_Assign.faderCount, 0, gPNFD_Assign.lcdCount, 0};

// The byte's range selects the layout, and the low four bits are the sub number in each. 0x25
// gives 0.2.5; from 0x40 the offset is taken off and 3 added to the minor, so 0x52 gives 0.4.2;
// from 0x80 the major is 1, so 0xA5 gives 1.2.5. A null output pointer is skipped.
void exchangeVersion(unsigned char version, int* major, int* minor, int* sub) {
    int ma = 0, mi = 0, su = 0;
    if (version < 0x40) {
        mi = (version >> 4) & 0x03;
        su = version & 0x0F;
    } else if (version < 0x80) {
        const unsigned char w = (unsigned char)(version - 0x40);
        mi = ((w >> 4) & 0x03) + 3;
        su = w & 0x0F;
    } else {
        const unsigned char w = (unsigned char)(version - 0x80);
        ma = 1;
        mi = (w >> 4) & 0x07;
        su = w & 0x0F;
    }
    if (major) *major = ma;
    if (minor) *minor = mi;
    if (sub) *sub = su;
}

// finalize may have run already; it leaves null pointers behind, so the second pass deletes
// nothing.
OrvaneHUISubCPU::~OrvaneHUISubCPU() { (void)finalize(); }

// Receives the reports of an update started by firmwareUpdate, which passes this object as
// observer. Status 0 is the one that lets isReadyForRestart turn true.
bool OrvaneHUISubCPU::eventUpdate(PLIO::AppControl&, unsigned int status) {
    if (status == 0) m_ReadyForRestart = true;
    K_LOG("OrvaneHUISubCPU::eventUpdate(0x%08X)\n", status);
    return true;
}

// Builds the applications, registers the elements, wires the stack and only then starts control
// and switch. The other applications wait for startFunction, since they need a board that has
// answered. A second call fails until finalize has run.
kerr_t OrvaneHUISubCPU::initialize(const char* name, unsigned char key1, unsigned char key2, unsigned char address,
                                   const SubCPUInfo& info, const HUIElementsAssign& assign,
                                   PLIO::IAbstractAppUpdater& updater, PLIO::CommPortWrapperForUnderPort& wrapper,
                                   HUISYSTEM::PanelTimerController* timers) {
    if (!name || m_Initialized) return kSubCpuFail;
    // Only the pointer is kept, so the name must outlive this object; finalize still uses it to
    // unregister the elements.
    m_Name = name;
    m_Key[0] = key1;
    m_Key[1] = key2;
    m_Key[2] = address;
    m_Wrapper = &wrapper;
    m_Timers = timers;
    m_Control = new (std::nothrow) PLIO::AppControl();
    m_Led = new (std::nothrow) PLIO::AppLed(info.ledMax, info.ledElementMax, info.ledsElementMax);
    m_Switch = new (std::nothrow) PLIO::AppSwitch(info.switchCount);
    m_Encoder = new (std::nothrow) PLIO::AppEncoder((unsigned char)info.encoderCount);
    m_Fader = new (std::nothrow) PLIO::AppFader((unsigned char)info.faderCount);
    m_Touch = new (std::nothrow) PLIO::AppTouch((unsigned char)info.touchCount, 0);
    m_Lcd = new (std::nothrow) PLIO::AppLcd(info.lcdCount);
    m_TouchPanel = new (std::nothrow) PLIO::AppTouchPanel(info.touchPanelCount);
    m_Stack = new (std::nothrow) PLIO::CoreStack(8, nullptr, nullptr);
    // The allocations are checked together: finalize deletes those that succeeded, and deleting
    // the null ones does nothing.
    if (!m_Control || !m_Led || !m_Switch || !m_Encoder || !m_Fader || !m_Touch || !m_Lcd || !m_TouchPanel ||
        !m_Stack) {
        (void)finalize();
        return kSubCpuFail;
    }
    // The elements come from the applications, so this has to follow their creation.
    registElements(assign);
    {
        // The port is open: the reader must meet the frame layer only once
        // it is wired.
        PLIO::CommPortWrapperForUnderPort::SetupLock lock(wrapper);
        (void)m_Stack->setPort(wrapper.makeSubPort(key1, key2, address));
        m_Stack->setSubCpuAddr(address);
        (void)m_Stack->registerApplication(*m_Control);
        (void)m_Stack->registerApplication(*m_Switch);
        (void)m_Stack->registerApplication(*m_Fader);
    }
    // Ready before the applications ask for their first turn: the reader
    // hands the turns over only to an initialised sub-CPU, and a turn asked
    // for is not asked for again.
    m_Initialized = true;
    // Keys work from the start, so that keys held at power-on are seen.
    (void)m_Control->initialize(&updater, timers);
    (void)m_Switch->initialize(&updater, timers);
    K_LOG("[i] OrvaneHUISubCPU::initialize - PLIO stacks are prepared.(CPUName %s)\n", name);
    return 0;
}

// Turns each row of the assignment table into one named entry under the sub-CPU's name, holding
// the elements that make up the control. A null table is skipped whatever its count says.
void OrvaneHUISubCPU::registElements(const HUIElementsAssign& assign) {
    const HUISYSTEM::HUIString cpu(m_Name);
    for (unsigned int i = 0; assign.leds && i < assign.ledCount; ++i) {
        const HUILedAssign& r = assign.leds[i];
        (void)HUISYSTEM::_registElements(cpu, r.name, {ledOfRecord(*m_Led, r.ledType, r.led)});
    }
    for (unsigned int i = 0; assign.switches && i < assign.switchCount; ++i) {
        const HUISwitchAssign& r = assign.switches[i];
        std::vector<HUISYSTEM::IUnknownElement*> list;
        list.push_back(m_Switch->getElement((unsigned char)r.switchNo));
        // A key without a lamp gets a list with the switch element alone.
        if (HUISYSTEM::IUnknownElement* led = ledOfRecord(*m_Led, r.ledType, r.led)) list.push_back(led);
        (void)HUISYSTEM::_registElements(cpu, r.name, list);
    }
    for (unsigned int i = 0; assign.encoders && i < assign.encoderCount; ++i) {
        const HUIEncoderAssign& r = assign.encoders[i];
        // A board sized without touch channels leaves the sensor's place
        // empty.
        (void)HUISYSTEM::_registElements(
            cpu, r.name,
            {m_Encoder->getElement((unsigned char)r.encoderNo, r.value, (unsigned char)r.kind),
             m_Switch->getElement((unsigned char)r.switchNo), m_Touch->getElement((unsigned char)r.touchNo)});
    }
    for (unsigned int i = 0; assign.faders && i < assign.faderCount; ++i) {
        const HUIFaderAssign& r = assign.faders[i];
        (void)HUISYSTEM::_registElements(
            cpu, r.name, {m_Fader->getElement(r.faderNo), m_Touch->getElement((unsigned char)r.touchNo)});
    }
    for (unsigned int i = 0; assign.touchPanels && i < assign.touchPanelCount; ++i) {
        const HUITouchPanelAssign& r = assign.touchPanels[i];
        // A board sized without touch points gives none.
        (void)HUISYSTEM::_registElements(cpu, r.name,
                                         {m_TouchPanel->getElement((unsigned char)r.element[0]),
                                          m_TouchPanel->getElement((unsigned char)r.element[1]),
                                          m_TouchPanel->getElement((unsigned char)r.element[2])});
    }
    // Each part of a meter is registered under its own name and also collected, so that the whole
    // meter can be driven as one element built from the same parts. HUI_METER_PARTS bounds the
    // loop if partCount is larger than the record's array.
    for (unsigned int i = 0; assign.meters && i < assign.meterCount; ++i) {
        const HUIMeterAssign& r = assign.meters[i];
        std::vector<HUISYSTEM::IUnknownElement*> parts;
        for (unsigned int p = 0; p < r.partCount && p < HUI_METER_PARTS; ++p) {
            HUISYSTEM::IUnknownElement* part = ledOfRecord(*m_Led, r.parts[p].ledType, r.parts[p].led);
            (void)HUISYSTEM::_registElements(cpu, r.parts[p].name, {part});
            parts.push_back(part);
        }
        (void)HUISYSTEM::_registElements(cpu, r.name, {m_Led->getElement(0, parts)});
    }
    for (unsigned int i = 0; assign.lcds && i < assign.lcdCount; ++i) {
        const HUILcdAssign& r = assign.lcds[i];
        (void)HUISYSTEM::_registElements(cpu, r.name, {m_Lcd->getElement(r.lcdNo)});
    }
}

// Does nothing and still returns 0 while the board has not reported its profile, so start-up can
// go on without a panel. The fader is initialised here although it joined the stack in initialize.
kerr_t OrvaneHUISubCPU::startFunction(PLIO::IAbstractAppUpdater& updater) {
    if (!m_Initialized || !isConnected()) return 0;
    {
        // The lock covers only the registrations and is released before the applications
        // initialise.
        PLIO::CommPortWrapperForUnderPort::SetupLock lock(*m_Wrapper);
        (void)m_Stack->registerApplication(*m_Led);
        (void)m_Stack->registerApplication(*m_Encoder);
        (void)m_Stack->registerApplication(*m_Touch);
        (void)m_Stack->registerApplication(*m_Lcd);
        (void)m_Stack->registerApplication(*m_TouchPanel);
    }
    (void)m_Led->initialize(&updater, m_Timers);
    (void)m_Encoder->initialize(&updater, m_Timers);
    (void)m_Fader->initialize(&updater, m_Timers);
    (void)m_Touch->initialize(&updater, m_Timers);
    (void)m_Lcd->initialize(&updater, m_Timers);
    (void)m_TouchPanel->initialize(&updater, m_Timers);
    // The encoder makes its decay timer on its first reset with a timer
    // controller: here, on the panel thread, which alone ticks the panel
    // timers (a later reset from the serial reader finds it made).
    (void)m_Encoder->eventReset(true);
    // Added after the fader's own initialisation; onEnterDiagMode later saves and clears the
    // filters, and onExitDiagMode brings them back.
    m_Fader->addFilter(FADER_FILTER_DEFAULT);
    return 0;
}

// Also cleans up after a failed initialize, so it must cope with members that were never made.
kerr_t OrvaneHUISubCPU::finalize() {
    m_Initialized = false;
    // The registry refers to elements of the applications, so the names go before the applications
    // are deleted.
    if (m_Name) (void)HUISYSTEM::_unregistElements(m_Name);
    delete m_Control;
    delete m_Led;
    delete m_Switch;
    delete m_Encoder;
    delete m_Fader;
    delete m_Touch;
    delete m_Lcd;
    delete m_TouchPanel;
    delete m_Stack;
    // Null pointers let finalize run twice and make the later checks in the other methods fail
    // cleanly.
    m_Control = nullptr;
    m_Led = nullptr;
    m_Switch = nullptr;
    m_Encoder = nullptr;
    m_Fader = nullptr;
    m_Touch = nullptr;
    m_Lcd = nullptr;
    m_TouchPanel = nullptr;
    m_Stack = nullptr;
    return 0;
}

kerr_t OrvaneHUISubCPU::unregistElements(const char* name) {
    if (!name) return kSubCpuFail;
    return HUISYSTEM::_unregistElements(name);
}

// Walks the elements registered under one path and returns the first that offers the switch
// interface, so a key that also carries a lamp still yields its switch. Returns null for an
// unknown path or an entry without a switch.
HUISYSTEM::ISwitchElement* OrvaneHUISubCPU::getSwitchElementDirectory(const char* path) {
    HUISYSTEM::HUIEntityStack* stack = HUISYSTEM::_getEntityStack(HUISYSTEM::HUIString(path ? path : ""));
    if (!stack) return nullptr;
    for (HUISYSTEM::IUnknownElement* e : stack->elements()) {
        HUISYSTEM::IHUIElement* found = nullptr;
        if (e && e->queryInterface("ISwitchElement", found) >= 0 && found)
            return static_cast<HUISYSTEM::ISwitchElement*>(found);
    }
    return nullptr;
}

// True once the profile bit is set in the control application's status, which means the board has
// answered.
bool OrvaneHUISubCPU::isConnected() const {
    return m_Initialized && m_Control && (m_Control->status() & PLIO::AppControl::STATUS_PROFILE) != 0;
}

// True once the version bit is set. This comes separately from the profile, so a connected board
// may not have its applications started yet.
bool OrvaneHUISubCPU::isApplicationStarted() const {
    return m_Stack && m_Control && (m_Control->status() & PLIO::AppControl::STATUS_VERSION) != 0;
}

// While disconnected it returns 0 and leaves mode untouched, so the caller has to preset mode.
unsigned char OrvaneHUISubCPU::version(unsigned char* mode) const {
    if (!isConnected()) return 0;
    return m_Control->subcpuVersion(mode);
}

bool OrvaneHUISubCPU::isNewFaderAppVersion() const {
    return m_Stack && isApplicationStarted() && m_Stack->applicationVersion(PLIO_ID_FADER) > 1;
}

kerr_t OrvaneHUISubCPU::plioStart() { return m_Control ? m_Control->issuePlioStart() : kSubCpuFail; }

kerr_t OrvaneHUISubCPU::plioSendFunctionVersionRequest() {
    return m_Control ? m_Control->getApplicationVersion() : kSubCpuFail;
}

// Resets the sub-CPU's applications first and then the LED application on this side.
kerr_t OrvaneHUISubCPU::restartSubCPU() {
    if (m_Control) (void)m_Control->resetApplicaiton();
    if (m_Led) (void)m_Led->eventReset(true);
    return 0;
}

// Element turn: each application passes on what it has taken in. The LED application's mutex
// serves for all of them, because the PLIO layer shares one.
kerr_t OrvaneHUISubCPU::onReceiveSubCPUEvent() {
    if (!m_Initialized) return kSubCpuFail;
    HUISYSTEM::PNLMutexLocker lock(m_Led->getMutex());
    for (PLIO::AbstractApp* app : applications()) (void)app->notifyUpdateElement();
    return 0;
}

// Panel turn: each application hands over its pending output, under the same mutex as the element
// turn.
kerr_t OrvaneHUISubCPU::notifyUpdatePanel() {
    if (!m_Initialized) return kSubCpuFail;
    HUISYSTEM::PNLMutexLocker lock(m_Led->getMutex());
    for (PLIO::AbstractApp* app : applications()) (void)app->notifyUpdatePanel();
    return 0;
}

std::array<PLIO::AbstractApp*, OrvaneHUISubCPU::APPLICATION_COUNT> OrvaneHUISubCPU::applications() const {
    // Every application in member order: one left out would keep its
    // request standing, and an application asks only once until served.
    return {m_Control, m_Led, m_Switch, m_Encoder, m_Fader, m_Touch, m_Lcd, m_TouchPanel};
}

kerr_t OrvaneHUISubCPU::run() {
    if (!m_Initialized) return kSubCpuFail;
    m_Led->checkUpdate();
    return 0;
}

// The fader is served on each call, the LEDs only in phase 0. OrvaneHUISystem counts phases 0 to
// 4, so the LEDs get one call in five.
kerr_t OrvaneHUISubCPU::onSyncTimer(unsigned int now, unsigned char phase) {
    if (!m_Initialized) return 0;
    if (phase == 0) (void)m_Led->onSyncTimer(now);
    (void)m_Fader->onSyncTimer(now);
    return 0;
}

// Levels outside 1 to 20 give 0. Level 7 reads index 6: 244 for group 4, 410 for the others.
unsigned short OrvaneHUISubCPU::exchangeBrightnessToGroupValue(unsigned char group, unsigned char level) {
    if (level < 1 || level > 20) return 0;
    return group == 4 ? kBrightnessGroup4[level - 1] : kBrightnessOther[level - 1];
}

// Sets the LED function and then the group's value. Group 3 leaves the function as it is; for the
// others, levels 2 to 10 with lightUp choose the same function as setSubLightUp(true).
kerr_t OrvaneHUISubCPU::setLEDBrightness(unsigned char group, unsigned char level, bool lightUp) {
    if (!m_Led) return 0;
    if (group != 3) {
        if (lightUp && level >= 2 && level <= 10)
            (void)m_Led->setLEDFunction(1, 1);
        else
            (void)m_Led->setLEDFunction(0, 1);
    }
    unsigned short value = exchangeBrightnessToGroupValue(group, level);
    // Power save divides the value by three but keeps it at 1 or more: 4095 becomes 1365, 6
    // becomes 2.
    if (m_PowerSave) value = value < 3 ? 1 : (unsigned short)(value / 3);
    (void)m_Led->setGroupValue(group, value);
    return 0;
}

kerr_t OrvaneHUISubCPU::setSubLightUp(bool on) {
    if (m_Led) (void)m_Led->setLEDFunction(on ? 1 : 0, 1);
    return 0;
}

// Passes 0 as the first argument, the one setSubLightUp(true) sets to 1.
kerr_t OrvaneHUISubCPU::setLedFadeInOut(bool on) {
    if (m_Led) (void)m_Led->setLEDFunction(0, on ? 1 : 0);
    return 0;
}

kerr_t OrvaneHUISubCPU::setCurrent(unsigned char value) {
    if (m_Led) (void)m_Led->setOverallBrightness(1.0f, value);
    return 0;
}

kerr_t OrvaneHUISubCPU::setLCDBrightness(unsigned char value) {
    if (m_Lcd) (void)m_Lcd->setLcdBackLight(value);
    return 0;
}

kerr_t OrvaneHUISubCPU::setFaderCommonParameter(unsigned short* values, unsigned char count) {
    if (!m_Fader) return kSubCpuFail;
    (void)m_Fader->setCommonParam(values, count);
    return 0;
}

// Needs the fader application's version, so before the version report it returns 0 and changes
// nothing. Version 0 is skipped too; version 1 passes false, higher ones true.
kerr_t OrvaneHUISubCPU::initFaderParamApp() {
    if (!m_Fader) return kSubCpuFail;
    if (!isApplicationStarted()) return 0;
    const unsigned char v = m_Stack->applicationVersion(PLIO_ID_FADER);
    if (v != 0) m_Fader->initParam(v != 1);
    return 0;
}

kerr_t OrvaneHUISubCPU::getSubCPUCondition() { return m_Control ? m_Control->getPLIOCondition() : kSubCpuFail; }
kerr_t OrvaneHUISubCPU::startApplication() { return m_Control ? m_Control->startApplication(255) : kSubCpuFail; }
kerr_t OrvaneHUISubCPU::stopApplication() { return m_Control ? m_Control->stopApplication(255) : kSubCpuFail; }
kerr_t OrvaneHUISubCPU::pauseApplication() { return m_Control ? m_Control->pauseApplication(255) : kSubCpuFail; }
kerr_t OrvaneHUISubCPU::pauseCommPort() { return m_Wrapper ? m_Wrapper->pauseCommPort() : kSubCpuFail; }
kerr_t OrvaneHUISubCPU::resumeCommPort() { return m_Wrapper ? m_Wrapper->resumeCommPort() : kSubCpuFail; }

kerr_t OrvaneHUISubCPU::onEnterDiagMode() {
    if (m_Fader) {
        // Saving must precede clearing, or onExitDiagMode would restore an empty set.
        m_Fader->saveFilter();
        m_Fader->clearAllFilter();
    }
    return 0;
}

kerr_t OrvaneHUISubCPU::onExitDiagMode() {
    if (m_Fader) m_Fader->restoreFilter();
    return 0;
}

// Only stores the flag; the LEDs change at the next setLEDBrightness.
kerr_t OrvaneHUISubCPU::setPowerSave(bool on) {
    m_PowerSave = on;
    return 0;
}

// Compares for equality, not for newer: an older file also counts as required. Version byte 0x25
// becomes 0.2.5, is encoded in two forms, and the file must match one of them to make the update
// unnecessary.
bool OrvaneHUISubCPU::firmwareUpdateRequired(unsigned int fileVersion) const {
    if (!isConnected()) return false;
    unsigned char mode = 0;
    const unsigned char v = version(&mode);
    if (v == 0) return false;
    // In mode 1 an update is required whatever version the board reports.
    if (mode == 1) return true;
    int major = 0, minor = 0, sub = 0;
    exchangeVersion(v, &major, &minor, &sub);
    unsigned int asV = 0, asR = 0;
    (void)klib_encodeVersion(&asV, 1, (unsigned)major, (unsigned)minor, (unsigned)sub, 'a');
    (void)klib_encodeVersion(&asR, 0, (unsigned)major, (unsigned)minor, (unsigned)sub, 'a');
    // A byte whose sub exceeds 9 encodes to 0 and matches no file.
    const bool sameV = asV != 0 && fileVersion == asV;
    const bool sameR = asR != 0 && fileVersion == asR;
    return !sameV && !sameR;
}

// Returns whether the update could be started, not whether it succeeded; completion arrives
// through eventUpdate.
bool OrvaneHUISubCPU::firmwareUpdate(const unsigned char* image, unsigned long length) {
    if (!image || length == 0 || !m_Control) return false;
    dbgPrintf("################### SubCPU Update (%s) ########################\n", m_Name ? m_Name : "");
    // Each update waits for its own completion report.
    m_ReadyForRestart = false;
    (void)m_Control->setAutoUpdateRestart(false);
    // The control application gets this object as observer, so it must stay alive until the update
    // has ended.
    const bool started = m_Control->firmwareUpdate(image, length, this);
    // Counts attempts, including those that did not start, and wraps to 0 after 255.
    ++m_UpdateCount;
    return started;
}

unsigned long OrvaneHUISubCPU::firmwareUpdateRemainSize() const {
    return m_Control ? m_Control->firmwareUpdateRemainSize() : 0;
}

// Without a control application there is nothing to wait for, so the answer is true and a polling
// caller can go on.
bool OrvaneHUISubCPU::isFirmwareUpdateComplete() const {
    return m_Control ? m_Control->isFirmwareUpdateComplete() : true;
}

}  // namespace ORVANE
