// The health store: the values of every row of the health parameter table
// and the rules by which a reported value changes them (clamping, the hold
// methods of monitored values, the sensor history with its averaging, the
// statistics engine and the fault status history), plus the statistics image.
//
// A row is named by its address index (its position in the table) and two
// element indices within its shape. The factor byte of reads and writes
// selects the value blocks: 255 both, 0 the first, 1 the second (a monitor
// row has two, so two readers each get their own hold period). Value,
// history and image operations hold the store's section for their whole
// run; description operations take no lock.
#ifndef V2ISERVER_MODULE_V2IPARAMETERINFO_H
#define V2ISERVER_MODULE_V2IPARAMETERINFO_H

#include <stdint.h>

#include <vector>

#include "V2IServer/module/IR2dParameterAccess.h"
#include "V2IServer/module/V2iFaultStatusHistoryInfoTable.h"
#include "V2IServer/module/V2iParameterDataBlock.h"
#include "V2IServer/module/V2iParameterTypes.h"
#include "V2IServer/module/V2iStatisticsExportDataTable.h"
#include "V2IServer/module/V2iStatisticsInfoTable.h"
#include "V2IServer/utility/V2iCriticalSection.h"

namespace V2I {

// The directory part of history paths before the device has a name.
const char* getV2iNonInitializedDirName();

class V2iParameterInfo : public IR2dParameterAccess {
public:
    static constexpr uint32_t kParameterItemNum = R2D_ADDRESS_INDEX_NUM;
    static constexpr uint32_t kDataBlockNum = 199;  // 161 rows + second blocks of the 38 monitor rows
    static constexpr uint32_t kSensorHistoryBlockNum = 38;
    static constexpr uint32_t kFaultStatusHistoryNum = 128;
    static constexpr uint32_t kFirstMonitorIndex = 27;
    static constexpr uint32_t kLastMonitorIndex = 64;
    static constexpr uint32_t kUpTimeLatestIndex = 123;
    static constexpr uint8_t kFactorAll = 255;

    enum EStatus : uint32_t { STATUS_ALLOCATED = 0, STATUS_STOPPED = 1, STATUS_COLLECTING = 2, STATUS_NONE = 3 };

    struct ExpressionCache {
        UIExpressions::IExpression* value;
        UIExpressions::IIncDecExpression_v0* incDec;
        UIExpressions::IPositionExpression_v0* position;
        UIExpressions::ITextExpression_v0* text;
        UIExpressions::ITextValueExpression_v0* textValue;
    };

    struct ParameterCache {
        uint32_t addressIndex;
        UIExpressions::IUnknownExpression* expression;
        V2iParameterDataBlock* first;
        V2iParameterDataBlock* second;
        V2iParameterDataBlock* sensorHistory;
    };

    static const ParameterItem V2I_PARAM_SPEC_TABLE[kParameterItemNum];

    V2iParameterInfo();
    // A table of its own (161 rows, addressIndex equal to the position), for
    // products or tests that describe rows differently.
    explicit V2iParameterInfo(const ParameterItem* table);
    ~V2iParameterInfo() override;
    V2iParameterInfo(const V2iParameterInfo&) = delete;
    V2iParameterInfo& operator=(const V2iParameterInfo&) = delete;

    // Set-up, once, in this order.
    kerr_t allocateDataArea();
    kerr_t initializeCacheData();

    // IR2dParameterAccess
    kerr_t importStatisticsData(const uint8_t* buffer, uint32_t length) override;
    kerr_t exportStatisticsData(uint8_t* buffer, uint32_t length) override;
    uint32_t getExportDataSize() const override;
    kerr_t startStatistics() override;
    kerr_t stopStatistics() override;
    kerr_t getV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                           KVariant& value) const override;
    kerr_t setV2iParameter(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                           const KVariant& value) override;
    kerr_t addV2iFaultStatusHistory(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                    const KVariant& value, const AdditionalInfo& info) override;
    kerr_t getSensorHistoryInfo(SensorHistoryHeaderInfo& info, uint32_t n) const override;

    kerr_t getV2iParameterSensorHistory(uint8_t factor, uint32_t addressIndex, uint32_t index1, uint32_t index2,
                                        KVariant& value) const;
    // Hands every record (used and free, in table order) to the caller and
    // starts a new history of free records.
    kerr_t getFaultStatusHistoryData(std::vector<FaultStatus>& out);
    bool isStatisticsCollecting() const;
    uint32_t getStatus() const;

