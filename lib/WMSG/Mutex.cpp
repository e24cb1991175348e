/*
 * Builds a lock that its holder may take again from a semaphore of count 1. Only the outermost
 * lock waits and only the matching unlock signals; calls between them just change m_nesting.
 */
#include "WMSG/Mutex.h"

#include "oswrap/oswrap.h"

namespace WMSG {

Mutex::~Mutex() { (void)fin(); }

uint16_t Mutex::callerTask() {
    uint16_t id = 0;
    (void)oswrap_GetTskId(&id);
    return id;
}

kerr_t Mutex::init() {
    if (isValid()) return KERR_OK;
    T_CSEM c{};
    c.isemcnt = 1;
    c.name = "Warning";
    uint16_t id = 0;
    if (oswrap_AcreSem(&id, &c) != OSWRAP_E_OK) return KERR_FAIL;
    m_semId.keep(id);
    return KERR_OK;
}

kerr_t Mutex::lock() {
    const uint16_t sem = m_semId.get();
    if (sem == 0) return KERR_FAIL;
    const uint16_t me = callerTask();
    // Only the holder can find its own id here, so m_nesting changes without further protection.
    if (m_owner.load(std::memory_order_acquire) == me) {
        ++m_nesting;
        return KERR_OK;
    }
    if (oswrap_WaiSem(sem) != OSWRAP_E_OK) return KERR_FAIL;
    m_owner.store(me, std::memory_order_release);
    m_nesting = 1;
    m_heldSem = sem;
    return KERR_OK;
}

kerr_t Mutex::unlock() {
    if (m_owner.load(std::memory_order_acquire) != callerTask()) return KERR_FAIL;
    if (--m_nesting == 0) {
        const uint16_t sem = m_heldSem;
        // The owner is cleared before the signal; afterwards it could wipe out the id of the next
        // holder.
        m_owner.store(NO_OWNER, std::memory_order_release);
        (void)oswrap_SigSem(sem);
    }
    return KERR_OK;
}

kerr_t Mutex::fin() {
    // A holder keeps its hold and still releases it (see m_heldSem).
    const uint16_t sem = m_semId.take();
    if (sem) (void)oswrap_DelSem(sem);
    return KERR_OK;
}

}  // namespace WMSG
