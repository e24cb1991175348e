// The backend of the base library's device-log hooks (K_LOG, K_HARDERR,
// K_DBGBRK): each log line goes into the data logger and out through the
// debug output.
//
// The base library cannot depend on this module, so the backend is installed
// from here: when the program starts (with the debug output's state, whenever
// the program links the debug output), at the latest on the first use of the
// debug output or of the data logger, and explicitly by installLogBackend().
// The automatic installs leave a backend that is already set alone.
#ifndef DBGC_LOGBACKEND_H
#define DBGC_LOGBACKEND_H

#include "klib/klib_cfg.h"

namespace DBGC {

// Installs this module's backend; the previous backend is returned.
KLIB::ILogBackend* installLogBackend();
// This module's backend (installed or not).
KLIB::ILogBackend& logBackend();
// Installs the backend once per process, unless a backend is already set.
void autoInstallLogBackend();

}  // namespace DBGC

#endif
