/*
 * Forms the tree of panel objects and ties each object to model data through numbered parameter
 * slots. A slot is one entry in m_Names and one in m_Caches at the same index; the name is kept so
 * that the cache can be bound again when the collections change. Collections, the debug flag and
 * visibility checks travel down from parent to child, while the system, the local collections and
 * isVisible() are found by climbing m_Parent. A model change is matched to a slot and goes through
 * offerChange() to the callback handler or to modelValueChanged().
 */
#include "UI/HUISystem/System/HUIObject.h"

#include <algorithm>

#include "UI/HUISystem/System/HUISystem.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

const HUIString HUIObject::NullString;

HUIObject::HUIObject(HUIObject* parent) {
    // During construction the update() reached through setParent() is this class's own, which does
    // nothing; a derived class's override is not run.
    if (parent) (void)setParent(parent);
}

HUIObject::~HUIObject() {
    for (ParameterAddressCache& cache : m_Caches) cache.clear(*this);
    if (m_Parent) (void)m_Parent->deleteChild(this);
    // Children are detached, not deleted. The test is needed because addChild() can list an object
    // whose m_Parent is a different one.
    for (HUIObject* child : m_Children)
        if (child->m_Parent == this) child->m_Parent = nullptr;
    m_Children.clear();
}

void HUIObject::dataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    (void)onModelDataChanged(data, reason);
}

void HUIObject::dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                            unsigned long size, unsigned int reason) {
    (void)onModelNodeChanged(collection, address, size, reason);
}

kerr_t HUIObject::offerChange(unsigned int slot, const ModelFramework::IModelData& data) {
    // A handler that returns true has consumed the change; on false, or without a handler,
    // modelValueChanged() gets it.
    if (m_CallbackTarget && m_Handler && (m_CallbackTarget->*m_Handler)(*this, slot, data)) return RES_NONE;
    return modelValueChanged(slot, data);
}

kerr_t HUIObject::onModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    if (reason != ModelFramework::REASON_CHANGED) return RES_NONE;
    // Slots are matched by the identity of the data object, and only the lowest matching slot is
    // told.
    for (unsigned int i = 0; i < m_Caches.size(); ++i)
        if (m_Caches[i].modelData() == &data) return offerChange(i, data);
    return RES_NONE;
}

kerr_t HUIObject::onModelNodeChanged(const ModelFramework::IModelDataCollection& collection,
                                     const unsigned int* address, unsigned long size, unsigned int reason) {
    if (!address || size == 0) return ERR_OUT_OF_RANGE;
    if (reason != ModelFramework::REASON_CHANGED) return RES_NONE;
    for (unsigned int i = 0; i < m_Caches.size(); ++i) {
        const std::vector<unsigned int>& node = m_Caches[i].nodeAddress();
        if (node.empty() || !collection.isEqualNode(node.data(), address)) continue;
        ModelFramework::IModelData* data = nullptr;
        // The node only tells which slot is meant; the object that changed is fetched by its full
        // address. If that fails, the search goes on with the next slot.
        if (m_Caches[i].collection()->getModelData(data, address, size) < 0 || !data) continue;
        // The holder gives the fetched object back afterwards.
        ModelFramework::TempModelData holder;
        (void)holder.initialize(data);
        // The holder lives until this call returns, so whoever receives the data must not keep a
        // reference to it.
        return offerChange(i, *data);
    }
    return RES_NONE;
}

kerr_t HUIObject::show() {
    // Only this object's own flag changes. Whether it is visible also depends on its ancestors, so
    // the check is passed down the tree.
    m_Shown = true;
    return checkVisibleState();
}

kerr_t HUIObject::hide() {
    m_Shown = false;
    return checkVisibleState();
}

bool HUIObject::evaluateParameterAddress(const HUIObject&, HUIString&) const { return false; }
bool HUIObject::hasParameterAddressEvaluator(const HUIObject&) const { return false; }
kerr_t HUIObject::update(bool, bool, UpdateFactor) { return RES_NONE; }
// True counts as handled in offerChange(), so modelValueChanged() is not called when this is the
// handler.
bool HUIObject::modelValueChangedHandler(HUIObject&, unsigned int, const ModelFramework::IModelData&) { return true; }
kerr_t HUIObject::modelValueChanged(unsigned int, const ModelFramework::IModelData&) { return RES_NONE; }
kerr_t HUIObject::onTimer(unsigned int, unsigned int) { return RES_NONE; }

IHUISystem* HUIObject::getHUISystem() {
    // Climbs to the object without a parent, which answers with the null system if it still uses
    // this body. Callers can therefore use the result without a null check.
    if (m_Parent) return m_Parent->getHUISystem();
    K_DBGBRK();
    return &NullHUISystem::getInstance();
}

