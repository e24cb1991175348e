/*
 * Switches the console's word clock to the source chosen in the parameter store and reports the
 * lock state. Every fifth timer tick copies the store's values into m_Records; on each tick these
 * are compared with the m_Last values, and a difference starts the matching action. A clock change
 * runs as a sequence of stages, at most one per tick, because the hardware and the DSP need time
 * between steps. The DSP's progress arrives separately through onChangeDspState. onChangeMMSStatus
 * must have bound the records to store addresses before any value can be read.
 */
#include "OrvaneDIO/controller/OrvaneDioController.h"

#include <string.h>

#include <new>

#include "DravFPGA/fabCtrl.h"
#include "DravFPGA/fabFactory.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "OrvaneDIO/OrvaneAudioDeviceControlDriver.h"
#include "TMS/AbstractMessage.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// Negative as a kerr_t, so it survives being ORed with other results and is caught by the tests
// for less than 0.
const kerr_t kDioFail = (kerr_t)0x80000000;
// Equals no format and no clock source, so after a reset the first real value read counts as a
// change.
const char kDioInit[] = "DIO_INIT";
// Equals no lock frequency in kDioClocks, so the first lock after a reset, at 48000 for example,
// sets up the recording clock and the audio device.
const unsigned int kDioNoLockFs = 0xFFFF;
const unsigned int kDioSetupField = 3;
const unsigned int kDioStatusField = 7;

// Health rows (positions in the health parameter table), written for every
// reader (factor 255).
enum : unsigned int {
    kDioRowMuted = 21,
    kDioRowMasterSync = 22,
    kDioRowMasterFs = 23,
    kDioRowMonDioSync = 47,
    kDioRowFaultMasterSync = 86,
    kDioRowFaultDioSync = 87,
};

struct DioRecordInfo {
    unsigned int field;
    const char* path;
};

const DioRecordInfo kDioRecords[OrvaneDioController::RECORD_NUM] = {
    {kDioSetupField, "Recorder/Record/Format"},
    {kDioSetupField, "WordClock/Source"},
    {kDioStatusField, "WordClock/Source"},
    {kDioStatusField, "WordClock/LockFs"},
    {kDioStatusField, "Dante/DanteInformation/Sync"},
};

// Positions in kDioRecords and therefore in m_Records; a row moved in one list must move in the
// other. The set source is what is asked for, the status source what was reached.
enum : unsigned int { kRecFormat = 0, kRecSetSource = 1, kRecStatusSource = 2, kRecLockFs = 3, kRecDanteSync = 4 };

// What a chosen clock asks of the hardware and what "Status" says once it
// is locked.
struct DioClock {
    const char* source;
    FAB_WORD_CLOCK wordClock;
    FAB_ADDA_FSMODE fsMode;
    // Sent as the value of the stop request to RecPlay and of the transfer request to DSP.
    unsigned int code;
    const char* statusSource;
    unsigned int lockFs;
};

// Both Dante rows use the same word clock and differ in the mode. Going from DANTE48000 to
// DANTE96000 therefore finds the word clock already right in stage 4 and changes the mode in stage
// 6.
const DioClock kDioClocks[] = {
    {"INT48000", FAB_WORD_CLOCK_INT48K, FAB_ADDA_FSMODE_SINGLE, 0, "INT", 48000},
    {"INT96000", FAB_WORD_CLOCK_INT96K, FAB_ADDA_FSMODE_DOUBLE, 1, "INT", 96000},
    {"DANTE48000", FAB_WORD_CLOCK_DANTE, FAB_ADDA_FSMODE_SINGLE, 2, "DANTE", 48000},
    {"DANTE96000", FAB_WORD_CLOCK_DANTE, FAB_ADDA_FSMODE_DOUBLE, 3, "DANTE", 96000},
};
// Out of range for the control layer, which refuses them.
const DioClock kDioNoClock = {"", (FAB_WORD_CLOCK)3, (FAB_ADDA_FSMODE)2, 4, nullptr, 0};

// Matches the whole text, case included. A value that is no string, or has null text, gives null
// just like an unknown name.
const DioClock* dioFindClock(const KVariant& source) {
    const char* text = source.getType() == 2 ? source.toString() : nullptr;
    if (text == nullptr) return nullptr;
    for (const DioClock& c : kDioClocks)
        if (strcmp(c.source, text) == 0) return &c;
    return nullptr;
}

