// The user account page inside the console GUI root: the account chosen at
// opening, the list's blank rows, the edit authority of each logged-in and
// selected account and the editors it opens.
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingUserAccount.h"
#include "OrvaneGUI/Setting/Widget_StaticableLabel.h"
#include "OrvaneGUI/Setting/Widget_UserAccountListCell.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingUserAccount;
using ORVANE::Widget_StaticableLabel;
using ORVANE::Widget_UserAccountListCell;
using UIWidgets::PAButton;

// Checks the account page by writing the logged-in account to a console parameter, opening the
// page with or without an _UserAccountIndex option and reading back its widgets. The fixture
// registers the real page on LayerService and hook holders for the three editors on LayerIncoming,
// so a click on an edit control ends in a recorded open request and a view whose last options can
// be inspected. Writes, clicks and selections are followed by settle() before the result is read,
// and openPage() discards the requests of the opening itself so that takeOpens() reports only
// later ones.
const char kAccountTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

class SettingUserAccountTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // An ASSERT in the base SetUp only returns from that function, so its failure is looked up
        // here before root and console are used.
        if (HasFatalFailure()) return;
        pageHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingUserAccount", true));
        ASSERT_NE(pageHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
        names = &console->addView("View_KeyboardUserNameComment", "LayerIncoming", false);
        password = &console->addView("View_KeyboardUserPassword", "LayerIncoming", false);
        levels = &console->addView("View_SettingUserLevel_Drav", "LayerIncoming", false);
        write(kAccountTestUser, KVariant(0u));
        // The length 11 counts the ten characters and the terminating null.
        write("/Security/UserAccount:0/RV8:0/Account:1/Comment:0", KVariant("guest note", 11));
        settle();
    }
    // Editors are closed and posted events run while the console still exists; the page holder,
    // which the root was given by reference, is released only after the base teardown.
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        pageHolder.reset();
    }
    View_SettingUserAccount* openPage(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        View_SettingUserAccount* p = open<View_SettingUserAccount>("View_SettingUserAccount", options);
        (void)takeRequests();
        return p;
    }
    static PAButton* named(const QWidget* p, const char* name) { return p->findChild<PAButton*>(QLatin1String(name)); }
    // Drains the whole request list and keeps the "open:" entries in order, so requests of other
    // kinds are dropped and a second call sees only what came in between.
    QStringList takeOpens() {
        QStringList out;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:"))) out << r;
        return out;
    }

    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    // Borrowed from the console, which made them in SetUp; the fixture does not delete them.
    rig::HookHolder* names = nullptr;
    rig::HookHolder* password = nullptr;
    rig::HookHolder* levels = nullptr;
};

// Account 0 is the administrator and 1 the guest. The selected account decides which password
// widget is shown, the button or the label; the logged-in account decides whether the shown button
// is enabled. The user level button needs both: administrator logged in and guest selected.
TEST_F(SettingUserAccountTest, TheLoginAndSelectionCasesGiveTheirEditAuthority) {
    const struct {
        unsigned int loggedIn, selected;
        bool editPasswordShown, editPasswordOn, noPasswordShown;
        const char* comment;
        Widget_StaticableLabel::FRAME_STATE commentFrame;
        bool userLevelOn;
    } cases[] = {
        {0, 0, true, true, false, "All operations are permitted.", Widget_StaticableLabel::FRAME_PLAIN, false},
        {0, 1, false, false, true, "guest note", Widget_StaticableLabel::FRAME_EDITABLE, true},
        {1, 0, true, false, false, "All operations are permitted.", Widget_StaticableLabel::FRAME_PLAIN, false},
        {1, 1, false, false, true, "guest note", Widget_StaticableLabel::FRAME_EDITABLE, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loggedIn << "/" << c.selected);
        write(kAccountTestUser, KVariant(c.loggedIn));
        settle();
        View_SettingUserAccount* p = openPage({{QStringLiteral("_UserAccountIndex"), c.selected}});
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->tabIndex(), 7);
        EXPECT_EQ(p->selectedAccount(), c.selected);
        // Row 0 of the list is no account, so account 0 sits in row 1 and account 1 in row 2.
        EXPECT_EQ(p->list()->selected(), c.selected + 1);
        EXPECT_EQ(p->userNameField()->frameState(), Widget_StaticableLabel::FRAME_PLAIN);
        // Asked relative to the page, so the answer does not depend on whether the page itself is
        // on screen.
        EXPECT_EQ(named(p, "ButtonEditPassword")->isVisibleTo(p), c.editPasswordShown);
        EXPECT_EQ(named(p, "ButtonEditPassword")->isEnabled(), c.editPasswordOn);
        EXPECT_EQ(p->findChild<UIWidgets::PALabel*>(QStringLiteral("Password"))->isVisibleTo(p), c.noPasswordShown);
        EXPECT_EQ(p->commentField()->text(), QLatin1String(c.comment));
        EXPECT_EQ(p->commentField()->frameState(), c.commentFrame);
        EXPECT_EQ(named(p, "ButtonEditUserLevel")->isEnabled(), c.userLevelOn);
        if (c.loggedIn == 0 && c.selected == 1) (void)rig::grabWidget(*p, rig::outputDir(), "setting_useraccount");
        closePage();
    }
}

