// What a colour does to each kind of LED, and the levels of LED rows.
#include <gtest/gtest.h>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "adapter_fakes.h"

using namespace HUISYSTEM;
using adaptertest::FakeLeds;

namespace {

// One row of the table below: the type picks the kind of LED, and the last three members say which
// record of the fake to read after a single setColor and what it must hold.
struct ColourCase {
    const char* what;
    unsigned short type;
    Expression::ColorFormat colour;
    unsigned short led;  // the LED looked at
    bool on;
    // Levels have 12 bits. A colour byte is shifted up by four bits, so 0x80 becomes 0x800 and
    // 0xFF becomes 0xFF0. The all-ones colour gives the full 0xFFF.
    unsigned short brightness;
};

}  // namespace

TEST(LedColours, SingleAndRgbLeds) {
    // The extra position of type 8 reads its level across two bytes: the low half of green 0x13
    // and the whole of blue 0x45 give 0x345.
    const ColourCase cases[] = {
        {"red", 1, makeColor(0, 0x80, 0, 0), 10, true, 0x800},
        {"red shows no green", 1, makeColor(0, 0x80, 0x10, 0), 10, false, 0x0FFF},
        {"on for every LED", 1, 0xFFFFFFFFu, 10, true, 0x0FFF},
        {"green", 2, makeColor(0, 0, 0x40, 0), 11, true, 0x400},
        {"blue", 4, makeColor(0, 0, 0, 0x20), 12, true, 0x200},
        {"RGB off for a middle level", 7, makeColor(0x40, 0xFF, 0, 0), 10, false, 0xFF0},
        {"RGB on", 7, makeColor(0, 0xFF, 0, 0), 10, true, 0xFF0},
        {"RGB on, green", 7, makeColor(0, 0xFF, 0, 0), 11, true, 0},
        {"red/green pair", 3, makeColor(0, 0x10, 0x20, 0), 11, true, 0x200},
        {"extra position", 8, makeColor(0, 0, 0x13, 0x45), 10, true, 0x345},
        {"extra position off", 8, makeColor(0, 0xFF, 0xFF, 0xFF), 10, false, 0x0FFF},
        {"third extra on", 64, 0xFFFFFFFFu, 12, true, 0xFFF},
    };
    for (const ColourCase& c : cases) {
        // A fresh fake and element for each row, so that no level or remembered colour carries
        // over from the row before.
        FakeLeds app;
        AppLedElement led(&app);
        ASSERT_EQ(led.setup(c.type, 10, 11, 12), 0);
        ASSERT_EQ(led.setColor(c.colour), 0) << c.what;
        EXPECT_EQ(app.recs[c.led].light, c.on) << c.what;
        EXPECT_EQ(app.recs[c.led].brightness, c.brightness) << c.what;
    }
}

TEST(LedColours, AnUnchangedColourSendsNothing) {
    FakeLeds app;
    AppLedElement led(&app);
    ASSERT_EQ(led.setup(1, 10, 0xFFFF, 0xFFFF), 0);
    ASSERT_EQ(led.setColor(makeColor(0, 0x80, 0, 0)), 0);
    // Counted after the first colour, so the sends of setup and of that first change stay out of
    // the comparison.
    const int sends = app.sends;
    ASSERT_EQ(led.setColor(makeColor(0, 0x80, 0, 0)), 0);
    EXPECT_EQ(app.sends, sends);
    EXPECT_EQ(led.color(nullptr), makeColor(0, 0x80, 0, 0));

    ASSERT_EQ(led.setLedBlink(3, false), 0);
    const int blinks = app.blinks;
    ASSERT_EQ(led.setLedBlink(3, false), 0);
    EXPECT_EQ(app.blinks, blinks) << "the same blink again sends nothing";

    AppLedElement orphan(nullptr);
    EXPECT_EQ(orphan.setColor(0xFFFFFFFFu), (kerr_t)0x80000002);
}

TEST(LedColours, RowLevels) {
    struct RowCase {
        unsigned char r, g;
        // A single level of 0 means that the row does not check singleLevel.
        unsigned char red, green, single;
    } cases[] = {
        {255, 0, 255, 0, 179}, {0, 255, 0, 255, 116}, {255, 255, 214, 214, 255},
        {255, 127, 214, 214, 0}, {255, 60, 255, 0, 0},
    };
    // Beside full red, green 127 counts as a mix and gives 214 for both LEDs, while green 60 is
    // dropped and leaves red at 255.
    for (const RowCase& c : cases) {
        // Both start at 1, a level that no row expects, so an output left unwritten fails the
        // test.
        unsigned char red = 1, green = 1;
        AppLedsElement::redGreenLevels(makeColor(0, c.r, c.g, 0), red, green);
        EXPECT_EQ(red, c.red) << (int)c.r << "," << (int)c.g;
        EXPECT_EQ(green, c.green) << (int)c.r << "," << (int)c.g;
        if (c.single) EXPECT_EQ(AppLedsElement::singleLevel(makeColor(0, c.r, c.g, 0)), c.single);
    }

    FakeLeds app;
    AppLedsElement row(&app);
    const unsigned short reds[2] = {20, 21}, greens[2] = {30, 31};
    ASSERT_EQ(row.setup(3, reds, greens, 2), 0);
    EXPECT_EQ(row.staticSize(), 2u);
    const Expression::ColorFormat colours[2] = {makeColor(0, 255, 60, 0), makeColor(0, 255, 255, 0)};
    EXPECT_EQ(row.setColors(colours, 1), (kerr_t)0x80000002) << "wrong count";
    ASSERT_EQ(row.setColors(colours, 2), 0);
    EXPECT_EQ(app.recs[20].rate, 255);
    EXPECT_EQ(app.recs[30].rate, 0);
    EXPECT_EQ(app.recs[21].rate, 214);
    EXPECT_EQ(app.recs[31].rate, 214);
    // The second pair already shows yellow. The first goes from 255 and 0 to 214 and 214, which
    // takes two sends.
    const int sends = app.sends;
    ASSERT_EQ(row.setColor(makeColor(0, 255, 255, 0)), 0);
    EXPECT_EQ(app.sends, sends + 2) << "only the LED pair that changed";
}

TEST(LedColours, MiniDisplayLedGrey) {
    adaptertest::FakeMiniLcd app;
    AppMiniLcdLedElement grey(true, 1, &app);
    ASSERT_EQ(grey.setColor(makeColor(0, 255, 255, 255)), 0);
    for (unsigned char l : app.levels) EXPECT_EQ(l, 255);
    // A grey display has one level for the whole colour: red 100 alone comes out as 29 everywhere.
    ASSERT_EQ(grey.setColor(makeColor(0, 100, 0, 0)), 0);
    for (unsigned char l : app.levels) EXPECT_EQ(l, 29);
    AppMiniLcdLedElement colour(false, 1, &app);
    ASSERT_EQ(colour.setColor(makeColor(0, 1, 2, 3)), 0);
    EXPECT_EQ(app.levels[0], 1);
    EXPECT_EQ(app.levels[2], 3);
    // This level was 29 after the grey element, so the 0 shows that it has been overwritten since.
    EXPECT_EQ(app.levels[3], 0);
}
