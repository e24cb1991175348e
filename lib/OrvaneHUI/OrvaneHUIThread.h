// The panel thread "HUI": owns and drives the panel system. It gives the
// system its clock (10 ms and 50 ms thread timers), turns the notices of the
// panel I/O layer into events of its own thread, publishes the panel's
// connection state and readiness ("PanelState/PNFD", "PanelState/IsProper",
// "HUIState") and passes the console-wide notices of its base on.
//
// Threads: every panel operation runs on this thread; the observer slots
// called from other threads only post events 16 to 18.
#ifndef ORVANEHUI_ORVANEHUITHREAD_H
#define ORVANEHUI_ORVANEHUITHREAD_H

#include <atomic>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneHUI/OrvaneHUISystem.h"
#include "UI/HUISystem/PanelTimerController.h"

namespace ORVANE {

class OrvaneHUIThread : public OrvaneAppThread, public HUISYSTEM::IHUIEventObserver {
public:
    enum : unsigned int {
        EVENT_HUI = 16,
        EVENT_SUBCPU = 17,
        EVENT_DEV_INIT = 18,
        TIMER_PANEL = 0,
        TIMER_GUI_EVENTS = 1,
        PANEL_PERIOD_MS = 10,
        GUI_EVENTS_PERIOD_MS = 50,
        GUI_EVENT_INTERVAL_MS = 30,
    };

    OrvaneHUIThread();
    ~OrvaneHUIThread() override;

    void onCheckedSubCPUConnections() override;
    void onFoundShortCutKeyOnBootTime(SHORTCUT shortcut) override;
    void onSentHUIEvent() override;
    void onReceivedSubCPUEvent() override;
    void onSentDevInitEvent() override;

    kerr_t onTimer(unsigned int timerId, unsigned int count) override;

    // For tests run on the thread: the panel system.
    OrvaneHUISystem& panelSystem() { return m_System; }
    unsigned int takeInCount() const { return m_TakeIns.load(); }
    // The panel ticks run so far: a test that moves the held clock waits
    // for the tick it made due.
    unsigned int panelTickCount() const { return m_PanelTicks.load(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& arguments) override;
    kerr_t onReceiveMessage(const TMS::AbstractMessage& message) override;
    kerr_t onFinalize() override;
    kerr_t onChangeRunMode(RUNMODE mode) override;
    kerr_t onChangeMMSStatus(MMSSTAT state) override;
    kerr_t onChangeMMSParam() override;
    kerr_t onRecalled() override;
    kerr_t onSceneListChanged() override;
    kerr_t onLibraryListChanged() override;
    kerr_t onFileListChanged() override;
    kerr_t onProjectChanged() override;
    kerr_t onReceiveLocalEvent(unsigned int event) override;

private:
    void publishReady();

    OrvaneHUISystem m_System;
    HUISYSTEM::PanelTimerController m_Timers;
    bool m_SubCpuEventPending = false;
    // Spaces the take-in of sub-CPU reports out to every second tick.
    bool m_Alternate = false;
    bool m_PublishMissing = false;
    std::atomic<unsigned int> m_TakeIns{0};
    std::atomic<unsigned int> m_PanelTicks{0};
};

}  // namespace ORVANE

#endif
