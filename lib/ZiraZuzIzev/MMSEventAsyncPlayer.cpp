/*
 * Plays a range of recorded events on a worker thread, writing each value through an adaptor
 * obtained from the GUI thread. For each event, run() clears a hand-over's ready flag, emits a
 * request and blocks until the GUI thread's setter fills the hand-over or cancel() releases the
 * wait. Stop request, play mode and mark switch are re-read under their locks as the run proceeds.
 * A run is counted by prepareRun() before it is emitted and uncounted at the end of playAsync,
 * which is what waitIdle() waits for.
 */
#include "ZiraZuzIzev/MMSEventAsyncPlayer.h"

#include <atomic>
#include <chrono>
#include <limits>

#include <QDateTime>
#include <QThread>

#include "MMSExplorer/IExplorerModelData.h"

namespace UI {

namespace {

class WallClock : public IPlaybackClock {
public:
    qint64 currentMSecsSinceEpoch() override { return QDateTime::currentMSecsSinceEpoch(); }
    void sleep10ms() override { QThread::msleep(10); }
};

WallClock g_WallClock;
// Atomic because setClock and the worker's run may touch it from different threads; null stands
// for the wall clock.
std::atomic<IPlaybackClock*> g_Clock{nullptr};

IPlaybackClock& clock() {
    IPlaybackClock* c = g_Clock.load();
    return c != nullptr ? *c : g_WallClock;
}

// Times come from files: keep their differences and sums from wrapping.
qint64 saturatedDifference(qint64 a, qint64 b) {
    // A subtraction overflows only when the signs differ, so comparing a and b tells which end of
    // the range was passed.
    qint64 out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    return a > b ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

qint64 saturatedSum(qint64 a, qint64 b) {
    // A sum overflows only when both signs agree, so the sign of b alone picks the limit.
    qint64 out = 0;
    if (!__builtin_add_overflow(a, b, &out)) return out;
    return b > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// A hand-over's wait re-checks its state at least this often.
constexpr std::chrono::milliseconds kWaitSlice(100);

}  // namespace

MMSEventAsyncPlayer::MMSEventAsyncPlayer() : QObject(nullptr) {}

MMSEventAsyncPlayer::~MMSEventAsyncPlayer() {}

IPlaybackClock* MMSEventAsyncPlayer::setClock(IPlaybackClock* c) { return g_Clock.exchange(c); }

kerr_t MMSEventAsyncPlayer::setMMSEvent(const MMSEvent& event) {
    std::lock_guard<std::mutex> lock(m_EventHandOver.mutex);
    m_Event = event;
    m_EventHandOver.ready = true;
    m_EventHandOver.condition.notify_all();
    return 0;
}

// A null adaptor is a valid answer: the ready flag, not the pointer, wakes the worker, and the run
// then reports the event as not written. Clearing the handed-back flag marks the adaptor as in use
// by the worker.
kerr_t MMSEventAsyncPlayer::setExplorerModel(IExplorerModelData* modelData) {
    std::lock_guard<std::mutex> lock(m_ModelHandOver.mutex);
    m_ModelData = modelData;
    m_ModelHandedBack = false;
    m_ModelHandOver.ready = true;
    m_ModelHandOver.condition.notify_all();
    return 0;
}

kerr_t MMSEventAsyncPlayer::stop() {
    std::lock_guard<std::mutex> lock(m_StopLock);
    m_IsToBeStopped = true;
    return 0;
}

kerr_t MMSEventAsyncPlayer::changePlayMode(PlayMode mode) {
    // The cast turns negative codes into large ones, so they are ignored as well.
    if ((unsigned int)mode > PLAY_MODE_TIME) return 0;
    std::lock_guard<std::mutex> lock(m_PlayModeLock);
    m_PlayMode = mode;
    return 0;
}

kerr_t MMSEventAsyncPlayer::changeStopAtMarkSwitch(bool on) {
    std::lock_guard<std::mutex> lock(m_StopAtMarkLock);
    m_IsOnStopAtMark = on;
    return 0;
}

bool MMSEventAsyncPlayer::getIsToBeStopped() const {
    std::lock_guard<std::mutex> lock(m_StopLock);
    return m_IsToBeStopped;
}

PlayMode MMSEventAsyncPlayer::getPlayMode() const {
    std::lock_guard<std::mutex> lock(m_PlayModeLock);
    return m_PlayMode;
}

bool MMSEventAsyncPlayer::getIsOnStopAtMark() const {
    std::lock_guard<std::mutex> lock(m_StopAtMarkLock);
    return m_IsOnStopAtMark;
}

bool MMSEventAsyncPlayer::getMMSEventAsync(MMSEvent& event) {
    std::unique_lock<std::mutex> lock(m_EventHandOver.mutex);
    while (!m_EventHandOver.ready && !m_EventHandOver.cancelled) m_EventHandOver.condition.wait_for(lock, kWaitSlice);
    // Cancelled wins over ready: an answer that arrived together with a cancel is not used.
    if (m_EventHandOver.cancelled) return false;
    // Copied under the lock, so the worker keeps its own event while the GUI thread may already
    // set another.
    event = m_Event;
    return true;
}

bool MMSEventAsyncPlayer::getExplorerModelDataAsync(IExplorerModelData*& modelData) {
    std::unique_lock<std::mutex> lock(m_ModelHandOver.mutex);
    while (!m_ModelHandOver.ready && !m_ModelHandOver.cancelled) m_ModelHandOver.condition.wait_for(lock, kWaitSlice);
    if (m_ModelHandOver.cancelled) return false;
    modelData = m_ModelData;
    return true;
}

// Must follow the last use of the adaptor, since the GUI thread may release it as soon as the flag
// is seen.
void MMSEventAsyncPlayer::handBackExplorerModel() {
    std::lock_guard<std::mutex> lock(m_ModelHandOver.mutex);
    m_ModelData = nullptr;
    m_ModelHandedBack = true;
}

bool MMSEventAsyncPlayer::isExplorerModelHandedBack() const {
    std::lock_guard<std::mutex> lock(m_ModelHandOver.mutex);
    return m_ModelHandedBack;
}

void MMSEventAsyncPlayer::prepareRun() {
    {
        // The inner block lets go of the stop lock before the run lock is taken, so the two are
        // never held together.
        std::lock_guard<std::mutex> lock(m_StopLock);
        m_IsToBeStopped = false;
    }
    std::lock_guard<std::mutex> lock(m_RunLock);
    ++m_Runs;
}

void MMSEventAsyncPlayer::cancel() {
    (void)stop();
    for (HandOver* h : {&m_EventHandOver, &m_ModelHandOver}) {
        std::lock_guard<std::mutex> lock(h->mutex);
        h->cancelled = true;
        h->condition.notify_all();
    }
}

// Leaves the stop request set; the next prepareRun() clears that.
void MMSEventAsyncPlayer::resume() {
    for (HandOver* h : {&m_EventHandOver, &m_ModelHandOver}) {
        std::lock_guard<std::mutex> lock(h->mutex);
        h->cancelled = false;
    }
}

bool MMSEventAsyncPlayer::waitIdle(int timeoutMs) {
    std::unique_lock<std::mutex> lock(m_RunLock);
    // The predicate is tested before waiting, so with no run counted this returns true at once; it
    // also guards against spurious wake-ups.
    return m_RunEnded.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return m_Runs <= 0; });
}

void MMSEventAsyncPlayer::clearReady(HandOver& handOver) {
    std::lock_guard<std::mutex> lock(handOver.mutex);
    handOver.ready = false;
}

void MMSEventAsyncPlayer::playAsync(int posStart, int posEnd) {
    const int reason = run(posStart, posEnd);
    // Emitted before the run is uncounted, so once waitIdle() succeeds the stop notice of each
    // ended run is already on its way to the GUI thread.
    emit playAsyncStopped(reason);
    // The last touch of this object in the run: the GUI thread may be
    // waiting for it before it lets the model cores go.
    std::lock_guard<std::mutex> lock(m_RunLock);
    if (m_Runs > 0) --m_Runs;
    m_RunEnded.notify_all();
}

int MMSEventAsyncPlayer::run(int posStart, int posEnd) {
    // Taken first: the stop request's lock orders the run after prepareRun()
    // on the GUI thread, and with it everything the GUI thread did before.
    if (getIsToBeStopped()) return PLAY_STOPPED_BY_REQUEST;
    m_PosPlaying = posStart;
    m_PosEnd = posEnd;
    IPlaybackClock& c = clock();
    m_LastPlayedWallTime = c.currentMSecsSinceEpoch();
    bool executed = false;  // nothing executed yet: the first event does not wait
    bool first = true;      // a run passes over the mark it starts on
    for (;;) {
        if (getIsToBeStopped()) return PLAY_STOPPED_BY_REQUEST;
        // Must come before the request: cleared afterwards, it could wipe out an answer that had
        // already arrived, and the worker would wait for it until cancelled.
        clearReady(m_EventHandOver);
        emit requestMMSEvent(m_PosPlaying);
        MMSEvent event;
        if (!getMMSEventAsync(event)) return PLAY_STOPPED_BY_REQUEST;
        // Marks are neither written nor waited for. Stopping here leaves the mark selected, as the
        // previous round selected it, and the next run started on it passes over it as its first
        // event.
        if (event.isErrorLog && !first) {
            if (getPlayMode() != PLAY_MODE_STEP && getIsOnStopAtMark()) return PLAY_STOPPED_AT_MARK;
        } else if (!event.isErrorLog) {
            clearReady(m_ModelHandOver);
            emit requestExplorerModel(event.address);
            IExplorerModelData* modelData = nullptr;
            if (!getExplorerModelDataAsync(modelData)) return PLAY_STOPPED_BY_REQUEST;
            // Measured from the previous execution, so fetching counts
            // towards the wait and a late event delays no later one more.
            qint64 target = m_LastPlayedWallTime;
            if (executed && getPlayMode() == PLAY_MODE_TIME) {
                // With recorded times 1000 and 1250 and the first write at wall time 5000, the
                // target is 5250; if fetching lasted until 5040, about 210 ms remain. An event
                // dated before its predecessor gives a negative wait and is written at once.
                const qint64 wait = saturatedDifference(event.time, m_LastPlayedEventTime);
                if (wait > 0) target = saturatedSum(m_LastPlayedWallTime, wait);
            }
            qint64 now = c.currentMSecsSinceEpoch();
            // Stop request and mode are checked again at each pause, so leaving Time mode ends the
            // wait and the value is written immediately.
            while (now < target && !getIsToBeStopped() && getPlayMode() == PLAY_MODE_TIME) {
                c.sleep10ms();
                now = c.currentMSecsSinceEpoch();
            }
            const bool stopped = getIsToBeStopped();
            const bool written = !stopped && modelData != nullptr && KLIB_SUCCEEDED(modelData->setValue(event.value));
            // Handed back on the stopped path too, before the return, so that the GUI thread can
            // release the adaptor.
            handBackExplorerModel();
            if (stopped) return PLAY_STOPPED_BY_REQUEST;
            // A failed write is only reported; the run goes on with the next event.
            if (!written) emit setMMSEventError(m_PosPlaying);
            m_LastPlayedWallTime = now;
            m_LastPlayedEventTime = event.time;
            executed = true;
        }
        first = false;
        const int old = m_PosPlaying;
        m_PosPlaying = old + 1;
        // The end position is inclusive: from 0 to 2 the events 0, 1 and 2 are handled and rows 1
        // and 2 selected. Tested before the step check, so a step on the last event ends as "at
        // end".
        if (old >= m_PosEnd) return PLAY_STOPPED_AT_END;
        emit selectRow(old + 1);
        if (getPlayMode() == PLAY_MODE_STEP) return PLAY_STOPPED_AFTER_STEP;
    }
}

}  // namespace UI
