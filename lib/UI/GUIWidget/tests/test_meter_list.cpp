// Meter bars by level, resolution, table, reverse and overflow, drawn and
// probed; its timer; list and menu forwarding and the menu's scrolling.
#include <functional>

#include <QLabel>
#include <QScrollBar>

#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAList.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "WidgetFixture.h"

using namespace UIWidgets;

namespace {

// The probes compare pixels exactly, so these two must match the colour strings the fixture passes
// to the meter.
const QColor kBar("#00FF00");
const QColor kBack("#000000");

// The meter asks this object for its readings through a pointer, so a test drives the meter just
// by setting the two fields. The decibel value is fixed at 0 and plays no part in these tests.
class Source : public PAMeter::IPAMeterAccessor {
public:
    float levelDb() const override { return 0.0f; }
    uint8_t level() const override { return current; }
    uint8_t peakLevel() const override { return peak; }
    uint8_t current = 0;
    uint8_t peak = 0;
};

// The meter is 100 pixels long, so a bar length in pixels is also a percentage of the full bar.
// The peak mark is switched off here because it has the bar's colour and would be counted with it.
class MeterTest : public widgettest::WidgetTest {
protected:
    MeterTest() {
        meter.resize(20, 100);
        meter.setMeterAccessor(&source);
        meter.setShowPeak(false);
        // Temporaries: the meter keeps its own copies.
        meter.setStateBar(PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#00FF00").c_str());
        meter.setBackground(PaintStateInfo::IMAGE_TYPE_COLOR, std::string("#000000").c_str());
    }
    QImage grab(const char* name) { return rig::grabWidget(meter, rig::outputDir(), name); }
    // Bar pixels along the middle line of the meter.
    static int barLength(const QImage& img, Qt::Orientation orientation) {
        int n = 0;
        const int length = orientation == Qt::Vertical ? img.height() : img.width();
        for (int i = 0; i < length; ++i) {
            const QPoint p = orientation == Qt::Vertical ? QPoint(img.width() / 2, i) : QPoint(i, img.height() / 2);
            // Matching pixels are counted wherever they lie, so a peak mark apart from the bar
            // adds its own rows. Tests that care about the position probe rectangles as well.
            if (img.pixelColor(p) == kBar) ++n;
        }
        return n;
    }
    // Declared before the meter and so destroyed after it, which keeps the pointer given to
    // setMeterAccessor valid for the meter's whole life.
    Source source;
    PAMeter meter{&root};
};

}  // namespace

// Full length is reached at level 126, so 63 gives 50 pixels, and 200 is held at 100. A resolution
// divides the bar into that many steps, while 0 leaves it undivided. With 3 steps, level 63 falls
// on 1.5, is drawn as 2, and 2 / 3 of 100 gives 67 pixels.
TEST_F(MeterTest, BarLengthFollowsLevelAndResolution) {
    struct Case {
        uint8_t level;
        unsigned resolution;
        int length;
    } cases[] = {
        {63, 0, 50}, {63, 10, 50}, {63, 4, 50}, {63, 3, 67}, {0, 0, 0}, {126, 0, 100}, {200, 0, 100}, {63, 127, 50},
    };
    for (const Case& c : cases) {
        source.current = c.level;
        meter.setResolution(c.resolution);
        const QImage img = grab(qPrintable(QString("meter_%1_r%2").arg(c.level).arg(c.resolution)));
        EXPECT_EQ(barLength(img, Qt::Vertical), c.length) << (int)c.level << " at resolution " << c.resolution;
        // An empty bar has no rectangle to probe, so only its length is checked.
        if (c.length > 0) {
            EXPECT_TRUE(rig::allPixels(img, QRect(0, 100 - c.length, 20, c.length), kBar)) << "from the bottom";
        }
    }
}

// Level 127 is one above the full bar and means overflow. It adds nothing to the length, and the
// red frame appears only with setShowOverflow on. Either the level or the peak can cause it: at
// the end the level is still 20 and the peak alone is 127.
TEST_F(MeterTest, OverflowAndPeak) {
    source.current = 127;
    EXPECT_EQ(barLength(grab("meter_overflow_hidden"), Qt::Vertical), 100) << "a full bar";
    meter.setShowOverflow(true);
    const QImage img = grab("meter_overflow");
    EXPECT_EQ(img.pixelColor(0, 0), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(19, 99), QColor(Qt::red)) << "right and bottom one pixel in";
    EXPECT_EQ(img.pixelColor(10, 0), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(1, 1), kBar) << "a 1-pixel frame";

    meter.setShowOverflow(false);
    meter.setShowPeak(true);
    source.current = 20;
    // 100 / 126 of 100 pixels is 79, so the mark's top row is 100 - 79 = 21. Level 20 gives a bar
    // of 16 pixels at the bottom, and the 60 rows from 23 on, between mark and bar, must show the
    // background.
    source.peak = 100;  // 79 pixels: its top rows 21 and 22
    const QImage peak = grab("meter_peak");
    EXPECT_TRUE(rig::allPixels(peak, QRect(0, 21, 20, 2), kBar));
    EXPECT_TRUE(rig::allPixels(peak, QRect(0, 23, 20, 60), kBack));
    EXPECT_EQ(barLength(peak, Qt::Vertical), 16 + 2);
    source.peak = 127;
    meter.setShowOverflow(true);
    EXPECT_EQ(grab("meter_peak_overflow").pixelColor(10, 0), QColor(Qt::red)) << "an overflowing peak";
}

// Reversed, the bar covers what the level leaves over and grows from the other end: all 100 pixels
// at level 0, the right half at 63.
TEST_F(MeterTest, ReverseHorizontalAndStopped) {
    meter.resize(100, 20);
    meter.setOrientation(Qt::Horizontal);
    meter.setReverse(true);
    source.current = 0;
    const QImage full = grab("meter_reverse_0");
    EXPECT_TRUE(rig::allPixels(full, QRect(0, 0, 100, 20), kBar)) << "level 0 reversed: full";
    source.current = 63;
    const QImage half = grab("meter_reverse_63");
    EXPECT_TRUE(rig::allPixels(half, QRect(50, 0, 50, 20), kBar)) << "from the right";
    EXPECT_TRUE(rig::allPixels(half, QRect(0, 0, 50, 20), kBack));
    EXPECT_EQ(meter.stopMeter(), RES_NONE);
    // The level is still 63, so this shows that stopping takes the bar away altogether. A reversed
    // meter must not treat being stopped as level 0 and draw a full bar.
    EXPECT_EQ(barLength(grab("meter_reverse_stopped"), Qt::Horizontal), 0) << "at rest nothing";
}

// The level is the index into the table and the entry is the bar length in pixels, so level 3
// gives 15. Level 50 is past the ten entries and uses the last one, 45. An entry longer than the
// meter, such as 300, is cut to 100 pixels and reported in the log.
TEST_F(MeterTest, LevelTableGivesTheLength) {
    const uint16_t table[10] = {0, 5, 10, 15, 20, 25, 30, 35, 40, 45};
    meter.setLevelTable(table, 10);
    source.current = 50;
    EXPECT_EQ(barLength(grab("meter_table"), Qt::Vertical), 45) << "beyond the table: its last entry";
    source.current = 3;
    EXPECT_EQ(barLength(grab("meter_table_3"), Qt::Vertical), 15);
    const uint16_t tooLong[2] = {0, 300};
    meter.setLevelTable(tooLong, 2);
    source.current = 1;
    EXPECT_EQ(barLength(grab("meter_table_long"), Qt::Vertical), 100) << "clipped to the meter";
    bool logged = false;
    for (const std::string& line : logs.lines()) logged |= line.find("attached table is wrong") != std::string::npos;
    EXPECT_TRUE(logged);
}

// The timer needs three things together: a started meter, a visible one and an interval above 0.
// Taking one away stops it, and giving it back resumes it without a further call, as with hide()
// and show(). On a stopped meter setInterval() fails and must not start the timer.
TEST_F(MeterTest, TimerRunsWhileStartedShownAndPaced) {
    root.show();
    meter.show();
    EXPECT_TRUE(meter.isTimerActive());
    EXPECT_EQ(meter.setInterval(0), ERR);
    EXPECT_FALSE(meter.isTimerActive());
    EXPECT_EQ(meter.setInterval(40), RES_NONE);
    EXPECT_TRUE(meter.isTimerActive());
    meter.hide();
    EXPECT_FALSE(meter.isTimerActive());
    meter.show();
    EXPECT_TRUE(meter.isTimerActive());
    EXPECT_EQ(meter.stopMeter(), RES_NONE);
    EXPECT_EQ(meter.setInterval(30), ERR) << "stopped";
    EXPECT_FALSE(meter.isTimerActive());
    EXPECT_EQ(meter.startMeter(), RES_NONE);
    EXPECT_TRUE(meter.isTimerActive());
    root.hide();
}

// Counts the meter's paints and its own timer's ticks.
// The meter's paints, and the ticks of the meters' shared clock since reset.
class TickPaintCounter : public QObject {
public:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        // Returning false passes the event on, so the meter still paints as usual while being
        // watched.
        return false;
    }
    // The clock is shared and is not set back, so the count is a difference from a remembered
    // start. Unsigned subtraction keeps it right even if the counter wraps.
    unsigned ticks() const { return PAMeter::clockTicks() - m_From; }
    void reset() {
        paints = 0;
        m_From = PAMeter::clockTicks();
    }
    int paints = 0;

private:
    unsigned m_From = PAMeter::clockTicks();
};

