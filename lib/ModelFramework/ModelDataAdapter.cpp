/*
 * Answers model data queries from an MMSAddress supplied through setMMSAddress. Most calls first
 * check usable(); without a usable address they return a fixed fallback and an error status,
 * otherwise they forward to the address and translate its answer where the two sides differ.
 */
#include "ModelFramework/ModelDataAdapter.h"

#include <vector>

#include "MMSFunc/MMSAddress.h"

namespace MMSFUNC {

namespace {
constexpr unsigned int kUnusable = 0x8000000c;
const KVariant kZero(0);

void put(unsigned int* result, unsigned int code) {
    if (result != nullptr) *result = code;
}
}  // namespace

// Only the pointer is kept, so the address must outlive its use here. Null puts the adapter back
// into its unusable state.
kerr_t ModelDataAdapter::setMMSAddress(MMSAddress* address) {
    m_Address = address;
    return 0;
}

// An address with no levels counts as unusable, just like none at all.
bool ModelDataAdapter::usable() const { return m_Address != nullptr && m_Address->levelNum() != 0; }

unsigned int ModelDataAdapter::state() const {
    return usable() ? ModelFramework::STATE_PARAMETER : ModelFramework::STATE_INVALID;
}

// Tests the pointer instead of usable(), so an address without levels is still asked. With no
// address the answer is true.
bool ModelDataAdapter::isUserLevelPermitted(unsigned char operation) const {
    return m_Address == nullptr || m_Address->isUserLevelPermitted(operation);
}

unsigned int ModelDataAdapter::valueType(unsigned int* result) const {
    if (!usable()) {
        put(result, kUnusable);
        return 0x100;
    }
    unsigned int type = 0;
    if (m_Address->getType(type) < 0) {
        put(result, kUnusable);
        return 0;
    }
    unsigned int mapped = 0;
    // Each known type becomes a single bit, for example 0x104 becomes 32. Type 0 gives 0x100 with
    // status 0, while an unusable address gives 0x100 with an error; a failed query or unknown
    // type gives 0 with an error.
    switch (type) {
        case 0:
            mapped = 0x100;
            break;
        case 0x001:
            mapped = 1;
            break;
        case 0x002:
            mapped = 2;
            break;
        case 0x004:
            mapped = 4;
            break;
        case 0x101:
            mapped = 8;
            break;
        case 0x102:
            mapped = 16;
            break;
        case 0x104:
            mapped = 32;
            break;
        case 0x201:
            mapped = 64;
            break;
        case 0x304:
            mapped = 128;
            break;
        default:
            put(result, kUnusable);
            return 0;
    }
    put(result, 0);
    return mapped;
}

const char* ModelDataAdapter::address(unsigned int* result) const {
    if (!usable()) {
        put(result, kUnusable);
        return nullptr;
    }
    const unsigned int size = m_Address->getAddressBuffSize();
    if (size != 0) {
        std::vector<char> buffer(size, '\0');
        // Copies up to the first null, so unused buffer space does not count in addressSize. The
        // returned pointer belongs to m_Text and holds only until that text is next replaced.
        if (m_Address->getAddress(buffer.data(), size) >= 0) m_Text.assign(buffer.data());
    }
    put(result, 0);
    return m_Text.c_str();
}

// Fetches the text again through address(), which may invalidate a pointer obtained earlier. The
// size includes the terminator, so an empty text gives 1 and 0 means unusable.
unsigned int ModelDataAdapter::addressSize(unsigned int* result) const {
    unsigned int rc = 0;
    const char* text = address(&rc);
    put(result, rc);
    return text != nullptr ? (unsigned int)m_Text.size() + 1 : 0;
}

kerr_t ModelDataAdapter::chVector(std::vector<unsigned int>& indices) const {
    // Cleared first, so a failure leaves no old indices behind. On success there is one entry per
    // level.
    indices.clear();
    if (!usable()) return (kerr_t)0x80000000;
    const unsigned int* ch = m_Address->chVector();
    indices.assign(ch, ch + m_Address->levelNum());
    return 0;
}

kerr_t ModelDataAdapter::setValue(const KVariant& value, unsigned char operation) {
    if (!usable()) return (kerr_t)kUnusable;
    // Any negative status becomes kUnusable; the address's own code is not passed on.
    return m_Address->setValue(value, operation, 1, 0, 0, 0) < 0 ? (kerr_t)kUnusable : 0;
}

KVariant ModelDataAdapter::value(bool clearChange, unsigned char* setType, unsigned int* result) const {
    if (!usable()) {
        put(result, kUnusable);
        return kZero;
    }
    KVariant v;
    const kerr_t rc = m_Address->getValue(v, setType, clearChange ? 1 : 0, 0);
    // Unlike setValue, this passes the address's own status on. The value is returned either way,
    // so the caller has to look at the status.
    put(result, (unsigned int)rc);
    return v;
}

// Relies on a parameter named result in the method using it. The status 0 says only that the
// address was usable, as it is set before the getter runs.
#define ADAPTED_READ(call)      \
    if (!usable()) {            \
        put(result, kUnusable); \
        return kZero;           \
    }                           \
    put(result, 0);             \
    return m_Address->call()

KVariant ModelDataAdapter::defaultValue(unsigned int* result) const { ADAPTED_READ(getDefault); }
KVariant ModelDataAdapter::nominalValue(unsigned int* result) const { ADAPTED_READ(getNominal); }
KVariant ModelDataAdapter::minimumValue(unsigned int* result) const { ADAPTED_READ(getMinimum); }
KVariant ModelDataAdapter::maximumValue(unsigned int* result) const { ADAPTED_READ(getMaximum); }
KVariant ModelDataAdapter::stepValue(unsigned int* result) const { ADAPTED_READ(getStep); }

#undef ADAPTED_READ

unsigned int ModelDataAdapter::scalingValue(unsigned int* result) const {
    if (!usable()) {
        put(result, kUnusable);
        // The fallback is 1, not 0; only the status tells it from a real scale of 1.
        return 1;
    }
    put(result, 0);
    return m_Address->getScale();
}

unsigned int ModelDataAdapter::kind(unsigned int* result) const {
    if (!usable()) {
        put(result, kUnusable);
        return 0;
    }
    put(result, 0);
    return m_Address->getKind();
}

}  // namespace MMSFUNC
