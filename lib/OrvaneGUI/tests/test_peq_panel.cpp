// The parametric-EQ panel: its layout as drawn, what each channel category
// shows, the value keys of the selected band, the EQ ON key's focus, and
// the one-knob mode with its disabled handles and the key's shake.
#include <string.h>

#include <QtTest/QTest>

#include "UI/GUIWidget/gui_PALabel.h"
#include "peq_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_SelChModuleEQ;

namespace {

using PanelLayout = peqtest::PeqPanel;

QRgb peqColour(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgba(); }

TEST_F(PanelLayout, KeysGraphAndOpenButtonWhereTheyBelong) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    ASSERT_GE(set("/On:0", KVariant(0u)), 0);
    const struct {
        const char* name;
        QRect rect;
    } kRects[] = {
        {"EQOn", QRect(2, 7, 66, 42)},         {"HPFOn", QRect(71, 7, 66, 42)},     {"LPFOn", QRect(71, 7, 66, 42)},
        {"OneKnobOn", QRect(142, 8, 50, 42)},  {"ManualBase", QRect(193, 8, 204, 42)},
        {"Graph", QRect(4, 55, 434, 279)},     {"OneKnobBase", QRect(193, 8, 204, 42)}, {"OpenBtn", QRect(412, 6, 26, 29)},
    };
    for (const auto& r : kRects) {
        const QWidget* w = panel->findChild<QWidget*>(QLatin1String(r.name));
        ASSERT_NE(w, nullptr) << r.name;
        EXPECT_EQ(w->geometry(), r.rect) << r.name;
    }
    EXPECT_EQ(key("EQOn")->title(), QString("EQ"));
    EXPECT_EQ(key("HPFOn")->title(), QString("HPF"));
    const QImage image = rig::grabWidget(*panel, outputDir(), "peq_panel_editor");
    ASSERT_EQ(image.size(), QSize(472, 334));
    const struct {
        QPoint at;
        QRgb colour;
        const char* what;
    } kProbes[] = {
        {{300, 30}, QColor("#0e0e0e").rgba(), "ManualBase, no band selected"},
        {{10, 20}, peqColour(":/Common/Button/bt_off"), "EQ off"},
        {{412, 6}, peqColour(":/Common/Button/bt_jump_off"), "open button"},
        {{460, 200}, QColor("#2b2b2b").rgba(), "panel ground"},
        {{100, 100}, peqColour(":/SelChView/EQ/EQ_bg_graph"), "graph background"},
        {{138, 10}, peqColour(":/SelChView/EQ/EQ_bg_tools"), "tool strip at (137, 6)"},
    };
    for (const auto& p : kProbes) EXPECT_EQ(image.pixel(p.at), p.colour) << p.what;
}

TEST_F(PanelLayout, EachCategoryShowsItsKeysAndHandles) {
    const char* const kNames[] = {"HPFOn", "LPFOn", "OneKnobOn", "HP", "LP", "L", "LM", "HM", "H"};
    const struct {
        OrvaneChInfo channel;
        const char* shown;  // one letter per name: 1 shown
    } kCases[] = {
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false), "101101111"},
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT_EXT, 0, false), "101101001"},
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 2, false), "001001111"},
        {OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 0, false), "000000000"},
    };
    for (const auto& c : kCases) {
        bind(c.channel);
        for (unsigned i = 0; i < 9; ++i)
            EXPECT_EQ(shown(kNames[i]), c.shown[i] == '1') << "category " << c.channel.getCategory() << " " << kNames[i];
        EXPECT_TRUE(shown("EQOn"));
    }
}

TEST_F(PanelLayout, ValueKeysFollowTheSelectedBand) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    bell("BandL", 10000, 600);
    ASSERT_GE(panel->updateFocusTarget(panel->handle(Widget_SelChModuleEQ::TAG_L)), 0);
    ASSERT_TRUE(focusOn(panel->handle(Widget_SelChModuleEQ::TAG_L)));
    ASSERT_EQ(panel->selectedHandle(), panel->handle(Widget_SelChModuleEQ::TAG_L));
    const struct {
        unsigned type;
        const char* shown;  // Q F G BandL_HPFOn BandH_LPFOn
    } kBell[] = {{0, "11100"}, {1, "01100"}};
    for (const auto& c : kBell) {
        ASSERT_GE(set("/Bank:0/BandL:0/Type:0", KVariant(c.type)), 0);
        for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(panel->isVisibleQFG(i), c.shown[i] == '1') << c.type << " key " << i;
    }
    const QString f = key("LabelF")->title(), g = key("LabelG")->title();
    EXPECT_TRUE(f.startsWith("F\n") && f.size() > 2) << f.toStdString();
    EXPECT_TRUE(g.startsWith("G\n") && g.size() > 2) << g.toStdString();

    // An AUX's low band as a high-pass: F and its ON key, the separator.
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 2, false));
    ASSERT_GE(set("/Bank:0/BandL:0/Type:0", KVariant(2u)), 0);
    ASSERT_GE(panel->updateFocusTarget(panel->handle(Widget_SelChModuleEQ::TAG_L)), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return panel->selectedHandle() == panel->handle(Widget_SelChModuleEQ::TAG_L); }, 5000));
    for (unsigned i = 0; i < 5; ++i) EXPECT_EQ(panel->isVisibleQFG(i), i == 1 || i == 3) << "key " << i;
    QWidget* manual = panel->findChild<QWidget*>("ManualBase");
    const QImage strip = rig::grabWidget(*manual, outputDir(), "peq_manual_hpf");
    EXPECT_EQ(strip.pixel(144, 20), QColor("#808080").rgba()) << "the separator";
    EXPECT_EQ(strip.pixel(144, 2), QColor("#0e0e0e").rgba()) << "from y 5 only";
    EXPECT_EQ(strip.pixel(145, 20), QColor("#0e0e0e").rgba());

    // Without a band: the three titles alone, no key shown.
    ASSERT_LT(panel->setSelectedHandle(nullptr, false), 0);
    for (unsigned i = 0; i < 5; ++i) EXPECT_FALSE(panel->isVisibleQFG(i));
    EXPECT_EQ(key("LabelF")->title(), QString("F\n"));
}

