// The process-wide memory log.
//
// Two rings of records: category 0 is the event log shown to the user
// (warnings and hard errors), category 1 keeps every record of both
// categories (device-log lines, debug breaks, hard errors, warnings). The
// debug-console thread sets it up with initialize(0, 300, 1000) and ends it
// with finalize(); pushes while it is not set up are dropped. Nothing goes to
// disk. No failure of the logger is itself logged (it would recurse).
//
// Lock order: a log hook holds the debug output's section while it pushes, so
// the debug output's section is always taken before the logger's semaphore.
#ifndef DBGC_DATALOGGER_H
#define DBGC_DATALOGGER_H

#include <stdarg.h>
#include <stdint.h>

#include <atomic>
#include <vector>

#include "klib/KRingBuffer.h"
#include "klib/klib_cfg.h"
#include "klib/klib_heap.h"
#include "klib/klib_status.h"
#include "oswrap/oswrap_life.h"

namespace DBGC {

// 0 event log, 1 all records; any other value is refused.
typedef unsigned int LogCategory;
enum : LogCategory { LOG_CATEGORY_EVENT = 0, LOG_CATEGORY_ALL = 1 };

// Levels given by the log hooks; warnings carry their own number.
enum : unsigned int {
    LOG_LEVEL_INFO = 1,
    LOG_LEVEL_WARNING = 2,
    LOG_LEVEL_ERROR = 3,
    LOG_LEVEL_HARD_ERROR = 4,
    LOG_LEVEL_DEBUG_BREAK = 5,
};

enum : unsigned int {
    LOG_FILE_SIZE = 256,     // file name, at most 255 characters
    LOG_MESSAGE_SIZE = 256,  // message, at most 255 characters
};

// A record never written reads as category 0, level 0, empty texts, line 0 and
// 2000-01-01 00:00:00.
struct LogRecord {
    uint32_t category = 0;
    uint32_t level = 0;
    char file[LOG_FILE_SIZE] = {};
    uint32_t line = 0;
    uint32_t year = 2000;  // local date and time of the push
    uint8_t month = 1;
    uint8_t day = 1;
    uint8_t hour = 0;
    uint8_t minute = 0;
    uint8_t second = 0;
    char message[LOG_MESSAGE_SIZE] = {};
};

enum : kerr_t {
    LOGGER_E_FAIL = (kerr_t)0x80000000,       // not initialised, bad category, null format, no semaphore
    LOGGER_E_INDEX = (kerr_t)0x80000001,      // capacity 0, index not below the records held
    LOGGER_E_NOMEM = (kerr_t)0x80000002,      // no storage could be had
    LOGGER_E_NOSTORAGE = (kerr_t)0x80000003,  // ring without storage
};

class DataLogger {
public:
    // The single logger, made on first use; it is never destroyed, and its
    // storage is freed when the process ends.
    static DataLogger* getInstance();

    // Creates the semaphore "Logger" on first call (failure: debug break and
    // 0x80000000), then sets up both rings afresh from heap `heapId` and zeroes
    // the counters. Per ring: 0; 0x80000001 capacity 0; 0x80000002 capacity
    // above 0xFFFFFF, no heap manager or no memory (ring left empty, capacity
    // 0). The OR of both rings' results.
    kerr_t initialize(KLIB::HeapId heapId, uint32_t capacity0, uint32_t capacity1);
    // Frees both rings and deletes the semaphore; the counters keep their
    // values. 0; 0x80000000 when not initialised.
    kerr_t finalize();
    // Empties both rings; storage, capacity and counters stay.
    kerr_t clear();

    // Formats the message (at most 255 characters) and appends one record with
    // the local date and time; a category-0 record goes into both rings. A full
    // ring drops its oldest record. 0; 0x80000000 for a null format, a category
    // above 1 or a logger not initialised; 0x80000003 when a ring has no
    // storage (the other ring is still written). A null file is stored empty.
    kerr_t push(LogCategory category, unsigned int level, const char* file, unsigned int line,
                const char* format, ...) KLIB_FORMAT(format, 6, 7);
    kerr_t push(LogCategory category, unsigned int level, const char* file, unsigned int line,
                const char* format, va_list args) KLIB_PRINTF_LIKE(6, 0);

    // The two halves of a push, for callers that have the message formatted
    // already (the log hooks print the same text): makeRecord fills a fresh record
    // with the first `length` characters of `message` (cut to 255), the file,
    // the line and the local date and time, taking no lock; append adds it as
    // push does, with the same results (0x80000000 for a record's category
    // above 1 or a logger not initialised).
    static void makeRecord(LogRecord& record, LogCategory category, unsigned int level, const char* file,
                           unsigned int line, const char* message, uint32_t length);
    kerr_t append(const LogRecord& record);

    // Copies the record `index` places after the oldest one held. 0x80000000
    // for a bad category or a logger not initialised (record untouched); the
    // empty record and 0x80000003 without storage, and the empty record and
    // 0x80000001 for an index not below the number of records held.
    kerr_t at(LogCategory category, uint32_t index, LogRecord& record);

    // Every record held, oldest first, and the category's running count, both
    // taken under one hold of the semaphore, so that pushes meanwhile cannot
    // shift the window read. `records` is emptied first; the results of at().
    kerr_t copyAll(LogCategory category, std::vector<LogRecord>& records, uint32_t* count = nullptr);

    // 0 for a bad category or a logger not initialised.
    uint32_t size(LogCategory category);
    uint32_t capacity(LogCategory category);
    // Records pushed since initialize: category 0 its own, category 1 every
    // push; goes on counting when a ring overwrites and wraps at 2^32.
    uint32_t logCount(LogCategory category);

    // Hold the logger's semaphore across several reads of the ring storage by
    // other means; the calls above take it themselves and must not be called
    // in between. 0x80000000 when not initialised.
    kerr_t beginMutex();
    kerr_t endMutex();

    virtual ~DataLogger();

private:
    DataLogger() = default;
    DataLogger(const DataLogger&) = delete;
    DataLogger& operator=(const DataLogger&) = delete;
    friend struct DataLoggerHolder;

    // The semaphore id taken, or 0 when not initialised.
    uint16_t lock();
    void unlock(uint16_t id);
    // read(category) under the semaphore; 0 for a bad category or when not initialised.
    template <typename Read>
    uint32_t lockedRead(LogCategory category, Read read);
    void releaseAll();

    KLIB::KRingBuffer<LogRecord> m_ring[2];
    uint32_t m_count[2] = {0, 0};
    // "Logger", of the OS wrapper's present life: the logger lives for the
    // process, and a new thread system hands its ids out afresh.
    OSWRAP::LifeId m_semId;
};

}  // namespace DBGC

#endif
