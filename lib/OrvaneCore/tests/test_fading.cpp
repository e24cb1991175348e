// The scene-recall fade over the installed "Mixing", "ConsoleStatus",
// "Fading" and "SceneInfo" descriptors, with real facades; time moves with
// the test clock.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneFading.h"
#include "devctrl/ReadonlyFacade.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"

using namespace ORVANE;

namespace {


class FadingTest : public ::testing::Test {
protected:
    FadingTest()
        : console(mmsfunctest::Descriptors::Installed, {"Mixing", "ConsoleStatus", "Fading", "SceneInfo"}),
          fadingFacade(console.field("Fading"), mmsfunctest::Console::kSubscriber),
          statusFacade(console.field("ConsoleStatus"), mmsfunctest::Console::kSubscriber),
          mixingFacade(console.field("Mixing"), mmsfunctest::Console::kSubscriber) {}

    void SetUp() override {
        // Must equal the initial m_Clock, because hold() adds to that member and then sets the
        // clock to the sum.
        oswrap_test_Set1msCount(100000);  // the test clock moves only when a test moves it
        // The engine finds its fields by these names. Three of its four slots are taken from here
        // on.
        ASSERT_EQ(engine.registerFacade("Fading", &fadingFacade), 0);
        ASSERT_EQ(engine.registerFacade("ConsoleStatus", &statusFacade), 0);
        ASSERT_EQ(engine.registerFacade("Mixing", &mixingFacade), 0);
    }
    // Drops the shift of the clock, which would otherwise carry over into later tests.
    void TearDown() override { oswrap_test_Set1msOffset(0); }
    // Keeps the clock where the test put it, against real time passing.
    void hold(uint32_t ms) {
        // Unsigned, so it wraps like the counter itself: 500 added to 0xFFFFFFFF - 20 gives 479.
        m_Clock += ms;
        oswrap_test_Set1msCount(m_Clock);
    }
    uint32_t m_Clock = 100000;

    // A path takes three indices, and level says which of them receives the channel; the others
    // stay 0. Channel 3 of "Fading/Mix/On" becomes {0, 3, 0}, while the "Mixing" faders need level
    // 0. A negative ch leaves all three at 0.
    int get(const char* field, const char* path, int ch = -1, int level = 1) {
        unsigned int v[3] = {0, 0, 0};
        if (ch >= 0) v[level] = (unsigned)ch;
        KVariant value;
        EXPECT_GE(console.field(field)->getPrm(&value, nullptr, field, path, (unsigned)strlen(path) + 1, v, 3, 0, 0),
                  0)
            << field << " " << path;
        return value.toInt32();
    }
    void set(const char* field, const char* path, int ch, int value, int level = 1,
             unsigned int writer = mmsfunctest::Console::kWriter) {
        unsigned int v[3] = {0, 0, 0};
        if (ch >= 0) v[level] = (unsigned)ch;
        // A failed ASSERT leaves this helper but not the test that called it, which runs on with
        // the old value.
        ASSERT_GE(console.field(field)->setPrm(KVariant(value), field, path, (unsigned)strlen(path) + 1, v, 3, 0, 0, 0,
                                               0, writer, nullptr),
                  0)
            << field << " " << path;
    }
    // A prepared fade of input channels: start and target levels per channel.
    void prepareInputs(unsigned int timeTenths, const std::vector<std::pair<int, int>>& channels) {
        set("ConsoleStatus", "Fading/On", -1, 1);
        set("Fading", "Fading/Time", -1, (int)timeTenths);
        // The start level goes into both fields, so the mirror in "ConsoleStatus" begins equal to
        // the level being faded.
        for (size_t j = 0; j < channels.size(); ++j) {
            set("Fading", "Fading/InputChannel/On", (int)j, 1);
            set("Fading", "Fading/InputChannel/Level", (int)j, channels[j].first);
            set("Fading", "Fading/InputChannel/Target", (int)j, channels[j].second);
            set("ConsoleStatus", "Fading/InputChannel/Level", (int)j, channels[j].first);
        }
        // Preparing reads the flags, levels and targets written above, so it comes after them, and
        // starting needs a prepared fade.
        ASSERT_EQ(engine.prepareFading(), 0);
        ASSERT_TRUE(engine.isPrepared());
        ASSERT_EQ(engine.startFading(), 0);
    }
    // The level the engine moves on each tick; statusLevel() reads its mirror, which is refreshed
    // less often.
    int fadingLevel(int ch) { return get("Fading", "Fading/InputChannel/Level", ch); }
    int statusLevel(int ch) { return get("ConsoleStatus", "Fading/InputChannel/Level", ch); }

