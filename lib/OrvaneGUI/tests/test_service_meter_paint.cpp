// The meter bridge as it paints (the page grabbed in each mode, fed from
// the meter pool): bars from their tables, over lamps and peak lines, the
// metering point of the effect buses, fader marks and the channel colours,
// numbers and names.
#include <gtest/gtest.h>

#include <QPaintEvent>

#include "OrvaneGUI/Common/Widget_MeterTables_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "meter_bridge_fixture.h"

using namespace meterbridgetest;

namespace {

// The page's picture and the way from a block's coordinates into it.
struct MeterShot {
    QImage image;
    View_ServiceMeter* page = nullptr;
    UIWidgets::PAWidget* bg = nullptr;
    // The block position is mapped when at() is called, while image is fixed at the grab.
    // Scrolling the page between the two would make the same block coordinates hit other pixels.
    QRgb at(int x, int y) const { return image.pixel(bg->mapTo(page, QPoint(x, y))); }
    // Pixels of a block rectangle (inclusive) that differ from colour.
    int differing(const QRect& r, QRgb colour) const {
        // Both ends of the rectangle count, as QRect::bottom() and right() name the last row and
        // column inside it. The tests read 0 as "ground alone" and anything above 0 as "something
        // is drawn here".
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) n += at(x, y) != colour ? 1 : 0;
        return n;
    }
};

// The regions a widget was asked to paint.
class PaintSpy : public QObject {
public:
    // The filter only watches the widget and takes no ownership. Qt drops it when the spy is
    // destroyed.
    explicit PaintSpy(QWidget& w) { w.installEventFilter(this); }
    QRegion painted;
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            // Regions add up over several paint events, so a step that repaints in two goes is
            // still judged as a whole.
            painted += static_cast<QPaintEvent*>(e)->region();
        }
        // Returning false passes the event on, so the widget still paints as it would without the
        // spy.
        return false;
    }
};

// An image is recognised by the colour the rig ties to its resource path, so one pixel tells which
// bitmap was drawn there.
QRgb placeholderRgb(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgba(); }
// For colours the page draws itself. The expected value goes through the same adjustColor step,
// since the raw colour need not match the painted pixel.
QRgb tonedRgb(const QColor& c) { return UIWidgets::adjustColor(c).rgba(); }

}  // namespace

class MeterBridgePaintTest : public MeterBridgeTest {
protected:
    // Returns a value, so it cannot use the ASSERT macros and leaves early by hand. Without the
    // block, bg stays null and image empty, and at() needs both. The whole page is grabbed, not
    // just the block, which is why MeterShot maps coordinates.
    MeterShot shoot(VSM::MeterMode mode, unsigned int b, const char* name) {
        MeterShot s;
        s.page = page();
        PAButton* button = block(mode, b);
        EXPECT_NE(button, nullptr);
        if (button == nullptr) return s;
        s.bg = button->findChildByTag(VSM::TAG_BLOCK_FIRST + b, 0xFFFFFFFF);
        EXPECT_NE(s.bg, nullptr);
        s.image = rig::grabWidget(*s.page, rig::outputDir(), QString::fromLatin1(name));
        EXPECT_EQ(s.image.size(), QSize(800, 434));
        return s;
    }
    // Puts a current level into the pool; the last argument false marks it as a level, while
    // feedHold passes true for a held peak. A negative status from setData fails the test. The
    // return type must stay void for ASSERT_GE to compile.
    static void feed(unsigned kind, unsigned point, unsigned index, uint8_t level) {
        ASSERT_GE(
            OrvaneMeterPool::getInstance().setData(OrvaneMeterPool::getCategory(kind, point), index, level, false), 0);
    }
    static void feedHold(unsigned kind, unsigned point, unsigned index, uint8_t hold) {
        ASSERT_GE(OrvaneMeterPool::getInstance().setData(OrvaneMeterPool::getCategory(kind, point), index, hold, true),
                  0);
    }
};

