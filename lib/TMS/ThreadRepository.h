// The process-wide register of threads by name and by task id, and the hand-out
// of the OS timer's tick to every thread.
//
// Every lookup that finds nothing returns the shared null thread, never null.
#ifndef TMS_THREADREPOSITORY_H
#define TMS_THREADREPOSITORY_H

#include <stdint.h>

#include <atomic>
#include <map>

#include "TMS/AbstractMessage.h"
#include "TMS/OSTimer.h"
#include "TMS/TMSMutex.h"

namespace TMS {

class AbstractThread;

typedef std::map<const char*, AbstractThread*, cmp_str> ThreadNameMap;
typedef std::map<uint16_t, AbstractThread*> ThreadTaskMap;

class ThreadRepository : public IOSTimerCallback {
public:
    // Starts the OS timer (10 ms) with itself as callback.
    ThreadRepository();
    // Stops the OS timer.
    ~ThreadRepository() override;
    ThreadRepository(const ThreadRepository&) = delete;
    ThreadRepository& operator=(const ThreadRepository&) = delete;

    kerr_t onOSTimer() override;
    // The least time until a thread's timer is due, from the last tick.
    unsigned int msUntilDue() const override { return m_MsUntilDue.load(std::memory_order_relaxed); }

    // 0; 0x80000003 for the null thread; 0x80000004 for an invalid mutex.
    kerr_t addThread(AbstractThread& thread);
    // 0; 0x80000003 for the null thread or a name nobody carries.
    kerr_t deleteThread(AbstractThread& thread);
    ThreadNameMap::const_iterator getThreadHandle(const char* name) const;
    AbstractThread* getThread(const char* name) const;
    AbstractThread* getThread(ThreadNameMap::const_iterator position) const;
    AbstractThread* getThread(uint16_t taskId) const;

    ThreadNameMap::const_iterator begin() const { return m_Names.begin(); }
    ThreadNameMap::const_iterator end() const { return m_Names.end(); }

private:
    ThreadNameMap m_Names;
    ThreadTaskMap m_Tasks;
    TMSMutex m_Mutex;
    std::atomic<unsigned int> m_MsUntilDue{0};
};

// 0 when the repository exists or was created; 0x80000000 without memory.
kerr_t createThreadRepository();
// Destroys the repository (stopping the OS timer) and the shared null thread.
kerr_t destroyThreadRepository();
AbstractThread* getThreadByName(const char* name);
AbstractThread* getThreadByTaskId(uint16_t taskId);
// The thread whose task calls; the null thread for any other caller.
AbstractThread* getCurrentThread();
// 0x80000000 without repository.
kerr_t addThreadToRepository(AbstractThread& thread);
kerr_t deleteThreadToRepository(AbstractThread& thread);
// The name map in name order; an empty range without repository. The map
// changes when threads are initialised or released: walk it only while none is.
ThreadNameMap::const_iterator threadMapBegin();
ThreadNameMap::const_iterator threadMapEnd();

// Moves on every creation and destruction of the repository.
uint32_t currentRepositoryGeneration();

}  // namespace TMS

#endif
