/*
 * Runs a staged start and shutdown of child threads, driven by their status changes, and passes
 * system information up to the root and down again. Both phases share m_ChildState and
 * m_CurrentStage: onChangeChildStatus() moves the stage up while children start and down while
 * they are released. release() sets the releasing state and waits for that loop, or walks the
 * stages itself when the loop is not alive. m_ChildMutex guards the list of current children,
 * while children whose release failed move to m_LeftBehind under a separate lock. TMSystem brings
 * up the OS layer and the repository before threads exist.
 */
#include "TMS/SystemThread.h"

#include <mutex>

#include "TMS/ThreadDisposal.h"
#include "TMS/ThreadRepository.h"
#include "oswrap/oswrap.h"
#include "TMS/TMSShared_p.h"

namespace TMS {

namespace {

constexpr kerr_t kAlready = (kerr_t)0x80000003;
constexpr uint16_t kNoTask = 0xFFFF;
// The root gives up on its children when nothing moved for longer than one
// child may take to end, plus a margin.
constexpr unsigned int kStallMarginMs = 5000;


}  // namespace

SystemThread::SystemThread(unsigned int queueDepth)
    : AbstractThread(queueDepth), m_ChildState(CHILDREN_STARTING), m_CurrentStage(0), m_ChildMutex(nullptr) {}

// The release runs here so that the children and the own loop are dealt with before the members
// they use are destroyed. Called from a destructor, it is this class's release(), even if a
// derived class overrides it.
SystemThread::~SystemThread() {
    (void)release();
    // Still running (its owner did not keep this root): it must not report
    // to a root that is gone.
    std::lock_guard<std::recursive_mutex> lock(leftBehindLock());
    for (AbstractThread* child : m_LeftBehind) child->m_LeftBy = nullptr;
    m_LeftBehind.clear();
}

kerr_t SystemThread::initialize(const char* name, uint16_t priority, uint8_t stage, unsigned int stackSize,
                                unsigned int heapSize, unsigned int logLines, unsigned int timerPeriodMs,
                                const MessageDataMap& arguments) {
    // Checked before the base class is initialised, so a failure here leaves nothing to undo.
    if (!m_ChildMutex.isValid()) return 4;
    return AbstractThread::initialize(name, priority, stage, stackSize, heapSize, logLines, timerPeriodMs,
                                      arguments);
}

// A snapshot lets callers start or release children without holding the list lock. Releasing can
// remove entries from m_Children, which would invalidate an iterator into the list itself. Only
// the pointers are copied, so the children must outlive the use of the snapshot.
SystemThread::ChildList SystemThread::copyChildren() const {
    TMSMutexLocker lock(m_ChildMutex);
    return m_Children;
}

// ---- children -------------------------------------------------------------------

kerr_t SystemThread::addSystemInfo(const SystemInfoNodeStruct* table, unsigned int count) {
    // Both stores get the same items because the root later takes its values over from the cache.
    // Both calls run even if the first fails, and the error returned is the two statuses combined
    // bit by bit.
    const kerr_t own = m_SystemInfo.addParams(table, count);
    const kerr_t cache = m_SystemInfoCache.addParams(table, count);
    if (KLIB_FAILED(own) || KLIB_FAILED(cache)) return own | cache;
    return onReceiveSystemInfoEvent();
}

// Accepts only a thread that the lookup by name can find, and detects duplicates by address. The
// child is not started here; that happens when startChildThreads() runs for its stage.
kerr_t SystemThread::addThread(AbstractThread& child) {
    if (child.isNull()) return kFail;
    if (getThreadByName(child.getName())->isNull()) return kFail;
    if (!m_ChildMutex.isValid()) return kMutex;
    {
        TMSMutexLocker lock(m_ChildMutex);
        for (AbstractThread* known : m_Children)
            if (known == &child) return kAlready;
        m_Children.push_back(&child);
    }
    // Outside the list lock: these take the child's and then this thread's
    // "TMSThread" mutex.
    (void)child.setParent(*this);
    (void)child.setSystemInfo(m_SystemInfo);
    (void)child.setSystemInfoCache(m_SystemInfo);
    (void)child.sendSystemInfoEvent();
    // Success means the child is in the list; the results of the four calls above do not affect
    // it.
    return 0;
}

// Failure of one child does not stop the others from being started. As long as that child is not
// in RUN, onChangeChildStatus() does not go on to a later stage.
kerr_t SystemThread::startChildThreads(unsigned char stage) {
    (void)outputLog("[i] SystemThread[%s]::startChildThreads - (stage = %d)\n", orNull(getName()), (int)stage);
    kerr_t result = 0;
    for (AbstractThread* child : copyChildren()) {
        // Children with a status above STOP are skipped, so a repeated call for the same stage
        // does not start a running child again.
        if (child->getStage() != stage || child->getStatus() > STOP) continue;
        (void)outputLog("[i] SystemThread[%s]::startChildThreads - %s\n", orNull(getName()),
                        orNull(child->getName()));
        if (KLIB_FAILED(child->start(AbstractMessage::getNullDataMap()))) {
            (void)outputLog("[E] SystemThread[%s]::startChildThreads - Cannot start thread[%s]!\n",
                            orNull(getName()), orNull(child->getName()));
            result = kFail;
        }
    }
    return result;
}

kerr_t SystemThread::releaseChildThreads(unsigned char stage) {
    (void)outputLog("[i] SystemThread[%s]::releaseChildThreads - (stage = %d)\n", orNull(getName()), (int)stage);
    kerr_t result = 0;
    const ChildList children = copyChildren();
    // Children added as A, B, C are released as C, B, A, so a child can rely on those added before
    // it until its own release.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        AbstractThread* child = *it;
        if (child->getStage() != stage || child->getStatus() > PAUSE) continue;
        const char* name = child->getName();
        (void)outputLog("[i] SystemThread[%s]::releaseChildThreads - %s\n", orNull(getName()), orNull(name));
        if (KLIB_FAILED(child->release())) {
            (void)outputLog("[E] SystemThread[%s]::releaseChildThreads - Cannot release thread[%s]!\n",
                            orNull(getName()), orNull(name));
            result = kFail;
            // A child that does not end is left behind (its own log says so):
            // the other children and the root must still be released. No
            // status change of it will drive the next stage, so this thread
            // drives itself.
            (void)onDestroyChildThread(*child);
            {
                // The list entry and the back pointer change together under this lock, so whoever
                // frees the child finds both or neither.
                std::lock_guard<std::recursive_mutex> lock(leftBehindLock());
                m_LeftBehind.push_back(child);
                child->m_LeftBy = this;
            }
            (void)sendThreadStatus(true);
        }
    }
    return result;
}

