// Base: field state, roots, building, subscription and structure queries.
#include "MMS/Base.h"

#include <string.h>

#include <new>

#include "MMS/MMSStatus.h"
#include "MMS/Root.h"
#include "MMS/RootList.h"

namespace MMS {

// The field leaves this constructor either ready or broken, never still under construction. It
// cannot throw for lack of memory, so a caller has to look at getStatus, or at the first call's
// result, to learn that the root list is missing.
Base::Base(IEventFlagTrigger* trigger, ISharedMemory* structureMemory, ISharedMemory* valueMemory,
           ISharedMemory* subscriberMemory)
    : m_Status(STATUS_CONSTRUCTING),
      m_RootList(nullptr),
      m_RootListMade(false),
      m_Trigger(trigger),
      m_Subscribers(nullptr) {
    // Starts as a failure, so the list counts as usable only once the RootList constructor has
    // written a result that is not negative.
    kerr_t status = MMS_E_INTERNAL;
    m_RootList = new (std::nothrow) RootList(&status, structureMemory, valueMemory, subscriberMemory);
    // Recorded before the delete below. A list that was allocated but failed to set itself up
    // leaves this true, and stateError then answers MMS_E_STATE; only a failed allocation leaves
    // it false and gives MMS_E_INTERNAL.
    m_RootListMade = m_RootList != nullptr;
    if (m_RootList && status < 0) {
        // A half-made list is not kept. With the pointer null and the state broken, every call
        // that needs a root is turned away by its state check before it touches the list.
        delete m_RootList;
        m_RootList = nullptr;
    }
    m_Status = m_RootList ? STATUS_READY : STATUS_BROKEN;
}

// The subscriber nodes come from mmsMalloc and have no owner but this list, so they are freed by
// hand. Roots were given the id, mask and area count of a subscriber and no pointer to its node,
// so they do not depend on the nodes freed first.
Base::~Base() {
    removeAllTaskInfo();
    delete m_RootList;
    m_RootList = nullptr;
}

// ------------------------------------------------------------------ helpers

kerr_t Base::stateError() const {
    // A broken field whose root list could not even be allocated is an
    // internal failure; every other wrong state is a state error.
    if (m_Status == STATUS_BROKEN && !m_RootListMade) return MMS_E_INTERNAL;
    // Also the answer while a ready field is asked for a building operation or the other way
    // round, so the caller can tell a wrong moment from a wrong name, which gives MMS_E_NOT_FOUND.
    return MMS_E_STATE;
}

// The list is null only in the broken state; the check lets this public lookup be called in any
// state.
Root* Base::searchedRootCollection(const char* name) const {
    if (!m_RootList) return nullptr;
    return name ? m_RootList->get(name) : m_RootList->front();
}

// On a state error *root is left as it was; on a missing root it is set to null. Callers therefore
// test the returned code and not the pointer.
kerr_t Base::readyRoot(Root** root, const char* name) const {
    if (m_Status != STATUS_READY) return stateError();
    *root = searchedRootCollection(name);
    return *root ? 0 : MMS_E_NOT_FOUND;
}

// Mirror of readyRoot: structure may change only between startBuild and the end of the build, and
// this check is what enforces it for the calls that name a root.
kerr_t Base::buildingRoot(Root** root, const char* name) const {
    if (m_Status != STATUS_BUILDING) return stateError();
    *root = searchedRootCollection(name);
    return *root ? 0 : MMS_E_NOT_FOUND;
}

// For questions that make sense both while the structure grows and after it is finished, such as
// the status of a root or the plug-in of a node.
kerr_t Base::anyRoot(Root** root, const char* name) const {
    if (m_Status != STATUS_BUILDING && m_Status != STATUS_READY) return stateError();
    *root = searchedRootCollection(name);
    return *root ? 0 : MMS_E_NOT_FOUND;
}

// A missing trigger counts as success: nobody asked to be woken, so a write has not failed.
kerr_t Base::sendEventTrigger(IEventFlagTrigger* trigger, unsigned char includeSelf, unsigned int writerId,
                              T_TASK_LIST* tasks) {
    return trigger ? trigger->trigger(includeSelf, writerId, tasks) : 0;
}

// Every root call below names its root through one of the three lookups.
#define MMS_ROOT(lookup, name)            \
    Root* r = nullptr;                    \
    {                                     \
        kerr_t found_ = lookup(&r, name); \
        if (found_ < 0) return found_;    \
    }

// -------------------------------------------------------------- field state

IEventFlagTrigger* Base::getEventTrigger() { return m_Trigger; }

// This class does no locking of its own, so there is no mutex to hand out; callers must be ready
// for null.
IMutex* Base::getMutex() { return nullptr; }

// Has no state check on purpose of use: it answers for a broken field too, which is how a failed
// construction can be seen.
kerr_t Base::getStatus(unsigned char* status) {
    if (!status) return MMS_E_ARG;
    *status = m_Status;
    return 0;
}

kerr_t Base::getRootStatus(const char* root, unsigned char* status) {
    MMS_ROOT(anyRoot, root)
    return r->getStatus(status);
}

// ----------------------------------------------------------------- building

kerr_t Base::startBuild() {
    // Calling it again while already building is accepted and changes nothing, so a build can be
    // resumed without first asking for the state.
    if (m_Status != STATUS_READY && m_Status != STATUS_BUILDING) return stateError();
    // From here until the field is ready again, the calls that go through readyRoot are refused
    // for every root, including those finished in an earlier build.
    m_Status = STATUS_BUILDING;
    return 0;
}

// Links every root but leaves the field in the building state, so nodes can still be added and
// finishBuild is still needed. With no roots at all the result is 0.
kerr_t Base::linkBuild(unsigned char setDefaults) {
    if (m_Status != STATUS_BUILDING) return stateError();
    kerr_t rc = 0;
    bool defaultsMissing = false;
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        Root* r = m_RootList->get(n);
        if (!r) return MMS_E_INTERNAL;
        rc = r->linkBuild(setDefaults);
        if (rc < 0) {
            // Only the low byte is compared. A code ending in 0x05 is remembered and the walk goes
            // on, so one root without defaults does not keep the others from being linked; any
            // other failure stops at once.
            if ((rc & 0xFF) != 0x05) return rc;
            defaultsMissing = true;
        }
    }
    // With three roots answering 0, a code ending in 0x05, and 0, all three are visited and the
    // caller gets MMS_E_NOT_SET. Without such a code the caller gets the last root's result.
    return defaultsMissing ? MMS_E_NOT_SET : rc;
}

