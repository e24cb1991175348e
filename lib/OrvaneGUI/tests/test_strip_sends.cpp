// The send thumbnails on input channel 0: the bars' rows, post- and
// pre-fader draw states against the fader law, the fixed bus, the layout of
// a bus channel, and a repaint for any channel's send change.
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

// Writes send and fader levels to the parameter tree and checks the bars that the AUX thumbnail
// derives from them. aux() makes a thumbnail and binds its channel, send() sets one send of input
// channel 0, and law() turns a level into the pixel length expected on a bar. The expected lengths
// thus come from the fader expression itself and not from fixed pixel numbers. Results are read
// first from getMeterDrawInfo, then from the recorded draw calls, so both the calculation and the
// painting are covered.
class Sends : public Strip {
protected:
    Widget_ModuleThumbAUX* aux(const OrvaneChInfo& ch = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)) {
        auto* t = new Widget_ModuleThumbAUX(screen);
        t->show();
        // EXPECT and not ASSERT: a fatal assertion needs a function returning void, and this one
        // returns the thumbnail.
        EXPECT_EQ(t->setChInfo(ch), 0);
        return t;
    }
    // The fader law's position of a level on the bar.
    int law(int level) const {
        Expression::PrmAttribute a;
        // The law places a level within these limits, so a change to the range moves the expected
        // lengths in all the cases below.
        a.minimum = KVariant((int32_t)-32768);
        a.maximum = KVariant((int32_t)1000);
        a.nominal = KVariant((int32_t)0);
        a.defaultValue = KVariant((int32_t)-32768);
        a.step = KVariant((int32_t)1);
        a.scale = 100;
        uint32_t ratio = 0;
        EXPECT_GE(expressions.get(27)->toRatio(ratio, Widget_ModuleThumbAUX::kBarLength, KVariant((int32_t)level), a), 0);
        return (int)ratio;
    }
    void send(unsigned bus, int level, unsigned pre, unsigned on = 1) {
        const QString s = QStringLiteral("/Mixing/InputChannel:0/ToMix:%1/").arg(bus);
        ASSERT_GE(write(s + "Level:0", KVariant((int32_t)level)), 0);
        ASSERT_GE(write(s + "Pre:0", KVariant(pre)), 0);
        ASSERT_GE(write(s + "On:0", KVariant(on)), 0);
    }
};

TEST_F(Sends, RowsOfThePlatform) {
    Widget_ModuleThumbAUX* t = aux();
    EXPECT_EQ(t->size(), QSize(97, 82));
    EXPECT_EQ(t->objectName(), QString("AUX"));
    EXPECT_EQ(t->viewName(), QString("View_SelChToAUX"));
    EXPECT_EQ(t->backgroundPath(), QString(":/ModuleThumb/ToAux/aux_bg_base_DRAV"));
    // Bottom edges of the bars: 8 pixels apart within a group, with a wider step from 49 to 66
    // between the six AUX rows and the two matrix rows.
    const int rows[] = {9, 17, 25, 33, 41, 49, 66, 74};
    // Stops the test here on a wrong count, since the loop indexes eight entries.
    ASSERT_EQ(t->meters().size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        const Widget_ModuleThumbAUX::AuxMeterInfo& m = *t->meters()[i];
        EXPECT_EQ(m.bar.bottom(), rows[i]) << i;
        // Both corners are inclusive: the first bar covers rows 6 to 9 and columns 30 to 82, which
        // is 53 by 4 pixels.
        EXPECT_EQ(m.bar, QRect(QPoint(30, rows[i] - 3), QPoint(82, rows[i]))) << i;
        EXPECT_EQ(m.swatch, QRect(QPoint(24, rows[i] - 2), QPoint(26, rows[i]))) << i;
        EXPECT_EQ(m.category, i < 6 ? OrvaneChInfo::CH_CAT_AUX : OrvaneChInfo::CH_CAT_MATRIX) << i;
    }
    // The template name carries no channel or bus index, unlike the addresses written in send().
    EXPECT_EQ(t->parameterName(Widget_ModuleThumbAUX::TPL_TO_MIX_LEVEL), QString("/Mixing/InputChannel/ToMix/Level"));
}

