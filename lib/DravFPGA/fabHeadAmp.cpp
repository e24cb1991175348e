/*
 * Carries head-amp gain, 48 V supply and trims from the parameter tree to the FPGA. Switching a
 * supply on is a timed sequence per input: startSequence mutes the trim and pulls the gain down,
 * onTimer then switches the supply on and returns first the gain, then the trim, and switchOff
 * ends it early. m_Timer holds the phase, and values arriving meanwhile wait in m_PendingGain and
 * m_PendingTrim. Phantom changes count only while the master read by doConnectSetupMMS or
 * doChangedPhantomMaster is on.
 */
#include "DravFPGA/fabHeadAmp.h"

#include <string.h>

#include <new>

#include "WMSG/WarningManager.h"
#include "devctrl/IFacade.h"
#include "klib/KVariant.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const unsigned int kHeadAmpInputs = 16;
const char kPhantomMasterOn[] = "PhantomMaster/On";
const char kHeadAmp48V[] = "BuiltIn/InputPort/HeadAmp/48V";
const char kHeadAmpGain[] = "BuiltIn/InputPort/HeadAmp/Gain";
const char kInputPortTrim[] = "PortTrim/InputPort/Trim";
const char kOmniOutPhase[] = "PortTrim/OmniOut/Phase";
const char kOmniOutTrim[] = "PortTrim/OmniOut/Trim";
const char kAioSheetType[] = "AIO/Sheet/Type";
const unsigned int kHeadAmpVectorMax = 5;
// Far above the 16 inputs: a change record that keeps answering cannot turn
// the scan into an endless loop.
const unsigned int kHeadAmpScanMax = 1024;
// Start value for inputs 8 to 15: the count has to climb to 0 first, which brings their supply on
// later than that of inputs 0 to 7.
const int32_t kWaitUpper = -200;
// This and the next time count from the tick that switches the supply on.
const int32_t kGainBackMs = 1000;
const int32_t kTrimBackMs = 3500;

const char* const kSheetNames[] = {"AKM", "Cirrus", "TI"};

// Codes other than 1 and 2 become 0, which keeps the result a valid index into the three sheet
// names.
unsigned int headAmpSheetType(unsigned int bits) { return bits == 1 || bits == 2 ? bits : 0; }

// The index belongs to the second path node and the other nodes use 0; nodes must not exceed
// kHeadAmpVectorMax.
kerr_t headAmpRead(DeviceControl::IFacade* facade, KVariant& value, const char* path, unsigned int nodes,
              unsigned int index) {
    unsigned int channels[kHeadAmpVectorMax] = {};
    channels[1] = index;
    return facade->getPrm(&value, nullptr, nullptr, path, (unsigned int)strlen(path) + 1, channels, nodes, 1);
}

// Only the low byte decides, so 0x100 would count as off.
bool headAmpPhantomOn(const KVariant& value) { return (value.toUInt32() & 0xFFu) != 0; }

// Calls body(index, value) for every changed vector of the path under root
// with at least two indices whose value reads.
template <typename Body>
void headAmpForEachChanged(fabFastPath& cache, DeviceControl::IFacade* facade, const char* root, const char* path,
                           Body body) {
    const unsigned int size = (unsigned int)strlen(path) + 1;
    fabFastPathFor(cache, facade, root, path, size);
    unsigned int first[kHeadAmpVectorMax] = {}, second[kHeadAmpVectorMax] = {};
    unsigned int* found = first;
    unsigned int* previous = second;
    unsigned int count = 0;
    kerr_t r = fabNextChanged(cache, facade, root, path, size, found, &count, kHeadAmpVectorMax, nullptr, 0);
    for (unsigned int scanned = 0; KLIB_SUCCEEDED(r) && scanned < kHeadAmpScanMax; ++scanned) {
        if (count >= 2) {
            KVariant value;
            if (KLIB_SUCCEEDED(fabReadFound(cache, facade, path, size, found, count, value))) body(found[1], value);
        }
        // The vector just found is where the next search resumes. Swapping the two buffers keeps
        // it intact while the search writes its result into the other one.
        unsigned int* swap = previous;
        previous = found;
        found = swap;
        // Copied because the next call overwrites count while it still needs the old length.
        const unsigned int previousCount = count;
        r = fabNextChanged(cache, facade, root, path, size, found, &count, kHeadAmpVectorMax, previous,
                           previousCount);
    }
}

}  // namespace

