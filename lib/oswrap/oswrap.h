// RTOS-style OS wrapper over POSIX threads.
//
// Kernel objects are addressed by small numeric ids (unsigned 16-bit), each kind
// created under a fixed id or under one the wrapper chooses (highest free id
// first). Waits take a time-out in milliseconds: 0 polls once, -1 waits without
// limit. Every call returns a status: 0 success, top bit set failure; positive
// values are successes with a remark (9, 12), so test results by sign or compare
// with the named code.
//
// All object tables are guarded by one process-wide read/write lock; a blocking
// wait releases it while blocked. Waiters sleep on a condition variable per
// object, so any number of threads may wait on one object and a wake-up reaches
// every one of them.
//
// Time-outs (flag, mailbox and task-flag waits, the termination wait of
// oswrap_TerTsk) are measured on the millisecond counter oswrap_Get1msCount,
// which runs on CLOCK_MONOTONIC. Tests move that counter with the hook at the
// end of this header; every time-out and millisecond timer of the program then
// follows. oswrap_WaiTsk sleeps real time and ignores the hook.
#ifndef OSWRAP_OSWRAP_H
#define OSWRAP_OSWRAP_H

#include <stddef.h>
#include <stdint.h>
#include <sys/select.h>

#include "klib/klib_status.h"