// Finishes each root, subscribes the known subscribers to those that have just become ready, wakes
// them, and only then makes the field ready.
kerr_t Base::finishBuild(unsigned char setDefaults) {
    // An already ready field is a plain success: no root is visited and nobody is woken.
    if (m_Status == STATUS_READY) return 0;
    if (m_Status != STATUS_BUILDING) return stateError();
    kerr_t last = 0;
    bool defaultsMissing = false;
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        Root* r = m_RootList->get(n);
        if (!r) return MMS_E_INTERNAL;
        kerr_t rc = r->finishBuild(setDefaults);
        if (rc < 0) {
            if ((rc & 0xFF) != 0x05) return rc;
            defaultsMissing = true;
            // Cleared so that a root whose defaults are missing is treated as finished: it passes
            // the MMS_FOUND test below and gets its subscriptions and its wake-up like the others.
            rc = 0;
        }
        if (rc & MMS_FOUND) continue;  // ready before: subscribed then
        // The root has just become ready. A root added from a description
        // already holds the subscriptions made when it was added: they are
        // not made twice, so that one unsubscribe removes a subscriber.
        rc = registSubscribeID(r, true);
        // Leaves the field building, with the roots handled so far already finished. This is why
        // roots may report on a later call that they were ready before.
        if (rc < 0) return rc;
        last = rc;
        // Must follow the registration: wakeUp takes its task list from the root, so a subscriber
        // not yet registered there would not be woken.
        wakeUp(r, 1, 0);
    }
    // Reached only when no root stopped the loop, so a ready field has no root that failed to
    // finish.
    m_Status = STATUS_READY;
    // MMS_E_NOT_SET comes with a field that is ready all the same. Here a negative result does not
    // by itself mean that the build is still open; getStatus tells the two cases apart.
    return defaultsMissing ? MMS_E_NOT_SET : last;
}

// Adds an empty root for the node-adding calls to fill. Subscribers are not attached here as they
// are in adoptRoot; finishBuild does it once the root is ready.
kerr_t Base::createRoot(const char* root, const char* topName, unsigned int collections, unsigned int parameters,
                        unsigned int stringBytes) {
    if (m_Status != STATUS_BUILDING) return stateError();
    return m_RootList->append(root, topName, collections, parameters, stringBytes);
}

