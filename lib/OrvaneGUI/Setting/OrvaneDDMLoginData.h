// One login of the Dante network into a Dante Domain Manager, as the static
// setup keeps it: the address type (1 an IPv4 address), the server name,
// the IPv4 address (first octet in the top byte), the login name, the
// password as its encrypted text and whether the login is kept.
#ifndef ORVANEGUI_SETTING_ORVANEDDMLOGINDATA_H
#define ORVANEGUI_SETTING_ORVANEDDMLOGINDATA_H

#include <string>

#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneDDMLoginData {
public:
    enum DDMParamId : unsigned int {
        AddressType = 0,
        ServerName = 1,
        IPv4Address = 2,
        LoginName = 3,
        Password = 4,
        KeepMeLoggedIn = 5,
        DDMParamCount = 6,
    };

    OrvaneDDMLoginData(unsigned int addressType, const std::string& serverName, unsigned int ipv4Address,
                       const std::string& loginName, const std::string& password, unsigned int keepMeLoggedIn)
        : addressType(addressType),
          serverName(serverName),
          ipv4Address(ipv4Address),
          loginName(loginName),
          password(password),
          keepMeLoggedIn(keepMeLoggedIn) {}

    // The numbers as unsigned 32-bit values, the texts whole (also when
    // empty); an invalid value for any other id.
    KVariant data(DDMParamId id) const {
        switch (id) {
            case AddressType: return KVariant(addressType);
            case ServerName: return text(serverName);
            case IPv4Address: return KVariant(ipv4Address);
            case LoginName: return text(loginName);
            case Password: return text(password);
            case KeepMeLoggedIn: return KVariant(keepMeLoggedIn);
            default: return KVariant();
        }
    }

    unsigned int addressType;
    std::string serverName;
    unsigned int ipv4Address;
    std::string loginName;
    std::string password;
    unsigned int keepMeLoggedIn;

private:
    static KVariant text(const std::string& s) { return KVariant(s.c_str(), (unsigned int)s.size() + 1); }
};

}  // namespace ORVANE

#endif
