// Passwords and the mobile-app PIN: their stored form, and the parameters
// that hold it. Consoles, editors and stored projects keep only the Base64
// text of the MD5 digest (24 characters), never the typed text. The digest is
// unsalted, so a stored form is as good as the password to anyone who reads
// it (and a four-digit PIN falls to 10^4 guesses): no log, console or test
// hook prints one.
#ifndef ORVANECORE_ORVANESECRETS_H
#define ORVANECORE_ORVANESECRETS_H

#include <stddef.h>

#include <string>

namespace ORVANE {

// The stored form of the bytes taken up to the first NUL: empty for an empty
// text, else the Base64 text of their MD5 digest.
std::string passwordDigestText(const char* bytes, size_t length);

// Whether a parameter holds a stored password or PIN. Takes a text address
// with or without its field ("/Security/UserAccount:0/RV8:0/Account:2/
// Password:0", "UserAccount/RV8/Account/Password"), indices or not, in any
// letter case; false for null.
bool isSecretParameter(const char* address);

}  // namespace ORVANE

#endif
