// The console's end of the recorder board link. RecPlayHost owns the receive
// buffer and the command manager, points at the data model and keeps the
// observers; its request operations turn arguments into payload elements for
// the manager, and run() cuts the received bytes into packets for it.
//
// ExclusiveRecPlayHost is the process's one host: it embeds a RecPlayHost,
// owns the data model it creates when initialised, and runs every operation
// as one critical section of the recorder lock (none before initialisation).
#ifndef RECPLAY_CORE_RECPLAYHOST_H
#define RECPLAY_CORE_RECPLAYHOST_H

#include <stdint.h>

#include <atomic>
#include <vector>

#include "RecPlay/Core/IRecPlayHost.h"
#include "RecPlay/Core/RecPlayCommandManager.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecvBuffer.h"

namespace COMM {
class ICommPort;
}

namespace RecPlay {

class RecPlayMutex;

#define RECPLAY_HOST_OPERATIONS(DECL)                                                                          \
    DECL(requestSetUsbStrageVolumeName, (const char* name), (name))                                        \
    DECL(requestGetUsbStrageVolumeName, (), ())                                                            \
    DECL(requestFormatUsbStrage, (const char* volumeName), (volumeName))                                   \
    DECL(requestGetUsbStrageInfo, (), ())                                                                  \
    DECL(requestGetFileList, (), ())                                                                       \
    DECL(requestRenameFile, (const char* from, const char* to), (from, to))                                \
    DECL(requestDeleteFile, (const char* name), (name))                                                    \
    DECL(requestMakeDirectory, (const char* name, const TimeInfo& time), (name, time))                     \
    DECL(requestDeleteDirectory, (const char* name), (name))                                               \
    DECL(requestRenameDirectory, (const char* from, const char* to), (from, to))                           \
    DECL(requestChangeCurrentDirectory, (const char* path), (path))                                        \
    DECL(requestGetCurrentDirectory, (), ())                                                               \
    DECL(requestSaveFile, (const char* name), (name))                                                      \
    DECL(requestLoadFile, (const char* name), (name))                                                      \
    DECL(requestGetPcmMetaData, (const char* name), (name))                                                \
    DECL(requestSetPcmOptionMetaData, (const char* a, const char* b, const char* c), (a, b, c))            \
    DECL(requestGetMp3MetaData, (const char* name), (name))                                                \
    DECL(requestSetMp3OptionMetaData, (const char* a, const char* b, const char* c), (a, b, c))            \
    DECL(requestPlay, (const char* name, bool play), (name, play))                                         \
    DECL(requestPause, (), ())                                                                             \
    DECL(requestStop, (bool forced), (forced))                                                             \
    DECL(requestChangePosition, (unsigned position), (position))                                           \
    DECL(requestRecPcm,                                                                                    \
         (const char* name, const PcmMetaData& pcm, const PcmOptMetaData& options, const TimeInfo& time), \
         (name, pcm, options, time))                                                                       \
    DECL(requestRecPcm, (), ())                                                                            \
    DECL(requestRecMp3,                                                                                    \
         (const char* name, const Mp3MetaData& mp3, const PcmOptMetaData& options, const TimeInfo& time), \
         (name, mp3, options, time))                                                                       \
    DECL(requestRecMp3, (), ())                                                                            \
    DECL(requestGetFirmwareVersion, (), ())                                                                \
    DECL(requestFirmwareUpdate, (unsigned char code, unsigned size), (code, size))                         \
    DECL(requestGetMfiVersion, (), ())                                                                     \
    DECL(requestChangeMode, (unsigned char mode), (mode))                                                  \
    DECL(requestGetMaxPacketLen, (), ())                                                                   \
    DECL(requestSendToiOS, (const unsigned char* data, unsigned length), (data, length))                   \
    DECL(requestSetVBUS, (bool on), (on))                                                                  \
    DECL(requestResumeUsbOverCurrent, (), ())                                                              \
    DECL(requestDebugGetOverrunStats, (), ())                                                              \
    DECL(requestDebugGetUnderrunStats, (), ())                                                             \
    DECL(requestDebugStartMeasure, (unsigned char channel), (channel))                                     \
    DECL(requestDebugStopMeasure, (unsigned char channel), (channel))                                      \
    DECL(setUserFlag, (const char* name, unsigned flag), (name, flag))                                     \
    DECL(clearFailureFlag, (unsigned mask), (mask))                                                        \
    DECL(checkRecFormatToLockFs, (), ())                                                                   \
    DECL(clearRecPlayDataCache, (), ())                                                                    \
    DECL(run, (), ())                                                                                      \
    DECL(onTimer, (), ())                                                                                  \
    DECL(onRunModeChange, (unsigned mode), (mode))                                                         \
    DECL(onDspStateChange, (unsigned state), (state))                                                      \
    DECL(onLockFsChange, (unsigned value), (value))                                                        \
    DECL(onRecFormatStateChange, (unsigned state), (state))                                                \
    DECL(requestDiag, (int id, unsigned sequenceNo), (id, sequenceNo))                                     \
    DECL(replyDiag, (int id, unsigned sequenceNo, int32_t result), (id, sequenceNo, result))

#define RECPLAY_HOST_DECLARE(name, params, args) uint32_t name params RECPLAY_HOST_OVERRIDE_##name;
// The operations of IRecPlayHost are overrides; the others plain members.
#define RECPLAY_HOST_OVERRIDE_requestSetUsbStrageVolumeName override
#define RECPLAY_HOST_OVERRIDE_requestGetUsbStrageVolumeName
#define RECPLAY_HOST_OVERRIDE_requestFormatUsbStrage override
#define RECPLAY_HOST_OVERRIDE_requestGetUsbStrageInfo
#define RECPLAY_HOST_OVERRIDE_requestGetFileList override
#define RECPLAY_HOST_OVERRIDE_requestRenameFile override
#define RECPLAY_HOST_OVERRIDE_requestDeleteFile override
#define RECPLAY_HOST_OVERRIDE_requestMakeDirectory override
#define RECPLAY_HOST_OVERRIDE_requestDeleteDirectory override
#define RECPLAY_HOST_OVERRIDE_requestRenameDirectory override
#define RECPLAY_HOST_OVERRIDE_requestChangeCurrentDirectory override
#define RECPLAY_HOST_OVERRIDE_requestGetCurrentDirectory
#define RECPLAY_HOST_OVERRIDE_requestSaveFile override
#define RECPLAY_HOST_OVERRIDE_requestLoadFile
#define RECPLAY_HOST_OVERRIDE_requestGetPcmMetaData
#define RECPLAY_HOST_OVERRIDE_requestSetPcmOptionMetaData override
#define RECPLAY_HOST_OVERRIDE_requestGetMp3MetaData
#define RECPLAY_HOST_OVERRIDE_requestSetMp3OptionMetaData override
#define RECPLAY_HOST_OVERRIDE_requestPlay override
#define RECPLAY_HOST_OVERRIDE_requestPause override
#define RECPLAY_HOST_OVERRIDE_requestStop override
#define RECPLAY_HOST_OVERRIDE_requestChangePosition override
#define RECPLAY_HOST_OVERRIDE_requestRecPcm override
#define RECPLAY_HOST_OVERRIDE_requestRecMp3 override
#define RECPLAY_HOST_OVERRIDE_requestGetFirmwareVersion
#define RECPLAY_HOST_OVERRIDE_requestFirmwareUpdate override
#define RECPLAY_HOST_OVERRIDE_requestGetMfiVersion
#define RECPLAY_HOST_OVERRIDE_requestChangeMode override
#define RECPLAY_HOST_OVERRIDE_requestGetMaxPacketLen
#define RECPLAY_HOST_OVERRIDE_requestSendToiOS override
#define RECPLAY_HOST_OVERRIDE_requestSetVBUS override
#define RECPLAY_HOST_OVERRIDE_requestResumeUsbOverCurrent
#define RECPLAY_HOST_OVERRIDE_requestDebugGetOverrunStats override
#define RECPLAY_HOST_OVERRIDE_requestDebugGetUnderrunStats override
#define RECPLAY_HOST_OVERRIDE_requestDebugStartMeasure override
#define RECPLAY_HOST_OVERRIDE_requestDebugStopMeasure override
#define RECPLAY_HOST_OVERRIDE_setUserFlag override
#define RECPLAY_HOST_OVERRIDE_clearFailureFlag override
#define RECPLAY_HOST_OVERRIDE_checkRecFormatToLockFs override
#define RECPLAY_HOST_OVERRIDE_clearRecPlayDataCache override
#define RECPLAY_HOST_OVERRIDE_run
#define RECPLAY_HOST_OVERRIDE_onTimer
#define RECPLAY_HOST_OVERRIDE_onRunModeChange
#define RECPLAY_HOST_OVERRIDE_onDspStateChange
#define RECPLAY_HOST_OVERRIDE_onLockFsChange
#define RECPLAY_HOST_OVERRIDE_onRecFormatStateChange
#define RECPLAY_HOST_OVERRIDE_requestDiag
#define RECPLAY_HOST_OVERRIDE_replyDiag

class RecPlayHost : public IRecPlayHost {
public:
    RecPlayHost() = default;
    ~RecPlayHost() override;
    RecPlayHost(const RecPlayHost&) = delete;
    RecPlayHost& operator=(const RecPlayHost&) = delete;

