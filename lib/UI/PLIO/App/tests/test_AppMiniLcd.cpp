// The mini-LCD application: the commands a reset produces and their order,
// regions handed to elements, texts and bitmaps within the 64 data bytes,
// the redraw below a removed region and the send state it leaves,
// supervisor mode, LED sets with their gamma and overall level, and the
// frame visibility byte.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppMiniLcdElement.h"
#include "UI/PLIO/App/AppMiniLcd.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppMiniLcd;
typedef std::vector<unsigned char> LcdFrame;

namespace {

// Exchanges until nothing is pending; the commands written, empty turns left out.
std::vector<LcdFrame> drainMiniLcd(AppMiniLcd& app, int limit = 400) {
    std::vector<LcdFrame> frames;
    for (int i = 0; i < limit; ++i) {
        LcdFrame out(255);
        unsigned long length = 0;
        unsigned char status = 0;
        (void)app.event(out.data(), out.size(), length, nullptr, 0, status);
        if (length) frames.emplace_back(out.begin(), out.begin() + (long)length);
        if (!(status & 1)) break;
    }
    return frames;
}

// Picks out the commands whose first byte matches and keeps their order, so a test can look at one
// kind without listing the redraws that surround it.
std::vector<LcdFrame> commandsOf(const std::vector<LcdFrame>& frames, unsigned char command) {
    std::vector<LcdFrame> out;
    for (const LcdFrame& f : frames)
        if (!f.empty() && f[0] == command) out.push_back(f);
    return out;
}

// Builds the expected LED brightness command: the set number, then four values of 16 bits with the
// high byte first.
LcdFrame brightnessFrame(unsigned char set, unsigned v0, unsigned v1, unsigned v2, unsigned v3) {
    LcdFrame f = {0xE2, set};
    for (unsigned v : {v0, v1, v2, v3}) {
        f.push_back((unsigned char)(v >> 8));
        f.push_back((unsigned char)v);
    }
    return f;
}

// One display of 128 x 64 with 4 regions and 2 reserved, its start-up drained.
class MiniLcdTest : public ::testing::Test {
protected:
    // A fresh fixture is made for each test. The first reset and its commands are drained here, so
    // what a test drains later is the result of its own calls. If an ASSERT fails here, the test
    // body is not run.
    void SetUp() override {
        ASSERT_TRUE(app.initialize(&updater, nullptr));
        ASSERT_TRUE(app.activateLcd(0, 2, 4, 128, 64));
        (void)app.reset();
        (void)drainMiniLcd(app);
    }
    // Creates the region first, because a text is refused for a region that is not an active text
    // region. The frame argument 0 places it directly on the display.
    void textRegion(unsigned char region, const char* text) {
        ASSERT_EQ(app.region_Create(0, region, 0, AppMiniLcd::REGION_TEXT), 0);
        ASSERT_EQ(app.region_SetText(0, region, text, nullptr), 0);
    }

    // One display, one LED set and two frames; the limits checked in the tests follow from these
    // counts.
    AppMiniLcd app{1, 1, 2};
    pliotest::CountingUpdater updater;
};

}  // namespace

TEST(AppMiniLcd, AFullResetStartsWithModeCountsAndTheCanvas) {
    AppMiniLcd app(1, 0, 0);
    // Activating a display or making the application queues nothing that can leave before reset is
    // called.
    EXPECT_TRUE(drainMiniLcd(app).empty()) << "nothing before the first reset";
    ASSERT_TRUE(app.activateLcd(0, 0, 4, 128, 64));
    (void)app.reset();
    // The order is fixed: the mode and the counts come before the canvas of a display, here 0x0080
    // x 0x0040 for 128 x 64.
    const std::vector<LcdFrame> expected = {{0xFE, 0x4E, 0x6F, 0x72, 0x6D},
                                            {0x00, 0x01, 0x00},
                                            {0xE1, 0xFF},
                                            {0x01, 0x00, 0x00, 0x80, 0x00, 0x40, 0x01},
                                            {0x02, 0x00, 0x00},
                                            {0xE0, 0x00, 0x1F}};
    EXPECT_EQ(drainMiniLcd(app), expected);
    EXPECT_FALSE(app.anyPending());
}

