/*
 * Turns one copied batch of log records into list rows and ranks those rows for sorting. Each row
 * gets its time key once, while it is filled, so a sort by time compares one integer instead of
 * six date fields. The sort hook picks the comparison by mode and reverses it by swapping the two
 * rows.
 */
#include "OrvaneGUI/Setting/LogItemCacheList.h"

#include <string.h>

namespace ORVANE {

LogItemCacheList::LogItemCacheList(uint32_t count, DateTypeEnum dateType, TimeTypeEnum timeType)
    : ItemCacheListT<LogItemCache>(count, dateType, timeType) {}

// Rows are built even when r reports a failure, from whatever records arrived, and the status is
// handed back last. The old rows are gone by then in either case.
kerr_t LogItemCacheList::reload(DispModeEnum mode) {
    clear();
    std::vector<DBGC::LogRecord> records;
    const kerr_t r = copyRecords(mode, records);
    reserve(records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        // Filled in place: a row copied in would copy its texts twice.
        emplace_back(this);
        (void)makeLogItemCache(back(), records[i], (uint32_t)i);
    }
    return r;
}

kerr_t LogItemCacheList::copyRecords(DispModeEnum mode, std::vector<DBGC::LogRecord>& records) {
    return DBGC::DataLogger::getInstance()->copyAll(categoryOf(mode), records);
}

kerr_t LogItemCacheList::makeLogItemCache(LogItemCache& row, const DBGC::LogRecord& record, uint32_t index) {
    row.category = record.category;
    row.level = record.level;
    // strnlen stops at the array's size, so a text that fills it without a zero byte is taken
    // whole and nothing beyond is read.
    row.message.assign(record.message, strnlen(record.message, sizeof record.message));
    row.year = (int32_t)record.year;
    row.month = record.month;
    row.day = record.day;
    row.hour = record.hour;
    row.minute = record.minute;
    row.second = record.second;
    row.source.assign(record.file, strnlen(record.file, sizeof record.file));
    row.line = record.line;
    // Reads the row's own date fields, so it must follow their assignment.
    row.timestamp = timeKey(row.year, row.month, row.day, row.hour, row.minute, row.second);
    row.index = index;
    row.selected = false;
    return 0;
}

uint32_t LogItemCacheList::logCount(DispModeEnum mode) {
    return DBGC::DataLogger::getInstance()->logCount(categoryOf(mode));
}

const LogItemCache& LogItemCacheList::logItemCache(uint32_t index) const {
    return index < size() ? (*this)[index] : nullItemCache();
}

// Each weight is the full span of the unit below: 60 x 62 = 3720 an hour, 24 x 3720 = 89280 a day,
// 31 days a month, 12 months a year. Order holds, but differences are not elapsed seconds:
// 00:00:59 and 00:01:00 lie 62 - 59 = 3 apart. Month and day count from 1, so 2000-01-01 00:00:00
// gives 2767680 + 89280 = 2856960.
uint32_t LogItemCacheList::timeKey(int32_t year, uint32_t month, uint32_t day, uint32_t hour, uint32_t minute,
                                   uint32_t second) {
    // 1999810560 is 2000 x 33212160 modulo 2^32.
    return (uint32_t)year * 33212160u + month * 2767680u + day * 89280u + hour * 3720u + minute * 62u + second -
           1999810560u;
}

int32_t LogItemCacheList::compareByTimestamp(const LogItemCache& a, const LogItemCache& b) {
    if (a.timestamp == b.timestamp) return 0;
    return a.timestamp < b.timestamp ? 1 : -1;
}

int32_t LogItemCacheList::compareByMessage(const LogItemCache& a, const LogItemCache& b) {
    // std::string compares its bytes as unsigned char.
    const int r = a.message.compare(b.message);
    if (r == 0) return 0;
    return r < 0 ? 1 : -1;
}

int32_t LogItemCacheList::sortCore(uint32_t mode, bool reverse, const LogItemCache& a, const LogItemCache& b,
                                   bool) const {
    // Equal rows give 0 in both directions, since only the arguments change places.
    if (mode == SORT_TIMESTAMP) return reverse ? compareByTimestamp(b, a) : compareByTimestamp(a, b);
    if (mode == SORT_MESSAGE) return reverse ? compareByMessage(b, a) : compareByMessage(a, b);
    return 0;
}

LogItemCacheList::SortModeEnum LogItemCacheList::getSortModeEnum() const {
    const uint32_t mode = sortMode();
    return mode == SORT_MESSAGE ? SORT_MESSAGE : SORT_TIMESTAMP;
}

}  // namespace ORVANE
