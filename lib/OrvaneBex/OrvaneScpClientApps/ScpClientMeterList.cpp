#include "OrvaneBex/OrvaneScpClientApps/ScpClientMeterList.h"

namespace ORVANE {

int32_t ScpClientMeterList::getIndexFromAddress(uint32_t&, const SCP::ScpString&) { return 0; }

int32_t ScpClientMeterList::getAddress(SCP::ScpString&, uint32_t) { return 0; }

int32_t ScpClientMeterList::getMeters(const uint8_t*&, uint32_t&, uint32_t) { return 0; }

int32_t ScpClientMeterList::getAttrib(SCP::ScpMeterAttrib&, uint32_t) { return 0; }

int32_t ScpClientMeterList::getDefaultUpdateInterval(uint32_t& interval, uint32_t) {
    interval = DEFAULT_INTERVAL_MS;
    return 0;
}

int32_t ScpClientMeterList::getAdjustUpdateInterval(uint32_t& interval, uint32_t, uint8_t deviceCount) {
    const uint32_t perDevices = PER_DEVICE_MS * (uint32_t)deviceCount;
    interval = perDevices > DEFAULT_INTERVAL_MS ? perDevices : DEFAULT_INTERVAL_MS;
    return 0;
}

}  // namespace ORVANE
