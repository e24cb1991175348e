/*
 * Carries one client connection from acceptance to release. socketAccepted stores the connection,
 * resets the per-session state and attaches the synchronisers; socketReceived and socketSent stamp
 * the time and then give the stream its turn. periodicHandle closes the connection of a client
 * that passes a limit. Closing through disconnect does not free the unit: the session id stays
 * taken until socketDisconnected runs, and both failure callbacks end there too. The socket
 * callbacks return UNIT_E_NOTINIT on an uninitialised unit.
 */
#include "comctrl/Core/ClientUnit.h"

#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"
#include "vsock/VComAbstractSocket.h"

namespace ComControl {

ClientUnit::ClientUnit()
    : m_SessionId(0xFF), m_Connection(nullptr), m_HandshakeDone(false), m_AcceptedAt(0), m_HeardAt(0) {}

ClientUnit::~ClientUnit() {
    // Done here because the base destructor could no longer reach this class's disconnect or its
    // connection pointer.
    if (m_Initialized && m_Connection != nullptr) (void)disconnect();
    if (m_Stream != nullptr) m_Stream->setCorePort(nullptr);
}

kerr_t ClientUnit::socketAccepted(uint32_t portId, VCOM::IVCom* connection, int8_t sessionId) {
    if (!m_Initialized || connection == nullptr) return UNIT_E_NOTINIT;
    m_Connection = connection;
    uint16_t peerPort = 0;
    uint32_t ip = 0;
    if (auto* socket = dynamic_cast<VCOM::VComAbstractSocket*>(connection)) {
        VCOM::VComSocketAddress peer;
        if (socket->getDestination(peer, peerPort) >= 0) {
            m_PeerAddress = peer;
            uint8_t b[4] = {};
            // Packed with the first byte highest, for the log line only: bytes 1, 2, 3, 4 give
            // 0x01020304. It stays 0 when the address cannot be read.
            if (peer.get(b, sizeof b) >= 0)
                ip = ((uint32_t)b[0] << 24) | ((uint32_t)b[1] << 16) | ((uint32_t)b[2] << 8) | b[3];
        }
    }
    m_SessionId = (uint8_t)sessionId;
    m_HandshakeDone = false;
    m_Online = false;
    (void)oswrap_Get1msCount(&m_AcceptedAt);
    // Counts as heard at acceptance, so heardAt never shows the previous session's time.
    m_HeardAt = m_AcceptedAt;
    // A peer that connects again and again is heard once a period.
    KLIB::LogSource source(logSource());
    if (K_PEER_LINE_ALLOWED("ClientUnit::socketAccepted"))
        (void)dbgPrintf("ClientUnit::socketAccepted unitId = %d, portId = %d, sessionId = %d, ip = %x\n", m_UnitId,
                        (int)portId, (int)sessionId, (unsigned)ip);
    // Every accepted client gets the synchronisers: which clients may use
    // the link is decided by the handshake on the event port above this.
    m_Stream->setCorePort(connection);
    const kerr_t r = connectedAction();
    if (r < 0) {
        K_LOG("[E] ClientUnit %d: attaching the synchronisers failed\n", m_UnitId);
        return r;
    }
    clearLastEvents();
    if (m_Observer != nullptr) m_Observer->connected(m_UnitId);
    return r;
}

kerr_t ClientUnit::localAddress(VCOM::VComSocketAddress& address) const {
    auto* socket = dynamic_cast<VCOM::VComAbstractSocket*>(m_Connection);
    uint16_t port = 0;
    if (socket == nullptr || socket->getLocalAddress(address, port) < 0) return (kerr_t)0x80000000;
    return 0;
}

kerr_t ClientUnit::socketDisconnected(uint32_t portId) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    if (K_PEER_LINE_ALLOWED("ClientUnit::socketDisconnected"))
        (void)dbgPrintf("ClientUnit::socketDisconnected portId = %d\n", (int)portId);
    const kerr_t r = disconnectedAction();
    // The session is over whether or not every port could be unbound: the
    // unit is freed and the owner told, or the unit would stay taken.
    if (r < 0) K_LOG("[E] ClientUnit %d: detaching the synchronisers failed\n", m_UnitId);
    // Read back as int8_t this is -1, which is what isFree tests. The unit is freed before the
    // observer is told, so the callback already sees it free.
    m_SessionId = 0xFF;
    m_Online = false;
    (void)m_PeerAddress.initialize();
    m_Connection = nullptr;
    clearLastEvents();
    if (m_Observer != nullptr) m_Observer->disconnected(m_UnitId);
    return r;
}

kerr_t ClientUnit::socketConnectionFailed(uint32_t portId, uint32_t error) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    if (K_PEER_LINE_ALLOWED("ClientUnit::socketConnectionFailed"))
        (void)dbgPrintf("ClientUnit::socketConnectionFailed portId = %d, err = 0x%x\n", (int)portId,
                        (unsigned)error);
    // The owner hears connectFailed first, while the session id and peer address still stand, then
    // disconnected from the shared teardown.
    if (m_Observer != nullptr) m_Observer->connectFailed(m_UnitId);
    return socketDisconnected(portId);
}

kerr_t ClientUnit::socketCommunicationFailed(uint32_t portId, uint32_t error) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    if (K_PEER_LINE_ALLOWED("ClientUnit::socketCommunicationFailed"))
        (void)dbgPrintf("ClientUnit::socketCommunicationFailed portId = %d, err = 0x%x\n", (int)portId,
                        (unsigned)error);
    if (m_Observer != nullptr) m_Observer->connectFailed(m_UnitId);
    return socketDisconnected(portId);
}

kerr_t ClientUnit::socketReceived(uint32_t) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    // Stamped before the stream runs, so whatever the received bytes trigger already sees the new
    // time.
    markReceived();
    (void)oswrap_Get1msCount(&m_HeardAt);
    streamReceived();
    return 0;
}

kerr_t ClientUnit::socketSent(uint32_t) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    markSent();
    streamSent();
    return 0;
}

kerr_t ClientUnit::periodicHandle(uint32_t elapsedMs) {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    KLIB::LogSource source(logSource());
    if (m_Connection != nullptr) {
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        const char* reason = nullptr;
        uint32_t limit = 0;
        // The unsigned difference survives a wrap of the counter: accepted at 0xFFFFFF00 and
        // checked at 0x100 gives 0x200, 512 ms. A client that has sent nothing is caught here,
        // since msSinceReceived stays 0 until the first frame.
        if (!m_HandshakeDone && now - m_AcceptedAt >= m_HandshakeLimitMs) {
            reason = "has not registered";
            limit = m_HandshakeLimitMs;
        } else if (msSinceReceived(now) >= m_SilenceLimitMs) {
            reason = "is silent";
            limit = m_SilenceLimitMs;
        }
        if (reason != nullptr) {
            K_LOG_PEER("[W] ClientUnit %d: the client %s after %u ms; dropped\n", m_UnitId, reason, (unsigned)limit);
            (void)disconnect();
            // The components get no tick in the round that drops the client.
            return 0;
        }
    }
    return AbstractUnit::periodicHandle(elapsedMs);
}

kerr_t ClientUnit::disconnect() {
    if (!m_Initialized) return UNIT_E_NOTINIT;
    if (m_Connection == nullptr) return UNIT_ALREADY;
    const kerr_t r = m_Connection->disconnect();
    // Cleared only on success: a second call then returns UNIT_ALREADY and periodicHandle stops
    // checking limits. After a failure the pointer stays, so the next tick can try again.
    if (r >= 0) m_Connection = nullptr;
    return fromVComErr(r);
}

}  // namespace ComControl
