/*
 * Runs self-test commands against one fabCtrl and answers the sequencer. diagExec carries out a
 * command, and diagResult later undoes its setup under the same number. Setups keep the output
 * sources, gains and phantom bits in members that the restore methods write back, so one setup
 * must be undone before the next that uses the same store. diagStart and diagEnd bracket a run by
 * saving and returning the clock settings. onTimer completes the Dante mute watch and the board
 * identification, while onCyclicProcess updates the mute parameter whose address onChangeMMSStatus
 * resolved.
 */
#include "DravFPGA/fabDiag.h"

#include <string.h>

#include <new>

#include "DiagFramework/DiagFramework.h"
#include "DravFPGA/fab_Wait.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "dbgc/dbgc_output.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace ORVANE {

namespace {

// Only the top bit is set, so the value is negative and failure bits can be ORed into it without
// losing the sign that callers test with r < 0.
const kerr_t kDiagFail = (kerr_t)0x80000000;
const char kDiagDanteMute[] = "Dante/PIN/Mute";
const char kDiagSpiText[] = "\nCPU-FPGA SPI Error!\nIC125:N6,P6,R4,R5,R6";
const char kDiagGpiText[] = "\nFPGA-LQ9 GPI Error!\nIC125:G4 - IC139:AB4\nIC125:E2 - IC139:Y5";

enum : int {
    DIAG_FPGA_COMM = 19,
    DIAG_FPGA_CLK = 20,
    DIAG_FPGA_GPI = 21,
    DIAG_FPGA_MUTE = 22,
    DIAG_DSP_SDIO1 = 25,
    DIAG_DSP_SDIO2 = 26,
    DIAG_AIN_AOUT = 31,
    DIAG_HA_GAIN_1 = 47,
    DIAG_HA_GAIN_2 = 48,
    DIAG_DANTE_MUTE = 52,
    DIAG_DANTE_SDIO = 59,
    DIAG_HAAD1_MAX = 61,
    DIAG_HAAD2_MAX = 62,
    DIAG_HAAD1_MIN = 63,
    DIAG_HAAD2_MIN = 64,
    DIAG_48V_ON = 65,
    DIAG_48V_OFF = 66,
    DIAG_DA_AUDIO = 67,
    DIAG_DA_NOISE = 68,
    DIAG_DA_MAX = 69,
    DIAG_DA_AMUTE = 70,
    DIAG_ADDA_ENABLE = 79,
    DIAG_ADDA_DISABLE = 80,
    DIAG_AIN_AOUT_2 = 106,
    // The phase commands sit at the top of the int range, clear of the numbered tests handled by
    // the same switch.
    DIAG_INIT = 0x7FFFFFFF,
    DIAG_START = 0x7FFFFFFE,
    DIAG_ABORT = 0x7FFFFFFD,
    DIAG_CONTROL = 0x7FFFFFFC,
    DIAG_END = 0x7FFFFFFB,
};

// Omni outputs 0..7 of each head-amp group take these analogue inputs.
const uint32_t kDiagHaadInputs[2][8] = {{0, 1, 2, 3, 8, 9, 10, 11}, {4, 5, 6, 7, 12, 13, 14, 15}};

// Only 0 counts as a pass; a positive status is reported as a failure too.
uint8_t diagOk(kerr_t r) { return r == 0 ? 1 : 0; }

}  // namespace

// When memory is short m_Ctrl stays null, so the public methods that use it check it first.
fabDiag::fabDiag() : fabDiag(new (std::nothrow) fabCtrl()) {}

fabDiag::fabDiag(fabCtrl* ctrl)
    : m_Ctrl(ctrl),
      m_Facade(nullptr),
      m_WordClock(FAB_WORD_CLOCK_INT48K),
      m_FsMode(FAB_ADDA_FSMODE_SINGLE),
      m_Phantom(0),
      m_OmniSource(),
      m_Gain(),
      m_DanteMuteActive(0),
      m_DanteMutePassed(0),
      m_AddaPending(0),
      m_DanteHardMute(0),
      m_FastReady(0),
      m_Fast(),
      m_FastLength(0) {}

