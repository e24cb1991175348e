/*
 * Reports a reboot request to the test recorder, logs it and returns 0, so a caller must be ready
 * to keep running after the call.
 */
#include "OrvaneDIO/OrvaneDeviceResetControlDriver.h"

#include "OrvaneDIO/OrvaneDIOShared_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

OrvaneDeviceResetControlDriver& OrvaneDeviceResetControlDriver::getInstance() {
    static OrvaneDeviceResetControlDriver instance;
    return instance;
}

kerr_t OrvaneDeviceResetControlDriver::rebootSystem() {
    recordDriverCall("rebootSystem", 0);
    K_LOG("[E] OrvaneDeviceResetControlDriver::rebootSystem - no reset line on this machine\n");
    return 0;
}

}  // namespace ORVANE
