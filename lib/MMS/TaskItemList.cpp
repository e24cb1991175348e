#include "MMS/TaskItemList.h"

#include <string.h>

#include <mutex>

#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"

namespace MMS {

namespace {

uint64_t load64(const unsigned char* p) {
    uint64_t v;
    memcpy(&v, p, 8);
    return v;
}
void store64(unsigned char* p, uint64_t v) { memcpy(p, &v, 8); }

unsigned int roundUp8(unsigned long long n) { return (unsigned int)((n + 7) & ~7ull); }

// Word w of an area of size bytes, its flag bits from the most significant
// bit down (flag 64w first); the bytes past the area read as clear.
uint64_t areaWord(const unsigned char* area, unsigned int size, unsigned int w) {
    const unsigned long long at = (unsigned long long)w * 8;
    if (at + 8 <= size) return __builtin_bswap64(load64(area + at));
    uint64_t v = 0;
    for (unsigned long long b = at; b < size; ++b) v |= (uint64_t)area[b] << (56 - 8 * (b - at));
    return v;
}

struct IndexShape {
    unsigned int words;    // 64-bit words of the area
    unsigned int level1;   // words of level 1
    unsigned int level2;   // words of level 2 (in front of level 1)
};

// The lists that own a header (TaskItemList::enlist).
std::mutex g_OwnersLock;
TaskItemList* g_Owners = nullptr;

IndexShape indexShape(unsigned int dirtySize) {
    IndexShape s;
    s.words = (dirtySize + 7) / 8;
    s.level1 = (s.words + 63) / 64;
    s.level2 = (s.level1 + 63) / 64;
    return s;
}

}  // namespace

TaskItemList::TaskItemList()
    : m_Owner(0),
      m_Origin(nullptr),
      m_DirtySize(0),
      m_ImportFlagSize(0),
      m_Dummy(nullptr),
      m_Walk(nullptr),
      m_WalkCount(0),
      m_RetiredWalk(nullptr),
      m_Joined(false),
      m_NextOwner(nullptr) {}

TaskItemList::~TaskItemList() {
    mmsFree(m_Dummy);
    if (m_Owner && m_Origin) delist();
    dropWalk();
}

void TaskItemList::enlist() {
    std::lock_guard<std::mutex> hold(g_OwnersLock);
    m_Joined = false;
    m_NextOwner = g_Owners;
    g_Owners = this;
}

void TaskItemList::delist() {
    std::lock_guard<std::mutex> hold(g_OwnersLock);
    for (TaskItemList** at = &g_Owners; *at; at = &(*at)->m_NextOwner) {
        if (*at == this) {
            *at = m_NextOwner;
            break;
        }
    }
    m_NextOwner = nullptr;
}

void TaskItemList::joined() {
    m_Joined = true;
    if (_T_APP_INFO** old = m_Walk.exchange(nullptr, std::memory_order_acq_rel)) {
        mmsFree(m_RetiredWalk);
        m_RetiredWalk = old;
    }
}

// Under the locks that keep raising out (record changes, clearing, joining,
// destruction).
void TaskItemList::dropWalk() {
    std::lock_guard<std::mutex> hold(g_OwnersLock);
    mmsFree(m_Walk.exchange(nullptr, std::memory_order_acq_rel));
    mmsFree(m_RetiredWalk);
    m_RetiredWalk = nullptr;
    m_WalkCount = 0;
}

void TaskItemList::rebuildWalk() {
    dropWalk();
    if (!m_Origin || !m_Owner) return;
    unsigned int n = 0;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) ++n;
    if (n == 0) return;
    // Without it the raising follows the links, as correct and a little slower.
    _T_APP_INFO** walk = static_cast<_T_APP_INFO**>(mmsMalloc(n * (unsigned int)sizeof(_T_APP_INFO*)));
    if (!walk) return;
    unsigned int k = 0;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) walk[k++] = r;
    std::lock_guard<std::mutex> hold(g_OwnersLock);
    if (m_Joined) {
        mmsFree(walk);
        return;
    }
    m_WalkCount = n;
    m_Walk.store(walk, std::memory_order_release);
}

kerr_t TaskItemList::createMemoryArea(SharedMemWrapper* memory) {
    if (!memory) return MMS_E_INTERNAL;
    if (m_Origin) {
        kerr_t rc = clear(memory);
        if (rc < 0) return rc;
    }
    Header* h = static_cast<Header*>(memory->malloc(sizeof(Header)));
    if (!h) return MMS_E_NOMEM;
    h->first = 0;
    m_Origin = h;
    m_Owner = 1;
    enlist();
    return 0;
}