TEST(AppMiniLcd, OnlyActiveDisplaysGetACanvas) {
    AppMiniLcd app(2, 0, 0);
    ASSERT_TRUE(app.activateLcd(1, 0, 1, 96, 32));
    EXPECT_FALSE(app.activateLcd(1, 0, 1, 96, 32)) << "active already";
    EXPECT_FALSE(app.activateLcd(2, 0, 1, 96, 32));
    (void)app.reset();
    const std::vector<LcdFrame> canvases = commandsOf(drainMiniLcd(app), 0x01);
    ASSERT_EQ(canvases.size(), 1u);
    EXPECT_EQ(canvases[0], (LcdFrame{0x01, 0x01, 0x00, 0x60, 0x00, 0x20, 0x01}));
    // The first drain took the whole reset, including the counts command, and nothing is sent a
    // second time without a new reset.
    EXPECT_EQ(commandsOf(drainMiniLcd(app), 0x00).size(), 0u);
}

TEST_F(MiniLcdTest, ElementsTakeRegionsAfterTheReservedOnesButNeverTheLast) {
    EXPECT_EQ(app.lcd(0)->regionCount, 6);
    // Regions 0 and 1 are reserved, so the element takes 2, 3 and 4, and endRegion is one past its
    // last. Region 5 exists, as the count is 2 + 4 = 6, but a request that would reach it is
    // refused.
    HUISYSTEM::AppMiniLcdElement* element = app.getLcdElement(0, 0, 3, 0, 0, 128, 64);
    ASSERT_NE(element, nullptr);
    EXPECT_EQ(element->itemCount(), 3u);
    EXPECT_EQ(element->endRegion(), 5);
    EXPECT_EQ(app.getLcdElement(0, 0, 1, 0, 0, 128, 64), nullptr) << "region 5 is never handed out";
    // No regions are requested here, so the refusal can come from the frame number alone.
    EXPECT_EQ(app.getLcdElement(0, 3, 0, 0, 0, 1, 1), nullptr) << "frame 3 of 2";
    EXPECT_EQ(app.getLcdElement(1, 0, 1, 0, 0, 1, 1), nullptr);
}

TEST_F(MiniLcdTest, ALongTextIsCutWithinTheDataBytes) {
    const std::string seventy(70, 'A');
    textRegion(2, seventy.c_str());
    // 64 is 63 characters and the closing zero. The cut is made when the text is stored, not when
    // it is sent, so the command has its header of 4 bytes and 64 of data.
    EXPECT_EQ(app.lcd(0)->regions[2].dataLength, 64u) << "the stored text counts";
    const std::vector<LcdFrame> texts = commandsOf(drainMiniLcd(app), 0x40);
    ASSERT_EQ(texts.size(), 1u) << "one command, nothing sent past the data";
    ASSERT_EQ(texts[0].size(), 4u + 64u);
    EXPECT_EQ(texts[0][3], 1) << "first part";
    EXPECT_EQ(std::string(texts[0].begin() + 4, texts[0].end() - 1), std::string(63, 'A'));
    EXPECT_EQ(texts[0].back(), 0);

    // A new region's size command redraws region 2 below it: the last text is region 3's.
    textRegion(3, "");
    const std::vector<LcdFrame> empty = commandsOf(drainMiniLcd(app), 0x40);
    ASSERT_FALSE(empty.empty());
    // An empty text is still sent, as a closing zero by itself, while a null pointer is refused.
    EXPECT_EQ(empty.back(), (LcdFrame{0x40, 0x00, 0x03, 0x01, 0x00}));
    EXPECT_EQ(app.region_SetText(0, 3, nullptr, nullptr), (kerr_t)0x80000000);
}

