// The thread "Dante" that controls the Dante module. This build has no
// module: the thread's only work is, on its first start, to tell the update
// service that no Dante firmware update is on offer. Every other hook does
// nothing, and nothing in the editor constructs the thread.
#ifndef ORVANEDIO_DANTE_ORVANEDANTETHREAD_H
#define ORVANEDIO_DANTE_ORVANEDANTETHREAD_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneDIO/OrvaneGPIOPort.h"
#include "OrvaneDIO/dante/DanteControlTypes.h"

namespace ORVANE {

class OrvaneDanteThread : public OrvaneAppThread,
                          public IDanteHeartBeat,
                          public IBhipControlStateCallback,
                          public IDanteDiagEventHandler {
public:
    // The control state: initial, booting, abnormal boot, normal, waiting
    // for reboot, safe mode. Only stored in this build.
    enum ThreadState : uint32_t { THREAD_STATE_INITIAL = 0 };
    struct RebootMethod {};

    OrvaneDanteThread();
    ~OrvaneDanteThread() override;

    kerr_t onBhipStateChanged(BhipCtrlState state) override;
    kerr_t onBhipParamChanged(const T_BHIP_HOST_PRM_RX_INFO& info) override;
    kerr_t onDiagEvent(DiagEvent event, int code, unsigned int value) override;
    kerr_t onActiveStateChanged(DanteHeartBeatLine line, DanteAliveState state) override;

    ThreadState threadState() const { return m_ThreadState; }
    kerr_t changeThreadState(ThreadState state);

    // The module's control, its states' entry and exit work and their
    // heart-beat checks: nothing to do without a module; each answers 0.
    kerr_t onGpioChanged(GPIOPortId port, bool level);
    kerr_t onBhipMessageReceived();
    kerr_t onDapiMessageReceived();
    kerr_t onDanteNetworkChanged(const T_BHIP_HOST_PRM_NETWORK_BASIC& network);
    kerr_t preChangeProcToInitState();
    kerr_t initializeApis();
    kerr_t negateGpioResetPin();
    kerr_t checkAliveWhileBooting();
    kerr_t checkAliveWhileAbnormalBoot();
    kerr_t postChangeProcFromInitState();
    kerr_t postChangeProcFromWaitReboot();
    kerr_t preChangeProcToNormal();
    kerr_t checkAliveWhileNormal();
    kerr_t checkAliveWhileWaitForReboot();
    kerr_t checkFirmwareUpdate();
    kerr_t preChangeProcToSafeMode();
    kerr_t checkDanteAPIService();
    // Leaves the buffer as it is.
    kerr_t getConMonUniqueName(char* name, unsigned int size);
    kerr_t setReady();
    kerr_t setError();
    kerr_t rebootDante(RebootMethod method);
    kerr_t onFactoryInitPinChanged(bool level);
    kerr_t checkMessageQueue();
    kerr_t handleThreadMessage(const TMS::AbstractMessage& message);
    kerr_t sendReInitializeMessage();
    kerr_t setV2iParameter();
    kerr_t checkAddressMatching();
    kerr_t checkConflictAddress();
    // Leaves the address as it is.
    kerr_t getNetworkAddress(unsigned int& address);
    // False: no module, so no heart beat to lose.
    bool isDanteAliveDead() const;

protected:
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeRunMode(RUNMODE mode) override;
    // The thread reads no parameters, so it builds no facades.
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onProjectChanged() override;
    kerr_t onIPAddressChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

private:
    // What the module's control would own; deleted last first.
    class ControlObject {
    public:
        virtual ~ControlObject() {}
    };

    ThreadState m_ThreadState;
    std::vector<ControlObject*> m_ControlObjects;
    std::string m_ModuleName;
};

}  // namespace ORVANE

#endif
