// The channel view following the console: pan and fader addresses, scene
// fades, stereo pairs, the selected thumbnail and the focus, its keys and
// its context menu.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "chview_fixture.h"

using namespace chviewtest;

namespace {

// Reads the channel index behind the meter that carries a tag. The cast of a null or foreign
// widget gives null, so 999 stands both for a missing tag and for a widget that is no meter.
// Neither case can match the small indexes the tests expect, so a failed lookup shows up as a
// plain mismatch.
unsigned meterIndexOfTag(View_ChView& v, unsigned tag) {
    auto* m = qobject_cast<ORVANE::Widget_Meter*>(v.findChildByTag(tag, 0xFFFFFFFFu));
    return m ? m->meterAccessor().index() : 999u;
}

}  // namespace

TEST_F(ChViewTest, PanAndFaderAddressesByCategory) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    // The pointer is fetched once and used again after the channel changes, so the checks also
    // rely on the view giving this widget a new address instead of replacing it.
    UIWidgets::PAWidget* pan = byTag(125);
    EXPECT_TRUE(resolved(*pan, 0).endsWith("ToStereo:0/Pan:0")) << resolved(*pan, 0).toStdString();

    // An AUX follows its Signal Relation: balance address and look.
    select(OrvaneChInfo(C::CH_CAT_AUX, 0, false));
    auto* slider = qobject_cast<ORVANE::Widget_Slider*>(pan);
    EXPECT_TRUE(resolved(*pan, 0).endsWith("ToStereo:0/Pan:0"));
    EXPECT_FALSE(slider->balance);
    // The address is built from the view's present channel, so this has to come after the AUX is
    // selected.
    const std::string relation = v->chInfo().toString(0) + "/Signal:0/Relation:0";
    write(relation.c_str(), KVariant(1u));
    EXPECT_TRUE(resolved(*pan, 0).endsWith("Output:0/Balance:0")) << resolved(*pan, 0).toStdString();
    EXPECT_TRUE(slider->balance);
    // Relation 0 ends the balance mode before the monitor is selected, so that it does not carry
    // over into the next checks.
    write(relation.c_str(), KVariant(0u));

    // A monitor never fades.
    select(OrvaneChInfo(C::CH_CAT_MONITOR, 0, false));
    // The monitor still has an ordinary level address. Only the fading address is empty, and that
    // goes together with fading() being false.
    EXPECT_EQ(v->faderLevelAddress(), QString("/Setup/Monitor:0/Level:0/Level:0"));
    EXPECT_TRUE(v->fadingLevelAddress().isEmpty());
    EXPECT_FALSE(v->fading());
}

TEST_F(ChViewTest, SceneFadeMovesTheFaderSource) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 3, false));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->levelSlider()->parameterName(0), QString("/Mixing/InputChannel:3/Fader:0/Level:0"));
    // The level goes in first, while the slider still follows the fader. When On becomes 1, the
    // address the slider moves to already holds -2000.
    write("/ConsoleStatus/Fading:0/InputChannel:3/Level:0", KVariant(-2000));
    write("/ConsoleStatus/Fading:0/InputChannel:3/On:0", KVariant(1u));
    EXPECT_TRUE(v->fading());
    EXPECT_EQ(v->levelSlider()->parameterName(0), QString("/ConsoleStatus/Fading:0/InputChannel:3/Level:0"));
    EXPECT_EQ(v->levelLabel()->parameterName(0), QString("/ConsoleStatus/Fading:0/InputChannel:3/Level:0"));
    // Moving the fader meanwhile writes the fading level into the fader.
    emit v->levelSlider()->positionChanged();
    settle();
    EXPECT_EQ(read("/Mixing/InputChannel:3/Fader:0/Level:0").toInt32(), -2000);
    write("/ConsoleStatus/Fading:0/InputChannel:3/On:0", KVariant(0u));
    EXPECT_FALSE(v->fading());
    EXPECT_EQ(v->levelSlider()->parameterName(0), QString("/Mixing/InputChannel:3/Fader:0/Level:0"));
}

