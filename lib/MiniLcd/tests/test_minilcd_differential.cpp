// One script of mini-LCD calls run through the direct front end and through
// the command packets (writer, loopback, receivers): every tick, every LCD
// reports the same rectangle and holds the same pixels on both sides. LCDs
// at 1, 8 and 16 bits per pixel with popups, animations, texts (one longer
// than a packet), bars, bitmaps (one longer than a packet) and blinking; the
// last frames are checked at known pixels and written as PNG files.
#include <gtest/gtest.h>

#include <functional>

#include "MiniLcd/MiniLcdDirectApi.h"
#include "lcd_test_png.h"
#include "minilcd_test_model.h"

namespace {

using namespace MINILCD;
using minilcdtest::FrameRecorder;
using minilcdtest::HeldClock;
using minilcdtest::rectText;

struct LcdSpec {
    // The pair (cpu, lcd) addresses an LCD in the calls below. The LCD's index in kLcds is a
    // separate number, which also picks its recorder in directFrames and remoteFrames.
    uint8_t cpu, lcd;
    uint16_t width, height;
    uint8_t bpp;
};

// CPU 0 carries two LCDs and CPU 1 carries one, so index 2 here is LCD 0 of CPU 1. The script
// writes these addresses out by hand, so reordering the table or changing a size means changing
// the script and the pixel checks too.
const LcdSpec kLcds[] = {{0, 0, 128, 64, 1}, {0, 1, 160, 80, 16}, {1, 0, 96, 48, 8}};

// Both ends of the script: the direct front end with its callbacks, and the
// remote one whose sub-CPU models report to theirs.
struct Sides {
    MiniLcdDirectApi direct;
    // Declared before remote, so the sub-CPU models are built first and destroyed after it. The
    // remote front end does not outlive the models its packets reach.
    minilcdtest::SubCpus sub{2};
    minilcdtest::LoopbackRemoteApi remote;
    FrameRecorder directFrames[3], remoteFrames[3];

    Sides() {
        EXPECT_EQ(direct.initialize(2), 0);
        EXPECT_EQ(remote.initialize(2), 0);
        // The loopback needs the receivers before the first call made through both().
        remote.attach(sub.receivers());
    }
    // The same call on both. A failure reads differently: the writer refuses
    // what it checks itself, and the reader answers 0x80000004 for a model's refusal.
    void both(const std::function<int32_t(IMiniLcdApi&)>& call, int32_t directStatus = 0,
              int32_t remoteStatus = 0) {
        // Runs the call to its end on the direct side, then again on the remote side. That is why
        // the lambdas may capture locals and loop variables by reference. EXPECT lets the script
        // go on after a wrong status, so later differences are reported as well.
        EXPECT_EQ(call(direct), directStatus);
        EXPECT_EQ(call(remote), remoteStatus);
    }
    // Run this after initCPU for both CPUs and before the first tick. The frame counts checked
    // after each tick hold only if both recorders are in place from the start.
    void makeLcds() {
        for (int i = 0; i < 3; ++i) {
            const LcdSpec& s = kLcds[i];
            EXPECT_EQ(direct.makeLCD(s.cpu, s.lcd, s.width, s.height, s.bpp, &directFrames[i]), 0);
            EXPECT_EQ(remote.makeLCD(s.cpu, s.lcd, s.width, s.height, s.bpp, nullptr), 0);
            // An LCD made by a packet has no callback: the sub-CPU's application sets one.
            sub.model(s.cpu).getCompositeFrameBuff(s.lcd).setCallback(&remoteFrames[i]);
        }
    }
    // One advance of the shared clock serves both sides, so blinking and animations are worked out
    // for the same moment. A single onTimer covers both CPUs on the direct side, while the remote
    // side has one model per CPU and must run each of them.
    void tick(HeldClock& clock, uint32_t ms) {
        clock.advance(ms);
        EXPECT_EQ(direct.onTimer(0), 0);
        for (size_t c = 0; c < sub.count(); ++c) EXPECT_EQ(sub.model(c).onTimer(0), 0);
    }
};

// The modulus keeps each byte an index from 0 to 215, the size of the web palette. Pixel (3, 6)
// gives 21 + 216 = 237, which wraps to 21. Neighbouring pixels differ, so a shifted or lost byte
// shows up.
std::vector<uint8_t> webBitmap(uint16_t w, uint16_t h) {
    std::vector<uint8_t> px;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) px.push_back((uint8_t)((x * 7 + y * 36) % 216));
    return minilcdtest::wireBitmap(w, h, LCD_BITMAP_WEB, px);
}

