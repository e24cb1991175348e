// The Security root's user-account node over a device-control start-up: the
// first account's password becomes the unit password an editor checks.
#include <gtest/gtest.h>

#include <string.h>

#include <fstream>
#include <iterator>
#include <memory>

#include "MMS/Field.h"
#include "MMS/ILinkPlugin.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneMMS/OrvaneUserAccountLink.h"

using namespace ORVANE;

namespace {

// Stored forms (Base64 of an MD5), never a password in the clear.
const char kFirst[] = "6l0CPDV8x0J9dVBEFV3oMA==";
// Differs from kFirst, so a copy made from the wrong account shows up in the unit password.
const char kSecond[] = "yY0smNjJ7BqYo8YwAXxf7Q==";

// The length counts the closing NUL, so str("") is a text value of one byte and not a value of
// length 0.
KVariant str(const char* t) { return KVariant(t, (unsigned int)strlen(t) + 1); }

// The device control's fields, but another "Property" in place of its own.
class SwappedFields : public MMSFUNC::FieldCollection {
public:
    // Both are borrowed: the device control and the field have to outlive this collection and
    // whatever node is bound to it.
    SwappedFields(OrvaneDeviceControlThread& dc, MMS::IField* property) : m_Dc(dc), m_Property(property) {}
    MMS::IField* field(unsigned int index) override {
        // Only the kPropertyField index is diverted; the others still reach the device control, so
        // the account side stays real while the unit side is replaced. With a null m_Property the
        // node sees a collection that lacks just that root.
        return index == OrvaneUserAccountLink::kPropertyField ? m_Property : m_Dc.field(index);
    }
    const MMSFUNC::FieldInfo* fieldInfo(unsigned int) const override { return &m_NullInfo; }
    unsigned int fieldNum() const override { return 18; }
    kerr_t releaseAll() override { return 0; }

private:
    OrvaneDeviceControlThread& m_Dc;
    MMS::IField* m_Property;
};

// Starts the device control and takes the node out of plug-in 5, the Security root's. Tests then
// either write through the store, so that the plug-in runs the node, or call the node directly
// with run().
class UserAccountLinkTest : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        // Set before start(), so that the start-up already runs as this product.
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8S);
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        OrvaneMMSLinkPlugin* security = m_Dc->linkPluginManager()->getPlugin(5);
        ASSERT_NE(security, nullptr);
        ASSERT_FALSE(security->nodes().empty());
        // The node is found by position, not by name. The cast turns a changed order of
        // registration into a failed assertion here instead of a call on the wrong class.
        m_Link = dynamic_cast<OrvaneUserAccountLink*>(security->nodes().back());
        ASSERT_NE(m_Link, nullptr) << "the user-account node comes last in the Security root";
    }

    MMSFUNC::MMSAddress account(unsigned int n) {
        // The path alone names no particular account: setCh puts n in at level 2, and n counts
        // from 0, so account(0) is the first account.
        MMSFUNC::MMSAddress a(m_Dc->field(5), "Security", "UserAccount/RV8/Account/Password");
        EXPECT_EQ(a.setCh(2, n), 0);
        return a;
    }
    std::string text(const MMSFUNC::MMSAddress& a) {
        const KVariant v = a.getValue();
        return v.toString() != nullptr ? v.toString() : "<none>";
    }
    std::string unitPassword() {
        return text(MMSFUNC::MMSAddress(m_Dc->field(9), "Property", "UserAccount/Unit/Password"));
    }
    // The node called as the plug-in calls it, for a write of that account.
    kerr_t run(OrvaneUserAccountLink& node, unsigned int n, const char* value, unsigned int level = 0) {
        // Kept in a local because the fast address below takes its pointers from it; they are used
        // until execute() returns.
        const MMSFUNC::MMSAddress a = account(n);
        MMS::MMS_PLUGIN_STRUCT call{};
        const MMS_FAST_ADDR at{a.fastAddress(), a.chVector(), a.levelNum()};
        return node.execute(str(value), str(""), level, at, &call);
    }

    OrvaneUserAccountLink* m_Link = nullptr;
};

// The rows run in order on one store, and each expects what the earlier ones left. Row two writes
// kSecond to account 1 and still expects kFirst from row one; the last row starts from the empty
// password of the row before it.
TEST_F(UserAccountLinkTest, OnlyTheFirstAccountsPasswordReachesTheUnit) {
    struct Case {
        unsigned int account;
        const char* written;
        const char* unit;  // the unit password afterwards
    } cases[] = {
        {0, kFirst, kFirst},
        {1, kSecond, kFirst},  // another account writes nothing
        {4, "", kFirst},
        {0, "", ""},           // no password any more
        {0, kSecond, kSecond},
    };
    for (const Case& c : cases) {
        MMSFUNC::MMSAddress a = account(c.account);
        // Success is any result from 0 up, so the check does not ask for exactly 0.
        EXPECT_GE(a.setValue(str(c.written), 0, 1, 0, 0, 0), 0) << c.account;
        EXPECT_EQ(text(a), c.written) << c.account;
        EXPECT_EQ(unitPassword(), c.unit) << c.account << " " << c.written;
    }
}