kerr_t TaskItemList::joint(void* origin) {
    if (!origin || m_Origin) return MMS_E_ARG;
    m_Origin = origin;
    m_Owner = 0;
    dropWalk();
    std::lock_guard<std::mutex> hold(g_OwnersLock);
    for (TaskItemList* owner = g_Owners; owner; owner = owner->m_NextOwner) {
        if (owner->m_Origin == origin) owner->joined();
    }
    return 0;
}

void TaskItemList::freeRecord(SharedMemWrapper* memory, _T_APP_INFO* r) {
    if (r->areas) memory->free(getAbsolute(r->areas));
    if (r->importFlags) memory->free(getAbsolute(r->importFlags));
    if (r->importSearcher) memory->free(getAbsolute(r->importSearcher));
    if (r->taskRecord) memory->free(getAbsolute(r->taskRecord));
    memory->free(r);
}

kerr_t TaskItemList::clear(SharedMemWrapper* memory) {
    if (!m_Origin) return 0;
    if (!memory) {
        if (m_Owner) return MMS_E_INTERNAL;
        m_Origin = nullptr;
        return 0;
    }
    _T_APP_INFO* r = record(header()->first);
    while (r) {
        _T_APP_INFO* next = record(r->next);
        freeRecord(memory, r);
        r = next;
    }
    header()->first = 0;
    if (m_Owner) delist();
    dropWalk();
    if (m_Owner) memory->free(m_Origin);
    m_Origin = nullptr;
    m_Owner = 0;
    return 0;
}

kerr_t TaskItemList::setDirtySize(unsigned int bytes) {
    if (m_DirtySize != 0 || m_Dummy) return MMS_E_ARG;
    if (bytes) {
        unsigned char* dummy = static_cast<unsigned char*>(mmsMalloc(bytes));
        if (!dummy) return MMS_E_NOMEM;
        memset(dummy, 0, bytes);
        m_Dummy = dummy;
    }
    m_DirtySize = bytes;
    return 0;
}

kerr_t TaskItemList::setImportFlagSize(unsigned int bytes) {
    if (m_ImportFlagSize != 0) return MMS_E_ARG;
    m_ImportFlagSize = bytes;
    return 0;
}

kerr_t TaskItemList::deleteDummyMemory() {
    mmsFree(m_Dummy);
    m_Dummy = nullptr;
    m_DirtySize = 0;
    return 0;
}

kerr_t TaskItemList::append(SharedMemWrapper* memory, unsigned int mask, unsigned int id, unsigned int count) {
    _T_APP_INFO* r = find(id);
    if (r) {
        if (r->referenceCount < 0xFFFFu) ++r->referenceCount;
        return 0;
    }
    return appendItem(memory, mask, id, count);
}

kerr_t TaskItemList::appendItem(SharedMemWrapper* memory, unsigned int mask, unsigned int id, unsigned int count) {
    if (!memory) return MMS_E_INTERNAL;
    if (count == 0 || !m_Origin) return MMS_E_ARG;
    // The areas, then one skip index per area.
    unsigned long long areaBytes = (unsigned long long)count * m_DirtySize;
    if (areaBytes) areaBytes = roundUp8(areaBytes) + (unsigned long long)count * indexBytes();
    if (areaBytes > 0xFFFFFFFFull) return MMS_E_NOMEM;
    _T_APP_INFO* r = static_cast<_T_APP_INFO*>(memory->malloc(sizeof(_T_APP_INFO)));
    T_TASK_ITEM* task = static_cast<T_TASK_ITEM*>(memory->malloc(sizeof(T_TASK_ITEM)));
    unsigned char* areas = static_cast<unsigned char*>(memory->malloc((unsigned int)areaBytes));
    if (!r || !task || !areas) {
        memory->free(r);
        memory->free(task);
        memory->free(areas);
        return MMS_E_NOMEM;
    }
    memset(r, 0, sizeof(*r));
    memset(task, 0, sizeof(*task));
    memset(areas, 0, (size_t)areaBytes);
    task->id = id;
    r->areas = getRelative(areas);
    r->writing = r->areas;
    r->reading = r->areas;
    r->count = count;
    r->taskRecord = getRelative(task);
    r->mask = mask;
    r->referenceCount = 1;
    if (m_ImportFlagSize) {
        // An import area that cannot be had stays absent; raising skips it.
        unsigned char* flags = static_cast<unsigned char*>(memory->malloc(m_ImportFlagSize));
        if (flags) {
            memset(flags, 0, m_ImportFlagSize);
            r->importFlags = getRelative(flags);
        }
        unsigned char* searcher = static_cast<unsigned char*>(memory->malloc(m_ImportFlagSize));
        if (searcher) {
            memset(searcher, 0, m_ImportFlagSize);
            r->importSearcher = getRelative(searcher);
        }
    }
    _T_APP_INFO* last = record(header()->first);
    if (!last) {
        header()->first = getRelative(r);
    } else {
        while (last->next) last = record(last->next);
        last->next = getRelative(r);
        r->previous = getRelative(last);
        taskRecord(last)->next = r->taskRecord;
    }
    rebuildWalk();
    return 0;
}