// Turns recorded frame bytes into one number per pixel, row after row, so pixel (x, y) is element
// y * width + x. The bytes must hold a whole frame of the LCD described by s.
std::vector<uint32_t> pixelsOf(const LcdSpec& s, const std::vector<uint8_t>& bytes) {
    T_IMAGEAREA a{};
    // The cast only satisfies the type of pBuffer. The pixels are just read here, and the area
    // borrows the vector's memory until the function returns.
    a.pBuffer = const_cast<uint8_t*>(bytes.data());
    a.usWidth = s.width;
    a.usHeight = s.height;
    // A depth other than 1 or 8 is read as 16 bits, and layoutOf chooses in the same way. A new
    // depth in kLcds needs a branch in both functions.
    a.ubFormat = s.bpp == 1 ? LCD_FORMAT_1BPP : s.bpp == 8 ? LCD_FORMAT_8BPP : LCD_FORMAT_16BPP;
    std::vector<uint32_t> out;
    for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) out.push_back(minilcdtest::pixelAt(a, x, y));
    return out;
}

lcdtest::Layout layoutOf(const LcdSpec& s) {
    return s.bpp == 1 ? lcdtest::Layout::MonoRows : s.bpp == 8 ? lcdtest::Layout::Web : lcdtest::Layout::Rgb565;
}

