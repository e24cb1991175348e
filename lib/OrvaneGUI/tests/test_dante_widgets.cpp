// The Dante setup's widgets inside the console GUI root: the two-LED
// indicator's patterns on a time line of the test's, the unit-ID box's
// text, encoder steps, grid and touches, and the status button's lamps,
// icons and background for the console's own module and a remote device.
#include <string.h>

#include <QTimeLine>

#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_FocusableLabelUnitId.h"
#include "OrvaneGUI/Setting/Widget_LedIndicator.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "setting_fixture.h"

namespace {

using ORVANE::Widget_DanteStatusButton;
using ORVANE::Widget_FocusableLabelUnitId;
using ORVANE::Widget_LedIndicator;

// The names stay plain strings, so a test can tell which frame a lamp shows by comparing names.
// The order is left off, left on, right off, right on: a dark left lamp reads L0 and a lit right
// one R1.
const Widget_LedIndicator::LedImageInfo kLedTestImages = {{"L0", "L1", "R0", "R1"}};

// Paint events of one widget.
class LedPaintCounter : public QObject {
public:
    int count = 0;
    // Returning false lets the event go on to the watched widget, so counting does not stop the
    // painting.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++count;
        return false;
    }
};

// A missing lamp or a lamp without a background gives a null string, which fails the comparison
// with an image name instead of crashing the test.
QString ledImage(const UIWidgets::PABase* led) {
    return led != nullptr && led->stateInfo().background != nullptr ? QLatin1String(led->stateInfo().background)
                                                                      : QString();
}

// Host window, time line and input helpers shared by the tests below. Indicator tests call
// indicator() before at(), because at() moves the time line that indicator() creates. Button tests
// go through button(), which needs an opened page instead of the host.
class DanteWidgetsTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal assertion in the base SetUp only leaves that function, so it has to be asked for
        // here before the host is shown.
        if (HasFatalFailure()) return;
        host.resize(300, 200);
        host.show();
    }
    // A steady time line of the test's, moved by hand.
    Widget_LedIndicator* indicator(const QVector<Widget_LedIndicator::Tag2LedPatternInfo>& tags = {}) {
        line = Widget_LedIndicator::generateTimeLine(&host);
        Widget_LedIndicator* led = new Widget_LedIndicator(&host, tags, kLedTestImages, line);
        led->show();
        rig::pumpPosted();
        return led;
    }
    void at(int ms) {
        line->setCurrentTime(ms);
        // Posted events are delivered before returning, because a repaint requested through
        // QWidget::update() arrives as one and would otherwise miss the paint count.
        rig::pumpPosted();
    }
    void turn(QWidget* w, int ticks, unsigned int speed) {
        // sendEvent() runs the handler before it returns and does not take ownership, so the event
        // can live on the stack and callers can check the result right after turn().
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0), ticks, speed, false);
        QCoreApplication::sendEvent(w, &e);
    }
    // The open plain page: the parent whose collections the button reads.
    Widget_DanteStatusButton* button(bool remote) {
        UIWidgets::PAWidget* page = open<settingtest::PlainSettingPage>("View_SettingPlain");
        // The null goes back to the caller, which asserts on it, because a fatal assertion cannot
        // be used in a function that returns a value.
        if (page == nullptr) return nullptr;
        Widget_DanteStatusButton* b = new Widget_DanteStatusButton(page, remote);
        b->move(300, 150);
        b->show();
        (void)b->start();
        settle();
        return b;
    }
    // Widgets that a test puts on its own stack are destroyed before this member, so they leave
    // their Qt parent before it deletes its remaining children.
    QWidget host;
    // Null until indicator() has run.
    QTimeLine* line = nullptr;
};

