/*
 * Keeps the warnings currently on show and carries each from raise to time-out or cancel. raise()
 * finds the row in the table, appends an entry with a pool record to m_list, builds the text under
 * m_mutex and, with the lock released, logs and calls the observers with a local copy. run() drops
 * expired entries one at a time and tells the observers between rounds, again unlocked. The list
 * stays in raise order, which decides between equal levels. m_callbacks is guarded not by m_mutex
 * but by the registering and notifying counters, and initialize() must succeed before a warning
 * can be raised.
 */
#include "WMSG/WarningManager.h"

#include <string.h>

#include <algorithm>
#include <new>

#include "dbgc/DataLogger.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"
#include "oswrap/oswrap.h"

namespace WMSG {

namespace {

// Notifications this thread is inside of: an observer that registers from
// there would wait for its own notification to end.
thread_local unsigned int t_notifyDepth = 0;

std::mutex g_initGuard;  // one creator of the manager's semaphore at a time

// Both sides are truth values, so one comparison serves both kinds: level 10 asked as KIND_MESSAGE
// gives true == false, no match.
bool IsKind(const WarningMessage* row, WarningManager::KIND kind) {
    return (row->level >= WARNING_POPUP_LEVEL) == (kind == WarningManager::KIND_POPUP);
}

}  // namespace

// ---- pool -------------------------------------------------------------------------

kerr_t WarningManager::WarningInfoPool::init(unsigned int count) {
    // Starting from fin() frees the arrays of an earlier init and sets the ring indices back to 0.
    fin();
    if (count == 0) return KERR_FAIL;
    m_records = new (std::nothrow) WarningInfo[count];
    m_free = new (std::nothrow) WarningInfo*[count];
    // One allocation may have succeeded alone; fin() frees whichever exists.
    if (!m_records || !m_free) {
        fin();
        return KERR_FAIL;
    }
    for (unsigned int i = 0; i < count; ++i) {
        m_records[i].startTime = 0;
        m_records[i].text[0] = '\0';
        m_free[i] = &m_records[i];
    }
    m_count = count;
    return KERR_OK;
}

void WarningManager::WarningInfoPool::fin() {
    delete[] m_records;
    delete[] m_free;
    m_records = nullptr;
    m_free = nullptr;
    m_count = m_inUse = m_takeIndex = m_returnIndex = 0;
}

// Free records are handed out in ring order. The two indices are equal both when all records are
// free and when none is, so m_inUse tells the cases apart. With 3 records the index runs 0, 1, 2
// and back to 0, where the first returned record then stands.
WarningManager::WarningInfo* WarningManager::WarningInfoPool::take() {
    if (!m_records || m_inUse == m_count) return nullptr;
    WarningInfo* r = m_free[m_takeIndex];
    m_takeIndex = m_takeIndex + 1 == m_count ? 0 : m_takeIndex + 1;
    ++m_inUse;
    return r;
}

// Records may come back in another order than they were taken. A null is ignored, which raise()
// relies on when take() had nothing. A taken record must be given back once: twice would hand it
// to two warnings.
void WarningManager::WarningInfoPool::give(WarningInfo* record) {
    if (!m_records || !record || m_inUse == 0) return;
    m_free[m_returnIndex] = record;
    m_returnIndex = m_returnIndex + 1 == m_count ? 0 : m_returnIndex + 1;
    --m_inUse;
}

// ---- manager ------------------------------------------------------------------------

WarningManager* WarningManager::getInstance() {
    static WarningManager instance;
    return &instance;
}

WarningManager::~WarningManager() { releaseState(); }

// List entries point into the pool's records, so both go together. Observers and the lock are left
// alone and carry over to the next initialize().
void WarningManager::releaseState() {
    m_pool.fin();
    delete[] m_list;
    m_list = nullptr;
    m_listSize = m_listCapacity = 0;
    m_table = nullptr;
    m_changed = false;
}

kerr_t WarningManager::initialize(IWarningMessageTable* table) {
    if (!table || table->size() == 0) return KERR_FAIL;
    {
        // Without this guard two threads initialising at once could both find no semaphore and
        // both create one.
        std::lock_guard<std::mutex> guard(g_initGuard);
        if (!m_mutex.isValid() && KLIB_FAILED(m_mutex.init())) return KERR_FAIL;
    }
    if (KLIB_FAILED(m_mutex.lock())) return KERR_FAIL;
    // The old state goes before the new memory is asked for, so a failure below leaves the manager
    // uninitialised rather than on its former table.
    releaseState();
    const unsigned int n = table->size();
    // One list entry and one record per row are enough, since raise() moves a row that is already
    // current instead of adding it again.
    Runtime* list = new (std::nothrow) Runtime[n];
    if (!list || KLIB_FAILED(m_pool.init(n))) {
        delete[] list;
        m_pool.fin();
        (void)m_mutex.unlock();
        return KERR_FAIL;
    }
    m_list = list;
    m_listCapacity = n;
    m_table = table;
    (void)m_mutex.unlock();
    return KERR_OK;
}

// The state is released under the lock and the semaphore deleted afterwards, because the release
// needs it. Observers stay registered.
kerr_t WarningManager::finalize() {
    if (KLIB_SUCCEEDED(m_mutex.lock())) {
        releaseState();
        (void)m_mutex.unlock();
    }
    std::lock_guard<std::mutex> guard(g_initGuard);
    return m_mutex.fin();
}

bool WarningManager::isValid() {
    if (KLIB_FAILED(m_mutex.lock())) return false;
    const bool valid = initialised();
    (void)m_mutex.unlock();
    return valid;
}

// Rows are compared by address, so find() must return the same pointer for the same id each time.
int WarningManager::indexOf(const WarningMessage* row) const {
    for (unsigned int i = 0; i < m_listSize; ++i) {
        if (m_list[i].row == row) return (int)i;
    }
    return -1;
}

int WarningManager::indexOf(const char* id) const {
    if (!id) return -1;
    for (unsigned int i = 0; i < m_listSize; ++i) {
        if (strcmp(m_list[i].row->id, id) == 0) return (int)i;
    }
    return -1;
}

// For levels 3, 5, 3, 20 and KIND_MESSAGE the best index goes 0, 1, stays 1, and the popup is
// skipped.
int WarningManager::priorIndex(KIND kind) const {
    int best = -1;
    for (unsigned int i = 0; i < m_listSize; ++i) {
        const WarningMessage* row = m_list[i].row;
        // Of equal levels the later entry, the one raised last.
        if (IsKind(row, kind) && (best < 0 || row->level >= m_list[best].row->level)) best = (int)i;
    }
    return best;
}

// Shifting keeps the raise order that priorIndex() needs; moving the last entry into the gap would
// break it. The record is not returned to the pool here, so a caller that drops the warning gives
// it back first, while the entry still holds its pointer.
void WarningManager::removeAt(int index) {
    for (unsigned int i = (unsigned int)index + 1; i < m_listSize; ++i) m_list[i - 1] = m_list[i];
    --m_listSize;
}

// Common path of both setters: a non-null readyText is stored as it is, otherwise the row's text
// is filled from the arguments. A substitution that fails does not fail the raise.
kerr_t WarningManager::raise(const char* id, const char* readyText, const std::vector<const KVariant*>* arguments) {
    if (!id) return KERR_FAIL;
    if (KLIB_FAILED(m_mutex.lock())) return KERR_FAIL;
    if (!initialised()) {
        (void)m_mutex.unlock();
        return KERR_FAIL;
    }
    const WarningMessage* row = m_table->find(id);
    if (!row || !row->text) {
        (void)m_mutex.unlock();
        K_LOG("[W] WMSG::WarningManager::setMessage - no warning text for '%s'\n", id);
        return KERR_FAIL;
    }

    WarningInfo* info = nullptr;
    APPEND_RESULT result = APPEND_NEW;
    const int current = indexOf(row);
    if (current >= 0) {
        // A warning already current keeps its record but goes to the end of the list, and its
        // display time starts over.
        info = m_list[current].info;
        removeAt(current);
        result = APPEND_MOVED;
    } else {
        info = m_pool.take();
        if (!info || m_listSize == m_listCapacity) {
            m_pool.give(info);
            (void)m_mutex.unlock();
            return KERR_FAIL;
        }
    }
    m_list[m_listSize++] = Runtime{info, row};
    m_changed = true;

    (void)oswrap_Get1msCount(&info->startTime);
    (void)klib_strcpy(info->text, sizeof info->text, readyText ? readyText : row->text);  // cut to the room
    if (!readyText && arguments) {
        const ReplaceFunc replace = row->replaceFunc ? row->replaceFunc : defaultReplaceFunc;
        // Argument i fills placeholder i + 1. A null argument is skipped without shifting the
        // numbers: null and 12 turn "%1-%2" into "%1-12".
        for (size_t i = 0; i < arguments->size(); ++i) {
            const KVariant* value = (*arguments)[i];
            if (!value) continue;
            // On a copy, so that a failing substitution leaves the text as it was.
            char work[WARNING_TEXT_MAX + 1];
            memcpy(work, info->text, sizeof work);
            if (KLIB_SUCCEEDED(replace(work, sizeof work, (int)i + 1, *value))) {
                // Ends the text even if a row's own replace function filled the whole buffer.
                work[WARNING_TEXT_MAX] = '\0';
                memcpy(info->text, work, sizeof work);
            }
        }
    }
    // Once the lock is released another thread may expire this warning and reuse its record, so
    // the log and the observers get a copy.
    char text[WARNING_TEXT_MAX + 1];
    memcpy(text, info->text, sizeof text);
    (void)m_mutex.unlock();

    // Must be called without m_mutex: registCallback() takes that lock while m_registering is set,
    // so waiting here with it held would block both threads.
    startNotifyingCallback();
    // The row is read without the lock from here on, so the table's rows must outlive the call.
    // With mode 1 a warning is logged again once it has expired or been cancelled, as it then
    // counts as new.
    if (row->logMode == 0 || (row->logMode == 1 && result == APPEND_NEW)) (void)addWarningLog(row->logType, text);
    for (IWarningMessageCallback* callback : m_callbacks) {
        callback->onSetMessage(row->id, row->level, row->displayTime, text);
    }
    finishNotifyingCallback();
    return KERR_OK;
}

kerr_t WarningManager::setMessage(const char* id, const std::vector<const KVariant*>& arguments) {
    return raise(id, nullptr, &arguments);
}

kerr_t WarningManager::setMessageStr(const char* id, const char* text) {
    // A null would make raise() fall back to the row's text.
    if (!text) return KERR_FAIL;
    return raise(id, text, nullptr);
}

// Handles one expired warning per round and searches from the start again, because observers and
// other threads may change the list, or finalise the manager, while the lock is released.
bool WarningManager::run() {
    if (KLIB_FAILED(m_mutex.lock())) return false;
    for (;;) {
        if (!initialised()) {
            (void)m_mutex.unlock();
            return false;
        }
        // Read afresh on every round: a warning raised while the observers
        // were told is newer than an earlier reading and must not count as
        // expired.
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        int expired = -1;
        for (unsigned int i = 0; i < m_listSize; ++i) {
            const Runtime& e = m_list[i];
            // The unsigned difference survives a wrap of the counter: start 0xFFFFFF00 and now
            // 0x100 give 512 ms. The comparison is strict, so a display time of 3000 expires at
            // 3001.
            if (e.row->displayTime != 0 && now - e.info->startTime > e.row->displayTime) {
                expired = (int)i;
                break;
            }
        }
        if (expired < 0) {
            // Reading and clearing under one hold of the lock loses no change; raises and cancels
            // count as well as time-outs.
            const bool changed = m_changed;
            m_changed = false;
            (void)m_mutex.unlock();
            return changed;
        }
        const WarningMessage* row = m_list[expired].row;
        char text[WARNING_TEXT_MAX + 1];
        memcpy(text, m_list[expired].info->text, sizeof text);
        m_pool.give(m_list[expired].info);
        removeAt(expired);
        m_changed = true;
        (void)m_mutex.unlock();

        startNotifyingCallback();
        for (IWarningMessageCallback* callback : m_callbacks) {
            callback->onTimeout(row->id, row->level, row->displayTime, text);
        }
        finishNotifyingCallback();
        // Without the lock the flag cannot be read, but a warning was removed in this round, so
        // the answer is true.
        if (KLIB_FAILED(m_mutex.lock())) return true;
    }
}

bool WarningManager::hasMessage() {
    if (KLIB_FAILED(m_mutex.lock())) return false;
    const bool has = m_listSize > 0;
    (void)m_mutex.unlock();
    return has;
}

kerr_t WarningManager::getMessage(unsigned int& level, unsigned int& displayTime, char* buffer, unsigned int size,
                                  const char* id) {
    // Outputs are cleared before the first check so that each refusal below leaves them defined.
    level = 0;
    displayTime = 0;
    if (!buffer || size == 0) return KERR_FAIL;
    buffer[0] = '\0';
    if (KLIB_FAILED(m_mutex.lock())) return KERR_FAIL;
    const int i = initialised() ? indexOf(id) : -1;
    if (i < 0) {
        (void)m_mutex.unlock();
        return KERR_FAIL;
    }
    const Runtime& e = m_list[i];
    level = e.row->level;
    displayTime = e.row->displayTime;
    (void)klib_strcpy(buffer, size, e.info->text);  // cut to the caller's room
    (void)m_mutex.unlock();
    return KERR_OK;
}

kerr_t WarningManager::copyPriorId(KIND kind, char* buffer, unsigned int size) {
    if (!buffer || size == 0) return KERR_FAIL;
    if (KLIB_FAILED(m_mutex.lock())) return KERR_FAIL;
    kerr_t r = KERR_FAIL;
    const int i = initialised() ? priorIndex(kind) : -1;
    if (i >= 0) {
        const char* id = m_list[i].row->id;
        const size_t n = strlen(id);
        // An id of 17 characters needs a size of 19: 17 < 18 holds, while size 18 fails with 17 <
        // 17. On refusal the buffer is not written.
        if (n < size - 1) {
            memcpy(buffer, id, n + 1);
            r = KERR_OK;
        }
    }
    (void)m_mutex.unlock();
    return r;
}

kerr_t WarningManager::getPriorMessageId(char* buffer, unsigned int size) {
    return copyPriorId(KIND_MESSAGE, buffer, size);
}

kerr_t WarningManager::getPriorPopupId(char* buffer, unsigned int size) {
    return copyPriorId(KIND_POPUP, buffer, size);
}

// The prior entry is chosen anew under the lock, so it may differ from an id read earlier if a
// warning was raised in between.
kerr_t WarningManager::removePrior(KIND kind) {
    if (KLIB_FAILED(m_mutex.lock())) return KERR_FAIL;
    const int i = initialised() ? priorIndex(kind) : -1;
    if (i >= 0) {
        m_pool.give(m_list[i].info);
        removeAt(i);
        m_changed = true;
    }
    (void)m_mutex.unlock();
    return i >= 0 ? KERR_OK : KERR_FAIL;
}

kerr_t WarningManager::cancelPriorMessage() { return removePrior(KIND_MESSAGE); }

kerr_t WarningManager::closePriorPopup() { return removePrior(KIND_POPUP); }

unsigned int WarningManager::level2type(unsigned int level) const {
    if (level < WARNING_POPUP_LEVEL) return level <= 2 ? 0 : level <= 4 ? 1 : 2;
    return level <= 19 ? 0 : level <= 29 ? 1 : 2;
}

// The pointer leads into m_list and is used after the lock is released; removeAt() can shift
// another warning to the same address.
const WarningManager::Runtime* WarningManager::getRuntime(const char* id) {
    if (KLIB_FAILED(m_mutex.lock())) return nullptr;
    const int i = initialised() ? indexOf(id) : -1;
    const Runtime* r = i >= 0 ? &m_list[i] : nullptr;
    (void)m_mutex.unlock();
    return r;
}

const WarningManager::Runtime* WarningManager::getPriorRuntime(KIND kind) {
    if (KLIB_FAILED(m_mutex.lock())) return nullptr;
    const int i = initialised() ? priorIndex(kind) : -1;
    const Runtime* r = i >= 0 ? &m_list[i] : nullptr;
    (void)m_mutex.unlock();
    return r;
}

// ---- observers --------------------------------------------------------------------

kerr_t WarningManager::registCallback(IWarningMessageCallback& callback) {
    if (KLIB_FAILED(startRegisteringCallback())) return KERR_FAIL;
    kerr_t r = KERR_FAIL;
    // isValid() takes m_mutex here, with m_registering already set. The address is stored, so the
    // observer must live until it is unregistered.
    if (isValid() && std::find(m_callbacks.begin(), m_callbacks.end(), &callback) == m_callbacks.end()) {
        m_callbacks.push_back(&callback);
        r = KERR_OK;
    }
    finishRegisteringCallback();
    return r;
}

// Returning success means no notification was running during the removal, so the observer is not
// called afterwards and may be destroyed.
kerr_t WarningManager::unregistCallback(IWarningMessageCallback& callback) {
    if (KLIB_FAILED(startRegisteringCallback())) return KERR_FAIL;
    m_callbacks.erase(std::remove(m_callbacks.begin(), m_callbacks.end(), &callback), m_callbacks.end());
    finishRegisteringCallback();
    return KERR_OK;
}

kerr_t WarningManager::startRegisteringCallback() {
    // The depth is per thread: a thread outside any callback waits below instead of being refused.
    if (t_notifyDepth > 0) {
        // Waiting here would wait for this very notification to end.
        K_LOG("[E] WMSG::WarningManager::startRegisteringCallback - observer (un)registration inside a callback refused\n");
        K_DBGBRK();
        return KERR_FAIL;
    }
    for (;;) {
        {
            // The test and the setting of the flag share one hold of the guard, so no notification
            // can start between them. The guard is dropped before the sleep, or the finishing
            // thread could not get in.
            std::lock_guard<std::mutex> guard(m_waitGuard);
            if (!m_registering && m_notifying == 0) {
                m_registering = true;
                return KERR_OK;
            }
        }
        (void)oswrap_WaiTsk(1);
    }
}

void WarningManager::finishRegisteringCallback() {
    std::lock_guard<std::mutex> guard(m_waitGuard);
    m_registering = false;
}

// Notifications may overlap, hence a counter. A raise from inside a callback passes at once, since
// m_notifying above 0 keeps m_registering false.
void WarningManager::startNotifyingCallback() {
    for (;;) {
        {
            std::lock_guard<std::mutex> guard(m_waitGuard);
            if (!m_registering) {
                ++m_notifying;
                ++t_notifyDepth;
                return;
            }
        }
        (void)oswrap_WaiTsk(1);
    }
}

void WarningManager::finishNotifyingCallback() {
    std::lock_guard<std::mutex> guard(m_waitGuard);
    if (m_notifying > 0) --m_notifying;
    if (t_notifyDepth > 0) --t_notifyDepth;
}

// ---- free functions -----------------------------------------------------------------

kerr_t requestWarningMessage(const char* id) { return WarningManager::getInstance()->setMessage(id, {}); }

kerr_t requestWarningMessage(const char* id, const KVariant& a1) {
    // The list holds addresses of the caller's arguments, which raise() has finished with when it
    // returns.
    return WarningManager::getInstance()->setMessage(id, {&a1});
}

kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2) {
    return WarningManager::getInstance()->setMessage(id, {&a1, &a2});
}

kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2, const KVariant& a3) {
    return WarningManager::getInstance()->setMessage(id, {&a1, &a2, &a3});
}

kerr_t requestWarningMessage(const char* id, const KVariant& a1, const KVariant& a2, const KVariant& a3,
                             const KVariant& a4) {
    return WarningManager::getInstance()->setMessage(id, {&a1, &a2, &a3, &a4});
}

kerr_t requestWarningString(const char* id, const char* text) {
    return WarningManager::getInstance()->setMessageStr(id, text);
}

kerr_t defaultReplaceFunc(char* text, unsigned int size, int index, const KVariant& value) {
    if (!text || size == 0) return KERR_FAIL;
    char placeholder[16];
    if (KLIB_FAILED(klib_snprintf(placeholder, sizeof placeholder, nullptr, "%%%d", index))) return KERR_FAIL;
    char number[16];
    const char* replacement = number;
    if (value.getType() == 2) {
        replacement = value.toString();
        if (!replacement) replacement = "";
    } else if (KLIB_FAILED(klib_snprintf(number, sizeof number, nullptr, "%d", value.toInt32()))) {
        return KERR_FAIL;
    }
    // The length is checked first so that strstr cannot run past the buffer.
    const size_t length = strnlen(text, size);
    if (length >= size) return KERR_FAIL;  // not terminated within its buffer
    char* at = strstr(text, placeholder);
    if (!at) return KERR_FAIL;
    const size_t placeholderLength = strlen(placeholder);
    const size_t replacementLength = strlen(replacement);
    // With size 4, "%1" replaced by 123 gives 2 - 2 + 3 = 3 and fits; 1234 gives 4 and leaves no
    // room for the terminator.
    if (length - placeholderLength + replacementLength >= size) return KERR_FAIL;
    // For "a %1 b %1" and index 1: 9 - 2 - 2 + 1 = 6, the five characters " b %1" and the
    // terminator.
    const size_t tail = length - (size_t)(at - text) - placeholderLength + 1;  // with the terminator
    // The tail moves before the replacement is written, as a longer one would overwrite it; the
    // ranges can overlap, hence memmove.
    memmove(at + replacementLength, at + placeholderLength, tail);
    memcpy(at, replacement, replacementLength);
    return KERR_OK;
}

kerr_t addWarningLog(unsigned int logType, const char* text) {
    if (!text) return KERR_FAIL;
    // The text is the record's message as it is, never a format.
    (void)DBGC::DataLogger::getInstance()->push(DBGC::LOG_CATEGORY_EVENT, logType, nullptr, 0, "%s", text);
    (void)dbgPrintf("%-23s\t[%5d]:\t%s\n", "", 0, text);
    return KERR_OK;
}

}  // namespace WMSG
