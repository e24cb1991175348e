// The PIN page, the mute group name page and the unit name page: what each
// stores and when, what it refuses, and what an opening shows.
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_MuteGroupButton.h"
#include "OrvaneGUI/Keyboard/View_KeyboardMuteGroupName.h"
#include "OrvaneGUI/Keyboard/View_KeyboardPIN.h"
#include "OrvaneGUI/Keyboard/View_KeyboardUnitname.h"
#include "entry_pages_fixture.h"

using ORVANE::View_KeyboardMuteGroupName;
using ORVANE::View_KeyboardPIN;
using ORVANE::View_KeyboardUnitname;

namespace {

const char kPin[] = "/Setup/CommSession:0/Corblet:0/Password:0";
const char kGroup[] = "/ConsoleStatus/GUI:0/View_SettingMuteGroup:0/CurrentGroupID:0";
const char kDeviceName[] = "/StaticSetup/Network:0/DeviceName:0";

// Group 3 gives "/Setup/MuteMaster:3/Name:0"; the numbers start at 0.
QString muteName(int group) { return QStringLiteral("/Setup/MuteMaster:%1/Name:0").arg(group); }

// Refuses general level 7, the right to name mute groups.
struct NoMuteNames : ORVANE::IGeneralRights {
    // Every function but 7 stays permitted, so the test can show that only naming is blocked while
    // stepping through the groups goes on.
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override { return function != 7; }
};

using NamePagesTest = entrytest::EntryPagesTest;

TEST_F(NamePagesTest, PinIsStoredAsItsDigestAndNeverShown) {
    // Only two lengths are accepted: four digits are stored as a digest, and an empty entry clears
    // the PIN by storing an empty text, not a digest of it. Two or three digits are refused.
    const struct Case {
        const char* entry;
        const char* warning;  // null: written and closed
        const char* stored;
    } cases[] = {
        {"1234", nullptr, "gdyb21LQTcIANtvYMT7QVQ=="},
        {"", nullptr, ""},
        {"12", "WMID_INVALID_VALUE|Invalid Value!", "keep"},
        {"123", "WMID_INVALID_VALUE|Invalid Value!", "keep"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        // A known value is put in before each row. A refused entry must leave "keep" in place, and
        // the empty entry must really replace it.
        setText(kPin, "keep");
        (void)warnings.take();
        View_KeyboardPIN* v = open<View_KeyboardPIN>("View_KeyboardPIN", {});
        ASSERT_NE(v, nullptr);
        EXPECT_TRUE(v->pinEdit()->text().isEmpty()) << "each opening starts empty";
        typeInto(v->keyboard(), v->pinEdit(), c.entry);
        keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
        rig::pumpPosted();
        if (c.warning == nullptr) {
            EXPECT_TRUE(closed());
            EXPECT_EQ(warnings.take(), std::vector<std::string>{});
        } else {
            EXPECT_EQ(warnings.take(), std::vector<std::string>{c.warning});
            EXPECT_TRUE(isOpen("View_KeyboardPIN"));
            EXPECT_EQ(v->pinEdit()->text().toStdString(), c.entry);
            (void)root->closeView("LayerIncoming", QString());
            ASSERT_TRUE(closed());
        }
        // Read after the page has closed in both branches, so this also shows that closing a
        // refused page writes nothing.
        EXPECT_EQ(text(kPin), c.stored);
    }
    View_KeyboardPIN* v = open<View_KeyboardPIN>("View_KeyboardPIN", {});
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->keyboard()->key('.')->isEnabled());
    EXPECT_FALSE(v->keyboard()->key('-')->isEnabled());
    EXPECT_TRUE(v->keyboard()->key('7')->isEnabled());
    EXPECT_EQ(v->pinEdit()->echoMode(), QLineEdit::Password);
    // Five digits are typed and the fifth is dropped.
    typeInto(v->keyboard(), v->pinEdit(), "98765");
    EXPECT_EQ(v->pinEdit()->text().toStdString(), "9876");
    QStringList titles;
    // The labels are found by type and their titles collected, so the test depends on the texts
    // and not on object names or positions.
    for (UIWidgets::PALabel* l : v->findChildren<UIWidgets::PALabel*>()) titles << l->title();
    EXPECT_TRUE(titles.contains("PIN for Pendrel"));
    EXPECT_TRUE(titles.contains("Set a four-digit number."));
    const std::string picture = grab(*v, "pin_page.png");
    std::printf("picture: %s\n", picture.c_str());
}

TEST_F(NamePagesTest, MuteGroupNamesAreStoredAtEveryKeystroke) {
    // Both names and the current group are set before the opening, as the page has to show the
    // name of group 3 and not that of group 0.
    setText(muteName(3), "Drums");
    setText(muteName(0), "Band");
    set(kGroup, KVariant(3));
    View_KeyboardMuteGroupName* v = open<View_KeyboardMuteGroupName>("View_KeyboardMuteGroupName", {});
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->nameEdit()->text().toStdString(), "Drums");
    EXPECT_EQ(v->groupButton()->groupId(), 3u);
    EXPECT_EQ(v->groupButton()->getName().toStdString(), "Drums");
    // Every keystroke is stored at once, so there is nothing to confirm or take back: only the
    // close button shows, and the keyboard's Enter is disabled.
    EXPECT_FALSE(v->okButton()->isVisible());
    EXPECT_FALSE(v->cancelButton()->isVisible());
    EXPECT_TRUE(v->closeButton()->isVisible());
    EXPECT_FALSE(v->keyboard()->key(Qt::Key_Enter)->isEnabled());
    EXPECT_EQ(v->keyboard()->pos(), QPoint(0, 178));

