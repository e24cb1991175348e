/*
 * Runs the health-report service on one thread loop: onInitialize builds the socket, the SCP
 * server and two timers, and the timer and event handlers then drive the collect task and the
 * report task. Socket activity comes in through wakeup(), which posts EVENT_SOCKET to the thread
 * concerned; the handler there runs the socket's callbacks, and m_PeerNaming passes them on to
 * m_pServer. m_pSocket and m_pServer are the shared state: either may be null after a failed
 * start, and the event handler tests both before it lets a callback run. onFinalize undoes the
 * set-up, with the server destroyed between the socket's stop and its deletion.
 */
#include "OrvaneV2I/OrvaneV2iServerThread.h"

#include <new>
#include <string>

#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/V2iRequestPeer.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"
#include "vsock/VComSocketAddress.h"
#include "vsock/VComTcpServerSocket.h"

namespace ORVANE {

namespace {

constexpr kerr_t kV2iThreadFail = (kerr_t)0x80000000;
constexpr unsigned int kV2iThreadPeriodMs = 100;

// The first negative status, else the base's: an OR of two error codes would
// be a third.
kerr_t v2iFirstFailure(kerr_t base, kerr_t collect, kerr_t server) {
    // The order of the tests sets the priority: with base 0, collect 0x80000000 and server also
    // negative, collect's status is returned. When none is negative the base's status is kept,
    // even a positive one.
    if (base < 0) return base;
    if (collect < 0) return collect;
    if (server < 0) return server;
    return base;
}

}  // namespace

// The collect task takes the facades of the base class, which is complete before any member is
// built. The counter gets m_CriticalSection in the body, when every member exists.
OrvaneV2iServerThread::OrvaneV2iServerThread() : OrvaneAppThread(1), m_CollectTask(facades()) {
    (void)Get1SecCounter::getInstance().initialize(m_CriticalSection);
}

// Releasing here and not in the base's destructor matters: by then the members are gone and
// virtual calls no longer reach this class's overrides.
OrvaneV2iServerThread::~OrvaneV2iServerThread() {
    // The loop stops before the counter lets go of the section it reads under.
    (void)release();
    (void)Get1SecCounter::getInstance().finalize();
}

VCOM::VComTcpServerSocket* OrvaneV2iServerThread::createSocket() {
    // A failed allocation gives null instead of an exception; onInitialize tests for it.
    return new (std::nothrow) VCOM::VComTcpServerSocket(SESSION_NUM);
}

SCP::IScpServer* OrvaneV2iServerThread::createServer() { return SCP::createScpServer(0); }

kerr_t OrvaneV2iServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    // Its clients' writes are the user's: held while a client's memories are
    // put back.
    MMS::WriteHold::takePart(true);
    // Configured before the gate is described in the log and before the server gets it as its
    // filter.
    m_Gate.configure();
    m_pSocket = createSocket();
    // Leaving here means no server and no timers; onFinalize then has nothing of this class to
    // undo, and EVENT_SOCKET is answered with 0.
    if (m_pSocket == nullptr) {
        K_LOG("[E] OrvaneV2iServerThread - no listening socket\n");
        return kV2iThreadFail;
    }
    // Kept in a named string because both the address and the log line below use its characters.
    const std::string listen = OrvaneSCPPeerGate::listenAddress();
    const VCOM::VComSocketAddress address(4, listen.c_str());
    (void)m_pSocket->start(0, *this);
    (void)m_pSocket->listen(address, V2I_PORT);
    K_LOG("[i] OrvaneV2iServerThread - health reports on %s:%u for %s\n", listen.c_str(), (unsigned)V2I_PORT,
          m_Gate.describe().c_str());
    m_pServer = createServer();
    if (m_pServer == nullptr) {
        K_LOG("[E] OrvaneV2iServerThread - no SCP server\n");
        return kV2iThreadFail;
    }
    // The server is handed the address of a member, so it has to be destroyed before this object
    // is.
    m_pServer->setPeerFilter(&m_Gate);
    // A failure of either task does not cut the set-up short: both are initialised, the timers
    // start, and the first negative status is returned at the end.
    const kerr_t collect = m_CollectTask.onInitializeV2iCollect();
    const kerr_t server = m_ServerTask.onInitializeV2iServer(m_pServer, m_pSocket, V2iServerWakeupFunction);
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_CYCLIC, kV2iThreadPeriodMs, false, *this);
    (void)timers.getTimer(TIMER_CYCLIC).start();
    // Repeating and running: the report task closes its check windows on it.
    (void)timers.addTimer(TIMER_PENDING, kV2iThreadPeriodMs, false, *this);
    (void)timers.getTimer(TIMER_PENDING).start();
    return v2iFirstFailure(result, collect, server);
}

kerr_t OrvaneV2iServerThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    // A second call finds the pointer null and does the base's part alone.
    if (m_pSocket != nullptr) {
        TMS::ThreadTimerManager& timers = getTimerManager();
        (void)timers.getTimer(TIMER_CYCLIC).stop();
        (void)timers.getTimer(TIMER_PENDING).stop();
        (void)m_pSocket->stop();
        // The socket is already stopped, so the server goes first and the socket it was used with
        // after it. Nulling both pointers makes a late EVENT_SOCKET harmless to handle: its test
        // fails and it returns 0.
        if (m_pServer != nullptr) (void)SCP::destroyScpServer(m_pServer);
        m_pServer = nullptr;
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    return result;
}

