// The meters SCP clients may read: 18 channel meter addresses (17 on RV8 and
// RV8S, which have no pre-EQ effect-return meter), each the values of one
// meter-pool category, copied out when the server sends them.
#ifndef ORVANESCP_ORVANESCPMETER_H
#define ORVANESCP_ORVANESCPMETER_H

#include <stdint.h>

#include <memory>

#include "SCP/ScpAttrib.h"
#include "SCP/ScpInterfaces.h"

namespace ORVANE {

class OrvaneSCPMeter : public SCP::ScpMeter {
public:
    static constexpr uint32_t ADDRESS_ALL_NUM = 18;

    OrvaneSCPMeter() = default;

    int32_t initialize() override;
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override;
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override;
    uint32_t getAddressNum() override { return m_AddressNum; }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override;
    int32_t getAttrib(SCP::ScpMeterAttrib& attrib, uint32_t index) override;

    uint32_t getAllAddressNum() const { return ADDRESS_ALL_NUM; }
    // The table row of published address i; ADDRESS_ALL_NUM when there is none.
    uint32_t getTableIndex(uint32_t index) const;

private:
    struct Categories {
        uint32_t first;
        uint32_t second;
    };

    std::unique_ptr<uint8_t[]> m_Buffer;
    uint32_t m_BufferSize = 0;
    uint32_t m_AddressNum = 0;
    std::unique_ptr<uint32_t[]> m_IndexTable;
    // Per table row, with the fallback row's for a row absent on the product.
    Categories m_Categories[ADDRESS_ALL_NUM] = {};
};

}  // namespace ORVANE

#endif
