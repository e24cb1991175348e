// The console scroll bar on its buddy area, and the console slider: its
// encoder factor, focus types, pan looks and nominal mark.
#include <QApplication>
#include <QPainter>
#include <QTemporaryDir>

#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/tests/slider_probe.h"
#include "common_widgets_fixture.h"

using ORVANE::Widget_ScrollBar;
using ORVANE::Widget_Slider;

namespace {

// Drives the two console widgets through real Qt events, model writes and rendered pixels, then
// compares geometry, stored values and colours with numbers worked out by hand. The fixture's host
// widget is parent to the sliders and areas, and the model behind it is shared, so tests write a
// known value before they read a result. Scroll bar tests pass data both ways between an area's
// offset and the bar's position. Slider tests go from a parameter address through the accessor to
// a pixel position. Focus checks need the host active first, and the drawing tests swap in
// pictures whose colours can be told apart in a grabbed image.
const char kSendLevel[] = "/Mixing/InputChannel:0/ToMix:0/Level:0";
const char kDelayTime[] = "/Mixing/InputChannel:0/Delay:0/Time:0";
const char kSendPan[] = "/Mixing/InputChannel:0/ToMix:0/Pan:0";

class Sliders : public commonwidgets::CommonWidgets {
protected:
    // An area of 100 x 100 onto content of width x height.
    UIWidgets::PAScrollArea* area(int width, int height) {
        // The host owns the area as its Qt parent, so tests use the returned pointer without
        // deleting it; the one test that does delete it does so on purpose.
        auto* a = new UIWidgets::PAScrollArea(host.get());
        a->setGeometry(0, 0, 100, 100);
        (void)a->setScrollType(Qt::Vertical);
        // Created without a parent and handed over below. With a view 100 high, content 500 high
        // leaves offsets from 0 to 400, the range the scroll bar tests count with.
        auto* content = new UIWidgets::PAWidget();
        content->resize(width, height);
        (void)a->setContentWidget(content);
        return a;
    }
    // Qt gives a widget real focus only inside the active window, and activation may arrive later
    // through the event loop, hence the wait. A failed ASSERT here leaves this helper but not the
    // calling test.
    void activate() {
        host->show();
        QApplication::setActiveWindow(host.get());
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::activeWindow() == host.get(); }, 5000));
    }
    static unsigned char factorOf(UIWidgets::PAWidget& w, const char* address) {
        ModelFramework::TempModelData data;
        EXPECT_GE(w.modelData(data, QString::fromLatin1(address)), 0);
        // Starts at a value the tests don't expect: if value() left it untouched, a start of 0
        // would pass for the plain slider's factor.
        unsigned char factor = 0xFF;
        (void)data.value(false, &factor, nullptr);
        return factor;
    }
};