fabDiag::~fabDiag() { delete m_Ctrl; }

// Loads the word that chkDanteSDIO looks for, so it has to run before that test.
kerr_t fabDiag::initialize() {
    if (m_Ctrl == nullptr) return kDiagFail;
    return m_Ctrl->setTestOutData(1, 0x55555555u);
}

kerr_t fabDiag::setFacade(DeviceControl::IFacade* facade) {
    if (facade == nullptr) return kDiagFail;
    m_Facade = facade;
    return 0;
}

// State 1 converts the address once and keeps it; state 2 drops it, so the next state 1 converts
// it again. Without a converted address getDanteMuteChange and setDanteMuteChange fail, because
// both require m_FastReady.
kerr_t fabDiag::onChangeMMSStatus(MMSSTAT state) {
    if (state == 0 || m_Facade == nullptr) {
        dbgPrintf("[E] onChangeMMSStatus: facade is null.\n");
        return kDiagFail;
    }
    if (state == 2) {
        m_FastLength = 0;
        m_FastReady = 0;
        return 0;
    }
    if (state == 1 && m_FastReady == 0) {
        // The size includes the terminator: 14 characters give 15.
        const unsigned int size = klib_strlen(kDiagDanteMute, 120) + 1;
        unsigned int depth = 0;
        // The address has four levels: the five words leave one spare.
        const kerr_t r = m_Facade->cnvStrToFastAddr(m_Fast, &depth, 5, nullptr, kDiagDanteMute, size);
        if (r < 0) {
            dbgPrintf("[E] onChangeMMSStatus: [%08X] failed to convert fast address : [%s].\n", (unsigned)r,
                      kDiagDanteMute);
            return kDiagFail;
        }
        m_FastLength = depth;
        m_FastReady = 1;
    }
    return 0;
}

// The caller's value is written only on success, and a parameter whose type is neither 0 nor 1
// counts as a failure.
kerr_t fabDiag::getDanteMuteChange(uint32_t& value) {
    if (m_Facade == nullptr || m_FastReady == 0) return kDiagFail;
    KVariant v;
    const unsigned int indexes[5] = {};  // no level is an array
    if (m_Facade->getPrmFast(&v, nullptr, nullptr, m_Fast, indexes, m_FastLength, 0) < 0) return kDiagFail;
    if (v.getType() != 0 && v.getType() != 1) return kDiagFail;
    value = v.toUInt32();
    return 0;
}

kerr_t fabDiag::setDanteMuteChange(uint32_t value) {
    if (m_Facade == nullptr || m_FastReady == 0) return kDiagFail;
    KVariant v;
    v = value;
    const unsigned int indexes[5] = {};
    const kerr_t r = m_Facade->setPrmFast(v, nullptr, m_Fast, indexes, m_FastLength, 0, 0, 0, 0, nullptr);
    // Keeps only the sign bit: a negative code becomes kDiagFail, and a positive status becomes 0.
    return r & kDiagFail;
}

kerr_t fabDiag::onCyclicProcess() {
    if (OrvaneProductInfo::getInstance()->productType() == PRODUCT_RV8) (void)checkDanteMuteChange();
    return 0;
}

// Turns one mute pulse into parameter values. With the line inactive and the parameter at 0 it
// writes 1; when the line goes active it writes 1 again, and when the line is released it writes
// 2, which onTimer takes as a pass. After that the line is not read until the parameter leaves 2.
kerr_t fabDiag::checkDanteMuteChange() {
    uint32_t value = 0;
    if (getDanteMuteChange(value) != 0) return kDiagFail;
    if (value == 2) return 0;
    if (m_Ctrl == nullptr) return kDiagFail;
    uint8_t muted = 0;
    const kerr_t r = m_Ctrl->getHardMuteStatus(FAB_HARD_MUTE_DANTE, &muted);
    if (r != 0) return r;
    // m_DanteHardMute holds the last level seen, so only a change writes here; a steady level goes
    // on to the test for 0.
    if (muted != m_DanteHardMute) {
        m_DanteHardMute = muted;
        return setDanteMuteChange(muted ? 1 : 2);
    }
    if (value == 0) return setDanteMuteChange(1);
    return 0;
}

