// Link groups: edit handle, links and members, propagation of writes and the
// change flags of link subscribers.
#include "MMS/LinkBase.h"

#include <string.h>

#include <atomic>

#include "MMS/CommonFunction.h"
#include "MMS/MMSStatus.h"
#include "MMS/Parameter.h"
#include "MMS/RootList.h"
#include "MMS/SearchTree.h"
#include "MMS/StringConverter.h"
#include "MMS/LinkList_p.h"

namespace MMS {

namespace {

// One generator for the handles of every link field of the process.
std::atomic<uint32_t> g_HandleState{1};

// The two values that valueType of a link takes once its first member has fixed it. 0 is reserved
// for a link whose value type is still open, so neither constant may become 0.
constexpr unsigned int kIntLink = 4;
constexpr unsigned int kFloatLink = MMS_TYPE_FLOAT;


// Integers of every width and sign share one value type, so an INT8 and a UINT32 parameter can sit
// in one link if their range and step agree. The result 0 means that the type cannot be linked,
// and callers turn it into MMS_E_ARG.
unsigned int linkValueType(unsigned int typeCode) {
    switch (typeCode) {
        case MMS_TYPE_INT8:
        case MMS_TYPE_INT16:
        case MMS_TYPE_INT32:
        case MMS_TYPE_UINT8:
        case MMS_TYPE_UINT16:
        case MMS_TYPE_UINT32:
            return kIntLink;
        case MMS_TYPE_FLOAT:
            return kFloatLink;
        default:
            return 0;
    }
}

// Both arrays must hold at least levels elements. With levels 0 the answer is true, so callers
// have to rule out an empty address themselves.
bool sameIndexes(const unsigned int* a, const unsigned int* b, unsigned int levels) {
    for (unsigned int i = 0; i < levels; ++i) {
        if (a[i] != b[i]) return false;
    }
    return true;
}

// No constructor runs, so this suits only plain structs and arrays for which all-zero bytes are a
// valid start. A size is passed for arrays whose length is known at run time. The result is null
// on failure and is released with mmsFree.
template <typename T>
T* allocZeroed(unsigned int bytes = sizeof(T)) {
    void* p = mmsMalloc(bytes);
    if (p) memset(p, 0, bytes);
    return static_cast<T*>(p);
}

}  // namespace

// A constructor cannot report failure, so a failed allocation leaves its pointer null and the
// later calls test for it: without m_RootLinks no root has a link list, and without
// m_SubscriberMemory subscribing is refused. The base keeps change flags for parameter values,
// while m_Subscribers and m_LinkTrigger serve only those who watch the links themselves.
LinkBase::LinkBase(IEventFlagTrigger* trigger, IEventFlagTrigger* linkTrigger, ISharedMemory* structureMemory,
                   ISharedMemory* valueMemory, ISharedMemory* subscriberMemory, SearchTree* tree)
    : Base(trigger, structureMemory, valueMemory, subscriberMemory),
      m_LinkTrigger(linkTrigger),
      m_Tree(tree),
      m_RootLinks(nullptr),
      m_Handle(0),
      m_SubscriberMemory(nullptr),
      m_Slots(nullptr),
      m_SlotCount(0),
      m_LinkFlagBytes(0),
      m_ItemFlagBytes(0),
      m_LinkTaskSubscribed(false) {
    kerr_t status = 0;
    m_RootLinks = new (std::nothrow) RootLinkList(&status);
    m_SubscriberMemory = new (std::nothrow) SharedMemWrapper(subscriberMemory);
    if (m_SubscriberMemory && m_Subscribers.createMemoryArea(m_SubscriberMemory) >= 0) m_Subscribers.setDirtySize(1);
}

// The links must go first, because removing them walks m_RootLinks and takes entries out of
// m_Tree. The tree is not owned here and has to be still alive at this point. The subscriber list
// is cleared before the memory wrapper it lives in is deleted.
LinkBase::~LinkBase() {
    clearAllLink();
    mmsFree(m_Slots);
    if (m_SubscriberMemory) m_Subscribers.clear(m_SubscriberMemory);
    delete m_SubscriberMemory;
    delete m_RootLinks;
}

// ------------------------------------------------------------------ roots

kerr_t LinkBase::finishBuild(unsigned char setDefaults) {
    // The subscription under kLinkTaskId gives the link code its own change flags in the base;
    // execChangedPrmLink and setLinkPrmSub depend on them. A failed subscription is not reported,
    // but the next call of finishBuild tries again because m_LinkTaskSubscribed stays false.
    kerr_t rc = Base::finishBuild(setDefaults);
    // The base takes subscribers only once it is ready.
    if (isReady() && !m_LinkTaskSubscribed && Base::subscribe(0, kLinkTaskId, 1, false) >= 0)
        m_LinkTaskSubscribed = true;
    return rc;
}

// Each of the four ways to gain a root also registers a link list under the root's name, once the
// base has accepted the root. Without that list rootHead finds nothing and the link calls for this
// root answer MMS_E_ARG.
kerr_t LinkBase::createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                            unsigned int stringBytes) {
    kerr_t rc = Base::createRoot(root, topName, collections, parameters, stringBytes);
    if (rc < 0) return rc;
    return m_RootLinks ? m_RootLinks->append(root) : MMS_E_NOMEM;
}

kerr_t LinkBase::addRoot(const char* root, const sharedRootInfo& info) {
    kerr_t rc = Base::addRoot(root, info);
    if (rc < 0) return rc;
    return m_RootLinks ? m_RootLinks->append(root) : MMS_E_NOMEM;
}

kerr_t LinkBase::jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    kerr_t rc = Base::jointRoot(root, info, joinMode);
    if (rc < 0) return rc;
    return m_RootLinks ? m_RootLinks->append(root) : MMS_E_NOMEM;
}

kerr_t LinkBase::recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    kerr_t rc = Base::recoveryRoot(root, info, joinMode);
    if (rc < 0) return rc;
    return m_RootLinks ? m_RootLinks->append(root) : MMS_E_NOMEM;
}

kerr_t LinkBase::destroyRoot(const char* root) {
    kerr_t rc = Base::destroyRoot(root);
    clearRootLink(root);
    // The list is dropped only after clearRootLink has emptied it, since its nodes are reached
    // through its head.
    if (m_RootLinks && root) m_RootLinks->destroy(root);
    return rc;
}

// Takes the first link away again and again until the head has no successor. The list itself stays
// registered and can be filled again.
kerr_t LinkBase::clearRootLink(const char* root) {
    T_LINK_LIST* head = rootHead(root);
    if (!head) return 0;
    while (T_LINK_LIST* node = nextNode(head)) {
        // A negative result alone does not end the loop, because removeLinkCollection also reports
        // a missing tree entry after it has removed the node. Only if the same node is still first
        // was nothing removed, and going on would repeat forever.
        if (removeLinkCollection(root, node) < 0 && nextNode(head) == node) break;
    }
    return 0;
}

// Walks the roots by position, which stays valid because clearing links does not remove a root. A
// root whose name cannot be read is skipped, and the result is that of the last name read.
kerr_t LinkBase::clearAllLink() {
    if (!m_RootLinks) return 0;
    unsigned int count = 0;
    kerr_t rc = getRootNum(&count);
    for (unsigned int n = 0; n < count; ++n) {
        char name[MMS_NAME_SIZE + 1] = {};
        rc = getRootIdentifier(name, n);
        if (rc >= 0) clearRootLink(name);
    }
    return rc;
}

// ------------------------------------------------------------------ lookups

