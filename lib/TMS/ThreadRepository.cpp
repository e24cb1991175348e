#include "TMS/ThreadRepository.h"

#include <stdlib.h>

#include <atomic>
#include <mutex>
#include <new>

#include "TMS/AbstractThread.h"
#include "TMS/TMSTask.h"
#include "klib/klib_cfg.h"
#include "klib/klib_heap.h"
#include "oswrap/oswrap.h"
#include "TMS/TMSShared_p.h"
#include "TMS/ThreadDisposal_p.h"

namespace TMS {

namespace {

constexpr kerr_t kNotThere = (kerr_t)0x80000003;
constexpr unsigned int kOSTimerPeriodMs = 10;

std::atomic<ThreadRepository*> g_repository{nullptr};
std::atomic<NullThread*> g_nullThread{nullptr};
std::atomic<uint32_t> g_generation{1};
// Guards creation and destruction of the two shared objects.
std::mutex g_sharedLock;

AbstractThread* nullThread() {
    NullThread* null = g_nullThread.load(std::memory_order_acquire);
    if (null != nullptr) return null;
    std::lock_guard<std::mutex> lock(g_sharedLock);
    null = g_nullThread.load(std::memory_order_acquire);
    if (null != nullptr) return null;
    void* storage = KLIB::AllocateStorage(0, sizeof(NullThread), "NullThread");
    if (storage == nullptr) {
        (void)klib_cfg_dbgbrk("lib/TMS/ThreadRepository", 201);
        // Every lookup promises a thread; without one nothing can go on.
        abort();
    }
    null = new (storage) NullThread();
    g_nullThread.store(null, std::memory_order_release);
    return null;
}

}  // namespace

// ---- the repository ---------------------------------------------------------------

ThreadRepository::ThreadRepository() : m_Mutex("ThreadRepository") {
    (void)OSTimer::getInstance().start(kOSTimerPeriodMs, *this);
}

ThreadRepository::~ThreadRepository() { (void)OSTimer::getInstance().stop(); }

kerr_t ThreadRepository::addThread(AbstractThread& thread) {
    if (thread.isNull()) return kNotThere;
    if (!m_Mutex.isValid()) return kMutex;
    TMSMutexLocker lock(m_Mutex);
    auto named = m_Names.find(thread.getName());
    if (named != m_Names.end())
        named->second = &thread;
    else
        m_Names.emplace(thread.getName(), &thread);
    m_Tasks[thread.getTaskId()] = &thread;
    OSTimer::getInstance().wake();
    return 0;
}

kerr_t ThreadRepository::deleteThread(AbstractThread& thread) {
    if (thread.isNull()) return kNotThere;
    if (!m_Mutex.isValid()) return kMutex;
    TMSMutexLocker lock(m_Mutex);
    // The task entry goes whenever it names this thread: a thread whose name
    // a twin's release took out is freed after it, and its task id, which
    // the OS wrapper hands out again, must not lead to it any more.
    auto task = m_Tasks.find(thread.getTaskId());
    const bool ownTask = task != m_Tasks.end() && task->second == &thread;
    const char* name = thread.getName();
    auto named = m_Names.find(name != nullptr ? name : "");
    if (named == m_Names.end()) {
        if (ownTask) m_Tasks.erase(task);
        return kNotThere;
    }
    m_Names.erase(named);
    if (task != m_Tasks.end()) m_Tasks.erase(task);
    return 0;
}

ThreadNameMap::const_iterator ThreadRepository::getThreadHandle(const char* name) const {
    TMSMutexLocker lock(m_Mutex);
    return m_Names.find(name != nullptr ? name : "");
}

AbstractThread* ThreadRepository::getThread(const char* name) const {
    TMSMutexLocker lock(m_Mutex);
    return getThread(getThreadHandle(name));
}

AbstractThread* ThreadRepository::getThread(ThreadNameMap::const_iterator position) const {
    TMSMutexLocker lock(m_Mutex);
    if (position == m_Names.end()) return nullThread();
    return position->second;
}

AbstractThread* ThreadRepository::getThread(uint16_t taskId) const {
    TMSMutexLocker lock(m_Mutex);
    auto it = m_Tasks.find(taskId);
    return it != m_Tasks.end() ? it->second : nullThread();
}

kerr_t ThreadRepository::onOSTimer() {
    if (!m_Mutex.isValid()) return kMutex;
    const unsigned int now = nowMs();
    {
        TMSMutexLocker lock(m_Mutex);
        unsigned int due = ~0u;
        for (auto& entry : m_Names) {
            (void)entry.second->timerTrigger(now);
            const unsigned int left = entry.second->msUntilTimer(now);
            if (left < due) due = left;
        }
        m_MsUntilDue.store(due, std::memory_order_relaxed);
    }
    // Outside the repository's lock: a send looks its caller up there.
    askKeptThreadsAgain(now);
    return 0;
}

// ---- free functions ---------------------------------------------------------------

kerr_t createThreadRepository() {
    std::lock_guard<std::mutex> lock(g_sharedLock);
    if (g_repository.load() != nullptr) return 0;
    void* storage = KLIB::AllocateStorage(0, sizeof(ThreadRepository), "ThreadRepository");
    if (storage == nullptr) return kFail;
    ThreadRepository* repository = new (storage) ThreadRepository();
    g_generation.fetch_add(1, std::memory_order_acq_rel);
    g_repository.store(repository, std::memory_order_release);
    return 0;
}

kerr_t destroyThreadRepository() {
    ThreadRepository* repository = nullptr;
    NullThread* null = nullptr;
    {
        std::lock_guard<std::mutex> lock(g_sharedLock);
        repository = g_repository.exchange(nullptr, std::memory_order_acq_rel);
        g_generation.fetch_add(1, std::memory_order_acq_rel);
    }
    if (repository != nullptr) {
        // Stops "TimerThread" first, so no tick reaches a dying repository.
        repository->~ThreadRepository();
        (void)KLIB::ReleaseStorage(repository);
    }
    {
        std::lock_guard<std::mutex> lock(g_sharedLock);
        null = g_nullThread.exchange(nullptr, std::memory_order_acq_rel);
    }
    if (null != nullptr) {
        null->~NullThread();
        (void)KLIB::ReleaseStorage(null);
    }
    return 0;
}

AbstractThread* getThreadByName(const char* name) {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->getThread(name) : nullThread();
}

AbstractThread* getThreadByTaskId(uint16_t taskId) {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->getThread(taskId) : nullThread();
}

AbstractThread* getCurrentThread() {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    if (repository == nullptr) return nullThread();
    // A thread's own loop knows which thread it is.
    if (AbstractThread* own = detail::loopThreadOfCaller(g_generation.load(std::memory_order_acquire))) return own;
    uint16_t id = 0;
    if (KLIB_FAILED(getCallerTaskId(&id))) return nullThread();
    // Pseudo ids of threads that are no tasks are never registered.
    if (id >= OSWRAP_PSEUDO_ID_BASE) return nullThread();
    return repository->getThread(id);
}

kerr_t addThreadToRepository(AbstractThread& thread) {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->addThread(thread) : kFail;
}

kerr_t deleteThreadToRepository(AbstractThread& thread) {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->deleteThread(thread) : kFail;
}

ThreadNameMap::const_iterator threadMapBegin() {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->begin() : ThreadNameMap::const_iterator();
}

ThreadNameMap::const_iterator threadMapEnd() {
    ThreadRepository* repository = g_repository.load(std::memory_order_acquire);
    return repository != nullptr ? repository->end() : ThreadNameMap::const_iterator();
}

uint32_t currentRepositoryGeneration() { return g_generation.load(std::memory_order_acquire); }

}  // namespace TMS
