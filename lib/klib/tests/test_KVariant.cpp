/*
 * These tests pin down the value type KVariant: which kind each constructor and setter gives, what
 * the typed readers answer, when two values are equal, and how texts and byte blocks are stored,
 * copied and refused. As the expectations show, getType answers 0 for signed, 1 for unsigned, 2
 * for text, 3 for float, 4 for a byte block and 5 for invalid. Most cases are tables of rows run
 * through one loop, with SCOPED_TRACE or a message naming the failing row. The last test covers
 * klib_str2KVariant, which turns a numeric literal into such a value.
 */
#include "klib/KVariant.h"

#include <gtest/gtest.h>

#include <math.h>
#include <string.h>

#include <string>
#include <thread>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test sits in a nested #if because a compiler without __has_feature could not parse
// the call. Clang answers through it, GCC defines __SANITIZE_ADDRESS__ instead.
#define RV8_HAS_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RV8_HAS_ASAN 1
#endif
#ifdef RV8_HAS_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

struct ReadRow {
    const char* what;
    KVariant value;
    int type;
    bool intOk;
    int i32;
    unsigned int u32;
    bool floatOk;
    float f;
};

}  // namespace

TEST(KVariant, ConstructionAndTypedReaders) {
    // The long rows keep the low 32 bits: 0x100000005 becomes 5 and 0x1FFFFFFFF becomes
    // 0xFFFFFFFF. As a float, 4294967295 rounds to 4294967296, since a float has 24 bits of
    // precision.
    const ReadRow rows[] = {
        {"invalid", KVariant(), 5, false, 0, 0u, false, 0.0f},
        {"int -1", KVariant(-1), 0, true, -1, 0xFFFFFFFFu, true, -1.0f},
        {"unsigned max", KVariant(0xFFFFFFFFu), 1, true, -1, 0xFFFFFFFFu, true, 4294967296.0f},
        {"unsigned 7", KVariant(7u), 1, true, 7, 7u, true, 7.0f},
        {"short -2", KVariant((short)-2), 0, true, -2, 0xFFFFFFFEu, true, -2.0f},
        {"signed char -3", KVariant((signed char)-3), 0, true, -3, 0xFFFFFFFDu, true, -3.0f},
        {"unsigned short", KVariant((unsigned short)60000), 1, true, 60000, 60000u, true, 60000.0f},
        {"unsigned char", KVariant((unsigned char)200), 1, true, 200, 200u, true, 200.0f},
        {"long cut", KVariant((long)0x100000005L), 0, true, 5, 5u, true, 5.0f},
        {"unsigned long cut", KVariant((unsigned long)0x1FFFFFFFFUL), 1, true, -1, 0xFFFFFFFFu, true, 4294967296.0f},
        // A float never reads as an integer.
        {"float 1.5", KVariant(1.5f), 3, false, 0, 0u, true, 1.5f},
        {"float 2", KVariant(2.0f), 3, false, 0, 0u, true, 2.0f},
        // No reader parses text.
        {"text 42", KVariant("42", 10), 2, false, 0, 0u, false, 0.0f},
    };
    for (const ReadRow& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.value.getType(), r.type);
        EXPECT_EQ(r.value.isValid(), r.type != 5);
        // ok starts as the opposite of what is expected, so a reader that forgets to write it
        // fails the test.
        bool ok = !r.intOk;
        EXPECT_EQ(r.value.toInt32(&ok), r.i32);
        EXPECT_EQ(ok, r.intOk);
        ok = !r.intOk;
        EXPECT_EQ(r.value.toUInt32(&ok), r.u32);
        EXPECT_EQ(ok, r.intOk);
        ok = !r.floatOk;
        EXPECT_EQ(r.value.toFloat(&ok), r.f);
        EXPECT_EQ(ok, r.floatOk);
        ok = !r.floatOk;
        // The expected double is the widened float, so for the unsigned maximum it is 4294967296
        // too, not the exact 4294967295.
        EXPECT_EQ(r.value.toDouble(&ok), (double)r.f);
        EXPECT_EQ(ok, r.floatOk);
        if (r.type != 2) {
            ok = true;
            EXPECT_EQ(r.value.toString(&ok), nullptr);
            EXPECT_FALSE(ok);
            EXPECT_EQ(r.value.getStringLength(), 0u);
        }
        ok = true;
        // No row holds a byte block, so toBinary must refuse each of them, the text included.
        EXPECT_EQ(r.value.toBinary(&ok), nullptr);
        EXPECT_FALSE(ok);
        EXPECT_EQ(r.value.getBinaryLength(), 0u);
    }
}

