// The root of a thread tree, and the start and end of the whole thread system.
//
// A SystemThread owns a list of children, starts them stage by stage (every
// child of stage n runs before stage n+1 is started), releases them in the
// reverse order, and is the hub of the system information: it declares the
// items, applies what children flush to it and hands the result to every child.
#ifndef TMS_SYSTEMTHREAD_H
#define TMS_SYSTEMTHREAD_H

#include <atomic>
#include <list>

#include "TMS/AbstractThread.h"

namespace TMS {

class SystemThread : public AbstractThread {
public:
    enum ChildState {
        CHILDREN_STARTING = 0,
        CHILDREN_STARTED = 1,
        CHILDREN_RELEASING = 2,
        CHILDREN_RELEASED = 3,
    };

    explicit SystemThread(unsigned int queueDepth);
    ~SystemThread() override;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    // 4 for an invalid child-list mutex; else as AbstractThread::initialize.
    kerr_t initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                      unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                      const MessageDataMap& arguments) override;
    // From another thread: releases the children from the highest stage down
    // (within a stage in reverse order of adding), then the root itself. A
    // child that does not end in time is logged and left behind, so shutdown
    // always goes on; the root then counts as left running itself (its owner
    // holds the child among the root's members), and the result is
    // 0x8000000C. A later release lets go of the children left behind whose
    // loops have ended, and succeeds once none runs any more. Their owners
    // free them, as every child (the root never frees a child: an owner may
    // delete it at any time once the root's release has returned).
    kerr_t release() override;
    // Also while a child left behind still runs.
    bool isLeftRunning() const override;
    // Also for every child left behind.
    bool askReleaseAgain(LockWait wait) override;

    kerr_t addSystemInfo(const SystemInfoNodeStruct* table, unsigned int count);
    // 0; 0x80000000 for the null thread or a thread not initialised;
    // 0x80000003 when already a child; 0x80000004 for an invalid mutex.
    kerr_t addThread(AbstractThread& child);
    kerr_t startChildThreads(unsigned char stage);
    kerr_t releaseChildThreads(unsigned char stage);
    bool isChildThreadsStarted(unsigned char stage) const;
    bool isAllChildThreadsStarted() const;
    bool isChildThreadsReleased(unsigned char stage) const;
    bool isAllChildThreadsReleased() const;

    kerr_t onDestroyChildThread(AbstractThread& child) override;

    ChildState getChildState() const { return (ChildState)m_ChildState.load(); }
    unsigned char getCurrentStage() const { return m_CurrentStage.load(); }

protected:
    kerr_t onInitialize(const MessageDataMap& arguments) override;
    kerr_t onChangeStatus(ThreadStatus status, const MessageDataMap& arguments) override;
    kerr_t onChangeChildStatus() override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveEvent(unsigned int bit) override;
    kerr_t onReceiveMessage(const AbstractMessage& message) override;
    kerr_t onWakeup() override;
    kerr_t onFinalize() override;
    kerr_t onReceiveSysMessage(const AbstractMessage& message) override;
    kerr_t onReceiveSystemInfoEvent() override;

private:
    typedef std::list<AbstractThread*> ChildList;
    ChildList copyChildren() const;
    // Lets go of the children left behind whose loops have ended; true when
    // none is left.
    bool forgetEndedLeftChildren();
    // A child left behind is freed or destroyed (AbstractThread): under the
    // lock of the children left behind.
    void forgetLeftChild(AbstractThread& child);

    std::atomic<int> m_ChildState;
    std::atomic<unsigned char> m_CurrentStage;
    ChildList m_Children;
    // Children whose release gave up, until they end, are freed or are
    // destroyed. Under the lock of the children left behind (TMSShared_p.h),
    // not m_ChildMutex: a child's owner and the timer task reach the list
    // while this root may be destroyed.
    ChildList m_LeftBehind;
    TMSMutex m_ChildMutex;

    friend class AbstractThread;
};

// Brings the OS wrapper and the thread repository (with "TimerThread") up, and
// down again. Construct one before any thread, destroy it after every thread.
// A start that fails is logged and leaves nothing started; the destructor
// ends only what the constructor started, and nothing at all while a thread
// left running (threadsLeftRunning) may still come back to it: the kept
// threads whose loops have ended are freed first (TMS/ThreadDisposal.h).
class TMSystem {
public:
    TMSystem();
    ~TMSystem();
    TMSystem(const TMSystem&) = delete;
    TMSystem& operator=(const TMSystem&) = delete;

    // 0 once started; else the status of the step that failed.
    kerr_t status() const { return m_Status; }
    bool isStarted() const { return m_Status == 0; }

private:
    kerr_t m_Status;
};

}  // namespace TMS

#endif
