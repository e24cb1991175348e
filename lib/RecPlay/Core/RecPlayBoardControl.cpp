// The board as a device: its start-up and firmware version check, the image
// transfer of an offered update, and its part in the self-diagnosis.
//
// The image is accepted by the firmware holder's integrity marks (a byte sum
// and the product trailer); no signature is checked.
#include <string>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneDIO/OrvaneAudioDeviceControlDriver.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayCommandManager.h"
#include "RecPlay/Core/RecPlayData.h"

namespace RecPlay {

namespace {

// Drives the board through start-up, update and diagnosis as a state machine fed by received
// packets. A boot notice leads to a version request, whose reply either returns to normal work or
// offers the held image. A run mode change then starts the transfer, and each good reply sends the
// next block. The link state is shared by all of this: a request goes from sent to acknowledged,
// and only then does its reply count. Diagnosis takes over the same link and remembers one request
// to answer later.
const std::vector<DataElem> kNoBoardElements;
const ORVANE::VersionKind kBoardVersionKind = ORVANE::VERSION_RECPLAY;
// The diagnostic of the recorder's audio path.
const int kDiagRecSdio = 30;

}  // namespace

// Keeps the pointer and does not copy the image, so the holder's bytes must stay in place until
// clearFirmInfo.
uint32_t RecPlayCommandManager::initFirmInfo(const unsigned char* bytes, unsigned size) {
    if (!bytes || size == 0) return RECPLAY_NG;
    m_pFirmData = bytes;
    m_FirmSize = size;
    m_FirmSent = 0;
    m_FirmBlockNo = 0;
    // Rounds up so that a partial last block is counted: exactly one block size gives 1, one byte
    // more gives 2.
    m_FirmBlockNum = (uint16_t)((size + FIRM_BLOCK_SIZE - 1) / FIRM_BLOCK_SIZE);
    return RECPLAY_OK;
}

// Afterwards no transfer counts as started, so the next boot notice leads to the version check
// alone.
uint32_t RecPlayCommandManager::clearFirmInfo() {
    m_pFirmData = nullptr;
    m_FirmSize = m_FirmSent = 0;
    m_FirmBlockNo = m_FirmBlockNum = 0;
    return RECPLAY_OK;
}

bool RecPlayCommandManager::IsStartFirmUpdate() const { return m_pFirmData && m_FirmSize != 0; }

// Also true after clearFirmInfo, when both numbers are 0, so it tells the end of a transfer only
// while one is under way.
bool RecPlayCommandManager::IsFinishFirmUpdate() const { return m_FirmBlockNo == m_FirmBlockNum; }

// Sends one block per call and answers OK when there is nothing to send. The next call has to wait
// for the board's reply to this block.
uint32_t RecPlayCommandManager::sendFirmBlock() {
    if (!IsStartFirmUpdate() || m_FirmSent >= m_FirmSize) return RECPLAY_OK;
    const uint32_t left = m_FirmSize - m_FirmSent;
    // All blocks are full but possibly the last: with two and a half blocks of data, the third
    // call takes the remaining half.
    const uint16_t n = (uint16_t)(left < FIRM_BLOCK_SIZE ? left : FIRM_BLOCK_SIZE);
    const unsigned char* block = m_pFirmData + m_FirmSent;
    // The counters move on before the request is built, so the first block carries number 1 and
    // the progress told already includes this block.
    m_FirmSent += n;
    ++m_FirmBlockNo;
    (void)m_Message->onUpdateProgress(m_FirmSent, m_FirmSize);
    // Elements hold pointers, so the values need variables of their own that live until
    // requestReal returns.
    const uint16_t count = m_FirmBlockNum, number = m_FirmBlockNo;
    const std::vector<DataElem> elements = {
        DataElem{reinterpret_cast<const unsigned char*>(&count), 2},
        DataElem{reinterpret_cast<const unsigned char*>(&number), 2},
        DataElem{reinterpret_cast<const unsigned char*>(&n), 2},
        DataElem{block, n},
    };
    (void)requestReal(RECPLAY_CMD_SEND_FIRM_BLOCK, elements);
    return RECPLAY_OK;
}

// Only the second number is kept as the board's version; it is also the one compared with the
// image.
void RecPlayCommandManager::storeBoardVersion(RecPlayData& data) {
    unsigned first = 0, second = 0;
    (void)data.getFirmwareVersion(first, second);
    (void)ORVANE::OrvaneProductInfo::getInstance()->setVersion(kBoardVersionKind, (unsigned int)second);
}

// Closes a start-up by telling exactly one story: update succeeded, update tried but not
// successful, or no update needed. It then asks for the states that may have changed while the
// board was starting.
void RecPlayCommandManager::onMainAgain() {
    (void)m_FirmHolder.clear(false);
    if (m_IsUpdateDone) {
        (void)m_Message->onUpdateFinished(true);
    } else if (m_UpdateCount > 0) {
        // A rejected transfer has already been reported by onReceiveFirmUpdate, so the flag keeps
        // the restart that follows from reporting it again.
        if (!m_IsUpdateFailReported) (void)m_Message->onUpdateFinished(false);
        m_IsUpdateFailReported = true;
    } else {
        (void)m_Message->onUpdateChecked(false, 0);
        m_IsUpdateChecked = true;
    }
    (void)requestBackground(RECPLAY_CMD_GET_STORAGE_CONNECT, kNoBoardElements, nullptr);
    (void)requestBackground(RECPLAY_CMD_GET_IOS_CONNECT, kNoBoardElements, nullptr);
    (void)requestBackground(RECPLAY_CMD_GET_MODE, kNoBoardElements, nullptr);
}

// Handles packets while the board is starting. The boot notice sets the boot mode and asks for the
// version; the reply decides between normal work and an update offer.
uint32_t RecPlayCommandManager::onReceiveWaitSub(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                                                 const unsigned char* payload, unsigned length) {
    if (header.packetKind == RPP_KIND_NOTIFY && header.commandId == RECPLAY_NOTIFY_BOOT) {
        if (!payload || length == 0) return RECPLAY_NG;
        m_BootMode = payload[0];
        // Asked only on a free link, so a request still in progress is not overrun.
        if (m_LinkState == LINK_IDLE) (void)requestReal(RECPLAY_CMD_GET_FIRMWARE_VERSION, kNoBoardElements);
        // The image was prepared before this restart, so the board is now ready to take it. A good
        // reply to the version request, handled in the update state, then sends the first block.
        if (IsStartFirmUpdate()) {
            m_State = MNG_FIRM_UPDATE;
            (void)m_Message->onUpdateStart();
        }
        return RECPLAY_OK;
    }
    if (header.packetKind == RPP_KIND_ACK) {
        if (m_LinkState == LINK_SENT) m_LinkState = LINK_ACKED;
        return RECPLAY_OK;
    }
    // A reply counts only after the acknowledgement of its request; anything else is ignored
    // without an error.
    if (header.packetKind != RPP_KIND_REPLY || m_LinkState != LINK_ACKED) return RECPLAY_OK;
    // The link is freed before the payload is looked at, so an empty reply cannot block later
    // requests.
    m_LinkState = LINK_IDLE;
    m_SentTime = 0;
    if (!payload || length == 0) return RECPLAY_OK;
    RECPLAY_CALLBACK_TYPE type = RECPLAY_CALLBACK_NONE;
    (void)updateCache(data, type, header, payload[0], payload + 1, length - 1);
    if (type != RECPLAY_CALLBACK_NONE) types.push_back(type);
    // The board has accepted the update but still has to restart, so the state must stay as it is
    // until the boot notice.
    if (header.commandId == RECPLAY_CMD_START_FIRM_UPDATE) return RECPLAY_OK;
    m_State = MNG_MAIN;
    if (header.commandId == RECPLAY_CMD_GET_FIRMWARE_VERSION) {
        bool same = false;
        // In any other boot mode the version is neither stored nor compared, so `same` stays false
        // and a valid image is offered.
        if (m_BootMode == 1) {
            unsigned first = 0, second = 0;
            (void)data.getFirmwareVersion(first, second);
            storeBoardVersion(data);
            same = second == m_FirmHolder.version();
        }
        if (!same && m_FirmHolder.isValid(nullptr) &&
            ORVANE::OrvaneProductInfo::getInstance()->productType(ORVANE::PRODUCT_TYPE_DETECTED) != ORVANE::PRODUCT_NONE) {
            // Takes back the success noted after the last block: if the version still differs
            // after the restart, the transfer did not have its effect and onMainAgain reports a
            // failure.
            m_IsUpdateDone = false;
            // Offered only while no update has been started, so a board that keeps its old version
            // is not offered the image again and again.
            if (m_UpdateCount <= 0) {
                m_State = MNG_UPDATE_READY;
                (void)m_Message->onUpdateChecked(true, m_FirmHolder.size());
                m_IsUpdateChecked = true;
            }
        }
    }
    // Skipped when an offer was made, since the outcome is then still open.
    if (m_State == MNG_MAIN) onMainAgain();
    return RECPLAY_OK;
}

// Starts the offered update when the update run mode is entered. Other modes, or no standing
// offer, change nothing and answer OK.
uint32_t RecPlayCommandManager::onRunModeChange(unsigned runMode) {
    if (runMode != RUN_MODE_FIRM_UPDATE || m_State != MNG_UPDATE_READY) return RECPLAY_OK;
    const unsigned char code = 1;
    const uint32_t size = m_FirmHolder.size();
    const std::vector<DataElem> elements = {DataElem{&code, 1},
                                            DataElem{reinterpret_cast<const unsigned char*>(&size), 4}};
    if (RECPLAY_FAILED(requestReal(RECPLAY_CMD_START_FIRM_UPDATE, elements))) return RECPLAY_NG;
    if (!m_FirmHolder.pointer() || size == 0) return RECPLAY_NG;
    (void)initFirmInfo(m_FirmHolder.pointer(), size);
    // Counted at the start and not at success, so a failed attempt also prevents a second offer.
    ++m_UpdateCount;
    // In boot mode 1 the transfer waits for the restart and its boot notice. Otherwise it begins
    // at once, and the reply to the start request sends the first block.
    if (m_BootMode == 1) {
        m_State = MNG_WAIT_SUB;
    } else {
        m_State = MNG_FIRM_UPDATE;
        (void)m_Message->onUpdateStart();
    }
    return RECPLAY_OK;
}

// The replies pace the transfer: each good one either sends the next block or, after the last,
// ends it.
uint32_t RecPlayCommandManager::onReceiveFirmUpdate(RecPlayData&, TypeList&, const T_RPP_HEADER& header,
                                                    const unsigned char* payload, unsigned length) {
    switch (header.packetKind) {
    case RPP_KIND_ACK:
        if (m_LinkState == LINK_SENT) m_LinkState = LINK_ACKED;
        return RECPLAY_OK;
    case RPP_KIND_NAK:
        if (m_LinkState == LINK_SENT) m_LinkState = LINK_IDLE;
        return RECPLAY_OK;
    case RPP_KIND_REPLY: break;
    default: return RECPLAY_OK;
    }
    if (m_LinkState != LINK_ACKED) return RECPLAY_OK;
    m_LinkState = LINK_IDLE;
    m_SentTime = 0;
    if (!payload || length == 0) return RECPLAY_OK;
    if (payload[0] != 0) {
        // The board rejected a step of the transfer: sending the rest would
        // leave it with a broken image. It restarts on its own.
        (void)clearFirmInfo();
        m_IsUpdateDone = false;
        m_State = MNG_WAIT_SUB;
        (void)m_Message->onUpdateFinished(false);
        m_IsUpdateFailReported = true;
        return RECPLAY_OK;
    }
    // Checked before sending, so the last block must be answered too. With three blocks, the
    // replies to blocks 1 and 2 send 2 and 3, and the reply to 3 finds 3 equal to 3.
    if (IsFinishFirmUpdate()) {
        m_State = MNG_WAIT_SUB;
        (void)clearFirmInfo();
        // Provisional until the version is read after the restart. The image information is
        // cleared first, or the next boot notice would begin the transfer anew.
        m_IsUpdateDone = true;
    } else {
        (void)sendFirmBlock();
    }
    return RECPLAY_OK;
}

void RecPlayCommandManager::answerDiag(int id, unsigned sequence, bool ok) {
    (void)DiagFramework::DiagAccessor::replyDiagResult(
        (int32_t)id, sequence, ok ? DiagFramework::DIAG_RESULT_PASS : DiagFramework::DIAG_RESULT_FAIL, nullptr);
}

// An id of 0 means that nothing is waiting. The record is cleared before answering, so one request
// gets one answer however many replies follow.
void RecPlayCommandManager::answerRecordedDiag(bool ok) {
    if (m_DiagId == 0) return;
    const int id = m_DiagId;
    const unsigned sequence = m_DiagSeqNo;
    m_DiagId = 0;
    m_DiagSeqNo = 0;
    answerDiag(id, sequence, ok);
}

uint32_t RecPlayCommandManager::requestDiag(int id, unsigned sequence, RecPlayData& data,
                                            const RecPlayCallbackList& callbacks) {
    // Only a start is accepted outside diagnosis; other commands are answered as failed at once.
    if (id != DiagFramework::DIAG_CMD_START && m_State != MNG_DIAG) {
        answerDiag(id, sequence, false);
        return RECPLAY_NG;
    }
    // Gives up on whatever the link was waiting for, so a diagnosis command need not wait for an
    // older reply.
    m_LinkState = LINK_IDLE;
    switch (id) {
    case DiagFramework::DIAG_CMD_END: {
        m_DiagId = 0;
        m_DiagSeqNo = 0;
        m_State = MNG_MAIN;
        (void)data.setState(RECPLAY_HOST_STATE_NORMAL);
        (void)runCallback(callbacks, RECPLAY_CALLBACK_HOST_STATE);
        // Takes the board out of the BOARDFF mode, so it does not outlast the diagnosis.
        if (data.getMode() == RECPLAY_MODE_BOARDFF) {
            const unsigned char mode = RECPLAY_MODE_BOARD0;
            (void)requestReal(RECPLAY_CMD_SET_MODE, {DataElem{&mode, 1}});
        }
        const unsigned char off = 0;
        (void)requestReal(RECPLAY_CMD_SET_DIAG, {DataElem{&off, 1}});
        // Answered without waiting for the board, unlike the start.
        answerDiag(id, sequence, true);
        return RECPLAY_OK;
    }
    case DiagFramework::DIAG_CMD_NONE:
    case DiagFramework::DIAG_CMD_ABORT:
    case DiagFramework::DIAG_CMD_INIT: answerDiag(id, sequence, true); return RECPLAY_OK;
    case DiagFramework::DIAG_CMD_START: {
        m_State = MNG_DIAG;
        (void)data.setState(RECPLAY_HOST_STATE_DIAG);
        (void)runCallback(callbacks, RECPLAY_CALLBACK_HOST_STATE);
        (void)requestBackground(RECPLAY_CMD_GET_FIRMWARE_VERSION, kNoBoardElements, nullptr);
        // Nothing is recorded until SetDiag has been sent, so a failure here is answered directly
        // and not a second time from a later packet.
        m_DiagId = 0;
        m_DiagSeqNo = 0;
        const unsigned char on = 1;
        if (!canRequest() || RECPLAY_FAILED(requestReal(RECPLAY_CMD_SET_DIAG, {DataElem{&on, 1}}))) {
            answerDiag(id, sequence, false);
            return RECPLAY_NG;
        }
        // Answered once the board has taken or refused SetDiag.
        m_DiagId = id;
        m_DiagSeqNo = sequence;
        return RECPLAY_OK;
    }
    case kDiagRecSdio: {
        // Only sequence 1 touches the audio driver; the others pass straight away.
        if (sequence != 1) {
            answerDiag(id, sequence, true);
            return RECPLAY_OK;
        }
        ORVANE::OrvaneAudioDeviceControlDriver& driver = ORVANE::OrvaneAudioDeviceControlDriver::getInstance();
        // Read before the change, so both rates can be put back after the answer. The answer
        // itself goes out while they are at 48000.
        unsigned systemHz = 0, playbackHz = 0;
        (void)driver.getSystemSamplingFrequency(systemHz);
        (void)driver.getPlaybackSamplingFrequency(playbackHz);
        (void)driver.setSystemSamplingFrequency(48000);
        (void)driver.setPlaybackSamplingFrequency(48000);
        answerDiag(id, sequence, true);
        (void)driver.setSystemSamplingFrequency(systemHz);
        (void)driver.setPlaybackSamplingFrequency(playbackHz);
        return RECPLAY_OK;
    }
    default: answerDiag(id, sequence, false); return RECPLAY_NG;
    }
}

// Forgets the recorded request, then accepts the control commands and any id that has a command
// name. The condition covers both sides of the ||, so either is enough.
uint32_t RecPlayCommandManager::replyDiag(int id, unsigned, int32_t) {
    m_DiagId = 0;
    m_DiagSeqNo = 0;
    const bool control = id == DiagFramework::DIAG_CMD_INIT || id == DiagFramework::DIAG_CMD_START ||
                         id == DiagFramework::DIAG_CMD_ABORT || id == DiagFramework::DIAG_CMD_NONE ||
                         id == DiagFramework::DIAG_CMD_END;
    return control || DiagFramework::DiagAccessor::getCommandName(id) ? RECPLAY_OK : RECPLAY_NG;
}

// Follows the same link steps as normal work, and settles the recorded start by the first refusal
// or usable reply.
uint32_t RecPlayCommandManager::onReceiveDiag(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                                              const unsigned char* payload, unsigned length) {
    if (!payload) return RECPLAY_NG;
    RECPLAY_CALLBACK_TYPE type = RECPLAY_CALLBACK_NONE;
    switch (header.packetKind) {
    case RPP_KIND_ACK:
        if (m_LinkState == LINK_SENT) m_LinkState = LINK_ACKED;
        return RECPLAY_OK;
    case RPP_KIND_NAK:
        if (m_LinkState == LINK_SENT) {
            m_LinkState = LINK_IDLE;
            // The board refused the request, so no reply will come to settle the recorded start.
            answerRecordedDiag(false);
        }
        return RECPLAY_OK;
    case RPP_KIND_REPLY: {
        if (m_LinkState != LINK_ACKED) return RECPLAY_OK;
        m_LinkState = LINK_IDLE;
        m_SentTime = 0;
        if (length == 0) return RECPLAY_OK;
        const unsigned char r = payload[0];
        (void)updateCache(data, type, header, r, payload + 1, length - 1);
        if (type != RECPLAY_CALLBACK_NONE) types.push_back(type);
        if (header.commandId == RECPLAY_CMD_GET_FIRMWARE_VERSION) storeBoardVersion(data);
        // SetDiag goes out before the queued version request, so its result decides the start; the
        // version reply then finds nothing recorded.
        answerRecordedDiag(r == 0);
        return RECPLAY_OK;
    }
    case RPP_KIND_NOTIFY: {
        // A notification has no result byte, so 0 is passed with the whole payload, whereas a
        // reply gives its first byte as the result.
        const uint32_t r = updateCache(data, type, header, 0, payload, length);
        if (type != RECPLAY_CALLBACK_NONE) types.push_back(type);
        return r;
    }
    default: return RECPLAY_OK;
    }
}

}  // namespace RecPlay
