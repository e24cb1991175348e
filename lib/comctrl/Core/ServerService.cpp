/*
 * Accepts connections on one server socket and routes each session's events to the unit that holds
 * the session. The order of use is initialize, listen, then runCallback, which hands this object
 * to the socket as the receiver of events. onAccepted gives a new session to a free unit, and
 * sessionToFree picks the session to give up when none is free. The table is shared by all of this
 * and may contain null slots. The callbacks return void, so their outcome is left in
 * m_LastCallback.
 */
#include "comctrl/Core/ServerService.h"


#include <new>

#include <vector>

#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"
#include "vsock/PeerShare.h"
#include "vsock/VComAbstractSocket.h"
#include "vsock/VComTcpServerSocket.h"

namespace ComControl {

ServerService::ServerService()
    : m_Initialized(false), m_Socket(nullptr), m_Units(nullptr), m_Count(0), m_Filter(nullptr), m_LastCallback(0) {}

// The array of pointers is owned here, the units are not: they are called below, so they must
// outlive the service. They are disconnected before the socket is stopped and deleted, while their
// sessions still exist.
ServerService::~ServerService() {
    if (m_Initialized) {
        for (uint32_t i = 0; i < m_Count; ++i)
            if (m_Units[i] != nullptr) (void)m_Units[i]->disconnect();
        (void)m_Socket->disconnect();
    }
    if (m_Socket != nullptr) (void)m_Socket->stop();
    delete m_Socket;
    delete[] m_Units;
}

// Works once; a further call is refused and changes nothing. Each failure leaves m_Socket and
// m_Units null and m_Initialized false, so the call can be repeated.
kerr_t ServerService::initialize(uint32_t count, VCOM::IVComWakeupFunction& wakeup) {
    if (m_Initialized) return SVC_E_FAILED;
    if (count == 0) return SVC_E_PARAM;
    m_Socket = new (std::nothrow) VCOM::VComTcpServerSocket(count);
    if (m_Socket == nullptr) return SVC_E_NOMEM;
    (void)m_Socket->start(0, wakeup);
    m_Units = new (std::nothrow) ClientUnit*[count];
    if (m_Units == nullptr) {
        delete m_Socket;
        m_Socket = nullptr;
        return SVC_E_NOMEM;
    }
    // A null slot is legal and every loop over the table skips it. If only this overload is used
    // the slots stay null, and onAccepted finds no free unit.
    for (uint32_t i = 0; i < count; ++i) m_Units[i] = nullptr;
    m_Count = count;
    m_Initialized = true;
    return 0;
}

kerr_t ServerService::initialize(ClientUnit* units, uint32_t count, VCOM::IVComWakeupFunction& wakeup) {
    if (units == nullptr) return SVC_E_PARAM;
    kerr_t r = initialize(count, wakeup);
    if (r < 0) return r;
    for (uint32_t i = 0; i < count; ++i) m_Units[i] = &units[i];
    return 0;
}

// The pointers are copied, so the caller's array may go away afterwards, but the units may not.
// Null entries are accepted and stay unused slots.
kerr_t ServerService::initialize(ClientUnit** units, uint32_t count, VCOM::IVComWakeupFunction& wakeup) {
    if (units == nullptr) return SVC_E_PARAM;
    kerr_t r = initialize(count, wakeup);
    if (r < 0) return r;
    for (uint32_t i = 0; i < count; ++i) m_Units[i] = units[i];
    return 0;
}

// A negative socket result is folded into SVC_E_FAILED here and in the methods below, so callers
// see only this class's own codes.
kerr_t ServerService::listen(const char* addressText, uint16_t port) {
    if (!m_Initialized) return SVC_E_NOTINIT;
    const VCOM::VComSocketAddress address(4, addressText != nullptr ? addressText : "");
    return m_Socket->listen(address, port) < 0 ? SVC_E_FAILED : 0;
}

kerr_t ServerService::runCallback() {
    if (!m_Initialized) return SVC_E_NOTINIT;
    return m_Socket->runCallback(*this) < 0 ? SVC_E_FAILED : 0;
}

// A failing unit does not end the loop: the rest are still told, and one failure is enough to make
// the result SVC_E_FAILED. periodicHandle works the same way.
kerr_t ServerService::notifyPrmChanged() {
    if (!m_Initialized) return SVC_E_NOTINIT;
    kerr_t r = 0;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Units[i] != nullptr && m_Units[i]->notifyPrmChanged() < 0) r = SVC_E_FAILED;
    return r;
}

