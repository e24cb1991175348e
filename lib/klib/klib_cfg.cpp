#include "klib/klib_cfg.h"

#include <string.h>

#include <atomic>

namespace {
std::atomic<KLIB::ILogBackend*> g_backend{nullptr};
}

namespace KLIB {

ILogBackend* SetLogBackend(ILogBackend* backend) { return g_backend.exchange(backend); }

LogText::LogText(const char* text) {
    static const char kHex[] = "0123456789ABCDEF";
    const size_t room = sizeof m_Text - 4;  // "..." and the end
    size_t n = 0;
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
        const unsigned char c = (unsigned char)*p;
        const bool plain = c >= 0x20 && c != 0x7F && c != '\\';
        if (n + (plain ? 1 : 4) > room) {
            memcpy(m_Text + n, "...", 3);
            n += 3;
            break;
        }
        if (plain) {
            m_Text[n++] = (char)c;
        } else {
            m_Text[n++] = '\\';
            m_Text[n++] = 'x';
            m_Text[n++] = kHex[c >> 4];
            m_Text[n++] = kHex[c & 15];
        }
    }
    m_Text[n] = 0;
}

LogNumber::LogNumber(unsigned long long value) {
    char digits[sizeof m_Text];
    size_t n = 0;
    do {
        digits[n++] = (char)('0' + value % 10);
        value /= 10;
    } while (value != 0);
    for (size_t i = 0; i < n; ++i) m_Text[i] = digits[n - 1 - i];
    m_Text[n] = 0;
}

ILogBackend* GetLogBackend() { return g_backend.load(std::memory_order_acquire); }

}  // namespace KLIB

int klib_cfg_devicelog_head(const char* path, int line) {
    if (KLIB::ILogBackend* b = KLIB::GetLogBackend()) b->deviceLogHead(path ? path : "", line);
    return 0;
}

int klib_cfg_devicelog_msg(const char* format, ...) {
    if (KLIB::ILogBackend* b = KLIB::GetLogBackend()) {
        va_list args;
        va_start(args, format);
        b->deviceLogMsg(format ? format : "", args);
        va_end(args);
    }
    return 0;
}

int klib_cfg_harderror_head(const char* path, int line) {
    if (KLIB::ILogBackend* b = KLIB::GetLogBackend()) b->hardErrorHead(path ? path : "", line);
    return 0;
}

int klib_cfg_harderror_msg(const char* format, ...) {
    if (KLIB::ILogBackend* b = KLIB::GetLogBackend()) {
        va_list args;
        va_start(args, format);
        b->hardErrorMsg(format ? format : "", args);
        va_end(args);
    }
    return 0;
}

int klib_cfg_dbgbrk(const char* path, int line) {
    if (KLIB::ILogBackend* b = KLIB::GetLogBackend()) b->debugBreak(path ? path : "", line);
    return 0;
}

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// Sanitizer builds only. The leak check at exit follows the thread storage of
// modules loaded at run time (Qt's image plug-ins load some) by guessing the C
// library's layout, and a wrong guess crashes its tracer after every case has
// passed; the threads' static storage and stacks are still scanned.
extern "C" const char* __asan_default_options() { return "intercept_tls_get_addr=0"; }
#endif
#endif
