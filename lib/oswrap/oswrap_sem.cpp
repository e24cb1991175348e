// Semaphores: plain locks (free or held) addressed by id.
#include <sched.h>
#include <string.h>
#include <time.h>

#include "oswrap/oswrap_internal.h"

_semInfo g_osw_sem[OSWRAP_MAX_SEM + 1];

namespace {

bool validSemId(uint16_t id) { return id >= 1 && id <= OSWRAP_MAX_SEM; }

_semInfo* _semInfo_get(uint16_t id) { return &g_osw_sem[id]; }

bool _semInfo_isCreated(const _semInfo* sem) { return sem->created != 0; }

kerr_t _semInfo_open(_semInfo* sem, const T_CSEM* pk) {
    if (_semInfo_isCreated(sem)) return OSWRAP_E_OBJ;
    sem->isemcnt = pk->isemcnt;
    sem->unused = 0;
    _osw_copyName(sem->name, pk->name);
    sem->created = 1;
    return 0;
}

kerr_t _semInfo_close(_semInfo* sem) {
    if (!_semInfo_isCreated(sem)) return OSWRAP_E_OBJ;
    sem->created = 0;
    sem->isemcnt = 0;
    sem->unused = 0;
    memset(sem->name, 0, sizeof sem->name);
    return 0;
}

// Tries for a while before it sleeps: the locks of this program are held
// for microseconds (the socket table across one completion, the log across
// one line), and a sleep with its wake-up costs more than that.
constexpr int64_t kSpinNs = 30000;

inline void cpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
}

int64_t nowNs() {
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return (int64_t)ts.tv_sec * 1000000000 + ts.tv_nsec;
}

bool spinFor(std::atomic<int>& state) {
    const int64_t end = nowNs() + kSpinNs;
    for (;;) {
        for (int i = 0; i < 32; ++i) {
            cpuRelax();
            int expected = 0;
            if (state.load(std::memory_order_relaxed) == 0 &&
                state.compare_exchange_weak(expected, 1, std::memory_order_acquire))
                return true;
        }
        if (nowNs() >= end) return false;
        // The holder may be waiting for this processor.
        (void)sched_yield();
    }
}

// Called without the module lock: the slot's own state guards it.
void _semInfo_wai(_semInfo* sem) {
    int expected = 0;
    if (sem->state.compare_exchange_strong(expected, 1, std::memory_order_acquire)) return;
    if (spinFor(sem->state)) return;
    // Marked 2 before sleeping, so that the holder signals on its way out; the
    // mutex is held from the mark to the wait, so that signal is not missed.
    pthread_mutex_lock(&sem->lock);
    while (sem->state.exchange(2, std::memory_order_acquire) != 0) pthread_cond_wait(&sem->freed, &sem->lock);
    pthread_mutex_unlock(&sem->lock);
}

void _semInfo_sig(_semInfo* sem) {
    if (sem->state.exchange(0, std::memory_order_release) != 2) return;
    pthread_mutex_lock(&sem->lock);
    pthread_cond_signal(&sem->freed);
    pthread_mutex_unlock(&sem->lock);
}

}  // namespace

void _semInfo_init() {
    for (int i = 0; i <= OSWRAP_MAX_SEM; ++i) {
        _semInfo* sem = &g_osw_sem[i];
        sem->created = 0;
        sem->isemcnt = 0;
        sem->unused = 0;
        memset(sem->name, 0, sizeof sem->name);
        sem->state.store(0);
        pthread_mutex_init(&sem->lock, nullptr);
        pthread_cond_init(&sem->freed, nullptr);
    }
}

void _semInfo_clear() {
    for (int i = 0; i <= OSWRAP_MAX_SEM; ++i) {
        _semInfo* sem = &g_osw_sem[i];
        sem->created = 0;
        memset(sem->name, 0, sizeof sem->name);
        sem->state.store(0);
        pthread_cond_destroy(&sem->freed);
        pthread_mutex_destroy(&sem->lock);
    }
}

kerr_t oswrap_CreSem(uint16_t semid, const T_CSEM* pk_csem) {
    if (pk_csem == nullptr || semid < 1 || semid > OSWRAP_MAX_FIXED_OBJ) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _semInfo_open(_semInfo_get(semid), pk_csem);
}

kerr_t oswrap_AcreSem(uint16_t* p_semid, const T_CSEM* pk_csem) {
    if (p_semid == nullptr || pk_csem == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _osw_acreSlot(g_osw_sem, OSWRAP_MAX_SEM, OSWRAP_MAX_FIXED_OBJ, p_semid,
                         [pk_csem](_semInfo* sem) { return _semInfo_open(sem, pk_csem); });
}

kerr_t oswrap_DelSem(uint16_t semid) {
    if (!validSemId(semid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _semInfo_close(_semInfo_get(semid));
}

kerr_t oswrap_WaiSem(uint16_t semid) {
    if (!validSemId(semid)) return OSWRAP_E_PAR;
    // The module lock is not held while blocked, so that the holder can signal.
    // Its read side is enough here and in oswrap_SigSem: it keeps the module
    // from ending meanwhile, and the slot's own state guards the lock,
    // so that the semaphore calls of many threads (every log line takes two)
    // do not queue on the one module lock.
    kerr_t r = _osw_module_rdlock();
    if (r != 0) return r;
    _osw_module_unlock();
    _semInfo_wai(_semInfo_get(semid));
    r = _osw_module_rdlock();
    if (r == 0) _osw_module_unlock();
    return 0;
}

kerr_t oswrap_TwaiSem(uint16_t semid, int32_t tmout) {
    (void)tmout;
    if (!validSemId(semid)) return OSWRAP_E_PAR;
    return OSWRAP_E_NOSPT;
}

kerr_t oswrap_SigSem(uint16_t semid) {
    if (!validSemId(semid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    _semInfo_sig(_semInfo_get(semid));
    return 0;
}

kerr_t oswrap_SigSemFromISR(uint16_t semid) {
    if (!validSemId(semid)) return OSWRAP_E_PAR;
    return OSWRAP_E_NOSPT;
}

kerr_t oswrap_VinqSem(uint16_t* p_semid, const char* name) {
    if (p_semid == nullptr || name == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _osw_findName(g_osw_sem, OSWRAP_MAX_SEM, name, p_semid) ? 0 : OSWRAP_E_NONAME;
}
