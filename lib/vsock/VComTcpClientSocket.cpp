#include "vsock/VComTcpClientSocket.h"

#include <string.h>

namespace VCOM {

VComTcpClientSocket::~VComTcpClientSocket() {
    // Stopped while the object is still of this class: the socket task calls
    // its handlers through the mapper until stop unmaps it.
    (void)stop();
}

kerr_t VComTcpClientSocket::connect(const VComSocketAddress& local, const VComSocketAddress& remote,
                                    uint16_t remotePort) {
    if (m_State == STATE_CONNECTED) return VCOM_ALREADY_CONNECTED;
    if (m_State == STATE_CONNECTING) return VCOM_PENDING;
    if (m_State != STATE_IDLE) return VCOM_E_STATE;
    kerr_t status = 0;
    if (!openSocket(NETC_SOCK_TCP_CLIENT, local, 0, TYPE_TCP_CLIENT, status)) return status;
    memset(&m_ConnectEndpoint, 0, sizeof m_ConnectEndpoint);
    m_ConnectEndpoint.port = remotePort;
    (void)remote.get(m_ConnectEndpoint.addr);
    const kerr_t r = vsock_wrappedSocketConnect(m_SocketId, &m_ConnectEndpoint, -1);
    if (r == VSOCK_E_WBLK) {
        m_State = STATE_CONNECTING;
        return VCOM_PENDING;
    }
    if (r == 0) {
        m_State = STATE_CONNECTING;
        (void)onConnected(0);
        return 0;
    }
    // Released at once: a later connect would otherwise make a second
    // socket-layer socket and lose track of this one.
    const kerr_t mapped = errorOccurred(SOCK_ERR_CONNECT, r);
    (void)runDisconnect(true);
    return mapped;
}

kerr_t VComTcpClientSocket::onConnected(int result) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    if (result == VSOCK_E_TIMEOUT) {
        m_Param.flags |= EVENT_CONNECTION_FAILED;
        m_Param.connectionError = CONNECTION_TIMEOUT;
    } else if (result != 0) {
        m_Param.flags |= EVENT_CONNECTION_FAILED;
        m_Param.connectionError = CONNECTION_REFUSED;
    } else {
        m_Destination = m_ConnectEndpoint.addr;
        m_DestinationPort = m_ConnectEndpoint.port;
        m_Param.flags |= EVENT_CONNECTED;
    }
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

}  // namespace VCOM