// Builds the scene on both sides, then plays 60 ticks of 37 ms. Calls made in round t come before
// that round's tick, so their effect is in frames[t]. The comparison inside the loop shows that
// the sides agree. The checks after it look only at the direct side's frames, which is enough
// because the remote ones have already been found equal.
TEST(MiniLcdFrontEnds, DirectAndRemoteComposeAlikeEveryTick) {
    HeldClock clock;
    Sides s;
    s.both([](IMiniLcdApi& a) { return a.initCPU(0, 2, 4); });
    s.both([](IMiniLcdApi& a) { return a.initCPU(1, 1, 0); });
    s.makeLcds();

    // CPU 0, LCD 0: 1 bit. A title, a level bar, a web bitmap and a popup with a text.
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 1, 0, REGIONTYPE_TEXT, 40, 0, 0, 128, 14); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(0, 0, 1, 2, ENCTYPE_SINGLE_BYTE, XALIGN_CENTER, YALIGN_CENTER, true, false, false, 0, 0);
    });
    s.both([](IMiniLcdApi& a) { return a.drawRegionText(0, 0, 1, "CH 1 \x1b[Rmmute\x1b[0m"); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 2, 0, REGIONTYPE_BAR, 0, 0, 20, 100, 8); });
    s.both([](IMiniLcdApi& a) { return a.setRegionBarType(0, 0, 2, BARTYPE_ROUNDED, BARDIR_RIGHT); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 3, 0, REGIONTYPE_BITMAP, 0, 108, 18, 16, 16); });
    const std::vector<uint8_t> small = webBitmap(16, 16);
    s.both([&](IMiniLcdApi& a) { return a.drawRegionBitmap(0, 0, 3, small.data(), small.size()); });
    s.both([](IMiniLcdApi& a) { return a.makePopup(0, 0, 1, 60, 24); });
    // The fourth argument places the region: 1 is the popup made just above, 0 the base layer. The
    // region has the popup's full size of 60 x 24, so its text and background cover the whole
    // popup.
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 10, 1, REGIONTYPE_TEXT, 20, 0, 0, 60, 24); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(0, 0, 10, 8, ENCTYPE_UTF8, XALIGN_CENTER, YALIGN_CENTER, false, false, false, 0, 0);
    });
    s.both([](IMiniLcdApi& a) { return a.setRegionColor(0, 0, 10, COLORPAT_WHITE_ON_BLACK, BLINKSPEED_SLOW, false, false); });
    s.both([](IMiniLcdApi& a) { return a.drawRegionText(0, 0, 10, "Scene 12"); });
    // The popup is 60 wide, so at x = -60 it spans columns -60 to -1 and starts just outside the
    // left edge. The glide to x = 34 centres it on the 128 columns, since (128 - 60) / 2 = 34.
    s.both([](IMiniLcdApi& a) { return a.movePopup(0, 0, 1, -60, 36); });
    s.both([](IMiniLcdApi& a) { return a.showPopup(0, 0, 1, true); });
    s.both([](IMiniLcdApi& a) { return a.animatePopup(0, 0, 1, 34, 36, TimeLine::TIMELINE_EASE_OUT, 2, false); });

    // CPU 0, LCD 1: 16 bits. A long text, three bar types, a blinking text, a mono bitmap.
    std::string longText;
    // Ten entries of 7 characters and thirty of 8 make 310 in all, with a line break after every
    // third entry. The assertion below keeps the text over 249 characters if the loop is changed.
    for (int i = 0; i < 40; ++i) longText += "Line " + std::to_string(i) + (i % 3 == 2 ? "\n" : " ");
    ASSERT_GT(longText.size(), 249u);
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 1, 1, 0, REGIONTYPE_TEXT, 255, 0, 0, 160, 40); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(0, 1, 1, 7, ENCTYPE_UTF8, XALIGN_LEFT, YALIGN_TOP, false, true, false, 2, 0);
    });
    s.both([&](IMiniLcdApi& a) { return a.drawRegionText(0, 1, 1, longText.c_str()); });
    for (uint8_t t = 1; t <= 3; ++t) {
        // Type t goes into region 1 + t, so types 1, 2 and 3 use regions 2, 3 and 4. Their left
        // edges are at x = 4, 18 and 32, and a width of 10 leaves four columns between them.
        s.both([&](IMiniLcdApi& a) { return a.makeRegion(0, 1, (uint8_t)(1 + t), 0, REGIONTYPE_BAR, 0, (short)(4 + 14 * (t - 1)), 42, 10, 36); });
        s.both([&](IMiniLcdApi& a) { return a.setRegionBarType(0, 1, (uint8_t)(1 + t), (BARTYPE)t, BARDIR_UP); });
    }
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 1, 8, 0, REGIONTYPE_TEXT, 16, 50, 44, 70, 16); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(0, 1, 8, 4, ENCTYPE_SINGLE_BYTE, XALIGN_RIGHT, YALIGN_BOTTOM, false, false, false, 1, 1);
    });
    s.both([](IMiniLcdApi& a) { return a.drawRegionText(0, 1, 8, "-12.5"); });
    s.both([](IMiniLcdApi& a) { return a.setRegionColor(0, 1, 8, COLORPAT_BLACK_ON_WHITE, BLINKSPEED_FAST, false, true); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 1, 9, 0, REGIONTYPE_BITMAP, 0, 130, 44, 24, 24); });
    std::vector<uint8_t> mono;
    // A row of 24 pixels takes 3 bytes, so the bitmap has 72. The row number is mixed into the
    // pattern: row 0 is 0x55, row 1 is 0xAA ^ 0x09 = 0xA3. Swapped or skipped rows would therefore
    // change the picture.
    for (int y = 0; y < 24; ++y)
        for (int b = 0; b < 3; ++b) mono.push_back((uint8_t)(y % 2 ? 0xAA : 0x55) ^ (uint8_t)(y * 9));
    const std::vector<uint8_t> monoWire = minilcdtest::wireBitmap(24, 24, LCD_BITMAP_MONO, mono);
    s.both([&](IMiniLcdApi& a) { return a.drawRegionBitmap(0, 1, 9, monoWire.data(), monoWire.size()); });
    // LEDs and contrast are not part of the recorded frames, so for these three calls only the
    // returned statuses are tested.
    s.both([](IMiniLcdApi& a) { return a.setLED(0, 255, 100, 200, 300, 400); });
    s.both([](IMiniLcdApi& a) { return a.blinkLED(0, 2, LIGHTBLINK_FADE_UP_DOWN, 1000, 0, 0, 0); });
    s.both([](IMiniLcdApi& a) { return a.setContrast(0, 255, 80); });

    // CPU 1, LCD 0: 8 bits. A run-length bitmap, a web bitmap of more than one packet, a bouncing popup.
    s.both([](IMiniLcdApi& a) { return a.makeRegion(1, 0, 1, 0, REGIONTYPE_BITMAP, 0, 0, 0, 48, 20); });
    std::vector<uint8_t> rle;
    // Each row is one run of three bytes: the marker 0xFE, the length less one (0x2F is 47, for 48
    // pixels) and the colour. Row i gets colour i * 10, so 60 bytes describe 960 pixels and the
    // last row holds 190. The final checks read these colours back.
    for (int i = 0; i < 20; ++i) {
        rle.push_back(0xFE);
        rle.push_back(0x2F);  // 48 pixels
        rle.push_back((uint8_t)(i * 10));
    }
    const std::vector<uint8_t> rleWire = minilcdtest::wireBitmap(48, 20, LCD_BITMAP_RLE, rle);
    s.both([&](IMiniLcdApi& a) { return a.drawRegionBitmap(1, 0, 1, rleWire.data(), rleWire.size()); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(1, 0, 2, 0, REGIONTYPE_BITMAP, 0, 50, 0, 24, 16); });
    const std::vector<uint8_t> big = webBitmap(24, 16);
    // The 24 x 16 pixels alone take 384 bytes. The assertion makes sure that this bitmap stays too
    // long for a single packet.
    ASSERT_GT(big.size(), 248u);
    s.both([&](IMiniLcdApi& a) { return a.drawRegionBitmap(1, 0, 2, big.data(), big.size()); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(1, 0, 3, 0, REGIONTYPE_BAR, 0, 0, 40, 96, 8); });
    s.both([](IMiniLcdApi& a) { return a.setRegionBarType(1, 0, 3, BARTYPE_MARKER, BARDIR_LEFT); });
    s.both([](IMiniLcdApi& a) { return a.makePopup(1, 0, 4, 30, 12); });
    // Region 4 lies in popup 4. Both can exist because popups and regions are numbered separately.
    s.both([](IMiniLcdApi& a) { return a.makeRegion(1, 0, 4, 4, REGIONTYPE_TEXT, 8, 0, 0, 30, 12); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(1, 0, 4, 0, ENCTYPE_SINGLE_BYTE, XALIGN_CENTER, YALIGN_CENTER, false, false, false, 0, 0);
    });
    s.both([](IMiniLcdApi& a) { return a.drawRegionText(1, 0, 4, "ON AIR"); });
    s.both([](IMiniLcdApi& a) { return a.setRegionColor(1, 0, 4, COLORPAT_BLACK_ON_WHITE, BLINKSPEED_NORMAL, true, true); });
    s.both([](IMiniLcdApi& a) { return a.showPopup(1, 0, 4, true); });
    s.both([](IMiniLcdApi& a) { return a.animatePopup(1, 0, 4, 60, 20, TimeLine::TIMELINE_BOUNCE, 3, true); });

    // Refusals answer alike and change nothing.
    s.both([](IMiniLcdApi& a) { return a.showPopup(1, 0, 9, true); }, MINILCD_E_SOME_FAILED, MINILCD_E_NOT_FOUND);
    s.both([](IMiniLcdApi& a) { return a.makePopup(0, 0, 0, 4, 4); }, MINILCD_E_SOME_FAILED, MINILCD_E_RANGE);

    for (int t = 0; t < 60; ++t) {
        SCOPED_TRACE(testing::Message() << "tick " << t);
        // The step of 37 is odd, so levels repeat only after 256 rounds and each of the 60 ticks
        // draws a new one. At t = 59 the level is 2183 % 256 = 135, the value the bar checks at
        // the end rely on.
        const uint8_t level = (uint8_t)((t * 37) % 256);
        s.both([&](IMiniLcdApi& a) { return a.drawRegionBar(0, 0, 2, 0, level); });
        s.both([&](IMiniLcdApi& a) { return a.drawRegionBar(0, 1, 2, 0, (uint8_t)(255 - level)); });
        // This bar is a span that does not start at zero. Halving the level keeps its start at or
        // below its end, for example 67 to 135 in the last round.
        s.both([&](IMiniLcdApi& a) { return a.drawRegionBar(0, 1, 3, (uint8_t)(level / 2), level); });
        s.both([&](IMiniLcdApi& a) { return a.drawRegionBar(0, 1, 4, 0, level); });
        // The call goes on after deleteObjects(1, 0) in round 45, and both sides must still answer
        // 0.
        s.both([&](IMiniLcdApi& a) { return a.drawRegionBar(1, 0, 3, 0, level); });
        if (t == 20) s.both([](IMiniLcdApi& a) { return a.showPopup(0, 0, 1, false); });
        if (t == 25) s.both([](IMiniLcdApi& a) { return a.resizeRegion(0, 0, 2, 0, 20, 60, 10); });
        // The text changes while the popup is hidden, between its hiding at 20 and its return at
        // 31. The new text must be there when the popup comes back.
        if (t == 30) s.both([](IMiniLcdApi& a) { return a.drawRegionText(0, 0, 10, "Scene 13"); });
        if (t == 31) s.both([](IMiniLcdApi& a) { return a.showPopup(0, 0, 1, true); });
        if (t == 40) s.both([](IMiniLcdApi& a) { return a.clearRegion(0, 1, 9); });
        // The rebuild is spread over three ticks: first the objects go, then a text region exists
        // without a font, then it gets its font and text. Each of these states is composed and
        // compared once.
        if (t == 45) s.both([](IMiniLcdApi& a) { return a.deleteObjects(1, 0); });
        if (t == 46) s.both([](IMiniLcdApi& a) { return a.makeRegion(1, 0, 5, 0, REGIONTYPE_TEXT, 20, 10, 30, 80, 12); });
        if (t == 47) {
            s.both([](IMiniLcdApi& a) {
                return a.setRegionFont(1, 0, 5, 2, ENCTYPE_SINGLE_BYTE, XALIGN_LEFT, YALIGN_TOP, false, false, false, 0, 0);
            });
            s.both([](IMiniLcdApi& a) { return a.drawRegionText(1, 0, 5, "Restart"); });
        }
        s.tick(clock, 37);
        for (int i = 0; i < 3; ++i) {
            // Each LCD must report exactly one frame per tick, even if nothing on it changed.
            // ASSERT is needed here, as back() on an empty vector would be undefined.
            ASSERT_EQ(s.directFrames[i].frames.size(), (size_t)t + 1) << "LCD " << i;
            ASSERT_EQ(s.remoteFrames[i].frames.size(), (size_t)t + 1) << "LCD " << i;
            const FrameRecorder::Frame& d = s.directFrames[i].frames.back();
            const FrameRecorder::Frame& r = s.remoteFrames[i].frames.back();
            ASSERT_EQ(rectText(d.rect), rectText(r.rect)) << "LCD " << i;
            // Comparing inside ASSERT_TRUE keeps a failure short, where ASSERT_EQ would print the
            // contents of both buffers.
            ASSERT_TRUE(d.pixels == r.pixels) << "LCD " << i;
        }
    }
    // The first tick must report the whole LCD, whatever small areas the script drew before it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(rectText(s.directFrames[i].frames[0].rect),
                                          rectText(FrameRect::of(0, 0, kLcds[i].width, kLcds[i].height)));

    // Known pixels of the last frames.
    const std::vector<uint32_t> lcd0 = pixelsOf(kLcds[0], s.directFrames[0].frames.back().pixels);
    const std::vector<uint32_t> lcd2 = pixelsOf(kLcds[2], s.directFrames[2].frames.back().pixels);
    auto at = [](const std::vector<uint32_t>& px, const LcdSpec& l, int x, int y) { return px[(size_t)y * l.width + x]; };
    EXPECT_EQ(s.direct.getFrameBuff(0, 0, 1).getX(), 34);  // the glide ended at its target
    // Pixels at 1 bit are 0 or 1, so a sum counts the white ones. Of the popup's 1440 pixels fewer
    // than 720 may be white, and swapped colours would break that limit. The glide crossed columns
    // 0 to 33, so any trail it left there would raise besideInk above zero.
    int popupInk = 0, besideInk = 0;
    for (int y = 36; y < 60; ++y) {
        for (int x = 34; x < 94; ++x) popupInk += (int)at(lcd0, kLcds[0], x, y);  // white text on black
        for (int x = 0; x < 34; ++x) besideInk += (int)at(lcd0, kLcds[0], x, y);  // the base layer, cleared
    }
    EXPECT_GT(popupInk, 20);
    EXPECT_LT(popupInk, 60 * 24 / 2);
    EXPECT_EQ(besideInk, 0);
    // The rounded bar, resized to 60 x 10 at (0, 20), last drawn to 135: its right end at 2 + 29.
    EXPECT_EQ(at(lcd0, kLcds[0], 0, 20), 1u);   // a corner of the outline, in the background
    EXPECT_EQ(at(lcd0, kLcds[0], 1, 20), 0u);   // the outline
    // The right outline is at 60 - 1 = 59 after the resize. Before it, the bar was 100 wide and
    // this column lay inside.
    EXPECT_EQ(at(lcd0, kLcds[0], 59, 25), 0u);
    EXPECT_EQ(at(lcd0, kLcds[0], 3, 23), 0u);   // the bar
    EXPECT_EQ(at(lcd0, kLcds[0], 31, 24), 0u);
    EXPECT_EQ(at(lcd0, kLcds[0], 32, 24), 1u);  // beyond its end
    // Row y was coded with colour y * 10, so row 19 must read 190. The text region made after the
    // deletion starts at row 30 and does not reach these rows.
    for (int y = 0; y < 20; ++y)                              // the run-length rows survive deleteObjects
        EXPECT_EQ(at(lcd2, kLcds[2], 5, y), (uint32_t)(y * 10)) << y;

    // Saves two pictures per LCD from the direct side: the last frame and frames[10], which is the
    // eleventh tick. An empty path from savePng counts as a failure.
    for (int i = 0; i < 3; ++i) {
        const LcdSpec& l = kLcds[i];
        const QString path = lcdtest::savePng(
            lcdtest::frameImage(layoutOf(l), l.width, l.height, pixelsOf(l, s.directFrames[i].frames.back().pixels)),
            "model_lcd" + std::to_string(i) + "_" + std::to_string(l.bpp) + "bpp");
        EXPECT_FALSE(path.isEmpty());
        const QString first = lcdtest::savePng(
            lcdtest::frameImage(layoutOf(l), l.width, l.height, pixelsOf(l, s.directFrames[i].frames[10].pixels)),
            "model_lcd" + std::to_string(i) + "_tick10");
        EXPECT_FALSE(first.isEmpty());
    }
}

