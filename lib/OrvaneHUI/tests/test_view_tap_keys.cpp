// Tap tempo and the user-defined keys on the running panel: taps measured
// into the tap interval, the tap keys' flashing, the keys' events for the
// GUI, DAW pairs and the keys' LED states.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"
#include "MMSFunc/MMSFunction.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionShells.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "view_fixture.h"

using namespace huitest;

namespace {

const char kTapInterval[] = "/ConsoleSetup/Tap:0/Interval:0";
const char kTapBlink[] = "/ConsoleSetup/Preference:0/TapBlink:0/On:0";

struct BoardKey {
    const char* path;
    unsigned char number;
};
// The index is the key number used throughout: kUserKeys[2] is UDefKey3, its events carry 0xb0002
// and its LED state is named UserDefinedKeyC.
const BoardKey kUserKeys[6] = {{"PNFD/UDefKey1", 12}, {"PNFD/UDefKey2", 36}, {"PNFD/UDefKey3", 13},
                               {"PNFD/UDefKey4", 37}, {"PNFD/UDefKey5", 21}, {"PNFD/UDefKey6", 45}};

}  // namespace

class TapTempoTest : public PanelViewTest {
protected:
    void TearDown() override {
        // The tap tempo works with plain pointers to these switches, so they are unregistered
        // before they are destroyed, and both happen before the base class takes the panel down.
        // The pointers are null when start-up failed early or no main key was asked for.
        if (tapKey) (void)tap()->unregistTapTempo(tapKey.get());
        if (mainKey) (void)tap()->unregistTapTempo(mainKey.get());
        tapKey.reset();
        mainKey.reset();
        PanelViewTest::TearDown();
    }
    // Usable only once startPanel() has succeeded.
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
        // False registers an ordinary tap key: its gaps are measured, but writing the interval
        // takes a main key as well.
        ASSERT_EQ(tap()->registTapTempo(tapKey.get(), false), 0);
        if (withMain) {
            mainKey.reset(new HUISYSTEM::HUISwitch(nullptr));
            (void)mainKey->initialize("PNFD/Tap", 0);
            (void)mainKey->setParent(layer());
            // This key takes over as main key from the section's own TAP key, which start-up has
            // registered.
            ASSERT_EQ(tap()->registTapTempo(mainKey.get(), true), 0);
        } else {
            // Start-up registers the section's TAP key as main key, so it has to be taken out for
            // there to be none.
            ASSERT_EQ(tap()->unregistTapTempo(&layer()->userDefinedKeySection()->tapKey()), 0);
        }
    }
    void tapOnce() {
        // Press and release fall at the same clock time, so the gap between two taps is exactly
        // what pass() added.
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
        // The test chooses the timer count itself, so beats do not depend on the clock. One count
        // stands for 10 ms: an interval of 500 is 50 counts.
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
    // In the second row the means run 400, 450, 500 and 550; the fifth gap pushes out the 400, and
    // (500 + 600 + 700 + 800) / 4 is 650. The integer mean is 1000 / 3 = 333. A gap of 100 is
    // raised to 250. A gap of 3000 is a pause that leaves the interval alone and drops the earlier
    // gaps, so the 700 after it counts by itself, while 2990 is still measured.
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
        // Long enough to count as a pause, so no gaps of the previous row enter this row's mean.
        pass(3000);
        // The first tap of a run has no gap before it, so nothing is expected of it.
        ASSERT_NO_FATAL_FAILURE(tapOnce());
        for (const auto& step : row.taps) {
            pass(step.first);
            ASSERT_NO_FATAL_FAILURE(tapOnce());
            EXPECT_EQ(read(kTapInterval), step.second) << "after a gap of " << step.first;
            // The tapped key's own record has to agree with the stored parameter.
            EXPECT_EQ(tap()->record(tapKey.get())->interval, step.second);
        }
    }
}

