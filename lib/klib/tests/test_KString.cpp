/*
 * These tests fix how KString counts, refuses and compares characters, and how KJointString finds
 * tokens inside one buffer. A string gets its capacity at construction, and later assignments are
 * measured against it. Most cases reuse one string, so the order of the steps matters: each
 * expectation builds on what the step before left behind.
 */
#include <gtest/gtest.h>

#include "klib/KString.h"

using KLIB::KString;

TEST(KString, AssignsUtf8WithinItsCapacity) {
    KString s(3, "Unicode");
    ASSERT_EQ(s.capacity(), 3u);
    // Seven bytes hold three characters (one, two and four bytes long), so this fits a capacity of
    // 3: characters are counted, not bytes.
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
    // Unlike assignLatin1, which keeps what fitted, assignUTF8 leaves the string empty when the
    // text is too long.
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

TEST(KString, AssignsFromEightBitAndWideTextWithinItsCapacity) {
    KLIB::KString<KLIB::KUnicode> s(3, "UnicodeString");
    EXPECT_EQ(s.assignLatin1("a\xE9"), 0);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].get(), 0xE9u);
    // Stopped at the capacity: what fitted is kept.
    EXPECT_EQ(s.assignLatin1("abcd"), KLIB::KSTRING_E_FULL);
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s.assignLatin1("abcd", 2), 0);
    EXPECT_EQ(s.size(), 2u);
    EXPECT_EQ(s.assignLatin1(nullptr), KLIB::KSTRING_E_NULL);
    EXPECT_TRUE(s.empty());
    EXPECT_EQ(s.assignWide(L"x\U0001F600"), 0);
    ASSERT_EQ(s.size(), 2u);
    EXPECT_EQ(s[1].get(), 0x1F600u);
    // Copying cuts at the target's capacity.
    KLIB::KString<KLIB::KUnicode> big(5, "UnicodeString");
    (void)big.assignLatin1("hello");
    s = big;
    // The five characters of "hello" are cut to "hel", so index 2 holds 'l'.
    EXPECT_EQ(s.size(), 3u);
    EXPECT_EQ(s[2].get(), (unsigned)'l');
}

TEST(KString, ComparesFromAPositionExactlyOrIgnoringCase) {
    KLIB::KString<KLIB::KUnicode> s(8, "UnicodeString");
    (void)s.assignLatin1("GET x");
    EXPECT_FALSE(s.compare(0, "get"));  // the string goes on after "GET"
    (void)s.assignLatin1("GET");
    EXPECT_FALSE(s.compare(0, "get", 0));
    EXPECT_TRUE(s.compare(0, "get", 1));
    EXPECT_TRUE(s.compare(0, "GET", 0));
    EXPECT_FALSE(s.compare(0, "GETS", 0));
    // A match may start inside the string, but must still reach its end.
    EXPECT_TRUE(s.compare(1, "ET"));
    (void)s.append(KLIB::KUnicode(0));
    (void)s.append(KLIB::KUnicode('x'));
    EXPECT_TRUE(s.compare(0, "GET"));  // a NUL character ends it too
    s.toLower();
    EXPECT_TRUE(s.compare(0, "get"));
    EXPECT_EQ(s[4].get(), (unsigned)'x');
}

TEST(KJointString, TokensStartAtTheCurrentOffset) {
    uint32_t offsets[4] = {0, 3, 0, 0};
    KLIB::KJointString<KLIB::KUnicode> t(16, "UnicodeJointString");
    t.setOffsetTable(offsets, 4);
    for (const char* p = "ab\0cd"; p != nullptr;) {
        (void)t.append(KLIB::KUnicode(*p));
        // The size ends the loop, not a NUL, because the text has one in its middle; p itself
        // never becomes null.
        if (t.size() == 5) break;
        ++p;
    }
    t.setCount(2);
    t.setCurrentIndex(1);
    // The buffer holds a, b, NUL, c, d, so the second token starts at offset 3.
    EXPECT_EQ(t.currentOffset(), 3u);
    EXPECT_TRUE(t.compareCurrent("cd"));
    t.setCurrentIndex(0);
    EXPECT_TRUE(t.compareCurrent("ab"));
    t.reset();
    EXPECT_EQ(t.size(), 0u);
    EXPECT_EQ(t.count(), 0u);
    // The offset table belongs to the caller, and reset clears the entry that was 3 in it.
    EXPECT_EQ(offsets[1], 0u);
}
