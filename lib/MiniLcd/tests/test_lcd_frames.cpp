// Every primitive on 64 x 32 areas of each layout, held pixel by pixel
// against the reference renderer: thousands of random calls (clipped,
// reversed, far outside, every alpha and mode, every bitmap source) and a
// fixed scene per layout whose frames are written as PNG files.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "MiniLcd/lcd_drawsets.h"
#include "lcd_reference.h"
#include "lcd_test_area.h"
#include "lcd_test_bmp.h"
#include "lcd_test_png.h"

namespace {

using lcdref::Reference;
using lcdref::Rule;
using lcdtest::Layout;
using lcdtest::savePng;
using lcdtest::TestArea;

// Draws one call twice, through the library's table of draw functions and through the reference
// renderer, then compares the two images. An Op carries a whole call; Generator makes random ones
// and the scene test lists fixed ones. runLibrary and runReference unpack the same Op, and
// firstDifference looks for the first pixel that differs. Both images keep what earlier calls
// drew, so they must start out equal, and a mismatch would spoil the calls after it. An Op may
// point into its own data, so it is handed on by move and not by copy.
constexpr int kWidth = 64, kHeight = 32;

// The order matters: kKindNames is indexed by it, and the range checks rely on the circle, bitmap
// and glyph kinds lying together with the glyphs last. A new kind also needs a case in both run
// functions. Left out of both, it would draw nothing on either side and still compare equal.
enum Kind {
    POINT,
    POINT_EX,
    XLINE,
    XLINE_EX,
    XHATCH,
    YLINE,
    YLINE_EX,
    YHATCH,
    LINE,
    LINE_EX,
    LINE_HATCH,
    BOX_LINE,
    BOX_LINE_EX,
    BOX_LINE_HATCH,
    BOX_FILL,
    BOX_FILL_EX,
    CIRCLE,
    CIRCLE_EX,
    CIRCLE_HATCH,
    CIRCLE_FILL,
    CIRCLE_FILL_EX,
    BITMAP,
    BITMAP_EX,
    BITMAP_FILL,
    BITMAP_FILL_EX,
    GLYPH,
    GLYPH_CLIPPED,
    KIND_COUNT
};

// Must follow the order of Kind. Too few names would still compile and leave null pointers at the
// end.
const char* const kKindNames[KIND_COUNT] = {
    "DrawPoint",        "DrawPointEx",          "DrawXLine",      "DrawXLineEx",      "DrawXLineHatch",
    "DrawYLine",        "DrawYLineEx",          "DrawYLineHatch", "DrawLine",         "DrawLineEx",
    "DrawLineHatch",    "DrawBoxLine",          "DrawBoxLineEx",  "DrawBoxLineHatch", "DrawBoxFill",
    "DrawBoxFillEx",    "DrawCircle",           "DrawCircleEx",   "DrawCircleHatch",  "DrawCircleFill",
    "DrawCircleFillEx", "DrawBitmap",           "DrawBitmapEx",   "DrawBitmapFill",   "DrawBitmapFillEx",
    "DrawGlyph",        "DrawGlyphWithClipping"};

// One call: a slot with its arguments, the source data it points to and the clip rectangle.
struct Op {
    // Has no default, so it must be set before describe() or a run function reads it.
    Kind kind;
    int32_t a = 0, b = 0, c = 0, d = 0;  // x, y, then length / x1, y1 / width, height / radius
    T_COLOR colour{};
    uint8_t arg = 255;  // alpha, raster mode or pattern
    // Among the draw calls, only LINE passes thickness on and only the circle kinds pass octants
    // on.
    uint8_t thickness = 1, octants = 0xFF;
    // Left, top, right, bottom, with the right and bottom edges included. A right edge one less
    // than the left is an empty clip.
    int clip[4] = {0, 0, kWidth - 1, kHeight - 1};
    // bmp.pData and glyph.pBits may point in here, so set them after the last change of size.
    // Moving an Op keeps the buffer and the pointers valid; a copy would still point into the
    // original's buffer.
    std::vector<uint8_t> data;
    T_BITMAP bmp{};
    T_GLYPH glyph{};

