// Shared helpers of the debug-output tests: an output that records what it is
// sent, and the process set-up (OS wrapper started once, two recording
// outputs registered for the life of the process).
#ifndef DBGC_TESTS_DBGC_TEST_UTIL_H
#define DBGC_TESTS_DBGC_TEST_UTIL_H

#include <gtest/gtest.h>

#include <stdio.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "dbgc/DataLogger.h"
#include "dbgc/IDebugConsoleLowIO.h"
#include "dbgc/dbgc_output.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/os_layer.h"

class CaptureIO : public DBGC::IDebugConsoleLowIO {
public:
    kerr_t initialize(DBGC::IDebugConsoleLowIOCallback&) override { return 0; }
    kerr_t finalize() override { return 0; }
    int pollChar() override { return -1; }
    kerr_t receive(unsigned char*, unsigned int, unsigned int* received) override {
        if (received) *received = 0;
        return 0;
    }
    kerr_t send(const unsigned char* data, unsigned int length, unsigned int* taken) override {
        std::lock_guard<std::mutex> g(m_lock);
        m_sends.push_back(length);
        if (m_failSend) return (kerr_t)0x80000000;
        const unsigned int n = m_takeLimit && length > m_takeLimit ? m_takeLimit : length;
        m_text.append(reinterpret_cast<const char*>(data), n);
        *taken = n;
        // Gives other printing threads the chance to cut in, as a slow
        // console connection would.
        std::this_thread::yield();
        return 0;
    }
    kerr_t flush() override {
        std::lock_guard<std::mutex> g(m_lock);
        ++m_flushes;
        return 0;
    }
    kerr_t runCallback() override { return 0; }

    void reset(unsigned int takeLimit = 0, bool failSend = false) {
        std::lock_guard<std::mutex> g(m_lock);
        m_text.clear();
        m_sends.clear();
        m_flushes = 0;
        m_takeLimit = takeLimit;
        m_failSend = failSend;
    }
    std::string text() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_text;
    }
    std::vector<unsigned int> sends() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_sends;
    }
    int flushes() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_flushes;
    }

private:
    std::mutex m_lock;
    std::string m_text;
    std::vector<unsigned int> m_sends;
    int m_flushes = 0;
    unsigned int m_takeLimit = 0;
    bool m_failSend = false;
};

struct TestOutputs {
    CaptureIO a;
    CaptureIO b;
};

// The two outputs of the tests, for the life of the process.
inline TestOutputs& Outputs() {
    static TestOutputs* outputs = new TestOutputs();
    return *outputs;
}

// Each test starts with debug mode on, both outputs recording everything and
// a fresh data logger of 300 and 1,000 records. As a debug console of the
// program, the case registers the outputs in its life of the OS wrapper and
// finalises the output at its end.
class DbgcTest : public ::testing::Test {
protected:
    // The case's OS wrapper: the output's and the logger's semaphores are
    // made in its life.
    oswraptest::CaseOsLayer m_OsWrapper;

    void SetUp() override {
        TestOutputs& o = Outputs();
        ASSERT_EQ(dbgAddLowIO(o.a), 0);
        ASSERT_EQ(dbgAddLowIO(o.b), 0);
        ASSERT_EQ(dbgSetDbgMode(1), 0);
        o.a.reset();
        o.b.reset();
        ASSERT_EQ(DBGC::DataLogger::getInstance()->initialize(0, 300, 1000), 0);
    }
    void TearDown() override {
        (void)dbgFinalize();
        (void)DBGC::DataLogger::getInstance()->finalize();
    }
    CaptureIO& a() { return Outputs().a; }
    CaptureIO& b() { return Outputs().b; }
    static DBGC::DataLogger& logger() { return *DBGC::DataLogger::getInstance(); }

    static DBGC::LogRecord record(DBGC::LogCategory category, uint32_t index) {
        DBGC::LogRecord r;
        EXPECT_EQ(logger().at(category, index, r), 0);
        return r;
    }
    static DBGC::LogRecord last(DBGC::LogCategory category) {
        const uint32_t n = logger().size(category);
        EXPECT_GT(n, 0u);
        return record(category, n ? n - 1 : 0);
    }
};

// Holds each of `count` threads until all have arrived, so that they run at once.
class StartLine {
public:
    explicit StartLine(int count) : m_left(count) {}
    void arrive() {
        m_left.fetch_sub(1);
        while (m_left.load() > 0) std::this_thread::yield();
    }

private:
    std::atomic<int> m_left;
};

// Standard output of `body`, with what the debug output buffered flushed.
template <typename Body>
std::string CapturedStdout(Body body) {
    fflush(stdout);
    ::testing::internal::CaptureStdout();
    body();
    fflush(stdout);
    return ::testing::internal::GetCapturedStdout();
}

#endif
