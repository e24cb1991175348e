/*
 * Carries one address of a model between its users and the core that serves it. Reads and writes
 * go to the core with the stored number address, and changes come back through notify(), which
 * runs the observer table. Holds, registered observers and a running pass each keep the object
 * alive; release() deletes it once none is left. After a call that ends in release(), the object
 * may be gone unless the caller holds or observes it.
 */
#include "ModelFramework/Private_ModelData.h"

#include "ModelFramework/ModelFunctions.h"
#include "ModelFramework/ModelShared_p.h"

namespace ModelFramework {

namespace {
constexpr unsigned int kNode = 0x80000004;
constexpr unsigned int kDetached = 0x8000000c;
constexpr kerr_t kRefused = (kerr_t)0x8000000b;

}  // namespace

const KVariant Private_ModelData::NullValue;

// m_Root is built from m_Address, so the class must declare m_Address first. A null text becomes
// an empty one, whose empty root passes the user-level check.
Private_ModelData::Private_ModelData(IPrivate_ModelDataInterface& core, const char* textAddress,
                                     std::vector<unsigned int> numberAddress, unsigned int state, MMS::IField* field)
    : m_State(state),
      m_Address(textAddress != nullptr ? textAddress : ""),
      m_Root(getRootString(m_Address)),
      m_Core(&core),
      m_Field(field),
      m_NumberAddress(std::move(numberAddress)),
      m_Holds(0),
      m_Notifying(false),
      m_Observers(4) {
    // Such an object starts detached: it keeps its text but has no core to read from or to report
    // its release to.
    if (m_NumberAddress.size() < 3 || m_State == STATE_INVALID) {
        m_State = STATE_INVALID;
        m_Core = nullptr;
    }
}

unsigned int Private_ModelData::usable() const {
    if (m_State == STATE_NODE) return kNode;
    if (m_Core == nullptr) return kDetached;
    return 0;
}

bool Private_ModelData::isUserLevelPermitted(unsigned char tag) const {
    return isUserLevelPermittedCore(m_Root.c_str(), m_NumberAddress, tag, m_Field);
}

// Does not go through usable(), so a node's text reads with result 0, and a detached object still
// returns its text beside the error code.
const char* Private_ModelData::address(unsigned int* result) const {
    put(result, m_Core != nullptr ? 0 : kDetached);
    return m_Address.c_str();
}

unsigned int Private_ModelData::addressSize(unsigned int* result) const {
    put(result, m_Core != nullptr ? 0 : kDetached);
    return (unsigned int)m_Address.size() + 1;
}

kerr_t Private_ModelData::chVector(std::vector<unsigned int>& indices) const {
    getChVector(m_Address.c_str(), indices);
    return 0;
}

kerr_t Private_ModelData::setValue(const KVariant& value, unsigned char tag) {
    if (m_Core == nullptr) return (kerr_t)kDetached;
    if (m_State == STATE_NODE) return (kerr_t)kNode;
    if (isUserLevelPermitted(tag)) return m_Core->setValue(m_NumberAddress.data(), m_NumberAddress.size(), value, tag);
    // Only a refusal that keeps the user from a change is worth a warning.
    const KVariant current = m_Core->value(m_NumberAddress.data(), m_NumberAddress.size(), false, nullptr, nullptr);
    // A refused write of 5 over a current 5 fails silently; 5 over 4 also raises the warning. Both
    // return 0x8000000b.
    if (value != current) (void)sendUserLevelWarning();
    return kRefused;
}

// The result code is written here only when the read is stopped; otherwise that is left to the
// core.
#define FORWARD_READ(call, neutral)       \
    do {                                  \
        const unsigned int rc = usable(); \
        if (rc != 0) {                    \
            put(result, rc);              \
            return neutral;               \
        }                                 \
        return m_Core->call;              \
    } while (0)

unsigned int Private_ModelData::valueType(unsigned int* result) const {
    FORWARD_READ(valueType(m_NumberAddress.data(), m_NumberAddress.size(), result), 0);
}
KVariant Private_ModelData::value(bool clearChange, unsigned char* tag, unsigned int* result) const {
    FORWARD_READ(value(m_NumberAddress.data(), m_NumberAddress.size(), clearChange, tag, result), NullValue);
}
KVariant Private_ModelData::defaultValue(unsigned int* result) const {
    FORWARD_READ(defaultValue(m_NumberAddress.data(), m_NumberAddress.size(), result), NullValue);
}
KVariant Private_ModelData::nominalValue(unsigned int* result) const {
    FORWARD_READ(nominalValue(m_NumberAddress.data(), m_NumberAddress.size(), result), NullValue);
}
KVariant Private_ModelData::minimumValue(unsigned int* result) const {
    FORWARD_READ(minimumValue(m_NumberAddress.data(), m_NumberAddress.size(), result), NullValue);
}
KVariant Private_ModelData::maximumValue(unsigned int* result) const {
    FORWARD_READ(maximumValue(m_NumberAddress.data(), m_NumberAddress.size(), result), NullValue);
}
unsigned int Private_ModelData::scalingValue(unsigned int* result) const {
    FORWARD_READ(scalingValue(m_NumberAddress.data(), m_NumberAddress.size(), result), 0);
}
KVariant Private_ModelData::stepValue(unsigned int* result) const {
    FORWARD_READ(stepValue(m_NumberAddress.data(), m_NumberAddress.size(), result), NullValue);
}
unsigned int Private_ModelData::kind(unsigned int* result) const {
    FORWARD_READ(kind(m_NumberAddress.data(), m_NumberAddress.size(), result), 0);
}

#undef FORWARD_READ

kerr_t Private_ModelData::registerObserver(IModelDataObserver& observer) { return m_Observers.add(&observer, true); }

// Registrations are counted, so an observer added twice needs two removals. Removing the last one
// does not delete the object, which waits for release() or the next notify().
kerr_t Private_ModelData::unregisterObserver(IModelDataObserver& observer) {
    (void)m_Observers.remove(&observer, true);
    return 0;
}

kerr_t Private_ModelData::release() {
    if (m_Holds != 0 || m_Notifying || !m_Observers.empty()) return 0;
    // The core must forget the pointer before the delete, or it could hand out a dead object.
    if (m_Core != nullptr) (void)m_Core->release(m_NumberAddress.data(), m_NumberAddress.size(), this);
    delete this;
    return 0;
}

kerr_t Private_ModelData::lock() {
    ++m_Holds;
    return 0;
}

kerr_t Private_ModelData::unlock() {
    if (m_Holds > 0) --m_Holds;
    return 0;
}

void Private_ModelData::pass(unsigned int reason) {
    // Only the outermost pass clears the flag. If a callback starts another pass, the inner one
    // must leave it set, or a release() could delete the object while the outer pass still walks
    // its table.
    const bool outer = !m_Notifying;
    m_Notifying = true;
    m_Observers.pass([&](IModelDataObserver& observer) { observer.dataChanged(*this, reason); });
    if (outer) m_Notifying = false;
}

kerr_t Private_ModelData::notify() {
    pass(REASON_CHANGED);
    return release();
}

kerr_t Private_ModelData::notify(unsigned int reason) {
    pass(reason);
    return 0;
}

kerr_t Private_ModelData::clearInterface() {
    if (m_Core == nullptr) return (kerr_t)kArg;
    // Set before the pass so that observers already see the invalid state, while m_Core stays
    // until afterwards and still answers their reads.
    m_State = STATE_INVALID;
    pass(REASON_DETACHED);
    IPrivate_ModelDataInterface* core = m_Core;
    // Cleared first so that the final release() does not report to the core a second time.
    m_Core = nullptr;
    (void)core->release(m_NumberAddress.data(), m_NumberAddress.size(), this);
    return release();
}

}  // namespace ModelFramework
