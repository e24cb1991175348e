// The account button and the three-state label on their own, inside an open
// setting page so that their parameters bind: the comment and icon per
// account, the glow of the logged-in account, the password question, the
// label's states and its refused fourth state.
#include <QSignalSpy>

#include "OrvaneGUI/Setting/Widget_StaticableLabel.h"
#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"
#include "OrvaneGUI/Setting/Widget_UserAccountListCell.h"
#include "setting_fixture.h"

namespace {

using ORVANE::Widget_StaticableLabel;
using ORVANE::Widget_UserAccountButton;

// The tests write the logged-in account's number here as an unsigned value; the button whose
// account matches it is the one expected to glow.
const char kAwUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
// Filled by two chained arg() calls: the account number replaces %1, then the item name replaces
// %2. Account 4 with "Comment" gives /Security/UserAccount:0/RV8:0/Account:4/Comment:0.
const char kAwAccount[] = "/Security/UserAccount:0/RV8:0/Account:%1/%2:0";

// The length passed on is strlen plus one, so the terminating zero counts as part of the value:
// "Monitor" goes in as 8 bytes.
KVariant awText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

// Opens a setting page before each test and hands it to the widgets as their first constructor
// argument. Account data goes in through setAccount(), so a test can prepare an account before
// building the widget that shows it.
class AccountWidgetsTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp() only returns from that function, so without this
        // check the page would be opened on a fixture that is not ready.
        if (HasFatalFailure()) return;
        page = open<ORVANE::View_AbstractSetting>("View_SettingPlain");
        ASSERT_NE(page, nullptr);
    }
    void setAccount(unsigned int account, const char* item, const char* text) {
        const QByteArray a = QString::fromLatin1(kAwAccount).arg(account).arg(QLatin1String(item)).toLatin1();
        write(a.constData(), awText(text));
    }
    // Shows and settles the button before returning it, so callers can check its comment, icon and
    // glow straight away. The plain account number is cast to USER_TYPE.
    Widget_UserAccountButton* button(unsigned int account) {
        Widget_UserAccountButton* b = new Widget_UserAccountButton(page, (Widget_UserAccountButton::USER_TYPE)account);
        b->show();
        settle();
        return b;
    }
    // Set in SetUp(). If the page does not open, the assertion there is fatal and the test body is
    // not run, so the tests use it without checking again.
    ORVANE::View_AbstractSetting* page = nullptr;
};

TEST_F(AccountWidgetsTest, TheButtonShowsItsAccountAndGlowsWhileLoggedIn) {
    // Account 2 is logged in and is left out of the table below, so every row must report no glow.
    write(kAwUser, KVariant(2u));
    // This text must not appear: the row for account 0 expects the fixed "All Operation permitted"
    // instead.
    setAccount(0, "Comment", "anything");
    setAccount(3, "Comment", "");
    setAccount(4, "Comment", "stage left");
    setAccount(3, "Password", "");
    setAccount(4, "Password", "X04CY1muQyGdumbhnZBRoM==");
    settle();
    const struct {
        unsigned int account;
        const char* comment;
        const char* icon;
        bool password;
    } rows[] = {{0, "All Operation permitted", ":/Setting/Login/icon_user", false},
                {3, "---", ":/Setting/Login/icon_user2", false},
                {4, "stage left", ":/Setting/Login/icon_user3", true}};
    // Kept in row order, so buttons[1] is the button of account 3.
    std::vector<Widget_UserAccountButton*> buttons;
    for (const auto& r : rows) {
        Widget_UserAccountButton* b = button(r.account);
        buttons.push_back(b);
        EXPECT_EQ(b->size(), QSize(224, 156));
        EXPECT_EQ(b->comment(), QLatin1String(r.comment)) << r.account;
        EXPECT_EQ(b->iconName(), QLatin1String(r.icon)) << r.account;
        EXPECT_EQ(b->hasUserPassword(), r.password) << r.account;
        EXPECT_FALSE(b->isBlinking()) << r.account;
    }
    Widget_UserAccountButton* two = button(2);
    EXPECT_TRUE(two->isBlinking());
    // Changing the user while both buttons exist must move the glow from account 2 to account 3
    // without rebuilding either.
    write(kAwUser, KVariant(3u));
    settle();
    EXPECT_FALSE(two->isBlinking());
    EXPECT_TRUE(buttons[1]->isBlinking());
    EXPECT_EQ(buttons[1]->timeline().duration(), 2000);
    // A QTimeLine loop count of 0 means it repeats until stopped.
    EXPECT_EQ(buttons[1]->timeline().loopCount(), 0);
    for (const auto& g : {std::make_pair(0.0, 1.0), std::make_pair(0.5, 0.65), std::make_pair(1.0, 0.3)})
        EXPECT_NEAR(Widget_UserAccountButton::glowOpacity(g.first), g.second, 1e-9);
    (void)rig::grabWidget(*buttons[1], rig::outputDir(), "account_button_guest3");
}