TEST_F(DanteWidgetsTest, IndicatorStartsDarkAndRefusesUnknownTagsAndPatterns) {
    // Tag 7 appears twice to show which entry is taken, and tag 8 is known but names pattern 20,
    // which is refused.
    Widget_LedIndicator* led = indicator({{7, 5}, {8, 20}, {7, 0}});
    // Two 8-pixel lamps with an 11-pixel gap: the right one starts at 19, and 19 + 8 gives the
    // width of 27.
    EXPECT_EQ(led->size(), QSize(27, 8));
    EXPECT_EQ(led->leftLed()->geometry(), QRect(0, 0, 8, 8));
    EXPECT_EQ(led->rightLed()->geometry(), QRect(19, 0, 8, 8));
    EXPECT_EQ(ledImage(led->leftLed()), QLatin1String(Widget_LedIndicator::kInitialImage));
    EXPECT_EQ(ledImage(led->rightLed()), QLatin1String(Widget_LedIndicator::kInitialImage));
    // Before the first animation step both lamps carry the initial image; the step replaces it
    // with the dark frames.
    led->animateBlinkedLED(0);
    EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L0"));
    EXPECT_EQ(ledImage(led->rightLed()), QStringLiteral("R0"));

    EXPECT_EQ(led->start(7), 0) << "the first entry wins";
    led->animateBlinkedLED(0);
    EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L1"));
    EXPECT_EQ(ledImage(led->rightLed()), QStringLiteral("R1"));
    for (unsigned int tag : {9u, 8u}) {
        // 5 is a pattern number here, not a tag in the list, so start() refuses it. Tag 7 is then
        // started again so that the next refusal begins from a running pattern.
        EXPECT_EQ(led->start(5), (kerr_t)0x80000000);
        (void)led->start(7);
        EXPECT_EQ(led->start(tag), (kerr_t)0x80000000) << tag;
        // A refused start() does not leave the earlier pattern running: it falls back to both
        // lamps off, and the next step draws L0 and R0.
        EXPECT_EQ(led->pattern(), Widget_LedIndicator::LED_PATTERN_BOTH_OFF) << tag;
        led->animateBlinkedLED(0);
        EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L0")) << tag;
        EXPECT_EQ(ledImage(led->rightLed()), QStringLiteral("R0")) << tag;
    }
    ASSERT_EQ(led->startPattern((Widget_LedIndicator::LedPatternEnum)5), 0);
    // startPattern() behaves differently from start() on refusal: 15 is rejected and the running
    // pattern 5 stays.
    EXPECT_EQ(led->startPattern((Widget_LedIndicator::LedPatternEnum)15), (kerr_t)0x80000000);
    EXPECT_EQ(led->pattern(), 5u);
    EXPECT_EQ(led->stop(), 0);
    EXPECT_EQ(led->pattern(), 4u);

    // An indicator without a time line runs its own.
    Widget_LedIndicator own(&host, {}, kLedTestImages, nullptr);
    ASSERT_NE(own.timeLine(), nullptr);
    EXPECT_EQ(own.timeLine()->state(), QTimeLine::Running);
    // 2000 ms at 50 ms per update gives 40 updates a round, and a loop count of 0 makes QTimeLine
    // repeat without end.
    EXPECT_EQ(own.timeLine()->duration(), 2000);
    EXPECT_EQ(own.timeLine()->updateInterval(), 50);
    EXPECT_EQ(own.timeLine()->loopCount(), 0);
}