// Takes the result of the append as an argument, so its three callers differ only in how they
// append. If the append failed there is nothing to undo and its code goes straight back.
kerr_t Base::adoptRoot(const char* root, kerr_t appended) {
    if (appended < 0) return appended;
    // The append returns a code and not the root, so the new root is looked up again under its
    // name.
    Root* r = m_RootList->get(root);
    if (!r) {
        m_RootList->destroy(root);
        return MMS_E_INTERNAL;
    }
    kerr_t rc = registSubscribeID(r);
    // All or nothing: if one subscriber cannot be registered the new root is taken out again,
    // instead of staying with only some of the subscribers attached.
    if (rc < 0) m_RootList->destroy(root);
    return rc;
}

kerr_t Base::addRoot(const char* root, const sharedRootInfo& info) {
    if (m_Status != STATUS_BUILDING) return stateError();
    // Refused here because adoptRoot needs the name twice more, to find the root and to remove it
    // on failure. The null shorthand for the first root has no meaning for a root being added.
    if (!root) return MMS_E_ARG;
    return adoptRoot(root, m_RootList->append(root, info));
}

kerr_t Base::jointRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    if (m_Status != STATUS_BUILDING) return stateError();
    if (!root) return MMS_E_ARG;
    // The final false is the one difference from recoveryRoot, which passes true to the same
    // append.
    return adoptRoot(root, m_RootList->append(root, info, joinMode, false));
}

kerr_t Base::recoveryRoot(const char* root, const sharedRootInfo& info, unsigned char joinMode) {
    if (m_Status != STATUS_BUILDING) return stateError();
    if (!root) return MMS_E_ARG;
    // True asks the append to take over the described structure instead of merely joining it; all
    // later steps are the same as for the other two ways of adding.
    return adoptRoot(root, m_RootList->append(root, info, joinMode, true));
}

// Unlike the other building calls, this one also ends the building state, both when the root is
// removed and when its name is not found. A further structure change needs startBuild again. A
// wrong state or a null name leaves the state as it was.
kerr_t Base::destroyRoot(const char* root) {
    if (m_Status != STATUS_BUILDING) return stateError();
    // A null name would mean the first root to the lookup but nothing to the
    // root list: refused before anything happens.
    if (!root) return MMS_E_ARG;
    Root* r = m_RootList->get(root);
    if (!r) {
        m_Status = STATUS_READY;
        return MMS_E_NOT_FOUND;
    }
    // Woken first, while the root still lists its subscribers: wakeUp builds its task list from
    // the root, and after the next line there would be nobody left on it. Both steps must come
    // before destroy, which ends the use of r.
    wakeUp(r, 1, 0);
    unregistSubscribeID(r);
    kerr_t rc = m_RootList->destroy(root);
    m_Status = STATUS_READY;
    return rc;
}

// -------------------------------------------------------------- subscribers

kerr_t Base::searchedSubscribeInfo(T_SUBSCRIBE_LIST** node, unsigned int id) const {
    // The output pointer is written only on a match, so a failed search leaves the caller's value
    // alone. The search is linear in the number of subscribers.
    if (!node) return MMS_E_ARG;
    for (T_SUBSCRIBE_LIST* s = m_Subscribers; s; s = s->next) {
        if (s->id == id) {
            *node = s;
            return 0;
        }
    }
    return MMS_E_NO_ITEM;
}

// The node comes back unlinked and belongs to the caller, who must either link it into
// m_Subscribers or give it to mmsFree.
kerr_t Base::createSubscribeInfo(T_SUBSCRIBE_LIST** node, unsigned int mask, unsigned int id, unsigned int areaCount) {
    if (!node) return MMS_E_ARG;
    T_SUBSCRIBE_LIST* s = static_cast<T_SUBSCRIBE_LIST*>(mmsMalloc(sizeof(T_SUBSCRIBE_LIST)));
    if (!s) return MMS_E_NOMEM;
    // Clears the two links as well: subscribe appends the node at the end and relies on next being
    // null there.
    memset(s, 0, sizeof *s);
    s->id = id;
    s->areaCount = areaCount;
    s->mask = mask;
    *node = s;
    return 0;
}

