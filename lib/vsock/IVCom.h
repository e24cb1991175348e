// Interfaces and status codes of the VCOM socket classes.
//
// A socket object belongs to the thread that constructed it. Completions
// arrive in the socket task, which only records them and wakes the owner
// through its IVComWakeupFunction; the owner then calls runCallback in its own
// thread, and every event reaches its IVComCallback there.
#ifndef VSOCK_IVCOM_H
#define VSOCK_IVCOM_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace VCOM {

enum : kerr_t {
    VCOM_OK = 0,
    VCOM_PENDING = 1,            // accepted; the outcome arrives as an event
    VCOM_MORE = 2,               // receive delivered data and more may follow
    VCOM_ALREADY_CONNECTED = 6,
    VCOM_E_FAIL = (kerr_t)0x80000000,        // mapper and collection failures
    VCOM_E_PARTIAL = (kerr_t)0x80000003,     // send did not take all (TCP), datagram refused (UDP)
    VCOM_E_UDP_NORES = (kerr_t)0x80000004,   // no resources during a UDP receive
    VCOM_E_TIMEOUT = (kerr_t)0x80000005,
    VCOM_E_PARAM = (kerr_t)0x80000080,
    VCOM_E_STATE = (kerr_t)0x80000081,       // not started, not connected, busy, lock missing
    VCOM_E_OBJECT = (kerr_t)0x80000082,      // the socket layer reported the wrong object state
    VCOM_E_NORES = (kerr_t)0x80000083,       // mapper full, socket layer out of slots
    VCOM_E_OTHER = (kerr_t)0x80000084,       // any other failure; a buffer is missing
    VCOM_E_NO_EVENT = (kerr_t)0x80000085,    // the event does not exist for this kind of socket
};

enum ConnectionError : uint32_t {
    CONNECTION_REFUSED = 0,  // refused or failed
    CONNECTION_TIMEOUT = 1,
    CONNECTION_LOST = 2,     // lost while receiving
};

enum CommError : uint32_t {
    COMM_FAILED = 0,
    COMM_TIMEOUT = 1,
    COMM_OVERRUN = 2,  // datagrams dropped
};

// Session 0 is the socket itself; a TCP server numbers its connections from 1.
class VComSocketAddress;

class IVComCallback {
public:
    virtual void onConnected(uint32_t userId, int8_t session) = 0;
    virtual void onConnectionFailed(uint32_t userId, int8_t session, ConnectionError error) = 0;
    virtual void onDisconnected(uint32_t userId, int8_t session) = 0;
    virtual void onAccepted(uint32_t userId, int8_t session, int8_t childSession) = 0;
    virtual void onReceived(uint32_t userId, int8_t session) = 0;
    virtual void onSent(uint32_t userId, int8_t session) = 0;
    virtual void onCommunicationFailed(uint32_t userId, int8_t session, CommError error) = 0;
    // Whether the owner still owes the peer an answer it has not sent yet:
    // a connection whose peer has closed its side stays open until then.
    virtual bool isAnswerOwed(uint32_t /*userId*/, int8_t /*session*/) { return false; }
    // Every connection of a TCP server is taken and one more arrives from
    // peer: the session the owner gives up for it (closed and reported
    // disconnected before the newcomer takes its number), or 0 to refuse
    // the newcomer.
    virtual int8_t sessionToFree(uint32_t /*userId*/, const VComSocketAddress& /*peer*/) { return 0; }
    virtual ~IVComCallback() = default;
};

class IVCom;

// Called in the socket task with the socket locks held: it must only signal
// the owner's thread and must not call any socket function.
class IVComWakeupFunction {
public:
    virtual kerr_t wakeup(uint16_t taskId, IVCom& socket) = 0;
    virtual ~IVComWakeupFunction() = default;
};

// What owners and collections hold of a socket.
class IVCom {
public:
    virtual kerr_t start(uint32_t userId, IVComWakeupFunction& wakeup) = 0;
    virtual kerr_t stop() = 0;
    virtual uint32_t getUserId() = 0;
    virtual int32_t numOfConnection() = 0;
    virtual int32_t capacityOfConnection() = 0;
    virtual IVCom* getSession(int8_t session) = 0;
    virtual uint32_t getRemainSendBuff() = 0;
    virtual bool isConnected() = 0;
    virtual kerr_t receive(void* buffer, uint32_t size, uint32_t& length) = 0;
    virtual kerr_t send(const void* data, uint32_t length, uint32_t& taken) = 0;
    virtual kerr_t disconnect() = 0;
    virtual kerr_t runCallback(IVComCallback& callback) = 0;
    virtual ~IVCom() = default;
};

}  // namespace VCOM

#endif
