#include "klib/klib_printf.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

// The tables pass formats as data, and some on purpose use conversions the
// formatter does not know.
#pragma GCC diagnostic ignored "-Wformat"
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#pragma GCC diagnostic ignored "-Wformat-security"
#pragma GCC diagnostic ignored "-Wformat-extra-args"
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wformat-overflow"
#endif

namespace {

std::string fmtInt(const char* format, int32_t arg, uint32_t size = 64) {
    char buf[64];
    uint32_t count = 999;
    EXPECT_EQ(klib_snprintf(buf, size, &count, format, arg), KERR_OK) << format;
    EXPECT_EQ(count, strlen(buf)) << format;
    return buf;
}

std::string fmtText(const char* format, const char* arg) {
    char buf[64];
    EXPECT_EQ(klib_snprintf(buf, sizeof buf, nullptr, format, arg), KERR_OK) << format;
    return buf;
}

}  // namespace

TEST(KlibPrintf, IntegerConversionsAndPadding) {
    struct Row { const char* format; int32_t arg; const char* expected; };
    const Row rows[] = {
        {"[%5d]", 42, "[   42]"},
        {"%08X", 0x1A2B, "00001A2B"},
        {"%x", 255, "ff"},
        {"%X", -1, "FFFFFFFF"},
        {"%+d", 5, "+5"},
        {"%+d", 0, "0"},
        {"%+d", -5, "-5"},
        {"%05d", -42, "-0042"},
        {"%-05d", 7, "00007"},        // zero padding wins over '-'
        {"%-5d|", -7, "-7   |"},
        {"%+5d", 7, "   +7"},
        {"%+-4d|", 7, "+7  |"},
        {"%u", -1, "4294967295"},
        {"%+u", 3, "3"},              // never a sign
        {"%d", INT32_MIN, "-2147483648"},
        {"%2d", 12345, "12345"},      // width below the length adds nothing
    };
    for (const Row& r : rows) {
        EXPECT_EQ(fmtInt(r.format, r.arg), r.expected) << r.format;
    }
    char buf[32];
    EXPECT_EQ(klib_snprintf(buf, sizeof buf, nullptr, "%5c|%-3c|", 'a', 'b'), KERR_OK);
    EXPECT_STREQ(buf, "a|b|");  // width and flags ignored for %c
    EXPECT_EQ(klib_snprintf(buf, sizeof buf, nullptr, "%d%%%u", 1, 2u), KERR_OK);
    EXPECT_STREQ(buf, "1%2");
}

TEST(KlibPrintf, Strings) {
    EXPECT_EQ(fmtText("%-23s|", "Foo"), "Foo" + std::string(20, ' ') + "|");
    EXPECT_EQ(fmtText("%6s", "Foo"), "   Foo");
    EXPECT_EQ(fmtText("%06s", "Foo"), "   Foo");  // blanks only for text
    EXPECT_EQ(fmtText("%2s", "Foo"), "Foo");
    EXPECT_EQ(fmtText("[%s]", nullptr), "[]");
    EXPECT_EQ(fmtText("[%3s]", nullptr), "[   ]");
}

TEST(KlibPrintf, UnknownConversionsPrintAsText) {
    char buf[32];
    uint32_t count = 0;
    // "%ld" prints "ld"; the 7 is not taken, so the %d after it gets it. (A
    // literal like it does not compile: the format is passed as data.)
    const char* longFormat = "%ld %d";
    EXPECT_EQ(klib_snprintf(buf, sizeof buf, &count, longFormat, 7), KERR_OK);
    EXPECT_STREQ(buf, "ld 7");
    EXPECT_EQ(fmtInt("%.2f", 1), ".2f");
    EXPECT_EQ(fmtInt("%5i", 1), "i");
    EXPECT_EQ(fmtInt("%%", 1), "%");
    EXPECT_EQ(fmtInt("ab%", 1), "ab");      // a format ending in '%'
    EXPECT_EQ(fmtInt("ab%-05", 1), "ab");
}

