// Device-log hooks and the debug break of the base library.
//
// Every module logs through K_LOG / K_HARDERR and flags impossible states with
// K_DBGBRK. The hooks live here, at the bottom of the module stack; the logging
// module above the OS wrapper installs the backend that formats the line, keeps
// it in the data logger and prints it. Without a backend the hooks do nothing.
#ifndef KLIB_KLIB_CFG_H
#define KLIB_KLIB_CFG_H

#include <stdarg.h>

#if defined(__GNUC__)
#define KLIB_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define KLIB_PRINTF_LIKE(fmt, args)
#endif

// A head is always followed, in the same thread, by exactly one message call
// of the same family. All five return 0.
int klib_cfg_devicelog_head(const char* path, int line);
int klib_cfg_devicelog_msg(const char* format, ...) KLIB_PRINTF_LIKE(1, 2);
int klib_cfg_harderror_head(const char* path, int line);
int klib_cfg_harderror_msg(const char* format, ...) KLIB_PRINTF_LIKE(1, 2);
int klib_cfg_dbgbrk(const char* path, int line);

// One logging statement: head with the statement's file and line, then the
// message. Formats must be literals; outside text goes through "%s".
#define K_LOG(...) \
    ((void)klib_cfg_devicelog_head(__FILE__, __LINE__), (void)klib_cfg_devicelog_msg(__VA_ARGS__))
#define K_HARDERR(...) \
    ((void)klib_cfg_harderror_head(__FILE__, __LINE__), (void)klib_cfg_harderror_msg(__VA_ARGS__))
#define K_DBGBRK() ((void)klib_cfg_dbgbrk(__FILE__, __LINE__))

namespace KLIB {

// Implemented by the logging module; the hooks forward to it unchanged.
class ILogBackend {
public:
    virtual ~ILogBackend() = default;
    virtual void deviceLogHead(const char* path, int line) = 0;
    virtual void deviceLogMsg(const char* format, va_list args) = 0;
    virtual void hardErrorHead(const char* path, int line) = 0;
    virtual void hardErrorMsg(const char* format, va_list args) = 0;
    virtual void debugBreak(const char* path, int line) = 0;
};

// Outside text (a peer's name, path or command) made fit for one log line:
// control bytes, DEL and the backslash become \xNN, so that the text cannot
// end a line or forge one; cut with "..." once the buffer is full.
class LogText {
public:
    explicit LogText(const char* text);
    const char* c_str() const { return m_Text; }

private:
    char m_Text[260];
};

// Installs the backend (null removes it). Set during start-up, before other
// threads log; the previous backend is returned.
ILogBackend* SetLogBackend(ILogBackend* backend);
ILogBackend* GetLogBackend();

}  // namespace KLIB

#endif
