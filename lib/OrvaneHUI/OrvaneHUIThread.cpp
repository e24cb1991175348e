/*
 * Runs the panel system on a thread of its own, driven by two timers and three local events. The
 * slots for HUI, sub-CPU and device-init notices post events, which onReceiveLocalEvent picks up:
 * HUI and device-init events reach m_System at once, while a sub-CPU event only sets a flag that
 * the panel tick works off. The same tick triggers the panel timers and runs m_System.
 * Console-wide notices such as run mode or scene list changes go straight through to m_System.
 */
#include "OrvaneHUI/OrvaneHUIThread.h"

#include <QCoreApplication>
#include <QObject>

#include "DiagFramework/DiagFramework.h"
#include "MMS/WriteHold.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

OrvaneHUIThread::OrvaneHUIThread() : OrvaneAppThread(1) {}

OrvaneHUIThread::~OrvaneHUIThread() {
    // The loop ends before the panel system and the timers go.
    if (getTaskId() != 0xFFFF) (void)release();
}

kerr_t OrvaneHUIThread::onInitialize(const TMS::MessageDataMap& arguments) {
    const kerr_t result = OrvaneAppThread::onInitialize(arguments);
    // The panel's edits are the user's: held while a link's memories are put
    // back.
    MMS::WriteHold::takePart(true);
    QObject* gui = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance()) gui = app->findChild<QObject*>("GUISystem");
    (void)UIWidgets::HUIEventSenderCore::getInstance().initialize(gui, GUI_EVENT_INTERVAL_MS);
    // A root that waits for "HUIState" must not wait for a panel that never
    // starts: it is published as missing and ready on the first tick, when
    // the thread runs under its parent.
    m_PublishMissing = m_System.initialize(*this, &getLogger(), &m_Timers) < 0;
    // The timers start even when the panel system failed to initialize, because the first panel
    // tick is what publishes the missing panel. The base's result is returned, so that failure
    // does not show in it.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.addTimer(TIMER_PANEL, PANEL_PERIOD_MS, false, *this);
    (void)timers.getTimer(TIMER_PANEL).start();
    (void)timers.addTimer(TIMER_GUI_EVENTS, GUI_EVENTS_PERIOD_MS, false, *this);
    (void)timers.getTimer(TIMER_GUI_EVENTS).start();
    return result;
}

void OrvaneHUIThread::publishReady() {
    (void)setSysParam("HUIState", 0, KVariant((int32_t)1));
    (void)flushSysParam();
}

// The base handles the message first, but its result is dropped; the caller gets the one from
// m_System.
kerr_t OrvaneHUIThread::onReceiveMessage(const TMS::AbstractMessage& message) {
    (void)OrvaneAppThread::onReceiveMessage(message);
    return m_System.onReceiveMessage(message);
}

kerr_t OrvaneHUIThread::onFinalize() {
    const kerr_t result = OrvaneAppThread::onFinalize();
    // Both timers are stopped and deleted before m_System is finalized; a later panel tick would
    // call run() on a finalized system.
    TMS::ThreadTimerManager& timers = getTimerManager();
    (void)timers.getTimer(TIMER_PANEL).stop();
    (void)timers.getTimer(TIMER_GUI_EVENTS).stop();
    (void)timers.deleteTimer(TIMER_PANEL, true);
    (void)timers.deleteTimer(TIMER_GUI_EVENTS, true);
    (void)m_System.finalize();
    return result;
}

kerr_t OrvaneHUIThread::onChangeRunMode(RUNMODE mode) { return m_System.onChangeRunMode(mode); }
kerr_t OrvaneHUIThread::onChangeMMSStatus(MMSSTAT state) { return m_System.onChangeMMSStatus(state); }
kerr_t OrvaneHUIThread::onChangeMMSParam() { return m_System.onChangeMMSParam(); }
kerr_t OrvaneHUIThread::onRecalled() { return m_System.onRecalled(); }
kerr_t OrvaneHUIThread::onSceneListChanged() { return m_System.onSceneListChanged(); }
kerr_t OrvaneHUIThread::onLibraryListChanged() { return m_System.onLibraryListChanged(); }
kerr_t OrvaneHUIThread::onFileListChanged() { return m_System.onFileListChanged(); }
kerr_t OrvaneHUIThread::onProjectChanged() { return m_System.onProjectChanged(); }

