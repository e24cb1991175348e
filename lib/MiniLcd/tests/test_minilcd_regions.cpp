// Regions on an LCD's base layer: bars of every type and direction, texts
// placed by their alignments and delivered in pieces, blinking, wire
// bitmaps, and the refusals of each kind of region. Every drawing is checked
// over the whole layer, so a pixel written outside the region shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MiniLcd/BarRegion.h"
#include "MiniLcd/MiniLcdFrameBuff.h"
#include "MiniLcd/TextRegion.h"
#include "MiniLcd/lcd_clip.h"
#include "MiniLcd/lcd_color.h"
#include "MiniLcd/lcd_text.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::FrameRect;
using MINILCD::Region;
using minilcdtest::HeldClock;
using minilcdtest::pixelAt;
using minilcdtest::rectText;

// An LCD with its base layer; what the layer holds outside the regions is a
// pattern that no drawing may change.
struct Lcd {
    minilcdtest::FrameRecorder callback;
    MINILCD::MiniLcdFrameBuff lcd;

    Lcd(uint16_t w, uint16_t h, uint8_t bpp) {
        EXPECT_EQ(lcd.initialize(w, h, bpp, &callback), 0);
        T_IMAGEAREA a = layer();
        for (size_t i = 0; i < minilcdtest::pixelBytes(a).size(); ++i) a.pBuffer[i] = (uint8_t)(0x5A ^ i * 7);
        lcd.flush();
    }
    T_IMAGEAREA layer() const {
        T_IMAGEAREA a;
        EXPECT_EQ(lcd.getFrameBuff(0).getImageArea(a), 0);
        return a;
    }
    Region& make(uint8_t id, MINILCD::REGIONTYPE type, short x, short y, uint16_t w, uint16_t h,
                 uint8_t textLength = 32) {
        EXPECT_EQ(lcd.makeRegion(id, 0, type, textLength, x, y, w, h), 0);
        return lcd.getRegion(id);
    }
    // What the layer reported since the last look.
    FrameRect changed() {
        FrameRect r;
        lcd.getUpdatedRect(r);
        lcd.flush();
        return r;
    }
};

// The expected pixels of a layer: a copy taken before drawing, with the
// region's pixels set to what should be drawn there.
struct Expected {
    T_IMAGEAREA area;
    std::vector<uint32_t> px;

    explicit Expected(const T_IMAGEAREA& a) : area(a) {
        for (int y = 0; y < a.usHeight; ++y)
            for (int x = 0; x < a.usWidth; ++x) px.push_back(pixelAt(a, x, y));
    }
    void set(int x, int y, uint32_t v) { px[(size_t)y * area.usWidth + x] = v; }
    void fill(int l, int t, int r, int b, uint32_t v) {
        for (int y = t; y <= b; ++y)
            for (int x = l; x <= r; ++x) set(x, y, v);
    }
    void outline(int l, int t, int r, int b, uint32_t v) {
        fill(l, t, r, t, v);
        fill(l, b, r, b, v);
        fill(l, t, l, b, v);
        fill(r, t, r, b, v);
    }
    void corners(int l, int t, int r, int b, uint32_t v) {
        set(l, t, v);
        set(r, t, v);
        set(l, b, v);
        set(r, b, v);
    }
    // The first differing pixel, or an empty text.
    std::string differs(const T_IMAGEAREA& now) const {
        for (int y = 0; y < now.usHeight; ++y)
            for (int x = 0; x < now.usWidth; ++x)
                if (pixelAt(now, x, y) != px[(size_t)y * now.usWidth + x])
                    return std::to_string(x) + "," + std::to_string(y) + " is " + std::to_string(pixelAt(now, x, y));
        return "";
    }
};

// ---- bars -----------------------------------------------------------------------------------

struct BarCase {
    const char* name;
    uint8_t type, direction;
    uint16_t w, h;
    uint8_t from, to;
    // Ink (black on white) relative to the region's corner.
    void (*ink)(Expected& e, int x, int y);
};

