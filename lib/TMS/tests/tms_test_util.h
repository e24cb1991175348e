// Shared pieces of the thread-system tests: a log backend that keeps every
// line, the thread system per test, and a thread whose hooks record what they
// saw and run test code.
#ifndef TMS_TESTS_TMS_TEST_UTIL_H
#define TMS_TESTS_TMS_TEST_UTIL_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "TMS/AbstractThread.h"
#include "TMS/OSTimer.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadDisposal.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "klib/klib_printf.h"
#include "oswrap/oswrap.h"

namespace tmstest {

// No message data: what start and initialize take when nothing is passed.
inline const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

// Keeps device-log lines (with the head's source) and debug breaks.
class LogCapture : public KLIB::ILogBackend {
public:
    struct Line {
        std::string source;
        int line;
        std::string text;
    };

    LogCapture() { m_previous = KLIB::SetLogBackend(this); }
    ~LogCapture() override { KLIB::SetLogBackend(m_previous); }

    void deviceLogHead(const char* path, int line) override { s_head = {path, line}; }
    void deviceLogMsg(const char* format, va_list args) override KLIB_PRINTF_LIKE(2, 0) {
        char text[1024];
        klib_vsnprintf(text, sizeof text, nullptr, format, args);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.push_back({s_head.first, s_head.second, text});
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char* path, int line) override {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_breaks.push_back(std::string(path) + ":" + std::to_string(line));
    }

    std::vector<Line> lines() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_lines;
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Line& l : lines()) out.push_back(l.text);
        return out;
    }
    int count(const std::string& needle) const {
        int n = 0;
        for (const Line& l : lines()) n += l.text.find(needle) != std::string::npos ? 1 : 0;
        return n;
    }
    std::vector<std::string> breaks() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_breaks;
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_lines.clear();
        m_breaks.clear();
    }

private:
    static thread_local std::pair<std::string, int> s_head;
    KLIB::ILogBackend* m_previous;
    mutable std::mutex m_mutex;
    std::vector<Line> m_lines;
    std::vector<std::string> m_breaks;
};

inline thread_local std::pair<std::string, int> LogCapture::s_head;

// Polls `done` for up to `ms` real milliseconds.
inline bool waitFor(const std::function<bool()>& done, int ms = 10000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

inline uint32_t nowMs() {
    uint32_t c = 0;
    oswrap_Get1msCount(&c);
    return c;
}

// On a held counter: moves it on by ms as a running one would, in steps to
// the timer task's next tick (or to the end) once nothing more happens at
// the moment it stands at: the timer task sleeps and `served` (a round trip
// through the threads its ticks reach, which takes up a tick flagged before
// it) saw no tick of it meanwhile. Every tick then comes at the moment an
// idle machine would give it, however slowly the threads run. False when the
// timer task did not settle within 5 s.
inline bool stepHeldClock(uint32_t ms, const std::function<void()>& served) {
    const TMS::OSTimer& timer = TMS::OSTimer::getInstance();
    const uint32_t end = nowMs() + ms;
    for (;;) {
        uint32_t wake = 0;
        const bool quiet = waitFor(
            [&] {
                uint32_t ticks = 0, ticksAfter = 0;
                if (!timer.test_AsleepUntil(&wake, &ticks)) return false;
                served();
                return timer.test_AsleepUntil(&wake, &ticksAfter) && ticksAfter == ticks;
            },
            5000);
        if (!quiet) return false;
        const uint32_t now = nowMs();
        if ((int32_t)(end - now) <= 0) return true;
        oswrap_test_Advance1ms((int32_t)(wake - end) < 0 ? wake - now : end - now);
    }
}

// Holds the millisecond counter for the life of the object.
class HeldClock {
public:
    HeldClock() { oswrap_test_Freeze1ms(1); }
    ~HeldClock() { oswrap_test_Freeze1ms(0); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
};

// On a held counter: once a caller sleeps in a wait for the status of
// `thread`, moves the counter to where that wait gives up. False when nobody
// came to wait within 10 s.
inline bool runOutStatusWait(const TMS::AbstractThread& thread) {
    uint32_t until = 0;
    if (!waitFor([&] { return thread.test_StatusWaitEnd(&until); })) return false;
    const uint32_t now = nowMs();
    if ((int32_t)(until - now) > 0) oswrap_test_Advance1ms(until - now);
    return true;
}

// On a held counter: runs `call` on a thread of its own, and every wait for
// the status of `thread` that a caller sleeps in meanwhile runs out (the
// counter moves to its end). The number of waits that ran out, -1 when `call`
// did not return within 30 s.
inline int letStatusWaitsRunOut(const TMS::AbstractThread& thread, const std::function<void()>& call) {
    std::atomic<bool> done{false};
    std::thread caller([&] {
        call();
        done = true;
    });
    int ranOut = 0;
    const bool returned = waitFor(
        [&] {
            uint32_t until = 0;
            const uint32_t now = nowMs();
            if (!done.load() && thread.test_StatusWaitEnd(&until) && (int32_t)(until - now) > 0) {
                oswrap_test_Advance1ms(until - now);
                ++ranOut;
            }
            return done.load();
        },
        30000);
    caller.join();
    return returned ? ranOut : -1;
}

// A gate that a hook waits on until the test opens it (bounded, so a failing
// test cannot hang the run).
class Gate {
public:
    void open() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_open = true;
        m_cv.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_entered = true;
        m_cv.notify_all();
        m_cv.wait_for(lock, std::chrono::seconds(20), [this] { return m_open; });
    }
    bool entered() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_entered;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_open = false;
    bool m_entered = false;
};

// The thread system of one test, with the log captured from the start. It
// owns the case's OS wrapper, as in the program (oswrap/tests/os_layer.h).
class TmsTest : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Set1msOffset(0);
        TMS::test_SetSendRetryPeriodMs(100);
        // A full queue's line is limited per thread name, which the cases share.
        KLIB::LogLimiter::test_Forget();
        // Started by an earlier case that did not end it, or by a member of
        // this fixture made before the thread system: the thread system
        // would refuse it.
        ASSERT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
        m_system = new TMS::TMSystem();
    }
    void TearDown() override {
        delete m_system;
        oswrap_test_Set1msOffset(0);
    }

    LogCapture m_log;
    TMS::TMSystem* m_system = nullptr;
};

