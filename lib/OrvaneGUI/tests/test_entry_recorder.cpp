// The recorder's name entry page over the process-wide recorder file list
// and a scripted recorder board: renaming a file with its suffix kept,
// making a folder, the names refused before a request, the request the
// board refuses, and the page's withdrawal.
#include <QRegExpValidator>

#include "OrvaneGUI/Keyboard/View_KeyboardRecorder.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "WMSG/WarningManager.h"
#include "keyboard_fixture.h"
#include "recorder_page_fixture.h"
#include "warning_recorder.h"

namespace {

using ORVANE::View_KeyboardRecorder;
using recorderlist::Bytes;
using recorderlist::dir;
using recorderlist::wav;

// Fixture that adds the name entry page to the recorder page's setup. The attached storage holds
// Song1.wav, Other.wav and the folder Live, and the tests below rely on these names for renaming
// and for clashes.
class RecorderNameEntryTest : public recorderpage::RecorderPageTest {
protected:
    bool withNameEntry() const override { return true; }
    void SetUp() override {
        RecorderPageTest::SetUp();
        // The base SetUp returns after a fatal failure without stopping this one, so the list and
        // the port may not be usable beyond this point.
        if (HasFatalFailure()) return;
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        // The attaching itself causes traffic to the board. It is taken from the port right
        // afterwards, so a later take() returns just what the page asked for.
        ASSERT_NO_FATAL_FAILURE(attach({wav("Song1.wav"), wav("Other.wav"), dir("Live")}));
        (void)port.take();
    }
    // The callback is a member of the fixture, so it is unregistered before anything else is torn
    // down. The pending warnings are then cancelled one by one until the manager reports a
    // negative result.
    void TearDown() override {
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        RecorderPageTest::TearDown();
    }
    View_KeyboardRecorder* entry() const {
        return entryHolder ? qobject_cast<View_KeyboardRecorder*>(entryHolder->instance()) : nullptr;
    }
    // Opens the page; null when the opening failed.
    View_KeyboardRecorder* openEntry(const char* mode, const char* fileName = nullptr) {
        UIWidgets::ViewOptions o;
        // Both options are left out when null, so a test can open the page with the mode missing
        // altogether as well as with an unknown one.
        if (mode != nullptr) o[QStringLiteral("_EditMode")] = QString::fromLatin1(mode);
        if (fileName != nullptr) o[QStringLiteral("_FileName")] = QString::fromUtf8(fileName);
        if (root->openView(QStringLiteral("View_KeyboardRecorder"), o) < 0) return nullptr;
        View_KeyboardRecorder* v = entry();
        EXPECT_NE(v, nullptr);
        if (v == nullptr) return nullptr;
        // A stopped animation alone is not enough, because it is also stopped before the slide
        // begins; the final position has to be reached too.
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped && v->pos() == QPoint(0, 46); },
            5000));
        rig::pumpPosted();
        return v;
    }
    bool entryOpen() {
        const UIWidgets::ViewHolder* h = root->viewOnLayer("LayerIncoming");
        return h != nullptr && h->viewInfo().viewName() == QLatin1String("View_KeyboardRecorder");
    }
    // Off its layer and slid out.
    bool entryClosed() {
        return rig::pumpUntil(
            [&] { return root->viewOnLayer("LayerIncoming") == nullptr && (entry() == nullptr || !entry()->isVisible()); },
            5000);
    }
    // Enters the name and confirms on the keyboard's Enter key.
    void enter(View_KeyboardRecorder& v, const QString& name) {
        // The text is set directly, and only the confirmation goes through the on-screen keyboard.
        // If the field refuses the text, the check leaves this helper before Enter is touched.
        ASSERT_EQ(v.nameEdit()->setText(name), 0);
        keyboardtest::touch(v.keyboard()->key(Qt::Key_Enter));
        rig::pumpPosted();
    }
    // Searches the raw bytes of a frame for the text, so the tests do not depend on where in the
    // frame a name is placed. The string is built from the byte range, so zero bytes do not cut it
    // short.
    static bool carries(const Bytes& frame, const std::string& text) {
        return std::string(frame.begin(), frame.end()).find(text) != std::string::npos;
    }

    guitest::WarningRecorder warnings;
};

