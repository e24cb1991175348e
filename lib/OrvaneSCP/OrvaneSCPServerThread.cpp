/*
 * Accepts the remote clients' connections, lets the SCP server run their commands and streams
 * meters to the sessions that ask for them. Socket wake-ups, timers and messages arrive on this
 * thread's loop through the base class, which calls the hooks defined here. A session number from
 * 0 to 9 is the index into the meter senders and the recorded peers, and session n is the socket's
 * child n + 1. The socket must exist before the server, which is given a pointer to it, and must
 * outlive it. Scene notices from the base go out through the server as snapshot changes.
 */
#include "OrvaneSCP/OrvaneSCPServerThread.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "KMDP/KMDPTypes.h"
#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpTypes.h"
#include "TMS/AbstractMessage.h"
#include "devctrl/IFacade.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/VComSocketAddress.h"
#include "vsock/VComTcpServerSocket.h"

namespace ORVANE {

namespace {

constexpr kerr_t kScpThreadFail = (kerr_t)0x80000000;
constexpr unsigned int kScpThreadStatusField = 7;
const char kScpThreadService[] = "_kpa-scp";
const char kScpThreadRole[] = "RESPONDER";
const char kScpThreadProductName[] = "RV8";
const char kScpThreadSessionNum[] = "CommSession/SCP/SessionNum";

}  // namespace

// The base constructor receives the converter before this member is built, so it must do no more
// than keep the reference.
OrvaneSCPServerThread::OrvaneSCPServerThread() : OrvaneSCPServiceThread(m_FactorConverter, "SCPServer") {}

// Released here as well as in the base destructor, because virtual calls made from the base
// destructor no longer reach this class's overrides.
OrvaneSCPServerThread::~OrvaneSCPServerThread() { (void)release(); }

kerr_t OrvaneSCPServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneSCPServiceThread::onInitialize(arguments);
    // Remote edits are the user's: held while a client's memories are put back.
    MMS::WriteHold::takePart(true);
    m_Gate.configure();
    m_pSocket = new (std::nothrow) VCOM::VComTcpServerSocket(SESSION_NUM);
    if (m_pSocket == nullptr) return kScpThreadFail;
    const std::string listen = OrvaneSCPPeerGate::listenAddress();
    const VCOM::VComSocketAddress address(4, listen.c_str());
    (void)m_pSocket->start(0, *this);
    (void)m_pSocket->listen(address, SCP_PORT);
    K_LOG("[i] OrvaneSCPServerThread - SCP listens on %s:%u for %s\n", listen.c_str(), (unsigned)SCP_PORT,
          m_Gate.describe().c_str());
    // Created after the socket because initialize takes the socket pointer. A null socket
    // therefore implies a null server, which onFinalize relies on.
    m_pServer = SCP::createScpServer(0);
    if (m_pServer == nullptr) return kScpThreadFail;
    (void)m_pServer->initialize(ServiceChangeWakeupFunction, m_pSocket, &m_DeviceController, &m_Parameter, &m_Meter);
    m_pServer->setPeerFilter(&m_Gate);
    // A client's store or recall is answered once "DeviceControl" has
    // carried it out, so that what it asks next finds the scene, and a
    // failure is its answer.
    m_SnapshotAdaptor.setAnswerThread(getName());
    addServiceTimers();
    // The meter timer starts at once although no sender may be initialised yet; its first tick
    // then stops it, and requestMeter starts it again.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_METER, 30, false, *this);
    (void)timers.getTimer(TIMER_METER).start();
    return result;
}

