#include "vsock/VComOS.h"

#include <string.h>

#include "oswrap/oswrap.h"
#include "vsock/IVCom.h"

namespace VCOM {

kerr_t VComGetTaskId(uint16_t& id) { return oswrap_GetTskId(&id); }

kerr_t VComACreSem(uint16_t* id, const char* name) {
    if (id == nullptr) return VCOM_E_FAIL;
    T_CSEM c;
    memset(&c, 0, sizeof c);
    c.isemcnt = 1;
    c.name = name;
    uint16_t sem = 0;
    if (oswrap_AcreSem(&sem, &c) != 0) sem = 0;
    *id = sem;
    return 0;
}

kerr_t VComWaiSem(uint16_t id) {
    (void)oswrap_WaiSem(id);
    return 0;
}

kerr_t VComSigSem(uint16_t id) {
    (void)oswrap_SigSem(id);
    return 0;
}

kerr_t VComDelSem(uint16_t id) {
    if (id != 0) (void)oswrap_DelSem(id);
    return 0;
}

kerr_t VComDebugOutput(const char* format, ...) {
    (void)format;
    return 0;
}

}  // namespace VCOM