kerr_t ServerService::periodicHandle(uint32_t elapsedMs) {
    if (!m_Initialized) return SVC_E_NOTINIT;
    kerr_t r = 0;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Units[i] != nullptr && m_Units[i]->periodicHandle(elapsedMs) < 0) r = SVC_E_FAILED;
    return r;
}

// Ends the units' links before the socket's. The table and m_Initialized are kept, so no new
// initialize is needed, or possible, afterwards.
kerr_t ServerService::disconnect() {
    if (!m_Initialized) return SVC_E_NOTINIT;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Units[i] != nullptr) (void)m_Units[i]->disconnect();
    return m_Socket->disconnect() < 0 ? SVC_E_FAILED : 0;
}

// A free unit is passed over even if its stored session id matches, so an id left from an earlier
// connection cannot attract events.
int ServerService::find(int8_t sessionId) const {
    for (uint32_t i = 0; i < m_Count; ++i)
        if (m_Units[i] != nullptr && !m_Units[i]->isFree() && m_Units[i]->sessionId() == sessionId) return (int)i;
    return -1;
}

int8_t ServerService::sessionToFree(uint32_t, const VCOM::VComSocketAddress& peer) {
    uint32_t address = 0;
    if (!m_Initialized || !VCOM::peerAddressOf(peer, address)) return 0;
    // Asked before a slot is chosen, so a peer the filter turns away cannot cost a connected one
    // its unit.
    if (m_Filter != nullptr && !m_Filter->accepts(peer)) return 0;
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    // Slot i describes m_Units[i], which lets the index returned by peerSlotToFree be used on
    // both. Null and free units keep the slot's default values.
    std::vector<VCOM::PeerSlot> table(m_Count);
    for (uint32_t i = 0; i < m_Count; ++i) {
        const ClientUnit* u = m_Units[i];
        if (u == nullptr || u->isFree()) continue;
        table[i].held = true;
        table[i].known = VCOM::peerAddressOf(u->peerAddress(), table[i].address);
        table[i].heardAt = u->heardAt();
        // An online editor keeps its link; a peer that has not said who it
        // is goes before those that have.
        table[i].kept = u->isOnline();
        table[i].yieldsFirst = !u->isHandshakeDone();
    }
    const int32_t i = VCOM::peerSlotToFree(table.data(), m_Count, address, now);
    int32_t family = 0;
    char held[64] = "?", text[64] = "?";
    (void)peer.get(family, text, sizeof text);
    uint32_t more = 0;
    if (i < 0) {
        // Only the log line is rate-limited; the refusal below happens either way.
        if (m_RefusedLog.allow(more))
            K_LOG("[W] ServerService - every unit is taken and no address holds more than %u that may give way: a "
                  "peer at %s is refused (%u more since)\n",
                  (unsigned)VCOM::peerShare(m_Count), text, (unsigned)more);
        return 0;
    }
    (void)m_Units[i]->peerAddress().get(family, held, sizeof held);
    // The silence is an unsigned 32-bit difference and survives a wrap of the millisecond counter:
    // heard at 4294967290 and now 10 gives 16 ms.
    if (m_FreedLog.allow(more))
        K_LOG("[i] ServerService - every unit is taken: unit %d of %s, silent for %u ms, gives way to a peer at %s (%u "
              "more since)\n",
              (int)i, held, (unsigned)(now - table[i].heardAt), text, (unsigned)more);
    // The unit is only named here, not disconnected; its entry in the table is unchanged when this
    // returns.
    return m_Units[i]->sessionId();
}

// On success m_LastCallback is left alone, because the calling callback overwrites it with the
// unit's result.
int ServerService::callbackUnit(int8_t sessionId) {
    if (!m_Initialized) {
        m_LastCallback = SVC_E_NOTINIT;
        return -1;
    }
    const int i = find(sessionId);
    if (i < 0) m_LastCallback = SVC_E_NOUNIT;
    return i;
}

// No unit is looked up, since sessions get theirs in onAccepted.
void ServerService::onConnected(uint32_t, int8_t) { m_LastCallback = 0; }

