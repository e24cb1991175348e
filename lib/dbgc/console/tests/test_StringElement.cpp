#include <gtest/gtest.h>

#include "dbgc/console/StringElement.h"

using DBGC::StringElement;

TEST(StringElement, ConvertsInTheGivenBaseWithoutPrefixes) {
    struct Case {
        const char* text;
        int base;
        unsigned int value;
        bool ok;
    } cases[] = {
        {"1f", 16, 31, true},       {"0x1F", 16, 0, true},  {"12ab", 10, 12, true},
        {"99999999999", 10, 0xFFFFFFFFu, false}, {"  +7", 10, 7, true}, {"-1", 10, 0xFFFFFFFFu, true},
        {"101", 2, 5, true},        {"zz", 10, 0, true},
    };
    for (const Case& c : cases) {
        unsigned int v = 1;
        const kerr_t r = StringElement(c.text).toUInt(c.base, &v);
        EXPECT_EQ(c.ok, r == 0) << c.text;
        EXPECT_EQ(c.value, v) << c.text;
    }
    EXPECT_EQ(31u, StringElement("1f").hex2UInt());
    EXPECT_EQ(0u, StringElement("0x1F").hex2UInt());
    EXPECT_EQ(12u, StringElement("12ab").dec2UInt());
    EXPECT_EQ(-5, StringElement("-5").dec2Int());
}

TEST(StringElement, AbsentWordsConvertToZeroAndCompareUnequal) {
    StringElement absent;
    unsigned int v = 9;
    EXPECT_LT(absent.toUInt(10, &v), 0);
    EXPECT_EQ(0u, v);
    EXPECT_EQ(0u, absent.length());
    EXPECT_EQ('\0', *absent);
    EXPECT_FALSE(absent == "x");
    EXPECT_TRUE(absent != "x");
    EXPECT_FALSE(absent.isEqual("x", true));
    EXPECT_TRUE(StringElement("TList") == "tlist");
    EXPECT_FALSE(StringElement("TList").isEqual("tlist", true));
    EXPECT_FALSE(StringElement("tlis") == "tlist");
}
