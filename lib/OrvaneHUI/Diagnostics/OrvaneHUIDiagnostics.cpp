/*
 * Runs the panel tests requested by command number and passes knob and user-key changes on to the
 * GUI. diagExec stores the command and its sequence number, stops what was running and starts the
 * new test. From there elementStateChanged feeds it key, knob and fader changes, and onDiagTimer
 * feeds it expired periods; the fader test needs both, the timer sending the moves and the
 * observer reading the reports. Results go out under m_currentCommand and m_sequence, so a verdict
 * must be sent before that command is cleared. Sub-CPUs have to be registered before
 * setCurrentHUIObject, which otherwise collects no LEDs.
 */
#include "OrvaneHUI/Diagnostics/OrvaneHUIDiagnostics.h"

#include <stdio.h>
#include <string.h>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneCore/OrvaneFirmwareHolder.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIElementLookup.h"
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"
#include "OrvaneHUI/OrvaneHUIPanelEventForGUI.h"
#include "OrvaneHUI/OrvaneHUISubCPU.h"
#include "UI/HUISystem/PanelTimerController.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// Colour words: the bytes flag, red, green, blue read as a little-endian word.
const Expression::ColorFormat kRed = 0x0000FF00u;
const Expression::ColorFormat kGreen = 0x00FF0000u;
const Expression::ColorFormat kBlue = 0xFF000000u;
// Read from the low byte up, this is flag 01, red FF, green 3F, blue 00.
const Expression::ColorFormat kOrange = 0x003FFF01u;
const Expression::ColorFormat kWhite = 0xFFFFFF01u;

// These are full paths, used for both the key and its LED, so each name must exist as both for the
// key test to show its progress.
const char* const kSwitchPNC[] = {"PNFD/Home",     "PNFD/Input1",   "PNFD/Input2",   "PNFD/StIn",    "PNFD/Output",
                                  "PNFD/Custom1",  "PNFD/Custom2",  "PNFD/UDefKey1", "PNFD/UDefKey2", "PNFD/UDefKey3",
                                  "PNFD/UDefKey4", "PNFD/UDefKey5", "PNFD/UDefKey6"};
const char* const kSwitchPNFD[] = {
    "PNFD/Sel1", "PNFD/Sel2", "PNFD/Sel3", "PNFD/Sel4", "PNFD/Sel5",      "PNFD/Sel6", "PNFD/Sel7",
    "PNFD/Sel8", "PNFD/SelMaster", "PNFD/Cue1", "PNFD/Cue2", "PNFD/Cue3", "PNFD/Cue4", "PNFD/Cue5",
    "PNFD/Cue6", "PNFD/Cue7", "PNFD/Cue8", "PNFD/CueMaster", "PNFD/On1", "PNFD/On2", "PNFD/On3",
    "PNFD/On4",  "PNFD/On5",  "PNFD/On6",  "PNFD/On7",       "PNFD/On8",  "PNFD/OnMaster"};
// One path serves two elements: findSwitch takes it for the knob's push switch and findEncoder for
// its rotation.
const char kTouchAndTurn[] = "PNFD/Touch&Turn";
const char kHome[] = "PNFD/Home";
const char kMainLcd[] = "PNFD/MainLCD";
// Runs parallel to kFaderTestLeds: entry i of one belongs to entry i of the other, and both need
// FADER_TEST_COUNT entries. The master has to stay at index 8, which setIndividualParameters maps
// to calibration number 0.
const char* const kFaderTestFaders[] = {"PNFD/Fader1", "PNFD/Fader2", "PNFD/Fader3", "PNFD/Fader4",    "PNFD/Fader5",
                                        "PNFD/Fader6", "PNFD/Fader7", "PNFD/Fader8", "PNFD/FaderMaster"};
const char* const kFaderTestLeds[] = {"PNFD/Sel1", "PNFD/Sel2", "PNFD/Sel3", "PNFD/Sel4",     "PNFD/Sel5",
                                      "PNFD/Sel6", "PNFD/Sel7", "PNFD/Sel8", "PNFD/SelMaster"};

// The chase tables hold bare names, unlike the key tables above, because chasePath puts the
// "PNFD/" prefix in front.
const char* const kChasePNC[] = {"Input1",   "Input2",   "StIn",     "Output",   "Custom1",  "Custom2", "Home",
                                 "UDefKey1", "UDefKey2", "UDefKey3", "UDefKey4", "UDefKey5", "UDefKey6"};
const char* const kChasePNFD[] = {"Sel1", "Sel2", "Sel3", "Sel4", "Sel5", "Sel6",      "Sel7", "Sel8", "SelMaster",
                                  "Cue1", "Cue2", "Cue3", "Cue4", "Cue5", "Cue6",      "Cue7", "Cue8", "CueMaster",
                                  "On1",  "On2",  "On3",  "On4",  "On5",  "On6",       "On7",  "On8",  "OnMaster"};

// UpDuty, DownDuty, UpMaxDuty, DownMaxDuty of the rows the fader tools share.
const unsigned int kDiagCalibFirstRow = 2, kDiagCalibRows = 4;

// Takes the array by reference, so the count follows the table when entries are added, and passing
// a plain pointer does not compile.
template <size_t N>
constexpr unsigned int countOf(const char* const (&)[N]) {
    return (unsigned int)N;
}

const unsigned int kSubCpuPrefixCount = 1;

// Commands that pass at once: the FPGA, DSP, Dante and head-amp checks,
// which other threads carry out.
bool passesAtOnce(int id) {
    // Asked only from the default branch of diagExec, so a command with its own case there is not
    // affected by these ranges. The gaps count: 27, 28 and 54 do not pass.
    return (id >= 19 && id <= 26) || id == 29 || id == 30 || (id >= 49 && id <= 53) || (id >= 55 && id <= 66);
}

