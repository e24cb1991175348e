#include "TMS/AbstractThread.h"

#include <stdlib.h>

#include <algorithm>
#include <mutex>
#include <set>

#include "TMS/SystemThread.h"
#include "TMS/TMSName.h"
#include "TMS/TMSTask.h"
#include "TMS/ThreadRepository.h"
#include "oswrap/oswrap.h"
#include "TMS/TMSShared_p.h"
#include "klib/klib_loglimit.h"

namespace TMS {

namespace {

constexpr kerr_t kBusyTimeout = (kerr_t)0x80000003;
constexpr kerr_t kRefused = (kerr_t)0x80000004;
constexpr kerr_t kBadType = (kerr_t)0x80000006;
constexpr uint16_t kNoId = 0xFFFF;

constexpr unsigned int kSendTries = 100;
// How long a status change may take before the waiter gives up. Generous: a
// thread's onInitialize (the device control builds the whole model there) and
// a long command in progress both come before the change.
constexpr unsigned int kStatusWaitLimitMs = 30000;

std::atomic<unsigned int> g_sendRetryPeriodMs{100};

// The threads a release gave up on, until they are freed or destroyed. Never
// destroyed: a thread left running may outlive the statics.
std::mutex& leftLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}
std::set<const AbstractThread*>& leftThreads() {
    static std::set<const AbstractThread*>* threads = new std::set<const AbstractThread*>;
    return *threads;
}
void forgetLeftRunning(const AbstractThread* thread) {
    std::lock_guard<std::mutex> lock(leftLock());
    leftThreads().erase(thread);
}

// The waiter's mark on the thread it waits for, for the whole wait.
class StatusWaiter {
public:
    StatusWaiter(std::atomic<unsigned int>& waiters, std::atomic<unsigned int>& end, unsigned int until)
        : m_Waiters(waiters) {
        end.store(until, std::memory_order_relaxed);
        m_Waiters.fetch_add(1, std::memory_order_acq_rel);
    }
    ~StatusWaiter() { m_Waiters.fetch_sub(1, std::memory_order_acq_rel); }
    StatusWaiter(const StatusWaiter&) = delete;
    StatusWaiter& operator=(const StatusWaiter&) = delete;

private:
    std::atomic<unsigned int>& m_Waiters;
};

constexpr char kBusyLine[] = "[i] AbstractThread[%s]::sendMessage (call from [%s]) - Busy!\n";
// Never destroyed: a thread left running may send after the statics are gone.
KLIB::LogLimiter& busyLog() {
    static KLIB::LogLimiter* limiter = new KLIB::LogLimiter(__FILE__, __LINE__, kBusyLine);
    return *limiter;
}

const char* const kStatusNames[] = {"UNINITIALIZED", "OPENING", "STOP",   "RUN",
                                    "PAUSE",         "CLOSING", "CLOSED", "DESTROY"};


}  // namespace

std::recursive_mutex& leftBehindLock() {
    static std::recursive_mutex* lock = new std::recursive_mutex;
    return *lock;
}

void test_SetSendRetryPeriodMs(unsigned int ms) { g_sendRetryPeriodMs.store(ms); }
unsigned int test_GetSendRetryPeriodMs() { return g_sendRetryPeriodMs.load(); }
unsigned int statusWaitLimitMs() {
    // Only ever shorter than the program's own limit.
    static const unsigned int limit = [] {
        const char* text = getenv("RV8_TEST_STATUS_WAIT_LIMIT_MS");
        if (text == nullptr || *text == '\0') return kStatusWaitLimitMs;
        char* end = nullptr;
        const unsigned long ms = strtoul(text, &end, 10);
        return *end == '\0' && ms > 0 && ms < kStatusWaitLimitMs ? (unsigned int)ms : kStatusWaitLimitMs;
    }();
    return limit;
}

unsigned int threadsLeftRunning() {
    std::lock_guard<std::mutex> lock(leftLock());
    unsigned int running = 0;
    // The base's own view: the derived object around it may be gone already.
    for (const AbstractThread* thread : leftThreads()) running += thread->AbstractThread::isLeftRunning() ? 1 : 0;
    return running;
}

