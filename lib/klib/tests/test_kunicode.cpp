/*
 * Pins down how single characters are converted, classified and compared by two types: KUnicode,
 * which holds values up to 0x10FFFF, and KChar, which stops at 0xFF. Most cases are tables whose
 * rows are run through both types or through several encodings, with value, byte count and result
 * code checked together. A value that cannot be held is replaced, by 0xFFFD in KUnicode and by a
 * space, 0x20, in KChar. One test sends the full range of code points through the encoders and
 * back.
 */
#include "klib/KUnicode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "text_test_util.h"

using KLIB::KChar;
using KLIB::KUnicode;
using texttest::bytes;
using texttest::exactCopy;

namespace {

// The codes as numbers, so that a wrong mapping onto the shared names shows.
const kerr_t kOk = 0;
// Not a failure: it reports that two wide characters were taken as one surrogate pair. The codes
// below have the top bit set.
const kerr_t kSurrogate = 6;
const kerr_t kNull = (kerr_t)0x80000001;
const kerr_t kSmall = (kerr_t)0x80000002;
const kerr_t kNotRepresentable = (kerr_t)0x80000003;
const kerr_t kShort = (kerr_t)0x80000004;
const kerr_t kMalformed = (kerr_t)0x80000005;
const kerr_t kRange = (kerr_t)0x80000007;
const kerr_t kNotSupported = (kerr_t)0x80000008;

std::string hex(const std::vector<unsigned char>& v) {
    std::string s;
    // Two digits, the space and the terminator.
    char b[4];
    for (unsigned char c : v) {
        snprintf(b, sizeof b, "%02X ", c);
        s += b;
    }
    return s;
}

// One encoded input with what each type makes of it. There is a single count because both types
// must consume the same number of bytes, even where KChar cannot hold the result.
struct DecodeRow {
    std::vector<unsigned char> in;
    unsigned int unicode;  // expected KUnicode value
    unsigned int count;
    kerr_t result;
    unsigned int kchar;  // expected KChar value
    kerr_t kcharResult;
};

}  // namespace

