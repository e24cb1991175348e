#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpMeterReporter_Bex.h"

#include "OrvaneBex/OrvaneScpClientApps/ScpParamItem.h"

namespace ORVANE {

namespace {

const MeterItem kBexMeterItem = {L"IO:Current/Dev/InputLevel", 128, 400, 0, 0};
const int32_t kMeterUnknown = (int32_t)0x80000005;

}  // namespace

const MeterItem* getMeterItem_Bex(uint32_t index) { return index == 0 ? &kBexMeterItem : nullptr; }

int32_t ScpClientMeterList_Bex::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    if (isSameAddress(address, kBexMeterItem.address)) {
        index = 0;
        return 0;
    }
    index = 1;
    return kMeterUnknown;
}

int32_t ScpClientMeterList_Bex::getAddress(SCP::ScpString& address, uint32_t index) {
    if (index != 0) return kMeterUnknown;
    address.clear();
    (void)address.assignWide(kBexMeterItem.address);
    return 0;
}

int32_t ScpClientMeterList_Bex::getMeters(const uint8_t*& data, uint32_t& size, uint32_t index) {
    data = nullptr;
    size = 0;
    return index == 0 ? 0 : kMeterUnknown;
}

int32_t ScpClientMeterList_Bex::getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) {
    if (index != 0) {
        (void)attrib.clear();
        return kMeterUnknown;
    }
    attrib.address = kBexMeterItem.address;
    attrib.num = kBexMeterItem.num;
    attrib.type = SCP::ScpMeterAttrib::TYPE_LEVEL;
    return 0;
}

int32_t ScpClientMeterList_Bex::getDefaultUpdateInterval(uint32_t& interval, uint32_t) {
    interval = INTERVAL_MS;
    return 0;
}

int32_t ScpClientMeterList_Bex::getAdjustUpdateInterval(uint32_t& interval, uint32_t index, uint8_t deviceCount) {
    const uint32_t steps = index == 0 ? (uint32_t)deviceCount / CHANNELS_PER_STEP : 1;
    interval = steps > 1 ? steps * INTERVAL_MS : INTERVAL_MS;
    return 0;
}

int32_t ScpMeterReporter_Bex::getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) {
    return m_pList ? m_pList->getIndexFromAddress(index, address) : kMeterUnknown;
}

int32_t ScpMeterReporter_Bex::getAddress(SCP::ScpString& address, uint32_t index) {
    return m_pList ? m_pList->getAddress(address, index) : kMeterUnknown;
}

int32_t ScpMeterReporter_Bex::getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) {
    return m_pList ? m_pList->getMeters(data, count, index) : kMeterUnknown;
}

int32_t ScpMeterReporter_Bex::getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) {
    return m_pList ? m_pList->getAttrib(attrib, index) : kMeterUnknown;
}

}  // namespace ORVANE