// ---- construction -----------------------------------------------------------------

AbstractThread::AbstractThread(unsigned int queueDepth)
    : m_LoopCountShown(0),
      m_PollMode(0),
      m_Name(nullptr),
      m_TimerPeriod(0),
      m_LastTick(0),
      m_Status(UNINITIALIZED),
      m_Parent(nullptr),
      m_QueueDepth(queueDepth),
      m_UserEventFlag(kNoId),
      m_TaskId(kNoId),
      m_Priority(0),
      m_Stage(0),
      m_LoopCount(0),
      m_TaskStarted(false),
      m_ReleaseSent(false),
      m_LeftRunning(false),
      m_EndWaitedFor(false),
      m_LeftBy(nullptr),
      m_StatusWaiters(0),
      m_StatusWaitEnd(0),
      m_MessageMutex("TMSThreadMsg"),
      m_ThreadMutex("TMSThread") {}

AbstractThread::~AbstractThread() {
    if (m_TaskId.load() != kNoId) (void)release();
    if (m_LeftRunning.load()) {
        // The owner did not keep it (TMS/ThreadDisposal.h): its loop comes
        // back to freed members. Nothing else may: the timer task's ticks
        // and asks, a root's walks.
        if (getStatus() != DESTROY)
            K_LOG("[E] AbstractThread[%s] - destroyed while its loop runs!\n", orNull(getName()));
        leaveThreadSystem(true);
        forgetLeftRunning(this);
    }
}

// ---- hooks ----------------------------------------------------------------------

kerr_t AbstractThread::onTimer(unsigned int, unsigned int) { return 0; }

kerr_t AbstractThread::onInitialize(const MessageDataMap&) { return 0; }

kerr_t AbstractThread::onChangeStatus(ThreadStatus status, const MessageDataMap&) {
    (void)outputLog("[i] AbstractThread[%s] - onChangeStatus(%s)\n", orNull(getName()), getStatusString(status));
    return 0;
}

kerr_t AbstractThread::onChangeChildStatus() {
    (void)outputLog("[i] AbstractThread[%s] - onChangeChildStatus()\n", orNull(getName()));
    return 0;
}

kerr_t AbstractThread::onChangeSystemInfo() { return 0; }
kerr_t AbstractThread::onReceiveEvent(unsigned int) { return 0; }
kerr_t AbstractThread::onReceiveMessage(const AbstractMessage&) { return 0; }
kerr_t AbstractThread::onWakeup() { return 0; }

kerr_t AbstractThread::onFinalize() {
    (void)outputLog("[i] AbstractThread[%s] - onFinalize\n", orNull(getName()));
    return 0;
}

kerr_t AbstractThread::onDestroyChildThread(AbstractThread&) { return 0; }

bool AbstractThread::isNull() const { return false; }

bool AbstractThread::isLeftRunning() const { return m_LeftRunning.load() && getStatus() != DESTROY; }

// ---- initialize and release -------------------------------------------------------

