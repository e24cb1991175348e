// The password page: logging in, locking and unlocking by mode, accounts
// without password, the administrator's password in unlock, cancel, the
// kept mode, the field's limits, the title and the unlock message.
#include "OrvaneGUI/Keyboard/View_KeyboardAuthorization.h"
#include "entry_pages_fixture.h"

using ORVANE::View_KeyboardAuthorization;
using entrytest::accountAddress;
using entrytest::kConsoleLock;
using entrytest::kCurrentUser;

namespace {

// Four accounts cover the cases: 0 is the administrator, 1 the guest, 2 has no password and 3 is
// an ordinary user. The console lock starts at 1, so a test sees an unlock as a change to 0.
class LoginPageTest : public entrytest::EntryPagesTest {
protected:
    void SetUp() override {
        EntryPagesTest::SetUp();
        // A fatal failure in the base SetUp() leaves only that function, so it is asked for here
        // before the accounts are written.
        if (HasFatalFailure()) return;
        account(0, "Admin", "admin");
        account(1, "Guest", "guest1");
        account(2, "Free", "");
        account(3, "Alice", "alice3");
        set(kConsoleLock, KVariant(1u));
    }
    // This name hides the open() template of the base class, so calls to the template need the
    // qualified name, here and in tests that pass other options.
    View_KeyboardAuthorization* open(unsigned int account, unsigned int mode) {
        return EntryPagesTest::open<View_KeyboardAuthorization>(
            "View_KeyboardAuthorization", {{"_UserAccountIndex", account}, {"_Mode", mode}});
    }
};

TEST_F(LoginPageTest, ModesWriteTheirResultOnlyForTheRightPassword) {
    using V = View_KeyboardAuthorization;
    // The rows for unlocking hold the least obvious rules. On the lock of user 3 the
    // administrator's password works too, and 3 stays the current user. On the guest's lock it is
    // refused while the page asks for account 1, but accepted when the page asks for account 0,
    // and then 0 becomes the current user.
    const struct Case {
        const char* what;
        // "current" is the user logged in before the page opens and "account" the one whose
        // password it asks for; they differ when someone else logs in or unlocks.
        unsigned int mode, current, account;
        // Null and "" are different cases. With null no key is touched; with "" Enter is pressed
        // on an empty field, which is refused for an account that has a password.
        const char* entry;  // null: the page completes as it opens
        unsigned int userAfter, lockAfter;
        // Compared as a whole, order included: the console lock closes the service layer before it
        // opens the lock page.
        std::vector<std::string> posted;
        const char* warning;  // null: none, and the page closed
    } cases[] = {
        {"login without password", V::ModeLogin, 1, 2, nullptr, 2, 1,
         {"close:LayerService/"}, nullptr},
        {"empty entry against a password", V::ModeLogin, 1, 3, "", 1, 1, {},
         "WMID_WRONG_PASSWORD|Incorrect password entered"},
        {"administrator logs in", V::ModeLogin, 1, 0, "admin", 0, 1,
         {"close:LayerService/"}, nullptr},
        {"start-up login", V::ModeStartupLogin, 3, 3, "alice3", 3, 1,
         {"close:LayerService/"}, nullptr},
        {"user unlocks with own password", V::ModeUnlock, 3, 3, "alice3", 3, 0,
         {"close:LayerService/"}, nullptr},
        {"user's lock takes the administrator's", V::ModeUnlock, 3, 3, "admin", 3, 0,
         {"close:LayerService/"}, nullptr},
        {"guest's lock refuses the administrator's", V::ModeUnlock, 1, 1, "admin", 1, 1,
         {}, "WMID_WRONG_PASSWORD|Incorrect password entered"},
        {"administrator unlocks the guest's lock", V::ModeUnlock, 1, 0, "admin", 0, 0,
         {"close:LayerService/"}, nullptr},
        {"wrong password leaves the lock", V::ModeUnlock, 3, 3, "alice4", 3, 1,
         {}, "WMID_WRONG_PASSWORD|Incorrect password entered"},
        {"console lock opens the lock page", V::ModeConsoleLock, 3, 3, "alice3", 3, 1,
         {"close:LayerService/", "open:View_Lock"}, nullptr},
    };
    // Each row sets the user and the lock again and drops the requests and warnings logged so far,
    // so rows do not depend on their order.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        set(kCurrentUser, KVariant(c.current));
        set(kConsoleLock, KVariant(1u));
        (void)posted();
        (void)warnings.take();
        View_KeyboardAuthorization* v = open(c.account, c.mode);
        // The view is returned even when the page has already completed and closed, as for the
        // account without password.
        ASSERT_NE(v, nullptr);
        if (c.entry != nullptr) {
            EXPECT_TRUE(isOpen("View_KeyboardAuthorization"));
            typeInto(v->keyboard(), v->passwordEdit(), c.entry);
            keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
            // The result of Enter arrives through posted events, so they have to run before
            // anything is checked.
            rig::pumpPosted();
        }
        if (c.warning == nullptr) {
            EXPECT_TRUE(closed());
            EXPECT_EQ(warnings.take(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(warnings.take(), std::vector<std::string>{c.warning});
            EXPECT_TRUE(isOpen("View_KeyboardAuthorization"));
            EXPECT_EQ(v->passwordEdit()->text().toStdString(), c.entry) << "the entry stays";
        }
        // The user and the lock are checked after refusals too, where both must equal their values
        // from before.
        EXPECT_EQ(number(kCurrentUser), c.userAfter);
        EXPECT_EQ(number(kConsoleLock), c.lockAfter);
        EXPECT_EQ(posted(), c.posted);
        (void)root->closeView("LayerIncoming", QString());
        (void)root->closeView("LayerLogin", QString());
        // A refused row leaves its page open, so the layers are closed by hand. The assertion ends
        // the test if that fails, as the next row needs a fresh opening.
        ASSERT_TRUE(closed());
    }
    // A lock that is already off stays off.
    set(kCurrentUser, KVariant(3u));
    set(kConsoleLock, KVariant(0u));
    View_KeyboardAuthorization* v = open(3, V::ModeUnlock);
    ASSERT_NE(v, nullptr);
    typeInto(v->keyboard(), v->passwordEdit(), "alice3");
    ok(*v);
    EXPECT_TRUE(closed());
    // The value would be 1 here if a right password toggled the lock instead of clearing it.
    EXPECT_EQ(number(kConsoleLock), 0u);
}

TEST_F(LoginPageTest, CancelBringsBackTheLoginOrTheLockPage) {
    using V = View_KeyboardAuthorization;
    // Start-up login and unlock block the console, so cancel must lead back to a page that asks
    // again. The other two modes only close. For unlock the current user decides the lock mode:
    // "ScreenLock" for guest 1, an invalid value for user 3.
    const struct Case {
        unsigned int mode, current;
        const char* opened;   // null: nothing
        const char* lockMode;  // of "View_Lock": null for an invalid value
    } cases[] = {
        {V::ModeStartupLogin, 3, "View_SettingLogin", nullptr},
        {V::ModeUnlock, 1, "View_Lock", "ScreenLock"},
        {V::ModeUnlock, 3, "View_Lock", nullptr},
        {V::ModeLogin, 3, nullptr, nullptr},
        {V::ModeConsoleLock, 3, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Mode and user are packed into one number for the failure message: mode 2 with user 3
        // would read 23. This needs user numbers below 10.
        SCOPED_TRACE(c.mode * 10 + c.current);
        set(kCurrentUser, KVariant(c.current));
        View_KeyboardAuthorization* v = open(c.current, c.mode);
        ASSERT_NE(v, nullptr);
        (void)posted();
        keyboardtest::touch(v->cancelButton());
        ASSERT_TRUE(closed());
        const std::vector<std::string> expected =
            c.opened ? std::vector<std::string>{std::string("open:") + c.opened} : std::vector<std::string>{};
        // The requests made while opening were dropped before the touch, so this list is the work
        // of cancel alone. It has no "close:LayerService/", unlike a completed entry.
        EXPECT_EQ(posted(), expected);
        // The lock is set once in SetUp() and not again in this loop, so a cancel that cleared it
        // would fail this row and the later ones.
        EXPECT_EQ(number(kConsoleLock), 1u) << "cancel unlocks nothing";
        if (c.opened != nullptr && std::string(c.opened) == "View_SettingLogin") {
            ASSERT_NE(loginPage->view(), nullptr);
            const QVariant startUp = loginPage->view()->lastOptions.value("_StartUpLogin");
            // The type is checked first because toBool() would also accept a number or a text that
            // converts to true.
            EXPECT_EQ(startUp.userType(), QMetaType::Bool);
            EXPECT_TRUE(startUp.toBool());
        }
        if (c.opened != nullptr && std::string(c.opened) == "View_Lock") {
            ASSERT_NE(lockPage->view(), nullptr);
            // value() returns an invalid QVariant for a missing key as well. Without this check
            // the row that expects an invalid value would pass even if the option were never sent.
            ASSERT_TRUE(lockPage->view()->lastOptions.contains("_LockMode"));
            const QVariant lockMode = lockPage->view()->lastOptions.value("_LockMode");
            if (c.lockMode != nullptr)
                EXPECT_EQ(lockMode.toString().toStdString(), c.lockMode);
            else
                EXPECT_FALSE(lockMode.isValid());
        }
        (void)root->closeView("LayerLogin", QString());
        (void)root->closeView("LayerService", QString());
        // The page opened by cancel is closed again and the posted events are run, so the next row
        // does not find it.
        rig::pumpPosted();
    }
}

TEST_F(LoginPageTest, TitleMessageAndFieldFollowModeAndAccount) {
    using V = View_KeyboardAuthorization;
    // The current user is set to the account in every row. The message appears only for unlocking
    // user 3, whose lock also takes the administrator's password; the guest's lock does not take
    // it and shows no message.
    const struct Case {
        unsigned int mode, account;
        const char* title;
        bool message, boxed;
    } cases[] = {
        {V::ModeConsoleLock, 3, ":/Setting/Background/stt_ttl_consoleLock", false, true},
        {V::ModeLogin, 0, ":/Setting/Background/stt_ttl_login", false, false},
        {V::ModeUnlock, 3, ":/Setting/Background/stt_ttl_login", true, true},
        {V::ModeUnlock, 1, ":/Setting/Background/stt_ttl_login", false, false},
        {V::ModeStartupLogin, 3, ":/Setting/Background/stt_ttl_login", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode * 10 + c.account);
        set(kCurrentUser, KVariant(c.account));
        View_KeyboardAuthorization* v = open(c.account, c.mode);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(title(*v).toStdString(), c.title);
        EXPECT_EQ(v->messageText().toStdString(),
                  c.message ? "Input user or administrator\npassword to unlock." : "");
        // The box follows the account and not the mode: user 3 has it in all three modes tested,
        // accounts 0 and 1 do not.
        EXPECT_EQ(v->userNameBoxed(), c.boxed);
        EXPECT_TRUE(v->passwordEdit()->text().isEmpty());
        (void)root->closeView("LayerIncoming", QString());
        ASSERT_TRUE(closed());
    }

    // Without "_Mode" the last mode stays; the field takes 8 of a-z, A-Z, 0-9.
    View_KeyboardAuthorization* v =
        EntryPagesTest::open<View_KeyboardAuthorization>("View_KeyboardAuthorization", {{"_UserAccountIndex", 3}});
    ASSERT_NE(v, nullptr);
    // This is the mode of the last row in the table above, so a row added at the end changes the
    // value expected here.
    EXPECT_EQ(v->mode(), (unsigned int)V::ModeStartupLogin);
    EXPECT_EQ(v->accountIndex(), 3u);
    EXPECT_EQ(v->size(), QSize(800, 434));
    EXPECT_EQ(v->passwordEdit()->geometry(), QRect(350, 120, 210, 48));
    EXPECT_EQ(v->passwordEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(v->passwordEdit()->popupMenuEnabled);
    // The keyboard takes the lower 256 of the page's 434 pixels and so starts at y 178.
    EXPECT_EQ(v->keyboard()->geometry(), QRect(0, 434 - 256, 800, 256));
    EXPECT_FALSE(v->closeButton()->isVisible());
    EXPECT_TRUE(v->okButton()->isVisible());
    EXPECT_FALSE(v->keyboard()->key('-')->isEnabled());
    EXPECT_FALSE(v->keyboard()->key(0x20)->isEnabled());
    EXPECT_TRUE(v->keyboard()->key('Q')->isEnabled());
    // Eleven characters are typed and the first eight stay; the rest are dropped without replacing
    // any.
    typeInto(v->keyboard(), v->passwordEdit(), "abc123def45");
    EXPECT_EQ(v->passwordEdit()->text().toStdString(), "abc123de");
    // This goes straight into the inner line edit, past the disabled keys of the on-screen
    // keyboard, so the field itself has to keep the limit.
    v->passwordEdit()->lineEdit()->lineEdit()->insert(QStringLiteral("x-y"));
    EXPECT_EQ(v->passwordEdit()->text().toStdString(), "abc123de");
    const std::string picture = grab(*v, "login_page.png");
    std::printf("picture: %s\n", picture.c_str());
}

TEST_F(LoginPageTest, ReturnFinishesOnceAndAPasswordRemovedElsewhereCompletes) {
    set(kCurrentUser, KVariant(1u));
    View_KeyboardAuthorization* v = open(3, View_KeyboardAuthorization::ModeLogin);
    ASSERT_NE(v, nullptr);
    typeInto(v->keyboard(), v->passwordEdit(), "nope");
    pressKey(v->passwordEdit(), Qt::Key_Return);
    // The keyboard's Enter reaches the field too: one check, one warning.
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    rig::pumpPosted();
    // Two key presses, one on the field and one on the on-screen keyboard, give two warnings. A
    // third would mean that one press was checked twice.
    EXPECT_EQ(warnings.take().size(), 2u);
    EXPECT_TRUE(isOpen("View_KeyboardAuthorization"));
    (void)posted();
    // The account's password removed while the page asks for it.
    setText(accountAddress(3, "Password"), "");
    EXPECT_TRUE(closed());
    // Removing the password completes the waiting page like an opening for an account without one:
    // the user goes from 1 to 3 and the service layer is closed.
    EXPECT_EQ(number(kCurrentUser), 3u);
    EXPECT_EQ(posted(), std::vector<std::string>{"close:LayerService/"});
    // Closed, the kept page no longer acts on its account.
    setText(accountAddress(3, "Password"), entrytest::digest("alice3"));
    set(kCurrentUser, KVariant(1u));
    setText(accountAddress(3, "Password"), "");
    // The password was put back and removed again with the page closed. If the page still followed
    // account 3, the user would become 3 as it did above.
    EXPECT_EQ(number(kCurrentUser), 1u);
    EXPECT_EQ(posted(), std::vector<std::string>{});
}

}  // namespace
