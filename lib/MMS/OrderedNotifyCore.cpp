/*
 * Keeps a doubly linked queue of changed table entries, whose links sit in the key table buffers
 * themselves. The core creates the anchor and the tables; a notifier made from a table moves an
 * entry to the tail, and getFirst takes the head entry and finds from its offset which table and
 * number it is. Core and notifiers share the anchor and one semaphore. The core's methods with a
 * leading underscore do not take that semaphore, their public wrappers do. A notifier keeps plain
 * pointers to the anchor and the buffer, so it must not be used once the core is destroyed.
 */
#include "MMS/OrderedNotifyCore.h"

#include <stddef.h>
#include <string.h>

#include <new>

#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"
#include "oswrap/oswrap.h"

namespace OrderedNotify {

namespace {

// Holds the queue's semaphore for one operation (id 0: no locking).
class Guard {
public:
    explicit Guard(unsigned short semaphore) : m_Semaphore(semaphore) {
        if (m_Semaphore) oswrap_WaiSem(m_Semaphore);
    }
    ~Guard() {
        if (m_Semaphore) oswrap_SigSem(m_Semaphore);
    }
    Guard(const Guard&) = delete;
    Guard& operator=(const Guard&) = delete;

private:
    unsigned short m_Semaphore;
};

constexpr unsigned int kEntrySize = sizeof(T_ORDERED_NOTIFY_LIST_ITEM);
constexpr unsigned int kPrevious = offsetof(T_ORDERED_NOTIFY_LIST_ITEM, previous);
constexpr unsigned int kNext = offsetof(T_ORDERED_NOTIFY_LIST_ITEM, next);

inline unsigned char* entryAt(void* anchor, int64_t offset) { return static_cast<unsigned char*>(anchor) + offset; }
inline int64_t offsetOf(const void* anchor, const void* entry) {
    return static_cast<const unsigned char*>(entry) - static_cast<const unsigned char*>(anchor);
}
inline int64_t load(const unsigned char* entry, unsigned int field) {
    int64_t v;
    memcpy(&v, entry + field, sizeof v);
    return v;
}
inline void store(unsigned char* entry, unsigned int field, int64_t v) { memcpy(entry + field, &v, sizeof v); }
inline void unlinked(unsigned char* entry) {
    store(entry, kPrevious, 0);
    store(entry, kNext, 0);
}
inline uint32_t tableCount(const unsigned char* buffer) {
    uint32_t n;
    memcpy(&n, buffer, sizeof n);
    return n;
}

// A key table buffer: the entry count, then the entries.
constexpr unsigned int kCountSize = sizeof(uint32_t);
inline unsigned char* tableEntries(unsigned char* buffer) { return buffer + kCountSize; }
// Computed in 64 bits so that _create can see a size past 32 bits: 3 entries take 3 * 16 + 4 = 52
// bytes, 268435456 entries would take 4294967300.
inline unsigned long long tableBytes(unsigned int count) {
    return (unsigned long long)count * kEntrySize + kCountSize;
}

// Length of a key of 1 to 23 characters, else 0.
unsigned int keyLength(const char* key) {
    if (!key) return 0;
    // Looking at 24 characters tells a key of 23 from a longer one; 23 leave room for the
    // terminator in key[24].
    unsigned int n = MMS::mmsStrnlen(key, 24);
    return n >= 24 ? 0 : n;
}

}  // namespace

// ------------------------------------------------------------- notifier

SetOrderNotify::SetOrderNotify(T_ORDERED_NOTIFY_INFO* anchor, unsigned int count, unsigned char* first,
                               unsigned short semaphore)
    : m_Anchor(anchor), m_Count(count), m_First(first), m_Semaphore(semaphore) {}

kerr_t SetOrderNotify::release() {
    delete this;
    return 0;
}

// Moves entry n to the tail, or links it in if it was not queued, so a repeated notice changes its
// place and adds no second one. With A, B, C queued, a notice for A makes B the head and leaves B,
// C, A.
kerr_t SetOrderNotify::notify(unsigned int n) {
    // Only the constructor sets these members, so they can be checked before the semaphore is
    // taken.
    if (!m_Anchor || !m_First || m_Count == 0 || n >= m_Count) return MMS::MMS_E_GENERAL;
    Guard guard(m_Semaphore);
    T_ORDERED_NOTIFY_INFO& q = *m_Anchor;
    unsigned char* e = m_First + (size_t)n * kEntrySize;
    const int64_t o = offsetOf(m_Anchor, e);
    if (q.head == 0) {
        // An empty queue, or a tail without a head: start over with this entry.
        q.head = q.tail = o;
        unlinked(e);
        return 0;
    }
    if (q.tail == 0) return MMS::MMS_E_GENERAL;  // a head without a tail: inconsistent queue
    // Already the latest entry. Going on would link the tail to itself.
    if (q.tail == o) return 0;
    // Unlink where it is (an entry outside the queue has no neighbours).
    const int64_t previous = load(e, kPrevious), next = load(e, kNext);
    if (previous) store(entryAt(m_Anchor, previous), kNext, next);
    if (next) store(entryAt(m_Anchor, next), kPrevious, previous);
    // next is not 0 when the head moves: a single entry is also the tail and has returned above.
    if (q.head == o) q.head = next;
    // Append.
    store(e, kPrevious, q.tail);
    store(e, kNext, 0);
    store(entryAt(m_Anchor, q.tail), kNext, o);
    q.tail = o;
    return 0;
}

// ----------------------------------------------------------------- core

OrderedNotifyCore::OrderedNotifyCore(unsigned short semaphore, MMS::ISharedMemory* memory)
    : m_Tables(nullptr), m_Anchor(nullptr), m_Memory(memory), m_Semaphore(semaphore) {
    void* anchor = allocate(sizeof(T_ORDERED_NOTIFY_INFO));
    if (anchor) {
        memset(anchor, 0, sizeof(T_ORDERED_NOTIFY_INFO));
        m_Anchor = static_cast<T_ORDERED_NOTIFY_INFO*>(anchor);
    }
}

OrderedNotifyCore::~OrderedNotifyCore() {
    Guard guard(m_Semaphore);
    release(m_Anchor);
    m_Anchor = nullptr;
    // The buffers came from allocate and go back through release; the records come from mmsMalloc
    // even when the buffers are shared, so they go to mmsFree. The link is read before its record
    // is freed.
    while (m_Tables) {
        T_ORDERED_NOTIFY_NOTIFY_TABLE* next = m_Tables->next;
        release(m_Tables->buffer);
        MMS::mmsFree(m_Tables);
        m_Tables = next;
    }
}

void* OrderedNotifyCore::allocate(unsigned int size) const {
    return m_Memory ? m_Memory->malloc(size) : MMS::mmsMalloc(size);
}

void OrderedNotifyCore::release(void* block) const {
    if (!block) return;
    if (m_Memory)
        m_Memory->free(block);
    else
        MMS::mmsFree(block);
}

T_ORDERED_NOTIFY_NOTIFY_TABLE* OrderedNotifyCore::findKeyTable(const char* key, unsigned int length) const {
    for (T_ORDERED_NOTIFY_NOTIFY_TABLE* t = m_Tables; t; t = t->next) {
        // Comparing the length first keeps a key from matching one it merely begins, such as "AB"
        // and "ABC".
        if (MMS::mmsStrnlen(t->key, 24) == length && memcmp(t->key, key, length) == 0) return t;
    }
    return nullptr;
}

T_ORDERED_NOTIFY_NOTIFY_TABLE* OrderedNotifyCore::findTable(unsigned int* index, int64_t offset) const {
    for (T_ORDERED_NOTIFY_NOTIFY_TABLE* t = m_Tables; t; t = t->next) {
        const uint32_t count = tableCount(t->buffer);
        // With a count of 0, count - 1 below would wrap to a huge range.
        if (count == 0) continue;
        const int64_t first = offsetOf(m_Anchor, tableEntries(t->buffer));
        const int64_t last = first + (int64_t)(count - 1) * kEntrySize;
        // Entries lie 16 bytes apart from first to last, so an offset in range but off that grid
        // is no entry. With first = 100 and three entries, last is 132: offset 116 gives index 1,
        // offset 120 is passed over.
        if (offset < first || offset > last || (offset - first) % kEntrySize) continue;
        if (index) *index = (unsigned int)((offset - first) / kEntrySize);
        return t;
    }
    return nullptr;
}

void OrderedNotifyCore::extractFirst() {
    T_ORDERED_NOTIFY_INFO& q = *m_Anchor;
    if (q.head == 0) return;
    unsigned char* e = entryAt(m_Anchor, q.head);
    q.head = load(e, kNext);
    if (q.head == 0)
        q.tail = 0;
    else
        store(entryAt(m_Anchor, q.head), kPrevious, 0);
    // Outside the queue again, so that a later notice appends it anew.
    unlinked(e);
}

kerr_t OrderedNotifyCore::_create(const char* key, unsigned int count) {
    const unsigned int length = keyLength(key);
    if (!m_Anchor || length == 0 || count == 0) return MMS::MMS_E_GENERAL;
    if (findKeyTable(key, length)) return MMS::MMS_E_GENERAL;
    const unsigned long long bytes = tableBytes(count);
    // allocate takes a 32-bit size; a larger one would be cut and the buffer end up too small.
    if (bytes > 0xFFFFFFFFull) return MMS::MMS_E_GENERAL;
    unsigned char* buffer = static_cast<unsigned char*>(allocate((unsigned int)bytes));
    if (!buffer) return MMS::MMS_E_GENERAL;
    // Zeroed links mean "outside the queue", so new entries need no further setup.
    memset(buffer, 0, (size_t)bytes);
    uint32_t n = count;
    memcpy(buffer, &n, sizeof n);
    T_ORDERED_NOTIFY_NOTIFY_TABLE* table =
        static_cast<T_ORDERED_NOTIFY_NOTIFY_TABLE*>(MMS::mmsMalloc(sizeof(T_ORDERED_NOTIFY_NOTIFY_TABLE)));
    if (!table) {
        release(buffer);
        return MMS::MMS_E_GENERAL;
    }
    memset(table, 0, sizeof *table);
    // The record is zeroed and length is at most 23, so the key stays terminated.
    memcpy(table->key, key, length);
    table->buffer = buffer;
    T_ORDERED_NOTIFY_NOTIFY_TABLE** end = &m_Tables;
    while (*end) end = &(*end)->next;
    *end = table;
    return 0;
}

kerr_t OrderedNotifyCore::create(const char* key, unsigned int count) {
    Guard guard(m_Semaphore);
    return _create(key, count);
}

ISetOrderedNotify* OrderedNotifyCore::_setOrderNotifyFactory(const char* key) {
    const unsigned int length = keyLength(key);
    if (!m_Anchor || length == 0) return nullptr;
    T_ORDERED_NOTIFY_NOTIFY_TABLE* t = findKeyTable(key, length);
    if (!t) return nullptr;
    // The count is read once here, and notify checks its entry numbers against this copy.
    return new (std::nothrow) SetOrderNotify(m_Anchor, tableCount(t->buffer), tableEntries(t->buffer), m_Semaphore);
}

ISetOrderedNotify* OrderedNotifyCore::setOrderNotifyFactory(const char* key) {
    Guard guard(m_Semaphore);
    return _setOrderNotifyFactory(key);
}

kerr_t OrderedNotifyCore::_getFirst(char* name, unsigned int* index) {
    if (!m_Anchor || !name || !index) return MMS::MMS_E_GENERAL;
    if (m_Anchor->head == 0) return 1;
    unsigned int n = 0;
    // Looked up before extractFirst, which moves the head on to the next entry.
    T_ORDERED_NOTIFY_NOTIFY_TABLE* t = findTable(&n, m_Anchor->head);
    // An entry no table owns is removed all the same, so the queue moves on.
    extractFirst();
    if (!t) return MMS::MMS_E_GENERAL;
    memcpy(name, t->key, sizeof t->key);
    *index = n;
    return 0;
}

kerr_t OrderedNotifyCore::getFirst(char* name, unsigned int* index) {
    Guard guard(m_Semaphore);
    return _getFirst(name, index);
}

kerr_t OrderedNotifyCore::_getSharedList(const char* key, void** buffer, unsigned int* size) const {
    const unsigned int length = keyLength(key);
    if (!m_Memory || !m_Anchor || length == 0 || !buffer || !size) return MMS::MMS_E_GENERAL;
    T_ORDERED_NOTIFY_NOTIFY_TABLE* t = findKeyTable(key, length);
    if (!t) return MMS::MMS_E_GENERAL;
    *buffer = t->buffer;
    *size = (unsigned int)tableBytes(tableCount(t->buffer));
    return 0;
}

kerr_t OrderedNotifyCore::getSharedList(const char* key, void** buffer, unsigned int* size) const {
    Guard guard(m_Semaphore);
    return _getSharedList(key, buffer, size);
}

// ------------------------------------------------------------------ sub

ISetOrderedNotify* OrderedNotifySub::setOrderNotifyFactory(void* buffer) {
    if (!buffer || !m_Anchor) return nullptr;
    Guard guard(m_Semaphore);
    unsigned char* table = static_cast<unsigned char*>(buffer);
    // notify takes an entry's offset as its distance from the local anchor. The buffer must
    // therefore lie at the same distance from the anchor here as it does for the core, or the
    // links would point elsewhere.
    return new (std::nothrow) SetOrderNotify(static_cast<T_ORDERED_NOTIFY_INFO*>(m_Anchor), tableCount(table),
                                             tableEntries(table), m_Semaphore);
}

}  // namespace OrderedNotify