TEST_F(MeterBridgePaintTest, BarsLampsAndPeakLinesFollowThePool) {
    write(kMeterInputPoint, KVariant(2u));  // POST ON, 20
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // Inputs 1 to 4 of x9: levels 0, 100, 126, 127 (their holds follow).
    const uint8_t levels[4] = {0, 100, 126, 127};
    // Kind 0 is the inputs, and 20 is the metering point that the parameter value 2 selected
    // above. Levels fed at another point would not reach these bars.
    for (unsigned i = 0; i < 4; ++i) feed(0, 20, i, levels[i]);
    feedHold(0, 20, 4, 126);  // input 5: no level, a held 0 dB
    const MeterShot s = shoot(VSM::MODE_X9, 0, "meter_bridge_x9");
    const QRgb lit = placeholderRgb(":/Service/Meter/meter_x9_lvlmtr_mono_value");
    const QRgb unlit = placeholderRgb(":/Service/Meter/meter_x9_lvlmtr_mono_base");
    const QRgb overOn = placeholderRgb(":/Service/Meter/meter_x9_over_on");
    const QRgb overOff = placeholderRgb(":/Service/Meter/meter_x9_over_base");
    const VSM::MeterInfo* meters = VSM::blockSetTable[VSM::MODE_X9][0].meters;
    for (unsigned i = 0; i < 4; ++i) {
        const int x = meters[i].barX + 2;
        // The table turns a level into a bar height in rows. Levels above 126 use the entry of
        // 126, so 127 is as tall as 126 and differs by its over lamp alone.
        const int h = ORVANE::metertables::kJ[qMin<unsigned>(levels[i], 126)];
        if (h < 155) EXPECT_EQ(s.at(x, 75), unlit) << i;
        // The rows around the top of a bar of height h are 227 - h unlit, 228 - h and 229 - h the
        // peak line, and 230 - h the first lit one. With h = 100 these are 127, 128 and 129, and
        // 130.
        if (h > 0) EXPECT_EQ(s.at(x, 230 - h), lit) << i;
        // Bars near full height are left out: at h = 155 the row 227 - h is 72, already above the
        // place where the peak line of input 5 ends.
        if (h > 0 && h < 150) {
            EXPECT_EQ(s.at(x, 227 - h), unlit) << i;
            // The held peak just above the lit part, in its byte's colour.
            const QRgb peak = tonedRgb(QColor(QRgb(0xff000000u | VSM::peakColorTable[levels[i]])));
            EXPECT_EQ(s.at(x, 228 - h), peak) << i;
            EXPECT_EQ(s.at(x, 229 - h), peak) << i;
        }
        // The lamp needs 127. Level 126, the full bar, leaves it off.
        EXPECT_EQ(s.at(x, 66), levels[i] >= 127 ? overOn : overOff) << i;
    }
    EXPECT_EQ(s.at(meters[0].barX + 2, 200), unlit) << "level 0: the unlit bar alone, no peak";
    // Input 5: a 2-pixel line of the 0 dB peak colour at 228 - 155, above
    // an unlit bar.
    const QRgb peak126 = tonedRgb(QColor(QStringLiteral("#d4690d")));
    EXPECT_EQ(s.at(meters[4].barX + 2, 73), peak126);
    EXPECT_EQ(s.at(meters[4].barX + 2, 74), peak126);
    // Row 72 must differ, which pins the line to exactly the two rows 73 and 74.
    EXPECT_NE(s.at(meters[4].barX + 2, 72), peak126);
    EXPECT_EQ(s.at(meters[4].barX + 2, 100), unlit);
    EXPECT_EQ(s.at(meters[4].barX + 2, 66), overOff);
}

