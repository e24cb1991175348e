// Tasks: numbered records that each run one POSIX thread, their task flags, and
// the pseudo ids of threads that are no tasks.
#include <string.h>
#include <time.h>

#include "oswrap/oswrap_internal.h"

_tskInfo g_osw_tsk[OSWRAP_MAX_TSK + 1];

namespace {

// Milliseconds oswrap_TerTsk waits for the task to end itself.
constexpr int32_t kTerminateWaitMs = 5000;
// pthread_setname_np takes at most 15 characters.
constexpr size_t kThreadNameMax = 15;

struct ForeignEntry {
    std::atomic<uint32_t> inUse{0};
    std::atomic<pthread_t> handle{};
};
// Claimed entry by entry with compare-and-swap; never released.
ForeignEntry g_foreign[OSWRAP_PSEUDO_ID_COUNT];

// Task threads started and not yet past their last use of the module lock.
// Threads are detached, so this is how the module's end knows none of them
// can still take the lock it destroys.
std::atomic<int> g_liveThreads{0};

struct LiveThreadMark {
    ~LiveThreadMark() { g_liveThreads.fetch_sub(1, std::memory_order_release); }
};

bool validTaskId(uint16_t id) { return id >= 1 && id <= OSWRAP_MAX_TSK; }

_tskInfo* _tskInfo_get(uint16_t id) { return &g_osw_tsk[id]; }

bool _tskInfo_isCreated(const _tskInfo* tsk) { return tsk->created != 0; }

bool _tskInfo_isSelf(const _tskInfo* tsk) {
    return tsk->created != 0 && tsk->hasThread && pthread_equal(tsk->thread, pthread_self());
}

kerr_t _tskInfo_open(_tskInfo* tsk, const T_CTSK* pk) {
    if (_tskInfo_isCreated(tsk) || tsk->tfl.created != 0) return OSWRAP_E_OBJ;
    kerr_t r = _flgInfo_open(&tsk->tfl, TA_CLR, 0, nullptr);
    if (r != 0) return r;
    tsk->ctsk = *pk;
    _osw_copyName(tsk->name, pk->name);
    tsk->ctsk.name = tsk->name;
    tsk->state = TTS_DMT;
    tsk->arg = nullptr;
    tsk->terPending = 0;
    tsk->hasThread = false;
    tsk->thread = pthread_t();
    tsk->created = 1;
    return 0;
}

// The task's own fields as in an unused slot; its flag is the flag layer's.
void _tskInfo_reset(_tskInfo* tsk) {
    tsk->created = 0;
    tsk->terPending = 0;
    memset(&tsk->ctsk, 0, sizeof tsk->ctsk);
    memset(tsk->name, 0, sizeof tsk->name);
    tsk->state = 0;
    tsk->arg = nullptr;
    tsk->hasThread = false;
    tsk->thread = pthread_t();
    tsk->inTimedWait = false;
}

kerr_t _tskInfo_close(_tskInfo* tsk) {
    if (!_tskInfo_isCreated(tsk)) return OSWRAP_E_NOEXS;
    _tskInfo_reset(tsk);
    // Wakes a thread still waiting on the flag; it finds the task gone.
    (void)_flgInfo_close(&tsk->tfl);
    return 0;
}

// The calling thread stops being the task's thread (module write lock held).
void _tskInfo_ext(_tskInfo* tsk) {
    tsk->hasThread = false;
    tsk->thread = pthread_t();
    tsk->state = TTS_DMT;
    tsk->terPending = 0;
    // oswrap_TerTsk waits on the task flag's wake object.
    _osw_sync_wake(&tsk->tfl.sync);
}

void* _thread_wrapper(void* param) {
    // First declared, so it is left last, after every guard below (also when
    // oswrap_ExtTsk unwinds the stack).
    LiveThreadMark live;
    const uint16_t id = (uint16_t)(uintptr_t)param;
    oswrap_TaskEntry entry = nullptr;
    void* arg = nullptr;
    char name[OSWRAP_NAME_LEN + 1] = {0};
    {
        // oswrap_StaTsk holds the write lock until the handle is recorded.
        _OswModuleGuard guard(_OswModuleGuard::kRead);
        if (!guard.ok()) return nullptr;
        const _tskInfo* tsk = _tskInfo_get(id);
        if (!_tskInfo_isSelf(tsk)) return nullptr;
        entry = tsk->ctsk.task;
        arg = tsk->arg;
        memcpy(name, tsk->name, sizeof name);
    }
    if (name[0] != '\0') {
        char cut[kThreadNameMax + 1];
        memcpy(cut, name, kThreadNameMax);
        cut[kThreadNameMax] = '\0';
        (void)pthread_setname_np(pthread_self(), cut);
    }
    entry(arg);
    // An entry that returns ends the task as oswrap_ExtTsk does, so the record
    // does not keep a dead thread's handle (which a new thread could reuse).
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (guard.ok()) {
        _tskInfo* tsk = _tskInfo_get(id);
        if (_tskInfo_isSelf(tsk)) _tskInfo_ext(tsk);
    }
    return nullptr;
}

kerr_t _tskInfo_start(_tskInfo* tsk, uint16_t id, void* arg) {
    if (tsk->state == TTS_RUN) return OSWRAP_E_OBJ;
    // Detached: nobody joins task threads, and a finished thread must not keep
    // its stack and descriptor.
    pthread_attr_t attr;
    if (pthread_attr_init(&attr) != 0) return OSWRAP_E_SYS;
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    void* const savedArg = tsk->arg;
    tsk->arg = arg;
    pthread_t thread;
    g_liveThreads.fetch_add(1, std::memory_order_relaxed);
    const int rc = pthread_create(&thread, &attr, _thread_wrapper, (void*)(uintptr_t)id);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        g_liveThreads.fetch_sub(1, std::memory_order_relaxed);
        tsk->arg = savedArg;
        return OSWRAP_E_SYS;
    }
    tsk->thread = thread;
    tsk->hasThread = true;
    tsk->state = TTS_RUN;
    return 0;
}

