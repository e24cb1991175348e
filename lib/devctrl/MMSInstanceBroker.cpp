/*
 * Keeps a tree of named entries and hands out counted holds on the fields and command repositories
 * in them. A public operation goes through BROKER_LOCKED to an underscore method, which finds the
 * entry in m_Root, checks it and changes its hold count. Only the task recorded as owner can
 * remove an entry. Removing one that is still held just marks it deleting: new holds are refused,
 * the release that brings the count to 0 wakes the owner, and the owner then has to ask for
 * removal again. initialize must come first, as it supplies the mutex.
 */
#include "devctrl/MMSInstanceBroker.h"

#include <string.h>

#include <new>

#include "MMS/IField.h"
#include "MMS/MutexLock.h"
#include "TCM/CommandRepository.h"
#include "devctrl/DevctrlShared_p.h"
#include "devctrl/ReadonlyFacade.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace DeviceControl {

namespace {

// Doubles as a general internal failure: besides a failed task id lookup, it is answered when a
// new entry cannot be found again and when a unit refuses a link framework.
constexpr kerr_t kTask = (kerr_t)0x80000001;
constexpr kerr_t kNoObject = (kerr_t)0x80000005;
constexpr kerr_t kRefused = (kerr_t)0x80000008;
constexpr kerr_t kNotReady = (kerr_t)0x80000009;
constexpr kerr_t kNotOwner = (kerr_t)0x8000000a;
// Positive, so a caller that tests for < 0 does not take a missing name in checkItem as a failure.
constexpr kerr_t kNoEntry = 6;

// Leaves *task untouched on failure. The callers here ask for the id before they change the tree
// or a count, so a failed lookup leaves no half-done work behind.
kerr_t taskId(unsigned short* task) {
    uint16_t id = 0;
    if (oswrap_GetTskId(&id) < 0) return kTask;
    *task = id;
    return 0;
}

// Null for a null item and for one that is not a leaf. Facades are listed on leaves only, so the
// facade code goes through this check before the downcast.
LeafMmsItem* asLeaf(BaseMmsItem* item) {
    return item != nullptr && item->nodeType() == BaseItem::NODE_LEAF ? static_cast<LeafMmsItem*>(item) : nullptr;
}

}  // namespace

// The control lock over one public operation.
class MMSInstanceBroker::Locked {
public:
    // BROKER_LOCKED tests m_Initialized before it builds this object, so the mutex pointer is
    // already set here.
    explicit Locked(MMS::IMutex* mutex) : m_Mutex(mutex) { (void)m_Mutex->ctrlLock(); }
    ~Locked() { (void)m_Mutex->ctrlUnlock(); }
    // A copy would unlock a second time in its destructor.
    Locked(const Locked&) = delete;
    Locked& operator=(const Locked&) = delete;

private:
    MMS::IMutex* m_Mutex;
};

// The call is evaluated in the return statement while the lock object is alive, so the lock is
// dropped only after the result is known. Before initialize m_Mutex is null, which is why the flag
// is tested first. The macro returns on both paths, so nothing placed after it in a method would
// run.
#define BROKER_LOCKED(call)                          \
    do {                                             \
        if (!m_Initialized.load()) return kNotReady; \
        Locked locked(m_Mutex);                      \
        return call;                                 \
    } while (0)

MMSInstanceBroker& MMSInstanceBroker::getInstance() {
    // Built once even if several threads arrive together, and destroyed at process exit along with
    // its tree.
    static MMSInstanceBroker broker;
    return broker;
}

// A failed allocation leaves m_Root null instead of throwing, so the underscore methods that look
// up entries test it first and answer kNoObject.
MMSInstanceBroker::MMSInstanceBroker()
    : m_Root(new (std::nothrow) CompositeMmsItem), m_Mutex(nullptr), m_Notifier(nullptr), m_Initialized(false) {}

// Frees the tree only. Registered fields and repositories are held as plain pointers and stay with
// whoever registered them.
MMSInstanceBroker::~MMSInstanceBroker() { delete m_Root; }