// The left value's kind decides how the right one is read, so equality is not symmetric: float 2
// equals int 2 because an integer reads as a float, but int 2 does not equal float 2 because a
// float does not read as an integer. Signed -1 and unsigned 0xFFFFFFFF share their 32 bits and are
// equal both ways. An invalid value equals nothing, not even another invalid one.
TEST(KVariant, EqualityIsDecidedByTheLeftOperand) {
    const unsigned char b1[] = {1, 2, 3};
    const unsigned char b2[] = {1, 2, 4};
    struct Row {
        const char* what;
        KVariant left, right;
        bool equal;
    };
    const Row rows[] = {
        {"invalid vs invalid", KVariant(), KVariant(), false},
        {"invalid vs int", KVariant(), KVariant(0), false},
        {"signed -1 vs unsigned max", KVariant(-1), KVariant(0xFFFFFFFFu), true},
        {"unsigned max vs signed -1", KVariant(0xFFFFFFFFu), KVariant(-1), true},
        {"float 2 vs int 2", KVariant(2.0f), KVariant(2), true},
        {"int 2 vs float 2", KVariant(2), KVariant(2.0f), false},
        {"float 7 vs unsigned 7", KVariant(7.0f), KVariant(7u), true},
        {"float 2.5 vs int 2", KVariant(2.5f), KVariant(2), false},
        {"float vs float", KVariant(0.25f), KVariant(0.25f), true},
        {"+0 vs -0", KVariant(0.0f), KVariant(-0.0f), true},
        {"NaN vs NaN", KVariant(NAN), KVariant(NAN), false},
        {"float vs text", KVariant(2.0f), KVariant("2", 5), false},
        {"int vs text", KVariant(2), KVariant("2", 5), false},
        {"text vs text", KVariant("abc", 10), KVariant("abc", 10), true},
        {"text vs other text", KVariant("abc", 10), KVariant("abd", 10), false},
        {"text vs its prefix", KVariant("abc", 10), KVariant("ab", 10), false},
        {"empty vs empty", KVariant("", 10), KVariant(static_cast<const char*>(nullptr), 10), true},
        {"text vs int", KVariant("2", 10), KVariant(2), false},
        {"block vs block", KVariant(b1, 3), KVariant(b1, 3), true},
        {"block vs other block", KVariant(b1, 3), KVariant(b2, 3), false},
        {"block vs shorter block", KVariant(b1, 3), KVariant(b1, 2), false},
        {"block vs text", KVariant(b1, 3), KVariant("\x01\x02\x03", 3), false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(r.left == r.right, r.equal);
        EXPECT_EQ(r.left.equal(r.right), r.equal);
        // The operator must stay the exact negation, also for NaN and invalid values, where == is
        // false.
        EXPECT_EQ(r.left != r.right, !r.equal);
    }
}

TEST(KVariant, TextsAreBoundedAndTooLongOnesBecomeError) {
    const std::string t1023(1023, 'x');
    const std::string t1024(1024, 'y');
    const std::string t5000(5000, 'z');

    KVariant v;
    // 1023 characters is the longest text accepted; the limit of 0xFFFFFFFF leaves the length to
    // the terminator.
    EXPECT_EQ(v.setString(t1023.c_str(), 0xFFFFFFFFu), KVAR_OK);
    EXPECT_EQ(std::string(v.toString()), t1023);
    // The length includes the terminator, hence 1024 for 1023 characters.
    EXPECT_EQ(v.getStringLength(), 1024u);

    struct Row {
        const char* what;
        const char* text;
        unsigned int maxChars;
        kerr_t result;
        const char* stored;
    };
    // What counts is the length after the cut by maxChars: 5000 characters limited to 2000 are
    // still too many, while "abcdef" limited to 3 is stored as "abc". A null text is stored as an
    // empty one and is no error.
    const Row rows[] = {
        {"1024 characters", t1024.c_str(), 0xFFFFFFFFu, KVAR_E_ARG, "ERROR:"},
        {"1024 with limit 1024", t1024.c_str(), 1024, KVAR_E_ARG, "ERROR:"},
        {"5000 characters", t5000.c_str(), 2000, KVAR_E_ARG, "ERROR:"},
        {"cut by maxChars", "abcdef", 3, KVAR_OK, "abc"},
        {"maxChars beyond the text", "abc", 100, KVAR_OK, "abc"},
        {"maxChars 0", "abc", 0, KVAR_OK, ""},
        {"null text", nullptr, 10, KVAR_OK, ""},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // Starting from an integer shows that a refused text replaces the old value as well: the
        // kind becomes text and the content "ERROR:".
        KVariant s(17);
        EXPECT_EQ(s.setString(r.text, r.maxChars), r.result);
        EXPECT_EQ(s.getType(), 2);
        bool ok = false;
        ASSERT_NE(s.toString(&ok), nullptr);
        EXPECT_TRUE(ok);
        EXPECT_STREQ(s.toString(), r.stored);
        EXPECT_EQ(s.getStringLength(), strlen(r.stored) + 1);
        // The constructor stores the same, reporting nothing.
        KVariant c(r.text, r.maxChars);
        EXPECT_STREQ(c.toString(), r.stored);
    }

    // A long text cut below the limit is stored, not refused.
    KVariant cut(t5000.c_str(), 1023);
    EXPECT_EQ(std::string(cut.toString()), t5000.substr(0, 1023));

    // A buffer of exactly maxChars characters and no terminator is read no further.
    std::vector<char> exact = {'a', 'b', 'c'};
    // The vector has no fourth byte, so under AddressSanitizer looking for a terminator there
    // would be reported.
    KVariant fromBuffer(exact.data(), 3);
    EXPECT_STREQ(fromBuffer.toString(), "abc");
}

TEST(KVariant, ByteBlockArgumentsAndLimits) {
    const unsigned char bytes[] = {9, 8, 7, 6, 5};
    struct Row {
        const char* what;
        const unsigned char* p;
        unsigned int length;
        kerr_t result;
    };
    // The stored size is the length plus 4 and must fit in 24 bits: 0xFFFFFC gives 0x1000000, one
    // too many, and KVAR_E_NOMEM. From 0xFFFFFFFC on, adding 4 would wrap around 32 bits, and the
    // answer is KVAR_E_ARG; 0xFFFFFFFB gives 0xFFFFFFFF without wrapping and so is still a matter
    // of storage.
    const Row rows[] = {
        {"empty", bytes, 0, KVAR_E_ARG},
        {"null", nullptr, 5, KVAR_E_ARG},
        {"length 0xFFFFFFFC", bytes, 0xFFFFFFFCu, KVAR_E_ARG},
        {"length max", bytes, 0xFFFFFFFFu, KVAR_E_ARG},
        {"storage above 0xFFFFFF", bytes, 0xFFFFFCu, KVAR_E_NOMEM},
        {"length 0xFFFFFFFB", bytes, 0xFFFFFFFBu, KVAR_E_NOMEM},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        KVariant v("old", 10);
        EXPECT_EQ(v.setBinary(r.p, r.length), r.result);
        // A refused block leaves the value invalid and the old text gone, whereas a refused text
        // leaves "ERROR:".
        EXPECT_EQ(v.getType(), 5);
        EXPECT_FALSE(KVariant(r.p, r.length).isValid());
    }

    KVariant v;
    ASSERT_EQ(v.setBinary(bytes, 5), KVAR_OK);
    EXPECT_EQ(v.getType(), 4);
    EXPECT_EQ(v.getBinaryLength(), 5u);
    EXPECT_EQ(memcmp(v.toBinary(), bytes, 5), 0);

    // The largest block fills the 24-bit payload size exactly.
    std::vector<unsigned char> largest(0xFFFFFB, 0x5A);
    // 0xFFFFFB + 4 is 0xFFFFFF, which sets the three size bytes checked below to 0xFF.
    ASSERT_EQ(v.setBinary(largest.data(), 0xFFFFFB), KVAR_OK);
    EXPECT_EQ(v.getBinaryLength(), 0xFFFFFBu);
    // The bytes of a block begin 12 behind the start of its storage: 8 of header and 4 of length.
    const unsigned char* header = v.toBinary() - 12;
    EXPECT_EQ(header[1], 0xFF);
    EXPECT_EQ(header[2], 0xFF);
    EXPECT_EQ(header[3], 0xFF);
}

// Both layouts are compared byte by byte, so the numbers must be stored most significant byte
// first whatever the host's order. The block's size field is 7, its 4 length bytes plus 3 data
// bytes, and the length 3 follows the header. A text has no length field: its size is 4, three
// characters and the terminator, and the characters start at offset 8.
TEST(KVariant, StorageHeaderLayout) {
    const unsigned char bytes[] = {0xA1, 0xB2, 0xC3};
    KVariant block(bytes, 3);
    ASSERT_EQ(block.getType(), 4);
    const unsigned char* heapBlock = block.toBinary() - 12;
    const unsigned char expected[15] = {0, 0, 0, 7, 0, 0, 0, 0, 0, 0, 0, 3, 0xA1, 0xB2, 0xC3};
    EXPECT_EQ(memcmp(heapBlock, expected, sizeof expected), 0);

    KVariant text("abc", 10);
    const unsigned char* textBlock = reinterpret_cast<const unsigned char*>(text.toString()) - 8;
    const unsigned char expectedText[12] = {0, 0, 0, 4, 0, 0, 0, 0, 'a', 'b', 'c', 0};
    EXPECT_EQ(memcmp(textBlock, expectedText, sizeof expectedText), 0);

#ifdef RV8_HAS_ASAN
    // One heap block of exactly payload + 8 bytes.
    EXPECT_EQ(__sanitizer_get_allocated_size(heapBlock), 15u);
    EXPECT_EQ(__sanitizer_get_allocated_size(textBlock), 12u);
#endif
}

TEST(KVariant, CopiesAreDeepAndAssignmentReleases) {
    const unsigned char bytes[] = {1, 2, 3, 4};
    KVariant original(bytes, 4);
    KVariant copy(original);
    EXPECT_TRUE(copy == original);
    // Equal content at a different address proves that the copy has its own storage; the shorter
    // block set next must then leave the original untouched.
    EXPECT_NE(copy.toBinary(), original.toBinary());
    ASSERT_EQ(copy.setBinary(bytes, 2), KVAR_OK);
    EXPECT_EQ(original.getBinaryLength(), 4u);
    EXPECT_EQ(memcmp(original.toBinary(), bytes, 4), 0);

    KVariant text("hello", 10);
    KVariant textCopy;
    textCopy = text;
    EXPECT_STREQ(textCopy.toString(), "hello");
    EXPECT_NE(textCopy.toString(), text.toString());
    text = 5;  // releases the text; the copy keeps its own
    EXPECT_EQ(text.getType(), 0);
    EXPECT_STREQ(textCopy.toString(), "hello");

    // Every kind keeps its kind and value through a copy.
    const KVariant kinds[] = {KVariant(-4), KVariant(4u), KVariant(0.5f), KVariant("t", 2), KVariant(bytes, 1)};
    // Equality can serve as the check because no entry is NaN or invalid; the invalid value is
    // tested apart below, as it would not equal its own copy.
    for (const KVariant& k : kinds) {
        KVariant c;
        c = k;
        EXPECT_EQ(c.getType(), k.getType());
        EXPECT_TRUE(c == k);
    }
    KVariant fromInvalid(7);
    fromInvalid = KVariant();
    EXPECT_FALSE(fromInvalid.isValid());

    // Assigning a value to itself leaves it unchanged.
    KVariant self("same", 10);
    const KVariant& alias = self;
    // An assignment that released its old storage before copying from the source would read freed
    // memory here.
    self = alias;
    EXPECT_STREQ(self.toString(), "same");
    KVariant selfBlock(bytes, 4);
    selfBlock = static_cast<const KVariant&>(selfBlock);
    EXPECT_EQ(selfBlock.getBinaryLength(), 4u);
    EXPECT_EQ(memcmp(selfBlock.toBinary(), bytes, 4), 0);
}

// One value passes through the setters in turn, so each starts from the kind the one before left,
// the first from a stored text that it has to replace.
TEST(KVariant, SettersReportAndReplaceTheKind) {
    KVariant v("text", 10);
    EXPECT_EQ(v.setInt32(-9), KVAR_OK);
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toInt32(), -9);
    EXPECT_EQ(v.setUInt32(9u), KVAR_OK);
    EXPECT_EQ(v.getType(), 1);
    EXPECT_EQ(v.setFloat(0.75f), KVAR_OK);
    EXPECT_EQ(v.getType(), 3);
    EXPECT_EQ(v.toFloat(), 0.75f);
    // invalid answers with KERR_OK, which is 0, while the setters answer with KVAR_OK, which is
    // 0x10000; both count as success by sign.
    EXPECT_EQ(v.invalid(), KERR_OK);
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(v.toFloat(), 0.0f);

    // Each numeric assignment matches its constructor.
    v = (short)-1;
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toUInt32(), 0xFFFFFFFFu);
    v = (unsigned char)255;
    EXPECT_EQ(v.getType(), 1);
    EXPECT_EQ(v.toUInt32(), 255u);
    v = (long)-2;
    EXPECT_EQ(v.toInt32(), -2);
    v = 3.0f;
    EXPECT_EQ(v.getType(), 3);
}