T_LINK_LIST* LinkBase::rootHead(const char* root) const {
    // A null root selects the root at position 0 of the base. The returned head is a sentinel that
    // carries no link, so every walk starts at nextNode(head).
    if (!m_RootLinks) return nullptr;
    if (root) return m_RootLinks->getLinkList(root);
    char name[MMS_NAME_SIZE + 1] = {};
    if (const_cast<LinkBase*>(this)->getRootIdentifier(name, 0) < 0) return nullptr;
    return m_RootLinks->getLinkList(name);
}

T_LINK_LIST* LinkBase::srchLinkNode(T_LINK_LIST* head, unsigned int linkId) const {
    if (!head) return nullptr;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node)) {
        T_LINK_COLLECTION* link = linkOf(node);
        if (link && link->id == linkId) return node;
    }
    return nullptr;
}

T_LINK_COLLECTION* LinkBase::srchLinkCollection(T_LINK_LIST* head, unsigned int linkId) const {
    T_LINK_LIST* node = srchLinkNode(head, linkId);
    return node ? linkOf(node) : nullptr;
}

// The level counts are compared before the arrays, so an address of 2 levels never matches the
// start of one with 3. A null link is treated as one without members.
T_LINK_ITEM* LinkBase::srchLinkItem(T_LINK_COLLECTION* link, const unsigned int* address, const unsigned int* indexes,
                                    unsigned int levels) const {
    for (T_LINK_ITEM* m = link ? link->members : nullptr; m; m = m->next) {
        if (m->levels == levels && sameIndexes(m->address, address, levels) && sameIndexes(m->indexes, indexes, levels))
            return m;
    }
    return nullptr;
}

// The tree keeps one list for each address, holding an entry for every linked index combination
// below it. Success with a null list means that nothing at this address is linked yet;
// createLinkItem relies on that to start a list. On failure the caller's pointer is left as it
// was.
kerr_t LinkBase::getSearchTreeList(T_LINK_TREE_LIST** list, const char* root, const unsigned int* address,
                                   unsigned int levels) const {
    if (!m_Tree || !address || levels == 0 || levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    void* pointer = nullptr;
    unsigned char kind = 0;
    if (m_Tree->get(&pointer, &kind, root, address, levels) < 0 || kind != 1) return MMS_E_ARG;
    *list = static_cast<T_LINK_TREE_LIST*>(pointer);
    return 0;
}

// Entries store no level count, because all entries of one list belong to the same address. If a
// list holds the indexes {0,2} and {0,5}, a search for {0,5} returns the second entry and a search
// for {0,1} returns null.
T_LINK_TREE_LIST* LinkBase::findEntry(T_LINK_TREE_LIST* list, const unsigned int* indexes, unsigned int levels) {
    for (; list; list = list->next) {
        if (sameIndexes(list->indexes, indexes, levels)) return list;
    }
    return nullptr;
}

// Takes the entry out of its list but does not free it; that is left to the caller.
kerr_t LinkBase::unlinkEntry(const char* root, const unsigned int* address, unsigned int levels,
                             T_LINK_TREE_LIST* entry) {
    // The tree points to the first entry, so removing that one means giving the tree its
    // successor, or null if it was the last. This is done before any pointer changes, so a failure
    // leaves the list whole.
    if (!entry->previous) {
        if (m_Tree->set(entry->next, root, address, levels) < 0) return MMS_E_INTERNAL;
    } else {
        entry->previous->next = entry->next;
    }
    if (entry->next) entry->next->previous = entry->previous;
    return 0;
}

// Defines member order: fewer levels first, then level by level the address code and after it the
// index. With equal codes {0,3}, the indexes {0,1} come before {0,4}, because level 1 decides with
// 1 < 4. 0 means the same parameter element.
int LinkBase::addressCompare(const unsigned int* a, const unsigned int* ai, unsigned int al, const unsigned int* b,
                             const unsigned int* bi, unsigned int bl) {
    if (al != bl) return al < bl ? -1 : 1;
    for (unsigned int i = 0; i < al; ++i) {
        if (a[i] != b[i]) return a[i] < b[i] ? -1 : 1;
        if (ai[i] != bi[i]) return ai[i] < bi[i] ? -1 : 1;
    }
    return 0;
}

// ------------------------------------------------------------------ checks and handle

kerr_t LinkBase::readyCheck() const {
    return isReady() ? 0 : MMS_E_STATE;
}

// Used by the calls that change which links and members exist: they need an open handle, and it
// must be the caller's. Without an open handle the answer is kNoHandle, which tells this case
// apart from a wrong one.
kerr_t LinkBase::buildCheck(unsigned int handle) const {
    if (!isReady()) return MMS_E_STATE;
    if (m_Handle == 0) return kNoHandle;
    return handle == m_Handle ? 0 : MMS_E_ARG;
}

// Weaker than buildCheck: while no handle is open, anyone may switch a link or set its type,
// whatever handle value is passed. While handle 7 is open, only calls with 7 get through.
kerr_t LinkBase::editCheck(unsigned int handle) const {
    if (!isReady()) return MMS_E_STATE;
    return (m_Handle && handle != m_Handle) ? MMS_E_ARG : 0;
}

kerr_t LinkBase::linkHndlOpen(unsigned int* handle) {
    if (!handle) return MMS_E_ARG;
    if (!isReady()) return MMS_E_STATE;
    // One editor at a time for each link field. A second open gets handle 0, which is never a
    // valid handle.
    if (m_Handle) {
        *handle = 0;
        return MMS_E_STATE;
    }
    uint32_t state = g_HandleState.load();
    uint32_t next;
    // compare_exchange_weak loads the current state again when another thread was faster, so next
    // is computed anew and two fields opening at once step the generator one after the other.
    do {
        next = state * 1103515245u + 12345u;
    } while (!g_HandleState.compare_exchange_weak(state, next));
    // Takes 15 bits from the upper part of the state, so handles lie between 1 and 32767. 0 is
    // moved to 1 because m_Handle 0 means that no handle is open.
    unsigned int h = (next >> 16) & 0x7FFF;
    if (h == 0) h = 1;
    m_Handle = h;
    *handle = h;
    return 0;
}

// Makes handles repeatable: the next open in the process computes the state 1103527590 from 1, and
// 1103527590 >> 16 gives handle 16838.
void LinkBase::test_ResetHandleGenerator() { g_HandleState.store(1); }

kerr_t LinkBase::linkHndlClose(unsigned int handle) {
    kerr_t rc = buildCheck(handle);
    if (rc < 0) return rc;
    m_Handle = 0;
    return 0;
}

// ------------------------------------------------------------------ links

kerr_t LinkBase::getNewLinkID(unsigned int* linkId, T_LINK_LIST* head) const {
    // Finds the lowest free ID by walking the list next to a counter, which works only because the
    // list is kept in ascending order of ID. IDs 1, 2, 4 give 3, and 1, 2, 3 give 4. The counter
    // has 64 bits so that it passes 0xFFFFFFFF without wrapping to 0, which is no valid ID.
    unsigned long long expected = 1;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node), ++expected) {
        T_LINK_COLLECTION* link = linkOf(node);
        if (!link) return MMS_E_INTERNAL;
        if (link->id != expected) break;
    }
    if (expected > 0xFFFFFFFFull) return MMS_E_REFUSED;
    *linkId = (unsigned int)expected;
    return 0;
}

// The new link has no members and no value type yet; the first addLinkPrm decides that. Once the
// handle is accepted, *linkId is 0 on every failure.
kerr_t LinkBase::createLink(unsigned int* linkId, const char* root, unsigned int handle, unsigned char includeSelf,
                            unsigned int writerId) {
    kerr_t rc = buildCheck(handle);
    if (rc < 0) return rc;
    if (!linkId) return MMS_E_ARG;
    *linkId = 0;
    T_LINK_LIST* head = rootHead(root);
    if (!head) return MMS_E_ARG;
    unsigned int id = 0;
    rc = getNewLinkID(&id, head);
    if (rc < 0) return rc;
    rc = _createLinkFixedLinkID(root, id, includeSelf, writerId);
    if (rc >= 0) *linkId = id;
    return rc;
}