// These three commands share m_keyRecords and switchDiagExec; they differ only in the records they
// set up.
bool isKeyTest(int id) {
    return id == OrvaneHUIDiagnostics::CMD_SW_PNFD || id == OrvaneHUIDiagnostics::CMD_SW_PNC ||
           id == OrvaneHUIDiagnostics::CMD_SW_KNOB;
}

}  // namespace

OrvaneHUIDiagnostics::OrvaneHUIDiagnostics() : HUIObject(nullptr) {}

// The elements hold a pointer to this object while it observes them, so it has to sign off before
// it goes away. Without a preceding start command the call does nothing.
OrvaneHUIDiagnostics::~OrvaneHUIDiagnostics() {
    observeElements(false);
    for (MMSFUNC::MMSAddress& a : m_calibAddresses) a.clear();
}

void OrvaneHUIDiagnostics::dataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    HUIObject::dataChanged(data, reason);
}

void OrvaneHUIDiagnostics::dataChanged(const ModelFramework::IModelDataCollection& collection,
                                       const unsigned int* address, unsigned long size, unsigned int reason) {
    HUIObject::dataChanged(collection, address, size, reason);
}

// Keeps the pointer without taking ownership, so the sub-CPU must outlive its use here. Null is
// ignored and still returns 0; the same pointer given twice is stored twice and then gets every
// command twice.
kerr_t OrvaneHUIDiagnostics::setSubCPU(OrvaneHUISubCPU* subCpu) {
    if (subCpu) m_subCpus.push_back(subCpu);
    return 0;
}

OrvaneHUISubCPU* OrvaneHUIDiagnostics::findSubCPU(const HUISYSTEM::HUIString& name) const {
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu && cpu->cpuName() && name == HUISYSTEM::HUIString(cpu->cpuName())) return cpu;
    return nullptr;
}

// Rebuilds m_leds from the name table. Names without an LED element are left out, so the loops
// over m_leds need no null check.
kerr_t OrvaneHUIDiagnostics::setCurrentHUIObject(HUISYSTEM::HUIObject* parent) {
    (void)setParent(parent);
    // With no sub-CPU registered the LED list stays as it was, at first empty, and the commands
    // for all LEDs then have nothing to act on.
    if (m_subCpus.empty() || !m_subCpus.front()) return 0;
    m_leds.clear();
    for (const char* name : OrvaneLedTable_PNFD)
        if (HUISYSTEM::ILEDElement* led = findLed(HUIElementLookup::pnfd(name))) m_leds.push_back(led);
    return 0;
}

// Uses the command and sequence number as they stand at the moment of the call, so callers send
// first and reset m_currentCommand afterwards.
void OrvaneHUIDiagnostics::sendResult(int result, const char* text) {
    (void)DiagFramework::DiagAccessor::replyDiagResult(m_currentCommand, m_sequence, result, text);
}

// Exactly 1 means pass; any other value is sent as a failure.
kerr_t OrvaneHUIDiagnostics::sendPassFail(unsigned char pass) {
    sendResult(pass == 1 ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL);
    return 0;
}

// Starts a fresh period from now for the current command. With skip set, the first expiry is
// swallowed for the fader test, so its next step comes after two periods.
void OrvaneHUIDiagnostics::armTimer(unsigned int periodMs, bool skip) {
    (void)setTimerInfo(periodMs, skip);
    m_timerRunning = true;
}

// Starts the command and returns; the return value is not the verdict. Tests that need time reply
// later, from elementStateChanged or onDiagTimer.
kerr_t OrvaneHUIDiagnostics::diagExec(int id, unsigned int sequence) {
    // Control commands (bits 16 to 30 set) answer under the command they
    // interrupt. An unknown name (-1) is no control command: its "not
    // processed" reaches nobody instead of the command under way.
    const bool control = id > 0 && ((unsigned int)id & 0x7FFF0000u) == 0x7FFF0000u;
    if (!control) {
        m_currentCommand = id;
        m_sequence = sequence;
    }
    // Every command ends the test under way: a fader report afterwards must
    // not start the fader test's timer again.
    m_timerRunning = false;
    m_expectingStatus = false;
    (void)allLEDOff();
    (void)initLCDBackLight();

    switch (id) {
    case CMD_PNFD_CONNECT: {
        const kerr_t connected = pnfdConnect();
        (void)sendPassFail(connected == 0 ? 1 : 0);
        return connected;
    }
    // From here to CMD_LED_PNC no case sends a result. The key, knob and fader tests reply once
    // they are finished, and the LED and backlight commands send none at all.
    case CMD_BACKLIGHT: return lcdBacklight();
    case CMD_SW_PNFD: return switchPNFD();
    case CMD_SW_PNC: return switchPNC();
    case CMD_SW_KNOB: return switchKNOB();
    case CMD_ENC_PNFD: return encoderPNFD();
    case CMD_FD_TOTAL: return faderTOTAL();
    case CMD_ALL_LEDS: return allLeds();
    case CMD_ORANGE_LEDS: return orangeLeds();
    case CMD_GREEN_LEDS: return greenLeds();
    case CMD_WHITE_LEDS: return whiteLeds();
    case CMD_BLUE_LEDS: return blueLeds();
    case CMD_LED_PNFD: return ledPNFD();
    case CMD_LED_PNC: return ledPNC();
    // Accepted without a result being sent from here.
    case CMD_PRODUCT_RV8:
    case CMD_PRODUCT_RV8S: return 0;
    case CMD_PRODUCT_TESTER:
        (void)deleteUpdateFile();
        return sendPassFail(1);
    case CMD_PRODUCT_UNKNOWN: return sendPassFail(1);
    // resumeCommPort sends the verdict itself, so its status is dropped; sending again here would
    // answer the command twice. The same holds for pauseCommPort below.
    case CMD_I2C_ENABLE:
        (void)resumeCommPort();
        return 0;
    case CMD_I2C_DISABLE:
        (void)pauseCommPort();
        return 0;
    case CMD_DIAG_INIT:
        for (OrvaneHUISubCPU* cpu : m_subCpus) {
            if (!cpu) continue;
            (void)cpu->restartSubCPU();
            (void)cpu->setSubLightUp(false);
            (void)cpu->setLedFadeInOut(false);
        }
        (void)allLEDOff();
        (void)initLCDBackLight();
        // The LEDs and backlight have been set a second time because the sub-CPUs were restarted
        // after the first. The pass goes out under the command stored before, which is -1 with
        // sequence 0 if none has come yet.
        return sendPassFail(1);
    case CMD_DIAG_START:
        for (OrvaneHUISubCPU* cpu : m_subCpus) {
            if (!cpu) continue;
            (void)cpu->setSubLightUp(false);
            (void)cpu->setLedFadeInOut(false);
            (void)cpu->onEnterDiagMode();
        }
        // From here on elementStateChanged is called for the keys, knob and faders, which the key,
        // knob and fader tests depend on.
        observeElements(true);
        return 0;
    // As a control command, abort has left m_currentCommand and m_sequence alone, so this failure
    // answers the test it interrupts.
    case CMD_ABORT: return sendPassFail(0);
    // Undoes what the start command set up: light-up and LED fading come back, diagnosis mode is
    // left and the observer is removed. No result is sent.
    case CMD_DIAG_END:
        m_currentCommand = 0;
        m_sequence = 0;
        for (OrvaneHUISubCPU* cpu : m_subCpus) {
            if (!cpu) continue;
            (void)cpu->setSubLightUp(true);
            (void)cpu->setLedFadeInOut(true);
            (void)cpu->onExitDiagMode();
        }
        observeElements(false);
        return 0;
    default:
        if (passesAtOnce(id)) return sendPassFail(1);
        // Reached for instance by 71 and 72, which have names in Command but no case here.
        sendResult(DiagFramework::DIAG_RESULT_NOT_PROCESSED);
        return 0;
    }
}