TEST_F(MeterBridgePaintTest, EffectBusesAtPreEqReadPreFader) {
    write(kMeterOutputPoint, KVariant(0u));  // PRE EQ, 4
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // The stored value 0 becomes metering point 4. The parameter and the pool number the points
    // differently, so feeds must use the latter.
    EXPECT_EQ(p->outputPoint(), 4u);
    // The effect bus gets its level at point 19 and nothing at point 4. A lit bar therefore proves
    // that the page reads 19 for these buses although the output point is 4.
    feed(5, 19, 0, 126);
    feed(3, 4, 0, 126);  // mix 1 at PRE EQ
    MeterShot s = shoot(VSM::MODE_X9, 3, "meter_bridge_x9_fx");
    const QRgb lit = placeholderRgb(":/Service/Meter/meter_x9_lvlmtr_mono_value");
    const VSM::MeterInfo& fx1 = VSM::blockSetTable[VSM::MODE_X9][3].meters[0];
    EXPECT_EQ(s.at(fx1.barX + 2, 100), lit);
    const VSM::MeterInfo& mix1 = VSM::blockSetTable[VSM::MODE_X9][4].meters[0];
    // The image covers the whole page, so pointing bg at block 4 is enough to read the mix bus
    // from the same grab.
    s.bg = block(VSM::MODE_X9, 4)->findChildByTag(VSM::TAG_BLOCK_FIRST + 4, 0xFFFFFFFF);
    EXPECT_EQ(s.at(mix1.barX + 2, 100), lit) << "mix buses keep PRE EQ";
}

TEST_F(MeterBridgePaintTest, FaderMarksShowNominalAndScenceFades) {
    write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int16_t)0));
    write("/Mixing/InputChannel:1/Fader:0/Level:0", KVariant((int16_t)-1000));
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    MeterShot s = shoot(VSM::MODE_X9, 0, "meter_bridge_x9_faders");
    const VSM::MeterInfo* meters = VSM::blockSetTable[VSM::MODE_X9][0].meters;
    // getChInfoPtr counts the inputs under 3, unlike the pool's kind 0. The pointers are kept, and
    // the later checks read the updated state through them.
    const VSM::ChDispState* in1 = p->getChInfoPtr(3, 0);
    const VSM::ChDispState* in2 = p->getChInfoPtr(3, 1);
    ASSERT_TRUE(in1 != nullptr && in2 != nullptr);
    EXPECT_TRUE(in1->atNominal);
    EXPECT_EQ(in1->faderPos, in1->nominalPos);
    EXPECT_FALSE(in2->atNominal);
    EXPECT_LT(in2->faderPos, in1->faderPos);
    const QRgb white = tonedRgb(Qt::white), grey = tonedRgb(QColor(QStringLiteral("#cccccc")));
    const QRgb black = tonedRgb(Qt::black);
    // At nominal: 10 white rows around an opaque black line.
    const int y1 = 227 - in1->faderPos * 149 / 155;
    // One column left of the bar, where the mark sticks out and no bar colour can be mistaken for
    // it.
    const int x1 = meters[0].barX - 1;
    EXPECT_EQ(s.at(x1, y1 - 5), white);
    EXPECT_EQ(s.at(x1, y1 + 4), white);
    EXPECT_EQ(s.at(x1, y1), black);
    // Rows y1 - 5 to y1 + 4 make the ten white rows. The row on either side must differ, which
    // fixes the mark's height.
    EXPECT_NE(s.at(x1, y1 - 6), white);
    EXPECT_NE(s.at(x1, y1 + 5), white);
    // Elsewhere: 6 grey rows, the line at 30 %.
    const int y2 = 227 - in2->faderPos * 149 / 155;
    const int x2 = meters[1].barX - 1;
    EXPECT_EQ(s.at(x2, y2 - 3), grey);
    EXPECT_EQ(s.at(x2, y2 + 2), grey);
    EXPECT_NE(s.at(x2, y2 - 4), grey);
    // A line at 30 % is blended with the grey below it, so the pixel is neither pure grey nor pure
    // black. The test avoids fixing the exact mix.
    const QRgb line = s.at(x2, y2);
    EXPECT_TRUE(line != grey && line != black) << std::hex << line;

    // While a scene fade runs on input 1, its mark follows the fade's level.
    write("/ConsoleStatus/Fading:0/InputChannel:0/Level:0", KVariant((int16_t)-1000));
    // The level is written before On, so the fade has its value at the moment it begins to count.
    write("/ConsoleStatus/Fading:0/InputChannel:0/On:0", KVariant((uint8_t)1));
    (void)shoot(VSM::MODE_X9, 0, "meter_bridge_x9_fading");
    EXPECT_FALSE(in1->atNominal);
    // The fade level -1000 equals input 2's own fader level, so both marks must land on the same
    // position.
    EXPECT_EQ(in1->faderPos, in2->faderPos);
    // With the fade off, the mark returns to input 1's own level 0, which was never changed.
    write("/ConsoleStatus/Fading:0/InputChannel:0/On:0", KVariant((uint8_t)0));
    (void)shoot(VSM::MODE_X9, 0, "meter_bridge_x9_faded");
    EXPECT_TRUE(in1->atNominal);
}

