/*
 * Serves a flat model, where one number names one parameter, through the interface of the model
 * cores. Text is converted by the access object, while number addresses go through numberOf(),
 * which looks at the first word only. m_Cache has one slot per parameter for the shared
 * Private_ModelData; a slot is filled on the first request and emptied through release() when its
 * object detaches or deletes itself. initialize() must come first, since lookups fail without an
 * access object, and finalize() detaches the objects that are left.
 */
#include "ModelFramework/SimpleModelCore.h"

#include <string.h>

#include <new>

#include "ModelFramework/ModelShared_p.h"
#include "ModelFramework/Private_ModelData.h"
#include "klib/klib_cfg.h"

namespace ModelFramework {

namespace {

constexpr unsigned int kNoAccess = 0x80000002;
constexpr unsigned int kZeroLength = 0x80000005;
constexpr unsigned int kUnknown = 0x8000000d;

const KVariant kInvalidValue;

}  // namespace

SimpleModelCore::SimpleModelCore() : m_Access(nullptr) {}

kerr_t SimpleModelCore::initialize(ISimpleModelAccess& access) {
    m_Access = &access;
    (void)access.setCallback(this);
    const char* name = access.modelName();
    m_Name = name != nullptr ? name : "";
    const unsigned int count = access.addressNum();
    // Objects beyond the new list would keep a core that forgets them.
    for (size_t n = count; n < m_Cache.size(); ++n)
        if (m_Cache[n] != nullptr) (void)m_Cache[n]->clearInterface();
    // Resizing has to wait until the surplus objects are detached, because release() refuses a
    // number outside the cache. Going from 5 parameters to 3 detaches objects 3 and 4, while 0 to
    // 2 stay attached.
    m_Cache.resize(count, nullptr);
    return 0;
}

kerr_t SimpleModelCore::finalize() {
    for (size_t n = 0; n < m_Cache.size(); ++n) {
        // Detaching has the core forget the entry; observed objects survive.
        if (m_Cache[n] != nullptr) (void)m_Cache[n]->clearInterface();
        m_Cache[n] = nullptr;
    }
    m_Cache.clear();
    if (m_Access != nullptr) (void)m_Access->setCallback(nullptr);
    // Dropped only after the loop: clearInterface() calls back into release(), which refuses
    // without an access object, and observers told of the detachment may still read values.
    m_Access = nullptr;
    return 0;
}

// Words after the first are ignored, so [7] and [7, 0, 0] name the same parameter. The output is
// written only on success.
unsigned int SimpleModelCore::numberOf(const unsigned int* address, unsigned long length, unsigned int* number) const {
    if (m_Access == nullptr) return kNoAccess;
    if (address == nullptr || length == 0) return kNull;
    if (address[0] >= m_Cache.size()) return kUnknown;
    *number = address[0];
    return 0;
}

// The text must be terminated here, unlike in getModelData(), which takes a length. On failure the
// answer is 0xFFFFFFFF and the result code holds the reason.
unsigned int SimpleModelCore::findAddress(const char* text, unsigned int* result) const {
    unsigned int rc = 0, number = 0;
    if (m_Access == nullptr)
        rc = kNoAccess;
    else if (text == nullptr || text[0] == '\0')
        rc = kNull;
    else if (m_Access->convertAddress(number, text) < 0 || number >= m_Cache.size())
        rc = kUnknown;
    put(result, rc);
    return rc == 0 ? number : 0xFFFFFFFFu;
}

unsigned int SimpleModelCore::findAddress(const unsigned int* address, unsigned long length,
                                          unsigned int* result) const {
    unsigned int number = 0;
    const unsigned int rc = numberOf(address, length, &number);
    put(result, rc);
    return rc == 0 ? number : 0xFFFFFFFFu;
}

kerr_t SimpleModelCore::objectOf(IModelData*& out, unsigned int number) {
    Private_ModelData*& entry = m_Cache[number];
    if (entry == nullptr) {
        // The Private_ModelData constructor detaches an object with fewer than three words, hence
        // the two zeros; this core reads only the first word. No field is passed, so the
        // user-level check permits writes to these objects.
        entry = new (std::nothrow) Private_ModelData(*this, m_Access->address(number),
                                                     std::vector<unsigned int>{number, 0, 0}, STATE_PARAMETER);
        // The slot stays null, so a later request tries again.
        if (entry == nullptr) {
            K_DBGBRK();
            return (kerr_t)kNoMemory;
        }
    }
    out = entry;
    return 0;
}

bool SimpleModelCore::isNodeAddress(const char*, unsigned long) const { return false; }

kerr_t SimpleModelCore::getModelData(IModelData*& out, const char* text, unsigned long length) {
    out = nullptr;
    if (m_Access == nullptr) return (kerr_t)kNoAccess;
    if (text == nullptr || length == 0) return (kerr_t)kNull;
    // The caller's text may lack a terminator within length. The copy ends at the first zero or at
    // length, which gives convertAddress() a terminated string.
    const std::string bounded(text, strnlen(text, length));
    unsigned int number = 0;
    if (m_Access->convertAddress(number, bounded.c_str()) < 0 || number >= m_Cache.size()) return (kerr_t)kUnknown;
    return objectOf(out, number);
}

kerr_t SimpleModelCore::getModelData(IModelData*& out, const unsigned int* address, unsigned long length) {
    out = nullptr;
    unsigned int number = 0;
    const unsigned int rc = numberOf(address, length, &number);
    if (rc != 0) return (kerr_t)rc;
    return objectOf(out, number);
}

kerr_t SimpleModelCore::setValue(const unsigned int* address, unsigned long length, const KVariant& value,
                                 unsigned char tag) {
    unsigned int number = 0;
    const unsigned int rc = numberOf(address, length, &number);
    if (rc != 0) return (kerr_t)rc;
    KVariant current;
    (void)m_Access->value(number, current, nullptr);
    // Writing the value already present succeeds without reaching setValue() of the access object.
    // A failed read above is ignored, so the comparison then uses whatever current holds.
    if (value != current && m_Access->setValue(number, value, tag, true) < 0) return (kerr_t)kNoAccess;
    return 0;
}

// Declares number and rc for the rest of the method, so it cannot be wrapped in a block of its own
// and fits only once per method. It reports 0 before the access object is asked; a method that
// wants to report a failed read must write the result again.
#define SIMPLE_READ(neutral)                                    \
    unsigned int number = 0;                                    \
    const unsigned int rc = numberOf(address, length, &number); \
    if (rc != 0) {                                              \
        put(result, rc);                                        \
        return neutral;                                         \
    }                                                           \
    put(result, 0)

KVariant SimpleModelCore::value(const unsigned int* address, unsigned long length, bool, unsigned char* tag,
                                unsigned int* result) const {
    // The flag for clearing the change mark is ignored here, and a failed read still reports 0.
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    (void)m_Access->value(number, v, tag);
    return v;
}

KVariant SimpleModelCore::defaultValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    // A failed read gives the invalid value but leaves the result code at 0; the minimum, maximum
    // and step readings do the same.
    return m_Access->defaultValue(number, v) < 0 ? kInvalidValue : v;
}