// The result is that of the last subscription made, or 0 when there was none to make.
// Subscriptions made before a failure are not undone here; that is left to the caller, as
// adoptRoot does by removing the root.
kerr_t Base::registSubscribeID(Root* root, bool skipSubscribed) {
    if (!root) return MMS_E_INTERNAL;
    kerr_t rc = 0;
    for (T_SUBSCRIBE_LIST* s = m_Subscribers; s; s = s->next) {
        if (skipSubscribed && root->isSubscribed(s->id)) continue;
        rc = root->subscribe(s->mask, s->id, s->areaCount);
        if (rc < 0) return rc;
    }
    return rc;
}

kerr_t Base::unregistSubscribeID(Root* root) {
    if (!root) return MMS_E_INTERNAL;
    // Only the root forgets the subscribers. Their nodes stay in m_Subscribers, so they remain
    // subscribed to the other roots and are registered with roots added later.
    for (T_SUBSCRIBE_LIST* s = m_Subscribers; s; s = s->next) root->unsubscribe(s->id);
    return 0;
}

// Removes only the field's own record. The roots are not told, so unsubscribe has to go through
// them before it calls this.
kerr_t Base::removeTaskInfo(unsigned int id) {
    T_SUBSCRIBE_LIST* s = nullptr;
    kerr_t rc = searchedSubscribeInfo(&s, id);
    if (rc < 0) return rc;
    if (s->previous)
        s->previous->next = s->next;
    else
        m_Subscribers = s->next;
    // Taking 7 out of 5, 7, 9 makes 5 point on to 9 and 9 back to 5. Taking out 5 instead moves
    // the head to 7, whose previous becomes null.
    if (s->next) s->next->previous = s->previous;
    mmsFree(s);
    return 0;
}

void Base::removeAllTaskInfo() {
    while (m_Subscribers) {
        // Read before the free, since the node must not be touched afterwards.
        T_SUBSCRIBE_LIST* next = m_Subscribers->next;
        mmsFree(m_Subscribers);
        m_Subscribers = next;
    }
}

// Either every root takes the subscriber and the field records it, or nothing remains of the call.
// The steps are ordered for that: allocate the node, subscribe root by root, and link the node
// only at the end.
kerr_t Base::subscribe(unsigned int mask, unsigned int subscriberId, unsigned int areaCount, bool raiseAll) {
    if (m_Status != STATUS_READY) return stateError();
    // Id 0 is kept out of the list, so a node or task item with id 0 can never stand for a
    // subscriber.
    if (subscriberId == 0) return MMS_E_ARG;
    T_SUBSCRIBE_LIST* node = nullptr;
    if (searchedSubscribeInfo(&node, subscriberId) >= 0) return MMS_E_EXISTS;
    // Allocated before any root is touched, so running out of memory needs no undoing.
    kerr_t rc = createSubscribeInfo(&node, mask, subscriberId, areaCount);
    if (rc < 0) return rc;
    const unsigned int count = m_RootList->getNum();
    rc = 0;
    for (unsigned int n = 0; n < count; ++n) {
        Root* r = m_RootList->get(n);
        rc = r ? r->subscribe(mask, subscriberId, areaCount) : MMS_E_INTERNAL;
        if (rc < 0) {
            // Undo what this call subscribed.
            for (unsigned int k = 0; k < n; ++k) {
                // If root 2 refuses, roots 0 and 1 are unsubscribed; root 2 itself is left out
                // because its own subscription did not succeed.
                if (Root* done = m_RootList->get(k)) done->unsubscribe(subscriberId);
            }
            mmsFree(node);
            return rc;
        }
    }
    // end points at the link to be filled, not at a node. In an empty list that is m_Subscribers
    // itself and last stays null, so the first subscriber needs no special case. Appending at the
    // tail keeps the subscription order.
    T_SUBSCRIBE_LIST** end = &m_Subscribers;
    T_SUBSCRIBE_LIST* last = nullptr;
    while (*end) {
        last = *end;
        end = &(*end)->next;
    }
    node->previous = last;
    *end = node;
    // The flags of all roots are raised before the one trigger call, so that a subscriber woken by
    // it finds them already set.
    if (raiseAll) {
        for (unsigned int n = 0; n < count; ++n) {
            if (Root* r = m_RootList->get(n)) r->raiseDirtyFlag(subscriberId);
        }
        // wakeUp is not used here: it would wake every subscriber of a root, though nothing has
        // changed for the others.
        if (m_Trigger) {
            // A task list of this subscriber only.
            T_TASK_ITEM items[2] = {};
            // items[0] stays zeroed and the subscriber sits in items[1]; the list's second value,
            // one sizeof(T_TASK_ITEM), is the byte distance from items to that entry. The array
            // lives on the stack, so the list is valid only during the trigger call.
            items[1].id = subscriberId;
            T_TASK_LIST tasks = {items, (int64_t)sizeof(T_TASK_ITEM)};
            m_Trigger->trigger(1, 0, &tasks);
        }
    }
    return rc;
}

