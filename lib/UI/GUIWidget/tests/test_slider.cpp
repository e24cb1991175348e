// Slider resolution and knob placement, drags with the fine scale and the
// nominal stop, the scroll wait, control-click, the inverted kind and the
// encoder.
#include <QTemporaryDir>

#include "RigDraw.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WidgetFixture.h"
#include "slider_probe.h"

using namespace UIWidgets;

namespace {

// The enclosing list: counts what the slider leaves to it.
class List : public PAWidget {
public:
    using PAWidget::PAWidget;
    int presses = 0, moves = 0;

protected:
    // Accepts the event by not calling ignore(), so a press that reaches the list is counted once
    // and does not travel on to root.
    void mousePressEvent(QMouseEvent*) override { ++presses; }
    void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

// Binds sliders to one scripted value and records their pressed and released signals in order. The
// value, the list's counters and the log outlive a single slider, so tests that build several in a
// loop reset whatever they check again.
class SliderTest : public widgettest::WidgetTest {
protected:
    // 40 x 200 with a 20 x 20 knob, bound to value (0 .. 180: positions are values).
    PASlider2& slider(unsigned wait = 0) {
        // The list is the parent, so that mouse events the slider does not take can arrive there
        // and be counted.
        PASlider2* s = new PASlider2(&list, wait);
        s->setGeometry(0, 0, 40, 200);
        // The knob's length comes off the travel: 200 - 20 = 180 positions, the same as the
        // value's range, so one pixel is one unit.
        s->setKnobSize(20, 20);
        s->setStateKnob(0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#FF0000").c_str(),
                        nullptr);
        s->setStateBackground(PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#000000").c_str());
        s->setSliderKind(2);
        bind(*s, value);
        // Shown: resizes and encoder events reach visible widgets only.
        root.show();
        list.show();
        s->show();
        QObject::connect(s, &PASlider2::pressed, [this](PAWidget&) { log << "pressed"; });
        QObject::connect(s, &PASlider2::released, [this](PAWidget&) { log << "released"; });
        return *s;
    }
    // Rows 0 .. height - 1 where the knob colour shows in the middle column.
    static std::pair<int, int> knobRows(const QImage& img) {
        // Both stay -1 when no row shows the knob colour. The comparison is exact, so a blended
        // edge row would not count.
        int top = -1, bottom = -1;
        for (int y = 0; y < img.height(); ++y) {
            if (img.pixelColor(img.width() / 2, y) != QColor("#FF0000")) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        return {top, bottom};
    }
    rig::ScriptedModelData& value = param(0, 0, 180);
    List list{&root};
    QStringList log;
};

}  // namespace

TEST_F(SliderTest, ResolutionAndKnobPlacement) {
    PASlider2& s = slider();
    EXPECT_EQ(s.resolution(), 180u);
    s.setPosition(45);
    EXPECT_EQ(value.current.toInt32(), 45);
    struct Case {
        int value;
        // The knob's lowest row, 199 - value: the position counts from the bottom while y counts
        // from the top.
        int bottomEdge;
    } cases[] = {{0, 199}, {180, 19}, {90, 109}};
    for (const Case& c : cases) {
        // Written straight to the model, not through the slider, so position() and the picture
        // have to pick up the new value by themselves.
        value.current = KVariant(c.value);
        EXPECT_EQ(s.position(), (unsigned)c.value);
        const QImage img = rig::grabWidget(s, rig::outputDir(), QString("slider_value%1").arg(c.value));
        const std::pair<int, int> rows = knobRows(img);
        EXPECT_EQ(rows.second, c.bottomEdge) << c.value;
        EXPECT_EQ(rows.second - rows.first + 1, 20) << c.value;
        // A knob 20 wide in a width of 40 covers columns 10 to 29, so column 5 shows the
        // background and column 10 is the knob's first.
        EXPECT_EQ(img.pixelColor(5, rows.second), QColor("#000000")) << "the knob is centred across";
        EXPECT_EQ(img.pixelColor(10, rows.second), QColor("#FF0000"));
    }
    // Relies on the last row of the table leaving the value at 90: the knob's top is at 180 - 90
    // and its centre 10 below that.
    EXPECT_EQ(s.knobPoint().y(), 180 - 90 + 10);

    s.resize(40, 10);
    // 10 - 20 would be negative, so the travel falls back to 2 and stays usable as a divisor.
    EXPECT_EQ(s.resolution(), 2u) << "narrower than its knob";
    // Without a knob the whole length is travel: the height of 10 here, then the width of 40 once
    // horizontal.
    s.setKnobEnable(false);
    EXPECT_EQ(s.resolution(), 10u);
    s.setOrientation(Qt::Horizontal);
    EXPECT_EQ(s.resolution(), 40u);
}

TEST_F(SliderTest, DragMovesOnePositionPerPixelOrFinerAwayFromTheAxis) {
    PASlider2& s = slider();
    press(s, QPoint(20, 190));
    EXPECT_EQ(log, QStringList{"pressed"});
    // The drag counts from the press point and not from the last move: 190 - 90 = 100, and going
    // back to 140 gives 50.
    move(s, QPoint(20, 90));
    EXPECT_EQ(value.current.toInt32(), 100) << "100 pixels up";
    move(s, QPoint(20, 140));
    EXPECT_EQ(value.current.toInt32(), 50);
    release(s, QPoint(20, 140));
    EXPECT_EQ(log, (QStringList{"pressed", "released"}));
    EXPECT_FALSE(s.isHandled());

    value.current = KVariant(10);
    press(s, QPoint(20, 190));
    // A change of the fine scale takes the present value and point as the new start. Without that,
    // the distance already covered would be divided anew and the value would jump.
    move(s, QPoint(70, 190));
    EXPECT_EQ(s.fineMultiplier(), 5.0f) << "50 pixels sideways";
    EXPECT_EQ(value.current.toInt32(), 10) << "re-anchored without a jump";
    move(s, QPoint(70, 90));
    // 100 / 5 = 20 on top of 10; the tolerance of 1 leaves room for rounding on the way between
    // position and value.
    EXPECT_NEAR(value.current.toInt32(), 30, 1) << "100 pixels now move about 20 positions";
    release(s, QPoint(70, 90));
}

TEST_F(SliderTest, CrossingTheNominalValueHoldsThereForTwentyPixels) {
    struct Step {
        int y;
        int withNominal;
        // Plain distance from the press: 50 + 150 - y. With a nominal value the 20 held pixels are
        // lost for good, so y 89 gives 111 - 20 = 91.
        int without;
    } steps[] = {
        {110, 90, 90},   // 40 up from 50: the nominal value
        {95, 90, 105},   // inside the sticky zone
        {90, 90, 110},   // its far end
        {89, 91, 111},   // past it: on from the nominal value, no jump
        {80, 100, 120},
    };
    for (bool nominal : {true, false}) {
        // An empty KVariant means no nominal value. The same moves run both ways, so a difference
        // can come only from the hold.
        value.nominal = nominal ? KVariant(90) : KVariant();
        value.current = KVariant(50);
        PASlider2& s = slider();
        press(s, QPoint(20, 150));
        for (const Step& st : steps) {
            move(s, QPoint(20, st.y));
            EXPECT_EQ(value.current.toInt32(), nominal ? st.withNominal : st.without)
                << "y " << st.y << (nominal ? " with" : " without") << " nominal";
        }
        release(s, QPoint(20, 80));
        delete &s;
    }
}

TEST_F(SliderTest, ScrollWaitLeavesASidewaysGestureToTheList) {
    value.current = KVariant(50);
    PASlider2& s = slider(200);
    press(s, QPoint(20, 150));
    EXPECT_EQ(list.presses, 1) << "the list sees the press";
    // 30 pixels across against 5 along decides the gesture for the list. The next move goes 50 up
    // the axis and still does not bring the slider back in.
    move(s, QPoint(50, 145));
    move(s, QPoint(80, 100));
    release(s, QPoint(80, 100));
    EXPECT_EQ(value.current.toInt32(), 50);
    EXPECT_TRUE(log.isEmpty());
    EXPECT_EQ(list.moves, 2) << "the moves went to the list";

    press(s, QPoint(20, 150));
    move(s, QPoint(22, 140));  // along the axis: the drag starts at once
    EXPECT_EQ(log, QStringList{"pressed"});
    // The 10 pixels that decided the gesture count too: 50 + 10 = 60, so nothing is lost to the
    // detection.
    EXPECT_EQ(value.current.toInt32(), 60);
    release(s, QPoint(22, 140));

    // Emptied because the wait below ends on the first log entry; an old one would end it at once.
    log.clear();
    press(s, QPoint(20, 150));
    // The finger rests, so only the elapsed wait can start this drag. It begins from the 60 left
    // by the gesture before.
    EXPECT_TRUE(rig::pumpUntil([&] { return !log.isEmpty(); }, 3000)) << "the wait ends in a drag";
    move(s, QPoint(20, 130));
    EXPECT_EQ(value.current.toInt32(), 80);
    release(s, QPoint(20, 130));
}

TEST_F(SliderTest, ControlClickWritesTheDefaultEvenWithAWait) {
    value.defaultV = KVariant(30);
    value.current = KVariant(120);
    PASlider2& s = slider(200);
    int changes = 0;
    QObject::connect(&s, &PASlider2::positionChanged, [&] { ++changes; });
    // The default is written on the press itself, with no wait for the 200 ms or the release, and
    // reported once.
    press(s, QPoint(20, 20), Qt::ControlModifier);
    EXPECT_EQ(value.current.toInt32(), 30);
    EXPECT_EQ(changes, 1);
    release(s, QPoint(20, 20));
    // Neither pressed nor released was emitted, so listeners do not see this as a drag.
    EXPECT_TRUE(log.isEmpty()) << "no drag";

    value.current = KVariant(120);
    send(s, QEvent::MouseButtonDblClick, QPoint(20, 20));
    EXPECT_EQ(value.current.toInt32(), 120) << "a double-click writes the default only where enabled";
    release(s, QPoint(20, 20));
    s.setDoubleClickToDefault(true);
    send(s, QEvent::MouseButtonDblClick, QPoint(20, 20));
    EXPECT_EQ(value.current.toInt32(), 30);
}

TEST_F(SliderTest, KnobGrabTakesOnlyPressesOnTheKnob) {
    value.current = KVariant(0);  // the knob covers rows 180 .. 199
    for (unsigned wait : {0u, 200u}) {
        PASlider2& s = slider(wait);
        s.setEnableKnobGrab(true);
        // The list outlives both sliders, so its count starts again for each wait.
        list.presses = 0;
        press(s, QPoint(20, 100));
        move(s, QPoint(20, 80));
        release(s, QPoint(20, 80));
        EXPECT_EQ(value.current.toInt32(), 0) << "off the knob, wait " << wait;
        // Without a wait the slider keeps the press from the list although it starts no drag.
        EXPECT_EQ(list.presses, wait > 0 ? 1 : 0) << "with a wait the list gets the press";
        EXPECT_TRUE(log.isEmpty());
        press(s, QPoint(20, 190));
        // Straight along the axis, so with a wait of 200 the drag starts at once as well and both
        // rounds end at 10.
        move(s, QPoint(20, 180));
        EXPECT_EQ(value.current.toInt32(), 10) << "on the knob, wait " << wait;
        release(s, QPoint(20, 180));
        log.clear();
        value.current = KVariant(0);
        delete &s;
    }
}

TEST_F(SliderTest, KindFourShowsTheMinimumAtTheTop) {
    PASlider2& s = slider();
    s.setSliderKind(4);
    // Set together with the kind: here the accessor's mode has to be turned round to match the
    // slider.
    s.accessor().setMode(4);
    value.current = KVariant(0);
    const std::pair<int, int> atMinimum = knobRows(rig::grabWidget(s, rig::outputDir(), "slider_kind4_min"));
    // Limits instead of exact rows, because the inverted scale is one step longer than the travel.
    // The maximum stands at position 1, so the knob ends at row 198 and not 199.
    EXPECT_LE(atMinimum.second, 19);
    value.current = KVariant(180);
    const std::pair<int, int> atMaximum = knobRows(rig::grabWidget(s, rig::outputDir(), "slider_kind4_max"));
    EXPECT_GE(atMaximum.second, 198);
    // Two ticks that would raise an ordinary slider take this one from 100 down to 98.
    HUIEncoderEvent up(PanelId(0x20080000u), 2, 0, false);
    value.current = KVariant(100);
    QApplication::sendEvent(&s, &up);
    EXPECT_EQ(value.current.toInt32(), 98) << "encoder steps turn round too";
}

TEST_F(SliderTest, EncoderStepsTheValue) {
    value.current = KVariant(100);
    PASlider2& s = slider();
    int changes = 0;
    QObject::connect(&s, &PASlider2::positionChanged, [&] { ++changes; });
    HUIEncoderEvent e(PanelId(0x20080000u), 3, 0, true);
    EXPECT_TRUE(QApplication::sendEvent(&s, &e));
    EXPECT_EQ(value.current.toInt32(), 103);
    // Three ticks in one event make one change signal, not three.
    EXPECT_EQ(changes, 1);
    // The push is handed on as the fineness of the step. This scripted model moves 3 for 3 ticks
    // with either fineness, so the recorded fineness is what tells them apart.
    EXPECT_EQ(linear.finenesses.back(), (uint32_t)Expression::FINENESS_FINE) << "pushed while turning";
    s.setEncoderReverse(true);
    HUIEncoderEvent back(PanelId(0x20080000u), 3, 0, false);
    QApplication::sendEvent(&s, &back);
    EXPECT_EQ(value.current.toInt32(), 100);
    EXPECT_EQ(linear.finenesses.back(), (uint32_t)Expression::FINENESS_NORMAL);
}

TEST_F(SliderTest, BarRunsBetweenItsStartAndTheKnobCentre) {
    struct Case {
        unsigned kind;
        int nominal;  // -1: none
        // At value 90 the knob covers rows 90 to 109 and its centre line is y 100. The minimum's
        // centre is 190 and that of nominal 45 is 190 - 45 = 145; the bar's last row is one less.
        int top, bottom;  // bar rows, inclusive; top > bottom: no bar
    } cases[] = {
        {0, -1, 100, 189},  // from the minimum's knob centre up to the knob's
        {1, 45, 100, 144},  // from the nominal value's position
        {3, -1, 0, 99},     // from the knob to the maximum end
        {2, -1, 1, 0},      // none
    };
    value.current = KVariant(90);
    for (const Case& c : cases) {
        value.nominal = c.nominal < 0 ? KVariant() : KVariant(c.nominal);
        PASlider2& s = slider();
        s.setSliderKind(c.kind);
        s.setStateBar(PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#00FF00").c_str());
        const QImage img = rig::grabWidget(s, rig::outputDir(), QString("slider_bar_kind%1").arg(c.kind));
        int top = -1, bottom = -2;
        for (int y = 0; y < 200; ++y) {
            // Column 5 lies beside the knob, which starts at column 10, so the bar is seen there
            // without the knob covering its end.
            if (img.pixelColor(5, y) != QColor("#00FF00")) continue;
            if (top < 0) top = y;
            bottom = y;
        }
        if (c.top > c.bottom) {
            // top still at -1 means that no row had the bar colour.
            EXPECT_EQ(top, -1) << "kind " << c.kind;
        } else {
            EXPECT_EQ(top, c.top) << "kind " << c.kind;
            EXPECT_EQ(bottom, c.bottom) << "kind " << c.kind;
        }
        delete &s;
    }
}

// Every kind, both ways, at the minimum, the middle and the maximum: the
// knob's picture stands on the track's centre line at its value's place and
// the fill ends under the knob's centre. The cap is smaller than the knob.
TEST_F(SliderTest, TheKnobStandsOnItsTrackAtEveryValueAndTheFillEndsUnderIt) {
    // Holds the probe pictures the sliders are given by path, so it has to last for the whole
    // loop; its destructor removes the directory.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // Gives the kind that starts its bar at the nominal value a start different from the three
    // values tried.
    value.nominal = KVariant(60);
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        const bool vertical = o == Qt::Vertical;
        const sliderprobe::Probes probe =
            sliderprobe::makeProbes(dir.path(), o, vertical ? QSize(6, 14) : QSize(14, 6), 8);
        for (unsigned kind : {0u, 1u, 2u, 3u, 4u}) {
            for (int v : {0, 90, 180}) {
                const std::string what = std::string(vertical ? "vertical" : "horizontal") + " kind " +
                                         std::to_string(kind) + " value " + std::to_string(v);
                PASlider2& s = slider();
                s.setOrientation(o);
                // slider() returns an upright 40 x 200, so the sides are swapped for the
                // horizontal round and the travel stays 180.
                s.setGeometry(0, 0, vertical ? 40 : 200, vertical ? 200 : 40);
                s.setSliderKind(kind);
                s.accessor().setMode(kind == 4 ? 4 : 0);
                // Replaces the plain colours set by slider() with pictures whose place can be
                // measured.
                s.setStateKnob(0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, probe.cap.c_str(),
                               nullptr);
                s.setStateBackground(PaintStateInfo::IMAGE_TYPE_PIXMAP, probe.track.c_str());
                s.setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, probe.fill.c_str());
                value.current = KVariant(v);
                // Inverted, the accessor's scale of resolution + 1 steps puts
                // the minimum one step beyond the travel.
                const int p = kind == 4 ? 181 - v : v;
                // Kind 4 gives 181, 91 and 1 for the three values; the others give the value
                // itself. An upright slider at 90 then expects its centre at 200 - 90 - 10 - 0.5 =
                // 99.5, midway between rows 90 and 109.
                EXPECT_EQ(s.position(), (unsigned)p) << what;
                // The knob's centre on the Part's scale: position 0 at the
                // bottom or the left, the knob 20 pixels long.
                const double along = vertical ? 200 - p - 10 - 0.5 : p + 10 - 0.5;
                const QImage img = rig::grabWidget(s, QString(), QString());
                // Kind 2 draws no bar, so a fill is expected for the other kinds only.
                sliderprobe::expectKnobOnTrack(sliderprobe::read(img, o), along, kind != 2, what);
                // Removed in each round, or the next slider would share the list with the earlier
                // ones bound to the same value.
                delete &s;
            }
        }
    }
}
