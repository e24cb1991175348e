#include "vsock/VComTcpServerSocket.h"

#include <string.h>

#include <new>

#include "klib/klib_heap.h"
#include "vsock/VComOS.h"
#include "vsock/VComSocketMapper.h"

namespace VCOM {

// ---- child --------------------------------------------------------------------

VComTcpServerChildSocket::~VComTcpServerChildSocket() {
    // Stopped while the object is still of this class: the socket task calls
    // its handlers through the mapper until stop unmaps it.
    (void)stop();
}

void VComTcpServerChildSocket::setServer(VComTcpServerSocket* server) {
    // A collection knows the server, not its connections: wake-ups of a
    // connection are made in the server's name.
    setNotifySubject(server);
}

kerr_t VComTcpServerChildSocket::startChild(uint32_t userId, IVComWakeupFunction& wakeup, int32_t socketId,
                                            const VComSocketAddress& peer, uint16_t peerPort) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_pWakeup = &wakeup;
    (void)leaveCriticalSection();
    if (m_State != STATE_IDLE) return VCOM_E_STATE;
    m_SocketId = socketId;
    const int32_t handle = getSocketMapper().addSocket(this);
    if (handle < 0) {
        m_SocketId = -1;
        return VCOM_E_NORES;
    }
    m_UserId = userId;
    m_Handle = handle;
    m_SocketType = TYPE_SERVER_CHILD;
    m_State = STATE_CONNECTED;
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_Destination = peer;
    m_DestinationPort = peerPort;
    m_Param.flags |= EVENT_CONNECTED;
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

kerr_t VComTcpServerChildSocket::runCallbackChild(IVComCallback& callback, int8_t session) {
    return dispatchEvents(callback, session);
}

// ---- server -------------------------------------------------------------------

VComTcpServerSocket::VComTcpServerSocket(uint32_t children) : m_Count(0), m_pChildren(nullptr) {
    memset(&m_AcceptEndpoint, 0, sizeof m_AcceptEndpoint);
    if (children >= 1 && children <= 0xFFFFFF) {
        const uint64_t bytes = (uint64_t)children * sizeof(VComTcpServerChildSocket);
        void* block = bytes <= KLIB::STORAGE_MAX_PAYLOAD
                          ? KLIB::AllocateStorage(0, (unsigned int)bytes, "VCOM::VComTcpServerSocket")
                          : nullptr;
        if (block != nullptr) {
            m_pChildren = static_cast<VComTcpServerChildSocket*>(block);
            for (uint32_t i = 0; i < children; ++i) {
                new (&m_pChildren[i]) VComTcpServerChildSocket();
                m_pChildren[i].setServer(this);
            }
            m_Count = children;
        }
    }
}

VComTcpServerSocket::~VComTcpServerSocket() {
    if (m_pChildren != nullptr) {
        for (uint32_t i = 0; i < m_Count; ++i) m_pChildren[i].~VComTcpServerChildSocket();
        (void)KLIB::ReleaseStorage(m_pChildren);
        m_pChildren = nullptr;
        m_Count = 0;
    }
    (void)VComAbstractSocket::stop();
}

bool VComTcpServerSocket::childHasSocket(uint32_t i) { return m_pChildren[i].getSocketId() >= 0; }

kerr_t VComTcpServerSocket::requestAccept() {
    const kerr_t r = vsock_wrappedSocketAccept(m_SocketId, &m_AcceptEndpoint, -1);
    if (r == VSOCK_E_WBLK) {
        m_State = STATE_WAITING;
        return VCOM_PENDING;
    }
    if (r >= 0) {
        (void)onAccepted(0, r);
        return 0;
    }
    return errorOccurred(SOCK_ERR_ACCEPT, r);
}

kerr_t VComTcpServerSocket::listen(const VComSocketAddress& local, uint16_t port) {
    if (m_State != STATE_IDLE) return VCOM_E_STATE;
    kerr_t status = 0;
    if (!openSocket(NETC_SOCK_TCP_SERVER, local, port, TYPE_SERVER_OR_UDP, status)) return status;
    m_State = STATE_CONNECTED;
    return requestAccept();
}

kerr_t VComTcpServerSocket::accept() {
    if (m_State != STATE_CONNECTED) return VCOM_E_STATE;
    return requestAccept();
}

kerr_t VComTcpServerSocket::stop() {
    for (uint32_t i = 0; i < m_Count; ++i)
        if (childHasSocket(i)) (void)m_pChildren[i].runDisconnect(true);
    return VComAbstractSocket::stop();
}

kerr_t VComTcpServerSocket::onAccepted(int result, int socketId) {
    if (enterCriticalSection() != 0) return VCOM_E_STATE;
    m_Param.flags |= EVENT_ACCEPTED;
    if (result < 0) {
        // A failed accept (no free descriptor, a connection reset before it
        // was taken) still tells the owner, who asks for the next connection;
        // ignoring it would leave the server deaf for good.
        m_Param.acceptedSocketId = -1;
    } else {
        m_Param.peer = m_AcceptEndpoint;
        m_Param.acceptedSocketId = socketId;
    }
    (void)notify();
    (void)leaveCriticalSection();
    return 0;
}

int32_t VComTcpServerSocket::numOfConnection() {
    int32_t n = 0;
    for (uint32_t i = 0; i < m_Count; ++i) n += childHasSocket(i) ? 1 : 0;
    return n;
}

int32_t VComTcpServerSocket::capacityOfConnection() { return (int32_t)m_Count; }

IVCom* VComTcpServerSocket::getSession(int8_t session) {
    if (session == 0) return this;
    const int32_t child = SessionIdToChildId(session);
    if (child < 0 || !childHasSocket((uint32_t)child)) return nullptr;
    return &m_pChildren[child];
}

int32_t VComTcpServerSocket::SessionIdToChildId(int8_t session) {
    if (m_pChildren == nullptr || session < 1 || (uint32_t)session > m_Count) return -1;
    return session - 1;
}

int8_t VComTcpServerSocket::ChildIdToSessionId(int32_t child) { return (int8_t)(child + 1); }

kerr_t VComTcpServerSocket::getChildDestination(int8_t session, VComSocketAddress& address, uint16_t& port) {
    (void)address.initialize();
    port = 0;
    if (m_pChildren == nullptr) return VCOM_E_OTHER;
    const int32_t child = SessionIdToChildId(session);
    if (child < 0 || !childHasSocket((uint32_t)child)) return VCOM_E_PARAM;
    return m_pChildren[child].getDestination(address, port);
}

kerr_t VComTcpServerSocket::disconnect() {
    if (m_pChildren == nullptr) return VCOM_E_OTHER;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (childHasSocket(i)) (void)m_pChildren[i].disconnect();
    return VComAbstractSocket::disconnect();
}

kerr_t VComTcpServerSocket::disconnect(int8_t session) {
    if (m_pChildren == nullptr) return VCOM_E_OTHER;
    if (session == 0) return disconnect();
    const int32_t child = SessionIdToChildId(session);
    if (child < 0 || !childHasSocket((uint32_t)child)) return VCOM_E_PARAM;
    return m_pChildren[child].disconnect();
}

int32_t VComTcpServerSocket::childToFree(IVComCallback& callback, uint32_t uid, const VComSocketAddress& peer) {
    const int32_t child = SessionIdToChildId(callback.sessionToFree(uid, peer));
    if (child < 0 || !childHasSocket((uint32_t)child)) return -1;
    const int8_t session = ChildIdToSessionId(child);
    (void)m_pChildren[child].runDisconnect(true);
    (void)VComDebugOutput("[%d][%d]OnDisconnected\n", (int)uid, (int)session);
    callback.onDisconnected(uid, session);
    return child;
}

kerr_t VComTcpServerSocket::runCallback(IVComCallback& callback) {
    if (m_pChildren == nullptr) return VCOM_E_OTHER;
    if (m_Handle < 0) return VCOM_E_STATE;
    VComSocketCallbackParam snapshot;
    if (takeEvents(snapshot) != 0) return VCOM_E_STATE;
    const uint32_t uid = m_UserId;

    if (snapshot.flags & EVENT_ACCEPTED) {
        m_State = STATE_CONNECTED;
        const int32_t id = snapshot.acceptedSocketId;
        if (id >= 0) {
            int32_t free = -1;
            for (uint32_t i = 0; i < m_Count && free < 0; ++i)
                if (!childHasSocket(i)) free = (int32_t)i;
            const VComSocketAddress peer(snapshot.peer.addr);
            if (free < 0 && m_pWakeup != nullptr) free = childToFree(callback, uid, peer);
            if (free >= 0 && m_pWakeup != nullptr &&
                m_pChildren[free].startChild(uid, *m_pWakeup, id, peer, snapshot.peer.port) == 0) {
                const int8_t session = ChildIdToSessionId(free);
                char text[48] = "";
                int32_t family = 0;
                (void)peer.get(family, text, sizeof text);
                (void)VComDebugOutput("[%d][%d]OnAccepted - [%d]\tIP = %s\tPort = %d\n", (int)uid, 0, (int)session,
                                      text, (int)snapshot.peer.port);
                callback.onAccepted(uid, 0, session);
            } else {
                // Every session busy and none given up for it (or the
                // connection could not be taken): it is closed at once.
                (void)vsock_wrappedSocketShutdown(id);
                (void)vsock_wrappedSocketDeleteSock(id);
                (void)VComDebugOutput("[%d][%d]OnRejected - [%d]\n", (int)uid, 0, (int)id);
            }
        }
        if (m_State == STATE_CONNECTED) (void)requestAccept();
        snapshot.flags &= ~(uint32_t)EVENT_ACCEPTED;
    }

    bool failed = false;
    for (uint32_t i = 0; i < m_Count; ++i)
        if (childHasSocket(i) && KLIB_FAILED(m_pChildren[i].runCallbackChild(callback, ChildIdToSessionId((int32_t)i))))
            failed = true;

    if (KLIB_FAILED(runCallbackSub(callback, 0, snapshot))) failed = true;
    return failed ? VCOM_E_FAIL : VCOM_E_STATE;
}

}  // namespace VCOM
