/*
 * Sends and receives datagrams through the wrapped socket calls, with one buffer that holds the
 * single datagram being sent. A send copies its data there and tries it at once; if the socket
 * would block, m_SendPending stays set and runCallbackSub repeats the attempt on a later sent
 * event. listen has to succeed first, because sendTo, send and receive refuse any state but
 * STATE_CONNECTED. The destination is shared: sendTo writes it and sendChunk copies it, both
 * inside the critical section. receive records the sender that receiveFrom then hands out.
 */
#include "vsock/VComUdpSocket.h"

#include <string.h>

#include "klib/klib_heap.h"
#include "vsock/VComOS.h"

namespace VCOM {

// The allocation may give null; getRemainSendBuff then reports 0 and send returns VCOM_E_OTHER.
VComUdpSocket::VComUdpSocket()
    : m_SenderPort(0),
      m_pSendBuff(static_cast<uint8_t*>(KLIB::AllocateStorage(0, kMaxDatagram, "VCOM::VComUdpSocket"))) {}

// stop comes before the release because sendChunk reads from the buffer.
VComUdpSocket::~VComUdpSocket() {
    (void)stop();
    (void)KLIB::ReleaseStorage(m_pSendBuff);
    m_pSendBuff = nullptr;
}

kerr_t VComUdpSocket::listen(const VComSocketAddress& local, uint16_t port, Bind bind) {
    if (m_State != STATE_IDLE) return VCOM_E_STATE;
    kerr_t status = 0;
    if (!openSocket(NETC_SOCK_UDP, local, port, TYPE_SERVER_OR_UDP, status,
                    bind == BIND_LOCAL ? NETC_SOCK_BIND_ADDR : 0u))
        return status;
    // UDP has no handshake to wait for, so an open socket counts as connected at once.
    m_State = STATE_CONNECTED;
    m_SendPending = 0;
    m_SendRemain = 0;
    return 0;
}

kerr_t VComUdpSocket::sendTo(const VComSocketAddress& address, uint16_t port) {
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    // Address and port change under one lock, so sendChunk cannot pair a new address with an old
    // port.
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_Destination = address;
    m_DestinationPort = port;
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComUdpSocket::receiveFrom(VComSocketAddress& address, uint16_t& port) {
    address = m_SenderAddress;
    port = m_SenderPort;
    return 0;
}

uint32_t VComUdpSocket::getRemainSendBuff() {
    if (m_pSendBuff == nullptr) return 0;
    return m_SendPending ? 0 : kMaxDatagram;
}

kerr_t VComUdpSocket::receive(void* buffer, uint32_t size, uint32_t& length) {
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    (void)m_SenderAddress.initialize();
    // The sender is reset before the read, so a receive that yields nothing does not leave the
    // previous datagram's sender behind.
    m_SenderPort = 0;
    length = 0;
    netc_endpoint sender;
    memset(&sender, 0, sizeof sender);
    kerr_t r = vsock_wrappedSocketRecvUdp(m_SocketId, buffer, size, &sender);
    // A datagram too long for the buffer was dropped (and logged): the one
    // after it is the next to read.
    while (r == VSOCK_E_BOVR) r = vsock_wrappedSocketRecvUdp(m_SocketId, buffer, size, &sender);
    // An empty queue is success with length 0, which is what ends the owner's read loop.
    if (r == VSOCK_E_NODATA) return 0;
    if (r < 0) return errorOccurred(SOCK_ERR_RECV_UDP, r);
    length = (uint32_t)r;
    m_SenderAddress = sender.addr;
    m_SenderPort = sender.port;
    return 0;
}

kerr_t VComUdpSocket::sendChunk() {
    netc_endpoint to;
    memset(&to, 0, sizeof to);
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    (void)m_Destination.get(to.addr);
    to.port = m_DestinationPort;
    (void)leaveCriticalSection();
    const kerr_t r = vsock_wrappedSocketSendUdp(m_SocketId, m_pSendBuff + m_SendPos, m_SendRemain, &to, -1);
    // The buffer and m_SendRemain are left as they are, so the sent event can try the whole
    // datagram again.
    if (r == VSOCK_E_WBLK) {
        m_SendPending = 1;
        return VCOM_PENDING;
    }
    (void)onSent(r);
    return errorOccurred(SOCK_ERR_SEND, r);
}

kerr_t VComUdpSocket::send(const void* data, uint32_t length, uint32_t& taken) {
    taken = 0;
    if (data == nullptr || length == 0) return VCOM_E_PARAM;
    if (m_pSendBuff == nullptr) return VCOM_E_OTHER;
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    if (length > kMaxDatagram || m_SendPending) return VCOM_E_PARTIAL;
    // The copy lets a pending datagram go out later, when the caller's data may be gone.
    memcpy(m_pSendBuff, data, length);
    taken = length;
    m_SendPos = 0;
    m_SendRemain = length;
    return sendChunk();
}

kerr_t VComUdpSocket::onConnected(int) { return VCOM_E_NO_EVENT; }

kerr_t VComUdpSocket::onDisconnected(int) { return 0; }

kerr_t VComUdpSocket::onAccepted(int, int) { return VCOM_E_NO_EVENT; }

kerr_t VComUdpSocket::runCallbackSub(IVComCallback& callback, int8_t session, VComSocketCallbackParam& p) {
    const uint32_t uid = m_UserId;
    if (p.flags & EVENT_RECEIVED) {
        const int32_t r = p.received;
        if (r > 0 || r == VSOCK_E_WBLK) {
            // Several datagrams may be queued for one event: the owner reads
            // until receive gives length 0.
            callback.onReceived(uid, session);
        } else if (r == VSOCK_E_NOMEM) {
            (void)VComDebugOutput("[%d][%d]OnReceive - [errCode = Buffer OverRun]\n", (int)uid, (int)session);
            // The failure is reported first, then the owner is still told to read what is queued.
            callback.onCommunicationFailed(uid, session, COMM_OVERRUN);
            callback.onReceived(uid, session);
        } else if (r == 0) {
            (void)VComDebugOutput("[%d][%d]OnDisconnected\n", (int)uid, (int)session);
            callback.onDisconnected(uid, session);
            (void)runDisconnect(false);
            // Clearing p and returning here also drops a sent event in the same p, so no retry
            // runs after the disconnect.
            memset(&p, 0, sizeof p);
            return 0;
        } else {
            reportConnectionLost(callback, session, r);
            (void)runDisconnect(false);
            memset(&p, 0, sizeof p);
            return 0;
        }
    }
    if (p.flags & EVENT_SENT) {
        const int32_t s = p.sent;
        if (s < 1 && s != VSOCK_E_WBLK) {
            // The datagram is lost, but the next one may go: a failed send
            // must not leave the socket refusing every later one.
            m_SendPending = 0;
            m_SendRemain = 0;
            reportSendFailed(callback, session, s);
        } else if (m_SendRemain > 0) {
            (void)sendChunk();
        } else {
            // Pending is cleared before the callback, so the owner can call send from inside
            // onSent.
            m_SendPending = 0;
            callback.onSent(uid, session);
        }
    }
    return 0;
}

}  // namespace VCOM
