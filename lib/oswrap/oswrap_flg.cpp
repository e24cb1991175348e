// Event flags: 32-bit patterns with AND/OR waits and clear-on-wait.
#include <string.h>

#include "oswrap/oswrap_internal.h"

// Keeps event flags in a table indexed by id and lets threads set, clear, poll and wait on their
// bits. The exported calls check their arguments, take the module lock through a guard and hand
// the slot to the _flgInfo functions, which rely on that lock being held. A wait tests the
// pattern, sleeps on the slot's wake object with the lock released, and tests again once a change
// wakes it. The record functions take a pointer, so they also serve flags outside this table.
_flgInfo g_osw_flg[OSWRAP_MAX_FLG + 1];

namespace {

bool validFlgId(uint16_t id) { return id >= 1 && id <= OSWRAP_MAX_FLG; }

_flgInfo* _flgInfo_get(uint16_t id) { return &g_osw_flg[id]; }

bool _flgInfo_isCreated(const _flgInfo* flg) { return flg->created != 0; }

// keep is the mask of bits that stay: a pattern of 0x7 with keep 0x5 becomes 0x5, and a keep of 0
// empties the flag.
void _flgInfo_clr(_flgInfo* flg, uint32_t keep) {
    flg->pattern &= keep;
    _osw_sync_wake(&flg->sync);
}

// Hands out the whole pattern, not just the awaited bits, and TA_CLR then empties all of it: with
// pattern 0x7 and waiptn 0x1, out gets 0x7 and the flag is left at 0. An AND wait for 0x3 fails on
// pattern 0x1, where an OR wait passes.
kerr_t _flgInfo_poll(_flgInfo* flg, uint32_t* out, uint32_t waiptn, uint32_t wfmode) {
    if (_flg_comparePattern(flg->pattern, waiptn, wfmode) != 0) {
        if (out != nullptr) *out = 0;
        return OSWRAP_E_TMOUT;
    }
    if (out != nullptr) *out = flg->pattern;
    if ((flg->attribute & TA_CLR) != 0) flg->pattern = 0;
    return 0;
}

kerr_t _flgInfo_twai(_flgInfo* flg, uint32_t* out, uint32_t waiptn, uint32_t wfmode,
                     int32_t tmout) {
    if (!_flgInfo_isCreated(flg)) {
        if (out != nullptr) *out = 0;
        return OSWRAP_E_OBJ;
    }
    // Deletion leaves this count alone and creation moves it, so a slot deleted and created again
    // before this thread regains the lock shows a different count, although created is set once
    // more.
    const uint32_t incarnation = flg->incarnation;
    for (;;) {
        if (_flgInfo_poll(flg, out, waiptn, wfmode) == 0) return 0;
        if (tmout == TMO_POL) return OSWRAP_E_TMOUT;
        // A wake-up that leaves the condition unmet starts the time-out afresh.
        const kerr_t r = _osw_sync_wait(&flg->sync, tmout, _osw_now());
        // Tested before r, so a deletion is reported as OSWRAP_E_OBJ even when the wait also timed
        // out.
        if (!_flgInfo_isCreated(flg) || flg->incarnation != incarnation) {
            if (out != nullptr) *out = 0;
            return OSWRAP_E_OBJ;
        }
        if (r != 0) {
            if (out != nullptr) *out = 0;
            return r;
        }
    }
}

}  // namespace

kerr_t _flgInfo_open(_flgInfo* flg, uint32_t attribute, uint32_t pattern, const char* name) {
    if (_flgInfo_isCreated(flg)) return OSWRAP_E_OBJ;
    flg->pattern = pattern;
    flg->attribute = attribute;
    _osw_copyName(flg->name, name);
    ++flg->incarnation;
    flg->created = 1;
    return 0;
}

kerr_t _flgInfo_close(_flgInfo* flg) {
    if (!_flgInfo_isCreated(flg)) return OSWRAP_E_OBJ;
    flg->created = 0;
    flg->pattern = 0;
    flg->attribute = 0;
    memset(flg->name, 0, sizeof flg->name);
    // Waiters wake, find the flag gone and return.
    _osw_sync_wake(&flg->sync);
    return 0;
}

void _flgInfo_initRecord(_flgInfo* flg) {
    flg->created = 0;
    flg->pattern = 0;
    flg->attribute = 0;
    flg->incarnation = 0;
    memset(flg->name, 0, sizeof flg->name);
    (void)_osw_sync_init(&flg->sync);
}

