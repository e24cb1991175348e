/*
 * Receives meter datagrams over UDP and feeds their blocks to a data accessor. The socket callback
 * finds the transport by socket id in a table guarded by a shared lock and only notifies the
 * owner. The owner then calls the client's receive, which takes datagrams from the transport one
 * by one; each is checked for its sender and header before its blocks are handed on. All datagrams
 * of a client go through one buffer, so the value pointers an accessor gets are overwritten by the
 * next datagram. The client must be initialized before receive, which fails without a transport.
 */
#include "KMDP/KMDPClient.h"

#include <string.h>

#include <new>

#include "KMDP/CriticalSection.h"
#include "KMDP/KMDPShared_p.h"

namespace KMDP {

namespace {

// Must stay equal to the name that sharedCriticalSection compares with; any other name gets the
// server's lock.
const char kClientLockName[] = "KMDPVsockClient";

// Receivers by socket id, for the socket callback; guarded by the lock above.
KMDPVsockClient* g_receivers[kSocketIds] = {nullptr};

}  // namespace

kerr_t parseMeterPacket(const uint8_t* data, uint32_t length, const SendProductId& id, const char* kind,
                        IClientMeterDataAccessor& accessor) {
    MeterPacketHeader header;
    if (header.setBinary(data, length, nullptr) != 0 || !header.isValid(id, kind)) return KMDP_E_FAIL;
    uint32_t offset = KMDP_HEADER_SIZE;
    MeterDataBlockHeaderEx block;
    for (;;) {
        const uint32_t left = length - offset;
        uint32_t used = 0;
        if (block.setBinaryEx(data + offset, left, &used) != 0) return KMDP_E_FAIL;
        const MeterFormat format = block.getDataFormat();
        if (format < 0) return KMDP_E_FAIL;
        const uint32_t bytes = (uint32_t)block.count() * getDataSize(format);
        // The values must fit into what is left after the block header, so the accessor is never
        // given a length that runs past the datagram.
        if (left - used < bytes) return KMDP_E_FAIL;
        (void)accessor.decodeMeterPacket(block, data + offset + used, bytes);
        // The packet ends at the first block without the next bit; bytes after it are not looked
        // at.
        if (!block.hasNext()) return 0;
        offset += used + bytes;
    }
}

// ---- transport --------------------------------------------------------------------

KMDPVsockClient::~KMDPVsockClient() { (void)finalize(); }

// The lock is held while the owner's callback runs, so finalize cannot clear the slot and return
// in the middle of it. For the same reason the callback must not call finalize itself: it would
// wait for a lock its own task holds.
int32_t KMDPVsockClient::socketCallback(int32_t socketId, netc_sock_cb_prm* prm) {
    if (prm == nullptr || socketId < 0 || socketId >= (int32_t)kSocketIds) return 0;
    CriticalSection* lock = sharedCriticalSection(kClientLockName);
    if (lock == nullptr || lock->enter() != 0) return 0;
    KMDPVsockClient* self = g_receivers[socketId];
    // VSOCK_E_NOMEM is the one negative result that still notifies the owner.
    if (self != nullptr && prm->event == NETC_CB_RECV_UDP && (prm->result >= 0 || prm->result == VSOCK_E_NOMEM) &&
        self->m_callback != nullptr && self->m_client != nullptr)
        self->m_callback->onReceivedMeterPacket(*self->m_client);
    (void)lock->leave();
    return 0;
}

kerr_t KMDPVsockClient::initialize(IClientMeterDataAccessor* accessor, IKMDPClientCallback* callback,
                                   KMDPClient* client, const char* localAddress, const char* groupAddress,
                                   uint16_t port) {
    // Checked before the old socket is closed, so a call with a null address leaves a running
    // transport as it was.
    if (localAddress == nullptr) return KMDP_E_FAIL;
    (void)finalize();
    m_accessor = accessor;
    m_callback = callback;
    m_client = client;
    m_port = port;
    memset(&m_group, 0, sizeof m_group);
    // A missing or unreadable group is no error: the address stays all zero, fails the multicast
    // test below and the socket receives without a group.
    if (groupAddress == nullptr || vsock_pton(4, groupAddress, &m_group) != 0) memset(&m_group, 0, sizeof m_group);
    CriticalSection* lock = sharedCriticalSection(kClientLockName);
    if (lock == nullptr) return KMDP_E_FAIL;

    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = NETC_SOCK_UDP;
    p.port = port;
    if (vsock_pton(4, localAddress, &p.addr) != 0) return KMDP_E_FAIL;
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = &KMDPVsockClient::socketCallback;
    const kerr_t id = vsock_wrappedSocketCreateSock(&p, &o);
    // The id is used as an index into g_receivers, so a socket whose id is too large is deleted
    // again and refused.
    if (id < 0 || id >= (kerr_t)kSocketIds) {
        if (id >= 0) (void)vsock_wrappedSocketDeleteSock(id);
        return KMDP_E_FAIL;
    }
    m_socket = id;

    // IPv4 multicast addresses have a first byte of 224 to 239: 239 is joined, 240 is not.
    if (m_group.family == NETC_AF_INET && m_group.addr[0] >= 224 && m_group.addr[0] <= 239) {
        // The group is joined on the interface that has the bound address.
        for (int32_t i = 0;; ++i) {
            netc_if_addr list[8];
            const kerr_t n = vsock_wrappedSocketGetLocalAddr(i, 4, list, 8);
            // A negative answer ends the walk over the interfaces.
            if (n < 0) break;
            bool found = false;
            for (kerr_t k = 0; k < n && k < 8; ++k)
                if (memcmp(list[k].addr, p.addr.addr, 4) == 0) found = true;
            if (found) {
                // When joining fails, m_interface stays -1, so finalize has no group to leave;
                // initialize still returns 0.
                if (vsock_wrappedSocketAddMulticastAddr(i, &m_group) == 0) m_interface = i;
                break;
            }
        }
    }
    // Entered last, when the members the callback reads are set. Until then socketCallback finds
    // an empty slot and does nothing.
    if (lock->enter() == 0) {
        g_receivers[m_socket] = this;
        (void)lock->leave();
    }
    return 0;
}

// Can be called repeatedly: m_interface and m_socket go back to -1, and a later call finds nothing
// to release.
kerr_t KMDPVsockClient::finalize() {
    if (m_interface >= 0) {
        (void)vsock_wrappedSocketDelMulticastAddr(m_interface, &m_group);
        m_interface = -1;
    }
    if (m_socket < 0) return 0;
    (void)vsock_wrappedSocketDeleteSock(m_socket);
    CriticalSection* lock = sharedCriticalSection(kClientLockName);
    if (lock != nullptr && lock->enter() == 0) {
        // The socket is already deleted here, so its id may have been given to another transport
        // that has registered itself; only an own entry is cleared.
        if (g_receivers[m_socket] == this) g_receivers[m_socket] = nullptr;
        (void)lock->leave();
    }
    m_socket = -1;
    return 0;
}

kerr_t KMDPVsockClient::receive(uint8_t* buffer, uint32_t size, uint32_t* length) {
    if (length == nullptr) return KMDP_E_FAIL;
    *length = 0;
    if (m_socket < 0 || buffer == nullptr) return KMDP_E_FAIL;
    netc_endpoint from;
    kerr_t n = vsock_wrappedSocketRecvUdp(m_socket, buffer, size, &from);
    // Longer than any meter packet: the socket layer dropped it, and the
    // next one is read.
    while (n == VSOCK_E_BOVR) n = vsock_wrappedSocketRecvUdp(m_socket, buffer, size, &from);
    // Leaves the length at 0 with a good status, which is what ends the loop in
    // KMDPClient::receive.
    if (n == VSOCK_E_NODATA || n == 0) return 0;
    if (n < 0) return KMDP_E_FAIL;
    *length = (uint32_t)n;
    if (m_client == nullptr || m_accessor == nullptr) return KMDP_E_FAIL;
    // Tested before parsing, so nothing from another sender reaches the accessor. The length is
    // already set, which tells this refusal from an empty queue.
    if (!m_client->acceptsSource(from.addr)) return KMDP_E_FAIL;
    return parseMeterPacket(buffer, (uint32_t)n, m_client->productId(), m_client->kind(), *m_accessor);
}

IComInterfaceClient* makeClientComInterface(int32_t kind) {
    return kind == 0 ? new (std::nothrow) KMDPVsockClient() : nullptr;
}

// ---- client -----------------------------------------------------------------------

KMDPClient::KMDPClient() : m_buffer(new uint8_t[KMDP_PACKET_SIZE]) {}

KMDPClient::~KMDPClient() {
    if (m_initialized) (void)finalize();
    // finalize has already deleted the transport and set it to null if it succeeded; this covers
    // one that failed to finalize.
    delete m_transport;
    delete[] m_buffer;
}

kerr_t KMDPClient::initialize(IClientMeterDataAccessor* accessor, IKMDPClientCallback* callback,
                              const char* localAddress, const SendProductId& id, const char* kind,
                              const char* groupAddress, uint16_t port, int32_t transportKind) {
    // Looking one character past the limit tells a kind of exactly KMDP_KIND_LENGTH characters,
    // which is accepted, from a longer one.
    if (localAddress == nullptr || kind == nullptr || strnlen(kind, KMDP_KIND_LENGTH + 1) > KMDP_KIND_LENGTH)
        return KMDP_E_FAIL;
    if (m_transport != nullptr) {
        // A transport that fails to finalize is kept and initialized again below instead of being
        // replaced.
        if (m_transport->finalize() == 0) {
            delete m_transport;
            m_transport = nullptr;
        }
    }
    // Set before the transport is made, so finalize is also accepted after an initialize that
    // failed further down.
    m_initialized = true;
    m_accessor = accessor;
    m_transportKind = transportKind;
    m_id = id;
    memset(m_kind, 0, sizeof m_kind);
    memcpy(m_kind, kind, strnlen(kind, KMDP_KIND_LENGTH));
    if (m_transport == nullptr) m_transport = makeClientComInterface(transportKind);
    if (m_transport == nullptr) return KMDP_E_FAIL;
    return m_transport->initialize(accessor, callback, this, localAddress, groupAddress, port);
}

kerr_t KMDPClient::setSource(const char* address) {
    m_source = netc_addr{};
    m_sourceSet = false;
    if (address == nullptr || address[0] == 0) return 0;
    // Set before the text is parsed, so an unreadable address does not fall back to accepting
    // every source.
    m_sourceSet = true;
    return vsock_pton(NETC_AF_INET, address, &m_source) == 0 ? 0 : KMDP_E_FAIL;
}

bool KMDPClient::acceptsSource(const netc_addr& from) const {
    if (!m_sourceSet) return true;
    return m_source.family == NETC_AF_INET && from.family == NETC_AF_INET && memcmp(from.addr, m_source.addr, 4) == 0;
}

kerr_t KMDPClient::receive() {
    if (m_transport == nullptr) return KMDP_E_FAIL;
    kerr_t r = 0;
    for (;;) {
        uint32_t length = 0;
        r = m_transport->receive(m_buffer, KMDP_PACKET_SIZE, &length);
        // A refused datagram ends the loop too; those queued behind it wait for the next call.
        if (r < 0 || length == 0) return r;
    }
}

kerr_t KMDPClient::finalize() {
    if (!m_initialized) return KMDP_E_FAIL;
    if (m_transport == nullptr) return 0;
    const kerr_t r = m_transport->finalize();
    // On failure the transport is kept, so finalize can be called again.
    if (r == 0) {
        delete m_transport;
        m_transport = nullptr;
    }
    return r;
}

}  // namespace KMDP