TEST_F(SettingUserAccountTest, BlankRowsSelectNothingAndTheFirstOpeningShowsTheLoggedInAccount) {
    // Above the last account: the administrator is shown.
    write(kAccountTestUser, KVariant(5u));
    settle();
    View_SettingUserAccount* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->selectedAccount(), 0u);
    EXPECT_EQ(p->list()->selected(), 1u);
    // A blank row touched: nothing; a selection landing on one moves.
    Widget_UserAccountListCell* blank = qobject_cast<Widget_UserAccountListCell*>(p->list()->tableCell(4));
    ASSERT_NE(blank, nullptr);
    EXPECT_TRUE(blank->isBlank());
    click(blank, QPoint(20, 20));
    settle();
    EXPECT_EQ(p->list()->selected(), 1u);
    // The call accepts row 5 and returns 0; after settle() the selection has moved to the last
    // account row, 2. From row 0 it moves the other way, to row 1.
    ASSERT_EQ(p->list()->setSelected(5, false), 0);
    settle();
    EXPECT_EQ(p->list()->selected(), 2u);
    EXPECT_EQ(p->selectedAccount(), 1u);
    ASSERT_EQ(p->list()->setSelected(0, false), 0);
    settle();
    EXPECT_EQ(p->list()->selected(), 1u);
    EXPECT_EQ(p->selectedAccount(), 0u);
    // Touching the guest's row shows the guest.
    click(p->list()->tableCell(2), QPoint(20, 20));
    settle();
    EXPECT_EQ(p->selectedAccount(), 1u);
    EXPECT_EQ(p->commentField()->text(), QStringLiteral("guest note"));
}

TEST_F(SettingUserAccountTest, TheEditorsOpenForTheSelectedAccountWithTheWayBack) {
    View_SettingUserAccount* p = openPage({{QStringLiteral("_UserAccountIndex"), 1u},
                                           {QStringLiteral("_RightButton"), QStringLiteral("View_SettingLogin")}});
    ASSERT_NE(p, nullptr);
    click(p->commentField(), QPoint(20, 20));
    settle();
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardUserNameComment")});
    ASSERT_NE(names->view(), nullptr);
    EXPECT_EQ(names->view()->lastOptions.value(QStringLiteral("_EditMode")).toString(), QStringLiteral("Comment"));
    EXPECT_EQ(names->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 1u);
    // The user name is never editable here.
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    p = openPage({{QStringLiteral("_UserAccountIndex"), 1u},
                  {QStringLiteral("_RightButton"), QStringLiteral("View_SettingLogin")}});
    click(p->userNameField(), QPoint(20, 20));
    settle();
    EXPECT_EQ(takeOpens(), QStringList());
    click(named(p, "ButtonEditUserLevel"), QPoint(20, 20));
    settle();
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_SettingUserLevel_Drav")});
    ASSERT_NE(levels->view(), nullptr);
    // The page appends its own name to the _RightButton it was opened with, so one string becomes
    // a list of two and the way back leads through this page to the login page.
    EXPECT_EQ(levels->view()->lastOptions.value(QStringLiteral("_RightButton")).toStringList(),
              QStringList({"View_SettingLogin", "View_SettingUserAccount"}));
    EXPECT_EQ(levels->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 1u);
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    // Account 0 is selected because the password button is hidden for the guest; it is enabled
    // here since SetUp logs in account 0.
    p = openPage({{QStringLiteral("_UserAccountIndex"), 0u}});
    click(named(p, "ButtonEditPassword"), QPoint(20, 20));
    settle();
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardUserPassword")});
    ASSERT_NE(password->view(), nullptr);
    EXPECT_EQ(password->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 0u);
}

}  // namespace
