// A log backend that drops every line: for benchmarks that measure the work,
// not the device log it writes, and for fuzz runs and rigs whose inputs would
// flood the log.
#ifndef KLIB_TESTS_KLIB_QUIET_LOG_H
#define KLIB_TESTS_KLIB_QUIET_LOG_H

#include <cstdarg>

#include "klib/klib_cfg.h"

namespace klibtest {

class QuietLog : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

}  // namespace klibtest

#endif
