/*
 * Lets one task take the same OS-wrapper semaphore several times. begin and end compare the
 * calling task's id with the stored owner: the owner only moves a counter until its last end,
 * while another task waits in begin and is refused in end. Each begin that succeeds needs its own
 * end, which also pairs the outer-lock calls to MMS::WriteHold.
 */
#include "MMSFunc/RecursiveMutex.h"

#include "MMS/WriteHold.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace MMSFUNC {

namespace {

// Outside the 0 to 65535 range of a 16-bit task id, so it matches no caller.
constexpr int32_t kNobody = -1;

kerr_t callerId(int32_t* id) {
    uint16_t task = 0;
    if (KLIB_FAILED(oswrap_GetTskId(&task))) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    *id = task;
    return MMSFUNC_OK;
}

}  // namespace

RecursiveMutex::RecursiveMutex(const char* name) : m_Owner(kNobody), m_Count(0) {
    T_CSEM csem = {nullptr, 0, 1, name != nullptr ? name : "MMSFUNC"};
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreSem(&id, &csem))) {
        K_LOG("[E] RecursiveMutex::RecursiveMutex - no semaphore for %s\n", csem.name);
        return;
    }
    m_Semaphore.keep(id);
}

RecursiveMutex::~RecursiveMutex() {
    // One of an earlier life of the OS wrapper is no longer this mutex's.
    const uint16_t id = m_Semaphore.take();
    if (id == 0) return;
    // The semaphore slot keeps its lock state: hand it back free.
    if (m_Owner.load(std::memory_order_relaxed) != kNobody) (void)oswrap_SigSem(id);
    (void)oswrap_DelSem(id);
}

kerr_t RecursiveMutex::begin() {
    const uint16_t id = m_Semaphore.get();
    if (id == 0) return MMSFUNC_E_NO_OBJECT;
    int32_t self = kNobody;
    if (KLIB_FAILED(callerId(&self))) return MMSFUNC_E_GENERAL;
    // Relaxed order is enough: a task finds its own id here only if it stored it itself and still
    // holds the semaphore.
    if (m_Owner.load(std::memory_order_relaxed) == self) {
        ++m_Count;
        MMS::WriteHold::enterOuterLock();
        return MMSFUNC_OK;
    }
    if (KLIB_FAILED(oswrap_WaiSem(id))) return MMSFUNC_E_GENERAL;
    m_Owner.store(self, std::memory_order_relaxed);
    m_Count = 0;
    // Writes under a list's mutex are never held: a put-back takes it too.
    MMS::WriteHold::enterOuterLock();
    return MMSFUNC_OK;
}

kerr_t RecursiveMutex::end() {
    const uint16_t id = m_Semaphore.get();
    if (id == 0) return MMSFUNC_E_NO_OBJECT;
    int32_t self = kNobody;
    if (KLIB_FAILED(callerId(&self))) return MMSFUNC_E_GENERAL;
    if (m_Owner.load(std::memory_order_relaxed) != self) {
        K_DBGBRK();
        return MMSFUNC_E_NOT_OWNER;
    }
    // The count holds the re-entries only: three begins leave 2, two ends bring it to 0 and the
    // third releases.
    if (m_Count <= 0) {
        // The owner is cleared before the signal; done afterwards, it could wipe out the id of the
        // next holder.
        m_Owner.store(kNobody, std::memory_order_relaxed);
        m_Count = 0;
        (void)oswrap_SigSem(id);
    } else {
        --m_Count;
    }
    MMS::WriteHold::leaveOuterLock();
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
