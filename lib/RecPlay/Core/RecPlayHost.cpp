#include "RecPlay/Core/RecPlayHost.h"

#include <string.h>

#include <algorithm>
#include <new>

#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecPlayMutex.h"
#include "UI/PLIO/ComPort/ICommPort.h"

namespace RecPlay {

const std::vector<DataElem> RecPlayHost::m_NullElems;

namespace {

// Reads taken in one run() while the port fills every room offered.
const int kReadsPerRun = 8;

DataElem hostText(const char* text) {
    return DataElem{reinterpret_cast<const unsigned char*>(text), (uint32_t)strlen(text)};
}

template <typename T>
DataElem hostValue(const T& value) {
    return DataElem{reinterpret_cast<const unsigned char*>(&value), (uint32_t)sizeof value};
}

RecPlayData& emptyRecPlayData() {
    static RecPlayData empty(nullptr, RecPlayData::NO_SONG_LIMIT);
    return empty;
}

}  // namespace

// ---- RecPlayHost

RecPlayHost::~RecPlayHost() {
    (void)release();
    (void)m_Recv.release();
    m_Callbacks.clear();
}

uint32_t RecPlayHost::initialize(COMM::ICommPort& port, RecPlayData* data) {
    m_pPort = &port;
    (void)m_Manager.initialize(port);
    if (data) {
        m_pData = data;
    } else if (!m_pData) {
        m_pData = new (std::nothrow) RecPlayData(nullptr, RecPlayData::NO_SONG_LIMIT);
        m_OwnsData = m_pData != nullptr;
        if (!m_pData) return RECPLAY_NG;
    }
    return m_Recv.init(RPP_RECV_BUFFER_SIZE);
}

uint32_t RecPlayHost::release() {
    if (m_OwnsData) delete m_pData;
    m_OwnsData = false;
    m_pData = nullptr;
    m_pPort = nullptr;
    (void)m_Manager.release();
    return RECPLAY_OK;
}

RecPlayData* RecPlayHost::getRecPlayData() { return m_pData ? m_pData : &emptyRecPlayData(); }

uint32_t RecPlayHost::registCallback(IRecPlayCallback& callback) {
    if (std::find(m_Callbacks.begin(), m_Callbacks.end(), &callback) != m_Callbacks.end()) return RECPLAY_NG;
    m_Callbacks.push_back(&callback);
    return RECPLAY_OK;
}

uint32_t RecPlayHost::unregistCallback(IRecPlayCallback& callback) {
    m_Callbacks.erase(std::remove(m_Callbacks.begin(), m_Callbacks.end(), &callback), m_Callbacks.end());
    return RECPLAY_OK;
}

uint32_t RecPlayHost::notifyCallbacks(RECPLAY_CALLBACK_TYPE type) { return m_Manager.runCallback(m_Callbacks, type); }

uint32_t RecPlayHost::sendRequest(unsigned char id, const std::vector<DataElem>& elements) {
    return m_Manager.request(id, elements) & RECPLAY_NG;
}

void RecPlayHost::dispatchHeld() {
    uint32_t taken = 0;
    while (taken < m_Recv.pos()) {
        uint32_t start = 0, length = 0;
        (void)rpp_GetPacketPos(&start, &length, m_Recv.get(taken), m_Recv.pos() - taken);
        if (length == 0) break;
        const unsigned char* frame = m_Recv.get(taken + start);
        taken += start + length;
        (void)m_Manager.onReceive(*m_pData, m_Callbacks, frame, length);
    }
    if (taken) (void)m_Recv.swap(taken, m_Recv.pos() - taken);
}

uint32_t RecPlayHost::run() {
    if (!m_pPort || !m_pData || m_Recv.size() == 0) return RECPLAY_NG;
    for (int pass = 0; pass < kReadsPerRun; ++pass) {
        const uint32_t room = m_Recv.size() - m_Recv.pos();
        unsigned got = 0;
        if (m_pPort->receiveRaw(m_Recv.get(m_Recv.pos()), room, got) < 0) return RECPLAY_NG;
        if (got > room) return RECPLAY_NG;  // the port wrote past what it was given
        (void)m_Recv.add(got);
        dispatchHeld();
        // A full buffer without a complete packet could never take another
        // byte: keep what may start a frame and read on.
        if (m_Recv.pos() == m_Recv.size()) (void)m_Recv.recover();
        if (got < room) break;
    }
    return RECPLAY_OK;
}

uint32_t RecPlayHost::onTimer() { return (void)m_Manager.onTimer(&m_Callbacks), RECPLAY_OK; }
uint32_t RecPlayHost::onRunModeChange(unsigned mode) { return (void)m_Manager.onRunModeChange(mode), RECPLAY_OK; }
uint32_t RecPlayHost::onDspStateChange(unsigned state) { return (void)m_Manager.onDspStateChange(state), RECPLAY_OK; }
uint32_t RecPlayHost::onLockFsChange(unsigned value) { return (void)m_Manager.onLockFsChange(value), RECPLAY_OK; }
uint32_t RecPlayHost::onRecFormatStateChange(unsigned state) {
    return (void)m_Manager.onRecFormatStateChange(state), RECPLAY_OK;
}

uint32_t RecPlayHost::requestSetUsbStrageVolumeName(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_SET_VOLUME_NAME, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestGetUsbStrageVolumeName() { return sendRequest(RECPLAY_CMD_GET_VOLUME_NAME, m_NullElems); }
uint32_t RecPlayHost::requestFormatUsbStrage(const char* volumeName) {
    return volumeName ? sendRequest(RECPLAY_CMD_FORMAT_STORAGE, {hostText(volumeName)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestGetUsbStrageInfo() { return sendRequest(RECPLAY_CMD_GET_STORAGE_INFO, m_NullElems); }
uint32_t RecPlayHost::requestGetFileList() { return sendRequest(RECPLAY_CMD_GET_FILE_LIST, m_NullElems); }
uint32_t RecPlayHost::requestRenameFile(const char* from, const char* to) {
    return from && to ? sendRequest(RECPLAY_CMD_RENAME_FILE, {hostText(from), hostText(to)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestDeleteFile(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_DELETE_FILE, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestMakeDirectory(const char* name, const TimeInfo& time) {
    return name ? sendRequest(RECPLAY_CMD_MAKE_DIR, {hostText(name), hostValue(time)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestDeleteDirectory(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_DELETE_DIR, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestRenameDirectory(const char* from, const char* to) {
    return from && to ? sendRequest(RECPLAY_CMD_RENAME_DIR, {hostText(from), hostText(to)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestChangeCurrentDirectory(const char* path) {
    return path ? sendRequest(RECPLAY_CMD_SET_CURRENT_DIR, {hostText(path)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestGetCurrentDirectory() { return sendRequest(RECPLAY_CMD_GET_CURRENT_DIR, m_NullElems); }
uint32_t RecPlayHost::requestSaveFile(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_SAVE_FILE, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestLoadFile(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_LOAD_FILE, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestGetPcmMetaData(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_GET_PCM_INFO, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestSetPcmOptionMetaData(const char* a, const char* b, const char* c) {
    return a && b && c ? sendRequest(RECPLAY_CMD_SET_PCM_OPTION, {hostText(a), hostText(b), hostText(c)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestGetMp3MetaData(const char* name) {
    return name ? sendRequest(RECPLAY_CMD_GET_MP3_INFO, {hostText(name)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestSetMp3OptionMetaData(const char* a, const char* b, const char* c) {
    return a && b && c ? sendRequest(RECPLAY_CMD_SET_MP3_OPTION, {hostText(a), hostText(b), hostText(c)}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestPlay(const char* name, bool play) {
    const unsigned char flag = play ? 1 : 0;
    return sendRequest(RECPLAY_CMD_PLAY, {hostText(name ? name : ""), DataElem{&flag, 1}});
}
uint32_t RecPlayHost::requestPause() { return sendRequest(RECPLAY_CMD_PAUSE, m_NullElems); }
uint32_t RecPlayHost::requestStop(bool forced) {
    const unsigned char flag = forced ? 1 : 0;
    return sendRequest(RECPLAY_CMD_STOP, {DataElem{&flag, 1}});
}
uint32_t RecPlayHost::requestChangePosition(unsigned position) {
    // The board takes 16 bits; a larger position would seek somewhere else.
    if (position > 0xFFFF) return RECPLAY_NG;
    const uint16_t value = (uint16_t)position;
    return sendRequest(RECPLAY_CMD_SET_PLAY_POSITION, {hostValue(value)});
}
namespace {
// A recording with its parameters, or (name null and no parameters) the
// bare start: one element of no bytes.
template <typename Params>
uint32_t hostRecordingRequest(RecPlayHost& host, unsigned char id, const char* name, const Params* params,
                              const PcmOptMetaData* options, const TimeInfo* time) {
    static const unsigned char none = 0;
    if (!params) return host.sendRequest(id, {DataElem{&none, 0}});
    if (!name) return RECPLAY_NG;
    return host.sendRequest(id, {hostText(name), hostValue(*params), hostValue(*options), hostValue(*time)});
}
}  // namespace

uint32_t RecPlayHost::requestRecPcm(const char* name, const PcmMetaData& pcm, const PcmOptMetaData& options,
                                    const TimeInfo& time) {
    return hostRecordingRequest(*this, RECPLAY_CMD_REC_PCM, name, &pcm, &options, &time);
}
uint32_t RecPlayHost::requestRecPcm() {
    return hostRecordingRequest<PcmMetaData>(*this, RECPLAY_CMD_REC_PCM, nullptr, nullptr, nullptr, nullptr);
}
uint32_t RecPlayHost::requestRecMp3(const char* name, const Mp3MetaData& mp3, const PcmOptMetaData& options,
                                    const TimeInfo& time) {
    return hostRecordingRequest(*this, RECPLAY_CMD_REC_MP3, name, &mp3, &options, &time);
}
uint32_t RecPlayHost::requestRecMp3() {
    return hostRecordingRequest<Mp3MetaData>(*this, RECPLAY_CMD_REC_MP3, nullptr, nullptr, nullptr, nullptr);
}
uint32_t RecPlayHost::requestGetFirmwareVersion() { return sendRequest(RECPLAY_CMD_GET_FIRMWARE_VERSION, m_NullElems); }
uint32_t RecPlayHost::requestFirmwareUpdate(unsigned char code, unsigned size) {
    const uint32_t value = size;
    return sendRequest(RECPLAY_CMD_START_FIRM_UPDATE, {DataElem{&code, 1}, hostValue(value)});
}
uint32_t RecPlayHost::requestGetMfiVersion() { return sendRequest(RECPLAY_CMD_GET_MFI_VERSION, m_NullElems); }
uint32_t RecPlayHost::requestChangeMode(unsigned char mode) { return sendRequest(RECPLAY_CMD_SET_MODE, {DataElem{&mode, 1}}); }
uint32_t RecPlayHost::requestGetMaxPacketLen() { return sendRequest(RECPLAY_CMD_GET_MAX_PACKET_LEN, m_NullElems); }
uint32_t RecPlayHost::requestSendToiOS(const unsigned char* data, unsigned length) {
    return data ? sendRequest(RECPLAY_CMD_SEND_TO_IOS, {DataElem{data, length}}) : RECPLAY_NG;
}
uint32_t RecPlayHost::requestSetVBUS(bool on) {
    const unsigned char flag = on ? 1 : 0;
    return sendRequest(RECPLAY_CMD_SET_VBUS, {DataElem{&flag, 1}});
}
uint32_t RecPlayHost::requestResumeUsbOverCurrent() { return sendRequest(RECPLAY_CMD_RESUME_OVER_CURRENT, m_NullElems); }

namespace {
uint32_t debugRequest(RecPlayHost& host, unsigned char sub, const unsigned char* channel) {
    const unsigned char kind = sub, count = channel ? 1 : 0;
    if (!channel) return host.sendRequest(RECPLAY_CMD_DEBUG, {DataElem{&kind, 1}, DataElem{&count, 1}});
    return host.sendRequest(RECPLAY_CMD_DEBUG, {DataElem{&kind, 1}, DataElem{&count, 1}, DataElem{channel, 1}});
}
}  // namespace

uint32_t RecPlayHost::requestDebugGetOverrunStats() { return debugRequest(*this, RecPlayCommandDebug::DEBUG_OVERRUN, nullptr); }
uint32_t RecPlayHost::requestDebugGetUnderrunStats() { return debugRequest(*this, RecPlayCommandDebug::DEBUG_UNDERRUN, nullptr); }
uint32_t RecPlayHost::requestDebugStartMeasure(unsigned char channel) {
    return debugRequest(*this, RecPlayCommandDebug::DEBUG_MEASURE_START, &channel);
}
uint32_t RecPlayHost::requestDebugStopMeasure(unsigned char channel) {
    return debugRequest(*this, RecPlayCommandDebug::DEBUG_MEASURE_STOP, &channel);
}

uint32_t RecPlayHost::setUserFlag(const char* name, unsigned flag) {
    if (!m_pData) return RECPLAY_NG;
    const std::string dir = m_pData->getCurrentDirectory();
    return m_pData->setUserFlag(name, flag, dir.c_str());
}
uint32_t RecPlayHost::clearFailureFlag(unsigned mask) { return m_pData ? m_pData->clearFailureFlag(mask) : RECPLAY_NG; }
uint32_t RecPlayHost::checkRecFormatToLockFs() { return m_pData ? m_Manager.checkRecFormatToLockFs(m_pData) : RECPLAY_NG; }
uint32_t RecPlayHost::clearRecPlayDataCache() {
    if (!m_pData) return RECPLAY_NG;
    (void)m_pData->clearEntryMap();
    (void)m_pData->clearStorageInfo();
    (void)m_pData->clearTransport();
    return RECPLAY_OK;
}
uint32_t RecPlayHost::requestDiag(int id, unsigned sequenceNo) {
    if (!m_pData) return RECPLAY_NG;
    return m_Manager.requestDiag(id, sequenceNo, *m_pData, m_Callbacks) & RECPLAY_NG;
}
uint32_t RecPlayHost::replyDiag(int id, unsigned sequenceNo, int32_t result) {
    return m_Manager.replyDiag(id, sequenceNo, result) & RECPLAY_NG;
}

// ---- ExclusiveRecPlayHost

ExclusiveRecPlayHost::~ExclusiveRecPlayHost() {
    (void)m_Host.release();
    delete m_pOwnedData;
    m_pOwnedData = nullptr;
    m_pMutex = nullptr;
}

template <typename F>
uint32_t ExclusiveRecPlayHost::locked(F body) {
    RecPlayLocker lock(m_pMutex.load(std::memory_order_acquire));
    return body();
}

uint32_t ExclusiveRecPlayHost::initialize(COMM::ICommPort& port, RecPlayMutex* mutex, unsigned songFileLimit) {
    (void)m_Host.release();
    delete m_pOwnedData;
    m_pOwnedData = new (std::nothrow) RecPlayData(mutex, songFileLimit);
    if (!m_pOwnedData || RECPLAY_FAILED(m_Host.initialize(port, m_pOwnedData))) return RECPLAY_NG;
    m_pMutex.store(mutex, std::memory_order_release);
    m_Initialized.store(true, std::memory_order_release);
    return RECPLAY_OK;
}

uint32_t ExclusiveRecPlayHost::release() {
    m_Initialized.store(false, std::memory_order_release);
    {
        RecPlayLocker lock(m_pMutex.load(std::memory_order_acquire));
        (void)m_Host.release();
        delete m_pOwnedData;
        m_pOwnedData = nullptr;
    }
    m_pMutex.store(nullptr, std::memory_order_release);
    return RECPLAY_OK;
}

RecPlayData* ExclusiveRecPlayHost::getRecPlayData() {
    RecPlayLocker lock(m_pMutex.load(std::memory_order_acquire));
    return m_Host.getRecPlayData();
}

IRecPlayData* ExclusiveRecPlayHost::getData() {
    return m_Initialized.load(std::memory_order_acquire) ? getRecPlayData() : nullptr;
}

uint32_t ExclusiveRecPlayHost::notifyCallbacks(RECPLAY_CALLBACK_TYPE type) {
    return locked([&] { return m_Host.notifyCallbacks(type); });
}

size_t ExclusiveRecPlayHost::callbackCount() {
    RecPlayLocker lock(m_pMutex.load(std::memory_order_acquire));
    return m_Host.callbackCount();
}

uint32_t ExclusiveRecPlayHost::registCallback(IRecPlayCallback& callback) {
    return locked([&] { return m_Host.registCallback(callback); });
}

uint32_t ExclusiveRecPlayHost::unregistCallback(IRecPlayCallback& callback) {
    return locked([&] { return m_Host.unregistCallback(callback); });
}

#define RECPLAY_HOST_FORWARD(name, params, args) \
    uint32_t ExclusiveRecPlayHost::name params { return locked([&] { return m_Host.name args; }); }
RECPLAY_HOST_OPERATIONS(RECPLAY_HOST_FORWARD)
#undef RECPLAY_HOST_FORWARD

}  // namespace RecPlay
