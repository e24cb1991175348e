/*
 * Runs the number parsers klib_strntol, klib_strntoul, klib_strntod and klib_str2value through
 * tables of texts and compares status, value and, for some, where parsing ended. The first three
 * take a leading number and leave the rest, so a text without digits gives zero and KERR_OK.
 * klib_str2value must consume the whole text and chooses between unsigned, signed and float
 * itself. Outputs are preset in the table loops to values no row expects, so a parser that fails
 * to write one is noticed. The cases share no state and can run in any order.
 */
#include "klib/klib_string.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace {

// klib_str2value returns a float through a uint32_t, so the bits have to be copied: 0x3F800000
// becomes 1.0f, where a cast would convert the number to 1065353216.0f.
float bitsToFloat(uint32_t bits) {
    float f;
    memcpy(&f, &bits, sizeof f);
    return f;
}

}  // namespace

// The count covers blanks, prefix and digits but not the sign, so the end can lie one past it:
// "-12" with a count of 2 ends at offset 3. Values out of range are clamped and the status is no
// longer KERR_OK.
TEST(KlibNumber, Strntol) {
    struct Row {
        const char* text; int base; uint32_t n;
        int32_t value; kerr_t status; int endOffset;
    };
    // Base 0 picks the base from the prefix. In "  12" with a count of 3 the blanks use two,
    // leaving only the digit 1. Letters count in either case, so "zZ" in base 36 is 35 * 36 + 35 =
    // 1295. The last row's count exceeds its text, and the terminator ends the parse.
    const Row rows[] = {
        {"  -0x1A", 0, 7, -26, KERR_OK, 7},
        {"2147483647", 10, 10, 2147483647, KERR_OK, 10},
        {"2147483648", 10, 10, 0x7FFFFFFF, KERR_MALFORMED, 10},
        {"-2147483648", 10, 11, INT32_MIN, KERR_OK, 11},
        {"-2147483649", 10, 11, INT32_MIN, KERR_NULL, 11},
        {"99999999999x", 10, 100, 0x7FFFFFFF, KERR_MALFORMED, 11},  // digits after overflow consumed
        {"abc", 10, 3, 0, KERR_OK, 0},
        {"08", 0, 2, 0, KERR_OK, 1},           // octal; the '8' ends it
        {"017", 0, 3, 15, KERR_OK, 3},
        {"0x1A", 16, 4, 0, KERR_OK, 1},        // an explicit base keeps the prefix
        {"0x", 0, 2, 0, KERR_OK, 2},           // end behind the prefix
        {"0x1A", 0, 1, 0, KERR_OK, 1},         // one countable character: no prefix
        {"+", 10, 5, 0, KERR_OK, 1},           // end behind the sign
        {"12345", 10, 3, 123, KERR_OK, 3},
        {"  12", 10, 3, 1, KERR_OK, 3},        // blanks count
        {"-12", 10, 2, -12, KERR_OK, 3},       // the sign does not
        {"\t7", 10, 2, 7, KERR_OK, 2},
        {"\n7", 10, 2, 0, KERR_OK, 0},         // a line feed is no blank
        {"zZ", 36, 2, 35 * 36 + 35, KERR_OK, 2},
        {"1012", 2, 4, 5, KERR_OK, 3},
        {"7fffffff", 16, 0xFFFFFFFFu, 0x7FFFFFFF, KERR_OK, 8},
    };
    for (const Row& r : rows) {
        int32_t v = 12345;
        char* end = nullptr;
        EXPECT_EQ(klib_strntol(&v, r.text, &end, r.base, r.n), r.status) << r.text;
        EXPECT_EQ(v, r.value) << r.text;
        EXPECT_EQ(end - r.text, r.endOffset) << r.text;
    }
    // Bases 1 and 37 lie just outside the accepted 2 to 36, whose two ends the table uses. A
    // refused call must leave the output at 5.
    int32_t v = 5;
    EXPECT_EQ(klib_strntol(&v, "1", nullptr, 1, 1), KERR_INVALID_ARG);
    EXPECT_EQ(klib_strntol(&v, "1", nullptr, 37, 1), KERR_INVALID_ARG);
    EXPECT_EQ(klib_strntol(&v, nullptr, nullptr, 10, 1), KERR_INVALID_ARG);
    EXPECT_EQ(klib_strntol(nullptr, "1", nullptr, 10, 1), KERR_INVALID_ARG);
    EXPECT_EQ(v, 5);
}