TEST_F(DanteWidgetsTest, IndicatorPatternsFollowTheTimeLineAndRepaintOnlyChangedFrames) {
    Widget_LedIndicator* led = indicator();
    // Left on, right triple flash: on in 0-200, 400-600 and 800-1000 ms.
    ASSERT_EQ(led->startPattern((Widget_LedIndicator::LedPatternEnum)8), 0);
    // Starting at 10 keeps the 40 samples, 10 to 1960, off the switching points. For example 160
    // is lit, 210 dark and 410 lit again, and from 1010 on the right lamp stays dark.
    for (int ms = 10; ms < 2000; ms += 50) {
        at(ms);
        const bool on = (ms >= 0 && ms < 200) || (ms >= 400 && ms < 600) || (ms >= 800 && ms < 1000);
        EXPECT_EQ(ledImage(led->rightLed()), on ? QStringLiteral("R1") : QStringLiteral("R0")) << ms;
        EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L1")) << ms;
    }
    // Left blinking, right off; both in the last frame at the end.
    ASSERT_EQ(led->startPattern((Widget_LedIndicator::LedPatternEnum)14), 0);
    struct Step {
        int ms;
        const char* left;
    };
    // One sample in each half second: lit at 100, dark at 600, and the same again at 1100 and
    // 1600, so the blink repeats every 1000 ms.
    for (const Step s : {Step{100, "L1"}, Step{600, "L0"}, Step{1100, "L1"}, Step{1600, "L0"}}) {
        at(s.ms);
        EXPECT_EQ(ledImage(led->leftLed()), QLatin1String(s.left)) << s.ms;
        EXPECT_EQ(ledImage(led->rightLed()), QStringLiteral("R0")) << s.ms;
    }

    LedPaintCounter paints;
    // The counter is destroyed before the lamp, which is fine because Qt drops a destroyed object
    // from the event filters.
    led->rightLed()->installEventFilter(&paints);
    ASSERT_EQ(led->startPattern((Widget_LedIndicator::LedPatternEnum)8), 0);
    at(10);
    // Pattern 14 left the right lamp dark, so lighting it at 10 ms must paint at least once. The
    // exact number is not fixed; later checks count from this value.
    const int first = paints.count;
    EXPECT_GE(first, 1);
    // 60 and 150 lie in the same lit window, 0 to 200 ms, as 10 does. Only 210 crosses into the
    // dark gap and costs exactly one more paint.
    at(60);
    at(150);
    EXPECT_EQ(paints.count, first) << "the same frame is not drawn again";
    at(210);
    EXPECT_EQ(paints.count, first + 1);

    // Disabled: off and dimmed; enabled again, the current frame at once.
    led->leftLed()->setEnabled(false);
    at(260);
    EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L0"));
    led->leftLed()->setEnabled(true);
    at(270);
    EXPECT_EQ(ledImage(led->leftLed()), QStringLiteral("L1"));
}

TEST_F(DanteWidgetsTest, UnitIdShowsKAndHexAndStepsFasterOnFastTurns) {
    UIWidgets::PABase source(&host);
    source.setGeometry(10, 10, 165, 48);
    source.show();
    struct Shown {
        int value;
        const char* text;
    };
    // The number is written in hexadecimal, padded to three digits: 10 becomes 00A. 4096 needs
    // four digits and also lies above the maximum of 31, yet the title shows it unclamped.
    for (const Shown s : {Shown{0, "K000"}, Shown{10, "K00A"}, Shown{31, "K01F"}, Shown{4096, "K1000"}}) {
        Widget_FocusableLabelUnitId label(&source, s.value, 0, 31, 1);
        EXPECT_EQ(label.title(), QLatin1String(s.text));
    }
    Widget_FocusableLabelUnitId* label = new Widget_FocusableLabelUnitId(&source, 30, 0, 31, 1);
    // The label fills the source widget, in the source's own coordinates, so its position is 0,0
    // and not 10,10.
    EXPECT_EQ(label->geometry(), QRect(0, 0, 165, 48));
    label->show();
    std::vector<int> emitted;
    QObject::connect(label, &Widget_FocusableLabelUnitId::changeValue, [&](int32_t v) { emitted.push_back(v); });
    // The change is ticks times the speed factor times the step, then clamped. From 10, -2 ticks
    // at speed 9 give -2 * 2 = -4, so 6; from 1, -1 tick at speed 10 gives -2, which becomes 0.
    struct Turn {
        int from;
        int ticks;
        unsigned int speed;
        int to;
    };
    // 30 + 3 clamps; speeds 5 to 9 double, 1 to 4 single.
    for (const Turn t : {Turn{30, 1, 10, 31}, Turn{1, -1, 10, 0}, Turn{10, 1, 5, 12}, Turn{10, 1, 4, 11},
                         Turn{10, -2, 9, 6}, Turn{10, 1, 0, 11}, Turn{31, 1, 1, 31}}) {
        Widget_FocusableLabelUnitId l(&source, t.from, 0, 31, 1);
        l.show();
        // -1 lies outside the range, so it would show that no signal came. The row that starts at
        // 31 relies on this: the value cannot rise, but it is still reported.
        int got = -1;
        QObject::connect(&l, &Widget_FocusableLabelUnitId::changeValue, [&](int32_t v) { got = v; });
        turn(&l, t.ticks, t.speed);
        EXPECT_EQ(got, t.to) << t.from << " " << t.ticks << "@" << t.speed;
        EXPECT_EQ(l.value(), t.to);
    }
    EXPECT_EQ(label->speedToDelta(5), 2u);
    EXPECT_EQ(label->speedToDelta(10), 3u);
    EXPECT_EQ(label->getResolution(), 31);
    // A step of 0 keeps the value and still reports it.
    Widget_FocusableLabelUnitId still(&source, 7, 0, 31, 0);
    still.show();
    int reported = -1;
    QObject::connect(&still, &Widget_FocusableLabelUnitId::changeValue, [&](int32_t v) { reported = v; });
    turn(&still, 3, 10);
    EXPECT_EQ(reported, 7);
    // With a step of 0 the resolution is 1, where the range 0 to 31 with a step of 1 gives 31.
    EXPECT_EQ(still.getResolution(), 1);
}