TEST_F(MiniLcdTest, BitmapsOfAtMostSixtyThreeBytesGoInOneCommand) {
    ASSERT_EQ(app.region_Create(0, 2, 0, AppMiniLcd::REGION_BITMAP), 0);
    unsigned char bits[64];
    // Different values in each byte make a lost, repeated or shifted byte show up in the
    // comparison.
    for (unsigned i = 0; i < sizeof bits; ++i) bits[i] = (unsigned char)(i + 1);
    // The limit is one byte below that of a stored text: the bitmap command has a header of 5
    // bytes, so 5 + 63 gives the same 68 bytes as 4 + 64.
    EXPECT_EQ(app.region_SetBitmap(0, 2, bits, 64), (kerr_t)0x80000000);
    EXPECT_EQ(app.region_SetText(0, 2, "x", nullptr), (kerr_t)0x80000000) << "not a text region";
    ASSERT_EQ(app.region_SetBitmap(0, 2, bits, 63), 0);
    const std::vector<LcdFrame> sent = commandsOf(drainMiniLcd(app), 0x41);
    ASSERT_EQ(sent.size(), 1u);
    LcdFrame expected = {0x41, 0x00, 0x02, 0x00, 0x00};
    expected.insert(expected.end(), bits, bits + 63);
    EXPECT_EQ(sent[0], expected);
}

TEST_F(MiniLcdTest, DestroyingARegionRedrawsTheRegionsBelowIt) {
    for (unsigned char r = 0; r < 3; ++r) textRegion(r, std::string(1, (char)('a' + r)).c_str());
    // Region 3 has no text, and its creation is drained before it is destroyed. The commands
    // compared below are therefore the removal and the redraw it causes, from region 0 upwards.
    ASSERT_EQ(app.region_Create(0, 3, 0, AppMiniLcd::REGION_TEXT), 0);
    (void)drainMiniLcd(app);
    ASSERT_EQ(app.region_Destroy(0, 3), 0);
    EXPECT_EQ(app.region_Destroy(0, 3), (kerr_t)0x80000000) << "inactive now";
    const std::vector<LcdFrame> expected = {{0x4F, 0x00, 0x03},
                                            {0x40, 0x00, 0x00, 0x01, 'a', 0x00},
                                            {0x40, 0x00, 0x01, 0x01, 'b', 0x00},
                                            {0x40, 0x00, 0x02, 0x01, 'c', 0x00}};
    EXPECT_EQ(drainMiniLcd(app), expected);
}

TEST_F(MiniLcdTest, ARegionDestroyedMidTextKeepsNoSendStateForItsNextUse) {
    textRegion(2, std::string(63, 'A').c_str());
    // Exchanges in small areas until the text is partly out.
    const AppMiniLcd::Region& r = app.lcd(0)->regions[2];
    // The area of 24 bytes is too small for the text of 64, so it goes in parts and sentOffset
    // becomes greater than zero after the first one. Earlier turns may be spent on the region's
    // creation, hence a loop and not a single call.
    for (int turn = 0; turn < 40 && r.sentOffset == 0; ++turn) {
        unsigned char out[24];
        unsigned long length = 0;
        unsigned char status = 0;
        (void)app.event(out, sizeof out, length, nullptr, 0, status);
    }
    ASSERT_GT(r.sentOffset, 0u) << "the text never went out in parts";
    ASSERT_EQ(app.region_Destroy(0, 2), 0);
    EXPECT_EQ(r.dataLength, 0u);
    // An offset left behind would make the next text start in its middle; for a text as short as
    // "ab" it would already lie past the end.
    EXPECT_EQ(r.sentOffset, 0u) << "a destroyed region keeps no offset";

    // Made again, the region's new text goes out whole from its start.
    textRegion(2, "ab");
    const std::vector<LcdFrame> texts = commandsOf(drainMiniLcd(app), 0x40);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), (LcdFrame{0x40, 0x00, 0x02, 0x01, 'a', 'b', 0x00}));
}