// Ends the test whatever id and sequence are passed. With CMD_NONE as the current command, later
// element changes feed no test but can still become panel events.
kerr_t OrvaneHUIDiagnostics::diagReply(int, unsigned int) {
    m_timerRunning = false;
    m_expectingStatus = false;
    (void)allLEDOff();
    (void)initLCDBackLight();
    m_currentCommand = CMD_NONE;
    return 0;
}

// Meant to be called repeatedly with the current time; it does nothing until a full period has
// passed since m_timerStart.
kerr_t OrvaneHUIDiagnostics::onDiagTimer(unsigned int now) {
    if (!m_timerRunning || HUISYSTEM::diffTime(now, m_timerStart) < m_timerPeriod) return 0;
    // Set before the step runs, so that a step calling armTimer replaces this start time with its
    // own. Otherwise the same period simply repeats.
    m_timerStart = now;
    // A skip set before this expiry is used up by it; one the step sets
    // anew covers the next expiry.
    const bool skipping = m_skip;
    // Goes by the command that armed the timer, which setTimerInfo recorded, not by the current
    // one.
    switch (m_timerCommand) {
    case CMD_LED_PNFD:
    case CMD_LED_PNC: (void)lightInOrder(); break;
    case CMD_BACKLIGHT:
        // The ramp sends 0, 10, 20 and so on up to 250, then starts again at 0, because 250 is
        // above 240. That is 26 steps of 40 ms, a little over a second per round, and the check
        // keeps the 8-bit value from overflowing.
        for (LcdRecord& r : m_lcdRecords) {
            if (HUISYSTEM::ILcdcElement* lcd = findLCD(HUISYSTEM::HUIString(r.path)))
                (void)lcd->setLcdBrightness(r.brightness);
            r.brightness = (unsigned char)(r.brightness > 240 ? 0 : r.brightness + 10);
        }
        break;
    case CMD_FD_TOTAL: {
        // 0 means every fader passed and 0x80000001 that the test is over with at least one
        // failure. KERR_FAIL means it is still running, so nothing is sent. faderTimer stops the
        // timer before the two final codes, so the verdict goes out once.
        const kerr_t step = faderTimer();
        if (step == 0)
            (void)sendPassFail(1);
        else if (step == (kerr_t)0x80000001)
            (void)sendFaderError();
        break;
    }
    default: break;
    }
    if (skipping) m_skip = false;
    return 0;
}

// --------------------------------------------------------------- timer

kerr_t OrvaneHUIDiagnostics::setTimerInfo(unsigned int periodMs, bool skip) {
    // Ties the period to the current command, so m_currentCommand must be set first. This alone
    // does not start the timer.
    m_timerCommand = m_currentCommand;
    m_timerPeriod = periodMs;
    m_timerStart = HUIElementLookup::nowMs();
    m_skip = skip;
    return 0;
}

// Continues with the command, period and start time already stored; a new test uses armTimer
// instead.
kerr_t OrvaneHUIDiagnostics::startTimer() {
    m_timerRunning = true;
    return 0;
}

kerr_t OrvaneHUIDiagnostics::stopTimer() {
    m_timerRunning = false;
    return 0;
}

// ---------------------------------------------------------------- LEDs

HUISYSTEM::ILEDElement* OrvaneHUIDiagnostics::findLed(const HUISYSTEM::HUIString& path) const {
    return HUIElementLookup::led(path);
}

HUISYSTEM::ILcdcElement* OrvaneHUIDiagnostics::findLCD(const HUISYSTEM::HUIString& path) const {
    return HUIElementLookup::lcd(path);
}

// Clears the blink state as well as the colour, because the knob test changes both on its LED.
kerr_t OrvaneHUIDiagnostics::allLEDOff() {
    for (HUISYSTEM::ILEDElement* led : m_leds) (void)led->setColor(HUIElementLookup::OFF);
    return allLedBlinkState(0);
}

