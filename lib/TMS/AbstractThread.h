// Base of every worker thread: one OS-wrapper task running the loop, with its
// own message queue, user event flag, heap, log ring, object timers and system
// information.
//
// Other threads talk to a thread only through its public operations (send a
// message, set an event bit, start, stop, pause, release). Everything the
// thread does for itself happens in its own task, inside the loop, through the
// virtual hooks a derived class overrides.
#ifndef TMS_ABSTRACTTHREAD_H
#define TMS_ABSTRACTTHREAD_H

#include <stdarg.h>
#include <stdint.h>

#include <atomic>

#include "TMS/AbstractMessage.h"
#include "TMS/ObjectTimer.h"
#include "TMS/SystemInfo.h"
#include "TMS/TMSMutex.h"
#include "TMS/ThreadHeapManager.h"
#include "TMS/ThreadLogger.h"
#include "TMS/ThreadMessageStream.h"
#include "klib/klib_cfg.h"

namespace TMS {

class SystemThread;

enum ThreadStatus : unsigned int {
    UNINITIALIZED = 0,
    OPENING = 1,
    STOP = 2,
    RUN = 3,
    PAUSE = 4,
    CLOSING = 5,
    CLOSED = 6,
    DESTROY = 7,
};

// Task-flag bits of a thread's task.
enum : uint32_t {
    TFL_POLL = 0x20000,
    TFL_EVENT = 0x40000,
    TFL_MESSAGE = 0x80000,
    TFL_SYSINFO = 0x100000,
    TFL_TIMER = 0x200000,
    TFL_CHILD = 0x400000,
    TFL_ALL = 0x7E0000,
};

class AbstractThread : public IObjectTimerObserver {
public:
    explicit AbstractThread(unsigned int queueDepth);

    // Hook: an object timer of this thread fired.
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    // Releases the thread if it still has a task. The loop calls the hooks of
    // the most derived class, whose part is gone before a base destructor runs:
    // the owner releases a thread before deleting it (or the most derived
    // class releases in its own destructor). The same holds for every task
    // that calls back into a thread (a socket task): it is stopped by release.
    ~AbstractThread() override;

    AbstractThread(const AbstractThread&) = delete;
    AbstractThread& operator=(const AbstractThread&) = delete;

    // 0; 1 when already initialised; 0x80000002 for a null or empty name; 4 for
    // an invalid mutex; 0x80000000 (logged) when a part cannot be prepared,
    // and when the thread cannot be registered (without a thread system):
    // then nothing it made is left. Does not wait: the new task moves the
    // thread to STOP by itself. The name is copied (TMSName.h).
    virtual kerr_t initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                              unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                              const MessageDataMap& arguments);
    // From another thread: asks the loop to end, waits for it (bounded, see
    // waitStatus) and frees the task and every part. 0; the send status when
    // the request cannot be sent; 0x8000000C (logged) when the loop does not
    // end in time. Either failure leaves the thread running as it is: its
    // loop is inside a hook and finds everything when it comes back, so
    // nothing of it may be freed (isLeftRunning). A later release of such a
    // thread does not wait again for a request that was waited for once:
    // 0x8000000C at once while its loop runs. A request that gets in only
    // then (the queue was full before) is waited for as a first release's
    // would be: an owner deletes the thread next. Once the loop has ended a
    // release frees the thread as usual.
    virtual kerr_t release();
    // A release gave up on this thread and its loop has not ended yet: its
    // object and everything its loop can reach must stay (TMS/ThreadDisposal.h).
    virtual bool isLeftRunning() const;
    // How askReleaseAgain takes the lock of the children left behind by
    // roots: DoNotWait for the timer task, which drives every millisecond
    // timer and must not wait for a lock another thread holds.
    enum class LockWait { Wait, DoNotWait };
    // A thread left running whose release request did not get into its
    // queue (the queue was full) asks again, without waiting for its loop:
    // true once the request is queued, or no longer needed (the loop has
    // ended, or the thread was not left running); false also when the lock
    // was busy under DoNotWait (then nothing was asked: the caller asks
    // again later). From another thread than its own.
    virtual bool askReleaseAgain(LockWait wait);
    virtual bool isNull() const;
    // From another thread: request the status and wait for it (bounded).
    virtual kerr_t start(const MessageDataMap& arguments);
    virtual kerr_t stop(const MessageDataMap& arguments);
    virtual kerr_t pause(const MessageDataMap& arguments);
    // Sets bit `bit` (0 to 31) of the user event flag.
    virtual kerr_t sendEvent(unsigned int bit);
    // Queues a copy (or, from the thread's own task, hands it to
    // onReceiveMessage at once). 0x80000008 when the queue is full.
    virtual kerr_t sendMessage(const AbstractMessage& message);
    // Retries a full queue 100 times, 100 ms apart; 0x80000003 after that.
    virtual kerr_t sendMessageWithWaiting(const AbstractMessage& message);

protected:
    virtual kerr_t onInitialize(const MessageDataMap& arguments);
    virtual kerr_t onChangeStatus(ThreadStatus status, const MessageDataMap& arguments);
    virtual kerr_t onChangeChildStatus();
    virtual kerr_t onChangeSystemInfo();
    virtual kerr_t onReceiveEvent(unsigned int bit);
    virtual kerr_t onReceiveMessage(const AbstractMessage& message);
    virtual kerr_t onWakeup();
    virtual kerr_t onFinalize();

public:
    // Called on every OS timer tick with the millisecond count.
    virtual kerr_t timerTrigger(unsigned int now);
    // Milliseconds from now until timerTrigger would fire (0: due), ~0u for
    // a thread without timer or not ticking.
    unsigned int msUntilTimer(unsigned int now) const;

protected:
    virtual kerr_t loop();

public:
    virtual kerr_t setParent(AbstractThread& parent);
    virtual kerr_t clearParent();
    virtual kerr_t setSystemInfo(const SystemInfo& source);
    virtual kerr_t setSystemInfo(const SystemInfoLocalData& source);
    virtual kerr_t setSystemInfoCache(const SystemInfo& source);
    virtual kerr_t setSystemInfoCache(const SystemInfoLocalData& source);
    virtual kerr_t sendSystemInfoEvent();

protected:
    virtual kerr_t changeStatus(ThreadStatus status, const MessageDataMap& arguments);

public:
    // Polls every 10 ms until the thread has the status, complaining every
    // 2000 ms. Gives up (0x8000000C, logged) after the status-wait limit on the
    // millisecond counter, and at once (0x80000000) when called from the
    // thread's own task, whose status cannot change while it waits.
    virtual kerr_t waitStatus(ThreadStatus status);
    // Tests: true while a caller waits in waitStatus for this thread; *until
    // (when non-null) is the millisecond count at which that wait gives up. A
    // test holding the counter moves it there to let the limit pass.
    bool test_StatusWaitEnd(unsigned int* until) const;
    virtual kerr_t outputLog(const char* format, ...) KLIB_FORMAT(format, 2, 3);
    // false: TFL_CHILD to the parent; true: to the thread itself.
    virtual kerr_t sendThreadStatus(bool self);

protected:
    virtual kerr_t onReceiveSysMessage(const AbstractMessage& message);
    virtual kerr_t onReceiveSystemInfoEvent();

public:
    virtual kerr_t onDestroyChildThread(AbstractThread& child);

