/*
 * Turns model address texts into bound addresses and delivers parameter changes to their
 * observers. A collection uses the first element of a text to choose a core, and the core parses
 * the rest into a path and one index per level. Observers registered through either end up in the
 * address tree of a core whose field and root the address holds. On notify a core asks its field
 * for one changed position after another and passes each to that tree. A core must be initialised
 * first, since its field and root drive all of this.
 */
#include "MMSFunc/ModelCore.h"

#include <vector>

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Decimal digits of an index. An index too large for 32 bits becomes one that
// no array holds, so that it is refused rather than read as every index.
unsigned int indexOf(const std::string& digits) {
    // No digits give 0, so "Mode:" means index 0. The early return also keeps the sum from
    // overflowing, however long the text is.
    unsigned long long value = 0;
    for (char c : digits) {
        value = value * 10 + (unsigned int)(c - '0');
        if (value >= MMSAddress::CH_ANY) return MMSAddress::CH_ANY - 1;
    }
    return (unsigned int)value;
}

}  // namespace

// --------------------------------------------------------------- model core

kerr_t ModelCore::initialize(const char* name, FieldCollection* collection, unsigned int fieldIndex,
                             const char* root, bool changeOption) {
    (void)m_Tree.clear();
    m_Name = name != nullptr ? name : "";
    m_Field = collection != nullptr ? collection->field(fieldIndex) : nullptr;
    m_Root = root;
    m_ChangeOption = changeOption;
    if (m_Field == nullptr) {
        K_LOG("[E] ModelCore::initialize - no field %u for %s\n", fieldIndex, m_Name.c_str());
        return MMSFUNC_E_GENERAL;
    }
    return m_Tree.initialize(m_Field, m_Root);
}

kerr_t ModelCore::finalize() { return m_Tree.clear(); }

// Builds a plain path and an index list in one pass: "/Preference:0/HomeKey/Mode:2" gives
// "Preference/HomeKey/Mode" with 0, CH_ANY and 2. The address is cleared first, so nothing of an
// earlier binding remains when the text is null.
kerr_t ModelCore::getModelAddress(MMSAddress& address, const char* text) {
    address.clear();
    if (text == nullptr) return MMSFUNC_E_GENERAL;

    enum { BETWEEN, NAME, INDEX } state = BETWEEN;
    std::string path;
    std::string digits;
    std::vector<unsigned int> indices;
    for (const char* p = text; *p != '\0'; ++p) {
        const char c = *p;
        switch (state) {
            case BETWEEN:
                if (c == '/') break;
                path += c;
                state = NAME;
                break;
            case NAME:
                if (c == ':') {
                    state = INDEX;
                    break;
                }
                path += c;
                // An element without ":index" stands for every index.
                if (c == '/') indices.push_back(MMSAddress::CH_ANY);
                break;
            case INDEX:
                if (c >= '0' && c <= '9') {
                    // Twelve digits without leading zeros are already beyond 32 bits, so dropping
                    // the rest does not change what indexOf answers for such a number.
                    if (digits.size() < 12) digits += c;
                } else if (c == '/') {
                    indices.push_back(indexOf(digits));
                    digits.clear();
                    path += '/';
                    state = NAME;
                }
                break;
        }
    }
    // The last element has no slash after it, so its index is added here. An empty text ends in
    // BETWEEN and adds none.
    if (state == NAME) indices.push_back(MMSAddress::CH_ANY);
    if (state == INDEX) indices.push_back(indexOf(digits));

    if (KLIB_FAILED(address.setAddress(m_Field, m_Root, path.c_str()))) return MMSFUNC_E_GENERAL;
    if (KLIB_FAILED(address.setChVector(indices.data(), (unsigned int)indices.size()))) return MMSFUNC_E_GENERAL;
    return MMSFUNC_OK;
}

kerr_t ModelCore::registerObserver(IModelObserver* observer, const MMSAddress& address) {
    // An address of another field or root is refused, which is how a collection finds the core
    // that an observer belongs to.
    if (address.field() != m_Field || address.root() != m_Root) return MMSFUNC_E_GENERAL;
    return m_Tree.registerObserver(observer, address);
}

kerr_t ModelCore::unregisterObserver(IModelObserver* observer, const MMSAddress& address) {
    if (address.field() != m_Field || address.root() != m_Root) return MMSFUNC_E_GENERAL;
    return m_Tree.unregisterObserver(observer, address);
}

