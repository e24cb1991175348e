#include "MMS/RootList.h"

#include <string.h>

#include <new>

#include "MMS/MMSStatus.h"
#include "MMS/Root.h"
#include "MMS/StringConverter.h"

namespace MMS {

MMS_DEFINE_ALLOCATORS(RootList)
MMS_DEFINE_ALLOCATORS(RootLinkList)

namespace {

// The root list and the root link list are both doubly linked lists of named
// entries (previous, next, a payload, name); their walks live here once.
template <typename Entry>
Entry* findNamed(Entry* first, const char* name) {
    if (!name) return nullptr;
    for (Entry* e = first; e; e = e->next) {
        if (StringConverter::isSameName(e->name, name)) return e;
    }
    return nullptr;
}

template <typename Entry>
Entry* entryAt(Entry* first, unsigned int n) {
    Entry* e = first;
    for (; e && n; --n) e = e->next;
    return e;
}

template <typename Entry>
unsigned int countEntries(const Entry* first) {
    unsigned int n = 0;
    for (const Entry* e = first; e; e = e->next) ++n;
    return n;
}

// Names the entry and links it last; a name an entry with a payload has is refused.
template <typename Entry, typename Payload>
kerr_t appendNamed(Entry** first, const char* name, Entry* entry, Payload* Entry::*payload) {
    if (!name || !entry) return MMS_E_ARG;
    Entry* last = nullptr;
    for (Entry* e = *first; e; e = e->next) {
        if (e->*payload && StringConverter::isSameName(e->name, name)) return MMS_E_EXISTS;
        last = e;
    }
    kerr_t rc = StringConverter::nodeNameCopy(entry->name, name);
    if (rc < 0) return rc;
    entry->previous = last;
    entry->next = nullptr;
    if (last) last->next = entry;
    else *first = entry;
    return 0;
}

template <typename Entry>
void unlinkEntry(Entry** first, Entry* e) {
    if (e->previous) e->previous->next = e->next;
    else *first = e->next;
    if (e->next) e->next->previous = e->previous;
}

}  // namespace

RootList::RootList(kerr_t* status, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
                   ISharedMemory* subscriberMemory)
    : m_First(nullptr) {
    m_StructureMemory = new (std::nothrow) SharedMemWrapper(structureMemory);
    m_ValueMemory = new (std::nothrow) SharedMemWrapper(valueMemory);
    m_SubscriberMemory = new (std::nothrow) SharedMemWrapper(subscriberMemory);
    if (status) *status = (m_StructureMemory && m_ValueMemory && m_SubscriberMemory) ? 0 : MMS_E_INTERNAL;
}

RootList::~RootList() {
    clear();
    delete m_StructureMemory;
    delete m_ValueMemory;
    delete m_SubscriberMemory;
}

kerr_t RootList::adopt(const char* name, Root* root, kerr_t status) {
    T_ROOT_INFO* entry = static_cast<T_ROOT_INFO*>(mmsMalloc(sizeof(T_ROOT_INFO)));
    kerr_t rc = (!root || !entry) ? MMS_E_NOMEM : status;
    if (rc >= 0) {
        memset(entry, 0, sizeof *entry);
        entry->root = root;
        rc = appendItem(name, entry);
    }
    if (rc < 0) {
        delete root;
        mmsFree(entry);
    }
    return rc;
}

kerr_t RootList::append(const char* name, const char* topName, unsigned int collections, unsigned int parameters,
                        unsigned int stringSize) {
    if (!m_StructureMemory || !m_ValueMemory || !m_SubscriberMemory) return MMS_E_INTERNAL;
    kerr_t status = MMS_E_INTERNAL;
    Root* root = new (std::nothrow) Root(&status, m_StructureMemory, m_ValueMemory, m_SubscriberMemory, topName,
                                         collections, parameters, stringSize);
    return adopt(name, root, status);
}

kerr_t RootList::append(const char* name, const sharedRootInfo& info) {
    if (!m_StructureMemory || !m_ValueMemory || !m_SubscriberMemory) return MMS_E_INTERNAL;
    kerr_t status = MMS_E_INTERNAL;
    Root* root = new (std::nothrow) Root(&status, m_StructureMemory, m_ValueMemory, m_SubscriberMemory, info);
    return adopt(name, root, status);
}

kerr_t RootList::append(const char* name, const sharedRootInfo& info, unsigned char mode, bool takeOver) {
    if (!m_StructureMemory || !m_ValueMemory || !m_SubscriberMemory) return MMS_E_INTERNAL;
    kerr_t status = MMS_E_INTERNAL;
    Root* root =
        new (std::nothrow) Root(&status, m_StructureMemory, m_ValueMemory, m_SubscriberMemory, info, mode, takeOver);
    return adopt(name, root, status);
}

RootList::T_ROOT_INFO* RootList::find(const char* name) const { return findNamed(m_First, name); }

kerr_t RootList::appendItem(const char* name, T_ROOT_INFO* entry) {
    const kerr_t rc = appendNamed(&m_First, name, entry, &T_ROOT_INFO::root);
    if (rc >= 0) entry->nameLength = (unsigned int)strlen(entry->name);
    return rc;
}

kerr_t RootList::destroy(const char* name) {
    if (!name) return MMS_E_ARG;
    T_ROOT_INFO* e = find(name);
    if (!e) return 0;
    delete e->root;
    unlinkEntry(&m_First, e);
    mmsFree(e);
    return 0;
}

kerr_t RootList::clear() {
    T_ROOT_INFO* e = m_First;
    while (e) {
        T_ROOT_INFO* next = e->next;
        delete e->root;
        mmsFree(e);
        e = next;
    }
    m_First = nullptr;
    return 0;
}

unsigned int RootList::getNum() const { return countEntries(m_First); }

Root* RootList::getNamed(const char* name) const {
    T_ROOT_INFO* e = find(name);
    return e ? e->root : nullptr;
}

Root* RootList::get(unsigned int n) const {
    T_ROOT_INFO* e = entryAt(m_First, n);
    return e ? e->root : nullptr;
}

kerr_t RootList::getIdentifier(char* buffer, unsigned int n) const {
    if (!buffer) return MMS_E_ARG;
    T_ROOT_INFO* e = entryAt(m_First, n);
    if (!e) return MMS_E_NOT_FOUND;
    memcpy(buffer, e->name, sizeof e->name);
    return 0;
}

// ------------------------------------------------------------- root link list

RootLinkList::RootLinkList(kerr_t* status) : m_First(nullptr) {
    if (status) *status = 0;
}

RootLinkList::~RootLinkList() { clear(); }

kerr_t RootLinkList::append(const char* name) {
    T_LINK_ROOT_INFO* entry = static_cast<T_LINK_ROOT_INFO*>(mmsMalloc(sizeof(T_LINK_ROOT_INFO)));
    T_LINK_LIST* head = static_cast<T_LINK_LIST*>(mmsMalloc(sizeof(T_LINK_LIST)));
    if (!entry || !head) {
        mmsFree(entry);
        mmsFree(head);
        return MMS_E_NOMEM;
    }
    memset(entry, 0, sizeof *entry);
    memset(head, 0, sizeof *head);
    entry->head = head;
    kerr_t rc = appendItem(name, entry);
    if (rc < 0) {
        mmsFree(head);
        mmsFree(entry);
    }
    return rc;
}

kerr_t RootLinkList::appendItem(const char* name, T_LINK_ROOT_INFO* entry) {
    return appendNamed(&m_First, name, entry, &T_LINK_ROOT_INFO::head);
}

kerr_t RootLinkList::destroy(const char* name) {
    if (!name) return MMS_E_ARG;
    T_LINK_ROOT_INFO* e = findNamed(m_First, name);
    if (!e) return 0;
    unlinkEntry(&m_First, e);
    mmsFree(e->head);
    mmsFree(e);
    return 0;
}

kerr_t RootLinkList::clear() {
    T_LINK_ROOT_INFO* e = m_First;
    while (e) {
        T_LINK_ROOT_INFO* next = e->next;
        mmsFree(e->head);
        mmsFree(e);
        e = next;
    }
    m_First = nullptr;
    return 0;
}

unsigned int RootLinkList::getLinkNum() const { return countEntries(m_First); }

T_LINK_LIST* RootLinkList::getLinkIndex(unsigned int n) const {
    T_LINK_ROOT_INFO* e = entryAt(m_First, n);
    return e ? e->head : nullptr;
}

T_LINK_LIST* RootLinkList::getLinkList(const char* name) const {
    T_LINK_ROOT_INFO* e = findNamed(m_First, name);
    return e ? e->head : nullptr;
}

}  // namespace MMS