TEST_F(MiniLcdTest, SupervisorModeDropsElementRegionsAndItsEndRebuildsThem) {
    ASSERT_TRUE(app.diag_Create(0, 1, AppMiniLcd::TYPE_TEXT));
    EXPECT_FALSE(app.diag_Create(0, 2, AppMiniLcd::TYPE_TEXT)) << "not a reserved region";
    textRegion(2, "mix");
    (void)drainMiniLcd(app);
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    ASSERT_TRUE(app.diag_SetText(0, 1, "diag", nullptr));
    // The call succeeds and the text is stored, but nothing of it is sent while the mode lasts.
    // The drain that follows holds the diagnostic text alone.
    ASSERT_EQ(app.region_SetText(0, 2, "hidden", nullptr), 0);
    std::vector<LcdFrame> sent = drainMiniLcd(app);
    EXPECT_EQ(sent, (std::vector<LcdFrame>{{0x40, 0x00, 0x01, 0x01, 'd', 'i', 'a', 'g', 0x00}}));

    // Leaving the mode removes the diagnostic region 1 and makes region 2 again. The mode command
    // 0xFE is not repeated, which tells this from a full reset.
    ASSERT_EQ(app.setSupervisorMode(false), 0);
    sent = drainMiniLcd(app);
    EXPECT_TRUE(commandsOf(sent, 0xFE).empty()) << "a partial reset";
    EXPECT_EQ(commandsOf(sent, 0x4F), (std::vector<LcdFrame>{{0x4F, 0x00, 0x01}}));
    const std::vector<LcdFrame> made = commandsOf(sent, 0x20);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0][2], 2) << "only the element region is made again";
    bool redrawn = false;
    // Byte 2 is the region and byte 4 the first character, so 'h' stands for "hidden" and not the
    // earlier "mix". The loop accepts a match at any place because a region may be redrawn more
    // than once.
    for (const LcdFrame& f : commandsOf(sent, 0x40)) redrawn = redrawn || (f[2] == 2 && f[4] == 'h');
    EXPECT_TRUE(redrawn) << "with the text set during supervisor mode";
}

TEST_F(MiniLcdTest, LedSetsTakeTheGammaAndTheOverallLevel) {
    HUISYSTEM::AppMiniLcdLedElement* led = app.getLedElement(false, 10, 11, 12, 13);
    ASSERT_NE(led, nullptr);
    EXPECT_EQ(app.getLedElement(false, 1, 2, 3, 4), nullptr) << "one set only";
    std::vector<LcdFrame> sent = drainMiniLcd(app);
    // The four LED numbers follow the set number as 16-bit values, high byte first.
    EXPECT_EQ(commandsOf(sent, 0xE4), (std::vector<LcdFrame>{{0xE4, 0x00, 0, 10, 0, 11, 0, 12, 0, 13}}));

    (void)app.led_SetBrightness(0, 128, 0, 255, 64);
    const AppMiniLcd::LedSet* set = app.ledSet(0);
    // The levels are curved and scaled from 255 up to 4095: 4095 x (128 / 255)^2.2 is about 899,
    // and 64 gives about 196. The ends stay exact, 0 and 4095.
    EXPECT_EQ(std::vector<unsigned>(set->brightness, set->brightness + 4), (std::vector<unsigned>{899, 0, 4095, 196}));
    ASSERT_TRUE(app.setOverallBrightness(0.5f, 255));
    // The overall level is applied on sending, with the fraction cut: 899 x 0.5 = 449 and 4095 x
    // 0.5 = 2047. The stored values do not change, and the basic level 255 was in force already,
    // so no 0xE1 command goes with it.
    EXPECT_EQ(drainMiniLcd(app), std::vector<LcdFrame>{brightnessFrame(0, 449, 0, 2047, 98)});

    ASSERT_EQ(app.setSupervisorMode(true), 1);
    (void)app.led_SetBrightness(0, 255, 255, 255, 255);
    EXPECT_EQ(set->brightness[0], 899) << "refused in supervisor mode";
    // The diagnostics name a single LED by its number, 12, which is the third in the set. The
    // value 1000 is stored as given, without the curve. An LED number that belongs to no set is
    // refused.
    EXPECT_TRUE(app.diag_SetBrightness(12, 1000)) << "the diagnostics still can";
    EXPECT_EQ(set->brightness[2], 1000);
    EXPECT_FALSE(app.diag_SetBrightness(99, 1));
}

