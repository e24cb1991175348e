/*
 * Serves the store's read, write and control locks by passing each call to the current
 * PrmSemaphore, loaded afresh from an atomic pointer. A hold taken by getPrmLock is also counted
 * for its thread in s_Reads; the write path consults that count and refuses a thread that would
 * otherwise wait for its own read. Control locks are reported to WriteHold as they are taken and
 * given back. forceUnlok swaps in a new PrmSemaphore and keeps the old one in m_Retired, where
 * getPrmUnlock can still return an earlier read hold.
 */
#include "MMS/MMSMutex.h"

#include <string.h>

#include <new>

#include "MMS/MMSStatus.h"
#include "MMS/PrmSemaphore.h"
#include "klib/klib_cfg.h"
#include "oswrap/KFastLock.h"
#include "oswrap/oswrap.h"

namespace DeviceControl {

namespace {

void copyName(char* target, const char* name, const char* fallback) {
    const char* source = name != nullptr ? name : fallback;
    // strncpy leaves no terminator when the name has 23 characters or more, hence the explicit
    // one.
    strncpy(target, source, MMSMutex::kNameSize - 1);
    target[MMSMutex::kNameSize - 1] = '\0';
}

unsigned short makeSemaphore(const char* name) {
    T_CSEM record = {nullptr, 0, 1, name};
    uint16_t id = 0;
    if (oswrap_AcreSem(&id, &record) < 0) {
        K_DBGBRK();
        return MMSMutex::kNoSemaphore;
    }
    return id;
}

}  // namespace

// Null works as a search key too: a free slot holds null, so findRead(nullptr) gives the first
// free one, or -1 when all are taken.
int MMSMutex::findRead(const PrmSemaphore* lock) {
    for (int i = 0; i < ReadHolds::kSlots; ++i)
        if (s_Reads.lock[i] == lock) return i;
    return -1;
}

unsigned int MMSMutex::readDepth(const PrmSemaphore* lock) {
    if (s_Reads.used == 0) return 0;
    const int slot = findRead(lock);
    return slot < 0 ? 0 : s_Reads.depth[slot];
}

void MMSMutex::addRead(const PrmSemaphore* lock) {
    int slot = findRead(lock);
    if (slot < 0) {
        slot = findRead(nullptr);
        if (slot < 0) return;  // the lock itself refuses more than it can count
        ++s_Reads.used;
    }
    s_Reads.lock[slot] = lock;
    ++s_Reads.depth[slot];
}

void MMSMutex::dropRead(const PrmSemaphore* lock) { dropReadAt(findRead(lock)); }

void MMSMutex::dropReadAt(int slot) {
    if (slot < 0 || s_Reads.depth[slot] == 0) return;
    // Two nested reads share one slot with depth 2 and count once in used, so only the second drop
    // frees the slot.
    if (--s_Reads.depth[slot] == 0) {
        s_Reads.lock[slot] = nullptr;
        --s_Reads.used;
    }
}

kerr_t MMSMutex::refuseWriteUnderRead() const {
    K_LOG("[E] MMSMutex::setPrmLock - '%s': the write lock was asked for under a read lock of the same task\n",
          m_PrmName);
    return MMS::MMS_E_GENERAL;
}

kerr_t MMSMutex::beforeWriteLock(const PrmSemaphore* s, unsigned long long key) const {
    // A task that already holds the write lock passes both checks, since waiting here for a
    // put-back would stall it with the lock held.
    const bool writer = s->isWriter(key);
    if (!writer && readDepth(s) != 0) return refuseWriteUnderRead();
    if (MMS::WriteHold::mayHold()) awaitWriteHoldAs(writer);
    return 0;
}

void MMSMutex::awaitWriteHold() {
    const PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    awaitWriteHoldAs(s != nullptr && s->isWriter(taskKey()));
}

MMSMutex::MMSMutex(const char* parameterName, const char* controlName)
    : m_Semaphore(nullptr), m_PrmSemId(kNoSemaphore), m_CtrlSemId(kNoSemaphore) {
    copyName(m_PrmName, parameterName, "MMSPrm");
    copyName(m_CtrlName, controlName, "MMSCtrl");
    m_PrmSemId = makeSemaphore(m_PrmName);
    m_CtrlSemId = makeSemaphore(m_CtrlName);
    PrmSemaphore* semaphore = new (std::nothrow) PrmSemaphore;
    if (semaphore == nullptr) {
        K_DBGBRK();
        if (m_PrmSemId != kNoSemaphore) (void)oswrap_DelSem(m_PrmSemId);
        if (m_CtrlSemId != kNoSemaphore) (void)oswrap_DelSem(m_CtrlSemId);
        // Reset so that the destructor does not delete the ids a second time; with a null
        // m_Semaphore the lock calls then answer MMS_E_GENERAL.
        m_PrmSemId = m_CtrlSemId = kNoSemaphore;
    }
    m_Semaphore.store(semaphore);
}

MMSMutex::~MMSMutex() {
    // No task may still hold or wait on a lock here, set-aside ones included.
    delete m_Semaphore.load();
    for (PrmSemaphore* retired : m_Retired) delete retired;
    if (m_PrmSemId != kNoSemaphore) (void)oswrap_DelSem(m_PrmSemId);
    if (m_CtrlSemId != kNoSemaphore) (void)oswrap_DelSem(m_CtrlSemId);
}

kerr_t MMSMutex::getPrmLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    const kerr_t rc = s->getPrmLock();
    // Recorded against the lock actually taken, as a forceUnlok may have changed m_Semaphore since
    // it was loaded.
    if (rc >= 0) addRead(s);
    return rc;
}

