/*
 * Reads the 16 Dante slots and turns them into one row per controllable device. For each slot,
 * reload has makeIoDeviceItemCache fetch every parameter through slotValue, drops the slot if it
 * has no device or no head amp control, and otherwise merges it into a matching row or appends it.
 * The comparison functions supply the order for the list's single sort mode.
 */
#include "OrvaneGUI/Setting/IoDeviceItemCacheList.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"

namespace ORVANE {

namespace {

const unsigned int kDanteStatusField = 7;

// One parameter of a slot (the second level); unreadable: invalid.
KVariant slotValue(MMSFUNC::FieldCollectionForKR& fields, const char* path, uint32_t slot) {
    MMSFUNC::MMSAddress a;
    KVariant v;
    if (a.setAddress(&fields, kDanteStatusField, "Status", path) < 0) return v;
    if (a.setChVector(0, slot, 0, 0, 0) < 0) return v;
    (void)a.getValue(v);
    return v;
}

uint32_t numberOf(const KVariant& v) {
    bool ok = false;
    const uint32_t u = v.toUInt32(&ok);
    if (ok) return u;
    // A value that does not read as unsigned is taken as signed and wrapped: -1 becomes
    // 4294967295, which tests against 0 count as set.
    return (uint32_t)v.toInt32();
}

QString textOf(const KVariant& v) {
    const char* s = v.toString();
    return s != nullptr ? QString::fromUtf8(s) : QString();
}

}  // namespace

IoDeviceItemCacheList::IoDeviceItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
    : ItemCacheListT<IoDeviceItemCache>(count, dateType, timeType) {}

kerr_t IoDeviceItemCacheList::reload() {
    clear();
    for (uint32_t slot = 0; slot < kSlotCount; ++slot) {
        IoDeviceItemCache row(this);
        (void)makeIoDeviceItemCache(row, slot);
        if (row.status == 0 || row.headAmpEnable == 0) continue;
        bool merged = false;
        // A device on slots 2, 5 and 9 becomes one row with slot 2 and otherSlots 5, 9; its
        // remaining fields stay as read from slot 2. Unit ID, model and label must all match, so
        // units sharing just an ID stay apart.
        for (IoDeviceItemCache& kept : *this) {
            if (kept.unitId == row.unitId && kept.modelName == row.modelName && kept.deviceLabel == row.deviceLabel) {
                kept.otherSlots.append(row.slot);
                merged = true;
                break;
            }
        }
        if (!merged) push_back(row);
    }
    return 0;
}

kerr_t IoDeviceItemCacheList::makeIoDeviceItemCache(IoDeviceItemCache& row, uint32_t slot) {
    MMSFUNC::FieldCollectionForKR fields;
    const QString self = textOf(slotValue(fields, "Dante/Config/DeviceLabel", 0));
    row.slot = slot;
    row.status = numberOf(slotValue(fields, "Dante/InputPort/Patch/Status", slot));
    row.deviceLabel = textOf(slotValue(fields, "Dante/InputPort/Patch/DeviceLabel", slot));
    row.isSelf = row.deviceLabel == self;
    row.unitId = numberOf(slotValue(fields, "Dante/InputPort/Patch/UnitID", slot));
    row.modelName = textOf(slotValue(fields, "Dante/InputPort/Patch/ModelName", slot));
    row.master48V = numberOf(slotValue(fields, "Dante/RemoteDevice/48VMaster", slot));
    row.firmwareVersion = textOf(slotValue(fields, "Dante/RemoteDevice/FirmwareVersion", slot));
    row.hardwareVersion = textOf(slotValue(fields, "Dante/RemoteDevice/HardwareVersion", slot));
    row.bootVersion = textOf(slotValue(fields, "Dante/RemoteDevice/BootVersion", slot));
    row.manufactureVersion = textOf(slotValue(fields, "Dante/RemoteDevice/ManufactureVersion", slot));
    row.headAmpEnable = numberOf(slotValue(fields, "Dante/RemoteDevice/HeadAmp/Enable", slot));
    row.selected = false;
    return 0;
}

const IoDeviceItemCache& IoDeviceItemCacheList::ioDeviceItemCache(uint32_t index) const {
    return index < size() ? (*this)[index] : nullItemCache();
}

// The result is 1 when a ranks ahead: unit 1 against unit 4 gives 1, the other way round -1.
// Status counts only as zero or not, so 1 and 3 tie and the unit ID decides.
int32_t IoDeviceItemCacheList::compareByStatus(const IoDeviceItemCache& a, const IoDeviceItemCache& b) {
    if (a.duplicate != b.duplicate) return a.duplicate ? -1 : 1;
    if ((a.status != 0) != (b.status != 0)) return a.status != 0 ? 1 : -1;
    if (a.unitId != b.unitId) return a.unitId < b.unitId ? 1 : -1;
    return 0;
}

int32_t IoDeviceItemCacheList::sortCore(uint32_t mode, bool reverse, const IoDeviceItemCache& a,
                                        const IoDeviceItemCache& b, bool) const {
    if (mode != SORT_STATUS) return 0;
    // Reversing swaps the arguments, so equal rows still compare as 0.
    return reverse ? compareByStatus(b, a) : compareByStatus(a, b);
}

}  // namespace ORVANE
