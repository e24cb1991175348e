// The warning manager's lock: recursive per OS-wrapper task, over one
// semaphore named "Warning".
#ifndef WMSG_MUTEX_H
#define WMSG_MUTEX_H

#include <stdint.h>

#include <atomic>

#include "klib/klib_status.h"
#include "oswrap/oswrap_life.h"

namespace WMSG {

class Mutex {
public:
    Mutex() = default;
    ~Mutex();
    Mutex(const Mutex&) = delete;
    Mutex& operator=(const Mutex&) = delete;

    // Creates the semaphore; 0, or 0x80000000 when it cannot be created.
    kerr_t init();
    // 0; 0x80000000 without semaphore. The owning task only counts up.
    kerr_t lock();
    // 0; 0x80000000 when the caller does not own the lock.
    kerr_t unlock();
    // Deletes the semaphore; 0.
    kerr_t fin();
    bool isValid() const { return m_semId.get() != 0; }

private:
    static uint16_t callerTask();

    // Of the OS wrapper's present life: the manager lives for the process,
    // and a new thread system hands its ids out afresh.
    OSWRAP::LifeId m_semId;
    std::atomic<uint16_t> m_owner{NO_OWNER};
    uint32_t m_nesting = 0;  // changed by the owner only
    // The semaphore the owner took: it is signalled even when fin() has
    // forgotten it meanwhile, so that its slot never stays held.
    uint16_t m_heldSem = 0;

    enum : uint16_t { NO_OWNER = 0xFFFF };
};

}  // namespace WMSG

#endif
