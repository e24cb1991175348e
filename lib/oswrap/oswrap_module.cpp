// Module start and end, the module lock and the wake object.
#include <errno.h>
#include <sched.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

#include "oswrap/oswrap_internal.h"

namespace {

pthread_rwlock_t g_moduleLock;
// 0 absent, 1 being created or destroyed, 2 present.
std::atomic<int> g_lockGuard{0};
std::atomic<bool> g_lockExists{false};
std::atomic<bool> g_initialised{false};
// The present life (0 while the module is not started) and the last one given.
std::atomic<uint32_t> g_life{0};
uint32_t g_lastLife = 0;
// Wakes bumped under the module lock whose signal has not been given yet.
std::atomic<int> g_wakesInFlight{0};
// How long the module's end waits for ended tasks' threads to leave it.
constexpr int32_t kThreadsGoneWaitMs = 5000;

}  // namespace

// ---- module lock ----------------------------------------------------------------

kerr_t _osw_creMutex() {
    int expected = 0;
    if (!g_lockGuard.compare_exchange_strong(expected, 1)) return OSWRAP_E_OBJ;
    if (pthread_rwlock_init(&g_moduleLock, nullptr) != 0) {
        g_lockGuard.store(0);
        return OSWRAP_E_SYS;
    }
    g_lockExists.store(true, std::memory_order_release);
    g_lockGuard.store(2);
    return 0;
}

kerr_t _osw_delMutex() {
    int expected = 2;
    if (!g_lockGuard.compare_exchange_strong(expected, 1)) return OSWRAP_E_OBJ;
    g_lockExists.store(false, std::memory_order_release);
    pthread_rwlock_destroy(&g_moduleLock);
    g_lockGuard.store(0);
    return 0;
}

bool _osw_module_lock_exists() { return g_lockExists.load(std::memory_order_acquire); }

// take is pthread_rwlock_wrlock or pthread_rwlock_rdlock.
static kerr_t takeModuleLock(int (*take)(pthread_rwlock_t*)) {
    if (!_osw_module_lock_exists()) return OSWRAP_E_OBJ;
    take(&g_moduleLock);
    if (!g_initialised.load(std::memory_order_relaxed)) {
        pthread_rwlock_unlock(&g_moduleLock);
        return OSWRAP_E_OBJ;
    }
    return 0;
}

kerr_t _osw_module_lock() { return takeModuleLock(pthread_rwlock_wrlock); }
kerr_t _osw_module_rdlock() { return takeModuleLock(pthread_rwlock_rdlock); }

void _osw_module_unlock() { pthread_rwlock_unlock(&g_moduleLock); }

void _osw_module_relock() { pthread_rwlock_wrlock(&g_moduleLock); }

kerr_t _osw_enterCritical() { return 0; }
kerr_t _osw_exitCritical() { return 0; }
kerr_t _osw_pre_open() { return 0; }
kerr_t _osw_os_start() { return OSWRAP_E_NOSPT; }

// ---- start and end ----------------------------------------------------------------

kerr_t oswrap_init(void) {
    if (_osw_module_lock_exists()) return OSWRAP_E_OBJ;
    const kerr_t r = _osw_creMutex();
    if (r != 0) return r;
    pthread_rwlock_wrlock(&g_moduleLock);
    _semInfo_init();
    _flgInfo_init();
    _mbxInfo_init();
    _tskInfo_init();
    // Only one start runs at a time: the lock guard admits one creator.
    if (++g_lastLife == 0) g_lastLife = 1;
    g_life.store(g_lastLife, std::memory_order_release);
    g_initialised.store(true, std::memory_order_relaxed);
    pthread_rwlock_unlock(&g_moduleLock);
    return 0;
}