// Any value of passed other than 1 is a failure. The buffer starts zeroed, so a null text is sent
// as an empty string.
kerr_t fabDiag::sendPassFail(int command, uint32_t sequence, uint8_t passed, const char* text) {
    if (passed == 1) {
        (void)DiagFramework::DiagAccessor::replyDiagResult(command, sequence, DiagFramework::DIAG_RESULT_PASS, nullptr);
        return 0;
    }
    char buffer[128] = {};
    if (text != nullptr) (void)klib_strcpy_s(buffer, sizeof buffer, text);
    (void)DiagFramework::DiagAccessor::replyDiagResult(command, sequence, DiagFramework::DIAG_RESULT_FAIL, buffer);
    return 0;
}

// Cases that break share the reply at the end, built from r. Cases that return have either replied
// with their own text or send nothing here: the head-amp, 48 V, audio and noise setups leave the
// judgement to others, and DIAG_ADDA_ENABLE is answered by onTimer.
kerr_t fabDiag::diagExec(int command, uint32_t sequence) {
    kerr_t r = 0;
    switch (command) {
    case DIAG_FPGA_COMM: {
        char text[128] = {};
        r = chkFpgaComm(text, sizeof text);
        (void)sendPassFail(command, sequence, diagOk(r), text);
        return r;
    }
    case DIAG_FPGA_CLK:
        r = setFpgaClk();
        break;
    case DIAG_FPGA_GPI:
        r = chkFpgaGpi();
        // Only a negative code gets the pin list; a positive status goes to the common reply and
        // fails without text.
        if (r < 0) {
            K_LOG("FPGA-LQ9 GPI Error! IC125:G4 - IC139:AB4, IC125:E2 - IC139:Y5\n");
            (void)sendPassFail(command, sequence, 0, kDiagGpiText);
            return r;
        }
        break;
    case DIAG_FPGA_MUTE:
        r = setFpgaMute();
        break;
    case DIAG_DSP_SDIO1:
        r = setDspSDIO1();
        break;
    case DIAG_DSP_SDIO2:
        r = setDspSDIO2();
        break;
    case DIAG_AIN_AOUT:
    case DIAG_AIN_AOUT_2:
        r = setAinAout();
        break;
    case DIAG_HA_GAIN_1:
    case DIAG_HA_GAIN_2:
        break;
    case DIAG_DANTE_MUTE:
        // Sequence 0 arms the watch that onTimer polls. A later sequence fails only if the watch
        // is neither running nor passed, for instance after DIAG_ABORT stopped it.
        if (sequence == 0) {
            m_DanteMuteActive = 1;
            m_DanteMutePassed = 0;
        } else if (m_DanteMuteActive == 0 && m_DanteMutePassed == 0) {
            r = kDiagFail;
        }
        break;
    case DIAG_DANTE_SDIO: {
        r = chkDanteSDIO();
        if (r < 0) {
            // The failure bits become a text with two fixed places: 0x80000100 gives a blank and
            // '9', 0x80000101 gives "19".
            const char text[3] = {(r & 0x001) ? '1' : ' ', (r & 0x100) ? '9' : ' ', '\0'};
            (void)sendPassFail(command, sequence, 0, text);
            return r;
        }
        break;
    }
    // 64 and 0 are codes passed unchanged to setHAGain, not parameter values that still need
    // dividing by 100.
    case DIAG_HAAD1_MAX: return setHaad(FAB_DIAG_HAAD_1, 64);
    case DIAG_HAAD2_MAX: return setHaad(FAB_DIAG_HAAD_2, 64);
    case DIAG_HAAD1_MIN: return setHaad(FAB_DIAG_HAAD_1, 0);
    case DIAG_HAAD2_MIN: return setHaad(FAB_DIAG_HAAD_2, 0);
    case DIAG_48V_ON: return setPhantomAll(1);
    case DIAG_48V_OFF: return setPhantomAll(0);
    case DIAG_DA_AUDIO: return setOutputAudio();
    case DIAG_DA_NOISE: return setOutputNoise();
    case DIAG_DA_MAX:
        r = setOutputMaxMute();
        break;
    case DIAG_DA_AMUTE:
        r = m_Ctrl == nullptr ? kDiagFail : m_Ctrl->setAnaMute(1);
        // The outputs are patched only once the analogue mute is known to be on.
        if (r == 0) r = setOutputMaxMute();
        break;
    case DIAG_ADDA_ENABLE:
        if (m_Ctrl == nullptr) return kDiagFail;
        r = m_Ctrl->setADDAPowDown(0);
        // This call is made even if the first one fails, and the identification is marked pending
        // either way, so onTimer replies once the register shows a result.
        r |= m_Ctrl->resetADDAType();
        m_AddaPending = 1;
        return r;
    case DIAG_ADDA_DISABLE:
        r = m_Ctrl == nullptr ? kDiagFail : m_Ctrl->setADDAPowDown(1);
        break;
    case DIAG_INIT:
    case DIAG_CONTROL:
        break;
    case DIAG_START:
        r = diagStart();
        break;
    case DIAG_ABORT:
        m_DanteMuteActive = 0;
        break;
    case DIAG_END:
        r = diagEnd();
        break;
    default:
        (void)DiagFramework::DiagAccessor::replyDiagResult(command, sequence,
                                                          DiagFramework::DIAG_RESULT_NOT_PROCESSED, nullptr);
        return kDiagFail;
    }
    (void)sendPassFail(command, sequence, diagOk(r), nullptr);
    return r;
}

