// Helpers of the socket-layer tests: the OS wrapper and the socket module of
// every case, a recorder of socket completions, plain loopback sockets for the
// far side (loopback_sockets.h), and bounded waits.
#ifndef VSOCK_TESTS_VSOCK_TEST_UTIL_H
#define VSOCK_TESTS_VSOCK_TEST_UTIL_H

#include <string.h>

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "oswrap/oswrap.h"
#include "vsock/tests/loopback_sockets.h"
#include "vsock/vsock.h"

namespace vsocktest {

// The OS wrapper and the socket module of every case of the program that
// adds it, started before the case's fixture and ended after it, as the
// program starts and ends them for its life (oswrap/tests/os_layer.h).
class EveryCaseModule : public ::testing::Environment {
public:
    EveryCaseModule() {
        static const bool appended = (::testing::UnitTest::GetInstance()->listeners().Append(new Case), true);
        (void)appended;
    }

private:
    class Case : public ::testing::EmptyTestEventListener {
        void OnTestStart(const ::testing::TestInfo&) override {
            EXPECT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case";
            EXPECT_EQ(oswrap_init(), 0);
            EXPECT_EQ(vsock_wrappedSocketInitModule(), 0);
        }
        void OnTestEnd(const ::testing::TestInfo&) override {
            EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
            EXPECT_EQ(oswrap_exit(), 0);
        }
    };
};

// Starts the OS wrapper and the socket module before the first test and ends
// them after the last: for the programs that still keep them for their
// whole run.
class ModuleEnvironment : public ::testing::Environment {
public:
    void SetUp() override {
        ASSERT_EQ(oswrap_init(), 0);
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    }
    void TearDown() override {
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        EXPECT_EQ(oswrap_exit(), 0);
    }
};

struct Completion {
    int32_t id;
    uint32_t event;
    int32_t result;
};

// Every completion of every socket, in order of arrival. The callback runs in
// the socket task (or in the task that closes a socket).
class Recorder {
public:
    static Recorder& instance() {
        static Recorder r;
        return r;
    }

    static int32_t callback(int32_t id, netc_sock_cb_prm* prm) {
        Recorder& r = instance();
        {
            std::lock_guard<std::mutex> lock(r.m_mutex);
            r.m_events.push_back(Completion{id, prm->event, prm->result});
        }
        r.m_cv.notify_all();
        return 0;
    }

    void clear() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_events.clear();
    }

    std::vector<Completion> events() {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_events;
    }

    // Waits (at most 5 s) for a completion of that socket and event that has
    // not been taken yet, and takes it.
    bool take(int32_t id, uint32_t event, int32_t* result, int waitMs = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
        for (;;) {
            for (auto it = m_events.begin(); it != m_events.end(); ++it) {
                if (it->id == id && it->event == event) {
                    if (result != nullptr) *result = it->result;
                    m_events.erase(it);
                    return true;
                }
            }
            if (m_cv.wait_until(lock, until) == std::cv_status::timeout) return false;
        }
    }

    // Waits (at most 5 s) for the oldest completion not taken yet.
    bool takeAny(Completion* out, int waitMs = 5000) {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (!m_cv.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return !m_events.empty(); }))
            return false;
        *out = m_events.front();
        m_events.erase(m_events.begin());
        return true;
    }

    size_t count(int32_t id, uint32_t event) {
        std::lock_guard<std::mutex> lock(m_mutex);
        size_t n = 0;
        for (const auto& e : m_events)
            if (e.id == id && e.event == event) ++n;
        return n;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    std::vector<Completion> m_events;
};

inline netc_addr loopback() {
    netc_addr a;
    memset(&a, 0, sizeof a);
    a.family = NETC_AF_INET;
    a.addr[0] = 127;
    a.addr[3] = 1;
    return a;
}

inline netc_endpoint loopbackEndpoint(uint16_t port) {
    netc_endpoint e;
    memset(&e, 0, sizeof e);
    e.port = port;
    e.addr = loopback();
    return e;
}

inline netc_sock_option recordingOption() {
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = &Recorder::callback;
    return o;
}

inline netc_sock_param param(int32_t kind, uint16_t port) {
    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = kind;
    p.port = port;
    p.addr = loopback();
    return p;
}

inline kerr_t createSocket(int32_t kind, uint16_t port) {
    const netc_sock_param p = param(kind, port);
    const netc_sock_option o = recordingOption();
    return vsock_wrappedSocketCreateSock(&p, &o);
}

// Polls `done` for up to `ms` real milliseconds.
inline bool waitFor(const std::function<bool()>& done, int ms = 5000) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!done()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace vsocktest

#endif
