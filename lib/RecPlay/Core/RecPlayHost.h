// The recorder host as the rest of the program reaches it: its requests to
// the recorder board, its data (state, mode, transport) and the callbacks it
// tells when they change. The board's protocol is not part of this build:
// the built-in host fails every request with 0x80000000 and has no data, as
// an editor's never-initialised host does. A host that has the board (or a
// test's) takes its place through OrvaneRecPlayFacade::setHost.
#ifndef RECPLAY_CORE_RECPLAYHOST_H
#define RECPLAY_CORE_RECPLAYHOST_H

#include <stdint.h>

#include <mutex>
#include <vector>

#include "klib/klib_status.h"

namespace RecPlay {

// What changed; the values the board's notifications carry.
enum RECPLAY_CALLBACK_TYPE : uint32_t {
    RECPLAY_CALLBACK_MODE_CHANGED = 2,
    RECPLAY_CALLBACK_TRANSPORT_CHANGED = 3,
    RECPLAY_CALLBACK_STORAGE_CONNECT_CHANGED = 5,
    RECPLAY_CALLBACK_IOS_CONNECT_CHANGED = 6,
};

// Told on the thread that changed the data: a GUI callback hands the news
// on to its own thread.
class IRecPlayCallback {
public:
    virtual ~IRecPlayCallback() {}
    virtual kerr_t notifyRecPlayHost(RECPLAY_CALLBACK_TYPE type) = 0;
};

struct PcmMetaData {
    uint32_t first;
    uint32_t samplingRate;
    uint8_t bitDepth;
};
struct Mp3MetaData {
    uint32_t first;
    uint32_t samplingRate;
    uint32_t setting;
};
struct PcmOptMetaData {
    const char* artist;
    const char* title;
};
struct TimeInfo {
    uint16_t year;
    uint8_t month, day, hour, minute, second;
};

class IRecPlayData {
public:
    enum : uint32_t {
        STATE_READY = 2,        // the board runs: its mode and transport mean something
        MODE_USB_STORAGE = 2,
        MODE_IOS = 3,
        IOS_CONNECTED = 2,
        TRANSPORT_PLAY = 1,
        TRANSPORT_REC = 2,
    };
    virtual ~IRecPlayData() {}
    virtual uint32_t getState() const { return 0; }
    virtual uint32_t getMode() const { return 0; }
    virtual uint32_t getiOsConnect() const { return 0; }
    virtual uint32_t getTransport() const { return 0; }
    virtual kerr_t getFirmwareVersion(uint32_t* boot, uint32_t* program) { return *boot = *program = 0, (kerr_t)0x80000000; }
    virtual uint32_t getFailureFlag() { return 0; }
    virtual kerr_t getOverrunStats(int32_t values[3]) { return values[0] = values[1] = values[2] = 0, (kerr_t)0x80000000; }
    virtual kerr_t getUnderrunStats(int32_t values[3]) { return values[0] = values[1] = values[2] = 0, (kerr_t)0x80000000; }
    virtual kerr_t getMeasureResult(uint32_t* kind, uint32_t* count, uint32_t values[12]) {
        (void)values;
        return *kind = *count = 0, (kerr_t)0x80000000;
    }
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
    IRecPlayData m_Data;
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
