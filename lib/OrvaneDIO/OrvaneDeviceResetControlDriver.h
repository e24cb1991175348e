// The console's reset line. This platform has none: a reboot request is
// logged and the program goes on.
#ifndef ORVANEDIO_ORVANEDEVICERESETCONTROLDRIVER_H
#define ORVANEDIO_ORVANEDEVICERESETCONTROLDRIVER_H

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneDeviceResetControlDriver {
public:
    static OrvaneDeviceResetControlDriver& getInstance();

    // 0; the caller goes on as after any request.
    kerr_t rebootSystem();

private:
    OrvaneDeviceResetControlDriver() {}
    OrvaneDeviceResetControlDriver(const OrvaneDeviceResetControlDriver&) = delete;
    OrvaneDeviceResetControlDriver& operator=(const OrvaneDeviceResetControlDriver&) = delete;
};

}  // namespace ORVANE

#endif
