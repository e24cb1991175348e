#include "OrvaneOSC/OrvaneOscServerThread.h"

#include <stdio.h>
#include <string.h>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "SCP/ScpTypes.h"
#include "TMS/ThreadRepository.h"
#include "klib/klib_cfg.h"
#include "vsock/OSSupportNetwork.h"

namespace ORVANE {

namespace {

constexpr kerr_t kOscThreadFail = (kerr_t)0x80000000;
constexpr uint32_t kOscRestartMs = 3000;
constexpr uint32_t kOscCategoryMax = 31;

std::string oscThreadText(const TMS::AbstractMessage& message, const char* item, bool& present) {
    const KVariant v = message.data(item);
    const char* text = v.toString();
    present = text != nullptr;
    return present ? std::string(text) : std::string();
}

// A character without an ASCII form becomes a blank.
std::string oscThreadAscii(const SCP::ScpString& text) {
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
    char text[64] = {};
    (void)address.get(family, text, sizeof text);
    return text;
}

}  // namespace

uint32_t OscServerWakeupFunction(uint16_t taskId, uint8_t, uint32_t, uint32_t, uint32_t) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId))
        (void)thread->sendEvent(OrvaneOscServerThread::EVENT_CHECK_DIRTY);
    return 0;
}

bool OrvaneOscPeerGate::acceptPeer(const VCOM::VComSocketAddress& address, uint16_t) {
    if (m_Gate.accepts(address)) return true;
    uint32_t held = 0;
    if (m_RefusedLog.allow(held))
        K_LOG("[W] OrvaneOscServerThread - datagrams from %s are refused: it is not among %s (%u more refused)\n",
              oscThreadPeerText(address).c_str(), m_Gate.describe().c_str(), (unsigned)held);
    return false;
}

OrvaneOscServerThread::OrvaneOscServerThread()
    : OrvaneAppThread(3),
      m_OscDeviceController(&m_DeviceController),
      m_OscParameter(&m_Parameter),
      m_OscMeter(&m_Meter) {
    m_DeviceController.setMeterRequester(this);
}

OrvaneOscServerThread::~OrvaneOscServerThread() { (void)release(); }

int32_t OrvaneOscServerThread::requestMeter(uint8_t, const std::string&, uint32_t, uint32_t, uint32_t, uint32_t) {
    return SCP::SCP_E_ACCESS_DENIED;
}

int32_t OrvaneOscServerThread::initializeServer(const std::string& address) {
    const int32_t r = m_pServer->initialize(CLIENT_NUM, address.c_str(), 0, OSC_PORT, this, OscServerWakeupFunction,
                                            &m_OscDeviceController, &m_OscParameter, &m_OscMeter,
                                            KOSC::NETWORK_ORIGIN_1);
    m_Bound = r >= 0;
    return r;
}

kerr_t OrvaneOscServerThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_SERVER, 30, false, *this);
    (void)timers.getTimer(TIMER_SERVER).start();
    (void)timers.addTimer(TIMER_DIRTY, 50, false, *this);
    (void)timers.addTimer(TIMER_RESTART, kOscRestartMs, true, *this);
    if (m_pServer == nullptr) m_pServer = KOSC::createOscServer(0);
    if (m_pServer == nullptr) return result;
    m_Gate.gate().configure();
    m_pServer->setPeerFilter(&m_Gate);
    const std::string listen = OrvaneSCPPeerGate::listenAddress();
    m_HoldBind = listen != OrvaneSCPPeerGate::DEFAULT_LISTEN;
    (void)m_BoundAddress.set(listen.c_str());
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
    const kerr_t result = OrvaneAppThread::onFinalize();
    (void)KOSC::destroyOscServer(m_pServer);
    m_pServer = nullptr;
    return result;
}

kerr_t OrvaneOscServerThread::wakeup(uint16_t taskId, VCOM::IVCom&) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId)) (void)thread->sendEvent(EVENT_SOCKET);
    return 0;
}

kerr_t OrvaneOscServerThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    if (m_InSocketActivity) {
        m_Deferred.push_back(message);
        return 0;
    }
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == 0) (void)onReceiveLocalMessage(message);
    return result;
}

kerr_t OrvaneOscServerThread::onReceiveLocalMessage(const TMS::AbstractMessage& message) {
    const char* command = message.data("CommandName").toString();
    if (command == nullptr) return 0;
    if (strcmp(command, "Scene") == 0) return onSceneMessageReceived(message);
    if (strcmp(command, "LoadProject") == 0) return onProjectMessageReceived(message);
    return 0;
}

kerr_t OrvaneOscServerThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    switch (timerId) {
    case TIMER_SERVER:
        if (m_pServer != nullptr) (void)m_pServer->onTimer();
        break;
    case TIMER_DIRTY: {
        uint32_t found = 0;
        if (m_OscParameter.checkDirty(found) != SCPMMS::ScpParameterForMMS::E_OUTPUT_FULL)
            (void)getTimerManager().getTimer(TIMER_DIRTY).stop();
        break;
    }
    case TIMER_RESTART: (void)restartOscServerModule(); break;
    default: break;
    }
    return result;
}

