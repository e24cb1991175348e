// The lock of the health store and of the one-second counter. Writers on
// several threads (device control, digital I/O, panel) meet the report
// server's reads and its taking of the fault history, so the section holds a
// real recursive mutex: a store operation may call another that locks again.
#ifndef V2ISERVER_UTILITY_V2ICRITICALSECTION_H
#define V2ISERVER_UTILITY_V2ICRITICALSECTION_H

#include <stdint.h>

#include <mutex>

#include "klib/klib_status.h"

namespace V2I {

class V2iCriticalSection {
public:
    V2iCriticalSection() = default;
    V2iCriticalSection(const V2iCriticalSection&) = delete;
    V2iCriticalSection& operator=(const V2iCriticalSection&) = delete;

    V2iCriticalSection* getCriticalSection() { return this; }
    // Each returns 0; enter blocks until the section is free or held by the
    // calling thread.
    kerr_t enter();
    kerr_t leave();
    // The mutex needs no release of its own; kept for callers that end a
    // section explicitly.
    kerr_t release() { return 0; }

private:
    std::recursive_mutex m_mutex;
};

// Holds a section for the guard's scope; a null section is no lock.
class V2iMutexLock {
public:
    explicit V2iMutexLock(V2iCriticalSection* section) : m_section(section) {
        if (m_section) (void)m_section->enter();
    }
    ~V2iMutexLock() {
        if (m_section) (void)m_section->leave();
    }
    V2iMutexLock(const V2iMutexLock&) = delete;
    V2iMutexLock& operator=(const V2iMutexLock&) = delete;

private:
    V2iCriticalSection* m_section;
};

}  // namespace V2I

#endif