TEST_F(Sliders, ScrollBarFollowsAndDrivesItsBuddy) {
    UIWidgets::PAScrollArea* a = area(100, 500);
    // The knob's length is view / content x bar: 100 / 500 x 200 = 40, which leaves 200 - 40 = 160
    // pixels of travel. A vertical bar counts position from the bottom, so position = 160 - offset
    // x 160 / 400. Offset 200 gives 80 and offset 400 gives 0.
    Widget_ScrollBar bar(host.get(), 0, QRect(100, 0, 20, 200), Qt::Vertical, 20, a);
    EXPECT_EQ(bar.knobSize(), 30) << "at least 30 thick";
    EXPECT_EQ(bar.PASlider2::knobSize().height(), 40) << "100 of 500 on 200 pixels";
    EXPECT_EQ(bar.resolution(), 160u);
    EXPECT_EQ(bar.position(), 160u) << "offset 0: the knob at the top";
    a->setOffsetValue(200);
    EXPECT_EQ(bar.position(), 80u);
    a->setOffsetValue(400);
    EXPECT_EQ(bar.position(), 0u);
    // Dragging the knob to the bottom scrolls to the end and back.
    a->setOffsetValue(0);
    // The signal is emitted by hand because it is what carries the knob's place to the area.
    // Position 0 is the bottom, offset 400; position 120 is 40 pixels below the top, and 40 x 400
    // / 160 = 100.
    bar.setPosition(0);
    emit bar.positionChanged();
    EXPECT_EQ(a->offsetValue(), 400);
    bar.setPosition(120);
    emit bar.positionChanged();
    EXPECT_EQ(a->offsetValue(), 100);
    // A size under the minimum is not an error: the call returns 0 and the size becomes 30. A
    // larger one, 44, is taken as given.
    EXPECT_EQ(bar.setKnobSize(10), 0);
    EXPECT_EQ(bar.knobSize(), 30);
    EXPECT_EQ(bar.setKnobSize(44), 0);
    EXPECT_EQ(bar.knobSize(), 44);

    // All of the content in view: no knob; long content: at least 30.
    auto* small = new UIWidgets::PAWidget();
    // Content as large as the view leaves nothing to scroll. Replacing the content is enough to
    // update the bar; the test makes no call on the bar itself.
    small->resize(100, 100);
    (void)a->setContentWidget(small);
    EXPECT_FALSE(bar.knobEnable());
    EXPECT_EQ(bar.knobSize(), 0);
    // 100 / 5000 x 200 is 4 pixels, too short to grab. The minimum used here is 30, not the 44 set
    // above.
    auto* tall = new UIWidgets::PAWidget();
    tall->resize(100, 5000);
    (void)a->setContentWidget(tall);
    EXPECT_TRUE(bar.knobEnable());
    EXPECT_EQ(bar.PASlider2::knobSize().height(), 30) << "4 pixels raised to 30";

    // A horizontal bar starts at the left.
    Widget_ScrollBar across(host.get(), 0, QRect(0, 100, 200, 20), Qt::Horizontal, 20, nullptr);
    EXPECT_EQ(across.position(), 0u);
}

TEST_F(Sliders, SetBuddyCutsEveryConnectionOfTheOldBuddy) {
    UIWidgets::PAScrollArea* first = area(100, 500);
    UIWidgets::PAScrollArea* second = area(100, 300);
    Widget_ScrollBar bar(host.get(), 0, QRect(100, 0, 20, 200), Qt::Vertical, 20, first);
    // Counts what a receiver unrelated to the bar hears from the first area. It must stay 0 after
    // the switch, so code that listens to an area has to connect again once a bar has let that
    // area go.
    int heard = 0;
    QObject other;
    QObject::connect(first, &UIWidgets::PAScrollArea::offsetChanged, &other, [&] { ++heard; });
    QObject::connect(first, &UIWidgets::PAScrollArea::contentResized, &other, [&] { ++heard; });
    ASSERT_EQ(bar.setBuddy(second), 0);
    EXPECT_EQ(bar.buddy(), second);
    // 66.7 is cut to 66, not rounded. The content of 300 has a largest offset of 200, which puts
    // the knob at position 0 further down.
    EXPECT_EQ(bar.PASlider2::knobSize().height(), 66) << "100 of 300 on 200 pixels";
    first->setOffsetValue(200);
    EXPECT_EQ(heard, 0) << "the other receiver's connections went too";
    second->setOffsetValue(200);
    EXPECT_EQ(bar.position(), 0u);
    ASSERT_EQ(bar.setBuddy(nullptr), 0);
    // Still attached, the bar would jump to the top at offset 0. Staying at 0 shows that a null
    // buddy detaches it.
    second->setOffsetValue(0);
    EXPECT_EQ(bar.position(), 0u);
}

TEST_F(Sliders, ABuddyDeletedFirstLeavesTheBarInert) {
    UIWidgets::PAScrollArea* a = area(100, 500);
    Widget_ScrollBar bar(host.get(), 0, QRect(100, 0, 20, 200), Qt::Vertical, 20, a);
    // Deleting the area while the bar still refers to it must reset buddy() to null. The calls
    // that follow then have no area to work on and must return without touching the deleted one.
    delete a;
    EXPECT_EQ(bar.buddy(), nullptr);
    bar.setPosition(0);
    emit bar.positionChanged();
    bar.updateKnobSize();
    bar.contentResizedBuddy();
    EXPECT_EQ(bar.setBuddy(nullptr), 0);
}

