/*
 * Connects an expression to a list of model data and passes changes on to its observers. setModel
 * swaps the list and asks the subclass through dataAssignEvent; later a model calls dataChanged,
 * which turns the model into an index for dataChangedEvent, and a subclass can answer with
 * forwardChange, which leads to notify. The readers go through entry, so a missing model gives a
 * neutral answer instead of a null access. The observer map also decides the lifetime: release and
 * notify delete the object when it is empty, so code that has called notify must not touch a
 * member afterwards.
 */
#include "V2IServer/UIExpressions/AbstractExpression.h"

#include <stddef.h>

namespace UIExpressions {

namespace {

// The readers return references, so the invalid value has to outlive the call; one shared static
// serves them all.
const KVariant& invalidValue() {
    static const KVariant kInvalid;
    return kInvalid;
}

}  // namespace

AbstractExpression::AbstractExpression(IExpressionDestroyObserver* observer) : m_DestroyObserver(observer) {}

// The binding goes first, so no model holds a registration when the destroy observer is told. By
// then the subclass part is already destroyed: the observer may use the reference for its
// identity, but virtual calls reach the base versions.
AbstractExpression::~AbstractExpression() {
    dropBinding();
    if (m_DestroyObserver != nullptr) m_DestroyObserver->expressionDestroyed(*this);
}

void AbstractExpression::dropBinding() {
    std::vector<UIComponents::IModelData*> old;
    // The member list is emptied before any model is called. A model that calls back from here
    // finds no entry, and a nested call has nothing to release a second time.
    old.swap(m_Models);
    for (UIComponents::IModelData* m : old) {
        if (m == nullptr) continue;
        (void)m->unregisterObserver(*this);
        (void)m->release();
    }
}

kerr_t AbstractExpression::queryInterface(const char* name, IExpression*& out) {
    out = nullptr;
    if (name == nullptr) return kBadArgument;
    out = queryInterfaceEvent(name);
    return out != nullptr ? 0 : kUnsupported;
}

kerr_t AbstractExpression::registerObserver(IExpressionObserver& observer) {
    // Assigning false also revives an observer that was marked as removed earlier in the same
    // notification. Registering twice still leaves one entry.
    m_Observers[&observer] = false;
    return 0;
}

kerr_t AbstractExpression::unregisterObserver(IExpressionObserver& observer) {
    auto it = m_Observers.find(&observer);
    if (it == m_Observers.end()) return kBadArgument;
    // A marked entry keeps the map non-empty, so a release() from inside a callback cannot delete
    // the object while notify is still running; notify erases the entry at its end.
    if (m_Notifying)
        it->second = true;
    else
        m_Observers.erase(it);
    return 0;
}

kerr_t AbstractExpression::release() {
    if (m_Observers.empty()) delete this;
    return 0;
}

kerr_t AbstractExpression::setModel(UIComponents::IModelData* const* models, unsigned long count) {
    if (models == nullptr) count = 0;
    // Unregistering comes before registering: for a model in both lists the reverse order would
    // remove the registration just made.
    for (UIComponents::IModelData* m : m_Models)
        if (m != nullptr) (void)m->unregisterObserver(*this);
    for (unsigned long i = 0; i < count; ++i)
        if (models[i] != nullptr) (void)models[i]->registerObserver(*this);
    // Released only after the new binding registered: the same data bound
    // again stays alive.
    for (UIComponents::IModelData* m : m_Models)
        if (m != nullptr) (void)m->release();
    // Null entries are kept, so an index matches the caller's position in the array.
    m_Models.assign(models, models + count);
    const kerr_t accepted = dataAssignEvent(count);
    if (KLIB_FAILED(accepted)) {
        // The old binding is already gone and the new models are released too, so a refusal leaves
        // the expression unbound and the caller without the references it passed in.
        dropBinding();
        return accepted;
    }
    // notify with an empty map would delete the expression, which its creator still holds when it
    // binds before anyone observes.
    if (!m_Observers.empty()) notify(1);  // may delete this
    return accepted;
}

kerr_t AbstractExpression::getModelSize(unsigned long& count) const {
    count = m_Models.size();
    return 0;
}

kerr_t AbstractExpression::getModelArry(UIComponents::IModelData** out, unsigned long capacity) const {
    // A capacity of 0 is refused even for an empty binding. The pointers are copied out without an
    // added reference.
    if (out == nullptr || capacity == 0 || capacity < m_Models.size()) return kBadArgument;
    for (size_t i = 0; i < m_Models.size(); ++i) out[i] = m_Models[i];
    return 0;
}

kerr_t AbstractExpression::dataChanged(const UIComponents::IModelData& model, unsigned kind) {
    // Models are matched by address, and the first match wins: a model bound at indexes 0 and 2 is
    // reported as 0.
    for (size_t i = 0; i < m_Models.size(); ++i)
        if (m_Models[i] == &model) return dataChangedEvent(i, kind);
    return kBadArgument;
}

// An observer that goes away before the expression has to call this, otherwise the destructor
// calls a dead object.
kerr_t AbstractExpression::clearDestroyObserver(IExpressionDestroyObserver& observer) {
    if (m_DestroyObserver != &observer) return kBadArgument;
    m_DestroyObserver = nullptr;
    return 0;
}

void AbstractExpression::notify(int event) {
    m_Notifying = true;
    // Observers added by a callback are not in the copy and first hear the next event. Those
    // removed by one are caught by the lookup in the live map: if A unregisters B before B's turn,
    // B is skipped and erased after the loop.
    const std::map<IExpressionObserver*, bool> snapshot = m_Observers;
    for (const auto& s : snapshot) {
        auto live = m_Observers.find(s.first);
        if (live == m_Observers.end() || live->second) continue;
        s.first->expressionChanged(*this, event);
    }
    m_Notifying = false;
    for (auto it = m_Observers.begin(); it != m_Observers.end();)
        it = it->second ? m_Observers.erase(it) : std::next(it);
    if (m_Observers.empty()) delete this;  // the last act: nothing of this is touched after
}

UIComponents::IModelData* AbstractExpression::entry(unsigned long index) const {
    return index < m_Models.size() ? m_Models[index] : nullptr;
}

int32_t AbstractExpression::state(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->state() : -1;
}

int AbstractExpression::valueType(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->valueType(0) : 0;
}

kerr_t AbstractExpression::setValue(const KVariant& value, unsigned long index) {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->setValue(value) : kBadArgument;
}

const KVariant& AbstractExpression::value(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->value(0, 0) : invalidValue();
}

const KVariant& AbstractExpression::defaultValue(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->defaultValue(0) : invalidValue();
}

const KVariant& AbstractExpression::nominalValue(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->nominalValue(0) : invalidValue();
}

const KVariant& AbstractExpression::minimumValue(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->minimumValue(0) : invalidValue();
}

const KVariant& AbstractExpression::maximumValue(unsigned long index) const {
    UIComponents::IModelData* m = entry(index);
    return m != nullptr ? m->maximumValue(0) : invalidValue();
}

IExpression* AbstractExpression::queryInterfaceEvent(const char*) { return nullptr; }

kerr_t AbstractExpression::dataAssignEvent(unsigned long) { return 0; }

kerr_t AbstractExpression::dataChangedEvent(unsigned long, unsigned) { return 0; }

// Looks at entry 0 alone. A null entry reads as state -1, so it is refused like a model that
// reports -1 itself.
kerr_t AbstractExpression::acceptBinding(unsigned long count) const {
    if (count < 1) return kBadArgument;
    const int32_t s = state(0);
    return s == -1 || s == 19 ? kBadArgument : 0;
}

// Kind 1 becomes event 1 and kind 16 event 3; other kinds return 0 without telling anyone. The
// return value is a constant because notify may have deleted the object.
kerr_t AbstractExpression::forwardChange(unsigned long index, unsigned kind) {
    if (index != 0) return kBadArgument;
    if (kind == 1)
        notify(1);
    else if (kind == 16)
        notify(3);
    return 0;
}

// On both failures handle keeps its old value.
kerr_t readBoundHandle(const AbstractExpression& e, unsigned& handle, unsigned kind) {
    if (e.state(0) == -1) return kBadArgument;
    switch (kind) {
        case KIND_VALUE: handle = e.value(0).toUInt32(); break;
        case KIND_DEFAULT: handle = e.defaultValue(0).toUInt32(); break;
        case KIND_MINIMUM: handle = e.minimumValue(0).toUInt32(); break;
        case KIND_MAXIMUM: handle = e.maximumValue(0).toUInt32(); break;
        case KIND_NOMINAL: handle = e.nominalValue(0).toUInt32(); break;
        default: return kUnsupported;
    }
    return 0;
}

kerr_t writeBoundHandle(AbstractExpression& e, unsigned handle, unsigned kind) {
    const int32_t s = e.state(0);
    // State 1 blocks writing but not reading. What setValue answers is not passed on, so 0 means
    // that the state and the kind were accepted.
    if (s == -1 || s == 1) return kBadArgument;
    switch (kind) {
        case KIND_VALUE: (void)e.setValue(KVariant(handle), 0); break;
        case KIND_DEFAULT: (void)e.setValue(e.defaultValue(0), 0); break;
        case KIND_MINIMUM: (void)e.setValue(e.minimumValue(0), 0); break;
        case KIND_MAXIMUM: (void)e.setValue(e.maximumValue(0), 0); break;
        case KIND_NOMINAL: (void)e.setValue(e.nominalValue(0), 0); break;
        default: return kUnsupported;
    }
    return 0;
}

}  // namespace UIExpressions
