// The name-plate, library, leveler and DCA membership thumbnails: the
// monitor's plate, the pages they open, the library's title and its key,
// and the DCA's recall-safe key on the older family.
#include "OrvaneGUI/Common/Widget_ModuleThumbChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbMember.h"
#include "RigConsole.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

// Puts thumbnails through setChInfo and openView, then checks what they show, write to the
// parameter tree or ask of the console. The Strip fixture supplies the screen, the collection and
// the write and read calls. Where a request has to arrive somewhere, a RigConsole is built on that
// same collection, and posted events are pumped before its recorder or log is read. The DCA test
// instead feeds its widget from a scripted collection, so it can change the recall-safe value by
// hand.
const char kPlatesServicesTab[] = "/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0";

class StripPlates : public Strip {};

TEST_F(StripPlates, MonitorPlateAndThePagesOpened) {
    rig::RigConsole rigConsole(&collection);
    // Drops whatever was recorded while the console came up; the exact comparisons below must see
    // openView's requests alone.
    rigConsole.recorder().requests.clear();
    const struct {
        OrvaneChInfo ch;
        bool clickable;
    } kPlates[] = {{OrvaneChInfo(OrvaneChInfo::CH_CAT_MONITOR, 0, false), false},
                   {OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false), true},
                   {OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 1, false), true}};
    // The monitor plate is not clickable yet reports the same view name as the others, so a view
    // name alone does not mean that a page will open.
    for (const auto& c : kPlates) {
        auto* t = new Widget_ModuleThumbChNamePlate(screen);
        t->show();
        ASSERT_EQ(t->setChInfo(c.ch), 0);
        EXPECT_EQ(t->size(), QSize(97, 45));
        EXPECT_EQ(t->clickable(), c.clickable) << c.ch.getCategory();
        EXPECT_EQ(t->viewName(), QString("View_ChView"));
    }
    auto* monitor = new Widget_ModuleThumbChNamePlate(screen);
    ASSERT_EQ(monitor->setChInfo(kPlates[0].ch), 0);
    // Starting from 0 makes sure that the 5 read below was written by openView.
    ASSERT_GE(write(kPlatesServicesTab, KVariant(0u)), 0);
    // Returns 0 although no page opens: for the monitor, success means that the services tab was
    // switched.
    EXPECT_EQ(monitor->openView(), 0);
    notify();
    EXPECT_EQ(read(kPlatesServicesTab).toUInt32(), 5u);
    EXPECT_TRUE(rigConsole.recorder().requests.isEmpty()) << "the monitor opens no page";

    auto* input = new Widget_ModuleThumbChNamePlate(screen);
    ASSERT_EQ(input->setChInfo(kPlates[1].ch), 0);
    // The monitor left the tab at 5. Resetting it lets the last check show that an input plate
    // does not touch it.
    ASSERT_GE(write(kPlatesServicesTab, KVariant(0u)), 0);
    EXPECT_EQ(input->openView(), 0);
    rig::pumpPosted();
    EXPECT_EQ(rigConsole.recorder().requests, QStringList{"open:View_ChView"});
    EXPECT_EQ(read(kPlatesServicesTab).toUInt32(), 0u);
}

TEST_F(StripPlates, LibraryTitleAndItsKey) {
    auto* t = new Widget_ModuleThumbLibrary(screen);
    t->show();
    ASSERT_EQ(t->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // The corner points are inclusive, so this is 97 pixels wide and 44 high.
    EXPECT_EQ(t->geometry(), QRect(QPoint(0, 0), QPoint(96, 43)));
    const char* title = "/Mixing/InputChannel:0/Library:0/LastRecallPreset:0/Title:0";
    ASSERT_GE(write(title, KVariant("", 20)), 0);
    // Shortened to the 80-pixel text area like any title.
    EXPECT_EQ(t->shownTitle(), UIWidgets::DrawHelper::elidedText("- - - - - - - -", 3, 80, ".."));
    // The check above goes through the same shortening helper as the title; this one pins the
    // visible start whatever that helper returns.
    EXPECT_TRUE(t->shownTitle().startsWith("- - - -"));
    ASSERT_GE(write(title, KVariant("Vox", 20)), 0);
    EXPECT_EQ(t->shownTitle(), QString("Vox"));
    ASSERT_GE(write(title, KVariant("A rather long title here", 24)), 0);
    EXPECT_TRUE(t->shownTitle().endsWith("..")) << qPrintable(t->shownTitle());
    (void)rig::grabWidget(*t, dir(), "library");

    // No GUI root: nothing to post to.
    EXPECT_EQ(t->openView(), (kerr_t)0x80000000);
    // Built only now, so that the same thumbnail is seen failing without a console and succeeding
    // with one.
    rig::RigConsole rigConsole(&collection);
    EXPECT_EQ(t->openView(), 0);
    rig::pumpPosted();
    EXPECT_TRUE(rigConsole.log.contains("panelButtonPress:50000")) << qPrintable(rigConsole.log.join(" "));
    // The key posts a press without a matching release.
    EXPECT_FALSE(rigConsole.log.contains("panelButtonRelease:50000"));

    // No channel is set here: size and view name must hold straight from construction.
    Widget_ModuleThumbLeveler leveler(screen);
    EXPECT_EQ(leveler.size(), QSize(97, 45));
    EXPECT_EQ(leveler.viewName(), QString("View_SelChLeveler"));
}

TEST_F(StripPlates, DcaRecallSafeKeyOnTheOlderFamily) {
    setProduct(PRODUCT_ZO5);
    // Confirms that the product switch took effect and that DCA index 2 is in range.
    ASSERT_EQ(OrvaneChInfo::getDCAChNum(), 8);
    rig::ScriptedCollection setup("/Setup");
    rig::ScriptedModelData& safe = setup.add("/Setup/RecallSafe:0/KR:0/DCA:2/SafeOn:0", KVariant(1u));
    setup.add("/Setup/RecallSafe:0/KR:0/DCA:2/Target:0", KVariant(0u));
    Expression::ExpressionCollection none;
    UIWidgets::PAWidget box;
    (void)box.setCollections(&setup, &none);
    box.resize(200, 200);
    box.show();
    // Declared after its parent box, so it is destroyed first and detaches itself; in the other
    // order the box would try to delete a stack object.
    Widget_ModuleThumbMember member(&box, true);
    member.show();
    ASSERT_EQ(member.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_DCA, 2, false)), 0);
    EXPECT_EQ(member.height(), Widget_ModuleThumbMember::thumbnailHeight);
    auto* key = member.findChild<UIWidgets::PAButton*>("assign_recallsafe_button");
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(key->addressCache(0).evaluatedAddress, QString("/Setup/RecallSafe:0/KR:0/DCA:2/SafeOn:0"));
    EXPECT_EQ(key->modelValueUInt(0), 1u);
    // The scripted value is changed first and then announced by notify, after which the key must
    // read 0 instead of 1.
    ASSERT_EQ(safe.setValue(KVariant(0u), 0), 0);
    setup.notify();
    EXPECT_EQ(key->modelValueUInt(0), 0u);
    (void)rig::grabWidget(member, dir(), "dca_member");
}

}  // namespace
