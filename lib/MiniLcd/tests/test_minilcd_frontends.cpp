// The direct front end: CPU ranges and their failures, animation intervals,
// fonts by id with the text position, whole texts, and the timer over CPUs
// of which one was never initialised.
#include <gtest/gtest.h>

#include "MiniLcd/MiniLcdDirectApi.h"
#include "MiniLcd/TextRegion.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::MiniLcdDirectApi;
using minilcdtest::FrameRecorder;
using minilcdtest::HeldClock;
using minilcdtest::rectText;

// The static_cast is unchecked, so pass the id of one existing CPU: getCompositeFrameBuff answers
// 255 or an id past the end with a null buffer, not with an LCD of that CPU.
MINILCD::MiniLcdFrameBuff& lcdOf(const MiniLcdDirectApi& d, uint8_t cpu, uint8_t lcd) {
    return static_cast<MINILCD::MiniLcdFrameBuff&>(d.getCompositeFrameBuff(cpu, lcd));
}

TEST(MiniLcdDirectApi, ModelsAndCpuRanges) {
    MiniLcdDirectApi d;
    // A refused initialize leaves the object uninitialised, which is why the next calls answer
    // NOT_READY and initialize(2) can still succeed.
    EXPECT_EQ(d.initialize(0), MINILCD::MINILCD_E_NO_MEMORY);
    EXPECT_EQ(d.stopLCD(0, 0), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(d.syncTrigger(1), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(d.onTimer(0), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(d.initCPU(0, 1, 0), MINILCD::MINILCD_E_NOT_READY);
    ASSERT_EQ(d.initialize(2), 0);
    EXPECT_EQ(d.initialize(2), MINILCD::MINILCD_E_TWICE);
    // Elsewhere 255 addresses all CPUs at once, but initCPU takes a single CPU and treats 255 as
    // out of range, just like id 2 of a set of two.
    EXPECT_EQ(d.initCPU(255, 1, 0), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(d.initCPU(2, 1, 0), MINILCD::MINILCD_E_RANGE);
    // The CPU id is valid, so the refusal of zero LCDs comes back as SOME_FAILED. CPU 0 stays
    // uninitialised and the next call can still set it up.
    EXPECT_EQ(d.initCPU(0, 0, 0), MINILCD::MINILCD_E_SOME_FAILED);
    ASSERT_EQ(d.initCPU(0, 1, 0), 0);
    ASSERT_EQ(d.initCPU(1, 1, 0), 0);
    EXPECT_EQ(d.initCPU(1, 1, 0), MINILCD::MINILCD_E_SOME_FAILED);
    // With 255 the LCD is made on both CPUs. The stop below reaches both too, while the later
    // start addresses CPU 1 alone.
    ASSERT_EQ(d.makeLCD(255, 0, 32, 16, 1, nullptr), 0);
    EXPECT_EQ(d.stopLCD(255, 0), 0);
    EXPECT_FALSE(lcdOf(d, 0, 0).isLCDRunning());
    EXPECT_FALSE(lcdOf(d, 1, 0).isLCDRunning());
    EXPECT_EQ(d.startLCD(1, 0, false), 0);
    EXPECT_TRUE(lcdOf(d, 1, 0).isLCDRunning());
    EXPECT_EQ(d.stopLCD(2, 0), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(d.stopLCD(0, 1), MINILCD::MINILCD_E_SOME_FAILED);  // the model refuses its LCD id
    EXPECT_EQ(d.changeMode(255, (MINILCD::CPUMODE)3), MINILCD::MINILCD_E_SOME_FAILED);
    EXPECT_EQ(d.syncTrigger(0xFFFFFFFF), 0);

    MiniLcdDirectApi::IdRange r;
    EXPECT_EQ(d.getCpuIdRange(r, 255), 0);
    // Both ends are packed into one number: 0 and 2 give 2, while 1 and 2 give 12. The end is
    // exclusive, so CPU 1 is the range from 1 to 2. A refused id resets the range to the empty 0
    // to 0.
    EXPECT_EQ(r.first * 10 + r.end, 2);
    EXPECT_EQ(d.getCpuIdRange(r, 1), 0);
    EXPECT_EQ(r.first * 10 + r.end, 12);
    EXPECT_EQ(d.getCpuIdRange(r, 2), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(r.first * 10 + r.end, 0);
    EXPECT_TRUE(d.getCompositeFrameBuff(255, 0).isNull());
    EXPECT_TRUE(d.getCompositeFrameBuff(2, 0).isNull());
    EXPECT_FALSE(d.getFrameBuff(1, 0, 0).isNull());
    // True means outside the limits, and both limits belong to the range: 7 passes and 8 does not.
    EXPECT_TRUE(d.checkRangeOver(8, 0, 7));
    EXPECT_FALSE(d.checkRangeOver(7, 0, 7));
}

TEST(MiniLcdDirectApi, AnimationsByIntervalIndex) {
    HeldClock clock;
    MiniLcdDirectApi d;
    ASSERT_EQ(d.initialize(1), 0);
    ASSERT_EQ(d.initCPU(0, 1, 0), 0);
    ASSERT_EQ(d.makeLCD(0, 0, 128, 32, 8, nullptr), 0);
    ASSERT_EQ(d.makePopup(0, 0, 1, 10, 10), 0);
    ASSERT_EQ(d.showPopup(0, 0, 1, true), 0);
    // The reference is taken once and read after later timer calls, so it must show the live
    // position of the popup.
    const MINILCD::FrameBuff& popup = d.getFrameBuff(0, 0, 1);
    // Interval index 8 is past the end. The timer call 500 clock units later finds x still 0, so
    // the refused calls started no movement.
    EXPECT_EQ(d.animatePopup(0, 0, 1, 100, 0, MINILCD::TimeLine::TIMELINE_LINEAR, 8, false), MINILCD::MINILCD_E_RANGE);
    EXPECT_EQ(d.animatePopup(9, 0, 1, 100, 0, MINILCD::TimeLine::TIMELINE_LINEAR, 8, false), MINILCD::MINILCD_E_RANGE);
    clock.advance(500);
    d.onTimer(0);
    EXPECT_EQ(popup.getX(), 0);

    struct Glide {
        bool repeat;
        uint32_t at;
        int x;
    };
    // Interval index 4 lasts 1000 clock units, so the linear way from 0 to 100 is at 50 after 500.
    // A single run stays at 100 once it is over; a repeated one starts again, and 1500 is 500 into
    // its second round, hence 50.
    for (const Glide& g : {Glide{false, 500, 50}, Glide{false, 1000, 100}, Glide{false, 2500, 100},
                           Glide{true, 500, 50}, Glide{true, 1500, 50}}) {
        SCOPED_TRACE(testing::Message() << (g.repeat ? "repeated" : "once") << " at " << g.at);
        // Going back to x = 0 first gives each case the same start, even after the repeated glide
        // of the case before.
        ASSERT_EQ(d.movePopup(0, 0, 1, 0, 0), 0);
        ASSERT_EQ(d.animatePopup(0, 0, 1, 100, 0, MINILCD::TimeLine::TIMELINE_LINEAR, 4, g.repeat), 0);
        clock.advance(g.at);
        ASSERT_EQ(d.onTimer(0), 0);
        EXPECT_EQ(popup.getX(), g.x);
    }
    ASSERT_EQ(d.showPopup(0, 0, 1, false), 0);
    EXPECT_FALSE(popup.isVisible());
}

TEST(MiniLcdDirectApi, FontsByIdAndWholeTexts) {
    MiniLcdDirectApi d;
    ASSERT_EQ(d.initialize(1), 0);
    ASSERT_EQ(d.initCPU(0, 1, 0), 0);
    ASSERT_EQ(d.makeLCD(0, 0, 128, 32, 1, nullptr), 0);
    ASSERT_EQ(d.makeRegion(0, 0, 3, 0, MINILCD::REGIONTYPE_TEXT, 20, 0, 0, 100, 30), 0);
    EXPECT_EQ(d.setRegionFont(0, 0, 3, 15, MINILCD::ENCTYPE_UTF8, MINILCD::XALIGN_RIGHT, MINILCD::YALIGN_BOTTOM, false,
                              false, false, 2, 1),
              MINILCD::MINILCD_E_RANGE);
    ASSERT_EQ(d.setRegionFont(0, 0, 3, 7, MINILCD::ENCTYPE_UTF8, MINILCD::XALIGN_RIGHT, MINILCD::YALIGN_BOTTOM, true,
                              false, false, 2, 1),
              0);
    // This longer text is drawn first on purpose. The model m below never draws it, so pixels left
    // over from it would break the comparison of the two images.
    ASSERT_EQ(d.drawRegionText(0, 0, 3, "Gain \xC3\xA9"), 0);
    ASSERT_EQ(d.drawRegionText(0, 0, 3, "Pan"), 0);  // replaces
    auto& region = static_cast<MINILCD::TextRegion&>(lcdOf(d, 0, 0).getRegion(3));
    EXPECT_STREQ(region.getText(), "Pan");

    // The same through the model's own calls.
    MINILCD::MiniLcdApi m;
    ASSERT_EQ(m.initialize(1, 0), 0);
    ASSERT_EQ(m.makeLCD(0, 128, 32, 1, nullptr), 0);
    ASSERT_EQ(m.makeRegion(0, 3, 0, MINILCD::REGIONTYPE_TEXT, 20, 0, 0, 100, 30), 0);
    // The font passed here is the one that id 7 selects in the direct call. That call also covers
    // the alignment and offsets, which the model takes separately in setRegionTextPos.
    ASSERT_EQ(m.setRegionFont(0, 3, &sFont_MPlusHelvetica12, 2, true, false, false), 0);
    ASSERT_EQ(m.setRegionTextPos(0, 3, MINILCD::XALIGN_RIGHT, MINILCD::YALIGN_BOTTOM, 2, 1), 0);
    ASSERT_EQ(m.drawRegionText(0, 3, "Pan", 0, true), 0);
    T_IMAGEAREA a, b;
    ASSERT_EQ(d.getFrameBuff(0, 0, 0).getImageArea(a), 0);
    ASSERT_EQ(m.getFrameBuff(0, 0).getImageArea(b), 0);
    EXPECT_EQ(minilcdtest::pixelBytes(a), minilcdtest::pixelBytes(b));
    // Two images that were both still filled with 0xFF would also be equal, so this makes sure
    // something was drawn.
    EXPECT_NE(minilcdtest::pixelBytes(a), std::vector<uint8_t>(minilcdtest::pixelBytes(a).size(), 0xFF));
}

TEST(MiniLcdDirectApi, TimerServesTheCpusThatCan) {
    MiniLcdDirectApi d;
    FrameRecorder shown;
    ASSERT_EQ(d.initialize(2), 0);
    // CPU 0 is left out, so calls for all CPUs report SOME_FAILED while still doing their work on
    // CPU 1. The recorded frame shows that its LCD was made.
    ASSERT_EQ(d.initCPU(1, 1, 0), 0);
    EXPECT_EQ(d.makeLCD(255, 0, 16, 8, 16, &shown), MINILCD::MINILCD_E_SOME_FAILED);
    EXPECT_EQ(d.onTimer(0), MINILCD::MINILCD_E_SOME_FAILED);
    ASSERT_EQ(shown.frames.size(), 1u);
    // The corners are inclusive, so 15 and 7 cover the whole 16 by 8 LCD.
    EXPECT_EQ(rectText(shown.frames[0].rect), "(0, 0, 15, 7)");
    EXPECT_EQ(shown.frames[0].frameId, -1);
}

}  // namespace
