// "V2IServer": the console's device-health report service, a second SCP
// server on TCP port 49312 (2 connections) with files. It drives the collect
// task and the report task from a 100 ms timer, a 100 ms check timer for the
// report task's store changes (event 18), and socket wake-ups (event 17).
// It listens where the SCP server does and admits the same peers, and takes
// reboot, initialise, update, clock and upload requests only from the
// maintenance peers (OrvaneSCPPeerGate): SCP has no login. While it exists
// the one-second
// counter counts.
#ifndef ORVANEV2I_ORVANEV2ISERVERTHREAD_H
#define ORVANEV2I_ORVANEV2ISERVERTHREAD_H

#include <stdint.h>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "OrvaneV2I/V2iHealthTasks.h"
#include "SCP/ScpServer.h"
#include "V2IServer/utility/V2iCriticalSection.h"
#include "vsock/IVCom.h"

namespace VCOM {
class VComTcpServerSocket;
}

namespace ORVANE {

class OrvaneV2iServerThread : public OrvaneAppThread, public VCOM::IVComWakeupFunction {
public:
    static constexpr uint16_t V2I_PORT = 49312;
    static constexpr int32_t SESSION_NUM = 2;
    enum : unsigned int {
        TIMER_CYCLIC = 0,
        TIMER_PENDING = 1,
        EVENT_SOCKET = 17,
        EVENT_MEM_CHANGE = EVENT_V2I_SERVER_WAKEUP,
    };

    OrvaneV2iServerThread();
    ~OrvaneV2iServerThread() override;

    kerr_t wakeup(uint16_t taskId, VCOM::IVCom& socket) override;

    // Tests: what the loop holds.
    const V2I::V2iServerTask& serverTask() const { return m_ServerTask; }
    V2I::V2iServerTask& serverTask() { return m_ServerTask; }
    V2I::V2iCollectTask& collectTask() { return m_CollectTask; }
    OrvaneSCPPeerGate& peerGate() { return m_Gate; }
    bool isServing() const { return m_pSocket != nullptr && m_pServer != nullptr; }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) override;
    kerr_t onTimer(unsigned int timerId, unsigned int count) override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;
    kerr_t onChangeRunMode(RUNMODE mode) override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onIPAddressChanged() override;
    kerr_t onFinalize() override;

    // The socket and the server; null when they cannot be made.
    virtual VCOM::VComTcpServerSocket* createSocket();
    virtual SCP::IScpServer* createServer();

private:
    // Feeds the socket's events to the SCP server, naming the peer of the
    // connection being answered for the log lines of its requests.
    class PeerNamingCallback : public VCOM::IVComCallback {
    public:
        explicit PeerNamingCallback(OrvaneV2iServerThread& owner) : m_owner(owner) {}
        void onConnected(uint32_t userId, int8_t session) override;
        void onConnectionFailed(uint32_t userId, int8_t session, VCOM::ConnectionError error) override;
        void onDisconnected(uint32_t userId, int8_t session) override;
        void onAccepted(uint32_t userId, int8_t session, int8_t childSession) override;
        void onReceived(uint32_t userId, int8_t session) override;
        void onSent(uint32_t userId, int8_t session) override;
        void onCommunicationFailed(uint32_t userId, int8_t session, VCOM::CommError error) override;
        int8_t sessionToFree(uint32_t userId, const VCOM::VComSocketAddress& peer) override;

    private:
        void name(int8_t session);
        OrvaneV2iServerThread& m_owner;
    };

    VCOM::VComTcpServerSocket* m_pSocket = nullptr;
    SCP::IScpServer* m_pServer = nullptr;
    V2I::V2iCollectTask m_CollectTask;
    V2I::V2iServerTask m_ServerTask;
    V2I::V2iCriticalSection m_CriticalSection;
    OrvaneSCPPeerGate m_Gate;
    PeerNamingCallback m_PeerNaming{*this};
};

// The seconds of the one-second counter.
uint32_t get1SecCount();

}  // namespace ORVANE

#endif
