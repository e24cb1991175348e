// Shared pieces of the GPIO tests: observers that write "name id level" into
// one shared list (so a test sees the order they were told in), and a log
// backend that keeps the device-log lines.
#ifndef ORVANEDIO_TESTS_DIO_TEST_UTIL_H
#define ORVANEDIO_TESTS_DIO_TEST_UTIL_H

#include <stdarg.h>
#include <stdio.h>

#include <string>
#include <vector>

#include "OrvaneDIO/OrvaneGPIOPort.h"
#include "klib/klib_cfg.h"

namespace diotest {

class NamedObserver : public ORVANE::IGPIOInputObserver {
public:
    NamedObserver(const char* name, std::vector<std::string>& calls) : m_Name(name), m_Calls(calls) {}
    kerr_t wakeup(ORVANE::GPIOPortId port, bool level) override {
        m_Calls.push_back(m_Name + " " + std::to_string(port) + " " + (level ? "1" : "0"));
        return 0;
    }

private:
    std::string m_Name;
    std::vector<std::string>& m_Calls;
};

class DeviceLogLines : public KLIB::ILogBackend {
public:
    DeviceLogLines() : m_Previous(KLIB::SetLogBackend(this)) {}
    ~DeviceLogLines() override { (void)KLIB::SetLogBackend(m_Previous); }
    DeviceLogLines(const DeviceLogLines&) = delete;
    DeviceLogLines& operator=(const DeviceLogLines&) = delete;

    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        char text[512];
        (void)vsnprintf(text, sizeof text, format, args);
        lines.push_back(text);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}

    std::vector<std::string> lines;

private:
    KLIB::ILogBackend* m_Previous;
};

}  // namespace diotest

#endif