// takeReadingChange() compares the reading with the one taken at the previous call and remembers
// the new one. A second call with nothing new in between therefore returns false. The steps below
// rely on this, so their order matters.
TEST_F(MeterTest, ATickRepaintsOnlyAChangedReading) {
    // What the reading depends on: level, peak, running, enabled, the look.
    EXPECT_TRUE(meter.takeReadingChange()) << "the first reading";
    EXPECT_FALSE(meter.takeReadingChange());
    struct Step {
        const char* what;
        std::function<void()> change;
        bool changed;
    } steps[] = {
        {"level", [&] { source.current = 40; }, true},
        {"same level", [] {}, false},
        {"peak", [&] { source.peak = 90; }, true},
        {"disabled", [&] { meter.setEnabled(false); }, true},
        {"enabled", [&] { meter.setEnabled(true); }, true},
        {"stopped", [&] { (void)meter.stopMeter(); }, true},
        {"level while stopped", [&] { source.current = 41; }, false},
        {"started", [&] { (void)meter.startMeter(); }, true},
        {"another bar", [&] { (void)meter.setStateBar(PaintStateInfo::IMAGE_TYPE_COLOR, "#FF0000"); }, true},
        {"peak mark off", [&] { meter.setShowPeak(false); }, true},
        {"reversed", [&] { (void)meter.setReverse(true); }, true},
        {"nothing new", [] {}, false},
    };
    // Some expected results are easy to miss. The peak counts although its mark is off, and a
    // level set while stopped does not. Setting the peak mark off counts as a change of look even
    // though the fixture had already switched it off.
    for (const Step& s : steps) {
        s.change();
        EXPECT_EQ(meter.takeReadingChange(), s.changed) << s.what;
    }

    // Shown and ticking: a steady reading paints nothing, a new one paints.
    TickPaintCounter counter;
    meter.installEventFilter(&counter);
    root.show();
    meter.show();
    ASSERT_EQ(meter.setInterval(10), RES_NONE);
    ASSERT_TRUE(rig::pumpUntil([&] { return counter.paints > 0; }, 5000)) << "shown";
    // Lets the paints caused by showing the meter pass before counting starts. pumpPosted() then
    // delivers repaints that are still queued, which would otherwise fall into the steady phase.
    ASSERT_TRUE(rig::pumpUntil([&] { return counter.ticks() >= 2; }, 5000));
    rig::pumpPosted();
    counter.reset();
    ASSERT_TRUE(rig::pumpUntil([&] { return counter.ticks() >= 5; }, 5000));
    // A repaint requested by the last tick may still be queued, so it is delivered before the
    // count is checked.
    rig::pumpPosted();
    EXPECT_EQ(counter.paints, 0) << "steady reading";
    // The same ticking meter must paint once the level differs, which shows that the zero above
    // did not come from a stalled clock.
    source.current = 80;
    ASSERT_TRUE(rig::pumpUntil([&] { return counter.paints > 0; }, 5000)) << "new level";
    meter.removeEventFilter(&counter);
    root.hide();
}

