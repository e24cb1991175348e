// The console end of the link: the listening socket and a fixed table of
// client units, one per connected client. Every socket event goes to the
// unit that holds its session. A free unit goes to any peer; once every
// unit is taken a newcomer gets the longest-silent unit of an address that
// holds more than its share (vsock/PeerShare.h), never an online editor's,
// a unit whose peer has not registered first. Runs in the owner thread,
// which calls runCallback when the socket layer wakes it.
#ifndef COMCTRL_CORE_SERVERSERVICE_H
#define COMCTRL_CORE_SERVERSERVICE_H

#include <stdint.h>

#include "comctrl/Core/ClientUnit.h"
#include "klib/klib_loglimit.h"
#include "vsock/PeerFilter.h"
#include "vsock/IVCom.h"
#include "vsock/VComSocketAddress.h"

namespace VCOM {
class VComTcpServerSocket;
}

namespace ComControl {

class ServerService : public VCOM::IVComCallback {
public:
    enum : kerr_t {
        SVC_E_PARAM = (kerr_t)0x80000002,
        SVC_E_NOMEM = (kerr_t)0x80000005,
        SVC_E_FAILED = (kerr_t)0x80000006,
        SVC_E_NOUNIT = (kerr_t)0x80000007,
        SVC_E_NOTINIT = (kerr_t)0x80000008,
    };


    ServerService();
    ~ServerService() override;
    ServerService(const ServerService&) = delete;
    ServerService& operator=(const ServerService&) = delete;

    kerr_t initialize(uint32_t count, VCOM::IVComWakeupFunction& wakeup);
    kerr_t initialize(ClientUnit* units, uint32_t count, VCOM::IVComWakeupFunction& wakeup);
    kerr_t initialize(ClientUnit** units, uint32_t count, VCOM::IVComWakeupFunction& wakeup);
    kerr_t listen(const char* addressText, uint16_t port);
    // The link has no login of its own: a peer the filter does not accept is
    // closed at once, before any of its bytes is read. Null: every peer.
    void setPeerFilter(const OSSUPPORT::PeerFilter* filter) { m_Filter = filter; }
    kerr_t runCallback();
    kerr_t notifyPrmChanged();
    kerr_t periodicHandle(uint32_t elapsedMs);
    kerr_t disconnect();

    void onConnected(uint32_t portId, int8_t sessionId) override;
    void onConnectionFailed(uint32_t portId, int8_t sessionId, VCOM::ConnectionError error) override;
    void onDisconnected(uint32_t portId, int8_t sessionId) override;
    void onAccepted(uint32_t portId, int8_t sessionId, int8_t newSessionId) override;
    void onReceived(uint32_t portId, int8_t sessionId) override;
    void onSent(uint32_t portId, int8_t sessionId) override;
    void onCommunicationFailed(uint32_t portId, int8_t sessionId, VCOM::CommError error) override;
    // Every unit taken: the session a newcomer from peer is given, when the
    // filter accepts it; 0 refuses it.
    int8_t sessionToFree(uint32_t portId, const VCOM::VComSocketAddress& peer) override;

    // The outcome of the last socket callback (they return nothing to the
    // socket layer).
    kerr_t lastCallbackResult() const { return m_LastCallback; }
    bool isInitialized() const { return m_Initialized; }
    uint32_t unitCount() const { return m_Count; }
    ClientUnit* unit(uint32_t index) const { return index < m_Count ? m_Units[index] : nullptr; }

private:
    // The table index of the unit holding the session, or -1.
    int find(int8_t sessionId) const;
    // find() for a socket callback: -1 with the callback's status set
    // when the service is not initialised or holds no such session.
    int callbackUnit(int8_t sessionId);

    bool m_Initialized;
    VCOM::VComTcpServerSocket* m_Socket;
    ClientUnit** m_Units;
    uint32_t m_Count;
    const OSSUPPORT::PeerFilter* m_Filter;
    kerr_t m_LastCallback;
    KLIB::LogLimiter m_FreedLog{10000};
    KLIB::LogLimiter m_RefusedLog{10000};
};

}  // namespace ComControl

#endif