constexpr uint32_t kWhite = 1, kBlack = 0;

TEST(MiniLcdBarRegion, BarsOfEveryTypeAndDirection) {
    const BarCase cases[] = {
        {"plain up, half", 0, 1, 6, 10, 0, 128, [](Expected& e, int x, int y) { e.fill(x, y + 5, x + 5, y + 9, kBlack); }},
        {"plain up, full", 0, 1, 6, 10, 0, 255, [](Expected& e, int x, int y) { e.fill(x, y, x + 5, y + 9, kBlack); }},
        {"plain up, none", 0, 1, 6, 10, 0, 0, [](Expected&, int, int) {}},
        {"plain down from half", 0, 0, 6, 10, 128, 255,
         [](Expected& e, int x, int y) { e.fill(x, y + 4, x + 5, y + 9, kBlack); }},
        {"plain left, half", 0, 3, 10, 4, 0, 128, [](Expected& e, int x, int y) { e.fill(x + 5, y, x + 9, y + 3, kBlack); }},
        {"framed down, full", 1, 0, 6, 20, 0, 255, [](Expected& e, int x, int y) { e.fill(x, y, x + 5, y + 19, kBlack); }},
        {"framed right, none", 1, 2, 20, 6, 0, 0, [](Expected& e, int x, int y) { e.outline(x, y, x + 19, y + 5, kBlack); }},
        {"rounded right, full", 2, 2, 20, 8, 0, 255,
         [](Expected& e, int x, int y) {
             e.outline(x, y, x + 19, y + 7, kBlack);
             e.corners(x, y, x + 19, y + 7, kWhite);
             e.fill(x + 2, y + 2, x + 17, y + 5, kBlack);
             e.corners(x + 2, y + 2, x + 17, y + 5, kWhite);
         }},
        {"marker right at 0", 3, 2, 100, 8, 0, 0,
         [](Expected& e, int x, int y) {
             e.fill(x + 2, y + 4, x + 97, y + 4, kBlack);
             e.fill(x, y, x + 3, y + 7, kBlack);
             e.corners(x, y, x + 3, y + 7, kWhite);
         }},
        {"marker right at 255", 3, 2, 100, 8, 0, 255,
         [](Expected& e, int x, int y) {
             e.fill(x + 2, y + 4, x + 97, y + 4, kBlack);
             e.fill(x + 96, y, x + 99, y + 7, kBlack);
             e.corners(x + 96, y, x + 99, y + 7, kWhite);
         }},
        {"marker up in a narrow region", 3, 1, 3, 10, 0, 128,
         [](Expected& e, int x, int y) {
             e.fill(x + 1, y + 2, x + 1, y + 7, kBlack);
             e.fill(x, y + 9 - 3 - 3, x + 2, y + 9 - 3, kBlack);  // S = (6 x 128 + 128) >> 8 = 3
         }},
    };
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lcd l(128, 32, 1);
        Region& r = l.make(1, MINILCD::REGIONTYPE_BAR, 5, 3, c.w, c.h);
        ASSERT_EQ(r.setBarType((MINILCD::BARTYPE)c.type, (MINILCD::BARDIR)c.direction), 0);
        Expected e(l.layer());
        e.fill(5, 3, 5 + c.w - 1, 3 + c.h - 1, kWhite);
        c.ink(e, 5, 3);
        ASSERT_EQ(r.drawBar(c.from, c.to), 0);
        EXPECT_EQ(e.differs(l.layer()), "");
        EXPECT_EQ(rectText(l.changed()), rectText(FrameRect::of(5, 3, c.w, c.h)));
    }
}

