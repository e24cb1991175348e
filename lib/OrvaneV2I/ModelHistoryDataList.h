// The sensor and fault histories in memory: two rings of 256 rows of
// KVariant cells, one process-wide instance. A row is counted while its
// cell 0 holds a value; the history number of a list is that count plus one
// (its header line), at most 257. Cells are made on first write and reused,
// so a save cycle allocates nothing once the ring has gone round.
// No lock: every user runs in the health report thread.
#ifndef ORVANEV2I_MODELHISTORYDATALIST_H
#define ORVANEV2I_MODELHISTORYDATALIST_H

#include <stdint.h>

#include "V2IServer/module/V2iParameterTypes.h"
#include "klib/KVariant.h"

namespace V2I {

class HistoryData {
public:
    static constexpr unsigned kItemNum = 256;

    HistoryData() = default;
    ~HistoryData();
    HistoryData(const HistoryData&) = delete;
    HistoryData& operator=(const HistoryData&) = delete;

    // 0; 0x80000000 for an index of 256 or more or a cell that cannot be made.
    kerr_t setData(unsigned index, const KVariant& value);
    // out is invalidated first; 0x80000000 when the cell does not exist.
    kerr_t getData(KVariant& out, unsigned index) const;
    bool isValid(unsigned index) const;
    const KVariant* item(unsigned index) const { return index < kItemNum ? items[index] : nullptr; }

    KVariant* items[kItemNum] = {};
};

class ModelHistoryDataList {
public:
    static constexpr unsigned kRowNum = 256;

    // Created zeroed on first use, with the column counts of the installed
    // parameter store.
    static ModelHistoryDataList& createInstance();
    static kerr_t destroyInstance() { return 0; }

    ModelHistoryDataList() = default;
    virtual ~ModelHistoryDataList() {}
    ModelHistoryDataList(const ModelHistoryDataList&) = delete;
    ModelHistoryDataList& operator=(const ModelHistoryDataList&) = delete;

    bool isInitialized() const { return sensorColumnNum != 0 || faultColumnNum != 0; }
    kerr_t initialize();

    kerr_t updateSensorDataStart();
    kerr_t addSensorData(unsigned uuid, unsigned column, const KVariant& value, const DateTime& time);
    kerr_t updateSensorDataFinish();
    kerr_t updateFaultDataStart();
    kerr_t addFaultData(unsigned uuid, unsigned type, unsigned severity, unsigned count, unsigned status,
                        const AdditionalInfo& info);
    kerr_t updateFaultDataFinish() { return 0; }
    // The write position after a reload: the row after the newest UUID.
    kerr_t adjustSensorDataRow(unsigned& lastUuid);
    kerr_t adjustFaultDataRow(unsigned& lastUuid);
    uint8_t clearSensorHistoryDataDirty();
    uint8_t clearFaultHistoryDataDirty();

    unsigned getSensorHistoryNum() const;
    unsigned getFaultHistoryNum() const;
    kerr_t getSensorHistoryData(HistoryData& out, unsigned row) const;
    kerr_t getSensorHistoryData(HistoryData& out, unsigned row, unsigned index) const;
    kerr_t getFaultHistoryData(HistoryData& out, unsigned row) const;
    kerr_t getFaultHistoryData(HistoryData& out, unsigned row, unsigned index) const;
    kerr_t getSensorHistoryDataAtUUID(HistoryData& out, unsigned uuid) const;
    kerr_t getFaultHistoryDataAtUUID(HistoryData& out, unsigned uuid) const;
    kerr_t getSensorHistoryDataAtUUID(HistoryData& out, unsigned uuid, unsigned index) const;
    kerr_t getFaultHistoryDataAtUUID(HistoryData& out, unsigned uuid, unsigned index) const;

    HistoryData sensorRows[kRowNum];
    HistoryData faultRows[kRowNum];
    uint32_t sensorColumnNum = 0;
    uint32_t faultColumnNum = 0;
    uint32_t sensorRow = 0;
    uint32_t faultRow = 0;
    uint8_t sensorDirty = 0;
    uint8_t faultDirty = 0;

private:
    static unsigned countRows(const HistoryData* rows);
    static kerr_t adjustRow(const HistoryData* rows, uint32_t& current, unsigned& lastUuid);
    static const HistoryData* findUuid(const HistoryData* rows, unsigned uuid, unsigned index);
};

// Copies the existing cells of `from` below `count` into `to`.
void copyHistoryCells(HistoryData& to, const HistoryData& from, unsigned count);

}  // namespace V2I

#endif