kerr_t OrvaneHUIDiagnostics::allLedSpecColor(const Expression::ColorFormat& colour) {
    for (HUISYSTEM::ILEDElement* led : m_leds) (void)led->setColor(colour);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::allLedBlinkState(HUISYSTEM::ILEDElement::LedBlinkType blink) {
    for (HUISYSTEM::ILEDElement* led : m_leds) (void)led->setLedBlink(blink, false);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::allLeds() { return allLedSpecColor(HUIElementLookup::ALL_ON); }
kerr_t OrvaneHUIDiagnostics::redLeds() { return allLedSpecColor(kRed); }
kerr_t OrvaneHUIDiagnostics::orangeLeds() { return allLedSpecColor(kOrange); }
kerr_t OrvaneHUIDiagnostics::greenLeds() { return allLedSpecColor(kGreen); }
kerr_t OrvaneHUIDiagnostics::blueLeds() { return allLedSpecColor(kBlue); }
kerr_t OrvaneHUIDiagnostics::whiteLeds() { return allLedSpecColor(kWhite); }

// Looks the LED up by path each time and so does not depend on m_leds. A path without an LED is
// ignored and still returns 0.
kerr_t OrvaneHUIDiagnostics::indivLedColor(const HUISYSTEM::HUIString& path, const Expression::ColorFormat& colour) {
    if (HUISYSTEM::ILEDElement* led = findLed(path)) (void)led->setColor(colour);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::setLEDBlink(const HUISYSTEM::HUIString& path, HUISYSTEM::ILEDElement::LedBlinkType blink) {
    if (HUISYSTEM::ILEDElement* led = findLed(path)) (void)led->setLedBlink(blink, false);
    return 0;
}

// Lights the LEDs of everything still to be tested. The key and fader tests switch each one off
// when its item passes, so the LEDs left burning show the operator what remains.
kerr_t OrvaneHUIDiagnostics::setLEDForDiagTest(const char* const* paths, unsigned int count) {
    for (unsigned int i = 0; paths && i < count; ++i)
        (void)indivLedColor(HUISYSTEM::HUIString(paths[i]), HUIElementLookup::ALL_ON);
    return 0;
}

unsigned short OrvaneHUIDiagnostics::getLedType(const HUISYSTEM::HUIString& path) const {
    HUISYSTEM::ILEDElement* led = findLed(path);
    // NO_LED matches neither type 3 nor type 7, so lightInOrder takes its plain branch for a
    // missing LED and the chase moves on instead of stopping there.
    return led ? led->getLedType() : (unsigned short)NO_LED;
}

// Full brightness, which also undoes whatever level the backlight ramp had reached when another
// command ended it.
kerr_t OrvaneHUIDiagnostics::initLCDBackLight() {
    if (HUISYSTEM::ILcdcElement* lcd = findLCD(HUISYSTEM::HUIString(kMainLcd))) (void)lcd->setLcdBrightness(255);
    return 0;
}

// The new record starts at brightness 0, so the first expiry turns the display to its darkest step
// and the ramp rises from there.
kerr_t OrvaneHUIDiagnostics::lcdBacklight() {
    m_lcdRecords.clear();
    LcdRecord record;
    record.path = kMainLcd;
    m_lcdRecords.push_back(record);
    armTimer(BACKLIGHT_PERIOD_MS, false);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::ledPNC() {
    (void)allLEDOff();
    (void)setLEDTimerInfo(kChasePNC, countOf(kChasePNC), 0, 0);
    armTimer(CHASE_PERIOD_MS, false);
    return 0;
}

// The list has 27 names, so at 200 ms each a lap takes about 5.4 s, and longer where type 3 LEDs
// take two steps.
kerr_t OrvaneHUIDiagnostics::ledPNFD() {
    (void)setLEDTimerInfo(kChasePNFD, countOf(kChasePNFD), 0, 0);
    armTimer(CHASE_PERIOD_MS, false);
    return 0;
}

// Restarts the chase from the first LED and the first colour. Only the pointer to the list is
// kept, so the list must live as long as the chase; the callers here pass static tables.
kerr_t OrvaneHUIDiagnostics::setLEDTimerInfo(const char* const* list, unsigned int n, unsigned int prefixIndex,
                                             unsigned int stepsPerColour) {
    m_chaseList = list;
    m_chaseCount = n;
    // The prefix table has the one entry "PNFD/".
    m_chasePrefix = prefixIndex < kSubCpuPrefixCount ? prefixIndex : 0;
    m_chaseStepsPerColour = stepsPerColour;
    m_chaseIndex = 0;
    m_chaseColour = 0;
    m_chaseStep = 0;
    return 0;
}

HUISYSTEM::HUIString OrvaneHUIDiagnostics::chasePath(unsigned int index) const {
    return HUISYSTEM::HUIString(SubCpuTable[m_chasePrefix]) + m_chaseList[index];
}

// Wraps after the last entry: with 27 names, index 26 is followed by 0.
void OrvaneHUIDiagnostics::advanceChase() { m_chaseIndex = m_chaseIndex + 1 >= m_chaseCount ? 0 : m_chaseIndex + 1; }

// Does one step of the chase per timer expiry: lights the current LED and darkens the one before
// it. The LED type decides which colours are shown and whether the chase moves on in this step.
kerr_t OrvaneHUIDiagnostics::lightInOrder() {
    if (!m_chaseList || m_chaseCount == 0) return 0;
    if (m_chaseIndex >= m_chaseCount) m_chaseIndex = 0;
    const HUISYSTEM::HUIString current = chasePath(m_chaseIndex);
    // Index 0 has the last entry as its predecessor, so the end of one lap is switched off at the
    // start of the next.
    const HUISYSTEM::HUIString previous = chasePath(m_chaseIndex == 0 ? m_chaseCount - 1 : m_chaseIndex - 1);
    const unsigned short type = getLedType(current);
    // Type 3 takes two steps per LED: red first, staying on the same index, then green before
    // moving on. The previous LED was already darkened in the red step.
    if (type == 3) {
        if (m_chaseColour == 0) {
            (void)indivLedColor(current, kRed);
            (void)indivLedColor(previous, HUIElementLookup::OFF);
            m_chaseColour = 1;
        } else if (m_chaseColour == 1) {
            (void)indivLedColor(current, kGreen);
            advanceChase();
            m_chaseColour = 0;
        } else {
            // A 2 can only have been left by the type 7 branch, which shares m_chaseColour. This
            // step lights nothing, moves on and starts again with red.
            advanceChase();
            m_chaseColour = 0;
        }
        return 0;
    }
    // Type 7 moves on at every step and keeps one colour for a run of steps, going through red,
    // green and blue in turn.
    if (type == 7) {
        static const Expression::ColorFormat kPhase[3] = {kRed, kGreen, kBlue};
        if (m_chaseColour < 3) (void)indivLedColor(current, kPhase[m_chaseColour]);
        if (!(m_chaseColour != 0 && m_chaseStep == 0 && m_chaseStepsPerColour < 2))
            (void)indivLedColor(previous, HUIElementLookup::OFF);
        advanceChase();
        // Steps per colour 0 counts as the largest number: the colour then
        // changes when the 8-bit step counter comes round.
        if (m_chaseStep < m_chaseStepsPerColour - 1u) {
            // With 0 steps per colour the limit becomes the largest unsigned value. The counter
            // then climbs to 255 and wraps to 0 on the 256th step, and only that zero lets the
            // code fall through to the colour change.
            ++m_chaseStep;
            if (m_chaseStep != 0) return 0;
        }
        m_chaseStep = 0;
        m_chaseColour = (unsigned char)(m_chaseColour > 1 ? 0 : m_chaseColour + 1);
        return 0;
    }
    (void)indivLedColor(current, HUIElementLookup::ALL_ON);
    (void)indivLedColor(previous, HUIElementLookup::OFF);
    advanceChase();
    return 0;
}

// ------------------------------------------------------------- commands

kerr_t OrvaneHUIDiagnostics::pnfdConnect() {
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu && cpu->cpuName() && strcmp(cpu->cpuName(), "PNFD") == 0 && cpu->isConnected()) return 0;
    return KERR_FAIL;
}

kerr_t OrvaneHUIDiagnostics::resumeCommPort() {
    // The codes are ORed so that each port is tried even after one has failed. The sum is
    // meaningful only as zero or not zero, and an empty list counts as a pass.
    kerr_t all = 0;
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu) all |= cpu->resumeCommPort();
    (void)sendPassFail(all == 0 ? 1 : 0);
    return all;
}

kerr_t OrvaneHUIDiagnostics::pauseCommPort() {
    kerr_t all = 0;
    for (OrvaneHUISubCPU* cpu : m_subCpus)
        if (cpu) all |= cpu->pauseCommPort();
    (void)sendPassFail(all == 0 ? 1 : 0);
    return all;
}

kerr_t OrvaneHUIDiagnostics::deleteUpdateFile() {
    // The older family's panel update file, deleted only when it is one.
    OrvaneFirmwareHolder holder;
    (void)holder.load(OrvaneProductInfo::getInstance()->firmwarePath().c_str(), "KRPN_", "bin");
    // Nothing is cleared unless the loaded file proves valid. The function returns 0 either way,
    // so the command that calls it passes whether or not a file was there.
    if (holder.isValid(nullptr)) (void)holder.clear(true);
    return 0;
}

// ------------------------------------------------------------- observer

void OrvaneHUIDiagnostics::observeElements(bool on) {
    // A repeated start command must not register this object twice, nor an end without a start
    // remove it.
    if (on == m_observing) return;
    (void)secondObserverManage(this, on ? 1 : 0);
    m_observing = on;
}

kerr_t OrvaneHUIDiagnostics::registElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 1);
}

