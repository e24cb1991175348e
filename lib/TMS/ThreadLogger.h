// A thread's log: its most recent lines in a ring of fixed size, each line also
// passed on to the device log.
#ifndef TMS_THREADLOGGER_H
#define TMS_THREADLOGGER_H

#include <stdarg.h>

#include "TMS/TMSMutex.h"
#include "klib/KRingBuffer.h"
#include "klib/klib_cfg.h"

namespace TMS {

class ThreadLogger {
public:
    struct LogItem {
        char text[256];
        LogItem() { text[0] = '\0'; }
    };

    ThreadLogger();
    virtual ~ThreadLogger();

    // 1 when already initialised (nothing changes); 0x80000004 for an invalid
    // mutex; 0x80000000 for 0 lines, more than 0xFFFFFF or no memory.
    kerr_t initialize(const TMSMutex& mutex, const char* threadName, unsigned int lines);
    kerr_t release();
    // Forgets the lines; the slots stay.
    kerr_t clear();
    // Formats one line (cut to 255 characters), keeps it (dropping the oldest
    // when full) and hands it to the device log. 0x80000004 without a valid
    // mutex, 0x80000000 without slots; nothing is written then.
    kerr_t add(const char* format, ...) KLIB_FORMAT(format, 2, 3);
    kerr_t add(const char* format, va_list args) KLIB_PRINTF_LIKE(2, 0);
    // Line n counted from the oldest, cut to the destination. 0x80000002 for a
    // null destination or size 0; 0x80000007 (destination emptied) when there
    // is no such line.
    kerr_t get(unsigned int line, char* destination, unsigned int size);
    // Lines held; 0x80000004 (as int) without a valid mutex.
    int size() const;
    const char* threadName() const;

private:
    bool usable() const { return m_Mutex != nullptr && m_Mutex->isValid(); }

    const TMSMutex* m_Mutex;
    const char* m_ThreadName;
    KLIB::KRingBuffer<LogItem> m_Ring;
};

}  // namespace TMS

#endif
