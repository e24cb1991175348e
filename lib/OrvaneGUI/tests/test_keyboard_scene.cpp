// The scene title page inside the console GUI root over fields from the
// installed descriptors: its layout, storing directly or through the
// confirmation, editing, the fade time field, the relation watch and the
// jump to the fade page; the scene operations recorded by a double and the
// confirmation and fade pages by recording views.
#include <QSignalSpy>

#include <mutex>

#include "OrvaneGUI/Keyboard/KeyboardViews.h"
#include "OrvaneGUI/Keyboard/SceneEntryOperations.h"
#include "OrvaneGUI/Keyboard/View_KeyboardScene.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "UI/GUISystem/gui_Events.h"
#include "WMSG/WarningManager.h"
#include "warning_recorder.h"
#include "gui_root_fixture.h"
#include "keyboard_fixture.h"

using ORVANE::SceneEntryOperations;
using ORVANE::View_KeyboardScene;
using ORVANE::Widget_SoftKeyboard;
using keyboardtest::touch;
using keyboardtest::type;

namespace {

// The field number that goes with the "Preference/..." paths in write().
constexpr unsigned int kConsoleSetup = 15;
const char kFadeTime[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/FadeTime:0";
const char kFadeOn[] = "/ConsoleStatus/GUI:0/View_ServiceScene:0/Fading:0/On:0";

// The scene operations as asked; each answers `answer`; the pulled scene
// sets the working fade time to `pulledFadeTime`.
struct RecordingScenes : SceneEntryOperations::IImplementation {
    // Each call becomes one line of text that tests compare whole. An empty comment still leaves
    // its separator, as in "store 0 B07 intro|".
    kerr_t store(SceneEntryOperations::Bank bank, const char* number, const char* title,
                 const char* comment) override {
        calls.push_back("store " + std::to_string(bank) + " " + number + " " + title + "|" + comment);
        return answer;
    }
    kerr_t changeTitleCommentWithFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item,
                                              const char* title, const char* comment) override {
        // Names the scene by the file name in its handle, since an edit is not given a number.
        // Tests can thereby see which handle reached the operation.
        calls.push_back("edit " + std::to_string(bank) + " " + item.fileName() + " " + title + "|" + comment);
        return answer;
    }
    MMSFUNC::ListItemHandle getHandle(SceneEntryOperations::Bank bank, const char* number) override {
        calls.push_back("handle " + std::to_string(bank) + " " + number);
        // The made-up file name repeats the number asked for, so a later "pull 1 scene_b03" shows
        // that it used the handle returned for "b03".
        MMSFUNC::ListItemHandle h;
        (void)h.set(3, std::string("scene_") + number);
        return h;
    }
    kerr_t pullFadingParams(SceneEntryOperations::Bank bank, const MMSFUNC::ListItemHandle& item) override {
        // Answers 0 whatever `answer` holds, so a test can make a store or an edit fail without
        // failing the loading of the fade parameters.
        calls.push_back("pull " + std::to_string(bank) + " " + item.fileName());
        return 0;
    }
    std::vector<std::string> calls;
    kerr_t answer = 0;
};

// Runs the real page in the console root. Scene operations end in the recording double, warnings
// in the recorder, and the pages it opens are hook views that keep their last options. The double
// is installed globally by pointer, so TearDown() has to put the previous one back before this
// fixture and its `scenes` are gone.
class KeyboardSceneTest : public guiroot::GUIRootTest {
protected:
    void SetUp() override {
        GUIRootTest::SetUp();
        // A fatal failure in the base only leaves the base's SetUp(), so without this check the
        // code below would go on with a root that was not set up.
        if (HasFatalFailure()) return;
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ASSERT_EQ(root->buildModelCore(), 0);
        holder.reset(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardScene", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        // The factory knows its views by name; an unknown one gives null and not a default page.
        EXPECT_EQ(ORVANE::createKeyboardHolder(nullptr, "LayerIncoming", "View_KeyboardOther", true), nullptr);
        confirm = &console->addView("View_ConfirmScene", "LayerConfirmation", false);
        fadePage = &console->addView("View_ServiceFadeTime", "LayerLibrary", true);
        helpPage = &console->addView("View_HelpPage", "LayerHelp", true);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        // The returned implementation is kept for TearDown(). It is swapped before the page is
        // opened, because opening alone can already ask for a handle and pull fade parameters.
        previous = SceneEntryOperations::setImplementation(&scenes);
        // Confirmation is off for the tests unless they switch it on, so OK stores directly.
        write(kConsoleSetup, "Preference/Confirmation/Store", KVariant(0u));
        console->window().show();
        rig::pumpPosted();
    }
    void TearDown() override {
        (void)SceneEntryOperations::setImplementation(previous);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        // Cancels messages until a negative answer says that none is left, so that nothing a test
        // raised is waiting when the next one starts.
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        (void)root->closeView("LayerIncoming", QString());
        // Lets the posted work of closing the page run while the root is still there; the base
        // takes it down next.
        rig::pumpPosted();
        GUIRootTest::TearDown();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
    }

    static MMSFUNC::MMSAddress at(unsigned int field, const char* path) {
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::MMSAddress a(&fields, field, nullptr, path);
        EXPECT_TRUE(a.isResolved()) << path;
        return a;
    }
    static void write(unsigned int field, const char* path, const KVariant& value) {
        MMSFUNC::MMSAddress a = at(field, path);
        EXPECT_GE(a.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    unsigned int fadeTime() { return root->getModelValue(kFadeTime).toUInt32(); }
    // Writes the parameter in milliseconds and then handles the posted events, so that an open
    // page has had the chance to follow before the test goes on.
    void setFadeTime(unsigned int ms) {
        ASSERT_GE(root->setModelValue(kFadeTime, KVariant(ms)), 0);
        rig::pumpPosted();
    }

    // Opens the page and waits until it stands in its layer.
    View_KeyboardScene* open(const UIWidgets::ViewOptions& options) {
        EXPECT_GE(root->openView(QStringLiteral("View_KeyboardScene"), options), 0);
        View_KeyboardScene* v = qobject_cast<View_KeyboardScene*>(holder->instance());
        if (v == nullptr) return nullptr;
        // Both conditions are needed. An animation that has not begun is stopped too, so the place
        // (0, 46) shows that the page has really arrived, and touches sent before that could miss
        // their targets.
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped && v->pos() == QPoint(0, 46); },
            5000));
        return v;
    }
    // Opens in store mode on bank 0. The title is empty by default, which OK refuses, so a test
    // that wants to store must pass or type one.
    View_KeyboardScene* openStore(const char* number = "A05", const char* title = "") {
        return open({{"_Mode", true}, {"_Bank", 0}, {"_Number", number}, {"_Title", title}, {"_Comment", ""}});
    }
    bool closed() {
        // Closing may take time, so the layer is polled for up to 5 seconds. A false result means
        // the page is still there.
        return rig::pumpUntil([&] { return root->viewOnLayer("LayerIncoming") == nullptr; }, 5000);
    }
    void focusField(ORVANE::Widget_LineEdit* edit) {
        // The title and comment are nested widgets, and the focus sits on the QLineEdit at the
        // innermost level. Comparing against an outer one would not match.
        QLineEdit* inner = edit->lineEdit()->lineEdit();
        inner->setFocus(Qt::OtherFocusReason);
        ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == inner; }, 2000));
        rig::pumpPosted();
    }
    void ok(View_KeyboardScene& v) {
        touch(v.okButton());
        rig::pumpPosted();
    }

    std::unique_ptr<UIWidgets::ViewHolder> holder;
    // These three point to views added to the console and are not owned here, while the holder of
    // the page under test is. view() is null for a page that has not been opened.
    rig::HookHolder* confirm = nullptr;
    rig::HookHolder* fadePage = nullptr;
    rig::HookHolder* helpPage = nullptr;
    guitest::WarningRecorder warnings{true};
    RecordingScenes scenes;

