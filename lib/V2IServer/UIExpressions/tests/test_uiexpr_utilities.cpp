// Number texts and nearest table entries of the value expressions.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "V2IServer/UIExpressions/Utilities.h"

using namespace UIExpressions;

namespace {

// The infinity sign in UTF-8 takes three bytes, so the byte counts below are larger than the
// number of visible characters.
const std::string kInfinity = "\xE2\x88\x9E";

// The value is an integer scaled by a power of ten, with decimals telling where the point goes:
// 150 with 2 reads "1.50". The smallest and largest int stand for minus and plus infinity.
TEST(UIExprUtilities, FixedPointTexts) {
    const struct {
        int value;
        unsigned long decimals;
        const char* text;
        // Counts the terminator. In the cut row it is the size of the uncut text: "-214748364.7"
        // has 12 characters and needs 13 bytes, although only 11 characters are stored.
        unsigned long used;
    } kCases[] = {
        {150, 2, "1.50", 5},     {-5, 1, "-0.5", 5},   {7, 0, "7", 2},
        {-2147483647 - 1, 2, "-\xE2\x88\x9E", 5}, {2147483647, 0, "\xE2\x88\x9E", 4},
        // A negative ten-digit value with decimals is cut to 11 characters.
        {-2147483647, 1, "-214748364.", 13},
    };
    for (const auto& c : kCases) {
        char buffer[13];
        memset(buffer, 'x', sizeof buffer);
        EXPECT_EQ(Utilities::sintToText(buffer, sizeof buffer, c.value, c.decimals), c.used) << c.value;
        EXPECT_STREQ(buffer, c.text) << c.value;
    }
    // Signed texts need a buffer of 13 bytes and unsigned ones 12, however short the number is.
    char small[12];
    memset(small, 'x', sizeof small);
    EXPECT_EQ(Utilities::sintToText(small, sizeof small, 1, 0), 0u);
    EXPECT_EQ(small[0], 'x') << "nothing written";
    // Ten decimals are refused. The initialiser fills the array behind "keep" with zeros, so the
    // last byte must still be zero afterwards.
    char buffer[16] = "keep";
    EXPECT_EQ(Utilities::sintToText(buffer, sizeof buffer, 1, 10), 0u);
    EXPECT_EQ(buffer[sizeof buffer - 1], '\0');

    char u[12];
    EXPECT_EQ(Utilities::uintToText(u, sizeof u, 42, 0), 3u);
    EXPECT_STREQ(u, "42");
    // The largest unsigned value reads as infinity: three bytes and the terminator make 4.
    EXPECT_EQ(Utilities::uintToText(u, sizeof u, 4294967295u, 0), 4u);
    EXPECT_EQ(kInfinity, u);
    EXPECT_EQ(Utilities::uintToText(u, 11, 1, 0), 0u);
}

TEST(UIExprUtilities, PrefixedTexts) {
    // Three significant digits and a prefix: 1234.5 is 1.2345k and reads "1.23k". Values too small
    // for the prefixes become "0.00" without a sign, and values too large become infinity.
    const struct {
        double value;
        const char* text;
    } kCases[] = {{1234.5, "1.23k"},  {-0.0025, "-2.50m"}, {999.4, "999"},      {1e-30, "0.00"}, {0.0, "0.00"},
                  {-0.0, "0.00"},     {5e30, "\xE2\x88\x9E"}, {-5e30, "-\xE2\x88\x9E"}, {12.34, "12.3"},
                  {1e300 * 1e300, "\xE2\x88\x9E"}};
    for (const auto& c : kCases) {
        char buffer[16];
        const unsigned long used = Utilities::doubleToText(buffer, sizeof buffer, c.value);
        EXPECT_STREQ(buffer, c.text) << c.value;
        EXPECT_EQ(used, strlen(c.text) + 1) << c.value;
    }
    char buffer[6];
    EXPECT_EQ(Utilities::doubleToText(buffer, sizeof buffer, 1.0), 0u);
    // A text that needs all 8 bytes is cut at a 7-byte buffer's end.
    char seven[7];
    // -99.96k rounds to "-100.0k", seven characters and a terminator. The cut drops the prefix
    // letter, and the result counts the 7 bytes stored, where sintToText counts the uncut text.
    EXPECT_EQ(Utilities::doubleToText(seven, sizeof seven, -99.96e3), 7u);
    EXPECT_STREQ(seven, "-100.0");
}

TEST(UIExprUtilities, TextToNumber) {
    // Blanks around the number and before a prefix are skipped. A prefix needs a number in front,
    // and other letters fail. Blank or empty text is no failure but gives 0.
    const struct {
        const char* text;
        unsigned long length;
        double value;
        bool fails;
    } kCases[] = {
        {"  12.5  ", 8, 12.5, false}, {"1.5 k", 5, 1500, false}, {"-3.5", 4, -3.5, false},
        {"2dB", 3, 0, true},          {"1.5x", 4, 0, true},      {"", 1, 0, false},
        {"   ", 3, 0, false},          {"k", 1, 0, true},         {"4 M", 3, 4e6, false},
        // Only length characters are read: "12" of "123".
        {"123", 2, 12, false},
    };
    for (const auto& c : kCases) {
        unsigned status = 0;
        EXPECT_DOUBLE_EQ(Utilities::textToDouble(c.text, c.length, &status), c.value) << c.text;
        EXPECT_EQ(status, c.fails ? 0x80000002u : 0u) << c.text;
    }
    unsigned status = 0;
    EXPECT_EQ(Utilities::textToDouble(nullptr, 4, &status), 0.0);
    EXPECT_EQ(status, 0u);
    // A length of 0 is a failure when there is a text, whereas a null text just gives 0.
    EXPECT_EQ(Utilities::textToDouble("1", 0, &status), 0.0);
    EXPECT_EQ(status, 0x80000002u);
    EXPECT_EQ(Utilities::textToDouble("1", 1, nullptr), 1.0);
    // A longer text than any number is refused, not copied past its buffer.
    const std::string longText(4000, '1');
    // Cleared first, because the error code from the earlier call would otherwise satisfy the
    // check below.
    status = 0;
    EXPECT_EQ(Utilities::textToDouble(longText.c_str(), 100000, &status), 0.0);
    EXPECT_EQ(status, 0x80000002u);
}

TEST(UIExprUtilities, NearestEntries) {
    const int table[] = {-10, 0, 10};
    // The border between two entries is their midpoint, and the midpoint itself goes down: 5 gives
    // index 1, 6 gives index 2, and -5 gives index 0. Values outside the table go to its ends.
    const struct {
        int value;
        unsigned long index;
    } kCases[] = {{5, 1}, {6, 2}, {-100, 0}, {100, 2}, {0, 1}, {-5, 0}, {-4, 1}};
    for (const auto& c : kCases) EXPECT_EQ(Utilities::indexOfSInt(table, 3, c.value), c.index) << c.value;
    EXPECT_EQ(Utilities::indexOfSInt(nullptr, 3, 1), 0u);
    // With no entries to choose from the result is 0, not the value passed in.
    EXPECT_EQ(Utilities::roundSInt(table, 0, 5), 0);

    // The minus-infinity sentinel owns everything below the first real entry.
    const int levels[] = {-2147483647 - 1, -14100, -13800};
    EXPECT_EQ(Utilities::roundSInt(levels, 3, -20000), -2147483647 - 1);
    EXPECT_EQ(Utilities::roundSInt(levels, 3, -14101), -2147483647 - 1);
    // The midpoint of -14100 and -13800 is -13950, so -14000 goes down and -13900 goes up.
    EXPECT_EQ(Utilities::roundSInt(levels, 3, -14000), -14100);
    EXPECT_EQ(Utilities::roundSInt(levels, 3, -13900), -13800);

    const unsigned u[] = {0, 10, 4294967290u};
    EXPECT_EQ(Utilities::indexOfUInt(u, 3, 5), 0u);
    EXPECT_EQ(Utilities::roundUInt(u, 3, 6), 10u);
    // The unsigned sum wraps too: 10 + 4294967290 is 4, so any value between
    // goes up.
    EXPECT_EQ(Utilities::roundUInt(u, 3, 11), 4294967290u);
}

}  // namespace