kerr_t OrvaneSCPServerThread::onFinalize() {
    const kerr_t result = OrvaneSCPServiceThread::onFinalize();
    // The server goes before the socket whose pointer it was given. Clearing both pointers makes a
    // second call pass over this block and makes the hooks that test them do nothing.
    if (m_pSocket != nullptr) {
        (void)m_pSocket->stop();
        (void)SCP::destroyScpServer(m_pServer);
        m_pServer = nullptr;
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    return result;
}

int32_t OrvaneSCPServerThread::onLocalCommand(const char* command, const TMS::AbstractMessage& message) {
    // The base takes "Scene" and "LoadProject" itself, so those two do not arrive here. Commands
    // unknown to both are answered with 0.
    if (strcmp(command, "Re:Scene") == 0) return onSceneAnswered(message);
    return strcmp(command, "RequestMeter") == 0 ? onMeterMessageReceived(message) : 0;
}

int32_t OrvaneSCPServerThread::onSceneAnswered(const TMS::AbstractMessage& message) {
    bool present = false;
    const std::string operation = messageText(message, "Operation", present);
    // A message without an operation yields empty text and is dropped here like an answer to an
    // operation other than these two.
    if (m_pServer == nullptr || (operation != "Store" && operation != "Recall")) return 0;
    uint8_t factor = 0;
    int32_t status = 0;
    if (!m_SnapshotAdaptor.takeSceneAnswer(message, factor, status)) return 0;
    // The answer carries the store's factor, while the server wants the session: 226 plus 32 wraps
    // to session 2.
    const uint8_t session = m_FactorConverter.mms2scp(factor);
    // The session's held lines run now: their work may send this thread
    // messages, as on a socket wake-up.
    holdMessagesDuring([&] { m_pServer->onAnswerLaterCompleted(session, status); });
    return 0;
}

kerr_t OrvaneSCPServerThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneSCPServiceThread::onTimer(timerId, count);
    if (timerId == TIMER_METER) {
        // Becomes true when at least one sender is initialised, which is what keeps the timer
        // running after this tick.
        bool any = false;
        for (OrvaneKMDPUnicastServer& sender : m_Unicast)
            if (sender.isInitialized()) {
                any = true;
                // A packet whose send is over is released here too, should
                // its event have been taken before the sender saw it.
                unsigned int flags = KMDP::KMDPServer::RUN_FILL;
                if (sender.isSentEvent()) flags |= KMDP::KMDPServer::RUN_RELEASE;
                (void)sender.run(flags);
            }
        // No session receives meters: the tick waits for the next request.
        if (!any) (void)getTimerManager().getTimer(TIMER_METER).stop();
    }
    return result;
}

// A missing socket and a negative connection count both count as idle, so the base can stop its
// server tick in those cases too.
bool OrvaneSCPServerThread::serverIdle() const { return m_pSocket == nullptr || m_pSocket->numOfConnection() <= 0; }

void OrvaneSCPServerThread::onServerTick() {
    if (m_pServer != nullptr) (void)m_pServer->onTimer();
}

kerr_t OrvaneSCPServerThread::onReceiveLocalEvent(unsigned int event) {
    // The socket and change-check events belong to the base and must be passed on, or connections
    // and store changes would go unnoticed.
    if (event != EVENT_METER_SENT) return OrvaneSCPServiceThread::onReceiveLocalEvent(event);
    // The event does not say which session's packet was sent, so each sender is asked in turn.
    for (OrvaneKMDPUnicastServer& sender : m_Unicast)
        if (sender.isSentEvent()) (void)sender.run(1);
    return 0;
}

// Called when the session count reaches capacity or leaves it, not on each connection. The same
// state is set for both networks, under the interface name of each.
void OrvaneSCPServerThread::markSessionsFull(bool full) {
    for (OrvaneNetworkSettings::NetworkId id :
         {OrvaneNetworkSettings::NETWORK_CONSOLE, OrvaneNetworkSettings::NETWORK_DANTE}) {
        std::string name;
        (void)OrvaneNetworkSettings::getInstance(id).GetIfName(name);
        (void)OrvaneKSDPResponder::getInstance().setSessionEmpty(kScpThreadService, name.c_str(), full, kScpThreadRole);
    }
}