TEST_F(DanteWidgetsTest, UnitIdRoundsOntoTheGridWithinTheRange) {
    UIWidgets::PABase source(&host);
    Widget_FocusableLabelUnitId label(&source, 0, 0, 100, 4);
    // With a step of 4, the midpoint 6 goes up to 8, while 5 goes down to 4. Values outside 0 to
    // 100 are clamped and also return the error code, so 101 gives 100 with an error but 99 gives
    // 100 without one.
    struct Round {
        int in;
        int out;
        kerr_t result;
    };
    for (const Round r : {Round{6, 8, 0}, Round{5, 4, 0}, Round{7, 8, 0}, Round{8, 8, 0}, Round{101, 100, (kerr_t)0x80000000},
                          Round{-1, 0, (kerr_t)0x80000000}, Round{99, 100, 0}}) {
        int v = r.in;
        // The same variable is passed as input and output, so rounding() must cope with both being
        // one object.
        EXPECT_EQ(label.rounding(v, v), r.result) << r.in;
        EXPECT_EQ(v, r.out) << r.in;
    }
    // A range narrower than a step still clamps.
    Widget_FocusableLabelUnitId narrow(&source, 0, 1, 3, 8);
    int v = 3;
    // Only the bounds are checked here, not which value from 1 to 3 comes out.
    EXPECT_EQ(narrow.rounding(v, v), 0);
    EXPECT_GE(v, 1);
    EXPECT_LE(v, 3);
}

TEST_F(DanteWidgetsTest, UnitIdReportsTheSecondTouchOnly) {
    UIWidgets::PABase source(&host);
    source.setGeometry(10, 10, 165, 48);
    source.show();
    Widget_FocusableLabelUnitId* label = new Widget_FocusableLabelUnitId(&source, 0, 0, 31, 1);
    label->show();
    // Qt gives keyboard focus only inside the active window, so hasFocus() below depends on this.
    QApplication::setActiveWindow(&host);
    int seconds = 0;
    QObject::connect(label, &Widget_FocusableLabelUnitId::releasedOnFocus,
                     [&](Widget_FocusableLabelUnitId* l) { seconds += l == label ? 1 : 100; });
    // The first touch only takes the focus and reports nothing; the second, on the focused label,
    // emits the signal. The label's time line is running by then and stops when the focus is lost.
    click(label);
    EXPECT_TRUE(label->hasFocus());
    EXPECT_EQ(seconds, 0);
    click(label);
    EXPECT_EQ(seconds, 1);
    EXPECT_EQ(label->timeLine().state(), QTimeLine::Running);
    label->clearFocus();
    EXPECT_EQ(label->timeLine().state(), QTimeLine::NotRunning);
}