    // Members are built in this order and destroyed in reverse: the facades need the console's
    // fields, and the engine, which holds pointers to the facades, goes first.
    mmsfunctest::Console console;
    DeviceControl::ReadwriteFacade fadingFacade, statusFacade, mixingFacade;
    Fading engine;
};

TEST(FaderLaw, PositionsAndLevels) {
    // The law gets finer towards the top. Between these rows a position is worth 300 at the bottom
    // (1 to 15), then 100, 20 and 10, and from 423 upwards 5, as in (0 + 2000) / (823 - 423).
    // Position 0 stands for minus infinity.
    const std::pair<int, int> rows[] = {{0, -32768}, {1, -13800}, {15, -9600}, {33, -7800}, {223, -4000},
                                        {411, -2120}, {423, -2000}, {823, 0},     {1023, 1000}};
    for (const auto& r : rows) {
        EXPECT_EQ(Fading::positionToLevel(r.first), r.second) << r.first;
        EXPECT_EQ(Fading::levelToPosition((int16_t)r.second), r.first) << r.second;
    }
    EXPECT_EQ(Fading::positionToLevel(1024), -32768);
    EXPECT_EQ(Fading::positionToLevel(-1), -32768);
    // A level between two positions goes to the upper one: -2121 lies just below position 411 and
    // gives 411. Above the last row the result is 1024, which positionToLevel() turns into minus
    // infinity.
    EXPECT_EQ(Fading::levelToPosition(1001), 1024);
    EXPECT_EQ(Fading::levelToPosition(-13801), 1);
    EXPECT_EQ(Fading::levelToPosition(-2121), 411);
    // This is the limit behind the mirror's refresh: nothing may be sent up to 99 ms, and from 100
    // ms there is no bound.
    EXPECT_EQ(Fading::sendableCount(99), 0u);
    EXPECT_EQ(Fading::sendableCount(100), 0xFFFFFFFFu);
}

TEST_F(FadingTest, FacadeSlots) {
    DeviceControl::ReadwriteFacade other(console.field("Mixing"), 30);
    // A name already in use is refused although a slot is still free.
    EXPECT_EQ(engine.registerFacade("Fading", &other), (kerr_t)0x80000005);
    EXPECT_EQ(engine.registerFacade("Extra", &other), 0);
    // "Extra" took the fourth and last slot. The null name below gets its own error even with the
    // table full, so the name is checked first.
    EXPECT_EQ(engine.registerFacade("Fifth", &other), (kerr_t)0x80000004);
    EXPECT_EQ(engine.registerFacade(nullptr, &other), (kerr_t)0x80000001);
    EXPECT_EQ(engine.searchFacade("Extra"), &other);
    DeviceControl::IFacade* out = nullptr;
    // The facade is handed back to the caller, who still owns it. This one is local to the test
    // and is destroyed before the engine, so it must not stay registered.
    EXPECT_EQ(engine.unregisterFacade("Extra", &out), 0);
    EXPECT_EQ(out, &other);
    EXPECT_EQ(engine.unregisterFacade("Extra", &out), (kerr_t)0x80000005);
    EXPECT_EQ(engine.getArrays(3, nullptr, nullptr, nullptr, nullptr), (kerr_t)0x80000000);  // a group without channels
    EXPECT_EQ(engine.getArrays(11, nullptr, nullptr, nullptr, nullptr), (kerr_t)0x80000000);
}

TEST_F(FadingTest, FromMinusInfinityToZeroOverOneSecond) {
    prepareInputs(10, {{-32768, 0}});
    EXPECT_EQ(engine.duration(), 1000u);
    int16_t* start = nullptr;
    int16_t* delta = nullptr;
    // Arrays that are not wanted are passed as null. The values are fader positions, not levels:
    // the start -32768 is position 0, and the target 0 lies 823 positions higher.
    ASSERT_EQ(engine.getArrays(0, nullptr, &start, nullptr, &delta), 0);
    EXPECT_EQ(start[0], 0);
    EXPECT_EQ(delta[0], 823);
    // Halfway: position 411.
    EXPECT_EQ(engine.fadeOperation(500, 1000), 1);
    EXPECT_EQ(start[0] + delta[0] * 500 / 1000, 411);
    EXPECT_EQ(fadingLevel(0), -2120);
    EXPECT_EQ(statusLevel(0), -2120);  // first announcement: more than 99 ms since 0

    // On the timer: the level follows the elapsed time, and the mirror in
    // "ConsoleStatus" is refreshed only when more than 99 ms have passed
    // since it last was.
    unsigned int announced = 500;
    int mirror = -2120;
    for (int step = 0; step < 4; ++step) {
        hold(40);
        // The expectations are worked out from the engine's own elapsed time, not from the 40
        // handed to the timer.
        const unsigned int before = engine.elapsed();
        ASSERT_GE(engine.onTimer(40), 0);
        const unsigned int now = engine.elapsed();
        ASSERT_GT(now, before);
        const int level = Fading::positionToLevel(823 * (int)now / 1000);
        EXPECT_EQ(fadingLevel(0), level);
        // The difference is unsigned, so an elapsed time below the last announcement wraps to a
        // large number and counts as due.
        if (now - announced > 99) {
            announced = now;
            mirror = level;
        }
        EXPECT_EQ(statusLevel(0), mirror) << now;
    }
    // Well beyond the duration of 1000 ms. The fade must land exactly on its target, then clear
    // the channel's flag and the common one.
    hold(1000);
    EXPECT_GE(engine.onTimer(40), 0);
    EXPECT_FALSE(engine.isActive());
    EXPECT_EQ(fadingLevel(0), 0);
    EXPECT_EQ(statusLevel(0), 0);
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 0), 0);
    EXPECT_EQ(get("ConsoleStatus", "Fading/On"), 0);
}