// A minus sign negates modulo 2^32, so "-1" is 0xFFFFFFFF with KERR_OK. A magnitude beyond 32 bits
// gives the same value, and only the status tells the two apart.
TEST(KlibNumber, Strntoul) {
    struct Row { const char* text; int base; uint32_t n; uint32_t value; kerr_t status; };
    const Row rows[] = {
        {"-1", 10, 2, 0xFFFFFFFFu, KERR_OK},
        {"4294967295", 10, 10, 0xFFFFFFFFu, KERR_OK},
        {"4294967296", 10, 10, 0xFFFFFFFFu, KERR_MALFORMED},
        {"-4294967296", 10, 20, 0xFFFFFFFFu, KERR_MALFORMED},
        {"0XfF", 0, 4, 255, KERR_OK},
        {"a5c3", 16, 2, 0xA5, KERR_OK},  // one byte of a hex digest
        {"", 10, 5, 0, KERR_OK},
    };
    for (const Row& r : rows) {
        uint32_t v = 777;
        // The end pointer is optional: each row passes null for it.
        EXPECT_EQ(klib_strntoul(&v, r.text, nullptr, r.base, r.n), r.status) << r.text;
        EXPECT_EQ(v, r.value) << r.text;
    }
}

TEST(KlibNumber, ReadsNoFurtherThanTheCountAndTheSign) {
    // n characters in an exact block, plus one byte for a sign.
    const std::string text = "-123";
    // Four bytes and no terminator, so a memory checker can report a read of a fifth.
    std::unique_ptr<char[]> block(new char[text.size()]);
    memcpy(block.get(), text.data(), text.size());
    int32_t v = 0;
    char* end = nullptr;
    // Three digits are counted and the sign comes on top, which makes the end the fourth byte.
    EXPECT_EQ(klib_strntol(&v, block.get(), &end, 10, 3), KERR_OK);
    EXPECT_EQ(v, -123);
    EXPECT_EQ(end, block.get() + 4);
    uint32_t u = 0;
    EXPECT_EQ(klib_strntoul(&u, block.get() + 1, &end, 0, 3), KERR_OK);
    EXPECT_EQ(u, 123u);
    double d = 0;
    EXPECT_EQ(klib_strntod(&d, block.get(), &end, 3), KERR_OK);
    EXPECT_EQ(d, -123.0);
    uint32_t value = 0;
    CATEGORY_KLIB_TYPE cat = CATEGORY_KLIB_FLOAT;
    // Here the count of 4 spans the block, sign included. With no terminator inside it the status
    // is KERR_R_UNTERMINATED, yet value and category are still written.
    EXPECT_EQ(klib_str2value(&value, &cat, block.get(), 4), KERR_R_UNTERMINATED);
    EXPECT_EQ((int32_t)value, -123);
    EXPECT_EQ(cat, CATEGORY_KLIB_SINT);
}