kerr_t AbstractThread::initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                                  unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                                  const MessageDataMap& arguments) {
    if (name == nullptr || name[0] == '\0') return kBadArg;
    // A started task counts as initialised even before it leaves UNINITIALIZED.
    if (m_Status.load() != UNINITIALIZED || m_TaskStarted) return 1;
    if (!m_MessageMutex.isValid() || !m_ThreadMutex.isValid()) return 4;

    const char* kept = internName(name);
    if (kept == nullptr) return kFail;
    m_Name.store(kept, std::memory_order_release);
    m_Priority = priority;
    m_Stage.store(stage);
    m_TimerPeriod.store(timerPeriodMs);
    AbstractMessage::copyArguments(m_StartArguments, arguments);
    m_LastTick.store(0);
    OSTimer::getInstance().wake();
    m_ReleaseSent = false;

    if (KLIB_FAILED(m_MessageQueue.initialize(m_MessageMutex, 0, m_QueueDepth))) {
        K_LOG("[E] AbstractThread[%s]::initialize - Cannot create 'MessageQueue'!\n", kept);
        return kFail;
    }
    if (KLIB_FAILED(m_ThreadHeapManager.initialize(kept, heapSize))) {
        K_LOG("[E] AbstractThread[%s]::initialize - Cannot prepare 'm_ThreadHeapManager'!\n", kept);
        return kFail;
    }
    if (KLIB_FAILED(m_ThreadLogger.initialize(m_ThreadMutex, kept, logLines))) {
        K_LOG("[E] AbstractThread[%s]::initialize - Cannot prepare 'm_ThreadLogger'!\n", kept);
        return kFail;
    }
    (void)m_TimerManager.initialize(m_ThreadMutex);
    (void)m_SystemInfo.initialize(m_ThreadMutex);
    (void)m_SystemInfoCache.initialize(m_ThreadMutex);

    if (m_UserEventFlag == kNoId) {
        T_CFLG cflg = {nullptr, TA_CLR, 0, kept};
        uint16_t id = 0;
        if (KLIB_FAILED(oswrap_AcreFlg(&id, &cflg))) {
            (void)outputLog("[E] AbstractThread[%s]::initialize - Cannot create 'UserEventFlag'!\n", kept);
            return kFail;
        }
        m_UserEventFlag = id;
    }
    if (m_TaskId.load() == kNoId) {
        T_CTSK ctsk = {nullptr, 0, &AbstractThread::taskEntry, priority, 0, stackSize, nullptr, kept};
        uint16_t id = 0;
        if (KLIB_FAILED(oswrap_AcreTsk(&id, &ctsk))) {
            (void)outputLog("[E] AbstractThread[%s]::initialize - Cannot create 'Task'!\n", kept);
            return kFail;
        }
        m_TaskId.store(id, std::memory_order_release);
        m_TaskStarted = false;
        if (KLIB_FAILED(addThreadToRepository(*this))) {
            // Nobody would find it, and no thread system ends it: it does
            // not start, and nothing made so far stays.
            (void)outputLog("[E] AbstractThread[%s]::initialize - Cannot register 'Thread'!\n", kept);
            freeParts(false);
            return kFail;
        }
    }
    if (m_Status.load() == UNINITIALIZED && !m_TaskStarted) {
        if (KLIB_FAILED(oswrap_StaTsk(m_TaskId.load(), this))) {
            (void)outputLog("[E] AbstractThread[%s]::initialize - Cannot start 'Task'!\n", kept);
            // Not left registered: a root would take it for a child whose
            // loop never reports.
            freeParts(true);
            return kFail;
        }
        m_TaskStarted = true;
    }
    return 0;
}

kerr_t AbstractThread::release() {
    if (m_TaskStarted) {
        if (m_LeftRunning.load() && getStatus() != DESTROY) {
            // Given up on before and still inside its hook: a request that
            // did not get through is tried once more, and one waited for
            // once is not waited for again.
            (void)askReleaseAgain(LockWait::Wait);
            if (!m_ReleaseSent.load() || m_EndWaitedFor.load()) return kTimeout;
            // In only since the release that could not send it: its loop
            // may be out of its hook and about to end, and an owner deletes
            // the thread next. Waited for as that release would have.
        }
        if (!m_ReleaseSent) {
            SystemMessage request(SYSMSG_RELEASE, AbstractMessage::getNullDataMap());
            const kerr_t r = sendMessageWithWaiting(request);
            if (KLIB_FAILED(r) && getStatus() != DESTROY) {
                (void)outputLog("[E] AbstractThread[%s]::release - Cannot send 'release request'!\n",
                                orNull(getName()));
                // Its queue stays full: the loop is busy in a hook.
                leaveRunning();
                return r;
            }
            m_ReleaseSent = KLIB_SUCCEEDED(r);
        }
        const kerr_t w = waitStatus(DESTROY);
        if (KLIB_FAILED(w)) {
            // The loop is still inside a hook: its task, queue and log stay as
            // they are, so that it finds everything when it comes back.
            (void)outputLog("[E] AbstractThread[%s]::release - thread does not end, left running!\n",
                            orNull(getName()));
            m_EndWaitedFor.store(true);
            leaveRunning();
            return w;
        }
    } else if (getName() == nullptr) {
        // Never initialised, or released already: the request has nowhere to go.
        SystemMessage request(SYSMSG_RELEASE, AbstractMessage::getNullDataMap());
        return sendMessageWithWaiting(request);
    }
    // From here on no loop runs (it ended, or its task never started, or
    // initialize stopped half-way): every part is freed by this caller.
    freeParts(true);
    return 0;
}

