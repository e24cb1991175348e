#include "OrvaneGUI/Setting/OrvaneDDMMMSWriter.h"

#include <string.h>

#include "MMSFunc/MMSAddress.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

const char* const OrvaneDDMMMSWriter::kItemPaths[OrvaneDDMLoginData::DDMParamCount] = {
    "Dante/DDM/DomainInfo/AddressType", "Dante/DDM/DomainInfo/ServerName",
    "Dante/DDM/DomainInfo/IPv4Address", "Dante/DDM/DomainInfo/LoginName",
    "Dante/DDM/DomainInfo/Password",    "Dante/DDM/DomainInfo/KeepMeLoggedIn"};

namespace {

constexpr kerr_t kDdmWriteFail = (kerr_t)0x80000000;

KVariant ddmText(const std::string& s) { return KVariant(s.c_str(), (unsigned int)s.size() + 1); }

}  // namespace

kerr_t OrvaneDDMMMSWriter::setStaticSetup(const OrvaneDDMLoginData& data) {
    unsigned int field = m_Fields.fieldNum();
    for (unsigned int i = 0; i < m_Fields.fieldNum(); ++i) {
        const MMSFUNC::FieldInfo* info = m_Fields.fieldInfo(i);
        if (info != nullptr && info->name != nullptr && strcmp(info->name, "StaticSetup") == 0) field = i;
    }
    if (field == m_Fields.fieldNum()) return kDdmWriteFail;
    const KVariant values[OrvaneDDMLoginData::DDMParamCount] = {
        KVariant((int32_t)data.addressType), ddmText(data.serverName),  KVariant(data.ipv4Address),
        ddmText(data.loginName),             ddmText(data.password),    KVariant(data.keepMeLoggedIn)};
    for (unsigned int i = 0; i < OrvaneDDMLoginData::DDMParamCount; ++i) {
        MMSFUNC::MMSAddress address(&m_Fields, field, "StaticSetup", kItemPaths[i]);
        const kerr_t r = address.setValue(values[i], 0, 1, 0, 0, 0);
        if (r < 0) {
            K_LOG("[E] OrvaneDDMMMSWriter::setStaticSetup - %s (0x%08x)\n", kItemPaths[i], (unsigned int)r);
            return r;
        }
    }
    return 0;
}

}  // namespace ORVANE
