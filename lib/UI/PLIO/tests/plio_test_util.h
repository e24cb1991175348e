// Shared pieces of the panel I/O tests: a log backend that keeps every line
// and debug break, and a port observer that reads what arrives.
#ifndef UI_PLIO_TESTS_PLIO_TEST_UTIL_H
#define UI_PLIO_TESTS_PLIO_TEST_UTIL_H

#include <stdarg.h>
#include <stdio.h>

#include <mutex>
#include <string>
#include <vector>

#include "UI/PLIO/ComPort/ICommPort.h"
#include "klib/klib_cfg.h"

namespace pliotest {

class PlioLogCapture : public KLIB::ILogBackend {
public:
    PlioLogCapture() { m_Previous = KLIB::SetLogBackend(this); }
    ~PlioLogCapture() override { KLIB::SetLogBackend(m_Previous); }

    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        char text[1024];
        vsnprintf(text, sizeof text, format, args);
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Lines.push_back(text);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char* path, int line) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Breaks.push_back(std::string(path) + ":" + std::to_string(line));
    }

    std::vector<std::string> lines() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Lines;
    }
    int count(const std::string& needle) const {
        int n = 0;
        for (const std::string& l : lines()) n += l.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    size_t breaks() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Breaks.size();
    }

private:
    KLIB::ILogBackend* m_Previous;
    mutable std::mutex m_Mutex;
    std::vector<std::string> m_Lines;
    std::vector<std::string> m_Breaks;
};

// Reads every arrival with receive and keeps each call's payload bytes.
class ReadingObserver : public COMM::ICommPortObserver {
public:
    explicit ReadingObserver(COMM::ICommPort& port) : m_Port(port) { (void)m_Port.setObserver(*this); }

    kerr_t onCommPortSent(unsigned int) override { return 0; }
    kerr_t onCommPortReceived(unsigned int) override {
        unsigned char buffer[4096];
        unsigned int got = 0;
        const kerr_t r = m_Port.receive(buffer, sizeof buffer, got);
        std::lock_guard<std::mutex> lock(m_Mutex);
        ++m_Calls;
        if (r == 0) m_Reads.emplace_back(buffer, buffer + got);
        return 0;
    }
    kerr_t onCommPortTriggered(unsigned int, unsigned int trigger) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Triggers.push_back(trigger);
        return 0;
    }
    kerr_t onCommPortError(unsigned int, ErrorCode) override { return 0; }

    std::vector<std::vector<unsigned char>> reads() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Reads;
    }
    std::vector<unsigned char> allBytes() const {
        std::vector<unsigned char> all;
        for (const auto& r : reads()) all.insert(all.end(), r.begin(), r.end());
        return all;
    }
    int calls() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Calls;
    }
    std::vector<unsigned int> triggers() const {
        std::lock_guard<std::mutex> lock(m_Mutex);
        return m_Triggers;
    }

private:
    COMM::ICommPort& m_Port;
    mutable std::mutex m_Mutex;
    std::vector<std::vector<unsigned char>> m_Reads;
    std::vector<unsigned int> m_Triggers;
    int m_Calls = 0;
};

}  // namespace pliotest

#endif
