// Text with escape sequences from outside, measured and drawn with every
// built-in collection and decoder into areas of 1, 8 and 16 bits: every
// walk ends inside the text (at its terminator or a character without
// glyph), a malformed sequence answers its own start with the state left as
// it was, and nothing is written outside the clip rectangle. Endless loops
// show as the fuzzer's time-out.
#include <stdint.h>
#include <string.h>

#include <vector>

#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_text.h"
#include "fuzz_byte_reader.h"
#include "fuzz_minilcd_area.h"

using fuzzinput::check;

namespace {

const T_FONT_COLLECTION* const kCollections[] = {
    &sFont_Mixer5x7p,
    &sFont_Mixer6x6,
    &sFont_Mixer6x7,
    &sFont_Mixer6x7ext,
    &sFont_Mixer7x10,
    &sFont_Mixer11x15,
    &sFont_Mixer16x19,
    &sFont_MPlusHelvetica12,
    &sFont_MPlusHelvetica12b,
    &sFont_MPlusHelvetica12bt,
    &sFont_MPlusHelvetica12bMixer6x7,
    &sFont_MPlusHelvetica12btMixer6x7,
    &sFont_Ricoh9m_Multi,
    &sFont_Ricoh9m_Latin1,
    &sFont_Ricoh9m_ShiftJIS,
};

bool sameState(const T_ESCAPE_SEQUENCE& a, const T_ESCAPE_SEQUENCE& b) { return memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 8 || size > 2048) return 0;
    fuzzinput::Reader in{data, size};
    const T_FONT_COLLECTION* collection = kCollections[in.byte() % 15];
    const uint8_t encoding = in.byte() % 5;
    static const uint8_t depths[] = {1, 8, 16};
    const uint8_t bpp = depths[in.byte() % 3];
    const int32_t x = (int8_t)in.byte(), y = (int8_t)in.byte();
    const uint16_t clip = (uint16_t)(in.byte() << 4 | in.byte() >> 4);
    const uint8_t alpha = in.byte();
    const T_STRDECODER* decoder = strdec_GetDecoder(encoding, collection->ulCodeKind);

    // The text exactly as long as it is, with the terminator of its encoding.
    const bool wide = decoder->GetCode == strdec_GetCode_UTF16BEtoLatin1AndShiftJis ||
                      decoder->GetCode == strdec_GetCode_UTF16LEtoLatin1AndShiftJis;
    std::vector<char> text(data + in.at, data + size);
    size_t end = 0;
    if (wide) {
        text.resize(text.size() / 2 * 2);
        while (end + 1 < text.size() && (text[end] || text[end + 1])) end += 2;
        text.resize(end + 2, 0);
        text[end] = text[end + 1] = 0;
    } else {
        while (end < text.size() && text[end]) ++end;
        text.resize(end + 1, 0);
    }
    const char* const first = text.data();
    const char* const last = first + end;
    auto inside = [&](const char* p) { return p >= first && p <= last; };

    int16_t offset[2];
    uint16_t extent[2];
    check(inside(lcd_GetMltTextOffsetAndSize(offset, extent, collection, first, decoder)));
    T_ESCAPE_SEQUENCE measured{};
    for (const char* p = first;;) {
        const char* next = lcd_GetMltStringOffsetAndSize(offset, extent, collection, p, decoder, &measured);
        check(inside(next) && next >= p);
        if (next == p) break;  // the terminator or a character without glyph
        p = next;
    }
    // Every ESC the decoder reads: a sequence that does not start there leaves the state.
    for (const char* p = first;;) {
        int32_t length = 0;
        const uint32_t code = decoder->GetCode(p, &length);
        if (code == LCD_CODE_END) break;
        if (code == LCD_CODE_ESC) {
            T_ESCAPE_SEQUENCE s{0x3F7, 1, 2, 3}, before = s;
            const char* after = lcd_GetMltEscapeSequence(&s, p, decoder);
            check(inside(after) && after >= p);
            if (after == p) check(sameState(s, before));
        }
        p += length > 0 ? length : 1;
        check(inside(p));
    }

    fuzzminilcd::PatternArea area(48, 32, bpp, clip);
    T_COLOR colour;
    lcd_MakeColor(&colour, 200, 100, 50);
    check(inside(lcd_DrawMltText(area.area(), x, y, first, decoder, collection, &colour, alpha)));
    check(area.untouchedOutsideClip());
    const T_ESCAPE_SEQUENCE start{}, kept = start;
    int32_t lineY = y;
    for (const char* p = first;; lineY += 12) {
        const char* next = lcd_DrawMltNString(area.area(), x, lineY, p, decoder, collection, &colour, alpha,
                                              (uint32_t)(alpha % 7 + 1), &start);
        check(inside(next) && next >= p);
        if (next == p) break;
        p = next;
    }
    check(sameState(start, kept));
    check(area.untouchedOutsideClip());
    return 0;
}