    // Description.
    uint32_t getParameterItemNum() const { return kParameterItemNum; }
    // Rows sit at their own index; the search only runs for a table that does not.
    const ParameterItem* getParameterItem(uint32_t index) const {
        if (index < kParameterItemNum && m_table[index].addressIndex == index) return &m_table[index];
        return searchParameterItem(index);
    }
    static bool hasV2iAddress(const ParameterItem* item);
    const ParameterCache* getParameterData(uint32_t addressIndex) const;
    V2iParameterDataBlock* getParameterDataBlock(uint8_t factor, uint32_t addressIndex) const;
    const ExpressionCache* getExpressionCache(uint32_t addressIndex) const;
    V2iParameterDataBlock* getSensorHistoryDataBlock(uint32_t addressIndex) const;
    kerr_t getParameterValueRange(int& minimum, int& maximum, KVariant& defaultValue, uint32_t addressIndex) const;
    kerr_t convertToCommunicationData(KVariant& out, uint32_t addressIndex, const KVariant& value) const;
    uint32_t getSupportedParameterNum() const { return m_supportedParameterNum; }
    kerr_t getSupportedParameterIndex(uint32_t& addressIndex, uint32_t n) const;
    static int getKVariantType(V2iParameterDataBlock::EType type);
    // 0 equal, 1 a greater, 2 a less, 3 not comparable in that type.
    uint32_t compare(int type, const KVariant& a, const KVariant& b) const;

    uint32_t getSensorHistoryHeaderInfoNum() const { return m_sensorHistoryHeaderInfoNum; }
    kerr_t getSensorHistoryParameterItem(const ParameterItem*& item, uint32_t& addressIndex, uint32_t& index1,
                                         uint32_t& index2, uint32_t n) const;
    kerr_t getSensorHistoryHeaderIndex(uint32_t& n, uint32_t addressIndex, uint32_t index1, uint32_t index2) const;
    kerr_t getSensorHistorySettingTime(uint32_t& time, uint32_t addressIndex, uint32_t index1, uint32_t index2) const;
    kerr_t updateSensorHistorySettingTime(uint32_t addressIndex, uint32_t index1, uint32_t index2, uint32_t time);

    // The composed fault code of an event of that row and element.
    kerr_t calculateFaultType(uint32_t& code, const FaultStatusInfo* info, uint32_t index1, uint32_t index2,
                              const KVariant& value) const;

    // Frames of one image section, written stand-alone.
    kerr_t exportModelVersionHeader(const V2iExportModelVerHeader* header, uint8_t* buffer, uint32_t length,
                                    uint32_t& written, uint32_t dataSize) const;
    kerr_t exportModelVersionFooter(const V2iExportModelVerFooter* footer, uint8_t* buffer, uint32_t length,
                                    uint32_t& written, const uint8_t* data, uint32_t dataLength) const;

private:
    const ParameterItem* searchParameterItem(uint32_t index) const;
    const ParameterCache* findCache(uint32_t addressIndex) const {
        if (addressIndex < kParameterItemNum && m_parameterCache[addressIndex].addressIndex == addressIndex)
            return &m_parameterCache[addressIndex];
        return searchCache(addressIndex);
    }
    ParameterCache* findCache(uint32_t addressIndex) {
        return const_cast<ParameterCache*>(static_cast<const V2iParameterInfo*>(this)->findCache(addressIndex));
    }
    const ParameterCache* searchCache(uint32_t addressIndex) const;
    // The value within the row's limits: the value itself, or `scratch` set
    // to the limit it passed.
    const KVariant& clampValue(const ParameterItem& item, const KVariant& value, KVariant& scratch) const;
    // compare() of two integer words of one kind (0 signed, 1 unsigned).
    static uint32_t compareWords(int type, uint32_t a, uint32_t b) {
        if (a == b) return 0;
        const bool greater = type == 0 ? (int32_t)a > (int32_t)b : a > b;
        return greater ? 1 : 2;
    }
    // compare(type, held element, value) on an integer block without a
    // working KVariant; V2I_CMP_NONE when either cannot be read.
    uint32_t compareElement(int type, const V2iParameterDataBlock& block, uint32_t index1, uint32_t index2,
                            const KVariant& value) const;

