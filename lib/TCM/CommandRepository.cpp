/*
 * Keeps a fixed array of command slots and moves each through the states free, reserved,
 * requested, running and then completed or failed. Requesters enter in one step through add or in
 * two through takeContents and drive; both paths queue the slot number in m_Notify and wake the
 * worker. The worker takes slot numbers from m_Core with next and reports with start, update and
 * fail, the last two waking the owner when the command ends. Public operations take the Lock and
 * pass to an underscore core or to add, so a core must not call a public operation. Until
 * initialize has succeeded, operations only refuse.
 */
#include "TCM/CommandRepository.h"

#include <string.h>

#include <new>

#include "MMS/OrderedNotifyCore.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace TCM {

namespace {

const char kKey[] = "TCM";

// The largest table the ordered notification can hold (count x 16 + 4 bytes
// in 32 bits).
constexpr unsigned int kMaxCount = (0xFFFFFFFFu - 4) / sizeof(OrderedNotify::T_ORDERED_NOTIFY_LIST_ITEM);

// Accepts the values 1 to 5, so TCM_ACTION_NONE and a number cast from outside the enum, such as
// 6, are refused before a slot is touched.
inline bool isAction(CATEGORY_TCM_ACTION action) {
    return action >= TCM_ACTION_SEND && action <= TCM_ACTION_CANCEL;
}

// A command of this owner that the worker has finished, well or not.
inline bool finishedFor(const T_REPOSITORY_ITEM& item, unsigned int ownerId) {
    return item.ownerId == ownerId &&
           (item.progress.state == TCM_STATE_COMPLETED || item.progress.state == TCM_STATE_FAILED);
}

// True when text has at most max characters.
inline bool fits(const char* text, uint32_t max) {
    uint32_t n = 0;
    return klib_strnlen(text, max, &n) == KERR_OK;
}

}  // namespace

// Holds the repository's mutex for one operation, once it has one.
class CommandRepository::Lock {
public:
    // Reads m_Initialized before any lock is held, so initialize has to be finished before a
    // second thread uses the object. With a null mutex the guard does nothing.
    explicit Lock(const CommandRepository& repository)
        : m_Mutex(repository.m_Initialized ? repository.m_Mutex : nullptr) {
        if (m_Mutex) m_Mutex->lock();
    }
    ~Lock() {
        if (m_Mutex) m_Mutex->unlock();
    }
    // A copied guard would unlock the same mutex a second time.
    Lock(const Lock&) = delete;
    Lock& operator=(const Lock&) = delete;

private:
    // Chosen once at construction, so the destructor unlocks exactly what the constructor locked.
    IMutex* m_Mutex;
};

// Leaves m_Count at 0, so until initialize succeeds every slot number is out of range and gets
// TCM_E_ARG rather than TCM_E_STATE.
CommandRepository::CommandRepository()
    : m_Initialized(false),
      m_Trigger(nullptr),
      m_Mutex(nullptr),
      m_Count(0),
      m_Items(nullptr),
      m_Core(nullptr),
      m_Notify(nullptr) {}

// m_Notify was obtained from m_Core, so it is released while m_Core still exists. No lock is
// taken: both sides must have stopped by now, and pointers into the table end here.
CommandRepository::~CommandRepository() {
    delete[] m_Items;
    if (m_Notify) m_Notify->release();
    delete m_Core;
}

// Builds everything in locals and sets the members only when all of it worked, so after a failure
// the object is still uninitialised and the call can be repeated.
kerr_t CommandRepository::initialize(unsigned int count, ITrigger* trigger, IMutex* mutex) {
    if (m_Initialized) return TCM_E_STATE;
    if (count == 0 || count > kMaxCount) return TCM_E_NOMEM;
    T_REPOSITORY_ITEM* items = new (std::nothrow) T_REPOSITORY_ITEM[count];
    if (!items) return TCM_E_NOMEM;
    // Zero bytes mean no action, the free state and owner 0, so every slot starts out as
    // EmptyCondition expects.
    memset(items, 0, sizeof(T_REPOSITORY_ITEM) * (size_t)count);
    OrderedNotify::OrderedNotifyCore* core = new (std::nothrow) OrderedNotify::OrderedNotifyCore(0, nullptr);
    OrderedNotify::ISetOrderedNotify* notify = nullptr;
    if (core && core->create(kKey, count) == 0) notify = core->setOrderNotifyFactory(kKey);
    if (!notify) {
        delete core;
        delete[] items;
        return TCM_E_NOMEM;
    }
    m_Count = count;
    m_Items = items;
    m_Core = core;
    m_Notify = notify;
    m_Trigger = trigger;
    m_Mutex = mutex;
    m_Initialized = true;
    return TCM_OK;
}

