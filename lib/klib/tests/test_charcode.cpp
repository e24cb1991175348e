#include "klib/klib_charcode.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "klib/KUnicode.h"
#include "text_test_util.h"

using texttest::exactCopy;

namespace {

std::vector<char> chars(std::initializer_list<int> list) {
    std::vector<char> v;
    for (int b : list) v.push_back((char)b);
    return v;
}

// Converts exactly the given input (an exact-size heap copy) into a destination
// of `size` units; returns the result and the units up to the first zero.
unsigned int toUtf16(const std::vector<char>& in, unsigned int size, std::vector<uint16_t>& out) {
    auto src = exactCopy(in);
    std::vector<uint16_t> dst(size ? size : 1, 0xAAAA);
    const unsigned int r = Charcode_Utf8toUtf16(src.get(), (unsigned int)in.size(), size ? dst.data() : nullptr, size);
    out.clear();
    if (size) {
        size_t i = 0;
        while (i < size && dst[i] != 0) out.push_back(dst[i++]);
        EXPECT_LT(i, size) << "destination not terminated";
    }
    return r;
}

unsigned int toUtf8(const std::vector<uint16_t>& in, unsigned int size, std::vector<unsigned char>& out) {
    auto src = exactCopy(in);
    std::vector<char> dst(size ? size : 1, (char)0xAA);
    const unsigned int r = Charcode_Utf16toUtf8(src.get(), (unsigned int)in.size(), size ? dst.data() : nullptr, size);
    out.clear();
    if (size) {
        size_t i = 0;
        while (i < size && dst[i] != 0) out.push_back((unsigned char)dst[i++]);
        EXPECT_LT(i, size) << "destination not terminated";
    }
    return r;
}

}  // namespace

TEST(CharcodeUtf8toUtf16, Conversions) {
    struct Row {
        std::vector<char> in;
        unsigned int size;  // destination units
        unsigned int result;
        std::vector<uint16_t> out;
        unsigned int need;  // what the size query answers
    };
    const Row rows[] = {
        {chars({0x41, 0xE3, 0x81, 0x82, 0x00}), 8, 3, {0x0041, 0x3042}, 3},
        {chars({0xF0, 0x9F, 0x8E, 0xB5}), 8, 3, {0xD83C, 0xDFB5}, 3},
        {chars({0x41, 0x42}), 2, 0, {0x0041}, 3},
        {chars({0x41, 0x42}), 3, 3, {0x0041, 0x0042}, 3},
        {chars({}), 1, 1, {}, 1},
        // The input ends at the first zero byte.
        {chars({0x41, 0x00, 0x42}), 8, 2, {0x0041}, 2},
        // Stray continuation bytes and 0xFE / 0xFF are skipped.
        {chars({0x41, 0x80, 0xBF, 0xFE, 0xFF, 0x42}), 8, 3, {0x0041, 0x0042}, 3},
        // A continuation byte of another form adds nothing, the sequence still
        // takes its full length; overlong forms are decoded as they come.
        {chars({0xE3, 0x41, 0x82, 0x43}), 8, 3, {0x00C2, 0x0043}, 3},
        {chars({0xE0, 0x81, 0x81}), 8, 2, {0x0041}, 2},
        // A sequence cut off by the end of the input is dropped.
        {chars({0x41, 0xE3, 0x81}), 8, 2, {0x0041}, 2},
        {chars({0x41, 0xF0, 0x9F, 0x8E}), 8, 2, {0x0041}, 2},
        {chars({0xFC}), 8, 1, {}, 1},
        {chars({0x41, 0xE3, 0x81, 0x00, 0x42}), 8, 2, {0x0041}, 2},
        // Values beyond U+10FFFF have no UTF-16 form.
        {chars({0xF4, 0x90, 0x80, 0x80}), 8, 2, {0xFFFD}, 2},
        {chars({0xFD, 0xBF, 0xBF, 0xBF, 0xBF, 0xBF}), 8, 2, {0xFFFD}, 2},
        // A pair is written whole or not at all.
        {chars({0x41, 0xF0, 0x9F, 0x8E, 0xB5}), 3, 0, {0x0041}, 4},
        {chars({0x41, 0xF0, 0x9F, 0x8E, 0xB5}), 4, 4, {0x0041, 0xD83C, 0xDFB5}, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.in));
        std::vector<uint16_t> out;
        EXPECT_EQ(toUtf16(r.in, r.size, out), r.result);
        EXPECT_EQ(out, r.out);
        // The size query gives what a complete conversion needs.
        std::vector<uint16_t> full;
        EXPECT_EQ(toUtf16(r.in, 0, full), r.need);
        EXPECT_EQ(toUtf16(r.in, r.need, full), r.need);
    }
}

