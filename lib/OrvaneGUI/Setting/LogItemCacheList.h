// The event-log page's list: copies of the records the data logger keeps
// for one category (0 the event log of warnings and hard errors, 1 every
// record), each with a time key that sorts like its date and time, ordered
// by time or by message. A reload copies the mode's ring once under the
// logger's lock, so records logged meanwhile cannot shift the window read;
// the running count tells the page to reload again.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_LOGITEMCACHELIST_H
#define ORVANEGUI_SETTING_LOGITEMCACHELIST_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OrvaneGUI/Common/ItemCacheListT.h"
#include "dbgc/DataLogger.h"

namespace ORVANE {

class LogItemCache : public ItemCache {
public:
    explicit LogItemCache(ItemCacheListBase* list = nullptr) : ItemCache(list) {}

    uint32_t category = 0;
    uint32_t level = 0;
    std::string message;
    int32_t year = 2000;
    uint32_t month = 1;
    uint32_t day = 1;
    uint32_t hour = 0;
    uint32_t minute = 0;
    uint32_t second = 0;
    uint32_t timestamp = 0;
    std::string source;
    uint32_t line = 0;
    // Position in the category when read; 0 is the oldest kept.
    uint32_t index = 0;
};

class LogItemCacheList : public ItemCacheListT<LogItemCache> {
public:
    // 0 the event log (category 0); any other value every record (category 1).
    enum DispModeEnum : uint32_t { DISP_EVENT = 0, DISP_ALL = 1 };
    enum SortModeEnum : uint32_t { SORT_TIMESTAMP = 0, SORT_MESSAGE = 1 };

    LogItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType);

    // The mode's records, oldest first; the logger's result (the list holds
    // what was copied).
    kerr_t reload(DispModeEnum mode);
    // The mode's records held, oldest first, copied under one hold of the
    // logger's lock.
    static kerr_t copyRecords(DispModeEnum mode, std::vector<DBGC::LogRecord>& records);
    static kerr_t makeLogItemCache(LogItemCache& row, const DBGC::LogRecord& record, uint32_t index);
    // Every record ever logged in the mode's category, not only those kept.
    static uint32_t logCount(DispModeEnum mode);
    // The row at index; past the end the empty row.
    const LogItemCache& logItemCache(uint32_t index) const;

    // Mixed-radix count from 2000-01-01 00:00:00 with 62 steps a minute,
    // 31 days a month; wraps modulo 2^32 outside 2000..2128.
    static uint32_t timeKey(int32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                            uint32_t second);
    // 1 when a goes first, -1 when b does, 0 when equal (ascending).
    static int32_t compareByTimestamp(const LogItemCache& a, const LogItemCache& b);
    static int32_t compareByMessage(const LogItemCache& a, const LogItemCache& b);

    int32_t sortCore(uint32_t mode, bool reverse, const LogItemCache& a, const LogItemCache& b,
                     bool primary) const override;
    SortModeEnum getSortModeEnum() const;
    uint32_t sortHistoryLimit() const override { return 2; }

private:
    static DBGC::LogCategory categoryOf(DispModeEnum mode) {
        return mode == DISP_EVENT ? DBGC::LOG_CATEGORY_EVENT : DBGC::LOG_CATEGORY_ALL;
    }
};

}  // namespace ORVANE

#endif
