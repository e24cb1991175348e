// The controller model of one sub-CPU: counts, id ranges and their
// failures, LCDs with popups and regions, the timer tick's composition and
// reports, LEDs and their blink types, modes, and that ticks and drawing
// take no memory.
#include <gtest/gtest.h>

#include <functional>

#include "MiniLcd/MiniLcdApi.h"
#include "klib/klib_heap.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::FrameRect;
using MINILCD::MiniLcdApi;
using minilcdtest::FrameRecorder;
using minilcdtest::HeldClock;
using minilcdtest::rectText;

constexpr int32_t kRange = MINILCD::MINILCD_E_RANGE;
constexpr int32_t kSome = MINILCD::MINILCD_E_SOME_FAILED;
constexpr int32_t kNotReady = MINILCD::MINILCD_E_NOT_READY;

// A model of lcds LCDs of w x h, each reporting to its own recorder.
struct Model {
    // A controller with its LCDs already made. The recorders' addresses are handed to the
    // controller, so the vector must keep its size and a Model must not be copied or moved.
    MiniLcdApi api;
    std::vector<FrameRecorder> callbacks;

    // EXPECT is used because the ASSERT macros cannot return from a constructor; a failed setup is
    // reported, but the test body still runs.
    Model(uint8_t lcds, uint8_t leds, uint16_t w = 64, uint16_t h = 32, uint8_t bpp = 1) : callbacks(lcds) {
        EXPECT_EQ(api.initialize(lcds, leds), 0);
        for (uint8_t i = 0; i < lcds; ++i) EXPECT_EQ(api.makeLCD(i, w, h, bpp, &callbacks[i]), 0);
    }
    T_IMAGEAREA composite(uint8_t lcd) const {
        T_IMAGEAREA a;
        EXPECT_EQ(api.getCompositeFrameBuff(lcd).getImageArea(a), 0);
        return a;
    }
    // The rectangle the last tick reported for an LCD.
    std::string tick(uint8_t lcd = 0) {
        // Only this LCD's recorder is emptied, so exactly one frame afterwards means one report
        // from this tick. The other recorders keep collecting, which the last test uses for its
        // count.
        callbacks[lcd].frames.clear();
        EXPECT_EQ(api.onTimer(0), 0);
        // None or several reports give a text that equals no rectangle, so a comparison with a
        // rectangle fails in both cases.
        return callbacks[lcd].frames.size() == 1 ? rectText(callbacks[lcd].frames[0].rect) : "no single report";
    }
};

