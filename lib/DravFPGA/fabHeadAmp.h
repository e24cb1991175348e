// Applies the built-in head amps' settings to the FPGA: phantom power under
// the master switch, gains, the factory trims of the analogue inputs and
// omni outputs, and the identification of the two converter boards.
// Switching phantom power on mutes the input and pulls its gain to the
// minimum first; the gain returns 1000 ms and the level 3500 ms after the
// supply, and the upper eight inputs get their supply about 300 ms after the
// lower eight. FPGA thread only; its 100 ms timer arrives as onTimer.
#ifndef DRAVFPGA_FABHEADAMP_H
#define DRAVFPGA_FABHEADAMP_H

#include <stdint.h>

#include "DravFPGA/fabCtrl.h"
#include "DravFPGA/fab_FastPath.h"
#include "klib/klib_status.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class fabHeadAmp {
public:
    static constexpr int32_t kTimerIdle = 0xFFFF;

    fabHeadAmp();
    virtual ~fabHeadAmp();
    fabHeadAmp(const fabHeadAmp&) = delete;
    fabHeadAmp& operator=(const fabHeadAmp&) = delete;

    // No switch-on sequence runs. 0.
    virtual kerr_t initialize();
    // Every handler answers 0x80000000 without its facade or the control.
    virtual kerr_t doConnectSetupMMS(DeviceControl::IFacade* setup);
    // The converter boards into "AIO/Sheet/Type"; 0x80000001 when the
    // identification failed (or cannot be read).
    kerr_t checkAIOSheet(DeviceControl::IFacade* consoleStatus);
    // The boards, then the calibration trims; a failed identification raises
    // "WMID_AIO_TYPE_ERROR" and writes no trim.
    virtual kerr_t doConnectMMS(DeviceControl::IFacade* calibration, DeviceControl::IFacade* consoleStatus);
    virtual kerr_t doChangedPhantom(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doChangedPhantomMaster(DeviceControl::IFacade* setup, const char* root,
                                  DeviceControl::IFacade* processing);
    virtual kerr_t doRecalledPhantom(DeviceControl::IFacade* facade);
    virtual kerr_t doChangedGain(DeviceControl::IFacade* facade, const char* root);
    virtual kerr_t doRecalledGain(DeviceControl::IFacade* facade);
    // Timer 0 only.
    virtual kerr_t onTimer(unsigned int timerId, unsigned int elapsedMs);
    // A bench set-up: gain code 4 everywhere, phantom on 4 to 7 and 12 to 15.
    kerr_t testInitialize();

    // Tests: an input's sequence timer (kTimerIdle, negative waiting, 0
    // switching, positive milliseconds powered).
    int32_t test_Timer(unsigned int input) const { return input < 16 ? m_Timer[input] : kTimerIdle; }

protected:
    // A stand-in that records or scripts the calls; it owns `ctrl` (null
    // for none).
    explicit fabHeadAmp(fabCtrl* ctrl);

private:
    void startSequence(unsigned int input);
    void switchOff(unsigned int input);
    void applyGain(unsigned int input, int32_t value);

    fabCtrl* m_Ctrl;
    uint8_t m_PhantomMaster;
    int16_t m_PendingTrim[16];
    int16_t m_PendingGain[16];
    int32_t m_Timer[16];
    uint8_t m_GainRestored[16];
    fabFastPath m_FastPhantom;
    fabFastPath m_FastGain;
};

}  // namespace ORVANE

#endif
