/*
 * Makes a named semaphore on first use in each wrapper life, testing the id again under a mutex so
 * racing callers share one.
 */
#include "oswrap/oswrap_life.h"

namespace OSWRAP {

uint16_t LifeSemaphore::ensure() {
    const uint16_t held = m_Id.get();
    if (held != 0) return held;
    std::lock_guard<std::mutex> guard(m_Making);
    const uint16_t made = m_Id.get();
    if (made != 0) return made;
    T_CSEM c = {nullptr, 0, 1, m_Name};
    uint16_t id = 0;
    if (oswrap_AcreSem(&id, &c) != OSWRAP_E_OK || id == 0) return 0;
    m_Id.keep(id);
    return id;
}

}  // namespace OSWRAP
