// Where the health parameter object hands the sensor history, the fault
// status history and the statistics export. Every operation of the base does
// nothing and returns 0; the history and statistics application overrides
// them.
#ifndef V2ISERVER_MODULE_V2IABSTRACTPARAMETERAPP_H
#define V2ISERVER_MODULE_V2IABSTRACTPARAMETERAPP_H

#include <stdint.h>

#include "V2IServer/module/V2iParameterDataBlock.h"
#include "V2IServer/module/V2iParameterTypes.h"
#include "klib/KVariant.h"

namespace V2I {

class V2iAbstractParameterApp {
public:
    virtual ~V2iAbstractParameterApp() {}
    virtual int32_t onStartSavingSensorHistory() { return 0; }
    virtual int32_t onSaveSensorHistoryHeaderInfo(unsigned /*id*/, unsigned /*index1*/, unsigned /*index2*/) {
        return 0;
    }
    virtual int32_t onSaveSensorHistory(unsigned /*historyId*/, unsigned /*column*/, const KVariant& /*value*/) {
        return 0;
    }
    virtual int32_t onFinishSavingSensorHistory() { return 0; }
    virtual int32_t onStartSavingFaultStatusHistory() { return 0; }
    virtual int32_t onSaveFaultStatusHistory(unsigned /*historyId*/, unsigned /*faultCode*/, unsigned /*count*/,
                                             unsigned /*value*/, unsigned /*kind*/, AdditionalInfo& /*info*/) {
        return 0;
    }
    virtual int32_t onFinishSavingFaultStatusHistory() { return 0; }
    virtual int32_t onExportStatisticsData(const uint8_t* /*data*/, unsigned /*size*/) { return 0; }
    virtual int32_t onStartExportStatisticsData() { return 0; }
    virtual int32_t onExportStatisticsData(const char* /*address*/, unsigned /*addressLength*/, unsigned /*rows*/,
                                           unsigned /*columns*/, const V2iParameterDataBlock* /*block*/) {
        return 0;
    }
    virtual int32_t onFinishExportStatisticsData() { return 0; }
};

}  // namespace V2I

#endif