TEST_F(TapTempoTest, WithoutAMainKeyTapsAreMeasuredButNotWritten) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys(false));
    // A value no tap here would produce, so any write by the tap tempo would show.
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
    // Beats fall at 50, 100, 150 and 200, and a flash covers the beat and the eight counts after
    // it: 50 to 58, 100 to 108 and so on. The last is cut off by the end of the loop and
    // contributes only 200.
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
    // The flash begun at 200 runs through 208, so 205 is still lit and 209 is dark although
    // blinking is already off.
    EXPECT_TRUE(flashAt(205));
    EXPECT_FALSE(flashAt(209));
    for (unsigned int t = 210; t <= 260; ++t) EXPECT_FALSE(flashAt(t)) << t;
    // Count 250 was a beat without light. Keeping it means that flashes resume in step when
    // blinking is switched on again.
    EXPECT_EQ(tap()->record(tapKey.get())->lastBeat, 250u) << "the beat still counts";
}

TEST_F(TapTempoTest, TheBeatKeepsItsPeriodWhereTheTimersCountTurnsRound) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapBlink, KVariant(1u));
    ASSERT_EQ(tap()->record(tapKey.get())->interval, 500u);
    // Ten-ms periods just below 2^32 and on across it.
    std::vector<unsigned int> beats;
    for (unsigned int i = 0; i < 400; ++i) {
        (void)flashAt(0xFFFFFF00u + i);
        const unsigned int beat = tap()->record(tapKey.get())->lastBeat;
        // Keeps each new beat once; the record holds the same value for the counts in between.
        if (beats.empty() || beats.back() != beat) beats.push_back(beat);
    }
    // 400 counts at 50 per beat make eight beats. The count passes zero after 256 of them, so
    // there are beats on both sides of the turn.
    ASSERT_GE(beats.size(), 8u);
    // Unsigned subtraction carries over the turn: a beat at 0xFFFFFFFA is followed by one at 44,
    // and the difference is still 50.
    for (size_t k = 1; k < beats.size(); ++k) ASSERT_EQ(beats[k] - beats[k - 1], 50u) << "beat " << k;
}

TEST_F(TapTempoTest, RegisteringTwiceKeepsTheRecordAndUnregisteringDarkensTheKey) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapBlink, KVariant(1u));
    const ORVANE::huiIntervalInfo_t* first = tap()->record(tapKey.get());
    ASSERT_NE(first, nullptr);
    // Asks for the main role this time. The call succeeds, yet the record stays the same object,
    // the key stays an ordinary one and mainKey keeps its place.
    EXPECT_EQ(tap()->registTapTempo(tapKey.get(), true), 0);
    EXPECT_EQ(tap()->record(tapKey.get()), first);
    EXPECT_FALSE(first->main) << "a second registration changes nothing";
    EXPECT_EQ(tap()->mainKey(), mainKey.get());
    // The key has to be lit at this moment, or the dark LED after unregistering would prove
    // nothing.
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
    // Had the two taps been measured and written, this would be 400.
    EXPECT_EQ(read(kTapInterval), 500u);
}

// The panel's clock starts a minute before its wrap.
class TapTempoWrapTest : public TapTempoTest {
protected:
    void SetUp() override {
        // Has to be set before the base SetUp(), which brings up the fixture that uses it.
        m_StartCount = 0xFFFFFFFFu - 60000;
        TapTempoTest::SetUp();
    }
};

TEST_F(TapTempoWrapTest, AKeysFirstTapMeasuresNoGapWhereverTheCounterStands) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    // The minute before the wrap must not be used up by start-up, or the step below would not
    // cross it.
    ASSERT_GE(nowMs(), m_StartCount) << "the start-up took the clock past its wrap";
    write(kTapInterval, KVariant(1000u));
    // 0u - nowMs() is the distance to the wrap in unsigned arithmetic; from the start count itself
    // it is 60001 ms. The extra 500 puts the counter at 500.
    pass(0u - nowMs() + 500);  // the counter reads 500
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    // Were the missing earlier tap taken as one at time 0, this tap would measure a gap of 500 and
    // overwrite the 1000.
    EXPECT_EQ(read(kTapInterval), 1000u) << "the first tap";
    pass(400);
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    EXPECT_EQ(read(kTapInterval), 400u);
    // A pause forgets the last tap: the next one begins a run again.
    pass(3000);
    // The flag is already cleared during the pause, before another tap arrives.
    EXPECT_FALSE(tap()->record(tapKey.get())->tapped);
    ASSERT_NO_FATAL_FAILURE(tapOnce());
    EXPECT_EQ(read(kTapInterval), 400u);
}