const IHUISystem* HUIObject::getHUISystem() const {
    // The cast selects the const overload, since m_Parent points to a non-const object.
    if (m_Parent) return static_cast<const HUIObject*>(m_Parent)->getHUISystem();
    K_DBGBRK();
    return &NullHUISystem::getInstance();
}

kerr_t HUIObject::checkVisibleState() {
    kerr_t all = RES_NONE;
    // A negative status has its sign bit set and the OR keeps it, so one failure is noticed while
    // all children are still visited. The mixed code itself means nothing and is replaced below.
    for (HUIObject* child : m_Children) all |= child->checkVisibleState();
    return all < 0 ? ERR_UNEXPECTED : RES_NONE;
}

kerr_t HUIObject::setParent(HUIObject* parent) {
    if (m_Parent) (void)m_Parent->deleteChild(this);
    m_Parent = parent;
    // Detaching ends here: the object keeps the collections and the debug flag it had.
    if (!parent) return RES_NONE;
    (void)setCollections(parent->m_Models, parent->m_Expressions);
    (void)setDebuggable(parent->m_Debuggable);
    parent->m_Children.push_back(this);
    return RES_NONE;
}

kerr_t HUIObject::addChild(HUIObject* child) {
    if (!child) return ERR;
    // Only lists the child; unlike setParent() it neither sets the child's m_Parent nor hands down
    // the collections.
    m_Children.push_back(child);
    return RES_NONE;
}

kerr_t HUIObject::deleteChild(HUIObject* child) {
    if (!child) return ERR;
    // Removes every entry for this child, and a child that is not listed is no error. The child's
    // m_Parent is left for the caller to change.
    m_Children.remove(child);
    return RES_NONE;
}

HUIObject* HUIObject::findChildByTag(unsigned int tag, unsigned int mask) const {
    // Looks at direct children only. With mask 0xFF00, tag 0x1200 finds a child tagged 0x1234; a
    // tag with bits outside the mask matches nothing.
    for (HUIObject* child : m_Children)
        if ((child->m_Tag & mask) == tag) return child;
    return nullptr;
}

kerr_t HUIObject::setCollections(ModelFramework::IModelDataCollection* models,
                                 Expression::IExpressionCollection* expressions) {
    if (models == m_Models && expressions == m_Expressions) return RES_NONE;
    m_Models = models;
    m_Expressions = expressions;
    for (HUIObject* child : m_Children) (void)child->setCollections(models, expressions);
    // The caches were bound with the old collections, so every named slot is set again. The names
    // are passed as a copy because setParameterList() writes to m_Names while reading its
    // argument.
    if (!m_Names.empty()) (void)setParameterList(std::vector<HUIString>(m_Names));
    return RES_NONE;
}

kerr_t HUIObject::setLocalCollections(ModelFramework::IModelDataCollection* models,
                                      Expression::IExpressionCollection* expressions) {
    // Not handed down: descendants find the local collections by climbing to the nearest object
    // that has them.
    m_LocalModels = models;
    m_LocalExpressions = expressions;
    if (!m_Names.empty()) (void)setParameterList(std::vector<HUIString>(m_Names));
    return RES_NONE;
}

ModelFramework::IModelDataCollection* HUIObject::localModelDataCollection() const {
    for (const HUIObject* o = this; o; o = o->m_Parent)
        if (o->m_LocalModels) return o->m_LocalModels;
    return nullptr;
}

Expression::IExpressionCollection* HUIObject::localExpressionCollection() const {
    const HUIObject* root = this;
    for (const HUIObject* o = this; o; o = o->m_Parent) {
        if (o->m_LocalExpressions) return o->m_LocalExpressions;
        root = o;
    }
    // With no local collection on the way up, the topmost object's general one is used; the model
    // lookup above has no such fallback.
    return root->m_Expressions;
}

kerr_t HUIObject::setDebuggable(bool on) {
    m_Debuggable = on;
    // Children are set and updated before this object updates itself.
    for (HUIObject* child : m_Children) (void)child->setDebuggable(on);
    return update(false, true, 0);
}

bool HUIObject::isVisible() const {
    for (const HUIObject* o = this; o; o = o->m_Parent)
        if (!o->m_Shown) return false;
    return true;
}

kerr_t HUIObject::setTag(unsigned int tag) {
    m_Tag = tag;
    return update(false, false, 0);
}

kerr_t HUIObject::resizeParameterList(unsigned int index) {
    if (index >= MAX_PARAMETERS) {
        K_DBGBRK();
        return ERR_OUT_OF_RANGE;
    }
    // The argument is an index, not a count: index 5 on a list of 2 gives 6 entries. The list only
    // grows, and both vectors must keep the same length because one index serves both.
    if (m_Caches.size() <= index) {
        m_Caches.resize(index + 1);
        m_Names.resize(index + 1);
    }
    return RES_NONE;
}

