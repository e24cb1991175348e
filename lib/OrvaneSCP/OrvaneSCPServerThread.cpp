#include "OrvaneSCP/OrvaneSCPServerThread.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "KMDP/KMDPTypes.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "SCP/ScpTypes.h"
#include "TMS/AbstractMessage.h"
#include "TMS/ThreadRepository.h"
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

std::string scpThreadText(const TMS::AbstractMessage& message, const char* item, bool& present) {
    const KVariant v = message.data(item);
    const char* text = v.toString();
    present = text != nullptr;
    return present ? std::string(text) : std::string();
}

}  // namespace

uint32_t ScpServerWakeupFunction(uint16_t taskId, uint8_t, uint32_t, uint32_t, uint32_t) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId))
        (void)thread->sendEvent(OrvaneSCPServerThread::EVENT_CHECK_DIRTY);
    return 0;
}

OrvaneSCPServerThread::OrvaneSCPServerThread() : OrvaneAppThread(3) {
    m_DeviceController.setMeterRequester(this);
}

OrvaneSCPServerThread::~OrvaneSCPServerThread() { (void)release(); }

kerr_t OrvaneSCPServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    m_Gate.configure();
    m_pSocket = new (std::nothrow) VCOM::VComTcpServerSocket(SESSION_NUM);
    if (m_pSocket == nullptr) return kScpThreadFail;
    const std::string listen = OrvaneSCPPeerGate::listenAddress();
    const VCOM::VComSocketAddress address(4, listen.c_str());
    (void)m_pSocket->start(0, *this);
    (void)m_pSocket->listen(address, SCP_PORT);
    K_LOG("[i] OrvaneSCPServerThread - SCP listens on %s:%u for %s\n", listen.c_str(), (unsigned)SCP_PORT,
          m_Gate.describe().c_str());
    m_pServer = SCP::createScpServer(0);
    if (m_pServer == nullptr) return kScpThreadFail;
    (void)m_pServer->initialize(ScpServerWakeupFunction, m_pSocket, &m_DeviceController, &m_Parameter, &m_Meter);
    m_pServer->setPeerFilter(&m_Gate);
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_SERVER, 30, false, *this);
    (void)timers.getTimer(TIMER_SERVER).start();
    (void)timers.addTimer(TIMER_DIRTY, 50, false, *this);
    (void)timers.addTimer(TIMER_METER, 30, false, *this);
    (void)timers.getTimer(TIMER_METER).start();
    return result;
}

kerr_t OrvaneSCPServerThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    if (m_pSocket != nullptr) {
        (void)m_pSocket->stop();
        (void)SCP::destroyScpServer(m_pServer);
        m_pServer = nullptr;
        delete m_pSocket;
        m_pSocket = nullptr;
    }
    return result;
}

kerr_t OrvaneSCPServerThread::wakeup(uint16_t taskId, VCOM::IVCom&) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId)) (void)thread->sendEvent(EVENT_SOCKET);
    return 0;
}

kerr_t OrvaneSCPServerThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (m_InSocketActivity) {
        m_Deferred.push_back(message);
        return 0;
    }
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == 0) (void)onReceiveLocalMessage(message);
    return result;
}

kerr_t OrvaneSCPServerThread::onReceiveLocalMessage(const TMS::AbstractMessage& message) {
    const char* command = message.data("CommandName").toString();
    if (command == nullptr) return 0;
    if (strcmp(command, "RequestMeter") == 0) return onMeterMessageReceived(message);
    if (strcmp(command, "Scene") == 0) return onSceneMessageReceived(message);
    if (strcmp(command, "LoadProject") == 0) return onProjectMessageReceived(message);
    return 0;
}

