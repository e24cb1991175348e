// Base of every VCOM socket: the owner, the socket-layer socket, the pending
// events the socket task posts, and the dispatch entry point.
//
// Locks, in the only order they are taken: the socket-layer table lock
// (held by the socket task around a completion), "SEM_SMAP" (the mapper),
// "SEM_SOCK" (one semaphore for the pending-event records and destinations of
// every VCOM socket), a collection's "SEM_VCC", and last the owner's wake-up.
// The streams and the rest of an object belong to the owner's thread.
#ifndef VSOCK_VCOMABSTRACTSOCKET_H
#define VSOCK_VCOMABSTRACTSOCKET_H

#include <stdint.h>

#include "TMS/KDataStream.h"
#include "vsock/IVCom.h"
#include "vsock/VComSocketAddress.h"
#include "vsock/vsock.h"

namespace VCOM {

class VComAbstractSocket : public IVCom {
public:
    // The operation a socket-layer code came from.
    enum SockErrType : int32_t {
        SOCK_ERR_CREATE = 0,
        SOCK_ERR_ACCEPT = 2,
        SOCK_ERR_CONNECT = 3,
        SOCK_ERR_RECV_TCP = 4,
        SOCK_ERR_SEND = 5,
        SOCK_ERR_RECV_UDP = 6,
    };

    enum : uint32_t {
        EVENT_CONNECTED = 0x01,
        EVENT_CONNECTION_FAILED = 0x02,
        EVENT_DISCONNECTED = 0x04,
        EVENT_ACCEPTED = 0x08,
        EVENT_RECEIVED = 0x10,
        EVENT_SENT = 0x20,
        EVENT_READ_AGAIN = 0x40,  // the owner read from the receive stream
    };

    enum : int32_t {
        TYPE_NONE = 0,
        TYPE_TCP_CLIENT = 1,
        TYPE_SERVER_OR_UDP = 2,
        TYPE_SERVER_CHILD = 3,
    };

    enum : int32_t {
        STATE_IDLE = 0,
        STATE_CONNECTING = 1,
        STATE_WAITING = 3,  // server waiting for a connection
        STATE_CONNECTED = 4,  // connected, listening or bound
    };

    struct VComSocketCallbackParam {
        uint32_t flags;
        uint32_t connectionError;  // a ConnectionError
        netc_endpoint peer;        // of an accepted connection
        int32_t acceptedSocketId;
        int32_t received;
        int32_t sent;
    };

    VComAbstractSocket();
    ~VComAbstractSocket() override;
    VComAbstractSocket(const VComAbstractSocket&) = delete;
    VComAbstractSocket& operator=(const VComAbstractSocket&) = delete;

    kerr_t start(uint32_t userId, IVComWakeupFunction& wakeup) override;
    kerr_t stop() override;
    uint32_t getUserId() override;
    int32_t numOfConnection() override;
    int32_t capacityOfConnection() override;
    IVCom* getSession(int8_t session) override;
    uint32_t getRemainSendBuff() override;
    bool isConnected() override;
    kerr_t disconnect() override;
    kerr_t runCallback(IVComCallback& callback) override;

    // Event handlers: called in the socket task through the mapper (or by the
    // owner itself); each records the event and wakes the owner.
    virtual kerr_t onConnected(int result) = 0;
    virtual kerr_t onDisconnected(int result) = 0;
    virtual kerr_t onAccepted(int result, int socketId) = 0;
    virtual kerr_t onReceived(int result);
    // Also moves the chunk in flight on by the bytes sent.
    virtual kerr_t onSent(int result);

    kerr_t reset();
    // Closes the socket-layer socket and forgets it; unmapFirst removes the
    // object from the mapper first, so that the close reports nothing back.
    kerr_t runDisconnect(bool unmapFirst);
    kerr_t notify();
    kerr_t errorOccurred(SockErrType type, int code);
    int32_t getSocketId();
    int32_t getSocketType();
    kerr_t getDestination(VComSocketAddress& address, uint16_t& port);
    // The socket's own address and port: for an accepted connection the
    // address its peer reached.
    kerr_t getLocalAddress(VComSocketAddress& address, uint16_t& port);
    // 0, or 0x80000081 when "SEM_SOCK" is missing; the caller must then leave
    // the shared fields alone.
    kerr_t enterCriticalSection();
    kerr_t leaveCriticalSection();
    // The function placed in every option record the classes create.
    static netc_sock_callback getVSockCallback();

protected:
    virtual kerr_t runCallbackSub(IVComCallback& callback, int8_t session, VComSocketCallbackParam& param) = 0;

    // Takes and clears the pending-event record (under the shared lock).
    kerr_t takeEvents(VComSocketCallbackParam& snapshot);
    // Takes the pending events and hands them to the owner as `session`.
    kerr_t dispatchEvents(IVComCallback& callback, int8_t session);
    // True when the shared lock exists (making it if needed): sockets are only
    // created once it does, so no event can ever arrive without it.
    static bool sharedLockReady();
    // The option record of every socket-layer socket the classes create.
    static netc_sock_option socketOption();
    // Makes the socket-layer socket (once the shared lock exists) and maps
    // this object to it. False with `status` set when nothing was opened.
    bool openSocket(int32_t kind, const VComSocketAddress& local, uint16_t port, int32_t type, kerr_t& status,
                    uint32_t flags = 0);
    // Tell the owner of a lost connection (a failed receive) or a failed send;
    // `code` is the socket-layer result.
    void reportConnectionLost(IVComCallback& callback, int8_t session, int32_t code);
    void reportSendFailed(IVComCallback& callback, int8_t session, int32_t code);
    // The object named in wake-ups: the socket itself, or a server for its
    // connections, so that the owner dispatches through the server.
    void setNotifySubject(IVCom* subject) { m_pNotifySubject = subject; }

    uint32_t m_UserId;
    IVComWakeupFunction* m_pWakeup;
    uint16_t m_OwnerTaskId;
    int32_t m_Handle;
    int32_t m_SocketId;
    int32_t m_SocketType;
    int32_t m_State;
    KLIB::KDataStream<unsigned char> m_ReceiveStream;
    KLIB::KDataStream<unsigned char> m_SendStream;
    int32_t m_HeldReceiveLength;
    uint8_t m_SendPending;
    // The chunk in flight in the send buffer: where it goes on, what is left.
    uint32_t m_SendPos;
    uint32_t m_SendRemain;
    // TCP: the peer has closed its sending side; the connection ends once
    // what the owner sends in answer has left.
    bool m_PeerClosed;
    VComSocketCallbackParam m_Param;
    VComSocketAddress m_Destination;
    uint16_t m_DestinationPort;

private:
    IVCom* m_pNotifySubject;
};

// A socket-layer status as a VCOM status.
kerr_t VComMapSocketStatus(VComAbstractSocket::SockErrType type, int code);

}  // namespace VCOM

#endif