kerr_t HUIObject::setParameterName(const HUIString& address, unsigned int index, bool doUpdate) {
    if (address.isEmpty()) return ERR;
    if (resizeParameterList(index) < 0) return ERR;
    (void)m_Caches[index].set(*this, address);
    // Stored whatever set() answered, so that a later change of collections tries the address
    // again.
    m_Names[index] = address;
    if (doUpdate) (void)update(true, false, 0);
    return RES_NONE;
}

kerr_t HUIObject::setParameterList(const std::vector<HUIString>& names) {
    if (names.empty()) return ERR;
    for (unsigned int i = 0; i < names.size(); ++i) {
        // An empty name leaves its slot as it is: "A", "", "C" sets slots 0 and 2 and keeps the
        // binding of slot 1.
        if (names[i].isEmpty()) continue;
        if (resizeParameterList(i) < 0) {
            K_DBGBRK();
            continue;
        }
        (void)m_Caches[i].set(*this, names[i]);
        m_Names[i] = names[i];
    }
    (void)update(false, false, 0);
    return RES_NONE;
}

const HUIString& HUIObject::parameterName(unsigned int index) const {
    if (index >= m_Names.size()) {
        K_DBGBRK();
        // The result is a reference, so a bad index needs a string that outlives the call.
        return NullString;
    }
    return m_Names[index];
}

ModelFramework::IModelData* HUIObject::modelData(unsigned int index) const {
    return index < m_Caches.size() ? m_Caches[index].modelData() : nullptr;
}

kerr_t HUIObject::modelData(ModelFramework::TempModelData& holder, const HUIString& address) {
    // A throwaway cache resolves the address, so no parameter slot is used or changed.
    ParameterAddressCache lookup;
    return lookup.tempModelData(holder, *this, address);
}

kerr_t HUIObject::modelData(ModelFramework::TempModelData& holder, const unsigned int* address,
                            unsigned long size) const {
    if (!address || size == 0) return ERR;
    ModelFramework::IModelData* data = nullptr;
    if (m_Models) (void)m_Models->getModelData(data, address, size);
    (void)holder.initialize(data);
    // Success only means that the address was usable. When no data is found the holder is
    // initialised with null, so the caller must look into it.
    return RES_NONE;
}

kerr_t HUIObject::setExpression(const Expression::IExpression* expression, unsigned int index, bool doUpdate) {
    // The slot must already exist, since unlike setParameterName() this does not grow the list.
    if (index >= m_Caches.size()) {
        K_DBGBRK();
        return ERR_OUT_OF_RANGE;
    }
    m_Caches[index].setExpression(expression);
    if (doUpdate) (void)update(false, false, 0);
    return RES_NONE;
}

const Expression::IExpression* HUIObject::expression(unsigned int index) const {
    if (index >= m_Caches.size()) {
        K_DBGBRK();
        return nullptr;
    }
    return m_Caches[index].expression();
}

kerr_t HUIObject::refreshAddress(bool doUpdate, UpdateFactor factor) {
    for (ParameterAddressCache& cache : m_Caches) (void)cache.refresh(*this);
    for (HUIObject* child : m_Children) (void)child->refreshAddress(doUpdate, factor);
    // Comes last, so that this object updates itself when its own and its children's addresses are
    // already refreshed.
    if (doUpdate) (void)update(true, true, factor);
    return RES_NONE;
}

kerr_t HUIObject::unbindParameters() {
    // The names stay in m_Names, so new collections can bind the slots again.
    for (ParameterAddressCache& cache : m_Caches) cache.clearCache(*this, true);
    return RES_NONE;
}

kerr_t HUIObject::addTimer(unsigned int id, unsigned int periodMs, bool oneShot) {
    TimerManager* timers = getHUISystem()->timerManager();
    // The object registers itself as the observer, so the timer must be deleted before the object
    // is. Ids are shared by all objects that use this manager: adding an existing id initialises
    // that timer again.
    return timers ? timers->addTimer(id, periodMs, oneShot, *this) : ERR;
}

kerr_t HUIObject::deleteTimer(unsigned int id, bool keepEntry) {
    TimerManager* timers = getHUISystem()->timerManager();
    return timers ? timers->deleteTimer(id, keepEntry) : ERR;
}

IObjectTimer* HUIObject::getTimer(unsigned int id) {
    TimerManager* timers = getHUISystem()->timerManager();
    // Without a manager the null timer is returned, so callers may chain a call such as
    // isRunning() without a null check.
    return timers ? timers->getTimer(id) : &NullObjectTimer::getInstance();
}

const IObjectTimer* HUIObject::getTimer(unsigned int id) const {
    const TimerManager* timers = getHUISystem()->timerManager();
    return timers ? timers->getTimer(id) : &NullObjectTimer::getInstance();
}

}  // namespace HUISYSTEM
