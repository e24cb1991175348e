#include "vsock/VComAbstractTcpSocket.h"

#include <string.h>

#include "klib/klib_heap.h"
#include "vsock/VComOS.h"

namespace VCOM {

VComAbstractTcpSocket::VComAbstractTcpSocket()
    : m_pReceiveBuff(static_cast<uint8_t*>(KLIB::AllocateStorage(0, kBufferSize, "VCOM::VComAbstractTcpSocket"))),
      m_pSendBuff(static_cast<uint8_t*>(KLIB::AllocateStorage(0, kBufferSize, "VCOM::VComAbstractTcpSocket"))) {
    memset(&m_ConnectEndpoint, 0, sizeof m_ConnectEndpoint);
    (void)m_ReceiveStream.initialize(0, kStreamSize);
    (void)m_SendStream.initialize(0, kStreamSize);
}

VComAbstractTcpSocket::~VComAbstractTcpSocket() {
    // Stopped (and so closed) before the buffers go: the socket task must
    // never write into freed buffers.
    (void)stop();
    (void)KLIB::ReleaseStorage(m_pReceiveBuff);
    (void)KLIB::ReleaseStorage(m_pSendBuff);
    m_pReceiveBuff = nullptr;
    m_pSendBuff = nullptr;
}

kerr_t VComAbstractTcpSocket::post(uint32_t flag) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_Param.flags |= flag;
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComAbstractTcpSocket::receive(void* buffer, uint32_t size, uint32_t& length) {
    length = 0;
    if (buffer == nullptr) return VCOM_E_PARAM;
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    if (m_ReceiveStream.isEmpty() || size == 0) return 0;
    length = m_ReceiveStream.popBlock(static_cast<unsigned char*>(buffer), size);
    (void)post(EVENT_READ_AGAIN);
    return VCOM_MORE;
}

kerr_t VComAbstractTcpSocket::send(const void* data, uint32_t length, uint32_t& taken) {
    taken = 0;
    if (data == nullptr || length == 0) return VCOM_E_PARAM;
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    const uint32_t n = m_SendStream.pushBlock(static_cast<const unsigned char*>(data), length);
    taken = n;
    const kerr_t r = requestSend();
    return n == length ? r : VCOM_E_PARTIAL;
}

kerr_t VComAbstractTcpSocket::requestSend() {
    if (m_pSendBuff == nullptr) return VCOM_E_OTHER;
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    if (m_SendPending != 0 || m_SendStream.isEmpty()) return 0;
    const uint32_t n = m_SendStream.popBlock(m_pSendBuff, kBufferSize);
    m_SendPos = 0;
    m_SendRemain = n;
    // What the OS takes at once is sent here, in the owner's thread: the
    // socket task only sees chunks that have to wait for room.
    const kerr_t r = vsock_wrappedSocketSendTcpAtOnce(m_SocketId, m_pSendBuff, n, -1);
    if (r == VSOCK_E_WBLK) {
        m_SendPending = 1;
        return VCOM_PENDING;
    }
    if (r < 0) {
        (void)onSent(r);
        return errorOccurred(SOCK_ERR_SEND, r);
    }
    // Still one chunk a completion: the next one follows once the owner has
    // been told of this one, as after a report of the socket task.
    m_SendPending = 1;
    (void)onSent(r);
    return 0;
}

kerr_t VComAbstractTcpSocket::requestReceive() {
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    // Bytes (or the peer's close, or an error) the OS holds already are taken
    // here and posted like a completion of the socket task, so the owner's
    // next run delivers them in order; only an empty socket arms the task.
    int32_t result = 0;
    const kerr_t r = vsock_wrappedSocketRecvTcpAtOnce(m_SocketId, m_pReceiveBuff, kBufferSize, -1, &result);
    if (r == VSOCK_E_WBLK) return VCOM_PENDING;
    if (r == 0) {
        (void)onReceived(result);
        return 0;
    }
    return errorOccurred(SOCK_ERR_RECV_TCP, r);
}

kerr_t VComAbstractTcpSocket::onConnected(int) { return VCOM_E_NO_EVENT; }

kerr_t VComAbstractTcpSocket::onAccepted(int, int) { return VCOM_E_NO_EVENT; }

kerr_t VComAbstractTcpSocket::onDisconnected(int) { return post(EVENT_DISCONNECTED); }

kerr_t VComAbstractTcpSocket::runCallbackSub(IVComCallback& callback, int8_t session, VComSocketCallbackParam& p) {
    const uint32_t uid = m_UserId;
    if (p.flags & EVENT_CONNECTED) {
        m_State = STATE_CONNECTED;
        (void)VComDebugOutput("[%d][%d]OnConnected\n", (int)uid, (int)session);
        callback.onConnected(uid, session);
        (void)requestReceive();
    }
    if (p.flags & EVENT_CONNECTION_FAILED) {
        (void)runDisconnect(false);
        const ConnectionError error = (ConnectionError)p.connectionError;
        memset(&p, 0, sizeof p);
        (void)VComDebugOutput("[%d][%d]OnConnectionFailed - [errCode = %d]\n", (int)uid, (int)session, (int)error);
        callback.onConnectionFailed(uid, session, error);
        return 0;
    }
    if (p.flags & EVENT_DISCONNECTED) {
        (void)runDisconnect(false);
        memset(&p, 0, sizeof p);
        (void)VComDebugOutput("[%d][%d]OnDisconnected\n", (int)uid, (int)session);
        callback.onDisconnected(uid, session);
        return 0;
    }
    if (p.flags & EVENT_RECEIVED) {
        const int32_t r = p.received;
        if (r > 0 || r == VSOCK_E_WBLK) {
            // A retry carries the length held back from the last run.
            const uint32_t length = r == VSOCK_E_WBLK ? (uint32_t)m_HeldReceiveLength : (uint32_t)r;
            const uint32_t room = m_ReceiveStream.capacity() - m_ReceiveStream.count();
            if (room < length) {
                // No room: keep the chunk, let the owner drain the stream, and
                // try again on the next run. Nothing is dropped.
                m_HeldReceiveLength = (int32_t)length;
                callback.onReceived(uid, session);
                (void)onReceived(VSOCK_E_WBLK);
            } else {
                (void)m_ReceiveStream.pushBlock(m_pReceiveBuff, length);
                m_HeldReceiveLength = 0;
                callback.onReceived(uid, session);
                (void)requestReceive();
            }
        } else if (r == 0) {
            // The peer has sent its last bytes (it may still read): what came
            // before is the owner's to read and answer, and the connection
            // closes once those answers have left (below).
            m_PeerClosed = true;
            callback.onReceived(uid, session);
        } else {
            reportConnectionLost(callback, session, r);
            (void)runDisconnect(false);
            memset(&p, 0, sizeof p);
            return 0;
        }
    }
    if (p.flags & EVENT_READ_AGAIN) callback.onReceived(uid, session);
    if (p.flags & EVENT_SENT) {
        const int32_t s = p.sent;
        if (s > 0 || s == VSOCK_E_WBLK) {
            if (m_SendRemain > 0) {
                const kerr_t r =
                    vsock_wrappedSocketSendTcpAtOnce(m_SocketId, m_pSendBuff + m_SendPos, m_SendRemain, -1);
                if (r == VSOCK_E_WBLK) {
                    m_SendPending = 1;
                } else {
                    if (r >= 0 && (uint32_t)r < m_SendRemain) m_SendPending = 1;
                    (void)onSent(r);
                }
            } else {
                m_SendPending = 0;
                callback.onSent(uid, session);
                (void)requestSend();
            }
        } else {
            // The failed chunk is given up, so that the connection, still
            // open, sends again: with the flag left set, every later
            // send would only queue.
            m_SendPending = 0;
            m_SendPos = 0;
            m_SendRemain = 0;
            reportSendFailed(callback, session, s);
            // Nobody reads what is left once the peer has closed too.
            if (m_PeerClosed) m_SendStream.clear();
        }
    }
    if (m_PeerClosed && m_State == STATE_CONNECTED && m_SendPending == 0 && m_SendStream.isEmpty() &&
        !callback.isAnswerOwed(uid, session)) {
        (void)VComDebugOutput("[%d][%d]OnDisconnected\n", (int)uid, (int)session);
        callback.onDisconnected(uid, session);
        (void)runDisconnect(false);
        memset(&p, 0, sizeof p);
    }
    return 0;
}

}  // namespace VCOM
