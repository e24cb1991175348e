/*
 * Copies one password parameter into another field whenever it is written. initialize binds the
 * source and target addresses; execute compares the written address with the source and, on a
 * match, passes the value to the target field.
 */
#include "OrvaneMMS/OrvaneUserAccountLink.h"

#include "MMS/IField.h"
#include "MMSFunc/FieldCollection.h"
#include "OrvaneMMS/OrvaneMMSLinkTypes.h"

namespace ORVANE {

OrvaneUserAccountLink::OrvaneUserAccountLink(MMSFUNC::FieldCollection* fields) : m_Fields(fields) {}

OrvaneUserAccountLink::~OrvaneUserAccountLink() = default;

kerr_t OrvaneUserAccountLink::initialize() {
    if (m_Fields == nullptr) return MMSLINK_E_GENERAL;
    // Both bindings are tried before either result is judged, and a success code without a
    // resolved address still counts as failure.
    const kerr_t account =
        m_AccountPassword.setAddress(m_Fields, kSecurityField, nullptr, "UserAccount/RV8/Account/Password");
    const kerr_t unit = m_UnitPassword.setAddress(m_Fields, kPropertyField, nullptr, "UserAccount/Unit/Password");
    if (KLIB_FAILED(account) || KLIB_FAILED(unit) || !m_AccountPassword.isResolved() ||
        !m_UnitPassword.isResolved())
        return MMSLINK_E_GENERAL;
    return 0;
}

kerr_t OrvaneUserAccountLink::execute(const KVariant& value, const KVariant&, unsigned int level,
                                      const MMS_FAST_ADDR& address, MMS::MMS_PLUGIN_STRUCT* call) {
    if (level != 0 || address.ids == nullptr || address.indices == nullptr || call == nullptr)
        return MMSLINK_E_GENERAL;
    const unsigned int levels = m_AccountPassword.levelNum();
    // Unbound addresses have to stop here: with zero levels the comparison below would have
    // nothing to compare and would accept a zero-level address.
    if (levels == 0 || m_UnitPassword.levelNum() == 0) return MMSLINK_E_GENERAL;
    if (address.levels != levels) return 0;
    const unsigned int* ids = m_AccountPassword.fastAddress();
    const unsigned int* indices = m_AccountPassword.chVector();
    // Indices count as well as ids, so the same parameter of another account is passed over.
    for (unsigned int i = 0; i < levels; ++i)
        if (address.ids[i] != ids[i] || address.indices[i] != indices[i]) return 0;
    // Straight through the Property field, as the other nodes write other
    // roots: the address layer's write would take the store's control lock
    // inside this write, against the order every other writer takes them.
    MMS::IField* field = m_UnitPassword.field();
    if (field == nullptr) return MMSLINK_E_GENERAL;
    const kerr_t r = field->setPrmFast(value, m_UnitPassword.root(), m_UnitPassword.fastAddress(),
                                       m_UnitPassword.chVector(), m_UnitPassword.levelNum(), 0, 1, 0, 0, 0, nullptr);
    // Whatever success code the field returns, the caller gets 1 for the one copy made.
    return KLIB_SUCCEEDED(r) ? 1 : MMSLINK_E_GENERAL;
}

}  // namespace ORVANE
