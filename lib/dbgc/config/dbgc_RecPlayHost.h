// The recorder host as the debug console reaches it. The recorder board's
// host is not part of this build: the host here fails every request with
// 0x80000000 and its data answer as absent, as an editor's never-initialised
// host does.
#ifndef DBGC_CONFIG_DBGC_RECPLAYHOST_H
#define DBGC_CONFIG_DBGC_RECPLAYHOST_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace RecPlay {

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
    virtual ~IRecPlayData() {}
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
    virtual IRecPlayData& getRecPlayData() { return m_Data; }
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
};

}  // namespace RecPlay

namespace ORVANE {

// Made on the stack; the host is the process's single one, never null.
class OrvaneRecPlayFacade {
public:
    RecPlay::ExclusiveRecPlayHost* getHost() const;
};

}  // namespace ORVANE

#endif
