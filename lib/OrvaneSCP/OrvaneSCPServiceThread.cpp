/*
 * Runs the loop common to the remote-control services: it turns wake-ups into events, paces the
 * checks for store changes and translates scene and project messages into reports. Derived threads
 * supply the protocol through hooks such as onSocketActivity, onServerTick and reportSceneChange.
 * The parameter model, device controller and facade wrapper are usable between the two status
 * changes handled in onChangeMMSStatus. Messages that arrive while socket work is running are held
 * and replayed afterwards in their order of arrival.
 */
#include "OrvaneSCP/OrvaneSCPServiceThread.h"

#include <stdio.h>
#include <string.h>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "TMS/ThreadRepository.h"

namespace ORVANE {

namespace {

constexpr kerr_t kServiceThreadFail = (kerr_t)0x80000000;
// Device control hands every scene notice to both remote-control threads and
// waits 100 ms whenever a queue is full: room for a burst of stores (and
// their notices) keeps it from waiting on a thread that is a moment behind.
constexpr unsigned int kQueueDepth = 32;

}  // namespace

// Posts an event instead of checking here, so the check runs in the target thread's own loop. An
// id without a thread is ignored.
uint32_t ServiceChangeWakeupFunction(uint16_t taskId, uint8_t, uint32_t, uint32_t, uint32_t) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId))
        (void)thread->sendEvent(OrvaneSCPServiceThread::EVENT_CHECK_DIRTY);
    return 0;
}

std::string OrvaneSCPServiceThread::messageText(const TMS::AbstractMessage& message, const char* item,
                                                bool& present) {
    const KVariant v = message.data(item);
    const char* text = v.toString();
    // Tells a missing item from an empty one, since both return empty text.
    present = text != nullptr;
    return present ? std::string(text) : std::string();
}

OrvaneSCPServiceThread::OrvaneSCPServiceThread(SCPMMS::IFactorConverter& factors, const char* label)
    : OrvaneAppThread(kQueueDepth), m_Factors(factors), m_Label(label) {
    m_DeviceController.setMeterRequester(this);
}

OrvaneSCPServiceThread::~OrvaneSCPServiceThread() { (void)release(); }

void OrvaneSCPServiceThread::addServiceTimers() {
    // The server timer starts at once and stops on its first idle tick. The change timer is merely
    // added; checkDirty starts it.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_SERVER, 30, false, *this);
    (void)timers.getTimer(TIMER_SERVER).start();
    (void)timers.addTimer(TIMER_DIRTY, 50, false, *this);
}

kerr_t OrvaneSCPServiceThread::wakeup(uint16_t taskId, VCOM::IVCom&) {
    if (TMS::AbstractThread* thread = TMS::getThreadByTaskId(taskId)) (void)thread->sendEvent(EVENT_SOCKET);
    return 0;
}

kerr_t OrvaneSCPServiceThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    // Handling the message now would nest it inside the command being run. A copy is kept, and the
    // base class does not see it until the replay.
    if (m_InSocketActivity) {
        m_Deferred.push_back(message);
        return 0;
    }
    const kerr_t result = OrvaneAppThread::onReceiveMessage(message);
    if (message.messageType() == TMS::MSG_TYPE_USER && message.messageId() == 0) (void)onReceiveLocalMessage(message);
    return result;
}

void OrvaneSCPServiceThread::replayHeldMessages() {
    // What the commands' own work sent this thread meanwhile, in order.
    std::vector<TMS::AbstractMessage> deferred;
    // The list is emptied before the replay, so a message held again meanwhile goes into the
    // member and does not alter the vector being walked.
    deferred.swap(m_Deferred);
    for (const TMS::AbstractMessage& m : deferred) (void)onReceiveMessage(m);
}

kerr_t OrvaneSCPServiceThread::onReceiveLocalMessage(const TMS::AbstractMessage& message) {
    const char* command = message.data("CommandName").toString();
    if (command == nullptr) return 0;
    // These two are taken before the hook, so a derived thread cannot override them through
    // onLocalCommand.
    if (strcmp(command, "Scene") == 0) return onSceneMessageReceived(message);
    if (strcmp(command, "LoadProject") == 0) return onProjectMessageReceived(message);
    return onLocalCommand(command, message);
}

int32_t OrvaneSCPServiceThread::onLocalCommand(const char*, const TMS::AbstractMessage&) { return 0; }

kerr_t OrvaneSCPServiceThread::onTimer(unsigned int timerId, unsigned int count) {
    const kerr_t result = OrvaneAppThread::onTimer(timerId, count);
    switch (timerId) {
    case TIMER_SERVER:
        // The tick runs before the idle test, so the server still gets one after its last
        // connection has gone.
        onServerTick();
        if (serverIdle()) (void)getTimerManager().getTimer(TIMER_SERVER).stop();
        break;
    case TIMER_DIRTY: {
        uint32_t found = 0;
        // A full output leaves changes unsent, so the timer stays on and the next tick tries
        // again; other results end it.
        if (m_Parameter.checkDirty(found) != SCPMMS::ScpParameterForMMS::E_OUTPUT_FULL)
            (void)getTimerManager().getTimer(TIMER_DIRTY).stop();
        break;
    }
    default: break;
    }
    return result;
}

