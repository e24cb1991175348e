// A log backend that drops every line, so a benchmark measures the work and
// not the device log it writes.
#ifndef BENCH_BENCH_QUIET_LOG_H
#define BENCH_BENCH_QUIET_LOG_H

#include <cstdarg>

#include "klib/klib_cfg.h"

namespace benchutil {

class QuietLog : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

}  // namespace benchutil

#endif
