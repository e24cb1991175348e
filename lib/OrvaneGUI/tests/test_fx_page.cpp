// The effect unit page: the unit it opens on, its effect screen, the header
// indicators, the keys that open other pages and the page memory per unit.
#include <QApplication>

#include "RigDraw.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "fx_page_fixture.h"

namespace fxpagetest {
namespace {

// The unit passes through the store. openFx(1) leaves the packed channel at
// kSelectedChannelAddress, and the later openFx() without a unit comes back to FX:1 from there.
// The pointer v is read again after closeView, so the test relies on the layer keeping the same
// view object between opens.
TEST_F(FxPageTest, OpensOnTheGivenUnitAndKeepsItForAPlainOpen) {
    View_ServiceFx* v = openFx(1);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->fxChInfo(), fxBus(1));
    EXPECT_EQ(resolved(*v, View_ServiceFx::SLOT_PLUGIN_NAME), "/FX/FX:1/Param:0/PluginName:0");
    EXPECT_EQ(resolved(*v, View_ServiceFx::SLOT_RSAFE_ON), "/Setup/RecallSafe:0/KR:0/FxBus:1/SafeOn:0");
    EXPECT_EQ(read(View_ServiceFx::kSelectedChannelAddress).toUInt32(), fxBus(1).toData());
    auto* on1 = named("Fx1OnButton");
    auto* on2 = named("Fx2OnButton");
    ASSERT_TRUE(on1 && on2);
    EXPECT_FALSE(on1->isVisible());
    EXPECT_TRUE(on2->isVisible());
    EXPECT_EQ(resolved(*on2, 0), "/FX/FX:1/Bypass:0");
    // The repeated placeholder shows that both places are replaced, not just the first. The third
    // one names the same unit in the recall-safe spelling, so index 1 gives FX:1 twice and then
    // FxBus:1.
    QString twice = QStringLiteral("/Volatile/#SEL_FX/#SEL_FX/#SEL_RSAFE_FXTYPE");
    EXPECT_TRUE(v->evaluateParameterAddress(*v, twice));
    EXPECT_EQ(twice, "/Volatile/FX:1/FX:1/FxBus:1");
    EXPECT_EQ(v->getModuleType(), 8u);
    QString title;
    ASSERT_EQ(v->getBookmarkTitle(title), 0);
    // Unit numbers in the store start at 0 and the title counts from 1, so unit 1 reads "FX2".
    EXPECT_EQ(title, "FX2");

    ASSERT_EQ(root->closeView("LayerService", QString()), 0);
    rig::pumpPosted();
    ASSERT_NE(openFx(), nullptr);
    EXPECT_EQ(v->fxChInfo(), fxBus(1)) << "the stored unit";