TEST(MiniLcdModel, CountsAndTheCallsBeforeInitialize) {
    struct CountCase {
        uint8_t lcds, leds;
        int32_t status;
    };
    // 255 is the id that addresses all LCDs, so a count stops at 254 and zero LCDs are refused
    // too. LEDs may number 0 or 255. After a refused call both counts read 0.
    for (const CountCase& c : {CountCase{0, 4, kRange}, CountCase{255, 4, kRange}, CountCase{2, 0, 0},
                               CountCase{254, 255, 0}}) {
        MiniLcdApi m;
        EXPECT_EQ(m.initialize(c.lcds, c.leds), c.status) << (int)c.lcds;
        EXPECT_EQ(m.isInitialized(), c.status == 0);
        EXPECT_EQ(m.getLcdNum(), c.status == 0 ? c.lcds : 0);
        EXPECT_EQ(m.getLedNum(), c.status == 0 ? c.leds : 0);
    }
    MiniLcdApi m;
    // Preset to values other than 0, so the checks after the loop show that a refused getter
    // overwrites its outputs with 0.
    uint8_t contrast = 9, brightness = 9;
    uint16_t b[4] = {1, 1, 1, 1};
    // Wrapped in lambdas so one loop can check them all. They capture by reference: the getters
    // write into contrast, brightness and b above.
    const std::vector<std::function<int32_t()>> calls = {
        [&] { return m.makeLCD(0, 8, 8, 1, nullptr); },
        [&] { return m.stopLCD(0); },
        [&] { return m.deleteObjects(0); },
        [&] { return m.makePopup(0, 1, 4, 4); },
        [&] { return m.showPopup(0, 0); },
        [&] { return m.makeRegion(0, 0, 0, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 4, 4); },
        [&] { return m.drawRegionBar(0, 0, 0, 9); },
        [&] { return m.setContrast(0, 3); },
        [&] { return m.getContrast(0, contrast); },
        [&] { return m.getBasicBrightness(brightness); },
        [&] { return m.setLED(0, 1, 2, 3, 4); },
        [&] { return m.getLED(0, b[0], b[1], b[2], b[3]); },
        [&] { return m.changeMode(MINILCD::CPUMODE_NORMAL); },
        [&] { return m.syncTrigger(5); },
        [&] { return m.onTimer(0); },
        [&] { return m.deleteAll(); },
    };
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i](), kNotReady) << "call " << i;
    EXPECT_EQ(contrast, 0);
    EXPECT_EQ(brightness, 0);
    EXPECT_EQ(b[0] + b[1] + b[2] + b[3], 0);
    EXPECT_FALSE(m.isLCDRunning(0));
    EXPECT_FALSE(m.isPopupVisible(0, 0));
    EXPECT_FALSE(m.isRegionExist(0, 0));
    // Looking up a frame buffer that does not exist returns a reference to an object that answers
    // isNull, so callers ask it instead of testing a pointer.
    EXPECT_TRUE(m.getCompositeFrameBuff(0).isNull());

    ASSERT_EQ(m.initialize(2, 0), 0);
    // A second initialize is refused until deleteAll has run; after that other counts are
    // accepted, as the last call of this test shows.
    EXPECT_EQ(m.initialize(2, 0), MINILCD::MINILCD_E_TWICE);
    // With no LEDs, id 0 is already past the end, while 255 addresses an empty set and succeeds.
    EXPECT_EQ(m.setLED(0, 1, 1, 1, 1), kRange);
    EXPECT_EQ(m.setLED(255, 1, 1, 1, 1), 0);  // all of none
    EXPECT_EQ(m.getBasicBrightness(brightness), 0);
    EXPECT_EQ(brightness, 255);
    ASSERT_EQ(m.deleteAll(), 0);
    EXPECT_EQ(m.getLcdNum(), 0);
    EXPECT_EQ(m.initialize(3, 1), 0);
}

TEST(MiniLcdModel, ObjectsComeFromHeapZeroWithTheirCounts) {
    Model m(3, 2);
    ASSERT_EQ(m.api.makeRegion(1, 4, 0, MINILCD::REGIONTYPE_TEXT, 10, 0, 0, 20, 8), 0);
    // The reference for LCD 0 is the first element of the array of LCDs, and its address is what
    // the storage functions are asked about.
    const void* lcds = &m.api.getCompositeFrameBuff(0);
    EXPECT_EQ(KLIB::GetStorageHeapId(lcds), 0);
    EXPECT_EQ(KLIB::GetStoragePayloadSize(lcds), 3u);  // elements, not bytes
    // Composite buffers are handed out by their base type, yet the array's stride is that of
    // MiniLcdFrameBuff. LCD 2 must lie two whole elements on.
    EXPECT_EQ((const void*)&m.api.getCompositeFrameBuff(2), (const void*)((const char*)lcds + 2 * sizeof(MINILCD::MiniLcdFrameBuff)));
    const void* base = &m.api.getFrameBuff(1, 0);
    EXPECT_EQ(KLIB::GetStoragePayloadSize(base), 1u);
    // The cast reaches getRegion, which is called on the derived type here. It holds only for an
    // LCD that was made, not for a null object.
    auto& lcd = static_cast<MINILCD::MiniLcdFrameBuff&>(m.api.getCompositeFrameBuff(1));
    EXPECT_EQ(KLIB::GetStoragePayloadSize(&lcd.getRegion(4)), 1u);
}

