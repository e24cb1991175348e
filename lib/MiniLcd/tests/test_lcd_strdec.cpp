// String decoders (the table, each decoder's codes and lengths, malformed
// text) and the Shift-JIS and 16-bit string functions.
#include <gtest/gtest.h>
#include <string.h>

#include <string>
#include <vector>

#include "MiniLcd/lcd_mbs.h"
#include "MiniLcd/lcd_strdec.h"

namespace {

// ---- decoder table -----------------------------------------------------------

TEST(StrDecoderTable, SelectionFollowsEncodingAndCodeKind) {
    // Out-of-range indexes count as 0: the bytes decoder.
    EXPECT_EQ(strdec_GetDecoder(7, 9), strdec_GetDecoder(0, 0));
    EXPECT_EQ(strdec_GetDecoder(0, 0)->GetCode, strdec_GetCode_CharToChar);
    EXPECT_EQ(strdec_GetDecoder(0, 0)->GetStr, strdec_GetStr_CharToChar);
    EXPECT_EQ(strdec_GetDecoder(0, 0)->Len, nullptr);
    for (uint32_t encoding = 1; encoding <= 4; ++encoding)
        EXPECT_EQ(strdec_GetDecoder(encoding, 2), &sDefaultStrDecoder) << encoding;
    EXPECT_EQ(strdec_GetDecoder(0, 2)->GetCode, strdec_GetCode_CharToChar);

    const T_STRDECODER* sjis = strdec_GetDecoder(1, 3);
    EXPECT_EQ(sjis->GetCode, strdec_GetCode_TcsToChar);
    EXPECT_EQ(sjis->GetStr, strdec_GetStr_CharToTcs);
    EXPECT_EQ(sjis->Len, MbsLen);
    EXPECT_EQ(sjis->Cpy, MbsCpy);
    EXPECT_EQ(sjis->Cat, MbsCat);
    EXPECT_EQ(sjis->Cmp, MbsCmp);
    EXPECT_EQ(sjis->Chr, MbsChr);
    EXPECT_EQ(sjis->Size, MbsSize);
    EXPECT_EQ(sjis->Pos, MbsPos);
    EXPECT_EQ(sjis->SCpy, MbsSCpy);
    EXPECT_EQ(sjis->PLen, MbsPLen);
    EXPECT_EQ(memcmp(strdec_GetDecoder(1, 4), sjis, sizeof *sjis), 0);
    EXPECT_EQ(memcmp(strdec_GetDecoder(1, 0), sjis, sizeof *sjis), 0);
    const T_STRDECODER* asBytes = strdec_GetDecoder(1, 1);
    EXPECT_EQ(asBytes->GetCode, strdec_GetCode_CharToChar);
    EXPECT_EQ(asBytes->SCpy, MbsSCpy);

    const struct {
        uint32_t encoding;
        uint32_t (*getCode)(const char*, int32_t*);
    } unicode[] = {{2, strdec_GetCode_UTF8toLatin1AndShiftJis},
                   {3, strdec_GetCode_UTF16BEtoLatin1AndShiftJis},
                   {4, strdec_GetCode_UTF16LEtoLatin1AndShiftJis}};
    for (const auto& u : unicode)
        for (uint32_t kind : {0u, 1u, 3u, 4u}) {
            const T_STRDECODER* d = strdec_GetDecoder(u.encoding, kind);
            EXPECT_EQ(d->GetCode, u.getCode) << u.encoding << "/" << kind;
            EXPECT_EQ(d->GetStr, nullptr);
            EXPECT_EQ(d->Len, nullptr);
        }
    EXPECT_EQ(sDefaultStrDecoder.GetCode, strdec_GetCode_TcsToChar);
    EXPECT_EQ(sDefaultStrDecoder.GetStr, nullptr);
}

// ---- codes -------------------------------------------------------------------

struct CodeCase {
    const char* what;
    uint32_t encoding, kind;
    std::vector<uint8_t> bytes;  // the text; a terminator is added
    uint32_t code;
    int32_t length;
};

TEST(StrDecoderCodes, EachDecoderReadsOneCharacter) {
    const CodeCase cases[] = {
        {"single byte", 0, 3, {0x82, 0xA0}, 0x82, 1},
        {"Shift-JIS read as bytes", 1, 1, {0x82, 0xA0}, 0x82, 1},
        {"Shift-JIS read as bytes, second byte", 1, 1, {0xA0}, 0xA0, 1},
        {"Shift-JIS double byte", 1, 3, {0x82, 0xA0}, 0x82A0, 2},
        {"Shift-JIS trail byte unchecked", 1, 3, {0x82, 0x20}, 0x8220, 2},
        {"Shift-JIS lead before the terminator", 1, 3, {0x82}, 0x8200, 1},
        {"Shift-JIS half-width katakana", 1, 4, {0xB1}, 0xB1, 1},
        {"UTF-8 ASCII", 2, 3, {0x41}, 0x41, 1},
        {"UTF-8 Latin-1", 2, 3, {0xC3, 0xA9}, 0xE9, 2},
        {"UTF-8 hiragana", 2, 4, {0xE3, 0x81, 0x82}, 0x82A0, 3},
        {"UTF-8 full-width A", 2, 4, {0xEF, 0xBC, 0xA1}, 0x8260, 3},
        {"UTF-8 euro sign, no Shift-JIS code", 2, 4, {0xE2, 0x82, 0xAC}, 0x7F, 3},
        {"UTF-8 half-width katakana", 2, 4, {0xEF, 0xBD, 0xB1}, 0xB1, 3},
        {"UTF-8 four bytes read whole", 2, 4, {0xF0, 0x9F, 0x98, 0x80, 0x41}, 0x7F, 4},
        {"UTF-8 stray continuation byte", 2, 4, {0x9F, 0x41}, 0x7F, 1},
        {"UTF-8 overlong lead", 2, 4, {0xC0, 0x80}, 0x7F, 1},
        {"UTF-8 cut by the terminator after one byte", 2, 4, {0xE3}, 0x7F, 1},
        {"UTF-8 cut by the terminator after two bytes", 2, 4, {0xE3, 0x81}, 0x7F, 2},
        {"UTF-8 four bytes cut", 2, 4, {0xF0, 0x9F, 0x98}, 0x7F, 3},
        {"UTF-8 continuation bytes unchecked", 2, 3, {0xC3, 0x41}, 0xC1, 2},
        {"UTF-16LE hiragana", 4, 4, {0x42, 0x30}, 0x82A0, 2},
        {"UTF-16LE Latin-1", 4, 3, {0xE9, 0x00}, 0xE9, 2},
        {"UTF-16LE high surrogate", 4, 4, {0x3D, 0xD8, 0x00, 0xDE}, 0x7F, 2},
        {"UTF-16BE hiragana", 3, 4, {0x30, 0x42}, 0x82A0, 2},
        {"UTF-16BE Latin-1", 3, 3, {0x00, 0xE9}, 0xE9, 2},
        {"UTF-16BE half-width katakana", 3, 4, {0xFF, 0x71}, 0xB1, 2},
    };
    for (const CodeCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<uint8_t> text = c.bytes;
        text.insert(text.end(), {0, 0});
        int32_t length = -5;
        EXPECT_EQ(strdec_GetDecoder(c.encoding, c.kind)->GetCode((const char*)text.data(), &length), c.code);
        EXPECT_EQ(length, c.length);
    }
}

// A whole text read code by code: no read past the terminator (the copy is
// exact, so AddressSanitizer would see one) and the codes in order.
std::vector<uint32_t> codesOf(const T_STRDECODER* d, const std::vector<uint8_t>& bytes) {
    std::vector<uint8_t> text(bytes);
    std::vector<uint32_t> codes;
    for (size_t at = 0;;) {
        int32_t length = 0;
        const uint32_t code = d->GetCode((const char*)text.data() + at, &length);
        if (code == 0) break;
        codes.push_back(code);
        EXPECT_GE(length, 1);
        at += (size_t)length;
        if (at >= text.size()) {
            ADD_FAILURE() << "stepped past the terminator";
            break;
        }
    }
    return codes;
}

TEST(StrDecoderCodes, TextsEndAtTheirTerminator) {
    const T_STRDECODER* utf8 = strdec_GetDecoder(2, 4);
    // The four-byte character no longer swallows the character after it.
    EXPECT_EQ(codesOf(utf8, {0xF0, 0x9F, 0x98, 0x80, 0x41, 0x42, 0}), (std::vector<uint32_t>{0x7F, 0x41, 0x42}));
    EXPECT_EQ(codesOf(utf8, {0x41, 0xE3, 0x81, 0}), (std::vector<uint32_t>{0x41, 0x7F}));
    EXPECT_EQ(codesOf(utf8, {0xE3, 0x81, 0x82, 0xE3, 0x0}), (std::vector<uint32_t>{0x82A0, 0x7F}));
    EXPECT_EQ(codesOf(strdec_GetDecoder(1, 4), {0x41, 0x82, 0}), (std::vector<uint32_t>{0x41, 0x8200}));
    EXPECT_EQ(codesOf(strdec_GetDecoder(4, 4), {0x41, 0x00, 0x42, 0x30, 0x00, 0x00}),
              (std::vector<uint32_t>{0x41, 0x82A0}));
}

TEST(StrDecoderCodes, GetStrWritesAsciiOrASpace) {
    for (auto getStr : {strdec_GetStr_CharToChar, strdec_GetStr_CharToTcs}) {
        for (const auto& c :
             {std::pair<uint32_t, char>{0x41, 0x41}, {0x7F, 0x7F}, {0x80, ' '}, {0xE9, ' '}, {0x82A0, ' '}}) {
            char out[2] = {'x', 'y'};
            EXPECT_EQ(getStr(out, c.first), 1);
            EXPECT_EQ(out[0], c.second) << std::hex << c.first;
            EXPECT_EQ(out[1], 'y');
        }
    }
}

// ---- Shift-JIS strings ---------------------------------------------------------

TEST(MbsBytes, ClassesAndSteps) {
    for (uint32_t b = 0; b < 0x300; ++b) {
        const uint32_t low = b & 0xFF;
        EXPECT_EQ(_IsMbsLeadByte(b), (low >= 0x81 && low <= 0x9F) || (low >= 0xE0 && low <= 0xFC)) << b;
        EXPECT_EQ(_IsMbsTrailByte(b), (low >= 0x40 && low <= 0x7E) || (low >= 0x80 && low <= 0xFC)) << b;
    }
    const char s[] =
        "A\x82\xA0"
        "B\x82";  // the last lead byte stands before the terminator
    EXPECT_EQ(_MbsInc(s), s + 1);
    EXPECT_EQ(_MbsInc(s + 1), s + 3);
    EXPECT_EQ(_MbsInc(s + 4), s + 5);
    EXPECT_EQ(MbsGet(s + 1), 0x82A0u);
    EXPECT_EQ(MbsGet(s + 4), 0x8200u);
    EXPECT_EQ(MbsGet(s), 0x41u);
    EXPECT_EQ(_MbsDec(s, s), nullptr);
    EXPECT_EQ(_MbsDec(s + 1, s), nullptr);
    EXPECT_EQ(_MbsDec(s, s + 1), s);
    EXPECT_EQ(_MbsDec(s, s + 2), s + 1);  // inside the double-byte character
    EXPECT_EQ(_MbsDec(s, s + 3), s + 1);
    EXPECT_EQ(_MbsDec(s, s + 4), s + 3);
}

TEST(MbsCounts, LengthsSizesAndPositions) {
    EXPECT_EQ(MbsLen("\x82\xA0"
                     "A"),
              2u);
    EXPECT_EQ(MbsLen("\x82 A"), 2u);  // a lead byte without trail byte is dropped
    EXPECT_EQ(MbsLen("\x82"), 0u);
    EXPECT_EQ(MbsLen(""), 0u);
    EXPECT_EQ(MbsSize("\x82 A"), 3u);

    const char s[] =
        "\x82\xA0"
        "AB";
    EXPECT_EQ(MbsPLen(s, s), 0u);
    EXPECT_EQ(MbsPLen(s, s + 1), 1u);  // the trail byte at the end still counts
    EXPECT_EQ(MbsPLen(s, s + 2), 1u);
    EXPECT_EQ(MbsPLen(s, s + 3), 2u);
    EXPECT_EQ(MbsPLen(s, s + sizeof s), 3u);  // stops at the terminator
    EXPECT_EQ(MbsPLen("\x82 A", nullptr), 0u);

    EXPECT_EQ(MbsPos(s, 0), s);
    EXPECT_EQ(MbsPos(s, 1), s + 2);
    EXPECT_EQ(MbsPos(s, 3), s + 4);
    EXPECT_EQ(MbsPos(s, 9), s + 4);
    EXPECT_EQ(MbsSPos(s, 1), s + 1);
    EXPECT_EQ(MbsSPos(s, 9), s + 4);
}

TEST(MbsCopies, StrictCopiesAndTheirBounds) {
    char d[16];
    memset(d, 'x', sizeof d);
    EXPECT_EQ(MbsCpy(d, "\x82 A"), d);
    EXPECT_EQ(std::string(d, 3), std::string(" A\0", 3));

    memset(d, 'x', sizeof d);
    EXPECT_EQ(MbsNCpy(d, "abc", 2), d);
    EXPECT_EQ(std::string(d, 3), "abx");  // no terminator
    memset(d, 'x', sizeof d);
    MbsNCpy(d, "a", 5);
    EXPECT_EQ(std::string(d, 3), std::string("a\0x", 3));  // one terminator, the rest left
    memset(d, 'x', sizeof d);
    MbsNCpy(d, "ab", 0);
    EXPECT_EQ(d[0], 'x');
    MbsNCpy(d, "", 0);
    EXPECT_EQ(d[0], 0);
    memset(d, 'x', sizeof d);
    MbsNCpy(d,
            "\x82\xA0"
            "B",
            1);
    EXPECT_EQ(std::string(d, 3), "\x82\xA0x");

    const char src[] = "A\x82\xA0";
    memset(d, 'x', sizeof d);
    EXPECT_EQ(MbsSCpy(d, src, 3), d + 1);  // the double-byte character does not fit
    EXPECT_EQ(std::string(d, 3), std::string("A\0x", 3));
    memset(d, 'x', sizeof d);
    EXPECT_EQ(MbsSCpy(d, src, 4), d + 3);
    EXPECT_EQ(std::string(d, 4), std::string("A\x82\xA0\0", 4));
    memset(d, 'x', sizeof d);
    EXPECT_EQ(MbsSCpy(d, "\x82 AB", 2), d + 1);  // the dropped lead byte takes no room
    EXPECT_EQ(std::string(d, 2), std::string(" \0", 2));
    EXPECT_EQ(MbsSCpy(d, src, 1), d);
    EXPECT_EQ(d[0], 0);

    char cat[16] = "\x82";  // a lead byte before the terminator: the end is found there
    EXPECT_EQ(MbsCat(cat, "\x82 b"), cat);
    EXPECT_EQ(std::string(cat), "\x82 b");
    char ncat[16] = "ab";
    memset(ncat + 3, 'x', 4);
    MbsNCat(ncat, "cde", 2);
    EXPECT_EQ(std::string(ncat, 5), "abcdx");  // no terminator after the count
    MbsNCat(ncat, "zz", 0);
    EXPECT_EQ(std::string(ncat, 5), "abcdx");
    char ncat2[16] = "ab";
    MbsNCat(ncat2, "c", 4);
    EXPECT_EQ(std::string(ncat2), "abc");
}

TEST(MbsCompare, DifferencesOfCodes) {
    EXPECT_EQ(MbsCmp("\x82\xA0", "\x82\xA1"), -1);
    EXPECT_EQ(MbsCmp("ab", "abc"), -0x63);
    EXPECT_EQ(MbsCmp("abc", "ab"), 0x63);
    EXPECT_EQ(MbsCmp("", ""), 0);
    EXPECT_EQ(MbsCmp("\x82\xA0"
                     "x",
                     "\x82\xA0"
                     "x"),
              0);
    EXPECT_EQ(MbsCmp("\x88\x9F", "A"), 0x889F - 0x41);
    EXPECT_EQ(MbsCmpNoCaps("abc", "ABD"), -1);
    EXPECT_EQ(MbsCmpNoCaps("aBc", "AbC"), 0);
    EXPECT_EQ(MbsCmpNoCaps("\x82\x81", "\x82\x60"), 0x21);  // full-width letters are not folded
    EXPECT_EQ(MbsNCmp("abc", "abd", 2), 0);
    EXPECT_EQ(MbsNCmp("abc", "abd", 3), -1);
    EXPECT_EQ(MbsNCmp("x", "y", 0), 0);
    // A lead byte without trail byte reads as lead << 8 and ends the comparison.
    EXPECT_EQ(MbsCmp("\x82 x", "\x82 y"), 0);
    EXPECT_EQ(MbsCmp("\x82 x", "\x82\xA0"), -0xA0);
    EXPECT_EQ(MbsCmp("\x82 ", "A"), 0x8200 - 0x41);
}

TEST(MbsSearch, CharactersSubstringsSetsAndTrimming) {
    const char s[] =
        "A\x82\x41"
        "A\x82\xA0";
    EXPECT_EQ(MbsChr(s, 0x8220), nullptr);  // 0x20 is no trail byte
    EXPECT_EQ(MbsChr(s, 0x1241), s);        // the higher bits are ignored
    EXPECT_EQ(MbsChr(s + 1, 0x41), s + 3);  // the trail byte 0x41 is no character start
    EXPECT_EQ(MbsChr(s, 0x8241), s + 1);
    EXPECT_EQ(MbsChr(s, 0x82A0), s + 4);
    EXPECT_EQ(MbsChr(s, 0), s + 6);
    EXPECT_EQ(MbsChr(s, 0x42), nullptr);
    EXPECT_EQ(MbsRChr(s, 0x41), s + 3);
    EXPECT_EQ(MbsRChr(s, 0x82A0), s + 4);
    EXPECT_EQ(MbsRChr(s, 0), s + 6);

    const char abc[] = "abc";
    EXPECT_EQ(MbsPBrk(abc, "cb"), abc + 2);  // the first set character found, not the earliest
    EXPECT_EQ(MbsPBrk(abc, "xy"), nullptr);
    EXPECT_EQ(MbsStr("", ""), nullptr);
    EXPECT_EQ(MbsStr(abc, ""), abc);
    EXPECT_EQ(MbsStr(abc, "bc"), abc + 1);
    EXPECT_EQ(MbsStr(abc, "bcd"), nullptr);
    EXPECT_EQ(MbsStr(s,
                     "\x41"
                     "A"),
              nullptr);  // a match inside a character is no match
    EXPECT_EQ(MbsStr(s, "A\x82\xA0"), s + 3);

    char t1[] = "ab  ", t2[] = "\x82\xA0 ", t3[] = "   ", t4[] = "";
    EXPECT_EQ(MbsRTrim(t1), t1);
    EXPECT_EQ(std::string(t1), "ab");
    MbsRTrim(t2);
    EXPECT_EQ(std::string(t2), "\x82\xA0");
    MbsRTrim(t3);
    EXPECT_EQ(std::string(t3), "");
    EXPECT_EQ(MbsRTrim(t4), t4);
}

TEST(MbsNulls, FixedResultsForNullPointers) {
    char d[4] = "xyz";
    EXPECT_EQ(MbsLen(nullptr), 0u);
    EXPECT_EQ(MbsSize(nullptr), 0u);
    EXPECT_EQ(MbsPLen(nullptr, d), 0u);
    EXPECT_EQ(MbsPos(nullptr, 1), nullptr);
    EXPECT_EQ(MbsSPos(nullptr, 1), nullptr);
    EXPECT_EQ(MbsChr(nullptr, 0x41), nullptr);
    EXPECT_EQ(MbsRChr(nullptr, 0x41), nullptr);
    EXPECT_EQ(MbsStr(nullptr, "a"), nullptr);
    EXPECT_EQ(MbsStr(d, nullptr), d);
    EXPECT_EQ(MbsPBrk(nullptr, "a"), nullptr);
    EXPECT_EQ(MbsPBrk(d, nullptr), nullptr);
    EXPECT_EQ(MbsCpy(nullptr, "a"), nullptr);
    EXPECT_EQ(MbsNCpy(nullptr, "a", 1), nullptr);
    EXPECT_EQ(MbsCat(nullptr, "a"), nullptr);
    EXPECT_EQ(MbsCat(d, nullptr), d);
    EXPECT_EQ(MbsNCat(d, nullptr, 2), d);
    EXPECT_EQ(std::string(d), "xyz");
    EXPECT_EQ(MbsSCpy(nullptr, "a", 4), nullptr);
    EXPECT_EQ(MbsSCpy(d, "a", 0), d);
    EXPECT_EQ(std::string(d), "xyz");
    EXPECT_EQ(MbsCmp(nullptr, "a"), 1);
    EXPECT_EQ(MbsCmp("a", nullptr), 1);
    EXPECT_EQ(MbsNCmp(nullptr, "a", 0), 1);
    EXPECT_EQ(MbsCmpNoCaps(nullptr, nullptr), 1);
    EXPECT_EQ(MbsRTrim(nullptr), nullptr);
    EXPECT_EQ(MbsCpy(d, nullptr), d);
    EXPECT_EQ(d[0], 0);
    d[0] = 'x';
    EXPECT_EQ(MbsNCpy(d, nullptr, 3), d);
    EXPECT_EQ(d[0], 0);
    d[0] = 'x';
    EXPECT_EQ(MbsSCpy(d, nullptr, 4), d);
    EXPECT_EQ(d[0], 0);
}

// ---- 16-bit strings --------------------------------------------------------------

TEST(WcsStrings, UnitsCopiesAndSearches) {
    const uint16_t s[] = {0x41, 0x3042, 0x42, 0};
    EXPECT_EQ(WcsLen(s), 3u);
    EXPECT_EQ(WcsSize(s), 6u);
    EXPECT_EQ(WcsPLen(s, s + 2), 2u);
    EXPECT_EQ(WcsPLen(s, s + 4), 3u);
    EXPECT_EQ(WcsPLen(s + 3, s + 4), 0u);
    EXPECT_EQ(WcsPos(s, 2), s + 2);
    EXPECT_EQ(WcsPos(s, 7), s + 3);
    EXPECT_EQ(WcsChr(s, 0x3042), s + 1);
    EXPECT_EQ(WcsChr(s, 0x10041), nullptr);
    EXPECT_EQ(WcsChr(s, 0), s + 3);
    EXPECT_EQ(WcsChr(s, 0x43), nullptr);
    EXPECT_EQ(WcsCmp(s, s), 0);
    const uint16_t t[] = {0x41, 0x3043, 0};
    EXPECT_EQ(WcsCmp(s, t), -1);
    const uint16_t shorter[] = {0x41, 0};
    EXPECT_EQ(WcsCmp(s, shorter), 0x3042);

    uint16_t d[8];
    for (uint16_t& u : d) u = 0xEEEE;
    EXPECT_EQ(WcsSCpy(d, s, 6), d + 2);  // two of the three units
    EXPECT_EQ(d[0], 0x41);
    EXPECT_EQ(d[1], 0x3042);
    EXPECT_EQ(d[2], 0);
    EXPECT_EQ(d[3], 0xEEEE);
    EXPECT_EQ(WcsSCpy(d, s, 2), d);
    EXPECT_EQ(d[0], 0);
    EXPECT_EQ(WcsSCpy(d, s, 7), d + 2);
    EXPECT_EQ(WcsSCpy(d, s, 100), d + 3);

    uint16_t c[8] = {0x41, 0};
    EXPECT_EQ(WcsCat(c, t), c);
    EXPECT_EQ(WcsLen(c), 3u);
    EXPECT_EQ(c[2], 0x3043);
    EXPECT_EQ(WcsCpy(c, shorter), c);
    EXPECT_EQ(WcsLen(c), 1u);
}

TEST(WcsStrings, FixedResultsForNullPointers) {
    uint16_t d[2] = {0x41, 0};
    EXPECT_EQ(WcsLen(nullptr), 0u);
    EXPECT_EQ(WcsSize(nullptr), 0u);
    EXPECT_EQ(WcsPLen(nullptr, d), 0u);
    EXPECT_EQ(WcsPLen(d, nullptr), 0u);
    EXPECT_EQ(WcsPos(nullptr, 1), nullptr);
    EXPECT_EQ(WcsChr(nullptr, 0x41), nullptr);
    EXPECT_EQ(WcsCmp(nullptr, d), 1);
    EXPECT_EQ(WcsCat(nullptr, d), nullptr);
    EXPECT_EQ(WcsCat(d, nullptr), d);
    EXPECT_EQ(d[0], 0x41);
    EXPECT_EQ(WcsCpy(nullptr, d), nullptr);
    EXPECT_EQ(WcsSCpy(nullptr, d, 4), nullptr);
    EXPECT_EQ(WcsSCpy(d, d, 1), d);
    EXPECT_EQ(d[0], 0x41);
    EXPECT_EQ(WcsSCpy(d, nullptr, 4), d);
    EXPECT_EQ(d[0], 0);
    d[0] = 0x41;
    EXPECT_EQ(WcsCpy(d, nullptr), d);
    EXPECT_EQ(d[0], 0);
}

}  // namespace
