// The health service's SCP meter object. A fetch fills the meter's block
// with a test ramp that moves with the millisecond clock, byte i being
// (10 i + t / 64) mod 256, so levels written through the meter information
// last only until the next fetch.
#ifndef V2ISERVER_MODULE_V2IMETER_H
#define V2ISERVER_MODULE_V2IMETER_H

#include "SCP/ScpInterfaces.h"
#include "V2IServer/module/V2iMeterInfo.h"

namespace V2I {

// The application side of the meters; nothing is asked of it yet.
class V2iAbstractMeterApp {
public:
    virtual ~V2iAbstractMeterApp() {}
};

class V2iMeter : public SCP::ScpMeter {
public:
    explicit V2iMeter(V2iAbstractMeterApp& app) : m_app(&app) {}
    ~V2iMeter() override {}

    int32_t initialize() override;
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override { return V2iMeterInfo::kMeterItemNum; }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override;
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override;

    V2iMeterInfo& meterInfo() { return m_meterInfo; }

private:
    V2iAbstractMeterApp* m_app;
    V2iMeterInfo m_meterInfo;
};

}  // namespace V2I

#endif