TEST_F(Sliders, EncoderTurnWritesWithFactor36) {
    host->show();
    UIWidgets::PASlider2 plain(host.get(), 0);
    Widget_Slider console(host.get(), 0, Widget_Slider::focus_knob);
    // The cast gives both list elements one pointer type, without which the loop's initializer
    // list can't be deduced.
    for (UIWidgets::PASlider2* s : {&plain, static_cast<UIWidgets::PASlider2*>(&console)}) {
        s->setGeometry(0, 0, 40, 200);
        s->setParameterName(QString::fromLatin1(kDelayTime), 0, false);
        s->show();
    }
    KVariant written[2];
    unsigned char factors[2] = {0, 0};
    int i = 0;
    for (UIWidgets::PASlider2* s : {&plain, static_cast<UIWidgets::PASlider2*>(&console)}) {
        // Both sliders share one parameter, so it goes back to 5000 before each turn; otherwise
        // the second would start from the first one's result and the two values couldn't be
        // compared.
        ASSERT_GE(write(kDelayTime, KVariant(5000u)), 0);
        UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x00080000), 3, 0, false);
        EXPECT_TRUE(QApplication::sendEvent(s, &turn));
        // Delivers pending model notifications before the value and factor are read back.
        notifyAll();
        written[i] = read(kDelayTime);
        factors[i] = factorOf(*host, kDelayTime);
        ++i;
    }
    EXPECT_NE(written[0].toUInt32(), 5000u) << "the turn moved the delay";
    // The same turn must write the same delay from both sliders; the difference lies in the factor
    // found with the data, 0 for the plain one.
    EXPECT_EQ(written[1].toUInt32(), written[0].toUInt32());
    EXPECT_EQ(factors[0], 0);
    EXPECT_EQ(factors[1], Widget_Slider::kEncoderFactor);
}

TEST_F(Sliders, FocusTypes) {
    activate();
    Widget_Slider none(host.get(), 0, Widget_Slider::focus_none);
    Widget_Slider knob(host.get(), 0, Widget_Slider::focus_knob);
    QStringList heard;
    for (Widget_Slider* s : {&none, &knob}) {
        s->setGeometry(0, 0, 40, 200);
        s->show();
        // Collects the signal from both sliders in one list. The final comparison holds entries of
        // type 1 alone, which proves that the slider of type 0 stayed silent although it did get
        // the focus.
        QObject::connect(s, &Widget_Slider::focuced, s, [&heard, s](Widget_Slider& w, bool in) {
            EXPECT_EQ(&w, s);
            heard << QString("%1:%2").arg(w.focusType()).arg(in ? "in" : "out");
        });
    }
    none.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return none.hasFocus(); }, 5000));
    EXPECT_EQ(none.focusPulse().state(), QTimeLine::NotRunning);
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    // Set beforehand so that a handler which merely does nothing would leave it accepted; only an
    // explicit ignore makes the check below pass.
    in.setAccepted(true);
    QApplication::sendEvent(&none, &in);
    EXPECT_FALSE(in.isAccepted()) << "type 0 leaves its focus events unaccepted";
    knob.setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return knob.hasFocus(); }, 5000));
    EXPECT_EQ(knob.focusPulse().state(), QTimeLine::Running);
    // The pulse has to stop with the loss of focus itself: its state is read at once, with no
    // event loop run in between.
    knob.clearFocus();
    EXPECT_EQ(knob.focusPulse().state(), QTimeLine::NotRunning);
    EXPECT_EQ(heard, (QStringList{"1:in", "1:out"}));
}