TEST_F(PanelLayout, EqOnKeyFocusesTheBandRecallsMoveNothing) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    ASSERT_GE(set("/On:0", KVariant(0u)), 0);
    ASSERT_EQ(panel->selectedHandle(), nullptr);
    QTest::mouseClick(key("EQOn"), Qt::LeftButton);
    notifyAll();
    EXPECT_EQ(get("/On:0").toUInt32(), 1u);
    ASSERT_TRUE(focusOn(panel->handle(Widget_SelChModuleEQ::TAG_L))) << "the default band, L";
    EXPECT_EQ(panel->selectedHandle(), panel->handle(Widget_SelChModuleEQ::TAG_L));

    // The same value from a recall (factor 0) leaves the focus where it is.
    key("EQOn")->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(key("EQOn")));
    ASSERT_GE(set("/On:0", KVariant(0u)), 0);
    ASSERT_GE(writeTagged(base + "/On:0", KVariant(1u), 0), 0);
    EXPECT_TRUE(key("EQOn")->hasFocus());
    ASSERT_GE(writeTagged(base + "/On:0", KVariant(0u), 0x25), 0);
    EXPECT_TRUE(key("EQOn")->hasFocus()) << "only switching on moves the focus";
}

TEST_F(PanelLayout, OneKnobModeDisablesHandlesAndShakesItsKey) {
    bind(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false));
    ASSERT_GE(write(QString("/ConsoleStatus/GUI:0/Module:0"), KVariant(3u)), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return panel->selectedHandle() != nullptr; }, 5000));
    QTest::mouseClick(key("OneKnobOn"), Qt::LeftButton);
    notifyAll();
    EXPECT_EQ(get("/Bank:0/OneKnob:0/On:0").toUInt32(), 1u);
    EXPECT_TRUE(shown("OneKnobBase"));
    EXPECT_FALSE(shown("ManualBase"));
    ASSERT_TRUE(focusOn(panel->findChild<QWidget*>("OneKnobSlider")));
    EXPECT_EQ(panel->selectedHandle(), nullptr);
    for (unsigned i = 0; i < 5; ++i) EXPECT_FALSE(panel->isVisibleQFG(i));

    const struct {
        const char* mode;
        bool hp, others, hpfKey;
    } kModes[] = {{"Vocal", false, false, false}, {"Intensity", true, false, true}, {"Vocal", false, false, false}};
    for (const auto& m : kModes) {
        ASSERT_GE(write(base + "/Bank:0/OneKnob:0/Mode:0", KVariant(m.mode, (unsigned)strlen(m.mode) + 1)), 0);
        EXPECT_EQ(panel->handle(Widget_SelChModuleEQ::TAG_HP)->isEnabled(), m.hp) << m.mode;
        for (unsigned t : {5u, 6u, 7u, 8u}) EXPECT_EQ(panel->handle(t)->isEnabled(), m.others) << m.mode << " " << t;
        EXPECT_EQ(key("HPFOn")->isEnabled(), m.hpfKey) << m.mode;
    }

    // A press on a disabled handle shakes the key along x only.
    QWidget* graph = panel->graph();
    UIWidgets::PAButton* l = panel->handle(Widget_SelChModuleEQ::TAG_L);
    const QPoint at = l->geometry().center();
    QTest::mousePress(graph, Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseRelease(graph, Qt::LeftButton, Qt::NoModifier, at);
    QPropertyAnimation& shake = panel->shakeAnimation();
    EXPECT_EQ(shake.state(), QAbstractAnimation::Running);
    EXPECT_EQ(shake.duration(), 400);
    EXPECT_EQ(panel->selectedHandle(), nullptr) << "a disabled handle is never selected";
    const QPoint home(142, 8);
    const struct {
        int ms, dx;
    } kShake[] = {{0, 0}, {80, -10}, {160, 5}, {240, -2}, {320, 1}, {400, 0}};
    shake.pause();
    for (const auto& s : kShake) {
        shake.setCurrentTime(s.ms);
        EXPECT_EQ(key("OneKnobOn")->pos(), home + QPoint(s.dx, 0)) << s.ms << " ms";
    }
    shake.stop();

    // Off again: the value keys return, handles enabled.
    QTest::mouseClick(key("OneKnobOn"), Qt::LeftButton);
    notifyAll();
    EXPECT_TRUE(shown("ManualBase"));
    for (UIWidgets::PAButton* h : panel->handles()) EXPECT_TRUE(h->isEnabled()) << h->objectName().toStdString();
}

}  // namespace
