// The audio device's sampling frequencies (system and playback, in Hz). This
// platform has no such device: the getters leave the caller's variable as it
// was and the setters do nothing; both answer 0, so callers that save, set
// and restore a frequency work unchanged.
#ifndef ORVANEDIO_ORVANEAUDIODEVICECONTROLDRIVER_H
#define ORVANEDIO_ORVANEAUDIODEVICECONTROLDRIVER_H

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneAudioDeviceControlDriver {
public:
    static OrvaneAudioDeviceControlDriver& getInstance();

    kerr_t getSystemSamplingFrequency(unsigned int& hz) const;
    kerr_t getPlaybackSamplingFrequency(unsigned int& hz) const;
    kerr_t setSystemSamplingFrequency(unsigned int hz);
    kerr_t setPlaybackSamplingFrequency(unsigned int hz);

private:
    OrvaneAudioDeviceControlDriver() {}
    OrvaneAudioDeviceControlDriver(const OrvaneAudioDeviceControlDriver&) = delete;
    OrvaneAudioDeviceControlDriver& operator=(const OrvaneAudioDeviceControlDriver&) = delete;
};

}  // namespace ORVANE

#endif