// Stops are counted for each LCD, and an LCD runs only while its count is zero. LCDs start out
// running once made.
TEST(MiniLcdModel, StoppingAndStartingByRange) {
    Model m(3, 0);
    EXPECT_EQ(m.api.stopLCD(3), kRange);
    EXPECT_EQ(m.api.stopLCD(255), 0);
    // Asked with 255, the question is whether all LCDs run: the answer stays false below although
    // LCD 1 has been started again.
    EXPECT_FALSE(m.api.isLCDRunning(255));
    EXPECT_EQ(m.api.startLCD(1, false), 0);
    EXPECT_FALSE(m.api.isLCDRunning(255));
    EXPECT_TRUE(m.api.isLCDRunning(1));
    EXPECT_FALSE(m.api.isLCDRunning(3));  // a refused id
    EXPECT_EQ(m.api.stopLCD(0), 0);       // LCD 0 now stopped twice
    // LCD 0 was stopped once with all and once alone, so a single start takes its count from 2 to
    // 1 and it stays stopped.
    EXPECT_EQ(m.api.startLCD(0, false), 0);
    EXPECT_FALSE(m.api.isLCDRunning(0));
    EXPECT_EQ(m.api.startLCD(0, true), 0);
    EXPECT_TRUE(m.api.isLCDRunning(0));
    // Starting a running LCD must leave its count at zero. Were it to go to -1, the single stop
    // below would only bring it back to 0 and the LCD would still run.
    EXPECT_EQ(m.api.startLCD(0, false), 0);  // never below zero
    EXPECT_EQ(m.api.stopLCD(0), 0);
    EXPECT_FALSE(m.api.isLCDRunning(0));

    MiniLcdApi unmade;
    ASSERT_EQ(unmade.initialize(2, 0), 0);
    ASSERT_EQ(unmade.makeLCD(1, 16, 16, 8, nullptr), 0);
    // One LCD's failure does not end the loop over all: the status tells of LCD 0, yet LCD 1 is
    // stopped.
    EXPECT_EQ(unmade.stopLCD(255), kSome);  // LCD 0 is not made; LCD 1 is still served
    EXPECT_FALSE(unmade.isLCDRunning(1));
    EXPECT_FALSE(unmade.isLCDRunning(0));
}

