// Swapping the log backend while other threads log: the setter returns only
// once no call that may have loaded the previous backend is inside it, so the
// previous backend can be freed at once.
#include <gtest/gtest.h>

#include <stdio.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "klib/klib_cfg.h"

// The formats come from the log statements themselves.
#pragma GCC diagnostic ignored "-Wformat-nonliteral"

namespace {

// Restores the backend the program had once the case is over.
class KeptBackend {
public:
    KeptBackend() : m_Before(KLIB::GetLogBackend()) {}
    ~KeptBackend() { (void)KLIB::SetLogBackend(m_Before); }

private:
    KLIB::ILogBackend* m_Before;
};

// Counts what reaches it; each call reads and writes the object, so a call
// still inside it once it is freed is a use after free.
class CountingLog : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char* path, int line) override { note(path, line); }
    void deviceLogMsg(const char* format, va_list args) override { text(format, args); }
    void hardErrorHead(const char* path, int line) override { note(path, line); }
    void hardErrorMsg(const char* format, va_list args) override { text(format, args); }
    void debugBreak(const char* path, int line) override { note(path, line); }

    unsigned long calls() const { return m_Calls.load(); }

private:
    void note(const char* path, int line) {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Last = std::string(path) + ":" + std::to_string(line);
        m_Calls.fetch_add(1);
    }
    void text(const char* format, va_list args) {
        char buffer[128];
        (void)vsnprintf(buffer, sizeof buffer, format, args);
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Last.append(buffer);
        m_Calls.fetch_add(1);
    }

    std::mutex m_Lock;
    std::string m_Last;
    std::atomic<unsigned long> m_Calls{0};
};

// Holds every device-log message inside the backend until the gate opens.
class GatedLog : public CountingLog {
public:
    void deviceLogMsg(const char* format, va_list args) override {
        {
            std::unique_lock<std::mutex> hold(m_GateLock);
            m_Inside = true;
            m_Changed.notify_all();
            m_Changed.wait(hold, [this] { return m_Open; });
        }
        CountingLog::deviceLogMsg(format, args);
        left.store(true);
    }

    void waitUntilInside() {
        std::unique_lock<std::mutex> hold(m_GateLock);
        m_Changed.wait(hold, [this] { return m_Inside; });
    }
    void open() {
        std::lock_guard<std::mutex> hold(m_GateLock);
        m_Open = true;
        m_Changed.notify_all();
    }

    // Set as the held call's last step inside the backend.
    static std::atomic<bool> left;

private:
    std::mutex m_GateLock;
    std::condition_variable m_Changed;
    bool m_Inside = false;
    bool m_Open = false;
};
std::atomic<bool> GatedLog::left{false};

TEST(LogBackendSwap, SetterWaitsForTheCallInsideThePreviousBackend) {
    const KeptBackend kept;
    GatedLog::left.store(false);
    auto* gated = new GatedLog;
    (void)KLIB::SetLogBackend(gated);
    std::thread logger([] { K_LOG("[i] held inside the backend %d\n", 1); });
    gated->waitUntilInside();

    CountingLog next;
    std::atomic<bool> returned{false};
    std::atomic<bool> leftWhenReturned{false};
    std::thread setter([&] {
        KLIB::ILogBackend* previous = KLIB::SetLogBackend(&next);
        leftWhenReturned.store(GatedLog::left.load());
        returned.store(true);
        delete previous;  // at once, as an owner may
    });
    // The swap itself is not held up: new calls reach the next backend.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (KLIB::GetLogBackend() != &next && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
    const bool swapped = KLIB::GetLogBackend() == &next;
    EXPECT_TRUE(swapped);
    if (swapped) {
        K_LOG("[i] reaches the next backend\n");
        EXPECT_EQ(next.calls(), 2u);
        // A fixed wait, to show that the setter does not return while the
        // call is held inside the previous backend.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(returned.load());
    }

    gated->open();
    logger.join();
    setter.join();
    EXPECT_TRUE(returned.load());
    EXPECT_TRUE(leftWhenReturned.load());
    EXPECT_EQ(KLIB::SetLogBackend(nullptr), &next);
}

// Backends swapped in and out while threads log all five hooks, each freed
// the moment the setter returns it: nothing reaches a freed backend (the
// sanitizer build would report it), no call is lost and the setter is not
// starved by the callers that keep coming.
TEST(LogBackendSwap, BackendsFreedAtOnceWhileThreadsLog) {
    const KeptBackend kept;
    std::atomic<unsigned long> reached{0};
    class Counted : public CountingLog {
    public:
        explicit Counted(std::atomic<unsigned long>& reached) : m_Reached(reached) {}
        ~Counted() override { m_Reached.fetch_add(calls()); }

    private:
        std::atomic<unsigned long>& m_Reached;
    };
    (void)KLIB::SetLogBackend(new Counted(reached));

    constexpr int kLoggers = 4;
    constexpr int kSwaps = 100;
    std::atomic<bool> stop{false};
    std::atomic<unsigned long> made{0};
    std::atomic<unsigned long> rounds{0};
    std::vector<std::thread> loggers;
    for (int t = 0; t < kLoggers; ++t) {
        loggers.emplace_back([&, t] {
            unsigned long mine = 0;
            while (!stop.load()) {
                K_LOG("[i] logger %d line %d\n", t, (int)mine);
                K_HARDERR("logger %d error %d\n", t, (int)mine);
                K_DBGBRK();
                mine += 5;
                rounds.fetch_add(1);
            }
            made.fetch_add(mine);
        });
    }
    // A logger goes round between two swaps, so that each swap meets calls
    // on their way into the backends.
    const auto bound = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int swaps = 0;
    for (unsigned long since = 0; swaps < kSwaps; ++swaps) {
        while (rounds.load() == since && std::chrono::steady_clock::now() < bound) std::this_thread::yield();
        if (rounds.load() == since) break;
        since = rounds.load();
        delete KLIB::SetLogBackend(new Counted(reached));
    }
    stop.store(true);
    for (std::thread& t : loggers) t.join();
    delete KLIB::SetLogBackend(nullptr);

    EXPECT_EQ(swaps, kSwaps) << "the loggers stopped";
    EXPECT_GT(made.load(), 0u);
    EXPECT_EQ(reached.load(), made.load());
}

// A setter called from inside a backend call would wait for itself: it is
// refused with a debug break and the backend stays.
class SwappingLog : public CountingLog {
public:
    explicit SwappingLog(KLIB::ILogBackend& other) : m_Other(other) {}
    void deviceLogMsg(const char* format, va_list args) override {
        if (!m_Swapped) {
            m_Swapped = true;
            returnedFromInside = KLIB::SetLogBackend(&m_Other);
        }
        CountingLog::deviceLogMsg(format, args);
    }
    KLIB::ILogBackend* returnedFromInside = this;

private:
    KLIB::ILogBackend& m_Other;
    bool m_Swapped = false;
};

TEST(LogBackendSwap, SetterInsideABackendCallIsRefused) {
    const KeptBackend kept;
    CountingLog other;
    SwappingLog swapping(other);
    (void)KLIB::SetLogBackend(&swapping);
    K_LOG("[i] swaps from inside\n");
    EXPECT_EQ(swapping.returnedFromInside, nullptr);
    EXPECT_EQ(KLIB::GetLogBackend(), &swapping);
    EXPECT_EQ(swapping.calls(), 3u);  // the head, the refusal's debug break, the message
    EXPECT_EQ(other.calls(), 0u);
    EXPECT_EQ(KLIB::SetLogBackend(nullptr), &swapping);
}

}  // namespace
