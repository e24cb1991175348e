#include "MMS/TaskItemList.h"

#include <string.h>

#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/MMSSystem.h"

namespace MMS {

T_TASK_ITEM* getTaskItem(T_TASK_LIST* list) {
    if (!list || !list->origin || list->offset == 0) return nullptr;
    T_TASK_ITEM* item = reinterpret_cast<T_TASK_ITEM*>(static_cast<char*>(list->origin) + list->offset);
    list->offset = item->next;
    return item;
}

TaskItemList::TaskItemList() : m_Owner(0), m_Origin(nullptr), m_DirtySize(0), m_ImportFlagSize(0), m_Dummy(nullptr) {}

TaskItemList::~TaskItemList() { mmsFree(m_Dummy); }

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
    return 0;
}

kerr_t TaskItemList::joint(void* origin) {
    if (!origin || m_Origin) return MMS_E_ARG;
    m_Origin = origin;
    m_Owner = 0;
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
    unsigned long long areaBytes = (unsigned long long)count * m_DirtySize;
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
        return 0;
    }
    while (last->next) last = record(last->next);
    last->next = getRelative(r);
    r->previous = getRelative(last);
    taskRecord(last)->next = r->taskRecord;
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

TaskItemList::_T_APP_INFO* TaskItemList::find(unsigned int id) const {
    if (!m_Origin) return nullptr;
    for (_T_APP_INFO* r = record(header()->first); r; r = record(r->next)) {
        if (taskRecord(r)->id == id) return r;
    }
    return nullptr;
}

TaskItemList::_T_APP_INFO* TaskItemList::front() const { return m_Origin ? record(header()->first) : nullptr; }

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
    raise<&_T_APP_INFO::writing>(mode, bit, writerId, includeSelf);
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
    if (m_DirtySize) memset(getAbsolute(r->areas), 0xFF, m_DirtySize);
    return 0;
}

kerr_t TaskItemList::resetDirtyFlag(unsigned int id) {
    _T_APP_INFO* r = find(id);
    if (!r) return MMS_E_ARG;
    if (m_DirtySize) memset(getAbsolute(r->areas), 0x00, m_DirtySize);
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

int64_t TaskItemList::getFrontTaskItem() const {
    _T_APP_INFO* r = front();
    return r ? r->taskRecord : 0;
}

kerr_t DirtyFlagHolder::set(unsigned int bit) {
    if (!m_List) return MMS_E_ARG;
    return m_List->setDirtyFlag(m_NotifyMode, bit, m_WriterId, m_IncludeSelf, m_LocalFlagMode);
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
