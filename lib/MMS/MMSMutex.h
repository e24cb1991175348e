// The store mutex that the device-control thread gives to every parameter
// field: MMS::IMutex over one PrmSemaphore, which it owns.
//
// It also makes the two named OS-wrapper semaphores ("MMSPrm" and "MMSCtrl"
// unless names are given) by which the store's locks are known; the locks
// themselves are the PrmSemaphore's. A task that holds a read lock and asks
// for the write lock (which would wait for its own read hold for ever) is
// refused with 0x80000000 and a log line.
#ifndef MMS_MMSMUTEX_H
#define MMS_MMSMUTEX_H

#include <atomic>
#include <mutex>
#include <vector>

#include "MMS/MMSStatus.h"
#include "MMS/MutexLock.h"
#include "MMS/PrmSemaphore.h"
#include "MMS/WriteHold.h"
#include "klib/klib_status.h"
#include "oswrap/KFastLock.h"

namespace DeviceControl {

class MMSMutex final : public MMS::IMutex {
public:
    // The lock categories of lock() and unlock().
    enum CATEGORY_OF_SemType : unsigned int {
        SEMTYPE_GET = 0,
        SEMTYPE_SET = 1,
        SEMTYPE_CTRL = 2,
    };
    static constexpr unsigned short kNoSemaphore = 0xFFFF;
    static constexpr unsigned int kNameSize = 24;

    // Null names stand for "MMSPrm" and "MMSCtrl"; longer names are cut to 23
    // characters. A semaphore that cannot be made raises a debug break and
    // leaves its id kNoSemaphore; the locks work all the same.
    explicit MMSMutex(const char* parameterName = nullptr, const char* controlName = nullptr);
    ~MMSMutex() override;
    MMSMutex(const MMSMutex&) = delete;
    MMSMutex& operator=(const MMSMutex&) = delete;

    // Each answers 0x80000000 when the lock could not be made.
    kerr_t getPrmLock() override;
    kerr_t getPrmUnlock() override;
    kerr_t getPrmTryLock() override;
    // Inline: every value write takes and gives back the write lock, and a
    // field that holds this class calls them without a dispatch.
    __attribute__((always_inline)) kerr_t setPrmLock() override { return setPrmLock(taskKey()); }
    __attribute__((always_inline)) kerr_t setPrmUnlock() override { return setPrmUnlock(taskKey()); }
    // The same for the calling task's key (taskKey()), which a caller that
    // locks and unlocks fetches once.
    __attribute__((always_inline)) kerr_t setPrmLock(unsigned long long key) {
        PrmSemaphore* taken;
        return setPrmLock(key, &taken);
    }
    // The same, answering the lock it was taken on (null when refused): a
    // caller that locks and unlocks in one call gives it back there with
    // releaseTaken, without looking the lock up again. (A forceUnlok in
    // between makes that the lock set aside, which nobody takes any more.)
    __attribute__((always_inline)) kerr_t setPrmLock(unsigned long long key, PrmSemaphore** taken) {
        *taken = nullptr;
        PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
        if (s == nullptr) return MMS::MMS_E_GENERAL;
        // A task with reads, or a put-back's hold: looked at out of line.
        if (__builtin_expect(s_Reads.used != 0 || MMS::WriteHold::mayHold(), 0)) {
            if (const kerr_t refused = beforeWriteLock(s, key)) return refused;
        }
        const kerr_t rc = s->setPrmLock(key);
        if (rc >= 0) *taken = s;
        return rc;
    }
    // setPrmLock(key, &taken) when nothing is to be looked at or waited for:
    // the task reads nothing, no put-back may hold its writes, and the lock
    // is free. The lock taken, or null with nothing taken (setPrmLock then
    // does what it must).
    __attribute__((always_inline)) PrmSemaphore* setPrmLockAtOnce(unsigned long long key) {
        PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
        if (__builtin_expect(s != nullptr && s_Reads.used == 0 && !MMS::WriteHold::mayHold() && key != 0, 1) &&
            s->setPrmLockFree(key))
            return s;
        return nullptr;
    }
    __attribute__((always_inline)) static void releaseTaken(PrmSemaphore* taken, unsigned long long key) {
        taken->setPrmUnlockTaken(key);
    }
    __attribute__((always_inline)) kerr_t setPrmUnlock(unsigned long long key) {
        PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
        if (s == nullptr) return MMS::MMS_E_GENERAL;
        return s->setPrmUnlock(key);
    }
    // The calling task's key once the thread has fetched it (taskKey); 0
    // before, without a call.
    static unsigned long long knownTaskKey() { return KLIB::KFastLock::knownTaskId(); }
    // The calling task's key; 0 stands for nobody.
    static unsigned long long taskKey() {
        unsigned long long key = 0;
        if (KLIB::KFastLock::getTaskId(&key) < 0) return 0;
        return key;
    }
    kerr_t setPrmTryLock() override;
    void awaitWriteHold() override;
    kerr_t ctrlLock() override;
    kerr_t ctrlUnlock() override;
    kerr_t ctrlTryLock() override;