kerr_t MMSInstanceBroker::initialize(MMS::IMutex& mutex, IBrokerNotifier* notifier) {
    if (m_Initialized.load()) return kState;
    m_Mutex = &mutex;
    m_Notifier = notifier;
    // Stored last, so a thread that reads true from the flag also sees the mutex and notifier set
    // above.
    m_Initialized.store(true);
    return 0;
}

// Length 0 makes the tree measure the name itself. A null or empty name finds nothing. The
// downcast relies on the items in the tree coming from MmsItemFactory, which makes BaseMmsItem
// objects. m_Root must not be null.
BaseMmsItem* MMSInstanceBroker::entry(const char* name) { return static_cast<BaseMmsItem*>(m_Root->item(name, 0)); }

// Differs from entry for a null or empty name, which entry does not find. The result may be a
// leaf, so callers check nodeType.
BaseMmsItem* MMSInstanceBroker::unitOf(const char* unit) {
    if (unit == nullptr || unit[0] == '\0') return m_Root;
    return static_cast<BaseMmsItem*>(m_Root->item(unit, 0));
}

// Reached through a public operation, this runs with the control lock still held. A notifier that
// waited here for another task to finish a broker call would block both.
void MMSInstanceBroker::notify(unsigned short owner, IBrokerNotifier::CATEGORY_WAKEUP_EVENT event) {
    if (m_Notifier != nullptr) m_Notifier->wakeup(owner, event);
}

// ---------------------------------------------------------------- public front

kerr_t MMSInstanceBroker::registerMmsInstance(MMS::IField* field, const char* name, CATEGORY_MMS_PERMISSION permission,
                                              unsigned short setter) {
    BROKER_LOCKED(_createItem(field, ITEM_FIELD, name, permission, setter));
}
kerr_t MMSInstanceBroker::unregisterMmsInstance(MMS::IField** field, const char* name) {
    // The slot is written as a plain void*, so _deleteItem must store exactly the MMS::IField*
    // value and no converted address.
    BROKER_LOCKED(_deleteItem(reinterpret_cast<void**>(field), ITEM_FIELD, name));
}
kerr_t MMSInstanceBroker::registerCommandRepository(TCM::CommandRepository* repository, const char* name) {
    // _createItem applies permission and setter to fields only, so the zeros have no effect.
    BROKER_LOCKED(_createItem(repository, ITEM_REPOSITORY, name, 0, 0));
}
kerr_t MMSInstanceBroker::unregisterCommandRepository(TCM::CommandRepository** repository, const char* name) {
    BROKER_LOCKED(_deleteItem(reinterpret_cast<void**>(repository), ITEM_REPOSITORY, name));
}
kerr_t MMSInstanceBroker::createVirtualUnit(const char* name) {
    BROKER_LOCKED(_createItem(nullptr, ITEM_UNIT, name, 0, 0));
}
kerr_t MMSInstanceBroker::deleteVirtualUnit(const char* name) { BROKER_LOCKED(_deleteItem(nullptr, ITEM_UNIT, name)); }
kerr_t MMSInstanceBroker::getField(MMS::IField** field, const char* name) { BROKER_LOCKED(_getField(field, name)); }
kerr_t MMSInstanceBroker::releaseField(MMS::IField** field, const char* name) {
    BROKER_LOCKED(_releaseField(field, name));
}
kerr_t MMSInstanceBroker::getFacade(IFacade** facade, const char* name, bool subscribe, unsigned int mask,
                                    unsigned int areas, unsigned int id) {
    // The caller reads the slot as an IFacade*, so _getObject has to convert to that type before
    // it stores the pointer.
    BROKER_LOCKED(_getObject(reinterpret_cast<void**>(facade), OBJECT_FACADE, name, subscribe, mask, areas, id));
}
kerr_t MMSInstanceBroker::releaseFacade(IFacade** facade, const char* name) {
    BROKER_LOCKED(_releaseObject(reinterpret_cast<void**>(facade), OBJECT_FACADE, name));
}
kerr_t MMSInstanceBroker::getCommunicator(TCM::ICommunicator** communicator, const char* name) {
    BROKER_LOCKED(_getObject(reinterpret_cast<void**>(communicator), OBJECT_COMMUNICATOR, name, false, 0, 0, 0));
}
kerr_t MMSInstanceBroker::releaseCommunicator(TCM::ICommunicator** communicator, const char* name) {
    BROKER_LOCKED(_releaseObject(reinterpret_cast<void**>(communicator), OBJECT_COMMUNICATOR, name));
}
kerr_t MMSInstanceBroker::getRepository(TCM::IRepository** repository, const char* name) {
    BROKER_LOCKED(_getObject(reinterpret_cast<void**>(repository), OBJECT_REPOSITORY, name, false, 0, 0, 0));
}
kerr_t MMSInstanceBroker::releaseRepository(TCM::IRepository** repository, const char* name) {
    BROKER_LOCKED(_releaseObject(reinterpret_cast<void**>(repository), OBJECT_REPOSITORY, name));
}
kerr_t MMSInstanceBroker::assignLinkFramework(ParameterProc::ILinkFramework* framework, const char* unit) {
    BROKER_LOCKED(_assignLinkFramework(framework, unit));
}
kerr_t MMSInstanceBroker::removeLinkFramework(ParameterProc::ILinkFramework** framework, const char* unit) {
    BROKER_LOCKED(_removeLinkFramework(framework, unit));
}
kerr_t MMSInstanceBroker::checkItem(CATEGORY_ITEM_TYPE* type, const char* name) {
    BROKER_LOCKED(_checkItem(type, name));
}
kerr_t MMSInstanceBroker::getState(CATEGORY_ITEM_STATE* state, const char* name) {
    BROKER_LOCKED(_getState(state, name));
}