// Gives the stages a clock to refer to even when the source is unknown, so they need no null test.
const DioClock& dioClockOf(const KVariant& source) {
    const DioClock* c = dioFindClock(source);
    return c != nullptr ? *c : kDioNoClock;
}

bool dioIsString(const KVariant& v) { return v.getType() == 2 && v.toString() != nullptr; }

// The length leaves out the terminating zero: 8 for INT48000.
KVariant dioText(const char* text) { return KVariant(text, (unsigned int)strlen(text)); }

// The recording formats that keep the recorder on the 48 kHz clock at 96 kHz.
bool dioIs48kFormat(const char* format) {
    static const char* const kFormats[] = {"MP3 48kHz/128kbps", "MP3 48kHz/256kbps", "MP3 48kHz/320kbps",
                                           "WAV 48kHz/24bit"};
    for (const char* f : kFormats)
        if (strcmp(f, format) == 0) return true;
    return false;
}

}  // namespace

OrvaneDioController::OrvaneDioController(OrvaneFacadeCollection* facades)
    : m_Facades(facades),
      m_Records(new (std::nothrow) Record[RECORD_NUM]),
      m_Ctrl(fabFactory::current().createCtrl()),
      m_TickCount(0),
      m_LockState(LOCK_NONE),
      m_Stage(0),
      m_DspState(0),
      m_WordClockRetry(0),
      m_DspRetry(0),
      m_UnboundLogged(false) {
    if (m_Records != nullptr)
        for (unsigned int i = 0; i < RECORD_NUM; ++i) {
            memset(m_Records[i].fast, 0, sizeof m_Records[i].fast);
            // Size 0 marks a record not yet bound to a store address; the periodic read skips it.
            m_Records[i].size = 0;
        }
    reset();
}

OrvaneDioController::~OrvaneDioController() {
    delete m_Ctrl;
    delete[] m_Records;
}

// Forgets what was applied, so the next pass sees the chosen source as new and starts the clock
// change again from stage 0. No hardware is touched: mutes set by an abandoned change are not
// released here. m_DspState is kept, because it is the DSP's own report.
void OrvaneDioController::reset() {
    m_TickCount = 0;
    m_LockState = LOCK_NONE;
    m_Stage = 0;
    m_WordClockRetry = 0;
    m_DspRetry = 0;
    m_LastRecFormat = dioText(kDioInit);
    m_LastSetSource = dioText(kDioInit);
    m_LastStatusSource = dioText(kDioInit);
    m_LastLockFs = KVariant(kDioNoLockFs);
    m_LastDanteSync = KVariant(0u);
    (void)m_RefusedSource.invalid();
}

const KVariant& OrvaneDioController::remembered(unsigned int index) const {
    switch (index) {
    case kRecFormat: return m_LastRecFormat;
    case kRecSetSource: return m_LastSetSource;
    case kRecStatusSource: return m_LastStatusSource;
    case kRecLockFs: return m_LastLockFs;
    default: return m_LastDanteSync;
    }
}

kerr_t OrvaneDioController::writeHealth(unsigned int row, int32_t value) {
    return V2I::getV2iDataAccessor().setV2iParameter(255, row, 0, 0, value);
}

kerr_t OrvaneDioController::onInitialize() {
    reset();
    return 0;
}

// Presets the three rows to the values of a locked clock; the next confirmLockStateAction pass
// overwrites them with the real state.
kerr_t OrvaneDioController::onChangeStatus() {
    (void)writeHealth(kDioRowMonDioSync, 4);
    (void)writeHealth(kDioRowFaultMasterSync, 0);
    (void)writeHealth(kDioRowFaultDioSync, 0);
    return 0;
}

// Read by stage 9 of the clock change, which takes 2 or 3 as the end of the wait.
kerr_t OrvaneDioController::onChangeDspState(unsigned int state) {
    m_DspState = state;
    return 0;
}

