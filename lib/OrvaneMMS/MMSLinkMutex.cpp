/*
 * Builds a recursive lock from one semaphore, the task id of its owner and a nesting depth. begin
 * waits on the semaphore only if the caller is not yet the owner, and end signals it only when the
 * outermost pair closes. Both change the depth only while the caller holds the semaphore, so it
 * needs no atomic.
 */
#include "OrvaneMMS/MMSLinkMutex.h"

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace ORVANE {

namespace {

// Task ids come from a uint16_t and widen to 0 to 65535, so none can equal -1.
constexpr int32_t kFree = -1;

bool callerId(int32_t* id) {
    uint16_t task = 0;
    if (KLIB_FAILED(oswrap_GetTskId(&task))) {
        K_DBGBRK();
        return false;
    }
    *id = task;
    return true;
}

}  // namespace

MMSLinkMutex::MMSLinkMutex() : m_Semaphore(-1), m_Owner(kFree), m_Depth(0) {
    T_CSEM csem = {nullptr, 0, 1, "MMSLink"};
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreSem(&id, &csem))) {
        K_DBGBRK();
        return;
    }
    m_Semaphore = (int16_t)id;
}

MMSLinkMutex::~MMSLinkMutex() {
    if (m_Owner.load(std::memory_order_relaxed) != kFree && m_Depth >= 1) K_DBGBRK();
    (void)release();
}

kerr_t MMSLinkMutex::release() {
    if (m_Semaphore < 0) return 0;
    // The semaphore slot keeps its state: hand it back free.
    if (m_Owner.load(std::memory_order_relaxed) != kFree) (void)oswrap_SigSem((uint16_t)m_Semaphore);
    (void)oswrap_DelSem((uint16_t)m_Semaphore);
    m_Semaphore = -1;
    m_Owner.store(kFree, std::memory_order_relaxed);
    m_Depth = 0;
    return 0;
}

kerr_t MMSLinkMutex::begin() {
    if (m_Semaphore < 0) return MMSLINK_E_GENERAL;
    int32_t self = kFree;
    if (!callerId(&self)) return MMSLINK_E_GENERAL;
    // Only the holder can find its own id here.
    if (m_Owner.load(std::memory_order_relaxed) == self) {
        // Three nested calls leave a depth of 2, and the third end then frees the lock.
        ++m_Depth;
        return 0;
    }
    if (KLIB_FAILED(oswrap_WaiSem((uint16_t)m_Semaphore))) return MMSLINK_E_GENERAL;
    m_Owner.store(self, std::memory_order_relaxed);
    m_Depth = 0;
    return 0;
}

kerr_t MMSLinkMutex::end() {
    if (m_Semaphore < 0) return MMSLINK_E_GENERAL;
    int32_t self = kFree;
    if (!callerId(&self)) return MMSLINK_E_GENERAL;
    if (m_Owner.load(std::memory_order_relaxed) != self) {
        K_DBGBRK();
        return MMSLINK_E_GENERAL;
    }
    if (m_Depth == 0) {
        // The owner is cleared before the signal. Done afterwards, it could wipe the id of a task
        // that has just taken the lock.
        m_Owner.store(kFree, std::memory_order_relaxed);
        (void)oswrap_SigSem((uint16_t)m_Semaphore);
    } else {
        --m_Depth;
    }
    return 0;
}

}  // namespace ORVANE