void TaskItemList::removeRecord(SharedMemWrapper* memory, _T_APP_INFO* r) {
    _T_APP_INFO* prev = record(r->previous);
    _T_APP_INFO* next = record(r->next);
    if (prev) {
        prev->next = r->next;
        taskRecord(prev)->next = taskRecord(r)->next;
    } else {
        header()->first = r->next;
    }
    if (next) next->previous = r->previous;
    freeRecord(memory, r);
    rebuildWalk();
}

kerr_t TaskItemList::erase(SharedMemWrapper* memory, unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return 0;
    if (r->referenceCount > 1) {
        --r->referenceCount;
        return 0;
    }
    if (!memory) return MMS_E_INTERNAL;
    removeRecord(memory, r);
    return 0;
}

kerr_t TaskItemList::eraseItem(SharedMemWrapper* memory, unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return 0;
    if (!memory) return MMS_E_INTERNAL;
    removeRecord(memory, r);
    return 0;
}


unsigned int TaskItemList::getReferenceCount(unsigned int id) const {
    _T_APP_INFO* r = find(id);
    return r ? r->referenceCount : 0;
}

unsigned char* TaskItemList::getTaskDirtyMem(unsigned int id) const {
    _T_APP_INFO* r = find(id);
    return r ? static_cast<unsigned char*>(getAbsolute(r->reading)) : nullptr;
}

unsigned char* TaskItemList::getTaskImportFlagMem(unsigned int id) const {
    return getTaskFlag(id, ImportFlagSelector());
}

unsigned char* TaskItemList::getTaskImportSearcherMem(unsigned int id) const {
    return getTaskFlag(id, ImportSearcherSelector());
}

unsigned char* TaskItemList::getTaskFlag(unsigned int id, const IFlagSelector& selector) const {
    _T_APP_INFO* r = find(id);
    if (!r) return nullptr;
    int64_t area = selector.select(*r);
    return area ? static_cast<unsigned char*>(getAbsolute(area)) : nullptr;
}

void TaskItemList::fillIndex(unsigned char* index, bool on) const {
    if (!index) return;
    IndexShape s = indexShape(m_DirtySize);
    memset(index, 0, (size_t)(s.level1 + s.level2) * 8);
    if (!on) return;
    for (unsigned int w = 0; w < s.words; ++w) markIndex(index, w * 64);
}

unsigned int TaskItemList::nextDirtyBitBeyond(const unsigned char* area, unsigned char* index,
                                              unsigned int from) const {
    const unsigned int size = m_DirtySize;
    const unsigned long long bitCount = (unsigned long long)size * 8;
    const unsigned int none = bitCount > 0xFFFFFFFFull ? 0xFFFFFFFFu : (unsigned int)bitCount;
    if (!area || from >= bitCount) return none;
    IndexShape s = indexShape(size);
    unsigned int w = from >> 6;
    uint64_t x = areaWord(area, size, w) & (~0ull >> (from & 63));
    if (x) return w * 64 + (unsigned int)__builtin_clzll(x);
    ++w;
    if (!index) {
        for (; w < s.words; ++w) {
            x = areaWord(area, size, w);
            if (x) return w * 64 + (unsigned int)__builtin_clzll(x);
        }
        return none;
    }
    unsigned char* level1 = index + (size_t)s.level2 * 8;
    while (w < s.words) {
        unsigned int j = w >> 6;
        uint64_t m = load64(level1 + (size_t)j * 8) & (~0ull << (w & 63));
        if (!m) {
            // On to the next level-1 word that level 2 marks.
            unsigned int k = j + 1, found = s.level1;
            for (unsigned int q = k >> 6; q < s.level2 && found == s.level1; ++q) {
                uint64_t t = load64(index + (size_t)q * 8);
                if (q == (k >> 6)) t &= (k & 63) ? (~0ull << (k & 63)) : ~0ull;
                if (t) found = q * 64 + (unsigned int)__builtin_ctzll(t);
            }
            if (found >= s.level1) return none;
            w = found * 64;
            continue;
        }
        w = j * 64 + (unsigned int)__builtin_ctzll(m);
        if (w >= s.words) return none;
        x = areaWord(area, size, w);
        if (x) return w * 64 + (unsigned int)__builtin_clzll(x);
        // A word found clear: its index bit goes, and the level-2 bit with the last one.
        uint64_t left = load64(level1 + (size_t)j * 8) & ~(1ull << (w & 63));
        store64(level1 + (size_t)j * 8, left);
        if (!left) {
            unsigned char* l2 = index + (size_t)(j >> 6) * 8;
            store64(l2, load64(l2) & ~(1ull << (j & 63)));
        }
        ++w;
    }
    return none;
}

