// The raster layer's hot paths beside the least their job must do: filled
// boxes beside memset (and a 16-bit fill), lines and glyphs beside writing
// exactly their pixels from a precomputed list, the column-ordered set beside
// the row set, and a run-length image beside a plain loop decoding its stream.
#include <benchmark/benchmark.h>
#include <stdint.h>
#include <string.h>

#include <algorithm>
#include <random>
#include <vector>

#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_drawsets.h"
#include "MiniLcd/lcd_image.h"

namespace {

// Owns one image area for the length of a benchmark. Copying is deleted because two objects would
// otherwise destroy the same area.
class Area {
public:
    Area(uint16_t w, uint16_t h, uint8_t bpp, bool columns = false) {
        // The column-ordered area has one bit per pixel by its nature, so bpp is not used in this
        // case.
        if (columns)
            lcd_CreateImageArea1Inv(&area, w, h, 0, 0);
        else
            lcd_CreateImageArea(&area, w, h, bpp, 0, 0);
    }
    ~Area() { lcd_DestroyImageArea(&area); }
    Area(const Area&) = delete;
    Area& operator=(const Area&) = delete;
    T_IMAGEAREA area;
};

T_COLOR colour(uint8_t r, uint8_t g, uint8_t b) {
    T_COLOR c;
    lcd_MakeColor(&c, r, g, b);
    return c;
}

// ---- filled boxes ----------------------------------------------------------

template <void (*Fill)(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t)>
void boxFill(benchmark::State& state, uint16_t w, uint16_t h, uint8_t bpp, bool columns) {
    Area a(w, h, bpp, columns);
    // The colour changes with every fill, so each pass has to write contents that differ from
    // those already there.
    const T_COLOR colours[2] = {colour(255, 255, 255), colour(0, 102, 204)};
    const uint8_t alpha = (uint8_t)state.range(0);
    int i = 0;
    for (auto _ : state) {
        Fill(&a.area, 0, 0, w, h, &colours[i++ & 1], alpha);
        benchmark::ClobberMemory();
    }
    // Bytes covered by the box. Column order packs eight rows into a byte, so 128 x 64 gives 128 *
    // 8 = 1024; row order takes the bytes of one row times the height.
    state.SetBytesProcessed((int64_t)state.iterations() *
                            (columns ? w * ((h + 7) / 8) : lcd_GetRowBytes(a.area.ubFormat, w) * h));
}

void BM_BoxFill1_128x64(benchmark::State& state) { boxFill<lcd_DrawBoxFill1>(state, 128, 64, 1, false); }
// The column-ordered functions need the area made with columns set to true; the flag and the
// function must be changed together.
void BM_BoxFill1Inv_128x64(benchmark::State& state) { boxFill<lcd_DrawBoxFill1Inv>(state, 128, 64, 1, true); }
void BM_BoxFill16_256x64(benchmark::State& state) { boxFill<lcd_DrawBoxFill16>(state, 256, 64, 16, false); }
void BM_BoxFill8_256x64(benchmark::State& state) { boxFill<lcd_DrawBoxFill8>(state, 256, 64, 8, false); }

void BM_Memset_baseline(benchmark::State& state) {
    std::vector<uint8_t> buffer((size_t)state.range(0));
    int i = 0;
    for (auto _ : state) {
        memset(buffer.data(), i++ & 1 ? 0xFF : 0x00, buffer.size());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * state.range(0));
}

// A 16-bit colour whose two bytes differ cannot be a memset: the plain fill loop.
void BM_Fill16_baseline(benchmark::State& state) {
    std::vector<uint16_t> buffer(256 * 64);
    int i = 0;
    for (auto _ : state) {
        // The two values alternate as the colours do in the box fills. 0x033F has two different
        // bytes, 0xFFFF two equal ones.
        std::fill(buffer.begin(), buffer.end(), i++ & 1 ? 0xFFFF : 0x033F);
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * 256 * 64 * 2);
}

// ---- lines -----------------------------------------------------------------

struct Segment {
    int32_t x0, y0, x1, y1;
};

// 10,000 lines over an area, some reaching past its edges.
std::vector<Segment> segments(int w, int h) {
    // The fixed seed makes the list depend on the size alone, so the line drawer and both
    // baselines at 256 x 64 work on the same 10,000 lines.
    std::mt19937 rng(181);
    // End points may lie an eighth of the size outside on each side: for 256 x 64, x runs from -32
    // to 288 and y from -8 to 72.
    std::uniform_int_distribution<int> x(-w / 8, w + w / 8), y(-h / 8, h + h / 8);
    std::vector<Segment> out(10000);
    // Values in braces are evaluated from left to right, which fixes the order of the random
    // draws.
    for (Segment& s : out) s = {x(rng), y(rng), x(rng), y(rng)};
    return out;
}

template <void (*Line)(const T_IMAGEAREA*, int32_t, int32_t, int32_t, int32_t, const T_COLOR*, uint8_t, uint8_t)>
void lines(benchmark::State& state, uint16_t w, uint16_t h, uint8_t bpp, bool columns) {
    Area a(w, h, bpp, columns);
    const std::vector<Segment> all = segments(w, h);
    const T_COLOR c = colour(255, 204, 0);
    const uint8_t thickness = (uint8_t)state.range(0);
    for (auto _ : state) {
        // Drawn fully opaque; the thickness comes from the benchmark's argument, 1 or 5.
        for (const Segment& s : all) Line(&a.area, s.x0, s.y0, s.x1, s.y1, &c, thickness, 255);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)all.size());
}