fabHeadAmp::fabHeadAmp() : fabHeadAmp(new (std::nothrow) fabCtrl()) {}

fabHeadAmp::fabHeadAmp(fabCtrl* ctrl) : m_Ctrl(ctrl), m_PhantomMaster(0) {
    memset(m_PendingTrim, 0, sizeof m_PendingTrim);
    memset(m_PendingGain, 0, sizeof m_PendingGain);
    memset(m_Timer, 0, sizeof m_Timer);
    memset(m_GainRestored, 0, sizeof m_GainRestored);
}

fabHeadAmp::~fabHeadAmp() { delete m_Ctrl; }

// Has to run before onTimer: the constructor leaves the timers at 0, the phase in which onTimer
// switches a supply on.
kerr_t fabHeadAmp::initialize() {
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        m_Timer[i] = kTimerIdle;
        m_GainRestored[i] = 0;
    }
    return 0;
}

kerr_t fabHeadAmp::doConnectSetupMMS(DeviceControl::IFacade* setup) {
    if (setup == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    unsigned int channels[2] = {};
    KVariant value;
    const kerr_t r = setup->getPrm(&value, nullptr, nullptr, kPhantomMasterOn, sizeof kPhantomMasterOn, channels, 2, 1);
    // A failed read keeps the previous master state.
    if (KLIB_SUCCEEDED(r)) m_PhantomMaster = (uint8_t)value.toUInt32();
    return r;
}

// Publishes both sheet types before judging the error bit, so they are written even when the check
// fails. For example, 0x0088 gives type 1 for the top and 2 for the bottom. KERR_INVALID_ARG means
// an unreadable register or a set error bit; KERR_FAIL here can also mean a failed write.
kerr_t fabHeadAmp::checkAIOSheet(DeviceControl::IFacade* consoleStatus) {
    if (consoleStatus == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    uint16_t word = 0;
    if (m_Ctrl->getADDAReg(&word) != 0) return KERR_INVALID_ARG;
    const unsigned int sheets[2] = {headAmpSheetType((word >> 3) & 7u), headAmpSheetType((word >> 6) & 7u)};
    bool written = true;
    for (unsigned int s = 0; s < 2; ++s) {
        unsigned int channels[3] = {0, s, 0};
        if (KLIB_FAILED(consoleStatus->setPrm(KVariant(sheets[s]), nullptr, kAioSheetType, sizeof kAioSheetType,
                                              channels, 3, 0, 0, 0, 0, nullptr)))
            written = false;
    }
    K_LOG("[i] AIO Sheet Top:%s Bottom:%s\n", kSheetNames[sheets[0]], kSheetNames[sheets[1]]);
    if ((word & 0x2000u) != 0) return KERR_INVALID_ARG;
    return written ? 0 : KERR_FAIL;
}

kerr_t fabHeadAmp::doConnectMMS(DeviceControl::IFacade* calibration, DeviceControl::IFacade* consoleStatus) {
    if (calibration == nullptr || consoleStatus == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    // Only a bad sheet result stops the setup; a failed write of the types does not.
    if (checkAIOSheet(consoleStatus) == KERR_INVALID_ARG) {
        (void)WMSG::requestWarningMessage("WMID_AIO_TYPE_ERROR");
        return KERR_FAIL;
    }
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        KVariant trim;
        if (KLIB_FAILED(headAmpRead(calibration, trim, kInputPortTrim, 3, i))) continue;
        m_PendingTrim[i] = (int16_t)trim.toInt32();
        // During a sequence the trim must stay muted, so the new value only waits in m_PendingTrim
        // until onTimer or switchOff writes it.
        if (m_Timer[i] == kTimerIdle) (void)m_Ctrl->setInputTrim(i, m_PendingTrim[i]);
    }
    for (unsigned int i = 0; i < 16; ++i) (void)m_Ctrl->setOutTrimDante(i, 0, 0);
    (void)m_Ctrl->setAnaMute(0);
    kerr_t last = 0;
    for (unsigned int i = 0; i < 8; ++i) {
        KVariant phase, trim;
        const kerr_t p = headAmpRead(calibration, phase, kOmniOutPhase, 3, i);
        const kerr_t t = headAmpRead(calibration, trim, kOmniOutTrim, 3, i);
        // Phase and trim go out in one call, so if either is missing the output keeps its setting.
        if (KLIB_SUCCEEDED(p) && KLIB_SUCCEEDED(t))
            (void)m_Ctrl->setOutTrimOmni(i, (uint8_t)phase.toUInt32(), (int16_t)trim.toInt32());
        last = p | t;
    }
    (void)m_Ctrl->setOutTrimPhones(false);
    return last;
}

// The trim is muted before the gain moves and returns last, so the input stays muted for the whole
// sequence.
void fabHeadAmp::startSequence(unsigned int input) {
    if (input >= kHeadAmpInputs) return;
    // Already under way: starting again would take the pulled-down gain as
    // the one to restore.
    if (m_Timer[input] != kTimerIdle) return;
    (void)m_Ctrl->setInputTrim(input, fabCtrl::kTrimMute);
    (void)m_Ctrl->getHAGain(input, &m_PendingGain[input]);
    (void)m_Ctrl->setHAGain(input, 0);
    m_GainRestored[input] = 0;
    m_Timer[input] = input >= 8 ? kWaitUpper : 0;
}

void fabHeadAmp::switchOff(unsigned int input) {
    if (input >= kHeadAmpInputs) return;
    (void)m_Ctrl->setPhantom(input, 0);
    if (m_Timer[input] == kTimerIdle) return;
    // An off ends a running sequence: its supply step must not come later,
    // and the input gets its gain and level back.
    m_Timer[input] = kTimerIdle;
    // Once the gain is back, applyGain writes directly and no longer updates m_PendingGain, so
    // writing the pending value then could undo a newer gain.
    if (!m_GainRestored[input]) (void)m_Ctrl->setHAGain(input, m_PendingGain[input]);
    m_GainRestored[input] = 0;
    (void)m_Ctrl->setInputTrim(input, m_PendingTrim[input]);
}

kerr_t fabHeadAmp::doChangedPhantom(DeviceControl::IFacade* facade, const char* root) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    headAmpForEachChanged(m_FastPhantom, facade, root, kHeadAmp48V, [this](unsigned int input, const KVariant& value) {
        // Changes made while the master is off are dropped; doRecalledPhantom reads all inputs
        // again when the master changes.
        if (input >= kHeadAmpInputs || !m_PhantomMaster) return;
        if (headAmpPhantomOn(value))
            startSequence(input);
        else
            switchOff(input);
    });
    return 0;
}

kerr_t fabHeadAmp::doChangedPhantomMaster(DeviceControl::IFacade* setup, const char* root,
                                          DeviceControl::IFacade* processing) {
    if (setup == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    unsigned int channels[2] = {};
    unsigned char changed = 0;
    kerr_t r = setup->isChanged(&changed, root, kPhantomMasterOn, sizeof kPhantomMasterOn, channels, 2, 1);
    if (KLIB_FAILED(r) || !changed) return r;
    KVariant value;
    r = setup->getPrm(&value, nullptr, root, kPhantomMasterOn, sizeof kPhantomMasterOn, channels, 2, 1);
    if (KLIB_FAILED(r)) return r;
    // Has to be stored before the recall, which combines it with each input's own switch; with the
    // master off, the inputs it can read are switched off.
    m_PhantomMaster = (uint8_t)value.toUInt32();
    return doRecalledPhantom(processing);
}

kerr_t fabHeadAmp::doRecalledPhantom(DeviceControl::IFacade* facade) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    kerr_t last = 0;
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        KVariant value;
        last = headAmpRead(facade, value, kHeadAmp48V, 4, i);
        if (KLIB_FAILED(last)) continue;
        const bool wanted = m_PhantomMaster && headAmpPhantomOn(value);
        uint8_t supplied = 0;
        (void)m_Ctrl->getPhantom(i, &supplied);
        // A sequence under way counts as on: its supply is about to come.
        const bool on = supplied != 0 || m_Timer[i] != kTimerIdle;
        // An input already in the wanted state is left alone, so a recall does not mute it or
        // restart its sequence.
        if (wanted == on) continue;
        if (wanted)
            startSequence(i);
        else
            switchOff(i);
    }
    return last;
}

