// The stored form of passwords and the PIN, and which parameters hold it.
#include <gtest/gtest.h>

#include <string.h>

#include "OrvaneCore/OrvaneSecrets.h"

namespace {

TEST(Secrets, StoredFormIsTheBase64OfTheDigest) {
    const struct {
        const char* text;
        size_t length;
        const char* stored;
    } cases[] = {
        {"admin", 5, "ISMvKXpXpadDiUoOSoAfww=="},
        {"1234", 4, "gdyb21LQTcIANtvYMT7QVQ=="},
        {"", 0, ""},
        {"1234\0ab", 7, "gdyb21LQTcIANtvYMT7QVQ=="},  // up to the first NUL
        {"\0ab", 3, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(ORVANE::passwordDigestText(c.text, c.length), c.stored) << c.text;
    EXPECT_EQ(ORVANE::passwordDigestText(nullptr, 4), "");
    EXPECT_EQ(ORVANE::passwordDigestText("admin", 5).size(), 24u);
}

TEST(Secrets, PasswordParametersAreSecretInEveryForm) {
    const struct {
        const char* address;
        bool secret;
    } cases[] = {
        {"/Security/UserAccount:0/RV8:0/Account:3/Password:0", true},
        {"Security/UserAccount/RV8/Account/Password", true},
        {"UserAccount/RV8/Account/Password", true},
        {"/userAccount/rv8/account/password", true},
        {"/Property/UserAccount:0/Unit:0/Password:0", true},
        {"/Setup/CommSession:0/Corblet:0/Password:0", true},
        {"CommSession/Corblet/Password", true},
        {"/Security/UserAccount:0/RV8:0/Account:3/UserName:0", false},
        {"/Setup/CommSession:0/Corblet:0", false},
        {"/Mixing/UserAccount:0/RV8:0/Account:3/Password:0", false},
        {"/Setup/CommSession:0/Corblet:0/Password:0/More:0", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(ORVANE::isSecretParameter(c.address), c.secret) << c.address;
    EXPECT_FALSE(ORVANE::isSecretParameter(nullptr));
}

}  // namespace