    // Another category is refused and leaves the unit and the store alone.
    UIWidgets::ViewOptions input;
    // The option holds the packed channel word from toData(), not an OrvaneChInfo. Input 3 is a
    // proper channel, so it is its category that makes the page refuse it.
    input.insert(QStringLiteral("_SelectedChannel"), QVariant(OrvaneChInfo(C::CH_CAT_INPUT, 3, false).toData()));
    rig::LogCapture breaks;
    EXPECT_EQ(v->eventOpen(QRect(0, 46, 800, 434), input), UIWidgets::ERR_CORRUPTED_DATA);
    EXPECT_EQ(breaks.breaksFrom("view_ServiceFx"), 1u);
    EXPECT_EQ(v->fxChInfo(), fxBus(1));
    EXPECT_EQ(read(View_ServiceFx::kSelectedChannelAddress).toUInt32(), fxBus(1).toData());
}

TEST_F(FxPageTest, ANewPluginNameRebuildsTheScreenOnce) {
    View_ServiceFx* v = openFx(0);
    ASSERT_NE(v, nullptr);
    Widget_Fx* screen = v->widgetFx();
    ASSERT_NE(screen, nullptr);
    auto* area = named("FxArea");
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(screen->parentWidget(), area);
    EXPECT_EQ(screen->geometry(), QRect(0, -5, 528, 420));
    EXPECT_EQ(screen->type(), ORVANE::EffectType::REV_HD_HALL);
    EXPECT_EQ(screen->kind(), ORVANE::EffectType::KIND_FX);
    EXPECT_EQ(screen->chInfo(), fxBus(0));

    // The filter counts the children that leave the area. One new name must take out one screen; a
    // rebuild that ran twice would count 2.
    ChildLossCounter losses;
    area->installEventFilter(&losses);
    setType(0, "MonoDelay");
    EXPECT_EQ(losses.removed, 1);
    // The old screen has left the area by now, so the test asks the view for the current one and
    // no longer uses the pointer it took before the change.
    ASSERT_NE(v->widgetFx(), nullptr);
    EXPECT_EQ(v->widgetFx()->type(), ORVANE::EffectType::MONO_DELAY);
    auto* typeName = named<UIWidgets::PALabel>("TypeName");
    ASSERT_NE(typeName, nullptr);
    EXPECT_EQ(typeName->title(), "MONO DELAY");
    area->removeEventFilter(&losses);
}

// The memory is filled by leaving a unit with page 1 and the RevHD_HPF knob active. Going to FX2
// and back must restore both, while a unit without memory starts on page 0 with the focus on its
// first knob.
TEST_F(FxPageTest, ComesBackToThePageAndKnobOfEachUnit) {
    View_ServiceFx* v = openFx(0);
    ASSERT_NE(v, nullptr);
    ASSERT_NE(v->widgetFx(), nullptr);
    ASSERT_EQ(v->widgetFx()->pageTabs().size(), 2);
    // The second tab is released first because the knob to be remembered has to be focused while
    // its own page is shown.
    v->widgetFx()->releaseJumpButton(v->widgetFx()->pageTabs()[1]);
    auto* knob = v->widgetFx()->findChild<UIWidgets::PASlider2*>(QStringLiteral("RevHD_HPF"));
    ASSERT_NE(knob, nullptr);
    knob->setFocus(Qt::MouseFocusReason);
    rig::pumpPosted();
    ASSERT_EQ(QApplication::focusWidget(), knob);
    // With no focus at all the name is empty, so a comparison fails with a readable message
    // instead of following a null pointer.
    auto focusName = [] { return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(); };

    ASSERT_NE(openFx(1), nullptr);
    EXPECT_EQ(v->widgetFx()->getCurrentPage(), 0u) << "FX2 has no memory";
    EXPECT_EQ(focusName(), "RevHD_RoomSize");

    ASSERT_NE(openFx(0), nullptr);
    EXPECT_EQ(v->widgetFx()->getCurrentPage(), 1u);
    EXPECT_EQ(focusName(), "RevHD_HPF");

    // FX1's type changes while FX2 is shown: its memory no longer fits.
    ASSERT_NE(openFx(1), nullptr);
    // What was remembered for FX1 is page 1 and RevHD_HPF, a knob of the hall screen. After the
    // change to Chorus that no longer applies, so the page falls back to 0 and the focus to
    // Chorus_Frequency.
    setType(0, "Chorus");
    ASSERT_NE(openFx(0), nullptr);
    EXPECT_EQ(v->widgetFx()->getCurrentPage(), 0u);
    EXPECT_EQ(focusName(), "Chorus_Frequency");
}

TEST_F(FxPageTest, RecallSafeLightsForTheUnitWhenItsTargetCoversTheEffect) {
    View_ServiceFx* v = openFx(1);
    ASSERT_NE(v, nullptr);
    struct Case {
        unsigned safeOn, target;
        int lit;
    } cases[] = {{1, 0, 1}, {1, 12, 1}, {1, 4, 0}, {0, 0, 0}, {0, 8, 0}};
    for (const Case& c : cases) {
        write("/Setup/RecallSafe:0/KR:0/FxBus:1/Target:0", KVariant(c.target));
        write("/Setup/RecallSafe:0/KR:0/FxBus:1/SafeOn:0", KVariant(c.safeOn));
        auto* lamp = named<UIWidgets::PAButton>("RSafe");
        ASSERT_NE(lamp, nullptr);
        EXPECT_EQ(lamp->currentState(), c.lit) << c.safeOn << " " << c.target;
    }
}

TEST_F(FxPageTest, LibraryNameShowsOutputDelayAndElidesLongNames) {
    ASSERT_NE(openFx(0), nullptr);
    auto* label = named<UIWidgets::PALabel>("LibraryName");
    ASSERT_NE(label, nullptr);
    // The label does not simply copy the store: the stored name SingleDelay is shown as
    // OutputDelay.
    write("/FX/FX:0/Param:0/LibraryName:0", KVariant("SingleDelay", 33));
    EXPECT_EQ(label->title(), "OutputDelay");
    write("/FX/FX:0/Param:0/LibraryName:0", KVariant("A Very Long Library Item Name X", 33));
    // Just the ending is checked, so the number of letters kept before the two dots is left open.
    EXPECT_TRUE(label->title().endsWith("..")) << label->title().toStdString();
}

TEST_F(FxPageTest, DelayAndModulationTypesDrawTheHeaderSeparator) {
    ASSERT_NE(openFx(0), nullptr);
    // The order matters, because the index decides the expected result: entries 0 to 7 must have
    // no separator, and entries from 8 (MonoDelay) to 17 must have one.
    static const char* const kPlugins[18] = {"RevHDHall",   "RevHDRoom", "RevHDPlate",   "Q5Hall",  "Q5Room",
                                             "Q5Plate",     "EarlyRef",  "GateReverb",   "MonoDelay",
                                             "StereoDelay", "DelayLCR",  "Echo",         "PingPongDelay",
                                             "Chorus",      "Flange",    "Symphonic",    "Phaser",
                                             "DualPitch"};
    const QColor line(QStringLiteral("#8e8e8e"));
    // The unit opens on RevHDHall, which is entry 0. Counting down from 17 makes the first write a
    // real change of type; counting up would begin by writing the name already there.
    for (int type = 17; type >= 0; --type) {
        setType(0, kPlugins[type]);
        auto* top = named("BaseTop");
        ASSERT_NE(top, nullptr) << type;
        const QImage image = top->grab().toImage();
        // The line is looked for at one pixel by its exact colour. Column 443 beside it must
        // differ for every type, which fixes the right edge of the line at column 442.
        EXPECT_EQ(image.pixelColor(442, 40) == line, type >= 8) << type;
        EXPECT_NE(image.pixelColor(443, 40), line) << type;
    }
}

TEST_F(FxPageTest, TypeKeyOpensTheSelectorOnlyWithTheChannelRight) {
    View_ServiceFx* v = openFx(1);
    ASSERT_NE(v, nullptr);
    auto* key = named("ButtonEffectType");
    ASSERT_NE(key, nullptr);
    tapWidget(*key);
    ASSERT_NE(selectType->view(), nullptr);
    const UIWidgets::ViewOptions& o = selectType->view()->lastOptions;
    EXPECT_EQ(o.value("_FxKind"), QVariant(3));
    EXPECT_EQ(o.value("_FxType"), QVariant((int)ORVANE::EffectType::REV_HD_HALL));
    EXPECT_EQ(o.value("_FxId"), QVariant(1u));
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), fxBus(1));

    // The selector is closed before the second press, so that an empty layer afterwards proves
    // that the refused press opened nothing.
    ASSERT_EQ(root->closeView("LayerIncoming", QString()), 0);
    rig::pumpPosted();
    // The selector's view exists since the first press, so a non-null view would prove nothing
    // now. The count of created views is compared instead.
    const int opened = selectType->created;
    rights.forbiddenCategory = C::CH_CAT_FX_BUS;
    (void)warnings.take();
    tapWidget(*key);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_PERMISSION_DENIED|Permission Denied!"}));
    EXPECT_TRUE(root->viewLayer("LayerIncoming").viewName().isEmpty());
    EXPECT_EQ(selectType->created, opened);
}

