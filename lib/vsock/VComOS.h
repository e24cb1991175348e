// The OS-wrapper services the VCOM classes use, and their debug output.
#ifndef VSOCK_VCOMOS_H
#define VSOCK_VCOMOS_H

#include <stdint.h>

#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace VCOM {

kerr_t VComGetTaskId(uint16_t& id);
// 0x80000000 for a null output; otherwise 0 whatever the creation gave (a
// failed creation leaves the id 0, which callers test).
kerr_t VComACreSem(uint16_t* id, const char* name);
kerr_t VComWaiSem(uint16_t id);
kerr_t VComSigSem(uint16_t id);
// Gives a semaphore of VComACreSem back (0: none, nothing to do).
kerr_t VComDelSem(uint16_t id);
// The classes' trace lines; prints nothing.
kerr_t VComDebugOutput(const char* format, ...) KLIB_PRINTF_LIKE(1, 2);

}  // namespace VCOM

#endif