KVariant SimpleModelCore::minimumValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    return m_Access->minimumValue(number, v) < 0 ? kInvalidValue : v;
}

KVariant SimpleModelCore::maximumValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    return m_Access->maximumValue(number, v) < 0 ? kInvalidValue : v;
}

KVariant SimpleModelCore::stepValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    return m_Access->stepValue(number, v) < 0 ? kInvalidValue : v;
}

KVariant SimpleModelCore::nominalValue(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(kInvalidValue);
    KVariant v;
    if (m_Access->nominalValue(number, v) < 0) {
        // Overwrites the 0 from SIMPLE_READ, so here a caller can tell a failed read from a good
        // one by the result code.
        put(result, kNoAccess);
        return kInvalidValue;
    }
    return v;
}

unsigned int SimpleModelCore::scalingValue(const unsigned int* address, unsigned long length,
                                           unsigned int* result) const {
    SIMPLE_READ(1u);
    unsigned int scaling = 1;
    // A scale of 1 stands for a failed read as well as for a bad address; only the latter shows in
    // the result code.
    return m_Access->scaleValue(number, scaling) < 0 ? 1u : scaling;
}

unsigned int SimpleModelCore::kind(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(0u);
    unsigned int k = 0;
    return m_Access->kind(number, k) < 0 ? 0u : k;
}

unsigned int SimpleModelCore::valueType(const unsigned int* address, unsigned long length, unsigned int* result) const {
    SIMPLE_READ(0u);
    return m_Access->type(number);
}

#undef SIMPLE_READ

unsigned int SimpleModelCore::depthOfNumberAddress(const unsigned int* address, unsigned long length) const {
    unsigned int number = 0;
    return numberOf(address, length, &number) == 0 ? 1u : 0u;
}

unsigned int SimpleModelCore::sizeOfAddressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                                  unsigned int* result) const {
    unsigned int number = 0;
    unsigned int rc = numberOf(address, length, &number);
    // Level 0 is refused here, although setAddressNumber() and addressNumber() take levels 0 and 1
    // alike.
    if (rc == 0 && level != 1) rc = kUnknown;
    put(result, rc);
    return rc == 0 ? 1u : 0u;
}

kerr_t SimpleModelCore::setAddressNumber(unsigned int* address, unsigned long length, unsigned int level,
                                         unsigned int number) const {
    if (address == nullptr) return (kerr_t)kNull;
    // A refused call leaves the caller's words untouched. No test of m_Access is needed, since the
    // cache is empty before initialize() and after finalize(), and then no number passes. On
    // success number 4 in three words gives [4, 0, 0].
    if (level > 1 || length == 0 || number >= m_Cache.size()) return (kerr_t)kUnknown;
    memset(address, 0, length * sizeof *address);
    address[0] = number;
    return 0;
}

