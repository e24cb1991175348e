// The password change page and the user name and comment page: who must
// give the old password, what is stored, how Return and Tab move, what is
// editable for whom and what OK writes.
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUserNameComment.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUserPassword.h"
#include "entry_pages_fixture.h"

using ORVANE::View_KeyboardUserNameComment;
using ORVANE::View_KeyboardUserPassword;
using ORVANE::Widget_LineEdit;
using entrytest::accountAddress;
using entrytest::digest;
using entrytest::kCurrentUser;

namespace {

// Seeds four accounts in the store, opens one of two account pages as a chosen user, drives it by
// text, keys and OK, and then reads the store, the warnings and the open views. The signed-in user
// lives in the store and the account to edit goes in as a view option, so each test picks the pair
// when it opens the page. Table rows reuse the same layer, so a page is closed before the next one
// opens. Accounts 0 and 1 are the fixed administrator and guest, 2 and 3 ordinary users.
class AccountPagesTest : public entrytest::EntryPagesTest {
protected:
    // A fatal assertion only returns from the function it stands in, so a failed base SetUp comes
    // back here. The check stops the accounts from being written to a half-built fixture.
    void SetUp() override {
        EntryPagesTest::SetUp();
        if (HasFatalFailure()) return;
        resetAccounts();
    }
    // Also called between the rows of the password table, whose cases overwrite passwords. Account
    // 1 gets an empty password, which the guest case depends on, and only account 2 gets a
    // comment.
    void resetAccounts() {
        account(0, "Admin", "admin");
        account(1, "Guest", "");
        account(2, "Bob", "bob2");
        account(3, "Alice", "alice3");
        setText(accountAddress(2, "Comment"), "FOH");
    }
    // The current user is written before the page opens, so the page finds the right user when it
    // decides whether to ask for the old password.
    View_KeyboardUserPassword* openPassword(unsigned int current, unsigned int account) {
        set(kCurrentUser, KVariant(current));
        return open<View_KeyboardUserPassword>("View_KeyboardUserPassword", {{"_UserAccountIndex", account}});
    }
    // With a null mode the option is left out altogether, which is how the page's own choice of
    // the first focus gets tested. Passing "Comment" or "UserName" tests the choice when a field
    // is asked for.
    View_KeyboardUserNameComment* openName(unsigned int current, unsigned int account, const char* mode = nullptr) {
        set(kCurrentUser, KVariant(current));
        UIWidgets::ViewOptions options{{"_UserAccountIndex", account}};
        if (mode != nullptr) options.insert("_EditMode", mode);
        return open<View_KeyboardUserNameComment>("View_KeyboardUserNameComment", options);
    }
    // ASSERT needs a void function and leaves only this helper. A refused text is recorded as a
    // failure, but the calling test runs on.
    void fill(Widget_LineEdit* edit, const char* text) { ASSERT_EQ(edit->setText(QString::fromUtf8(text)), 0); }
};

TEST_F(AccountPagesTest, PasswordChangeChecksTheOldOneAndStoresTheDigest) {
    // Each row is a user, an account, what is typed and the password text expected afterwards. The
    // two "1234" rows spell the stored text out, so they hold the format fixed without relying on
    // digest(). The refused rows expect the digest of the seeded password, meaning nothing was
    // written.
    const struct Case {
        const char* what;
        unsigned int current, account;
        bool asksOld;
        const char *old, *fresh, *verify;
        const char* warning;  // null: stored and closed
        std::string stored;   // afterwards
    } cases[] = {
        {"administrator clears a user's", 0, 3, false, "", "", "", nullptr, ""},
        {"administrator sets a user's", 0, 2, false, "", "1234", "1234", nullptr, "gdyb21LQTcIANtvYMT7QVQ=="},
        {"administrator's own needs the old", 0, 0, true, "wrong", "new1", "new1", "WMID_WRONG_PASSWORD",
         digest("admin")},
        {"administrator's own", 0, 0, true, "admin", "1234", "1234", nullptr, "gdyb21LQTcIANtvYMT7QVQ=="},
        {"guest without password: none to give", 0, 1, false, "", "g1", "g1", nullptr, digest("g1")},
        {"a user changing another", 3, 2, true, "", "x", "x", "WMID_WRONG_PASSWORD", digest("bob2")},
        {"differing in case", 3, 3, true, "alice3", "Abc", "abc", "WMID_NEWPASSWORD_NOT_MATCH", digest("alice3")},
        {"a short one is fine", 3, 3, true, "alice3", "a", "a", nullptr, digest("a")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Without this the rows would depend on each other: the second one leaves account 2 with
        // "1234", while the sixth expects the digest of "bob2" there. The first clears account 3,
        // whose old password the last two must give.
        resetAccounts();
        (void)warnings.take();
        View_KeyboardUserPassword* v = openPassword(c.current, c.account);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->asksOldPassword(), c.asksOld);
        EXPECT_EQ(v->oldPasswordEdit()->isVisible(), c.asksOld);
        for (const char* name : {"LabelOldPassword", "IconOldPassword"})
            EXPECT_EQ(v->findChild<QWidget*>(name)->isVisible(), c.asksOld) << name;
        // The name has no frame for accounts 0 and 1 and a plain one for 2 and 3. It depends on
        // the account being edited, not on who is signed in.
        EXPECT_EQ(v->userNameLabel()->frameState(), c.account < 2 ? ORVANE::Widget_FocusableLabel::FRAME_STATE_NONE
                                                                  : ORVANE::Widget_FocusableLabel::FRAME_STATE_PLAIN);
        for (Widget_LineEdit* e : {v->oldPasswordEdit(), v->newPasswordEdit(), v->verifyPasswordEdit()})
            EXPECT_TRUE(e->text().isEmpty()) << "each opening starts empty";
        // Filled even where the old field is hidden; those rows carry an empty text for it.
        fill(v->oldPasswordEdit(), c.old);
        fill(v->newPasswordEdit(), c.fresh);
        fill(v->verifyPasswordEdit(), c.verify);
        ok(*v);
        if (c.warning == nullptr) {
            EXPECT_TRUE(closed());
            EXPECT_EQ(warnings.take(), std::vector<std::string>{});
        } else {
            // A refusal gives exactly one warning and leaves the page open with its text, so the
            // user can correct one field instead of typing all of them again.
            ASSERT_EQ(warnings.take().size(), 1u);
            EXPECT_TRUE(isOpen("View_KeyboardUserPassword"));
            EXPECT_EQ(v->newPasswordEdit()->text().toStdString(), c.fresh) << "the fields keep their text";
            (void)root->closeView("LayerIncoming", QString());
            // A refused page is still open, so it is closed by hand. The check is fatal because
            // the next row must start from a fresh opening.
            ASSERT_TRUE(closed());
        }
        EXPECT_EQ(text(accountAddress(c.account, "Password")), c.stored);
        // The administrator's password must also read the same at this fixed address, in the
        // refused row as well as in the stored one.
        if (c.account == 0) EXPECT_EQ(text("/Property/UserAccount:0/Unit:0/Password:0"), c.stored);
    }
}

// The old password is asked for, shown and focused only while the account
// has one.
TEST_F(AccountPagesTest, OldPasswordOnlyWhileTheAccountHasOne) {
    // The steps run in order on one account with no reset between them. The first stores "first1",
    // and that stored password is what makes the second ask for the old one.
    const struct Step {
        const char* what;
        bool asksOld;
        const char* fresh;  // typed twice, the old field left empty
        bool stored;
    } steps[] = {
        {"without a password", false, "first1", true},
        {"with one", true, "second2", false},
    };
    setText(accountAddress(3, "Password"), "");
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        (void)warnings.take();
        View_KeyboardUserPassword* v = openPassword(3, 3);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->asksOldPassword(), step.asksOld);
        for (const char* name : {"OldPassword", "LabelOldPassword", "IconOldPassword"})
            EXPECT_EQ(v->findChild<QWidget*>(name)->isVisible(), step.asksOld) << name;
        // Checked before anything is typed, so it is the focus the opening itself gave.
        EXPECT_TRUE(focused(step.asksOld ? v->oldPasswordEdit() : v->newPasswordEdit()));
        fill(v->newPasswordEdit(), step.fresh);
        fill(v->verifyPasswordEdit(), step.fresh);
        ok(*v);
        if (step.stored) {
            EXPECT_TRUE(closed());
            EXPECT_EQ(warnings.take(), std::vector<std::string>{});
        } else {
            // The old field was never filled, and an empty old password does not count as the
            // right one. Warnings are compared as identifier, bar and shown text.
            EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_WRONG_PASSWORD|Incorrect password entered"});
            EXPECT_TRUE(isOpen("View_KeyboardUserPassword"));
            (void)root->closeView("LayerIncoming", QString());
            ASSERT_TRUE(closed());
        }
        // Both steps expect the same digest: the first has just written it, the second is refused
        // and must leave it alone.
        EXPECT_EQ(text(accountAddress(3, "Password")), digest("first1"));
    }
}

