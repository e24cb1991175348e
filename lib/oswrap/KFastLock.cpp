/*
 * Implements the read, try, waiting and reset side of a reader/writer lock. Methods take the inner
 * flag, test or change the reader count, depth and owner, then give it back. Blocking calls repeat
 * a take function until it succeeds; try calls run it once.
 */
#include "oswrap/KFastLock.h"

#include <sched.h>
#include <unistd.h>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace KLIB {

KFastLock::KFastLock(Callback lockCallback, Callback unlockCallback)
    : m_readers(0),
      m_depth(0),
      m_owner(kNoOwner),
      m_lockCallback(lockCallback),
      m_unlockCallback(unlockCallback),
      m_inner(false) {}

KFastLock::~KFastLock() {}

// Waits on plain loads and exchanges only once the flag looks free, which spares the cache line
// constant writes.
void KFastLock::spinInner() {
    unsigned int spins = 0;
    do {
        while (m_inner.load(std::memory_order_relaxed)) {
            if (++spins > 100) sched_yield();
        }
    } while (m_inner.exchange(true, std::memory_order_acquire));
}

bool KFastLock::takeRead(unsigned long long task) {
    if (m_depth != 0 && m_owner == task) {
        // The writer reads on its own lock: no wait, no lock callback.
        ++m_readers;
        return true;
    }
    if (m_depth != 0) return false;
    ++m_readers;
    if (m_lockCallback != nullptr) (void)m_lockCallback(task);
    return true;
}

// The inner flag is held for each take but dropped around the sleep, or the holder could never
// release.
kerr_t KFastLock::waitToTake(bool (KFastLock::*take)(unsigned long long), unsigned long long task) {
    lockInner();
    while (!(this->*take)(task)) {
        unlockInner();
        (void)oswrap_WaiTsk(1);
        lockInner();
    }
    unlockInner();
    return 0;
}

kerr_t KFastLock::ReadLock(unsigned long long task) { return waitToTake(&KFastLock::takeRead, task); }

kerr_t KFastLock::tryReadLock(unsigned long long task) {
    lockInner();
    // takeRead fails only at a non-zero depth, so a refusal cannot read as 0.
    const kerr_t r = takeRead(task) ? 0 : (kerr_t)m_depth;
    unlockInner();
    return r;
}

kerr_t KFastLock::ReadUnlock(unsigned long long task) {
    lockInner();
    kerr_t r = KERR_FAIL;
    if (m_readers != 0) {
        --m_readers;
        if (m_unlockCallback != nullptr) (void)m_unlockCallback(task);
        r = 0;
    }
    unlockInner();
    return r;
}

kerr_t KFastLock::tryWriteLock(unsigned long long task) {
    lockInner();
    const kerr_t r = takeWrite(task) ? 0 : (kerr_t)(m_readers + m_depth);
    unlockInner();
    return r;
}

kerr_t KFastLock::refuseWriteUnlock(unsigned long long task) {
    // Compared while the inner flag still guards the owner; the break follows the release, so its
    // handler runs without the flag held.
    const bool other = m_owner != task;
    unlockInner();
    if (other) K_DBGBRK();
    return KERR_FAIL;
}

// Returns with the inner flag held: until leaveCriticalSection, another locking call on this
// object by the same thread would spin forever.
kerr_t KFastLock::enterCriticalSection() {
    lockInner();
    return 0;
}

kerr_t KFastLock::leaveCriticalSection() {
    unlockInner();
    return 0;
}

kerr_t KFastLock::forceUnlok() {
    lockInner();
    m_readers = 0;
    m_depth = 0;
    m_owner = kNoOwner;
    unlockInner();
    return 0;
}

// The kernel's thread id (never 0).
unsigned long long KFastLock::fetchTaskId() { return (unsigned long long)gettid(); }

}  // namespace KLIB
