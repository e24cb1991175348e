// Base of the TCP sockets: a receive stream and a send stream of 15000 bytes
// each over 10000-byte socket-layer buffers, so that owners read and write
// any amount while the socket layer handles one request at a time.
#ifndef VSOCK_VCOMABSTRACTTCPSOCKET_H
#define VSOCK_VCOMABSTRACTTCPSOCKET_H

#include "vsock/VComAbstractSocket.h"

namespace VCOM {

class VComAbstractTcpSocket : public VComAbstractSocket {
public:
    static constexpr uint32_t kBufferSize = 10000;
    static constexpr uint32_t kStreamSize = 15000;

    VComAbstractTcpSocket();
    ~VComAbstractTcpSocket() override;

    // 2 when bytes were delivered (the owner is told again, so it reads until
    // a call delivers nothing), 0 when there was nothing.
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override;
    // 0 or 1 when every byte was taken, 0x80000003 when the stream had room
    // for fewer (taken says how many).
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override;

    kerr_t onConnected(int result) override;
    kerr_t onDisconnected(int result) override;
    kerr_t onAccepted(int result, int socketId) override;

    kerr_t requestSend();
    kerr_t requestReceive();

protected:
    kerr_t runCallbackSub(IVComCallback& callback, int8_t session, VComSocketCallbackParam& param) override;
    // Posts an event under the shared lock and wakes the owner.
    kerr_t post(uint32_t flag);

    uint8_t* m_pReceiveBuff;
    uint8_t* m_pSendBuff;
    netc_endpoint m_ConnectEndpoint;
};

}  // namespace VCOM

#endif
