// Shared fixture of the OS-wrapper tests: a fresh module per test, the test
// offset of the counter reset, and tasks that run std::function bodies.
#ifndef OSWRAP_TESTS_OSWRAP_FIXTURE_H
#define OSWRAP_TESTS_OSWRAP_FIXTURE_H

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <list>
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
