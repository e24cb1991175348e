// The graphic-EQ panel of mix 3: its layout as drawn, the fader window and
// pages, GEQ on fader by application type, band limits, focus from band
// writes, the knob and SHIFT, the overview graph and its taps and drags.
#include <QPainterPath>

#include "OrvaneCore/OrvaneHUI/OrvaneHUILEDAccessor.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "geq_panel_fixture.h"

using namespace geqpanel;

namespace {

// Holds the one-based number of the GEQ on the faders, 0 for none.
const char kTarget[] = "/ConsoleStatus/Common:0/GEQOnFader:0/TargetGEQ:0";
const char kOnFader[] = "/ConsoleSetup/Common:0/GEQOnFader:0/On:0";
// 0 lets the knob step the gain, 1 lets it select a band.
const char kKnobAssign[] = "/ConsoleStatus/GUI:0/GEQ:0/KnobAssign:0";
const char kBandSelect[] = "/ConsoleStatus/GUI:0/GEQ:0/BandSelect:0";

TEST_F(GeqPanel, LayoutAsDrawnAndTheFaderWindow) {
    build(APPLICATION_FIRMWARE);
    const struct {
        const char* name;
        QRect geometry;
    } kChildren[] = {
        {"GEQOn", QRect(1, 5, 66, 42)},        {"OverviewBase", QRect(6, 52, 229, 36)},
        {"FaderScroll", QRect(21, 94, 215, 105)}, {"OpenBtn", QRect(100, 13, 40, 40)},
        {"FaderAssign", QRect(205, 13, 37, 29)}, {"AvailableBands", QRect(183, 26, 20, 17)},
    };
    for (const auto& c : kChildren) {
        const QWidget* w = panel->findChild<QWidget*>(QLatin1String(c.name));
        // The geometry is read right after, so a missing child must end the test first.
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    for (unsigned i = 0; i < Widget_SelChModuleGEQ::kBands; ++i) {
        ASSERT_NE(panel->fader(i), nullptr);
        // The pitch is 43 pixels, but two items are drawn off it: fader 8 at 339 instead of 338,
        // and gain label 19 at 816 instead of 811.
        EXPECT_EQ(panel->fader(i)->x(), i == 8 ? 339 : -6 + 43 * (int)i) << i;
        EXPECT_EQ(panel->gainLabel(i)->x(), i == 19 ? 816 : -6 + 43 * (int)i) << i;
    }
    const struct {
        int offset;
        unsigned first, last;
    } kWindows[] = {{0, 0, 5}, {172, 4, 9}, {1118, 26, 30}};
    // The window is 215 wide, five pitches, yet shows part of a sixth band because the faders
    // start 6 pixels early: fader 5 begins at 209. At 1118, or 26 x 43, only five bands remain.
    for (const auto& w : kWindows) {
        scroll(w.offset);
        unsigned first = 99, last = 99;
        ASSERT_EQ(panel->getFaderDisplayRange(first, last, false), 0);
        EXPECT_EQ(first, w.first) << w.offset;
        EXPECT_EQ(last, w.last) << w.offset;
    }
    QString address = QStringLiteral("#GAIN_BAND_SEL_CH/GEQ/Band/Gain");
    EXPECT_TRUE(panel->evaluateParameterAddress(*panel, address));
    EXPECT_EQ(address, QString("/Mixing/Mix/GEQ/Band/Gain"));
    scroll(0);
    setGain(2, 600);
    (void)rig::grabWidget(*panel, rig::outputDir() + "/geq_panel", "mix3_panel");
}

TEST_F(GeqPanel, FirmwarePagesStartBandsAndGEQOnFader) {
    build(APPLICATION_FIRMWARE);
    scroll(172);
    EXPECT_EQ(panel->faderPage(), 1u);
    // The page's start band goes to all the buses, so the panel faders show the same part
    // whichever GEQ is put on them.
    for (unsigned m = 0; m < 6; ++m) EXPECT_EQ(startBand("Common/GEQOnFader/Mix/StartBand", m), 4u) << m;
    for (unsigned s = 0; s < 2; ++s) EXPECT_EQ(startBand("Common/GEQOnFader/Stereo/StartBand", s), 4u) << s;

    ASSERT_GE(write(kOnFader, KVariant(1u)), 0);
    // The panel answers the switch by entering its own GEQ as the target.
    EXPECT_EQ(read(kTarget).toUInt32(), 4u) << "mix 3 is GEQ 4";
    // Opening its own page keeps the GEQ on the faders.
    (void)panel->openView();
    // The same hide() has two outcomes: after openView() it counts as moving on to the GEQ's own
    // page and keeps the faders, otherwise it ends the mode.
    panel->hide();
    notify();
    EXPECT_EQ(read(kOnFader).toUInt32(), 1u);
    EXPECT_EQ(read(kTarget).toUInt32(), 4u);
    // Showing the panel again uses up that exception, so the next hide() counts as leaving.
    panel->show();
    panel->hide();
    notify();
    EXPECT_EQ(read(kOnFader).toUInt32(), 0u) << "leaving the panel ends GEQ on fader";
    EXPECT_EQ(read(kTarget).toUInt32(), 0u);
}

TEST_F(GeqPanel, EditorHidesFaderAssignAndWritesNothing) {
    // The 7 is stored before the panel exists and is not this mix's number, so any write to the
    // target during the test would be seen.
    ASSERT_GE(write(kTarget, KVariant(7u)), 0);
    build(APPLICATION_EDITOR);
    EXPECT_FALSE(panel->faderAssignButton()->isVisibleTo(panel));
    // The same scroll on the console stores start band 4; here the entry must stay 0.
    scroll(172);
    EXPECT_EQ(startBand("Common/GEQOnFader/Mix/StartBand", 0), 0u);
    ASSERT_GE(write(kOnFader, KVariant(1u)), 0);
    // On the console this would switch the mode off and clear the target. The editor application
    // must leave both values alone.
    panel->hide();
    notify();
    EXPECT_EQ(read(kTarget).toUInt32(), 7u);
    EXPECT_EQ(read(kOnFader).toUInt32(), 1u);
}

TEST_F(GeqPanel, AtTheBandLimitOnlyNonFlatBandsStayEnabled) {
    build(APPLICATION_EDITOR);
    for (unsigned b = 0; b < 15; ++b) setGain(b, 100);
    EXPECT_EQ(panel->findChild<UIWidgets::PALabel*>("AvailableBands")->title(), QString("0"));
    // The probes sit on both sides of the border: 14 is the last band in use, and 15 is the first
    // flat one.
    for (unsigned b : {0u, 14u}) EXPECT_TRUE(panel->fader(b)->isEnabled()) << b;
    for (unsigned b : {15u, 30u}) {
        EXPECT_FALSE(panel->fader(b)->isEnabled()) << b;
        // The gain label is locked together with its fader, so a value cannot be entered there
        // past the limit.
        EXPECT_FALSE(panel->gainLabel(b)->isEnabled()) << b;
    }
    // Going back to flat returns a place, and even band 30, still flat, can be moved again.
    setGain(0, 0);
    EXPECT_EQ(panel->findChild<UIWidgets::PALabel*>("AvailableBands")->title(), QString("1"));
    EXPECT_TRUE(panel->fader(30)->isEnabled());
}

TEST_F(GeqPanel, BandWritesFocusOnlyFromThePanelFadersOfThisBus) {
    build(APPLICATION_FIRMWARE);
    // A recall with nothing focused: the band selection follows.
    setGain(6, 300, 0);
    EXPECT_EQ(read(kBandSelect).toUInt32(), 6u);
    // Another mix's change leaves this panel's selection alone.
    panel->fader(6)->clearFocus();
    // The focus is cleared beforehand because an unfocused panel does follow changes, as band 6
    // has just shown. Only the bus, mix 1 instead of 3, can then keep the selection at 6.
    setGain(20, 300, 97, 1);
    EXPECT_EQ(read(kBandSelect).toUInt32(), 6u);
    EXPECT_FALSE(panel->fader(20)->hasFocus());
    // A physical fader of this bus takes the focus to its band.
    setGain(12, -300, 97 + 3);
    EXPECT_TRUE(focusOn(panel->fader(12)));
    EXPECT_EQ(read(kBandSelect).toUInt32(), 12u);
}

TEST_F(GeqPanel, KnobSelectsBandsOrStepsTheGain) {
    build(APPLICATION_EDITOR);
    Widget_Slider* f2 = panel->fader(2);
    f2->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(f2));
    // Gain mode: a step with change factor 36.
    const int before = gain(2);
    turn(f2, 1);
    notify();
    // Only the direction is checked, so the size of a step may change without breaking this test.
    EXPECT_GT(gain(2), before);
    // A push without a turn switches to band selection.
    panelKey(f2, 8, UIWidgets::HUIButtonEvent::ButtonPress);
    // The switch happens on the release, once it is certain that the knob was not turned while
    // pressed.
    panelKey(f2, 8, UIWidgets::HUIButtonEvent::ButtonRelease);
    notify();
    EXPECT_EQ(read(kKnobAssign).toUInt32(), 1u);
    EXPECT_EQ(panel->knobAssign(), 1u);
    turn(f2, 1);
    EXPECT_TRUE(focusOn(panel->fader(3)));
    // 3 - 10 would be band -7; the selection is held at 0 and does not wrap round to the top.
    turn(panel->fader(3), -10);
    EXPECT_TRUE(focusOn(panel->fader(0))) << "stops at band 0";
    // Bands 26 to 30 are brought into view before band 29 takes the focus.
    scroll(1118);
    panel->fader(29)->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(panel->fader(29)));
    // 29 + 5 would be 34, so the selection is held at the last band.
    turn(panel->fader(29), 5);
    EXPECT_TRUE(focusOn(panel->fader(30))) << "stops at band 30";
    // A short SHIFT toggles back; SHIFT held writes the nominal gain.
    panelKey(panel->fader(30), 7, UIWidgets::HUIButtonEvent::ButtonPress);
    panelKey(panel->fader(30), 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    notify();
    EXPECT_EQ(read(kKnobAssign).toUInt32(), 0u);
    // The gain must be away from 0, or the wait below would end at once without the hold having
    // done anything.
    setGain(30, 900);
    panelKey(panel->fader(30), 7, UIWidgets::HUIButtonEvent::ButtonPress);
    EXPECT_TRUE(rig::pumpUntil([&] { return gain(30) == 0; }, 3000));
    panelKey(panel->fader(30), 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    notify();
    EXPECT_EQ(read(kKnobAssign).toUInt32(), 0u) << "a held SHIFT does not toggle";
}

TEST_F(GeqPanel, OverviewLineColoursTapsAndDrags) {
    build(APPLICATION_EDITOR);
    UIWidgets::PABase* g = panel->graphOverview();
    ASSERT_EQ(g->size(), QSize(229, 25));
    rig::DrawRecorder device(g->size());
    {
        // The painter lives in its own block so that it has finished with the device before the
        // recorded calls are read.
        QPainter p(&device);
        ASSERT_EQ(panel->drawGraph(*g, p), 0);
    }
    const rig::DrawCall* curve = nullptr;
    for (const rig::DrawCall& c : device.calls)
        if (c.kind == rig::DrawCall::Path && curve == nullptr) curve = &c;
    ASSERT_NE(curve, nullptr);
    const QPainterPath& path = curve->path;
    ASSERT_GT(path.elementCount(), 3);
    EXPECT_DOUBLE_EQ(path.elementAt(0).x, 10.5);
    // With all bands flat the curve lies on the middle of the 25-pixel strip, at 12.5.
    for (int i = 0; i < path.elementCount(); ++i) EXPECT_NEAR(path.elementAt(i).y, 12.5, 1e-4) << i;
    const auto& curves = panel->curves();
    // Counts to the first point at 20 kHz, where the curve has to end. Its x comes from the
    // fine-grid index kept in indices[n] and not from n, because the grid may skip points.
    unsigned n = 0;
    while (n < curves.pointCount && curves.frequencies[n] < 20000.0) ++n;
    EXPECT_DOUBLE_EQ(path.elementAt(path.elementCount() - 1).x, curves.indices[n] + 9.5);
    // On: white outside the highlight, green inside.
    ASSERT_GE(write("/Mixing/Mix:3/GEQ:0/On:0", KVariant(1u)), 0);
    setGain(1, 1200);
    QImage image = rig::grabWidget(*g, rig::outputDir() + "/geq_panel", "overview_on");
    const int mid = image.height() / 2;
    // The line's row: green (57, 222, 0) over the highlight, white beyond.
    auto lineRow = [&](int x, bool green) {
        // Three rows are searched, since smoothing can spread the line to the neighbours of the
        // middle row.
        for (int y = mid - 1; y <= mid + 1; ++y) {
            const QColor c = image.pixelColor(x, y);
            // Green must stand out from red and blue, while white needs three nearly equal
            // channels; the margins allow for blending with the background.
            if (green ? (c.green() > 150 && c.red() < 130 && c.blue() < 100)
                      : (c.red() > 150 && qAbs(c.red() - c.green()) < 20 && qAbs(c.green() - c.blue()) < 20))
                return true;
        }
        return false;
    };
    EXPECT_TRUE(lineRow(35, true));
    EXPECT_TRUE(lineRow(150, false));
    // A tap near the right end: the highlight flush right, the window at its end.
    mouse(QEvent::MouseButtonPress, 225);
    mouse(QEvent::MouseButtonRelease, 225);
    // The highlight is 42 pixels wide, so 229 - 42 = 187 is as far right as it goes. Centring on
    // 225 would ask for more and is cut.
    EXPECT_EQ(panel->highlightRect().left(), 187);
    EXPECT_EQ(panel->faderScroll()->offsetValue(), 1118);
    // A drag inside the highlight under 11 pixels moves nothing.
    mouse(QEvent::MouseButtonPress, 200);
    rig::advanceMs(40);
    mouse(QEvent::MouseMove, 190);
    EXPECT_EQ(panel->highlightRect().left(), 187);
    rig::advanceMs(40);
    mouse(QEvent::MouseMove, 170);
    // The drag now exceeds the threshold and counts from the press: 187 - (200 - 170) = 157.
    EXPECT_EQ(panel->highlightRect().left(), 157);
    mouse(QEvent::MouseButtonRelease, 170);
}

}  // namespace
