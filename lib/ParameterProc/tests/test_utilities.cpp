#include "ParameterProc/Utilities.h"

#include <gtest/gtest.h>
#include <math.h>
#include <string.h>

#include <string>

namespace U = ParameterProc::Utilities;

namespace {

struct DoubleCase {
    double value;
    const char* text;
};

TEST(UtilitiesText, DoubleWithUnitPrefix) {
    const DoubleCase cases[] = {
        {1000, "1.00k"}, {999.7, "1000"},     {999.4, "999"},     {125, "125"},       {20, "20.0"},
        {1.5, "1.50"},   {0.5, "500m"},       {0.001, "1.00m"},   {-2500, "-2.50k"},  {12345678, "12.3M"},
        {1e-24, "1.00y"}, {5e-25, "0.00"},    {-1e-30, "0.00"},   {1e27, "\xE2\x88\x9E"}, {-1e27, "-\xE2\x88\x9E"},
        {99.97, "100.0"}, {9.996, "10.00"},   {999999.7, "1000k"}, {-999.7, "-1000"},
    };
    for (const DoubleCase& c : cases) {
        char buffer[16];
        const uint32_t n = U::doubleToText(buffer, sizeof buffer, c.value);
        EXPECT_STREQ(c.text, buffer) << c.value;
        EXPECT_EQ(strlen(c.text) + 1, n) << c.value;
    }
    char buffer[8];
    EXPECT_EQ(5u, U::doubleToText(buffer, sizeof buffer, 0.0));
    EXPECT_STREQ("0.00", buffer);
    EXPECT_EQ(0u, U::doubleToText(buffer, 6, 1.0));
    EXPECT_EQ(0u, U::doubleToText(nullptr, 8, 1.0));
    // The smallest buffer holds the widest text.
    EXPECT_EQ(7u, U::doubleToText(buffer, 7, -999.7e3));
    EXPECT_STREQ("-1000k", buffer);
    EXPECT_EQ(4u, U::doubleToText(buffer, 7, HUGE_VAL));
    EXPECT_EQ(0u, U::doubleToText(buffer, 7, NAN));
}

TEST(UtilitiesText, FixedPoint) {
    char buffer[16];
    EXPECT_EQ(6u, U::sintToText(buffer, sizeof buffer, 1234, 2));
    EXPECT_STREQ("12.34", buffer);
    EXPECT_EQ(5u, U::sintToText(buffer, sizeof buffer, -5, 1));
    EXPECT_STREQ("-0.5", buffer);
    EXPECT_EQ(5u, U::sintToText(buffer, sizeof buffer, INT32_MIN, 3));
    EXPECT_STREQ("-\xE2\x88\x9E", buffer);
    EXPECT_EQ(4u, U::sintToText(buffer, sizeof buffer, INT32_MAX, 0));
    EXPECT_EQ(0u, U::sintToText(buffer, 12, 1, 0));
    EXPECT_EQ(0u, U::sintToText(buffer, sizeof buffer, 1, 10));
    EXPECT_EQ(13u, U::sintToText(buffer, 13, -2147483647, 9));
    EXPECT_STREQ("-2.147483647", buffer);
    EXPECT_EQ(12u, U::uintToText(buffer, 12, 4294967294u, 9));
    EXPECT_STREQ("4.294967294", buffer);
    EXPECT_EQ(4u, U::uintToText(buffer, 12, UINT32_MAX, 2));
    EXPECT_EQ(0u, U::sint16ToText(buffer, sizeof buffer, 5, 5));
    EXPECT_EQ(0u, U::sint16ToText(buffer, 7, 5, 0));
    EXPECT_EQ(8u, U::sint16ToText(buffer, 8, -32767, 4));
    EXPECT_STREQ("-3.2767", buffer);
    EXPECT_EQ(5u, U::sint16ToText(buffer, 8, INT16_MIN, 0));
    EXPECT_EQ(7u, U::uint16ToText(buffer, 7, 65534, 4));
    EXPECT_STREQ("6.5534", buffer);
    EXPECT_EQ(4u, U::uint16ToText(buffer, 7, 65535, 0));
    EXPECT_EQ(0u, U::uint16ToText(buffer, 6, 1, 0));
}

struct ParseCase {
    const char* text;
    uint32_t length;
    double value;
    bool fails;
};

TEST(UtilitiesText, TextToDouble) {
    const ParseCase cases[] = {
        {"1.5k", 100, 1500, false},        {"1 . 5 k", 100, 1500, false}, {"2m", 100, 0.002, false},
        {"3e2", 100, 300, false},          {"12kk", 100, 0, true},        {"k", 100, 0, true},
        {"1.5x", 100, 0, true},            {"1234", 2, 12, false},        {"1\t2 3 4", 3, 123, false},
        {"1E", 100, 1e18, false},          {"2e", 100, 0, true},          {"-4.5u", 100, -4.5e-6, false},
        {"0x10", 100, 0, true},            {"inf", 100, 0, true},         {"nan", 100, 0, true},
        {"1e3k", 100, 1e6, false},         {".5", 100, 0.5, false},       {"+7", 100, 7, false},
        {"5 Y", 100, 5e24, false},         {"-", 100, 0, true},
    };
    for (const ParseCase& c : cases) {
        uint32_t status = 0x1234;
        const double v = U::textToDouble(c.text, c.length, &status);
        EXPECT_DOUBLE_EQ(c.value, v) << c.text;
        EXPECT_EQ(c.fails ? U::kTextFailure : 0x1234u, status) << c.text;
    }
    uint32_t status = 0x1234;
    EXPECT_EQ(0.0, U::textToDouble("   ", 10, &status));
    EXPECT_EQ(0x1234u, status);
    EXPECT_EQ(0.0, U::textToDouble(nullptr, 10, &status));
    EXPECT_EQ(0x1234u, status);
    EXPECT_EQ(0.0, U::textToDouble("5", 0, &status));
    EXPECT_EQ(U::kTextFailure, status);
    EXPECT_EQ(3.0, U::textToDouble("3", 1));  // no status word
    // The work buffer follows the text, not the limit.
    EXPECT_EQ(1500.0, U::textToDouble("1.5k", UINT32_MAX, &status));
    // A long number leaves the small work buffer.
    const std::string longText = "1" + std::string(200, '0') + "m";
    EXPECT_DOUBLE_EQ(1e197, U::textToDouble(longText.c_str(), 1000, &status));
}

TEST(UtilitiesTable, NearestAndFractionalIndex) {
    const uint16_t t[] = {10, 20, 30};
    EXPECT_EQ(0u, U::indexOfUInt16(t, 3, 15));
    EXPECT_EQ(1u, U::indexOfUInt16(t, 3, 16));
    EXPECT_EQ(0u, U::indexOfUInt16(t, 3, 5));
    EXPECT_EQ(2u, U::indexOfUInt16(t, 3, 35));
    EXPECT_EQ(1u, U::indexOfUInt16(t, 3, 20));
    EXPECT_DOUBLE_EQ(0.5, U::indexOfUInt16DP(t, 3, 15));
    EXPECT_DOUBLE_EQ(2.0, U::indexOfUInt16DP(t, 3, 99));
    EXPECT_EQ(0u, U::indexOfUInt16(nullptr, 3, 15));
    EXPECT_EQ(0u, U::indexOfUInt16(t, 0, 15));
    EXPECT_EQ(20, U::roundUInt16(t, 3, 24));
    EXPECT_EQ(30, U::roundUInt16(t, 3, 31));
    EXPECT_EQ(0, U::roundUInt16(nullptr, 0, 31));

    const int32_t s[] = {1, 2, 4};
    const float f[] = {1, 2, 4};
    EXPECT_EQ(1u, U::indexOfSInt(s, 3, 3));
    EXPECT_EQ(2u, U::indexOfFloat(f, 3, 3));
    EXPECT_EQ(4.0f, U::roundFloat(f, 3, 3.0f));
    EXPECT_EQ(2, U::roundSInt(s, 3, 3));
    EXPECT_EQ(2u, U::indexOfSInt(s, 3, 4));
    EXPECT_EQ(1u, U::indexOfFloat(f, 3, 2));
    EXPECT_DOUBLE_EQ(1.5, U::indexOfFloatDP(f, 3, 3));
    EXPECT_DOUBLE_EQ(1.5, U::indexOfSIntDP(s, 3, 3));
    EXPECT_EQ(0u, U::indexOfFloat(f, 3, NAN));

    const int16_t neg[] = {-300, -200, -100};
    EXPECT_EQ(1u, U::indexOfSInt16(neg, 3, -150));  // half-way goes to the lower index
    EXPECT_EQ(-200, U::roundSInt16(neg, 3, -150));
    const uint32_t big[] = {0, 4000000000u};
    EXPECT_EQ(1u, U::indexOfUInt(big, 2, 3000000000u));
    EXPECT_DOUBLE_EQ(0.75, U::indexOfUIntDP(big, 2, 3000000000u));
}

struct GridCase {
    int32_t value;
    int32_t result;
};

TEST(UtilitiesTable, GridSnapping) {
    const GridCase cases[] = {{14, 10}, {15, 20}, {-14, -10}, {-16, -20}, {-15, -10}, {250, 100}, {-250, -100}};
    for (const GridCase& c : cases) {
        EXPECT_EQ(c.result, U::roundSInt(-100, 100, 10, c.value)) << c.value;
        EXPECT_EQ(c.result, U::roundSInt16(-100, 100, 10, (int16_t)c.value)) << c.value;
        EXPECT_EQ((float)c.result, U::roundFloat(-100.0f, 100.0f, 10.0f, (float)c.value)) << c.value;
    }
    EXPECT_EQ(7, U::roundSInt(-100, 100, 0, 7));
    EXPECT_EQ(20, U::roundSInt(-100, 100, -10, 15));
    EXPECT_EQ(95u, U::roundUInt(5, 95, 10, 94));  // the upper multiple lies beyond the maximum
    EXPECT_EQ(5, U::roundUInt16(5, 95, 10, 6));   // the lower multiple lies below the minimum
    EXPECT_EQ(INT32_MAX - 1, U::roundSInt(0, INT32_MAX - 1, 1000, INT32_MAX - 2));
    EXPECT_EQ(4294967290u, U::roundUInt(0, 4294967290u, 1000000000u, 4294967200u));
}

TEST(UtilitiesText, CaseInsensitiveCompare) {
    EXPECT_EQ(0, U::_strcmpi("abc", "ABC"));
    EXPECT_EQ(1, U::_strcmpi("abd", "ABC"));
    EXPECT_EQ(-1, U::_strcmpi("ab", "abc"));
    EXPECT_EQ(1, U::_strcmpi("abc", "ab"));
    EXPECT_EQ(1, U::_strcmpi("", ""));
    EXPECT_EQ(1, U::_strcmpi(nullptr, "a"));
    EXPECT_EQ(0, U::_strncmpi("abcx", "ABCy", 3));
    EXPECT_EQ(1, U::_strncmpi("a", "a", 0));
    EXPECT_EQ(0, U::_strncmpi("ab", "AB", 10));
}

TEST(UtilitiesText, RemoveHeadSpace) {
    const char text[] = "  x";
    EXPECT_EQ(nullptr, U::removeHeadSpace(text, 2));
    EXPECT_EQ(text + 2, U::removeHeadSpace(text, 3));
    EXPECT_EQ(nullptr, U::removeHeadSpace(" \t", 10));
    EXPECT_EQ(nullptr, U::removeHeadSpace(nullptr, 10));
    EXPECT_EQ(nullptr, U::removeHeadSpace(text, 0));
}

}  // namespace
