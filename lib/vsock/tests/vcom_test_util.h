// Helpers of the VCOM tests: the thread system and the socket module of
// every case, an owner thread that dispatches on its wake-ups, and a
// callback that records what the owner was told.
#ifndef VSOCK_TESTS_VCOM_TEST_UTIL_H
#define VSOCK_TESTS_VCOM_TEST_UTIL_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "vsock/IVCom.h"
#include "vsock_test_util.h"

namespace vcomtest {

// The thread system (with its OS wrapper) and the socket module of every case
// of the program that adds it, started before the case's fixture and ended
// after it, as the program starts and ends them for its life.
class EveryCaseVcom : public ::testing::Environment {
public:
    EveryCaseVcom() { (void)cases(); }
    // A new thread system for the rest of the case, as a later start of the
    // program makes it: the socket module and the thread system with its OS
    // wrapper end, and start again in a new life of the wrapper.
    static void restart() {
        cases().end();
        cases().start();
    }

private:
    class Case : public ::testing::EmptyTestEventListener {
    public:
        void OnTestStart(const ::testing::TestInfo&) override { start(); }
        void OnTestEnd(const ::testing::TestInfo&) override { end(); }
        void start() {
            EXPECT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
            m_system = new TMS::TMSystem();
            EXPECT_EQ(vsock_wrappedSocketInitModule(), 0);
        }
        void end() {
            EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
            delete m_system;
            m_system = nullptr;
        }

    private:
        TMS::TMSystem* m_system = nullptr;
    };
    // Appended once per process; the listeners own it.
    static Case& cases() {
        static Case* c = [] {
            Case* made = new Case;
            ::testing::UnitTest::GetInstance()->listeners().Append(made);
            return made;
        }();
        return *c;
    }
};

// The thread system and the socket module from the first test to the last:
// for the programs that still keep them for their whole run.
class VcomEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        m_system = new TMS::TMSystem();
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    }
    void TearDown() override {
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        delete m_system;
    }

private:
    TMS::TMSystem* m_system = nullptr;
};

struct Event {
    std::string what;
    uint32_t userId;
    int8_t session;
    int detail;  // the error of a failure, the child session of an accept
};

// Records every callback (in the owner's thread); tests read it from theirs.
// `hook` runs in the owner's thread before the event is recorded, so a test
// that has waited for the event also sees what the hook did.
class CallbackLog : public VCOM::IVComCallback {
public:
    void onConnected(uint32_t u, int8_t s) override { add({"connected", u, s, 0}); }
    void onConnectionFailed(uint32_t u, int8_t s, VCOM::ConnectionError e) override {
        add({"connectionFailed", u, s, (int)e});
    }
    void onDisconnected(uint32_t u, int8_t s) override { add({"disconnected", u, s, 0}); }
    void onAccepted(uint32_t u, int8_t s, int8_t child) override { add({"accepted", u, s, child}); }
    void onReceived(uint32_t u, int8_t s) override { add({"received", u, s, 0}); }
    void onSent(uint32_t u, int8_t s) override { add({"sent", u, s, 0}); }
    void onCommunicationFailed(uint32_t u, int8_t s, VCOM::CommError e) override {
        add({"commFailed", u, s, (int)e});
    }
    // Asked when every session of a server is taken; gives up `toFree`.
    int8_t sessionToFree(uint32_t u, const VCOM::VComSocketAddress&) override {
        add({"full", u, 0, toFree.load()});
        return toFree.load();
    }

    std::atomic<int8_t> toFree{0};

    std::function<void(const Event&)> hook;

    std::vector<Event> events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }
    int count(const std::string& what, uint32_t userId, int8_t session) {
        int n = 0;
        for (const Event& e : events()) n += e.what == what && e.userId == userId && e.session == session ? 1 : 0;
        return n;
    }
    // Waits (at most 5 s) until that event has happened `n` times.
    bool waitCount(const std::string& what, uint32_t userId, int8_t session, int n) {
        return vsocktest::waitFor([&] { return count(what, userId, session) >= n; });
    }
    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

private:
    void add(const Event& e) {
        if (hook) hook(e);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.push_back(e);
    }

    std::mutex m_mutex;
    std::vector<Event> m_events;
};

// A TMS thread that owns sockets: a wake-up sets its event bit 0, and the
// event runs the dispatch function in the thread.
class OwnerThread : public TMS::AbstractThread, public VCOM::IVComWakeupFunction {
public:
    OwnerThread() : AbstractThread(8) {}
    ~OwnerThread() override { (void)release(); }

    void begin(const char* name) {
        ASSERT_EQ(initialize(name, 0, 0, 20000, 20000, 50, 100, TMS::AbstractMessage::getNullDataMap()), 0);
        ASSERT_EQ(start(TMS::AbstractMessage::getNullDataMap()), 0);
    }

    // Called in the socket task with the socket locks held: only signals.
    kerr_t wakeup(uint16_t, VCOM::IVCom&) override {
        m_wakeups.fetch_add(1);
        return sendEvent(0);
    }

    // Runs `body` in the thread's own task and waits for it (at most 5 s).
    // The wait ends on a signal from the body's end, not on a poll: callers
    // run bodies back to back, and a sleeping poll would cost each one a
    // scheduler tick.
    void run(std::function<void()> body) {
        std::shared_ptr<RunState> state = std::make_shared<RunState>();
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            // The body and the state are the thread's own copies, not
            // borrowed: a body that runs after the caller gave up must still
            // find them.
            m_run = [body, state] {
                body();
                std::lock_guard<std::mutex> doneLock(state->mutex);
                state->done = true;
                state->cond.notify_all();
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kRunId);
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
        std::unique_lock<std::mutex> lock(state->mutex);
        ASSERT_TRUE(state->cond.wait_for(lock, std::chrono::seconds(5), [&state] { return state->done; }));
    }

    // What a wake-up makes the thread do; set through run() or before begin().
    std::function<void()> dispatch;
    int wakeups() const { return m_wakeups.load(); }

protected:
    kerr_t onReceiveEvent(unsigned int) override {
        if (dispatch) dispatch();
        return 0;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() != TMS::MSG_TYPE_USER || m.messageId() != kRunId) return 0;
        std::function<void()> body;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            body.swap(m_run);
        }
        if (body) body();
        return 0;
    }

private:
    struct RunState {
        std::mutex mutex;
        std::condition_variable cond;
        bool done = false;
    };
    static constexpr unsigned int kRunId = 0x5C0C;
    std::mutex m_mutex;
    std::function<void()> m_run;
    std::atomic<int> m_wakeups{0};
};

}  // namespace vcomtest

#endif