TEST(KUnicodeUtf8, DecodesOneCharacterFromExactInput) {
    // The count tells a caller how far to move on: 0 when input is missing, 1 for a malformed
    // sequence, the full length when the value is merely out of range. E3 81 82 gives 3 << 12 | 1
    // << 6 | 2 = 0x3042. C2 41 gives 2 << 6 | 1 = 0x81, since only the low six bits of the second
    // byte are used. Leads C0 and C1 are refused, yet the overlong E0 81 81 decodes to 0x41.
    const DecodeRow rows[] = {
        {bytes({0x41}), 0x41, 1, kOk, 0x41, kOk},
        {bytes({0xE3, 0x81, 0x82}), 0x3042, 3, kOk, 0x20, kRange},
        {bytes({0xC3}), 0xFFFD, 0, kShort, 0x20, kShort},
        {bytes({0xC0, 0x80}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xE3, 0x00, 0x82}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xE3, 0x81}), 0xFFFD, 0, kShort, 0x20, kShort},
        {bytes({0x80}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xC1, 0xBF}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xFE}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xFF}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {bytes({0xC3, 0xA9}), 0xE9, 2, kOk, 0xE9, kOk},
        {bytes({0xC4, 0x80}), 0x100, 2, kOk, 0x20, kRange},
        // Overlong forms are accepted; further bytes are only checked for 0.
        {bytes({0xE0, 0x81, 0x81}), 0x41, 3, kOk, 0x41, kOk},
        {bytes({0xC2, 0x41}), 0x81, 2, kOk, 0x81, kOk},
        {bytes({0xF0, 0x9F, 0x98, 0x80}), 0x1F600, 4, kOk, 0x20, kRange},
        {bytes({0xF4, 0x8F, 0xBF, 0xBF}), 0x10FFFF, 4, kOk, 0x20, kRange},
        {bytes({0xF4, 0x90, 0x80, 0x80}), 0xFFFD, 4, kRange, 0x20, kRange},
        {bytes({0xF8, 0x88, 0x80, 0x80, 0x80}), 0xFFFD, 5, kRange, 0x20, kRange},
        {bytes({0xFC, 0x84, 0x80, 0x80, 0x80}), 0xFFFD, 0, kShort, 0x20, kShort},
        {bytes({0xFC, 0x84, 0x80, 0x80, 0x80, 0x80}), 0xFFFD, 6, kRange, 0x20, kRange},
        {bytes({}), 0xFFFD, 0, kShort, 0x20, kShort},
    };
    for (const DecodeRow& r : rows) {
        SCOPED_TRACE(hex(r.in));
        // The buffer ends with the row's last byte, so the decoder has nothing to read behind a
        // cut sequence.
        auto in = exactCopy(r.in);
        // Starting from a valid letter shows that a failed decode overwrites the old value with
        // the replacement.
        KUnicode u(0x41u);
        // 99 occurs in no row, so a count left unwritten is noticed.
        unsigned int count = 99;
        EXPECT_EQ(u.fromUTF8(in.get(), (unsigned int)r.in.size(), &count), r.result);
        EXPECT_EQ(u.get(), r.unicode);
        EXPECT_EQ(count, r.count);
        KChar c(0x41u);
        count = 99;
        EXPECT_EQ(c.fromUTF8(in.get(), (unsigned int)r.in.size(), &count), r.kcharResult);
        EXPECT_EQ(c.get(), r.kchar);
        EXPECT_EQ(count, r.count);
        // The count pointer is optional.
        EXPECT_EQ(u.fromUTF8(in.get(), (unsigned int)r.in.size(), nullptr), r.result);
    }
    unsigned int count = 99;
    KUnicode u;
    EXPECT_EQ(u.fromUTF8(nullptr, 3, &count), kNull);
    // Null input still sets the count to 0 and the value to the replacement.
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(u.get(), 0xFFFDu);
}

TEST(KUnicodeUtf16, DecodesBothByteOrders) {
    struct Row {
        bool bigEndian;
        std::vector<unsigned char> in;
        unsigned int unicode;
        unsigned int count;
        kerr_t result;
        unsigned int kchar;
        kerr_t kcharResult;
    };
    // A pair is joined as 0x10000 + (high - 0xD800) * 0x400 + the low ten bits of the second unit:
    // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. A low surrogate in first place is
    // malformed and counts as 1 byte, not 2. Half a unit or half a pair is short input with count
    // 0.
    const Row rows[] = {
        {false, bytes({0x41, 0x00}), 0x41, 2, kOk, 0x41, kOk},
        {true, bytes({0x00, 0xE9}), 0xE9, 2, kOk, 0xE9, kOk},
        {true, bytes({0x30, 0x42}), 0x3042, 2, kOk, 0x20, kRange},
        {false, bytes({0x00, 0xDC}), 0xFFFD, 1, kMalformed, 0x20, kMalformed},
        {true, bytes({0xD8, 0x3D, 0xDE, 0x00}), 0x1F600, 4, kOk, 0x20, kRange},
        {false, bytes({0x3D, 0xD8, 0x00, 0xDE}), 0x1F600, 4, kOk, 0x20, kRange},
        {true, bytes({0xD8, 0x3D}), 0xFFFD, 0, kShort, 0x20, kShort},
        {true, bytes({0xD8, 0x3D, 0xDE}), 0xFFFD, 0, kShort, 0x20, kShort},
        {true, bytes({0x30}), 0xFFFD, 0, kShort, 0x20, kShort},
        {true, bytes({}), 0xFFFD, 0, kShort, 0x20, kShort},
        // The unit after a high surrogate is taken whatever it is.
        {true, bytes({0xD8, 0x00, 0x00, 0x41}), 0x10041, 4, kOk, 0x20, kRange},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(hex(r.in));
        auto in = exactCopy(r.in);
        const unsigned int n = (unsigned int)r.in.size();
        KUnicode u;
        KChar c;
        unsigned int uCount = 99, cCount = 99;
        // Only the reading call depends on the byte order; the checks below are common to both.
        if (r.bigEndian) {
            EXPECT_EQ(u.fromUTF16BE(in.get(), n, &uCount), r.result);
            EXPECT_EQ(c.fromUTF16BE(in.get(), n, &cCount), r.kcharResult);
        } else {
            EXPECT_EQ(u.fromUTF16LE(in.get(), n, &uCount), r.result);
            EXPECT_EQ(c.fromUTF16LE(in.get(), n, &cCount), r.kcharResult);
        }
        EXPECT_EQ(u.get(), r.unicode);
        EXPECT_EQ(uCount, r.count);
        EXPECT_EQ(c.get(), r.kchar);
        EXPECT_EQ(cCount, r.count);
    }
    KUnicode u;
    EXPECT_EQ(u.fromUTF16BE(nullptr, 2, nullptr), kNull);
    EXPECT_EQ(KChar().fromUTF16LE(nullptr, 2, nullptr), kNull);
}

