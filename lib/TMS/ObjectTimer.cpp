#include "TMS/ObjectTimer.h"

#include <stdio.h>

#include "TMS/OSTimer.h"
#include "TMS/TMSShared_p.h"
#include "oswrap/oswrap.h"

namespace TMS {


unsigned int nowMs() {
    uint32_t now = 0;
    (void)oswrap_Get1msCount(&now);
    return now;
}

// ---- ObjectTimer ------------------------------------------------------------------

ObjectTimer::ObjectTimer()
    : m_TimerId(0xFFFFFFFFu),
      m_Interval(0),
      m_OneShot(false),
      m_Observer(nullptr),
      m_State(TIMER_INVALID),
      m_PrevTime(0),
      m_Count(0),
      m_Generation(0),
      m_Removed(false) {}

ObjectTimer::~ObjectTimer() = default;

kerr_t ObjectTimer::initialize(unsigned int timerId) {
    m_TimerId = timerId;
    m_Interval = 0xFFFFFFFFu;
    m_OneShot = false;
    m_Observer = nullptr;
    m_State = TIMER_STOPPED;
    m_Count = 0;
    ++m_Generation;
    return 0;
}

kerr_t ObjectTimer::initialize(unsigned int timerId, unsigned int interval, bool oneShot,
                               IObjectTimerObserver& observer) {
    if (interval == 0) return (kerr_t)0x80000002;
    m_TimerId = timerId;
    m_Interval = interval;
    m_OneShot = oneShot;
    m_Observer = &observer;
    m_State = TIMER_STOPPED;
    m_Count = 0;
    ++m_Generation;
    return 0;
}

kerr_t ObjectTimer::release() {
    m_TimerId = 0xFFFFFFFFu;
    m_Interval = 0;
    m_OneShot = false;
    m_Observer = nullptr;
    m_State = TIMER_INVALID;
    m_PrevTime = 0;
    m_Count = 0;
    ++m_Generation;
    return 0;
}

kerr_t ObjectTimer::start() {
    if (m_State == TIMER_INVALID) return (kerr_t)0x80000000;
    m_State = TIMER_RUNNING;
    m_PrevTime = nowMs();
    m_Count = 0;
    ++m_Generation;
    announceDeadline();
    return 0;
}

void ObjectTimer::announceDeadline() const {
    if (m_Manager != nullptr && m_Observer != nullptr && m_State == TIMER_RUNNING)
        m_Manager->noteDeadline(m_PrevTime + m_Interval);
}

kerr_t ObjectTimer::restart() { return start(); }

kerr_t ObjectTimer::stop() {
    if (m_State == TIMER_INVALID) return (kerr_t)0x80000000;
    m_State = TIMER_STOPPED;
    m_Count = 0;
    ++m_Generation;
    return 0;
}

unsigned int ObjectTimer::getElapsedTime() const { return diffTime(nowMs(), m_PrevTime); }

kerr_t ObjectTimer::dump() const {
    printf("[%d, %d] m_PrevTime = %08X\n", (int)m_TimerId, (int)m_Count, m_PrevTime);
    return 0;
}

kerr_t ObjectTimer::run(const TMSMutex* held) {
    if (m_Observer == nullptr) return 0;
    if (m_State == TIMER_INVALID) return (kerr_t)0x80000000;
    if (m_State == TIMER_STOPPED) return 0;
    unsigned int elapsed = diffTime(nowMs(), m_PrevTime);
    bool called = false;
    while (elapsed >= m_Interval) {
        ++m_Count;
        if (!called) {
            called = true;
            const unsigned int generation = m_Generation;
            IObjectTimerObserver* const observer = m_Observer;
            if (held != nullptr) (void)held->end();
            (void)observer->onTimer(m_TimerId, m_Count);
            if (held != nullptr) (void)held->begin();
            // The observer restarted, stopped, re-initialised or removed this
            // timer: its own change stands.
            if (generation != m_Generation) return 0;
        }
        m_PrevTime += m_Interval;
        elapsed -= m_Interval;
        if (m_OneShot) {
            (void)stop();
            break;
        }
    }
    return 0;
}

// ---- NullObjectTimer --------------------------------------------------------------

NullObjectTimer& NullObjectTimer::getInstance() {
    static NullObjectTimer instance;
    return instance;
}

// ---- ThreadTimerManager -----------------------------------------------------------

ThreadTimerManager::ThreadTimerManager() : m_Mutex(nullptr), m_Walking(0) {}

ThreadTimerManager::~ThreadTimerManager() = default;

void ThreadTimerManager::removeAll() {
    if (m_Walking == 0) {
        m_Timers.clear();
        return;
    }
    for (ObjectTimer& timer : m_Timers) {
        (void)timer.release();
        timer.m_Removed = true;
    }
}

void ThreadTimerManager::eraseRemoved() {
    for (auto it = m_Timers.begin(); it != m_Timers.end();) {
        if (it->m_Removed)
            it = m_Timers.erase(it);
        else
            ++it;
    }
}

kerr_t ThreadTimerManager::initialize(const TMSMutex& mutex) {
    m_Mutex = &mutex;
    if (!mutex.isValid()) return kMutex;
    TMSMutexLocker lock(mutex);
    removeAll();
    return 0;
}

kerr_t ThreadTimerManager::release() {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    removeAll();
    return 0;
}

ThreadTimerManager::TimerList::iterator ThreadTimerManager::find(unsigned int timerId) {
    if (!usable()) return m_Timers.end();
    TMSMutexLocker lock(*m_Mutex);
    for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it)
        if (!it->m_Removed && it->getTimerId() == timerId) return it;
    return m_Timers.end();
}