TEST(MiniLcdModel, MakingLcdsPopupsAndRegions) {
    Model m(3, 0);
    struct Step {
        const char* name;
        std::function<int32_t()> call;
        int32_t status;
    };
    MiniLcdApi& a = m.api;
    // The steps share one model and run in order: popup 1 has to exist before the region on it,
    // and region 3 before it is drawn. Ids outside their range give kRange; a valid id whose work
    // fails on an LCD gives kSome. Drawing a region that an LCD lacks is no failure, so drawing
    // region 3 on all LCDs succeeds although only LCD 1 has it.
    const Step steps[] = {
        {"an LCD made twice", [&] { return a.makeLCD(0, 64, 32, 1, nullptr); }, kSome},
        {"popup 0", [&] { return a.makePopup(0, 0, 10, 10); }, kRange},
        {"popup 0 of a refused LCD", [&] { return a.makePopup(9, 0, 10, 10); }, kRange},
        {"a refused LCD", [&] { return a.makePopup(9, 1, 10, 10); }, kRange},
        {"a popup without pixels", [&] { return a.makePopup(0, 1, 0, 10); }, kSome},
        {"popup 1 on every LCD", [&] { return a.makePopup(255, 1, 10, 10); }, 0},
        {"showing a popup never made", [&] { return a.showPopup(0, 7); }, kSome},
        {"moving it", [&] { return a.movePopup(0, 7, 1, 1); }, kSome},
        {"animating it", [&] { return a.animatePopup(0, 7, 1, 1, MINILCD::TimeLine::TIMELINE_LINEAR, 100, 1, false); },
         kSome},
        {"a refused curve", [&] { return a.animatePopup(0, 1, 1, 1, (MINILCD::TimeLine::TIMELINE_TYPE)10, 100, 1, false); },
         kSome},
        {"a region on a popup never made", [&] { return a.makeRegion(0, 3, 9, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 4, 4); },
         kSome},
        {"an unknown region type", [&] { return a.makeRegion(0, 3, 0, (MINILCD::REGIONTYPE)3, 0, 0, 0, 4, 4); }, kSome},
        {"a region without pixels", [&] { return a.makeRegion(0, 3, 0, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 4, 0); },
         kSome},
        {"a region on LCD 1's popup", [&] { return a.makeRegion(1, 3, 1, MINILCD::REGIONTYPE_BAR, 0, 2, 2, 4, 4); }, 0},
        {"drawing a region that exists nowhere", [&] { return a.drawRegionText(0, 9, "A", 0, true); }, 0},
        {"drawing where it exists", [&] { return a.drawRegionBar(255, 3, 0, 255); }, 0},
        {"a bar refused", [&] { return a.drawRegionBar(255, 3, 9, 1); }, kSome},
        {"text on a bar", [&] { return a.drawRegionText(1, 3, "A", 0, true); }, kSome},
        {"a refused LCD for a region", [&] { return a.clearRegion(3, 3); }, kRange},
    };
    for (const Step& s : steps) EXPECT_EQ(s.call(), s.status) << s.name;
    EXPECT_FALSE(a.isRegionExist(0, 9));
    EXPECT_FALSE(a.isRegionExist(200, 9));  // a refused id
    EXPECT_TRUE(a.isRegionExist(1, 3));
    // For 255 the region has to exist on all LCDs, and only LCD 1 has region 3.
    EXPECT_FALSE(a.isRegionExist(255, 3));
    EXPECT_TRUE(a.isPopupVisible(0, 0));  // the base layer
    EXPECT_FALSE(a.isPopupVisible(200, 0));
    EXPECT_FALSE(a.isPopupVisible(0, 7));  // on no LCD
    // Popups are hidden when made. Showing popup 1 on LCD 1 alone does not satisfy the question
    // for all LCDs; showing it on 255 does.
    EXPECT_FALSE(a.isPopupVisible(255, 1));
    EXPECT_EQ(a.showPopup(1, 1), 0);
    EXPECT_TRUE(a.isPopupVisible(1, 1));
    EXPECT_FALSE(a.isPopupVisible(255, 1));
    EXPECT_EQ(a.showPopup(255, 1), 0);
    EXPECT_TRUE(a.isPopupVisible(255, 1));
    // Popup 0 is the base layer and cannot be hidden, so its id is refused even for all LCDs.
    EXPECT_EQ(a.hidePopup(255, 0), kRange);

    uint8_t contrast = 7;
    EXPECT_EQ(a.setContrast(255, 40), 0);
    // Setting works for all LCDs at once, but reading takes a single one; the refused read still
    // writes 0 over the preset 7.
    EXPECT_EQ(a.getContrast(255, contrast), kRange);
    EXPECT_EQ(contrast, 0);
    EXPECT_EQ(a.getContrast(2, contrast), 0);
    EXPECT_EQ(contrast, 40);
    EXPECT_TRUE(a.getCompositeFrameBuff(255).isNull());
    EXPECT_EQ(a.getFrameBuff(1, 1).getFrameId(), 1);
    EXPECT_TRUE(a.getFrameBuff(1, 2).isNull());

    MiniLcdApi twoBits;
    ASSERT_EQ(twoBits.initialize(1, 0), 0);
    // A depth of 2 bits per pixel is refused, and the LCD is left unmade: it does not run and its
    // composite is the null object.
    EXPECT_EQ(twoBits.makeLCD(0, 128, 64, 2, nullptr), kSome);
    EXPECT_FALSE(twoBits.isLCDRunning(0));
    EXPECT_TRUE(twoBits.getCompositeFrameBuff(0).isNull());
}