kerr_t oswrap_exit(void) {
    if (!_osw_module_lock_exists()) return OSWRAP_E_OBJ;
    if (!g_initialised.load(std::memory_order_relaxed)) {
        // An earlier end left the lock to a thread still inside: finish it.
        if (!_tskInfo_waitThreadsGone(kThreadsGoneWaitMs)) return OSWRAP_E_TMOUT;
        return _osw_delMutex();
    }

    // Automatic ids (the thread system's tasks) first, then the fixed ones.
    for (int id = OSWRAP_MAX_FIXED_TSK + 1; id <= OSWRAP_MAX_TSK; ++id) {
        (void)oswrap_TerTsk((uint16_t)id);
        (void)oswrap_DelTsk((uint16_t)id);
    }
    for (int id = OSWRAP_MAX_FIXED_TSK; id >= 1; --id) {
        (void)oswrap_TerTsk((uint16_t)id);
        (void)oswrap_DelTsk((uint16_t)id);
    }

    pthread_rwlock_wrlock(&g_moduleLock);
    if (!g_initialised.load(std::memory_order_relaxed)) {
        pthread_rwlock_unlock(&g_moduleLock);
        return OSWRAP_E_OBJ;
    }
    g_initialised.store(false, std::memory_order_relaxed);
    g_life.store(0, std::memory_order_release);
    // A waker past the module lock is still about to signal its object.
    while (g_wakesInFlight.load(std::memory_order_acquire) != 0) sched_yield();
    _semInfo_clear();
    _flgInfo_clear();
    _mbxInfo_clear();
    _tskInfo_clear();
    pthread_rwlock_unlock(&g_moduleLock);
    // An ended task's thread may still be on its way out through the lock; one
    // that outlives the wait keeps the lock alive rather than meet a destroyed one.
    if (!_tskInfo_waitThreadsGone(kThreadsGoneWaitMs)) return OSWRAP_E_TMOUT;
    return _osw_delMutex();
}

kerr_t oswrap_os_start(void) { return _osw_os_start(); }

uint32_t oswrap_GetLife(void) { return g_life.load(std::memory_order_acquire); }

// ---- wake object ----------------------------------------------------------------

kerr_t _osw_sync_init(oswrap_SyncObj* obj) {
    pthread_condattr_t attr;
    if (pthread_condattr_init(&attr) != 0) return OSWRAP_E_SYS;
    kerr_t r = 0;
    if (pthread_condattr_setclock(&attr, CLOCK_MONOTONIC) != 0 ||
        pthread_cond_init(&obj->cond, &attr) != 0) {
        r = OSWRAP_E_SYS;
    } else if (pthread_mutex_init(&obj->mtx, nullptr) != 0) {
        pthread_cond_destroy(&obj->cond);
        r = OSWRAP_E_SYS;
    }
    pthread_condattr_destroy(&attr);
    obj->seq = 0;
    obj->timedWaiters = 0;
    return r;
}

kerr_t _osw_sync_destroy(oswrap_SyncObj* obj) {
    kerr_t r = 0;
    if (pthread_cond_destroy(&obj->cond) != 0) r = OSWRAP_E_SYS;
    if (pthread_mutex_destroy(&obj->mtx) != 0) r = OSWRAP_E_SYS;
    return r;
}

kerr_t destroySyncObj(oswrap_SyncObj* object) {
    if (object == nullptr) return OSWRAP_E_PAR;
    return _osw_sync_destroy(object);
}

void _osw_sync_wake(oswrap_SyncObj* obj) {
    pthread_mutex_lock(&obj->mtx);
    ++obj->seq;
    pthread_mutex_unlock(&obj->mtx);
    // Signalled once the mutex is free: a waiter woken on this processor
    // would otherwise only block on it again. No wake-up is lost, as a
    // waiter reads `seq` under the mutex before it sleeps.
    pthread_cond_broadcast(&obj->cond);
}

oswrap_SyncObj* _osw_sync_bump(oswrap_SyncObj* obj) {
    pthread_mutex_lock(&obj->mtx);
    ++obj->seq;
    pthread_mutex_unlock(&obj->mtx);
    g_wakesInFlight.fetch_add(1, std::memory_order_acq_rel);
    return obj;
}

