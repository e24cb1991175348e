/*
 * Builds a lock from an OS-wrapper semaphore with a count of one: entering waits on it, leaving
 * signals it. Without an id from the wrapper's present life, enter, leave and remove fail until
 * create has run. Two such locks are shared process-wide.
 */
#include "KMDP/CriticalSection.h"

#include <string.h>

#include <mutex>

#include "KMDP/KMDPTypes.h"
#include "oswrap/oswrap.h"

namespace KMDP {

kerr_t CriticalSection::create(const char* name) {
    if (name == nullptr || exists()) return KMDP_E_FAIL;
    T_CSEM c;
    memset(&c, 0, sizeof c);
    c.isemcnt = 1;
    c.name = name;
    uint16_t id = 0;
    if (oswrap_AcreSem(&id, &c) != 0) return KMDP_E_FAIL;
    m_id.keep(id);
    return 0;
}

kerr_t CriticalSection::remove() {
    const uint16_t id = m_id.take();
    if (id == 0) return KMDP_E_FAIL;
    (void)oswrap_DelSem(id);
    return 0;
}

kerr_t CriticalSection::enter() {
    const uint16_t id = m_id.get();
    if (id == 0) return KMDP_E_FAIL;
    return oswrap_WaiSem(id) == 0 ? 0 : KMDP_E_FAIL;
}

kerr_t CriticalSection::leave() {
    const uint16_t id = m_id.get();
    if (id == 0) return KMDP_E_FAIL;
    return oswrap_SigSem(id) == 0 ? 0 : KMDP_E_FAIL;
}

CriticalSection* sharedCriticalSection(const char* name) {
    static std::mutex made;
    static CriticalSection client;
    static CriticalSection server;
    CriticalSection* lock = strcmp(name, "KMDPVsockClient") == 0 ? &client : &server;
    // The mutex covers the check and the creation together, so two first callers cannot both make
    // the semaphore.
    std::lock_guard<std::mutex> guard(made);
    if (!lock->exists() && lock->create(name) != 0) return nullptr;
    return lock;
}

}  // namespace KMDP