private:
    SceneEntryOperations::IImplementation* previous = nullptr;
};

TEST_F(KeyboardSceneTest, TheLayoutPlacesEveryPart) {
    View_KeyboardScene* v = openStore();
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(800, 434));
    EXPECT_EQ(v->objectName(), QString("View_KeyboardScene"));
    const struct {
        const char* name;
        QRect rect;
    } places[] = {
        {"LabelTitle", {35, 70, 111, 48}},       {"LabelComment", {35, 115, 111, 48}},
        {"Title", {120, 70, 350, 48}},           {"Comment", {120, 115, 350, 48}},
        {"FadeTimeLineEdit", {615, 115, 115, 48}}, {"FadeTimeLabel", {615, 118, 115, 42}},
        {"OKButton", {709, 11, 80, 54}},         {"CancelButton", {11, 11, 80, 54}},
    };
    // Parts are looked up by object name, so the names belong to what this test fixes along with
    // the places.
    for (const auto& p : places) {
        QWidget* w = v->findChild<QWidget*>(QLatin1String(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.rect) << p.name;
    }
    EXPECT_EQ(v->fadeSwitch()->geometry(), QRect(492, 118, 112, 42));
    EXPECT_EQ(v->fadeSwitch()->title(), QString("FadeTime"));
    EXPECT_EQ(v->jumpButton()->geometry(), QRect(747, 126, 52, 51));
    // Both keyboards take the same place, from y 178 to the page's bottom at 178 + 256 = 434, so
    // just one of them may be visible at a time.
    EXPECT_EQ(v->textKeyboard()->geometry(), QRect(0, 178, 800, 256));
    EXPECT_EQ(v->numericKeyboard()->geometry(), QRect(0, 178, 800, 256));
    EXPECT_EQ(v->findChild<UIWidgets::PALabel*>("LabelTitle")->title(), QString("Title"));
    EXPECT_EQ(v->findChild<UIWidgets::PALabel*>("LabelComment")->title(), QString("Comment"));
    // Opened: the fade time as a label and no pad.
    EXPECT_FALSE(v->numericKeyboard()->isVisible());
    // The label lies inside the rectangle of the edit, x 615 and 115 wide for both. They take
    // turns: one shows the value, the other lets it be typed.
    EXPECT_TRUE(v->fadeTimeLabel()->isVisible());
    EXPECT_FALSE(v->fadeTimeEdit()->isVisible());
    EXPECT_EQ(holder->viewInfo().viewMemory().value("_StoreMode"), QVariant(true));
    focusField(v->titleEdit());
    EXPECT_TRUE(v->textKeyboard()->isVisible());
    const QImage shot = rig::grabWidget(*v, rig::outputDir(), QStringLiteral("keyboard_scene_store"));
    EXPECT_EQ(shot.size(), QSize(800, 434));
    // The keyboard's keys in their fill below the fields.
    EXPECT_TRUE(rig::allPixels(shot, QRect(183, 178 + 189, 3, 3), QColor("#0e0e0e")));
}

