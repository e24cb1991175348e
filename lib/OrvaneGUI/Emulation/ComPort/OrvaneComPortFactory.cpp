#include "OrvaneGUI/Emulation/ComPort/OrvaneComPortFactory.h"

#include "klib/klib_cfg.h"

namespace ORVANE {

COMM::ICommPort* makeCommPort(unsigned int) {
    K_DBGBRK();
    return nullptr;
}

}  // namespace ORVANE
