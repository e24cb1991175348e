// Moves a Dante Domain Manager login into the parameter store: the login the
// user entered into the static setup's "Dante/DDM/DomainInfo" node (field 4),
// or a login or logout request into the same node of the console status
// (field 17), whose "LoginActionState" the domain-manager link sets back to
// 0 once it has carried the request out. Every write exports the node,
// patches the image and imports it again, so one login reaches the store
// whole or not at all. A short-lived value object, one per operation, on
// the GUI thread.
#ifndef ORVANEGUI_SETTING_ORVANEDDMMMSWRITER_H
#define ORVANEGUI_SETTING_ORVANEDDMMMSWRITER_H

#include <vector>

#include <QHash>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/OrvaneDDMLoginData.h"
#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/klib_status.h"

namespace ORVANE {

// The parameter paths below a field's first root, by DDMParamId.
QHash<unsigned int, const char*> initDDMParamAddrHashTable();

class OrvaneDDMMMSWriter {
public:
    enum LoginActionStatus : unsigned int {
        LOGIN_ACTION_NONE = 0,
        LOGIN_ACTION_LOGIN = 1,
        LOGIN_ACTION_LOGOUT = 2,
    };
    enum MMS_DDM_FieldId : unsigned int {
        MMS_DDM_STATIC_SETUP = 0,
        MMS_DDM_CONSOLE_STATUS = 1,
    };
    struct T_FAST_ADDR_CACHE {
        unsigned int fast[MMSFUNC::MMSAddress::MAX_LEVELS];
        unsigned int depth;
    };
    typedef QHash<unsigned int, T_FAST_ADDR_CACHE> FastAddrMap;

    static constexpr const char* kNodePath = "Dante/DDM/DomainInfo";
    static constexpr const char* kLoginActionStatePath = "Dante/DDM/DomainInfo/LoginActionState";

    OrvaneDDMMMSWriter();
    // Over another collection (a console without one of the fields).
    explicit OrvaneDDMMMSWriter(MMSFUNC::FieldCollection* fields);

    // The six values into field 4; 0 or the negative status.
    kerr_t setStaticSetup(const OrvaneDDMLoginData& login);
    // The six values and request word 1 into field 17; 0x80000000 while a
    // request is pending, nothing written.
    kerr_t login(const OrvaneDDMLoginData& login);
    // Request word 2 alone into field 17; 0x80000000 while one is pending.
    kerr_t logout();

    kerr_t saveToMMS(const OrvaneDDMLoginData& login, LoginActionStatus status, MMS_DDM_FieldId fieldId);
    kerr_t saveToMMS(LoginActionStatus status, MMS_DDM_FieldId fieldId);

    kerr_t exportDataFromMMS(std::vector<unsigned char>& image, MMSFUNC::MMSAddress* address);
    kerr_t overwriteData(std::vector<unsigned char>& image, const OrvaneDDMLoginData& login,
                         const FastAddrMap* cache) const;
    kerr_t overwriteLoginActionStatus(std::vector<unsigned char>& image, LoginActionStatus status) const;
    kerr_t importDataToMMS(const std::vector<unsigned char>& image, MMSFUNC::MMSAddress* address);

    kerr_t initMMSAddress();
    kerr_t initMMSAddress(MMSFUNC::MMSAddress* address, MMSFIELDID field);
    kerr_t initFastAddr();
    kerr_t initFastAddr(FastAddrMap* cache, MMSFIELDID field);

    MMSFUNC::MMSAddress* mmsNodeAddress(MMS_DDM_FieldId fieldId);
    FastAddrMap* fastAddrMap(MMS_DDM_FieldId fieldId);
    // 4, 17, or 18 (no field) for any other id.
    MMSFIELDID mmsFieldId(MMS_DDM_FieldId fieldId) const;

private:
    // The cycle of one write: export, patch the values and the request word
    // when given, import.
    kerr_t cycle(MMS_DDM_FieldId fieldId, const OrvaneDDMLoginData* login, const LoginActionStatus* status);

    MMSFUNC::FieldCollectionForKR m_OwnFields;
    MMSFUNC::FieldCollection* m_Fields;
    MMSFUNC::MMSAddress m_StaticSetupNode;
    MMSFUNC::MMSAddress m_ConsoleStatusNode;
    FastAddrMap m_StaticSetupCache;
    FastAddrMap m_ConsoleStatusCache;
    unsigned int m_LoginActionStateAddr[MMSFUNC::MMSAddress::MAX_LEVELS];
    unsigned int m_LoginActionStateDepth;
};

}  // namespace ORVANE

#endif
