// The recorder host as the debug console reaches it. The recorder board's
// host is not part of this build: the host here fails every request with
// 0x80000000 and its data model is an empty one, as an editor's
// never-initialised host has.
#ifndef DBGC_CONFIG_DBGC_RECPLAYHOST_H
#define DBGC_CONFIG_DBGC_RECPLAYHOST_H

#include <stdint.h>

#include "RecPlay/Core/RecPlayData.h"
#include "klib/klib_status.h"

namespace RecPlay {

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
    RecPlayData m_Data{nullptr, RecPlayData::NO_SONG_LIMIT};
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