// The parameter is 100 times the gain code and the division truncates toward zero: 4000 gives 40,
// and -650 gives -6.
void fabHeadAmp::applyGain(unsigned int input, int32_t value) {
    if (input >= kHeadAmpInputs) return;
    const int16_t code = (int16_t)(value / 100);
    // While the gain is pulled down a new code only replaces the one to restore; after it is back,
    // codes go straight to the hardware even if the trim is still muted.
    if (m_Timer[input] == kTimerIdle || m_GainRestored[input])
        (void)m_Ctrl->setHAGain(input, code);
    else
        m_PendingGain[input] = code;
}

kerr_t fabHeadAmp::doChangedGain(DeviceControl::IFacade* facade, const char* root) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    headAmpForEachChanged(m_FastGain, facade, root, kHeadAmpGain,
                   [this](unsigned int input, const KVariant& value) { applyGain(input, value.toInt32()); });
    return 0;
}

kerr_t fabHeadAmp::doRecalledGain(DeviceControl::IFacade* facade) {
    if (facade == nullptr || m_Ctrl == nullptr) return KERR_FAIL;
    kerr_t last = 0;
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        KVariant value;
        last = headAmpRead(facade, value, kHeadAmpGain, 4, i);
        if (KLIB_SUCCEEDED(last)) applyGain(i, value.toInt32());
    }
    return last;
}