TEST_F(FadingTest, ATickAcrossTheCountersWrapCountsTheTimeThatPassed) {
    const oswraptest::HeldClock held(0xFFFFFFFFu - 20);
    // hold() counts on from this member, so it has to match the held clock, which stands 21 ms
    // before the counter returns to 0.
    m_Clock = 0xFFFFFFFFu - 20;
    prepareInputs(10, {{-32768, 0}});
    hold(500);  // a late tick, the counter turned round meanwhile
    ASSERT_GE(engine.onTimer(40), 0);
    // The unsigned difference of the two counts stays 500 across the wrap.
    EXPECT_EQ(engine.elapsed(), 500u) << "not the timer's period";
    EXPECT_EQ(fadingLevel(0), Fading::positionToLevel(823 * 500 / 1000));
}

TEST_F(FadingTest, DurationZeroEndsAtTheTargetsOnTheFirstTick) {
    prepareInputs(0, {{-32768, -1000}, {-2000, 500}});
    EXPECT_EQ(engine.duration(), 0u);
    // The clock has not moved since the start, yet both channels go straight to their targets; a
    // duration of 0 must not be divided by.
    EXPECT_EQ(engine.onTimer(10), 2);
    EXPECT_FALSE(engine.isActive());
    EXPECT_EQ(fadingLevel(0), -1000);
    EXPECT_EQ(fadingLevel(1), 500);
}

TEST_F(FadingTest, TouchingAFaderStopsThatChannelAndTheLastEndsTheFade) {
    prepareInputs(20, {{-32768, 0}, {-32768, 0}});
    hold(100);
    ASSERT_GE(engine.onTimer(100), 0);
    set("Mixing", "InputChannel/Fader/Level", 0, -500, 0);
    // The engine learns of the touched fader through this call, which names the field that
    // changed; writing the level alone is not enough for the test.
    ASSERT_EQ(engine.parameterChanged("Mixing"), 0);
    EXPECT_TRUE(engine.isActive());
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 0), 0);
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 1), 1);
    const int frozen = fadingLevel(0);
    hold(200);
    ASSERT_GE(engine.onTimer(100), 0);
    EXPECT_EQ(fadingLevel(0), frozen);  // no longer moved
    // Both channels had the same start and target, so they were level when the first one stopped.
    // At 300 of 2000 ms the second has moved on from position 41 to 123.
    EXPECT_GT(fadingLevel(1), frozen);
    set("Mixing", "InputChannel/Fader/Level", 1, -700, 0);
    ASSERT_EQ(engine.parameterChanged("Mixing"), 0);
    EXPECT_FALSE(engine.isActive());
}

TEST_F(FadingTest, ARecallDuringAFade) {
    prepareInputs(10, {{-32768, 0}, {-32768, -1000}});
    ASSERT_EQ(engine.fadeOperation(500, 1000), 2);
    hold(500);
    ASSERT_GE(engine.onTimer(500), 0);
    // Read now, since startFading() sets it back to 0.
    const unsigned int elapsed = engine.elapsed();
    int16_t* start = nullptr;
    int16_t* delta = nullptr;
    ASSERT_EQ(engine.getArrays(0, nullptr, &start, nullptr, &delta), 0);
    // Computed before the next prepareFading(), which rewrites the arrays behind these pointers in
    // place.
    const int reached1 = start[1] + delta[1] * (int)elapsed / 1000;
    // The same target for channel 0 (it jumps there), a new one for channel 1
    // (it goes on from where it is).
    set("Fading", "Fading/InputChannel/Target", 1, -3000);
    ASSERT_EQ(engine.prepareFading(), 0);
    EXPECT_EQ(fadingLevel(0), 0);
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 0), 0);
    EXPECT_EQ(start[1], reached1);
    // The new distance runs from the position reached, not from the old start, so the fader does
    // not jump.
    EXPECT_EQ(start[1] + delta[1], Fading::levelToPosition(-3000));
    ASSERT_EQ(engine.startFading(), 0);
    EXPECT_EQ(engine.elapsed(), 0u);
}