// As with the integers, the sign is not counted: "+.5" with a count of 2 ends at offset 3. Blanks
// are consumed even when no digit follows.
TEST(KlibNumber, Strntod) {
    struct Row { const char* text; uint32_t n; double value; int endOffset; };
    const Row rows[] = {
        {"  -12.5x", 100, -12.5, 7},
        {"1.2.5", 100, 1.25, 5},     // a further '.' is passed over
        {"3.75", 2, 3.0, 2},
        {"+.5", 2, 0.5, 3},
        {"   ", 3, 0.0, 3},
        {"7", 0, 0.0, 0},
        {"1e5", 100, 1.0, 1},        // no exponent
        {"0.001", 100, 0.001, 5},
    };
    for (const Row& r : rows) {
        double v = -99;
        char* end = nullptr;
        EXPECT_EQ(klib_strntod(&v, r.text, &end, r.n), KERR_OK) << r.text;
        // Compared within a few units in the last place, since a decimal such as 0.001 has no
        // exact binary form.
        EXPECT_DOUBLE_EQ(v, r.value) << r.text;
        EXPECT_EQ(end - r.text, r.endOffset) << r.text;
    }
    double v;
    EXPECT_EQ(klib_strntod(nullptr, "1", nullptr, 1), KERR_INVALID_ARG);
    EXPECT_EQ(klib_strntod(&v, nullptr, nullptr, 1), KERR_INVALID_ARG);
}

