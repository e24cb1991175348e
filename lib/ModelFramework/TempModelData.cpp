/*
 * Forwards each model data call to the one object in m_Data, or answers a neutral value with
 * kEmpty while that pointer is null. The constructor and initialize() pair the pointer they take
 * with a lock() on it. release() undoes both, and the destructor and initialize() let go of the
 * old object through it. lock() and unlock() called from outside go straight to the object and are
 * not counted here, so a caller has to balance its own.
 */
#include "ModelFramework/TempModelData.h"

#include "ModelFramework/ModelShared_p.h"

namespace ModelFramework {

namespace {
const KVariant kInvalidVariant;
// An empty holder answers step 1, like scaling 1, so arithmetic with either meets no zero.
const KVariant kStepOne(1);

}  // namespace

TempModelData::TempModelData(IModelData* data) : m_Data(data) {
    if (m_Data != nullptr) (void)m_Data->lock();
}

TempModelData::~TempModelData() { (void)release(); }

kerr_t TempModelData::initialize(IModelData* data) {
    // The new hold first: the object may be the one held already.
    if (data != nullptr) (void)data->lock();
    (void)release();
    // release() has left m_Data null, so a null argument leaves the holder empty. The status of
    // the old object's release is dropped.
    m_Data = data;
    return 0;
}

unsigned int TempModelData::state() const { return m_Data ? m_Data->state() : STATE_INVALID; }

// An empty holder permits any tag, though setValue() on it still answers kEmpty.
bool TempModelData::isUserLevelPermitted(unsigned char tag) const {
    return m_Data ? m_Data->isUserLevelPermitted(tag) : true;
}

// Expands to the whole body of a getter; it writes to the parameter by the name "result", so a
// method using it must have one.
#define HELD_OR(call, neutral)                  \
    if (m_Data != nullptr) return m_Data->call; \
    put(result, kEmpty);                        \
    return neutral

unsigned int TempModelData::valueType(unsigned int* result) const { HELD_OR(valueType(result), 0u); }
const char* TempModelData::address(unsigned int* result) const { HELD_OR(address(result), nullptr); }
unsigned int TempModelData::addressSize(unsigned int* result) const { HELD_OR(addressSize(result), 0u); }
KVariant TempModelData::value(bool clearChange, unsigned char* tag, unsigned int* result) const {
    HELD_OR(value(clearChange, tag, result), kInvalidVariant);
}
KVariant TempModelData::defaultValue(unsigned int* result) const { HELD_OR(defaultValue(result), kInvalidVariant); }
KVariant TempModelData::nominalValue(unsigned int* result) const { HELD_OR(nominalValue(result), kInvalidVariant); }
KVariant TempModelData::minimumValue(unsigned int* result) const { HELD_OR(minimumValue(result), kInvalidVariant); }
KVariant TempModelData::maximumValue(unsigned int* result) const { HELD_OR(maximumValue(result), kInvalidVariant); }
unsigned int TempModelData::scalingValue(unsigned int* result) const { HELD_OR(scalingValue(result), 1u); }
KVariant TempModelData::stepValue(unsigned int* result) const { HELD_OR(stepValue(result), kStepOne); }
unsigned int TempModelData::kind(unsigned int* result) const { HELD_OR(kind(result), 0u); }

#undef HELD_OR

// The list is cleared when nothing is held, so indices from an earlier call do not stay beside the
// kEmpty status.
kerr_t TempModelData::chVector(std::vector<unsigned int>& indices) const {
    if (m_Data != nullptr) return m_Data->chVector(indices);
    indices.clear();
    return (kerr_t)kEmpty;
}

kerr_t TempModelData::setValue(const KVariant& value, unsigned char tag) {
    return m_Data ? m_Data->setValue(value, tag) : (kerr_t)kEmpty;
}
kerr_t TempModelData::registerObserver(IModelDataObserver& observer) {
    return m_Data ? m_Data->registerObserver(observer) : (kerr_t)kEmpty;
}
kerr_t TempModelData::unregisterObserver(IModelDataObserver& observer) {
    return m_Data ? m_Data->unregisterObserver(observer) : (kerr_t)kEmpty;
}
kerr_t TempModelData::lock() { return m_Data ? m_Data->lock() : (kerr_t)kEmpty; }
kerr_t TempModelData::unlock() { return m_Data ? m_Data->unlock() : (kerr_t)kEmpty; }

kerr_t TempModelData::release() {
    if (m_Data == nullptr) return (kerr_t)kEmpty;
    IModelData* data = m_Data;
    // Forgotten before the calls below: a second release() finds the holder empty and answers
    // kEmpty. unlock() has to precede the object's release(), because a release under our own hold
    // would not delete it; after that release the pointer may be dead.
    m_Data = nullptr;
    (void)data->unlock();
    return data->release();
}

}  // namespace ModelFramework
