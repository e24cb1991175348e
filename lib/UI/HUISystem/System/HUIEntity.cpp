/*
 * Decides which entity observes a shared set of elements. _registElements() files the elements
 * under "group/element"; HUIEntity::initialize() looks that key up and enters the entity in the
 * stack found there, so the elements must be registered first. Every change of membership or
 * visibility ends in HUIEntityStack::refresh(), which disconnects the losers and connects the
 * winner. Model changes are passed on only while an entity is connected.
 */
#include "UI/HUISystem/System/HUIEntity.h"

#include <string.h>

#include <algorithm>
#include <map>

#include "UI/HUISystem/System/HUIView.h"
#include "klib/klib_cfg.h"

namespace HUISYSTEM {

namespace {
// Entities keep raw pointers to the stacks in here. That works because a std::map does not move
// its values when other keys are added or erased.
std::map<HUIString, HUIEntityStack>& stackRegistry() {
    static std::map<HUIString, HUIEntityStack> registry;
    return registry;
}
}  // namespace

// ---------------------------------------------------------------- stacks

HUIEntityStack::~HUIEntityStack() {
    // Works on a copy with the member list already empty, so an elementsMoved() override that
    // reaches this stack finds no entities in it.
    const std::vector<HUIEntity*> entities = m_Entities;
    m_Entities.clear();
    for (HUIEntity* e : entities) {
        // An entity that belongs to another stack is left alone. m_Stack is cleared last, because
        // disconnectElements() does nothing without it.
        if (e->m_Stack != this) continue;
        (void)e->disconnectElements();
        e->m_Stack = nullptr;
    }
}

kerr_t HUIEntityStack::registEntity(HUIEntity& entity) {
    if (std::find(m_Entities.begin(), m_Entities.end(), &entity) != m_Entities.end()) return RES_IGNORED;
    // Finds the first entry that is not of higher priority: adding a 3 to 5, 3, 1 puts it before
    // the old 3.
    auto at = std::find_if(m_Entities.begin(), m_Entities.end(),
                           [&](const HUIEntity* e) { return e->priority() <= entity.priority(); });
    m_Entities.insert(at, &entity);
    return refresh();
}

kerr_t HUIEntityStack::unregistEntity(HUIEntity& entity) {
    auto it = std::find(m_Entities.begin(), m_Entities.end(), &entity);
    if (it != m_Entities.end()) {
        m_Entities.erase(it);
        // refresh() sees only listed entities, so the one just erased has to let go of the
        // elements here, before the next one is connected.
        if (entity.isConnected()) (void)entity.disconnectElements();
    }
    return refresh();
}

kerr_t HUIEntityStack::refresh() {
    HUIEntity* top = nullptr;
    for (HUIEntity* e : m_Entities)
        if (e->isVisible()) {
            top = e;
            break;
        }
    // Disconnect first: an element takes a single observer.
    for (HUIEntity* e : m_Entities)
        if (e != top) (void)e->disconnectElements();
    // Does nothing when the top entity is already connected, so refresh() may be called freely.
    if (top) (void)top->connectElements();
    return RES_NONE;
}

kerr_t HUIEntityStack::initialize(const std::vector<IUnknownElement*>& elements) {
    m_Elements = elements;
    return RES_NONE;
}

kerr_t HUIEntityStack::initialize(IUnknownElement* first, unsigned int count) {
    if (!first || count == 0) return ERR;
    m_Elements.clear();
    for (unsigned int i = 0; i < count; ++i) m_Elements.push_back(first + i);
    return RES_NONE;
}

kerr_t _registElements(const HUIString& group, const HUIString& element, const std::vector<IUnknownElement*>& elements) {
    const HUIString key = group + "/" + element;
    std::map<HUIString, HUIEntityStack>& registry = stackRegistry();
    auto it = registry.find(key);
    // A known key keeps its stack and its entities; only the element list is replaced.
    if (it != registry.end()) return it->second.initialize(elements);
    (void)registry[key].initialize(elements);
    return RES_NONE;
}

kerr_t _unregistElements(const HUIString& group) {
    std::map<HUIString, HUIEntityStack>& registry = stackRegistry();
    for (auto it = registry.begin(); it != registry.end();) {
        const char* key = it->first.c_str();
        const char* slash = strchr(key, '/');
        // The length must match as well as the text: group "PNFD" takes "PNFD/Home" but not
        // "PNFD2/Home". Erasing an entry runs the stack's destructor, which detaches its entities.
        const bool same = slash && (size_t)(slash - key) == group.size() &&
                          strncmp(key, group.c_str(), group.size()) == 0;
        it = same ? registry.erase(it) : std::next(it);
    }
    return RES_NONE;
}

HUIEntityStack* _getEntityStack(const HUIString& key) {
    if (key.isEmpty()) return nullptr;
    std::map<HUIString, HUIEntityStack>& registry = stackRegistry();
    auto it = registry.find(key);
    return it == registry.end() ? nullptr : &it->second;
}

// ---------------------------------------------------------------- entities

HUIEntity::HUIEntity(HUIView* view) : HUIObject(view) {}

HUIEntity::~HUIEntity() {
    if (m_Stack) (void)m_Stack->unregistEntity(*this);
    m_Stack = nullptr;
}

kerr_t HUIEntity::checkVisibleState() {
    // Showing or hiding this entity can change who wins the elements, so the whole stack is
    // evaluated again.
    if (m_Stack) (void)m_Stack->refresh();
    return RES_NONE;
}

kerr_t HUIEntity::onModelDataChanged(const ModelFramework::IModelData& data, unsigned int reason) {
    if (!m_Connected) return RES_NONE;
    return HUIObject::onModelDataChanged(data, reason);
}

kerr_t HUIEntity::onModelNodeChanged(const ModelFramework::IModelDataCollection& collection,
                                     const unsigned int* address, unsigned long size, unsigned int reason) {
    if (!m_Connected) return RES_NONE;
    return HUIObject::onModelNodeChanged(collection, address, size, reason);
}

kerr_t HUIEntity::modelValueChanged(unsigned int, const ModelFramework::IModelData&) { return update(false, false, 0); }

kerr_t HUIEntity::initialize(const char* key, unsigned int priority) {
    if (!key) return ERR_OUT_OF_RANGE;
    // The old stack must be left before m_Stack is overwritten, or it would keep a pointer to this
    // entity.
    if (m_Stack) (void)m_Stack->unregistEntity(*this);
    m_Key = key;
    m_Stack = _getEntityStack(HUIString(key));
    m_Priority = priority;
    setShownFlag(true);
    // Comes last because registEntity() sorts by m_Priority and its refresh() reads the
    // visibility. With an unknown key the entity stays without a stack and is never connected.
    if (m_Stack) (void)m_Stack->registEntity(*this);
    return RES_NONE;
}

kerr_t HUIEntity::regist() { return m_Stack ? m_Stack->registEntity(*this) : RES_NONE; }
kerr_t HUIEntity::unregist() { return m_Stack ? m_Stack->unregistEntity(*this) : RES_NONE; }

kerr_t HUIEntity::connectElements() {
    if (!m_Stack) return ERR_NOT_FOUND;
    if (m_Connected) return RES_NONE;
    // A private copy, so that disconnectElements() unregisters from the same elements even if the
    // stack has been given a new list since.
    m_Elements = m_Stack->elements();
    for (IUnknownElement* e : m_Elements)
        if (e) (void)e->registerObserver(*this);
    m_Connected = true;
    // The flag is already set, so an override sees the entity as connected. An error is returned
    // but does not undo the connection.
    const kerr_t r = elementsMoved(m_Elements);
    if (r < 0) K_DBGBRK();
    return r < 0 ? r : RES_NONE;
}

kerr_t HUIEntity::disconnectElements() {
    if (!m_Stack) return ERR_NOT_FOUND;
    if (!m_Connected) return RES_NONE;
    m_Connected = false;
    for (IUnknownElement*& e : m_Elements) {
        if (e) (void)e->unregisterObserver(*this);
        // The entries become null but the list keeps its length, so elementsMoved() gets as many
        // null pointers as there were elements.
        e = nullptr;
    }
    const kerr_t r = elementsMoved(m_Elements);
    if (r < 0) K_DBGBRK();
    return r < 0 ? r : RES_NONE;
}

kerr_t HUIEntity::incOdoMeter(unsigned int& counter, unsigned int amount) {
    // Saturates instead of wrapping, testing before it adds: 0xFFFFFFF0 plus 0x20 exceeds the
    // limit of 0xFFFFFFDF and gives 0xFFFFFFFF.
    counter = counter > 0xFFFFFFFFu - amount ? 0xFFFFFFFFu : counter + amount;
    return RES_NONE;
}

}  // namespace HUISYSTEM