kerr_t MMSMutex::getPrmUnlock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    // A record's slot is freed with its last hold: one search finds both
    // whether this thread holds the lock and where to drop the hold.
    const int slot = s_Reads.used != 0 ? findRead(s) : -1;
    // Reads on record but none on the current lock: unlocking it would give back a hold this
    // thread never took, so it is left alone and the set-aside locks are searched.
    if (s_Reads.used != 0 && slot < 0) {
        releaseForgottenRead();
        return MMS::MMS_E_GENERAL;
    }
    const kerr_t rc = s->getPrmUnlock();
    if (rc >= 0) dropReadAt(slot);
    return rc;
}

// Both records of the hold (the lock's and this thread's) name the lock it
// was taken on: left standing, they would fill the thread's slots and, once
// the set-aside lock is gone, could be taken for a hold on a new lock at
// its address.
void MMSMutex::releaseForgottenRead() {
    std::lock_guard<std::mutex> guard(m_RetiredMutex);
    for (auto it = m_Retired.rbegin(); it != m_Retired.rend(); ++it)
        if (readDepth(*it) != 0) {
            if ((*it)->getPrmUnlock() >= 0) dropRead(*it);
            // One unlock gives back one hold, so a forgotten read of depth 2 needs two calls.
            return;
        }
}

kerr_t MMSMutex::getPrmTryLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->getPrmTryLock() : MMS::MMS_E_GENERAL;
}
kerr_t MMSMutex::setPrmTryLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->setPrmTryLock() : MMS::MMS_E_GENERAL;
}
// A write under the control lock (a structure or subscription change) is
// never held for a put-back, whose restore takes the control lock too.
kerr_t MMSMutex::ctrlLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    const kerr_t rc = s ? s->ctrlLock() : MMS::MMS_E_GENERAL;
    if (rc >= 0) MMS::WriteHold::enterOuterLock();
    return rc;
}
kerr_t MMSMutex::ctrlUnlock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    const kerr_t rc = s ? s->ctrlUnlock() : MMS::MMS_E_GENERAL;
    if (rc >= 0) MMS::WriteHold::leaveOuterLock();
    return rc;
}
kerr_t MMSMutex::ctrlTryLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->ctrlTryLock() : MMS::MMS_E_GENERAL;
}

kerr_t MMSMutex::lock(unsigned int category) {
    switch (category) {
        case SEMTYPE_GET:
            return getPrmLock();
        case SEMTYPE_SET:
            return setPrmLock();
        case SEMTYPE_CTRL:
            return ctrlLock();
        default:
            return MMS::MMS_E_GENERAL;
    }
}

kerr_t MMSMutex::unlock(unsigned int category) {
    switch (category) {
        case SEMTYPE_GET:
            return getPrmUnlock();
        case SEMTYPE_SET:
            return setPrmUnlock();
        case SEMTYPE_CTRL:
            return ctrlUnlock();
        default:
            return MMS::MMS_E_GENERAL;
    }
}

kerr_t MMSMutex::forceUnlok() {
    if (m_Semaphore.load(std::memory_order_acquire) == nullptr) return MMS::MMS_E_GENERAL;
    // Made before anything is touched, so running out of memory leaves the current lock in
    // service.
    PrmSemaphore* fresh = new (std::nothrow) PrmSemaphore;
    if (fresh == nullptr) return MMS::MMS_E_GENERAL;
    std::lock_guard<std::mutex> guard(m_RetiredMutex);
    // Swapped under the guard, so that m_Retired stays in order of replacement, which the
    // newest-first search in releaseForgottenRead relies on.
    m_Retired.push_back(m_Semaphore.exchange(fresh, std::memory_order_acq_rel));
    return 0;
}

}  // namespace DeviceControl