    // ---- non-virtual ----
    kerr_t waitMs(unsigned int ms);
    unsigned int get1msCount() const;
    const char* getStatusString(ThreadStatus status) const;

    kerr_t getSysParam(KVariant& value, const char* name, unsigned int index) const;
    kerr_t getSysParamAttr(SystemInfoParamAttr& attr, const char* name) const;
    kerr_t setSysParam(const char* name, unsigned int index, const KVariant& value);
    kerr_t setSysParam(const char* name, unsigned int index, const char* text);
    kerr_t setSysParamArray(const char* name, unsigned int first, const KVariant* values, unsigned int count);
    kerr_t setSysParamArray(const char* name, unsigned int first, const KVariantArray& values);
    kerr_t flushSysParam();
    bool isSysParamChanged(const char* name, unsigned int index, bool clear);
    kerr_t clearSysParamDirty();
    kerr_t clearSysParamDirty(const char* name);

    const char* getName() const { return m_Name.load(std::memory_order_acquire); }
    ThreadStatus getStatus() const { return m_Status.load(std::memory_order_acquire); }
    uint16_t getTaskId() const { return m_TaskId.load(std::memory_order_acquire); }
    uint16_t getPriority() const { return m_Priority; }
    uint8_t getStage() const { return m_Stage.load(std::memory_order_relaxed); }
    unsigned int getTimerPeriod() const { return m_TimerPeriod.load(std::memory_order_relaxed); }
    AbstractThread* getParent() const { return m_Parent.load(std::memory_order_acquire); }
    unsigned int getQueueDepth() const { return m_QueueDepth; }
    // Loop passes completed; the second value is free for a viewer to remember
    // what it showed last.
    unsigned int getLoopCount() const { return m_LoopCount.load(std::memory_order_relaxed); }
    unsigned int m_LoopCountShown;

    // The loop runs, or is about to: a request to it will be served.
    bool isLoopAlive() const { return m_TaskStarted && getStatus() < CLOSING; }

    ThreadLogger& getLogger() { return m_ThreadLogger; }
    ThreadHeapManager& getHeapManager() { return m_ThreadHeapManager; }
    ThreadTimerManager& getTimerManager() { return m_TimerManager; }

protected:
    // A derived thread sets it to run the loop without waiting.
    uint8_t m_PollMode;