kerr_t Base::unsubscribe(unsigned int subscriberId) {
    if (m_Status != STATUS_READY) return stateError();
    T_SUBSCRIBE_LIST* node = nullptr;
    // An unknown id is a success, so unsubscribing twice does no harm. The ready state is still
    // required, even for an unknown id.
    if (searchedSubscribeInfo(&node, subscriberId) < 0) return 0;
    for (unsigned int n = 0, count = m_RootList->getNum(); n < count; ++n) {
        if (Root* r = m_RootList->get(n)) r->unsubscribe(subscriberId);
    }
    // The id was found above, so this cannot miss; the record goes last, after every root has been
    // told.
    return removeTaskInfo(subscriberId);
}

kerr_t Base::attachOrderedNotify(const char* root, void* notifier) {
    MMS_ROOT(readyRoot, root)
    return r->attachOrderedNotify(notifier);
}

// ------------------------------------------------------- structure changes

kerr_t Base::setDescName(const char* root, const char* name) {
    // Because the lookup is buildingRoot, this and the adding calls below answer MMS_E_STATE on a
    // ready field until startBuild. A null root name works on the first root.
    MMS_ROOT(buildingRoot, root)
    return r->setDescName(name);
}

kerr_t Base::setDescVersion(const char* root, const char* version) {
    MMS_ROOT(buildingRoot, root)
    return r->setDescVersion(version);
}

// The Fast calls name a node by an array of indices and its number of levels, the plain ones by a
// path text and its size. Both kinds are passed to the matching call of the root, and the state
// rules are the same.
kerr_t Base::addCollectionFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                               const char* name, unsigned int arraySize) {
    MMS_ROOT(buildingRoot, root)
    return r->addCollectionFast(index, fast, levels, name, arraySize);
}

kerr_t Base::addCollection(unsigned int* index, const char* root, const char* path, unsigned int pathSize,
                           const char* name, unsigned int arraySize) {
    MMS_ROOT(buildingRoot, root)
    return r->addCollection(index, path, pathSize, name, arraySize);
}

// The attributes are handed on as they come, null pointers included; what may be left out is for
// the root to decide.
kerr_t Base::addPrmFast(unsigned int* index, const char* root, const unsigned int* fast, unsigned int levels,
                        const char* name, unsigned int arraySize, unsigned int type, const KVariant* minimum,
                        const KVariant* maximum, const KVariant* def, const KVariant* step, const KVariant* nominal,
                        const char* unit, unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MMS_ROOT(buildingRoot, root)
    return r->addPrmFast(index, fast, levels, name, arraySize, type, minimum, maximum, def, step, nominal, unit,
                         unitSize, scaling, kind);
}

kerr_t Base::addPrm(unsigned int* index, const char* root, const char* path, unsigned int pathSize, const char* name,
                    unsigned int arraySize, unsigned int type, const KVariant* minimum, const KVariant* maximum,
                    const KVariant* def, const KVariant* step, const KVariant* nominal, const char* unit,
                    unsigned int unitSize, unsigned int scaling, unsigned int kind) {
    MMS_ROOT(buildingRoot, root)
    return r->addPrm(index, path, pathSize, name, arraySize, type, minimum, maximum, def, step, nominal, unit, unitSize,
                     scaling, kind);
}

