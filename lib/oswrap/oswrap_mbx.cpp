// Mailboxes: unbounded first-in first-out queues of caller-owned messages.
#include <string.h>

#include "oswrap/oswrap_internal.h"

// Queues messages by linking them through their own next field, so a send allocates and copies
// nothing. The exported calls check their arguments, take the module lock and pass the slot to the
// _mbxInfo functions, which rely on that lock. A send appends at the tail and wakes the receivers
// asleep on the slot; the first to regain the lock takes the head, and the others look again and
// sleep on if nothing is left. An empty queue has both head and tail null.
_mbxInfo g_osw_mbx[OSWRAP_MAX_MBX + 1];

namespace {

bool validMbxId(uint16_t id) { return id >= 1 && id <= OSWRAP_MAX_MBX; }

_mbxInfo* _mbxInfo_get(uint16_t id) { return &g_osw_mbx[id]; }

bool _mbxInfo_isCreated(const _mbxInfo* mbx) { return mbx->created != 0; }

kerr_t _mbxInfo_open(_mbxInfo* mbx, const T_CMBX* pk) {
    if (_mbxInfo_isCreated(mbx)) return OSWRAP_E_OBJ;
    mbx->head = nullptr;
    mbx->tail = nullptr;
    _osw_copyName(mbx->name, pk->name);
    // Lets a receiver that slept through a deletion and a new creation see that this is no longer
    // the mailbox it waited on; _mbxInfo_close does not reset it.
    ++mbx->incarnation;
    mbx->created = 1;
    return 0;
}

kerr_t _mbxInfo_close(_mbxInfo* mbx) {
    if (!_mbxInfo_isCreated(mbx)) return OSWRAP_E_NOEXS;
    // Queued messages are the senders'; they are dropped untouched.
    mbx->created = 0;
    mbx->head = nullptr;
    mbx->tail = nullptr;
    memset(mbx->name, 0, sizeof mbx->name);
    _osw_sync_wake(&mbx->sync);
    return 0;
}

// The message must stay alive and off any other queue until it is received, since its next field
// is the link: queueing it a second time would cut the chain or loop it.
void _mbxInfo_snd(_mbxInfo* mbx, T_MSG* msg) {
    msg->next = nullptr;
    if (mbx->head != nullptr)
        mbx->tail->next = msg;
    else
        mbx->head = msg;
    mbx->tail = msg;
    _osw_sync_wake(&mbx->sync);
}

T_MSG* _mbxInfo_take(_mbxInfo* mbx) {
    T_MSG* msg = mbx->head;
    if (msg == nullptr) return nullptr;
    mbx->head = msg->next;
    // Keeps tail from pointing at a message that now belongs to the receiver.
    if (mbx->head == nullptr) mbx->tail = nullptr;
    msg->next = nullptr;
    return msg;
}

kerr_t _mbxInfo_trcv(_mbxInfo* mbx, T_MSG** out, int32_t tmout) {
    const uint32_t incarnation = mbx->incarnation;
    // One deadline for the whole call: a wake-up whose message another receiver
    // took does not extend it.
    const uint32_t start = _osw_now();
    for (;;) {
        // An empty queue writes null here on each pass, so the failing returns below leave *out
        // null.
        if ((*out = _mbxInfo_take(mbx)) != nullptr) return 0;
        if (tmout == TMO_POL) return OSWRAP_E_TMOUT;
        // Time already slept counts: with tmout 100, a wake after 40 ms that finds the queue empty
        // again leaves 60 ms to wait.
        const kerr_t r = _osw_sync_wait(&mbx->sync, tmout, start);
        // Tested before the next take, which could otherwise draw a message from a new mailbox in
        // the same slot, and before r, so that a deletion outranks a time-out.
        if (!_mbxInfo_isCreated(mbx) || mbx->incarnation != incarnation) return OSWRAP_E_NOEXS;
        if (r != 0) return r;
    }
}

}  // namespace

void _mbxInfo_init() {
    // Slot 0 is included because _mbxInfo_clear destroys its wake object too.
    for (int i = 0; i <= OSWRAP_MAX_MBX; ++i) {
        _mbxInfo* mbx = &g_osw_mbx[i];
        mbx->created = 0;
        mbx->head = nullptr;
        mbx->tail = nullptr;
        mbx->incarnation = 0;
        memset(mbx->name, 0, sizeof mbx->name);
        (void)_osw_sync_init(&mbx->sync);
    }
}