kerr_t OrvaneOscServerThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case EVENT_SOCKET:
        if (m_pServer != nullptr) {
            m_InSocketActivity = true;
            (void)m_pServer->runSocketCallback();
            m_InSocketActivity = false;
            std::vector<TMS::AbstractMessage> deferred;
            deferred.swap(m_Deferred);
            for (const TMS::AbstractMessage& m : deferred) (void)onReceiveMessage(m);
        }
        break;
    case EVENT_CHECK_DIRTY: checkDirty(); break;
    default: break;
    }
    return 0;
}

void OrvaneOscServerThread::checkDirty() {
    TMS::IObjectTimer& timer = getTimerManager().getTimer(TIMER_DIRTY);
    if (timer.isRunning()) return;
    uint32_t found = 0;
    (void)m_OscParameter.checkDirty(found);
    (void)timer.start();
}

kerr_t OrvaneOscServerThread::onChangeMMSParam() { return sendEvent(EVENT_CHECK_DIRTY); }

kerr_t OrvaneOscServerThread::onChangeMMSStatus(MMSSTAT state) {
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

// ---------------------------------------------------------------- rebinding

kerr_t OrvaneOscServerThread::onIPAddressChanged() {
    m_RetryCount = 0;
    return restartOscServerModule();
}

int32_t OrvaneOscServerThread::restartOscServerModule() {
    if (m_pServer == nullptr || m_HoldBind) return 0;
    // The interface's own address, as the peer gate reads it: a static
    // setting not yet applied cannot be bound.
    const std::string port = OrvaneProductInfo::getInstance()->etherPort(ETHER_PORT_CONSOLE);
    bool dhcp = false;
    OSSUPPORT::IPv4Address address, mask, gateway;
    (void)OSSUPPORT::GetIPSettings(port.c_str(), dhcp, address, mask, gateway, false);
    const std::string text = address.get();
    // A failed bind serves nothing, so going back to the old address binds
    // again.
    if (m_Bound && text == m_BoundAddress.get()) return 0;
    const int32_t r = initializeServer(text);
    if (r < 0) {
        K_LOG("[E] OSC Server initialize error (retry:%d)!!!!!\n", (int)m_RetryCount);
        TMS::IObjectTimer& timer = getTimerManager().getTimer(TIMER_RESTART);
        if (!timer.isRunning()) {
            (void)timer.start();
            ++m_RetryCount;
        }
        return r;
    }
    m_BoundAddress = address;
    m_RetryCount = 0;
    K_LOG("[i] OrvaneOscServerThread - OSC listens on %s:%u\n", text.c_str(), (unsigned)OSC_PORT);
    return r;
}

// ---------------------------------------------------- scenes and projects

int32_t OrvaneOscServerThread::onSceneMessageReceived(const TMS::AbstractMessage& message) {
    bool hasOperation = false, hasStatus = false, hasNumber = false;
    const std::string operation = oscThreadText(message, "Operation", hasOperation);
    const std::string status = oscThreadText(message, "Status", hasStatus);
    const std::string number = oscThreadText(message, "NumberString", hasNumber);
    if (!hasOperation || !hasStatus || !hasNumber) return kOscThreadFail;
    if (m_pServer == nullptr) return kOscThreadFail;
    const uint8_t origin = m_FactorConverter.mms2scp((uint8_t)message.data("Factor").toUInt32());
    KOSC::SSChangeReason reason;
    uint8_t factor = 255;
    if (operation == "Recall" && status == "Start") {
        reason = KOSC::SS_RECALL_START;
        factor = origin;
    } else if (operation == "Recall" && status == "End") {
        reason = KOSC::SS_RECALL_END;
    } else if (operation == "Store" && status == "End") {
        // As over SCP: the storing client knows from its own answer.
        reason = KOSC::SS_STORED;
        factor = origin;
    } else if (operation == "Edit" && status == "End") {
        reason = KOSC::SS_EDITED;
        factor = origin;
    } else {
        return 0;
    }
    SCP::ScpString category(16, "OSCServer");
    uint32_t index = 0;
    if (m_SnapshotAdaptor.getSnapshotIndex(category, index, number.c_str(), (uint32_t)number.size()) < 0)
        return kOscThreadFail;
    char name[3];
    if (snprintf(name, sizeof name, "%02u", index) < 0) return kOscThreadFail;
    const std::string ascii = oscThreadAscii(category);
    if (ascii.empty() || ascii.size() > kOscCategoryMax) return kOscThreadFail;
    return m_pServer->onSnapshotChanged(factor, ascii, std::string(name), reason) < 0 ? kOscThreadFail : 0;
}

int32_t OrvaneOscServerThread::onProjectMessageReceived(const TMS::AbstractMessage& message) {
    bool present = false;
    if (oscThreadText(message, "Operation", present) != "Load" || oscThreadText(message, "Status", present) != "End")
        return 0;
    if (m_pServer == nullptr) return 0;
    for (uint32_t bank = 0; bank < 2; ++bank) {
        SCP::ScpString category(16, "OSCServer");
        if (m_SnapshotAdaptor.getSnapshotCategory(category, bank) < 0) continue;
        const std::string ascii = oscThreadAscii(category);
        if (ascii.empty() || ascii.size() > kOscCategoryMax) continue;
        (void)m_pServer->onSnapshotChanged(255, ascii, (uint32_t)OrvaneSCPSnapshotAdaptor::MAX_ORVANE_SCENE_NUM,
                                           KOSC::SS_PROJECT_LOADED);
    }
    return 0;
}

}  // namespace ORVANE