TEST(MiniLcdModel, TicksComposeAndReportWhatChanged) {
    // Time moves only through advance, so the animation steps below come out exactly. The clock is
    // held before the model is built.
    HeldClock clock;
    Model m(1, 0, 128, 64, 1);
    MiniLcdApi& a = m.api;
    ASSERT_EQ(a.makeRegion(0, 1, 0, MINILCD::REGIONTYPE_BAR, 0, 10, 10, 20, 8), 0);
    ASSERT_EQ(a.makePopup(0, 2, 30, 20), 0);
    ASSERT_EQ(a.makeRegion(0, 2, 2, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 30, 20), 0);
    // The first tick reports the whole LCD. Rectangles are inclusive, so 128 x 64 ends at (127,
    // 63).
    EXPECT_EQ(m.tick(), "(0, 0, 127, 63)");
    // A tick without changes still reports once, with an empty rectangle whose right and bottom
    // are -1.
    EXPECT_EQ(m.tick(), "(0, 0, -1, -1)");
    ASSERT_EQ(a.drawRegionBar(0, 1, 0, 128), 0);
    // Just the region that was drawn: 10 + 20 - 1 = 29 and 10 + 8 - 1 = 17.
    EXPECT_EQ(m.tick(), "(10, 10, 29, 17)");
    // Drawing on a hidden popup, or moving it, changes nothing on the composite. Both take effect
    // when the popup is shown, at its new place.
    ASSERT_EQ(a.drawRegionBar(0, 2, 0, 255), 0);  // on the hidden popup
    EXPECT_EQ(m.tick(), "(0, 0, -1, -1)");
    ASSERT_EQ(a.movePopup(0, 2, 50, 30), 0);
    EXPECT_EQ(m.tick(), "(0, 0, -1, -1)");
    ASSERT_EQ(a.showPopup(0, 2), 0);
    EXPECT_EQ(m.tick(), "(50, 30, 79, 49)");
    EXPECT_EQ(minilcdtest::pixelAt(m.composite(0), 50, 30), 0u);  // the framed bar's outline
    ASSERT_EQ(a.animatePopup(0, 2, 90, 30, MINILCD::TimeLine::TIMELINE_LINEAR, 400, 1, false), 0);
    // A quarter of the 400 ms moves the popup a quarter of the 40 pixels, to x = 60. The old place
    // spans 50 to 79 and the new one 60 to 89, so the report runs from 50 to 89.
    clock.advance(100);
    EXPECT_EQ(m.tick(), "(50, 30, 89, 49)");  // from 50 to 60: one report of both places
    // Far past the end of the animation, so the position stops at the target: 60 to 89 is
    // uncovered and 90 to 119 covered. The tick after that has nothing left to report.
    clock.advance(1000);
    EXPECT_EQ(m.tick(), "(60, 30, 119, 49)");  // to the target at 90: apart, reported as their bounding box
    EXPECT_EQ(a.getFrameBuff(0, 2).getX(), 90);
    EXPECT_EQ(m.tick(), "(0, 0, -1, -1)");
}