TEST_F(Sends, DrawStatesFollowTheFaderLaw) {
    Widget_ModuleThumbAUX* t = aux();
    ASSERT_GE(write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int32_t)-1000)), 0);
    // Must be set for bus 3 to ignore its own values: the table writes -4000 and pre to it, yet
    // expects the result of a post-fader send at 0, which is 0 + -1000.
    ASSERT_GE(write("/Mixing/Mix:3/BusType:0", KVariant("FIXED", 20)), 0);
    const struct {
        unsigned bus;
        int level;
        unsigned pre;
        int length;  // of the level bar
        int mark;
        // Nominal is about the send's own level, not the sum: bus 2 adds up to 0 with the fader
        // but is not nominal, because its send stands at 1000.
        bool nominal, preDot;
    } kCases[] = {
        {0, 0, 0, law(-1000), law(0), true, false},          // post-fader at nominal: send + fader
        {1, -2000, 1, law(-2000), law(-2000), false, true},  // pre-fader: as long as the mark
        {2, 1000, 0, law(0), law(1000), false, false},       // 1000 + -1000
        {3, -4000, 1, law(-1000), law(0), true, false},      // fixed: nominal, post whatever pre says
    };
    for (const auto& c : kCases) send(c.bus, c.level, c.pre);
    ASSERT_GE(write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int32_t)-1000)), 0);
    for (const auto& c : kCases) {
        Widget_ModuleThumbAUX::_AuxMeterDrawInfo d;
        ASSERT_EQ(t->getMeterDrawInfo(t->meters()[c.bus], d), 0);
        EXPECT_EQ(d.levelLength, c.length) << c.bus;
        EXPECT_EQ(d.sendPos, c.mark) << c.bus;
        EXPECT_EQ(d.nominal, c.nominal) << c.bus;
        EXPECT_EQ(d.preFader, c.preDot) << c.bus;
        EXPECT_TRUE(d.sendOn) << c.bus;
    }
    // Sums above 1000 draw at 1000.
    ASSERT_GE(write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int32_t)1000)), 0);
    Widget_ModuleThumbAUX::_AuxMeterDrawInfo d;
    // Bus 2 now adds 1000 and 1000; the sum of 2000 is held to the top of the range.
    ASSERT_EQ(t->getMeterDrawInfo(t->meters()[2], d), 0);
    EXPECT_EQ(d.levelLength, law(1000));

    // What the recorder sees of bar 0 (at nominal, post) and bar 1 (pre).
    ASSERT_GE(write("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant((int32_t)-1000)), 0);
    // Bus 4 is switched off at level 0, which gives the painter one bar to draw in the off colour.
    send(4, 0, 0, 0);
    // Integer rectangles come back as left, top, right, bottom; an ellipse as its bounds.
    bool yellow = false, dot = false, grey = false;
    for (const rig::DrawCall& c : bodyCalls(*t)) {
        // For these rectangles height() holds the bottom edge, so the limit of 9 keeps the match
        // to bar 0. Bar 3 has its nominal mark at the same x, but lower down.
        if (c.kind == rig::DrawCall::Rects && c.brush.color() == QColor(255, 255, 0) && !c.rects.empty() &&
            c.rects[0].x() == 30 + law(0) && c.rects[0].height() <= 9)
            yellow = true;
        // Bar 1 covers rows 14 to 17, and the bounds of the dot must stay within that band.
        if (c.kind == rig::DrawCall::Ellipse && c.brush.color() == QColor(146, 216, 0) && !c.rects.empty() &&
            c.rects[0].bottom() <= 18 && c.rects[0].top() >= 14)
            dot = true;
        // Bar 4 ends at row 41 and starts at 38; its level is drawn one pixel inside, from row 39.
        if (c.kind == rig::DrawCall::Rects && c.brush.color() == QColor(90, 90, 90) && !c.rects.empty() &&
            c.rects[0].top() == 41 - 3 + 1)
            grey = true;
    }
    EXPECT_TRUE(yellow) << "the nominal mark of bar 0";
    EXPECT_TRUE(dot) << "the pre-fader dot of bar 1";
    EXPECT_TRUE(grey) << "the level of an off send";
    (void)rig::grabWidget(*t, dir(), "aux_input0");
}

TEST_F(Sends, BusChannelShowsTheMatrixRows) {
    Widget_ModuleThumbAUX* t = aux(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 0, false));
    EXPECT_EQ(t->size(), QSize(97, 62));
    // Moves the matrix rows up into the space of the hidden AUX rows: 66 - 57 = 9 and 74 - 57 =
    // 17, the bottoms checked below.
    EXPECT_EQ(t->verticalOffset(), -57);
    int visible = 0;
    for (const Widget_ModuleThumbAUX::AuxMeterInfo* m : t->meters()) {
        // Hidden rows stay in the list, so they have to be skipped here.
        if (!m->visible) continue;
        EXPECT_EQ(m->category, OrvaneChInfo::CH_CAT_MATRIX);
        EXPECT_EQ(m->bar.bottom(), visible == 0 ? 9 : 17);
        ++visible;
    }
    // Without this count the loop would also pass with no row visible.
    EXPECT_EQ(visible, 2);
    (void)rig::grabWidget(*t, dir(), "aux_bus");
}

using CountingAux = CountingBody<Widget_ModuleThumbAUX>;

TEST_F(Sends, AnotherChannelsSendRepaints) {
    auto* t = new CountingAux(screen);
    t->show();
    ASSERT_EQ(t->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // Waits for the first paint, so that it cannot be mistaken for the repaint under test.
    ASSERT_TRUE(rig::pumpUntil([&] { return t->bodies > 0; }, 5000));
    const int before = t->bodies;
    // The thumbnail shows channel 0, yet a send of channel 7 must repaint it too.
    ASSERT_GE(write("/Mixing/InputChannel:7/ToMix:2/Level:0", KVariant((int32_t)-500)), 0);
    // Asks for more than before and not for exactly one more, since one change may lead to several
    // paints.
    EXPECT_TRUE(rig::pumpUntil([&] { return t->bodies > before; }, 5000));
}

}  // namespace
