#include "TMS/ThreadDisposal.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "TMS/TMSShared_p.h"
#include "TMS/ObjectTimer.h"
#include "TMS/ThreadDisposal_p.h"
#include "klib/klib_cfg.h"

namespace TMS {

namespace {


// Never destroyed: what is kept stays reachable to the end of the process.
std::mutex& keptLock() {
    static std::mutex* lock = new std::mutex;
    return *lock;
}
// With the name it had when it was kept (a root's own task and name are gone by
// then); names live as long as the process (TMSName.h).
struct Kept {
    AbstractThread* thread;
    const char* name;
};
std::vector<Kept>& kept() {
    static std::vector<Kept>* threads = new std::vector<Kept>;
    return *threads;
}

// How often the timer task asks the kept threads again; on the millisecond
// counter.
constexpr unsigned int kAskAgainPeriodMs = 1000;
// Threads kept, so that the timer task's tick costs one load while none is.
std::atomic<unsigned int> g_keptCount{0};
std::atomic<unsigned int> g_lastAsked{0};

}  // namespace

void askKeptThreadsAgain(unsigned int now) {
    if (g_keptCount.load(std::memory_order_acquire) == 0) return;
    if (diffTime(now, g_lastAsked.load()) < kAskAgainPeriodMs) return;
    // Under the lock: nobody deletes a kept thread while it is asked. Never
    // waited for: a disposal holds it while it asks every kept thread and
    // its children left behind itself, and logs what it deletes; this task
    // drives every millisecond timer. Busy, the next tick tries again.
    std::unique_lock<std::mutex> lock(keptLock(), std::try_to_lock);
    if (!lock.owns_lock()) return;
    // No look at isLeftRunning first: a root's look waits for the lock of
    // its children left behind, the ask only tries it, and it is nothing for
    // a thread whose request is in or whose loop has ended. What does not
    // get in (a full queue, a busy lock) is asked for again a period on.
    for (const Kept& k : kept()) (void)k.thread->askReleaseAgain(AbstractThread::LockWait::DoNotWait);
    g_lastAsked.store(now);
}

unsigned int freeEndedThreads() {
    std::vector<Kept> ended;
    unsigned int left = 0;
    {
        std::lock_guard<std::mutex> lock(keptLock());
        std::vector<Kept>& all = kept();
        for (auto it = all.begin(); it != all.end();) {
            if (it->thread->isLeftRunning()) {
                // Its release request may not have got through: a loop
                // back from its hook would run on for good without it.
                (void)it->thread->askReleaseAgain(AbstractThread::LockWait::Wait);
                ++it;
            } else {
                ended.push_back(*it);
                it = all.erase(it);
            }
        }
        left = (unsigned int)all.size();
        g_keptCount.store(left, std::memory_order_release);
    }
    // Outside the lock: a destructor may hand threads of its own here.
    for (const Kept& k : ended) {
        if (k.name != nullptr)
            K_LOG("[i] TMS - thread[%s] has ended: deleted\n", k.name);
        else
            K_LOG("[i] TMS - a released root's children have ended: deleted\n");
        // Released first, as every owner does: the timer task ticks a
        // registered thread through its virtual calls, and a class whose
        // own destructor does not release would be torn down under them.
        (void)k.thread->release();
        delete k.thread;
    }
    return left;
}

kerr_t releaseAndDelete(AbstractThread* thread) {
    (void)freeEndedThreads();
    if (thread == nullptr) return 0;
    const char* name = thread->getName();
    (void)thread->release();
    if (!thread->isLeftRunning()) {
        delete thread;
        return 0;
    }
    if (name != nullptr)
        K_LOG("[E] TMS - thread[%s] does not end: kept until its loop has ended\n", name);
    else
        K_LOG("[E] TMS - a released root's child does not end: the root is kept until it has ended\n");
    std::lock_guard<std::mutex> lock(keptLock());
    kept().push_back({thread, name});
    g_lastAsked.store(nowMs());
    g_keptCount.store((unsigned int)kept().size(), std::memory_order_release);
    return kTimeout;
}

}  // namespace TMS