// Commands with no restore step fall to the default and return 0, so the sequencer's verdict can
// be passed in for any number.
kerr_t fabDiag::diagResult(int command) {
    switch (command) {
    case DIAG_FPGA_GPI: return restoreFpgaGpi();
    case DIAG_DSP_SDIO1: return restoreDspSDIO1();
    case DIAG_DSP_SDIO2: return restoreDspSDIO2();
    case DIAG_AIN_AOUT:
    case DIAG_AIN_AOUT_2: return restoreAinAout();
    case DIAG_DANTE_MUTE: return restoreDanteMute();
    case DIAG_DANTE_SDIO: return restoreDanteSDIO();
    case DIAG_HAAD1_MAX:
    case DIAG_HAAD1_MIN: return restoreHaad(FAB_DIAG_HAAD_1);
    case DIAG_HAAD2_MAX:
    case DIAG_HAAD2_MIN: return restoreHaad(FAB_DIAG_HAAD_2);
    case DIAG_48V_ON:
    case DIAG_48V_OFF: return restorePhantomAll();
    case DIAG_DA_AUDIO: return restoreOutputAudio();
    case DIAG_DA_NOISE: return restoreOutputNoise();
    case DIAG_DA_MAX: return restoreOutputMaxMute();
    case DIAG_DA_AMUTE: {
        // The analogue mute is released even when this restore fails; the OR keeps an error from
        // either step.
        const kerr_t r = restoreOutputMaxMute();
        return r | (m_Ctrl == nullptr ? kDiagFail : m_Ctrl->setAnaMute(0));
    }
    case DIAG_ABORT: m_DanteMuteActive = 0; return 0;
    default: return 0;
    }
}

