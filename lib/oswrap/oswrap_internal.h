// Record layer of the OS wrapper: tables, module lock and the wake object.
// Only the wrapper's own sources include this.
#ifndef OSWRAP_OSWRAP_INTERNAL_H
#define OSWRAP_OSWRAP_INTERNAL_H

#include <pthread.h>

#include <atomic>

#include "oswrap/oswrap.h"

// Wake object. Waiters read `seq` under the module lock, release the module
// lock and sleep until `seq` moves; a waker changes the object's state under the
// module write lock, then bumps `seq` and broadcasts. A change made after a
// waiter's check therefore always moves `seq` past the value it read, however
// many threads wait. The object belongs to its slot for the life of the module,
// so a waiter that wakes after a deletion still finds valid primitives.
struct oswrap_SyncObj {
    pthread_mutex_t mtx;
    pthread_cond_t cond;       // on CLOCK_MONOTONIC
    uint32_t seq;
    uint32_t timedWaiters;     // under mtx: the waiters a moved counter concerns
};

struct _semInfo {
    uint16_t created;
    // The slot's lock: 0 free, 1 held, 2 held and a taker may be asleep.
    // Not a pthread mutex, so that any thread may signal it; a free or briefly
    // held lock is taken with atomics alone, and only a taker that has to
    // sleep uses the mutex and the condition variable.
    std::atomic<int> state;
    pthread_mutex_t lock;
    pthread_cond_t freed;
    uint32_t isemcnt;
    uint32_t unused;
    char name[OSWRAP_NAME_LEN + 1];
};

struct _flgInfo {
    uint16_t created;
    uint32_t pattern;
    uint32_t attribute;
    uint32_t incarnation;      // moves on every creation; a woken waiter compares it
    oswrap_SyncObj sync;
    char name[OSWRAP_NAME_LEN + 1];
};

struct _mbxInfo {
    uint16_t created;
    T_MSG* head;
    T_MSG* tail;
    uint32_t incarnation;
    oswrap_SyncObj sync;
    char name[OSWRAP_NAME_LEN + 1];
};

struct _tskInfo {
    uint16_t created;
    uint16_t terPending;
    T_CTSK ctsk;               // name member points at `name`
    char name[OSWRAP_NAME_LEN + 1];
    uint64_t state;            // TTS_DMT or TTS_RUN
    void* arg;
    _flgInfo tfl;              // task flag: pattern 0, attribute TA_CLR, no name
    pthread_t thread;
    bool hasThread;
    // A timed wait on the task flag under way: the bits it takes, and where
    // on the counter it ends (for the tests' look at a sleeping task).
    bool inTimedWait;
    uint32_t timedWaitBits;
    uint32_t timedWaitStart;
    uint32_t timedWaitMs;
};

// Tables (slot 0 unused).
extern _semInfo g_osw_sem[OSWRAP_MAX_SEM + 1];
extern _flgInfo g_osw_flg[OSWRAP_MAX_FLG + 1];
extern _mbxInfo g_osw_mbx[OSWRAP_MAX_MBX + 1];
extern _tskInfo g_osw_tsk[OSWRAP_MAX_TSK + 1];

// ---- module lock ----------------------------------------------------------------
kerr_t _osw_creMutex();
kerr_t _osw_delMutex();
// Fail with OSWRAP_E_OBJ when the module is not initialised (nothing taken).
kerr_t _osw_module_lock();
kerr_t _osw_module_rdlock();
void _osw_module_unlock();
// Raw relock inside a wait (the module stays initialised while waiters exist).
void _osw_module_relock();
bool _osw_module_lock_exists();

kerr_t _osw_enterCritical();
kerr_t _osw_exitCritical();
kerr_t _osw_pre_open();
kerr_t _osw_os_start();

// Holds the module lock for a scope; ok() tells whether it was taken.
class _OswModuleGuard {
public:
    enum Mode { kRead, kWrite };
    explicit _OswModuleGuard(Mode mode)
        : m_status(mode == kWrite ? _osw_module_lock() : _osw_module_rdlock()) {}
    ~_OswModuleGuard() {
        if (m_status == 0) _osw_module_unlock();
    }
    _OswModuleGuard(const _OswModuleGuard&) = delete;
    _OswModuleGuard& operator=(const _OswModuleGuard&) = delete;
    bool ok() const { return m_status == 0; }
    kerr_t status() const { return m_status; }

private:
    kerr_t m_status;
};

