// Change flags per subscribing task.
//
// Each root keeps, for every task subscribed to its field, one or more
// change-flag areas (one bit per dirty-bit number) and two import areas. The
// list lives in memory that may be mapped at different addresses, so every
// link in it is a byte offset from the list origin, never a pointer.
//
// Behind the consecutive change-flag areas of a record, in the same block,
// lies one skip index per area, so that a change walk passes clear stretches
// a word at a time instead of testing every summary bit: level 1 has one bit
// per 64-bit word of the area, level 2 one bit per word of level 1. A clear
// index bit promises a clear word; a set one only that the word may hold a
// set flag (clearing flags leaves the index, and the walks tidy it up). So
// every set flag has its word marked, and raising a set flag again skips the index.
#ifndef MMS_TASKITEMLIST_H
#define MMS_TASKITEMLIST_H

#include <stdint.h>
#include <string.h>

#include <atomic>

#include "MMS/MMSStatus.h"
#include "klib/klib_status.h"

namespace MMS {

class SharedMemWrapper;

// Cursor over the task records of a root: the list origin and the offset of
// the next record (0 = no more).
struct T_TASK_LIST {
    void* origin;
    int64_t offset;
};

// One 16-byte task record.
struct T_TASK_ITEM {
    int64_t next;
    uint32_t id;
    uint32_t reserved;
};

// The current record of the cursor, advancing it; null at the end. Inline:
// every wake-up walks the list with it.
inline T_TASK_ITEM* getTaskItem(T_TASK_LIST* list) {
    if (!list || !list->origin || list->offset == 0) return nullptr;
    T_TASK_ITEM* item = reinterpret_cast<T_TASK_ITEM*>(static_cast<char*>(list->origin) + list->offset);
    list->offset = item->next;
    return item;
}

class IDirtyFlagHolder {
public:
    virtual ~IDirtyFlagHolder() {}
    virtual kerr_t set(unsigned int bit) = 0;
    virtual kerr_t setImportFlag(unsigned int bit) = 0;
    virtual kerr_t setImportSearcher(unsigned int bit) = 0;
    // set(first + j) for every set bit j of mask, lowest first.
    virtual kerr_t setMany(unsigned int first, uint64_t mask) {
        kerr_t rc = 0;
        for (; mask; mask &= mask - 1) rc = set(first + (unsigned int)__builtin_ctzll(mask));
        return rc;
    }
};

class TaskItemList {
public:
    // Subscriber record in the list memory.
    struct _T_APP_INFO {
        int64_t previous;
        int64_t next;
        int64_t areas;        // area 0 of count consecutive change-flag areas
        uint32_t count;
        int64_t writing;      // where new changes are raised
        int64_t reading;      // what reads, queries and exports look at and clear
        int64_t taskRecord;
        uint32_t mask;        // notify modes sharing a bit with it raise nothing here
        uint16_t referenceCount;
        int64_t importFlags;
        int64_t importSearcher;
    };

    // Picks one area of a subscriber record.
    class IFlagSelector {
    public:
        virtual ~IFlagSelector() {}
        virtual int64_t select(const _T_APP_INFO& record) const = 0;
    };
    class DirtyFlagSelector : public IFlagSelector {
    public:
        int64_t select(const _T_APP_INFO& record) const override { return record.writing; }
    };
    class ImportFlagSelector : public IFlagSelector {
    public:
        int64_t select(const _T_APP_INFO& record) const override { return record.importFlags; }
    };
    class ImportSearcherSelector : public IFlagSelector {
    public:
        int64_t select(const _T_APP_INFO& record) const override { return record.importSearcher; }
    };

    TaskItemList();
    virtual ~TaskItemList();

    kerr_t createMemoryArea(SharedMemWrapper* memory);
    kerr_t joint(void* origin);
    // Forgets a joined list without touching it.
    void forgetJoint() {
        if (!m_Owner) m_Origin = nullptr;
    }
    kerr_t clear(SharedMemWrapper* memory);
    kerr_t setDirtySize(unsigned int bytes);
    kerr_t setImportFlagSize(unsigned int bytes);
    kerr_t deleteDummyMemory();