kerr_t OrvaneHUIDiagnostics::unregistElementObserver(HUISYSTEM::IHUIElementObserver* observer) {
    return secondObserverManage(observer, 0);
}

// Takes in the keys, the knob and the faders; an element that fails does not stop the rest. Only
// registerIt equal to 1 registers, and m_observing is not touched, since it tracks this object
// alone.
kerr_t OrvaneHUIDiagnostics::secondObserverManage(HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt) {
    for (const char* name : OrvaneSwitchTable_PNFD)
        (void)elementSecondObserver(HUIElementLookup::pnfd(name), observer, registerIt);
    (void)elementSecondObserver(HUISYSTEM::HUIString(kTouchAndTurn), observer, registerIt);
    for (const char* name : OrvaneFaderTable_PNFD)
        (void)elementSecondObserver(HUIElementLookup::pnfd(name), observer, registerIt);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::elementSecondObserver(const HUISYSTEM::HUIString& path,
                                                   HUISYSTEM::IHUIElementObserver* observer, unsigned char registerIt) {
    if (observer) HUIElementLookup::secondObserver(path, *observer, registerIt == 1);
    return 0;
}

// The current command picks the test that sees the change, and the panel event comes afterwards. A
// test step returning 0 means the whole test is complete; anything else means it goes on.
kerr_t OrvaneHUIDiagnostics::elementStateChanged(HUISYSTEM::IHUIElement& element) {
    if (isKeyTest(m_currentCommand)) {
        if (switchDiagExec(element) == 0) {
            (void)sendPassFail(1);
            // Cleared after the verdict, because sendResult reads it, and cleared at once so that
            // the next key change does not send a second pass.
            m_currentCommand = CMD_NONE;
        }
    } else if (m_currentCommand == CMD_ENC_PNFD) {
        if (encoderDiagExec(element) == 0) {
            (void)sendPassFail(1);
            m_currentCommand = CMD_NONE;
        }
    } else if (m_currentCommand == CMD_FD_TOTAL) {
        (void)faderDiagExec(element);
    }
    (void)sendPanelEvent(element);
    return 0;
}

// ------------------------------------------------------------ key tests

HUISYSTEM::ISwitchElement* OrvaneHUIDiagnostics::findSwitch(const HUISYSTEM::HUIString& path,
                                                            HUISYSTEM::IHUIElement& element) const {
    // static_cast checks nothing at run time, so the path and type have to be confirmed before the
    // element is treated as a switch.
    if (!HUIElementLookup::isUnder(path, "ISwitchElement", element)) return nullptr;
    return static_cast<HUISYSTEM::ISwitchElement*>(&element);
}

HUISYSTEM::IEncoderElement* OrvaneHUIDiagnostics::findEncoder(const HUISYSTEM::HUIString& path) const {
    return HUIElementLookup::encoder(path);
}

HUISYSTEM::IFaderElement* OrvaneHUIDiagnostics::findFader(const HUISYSTEM::HUIString& path) const {
    return static_cast<HUISYSTEM::IFaderElement*>(HUIElementLookup::last(path, "IFaderElement"));
}

// Each record starts as pending and not pressed, and the LED of the key itself shows its state.
// The old records go, so only the keys of the current command count.
void OrvaneHUIDiagnostics::setKeyTest(const char* const* paths, unsigned int count) {
    (void)setLEDForDiagTest(paths, count);
    m_keyRecords.clear();
    for (unsigned int i = 0; i < count; ++i) {
        KeyTestRecord record;
        record.keyPath = paths[i];
        record.ledPath = paths[i];
        m_keyRecords.push_back(record);
    }
}

kerr_t OrvaneHUIDiagnostics::switchPNFD() {
    setKeyTest(kSwitchPNFD, countOf(kSwitchPNFD));
    return 0;
}

kerr_t OrvaneHUIDiagnostics::switchPNC() {
    setKeyTest(kSwitchPNC, countOf(kSwitchPNC));
    return 0;
}

kerr_t OrvaneHUIDiagnostics::switchKNOB() {
    // The knob's push switch, shown on the HOME LED.
    (void)indivLedColor(HUISYSTEM::HUIString(kHome), HUIElementLookup::ALL_ON);
    m_keyRecords.clear();
    KeyTestRecord record;
    record.keyPath = kTouchAndTurn;
    record.ledPath = kHome;
    m_keyRecords.push_back(record);
    return 0;
}

// Asked after the released key has been marked as not pressed, so a hit here is always some other
// key.
bool OrvaneHUIDiagnostics::isOnOffOtherSwitch() const {
    for (const KeyTestRecord& r : m_keyRecords)
        if (r.pressed) return true;
    return false;
}

// A key passes when it is pressed and released alone. Press A, press B, release A: B is still
// held, so m_otherKeyHeld is set. Releasing B only clears that flag, and both keys stay pending.
// Pressing and releasing A by itself then darkens its LED and completes it.
kerr_t OrvaneHUIDiagnostics::switchDiagExec(HUISYSTEM::IHUIElement& element) {
    for (KeyTestRecord& r : m_keyRecords) {
        HUISYSTEM::ISwitchElement* key = findSwitch(HUISYSTEM::HUIString(r.keyPath), element);
        if (!key) continue;
        r.pressed = key->isConducted(nullptr);
        if (!r.pressed) {
            // A release counts only when no other key was held with it.
            if (isOnOffOtherSwitch()) {
                m_otherKeyHeld = true;
            } else if (m_otherKeyHeld) {
                m_otherKeyHeld = false;
            } else if (r.pending) {
                (void)indivLedColor(HUISYSTEM::HUIString(r.ledPath), HUIElementLookup::OFF);
                r.pending = false;
            }
        }
        // One change concerns one element, so the search ends at the first record that matches.
        break;
    }
    for (const KeyTestRecord& r : m_keyRecords)
        if (r.pending) return KERR_FAIL;
    return 0;
}

// ------------------------------------------------------------ knob test

kerr_t OrvaneHUIDiagnostics::encoderPNFD() {
    (void)indivLedColor(HUISYSTEM::HUIString(kHome), HUIElementLookup::ALL_ON);
    m_knobRecords.clear();
    KnobTestRecord record;
    // If the encoder is not found, the record stays with a null pointer. It then matches no
    // element and the test cannot pass.
    record.encoder = findEncoder(HUISYSTEM::HUIString(kTouchAndTurn));
    // Turns before the test do not count.
    if (record.encoder) (void)record.encoder->lastticks(nullptr);
    record.ledPath = kHome;
    m_knobRecords.push_back(record);
    return 0;
}

// Wants the knob turned up past the threshold, then down past it. Turns in the wrong direction are
// ignored, not subtracted. The LED is lit at first, blinks while the down turn is awaited and goes
// dark at the end.
kerr_t OrvaneHUIDiagnostics::encoderDiagExec(HUISYSTEM::IHUIElement& element) {
    KnobTestRecord* record = nullptr;
    for (KnobTestRecord& r : m_knobRecords)
        if (r.encoder && static_cast<HUISYSTEM::IHUIElement*>(r.encoder) == &element) record = &r;
    if (!record) return KERR_FAIL;
    const int ticks = record->encoder->lastticks(nullptr);
    const HUISYSTEM::HUIString led(record->ledPath);
    if (record->state == 0 && ticks > 0) {
        record->total += ticks;
        // The total must exceed 24, so 25 ticks are needed: reports of 10, 10 and 5 reach it,
        // while 10, 10 and 4 do not.
        if (record->total > record->threshold) {
            // The downward count starts from zero, so surplus upward ticks do not have to be
            // turned back first.
            record->total = 0;
            record->state = 1;
            (void)setLEDBlink(led, 2);
        }
    } else if (record->state == 1 && ticks < 0) {
        record->total += ticks;
        if (-record->total > record->threshold) {
            (void)setLEDBlink(led, 0);
            (void)indivLedColor(led, HUIElementLookup::OFF);
            record->state = 2;
        }
    }
    for (const KnobTestRecord& r : m_knobRecords)
        if (r.state != 2) return KERR_FAIL;
    return 0;
}

// ----------------------------------------------------------- fader test

const unsigned char* OrvaneHUIDiagnostics::getIndivParamDiag(bool format1) {
    return format1 ? individualParameter_Diag1 : individualParameter_Diag0;
}

kerr_t OrvaneHUIDiagnostics::setMinPow(unsigned char* block, unsigned char down, unsigned short value, bool format1) {
    return OrvaneHUIFaderParam::setMinPow(block, down, value, format1);
}

kerr_t OrvaneHUIDiagnostics::getMinPow(const unsigned char* block, unsigned char down, unsigned char* out,
                                       bool format1) {
    return OrvaneHUIFaderParam::getMinPow(block, down, out, format1);
}

kerr_t OrvaneHUIDiagnostics::setMaxPow(unsigned char* block, unsigned char down, unsigned short value, bool format1) {
    return OrvaneHUIFaderParam::setMaxPow(block, down, value, format1);
}

kerr_t OrvaneHUIDiagnostics::setIndivFaderPosition(HUISYSTEM::IFaderElement* fader, unsigned int position,
                                                   unsigned char mode) {
    if (fader) (void)fader->setPosition((int)position, mode, true, false);
    return 0;
}

kerr_t OrvaneHUIDiagnostics::setFaderCalibAddressList() {
    const FaderCalibAddressRow* rows[kDiagCalibRows];
    // Rows 2 to 5 of the table land at list indices 0 to 3, the order the CALIB_ constants rely
    // on.
    for (unsigned int i = 0; i < kDiagCalibRows; ++i) rows[i] = &faderCalibAddressRows[kDiagCalibFirstRow + i];
    return bindFaderCalibAddresses(m_calibAddresses, rows, kDiagCalibRows);
}

kerr_t OrvaneHUIDiagnostics::getFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant& value) const {
    return getFaderCalibValue(m_calibAddresses, index, 1, fader, value);
}