TEST_F(FadingTest, RecallWithoutFadeWritesEveryFlagZero) {
    struct Case {
        int on;
        int time;
    };
    // Either condition alone rules out a fade: switched on with no time, or a time while switched
    // off. The flags set below play the part of leftovers that the recall has to clear.
    for (const Case c : {Case{1, 0}, Case{0, 20}}) {
        set("SceneInfo", "Fading/On", -1, c.on);
        set("SceneInfo", "Fading/FadeTime", -1, c.time);
        set("Fading", "Fading/Mix/On", 3, 1);
        set("ConsoleStatus", "Fading/Stereo/On", 1, 1);
        set("ConsoleStatus", "Fading/On", -1, 1);
        ASSERT_EQ(Fading::postRecallOperation(console.field("Mixing"), console.field("ConsoleStatus"),
                                              console.field("Fading"), console.field("SceneInfo")),
                  0);
        EXPECT_EQ(get("Fading", "Fading/Mix/On", 3), 0);
        EXPECT_EQ(get("ConsoleStatus", "Fading/Stereo/On", 1), 0);
        EXPECT_EQ(get("ConsoleStatus", "Fading/On"), 0);
        // Having nothing to prepare is no error; isPrepared() tells the difference.
        EXPECT_EQ(engine.prepareFading(), 0);
        EXPECT_FALSE(engine.isPrepared());
    }
    EXPECT_EQ(Fading::postRecallOperation(nullptr, nullptr, nullptr, nullptr), (kerr_t)0x80000000);
}

TEST_F(FadingTest, RecallRecordsStartsTargetsAndDropsUnchangedChannels) {
    set("ConsoleStatus", "Fading/On", -1, 0);
    set("Mixing", "InputChannel/Fader/Level", 0, -1000, 0);
    set("Mixing", "InputChannel/Fader/Level", 1, -3000, 0);
    // Saves the current fader levels in "ConsoleStatus". It has to run before the scene overwrites
    // them in "Mixing", because they become the start levels of the fade.
    ASSERT_EQ(Fading::preRecallOperation(console.field("Mixing"), console.field("ConsoleStatus"),
                                         console.field("Fading")),
              0);
    EXPECT_EQ(statusLevel(0), -1000);
    // The scene: channel 0 fades to -2000, channel 1 is flagged but keeps its level.
    set("Mixing", "InputChannel/Fader/Level", 0, -2000, 0);
    set("SceneInfo", "Fading/On", -1, 1);
    set("SceneInfo", "Fading/FadeTime", -1, 15);
    set("SceneInfo", "Fading/InputChannel/On", 0, 1);
    set("SceneInfo", "Fading/InputChannel/On", 1, 1);
    ASSERT_EQ(Fading::postRecallOperation(console.field("Mixing"), console.field("ConsoleStatus"),
                                          console.field("Fading"), console.field("SceneInfo")),
              0);
    EXPECT_EQ(get("Fading", "Fading/Time"), 15);
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 0), 1);
    // Start and target are both -3000, so there is nothing to fade and the scene's flag is
    // dropped.
    EXPECT_EQ(get("Fading", "Fading/InputChannel/On", 1), 0);
    // The start comes from the level saved before the recall, the target from what the scene wrote
    // to "Mixing".
    EXPECT_EQ(get("Fading", "Fading/InputChannel/Level", 0), -1000);
    EXPECT_EQ(get("Fading", "Fading/InputChannel/Target", 0), -2000);
    EXPECT_EQ(get("ConsoleStatus", "Fading/On"), 1);
    ASSERT_EQ(engine.prepareFading(), 0);
    // The time is stored in tenths of a second: 15 gives 1500 ms.
    EXPECT_EQ(engine.duration(), 1500u);
    ASSERT_EQ(engine.startFading(), 0);
    // The largest possible period finishes the fade in one tick without any hold(). The result is
    // 1 because only channel 0 was left to move.
    EXPECT_EQ(engine.onTimer(0xFFFFFFFFu), 1);
    EXPECT_EQ(fadingLevel(0), -2000);
}

}  // namespace
