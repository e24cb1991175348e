// The interface through which the health tasks reach the health store.
// Status codes: 0 success, 0x80000000 failure, 0x80000001 store not yet
// allocated.
#ifndef V2ISERVER_MODULE_IR2DPARAMETERACCESS_H
#define V2ISERVER_MODULE_IR2DPARAMETERACCESS_H

#include <stdint.h>

#include "V2IServer/module/V2iParameterTypes.h"
#include "klib/KVariant.h"

namespace V2I {

// Everything is pure virtual, so a store must supply each operation before it can be created.
class IR2dParameterAccess {
public:
    // Virtual, so that a store can be deleted through a pointer to this interface.
    virtual ~IR2dParameterAccess() {}
    virtual kerr_t importStatisticsData(const uint8_t* buffer, uint32_t length) = 0;
    // The caller owns the buffer and passes its size in length; the store writes into it.
    virtual kerr_t exportStatisticsData(uint8_t* buffer, uint32_t length) = 0;
    virtual uint32_t getExportDataSize() const = 0;
    virtual kerr_t startStatistics() = 0;
    virtual kerr_t stopStatistics() = 0;
    // The factor, address index and two indexes name the parameter, in the same order here, in
    // setV2iParameter and in addV2iFaultStatusHistory. The result goes to value, and the return
    // code tells only whether it worked.
    virtual kerr_t getV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                   KVariant& value) const = 0;
    virtual kerr_t setV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                   const KVariant& value) = 0;
    virtual kerr_t addV2iFaultStatusHistory(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                            const KVariant& value, const AdditionalInfo& info) = 0;
    virtual kerr_t getSensorHistoryInfo(SensorHistoryHeaderInfo& info, uint32_t n) const = 0;
};

}  // namespace V2I

#endif
