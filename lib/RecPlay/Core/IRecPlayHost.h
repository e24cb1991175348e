// The recorder host as its users see it: the request operations that ask
// something of the board, the data model, and the observers told of every
// change. Every operation answers 0 or 0x80000000.
#ifndef RECPLAY_CORE_IRECPLAYHOST_H
#define RECPLAY_CORE_IRECPLAYHOST_H

#include <stdint.h>

#include "RecPlay/Core/RecPlayTypes.h"
#include "klib/klib_status.h"

namespace RecPlay {

class RecPlayData;

class IRecPlayCallback {
public:
    virtual ~IRecPlayCallback() {}
    // Called on the receiving thread while the recorder lock is held: an
    // observer must not wait for a thread that needs the host, and a GUI
    // observer hands the news on to its own thread.
    virtual kerr_t notifyRecPlayHost(RECPLAY_CALLBACK_TYPE type) = 0;
};

class IRecPlayHost {
public:
    virtual ~IRecPlayHost() {}
    // Never null: without a data model of its own, an empty shared one.
    virtual RecPlayData* getRecPlayData() = 0;
    virtual uint32_t registCallback(IRecPlayCallback& callback) = 0;
    virtual uint32_t unregistCallback(IRecPlayCallback& callback) = 0;
    virtual uint32_t requestSetUsbStrageVolumeName(const char* name) = 0;
    virtual uint32_t requestFormatUsbStrage(const char* volumeName) = 0;
    virtual uint32_t requestRenameFile(const char* from, const char* to) = 0;
    virtual uint32_t requestDeleteFile(const char* name) = 0;
    virtual uint32_t requestMakeDirectory(const char* name, const TimeInfo& time) = 0;
    virtual uint32_t requestDeleteDirectory(const char* name) = 0;
    virtual uint32_t requestRenameDirectory(const char* from, const char* to) = 0;
    virtual uint32_t requestChangeCurrentDirectory(const char* path) = 0;
    virtual uint32_t requestSaveFile(const char* name) = 0;
    virtual uint32_t requestSetPcmOptionMetaData(const char* a, const char* b, const char* c) = 0;
    virtual uint32_t requestSetMp3OptionMetaData(const char* a, const char* b, const char* c) = 0;
    // A null name sends an empty one; play false cues without playing.
    virtual uint32_t requestPlay(const char* name, bool play) = 0;
    virtual uint32_t requestPause() = 0;
    virtual uint32_t requestStop(bool forced) = 0;
    // The board takes 16 bits: a larger position is refused.
    virtual uint32_t requestChangePosition(unsigned position) = 0;
    virtual uint32_t requestRecPcm(const char* name, const PcmMetaData& pcm, const PcmOptMetaData& options,
                                   const TimeInfo& time) = 0;
    virtual uint32_t requestRecPcm() = 0;
    virtual uint32_t requestRecMp3(const char* name, const Mp3MetaData& mp3, const PcmOptMetaData& options,
                                   const TimeInfo& time) = 0;
    virtual uint32_t requestRecMp3() = 0;
    virtual uint32_t requestGetFileList() = 0;
    virtual uint32_t requestFirmwareUpdate(unsigned char code, unsigned size) = 0;
    virtual uint32_t requestChangeMode(unsigned char mode) = 0;
    virtual uint32_t requestSendToiOS(const unsigned char* data, unsigned length) = 0;
    virtual uint32_t requestSetVBUS(bool on) = 0;
    virtual uint32_t requestDebugGetOverrunStats() = 0;
    virtual uint32_t requestDebugGetUnderrunStats() = 0;
    virtual uint32_t requestDebugStartMeasure(unsigned char channel) = 0;
    virtual uint32_t requestDebugStopMeasure(unsigned char channel) = 0;
    virtual uint32_t setUserFlag(const char* name, unsigned flag) = 0;
    virtual uint32_t clearFailureFlag(unsigned mask) = 0;
    virtual uint32_t checkRecFormatToLockFs() = 0;
    virtual uint32_t clearRecPlayDataCache() = 0;
};

}  // namespace RecPlay

#endif