TEST_F(TapTempoTest, AnIntervalWrittenElsewhereReachesEveryKey) {
    ASSERT_NO_FATAL_FAILURE(startWithTapKeys());
    set(kTapInterval, KVariant(1200u));
    EXPECT_EQ(tap()->record(tapKey.get())->interval, 1200u);
    // The main key's record follows too, although no tap was made on either key.
    EXPECT_EQ(tap()->record(mainKey.get())->interval, 1200u);
}

namespace {

const char kDAWKeys[] = "/ConsoleSetup/DAWRemote:0/DAWRemoteKeys:0/Enable:0";
const char kFaderBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";

// Keys count from 0 as in kUserKeys, so functionOf(4) belongs to UDefKey5.
std::string functionOf(unsigned int key) {
    return "/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:" + std::to_string(key) + "/Function:0";
}

// Every button event "GUISystem" gets, holds and repeats included, as
// "press 0xb0002" words.
class ButtonLog : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        using UIWidgets::HUIButtonEvent;
        const char* kind = e->type() == HUIButtonEvent::ButtonPress     ? "press"
                           : e->type() == HUIButtonEvent::ButtonRelease ? "release"
                           : e->type() == HUIButtonEvent::ButtonHold    ? "hold"
                           : e->type() == HUIButtonEvent::ButtonRepeat  ? "repeat"
                                                                        : nullptr;
        // Other events go on to the GUI object. Past this point the type is one of the four button
        // events, which makes the cast below valid.
        if (!kind) return false;
        char word[32];
        snprintf(word, sizeof word, "%s 0x%x", kind, static_cast<UIWidgets::HUIEvent*>(e)->panelId().value());
        events.push_back(word);
        // True stops the event here: the GUI object itself does not receive the button events.
        return true;
    }
    std::vector<std::string> events;
};

// The strongest blink type among the LED's six colours: 0 when none blinks, -1 when the path has
// no such LED element, so a missing LED cannot pass for a steady one.
int udkBlinkTypeOf(const char* path) {
    auto* led = dynamic_cast<HUISYSTEM::AppLedElement*>(ledOf(path));
    if (!led) return -1;
    int type = 0;
    for (int c = 0; c < 6; ++c) {
        const int t = led->getLedInfo((HUISYSTEM::ILEDElement::LED_ELEMENT_INDIV_COLOR)c).blinkType;
        if (t > type) type = t;
    }
    return type;
}

}  // namespace

class UserDefinedKeyTest : public PanelViewTest {
protected:
    void SetUp() override {
        PanelViewTest::SetUp();
        // Installed before the panel starts, so events from start-up are logged as well. Tests
        // that compare words first call posted() to throw those away.
        gui.installEventFilter(&buttons);
    }
    ORVANE::OrvaneHUIViewSectionUserDefinedKey* keys() { return layer()->userDefinedKeySection(); }
    void press(unsigned int k) { ASSERT_NO_FATAL_FAILURE(key(kUserKeys[k].path, kUserKeys[k].number, true)); }
    void release(unsigned int k) { ASSERT_NO_FATAL_FAILURE(key(kUserKeys[k].path, kUserKeys[k].number, false)); }
    // The button events since the last call, as words.
    std::vector<std::string> posted() {
        // Button events wait in Qt's queue. Without this delivery the log would still be empty
        // right after a key press.
        QCoreApplication::sendPostedEvents(&gui);
        std::vector<std::string> out;
        // The swap empties the log, so each call returns only what is new.
        out.swap(buttons.events);
        return out;
    }
    void pass(unsigned int ms) {
        tick(ms);
        (void)system->onChangeMMSParam();
    }
    // Asks about the section's own switches, as opposed to a switch made by the test.
    bool isTapKey(unsigned int k) { return layer()->tapTempo()->isRegistered(keys()->key(k)); }
    ButtonLog buttons;
};