// A stage without children counts as started, which is what lets onChangeChildStatus() step over
// gaps in the stage numbers.
bool SystemThread::isChildThreadsStarted(unsigned char stage) const {
    if (!m_ChildMutex.isValid()) return false;
    TMSMutexLocker lock(m_ChildMutex);
    for (const AbstractThread* child : m_Children)
        if (child->getStage() == stage && child->getStatus() != RUN) return false;
    return true;
}

bool SystemThread::isAllChildThreadsStarted() const {
    if (!m_ChildMutex.isValid()) return false;
    TMSMutexLocker lock(m_ChildMutex);
    for (const AbstractThread* child : m_Children)
        if (child->getStatus() != RUN) return false;
    return true;
}

// Looks at this stage and all above it, unlike the start check, which looks at one stage. With a
// CLOSED child at stage 3 and an open one at stage 1, stages 3 and 2 count as released and stage 1
// does not.
bool SystemThread::isChildThreadsReleased(unsigned char stage) const {
    if (!m_ChildMutex.isValid()) return false;
    TMSMutexLocker lock(m_ChildMutex);
    for (const AbstractThread* child : m_Children)
        if (child->getStage() >= stage && child->getStatus() < CLOSED) return false;
    return true;
}

// Children left behind are no longer in m_Children, so they do not hold up the end of the release
// phase.
bool SystemThread::isAllChildThreadsReleased() const {
    if (!m_ChildMutex.isValid()) return false;
    TMSMutexLocker lock(m_ChildMutex);
    for (const AbstractThread* child : m_Children)
        if (child->getStatus() < CLOSED) return false;
    return true;
}

