/*
 * Implements the tree of named items in which the broker keeps its entries. A composite owns its
 * children in a doubly linked list; a leaf holds a field or repository pointer, a hold count and a
 * table of facades, and frees only the table. add, remove and item cut the first part off a
 * slash-separated path, look it up among the direct children and pass the rest to that child, so
 * each level handles one name. Nothing here takes a lock, so callers have to serialise access.
 */
#include "devctrl/MmsItem.h"

#include <string.h>

#include <new>

#include "devctrl/DevctrlShared_p.h"
#include "devctrl/IFacade.h"

namespace DeviceControl {

namespace {

constexpr kerr_t kInternal = (kerr_t)0x80000001;
constexpr kerr_t kCount = (kerr_t)0x80000007;
// This value and the next equal kRefused and kNotOwner in the broker, so the number alone does not
// tell which cause applied.
constexpr kerr_t kExists = (kerr_t)0x80000008;
constexpr kerr_t kUnsupportedItem = (kerr_t)0x8000000a;

// Length 0 stands for a terminated string, not for an empty one. Recursion keeps to this: rest is
// non-null only when restLength is above 0.
unsigned int boundedLength(const char* text, unsigned int length) {
    return length == 0 ? (unsigned int)strlen(text) : (unsigned int)strnlen(text, length);
}

}  // namespace

// --------------------------------------------------------------------- BaseItem

kerr_t BaseItem::add(const char*, unsigned int, NODE_TYPE) { return kUnsupportedItem; }
// Reached when a path goes on below an item whose type has no children of its own.
kerr_t BaseItem::remove(const char*, unsigned int) { return kUnsupportedItem; }
BaseItem* BaseItem::item(const char*, unsigned int) { return nullptr; }
const BaseItem* BaseItem::item(const char*, unsigned int) const { return nullptr; }

// ------------------------------------------------------------------ LeafMmsItem

LeafMmsItem::~LeafMmsItem() { delete[] m_Facades; }

kerr_t LeafMmsItem::setField(MMS::IField* field) {
    m_Field = field;
    return 0;
}
kerr_t LeafMmsItem::setCommandRepository(TCM::CommandRepository* repository) {
    m_Repository = repository;
    return 0;
}
kerr_t LeafMmsItem::setState(int state) {
    m_State = state;
    return 0;
}
kerr_t LeafMmsItem::setPermission(int permission) {
    m_Permission = permission;
    return 0;
}
kerr_t LeafMmsItem::setSetter(unsigned short setter) {
    m_Setter = setter;
    return 0;
}

kerr_t LeafMmsItem::addRef() {
    // Refused at the top, because wrapping to 0 would make a held entry look free to delete.
    if (m_Ref == 0xFFFFFFFFu) return kCount;
    ++m_Ref;
    return 0;
}

kerr_t LeafMmsItem::release() {
    // A release too many is refused; wrapping would leave a count that never gets back to 0.
    if (m_Ref == 0) return kCount;
    --m_Ref;
    return 0;
}

kerr_t LeafMmsItem::addFacade(IFacade* facade) {
    // The table grows 4, 8, 16 and so on, so the fifth facade causes the first copy. If the
    // allocation fails, the old table and its count are unchanged.
    if (m_FacadeCount == m_FacadeCapacity) {
        const unsigned int capacity = m_FacadeCapacity == 0 ? 4 : m_FacadeCapacity * 2;
        IFacade** grown = new (std::nothrow) IFacade*[capacity];
        if (grown == nullptr) return kNoMem;
        for (unsigned int i = 0; i < m_FacadeCount; ++i) grown[i] = m_Facades[i];
        delete[] m_Facades;
        m_Facades = grown;
        m_FacadeCapacity = capacity;
    }
    m_Facades[m_FacadeCount++] = facade;
    return 0;
}

bool LeafMmsItem::removeFacade(IFacade* facade) {
    for (unsigned int i = 0; i < m_FacadeCount; ++i) {
        if (m_Facades[i] != facade) continue;
        // The last pointer fills the gap, so order is not kept: removing A from A, B, C leaves C,
        // B. The capacity stays.
        m_Facades[i] = m_Facades[--m_FacadeCount];
        return true;
    }
    return false;
}

// --------------------------------------------------------------- MmsItemFactory

BaseMmsItem* MmsItemFactory::create(BaseItem::NODE_TYPE type) {
    switch (type) {
        case BaseItem::NODE_LEAF:
            return new (std::nothrow) LeafMmsItem;
        case BaseItem::NODE_COMPOSITE:
            return new (std::nothrow) CompositeMmsItem;
        // Null also stands for a failed allocation. CompositeMmsItem::add turns away unknown types
        // beforehand, so there it can read null as out of memory.
        default:
            return nullptr;
    }
}

// ------------------------------------------------------------- CompositeMmsItem

CompositeMmsItem::~CompositeMmsItem() {
    Child* child = m_First;
    while (child != nullptr) {
        // Read before the node is deleted. Deleting a composite item frees its whole subtree in
        // the same way.
        Child* next = child->next;
        delete child->item;
        delete child;
        child = next;
    }
}

kerr_t CompositeMmsItem::getGrandChildName(unsigned int* restLength, const char** rest, unsigned int* firstLength,
                                           const char* path, unsigned int length) {
    if (restLength == nullptr || rest == nullptr || firstLength == nullptr || path == nullptr) return kArg;
    // "Engine00//Mixing" has total 16, first 8 and consumed 10, which gives restLength 6 and rest
    // "Mixing". A run of slashes counts as one.
    const unsigned int total = boundedLength(path, length);
    unsigned int first = 0;
    while (first < total && path[first] != '/') ++first;
    // A trailing slash leaves rest null, so "Engine00/" names the same child as "Engine00". A
    // leading slash gives first 0, which find and add refuse.
    unsigned int consumed = first;
    while (consumed < total && path[consumed] == '/') ++consumed;
    *firstLength = first;
    *restLength = total - consumed;
    *rest = consumed < total ? path + consumed : nullptr;
    return 0;
}

// The lengths must match before the bytes are compared, so "Mix" does not find "Mixing". Names of
// kNameSize or longer cannot be stored and are turned away at once.
CompositeMmsItem::Child* CompositeMmsItem::find(const char* name, unsigned int length) const {
    if (name == nullptr || length == 0 || length >= kNameSize) return nullptr;
    for (Child* child = m_First; child != nullptr; child = child->next)
        if (strnlen(child->name, kNameSize) == length && memcmp(child->name, name, length) == 0) return child;
    return nullptr;
}

// Takes the whole text as one child name and does not split it at slashes.
BaseItem* CompositeMmsItem::search(const char* name, unsigned int length) {
    Child* child = name != nullptr ? find(name, boundedLength(name, length)) : nullptr;
    return child != nullptr ? child->item : nullptr;
}

const BaseItem* CompositeMmsItem::search(const char* name, unsigned int length) const {
    const Child* child = name != nullptr ? find(name, boundedLength(name, length)) : nullptr;
    return child != nullptr ? child->item : nullptr;
}

// Counts direct children only, by walking the list.
unsigned int CompositeMmsItem::childNum() const {
    unsigned int n = 0;
    for (Child* child = m_First; child != nullptr; child = child->next) ++n;
    return n;
}

kerr_t CompositeMmsItem::add(const char* path, unsigned int length, NODE_TYPE type) {
    MmsItemFactory factory;
    return add(path, length, type, &factory);
}

kerr_t CompositeMmsItem::add(const char* path, unsigned int length, NODE_TYPE type, MmsItemFactory* factory) {
    if (path == nullptr || type > NODE_COMPOSITE) return kArg;
    unsigned int first = 0, restLength = 0;
    const char* rest = nullptr;
    (void)getGrandChildName(&restLength, &rest, &first, path, length);
    if (first < 1 || first >= kNameSize) return kNotFound;
    if (factory == nullptr) return kNoMem;
    // For "Engine00/Mixing", this level finds or creates "Engine00" and hands "Mixing" with length
    // 6 down to it.
    if (rest != nullptr) {
        Child* child = find(path, first);
        if (child != nullptr) {
            if (child->item == nullptr) return kInternal;
            return child->item->add(rest, restLength, type);
        }
        BaseMmsItem* unit = factory->create(NODE_COMPOSITE);
        if (unit == nullptr) return kNoMem;
        // The list owns the unit only if this succeeds, so on failure it is deleted here.
        const kerr_t rc = add(path, first, unit);
        if (rc < 0) {
            delete unit;
            return rc;
        }
        // The downcast holds because the factory was asked for NODE_COMPOSITE.
        return static_cast<CompositeMmsItem*>(unit)->add(rest, restLength, type, factory);
    }
    BaseMmsItem* created = factory->create(type);
    if (created == nullptr) return kNoMem;
    const kerr_t rc = add(path, first, created);
    if (rc < 0) delete created;
    return rc;
}

// Takes ownership of the item on success only. Length 0 means a terminated name, which must be
// shorter than kNameSize.
kerr_t CompositeMmsItem::add(const char* name, unsigned int length, BaseItem* item) {
    if (name == nullptr || length >= kNameSize || item == nullptr) return kArg;
    if (length == 0) {
        length = (unsigned int)strnlen(name, kNameSize);
        if (length >= kNameSize || length == 0) return kArg;
    }
    if (find(name, length) != nullptr) return kExists;
    Child* child = new (std::nothrow) Child;
    if (child == nullptr) return kNoMem;
    // The zero fill terminates the name, and find measures it by that.
    memset(child->name, 0, sizeof child->name);
    memcpy(child->name, name, length);
    child->item = item;
    child->next = nullptr;
    // Appended at the end, so children stay in the order they were added.
    child->previous = m_Last;
    if (m_Last != nullptr)
        m_Last->next = child;
    else
        m_First = child;
    m_Last = child;
    return 0;
}

kerr_t CompositeMmsItem::remove(const char* path, unsigned int length) {
    if (path == nullptr) return kArg;
    unsigned int first = 0, restLength = 0;
    const char* rest = nullptr;
    (void)getGrandChildName(&restLength, &rest, &first, path, length);
    Child* child = find(path, first);
    if (child == nullptr) return kNotFound;
    // Only the level that holds the last part unlinks anything.
    if (rest != nullptr) return child->item->remove(rest, restLength);
    (child->previous != nullptr ? child->previous->next : m_First) = child->next;
    (child->next != nullptr ? child->next->previous : m_Last) = child->previous;
    // The node is already out of the list. Neither holds nor children are checked here, so the
    // broker does that before it calls.
    delete child->item;
    delete child;
    return 0;
}

// Shares the const lookup; the cast only gives back the access this non-const object already had.
BaseItem* CompositeMmsItem::item(const char* path, unsigned int length) {
    return const_cast<BaseItem*>(static_cast<const CompositeMmsItem*>(this)->item(path, length));
}

const BaseItem* CompositeMmsItem::item(const char* path, unsigned int length) const {
    if (path == nullptr) return nullptr;
    unsigned int first = 0, restLength = 0;
    const char* rest = nullptr;
    (void)getGrandChildName(&restLength, &rest, &first, path, length);
    const Child* child = find(path, first);
    // A missing part at any level ends the search with null.
    if (child == nullptr) return nullptr;
    if (rest == nullptr) return child->item;
    return static_cast<const BaseItem*>(child->item)->item(rest, restLength);
}

kerr_t CompositeMmsItem::setLinkFramework(ParameterProc::ILinkFramework* framework) {
    // A framework already set must be cleared with null before another is accepted, even if it is
    // the same one.
    if (framework != nullptr && m_Framework != nullptr) return kState;
    m_Framework = framework;
    return 0;
}

}  // namespace DeviceControl
