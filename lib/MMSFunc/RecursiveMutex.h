// Named recursive lock of the lists, the user-level filter, the DCA channel
// list and the channel-link interface: one OS-wrapper semaphore with the
// holding task's id and a nesting count, so that the holder may nest
// begin/end pairs (a list operation calling another under the same lock).
#ifndef MMSFUNC_RECURSIVEMUTEX_H
#define MMSFUNC_RECURSIVEMUTEX_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"
#include "oswrap/oswrap_life.h"

namespace MMSFUNC {

class RecursiveMutex {
public:
    // Null gives the name "MMSFUNC". Without a semaphore every call fails, as
    // in a later life of the OS wrapper than the one it was made in (a new
    // thread system): the semaphore's id names another object's lock then.
    explicit RecursiveMutex(const char* name = nullptr);
    virtual ~RecursiveMutex();

    RecursiveMutex(const RecursiveMutex&) = delete;
    RecursiveMutex& operator=(const RecursiveMutex&) = delete;

    // 0; 0x80000002 without a semaphore; 0x80000000 when the caller's task id
    // cannot be had. Waits without limit: the holders keep it only around
    // short list operations.
    virtual kerr_t begin();
    // 0; 0x80000002 without a semaphore; 0x80000000 without a task id;
    // 0x80000008, nothing changed, when the caller does not hold it.
    virtual kerr_t end();

    bool isValid() const { return m_Semaphore.get() != 0; }

private:
    OSWRAP::LifeId m_Semaphore;
    // Compared by every task that locks, written only by the holder; a task
    // can find its own id here only after it stored it itself.
    std::atomic<int32_t> m_Owner;  // -1 when free
    int32_t m_Count;               // 0 when held once
};

// Holds a recursive mutex for a scope; ok() tells whether it was taken.
class RecursiveMutexLocker {
public:
    explicit RecursiveMutexLocker(RecursiveMutex& mutex) : m_Mutex(mutex), m_Status(mutex.begin()) {}
    ~RecursiveMutexLocker() {
        if (m_Status == 0) (void)m_Mutex.end();
    }
    RecursiveMutexLocker(const RecursiveMutexLocker&) = delete;
    RecursiveMutexLocker& operator=(const RecursiveMutexLocker&) = delete;
    bool ok() const { return m_Status == 0; }

private:
    RecursiveMutex& m_Mutex;
    kerr_t m_Status;
};

}  // namespace MMSFUNC

#endif