// Inserts a link under an ID chosen by the caller and checks no handle. An ID already in use gives
// MMS_E_EXISTS and leaves the list unchanged.
kerr_t LinkBase::_createLinkFixedLinkID(const char* root, unsigned int linkId, unsigned char includeSelf,
                                        unsigned int writerId) {
    T_LINK_LIST* head = rootHead(root);
    if (linkId == 0 || !head) return MMS_E_ARG;
    // All blocks are allocated before the list is touched, so a lack of memory changes nothing.
    // While m_LinkFlagBytes is 0 there are no flags to keep and link->flags stays null, which
    // markLink accepts.
    T_LINK_LIST* node = allocZeroed<T_LINK_LIST>();
    T_LINK_COLLECTION* link = allocZeroed<T_LINK_COLLECTION>();
    unsigned char* flags = m_LinkFlagBytes ? allocZeroed<unsigned char>(m_LinkFlagBytes) : nullptr;
    if (!node || !link || (m_LinkFlagBytes && !flags)) {
        mmsFree(node);
        mmsFree(link);
        mmsFree(flags);
        return MMS_E_NOMEM;
    }
    link->id = linkId;
    link->onOff = 1;
    link->flags = flags;
    node->link = link;
    // Looks for the last node with a smaller ID, beginning at the head so that an empty list needs
    // no special case. With 1, 2, 4 in the list and 3 to insert, before ends at 2 and the loop
    // stops at 4.
    T_LINK_LIST* before = head;
    for (T_LINK_LIST* at = nextNode(head); at; at = nextNode(at)) {
        T_LINK_COLLECTION* other = linkOf(at);
        if (other && other->id == linkId) {
            mmsFree(flags);
            mmsFree(link);
            mmsFree(node);
            return MMS_E_EXISTS;
        }
        if (other && other->id > linkId) break;
        before = at;
    }
    node->previous = before;
    node->next = before->next;
    // The old successor is read through before->next, so this has to come before that pointer is
    // moved to the new node.
    if (T_LINK_LIST* after = nextNode(before)) after->previous = node;
    before->next = node;
    // Everything about a new link is news, so all four flags of each slot are raised and not just
    // one part.
    markLink(link, 0, true, includeSelf, writerId);
    sendEventTriggerLocal(includeSelf, writerId);
    return 0;
}

// The flags are freed together with the link and no trigger is sent, so includeSelf and writerId
// are not needed.
kerr_t LinkBase::deleteLink(const char* root, unsigned int linkId, unsigned int handle, unsigned char, unsigned int) {
    kerr_t rc = buildCheck(handle);
    if (rc < 0) return rc;
    return _deleteLink(root, linkId);
}

// Deleting an ID that does not exist counts as success; only a root without a link list is an
// error.
kerr_t LinkBase::_deleteLink(const char* root, unsigned int linkId) {
    T_LINK_LIST* head = rootHead(root);
    if (!head) return MMS_E_ARG;
    T_LINK_LIST* node = srchLinkNode(head, linkId);
    return node ? removeLinkCollection(root, node) : 0;
}

// Removes every member from both structures that know it, the tree list and the link, then takes
// the node out of the root's list. A tree entry left behind would lead the next write at that
// address to a freed link.
kerr_t LinkBase::removeLinkCollection(const char* root, T_LINK_LIST* node) {
    kerr_t result = 0;
    T_LINK_COLLECTION* link = linkOf(node);
    T_LINK_ITEM* m = link ? link->members : nullptr;
    while (m) {
        T_LINK_ITEM* next = m->next;
        T_LINK_TREE_LIST* list = nullptr;
        T_LINK_TREE_LIST* entry = nullptr;
        if (getSearchTreeList(&list, root, m->address, m->levels) >= 0) entry = findEntry(list, m->indexes, m->levels);
        // A member without a tree entry is an inconsistency. It is remembered for the result, but
        // the removal goes on so that the link still disappears.
        if (!entry) {
            result = MMS_E_INTERNAL;
        } else {
            // If the tree cannot be changed, the removal stops here. The members before m are
            // already freed, so the link is made to start at m and stays a valid, shorter link.
            if (unlinkEntry(root, m->address, m->levels, entry) < 0) {
                link->members = m;
                if (m) m->previous = nullptr;
                return MMS_E_INTERNAL;
            }
            mmsFree(entry);
        }
        mmsFree(m->flags);
        mmsFree(m);
        m = next;
    }
    // For the first link, previous is the head sentinel, so the same step serves every position.
    T_LINK_LIST* before = static_cast<T_LINK_LIST*>(node->previous);
    if (before) before->next = node->next;
    if (T_LINK_LIST* after = nextNode(node)) after->previous = before;
    if (link) mmsFree(link->flags);
    mmsFree(link);
    mmsFree(node);
    return result;
}

kerr_t LinkBase::getNumOfLink(unsigned int* count, const char* root) {
    T_LINK_LIST* head = rootHead(root);
    if (!count || !head) return MMS_E_ARG;
    unsigned int n = 0;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node))
        ++n;
    *count = n;
    return 0;
}

// Positions follow ascending IDs: with the IDs 1, 3 and 4, position 1 gives 3. MMS_E_NO_ITEM marks
// the end for a caller who counts up from 0.
kerr_t LinkBase::cnvIndexToLinkID(unsigned int* linkId, const char* root, unsigned int position) {
    T_LINK_LIST* head = rootHead(root);
    if (!linkId || !head) return MMS_E_ARG;
    unsigned int n = 0;
    for (T_LINK_LIST* node = nextNode(head); node; node = nextNode(node), ++n) {
        if (n == position) {
            T_LINK_COLLECTION* link = linkOf(node);
            if (!link) return MMS_E_INTERNAL;
            *linkId = link->id;
            return 0;
        }
    }
    return MMS_E_NO_ITEM;
}

kerr_t LinkBase::setLinkOnOff(const char* root, unsigned int linkId, unsigned short onOff, unsigned int handle,
                              unsigned char includeSelf, unsigned int writerId) {
    kerr_t rc = editCheck(handle);
    if (rc < 0) return rc;
    return _setLinkOnOff(root, srchLinkCollection(rootHead(root), linkId), onOff, includeSelf, writerId);
}

// A link without members cannot be switched, as it has no values to couple yet. Setting the
// present state again returns 0 without raising flags. Any non-zero value is stored as 1.
kerr_t LinkBase::_setLinkOnOff(const char* root, T_LINK_COLLECTION* link, unsigned short onOff,
                               unsigned char includeSelf, unsigned int writerId) {
    if (!link || !link->members) return MMS_E_ARG;
    if (onOff == link->onOff) return 0;
    link->onOff = onOff ? 1 : 0;
    // Example: the references are 10 and 20, and the second parameter is set to 50 while the link
    // is off. Switching on stores 10 and 50, so a later step of the first from 10 to 15 moves the
    // second to 55 and not to 25.
    if (link->onOff) {
        // The present values become the references: members that moved apart
        // while the link was off keep their new distance.
        for (T_LINK_ITEM* m = link->members; m; m = m->next) {
            KVariant v;
            if (Base::getPrmFast(&v, nullptr, root, m->address, m->indexes, m->levels, 1, kLinkTaskId) >= 0)
                m->value = toLinkValue(link, v);
        }
    }
    markLink(link, 2, false, includeSelf, writerId);
    sendEventTriggerLocal(includeSelf, writerId);
    return 0;
}

