// Tap tempo and the user-defined keys on the running panel: taps measured
// into the tap interval, the tap keys' flashing, the keys' events for the
// GUI, DAW pairs and the keys' LED states.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionShells.h"
#include "view_fixture.h"

using namespace huitest;

namespace {

const char kTapInterval[] = "/ConsoleSetup/Tap:0/Interval:0";
const char kTapBlink[] = "/ConsoleSetup/Preference:0/TapBlink:0/On:0";

struct BoardKey {
    const char* path;
    unsigned char number;
};
const BoardKey kUserKeys[6] = {{"PNFD/UDefKey1", 12}, {"PNFD/UDefKey2", 36}, {"PNFD/UDefKey3", 13},
                               {"PNFD/UDefKey4", 37}, {"PNFD/UDefKey5", 21}, {"PNFD/UDefKey6", 45}};

}  // namespace

class TapTempoTest : public PanelViewTest {
protected:
    void TearDown() override {
        if (tapKey) (void)tap()->unregistTapTempo(tapKey.get());
        if (mainKey) (void)tap()->unregistTapTempo(mainKey.get());
        tapKey.reset();
        mainKey.reset();
        PanelViewTest::TearDown();
    }
    ORVANE::OrvaneHUITapTempo* tap() { return layer()->tapTempo(); }
    // A key of the board entered above whatever else binds it, and a main
    // key on the element this board lacks.
    void startWithTapKeys(bool withMain = true) {
        ASSERT_NO_FATAL_FAILURE(startPanel());
        ASSERT_NE(tap(), nullptr);
        tapKey.reset(new HUISYSTEM::HUISwitch(nullptr));
        (void)tapKey->initialize("PNFD/UDefKey1", 0);
        (void)tapKey->setParent(layer());
        (void)tapKey->setButtonType(1);
        (void)tapKey->setKindOfLED(1);
        ASSERT_EQ(tap()->registTapTempo(tapKey.get(), false), 0);
        if (withMain) {
            mainKey.reset(new HUISYSTEM::HUISwitch(nullptr));
            (void)mainKey->initialize("PNFD/Tap", 0);
            (void)mainKey->setParent(layer());
            ASSERT_EQ(tap()->registTapTempo(mainKey.get(), true), 0);
        }
    }
    void tapOnce() {
        ASSERT_NO_FATAL_FAILURE(key(kUserKeys[0].path, kUserKeys[0].number, true));
        ASSERT_NO_FATAL_FAILURE(key(kUserKeys[0].path, kUserKeys[0].number, false));
    }
    // The clock moved on by ms at once.
    void pass(unsigned int ms) {
        tick(ms);
        (void)system->onChangeMMSParam();
    }
    // One blink timer period at count t, its LED read after it.
    bool flashAt(unsigned int t) {
        (void)tap()->onTimer(ORVANE::OrvaneHUITapTempo::BLINK_TIMER_ID, t);
        return lit(kUserKeys[0].path);
    }

    std::unique_ptr<HUISYSTEM::HUISwitch> tapKey;
    std::unique_ptr<HUISYSTEM::HUISwitch> mainKey;
};

TEST_F(TapTempoTest, GapsBetweenTapsGiveTheMeanOfTheLastFourWithinTheParameterLimits) {
    // Each row: the gaps before each further tap and the interval after it.
    struct Row {
        const char* name;
        std::vector<std::pair<unsigned int, unsigned int>> taps;
    };
    const Row rows[] = {
        {"steady 500", {{500, 500}, {500, 500}}},
        {"four gaps, then the oldest drops", {{400, 400}, {500, 450}, {600, 500}, {700, 550}, {800, 650}}},
        {"too fast gives the minimum", {{100, 250}}},
        {"integer mean", {{333, 333}, {333, 333}, {334, 333}}},
        {"a pause restarts the run", {{600, 600}, {3000, 600}, {700, 700}}},
        {"just under the maximum", {{2990, 2990}}},
    };
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        pass(3000);
        ASSERT_NO_FATAL_FAILURE(tapOnce());
        for (const auto& step : row.taps) {
            pass(step.first);
            ASSERT_NO_FATAL_FAILURE(tapOnce());
            EXPECT_EQ(read(kTapInterval), step.second) << "after a gap of " << step.first;
            EXPECT_EQ(tap()->record(tapKey.get())->interval, step.second);
        }
    }
}

TEST_F(TapTempoTest, WithoutAMainKeyTapsAreMeasuredButNotWritten) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys(false));
    write(kTapInterval, KVariant(1000u));
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    pass(400);
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    EXPECT_EQ(tap()->record(tapKey.get())->interval, 400u);
    EXPECT_EQ(read(kTapInterval), 1000u);
}

TEST_F(TapTempoTest, AKeyFlashesOncePerIntervalForNineCountsAndAnyLitFlashEnds) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapBlink, KVariant(1u));
    ASSERT_TRUE(tap()->blinkOn());
    ASSERT_EQ(tap()->record(tapKey.get())->interval, 500u);
    std::vector<unsigned int> litAt;
    for (unsigned int t = 1; t <= 200; ++t)
        if (flashAt(t)) litAt.push_back(t);
    std::vector<unsigned int> expected;
    for (unsigned int beat : {50u, 100u, 150u, 200u})
        for (unsigned int t = beat; t < beat + 9 && t <= 200; ++t) expected.push_back(t);
    EXPECT_EQ(litAt, expected);

    // Blinking switched off in the middle of a flash: that flash still ends,
    // the next beat lights nothing.
    set(kTapBlink, KVariant(0u));
    EXPECT_FALSE(tap()->blinkOn());
    EXPECT_TRUE(flashAt(205));
    EXPECT_FALSE(flashAt(209));
    for (unsigned int t = 210; t <= 260; ++t) EXPECT_FALSE(flashAt(t)) << t;
    EXPECT_EQ(tap()->record(tapKey.get())->lastBeat, 250u) << "the beat still counts";
}

TEST_F(TapTempoTest, RegisteringTwiceKeepsTheRecordAndUnregisteringDarkensTheKey) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapBlink, KVariant(1u));
    const ORVANE::huiIntervalInfo_t* first = tap()->record(tapKey.get());
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(tap()->registTapTempo(tapKey.get(), true), 0);
    EXPECT_EQ(tap()->record(tapKey.get()), first);
    EXPECT_FALSE(first->main) << "a second registration changes nothing";
    EXPECT_EQ(tap()->mainKey(), mainKey.get());
    ASSERT_TRUE(flashAt(50));
    EXPECT_EQ(tap()->unregistTapTempo(tapKey.get()), 0);
    EXPECT_FALSE(tap()->isRegistered(tapKey.get()));
    EXPECT_FALSE(lit(kUserKeys[0].path));
    EXPECT_EQ(tap()->unregistTapTempo(tapKey.get()), 0) << "not registered: nothing but the listener";
    EXPECT_EQ(tap()->unregistTapTempo(mainKey.get()), 0);
    EXPECT_EQ(tap()->mainKey(), nullptr);
    // Taps of an unregistered key measure nothing.
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    pass(400);
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    EXPECT_EQ(read(kTapInterval), 500u);
}

TEST_F(TapTempoTest, AnIntervalWrittenElsewhereReachesEveryKey) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapInterval, KVariant(1200u));
    EXPECT_EQ(tap()->record(tapKey.get())->interval, 1200u);
    EXPECT_EQ(tap()->record(mainKey.get())->interval, 1200u);
}
