/*
 * Holds one process-wide recorder pointer and forwards driver calls to it; the pointer swap is
 * atomic, but a call already under way can still reach the recorder just removed.
 */
#include "OrvaneDIO/OrvaneDriverCallRecorder.h"

#include <atomic>

#include "OrvaneDIO/OrvaneDIOShared_p.h"

namespace ORVANE {

namespace {
std::atomic<IOrvaneDriverCallRecorder*> g_DriverCallRecorder{nullptr};
}

IOrvaneDriverCallRecorder* test_SetDriverCallRecorder(IOrvaneDriverCallRecorder* recorder) {
    return g_DriverCallRecorder.exchange(recorder, std::memory_order_acq_rel);
}

void recordDriverCall(const char* operation, unsigned int value) {
    if (IOrvaneDriverCallRecorder* r = g_DriverCallRecorder.load(std::memory_order_acquire))
        r->driverCalled(operation, value);
}

}  // namespace ORVANE