TEST_F(ChViewTest, StereoPairMetersAndOverMark) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_STIN, 3, false));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->stereo());
    // Either half of the pair must lead to the same result: id 3, the odd one, and id 2 both give
    // left 2 and right 3. Deriving the left channel from the selected id without rounding down to
    // the even one would fail for 3.
    for (int selected : {3, 2}) {
        select(OrvaneChInfo(C::CH_CAT_STIN, selected, false));
        EXPECT_EQ(v->leftChannel().getId(), 2) << selected;
        EXPECT_EQ(v->rightChannel().getId(), 3) << selected;
        EXPECT_TRUE(byTag(128)->isVisible());
        EXPECT_TRUE(byTag(127)->isVisible());
        // Tag 126 is the single meter of a mono channel. In a pair, 128 shows the left and 127 the
        // right channel, so the tags run against the channel order.
        EXPECT_FALSE(byTag(126)->isVisible());
        EXPECT_EQ(meterIndexOfTag(*v, 128), 2u);
        EXPECT_EQ(meterIndexOfTag(*v, 127), 3u);
        EXPECT_EQ(byTag(334)->pos(), QPoint(550, 174));
    }
    select(OrvaneChInfo(C::CH_CAT_INPUT, 5, false));
    EXPECT_FALSE(v->stereo());
    EXPECT_TRUE(byTag(126)->isVisible());
    EXPECT_FALSE(byTag(128)->isVisible());
    EXPECT_EQ(meterIndexOfTag(*v, 126), 5u);
    // The over mark sits 9 pixels further right for one meter than for two, 559 against 550, so
    // leaving a pair has to move it back.
    EXPECT_EQ(byTag(334)->pos(), QPoint(559, 174));
}

TEST_F(ChViewTest, ThumbnailPressesSelectThenOpen) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    // The second entry of the input's main row is tag 4. The assertion below guards the position,
    // because the module number 3 expected later is derived from that tag.
    Widget_AbstractModuleThumb* eq = v->mainThumbnails()[1];
    ASSERT_EQ(eq->tag(), 4u);
    (void)takeRequests();
    emit eq->pressed(eq);
    settle();
    EXPECT_EQ(read(kModule).toUInt32(), 3u) << "tag - 1";
    // The selected look is polled for, as it may arrive later than the parameter value itself.
    EXPECT_TRUE(rig::pumpUntil([&] { return eq->isSelected(); }, 2000));
    EXPECT_EQ(eq->openCount(), 0);
    // The same signal now meets a thumbnail that is already selected, and this is what turns the
    // press from selecting into opening. The open count was still 0 after the first press.
    emit eq->pressed(eq);
    settle();
    EXPECT_EQ(eq->openCount(), 1);
    EXPECT_TRUE(root->viewLayer(QStringLiteral("LayerChView")).viewName().isEmpty()) << "the view closed";

    // The automixer opens its page and keeps the view.
    v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    Widget_AbstractModuleThumb* automixer = nullptr;
    for (auto* t : v->subThumbnails())
        if (t->tag() == 20) automixer = t;
    ASSERT_NE(automixer, nullptr);
    emit automixer->pressed(automixer);
    settle();
    EXPECT_EQ(read(kModule).toUInt32(), 19u);
    emit automixer->pressed(automixer);
    settle();
    EXPECT_EQ(automixer->openCount(), 1);
    EXPECT_EQ(root->viewLayer(QStringLiteral("LayerChView")).viewName(), QString("View_ChView"));
}