// The send takes only locks held to look up a thread, move one message or
// write one line (TMSMutex.h), never across a hook or a wait: so also under
// DoNotWait.
bool AbstractThread::askReleaseAgain(LockWait) {
    if (!m_LeftRunning.load() || getStatus() == DESTROY || m_ReleaseSent.load()) return true;
    // From its own task the request would be handled on the spot, inside
    // the hook that keeps the loop from ending.
    uint16_t caller = 0;
    if (KLIB_SUCCEEDED(getCallerTaskId(&caller)) && caller == getTaskId()) return false;
    SystemMessage request(SYSMSG_RELEASE, AbstractMessage::getNullDataMap());
    if (KLIB_FAILED(sendMessage(request))) return false;
    m_ReleaseSent.store(true);
    return true;
}

void AbstractThread::leaveRunning() {
    if (m_LeftRunning.exchange(true)) return;
    std::lock_guard<std::mutex> lock(leftLock());
    leftThreads().insert(this);
}

void AbstractThread::leaveThreadSystem(bool registered) {
    if (registered) (void)deleteThreadToRepository(*this);
    if (AbstractThread* parent = getParent()) (void)parent->onDestroyChildThread(*this);
    // Under the lock the root's walks hold, and its destructor takes before
    // its list goes: neither side can be freed while the other looks.
    std::lock_guard<std::recursive_mutex> lock(leftBehindLock());
    if (m_LeftBy != nullptr) m_LeftBy->forgetLeftChild(*this);
}

void AbstractThread::freeParts(bool registered) {
    leaveThreadSystem(registered);
    m_Name.store(nullptr, std::memory_order_release);
    m_TimerPeriod.store(0);
    m_LastTick.store(0);
    m_Status.store(UNINITIALIZED, std::memory_order_release);

    (void)m_MessageQueue.release();
    (void)m_ThreadHeapManager.release();
    (void)m_ThreadLogger.release();
    (void)m_TimerManager.release();
    (void)m_SystemInfo.release();
    (void)m_SystemInfoCache.release();
    (void)m_LocalData.clear();

    if (m_UserEventFlag != kNoId) {
        (void)oswrap_DelFlg(m_UserEventFlag);
        m_UserEventFlag = kNoId;
    }
    if (m_TaskId.load() != kNoId) {
        (void)oswrap_DelTsk(m_TaskId.load());
        m_TaskId.store(kNoId, std::memory_order_release);
    }
    m_TaskStarted = false;
    m_ReleaseSent = false;
    m_EndWaitedFor = false;
    if (m_LeftRunning.exchange(false)) forgetLeftRunning(this);
}

// ---- requests from other threads --------------------------------------------------

kerr_t AbstractThread::requestStatus(SysMessageId id, ThreadStatus wanted, const MessageDataMap& arguments,
                                     const char* method) {
    SystemMessage request(id, arguments);
    const kerr_t r = sendMessageWithWaiting(request);
    if (KLIB_FAILED(r)) {
        (void)outputLog("[E] AbstractThread[%s]::%s - Cannot send '%s request'!\n", orNull(getName()), method,
                        method);
        return r;
    }
    // A pause request does nothing to a stopped thread.
    if (wanted == PAUSE && getStatus() == STOP) return r;
    const kerr_t w = waitStatus(wanted);
    return KLIB_FAILED(w) ? w : r;
}

kerr_t AbstractThread::start(const MessageDataMap& arguments) {
    return requestStatus(SYSMSG_START, RUN, arguments, "start");
}

kerr_t AbstractThread::stop(const MessageDataMap& arguments) {
    return requestStatus(SYSMSG_STOP, STOP, arguments, "stop");
}

kerr_t AbstractThread::pause(const MessageDataMap& arguments) {
    return requestStatus(SYSMSG_PAUSE, PAUSE, arguments, "pause");
}