// Moves each running input on by one phase per tick. With 100 ms ticks, input 0 gets its supply on
// the first tick, while input 8 counts -200, -199, -99, 0 and gets it on the fourth.
kerr_t fabHeadAmp::onTimer(unsigned int timerId, unsigned int elapsedMs) {
    if (timerId != 0 || m_Ctrl == nullptr) return 0;
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        int32_t& t = m_Timer[i];
        if (t == kTimerIdle) continue;
        if (t == kWaitUpper) {
            t = kWaitUpper + 1;  // the first tick after the start adds no time
        } else if (t < 0) {
            const int64_t next = (int64_t)t + elapsedMs;
            // Stops at exactly 0, because a count that jumped past it would skip the supply step.
            t = next < 0 ? (int32_t)next : 0;
        } else if (t == 0) {
            (void)m_Ctrl->setPhantom(i, 1);
            t = 1;
        } else {
            t += (int32_t)elapsedMs;
            // The two tests are separate and in this order, so one long tick of 4000 ms restores
            // the gain and then the trim.
            if (!m_GainRestored[i] && t >= kGainBackMs) {
                (void)m_Ctrl->setHAGain(i, m_PendingGain[i]);
                m_GainRestored[i] = 1;
            }
            if (m_GainRestored[i] && t >= kTrimBackMs) {
                (void)m_Ctrl->setInputTrim(i, m_PendingTrim[i]);
                t = kTimerIdle;
                m_GainRestored[i] = 0;
            }
        }
    }
    return 0;
}

// Switches the supplies of inputs 4 to 7 and 12 to 15 on directly, without the mute and the timed
// sequence.
kerr_t fabHeadAmp::testInitialize() {
    if (m_Ctrl == nullptr) return KERR_FAIL;
    for (unsigned int i = 0; i < kHeadAmpInputs; ++i) {
        (void)m_Ctrl->setHAGain(i, 4);
        if ((i >= 4 && i <= 7) || i >= 12) (void)m_Ctrl->setPhantom(i, 1);
    }
    return 0;
}

}  // namespace ORVANE