kerr_t fabDiag::onTimer() {
    if (m_Ctrl == nullptr) return kDiagFail;
    if (m_DanteMuteActive != 0) {
        uint32_t value = 0;
        // checkDanteMuteChange writes 2 after the line was muted and released. The pass is only
        // recorded here; no reply is sent.
        if (getDanteMuteChange(value) == 0 && value == 2) {
            m_DanteMuteActive = 0;
            m_DanteMutePassed = 1;
        }
    }
    if (m_AddaPending != 0) {
        uint16_t word = 0;
        // Either bit means that a result is there, and 0x2000 marks it as a failure. With neither
        // set, or after a failed read, the identification stays pending for the next tick.
        if (m_Ctrl->getADDAReg(&word) == 0 && (word & 0x6000) != 0) {
            if ((word & 0x2000) == 0) {
                (void)sendPassFail(DIAG_ADDA_ENABLE, 0, 1, nullptr);
            } else {
                // Each board has a three-bit code, bits 3 to 5 for the top and 6 to 8 for the
                // bottom. 0x2088 gives 1 and 2, a mismatch; 0x2048 gives 1 and 1, so the timeout
                // text is sent.
                const unsigned top = (word >> 3) & 7u, bottom = (word >> 6) & 7u;
                (void)sendPassFail(DIAG_ADDA_ENABLE, 0, 0, top != bottom ? "AIO Sheet Mismatch" : "AIO Check TimeOut");
            }
            m_AddaPending = 0;
        }
    }
    return 0;
}

// Reads the device name as proof that the link works. A wrong name, a negative code and a missing
// fabCtrl all end as the link fault with the pin text.
kerr_t fabDiag::chkFpgaComm(char* failText, unsigned int size) {
    kerr_t r = kDiagFail;
    char name[5] = {};
    if (m_Ctrl != nullptr) r = m_Ctrl->getDeviceName(name, sizeof name);
    if (r == 0 && strncmp(name, "FAB", 3) == 0) return 0;
    if (r > 0) return r;  // no link fault: fails with an empty text
    K_LOG("CPU-FPGA SPI Error! IC125:N6,P6,R4,R5,R6\n");
    if (failText != nullptr) (void)klib_strcpy_s(failText, size, kDiagSpiText);
    return kDiagFail;
}

kerr_t fabDiag::setFpgaClk() {
    if (m_Ctrl == nullptr) return kDiagFail;
    const kerr_t r = m_Ctrl->setWordClock(FAB_WORD_CLOCK_INT48K);
    // The OR makes the second call run even when the first failed; the result is 0 only if both
    // succeed.
    return r | m_Ctrl->setRecClk(FAB_2TRREC_CLOCK_1);
}

// Drives the output to 1 and then to 0 and expects the LQ9 mute input to follow, so a line stuck
// at either level fails one of the passes. The two waits block the caller for about a second.
kerr_t fabDiag::chkFpgaGpi() {
    if (m_Ctrl == nullptr) return kDiagFail;
    for (uint8_t on : {(uint8_t)1, (uint8_t)0}) {
        kerr_t r = m_Ctrl->setGpioOut(FAB_GPO_0, on);
        if (r != 0) return r;
        FAB_WAIT::waitMs(500);
        uint8_t status = 0;
        r = m_Ctrl->getHardMuteStatus(FAB_HARD_MUTE_LQ9, &status);
        if (r != 0) return r;
        if (status != on) {
            (void)m_Ctrl->setGpioOut(FAB_GPO_0, 0);
            return kDiagFail;
        }
    }
    return 0;
}

// Each try repeats the write as well as the reads, and ten tries block for about a second.
kerr_t fabDiag::releaseMute(FAB_HARD_MUTE source) {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = 0;
    for (int i = 0; i < 10; ++i) {
        (void)m_Ctrl->setSysMute(0);
        FAB_WAIT::waitMs(100);
        uint8_t on = 1, active = 0;
        r = m_Ctrl->getSysMute(&on);
        r |= m_Ctrl->getHardMuteStatus(source, &active);
        if (r == 0 && on == 0) return 0;
    }
    // The reads may all have succeeded with the mute still on; kDiagFail then keeps that case from
    // returning 0.
    return r != 0 ? r : kDiagFail;
}

