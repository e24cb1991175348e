// Reader/writer lock keyed by task, with a callback on every hold and release.
//
// The inner mutex is a flag taken with one atomic exchange and given back
// with a store (a taker that finds it held spins briefly, then yields): its
// sections are a few instructions long, and the store's write lock is taken
// on every value write.
//
// Waiting polls: the waiter drops the inner mutex, sleeps 1 ms and tries again;
// there is no queue and no fairness. The writer may read and write again on its
// own lock; a task that holds a read hold must not ask for the write hold.
// Callbacks run with the inner mutex held:
// - the lock callback when a task other than the writer takes a read hold, and
//   when the write hold is first taken (not when the owner deepens it or reads);
// - the unlock callback on every read release and every write release.
#ifndef OSWRAP_KFASTLOCK_H
#define OSWRAP_KFASTLOCK_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"

namespace KLIB {

class KFastLock {
public:
    typedef unsigned int (*Callback)(unsigned long long task);

    static constexpr unsigned long long kNoOwner = 0xFFFFFFFFFFFFFFFFull;

    KFastLock(Callback lockCallback, Callback unlockCallback);
    ~KFastLock();
    KFastLock(const KFastLock&) = delete;
    KFastLock& operator=(const KFastLock&) = delete;

    kerr_t ReadLock(unsigned long long task);
    // 0 when taken, else the writer depth of the other task that writes.
    kerr_t tryReadLock(unsigned long long task);
    kerr_t ReadUnlock(unsigned long long task);
    // Inline: the store takes and gives back the write hold on every value
    // write; only a hold that must wait leaves the inline path.
    __attribute__((always_inline)) kerr_t WriteLock(unsigned long long task) {
        lockInner();
        const bool taken = takeWrite(task);
        unlockInner();
        return taken ? 0 : waitToTake(&KFastLock::takeWrite, task);
    }
    // 0 when taken, else readers + writer depth.
    kerr_t tryWriteLock(unsigned long long task);
    // The owner is compared under the inner mutex: another task may be
    // taking the lock at the same moment.
    __attribute__((always_inline)) kerr_t WriteUnlock(unsigned long long task) {
        lockInner();
        if (m_owner != task || m_depth == 0) return refuseWriteUnlock(task);
        if (--m_depth == 0) m_owner = kNoOwner;
        if (m_unlockCallback != nullptr) (void)m_unlockCallback(task);
        unlockInner();
        return 0;
    }

    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();
    // Drops every hold at once, without callbacks.
    kerr_t forceUnlok();

    // The calling thread's id once getTaskId fetched it; 0 before.
    static unsigned long long knownTaskId() { return s_TaskId; }
    // The calling thread's operating-system id: the task key of this lock.
    // Inline, fetched once per thread: every store lock and unlock asks for it.
    static kerr_t getTaskId(unsigned long long* task) {
        if (task == nullptr) return KERR_FAIL;
        if (s_TaskId == 0) s_TaskId = fetchTaskId();
        *task = s_TaskId;
        return 0;
    }

private:
    static unsigned long long fetchTaskId();
    // Constant-initialised, so a use needs no per-thread initialisation guard.
    static inline thread_local unsigned long long s_TaskId = 0;

    // Inner mutex held. True when the hold was taken.
    bool takeRead(unsigned long long task);
    bool takeWrite(unsigned long long task) {
        if (m_depth != 0 && m_owner == task) {
            ++m_depth;
            return true;
        }
        if (m_readers != 0 || m_depth != 0) return false;
        m_owner = task;
        m_depth = 1;
        if (m_lockCallback != nullptr) (void)m_lockCallback(task);
        return true;
    }
    // Inner mutex held: releases it and answers the refusal of an unlock by
    // a task that does not hold the write hold.
    kerr_t refuseWriteUnlock(unsigned long long task);
    // Polls take (inner mutex not held while sleeping) until it succeeds.
    kerr_t waitToTake(bool (KFastLock::*take)(unsigned long long), unsigned long long task);
    // The uncontended take inline; a held flag goes to the spinning loop.
    void lockInner() {
        if (m_inner.exchange(true, std::memory_order_acquire)) spinInner();
    }
    void spinInner();
    void unlockInner() { m_inner.store(false, std::memory_order_release); }

    uint32_t m_readers;
    uint32_t m_depth;
    unsigned long long m_owner;
    Callback m_lockCallback;
    Callback m_unlockCallback;
    std::atomic<bool> m_inner;
};

}  // namespace KLIB

#endif
