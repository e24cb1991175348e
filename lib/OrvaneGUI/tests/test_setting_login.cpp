// The login page inside the console GUI root: its two account buttons, the
// start-up mode, the switches with and without a password, the guest's
// confirmation, the bottom buttons and the return in start-up mode.
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingLogin.h"
#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingLogin;
using ORVANE::Widget_UserAccountButton;
using UIWidgets::PAButton;

const char kLoginTestUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kLoginTestLock[] = "/Volatile/ConsoleLock:0/Lock:0";
// The %1 is the account number, which setPassword fills in: account 1 gives
// "/Security/UserAccount:0/RV8:0/Account:1/Password:0".
const char kLoginTestPassword[] = "/Security/UserAccount:0/RV8:0/Account:%1/Password:0";

// The length counts the terminating zero, so an empty text is stored as one byte and not as a
// value of no length.
KVariant loginTestText(const char* text) { return KVariant(text, (unsigned)strlen(text) + 1); }

class SettingLoginTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        // The login page is the real one; the four views added below are hooks that stand for the
        // pages it opens and keep the options they were given.
        loginHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingLogin", true));
        ASSERT_NE(loginHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*loginHolder), 0);
        authorization = &console->addView("View_KeyboardAuthorization", "LayerIncoming", false);
        toGuest = &console->addView("View_ConfirmSwitchToGuest", "LayerConfirmation", false);
        lock = &console->addView("View_Lock", "LayerLogin", false);
        accounts = &console->addView("View_SettingUserAccount", "LayerIncoming", false);
        // Each test starts from the same state: neither account has a password, account 0 is
        // logged in and the console is not locked. The tests write just what differs from this.
        setPassword(0, "");
        setPassword(1, "");
        write(kLoginTestUser, KVariant(0u));
        write(kLoginTestLock, KVariant(0u));
        settle();
    }
    // The user level is ended after each test, though a single test starts it, so a pending login
    // cannot reach the next one. The views on the other layers are closed before the base class
    // cleans up.
    void TearDown() override {
        (void)ORVANE::finalizeUserLevel();
        for (const char* layer : {"LayerLogin", "LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
        SettingTest::TearDown();
        // The root was handed a reference to this holder while the fixture kept the ownership, so
        // it is freed last, after the base TearDown.
        loginHolder.reset();
    }
    // Writes the stored form straight into the parameter. Nothing is encoded on the way, so the
    // tests pass the text exactly as the store is to hold it.
    void setPassword(unsigned int account, const char* stored) {
        const QByteArray a = QString::fromLatin1(kLoginTestPassword).arg(account).toLatin1();
        write(a.constData(), loginTestText(stored));
    }
    // Opening the page makes requests of its own. They are thrown away here, so that a later
    // takeOpens shows what the test itself caused.
    View_SettingLogin* openLogin(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        View_SettingLogin* p = open<View_SettingLogin>("View_SettingLogin", options);
        (void)takeRequests();
        return p;
    }
    // Takes all waiting requests but returns just the opens on any layer and the closes on
    // LayerService, where the login page lives. The rest is lost, so a second call starts from
    // nothing.
    QStringList takeOpens() {
        QStringList out;
        for (const QString& r : takeRequests())
            if (r.startsWith(QLatin1String("open:")) || r.startsWith(QLatin1String("close:LayerService"))) out << r;
        return out;
    }
    void press(QWidget* w) {
        click(w, QPoint(40, 40));
        settle();
    }

    std::unique_ptr<UIWidgets::ViewHolder> loginHolder;
    rig::HookHolder* authorization = nullptr;
    rig::HookHolder* toGuest = nullptr;
    rig::HookHolder* lock = nullptr;
    rig::HookHolder* accounts = nullptr;
};

TEST_F(SettingLoginTest, TwoAccountButtonsAndTheStartUpModeWhateverItsValue) {
    View_SettingLogin* p = openLogin();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->tabIndex(), 7);
    EXPECT_EQ(p->size(), QSize(800, 434));
    const struct {
        unsigned int account;
        // Both buttons have the same size and height on the page. The first ends at 177 + 224 =
        // 401 and the second starts at 411, which leaves a gap of 10.
        QRect at;
    } places[] = {{0, {177, 114, 224, 156}}, {1, {411, 114, 224, 156}}};
    for (const auto& c : places) {
        Widget_UserAccountButton* b = p->accountButton(c.account);
        ASSERT_NE(b, nullptr) << c.account;
        // The tags start at 4, so account 0 has tag 4 and account 1 has tag 5.
        EXPECT_EQ(b->tag(), c.account + 4);
        EXPECT_EQ(b->geometry(), c.at);
        EXPECT_EQ(b->isBlinking(), c.account == 0) << "the logged-in account blinks";
    }
    for (const char* name : {"ConsloeLock", "UserAccount"}) EXPECT_TRUE(p->findChild<PAButton*>(name)->isEnabled());
    EXPECT_TRUE(p->rightButton()->isVisible());
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_login");

    closePage();
    // The option is passed as false and the page still counts as a start-up login: that the key is
    // there decides, not its value.
    p = openLogin({{QStringLiteral("_StartUpLogin"), false}});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isStartUpLogin());
    for (const char* name : {"ConsloeLock", "UserAccount"}) EXPECT_FALSE(p->findChild<PAButton*>(name)->isEnabled());
    EXPECT_FALSE(p->rightButton()->isVisible());
    // The return in start-up mode asks the logged-in account's password.
    p->close(nullptr);
    settle();
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardAuthorization")});
    ASSERT_NE(authorization->view(), nullptr);
    EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_Mode")).toInt(), 0);
    EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 0u);
}