TEST_F(RecorderNameEntryTest, RenameKeepsTheSuffixAndAsksTheBoard) {
    View_KeyboardRecorder* v = openEntry("rename", "Song1.wav");
    ASSERT_NE(v, nullptr);
    // The name is split at the suffix: "Song1" can be edited, while ".wav" stands beside the field
    // as a label and is put back when the rename is sent.
    EXPECT_EQ(v->nameEdit()->text(), QStringLiteral("Song1"));
    EXPECT_EQ(v->suffixLabel()->title(), QStringLiteral(".wav"));
    EXPECT_EQ(v->captionLabel()->title(), QStringLiteral("File Name"));
    EXPECT_EQ(v->captionLabel()->geometry(), QRect(100, 80, 150, 50));
    EXPECT_EQ(v->nameEdit()->geometry(), QRect(250, 80, 300, 50));
    EXPECT_EQ(v->suffixLabel()->geometry(), QRect(550, 80, 100, 50));
    EXPECT_EQ(rig::grabWidget(*v, rig::outputDir(), "recorder_name_entry").size(), QSize(800, 434));

    // The same name again: closed, nothing asked.
    enter(*v, QStringLiteral("Song1"));
    ASSERT_TRUE(entryClosed());
    // An unchanged name is not treated as a clash with the existing file: the page closes as if
    // confirmed, but the board gets no request.
    EXPECT_TRUE(port.take().empty());

    v = openEntry("rename", "Song1.wav");
    ASSERT_NE(v, nullptr);
    // The blanks around the name are cut off before the suffix is added, so "  Take2 " has to
    // reach the board as "Take2.wav".
    enter(*v, QStringLiteral("  Take2 "));
    ASSERT_TRUE(entryClosed());
    const std::vector<Bytes> sent = port.take();
    // Checked as fatal, because the lines below read the first frame and must not do so on an
    // empty list. Byte 5 of the frame carries the command.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][5], RecPlay::RECPLAY_CMD_RENAME_FILE);
    EXPECT_TRUE(carries(sent[0], "Song1.wav") && carries(sent[0], "Take2.wav"));
    EXPECT_TRUE(warnings.take().empty());
}

TEST_F(RecorderNameEntryTest, MakeDirAsksTheBoardForTheTrimmedName) {
    View_KeyboardRecorder* v = openEntry("makeDir");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->captionLabel()->title(), QStringLiteral("Directory Name"));
    EXPECT_TRUE(v->nameEdit()->text().isEmpty());
    EXPECT_TRUE(v->suffixLabel()->title().isEmpty());
    enter(*v, QStringLiteral(" Takes "));
    ASSERT_TRUE(entryClosed());
    const std::vector<Bytes> sent = port.take();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0][5], RecPlay::RECPLAY_CMD_MAKE_DIR);
    // Finding "Takes" would also succeed for the untrimmed name, so the second search makes sure
    // that the leading blank is gone.
    EXPECT_TRUE(carries(sent[0], "Takes") && !carries(sent[0], " Takes"));
}