void OrvaneSCPServerThread::onSocketActivity() {
    if (m_pSocket == nullptr || m_pServer == nullptr) return;
    holdMessagesDuring([this] { (void)m_pSocket->runCallback(*m_pServer); });
    // Must come before the count is compared: one client may leave and another take its session
    // between two wake-ups, which leaves the count unchanged and would return below with the old
    // meters still running.
    endMetersOfGoneSessions();
    const int32_t n = m_pSocket->numOfConnection();
    if (n < 0 || (uint32_t)n == m_LastSessionNum) return;
    const int32_t capacity = m_pSocket->capacityOfConnection();
    // With a capacity of 10, going from 9 to 10 marks the service full and from 10 to 9 clears it;
    // going from 4 to 5 touches neither.
    if (n == capacity)
        markSessionsFull(true);
    else if ((int32_t)m_LastSessionNum == capacity)
        markSessionsFull(false);
    // Updated before the store is written, so a count that finds no status facade is not tried
    // again until the number changes.
    m_LastSessionNum = (uint32_t)n;
    K_LOG("[i] OrvaneSCPServerThread - \"%s\" %d\n", kScpThreadSessionNum, (int)n);
    OrvaneFacadeCollection* collection = dynamic_cast<OrvaneFacadeCollection*>(&facades());
    DeviceControl::IFacade* status = collection != nullptr ? collection->getFacade(kScpThreadStatusField) : nullptr;
    if (status == nullptr) return;
    const unsigned int at[3] = {0, 0, 0};
    (void)status->setPrm(KVariant((unsigned int)n), nullptr, kScpThreadSessionNum,
                         (unsigned int)strlen(kScpThreadSessionNum), at, 3, 0, 1, 0, 0, nullptr);
}

// ------------------------------------------------------------------ meters

int32_t OrvaneSCPServerThread::onMeterMessageReceived(const TMS::AbstractMessage& message) {
    bool present = false;
    const std::string type = messageText(message, "Metertype", present);
    if (type != "unicast") return 0;
    const std::string operation = messageText(message, "Operation", present);
    // The factor of a meter message is used as the session number directly, without the converter:
    // 3 means session 3. requestMeter rejects numbers of 10 and above.
    return requestMeter((uint8_t)message.data("Factor").toUInt32(), operation, message.data("Target").toUInt32(),
                        message.data("Interval").toUInt32(), message.data("Duration").toUInt32(),
                        message.data("Destination").toUInt32());
}

// A session's meters end with it: a sender of a session that has gone, or
// that another peer took since, would stream to a host that asked nothing
// (and keep the meter tick running).
void OrvaneSCPServerThread::endMetersOfGoneSessions() {
    // A session that has gone gives an empty address, which differs from the one recorded when its
    // sender was initialised, so one comparison covers both a closed session and a new peer.
    for (uint8_t session = 0; session < SESSION_NUM; ++session)
        if (m_Unicast[session].isInitialized() && sessionPeer(session) != m_UnicastPeer[session])
            (void)m_Unicast[session].finalize();
}

std::string OrvaneSCPServerThread::sessionPeer(uint8_t session) const {
    VCOM::VComSocketAddress remote;
    uint16_t port = 0;
    int32_t family = 0;
    char text[64] = {};
    // The socket counts its children from 1, so session 0 asks for child 1. A failed lookup or
    // conversion gives the empty text that callers read as no peer.
    if (m_pSocket == nullptr || m_pSocket->getChildDestination((int8_t)(session + 1), remote, port) < 0 ||
        remote.get(family, text, sizeof text) < 0)
        return std::string();
    return text;
}

int32_t OrvaneSCPServerThread::requestMeter(uint8_t session, const std::string& operation, uint32_t target,
                                            uint32_t interval, uint32_t duration, uint32_t destination) {
    if (session >= SESSION_NUM || m_pSocket == nullptr) return kScpThreadFail;
    OrvaneKMDPUnicastServer& sender = m_Unicast[session];
    if (operation == "start") {
        // A sender has one destination, duration and peer. A change in one of them, or a sender
        // not yet initialised, needs a new initialisation; otherwise the target is added to the
        // sender as it stands.
        if (destination != sender.destination() || duration != sender.duration() || !sender.isInitialized() ||
            sessionPeer(session) != m_UnicastPeer[session]) {
            const int32_t r = initializeKmdpUnicastServer(session, duration, destination);
            if (r < 0) return r;
        }
        // The tick stops itself when no sender is initialised, so a start has to wake it.
        TMS::IObjectTimer& tick = getTimerManager().getTimer(TIMER_METER);
        if (!tick.isRunning()) (void)tick.start();
        return startUnicastMeter(session, target, interval);
    }
    if (operation == "stop") {
        // Stopping one target leaves the sender alive while it still sends another; it is
        // finalised when nothing is left, which in turn lets the meter tick stop.
        const int32_t r = stopUnicastMeter(session, target);
        if (r >= 0 && !sender.isSendingMeter()) (void)sender.finalize();
        return r;
    }
    return 0;
}

