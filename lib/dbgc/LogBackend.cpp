#include "dbgc/LogBackend.h"

#include <string.h>

#include <new>

#include "dbgc/DataLogger.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_string.h"

namespace {

// Level of a device-log message from exactly its first three characters.
unsigned int LevelOf(const char* format) {
    if (strncmp(format, "[E]", 3) == 0) return DBGC::LOG_LEVEL_ERROR;
    if (strncmp(format, "[W]", 3) == 0) return DBGC::LOG_LEVEL_WARNING;
    return DBGC::LOG_LEVEL_INFO;
}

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
    // The section entered here is left by the message, so that a whole line
    // stays together; it also guards the kept file and line.
    void head(const char* path, int line) {
        const char* slash = strrchr(path, '/');
        const char* base = slash ? slash + 1 : path;
        DBGC::enterLogSection();
        (void)dbgPrintfRaw("%-23s\t[%5d]:\t", base, line);
        (void)klib_strcpy(m_file, sizeof m_file, base);  // cut to the room
        m_line = (unsigned int)line;
    }

    KLIB_PRINTF_LIKE(4, 0) void message(unsigned int category, unsigned int level, const char* format, va_list args) {
        // A message without its head still gets the section (it is kept only once).
        DBGC::enterLogSection();
        va_list copy;
        va_copy(copy, args);
        (void)DBGC::DataLogger::getInstance()->push(category, level, m_file, m_line, format, copy);
        va_end(copy);
        (void)dbgVPrintfRaw(format, args);
        DBGC::leaveLogSection();
    }

    char m_file[DBGC::LOG_FILE_SIZE] = {};
    unsigned int m_line = 0;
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
