/*
 * Turns a typed password into its stored digest text and recognises the parameter addresses that
 * hold such text. The address check reduces its input to plain names and compares them with a
 * fixed table, so a further secret parameter needs a table row and no new code.
 */
#include "OrvaneCore/OrvaneSecrets.h"

#include <ctype.h>
#include <stdint.h>
#include <string.h>
#include <strings.h>

#include "klib/klib_base64.h"
#include "klib/klib_md5.h"

namespace ORVANE {

namespace {

struct Secret {
    const char* field;
    const char* path;
};
// The account passwords, the unit password a connecting editor checks (a
// copy of the administrator's) and the mobile-app PIN.
const Secret kSecrets[] = {
    {"Security", "UserAccount/RV8/Account/Password"},
    {"Property", "UserAccount/Unit/Password"},
    {"Setup", "CommSession/Corblet/Password"},
};

// The address without leading slashes and without its ":N" indices.
std::string plainPath(const char* address) {
    while (*address == '/') ++address;
    std::string out;
    for (const char* p = address; *p != '\0'; ++p) {
        // The colon goes together with its digits: "Account:2/Password:0" becomes
        // "Account/Password".
        if (*p == ':') {
            while (isdigit((unsigned char)p[1])) ++p;
            continue;
        }
        out += *p;
    }
    return out;
}

}  // namespace

std::string passwordDigestText(const char* bytes, size_t length) {
    if (bytes == nullptr) return std::string();
    length = strnlen(bytes, length);
    // The MD5 update takes a 32-bit length, so a longer text is refused instead of being cut by
    // the cast.
    if (length == 0 || length > UINT32_MAX) return std::string();
    KLIB_MD5_CTX context;
    uint8_t digest[16];
    klib_MD5Init(&context);
    klib_MD5Update(&context, bytes, (uint32_t)length);
    klib_MD5Final(digest, &context);
    char text[32] = {};
    uint32_t size = 0;
    if (klib_encodeBase64(text, &size, sizeof text, digest, sizeof digest) < 0) return std::string();
    return std::string(text, strnlen(text, sizeof text));
}

bool isSecretParameter(const char* address) {
    if (address == nullptr) return false;
    const std::string path = plainPath(address);
    for (const Secret& s : kSecrets) {
        if (strcasecmp(path.c_str(), s.path) == 0) return true;
        const size_t field = strlen(s.field);
        // The size test keeps path[field] inside the text; for "Security/UserAccount" field is 8
        // and path[8] is the slash.
        if (path.size() > field && strncasecmp(path.c_str(), s.field, field) == 0 && path[field] == '/' &&
            strcasecmp(path.c_str() + field + 1, s.path) == 0)
            return true;
    }
    return false;
}

}  // namespace ORVANE
