// A listening TCP socket with a fixed number of connections (sessions 1..N),
// all served by the server's owner through the server's runCallback. A
// connection beyond them is closed unless the owner gives up a session for
// it (IVComCallback::sessionToFree).
#ifndef VSOCK_VCOMTCPSERVERSOCKET_H
#define VSOCK_VCOMTCPSERVERSOCKET_H

#include "vsock/VComAbstractTcpSocket.h"

namespace VCOM {

class VComTcpServerSocket;

// One connection of a server; child i is session i + 1.
class VComTcpServerChildSocket : public VComAbstractTcpSocket {
public:
    VComTcpServerChildSocket() = default;
    ~VComTcpServerChildSocket() override;

    kerr_t startChild(uint32_t userId, IVComWakeupFunction& wakeup, int32_t socketId,
                      const VComSocketAddress& peer, uint16_t peerPort);
    kerr_t runCallbackChild(IVComCallback& callback, int8_t session);

private:
    friend class VComTcpServerSocket;
    void setServer(VComTcpServerSocket* server);
};

class VComTcpServerSocket : public VComAbstractTcpSocket {
public:
    // Children 1 <= N <= 0xFFFFFF are made in one block from the global heap;
    // otherwise (or when that fails) there are none and most calls answer
    // 0x80000084.
    explicit VComTcpServerSocket(uint32_t children);
    ~VComTcpServerSocket() override;

    kerr_t listen(const VComSocketAddress& local, uint16_t port);
    kerr_t accept();
    // Closes the sessions first: the socket layer keeps a listener open while
    // any of its connections is.
    kerr_t stop() override;

    int32_t numOfConnection() override;
    int32_t capacityOfConnection() override;
    IVCom* getSession(int8_t session) override;
    kerr_t disconnect() override;
    kerr_t disconnect(int8_t session);
    kerr_t runCallback(IVComCallback& callback) override;
    kerr_t onAccepted(int result, int socketId) override;

    int32_t SessionIdToChildId(int8_t session);
    int8_t ChildIdToSessionId(int32_t child);
    kerr_t getChildDestination(int8_t session, VComSocketAddress& address, uint16_t& port);

private:
    kerr_t requestAccept();
    bool childHasSocket(uint32_t i);
    // Every session busy: the child the owner gives up for a newcomer from
    // peer, closed and reported disconnected; -1 when it keeps them all.
    int32_t childToFree(IVComCallback& callback, uint32_t uid, const VComSocketAddress& peer);

    uint32_t m_Count;
    VComTcpServerChildSocket* m_pChildren;
    netc_endpoint m_AcceptEndpoint;
};

}  // namespace VCOM

#endif