kerr_t ModelCore::notify(unsigned int subscriber) {
    if (m_Field == nullptr) return MMSFUNC_E_GENERAL;
    unsigned char changed = 0;
    // Asks about the whole root first, with no levels, so an unchanged root costs one call. A
    // failed query also ends here as success.
    if (KLIB_FAILED(m_Field->isChangedFast(&changed, m_Root, nullptr, nullptr, 0, 0, subscriber)) || changed == 0)
        return MMSFUNC_OK;

    struct Position {
        unsigned int fast[MMSAddress::MAX_LEVELS];
        unsigned int ch[MMSAddress::MAX_LEVELS];
        unsigned int levels;
    };
    // The field continues from the position it is given, and the first call gives it a zeroed one.
    // The two buffers swap roles each round, so the last result becomes the next starting point
    // without being copied.
    Position buffers[2] = {};
    Position* previous = &buffers[0];
    Position* current = &buffers[1];
    for (;;) {
        const kerr_t rc =
            m_Field->getChangedPrmAddrFast(current->fast, current->ch, &current->levels, MMSAddress::MAX_LEVELS,
                                           m_Root, previous->fast, previous->ch, previous->levels,
                                           m_ChangeOption ? 1 : 0, subscriber);
        // A failed status is the only way out of the loop, so running out of changes ends it too
        // and notify still answers 0.
        if (KLIB_FAILED(rc)) break;
        (void)m_Tree.notify(current->fast, current->ch, current->levels);
        Position* done = previous;
        previous = current;
        current = done;
        *current = Position{};
    }
    return MMSFUNC_OK;
}

// ---------------------------------------------------- model core collection

kerr_t ModelCoreCollection::initialize(const char* name) {
    m_Cores.clear();
    m_Name = name != nullptr ? name : "";
    return MMSFUNC_OK;
}

kerr_t ModelCoreCollection::addModelCore(const char* name, ModelCore* core) {
    const std::string key = name != nullptr ? name : "";
    // A null name counts as the empty name, here and in removeModelCore.
    if (m_Cores.count(key) != 0) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    m_Cores[key] = core;
    return MMSFUNC_OK;
}

kerr_t ModelCoreCollection::removeModelCore(const char* name) {
    if (m_Cores.erase(name != nullptr ? name : "") == 0) return MMSFUNC_E_GENERAL;
    return MMSFUNC_OK;
}

// Splits off the core name and leaves the slash on the rest: "/StaticSetup/Preference:0" looks up
// "StaticSetup" and hands "/Preference:0" to that core. A core name with no slash after it is
// refused, and so is an unknown one; in both cases the address keeps its earlier contents.
kerr_t ModelCoreCollection::getModelAddress(MMSAddress& address, const char* text) {
    if (text == nullptr) return MMSFUNC_E_GENERAL;
    const char* p = text;
    while (*p == '/') ++p;
    const char* end = p;
    while (*end != '\0' && *end != '/') ++end;
    if (end == p || *end != '/') return MMSFUNC_E_GENERAL;
    const auto found = m_Cores.find(std::string(p, (size_t)(end - p)));
    if (found == m_Cores.end() || found->second == nullptr) return MMSFUNC_E_GENERAL;
    return found->second->getModelAddress(address, end);
}

kerr_t ModelCoreCollection::registerObserver(IModelObserver* observer, const MMSAddress& address) {
    if (observer == nullptr) return MMSFUNC_E_GENERAL;
    for (const auto& entry : m_Cores) {
        if (entry.second != nullptr && entry.second->registerObserver(observer, address) == MMSFUNC_OK)
            return MMSFUNC_OK;
    }
    return MMSFUNC_E_GENERAL;
}

kerr_t ModelCoreCollection::unregisterObserver(IModelObserver* observer, const MMSAddress& address) {
    if (observer == nullptr) return MMSFUNC_E_GENERAL;
    for (const auto& entry : m_Cores) {
        if (entry.second != nullptr && entry.second->unregisterObserver(observer, address) == MMSFUNC_OK)
            return MMSFUNC_OK;
    }
    return MMSFUNC_E_GENERAL;
}

kerr_t ModelCoreCollection::notify(unsigned int subscriber) {
    kerr_t result = MMSFUNC_OK;
    for (const auto& entry : m_Cores) {
        // A failing core does not stop the ones after it. An entry holding a null core counts as a
        // failure.
        if (entry.second == nullptr || KLIB_FAILED(entry.second->notify(subscriber))) result = MMSFUNC_E_GENERAL;
    }
    return result;
}

}  // namespace MMSFUNC