TEST_F(MeterBridgePaintTest, ColoursNumbersAndNamesByMode) {
    // The text length is given explicitly and leaves out the terminating zero: 4 for "Blue", 7 for
    // "Kick In".
    write("/Mixing/InputChannel:0/Label:0/Color:0", KVariant("Blue", 4));
    write("/Mixing/InputChannel:0/Label:0/Name:0", KVariant("Kick In", 7));
    write("/Mixing/StInChannel:0/Label:0/Color:0", KVariant("Red", 3));
    write("/Mixing/StInChannel:1/Label:0/Color:0", KVariant("Blue", 4));
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    QColor blue, red;
    (void)ORVANE::OrvaneGUIHelper::getChColor(blue, QStringLiteral("Blue"), (ORVANE::OrvaneGUIHelper::ChColorType)0);
    (void)ORVANE::OrvaneGUIHelper::getChColor(red, QStringLiteral("Red"), (ORVANE::OrvaneGUIHelper::ChColorType)0);
    const struct {
        VSM::MeterMode mode;
        const char* background;
        const char* shot;
        bool number, name;
    } modes[] = {
        {VSM::MODE_X9, ":/Service/Meter/meter_x9_input_aux_bg", "meter_bridge_x9_names", false, false},
        {VSM::MODE_X3, ":/Service/Meter/meter_x3_input_aux_bg", "meter_bridge_x3", true, false},
        {VSM::MODE_X1, ":/Service/Meter/meter_x1_input_aux_bg", "meter_bridge_x1", true, true},
    };
    for (const auto& m : modes) {
        showMode(m.mode);
        // The grab shows just the visible part of the page, so block 0 has to be scrolled into
        // view before it is read.
        p->scrollArea()->setOffsetValue(0);
        const MeterShot s = shoot(m.mode, 0, m.shot);
        const QRgb ground = placeholderRgb(m.background);
        const VSM::MeterInfo& in1 = VSM::blockSetTable[m.mode][0].meters[0];
        const QRect colour = in1.ch.colourRect.rect();
        EXPECT_EQ(s.at(colour.left() + 1, colour.top() + 1), tonedRgb(blue)) << m.mode;
        // The number's rows below the colour bar of x9.
        const QRect number = in1.ch.numberRect.rect().adjusted(0, 5, 0, 0);
        // The amount of text drawn is not fixed, so one pixel off the ground colour is enough to
        // count as a number.
        EXPECT_EQ(s.differing(number, ground) > 0, m.number) << m.mode;
        // The name's strip lies left of the bar, from 17 to 3 columns before it and from row 71 to
        // 223. qMax keeps it inside the block: a bar at 10 would otherwise start it at -7.
        const QRect name(QPoint(qMax(0, in1.barX - 17), 225 - 154), QPoint(in1.barX - 3, 223));
        EXPECT_EQ(s.differing(name, ground) > 0, m.name) << m.mode;
    }
    // The right meter of an x1 stereo pair: bar and lamps, no colour bar.
    showMode(VSM::MODE_X1);
    // Scrolls block 2 into view in the x1 layout, as the pixel checks need it inside the grab.
    p->scrollArea()->setOffsetValue(1536);
    const MeterShot s = shoot(VSM::MODE_X1, 2, "meter_bridge_x1_stin");
    const VSM::MeterInfo& left = VSM::blockSetTable[VSM::MODE_X1][2].meters[0];
    const VSM::MeterInfo& right = VSM::blockSetTable[VSM::MODE_X1][2].meters[1];
    EXPECT_EQ(s.at(left.ch.colourRect.x + 1, 248), tonedRgb(red));
    // Starts at the first column after the left meter's colour bar and runs across the right
    // meter. With no pixel off the ground colour there, the pair has a single colour bar.
    const QRect beyondLeft(QPoint(left.ch.colourRect.x + left.ch.colourRect.width, 247), QPoint(right.barX + 28, 250));
    EXPECT_EQ(s.differing(beyondLeft, placeholderRgb(":/Service/Meter/meter_x1_stinfx_bg")), 0);
    EXPECT_EQ(s.at(right.barX + 2, 100), placeholderRgb(":/Service/Meter/meter_x1_lvlmtr_st_base"));
}