    kerr_t append(SharedMemWrapper* memory, unsigned int mask, unsigned int id, unsigned int count);
    kerr_t appendItem(SharedMemWrapper* memory, unsigned int mask, unsigned int id, unsigned int count);
    kerr_t erase(SharedMemWrapper* memory, unsigned int id);
    kerr_t eraseItem(SharedMemWrapper* memory, unsigned int id);

    _T_APP_INFO* find(unsigned int id) const {
        if (!m_Origin) return nullptr;
        for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
            if (taskRecord(r)->id == id) return r;
        }
        return nullptr;
    }
    _T_APP_INFO* front() const { return m_Origin ? record(header()->first) : nullptr; }
    unsigned int getReferenceCount(unsigned int id) const;
    unsigned char* getTaskDirtyMem(unsigned int id) const;
    // The task's reading area and its skip index; false for an unknown task.
    bool getTaskDirtyView(unsigned int id, unsigned char** area, unsigned char** index) const {
        _T_APP_INFO* r = find(id);
        if (!r) return false;
        *area = static_cast<unsigned char*>(getAbsolute(r->reading));
        *index = indexOf(r, r->reading);
        return true;
    }
    // The task's reading area and its record, whose skip index
    // readingIndex gives only when a search goes beyond the near words; null
    // for an unknown task.
    unsigned char* getTaskReadingArea(unsigned int id, const _T_APP_INFO** record) const {
        const _T_APP_INFO* r = find(id);
        if (!r) return nullptr;
        *record = r;
        return static_cast<unsigned char*>(getAbsolute(r->reading));
    }
    unsigned char* readingIndex(const _T_APP_INFO* record) const { return indexOf(record, record->reading); }
    // The first set flag at or after bit `from` of an area with its skip
    // index, or the area's bit count when there is none. Index bits of words
    // found clear are cleared on the way.
    unsigned int nextDirtyBit(const unsigned char* area, unsigned char* index, unsigned int from) const {
        unsigned int bit;
        if (area && nearDirtyBit(area, m_DirtySize, from, &bit)) return bit;
        return nextDirtyBitBeyond(area, index, from);
    }
    // The first set flag at or after bit `from` when it lies in the word
    // where the search starts or the next three (a collection element of a
    // hundred or so flags away), as most finds do; false when those words
    // are clear or pass the area's `bytes`.
    static bool nearDirtyBit(const unsigned char* area, unsigned int bytes, unsigned int from, unsigned int* bit) {
        const unsigned long long at = (unsigned long long)(from >> 6) * 8;
        if (__builtin_expect(at + 32 > bytes, 0)) return false;
        uint64_t word;
        memcpy(&word, area + at, 8);
        word = __builtin_bswap64(word) & (~0ull >> (from & 63));
        if (word) {
            *bit = (from & ~63u) + (unsigned int)__builtin_clzll(word);
            return true;
        }
#pragma GCC unroll 3
        for (unsigned int k = 1; k < 4; ++k) {
            memcpy(&word, area + at + 8 * k, 8);
            if (word) {
                *bit = (from & ~63u) + 64 * k + (unsigned int)__builtin_clzll(__builtin_bswap64(word));
                return true;
            }
        }
        return false;
    }
    unsigned char* getTaskImportFlagMem(unsigned int id) const;
    unsigned char* getTaskImportSearcherMem(unsigned int id) const;
    unsigned char* getTaskFlag(unsigned int id, const IFlagSelector& selector) const;