void TaskItemList::raiseWalkRest(_T_APP_INFO* const* walk, _T_APP_INFO* const* end, unsigned int mode,
                                 const unsigned int* bits, unsigned int count, unsigned int writerId,
                                 unsigned char includeSelf) {
    char* const origin = static_cast<char*>(m_Origin);
    for (; walk != end; ++walk) {
        const _T_APP_INFO* r = *walk;
        if (!r->writing || (r->mask & mode)) continue;
        if (!includeSelf && reinterpret_cast<const T_TASK_ITEM*>(origin + r->taskRecord)->id == writerId) continue;
        raiseInto(r, reinterpret_cast<unsigned char*>(origin + r->writing), bits, count);
    }
}

template <int64_t TaskItemList::_T_APP_INFO::*Area>
void TaskItemList::raise(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf) {
    if (!m_Origin) return;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
        if (r->mask & mode) continue;
        if (!includeSelf && taskRecord(r)->id == writerId) continue;
        int64_t area = r->*Area;
        if (!area) continue;
        CommonFunction::dirtyFlagController(static_cast<unsigned char*>(getAbsolute(area)), bit, 1);
    }
}

kerr_t TaskItemList::setDirtyFlag(unsigned int mode, unsigned int bit, unsigned int writerId,
                                  unsigned char includeSelf, bool local) {
    if (local && m_Dummy) CommonFunction::dirtyFlagController(m_Dummy, bit, 1);
    if (!m_Origin) return 0;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
        if (r->mask & mode) continue;
        if (!includeSelf && taskRecord(r)->id == writerId) continue;
        if (!r->writing) continue;
        unsigned char* area = static_cast<unsigned char*>(getAbsolute(r->writing));
        if (CommonFunction::isDirty(area, bit)) continue;  // its word is marked in the index
        CommonFunction::dirtyFlagController(area, bit, 1);
        if (unsigned char* index = indexOf(r, r->writing)) markIndex(index, bit);
    }
    return 0;
}

kerr_t TaskItemList::setDirtyFlags(unsigned int mode, const unsigned int* bits, unsigned int count,
                                   unsigned int writerId, unsigned char includeSelf, bool local) {
    if (local && m_Dummy) {
        for (unsigned int k = 0; k < count; ++k) CommonFunction::dirtyFlagController(m_Dummy, bits[k], 1);
    }
    if (!m_Origin) return 0;
    // A write raises a handful of flags: the element's and the summaries
    // above it.
    if (count > 0 && count <= 4) {
        raiseFew(mode, bits, count, writerId, includeSelf);
        return 0;
    }
    const unsigned int level2 = indexLevel2();
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
        if ((r->mask & mode) || !r->writing) continue;
        if (!includeSelf && taskRecord(r)->id == writerId) continue;
        unsigned char* area = static_cast<unsigned char*>(getAbsolute(r->writing));
        unsigned char* index = nullptr;
        for (unsigned int k = 0; k < count; ++k) {
            unsigned char& byte = area[bits[k] >> 3];
            const unsigned char mask = (unsigned char)(0x80u >> (bits[k] & 7u));
            if (byte & mask) continue;
            byte |= mask;
            if (!index) index = indexOf(r, r->writing);
            if (index) markIndex(index, level2, bits[k]);
        }
    }
    return 0;
}

namespace {

// Flags first + j of every set bit j of mask, in an area.
void raiseMany(unsigned char* bits, unsigned int first, uint64_t mask) {
    if (mask == ~0ull) {
        // 64 flags from the most significant bit down: 8 or 9 bytes.
        unsigned char* at = bits + (first >> 3);
        const unsigned int shift = first & 7u;
        uint64_t word;
        memcpy(&word, at, 8);
        word |= __builtin_bswap64(~0ull >> shift);
        memcpy(at, &word, 8);
        if (shift) at[8] |= (unsigned char)(0xFFu << (8 - shift));
        return;
    }
    for (; mask; mask &= mask - 1) {
        unsigned int n = first + (unsigned int)__builtin_ctzll(mask);
        bits[n >> 3] |= (unsigned char)(0x80u >> (n & 7u));
    }
}

}  // namespace