ThreadTimerManager::TimerList::const_iterator ThreadTimerManager::find(unsigned int timerId) const {
    if (!usable()) return m_Timers.end();
    TMSMutexLocker lock(*m_Mutex);
    for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it)
        if (!it->m_Removed && it->getTimerId() == timerId) return it;
    return m_Timers.end();
}

kerr_t ThreadTimerManager::addTimer(unsigned int timerId) {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    auto it = find(timerId);
    if (it == m_Timers.end()) it = m_Timers.emplace(m_Timers.end());
    it->m_Manager = this;
    return it->initialize(timerId);
}

kerr_t ThreadTimerManager::addTimer(unsigned int timerId, unsigned int interval, bool oneShot,
                                    IObjectTimerObserver& observer) {
    if (!usable()) return kMutex;
    if (interval == 0) return (kerr_t)0x80000002;
    TMSMutexLocker lock(*m_Mutex);
    auto it = find(timerId);
    if (it == m_Timers.end()) it = m_Timers.emplace(m_Timers.end());
    it->m_Manager = this;
    return it->initialize(timerId, interval, oneShot, observer);
}

kerr_t ThreadTimerManager::deleteTimer(unsigned int timerId, bool releaseOnly) {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    auto it = find(timerId);
    if (it == m_Timers.end()) return (kerr_t)0x80000009;
    (void)it->release();
    if (releaseOnly) return 0;
    // A walk may be inside this very timer (an observer removing its own
    // timer): it is erased when the walk is over.
    if (m_Walking > 0)
        it->m_Removed = true;
    else
        m_Timers.erase(it);
    return 0;
}

IObjectTimer& ThreadTimerManager::getTimer(unsigned int timerId) {
    auto it = find(timerId);
    if (it == m_Timers.end()) return NullObjectTimer::getInstance();
    return *it;
}

const IObjectTimer& ThreadTimerManager::getTimer(unsigned int timerId) const {
    auto it = find(timerId);
    if (it == m_Timers.end()) return NullObjectTimer::getInstance();
    return *it;
}