// Deleting nodes is not supported, but the lookup still runs first: a ready field answers
// MMS_E_STATE, an unknown root MMS_E_NOT_FOUND, and only a valid request gets MMS_E_UNSUPPORTED.
kerr_t Base::delCollectionFast(const char* root, const unsigned int*, unsigned int) {
    MMS_ROOT(buildingRoot, root)
    (void)r;
    return MMS_E_UNSUPPORTED;
}
// The path is dropped because the answer depends only on the field state and the root.
kerr_t Base::delCollection(const char* root, const char*, unsigned int) { return delCollectionFast(root, nullptr, 0); }
kerr_t Base::delPrmFast(const char* root, const unsigned int*, unsigned int) {
    return delCollectionFast(root, nullptr, 0);
}
kerr_t Base::delPrm(const char* root, const char*, unsigned int) { return delCollectionFast(root, nullptr, 0); }

kerr_t Base::setChannelLinker(const char* root, IChannelLinker* linker) {
    // Needs a ready field, unlike its neighbours that change the structure: the linker is set once
    // the root is finished.
    MMS_ROOT(readyRoot, root)
    return r->setChannelLinker(linker);
}

// ----------------------------------------------------------------- plug-ins

kerr_t Base::appendPluginFast(ILinkPlugin* plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    // Plug-ins are attached and removed only while building, but may be looked up in the ready
    // state too, which is why the getters below use anyRoot.
    MMS_ROOT(buildingRoot, root)
    return r->appendPluginFast(plugin, fast, levels);
}

kerr_t Base::appendPlugin(ILinkPlugin* plugin, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(buildingRoot, root)
    return r->appendPlugin(plugin, path, pathSize);
}

kerr_t Base::removePluginFast(const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(buildingRoot, root)
    return r->removePluginFast(fast, levels);
}

kerr_t Base::removePlugin(const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(buildingRoot, root)
    return r->removePlugin(path, pathSize);
}

kerr_t Base::getPluginFast(ILinkPlugin** plugin, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(anyRoot, root)
    return r->getPluginFast(plugin, fast, levels);
}

kerr_t Base::getPlugin(ILinkPlugin** plugin, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(anyRoot, root)
    return r->getPlugin(plugin, path, pathSize);
}

// Separates three outcomes: a negative code when the lookup fails, with *present untouched, and
// otherwise 1 or 0 for a plug-in found or not.
kerr_t Base::isPluginFast(unsigned char* present, const char* root, const unsigned int* fast, unsigned int levels) {
    if (!present) return MMS_E_ARG;
    ILinkPlugin* plugin = nullptr;
    kerr_t rc = getPluginFast(&plugin, root, fast, levels);
    if (rc < 0) return rc;
    *present = plugin ? 1 : 0;
    return rc;
}

kerr_t Base::isPlugin(unsigned char* present, const char* root, const char* path, unsigned int pathSize) {
    if (!present) return MMS_E_ARG;
    // Starts null so that a lookup that succeeds without handing out a plug-in reads as absent.
    ILinkPlugin* plugin = nullptr;
    kerr_t rc = getPlugin(&plugin, root, path, pathSize);
    if (rc < 0) return rc;
    *present = plugin ? 1 : 0;
    return rc;
}

// ------------------------------------------------------------- root queries

kerr_t Base::getRootNum(unsigned int* count) {
    // Asks about the list and not about one root, so it checks the state itself. Passing the check
    // also guarantees that m_RootList is not null.
    if (m_Status != STATUS_BUILDING && m_Status != STATUS_READY) return stateError();
    if (!count) return MMS_E_ARG;
    *count = m_RootList->getNum();
    return 0;
}

// No buffer size is passed, so the caller must provide room for a whole root name.
kerr_t Base::getRootIdentifier(char* name, unsigned int n) {
    if (m_Status != STATUS_BUILDING && m_Status != STATUS_READY) return stateError();
    if (!name) return MMS_E_ARG;
    return m_RootList->getIdentifier(name, n);
}

kerr_t Base::getNodeAddrNum(unsigned int* collections, unsigned int* parameters, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeAddrNum(collections, parameters);
}

// Shares getNodeAddrNum with the call below; the null pointer stands for the count that is not
// wanted.
kerr_t Base::getColAddrNum(unsigned int* collections, const char* root) {
    return getNodeAddrNum(collections, nullptr, root);
}

kerr_t Base::getPrmAddrNum(unsigned int* parameters, const char* root) {
    return getNodeAddrNum(nullptr, parameters, root);
}

kerr_t Base::getDescName(char* name, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getDescName(name);
}

kerr_t Base::getDescVersion(char* version, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getDescVersion(version);
}

// The buffer must have room for the 36 bytes of the fingerprint.
kerr_t Base::getUuid(char* uuid, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getUuid(uuid);
}