kerr_t TaskItemList::setDirtyFlags(unsigned int mode, unsigned int first, uint64_t mask, unsigned int writerId,
                                   unsigned char includeSelf, bool local) {
    if (!mask) return 0;
    const unsigned int last = first + 63u - (unsigned int)__builtin_clzll(mask);
    first += (unsigned int)__builtin_ctzll(mask);
    mask >>= __builtin_ctzll(mask);
    if (local && m_Dummy) raiseMany(m_Dummy, first, mask);
    if (!m_Origin) return 0;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
        if (r->mask & mode) continue;
        if (!includeSelf && taskRecord(r)->id == writerId) continue;
        if (!r->writing) continue;
        raiseMany(static_cast<unsigned char*>(getAbsolute(r->writing)), first, mask);
        if (unsigned char* index = indexOf(r, r->writing)) {
            for (unsigned int w = first >> 6; w <= last >> 6; ++w) markIndex(index, w << 6);
        }
    }
    return 0;
}

kerr_t TaskItemList::setImportFlag(unsigned int mode, unsigned int bit, unsigned int writerId,
                                   unsigned char includeSelf) {
    raise<&_T_APP_INFO::importFlags>(mode, bit, writerId, includeSelf);
    return 0;
}

kerr_t TaskItemList::setImportSearcher(unsigned int mode, unsigned int bit, unsigned int writerId,
                                       unsigned char includeSelf) {
    raise<&_T_APP_INFO::importSearcher>(mode, bit, writerId, includeSelf);
    return 0;
}

kerr_t TaskItemList::setDirtyFlag(unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return MMS_E_ARG;
    if (m_DirtySize) {
        memset(getAbsolute(r->areas), 0xFF, m_DirtySize);
        fillIndex(indexOf(r, r->areas), true);
    }
    return 0;
}

kerr_t TaskItemList::resetDirtyFlag(unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return MMS_E_ARG;
    if (m_DirtySize) {
        memset(getAbsolute(r->areas), 0x00, m_DirtySize);
        fillIndex(indexOf(r, r->areas), false);
    }
    return 0;
}

kerr_t TaskItemList::exchangeDirtyArea(int64_t* area, int64_t base, unsigned int count) const {
    if (!area || count <= 1) return 0;
    int64_t last = base + (int64_t)(count - 1) * m_DirtySize;
    *area = (*area >= last) ? base : *area + m_DirtySize;
    return 0;
}

kerr_t TaskItemList::exchangeSettingDirtyArea(unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return MMS_E_NO_ITEM;
    return exchangeDirtyArea(&r->writing, r->areas, r->count);
}

kerr_t TaskItemList::exchangeGettingDirtyArea(unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return MMS_E_NO_ITEM;
    return exchangeDirtyArea(&r->reading, r->areas, r->count);
}

kerr_t TaskItemList::getTransactionDirty(unsigned int* out, unsigned int id) const {
    if (!out || !m_Origin) return MMS_E_ARG;
    _T_APP_INFO* r = find(id);
    if (!r || !r->importSearcher) return MMS_E_ARG;
    if (CommonFunction::isDirty(static_cast<unsigned char*>(getAbsolute(r->importSearcher)), 0)) {
        *out = 1;
        return 0;
    }
    if (!r->importFlags) return MMS_E_ARG;
    *out = (unsigned int)CommonFunction::isDirty(static_cast<unsigned char*>(getAbsolute(r->importFlags)), 0);
    return 0;
}


kerr_t DirtyFlagHolder::set(unsigned int bit) {
    if (!m_List) return MMS_E_ARG;
    return m_List->setDirtyFlag(m_NotifyMode, bit, m_WriterId, m_IncludeSelf, m_LocalFlagMode);
}

kerr_t DirtyFlagHolder::setMany(unsigned int first, uint64_t mask) {
    if (!m_List) return MMS_E_ARG;
    return m_List->setDirtyFlags(m_NotifyMode, first, mask, m_WriterId, m_IncludeSelf, m_LocalFlagMode);
}

kerr_t DirtyFlagHolder::setImportFlag(unsigned int bit) {
    if (!m_List) return MMS_E_ARG;
    return m_List->setImportFlag(m_NotifyMode, bit, m_WriterId, m_IncludeSelf);
}

kerr_t DirtyFlagHolder::setImportSearcher(unsigned int bit) {
    if (!m_List) return MMS_E_ARG;
    return m_List->setImportSearcher(m_NotifyMode, bit, m_WriterId, m_IncludeSelf);
}

}  // namespace MMS