TEST(KUnicodeEncode, Utf8AndUtf16Layouts) {
    struct Row {
        unsigned int value;
        std::vector<unsigned char> utf8;
        std::vector<unsigned char> utf16be;
    };
    // The values sit at the edges of the encoded lengths: 0x7FF is the last with two UTF-8 bytes,
    // 0xFFFF the last with three and with a single UTF-16 unit. For 0x1F600 the pair comes from
    // 0xF600: the upper ten bits 0x3D give D83D, the lower ten 0x200 give DE00.
    const Row rows[] = {
        {0x00, bytes({0x00}), bytes({0x00, 0x00})},
        {0x41, bytes({0x41}), bytes({0x00, 0x41})},
        {0xE9, bytes({0xC3, 0xA9}), bytes({0x00, 0xE9})},
        {0x7FF, bytes({0xDF, 0xBF}), bytes({0x07, 0xFF})},
        {0x3042, bytes({0xE3, 0x81, 0x82}), bytes({0x30, 0x42})},
        {0xFFFF, bytes({0xEF, 0xBF, 0xBF}), bytes({0xFF, 0xFF})},
        {0x1F600, bytes({0xF0, 0x9F, 0x98, 0x80}), bytes({0xD8, 0x3D, 0xDE, 0x00})},
        {0x10FFFF, bytes({0xF4, 0x8F, 0xBF, 0xBF}), bytes({0xDB, 0xFF, 0xDF, 0xFF})},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        const KUnicode u(r.value);
        // Form 0 is UTF-8, 1 is UTF-16 big-endian, 2 is little-endian.
        for (int form = 0; form < 3; ++form) {
            std::vector<unsigned char> want = form == 0 ? r.utf8 : r.utf16be;
            if (form == 2)
                for (size_t i = 0; i + 1 < want.size(); i += 2) std::swap(want[i], want[i + 1]);
            const unsigned int n = (unsigned int)want.size();
            auto call = [&](unsigned char* buf, unsigned int size, unsigned int* count) {
                return form == 0 ? u.toUTF8(buf, size, count)
                                 : form == 1 ? u.toUTF16BE(buf, size, count) : u.toUTF16LE(buf, size, count);
            };
            std::vector<unsigned char> out(n);
            unsigned int count = 99;
            EXPECT_EQ(call(out.data(), n, &count), kOk) << form;
            EXPECT_EQ(count, n) << form;
            EXPECT_EQ(out, want) << form;
            // One byte too few, on the heap so that a write behind it shows.
            auto small = exactCopy(std::vector<unsigned char>(n - 1, 0xAA));
            count = 99;
            EXPECT_EQ(call(small.get(), n - 1, &count), kSmall) << form;
            // A refused call reports 0 bytes, not the size it would have needed.
            EXPECT_EQ(count, 0u) << form;
            // Size 8 would be enough for any form, so the null pointer alone causes the refusal.
            EXPECT_EQ(call(nullptr, 8, &count), kNull) << form;
        }
    }
    // U+1F600 needs 4 bytes in UTF-16 even though 3 hold its first unit.
    unsigned char three[3];
    unsigned int count = 99;
    EXPECT_EQ(KUnicode(0x1F600u).toUTF16BE(three, 3, &count), kSmall);
    EXPECT_EQ(count, 0u);
}