// Looks up the store address of each record. A field without a facade, or a path that cannot be
// converted, leaves its record as it was while the others are still bound.
kerr_t OrvaneDioController::onChangeMMSStatus() {
    if (m_Facades == nullptr || m_Records == nullptr) return kDioFail;
    for (unsigned int i = 0; i < RECORD_NUM; ++i) {
        DeviceControl::IFacade* facade = m_Facades->getFacade(kDioRecords[i].field);
        if (facade == nullptr) continue;
        Record& r = m_Records[i];
        // A local buffer, so a failed conversion cannot spoil an address found earlier.
        unsigned int fast[5] = {};
        unsigned int size = 0;
        const char* path = kDioRecords[i].path;
        // The length passed here counts the terminating zero, unlike the one in dioText.
        if (facade->cnvStrToFastAddr(fast, &size, 5, nullptr, path, (unsigned int)strlen(path) + 1) < 0) continue;
        memcpy(r.fast, fast, sizeof fast);
        r.size = size;
        // Starting from the remembered value means that binding alone triggers nothing: the format
        // still equals m_LastRecFormat until a read brings another one.
        r.value = remembered(i);
    }
    // Allows one more report if the records turn out unusable after this binding.
    m_UnboundLogged = false;
    return 0;
}

kerr_t OrvaneDioController::onCheckParameterChanged() {
    if (m_Facades == nullptr || m_Records == nullptr) return kDioFail;
    kerr_t last = 0;
    for (unsigned int i = 0; i < RECORD_NUM; ++i) {
        DeviceControl::IFacade* facade = m_Facades->getFacade(kDioRecords[i].field);
        Record& r = m_Records[i];
        if (facade == nullptr || r.size == 0) continue;
        const unsigned int indexes[5] = {};
        KVariant v;
        last = facade->getPrmFast(&v, nullptr, nullptr, r.fast, indexes, r.size, 0);
        // A failed or invalid read keeps the former value, so a short outage of the store does not
        // look like a change.
        if (last >= 0 && v.isValid()) r.value = v;
    }
    return last;
}

// Writes the record's present value to the store, so callers put the new value into the record
// first.
kerr_t OrvaneDioController::setParameterChange(unsigned int index) {
    if (index >= RECORD_NUM || m_Facades == nullptr || m_Records == nullptr) return kDioFail;
    DeviceControl::IFacade* facade = m_Facades->getFacade(kDioRecords[index].field);
    // Without a facade there is nothing to write to; this counts as success and does not fail a
    // clock change.
    if (facade == nullptr) return 0;
    const Record& r = m_Records[index];
    const unsigned int indexes[5] = {};
    return facade->setPrmFast(r.value, nullptr, r.fast, indexes, r.size, 0, 0, 0, 0, nullptr);
}

kerr_t OrvaneDioController::sendThreadMessage(unsigned int id, const char* itemName, unsigned int value,
                                              const char* threadName) {
    if (itemName == nullptr || threadName == nullptr) return kDioFail;
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, id);
    (void)m.addData(itemName, value);
    return m.send(threadName);
}

kerr_t OrvaneDioController::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (m_Ctrl == nullptr || message.messageId() != 0) return 0;
    const char* command = message.data("CommandName").toString();
    const char* status = message.data("Status").toString();
    if (command == nullptr || status == nullptr || strcmp(command, "LoadProject") != 0) return 0;
    // The single bar makes both calls even if one fails, and a negative status stays negative in
    // the result. The release below works the same way.
    if (strcmp(status, "Start") == 0) return m_Ctrl->setAnalogInMute(true) | m_Ctrl->setSysMute(1);
    if (strcmp(status, "End") == 0) return m_Ctrl->setSysMute(0) | m_Ctrl->setAnalogInMute(false);
    return 0;
}

// Acts on the values already held and reads the store last, so a value fetched on the fifth tick
// is acted on at the next tick, the first of the new count.
kerr_t OrvaneDioController::onTimer(unsigned int timerId, unsigned int) {
    if (timerId != 0 || m_Records == nullptr) return 0;
    ++m_TickCount;
    Record& format = m_Records[kRecFormat];
    const bool bound = dioIsString(format.value) && dioIsString(m_Records[kRecSetSource].value);
    // Until the store is built there is nothing to compare: said once, not
    // on every tick.
    if (!bound && !m_UnboundLogged) {
        K_DBGBRK();
        m_UnboundLogged = true;
    }
    if (dioIsString(format.value) && format.value != m_LastRecFormat) {
        // Remembered before the attempt, so a failure is not repeated on every tick.
        m_LastRecFormat = format.value;
        if (tryToChangeRecClock() < 0) K_DBGBRK();
    }
    // While a change is under way this call advances it by one stage, so the timer's period sets
    // the pace.
    if (dioIsString(m_Records[kRecSetSource].value) && confirmLockStateAction() < 0) K_DBGBRK();
    if (m_TickCount >= 5) {
        m_TickCount = 0;
        return onCheckParameterChanged();
    }
    return 0;
}

