// The console thread "FPGA" that couples the parameter store to the audio
// hardware: patch and head-amp changes, scene recalls and run-mode changes
// become calls on the routing, head-amp, self-test and update objects; it
// owns the digital-I/O controller and paces all of them with one 100 ms
// timer. A low level on the reset input (GPIO port 23) reboots the console
// from this thread. The editor never makes it.
#ifndef ORVANECORE_FPGA_ORVANEFPGATHREAD_H
#define ORVANECORE_FPGA_ORVANEFPGATHREAD_H

#include <stdint.h>

#include <atomic>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneDIO/OrvaneGPIOPort.h"
#include "OrvaneDIO/controller/OrvaneDioController.h"

namespace DeviceControl {
class IFacade;
}

namespace ORVANE {

class fabPatch;
class fabHeadAmp;
class fabDiag;
class fabUpdate;

class OrvaneFpgaThread : public OrvaneAppThread, public IGPIOInputObserver {
public:
    // The fields the thread watches through facades of its own.
    enum LocalFacade : unsigned int {
        LOCAL_MIXING = 0,
        LOCAL_PROCESSING = 1,
        LOCAL_SETUP = 2,
        LOCAL_DIAGNOSTICS = 3,
        LOCAL_CALIBRATION = 4,
        LOCAL_CONSOLE_STATUS = 5,
        LOCAL_FACADE_NUM = 6,
    };
    enum : unsigned int { RESET_PORT = 23, EVENT_RESET_REQUEST = 16, TIMER_PERIOD_MS = 100 };

    OrvaneFpgaThread();
    ~OrvaneFpgaThread() override;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    // Any thread: a low reset input outside diagnosis and update posts the
    // reboot to this thread. 0.
    kerr_t wakeup(GPIOPortId port, bool level) override;
    kerr_t execPowerOffSequence();
    RUNMODE runMode() const { return m_RunMode.load(std::memory_order_acquire); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeSystemInfo() override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeRunMode(RUNMODE mode) override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

    kerr_t buildLocalFacade();
    kerr_t releaseLocalFacade();
    kerr_t doChangedParamPatch(unsigned int index, const char* root);
    kerr_t doChangedParamHeadAmp(unsigned int index, const char* root);

    OrvaneDioController& dioController() { return m_Dio; }
    DeviceControl::IFacade* localFacade(unsigned int index) const {
        return index < LOCAL_FACADE_NUM ? m_LocalFacade[index] : nullptr;
    }

private:
    // Written on the thread only; wakeup reads both from other threads.
    std::atomic<RUNMODE> m_RunMode;
    std::atomic<uint16_t> m_TaskId;
    DeviceControl::IFacade* m_LocalFacade[LOCAL_FACADE_NUM];
    fabPatch* m_Patch;
    fabHeadAmp* m_HeadAmp;
    fabDiag* m_Diag;
    fabUpdate* m_Update;
    OrvaneDioController m_Dio;
};

}  // namespace ORVANE

#endif