void BM_Lines1_128x64(benchmark::State& state) { lines<lcd_DrawLine1>(state, 128, 64, 1, false); }
void BM_Lines1Inv_128x64(benchmark::State& state) { lines<lcd_DrawLine1Inv>(state, 128, 64, 1, true); }
void BM_Lines16_256x64(benchmark::State& state) { lines<lcd_DrawLine16>(state, 256, 64, 16, false); }

// The pixels of the same lines, found once by a plain walk, then written
// from the list: what drawing them costs without any geometry.
void BM_LinePixels16_baseline(benchmark::State& state) {
    const int w = 256, h = 64;
    const int thickness = (int)state.range(0);
    std::vector<uint32_t> offsets;
    for (const Segment& s : segments(w, h)) {
        // n is the number of steps along the longer axis. The loop runs n times, so the end point
        // is left out and a line of zero length gives no pixel.
        const int dx = abs(s.x1 - s.x0), dy = abs(s.y1 - s.y0), n = std::max(dx, dy);
        const bool xMajor = dx >= dy;
        // How far the thickness reaches back from the centre line: 5 gives 2, so offsets -2 to +2.
        // Below 4 it is 0 and the line grows to one side.
        const int back = thickness >= 4 ? (thickness - 1) / 2 : 0;
        // The error starts at -n and gains twice the shorter distance per step. For dx = 4, dy = 1
        // it goes -4, -2, 0, so y moves after the second pixel and the line has two pixels on each
        // row.
        int x = s.x0, y = s.y0, err = -n;
        for (int i = 0; i < n; ++i) {
            for (int k = 0; k < thickness; ++k) {
                const int px = xMajor ? x : x - back + k, py = xMajor ? y - back + k : y;
                // Both the pixel and its centre point must be inside. With thickness 5 and a
                // centre at y = -1, rows 0 and 1 would be within reach, yet nothing is recorded.
                if (px >= 0 && px < w && py >= 0 && py < h && x >= 0 && x < w && y >= 0 && y < h)
                    offsets.push_back((uint32_t)(py * w + px));
            }
            err += 2 * (xMajor ? dy : dx);
            if (err >= 0) {
                (xMajor ? y : x) += (xMajor ? s.y1 > s.y0 : s.x1 > s.x0) ? 1 : -1;
                err -= 2 * n;
            }
            (xMajor ? x : y) += (xMajor ? s.x1 > s.x0 : s.y1 > s.y0) ? 1 : -1;
        }
    }
    std::vector<uint16_t> buffer((size_t)w * h);
    for (auto _ : state) {
        // A pixel shared by several lines is in the list once for each of them and is written as
        // often, as when drawing the lines one by one. The "pixels" counter therefore counts
        // writes.
        for (uint32_t o : offsets) buffer[o] = 0xFE60;
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 10000);
    state.counters["pixels"] = (double)offsets.size();
}