kerr_t OrvaneSCPServiceThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case EVENT_SOCKET: {
        // The socket work comes first because it can change the connection count that decides
        // whether the stopped tick is needed again.
        onSocketActivity();
        TMS::IObjectTimer& tick = getTimerManager().getTimer(TIMER_SERVER);
        if (!tick.isRunning() && !serverIdle()) (void)tick.start();
        break;
    }
    case EVENT_CHECK_DIRTY: checkDirty(); break;
    default: break;
    }
    return 0;
}

void OrvaneSCPServiceThread::checkDirty() {
    TMS::IObjectTimer& timer = getTimerManager().getTimer(TIMER_DIRTY);
    // The running check takes this change too (see TIMER_DIRTY).
    if (timer.isRunning()) return;
    // The first change is checked at once and later ones wait for the tick: of changes at 0, 10
    // and 40 ms, the first goes out immediately and the other two at about 50 ms. The result can
    // be ignored, as the timer started below retries after a full output.
    uint32_t found = 0;
    (void)m_Parameter.checkDirty(found);
    (void)timer.start();
}

kerr_t OrvaneSCPServiceThread::onChangeMMSParam() { return sendEvent(EVENT_CHECK_DIRTY); }

kerr_t OrvaneSCPServiceThread::onChangeMMSStatus(MMSSTAT state) {
    // State 1 builds up in order of dependence: the base, the facade collection, the parameter
    // model that reads it, then the device controller. State 2 undoes this in reverse, so the
    // model is stopped before the wrapper loses its collection and reports 0 facades. Other states
    // do nothing, not even in the base.
    if (state == 1) {
        (void)OrvaneAppThread::onChangeMMSStatus(state);
        (void)m_FacadeWrapper.setCollection(dynamic_cast<OrvaneFacadeCollection*>(&facades()));
        (void)m_Parameter.start(&m_FacadeWrapper, &m_Factors, &m_SnapshotAdaptor, getExpressionCollection(),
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

// ---------------------------------------------------- scenes and projects

int32_t OrvaneSCPServiceThread::onSceneMessageReceived(const TMS::AbstractMessage& message) {
    bool hasOperation = false, hasStatus = false, hasNumber = false;
    const std::string operation = messageText(message, "Operation", hasOperation);
    const std::string status = messageText(message, "Status", hasStatus);
    const std::string number = messageText(message, "NumberString", hasNumber);
    if (!hasOperation || !hasStatus || !hasNumber) return kServiceThreadFail;
    if (!hasServer()) return kServiceThreadFail;
    // Store factor 227 becomes session 3, while a factor outside 224 to 238 becomes 239, a source
    // that is no session.
    const uint8_t origin = m_Factors.mms2scp((uint8_t)message.data("Factor").toUInt32());
    SceneChange change;
    // This value stays for stores and recall ends; recall starts and edits carry their origin
    // instead.
    uint8_t factor = 255;
    if (operation == "Recall" && status == "Start") {
        change = SCENE_RECALL_START;
        factor = origin;
    } else if (operation == "Recall" && status == "End") {
        change = SCENE_RECALL_END;
    } else if (operation == "Store" && status == "End") {
        // Every client hears of a store, the storing one too.
        change = SCENE_STORED;
    } else if (operation == "Edit" && status == "End") {
        change = SCENE_EDITED;
        factor = origin;
    } else {
        // Other combinations, such as the start of a store, are not reported and are no error.
        return 0;
    }
    SCP::ScpString category(16, m_Label);
    uint32_t index = 0;
    if (m_SnapshotAdaptor.getSnapshotIndex(category, index, number.c_str(), (uint32_t)number.size()) < 0)
        return kServiceThreadFail;
    // Room for two digits and the terminator: index 7 is reported as 07.
    char name[3];
    if (snprintf(name, sizeof name, "%02u", index) < 0) return kServiceThreadFail;
    return reportSceneChange(factor, category, index, name, change);
}

int32_t OrvaneSCPServiceThread::onProjectMessageReceived(const TMS::AbstractMessage& message) {
    bool present = false;
    if (messageText(message, "Operation", present) != "Load" ||
        messageText(message, "Status", present) != "End")
        return 0;
    if (!hasServer()) return 0;
    // Each bank is reported under its own category; a bank whose category cannot be found is
    // passed over without holding back the other.
    for (uint32_t bank = 0; bank < 2; ++bank) {
        SCP::ScpString category(16, m_Label);
        if (m_SnapshotAdaptor.getSnapshotCategory(category, bank) < 0) continue;
        reportProjectLoaded(category);
    }
    return 0;
}

}  // namespace ORVANE
