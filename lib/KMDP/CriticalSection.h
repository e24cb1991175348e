// A named lock over an OS-wrapper semaphore, made once and kept for the rest
// of the process by the transports that share a socket table.
#ifndef KMDP_CRITICALSECTION_H
#define KMDP_CRITICALSECTION_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace KMDP {

class CriticalSection {
public:
    // 0x80000000 for a null name, when the lock exists already or the
    // semaphore cannot be made.
    kerr_t create(const char* name);
    kerr_t remove();
    kerr_t enter();
    kerr_t leave();
    bool exists() const { return m_id != 0; }

private:
    uint16_t m_id = 0;
};

// The process-wide lock of that name, made on first use; null when it cannot be made.
CriticalSection* sharedCriticalSection(const char* name);

}  // namespace KMDP

#endif