TEST_F(KeyboardSceneTest, TitleAndCommentTakeSixteenAndThirtyTwoCharacters) {
    View_KeyboardScene* v = openStore();
    ASSERT_NE(v, nullptr);
    focusField(v->titleEdit());
    type(*v->textKeyboard(), "abcdefghijklmnopq");
    // Seventeen letters are typed and the last, "q", is refused. The comment gets 34 digits and
    // drops the last two.
    EXPECT_EQ(v->titleEdit()->text(), QString("abcdefghijklmnop"));
    focusField(v->commentEdit());
    type(*v->textKeyboard(), "0123456789012345678901234567890123");
    EXPECT_EQ(v->commentEdit()->text(), QString("01234567890123456789012345678901"));
    // Enter moves from the title to the comment, the comment to the fade time.
    focusField(v->titleEdit());
    touch(v->textKeyboard()->key(Qt::Key_Enter));
    EXPECT_EQ(QApplication::focusWidget(), v->commentEdit()->lineEdit()->lineEdit());
    touch(v->textKeyboard()->key(Qt::Key_Enter));
    // Enter ends on the label and not on the edit. As the label takes no text from the full
    // keyboard, that keyboard is hidden.
    EXPECT_EQ(QApplication::focusWidget(), v->fadeTimeLabel());
    EXPECT_FALSE(v->textKeyboard()->isVisible());
}

