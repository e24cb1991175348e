#include "klib/klib_cfg.h"

#include <atomic>

namespace {
std::atomic<KLIB::ILogBackend*> g_backend{nullptr};
}

namespace KLIB {

ILogBackend* SetLogBackend(ILogBackend* backend) { return g_backend.exchange(backend); }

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
