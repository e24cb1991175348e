/*
 * Supplies a built-in driver whose reads give 0 and whose writes do nothing, unless another driver
 * is installed in the atomic pointer.
 */
#include "OrvaneCore/OrvaneAudioDeviceControlDriver.h"

#include <atomic>

namespace ORVANE {

namespace {
std::atomic<OrvaneAudioDeviceControlDriver*> g_InstalledAudioDriver{nullptr};
}

OrvaneAudioDeviceControlDriver& OrvaneAudioDeviceControlDriver::getInstance() {
    static OrvaneAudioDeviceControlDriver builtIn;
    // The acquire load pairs with the exchange in test_SetInstance, so a thread that sees the new
    // pointer also sees the driver's contents.
    OrvaneAudioDeviceControlDriver* installed = g_InstalledAudioDriver.load(std::memory_order_acquire);
    return installed != nullptr ? *installed : builtIn;
}

OrvaneAudioDeviceControlDriver* OrvaneAudioDeviceControlDriver::test_SetInstance(OrvaneAudioDeviceControlDriver* driver) {
    // Ownership stays with the caller; nothing here deletes either driver.
    return g_InstalledAudioDriver.exchange(driver, std::memory_order_acq_rel);
}

kerr_t OrvaneAudioDeviceControlDriver::getSystemSamplingFrequency(unsigned int& hz) const {
    // The status is success, so only the 0 tells a caller that no frequency is known.
    hz = 0;
    return 0;
}

kerr_t OrvaneAudioDeviceControlDriver::getPlaybackSamplingFrequency(unsigned int& hz) const {
    hz = 0;
    return 0;
}

kerr_t OrvaneAudioDeviceControlDriver::setSystemSamplingFrequency(unsigned int) { return 0; }

kerr_t OrvaneAudioDeviceControlDriver::setPlaybackSamplingFrequency(unsigned int) { return 0; }

}  // namespace ORVANE