// Each entry's Undo holds what was typed in it: a store's offered title
// (the last scene's) typed over does not come back; an edit's own title
// does, and nothing from an earlier entry reaches a later one.
TEST_F(KeyboardSceneTest, UndoBringsBackOnlyThisEntrysTexts) {
    // The third case is run after an edit of "Intro" and offers nothing, so an undo that brought
    // "Intro" back would show history left over from the entry before.
    struct Case {
        bool store;
        const char* offered;
        const char* afterUndo;
    } cases[] = {{true, "Intro", ""}, {false, "Intro", "Intro"}, {true, "", ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.store ? "store, offered " : "edit of ") + c.offered);
        View_KeyboardScene* v = open({{"_Mode", c.store}, {"_Bank", 0}, {"_Number", "A02"}, {"_Title", c.offered},
                                      {"_Comment", ""}});
        ASSERT_NE(v, nullptr);
        focusField(v->titleEdit());
        QLineEdit* inner = v->titleEdit()->lineEdit()->lineEdit();
        // Selecting first makes the typed word replace the offered title, so one undo has both the
        // typing and the replacement to take back.
        inner->selectAll();
        type(*v->textKeyboard(), "chorus");
        EXPECT_EQ(v->titleEdit()->text(), QString("chorus"));
        QTest::keyClick(inner, Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(v->titleEdit()->text(), QString(c.afterUndo));
        root->closeView("LayerIncoming", QString());
        // The same holder serves each case, so the page has to be gone before the next one is
        // opened.
        ASSERT_TRUE(closed());
    }
}

TEST_F(KeyboardSceneTest, OkStoresOnceAndClosesOrKeepsTheTextOnAFailure) {
    View_KeyboardScene* v = openStore("B07");
    ASSERT_NE(v, nullptr);
    // No title: refused, the page stays.
    ok(*v);
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_INVALID_NAME|Invalid Name!"}));
    // Opening in store mode may already have recorded a handle or a pull. rfind("store", 0) tests
    // for the prefix, so such calls do not count as a store.
    EXPECT_TRUE(scenes.calls.empty() || scenes.calls.back().rfind("store", 0) != 0);
    scenes.calls.clear();
    // A failing store keeps the user's text.
    focusField(v->titleEdit());
    type(*v->textKeyboard(), "intro");
    scenes.answer = (kerr_t)0x80000000;
    // Each repeated OK on one page in these tests follows a direct call of this, so that the
    // second touch does not depend on how long ago the first one was.
    v->timeoutButtonDisable();
    ok(*v);
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"store 0 B07 intro|"}));
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_CANNOT_STORE|Cannot Store!"}));
    EXPECT_EQ(v->titleEdit()->text(), QString("intro"));
    EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get());
    scenes.answer = 0;
    scenes.calls.clear();
    v->timeoutButtonDisable();
    ok(*v);
    // Nothing was typed again after the failure, so the same call with "intro" shows that the kept
    // text is what gets stored.
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"store 0 B07 intro|"}));
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_STORED_SCENE|SCENE Stored"}));
    EXPECT_TRUE(closed());
    EXPECT_TRUE(confirm->view() == nullptr);
}

TEST_F(KeyboardSceneTest, WithConfirmationOnOkAndTheStoreCommandAskFirst) {
    write(kConsoleSetup, "Preference/Confirmation/Store", KVariant(1u));
    View_KeyboardScene* v = open({{"_Mode", true}, {"_Bank", 1}, {"_Number", "B12"}, {"_Title", "Verse"},
                                  {"_Comment", "loud"}});
    ASSERT_NE(v, nullptr);
    ok(*v);
    ASSERT_TRUE(rig::pumpUntil([&] { return confirm->view() != nullptr; }, 3000));
    const UIWidgets::ViewOptions& asked = confirm->view()->lastOptions;
    // The count pins the options down completely: the five values to store, plus the view and the
    // layer that the confirmation is to close.
    EXPECT_EQ(asked.size(), 7);
    EXPECT_EQ(asked.value("_Mode").toString(), QString("store"));
    EXPECT_EQ(asked.value("_Bank").toInt(), 1);
    EXPECT_EQ(asked.value("_Number").toString(), QString("B12"));
    EXPECT_EQ(asked.value("_Title").toString(), QString("Verse"));
    EXPECT_EQ(asked.value("_Comment").toString(), QString("loud"));
    EXPECT_EQ(asked.value("_RequestCloseView").toString(), QString("View_KeyboardScene"));
    EXPECT_EQ(asked.value("_RequestCloseLayer").toString(), QString("LayerIncoming"));
    // Asking is not storing: the page stays open and no store reaches the double until somebody
    // confirms.
    EXPECT_TRUE(scenes.calls.empty() || scenes.calls.back().rfind("store", 0) != 0);
    EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get());
    (void)root->closeView("LayerConfirmation", QString());
    rig::pumpPosted();

    // The user-defined key's command runs the same commit.
    write(kConsoleSetup, "Preference/Confirmation/Store", KVariant(0u));
    // With confirmation switched off again the command stores at once, without a touch on OK. The
    // page still carries the values it was opened with, bank 1 and "B12".
    ASSERT_EQ(root->sendNotificationEvent({{"_Command_OK", "store"}}, "LayerIncoming", "View_KeyboardScene", false),
              0);
    EXPECT_EQ(scenes.calls.back(), std::string("store 1 B12 Verse|loud"));
    EXPECT_TRUE(closed());
}