// ASSERT is used in the loop so that a fault stops at its first code point instead of repeating up
// to 1114112 times.
TEST(KUnicodeEncode, EveryCodePointSurvivesUtf8AndUtf16) {
    unsigned char buf[8];
    for (unsigned int cp = 0; cp < 0x110000; ++cp) {
        const KUnicode u(cp);
        unsigned int n = 0, m = 0;
        // Surrogate values are included here: UTF-8 encodes them like other three-byte values and
        // the decoder takes them back.
        ASSERT_EQ(u.toUTF8(buf, sizeof buf, &n), kOk);
        KUnicode back;
        ASSERT_EQ(back.fromUTF8(buf, n, &m), kOk) << cp;
        ASSERT_EQ(back.get(), cp);
        // The decoder must consume exactly what the encoder wrote.
        ASSERT_EQ(m, n);
        if (u.isSurrogate()) continue;  // a lone surrogate has no UTF-16 form
        ASSERT_EQ(u.toUTF16LE(buf, sizeof buf, &n), kOk);
        ASSERT_EQ(back.fromUTF16LE(buf, n, &m), kOk) << cp;
        ASSERT_EQ(back.get(), cp);
        ASSERT_EQ(m, n);
    }
}

// KChar values end at 0xFF, so two UTF-8 bytes are enough: 0xE9 splits into 3 and 0x29, giving C3
// and A9.
TEST(KCharEncode, AlwaysTwoBytesAboveAscii) {
    KChar c;
    EXPECT_EQ(c.set(0xE9), kOk);
    unsigned char out[4] = {0};
    unsigned int count = 0;
    EXPECT_EQ(c.toUTF8(out, sizeof out, &count), kOk);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(out[0], 0xC3);
    EXPECT_EQ(out[1], 0xA9);
    EXPECT_EQ(c.toUTF8(out, 1, &count), kSmall);
    EXPECT_EQ(count, 0u);
    // For an ASCII character a buffer of one byte is enough.
    EXPECT_EQ(KChar('A').toUTF8(out, 1, &count), kOk);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(out[0], 'A');
    EXPECT_EQ(c.toUTF16BE(out, 2, &count), kOk);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(out[0], 0x00);
    EXPECT_EQ(out[1], 0xE9);
    EXPECT_EQ(c.toUTF16LE(out, 2, &count), kOk);
    EXPECT_EQ(out[0], 0xE9);
    EXPECT_EQ(out[1], 0x00);
    EXPECT_EQ(c.toUTF16LE(out, 1, &count), kSmall);
    EXPECT_EQ(c.toUTF16BE(nullptr, 2, &count), kNull);
}

