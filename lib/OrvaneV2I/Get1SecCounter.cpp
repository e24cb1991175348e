#include "OrvaneV2I/Get1SecCounter.h"

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

Get1SecCounter& Get1SecCounter::getInstance() {
    static Get1SecCounter counter;
    return counter;
}

kerr_t Get1SecCounter::initialize(V2I::V2iCriticalSection& section) {
    if (m_section == nullptr && m_valid == 0) {
        V2I::V2iMutexLock lock(&section);
        m_section = &section;
        // Counting starts now, from 0: the time before (or while finalised)
        // is no up-time of these health tasks, and the seconds of a thread
        // before are in the stored total already.
        m_seconds = 0;
        m_residueMs = 0;
        m_started = 0;
        uint32_t now = 0;
        if (oswrap_Get1msCount(&now) == 0) {
            m_lastMs = now;
            m_started = 1;
        }
        m_valid = 1;
    }
    return 0;
}

kerr_t Get1SecCounter::finalize() {
    V2I::V2iMutexLock lock(m_section);
    m_valid = 0;
    m_section = nullptr;
    return 0;
}

uint32_t Get1SecCounter::getCount() {
    if (m_valid == 0) {
        K_LOG("[W] Get1SecCounter::count: counter status is invalid.\n");
        return m_seconds;
    }
    if (m_section == nullptr) {
        K_DBGBRK();
        return m_seconds;
    }
    V2I::V2iMutexLock lock(m_section);
    uint32_t now = 0;
    if (oswrap_Get1msCount(&now) != 0) {
        K_DBGBRK();
        return m_seconds;
    }
    uint32_t elapsed = 0;
    if (m_started != 0)
        elapsed = now - m_lastMs;  // unsigned: a wrap of the counter still counts
    m_started = 1;
    m_lastMs = now;
    const uint32_t total = m_residueMs + elapsed % 1000;
    m_seconds += elapsed / 1000 + total / 1000;
    m_residueMs = total % 1000;
    return m_seconds;
}
