/*
 * Ties an application to its frame layer and its updater and turns its requests into calls of the
 * event hooks. updatePanel() and updateElement() raise a flag and ask the updater once; the
 * matching notify call lowers the flag and runs the hook. A reset asked for by the end of
 * supervisor mode waits in m_ResetRequested until reset() or the next event() carries it out. The
 * applications share one mutex, which the first one creates and the last one deletes.
 */
#include "UI/PLIO/AbstractApp.h"

#include <mutex>
#include <new>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/CoreStack.h"
#include "klib/klib_cfg.h"

namespace PLIO {

// Atomic because mutex() reads it without taking g_AppStackMutexGuard; the count beside it is only
// touched with that guard held.
std::atomic<HUISYSTEM::PNLMutex*> AbstractApp::m_pMutex{nullptr};
int AbstractApp::m_MutexRefCount = 0;

namespace {
// Guards the creation and deletion of the shared mutex and its count.
std::mutex g_AppStackMutexGuard;
}  // namespace

AbstractApp::AbstractApp(unsigned char id) : m_Id(id) {
    std::lock_guard<std::mutex> guard(g_AppStackMutexGuard);
    if (!m_pMutex.load()) {
        bool ok = false;
        HUISYSTEM::PNLMutex* created = new (std::nothrow) HUISYSTEM::PNLMutex("AppStack", &ok);
        // On failure m_HoldsMutex stays false and the count is not raised, so the destructor of
        // this object gives back no reference it never took.
        if (!created || !ok) {
            delete created;
            K_DBGBRK();
            return;
        }
        m_pMutex.store(created);
    }
    ++m_MutexRefCount;
    m_HoldsMutex = true;
}

AbstractApp::~AbstractApp() {
    {
        // The inner block ends the lock before the code below may delete the very mutex that the
        // locker holds.
        HUISYSTEM::PNLMutexLocker lock(mutex());
        if (m_Stack) (void)m_Stack->unregisterApplication(*this);
        m_Stack = nullptr;
    }
    std::lock_guard<std::mutex> guard(g_AppStackMutexGuard);
    if (!m_HoldsMutex) return;
    if (m_MutexRefCount <= 0) {
        K_DBGBRK();
        return;
    }
    // The pointer is set to null in the same step that hands the mutex over for deletion, so an
    // application built later creates a new one.
    if (--m_MutexRefCount == 0) delete m_pMutex.exchange(nullptr);
}

HUISYSTEM::PNLMutex* AbstractApp::mutex() { return m_pMutex.load(); }

kerr_t AbstractApp::setCoreStack(CoreStack* stack) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_Stack && m_Stack != stack) {
        CoreStack* old = m_Stack;
        // Cleared before the old layer is called, so a call back into this object from there finds
        // no layer left to leave.
        m_Stack = nullptr;
        (void)old->unregisterApplication(*this);
    }
    m_Stack = stack;
    return 0;
}

// A reset leaves a pending element update standing: the updater has been
// asked and still calls notifyUpdateElement(), which delivers the input
// received before the reset, in order. A reset asks for no delivery of its
// own: the updater takes every request for use of the panel (power save).
// The panel request is dropped; an application with something to send asks
// again, from eventReset or its sync timer.
void AbstractApp::resetHeld(bool initial) {
    // Dropped before eventReset, so that an updatePanel() made inside the hook reaches the updater
    // instead of being taken for a repeat.
    m_PanelRequested = false;
    (void)eventReset(initial);
    m_ResetRequested = false;
}

kerr_t AbstractApp::reset() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // A reset left over from supervisor mode is passed on as false, any other as true.
    resetHeld(!m_ResetRequested);
    return 0;
}

kerr_t AbstractApp::event(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                          const unsigned char* in, unsigned long inLength, unsigned char& status) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // The pending reset runs before the exchange, so what eventReset marks for sending can already
    // go out in this command.
    if (m_ResetRequested) resetHeld(false);
    (void)eventCommunication(out, capacity, outLength, in, inLength, status);
    return 0;
}