kerr_t OrvaneHUIDiagnostics::setFaderCalibrationInfoMMS(unsigned int fader, unsigned int index, KVariant value) const {
    return setFaderCalibValue(m_calibAddresses, index, 1, fader, value, 0);
}

// Builds a fader's parameter block from a table and, in the fader test, replaces its power limits
// with stored calibration. setFaderCalibAddressList has to run first, or the table values are sent
// unchanged.
kerr_t OrvaneHUIDiagnostics::setIndividualParameters(HUISYSTEM::IFaderElement* fader, unsigned int index,
                                                     bool format1) {
    if (!fader) return KERR_FAIL;
    unsigned char block[FADER_INDIV_PARAM_SIZE];
    // The table is shared and constant, so the changes below are made in a local copy.
    memcpy(block, getIndivParamDiag(format1), sizeof block);
    // The stored calibration, during the fader test only (number 0 is the
    // master fader there); a failed read keeps the table's byte.
    if (m_currentCommand == CMD_FD_TOTAL && m_calibAddresses.size() == kDiagCalibRows) {
        const unsigned int n = index == 8 ? 0 : index + 1;
        KVariant v;
        // d is 0 for up and 1 for down, which matches both the setMinPow argument and the order of
        // the CALIB_ constants. A stored 0 does not replace the table's value.
        for (unsigned char d = 0; d < 2; ++d) {
            if (getFaderCalibrationInfoMMS(n, CALIB_UP_DUTY + d, v) >= 0 && (v.toUInt32() & 0xFF) != 0)
                (void)setMinPow(block, d, (unsigned short)(v.toUInt32() & 0xFF), format1);
        }
        // The maxima follow in a second loop because each is compared with the minimum now in the
        // block. With a minimum of 40, a stored maximum of 60 is taken, while 30 is refused and
        // the table's maximum stays.
        for (unsigned char d = 0; d < 2; ++d) {
            unsigned char minimum = 0;
            (void)getMinPow(block, d, &minimum, format1);
            if (getFaderCalibrationInfoMMS(n, CALIB_UP_MAX_DUTY + d, v) >= 0 && (v.toUInt32() & 0xFF) > minimum)
                (void)setMaxPow(block, d, (unsigned short)(v.toUInt32() & 0xFF), format1);
        }
    }
    return fader->setIndivParameter(block, FADER_INDIV_PARAM_SIZE) < 0 ? KERR_FAIL : 0;
}