kerr_t ThreadTimerManager::run() {
    if (!usable()) return kMutex;
    TMSMutexLocker lock(*m_Mutex);
    if (!lock.ok()) return kMutex;
    ++m_Walking;
    for (auto it = m_Timers.begin(); it != m_Timers.end(); ++it)
        if (!it->m_Removed) (void)it->run(m_Mutex);
    if (--m_Walking == 0) {
        eraseRemoved();
        recomputeDeadline();
    }
    return 0;
}

namespace {
constexpr uint64_t kDeadlineSet = uint64_t(1) << 32;
// Whether a comes before b on the wrapping millisecond count.
bool earlier(unsigned int a, unsigned int b) { return a != b && diffTime(b, a) < 0x80000000u; }
}  // namespace

void ThreadTimerManager::noteDeadline(unsigned int deadline) {
    uint64_t current = m_Deadline.load(std::memory_order_acquire);
    const uint64_t wanted = kDeadlineSet | deadline;
    for (;;) {
        if ((current & kDeadlineSet) != 0 && !earlier(deadline, (unsigned int)current)) return;
        if (m_Deadline.compare_exchange_weak(current, wanted, std::memory_order_acq_rel)) break;
    }
    OSTimer::getInstance().wake();
}

void ThreadTimerManager::recomputeDeadline() {
    bool any = false;
    unsigned int first = 0;
    for (const ObjectTimer& t : m_Timers) {
        if (t.m_Removed || t.m_Observer == nullptr || t.m_State != ObjectTimer::TIMER_RUNNING) continue;
        const unsigned int deadline = t.m_PrevTime + t.m_Interval;
        if (!any || earlier(deadline, first)) first = deadline;
        any = true;
    }
    m_Deadline.store(any ? kDeadlineSet | first : 0, std::memory_order_release);
}

bool ThreadTimerManager::isDue(unsigned int now) const {
    const uint64_t d = m_Deadline.load(std::memory_order_acquire);
    return (d & kDeadlineSet) != 0 && !earlier(now, (unsigned int)d);
}

unsigned int ThreadTimerManager::msUntilDue(unsigned int now) const {
    const uint64_t d = m_Deadline.load(std::memory_order_acquire);
    if ((d & kDeadlineSet) == 0) return ~0u;
    return earlier(now, (unsigned int)d) ? diffTime((unsigned int)d, now) : 0;
}

// ---- MeasurementTimer -------------------------------------------------------------

MeasurementTimer::MeasurementTimer()
    : MeasurementTimer("[i] MeasurementTimer   start", "[i] MeasurementTimer   trace",
                       "[i] MeasurementTimer   end  ") {}

MeasurementTimer::MeasurementTimer(const char* startText, const char* endText)
    : MeasurementTimer(startText, "[i] MeasurementTimer   trace", endText) {}

MeasurementTimer::MeasurementTimer(const char* startText, const char* traceText, const char* endText)
    : m_StartText(startText), m_TraceText(traceText), m_EndText(endText) {
    (void)m_Timer.initialize(0);
    begin();
}

MeasurementTimer::~MeasurementTimer() {
    if (m_Timer.isRunning()) (void)stop();
}

void MeasurementTimer::begin() {
    (void)m_Timer.start();
    if (m_StartText != nullptr) printf("%s\t\t", m_StartText);
    printf("0ms\n");
}

kerr_t MeasurementTimer::start() {
    begin();
    return 0;
}

kerr_t MeasurementTimer::trace() {
    if (!m_Timer.isRunning()) return (kerr_t)0x80000000;
    if (m_TraceText != nullptr) printf("%s\t\t", m_TraceText);
    printf("%dms\n", (int)m_Timer.getElapsedTime());
    return 0;
}

kerr_t MeasurementTimer::stop() {
    if (!m_Timer.isRunning()) return (kerr_t)0x80000000;
    if (m_EndText != nullptr) printf("%s\t\t", m_EndText);
    printf("%dms\n", (int)m_Timer.getElapsedTime());
    (void)m_Timer.stop();
    return 0;
}

}  // namespace TMS