kerr_t AbstractThread::sendEvent(unsigned int bit) {
    if (m_UserEventFlag == kNoId) return kFail;
    if (bit > 31) return kBadArg;
    if (KLIB_FAILED(oswrap_SetFlg(m_UserEventFlag, 1u << bit))) return kRefused;
    if (KLIB_FAILED(oswrap_VsetTfl(getTaskId(), TFL_EVENT))) return kRefused;
    return 0;
}

kerr_t AbstractThread::sendMessage(const AbstractMessage& message) {
    const MessageType type = message.messageType();
    if (type == MSG_TYPE_USER) {
        if (getStatus() < STOP) return kFail;
    } else if (type != MSG_TYPE_SYSTEM) {
        return kBadType;
    }
    AbstractThread* caller = getCurrentThread();
    const uint16_t callerId = caller->getTaskId();
    const uint16_t ownId = getTaskId();
    if (callerId != kNoId && callerId == ownId) {
        (void)onReceiveMessage(message);
        return 0;
    }
    bool wasEmpty = true;
    const kerr_t r = m_MessageQueue.push(message, &wasEmpty);
    if (KLIB_FAILED(r)) {
        if (r == ThreadMessageStream::E_FULL) {
            // A queue that stays full (a loop inside a long hook, a waiting
            // send's tries, a kept thread asked again each second) says so
            // once, then the count a period; each thread's counted apart.
            if (busyLog().allowFrom(0, KLIB::logKindOf(orNull(getName()))))
                (void)outputLog(kBusyLine, orNull(getName()), orNull(caller->getName()));
        } else
            (void)outputLog("[E] AbstractThread[%s]::sendMessage (call from [%s]) - Ignored!\n", orNull(getName()),
                            orNull(caller->getName()));
        return r;
    }
    // Behind a queued message the wake-up is already on its way: the loop sets
    // TFL_MESSAGE again itself whenever its pop leaves messages behind.
    if (wasEmpty && KLIB_FAILED(oswrap_VsetTfl(ownId, TFL_MESSAGE))) return kRefused;
    return 0;
}

kerr_t AbstractThread::sendMessageWithWaiting(const AbstractMessage& message) {
    for (unsigned int attempt = 1;; ++attempt) {
        const kerr_t r = sendMessage(message);
        if (r != ThreadMessageStream::E_FULL) return r;
        if (attempt == kSendTries) break;
        (void)oswrap_WaiTsk(g_sendRetryPeriodMs.load());
    }
    (void)outputLog("[E] AbstractThread[%s]::sendMessageWithWaiting (call from [%s]) - Busy Timeout!\n",
                    orNull(getName()), orNull(getCurrentThread()->getName()));
    return kBusyTimeout;
}

// ---- status ---------------------------------------------------------------------

kerr_t AbstractThread::changeStatus(ThreadStatus status, const MessageDataMap& arguments) {
    if ((unsigned int)status > DESTROY) return kBadArg;
    if (status == getStatus()) return 0;
    if (status == RUN) m_LastTick.store(nowMs());
    (void)onChangeStatus(status, arguments);
    m_Status.store(status, std::memory_order_release);
    // What the timer task waits for may have moved: it asks again.
    OSTimer::getInstance().wake();
    (void)sendThreadStatus(false);
    return 0;
}

kerr_t AbstractThread::waitStatus(ThreadStatus status) {
    if (getStatus() == status) return 0;
    uint16_t caller = 0;
    if (KLIB_SUCCEEDED(getCallerTaskId(&caller)) && caller == getTaskId() && caller != kNoId) {
        (void)outputLog("[E] AbstractThread[%s]::waitStatus(%s->%s) - cannot wait for itself!\n",
                        orNull(getName()), getStatusString(getStatus()), getStatusString(status));
        return kFail;
    }
    const unsigned int begin = nowMs();
    const unsigned int limit = statusWaitLimitMs();
    const StatusWaiter waiter(m_StatusWaiters, m_StatusWaitEnd, begin + limit);
    unsigned int complained = begin;
    for (;;) {
        (void)oswrap_WaiTsk(10);
        if (getStatus() == status) return 0;
        const unsigned int now = nowMs();
        if (diffTime(now, complained) >= kComplainMs) {
            (void)outputLog("[E] AbstractThread[%s]::waitStatus(%s->%s) - no response for status change!\n",
                            orNull(getName()), getStatusString(getStatus()), getStatusString(status));
            complained = now;
        }
        if (diffTime(now, begin) >= limit) {
            (void)outputLog("[E] AbstractThread[%s]::waitStatus(%s->%s) - given up after %u ms!\n",
                            orNull(getName()), getStatusString(getStatus()), getStatusString(status), limit);
            return kTimeout;
        }
    }
}