// Lights the LEDs, loads the parameters and sends all nine faders to 20, the lower end of the
// test. The moves under test are then made one fader at a time by faderTimer.
kerr_t OrvaneHUIDiagnostics::faderTOTAL() {
    m_faderRecords.clear();
    m_faderDone = 0;
    (void)setLEDForDiagTest(kFaderTestLeds, countOf(kFaderTestLeds));
    (void)setFaderCalibAddressList();
    for (unsigned int i = 0; i < FADER_TEST_COUNT; ++i) {
        FaderTestRecord record;
        // A fader that is not found still gets a record and its turn. No report can match it, so
        // it ends up in the error text.
        record.fader = findFader(HUISYSTEM::HUIString(kFaderTestFaders[i]));
        record.faderPath = kFaderTestFaders[i];
        record.ledPath = kFaderTestLeds[i];
        m_faderRecords.push_back(record);
        (void)setIndividualParameters(record.fader, i, true);
        (void)setIndivFaderPosition(record.fader, 20, 0);
    }
    m_faderIndex = 0;
    m_faderCount = FADER_TEST_COUNT;
    // The first expiry, after 3 s, is skipped, so the first test move comes after about 6 s, when
    // the faders have had time to travel to 20.
    armTimer(FADER_START_MS, true);
    return 0;
}