// Uses one LCD and its own recorders instead of makeLcds, because the first makeRegion must run
// while no LCD exists. Three ticks then show the three kinds of report: the whole LCD, nothing,
// and a single region.
TEST(MiniLcdFrontEnds, FirstTheWholeLcdThenOnlyTheChangedBar) {
    HeldClock clock;
    Sides s;
    s.both([](IMiniLcdApi& a) { return a.initCPU(0, 1, 0); });
    s.both([](IMiniLcdApi& a) { return a.initCPU(1, 1, 0); });
    FrameRecorder direct, remote;
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 1, 0, REGIONTYPE_BAR, 0, 0, 0, 4, 4); },
           MINILCD_E_SOME_FAILED, MINILCD_E_NOT_FOUND);  // no LCD yet
    EXPECT_EQ(s.direct.makeLCD(0, 0, 128, 64, 1, &direct), 0);
    EXPECT_EQ(s.remote.makeLCD(0, 0, 128, 64, 1, nullptr), 0);
    // The sub-CPU's LCD exists only once the makeLCD packet has been handled, so its callback is
    // set after that call and before the first tick.
    s.sub.model(0).getCompositeFrameBuff(0).setCallback(&remote);
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 1, 0, REGIONTYPE_BAR, 0, 20, 10, 8, 40); });
    s.both([](IMiniLcdApi& a) { return a.makeRegion(0, 0, 2, 0, REGIONTYPE_TEXT, 8, 40, 10, 60, 10); });
    s.both([](IMiniLcdApi& a) {
        return a.setRegionFont(0, 0, 2, 2, ENCTYPE_SINGLE_BYTE, XALIGN_LEFT, YALIGN_TOP, false, false, false, 0, 0);
    });
    s.both([](IMiniLcdApi& a) { return a.drawRegionText(0, 0, 2, "-inf"); });
    // The first tick reports everything drawn so far. Nothing changes before the second, which
    // must still call back, with the empty rectangle.
    s.tick(clock, 10);
    s.tick(clock, 10);
    s.both([](IMiniLcdApi& a) { return a.drawRegionBar(0, 0, 1, 0, 100); });
    s.tick(clock, 10);
    for (FrameRecorder* f : {&direct, &remote}) {
        ASSERT_EQ(f->frames.size(), 3u);
        EXPECT_EQ(rectText(f->frames[0].rect), "(0, 0, 127, 63)");
        EXPECT_EQ(rectText(f->frames[1].rect), "(0, 0, -1, -1)");
        // The bar at (20, 10) is 8 x 40, so its last column is 20 + 8 - 1 = 27 and its last row 10
        // + 40 - 1 = 49. The text begins at column 40, so a report that included it would be
        // wider.
        EXPECT_EQ(rectText(f->frames[2].rect), "(20, 10, 27, 49)");
    }
    EXPECT_TRUE(direct.frames[2].pixels == remote.frames[2].pixels);
}

}  // namespace