// A digit after the point or a non-zero exponent makes a float; a suffix f alone does not. So
// "1e3" is the float 1000, while "1e0" and "10f" stay unsigned. A negative integer is stored in
// two's complement: "-10" gives 0xFFFFFFF6.
TEST(KlibNumber, Str2Value) {
    enum Expect { INT, REAL, FAIL };
    struct Row {
        // Only the column that kind selects, value or real, is compared. FAIL rows use neither,
        // nor cat.
        const char* text; uint32_t n; Expect kind;
        CATEGORY_KLIB_TYPE cat; uint32_t value; float real; kerr_t status;
    };
    // With this count the terminator is always found first; "123" with a count of 3 leaves it
    // outside and is reported as unterminated.
    const uint32_t all = 0xFFFFFFFFu;
    const Row rows[] = {
        {"10", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"+10", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"-10", all, INT, CATEGORY_KLIB_SINT, (uint32_t)-10, 0, KERR_OK},
        {"1.5", all, REAL, CATEGORY_KLIB_FLOAT, 0, 1.5f, KERR_OK},
        {"10f", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"1.5f", all, REAL, CATEGORY_KLIB_FLOAT, 0, 1.5f, KERR_OK},
        {"0x1F", all, INT, CATEGORY_KLIB_UINT, 31, 0, KERR_OK},
        {"x1F", all, INT, CATEGORY_KLIB_UINT, 31, 0, KERR_OK},
        {"0X1fu", all, INT, CATEGORY_KLIB_UINT, 31, 0, KERR_OK},
        {"0xFFFFFFFF", all, INT, CATEGORY_KLIB_UINT, 0xFFFFFFFFu, 0, KERR_OK},
        {"017", all, INT, CATEGORY_KLIB_UINT, 15, 0, KERR_OK},
        {"0017", all, INT, CATEGORY_KLIB_UINT, 15, 0, KERR_OK},
        {"0", all, INT, CATEGORY_KLIB_UINT, 0, 0, KERR_OK},
        {"0.25", all, REAL, CATEGORY_KLIB_FLOAT, 0, 0.25f, KERR_OK},
        {"1e3", all, REAL, CATEGORY_KLIB_FLOAT, 0, 1000.0f, KERR_OK},
        {"2.5e-1", all, REAL, CATEGORY_KLIB_FLOAT, 0, 0.25f, KERR_OK},
        {"-2.5E+2", all, REAL, CATEGORY_KLIB_FLOAT, 0, -250.0f, KERR_OK},
        {"1e0", all, INT, CATEGORY_KLIB_UINT, 1, 0, KERR_OK},
        {"1.e2", all, REAL, CATEGORY_KLIB_FLOAT, 0, 100.0f, KERR_OK},
        {".5", all, REAL, CATEGORY_KLIB_FLOAT, 0, 0.5f, KERR_OK},
        {"5.", all, INT, CATEGORY_KLIB_UINT, 5, 0, KERR_OK},  // no digit after the '.'
        {"10UL", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"10u", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"10L", all, INT, CATEGORY_KLIB_UINT, 10, 0, KERR_OK},
        {"123", 3, INT, CATEGORY_KLIB_UINT, 123, 0, KERR_R_UNTERMINATED},
        {"1234", 2, INT, CATEGORY_KLIB_UINT, 12, 0, KERR_R_UNTERMINATED},
        // Beyond 32-bit counters the float is still the nearest value.
        {"0.1234567890123", all, REAL, CATEGORY_KLIB_FLOAT, 0, 0.1234567890123f, KERR_OK},
        {"1e20", all, REAL, CATEGORY_KLIB_FLOAT, 0, 1e20f, KERR_OK},
        {"-3e-20", all, REAL, CATEGORY_KLIB_FLOAT, 0, -3e-20f, KERR_OK},
        {"08", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {" 1", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"1 ", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"-", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"1.2.3", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"--1", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"1e", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"1e+", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"e5", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"1e5x", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"10lu", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"0x1G", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"0x1.5", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"019", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
        {"017f", all, FAIL, CATEGORY_KLIB_UINT, 0, 0, KERR_MALFORMED},
    };
    for (const Row& r : rows) {
        uint32_t value = 0xDEADBEEF;
        CATEGORY_KLIB_TYPE cat = (CATEGORY_KLIB_TYPE)3;  // no category: marks "untouched"
        EXPECT_EQ(klib_str2value(&value, &cat, r.text, r.n), r.status) << r.text;
        if (r.kind == FAIL) {  // outputs untouched
            EXPECT_EQ(value, 0xDEADBEEFu) << r.text;
            EXPECT_EQ((int)cat, 3) << r.text;
            continue;
        }
        EXPECT_EQ(cat, r.cat) << r.text;
        if (r.kind == INT) {
            EXPECT_EQ(value, r.value) << r.text;
        } else {
            EXPECT_FLOAT_EQ(bitsToFloat(value), r.real) << r.text;
        }
    }
    // Exact float arithmetic where the counters do not wrap: 2.5e-1 is 0.25 exactly.
    uint32_t value = 0;
    CATEGORY_KLIB_TYPE cat;
    // Six characters and the terminator make 7; a count of 6 would report the text as
    // unterminated. The assert stops the case because the value is read next.
    ASSERT_EQ(klib_str2value(&value, &cat, "2.5e-1", 7), KERR_OK);
    EXPECT_EQ(bitsToFloat(value), 0.25f);

    EXPECT_EQ(klib_str2value(nullptr, &cat, "12", 3), KERR_OK);  // the value may be null
    EXPECT_EQ(cat, CATEGORY_KLIB_UINT);
    // Unlike the value, the category is required, and a count of 0 is refused, although
    // klib_strntod accepts one.
    EXPECT_EQ(klib_str2value(&value, nullptr, "12", 3), KERR_INVALID_ARG);
    EXPECT_EQ(klib_str2value(&value, &cat, nullptr, 3), KERR_INVALID_ARG);
    EXPECT_EQ(klib_str2value(&value, &cat, "12", 0), KERR_INVALID_ARG);
}

// Scaling by ten once per exponent step would practically never finish here. Overflow to infinity
// and underflow to zero both count as KERR_OK.
TEST(KlibNumber, Str2ValueHugeExponentEndsQuickly) {
    uint32_t value = 0;
    CATEGORY_KLIB_TYPE cat;
    const std::string big = "1e" + std::string(200, '9');
    EXPECT_EQ(klib_str2value(&value, &cat, big.c_str(), 0xFFFFFFFFu), KERR_OK);
    EXPECT_EQ(cat, CATEGORY_KLIB_FLOAT);
    EXPECT_TRUE(std::isinf(bitsToFloat(value)));
    // The exponent does not fit a signed 32-bit counter: wrapped, it would become +294967296 and
    // give infinity instead of zero.
    const std::string tiny = "1e-4000000000";
    EXPECT_EQ(klib_str2value(&value, &cat, tiny.c_str(), 0xFFFFFFFFu), KERR_OK);
    EXPECT_EQ(bitsToFloat(value), 0.0f);
}
