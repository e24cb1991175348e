// The audio-device and device-reset drivers of a platform without either:
// every call answers 0 and changes nothing.
#include <gtest/gtest.h>

#include "OrvaneDIO/OrvaneAudioDeviceControlDriver.h"
#include "OrvaneDIO/OrvaneDeviceResetControlDriver.h"
#include "dio_test_util.h"
#include "driver_call_recorder.h"

using namespace ORVANE;

namespace {

TEST(PlatformDrivers, FrequenciesAreLeftAsTheCallerHadThem) {
    OrvaneAudioDeviceControlDriver& driver = OrvaneAudioDeviceControlDriver::getInstance();
    // Every call gives the same object, so the calls below act on one driver.
    EXPECT_EQ(&driver, &OrvaneAudioDeviceControlDriver::getInstance());
    // The getters must leave these untouched; any write of another rate shows in the two
    // comparisons below.
    unsigned int system = 44100, playback = 44100;
    EXPECT_EQ(driver.getSystemSamplingFrequency(system), 0);
    EXPECT_EQ(driver.getPlaybackSamplingFrequency(playback), 0);
    EXPECT_EQ(system, 44100u);
    EXPECT_EQ(playback, 44100u);
    EXPECT_EQ(driver.setSystemSamplingFrequency(48000), 0);
    EXPECT_EQ(driver.setPlaybackSamplingFrequency(96000), 0);
    // Asked again after 48000 was set: system still holds the caller's 44100, so the set neither
    // reached the getter nor altered the variable.
    EXPECT_EQ(driver.getSystemSamplingFrequency(system), 0);
    EXPECT_EQ(system, 44100u) << "a set is not kept";
}

TEST(PlatformDrivers, RebootIsLoggedAndTheProgramGoesOn) {
    diotest::DeviceLogLines log;
    OrvaneDeviceResetControlDriver& driver = OrvaneDeviceResetControlDriver::getInstance();
    EXPECT_EQ(&driver, &OrvaneDeviceResetControlDriver::getInstance());
    EXPECT_EQ(driver.rebootSystem(), 0);
    EXPECT_EQ(driver.rebootSystem(), 0);
    // Two calls give two identical lines, so the message is logged on each call and not just on
    // the first.
    EXPECT_EQ(log.lines, std::vector<std::string>(
                             2, "[E] OrvaneDeviceResetControlDriver::rebootSystem - no reset line on this machine\n"));
}

TEST(PlatformDrivers, TheRecorderSeesEveryCallWithItsValue) {
    // Stands for the whole test because rebootSystem below writes its line to the device log.
    diotest::DeviceLogLines quiet;
    // Kept outside the block so that the calls can be compared after the recorder is gone.
    std::vector<std::string> calls;
    {
        diotest::DriverCallRecorder recorder;
        unsigned int hz = 32000;
        OrvaneAudioDeviceControlDriver& audio = OrvaneAudioDeviceControlDriver::getInstance();
        (void)audio.getSystemSamplingFrequency(hz);
        (void)audio.getPlaybackSamplingFrequency(hz);
        (void)audio.setSystemSamplingFrequency(48000);
        (void)audio.setPlaybackSamplingFrequency(44100);
        (void)OrvaneDeviceResetControlDriver::getInstance().rebootSystem();
        calls = recorder.take();
        // take hands over the recorded calls and leaves the recorder empty, so a second take has
        // nothing to give.
        EXPECT_TRUE(recorder.take().empty());
    }
    // The getters are recorded with the value the caller passed in, 32000. rebootSystem takes no
    // value and is recorded with 0.
    EXPECT_EQ(calls, (std::vector<std::string>{"getSystemSamplingFrequency 32000", "getPlaybackSamplingFrequency 32000",
                                               "setSystemSamplingFrequency 48000", "setPlaybackSamplingFrequency 44100",
                                               "rebootSystem 0"}));
    // The setter answers with the recorder that was installed before; null here shows that the end
    // of the block took it out.
    EXPECT_EQ(test_SetDriverCallRecorder(nullptr), nullptr) << "removed when it went";
}

}  // namespace