kerr_t OrvaneHUIThread::onReceiveLocalEvent(unsigned int event) {
    switch (event) {
    case EVENT_HUI:
        (void)m_System.onReceiveHUIEvent();
        break;
    case EVENT_SUBCPU:
        // Several events before the take-in collapse into this one flag and lead to a single
        // onReceiveSubCPUEvent.
        m_SubCpuEventPending = true;
        break;
    case EVENT_DEV_INIT:
        (void)m_System.onReceiveDevInitEvent();
        // Comes after the device-init handling, so the check for a sub-CPU update is done before
        // readiness is published.
        publishReady();
        break;
    default:
        break;
    }
    return 0;
}

void OrvaneHUIThread::onCheckedSubCPUConnections() {
    // Bit 0x80 alone decides: a pattern of 0x81 publishes 2, a pattern of 0x01 publishes 1.
    const bool answers = (m_System.getConnectionPattern() & 0x80) != 0;
    (void)setSysParam("PanelState/PNFD", 0, KVariant((int32_t)(answers ? 2 : 1)));
    (void)setSysParam("PanelState/IsProper", 0, KVariant((int32_t)(m_System.isConnectionProper() ? 1 : 0)));
    (void)flushSysParam();
}

void OrvaneHUIThread::onFoundShortCutKeyOnBootTime(SHORTCUT shortcut) {
    if (shortcut == 2) {
        (void)DiagFramework::DiagAccessor::sendDiagRequest("DIAG_START");
    } else if (shortcut == 1) {
        (void)setSysParam("RunMode", 0, KVariant((int32_t)1));
        (void)flushSysParam();
    }
}

void OrvaneHUIThread::onSentHUIEvent() { (void)sendEvent(EVENT_HUI); }
void OrvaneHUIThread::onReceivedSubCPUEvent() { (void)sendEvent(EVENT_SUBCPU); }
void OrvaneHUIThread::onSentDevInitEvent() { (void)sendEvent(EVENT_DEV_INIT); }

kerr_t OrvaneHUIThread::onTimer(unsigned int timerId, unsigned int count) {
    if (timerId == TIMER_PANEL) {
        if (m_PublishMissing) {
            m_PublishMissing = false;
            (void)setSysParam("PanelState/PNFD", 0, KVariant((int32_t)1));
            (void)setSysParam("PanelState/IsProper", 0, KVariant((int32_t)0));
            // Called after the two values above are set, so its flush covers them together with
            // "HUIState".
            publishReady();
        }
        const unsigned int now = get1msCount();
        if (m_SubCpuEventPending) {
            // m_Alternate flips only on ticks with a pending event. An event taken in on tick 1
            // leaves it true; one pending on tick 2 is passed over and taken in on tick 3. After a
            // long pause the first tick may thus also be passed over, which delays the report by
            // one 10 ms period.
            if (!m_Alternate) {
                (void)m_System.onUserOperationDetected(now);
                m_SubCpuEventPending = false;
                ++m_TakeIns;
                (void)m_System.onReceiveSubCPUEvent();
            }
            m_Alternate = !m_Alternate;
        }
        (void)m_Timers.trigger();
        (void)m_System.run(now);
        // Counted after run(), so a new count means that the work of this tick is done.
        ++m_PanelTicks;
        return 0;
    }
    if (timerId == TIMER_GUI_EVENTS) {
        (void)UIWidgets::HUIEventSenderCore::getInstance().checkPendingEvent();
        return 0;
    }
    return OrvaneAppThread::onTimer(timerId, count);
}

}  // namespace ORVANE
