/*
 * Implements the lock as an atomic count of contenders, with a semaphore as the hand-over path.
 * begin() adds itself and blocks only if the count was not zero; end() subtracts itself and
 * signals only if others remain. The holder re-enters through m_Owner and m_Count alone.
 */
#include "TMS/TMSMutex.h"

#include "TMS/TMSTask.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace TMS {

namespace {
const char* const kSource = "lib/TMS/TMSMutex";
constexpr uint16_t kNobody = 0xFFFF;
}  // namespace

TMSMutex::TMSMutex(const char* name) : m_Semaphore(0xFFFF), m_Owner(kNobody), m_Count(0), m_Contenders(0) {
    T_CSEM csem = {nullptr, 0, 1, name != nullptr ? name : "TMSMutex"};
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreSem(&id, &csem))) {
        (void)klib_cfg_dbgbrk(kSource, 41);
        return;
    }
    // Held from the start: a waiter blocks on it until an owner hands over.
    if (KLIB_FAILED(oswrap_WaiSem(id))) {
        (void)oswrap_DelSem(id);
        (void)klib_cfg_dbgbrk(kSource, 41);
        return;
    }
    m_Semaphore = id;
}

TMSMutex::~TMSMutex() {
    if (m_Count > 0) (void)klib_cfg_dbgbrk(kSource, 49);
    if (isValid()) {
        // The slot keeps its lock state: leave it free for the next user.
        (void)oswrap_SigSem(m_Semaphore);
        (void)oswrap_DelSem(m_Semaphore);
    }
}

kerr_t TMSMutex::begin() const {
    if (!isValid()) return (kerr_t)0x80000000;
    uint16_t self = 0;
    if (KLIB_FAILED(getCallerTaskId(&self))) {
        (void)klib_cfg_dbgbrk(kSource, 67);
        return (kerr_t)0x80000000;
    }
    // Relaxed order is enough: a task stores only its own id and clears it before leaving, so a
    // match means this task already holds the lock.
    if (m_Owner.load(std::memory_order_relaxed) == self) {
        ++m_Count;
        return 0;
    }
    // With A holding, B raises the count from 1 to 2 and waits. A's end() lowers it to 1 and
    // signals, and that 1 now stands for B.
    if (m_Contenders.fetch_add(1, std::memory_order_acquire) != 0 && KLIB_FAILED(oswrap_WaiSem(m_Semaphore))) {
        m_Contenders.fetch_sub(1, std::memory_order_relaxed);
        return (kerr_t)0x80000000;
    }
    m_Owner.store(self, std::memory_order_relaxed);
    m_Count = 0;
    return 0;
}

kerr_t TMSMutex::end() const {
    if (!isValid()) return (kerr_t)0x80000000;
    uint16_t self = 0;
    if (KLIB_FAILED(getCallerTaskId(&self))) {
        (void)klib_cfg_dbgbrk(kSource, 102);
        return (kerr_t)0x80000000;
    }
    const uint16_t owner = m_Owner.load(std::memory_order_relaxed);
    if (owner == self) {
        // Counts re-entries only: after two begin() calls it is 1, so the second end() frees the
        // mutex.
        if (m_Count > 0) {
            --m_Count;
            return 0;
        }
        // Cleared before the count drops, because the next holder may store its id right after
        // that.
        m_Owner.store(kNobody, std::memory_order_relaxed);
        m_Count = 0;
        if (m_Contenders.fetch_sub(1, std::memory_order_release) != 1) (void)oswrap_SigSem(m_Semaphore);
        return 0;
    }
    if (owner == kNobody) {
        (void)klib_cfg_dbgbrk(kSource, 109);
        return 0;
    }
    (void)klib_cfg_dbgbrk(kSource, 113);
    return (kerr_t)0x80000005;
}

}  // namespace TMS
