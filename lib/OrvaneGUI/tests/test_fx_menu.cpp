// The effect unit page's context menu and its copy and paste commands.
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "fx_page_fixture.h"

namespace fxpagetest {
namespace {

using ORVANE::OrvaneContextMenuItem;
using ORVANE::OrvaneCopyBuffer;

// Shorthand for the item at a menu position. A separator has no item and gives null.
OrvaneContextMenuItem* fxMenuItem(View_ServiceFx& v, unsigned index) { return v.getContextMenu().getItem(index); }

// Builds the notification a menu command arrives as, so the tests can drive the view's command
// path without touching a menu item.
UIWidgets::ViewOptions fxCommand(const char* command) {
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_NotificationType"), QStringLiteral("_MenuCommand"));
    o.insert(QStringLiteral("_CommandType"), QString::fromLatin1(command));
    return o;
}

TEST_F(FxPageTest, CopyArmsPasteAndCompareWhereTheBufferTakesTheUnit) {
    View_ServiceFx* v = openFx(0);
    ASSERT_NE(v, nullptr);
    // The items are read through their pointers below, so a missing one must stop the test here.
    // Position 3 is the separator.
    ASSERT_TRUE(fxMenuItem(*v, 0) && fxMenuItem(*v, 1) && fxMenuItem(*v, 2) && fxMenuItem(*v, 4));
    EXPECT_EQ(fxMenuItem(*v, 3), nullptr) << "separator";
    EXPECT_TRUE(fxMenuItem(*v, 0)->enabled);
    EXPECT_FALSE(fxMenuItem(*v, 1)->enabled);
    EXPECT_FALSE(fxMenuItem(*v, 2)->enabled);
    (void)warnings.take();
    // Invoking the item runs its connected handler. The warnings were emptied just before, so the
    // comparison sees this command's message alone.
    emit fxMenuItem(*v, 0)->invoke();
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|FX Parameters Copied"}));
    EXPECT_EQ(OrvaneCopyBuffer::bufferedType(nullptr), OrvaneCopyBuffer::COPYTYPE_FX);

    ASSERT_NE(openFx(1), nullptr);
    // The expected state comes from the copy buffer's own answer for the second unit, so menu and
    // buffer cannot disagree unnoticed. The same view object is checked after the switch.
    EXPECT_EQ(fxMenuItem(*v, 1)->enabled, OrvaneCopyBuffer::canPasteCh(fxBus(1)));
    EXPECT_EQ(fxMenuItem(*v, 2)->enabled, OrvaneCopyBuffer::canCompareCh(fxBus(1)));
    ASSERT_TRUE(fxMenuItem(*v, 2)->enabled) << "the buffer takes the other unit";
    emit fxMenuItem(*v, 2)->invoke();
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COMPARE|FX Parameters Swapped with Copy Buffer"}));
}

TEST_F(FxPageTest, PasteCommandsDoNothingWhilePasteIsDisabledAndCutNothingAtAll) {
    View_ServiceFx* v = openFx(0);
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    // Nothing has been copied in this test yet. Both commands must be accepted without an error
    // code and still raise no message.
    for (const char* command : {"_Paste", "_Cut"}) {
        ASSERT_GE(v->eventNotification(fxCommand(command)), 0) << command;
        rig::pumpPosted();
        EXPECT_TRUE(warnings.take().empty()) << command;
    }
    ASSERT_GE(v->eventNotification(fxCommand("_Copy")), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_COPY|FX Parameters Copied"}));
    // The same command now works, because the copy before it filled the buffer.
    ASSERT_GE(v->eventNotification(fxCommand("_Paste")), 0);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_PASTE|FX Parameters Pasted"}));
}

TEST_F(FxPageTest, DefaultAsksForConfirmationOnlyWithTheChannelRight) {
    View_ServiceFx* v = openFx(1);
    ASSERT_NE(v, nullptr);
    ASSERT_TRUE(fxMenuItem(*v, 4)->enabled);
    emit fxMenuItem(*v, 4)->invoke();
    rig::pumpPosted();
    ASSERT_NE(confirmDefault->view(), nullptr);
    const UIWidgets::ViewOptions& o = confirmDefault->view()->lastOptions;
    EXPECT_EQ(o.value("_ViewName"), QVariant("View_ServiceFx"));
    EXPECT_EQ(o.value("_CopyType"), QVariant(10));
    EXPECT_EQ(o.value("_ChInfoData"), QVariant(fxBus(1).toData()));
    // The dialog is closed so that the second half starts without one.
    ASSERT_EQ(root->closeView("LayerConfirmation", QString()), 0);
    rig::pumpPosted();

    rights.forbiddenCategory = C::CH_CAT_FX_BUS;
    // The right was withdrawn behind the view's back, so the menu state has to be worked out again
    // before it is read.
    ASSERT_GE(v->setConditionMenu(), 0);
    EXPECT_FALSE(fxMenuItem(*v, 4)->enabled);
    const int before = confirmDefault->created;
    // The signal is emitted directly, which a disabled item does not prevent; the handler itself
    // must hold back. The unchanged creation count shows that no second dialog was made.
    emit fxMenuItem(*v, 4)->invoke();
    rig::pumpPosted();
    EXPECT_EQ(confirmDefault->created, before);
}

// Grants the first questions, then refuses: the right is gone between the
// menu's check and the paste itself.
struct FxRightsLostAfter : ORVANE::IChannelRights {
    // The count is compared before it drops: the first question sees 1 and is granted, the second
    // sees 0 and is refused, as are later ones. It is mutable because the query is const.
    bool isPermitted(const OrvaneChInfo&, ORVANE::ChannelUserLevel) const override { return granted-- > 0; }
    mutable int granted = 1;
};

TEST_F(FxPageTest, AFailedPasteWithABufferRaisesOperationFailed) {
    View_ServiceFx* v = openFx(0);
    ASSERT_NE(v, nullptr);
    // Copying happens under the normal rights, so it fills the buffer without using up the single
    // grant.
    ASSERT_GE(v->menuCopy(), 0);
    (void)warnings.take();
    FxRightsLostAfter lost;
    ORVANE::IChannelRights* before = ORVANE::setChannelRights(&lost);
    // An EXPECT lets the test go on after a failure, so the former rights are put back before the
    // local object goes out of scope.
    EXPECT_LT(v->menuPaste(), 0);
    (void)ORVANE::setChannelRights(before);
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_OPERATION_FAILED|Operation Failed!"}));
}

}  // namespace
}  // namespace fxpagetest