// A textbook Bresenham over the same lines with a bounds test per point: the
// least a line drawer must do when its end points may lie outside the image.
void BM_PlainBresenham16_baseline(benchmark::State& state) {
    const int w = 256, h = 64;
    const std::vector<Segment> all = segments(w, h);
    std::vector<uint16_t> buffer((size_t)w * h);
    for (auto _ : state) {
        for (const Segment& s : all) {
            // dy is kept negative, so one error term serves both axes and every slope.
            const int dx = abs(s.x1 - s.x0), dy = -abs(s.y1 - s.y0);
            const int sx = s.x0 < s.x1 ? 1 : -1, sy = s.y0 < s.y1 ? 1 : -1;
            int err = dx + dy, x = s.x0, y = s.y0;
            // Stops on reaching the end point without drawing it, as the recorded pixel walk does.
            while (x != s.x1 || y != s.y1) {
                // The cast turns a negative coordinate into a very large number, so one comparison
                // tests both bounds of an axis.
                if ((unsigned)x < (unsigned)w && (unsigned)y < (unsigned)h) buffer[(size_t)y * w + x] = 0xFE60;
                // Taken once before either step, so both decisions rest on the same error and a
                // diagonal move is possible. For dx = 4, dy = -1 the first value is 6, which moves
                // x only; the second is 4, which moves both.
                const int e2 = 2 * err;
                if (e2 >= dy) {
                    err += dy;
                    x += sx;
                }
                if (e2 <= dx) {
                    err += dx;
                    y += sy;
                }
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)all.size());
}

// ---- glyphs ----------------------------------------------------------------

// 1,000 glyphs of 6 x 8 on a grid of 7 x 9 cells, the last column and row cut by the edge.
struct GlyphSet {
    std::vector<uint8_t> bits;
    std::vector<T_GLYPH> glyphs;
    // Eight bytes per glyph, one for each row. bits is declared before glyphs and must keep its
    // size, since the glyphs point into it.
    GlyphSet() : bits(96 * 8), glyphs(96) {
        std::mt19937 rng(7);
        // The mask keeps the top six bits, the six columns of a glyph; the two low bits stay
        // clear.
        for (uint8_t& b : bits) b = (uint8_t)(rng() & 0xFC);
        for (size_t i = 0; i < glyphs.size(); ++i) glyphs[i] = {7, 0, 6, 8, 0, 0, &bits[i * 8]};
    }
};

template <uint8_t (*Glyph)(const T_IMAGEAREA*, int32_t, int32_t, const T_GLYPH*, const T_COLOR*, uint8_t)>
void glyphs(benchmark::State& state, uint16_t w, uint16_t h, uint8_t bpp, bool columns) {
    Area a(w, h, bpp, columns);
    static const GlyphSet set;
    const T_COLOR c = colour(255, 255, 255);
    for (auto _ : state) {
        int x = 0, y = 7;
        for (int i = 0; i < 1000; ++i) {
            benchmark::DoNotOptimize(Glyph(&a.area, x, y, &set.glyphs[(size_t)i % set.glyphs.size()], &c, 255));
            // On a width of 256 the columns start at 0, 7 and so on up to 252, where a glyph six
            // wide passes the edge and has to be clipped. On 128 the last one starts at 126.
            if ((x += 7) >= w) {
                x = 0;
                // With a height of 64, y goes 7, 16 and so on up to 61 and then back to 7, which
                // makes seven rows of glyphs.
                y = y + 9 >= h + 4 ? 7 : y + 9;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 1000);
}

void BM_Glyphs1_128x64(benchmark::State& state) { glyphs<lcd_DrawGlyphWithClipping1>(state, 128, 64, 1, false); }
void BM_Glyphs1Inv_128x64(benchmark::State& state) { glyphs<lcd_DrawGlyphWithClipping1Inv>(state, 128, 64, 1, true); }
void BM_Glyphs16_256x64(benchmark::State& state) { glyphs<lcd_DrawGlyphWithClipping16>(state, 256, 64, 16, false); }

// The same 1,000 glyphs, each bit row tested and written at a row pointer, no clipping.
void BM_GlyphInk16_baseline(benchmark::State& state) {
    static const GlyphSet set;
    const int w = 256;
    std::vector<uint16_t> buffer((size_t)w * 64 + 16 * w);
    for (auto _ : state) {
        int x = 0, y = 0;
        for (int i = 0; i < 1000; ++i) {
            const T_GLYPH& g = set.glyphs[(size_t)i % set.glyphs.size()];
            for (int r = 0; r < 8; ++r) {
                uint16_t* row = &buffer[(size_t)(y + r) * w + (size_t)x];
                const uint8_t bits = g.pBits[r];
                // The leftmost column is the top bit, so column c is tested with 0x80 >> c.
                for (int c = 0; c < 6; ++c)
                    if (bits & (0x80 >> c)) row[c] = 0xFFFF;
            }
            // Wraps before a glyph could cross the right edge: the last column starts at 245 and
            // ends at 250. Downwards the last start is row 54, so rows up to 61 are written.
            if ((x += 7) + 6 >= w) {
                x = 0;
                y = y + 9 >= 56 ? 0 : y + 9;
            }
        }
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * 1000);
}

// ---- run-length images -----------------------------------------------------

// A 256 x 64 picture of bands, gradients and noise, and its run-length stream.
struct RleImage {
    std::vector<uint8_t> pixels, stream;
    RleImage() : pixels(256 * 64) {
        std::mt19937 rng(3);
        // Four bands of 16 rows: one value, steps 24 pixels wide, two values mixed about three to
        // one, and noise. No value exceeds 215, so a single pixel is below 0xF0 and cannot be
        // taken for a run code.
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 256; ++x)
                pixels[(size_t)y * 256 + x] = (uint8_t)(y < 16   ? 43
                                                        : y < 32 ? (x / 24) * 6
                                                        : y < 48 ? (rng() % 4 ? 180 : 215)
                                                                 : rng() % 216);
        // Runs are measured over the whole picture and may cross row ends. The first band is 4096
        // equal pixels, stored as 16 runs of the greatest length, 256.
        for (size_t i = 0; i < pixels.size();) {
            const uint8_t v = pixels[i];
            size_t n = 1;
            while (i + n < pixels.size() && pixels[i + n] == v && n < 256) ++n;
            if (n >= 17) {
                // Length minus one fits a byte because runs stop at 256: a run of 256 pixels of
                // value 43 becomes 0xFE, 0xFF, 0x2B.
                stream.insert(stream.end(), {0xFE, (uint8_t)(n - 1), v});
            } else if (n >= 3) {
                // Lengths 3 to 16 give codes 0xF0 to 0xFD, which stay clear of 0xFE.
                stream.insert(stream.end(), {(uint8_t)(0xF0 + n - 3), v});
            } else {
                // A run of two is stored as single pixels, since a code and a value would take two
                // bytes as well. Setting n to 1 lets the next pass handle the second pixel.
                n = 1;
                stream.push_back(v);
            }
            i += n;
        }
    }
};

void BM_Rle8_256x64(benchmark::State& state) {
    static const RleImage image;
    Area a(256, 64, 8);
    // The bitmap points at the stream instead of copying it; the static image keeps it alive.
    const T_BITMAP bmp = {256, 64, LCD_BITMAP_RLE, 0, 0, image.stream.data()};
    for (auto _ : state) {
        lcd_DrawBitmap8(&a.area, 0, 0, &bmp, 255);
        benchmark::ClobberMemory();
    }
    // Counts the pixels produced, not the stream bytes read, so the rate compares directly with
    // the plain loop's.
    state.SetBytesProcessed((int64_t)state.iterations() * 256 * 64);
    state.counters["stream_bytes"] = (double)image.stream.size();
}

// The same stream decoded by a plain loop into an unclipped 256 x 64 buffer:
// a run of 17 or more (0xFE, length - 1, value), of 3 to 16 (0xF0 + length - 3,
// value), else one pixel.
void BM_RleDecode8_PlainLoopBaseline(benchmark::State& state) {
    static const RleImage image;
    std::vector<uint8_t> buffer(image.pixels.size());
    const uint8_t* const end = image.stream.data() + image.stream.size();
    for (auto _ : state) {
        uint8_t* out = buffer.data();
        // Tests only for the end of the stream. That suffices because RleImage writes whole codes
        // whose lengths add up to the size of the buffer.
        for (const uint8_t* c = image.stream.data(); c < end;) {
            // Has to come before the test for 0xF0 and above, which would also match 0xFE.
            if (c[0] == 0xFE) {
                memset(out, c[2], (size_t)c[1] + 1);
                out += (size_t)c[1] + 1;
                c += 3;
            } else if (c[0] >= 0xF0) {
                // Code 0xF0 gives a length of 3 and 0xFD gives 16.
                memset(out, c[1], (size_t)(c[0] - 0xF0 + 3));
                out += c[0] - 0xF0 + 3;
                c += 2;
            } else {
                *out++ = *c++;
            }
        }
        benchmark::ClobberMemory();
    }
    // Checked after the loop, outside the timing: a wrong decoder is reported as an error instead
    // of a speed.
    if (buffer != image.pixels) state.SkipWithError("the plain decoder does not give the picture back");
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)buffer.size());
}

}  // namespace