TEST_F(MiniLcdTest, AnOverallLevelIsClampedAndUnchangedValuesMarkNothing) {
    ASSERT_NE(app.getLedElement(true, 1, 2, 3, 4), nullptr);
    (void)drainMiniLcd(app);
    // 1.5 is limited to 1.0, the level already in force. The comparison is made after limiting, so
    // nothing is marked.
    ASSERT_TRUE(app.setOverallBrightness(1.5f, 255));
    float level = 0;
    unsigned char basic = 0;
    ASSERT_TRUE(app.getOverallBrightness(&level, &basic));
    EXPECT_EQ(level, 1.0f);
    EXPECT_FALSE(app.anyPending()) << "unchanged: nothing to send";
    ASSERT_TRUE(app.setOverallBrightness(-1.0f, 7));
    const std::vector<LcdFrame> sent = drainMiniLcd(app);
    EXPECT_EQ(commandsOf(sent, 0xE1), (std::vector<LcdFrame>{{0xE1, 7}}));
    // With the overall level limited to 0, the four values are sent as zero whatever the set
    // holds.
    EXPECT_EQ(commandsOf(sent, 0xE2), std::vector<LcdFrame>{brightnessFrame(0, 0, 0, 0, 0)});
}

TEST_F(MiniLcdTest, FramesAreNumberedFromOneAndOnlyTheFirstShows) {
    ASSERT_NE(app.getLcdElement(0, 2, 1, 4, 5, 60, 30), nullptr);
    std::vector<LcdFrame> sent = drainMiniLcd(app);
    EXPECT_EQ(commandsOf(sent, 0x11), (std::vector<LcdFrame>{{0x11, 0x00, 0x02, 0x00, 60, 0x00, 30}}));
    EXPECT_EQ(commandsOf(sent, 0x12), (std::vector<LcdFrame>{{0x12, 0x00, 0x02, 0x00, 4, 0x00, 5}}));
    // getLcdElement counts frames from one and uses 0 for none, while this call counts from zero.
    // Index 1 is therefore frame 2 in the command, and a visible frame is sent as 0x00.
    ASSERT_EQ(app.frame_SetVisible(0, 1, true), 0);
    EXPECT_EQ(drainMiniLcd(app), (std::vector<LcdFrame>{{0x13, 0x00, 0x02, 0x00}}));
    ASSERT_EQ(app.frame_SetVisible(0, 1, true), 0);
    EXPECT_TRUE(drainMiniLcd(app).empty()) << "unchanged";
    // Two frames exist, so index 2 is past the end here although the number 2 is valid for
    // getLcdElement.
    EXPECT_EQ(app.frame_SetVisible(0, 2, true), (kerr_t)0x80000000);
}

TEST_F(MiniLcdTest, RegionsInsideAFrameTakeItsSizeAndBarsTheirTwoValues) {
    ASSERT_NE(app.getLcdElement(0, 1, 1, 0, 0, 40, 20), nullptr);
    (void)drainMiniLcd(app);
    // Being handed to an element does not make a region active; region_Create does, and it
    // succeeds once. The region takes its size from frame 1, so the command ends with 40 and 20
    // and not with 128 and 64.
    ASSERT_EQ(app.region_Create(0, 2, 1, AppMiniLcd::REGION_BAR), 0);
    EXPECT_EQ(app.region_Create(0, 2, 1, AppMiniLcd::REGION_BAR), (kerr_t)0x80000000) << "active already";
    EXPECT_EQ(app.region_Create(0, 3, 3, AppMiniLcd::REGION_BAR), (kerr_t)0x80000000) << "no frame 3";
    ASSERT_EQ(app.region_SetBar(0, 2, 9, 8), 0);
    const std::vector<LcdFrame> sent = drainMiniLcd(app);
    EXPECT_EQ(commandsOf(sent, 0x20),
              (std::vector<LcdFrame>{{0x20, 0x00, 0x02, 0x01, 0x02, 64, 0, 0, 0, 0, 0, 40, 0, 20}}));
    EXPECT_EQ(commandsOf(sent, 0x42), (std::vector<LcdFrame>{{0x42, 0x00, 0x02, 9, 8}}));
    // The start values differ from the expected ones, so a result that was never written would be
    // noticed. Null may be passed for figures the caller does not need.
    short x = 1;
    unsigned short w = 0;
    ASSERT_EQ(app.region_GetGeometory(0, 2, &x, nullptr, &w, nullptr), 0);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(w, 40);
}
