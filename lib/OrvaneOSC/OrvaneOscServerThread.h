// "OSCServer": the console's OSC service on UDP port 49900, four client
// slots. It carries its own SCP mapping objects (parameter model over the
// store, device controller, meter map) behind the OSC adaptors, drives the
// OSC server from its own loop (socket wake-ups, event 16; change checks,
// event 17 then every 50 ms while a backlog remains; the server's 30 ms
// tick) and passes on the scene and project messages of "DeviceControl".
// It listens on every interface until the console's address changes, then
// on that address; a listen address set in "LinkListenAddress" holds the
// bind. Senders outside "LinkAcceptedPeers" (the gate of every server of the
// console) get no slot.
#ifndef ORVANEOSC_ORVANEOSCSERVERTHREAD_H
#define ORVANEOSC_ORVANEOSCSERVERTHREAD_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OSCServer/OscCore/OscServer.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneOSC/OrvaneOscAdaptors.h"
#include "OrvaneSCP/OrvaneSCPDeviceController.h"
#include "OrvaneSCP/OrvaneSCPMeter.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "TMS/AbstractMessage.h"
#include "klib/klib_loglimit.h"
#include "vsock/IPv4Address.h"
#include "vsock/IVCom.h"

namespace ORVANE {

// Posts event 17 to the thread of the task; 0.
uint32_t OscServerWakeupFunction(uint16_t taskId, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);

// The console's peer gate for datagrams; refused senders are logged at most
// once a period.
class OrvaneOscPeerGate : public KOSC::IOscPeerFilter {
public:
    OrvaneSCPPeerGate& gate() { return m_Gate; }
    bool acceptPeer(const VCOM::VComSocketAddress& address, uint16_t port) override;

private:
    OrvaneSCPPeerGate m_Gate;
    KLIB::LogLimiter m_RefusedLog{10000};
};

class OrvaneOscServerThread : public OrvaneAppThread,
                              public VCOM::IVComWakeupFunction,
                              public IOrvaneSCPMeterRequester {
public:
    static constexpr uint16_t OSC_PORT = 49900;
    static constexpr uint8_t CLIENT_NUM = 4;
    enum : unsigned int {
        TIMER_SERVER = 0,
        TIMER_DIRTY = 1,
        TIMER_RESTART = 2,
        EVENT_SOCKET = 16,
        EVENT_CHECK_DIRTY = 17,
    };

    OrvaneOscServerThread();
    ~OrvaneOscServerThread() override;

    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    // Unicast meters go to SCP sessions only: an OSC client's user id is no
    // SCP session, so "MIXER:KMDP/Unicast" is refused here.
    int32_t requestMeter(uint8_t session, const std::string& operation, uint32_t target, uint32_t interval,
                         uint32_t duration, uint32_t destination) override;
    int32_t restartOscServerModule();

    // Tests: what the loop holds.
    KOSC::IOscServer* oscServer() const { return m_pServer; }
    std::string boundAddress() const { return m_BoundAddress.get(); }
    uint32_t retryCount() const { return m_RetryCount; }
    uint32_t parameterCount() { return m_OscParameter.getAddressNum(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override { return 0; }
    kerr_t onSceneListChanged() override { return 0; }
    kerr_t onLibraryListChanged() override { return 0; }
    kerr_t onFileListChanged() override { return 0; }
    kerr_t onProjectChanged() override { return 0; }
    kerr_t onIPAddressChanged() override;
    kerr_t onFinalize() override;

private:
    int32_t initializeServer(const std::string& address);
    kerr_t onReceiveLocalMessage(const TMS::AbstractMessage& message);
    int32_t onSceneMessageReceived(const TMS::AbstractMessage& message);
    int32_t onProjectMessageReceived(const TMS::AbstractMessage& message);
    void checkDirty();

    KOSC::IOscServer* m_pServer = nullptr;
    OrvaneSCPDeviceController m_DeviceController;
    SCPMMS::ScpParameterForMMS m_Parameter;
    OrvaneSCPMeter m_Meter;
    OrvaneOscDeviceController m_OscDeviceController;
    OrvaneOscParameter m_OscParameter;
    OrvaneOscMeter m_OscMeter;
    OrvaneSCPFacadeCollectionWrapper m_FacadeWrapper;
    OrvaneOscFactorConverter m_FactorConverter;
    OrvaneSCPSnapshotAdaptor m_SnapshotAdaptor;
    OSSUPPORT::IPv4Address m_BoundAddress;
    uint32_t m_RetryCount = 0;
    // False after a failed bind: nothing is served until one succeeds.
    bool m_Bound = false;
    // A listen address of the settings: never rebound.
    bool m_HoldBind = false;
    // Messages a command's own work sends this thread (a recall's scene
    // notice) wait until the socket work is done, as in "SCPServer".
    bool m_InSocketActivity = false;
    std::vector<TMS::AbstractMessage> m_Deferred;
    OrvaneOscPeerGate m_Gate;
};

}  // namespace ORVANE

#endif