    typeInto(v->keyboard(), v->nameEdit(), "12");
    EXPECT_EQ(text(muteName(3)), "Drums12");
    // "Drums12" has seven characters, so only the 3 of these four digits still fits.
    typeInto(v->keyboard(), v->nameEdit(), "3456");
    EXPECT_EQ(text(muteName(3)), "Drums123") << "8 characters";
    EXPECT_EQ(v->groupButton()->getName().toStdString(), "Drums123");

    // Stepping wraps and moves the shared group.
    const struct Step {
        bool next;
        int from, to;
    } steps[] = {{false, 0, 5}, {true, 5, 0}, {true, 2, 3}, {false, 3, 2}};
    for (const Step& s : steps) {
        set(kGroup, KVariant(s.from));
        // The page follows the parameter with a delay. Touching a button before it shows the new
        // group could step from the old one.
        ASSERT_TRUE(rig::pumpUntil([&] { return v->groupButton()->groupId() == (unsigned int)s.from; }, 2000));
        keyboardtest::touch(s.next ? v->incButton() : v->decButton());
        EXPECT_TRUE(rig::pumpUntil([&] { return (int)number(kGroup) == s.to; }, 2000)) << s.from;
        EXPECT_TRUE(rig::pumpUntil([&] { return v->groupButton()->groupId() == (unsigned int)s.to; }, 2000));
        // The name is compared only after the button shows the new group, so that the field has
        // had its chance to follow.
        EXPECT_EQ(v->nameEdit()->text().toStdString(), text(muteName(s.to)));
    }

    // Without the right: refused, the stored name back; stepping still works.
    NoMuteNames rights;
    // The rights object is local to this test and must be replaced by the previous one before the
    // test ends. Use only EXPECT checks until then: a failing ASSERT would return early and leave
    // a pointer to a destroyed object.
    ORVANE::IGeneralRights* previous = ORVANE::setGeneralRights(&rights);
    set(kGroup, KVariant(3));
    // The last step left group 2 selected, so the page needs time to show group 3 before its name
    // is edited.
    EXPECT_TRUE(rig::pumpUntil([&] { return v->nameEdit()->text() == QLatin1String("Drums123"); }, 2000));
    (void)warnings.take();
    focusField(v->nameEdit());
    // The cursor goes to the end so that Backspace removes the last character. Without the
    // refusal, "Drums12" would be stored.
    QTest::keyClick(v->nameEdit()->lineEdit()->lineEdit(), Qt::Key_End);
    keyboardtest::touch(v->keyboard()->key(Qt::Key_Backspace));
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), std::vector<std::string>{"WMID_PERMISSION_DENIED|Permission Denied!"});
    EXPECT_EQ(text(muteName(3)), "Drums123");
    EXPECT_EQ(v->nameEdit()->text().toStdString(), "Drums123");
    keyboardtest::touch(v->incButton());
    EXPECT_TRUE(rig::pumpUntil([&] { return number(kGroup) == 4u; }, 2000));
    (void)ORVANE::setGeneralRights(previous);

    const std::string picture = grab(*v, "mute_group_name_page.png");
    std::printf("picture: %s\n", picture.c_str());
    keyboardtest::touch(v->closeButton());
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(muteName(3)), "Drums123") << "closing undoes nothing";
}

