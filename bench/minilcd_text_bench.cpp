// Text measuring and drawing beside decoding the same strings alone (the
// least either must do: one decoder call per character), and UTF-8 Japanese
// read as font codes beside the base library's UTF-8 to UTF-16 conversion of
// the same bytes.
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <string.h>

#include <random>
#include <string>
#include <vector>

#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_image.h"
#include "MiniLcd/lcd_text.h"
#include "klib/KUnicode.h"
#include "klib/klib_charcode.h"
#include "klib/klib_sjis.h"

namespace {

// Both numbers also go into the item counts below, so the reported rate is in characters: one pass
// over a set is 1,000 x 20 = 20,000 items, whatever the byte length of the strings.
constexpr int kStrings = 1000, kChars = 20;

// 1,000 strings of 20 characters: printable ASCII for the single-byte
// collection; a mix of ASCII, kana and kanji in Shift-JIS for the other.
struct Strings {
    const T_FONT_COLLECTION* collection;
    const T_STRDECODER* decoder;
    std::vector<std::string> texts;
};

// Both sets are built on the first call, which the benchmarks make before their timed loops, and
// are shared from then on. The seeds are fixed, so every run gets the same strings. The argument
// must be 0 (single-byte) or 1 (Shift-JIS), the only values registered below.
const Strings& strings(int which) {
    static const Strings all[2] = {
        [] {
            Strings s{&sFont_Mixer6x7, strdec_GetDecoder(STRDEC_ENC_SINGLE_BYTE, 3), {}};
            std::mt19937 rng(7);
            for (int i = 0; i < kStrings; ++i) {
                std::string t;
                // 0x20 plus 0 to 94 gives 0x20 to 0x7E. A zero byte can't occur, which matters
                // because the loops below take a zero code as the end of the string.
                for (int c = 0; c < kChars; ++c) t += (char)(0x20 + rng() % 95);
                s.texts.push_back(t);
            }
            return s;
        }(),
        [] {
            Strings s{&sFont_Ricoh9m_Multi, strdec_GetDecoder(STRDEC_ENC_SHIFT_JIS, 4), {}};
            std::mt19937 rng(11);
            for (int i = 0; i < kStrings; ++i) {
                std::string t;
                for (int c = 0; c < kChars; ++c) {
                    const unsigned pick = rng() % 4;
                    // One character in four is ASCII and takes one byte, the others take two, so a
                    // string of this set has 20 to 40 bytes, 35 on average.
                    if (pick == 0) {
                        t += (char)(0x21 + rng() % 94);
                        continue;
                    }
                    // Hiragana (lead 0x82), or a kanji of the first and second levels.
                    const unsigned lead = pick == 1 ? 0x82 : pick == 2 ? 0x89 + rng() % 8 : 0xE0 + rng() % 10;
                    // Hiragana trails run from 0x9F to 0xF1 (0x9F + 82), hence the remainder by
                    // 83. Kanji trails stay within 0x40 to 0x7E, because 0x7F is no trail byte in
                    // Shift-JIS.
                    const unsigned trail = pick == 1 ? 0x9F + rng() % 83 : 0x40 + rng() % 63;
                    t += (char)lead;
                    // A trail byte can look like ASCII, for example 0x41, so these strings can be
                    // split into characters only by decoding from the start.
                    t += (char)trail;
                }
                s.texts.push_back(t);
            }
            return s;
        }(),
    };
    return all[which];
}

void BM_TextDecode_baseline(benchmark::State& state) {
    const Strings& s = strings((int)state.range(0));
    uint64_t sum = 0;
    for (auto _ : state) {
        for (const std::string& t : s.texts)
            for (const char* p = t.c_str();;) {
                int32_t length;
                const uint32_t code = s.decoder->GetCode(p, &length);
                // The test comes before the step, so p is never moved past the string's
                // terminating zero.
                if (code == 0) break;
                sum += code;
                p += length;
            }
        // Without a use of the sum the compiler could drop the work that produced it.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kStrings * kChars);
}

void BM_TextMeasure(benchmark::State& state) {
    const Strings& s = strings((int)state.range(0));
    int16_t offset[2];
    uint16_t size[2];
    uint64_t sum = 0;
    for (auto _ : state) {
        for (const std::string& t : s.texts) {
            // A new zeroed escape state for each string, so that nothing left by one can change
            // how the next is measured.
            T_ESCAPE_SEQUENCE e{};
            lcd_GetMltStringOffsetAndSize(offset, size, s.collection, t.c_str(), s.decoder, &e);
            sum += size[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kStrings * kChars);
}

void BM_TextDraw16(benchmark::State& state) {
    const Strings& s = strings((int)state.range(0));
    T_IMAGEAREA area;
    // One area serves all passes, and every string is drawn over the last at the same place, so
    // neither creating nor clearing an area is in the measured time.
    lcd_CreateImageArea(&area, 256, 32, 16, 0, 0);
    T_COLOR white;
    lcd_MakeColor(&white, 255, 255, 255);
    for (auto _ : state) {
        for (const std::string& t : s.texts)
            lcd_DrawMltString(&area, 0, 20, t.c_str(), s.decoder, s.collection, &white, 255, nullptr);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStrings * kChars);
    lcd_DestroyImageArea(&area);
}

// Decoding and drawing each character's glyph, looked up before the loop:
// what drawing costs without the text layer's own work.
void BM_TextGlyphs16_baseline(benchmark::State& state) {
    const Strings& s = strings((int)state.range(0));
    // glyphs[i][k] belongs to character k of string i. The timed loop relies on this order,
    // stepping through the glyphs together with the decoder.
    std::vector<std::vector<T_GLYPH>> glyphs;
    for (const std::string& t : s.texts) {
        glyphs.emplace_back();
        for (const char* p = t.c_str();;) {
            int32_t length;
            const uint32_t code = s.decoder->GetCode(p, &length);
            if (code == 0) break;
            T_GLYPH g;
            lcd_GetGlyphData(&g, lcd_SearchFont(s.collection, 0, code), code);
            glyphs.back().push_back(g);
            p += length;
        }
    }
    T_IMAGEAREA area;
    lcd_CreateImageArea(&area, 256, 32, 16, 0, 0);
    const T_DRAWAPI* api = lcd_GetDrawAPI(&area);
    T_COLOR white;
    lcd_MakeColor(&white, 255, 255, 255);
    for (auto _ : state) {
        for (size_t i = 0; i < s.texts.size(); ++i) {
            const T_GLYPH* g = glyphs[i].data();
            int32_t x = 0;
            // The text is decoded again although its glyphs are known, so that decoding counts
            // here as it does in the drawing benchmark. At code 0 the loop ends before g is read,
            // so the position after the last glyph is never dereferenced.
            for (const char* p = s.texts[i].c_str();; ++g) {
                int32_t length;
                if (s.decoder->GetCode(p, &length) == 0) break;
                api->DrawGlyphWithClipping(&area, x, 20, g, &white, 255);
                // Each cell starts where the one before it ends: cells 8 wide would start at x 0,
                // 8, 16.
                x += g->cCellWidth;
                p += length;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kStrings * kChars);
    lcd_DestroyImageArea(&area);
}

BENCHMARK(BM_TextDecode_baseline)->Arg(0)->Arg(1);
BENCHMARK(BM_TextGlyphs16_baseline)->Arg(0)->Arg(1);
BENCHMARK(BM_TextMeasure)->Arg(0)->Arg(1);
BENCHMARK(BM_TextDraw16)->Arg(0)->Arg(1);

// ---- UTF-8 ------------------------------------------------------------------------

// 1 MB of Japanese: kana and kanji with a space or a digit now and then.
const std::string& japanese() {
    static const std::string text = [] {
        std::vector<unsigned> pool;
        for (unsigned lead = 0x82; lead <= 0x98; ++lead)
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                const unsigned cp = klib_sjis2unicode((unsigned short)(lead << 8 | trail));
                // The two ranges also cover byte pairs that are no characters. Whatever maps to
                // the replacement character 0xFFFD, or below the hiragana block at 0x3040, is left
                // out; 0x82A0 gives U+3042 and stays.
                if (cp >= 0x3040 && cp != 0xFFFD) pool.push_back(cp);
            }
        std::mt19937 rng(3);
        std::string t;
        // The last character is added at 1,048,571 bytes at the latest and has at most the 4 bytes
        // of buf, so the text never exceeds 1 MB.
        while (t.size() < (1u << 20) - 4) {
            unsigned char buf[4];
            unsigned int n = 0;
            // One draw in 16 gives a one-byte character from 0x20 to 0x2F; those of the pool take
            // three bytes each in UTF-8.
            const unsigned cp = rng() % 16 == 0 ? 0x20 + rng() % 16 : pool[rng() % pool.size()];
            KLIB::KUnicode(cp).toUTF8(buf, sizeof buf, &n);
            t.append((const char*)buf, n);
        }
        return t;
    }();
    return text;
}

void BM_Utf8ToCodes_1MB(benchmark::State& state) {
    const std::string& t = japanese();
    const T_STRDECODER* d = strdec_GetDecoder(STRDEC_ENC_UTF8, 4);
    uint64_t sum = 0;
    for (auto _ : state) {
        // The whole text is read as one string, so this loop depends on no character in it being
        // zero.
        for (const char* p = t.c_str();;) {
            int32_t length;
            const uint32_t code = d->GetCode(p, &length);
            if (code == 0) break;
            sum += code;
            p += length;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(state.iterations() * (int64_t)t.size());
}

void BM_Utf8ToUtf16_1MB_baseline(benchmark::State& state) {
    const std::string& t = japanese();
    // UTF-16 never needs more units than UTF-8 needs bytes: one unit for up to three bytes, two
    // for four. So the buffer fits any text of this size, with one unit to spare.
    std::vector<uint16_t> out(t.size() + 1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(Charcode_Utf8toUtf16(t.c_str(), (unsigned)t.size(), out.data(), (unsigned)out.size()));
        benchmark::ClobberMemory();
    }
    // Counted in UTF-8 bytes read, as above, so that the two rates compare directly.
    state.SetBytesProcessed(state.iterations() * (int64_t)t.size());
}

BENCHMARK(BM_Utf8ToCodes_1MB);
BENCHMARK(BM_Utf8ToUtf16_1MB_baseline);

}  // namespace

BENCHMARK_MAIN();