TEST(KUnicodeValue, RangeAndReplacement) {
    EXPECT_EQ(KUnicode().get(), 0u);
    EXPECT_TRUE(KUnicode().isNull());
    // A constructor has no result code, so an out-of-range value is replaced silently; set does
    // the same but also returns kRange.
    EXPECT_EQ(KUnicode(0x110000).get(), 0xFFFDu);
    EXPECT_EQ(KUnicode(0x10FFFF).get(), 0x10FFFFu);
    EXPECT_EQ(KChar(0x100u).get(), 0x20);
    EXPECT_EQ(KChar(0xFFu).get(), 0xFF);
    EXPECT_EQ(KChar().get(), 0);

    KUnicode u;
    EXPECT_EQ(u.set(0x110000), kRange);
    EXPECT_EQ(u.get(), 0xFFFDu);
    // With a 32-bit wchar_t, -1 lies far above 0x10FFFF. The test relies on that width, because
    // 0xFFFF from a 16-bit type would be a valid value.
    EXPECT_EQ(u.fromWChar((wchar_t)-1), kRange);
    EXPECT_EQ(u.get(), 0xFFFDu);
    EXPECT_EQ(u.fromWChar(L'\x3042'), kOk);
    EXPECT_EQ(u.get(), 0x3042u);
    KChar c;
    EXPECT_EQ(c.set(0x100), kRange);
    EXPECT_EQ(c.get(), 0x20);
    EXPECT_EQ(c.fromWChar((wchar_t)0xFF), kOk);
    EXPECT_EQ(c.get(), 0xFF);

    // Latin-1 and ASCII input keep only bytes below 0x80.
    EXPECT_EQ(u.fromLatin1((char)0xE9), kRange);
    EXPECT_EQ(u.get(), 0xFFFDu);
    EXPECT_EQ(u.fromAscii((char)0xE9), kNotRepresentable);
    EXPECT_EQ(u.get(), 0xFFFDu);
    EXPECT_EQ(u.fromLatin1('A'), kOk);
    EXPECT_EQ(u.get(), 0x41u);
    EXPECT_EQ(c.fromLatin1((char)0xE9), kRange);
    EXPECT_EQ(c.get(), 0x20);
    EXPECT_EQ(c.fromAscii((char)0x80), kNotRepresentable);
    EXPECT_EQ(c.get(), 0x20);
    // The cast selects the char constructor, which accepts only bytes below 0x80; the number 0xE9
    // passed as unsigned would be kept.
    EXPECT_EQ(KUnicode((char)0xE9).get(), 0xFFFDu);
    EXPECT_EQ(KChar('z').get(), 'z');

    // The multibyte conversions refuse even plain ASCII, and the output side sets its count to 0.
    EXPECT_EQ(u.fromMBCS((const unsigned char*)"a", 1), kNotSupported);
    unsigned char buf[4];
    unsigned int count = 99;
    EXPECT_EQ(u.toMBCS(buf, sizeof buf, &count), kNotSupported);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(c.fromMBCS((const unsigned char*)"a", 1), kNotSupported);
}

TEST(KUnicodeValue, WideCharactersAndSurrogatePairs) {
    KUnicode u;
    unsigned int count = 0;
    // The result is kSurrogate instead of kOk, and the count of 2 tells the caller to skip the
    // second character as well.
    EXPECT_EQ(u.fromWChar((wchar_t)0xD83D, (wchar_t)0xDE00, &count), kSurrogate);
    EXPECT_EQ(u.get(), 0x1F600u);
    EXPECT_EQ(count, 2u);
    // The second character matters only after a high surrogate; here it is left for the next call.
    EXPECT_EQ(u.fromWChar((wchar_t)0x41, (wchar_t)0xDE00, &count), kOk);
    EXPECT_EQ(u.get(), 0x41u);
    EXPECT_EQ(count, 1u);
    // Without a low surrogate behind it, a high one is kept alone as a value. This differs from
    // the UTF-16 byte decoders, which join whatever unit follows.
    EXPECT_EQ(u.fromWChar((wchar_t)0xD83D, (wchar_t)0x41, &count), kOk);
    EXPECT_EQ(u.get(), 0xD83Du);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(u.fromWChar((wchar_t)0x110000, (wchar_t)0, &count), kRange);
    EXPECT_EQ(count, 1u);

    KChar c;
    // KChar cannot hold the joined value and stores a space, but it still reports the pair, so
    // that a reader steps over both halves.
    EXPECT_EQ(c.fromWChar((wchar_t)0xD83D, (wchar_t)0xDE00, &count), kSurrogate);
    EXPECT_EQ(c.get(), 0x20);
    EXPECT_EQ(count, 2u);
    EXPECT_EQ(c.fromWChar((wchar_t)0xE9, (wchar_t)0, nullptr), kOk);
    EXPECT_EQ(c.get(), 0xE9);

    wchar_t first = 1, second = 1;
    // A wide character takes the whole code point, so no pair is made and the second output is set
    // to 0.
    EXPECT_EQ(KUnicode(0x1F600u).toWChar(first, second, &count), kOk);
    EXPECT_EQ((unsigned int)first, 0x1F600u);
    EXPECT_EQ(second, 0);
    EXPECT_EQ(count, 1u);
    EXPECT_EQ(KChar(0xE9u).toWChar(first), kOk);
    EXPECT_EQ(first, (wchar_t)0xE9);
}

