// Ordered notification: a queue of "entry n of key table K has something
// new" that holds every entry at most once, in the order of its latest
// notice, so that a consumer works through changed entries oldest-first
// without scanning.
//
// Queue links are offsets from the queue anchor, never addresses, so the
// anchor and the key tables may live in memory that several parties map at
// different addresses (MMS::ISharedMemory). A second party reaches the queue
// through OrderedNotifySub.
//
// Every operation that touches the anchor, the tables or the queue holds the
// OS-wrapper semaphore given at construction (0: unguarded; the users then
// serialise the queue themselves).
#ifndef MMS_ORDEREDNOTIFYCORE_H
#define MMS_ORDEREDNOTIFYCORE_H

#include <stdint.h>

#include "MMS/ISetOrderedNotify.h"
#include "klib/klib_status.h"

namespace MMS {
class ISharedMemory;
}

namespace OrderedNotify {

// Queue anchor: offsets from the anchor itself to the first and last entry;
// 0 = none; both 0 = empty.
struct T_ORDERED_NOTIFY_INFO {
    int64_t head;
    int64_t tail;
};

// Queue entry: offsets from the anchor to the neighbours; 0 = none. An entry
// outside the queue has both offsets 0. Entries follow a 4-byte count in the
// key table buffer, so they are not 8-byte aligned and are only ever read and
// written byte-wise.
struct T_ORDERED_NOTIFY_LIST_ITEM {
    int64_t previous;
    int64_t next;
};
static_assert(sizeof(T_ORDERED_NOTIFY_LIST_ITEM) == 16, "queue entry layout");

// Key table record of the core: a key table buffer is a 32-bit entry count
// followed directly by that many queue entries (count x 16 + 4 bytes).
struct T_ORDERED_NOTIFY_NOTIFY_TABLE {
    char key[24];
    unsigned char* buffer;
    T_ORDERED_NOTIFY_NOTIFY_TABLE* next;
};

class IGetOrderedNotify {
public:
    // The oldest notice: 0 with the table's key (24 bytes) and the entry
    // number; 1 when the queue is empty.
    virtual kerr_t getFirst(char* name, unsigned int* index) = 0;
    virtual ~IGetOrderedNotify() {}
};

// A producer's handle on one key table; ended with release().
class SetOrderNotify : public ISetOrderedNotify {
public:
    SetOrderNotify(T_ORDERED_NOTIFY_INFO* anchor, unsigned int count, unsigned char* first, unsigned short semaphore);
    kerr_t release() override;
    kerr_t notify(unsigned int n) override;

private:
    ~SetOrderNotify() override {}

    T_ORDERED_NOTIFY_INFO* m_Anchor;
    unsigned int m_Count;
    unsigned char* m_First;
    unsigned short m_Semaphore;
};

class OrderedNotifyCore : public IGetOrderedNotify {
public:
    // The anchor comes from the memory interface, or without one from the
    // heap; a failed allocation leaves a core on which everything fails.
    OrderedNotifyCore(unsigned short semaphore, MMS::ISharedMemory* memory);
    ~OrderedNotifyCore() override;
    OrderedNotifyCore(const OrderedNotifyCore&) = delete;
    OrderedNotifyCore& operator=(const OrderedNotifyCore&) = delete;

    // Adds a key table of count entries; the key has 1 to 23 characters and
    // is new. 0 or 0x80000000.
    kerr_t create(const char* key, unsigned int count);
    // A new notifier over the named table, or null.
    ISetOrderedNotify* setOrderNotifyFactory(const char* key);
    kerr_t getFirst(char* name, unsigned int* index) override;
    // The named table's buffer and its size; only for a core over a memory
    // interface (the buffer is what other parties map).
    kerr_t getSharedList(const char* key, void** buffer, unsigned int* size) const;

    void* getAnchor() const { return m_Anchor; }

    kerr_t _create(const char* key, unsigned int count);
    ISetOrderedNotify* _setOrderNotifyFactory(const char* key);
    kerr_t _getFirst(char* name, unsigned int* index);
    kerr_t _getSharedList(const char* key, void** buffer, unsigned int* size) const;
    T_ORDERED_NOTIFY_NOTIFY_TABLE* findKeyTable(const char* key, unsigned int length) const;
    // The table and entry number of a queue offset.
    T_ORDERED_NOTIFY_NOTIFY_TABLE* findTable(unsigned int* index, int64_t offset) const;
    // Removes the head entry.
    void extractFirst();

private:
    void* allocate(unsigned int size) const;
    void release(void* block) const;

    T_ORDERED_NOTIFY_NOTIFY_TABLE* m_Tables;
    T_ORDERED_NOTIFY_INFO* m_Anchor;
    MMS::ISharedMemory* m_Memory;
    unsigned short m_Semaphore;
};

// The queue of another party: its anchor and semaphore.
class OrderedNotifySub {
public:
    OrderedNotifySub(unsigned short semaphore, void* anchor) : m_Anchor(anchor), m_Semaphore(semaphore) {}
    virtual ~OrderedNotifySub() {}
    // A notifier over a shared key table buffer, or null.
    ISetOrderedNotify* setOrderNotifyFactory(void* buffer);

private:
    void* m_Anchor;
    unsigned short m_Semaphore;
};

}  // namespace OrderedNotify

#endif