TEST_F(DanteWidgetsTest, StatusButtonTablesGiveLampsAndIcons) {
    // One status code with the lamp pattern and the icon expected for it.
    struct Row {
        unsigned int code;
        unsigned int pattern;
        Widget_DanteStatusButton::IconKind icon;
    };
    const Widget_DanteStatusButton::IconKind N = Widget_DanteStatusButton::ICON_NONE;
    const Widget_DanteStatusButton::IconKind W = Widget_DanteStatusButton::ICON_WARNING;
    const Widget_DanteStatusButton::IconKind I = Widget_DanteStatusButton::ICON_INFORMATION;
    // The pattern is not the code: system code 7 gives pattern 0 with a warning. Codes 0 to 2 show
    // no icon.
    const Row system[13] = {{0, 4, N},  {1, 4, N},  {2, 9, N},  {3, 2, W},  {4, 3, W},  {5, 7, W}, {6, 8, W},
                            {7, 0, W},  {8, 1, W},  {9, 4, W},  {10, 6, W}, {11, 5, W}, {12, 4, W}};
    // The same codes mean other lamps here, and only sync uses the information icon, for codes 3
    // and 9.
    const Row sync[13] = {{0, 4, N},  {1, 9, N},  {2, 0, N},   {3, 1, I},   {4, 2, W},   {5, 3, W}, {6, 5, W},
                          {7, 6, W},  {8, 7, W},  {9, 14, I},  {10, 10, W}, {11, 11, W}, {12, 12, W}};
    Widget_DanteStatusButton* b = button(false);
    ASSERT_NE(b, nullptr);
    for (const Row& r : system) {
        // Entries sit at the index equal to their tag, which lets this test look them up by code.
        EXPECT_EQ(ORVANE::systemLedPatternInfoList[r.code].tag, r.code);
        EXPECT_EQ(ORVANE::systemLedPatternInfoList[r.code].pattern, r.pattern) << r.code;
        write("/Status/Dante:0/DanteInformation:0/System:0", KVariant(r.code));
        EXPECT_EQ(b->systemIndicator()->pattern(), r.pattern) << r.code;
        EXPECT_EQ(b->systemIcon(), r.icon) << r.code;
    }
    for (const Row& r : sync) {
        EXPECT_EQ(ORVANE::syncLedPatternInfoList[r.code].pattern, r.pattern) << r.code;
        write("/Status/Dante:0/DanteInformation:0/Sync:0", KVariant(r.code));
        EXPECT_EQ(b->syncIndicator()->pattern(), r.pattern) << r.code;
        EXPECT_EQ(b->syncIcon(), r.icon) << r.code;
    }
    // 13 is the first code past both tables and gives no icon.
    EXPECT_EQ(Widget_DanteStatusButton::syncIconOf(13), N);
    EXPECT_EQ(Widget_DanteStatusButton::systemIconOf(13), N);
    EXPECT_TRUE(b->backgroundEnabled());
    EXPECT_EQ(b->size(), QSize(103, 53));
    UIWidgets::PAWidget* systemIcon = b->findChildByTag(2, 0xFFFFFFFF);
    UIWidgets::PAWidget* syncIcon = b->findChildByTag(3, 0xFFFFFFFF);
    ASSERT_NE(systemIcon, nullptr);
    ASSERT_NE(syncIcon, nullptr);
    EXPECT_EQ(systemIcon->geometry(), QRect(43, 22, 12, 12));
    EXPECT_EQ(syncIcon->geometry(), QRect(84, 22, 12, 12));
    // The indicators are 27 wide and 8 high, so they span 17 to 44 and 59 to 86 and end at 43,
    // inside the 103 by 53 button.
    EXPECT_EQ(b->systemIndicator()->pos(), QPoint(17, 35));
    EXPECT_EQ(b->syncIndicator()->pos(), QPoint(59, 35));
    EXPECT_EQ(b->timeLine()->state(), QTimeLine::Running);
    b->stop();
    EXPECT_EQ(b->timeLine()->state(), QTimeLine::NotRunning);
    write("/Status/Dante:0/DanteInformation:0/System:0", KVariant(6u));
    write("/Status/Dante:0/DanteInformation:0/Sync:0", KVariant(3u));
    // The stopped time line is set by hand, so the lamps in the picture do not depend on how long
    // the test took.
    b->timeLine()->setCurrentTime(100);
    const QImage shot = rig::grabWidget(*b, rig::outputDir(), "dante_status_button");
    EXPECT_EQ(shot.size(), QSize(103, 53));
}