TEST_F(Sliders, PanLooksAndNominalMark) {
    Widget_Slider pan(host.get(), 0, Widget_Slider::focus_pan);
    pan.setGeometry(0, 0, 95, 29);
    pan.setOrientation(Qt::Horizontal);
    pan.setKnobSize(11, 14);
    pan.setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/ChNamePlate/cnp_withpan_pan_bg");
    pan.setParameterName(QString::fromLatin1(kSendPan), 0, false);
    ASSERT_GE(write(kSendPan, KVariant((int32_t)0)), 0);
    // The accessor takes the number of places, one more than the travel because both ends count.
    // The position is asked for after the write, so it follows the new value.
    const int p = (int)pan.accessor().position(pan.resolution() + 1);
    const QRgb centre = rig::placeholderColour(":/Common/Pan/pan_knob_center").rgba();
    const QRgb value = rig::placeholderColour(":/Common/Pan/pan_knob_value").rgba();
    // The knob is 11 wide and covers p to p + 10, so its middle column is p + 5.
    const int x = (p + p + 10) / 2 - 1 + 1;  // inside the 3-pixel knob image
    QImage image = rig::grabWidget(pan, outputDir(), "pan_centre");
    EXPECT_EQ(image.pixel(x, 10), centre);
    EXPECT_EQ(image.pixel(2, 2), rig::placeholderColour(":/Common/ChNamePlate/cnp_withpan_pan_bg").rgba());
    // Balance replaces the background picture even though one was set explicitly above. The sample
    // at (2, 2) reads the ground in the corner.
    pan.balance = true;
    image = rig::grabWidget(pan, outputDir(), "pan_balance");
    EXPECT_EQ(image.pixel(2, 2), rig::placeholderColour(":/Common/Pan/pan_bg_bal").rgba());
    // Away from 0 the knob changes from the centre picture to the value picture, so the position
    // is worked out again before sampling.
    ASSERT_GE(write(kSendPan, KVariant((int32_t)20)), 0);
    const int q = (int)pan.accessor().position(pan.resolution() + 1);
    image = rig::grabWidget(pan, outputDir(), "pan_value");
    EXPECT_EQ(image.pixel((q + q + 10) / 2, 10), value);

    // The nominal mark: types with nominalMark and a nominal value, never type 7.
    const struct {
        // The rows vary one condition at a time against the first, which alone expects a mark: the
        // flag off, the fader type, and a switch parameter in place of a level.
        Widget_Slider::FocusType type;
        bool mark;
        const char* address;
        int extra;
    } kCases[] = {
        {Widget_Slider::focus_knob, true, kSendLevel, 1},
        {Widget_Slider::focus_knob, false, kSendLevel, 0},
        {Widget_Slider::focus_fader, true, kSendLevel, 0},
        {Widget_Slider::focus_knob, true, "/Mixing/InputChannel:0/ToMix:0/On:0", 0},
    };
    const QRgb mark = rig::placeholderColour(":/Common/Slider/sld_nominal_v_bg").rgba();
    for (const auto& row : kCases) {
        Widget_Slider s(host.get(), 0, row.type);
        s.setGeometry(0, 0, 40, 200);
        s.setKnobSize(30, 20);
        s.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr);  // no bar over the mark
        s.setParameterName(QString::fromLatin1(row.address), 0, false);
        s.setNominalMark(row.mark);
        // A slider 200 high with a knob 20 high travels 180 pixels, hence 181 places. The mark
        // lies at the knob's centre for that place, 10 + n from the bottom, and image rows count
        // from the top.
        const int n = (int)s.accessor().positionNominal(181);
        const int y = 200 - (10 + n);
        const QImage image = rig::grabWidget(s, outputDir(), QString("slider_nominal_%1").arg(row.type));
        EXPECT_EQ(image.pixel(2, y) == mark, row.extra == 1) << row.type << " " << row.address << " y " << y;
    }
}

}  // namespace

namespace {

// The yellow focus frame's box (any opacity), or an empty rectangle.
QRect frameBox(const QImage& img) {
    QRect box;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // The frame's yellow at the pulse's opacity, over the slider's
            // black ground or over nothing.
            const QColor c = img.pixelColor(x, y);
            // Red and green nearly equal with little blue means yellow at any brightness: at 30 %
            // over black it is about (76, 76, 0) and passes, while white fails on its blue. The
            // floor of 40 drops near-black pixels.
            if (c.alpha() > 0 && c.red() > 40 && qAbs(c.red() - c.green()) < 20 && c.blue() < c.red() / 2)
                box |= QRect(x, y, 1, 1);
        }
    return box;
}

}  // namespace