// Destroys the wake object, so the record needs _flgInfo_initRecord before it can be used again.
void _flgInfo_clearRecord(_flgInfo* flg) {
    flg->created = 0;
    flg->pattern = 0;
    (void)_osw_sync_destroy(&flg->sync);
}

void _flgInfo_init() {
    for (int i = 0; i <= OSWRAP_MAX_FLG; ++i) _flgInfo_initRecord(&g_osw_flg[i]);
}

void _flgInfo_clear() {
    for (int i = 0; i <= OSWRAP_MAX_FLG; ++i) _flgInfo_clearRecord(&g_osw_flg[i]);
}

kerr_t oswrap_CreFlg(uint16_t flgid, const T_CFLG* pk_cflg) {
    // The caller may choose only the fixed ids, 1 to OSWRAP_MAX_FIXED_OBJ; oswrap_AcreFlg hands
    // out the ids above them.
    if (pk_cflg == nullptr || flgid < 1 || flgid > OSWRAP_MAX_FIXED_OBJ) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _flgInfo_open(_flgInfo_get(flgid), pk_cflg->flgatr, pk_cflg->iflgptn, pk_cflg->name);
}

kerr_t oswrap_AcreFlg(uint16_t* p_flgid, const T_CFLG* pk_cflg) {
    if (p_flgid == nullptr || pk_cflg == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _osw_acreSlot(g_osw_flg, OSWRAP_MAX_FLG, OSWRAP_MAX_FIXED_OBJ, p_flgid, [pk_cflg](_flgInfo* flg) {
        return _flgInfo_open(flg, pk_cflg->flgatr, pk_cflg->iflgptn, pk_cflg->name);
    });
}

kerr_t oswrap_DelFlg(uint16_t flgid) {
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _flgInfo_close(_flgInfo_get(flgid));
}

kerr_t oswrap_SetFlg(uint16_t flgid, uint32_t setptn) {
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    oswrap_SyncObj* woken = nullptr;
    {
        _OswModuleGuard guard(_OswModuleGuard::kWrite);
        if (!guard.ok()) return guard.status();
        _flgInfo* flg = _flgInfo_get(flgid);
        flg->pattern |= setptn;
        // Bumped under the lock so that a waiter that has just tested the old pattern cannot miss
        // the change. The bump must be followed by its signal, as oswrap_exit waits until no wake
        // is in flight.
        woken = _osw_sync_bump(&flg->sync);
    }
    // Signalled with the module lock free, as oswrap_VsetTfl does.
    _osw_sync_signal(woken);
    return 0;
}

kerr_t oswrap_ClrFlg(uint16_t flgid, uint32_t clrptn) {
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _flgInfo_clr(_flgInfo_get(flgid), clrptn);
    return 0;
}

kerr_t oswrap_SetFlgFromISR(uint16_t flgid, uint32_t setptn) {
    (void)setptn;
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    return OSWRAP_E_NOSPT;
}

kerr_t oswrap_ClrFlgFromISR(uint16_t flgid, uint32_t clrptn) {
    (void)clrptn;
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    return OSWRAP_E_NOSPT;
}

kerr_t oswrap_PolFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode) {
    if (!validFlgId(flgid)) return OSWRAP_E_PAR;
    // Even a poll needs the write lock, because TA_CLR may empty the pattern.
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _flgInfo_poll(_flgInfo_get(flgid), p_flgptn, waiptn, wfmode);
}

kerr_t oswrap_WaiFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode) {
    return oswrap_TwaiFlg(p_flgptn, flgid, waiptn, wfmode, TMO_FEVR);
}

kerr_t oswrap_TwaiFlg(uint32_t* p_flgptn, uint16_t flgid, uint32_t waiptn, uint32_t wfmode,
                      int32_t tmout) {
    if (!validFlgId(flgid) || tmout < TMO_FEVR) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _flgInfo_twai(_flgInfo_get(flgid), p_flgptn, waiptn, wfmode, tmout);
}

kerr_t oswrap_VinqFlg(uint16_t* p_flgid, const char* name) {
    if (p_flgid == nullptr || name == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    // Stored names are cut to OSWRAP_NAME_LEN characters, so a longer name finds nothing, not even
    // the flag created with it. Among equal names the lowest id wins.
    return _osw_findName(g_osw_flg, OSWRAP_MAX_FLG, name, p_flgid) ? 0 : OSWRAP_E_NONAME;
}