#ifdef __cplusplus
extern "C" {
#endif

// ---- status codes -------------------------------------------------------------

enum : kerr_t {
    OSWRAP_E_OK = 0,
    OSWRAP_R_NO_PSEUDO_ID = 9,       // no free pseudo id: the calling thread got id 0
    OSWRAP_R_EXPIRED = 12,           // one-shot expired, or free-running period reached
    OSWRAP_E_FAIL = (kerr_t)0x80000000,
    OSWRAP_E_NOSPT = (kerr_t)0x80000002,   // not supported on this platform
    OSWRAP_E_PAR = (kerr_t)0x80000005,     // bad id, bad time-out or missing pointer
    OSWRAP_E_ID = (kerr_t)0x80000006,      // mailbox id outside 1..100
    OSWRAP_E_NOEXS = (kerr_t)0x80000007,   // no such object / caller is not a task
    OSWRAP_E_OBJ = (kerr_t)0x80000008,     // wrong state
    OSWRAP_E_CTX = (kerr_t)0x80000009,     // oswrap_CheckReqTerminate from a non-task
    OSWRAP_E_TMOUT = (kerr_t)0x8000000C,   // time-out, or poll condition not met
    OSWRAP_E_NONAME = (kerr_t)0x8000000E,  // no semaphore, flag or mailbox of that name
    OSWRAP_E_NOID = (kerr_t)0x80000010,    // no free automatic id
    OSWRAP_E_TERM = (kerr_t)0x80000011,    // task-flag wait ended by a termination request
    OSWRAP_E_SYS = (kerr_t)0x80000013,     // an OS call failed
};

// ---- constants ------------------------------------------------------------------

#define TMO_POL 0
#define TMO_FEVR (-1)

#define TWF_ANDW 0x00u     // every bit of the wait pattern
#define TWF_ORW 0x01u      // any bit of the wait pattern
#define TA_CLR 0x04u       // event-flag attribute: clear the pattern when a wait succeeds

#define TTS_RUN 0x01u      // task state: running
#define TTS_DMT 0x10u      // task state: dormant

// Task-flag bit owned by the wrapper: termination requested.
#define OSWRAP_TFL_TERMINATE 0x10000u

// Id ranges. Fixed ids are below the automatic range, which is taken top down.
#define OSWRAP_MAX_SEM 100
#define OSWRAP_MAX_FLG 100
#define OSWRAP_MAX_MBX 100
#define OSWRAP_MAX_TSK 50
#define OSWRAP_MAX_FIXED_OBJ 19    // semaphores, event flags, mailboxes
#define OSWRAP_MAX_FIXED_TSK 9
#define OSWRAP_PSEUDO_ID_BASE 0x8000u
#define OSWRAP_PSEUDO_ID_COUNT 100

// Object names keep at most 16 characters; longer names are cut.
#define OSWRAP_NAME_LEN 16

// ---- records --------------------------------------------------------------------

// Creation records: read only during the creation call.
typedef struct T_CSEM {
    void* exinf;             // not read
    uint32_t sematr;         // not read
    uint32_t isemcnt;        // recorded; a semaphore always starts free
    const char* name;
} T_CSEM;

typedef struct T_CFLG {
    void* exinf;             // not read
    uint32_t flgatr;         // TA_CLR or 0
    uint32_t iflgptn;        // initial pattern
    const char* name;
} T_CFLG;

typedef struct T_CMBX {
    void* exinf;             // not read
    uint32_t mbxatr;         // not read
    const char* name;
} T_CMBX;

typedef void (*oswrap_TaskEntry)(void* argument);

typedef struct T_CTSK {
    void* exinf;
    uint32_t tskatr;
    oswrap_TaskEntry task;   // entry, given the argument of oswrap_StaTsk
    uint16_t itskpri;        // recorded, not applied
    uint8_t reserved;        // recorded and reported
    uint32_t stksz;          // recorded, not applied
    void* stk;               // recorded, not used
    const char* name;
} T_CTSK;

// Filled by oswrap_RefTsk. The caller sets `name` to a buffer of at least
// OSWRAP_NAME_LEN + 1 characters, or to all ones (or null) for no name.
typedef struct T_RTSK {
    void* exinf;
    uint16_t reserved0;
    uint64_t tskstat;        // TTS_DMT or TTS_RUN
    uint64_t reserved1;
    uint16_t reserved2;
    uint32_t reserved3[4];
    uint64_t tflptn;         // current task-flag pattern
    oswrap_TaskEntry task;
    uint16_t itskpri;
    uint8_t reserved;
    uint32_t stk;            // low half of the stack-area word
    char* name;
} T_RTSK;

// A mailbox message begins with this link; the mailbox uses it while the
// message is queued and never copies, allocates or frees the message.
typedef struct T_MSG {
    struct T_MSG* next;
} T_MSG;

// Millisecond timer record, owned by one thread; the timer calls take no lock.
enum {
    OSWRAP_TIMER_STOPPED = 0,
    OSWRAP_TIMER_FREERUN = 1,
    OSWRAP_TIMER_ONESHOT = 2,
    OSWRAP_TIMER_EXPIRED = 3,
};

typedef struct T_TIMER_MS {
    uint8_t state;
    uint32_t start;          // oswrap_Get1msCount at the start
    uint32_t duration;       // milliseconds (one-shot)
} T_TIMER_MS;

// ---- module ---------------------------------------------------------------------

kerr_t oswrap_init(void);
// Asks every task to end (up to 5000 ms each on the millisecond counter),
// deletes it, then tears down every table. Threads of tasks that did not end
// must not call the wrapper afterwards.
kerr_t oswrap_exit(void);
kerr_t oswrap_os_start(void);
// The module's present life: every start begins one of its own, numbered from
// 1 up, and 0 stands for no module. An id belongs to the life it was given
// in; after an end and a new start its slot is free or another object's, so
// a holder that outlives the module keeps the life beside the id
// (oswrap/oswrap_life.h).
uint32_t oswrap_GetLife(void);

// ---- semaphores (used as plain locks: free or held) -------------------------------
//
// A semaphore starts free whatever its initial count; oswrap_WaiSem waits until
// it is free and takes it, oswrap_SigSem frees it. Signalling is valid from any
// thread. The lock belongs to the slot: delete a semaphore only while it is free.

kerr_t oswrap_CreSem(uint16_t semid, const T_CSEM* pk_csem);
kerr_t oswrap_AcreSem(uint16_t* p_semid, const T_CSEM* pk_csem);
kerr_t oswrap_DelSem(uint16_t semid);
kerr_t oswrap_WaiSem(uint16_t semid);
kerr_t oswrap_TwaiSem(uint16_t semid, int32_t tmout);
kerr_t oswrap_SigSem(uint16_t semid);
kerr_t oswrap_SigSemFromISR(uint16_t semid);
kerr_t oswrap_VinqSem(uint16_t* p_semid, const char* name);

// ---- event flags --------------------------------------------------------------------

kerr_t oswrap_CreFlg(uint16_t flgid, const T_CFLG* pk_cflg);
kerr_t oswrap_AcreFlg(uint16_t* p_flgid, const T_CFLG* pk_cflg);
kerr_t oswrap_DelFlg(uint16_t flgid);
kerr_t oswrap_SetFlg(uint16_t flgid, uint32_t setptn);
// Keeps only the bits given (pattern &= clrptn).
kerr_t oswrap_ClrFlg(uint16_t flgid, uint32_t clrptn);
kerr_t oswrap_SetFlgFromISR(uint16_t flgid, uint32_t setptn);
kerr_t oswrap_ClrFlgFromISR(uint16_t flgid, uint32_t clrptn);
// p_flgptn may be null. A wake-up that leaves the condition unmet restarts the
// time-out. Deleting the flag ends the wait with OSWRAP_E_OBJ.
kerr_t oswrap_PolFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode);
kerr_t oswrap_WaiFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode);
kerr_t oswrap_TwaiFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode,
                      int32_t tmout);
