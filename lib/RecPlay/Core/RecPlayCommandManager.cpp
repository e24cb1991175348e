#include "RecPlay/Core/RecPlayCommandManager.h"

#include <string.h>

#include <new>
#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayData.h"
#include "UI/PLIO/ComPort/ICommPort.h"
#include "WMSG/WarningManager.h"
#include "dbgc/dbgc_output.h"
#include "oswrap/oswrap.h"

namespace RecPlay {

namespace {

// The ids the holder registers, in order; those without a command class are refused.
const uint8_t kRegisteredCommandIds[] = {
    1,   2,   3,   4,   5,   6,   16,  17,  18,  19,  20,  21,  22,  23,  24,  25,  26,  32,  33,  34,
    35,  48,  49,  50,  51,  52,  53,  64,  65,  66,  67,  80,  81,  82,  83,  84,  85,  86,  96,  112,
    127, 129, 130, 176, 177, 208, 209, 210, 211, 212, 213, 240};

const char* const kBoardFailureNames[] = {"OverCurrent",    "StorageFull",  "AccessFailure", "FormatDisable",
                                          "ForceStop",      "Jumpiness",    "DriverAccess",  "AudioAppAccess",
                                          "SystemError",    "AudioOverRun", "AudioUnderRun"};

const std::vector<DataElem> kNoElements;

// Field "Setup" of the family collection.
const unsigned kSetupFieldIndex = 3;

}  // namespace

// ---- command holder

RecPlayCommandHolder::RecPlayCommandHolder() {
    for (uint8_t id : kRegisteredCommandIds) (void)registCommand(id);
}

RecPlayCommandHolder::~RecPlayCommandHolder() = default;

uint32_t RecPlayCommandHolder::registCommand(unsigned char id) {
    if (m_Commands.count(id)) return RECPLAY_OK;
    IRecPlayCommand* command = create(id);
    if (!command) return RECPLAY_NG;
    m_Commands[id].reset(command);
    return RECPLAY_OK;
}

IRecPlayCommand* RecPlayCommandHolder::create(unsigned char id) {
    switch (id) {
    case RECPLAY_CMD_SET_VOLUME_NAME: return new (std::nothrow) RecPlayCommandSetVolumeName;
    case RECPLAY_CMD_GET_VOLUME_NAME: return new (std::nothrow) RecPlayCommandGetVolumeName;
    case RECPLAY_CMD_FORMAT_STORAGE: return new (std::nothrow) RecPlayCommandFormatStorage;
    case RECPLAY_CMD_GET_STORAGE_INFO: return new (std::nothrow) RecPlayCommandGetStorageInfo;
    case RECPLAY_CMD_GET_STORAGE_CONNECT:
    case RECPLAY_NOTIFY_STORAGE_CONNECT: return new (std::nothrow) RecPlayCommandGetStorageConnect;
    case RECPLAY_CMD_GET_IOS_CONNECT:
    case RECPLAY_NOTIFY_IOS_CONNECT: return new (std::nothrow) RecPlayCommandGetiOSConnect;
    case RECPLAY_CMD_GET_FILE_LIST: return new (std::nothrow) RecPlayCommandGetFileList;
    case RECPLAY_CMD_RENAME_FILE: return new (std::nothrow) RecPlayCommandRenameFile;
    case RECPLAY_CMD_DELETE_FILE: return new (std::nothrow) RecPlayCommandDeleteFile;
    case RECPLAY_CMD_MAKE_DIR: return new (std::nothrow) RecPlayCommandMakeDir;
    case RECPLAY_CMD_DELETE_DIR: return new (std::nothrow) RecPlayCommandDeleteDir;
    case RECPLAY_CMD_RENAME_DIR: return new (std::nothrow) RecPlayCommandRenameDir;
    case RECPLAY_CMD_SET_CURRENT_DIR: return new (std::nothrow) RecPlayCommandSetCurrentDir;
    case RECPLAY_CMD_GET_PCM_INFO: return new (std::nothrow) RecPlayCommandGetPcmInfo;
    case RECPLAY_CMD_GET_MP3_INFO: return new (std::nothrow) RecPlayCommandGetMp3Info;
    case RECPLAY_CMD_PLAY: return new (std::nothrow) RecPlayCommandPlay;
    case RECPLAY_CMD_PAUSE: return new (std::nothrow) RecPlayCommandPause;
    case RECPLAY_CMD_STOP:
    case RECPLAY_NOTIFY_STOP: return new (std::nothrow) RecPlayCommandStop;
    case RECPLAY_CMD_SET_PLAY_POSITION: return new (std::nothrow) RecPlayCommandSetPlayPosition;
    case RECPLAY_CMD_REC_PCM: return new (std::nothrow) RecPlayCommandRecPCM;
    case RECPLAY_CMD_REC_MP3: return new (std::nothrow) RecPlayCommandRecMp3;
    case RECPLAY_CMD_GET_FIRMWARE_VERSION: return new (std::nothrow) RecPlayCommandGetFirmwareVersion;
    case RECPLAY_CMD_START_FIRM_UPDATE: return new (std::nothrow) RecPlayCommandStartFirmUpdate;
    case RECPLAY_CMD_SEND_FIRM_BLOCK: return new (std::nothrow) RecPlayCommandSendFirmBlock;
    case RECPLAY_CMD_GET_MFI_VERSION: return new (std::nothrow) RecPlayCommandGetMfiVersion;
    case RECPLAY_CMD_SET_MODE: return new (std::nothrow) RecPlayCommandSetMode;
    case RECPLAY_CMD_GET_MAX_PACKET_LEN: return new (std::nothrow) RecPlayCommandGetMaxPacketLen;
    case RECPLAY_CMD_SEND_TO_IOS: return new (std::nothrow) RecPlayCommandSendToiOS;
    case RECPLAY_CMD_SET_VBUS: return new (std::nothrow) RecPlayCommandSetVBUS;
    case RECPLAY_CMD_SET_MUTE_MFI: return new (std::nothrow) RecPlayCommandSetMuteMFI;
    case RECPLAY_CMD_SET_IRQ_MFI: return new (std::nothrow) RecPlayCommandSetIrqMFI;
    case RECPLAY_CMD_GET_MODE: return new (std::nothrow) RecPlayCommandGetMode;
    case RECPLAY_CMD_SET_DIAG: return new (std::nothrow) RecPlayCommandSetDiag;
    case RECPLAY_CMD_RESUME_OVER_CURRENT: return new (std::nothrow) RecPlayCommandResumeOverCurrent;
    case RECPLAY_CMD_DEBUG: return new (std::nothrow) RecPlayCommandDebug;
    case RECPLAY_NOTIFY_POSITION: return new (std::nothrow) RecPlayCommandNotifyPosition;
    case RECPLAY_NOTIFY_MODE: return new (std::nothrow) RecPlayCommandNotifyMode;
    case RECPLAY_NOTIFY_IOS_DATA: return new (std::nothrow) RecPlayCommandNotifyiOSData;
    case RECPLAY_NOTIFY_MUTE: return new (std::nothrow) RecPlayCommandNotifyMute;
    case RECPLAY_NOTIFY_UVLO: return new (std::nothrow) RecPlayCommandNotifyUVLO;
    case RECPLAY_NOTIFY_VBUS: return new (std::nothrow) RecPlayCommandNotifyVBUS;
    case RECPLAY_NOTIFY_FAILURE: return new (std::nothrow) RecPlayCommandNotifyFailure;
    default: return nullptr;
    }
}

IRecPlayCommand* RecPlayCommandHolder::get(unsigned char id) const {
    auto it = m_Commands.find(id);
    return it == m_Commands.end() ? nullptr : it->second.get();
}

uint32_t RecPlayCommandHolder::unregistCommandAll() {
    m_Commands.clear();
    return RECPLAY_OK;
}

// ---- notices

uint32_t RecPlayMessage::onUpdateChecked(bool, unsigned) const { return RECPLAY_OK; }
uint32_t RecPlayMessage::onUpdateStart() const { return RECPLAY_OK; }
uint32_t RecPlayMessage::onUpdateProgress(unsigned, unsigned) const { return RECPLAY_OK; }
uint32_t RecPlayMessage::onUpdateFinished(bool) const { return RECPLAY_OK; }
uint32_t RecPlayMessage::onConnectUnsupported() const {
    (void)WMSG::requestWarningMessage("WMID_RECORDER_UNSUPORTED_DEVICE");
    return RECPLAY_OK;
}

// ---- manager

RecPlayCommandManager::RecPlayCommandManager(const RecPlayMessage* message)
    : m_Message(message ? message : &m_BuiltInMessage) {}

RecPlayCommandManager::~RecPlayCommandManager() { clearBackground(); }

uint32_t RecPlayCommandManager::now() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

uint32_t RecPlayCommandManager::stamp() {
    const uint32_t ms = now();
    return ms != 0 ? ms : 1;
}

uint32_t RecPlayCommandManager::initialize(COMM::ICommPort& port) {
    m_pPort = &port;
    m_InitTime = now();
    const std::string folder = ORVANE::OrvaneProductInfo::getInstance()->firmwarePath();
    (void)m_FirmHolder.load(folder.c_str(), "KRREC_", "bin");
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::release() {
    // Back to the state of construction, so that a later initialize starts afresh.
    clearBackground();
    m_pPort = nullptr;
    m_State = MNG_MAIN;
    m_LinkState = LINK_IDLE;
    m_SentTime = m_DspChangeTime = m_DspState = 0;
    m_RecFormatChangeTime = m_RecFormatState = m_LockFs = 0;
    (void)clearFirmInfo();
    (void)m_FirmHolder.clear(false);
    m_BootMode = 0;
    m_IsUpdateDone = m_IsUpdateFailReported = false;
    m_UpdateCount = 0;
    m_DiagId = 0;
    m_DiagSeqNo = 0;
    return RECPLAY_OK;
}

void RecPlayCommandManager::clearBackground() {
    for (BackgroundRequest& r : m_Background) delete[] r.ownedBuffer;
    m_Background.clear();
}

bool RecPlayCommandManager::canRequest() const {
    return m_pPort && (m_State == MNG_MAIN || m_State == MNG_DIAG || m_State > MNG_UPDATE_READY) &&
           m_LinkState == LINK_IDLE;
}

bool RecPlayCommandManager::canRequestByCmd(unsigned char id) const {
    switch (id) {
    case RECPLAY_CMD_PLAY: return m_DspState == 2 && m_LockFs != 0;
    case RECPLAY_CMD_REC_PCM:
    case RECPLAY_CMD_REC_MP3: return m_DspState == 2 && m_LockFs != 0 && m_RecFormatState == 0;
    default: return true;
    }
}

uint32_t RecPlayCommandManager::request(unsigned char id, const std::vector<DataElem>& elements) {
    if (canRequest()) return canRequestByCmd(id) ? requestReal(id, elements) : RECPLAY_NG;
    if (m_LinkState != LINK_IDLE && tryDelayRequest(id, elements)) return RECPLAY_OK;
    return RECPLAY_NG;
}

uint32_t RecPlayCommandManager::requestReal(unsigned char id, const std::vector<DataElem>& elements) {
    IRecPlayCommand* command = m_Holder.get(id);
    if (!command || !m_pPort) return RECPLAY_NG;
    unsigned written = 0;
    if (RECPLAY_FAILED(command->encode(m_SendArea + RPP_HEADER_SIZE, RPP_PAYLOAD_AREA, written, elements)) ||
        written > RPP_PAYLOAD_AREA)
        return RECPLAY_NG;
    T_RPP_HEADER header;
    uint32_t framed = 0;
    if (RECPLAY_FAILED(rpp_MakeHeader(&header, RPP_KIND_REQUEST, id, (uint16_t)written)) ||
        RECPLAY_FAILED(rpp_EncodeHeader(m_SendArea, RPP_HEADER_SIZE, &header)) ||
        RECPLAY_FAILED(rpp_EncodeSlip(m_FrameArea, sizeof m_FrameArea, &framed, m_SendArea, RPP_HEADER_SIZE + written)))
        return RECPLAY_NG;
    unsigned sent = 0;
    if (m_pPort->sendRaw(m_FrameArea, framed, sent) < 0) return RECPLAY_NG;
    m_LinkState = LINK_SENT;
    m_SentTime = stamp();
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::requestBackground(unsigned char id, const std::vector<DataElem>& elements,
                                                  unsigned char* ownedBuffer) {
    if (isBackground(id)) {
        delete[] ownedBuffer;
        return RECPLAY_NG;
    }
    m_Background.push_back(BackgroundRequest{id, elements, ownedBuffer});
    return RECPLAY_OK;
}

bool RecPlayCommandManager::isBackground(unsigned char id) const {
    for (const BackgroundRequest& r : m_Background)
        if (r.command == id) return true;
    return false;
}

bool RecPlayCommandManager::requestRestructure(unsigned char id, const std::vector<DataElem>& elements) {
    if (elements.empty()) return !RECPLAY_FAILED(requestBackground(id, elements, nullptr));
    size_t total = 1;
    for (const DataElem& e : elements) total += e.length;
    unsigned char* copy = new (std::nothrow) unsigned char[total];
    if (!copy) return false;
    std::vector<DataElem> moved;
    moved.reserve(elements.size());
    size_t at = 0;
    for (const DataElem& e : elements) {
        if (e.length && e.data) memcpy(copy + at, e.data, e.length);
        moved.push_back(DataElem{e.data ? copy + at : nullptr, e.length});
        at += e.length;
    }
    return !RECPLAY_FAILED(requestBackground(id, moved, copy));
}

bool RecPlayCommandManager::tryDelayRequest(unsigned char id, const std::vector<DataElem>& elements) {
    if ((id != RECPLAY_CMD_REC_PCM && id != RECPLAY_CMD_REC_MP3) || m_LinkState == LINK_IDLE) return false;
    return requestRestructure(id, elements);
}

RECPLAY_HOST_STATE RecPlayCommandManager::convertState(MngState state) const {
    return state > MNG_UPDATE_READY ? RECPLAY_HOST_STATE_NONE : (RECPLAY_HOST_STATE)(state + 1);
}

uint32_t RecPlayCommandManager::runCallback(const RecPlayCallbackList& callbacks, RECPLAY_CALLBACK_TYPE type) const {
    // By index, without a copy (position notifications allocate nothing): an
    // observer may register or unregister from inside its call. One that took
    // itself out leaves its successor at the same index.
    for (size_t i = 0; i < callbacks.size();) {
        IRecPlayCallback* cb = callbacks[i];
        if (cb) (void)cb->notifyRecPlayHost(type);
        if (i < callbacks.size() && callbacks[i] == cb) ++i;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::updateCache(RecPlayData& data, RECPLAY_CALLBACK_TYPE& type, const T_RPP_HEADER& header,
                                            unsigned char result, const unsigned char* payload, unsigned length) {
    IRecPlayCommand* command = m_Holder.get(header.commandId);
    if (!command) return RECPLAY_OK;
    return command->decode(type, data, result, payload, length) & RECPLAY_NG;
}

uint32_t RecPlayCommandManager::onReceive(RecPlayData& data, const RecPlayCallbackList& callbacks,
                                          const unsigned char* frame, unsigned length) {
    if (!frame || length == 0) return RECPLAY_NG;
    uint32_t unframed = 0;
    T_RPP_HEADER header;
    if (rpp_DecodeSlip(m_RecvArea, sizeof m_RecvArea, &unframed, frame, length) != RPP_OK ||
        rpp_DecodeHeader(&header, m_RecvArea, unframed) != RPP_OK)
        return RECPLAY_NG;
    const unsigned payloadLength = unframed - RPP_HEADER_SIZE;
    if (payloadLength < header.payloadLength) return RECPLAY_NG;
    const unsigned char* payload = m_RecvArea + RPP_HEADER_SIZE;
    debugPrintCommandInfo(header, payload, payloadLength);

    const MngState before = m_State;
    TypeList types;
    uint32_t result = RECPLAY_OK;
    if (header.packetKind == RPP_KIND_NOTIFY && header.commandId == RECPLAY_NOTIFY_BOOT) {
        m_State = MNG_WAIT_SUB;
        m_LinkState = LINK_IDLE;
        result = onReceiveWaitSub(data, types, header, payload, payloadLength);
    } else {
        switch (m_State) {
        case MNG_WAIT_SUB: result = onReceiveWaitSub(data, types, header, payload, payloadLength); break;
        case MNG_MAIN: result = onReceiveMain(data, types, header, payload, payloadLength); break;
        case MNG_FIRM_UPDATE: result = onReceiveFirmUpdate(data, types, header, payload, payloadLength); break;
        case MNG_DIAG: result = onReceiveDiag(data, types, header, payload, payloadLength); break;
        default: break;
        }
    }
    if (m_State != before) {
        (void)data.setState(convertState(m_State));
        (void)runCallback(callbacks, RECPLAY_CALLBACK_HOST_STATE);
    }
    for (RECPLAY_CALLBACK_TYPE t : types)
        if (t != RECPLAY_CALLBACK_NONE) (void)runCallback(callbacks, t);
    return result & RECPLAY_NG;
}

void RecPlayCommandManager::queueWithName(unsigned char id, const std::string& name) {
    unsigned char* copy = new (std::nothrow) unsigned char[name.size() + 1];
    if (!copy) return;
    memcpy(copy, name.c_str(), name.size() + 1);
    (void)requestBackground(id, {DataElem{copy, (uint32_t)name.size()}}, copy);
}

void RecPlayCommandManager::queueStorageRefresh(RecPlayData& data, bool withFileList) {
    (void)data.setWaitStorageFlag(true);
    (void)data.setUsbStorageAccess(true);
    (void)requestBackground(RECPLAY_CMD_GET_STORAGE_INFO, kNoElements, nullptr);
    if (withFileList) (void)requestBackground(RECPLAY_CMD_GET_FILE_LIST, kNoElements, nullptr);
}

uint32_t RecPlayCommandManager::onReceiveMain(RecPlayData& data, TypeList& types, const T_RPP_HEADER& header,
                                              const unsigned char* payload, unsigned length) {
    if (!payload) return RECPLAY_NG;
    RECPLAY_CALLBACK_TYPE type = RECPLAY_CALLBACK_NONE;
    uint32_t result = RECPLAY_OK;
    const uint8_t id = header.commandId;
    switch (header.packetKind) {
    case RPP_KIND_ACK:
        if (m_LinkState == LINK_SENT) {
            m_LinkState = LINK_IDLE;
            m_SentTime = 0;
        }
        return RECPLAY_OK;
    case RPP_KIND_NAK:
        if (m_LinkState == LINK_SENT) m_LinkState = LINK_IDLE;
        return RECPLAY_OK;
    case RPP_KIND_REPLY: {
        if (length == 0) return RECPLAY_OK;
        const unsigned char r = payload[0];
        if (!m_Holder.get(id)) return RECPLAY_OK;
        (void)updateCache(data, type, header, r, payload + 1, length - 1);
        if (r != 0) {
            switch (id) {
            case RECPLAY_CMD_GET_VOLUME_NAME:
            case RECPLAY_CMD_GET_STORAGE_INFO:
            case RECPLAY_CMD_GET_STORAGE_CONNECT:
            case RECPLAY_CMD_GET_IOS_CONNECT:
            case RECPLAY_CMD_GET_FILE_LIST:
            case RECPLAY_CMD_GET_MODE: type = RECPLAY_CALLBACK_NONE; break;
            case RECPLAY_CMD_GET_PCM_INFO:
            case RECPLAY_CMD_GET_MP3_INFO:
                if (data.isSearchEnd(nullptr)) (void)data.clearFileList(nullptr);
                (void)requestBackground(RECPLAY_CMD_GET_FILE_LIST, kNoElements, nullptr);
                type = RECPLAY_CALLBACK_COMMAND_FAILED;
                break;
            default: break;
            }
            break;
        }
        switch (id) {
        case RECPLAY_CMD_GET_STORAGE_INFO:
            if (data.getVolumeName().empty())
                (void)requestBackground(RECPLAY_CMD_GET_VOLUME_NAME, kNoElements, nullptr);
            break;
        case RECPLAY_CMD_GET_FILE_LIST:
            if (type == RECPLAY_CALLBACK_FILE_LIMIT) {
                (void)data.setSearchEnd(nullptr);
            } else if (length == 1) {
                type = RECPLAY_CALLBACK_DIR_UPDATED;
                (void)data.setSearchEnd(nullptr);
            }
            break;
        case RECPLAY_CMD_DELETE_FILE:
        case RECPLAY_CMD_DELETE_DIR:
            (void)requestBackground(RECPLAY_CMD_GET_STORAGE_INFO, kNoElements, nullptr);
            break;
        case RECPLAY_CMD_SET_CURRENT_DIR:
            if (data.isSearchEnd(nullptr)) (void)data.clearFileList(nullptr);
            (void)requestBackground(RECPLAY_CMD_GET_FILE_LIST, kNoElements, nullptr);
            break;
        case RECPLAY_CMD_GET_MODE:
            if (data.getMode() == RECPLAY_MODE_USB_STORAGE && !data.isWaitStorageInfo()) queueStorageRefresh(data, true);
            break;
        default: break;
        }
        break;
    }
    case RPP_KIND_NOTIFY: {
        if (RECPLAY_FAILED(updateCache(data, type, header, 0, payload, length))) {
            types.push_back(type);
            return RECPLAY_NG;
        }
        if (id == RECPLAY_NOTIFY_STOP) {
            std::string name;
            (void)data.getRecName(name);
            if (!name.empty()) {
                if (name.find(".wav") != std::string::npos)
                    queueWithName(RECPLAY_CMD_GET_PCM_INFO, name);
                else if (name.find(".mp3") != std::string::npos)
                    queueWithName(RECPLAY_CMD_GET_MP3_INFO, name);
                (void)data.setRecName(std::string());
                queueStorageRefresh(data, false);
            }
        } else if (id == RECPLAY_NOTIFY_STORAGE_CONNECT) {
            if (data.getUsbStorageConnectState() != STORAGE_CONNECT_NONE) queueStorageRefresh(data, true);
        }
        break;
    }
    default: return RECPLAY_OK;
    }
    if (type != RECPLAY_CALLBACK_NONE) {
        types.push_back(type);
        if (type == RECPLAY_CALLBACK_STORAGE_CONNECT &&
            data.getUsbStorageConnectState() == STORAGE_CONNECT_CODEFF)
            (void)m_Message->onConnectUnsupported();
    }
    return result;
}

void RecPlayCommandManager::debugPrintCommandInfo(const T_RPP_HEADER& header, const unsigned char* payload,
                                                  unsigned length) const {
    switch (header.commandId) {
    case RECPLAY_NOTIFY_UVLO: (void)dbgPrintf("[i]Recorder Receive Notify, UVLO\n"); break;
    case RECPLAY_NOTIFY_VBUS:
        (void)dbgPrintf("[i]Recorder Receive Notify, VBUS %s\n", length == 0 ? "" : payload[0] ? "on" : "off");
        break;
    case RECPLAY_NOTIFY_FAILURE: {
        const unsigned code = length ? payload[0] : 0xFFFFFFFFu;
        const unsigned known = sizeof kBoardFailureNames / sizeof kBoardFailureNames[0];
        (void)dbgPrintf("[i]Recorder Receive Notify, Failure : %s\n", code < known ? kBoardFailureNames[code] : "unknown");
        if (code == 1) (void)WMSG::requestWarningMessage("WMID_RECORDER_USBMEM_FULL_RECSTOP");
        if (code == 2) (void)WMSG::requestWarningMessage("WMID_RECORDER_USBBUSY_RECORDER_STOP");
        if (code == 4) (void)WMSG::requestWarningMessage("WMID_RECORDER_USBMEM_UNMOUNT");
        break;
    }
    default: break;
    }
}

uint32_t RecPlayCommandManager::onTimer(const RecPlayCallbackList* callbacks) {
    if (!m_Background.empty() && canRequest()) {
        BackgroundRequest next = m_Background.front();
        m_Background.erase(m_Background.begin());
        (void)requestReal(next.command, next.elements);
        delete[] next.ownedBuffer;
    }
    const uint32_t t = now();
    if (m_SentTime && t - m_SentTime > SENT_TIMEOUT_MS) {
        const bool outstanding = m_LinkState != LINK_IDLE;
        m_LinkState = LINK_IDLE;
        m_SentTime = 0;
        // The request is not repeated, but its sender learns it went unanswered.
        if (outstanding) {
            if (m_State == MNG_DIAG) answerRecordedDiag(false);
            if (callbacks) (void)runCallback(*callbacks, RECPLAY_CALLBACK_COMMAND_FAILED);
        }
    }
    if (m_DspChangeTime && t - m_DspChangeTime > SETTLE_MS) {
        m_DspState &= ~(uint32_t)DSP_SETTLING;
        m_DspChangeTime = 0;
    }
    if (m_RecFormatChangeTime && t - m_RecFormatChangeTime > SETTLE_MS) {
        m_RecFormatChangeTime = 0;
        m_RecFormatState = 0;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::onDspStateChange(unsigned state) {
    m_DspChangeTime = 0;
    if (state == 2 && m_DspState != 2) {
        m_DspChangeTime = stamp();
        m_DspState = 2 | DSP_SETTLING;
    } else {
        m_DspState = state;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::onLockFsChange(unsigned value) {
    m_LockFs = value;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::onRecFormatStateChange(unsigned state) {
    m_RecFormatChangeTime = 0;
    if (state == 1) {
        m_RecFormatChangeTime = stamp();
    }
    m_RecFormatState = state;
    return RECPLAY_OK;
}

uint32_t RecPlayCommandManager::checkRecFormatToLockFs(RecPlayData* data) {
    if (!data) return RECPLAY_NG;
    static const char* const kClockSources[] = {"INT48000", "INT96000", "DANTE48000", "DANTE96000"};
    const char* fallback =
        ORVANE::OrvaneProductInfo::getInstance()->productType() == ORVANE::PRODUCT_RV8 ? "DANTE96000" : "INT96000";
    MMSFUNC::FieldCollectionForKR collection;
    MMSFUNC::MMSAddress format(&collection, kSetupFieldIndex, nullptr, "Recorder/Record/Format");
    MMSFUNC::MMSAddress source(&collection, kSetupFieldIndex, nullptr, "WordClock/Source");
    const KVariant formatValue = format.getValue();
    const KVariant sourceValue = source.getValue();
    const std::string formatText = formatValue.toString() ? formatValue.toString() : "";
    const std::string sourceText = sourceValue.toString() ? sourceValue.toString() : "";
    bool known = false;
    for (const char* s : kClockSources) known = known || sourceText == s;
    if (!known) (void)source.setValueStr(fallback, 0, 1, 0, 0, 0);
    const unsigned wav48 = 3, wav96 = 4;
    if (formatText.empty()) {
        const unsigned row = sourceText.find("48000") != std::string::npos ? wav48 : wav96;
        (void)format.setValue(KVariant(data->getRecorderFormatName(row), 20), 0, 1, 0, 0, 0);
    }
    if (formatText.find("96kHz") != std::string::npos && sourceText.find("96000") == std::string::npos)
        (void)format.setValue(KVariant(data->getRecorderFormatName(wav48), 20), 0, 1, 0, 0, 0);
    return RECPLAY_OK;
}

}  // namespace RecPlay