TEST_F(RecorderNameEntryTest, RefusedNamesWarnAndKeepThePageOpen) {
    // Blanks alone count as an empty name, and a dot at the front or, for a folder, at the end is
    // refused. "Other" clashes because the kept suffix turns it into the existing Other.wav;
    // "Live" clashes with the folder.
    const struct {
        const char* mode;
        const char* name;
        const char* warning;
    } rows[] = {
        {"rename", "", "WMID_INVALID_NAME"},        {"rename", "   ", "WMID_INVALID_NAME"},
        {"rename", ".hidden", "WMID_INVALID_NAME"}, {"rename", "Other", "WMID_FILE_EXIST_ERROR"},
        {"makeDir", ".git", "WMID_INVALID_NAME"},   {"makeDir", "Live.", "WMID_INVALID_NAME"},
        {"makeDir", "Live", "WMID_FILE_EXIST_ERROR"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::string(r.mode) + " '" + r.name + "'");
        View_KeyboardRecorder* v = openEntry(r.mode, "Song1.wav");
        ASSERT_NE(v, nullptr);
        (void)warnings.take();
        enter(*v, QString::fromUtf8(r.name));
        EXPECT_EQ(warnings.take(), std::vector<std::string>({r.warning}));
        EXPECT_TRUE(entryOpen());
        // The names are judged against the file list already at hand, so no frame may have gone
        // out by the time the warning appears.
        EXPECT_TRUE(port.take().empty());
        (void)root->closeView("LayerIncoming", QString());
        // The page has to be fully gone before the next row opens it again, since all rows share
        // the one page.
        ASSERT_TRUE(entryClosed());
    }
    // A file without a suffix cannot keep one.
    View_KeyboardRecorder* v = openEntry("rename", "README");
    ASSERT_NE(v, nullptr);
    enter(*v, QStringLiteral("Notes"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_INVALID_NAME"}));
    EXPECT_TRUE(entryOpen());
}

TEST_F(RecorderNameEntryTest, RequestTheListRefusesStaysSilentAndOpen) {
    // A folder change still unanswered: the list takes no other request.
    ASSERT_EQ(list->changeDirectory("Live"), 0);
    (void)port.take();
    View_KeyboardRecorder* v = openEntry("makeDir");
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    // "Takes" is a name the page accepts elsewhere, so what keeps it open here is the list, still
    // busy with the folder change. No name is at fault, and therefore no warning is expected.
    enter(*v, QStringLiteral("Takes"));
    EXPECT_TRUE(entryOpen());
    EXPECT_TRUE(warnings.take().empty());
    EXPECT_TRUE(port.take().empty());
}

TEST_F(RecorderNameEntryTest, OpeningNeedsAKnownModeAndSetsLengthsAndKeys) {
    EXPECT_EQ(openEntry(nullptr), nullptr);
    EXPECT_EQ(openEntry("copy"), nullptr);
    rig::pumpPosted();
    EXPECT_EQ(root->viewOnLayer("LayerIncoming"), nullptr);

    // A rename leaves room for the suffix: 251 characters and the four of ".wav" make 255, the
    // full length allowed for a folder name.
    const struct {
        const char* mode;
        int longest;
    } modes[] = {{"rename", 251}, {"makeDir", 255}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        View_KeyboardRecorder* v = openEntry(m.mode, "Song1.wav");
        ASSERT_NE(v, nullptr);
        const QValidator* validator = v->nameEdit()->lineEdit()->lineEdit()->validator();
        ASSERT_NE(validator, nullptr);
        // The validator takes both the text and the cursor position by reference, so each needs a
        // variable of its own.
        int at = 0;
        QString text(m.longest, QLatin1Char('a'));
        EXPECT_EQ(validator->validate(text, at), QValidator::Acceptable);
        text += QLatin1Char('a');
        // One character too many must be Invalid and not Intermediate, because a Qt line edit
        // still lets an Intermediate text be typed.
        EXPECT_EQ(validator->validate(text, at), QValidator::Invalid);
        text = QStringLiteral("a:b");
        EXPECT_EQ(validator->validate(text, at), QValidator::Invalid);
        // The nine excluded characters' keys are off in both shift states.
        const QString excluded = QStringLiteral("\\/:*?\"<>|");
        // Collects the excluded characters that really occur on the keyboard. Without it the loops
        // would also pass if no such key existed.
        QSet<QChar> seen;
        for (bool shift : {false, true}) {
            // Shifting changes the titles of the keys, so the excluded characters have to be
            // looked for again in each state.
            ASSERT_EQ(v->keyboard()->setShifted(shift), 0);
            for (UIWidgets::PAButton* key : v->keyboard()->findChildren<UIWidgets::PAButton*>()) {
                if (key->title().size() != 1) continue;
                const bool isExcluded = excluded.contains(key->title()[0]);
                EXPECT_EQ(key->isEnabled(), !isExcluded) << key->title().toStdString();
                if (isExcluded) seen.insert(key->title()[0]);
            }
        }
        EXPECT_FALSE(seen.isEmpty());
        (void)root->closeView("LayerIncoming", QString());
        ASSERT_TRUE(entryClosed());
    }
}

TEST_F(RecorderNameEntryTest, WithdrawsForRecordingAndALostStorage) {
    UIWidgets::ViewOptions gone;
    gone[QStringLiteral("_NotificationType")] = QStringLiteral("_USBConnectionStatus");
    gone[QStringLiteral("_USBConnectorName")] = QStringLiteral("_RecPlay");
    gone[QStringLiteral("_Status")] = QStringLiteral("_Disconnect");
    // Copied once the first notification is complete, so the two differ in the connector's name
    // alone and the different answers must come from it.
    UIWidgets::ViewOptions saveLoadGone = gone;
    saveLoadGone[QStringLiteral("_USBConnectorName")] = QStringLiteral("_SaveLoad");

    View_KeyboardRecorder* v = openEntry("makeDir");
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->eventNotification(saveLoadGone), UIWidgets::RES_IGNORED);
    // The recorder's own connector is answered with RES_NONE and closes the page. The view object
    // survives the closing, and the same notification is then ignored because the page is hidden.
    EXPECT_EQ(v->eventNotification(gone), UIWidgets::RES_NONE);
    ASSERT_TRUE(entryClosed());
    EXPECT_EQ(v->eventNotification(gone), UIWidgets::RES_IGNORED) << "hidden";

    v = openEntry("makeDir");
    ASSERT_NE(v, nullptr);
    // The signal's argument decides: false leaves the page open, and only true withdraws it.
    emit list->blinkRecPrepare(false);
    rig::pumpPosted();
    EXPECT_TRUE(entryOpen());
    emit list->blinkRecPrepare(true);
    ASSERT_TRUE(entryClosed());

    // Types 2 and 3 while the recorder plays, records or pauses on its storage.
    ASSERT_EQ(data().setState(RecPlay::RECPLAY_HOST_STATE_NORMAL), 0u);
    ASSERT_EQ(data().setMode(RecPlay::RECPLAY_MODE_USB_STORAGE), 0u);
    // Both conditions have to hold for a withdrawal. Type 2 with a stopped transport stays open,
    // and so do types 1 and 4 even while the recorder records or plays.
    const struct {
        int type;
        RecPlay::TRANSPORT transport;
        bool withdraws;
    } rows[] = {{2, RecPlay::TRANSPORT_PLAY, true},  {3, RecPlay::TRANSPORT_REC, true},
                {2, RecPlay::TRANSPORT_PAUSE, true}, {2, RecPlay::TRANSPORT_STOP, false},
                {1, RecPlay::TRANSPORT_REC, false},  {4, RecPlay::TRANSPORT_PLAY, false}};
    for (const auto& r : rows) {
        // Puts both values into one number for the failure message: the type in the tens and the
        // transport in the units.
        SCOPED_TRACE(r.type * 10 + (int)r.transport);
        v = openEntry("makeDir");
        ASSERT_NE(v, nullptr);
        // The transport changes only once the page is open, and notifyRecPlay then reports it. The
        // value stays for the next row, so the page also has to open while the recorder is still
        // playing, recording or paused.
        ASSERT_EQ(data().setTransport(r.transport, false), 0u);
        v->notifyRecPlay(r.type);
        rig::pumpPosted();
        if (r.withdraws) {
            EXPECT_TRUE(entryClosed());
        } else {
            EXPECT_TRUE(entryOpen());
            (void)root->closeView("LayerIncoming", QString());
            ASSERT_TRUE(entryClosed());
        }
    }
    (void)data().setTransport(RecPlay::TRANSPORT_STOP, false);
}

}  // namespace
