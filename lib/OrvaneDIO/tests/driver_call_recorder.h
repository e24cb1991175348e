// Records what the platform drivers are asked while it lives, as
// "operation value" texts ("setSystemSamplingFrequency 48000",
// "rebootSystem 0").
#ifndef ORVANEDIO_TESTS_DRIVER_CALL_RECORDER_H
#define ORVANEDIO_TESTS_DRIVER_CALL_RECORDER_H

#include <mutex>
#include <string>
#include <vector>

#include "OrvaneDIO/OrvaneDriverCallRecorder.h"

namespace diotest {

class DriverCallRecorder : public ORVANE::IOrvaneDriverCallRecorder {
public:
    DriverCallRecorder() : m_Previous(ORVANE::test_SetDriverCallRecorder(this)) {}
    ~DriverCallRecorder() override { (void)ORVANE::test_SetDriverCallRecorder(m_Previous); }
    DriverCallRecorder(const DriverCallRecorder&) = delete;
    DriverCallRecorder& operator=(const DriverCallRecorder&) = delete;

    void driverCalled(const char* operation, unsigned int value) override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Calls.push_back(std::string(operation) + " " + std::to_string(value));
    }
    // The calls so far, forgotten once taken.
    std::vector<std::string> take() {
        std::lock_guard<std::mutex> lock(m_Mutex);
        std::vector<std::string> out;
        out.swap(m_Calls);
        return out;
    }

private:
    ORVANE::IOrvaneDriverCallRecorder* m_Previous;
    std::mutex m_Mutex;
    std::vector<std::string> m_Calls;
};

}  // namespace diotest

#endif