// Makes the same comparison as onTimer and shares m_LastRecFormat with it, so whichever sees a new
// format first handles it and the other finds nothing to do.
kerr_t OrvaneDioController::confirmRecClockAction() {
    if (m_Records == nullptr || !dioIsString(m_Records[kRecFormat].value)) return kDioFail;
    if (m_Records[kRecFormat].value == m_LastRecFormat) return 0;
    m_LastRecFormat = m_Records[kRecFormat].value;
    return tryToChangeRecClock();
}

// Tells RecPlay, sets the recording clock and then tells DSP. The results are ORed, so a failed
// step does not stop the later ones but still makes the whole negative.
kerr_t OrvaneDioController::tryToChangeRecClock() {
    if (m_Ctrl == nullptr) return kDioFail;
    if (m_Records == nullptr || !dioIsString(m_Records[kRecFormat].value)) return 0;
    kerr_t r = sendThreadMessage(0x52504D52, "RecPlayChangeReuest", 1, "RecPlay");
    FAB_2TRREC_CLOCK clock = FAB_2TRREC_CLOCK_0;
    unsigned int request = 1;
    if (m_Records[kRecLockFs].value.toUInt32() == 96000) {
        // At 96000, "WAV 48kHz/24bit" gives clock 1 and request 1, while a format outside the list
        // gives clock 0 and request 2. At 48000 any format gives clock 0 and request 1.
        if (dioIs48kFormat(m_Records[kRecFormat].value.toString())) {
            clock = FAB_2TRREC_CLOCK_1;
        } else {
            request = 2;
        }
    }
    r |= m_Ctrl->setRecClk(clock);
    r |= sendThreadMessage(0x44525352, "DSPSrcOffOnRequest", request, "DSP");
    return r;
}

kerr_t OrvaneDioController::confirmDanteLinkAction() {
    if (m_Ctrl == nullptr) return kDioFail;
    if (m_Records == nullptr || m_Records[kRecDanteSync].value == m_LastDanteSync) return 0;
    m_LastDanteSync = m_Records[kRecDanteSync].value;
    const unsigned int sync = m_LastDanteSync.toUInt32();
    // Sync values 0 and 4 leave the hard mute as it is. A change from 0 to 2 enables it once,
    // since the new value is already remembered.
    if (sync != 0 && sync != 4) {
        K_LOG("[i] ORVANE DIO : DANTE HARDMUTE ENABLED\n");
        (void)m_Ctrl->setHardMuteEnable(FAB_HARD_MUTE_DANTE, 1);
    }
    return 0;
}