    // The lock and unlock of one category; 0x80000000 above SEMTYPE_CTRL.
    kerr_t lock(unsigned int category);
    kerr_t unlock(unsigned int category);

    // Opens every lock at once for the tasks that come after (recovery when
    // a holder is gone): holds taken before are forgotten, and their later
    // unlocks answer 0x80000000 (a read hold's still gives it back on the
    // lock set aside, so no record of it stays with its task). Tasks already waiting keep waiting for the
    // hold they waited on. 0, or 0x80000000 without lock.
    kerr_t forceUnlok();

    const char* prmName() const { return m_PrmName; }
    const char* ctrlName() const { return m_CtrlName; }
    unsigned short prmSemId() const { return m_PrmSemId; }
    unsigned short ctrlSemId() const { return m_CtrlSemId; }

private:
    // The read holds the calling thread has on each lock: a task that reads
    // must not go on to ask for the write lock, which would wait for its own
    // hold. Constant-initialised, so a use needs no initialisation guard.
    struct ReadHolds {
        enum { kSlots = 8 };
        const PrmSemaphore* lock[kSlots];
        unsigned int depth[kSlots];
        unsigned int used;  // slots holding a lock: a thread without reads looks at none
    };
    static inline thread_local ReadHolds s_Reads = {};

    static int findRead(const PrmSemaphore* lock);
    static unsigned int readDepth(const PrmSemaphore* lock);
    static void addRead(const PrmSemaphore* lock);
    static void dropRead(const PrmSemaphore* lock);
    static void dropReadAt(int slot);
    // The release of a read hold that forceUnlok forgot: given back on the
    // set-aside lock it was taken on, newest first.
    void releaseForgottenRead();
    // Logs and answers the write lock asked for under the task's read lock.
    kerr_t refuseWriteUnderRead() const;
    // Before a write lock by a task that reads or while a put-back's hold
    // may stand: the refusal of a write under the task's own read, then the
    // wait for the hold (not for a task that holds the write already).
    __attribute__((noinline)) kerr_t beforeWriteLock(const PrmSemaphore* s, unsigned long long key) const;
    // Never while holding a lock of the store (the control lock counts
    // itself in the hold): the put-back needs them all.
    static void awaitWriteHoldAs(bool writer) {
        if (!writer && s_Reads.used == 0) MMS::WriteHold::beforeWrite();
    }

    std::atomic<PrmSemaphore*> m_Semaphore;
    char m_PrmName[kNameSize];
    char m_CtrlName[kNameSize];
    unsigned short m_PrmSemId;
    unsigned short m_CtrlSemId;
    // Locks replaced by forceUnlok, kept alive for the tasks still inside.
    std::mutex m_RetiredMutex;
    std::vector<PrmSemaphore*> m_Retired;
};

}  // namespace DeviceControl

#endif