// A link without members gives MMS_E_ARG, the same answer as for an unknown link.
kerr_t LinkBase::getLinkOnOff(unsigned short* onOff, const char* root, unsigned int linkId) {
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(root), linkId);
    if (!onOff || !link || !link->members) return MMS_E_ARG;
    *onOff = link->onOff;
    return 0;
}

kerr_t LinkBase::setLinkType(const char* root, unsigned int linkId, unsigned short type, unsigned int handle,
                             unsigned char includeSelf, unsigned int writerId) {
    kerr_t rc = editCheck(handle);
    if (rc < 0) return rc;
    return _setLinkType(srchLinkCollection(rootHead(root), linkId), type, includeSelf, writerId);
}

kerr_t LinkBase::_setLinkType(T_LINK_COLLECTION* link, unsigned short type, unsigned char includeSelf,
                              unsigned int writerId) {
    if (!link || !link->members) return MMS_E_ARG;
    if (type == link->type) return 0;
    // The range fixes the type: an integer link from 0 to 1 accepts only type 1, in which partners
    // flip, and every other link accepts only type 0. Type 1 for a range from 0 to 100 is refused
    // with MMS_E_ARG.
    const bool toggleRange = link->valueType == kIntLink && link->minimum.i == 0 && link->maximum.i == 1;
    if (type != (toggleRange ? 1 : 0)) return MMS_E_ARG;
    link->type = type;
    markLink(link, 3, false, includeSelf, writerId);
    sendEventTriggerLocal(includeSelf, writerId);
    return 0;
}

kerr_t LinkBase::getLinkType(unsigned short* type, const char* root, unsigned int linkId) {
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(root), linkId);
    if (!type || !link || !link->members) return MMS_E_ARG;
    *type = link->type;
    return 0;
}

// ------------------------------------------------------------------ members

LinkInfoPrivate LinkBase::toLinkValue(const T_LINK_COLLECTION* link, const KVariant& value) {
    // Brings a value into the 32-bit form in which references and limits are kept. The link
    // decides between float and integer, so its valueType must be set before. Unsigned values keep
    // their bits: 4000000000 is stored as -294967296, and differences still come out right modulo
    // 2^32.
    LinkInfoPrivate v;
    v.bits = 0;
    if (link->valueType == kFloatLink)
        v.f = value.toFloat();
    else
        v.i = value.getType() == 1 ? (int32_t)value.toUInt32() : value.toInt32();
    return v;
}

// Collects what setLinkCptInfo compares. MMS_E_ARG means that the parameter exists but its type
// cannot be linked, MMS_E_NOT_FOUND that its type or limits could not be read. A missing step
// becomes 0, so two parameters without step agree.
kerr_t LinkBase::readValueDescription(unsigned int* type, KVariant* minimum, KVariant* maximum, KVariant* step,
                                      const char* root, const unsigned int* address, unsigned int levels) {
    if (getPrmTypeFast(type, root, address, levels) < 0) return MMS_E_NOT_FOUND;
    if (linkValueType(*type) == 0) return MMS_E_ARG;
    if (getPrmMinFast(minimum, root, address, levels) < 0 || getPrmMaxFast(maximum, root, address, levels) < 0)
        return MMS_E_NOT_FOUND;
    // A parameter without step has none to compare.
    if (getPrmStepFast(step, root, address, levels) < 0) *step = KVariant(0);
    return 0;
}

// The first member gives the link its value type, limits and step; later members must match them
// exactly. With compareOnly nothing is changed, and the return value is 0 even for a mismatch, so
// the caller has to look at same.
kerr_t LinkBase::setLinkCptInfo(T_LINK_COLLECTION* link, unsigned int typeCode, const KVariant& minimum,
                                const KVariant& maximum, const KVariant& step, bool compareOnly, bool* same) {
    const unsigned int valueType = linkValueType(typeCode);
    if (valueType == 0) return MMS_E_ARG;
    // toLinkValue takes the value type from a link, but the real link may have none yet. The probe
    // lends it the type of the new parameter, so the limits can be converted before the link is
    // changed.
    T_LINK_COLLECTION probe;
    memset(&probe, 0, sizeof probe);
    probe.valueType = valueType;
    const LinkInfoPrivate lo = toLinkValue(&probe, minimum), hi = toLinkValue(&probe, maximum),
                          st = toLinkValue(&probe, step);
    if (link->valueType == 0 && !compareOnly) {
        link->valueType = valueType;
        link->minimum = lo;
        link->maximum = hi;
        link->step = st;
        // An integer range of exactly 0 to 1 makes a toggle link, type 1. Float links get type 0
        // even with the limits 0 and 1.
        link->type = (valueType == kIntLink && lo.i == 0 && hi.i == 1) ? 1 : 0;
        link->onOff = 1;
        if (same) *same = true;
        return 0;
    }
    // Matching is exact: a link fixed at 0 to 100 refuses a parameter from 0 to 127, although most
    // values would fit both.
    bool equal = link->valueType == valueType;
    if (equal && valueType == kIntLink)
        equal = lo.i == link->minimum.i && hi.i == link->maximum.i && st.i == link->step.i;
    else if (equal)
        equal = lo.f == link->minimum.f && hi.f == link->maximum.f && st.f == link->step.f;
    if (same) *same = equal;
    if (compareOnly) return 0;
    return equal ? 0 : MMS_E_ARG;
}

// A member lives in two lists: the item in the link, which is walked to reach partners, and the
// entry in the tree, which leads from a written address to its link. list must be what
// getSearchTreeList returned for this address. Duplicates are not checked here.
kerr_t LinkBase::createLinkItem(T_LINK_ITEM** created, const char* root, T_LINK_COLLECTION* link,
                                const unsigned int* address, const unsigned int* indexes, unsigned int levels,
                                LinkInfoPrivate value, T_LINK_TREE_LIST* list, unsigned char includeSelf,
                                unsigned int writerId) {
    T_LINK_ITEM* item = allocZeroed<T_LINK_ITEM>();
    T_LINK_TREE_LIST* entry = allocZeroed<T_LINK_TREE_LIST>();
    unsigned char* flags = m_ItemFlagBytes ? allocZeroed<unsigned char>(m_ItemFlagBytes) : nullptr;
    if (!item || !entry || (m_ItemFlagBytes && !flags)) {
        mmsFree(item);
        mmsFree(entry);
        mmsFree(flags);
        return MMS_E_NOMEM;
    }
    // Without a list the new entry becomes the tree's list for this address. Otherwise it goes to
    // the end, so the first entry that the tree points to stays the same. tree->set is the last
    // step that can fail; the link is changed only after it.
    if (!list) {
        if (m_Tree->set(entry, root, address, levels) < 0) {
            mmsFree(item);
            mmsFree(entry);
            mmsFree(flags);
            return MMS_E_INTERNAL;
        }
    } else {
        T_LINK_TREE_LIST* last = list;
        while (last->next)
            last = last->next;
        last->next = entry;
        entry->previous = last;
    }
    for (unsigned int i = 0; i < levels; ++i) {
        item->address[i] = address[i];
        item->indexes[i] = indexes[i];
        entry->indexes[i] = indexes[i];
    }
    item->levels = levels;
    item->value = value;
    item->flags = flags;
    // Members stay in member order, so that an import merges them in one pass.
    T_LINK_ITEM* before = nullptr;
    for (T_LINK_ITEM* m = link->members; m; m = m->next) {
        if (addressCompare(m->address, m->indexes, m->levels, address, indexes, levels) > 0) break;
        before = m;
    }
    item->previous = before;
    item->next = before ? before->next : link->members;
    if (item->next) item->next->previous = item;
    if (before)
        before->next = item;
    else
        link->members = item;
    // Raises the member's own Create flag. The flags of the link are left to the caller.
    markItem(item, 1, includeSelf, writerId);
    entry->link = link;
    if (created) *created = item;
    return 0;
}