// ---- wake object ----------------------------------------------------------------
kerr_t _osw_sync_init(oswrap_SyncObj* obj);
kerr_t _osw_sync_destroy(oswrap_SyncObj* obj);
// Caller holds the module write lock.
void _osw_sync_wake(oswrap_SyncObj* obj);
// The two halves of a wake for a caller that lets the module lock go in
// between, so that the woken thread does not run straight into the lock its
// waker still holds: bump under the module write lock, then signal after it
// is released. The bump counts the wake as in flight until the signal, so
// that the module does not end under it.
oswrap_SyncObj* _osw_sync_bump(oswrap_SyncObj* obj);
void _osw_sync_signal(oswrap_SyncObj* obj);
// Caller holds the module write lock. Releases it, sleeps until the object is
// woken or the counter has moved `tmout` ms past `start` (tmout -1: no limit),
// and takes the module lock again for writing. 0 when woken, OSWRAP_E_TMOUT.
kerr_t _osw_sync_wait(oswrap_SyncObj* obj, int32_t tmout, uint32_t start);
// Wakes every timed waiter of every object without moving its sequence, so that
// it measures its time-out again (the test hook of the counter).
void _osw_sync_kick_all();

// ---- shared helpers ---------------------------------------------------------------
// Copies at most OSWRAP_NAME_LEN characters and terminates; null gives "".
void _osw_copyName(char* dst, const char* src);
// Stored name against a given one over OSWRAP_NAME_LEN + 1 characters.
bool _osw_nameEquals(const char* stored, const char* name);
uint32_t _osw_now();
// 0 when the condition holds, else OSWRAP_E_TMOUT.
kerr_t _flg_comparePattern(uint32_t pattern, uint32_t waiptn, uint32_t wfmode);

// ---- slot tables ------------------------------------------------------------------
// Every record has `created` and `name`; a table is indexed by id (slot 0 unused).

// Opens the highest free slot above the fixed ids with open(slot) and writes its
// id (0 when the opening failed). OSWRAP_E_NOID when every slot is taken.
template <class Info, class Open>
kerr_t _osw_acreSlot(Info* table, int maxId, int maxFixedId, uint16_t* id, Open open) {
    for (int i = maxId; i > maxFixedId; --i) {
        if (table[i].created != 0) continue;
        const kerr_t r = open(&table[i]);
        *id = r == 0 ? (uint16_t)i : 0;
        return r;
    }
    return OSWRAP_E_NOID;
}

// Writes the lowest id of a created slot of that name; false when none has it.
template <class Info>
bool _osw_findName(const Info* table, int maxId, const char* name, uint16_t* id) {
    for (int i = 1; i <= maxId; ++i) {
        if (table[i].created != 0 && _osw_nameEquals(table[i].name, name)) {
            *id = (uint16_t)i;
            return true;
        }
    }
    return false;
}

// ---- record layers ----------------------------------------------------------------
void _semInfo_init();
void _semInfo_clear();
void _flgInfo_init();
void _flgInfo_clear();
void _mbxInfo_init();
void _mbxInfo_clear();
void _tskInfo_init();
void _tskInfo_clear();
// Waits until every task thread has left the module (its last use of the
// module lock), at most timeoutMs; false when one is still inside.
bool _tskInfo_waitThreadsGone(int32_t timeoutMs);

// An event-flag record (also the task flag of a task): made ready at module
// start, opened, closed, and its wake object destroyed at module end.
void _flgInfo_initRecord(_flgInfo* flg);
kerr_t _flgInfo_open(_flgInfo* flg, uint32_t attribute, uint32_t pattern, const char* name);
kerr_t _flgInfo_close(_flgInfo* flg);
void _flgInfo_clearRecord(_flgInfo* flg);

// Task id of the calling thread among the tasks (module lock held), or 0.
uint16_t _tskInfo_findSelf();

#endif