kerr_t _tskInfo_terminate(_tskInfo* tsk) {
    if (tsk->state != TTS_RUN || !tsk->hasThread) return OSWRAP_E_OBJ;
    tsk->terPending = 1;
    tsk->tfl.pattern |= OSWRAP_TFL_TERMINATE;
    _osw_sync_wake(&tsk->tfl.sync);
    const uint32_t start = _osw_now();
    for (;;) {
        if (tsk->terPending == 0) return 0;
        if (_osw_sync_wait(&tsk->tfl.sync, kTerminateWaitMs, start) != 0)
            return tsk->terPending == 0 ? 0 : OSWRAP_E_TMOUT;
    }
}

kerr_t _tskInfo_twaiTskFlg(_tskInfo* tsk, uint32_t* out, uint32_t waiptn, int32_t tmout, const uint32_t* since) {
    const uint32_t wait = waiptn | OSWRAP_TFL_TERMINATE;
    for (;;) {
        // The word is looked at before every sleep, so bits set before the call
        // are taken at once whatever earlier waits saw.
        if ((tsk->tfl.pattern & wait) != 0) {
            const uint32_t taken = tsk->tfl.pattern;
            tsk->tfl.pattern = 0;
            if (out != nullptr) *out = taken & ~OSWRAP_TFL_TERMINATE;
            return (taken & OSWRAP_TFL_TERMINATE) != 0 ? OSWRAP_E_TERM : 0;
        }
        if (out != nullptr) *out = 0;
        if (tmout == TMO_POL) return OSWRAP_E_TMOUT;
        // Each wake-up that brings no wanted bit starts the time-out afresh,
        // unless it counts from the caller's own reading.
        const uint32_t start = since != nullptr ? *since : _osw_now();
        if (tmout >= 0) {
            tsk->inTimedWait = true;
            tsk->timedWaitBits = wait;
            tsk->timedWaitStart = start;
            tsk->timedWaitMs = (uint32_t)tmout;
        }
        const kerr_t r = _osw_sync_wait(&tsk->tfl.sync, tmout, start);
        if (!_tskInfo_isSelf(tsk)) return OSWRAP_E_NOEXS;
        tsk->inTimedWait = false;
        if (r != 0) return r;
    }
}

kerr_t _tskInfo_getPseudoId(uint16_t* out) {
    const pthread_t self = pthread_self();
    for (uint16_t i = 0; i < OSWRAP_PSEUDO_ID_COUNT; ++i) {
        ForeignEntry& e = g_foreign[i];
        uint32_t expected = 0;
        if (e.inUse.compare_exchange_strong(expected, 1)) {
            e.handle.store(self);
            *out = (uint16_t)(OSWRAP_PSEUDO_ID_BASE + i);
            return 0;
        }
        // Entries are claimed in order and never released, so the caller's own
        // entry comes before any free one.
        if (pthread_equal(e.handle.load(), self)) {
            *out = (uint16_t)(OSWRAP_PSEUDO_ID_BASE + i);
            return 0;
        }
    }
    *out = 0;
    return OSWRAP_R_NO_PSEUDO_ID;
}

}  // namespace

uint16_t _tskInfo_findSelf() {
    for (uint16_t id = 1; id <= OSWRAP_MAX_TSK; ++id)
        if (_tskInfo_isSelf(_tskInfo_get(id))) return id;
    return 0;
}

void _tskInfo_init() {
    for (int i = 0; i <= OSWRAP_MAX_TSK; ++i) {
        _tskInfo_reset(&g_osw_tsk[i]);
        _flgInfo_initRecord(&g_osw_tsk[i].tfl);
    }
}

