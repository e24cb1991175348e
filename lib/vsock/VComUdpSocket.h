// A datagram socket: datagrams of at most 1472 bytes, one send at a time;
// received datagrams wait in the socket layer's queue until the owner reads.
#ifndef VSOCK_VCOMUDPSOCKET_H
#define VSOCK_VCOMUDPSOCKET_H

#include "vsock/VComAbstractSocket.h"

namespace VCOM {

class VComUdpSocket : public VComAbstractSocket {
public:
    static constexpr uint32_t kMaxDatagram = 1472;

    VComUdpSocket();
    ~VComUdpSocket() override;

    // BIND_WILDCARD: datagrams to any of the host's addresses arrive (and the
    // groups joined); `local` is only the source of what is sent.
    // BIND_LOCAL: only datagrams to `local` arrive, and the port stays free
    // on the other addresses.
    enum Bind { BIND_WILDCARD, BIND_LOCAL };
    kerr_t listen(const VComSocketAddress& local, uint16_t port, Bind bind = BIND_WILDCARD);
    // The destination of the datagrams that follow.
    kerr_t sendTo(const VComSocketAddress& address, uint16_t port);
    // The sender of the datagram last read.
    kerr_t receiveFrom(VComSocketAddress& address, uint16_t& port);

    uint32_t getRemainSendBuff() override;
    // One queued datagram: 0 with its length (0 when none is queued).
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override;
    // 1 pending (onSent follows); 0x80000003 for more than 1472 bytes or while
    // a datagram is still pending (nothing is taken then).
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override;

    kerr_t onConnected(int result) override;
    kerr_t onDisconnected(int result) override;
    kerr_t onAccepted(int result, int socketId) override;

protected:
    kerr_t runCallbackSub(IVComCallback& callback, int8_t session, VComSocketCallbackParam& param) override;

private:
    kerr_t sendChunk();

    VComSocketAddress m_SenderAddress;
    uint16_t m_SenderPort;
    uint8_t* m_pSendBuff;
};

}  // namespace VCOM

#endif