using Words = std::vector<std::string>;

TEST_F(UserDefinedKeyTest, OnlyTheExactTapTempoFunctionOutsideDAWModeMakesATapKey) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    ASSERT_NE(keys(), nullptr);
    EXPECT_EQ(layer()->tapTempo()->mainKey(), &keys()->tapKey()) << "the unpressable TAP key stays the main key";
    const std::string fn = functionOf(4);
    struct Row {
        const char* function;
        bool tap;
    };
    // The match is exact: a trailing space or other letter case does not count. The second TAP
    // TEMPO shows that a key which lost the function can gain it again.
    const Row rows[] = {{"TAP TEMPO", true}, {"TAP TEMPO ", false}, {"Tap Tempo", false},
                        {"TAP TEMPO", true}, {"SCENE RECALL", false}};
    for (const Row& r : rows) {
        set(fn.c_str(), KVariant(r.function, 32));
        EXPECT_EQ(isTapKey(4), r.tap) << "\"" << r.function << "\"";
    }
    set(fn.c_str(), KVariant("TAP TEMPO", 32));
    ASSERT_TRUE(isTapKey(4));
    EXPECT_FALSE(isTapKey(3));

    // Its taps reach the interval through the main key.
    pass(3000);
    ASSERT_NO_FATAL_FAILURE(press(4));
    ASSERT_NO_FATAL_FAILURE(release(4));
    pass(600);
    ASSERT_NO_FATAL_FAILURE(press(4));
    ASSERT_NO_FATAL_FAILURE(release(4));
    EXPECT_EQ(read(kTapInterval), 600u);

    set(kDAWKeys, KVariant(1u));
    // The function text has not changed: the DAW setting alone takes the key out, and switching it
    // off brings the key back.
    EXPECT_FALSE(isTapKey(4)) << "DAW keys on";
    set(kDAWKeys, KVariant(0u));
    EXPECT_TRUE(isTapKey(4));
    set(kFaderBank, KVariant(6u));
    EXPECT_FALSE(isTapKey(4)) << "the remote bank";
    EXPECT_FALSE(lit(kUserKeys[4].path));
}

TEST_F(UserDefinedKeyTest, APressAHoldAndItsRepeatsReachTheGUI) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    (void)posted();
    ASSERT_NO_FATAL_FAILURE(press(2));
    ASSERT_NO_FATAL_FAILURE(release(2));
    EXPECT_EQ(posted(), (Words{"press 0xb0002", "release 0xb0002"}));

    ASSERT_NO_FATAL_FAILURE(press(2));
    // The press is collected before the loop, so the times in at belong only to what happens while
    // the key is held.
    Words got = posted();
    std::vector<unsigned int> at;
    // Collecting after every 10 ms step gives each event its time to within 10 ms.
    for (unsigned int ms = 10; ms <= 2500; ms += 10) {
        run(10);
        for (const std::string& w : posted()) {
            got.push_back(w);
            at.push_back(ms);
        }
    }
    ASSERT_NO_FATAL_FAILURE(release(2));
    for (const std::string& w : posted()) got.push_back(w);
    // Repeats start at 800 ms and follow every 200 ms. At 2000 ms the hold comes in place of a
    // repeat, then repeats go on at 2200 and 2400: six before the hold and two after it.
    EXPECT_EQ(got, (Words{"press 0xb0002", "repeat 0xb0002", "repeat 0xb0002", "repeat 0xb0002", "repeat 0xb0002",
                          "repeat 0xb0002", "repeat 0xb0002", "hold 0xb0002", "repeat 0xb0002", "repeat 0xb0002",
                          "release 0xb0002"}));
    EXPECT_EQ(at, (std::vector<unsigned int>{800, 1000, 1200, 1400, 1600, 1800, 2000, 2200, 2400}));
}