    // Raise bit in every record whose mask shares nothing with mode and which
    // is not the writer (unless includeSelf); with local also in the local area.
    kerr_t setDirtyFlag(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf,
                        bool local);
    // The same for count flags at once.
    kerr_t setDirtyFlags(unsigned int mode, const unsigned int* bits, unsigned int count, unsigned int writerId,
                         unsigned char includeSelf, bool local);
    // setDirtyFlags for one to four flags outside the local mode: a write's
    // element flag and the summary bits above it (an element three levels
    // down). Inline: every changing write raises them. Records that take
    // nothing (another notify mode, no area, the writer unless it raises too)
    // up to the first that may are passed over at once; from there the
    // flags' bytes and masks are worked out once and tested without a loop
    // (the unused places repeat the first flag), so that a subscriber whose
    // flags are all set already costs four tests, and only then is a record
    // compared with the writer's.
    __attribute__((always_inline)) void raiseFew(unsigned int mode, const unsigned int* bits, unsigned int count,
                                                 unsigned int writerId, unsigned char includeSelf) {
        char* const origin = static_cast<char*>(m_Origin);
        if (!origin) return;
        auto at = [origin](int64_t offset) __attribute__((always_inline)) {
            return offset ? reinterpret_cast<_T_APP_INFO*>(origin + offset) : nullptr;
        };
        auto otherMode = [mode](const _T_APP_INFO* r)
                             __attribute__((always_inline)) { return (r->mask & mode) || !r->writing; };
        auto isWriter = [&](const _T_APP_INFO* r) __attribute__((always_inline)) {
            return !includeSelf && reinterpret_cast<const T_TASK_ITEM*>(origin + r->taskRecord)->id == writerId;
        };
        // With the walk array, the records that may take a flag go to a
        // small loop of its own, which keeps the flags' places in registers.
        if (_T_APP_INFO* const* walk = m_Walk.load(std::memory_order_acquire)) {
            _T_APP_INFO* const* const end = walk + m_WalkCount;
            while (walk != end && (otherMode(*walk) || isWriter(*walk))) ++walk;
            if (walk != end) raiseWalk(walk, end, mode, bits, count, writerId, includeSelf);
            return;
        }
        _T_APP_INFO* r = at(header()->first);
        while (r && (otherMode(r) || isWriter(r))) r = at(r->next);
        if (!r) return;
        const unsigned int b0 = bits[0], b1 = bits[count > 1 ? 1 : 0], b2 = bits[count > 2 ? 2 : 0],
                           b3 = bits[count > 3 ? 3 : 0];
        const unsigned int at0 = b0 >> 3, at1 = b1 >> 3, at2 = b2 >> 3, at3 = b3 >> 3;
        const unsigned int m0 = 0x80u >> (b0 & 7u), m1 = 0x80u >> (b1 & 7u), m2 = 0x80u >> (b2 & 7u),
                           m3 = 0x80u >> (b3 & 7u);
        // The usual notify mode 0 takes every record with an area.
        const bool anyMode = mode != 0;
        for (; r; r = at(r->next)) {
            if (anyMode ? otherMode(r) : !r->writing) continue;
            unsigned char* area = reinterpret_cast<unsigned char*>(origin + r->writing);
            if ((area[at0] & m0) && (area[at1] & m1) && (area[at2] & m2) && (area[at3] & m3)) continue;
            if (isWriter(r)) continue;
            raiseInto(r, area, bits, count);
        }
    }
    // The same for the flags first + j of every set bit j of mask (lowest first).
    kerr_t setDirtyFlags(unsigned int mode, unsigned int first, uint64_t mask, unsigned int writerId,
                         unsigned char includeSelf, bool local);
    kerr_t setImportFlag(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf);
    kerr_t setImportSearcher(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf);
    // Every bit of the task's area 0 set / cleared.
    kerr_t setDirtyFlag(unsigned int id);
    kerr_t resetDirtyFlag(unsigned int id);
    kerr_t exchangeSettingDirtyArea(unsigned int id);
    kerr_t exchangeGettingDirtyArea(unsigned int id);
    kerr_t getTransactionDirty(unsigned int* out, unsigned int id) const;