kerr_t Base::getDepth(unsigned int* depth, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getDepth(depth);
}

kerr_t Base::getPrmNum(unsigned int* count, const char* root) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmNum(count);
}

kerr_t Base::getStrAddrMaxSize(unsigned int* size, const char* root, bool withTop) {
    MMS_ROOT(readyRoot, root)
    return r->getStrAddrMaxSize(size, withTop);
}

// Ask with the same withTop as the later cnvFastToStrAddr call, since the text may differ in
// length with and without it.
kerr_t Base::getStrAddrSize(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels,
                            bool withTop) {
    MMS_ROOT(readyRoot, root)
    return r->getStrAddrSize(size, fast, levels, withTop);
}

// ----------------------------------------------------------------- addresses

kerr_t Base::cnvStrToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                              const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->cnvStrToFastAddr(fast, levels, capacity, path, pathSize);
}

kerr_t Base::cnvFastToStrAddr(char* text, unsigned int textSize, const char* root, const unsigned int* fast,
                              unsigned int levels, bool withTop) {
    MMS_ROOT(readyRoot, root)
    return r->cnvFastToStrAddr(text, textSize, fast, levels, withTop);
}

kerr_t Base::cnvScalarToFastAddr(unsigned int* fast, unsigned int* levels, unsigned int capacity, const char* root,
                                 unsigned int scalar) {
    MMS_ROOT(readyRoot, root)
    return r->cnvScalarToFastAddr(fast, levels, capacity, scalar);
}

kerr_t Base::cnvFastToScalarAddr(unsigned int* scalar, const char* root, const unsigned int* fast,
                                 unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->cnvFastToScalarAddr(scalar, fast, levels);
}

// One capacity covers both output arrays, fast and channel, so both must be made that large.
kerr_t Base::cnvPrmIndexToFastAddr(unsigned int* fast, unsigned int* channel, unsigned int* levels,
                                   unsigned int capacity, const char* root, unsigned int prmIndex) {
    MMS_ROOT(readyRoot, root)
    return r->cnvPrmIndexToFastAddr(fast, channel, levels, capacity, prmIndex);
}

kerr_t Base::cnvPrmIndexToStrAddr(char* text, unsigned int textSize, unsigned int* channel, unsigned int* levels,
                                  unsigned int capacity, const char* root, unsigned int prmIndex, bool withTop) {
    MMS_ROOT(readyRoot, root)
    return r->cnvPrmIndexToStrAddr(text, textSize, channel, levels, capacity, prmIndex, withTop);
}

// ---------------------------------------------------------- node attributes

kerr_t Base::getNumOfChildNodesFast(unsigned int* count, const char* root, const unsigned int* fast,
                                    unsigned int levels) {
    // The node getters from here on all need a ready field: between startBuild and finishBuild
    // they answer MMS_E_STATE, even for nodes of a root that was complete before.
    MMS_ROOT(readyRoot, root)
    return r->getNumOfChildNodesFast(count, fast, levels);
}

kerr_t Base::getNumOfChildNodes(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNumOfChildNodes(count, path, pathSize);
}

kerr_t Base::getNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeNameFast(name, fast, levels);
}

kerr_t Base::getChildNodeNameFast(char* name, const char* root, const unsigned int* fast, unsigned int levels,
                                  unsigned int position) {
    MMS_ROOT(readyRoot, root)
    return r->getChildNodeNameFast(name, fast, levels, position);
}

kerr_t Base::getChildNodeName(char* name, const char* root, const char* path, unsigned int pathSize,
                              unsigned int position) {
    MMS_ROOT(readyRoot, root)
    return r->getChildNodeName(name, path, pathSize, position);
}

kerr_t Base::getNodeArraySizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeArraySizeFast(size, fast, levels);
}

kerr_t Base::getNodeArraySize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeArraySize(size, path, pathSize);
}

kerr_t Base::getNodeCategoryFast(unsigned char* category, const char* root, const unsigned int* fast,
                                 unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeCategoryFast(category, fast, levels);
}

kerr_t Base::getNodeCategory(unsigned char* category, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeCategory(category, path, pathSize);
}

kerr_t Base::getNodePrmNumFast(unsigned int* count, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodePrmNumFast(count, fast, levels);
}

kerr_t Base::getNodePrmNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNodePrmNum(count, path, pathSize);
}

