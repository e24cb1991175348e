// The recorder thread: opens the board's serial port (port 5, 115200 baud)
// when it first runs, initialises the host, reads the board's bytes on its
// own event and drives the host's 30 ms tick, and passes on the console state
// the host follows: run mode, DSP state, word-clock lock, recording format,
// USB storage connection and diagnosis commands.
#ifndef RECPLAY_APP_ORVANERECPLAYTHREAD_H
#define RECPLAY_APP_ORVANERECPLAYTHREAD_H

#include <stdint.h>

#include <atomic>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "UI/PLIO/ComPort/ICommPort.h"

namespace ORVANE {

class OrvaneRecPlayThread : public OrvaneAppThread, public COMM::ICommPortObserver {
public:
    enum : unsigned int {
        RECPLAY_PORT = 5,
        RECPLAY_BAUD_RATE = 115200,
        RECPLAY_TIMER_ID = 0,
        RECPLAY_TIMER_MS = 30,
        EVENT_RECPLAY_RECEIVED = 19,
        MSG_REC_FORMAT_CHANGE = 0x52504D52,
    };

    OrvaneRecPlayThread();
    ~OrvaneRecPlayThread() override;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

    kerr_t onCommPortSent(unsigned int port) override;
    // Only posts the thread's own event: the bytes are read on this thread.
    kerr_t onCommPortReceived(unsigned int port) override;
    kerr_t onCommPortTriggered(unsigned int port, unsigned int trigger) override;
    kerr_t onCommPortError(unsigned int port, COMM::ICommPortObserver::ErrorCode code) override;

    // Read by other threads (tests wait for it).
    bool isRecPlayInitialized() const { return m_IsInitialized.load(std::memory_order_acquire); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onChangeRunMode(RUNMODE mode) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onSceneListChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

    kerr_t initializeRecPlayThread();
    // The host's format check against the word clock; KERR_FAIL on failure.
    kerr_t checkRecFormat();
    // What a change of the two watched status parameters sets off.
    kerr_t onWordClockLockChanged(unsigned int lockFs);
    kerr_t onStorageConnectChanged(unsigned int status);

private:
    enum Watched { W_WORDCLOCK_SOURCE, W_RECORD_FORMAT, W_LOCK_FS, W_STORAGE_CONNECT, W_NUM };

    void releasePort();
    bool matches(Watched watched, unsigned int field, const unsigned int* fast, unsigned int levels) const;
    kerr_t onChangedParam(unsigned int field, const unsigned int* fast, unsigned int levels);

    COMM::ICommPort* m_pCommPort = nullptr;
    std::atomic<bool> m_IsInitialized{false};
    bool m_IsDiagPending = false;
    unsigned int m_DiagSeqNo = 0;
    bool m_IsStorageConnected = false;
    MMSFUNC::FieldCollectionForKR m_Collection;
    MMSFUNC::MMSAddress m_Watched[W_NUM];
};

}  // namespace ORVANE

#endif
