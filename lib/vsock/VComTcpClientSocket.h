// A TCP client: connect, then the TCP base's streams and events.
#ifndef VSOCK_VCOMTCPCLIENTSOCKET_H
#define VSOCK_VCOMTCPCLIENTSOCKET_H

#include "vsock/VComAbstractTcpSocket.h"

namespace VCOM {

class VComTcpClientSocket : public VComAbstractTcpSocket {
public:
    VComTcpClientSocket() = default;
    ~VComTcpClientSocket() override;

    // 1 pending (the outcome arrives as onConnected or onConnectionFailed), 0
    // connected at once, 6 already connected, 1 still connecting; 0x80000081
    // in another state or without the shared lock; a mapped error otherwise.
    kerr_t connect(const VComSocketAddress& local, const VComSocketAddress& remote, uint16_t remotePort);

    kerr_t onConnected(int result) override;
};

}  // namespace VCOM

#endif
