// The base of every PLIO application: ties it to its frame layer, to the
// panel system that schedules its work and to the panel timers, and runs
// the two update cycles every application shares:
// - panel update (host to panel): updatePanel() asks the panel system for a
//   turn; on the serial reader thread notifyUpdatePanel() queues the
//   application with its frame layer, which then calls event() to take its
//   next command;
// - element update (panel to host): updateElement() asks the panel system
//   to call notifyUpdateElement() on its own thread, which lets the
//   application refresh its panel elements from what it received.
//
// Threads: every application shares one recursive mutex, "AppStack"; each
// operation that touches an application's flags holds it throughout, so the
// calls it makes into the updater, the frame layer and its own hooks happen
// with it held. Lock order: this mutex before any lock of the frame layer or
// the serial port.
#ifndef UI_PLIO_ABSTRACTAPP_H
#define UI_PLIO_ABSTRACTAPP_H

#include <atomic>

#include "UI/PLIO/PLIOInterfaces.h"

namespace HUISYSTEM {
class PNLMutex;
class PanelTimerController;
}  // namespace HUISYSTEM

namespace PLIO {

class AbstractApp;

// The panel system as an application sees it.
class IAbstractAppUpdater {
public:
    // Must lead to notifyUpdatePanel() on the serial port's reader thread.
    virtual bool requestUpdatePanel(const AbstractApp& app) = 0;
    // Must lead to notifyUpdateElement() on the panel system's thread.
    virtual bool requestUpdateElement(const AbstractApp& app) = 0;
    virtual ~IAbstractAppUpdater() {}
};

class AbstractApp : public IAppStack {
public:
    explicit AbstractApp(unsigned char id);
    ~AbstractApp() override;
    AbstractApp(const AbstractApp&) = delete;
    AbstractApp& operator=(const AbstractApp&) = delete;

    kerr_t setCoreStack(CoreStack* stack) override;
    unsigned char application() const override { return m_Id; }
    // eventReset(true), or eventReset(false) when the end of supervisor mode
    // asked for the reset; a pending element update stays pending.
    kerr_t reset() override;
    kerr_t event(unsigned char* out, unsigned long capacity, unsigned long& outLength, const unsigned char* in,
                 unsigned long inLength, unsigned char& status) override;

    virtual kerr_t onSyncTimer(unsigned int now);
    virtual kerr_t resetApplicaiton();
    virtual bool eventReset(bool initial);
    // Before the application is queued; false cancels the turn.
    virtual bool eventUpdatePanel();
    virtual bool eventUpdateElement();
    virtual bool eventUpdateElementForSupervisor();
    // Writes the next command into out (at most capacity bytes) and/or
    // takes the received payload in; status bit 0 keeps it queued.
    virtual bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                                    const unsigned char* in, unsigned long inLength, unsigned char& status);

    // Stores both and passes on requests raised before.
    bool initialize(IAbstractAppUpdater* updater, HUISYSTEM::PanelTimerController* timers);
    static HUISYSTEM::PNLMutex* mutex();
    bool updatePanel();
    bool updateElement();
    bool notifyUpdatePanel();
    bool notifyUpdateElement();
    // Counts supervisor mode in and out; leaving it asks for a reset and a
    // panel update, so the application sends its whole state again.
    int setSupervisorMode(bool on);
    bool isSupervisorMode() const;
    HUISYSTEM::PanelTimerController* timerController() const { return m_Timers; }

    kerr_t setApplicationPending(IAppStack& app, bool on);
    bool isApplicationPending() const;
    bool setApplicationVersion(unsigned char id, unsigned char version);
    // id 0: this application's own.
    unsigned char applicationVersion(unsigned char id) const;
    bool isAvailableApplication(unsigned char id) const;

protected:
    CoreStack* coreStack() const { return m_Stack; }
    // For a caller that holds the app-stack mutex already: no second lock.
    bool isSupervisorModeHeld() const { return m_SupervisorCount != 0; }

private:
    // The reset itself, with the mutex held.
    void resetHeld(bool initial);

    const unsigned char m_Id;
    int m_SupervisorCount = 0;
    bool m_ResetRequested = false;
    bool m_PanelRequested = false;
    bool m_ElementRequested = false;
    CoreStack* m_Stack = nullptr;
    HUISYSTEM::PanelTimerController* m_Timers = nullptr;
    IAbstractAppUpdater* m_Updater = nullptr;
    // This application holds a reference on the shared mutex.
    bool m_HoldsMutex = false;

    static std::atomic<HUISYSTEM::PNLMutex*> m_pMutex;
    static int m_MutexRefCount;
};

}  // namespace PLIO

#endif