kerr_t fabDiag::restoreFpgaGpi() { return releaseMute(FAB_HARD_MUTE_LQ9); }
kerr_t fabDiag::restoreDanteMute() { return releaseMute(FAB_HARD_MUTE_DANTE); }

kerr_t fabDiag::setFpgaMute() { return m_Ctrl == nullptr ? kDiagFail : 0; }

// Null check for the one-line wrappers below; the argument is the whole member call, which is not
// evaluated without a fabCtrl.
#define FAB_DIAG_CTRL_CALL(call) (m_Ctrl == nullptr ? kDiagFail : m_Ctrl->call)

kerr_t fabDiag::setDspSDIO1() { return FAB_DIAG_CTRL_CALL(setPatchDspDiag1()); }
kerr_t fabDiag::restoreDspSDIO1() { return FAB_DIAG_CTRL_CALL(restorePatchDspDiag1()); }
kerr_t fabDiag::setDspSDIO2() { return FAB_DIAG_CTRL_CALL(setPatchDspDiag2()); }
kerr_t fabDiag::restoreDspSDIO2() { return FAB_DIAG_CTRL_CALL(restorePatchDspDiag2()); }
kerr_t fabDiag::setAinAout() { return FAB_DIAG_CTRL_CALL(setPatchAinAoutDiag()); }
kerr_t fabDiag::restoreAinAout() { return FAB_DIAG_CTRL_CALL(restorePatchAinAoutDiag()); }
kerr_t fabDiag::restoreDanteSDIO() { return FAB_DIAG_CTRL_CALL(restorePatchDanteDiag()); }

// Tests both loops before reporting, so one result can name both failures. A failed read ends the
// test at once with its own code. The patch stays in place until restoreDanteSDIO.
kerr_t fabDiag::chkDanteSDIO() {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = m_Ctrl->setPatchDanteDiag();
    if (r != 0) return r;
    kerr_t result = 0;
    const struct {
        uint32_t input;
        kerr_t bit;
    } loops[] = {{0, 0x001}, {8, 0x100}};
    for (const auto& loop : loops) {
        bool matched = false;
        // One match is enough; the ten reads follow each other without a wait.
        for (int i = 0; i < 10 && !matched; ++i) {
            uint32_t sample = 0;
            r = m_Ctrl->getMonitorDanteIn(loop.input, &sample);
            if (r != 0) return r;
            matched = sample == 0x55555555u;
        }
        if (!matched) result |= kDiagFail | loop.bit;
    }
    return result;
}

// The callers have already checked m_Ctrl. The tests share this one store, so saving again before
// restoreOmni would replace the original sources with the test patch.
kerr_t fabDiag::saveOmni() {
    for (uint32_t k = 0; k < 8; ++k) {
        const kerr_t r = m_Ctrl->getOutPatchOmniDiag(k, &m_OmniSource[k]);
        if (r != 0) return r;
    }
    return 0;
}

kerr_t fabDiag::restoreOmni() {
    for (uint32_t k = 0; k < 8; ++k) {
        const kerr_t r = m_Ctrl->setOutPatchOmniDiag(k, m_OmniSource[k]);
        if (r != 0) return r;
    }
    return 0;
}

