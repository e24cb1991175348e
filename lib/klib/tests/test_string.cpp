#include "klib/klib_string.h"
#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A heap block of exactly n bytes, so AddressSanitizer flags any read past it.
std::unique_ptr<char[]> exactBlock(const std::string& bytes) {
    std::unique_ptr<char[]> p(new char[bytes.size()]);
    memcpy(p.get(), bytes.data(), bytes.size());
    return p;
}

}  // namespace

TEST(KlibString, StrnlenExaminesPositionsZeroToMax) {
    uint32_t count = 99;
    // Text of exactly max characters in max + 1 bytes: found whole.
    auto five = exactBlock(std::string("abcde", 6));
    EXPECT_EQ(klib_strnlen(five.get(), 5, &count), KERR_OK);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(klib_strnlen_s(five.get(), 5, &count), KERR_NOT_FOUND);
    EXPECT_EQ(count, 5u);
    EXPECT_EQ(klib_strnlen_s(five.get(), 6, &count), KERR_OK);
    EXPECT_EQ(count, 5u);

    // No NUL in exactly max + 1 bytes: reads position max and no further.
    for (uint32_t max : {0u, 1u, 7u, 64u}) {
        auto block = exactBlock(std::string(max + 1, 'x'));
        EXPECT_EQ(klib_strnlen(block.get(), max, &count), KERR_NOT_FOUND) << max;
        EXPECT_EQ(count, max);
    }
    auto four = exactBlock("abcd");
    EXPECT_EQ(klib_strnlen_s(four.get(), 4, &count), KERR_NOT_FOUND);
    EXPECT_EQ(count, 4u);
    EXPECT_EQ(klib_strnlen_s(four.get(), 0, &count), KERR_NOT_FOUND);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(klib_strlen(four.get(), 4), 4u);
    EXPECT_EQ(klib_strlen("ab", 10), 2u);
    EXPECT_EQ(klib_strlen(nullptr, 10), 0u);

    count = 99;
    EXPECT_EQ(klib_strnlen(nullptr, 5, &count), KERR_NULL);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(klib_strnlen("a", 5, nullptr), KERR_NULL);
    count = 99;
    EXPECT_EQ(klib_strnlen_s(nullptr, 5, &count), KERR_NULL);
    EXPECT_EQ(count, 0u);
    // The largest bound must not wrap the position count.
    EXPECT_EQ(klib_strnlen("abc", 0xFFFFFFFFu, &count), KERR_OK);
    EXPECT_EQ(count, 3u);
}

TEST(KlibString, StrnchrExaminesPositionsZeroToN) {
    char* at = nullptr;
    auto block = exactBlock("abcdef");  // 6 bytes, no NUL
    EXPECT_EQ(klib_strnchr(block.get(), 'f', 5, &at), KERR_OK);
    EXPECT_EQ(at, block.get() + 5);
    EXPECT_EQ(klib_strnchr(block.get(), 'z', 5, &at), KERR_NOT_FOUND);
    EXPECT_EQ(at, nullptr);
    EXPECT_EQ(klib_strnchr(block.get(), 'a', 5, &at), KERR_OK);
    EXPECT_EQ(at, block.get());

    const char* text = "ab:cd";
    EXPECT_EQ(klib_strnchr(text, ':', 0xFFFFFFFFu, &at), KERR_OK);
    EXPECT_EQ(at, text + 2);
    EXPECT_EQ(klib_strnchr(text, 'd', 3, &at), KERR_NOT_FOUND);  // 'd' is at position 4
    EXPECT_EQ(klib_strnchr(text, 'x', 100, &at), KERR_NOT_FOUND);  // stops at the NUL
    EXPECT_EQ(klib_strnchr(text, '\0', 100, &at), KERR_OK);  // the terminator is found
    EXPECT_EQ(at, text + 5);

    at = block.get();
    EXPECT_EQ(klib_strnchr(nullptr, 'a', 5, &at), KERR_NULL);
    EXPECT_EQ(at, nullptr);
    at = block.get();
    EXPECT_EQ(klib_strnchr(text, 'a', 0, &at), KERR_NULL);
    EXPECT_EQ(at, nullptr);
    EXPECT_EQ(klib_strnchr(text, 'a', 5, nullptr), KERR_NULL);
}