    void* getListOrigin() const { return m_Origin; }
    int64_t getFrontTaskItem() const {
        _T_APP_INFO* r = front();
        return r ? r->taskRecord : 0;
    }
    unsigned int getDirtyMemSize() const { return m_DirtySize; }
    unsigned int getImportFlagMemSize() const { return m_ImportFlagSize; }
    unsigned char* getDummyMemory() const { return m_Dummy; }
    void* getAbsolute(int64_t offset) const { return static_cast<char*>(m_Origin) + offset; }
    int64_t getRelative(const void* pointer) const {
        return static_cast<const char*>(pointer) - static_cast<const char*>(m_Origin);
    }
    kerr_t exchangeDirtyArea(int64_t* area, int64_t base, unsigned int count) const;

private:
    struct Header {
        int64_t first;
    };
    Header* header() const { return static_cast<Header*>(m_Origin); }
    _T_APP_INFO* record(int64_t offset) const {
        return offset ? static_cast<_T_APP_INFO*>(getAbsolute(offset)) : nullptr;
    }
    T_TASK_ITEM* taskRecord(const _T_APP_INFO* r) const { return static_cast<T_TASK_ITEM*>(getAbsolute(r->taskRecord)); }
    void removeRecord(SharedMemWrapper* memory, _T_APP_INFO* r);
    void freeRecord(SharedMemWrapper* memory, _T_APP_INFO* r);
    template <int64_t _T_APP_INFO::*Area>
    void raise(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf);
    unsigned int nextDirtyBitBeyond(const unsigned char* area, unsigned char* index, unsigned int from) const;
    // Words of the skip index's level 1 and level 2 (level 2 comes first).
    unsigned int indexLevel1() const { return ((m_DirtySize + 7) / 8 + 63) / 64; }
    unsigned int indexLevel2() const { return (indexLevel1() + 63) / 64; }
    // Bytes of one area's skip index (0 without change flags).
    unsigned int indexBytes() const { return m_DirtySize ? (indexLevel1() + indexLevel2()) * 8 : 0; }
    unsigned char* indexOf(const _T_APP_INFO* r, int64_t area) const {
        if (!m_DirtySize || !r->areas) return nullptr;
        int64_t k = area == r->areas ? 0 : (area - r->areas) / (int64_t)m_DirtySize;
        unsigned long long areaBytes = (unsigned long long)r->count * m_DirtySize;
        return static_cast<unsigned char*>(getAbsolute(r->areas)) + ((areaBytes + 7) & ~7ull) +
               (size_t)k * indexBytes();
    }
    void markIndex(unsigned char* index, unsigned int bit) const { markIndex(index, indexLevel2(), bit); }
    void markIndex(unsigned char* index, unsigned int level2, unsigned int bit) const {
        const unsigned int w = bit >> 6, j = w >> 6;
        uint64_t word;
        unsigned char* l1 = index + (size_t)(level2 + j) * 8;
        memcpy(&word, l1, 8);
        if (word & (1ull << (w & 63))) return;  // a marked word has its level-2 bit too
        word |= 1ull << (w & 63);
        memcpy(l1, &word, 8);
        unsigned char* l2 = index + (size_t)(j >> 6) * 8;
        memcpy(&word, l2, 8);
        word |= 1ull << (j & 63);
        memcpy(l2, &word, 8);
    }
    void fillIndex(unsigned char* index, bool on) const;
    // raiseFew from walk on, over the walk array.
    __attribute__((always_inline)) void raiseWalk(_T_APP_INFO* const* walk, _T_APP_INFO* const* end, unsigned int mode,
                                                      const unsigned int* bits, unsigned int count, unsigned int writerId,
                                                      unsigned char includeSelf) {
        // Records whose flags are all set already, as most are, passed over in a
        // loop that keeps the flags' places in registers: nothing else is live in
        // it (notify mode 0, no call, no writer test). The top's flag (bit 0),
        // which a write's summary bits end with, is always tested: testing a flag
        // that is not raised only sends a record on to the full loop. The first
        // record that may take a flag hands the rest to raiseWalkRest.
        if (mode != 0 || (count > 3 && bits[3] != 0))
            return raiseWalkRest(walk, end, mode, bits, count, writerId, includeSelf);
        const char* const origin = static_cast<const char*>(m_Origin);
        const unsigned int b0 = bits[0], b1 = bits[count > 1 ? 1 : 0], b2 = bits[count > 2 ? 2 : 0];
        const unsigned int at0 = b0 >> 3, at1 = b1 >> 3, at2 = b2 >> 3;
        const unsigned char m0 = (unsigned char)(0x80u >> (b0 & 7u)), m1 = (unsigned char)(0x80u >> (b1 & 7u)),
                            m2 = (unsigned char)(0x80u >> (b2 & 7u));
        for (; walk != end; ++walk) {
            const int64_t writing = (*walk)->writing;
            if (!writing) continue;
            const unsigned char* area = reinterpret_cast<const unsigned char*>(origin + writing);
            if (!(area[0] & 0x80u) || !(area[at0] & m0) || !(area[at1] & m1) || !(area[at2] & m2)) break;
        }
        if (walk != end) raiseWalkRest(walk, end, mode, bits, count, writerId, includeSelf);
    }
    void raiseWalkRest(_T_APP_INFO* const* walk, _T_APP_INFO* const* end, unsigned int mode,
                       const unsigned int* bits, unsigned int count, unsigned int writerId, unsigned char includeSelf);
    // The count flags of bits raised in a record's writing area, and their
    // words marked in its index (a flag already set has its word marked).
    void raiseInto(const _T_APP_INFO* r, unsigned char* area, const unsigned int* bits, unsigned int count) {
        unsigned char* index = indexOf(r, r->writing);
        for (unsigned int k = 0; k < count; ++k) {
            unsigned char& byte = area[bits[k] >> 3];
            const unsigned char mask = (unsigned char)(0x80u >> (bits[k] & 7u));
            if (byte & mask) continue;
            byte |= mask;
            if (index) markIndex(index, bits[k]);
        }
    }
    // The walk array, made again after every change of the records.
    void rebuildWalk();
    void dropWalk();
    // Owners of a header are listed process-wide, so that a list joining a
    // header finds its owner (joint).
    void enlist();
    void delist();
    // Called by a list that joins this one's header: from then on records may
    // come and go through that list, unseen here, so this one walks its links
    // again. The joining list holds none of this one's locks and a write may
    // be walking the array, so it is only taken out of use here and freed
    // when this list's records next change.
    void joined();