bool _tskInfo_waitThreadsGone(int32_t timeoutMs) {
    const uint32_t start = _osw_now();
    while (g_liveThreads.load(std::memory_order_acquire) != 0) {
        if ((int32_t)(_osw_now() - start) >= timeoutMs) return false;
        const struct timespec pause = {0, 200 * 1000};
        nanosleep(&pause, nullptr);
    }
    return true;
}

void _tskInfo_clear() {
    for (int i = 0; i <= OSWRAP_MAX_TSK; ++i) {
        _tskInfo* tsk = &g_osw_tsk[i];
        tsk->created = 0;
        tsk->hasThread = false;
        _flgInfo_clearRecord(&tsk->tfl);
    }
}

// ---- task calls -----------------------------------------------------------------

kerr_t oswrap_CreTsk(uint16_t tskid, const T_CTSK* pk_ctsk) {
    if (pk_ctsk == nullptr || pk_ctsk->task == nullptr || tskid < 1 ||
        tskid > OSWRAP_MAX_FIXED_TSK)
        return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _tskInfo_open(_tskInfo_get(tskid), pk_ctsk);
}

kerr_t oswrap_AcreTsk(uint16_t* p_tskid, const T_CTSK* pk_ctsk) {
    if (p_tskid == nullptr || pk_ctsk == nullptr || pk_ctsk->task == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _osw_acreSlot(g_osw_tsk, OSWRAP_MAX_TSK, OSWRAP_MAX_FIXED_TSK, p_tskid,
                         [pk_ctsk](_tskInfo* tsk) { return _tskInfo_open(tsk, pk_ctsk); });
}

kerr_t oswrap_StaTsk(uint16_t tskid, void* stacd) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _tskInfo* tsk = _tskInfo_get(tskid);
    if (!_tskInfo_isCreated(tsk)) return OSWRAP_E_NOEXS;
    return _tskInfo_start(tsk, tskid, stacd);
}

kerr_t oswrap_ExtTsk(void) {
    uint16_t id = 0;
    {
        _OswModuleGuard guard(_OswModuleGuard::kRead);
        if (!guard.ok()) return guard.status();
        id = _tskInfo_findSelf();
    }
    if (id == 0) return OSWRAP_E_NOEXS;
    // Taken by hand: pthread_exit unwinds the stack and must not meet a guard.
    const kerr_t r = _osw_module_lock();
    if (r != 0) return r;
    _tskInfo* tsk = _tskInfo_get(id);
    if (_tskInfo_isSelf(tsk)) {
        _tskInfo_ext(tsk);
        _osw_module_unlock();
        pthread_exit(nullptr);
    }
    const bool exists = _tskInfo_isCreated(tsk);
    _osw_module_unlock();
    return exists ? 0 : OSWRAP_E_NOEXS;
}

kerr_t oswrap_TerTsk(uint16_t tskid) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _tskInfo* tsk = _tskInfo_get(tskid);
    if (!_tskInfo_isCreated(tsk)) return OSWRAP_E_NOEXS;
    return _tskInfo_terminate(tsk);
}

kerr_t oswrap_DelTsk(uint16_t tskid) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _tskInfo_close(_tskInfo_get(tskid));
}

static kerr_t notSupported(uint16_t tskid) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _tskInfo_isCreated(_tskInfo_get(tskid)) ? OSWRAP_E_NOSPT : OSWRAP_E_NOEXS;
}

kerr_t oswrap_SusTsk(uint16_t tskid) { return notSupported(tskid); }
kerr_t oswrap_RsmTsk(uint16_t tskid) { return notSupported(tskid); }
kerr_t oswrap_RsmTskFromISR(uint16_t tskid) { return notSupported(tskid); }

