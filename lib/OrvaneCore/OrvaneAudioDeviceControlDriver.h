// The audio device's control driver: system and playback sampling frequency.
// This platform has no such device: reads give 0 and writes do nothing.
#ifndef ORVANECORE_ORVANEAUDIODEVICECONTROLDRIVER_H
#define ORVANECORE_ORVANEAUDIODEVICECONTROLDRIVER_H

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneAudioDeviceControlDriver {
public:
    // The driver of the process, or the one a test installed.
    static OrvaneAudioDeviceControlDriver& getInstance();
    // Tests: the driver getInstance() answers (null: the built-in one again);
    // returns the previous one installed.
    static OrvaneAudioDeviceControlDriver* test_SetInstance(OrvaneAudioDeviceControlDriver* driver);

    virtual ~OrvaneAudioDeviceControlDriver() {}
    virtual kerr_t getSystemSamplingFrequency(unsigned int& hz) const;
    virtual kerr_t getPlaybackSamplingFrequency(unsigned int& hz) const;
    virtual kerr_t setSystemSamplingFrequency(unsigned int hz);
    virtual kerr_t setPlaybackSamplingFrequency(unsigned int hz);
};

}  // namespace ORVANE

#endif
