#include "TMS/ThreadLogger.h"

#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "TMS/TMSShared_p.h"

namespace TMS {


ThreadLogger::ThreadLogger() : m_Mutex(nullptr), m_ThreadName(nullptr) {}

ThreadLogger::~ThreadLogger() = default;

kerr_t ThreadLogger::initialize(const TMSMutex& mutex, const char* threadName, unsigned int lines) {
    if (m_ThreadName != nullptr) return 1;
    m_Mutex = &mutex;
    if (!mutex.isValid()) return kMutex;
    TMSMutexLocker lock(mutex);
    if (!lock.ok()) return kMutex;
    m_ThreadName = nullptr;
    m_Ring.release();
    if (KLIB_FAILED(m_Ring.initialize(0, lines))) return kFail;
    m_ThreadName = threadName;
    return 0;
}

kerr_t ThreadLogger::release() {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return kMutex;
    m_ThreadName = nullptr;
    m_Ring.release();
    return 0;
}

kerr_t ThreadLogger::clear() {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return kMutex;
    if (!m_Ring.hasStorage()) return kFail;
    m_Ring.clear();
    return 0;
}

kerr_t ThreadLogger::add(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const kerr_t r = add(format, args);
    va_end(args);
    return r;
}

kerr_t ThreadLogger::add(const char* format, va_list args) {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return kMutex;
    if (!m_Ring.hasStorage()) return kFail;
    LogItem item;
    if (KLIB_FAILED(klib_vsnprintf(item.text, sizeof item.text, nullptr, format, args))) item.text[0] = '\0';
    (void)m_Ring.push(item);
    (void)klib_cfg_devicelog_head("lib/TMS/ThreadLogger", 107);
    (void)klib_cfg_devicelog_msg("%s", item.text);
    return 0;
}

kerr_t ThreadLogger::get(unsigned int line, char* destination, unsigned int size) {
    if (destination == nullptr || size == 0) return (kerr_t)0x80000002;
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return kMutex;
    if (!m_Ring.hasStorage()) return kFail;
    const LogItem* item = m_Ring.at(line);
    if (item == nullptr) {
        destination[0] = '\0';
        return (kerr_t)0x80000007;
    }
    (void)klib_strcpy_s(destination, size, item->text);
    return 0;
}

int ThreadLogger::size() const {
    if (!usable()) return (int)kMutex;
    TMSMutexLocker lock(*m_Mutex);
    return (int)m_Ring.size();
}

const char* ThreadLogger::threadName() const { return m_ThreadName != nullptr ? m_ThreadName : ""; }

}  // namespace TMS
