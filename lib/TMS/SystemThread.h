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
    // always goes on.
    kerr_t release() override;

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

    std::atomic<int> m_ChildState;
    std::atomic<unsigned char> m_CurrentStage;
    ChildList m_Children;
    TMSMutex m_ChildMutex;
};

// Brings the OS wrapper and the thread repository (with "TimerThread") up, and
// down again. Construct one before any thread, destroy it after every thread.
class TMSystem {
public:
    TMSystem();
    ~TMSystem();
    TMSystem(const TMSystem&) = delete;
    TMSystem& operator=(const TMSystem&) = delete;
};

}  // namespace TMS

#endif
