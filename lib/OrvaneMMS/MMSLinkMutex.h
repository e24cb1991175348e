// The recursive lock "MMSLink" over the stereo-link state that nodes of
// different roots share. The owner may nest begin/end pairs.
#ifndef ORVANEMMS_MMSLINKMUTEX_H
#define ORVANEMMS_MMSLINKMUTEX_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"

namespace ORVANE {

class MMSLinkMutex {
public:
    MMSLinkMutex();
    virtual ~MMSLinkMutex();
    MMSLinkMutex(const MMSLinkMutex&) = delete;
    MMSLinkMutex& operator=(const MMSLinkMutex&) = delete;

    // 0; 0x80000000 without a semaphore or a task id.
    kerr_t begin();
    // 0; 0x80000000 without a semaphore, or for a caller that does not hold it.
    kerr_t end();
    bool isValid() const { return m_Semaphore >= 0; }
    kerr_t release();

private:
    int16_t m_Semaphore;           // -1 when none
    std::atomic<int32_t> m_Owner;  // task id, -1 when free
    int32_t m_Depth;               // 0 when held once
};

class MMSLinkLocker {
public:
    explicit MMSLinkLocker(MMSLinkMutex& mutex) : m_Mutex(mutex), m_Held(mutex.begin() == 0) {}
    ~MMSLinkLocker() {
        if (m_Held) (void)m_Mutex.end();
    }
    MMSLinkLocker(const MMSLinkLocker&) = delete;
    MMSLinkLocker& operator=(const MMSLinkLocker&) = delete;

private:
    MMSLinkMutex& m_Mutex;
    bool m_Held;
};

}  // namespace ORVANE

#endif