TEST_F(UserDefinedKeyTest, InDAWModeKeysPressedTogetherAreOnePairKey) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    set(kDAWKeys, KVariant(1u));
    ASSERT_TRUE(keys()->getDAWModeEnable());
    (void)posted();

    ASSERT_NO_FATAL_FAILURE(press(0));
    ASSERT_NO_FATAL_FAILURE(press(1));
    // In DAW mode a press is held back for a short window, in which the partner key may still
    // arrive.
    EXPECT_EQ(posted(), Words{}) << "inside the window";
    run(40);
    // Keys 0 and 1 together report the single id 0xb0006, and neither key's own id appears.
    EXPECT_EQ(posted(), Words{"press 0xb0006"});
    ASSERT_NO_FATAL_FAILURE(release(1));
    // The first of the two keys to come up releases the pair; the other key's release then reports
    // nothing.
    EXPECT_EQ(posted(), Words{"release 0xb0006"});
    ASSERT_NO_FATAL_FAILURE(release(0));
    EXPECT_EQ(posted(), Words{});

    ASSERT_NO_FATAL_FAILURE(press(0));
    ASSERT_NO_FATAL_FAILURE(press(2));
    run(40);
    // Keys 0 and 2 form no pair, so once the window ends each reports its own press, in the order
    // pressed.
    EXPECT_EQ(posted(), (Words{"press 0xb0000", "press 0xb0002"}));
    ASSERT_NO_FATAL_FAILURE(release(0));
    ASSERT_NO_FATAL_FAILURE(release(2));
    EXPECT_EQ(posted(), (Words{"release 0xb0000", "release 0xb0002"}));

    ASSERT_NO_FATAL_FAILURE(press(3));
    ASSERT_NO_FATAL_FAILURE(release(3));
    // A release inside the window sends the waiting press first, so the GUI still gets both in
    // order. The run after it shows that the press is not sent a second time when the window would
    // have ended.
    EXPECT_EQ(posted(), (Words{"press 0xb0003", "release 0xb0003"}));
    run(40);
    EXPECT_EQ(posted(), Words{});

    // Held long in DAW mode: the press once the window ends, nothing more.
    ASSERT_NO_FATAL_FAILURE(press(5));
    // The same length of hold that gives repeats and a hold event outside DAW mode.
    run(2500);
    ASSERT_NO_FATAL_FAILURE(release(5));
    EXPECT_EQ(posted(), (Words{"press 0xb0005", "release 0xb0005"}));
}

TEST_F(UserDefinedKeyTest, TheLEDStateFromTheGUIAndTheLocksOfTheKeys) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    auto show = [&](unsigned int state) {
        ASSERT_EQ(ORVANE::OrvaneHUILEDAccessor::setLEDStatus("UserDefinedKeyC", state, 0), 0);
        (void)system->onChangeMMSParam();
    };
    ASSERT_NO_FATAL_FAILURE(show(1));
    EXPECT_TRUE(lit(kUserKeys[2].path));
    EXPECT_EQ(udkBlinkTypeOf(kUserKeys[2].path), 0);
    EXPECT_FALSE(lit(kUserKeys[3].path));
    ASSERT_NO_FATAL_FAILURE(show(4));
    // The blink type is the state less one: 1 is lit without blinking, 4 gives type 3 and 9 gives
    // type 8.
    EXPECT_EQ(udkBlinkTypeOf(kUserKeys[2].path), 3);
    // Blink types 6 to 10 are one-shot blinks of a pressed key.
    ASSERT_NO_FATAL_FAILURE(show(9));
    ASSERT_NO_FATAL_FAILURE(press(2));
    // Read while the key is still down, since a one-shot blink belongs to a press.
    EXPECT_EQ(udkBlinkTypeOf(kUserKeys[2].path), 8);
    ASSERT_NO_FATAL_FAILURE(release(2));
    ASSERT_NO_FATAL_FAILURE(show(0));
    EXPECT_FALSE(lit(kUserKeys[2].path));
    EXPECT_EQ(udkBlinkTypeOf(kUserKeys[2].path), 0);

    (void)posted();
    set("/StaticSetup/UserAccount:0/CurrentUserIndex:0", KVariant(1u));
    set("/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/UserDefinedKeys:0", KVariant(0u));
    ASSERT_NO_FATAL_FAILURE(press(0));
    ASSERT_NO_FATAL_FAILURE(release(0));
    // Neither the press nor the release gets through, so the GUI is not left with a release that
    // has no press.
    EXPECT_EQ(posted(), Words{}) << "a guest without the keys";
    set("/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/UserDefinedKeys:0", KVariant(1u));
    ASSERT_NO_FATAL_FAILURE(press(0));
    ASSERT_NO_FATAL_FAILURE(release(0));
    EXPECT_EQ(posted(), (Words{"press 0xb0000", "release 0xb0000"}));
    set("/Volatile/ConsoleLock:0/Lock:0", KVariant(1u));
    ASSERT_NO_FATAL_FAILURE(press(0));
    ASSERT_NO_FATAL_FAILURE(release(0));
    // The access right granted above still stands, so the lock alone silences the keys.
    EXPECT_EQ(posted(), Words{}) << "the console lock";
}