void ServerService::onAccepted(uint32_t portId, int8_t, int8_t newSessionId) {
    if (!m_Initialized) {
        m_LastCallback = SVC_E_NOTINIT;
        return;
    }
    VCOM::IVCom* session = m_Socket->getSession(newSessionId);
    uint32_t source = 0;
    if (session != nullptr) {
        VCOM::VComSocketAddress peer;
        uint16_t peerPort = 0;
        auto* socket = dynamic_cast<VCOM::VComAbstractSocket*>(session);
        const bool known = socket != nullptr && socket->getDestination(peer, peerPort) >= 0;
        if (known) source = OSSUPPORT::ipv4Of(peer);
        const char* refused = nullptr;
        // With a filter set, a peer whose address cannot be read is refused as well. Without one
        // it goes on, and source stays 0.
        if (m_Filter != nullptr && (!known || !m_Filter->accepts(peer))) refused = "is not among the accepted peers";
        if (refused != nullptr) {
            int32_t family = 0;
            char text[64] = "?";
            (void)peer.get(family, text, sizeof text);
            KLIB::LogSource from(source);
            K_LOG_PEER_KIND(KLIB::logKindOf(refused), "[W] ServerService - a peer at %s %s; closed\n", text, refused);
            (void)session->disconnect();
            // A refusal is a handled outcome, not an error, and it takes no unit.
            m_LastCallback = 0;
            return;
        }
    }
    // The lowest free index wins; the loop condition ends the search at the first hit.
    ClientUnit* free = nullptr;
    for (uint32_t i = 0; i < m_Count && free == nullptr; ++i)
        if (m_Units[i] != nullptr && m_Units[i]->isFree()) free = m_Units[i];
    if (free == nullptr) {
        m_LastCallback = SVC_E_FAILED;
        return;
    }
    {
        // The braces end this object's life before socketAccepted runs.
        KLIB::LogSource from(source);
        if (K_PEER_LINE_ALLOWED("ServerService::socketAccepted"))
            (void)dbgPrintf("ServerService::socketAccepted portId = %d, newSessionId = %d\n", (int)portId,
                            (int)newSessionId);
    }
    const kerr_t r = free->socketAccepted(portId, session, newSessionId);
    m_LastCallback = r < 0 ? SVC_E_FAILED : 0;
}

void ServerService::onConnectionFailed(uint32_t portId, int8_t sessionId, VCOM::ConnectionError error) {
    const int i = callbackUnit(sessionId);
    if (i < 0) return;
    // Declared at function level, so it also covers what the unit logs while handling the event,
    // unlike in onAccepted.
    KLIB::LogSource from(OSSUPPORT::ipv4Of(m_Units[i]->peerAddress()));
    if (K_PEER_LINE_ALLOWED("ServerService::onConnectionFailed"))
        (void)dbgPrintf("ServerService::onConnectionFailed unitId = %d, portId = %d, errCode = %d\n", i,
                        (int)portId, (int)error);
    m_LastCallback = m_Units[i]->socketConnectionFailed(portId, error) < 0 ? SVC_E_FAILED : 0;
}

void ServerService::onDisconnected(uint32_t portId, int8_t sessionId) {
    const int i = callbackUnit(sessionId);
    if (i < 0) return;
    KLIB::LogSource from(OSSUPPORT::ipv4Of(m_Units[i]->peerAddress()));
    if (K_PEER_LINE_ALLOWED("ServerService::onDisconnected"))
        (void)dbgPrintf("ServerService::onDisconnected unitId = %d, portId = %d\n", i, (int)portId);
    m_LastCallback = m_Units[i]->socketDisconnected(portId) < 0 ? SVC_E_FAILED : 0;
}

// Routed without a log line of its own, as is onSent; the unit's result is reduced to 0 or
// SVC_E_FAILED.
void ServerService::onReceived(uint32_t portId, int8_t sessionId) {
    const int i = callbackUnit(sessionId);
    if (i < 0) return;
    m_LastCallback = m_Units[i]->socketReceived(portId) < 0 ? SVC_E_FAILED : 0;
}

void ServerService::onSent(uint32_t portId, int8_t sessionId) {
    const int i = callbackUnit(sessionId);
    if (i < 0) return;
    m_LastCallback = m_Units[i]->socketSent(portId) < 0 ? SVC_E_FAILED : 0;
}

// The service closes nothing itself: what a failed link means is left to the unit.
void ServerService::onCommunicationFailed(uint32_t portId, int8_t sessionId, VCOM::CommError error) {
    const int i = callbackUnit(sessionId);
    if (i < 0) return;
    KLIB::LogSource from(OSSUPPORT::ipv4Of(m_Units[i]->peerAddress()));
    if (K_PEER_LINE_ALLOWED("ServerService::onCommunicationFailed"))
        (void)dbgPrintf("ServerService::onCommunicationFailed unitId = %d, portId = %d, errCode = %d\n", i,
                        (int)portId, (int)error);
    m_LastCallback = m_Units[i]->socketCommunicationFailed(portId, error) < 0 ? SVC_E_FAILED : 0;
}

}  // namespace ComControl