kerr_t Base::getNodeDirtyBitNumFast(unsigned int* count, const char* root, const unsigned int* fast,
                                    unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeDirtyBitNumFast(count, fast, levels);
}

kerr_t Base::getNodeDirtyBitNum(unsigned int* count, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeDirtyBitNum(count, path, pathSize);
}

kerr_t Base::getNodeDataSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeDataSizeFast(size, fast, levels);
}

kerr_t Base::getNodeDataSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getNodeDataSize(size, path, pathSize);
}

kerr_t Base::getPrmAttribFast(T_PRM_ATTRIB* attributes, const char* root, const unsigned int* fast,
                              unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmAttribFast(attributes, fast, levels);
}

kerr_t Base::getPrmAttrib(T_PRM_ATTRIB* attributes, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmAttrib(attributes, path, pathSize);
}

kerr_t Base::getPrmTypeFast(unsigned int* type, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmTypeFast(type, fast, levels);
}

kerr_t Base::getPrmType(unsigned int* type, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmType(type, path, pathSize);
}

kerr_t Base::getPrmMinFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmMinFast(value, fast, levels);
}

kerr_t Base::getPrmMin(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmMin(value, path, pathSize);
}

kerr_t Base::getPrmMaxFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmMaxFast(value, fast, levels);
}

kerr_t Base::getPrmMax(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmMax(value, path, pathSize);
}

// One levels value serves both fast and channel, so the two arrays must have the same length.
kerr_t Base::getPrmDefFast(KVariant* value, const char* root, const unsigned int* fast, const unsigned int* channel,
                           unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmDefFast(value, fast, channel, levels);
}

// A path does not tell how many channel entries follow, so here the channel array brings its own
// count.
kerr_t Base::getPrmDef(KVariant* value, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* channel, unsigned int channelCount) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmDef(value, path, pathSize, channel, channelCount);
}

kerr_t Base::getPrmStepFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmStepFast(value, fast, levels);
}

kerr_t Base::getPrmStep(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmStep(value, path, pathSize);
}

kerr_t Base::getPrmNominalFast(KVariant* value, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmNominalFast(value, fast, levels);
}

kerr_t Base::getPrmNominal(KVariant* value, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmNominal(value, path, pathSize);
}

kerr_t Base::getPrmUnitSizeFast(unsigned int* size, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmUnitSizeFast(size, fast, levels);
}

kerr_t Base::getPrmUnitSize(unsigned int* size, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmUnitSize(size, path, pathSize);
}

// The unit buffer comes without a size, so its room has to be settled beforehand, for instance
// with getPrmUnitSizeFast.
kerr_t Base::getPrmUnitFast(char* unit, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmUnitFast(unit, fast, levels);
}

kerr_t Base::getPrmUnit(char* unit, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmUnit(unit, path, pathSize);
}

kerr_t Base::getPrmScalingFast(unsigned int* scaling, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmScalingFast(scaling, fast, levels);
}

kerr_t Base::getPrmScaling(unsigned int* scaling, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmScaling(scaling, path, pathSize);
}

kerr_t Base::getPrmKindFast(unsigned int* kind, const char* root, const unsigned int* fast, unsigned int levels) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmKindFast(kind, fast, levels);
}

kerr_t Base::getPrmKind(unsigned int* kind, const char* root, const char* path, unsigned int pathSize) {
    MMS_ROOT(readyRoot, root)
    return r->getPrmKind(kind, path, pathSize);
}

// -------------------------------------------------------------------- sharing

kerr_t Base::shareRootFast(sharedRootInfo* info, const char* root, const unsigned int* fast,
                           const unsigned int* channel, unsigned int levels) {
    // Sharing needs a ready field, whereas addRoot, jointRoot and recoveryRoot, which take such a
    // description, need a building one. To describe a root and add it within the same field, take
    // the description before startBuild.
    MMS_ROOT(readyRoot, root)
    return r->shareRootFast(info, fast, channel, levels);
}

kerr_t Base::shareRoot(sharedRootInfo* info, const char* root, const char* path, unsigned int pathSize,
                       const unsigned int* channel, unsigned int channelCount) {
    MMS_ROOT(readyRoot, root)
    return r->shareRoot(info, path, pathSize, channel, channelCount);
}

#undef MMS_ROOT

}  // namespace MMS