BENCHMARK(BM_BoxFill1_128x64)->Arg(255)->Arg(128);
BENCHMARK(BM_BoxFill1Inv_128x64)->Arg(255)->Arg(128);
// The sizes of the areas filled above: 1024 bytes for 128 x 64 at 1 bit, 16384 for 256 x 64 at 8
// bits and 32768 at 16 bits.
BENCHMARK(BM_Memset_baseline)->Arg(1024)->Arg(16384)->Arg(32768);
BENCHMARK(BM_BoxFill8_256x64)->Arg(255)->Arg(128);
BENCHMARK(BM_BoxFill16_256x64)->Arg(255)->Arg(128);
BENCHMARK(BM_Fill16_baseline);
BENCHMARK(BM_Lines1_128x64)->Arg(1)->Arg(5);
BENCHMARK(BM_Lines1Inv_128x64)->Arg(1)->Arg(5);
BENCHMARK(BM_Lines16_256x64)->Arg(1)->Arg(5);
BENCHMARK(BM_LinePixels16_baseline)->Arg(1)->Arg(5);
// Takes no thickness argument, so it compares with the line drawers at thickness 1.
BENCHMARK(BM_PlainBresenham16_baseline);
BENCHMARK(BM_Glyphs1_128x64);
BENCHMARK(BM_Glyphs1Inv_128x64);
BENCHMARK(BM_Glyphs16_256x64);
BENCHMARK(BM_GlyphInk16_baseline);
BENCHMARK(BM_Rle8_256x64);
BENCHMARK(BM_RleDecode8_PlainLoopBaseline);

BENCHMARK_MAIN();