    // The two update steps take the value already clamped to the row.
    kerr_t updateCurrentValue(uint8_t factor, const ParameterItem& item, ParameterCache& cache, uint32_t index1,
                              uint32_t index2, const KVariant& value);
    kerr_t updateCurrentValueCore(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                                  uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t updateMinHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor, uint32_t index1,
                         uint32_t index2, const KVariant& value);
    kerr_t updateMaxHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor, uint32_t index1,
                         uint32_t index2, const KVariant& value);
    kerr_t updateAbsMaxHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor,
                            uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t updatePeakHold(const ParameterItem& item, V2iParameterDataBlock& block, uint8_t factor, uint32_t index1,
                          uint32_t index2, const KVariant& value);
    kerr_t updateLatestValue(ParameterCache& cache, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t updateSensorHistoryValue(uint8_t factor, const ParameterItem& item, ParameterCache& cache,
                                    uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t updateSensorHistoryAvg(const ParameterItem& item, V2iParameterDataBlock& block, uint32_t index1,
                                  uint32_t index2, const KVariant& value, uint32_t upTime);
    int32_t calculateSensorHistoryAvg(const ParameterItem& item, uint32_t sum) const;
    kerr_t updateStatisticsValue(uint8_t factor, uint32_t addressIndex, const ParameterItem* row, uint32_t index1,
                                 uint32_t index2, const KVariant& value);

    // Statistics rule steps on one target row.
    kerr_t integrate(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t maximum(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t minimum(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t latest(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t frequencyDistribute(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    kerr_t countOccurrence(uint32_t targetIndex, uint32_t index1, uint32_t index2, const KVariant& value);
    const ParameterItem* getStatisticsOriginalParameterItem(const ParameterItem* row) const;
    V2iParameterDataBlock* firstBlockOf(uint32_t addressIndex) const {
        const ParameterCache* c = findCache(addressIndex);
        return c ? c->first : nullptr;
    }

    kerr_t updateFaultStatusHistoryValue(const ParameterItem& item, uint32_t index1, uint32_t index2,
                                         const KVariant& value, const AdditionalInfo& info);
    kerr_t insertStatefulFaultStatus(uint32_t code, uint32_t value, const AdditionalInfo& info);
    kerr_t insertMomentaryFaultStatus(uint32_t code, uint32_t value, const AdditionalInfo& info);
    kerr_t setStatefulFaultStatus(uint32_t code, uint32_t oldValue, uint32_t newValue, const AdditionalInfo& info);
    void resetFaultStatusHistory();

    kerr_t exportAllHeader(uint8_t* buffer, uint32_t length, uint32_t& written);
    kerr_t exportModelData(uint8_t* buffer, uint32_t length);
    kerr_t exportModelParameterData(const V2iExportParamInfoItem* items, uint8_t* buffer, uint32_t length,
                                    uint32_t& written, uint32_t count) const;
    kerr_t importModelData(const uint8_t* buffer, uint32_t length, uint32_t version);
    kerr_t importModelParameterData(const V2iExportParamInfoItem* items, const uint8_t* buffer, uint32_t length,
                                    uint32_t count);
    EExportVersion getLatestExportVersion(const V2iExportAllHeader& header) const;
    bool verifyCheckSum(const uint8_t* expected, const uint8_t* data, uint32_t length) const;

    const ParameterItem* m_table;
    mutable V2iCriticalSection m_criticalSection;
    std::vector<V2iParameterDataBlock> m_dataBlocks;
    std::vector<V2iParameterDataBlock> m_sensorHistoryBlocks;
    std::vector<StatefulFaultState> m_statefulFaultStates;
    std::vector<FaultStatus> m_faultStatusHistory;
    ExpressionCache m_expressionCache[kParameterItemNum];
    ParameterCache m_parameterCache[kParameterItemNum];
    V2iStatisticsInfoTable m_statisticsInfo;
    V2iStatisticsExportDataTable m_exportTable;
    V2iFaultStatusHistoryInfoTable m_faultInfoTable;
    uint32_t m_status = STATUS_NONE;
    uint32_t m_supportedParameterNum = 0;
    std::vector<uint32_t> m_supportedParameterIndexes;
    uint32_t m_sensorHistoryHeaderInfoNum = 0;
    std::vector<uint32_t> m_sensorHistorySettingTimes;

    // Worked out once from the table: where each row's setting times start,
    // each row's numeric limits as words, and the monitor row whose limits
    // a frequency rule of each statistics index uses.
    struct RowLimits {
        bool numeric;
        uint32_t minimum;
        uint32_t maximum;
    };
    uint32_t m_sensorHistoryOffset[kParameterItemNum];
    RowLimits m_rowLimits[kParameterItemNum];
    const ParameterItem* m_statisticsOriginal[R2D_STATISTICS_INDEX_NUM];
};

}  // namespace V2I

#endif
