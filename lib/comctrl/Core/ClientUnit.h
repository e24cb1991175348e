// The console's unit for one connected client (an editor): takes a session
// of the listening socket, runs the same stream and synchronisers as the
// editor's unit with the server-side flag set, and is free again once the
// session ends. Driven by the server service in the owner thread.
#ifndef COMCTRL_CORE_CLIENTUNIT_H
#define COMCTRL_CORE_CLIENTUNIT_H

#include <stdint.h>

#include "comctrl/Core/AbstractUnit.h"
#include "vsock/IVCom.h"

namespace ComControl {

class ClientUnit : public AbstractUnit {
public:
    // A client that has not registered this long after its connection, or
    // that sends nothing for this long (an editor sends a keep-alive every
    // second and drops a console silent for as long), loses its unit. These
    // are the limits until the owner sets others (setLimits: the console's
    // settings, which tests shorten).
    static constexpr uint32_t kHandshakeLimitMs = 10000;
    static constexpr uint32_t kSilenceLimitMs = 10000;

    ClientUnit();
    ~ClientUnit() override;

    bool isServerUnit() const override { return false; }
    kerr_t disconnect() override;
    // Checks both limits, then ticks the components.
    kerr_t periodicHandle(uint32_t elapsedMs) override;
    // The client has registered: only the silence limit applies from now.
    void setHandshakeDone() { m_HandshakeDone = true; }
    bool isHandshakeDone() const { return m_HandshakeDone; }
    // The client is an editor whose synchronisation has completed: its unit
    // is never given up for a newcomer (ServerService). Until the session
    // ends.
    void setOnline() { m_Online = true; }
    bool isOnline() const { return m_Online; }
    void setLimits(uint32_t handshakeMs, uint32_t silenceMs) {
        m_HandshakeLimitMs = handshakeMs;
        m_SilenceLimitMs = silenceMs;
    }
    uint32_t silenceLimitMs() const { return m_SilenceLimitMs; }

    kerr_t socketAccepted(uint32_t portId, VCOM::IVCom* connection, int8_t sessionId);
    kerr_t socketDisconnected(uint32_t portId);
    kerr_t socketConnectionFailed(uint32_t portId, uint32_t error);
    kerr_t socketCommunicationFailed(uint32_t portId, uint32_t error);
    kerr_t socketReceived(uint32_t portId);
    kerr_t socketSent(uint32_t portId);

    int8_t sessionId() const { return (int8_t)m_SessionId; }
    bool isFree() const { return sessionId() < 0; }
    VCOM::IVCom* connection() const { return m_Connection; }
    // The address of this host that the client's connection reached (the
    // one the client knows the console by); 0x80000000 while free.
    kerr_t localAddress(VCOM::VComSocketAddress& address) const;
    // The millisecond count of the client's last bytes (of its connection
    // before any came).
    uint32_t heardAt() const { return m_HeardAt; }

private:
    uint8_t m_SessionId;  // 255 (-1) while free
    VCOM::IVCom* m_Connection;
    bool m_HandshakeDone;
    bool m_Online = false;
    uint32_t m_AcceptedAt;
    uint32_t m_HeardAt;
    uint32_t m_HandshakeLimitMs = kHandshakeLimitMs;
    uint32_t m_SilenceLimitMs = kSilenceLimitMs;
};

}  // namespace ComControl

#endif