    std::string describe() const {
        std::ostringstream s;
        // The casts to int matter: a uint8_t would be streamed as a character, not as a number.
        s << kKindNames[kind] << "(" << a << ", " << b << ", " << c << ", " << d << ") colour " << std::hex
          << colour.ulRGB888 << "/" << colour.usRGB565 << "/" << std::dec << (int)colour.ubWebColorId << " arg "
          << (int)arg << " thickness " << (int)thickness << " octants " << (int)octants << " clip " << clip[0] << ","
          << clip[1] << "," << clip[2] << "," << clip[3];
        if (kind >= BITMAP && kind <= BITMAP_FILL_EX)
            s << " bitmap " << bmp.usWidth << "x" << bmp.usHeight << " format " << (int)bmp.ubFormat << " key "
              << (int)bmp.ubKeyEnable << "/" << bmp.ulKeyColor;
        if (kind >= GLYPH)
            s << " glyph cell " << (int)glyph.cCellWidth << "x" << (int)glyph.cCellHeight << " bitmap "
              << (int)glyph.ubBmpWidth << "x" << (int)glyph.ubBmpHeight << " offset " << (int)glyph.cOffsetX << ","
              << (int)glyph.cOffsetY;
        return s.str();
    }
};

// ---- calls on both sides ---------------------------------------------------

int runLibrary(TestArea& t, const Op& op) {
    T_IMAGEAREA* a = t.area();
    // The clip is written for every call, so none carries over from the call before.
    a->sClipLeft = (int16_t)op.clip[0];
    a->sClipTop = (int16_t)op.clip[1];
    a->sClipRight = (int16_t)op.clip[2];
    a->sClipBottom = (int16_t)op.clip[3];
    const T_DRAWAPI* api = t.api();
    const T_COLOR* c = &op.colour;
    switch (op.kind) {
        case POINT:
            api->DrawPoint(a, op.a, op.b, c, op.arg);
            break;
        case POINT_EX:
            api->DrawPointEx(a, op.a, op.b, c, op.arg);
            break;
        case XLINE:
            api->DrawXLine(a, op.a, op.b, op.c, c, op.arg);
            break;
        case XLINE_EX:
            api->DrawXLineEx(a, op.a, op.b, op.c, c, op.arg);
            break;
        case XHATCH:
            api->DrawXLineHatch(a, op.a, op.b, op.c, c, op.arg);
            break;
        case YLINE:
            api->DrawYLine(a, op.a, op.b, op.c, c, op.arg);
            break;
        case YLINE_EX:
            api->DrawYLineEx(a, op.a, op.b, op.c, c, op.arg);
            break;
        case YHATCH:
            api->DrawYLineHatch(a, op.a, op.b, op.c, c, op.arg);
            break;
        case LINE:
            api->DrawLine(a, op.a, op.b, op.c, op.d, c, op.thickness, op.arg);
            break;
        case LINE_EX:
            api->DrawLineEx(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case LINE_HATCH:
            api->DrawLineHatch(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case BOX_LINE:
            api->DrawBoxLine(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case BOX_LINE_EX:
            api->DrawBoxLineEx(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case BOX_LINE_HATCH:
            api->DrawBoxLineHatch(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case BOX_FILL:
            api->DrawBoxFill(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case BOX_FILL_EX:
            api->DrawBoxFillEx(a, op.a, op.b, op.c, op.d, c, op.arg);
            break;
        case CIRCLE:
            api->DrawCircle(a, op.a, op.b, op.c, c, op.octants, op.arg);
            break;
        case CIRCLE_EX:
            api->DrawCircleEx(a, op.a, op.b, op.c, c, op.octants, op.arg);
            break;
        case CIRCLE_HATCH:
            api->DrawCircleHatch(a, op.a, op.b, op.c, c, op.octants, op.arg);
            break;
        case CIRCLE_FILL:
            api->DrawCircleFill(a, op.a, op.b, op.c, c, op.octants, op.arg);
            break;
        case CIRCLE_FILL_EX:
            api->DrawCircleFillEx(a, op.a, op.b, op.c, c, op.octants, op.arg);
            break;
        case BITMAP:
            api->DrawBitmap(a, op.a, op.b, &op.bmp, op.arg);
            break;
        case BITMAP_EX:
            api->DrawBitmapEx(a, op.a, op.b, &op.bmp, op.arg);
            break;
        case BITMAP_FILL:
            api->DrawBitmapFill(a, op.a, op.b, &op.bmp, c, op.arg);
            break;
        case BITMAP_FILL_EX:
            api->DrawBitmapFillEx(a, op.a, op.b, &op.bmp, c, op.arg);
            break;
        case GLYPH:
            // The glyph calls have a result that the test compares: the LCD_CLIP_ bits. The other
            // kinds fall through to the 0 at the end.
            return api->DrawGlyph(a, op.a, op.b, &op.glyph, c, op.arg);
        case GLYPH_CLIPPED:
            return api->DrawGlyphWithClipping(a, op.a, op.b, &op.glyph, c, op.arg);
        default:
            break;
    }
    return 0;
}

// Maps the many library functions onto a few general reference operations, which differ by the
// rule, the direction and the pattern they are given. Its cases must match those of runLibrary one
// for one.
int runReference(Reference& r, const Op& op) {
    r.setClip(op.clip[0], op.clip[1], op.clip[2], op.clip[3]);
    const uint32_t v = r.colourValue(op.colour);
    // The flag in a Rule tells whether the number is a raster mode (true) or an alpha (false).
    // Hatch kinds use copy, which is alpha 255, because their arg holds the pattern and is passed
    // separately.
    const Rule alpha{false, op.arg}, mode{true, op.arg}, copy{false, 255};
    // The 8-bit Ex point and circle draw nothing for a value without a web colour.
    const bool pointExSkips = r.layout() == Layout::Web && op.colour.ubWebColorId > 215;
    switch (op.kind) {
        case POINT:
            r.put(op.a, op.b, v, alpha);
            break;
        case POINT_EX:
            // The skip is tested here and at CIRCLE_EX alone. The other Ex kinds still reach the
            // reference with such a value, so one check ahead of the switch would be wrong.
            if (!pointExSkips) r.put(op.a, op.b, v, mode);
            break;
        case XLINE:
            // The first argument chooses the direction: false runs along x, true along y.
            r.run(false, op.a, op.b, op.c, v, alpha);
            break;
        case XLINE_EX:
            r.run(false, op.a, op.b, op.c, v, mode);
            break;
        case XHATCH:
            r.run(false, op.a, op.b, op.c, v, copy, op.arg);
            break;
        case YLINE:
            r.run(true, op.a, op.b, op.c, v, alpha);
            break;
        case YLINE_EX:
            r.run(true, op.a, op.b, op.c, v, mode);
            break;
        case YHATCH:
            r.run(true, op.a, op.b, op.c, v, copy, op.arg);
            break;
        case LINE:
            r.line(op.a, op.b, op.c, op.d, v, alpha, op.thickness);
            break;
        case LINE_EX:
            // DrawLineEx takes no thickness, so the reference is asked for 1 whatever the Op
            // holds.
            r.line(op.a, op.b, op.c, op.d, v, mode, 1);
            break;
        case LINE_HATCH:
            r.hatchLine(op.a, op.b, op.c, op.d, v, op.arg);
            break;
        case BOX_LINE:
            r.outline(op.a, op.b, op.c, op.d, v, alpha);
            break;
        case BOX_LINE_EX:
            r.outline(op.a, op.b, op.c, op.d, v, mode);
            break;
        case BOX_LINE_HATCH:
            r.outline(op.a, op.b, op.c, op.d, v, copy, op.arg);
            break;
        case BOX_FILL:
            r.box(op.a, op.b, op.c, op.d, v, alpha);
            break;
        case BOX_FILL_EX:
            r.box(op.a, op.b, op.c, op.d, v, mode);
            break;
        case CIRCLE:
            // The last number selects the form: 0 for the outline, 1 for the hatched outline with
            // its pattern after it, 2 for the filled circle.
            r.circle(op.a, op.b, op.c, op.octants, v, alpha, 0);
            break;
        case CIRCLE_EX:
            if (!pointExSkips) r.circle(op.a, op.b, op.c, op.octants, v, mode, 0);
            break;
        case CIRCLE_HATCH:
            r.circle(op.a, op.b, op.c, op.octants, v, copy, 1, op.arg);
            break;
        case CIRCLE_FILL:
            r.circle(op.a, op.b, op.c, op.octants, v, alpha, 2);
            break;
        case CIRCLE_FILL_EX:
            r.circle(op.a, op.b, op.c, op.octants, v, mode, 2);
            break;
        case BITMAP:
            r.bitmap(op.bmp, op.a, op.b, alpha);
            break;
        case BITMAP_EX:
            r.bitmap(op.bmp, op.a, op.b, mode);
            break;
        case BITMAP_FILL:
            r.bitmapFill(op.bmp, op.a, op.b, op.colour, alpha);
            break;
        case BITMAP_FILL_EX:
            r.bitmapFill(op.bmp, op.a, op.b, op.colour, mode);
            break;
        case GLYPH:
            // The last argument allows clipping. With false, a glyph that is cut by the clip is
            // left out whole and just reported.
            return r.glyph(op.a, op.b, op.glyph, v, op.arg, false);
        case GLYPH_CLIPPED:
            return r.glyph(op.a, op.b, op.glyph, v, op.arg, true);
        default:
            break;
    }
    return 0;
}

// ---- random calls ----------------------------------------------------------

class Generator {
public:
    // A seed repeats its sequence within one build. The C++ standard does not fix how
    // uniform_int_distribution maps the raw numbers, so another standard library may produce other
    // calls from the same seed.
    explicit Generator(uint32_t seed) : rng_(seed) {}

    // Both ends are included, and lo must not exceed hi.
    int range(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    bool chance(int percent) { return range(0, 99) < percent; }
    uint8_t byte() { return (uint8_t)range(0, 255); }
    template <class T, size_t N>
    T pick(const T (&values)[N]) {
        // Entries are equally likely, so a value listed several times is drawn more often: 255
        // fills three of the nine places in alphas and comes up in a third of the picks.
        return values[range(0, (int)N - 1)];
    }

    // Mixes free colours, colours on the web cube's levels (51 * 0 to 51 * 5, that is 0 to 255)
    // and corners of the cube. The last kind gives the three stored forms unrelated values, so a
    // draw function that reads the wrong form shows up, and web ids above 215 occur.
    T_COLOR colour() {
        T_COLOR c;
        const int kind = range(0, 3);
        if (kind == 0) {
            lcd_MakeColor(&c, byte(), byte(), byte());
        } else if (kind == 1) {
            lcd_MakeColor(&c, (uint8_t)(51 * range(0, 5)), (uint8_t)(51 * range(0, 5)), (uint8_t)(51 * range(0, 5)));
        } else if (kind == 2) {
            lcd_MakeColor(&c, chance(50) ? 255 : 0, chance(50) ? 255 : 0, chance(50) ? 255 : 0);
        } else {
            lcd_MakeColorEx(&c, (uint32_t)range(0, 0xFFFFFF), (uint16_t)range(0, 0xFFFF), byte());
        }
        return c;
    }

    // Fills in general arguments first and then replaces those that the kind reads differently.
    // The order counts: bitmap() and glyph() overwrite the position, and a bitmap file may
    // overwrite arg as well.
    Op op() {
        Op o;
        o.kind = (Kind)range(0, KIND_COUNT - 1);
        o.colour = colour();
        static const uint8_t alphas[] = {0, 1, 77, 128, 200, 254, 255, 255, 255};
        static const uint8_t modes[] = {0, 0, 1, 2, 3, 4, 5, 9, 255};
        static const uint8_t thicknesses[] = {0, 1, 1, 2, 3, 4, 5, 6, 9};
        const bool ex = o.kind == POINT_EX || o.kind == XLINE_EX || o.kind == YLINE_EX || o.kind == LINE_EX ||
                        o.kind == BOX_LINE_EX || o.kind == BOX_FILL_EX || o.kind == CIRCLE_EX ||
                        o.kind == CIRCLE_FILL_EX || o.kind == BITMAP_EX || o.kind == BITMAP_FILL_EX;
        const bool hatch = o.kind == XHATCH || o.kind == YHATCH || o.kind == LINE_HATCH || o.kind == BOX_LINE_HATCH ||
                           o.kind == CIRCLE_HATCH;
        // arg means a mode, a pattern or an alpha depending on the kind. A fifth of the patterns
        // are forced to 0xFF, a solid line, which random bytes would rarely give.
        o.arg = ex ? pick(modes) : hatch ? (chance(20) ? 0xFF : byte()) : pick(alphas);
        o.thickness = pick(thicknesses);
        o.octants = chance(50) ? 0xFF : byte();
        o.a = range(-20, kWidth + 20);
        o.b = range(-20, kHeight + 20);
        // Negative values are wanted: runs turn them round, while boxes with a negative side draw
        // nothing.
        o.c = range(-50, 50);
        o.d = range(-50, 50);
        // For lines c and d are the end point and not a length, so they are drawn again from a
        // range around the area.
        if (o.kind == LINE || o.kind == LINE_EX || o.kind == LINE_HATCH) {
            o.c = range(-30, kWidth + 30);
            o.d = range(-30, kHeight + 30);
            if (chance(5)) o.c = o.a;  // vertical, or a single point
            if (chance(5)) o.d = o.b;
            if (chance(3)) {  // from far away: the error term is advanced to the image
                // Both x values are replaced, which undoes a vertical line chosen above. The line
                // then spans 400000 to 600000 columns but at most 82 rows, so it is nearly flat
                // where it crosses the image.
                o.a = range(-300000, -200000);
                o.c = range(200000, 300000);
            }
        }
        if (o.kind == BOX_FILL || o.kind == BOX_FILL_EX) {
            // Often the whole width: rows that lie end to end are filled in one go.
            o.a = range(-20, 8);
            // With a = -5 and c = 80 the box covers columns -5 to 74, which clipping cuts to the
            // full 0 to 63.
            o.c = range(-10, 100);
            o.d = range(-10, 60);
        }
        // Includes negative radii and 0, and radii too large for the circle to fit into the area.
        if (o.kind >= CIRCLE && o.kind <= CIRCLE_FILL_EX) o.c = range(-3, 40);
        if (o.kind >= BITMAP && o.kind <= BITMAP_FILL_EX) bitmap(o);
        if (o.kind >= GLYPH) glyph(o);
        if (chance(35)) {
            // The near edge is drawn first because the far one depends on it. Left 0 may give
            // right -1, and left 63 still leaves the valid range 62 to 63.
            o.clip[0] = range(0, kWidth - 1);
            o.clip[2] = range(o.clip[0] - 1, kWidth - 1);  // sometimes empty
            o.clip[1] = range(0, kHeight - 1);
            o.clip[3] = range(o.clip[1] - 1, kHeight - 1);
        }
        return o;
    }

    // Fills a run-length stream that codes the values, with every kind of code.
    void encodeRle(const std::vector<uint8_t>& values, std::vector<uint8_t>& out) {
        // Each pass writes one code and moves on by n, the number of values that the code stands
        // for. The chances let shorter codes be used where a longer one would fit.
        for (size_t i = 0; i < values.size();) {
            const uint8_t v = values[i];
            // The limit of 256 keeps n - 1 within one byte.
            size_t n = 1;
            while (i + n < values.size() && values[i + n] == v && n < 256) ++n;
            if (n >= 17 && chance(70)) {
                // A long run is 0xFE, length - 1, value. The length must be at least 17, because a
                // second byte below 16 after 0xFE means a single high value instead: 0xFE 0x10
                // starts a run of 17, 0xFE 0x03 is the value 0xF3.
                out.insert(out.end(), {0xFE, (uint8_t)(n - 1), v});
            } else if (n >= 3 && chance(80)) {
                // A short run has its length in the code, 0xF0 for 3 up to 0xFD for 16. A run of
                // 20 that arrives here is cut to 16, and the remaining 4 are left to later passes.
                n = n > 16 ? 16 : n;
                out.insert(out.end(), {(uint8_t)(0xF0 + n - 3), v});
            } else if (v >= 0xF0 && i + 1 < values.size() && values[i + 1] >= 0xF0 && chance(60)) {
                // Two neighbouring high values share one byte, a nibble each: 0xF3 and 0xFA become
                // 0xFF 0x3A.
                out.insert(out.end(), {0xFF, (uint8_t)((v - 0xF0) << 4 | (values[i + 1] - 0xF0))});
                n = 2;
            } else if (v >= 0xF0) {
                // Values from 0xF0 up would be read as codes, so they need this escape and must be
                // caught before the plain byte below.
                out.insert(out.end(), {0xFE, (uint8_t)(v - 0xF0)});
                n = 1;
            } else if (chance(10)) {
                // This may put v over the next two values even if they differ. The comparison
                // still holds, since both sides decode the stream and values is not used
                // afterwards.
                out.insert(out.end(), {0xF0, v});  // a run of 3 reaching past the end is cut there
                n = 3;
            } else {
                out.push_back(v);
                n = 1;
            }
            i += n;
        }
        out.push_back(byte());  // bytes after the last pixel are never read
    }

    // Chooses format, size and position, then builds data to match. Sizes of 0 are included, and
    // the position ranges reach far enough to put the bitmap wholly outside on the left or above.
    void bitmap(Op& o) {
        static const uint8_t formats[] = {LCD_BITMAP_MONO, LCD_BITMAP_WEB,  LCD_BITMAP_WEB,  LCD_BITMAP_RLE,
                                          LCD_BITMAP_RLE,  LCD_BITMAP_FILE, LCD_BITMAP_FILE, 3};
        T_BITMAP& b = o.bmp;
        b.ubFormat = pick(formats);
        b.usWidth = (uint16_t)range(0, 24);
        b.usHeight = (uint16_t)range(0, 16);
        o.a = range(-26, kWidth + 2);
        o.b = range(-18, kHeight + 2);
        // 0 allows any byte, 1 keeps to the first four values, and 2 and 3 use all ten. The list
        // goes past 215, the last web colour, and its 240, 250 and 255 need the escapes of the
        // run-length stream.
        const int palette = range(0, 3);  // few values give runs and key matches
        auto value = [&]() -> uint8_t {
            if (palette == 0) return byte();
            static const uint8_t some[] = {0, 7, 43, 86, 180, 215, 216, 240, 250, 255};
            return some[range(0, palette == 1 ? 3 : 9)];
        };
        std::vector<uint8_t> pixels((size_t)b.usWidth * b.usHeight);
        for (uint8_t& p : pixels) p = value();
        if (b.ubFormat == LCD_BITMAP_MONO) {
            // Rows are padded to whole bytes: a width of 10 takes (10 + 7) / 8 = 2 bytes.
            o.data.resize((size_t)(b.usWidth + 7) / 8 * b.usHeight);
            for (uint8_t& p : o.data) p = byte();
        } else if (b.ubFormat == LCD_BITMAP_RLE) {
            encodeRle(pixels, o.data);
        } else if (b.ubFormat == LCD_BITMAP_FILE) {
            file(o, b.usWidth, b.usHeight);
        } else {
            o.data = pixels;
        }
        // The data pointer of an empty vector may be null, so a bitmap without pixels gets one
        // byte to point to.
        if (o.data.empty()) o.data.push_back(0);
        // Must follow the last change to data, because growing the vector can move its buffer.
        b.pData = o.data.data();
        // Any nonzero byte is tried as enabled, not just 1.
        b.ubKeyEnable = chance(30) ? (uint8_t)range(1, 255) : 0;
        // 256 equals no 8-bit pixel. Code that cut the key down to a byte would take it for 0 and
        // skip pixels. The other keys come from the same values as the pixels, so they often
        // match.
        b.ulKeyColor = chance(10) ? 256 : value();
    }

    // A file of its own size and depth; now and then one its header refuses.
    void file(Op& o, int recordWidth, int recordHeight) {
        static const uint16_t depths[] = {8, 16, 24, 32};
        const uint16_t depth = pick(depths);
        // Width and height agree with the record independently, so files smaller, larger and equal
        // to it occur, empty ones included.
        const int w = chance(50) ? recordWidth : range(0, 20), h = chance(50) ? recordHeight : range(0, 14);
        std::vector<std::vector<uint8_t>> rows((size_t)h, std::vector<uint8_t>((size_t)w * depth / 8));
        for (auto& row : rows)
            for (uint8_t& p : row) p = byte();
        std::vector<uint32_t> palette;
        // All 256 entries are given because the pixel bytes are random and may index any of them.
        if (depth == 8)
            for (int i = 0; i < 256; ++i) palette.push_back((uint32_t)range(0, 0xFFFFFF));
        o.data = lcdtest::bmpFile(depth, (uint32_t)w, rows, palette);
        // Byte 30 is the compression field of a BMP file: 14 bytes of file header plus 16 into the
        // info header.
        if (chance(5)) lcdtest::put32(o.data, 30, 1);     // compressed: refused
        // The alpha list alone would give 255 in a third of the calls. With this about 80 percent
        // have it (70 plus a third of the remaining 30), and the rest check the refusal.
        if (o.kind == BITMAP && chance(70)) o.arg = 255;  // files draw only at alpha 255
    }

    // Draws sizes, cell and offsets independently, so the bitmap may be empty, wider than its cell
    // or shifted out of it. Widths up to 14 give rows of one or two bytes.
    void glyph(Op& o) {
        T_GLYPH& g = o.glyph;
        g.ubBmpWidth = (uint8_t)range(0, 14);
        g.ubBmpHeight = (uint8_t)range(0, 14);
        g.cCellWidth = (int8_t)range(-2, 16);
        g.cCellHeight = (int8_t)(chance(70) ? 0 : range(-2, 16));
        g.cOffsetX = (int8_t)range(-3, 3);
        g.cOffsetY = (int8_t)range(-3, 3);
        // The extra byte keeps data non-empty for an empty bitmap; 9 x 5 takes 2 * 5 + 1 = 11
        // bytes.
        o.data.resize((size_t)(g.ubBmpWidth + 7) / 8 * g.ubBmpHeight + 1);
        for (uint8_t& p : o.data) p = byte();
        g.pBits = o.data.data();
        // b is the baseline and the bitmap stands above it, so the range is moved down to reach
        // glyphs cut at the bottom edge.
        o.b = range(-10, kHeight + 12);
    }

private:
    std::mt19937 rng_;
};

// ---- frames ----------------------------------------------------------------

QImage frame(Layout layout, const std::vector<uint32_t>& pixels) {
    return lcdtest::frameImage(layout, kWidth, kHeight, pixels);
}

// Goes row by row, the same order as TestArea::pixels(), so both can be turned into a frame in the
// same way.
std::vector<uint32_t> referencePixels(const Reference& r) {
    std::vector<uint32_t> out;
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) out.push_back(r.pixel(x, y));
    return out;
}

// The column layout is the row layout of the transposed image, byte for byte.
void expectTransposed(TestArea& columns) {
    // Width and height change places: the 64 x 32 area becomes 32 x 64, and pixel (x, y) goes to
    // (y, x).
    TestArea rows(Layout::MonoRows, (uint16_t)columns.height(), (uint16_t)columns.width());
    for (int y = 0; y < columns.height(); ++y)
        for (int x = 0; x < columns.width(); ++x) rows.setPixel(y, x, columns.pixel(x, y));
    // A column of 32 pixels takes (32 + 7) / 8 = 4 bytes, so 64 columns make 256 bytes.
    const size_t bytes = (size_t)columns.width() * ((columns.height() + 7) / 8);
    EXPECT_EQ(memcmp(rows.area()->pBuffer, columns.area()->pBuffer, bytes), 0);
}

// Where library and reference part, with both frames written out.
std::string firstDifference(TestArea& t, const Reference& r, const std::string& name) {
    // Scans the whole area and not just the clip rectangle, so stray writes outside it are found
    // too. The frames are saved only on a difference; equal images give an empty string.
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x)
            if (t.pixel(x, y) != r.pixel(x, y)) {
                savePng(frame(t.layout(), t.pixels()), name + "_library");
                savePng(frame(t.layout(), referencePixels(r)), name + "_reference");
                std::ostringstream s;
                s << "first difference at " << x << "," << y << ": library " << t.pixel(x, y) << ", reference "
                  << r.pixel(x, y);
                return s.str();
            }
    return std::string();
}

// Gives both images the same random pixels, within the value range of the layout. Varied pixels
// let blending, raster modes and missing writes show.
void fillBackground(TestArea& t, Reference& r, Generator& g) {
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const uint32_t v = t.mono()                    ? (uint32_t)g.range(0, 1)
                               : t.layout() == Layout::Web ? g.byte()
                                                           : (uint32_t)g.range(0, 0xFFFF);
            t.setPixel(x, y, v);
            r.setPixel(x, y, v);
        }
}

class LcdFrames : public testing::TestWithParam<Layout> {};

TEST_P(LcdFrames, EveryPrimitiveMatchesTheReference) {
    TestArea t(GetParam(), kWidth, kHeight);
    ASSERT_TRUE(t.ok());
    Reference r(GetParam(), kWidth, kHeight);
    // Adding the layout gives each set its own sequence of calls.
    Generator g(20240611u + (uint32_t)GetParam());
    int calls[KIND_COUNT] = {};
    for (int i = 0; i < 6000; ++i) {
        // Also true for i = 0, which makes the images equal before the first call. Later refills
        // stop them from filling up with the remains of old calls.
        if (i % 500 == 0) fillBackground(t, r, g);
        const Op op = g.op();
        ++calls[op.kind];
        const int libraryBits = runLibrary(t, op);
        const int referenceBits = runReference(r, op);
        // Stops at the first mismatch, because the images differ from then on and later calls
        // would fail for that reason alone.
        ASSERT_EQ(libraryBits, referenceBits) << "call " << i << ": " << op.describe();
        const std::string diff = firstDifference(t, r, std::string("mismatch_") + lcdtest::layoutName(GetParam()));
        ASSERT_TRUE(diff.empty()) << "call " << i << ": " << op.describe() << "\n" << diff;
    }
    // 6000 calls over 27 kinds give about 222 each, so 100 leaves room for chance but catches a
    // kind that the generator hardly produces.
    for (int k = 0; k < KIND_COUNT; ++k) EXPECT_GT(calls[k], 100) << kKindNames[k];
    if (GetParam() == Layout::MonoColumns) expectTransposed(t);
}

// A fixed scene of every kind of primitive; its frame is written for the eye.
TEST_P(LcdFrames, SceneFrameIsWrittenAndMatchesTheReference) {
    TestArea t(GetParam(), kWidth, kHeight);
    Reference r(GetParam(), kWidth, kHeight);
    std::vector<Op> scene;
    // The returned reference is good only until the next add, which may move the vector's
    // elements. Use it at once, as the thickness and octants settings below do.
    auto add = [&](Kind kind, int a, int b, int c, int d, T_COLOR colour, uint8_t arg) -> Op& {
        scene.emplace_back();
        Op& o = scene.back();
        o.kind = kind;
        o.a = a;
        o.b = b;
        o.c = c;
        o.d = d;
        o.colour = colour;
        o.arg = arg;
        return o;
    };
    const T_COLOR white = lcdtest::white(), red = lcdtest::rgb(255, 0, 0), sky = lcdtest::rgb(51, 153, 255),
                  green = lcdtest::rgb(0, 204, 51), grey = lcdtest::rgb(102, 102, 102);
    // Covers the whole area, so the scene does not depend on what either image held before.
    add(BOX_FILL, 0, 0, 64, 32, lcdtest::black(), 255);
    add(BOX_FILL, 24, 0, 14, 32, grey, 255);
    add(BOX_FILL, 2, 2, 20, 12, sky, 255);
    add(BOX_LINE, 1, 1, 22, 14, white, 255);
    add(BOX_LINE_HATCH, 0, 0, 64, 32, white, 0xCC);
    add(LINE, 4, 28, 30, 17, red, 255).thickness = 3;
    add(LINE, 26, 2, 34, 29, green, 255).thickness = 5;
    add(LINE_HATCH, 2, 16, 60, 30, white, 0xF0);
    add(CIRCLE, 46, 15, 11, 0, white, 255);
    add(CIRCLE_FILL, 46, 15, 7, 0, red, 128).octants = 0x0F;
    add(CIRCLE_HATCH, 46, 15, 13, 0, sky, 0xAA).octants = 0xF0;
    add(BOX_FILL_EX, 36, 20, 20, 8, white, LCDROP_XOR);
    add(XHATCH, 5, 30, 50, 0, white, 0xAA);
    add(YLINE, 62, 2, 28, 0, green, 200);
    // A 3 x 5 glyph of an "A" and a clipped copy at the right edge.
    static const uint8_t glyphA[5] = {0x40, 0xA0, 0xE0, 0xA0, 0xA0};
    // The cell is 4 wide, so at x = 61 it reaches column 64, one past the edge. DrawGlyph would
    // leave that glyph out, hence the clipping kind.
    for (int x : {8, 12, 61}) {
        Op& o = add(x == 61 ? GLYPH_CLIPPED : GLYPH, x, 10, 0, 0, white, 255);
        o.glyph = {4, 0, 3, 5, 0, 0, glyphA};
    }
    for (Op& o : scene)
        if (o.kind >= GLYPH) o.glyph.pBits = glyphA;
    // A web bitmap with a key.
    {
        Op& o = add(BITMAP, 26, 3, 0, 0, white, 255);
        // 48 bytes fill 8 x 6 pixels. Multiples of 7 get 0, the key, and are skipped; the others
        // lie between 5 and 36 * 5 + 5 = 185, all valid web colours.
        for (int i = 0; i < 48; ++i) o.data.push_back(i % 7 == 0 ? 0 : (uint8_t)(36 * (i % 6) + 5));
        o.bmp = {8, 6, LCD_BITMAP_WEB, 1, 0, nullptr};
    }
    // Pointers into data are set once the list is complete, when no further add can move the Ops.
    for (Op& o : scene)
        if (o.kind == BITMAP) o.bmp.pData = o.data.data();
    for (const Op& op : scene) {
        runLibrary(t, op);
        runReference(r, op);
    }
    // Saved before the comparison, so the frame can be looked at even when the scene does not
    // match.
    const QString path =
        savePng(frame(GetParam(), t.pixels()), std::string("scene_") + lcdtest::layoutName(GetParam()));
    EXPECT_FALSE(path.isEmpty());
    EXPECT_EQ(firstDifference(t, r, std::string("scene_mismatch_") + lcdtest::layoutName(GetParam())), "");
}

// Runs both tests once per layout. The name function supplies the test suffix, which GoogleTest
// requires to be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(EverySet, LcdFrames,
                         testing::Values(Layout::MonoRows, Layout::MonoColumns, Layout::Web, Layout::Rgb565),
                         [](const testing::TestParamInfo<Layout>& info) { return lcdtest::layoutName(info.param); });

}  // namespace