TEST(KlibString, StrncmpOrdersSignedAndMemcmpUnsigned) {
    struct Row { const char* a; const char* b; uint32_t n; kerr_t expected; };
    const Row rows[] = {
        {"abc", "abd", 2, KLIB_CMP_EQUAL},
        {"abc", "abd", 3, KLIB_CMP_SMALLER},
        {"b", "a", 10, KLIB_CMP_GREATER},
        {"abc", "abc", 0xFFFFFFFFu, KLIB_CMP_EQUAL},
        {"ab", "abc", 0xFFFFFFFFu, KLIB_CMP_SMALLER},
        {"abc", "ab", 3, KLIB_CMP_GREATER},
        {"\x80", "a", 1, KLIB_CMP_SMALLER},  // 0x80 is -128
        {"abc", "abd", 0, KERR_NULL},
        {nullptr, "a", 1, KERR_NULL},
        {"a", nullptr, 1, KERR_NULL},
    };
    for (const Row& r : rows)
        EXPECT_EQ(klib_strncmp(r.a, r.b, r.n), r.expected) << (r.a ? r.a : "null") << " / " << r.n;

    EXPECT_EQ(klib_memcmp("\x80", "a", 1), KLIB_CMP_GREATER);
    EXPECT_EQ(klib_memncmp("abc", "abd", 3), KLIB_CMP_SMALLER);
    EXPECT_EQ(klib_memcmp("abc", "abd", 2), KLIB_CMP_EQUAL);
    EXPECT_EQ(klib_memcmp("abc", "abd", 0), KLIB_CMP_EQUAL);
    EXPECT_EQ(klib_memcmp(nullptr, "a", 1), KERR_NULL);
}

TEST(KlibString, CopiesTerminateAndReportCuts) {
    char out[8];
    memset(out, '#', sizeof out);
    EXPECT_EQ(klib_strcpy(out, 4, "hello"), KERR_CUT);
    EXPECT_STREQ(out, "hel");
    EXPECT_EQ(klib_strcpy(out, 6, "hello"), KERR_OK);
    EXPECT_STREQ(out, "hello");
    EXPECT_EQ(klib_strcpy_s(out, 1, "x"), KERR_CUT);
    EXPECT_STREQ(out, "");
    EXPECT_EQ(klib_strcpy(out, 0, "x"), KERR_NULL);
    EXPECT_EQ(klib_strcpy(nullptr, 4, "x"), KERR_NULL);
    EXPECT_EQ(klib_strcpy(out, 4, nullptr), KERR_NULL);

    memset(out, '#', sizeof out);
    EXPECT_EQ(klib_strncpy(out, "abc", 3), KERR_R_TRUNCATED);
    EXPECT_EQ(std::string(out, 4), std::string("abc\0", 4));
    EXPECT_EQ(out[4], '#');  // at most n + 1 bytes written
    EXPECT_EQ(klib_strncpy(out, "abcdef", 3), KERR_R_TRUNCATED);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(klib_strncpy(out, "abc", 4), KERR_OK);
    EXPECT_STREQ(out, "abc");
    EXPECT_EQ(klib_strncpy(out, "abc", 0), KERR_NULL);

    // The source is read no further than n characters.
    auto src = exactBlock("xyz");
    EXPECT_EQ(klib_strncpy(out, src.get(), 3), KERR_R_TRUNCATED);
    EXPECT_STREQ(out, "xyz");
}

TEST(KlibString, MemoryFunctions) {
    alignas(4) uint8_t buf[16];
    EXPECT_EQ(klib_memset(buf, 0xAB, 0), KERR_NULL);
    EXPECT_EQ(klib_memset(nullptr, 0, 4), KERR_NULL);
    EXPECT_EQ(klib_memset(buf, 0x1AB, sizeof buf), KERR_OK);
    EXPECT_EQ(buf[15], 0xAB);

    EXPECT_EQ(klib_memsetlong(buf, 0x01020304u, 8), KERR_OK);
    uint32_t w;
    memcpy(&w, buf + 4, 4);
    EXPECT_EQ(w, 0x01020304u);
    EXPECT_EQ(buf[8], 0xAB);
    EXPECT_EQ(klib_memsetlong(buf + 1, 0, 4), KERR_NULL);  // unaligned
    EXPECT_EQ(klib_memsetlong(buf, 0, 6), KERR_NULL);      // not whole words
    EXPECT_EQ(klib_memsetlong(buf, 0, 0), KERR_NULL);

    uint8_t dst[4] = {0, 0, 0, 0};
    EXPECT_EQ(klib_memcpy(dst, "\x01\x02\x03", 3), KERR_OK);
    EXPECT_EQ(dst[2], 3);
    EXPECT_EQ(klib_memncpy(dst, "z", 0), KERR_OK);
    EXPECT_EQ(klib_memcpy(nullptr, "z", 0), KERR_NULL);
    EXPECT_EQ(klib_memncpy(dst, nullptr, 1), KERR_NULL);
}