// ----------------------------------------------------------- helpers

kerr_t CommandRepository::triggerCommunication(unsigned int ownerId) {
    if (!m_Trigger) return TCM_OK;
    if (KLIB_FAILED(m_Trigger->wakeCommunication(ownerId))) {
        K_LOG("[E] TCM::CommandRepository::triggerCommunication - waking the worker for owner %u failed\n", ownerId);
        return TCM_E_GENERAL;
    }
    return TCM_OK;
}

// The finished state is stored before this is called, so the owner's search finds the command even
// when the wake-up fails.
kerr_t CommandRepository::triggerTask(unsigned int ownerId) {
    if (ownerId == 0) return TCM_E_ARG;
    if (!m_Trigger) return TCM_OK;
    if (KLIB_FAILED(m_Trigger->wakeTask(ownerId))) {
        K_LOG("[E] TCM::CommandRepository::triggerTask - waking owner %u failed\n", ownerId);
        return TCM_E_GENERAL;
    }
    return TCM_OK;
}

// Scans upward from slot 0, so the lowest matching number wins whatever the age of the commands.
// The output is written only on a match.
kerr_t CommandRepository::_search(unsigned int* slot, const ISearchCondition& condition) const {
    if (!slot) return TCM_E_ARG;
    for (unsigned int i = 0; i < m_Count; ++i) {
        if (condition.test(m_Items[i])) {
            *slot = i;
            return TCM_OK;
        }
    }
    return TCM_E_NO_ITEM;
}

// Wipes the owner id as well, unlike _abort, so no owner's search can match the slot afterwards.
kerr_t CommandRepository::clear(unsigned int slot) {
    if (slot >= m_Count) return TCM_E_ARG;
    memset(&m_Items[slot], 0, sizeof m_Items[slot]);
    return TCM_OK;
}