// The parent link is cleared before the list lock is taken. A child that is not in the list gives
// 0x80000003, with its link cleared all the same.
kerr_t SystemThread::onDestroyChildThread(AbstractThread& child) {
    (void)child.clearParent();
    if (!m_ChildMutex.isValid()) return kMutex;
    TMSMutexLocker lock(m_ChildMutex);
    for (auto it = m_Children.begin(); it != m_Children.end(); ++it) {
        if (*it == &child) {
            m_Children.erase(it);
            return 0;
        }
    }
    return kAlready;
}

// ---- hooks ----------------------------------------------------------------------

kerr_t SystemThread::onTimer(unsigned int timerId, unsigned int count) {
    return AbstractThread::onTimer(timerId, count);
}

kerr_t SystemThread::onInitialize(const MessageDataMap& arguments) {
    const kerr_t r = AbstractThread::onInitialize(arguments);
    // The staged start begins at this thread's own stage number, not at zero.
    m_CurrentStage.store(getStage());
    return r;
}

kerr_t SystemThread::onChangeStatus(ThreadStatus status, const MessageDataMap& arguments) {
    const kerr_t r = AbstractThread::onChangeStatus(status, arguments);
    // The first stage is started here; the later ones follow from onChangeChildStatus().
    if (status == RUN) (void)startChildThreads(m_CurrentStage.load());
    return r;
}

// One step of the stage machine per call. The states STARTED and RELEASED need no action, so a
// status change in either of them ends after the base class call.
kerr_t SystemThread::onChangeChildStatus() {
    const kerr_t r = AbstractThread::onChangeChildStatus();
    if (!m_ChildMutex.isValid()) return r;
    const int state = m_ChildState.load();
    if (state == CHILDREN_STARTING) {
        unsigned char stage = m_CurrentStage.load();
        if (!isChildThreadsStarted(stage)) return r;
        // Once every child runs the start phase is over, and a child added after that is not
        // started from this method.
        if (isAllChildThreadsStarted()) {
            m_ChildState.store(CHILDREN_STARTED);
            return r;
        }
        // Skips stages that are empty or already running. With stage 1 complete and the next child
        // at stage 4, the loop passes 2 and 3 and stops at 4.
        do {
            ++stage;
        } while (isChildThreadsStarted(stage));
        m_CurrentStage.store(stage);
        (void)startChildThreads(stage);
    } else if (state == CHILDREN_RELEASING) {
        (void)releaseChildThreads(m_CurrentStage.load());
        if (isAllChildThreadsReleased()) {
            m_ChildState.store(CHILDREN_RELEASED);
            return r;
        }
        // Goes down to the next stage that still has an open child, but does not release it yet:
        // the next status change does. With children at 4 and 1, closing stage 4 sets the stage to
        // 1.
        unsigned char stage = m_CurrentStage.load();
        while (stage > 0 && isChildThreadsReleased(stage)) --stage;
        m_CurrentStage.store(stage);
    }
    return r;
}

kerr_t SystemThread::onChangeSystemInfo() { return AbstractThread::onChangeSystemInfo(); }
kerr_t SystemThread::onReceiveEvent(unsigned int bit) { return AbstractThread::onReceiveEvent(bit); }
kerr_t SystemThread::onReceiveMessage(const AbstractMessage& message) {
    return AbstractThread::onReceiveMessage(message);
}
kerr_t SystemThread::onWakeup() { return AbstractThread::onWakeup(); }
kerr_t SystemThread::onFinalize() { return AbstractThread::onFinalize(); }
kerr_t SystemThread::onReceiveSysMessage(const AbstractMessage& message) {
    return AbstractThread::onReceiveSysMessage(message);
}