TEST_F(KeyboardSceneTest, TheFadeTimeIsTypedInSecondsAndShownWithOneDecimal) {
    setFadeTime(1500);
    View_KeyboardScene* v = openStore();
    ASSERT_NE(v, nullptr);
    // The value is in milliseconds and the text in seconds, padded to four characters: 1500 gives
    // " 1.5" and 12000 gives "12.0".
    EXPECT_EQ(v->fadeTimeEdit()->text(), QString(" 1.5"));
    setFadeTime(12000);
    // The flag is the direction: true loads the edit from the parameter, false writes the edit's
    // text to the parameter.
    ASSERT_EQ(v->syncFadeTime(true), 0);
    EXPECT_EQ(v->fadeTimeEdit()->text(), QString("12.0"));
    // A digit on the focused label starts a new value on the pad.
    v->fadeTimeLabel()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(rig::pumpUntil([&] { return QApplication::focusWidget() == v->fadeTimeLabel(); }, 2000));
    QTest::keyClick(v->fadeTimeLabel(), Qt::Key_7, Qt::NoModifier);
    // The digit replaces the old "12.0" instead of being added to it, and the same key press swaps
    // the label for the edit and brings up the pad.
    EXPECT_EQ(v->fadeTimeEdit()->text(), QString("7"));
    EXPECT_TRUE(v->fadeTimeEdit()->isVisible());
    EXPECT_TRUE(v->numericKeyboard()->isVisible());
    EXPECT_FALSE(v->fadeTimeLabel()->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), v->fadeTimeEdit()->lineEdit()->lineEdit());
    // '.' on the label shows the current value instead.
    ASSERT_EQ(v->toggleFadeTime(View_KeyboardScene::FADE_TIME_LABEL), 0);
    EXPECT_EQ(QApplication::focusWidget(), v->fadeTimeLabel());
    QTest::keyClick(v->fadeTimeLabel(), Qt::Key_Period, Qt::NoModifier);
    // The 7 typed before is gone and the parameter's 12.0 is back, so going to the label by
    // toggleFadeTime() does not store what was typed.
    EXPECT_EQ(v->fadeTimeEdit()->text(), QString("12.0"));

    // Typed on the pad: 1.25 and Enter writes 1250 and goes to the title.
    touch(v->fadeTimeEdit()->clearButton());
    type(*v->numericKeyboard(), "1.25");
    EXPECT_EQ(v->fadeTimeEdit()->text(), QString("1.25"));
    touch(v->numericKeyboard()->key(Qt::Key_Enter));
    // 1.25 seconds times 1000. The display keeps one decimal, but the typed second decimal is
    // stored.
    EXPECT_EQ(fadeTime(), 1250u);
    EXPECT_EQ(QApplication::focusWidget(), v->titleEdit()->lineEdit()->lineEdit());
    EXPECT_TRUE(v->fadeTimeLabel()->isVisible());
    EXPECT_TRUE(v->textKeyboard()->isVisible());

    // A negative time is written as none, not as a huge unsigned one.
    ASSERT_EQ(v->toggleFadeTime(View_KeyboardScene::FADE_TIME_EDIT), 0);
    (void)v->fadeTimeEdit()->setText("-1");
    ASSERT_EQ(v->syncFadeTime(false), 0);
    EXPECT_EQ(fadeTime(), 0u);
    (void)v->fadeTimeEdit()->setText("abc");
    // Sets a value other than 0 first. The last result was already 0, so without this the check
    // could not show that "abc" was written as 0.
    setFadeTime(500);
    ASSERT_EQ(v->syncFadeTime(false), 0);
    EXPECT_EQ(fadeTime(), 0u);
}