kerr_t AbstractApp::onSyncTimer(unsigned int) { return 0; }
kerr_t AbstractApp::resetApplicaiton() { return 0; }
bool AbstractApp::eventReset(bool) { return true; }
bool AbstractApp::eventUpdatePanel() { return true; }
bool AbstractApp::eventUpdateElement() { return true; }
bool AbstractApp::eventUpdateElementForSupervisor() { return true; }

bool AbstractApp::eventCommunication(unsigned char*, unsigned long, unsigned long&, const unsigned char*,
                                     unsigned long, unsigned char&) {
    return true;
}

bool AbstractApp::initialize(IAbstractAppUpdater* updater, HUISYSTEM::PanelTimerController* timers) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    m_Updater = updater;
    m_Timers = timers;
    if (m_Updater) {
        // Requests raised while there was no updater have only set their flags; they are passed on
        // here, since a repeated updatePanel() would return early.
        if (m_PanelRequested) (void)m_Updater->requestUpdatePanel(*this);
        if (m_ElementRequested) (void)m_Updater->requestUpdateElement(*this);
    }
    return true;
}

bool AbstractApp::updatePanel() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (m_PanelRequested) return true;
    // Kept also before initialize, which passes it on.
    m_PanelRequested = true;
    if (m_Updater) (void)m_Updater->requestUpdatePanel(*this);
    return true;
}

bool AbstractApp::updateElement() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Several requests before the delivery become one: the flag stays up until
    // notifyUpdateElement() takes it down.
    if (m_ElementRequested) return true;
    m_ElementRequested = true;
    if (m_Updater) (void)m_Updater->requestUpdateElement(*this);
    return true;
}

bool AbstractApp::notifyUpdatePanel() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!m_PanelRequested || !m_Stack) return true;
    // Taken down before the hook, so a request raised inside eventUpdatePanel() counts as a new
    // turn and is not lost.
    m_PanelRequested = false;
    if (eventUpdatePanel()) (void)m_Stack->sendTrigger(*this);
    return true;
}

bool AbstractApp::notifyUpdateElement() {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (!m_ElementRequested) return true;
    m_ElementRequested = false;
    // The mode is read at delivery, not at the request: input received before supervisor mode was
    // entered goes to the supervisor hook if it is delivered during it.
    if (m_SupervisorCount != 0) {
        (void)eventUpdateElementForSupervisor();
    } else {
        (void)eventUpdateElement();
    }
    return true;
}

int AbstractApp::setSupervisorMode(bool on) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    if (on) {
        ++m_SupervisorCount;
        return m_SupervisorCount;
    }
    // Leaving more often than entering changes nothing. After two entries the first leave returns
    // 1 and does nothing else; the second returns 0 and asks for the reset and a panel turn.
    if (m_SupervisorCount == 0) return 0;
    if (--m_SupervisorCount == 0) {
        m_ResetRequested = true;
        (void)updatePanel();
    }
    return m_SupervisorCount;
}

bool AbstractApp::isSupervisorMode() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_SupervisorCount != 0;
}

kerr_t AbstractApp::setApplicationPending(IAppStack& app, bool on) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Stack ? m_Stack->setApplicationPending(app, on) : 0;
}

bool AbstractApp::isApplicationPending() const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Stack && m_Stack->isApplicationPending();
}

bool AbstractApp::setApplicationVersion(unsigned char id, unsigned char version) {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Stack && m_Stack->setApplicationVersion(id, version, *this);
}

unsigned char AbstractApp::applicationVersion(unsigned char id) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    // Needs the frame layer, which keeps the versions; without one the answer is 0, also for the
    // application's own id.
    return m_Stack ? m_Stack->applicationVersion(id == 0 ? m_Id : id) : 0;
}

bool AbstractApp::isAvailableApplication(unsigned char id) const {
    HUISYSTEM::PNLMutexLocker lock(mutex());
    return m_Stack && m_Stack->isAvailableApplication(id);
}

}  // namespace PLIO