TEST_F(DanteWidgetsTest, RemoteStatusButtonNeedsAPatchedDeviceOtherThanTheConsole) {
    Widget_DanteStatusButton* b = button(true);
    ASSERT_NE(b, nullptr);
    // The values are in place before a device is chosen, so the checks that follow show that the
    // button ignores them until setSelected(). Index 3 picks both the remote device and the input
    // port.
    write("/Status/Dante:0/RemoteDevice:3/System:0", KVariant(7u));
    write("/Status/Dante:0/RemoteDevice:3/Sync:0", KVariant(4u));
    write("/Status/Dante:0/InputPort:3/Patch:0/Status:0", KVariant(1u));
    // The sizes include the closing zero: 7 characters make 8 bytes, and "Stagebox" below makes 9.
    write("/Status/Dante:0/InputPort:3/Patch:0/DeviceLabel:0", KVariant("RV8-Own", 8));
    write("/Status/Dante:0/Config:0/DeviceLabel:0", KVariant("RV8-Own", 8));
    // No device: nothing read.
    EXPECT_FALSE(b->backgroundEnabled());
    EXPECT_EQ(b->systemIcon(), Widget_DanteStatusButton::ICON_NONE);
    EXPECT_EQ(b->systemIndicator()->pattern(), 4u);
    ASSERT_EQ(b->setSelected(3), 0);
    settle();
    // Codes 7 and 4 give patterns 0 and 2 as in the tables above. The lamps follow the device even
    // while the background is still off.
    EXPECT_EQ(b->systemIndicator()->pattern(), 0u);
    EXPECT_EQ(b->syncIndicator()->pattern(), 2u);
    EXPECT_FALSE(b->backgroundEnabled()) << "the console's own label";
    write("/Status/Dante:0/InputPort:3/Patch:0/DeviceLabel:0", KVariant("Stagebox", 9));
    EXPECT_TRUE(b->backgroundEnabled());
    // With a foreign label in place the patch status alone decides: 1 and 2 turn the background
    // on, 0 and 3 turn it off.
    for (unsigned int status : {0u, 3u}) {
        write("/Status/Dante:0/InputPort:3/Patch:0/Status:0", KVariant(status));
        EXPECT_FALSE(b->backgroundEnabled()) << status;
    }
    write("/Status/Dante:0/InputPort:3/Patch:0/Status:0", KVariant(2u));
    EXPECT_TRUE(b->backgroundEnabled());
    EXPECT_EQ(rig::grabWidget(*b, rig::outputDir(), "dante_status_remote").size(), QSize(103, 53));
}

TEST_F(DanteWidgetsTest, OnTheRV8SEveryStatusReadsOff) {
    // The product type is set before the button is built, so construction, start and refresh all
    // run as the RV8S.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    Widget_DanteStatusButton* b = button(false);
    ASSERT_NE(b, nullptr);
    // On the other product these codes would give patterns 0 and 2 with warning icons, so pattern
    // 4 and no icons show that the written values are not used.
    write("/Status/Dante:0/DanteInformation:0/System:0", KVariant(7u));
    write("/Status/Dante:0/DanteInformation:0/Sync:0", KVariant(4u));
    (void)b->refreshCache();
    EXPECT_FALSE(b->backgroundEnabled());
    EXPECT_EQ(b->systemIcon(), Widget_DanteStatusButton::ICON_NONE);
    EXPECT_EQ(b->syncIcon(), Widget_DanteStatusButton::ICON_NONE);
    EXPECT_EQ(b->systemIndicator()->pattern(), 4u);
    EXPECT_EQ(b->syncIndicator()->pattern(), 4u);
    // The product type is held in a shared instance, not in the fixture, so it is put back for the
    // tests that follow.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

}  // namespace
