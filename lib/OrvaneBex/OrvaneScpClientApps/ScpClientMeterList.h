// Base of the per-family meter lists: which meters the client manager asks a
// device for and how often. The base has no meter.
#ifndef ORVANEBEX_SCPCLIENTMETERLIST_H
#define ORVANEBEX_SCPCLIENTMETERLIST_H

#include <stdint.h>

#include "SCP/ScpAttrib.h"

namespace ORVANE {

class ScpClientMeterList {
public:
    enum : uint32_t { DEFAULT_INTERVAL_MS = 40, PER_DEVICE_MS = 50 };

    explicit ScpClientMeterList(bool startMeter) : startMeter(startMeter) {}
    virtual ~ScpClientMeterList() = default;
    virtual int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address);
    virtual int32_t getAddress(SCP::ScpString& address, uint32_t index);
    virtual uint32_t getAddressNum() { return 0; }
    virtual int32_t getMeters(const uint8_t*& data, uint32_t& size, uint32_t index);
    virtual int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index);
    virtual int32_t getDefaultUpdateInterval(uint32_t& interval, uint32_t index);
    // The larger of 40 ms and 50 ms per device.
    virtual int32_t getAdjustUpdateInterval(uint32_t& interval, uint32_t index, uint8_t deviceCount);
    bool shouldStartMeter() const { return startMeter; }

protected:
    bool startMeter;
};

}  // namespace ORVANE

#endif