void _osw_sync_signal(oswrap_SyncObj* obj) {
    if (obj == nullptr) return;
    pthread_cond_broadcast(&obj->cond);
    g_wakesInFlight.fetch_sub(1, std::memory_order_acq_rel);
}

kerr_t _osw_sync_wait(oswrap_SyncObj* obj, int32_t tmout, uint32_t start) {
    // The sequence is read before the module lock goes, so no waker can slip in
    // between the caller's check of the state and the sleep.
    pthread_mutex_lock(&obj->mtx);
    const uint32_t seq0 = obj->seq;
    _osw_module_unlock();
    kerr_t r = 0;
    if (tmout >= 0) ++obj->timedWaiters;
    while (obj->seq == seq0) {
        if (tmout < 0) {
            pthread_cond_wait(&obj->cond, &obj->mtx);
            continue;
        }
        // Measured on the counter (and so on its test offset) every round.
        const uint32_t elapsed = _osw_now() - start;
        if (elapsed >= (uint32_t)tmout) {
            r = OSWRAP_E_TMOUT;
            break;
        }
        const uint32_t left = (uint32_t)tmout - elapsed;
        struct timespec until;
        clock_gettime(CLOCK_MONOTONIC, &until);
        until.tv_sec += (time_t)(left / 1000u);
        until.tv_nsec += (long)(left % 1000u) * 1000000L;
        if (until.tv_nsec >= 1000000000L) {
            until.tv_sec += 1;
            until.tv_nsec -= 1000000000L;
        }
        pthread_cond_timedwait(&obj->cond, &obj->mtx, &until);
    }
    if (tmout >= 0) --obj->timedWaiters;
    pthread_mutex_unlock(&obj->mtx);
    _osw_module_relock();
    return r;
}

// Only a waiter with a time-out measures the counter; one without would
// wake for nothing and sleep again, so a move of the counter (every period of
// a test) leaves it alone.
static void kick(oswrap_SyncObj* obj) {
    pthread_mutex_lock(&obj->mtx);
    const bool timed = obj->timedWaiters != 0;
    pthread_mutex_unlock(&obj->mtx);
    if (timed) pthread_cond_broadcast(&obj->cond);
}

void _osw_sync_kick_all() {
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return;
    for (int i = 1; i <= OSWRAP_MAX_FLG; ++i) kick(&g_osw_flg[i].sync);
    for (int i = 1; i <= OSWRAP_MAX_MBX; ++i) kick(&g_osw_mbx[i].sync);
    for (int i = 1; i <= OSWRAP_MAX_TSK; ++i) kick(&g_osw_tsk[i].tfl.sync);
}

// ---- shared helpers ---------------------------------------------------------------

void _osw_copyName(char* dst, const char* src) {
    size_t n = 0;
    if (src != nullptr) {
        while (n < OSWRAP_NAME_LEN && src[n] != '\0') {
            dst[n] = src[n];
            ++n;
        }
    }
    memset(dst + n, 0, OSWRAP_NAME_LEN + 1 - n);
}

bool _osw_nameEquals(const char* stored, const char* name) {
    return strncmp(stored, name, OSWRAP_NAME_LEN + 1) == 0;
}

kerr_t _flg_comparePattern(uint32_t pattern, uint32_t waiptn, uint32_t wfmode) {
    const bool holds = (wfmode & TWF_ORW) != 0 ? (pattern & waiptn) != 0
                                                : (pattern & waiptn) == waiptn;
    return holds ? 0 : OSWRAP_E_TMOUT;
}

int selectWithRetry(int nfds, fd_set* readfds, fd_set* writefds, fd_set* errorfds,
                    struct timeval* timeout) {
    // Only an interrupted call is repeated; any other failure would fail again.
    int r;
    do {
        r = select(nfds, readfds, writefds, errorfds, timeout);
    } while (r < 0 && errno == EINTR);
    return r;
}