kerr_t LinkBase::addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                            const unsigned int* indexes, unsigned int levels, unsigned int handle,
                            unsigned char includeSelf, unsigned int writerId) {
    kerr_t rc = buildCheck(handle);
    if (rc < 0) return rc;
    return _addLinkPrm(root, linkId, address, indexes, levels, includeSelf, writerId);
}

// Checks everything before the link is touched: the address, whether it is free, the link, the
// value and its description. levels is limited because item and entry store their addresses in
// arrays of fixed size.
kerr_t LinkBase::_addLinkPrm(const char* root, unsigned int linkId, const unsigned int* address,
                             const unsigned int* indexes, unsigned int levels, unsigned char includeSelf,
                             unsigned int writerId) {
    if (!address || !indexes || levels == 0 || levels > MMS_MAX_LEVELS) return MMS_E_ARG;
    T_LINK_TREE_LIST* list = nullptr;
    kerr_t rc = getSearchTreeList(&list, root, address, levels);
    if (rc < 0) return rc;
    // The tree list covers all links of the root, so a parameter element can be a member of only
    // one link. execParameterLink depends on this when it follows a single entry.
    if (findEntry(list, indexes, levels)) return MMS_E_ARG;
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(root), linkId);
    if (!link) return MMS_E_ARG;
    KVariant value, minimum, maximum, step;
    unsigned int type = 0;
    if (Base::getPrmFast(&value, nullptr, root, address, indexes, levels, 0, 0) < 0) return MMS_E_NOT_FOUND;
    rc = readValueDescription(&type, &minimum, &maximum, &step, root, address, levels);
    if (rc < 0) return rc;
    // For an empty link this already stores the value type and limits, although the member does
    // not exist yet; the failure branch below takes that into account.
    rc = setLinkCptInfo(link, type, minimum, maximum, step, false, nullptr);
    if (rc < 0) return rc;
    rc = createLinkItem(nullptr, root, link, address, indexes, levels, toLinkValue(link, value), list, includeSelf,
                        writerId);
    if (rc < 0) {
        // Without members the link must not stay bound to the parameter that failed. With
        // valueType back at 0, the next member decides again.
        if (!link->members) link->valueType = 0;
        return rc;
    }
    // Part 0 raises only the sum flag of the link, as its Create, Mode and Type have not changed.
    // The news is in the flags of the new member.
    markLink(link, 0, false, includeSelf, writerId);
    sendEventTriggerLocal(includeSelf, writerId);
    return 0;
}

// The link ID is not used: an element belongs to one link at most, so its address already
// determines which.
kerr_t LinkBase::removeLinkPrm(const char* root, unsigned int, const unsigned int* address, const unsigned int* indexes,
                               unsigned int levels, unsigned int handle, unsigned char includeSelf,
                               unsigned int writerId) {
    kerr_t rc = buildCheck(handle);
    if (rc < 0) return rc;
    return _removeLinkPrm(root, address, indexes, levels, includeSelf, writerId);
}

kerr_t LinkBase::_removeLinkPrm(const char* root, const unsigned int* address, const unsigned int* indexes,
                                unsigned int levels, unsigned char includeSelf, unsigned int writerId) {
    if (!address || !indexes) return MMS_E_ARG;
    T_LINK_TREE_LIST* list = nullptr;
    kerr_t rc = getSearchTreeList(&list, root, address, levels);
    if (rc < 0) return rc;
    T_LINK_TREE_LIST* entry = findEntry(list, indexes, levels);
    if (!entry) return MMS_E_ARG;
    // The entry leaves the tree list first, while its neighbours are still reachable through it.
    // Its link pointer has to be read before it is freed.
    if (unlinkEntry(root, address, levels, entry) < 0) return MMS_E_INTERNAL;
    T_LINK_COLLECTION* link = entry->link;
    mmsFree(entry);
    if (!link) return MMS_E_INTERNAL;
    if (T_LINK_ITEM* m = srchLinkItem(link, address, indexes, levels)) {
        if (m->previous)
            m->previous->next = m->next;
        else
            link->members = m->next;
        if (m->next) m->next->previous = m->previous;
        mmsFree(m->flags);
        mmsFree(m);
    }
    if (!link->members) {
        // Back to the state of a new link.
        link->valueType = 0;
        link->minimum.bits = link->maximum.bits = link->step.bits = 0;
        link->type = 0;
        link->onOff = 1;
    }
    markLink(link, 0, false, includeSelf, writerId);
    sendEventTriggerLocal(includeSelf, writerId);
    return 0;
}

// An empty link gives the count 0, unlike getLinkOnOff and getLinkType, which refuse it.
kerr_t LinkBase::getNumOfLinkPrm(unsigned int* count, const char* root, unsigned int linkId) {
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(root), linkId);
    if (!count || !link) return MMS_E_ARG;
    unsigned int n = 0;
    for (T_LINK_ITEM* m = link->members; m; m = m->next)
        ++n;
    *count = n;
    return 0;
}

// Null arrays pass only with capacity 0. The value handed out is the reference stored with the
// member, not a fresh read of the parameter, and integer links report it as a signed number.
kerr_t LinkBase::getLinkItemInfo(unsigned int* address, unsigned int* indexes, unsigned int* levels, KVariant* value,
                                 unsigned int capacity, const char* root, unsigned int linkId, unsigned int position) {
    if (!levels || !value || ((!address || !indexes) && capacity)) return MMS_E_ARG;
    T_LINK_COLLECTION* link = srchLinkCollection(rootHead(root), linkId);
    if (!link) return MMS_E_ARG;
    T_LINK_ITEM* m = link->members;
    for (unsigned int n = 0; m && n < position; ++n)
        m = m->next;
    if (!m) return MMS_E_NO_ITEM;
    // Checked before copying, so a buffer that is too small is left untouched.
    if (m->levels > capacity) return MMS_E_ARG;
    for (unsigned int i = 0; i < m->levels; ++i) {
        address[i] = m->address[i];
        indexes[i] = m->indexes[i];
    }
    *levels = m->levels;
    *value = link->valueType == kFloatLink ? KVariant(m->value.f) : KVariant((int)m->value.i);
    return 0;
}

// ------------------------------------------------------------------ writes

kerr_t LinkBase::setPrmFast(const KVariant& value, const char* root, const unsigned int* fast,
                            const unsigned int* channel, unsigned int levels, unsigned char writerMark,
                            unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                            unsigned int writerId, const ISetChecker* checker) {
    // The base writes first, because the link step reads the value back and so works with what was
    // really stored. The written element is propagated next, and then every other element that the
    // same write changed. If propagation fails, the error is returned although the base write
    // stays in effect.
    kerr_t rc = Base::setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions,
                                 notifyOptions, writerId, checker);
    if (rc < 0) return rc;
    rc = execParameterLink(root, fast, channel, levels, writerMark, includeSelf);
    if (rc < 0) return rc;
    return execChangedPrmLink(root, writerMark, includeSelf);
}

kerr_t LinkBase::setPrm(const KVariant& value, const char* root, const char* path, unsigned int pathSize,
                        const unsigned int* channel, unsigned int channelCount, unsigned char writerMark,
                        unsigned char includeSelf, unsigned short limitOptions, unsigned char notifyOptions,
                        unsigned int writerId, const ISetChecker* checker) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, root, path, pathSize);
    if (rc < 0) return rc;
    // setPrmFast reads one channel for each level, so a path of 3 names with 2 channels is refused
    // before any element is read past the end.
    if (levels != channelCount) return MMS_E_ARG;
    return setPrmFast(value, root, fast, channel, levels, writerMark, includeSelf, limitOptions, notifyOptions,
                      writerId, checker);
}