TEST_F(AccountWidgetsTest, TheLabelReleasesOnlyWhenEditableAndRefusesAFourthState) {
    Widget_StaticableLabel* l = new Widget_StaticableLabel(page);
    l->setGeometry(100, 100, 254, 48);
    (void)l->setUseModel(false);
    (void)l->setTitle(QStringLiteral("name"));
    l->show();
    settle();
    EXPECT_EQ(l->frameBgImage(Widget_StaticableLabel::FRAME_EDITABLE).bgImage,
              QStringLiteral(":/Common/TextBox/textbox_bg"));
    EXPECT_EQ(l->frameBgImage(Widget_StaticableLabel::FRAME_EDITABLE).bgImageHandled,
              QStringLiteral(":/Common/TextBox/textbox_bg_handled"));
    // The static state has no touched image: its own image stays.
    EXPECT_TRUE(l->frameBgImage(Widget_StaticableLabel::FRAME_STATIC).bgImageHandled.isEmpty());
    QSignalSpy released(l, &Widget_StaticableLabel::released);
    const struct {
        Widget_StaticableLabel::FRAME_STATE state;
        int released;
    } rows[] = {{Widget_StaticableLabel::FRAME_EDITABLE, 1},
                {Widget_StaticableLabel::FRAME_STATIC, 0},
                {Widget_StaticableLabel::FRAME_PLAIN, 0}};
    // The spy is cleared for each row, so a count belongs to one state. FRAME_PLAIN has to stay
    // last, because the check after the loop expects it to be the current state.
    for (const auto& r : rows) {
        released.clear();
        EXPECT_EQ(l->changeFrameState(r.state), 0);
        click(l, QPoint(20, 20));
        settle();
        EXPECT_EQ(released.count(), r.released) << r.state;
        (void)rig::grabWidget(*l, rig::outputDir(), QStringLiteral("staticable_label_%1").arg(r.state));
    }
    Widget_StaticableLabel::BG_IMAGE_INFO other;
    other.bgImage = QStringLiteral(":/Common/TextBox/textbox_static");
    // The valid states end at 2, so 3 is refused with an error code and the image is not stored.
    EXPECT_EQ(l->setFrameBgImage((Widget_StaticableLabel::FRAME_STATE)3, other), (kerr_t)0x80000000);
    // Unlike the setter, this returns 0 for the unknown state too; the refusal shows only in
    // frameState() staying at FRAME_PLAIN.
    EXPECT_EQ(l->changeFrameState((Widget_StaticableLabel::FRAME_STATE)3), 0);
    EXPECT_EQ(l->frameState(), Widget_StaticableLabel::FRAME_PLAIN);
    EXPECT_EQ(l->frameBgImage(Widget_StaticableLabel::FRAME_EDITABLE).bgImage,
              QStringLiteral(":/Common/TextBox/textbox_bg"));
}

}  // namespace

namespace {

using ORVANE::Widget_UserAccountListCell;

TEST_F(AccountWidgetsTest, TheListCellNamesItsAccountAndTellsATapFromAHoldAndADrag) {
    // Has to come before the spies are made: QSignalSpy can record only arguments whose type Qt's
    // meta-type system knows.
    qRegisterMetaType<ksize32_t>("ksize32_t");
    setAccount(1, "UserName", "Monitor");
    settle();
    // The second number is the account, 5 here, as the address below shows. The first, 6, comes
    // back as the second argument of pressed.
    Widget_UserAccountListCell* cell = new Widget_UserAccountListCell(page, 6, 5);
    cell->show();
    settle();
    QString address = QStringLiteral("/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0");
    // The address is rewritten in place: the #ACCOUNT part becomes Account:5.
    EXPECT_TRUE(cell->evaluateParameterAddress(*cell, address));
    EXPECT_EQ(address, QStringLiteral("/Security/UserAccount:0/RV8:0/Account:5/UserName:0"));
    EXPECT_TRUE(cell->iconName().isEmpty()) << "no icon above account 4";
    Widget_UserAccountListCell* guest = new Widget_UserAccountListCell(page, 2, 1);
    guest->show();
    settle();
    EXPECT_EQ(guest->userName(), QStringLiteral("Monitor"));
    Widget_UserAccountListCell* three = new Widget_UserAccountListCell(page, 4, 3);
    (void)three->setSelected(true);
    // Account 3 uses the user2 picture, as its button does, with _sel added while the cell is
    // selected.
    EXPECT_EQ(three->iconName(), QStringLiteral(":/Setting/UserAccount/list_icon_user2_sel"));

    QSignalSpy pressed(cell, &Widget_UserAccountListCell::pressed);
    QSignalSpy released(cell, &Widget_UserAccountListCell::released);
    // A tap: both at the release.
    rig::advanceMs(1000);
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The press alone reports nothing yet, since it may still turn into a hold or a drag.
    EXPECT_EQ(pressed.count(), 0);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_EQ(pressed.at(0).at(1).toUInt(), 6u);
    // A hold: the press at 300 ms, the release at the release.
    pressed.clear();
    released.clear();
    rig::advanceMs(1000);
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // The 3000 ms is only an upper limit for the wait. The button stays down throughout, so the
    // press has to come from the hold itself.
    ASSERT_TRUE(rig::pumpUntil([&] { return pressed.count() == 1; }, 3000));
    EXPECT_EQ(released.count(), 0);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_EQ(released.count(), 1);
    // A drag before the hold: nothing.
    pressed.clear();
    released.clear();
    rig::advanceMs(1000);
    QTest::mousePress(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    // Built by hand so that it carries the left button as still held. The pointer goes from y 20
    // to y 51, 31 pixels down, and is released there.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 51), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(cell, &move);
    QTest::mouseRelease(cell, Qt::LeftButton, Qt::NoModifier, QPoint(20, 51));
    // Past the 300 ms hold: what is shown is that no press comes late.
    (void)rig::pumpUntil([] { return false; }, 400);
    EXPECT_EQ(pressed.count(), 0);
    EXPECT_EQ(released.count(), 0);
    (void)rig::grabWidget(*cell, rig::outputDir(), "account_list_cell");
}

}  // namespace