TEST(MiniLcdModel, DeleteObjectsKeepsTheBaseLayerAndUncoversPopups) {
    Model m(1, 0, 64, 32, 8);
    MiniLcdApi& a = m.api;
    ASSERT_EQ(a.makeRegion(0, 1, 0, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 64, 32), 0);
    ASSERT_EQ(a.setRegionBarType(0, 1, MINILCD::BARTYPE_PLAIN, MINILCD::BARDIR_RIGHT), 0);
    // 128 of 255 over 64 pixels fills about 32 columns, which leaves x = 5 black and x = 60 white
    // for the checks below.
    ASSERT_EQ(a.drawRegionBar(0, 1, 0, 128), 0);  // the left half black, the right half white
    ASSERT_EQ(a.makePopup(0, 5, 20, 10), 0);
    ASSERT_EQ(a.makeRegion(0, 2, 5, MINILCD::REGIONTYPE_BAR, 0, 0, 0, 20, 10), 0);
    ASSERT_EQ(a.setRegionBarType(0, 2, MINILCD::BARTYPE_PLAIN, MINILCD::BARDIR_RIGHT), 0);
    ASSERT_EQ(a.drawRegionBar(0, 2, 0, 0), 0);  // all white
    // The popup was never moved, so it covers the base layer from (0, 0) to (19, 9), and pixel (5,
    // 5) shows its white.
    ASSERT_EQ(a.showPopup(0, 5), 0);
    m.tick();
    EXPECT_EQ(minilcdtest::pixelAt(m.composite(0), 5, 5), 215u);
    // Popups and regions go, but the pixels already drawn on the base layer stay. The next tick
    // has to recompose just the popup's former place, where the black half shows again.
    ASSERT_EQ(a.deleteObjects(0), 0);
    EXPECT_EQ(m.tick(), "(0, 0, 19, 9)");
    EXPECT_EQ(minilcdtest::pixelAt(m.composite(0), 5, 5), 0u);   // the base layer again
    EXPECT_EQ(minilcdtest::pixelAt(m.composite(0), 60, 5), 215u);
    EXPECT_FALSE(a.isRegionExist(0, 1));
    EXPECT_TRUE(a.getFrameBuff(0, 5).isNull());
    // The id is free again and may be given to a region of another type.
    EXPECT_EQ(a.makeRegion(0, 1, 0, MINILCD::REGIONTYPE_TEXT, 4, 0, 0, 8, 8), 0);
    EXPECT_TRUE(a.isRegionExist(0, 1));
}

TEST(MiniLcdModel, LedsMixTheirBrightnessByBlinkType) {
    struct LedCase {
        MINILCD::LIGHTBLINK_TYPE type;
        uint32_t at;
        uint16_t first;  // base 10, blink 110
    };
    // Most types are read on both sides of a switch, such as 494 and 495 ms for the slow blink.
    // Fades mix the two values: at 250 ms the upward fade gives 10 + 100 * 250 / 1000 = 35, and
    // the up and down fade, which peaks at 500 ms, gives 10 + 100 * 250 / 500 = 60. OFF and an
    // unknown type leave the base value.
    const LedCase cases[] = {
        {MINILCD::LIGHTBLINK_FADE_UP, 250, 35},     {MINILCD::LIGHTBLINK_FADE_UP, 990, 109},
        {MINILCD::LIGHTBLINK_SLOW, 494, 110},       {MINILCD::LIGHTBLINK_SLOW, 495, 10},
        {MINILCD::LIGHTBLINK_LONG_ON, 794, 110},    {MINILCD::LIGHTBLINK_LONG_ON, 795, 10},
        {MINILCD::LIGHTBLINK_FAST, 98, 110},        {MINILCD::LIGHTBLINK_FAST, 99, 10},
        {MINILCD::LIGHTBLINK_FAST, 200, 110},       {MINILCD::LIGHTBLINK_FADE_UP_DOWN, 250, 60},
        {MINILCD::LIGHTBLINK_FADE_UP_DOWN, 500, 110}, {MINILCD::LIGHTBLINK_TWO_FLASHES, 0, 110},
        {MINILCD::LIGHTBLINK_TWO_FLASHES, 94, 110}, {MINILCD::LIGHTBLINK_TWO_FLASHES, 95, 10},
        {MINILCD::LIGHTBLINK_TWO_FLASHES, 194, 10}, {MINILCD::LIGHTBLINK_TWO_FLASHES, 195, 110},
        {MINILCD::LIGHTBLINK_TWO_FLASHES, 294, 110}, {MINILCD::LIGHTBLINK_TWO_FLASHES, 295, 10},
        {MINILCD::LIGHTBLINK_TWO_FLASHES, 1500, 10}, {MINILCD::LIGHTBLINK_OFF, 100, 10},
        {(MINILCD::LIGHTBLINK_TYPE)9, 100, 10},
    };
    for (const LedCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " at " << c.at << " ms");
        // A new clock and controller for each case, so c.at is the time since the blink was set
        // and no phase carries over.
        HeldClock clock;
        MiniLcdApi a;
        ASSERT_EQ(a.initialize(1, 4), 0);
        ASSERT_EQ(a.setLED(2, 10, 10, 10, 10), 0);
        ASSERT_EQ(a.blinkLED(2, c.type, 110, 10, 10, 10), 0);
        clock.advance(c.at);
        uint16_t b[4];
        ASSERT_EQ(a.getLED(2, b[0], b[1], b[2], b[3]), 0);
        EXPECT_EQ(b[0], c.first);
        // Here the blink value equals the base of 10, so the result is 10 in any phase; a change
        // would mean that the first channel's mix had leaked into it.
        EXPECT_EQ(b[1], 10);
        EXPECT_EQ(b[3], 10);
    }
}