// Routes the group's eight inputs to the omni outputs and gives them one gain; in group 0, output
// 4 takes input 8. All 16 gains are saved first, because group 0 also changes inputs 14 and 15 for
// the phones, which are outside its own list.
kerr_t fabDiag::setHaad(uint32_t group, int16_t gain) {
    if (m_Ctrl == nullptr || group > FAB_DIAG_HAAD_2) return kDiagFail;
    kerr_t r = saveOmni();
    for (uint32_t i = 0; i < 16 && r == 0; ++i) r = m_Ctrl->getHAGain(i, &m_Gain[i]);
    for (uint32_t k = 0; k < 8 && r == 0; ++k) {
        const uint32_t input = kDiagHaadInputs[group][k];
        r = m_Ctrl->setOutPatchOmni(k, FAB_OUTPATCH_ANALOG_IN, input);
        if (r == 0) r = m_Ctrl->setHAGain(input, gain);
    }
    if (r != 0 || group != FAB_DIAG_HAAD_1) return r;
    r = m_Ctrl->setOutPatchPhonesInputDiag();
    r |= m_Ctrl->setHAGain(14, gain);
    r |= m_Ctrl->setHAGain(15, gain);
    r |= m_Ctrl->setOutTrimPhones(false);
    return r;
}

// Needs the same group as the setHaad before it, since the group decides whether the phones patch
// is put back.
kerr_t fabDiag::restoreHaad(uint32_t group) {
    if (m_Ctrl == nullptr || group > FAB_DIAG_HAAD_2) return kDiagFail;
    kerr_t r = restoreOmni();
    for (uint32_t i = 0; i < 16 && r == 0; ++i) r = m_Ctrl->setHAGain(i, m_Gain[i]);
    if (r != 0 || group != FAB_DIAG_HAAD_1) return r;
    r = m_Ctrl->setOutPatchPhones();
    return r | m_Ctrl->setOutTrimPhones(false);
}

// Records each input's state just before changing it, one bit per input: inputs 0 and 3 on give
// 0x0009 in m_Phantom.
kerr_t fabDiag::setPhantomAll(uint8_t on) {
    if (m_Ctrl == nullptr) return kDiagFail;
    m_Phantom = 0;
    for (uint32_t i = 0; i < 16; ++i) {
        uint8_t was = 0;
        kerr_t r = m_Ctrl->getPhantom(i, &was);
        if (r == 0) {
            if (was) m_Phantom = (uint16_t)(m_Phantom | (1u << i));
            r = m_Ctrl->setPhantom(i, on);
        }
        if (r != 0) return r;
    }
    return 0;
}

// Meant to run once after setPhantomAll: the mask is cleared at the end, so a second call would
// switch all supplies off. After an error the mask is kept and the restore can be repeated.
kerr_t fabDiag::restorePhantomAll() {
    if (m_Ctrl == nullptr) return kDiagFail;
    for (uint32_t i = 0; i < 16; ++i) {
        const kerr_t r = m_Ctrl->setPhantom(i, (m_Phantom >> i) & 1u);
        if (r != 0) return r;
    }
    m_Phantom = 0;
    return 0;
}

// Sends input 0 to the even outputs and input 1 to the odd ones, both at gain code 0. The saved
// gains share the first two places of m_Gain with setHaad.
kerr_t fabDiag::setOutputAudio() {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = saveOmni();
    for (uint32_t i = 0; i < 2 && r == 0; ++i) r = m_Ctrl->getHAGain(i, &m_Gain[i]);
    for (uint32_t k = 0; k < 8 && r == 0; ++k) r = m_Ctrl->setOutPatchOmni(k, FAB_OUTPATCH_ANALOG_IN, k & 1u);
    if (r == 0) r = m_Ctrl->setOutPatchPhonesDiag1();
    for (uint32_t i = 0; i < 2 && r == 0; ++i) r = m_Ctrl->setHAGain(i, 0);
    return r;
}

kerr_t fabDiag::restoreOutputAudio() {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = restoreOmni();
    for (uint32_t i = 0; i < 2 && r == 0; ++i) r = m_Ctrl->setHAGain(i, m_Gain[i]);
    return r;
}

kerr_t fabDiag::setOutputNoise() {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = saveOmni();
    for (uint32_t k = 0; k < 8 && r == 0; ++k) r = m_Ctrl->setOutPatchOmni(k, FAB_OUTPATCH_NONE, 0);
    if (r == 0) r = m_Ctrl->setOutPatchPhonesNone();
    return r;
}