// A bar picture that cannot be found is replaced by the default colour. At level 126 the bar
// covers the whole meter, so each pixel can be checked and the missing background does not matter.
TEST_F(MeterTest, MissingPicturesDrawTheDefaultColour) {
    meter.setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, "/Nowhere/Bar.png");
    meter.setBackground(PaintStateInfo::IMAGE_TYPE_NONE, nullptr);
    source.current = 126;
    const QImage img = grab("meter_missing");
    EXPECT_TRUE(rig::allPixels(img, QRect(0, 0, 20, 100), QColor(PAMeter::DefaultBarColor)));

    // The picture has the same size as the meter, so its rows map one to one to the meter's rows.
    ASSERT_TRUE(rig::registerResourceImages(
        {{":/Test/Meter/Bar", rig::placeholderImage(":/Test/Meter/Bar", QSize(20, 100), false)}}));
    meter.setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Test/Meter/Bar");
    // Without a background an opaque meter leaves the rows above its bar
    // unpainted (whatever the buffer held); see-through, they are defined.
    EXPECT_EQ(meter.setOpaquePaint(false), RES_NONE);
    // Half level uncovers the lower 50 rows, 50 to 99. Row 49 is the first one above the bar and
    // must not show the picture.
    source.current = 63;
    const QImage part = grab("meter_picture");
    const QColor colour = rig::placeholderColour(":/Test/Meter/Bar");
    EXPECT_TRUE(rig::allPixels(part, QRect(0, 50, 20, 50), colour)) << "the picture's lower half";
    EXPECT_FALSE(rig::allPixels(part, QRect(0, 49, 20, 1), colour));
}