// The check the logging functions put on their literal formats (a call
// with a format it refuses does not compile with clang): exactly what the
// formatter takes, so that no conversion leaves its argument to the next.
TEST(KlibPrintf, FormatCheckTakesOnlyTheFormattersConversions) {
    static_assert(KLIB::formatFitsFormatter("[E] %s - %u of %-08d %+5u %X%x%c %%\n"), "");
    static_assert(!KLIB::formatFitsFormatter("file too large (%llu bytes) [%s]"), "");
    const struct {
        const char* format;
        bool fits;
    } cases[] = {
        {"plain text", true}, {"%%llu", true},  {"%05d|%-3s|%+d", true}, {"", true},
        {"%llu", false},      {"%lld", false},  {"%zu", false},          {"%ld", false},
        {"%hu", false},       {"%ju", false},   {"%.23s", false},        {"%f", false},
        {"%p", false},        {"%5i", false},   {"%*d", false},          {"ends in %", false},
    };
    for (const auto& c : cases) EXPECT_EQ(KLIB::formatFitsFormatter(c.format), c.fits) << c.format;
    EXPECT_TRUE(KLIB::formatFitsFormatter<char>(nullptr));
    EXPECT_TRUE(KLIB::formatFitsFormatter(L"%-5s|%05d|%c"));
    EXPECT_FALSE(KLIB::formatFitsFormatter(L"%ls"));
}

TEST(KlibPrintf, CutsSilentlyAndRejectsBadArguments) {
    char buf[8];
    uint32_t count = 99;
    EXPECT_EQ(klib_snprintf(buf, 4, &count, "abcdef"), KERR_OK);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(count, 3u);
    // Arguments are still taken after the cut.
    EXPECT_EQ(klib_snprintf(buf, 4, &count, "%s%d", "abcdef", 5), KERR_OK);
    EXPECT_STREQ(buf, "abc");
    EXPECT_EQ(klib_snprintf(buf, 1, &count, "%d", 123), KERR_OK);
    EXPECT_STREQ(buf, "");
    EXPECT_EQ(count, 0u);
    // A huge width ends as soon as the room is used up.
    EXPECT_EQ(klib_snprintf(buf, sizeof buf, &count, "%4294967295d|%99999999999999s", 1, "x"), KERR_OK);
    EXPECT_EQ(count, 7u);
    EXPECT_STREQ(buf, "       ");

    memset(buf, '#', sizeof buf);
    count = 99;
    EXPECT_EQ(klib_snprintf(buf, 0, &count, "abc"), KERR_FAIL);
    EXPECT_EQ(buf[0], '#');
    EXPECT_EQ(count, 99u);
    EXPECT_EQ(klib_snprintf(nullptr, 8, &count, "abc"), KERR_FAIL);
    EXPECT_EQ(klib_snprintf(buf, 8, &count, nullptr), KERR_FAIL);
    EXPECT_EQ(buf[0], '#');
}

TEST(KlibPrintf, WideFormsMatchTheNarrowOnes) {
    wchar_t buf[32];
    uint32_t count = 0;
    const wchar_t* format = L"%-5s|%05d|%c|%X|%ls";
    EXPECT_EQ(klib_wsnprintf(buf, 32, &count, format, L"\x3042" L"b", -42, 0x1F600, 0xABu), KERR_OK);
    EXPECT_EQ(std::wstring(buf), std::wstring(L"\x3042" L"b   |-0042|\x1F600|AB|ls"));
    EXPECT_EQ(count, 19u);
    EXPECT_EQ(klib_wsnprintf(buf, 4, &count, L"abcdef"), KERR_OK);
    EXPECT_EQ(std::wstring(buf), L"abc");
    EXPECT_EQ(klib_wsnprintf(buf, 0, &count, L"x"), KERR_FAIL);
}
