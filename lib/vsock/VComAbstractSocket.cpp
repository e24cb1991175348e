/*
 * Carries results from the socket task to the thread that owns a socket. The socket layer calls
 * vsockCallback, the mapper passes the event to the object, and a handler such as onReceived
 * records it in m_Param under the shared semaphore and wakes the owner. The owner's runCallback
 * then takes the whole record and hands it to the derived class's runCallbackSub. start() has to
 * come before a socket is opened, because it clears the fields, and stop() ends the use. The
 * streams are not covered by the semaphore and belong to the owner's thread.
 */
#include "vsock/VComAbstractSocket.h"

#include <string.h>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap_life.h"
#include "vsock/VComOS.h"
#include "vsock/VComSocketMapper.h"

namespace VCOM {

namespace {

// Made by the first socket of each life of the OS wrapper: a new thread
// system hands its ids out afresh.
OSWRAP::LifeSemaphore g_sockSem("SEM_SOCK");

bool ensureSockSem() { return g_sockSem.ensure() != 0; }

int32_t vsockCallback(int32_t socketId, netc_sock_cb_prm* prm) {
    if (prm == nullptr) return 0;
    // Not found: nobody owns the socket (any more). For an accepted connection
    // the negative answer makes the socket layer close it.
    return getSocketMapper().runCallback(socketId, prm);
}

}  // namespace

// No data counts as success and a would-block as pending, so callers can tell waiting from
// failing. The operation matters only for lack of memory, where a UDP receive has a status of its
// own.
kerr_t VComMapSocketStatus(VComAbstractSocket::SockErrType type, int code) {
    switch (code) {
    case 0:
    case VSOCK_E_NODATA: return VCOM_OK;
    case VSOCK_E_PAR: return VCOM_E_PARAM;
    case VSOCK_E_NOEXS: return VCOM_E_STATE;
    case VSOCK_E_OBJ: return VCOM_E_OBJECT;
    case VSOCK_E_NOMEM: return type == VComAbstractSocket::SOCK_ERR_RECV_UDP ? VCOM_E_UDP_NORES : VCOM_E_NORES;
    case VSOCK_E_WBLK: return VCOM_PENDING;
    case VSOCK_E_TIMEOUT: return VCOM_E_TIMEOUT;
    default: return VCOM_E_OTHER;
    }
}

VComAbstractSocket::VComAbstractSocket()
    : m_UserId(0),
      m_pWakeup(nullptr),
      m_OwnerTaskId(0),
      m_Handle(-1),
      m_SocketId(-1),
      m_SocketType(TYPE_NONE),
      m_State(STATE_IDLE),
      m_HeldReceiveLength(0),
      m_SendPending(0),
      m_SendPos(0),
      m_SendRemain(0),
      m_PeerClosed(false),
      m_DestinationPort(0),
      m_pNotifySubject(this) {
    memset(&m_Param, 0, sizeof m_Param);
    if (!ensureSockSem()) K_LOG("[E] VComAbstractSocket::VComAbstractSocket - no semaphore SEM_SOCK\n");
    (void)VComGetTaskId(m_OwnerTaskId);
}

VComAbstractSocket::~VComAbstractSocket() {
    // A derived class has closed the socket already; this catches the rest.
    if (m_SocketId >= 0 || m_Handle >= 0) (void)runDisconnect(true);
}

bool VComAbstractSocket::sharedLockReady() { return ensureSockSem(); }

kerr_t VComAbstractSocket::enterCriticalSection() {
    if (!ensureSockSem()) {
        (void)VComDebugOutput("[E] VComAbstractSocket::enterCriticalSection - no SEM_SOCK\n");
        K_LOG("[E] VComAbstractSocket::enterCriticalSection - no semaphore SEM_SOCK\n");
        return VCOM_E_STATE;
    }
    return VComWaiSem(g_sockSem.get());
}

kerr_t VComAbstractSocket::leaveCriticalSection() {
    // Only looks the semaphore up, unlike entering, which may make it: one made at this point
    // would never have been taken by this caller.
    const uint16_t id = g_sockSem.get();
    if (id == 0) return VCOM_E_STATE;
    return VComSigSem(id);
}

netc_sock_callback VComAbstractSocket::getVSockCallback() { return &vsockCallback; }

netc_sock_option VComAbstractSocket::socketOption() {
    netc_sock_option o;
    memset(&o, 0, sizeof o);
    o.flags = NETC_CB_OPTION;
    o.callback = getVSockCallback();
    return o;
}

bool VComAbstractSocket::openSocket(int32_t kind, const VComSocketAddress& local, uint16_t port, int32_t type,
                                    kerr_t& status, uint32_t flags) {
    // No socket without the lock its events are posted under.
    if (!sharedLockReady()) {
        status = VCOM_E_STATE;
        return false;
    }
    netc_sock_param p;
    memset(&p, 0, sizeof p);
    p.kind = kind;
    p.port = port;
    p.flags = flags;
    (void)local.get(p.addr);
    const netc_sock_option o = socketOption();
    const kerr_t id = vsock_wrappedSocketCreateSock(&p, &o);
    if (id < 0) {
        status = errorOccurred(SOCK_ERR_CREATE, id);
        return false;
    }
    // Set before addSocket, which is given nothing but this object and so can learn the socket id
    // only from it.
    m_SocketType = type;
    m_SocketId = id;
    const int32_t handle = getSocketMapper().addSocket(this);
    if (handle < 0) {
        (void)vsock_wrappedSocketDeleteSock(id);
        (void)reset();
        status = VCOM_E_NORES;
        return false;
    }
    m_Handle = handle;
    status = 0;
    return true;
}

// Clears the fields without closing anything, so an object with an open socket must go through
// stop() or runDisconnect() first, or the socket id is lost. The wake-up pointer is set under the
// lock because notify() reads it there from the socket task.
kerr_t VComAbstractSocket::start(uint32_t userId, IVComWakeupFunction& wakeup) {
    (void)reset();
    m_UserId = userId;
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_pWakeup = &wakeup;
    (void)leaveCriticalSection();
    return 0;
}

// The socket goes first and the wake-up pointer last. Clearing the pointer under the lock waits
// for a notify() that is still running, and a later one finds null, so the owner's wake-up object
// is no longer used afterwards.
kerr_t VComAbstractSocket::stop() {
    (void)runDisconnect(true);
    (void)reset();
    m_UserId = 0;
    if (enterCriticalSection() == 0) {
        m_pWakeup = nullptr;
        (void)leaveCriticalSection();
    }
    return 0;
}

uint32_t VComAbstractSocket::getUserId() { return m_UserId; }

int32_t VComAbstractSocket::numOfConnection() { return m_State == STATE_CONNECTED ? 1 : 0; }

int32_t VComAbstractSocket::capacityOfConnection() { return 1; }

IVCom* VComAbstractSocket::getSession(int8_t session) {
    (void)session;
    return this;
}

// Counts room in the stream only; a chunk already moved to the socket-layer send buffer no longer
// takes any of it.
uint32_t VComAbstractSocket::getRemainSendBuff() { return m_SendStream.capacity() - m_SendStream.count(); }

bool VComAbstractSocket::isConnected() { return m_State == STATE_CONNECTED; }

// Goes through the derived class's handler. In the TCP class that only posts EVENT_DISCONNECTED,
// and the socket is closed in the owner's next runCallback.
kerr_t VComAbstractSocket::disconnect() { return onDisconnected(0); }

// Copying and clearing happen under one hold of the lock, so an event posted meanwhile lands
// either in this snapshot or in the next one, and is not lost between the two. Without the lock
// the snapshot is all zero, which reads as no event.
kerr_t VComAbstractSocket::takeEvents(VComSocketCallbackParam& snapshot) {
    if (enterCriticalSection() != 0) {
        memset(&snapshot, 0, sizeof snapshot);
        return VCOM_E_STATE;
    }
    snapshot = m_Param;
    memset(&m_Param, 0, sizeof m_Param);
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComAbstractSocket::dispatchEvents(IVComCallback& callback, int8_t session) {
    if (m_Handle < 0) return VCOM_E_STATE;
    VComSocketCallbackParam snapshot;
    const kerr_t r = takeEvents(snapshot);
    if (r != 0) return r;
    // The lock is released by now: the handlers run from here post new events themselves and have
    // to take it again.
    return runCallbackSub(callback, session, snapshot);
}

kerr_t VComAbstractSocket::runCallback(IVComCallback& callback) { return dispatchEvents(callback, 0); }

// Forgets the socket but does not close it; runDisconnect() does that before calling here. The
// user id and the wake-up pointer stay, so the owner can open another socket without a new
// start(). When the lock is missing, the owner's fields are cleared all the same and the shared
// ones are left alone.
kerr_t VComAbstractSocket::reset() {
    m_Handle = -1;
    m_SocketId = -1;
    m_SocketType = TYPE_NONE;
    m_State = STATE_IDLE;
    m_ReceiveStream.clear();
    m_SendStream.clear();
    m_HeldReceiveLength = 0;
    m_SendPending = 0;
    m_PeerClosed = false;
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    memset(&m_Param, 0, sizeof m_Param);
    (void)m_Destination.initialize();
    m_DestinationPort = 0;
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComAbstractSocket::runDisconnect(bool unmapFirst) {
    VComSocketMapper& mapper = getSocketMapper();
    if (unmapFirst && m_SocketId >= 0) (void)mapper.deleteSocket(m_SocketId);
    // A connection that was accepted but not yet handed to a session has no
    // other owner: close it, or it would stay open (and keep the listener
    // from closing) for good.
    int32_t orphan = -1;
    if (enterCriticalSection() == 0) {
        if ((m_Param.flags & EVENT_ACCEPTED) != 0) {
            orphan = m_Param.acceptedSocketId;
            // Taken out of the record together with the id, so that a later takeEvents() cannot
            // hand out a connection that is closed below.
            m_Param.flags &= ~(uint32_t)EVENT_ACCEPTED;
            m_Param.acceptedSocketId = -1;
        }
        (void)leaveCriticalSection();
    }
    // Closed only after the lock is left: the socket layer's table lock comes before SEM_SOCK in
    // the lock order, and calling in while holding the semaphore could deadlock with the socket
    // task.
    if (orphan >= 0) (void)vsock_wrappedSocketDeleteSock(orphan);
    kerr_t r = 0;
    if (m_SocketId >= 0) {
        (void)vsock_wrappedSocketShutdown(m_SocketId);
        r = vsock_wrappedSocketDeleteSock(m_SocketId);
        (void)mapper.deleteSocket(m_SocketId);
    }
    (void)reset();
    // The result is that of the delete alone, and the object is reset even when the delete failed.
    return VComMapSocketStatus(SOCK_ERR_CREATE, r);
}

kerr_t VComAbstractSocket::notify() {
    // Called with the shared lock held, which also guards the wake-up pointer.
    if (m_pWakeup == nullptr) return VCOM_E_STATE;
    return m_pWakeup->wakeup(m_OwnerTaskId, *m_pNotifySubject);
}

// Tests the mapped status and not the raw code, so VSOCK_E_NODATA, which maps to VCOM_OK, leaves
// no trace line.
kerr_t VComAbstractSocket::errorOccurred(SockErrType type, int code) {
    const kerr_t mapped = VComMapSocketStatus(type, code);
    if (KLIB_FAILED(mapped))
        (void)VComDebugOutput("[%d][%d]errorOccurred - [type = %d][errCode = 0x%08X]\n", (int)m_UserId, 0, (int)type,
                              (unsigned)code);
    return mapped;
}

// The result is a byte count, 0 for the peer's close, or a negative code. There is room for one
// only, and a second would overwrite it; the TCP class therefore asks for more bytes only once the
// owner's run has moved the last ones to the stream.
kerr_t VComAbstractSocket::onReceived(int result) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_Param.flags |= EVENT_RECEIVED;
    m_Param.received = result;
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComAbstractSocket::onSent(int result) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    if (result >= 0) {
        // Limited to what is left, so that m_SendRemain cannot wrap below zero. Of a chunk of
        // 10000 bytes with 4000 sent, the position becomes 4000 and 6000 remain, which the owner's
        // next run sends. A negative result moves nothing.
        const uint32_t n = (uint32_t)result < m_SendRemain ? (uint32_t)result : m_SendRemain;
        m_SendPos += n;
        m_SendRemain -= n;
    }
    m_Param.flags |= EVENT_SENT;
    m_Param.sent = result;
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

// Reports only and leaves the socket open; the TCP class closes it after this call. The code
// changes the trace text, while the owner is told CONNECTION_LOST in both cases.
void VComAbstractSocket::reportConnectionLost(IVComCallback& callback, int8_t session, int32_t code) {
    if (code == VSOCK_E_OBJ)
        (void)VComDebugOutput("[%d][%d]OnConnectionFailed - [errCode = VSOCK_E_OBJ]\n", (int)m_UserId, (int)session);
    else
        (void)VComDebugOutput("[%d][%d]OnConnectionFailed - [errCode = 0x%08X]\n", (int)m_UserId, (int)session,
                              (unsigned)code);
    callback.onConnectionFailed(m_UserId, session, CONNECTION_LOST);
}

// A timeout is told apart from other failures for the owner. The connection is not ended here, and
// the TCP class goes on using it after a failed send.
void VComAbstractSocket::reportSendFailed(IVComCallback& callback, int8_t session, int32_t code) {
    if (code == VSOCK_E_TIMEOUT) {
        (void)VComDebugOutput("[%d][%d]OnCommunicationFailed - [errCode = VSOCK_E_TIMEOUT]\n", (int)m_UserId,
                              (int)session);
        callback.onCommunicationFailed(m_UserId, session, COMM_TIMEOUT);
    } else {
        (void)VComDebugOutput("[%d][%d]OnCommunicationFailed - [errCode = 0x%08X]\n", (int)m_UserId, (int)session,
                              (unsigned)code);
        callback.onCommunicationFailed(m_UserId, session, COMM_FAILED);
    }
}

int32_t VComAbstractSocket::getSocketId() { return m_SocketId; }

int32_t VComAbstractSocket::getSocketType() { return m_SocketType; }

kerr_t VComAbstractSocket::getLocalAddress(VComSocketAddress& address, uint16_t& port) {
    // Zeroed first, so the port is 0 on every failing path, also when the endpoint was read but
    // its address could not be set.
    port = 0;
    if (m_SocketId < 0) return VCOM_E_STATE;
    netc_endpoint local;
    memset(&local, 0, sizeof local);
    const kerr_t r = vsock_wrappedSocketGetLocalEndpoint(m_SocketId, &local);
    if (r != 0) return VComMapSocketStatus(SOCK_ERR_CREATE, r);
    if (address.set(local.addr) != 0) return VCOM_E_OTHER;
    port = local.port;
    return 0;
}

// Address and port are copied under one hold of the lock, so they belong to the same peer. On
// failure both outputs keep what the caller had in them, unlike the port in getLocalAddress().
kerr_t VComAbstractSocket::getDestination(VComSocketAddress& address, uint16_t& port) {
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    address = m_Destination;
    port = m_DestinationPort;
    (void)leaveCriticalSection();
    return 0;
}

}  // namespace VCOM