TEST(KUnicodeValue, AsciiAndLatin1Output) {
    char out = 0;
    EXPECT_EQ(KUnicode(0x41u).toAscii(out, '?'), kOk);
    EXPECT_EQ(out, 'A');
    // 0xE9 lies outside ASCII, so the caller's substitute is written along with the code.
    EXPECT_EQ(KUnicode(0xE9u).toAscii(out, '?'), kNotRepresentable);
    EXPECT_EQ(out, '?');
    // Output accepts Latin-1 up to 0xFF, whereas fromLatin1 refuses bytes from 0x80 up.
    EXPECT_EQ(KUnicode(0xE9u).toLatin1(out, '?'), kOk);
    // char may be signed, and 0xE9 would then compare as a negative number.
    EXPECT_EQ((unsigned char)out, 0xE9);
    EXPECT_EQ(KUnicode(0x3042u).toLatin1(out, '?'), kNotRepresentable);
    EXPECT_EQ(out, '?');
    EXPECT_EQ(KChar(0xE9u).toLatin1(out, '?'), kOk);
    EXPECT_EQ((unsigned char)out, 0xE9);
    EXPECT_EQ(KChar(0xE9u).toAscii(out, '?'), kNotRepresentable);
    EXPECT_EQ(out, '?');
}

TEST(KUnicodeValue, ClassesAndCase) {
    // One bit for each class, so a single comparison covers the ten tests and shows a class too
    // many as well as one missing.
    enum { BLANK = 1, SPACE = 2, PUNCT = 4, DIGIT = 8, XDIGIT = 16, ALNUM = 32, ALPHA = 64,
           UPPER = 128, LOWER = 256, PRINT = 512 };
    struct Row {
        unsigned int value;
        int classes;
        unsigned int upper, lower;
    };
    // Only ASCII is really classified: from 128 up a value is just printable and has no case, so
    // 0xE9 stays 0xE9 in both directions. The tab is blank and space but not printable, and 127
    // belongs to no class.
    const Row rows[] = {
        {' ', BLANK | SPACE | PRINT, ' ', ' '},
        {'\t', BLANK | SPACE, '\t', '\t'},
        {'\r', SPACE, '\r', '\r'},
        {0, 0, 0, 0},
        {'!', PUNCT | PRINT, '!', '!'},
        {'~', PUNCT | PRINT, '~', '~'},
        {'7', DIGIT | XDIGIT | ALNUM | PRINT, '7', '7'},
        {'f', XDIGIT | ALNUM | ALPHA | LOWER | PRINT, 'F', 'f'},
        {'G', ALNUM | ALPHA | UPPER | PRINT, 'G', 'g'},
        {'z', ALNUM | ALPHA | LOWER | PRINT, 'Z', 'z'},
        {127, 0, 127, 127},
        {128, PRINT, 128, 128},
        {0xE9, PRINT, 0xE9, 0xE9},
        {0xC9, PRINT, 0xC9, 0xC9},
        {0x3042, PRINT, 0x3042, 0x3042},
    };
    // Generic, because it is applied to KUnicode and to KChar alike.
    auto classesOf = [](const auto& c) {
        return (c.isBlank() ? BLANK : 0) | (c.isSpace() ? SPACE : 0) | (c.isPunct() ? PUNCT : 0) |
               (c.isDigit() ? DIGIT : 0) | (c.isHexDigit() ? XDIGIT : 0) | (c.isAlNum() ? ALNUM : 0) |
               (c.isAlphabet() ? ALPHA : 0) | (c.isUpper() ? UPPER : 0) | (c.isLower() ? LOWER : 0) |
               (c.isPrint() ? PRINT : 0);
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.value);
        const KUnicode u(r.value);
        EXPECT_EQ(classesOf(u), r.classes);
        EXPECT_EQ(u.getUpperChar().get(), r.upper);
        EXPECT_EQ(u.getLowerChar().get(), r.lower);
        // toUpper and toLower run one after the other on the same copy, so the lower form must
        // come out right whatever toUpper left in v.
        KUnicode v = u;
        EXPECT_EQ(v.toUpper().get(), r.upper);
        EXPECT_EQ(v.toLower().get(), r.lower);
        // KChar would turn larger values into a space, and the row's expectations would no longer
        // apply.
        if (r.value > 0xFF) continue;
        const KChar c(r.value);
        EXPECT_EQ(classesOf(c), r.classes);
        EXPECT_EQ(c.getUpperChar().get(), r.upper);
        EXPECT_EQ(c.getLowerChar().get(), r.lower);
    }
}