TEST_F(KeyboardSceneTest, ShiftMakesAnEncoderTickExtendTheSelection) {
    View_KeyboardScene* v = openStore("A01", "chorus");
    ASSERT_NE(v, nullptr);
    focusField(v->titleEdit());
    QLineEdit* inner = v->titleEdit()->lineEdit()->lineEdit();
    // Position 6 is the end of "chorus". The tick without shift moves to 5, and the two with shift
    // reach 3 and select characters 3 and 4, "ru".
    inner->setCursorPosition(6);
    auto tick = [&] {
        UIWidgets::HUIEncoderEvent e(UIWidgets::PanelId(0), -1, 0, false);
        QCoreApplication::sendEvent(inner, &e);
    };
    tick();
    EXPECT_FALSE(inner->hasSelectedText());
    touch(v->textKeyboard()->key(Qt::Key_Shift));
    ASSERT_TRUE(v->textKeyboard()->isShifted());
    tick();
    tick();
    EXPECT_EQ(inner->selectedText(), QString("ru"));
    // Opening again releases the shift.
    (void)root->closeView("LayerIncoming", QString());
    ASSERT_TRUE(closed());
    v = openStore("A01", "chorus");
    EXPECT_FALSE(v->textKeyboard()->isShifted());
}

// A relation made on any channel of the three kinds closes a store; a
// cleared one does not, and an edit of the title stays whatever happens.
TEST_F(KeyboardSceneTest, AChannelRelationOnAnyChannelClosesAStoreButNotAnEdit) {
    struct Case {
        const char* path;
        unsigned int channel;
    };
    const Case cases[] = {{"InputChannel/Signal/Relation", 5}, {"Mix/Signal/Relation", 4},
                          {"Matrix/Signal/Relation", 1}};
    // Raised by one for each wait, so a marker left on the label by an earlier round cannot be
    // taken for the new one.
    unsigned int marker = 1000;
    // The view has taken every change written before the marker's when its
    // fade-time label shows the marker.
    auto settled = [&](View_KeyboardScene* v) {
        ++marker;
        // That a page does not close cannot be waited for directly. The marker is written on the
        // same way after the relation, so once the label shows it the relation has been handled,
        // and a page that is still open has ignored it.
        writeFromDeviceControl("ConsoleStatus", "GUI/View_ServiceScene/Fading/FadeTime", KVariant(marker));
        EXPECT_TRUE(rig::pumpUntil([&] { return v->fadeTimeLabel()->modelValueUInt(0) == marker; }, 5000));
        rig::pumpPosted();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        View_KeyboardScene* v = openStore();
        ASSERT_NE(v, nullptr);
        writeFromDeviceControl("Mixing", c.path, KVariant(0u), {c.channel});
        settled(v);
        EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get()) << "a cleared relation closed the store";
        // A nonzero relation on the channel. The write of 0 just before left the page open, so it
        // is the value that closes the store and not the mere change.
        writeFromDeviceControl("Mixing", c.path, KVariant(0x80u), {c.channel});
        EXPECT_TRUE(closed());
        // Cleared again so that the edit below starts without a relation and its own write of 0x80
        // is a real change.
        writeFromDeviceControl("Mixing", c.path, KVariant(0u), {c.channel});

        MMSFUNC::ListItemHandle handle;
        ASSERT_EQ(handle.set(5, "scene_A05"), 0);
        v = open({{"_Mode", false}, {"_Bank", 0}, {"_Number", "A05"}, {"_Title", "t"},
                  {"_Handle", QVariant::fromValue(handle)}});
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(holder->viewInfo().viewMemory().value("_StoreMode"), QVariant(false));
        writeFromDeviceControl("Mixing", c.path, KVariant(0x80u), {c.channel});
        settled(v);
        EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get()) << "a relation closed the title edit";
        writeFromDeviceControl("Mixing", c.path, KVariant(0u), {c.channel});
        (void)root->closeView("LayerIncoming", QString());
        ASSERT_TRUE(closed());
    }
}