// Both overrides forward to the pointer forms, which make the initialized check and take the lock.
kerr_t MMSInstanceBroker::getField(MMS::IField*& field, const char* name) { return getField(&field, name); }
kerr_t MMSInstanceBroker::releaseField(MMS::IField*& field, const char* name) { return releaseField(&field, name); }

// ------------------------------------------------------------------ the work

kerr_t MMSInstanceBroker::_getFacadeType(unsigned short task, const BaseMmsItem* item) const {
    if (item == nullptr) return kArg;
    switch (item->permission()) {
        case PERMISSION_ALL:
            return 0;
        case PERMISSION_SETTER:
            // With setter 5, task 5 gets 0 and task 7 gets 1.
            return task == item->setter() ? 0 : 1;
        default:
            return kArg;
    }
}

kerr_t MMSInstanceBroker::_createItem(void* object, CATEGORY_ITEM_TYPE type, const char* name, int permission,
                                      unsigned short setter) {
    if (m_Root == nullptr) return kNoObject;
    unsigned short task = 0;
    if (taskId(&task) < 0) return kTask;
    if (setter == 0) setter = task;
    // Any other type asks for a kind the tree refuses.
    unsigned int kind = 2;
    if (type == ITEM_FIELD || type == ITEM_REPOSITORY)
        kind = BaseItem::NODE_LEAF;
    else if (type == ITEM_UNIT)
        kind = BaseItem::NODE_COMPOSITE;
    // Missing units on the way are created too: "Engine00/Mixing" also makes "Engine00" if it is
    // absent. A name already taken fails here and the existing entry stays as it was.
    const kerr_t rc = m_Root->add(name, 0, (BaseItem::NODE_TYPE)kind);
    if (rc < 0) return rc;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kTask;
    // The owner is the calling task, even when another task is named as setter. _deleteItem
    // accepts only this task.
    item->setOwner(task);
    // Fields and repositories become active here, which _getField and _getObject require. A
    // virtual unit gets neither object nor state, so its state stays as constructed.
    if (type == ITEM_REPOSITORY) {
        (void)item->setCommandRepository(static_cast<TCM::CommandRepository*>(object));
        (void)item->setState(STATE_ACTIVE);
    } else if (type == ITEM_FIELD) {
        (void)item->setField(static_cast<MMS::IField*>(object));
        (void)item->setState(STATE_ACTIVE);
        (void)item->setPermission(permission);
        (void)item->setSetter(setter);
    }
    notify(0, IBrokerNotifier::WAKEUP_CHANGED);
    return rc;
}

