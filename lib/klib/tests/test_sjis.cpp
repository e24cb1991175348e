#include "klib/klib_sjis.h"

#include <gtest/gtest.h>

TEST(ShiftJis, DecodesCodes) {
    struct Row {
        unsigned short code;
        unsigned int unicode;
    };
    const Row rows[] = {
        {0x82A0, 0x3042}, {0x8160, 0xFF5E}, {0x8140, 0x3000}, {0x815F, 0xFF3C}, {0x889F, 0x4E9C}, {0x88EA, 0x4E00},
        {0x0041, 0x0041}, {0x005C, 0x005C}, {0x007E, 0x007E}, {0x0000, 0x0000},
        // Half-width katakana and the other single bytes from 0x80 on are not decoded.
        {0x00B1, 0xFFFD}, {0x00A1, 0xFFFD}, {0x0080, 0xFFFD}, {0x00A0, 0xFFFD}, {0x00FF, 0xFFFD},
        // Bad lead or trail bytes.
        {0x0100, 0xFFFD}, {0x8040, 0xFFFD}, {0xA040, 0xFFFD}, {0xDF40, 0xFFFD}, {0xFD40, 0xFFFD},
        {0x813F, 0xFFFD}, {0x817F, 0xFFFD}, {0x81FD, 0xFFFD}, {0xFFFF, 0xFFFD},
        // Well-formed codes without a character.
        {0x8540, 0x0000}, {0x81AD, 0x0000}, {0xEAA5, 0x0000}, {0xFC4C, 0x0000},
        // NEC row 13, NEC-selected and IBM extensions, user-defined area.
        {0x8754, 0x2160}, {0x8790, 0x2252}, {0xED40, 0x7E8A}, {0xEEEF, 0x2170}, {0xFA40, 0x2170},
        {0xFA5C, 0x7E8A}, {0xFC4B, 0x9ED1}, {0xF040, 0xE000}, {0xF9FC, 0xE757},
    };
    for (const Row& r : rows) EXPECT_EQ(klib_sjis2unicode(r.code), r.unicode) << std::hex << r.code;
}

TEST(ShiftJis, EncodesCodePoints) {
    struct Row {
        unsigned int unicode;
        unsigned short code;
    };
    const Row rows[] = {
        {0x3042, 0x82A0}, {0xFF5E, 0x8160}, {0x0041, 0x0041}, {0x005C, 0x005C}, {0x007E, 0x007E},
        {0xFF71, 0x00B1}, {0xFF61, 0x00A1}, {0xFF9F, 0x00DF},
        // No code: the yen sign and overline (0x5C and 0x7E stay ASCII), the C1 range,
        // characters beyond the BMP, the null character.
        {0x00A5, 0x0000}, {0x203E, 0x0000}, {0x0080, 0x0000}, {0x00AC, 0x0000}, {0x2212, 0x0000},
        {0x1F600, 0x0000}, {0x10000, 0x0000}, {0x0000, 0x0000}, {0xFFFFFFFF, 0x0000},
        // Characters with two or three codes.
        {0x2252, 0x81E0}, {0x2170, 0xFA40}, {0x7E8A, 0xFA5C}, {0xFFE2, 0x81CA}, {0x2235, 0x81E6},
        {0x2160, 0x8754}, {0x9ED1, 0xFC4B},
        {0xE000, 0xF040}, {0xE757, 0xF9FC}, {0xE758, 0x0000},
    };
    for (const Row& r : rows) EXPECT_EQ(klib_unicode2sjis(r.unicode), r.code) << std::hex << r.unicode;
}

TEST(ShiftJis, EncodeTableHasAllMappedCharacters) {
    unsigned int mapped = 0;
    for (unsigned int cp = 0; cp <= 0xFFFF; ++cp)
        if (klib_unicode2sjis(cp) != 0) ++mapped;
    EXPECT_EQ(mapped, 9396u);
}

TEST(ShiftJis, TablesAgreeBothWays) {
    // Every code the encoder gives decodes back to its character.
    for (unsigned int cp = 1; cp <= 0xFFFF; ++cp) {
        const unsigned short code = klib_unicode2sjis(cp);
        if (code == 0) continue;
        if (code < 0x80) {
            ASSERT_EQ(code, cp);
        } else if (code <= 0xFF) {
            ASSERT_GE(code, 0xA1);
            ASSERT_LE(code, 0xDF);
            ASSERT_EQ(cp, 0xFF61u + code - 0xA1);
        } else {
            ASSERT_EQ(klib_sjis2unicode(code), cp) << std::hex << cp;
        }
    }
    // Every character the decoder gives has a code (perhaps a preferred twin).
    for (unsigned int code = 0x100; code <= 0xFFFF; ++code) {
        const unsigned int cp = klib_sjis2unicode((unsigned short)code);
        if (cp == 0 || cp == 0xFFFD) continue;
        const unsigned short back = klib_unicode2sjis(cp);
        ASSERT_NE(back, 0) << std::hex << code;
        ASSERT_EQ(klib_sjis2unicode(back), cp) << std::hex << code;
    }
}
