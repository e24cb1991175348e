// Named recursive mutex of the thread system, on one OS-wrapper semaphore.
//
// The owner is recorded by its OS-wrapper task id, so any thread may use it,
// threads that are no tasks (the GUI thread) included. Misuse raises the debug
// break hook, which logs, and the call goes on as described per operation.
//
// Every message send and every loop pass takes such a mutex, and each call of
// the OS wrapper takes its process-wide lock. So a free mutex is taken with
// one atomic step; the semaphore only carries the hand-over to a task that
// had to wait: it is held while nobody waits for it, and freed by the leaving
// owner exactly when somebody does.
#ifndef TMS_TMSMUTEX_H
#define TMS_TMSMUTEX_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"

namespace TMS {

class TMSMutex {
public:
    // Null gives the name "TMSMutex". A mutex whose semaphore cannot be created
    // stays invalid; every lock on it then fails.
    explicit TMSMutex(const char* name = nullptr);
    ~TMSMutex();

    TMSMutex(const TMSMutex&) = delete;
    TMSMutex& operator=(const TMSMutex&) = delete;

    bool isValid() const { return m_Semaphore != 0xFFFF; }

    // 0; 0x80000000 when invalid or the caller's id is unknown. Waits without
    // limit: the thread system keeps its lock order (a child's before its
    // parent's) and holds these locks only around short accesses.
    kerr_t begin() const;
    // 0; 0x80000005 when another task holds it (nothing changes); 0 for a free
    // mutex (it stays free); 0x80000000 when invalid or the caller is unknown.
    kerr_t end() const;

private:
    uint16_t m_Semaphore;
    // Read by every task that locks; written only by the holder.
    mutable std::atomic<uint16_t> m_Owner;
    mutable int32_t m_Count;
    // The owner plus the tasks waiting for it.
    mutable std::atomic<int32_t> m_Contenders;
};

// Holds a mutex for a scope; ok() tells whether it was taken.
class TMSMutexLocker {
public:
    explicit TMSMutexLocker(const TMSMutex& mutex) : m_Mutex(mutex), m_Status(mutex.begin()) {}
    ~TMSMutexLocker() {
        if (m_Status == 0) (void)m_Mutex.end();
    }
    TMSMutexLocker(const TMSMutexLocker&) = delete;
    TMSMutexLocker& operator=(const TMSMutexLocker&) = delete;
    bool ok() const { return m_Status == 0; }

private:
    const TMSMutex& m_Mutex;
    kerr_t m_Status;
};

}  // namespace TMS

#endif
