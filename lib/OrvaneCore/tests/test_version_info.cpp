// The version table: parsing and printing of version texts, one-byte device
// versions, Dante texts, the listing, and the conversion thresholds.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneVersionInfo.h"
#include "core_test_util.h"
#include "klib/klib_version.h"

using namespace ORVANE;

namespace {

// Release 1 is printed as V and 0 as R. `minor` and `sub` are the two digits after the point, so
// V1.08b is code(1, 1, 0, 8, 'b').
unsigned int code(unsigned int release, unsigned int major, unsigned int minor, unsigned int sub, char letter) {
    unsigned int c = 0;
    EXPECT_EQ(klib_encodeVersion(&c, release, major, minor, sub, letter), 0);
    return c;
}

// The status is dropped on purpose: a kind that isn't set reports failure but still fills in the
// text "------", which the tests compare.
std::string printed(const OrvaneVersionInfo& info, VersionKind kind) {
    std::string out;
    (void)info.versionString(kind, out);
    return out;
}

// Each row uses a fresh object, so a refused text shows as "------" and not as the result of an
// earlier row. "R2.5" becomes minor 0 and sub 5, hence "R2.05", and "V12.34z" loses its letter
// only in print, at the six-character limit.
TEST(VersionInfo, ParsesAndPrintsVersionTexts) {
    struct Case {
        const char* text;
        kerr_t status;
        const char* printed;  // of VERSION_MAIN afterwards
    } const cases[] = {
        {"V1.08a", 0, "V1.08"},      // letter a is never printed
        {"V1.08b", 0, "V1.08b"},     // any other letter is
        {"v1.08B", 0, "V1.08b"},     // either case
        {"R2.5", 0, "R2.05"},        // one digit after the point is the sub number
        {"V3.00", 0, "V3.00"},       // no letter: a
        {"V1.08-x", 0, "V1.08"},     // not a letter after the number: a
        {"V12.34z", 0, "V12.34"},    // cut to 6 characters
        {"X1.00", (kerr_t)0x80000000, "------"},
        {"V108", (kerr_t)0x80000000, "------"},      // no point
        {"V1.100", (kerr_t)0x80000000, "------"},    // 100 after the point
        {"V256.00", (kerr_t)0x80000000, "------"},   // major out of range
        {"", (kerr_t)0x80000000, "------"},
        {nullptr, (kerr_t)0x80000000, "------"},
    };
    for (const Case& c : cases) {
        OrvaneVersionInfo info;
        EXPECT_EQ(info.setVersion(VERSION_MAIN, c.text), c.status) << (c.text ? c.text : "null");
        EXPECT_EQ(printed(info, VERSION_MAIN), c.printed) << (c.text ? c.text : "null");
        // A kind counts as set exactly when its text was accepted.
        EXPECT_EQ(info.isSet(VERSION_MAIN), c.status == 0);
    }
    OrvaneVersionInfo a, b;
    ASSERT_EQ(a.setVersion(VERSION_BOOT, "V1.08B"), 0);
    ASSERT_EQ(b.setVersion(VERSION_BOOT, "V1.08b"), 0);
    // The letter's case is gone from the stored number too, not just from the printed text, so
    // versions can be compared as numbers.
    EXPECT_EQ(a.version(VERSION_BOOT), b.version(VERSION_BOOT));
    EXPECT_EQ(a.version(VERSION_BOOT), code(1, 1, 0, 8, 'b'));
}

// A refused value, whether a text or a byte, must not clear or half-overwrite what the kind held:
// V1.21 survives both attempts.
TEST(VersionInfo, RefusalLeavesTheKindAsItWas) {
    OrvaneVersionInfo info;
    ASSERT_EQ(info.setVersion(VERSION_DSP1, "V1.21a"), 0);
    EXPECT_EQ(info.setVersion(VERSION_DSP1, "V1.100"), (kerr_t)0x80000000);
    EXPECT_EQ(info.setVersion(VERSION_DSP1, (unsigned char)0x2A), (kerr_t)0x80000000);
    EXPECT_EQ(printed(info, VERSION_DSP1), "V1.21");
    // A kind outside the table is refused on writing and reads as 0 and not set, rather than
    // reaching past the table.
    EXPECT_EQ(info.setVersion((VersionKind)15, "V1.00"), (kerr_t)0x80000000);
    EXPECT_EQ(info.version((VersionKind)15), 0u);
    EXPECT_FALSE(info.isSet((VersionKind)15));
}

// A byte carries no release or letter, so these come out as 1 and 'a'. The low half is the sub
// number: 5 for 0x95 and 2 for 0x12. Each accepted byte replaces the one before.
TEST(VersionInfo, OneByteDeviceVersions) {
    OrvaneVersionInfo info;
    ASSERT_EQ(info.setVersion(VERSION_PNFD, (unsigned char)0x95), 0);
    EXPECT_EQ(info.version(VERSION_PNFD), code(1, 1, 1, 5, 'a'));
    ASSERT_EQ(info.setVersion(VERSION_PNFD, (unsigned char)0x45), 0);
    EXPECT_EQ(info.version(VERSION_PNFD), code(1, 0, 3, 5, 'a'));
    ASSERT_EQ(info.setVersion(VERSION_PNFD, (unsigned char)0x12), 0);
    EXPECT_EQ(info.version(VERSION_PNFD), code(1, 0, 1, 2, 'a'));
    OrvaneVersionItem item = {0, 2, 1, 3, 'c'};
    ASSERT_EQ(info.setVersion(VERSION_FAB, item), 0);
    EXPECT_EQ(printed(info, VERSION_FAB), "R2.13c");
    // Minor is a single decimal digit, so 10 is refused even though the other parts are valid.
    item.minor = 10;
    EXPECT_EQ(info.setVersion(VERSION_FAB, item), (kerr_t)0x80000000);
}

TEST(VersionInfo, PrintedFormsOfSpecialKinds) {
    OrvaneVersionInfo info;
    std::string out;
    EXPECT_EQ(info.versionString(VERSION_EDITOR, out), (kerr_t)0x80000000);
    EXPECT_EQ(out, "------");
    EXPECT_EQ(info.versionString((VersionKind)15, out), (kerr_t)0x80000000);
    EXPECT_EQ(out, "ERROR!");
    ASSERT_EQ(info.setVersion(VERSION_EDITOR, "V3.00a"), 0);
    EXPECT_EQ(info.versionString(VERSION_EDITOR, out), 0);
    EXPECT_EQ(out, "V3.0.0");
    ASSERT_EQ(info.setVersion(VERSION_MAIN, "V100.00b"), 0);
    // The limit takes the last digit as well as the letter: "V100.00b" has eight characters and
    // keeps six.
    EXPECT_EQ(printed(info, VERSION_MAIN), "V100.0");  // cut to 6 characters
}

// VERSION_DANTE3 shows three numbers and drops the fourth, so 4, 2, 1, 9 reads "4.2.1". Its
// placeholder is five dashes, as long as that text, where the others use seven. Kind 3 is out of
// range: reading gives a placeholder, setting and clearing are refused.
TEST(VersionInfo, DanteTexts) {
    OrvaneVersionInfo info;
    EXPECT_STREQ(info.versionDante(VERSION_DANTE1), "-------");
    EXPECT_STREQ(info.versionDante(VERSION_DANTE3), "-----");
    EXPECT_STREQ(info.versionDante((VersionDanteKind)3), "-------");
    EXPECT_EQ(info.setVersionDante(VERSION_DANTE3, 4, 2, 1, 9), 0);
    EXPECT_STREQ(info.versionDante(VERSION_DANTE3), "4.2.1");
    EXPECT_EQ(info.setVersionDante(VERSION_DANTE1, 1, 2, 3, 4), 0);
    EXPECT_STREQ(info.versionDante(VERSION_DANTE1), "1.2.3.4");
    EXPECT_EQ(info.clearVerDante(VERSION_DANTE3), 0);
    EXPECT_STREQ(info.versionDante(VERSION_DANTE3), "-----");
    EXPECT_EQ(info.setVersionDante((VersionDanteKind)3, 1, 1, 1, 1), (kerr_t)0x80000000);
    EXPECT_EQ(info.clearVerDante((VersionDanteKind)3), (kerr_t)0x80000000);
}

TEST(VersionInfo, ListsTheSetVersionsIntoAFile) {
    coretest::ScratchDir dir;
    OrvaneVersionInfo info;
    ASSERT_EQ(setProgrammedVersion(info), 0);
    // V0.00 is a set version like any other and must be listed. It also appears second although it
    // was set after the programmed ones, so the listing follows a fixed order and not the order of
    // the calls.
    ASSERT_EQ(info.setVersion(VERSION_BOOT, "V0.00"), 0);
    ASSERT_EQ(info.setVersionDante(VERSION_DANTE2, 4, 1, 2, 3), 0);
    ASSERT_EQ(info.dumpVersion(dir / "versions.txt"), 0);
    EXPECT_EQ(coretest::readFile(dir / "versions.txt"),
              "\n\n[Versions]\n"
              " - MAIN: V3.00\n"
              " - BOOT: V0.00\n"
              " - EDITOR: V3.0.0\n"
              " - SYS_REQUIRED: V1.08\n"
              " - RECPLAY_REQUIRED: V1.06\n"
              " - DSP1_REQUIRED: V1.21\n"
              " - PNFD_REQUIRED: V1.00\n"
              " - FAB_REQUIRED: V1.10\n"
              " - DANTE2: 4.1.2.3\n"
              "\n\n");
}

// With main version 3.00, data stored before 2.00 is converted, for either release: 1.99 is, even
// with letter z, and 2.00 is not. A stored version newer than the main one, such as 9.99, is left
// alone.
TEST(VersionInfo, ConversionThresholds) {
    const OrvaneConvertVersionInfo fromV300(code(1, 3, 0, 0, 'a'));
    struct Case {
        unsigned int stored;
        bool convert;
    } const cases[] = {
        {code(1, 1, 9, 9, 'a'), true},   {code(1, 2, 0, 0, 'a'), false}, {code(1, 1, 9, 9, 'z'), true},
        {code(0, 1, 0, 0, 'a'), true},   {code(0, 2, 0, 0, 'a'), false}, {code(1, 9, 9, 9, 'a'), false},
    };
    for (const Case& c : cases) EXPECT_EQ(fromV300.needConvert(c.stored), c.convert) << std::hex << c.stored;

    // An older main version lowers its own threshold only.
    const OrvaneConvertVersionInfo fromV150(code(1, 1, 5, 0, 'a'));
    // With main version 1.50, stored V1.60 is no longer converted although it is below 2.00, while
    // V1.49 still is. R1.99 is converted as before, because the other release keeps its threshold.
    EXPECT_FALSE(fromV150.needConvert(code(1, 1, 6, 0, 'a')));
    EXPECT_TRUE(fromV150.needConvert(code(1, 1, 4, 9, 'a')));
    EXPECT_TRUE(fromV150.needConvert(code(0, 1, 9, 9, 'a')));
}

}  // namespace