TEST(MiniLcdModel, LedRangesAndSteadyBrightness) {
    HeldClock clock;
    MiniLcdApi a;
    ASSERT_EQ(a.initialize(1, 4), 0);
    ASSERT_EQ(a.setLED(255, 5, 6, 7, 8), 0);
    ASSERT_EQ(a.blinkLED(255, MINILCD::LIGHTBLINK_SLOW, 100, 100, 100, 100), 0);
    uint16_t b[4];
    for (uint8_t led = 0; led < 4; ++led) {
        ASSERT_EQ(a.getLED(led, b[0], b[1], b[2], b[3]), 0);
        EXPECT_EQ(b[0], 100) << (int)led;
    }
    // 600 ms is in the dark part of the slow blink, so the fourth channel is back at its base of
    // 8.
    clock.advance(600);
    ASSERT_EQ(a.getLED(3, b[0], b[1], b[2], b[3]), 0);
    EXPECT_EQ(b[3], 8);
    // setLED replaces the base values and also ends the blink, so the later reading shows these
    // four numbers and not the blink value of 100.
    ASSERT_EQ(a.setLED(3, 1, 2, 3, 4), 0);  // steady again
    clock.advance(400);
    ASSERT_EQ(a.getLED(3, b[0], b[1], b[2], b[3]), 0);
    // Packs the four channels into decimal digits, 1000 + 200 + 30 + 4, so one comparison checks
    // their values and their order.
    EXPECT_EQ(b[0] * 1000 + b[1] * 100 + b[2] * 10 + b[3], 1234);
    EXPECT_EQ(a.getLED(4, b[0], b[1], b[2], b[3]), kRange);
    EXPECT_EQ(b[0] + b[1] + b[2] + b[3], 0);
    EXPECT_EQ(a.blinkLED(4, MINILCD::LIGHTBLINK_SLOW, 1, 1, 1, 1), kRange);
}

TEST(MiniLcdModel, ModesClockAndTheSmallNumbersOfPackets) {
    MiniLcdApi a;
    ASSERT_EQ(a.initialize(1, 0), 0);
    EXPECT_EQ(a.changeMode((MINILCD::CPUMODE)3), MINILCD::MINILCD_E_FAIL);
    EXPECT_EQ(a.changeMode(MINILCD::CPUMODE_FIRMWARE_UPDATE), 0);
    EXPECT_EQ(a.syncTrigger(0x12345), 0);
    const uint16_t intervals[9] = {100, 300, 500, 750, 1000, 1500, 2000, 3000, 0};
    // Indexes 0 to 7 have an interval; 8 and 255 lie outside and give 0.
    for (uint8_t i = 0; i < 9; ++i) EXPECT_EQ(MINILCD::getAnimateInterval(i), intervals[i]);
    EXPECT_EQ(MINILCD::getAnimateInterval(255), 0);
    const uint32_t encodings[7] = {0, 1, 2, 3, 4, 0, 0};
    // The cast also lets a number past the known encodings through: 5 falls back to id 0.
    for (uint32_t e = 0; e < 6; ++e) EXPECT_EQ(MINILCD::getStrEncodingId((MINILCD::ENCTYPE)e), encodings[e]);
    EXPECT_EQ(MINILCD::getFontCollection(0), &sFont_Mixer5x7p);
    EXPECT_EQ(MINILCD::getFontCollection(7), &sFont_MPlusHelvetica12);
    EXPECT_EQ(MINILCD::getFontCollection(14), &sFont_Ricoh9m_ShiftJIS);
    EXPECT_EQ(MINILCD::getFontCollection(15), nullptr);
}

