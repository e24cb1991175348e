/*
 * Passes each request to read or set the system or playback sampling frequency on to
 * recordDriverCall, with the method's own name and the frequency, and then returns 0.
 */
#include "OrvaneDIO/OrvaneAudioDeviceControlDriver.h"

#include "OrvaneDIO/OrvaneDIOShared_p.h"

namespace ORVANE {

OrvaneAudioDeviceControlDriver& OrvaneAudioDeviceControlDriver::getInstance() {
    // Built on the first call and shared by every later caller; the language makes that first
    // construction happen once even between threads.
    static OrvaneAudioDeviceControlDriver instance;
    return instance;
}

kerr_t OrvaneAudioDeviceControlDriver::getSystemSamplingFrequency(unsigned int& hz) const {
    recordDriverCall("getSystemSamplingFrequency", hz);
    return 0;
}

kerr_t OrvaneAudioDeviceControlDriver::getPlaybackSamplingFrequency(unsigned int& hz) const {
    recordDriverCall("getPlaybackSamplingFrequency", hz);
    return 0;
}

kerr_t OrvaneAudioDeviceControlDriver::setSystemSamplingFrequency(unsigned int hz) {
    recordDriverCall("setSystemSamplingFrequency", hz);
    return 0;
}

kerr_t OrvaneAudioDeviceControlDriver::setPlaybackSamplingFrequency(unsigned int hz) {
    recordDriverCall("setPlaybackSamplingFrequency", hz);
    return 0;
}

}  // namespace ORVANE
