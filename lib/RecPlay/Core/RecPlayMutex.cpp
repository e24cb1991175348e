#include "RecPlay/Core/RecPlayMutex.h"

#include "RecPlay/Core/RecPlayTypes.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace RecPlay {

namespace {

// The lock's diagnostics have always named this file and these lines; logs
// from the field are compared by them, so they stay fixed.
const char* const kSource = "lib/RecPlay/Core/RecPlayMutex";
enum : int {
    LINE_CREATE = 36,
    LINE_HELD_AT_DESTRUCTION = 45,
    LINE_BEGIN_TASK = 71,
    LINE_END_TASK = 98,
    LINE_END_NOT_OWNER = 104,
};

void report(int line) { (void)klib_cfg_dbgbrk(kSource, line); }

}  // namespace

RecPlayMutex::RecPlayMutex() : m_SemId(-1), m_Owner(-1), m_Depth(0) {
    T_CSEM attributes = {};
    attributes.isemcnt = 1;
    attributes.name = "RecPlay";
    uint16_t id = 0;
    if (KLIB_FAILED(oswrap_AcreSem(&id, &attributes))) {
        report(LINE_CREATE);
        return;
    }
    m_SemId = id;
}

RecPlayMutex::~RecPlayMutex() {
    if (m_Depth > 0) report(LINE_HELD_AT_DESTRUCTION);
    (void)release();
}

uint32_t RecPlayMutex::begin() const {
    if (m_SemId < 0) return RECPLAY_NG;
    uint16_t task = 0;
    if (KLIB_FAILED(oswrap_GetTskId(&task))) {
        report(LINE_BEGIN_TASK);
        return RECPLAY_NG;
    }
    // Only this task can have stored its own id, so a match is stable.
    if (m_Owner.load(std::memory_order_acquire) == (int32_t)task) {
        ++m_Depth;
        return RECPLAY_OK;
    }
    if (KLIB_FAILED(oswrap_WaiSem((uint16_t)m_SemId))) return RECPLAY_NG;
    m_Depth = 0;
    m_Owner.store(task, std::memory_order_release);
    return RECPLAY_OK;
}

uint32_t RecPlayMutex::end() const {
    if (m_SemId < 0) return RECPLAY_NG;
    uint16_t task = 0;
    if (KLIB_FAILED(oswrap_GetTskId(&task))) {
        report(LINE_END_TASK);
        return RECPLAY_NG;
    }
    if (m_Owner.load(std::memory_order_acquire) != (int32_t)task) {
        report(LINE_END_NOT_OWNER);
        return RECPLAY_NG;
    }
    if (m_Depth > 0) {
        --m_Depth;
        return RECPLAY_OK;
    }
    m_Owner.store(-1, std::memory_order_release);
    (void)oswrap_SigSem((uint16_t)m_SemId);
    return RECPLAY_OK;
}

uint32_t RecPlayMutex::release() {
    if (m_SemId >= 0) {
        // A semaphore may only be deleted while free: a held one would leave
        // its slot held for whoever creates a semaphore there next.
        if (m_Owner.exchange(-1, std::memory_order_acq_rel) != -1) (void)oswrap_SigSem((uint16_t)m_SemId);
        m_Depth = 0;
        (void)oswrap_DelSem((uint16_t)m_SemId);
        m_SemId = -1;
    }
    return RECPLAY_OK;
}

}  // namespace RecPlay
