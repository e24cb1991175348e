// Shared fixture of the OS-wrapper tests: a fresh module per test, the test
// offset of the counter reset, and tasks that run std::function bodies.
#ifndef OSWRAP_TESTS_OSWRAP_FIXTURE_H
#define OSWRAP_TESTS_OSWRAP_FIXTURE_H

#include <gtest/gtest.h>

#include <sys/syscall.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <functional>
#include <list>
#include <string>
#include <thread>

#include "oswrap/oswrap.h"

class OswrapTest : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Set1msOffset(0);
        ASSERT_EQ(oswrap_init(), 0);
    }
    void TearDown() override {
        EXPECT_EQ(oswrap_exit(), 0);
        oswrap_test_Set1msOffset(0);
    }

    // Creates (automatic id) and starts a task running `body`. The body stays
    // alive until the fixture is gone, after oswrap_exit has ended every task.
    uint16_t startTask(const char* name, std::function<void()> body) {
        m_bodies.push_back(std::move(body));
        T_CTSK c{};
        c.task = &OswrapTest::run;
        c.name = name;
        c.stksz = 20000;
        uint16_t id = 0;
        EXPECT_EQ(oswrap_AcreTsk(&id, &c), 0);
        EXPECT_EQ(oswrap_StaTsk(id, &m_bodies.back()), 0);
        return id;
    }

    static uint32_t count() {
        uint32_t c = 0;
        oswrap_Get1msCount(&c);
        return c;
    }

    static uint64_t taskFlags(uint16_t id) {
        T_RTSK r{};
        EXPECT_EQ(oswrap_RefTsk(&r, id), 0);
        return r.tflptn;
    }

    static uint64_t taskState(uint16_t id) {
        T_RTSK r{};
        EXPECT_EQ(oswrap_RefTsk(&r, id), 0);
        return r.tskstat;
    }

    // The calling thread's number in the kernel, for asleep().
    static pid_t ownThread() { return (pid_t)syscall(SYS_gettid); }
    // How often the thread of this process has gone to sleep so far (its
    // voluntary context switches); 0 when it cannot be read.
    static unsigned long long sleepsOf(pid_t thread) {
        std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/status");
        std::string key;
        unsigned long long n = 0;
        while (in >> key)
            if (key == "voluntary_ctxt_switches:" && in >> n) return n;
        return 0;
    }
    // Whether the thread sleeps in the kernel now, having gone to sleep more
    // than `after` times: a thread that has got to its blocking wait, or
    // gone back to it, rather than one still on its way. Two threads of a
    // case meet on it instead of trusting a span to get the other there.
    static bool asleep(pid_t thread, unsigned long long after = 0) {
        if (thread <= 0) return false;
        std::ifstream in("/proc/self/task/" + std::to_string(thread) + "/status");
        std::string key, state;
        while (in >> key)
            if (key == "State:" && in >> state) break;
        return state == "S" && sleepsOf(thread) > after;
    }

    // Polls `done` for up to `ms` real milliseconds.
    static bool waitFor(const std::function<bool()>& done, int ms = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        while (!done()) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

private:
    static void run(void* arg) { (*static_cast<std::function<void()>*>(arg))(); }

    std::list<std::function<void()>> m_bodies;
};

#endif