kerr_t OrvaneSCPServerThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    switch (timerId) {
    case TIMER_SERVER:
        if (m_pServer != nullptr) (void)m_pServer->onTimer();
        break;
    case TIMER_DIRTY: {
        uint32_t found = 0;
        if (m_Parameter.checkDirty(found) != SCPMMS::ScpParameterForMMS::E_OUTPUT_FULL)
            (void)getTimerManager().getTimer(TIMER_DIRTY).stop();
        break;
    }
    case TIMER_METER:
        for (OrvaneKMDPUnicastServer& sender : m_Unicast)
            if (sender.isInitialized()) (void)sender.run(2);
        break;
    default: break;
    }
    return result;
}

kerr_t OrvaneSCPServerThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case EVENT_SOCKET: onSocketActivity(); break;
    case EVENT_CHECK_DIRTY: checkDirty(); break;
    case EVENT_METER_SENT:
        for (OrvaneKMDPUnicastServer& sender : m_Unicast)
            if (sender.isSentEvent()) (void)sender.run(1);
        break;
    default: break;
    }
    return 0;
}

void OrvaneSCPServerThread::checkDirty() {
    TMS::IObjectTimer& timer = getTimerManager().getTimer(TIMER_DIRTY);
    // The running check takes this change too (see TIMER_DIRTY).
    if (timer.isRunning()) return;
    uint32_t found = 0;
    (void)m_Parameter.checkDirty(found);
    (void)timer.start();
}

kerr_t OrvaneSCPServerThread::onChangeMMSParam() { return sendEvent(EVENT_CHECK_DIRTY); }

kerr_t OrvaneSCPServerThread::onIPAddressChanged() { return 0; }

kerr_t OrvaneSCPServerThread::onChangeMMSStatus(MMSSTAT state) {
    if (state == 1) {
        (void)OrvaneAppThread::onChangeMMSStatus(state);
        (void)m_FacadeWrapper.setCollection(dynamic_cast<OrvaneFacadeCollection*>(&facades()));
        (void)m_Parameter.start(&m_FacadeWrapper, &m_FactorConverter, &m_SnapshotAdaptor, getExpressionCollection(),
                                getOrvaneScpParameterItemTable(), getOrvaneScpParameterItemTableSize(),
                                getOrvaneScpParameterItemExceptionTable(),
                                getOrvaneScpParameterItemExceptionTableSize());
        (void)m_DeviceController.start();
    } else if (state == 2) {
        (void)m_DeviceController.stop();
        (void)m_Parameter.stop();
        (void)m_FacadeWrapper.setCollection(nullptr);
        (void)OrvaneAppThread::onChangeMMSStatus(state);
    }
    return 0;
}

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
    m_InSocketActivity = true;
    (void)m_pSocket->runCallback(*m_pServer);
    m_InSocketActivity = false;
    // What the commands' own work sent this thread meanwhile, in order.
    std::vector<TMS::AbstractMessage> deferred;
    deferred.swap(m_Deferred);
    for (const TMS::AbstractMessage& m : deferred) (void)onReceiveMessage(m);
    const int32_t n = m_pSocket->numOfConnection();
    if (n < 0 || (uint32_t)n == m_LastSessionNum) return;
    const int32_t capacity = m_pSocket->capacityOfConnection();
    if (n == capacity)
        markSessionsFull(true);
    else if ((int32_t)m_LastSessionNum == capacity)
        markSessionsFull(false);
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
    const std::string type = scpThreadText(message, "Metertype", present);
    if (type != "unicast") return 0;
    const std::string operation = scpThreadText(message, "Operation", present);
    return requestMeter((uint8_t)message.data("Factor").toUInt32(), operation, message.data("Target").toUInt32(),
                        message.data("Interval").toUInt32(), message.data("Duration").toUInt32(),
                        message.data("Destination").toUInt32());
}