unsigned int SimpleModelCore::addressNumber(const unsigned int* address, unsigned long length, unsigned int level,
                                            unsigned int* result) const {
    unsigned int rc = 0;
    if (m_Access == nullptr)
        rc = kNoAccess;
    else if (address == nullptr)
        rc = kNull;
    else if (level > 1 || length == 0 || address[0] >= m_Cache.size())
        rc = kUnknown;
    put(result, rc);
    return rc == 0 ? address[0] : 0u;
}

unsigned int SimpleModelCore::numberAddressSize(unsigned int* result) const {
    put(result, 0);
    return 1;
}

kerr_t SimpleModelCore::stringToNumber(unsigned int* address, unsigned long capacity, const char* text,
                                       unsigned long length) {
    if (m_Access == nullptr) return (kerr_t)kNoAccess;
    if (address == nullptr || capacity == 0) return (kerr_t)kNull;
    // Cleared before the text is checked, so a failed conversion leaves zeros, which read as
    // parameter 0. Callers must go by the status.
    memset(address, 0, capacity * sizeof *address);
    if (text == nullptr || length == 0) return (kerr_t)kNull;
    const std::string bounded(text, strnlen(text, length));
    unsigned int number = 0;
    if (m_Access->convertAddress(number, bounded.c_str()) < 0 || number >= m_Cache.size()) return (kerr_t)kUnknown;
    address[0] = number;
    return 0;
}

// A path that converts has one child, index 0, which is the path itself. An empty length has its
// own code, which sizeOfChildNodes() turns into the one for a null path.
unsigned int SimpleModelCore::childCheck(const char* path, unsigned long length, unsigned int index) const {
    if (m_Access == nullptr) return kNoAccess;
    if (path == nullptr) return kNull;
    if (length == 0) return kZeroLength;
    if (index != 0) return kUnknown;
    const std::string bounded(path, strnlen(path, length));
    unsigned int number = 0;
    if (m_Access->convertAddress(number, bounded.c_str()) < 0) return kUnknown;
    return 0;
}

unsigned int SimpleModelCore::sizeOfChildNodes(const char* path, unsigned long length, unsigned int* result) {
    unsigned int rc = childCheck(path, length, 0);
    if (rc == kZeroLength) rc = kNull;
    put(result, rc);
    return rc == 0 ? 1u : 0u;
}

const char* SimpleModelCore::childNodeName(const char* path, unsigned long length, unsigned int index,
                                           unsigned long* nameSize, unsigned int* result) {
    const unsigned int rc = childCheck(path, length, index);
    put(result, rc);
    if (rc != 0) {
        if (nameSize != nullptr) *nameSize = 1;
        return "";
    }
    // The size counts the terminator: "/Gain" in a buffer of 32 gives 6. The name returned is the
    // caller's own buffer, so it lasts only as long as that does.
    if (nameSize != nullptr) *nameSize = strnlen(path, length) + 1;
    return path;
}

unsigned int SimpleModelCore::childNodeNumberSize(const char* path, unsigned long length, unsigned int index,
                                                  unsigned int* result) {
    const unsigned int rc = childCheck(path, length, index);
    put(result, rc);
    return rc == 0 ? 1u : 0u;
}

// Compares the first words without a range check, so equal numbers beyond the cache also count as
// equal.
bool SimpleModelCore::isEqualNode(const unsigned int* a, const unsigned int* b) const {
    return a != nullptr && b != nullptr && m_Access != nullptr && a[0] == b[0];
}

kerr_t SimpleModelCore::registerNodeObserver(IModelNodeObserver&, const unsigned int*, unsigned long) {
    K_DBGBRK();  // a simple model has no nodes to observe
    return 0;
}

kerr_t SimpleModelCore::unregisterNodeObserver(IModelNodeObserver&, const unsigned int*, unsigned long) {
    K_DBGBRK();
    return 0;
}

// Called by the object itself while it detaches or deletes itself, so this only forgets the
// pointer and frees nothing. The identity test keeps an object that is no longer in the slot from
// emptying it for another.
kerr_t SimpleModelCore::release(const unsigned int* address, unsigned long length, IModelData* data) {
    if (data == nullptr || m_Access == nullptr || address == nullptr || length == 0) return (kerr_t)kNoAccess;
    if (address[0] >= m_Cache.size() || m_Cache[address[0]] != data) return (kerr_t)kNoAccess;
    m_Cache[address[0]] = nullptr;
    return 0;
}

kerr_t SimpleModelCore::onSimpleModelDataChanged(unsigned int number) {
    if (m_Access == nullptr) return (kerr_t)kNoAccess;
    if (number >= m_Cache.size()) return (kerr_t)kUnknown;
    // notify() may end by deleting the object, which empties this slot through release(), so the
    // entry must not be used afterwards. An empty slot has no observers to tell and still answers
    // 0.
    if (m_Cache[number] != nullptr) (void)m_Cache[number]->notify();
    return 0;
}

}  // namespace ModelFramework
