/*
 * Runs the OSC server inside the loop of OrvaneSCPServiceThread. onInitialize creates the server,
 * gives it the peer filter and binds it; onFinalize destroys it, and the loop's hooks test
 * m_pServer because the thread can run without one. Socket activity and ticks drive the clients'
 * requests, which reach the models through the three adaptors, while scene and project reports
 * travel the other way. An address change or the restart timer calls restartOscServerModule, which
 * rebinds unless the address is held or already bound.
 */
#include "OrvaneOSC/OrvaneOscServerThread.h"

#include <string.h>

#include "MMS/WriteHold.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpTypes.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

constexpr kerr_t kOscThreadFail = (kerr_t)0x80000000;
constexpr uint32_t kOscRestartMs = 3000;
// Longest category name passed on to clients: 31 characters go through, 32 do not.
constexpr uint32_t kOscCategoryMax = 31;

// A character without an ASCII form becomes a blank.
std::string oscThreadAscii(const SCP::ScpString& text) {
    // Copies up to the first null character or the end, whichever comes first, so padding after
    // the text is left out.
    std::string out;
    for (uint32_t i = 0; i < text.size() && !text[i].isNull(); ++i) {
        char c = ' ';
        (void)text[i].toAscii(c, ' ');
        out.push_back(c);
    }
    return out;
}

std::string oscThreadPeerText(const VCOM::VComSocketAddress& address) {
    int32_t family = 0;
    // Zeroed because the result of get() is ignored: if it writes nothing, the log shows an empty
    // address and not stray bytes.
    char text[64] = {};
    (void)address.get(family, text, sizeof text);
    return text;
}

}  // namespace

// Only the address decides; the port is not looked at. The refusal does not depend on the log
// limiter, which just decides whether a message is written.
bool OrvaneOscPeerGate::acceptPeer(const VCOM::VComSocketAddress& address, uint16_t) {
    if (m_Gate.accepts(address)) return true;
    uint32_t held = 0;
    if (m_RefusedLog.allow(held))
        K_LOG("[W] OrvaneOscServerThread - datagrams from %s are refused: it is not among %s (%u more refused)\n",
              oscThreadPeerText(address).c_str(), m_Gate.describe().c_str(), (unsigned)held);
    return false;
}

// Bases are constructed before members, so m_FactorConverter is not constructed yet when it is
// handed over: the base constructor may keep it but not call it. The adaptors wrap objects
// inherited from the base, which exist by then.
OrvaneOscServerThread::OrvaneOscServerThread()
    : OrvaneSCPServiceThread(m_FactorConverter, "OSCServer"),
      m_OscDeviceController(&m_DeviceController),
      m_OscParameter(&m_Parameter),
      m_OscMeter(&m_Meter) {}

// Released here, while this class's members and overrides still exist; by the time the base
// destructor runs they are gone.
OrvaneOscServerThread::~OrvaneOscServerThread() { (void)release(); }

int32_t OrvaneOscServerThread::requestMeter(uint8_t, const std::string&, uint32_t, uint32_t, uint32_t, uint32_t) {
    return SCP::SCP_E_ACCESS_DENIED;
}

int32_t OrvaneOscServerThread::initializeServer(const std::string& address) {
    const int32_t r = m_pServer->initialize(CLIENT_NUM, address.c_str(), 0, OSC_PORT, this, ServiceChangeWakeupFunction,
                                            &m_OscDeviceController, &m_OscParameter, &m_OscMeter,
                                            KOSC::NETWORK_ORIGIN_1);
    // Follows the latest attempt, for the first bind and for a rebind alike, so a failure clears
    // what an earlier success had set.
    m_Bound = r >= 0;
    return r;
}

kerr_t OrvaneOscServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneSCPServiceThread::onInitialize(arguments);
    // Remote edits are the user's: held while a client's memories are put back.
    MMS::WriteHold::takePart(true);
    addServiceTimers();
    (void)getTimerManager().addTimer(TIMER_RESTART, kOscRestartMs, true, *this);
    // Created only when there is none; onFinalize sets the pointer back to null, so a later
    // initialisation makes a new server.
    if (m_pServer == nullptr) m_pServer = KOSC::createOscServer(0);
    if (m_pServer == nullptr) return result;
    // Configured and installed before the bind, so that the first datagram received already meets
    // the filter.
    m_Gate.gate().configure();
    m_pServer->setPeerFilter(&m_Gate);
    // A client's store or recall is answered once "DeviceControl" has
    // carried it out, so that what it asks next finds the scene, and a
    // failure is its answer.
    m_SnapshotAdaptor.setAnswerThread(getName());
    const std::string listen = OrvaneSCPPeerGate::listenAddress();
    m_HoldBind = listen != OrvaneSCPPeerGate::DEFAULT_LISTEN;
    (void)m_BoundAddress.set(listen.c_str());
    // m_BoundAddress is already filled in at this point, even if the bind fails; m_Bound tells
    // whether it really is in use.
    const int32_t r = initializeServer(listen);
    if (r < 0) {
        K_LOG("[E] OSC Server initialize error!!!!!\n");
        return r;
    }
    K_LOG("[i] OrvaneOscServerThread - OSC listens on %s:%u for %s\n", listen.c_str(), (unsigned)OSC_PORT,
          m_Gate.gate().describe().c_str());
    return r;
}

