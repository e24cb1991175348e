// The recorder host as the rest of the program reaches it: its requests to
// the recorder board, its data and the callbacks it tells when they change.
// The built-in host fails every request with 0x80000000 and its data model is
// an empty one, as an editor's never-initialised host has. A host that has
// the board (or a test's) takes its place through OrvaneRecPlayFacade::setHost.
#ifndef RECPLAY_CORE_RECPLAYHOST_H
#define RECPLAY_CORE_RECPLAYHOST_H

#include <stdint.h>

#include <mutex>
#include <vector>

#include "RecPlay/Core/RecPlayData.h"
#include "klib/klib_status.h"

namespace RecPlay {

// Told on the thread that changed the data: a GUI callback hands the news
// on to its own thread.
class IRecPlayCallback {
public:
    virtual ~IRecPlayCallback() {}
    virtual kerr_t notifyRecPlayHost(RECPLAY_CALLBACK_TYPE type) = 0;
};

class ExclusiveRecPlayHost {
public:
    virtual ~ExclusiveRecPlayHost() {}
    // The data the debug console's words read (never absent).
    virtual IRecPlayData& getRecPlayData() { return m_Data; }
    // The board's data; null until the host talks to a board (always here).
    virtual IRecPlayData* getData() { return nullptr; }

    // 0, or 0x80000000 for a callback registered already.
    kerr_t registCallback(IRecPlayCallback& callback);
    // 0, or 0x80000000 for one not registered.
    kerr_t unregistCallback(IRecPlayCallback& callback);
    // Tells every registered callback, in the order they came; 0.
    kerr_t notifyCallbacks(RECPLAY_CALLBACK_TYPE type);
    size_t callbackCount() const;
#define RECPLAY_REQUEST(name, ...) \
    virtual kerr_t name(__VA_ARGS__) { return (kerr_t)0x80000000; }
    RECPLAY_REQUEST(requestSetUsbStrageVolumeName, const char*)
    RECPLAY_REQUEST(requestFormatUsbStrage, const char*)
    RECPLAY_REQUEST(requestRenameFile, const char*, const char*)
    RECPLAY_REQUEST(requestDeleteFile, const char*)
    RECPLAY_REQUEST(requestMakeDirectory, const char*, const TimeInfo&)
    RECPLAY_REQUEST(requestDeleteDirectory, const char*)
    RECPLAY_REQUEST(requestRenameDirectory, const char*, const char*)
    RECPLAY_REQUEST(requestChangeCurrentDirectory, const char*)
    RECPLAY_REQUEST(requestPlay, const char*, bool)
    RECPLAY_REQUEST(requestPause)
    RECPLAY_REQUEST(requestStop, bool)
    RECPLAY_REQUEST(requestChangePosition, uint32_t)
    RECPLAY_REQUEST(requestRecPcm, const char*, const PcmMetaData&, const PcmOptMetaData&, const TimeInfo&)
    RECPLAY_REQUEST(requestRecMp3, const char*, const Mp3MetaData&, const PcmOptMetaData&, const TimeInfo&)
    RECPLAY_REQUEST(requestGetFileList)
    RECPLAY_REQUEST(requestFirmwareUpdate, uint8_t, uint32_t)
    RECPLAY_REQUEST(requestChangeMode, uint8_t)
    RECPLAY_REQUEST(requestSendToiOS, const uint8_t*, uint32_t)
    RECPLAY_REQUEST(requestSetVBUS, bool)
    RECPLAY_REQUEST(requestDebugGetOverrunStats)
    RECPLAY_REQUEST(requestDebugGetUnderrunStats)
    RECPLAY_REQUEST(requestDebugStartMeasure, uint8_t)
    RECPLAY_REQUEST(requestDebugStopMeasure, uint8_t)
    RECPLAY_REQUEST(setUserFlag, const char*, uint32_t)
    RECPLAY_REQUEST(clearFailureFlag, uint32_t)
    RECPLAY_REQUEST(requestGetUsbStrageVolumeName)
    RECPLAY_REQUEST(requestGetUsbStrageInfo)
    RECPLAY_REQUEST(requestGetPcmMetaData, const char*)
    RECPLAY_REQUEST(requestGetMp3MetaData, const char*)
    RECPLAY_REQUEST(requestGetFirmwareVersion)
    RECPLAY_REQUEST(requestGetMaxPacketLen)
    RECPLAY_REQUEST(requestGetMfiVersion)
#undef RECPLAY_REQUEST

private:
    RecPlayData m_Data{nullptr, RecPlayData::NO_SONG_LIMIT};
    mutable std::mutex m_Mutex;
    std::vector<IRecPlayCallback*> m_Callbacks;
};

}  // namespace RecPlay

namespace ORVANE {

// Made on the stack, asked and dropped.
class OrvaneRecPlayFacade {
public:
    // The process's host: the built-in one unless another was set; null
    // when the host was taken away.
    RecPlay::ExclusiveRecPlayHost* getHost() const;
    // The host's data; null without a host or before it talks to a board.
    RecPlay::IRecPlayData* getData() const;
    // Installs the process's host (null: none); the previous one.
    static RecPlay::ExclusiveRecPlayHost* setHost(RecPlay::ExclusiveRecPlayHost* host);
    static RecPlay::ExclusiveRecPlayHost& builtInHost();
};

}  // namespace ORVANE

#endif