kerr_t SystemThread::onReceiveSystemInfoEvent() {
    // Below the root, the changes are only handed up. The parent's cache is filled before the
    // event is sent, so the parent finds the new values when it wakes. The root instead applies
    // its cache, logs the changed items, runs its own hook and then notifies the children.
    if (AbstractThread* parent = getParent()) {
        const kerr_t cached = parent->setSystemInfoCache(m_SystemInfoCache);
        const kerr_t woken = parent->sendSystemInfoEvent();
        return cached | woken;
    }
    (void)setSystemInfo(m_SystemInfoCache);
    (void)m_SystemInfo.output(true);
    (void)onChangeSystemInfo();
    if (m_ChildMutex.isValid()) {
        // A child has to take this lock to leave the list, so none drops out while the events are
        // being sent.
        TMSMutexLocker lock(m_ChildMutex);
        for (AbstractThread* child : m_Children) (void)child->sendSystemInfoEvent();
    }
    return 0;
}

// ---- release ----------------------------------------------------------------------

bool SystemThread::isLeftRunning() const {
    if (AbstractThread::isLeftRunning()) return true;
    // A child in the list is alive: it leaves the list under this lock
    // before it is freed.
    std::lock_guard<std::recursive_mutex> lock(leftBehindLock());
    // The call is virtual: a child that is itself a root checks its own left-behind children and
    // takes this lock again on the same thread, which is why the mutex is recursive.
    for (const AbstractThread* child : m_LeftBehind)
        if (child->isLeftRunning()) return true;
    return false;
}

bool SystemThread::askReleaseAgain(LockWait wait) {
    bool all = AbstractThread::askReleaseAgain(wait);
    // Built unlocked so that the wait mode decides how to lock; either way the lock is freed at
    // the end of the scope.
    std::unique_lock<std::recursive_mutex> lock(leftBehindLock(), std::defer_lock);
    if (wait == LockWait::Wait) {
        lock.lock();
    } else if (!lock.try_lock()) {
        // Held by a child's owner freeing it, or by another walk: the
        // children are asked next time.
        return false;
    }
    // Every child is asked even after one has answered false, so one that cannot finish does not
    // keep the others from being asked.
    for (AbstractThread* child : m_LeftBehind)
        if (!child->askReleaseAgain(wait)) all = false;
    return all;
}

// Takes no lock itself, so the caller must hold it. A child that is not in the list is simply not
// removed.
void SystemThread::forgetLeftChild(AbstractThread& child) {
    m_LeftBehind.remove(&child);
    child.m_LeftBy = nullptr;
}

bool SystemThread::forgetEndedLeftChildren() {
    bool none = true;
    std::lock_guard<std::recursive_mutex> lock(leftBehindLock());
    // erase() returns the following entry, so the iterator is advanced only when a child is kept.
    for (auto it = m_LeftBehind.begin(); it != m_LeftBehind.end();) {
        if ((*it)->isLeftRunning()) {
            none = false;
            ++it;
        } else {
            // Not released here: its owner frees it, and may be doing so on
            // another thread right now.
            (*it)->m_LeftBy = nullptr;
            it = m_LeftBehind.erase(it);
        }
    }
    return none;
}