// The phones patch is put back only after all omni sources were written.
kerr_t fabDiag::restoreOutputNoise() {
    if (m_Ctrl == nullptr) return kDiagFail;
    const kerr_t r = restoreOmni();
    return r != 0 ? r : m_Ctrl->setOutPatchPhones();
}

// Feeds matrix 0 to the even outputs and matrix 1 to the odd ones. DIAG_DA_AMUTE uses this setup
// as well, with the analogue mute on.
kerr_t fabDiag::setOutputMaxMute() {
    if (m_Ctrl == nullptr) return kDiagFail;
    kerr_t r = saveOmni();
    for (uint32_t k = 0; k < 8 && r == 0; ++k) r = m_Ctrl->setOutPatchOmni(k, FAB_OUTPATCH_MATRIX, k & 1u);
    if (r == 0) r = m_Ctrl->setOutPatchPhonesDiag2();
    return r;
}

kerr_t fabDiag::restoreOutputMaxMute() { return restoreOutputNoise(); }

// Brings the hardware to a fixed starting state for the tests. The results are ORed, so later
// steps still run after an error and 0 means that all of them succeeded.
kerr_t fabDiag::diagStart() {
    if (m_Ctrl == nullptr) return 0;
    kerr_t r = m_Ctrl->setHardMuteEnable(FAB_HARD_MUTE_LQ9, 0);
    // Clock and mode are read before they are changed below, because diagEnd writes these values
    // back.
    r |= m_Ctrl->getWordClock(&m_WordClock);
    r |= m_Ctrl->getADDAFsMode(&m_FsMode);
    // Clock and mode change only with the system mute on and the converters powered down; power
    // returns before the mute is released.
    r |= m_Ctrl->setSysMute(1);
    r |= m_Ctrl->setADDAPowDown(1);
    r |= m_Ctrl->setWordClock(FAB_WORD_CLOCK_INT48K);
    r |= m_Ctrl->setADDAFsMode(FAB_ADDA_FSMODE_SINGLE);
    r |= m_Ctrl->setADDAPowDown(0);
    r |= m_Ctrl->setSysMute(0);
    for (uint32_t i = 0; i < 16; ++i) {
        r |= m_Ctrl->setHAGain(i, 0);
        r |= m_Ctrl->setPhantom(i, 0);
    }
    for (uint32_t i = 0; i < 16; ++i) r |= m_Ctrl->setInputTrim(i, 0);
    for (uint32_t i = 0; i < 16; ++i) r |= m_Ctrl->setOutTrimDante(i, 0, 0);
    r |= m_Ctrl->setAnaMute(0);
    for (uint32_t i = 0; i < 8; ++i) r |= m_Ctrl->setOutTrimOmni(i, 0, 0);
    r |= m_Ctrl->setOutTrimPhones(false);
    uint8_t on = 0;
    r |= m_Ctrl->getSysMute(&on);
    return r;
}

// Uses the same mute and power-down bracket as diagStart. If diagStart has not run, the
// constructor's clock and mode are written. The LQ9 hard mute, which diagStart disables first, is
// enabled again last.
kerr_t fabDiag::diagEnd() {
    if (m_Ctrl == nullptr) return 0;
    kerr_t r = m_Ctrl->setTrimMuteAll();
    r |= m_Ctrl->setSysMute(1);
    r |= m_Ctrl->setADDAPowDown(1);
    r |= m_Ctrl->setWordClock(m_WordClock);
    r |= m_Ctrl->setADDAFsMode(m_FsMode);
    r |= m_Ctrl->setADDAPowDown(0);
    r |= m_Ctrl->setSysMute(0);
    uint8_t on = 0;
    r |= m_Ctrl->getSysMute(&on);
    r |= m_Ctrl->setHardMuteEnable(FAB_HARD_MUTE_LQ9, 1);
    return r;
}

}  // namespace ORVANE