kerr_t CommandRepository::complete(unsigned int slot) {
    if (slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    // A done beyond the total also completes, and a total of 0, when start was never called, is
    // reached at once.
    if (item.progress.state != TCM_STATE_RUNNING || item.progress.done < item.progress.total) return TCM_E_CONDITION;
    item.progress.state = TCM_STATE_COMPLETED;
    if (item.ownerId != 0) triggerTask(item.ownerId);
    return TCM_COMPLETED;
}

// Either fills the whole slot or leaves it free with empty texts, so a refused request does not
// use up a slot.
kerr_t CommandRepository::write(unsigned int slot, CATEGORY_TCM_ACTION action, uint8_t flag, unsigned int targetId,
                                const char* name, const char* text, unsigned int ownerId) {
    if (slot >= m_Count || !text) return TCM_E_ARG;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    if (item.command.action != TCM_ACTION_NONE || item.progress.state != TCM_STATE_FREE) return TCM_E_CONDITION;
    T_COMMAND_CONTENTS& contents = item.command.contents;
    // A cut path would name another file and a cut name another event, so a
    // text that does not fit is refused rather than shortened.
    bool copied = fits(text, TCM_TEXT_SIZE - 1) && (!name || fits(name, TCM_NAME_SIZE - 1));
    // With a null name the field keeps the zeros of the free slot, which is what tells a file from
    // an event under TCM_ACTION_SEND.
    if (copied && name) copied = KLIB_SUCCEEDED(klib_strncpy(contents.name, name, TCM_NAME_SIZE - 1));
    if (copied) copied = KLIB_SUCCEEDED(klib_strncpy(contents.text, text, TCM_TEXT_SIZE - 1));
    // The name may have been copied before the text failed, so both are wiped; a leftover name
    // would turn up in the slot's next use.
    if (!copied) {
        memset(contents.name, 0, sizeof contents.name);
        memset(contents.text, 0, sizeof contents.text);
        return TCM_E_TEXT;
    }
    item.ownerId = ownerId;
    item.command.action = action;
    item.command.flag = flag;
    contents.targetId = targetId;
    item.progress.done = 0;
    item.progress.total = 0;
    item.progress.state = TCM_STATE_REQUESTED;
    return TCM_OK;
}

// Search, fill, queue and wake happen under one Lock, so no other task can take the slot between
// the search and the write.
kerr_t CommandRepository::add(CATEGORY_TCM_ACTION action, uint8_t flag, unsigned int targetId, const char* name,
                              const char* text, unsigned int ownerId, unsigned int* slot) {
    Lock lock(*this);
    if (!text || !isAction(action) || ownerId == 0) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    unsigned int n = 0;
    if (_search(&n, EmptyCondition()) != TCM_OK) return TCM_E_NO_ITEM;
    kerr_t rc = write(n, action, flag, targetId, name, text, ownerId);
    if (rc != TCM_OK) return rc;
    // The slot is filled before it is queued, so a failed notify has to be undone; _drive queues
    // first and has nothing to undo.
    if (KLIB_FAILED(m_Notify->notify(n))) {
        clear(n);
        return TCM_E_GENERAL;
    }
    // Written only once the request is queued, so the caller's variable keeps its old value on
    // every error.
    if (slot) *slot = n;
    triggerCommunication(ownerId);
    return TCM_OK;
}

// ---------------------------------------------------- unlocked cores

kerr_t CommandRepository::_refer(const T_COMMAND_INFO** info, unsigned int slot) const {
    if (!info || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    *info = &m_Items[slot].command;
    return TCM_OK;
}

// Nothing is queued or woken yet; the reserved state only hides the slot from other searches for a
// free one. The contents arrive zeroed, because clear, _abort and a refused write all wipe them.
kerr_t CommandRepository::_takeContents(unsigned int* slot, T_COMMAND_CONTENTS** contents, unsigned int ownerId) {
    if (!slot || !contents || ownerId == 0) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    unsigned int n = 0;
    if (_search(&n, EmptyCondition()) != TCM_OK) return TCM_E_NO_ITEM;
    m_Items[n].ownerId = ownerId;
    m_Items[n].progress.state = TCM_STATE_RESERVED;
    *slot = n;
    *contents = &m_Items[n].command.contents;
    return TCM_OK;
}

kerr_t CommandRepository::_drive(CATEGORY_TCM_ACTION action, unsigned int slot, unsigned int ownerId, uint8_t flag) {
    if (!isAction(action) || ownerId == 0 || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    // A slot can be driven once: a second call finds it requested, no longer reserved, and is
    // refused.
    if (item.ownerId != ownerId || item.progress.state != TCM_STATE_RESERVED) return TCM_E_CONDITION;
    // Queued before any field changes, so after a failure the slot is still reserved and the owner
    // can call drive or abort again.
    if (KLIB_FAILED(m_Notify->notify(slot))) return TCM_E_GENERAL;
    item.command.action = action;
    item.command.flag = flag;
    item.progress.done = 0;
    item.progress.total = 0;
    item.progress.state = TCM_STATE_REQUESTED;
    triggerCommunication(ownerId);
    return TCM_OK;
}

// A reserved slot was never queued by its reservation, so there is no notice to take back.
kerr_t CommandRepository::_abort(unsigned int slot, unsigned int ownerId) {
    if (ownerId == 0 || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    if (item.ownerId != ownerId || item.progress.state != TCM_STATE_RESERVED) return TCM_E_CONDITION;
    // The owner id stays until the slot is taken again.
    memset(&item.command, 0, sizeof item.command);
    memset(&item.progress, 0, sizeof item.progress);
    return TCM_OK;
}

kerr_t CommandRepository::_cancel(unsigned int slot, unsigned int ownerId) {
    if (ownerId == 0 || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    const uint32_t state = item.progress.state;
    // The action range stops short of TCM_ACTION_CANCEL, so a second cancel of the same command is
    // refused.
    if (item.ownerId != ownerId || item.command.action < TCM_ACTION_SEND ||
        item.command.action > TCM_ACTION_RECEIVE_HASH ||
        (state != TCM_STATE_REQUESTED && state != TCM_STATE_RUNNING))
        return TCM_E_CONDITION;
    // Queued again: the worker meets the slot a second time and cancels it.
    if (KLIB_FAILED(m_Notify->notify(slot))) return TCM_E_GENERAL;
    item.command.action = TCM_ACTION_CANCEL;
    // Going back from running to requested makes the worker's start and update answer
    // TCM_E_CONDITION, which is how it learns of a cancel in mid-transfer.
    item.progress.state = TCM_STATE_REQUESTED;
    triggerCommunication(ownerId);
    return TCM_OK;
}

// With slots 0 and 1 both finished this answers 0, even if 1 finished first, and keeps doing so
// until 0 is released.
kerr_t CommandRepository::_search(unsigned int* slot, unsigned int ownerId) const {
    if (!slot || ownerId == 0) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    class CompleteCondition : public ISearchCondition {
    public:
        explicit CompleteCondition(unsigned int owner) : m_Owner(owner) {}
        bool test(const T_REPOSITORY_ITEM& item) const override { return finishedFor(item, m_Owner); }

    private:
        unsigned int m_Owner;
    };
    return _search(slot, CompleteCondition(ownerId));
}

// Hands out a live view: one call is enough to follow later updates of the slot.
kerr_t CommandRepository::_watch(const T_COMMAND_PROGRESS** progress, unsigned int slot) const {
    if (!progress || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    *progress = &m_Items[slot].progress;
    return TCM_OK;
}

kerr_t CommandRepository::_release(unsigned int slot, unsigned int ownerId) {
    if (ownerId == 0 || slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    // The test keeps an owner from wiping a slot that is still running or has passed to another
    // owner.
    if (finishedFor(m_Items[slot], ownerId)) clear(slot);
    return TCM_OK;
}

kerr_t CommandRepository::_next(unsigned int* slot) {
    if (!slot) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    char key[24];
    unsigned int n = 0;
    if (m_Core->_getFirst(key, &n) != 0) return TCM_E_NO_ITEM;
    if (strncmp(key, kKey, sizeof key) != 0 || n >= m_Count) return TCM_E_CONDITION;
    // A notice can outlive its request, as when _fail ended the command while it was queued; such
    // a slot must not run.
    if (m_Items[n].progress.state != TCM_STATE_REQUESTED) return TCM_E_CONDITION;
    m_Items[n].progress.state = TCM_STATE_RUNNING;
    *slot = n;
    return TCM_OK;
}

kerr_t CommandRepository::_start(unsigned int slot, uint32_t total) {
    if (slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_COMMAND_PROGRESS& progress = m_Items[slot].progress;
    // A nonzero total marks the slot as started, so a later call cannot move the goal of a running
    // command.
    if (progress.state != TCM_STATE_RUNNING || progress.total != 0) return TCM_E_CONDITION;
    progress.total = total;
    return TCM_OK;
}

kerr_t CommandRepository::_update(unsigned int slot, uint32_t amount, bool finish) {
    if (slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_COMMAND_PROGRESS& progress = m_Items[slot].progress;
    if (progress.state != TCM_STATE_RUNNING) return TCM_E_CONDITION;
    progress.done += amount;
    // With a total of 100, steps of 40 and 50 give 90, so finish has no effect yet and the answer
    // is 0; 10 more with finish set completes the command. Without finish a full count leaves it
    // running.
    if (finish && progress.done >= progress.total) return complete(slot);
    return TCM_OK;
}

kerr_t CommandRepository::_fail(unsigned int slot) {
    if (slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    T_REPOSITORY_ITEM& item = m_Items[slot];
    const uint32_t state = item.progress.state;
    // Completed is left out so that a result the owner may be reading is not overturned. Failing a
    // failed slot only wakes the owner again.
    if (state != TCM_STATE_RESERVED && state != TCM_STATE_REQUESTED && state != TCM_STATE_RUNNING &&
        state != TCM_STATE_FAILED)
        return TCM_E_CONDITION;
    item.progress.state = TCM_STATE_FAILED;
    if (item.ownerId != 0) triggerTask(item.ownerId);
    return TCM_OK;
}

// The owner id goes too, so the requester's search will not find this command.
kerr_t CommandRepository::_release(unsigned int slot) {
    if (slot >= m_Count) return TCM_E_ARG;
    if (!m_Initialized) return TCM_E_STATE;
    if (m_Items[slot].progress.state != TCM_STATE_RUNNING) return TCM_E_CONDITION;
    return clear(slot);
}

// ------------------------------------------------- interface, locked

kerr_t CommandRepository::refer(const T_COMMAND_INFO** info, unsigned int slot) const {
    Lock lock(*this);
    return _refer(info, slot);
}

kerr_t CommandRepository::takeContents(unsigned int* slot, T_COMMAND_CONTENTS** contents, unsigned int ownerId) {
    Lock lock(*this);
    return _takeContents(slot, contents, ownerId);
}

kerr_t CommandRepository::drive(CATEGORY_TCM_ACTION action, unsigned int slot, unsigned int ownerId, uint8_t flag) {
    Lock lock(*this);
    return _drive(action, slot, ownerId, flag);
}

kerr_t CommandRepository::abort(unsigned int slot, unsigned int ownerId) {
    Lock lock(*this);
    return _abort(slot, ownerId);
}

// The flag records whether the caller asked for the slot number, as in the other file and hash
// requests. No Lock here: add takes it, and it must not be taken twice.
kerr_t CommandRepository::sendFile(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) {
    return add(TCM_ACTION_SEND, slot ? 1 : 0, targetId, nullptr, path, ownerId, slot);
}

kerr_t CommandRepository::sendHash(unsigned int targetId, const char* path, unsigned int ownerId, unsigned int* slot) {
    return add(TCM_ACTION_SEND_HASH, slot ? 1 : 0, targetId, nullptr, path, ownerId, slot);
}

kerr_t CommandRepository::receiveFile(unsigned int targetId, const char* path, unsigned int ownerId,
                                      unsigned int* slot) {
    return add(TCM_ACTION_RECEIVE_FILE, slot ? 1 : 0, targetId, nullptr, path, ownerId, slot);
}

kerr_t CommandRepository::receiveHash(unsigned int targetId, const char* path, unsigned int ownerId,
                                      unsigned int* slot) {
    return add(TCM_ACTION_RECEIVE_HASH, slot ? 1 : 0, targetId, nullptr, path, ownerId, slot);
}

kerr_t CommandRepository::sendEvent(unsigned int targetId, const char* name, const char* text, unsigned int ownerId) {
    // Without a name the request would read as a file send of the event text.
    if (!name || name[0] == '\0') return TCM_E_ARG;
    // The sender gets no slot number, so it needs search with its owner id to find the finished
    // event and release it.
    return add(TCM_ACTION_SEND, 0, targetId, name, text, ownerId, nullptr);
}

kerr_t CommandRepository::cancel(unsigned int slot, unsigned int ownerId) {
    Lock lock(*this);
    return _cancel(slot, ownerId);
}

kerr_t CommandRepository::search(unsigned int* slot, unsigned int ownerId) const {
    Lock lock(*this);
    return _search(slot, ownerId);
}

kerr_t CommandRepository::watch(const T_COMMAND_PROGRESS** progress, unsigned int slot) const {
    Lock lock(*this);
    return _watch(progress, slot);
}

kerr_t CommandRepository::release(unsigned int slot, unsigned int ownerId) {
    Lock lock(*this);
    return _release(slot, ownerId);
}

kerr_t CommandRepository::next(unsigned int* slot) {
    Lock lock(*this);
    return _next(slot);
}

kerr_t CommandRepository::start(unsigned int slot, uint32_t total) {
    Lock lock(*this);
    return _start(slot, total);
}

kerr_t CommandRepository::update(unsigned int slot, uint32_t amount, bool finish) {
    Lock lock(*this);
    return _update(slot, amount, finish);
}

kerr_t CommandRepository::fail(unsigned int slot) {
    Lock lock(*this);
    return _fail(slot);
}

kerr_t CommandRepository::release(unsigned int slot) {
    Lock lock(*this);
    return _release(slot);
}

}  // namespace TCM
