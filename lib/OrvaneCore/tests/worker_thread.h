// A thread of its own that runs jobs handed to it one at a time, so a test
// can act from a second task (a thread that is no task has its own id).
#ifndef ORVANECORE_TESTS_WORKER_THREAD_H
#define ORVANECORE_TESTS_WORKER_THREAD_H

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace orvanetest {

class Worker {
public:
    Worker() : m_Thread([this] { loop(); }) {}
    ~Worker() {
        run([this] { m_Stop = true; });
        m_Thread.join();
    }
    void run(std::function<void()> body) {
        std::unique_lock<std::mutex> lock(m_Mutex);
        m_Job = std::move(body);
        m_Cv.notify_all();
        ASSERT_TRUE(m_Cv.wait_for(lock, std::chrono::seconds(10), [this] { return !m_Job; }));
    }

private:
    void loop() {
        std::unique_lock<std::mutex> lock(m_Mutex);
        while (!m_Stop) {
            m_Cv.wait(lock, [this] { return bool(m_Job); });
            m_Job();
            m_Job = nullptr;
            m_Cv.notify_all();
        }
    }
    std::mutex m_Mutex;
    std::condition_variable m_Cv;
    std::function<void()> m_Job;
    bool m_Stop = false;
    std::thread m_Thread;
};

}  // namespace orvanetest

#endif