    unsigned char m_Owner;
    void* m_Origin;
    unsigned int m_DirtySize;
    unsigned int m_ImportFlagSize;
    unsigned char* m_Dummy;
    // The records in list order, for the raising to walk without following
    // links; only in an owner's list that no other list has joined (the
    // other could add or remove records unseen), else null. Made on append
    // and removal, under the same locks as the links; m_RetiredWalk and
    // m_Joined change under the owners' registry lock.
    std::atomic<_T_APP_INFO**> m_Walk;
    unsigned int m_WalkCount;
    _T_APP_INFO** m_RetiredWalk;  // taken out of use by joined()
    bool m_Joined;
    TaskItemList* m_NextOwner;
};

// Carries who wrote and what kind of change it is down the tree to the
// element that changed.
class DirtyFlagHolder : public IDirtyFlagHolder {
public:
    DirtyFlagHolder(TaskItemList* list, unsigned char includeSelf, unsigned int writerId)
        : m_List(list), m_NotifyMode(0), m_IncludeSelf(includeSelf), m_WriterId(writerId), m_LocalFlagMode(false) {}
    DirtyFlagHolder(TaskItemList* list, unsigned int notifyMode, unsigned char includeSelf, unsigned int writerId)
        : m_List(list),
          m_NotifyMode(notifyMode),
          m_IncludeSelf(includeSelf),
          m_WriterId(writerId),
          m_LocalFlagMode(false) {}

    kerr_t set(unsigned int bit) override;
    kerr_t setMany(unsigned int first, uint64_t mask) override;
    // set for count flags, in their order.
    __attribute__((always_inline)) kerr_t setEach(const unsigned int* bits, unsigned int count) {
        if (!m_List) return MMS_E_ARG;
        if (!m_LocalFlagMode && count - 1u < 4u) {
            m_List->raiseFew(m_NotifyMode, bits, count, m_WriterId, m_IncludeSelf);
            return 0;
        }
        return m_List->setDirtyFlags(m_NotifyMode, bits, count, m_WriterId, m_IncludeSelf, m_LocalFlagMode);
    }
    kerr_t setImportFlag(unsigned int bit) override;
    kerr_t setImportSearcher(unsigned int bit) override;
    kerr_t changeSubscribeMode(unsigned int mode) {
        m_NotifyMode = mode;
        return 0;
    }
    kerr_t changeLocalFlagMode(bool on) {
        m_LocalFlagMode = on;
        return 0;
    }
    unsigned int getSubscribeMode() const { return m_NotifyMode; }
    TaskItemList* getList() const { return m_List; }

private:
    TaskItemList* m_List;
    unsigned int m_NotifyMode;
    unsigned char m_IncludeSelf;
    unsigned int m_WriterId;
    bool m_LocalFlagMode;
};

}  // namespace MMS

#endif
