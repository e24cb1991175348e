/*
 * Builds the port, wrapper and frame layer on the emulator's device and plays the panel thread for
 * them. start() opens the port and registers the first applications, and startFunction() adds the
 * rest. After that the test drives everything through deliver(), either with the clock moving
 * (tick, tickUntil) or with it held (pumpUntil). The application list is shared with callbacks
 * from the wrapper and has its own lock.
 */
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"

#include <chrono>
#include <thread>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "oswrap/oswrap.h"

namespace plioemu {

PanelRig::PanelRig(SubCpuEmulator& emulator, unsigned int portNumber, unsigned long slots) {
    (void)oswrap_init();
    oswrap_test_Freeze1ms(1);
    (void)COMM::setCommPortDevice(portNumber, emulator.devicePath().c_str());
    m_Port.reset(COMM::makeCommPort(portNumber));
    m_Wrapper.reset(new PLIO::CommPortWrapperForUnderPort(*m_Port, *this));
    m_Stack.reset(new PLIO::CoreStack(slots, nullptr, nullptr));
    // Each rig stands for a fresh process: the bridge is started again.
    PLIO::CommPortWrapperForUnderPort::test_ResetBridgeStartup();
}

PanelRig::~PanelRig() {
    closePort();
    // Taken down in reverse order of construction, since the wrapper was built on the port and the
    // stack uses a sub-port made by the wrapper. The port is closed before that, so the reader
    // thread has stopped.
    m_Stack.reset();
    m_Wrapper.reset();
    m_Port.reset();
    oswrap_test_Freeze1ms(0);
}

void PanelRig::closePort() {
    if (m_Port) (void)m_Port->close();
}

kerr_t PanelRig::start(const std::vector<PLIO::AbstractApp*>& list, bool initializeApps) {
    return start(list, initializeApps ? list : std::vector<PLIO::AbstractApp*>());
}

kerr_t PanelRig::startFunction(const std::vector<PLIO::AbstractApp*>& later) {
    PLIO::CommPortWrapperForUnderPort::SetupLock lock(*m_Wrapper);
    for (PLIO::AbstractApp* app : later) {
        const kerr_t result = m_Stack->registerApplication(*app);
        if (KLIB_FAILED(result)) return result;
        std::lock_guard<std::mutex> apps(m_AppsLock);
        m_Apps.push_back(app);
    }
    // Covers the applications given to start() as well, so one initialised there is initialised a
    // second time here.
    for (PLIO::AbstractApp* app : apps()) (void)app->initialize(this, &m_Timers);
    return 0;
}

kerr_t PanelRig::start(const std::vector<PLIO::AbstractApp*>& list,
                       const std::vector<PLIO::AbstractApp*>& initialized) {
    PLIO::CommPortWrapperForUnderPort::SetupLock lock(*m_Wrapper);
    kerr_t result = m_Wrapper->open(0, 921600);
    if (KLIB_FAILED(result)) return result;
    PLIO::IUnderPort* sub = m_Wrapper->makeSubPort(0, 3, SUBCPU_ADDRESS);
    if (!sub) return (kerr_t)0x80000000;
    (void)m_Stack->setPort(sub);
    m_Stack->setSubCpuAddr(SUBCPU_ADDRESS);
    {
        std::lock_guard<std::mutex> apps(m_AppsLock);
        m_Apps = list;
    }
    for (PLIO::AbstractApp* app : list) {
        result = m_Stack->registerApplication(*app);
        if (KLIB_FAILED(result)) return result;
    }
    for (PLIO::AbstractApp* app : initialized) (void)app->initialize(this, &m_Timers);
    return 0;
}

// Returns a copy, so the lock is free while the applications are called; they may call back into
// the rig, and the list may grow meanwhile.
std::vector<PLIO::AbstractApp*> PanelRig::apps() const {
    std::lock_guard<std::mutex> lock(m_AppsLock);
    return m_Apps;
}

void PanelRig::deliver() {
    for (PLIO::AbstractApp* app : apps()) (void)app->notifyUpdateElement();
    (void)m_Timers.trigger();
}

void PanelRig::tick(int count) {
    for (int i = 0; i < count; ++i) {
        oswrap_test_Advance1ms(TICK_MS);
        deliver();
    }
}

// The condition is tested before each tick and once after the last: with maxTicks 3 the clock
// moves at most 30 ms and cond runs up to four times.
bool PanelRig::tickUntil(const std::function<bool()>& cond, int maxTicks) {
    for (int i = 0; i < maxTicks; ++i) {
        if (cond()) return true;
        tick();
    }
    return cond();
}

bool PanelRig::pumpUntil(const std::function<bool()>& cond, int limitMs) {
    // Taken from the steady clock, because the held millisecond clock would not reach a deadline.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
    for (;;) {
        deliver();
        if (cond()) return true;
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

bool PanelRig::requestUpdatePanel(const PLIO::AbstractApp&) {
    (void)m_Wrapper->requestUpdatePanel();
    return true;
}

// Nothing to pass on: deliver() calls notifyUpdateElement on every application at each step
// anyway.
bool PanelRig::requestUpdateElement(const PLIO::AbstractApp&) { return true; }

kerr_t PanelRig::onUpdatePanelRequested() {
    for (PLIO::AbstractApp* app : apps()) (void)app->notifyUpdatePanel();
    return 0;
}

}  // namespace plioemu
