// The Dante setup page's I/O device tab: one row per network I/O device
// patched to this console's Dante input ports whose head amps the console
// may control, read from the "Status" field's 16 slots. A device patched to
// several ports is one row at its first slot, the others in otherSlots.
// Snapshots read once per reload, parameter by parameter; the list writes
// nothing. GUI thread only.
#ifndef ORVANEGUI_SETTING_IODEVICEITEMCACHELIST_H
#define ORVANEGUI_SETTING_IODEVICEITEMCACHELIST_H

#include <stdint.h>

#include <QList>
#include <QString>

#include "OrvaneGUI/Common/ItemCacheListT.h"

namespace ORVANE {

class IoDeviceItemCache : public ItemCache {
public:
    explicit IoDeviceItemCache(ItemCacheListBase* list = nullptr) : ItemCache(list) {}

    uint32_t slot = 0;
    uint32_t status = 0;  // 0: no device
    QString deviceLabel;
    uint32_t unitId = 0;
    QString modelName;
    uint32_t master48V = 0;
    QString firmwareVersion;
    QString hardwareVersion;
    QString bootVersion;
    QString manufactureVersion;
    uint32_t headAmpEnable = 0;
    bool duplicate = false;
    // The label is this console's own Dante device label.
    bool isSelf = false;
    QList<uint32_t> otherSlots;
};

class IoDeviceItemCacheList : public ItemCacheListT<IoDeviceItemCache> {
public:
    enum SortModeEnum : uint32_t { SORT_STATUS = 0 };
    static constexpr uint32_t kSlotCount = 16;

    IoDeviceItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);

    kerr_t reload();
    // Fills all but duplicate and otherSlots. 0.
    static kerr_t makeIoDeviceItemCache(IoDeviceItemCache& row, uint32_t slot);
    // The row at index; past the end the empty row.
    const IoDeviceItemCache& ioDeviceItemCache(uint32_t index) const;

    // Not duplicate first, then a device before none, then by unit ID.
    static int32_t compareByStatus(const IoDeviceItemCache& a, const IoDeviceItemCache& b);
    int32_t sortCore(uint32_t mode, bool reverse, const IoDeviceItemCache& a, const IoDeviceItemCache& b,
                     bool primary) const override;
    uint32_t getSortModeEnum() const { return SORT_STATUS; }
    uint32_t sortHistoryLimit() const override { return 1; }
};

}  // namespace ORVANE

#endif
