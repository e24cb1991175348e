#include "OrvaneV2I/ModelHistoryDataList.h"

#include <new>

#include "OrvaneV2I/V2iDataAccessor.h"
#include "V2IServer/utility/V2iUtil.h"

namespace V2I {

namespace {

constexpr kerr_t kListFail = (kerr_t)0x80000000;

bool holdsInteger(const KVariant& v) {
    return v.getType() == (int)V2iParameterDataBlock::TYPE_INT32 ||
           v.getType() == (int)V2iParameterDataBlock::TYPE_UINT32;
}

}  // namespace

HistoryData::~HistoryData() {
    for (KVariant*& cell : items) {
        if (cell == nullptr) continue;
        (void)cell->invalid();
        delete cell;
        cell = nullptr;
    }
}

kerr_t HistoryData::setData(unsigned index, const KVariant& value) {
    if (index >= kItemNum) return kListFail;
    if (items[index] == nullptr) {
        items[index] = new (std::nothrow) KVariant();
        if (items[index] == nullptr) return kListFail;
    }
    *items[index] = value;
    return 0;
}

kerr_t HistoryData::getData(KVariant& out, unsigned index) const {
    if (index >= kItemNum) return kListFail;
    (void)out.invalid();
    if (items[index] == nullptr) return kListFail;
    out = *items[index];
    return 0;
}

bool HistoryData::isValid(unsigned index) const {
    return index < kItemNum && items[index] != nullptr && items[index]->isValid();
}

void copyHistoryCells(HistoryData& to, const HistoryData& from, unsigned count) {
    for (unsigned i = 0; i < count && i < HistoryData::kItemNum; ++i)
        if (from.items[i] != nullptr) (void)to.setData(i, *from.items[i]);
}

ModelHistoryDataList& ModelHistoryDataList::createInstance() {
    static ModelHistoryDataList instance;
    if (!instance.isInitialized()) (void)instance.initialize();
    return instance;
}

kerr_t ModelHistoryDataList::initialize() {
    IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    sensorColumnNum = store != nullptr ? Util::getSensorHistoryColumnNum(*store) : 3;
    faultColumnNum = Util::getFaultHistoryColumnNum();
    return 0;
}

kerr_t ModelHistoryDataList::updateSensorDataStart() {
    if (sensorRow >= kRowNum) sensorRow = 0;
    return 0;
}

kerr_t ModelHistoryDataList::updateFaultDataStart() {
    if (faultRow >= kRowNum) faultRow = 0;
    return 0;
}

kerr_t ModelHistoryDataList::addSensorData(unsigned uuid, unsigned column, const KVariant& value,
                                           const DateTime& time) {
    if (!value.isValid() || sensorRow >= kRowNum) return kListFail;
    HistoryData& row = sensorRows[sensorRow];
    kerr_t r = 0;
    if (column > 0) {
        if (column >= HistoryData::kItemNum - 3) {
            sensorDirty = 1;
            return kListFail;
        }
    } else {
        KVariant absolute, relative;
        r |= Util::makeTimeStamp(absolute, relative, time) < 0 ? kListFail : 0;
        r |= row.setData(0, KVariant(uuid));
        r |= row.setData(1, absolute);
        r |= row.setData(2, relative);
    }
    r |= row.setData(3 + column, value);
    sensorDirty = 1;
    return r;
}

kerr_t ModelHistoryDataList::updateSensorDataFinish() {
    ++sensorRow;
    return 0;
}

kerr_t ModelHistoryDataList::addFaultData(unsigned uuid, unsigned type, unsigned severity, unsigned count,
                                          unsigned status, const AdditionalInfo& info) {
    if (faultRow >= kRowNum) return kListFail;
    HistoryData& row = faultRows[faultRow];
    KVariant absolute, relative;
    kerr_t r = Util::makeTimeStamp(absolute, relative, info.time) < 0 ? kListFail : 0;
    const uint32_t length = info.length < sizeof info.text ? info.length : (uint32_t)sizeof info.text - 1;
    KVariant supplement;
    r |= supplement.setString(info.text, length + 1) < 0 ? kListFail : 0;
    r |= row.setData(0, KVariant(uuid));
    r |= row.setData(1, absolute);
    r |= row.setData(2, relative);
    r |= row.setData(3, KVariant(type));
    r |= row.setData(4, KVariant(severity));
    r |= row.setData(5, KVariant(count));
    r |= row.setData(6, KVariant(status));
    r |= row.setData(7, supplement);
    if (r != 0) return kListFail;
    ++faultRow;
    faultDirty = 1;
    return 0;
}

kerr_t ModelHistoryDataList::adjustRow(const HistoryData* rows, uint32_t& current, unsigned& lastUuid) {
    uint32_t last = 0, foundRow = 0;
    bool found = false;
    for (uint32_t i = 0; i < kRowNum; ++i) {
        if (!rows[i].isValid(0)) continue;
        const uint32_t u = rows[i].items[0]->toUInt32();
        if (u < last && !(last == 0xFFFFFFFFu && u == 1)) continue;
        if (u >= (uint32_t)(last + 0x7FFFFFFFu)) break;
        last = u;
        found = true;
        foundRow = i;
    }
    if (found) current = foundRow + 1;
    lastUuid = last;
    return 0;
}

kerr_t ModelHistoryDataList::adjustSensorDataRow(unsigned& lastUuid) { return adjustRow(sensorRows, sensorRow, lastUuid); }
kerr_t ModelHistoryDataList::adjustFaultDataRow(unsigned& lastUuid) { return adjustRow(faultRows, faultRow, lastUuid); }

uint8_t ModelHistoryDataList::clearSensorHistoryDataDirty() {
    const uint8_t was = sensorDirty;
    sensorDirty = 0;
    return was;
}

uint8_t ModelHistoryDataList::clearFaultHistoryDataDirty() {
    const uint8_t was = faultDirty;
    faultDirty = 0;
    return was;
}

unsigned ModelHistoryDataList::countRows(const HistoryData* rows) {
    unsigned n = 0;
    while (n < kRowNum && rows[n].isValid(0)) ++n;
    return n + 1;
}

unsigned ModelHistoryDataList::getSensorHistoryNum() const { return countRows(sensorRows); }
unsigned ModelHistoryDataList::getFaultHistoryNum() const { return countRows(faultRows); }

kerr_t ModelHistoryDataList::getSensorHistoryData(HistoryData& out, unsigned row) const {
    if (row >= kRowNum) return kListFail;
    const HistoryData& from = sensorRows[row];
    for (unsigned i = 0; i < HistoryData::kItemNum && from.items[i] != nullptr; ++i)
        (void)out.setData(i, *from.items[i]);
    return 0;
}

kerr_t ModelHistoryDataList::getSensorHistoryData(HistoryData& out, unsigned row, unsigned index) const {
    if (row >= kRowNum || index >= HistoryData::kItemNum || sensorRows[row].items[index] == nullptr)
        return kListFail;
    (void)out.setData(index, *sensorRows[row].items[index]);
    return 0;
}

kerr_t ModelHistoryDataList::getFaultHistoryData(HistoryData& out, unsigned row) const {
    if (row >= kRowNum) return kListFail;
    copyHistoryCells(out, faultRows[row], faultColumnNum);
    return 0;
}

kerr_t ModelHistoryDataList::getFaultHistoryData(HistoryData& out, unsigned row, unsigned index) const {
    if (row >= kRowNum || index >= faultColumnNum) return kListFail;
    if (faultRows[row].items[index] != nullptr) (void)out.setData(index, *faultRows[row].items[index]);
    return 0;
}

const HistoryData* ModelHistoryDataList::findUuid(const HistoryData* rows, unsigned uuid, unsigned index) {
    for (unsigned i = 0; i < kRowNum; ++i) {
        const KVariant* id = rows[i].items[0];
        if (id == nullptr || !holdsInteger(*id) || id->toUInt32() != uuid) continue;
        if (index < HistoryData::kItemNum && rows[i].items[index] == nullptr) continue;
        return &rows[i];
    }
    return nullptr;
}

kerr_t ModelHistoryDataList::getSensorHistoryDataAtUUID(HistoryData& out, unsigned uuid) const {
    const HistoryData* row = findUuid(sensorRows, uuid, HistoryData::kItemNum);
    if (row == nullptr) return kListFail;
    copyHistoryCells(out, *row, sensorColumnNum);
    return 0;
}

kerr_t ModelHistoryDataList::getFaultHistoryDataAtUUID(HistoryData& out, unsigned uuid) const {
    const HistoryData* row = findUuid(faultRows, uuid, HistoryData::kItemNum);
    if (row == nullptr) return kListFail;
    copyHistoryCells(out, *row, faultColumnNum);
    return 0;
}

kerr_t ModelHistoryDataList::getSensorHistoryDataAtUUID(HistoryData& out, unsigned uuid, unsigned index) const {
    if (index >= sensorColumnNum) return kListFail;
    const HistoryData* row = findUuid(sensorRows, uuid, index);
    if (row == nullptr) return kListFail;
    (void)out.setData(index, *row->items[index]);
    return 0;
}

kerr_t ModelHistoryDataList::getFaultHistoryDataAtUUID(HistoryData& out, unsigned uuid, unsigned index) const {
    if (index >= faultColumnNum) return kListFail;
    const HistoryData* row = findUuid(faultRows, uuid, index);
    if (row == nullptr) return kListFail;
    (void)out.setData(index, *row->items[index]);
    return 0;
}

}  // namespace V2I