bool AbstractThread::test_StatusWaitEnd(unsigned int* until) const {
    if (m_StatusWaiters.load(std::memory_order_acquire) == 0) return false;
    if (until != nullptr) *until = m_StatusWaitEnd.load(std::memory_order_relaxed);
    return true;
}

const char* AbstractThread::getStatusString(ThreadStatus status) const {
    return (unsigned int)status <= DESTROY ? kStatusNames[status] : "??";
}

kerr_t AbstractThread::onReceiveSysMessage(const AbstractMessage& message) {
    const MessageDataMap& arguments = message.arguments();
    switch (message.messageId()) {
        case SYSMSG_START:
            (void)changeStatus(RUN, arguments);
            break;
        case SYSMSG_STOP:
            (void)changeStatus(STOP, arguments);
            break;
        case SYSMSG_PAUSE:
            if (getStatus() != STOP) (void)changeStatus(PAUSE, arguments);
            break;
        case SYSMSG_RELEASE:
            (void)changeStatus(CLOSING, arguments);
            break;
        default:
            break;
    }
    return 0;
}

// ---- the loop -------------------------------------------------------------------

void AbstractThread::taskEntry(void* argument) { (void)static_cast<AbstractThread*>(argument)->loop(); }

kerr_t AbstractThread::loop() {
    uint16_t own = kNoId;
    if (KLIB_FAILED(oswrap_GetTskId(&own)) || own >= OSWRAP_PSEUDO_ID_BASE) own = getTaskId();
    {
        // The shortcut of getCurrentThread holds only while the repository
        // that knows this task stays.
        const uint32_t generation = currentRepositoryGeneration();
        detail::enterTaskLoop(own, getThreadByTaskId(own) == this ? this : nullptr, generation);
    }

    (void)changeStatus(OPENING, m_StartArguments);
    (void)onInitialize(m_StartArguments);
    (void)changeStatus(STOP, m_StartArguments);

    uint32_t carried = 0;
    for (;;) {
        if (m_PollMode != 0) {
            (void)oswrap_WaiTsk(0);
            (void)oswrap_VsetTfl(own, TFL_POLL);
        }
        uint32_t received = 0;
        const kerr_t waited = oswrap_VtwaiTfl(&received, TFL_ALL, TMO_FEVR);
        if (waited == OSWRAP_E_TERM) break;
        if (KLIB_FAILED(waited)) {
            // The task record is gone: nothing will wake this loop any more.
            (void)outputLog("[E] AbstractThread[%s]::loop - waiting failed!\n", orNull(getName()));
            break;
        }
        received &= TFL_ALL;

        uint32_t work;
        const ThreadStatus status = getStatus();
        if (status == STOP || status == PAUSE) {
            work = received & (TFL_MESSAGE | TFL_CHILD);
            carried |= received & ~(TFL_MESSAGE | TFL_CHILD);
        } else {
            work = received | carried;
            carried = 0;
            if ((work & TFL_EVENT) != 0 && m_UserEventFlag != kNoId) {
                uint32_t pattern = 0;
                const kerr_t polled = oswrap_PolFlg(&pattern, m_UserEventFlag, 0xFFFFFFFFu, TWF_ORW);
                if (KLIB_FAILED(polled) && polled != OSWRAP_E_TMOUT)
                    (void)outputLog("[E] AbstractThread[%s]::loop - flag polling failed!\n", orNull(getName()));
                if (KLIB_SUCCEEDED(polled))
                    for (unsigned int bit = 0; bit < 32; ++bit)
                        if ((pattern & (1u << bit)) != 0) (void)onReceiveEvent(bit);
            }
        }

        if ((work & TFL_MESSAGE) != 0) {
            AbstractMessage message;
            const kerr_t popped = m_MessageQueue.pop(message);
            if (KLIB_SUCCEEDED(popped)) {
                if (getStatus() == PAUSE) {
                    if (message.messageType() == MSG_TYPE_SYSTEM) (void)onReceiveSysMessage(message);
                    work = 0;
                } else if (message.messageType() == MSG_TYPE_USER) {
                    (void)onReceiveMessage(message);
                } else if (message.messageType() == MSG_TYPE_SYSTEM) {
                    (void)onReceiveSysMessage(message);
                } else {
                    (void)outputLog("[E] AbstractThread[%s]::loop - invalid received message!\n", orNull(getName()));
                }
                if (popped == ThreadMessageStream::MORE_MESSAGES && KLIB_FAILED(oswrap_VsetTfl(own, TFL_MESSAGE)))
                    (void)outputLog("[E] AbstractThread[%s]::loop - cannot retry to receive remaining messages!\n",
                                    orNull(getName()));
            }
            if (getStatus() == CLOSING) break;
        }

        if ((work & TFL_SYSINFO) != 0) (void)onReceiveSystemInfoEvent();
        if ((work & TFL_TIMER) != 0) (void)m_TimerManager.run();
        if ((work & TFL_CHILD) != 0) (void)onChangeChildStatus();
        if (work != 0) (void)onWakeup();
        // Kept while stopped or paused, served as soon as the thread runs:
        // no timer tick comes to wake a thread whose timers are stopped.
        const ThreadStatus now = getStatus();
        if (carried != 0 && now != STOP && now != PAUSE) {
            if (KLIB_SUCCEEDED(oswrap_VsetTfl(own, carried))) carried = 0;
        }
        m_LoopCount.fetch_add(1, std::memory_order_relaxed);
        // What came while the thread stood still is its first work once it
        // runs (the message that started it may be this turn's), not the
        // next wake-up's, a timer period later.
        if (carried != 0) {
            const ThreadStatus now = getStatus();
            if (now != STOP && now != PAUSE && KLIB_FAILED(oswrap_VsetTfl(own, carried)))
                (void)outputLog("[E] AbstractThread[%s]::loop - cannot take up the work carried over!\n",
                                orNull(getName()));
        }
    }

    (void)changeStatus(CLOSING, AbstractMessage::getNullDataMap());
    (void)onFinalize();
    (void)changeStatus(CLOSED, AbstractMessage::getNullDataMap());
    detail::leaveTaskLoop();
    // Last touch of this object by its task: the releasing thread may free it
    // as soon as it sees DESTROY.
    m_Status.store(DESTROY, std::memory_order_release);
    return 0;
}