// Calls on the outer list must take effect in the core list inside it, and the core's signals must
// come out again. Three items, one inserted at the front and one widget row make five, with the
// widget last at index 4.
TEST_F(MeterTest, ListForwardsAndMenuKeepsTheCurrentRowInView) {
    root.show();
    PAList list(&root);
    list.resize(100, 60);
    list.show();
    list.addItems({"a", "b", "c"});
    list.insertItem(0, "first");
    QLabel* row = new QLabel("row");
    list.addItem(row);
    EXPECT_EQ(list.count(), 5);
    EXPECT_EQ(list.itemWidget(list.item(4)), row);
    // Removes "first", so the rows move up and "a" is at index 0 again.
    list.removeItem(0);
    EXPECT_EQ(list.count(), 4);
    EXPECT_EQ(list.item(0)->text(), "a");
    EXPECT_EQ(list.core()->geometry(), QRect(0, 0, 100, 60)) << "the core covers the list";
    int pressed = 0;
    QObject::connect(&list, &PAList::itemPressed, [&](QListWidgetItem*) { ++pressed; });
    // Emitted by hand on the core, so the count below can only come from the list forwarding the
    // signal.
    emit list.core()->itemPressed(list.item(1));
    EXPECT_EQ(pressed, 1);

    PAMenu menu(&root);
    menu.resize(100, 60);
    menu.show();
    for (int i = 0; i < 30; ++i) menu.addItem(QString("item %1").arg(i));
    // Thirty rows do not fit into 60 pixels, so row 25 is visible only if the menu scrolls to it.
    // visualItemRect() gives viewport coordinates, which is why it is compared with the viewport's
    // rectangle.
    menu.setCurrentRow(25);
    const QRect shown = menu.core()->visualItemRect(menu.item(25));
    EXPECT_TRUE(menu.core()->viewport()->rect().contains(shown)) << "scrolled into view";
    // The menu scrolls by following its current row even though the bar itself takes no input.
    EXPECT_FALSE(menu.core()->verticalScrollBar()->isEnabled());
    root.hide();
}