TEST_F(NamePagesTest, UnitNameIsWrittenOnlyWhenConfirmed) {
    // The values 0 and 1 are only markers for the two ways that touch a button; the others are
    // real key codes sent to the field.
    const struct Case {
        const char* how;
        int key;  // 0: the OK button, 1: the keyboard's Enter
    } ways[] = {{"OK", 0}, {"keyboard Enter", 1}, {"Return", Qt::Key_Return}, {"Enter", Qt::Key_Enter}};
    for (const Case& c : ways) {
        SCOPED_TRACE(c.how);
        // Set again for each way, since the one before has stored "Stageleft" and the typed text
        // is added to what the field shows.
        setText(kDeviceName, "Stage");
        View_KeyboardUnitname* v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->nameEdit()->text().toStdString(), "Stage");
        typeInto(v->keyboard(), v->nameEdit(), "left");
        if (c.key == 0)
            ok(*v);
        else if (c.key == 1)
            keyboardtest::touch(v->keyboard()->key(Qt::Key_Enter));
        else
            pressKey(v->nameEdit(), c.key);
        EXPECT_TRUE(closed());
        EXPECT_EQ(text(kDeviceName), "Stageleft");
    }

    // An empty entry keeps the stored name; Cancel writes nothing and the
    // next opening shows the stored name.
    View_KeyboardUnitname* v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    ASSERT_NE(v, nullptr);
    // The text is set directly, which is quicker than deleting it key by key. The result 0 means
    // that the field took it.
    ASSERT_EQ(v->nameEdit()->setText(QString()), 0);
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(kDeviceName), "Stageleft");
    v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    // Sets up text that must vanish: the next opening has to load the stored name again and not
    // show what this one left in the field.
    ASSERT_EQ(v->nameEdit()->setText(QStringLiteral("abandoned")), 0);
    keyboardtest::touch(v->cancelButton());
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(kDeviceName), "Stageleft");
    v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    EXPECT_EQ(v->nameEdit()->text().toStdString(), "Stageleft");
    // Nine stored characters and ten typed ones make 19, so only the first seven digits get in.
    typeInto(v->keyboard(), v->nameEdit(), "1234567890");
    EXPECT_EQ(v->nameEdit()->text().size(), 16) << "16 characters";
    (void)root->closeView("LayerIncoming", QString());
    ASSERT_TRUE(closed());

    // A non-ASCII name survives opening and OK unchanged, and a long one is
    // cut to the parameter's 16 bytes between characters.
    setText(kDeviceName, "Salle \xC3\xA9t\xC3\xA9");
    // The name has 9 characters but 11 bytes in UTF-8. It must come back from the field unchanged
    // when OK is pressed without an edit.
    v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    EXPECT_EQ(v->nameEdit()->text(), QString::fromUtf8("Salle \xC3\xA9t\xC3\xA9"));
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(kDeviceName), "Salle \xC3\xA9t\xC3\xA9");
    v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    // Nine letters of two bytes each make 18 bytes. The field's limit of 16 characters lets them
    // all in, so the cut happens when the name is stored: eight whole letters fill the 16 bytes
    // and the ninth is dropped.
    ASSERT_EQ(v->nameEdit()->setText(QString::fromUtf8("\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
                                                       "\xC3\xA9")),
              0);
    ok(*v);
    EXPECT_TRUE(closed());
    EXPECT_EQ(text(kDeviceName), "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9");
    v = open<View_KeyboardUnitname>("View_KeyboardUnitname", {});
    const std::string picture = grab(*v, "unit_name_page.png");
    std::printf("picture: %s\n", picture.c_str());
}

}  // namespace