// Three results are told apart: 1 when the password was copied, 0 when another account was written
// and there was nothing to do, 0x80000000 when the call is refused.
TEST_F(UserAccountLinkTest, AnswersTheCopiesItMadeAndRefusesOtherLevels) {
    EXPECT_EQ(run(*m_Link, 0, kFirst), 1);
    EXPECT_EQ(unitPassword(), kFirst);
    EXPECT_EQ(run(*m_Link, 1, kSecond), 0);
    EXPECT_EQ(unitPassword(), kFirst);
    // Same account and address as the accepted call above; only the level differs, so the refusal
    // can come from nothing else.
    EXPECT_EQ(run(*m_Link, 0, kSecond, 1), (kerr_t)0x80000000);
    EXPECT_EQ(unitPassword(), kFirst);
    MMS::MMS_PLUGIN_STRUCT call{};
    // No levels and null pointers: the node has to refuse this before it reads through the
    // address.
    const MMS_FAST_ADDR none{nullptr, nullptr, 0};
    EXPECT_EQ(m_Link->execute(str(kSecond), str(""), 0, none, &call), (kerr_t)0x80000000);
    const MMSFUNC::MMSAddress a = account(0);
    const MMS_FAST_ADDR at{a.fastAddress(), a.chVector(), a.levelNum()};
    EXPECT_EQ(m_Link->execute(str(kSecond), str(""), 0, at, nullptr), (kerr_t)0x80000000);

    // Unbound: no fields, or fields without a Property root.
    OrvaneUserAccountLink unbound(nullptr);
    EXPECT_EQ(unbound.initialize(), (kerr_t)0x80000000);
    // A failed initialize() leaves the node callable: execute() refuses instead of using fields it
    // never got.
    EXPECT_EQ(run(unbound, 0, kFirst), (kerr_t)0x80000000);
    // Here the collection exists and only its Property root is null, so the account side alone
    // must not be enough to bind.
    SwappedFields noProperty(*m_Dc, nullptr);
    OrvaneUserAccountLink half(&noProperty);
    EXPECT_EQ(half.initialize(), (kerr_t)0x80000000);
    EXPECT_EQ(run(half, 0, kFirst), (kerr_t)0x80000000);
    EXPECT_EQ(unitPassword(), kFirst);
}

// A "Property" whose unit password takes no text: the copy fails, the node
// says so, and the account's own write stands.
TEST_F(UserAccountLinkTest, AFailedUnitWriteLeavesTheAccountPasswordChanged) {
    {
        // The installed descriptor with the unit password made a number.
        std::ifstream in(RV8_DESCRIPTOR_DIR "/mms_Property.xml");
        std::string xml((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const std::string from =
            "<parameter name=\"Password\" type=\"string\"><maximum>32</maximum><default></default></parameter>";
        // The text must match the installed descriptor exactly. If that is reworded, the assertion
        // stops the test rather than letting it run on an unchanged string parameter.
        const size_t at = xml.find(from);
        ASSERT_NE(at, std::string::npos);
        xml.replace(at, from.size(),
                    "<parameter name=\"Password\" type=\"uint32_t\"><minimum>0</minimum><maximum>1</maximum>"
                    "<default>0</default></parameter>");
        // The temporary stream closes at the end of this statement, so the file is complete before
        // the parser opens it.
        std::ofstream(m_Dir / "mms_Property.xml") << xml;
    }
    DeviceControl::MMSMutex mutex;
    MMS::Field property(nullptr, &mutex, nullptr, nullptr, nullptr);
    const std::string dir = m_Dir.path();
    // A field is built in this order: start, parse, link, finish. The lengths given to the parser
    // count the closing NUL, 9 for "Property" and 17 for "mms_Property.xml".
    ASSERT_GE(property.startBuild(), 0);
    ASSERT_GE(MMS::XmlParser::Parse(&property, "Property", 9, "Property", 9, dir.c_str(), (unsigned)dir.size() + 1,
                                    "mms_Property.xml", 17, MMS::BUILD_OPTION_NONE),
              0);
    ASSERT_GE(property.linkBuild(1), 0);
    ASSERT_GE(property.finishBuild(1), 0);

    SwappedFields fields(*m_Dc, &property);
    static OrvaneUserAccountLink failing(&fields);  // outlives the plug-in that runs it
    ASSERT_EQ(failing.initialize(), 0);
    // Account 0 makes the node try the copy and report its failure; account 1 gives 0 on the same
    // broken field because no copy is tried.
    EXPECT_EQ(run(failing, 0, kSecond), (kerr_t)0x80000000);
    EXPECT_EQ(run(failing, 1, kSecond), 0);

    // The failing node joins m_Link in the plug-in, so the single write below runs both.
    ASSERT_EQ(m_Dc->linkPluginManager()->getPlugin(5)->registNode(&failing), 0);
    MMSFUNC::MMSAddress first = account(0);
    // The failing node's 0x80000000 must not become the result of the account's write.
    const kerr_t written = first.setValue(str(kFirst), 0, 1, 0, 0, 0);
    EXPECT_GE(written, 0);
    EXPECT_EQ(text(first), kFirst);
    // The program's own node still ran.
    EXPECT_EQ(unitPassword(), kFirst);
}

}  // namespace