// A range write has no single element to start from. The changed ones are found through the base's
// change flags for kLinkTaskId, and each is then propagated like a single write.
kerr_t LinkBase::setPrmArrayFast(const KVariantArray& values, const char* root, const unsigned int* fast,
                                 const unsigned int* start, const unsigned int* end, unsigned int levels,
                                 unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                                 unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                                 const ISetChecker* checker, unsigned int linkOptions) {
    kerr_t rc = Base::setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf,
                                      limitOptions, notifyOptions, writerId, checker, linkOptions);
    if (rc < 0) return rc;
    return execChangedPrmLink(root, writerMark, includeSelf);
}

kerr_t LinkBase::setPrmArray(const KVariantArray& values, const char* root, const char* path, unsigned int pathSize,
                             const unsigned int* start, const unsigned int* end, unsigned int channelCount,
                             unsigned char writerMark, unsigned char repeat, unsigned char includeSelf,
                             unsigned short limitOptions, unsigned char notifyOptions, unsigned int writerId,
                             const ISetChecker* checker, unsigned int linkOptions) {
    unsigned int fast[MMS_MAX_LEVELS] = {}, levels = 0;
    kerr_t rc = cnvStrToFastAddr(fast, &levels, MMS_MAX_LEVELS, root, path, pathSize);
    if (rc < 0) return rc;
    // start and end both need one element for each level of the path, for the same reason as
    // channel in setPrm.
    if (levels != channelCount) return MMS_E_ARG;
    return setPrmArrayFast(values, root, fast, start, end, levels, writerMark, repeat, includeSelf, limitOptions,
                           notifyOptions, writerId, checker, linkOptions);
}

// Leads from an address to its link and its partners. The value is read as kLinkTaskId before the
// link is looked up, also for parameters without a link. Unlinked elements and links that are off
// return 0. An entry whose link does not know the member is reported as MMS_E_INTERNAL.
kerr_t LinkBase::execParameterLink(const char* root, const unsigned int* fast, const unsigned int* channel,
                                   unsigned int levels, unsigned char writerMark, unsigned char includeSelf) {
    KVariant read;
    kerr_t rc = Base::getPrmFast(&read, nullptr, root, fast, channel, levels, 1, kLinkTaskId);
    if (rc < 0) return rc;
    T_LINK_TREE_LIST* list = nullptr;
    rc = getSearchTreeList(&list, root, fast, levels);
    if (rc < 0) return rc;
    T_LINK_TREE_LIST* entry = findEntry(list, channel, levels);
    if (!entry || !entry->link || !entry->link->onOff) return 0;
    T_LINK_ITEM* member = srchLinkItem(entry->link, fast, channel, levels);
    if (!member) return MMS_E_INTERNAL;
    return setLinkPrmSub(root, entry->link, member, read, writerMark, includeSelf);
}

// For type 1 the partner's own value is flipped and the difference ignored: with 0 and 1 in two
// members, setting the first to 1 sets the second to 0. Otherwise the difference is added, so a
// partner at 20 goes to 25 when the written member rose by 5. Adding through bits keeps an
// overflow defined.
KVariant LinkBase::getNewValue(const T_LINK_COLLECTION* link, LinkInfoPrivate stored, LinkInfoPrivate difference,
                               LinkInfoPrivate* computed) {
    if (link->valueType == kFloatLink) {
        computed->f = stored.f + difference.f;
        return KVariant(computed->f);
    }
    if (link->type == 1)
        computed->i = stored.i == 0 ? 1 : 0;
    else
        computed->bits = stored.bits + difference.bits;  // 32-bit wrap-around
    return KVariant((int)computed->i);
}

// Moves the partners by the amount the member moved since its last reference. Going from 10 to 15
// gives a difference of 5, which each unchanged partner adds to its own reference, so the
// distances between members are kept.
kerr_t LinkBase::setLinkPrmSub(const char* root, T_LINK_COLLECTION* link, T_LINK_ITEM* member, const KVariant& read,
                               unsigned char writerMark, unsigned char includeSelf) {
    const LinkInfoPrivate now = toLinkValue(link, read);
    LinkInfoPrivate d;
    // Integers are subtracted as bits, so a step from 2147483647 to -2147483648 gives a difference
    // of 1 without signed overflow.
    if (link->valueType == kFloatLink)
        d.f = now.f - member->value.f;
    else
        d.bits = now.bits - member->value.bits;
    // The new reference is stored before the partners are written. If the same element is handled
    // again with an unchanged value, the difference is 0 and the next line ends the work, which
    // keeps writes from going round in the link.
    member->value = now;
    if (d.bits == 0) return 0;
    for (T_LINK_ITEM* m = link->members; m; m = m->next) {
        if (m == member) continue;
        unsigned char changed = 0;
        // A partner that has a change pending for kLinkTaskId was itself written, for instance by
        // the same range write. It keeps that value instead of being moved, and the value becomes
        // its reference.
        kerr_t rc = Base::isChangedFast(&changed, root, m->address, m->indexes, m->levels, 1, kLinkTaskId);
        if (rc < 0) return rc;
        LinkInfoPrivate computed;
        computed.bits = 0;
        if (!changed) {
            KVariant next = getNewValue(link, m->value, d, &computed);
            rc = Base::setPrmFast(next, root, m->address, m->indexes, m->levels, writerMark, includeSelf, 0, 0,
                                  kLinkTaskId, nullptr);
            if (rc < 0) return rc;
        }
        // For a moved partner the computed value becomes the reference, not the one read back. If
        // the base kept 100 for a computed 105, a later difference of -10 leads to 95 and not 90,
        // so the distance survives.
        KVariant back;
        if (Base::getPrmFast(&back, nullptr, root, m->address, m->indexes, m->levels, 1, kLinkTaskId) >= 0)
            m->value = changed ? toLinkValue(link, back) : computed;
    }
    return 0;
}

// Asks the base for one changed element at a time and propagates it. The loop has no count of its
// own: it depends on each pass using up the pending change it was given.
kerr_t LinkBase::execChangedPrmLink(const char* root, unsigned char writerMark, unsigned char includeSelf) {
    for (;;) {
        unsigned int fast[MMS_MAX_LEVELS] = {}, channel[MMS_MAX_LEVELS] = {}, levels = 0;
        kerr_t rc = Base::getChangedPrmAddrFast(fast, channel, &levels, MMS_MAX_LEVELS, root, nullptr, nullptr, 0, 1,
                                                kLinkTaskId);
        // A result with the low byte 0x07 is the normal end of the loop and becomes 0. Any other
        // failure goes to the caller.
        if (rc < 0) return (rc & 0xFF) == 0x07 ? 0 : rc;
        rc = execParameterLink(root, fast, channel, levels, writerMark, includeSelf);
        if (rc < 0) return rc;
    }
}

// ------------------------------------------------------------------ change flags

void LinkBase::markLink(T_LINK_COLLECTION* link, unsigned int part, bool all, unsigned char includeSelf,
                        unsigned int writerId) {
    // Each subscriber slot owns 4 flags in a row: a sum flag, then Create, Mode and Type as parts
    // 1 to 3. For slot 3, a change of Mode raises flag 4 * 3 + 2 = 14 and the sum flag 12. The sum
    // lets a subscriber ask about the whole link with one look.
    if (!link->flags) return;
    for (unsigned int n = 0; n < m_SlotCount; ++n) {
        // With includeSelf 0 the writer is not told about its own change. Other slots are marked
        // even if they are free; linkSubscribe wipes them before they are used again.
        if (!includeSelf && m_Slots[n] == writerId) continue;
        if (all) {
            CommonFunction::dirtyFlagRengeController(link->flags, 4 * n, 4, 1);
            continue;
        }
        CommonFunction::dirtyFlagController(link->flags, 4 * n + part, 1);
        if (part) CommonFunction::dirtyFlagController(link->flags, 4 * n, 1);
    }
}

