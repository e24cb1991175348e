// The I/O rack family's meters: the rack's one input-level meter and the
// reporter that answers the client's meter questions from a meter list.
#ifndef ORVANEBEX_BEX_SCPMETERREPORTER_BEX_H
#define ORVANEBEX_BEX_SCPMETERREPORTER_BEX_H

#include <stdint.h>
#include <wchar.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientMeterList.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"
#include "SCP/ScpClientCommand.h"

namespace ORVANE {

// The rack's meter row for index 0, null otherwise.
const MeterItem* getMeterItem_Bex(uint32_t index);

class ScpClientMeterList_Bex : public ScpClientMeterList {
public:
    enum : uint32_t { INTERVAL_MS = 400, CHANNELS_PER_STEP = 8 };

    explicit ScpClientMeterList_Bex(bool startMeter) : ScpClientMeterList(startMeter) {}
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override { return 1; }
    int32_t getMeters(const uint8_t*& data, uint32_t& size, uint32_t index) override;
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override;
    int32_t getDefaultUpdateInterval(uint32_t& interval, uint32_t index) override;
    // 400 ms per eight devices counted, at least 400 ms.
    int32_t getAdjustUpdateInterval(uint32_t& interval, uint32_t index, uint8_t deviceCount) override;
};

class ScpMeterReporter_Bex : public SCP::ScpMeterReporter {
public:
    explicit ScpMeterReporter_Bex(ScpClientMeterList* list = nullptr) : m_pList(list) {}
    int32_t initialize() override { return 0; }
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override { return m_pList ? m_pList->getAddressNum() : 0; }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override;
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override;
    int32_t reportMeters(uint8_t, const uint8_t*, uint32_t, uint32_t) const override {
        return m_pList ? 0 : (int32_t)0x80000005;
    }
    void setMeterList(ScpClientMeterList* list) { m_pList = list; }

private:
    ScpClientMeterList* m_pList;
};

}  // namespace ORVANE

#endif