TEST_F(AccountPagesTest, PasswordFieldsMoveByReturnAndTabAndNeverFinish) {
    View_KeyboardUserPassword* v = openPassword(3, 3);
    ASSERT_NE(v, nullptr);
    Widget_LineEdit* old = v->oldPasswordEdit();
    Widget_LineEdit* fresh = v->newPasswordEdit();
    Widget_LineEdit* verify = v->verifyPasswordEdit();
    struct Step {
        Widget_LineEdit* from;
        int key;
        Widget_LineEdit* to;
    };
    // The three fields form a ring. Return and Enter go the same way as Tab, from verify round to
    // old, and Backtab goes the opposite way.
    const Step shown[] = {
        {old, Qt::Key_Return, fresh},   {fresh, Qt::Key_Enter, verify},  {verify, Qt::Key_Return, old},
        {old, Qt::Key_Tab, fresh},      {fresh, Qt::Key_Tab, verify},    {verify, Qt::Key_Tab, old},
        {old, Qt::Key_Backtab, verify}, {verify, Qt::Key_Backtab, fresh}, {fresh, Qt::Key_Backtab, old},
    };
    for (const Step& s : shown) {
        // The focus is set anew for each row, so one wrong move does not spoil the rows after it.
        focusField(s.from);
        pressKey(s.from, s.key);
        EXPECT_TRUE(focused(s.to)) << s.from->objectName().toStdString() << " " << s.key;
    }
    // The keyboard's Enter is a Return in the field: it moves, never finishes.
    fill(old, "alice3");
    focusField(verify);
    // The old password is right and both new fields are empty, so a finishing Enter would not be
    // held back by a wrong old password. The unchanged digest below therefore shows that nothing
    // was submitted.
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    EXPECT_TRUE(focused(old));
    EXPECT_TRUE(isOpen("View_KeyboardUserPassword"));
    EXPECT_EQ(text(accountAddress(3, "Password")), digest("alice3"));
    // At most 8 of a-z, A-Z, 0-9.
    typeInto(v->keyboard(), fresh, "abcdefghij");
    // Ten letters are typed and the first eight stay; the rest are dropped rather than replacing
    // earlier ones.
    EXPECT_EQ(fresh->text().toStdString(), "abcdefgh");
    EXPECT_FALSE(v->keyboard()->key('-')->isEnabled());
    (void)root->closeView("LayerIncoming", QString());
    ASSERT_TRUE(closed());

    // Without the old row, verify goes round to the new password.
    v = openPassword(0, 2);
    // The administrator editing account 2 is not asked for the old password. The rows below still
    // use the field pointers taken at the first opening, so they count on the page keeping its
    // widgets when it is closed and opened again.
    ASSERT_NE(v, nullptr);
    const Step hidden[] = {
        {verify, Qt::Key_Return, fresh},
        {verify, Qt::Key_Tab, fresh},
        {fresh, Qt::Key_Backtab, verify},
    };
    for (const Step& s : hidden) {
        focusField(s.from);
        pressKey(s.from, s.key);
        EXPECT_TRUE(focused(s.to)) << s.from->objectName().toStdString() << " " << s.key;
    }
    const std::string picture = grab(*v, "password_page.png");
    std::printf("picture: %s\n", picture.c_str());
}