    // `data` is not owned; without one the host makes its own.
    uint32_t initialize(COMM::ICommPort& port, RecPlayData* data);
    // Back to unattached: data and port cleared; buffers and observers stay.
    uint32_t release();

    RecPlayData* getRecPlayData() override;
    uint32_t registCallback(IRecPlayCallback& callback) override;
    uint32_t unregistCallback(IRecPlayCallback& callback) override;
    RECPLAY_HOST_OPERATIONS(RECPLAY_HOST_DECLARE)
    uint32_t sendRequest(unsigned char id, const std::vector<DataElem>& elements);
    // Tells every registered observer, in registration order; 0.
    uint32_t notifyCallbacks(RECPLAY_CALLBACK_TYPE type);
    size_t callbackCount() const { return m_Callbacks.size(); }

    RecPlayCommandManager& manager() { return m_Manager; }
    const RecvBuffer& receiveBuffer() const { return m_Recv; }

    static const std::vector<DataElem> m_NullElems;

private:
    // Hands on every complete packet held and carries the rest over once.
    void dispatchHeld();

    std::vector<IRecPlayCallback*> m_Callbacks;
    COMM::ICommPort* m_pPort = nullptr;
    RecPlayData* m_pData = nullptr;
    bool m_OwnsData = false;
    RecvBuffer m_Recv;
    RecPlayCommandManager m_Manager;
};

class ExclusiveRecPlayHost : public IRecPlayHost {
public:
    ExclusiveRecPlayHost() = default;
    ~ExclusiveRecPlayHost() override;
    ExclusiveRecPlayHost(const ExclusiveRecPlayHost&) = delete;
    ExclusiveRecPlayHost& operator=(const ExclusiveRecPlayHost&) = delete;

    // Takes no lock: called once by the recorder thread before anyone else
    // can reach the host's data.
    uint32_t initialize(COMM::ICommPort& port, RecPlayMutex* mutex, unsigned songFileLimit);
    uint32_t release();

    RecPlayData* getRecPlayData() override;
    // The data model while the host is initialised, else null (the editor's
    // host never is). Virtual so that a test can stand in a board's data.
    virtual IRecPlayData* getData();
    uint32_t registCallback(IRecPlayCallback& callback) override;
    uint32_t unregistCallback(IRecPlayCallback& callback) override;
    RECPLAY_HOST_OPERATIONS(RECPLAY_HOST_DECLARE)
    uint32_t notifyCallbacks(RECPLAY_CALLBACK_TYPE type);
    size_t callbackCount();

    // Tests and benchmarks: the embedded host.
    RecPlayHost& inner() { return m_Host; }

private:
    template <typename F>
    uint32_t locked(F body);

    RecPlayHost m_Host;
    RecPlayData* m_pOwnedData = nullptr;
    // Read by every thread that calls in, written by the recorder thread.
    std::atomic<RecPlayMutex*> m_pMutex{nullptr};
    std::atomic<bool> m_Initialized{false};
};

}  // namespace RecPlay

#endif
