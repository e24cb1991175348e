// The encryption of the Dante Domain Manager password before it is stored.
//
// The key never lives in the program: 32 random bytes in a key file of the
// console's user data folder (owner read and write only), made on first
// use and kept outside projects and parameter sync, so a stored password
// only opens on the console that stored it. The encrypted form is Base64
// text of a 12-byte nonce, the password XOR an HMAC-SHA-256 key stream and
// a 16-byte HMAC-SHA-256 tag over nonce and cipher text: printable 7-bit
// ASCII without a zero byte, within "Password"'s 128 characters (so up to
// 68 password bytes). A text that does not decrypt exactly is refused.
#ifndef ORVANEGUI_SETTING_ORVANEDDMPASSWORDENCRYPTOR_H
#define ORVANEGUI_SETTING_ORVANEDDMPASSWORDENCRYPTOR_H

#include <string>
#include <vector>

#include <QString>

#include "klib/klib_status.h"

namespace ORVANE {

class IOrvaneDDMPasswordEncryptor {
public:
    virtual kerr_t encrypt(const std::string& text, std::vector<char>* out) const = 0;
    virtual kerr_t decrypt(const std::vector<char>& bytes, std::string* out) const = 0;

protected:
    ~IOrvaneDDMPasswordEncryptor() = default;
};

class OrvaneDDMPasswordEncryptor : public IOrvaneDDMPasswordEncryptor {
public:
    static constexpr unsigned int kMaxEncryptedChars = 128;
    static constexpr unsigned int kMaxPasswordBytes = 68;

    // The empty password is the empty text both ways. 0x80000000 for a null
    // output, a password too long for the stored text, or no key; the
    // output is then untouched.
    kerr_t encrypt(const std::string& text, std::vector<char>* out) const override;
    // 0x80000000 for anything but a text this console's key made.
    kerr_t decrypt(const std::vector<char>& bytes, std::string* out) const override;

    // The key file's path; without one set, "ddm_password.key" in the user
    // data folder.
    static QString keyFilePath();
    static void setKeyFilePath(const QString& path);
};

class OrvaneDDMPasswordEncryptorHolder {
public:
    OrvaneDDMPasswordEncryptorHolder() {}
    // Made on first use; never null.
    static IOrvaneDDMPasswordEncryptor* getDDMPasswordEncryptor();
};

// The screens' wrappers: a null QString when the encryptor refuses.
QString encryptDDMPassword(const QString& text);
QString decryptDDMPassword(const QString& text);

}  // namespace ORVANE

#endif
