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

// The read holds the calling thread has on each lock: a task that reads must
// not go on to ask for the write lock, which would wait for its own hold.
struct MutexReadHolds {
    enum { kSlots = 8 };
    const PrmSemaphore* lock[kSlots];
    unsigned int depth[kSlots];
    unsigned int used;  // slots holding a lock: a thread without reads looks at none
};
thread_local MutexReadHolds t_Reads;

int findRead(const PrmSemaphore* lock) {
    for (int i = 0; i < MutexReadHolds::kSlots; ++i)
        if (t_Reads.lock[i] == lock) return i;
    return -1;
}

unsigned int readDepth(const PrmSemaphore* lock) {
    if (t_Reads.used == 0) return 0;
    const int slot = findRead(lock);
    return slot < 0 ? 0 : t_Reads.depth[slot];
}

void addRead(const PrmSemaphore* lock) {
    int slot = findRead(lock);
    if (slot < 0) {
        slot = findRead(nullptr);
        if (slot < 0) return;  // the lock itself refuses more than it can count
        ++t_Reads.used;
    }
    t_Reads.lock[slot] = lock;
    ++t_Reads.depth[slot];
}

void dropRead(const PrmSemaphore* lock) {
    const int slot = findRead(lock);
    if (slot < 0 || t_Reads.depth[slot] == 0) return;
    if (--t_Reads.depth[slot] == 0) {
        t_Reads.lock[slot] = nullptr;
        --t_Reads.used;
    }
}

// 0 stands for nobody.
unsigned long long taskKey() {
    unsigned long long key = 0;
    if (KLIB::KFastLock::getTaskId(&key) < 0) return 0;
    return key;
}

void copyName(char* target, const char* name, const char* fallback) {
    const char* source = name != nullptr ? name : fallback;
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

MMSMutex::MMSMutex(const char* parameterName, const char* controlName)
    : m_Semaphore(nullptr), m_SetHolder(0), m_SetDepth(0), m_PrmSemId(kNoSemaphore), m_CtrlSemId(kNoSemaphore) {
    copyName(m_PrmName, parameterName, "MMSPrm");
    copyName(m_CtrlName, controlName, "MMSCtrl");
    m_PrmSemId = makeSemaphore(m_PrmName);
    m_CtrlSemId = makeSemaphore(m_CtrlName);
    PrmSemaphore* semaphore = new (std::nothrow) PrmSemaphore;
    if (semaphore == nullptr) {
        K_DBGBRK();
        if (m_PrmSemId != kNoSemaphore) (void)oswrap_DelSem(m_PrmSemId);
        if (m_CtrlSemId != kNoSemaphore) (void)oswrap_DelSem(m_CtrlSemId);
        m_PrmSemId = m_CtrlSemId = kNoSemaphore;
    }
    m_Semaphore.store(semaphore);
}

MMSMutex::~MMSMutex() {
    delete m_Semaphore.load();
    for (PrmSemaphore* retired : m_Retired) delete retired;
    if (m_PrmSemId != kNoSemaphore) (void)oswrap_DelSem(m_PrmSemId);
    if (m_CtrlSemId != kNoSemaphore) (void)oswrap_DelSem(m_CtrlSemId);
}

kerr_t MMSMutex::getPrmLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    const kerr_t rc = s->getPrmLock();
    if (rc >= 0) addRead(s);
    return rc;
}

kerr_t MMSMutex::getPrmUnlock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    const kerr_t rc = s->getPrmUnlock();
    if (rc >= 0) dropRead(s);
    return rc;
}

kerr_t MMSMutex::setPrmLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    const unsigned long long key = taskKey();
    const bool writer = key != 0 && m_SetHolder.load(std::memory_order_acquire) == key;
    if (!writer && readDepth(s) != 0) {
        K_LOG("[E] MMSMutex::setPrmLock - '%s': the write lock was asked for under a read lock of the same task\n",
              m_PrmName);
        return MMS::MMS_E_GENERAL;
    }
    const kerr_t rc = s->setPrmLock();
    if (rc < 0) return rc;
    if (writer) {
        m_SetDepth.fetch_add(1, std::memory_order_relaxed);
    } else {
        m_SetDepth.store(0, std::memory_order_relaxed);
        m_SetHolder.store(key, std::memory_order_release);
    }
    return rc;
}

kerr_t MMSMutex::setPrmUnlock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    if (s == nullptr) return MMS::MMS_E_GENERAL;
    const unsigned long long key = taskKey();
    const bool writer = key != 0 && m_SetHolder.load(std::memory_order_acquire) == key;
    // The holder record goes first: once the lock is open another task may
    // take it and record itself.
    const unsigned int depth = m_SetDepth.load(std::memory_order_relaxed);
    if (writer) {
        if (depth > 0)
            m_SetDepth.store(depth - 1, std::memory_order_relaxed);
        else
            m_SetHolder.store(0, std::memory_order_release);
    }
    const kerr_t rc = s->setPrmUnlock();
    if (rc < 0 && writer) {
        // Not released after all: keep the record as it was.
        m_SetDepth.store(depth, std::memory_order_relaxed);
        m_SetHolder.store(key, std::memory_order_release);
    }
    return rc;
}

kerr_t MMSMutex::getPrmTryLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->getPrmTryLock() : MMS::MMS_E_GENERAL;
}
kerr_t MMSMutex::setPrmTryLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->setPrmTryLock() : MMS::MMS_E_GENERAL;
}
kerr_t MMSMutex::ctrlLock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->ctrlLock() : MMS::MMS_E_GENERAL;
}
kerr_t MMSMutex::ctrlUnlock() {
    PrmSemaphore* s = m_Semaphore.load(std::memory_order_acquire);
    return s ? s->ctrlUnlock() : MMS::MMS_E_GENERAL;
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
    PrmSemaphore* fresh = new (std::nothrow) PrmSemaphore;
    if (fresh == nullptr) return MMS::MMS_E_GENERAL;
    std::lock_guard<std::mutex> guard(m_RetiredMutex);
    m_SetHolder.store(0, std::memory_order_release);
    m_SetDepth.store(0, std::memory_order_relaxed);
    m_Retired.push_back(m_Semaphore.exchange(fresh, std::memory_order_acq_rel));
    return 0;
}

}  // namespace DeviceControl
