/*
 * Decides whether an address may be changed by searching per-root lists of restricted elements; an
 * address is permitted unless an entry matches it. initialize must succeed before refresh can,
 * since refresh needs the stored collection and the bound current-user address. Both isPermitted
 * forms end in the same search, the address form first supplying a root name where the address has
 * none.
 */
#include "MMSFunc/config/UserLevelFilterImplForKR.h"

#include <string.h>

#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/mmsf_Shared_p.h"

namespace MMSFUNC {

namespace {
enum : unsigned int { kStaticSetup = 4 };
const unsigned int kUsers = 2;
const char kThisFormat[] = "RV8";
}  // namespace

kerr_t UserLevelFilterImplForKR::initialize(FieldCollection& fields) {
    if (m_Fields != nullptr) return MMSFUNC_E_GENERAL;
    MMS::IField* security = fields.field(kSecurity);
    if (security == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress format(security, nullptr, "UserAccount/DataFormat");
    KVariant text;
    const char* s = format.getValue(text) >= 0 ? text.toString() : nullptr;
    // The format is checked before m_Fields is set, so an object refused here can still be
    // initialized later.
    if (s == nullptr || strcmp(s, kThisFormat) != 0) return MMSFUNC_E_GENERAL;
    m_Fields = &fields;
    if (isThisPlatform(currentProductType()))
        (void)m_CurrentUser.setAddress(&fields, kStaticSetup, nullptr, "UserAccount/CurrentUserIndex");
    (void)refresh();
    return 0;
}

kerr_t UserLevelFilterImplForKR::refresh() {
    if (m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    KVariant index;
    if (m_CurrentUser.getValue(index) < 0 || index.toUInt32() >= kUsers) return MMSFUNC_E_GENERAL;
    // Clearing the vectors keeps the root keys. An unreadable or out-of-range user index has
    // returned above, which leaves the previous lists in force.
    for (auto& root : m_Filters) root.second.clear();
    // This platform's users have no parameter restrictions: the lists stay empty.
    return 0;
}

bool UserLevelFilterImplForKR::isPermitted(const MMSAddress& address, unsigned char flag) const {
    const char* root = address.root();
    // An address without a root name is on its field's first root, which
    // this family names after the field.
    if (root == nullptr && address.field() != nullptr && m_Fields != nullptr) {
        for (unsigned int i = 0; i < m_Fields->fieldNum() && root == nullptr; ++i)
            if (m_Fields->field(i) == address.field()) root = m_Fields->fieldInfo(i)->name;
    }
    return isPermitted(root, address.fastAddress(), address.chVector(), address.levelNum(), flag);
}

bool UserLevelFilterImplForKR::isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices,
                                           unsigned int levels, unsigned char) const {
    if (root == nullptr || fast == nullptr || indices == nullptr || levels == 0) return true;
    if (m_Filters.empty()) return true;
    const auto entry = m_Filters.find(root);
    if (entry == m_Filters.end()) return true;
    for (const FilterData& e : entry->second) {
        bool match = true;
        // Comparison runs over the entry's levels: a 2-level entry also covers deeper addresses
        // below it. Levels the address lacks count as fast 0 and index 0.
        for (unsigned int l = 0; l < e.levels && l < 5 && match; ++l) {
            const unsigned int f = l < levels ? fast[l] : 0;
            const unsigned int i = l < levels ? indices[l] : 0;
            // The wildcard works from both sides: an address with index 0xFFFFFFFF matches an
            // entry for index 3, so a request for a whole range is refused when one element of it
            // is restricted.
            match = e.fast[l] == f && (e.indices[l] == 0xFFFFFFFFu || i == 0xFFFFFFFFu || e.indices[l] == i);
        }
        if (match) return false;
    }
    return true;
}

}  // namespace MMSFUNC