// Each focus look that draws the knob, both ways, at the minimum, the middle
// and the maximum: the knob's picture (a cap smaller than the knob, as the
// pages give it) stands on the track at its value's place, the fill ends
// under it, and the focus frame goes round the knob inside the slider.
TEST_F(Sliders, EveryKnobLookStandsOnItsTrackWithItsFocusFrameRoundIt) {
    activate();
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A frame that stretches, as the program's own frames do.
    QImage frame(20, 20, QImage::Format_ARGB32);
    frame.fill(Qt::transparent);
    {
        // The inner block ends the painter before the image is used further. A 2-pixel pen centred
        // on this rectangle fills the outer two pixels along each side of the 20 x 20 picture.
        QPainter p(&frame);
        p.setPen(QPen(QColor(255, 255, 0), 2));
        p.drawRect(QRectF(1, 1, 18, 18));
    }
    frame.setText(QStringLiteral("Slices"), QStringLiteral("9:3"));
    // One picture stands in for both focus frames, so frameBox can find the frame whichever of the
    // two a focus type draws.
    ASSERT_TRUE(rig::registerResourceImages(
        {{QStringLiteral(":/Common/Slider/sld_knob_focus"), frame}, {QStringLiteral(":/Common/Slider/fader_knob_focus"), frame}}));
    for (Qt::Orientation o : {Qt::Vertical, Qt::Horizontal}) {
        const bool vertical = o == Qt::Vertical;
        const sliderprobe::Probes probe =
            sliderprobe::makeProbes(dir.path(), o, vertical ? QSize(10, 30) : QSize(30, 10), 12);
        for (Widget_Slider::FocusType type : {Widget_Slider::focus_none, Widget_Slider::focus_knob,
                                              Widget_Slider::focus_delegate, Widget_Slider::focus_knob_alt,
                                              Widget_Slider::focus_fader}) {
            Widget_Slider s(host.get(), 0, type);
            s.setOrientation(o);
            s.setGeometry(0, 0, vertical ? 44 : 220, vertical ? 220 : 46);
            s.setKnobSize(44, 46);
            s.setSliderKind(0);
            s.setStateKnob(0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                           probe.cap.c_str(), nullptr);
            s.setStateBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, probe.track.c_str());
            s.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, probe.fill.c_str());
            s.setParameterName(QString::fromLatin1(kSendLevel), 0, false);
            s.show();
            // The travel is the slider's length less the knob's: 220 - 46 = 174 upright and 220 -
            // 44 = 176 lying.
            const unsigned travel = s.resolution();
            for (unsigned at : {0u, travel / 2, travel}) {
                const std::string what = std::string(vertical ? "vertical" : "horizontal") + " focus type " +
                                         std::to_string((int)type) + " at " + std::to_string(at);
                s.setPosition(at);
                // The place is read back, since it may come out a pixel away from the one asked
                // for; the expected centre is built on what the slider reports.
                const int p = (int)s.position();
                EXPECT_NEAR(p, (int)at, 1) << what;
                // Centre of the knob as a pixel index. Upright at p = 0 the knob covers rows 174
                // to 219, centre 196.5 = 220 - 0 - 23 - 0.5; lying it covers columns 0 to 43,
                // centre 21.5 = 0 + 22 - 0.5.
                const double along = vertical ? s.height() - p - 23 - 0.5 : p + 22 - 0.5;
                // The pass before may have left the slider focused, and its yellow frame would
                // then be in the picture that is measured for the knob.
                s.clearFocus();
                const sliderprobe::Drawn d =
                    sliderprobe::read(rig::grabWidget(s, QString(), QString()), o);
                sliderprobe::expectKnobOnTrack(d, along, true, what);
                // The other two types are checked for their knob alone and skip the frame test.
                if (type != Widget_Slider::focus_knob && type != Widget_Slider::focus_knob_alt &&
                    type != Widget_Slider::focus_fader)
                    continue;
                s.setFocus(Qt::OtherFocusReason);
                ASSERT_TRUE(rig::pumpUntil([&] { return s.hasFocus(); }, 5000)) << what;
                const QRect box = frameBox(rig::grabWidget(s, QString(), QString()));
                ASSERT_FALSE(box.isEmpty()) << what << ": no focus frame";
                EXPECT_TRUE(s.rect().contains(box)) << what << ": the frame leaves the slider";
                // Half a pixel turns the box's geometric centre into a pixel index, the measure
                // used for the cap: pixels 0 to 19 have their centre at 10, index 9.5.
                const QPointF centre = QRectF(box).center() - QPointF(0.5, 0.5);
                EXPECT_NEAR(vertical ? centre.y() : centre.x(), d.capAlong, 1.0) << what << ": the frame beside the knob";
                EXPECT_NEAR(vertical ? centre.x() : centre.y(), d.capAcross, 1.0) << what << ": the frame beside the knob";
            }
        }
    }
}