TEST_F(SettingLoginTest, TheOwnButtonLeavesTheGuestAsksAndTheAdministratorSwitches) {
    View_SettingLogin* p = openLogin();
    ASSERT_NE(p, nullptr);
    // The administrator's own button: the setup pages close, nothing written.
    press(p->accountButton(0));
    // The view name after the slash is empty, so the request closes the layer as a whole and not
    // one named page.
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("close:LayerService/")});
    EXPECT_EQ(read(kLoginTestUser).toUInt32(), 0u);

    p = openLogin();
    press(p->accountButton(1));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_ConfirmSwitchToGuest")});
    ASSERT_NE(toGuest->view(), nullptr);
    const UIWidgets::ViewOptions& o = toGuest->view()->lastOptions;
    // The page hands the dialog the parameter's address and the value to write, here the guest's
    // index 1. The switch itself is left to the dialog, so the stored user must still be 0 below.
    EXPECT_EQ(o.value(QStringLiteral("_MMSAddress")).toString(), QLatin1String(kLoginTestUser));
    EXPECT_EQ(o.value(QStringLiteral("_Value")).toInt(), 1);
    EXPECT_EQ(read(kLoginTestUser).toUInt32(), 0u) << "the dialog writes, not the page";
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    settle();

    // With the guest in: the administrator's password is asked for, in
    // mode 1 here and 0 at start-up.
    write(kLoginTestUser, KVariant(1u));
    setPassword(0, "X04CY1muQyGdumbhnZBRoM==");
    for (bool startUp : {false, true}) {
        SCOPED_TRACE(startUp);
        // The page of the step before is closed first, so that each round builds its mode from the
        // options passed now.
        closePage();
        p = startUp ? openLogin({{QStringLiteral("_StartUpLogin"), true}}) : openLogin();
        ASSERT_NE(p, nullptr);
        EXPECT_TRUE(p->accountButton(0)->hasUserPassword());
        press(p->accountButton(0));
        EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_KeyboardAuthorization")});
        ASSERT_NE(authorization->view(), nullptr);
        EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_Mode")).toInt(), startUp ? 0 : 1);
        EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 0u);
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        // The password prompt of this round has to be gone before the next one opens it again, or
        // the second check could look at the old options.
        settle();
    }
}

TEST_F(SettingLoginTest, WithoutAPasswordTheAdministratorSwitchesAtOnceAndEndsAPendingLogin) {
    // The guest logged in with a password: the console starts locked.
    write(kLoginTestUser, KVariant(1u));
    setPassword(1, "s3cret");
    // The user and the password must be in the store before this call, since it decides from them
    // whether a login is pending and sets the lock to 1.
    ASSERT_EQ(ORVANE::initializeUserLevel(), 0);
    ASSERT_TRUE(ORVANE::needStartupLogin());
    EXPECT_EQ(read(kLoginTestLock).toUInt32(), 1u);
    View_SettingLogin* p = openLogin({{QStringLiteral("_StartUpLogin"), true}});
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->hasCurUserPassword());
    // SetUp left account 0 without a password, so no prompt comes. This one press has to close the
    // setup pages, write user 0, clear the lock and end the pending login.
    press(p->accountButton(0));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("close:LayerService/")});
    EXPECT_EQ(read(kLoginTestUser).toUInt32(), 0u);
    EXPECT_EQ(read(kLoginTestLock).toUInt32(), 0u);
    EXPECT_FALSE(ORVANE::needStartupLogin());
}

TEST_F(SettingLoginTest, TheBottomButtonsLockAndOpenTheAccountsOfTheLoggedInUserOnly) {
    const struct {
        const char* password;
        const char* opens;
    } locks[] = {{"X04CY1muQyGdumbhnZBRoM==", "View_KeyboardAuthorization"}, {"", "View_Lock"}};
    for (const auto& c : locks) {
        SCOPED_TRACE(c.opens);
        setPassword(0, c.password);
        View_SettingLogin* p = openLogin();
        ASSERT_NE(p, nullptr);
        press(p->findChild<PAButton*>(QStringLiteral("ConsloeLock")));
        EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:") + QLatin1String(c.opens)});
        if (c.password[0] != '\0') {
            // Mode 2 asks for the password in order to lock, beside 1 for a switch of user and 0
            // at start-up.
            EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_Mode")).toInt(), 2);
            EXPECT_EQ(authorization->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 0u);
        } else {
            // The lock view gets no options at all, so it is not told which account is logged in.
            EXPECT_TRUE(lock->view()->lastOptions.isEmpty());
        }
        for (const char* layer : {"LayerLogin", "LayerIncoming"}) (void)root->closeView(QLatin1String(layer), QString());
        settle();
    }
    View_SettingLogin* p = openLogin();
    ASSERT_NE(p, nullptr);
    press(p->findChild<PAButton*>(QStringLiteral("UserAccount")));
    EXPECT_EQ(takeOpens(), QStringList{QStringLiteral("open:View_SettingUserAccount")});
    ASSERT_NE(accounts->view(), nullptr);
    EXPECT_EQ(accounts->view()->lastOptions.value(QStringLiteral("_UserAccountIndex")).toUInt(), 0u);
    // The account page is told which view its right button leads to, and that is the way back to
    // the login page.
    EXPECT_EQ(accounts->view()->lastOptions.value(QStringLiteral("_RightButton")).toString(),
              QStringLiteral("View_SettingLogin"));
    (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
    settle();
    // An index no account has opens nothing.
    write(kLoginTestUser, KVariant(7u));
    settle();
    p = openLogin();
    ASSERT_NE(p, nullptr);
    press(p->findChild<PAButton*>(QStringLiteral("UserAccount")));
    // takeOpens would also report a close of LayerService, so an empty list means that the page
    // has not closed the setup pages either.
    EXPECT_EQ(takeOpens(), QStringList());
}

}  // namespace
