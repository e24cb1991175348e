// The Security root's user-account node: the first account's password is the
// unit password a connecting editor checks, so every change of it is copied
// into "UserAccount/Unit/Password" of the "Property" field.
#ifndef ORVANEMMS_ORVANEUSERACCOUNTLINK_H
#define ORVANEMMS_ORVANEUSERACCOUNTLINK_H

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

class OrvaneUserAccountLink : public OrvaneMMSPluginNode {
public:
    static constexpr unsigned int kSecurityField = 5;
    static constexpr unsigned int kPropertyField = 9;

    explicit OrvaneUserAccountLink(MMSFUNC::FieldCollection* fields);
    ~OrvaneUserAccountLink() override;

    // Binds both passwords; 0x80000000 without fields or when either fails.
    kerr_t initialize() override;
    // 1 when account 0's password was copied, 0 for any other parameter,
    // 0x80000000 for a refused call or a failed copy (the account's own
    // write stands either way).
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    const MMSFUNC::MMSAddress& accountPassword() const { return m_AccountPassword; }
    const MMSFUNC::MMSAddress& unitPassword() const { return m_UnitPassword; }

private:
    MMSFUNC::FieldCollection* m_Fields;
    MMSFUNC::MMSAddress m_AccountPassword;
    MMSFUNC::MMSAddress m_UnitPassword;
};

}  // namespace ORVANE

#endif
