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

namespace KLIB {

// True when every conversion of the format is one the base library's
// formatter (klib_printf.h) takes: '%', the flags '0', '-' and '+', a width,
// then d, u, x, X, c or s; or "%%". That formatter prints a length modifier
// ("%llu", "%zu", "%ld"), a precision or any other conversion as text and
// leaves its argument to the next conversion, so a 64-bit number goes as
// text or in 32-bit parts.
template <typename C>
constexpr bool formatFitsFormatter(const C* format) {
    if (format == nullptr) return true;
    for (const C* p = format; *p != 0; ++p) {
        if (*p != (C)'%') continue;
        ++p;
        if (*p == (C)'%') continue;
        while (*p == (C)'0' || *p == (C)'-' || *p == (C)'+') ++p;
        while (*p >= (C)'0' && *p <= (C)'9') ++p;
        if (*p != (C)'d' && *p != (C)'u' && *p != (C)'x' && *p != (C)'X' && *p != (C)'c' && *p != (C)'s')
            return false;
    }
    return true;
}

}  // namespace KLIB

// A call whose format is a literal the formatter does not take fails to
// compile where the compiler can evaluate it (clang); the printf rules of
// KLIB_PRINTF_LIKE check the arguments' types on both compilers.
#if defined(__clang__)
#define KLIB_FORMAT_CHECKED(param)                                                                          \
    __attribute__((diagnose_if(!KLIB::formatFitsFormatter(param),                                          \
                               "the klib formatter takes %d %u %x %X %c %s with flags 0 - + and a width: "  \
                               "no length modifier or precision (64-bit values as text or 32-bit parts)", \
                               "error")))
#else
#define KLIB_FORMAT_CHECKED(param)
#endif
// A variadic function whose format goes to klib_vsnprintf: param names the
// format parameter, fmt and args are its position and the first argument's.
#define KLIB_FORMAT(param, fmt, args) KLIB_PRINTF_LIKE(fmt, args) KLIB_FORMAT_CHECKED(param)

// A head is always followed, in the same thread, by exactly one message call
// of the same family. All five return 0.
int klib_cfg_devicelog_head(const char* path, int line);
int klib_cfg_devicelog_msg(const char* format, ...) KLIB_FORMAT(format, 1, 2);
int klib_cfg_harderror_head(const char* path, int line);
int klib_cfg_harderror_msg(const char* format, ...) KLIB_FORMAT(format, 1, 2);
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

// A 64-bit number as decimal text, for a "%s" of a log line: the formatter's
// integers are 32-bit.
class LogNumber {
public:
    explicit LogNumber(unsigned long long value);
    const char* c_str() const { return m_Text; }

private:
    char m_Text[21];
};

// Installs the backend (null removes it) and returns the previous one once no
// hook call that may have loaded it is still inside it, so its owner may free
// it at once while other threads log. Setters are serialised; one waits for
// calls that are slow inside the old backend. Never call it from inside a
// backend call (it would wait for itself): there it changes nothing, reports
// a debug break and returns null.
ILogBackend* SetLogBackend(ILogBackend* backend);
// The installed backend, to compare with. A call made through it is not one
// SetLogBackend waits for: log through the hooks.
ILogBackend* GetLogBackend();

}  // namespace KLIB

#endif
