// The encryption of the Dante Domain Manager password before it is stored.
// No encryptor exists yet: the process-wide one encrypts and decrypts
// nothing (0, outputs untouched), so its callers must not store a typed
// password that comes back without an encrypted text.
#ifndef ORVANEGUI_SETTING_ORVANEDDMPASSWORDENCRYPTOR_H
#define ORVANEGUI_SETTING_ORVANEDDMPASSWORDENCRYPTOR_H

#include <string>
#include <vector>

#include "klib/klib_status.h"

namespace ORVANE {

class IOrvaneDDMPasswordEncryptor {
public:
    virtual ~IOrvaneDDMPasswordEncryptor() = default;
    virtual kerr_t encrypt(const std::string& text, std::vector<char>* out) const = 0;
    virtual kerr_t decrypt(const std::vector<char>& bytes, std::string* out) const = 0;
};

class OrvaneDDMPasswordEncryptor : public IOrvaneDDMPasswordEncryptor {
public:
    kerr_t encrypt(const std::string& text, std::vector<char>* out) const override;
    kerr_t decrypt(const std::vector<char>& bytes, std::string* out) const override;
};

class OrvaneDDMPasswordEncryptorHolder {
public:
    // Made on first use; never null.
    static IOrvaneDDMPasswordEncryptor* getDDMPasswordEncryptor();
};

}  // namespace ORVANE

#endif