// Works like markLink with 2 flags for each slot, the sum flag and Create: for slot 3 part 1 these
// are the flags 7 and 6.
void LinkBase::markItem(T_LINK_ITEM* item, unsigned int part, unsigned char includeSelf, unsigned int writerId) {
    if (!item->flags) return;
    for (unsigned int n = 0; n < m_SlotCount; ++n) {
        if (!includeSelf && m_Slots[n] == writerId) continue;
        CommonFunction::dirtyFlagController(item->flags, 2 * n + part, 1);
        if (part) CommonFunction::dirtyFlagController(item->flags, 2 * n, 1);
    }
}

// Hands the subscriber list to the trigger as it lies in memory, as an origin and an offset,
// without copying it.
kerr_t LinkBase::sendEventTriggerLocal(unsigned char includeSelf, unsigned int writerId) {
    if (!m_LinkTrigger) return 0;
    T_TASK_LIST tasks;
    tasks.origin = m_Subscribers.getListOrigin();
    tasks.offset = m_Subscribers.getFrontTaskItem();
    return sendEventTrigger(m_LinkTrigger, includeSelf, writerId, &tasks);
}

bool LinkBase::findSlot(unsigned int* slot, unsigned int subscriberId) const {
    for (unsigned int n = 0; n < m_SlotCount; ++n) {
        // 0 marks a free slot, so the subscriber ID 0 must never match one.
        if (subscriberId && m_Slots[n] == subscriberId) {
            *slot = n;
            return true;
        }
    }
    return false;
}

// Gives all flags of one slot the same value, in every link and member of all roots. linkSubscribe
// uses it with 0 to wipe what an earlier owner left, and with 1 to report everything as new.
kerr_t LinkBase::initSubscribeDirtyMemory(unsigned int slot, int value) {
    if (!m_RootLinks) return 0;
    for (unsigned int r = 0, count = m_RootLinks->getLinkNum(); r < count; ++r) {
        T_LINK_LIST* head = m_RootLinks->getLinkIndex(r);
        for (T_LINK_LIST* node = head ? nextNode(head) : nullptr; node; node = nextNode(node)) {
            T_LINK_COLLECTION* link = linkOf(node);
            if (!link) continue;
            if (link->flags) CommonFunction::dirtyFlagRengeController(link->flags, 4 * slot, 4, value);
            for (T_LINK_ITEM* m = link->members; m; m = m->next) {
                if (m->flags) CommonFunction::dirtyFlagRengeController(m->flags, 2 * slot, 2, value);
            }
        }
    }
    return 0;
}

// The added bytes are zero, so new slots begin without flags. The old block is freed only after
// the copy succeeded; on a null result it is still valid and stays with the caller.
unsigned char* LinkBase::reallocDirtyMemory(unsigned char* old, unsigned int oldBytes, unsigned int newBytes) {
    unsigned char* block = allocZeroed<unsigned char>(newBytes);
    if (!block) return nullptr;
    if (old && oldBytes) memcpy(block, old, oldBytes < newBytes ? oldBytes : newBytes);
    mmsFree(old);
    return block;
}

// Makes room for the given number of slots in every link and member. Often the present blocks
// already suffice, and then nothing is allocated.
kerr_t LinkBase::extendDirtyMemory(unsigned int slots) {
    const unsigned int linkBytes = mmsLinkDirtyMemorySize(4 * slots);
    const unsigned int itemBytes = mmsLinkDirtyMemorySize(2 * slots);
    if (linkBytes <= m_LinkFlagBytes && itemBytes <= m_ItemFlagBytes) return 0;
    for (unsigned int r = 0, count = m_RootLinks ? m_RootLinks->getLinkNum() : 0; r < count; ++r) {
        T_LINK_LIST* head = m_RootLinks->getLinkIndex(r);
        for (T_LINK_LIST* node = head ? nextNode(head) : nullptr; node; node = nextNode(node)) {
            T_LINK_COLLECTION* link = linkOf(node);
            if (!link) continue;
            if (linkBytes > m_LinkFlagBytes) {
                unsigned char* grown = reallocDirtyMemory(link->flags, m_LinkFlagBytes, linkBytes);
                if (!grown) return MMS_E_NOMEM;
                link->flags = grown;
            }
            for (T_LINK_ITEM* m = link->members; m; m = m->next) {
                if (itemBytes <= m_ItemFlagBytes) break;
                unsigned char* grown = reallocDirtyMemory(m->flags, m_ItemFlagBytes, itemBytes);
                if (!grown) return MMS_E_NOMEM;
                m->flags = grown;
            }
        }
    }
    // The recorded sizes move last, because the loop needs them as the old sizes. After a failure
    // half way some blocks are larger than recorded, and a new attempt simply copies the recorded
    // part again. New links and members are allocated with these sizes.
    if (linkBytes > m_LinkFlagBytes) m_LinkFlagBytes = linkBytes;
    if (itemBytes > m_ItemFlagBytes) m_ItemFlagBytes = itemBytes;
    return 0;
}

kerr_t LinkBase::linkSubscribe(unsigned int subscriberId, unsigned int, bool raiseAll) {
    kerr_t rc = readyCheck();
    if (rc < 0) return rc;
    if (subscriberId == 0 || !m_SubscriberMemory) return MMS_E_ARG;
    rc = m_Subscribers.append(m_SubscriberMemory, 0, subscriberId, 1);
    if (rc < 0) return rc;
    unsigned int slot = 0;
    // A subscriber who already has a slot keeps it together with its pending flags. This return
    // comes before raiseAll is looked at, so a repeated subscription raises nothing.
    if (findSlot(&slot, subscriberId)) return 0;
    bool freeSlot = false;
    // Searches from the top, so the highest free slot is taken. The form n-- > 0 also ends
    // properly for an unsigned count of 0.
    for (unsigned int n = m_SlotCount; n-- > 0;) {
        if (m_Slots[n] == 0) {
            slot = n;
            freeSlot = true;
            break;
        }
    }
    if (freeSlot) {
        // The slot may still hold flags from its former owner or from changes made while it was
        // free. Wiping them before the ID is entered keeps old news from the new subscriber.
        initSubscribeDirtyMemory(slot, 0);
        m_Slots[slot] = subscriberId;
    } else {
        // The slot array and the flag blocks must both have grown before m_SlotCount rises,
        // otherwise markLink would write behind the end of the flags. If either fails, the
        // subscription entered above is taken back.
        unsigned int* grown = allocZeroed<unsigned int>((m_SlotCount + 1) * (unsigned int)sizeof(unsigned int));
        rc = grown ? extendDirtyMemory(m_SlotCount + 1) : MMS_E_NOMEM;
        if (rc < 0) {
            mmsFree(grown);
            m_Subscribers.erase(m_SubscriberMemory, subscriberId);
            return rc;
        }
        if (m_SlotCount) memcpy(grown, m_Slots, m_SlotCount * sizeof(unsigned int));
        mmsFree(m_Slots);
        m_Slots = grown;
        slot = m_SlotCount++;
        m_Slots[slot] = subscriberId;
    }
    // Treats all existing links as changed, so a new subscriber can build its picture through the
    // normal change queries.
    if (raiseAll) {
        initSubscribeDirtyMemory(slot, 1);
        if (m_LinkTrigger) {
            // A task list of the new subscriber alone.
            struct {
                int64_t origin;
                T_TASK_ITEM item;
            } single = {0, {0, subscriberId, 0}};
            // The list lives on the stack and is valid only during the call. The offset is the
            // distance in bytes from the origin to the item, the same form that
            // sendEventTriggerLocal passes on.
            T_TASK_LIST tasks;
            tasks.origin = &single;
            tasks.offset = (int64_t)((char*)&single.item - (char*)&single);
            sendEventTrigger(m_LinkTrigger, 1, 0, &tasks);
        }
    }
    return 0;
}

