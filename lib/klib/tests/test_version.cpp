/*
 * Checks how a version (flag, major, minor, sub, letter) is packed into one unsigned code,
 * unpacked and printed. Good input is pinned to exact codes and strings, bad input to its failure
 * answers. The remaining tests cover a null output pointer, a short buffer and the numeric order
 * of codes.
 */
#include "klib/klib_version.h"

#include <gtest/gtest.h>

#include <string>

#include "klib/klib_cfg.h"

namespace {

// Counts debug breaks; the other overrides are empty, so log output is dropped. The path is
// copied, so it can be examined after the call.
class BreakCounter : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char* path, int) override {
        ++breaks;
        lastPath = path;
    }
    int breaks = 0;
    std::string lastPath;
};

std::string text(unsigned int code, kerr_t* rc = nullptr) {
    char buf[32];
    const kerr_t r = klib_makeVersionString(buf, sizeof buf, code);
    if (rc) *rc = r;
    return buf;
}

}  // namespace

TEST(VersionCode, EncodeDecodeAndPrint) {
    unsigned int code = 0;
    ASSERT_EQ(klib_encodeVersion(&code, 1, 1, 2, 3, 'B'), KERR_OK);
    // 0x56 is 'V' (flag 1), 0x01 the major, 0x17 = 23 is minor * 10 + sub, and 0x01 the letter
    // counted from 'a'. The case is not kept: 'B' comes back as 'b'.
    EXPECT_EQ(code, 0x56011701u);
    unsigned int flag = 9, major = 9, minor = 9, sub = 9;
    char letter = '?';
    ASSERT_EQ(klib_decodeVersion(&flag, &major, &minor, &sub, &letter, code), KERR_OK);
    EXPECT_EQ(flag, 1u);
    EXPECT_EQ(major, 1u);
    EXPECT_EQ(minor, 2u);
    EXPECT_EQ(sub, 3u);
    EXPECT_EQ(letter, 'b');
    EXPECT_EQ(klib_decodeVersion(nullptr, nullptr, nullptr, nullptr, nullptr, code), KERR_OK);

    struct Row {
        unsigned int flag, major, minor, sub;
        int letter;
        unsigned int code;
        const char* text;
    };
    // Letter 'a' packs as 0 and prints nothing; 'z' packs as 0x19 = 25. Flag 0 gives 0x52, 'R'.
    const Row rows[] = {
        {1, 1, 2, 3, 'B', 0x56011701u, "V1.23b"},
        {1, 1, 2, 3, 'a', 0x56011700u, "V1.23"},
        {0, 2, 0, 5, 'a', 0x52020500u, "R2.05"},
        {0, 255, 9, 9, 'z', 0x52FF6319u, "R255.99z"},
        {1, 0, 0, 0, 'A', 0x56000000u, "V0.00"},
    };
    for (const Row& r : rows) {
        ASSERT_EQ(klib_encodeVersion(&code, r.flag, r.major, r.minor, r.sub, r.letter), KERR_OK) << r.text;
        EXPECT_EQ(code, r.code) << r.text;
        kerr_t rc = KERR_FAIL;
        EXPECT_EQ(text(code, &rc), r.text);
        EXPECT_EQ(rc, KERR_OK);
    }
}

TEST(VersionCode, OutOfRangeAndMalformed) {
    struct Row {
        const char* what;
        unsigned int flag, major, minor, sub;
        int letter;
    };
    const Row rows[] = {
        {"minor 10", 1, 1, 10, 3, 'b'}, {"sub 10", 1, 1, 2, 10, 'b'}, {"major 256", 1, 256, 2, 3, 'b'},
        {"flag 2", 2, 1, 2, 3, 'b'},    {"letter '1'", 1, 1, 2, 3, '1'}, {"letter '{'", 1, 1, 2, 3, '{'},
    };
    for (const Row& r : rows) {
        // The non-zero start value proves that a refused encode writes 0.
        unsigned int code = 0xDEADBEEFu;
        EXPECT_EQ(klib_encodeVersion(&code, r.flag, r.major, r.minor, r.sub, r.letter), KERR_FAIL) << r.what;
        EXPECT_EQ(code, 0u) << r.what;
    }

    // 0x64 = 100 exceeds the largest minor and sub pair, 99; 0x57 is neither 'V' nor 'R'; 0x1A =
    // 26 lies past 'z'.
    const unsigned int malformed[] = {0x56016400u, 0x57011700u, 0x00000000u, 0x5601171Au};
    for (unsigned int code : malformed) {
        kerr_t rc = KERR_OK;
        EXPECT_EQ(text(code, &rc), "V?.???") << std::hex << code;
        EXPECT_EQ(rc, KERR_FAIL);
        unsigned int major = 77;
        char letter = '?';
        EXPECT_EQ(klib_decodeVersion(nullptr, &major, nullptr, nullptr, &letter, code), KERR_FAIL);
        EXPECT_EQ(major, 77u);
        EXPECT_EQ(letter, '?');
    }
}

TEST(VersionCode, NullCodeIsADebugBreak) {
    BreakCounter counter;
    KLIB::ILogBackend* previous = KLIB::SetLogBackend(&counter);
    EXPECT_EQ(klib_encodeVersion(nullptr, 1, 1, 2, 3, 'b'), KERR_FAIL);
    // Put back before counter goes out of scope, so the log keeps no dangling pointer.
    KLIB::SetLogBackend(previous);
    EXPECT_EQ(counter.breaks, 1);
    EXPECT_NE(counter.lastPath.find("klib_version"), std::string::npos);
}

TEST(VersionCode, TextIsCutToTheBuffer) {
    // Room for three characters and the terminator; the cut still counts as success.
    char buf[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(klib_makeVersionString(buf, sizeof buf, 0x56011701u), KERR_OK);
    EXPECT_STREQ(buf, "V1.");
    EXPECT_EQ(klib_makeVersionString(buf, 0, 0x56011701u), KERR_FAIL);
    EXPECT_STREQ(buf, "V1.");
    EXPECT_EQ(klib_makeVersionString(nullptr, 8, 0x56011701u), KERR_FAIL);
}

TEST(VersionCode, CodesOrderLikeVersions) {
    // The codes are 0x56011701, 0x56011702, 0x56011800 and 0x56020000: more significant parts sit
    // in higher bytes, so integer comparison works.
    unsigned int a, b, c, d;
    klib_encodeVersion(&a, 1, 1, 2, 3, 'b');
    klib_encodeVersion(&b, 1, 1, 2, 3, 'c');
    klib_encodeVersion(&c, 1, 1, 2, 4, 'a');
    klib_encodeVersion(&d, 1, 2, 0, 0, 'a');
    EXPECT_LT(a, b);
    EXPECT_LT(b, c);
    EXPECT_LT(c, d);
}