// Runs one pass of the lock logic. While a change is under way it advances the stages; otherwise
// it corrects the chosen source for the product, starts a change if the source is new or the lock
// was lost, and follows a new lock frequency. The health rows are written on each pass that gets
// beyond the first test.
kerr_t OrvaneDioController::confirmLockStateAction() {
    if (m_Records == nullptr || !dioIsString(m_Records[kRecSetSource].value)) return kDioFail;
    // Compared at the end, to tell a change of state from a repeated pass.
    const int32_t atEntry = m_LockState;
    kerr_t result = 0;
    Record& chosen = m_Records[kRecSetSource];
    Record& lockFs = m_Records[kRecLockFs];
    if (m_LockState == LOCK_CHANGING) {
        result |= confirmFsChangeStageAction();
    } else if (m_LockState == LOCK_NONE || m_LockState == LOCK_LOCKED) {
        // A console without a Dante module runs on its own clock, one with it
        // on the module's.
        const ProductType product = OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT);
        const char* text = chosen.value.toString();
        const char* corrected = nullptr;
        if (product == PRODUCT_RV8) {
            // The rate is kept: INT96000 becomes DANTE96000 here, and DANTE96000 becomes INT96000
            // in the other branch.
            if (strcmp(text, "INT48000") == 0) corrected = "DANTE48000";
            if (strcmp(text, "INT96000") == 0) corrected = "DANTE96000";
        } else if (product == PRODUCT_RV8S) {
            if (strcmp(text, "DANTE48000") == 0) corrected = "INT48000";
            if (strcmp(text, "DANTE96000") == 0) corrected = "INT96000";
        }
        if (corrected != nullptr) {
            chosen.value = dioText(corrected);
            // The store must get the corrected text too, or the next periodic read would bring the
            // old one back.
            result |= setParameterChange(kRecSetSource);
        }
        if (chosen.value != m_LastSetSource) {
            if (dioFindClock(chosen.value) == nullptr) {
                // No clock to switch to: the hardware would refuse it after
                // muting the console. The clock in use stays.
                if (chosen.value != m_RefusedSource) {
                    K_LOG("[E] ORVANE DIO : UNKNOWN WORD CLOCK SOURCE (%s)\n", chosen.value.toString());
                    m_RefusedSource = chosen.value;
                }
            } else {
                // The stages take their clock from m_LastSetSource. A source chosen during a
                // change is not looked at until that change ends, and then starts one of its own.
                m_LastSetSource = chosen.value;
                (void)m_RefusedSource.invalid();
                // Frequency 0 is what the store shows while there is no lock.
                lockFs.value = KVariant(0u);
                result |= setParameterChange(kRecLockFs);
                m_LockState = LOCK_CHANGING;
            }
        }
        // A mute from outside (the DSP's) loses the lock: the clock is set
        // again. Only a clock of the table can be set again.
        if (m_Ctrl != nullptr && m_LockState != LOCK_CHANGING && dioFindClock(m_LastSetSource) != nullptr) {
            uint8_t sys = 0, lq9 = 0;
            // Both mutes must be on. The system mute alone, which a project load also sets, does
            // not cost the lock.
            if (m_Ctrl->getSysMute(&sys) >= 0 && sys != 0 &&
                m_Ctrl->getHardMuteStatus(FAB_HARD_MUTE_LQ9, &lq9) >= 0 && lq9 != 0) {
                K_LOG("[i] ORVANE DIO : MUTE STATUS (SYS:%d, LQ9:%d)\n", (int)sys, (int)lq9);
                K_LOG("[i] ORVANE DIO : SET UNLOCK STATUS by External Mute\n");
                lockFs.value = KVariant(0u);
                result |= setParameterChange(kRecLockFs);
                // m_LastSetSource is unchanged, so the stages set the same clock once more.
                m_LockState = LOCK_CHANGING;
            }
        }
        // Reached on the first pass after stage 10 has locked the clock. A relock at the
        // remembered frequency skips this block.
        if (m_LockState == LOCK_LOCKED && lockFs.value != m_LastLockFs) {
            m_LastLockFs = lockFs.value;
            result |= tryToChangeRecClock();
            const unsigned int hz = lockFs.value.toUInt32();
            OrvaneAudioDeviceControlDriver& audio = OrvaneAudioDeviceControlDriver::getInstance();
            result |= audio.setSystemSamplingFrequency(hz) | audio.setPlaybackSamplingFrequency(hz);
        }
    }
    // Taken after the steps above, so a change begun in this pass is reported as unlocked at once.
    const bool locked = m_LockState == LOCK_LOCKED;
    result |= writeHealth(kDioRowMasterSync, locked ? 2 : 0);
    // Without a lock the row keeps the last frequency written.
    if (locked) result |= writeHealth(kDioRowMasterFs, (int32_t)lockFs.value.toUInt32());
    result |= writeHealth(kDioRowFaultMasterSync, locked ? 0 : 2);
    result |= writeHealth(kDioRowFaultDioSync, locked ? 0 : 2);
    result |= writeHealth(kDioRowMonDioSync, locked ? 4 : 1);
    // The history gets an entry when the state moves, not on each pass: LOCKED to CHANGING adds 2,
    // CHANGING to LOCKED adds 0.
    if (m_LockState != atEntry) {
        result |= addV2iFaultStatusHistory(kDioRowFaultMasterSync, 0, 0, locked ? 0 : 2);
        result |= addV2iFaultStatusHistory(kDioRowFaultDioSync, 0, 0, locked ? 0 : 2);
    }
    return result < 0 ? result : 0;
}

// The failure is returned now; the next pass finds STAGE_FAILED, logs it and resets.
kerr_t OrvaneDioController::stageFailed() {
    m_Stage = STAGE_FAILED;
    return kDioFail;
}