kerr_t OrvaneOscServerThread::onFinalize() {
    // The base finalises first, while the server it drives still exists.
    const kerr_t result = OrvaneSCPServiceThread::onFinalize();
    (void)KOSC::destroyOscServer(m_pServer);
    m_pServer = nullptr;
    return result;
}

kerr_t OrvaneOscServerThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneSCPServiceThread::onTimer(timerId, count);
    if (timerId == TIMER_RESTART) (void)restartOscServerModule();
    return result;
}

int32_t OrvaneOscServerThread::onLocalCommand(const char* command, const TMS::AbstractMessage& message) {
    // Other commands, and answers arriving without a server, are left alone with 0.
    if (strcmp(command, "Re:Scene") != 0 || m_pServer == nullptr) return 0;
    uint8_t factor = 0;
    int32_t status = 0;
    if (!m_SnapshotAdaptor.takeSceneAnswer(message, factor, status)) return 0;
    // The server knows its clients by user id, so the factor is turned back: 235 becomes client 2.
    const uint8_t userId = m_FactorConverter.mms2scp(factor);
    // The client's held requests run now: their work may send this thread
    // messages, as on a socket wake-up.
    holdMessagesDuring([&] { m_pServer->onAnswerLaterCompleted(userId, status); });
    return 0;
}

void OrvaneOscServerThread::onServerTick() {
    if (m_pServer != nullptr) (void)m_pServer->onTimer();
}

// Without a server there is no work pending, which counts as idle.
bool OrvaneOscServerThread::serverIdle() const { return m_pServer == nullptr || m_pServer->isIdle(); }

void OrvaneOscServerThread::onSocketActivity() {
    if (m_pServer != nullptr) holdMessagesDuring([this] { (void)m_pServer->runSocketCallback(); });
}

// ---------------------------------------------------------------- rebinding

kerr_t OrvaneOscServerThread::onIPAddressChanged() {
    // A new address starts a new count, so its first failure is logged as retry:0.
    m_RetryCount = 0;
    return restartOscServerModule();
}

// Reached from an address change and from the restart timer. It returns 0 when there is nothing to
// do, otherwise the result of the bind.
int32_t OrvaneOscServerThread::restartOscServerModule() {
    if (m_pServer == nullptr || m_HoldBind) return 0;
    // The interface's own address, as the peer gate reads it: a static
    // setting not yet applied cannot be bound.
    const std::string port = OrvaneProductInfo::getInstance()->etherPort(ETHER_PORT_CONSOLE);
    // Only the address is used below; the other three are there because the call fills them in.
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    (void)OSSUPPORT::GetIPSettings(port.c_str(), dhcp, address, mask, gateway, false);
    const std::string text = address.get();
    // A failed bind serves nothing, so going back to the old address binds
    // again.
    if (m_Bound && text == m_BoundAddress.get()) return 0;
    const int32_t r = initializeServer(text);
    if (r < 0) {
        // Logged before the count goes up: the first failure reads retry:0, the next one retry:1.
        K_LOG("[E] OSC Server initialize error (retry:%d)!!!!!\n", (int)m_RetryCount);
        TMS::IObjectTimer& timer = getTimerManager().getTimer(TIMER_RESTART);
        // A timer that is already running keeps its time, and the failure is not counted: a change
        // of address during the wait does not put off the pending retry.
        if (!timer.isRunning()) {
            (void)timer.start();
            ++m_RetryCount;
        }
        return r;
    }
    // Recorded only after success, so a failed attempt leaves the last recorded address in place.
    m_BoundAddress = address;
    m_RetryCount = 0;
    K_LOG("[i] OrvaneOscServerThread - OSC listens on %s:%u\n", text.c_str(), (unsigned)OSC_PORT);
    return r;
}

// ---------------------------------------------------- scenes and projects

int32_t OrvaneOscServerThread::reportSceneChange(uint8_t factor, const SCP::ScpString& category, uint32_t,
                                                 const char* name, SceneChange change) {
    // Gives the reason a defined value even if change matches none of the cases.
    KOSC::SSChangeReason reason = KOSC::SS_RECALL_START;
    switch (change) {
    case SCENE_RECALL_START: reason = KOSC::SS_RECALL_START; break;
    case SCENE_RECALL_END: reason = KOSC::SS_RECALL_END; break;
    case SCENE_STORED: reason = KOSC::SS_STORED; break;
    case SCENE_EDITED: reason = KOSC::SS_EDITED; break;
    }
    const std::string ascii = oscThreadAscii(category);
    // An empty name or one over the limit is reported as a failure and never reaches the server.
    if (ascii.empty() || ascii.size() > kOscCategoryMax) return kOscThreadFail;
    // The server's different negative codes all become the one failure code.
    return m_pServer->onSnapshotChanged(factor, ascii, std::string(name), reason) < 0 ? kOscThreadFail : 0;
}

void OrvaneOscServerThread::reportProjectLoaded(const SCP::ScpString& category) {
    const std::string ascii = oscThreadAscii(category);
    // Same limits as for scenes, but with no result to return the report is dropped silently. The
    // factor 255 below equals the converter's NO_CLIENT, so the load is not put down to any
    // client.
    if (ascii.empty() || ascii.size() > kOscCategoryMax) return;
    (void)m_pServer->onSnapshotChanged(255, ascii, (uint32_t)OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM,
                                       KOSC::SS_PROJECT_LOADED);
}

}  // namespace ORVANE
