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

// Names compared by length and bytes, each bounded to 24 characters.
bool sameName(const char* a, const char* b) {
    unsigned int la = mmsStrnlen(a, MMS_NAME_SIZE), lb = mmsStrnlen(b, MMS_NAME_SIZE);
    return la == lb && memcmp(a, b, la) == 0;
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
    if (!root || !entry) {
        delete root;
        mmsFree(entry);
        return MMS_E_NOMEM;
    }
    if (status < 0) {
        delete root;
        mmsFree(entry);
        return status;
    }
    memset(entry, 0, sizeof *entry);
    entry->root = root;
    kerr_t rc = appendItem(name, entry);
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

RootList::T_ROOT_INFO* RootList::find(const char* name) const {
    if (!name) return nullptr;
    for (T_ROOT_INFO* e = m_First; e; e = e->next) {
        if (sameName(e->name, name)) return e;
    }
    return nullptr;
}

kerr_t RootList::appendItem(const char* name, T_ROOT_INFO* entry) {
    if (!name || !entry) return MMS_E_ARG;
    T_ROOT_INFO* last = nullptr;
    for (T_ROOT_INFO* e = m_First; e; e = e->next) {
        if (e->root && sameName(e->name, name)) return MMS_E_EXISTS;
        last = e;
    }
    kerr_t rc = StringConverter::nodeNameCopy(entry->name, name);
    if (rc < 0) return rc;
    entry->previous = last;
    entry->next = nullptr;
    if (last) last->next = entry;
    else m_First = entry;
    return 0;
}

kerr_t RootList::destroy(const char* name) {
    if (!name) return MMS_E_ARG;
    T_ROOT_INFO* e = find(name);
    if (!e) return 0;
    delete e->root;
    if (e->previous) e->previous->next = e->next;
    else m_First = e->next;
    if (e->next) e->next->previous = e->previous;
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

unsigned int RootList::getNum() const {
    unsigned int n = 0;
    for (T_ROOT_INFO* e = m_First; e; e = e->next) ++n;
    return n;
}

Root* RootList::get(const char* name) const {
    T_ROOT_INFO* e = find(name);
    return e ? e->root : nullptr;
}

Root* RootList::get(unsigned int n) const {
    T_ROOT_INFO* e = m_First;
    for (; e && n; --n) e = e->next;
    return e ? e->root : nullptr;
}

kerr_t RootList::getIdentifier(char* buffer, unsigned int n) const {
    if (!buffer) return MMS_E_ARG;
    T_ROOT_INFO* e = m_First;
    for (; e && n; --n) e = e->next;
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
    if (!name || !entry) return MMS_E_ARG;
    T_LINK_ROOT_INFO* last = nullptr;
    for (T_LINK_ROOT_INFO* e = m_First; e; e = e->next) {
        if (e->head && sameName(e->name, name)) return MMS_E_EXISTS;
        last = e;
    }
    kerr_t rc = StringConverter::nodeNameCopy(entry->name, name);
    if (rc < 0) return rc;
    entry->previous = last;
    entry->next = nullptr;
    if (last) last->next = entry;
    else m_First = entry;
    return 0;
}

kerr_t RootLinkList::destroy(const char* name) {
    if (!name) return MMS_E_ARG;
    for (T_LINK_ROOT_INFO* e = m_First; e; e = e->next) {
        if (!sameName(e->name, name)) continue;
        if (e->previous) e->previous->next = e->next;
        else m_First = e->next;
        if (e->next) e->next->previous = e->previous;
        mmsFree(e->head);
        mmsFree(e);
        return 0;
    }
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

unsigned int RootLinkList::getLinkNum() const {
    unsigned int n = 0;
    for (T_LINK_ROOT_INFO* e = m_First; e; e = e->next) ++n;
    return n;
}

T_LINK_LIST* RootLinkList::getLinkIndex(unsigned int n) const {
    T_LINK_ROOT_INFO* e = m_First;
    for (; e && n; --n) e = e->next;
    return e ? e->head : nullptr;
}

T_LINK_LIST* RootLinkList::getLinkList(const char* name) const {
    if (!name) return nullptr;
    for (T_LINK_ROOT_INFO* e = m_First; e; e = e->next) {
        if (sameName(e->name, name)) return e->head;
    }
    return nullptr;
}

}  // namespace MMS