TEST_F(AccountPagesTest, UserNameIsTheAdministratorsForUserAccountsOnly) {
    // Being administrator is not enough: accounts 0 and 1 keep their names even for him. The box
    // around the name appears only in the row where an ordinary user looks at someone else's
    // account.
    const struct Case {
        const char* what;
        unsigned int current, account;
        bool nameEditable, boxed;
    } cases[] = {
        {"administrator, user account", 0, 2, true, false},
        {"administrator, own account", 0, 0, false, false},
        {"administrator, guest", 0, 1, false, false},
        {"a user editing another", 3, 2, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        View_KeyboardUserNameComment* v = openName(c.current, c.account);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(!v->userNameEdit()->isReadOnly(), c.nameEditable);
        EXPECT_EQ(v->userNameEdit()->clickable(), c.nameEditable);
        EXPECT_EQ(v->userNameBoxed(), c.boxed);
        EXPECT_EQ(v->userNameEdit()->text(), QString::fromStdString(text(accountAddress(c.account, "UserName"))));
        // The focus goes to the first field that can be edited, which is the comment when the name
        // is read-only.
        EXPECT_TRUE(focused(c.nameEditable ? v->userNameEdit() : v->commentEdit()));
        (void)root->closeView("LayerIncoming", QString());
        ASSERT_TRUE(closed());
    }
}

TEST_F(AccountPagesTest, UserNameAndCommentWrites) {
    // Both editable: Return moves between them, the keyboard's Enter does
    // not finish, OK writes both.
    View_KeyboardUserNameComment* v = openName(0, 2);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->commentEdit()->text().toStdString(), "FOH");
    // The page opened with "Bob" in the field and typing adds to what is there, so the field is
    // emptied first.
    fill(v->userNameEdit(), "");
    typeInto(v->keyboard(), v->userNameEdit(), "carl");
    pressKey(v->userNameEdit(), Qt::Key_Return);
    EXPECT_TRUE(focused(v->commentEdit()));
    pressKey(v->commentEdit(), Qt::Key_Return);
    EXPECT_TRUE(focused(v->userNameEdit()));
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    // Lets queued events run, so that a close which was only posted would show up in the next
    // check.
    rig::pumpPosted();
    EXPECT_TRUE(isOpen("View_KeyboardUserNameComment"));
    // The field already says "carl"; the store keeps the old name until OK.
    EXPECT_EQ(text(accountAddress(2, "UserName")), "Bob");
    fill(v->commentEdit(), "");
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(accountAddress(2, "UserName")), "carl");
    EXPECT_EQ(text(accountAddress(2, "Comment")), "") << "an empty comment is written";

    // An empty editable name: nothing written, not even the comment.
    v = openName(0, 2, "Comment");
    // The mode moves the first focus to the comment although the name is editable here and would
    // otherwise get it.
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(focused(v->commentEdit()));
    fill(v->userNameEdit(), "");
    fill(v->commentEdit(), "new");
    (void)warnings.take();
    ok(*v);
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_INVALID_NAME|Invalid Name!"});
    EXPECT_TRUE(isOpen("View_KeyboardUserNameComment"));
    // The comment was emptied by the OK above, so an empty text here means that "new" was not
    // written. The name is checked before either value is stored.
    EXPECT_EQ(text(accountAddress(2, "Comment")), "");
    EXPECT_EQ(v->userNameEdit()->lineEdit()->lineEdit()->maxLength(), 8);
    EXPECT_EQ(v->commentEdit()->lineEdit()->lineEdit()->maxLength(), 32);
    (void)root->closeView("LayerIncoming", QString());
    ASSERT_TRUE(closed());

    // Name read-only: the keyboard's Enter finishes, once, with the comment.
    setText(accountAddress(0, "Comment"), "old");
    // The mode asks for the name, but the administrator's own name is read-only, so the focus
    // still goes to the comment.
    v = openName(0, 0, "UserName");
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(focused(v->commentEdit()));
    // Added behind the stored text: "old" and " desk" give "old desk".
    typeInto(v->keyboard(), v->commentEdit(), " desk");
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(accountAddress(0, "Comment")), "old desk");
    EXPECT_EQ(text(accountAddress(0, "UserName")), "Admin");
    // Opened as an ordinary user on another account, the one combination with the boxed name, for
    // the picture.
    v = openName(3, 2);
    ASSERT_NE(v, nullptr);
    const std::string picture = grab(*v, "user_name_page.png");
    std::printf("picture: %s\n", picture.c_str());
}

}  // namespace
