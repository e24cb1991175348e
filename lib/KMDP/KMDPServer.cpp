/*
 * Turns standing meter requests into UDP packets. A fill pass encodes the due meters at the write
 * index and then closes that buffer; the send stage marks the buffer at the read index as sending
 * and hands it to the transport. The end of a send reaches the accessor, either at once or later
 * through the socket callback, and the owner answers with a release pass, which empties the buffer
 * and moves the read index on. Until that release, run sends nothing further. The buffers get
 * their storage in initialize, so it has to succeed before meters can be filled.
 */
#include "KMDP/KMDPServer.h"

#include <new>

#include "KMDP/CriticalSection.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"
#include "KMDP/KMDPShared_p.h"

namespace KMDP {

namespace {

const char kServerLockName[] = "KMDPVsockServer";

// Senders by socket id, for the socket callback; guarded by the lock above.
KMDPVsockServer* g_senders[kSocketIds] = {nullptr};
// Set and cleared together with the sender entry, so the callback reaches the accessor without
// touching the sender object.
IServerMeterDataAccessor* g_senderAccessors[kSocketIds] = {nullptr};

uint32_t now1ms() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// Wraps around the ring: 30 gives 31, and 31 gives 0.
uint32_t nextIndex(uint32_t i) { return (i + 1) % KMDPServer::BUFFER_COUNT; }

}  // namespace

// ---- transport ----------------------------------------------------------------------

KMDPVsockServer::~KMDPVsockServer() { (void)finalize(); }

int32_t KMDPVsockServer::socketCallback(int32_t socketId, netc_sock_cb_prm* prm) {
    if (prm == nullptr || socketId < 0 || socketId >= (int32_t)kSocketIds || prm->event != NETC_CB_SEND_UDP) return 0;
    CriticalSection* lock = sharedCriticalSection(kServerLockName);
    if (lock == nullptr || lock->enter() != 0) return 0;
    // The lock is held across issueEvent, so finalize cannot clear the entries in the middle of
    // the call.
    if (g_senders[socketId] != nullptr && g_senderAccessors[socketId] != nullptr)
        g_senderAccessors[socketId]->issueEvent(ISSUE_EVENT_SENT);
    (void)lock->leave();
    return 0;
}

// Also re-opens a sender. A null local address fails before the old socket is closed; an address
// that vsock_pton rejects fails after it.
kerr_t KMDPVsockServer::initialize(IServerMeterDataAccessor* accessor, const char* localAddress,
                                   const char* destinationAddress, uint16_t localPort, uint16_t destinationPort) {
    if (localAddress == nullptr) return KMDP_E_FAIL;
    (void)finalize();
    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = NETC_SOCK_UDP;
    p.port = localPort;
    if (vsock_pton(4, localAddress, &p.addr) != 0) return KMDP_E_FAIL;
    CriticalSection* lock = sharedCriticalSection(kServerLockName);
    if (lock == nullptr) return KMDP_E_FAIL;
    m_accessor = accessor;
    memset(&m_destination, 0, sizeof m_destination);
    if (destinationAddress != nullptr) (void)vsock_pton(4, destinationAddress, &m_destination);
    m_port = destinationPort;
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = &KMDPVsockServer::socketCallback;
    const kerr_t id = vsock_wrappedSocketCreateSock(&p, &o);
    // The tables have 64 entries, so the callback could not look up id 64 or above; such a socket
    // is deleted again.
    if (id < 0 || id >= (kerr_t)kSocketIds) {
        if (id >= 0) (void)vsock_wrappedSocketDeleteSock(id);
        return KMDP_E_FAIL;
    }
    m_socket = id;
    // The id is the table index, so registration has to follow creation. Until then the callback
    // finds no entry and drops the event.
    if (lock->enter() == 0) {
        g_senders[id] = this;
        g_senderAccessors[id] = accessor;
        (void)lock->leave();
    }
    return 0;
}

kerr_t KMDPVsockServer::finalize() {
    // Makes a second call harmless, which the destructor relies on after an explicit finalize.
    if (m_socket < 0) return 0;
    (void)vsock_wrappedSocketDeleteSock(m_socket);
    CriticalSection* lock = sharedCriticalSection(kServerLockName);
    if (lock != nullptr && lock->enter() == 0) {
        // Leaves the entry alone if another sender has meanwhile registered under the same id.
        if (g_senders[m_socket] == this) {
            g_senders[m_socket] = nullptr;
            g_senderAccessors[m_socket] = nullptr;
        }
        (void)lock->leave();
    }
    m_socket = -1;
    return 0;
}

kerr_t KMDPVsockServer::sendMeter(MeterBuffer& buffer) {
    if (m_socket < 0) return KMDP_E_FAIL;
    netc_endpoint to;
    memset(&to, 0, sizeof to);
    to.port = m_port;
    to.addr = m_destination;
    const kerr_t r = vsock_wrappedSocketSendUdp(m_socket, buffer.data(), buffer.length(), &to, -1);
    // Still in progress: no event is issued here, as the completion comes through socketCallback.
    if (r == VSOCK_E_WBLK) return 1;
    kerr_t result = 0;
    // The failed mark is set before the event goes out, so the release that answers it finds the
    // final status.
    if (r < 0) {
        (void)buffer.setStatus(MeterBuffer::BUFF_FAILED);
        result = KMDP_E_FAIL;
    }
    // Done at once, either way: the owner still has to release the buffer.
    if (m_accessor != nullptr) m_accessor->issueEvent(ISSUE_EVENT_SENT);
    return result;
}

IComInterfaceServer* makeServerComInterface(int32_t kind) {
    return kind == 0 ? new (std::nothrow) KMDPVsockServer() : nullptr;
}

// ---- server ---------------------------------------------------------------------------

KMDPServer::KMDPServer() : m_buffers(new MeterBuffer[BUFFER_COUNT]) {}

// finalize keeps the transport when closing it fails, so it is deleted here as well; deleting null
// does nothing.
KMDPServer::~KMDPServer() {
    if (m_initialized) (void)finalize();
    delete m_transport;
    delete[] m_buffers;
}

// Can be called again on a running server. Sending is blocked until every step has succeeded, and
// the table of requested meters is left as it is.
kerr_t KMDPServer::initialize(IServerMeterDataAccessor* accessor, const char* localAddress, const SendProductId& id,
                              const char* kind, const char* destinationAddress, uint16_t localPort,
                              uint16_t destinationPort, uint32_t durationSeconds, int32_t transportKind) {
    if (localAddress == nullptr || kind == nullptr || durationSeconds == 0) return KMDP_E_FAIL;
    if (m_initialized && m_transport != nullptr) {
        if (m_transport->finalize() == 0) {
            delete m_transport;
            m_transport = nullptr;
        }
        m_blocked = true;
        m_write = 0;
        m_initialized = false;
    }
    m_accessor = accessor;
    m_transportKind = transportKind;
    delete m_transport;
    m_transport = makeServerComInterface(transportKind);
    // Set before the steps that can fail, so that finalize still works after a failure and gets
    // rid of the transport.
    m_initialized = true;
    if (m_transport == nullptr) return KMDP_E_FAIL;
    kerr_t r = m_transport->initialize(accessor, localAddress, destinationAddress, localPort, destinationPort);
    if (r != 0) return r;
    for (uint32_t i = 0; i < BUFFER_COUNT; ++i) {
        if (m_buffers[i].initialize(id, kind, KMDP_PACKET_SIZE) != 0) return KMDP_E_FAIL;
    }
    m_write = 0;
    m_read = 0;
    // Saturates instead of wrapping: 10 s gives 10000 ms, while 4294967 s or more gives
    // 0xFFFFFFFF, which no elapsed time exceeds, so those requests do not lapse.
    m_timeout = durationSeconds >= 4294967u ? 0xFFFFFFFFu : durationSeconds * 1000u;
    m_blocked = false;
    return 0;
}

// Starting a meter again replaces its request and restarts its timeout, so repeating the call in
// time keeps it alive. With filled at 0 it is due at the next fill pass.
kerr_t KMDPServer::startMeter(MeterId id, uint32_t intervalMs, uint32_t start, uint32_t count) {
    if (!m_initialized) return KMDP_E_FAIL;
    MeterInfo& m = m_meters[id];
    m.id = id;
    m.start = start;
    m.count = count;
    m.interval = intervalMs;
    m.startTime = now1ms();
    m.lastFillTime = 0;
    m.filled = 0;
    m.pending = 0;
    m.active = 1;
    return 0;
}

kerr_t KMDPServer::stopMeter(MeterId id) {
    if (!m_initialized) return KMDP_E_FAIL;
    auto it = m_meters.find(id);
    // The entry is reset, not erased: meter() still finds it, with active 0. An unknown id counts
    // as success.
    if (it != m_meters.end()) it->second = MeterInfo();
    return 0;
}

kerr_t KMDPServer::stopMeter() {
    if (!m_initialized) return KMDP_E_FAIL;
    for (auto& e : m_meters) e.second = MeterInfo();
    return 0;
}

const KMDPServer::MeterInfo* KMDPServer::meter(MeterId id) const {
    auto it = m_meters.find(id);
    return it == m_meters.end() ? nullptr : &it->second;
}

// Encodes one meter straight into the write buffer, bypassing the table. The buffer stays open for
// more blocks until incWritePointer moves on.
kerr_t KMDPServer::addMeter(const MeterInfo& info) {
    if (!m_initialized) return KMDP_E_FAIL;
    if (info.count == 0) return KMDP_E_FAIL;
    MeterBuffer& b = m_buffers[m_write];
    if (b.status() == MeterBuffer::BUFF_SENDING) return KMDP_E_BUSY;
    if (m_accessor == nullptr || m_accessor->encodeMeterPacket(b, info.id, info.start, info.count) < 0)
        return KMDP_E_ACCESSOR;
    // A buffer that already holds blocks may just be full, so the next one can still take this
    // block; an empty one shows that the block is too large for any.
    if (b.isOverflow()) return b.hasBlock() ? KMDP_E_NO_ROOM : KMDP_E_TOO_LARGE;
    return 0;
}

kerr_t KMDPServer::incWritePointer(bool check) {
    if (!m_initialized) return KMDP_E_FAIL;
    const uint32_t next = nextIndex(m_write);
    // Keeps one slot unused so that a full ring differs from an empty one: with read 0 and write
    // 31 the next index is 0, and the step is refused.
    if (check && next == m_read) return KMDP_E_BUSY;
    m_write = next;
    return 0;
}

KMDPServer::FillResult KMDPServer::tryFill(const MeterInfo& info) {
    if (info.count == 0 || m_accessor == nullptr) return FILL_FAILED;
    MeterBuffer& b = m_buffers[m_write];
    if (b.status() == MeterBuffer::BUFF_SENDING) return FILL_FAILED;
    return m_accessor->encodeMeterPacket(b, info.id, info.start, info.count) < 0 ? FILL_FAILED : FILL_OK;
}

// Each path either stamps the fill or sets pending, so a meter that was not encoded is retried at
// the next pass rather than after its interval.
void KMDPServer::fillMeter(MeterInfo& m, uint32_t now) {
    if (tryFill(m) != FILL_OK) {
        m.pending = 1;
        return;
    }
    if (!m_buffers[m_write].isOverflow()) {
        m.lastFillTime = now;
        m.filled = 1;
        return;
    }
    if (!m_buffers[m_write].hasBlock()) {
        // Can never fit a packet: owed again at every pass.
        K_DBGBRK();
        m.pending = 1;
        return;
    }
    const uint32_t next = nextIndex(m_write);
    // The ring is full: unsent packets are kept and the meter waits.
    if (next == m_read) {
        m.pending = 1;
        return;
    }
    m_write = next;
    if (tryFill(m) == FILL_OK) {
        if (!m_buffers[m_write].isOverflow()) {
            m.lastFillTime = now;
            m.filled = 1;
            return;
        }
        if (!m_buffers[m_write].hasBlock()) K_DBGBRK();
    }
    m.pending = 1;
}

// Release, fill and send run in this order, so a single call can free the sent buffer and send the
// next one.
kerr_t KMDPServer::run(uint32_t flags) {
    if (!m_initialized) return KMDP_E_FAIL;
    const uint32_t now = now1ms();
    if (flags & RUN_RELEASE) {
        m_blocked = false;
        MeterBuffer& b = m_buffers[m_read];
        // A free buffer is not skipped, so a release with nothing handed over loses no packet.
        if (b.status() == MeterBuffer::BUFF_SENDING || b.status() == MeterBuffer::BUFF_FAILED) {
            b.clearAllBlocks(true);
            m_read = nextIndex(m_read);
        }
    }
    if (flags & RUN_FILL) {
        for (auto& e : m_meters) {
            MeterInfo& m = e.second;
            if (!m.active) continue;
            // Unsigned subtraction survives the counter's wrap: start 0xFFFFFFF0 and now 0x10 give
            // 32 ms.
            if (now - m.startTime > m_timeout) {
                m = MeterInfo();  // the request has lapsed
                continue;
            }
            // A new request is filled at its first pass, whatever the counter reads.
            if (!m.filled || now - m.lastFillTime >= m.interval || m.pending) {
                m.pending = 0;
                fillMeter(m, now);
            }
        }
        // Closes the packet even if partly filled, so the next pass starts a new one.
        if (m_buffers[m_write].hasBlock()) m_write = nextIndex(m_write);
    }
    (void)sendStage(now);
    return 0;
}

kerr_t KMDPServer::sendStage(uint32_t now) {
    MeterBuffer& b = m_buffers[m_read];
    // A buffer goes to the transport once: it stays handed over (or failed)
    // until the release call frees it.
    if (m_blocked || !b.hasBlock() || b.status() != MeterBuffer::BUFF_FREE || m_transport == nullptr) return 0;
    (void)b.setStatus(MeterBuffer::BUFF_SENDING);
    b.setCurrentTime(now);
    return m_transport->sendMeter(b);
}

// Sends on the owner's demand with the owner's time stamp; 4 means that sending is blocked, and 0
// is also returned when there is nothing to send.
kerr_t KMDPServer::sendMeter(uint32_t now) {
    if (!m_initialized) return KMDP_E_FAIL;
    if (m_blocked) return 4;
    MeterBuffer& b = m_buffers[m_read];
    if (!b.hasBlock() || m_transport == nullptr) return 0;
    (void)b.setStatus(MeterBuffer::BUFF_SENDING);
    b.setCurrentTime(now);
    return m_transport->sendMeter(b);
}

kerr_t KMDPServer::finalize() {
    if (!m_initialized) return KMDP_E_FAIL;
    if (m_transport != nullptr) {
        // If the transport does not close, the server stays initialized and the call can be
        // repeated.
        const kerr_t r = m_transport->finalize();
        if (r != 0) return r;
        delete m_transport;
        m_transport = nullptr;
    }
    m_blocked = true;
    m_write = 0;
    m_initialized = false;
    return 0;
}

}  // namespace KMDP