int32_t OrvaneSCPServerThread::requestMeter(uint8_t session, const std::string& operation, uint32_t target,
                                            uint32_t interval, uint32_t duration, uint32_t destination) {
    if (session >= SESSION_NUM || m_pSocket == nullptr) return kScpThreadFail;
    OrvaneKMDPUnicastServer& sender = m_Unicast[session];
    if (operation == "start") {
        if (destination != sender.destination() || duration != sender.duration() || !sender.isInitialized()) {
            const int32_t r = initializeKmdpUnicastServer(session, duration, destination);
            if (r < 0) return r;
        }
        return startUnicastMeter(session, target, interval);
    }
    if (operation == "stop") {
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
    return m_Unicast[session].initialize(EVENT_METER_SENT, local.get().c_str(), product, kScpThreadProductName,
                                         remoteText, destination, duration);
}

int32_t OrvaneSCPServerThread::startUnicastMeter(uint8_t session, uint32_t target, uint32_t interval) {
    if (session >= SESSION_NUM || !m_Unicast[session].isInitialized()) return kScpThreadFail;
    return m_Unicast[session].startMeter(target, interval);
}

int32_t OrvaneSCPServerThread::stopUnicastMeter(uint8_t session, uint32_t target) {
    if (session >= SESSION_NUM) return kScpThreadFail;
    return m_Unicast[session].stopMeter(target);
}

// ---------------------------------------------------- scenes and projects

int32_t OrvaneSCPServerThread::onSceneMessageReceived(const TMS::AbstractMessage& message) {
    bool hasOperation = false, hasStatus = false, hasNumber = false;
    const std::string operation = scpThreadText(message, "Operation", hasOperation);
    const std::string status = scpThreadText(message, "Status", hasStatus);
    const std::string number = scpThreadText(message, "NumberString", hasNumber);
    if (!hasOperation || !hasStatus || !hasNumber) return kScpThreadFail;
    if (m_pServer == nullptr) return kScpThreadFail;
    const uint8_t origin = m_FactorConverter.mms2scp((uint8_t)message.data("Factor").toUInt32());
    SCP::IScpParameterCallback::SSChangeReason reason;
    uint8_t factor = 255;
    if (operation == "Recall" && status == "Start") {
        reason = SCP::IScpParameterCallback::SS_RECALL;
        factor = origin;
    } else if (operation == "Recall" && status == "End") {
        reason = SCP::IScpParameterCallback::SS_CURRENT;
    } else if (operation == "Store" && status == "End") {
        // The storing session knows from its own answer.
        reason = SCP::IScpParameterCallback::SS_UPDATE;
        factor = origin;
    } else if (operation == "Edit" && status == "End") {
        reason = SCP::IScpParameterCallback::SS_UPDATE_EDIT;
        factor = origin;
    } else {
        return 0;
    }
    SCP::ScpString category(16, "SCPServer");
    uint32_t index = 0;
    if (m_SnapshotAdaptor.getSnapshotIndex(category, index, number.c_str(), (uint32_t)number.size()) < 0)
        return kScpThreadFail;
    char text[3];
    if (snprintf(text, sizeof text, "%02u", index) < 0) return kScpThreadFail;
    SCP::ScpString name(8, "SCPServer");
    (void)name.assignLatin1(text);
    return m_pServer->onSnapshotChanged(factor, category, index, name, reason) < 0 ? kScpThreadFail : 0;
}

int32_t OrvaneSCPServerThread::onProjectMessageReceived(const TMS::AbstractMessage& message) {
    bool present = false;
    if (scpThreadText(message, "Operation", present) != "Load" || scpThreadText(message, "Status", present) != "End")
        return 0;
    if (m_pServer == nullptr) return 0;
    char text[16];
    (void)snprintf(text, sizeof text, "%d", (int)OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM);
    SCP::ScpString name(16, "SCPServer");
    (void)name.assignLatin1(text);
    for (uint32_t bank = 0; bank < 2; ++bank) {
        SCP::ScpString category(16, "SCPServer");
        if (m_SnapshotAdaptor.getSnapshotCategory(category, bank) < 0) continue;
        (void)m_pServer->onSnapshotChanged(255, category, OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM, name,
                                           (SCP::IScpParameterCallback::SSChangeReason)4);
    }
    return 0;
}

}  // namespace ORVANE