TEST_F(FxPageTest, LaunchKeyOpensRecallSafeReturningToThePage) {
    ASSERT_NE(openFx(1), nullptr);
    auto* key = named("ButtonLaunchRSafe");
    ASSERT_NE(key, nullptr);
    tapWidget(*key);
    ASSERT_NE(recallSafe->view(), nullptr);
    const UIWidgets::ViewOptions& o = recallSafe->view()->lastOptions;
    EXPECT_EQ(o.value("_ChInfo").value<OrvaneChInfo>(), fxBus(1));
    // The page hands over its own view name, which gives the recall-safe page the way back.
    EXPECT_EQ(o.value("_RightButton"), QVariant("View_ServiceFx"));
}

TEST_F(FxPageTest, CueKeyFollowsAndWritesTheUnitsCue) {
    ASSERT_NE(openFx(1), nullptr);
    auto* cue = named<UIWidgets::PAButton>("ButtonCue");
    ASSERT_NE(cue, nullptr);
    EXPECT_EQ(resolved(*cue, 0), "/Volatile/Cue:0/FX:1/On:0");
    // Both directions are covered. The store write has to light the key, and the tap then starts
    // from 1, so it must write 0 back and turn the key dark.
    write("/Volatile/Cue:0/FX:1/On:0", KVariant(1u));
    EXPECT_EQ(cue->currentState(), 1);
    tapWidget(*cue);
    settle();
    EXPECT_EQ(read("/Volatile/Cue:0/FX:1/On:0").toUInt32(), 0u);
    EXPECT_EQ(cue->currentState(), 0);
}

TEST_F(FxPageTest, PageRendersAtTheMainAreaSize) {
    View_ServiceFx* v = openFx(1);
    ASSERT_NE(v, nullptr);
    const QImage image = v->grab().toImage();
    EXPECT_EQ(image.size(), QSize(800, 434));
    // No pixels are compared here. The test asks for the right size and for a picture that could
    // be saved.
    EXPECT_FALSE(rig::savePng(image, rig::outputDir(), QStringLiteral("fx_page")).isEmpty());
}

}  // namespace
}  // namespace fxpagetest