TEST_F(UserDefinedKeyTest, ANewIntervalReachesOnlyTheEffectWithATempo) {
    // The store is bound and the plug-in names are written before the panel starts, so the panel
    // finds both effects in place.
    ASSERT_NO_FATAL_FAILURE(startRunning());
    ASSERT_NO_FATAL_FAILURE(bindStore());
    write("/FX/FX:0/Param:0/PluginName:0", KVariant("MonoDelay", 32));
    write("/FX/FX:1/Param:0/PluginName:0", KVariant("RevHDHall", 32));
    const char slot0Tempo[] = "/FX/FX:0/Param:0/Bank:0/Value:7";
    const char slot1Same[] = "/FX/FX:1/Param:0/Bank:0/Value:7";
    // Same bank and value number as the delay's tempo, but in the reverb's slot. A tempo written
    // by position alone, without regard to the plug-in, would overwrite the 11.
    write(slot1Same, KVariant(11));
    ASSERT_NO_FATAL_FAILURE(startPanel());
    set(kTapInterval, KVariant(800u));
    EXPECT_EQ(read(slot0Tempo), 800u);
    EXPECT_EQ(read(slot1Same), 11u) << "a reverb has no tempo";
}

namespace {

// A user level that may not write the user-defined keys' LED states.
class RefuseKeyLeds : public MMSFUNC::IUserLevelFilter {
public:
    bool isPermitted(const MMSFUNC::MMSAddress& address, unsigned char) override {
        char path[96] = {0};
        // An address that yields no path cannot be matched and is permitted.
        if (address.getAddress(path, sizeof path) < 0) return true;
        return strstr(path, "UserDefinedKey") == nullptr;
    }
};

}  // namespace

TEST_F(UserDefinedKeyTest, ARefusedLEDStateWriteIsReportedAndAnUnknownLEDIsNot) {
    ASSERT_NO_FATAL_FAILURE(startPanel());
    RefuseKeyLeds refuse;
    // The filter is a local object, so the previous one has to be put back before this test
    // returns. The checks in between are EXPECTs, which do not return early and skip that.
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    EXPECT_EQ(ORVANE::OrvaneHUILEDAccessor::setLEDStatus("UserDefinedKeyC", 1, 0), (kerr_t)0x8000000e);
    // An unknown name returns 0 even with the filter in place, so 0 does not prove that a state
    // was written.
    EXPECT_EQ(ORVANE::OrvaneHUILEDAccessor::setLEDStatus("UserDefinedKeyG", 1, 0), 0) << "no such LED";
    // Shift's state is no user-defined key's, so the filter lets it through and the call succeeds.
    EXPECT_EQ(ORVANE::OrvaneHUILEDAccessor::setLEDStatus("Shift", 1, 0), 0);
    (void)MMSFUNC::setUserLevelFilter(previous);
    // UserDefinedKeyC is number 2 counted from 0; the refused write left its state at 0.
    EXPECT_EQ(read("/ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:2"), 0u);
}
