// A named lock over an OS-wrapper semaphore, kept for the rest of the process
// by the transports that share a socket table, and made again in each life of
// the OS wrapper (a new thread system hands its ids out afresh).
#ifndef KMDP_CRITICALSECTION_H
#define KMDP_CRITICALSECTION_H

#include <stdint.h>

#include "klib/klib_status.h"
#include "oswrap/oswrap_life.h"

namespace KMDP {

class CriticalSection {
public:
    // 0x80000000 for a null name, when the lock exists already or the
    // semaphore cannot be made.
    kerr_t create(const char* name);
    kerr_t remove();
    kerr_t enter();
    kerr_t leave();
    // Made in the OS wrapper's present life.
    bool exists() const { return m_id.get() != 0; }

private:
    OSWRAP::LifeId m_id;
};

// The process-wide lock of that name, made on first use; null when it cannot be made.
CriticalSection* sharedCriticalSection(const char* name);

}  // namespace KMDP

#endif