kerr_t MMSInstanceBroker::_deleteItem(void** object, CATEGORY_ITEM_TYPE type, const char* name) {
    if (name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNotFound;
    unsigned short task = 0;
    if (taskId(&task) < 0) return kTask;
    if (item->owner() != task) return kNotOwner;
    // A unit has to be emptied first, since remove would delete everything below it.
    if (item->childNum() != 0) return kState;
    // Read before remove, which destroys the item that holds the pointer.
    void* handed = type == ITEM_FIELD        ? static_cast<void*>(item->field())
                   : type == ITEM_REPOSITORY ? static_cast<void*>(item->repository())
                                             : nullptr;
    // With holds left, the entry stays in the tree and *object is not written. As new holds are
    // refused from now on, the count can only fall. With two holds, the first release leaves 1,
    // the second reaches 0 and wakes the owner, who repeats the call.
    if (item->ref() != 0) {
        (void)item->setState(STATE_DELETING);
        notify(0, IBrokerNotifier::WAKEUP_DEFERRED);
        return kState;
    }
    const kerr_t rc = m_Root->remove(name, 0);
    if (rc < 0) return rc;
    // Written only once the removal has succeeded. The item's destructor does not free the field
    // or repository, so the caller gets it back intact.
    if (object != nullptr) *object = handed;
    notify(0, IBrokerNotifier::WAKEUP_CHANGED);
    return 0;
}

kerr_t MMSInstanceBroker::_getField(MMS::IField** field, const char* name) {
    if (field == nullptr || name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNotFound;
    // A deleting entry refuses new holds here, while _releaseField does not look at the state and
    // still takes holds back.
    if (item->state() != STATE_ACTIVE) return kState;
    *field = item->field();
    if (*field == nullptr) return kNoObject;
    // Each success adds one hold and needs one releaseField in return.
    const kerr_t rc = item->addRef();
    if (rc < 0) {
        // Not counted: the caller must not use it.
        *field = nullptr;
        return rc;
    }
    return 0;
}

kerr_t MMSInstanceBroker::_releaseField(MMS::IField** field, const char* name) {
    if (field == nullptr || name == nullptr || *field == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNotFound;
    // Checked before the count is touched, as a wrong name would otherwise drop a hold on some
    // other entry.
    if (item->field() != *field) {
        K_LOG("[E] MMSInstanceBroker::releaseField - the field given back is not the one of '%s'\n", name);
        return kArg;
    }
    const kerr_t rc = item->release();
    if (rc < 0) return rc;
    // With two holds, the first release leaves 1 and the caller's pointer unchanged; the second
    // reaches 0 and clears it. A pointer that is still set is therefore no proof of a remaining
    // hold.
    if (item->ref() == 0) {
        *field = nullptr;
        if (item->state() == STATE_DELETING) notify(item->owner(), IBrokerNotifier::WAKEUP_RELEASED);
    }
    return 0;
}

kerr_t MMSInstanceBroker::_getObject(void** object, CATEGORY_OBJECT_TYPE kind, const char* name, bool subscribe,
                                     unsigned int mask, unsigned int areas, unsigned int id) {
    if (object == nullptr || name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNotFound;
    if (item->state() != STATE_ACTIVE) return kState;
    unsigned short task = 0;
    if (taskId(&task) < 0) return kTask;
    // The id only goes into the facade. Write permission is judged by the calling task, whatever
    // id was passed.
    if (id == 0) id = task;

    // "Engine00/Mixing": the unit is "Engine00"; a plain name lies in the root.
    unsigned int first = 0, restLength = 0;
    const char* rest = nullptr;
    (void)CompositeMmsItem::getGrandChildName(&restLength, &rest, &first, name, 0);
    // Zero-filled, so the copied name ends in a terminator. It stays empty for an entry in the
    // root.
    char unitName[CompositeMmsItem::kNameSize] = {};
    unsigned int unitLength = 0;
    BaseMmsItem* unit = m_Root;
    // For "Engine00/" first is 8 and rest is null, yet entry does find the unit, so the trailing
    // slash has to be refused here.
    if (rest == nullptr && name[first] == '/') return kNotFound;
    // Only the first part counts as the unit: "A/B/Mixing" takes the framework of "A", not that of
    // "A/B".
    if (rest != nullptr) {
        if (first >= sizeof unitName) return kNotFound;
        memcpy(unitName, name, first);
        unitLength = first;
        unit = static_cast<BaseMmsItem*>(m_Root->item(unitName, 0));
    }

    kerr_t rc = 0;
    if (kind == OBJECT_REPOSITORY || kind == OBJECT_COMMUNICATOR) {
        // The repository is converted to the requested interface before it becomes a void*. The
        // two interface addresses of one object can differ, and the caller reads the slot as that
        // interface.
        TCM::CommandRepository* repository = item->repository();
        if (repository == nullptr) return kNoObject;
        if (kind == OBJECT_REPOSITORY)
            *object = static_cast<TCM::IRepository*>(repository);
        else
            *object = static_cast<TCM::ICommunicator*>(repository);
    } else if (kind == OBJECT_FACADE) {
        MMS::IField* field = item->field();
        if (field == nullptr) return kNoObject;
        // Read once and passed to the constructor. Assigning or removing a framework later does
        // not go back over the facades already handed out.
        ParameterProc::ILinkFramework* framework = unit != nullptr ? unit->linkFramework() : nullptr;
        const kerr_t type = _getFacadeType(task, item);
        if (type < 0) {
            *object = nullptr;
            return kNoObject;
        }
        ReadonlyFacade* facade = type == 0
                                     ? new (std::nothrow) ReadwriteFacade(field, id, framework, unitName, unitLength)
                                     : new (std::nothrow) ReadonlyFacade(field, id, framework, unitName, unitLength);
        if (facade == nullptr) {
            *object = nullptr;
            return kNoMem;
        }
        // Subscribing comes before addFacade, so a refused facade is not listed yet and only has
        // to be deleted. A non-negative result of subscribe becomes the answer of the whole call.
        if (subscribe) {
            rc = facade->subscribe(mask, areas, false);
            if (rc < 0) {
                delete facade;
                *object = nullptr;
                return kRefused;
            }
        }
        // The leaf's list is what _releaseObject later checks a returned facade against, so a
        // facade that cannot be listed is not handed out.
        LeafMmsItem* leaf = asLeaf(item);
        if (leaf == nullptr || leaf->addFacade(facade) < 0) {
            delete facade;
            *object = nullptr;
            return kNoMem;
        }
        *object = static_cast<IFacade*>(facade);
    } else {
        return kArg;
    }
    // Counted last, when the object is complete. If that fails, the facade is taken off the list
    // before it is deleted, so the list keeps no dangling pointer.
    const kerr_t counted = item->addRef();
    if (counted < 0) {
        // Not counted: take the object back.
        if (kind == OBJECT_FACADE) {
            IFacade* facade = static_cast<IFacade*>(*object);
            (void)asLeaf(item)->removeFacade(facade);
            delete facade;
        }
        *object = nullptr;
        return counted;
    }
    return rc;
}

kerr_t MMSInstanceBroker::_releaseObject(void** object, CATEGORY_OBJECT_TYPE kind, const char* name) {
    if (object == nullptr || *object == nullptr || name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNotFound;
    unsigned short task = 0;
    if (taskId(&task) < 0) return kTask;
    if (kind == OBJECT_REPOSITORY || kind == OBJECT_COMMUNICATOR) {
        TCM::CommandRepository* repository = item->repository();
        // Converted the same way as in _getObject, because the comparison below is between plain
        // addresses.
        void* view = repository == nullptr       ? nullptr
                     : kind == OBJECT_REPOSITORY ? static_cast<void*>(static_cast<TCM::IRepository*>(repository))
                                                 : static_cast<void*>(static_cast<TCM::ICommunicator*>(repository));
        if (view == nullptr || view != *object) {
            K_LOG("[E] MMSInstanceBroker::releaseObject - the view given back is not one of '%s'\n", name);
            return kArg;
        }
        *object = nullptr;
    } else if (kind == OBJECT_FACADE) {
        if (item->permission() != PERMISSION_ALL && item->permission() != PERMISSION_SETTER) return kNoObject;
        IFacade* facade = static_cast<IFacade*>(*object);
        LeafMmsItem* leaf = asLeaf(item);
        // A pointer that is not in this entry's list is refused before anything is deleted or
        // counted down.
        if (leaf == nullptr || !leaf->removeFacade(facade)) {
            K_LOG("[E] MMSInstanceBroker::releaseFacade - the facade given back was not handed out on '%s'\n", name);
            return kArg;
        }
        // Deleted before the count drops, because the owner woken below may take the field away at
        // once.
        delete facade;
        *object = nullptr;
    } else {
        return kArg;
    }
    // By now the caller's pointer is cleared for this one hold, whereas _releaseField clears it
    // only with the last.
    const kerr_t rc = item->release();
    if (rc < 0) return rc;
    if (item->ref() == 0 && item->state() == STATE_DELETING) notify(item->owner(), IBrokerNotifier::WAKEUP_RELEASED);
    return 0;
}

kerr_t MMSInstanceBroker::_assignLinkFramework(ParameterProc::ILinkFramework* framework, const char* unit) {
    if (framework == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* target = unitOf(unit);
    if (target == nullptr) return kNotFound;
    // Only a unit or the root can carry a framework, since _getObject looks for it there.
    if (target->nodeType() != BaseItem::NODE_COMPOSITE) return kState;
    // A unit that already has a framework refuses another, which is answered as kTask. The old one
    // must be removed first.
    return target->setLinkFramework(framework) < 0 ? kTask : 0;
}

kerr_t MMSInstanceBroker::_removeLinkFramework(ParameterProc::ILinkFramework** framework, const char* unit) {
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* target = unitOf(unit);
    if (target == nullptr) return kNotFound;
    if (target->nodeType() != BaseItem::NODE_COMPOSITE) return kState;
    // Read before it is cleared. It is null when the unit had none, and the call still succeeds.
    if (framework != nullptr) *framework = target->linkFramework();
    (void)target->setLinkFramework(nullptr);
    return 0;
}

kerr_t MMSInstanceBroker::_checkItem(CATEGORY_ITEM_TYPE* type, const char* name) {
    if (name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    if (item == nullptr) return kNoEntry;
    // With a null type the call only tells whether the name exists.
    if (type == nullptr) return 0;
    // A leaf is classified by the pointer it holds, field first, and not by the type it was
    // registered with.
    if (item->nodeType() == BaseItem::NODE_COMPOSITE)
        *type = ITEM_UNIT;
    else if (item->nodeType() != BaseItem::NODE_LEAF)
        *type = ITEM_NONE;
    else
        *type = item->field() != nullptr ? ITEM_FIELD : item->repository() != nullptr ? ITEM_REPOSITORY : ITEM_NONE;
    return 0;
}

kerr_t MMSInstanceBroker::_getState(CATEGORY_ITEM_STATE* state, const char* name) {
    if (state == nullptr || name == nullptr) return kArg;
    if (m_Root == nullptr) return kNoObject;
    BaseMmsItem* item = entry(name);
    // Deleting entries are found as well, so a pending removal can be seen here.
    if (item == nullptr) return kNotFound;
    *state = (CATEGORY_ITEM_STATE)item->state();
    return 0;
}

}  // namespace DeviceControl
