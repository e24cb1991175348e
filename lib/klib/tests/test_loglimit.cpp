// The limit on lines a peer can cause: per statement and source, the first
// line of a burst whole, the rest counted and the count logged once the
// period is over.
#include "klib/klib_loglimit.h"

#include <gtest/gtest.h>

#include <stdio.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <vector>

namespace {

class Captured : public KLIB::ILogBackend {
public:
    Captured() : m_Before(KLIB::SetLogBackend(this)) {}
    ~Captured() override { (void)KLIB::SetLogBackend(m_Before); }
    void deviceLogHead(const char* path, int line) override {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Head = std::string(path) + ":" + std::to_string(line) + " ";
    }
    void deviceLogMsg(const char* format, va_list args) override {
        char text[512];
        vsnprintf(text, sizeof text, format, args);
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Lines.push_back(m_Head + text);
    }
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
    std::vector<std::string> lines() {
        std::lock_guard<std::mutex> hold(m_Lock);
        return m_Lines;
    }
    // Lines that contain text.
    size_t count(const std::string& text) {
        size_t n = 0;
        for (const std::string& l : lines()) n += l.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

private:
    KLIB::ILogBackend* m_Before;
    std::mutex m_Lock;
    std::string m_Head;
    std::vector<std::string> m_Lines;
};

constexpr uint32_t kA = 0x0A000001, kB = 0x0A000002;

// The limiters' clock held for a case about their periods, moved only by
// the case: a loaded machine cannot end a period between two steps.
class HeldLimiterClock {
public:
    HeldLimiterClock() {
        s_Now = std::chrono::duration_cast<std::chrono::milliseconds>(
                    std::chrono::steady_clock::now().time_since_epoch())
                    .count();
        KLIB::LogLimiter::test_SetClock([] { return s_Now.load(); });
    }
    ~HeldLimiterClock() { KLIB::LogLimiter::test_SetClock(nullptr); }
    void advance(int64_t ms) { s_Now += ms; }

private:
    static inline std::atomic<int64_t> s_Now{0};
};

}  // namespace

// Within a period: each source's first line goes out, later ones are held;
// beyond the sources counted apart the rest share one count; the thread's
// source is the one counted.
TEST(KlibLogLimiter, EachSourceItsFirstLineWithinAPeriod) {
    Captured log;
    KLIB::LogLimiter limiter("frames.cpp", 7, "[E] frame refused\n", 60000);
    EXPECT_TRUE(limiter.allowFrom(kA));
    for (int i = 0; i < 1000; ++i) EXPECT_FALSE(limiter.allowFrom(kA)) << i;
    EXPECT_TRUE(limiter.allowFrom(kB)) << "another source is heard";
    EXPECT_TRUE(limiter.allowFrom(kA, 0x80002009)) << "another kind of the statement is heard";
    EXPECT_FALSE(limiter.allowFrom(kA, 0x80002009));
    uint32_t allowed = 0;
    for (uint32_t s = 1; s <= 40; ++s) allowed += limiter.allowFrom(0x0B000000 + s) ? 1 : 0;
    EXPECT_EQ(allowed, KLIB::LogLimiter::kSources - 3 + 1) << "the rest share one";
    {
        KLIB::LogSource source(kB);
        EXPECT_EQ(KLIB::LogSource::current(), kB);
        EXPECT_FALSE(limiter.allowHere());
        {
            KLIB::LogSource inner(0x0C000001);
            EXPECT_FALSE(limiter.allowHere()) << "the shared count";
        }
        EXPECT_EQ(KLIB::LogSource::current(), kB);
    }
    EXPECT_EQ(KLIB::LogSource::current(), 0u);
    EXPECT_TRUE(log.lines().empty()) << "nothing is due within the period";
}

// After the period the held lines go out as one count with the statement's
// level, file and line, also when nothing more comes; a source silent for a
// period is heard whole again, and a flood that goes on gives one count a
// period.
TEST(KlibLogLimiter, TheCountOfABurstGoesOutOnceItsPeriodIsOver) {
    Captured log;
    HeldLimiterClock clock;
    KLIB::LogLimiter limiter("frames.cpp", 9, "[E] frame refused\n", 40);
    ASSERT_TRUE(limiter.allowFrom(kA));
    for (int i = 0; i < 5; ++i) ASSERT_FALSE(limiter.allowFrom(kA));
    clock.advance(39);
    KLIB::LogLimiter::reportHeld();
    EXPECT_EQ(log.count("more like"), 0u) << "not before the period is over";
    clock.advance(1);
    KLIB::LogLimiter::reportHeld();
    EXPECT_EQ(log.count("frames.cpp:9 [E] 5 more like \"frame refused\" from 10.0.0.1 within 1 s\n"), 1u)
        << (log.lines().empty() ? "" : log.lines().back());
    KLIB::LogLimiter::reportHeld();
    EXPECT_EQ(log.count("more like \"frame refused\""), 1u) << "a count goes out once";
    // Heard whole again once a period has passed without a line.
    clock.advance(40);
    EXPECT_TRUE(limiter.allowFrom(kA));
    // A flood that goes on for five periods, ten lines a millisecond: every
    // line held, counted a period at a time.
    uint32_t out = 0;
    for (int ms = 0; ms < 200; ++ms, clock.advance(1))
        for (int i = 0; i < 10; ++i) out += limiter.allowFrom(kA) ? 1 : 0;
    KLIB::LogLimiter::reportHeld();
    EXPECT_EQ(out, 0u) << "after the first line of a burst, only counts";
    EXPECT_EQ(log.count("more like \"frame refused\""), 1u + 200 / 40);
    EXPECT_EQ(log.count("400 more like \"frame refused\""), 200u / 40) << "a whole period's lines each";
}

// The statement macro: one limiter per statement, the format its kind.
TEST(KlibLogLimiter, PeerStatementsAreLimitedEachOnItsOwn) {
    // The statements' limiters live for the process: a repeat of this case
    // within their period would find its source already heard.
    KLIB::LogLimiter::test_Forget();
    Captured log;
    KLIB::LogSource source(kA);
    for (int i = 0; i < 100; ++i) {
        K_LOG_PEER("[W] first kind %d\n", i);
        K_LOG_PEER("[W] second kind\n");
    }
    EXPECT_EQ(log.count("first kind 0\n"), 1u);
    EXPECT_EQ(log.count("first kind"), 1u);
    EXPECT_EQ(log.count("second kind"), 1u);
}