kerr_t OrvaneV2iServerThread::onChangeStatus(TMS::ThreadStatus status, const TMS::MessageDataMap& arguments) {
    // Read before the base handles the change, since afterwards the status may already be the new
    // one. The collect task hears of STOP to RUN; a change to RUN from another status does not
    // reach it.
    const TMS::ThreadStatus previous = getStatus();
    const kerr_t result = OrvaneAppThread::onChangeStatus(status, arguments);
    if (status == TMS::RUN && previous == TMS::STOP) return m_CollectTask.onChangeStatusV2iCollect();
    return result;
}

kerr_t OrvaneV2iServerThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    switch (timerId) {
    case TIMER_CYCLIC: {
        // The report task gets its turn in the same tick even when collecting fails; the failure
        // shows in the returned status.
        const kerr_t collect = m_CollectTask.onCyclicEventV2iCollect();
        const kerr_t server = m_ServerTask.onCyclicEventV2iServer();
        return v2iFirstFailure(result, collect, server);
    }
    case TIMER_PENDING: return m_ServerTask.onPendingEventV2iServer();
    default: return result;
    }
}

kerr_t OrvaneV2iServerThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case EVENT_SOCKET:
        // A server that failed to come up is never run, even with its socket
        // open.
        if (m_pSocket != nullptr && m_pServer != nullptr) {
            // The callbacks may set a peer name through name(). It is cleared once they have all
            // run, so that later log lines do not carry it, and the status is held in r meanwhile.
            const kerr_t r = m_pSocket->runCallback(m_PeerNaming);
            V2I::setV2iRequestPeer(nullptr);
            return r;
        }
        return 0;
    case EVENT_MEM_CHANGE: return m_ServerTask.onMemChangeV2iServer();
    default: return kV2iThreadFail;
    }
}

kerr_t OrvaneV2iServerThread::onChangeRunMode(RUNMODE mode) { return m_CollectTask.onChangeRunModeV2iCollect(mode); }

kerr_t OrvaneV2iServerThread::onChangeMMSStatus(MMSSTAT state) {
    // The facades exist before the task hears of state 1 and are gone
    // before it hears of state 2.
    (void)OrvaneAppThread::onChangeMMSStatus(state);
    return m_CollectTask.onChangeMMSStatusV2iCollect();
}

kerr_t OrvaneV2iServerThread::onChangeMMSParam() { return m_CollectTask.onChangeMMSParamV2iCollect(); }

kerr_t OrvaneV2iServerThread::onIPAddressChanged() { return m_CollectTask.onChangeIPAddressV2iCollect(); }

kerr_t OrvaneV2iServerThread::wakeup(uint16_t taskId, VCOM::IVCom&) {
    // The event moves the work into the loop of the thread that taskId names, instead of running
    // callbacks in the caller. An id without a thread is ignored.
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId)) (void)thread->sendEvent(EVENT_SOCKET);
    return 0;
}

uint32_t get1SecCount() { return Get1SecCounter::getInstance().getCount(); }

void OrvaneV2iServerThread::PeerNamingCallback::name(int8_t session) {
    VCOM::VComSocketAddress address;
    uint16_t port = 0;
    int32_t family = 0;
    char text[64] = {};
    // The order counts: the address is turned into text only after the socket has filled it in.
    // Any failure clears the name, so a request is not logged under the previous peer.
    if (m_owner.m_pSocket == nullptr || m_owner.m_pSocket->getChildDestination(session, address, port) < 0 ||
        address.get(family, text, sizeof text) < 0) {
        V2I::setV2iRequestPeer(nullptr);
        return;
    }
    const std::string peer = std::string(text) + ":" + std::to_string(port);
    V2I::setV2iRequestPeer(peer.c_str());
}

// Like the other callbacks here, this uses m_pServer without a test: they are run from the
// EVENT_SOCKET branch, which has checked it.
void OrvaneV2iServerThread::PeerNamingCallback::onConnected(uint32_t userId, int8_t session) {
    m_owner.m_pServer->onConnected(userId, session);
}
void OrvaneV2iServerThread::PeerNamingCallback::onConnectionFailed(uint32_t userId, int8_t session,
                                                                   VCOM::ConnectionError error) {
    m_owner.m_pServer->onConnectionFailed(userId, session, error);
}
void OrvaneV2iServerThread::PeerNamingCallback::onDisconnected(uint32_t userId, int8_t session) {
    m_owner.m_pServer->onDisconnected(userId, session);
}
void OrvaneV2iServerThread::PeerNamingCallback::onAccepted(uint32_t userId, int8_t session, int8_t childSession) {
    m_owner.m_pServer->onAccepted(userId, session, childSession);
}
void OrvaneV2iServerThread::PeerNamingCallback::onReceived(uint32_t userId, int8_t session) {
    // Named before the server gets the data, because the requests are handled, and logged, inside
    // that call.
    name(session);
    m_owner.m_pServer->onReceived(userId, session);
}
void OrvaneV2iServerThread::PeerNamingCallback::onSent(uint32_t userId, int8_t session) {
    m_owner.m_pServer->onSent(userId, session);
}
void OrvaneV2iServerThread::PeerNamingCallback::onCommunicationFailed(uint32_t userId, int8_t session,
                                                                      VCOM::CommError error) {
    m_owner.m_pServer->onCommunicationFailed(userId, session, error);
}

int8_t OrvaneV2iServerThread::PeerNamingCallback::sessionToFree(uint32_t userId, const VCOM::VComSocketAddress& peer) {
    return m_owner.m_pServer->sessionToFree(userId, peer);
}

}  // namespace ORVANE
