// "SCPServer": the console's SCP service on TCP port 49280. On the loop it
// shares with "OSCServer" (OrvaneSCPServiceThread: the SCP mapping objects
// over the store, socket wake-ups, change checks, the scene and project
// messages of "DeviceControl") it owns the listening socket, the SCP server
// and one unicast meter sender per session (event 18 and a 30 ms timer), and
// keeps the session count in the store and in discovery. A session's meters
// end with the session, and the 30 ms meter tick runs while a sender is
// initialised. A client's scene
// store is answered when "DeviceControl" reports its end ("Re:Scene"). The address it
// listens on and the peers it admits are settings (OrvaneSCPPeerGate).
#ifndef ORVANESCP_ORVANESCPSERVERTHREAD_H
#define ORVANESCP_ORVANESCPSERVERTHREAD_H

#include <stdint.h>

#include <string>

#include "OrvaneCore/OrvaneKMDPUnicastServer.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/OrvaneSCPServiceThread.h"
#include "SCP/ScpServer.h"
#include "SCPMMS/scpmms_ScpParameter.h"

namespace VCOM {
class VComTcpServerSocket;
}

namespace ORVANE {

class OrvaneSCPServerThread : public OrvaneSCPServiceThread {
public:
    static constexpr uint16_t SCP_PORT = 49280;
    static constexpr int32_t SESSION_NUM = 10;
    enum : unsigned int {
        TIMER_METER = 2,
        EVENT_METER_SENT = 18,
    };

    OrvaneSCPServerThread();
    ~OrvaneSCPServerThread() override;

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
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;
    kerr_t onFinalize() override;

    void onSocketActivity() override;
    void onServerTick() override;
    bool serverIdle() const override;
    bool hasServer() const override { return m_pServer != nullptr; }
    int32_t onLocalCommand(const char* command, const TMS::AbstractMessage& message) override;
    int32_t reportSceneChange(uint8_t factor, const SCP::ScpString& category, uint32_t index, const char* name,
                              SceneChange change) override;
    void reportProjectLoaded(const SCP::ScpString& category) override;

private:
    int32_t onMeterMessageReceived(const TMS::AbstractMessage& message);
    // The end of a client's store or recall, from "DeviceControl".
    int32_t onSceneAnswered(const TMS::AbstractMessage& message);
    void markSessionsFull(bool full);
    void endMetersOfGoneSessions();
    // The address of the session's peer as text, "" without one.
    std::string sessionPeer(uint8_t session) const;

    VCOM::VComTcpServerSocket* m_pSocket = nullptr;
    SCP::IScpServer* m_pServer = nullptr;
    uint32_t m_LastSessionNum = 0;
    OrvaneSCPFactorConverter m_FactorConverter;
    OrvaneSCPPeerGate m_Gate;
    OrvaneKMDPUnicastServer m_Unicast[SESSION_NUM];
    // The peer each initialised sender streams to.
    std::string m_UnicastPeer[SESSION_NUM];
};

}  // namespace ORVANE

#endif
