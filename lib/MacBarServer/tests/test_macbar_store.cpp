// The MAC-address and serial files in a temporary static data folder: the
// count rules of each product, the exact file text, the refused texts, the
// readers' checks, and a failed write that keeps the previous file.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <string.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "MacBarServer/macbar_Store.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "fsw/fsw.h"
#include "vsock/OSSupportNetwork.h"

using namespace MACBAR;

namespace {

const kerr_t kFailed = (kerr_t)0x80000000;

// Records the addresses handed to the network interface, so that the tests can check them as text.
class MacSpy : public OSSUPPORT::IMacAddressSpy {
public:
    void macAddressSet(const char* name, const uint8_t* bytes, uint32_t size) override {
        interfaces.push_back(name ? name : "");
        // Twelve digits and the terminator. Each snprintf writes two digits and a zero that the
        // next pair overwrites, and the limit of 6 bytes keeps it inside the array.
        char text[13] = {};
        for (uint32_t i = 0; i < size && i < 6; ++i) snprintf(text + 2 * i, 3, "%02X", bytes[i]);
        addresses.push_back(text);
    }
    // Entry i of both lists comes from the same call.
    std::vector<std::string> interfaces, addresses;
};

// Fixture with its own static data folder, a named console port and the spy in place. Product and
// sheet start as RV8 with "30", which takes two addresses.
class MacBarStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        char pattern[] = "/tmp/macbar-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_Root = pattern;
        info->test_SetStaticDataPath(m_Root);
        info->test_SetEtherPort(ORVANE::ETHER_PORT_CONSOLE, "ethtest0");
        product(ORVANE::PRODUCT_RV8, "30");
        OSSUPPORT::SetMacAddressSpy(&spy);
    }
    void TearDown() override {
        // The spy is a member of the fixture, so it is unregistered before the fixture goes away.
        OSSUPPORT::SetMacAddressSpy(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_Root, ec);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetStaticDataPath(".");
    }
    // Sets both values together because the permitted address count depends on the pair.
    void product(ORVANE::ProductType type, const char* sheet) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetSheetVersion(sheet);
    }
    // Returns the exact bytes, line ends included. A missing file also gives "", so tests that
    // care about the difference use exists().
    std::string file(const char* name) {
        std::ifstream in(m_Root + "/" + name, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    bool exists(const char* name) { return std::filesystem::exists(m_Root + "/" + name); }
    void put(const char* name, const std::string& text) {
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before the next read.
        std::ofstream(m_Root + "/" + name, std::ios::binary) << text;
    }
    std::string m_Root;
    MacSpy spy;
};

TEST_F(MacBarStoreTest, AddressCountFollowsTheProductAndItsDanteModule) {
    // With RV8 the sheet decides: "30" takes 2 addresses, "10" takes 4, and "20" refuses 2. RV8S
    // takes 1 but not 2, and ZA1 takes 9 but neither 0 nor 10.
    const struct {
        ORVANE::ProductType type;
        const char* sheet;
        unsigned count;
        kerr_t result;
    } cases[] = {
        {ORVANE::PRODUCT_RV8, "30", 2, 0},       {ORVANE::PRODUCT_RV8, "30", 1, kFailed},
        {ORVANE::PRODUCT_RV8, "10", 4, 0},       {ORVANE::PRODUCT_RV8, "10", 2, kFailed},
        {ORVANE::PRODUCT_RV8, "20", 2, kFailed}, {ORVANE::PRODUCT_RV8S, "30", 2, kFailed},
        {ORVANE::PRODUCT_RV8S, "30", 1, 0},      {ORVANE::PRODUCT_ZA1, "30", 9, 0},
        {ORVANE::PRODUCT_ZA1, "30", 10, kFailed}, {ORVANE::PRODUCT_ZA1, "30", 0, kFailed},
    };
    // The rows share one folder, so each clears the file first; otherwise a file from an accepted
    // row would make a refused one look as if it had written.
    for (const auto& c : cases) {
        product(c.type, c.sheet);
        (void)macbar_ClearMACAddress(1);
        EXPECT_EQ(macbar_WriteMACAddress(c.count, "0200000012FF"), c.result)
            << c.type << " module " << c.sheet << " count " << c.count;
        EXPECT_EQ(exists("MACAddress.env"), c.result == 0);
    }
}

TEST_F(MacBarStoreTest, FileHoldsTheBaseAndItsSuccessorsAndPortZeroTakesTheBase) {
    ASSERT_EQ(macbar_WriteMACAddress(2, "0200000012ff"), 0);
    // The successor is counted over the whole address: 12:FF plus one carries into 13:00. The last
    // line has no line end.
    EXPECT_EQ(file("MACAddress.env"), "ethaddr=02:00:00:00:12:FF\neth1addr=02:00:00:00:13:00");
    // Two addresses are written to the file, but just the base goes to an interface.
    EXPECT_EQ(spy.interfaces, std::vector<std::string>{"ethtest0"});
    EXPECT_EQ(spy.addresses, std::vector<std::string>{"0200000012FF"});
    char buf[13];
    ASSERT_EQ(macbar_GetMACAddress(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "0200000012FF");
    // The text needs 13 bytes with its terminator, so a buffer of 12 is refused.
    EXPECT_EQ(macbar_GetMACAddress(buf, 12), kFailed);

    ASSERT_EQ(macbar_WriteMACAddress(2, "FFFFFFFFFFFF"), 0);
    // The successor of the highest address wraps to all zeros and is not refused.
    EXPECT_EQ(file("MACAddress.env"), "ethaddr=FF:FF:FF:FF:FF:FF\neth1addr=00:00:00:00:00:00");
    // The four-address write below needs a sheet that permits it.
    product(ORVANE::PRODUCT_RV8, "10");
    ASSERT_EQ(macbar_WriteMACAddress(4, "00000000000e"), 0);
    EXPECT_EQ(file("MACAddress.env"),
              "ethaddr=00:00:00:00:00:0E\neth1addr=00:00:00:00:00:0F\neth2addr=00:00:00:00:00:10\n"
              "eth3addr=00:00:00:00:00:11");
    ASSERT_EQ(macbar_GetMACAddress(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "00000000000E") << "only the first address";
}

TEST_F(MacBarStoreTest, MalformedAddressesWriteNothing) {
    // Separators, a letter that is no hex digit, 11 digits, 13 digits and no text. The count of 2
    // is valid here, so each refusal comes from the text.
    for (const char* text : {"02:00:00:00:12:FF", "0200000012FG", "0200000012F", "0200000012FF0", ""}) {
        EXPECT_EQ(macbar_WriteMACAddress(2, text), kFailed) << text;
        EXPECT_FALSE(exists("MACAddress.env")) << text;
    }
    EXPECT_EQ(macbar_WriteMACAddress(2, nullptr), kFailed);
    // A refused text must not reach the interface either.
    EXPECT_TRUE(spy.interfaces.empty());
}

TEST_F(MacBarStoreTest, ReaderTakesOneAddressLineInEitherCase) {
    // Colons are optional, and the text may end at CR LF or at 0x1A. A bad second line does no
    // harm, since just the first is looked at.
    const struct {
        const char* text;
        const char* digits;  // null: refused
    } cases[] = {
        {"ethaddr=02:00:00:00:12:ff", "0200000012FF"},
        {"ethaddr=0200000012FF\r\neth1addr=x", "0200000012FF"},
        {"ethaddr=02:00:00:00:12:FF\x1a", "0200000012FF"},
        {"ethaddr=02:00:00:00:12", nullptr},
        {"ethaddr=02:00:00:00:12:FF:00", nullptr},
        {"ethaddr=02-00-00-00-12-FF", nullptr},
        {"eth0addr=02:00:00:00:12:FF", nullptr},
    };
    for (const auto& c : cases) {
        put("MACAddress.env", c.text);
        // Starts with other text to show that a refused read empties the buffer.
        char buf[13] = "junk";
        EXPECT_EQ(macbar_GetMACAddress(buf, sizeof buf), c.digits ? 0 : kFailed) << c.text;
        EXPECT_STREQ(buf, c.digits ? c.digits : "") << c.text;
    }
    // Clearing accepts 7, a count that a write for this product would refuse.
    EXPECT_EQ(macbar_ClearMACAddress(7), 0);
    char buf[13];
    EXPECT_EQ(macbar_GetMACAddress(buf, sizeof buf), kFailed) << "no file";
}

TEST_F(MacBarStoreTest, SerialIsSixteenDigitsOrLettersStoredUpperCase) {
    ASSERT_EQ(macbar_WriteESerial("abcdefghij012345"), 0);
    // The file carries the product's name and holds the serial without a line end.
    EXPECT_EQ(file("RV8.eserial"), "ABCDEFGHIJ012345");
    char buf[17];
    ASSERT_EQ(macbar_GetESerial(buf, sizeof buf), 0);
    EXPECT_STREQ(buf, "ABCDEFGHIJ012345");
    // Sixteen characters and the terminator need 17 bytes.
    EXPECT_EQ(macbar_GetESerial(buf, 16), kFailed);
    // One too short, one too long, one with a hyphen and one with a blank.
    for (const char* text : {"ABCDEFGHIJ01234", "ABCDEFGHIJ0123456", "ABCDEFGHIJ01234-", "ABCDEFGHIJ 12345"})
        EXPECT_EQ(macbar_WriteESerial(text), kFailed) << text;
    EXPECT_EQ(file("RV8.eserial"), "ABCDEFGHIJ012345") << "refused texts leave the serial";
    // The reader is stricter than the writer: a lower-case letter is converted on writing but
    // refused when it is found in the file.
    for (const char* stored : {"ABCDEFGHIj012345", "ABCDEFGHIJ01234", "ABCDEFGHIJ0123456"}) {
        put("RV8.eserial", stored);
        strcpy(buf, "junk");
        EXPECT_EQ(macbar_GetESerial(buf, sizeof buf), kFailed) << stored;
        EXPECT_STREQ(buf, "");
    }
    EXPECT_EQ(macbar_ClearESerial(), 0);
    EXPECT_FALSE(exists("RV8.eserial"));
}

// Refuses opening for writing anything but the final names, so that the
// replacement file cannot be made.
int32_t refuseTemporaryFiles(int*, const void* path, const void* flags) {
    const std::string p = static_cast<const char*>(path);
    // An open without flags counts as one that does not write and is let through.
    const uint32_t f = flags ? *static_cast<const uint32_t*>(flags) : 0;
    // The length check protects both compares, as a shorter path would make size() - 14 wrap and
    // compare() throw. The second name has 11 characters, so the same check covers it.
    const bool final = p.size() >= 14 && (p.compare(p.size() - 14, 14, "MACAddress.env") == 0 ||
                                          p.compare(p.size() - 11, 11, "RV8.eserial") == 0);
    return (f & FSW_O_WRITE) != 0 && !final ? -1 : 0;
}

TEST_F(MacBarStoreTest, AFailedRewriteKeepsThePreviousFiles) {
    ASSERT_EQ(macbar_WriteMACAddress(2, "0200000012FF"), 0);
    ASSERT_EQ(macbar_WriteESerial("ABCDEFGHIJ012345"), 0);
    fsw_Hook hooks[FSW_HOOK_COUNT] = {};
    hooks[FSW_HOOK_OPEN] = refuseTemporaryFiles;
    // The hooks apply beyond this test, so both results are kept in variables and the hooks
    // removed before anything is checked. A failed check in between could leave them set for later
    // tests.
    ASSERT_EQ(fsw_setCallback(hooks), 0);
    const kerr_t mac = macbar_WriteMACAddress(2, "0400000000AA");
    const kerr_t serial = macbar_WriteESerial("ZZZZZZZZZZZZZZZZ");
    fsw_Hook none[FSW_HOOK_COUNT] = {};
    ASSERT_EQ(fsw_setCallback(none), 0);
    EXPECT_EQ(mac, kFailed);
    EXPECT_EQ(serial, kFailed);
    EXPECT_EQ(file("MACAddress.env"), "ethaddr=02:00:00:00:12:FF\neth1addr=02:00:00:00:13:00");
    EXPECT_EQ(file("RV8.eserial"), "ABCDEFGHIJ012345");
    // The one entry is from the first write, so the interface must not be set when the file could
    // not be replaced.
    EXPECT_EQ(spy.addresses.size(), 1u) << "the interface keeps the address of the complete write";
}

}  // namespace