kerr_t oswrap_VinqFlg(uint16_t* p_flgid, const char* name);

// ---- mailboxes --------------------------------------------------------------------

kerr_t oswrap_CreMbx(uint16_t mbxid, const T_CMBX* pk_cmbx);
kerr_t oswrap_AcreMbx(uint16_t* p_mbxid, const T_CMBX* pk_cmbx);
kerr_t oswrap_DelMbx(uint16_t mbxid);
kerr_t oswrap_SndMsg(uint16_t mbxid, T_MSG* pk_msg);
kerr_t oswrap_SndMsgFromISR(uint16_t mbxid, T_MSG* pk_msg);
// Messages come out in sending order. A time-out writes null. Deleting the
// mailbox ends the wait with OSWRAP_E_NOEXS.
kerr_t oswrap_RcvMsg(T_MSG** ppk_msg, uint16_t mbxid);
kerr_t oswrap_TrcvMsg(T_MSG** ppk_msg, uint16_t mbxid, int32_t tmout);
kerr_t oswrap_VinqMbx(uint16_t* p_mbxid, const char* name);
// 0 when the queue is empty; OSWRAP_E_OBJ when a message is queued or the id
// is outside 1..100.
kerr_t oswrap_IsMsgBoxEmpty(uint16_t mbxid);

// ---- tasks ----------------------------------------------------------------------------
//
// A task runs one detached POSIX thread. It ends itself with oswrap_ExtTsk (an
// entry that returns ends the same way); oswrap_TerTsk asks it to end through
// bit OSWRAP_TFL_TERMINATE of its task flag.

kerr_t oswrap_CreTsk(uint16_t tskid, const T_CTSK* pk_ctsk);
kerr_t oswrap_AcreTsk(uint16_t* p_tskid, const T_CTSK* pk_ctsk);
kerr_t oswrap_StaTsk(uint16_t tskid, void* stacd);
kerr_t oswrap_ExtTsk(void);
kerr_t oswrap_TerTsk(uint16_t tskid);
kerr_t oswrap_DelTsk(uint16_t tskid);
kerr_t oswrap_SusTsk(uint16_t tskid);
kerr_t oswrap_RsmTsk(uint16_t tskid);
kerr_t oswrap_RsmTskFromISR(uint16_t tskid);
kerr_t oswrap_RefTsk(T_RTSK* pk_rtsk, uint16_t tskid);
// Task id of the caller, or a pseudo id from OSWRAP_PSEUDO_ID_BASE for a thread
// that is no task (kept for the life of the process).
kerr_t oswrap_GetTskId(uint16_t* p_tskid);
kerr_t oswrap_VinqTsk(uint16_t* p_tskid, const char* name);
kerr_t oswrap_CheckReqTerminate(void);

// ---- task flags -----------------------------------------------------------------

kerr_t oswrap_VsetTfl(uint16_t tskid, uint32_t setptn);
kerr_t oswrap_VclrTfl(uint16_t tskid, uint32_t clrptn);
// Waits until any wanted bit or the termination bit is set, then takes the whole
// word (it becomes 0). p_tflptn may be null.
kerr_t oswrap_VtwaiTfl(uint32_t* p_tflptn, uint32_t waiptn, int32_t tmout);
// The same, the time-out counted from `since`, a reading of the millisecond
// counter the caller took (a deadline): a move of the counter after that
// reading, a test's among them, ends the wait as it should.
kerr_t oswrap_VtwaiTflSince(uint32_t* p_tflptn, uint32_t waiptn, int32_t tmout, uint32_t since);

// ---- clocks and sleeping ------------------------------------------------------------

