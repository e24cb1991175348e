// The panel side of the tests, in place of the console's panel system: the
// serial port on the emulator's device, the wrapper, one frame layer for the
// sub-CPU at address 48 with its applications, and the panel timers. The
// test's own thread is the panel thread: tick() holds the millisecond clock
// still between steps of 10 ms, lets every application deliver what it
// received and triggers the timers, as the console's 10 ms tick does.
// What the reader thread brings is waited for with the clock held
// (pumpUntil), so that a late thread never runs a period of the product out.
#ifndef UI_PLIO_TESTS_EMULATOR_PLIOPANELRIG_H
#define UI_PLIO_TESTS_EMULATOR_PLIOPANELRIG_H

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "UI/HUISystem/PanelTimerController.h"
#include "UI/PLIO/AbstractApp.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "UI/PLIO/CoreStack.h"
#include "UI/PLIO/ComPort/ICommPort.h"
#include "UI/PLIO/tests/emulator/PLIOSubCpuEmulator.h"

namespace plioemu {

class PanelRig : public PLIO::IAbstractAppUpdater, public PLIO::ICommPortWrapperObserver {
public:
    enum : unsigned int { SUBCPU_ADDRESS = 48, TICK_MS = 10 };

    // The port of that number opens the emulator's device; the frame layer
    // has slots for that many applications (the console's sub-CPU has 8).
    explicit PanelRig(SubCpuEmulator& emulator, unsigned int portNumber = 0, unsigned long slots = 8);
    ~PanelRig() override;

    // Opens the port, makes the sub-port and the frame layer, registers the
    // applications and (when asked) initialises them with the rig; 0 or the
    // first failure. Done under the wrapper's set-up lock, so the reader
    // thread meets the frame layer only once it stands.
    kerr_t start(const std::vector<PLIO::AbstractApp*>& apps, bool initializeApps = true);
    // The console's order: start() registers the control, switch and fader
    // applications and initialises those named; once the sub-CPU reports its
    // applications started, startFunction registers the others and
    // initialises every application.
    kerr_t start(const std::vector<PLIO::AbstractApp*>& apps, const std::vector<PLIO::AbstractApp*>& initialized);
    kerr_t startFunction(const std::vector<PLIO::AbstractApp*>& later);
    // One panel tick of 10 ms (the clock held still otherwise).
    void tick(int count = 1);
    // Ticks until cond holds, false after maxTicks: for what the panel
    // thread decides alone (a timer's period), never for the reader thread.
    bool tickUntil(const std::function<bool()>& cond, int maxTicks);
    // The panel thread's deliveries and timers without moving the clock,
    // again and again until cond holds (what the reader thread brings);
    // false after limitMs of real time, which only bounds a hang.
    bool pumpUntil(const std::function<bool()>& cond, int limitMs = 10000);

    COMM::ICommPort& port() { return *m_Port; }
    PLIO::CommPortWrapperForUnderPort& wrapper() { return *m_Wrapper; }
    PLIO::CoreStack& stack() { return *m_Stack; }
    HUISYSTEM::PanelTimerController& timers() { return m_Timers; }
    // Stops the reader thread; the rig is idle afterwards.
    void closePort();

    bool requestUpdatePanel(const PLIO::AbstractApp& app) override;
    bool requestUpdateElement(const PLIO::AbstractApp& app) override;
    kerr_t onUpdatePanelRequested() override;

private:
    std::vector<PLIO::AbstractApp*> apps() const;
    // What one tick does besides moving the clock.
    void deliver();

    std::unique_ptr<COMM::ICommPort> m_Port;
    std::unique_ptr<PLIO::CommPortWrapperForUnderPort> m_Wrapper;
    std::unique_ptr<PLIO::CoreStack> m_Stack;
    HUISYSTEM::PanelTimerController m_Timers;
    mutable std::mutex m_AppsLock;
    std::vector<PLIO::AbstractApp*> m_Apps;
};

}  // namespace plioemu

#endif
