/*
 * Callers that reach these stubs trip the debug break, yet get success although nothing is read or
 * changed.
 */
#include "MMSFunc/config/GlobalPasteImplForKR.h"

#include "klib/klib_cfg.h"

namespace MMSFUNC {

kerr_t GlobalPasteImplForKR::refresh(bool) {
    K_DBGBRK();
    return 0;
}

kerr_t GlobalPasteImplForKR::paste(const char*) {
    K_DBGBRK();
    return 0;
}

kerr_t GlobalPasteImplForKR::uncache() {
    K_DBGBRK();
    return 0;
}

}  // namespace MMSFUNC