int32_t OrvaneSCPServerThread::initializeKmdpUnicastServer(uint8_t session, uint32_t duration, uint32_t destination) {
    if (session >= SESSION_NUM || m_pSocket == nullptr) return kScpThreadFail;
    const std::string port = OrvaneProductInfo::getInstance()->etherPort(ETHER_PORT_CONSOLE);
    bool dhcp = false;
    OSSUPPORT::IPv4Address local, mask, gateway;
    (void)OSSUPPORT::GetIPSettings(port.c_str(), dhcp, local, mask, gateway, false);
    // The console's own address is both passed to the sender and built into the product id, so
    // without one there is nothing to initialise with.
    if (!local.isSet()) return kScpThreadFail;
    VCOM::VComSocketAddress remote;
    uint16_t remotePort = 0;
    const kerr_t r = m_pSocket->getChildDestination((int8_t)(session + 1), remote, remotePort);
    if (r < 0) return r;
    int32_t family = 0;
    char remoteText[64] = {};
    if (remote.get(family, remoteText, sizeof remoteText) < 0) return kScpThreadFail;
    uint8_t a = 0, b = 0, c = 0, d = 0;
    local.get(a, b, c, d);
    const KMDP::SendProductId product(a, b, c, d, 0, 0, 0, 0);
    const kerr_t made = m_Unicast[session].initialize(EVENT_METER_SENT, local.get().c_str(), product,
                                                      kScpThreadProductName, remoteText, destination, duration);
    // Recorded on success alone. The empty text after a failure matches no connected peer, so the
    // next start request initialises again.
    m_UnicastPeer[session] = made == 0 ? remoteText : "";
    return made;
}

int32_t OrvaneSCPServerThread::startUnicastMeter(uint8_t session, uint32_t target, uint32_t interval) {
    // Unlike a stop, a start needs an initialised sender; callers from outside must run
    // initializeKmdpUnicastServer first.
    if (session >= SESSION_NUM || !m_Unicast[session].isInitialized()) return kScpThreadFail;
    return m_Unicast[session].startMeter(target, interval);
}

int32_t OrvaneSCPServerThread::stopUnicastMeter(uint8_t session, uint32_t target) {
    if (session >= SESSION_NUM) return kScpThreadFail;
    return m_Unicast[session].stopMeter(target);
}

// ---------------------------------------------------- scenes and projects

void OrvaneSCPServerThread::reportProjectLoaded(const SCP::ScpString& category) {
    // The notice stands for the whole bank, so index and name both carry the scene maximum instead
    // of a scene. The server is used unchecked: the base tests hasServer before calling this.
    char text[16];
    (void)snprintf(text, sizeof text, "%d", (int)OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM);
    SCP::ScpString name(16, label());
    (void)name.assignLatin1(text);
    (void)m_pServer->onSnapshotChanged(255, category, OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM, name,
                                       (SCP::IScpParameterCallback::SSChangeReason)4);
}

int32_t OrvaneSCPServerThread::reportSceneChange(uint8_t factor, const SCP::ScpString& category, uint32_t index,
                                                 const char* text, SceneChange change) {
    SCP::IScpParameterCallback::SSChangeReason reason = SCP::IScpParameterCallback::SS_RECALL;
    // A store and an edit both report an update but with different reasons, and the start and end
    // of a recall are told apart the same way. The caller has already made sure that a server
    // exists.
    switch (change) {
    case SCENE_RECALL_START: reason = SCP::IScpParameterCallback::SS_RECALL; break;
    case SCENE_RECALL_END: reason = SCP::IScpParameterCallback::SS_CURRENT; break;
    case SCENE_STORED: reason = SCP::IScpParameterCallback::SS_UPDATE; break;
    case SCENE_EDITED: reason = SCP::IScpParameterCallback::SS_UPDATE_EDIT; break;
    }
    SCP::ScpString name(8, label());
    (void)name.assignLatin1(text);
    // Negative results of the server are folded into one failure code; the others become 0.
    return m_pServer->onSnapshotChanged(factor, category, index, name, reason) < 0 ? kScpThreadFail : 0;
}

}  // namespace ORVANE