// Milliseconds on CLOCK_MONOTONIC plus the test offset, cut to 32 bits: wraps
// about every 49.7 days; measure spans as unsigned 32-bit differences.
kerr_t oswrap_Get1msCount(uint32_t* p_count);
// Wall clock: seconds (low 32 bits) and microseconds.
kerr_t oswrap_Get1usCount(uint32_t* p_sec, uint32_t* p_usec);
uint32_t oswrap_CnvSysClk(uint32_t value);
uint32_t oswrap_CnvSysClkToMsec(uint32_t value);
kerr_t oswrap_VsysClk(void);
kerr_t oswrap_RefSys(void);
// Sleeps the calling thread (real time); 0 yields.
kerr_t oswrap_WaiTsk(uint32_t ms);
kerr_t oswrap_yield(void);
kerr_t oswrap_RotRdq(void);

// ---- millisecond timers ----------------------------------------------------------

kerr_t oswrap_svcInitTimerMs(T_TIMER_MS* timer);
kerr_t oswrap_svcStartOneshotTimerMs(T_TIMER_MS* timer, uint32_t ms);
// 0 while running, OSWRAP_R_EXPIRED (12) once expired.
kerr_t oswrap_svcCheckOneshotTimerMs(T_TIMER_MS* timer);
kerr_t oswrap_svcStartFreerunTimerMs(T_TIMER_MS* timer);
// p_elapsed may be null; OSWRAP_R_EXPIRED (12) once the period is reached.
kerr_t oswrap_svcWatchFreerunTimerMs(T_TIMER_MS* timer, uint32_t* p_elapsed, uint32_t period);
kerr_t oswrap_svcStopTimerMs(T_TIMER_MS* timer);
// 0 unless stopped (an expired one-shot is active), OSWRAP_E_OBJ when stopped.
kerr_t oswrap_svcIsActiveTimerMs(T_TIMER_MS* timer);

// ---- helpers kept for other ports ------------------------------------------------

// select() repeated while it is interrupted by a signal.
int selectWithRetry(int nfds, fd_set* readfds, fd_set* writefds, fd_set* errorfds,
                    struct timeval* timeout);

// The wake object of a flag, mailbox or task flag: a mutex, a condition
// variable on CLOCK_MONOTONIC and a wake sequence.
typedef struct oswrap_SyncObj oswrap_SyncObj;
// Destroys the object's mutex and condition variable: OSWRAP_E_PAR for null,
// OSWRAP_E_SYS when one cannot be destroyed (the other still is).
kerr_t destroySyncObj(oswrap_SyncObj* object);

// ---- test hook of the millisecond counter ---------------------------------------
//
// An offset added to every reading of oswrap_Get1msCount (0 in the program;
// the environment variable RV8_TEST_1MS_START sets where the counter starts,
// beside this offset, see oswrap_clock.cpp).
// Tests advance it to let time-outs and millisecond timers pass without waiting,
// or set it to put the counter at a chosen value (for example just below its
// wrap). Changing it wakes every timed wait so that it measures again; a wait
// that has reached its time-out then returns. Timer records, task-flag,
// event-flag and mailbox time-outs and the termination wait all follow it;
// oswrap_WaiTsk does not. Safe from any thread.
void oswrap_test_Set1msOffset(uint32_t offset);
uint32_t oswrap_test_Get1msOffset(void);
// What RV8_TEST_1MS_START added to the clock (0 without it); not moved by the
// offset above.
uint32_t oswrap_test_Get1msStartOffset(void);
void oswrap_test_Advance1ms(uint32_t ms);
// Sets the offset so that the counter reads `count` now.
void oswrap_test_Set1msCount(uint32_t count);
// Non-zero holds the counter's clock where it stands, so that only the test
// hook moves it (a test measuring durations then reads exact values); zero lets
// it run again from where it was held.
void oswrap_test_Freeze1ms(int frozen);
// Non-zero when the task sleeps in a timed wait on its task flags, none of
// the bits it waits for set and its time-out still ahead on the counter: it
// then runs next when the counter reaches *p_until (when non-null, set to
// it) or a bit is set, whatever the scheduler does. Lets a test that holds
// the counter move it to the task's next wake-up instead of guessing.
int oswrap_test_TaskAsleepUntil(uint16_t tskid, uint32_t* p_until);

#ifdef __cplusplus
}
#endif

#endif