// Each working step sends one move: up to 1003, then down to 20, then on to the next fader, 18
// moves for nine faders. The step after the last move gives the verdict.
kerr_t OrvaneHUIDiagnostics::faderTimer() {
    if (m_skip) return KERR_FAIL;
    if (m_faderDone < m_faderCount && m_faderIndex < m_faderRecords.size()) {
        FaderTestRecord& r = m_faderRecords[m_faderIndex];
        const int target = r.nextMoveUp ? r.top : r.bottom;
        r.nextMoveUp = !r.nextMoveUp;
        if (r.fader) (void)r.fader->setPosition(target, 2, true, false);
        // The flag has just been flipped, so true means the downward move was sent and this fader
        // has had both its moves.
        if (r.nextMoveUp) {
            ++m_faderDone;
            ++m_faderIndex;
        }
        // Without a report the next move comes after two periods, about 4 s. A report shortens
        // that through FADER_NEXT_MS to about 40 ms.
        armTimer(FADER_MOVE_MS, true);
        m_expectingStatus = true;
        return KERR_FAIL;
    }
    m_expectingStatus = false;
    m_timerRunning = false;
    for (const FaderTestRecord& r : m_faderRecords)
        if (!r.passed) return (kerr_t)0x80000001;
    return 0;
}

// Only collects the status words and hurries the timer along. It returns KERR_FAIL throughout, as
// the verdict belongs to faderTimer.
kerr_t OrvaneHUIDiagnostics::faderDiagExec(HUISYSTEM::IHUIElement& element) {
    if (!m_expectingStatus) return KERR_FAIL;
    for (size_t i = 0; i < m_faderRecords.size(); ++i) {
        FaderTestRecord& r = m_faderRecords[i];
        if (!r.fader || static_cast<HUISYSTEM::IHUIElement*>(r.fader) != &element) continue;
        const unsigned short st = (unsigned short)r.fader->status(nullptr);
        // The flag flips when a move is sent, so false means that the upward move was the latest
        // one.
        if (!r.nextMoveUp) {
            // The report of the upward move.
            r.status = st;
            printf("to upper : status[%d] = 0x%02X\n", (int)i, (unsigned int)st);
            armTimer(FADER_NEXT_MS, true);
        } else if (!r.downStatusReceived) {
            // Both reports are combined, so a stray bit in either fails the fader: 0x10 and 0x10
            // give 0x10 and pass, while 0x11 and 0x10 give 0x11 and do not. In the second case the
            // longer move period simply runs out.
            r.status = (unsigned short)(r.status | st);
            if (r.status == 0x10) {
                (void)indivLedColor(HUISYSTEM::HUIString(r.ledPath), HUIElementLookup::OFF);
                r.passed = true;
                armTimer(FADER_NEXT_MS, true);
            }
            r.downStatusReceived = true;
        }
        break;
    }
    return KERR_FAIL;
}

kerr_t OrvaneHUIDiagnostics::sendFaderError() {
    // With faders 3 and 7 failing, the text reads "FaderError = PNFD/Fader3,PNFD/Fader7," with the
    // comma also after the last name.
    std::string text = "FaderError = ";
    for (const FaderTestRecord& r : m_faderRecords)
        if (!r.passed) text += r.faderPath + ",";
    sendResult(DiagFramework::DIAG_RESULT_FAIL, text.c_str());
    return 0;
}

// --------------------------------------------------------- panel events

kerr_t OrvaneHUIDiagnostics::sendPanelEvent(HUISYSTEM::IHUIElement& element) {
    // While a key or knob test is the current command its input is meant for the test, so the GUI
    // gets nothing.
    if (isKeyTest(m_currentCommand) || m_currentCommand == CMD_ENC_PNFD) return 0;
    const HUISYSTEM::HUIString knob(kTouchAndTurn);
    if (HUISYSTEM::ISwitchElement* key = findSwitch(knob, element)) {
        return m_eventSender.sendButtonEvent(UIWidgets::PanelId(PANEL_ID_TOUCH_AND_TURN),
                                             key->isConducted(nullptr) ? 0 : 3, false);
    }
    for (const char* name : OrvaneSwitchTable_USERKEY) {
        HUISYSTEM::ISwitchElement* key = findSwitch(HUIElementLookup::pnfd(name), element);
        if (!key) continue;
        // A key from the table that is not a user key produces no event, and the search ends
        // there.
        if (strncmp(name, "UDefKey", 7) != 0) return 0;
        // Reads a single digit: "UDefKey3" gives 3, and the id becomes 0xB0000 + 3 - 1 = 0xB0002.
        // A two-digit number would be cut to its first digit.
        const unsigned int number = (unsigned int)(name[7] - '0');
        return m_eventSender.sendButtonEvent(UIWidgets::PanelId(PANEL_ID_USER_KEY1 + number - 1),
                                             key->isConducted(nullptr) ? 0 : 3, false);
    }
    HUISYSTEM::IEncoderElement* encoder = findEncoder(knob);
    if (encoder && static_cast<HUISYSTEM::IHUIElement*>(encoder) == &element) {
        const int ticks = encoder->lastticks(nullptr);
        const unsigned int speed = encoder->lastspeed(nullptr);
        (void)m_eventSender.sendEncoderEvent(UIWidgets::PanelId(PANEL_ID_TOUCH_AND_TURN), ticks, speed, false, false);
        printf("lastTicks:%d lastSpeed:%d  in HUIDiag\n", ticks, speed);
    }
    return 0;
}

}  // namespace ORVANE