    ThreadHeapManager m_ThreadHeapManager;
    ThreadLogger m_ThreadLogger;
    ThreadTimerManager m_TimerManager;
    SystemInfo m_SystemInfo;
    SystemInfo m_SystemInfoCache;
    SystemInfoLocalData m_LocalData;

private:
    static void taskEntry(void* argument);
    // Frees all that initialize made; `registered`: the thread is in the
    // repository and leaves it (and its parent).
    void freeParts(bool registered);
    // After a failed release of a running loop: left running from now on.
    void leaveRunning();
    // Takes this thread out of everything of the thread system that reaches
    // it: the repository (`registered`: it is there; the timer task ticks
    // every thread there), its parent's children and the children its root
    // left behind.
    void leaveThreadSystem(bool registered);
    // `method` names the request in the log.
    kerr_t requestStatus(SysMessageId id, ThreadStatus wanted, const MessageDataMap& arguments, const char* method);

    std::atomic<const char*> m_Name;
    std::atomic<unsigned int> m_TimerPeriod;
    MessageDataMap m_StartArguments;
    std::atomic<unsigned int> m_LastTick;
    std::atomic<ThreadStatus> m_Status;
    std::atomic<AbstractThread*> m_Parent;
    unsigned int m_QueueDepth;
    ThreadMessageStream m_MessageQueue;
    uint16_t m_UserEventFlag;
    std::atomic<uint16_t> m_TaskId;
    uint16_t m_Priority;
    std::atomic<uint8_t> m_Stage;
    std::atomic<unsigned int> m_LoopCount;
    // The task was started, so a loop will reach DESTROY.
    bool m_TaskStarted;
    // A release request is already queued (a previous release gave up).
    // Set by the releaser, or by whoever keeps the thread once it is given up
    // on (TMS/ThreadDisposal.h).
    std::atomic<bool> m_ReleaseSent;
    // A release gave up while the loop ran; cleared when the thread is freed.
    std::atomic<bool> m_LeftRunning;
    // A release waited its whole limit with the release request queued: a
    // later one does not wait again.
    std::atomic<bool> m_EndWaitedFor;
    // The root that left this thread behind (its parent link is cleared then,
    // for the loop); told when the thread is freed or destroyed. Under the
    // lock of the children left behind (TMSShared_p.h), as the root's list.
    SystemThread* m_LeftBy;
    // Callers inside waitStatus, and when the latest of them gives up.
    std::atomic<unsigned int> m_StatusWaiters;
    std::atomic<unsigned int> m_StatusWaitEnd;
    TMSMutex m_MessageMutex;
    TMSMutex m_ThreadMutex;

    friend class NullThread;
    friend class SystemThread;
};

// Stands for a thread that does not exist: drops every message and event and
// answers 0. One shared instance per process (ThreadRepository.h).
class NullThread : public AbstractThread {
public:
    NullThread();
    ~NullThread() override;

    kerr_t onTimer(unsigned int, unsigned int) override { return 0; }
    kerr_t initialize(const char*, uint16_t, uint8_t, unsigned int, unsigned int, unsigned int, unsigned int,
                      const MessageDataMap&) override {
        return 0;
    }
    kerr_t release() override { return 0; }
    bool isLeftRunning() const override { return false; }
    bool isNull() const override { return true; }
    kerr_t start(const MessageDataMap&) override { return 0; }
    kerr_t stop(const MessageDataMap&) override { return 0; }
    kerr_t pause(const MessageDataMap&) override { return 0; }
    kerr_t sendEvent(unsigned int) override { return 0; }
    kerr_t sendMessage(const AbstractMessage&) override { return 0; }
    kerr_t sendMessageWithWaiting(const AbstractMessage&) override { return 0; }
    kerr_t setParent(AbstractThread&) override { return 0; }
    kerr_t clearParent() override { return 0; }
    kerr_t waitStatus(ThreadStatus) override { return 0; }
    kerr_t onDestroyChildThread(AbstractThread&) override { return 0; }

protected:
    kerr_t onInitialize(const MessageDataMap&) override { return 0; }
    kerr_t onChangeStatus(ThreadStatus, const MessageDataMap&) override { return 0; }
    kerr_t onChangeSystemInfo() override { return 0; }
    kerr_t onReceiveEvent(unsigned int) override { return 0; }
    kerr_t onReceiveMessage(const AbstractMessage&) override { return 0; }
    kerr_t onWakeup() override { return 0; }
    kerr_t onFinalize() override { return 0; }
    kerr_t changeStatus(ThreadStatus, const MessageDataMap&) override { return 0; }
    kerr_t onReceiveSysMessage(const AbstractMessage&) override { return 0; }
    kerr_t onReceiveSystemInfoEvent() override { return 0; }
};

// Test hooks. The retry period of sendMessageWithWaiting (100 ms in the
// program) and the limit of waitStatus (30000 ms on the millisecond counter;
// a test of a whole program shortens it in that process with the variable
// RV8_TEST_STATUS_WAIT_LIMIT_MS, read once).
void test_SetSendRetryPeriodMs(unsigned int ms);
unsigned int test_GetSendRetryPeriodMs();
unsigned int statusWaitLimitMs();

// Threads of the process that a release gave up on and whose loops have not
// ended yet.
unsigned int threadsLeftRunning();

}  // namespace TMS

#endif