unsigned int AbstractThread::msUntilTimer(unsigned int now) const {
    if (getStatus() < STOP) return ~0u;
    const unsigned int period = m_TimerPeriod.load();
    if (period == 0) return ~0u;
    const unsigned int due = m_TimerManager.msUntilDue(now);
    if (due == ~0u) return ~0u;
    const unsigned int elapsed = diffTime(now, m_LastTick.load());
    return std::max(elapsed >= period ? 0 : period - elapsed, due);
}

kerr_t AbstractThread::timerTrigger(unsigned int now) {
    if (getStatus() < STOP) return kFail;
    const unsigned int period = m_TimerPeriod.load();
    if (period == 0) return 0;
    unsigned int last = m_LastTick.load();
    if (diffTime(now, last) < period) return 0;
    // A tick that finds no object timer due does not wake the thread. The
    // last tick is then kept a period back, never older: a stamp left to age
    // reads as young again once the counter has come round (49.7 days), and
    // would hold the next due timer back by up to a period.
    if (!m_TimerManager.isDue(now)) {
        (void)m_LastTick.compare_exchange_strong(last, now - period);
        return 0;
    }
    m_LastTick.store(now);
    if (KLIB_FAILED(oswrap_VsetTfl(getTaskId(), TFL_TIMER))) return kRefused;
    return 0;
}

// ---- parent and system information ------------------------------------------------