TEST_F(ChViewTest, ChannelStepsSkipMonitorsAndBankSixCloses) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    // Forward from the last AUX and back again over the monitors.
    OrvaneChInfo lastAux(C::CH_CAT_AUX, 0, false);
    // Steps a copy onward and keeps it only while it is still an AUX, so lastAux ends on the last
    // one without the test knowing how many there are. The loop ends only because incId() moves
    // into another category after the last AUX.
    while (true) {
        OrvaneChInfo next = lastAux;
        (void)next.incId();
        if (next.getCategory() != C::CH_CAT_AUX) break;
        lastAux = next;
    }
    select(lastAux);
    tapWidget(*byTag(104));
    settle();
    OrvaneChInfo after(read(kSelected).toUInt32());
    // The exact channel reached is left open; it only has to lie beyond both the AUX and the
    // monitor channels.
    EXPECT_NE(after.getCategory(), C::CH_CAT_MONITOR);
    EXPECT_NE(after.getCategory(), C::CH_CAT_AUX);
    select(after);
    tapWidget(*byTag(103));
    settle();
    // Going back has to land on the very AUX the forward step left, which shows that the monitors
    // are jumped over in both directions.
    EXPECT_EQ(OrvaneChInfo(read(kSelected).toUInt32()), lastAux);

    // Same category keeps the thumbnail objects; STIN always rebuilds.
    select(OrvaneChInfo(C::CH_CAT_INPUT, 1, false));
    const QList<Widget_AbstractModuleThumb*> before = v->mainThumbnails();
    QPointer<Widget_AbstractModuleThumb> first = before[0];
    select(OrvaneChInfo(C::CH_CAT_INPUT, 2, false));
    // The lists hold pointers, so equality means that the same objects are still in the same
    // order. The next check shows that they were given the new channel.
    EXPECT_EQ(v->mainThumbnails(), before);
    EXPECT_EQ(first->chInfo(), OrvaneChInfo(C::CH_CAT_INPUT, 2, false));
    select(OrvaneChInfo(C::CH_CAT_STIN, 0, false));
    // A QPointer turns null once its object is destroyed, so the rebuild can be seen without
    // touching a deleted thumbnail.
    QPointer<Widget_AbstractModuleThumb> stin = v->mainThumbnails()[0];
    select(OrvaneChInfo(C::CH_CAT_STIN, 1, false));
    EXPECT_TRUE(stin.isNull()) << "rebuilt";

    write("/ConsoleSetup/FaderBank:0/SelectedBank:0", KVariant(6u));
    EXPECT_TRUE(rig::pumpUntil([&] { return root->viewLayer(QStringLiteral("LayerChView")).viewName().isEmpty(); },
                               2000));
}

TEST_F(ChViewTest, ClosingHandsTheModuleBack) {
    // The selected channel view is opened first, so that it is there to take over when the channel
    // view closes.
    ASSERT_EQ(root->openView(QStringLiteral("View_SelChView"), UIWidgets::ViewOptions()), 0);
    rig::pumpPosted();
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    (void)takeRequests();
    tapWidget(*byTag(100));
    settle();
    EXPECT_EQ(read(kModule).toUInt32(), 17u);
    // The requests were emptied before the tap, so this refresh must have been caused by the
    // closing.
    EXPECT_TRUE(takeRequests().contains("refresh:View_SelChNavigation"));
}

TEST_F(ChViewTest, FocusedLevelKeepsTheSelectionOffTheThumbnails) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    ASSERT_NE(v, nullptr);
    v->levelSlider()->setFocus(Qt::OtherFocusReason);
    rig::pumpPosted();
    // Without the slider in the focus memory the loop below would prove nothing, hence the
    // assertion.
    ASSERT_EQ(v->focusMemory(), v->levelSlider());
    // Module numbers are tag minus 1, so 6 means the thumbnail with tag 7. It is in this row and
    // would be marked if the level did not hold the focus.
    write(kModule, KVariant(6u));  // DYN 2
    for (auto* t : v->mainThumbnails()) EXPECT_FALSE(t->isSelected()) << t->tag();
    Widget_AbstractModuleThumb* comp = v->mainThumbnails()[3];
    // One press does both: it drops the slider from the focus memory and marks the thumbnail.
    emit comp->pressed(comp);
    settle();
    EXPECT_EQ(v->focusMemory(), nullptr);
    EXPECT_TRUE(comp->isSelected());
}

