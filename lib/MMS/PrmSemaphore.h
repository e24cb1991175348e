// The lock behind the parameter store's mutex: a shared read lock with an
// exclusive write lock that its owner may take again (both one StoreLock,
// "MMSPrm"), and a separate control lock that its owner may take again
// (a KLIB::KFastLock, "MMSCtrl").
//
// The write lock's owner may read under it; a task that holds a read lock
// must not ask for the write lock (it would wait for its own read hold).
// Waiting polls once per millisecond: a held lock costs a waiter at least
// 1 ms. An uncontended write is one compare-exchange and one store.
#ifndef MMS_PRMSEMAPHORE_H
#define MMS_PRMSEMAPHORE_H

#include "MMS/MMSStatus.h"
#include "MMS/StoreLock.h"
#include "klib/klib_status.h"
#include "oswrap/KFastLock.h"

namespace DeviceControl {

class PrmSemaphore {
public:
    PrmSemaphore();
    virtual ~PrmSemaphore() {}
    PrmSemaphore(const PrmSemaphore&) = delete;
    PrmSemaphore& operator=(const PrmSemaphore&) = delete;

    // An unlock by a task that does not hold the lock answers 0x80000000.
    kerr_t getPrmLock();
    kerr_t getPrmUnlock();
    // Inline: every write takes and gives back the write lock.
    kerr_t setPrmLock() { return setPrmLock(task()); }
    kerr_t setPrmUnlock() { return setPrmUnlock(task()); }
    // The same for a caller that has the calling task's key already.
    __attribute__((always_inline)) kerr_t setPrmLock(unsigned long long task) {
        return m_Prm.writeLock(task) < 0 ? MMS::MMS_E_GENERAL : 0;
    }
    __attribute__((always_inline)) kerr_t setPrmUnlock(unsigned long long task) {
        return m_Prm.writeUnlock(task) < 0 ? MMS::MMS_E_GENERAL : 0;
    }
    // setPrmLock when the lock is free: false, with nothing taken, otherwise.
    __attribute__((always_inline)) bool setPrmLockFree(unsigned long long task) { return m_Prm.writeLockFree(task); }
    // setPrmUnlock by a task that took the lock here.
    __attribute__((always_inline)) void setPrmUnlockTaken(unsigned long long task) {
        (void)m_Prm.writeUnlockTaken(task);
    }
    // Whether the task with this key holds the write lock (0 is nobody).
    bool isWriter(unsigned long long task) const { return m_Prm.isWriter(task); }
    kerr_t ctrlLock();
    kerr_t ctrlUnlock();
    // The try forms answer 0 and take nothing.
    kerr_t getPrmTryLock() { return 0; }
    kerr_t setPrmTryLock() { return 0; }
    kerr_t ctrlTryLock() { return 0; }

    const char* prmName() const { return "MMSPrm"; }
    const char* ctrlName() const { return "MMSCtrl"; }

private:
    static unsigned long long task() {
        unsigned long long id = 0;
        KLIB::KFastLock::getTaskId(&id);
        return id;
    }

    StoreLock m_Prm;
    KLIB::KFastLock m_Ctrl;
};

}  // namespace DeviceControl

#endif