void _mbxInfo_clear() {
    for (int i = 0; i <= OSWRAP_MAX_MBX; ++i) {
        _mbxInfo* mbx = &g_osw_mbx[i];
        mbx->created = 0;
        mbx->head = nullptr;
        mbx->tail = nullptr;
        (void)_osw_sync_destroy(&mbx->sync);
    }
}

kerr_t oswrap_CreMbx(uint16_t mbxid, const T_CMBX* pk_cmbx) {
    if (pk_cmbx == nullptr || mbxid < 1 || mbxid > OSWRAP_MAX_FIXED_OBJ) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _mbxInfo_open(_mbxInfo_get(mbxid), pk_cmbx);
}

kerr_t oswrap_AcreMbx(uint16_t* p_mbxid, const T_CMBX* pk_cmbx) {
    if (p_mbxid == nullptr || pk_cmbx == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    // Ids are tried from the top of the table downwards. A failed opening writes 0, while a full
    // table leaves *p_mbxid unchanged.
    return _osw_acreSlot(g_osw_mbx, OSWRAP_MAX_MBX, OSWRAP_MAX_FIXED_OBJ, p_mbxid,
                         [pk_cmbx](_mbxInfo* mbx) { return _mbxInfo_open(mbx, pk_cmbx); });
}

kerr_t oswrap_DelMbx(uint16_t mbxid) {
    if (!validMbxId(mbxid)) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    return _mbxInfo_close(_mbxInfo_get(mbxid));
}

kerr_t oswrap_SndMsg(uint16_t mbxid, T_MSG* pk_msg) {
    if (!validMbxId(mbxid)) return OSWRAP_E_ID;
    if (pk_msg == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _mbxInfo* mbx = _mbxInfo_get(mbxid);
    if (!_mbxInfo_isCreated(mbx)) return OSWRAP_E_NOEXS;
    _mbxInfo_snd(mbx, pk_msg);
    return 0;
}

kerr_t oswrap_SndMsgFromISR(uint16_t mbxid, T_MSG* pk_msg) {
    if (!validMbxId(mbxid)) return OSWRAP_E_ID;
    if (pk_msg == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    if (!_mbxInfo_isCreated(_mbxInfo_get(mbxid))) return OSWRAP_E_NOEXS;
    // Reached only for a created mailbox; the message has not been queued.
    return OSWRAP_E_NOSPT;
}

kerr_t oswrap_RcvMsg(T_MSG** ppk_msg, uint16_t mbxid) {
    return oswrap_TrcvMsg(ppk_msg, mbxid, TMO_FEVR);
}

kerr_t oswrap_TrcvMsg(T_MSG** ppk_msg, uint16_t mbxid, int32_t tmout) {
    if (!validMbxId(mbxid)) return OSWRAP_E_ID;
    if (ppk_msg == nullptr || tmout < TMO_FEVR) return OSWRAP_E_PAR;
    *ppk_msg = nullptr;
    _OswModuleGuard guard(_OswModuleGuard::kWrite);
    if (!guard.ok()) return guard.status();
    _mbxInfo* mbx = _mbxInfo_get(mbxid);
    if (!_mbxInfo_isCreated(mbx)) return OSWRAP_E_NOEXS;
    return _mbxInfo_trcv(mbx, ppk_msg, tmout);
}

kerr_t oswrap_VinqMbx(uint16_t* p_mbxid, const char* name) {
    if (p_mbxid == nullptr || name == nullptr) return OSWRAP_E_PAR;
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    return _osw_findName(g_osw_mbx, OSWRAP_MAX_MBX, name, p_mbxid) ? 0 : OSWRAP_E_NONAME;
}

// Answers 0 for an empty queue; a waiting message and an id out of range both give OSWRAP_E_OBJ.
kerr_t oswrap_IsMsgBoxEmpty(uint16_t mbxid) {
    if (!validMbxId(mbxid)) return OSWRAP_E_OBJ;
    // Read under the module lock: the queue is changed by other threads.
    _OswModuleGuard guard(_OswModuleGuard::kRead);
    if (!guard.ok()) return guard.status();
    return _mbxInfo_get(mbxid)->head == nullptr ? 0 : OSWRAP_E_OBJ;
}
