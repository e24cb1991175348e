#include "dbgc/console/LowIOEtherServer.h"

#include <stdio.h>

#include <new>

#include "dbgc/dbgc_Shared_p.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"
#include "vsock/VComSocketAddress.h"
#include "vsock/VComTcpServerSocket.h"

namespace DBGC {

namespace {
const kerr_t E_BUSY = (kerr_t)0x80000003;
const int kSendTries = 10;
// Other threads' texts waiting for the owner; beyond this they are dropped.
const size_t kPendingLimit = 64 * 1024;
const uint32_t kLoopbackNetwork = 0x7F000000u;  // 127.0.0.0/8
const uint32_t kLoopbackMask = 0xFF000000u;

// a.b.c.d as a << 24 | ... | d and as text; false for anything but IPv4.
bool ipv4Of(const VCOM::VComSocketAddress& address, uint32_t& value, char* text, unsigned int size) {
    int32_t family = 0;
    uint8_t b[4] = {};
    if (address.get(family, text, size) < 0 || family != 4 || address.get(b, sizeof b) < 0) return false;
    value = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    return true;
}
}  // namespace

LowIOEtherServer::LowIOEtherServer(unsigned short port, bool allAddresses)
    : m_port(port), m_allAddresses(allAddresses), m_mutex("LowIOEtherServer") {}

LowIOEtherServer::~LowIOEtherServer() { (void)finalize(); }

kerr_t LowIOEtherServer::initialize(IDebugConsoleLowIOCallback& callback) {
    (void)finalize();
    VCOM::VComTcpServerSocket* socket = new (std::nothrow) VCOM::VComTcpServerSocket(1);
    if (!socket) return E_FAIL;
    {
        TMS::TMSMutexLocker lock(m_mutex);
        m_socket = socket;
        m_callback = &callback;
    }
    m_owner.store(std::this_thread::get_id());
    m_admitted = false;
    {
        std::lock_guard<std::mutex> pending(m_pendingLock);
        m_pending.clear();
    }
    const VCOM::VComSocketAddress address(4, m_allAddresses ? "0.0.0.0" : "127.0.0.1");
    if (socket->start(0, *this) < 0 || socket->listen(address, m_port) < 0) {
        // A channel that listens nowhere keeps no socket: isListening()
        // answers false, and the next initialize starts afresh.
        (void)finalize();
        return E_FAIL;
    }
    return 0;
}

kerr_t LowIOEtherServer::finalize() {
    TMS::TMSMutexLocker lock(m_mutex);
    delete m_socket;
    m_socket = nullptr;
    return 0;
}

kerr_t LowIOEtherServer::receive(unsigned char* buffer, unsigned int size, unsigned int* received) {
    if (!buffer || size == 0) return E_FAIL;
    TMS::TMSMutexLocker lock(m_mutex);
    if (!m_socket || !m_admitted) return E_FAIL;
    VCOM::IVCom* connection = m_socket->getSession(1);
    if (!connection) return E_FAIL;
    uint32_t length = 0;
    const kerr_t r = connection->receive(buffer, size, length);
    if (received) *received = r < 0 ? 0 : length;
    return r < 0 ? E_FAIL : 0;
}

kerr_t LowIOEtherServer::send(const unsigned char* data, unsigned int size, unsigned int* sent) {
    if (!data || size == 0) return E_FAIL;
    if (std::this_thread::get_id() == m_owner.load()) {
        flushPending();
        return sendOwned(data, size, sent);
    }
    IDebugConsoleLowIOCallback* callback = nullptr;
    {
        TMS::TMSMutexLocker lock(m_mutex);
        if (!m_socket) return E_FAIL;
        callback = m_callback;
    }
    {
        std::lock_guard<std::mutex> pending(m_pendingLock);
        if (m_pending.size() + size > kPendingLimit) return E_BUSY;
        m_pending.append(reinterpret_cast<const char*>(data), size);
    }
    if (sent) *sent = size;
    if (callback) callback->onLowIOWakeup(*this);
    return 0;
}

void LowIOEtherServer::flushPending() {
    std::string text;
    {
        std::lock_guard<std::mutex> pending(m_pendingLock);
        text.swap(m_pending);
    }
    if (text.empty()) return;
    unsigned int taken = 0;
    if (sendOwned(reinterpret_cast<const unsigned char*>(text.data()), (unsigned int)text.size(), &taken) == 0)
        return;
    // Not sent now: it goes first at the next run, before anything newer.
    std::lock_guard<std::mutex> pending(m_pendingLock);
    if (text.size() + m_pending.size() <= kPendingLimit) m_pending.insert(0, text);
}

kerr_t LowIOEtherServer::sendOwned(const unsigned char* data, unsigned int size, unsigned int* sent) {
    TMS::TMSMutexLocker lock(m_mutex);
    if (!m_socket || !m_admitted) return E_FAIL;
    VCOM::IVCom* connection = m_socket->getSession(1);
    if (!connection) return E_FAIL;
    bool lastBusy = false;
    // Whole texts only, and only a few short yields, so that a slow client
    // cannot hold the console thread (or a printing thread) for long.
    for (int attempt = 0; attempt < kSendTries; ++attempt) {
        if (connection->getRemainSendBuff() >= size) {
            uint32_t taken = 0;
            const kerr_t r = connection->send(data, size, taken);
            if (r >= 0) {
                if (sent) *sent = taken;
                return 0;
            }
            if (r != E_BUSY) return r;
            lastBusy = true;
        } else {
            lastBusy = false;
        }
        (void)oswrap_WaiTsk(0);
    }
    return lastBusy ? E_BUSY : E_FAIL;
}

// Not under the mutex: the events print (banner, echo) and printing takes the
// debug output's section before this channel's mutex, as dbgPrintf on other
// threads does; holding the mutex here would invert that order. The socket is
// only deleted by finalize, on this same owner thread.
kerr_t LowIOEtherServer::runCallback() {
    if (!m_socket) return 0;
    flushPending();
    const kerr_t r = m_socket->runCallback(*this) < 0 ? E_FAIL : 0;
    flushPending();
    return r;
}

kerr_t LowIOEtherServer::describePeer(char* text, unsigned int size) {
    if (text == nullptr || size == 0) return E_FAIL;
    text[0] = '\0';
    TMS::TMSMutexLocker lock(m_mutex);
    if (!m_socket || !m_socket->getSession(1)) return E_FAIL;
    VCOM::VComSocketAddress address;
    uint16_t port = 0;
    if (m_socket->getChildDestination(1, address, port) < 0) return E_FAIL;
    char host[64] = {};
    int32_t family = 0;
    if (address.get(family, host, sizeof host) < 0) return E_FAIL;
    (void)snprintf(text, size, "%s:%u", host, (unsigned)port);
    return 0;
}

kerr_t LowIOEtherServer::disconnectPeer() {
    TMS::TMSMutexLocker lock(m_mutex);
    if (!m_socket || !m_socket->getSession(1)) return E_FAIL;
    return m_socket->disconnect(1) < 0 ? E_FAIL : 0;
}

kerr_t LowIOEtherServer::wakeup(uint16_t, VCOM::IVCom&) {
    if (m_callback) m_callback->onLowIOWakeup(*this);
    return 0;
}

bool LowIOEtherServer::admit(int8_t session) {
    VCOM::VComSocketAddress address;
    uint16_t peerPort = 0;
    char text[64] = "?";
    uint32_t value = 0;
    bool known = false;
    {
        TMS::TMSMutexLocker lock(m_mutex);
        if (!m_socket) return false;
        known = m_socket->getChildDestination(session, address, peerPort) >= 0 &&
                ipv4Of(address, value, text, sizeof text);
    }
    m_admitted = known && ((value & kLoopbackMask) == kLoopbackNetwork || m_maintenance.accepts(value));
    if (m_admitted) return true;
    // Nothing is sent to it meanwhile (the line below goes out on this
    // channel too): the connection closes on its own time.
    {
        TMS::TMSMutexLocker lock(m_mutex);
        if (m_socket) (void)m_socket->disconnect(session);
    }
    uint32_t held = 0;
    if (m_refusedLog.allow(held))
        K_LOG("[W] LowIOEtherServer - port %u: %s:%u is refused: beyond loopback only maintenance peers (%s) are "
              "served (%u more refused)\n",
              (unsigned)m_port, KLIB::LogText(text).c_str(), (unsigned)peerPort,
              m_maintenance.describe().empty() ? "none set" : m_maintenance.describe().c_str(), (unsigned)held);
    return false;
}

void LowIOEtherServer::onAccepted(uint32_t, int8_t, int8_t childSession) {
    if (!admit(childSession)) return;
    if (m_callback) m_callback->onLowIOPrepared(*this);
}

void LowIOEtherServer::onReceived(uint32_t, int8_t) {
    if (m_callback) m_callback->onLowIOReceived(*this);
}

}  // namespace DBGC