TEST(KVariant, HeapZeroServesEveryThread) {
    // The first use of the heap table may come from several threads at once.
    std::vector<std::thread> threads;
    // Each thread counts in its own element, so no lock is needed, and the main thread reads the
    // counts only after joining.
    std::vector<int> failures(4, 0);
    for (int t = 0; t < 4; ++t) {
        // t is captured by value because the loop goes on changing it while the thread runs.
        threads.emplace_back([t, &failures] {
            const std::string text = "thread " + std::to_string(t);
            for (int i = 0; i < 2000; ++i) {
                KVariant a(text.c_str(), 64);
                KVariant b(a);
                const unsigned char bytes[] = {(unsigned char)t, (unsigned char)i};
                KVariant c(bytes, 2);
                // The byte holds i modulo 256 (300 is stored as 44), so the comparison casts i in
                // the same way.
                if (!(a == b) || c.getBinaryLength() != 2u || c.toBinary()[1] != (unsigned char)i) ++failures[t];
            }
        });
    }
    for (std::thread& th : threads) th.join();
    for (int t = 0; t < 4; ++t) EXPECT_EQ(failures[t], 0) << t;
}

TEST(KVariant, TextToValueReadsOneNumericLiteral) {
    struct Row {
        const char* text;
        kerr_t result;
        CATEGORY_KLIB_TYPE category;
        KVariant value;
    };
    // The notation alone picks the category: a minus sign makes it signed, a fraction or exponent
    // makes it float, and the other rows are unsigned. 0x1F is 31, and the leading 0 makes 017
    // octal, 8 + 7 = 15.
    const Row rows[] = {
        {"10", KERR_OK, CATEGORY_KLIB_UINT, KVariant(10u)},
        {"-10", KERR_OK, CATEGORY_KLIB_SINT, KVariant(-10)},
        {"1.5", KERR_OK, CATEGORY_KLIB_FLOAT, KVariant(1.5f)},
        {"0x1F", KERR_OK, CATEGORY_KLIB_UINT, KVariant(31u)},
        {"017", KERR_OK, CATEGORY_KLIB_UINT, KVariant(15u)},
        {"1e3", KERR_OK, CATEGORY_KLIB_FLOAT, KVariant(1000.0f)},
        {"10UL", KERR_OK, CATEGORY_KLIB_UINT, KVariant(10u)},
    };
    for (const Row& r : rows) {
        KVariant v("old", 10);
        // 3 is none of the three categories, so a call that leaves the output unwritten is
        // noticed.
        CATEGORY_KLIB_TYPE category = (CATEGORY_KLIB_TYPE)3;
        EXPECT_EQ(klib_str2KVariant(&v, &category, r.text, 32), r.result) << r.text;
        EXPECT_EQ(category, r.category) << r.text;
        // The kind is checked apart from the value, because a signed and an unsigned value with
        // the same bits compare equal.
        EXPECT_EQ(v.getType(), r.value.getType()) << r.text;
        EXPECT_TRUE(v == r.value) << r.text;
    }

    // Failures change neither the value nor the category.
    const char* const malformed[] = {"08", " 1", "-", "abc"};
    for (const char* text : malformed) {
        KVariant v("keep", 10);
        CATEGORY_KLIB_TYPE category = (CATEGORY_KLIB_TYPE)3;
        EXPECT_EQ(klib_str2KVariant(&v, &category, text, 32), KERR_MALFORMED) << text;
        EXPECT_STREQ(v.toString(), "keep");
        EXPECT_EQ((int)category, 3);
    }
    KVariant v;
    CATEGORY_KLIB_TYPE category;
    EXPECT_EQ(klib_str2KVariant(nullptr, &category, "1", 2), KERR_INVALID_ARG);
    EXPECT_EQ(klib_str2KVariant(&v, nullptr, "1", 2), KERR_INVALID_ARG);
    EXPECT_EQ(klib_str2KVariant(&v, &category, nullptr, 2), KERR_INVALID_ARG);
    EXPECT_EQ(klib_str2KVariant(&v, &category, "1", 0), KERR_INVALID_ARG);
    // v was never set before, so it must still be invalid after the four refusals.
    EXPECT_FALSE(v.isValid());

    // A text not terminated within its count is read and remarked with 1.
    const char digits[2] = {'4', '2'};
    // The remark is positive and so a success: the value is stored, and callers must test the sign
    // instead of comparing with KERR_OK.
    EXPECT_EQ(klib_str2KVariant(&v, &category, digits, 2), KERR_R_UNTERMINATED);
    EXPECT_EQ(v.toUInt32(), 42u);
    // A count beyond 32 bits is no limit, not a count of 0.
    EXPECT_EQ(klib_str2KVariant(&v, &category, "7", 0x100000000ul), KERR_OK);
    EXPECT_EQ(v.toUInt32(), 7u);
}
