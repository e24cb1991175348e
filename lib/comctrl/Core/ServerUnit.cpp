/*
 * Runs the connecting end of the link over one client socket. The owner calls initialize, then
 * connect, then runCallback, which delivers the socket's events to this object. A made connection
 * gives the socket to the stream and attaches the synchronisers. A failed connect, a disconnect
 * and a failed transfer all meet in handleDisconnected, where m_EndReported keeps the end from
 * being reported twice. The callbacks return nothing, so each leaves its outcome in
 * m_LastCallback.
 */
#include "comctrl/Core/ServerUnit.h"

#include <new>

#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "vsock/VComTcpClientSocket.h"

namespace ComControl {

ServerUnit::ServerUnit() : m_LocalAddress(), m_Socket(nullptr), m_LastCallback(0), m_EndReported(false) {}

ServerUnit::~ServerUnit() {
    if (m_Socket != nullptr) {
        (void)m_Socket->disconnect();
        (void)m_Socket->stop();
        delete m_Socket;
        m_Socket = nullptr;
    }
    // onConnected gave the stream a pointer to the socket deleted above. It has to be cleared
    // here, because the base class destructor runs after this body and would otherwise work with a
    // dangling port.
    if (m_Stream != nullptr) m_Stream->setCorePort(nullptr);
}

kerr_t ServerUnit::initialize(int unitId, uint32_t events, uint32_t mms, uint32_t files, uint32_t directories,
                              const VCOM::VComSocketAddress& localAddress, VCOM::IVComWakeupFunction& wakeup,
                              IUnitConnectObserver& observer, uint32_t bufferSize) {
    if (m_Initialized) return UNIT_E_NOTINIT;
    // A socket left by an earlier attempt that did not end initialised is reused, not allocated
    // again.
    if (m_Socket == nullptr) {
        m_Socket = new (std::nothrow) VCOM::VComTcpClientSocket();
        if (m_Socket == nullptr) return UNIT_E_NOMEM;
    }
    (void)m_Socket->start((uint32_t)makeClientUserId(unitId), wakeup);
    m_LocalAddress = localAddress;
    return AbstractUnit::initialize(unitId, events, mms, files, directories, observer, bufferSize);
}

kerr_t ServerUnit::connect(const VCOM::VComSocketAddress& address, uint16_t port) {
    if (!ready()) return UNIT_E_NOTINIT;
    // A connection that failed is closing still: nothing would ever answer.
    if (m_Socket->isConnected()) return UNIT_E_ATTACH;
    // Cleared for each new connection; otherwise handleDisconnected would return at once and the
    // observer would never hear of this connection's end.
    m_EndReported = false;
    m_PeerAddress = address;
    return fromVComErr(m_Socket->connect(m_LocalAddress, address, port));
}

bool ServerUnit::isConnected() const { return ready() && m_Socket->isConnected(); }

// The observer is not called here; that is done by handleDisconnected when a socket callback
// reports the end. The socket's result is saved first, so resetting the address does not affect
// it.
kerr_t ServerUnit::disconnect() {
    if (!ready()) return UNIT_E_NOTINIT;
    const kerr_t r = m_Socket->disconnect();
    (void)m_PeerAddress.initialize();
    return fromVComErr(r);
}

kerr_t ServerUnit::runCallback() {
    if (!ready()) return UNIT_E_NOTINIT;
    // What the console's input causes is counted for the console.
    KLIB::LogSource source(logSource());
    return fromVComErr(m_Socket->runCallback(*this));
}

void ServerUnit::onConnected(uint32_t, int8_t) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    if (K_PEER_LINE_ALLOWED("ServerUnit::onConnected"))
        (void)dbgPrintf("ServerUnit::onConnected unitId = %d\n", m_UnitId);
    // The stream gets its port before connectedAction attaches the synchronisers, so it already
    // has one when they start.
    m_Stream->setCorePort(m_Socket);
    const kerr_t r = connectedAction();
    m_LastCallback = r;
    if (r < 0) {
        K_LOG("[E] ServerUnit %d: attaching the synchronisers failed\n", m_UnitId);
        return;
    }
    clearLastEvents();
    // Sent only after a successful attach, so an observer can rely on the synchronisers being
    // bound when it is called.
    if (m_Observer != nullptr) m_Observer->connected(m_UnitId);
}

kerr_t ServerUnit::handleDisconnected() {
    // Once per connection: a failed send ends it, and its socket's own end
    // follows.
    if (m_EndReported) return 0;
    m_EndReported = true;
    if (K_PEER_LINE_ALLOWED("ServerUnit::onDisconnected"))
        (void)dbgPrintf("ServerUnit::onDisconnected unitId = %d\n", m_UnitId);
    const kerr_t r = disconnectedAction();
    // Even when a port could not be unbound the link is gone: the owner is
    // told, or it would wait for a connection that no longer exists.
    if (r < 0) K_LOG("[E] ServerUnit %d: detaching the synchronisers failed\n", m_UnitId);
    clearLastEvents();
    if (m_Observer != nullptr) m_Observer->disconnected(m_UnitId);
    return r;
}

void ServerUnit::onConnectionFailed(uint32_t, int8_t, VCOM::ConnectionError error) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    if (K_PEER_LINE_ALLOWED("ServerUnit::onConnectionFailed"))
        (void)dbgPrintf("ServerUnit::onConnectionFailed unitId = %d, err = 0x%x\n", m_UnitId, (unsigned)error);
    // The observer hears connectFailed first and then, through handleDisconnected, disconnected.
    if (m_Observer != nullptr) m_Observer->connectFailed(m_UnitId);
    m_LastCallback = handleDisconnected();
}

void ServerUnit::onDisconnected(uint32_t, int8_t) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    m_LastCallback = handleDisconnected();
}

void ServerUnit::onCommunicationFailed(uint32_t, int8_t, VCOM::CommError error) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    if (K_PEER_LINE_ALLOWED("ServerUnit::onCommunicationFailed"))
        (void)dbgPrintf("ServerUnit::onCommunicationFailed unitId = %d, err = 0x%x\n", m_UnitId, (unsigned)error);
    // Tested before handleDisconnected, which sets the flag. After a failed send the observer gets
    // connectFailed and disconnected once; when the socket's own disconnect event follows, the
    // flag is true and nothing is repeated.
    if (!m_EndReported && m_Observer != nullptr) m_Observer->connectFailed(m_UnitId);
    m_LastCallback = handleDisconnected();
    // The socket would stay open on a dead peer, and every later connect
    // would be taken as made.
    (void)m_Socket->disconnect();
}

void ServerUnit::onReceived(uint32_t, int8_t) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    markReceived();
    streamReceived();
    m_LastCallback = 0;
}

void ServerUnit::onSent(uint32_t, int8_t) {
    if (!ready()) {
        m_LastCallback = UNIT_E_NOTINIT;
        return;
    }
    markSent();
    streamSent();
    m_LastCallback = 0;
}

// This unit only dials out, so no session is taken over here and only the readiness is recorded.
void ServerUnit::onAccepted(uint32_t, int8_t, int8_t) { m_LastCallback = ready() ? 0 : UNIT_E_NOTINIT; }

}  // namespace ComControl