kerr_t LinkBase::linkUnsubscribe(unsigned int subscriberId) {
    kerr_t rc = readyCheck();
    if (rc < 0) return rc;
    if (subscriberId == 0 || !m_SubscriberMemory) return MMS_E_ARG;
    rc = m_Subscribers.erase(m_SubscriberMemory, subscriberId);
    if (rc < 0) return rc;
    unsigned int slot = 0;
    // Subscriptions are counted, so the slot is given up only with the last one. The array does
    // not shrink, as that would move the flags of the slots behind it.
    if (m_Subscribers.getReferenceCount(subscriberId) == 0 && findSlot(&slot, subscriberId)) m_Slots[slot] = 0;
    return 0;
}

// Answers for one node of the path Link, then Create, Mode, Type or Prm. indexes[0] is the
// position of the link in ID order, not its ID, and indexes[1] that of the member. With codes
// {0,3,0} and indexes starting {2,1}, the question is about Create of the second member of the
// third link.
kerr_t LinkBase::isLinkChangedFast(unsigned char* changed, const char* root, const unsigned int* codes,
                                   const unsigned int* indexes, unsigned int levels, unsigned char clear,
                                   unsigned int subscriberId) {
    kerr_t rc = readyCheck();
    if (rc < 0) return rc;
    if (!changed || !codes || !indexes || levels == 0) return MMS_E_ARG;
    unsigned int n = 0;
    if (!findSlot(&n, subscriberId)) return MMS_E_ARG;
    T_LINK_LIST* head = rootHead(root);
    if (!head || codes[0] != 0) return MMS_E_ARG;
    T_LINK_LIST* node = nextNode(head);
    for (unsigned int i = 0; node && i < indexes[0]; ++i)
        node = nextNode(node);
    T_LINK_COLLECTION* link = node ? linkOf(node) : nullptr;
    if (!link || !link->flags) return MMS_E_ARG;
    unsigned char* f = link->flags;
    // The whole link is asked for, so clearing wipes its 4 flags and those of its members. Members
    // whose sum flag is down are skipped, because markItem never raises Create without it. The
    // sums stay consistent, so the recalculation below is not needed.
    if (levels == 1) {
        const bool set = CommonFunction::isDirty(f, 4 * n) != 0;
        if (set && clear) {
            CommonFunction::dirtyFlagRengeController(f, 4 * n, 4, 0);
            for (T_LINK_ITEM* m = link->members; m; m = m->next) {
                if (m->flags && CommonFunction::isDirty(m->flags, 2 * n))
                    CommonFunction::dirtyFlagRengeController(m->flags, 2 * n, 2, 0);
            }
        }
        *changed = set ? 1 : 0;
        return 0;
    }
    rc = 0;
    bool set = false;
    // The codes 0, 1, 2 belong to the parts 1, 2, 3 behind the sum flag. For slot 1 and Type, code
    // 2, this is flag 4 + 2 + 1 = 7. These nodes have nothing below them, so a third level is
    // refused.
    if (codes[1] <= 2) {
        if (levels != 2) {
            rc = MMS_E_ARG;
        } else {
            set = CommonFunction::isDirty(f, 4 * n + codes[1] + 1) != 0;
            if (set && clear) CommonFunction::dirtyFlagController(f, 4 * n + codes[1] + 1, 0);
        }
    } else if (codes[1] == 3) {
        T_LINK_ITEM* m = link->members;
        for (unsigned int i = 0; m && i < indexes[1]; ++i)
            m = m->next;
        if (!m || !m->flags) {
            rc = MMS_E_ARG;
        } else {
            // Two levels ask for the member as a whole and clear both of its flags; three levels
            // ask for its Create flag alone.
            if (levels == 2) {
                set = CommonFunction::isDirty(m->flags, 2 * n) != 0;
                if (set && clear) CommonFunction::dirtyFlagRengeController(m->flags, 2 * n, 2, 0);
            } else if (levels == 3 && codes[2] == 0) {
                set = CommonFunction::isDirty(m->flags, 2 * n + 1) != 0;
                if (set && clear) CommonFunction::dirtyFlagController(m->flags, 2 * n + 1, 0);
            } else {
                rc = MMS_E_ARG;
            }
            // Once Create is down, the member's sum flag has nothing left to stand for and is
            // lowered too.
            if (!CommonFunction::isDirty(m->flags, 2 * n + 1)) CommonFunction::dirtyFlagController(m->flags, 2 * n, 0);
        }
    } else {
        rc = MMS_E_ARG;
    }
    // Clearing a part may have removed the last reason for the link's sum flag, so it is lowered
    // unless Create, Mode, Type or some member still has a flag. Without this a query for the
    // whole link would keep reporting a change already fetched in parts.
    bool any = CommonFunction::isDirty(f, 4 * n + 1) || CommonFunction::isDirty(f, 4 * n + 2) ||
               CommonFunction::isDirty(f, 4 * n + 3);
    for (T_LINK_ITEM* m = link->members; m && !any; m = m->next)
        any = m->flags && CommonFunction::isDirty(m->flags, 2 * n);
    if (!any) CommonFunction::dirtyFlagController(f, 4 * n, 0);
    // *changed is written only on success, so a caller must check the result before using it.
    if (rc < 0) return rc;
    *changed = set ? 1 : 0;
    return 0;
}

// Translates the names into codes and leaves the query to isLinkChangedFast. The text is bounded
// by length and needs no terminating zero. Link, Prm, Create becomes {0,3,0}.
kerr_t LinkBase::isLinkChanged(unsigned char* changed, const char* root, const char* text, unsigned int length,
                               const unsigned int* indexes, unsigned int levels, unsigned char clear,
                               unsigned int subscriberId) {
    kerr_t rc = readyCheck();
    if (rc < 0) return rc;
    if (!text || length == 0) return MMS_E_ARG;
    // The order is fixed: the position of a name is its code, and for the first three the code
    // plus 1 is the flag part used by markLink.
    static const char* const kSecond[] = {"Create", "Mode", "Type", "Prm"};
    unsigned int codes[3] = {};
    unsigned int names = 0;
    unsigned int at = 0;
    while (at < length) {
        unsigned int nameLength = 0, consumed = 0;
        rc = StringConverter::getAddressFirstNameSize(&nameLength, &consumed, text + at, length - at);
        // Without progress in consumed the loop would never end, and a fourth name would have no
        // place in codes.
        if (rc < 0 || consumed == 0 || names == 3) return MMS_E_ARG;
        const char* name = text + at;
        // Length and bytes must both agree, so neither Pr nor Prms passes for Prm.
        auto is = [&](const char* word) { return strlen(word) == nameLength && memcmp(name, word, nameLength) == 0; };
        bool known = false;
        if (names == 0) {
            known = is("Link");
        } else if (names == 1) {
            for (unsigned int c = 0; c < 4 && !known; ++c) {
                if (is(kSecond[c])) {
                    codes[1] = c;
                    known = true;
                }
            }
        } else {
            // Only Prm has a level below it, and Create is its only name. Its code is 0, which
            // codes already holds.
            known = codes[1] == 3 && is("Create");
        }
        if (!known) return MMS_E_ARG;
        ++names;
        at += consumed;
    }
    // The caller's indexes have one element for each level, so the count must agree with the names
    // before they are used.
    if (names != levels) return MMS_E_ARG;
    return isLinkChangedFast(changed, root, codes, indexes, levels, clear, subscriberId);
}

}  // namespace MMS