TEST(MiniLcdBarRegion, RefusalsDrawNothingAndPatternZeroInverts) {
    Lcd l(64, 16, 1);
    Region& r = l.make(1, MINILCD::REGIONTYPE_BAR, 2, 2, 6, 10);
    Expected before(l.layer());
    EXPECT_EQ(r.drawBar(5, 4), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.setBarType((MINILCD::BARTYPE)7, MINILCD::BARDIR_DOWN), 0);
    EXPECT_EQ(r.drawBar(0, 9), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.drawText("x", 0, true), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(before.differs(l.layer()), "");
    EXPECT_TRUE(l.changed().isEmpty());

    ASSERT_EQ(r.setBarType(MINILCD::BARTYPE_PLAIN, MINILCD::BARDIR_UP), 0);
    ASSERT_EQ(r.setColor(MINILCD::COLORPAT_WHITE_ON_BLACK, false, false, MINILCD::BLINKSPEED_SLOW), 0);
    ASSERT_EQ(r.drawBar(0, 128), 0);
    Expected e = before;
    e.fill(2, 2, 7, 11, kBlack);
    e.fill(2, 7, 7, 11, kWhite);
    EXPECT_EQ(e.differs(l.layer()), "");
}

TEST(MiniLcdBarRegion, ResizeBlanksTheOldAndTheNewRectangle) {
    Lcd l(64, 16, 1);
    Region& r = l.make(1, MINILCD::REGIONTYPE_BAR, 2, 2, 6, 10);
    ASSERT_EQ(r.drawBar(0, 255), 0);
    l.changed();
    Expected e(l.layer());
    e.fill(2, 2, 7, 11, kWhite);
    e.fill(20, 4, 29, 7, kWhite);
    ASSERT_EQ(r.resize(20, 4, 10, 4), 0);
    EXPECT_EQ(e.differs(l.layer()), "");
    EXPECT_EQ(rectText(l.changed()), "(2, 2, 29, 11)");
    EXPECT_EQ(rectText(r.getRect()), "(20, 4, 29, 7)");
}

// ---- texts ----------------------------------------------------------------------------------

// The layer as drawText should leave it: the region white, the lines drawn
// black at the given pens, clipped to the region.
Expected textFrame(const T_IMAGEAREA& layer, const FrameRect& region, const std::vector<std::string>& lines,
                   const std::vector<std::pair<int, int>>& pens, const std::vector<T_ESCAPE_SEQUENCE>& states = {}) {
    Expected before(layer);
    // Draw into a scratch area of the same format, then take the region from it.
    T_IMAGEAREA scratch;
    EXPECT_EQ(lcd_CreateImageArea(&scratch, layer.usWidth, layer.usHeight, (uint8_t)lcd_GetRealBppValue(&layer), 0, 0),
              LCD_OK);
    lcd_ClipImageArea(&scratch, region.left, region.top, region.right - region.left + 1,
                      region.bottom - region.top + 1);
    const T_DRAWAPI* api = lcd_GetDrawAPI(&scratch);
    const T_COLOR white = minilcdtest::color(255, 255, 255), black = minilcdtest::color(0, 0, 0);
    api->DrawBoxFill(&scratch, region.left, region.top, region.right - region.left + 1,
                     region.bottom - region.top + 1, &white, 255);
    T_ESCAPE_SEQUENCE plain;
    lcd_InitEscapeSequence(&plain);
    for (size_t i = 0; i < lines.size(); ++i)
        lcd_DrawMltString(&scratch, pens[i].first, pens[i].second, lines[i].c_str(), &sDefaultStrDecoder,
                          &sFont_Mixer6x7, &black, 255, states.empty() ? &plain : &states[i]);
    for (int y = region.top; y <= region.bottom; ++y)
        for (int x = region.left; x <= region.right; ++x) before.set(x, y, pixelAt(scratch, x, y));
    lcd_DestroyImageArea(&scratch);
    return before;
}

struct PlaceCase {
    const char* name;
    uint8_t xMode, yMode;
    short xOffset, yOffset;
    short rx, ry;
    uint16_t rw, rh;
    const char* text;
    std::vector<std::string> lines;
    std::vector<std::pair<int, int>> pens;  // pen x, baseline y
};

TEST(MiniLcdTextRegion, LinesArePlacedByTheirAlignments) {
    const PlaceCase cases[] = {
        {"top", 0, 0, 0, 0, 4, 0, 30, 16, "AB", {"AB"}, {{4, 6}}},
        {"bottom", 0, 2, 0, 0, 4, 0, 30, 16, "AB", {"AB"}, {{4, 15}}},
        {"centre", 0, 1, 0, 0, 4, 0, 30, 16, "AB", {"AB"}, {{4, 10}}},
        {"offsets", 0, 0, 3, 2, 4, 0, 30, 16, "AB", {"AB"}, {{7, 8}}},
        {"right", 2, 0, 1, 0, 4, 0, 30, 16, "AB", {"AB"}, {{4 + 30 - 11 - 1, 6}}},
        {"centre wider than the region: truncated toward zero", 1, 0, 0, 0, 4, 0, 10, 16, "AB", {"AB"}, {{4, 6}}},
        {"X offset 200 is -56", 0, 0, 200, 0, 0, 2, 100, 12, "ABCDEFGHIJKLMNOP", {"ABCDEFGHIJKLMNOP"}, {{-56, 8}}},
        {"five lines of six", 0, 0, 0, 0, 1, 1, 20, 60, "1\n2\n3\n4\n5\n6",
         {"1", "2", "3", "4", "5"}, {{1, 7}, {1, 15}, {1, 23}, {1, 31}, {1, 39}}},
        {"two lines centred", 1, 1, 0, 0, 0, 0, 40, 30, "AB\nABC",
         {"AB", "ABC"}, {{(40 - 11) / 2, 6 + 7}, {(40 - 17) / 2, 6 + 7 + 8}}},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lcd l(128, 64, 1);
        Region& r = l.make(1, MINILCD::REGIONTYPE_TEXT, c.rx, c.ry, c.rw, c.rh);
        ASSERT_EQ(r.setFont(&sFont_Mixer6x7, 0, false, false, false), 0);
        ASSERT_EQ(r.setTextPos((MINILCD::XALIGNMODE)c.xMode, (MINILCD::YALIGNMODE)c.yMode, c.xOffset, c.yOffset), 0);
        const Expected e = textFrame(l.layer(), FrameRect::of(c.rx, c.ry, c.rw, c.rh), c.lines, c.pens);
        ASSERT_EQ(r.drawText(c.text, 0, true), 0);
        EXPECT_EQ(e.differs(l.layer()), "");
    }
}

TEST(MiniLcdTextRegion, PiecesAreKeptUntilTheTextEnds) {
    Lcd l(128, 32, 1);
    auto& r = static_cast<MINILCD::TextRegion&>(l.make(1, MINILCD::REGIONTYPE_TEXT, 0, 0, 100, 16, 8));
    ASSERT_EQ(r.setFont(&sFont_Mixer6x7, 0, false, false, false), 0);
    // Capacity 9: eight characters kept and drawn.
    const Expected cut = textFrame(l.layer(), r.getRect(), {"ABCDEFGH"}, {{0, 6}});
    ASSERT_EQ(r.drawText("ABCDEFGHIJ", 0, true), 0);
    EXPECT_STREQ(r.getText(), "ABCDEFGH");
    EXPECT_EQ(cut.differs(l.layer()), "");
    l.changed();

    ASSERT_EQ(r.drawText("abcdeXYZ", 5, true), 0);  // five bytes, no terminator: kept, not drawn
    EXPECT_STREQ(r.getText(), "abcde");
    EXPECT_TRUE(l.changed().isEmpty());
    EXPECT_EQ(cut.differs(l.layer()), "");
    const Expected seven = textFrame(l.layer(), r.getRect(), {"abcdefg"}, {{0, 6}});
    ASSERT_EQ(r.drawText("fg\0h", 3, false), 0);
    EXPECT_STREQ(r.getText(), "abcdefg");
    EXPECT_EQ(rectText(l.changed()), "(0, 0, 99, 15)");
    EXPECT_EQ(seven.differs(l.layer()), "");

    EXPECT_EQ(r.drawText(nullptr, 0, true), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.setFont(&sFont_Mixer6x7, 5, false, false, false), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.drawBar(0, 1), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(r.makeBuffer(10), MINILCD::MINILCD_E_TWICE);
    MINILCD::TextRegion bufferless;
    ASSERT_EQ(bufferless.initialize(l.lcd.getFrameBuff(0), 2, 0, 0, 10, 10), 0);
    EXPECT_EQ(bufferless.makeBuffer(0), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(bufferless.drawText("A", 0, true), MINILCD::MINILCD_E_NOT_READY);
}

TEST(MiniLcdTextRegion, ReversedTextAndLinesThatBeginWithAttributes) {
    T_ESCAPE_SEQUENCE onWhite{}, reversed{};
    onWhite.ulAttribute = LCD_ESC_BG_COLOR;
    onWhite.ulBgColor = 0xFFFFFF;
    reversed = onWhite;
    reversed.ulAttribute |= LCD_ESC_REVERSE;
    struct AttributeCase {
        const char* name;
        const char* text;
        std::vector<std::string> lines;
        std::vector<T_ESCAPE_SEQUENCE> states;
    };
    const AttributeCase cases[] = {
        {"reversed against the region's white", "\x1b[RmAB", {"\x1b[RmAB"}, {onWhite}},
        {"a line begins reversed", "AB\x1b[Rm\nCD\x1b[0m", {"AB\x1b[Rm\n", "CD\x1b[0m"}, {onWhite, reversed}},
    };
    for (const AttributeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lcd l(64, 32, 1);
        Region& r = l.make(1, MINILCD::REGIONTYPE_TEXT, 0, 0, 64, 32);
        ASSERT_EQ(r.setFont(&sFont_Mixer6x7, 0, false, false, false), 0);
        const Expected e = textFrame(l.layer(), r.getRect(), c.lines, {{0, 6}, {0, 14}}, c.states);
        ASSERT_EQ(r.drawText(c.text, 0, true), 0);
        EXPECT_EQ(e.differs(l.layer()), "");
        // The reversed glyphs show: white ink inside black boxes.
        const int top = c.lines.size() == 1 ? 0 : 8;
        int white = 0, black = 0;
        for (int y = top; y < top + 7; ++y)
            for (int x = 0; x < 11; ++x) (pixelAt(l.layer(), x, y) ? white : black)++;
        EXPECT_GT(white, 10);
        EXPECT_GT(black, 10);
    }
}

TEST(MiniLcdTextRegion, ForegroundBlinkSwapsWithThePhase) {
    HeldClock clock;
    Lcd l(64, 16, 1);
    Region& r = l.make(1, MINILCD::REGIONTYPE_TEXT, 0, 0, 40, 16);
    ASSERT_EQ(r.setFont(&sFont_Mixer6x7, 0, false, false, false), 0);
    const Expected shown = textFrame(l.layer(), r.getRect(), {"AB"}, {{0, 6}});
    Expected blank(l.layer());
    blank.fill(0, 0, 39, 15, kWhite);
    ASSERT_EQ(r.drawText("AB", 0, true), 0);
    ASSERT_EQ(r.setColor(MINILCD::COLORPAT_BLACK_ON_WHITE, true, false, MINILCD::BLINKSPEED_FAST), 0);
    struct Step {
        uint32_t at;
        bool blank;
        bool redrawn;
    };
    const Step steps[] = {{0, false, false},   {218, false, false}, {219, true, true},  {400, true, false},
                          {499, true, false},  {500, false, true},  {718, false, false}, {719, true, true}};
    uint32_t now = 0;
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << s.at << " ms");
        clock.advance(s.at - now);
        now = s.at;
        l.changed();
        ASSERT_EQ(r.run(0), 0);
        EXPECT_EQ((s.blank ? blank : shown).differs(l.layer()), "");
        EXPECT_EQ(!l.changed().isEmpty(), s.redrawn);
    }
    // Blinking off: the next run redraws once, in black.
    ASSERT_EQ(r.setColor(MINILCD::COLORPAT_BLACK_ON_WHITE, false, false, MINILCD::BLINKSPEED_SLOW), 0);
    ASSERT_EQ(r.run(0), 0);
    EXPECT_EQ(shown.differs(l.layer()), "");
    EXPECT_FALSE(l.changed().isEmpty());
    clock.advance(300);
    ASSERT_EQ(r.run(0), 0);
    EXPECT_TRUE(l.changed().isEmpty());
}

TEST(MiniLcdRegion, AttachingAndTheNullRegion) {
    Lcd l(32, 16, 1);
    MINILCD::BarRegion bar;
    EXPECT_EQ(bar.getFrameId(), -100);
    EXPECT_EQ(bar.drawBar(0, 1), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(bar.initialize(l.lcd.getFrameBuff(0), 4, 1, 1, 0, 5), MINILCD::MINILCD_E_RANGE);
    ASSERT_EQ(bar.initialize(l.lcd.getFrameBuff(0), 4, 1, 1, 5, 5), 0);
    EXPECT_EQ(bar.initialize(l.lcd.getFrameBuff(0), 9, 2, 2, 8, 8), 0);
    EXPECT_EQ(bar.getId(), 4);
    EXPECT_EQ(rectText(bar.getRect()), "(1, 1, 5, 5)");
    EXPECT_EQ(bar.getFrameId(), 0);

    Region& n = MINILCD::gNullRegion;
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.drawText("A", 0, true), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(n.drawBar(0, 1), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(n.drawBitmap(0, nullptr, 0), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(n.resize(0, 0, 1, 1), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(n.clear(), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(n.setColor(MINILCD::COLORPAT_BLACK_ON_WHITE, true, true, MINILCD::BLINKSPEED_FAST), 0);
    EXPECT_EQ(n.run(0), 0);
    EXPECT_EQ(n.initialize(l.lcd.getFrameBuff(0), 1, 0, 0, 4, 4), 0);
    EXPECT_EQ(n.getFrameId(), -100);
}

// ---- bitmaps --------------------------------------------------------------------------------

struct WireCase {
    const char* name;
    uint8_t bpp;
    std::vector<std::vector<uint8_t>> pieces;  // in order; each piece's offset follows the bytes before
    std::vector<int32_t> results;
    std::vector<uint8_t> drawn;  // 4 x 3 pixels (1 bit: lit or not), empty: nothing drawn
    int firstOffset = 0;
};

std::vector<uint8_t> web12() { return {0, 1, 2, 3, 40, 41, 42, 43, 200, 201, 202, 215}; }

TEST(MiniLcdBitmapRegion, WireBitmapsAreGatheredAndDrawnOnceComplete) {
    using minilcdtest::wireBitmap;
    const std::vector<uint8_t> web = wireBitmap(4, 3, LCD_BITMAP_WEB, web12());
    const std::vector<uint8_t> head(web.begin(), web.begin() + 5), tail(web.begin() + 5, web.end());
    const int32_t R = MINILCD::MINILCD_E_RANGE, U = MINILCD::MINILCD_E_UNSUPPORTED;
    const WireCase cases[] = {
        {"web, one piece", 8, {web}, {0}, web12()},
        {"web, two pieces", 8, {head, tail}, {0, 0}, web12()},
        {"web at 16 bits", 16, {web}, {0}, web12()},
        {"web at 1 bit: lit where every channel is", 1, {web}, {0}, {0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1}},
        {"mono at 8 bits", 8, {wireBitmap(4, 3, LCD_BITMAP_MONO, {0xA0, 0x50, 0xF0})}, {0},
         {215, 0, 215, 0, 0, 215, 0, 215, 215, 215, 215, 215}},
        {"run-length at 8 bits", 8, {wireBitmap(4, 3, LCD_BITMAP_RLE, {0xF9, 0x20})}, {0},
         std::vector<uint8_t>(12, 0x20)},
        {"web with a key", 8, {wireBitmap(4, 3, LCD_BITMAP_WEB, web12(), 1, 2)}, {0},
         {0, 1, 0xFF, 3, 40, 41, 42, 43, 200, 201, 202, 215}},
        {"run-length cut short", 8, {wireBitmap(4, 3, LCD_BITMAP_RLE, {0xF5, 0x20})}, {R}, {}},
        {"run-length at 1 bit", 1, {wireBitmap(4, 3, LCD_BITMAP_RLE, {0xF9, 0x20})}, {U}, {}},
        {"mono at 1 bit", 1, {wireBitmap(4, 3, LCD_BITMAP_MONO, {0xA0, 0x50, 0xF0})}, {U}, {}},
        {"unknown format", 8, {wireBitmap(4, 3, 5, web12())}, {R}, {}},
        {"count that is not the size", 8, {wireBitmap(4, 3, LCD_BITMAP_WEB, std::vector<uint8_t>(11, 7))}, {R}, {}},
        {"larger than the region's buffer", 8, {wireBitmap(5, 5, LCD_BITMAP_WEB, std::vector<uint8_t>(25, 7))},
         {R}, {}},
        {"zero side", 8, {wireBitmap(0, 3, LCD_BITMAP_WEB, {})}, {R}, {}},
        {"key on a mono bitmap", 8, {wireBitmap(4, 3, LCD_BITMAP_MONO, {0xA0, 0x50, 0xF0}, 1, 0)}, {R}, {}},
        {"bytes past the bitmap", 8, {[] { auto b = wireBitmap(2, 2, LCD_BITMAP_WEB, {1, 2, 3, 4}); b.push_back(9); return b; }()},
         {R}, {}},
        {"a piece out of order", 8, {tail}, {R}, {}, 5},
        {"no bytes", 8, {{}}, {0}, {}},
    };
    for (const WireCase& c : cases) {
        SCOPED_TRACE(c.name);
        Lcd l(16, 8, c.bpp);
        Region& r = l.make(1, MINILCD::REGIONTYPE_BITMAP, 3, 2, 4, 3);
        const Expected before(l.layer());
        uint16_t offset = (uint16_t)c.firstOffset;
        for (size_t i = 0; i < c.pieces.size(); ++i) {
            const std::vector<uint8_t>& p = c.pieces[i];
            EXPECT_EQ(r.drawBitmap(offset, p.empty() ? nullptr : p.data(), p.size()), c.results[i]) << "piece " << i;
            if (i + 1 < c.pieces.size()) EXPECT_EQ(before.differs(l.layer()), "");
            offset = (uint16_t)(offset + p.size());
        }
        Expected e = before;
        if (!c.drawn.empty()) {
            T_COLOR colour;
            for (int i = 0; i < 12; ++i) {
                uint32_t v = c.drawn[i];
                if (c.bpp == 16) {
                    // The web colour's RGB565 form, as the 16-bit set converts it.
                    lcd_MakeColor(&colour, ubDepth6to256[ubSplitWebColor[v][0]], ubDepth6to256[ubSplitWebColor[v][1]],
                                  ubDepth6to256[ubSplitWebColor[v][2]]);
                    v = colour.usRGB565;
                }
                if (v == 0xFF) continue;  // keyed out
                e.set(3 + i % 4, 2 + i / 4, v);
            }
        }
        EXPECT_EQ(e.differs(l.layer()), "");
    }
}

}  // namespace
