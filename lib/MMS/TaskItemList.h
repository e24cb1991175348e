// Change flags per subscribing task.
//
// Each root keeps, for every task subscribed to its field, one or more
// change-flag areas (one bit per dirty-bit number) and two import areas. The
// list lives in memory that may be mapped at different addresses, so every
// link in it is a byte offset from the list origin, never a pointer.
#ifndef MMS_TASKITEMLIST_H
#define MMS_TASKITEMLIST_H

#include <stdint.h>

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

// The current record of the cursor, advancing it; null at the end.
T_TASK_ITEM* getTaskItem(T_TASK_LIST* list);

class IDirtyFlagHolder {
public:
    virtual ~IDirtyFlagHolder() {}
    virtual kerr_t set(unsigned int bit) = 0;
    virtual kerr_t setImportFlag(unsigned int bit) = 0;
    virtual kerr_t setImportSearcher(unsigned int bit) = 0;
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

    _T_APP_INFO* find(unsigned int id) const;
    _T_APP_INFO* front() const;
    unsigned int getReferenceCount(unsigned int id) const;
    unsigned char* getTaskDirtyMem(unsigned int id) const;
    unsigned char* getTaskImportFlagMem(unsigned int id) const;
    unsigned char* getTaskImportSearcherMem(unsigned int id) const;
    unsigned char* getTaskFlag(unsigned int id, const IFlagSelector& selector) const;

    // Raise bit in every record whose mask shares nothing with mode and which
    // is not the writer (unless includeSelf); with local also in the local area.
    kerr_t setDirtyFlag(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf,
                        bool local);
    kerr_t setImportFlag(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf);
    kerr_t setImportSearcher(unsigned int mode, unsigned int bit, unsigned int writerId, unsigned char includeSelf);
    // Every bit of the task's area 0 set / cleared.
    kerr_t setDirtyFlag(unsigned int id);
    kerr_t resetDirtyFlag(unsigned int id);
    kerr_t exchangeSettingDirtyArea(unsigned int id);
    kerr_t exchangeGettingDirtyArea(unsigned int id);
    kerr_t getTransactionDirty(unsigned int* out, unsigned int id) const;

    void* getListOrigin() const { return m_Origin; }
    int64_t getFrontTaskItem() const;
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

    unsigned char m_Owner;
    void* m_Origin;
    unsigned int m_DirtySize;
    unsigned int m_ImportFlagSize;
    unsigned char* m_Dummy;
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
