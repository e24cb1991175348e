#include <gtest/gtest.h>

#include "klib/KString.h"

using KLIB::KString;

TEST(KString, AssignsUtf8WithinItsCapacity) {
    KString s(3, "Unicode");
    ASSERT_EQ(s.capacity(), 3u);
    EXPECT_EQ(s.assignUTF8("a\xC3\xA9\xF0\x9F\x98\x80"), 0);
    ASSERT_EQ(s.size(), 3u);
    EXPECT_EQ(s[0].get(), 0x61u);
    EXPECT_EQ(s[1].get(), 0xE9u);
    EXPECT_EQ(s[2].get(), 0x1F600u);
    // A byte count stops early; a code point 0 ends the text.
    EXPECT_EQ(s.assignUTF8("abc", 2), 0);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.assignUTF8("ab\0c", 4), 0);
    EXPECT_EQ(s.size(), 2u);
}

TEST(KString, RefusesWhatItCannotHold) {
    KString s(2, "Unicode");
    EXPECT_EQ(s.assignUTF8("abc"), KLIB::KSTRING_E_FULL);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.assignUTF8(nullptr), KLIB::KSTRING_E_NULL);
    EXPECT_LT(s.assignUTF8("\xC3"), 0);  // cut sequence
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.append(KLIB::KUnicode(0x41)), 0);
    EXPECT_EQ(s.append(KLIB::KUnicode(0x42)), 0);
    EXPECT_EQ(s.append(KLIB::KUnicode(0x43)), KLIB::KSTRING_E_FULL);
    EXPECT_EQ(s.size(), 2u);
    KString none(0, "Unicode");
    EXPECT_EQ(none.assignUTF8("a"), KLIB::KSTRING_E_FULL);
}