TEST(MiniLcdModel, TicksAndDrawingTakeNoMemory) {
    if (!minilcdtest::AllocationCounter::available()) GTEST_SKIP() << "needs the sanitizer's allocation hooks";
    HeldClock clock;
    // Whatever needs memory happens before counting starts: making the objects, building the
    // bitmap and a first tick.
    Model m(2, 2, 128, 64, 1);
    MiniLcdApi& a = m.api;
    ASSERT_EQ(a.makePopup(255, 1, 40, 20), 0);
    ASSERT_EQ(a.makeRegion(255, 1, 0, MINILCD::REGIONTYPE_TEXT, 40, 0, 0, 128, 16), 0);
    ASSERT_EQ(a.makeRegion(255, 2, 0, MINILCD::REGIONTYPE_BAR, 0, 0, 20, 100, 8), 0);
    ASSERT_EQ(a.makeRegion(255, 3, 1, MINILCD::REGIONTYPE_BITMAP, 0, 0, 0, 8, 8), 0);
    ASSERT_EQ(a.setRegionFont(255, 1, &sFont_MPlusHelvetica12, 2, false, false, false), 0);
    ASSERT_EQ(a.setRegionColor(255, 1, MINILCD::COLORPAT_BLACK_ON_WHITE, MINILCD::BLINKSPEED_FAST, true, true), 0);
    ASSERT_EQ(a.showPopup(255, 1), 0);
    ASSERT_EQ(a.animatePopup(255, 1, 80, 40, MINILCD::TimeLine::TIMELINE_BOUNCE, 1000, 0, false), 0);
    ASSERT_EQ(a.blinkLED(255, MINILCD::LIGHTBLINK_FADE_UP_DOWN, 9, 9, 9, 9), 0);
    const std::vector<uint8_t> bitmap = minilcdtest::wireBitmap(8, 8, LCD_BITMAP_WEB, std::vector<uint8_t>(64, 215));
    // This clears only LCD 0's recorder, so LCD 1's keeps the frame of this tick; with the 40
    // ticks of the loop that makes the 41 expected at the end.
    m.tick();

    minilcdtest::AllocationCounter::start();
    for (int i = 0; i < 40; ++i) {
        // 40 steps of 37 ms cover 1480 ms, so the run goes beyond the animation's 1000 ms as well
        // as through blink phases.
        clock.advance(37);
        // The three escaped bytes are one Japanese character in UTF-8, so the text path is also
        // measured with a multi-byte character.
        a.drawRegionText(255, 1, "Level \xE3\x81\x82 -12.5 dB", 0, true);
        a.drawRegionBar(255, 2, 0, (uint8_t)(i * 6));
        // The bitmap arrives in two parts, the second continuing at byte offset 20 where the first
        // ended.
        a.drawRegionBitmap(255, 3, 0, bitmap.data(), 20);
        a.drawRegionBitmap(255, 3, 20, bitmap.data() + 20, bitmap.size() - 20);
        uint16_t b[4];
        a.getLED(1, b[0], b[1], b[2], b[3]);
        // onTimer is called directly because tick builds a string for its result, which could take
        // memory of its own.
        a.onTimer(0);
    }
    // Counting stops before the checks, so nothing they allocate is included.
    const long allocations = minilcdtest::AllocationCounter::stop();
    EXPECT_EQ(allocations, 0);
    EXPECT_EQ(m.callbacks[1].frames.size(), 41u);
}

}  // namespace