TEST(CharcodeUtf8toUtf16, ArgumentChecks) {
    uint16_t dst[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
    EXPECT_EQ(Charcode_Utf8toUtf16(nullptr, 3, dst, 4), 0u);
    EXPECT_EQ(Charcode_Utf8toUtf16("AB", 2, nullptr, 4), 0u);
    EXPECT_EQ(Charcode_Utf8toUtf16("AB", 2, nullptr, 0), 3u);
    EXPECT_EQ(Charcode_Utf8toUtf16("AB", 2, dst, 1), 0u);
    EXPECT_EQ(dst[0], 0);
    EXPECT_EQ(dst[1], 0xAAAA);
}

TEST(CharcodeUtf16toUtf8, Conversions) {
    struct Row {
        std::vector<uint16_t> in;
        unsigned int size;  // destination bytes
        unsigned int result;
        std::vector<unsigned char> out;
    };
    const Row rows[] = {
        {{0x00E9}, 8, 3, {0xC3, 0xA9}},
        {{0x0041, 0x3042, 0x0000, 0x0042}, 8, 5, {0x41, 0xE3, 0x81, 0x82}},
        {{0xD83C, 0xDFB5}, 8, 5, {0xF0, 0x9F, 0x8E, 0xB5}},
        {{0xDBFF, 0xDFFF}, 8, 5, {0xF4, 0x8F, 0xBF, 0xBF}},
        {{0x07FF, 0x0800, 0xFFFF}, 16, 9, {0xDF, 0xBF, 0xE0, 0xA0, 0x80, 0xEF, 0xBF, 0xBF}},
        {{}, 1, 1, {}},
        // A lone low surrogate is dropped.
        {{0x0041, 0xDC00, 0x0042}, 8, 3, {0x41, 0x42}},
        // A high surrogate without its low one ends the conversion with 0.
        {{0xD83C, 0x0041}, 8, 0, {}},
        {{0x0041, 0xD83C}, 8, 0, {0x41}},
        {{0x0041, 0xD83C, 0x0000, 0xDC00}, 8, 0, {0x41}},
        // Output too small: the longest part that fits, terminated.
        {{0x0041, 0x00E9}, 3, 0, {0x41}},
        {{0x0041, 0x00E9}, 4, 4, {0x41, 0xC3, 0xA9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(::testing::PrintToString(r.in));
        std::vector<unsigned char> out;
        EXPECT_EQ(toUtf8(r.in, r.size, out), r.result);
        EXPECT_EQ(out, r.out);
    }
    uint16_t src[2] = {0x41, 0x42};
    char dst[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(Charcode_Utf16toUtf8(nullptr, 2, dst, 4), 0u);
    EXPECT_EQ(Charcode_Utf16toUtf8(src, 2, nullptr, 4), 0u);
    EXPECT_EQ(Charcode_Utf16toUtf8(src, 2, nullptr, 0), 3u);
    EXPECT_EQ(Charcode_Utf16toUtf8(src, 2, dst, 2), 0u);
    EXPECT_EQ(std::string(dst), "A");
    const uint16_t unpaired[2] = {0x41, 0xD800};
    EXPECT_EQ(Charcode_Utf16toUtf8(unpaired, 2, nullptr, 0), 0u);
}

TEST(CharcodeRoundTrip, EveryCodePointBothWays) {
    // All code points but the surrogates, as UTF-16, must convert to the same
    // UTF-8 that the character type writes and come back unchanged.
    std::vector<uint16_t> utf16;
    std::string expected;
    for (unsigned int cp = 1; cp < 0x110000; ++cp) {
        const KLIB::KUnicode u(cp);
        if (u.isSurrogate()) continue;
        unsigned char b[4];
        unsigned int n = 0;
        ASSERT_EQ(u.toUTF16LE(b, sizeof b, &n), 0);
        for (unsigned int i = 0; i < n; i += 2) utf16.push_back((uint16_t)(b[i] | b[i + 1] << 8));
        ASSERT_EQ(u.toUTF8(b, sizeof b, &n), 0);
        expected.append((const char*)b, n);
    }
    const unsigned int bytes = Charcode_Utf16toUtf8(utf16.data(), (unsigned int)utf16.size(), nullptr, 0);
    ASSERT_EQ(bytes, expected.size() + 1);
    std::vector<char> utf8(bytes);
    ASSERT_EQ(Charcode_Utf16toUtf8(utf16.data(), (unsigned int)utf16.size(), utf8.data(), bytes), bytes);
    ASSERT_EQ(std::string(utf8.data()), expected);

    const unsigned int units = Charcode_Utf8toUtf16(utf8.data(), bytes - 1, nullptr, 0);
    ASSERT_EQ(units, utf16.size() + 1);
    std::vector<uint16_t> back(units);
    ASSERT_EQ(Charcode_Utf8toUtf16(utf8.data(), bytes - 1, back.data(), units), units);
    back.pop_back();
    ASSERT_TRUE(back == utf16);
}
