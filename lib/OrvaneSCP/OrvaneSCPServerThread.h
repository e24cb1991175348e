// "SCPServer": the console's SCP service on TCP port 49280. It owns the
// listening socket, the SCP server, the SCP parameter model over the store
// with the console's tables and adaptors, the device controller, the meter
// map and one unicast meter sender per session, and drives them all from its
// own loop: socket wake-ups (event 16), change checks (event 17, then every
// 50 ms while a backlog remains), meter sending (event 18 and a 30 ms
// timer), and the scene and project messages of "DeviceControl". The address
// it listens on and the peers it admits are settings (OrvaneSCPPeerGate).
#ifndef ORVANESCP_ORVANESCPSERVERTHREAD_H
#define ORVANESCP_ORVANESCPSERVERTHREAD_H

#include <stdint.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneKMDPUnicastServer.h"
#include "OrvaneSCP/OrvaneSCPDeviceController.h"
#include "OrvaneSCP/OrvaneSCPMeter.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPSnapshotAdaptor.h"
#include "SCP/ScpServer.h"
#include "SCPMMS/scpmms_ScpParameter.h"
#include "vsock/IVCom.h"

namespace VCOM {
class VComTcpServerSocket;
}

namespace ORVANE {

// Posts event 17 to the thread of the task; 0.
uint32_t ScpServerWakeupFunction(uint16_t taskId, uint8_t factor, uint32_t index, uint32_t x, uint32_t y);

class OrvaneSCPServerThread : public OrvaneAppThread,
                              public VCOM::IVComWakeupFunction,
                              public IOrvaneSCPMeterRequester {
public:
    static constexpr uint16_t SCP_PORT = 49280;
    static constexpr int32_t SESSION_NUM = 10;
    enum : unsigned int {
        TIMER_SERVER = 0,
        TIMER_DIRTY = 1,
        TIMER_METER = 2,
        EVENT_SOCKET = 16,
        EVENT_CHECK_DIRTY = 17,
        EVENT_METER_SENT = 18,
    };

    OrvaneSCPServerThread();
    ~OrvaneSCPServerThread() override;

    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;
    int32_t requestMeter(uint8_t session, const std::string& operation, uint32_t target, uint32_t interval,
                         uint32_t duration, uint32_t destination) override;

    int32_t initializeKmdpUnicastServer(uint8_t session, uint32_t duration, uint32_t destination);
    int32_t startUnicastMeter(uint8_t session, uint32_t target, uint32_t interval);
    int32_t stopUnicastMeter(uint8_t session, uint32_t target);

    // Tests: what the loop holds.
    SCPMMS::ScpParameterForMMS& parameterModel() { return m_Parameter; }
    const OrvaneKMDPUnicastServer& unicastServer(uint32_t session) const { return m_Unicast[session]; }
    const OrvaneSCPPeerGate& peerGate() const { return m_Gate; }
    uint32_t sessionCount() const { return m_LastSessionNum; }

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
    kerr_t onReceiveLocalMessage(const TMS::AbstractMessage& message);
    int32_t onMeterMessageReceived(const TMS::AbstractMessage& message);
    int32_t onSceneMessageReceived(const TMS::AbstractMessage& message);
    int32_t onProjectMessageReceived(const TMS::AbstractMessage& message);
    void onSocketActivity();
    void checkDirty();
    void markSessionsFull(bool full);

    VCOM::VComTcpServerSocket* m_pSocket = nullptr;
    SCP::IScpServer* m_pServer = nullptr;
    uint32_t m_LastSessionNum = 0;
    // A command's own work can send this thread a message from its own task
    // (a recall's scene notice), which would arrive in the middle of the
    // command's answer: such messages wait until the socket work is done.
    bool m_InSocketActivity = false;
    std::vector<TMS::AbstractMessage> m_Deferred;
    OrvaneSCPDeviceController m_DeviceController;
    SCPMMS::ScpParameterForMMS m_Parameter;
    OrvaneSCPMeter m_Meter;
    OrvaneSCPFacadeCollectionWrapper m_FacadeWrapper;
    OrvaneSCPFactorConverter m_FactorConverter;
    OrvaneSCPSnapshotAdaptor m_SnapshotAdaptor;
    OrvaneSCPPeerGate m_Gate;
    OrvaneKMDPUnicastServer m_Unicast[SESSION_NUM];
};

}  // namespace ORVANE

#endif