// A tick repaints the meters whose reading moved, and only them: a silent
// page paints nothing, a level or a fader repaints its own meter's column.
TEST_F(MeterBridgePaintTest, ATickRepaintsOnlyTheMetersThatMoved) {
    write(kMeterInputPoint, KVariant(2u));  // POST ON, 20
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    const MeterShot s = shoot(VSM::MODE_X9, 0, "meter_bridge_x9_ticks");
    // The spy below dereferences bg, so the test must stop here if the block was not found.
    ASSERT_NE(s.bg, nullptr);
    const VSM::MeterInfo* meters = VSM::blockSetTable[VSM::MODE_X9][0].meters;
    auto column = [&](int m) { return QRect(meters[m].barX, VSM::kBarTop, meters[m].barWidth, VSM::kBarHeight); };
    // The fader mark's reach: the bar's ends, five rows out.
    for (int m : {0, 1}) {
        // One column out on both sides, five rows above the bar and two below: the top moves up by
        // 5 and the height grows by 7. If meterArea were smaller, a moving fader would leave
        // remains of its old mark outside the repainted area.
        EXPECT_TRUE(VSM::meterArea(meters[m]).contains(QRect(meters[m].barX - 1, VSM::kBarTop - 5, meters[m].barWidth + 2,
                                                              VSM::kBarHeight + 7)));
    }
    (void)p->updateMeterBlocks();
    (void)rig::runToIdle();
    // Installed after the update and the idle run above, so that paints still pending from opening
    // the page are not counted in the first step.
    PaintSpy spy(*s.bg);
    // The steps build on each other and must keep their order: "input 3 still" shows that an
    // unchanged level of 100 from the step before causes no further paint.
    const struct {
        const char* what;
        std::function<void()> change;
        int meter;  // the meter that moves; -1: none
    } steps[] = {
        {"nothing moved", [] {}, -1},
        {"input 3's level", [] { feed(0, 20, 2, 100); }, 2},
        {"input 3 still", [] {}, -1},
        {"input 1's fader", [this] { write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int16_t)0)); }, 0},
        {"input 1's fade", [this] { write("/ConsoleStatus/Fading:0/InputChannel:0/On:0", KVariant((uint8_t)1)); }, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        // Cleared before the change, so the record holds this step's paints alone.
        spy.painted = QRegion();
        spy.paints = 0;
        step.change();
        (void)p->updateMeterBlocks();
        (void)rig::runToIdle();
        if (step.meter < 0) {
            EXPECT_EQ(spy.paints, 0);
            continue;
        }
        // The meter's whole bar must be repainted, while the loop below checks the other bars
        // among the first four stay untouched.
        EXPECT_TRUE(spy.painted.contains(column(step.meter)));
        for (int other : {0, 1, 2, 3})
            if (other != step.meter) EXPECT_FALSE(spy.painted.intersects(column(other))) << other;
    }
}