kerr_t oswrap_RefTsk(T_RTSK* pk_rtsk, uint16_t tskid) {
    if (pk_rtsk == nullptr || !validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    const _tskInfo* tsk = _tskInfo_get(tskid);
    if (!_tskInfo_isCreated(tsk)) {
        memset(pk_rtsk, 0, sizeof *pk_rtsk);
        return OSWRAP_E_NOEXS;
    }
    char* const nameBuf = pk_rtsk->name;
    memset(pk_rtsk, 0, sizeof *pk_rtsk);
    pk_rtsk->exinf = tsk->ctsk.exinf;
    pk_rtsk->tskstat = tsk->state;
    pk_rtsk->tflptn = tsk->tfl.pattern;
    pk_rtsk->task = tsk->ctsk.task;
    pk_rtsk->itskpri = tsk->ctsk.itskpri;
    pk_rtsk->reserved = tsk->ctsk.reserved;
    pk_rtsk->stk = (uint32_t)(uintptr_t)tsk->ctsk.stk;
    pk_rtsk->name = nameBuf;
    if (nameBuf != nullptr && nameBuf != (char*)UINTPTR_MAX)
        memcpy(nameBuf, tsk->name, sizeof tsk->name);
    return 0;
}

kerr_t oswrap_GetTskId(uint16_t* p_tskid) {
    if (p_tskid == nullptr) return OSWRAP_E_PAR;
    uint16_t id = 0;
    {
        // Without the module (before the thread system starts) no thread is a task.
        _OswModuleGuard guard(_OswModuleGuard::kRead);
        if (guard.ok()) id = _tskInfo_findSelf();
    }
    if (id != 0) {
        *p_tskid = id;
        return 0;
    }
    return _tskInfo_getPseudoId(p_tskid);
}

kerr_t oswrap_VinqTsk(uint16_t* p_tskid, const char* name) {
    if (p_tskid == nullptr || name == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    return _osw_findName(g_osw_tsk, OSWRAP_MAX_TSK, name, p_tskid) ? 0 : OSWRAP_E_NOEXS;
}

kerr_t oswrap_CheckReqTerminate(void) {
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return OSWRAP_E_CTX;
    const uint16_t id = _tskInfo_findSelf();
    if (id == 0) return OSWRAP_E_CTX;
    return _tskInfo_get(id)->terPending != 0 ? 0 : OSWRAP_E_OBJ;
}

// ---- task flags -----------------------------------------------------------------

kerr_t oswrap_VsetTfl(uint16_t tskid, uint32_t setptn) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    oswrap_SyncObj* woken = nullptr;
    {
        _OswModuleGuard guard(_OswModuleGuard::kWrite);
        if (!guard.ok()) return guard.status();
        _tskInfo* tsk = _tskInfo_get(tskid);
        if (!_tskInfo_isCreated(tsk)) return OSWRAP_E_NOEXS;
        tsk->tfl.pattern |= setptn;
        woken = _osw_sync_bump(&tsk->tfl.sync);
    }
    // Every wake-up of a thread goes through here: the woken task takes the
    // module lock first thing, so it is signalled with the lock free.
    _osw_sync_signal(woken);
    return 0;
}

kerr_t oswrap_VclrTfl(uint16_t tskid, uint32_t clrptn) {
    if (!validTaskId(tskid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _tskInfo* tsk = _tskInfo_get(tskid);
    if (!_tskInfo_isCreated(tsk)) return OSWRAP_E_NOEXS;
    tsk->tfl.pattern &= clrptn;
    _osw_sync_wake(&tsk->tfl.sync);
    return 0;
}

namespace {

kerr_t waitOwnFlags(uint32_t* p_tflptn, uint32_t waiptn, int32_t tmout, const uint32_t* since) {
    if (tmout < TMO_FEVR) return OSWRAP_E_PAR;
    if (p_tflptn != nullptr) *p_tflptn = 0;
    uint16_t id = 0;
    {
        _OswModuleGuard guard(_OswModuleGuard::kRead);
        if (!guard.ok()) return OSWRAP_E_NOEXS;
        id = _tskInfo_findSelf();
    }
    if (id == 0) return OSWRAP_E_NOEXS;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return OSWRAP_E_NOEXS;
    _tskInfo* tsk = _tskInfo_get(id);
    if (!_tskInfo_isSelf(tsk)) return OSWRAP_E_NOEXS;
    return _tskInfo_twaiTskFlg(tsk, p_tflptn, waiptn, tmout, since);
}

}  // namespace

kerr_t oswrap_VtwaiTfl(uint32_t* p_tflptn, uint32_t waiptn, int32_t tmout) {
    return waitOwnFlags(p_tflptn, waiptn, tmout, nullptr);
}

kerr_t oswrap_VtwaiTflSince(uint32_t* p_tflptn, uint32_t waiptn, int32_t tmout, uint32_t since) {
    return waitOwnFlags(p_tflptn, waiptn, tmout, &since);
}

int oswrap_test_TaskAsleepUntil(uint16_t tskid, uint32_t* p_until) {
    if (!validTaskId(tskid)) return 0;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return 0;
    const _tskInfo* tsk = _tskInfo_get(tskid);
    if (!_tskInfo_isCreated(tsk) || !tsk->inTimedWait) return 0;
    // A bit already set, or a time-out the counter has reached, ends the wait
    // as soon as the task is scheduled: it is not asleep, only not yet awake.
    if ((tsk->tfl.pattern & tsk->timedWaitBits) != 0) return 0;
    if (_osw_now() - tsk->timedWaitStart >= tsk->timedWaitMs) return 0;
    if (p_until != nullptr) *p_until = tsk->timedWaitStart + tsk->timedWaitMs;
    return 1;
}