TEST_F(KeyboardSceneTest, EditingRetitlesTheSceneOfTheHandle) {
    MMSFUNC::ListItemHandle handle;
    ASSERT_EQ(handle.set(5, "scene_A05"), 0);
    const UIWidgets::ViewOptions edit = {{"_Mode", false}, {"_Bank", 1}, {"_Number", "B05"}, {"_Title", "old"},
                                         {"_Comment", "c"}, {"_Handle", QVariant::fromValue(handle)}};
    View_KeyboardScene* v = open(edit);
    ASSERT_NE(v, nullptr);
    // An edit is given its handle, so the fade parameters are pulled for that scene straight away,
    // with no request for a handle.
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"pull 1 scene_A05"}));
    EXPECT_EQ(v->titleEdit()->text(), QString("old"));
    scenes.calls.clear();
    // A protected scene names its number and keeps the page.
    scenes.answer = (kerr_t)0x80000007;
    ok(*v);
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"edit 1 scene_A05 old|c"}));
    // The number in the message comes from the "_Number" option, B05, while the operation went to
    // the scene of the handle, "scene_A05". The two differ here so that a mix-up would show.
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_READONLY_SCENE|SCENE #B05 is Read Only!"}));
    EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get());
    scenes.answer = (kerr_t)0x80000003;
    v->timeoutButtonDisable();
    ok(*v);
    // Another error code gets the general message, without the scene's number. In both cases the
    // page stays for a further try.
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"}));
    scenes.answer = 0;
    v->timeoutButtonDisable();
    ok(*v);
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_GENERIC_DONE|Done"}));
    EXPECT_TRUE(closed());

    // Without a handle nothing can be edited: a failure, and the page stays.
    scenes.calls.clear();
    // The title is not empty, so the failure below comes from the missing handle and not from the
    // name check. Opening does not pull fade parameters either.
    v = open({{"_Mode", false}, {"_Bank", 0}, {"_Number", "A05"}, {"_Title", "x"}});
    ASSERT_NE(v, nullptr);
    ok(*v);
    EXPECT_EQ(warnings.take(), (std::vector<std::string>{"WMID_OPERATION_FAILED|Operation Failed!"}));
    EXPECT_TRUE(scenes.calls.empty());
    EXPECT_EQ(root->viewOnLayer("LayerIncoming"), holder.get());
}

TEST_F(KeyboardSceneTest, StoreModeLoadsTheLastScenesFadingAndJumpsToTheFadePage) {
    // The last scene differs from the one to be stored in both bank and number. Its letter b gives
    // bank 1, while the page is opened for A07 in bank 0.
    write(3, "Scene/LastScene", KVariant("b03", 3));
    View_KeyboardScene* v = openStore("A07");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(scenes.calls, (std::vector<std::string>{"handle 1 b03", "pull 1 scene_b03"}));
    touch(v->jumpButton());
    ASSERT_TRUE(rig::pumpUntil([&] { return fadePage->view() != nullptr && fadePage->view()->isVisible(); }, 3000));
    const UIWidgets::ViewOptions& asked = fadePage->view()->lastOptions;
    // The fade page gets the bank of the scene being stored, 0, and not bank 1 of the last scene
    // whose fading was loaded. A store has no handle yet, so none is passed on.
    EXPECT_EQ(asked.value("_Bank").toInt(), 0);
    EXPECT_EQ(asked.value("_StoreMode"), QVariant(true));
    EXPECT_FALSE(asked.contains("_Handle"));
    // The fade switch follows its parameter.
    ASSERT_GE(root->setModelValue(kFadeOn, KVariant(1u)), 0);
    rig::pumpPosted();
    EXPECT_EQ(v->fadeSwitch()->currentState(), 1);
    // Closing the page closes the fade page too.
    touch(v->cancelButton());
    EXPECT_TRUE(closed());
    // The fade page stands in another layer, so closing this page does not remove it by itself; it
    // has to be closed along with it.
    EXPECT_TRUE(rig::pumpUntil([&] { return root->viewOnLayer("LayerLibrary") == nullptr; }, 3000));
    // Opened from the user-defined key it clears the help layer.
    ASSERT_EQ(root->openView("View_HelpPage", {}), 0);
    rig::pumpPosted();
    // "_Reason" is what sets this opening apart from the others. With it, the help page opened
    // just before has to leave its layer.
    v = open({{"_Mode", true}, {"_Number", "A01"}, {"_Reason", "UDKScene"}});
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(rig::pumpUntil([&] { return root->viewOnLayer("LayerHelp") == nullptr; }, 3000));
}

}  // namespace