// A thread whose hooks record their calls and may run test code. Everything
// recorded is read by the test through the accessors, under a lock.
class RecordingThread : public TMS::AbstractThread {
public:
    explicit RecordingThread(unsigned int depth = 8) : AbstractThread(depth) {}
    ~RecordingThread() override { (void)release(); }

    kerr_t initializeAs(const char* name, uint8_t stage = 0, unsigned int timerPeriod = 100,
                        unsigned int logLines = 100) {
        return initialize(name, 0, stage, 20000, 20000, logLines, timerPeriod, TMS::AbstractMessage::getNullDataMap());
    }

    std::function<void(const TMS::AbstractMessage&)> onMessage;
    std::function<void()> onInit;
    std::function<void(unsigned int, unsigned int)> onTimerHook;
    std::function<void()> onSysInfo;

    std::vector<std::string> calls() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_calls;
    }
    std::vector<TMS::AbstractMessage> messages() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages;
    }
    size_t messageCount() const {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_messages.size();
    }
    int countCalls(const std::string& call) const {
        int n = 0;
        for (const std::string& c : calls()) n += c == call ? 1 : 0;
        return n;
    }
    void setPollMode(uint8_t on) { m_PollMode = on; }

    // Runs `body` in the thread's own task and waits for it.
    void runInThread(std::function<void()> body) {
        std::atomic<bool> done{false};
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kRunId);
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_run = [&body, &done] {
                body();
                done = true;
            };
        }
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(waitFor([&done] { return done.load(); }));
    }

    static constexpr unsigned int kRunId = 0x7E57;

protected:
    void record(const std::string& call) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_calls.push_back(call);
    }
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        record("onInitialize");
        if (onInit) onInit();
        return AbstractThread::onInitialize(a);
    }
    kerr_t onChangeStatus(TMS::ThreadStatus s, const TMS::MessageDataMap& a) override {
        record(std::string("status:") + getStatusString(s));
        return AbstractThread::onChangeStatus(s, a);
    }
    kerr_t onReceiveEvent(unsigned int bit) override {
        record("event:" + std::to_string(bit));
        return 0;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kRunId) {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                run.swap(m_run);
            }
            if (run) run();
            return 0;
        }
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_messages.push_back(m);
            m_calls.push_back("message");
        }
        if (onMessage) onMessage(m);
        return 0;
    }
    kerr_t onWakeup() override {
        record("wakeup");
        return 0;
    }
    kerr_t onTimer(unsigned int id, unsigned int count) override {
        record("timer:" + std::to_string(id) + ":" + std::to_string(count));
        if (onTimerHook) onTimerHook(id, count);
        return 0;
    }
    kerr_t onChangeSystemInfo() override {
        record("sysinfo");
        if (onSysInfo) onSysInfo();
        return 0;
    }

    mutable std::mutex m_mutex;
    std::vector<std::string> m_calls;
    std::vector<TMS::AbstractMessage> m_messages;
    std::function<void()> m_run;
};

// A thread class of the program with a way for the test to run code in the
// thread's own task (its hooks' context) and wait for it.
template <typename Thread>
class RunsInThread : public Thread {
public:
    using Thread::Thread;
    // Waits up to ms for the body (a start-up of the store in the body or a
    // loaded machine can take seconds).
    void runInThread(std::function<void()> body, int ms = 30000) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(m_RunLock);
            m_Run = [&body, &done] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, kRunInThreadId), 0);
        ASSERT_EQ(this->sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(waitFor([&done] { return done.load(); }, ms));
    }

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kRunInThreadId) {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(m_RunLock);
                run.swap(m_Run);
            }
            if (run) run();
            return 0;
        }
        return Thread::onReceiveMessage(m);
    }

private:
    static constexpr unsigned int kRunInThreadId = 0x7E56;
    std::mutex m_RunLock;
    std::function<void()> m_Run;
};

}  // namespace tmstest

#endif
