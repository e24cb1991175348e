// Shared helpers of the address-layer tests: the OS wrapper of a case and a
// log backend that keeps debug breaks and log lines.
#ifndef MMSFUNC_TESTS_MMSFUNC_TEST_UTIL_H
#define MMSFUNC_TESTS_MMSFUNC_TEST_UTIL_H

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <vector>

#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

namespace mmsfunctest {

class LogCapture : public KLIB::ILogBackend {
public:
    LogCapture() { m_Previous = KLIB::SetLogBackend(this); }
    ~LogCapture() override { KLIB::SetLogBackend(m_Previous); }

    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        char text[1024];
        klib_vsnprintf(text, sizeof text, nullptr, format, args);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(text);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Breaks;
    }

    unsigned int breaks() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Breaks;
    }
    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }

private:
    KLIB::ILogBackend* m_Previous = nullptr;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
    unsigned int m_Breaks = 0;
};

// Semaphores and task ids need the OS wrapper's tables: a case holds it for
// its life (oswrap/tests/os_layer.h).
using OsWrapper = oswraptest::CaseOsLayer;

}  // namespace mmsfunctest

#endif