kerr_t AbstractThread::setParent(AbstractThread& parent) {
    m_Parent.store(&parent, std::memory_order_release);
    (void)sendThreadStatus(false);
    (void)sendSystemInfoEvent();
    return 0;
}

kerr_t AbstractThread::clearParent() {
    m_Parent.store(nullptr, std::memory_order_release);
    return 0;
}

kerr_t AbstractThread::setSystemInfo(const SystemInfo& source) { return m_SystemInfo.overwrite(source); }
kerr_t AbstractThread::setSystemInfo(const SystemInfoLocalData& source) { return m_SystemInfo.overwrite(source); }
kerr_t AbstractThread::setSystemInfoCache(const SystemInfo& source) { return m_SystemInfoCache.overwrite(source); }
kerr_t AbstractThread::setSystemInfoCache(const SystemInfoLocalData& source) {
    return m_SystemInfoCache.overwrite(source);
}

kerr_t AbstractThread::sendSystemInfoEvent() { return oswrap_VsetTfl(getTaskId(), TFL_SYSINFO); }

kerr_t AbstractThread::sendThreadStatus(bool self) {
    if (self) return oswrap_VsetTfl(getTaskId(), TFL_CHILD);
    AbstractThread* parent = getParent();
    if (parent == nullptr) return 0;
    return oswrap_VsetTfl(parent->getTaskId(), TFL_CHILD);
}

kerr_t AbstractThread::onReceiveSystemInfoEvent() {
    if (AbstractThread* parent = getParent()) {
        (void)setSystemInfo(parent->m_SystemInfo);
        (void)setSystemInfoCache(m_SystemInfo);
    }
    (void)onChangeSystemInfo();
    return 0;
}

kerr_t AbstractThread::outputLog(const char* format, ...) {
    va_list args;
    va_start(args, format);
    const kerr_t r = m_ThreadLogger.add(format, args);
    va_end(args);
    return r;
}

kerr_t AbstractThread::getSysParam(KVariant& value, const char* name, unsigned int index) const {
    return m_SystemInfo.getParam(value, name, index);
}

kerr_t AbstractThread::getSysParamAttr(SystemInfoParamAttr& attr, const char* name) const {
    return m_SystemInfo.getParamAttr(attr, name);
}

kerr_t AbstractThread::setSysParam(const char* name, unsigned int index, const KVariant& value) {
    return m_LocalData.setParam(name, index, value);
}

kerr_t AbstractThread::setSysParam(const char* name, unsigned int index, const char* text) {
    return m_LocalData.setParam(name, index, text);
}

kerr_t AbstractThread::setSysParamArray(const char* name, unsigned int first, const KVariant* values,
                                        unsigned int count) {
    return m_LocalData.setParamArray(name, first, values, count);
}

kerr_t AbstractThread::setSysParamArray(const char* name, unsigned int first, const KVariantArray& values) {
    return m_LocalData.setParamArray(name, first, values);
}

kerr_t AbstractThread::flushSysParam() {
    AbstractThread* target = getParent();
    if (target == nullptr) target = this;
    const kerr_t staged = target->setSystemInfoCache(m_LocalData);
    const kerr_t woken = target->sendSystemInfoEvent();
    (void)m_LocalData.clear();
    return KLIB_FAILED(staged) || KLIB_FAILED(woken) ? kFail : 0;
}

bool AbstractThread::isSysParamChanged(const char* name, unsigned int index, bool clear) {
    return m_SystemInfo.isChanged(name, index, clear);
}

kerr_t AbstractThread::clearSysParamDirty() { return m_SystemInfo.clearDirty(); }
kerr_t AbstractThread::clearSysParamDirty(const char* name) { return m_SystemInfo.clearDirty(name); }

kerr_t AbstractThread::waitMs(unsigned int ms) {
    (void)oswrap_WaiTsk(ms);
    return 0;
}

unsigned int AbstractThread::get1msCount() const { return nowMs(); }

// ---- null thread ----------------------------------------------------------------

NullThread::NullThread() : AbstractThread(1) { m_Name.store("NullThread", std::memory_order_release); }

NullThread::~NullThread() = default;

}  // namespace TMS