TEST_F(ChViewTest, KeysOpenTheAttributeAndRecallSafePages) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_INPUT, 2, false));
    ASSERT_NE(v, nullptr);
    tapWidget(*byTag(102));
    EXPECT_TRUE(rig::pumpUntil([&] { return attribute->view() != nullptr && attribute->view()->isVisible(); }, 2000));
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    rig::pumpPosted();
    // The page was closed in between, so this wait cannot be met by the opening that the pencil
    // key caused.
    tapWidget(*byTag(101));
    EXPECT_TRUE(rig::pumpUntil([&] { return attribute->view() != nullptr && attribute->view()->isVisible(); }, 2000))
        << "the name plate acts as the pencil";
    tapWidget(*byTag(108));
    ASSERT_TRUE(rig::pumpUntil([&] { return recallSafe->view() != nullptr && recallSafe->view()->isVisible(); }, 2000));
    const QVariant ch = recallSafe->view()->lastOptions.value("_ChInfo");
    // The type is checked before the value is taken, because value() hands back a default object
    // when the variant holds an unrelated type.
    ASSERT_EQ(ch.userType(), qMetaTypeId<ORVANE::OrvaneChInfo>());
    EXPECT_EQ(ch.value<ORVANE::OrvaneChInfo>(), OrvaneChInfo(C::CH_CAT_INPUT, 2, false));
}

TEST_F(ChViewTest, MenuFollowsTheBufferAndTheChannel) {
    View_ChView* v = openOn(OrvaneChInfo(C::CH_CAT_AUX, 0, false));
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(v->menuWithSends());
    ORVANE::OrvaneContextMenu& menu = v->getContextMenu();
    ASSERT_NE(menu.getItem(6), nullptr);
    EXPECT_EQ(menu.getItem(6)->text, QString("CH Copy\nwith Sends"));
    // Fills the copy buffer from AUX 1 with its sends. Everything below depends on it: another AUX
    // can paste, while an input cannot.
    ASSERT_EQ(v->menuCopyWithSend(), 0);
    select(OrvaneChInfo(C::CH_CAT_AUX, 2, false));
    ASSERT_NE(menu.getItem(2), nullptr);
    EXPECT_EQ(menu.getItem(2)->text, QString("CH Paste\nwith Sends"));
    EXPECT_TRUE(menu.getItem(2)->enabled);
    select(OrvaneChInfo(C::CH_CAT_INPUT, 0, false));
    EXPECT_FALSE(v->menuWithSends());
    // For a channel without sends the item is left out altogether, so getItem() gives null,
    // whereas the paste item stays and is only disabled.
    EXPECT_EQ(menu.getItem(6), nullptr);
    EXPECT_EQ(menu.getItem(2)->text, QString("CH Paste"));
    EXPECT_FALSE(menu.getItem(2)->enabled);

    // "_Cut" changes nothing; the default confirmation names this view.
    const auto type = ORVANE::OrvaneCopyBuffer::bufferedType(nullptr);
    UIWidgets::ViewOptions cut;
    cut.insert("_NotificationType", "_MenuCommand");
    cut.insert("_CommandType", "_Cut");
    (void)v->eventNotification(cut);
    EXPECT_EQ(ORVANE::OrvaneCopyBuffer::bufferedType(nullptr), type);
    ASSERT_EQ(v->menuDefault(), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return confirmDefault->view() != nullptr; }, 2000));
    EXPECT_EQ(confirmDefault->view()->lastOptions.value("_ViewName").toString(), QString("View_ChView"));
    // The channel travels as its packed number here, not as an OrvaneChInfo as on the recall safe
    // page.
    EXPECT_EQ(confirmDefault->view()->lastOptions.value("_ChInfoData").toUInt(), v->chInfo().toData());
}