// Performs the current stage and picks the next. The console is muted and RecPlay asked to stop
// before the clock is touched, and the mute is lifted after the DSP has reported back. A request
// that fails leads to STAGE_FAILED, an expired wait to STAGE_RESET; both end in reset, after which
// the whole change is tried again.
kerr_t OrvaneDioController::confirmFsChangeStageAction() {
    if (m_Ctrl == nullptr) return kDioFail;
    const DioClock& clock = dioClockOf(m_LastSetSource);
    switch (m_Stage) {
    case 0: m_Stage = 1; return 0;
    case 1:
        if (m_Ctrl->setAnalogInMute(true) < 0 || m_Ctrl->setSysMute(1) < 0) return stageFailed();
        (void)writeHealth(kDioRowMuted, 1);
        m_Stage = 2;
        return 0;
    case 2:
        if (sendThreadMessage(0x52505352, "RecPlayStopReuest", clock.code, "RecPlay") < 0) return stageFailed();
        m_Stage = 3;
        return 0;
    case 3:
        if (m_Ctrl->setADDAPowDown(1) < 0) return stageFailed();
        m_Stage = 4;
        return 0;
    case 4: {
        // The starting value is out of range, so a failed read that leaves it alone counts as a
        // mismatch and the clock is set.
        FAB_WORD_CLOCK current = (FAB_WORD_CLOCK)3;
        (void)m_Ctrl->getWordClock(&current);
        // A clock that is already right is not set again.
        if (current != clock.wordClock && m_Ctrl->setWordClock(clock.wordClock) < 0) return stageFailed();
        m_Stage = 5;
        return 0;
    }
    case 5: {
        FAB_WORD_CLOCK current = (FAB_WORD_CLOCK)3;
        (void)m_Ctrl->getWordClock(&current);
        // Reads the clock back instead of relying on the status of the setting call. Each mismatch
        // uses up one pass, and the one that brings the count to WORD_CLOCK_RETRIES gives up.
        if (current == clock.wordClock) {
            m_WordClockRetry = 0;
            m_Stage = 6;
        } else if (++m_WordClockRetry >= WORD_CLOCK_RETRIES) {
            m_WordClockRetry = 0;
            K_LOG("[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_CHECK_TIMEOUT (Cannot be FS changed on FPGA)\n");
            m_Stage = STAGE_RESET;
        }
        return 0;
    }
    case 6:
        if (m_Ctrl->setADDAFsMode(clock.fsMode) < 0) return stageFailed();
        m_Stage = 7;
        return 0;
    case 7:
        if (m_Ctrl->setADDAPowDown(0) < 0) return stageFailed();
        m_Stage = 8;
        return 0;
    case 8:
        if (sendThreadMessage(0x44544652, "DSPTransferRequest", clock.code, "DSP") < 0) return stageFailed();
        m_Stage = 9;
        return 0;
    case 9:
        // Polls the state left by onChangeDspState, one look per pass, up to DSP_RETRIES passes.
        if (m_DspState == 2 || m_DspState == 3) {
            m_DspRetry = 0;
            m_Stage = 10;
        } else if (++m_DspRetry >= DSP_RETRIES) {
            m_DspRetry = 0;
            K_LOG("[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_CHECK_TIMEOUT (Cannot be DSP transferred on LQ9)\n");
            m_Stage = STAGE_RESET;
        }
        return 0;
    case 10: {
        // The mutes must be off before the state becomes LOCK_LOCKED, or the next pass could take
        // this sequence's own mute for one from outside and drop the lock.
        if (m_Ctrl->setSysMute(0) < 0 || m_Ctrl->setAnalogInMute(false) < 0) return stageFailed();
        kerr_t r = 0;
        if (clock.statusSource != nullptr && m_Records != nullptr) {
            // Both records are filled before the two writes below, which send what the records
            // hold.
            m_Records[kRecStatusSource].value = dioText(clock.statusSource);
            m_Records[kRecLockFs].value = KVariant(clock.lockFs);
        }
        r |= setParameterChange(kRecStatusSource);
        r |= setParameterChange(kRecLockFs);
        // The clock counts as locked even if a store write failed; that failure is still returned.
        m_LockState = LOCK_LOCKED;
        (void)writeHealth(kDioRowMuted, 0);
        // The next change must begin at stage 0.
        m_Stage = 0;
        return r < 0 ? r : 0;
    }
    case STAGE_FAILED:
        K_LOG("[E] ORVANE DIO : ORVANE_FS_CHANGE_STAGE_REQUEST_FAILED\n");
        reset();
        return 0;
    // Takes STAGE_RESET after an expired wait, and would end any unexpected stage number the same
    // way.
    default:
        reset();
        return 0;
    }
}

}  // namespace ORVANE
