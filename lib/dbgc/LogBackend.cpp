#include "dbgc/LogBackend.h"

#include <string.h>

#include <new>

#include "dbgc/DataLogger.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"

namespace {

// Level of a device-log message from exactly its first three characters.
unsigned int LevelOf(const char* format) {
    if (strncmp(format, "[E]", 3) == 0) return DBGC::LOG_LEVEL_ERROR;
    if (strncmp(format, "[W]", 3) == 0) return DBGC::LOG_LEVEL_WARNING;
    return DBGC::LOG_LEVEL_INFO;
}

// One log line of a thread, from its head to its message. The head is only
// formatted here; it goes out together with the message as one text, so the
// debug output's critical section is held just while the finished line is
// kept and written, not across the caller's formatting. The kept file and
// line belong to the thread, as its head and message do.
struct PendingLine {
    char file[DBGC::LOG_FILE_SIZE];
    unsigned int line;
    bool headPending;
    uint32_t headLength;
    // The head and the message, each at most 399 characters as the debug
    // output's own prints would be.
    char text[2 * DBGC_PRINT_BUFFER_SIZE];
};
thread_local PendingLine t_line;

class LogBackend : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char* path, int line) override { head(path, line); }

    KLIB_PRINTF_LIKE(2, 0) void deviceLogMsg(const char* format, va_list args) override {
        message(DBGC::LOG_CATEGORY_ALL, LevelOf(format), format, args);
    }

    void hardErrorHead(const char* path, int line) override { head(path, line); }

    KLIB_PRINTF_LIKE(2, 0) void hardErrorMsg(const char* format, va_list args) override {
        message(DBGC::LOG_CATEGORY_EVENT, DBGC::LOG_LEVEL_HARD_ERROR, format, args);
    }

    void debugBreak(const char* path, int line) override {
        // The full path, not its base name; the path goes through "%s".
        (void)DBGC::DataLogger::getInstance()->push(DBGC::LOG_CATEGORY_ALL, DBGC::LOG_LEVEL_DEBUG_BREAK, path,
                                                    (unsigned int)line, "K_DBGBRK %s:[%d]", path, line);
        (void)dbgPrintf("****** K_DBGBRK %s:[%d]\n", path, line);
    }

private:
    static void head(const char* path, int line) {
        PendingLine& p = t_line;
        const char* slash = strrchr(path, '/');
        const char* base = slash ? slash + 1 : path;
        if (KLIB_FAILED(klib_snprintf(p.text, DBGC_PRINT_BUFFER_SIZE, nullptr, "%-23s\t[%5d]:\t", base, line)))
            p.text[0] = '\0';
        p.headLength = (uint32_t)strlen(p.text);
        p.headPending = true;
        (void)klib_strcpy(p.file, sizeof p.file, base);  // cut to the room
        p.line = (unsigned int)line;
    }

    KLIB_PRINTF_LIKE(3, 0) static void message(unsigned int category, unsigned int level, const char* format,
                                               va_list args) {
        PendingLine& p = t_line;
        const uint32_t at = p.headPending ? p.headLength : 0;
        p.headPending = false;
        char* text = p.text + at;
        uint32_t count = 0;
        const bool formatted =
            format != nullptr && KLIB_SUCCEEDED(klib_vsnprintf(text, DBGC_PRINT_BUFFER_SIZE, &count, format, args));
        if (!formatted) text[0] = '\0';
        DBGC::LogRecord record;
        if (formatted) DBGC::DataLogger::makeRecord(record, category, level, p.file, p.line, text, count);
        // Printed as the two texts would be, each up to its first NUL.
        const uint32_t length = at + (uint32_t)strlen(text);
        // A message without its head still gets the section (it is kept only once).
        DBGC::enterLogSection();
        if (formatted) (void)DBGC::DataLogger::getInstance()->append(record);
        (void)DBGC::writeLogText(p.text, length);
        DBGC::leaveLogSection();
    }
};

LogBackend& Instance() {
    // Never destroyed: static objects may log while the process ends.
    alignas(LogBackend) static unsigned char storage[sizeof(LogBackend)];
    static LogBackend* backend = new (storage) LogBackend();
    return *backend;
}

}  // namespace

namespace DBGC {

KLIB::ILogBackend& logBackend() { return Instance(); }

KLIB::ILogBackend* installLogBackend() { return KLIB::SetLogBackend(&Instance()); }

void autoInstallLogBackend() {
    static const bool once = [] {
        if (!KLIB::GetLogBackend()) (void)KLIB::SetLogBackend(&Instance());
        return true;
    }();
    (void)once;
}

}  // namespace DBGC
