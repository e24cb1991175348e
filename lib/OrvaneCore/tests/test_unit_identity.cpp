// The console identity's leaves, found in the installed "Property" field.
#include <gtest/gtest.h>

#include <string>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneUnitIdentity.h"

// The console is built from the installed descriptors with the "Property" field alone. The look-up
// has to supply the top node itself, because the test passes only the bare leaf name.
TEST(UnitIdentity, TheLeavesAreFoundBelowTheirTopNodeAndNothingElseIs) {
    mmsfunctest::Console console(mmsfunctest::Descriptors::Installed, {"Property"});
    MMS::IField* property = console.field("Property");
    ASSERT_NE(property, nullptr);
    for (const char* leaf : {"ProductName", "ProtocolVersion"}) {
        const std::string path = ORVANE::unitIdentityPath(*property, "Property", leaf);
        // Something must stand before "/Unit/", and this also keeps the subtraction below from
        // wrapping around on a short or empty path.
        ASSERT_GT(path.size(), std::string("/Unit/").size() + strlen(leaf)) << leaf;
        // The 6 is the length of "/Unit/": for "ProductName" the last 17 characters are compared.
        EXPECT_EQ(path.substr(path.size() - strlen(leaf) - 6), std::string("/Unit/") + leaf);
        EXPECT_TRUE(MMSFUNC::MMSAddress(property, "Property", path.c_str()).isResolved()) << path;
    }
    // The same look-up finds a leaf of any top node's "Unit".
    EXPECT_EQ(ORVANE::unitIdentityPath(*property, "Property", "Password"), "UserAccount/Unit/Password");
    // An unknown leaf and a null one both give an empty path, not an error code.
    EXPECT_EQ(ORVANE::unitIdentityPath(*property, "Property", "NoSuchLeaf"), "");
    EXPECT_EQ(ORVANE::unitIdentityPath(*property, "Property", nullptr), "");
}
