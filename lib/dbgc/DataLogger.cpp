#include "dbgc/DataLogger.h"

#include <string.h>
#include <time.h>

#include <mutex>
#include <new>

#include "dbgc/LogBackend.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"

namespace DBGC {

namespace {

std::mutex g_createGuard;  // one creator of the semaphore at a time

const LogRecord kEmptyRecord{};

// The local date and time of the current second, worked out once a second
// per thread: the conversion takes the C library's time-zone lock.
struct LocalStamp {
    time_t second = (time_t)-1;
    bool valid = false;
    unsigned int year, month, day, hour, minute, sec;
};
thread_local LocalStamp t_stamp;

void stampRecord(LogRecord& record) {
    LocalStamp& s = t_stamp;
    const time_t now = time(nullptr);
    if (now == (time_t)-1 || now != s.second) {
        s.valid = OSSUPPORT::GetLocalDateTime(&s.year, &s.month, &s.day, nullptr, &s.hour, &s.minute, &s.sec) == 0;
        s.second = s.valid ? now : (time_t)-1;
    }
    if (!s.valid) return;
    record.year = s.year;
    record.month = (uint8_t)s.month;
    record.day = (uint8_t)s.day;
    record.hour = (uint8_t)s.hour;
    record.minute = (uint8_t)s.minute;
    record.second = (uint8_t)s.sec;
}

}  // namespace

// Keeps the logger alive for the whole process (the log hooks may push from
// static destructors) and frees its storage at the end.
struct DataLoggerHolder {
    alignas(DataLogger) unsigned char storage[sizeof(DataLogger)];
    DataLogger* logger;
    DataLoggerHolder() : logger(new (storage) DataLogger()) {}
    ~DataLoggerHolder() { logger->releaseAll(); }
};

DataLogger* DataLogger::getInstance() {
    static DataLoggerHolder holder;
    autoInstallLogBackend();
    return holder.logger;
}

DataLogger::~DataLogger() { releaseAll(); }

void DataLogger::releaseAll() {
    const uint16_t id = m_semId.take();
    m_ring[0].release();
    m_ring[1].release();
    if (id) (void)oswrap_DelSem(id);
}

uint16_t DataLogger::lock() {
    const uint16_t id = m_semId.get();
    if (id == 0 || oswrap_WaiSem(id) != OSWRAP_E_OK) return 0;
    // finalize may have run while this thread waited.
    if (m_semId.get() != id) {
        (void)oswrap_SigSem(id);
        return 0;
    }
    return id;
}

void DataLogger::unlock(uint16_t id) { (void)oswrap_SigSem(id); }

kerr_t DataLogger::initialize(KLIB::HeapId heapId, uint32_t capacity0, uint32_t capacity1) {
    {
        std::lock_guard<std::mutex> guard(g_createGuard);
        if (m_semId.get() == 0) {
            T_CSEM c{};
            c.isemcnt = 1;
            c.name = "Logger";
            uint16_t id = 0;
            if (oswrap_AcreSem(&id, &c) != OSWRAP_E_OK) id = 0;
            m_semId.keep(id);
        }
    }
    const uint16_t id = lock();
    if (id == 0) {
        K_DBGBRK();
        return LOGGER_E_FAIL;
    }
    const kerr_t r0 = m_ring[0].initialize(heapId, capacity0);
    const kerr_t r1 = m_ring[1].initialize(heapId, capacity1);
    m_count[0] = m_count[1] = 0;
    unlock(id);
    return (kerr_t)((uint32_t)r0 | (uint32_t)r1);
}

kerr_t DataLogger::finalize() {
    std::lock_guard<std::mutex> guard(g_createGuard);
    const uint16_t id = lock();
    if (id == 0) return LOGGER_E_FAIL;
    m_ring[0].release();
    m_ring[1].release();
    m_semId.keep(0);
    unlock(id);
    (void)oswrap_DelSem(id);
    return KERR_OK;
}

kerr_t DataLogger::clear() {
    const uint16_t id = lock();
    if (id == 0) return LOGGER_E_FAIL;
    m_ring[0].clear();
    m_ring[1].clear();
    unlock(id);
    return KERR_OK;
}

kerr_t DataLogger::push(LogCategory category, unsigned int level, const char* file, unsigned int line,
                        const char* format, ...) {
    va_list args;
    va_start(args, format);
    const kerr_t r = push(category, level, file, line, format, args);
    va_end(args);
    return r;
}

kerr_t DataLogger::push(LogCategory category, unsigned int level, const char* file, unsigned int line,
                        const char* format, va_list args) {
    if (!format || category > LOG_CATEGORY_ALL || m_semId.get() == 0) {
        return LOGGER_E_FAIL;
    }
    // Formatting and the clock reading happen before the semaphore is taken.
    LogRecord record;
    record.category = category;
    record.level = level;
    (void)klib_strcpy(record.file, sizeof record.file, file);  // cut to the room; null stays empty
    record.line = line;
    stampRecord(record);
    (void)klib_vsnprintf(record.message, sizeof record.message, nullptr, format, args);
    return append(record);
}

void DataLogger::makeRecord(LogRecord& record, LogCategory category, unsigned int level, const char* file,
                            unsigned int line, const char* message, uint32_t length) {
    record.category = category;
    record.level = level;
    (void)klib_strcpy(record.file, sizeof record.file, file);
    record.line = line;
    stampRecord(record);
    // The formatter cuts byte-wise: these are the characters it would have
    // stored into the record's room; the rest of the room stays zero.
    const uint32_t n = length < sizeof record.message - 1 ? length : (uint32_t)sizeof record.message - 1;
    if (message != nullptr && n > 0) memcpy(record.message, message, n);
    memset(record.message + n, 0, sizeof record.message - n);
}

kerr_t DataLogger::append(const LogRecord& record) {
    if (record.category > LOG_CATEGORY_ALL) return LOGGER_E_FAIL;
    const uint16_t id = lock();
    if (id == 0) return LOGGER_E_FAIL;
    uint32_t r = 0;
    if (record.category == LOG_CATEGORY_EVENT) {
        r |= (uint32_t)m_ring[0].push(record);
        ++m_count[0];
    }
    r |= (uint32_t)m_ring[1].push(record);
    ++m_count[1];
    unlock(id);
    return (kerr_t)r;
}

kerr_t DataLogger::at(LogCategory category, uint32_t index, LogRecord& record) {
    if (category > LOG_CATEGORY_ALL) return LOGGER_E_FAIL;
    const uint16_t id = lock();
    if (id == 0) return LOGGER_E_FAIL;
    const KLIB::KRingBuffer<LogRecord>& ring = m_ring[category];
    kerr_t r = KERR_OK;
    if (!ring.hasStorage()) {
        record = kEmptyRecord;
        r = LOGGER_E_NOSTORAGE;
    } else if (const LogRecord* held = ring.at(index)) {
        record = *held;
    } else {
        // Only records held are read: a slot beyond them holds no current record.
        record = kEmptyRecord;
        r = LOGGER_E_INDEX;
    }
    unlock(id);
    return r;
}

kerr_t DataLogger::copyAll(LogCategory category, std::vector<LogRecord>& records, uint32_t* count) {
    records.clear();
    if (category > LOG_CATEGORY_ALL) return LOGGER_E_FAIL;
    // Room is made before the lock: a push waits no longer than the copy.
    try {
        records.reserve(capacity(category));
    } catch (const std::bad_alloc&) {
        return LOGGER_E_NOMEM;
    }
    const uint16_t id = lock();
    if (id == 0) return LOGGER_E_FAIL;
    const KLIB::KRingBuffer<LogRecord>& ring = m_ring[category];
    kerr_t r = KERR_OK;
    if (!ring.hasStorage()) {
        r = LOGGER_E_NOSTORAGE;
    } else {
        const uint32_t n = ring.size();
        // The capacity does not change while the logger is set up.
        for (uint32_t i = 0; i < n && records.size() < records.capacity(); ++i)
            if (const LogRecord* held = ring.at(i)) records.push_back(*held);
    }
    if (count != nullptr) *count = m_count[category];
    unlock(id);
    return r;
}

template <typename Read>
uint32_t DataLogger::lockedRead(LogCategory category, Read read) {
    if (category > LOG_CATEGORY_ALL) return 0;
    const uint16_t id = lock();
    if (id == 0) return 0;
    const uint32_t n = read(category);
    unlock(id);
    return n;
}

uint32_t DataLogger::size(LogCategory category) {
    return lockedRead(category, [this](LogCategory c) { return m_ring[c].size(); });
}

uint32_t DataLogger::capacity(LogCategory category) {
    return lockedRead(category, [this](LogCategory c) { return m_ring[c].capacity(); });
}

uint32_t DataLogger::logCount(LogCategory category) {
    return lockedRead(category, [this](LogCategory c) { return m_count[c]; });
}

kerr_t DataLogger::beginMutex() {
    const uint16_t id = m_semId.get();
    if (id == 0) return LOGGER_E_FAIL;
    return oswrap_WaiSem(id);
}

kerr_t DataLogger::endMutex() {
    const uint16_t id = m_semId.get();
    if (id == 0) return LOGGER_E_FAIL;
    return oswrap_SigSem(id);
}

}  // namespace DBGC