TEST(KUnicodeValue, SurrogateTestsAndOrder) {
    // The cases touch the borders: high surrogates run from 0xD800 to 0xDBFF, low ones from 0xDC00
    // to 0xDFFF, and the neighbours 0xD7FF and 0xE000 belong to neither.
    EXPECT_TRUE(KUnicode(0xD800u).isHighSurrogate());
    EXPECT_FALSE(KUnicode(0xD800u).isLowSurrogate());
    EXPECT_TRUE(KUnicode(0xDFFFu).isLowSurrogate());
    EXPECT_TRUE(KUnicode(0xDBFFu).isSurrogate());
    EXPECT_FALSE(KUnicode(0xE000u).isSurrogate());
    EXPECT_FALSE(KUnicode(0xD7FFu).isSurrogate());
    // The static forms test a bare 16-bit unit without building a character.
    EXPECT_TRUE(KUnicode::isHighSurrogate((unsigned short)0xDBFF));
    EXPECT_TRUE(KUnicode::isLowSurrogate((unsigned short)0xDC00));
    EXPECT_FALSE(KUnicode::isSurrogate((unsigned short)0xE000));
    EXPECT_TRUE(KChar::isSurrogate((unsigned short)0xD800));
    // 0xD8 looks like the upper byte of a surrogate, but as a value it is simply 0x00D8.
    EXPECT_FALSE(KChar(0xD8u).isSurrogate());
    EXPECT_FALSE(KChar(0xDCu).isLowSurrogate());

    EXPECT_TRUE(KUnicode(0x41u) == KUnicode('A'));
    EXPECT_TRUE(KUnicode(0x41u) != KUnicode(0x42u));
    EXPECT_TRUE(KUnicode(0x41u) < KUnicode(0x3042u));
    // Order follows the code point. Compared by UTF-16 units, 0x10000 would come first, because
    // its pair begins with 0xD800.
    EXPECT_TRUE(KUnicode(0x10000u) > KUnicode(0xFFFFu));
    EXPECT_TRUE(KChar(0xE9u) > KChar('A'));
    // The char and the numeric constructor must lead to the same stored value.
    EXPECT_TRUE(KChar('a') == KChar(0x61u));
}