kerr_t SystemThread::release() {
    // This state is reached through the loop or the direct walk below, so a repeated call does not
    // go through the stages again. The own release is repeated only while a task id is still set.
    if (m_ChildState.load() == CHILDREN_RELEASED) {
        // Released before: what was left behind then may have ended since.
        const kerr_t own = getTaskId() != kNoTask ? AbstractThread::release() : 0;
        if (!forgetEndedLeftChildren()) return kTimeout;
        return own;
    }
    if (m_ChildMutex.isValid()) {
        TMSMutexLocker lock(m_ChildMutex);
        // Starts from the highest stage in use, not the one the start phase reached: if starting
        // got to 2 and a child has stage 5, release begins at 5. It is stored before the state
        // changes, because the loop reads the stage as soon as it sees CHILDREN_RELEASING.
        unsigned char highest = m_CurrentStage.load();
        for (const AbstractThread* child : m_Children)
            if (child->getStage() > highest) highest = child->getStage();
        m_CurrentStage.store(highest);
    }
    m_ChildState.store(CHILDREN_RELEASING);

    bool loopWorks = isLoopAlive();
    if (loopWorks) {
        (void)sendThreadStatus(true);
        // The limit applies to time without progress, not to the whole shutdown. With a status
        // wait limit of 10000 ms, the root would give up after 15000 ms in which the number of
        // children did not change.
        const unsigned int limit = statusWaitLimitMs() + kStallMarginMs;
        unsigned int complained = nowMs();
        unsigned int moved = complained;
        size_t lastCount = copyChildren().size();
        while (m_ChildState.load() != CHILDREN_RELEASED) {
            (void)oswrap_WaiTsk(10);
            // Checked again after the sleep, so a release that finished meanwhile is not reported
            // as unresponsive.
            if (m_ChildState.load() == CHILDREN_RELEASED) break;
            const unsigned int now = nowMs();
            if (diffTime(now, complained) >= kComplainMs) {
                (void)outputLog("[E] SystemThread[%s]::release() - no response for status change!\n",
                                orNull(getName()));
                complained = now;
            }
            // Released children leave the list, so a changed count is the sign of progress that
            // restarts the limit.
            const size_t count = copyChildren().size();
            if (count != lastCount) {
                lastCount = count;
                moved = now;
            }
            if (!isLoopAlive()) {
                loopWorks = false;
                break;
            }
            if (diffTime(now, moved) >= limit) {
                (void)outputLog("[E] SystemThread[%s]::release() - children not released, giving up!\n",
                                orNull(getName()));
                // loopWorks stays true here, so the direct walk below is skipped while the loop
                // may still be busy releasing. The state stays CHILDREN_RELEASING, and a later
                // release() goes through the stages again.
                break;
            }
        }
    }
    if (!loopWorks) {
        // No loop of this thread serves the stages: release them from here.
        for (int stage = m_CurrentStage.load(); stage >= 0; --stage) {
            m_CurrentStage.store((unsigned char)stage);
            (void)releaseChildThreads((unsigned char)stage);
        }
        // Set even if some children were left behind, since those are tracked in m_LeftBehind. The
        // next release() then only checks on them.
        m_ChildState.store(CHILDREN_RELEASED);
    }
    const kerr_t own = AbstractThread::release();
    if (KLIB_FAILED(own)) return own;
    return forgetEndedLeftChildren() ? 0 : kTimeout;
}

// ---- the thread system ------------------------------------------------------------

TMSystem::TMSystem() : m_Status(0) {
    // The OS layer comes first, as the failure path below shows: without a repository it is shut
    // down again, and m_Status keeps the repository's error.
    const kerr_t os = oswrap_init();
    if (KLIB_FAILED(os)) {
        K_LOG("[E] TMSystem - the OS layer does not start (0x%08X): no thread system\n", (unsigned int)os);
        m_Status = os;
        return;
    }
    const kerr_t repository = createThreadRepository();
    if (KLIB_FAILED(repository)) {
        K_LOG("[E] TMSystem - no thread repository (0x%08X): no thread system\n", (unsigned int)repository);
        (void)oswrap_exit();
        m_Status = repository;
    }
}

TMSystem::~TMSystem() {
    // A failed constructor has already undone its own steps, so ending them again here would be
    // one time too many.
    if (!isStarted()) return;
    (void)freeEndedThreads();
    // Counted after the ended threads are freed, so those no longer hold up the shutdown. The
    // repository then goes before the OS layer, the reverse of the start.
    const unsigned int left = threadsLeftRunning();
    if (left != 0) {
        // Their loops come back to the repository, the timer task and the OS
        // layer's objects: all of it stays for the rest of the process.
        K_LOG("[E] TMSystem - %u thread(s) left running: the thread system stays up under them\n", left);
        return;
    }
    (void)destroyThreadRepository();
    (void)oswrap_exit();
}

}  // namespace TMS