TEST(KlibString, CharacterClassesAreAsciiOnly) {
    // Class membership over all 256 byte values, against the listed ranges.
    for (int c = 0; c < 256; ++c) {
        const bool digit = c >= '0' && c <= '9';
        const bool upper = c >= 'A' && c <= 'Z';
        const bool lower = c >= 'a' && c <= 'z';
        EXPECT_EQ(klib_isblank(c), c == ' ' || c == '\t') << c;
        EXPECT_EQ(klib_isspace(c), c == ' ' || (c >= 9 && c <= 13)) << c;
        EXPECT_EQ(klib_iscntrl(c), c <= 31 || c == 127) << c;
        EXPECT_EQ(klib_isprint(c), c >= 32 && c <= 126) << c;
        EXPECT_EQ(klib_isgraph(c), c >= 33 && c <= 126) << c;
        EXPECT_EQ(klib_ispunct(c), c >= 33 && c <= 126 && !digit && !upper && !lower) << c;
        EXPECT_EQ(klib_isdigit(c), digit) << c;
        EXPECT_EQ(klib_isxdigit(c), digit || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f')) << c;
        EXPECT_EQ(klib_isalpha(c), upper || lower) << c;
        EXPECT_EQ(klib_isalnum(c), upper || lower || digit) << c;
        EXPECT_EQ(klib_isupper(c), upper) << c;
        EXPECT_EQ(klib_islower(c), lower) << c;
        EXPECT_EQ(klib_toupper(c), lower ? c - 32 : c) << c;
        EXPECT_EQ(klib_tolower(c), upper ? c + 32 : c) << c;
    }
    EXPECT_EQ(klib_isprint(-1), 0);
}

TEST(KlibString, SwapEndian) {
    uint8_t v[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    EXPECT_EQ(klib_swapEndian(v, 3), KERR_INVALID_ARG);
    EXPECT_EQ(v[0], 1);
    EXPECT_EQ(klib_swapEndian(v, 4), KERR_OK);
    EXPECT_EQ(std::string((char*)v, 4), std::string("\x04\x03\x02\x01", 4));
    EXPECT_EQ(klib_swapEndian(v, 1), KERR_OK);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(klib_swapEndian(v, 8), KERR_OK);
    EXPECT_EQ(v[0], 8);
    EXPECT_EQ(v[7], 4);
    EXPECT_EQ(klib_swapEndian(nullptr, 2), KERR_INVALID_ARG);

    uint8_t a[7] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(klib_swapEndianArray(a, 7, 2), KERR_OK);  // the odd last byte stays
    EXPECT_EQ(std::string((char*)a, 7), std::string("\x02\x01\x04\x03\x06\x05\x07", 7));
    EXPECT_EQ(klib_swapEndianArray(a, 4, 4), KERR_OK);
    EXPECT_EQ(std::string((char*)a, 4), std::string("\x03\x04\x01\x02", 4));
    EXPECT_EQ(klib_swapEndianArray(a, 0, 4), KERR_OK);
    EXPECT_EQ(klib_swapEndianArray(a, 7, 1), KERR_OK);
    EXPECT_EQ(klib_swapEndianArray(a, 6, 3), KERR_INVALID_ARG);
    EXPECT_EQ(klib_swapEndianArray(nullptr, 4, 4), KERR_INVALID_ARG);
}

// Outside text in a log line: nothing in it can end the line or forge one.
TEST(KlibLogText, ControlBytesAreWrittenAsEscapes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"x.rv8s", "x.rv8s"},
        {"a\nb\r[E] forged", "a\\x0Ab\\x0D[E] forged"},
        {"tab\tdel\x7f", "tab\\x09del\\x7F"},
        {"back\\slash", "back\\x5Cslash"},
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // UTF-8 stays readable
        {nullptr, ""},
    };
    for (const auto& c : cases) EXPECT_STREQ(KLIB::LogText(c.in).c_str(), c.out);
    const std::string longText(1000, '\n');
    const std::string cut = KLIB::LogText(longText.c_str()).c_str();
    EXPECT_LE(cut.size(), 259u);
    EXPECT_EQ(cut.substr(cut.size() - 3), "...");
    EXPECT_EQ(cut.find('\n'), std::string::npos);
}

// A 64-bit number for a "%s" of a log line, whole.
TEST(KlibLogNumber, EveryDigitOfA64BitNumber) {
    const struct {
        unsigned long long in;
        const char* out;
    } cases[] = {
        {0, "0"}, {4294967295ull, "4294967295"}, {4294967312ull, "4294967312"},
        {18446744073709551615ull, "18446744073709551615"},
    };
    for (const auto& c : cases) EXPECT_STREQ(KLIB::LogNumber(c.in).c_str(), c.out);
}

// A flood of one kind of line: one goes out per period, and the next to go
// out reports how many were held back since, from any number of threads.
TEST(KlibLogLimiter, OneLineAPeriodTheRestCountedForTheNext) {
    KLIB::LogLimiter limiter(60000);
    uint32_t held = 99;
    EXPECT_TRUE(limiter.allow(held));
    EXPECT_EQ(held, 0u);
    std::vector<std::thread> threads;
    std::atomic<int> allowed{0};
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < 250; ++i) {
                uint32_t h = 0;
                if (limiter.allow(h)) ++allowed;
            }
        });
    for (std::thread& t : threads) t.join();
    EXPECT_EQ(allowed.load(), 0) << "within the period nothing more goes out";

    KLIB::LogLimiter shortPeriod(20);
    ASSERT_TRUE(shortPeriod.allow(held));
    uint32_t refused = 0;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    bool again = false;
    while (!again && std::chrono::steady_clock::now() < until) {
        again = shortPeriod.allow(held);
        if (!again) ++refused;
    }
    ASSERT_TRUE(again);
    EXPECT_EQ(held, refused) << "the next line counts those held back";
}
