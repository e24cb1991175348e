// The storage entry page over the scratch storage of a running device
// control: each mode's fields, save as with its trimming and the questions
// it hands on, renames and new folders, the format's file system and label,
// Enter in the name, and the withdrawal when the medium goes.
#include <QRegExpValidator>
#include <QTest>

#include "OrvaneGUI/Keyboard/View_KeyboardSaveLoad.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "saveload_fixture.h"

namespace {

using ORVANE::View_KeyboardSaveLoad;
using saveloadtest::FileItemCache;
using saveloadtest::FileItemCacheList;
using saveloadtest::View_ConfirmProgressBarSaveLoad;
using saveloadtest::View_ConfirmSaveLoad;
using saveloadtest::kProgressView;
using saveloadtest::kQuestionView;
using UIWidgets::ViewOptions;

// Drives the page through the root as a user would: openEntry() opens it with a set of options,
// done() types a name and confirms, and question() or warnings shows how the page answered.
// closeEntry() has to run between openings, so that the next one starts from an empty
// LayerIncoming. root, holders, warnings and m_Storage come from the base fixture.
class StorageEntryTest : public saveloadtest::SaveLoadTest {
protected:
    View_KeyboardSaveLoad* entry() {
        // The holder is found by view name and its instance may still be missing. qobject_cast
        // turns a null instance or one of another class into null, so callers have one case to
        // test for.
        for (auto& h : holders)
            if (h->viewInfo().viewName() == QLatin1String("View_KeyboardSaveLoad"))
                return qobject_cast<View_KeyboardSaveLoad*>(h->instance());
        return nullptr;
    }
    // Turns the brace list into view options. A C string becomes a QString inside the QVariant,
    // and a key given twice keeps its last value.
    static ViewOptions with(std::initializer_list<std::pair<const char*, QVariant>> keys) {
        ViewOptions o;
        for (const auto& k : keys) o[QLatin1String(k.first)] = k.second;
        return o;
    }
    // Opens the page; null when the opening failed.
    View_KeyboardSaveLoad* openEntry(const ViewOptions& options) {
        // A negative result means the root refused the view. This returns null without recording a
        // failure, because the unknown-mode test expects it. A page that opened but has no
        // instance is a failure and is recorded just below.
        if (root->openView(QStringLiteral("View_KeyboardSaveLoad"), options) < 0) return nullptr;
        View_KeyboardSaveLoad* v = entry();
        EXPECT_NE(v, nullptr);
        if (v == nullptr) return nullptr;
        // Both conditions are needed: an animation that has not begun also reports Stopped, so the
        // resting position (0, 46) proves that the slide has finished.
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return v->slideAnimation().state() == QAbstractAnimation::Stopped && v->pos() == QPoint(0, 46); },
            5000));
        rig::pumpPosted();
        return v;
    }
    // Asks the layer and not the widget, so a page that was taken off the layer counts as closed
    // here even while it is still visible. entryClosed() adds the visibility check.
    bool entryOpen() {
        const UIWidgets::ViewHolder* h = root->viewOnLayer(QStringLiteral("LayerIncoming"));
        return h != nullptr && h->viewInfo().viewName() == QLatin1String("View_KeyboardSaveLoad");
    }
    bool entryClosed() {
        return rig::pumpUntil(
            [&] {
                // The null check comes before isVisible(), so a holder that has dropped its
                // instance also counts as closed.
                return !entryOpen() && (entry() == nullptr || !entry()->isVisible());
            },
            5000);
    }
    // The result of closeView() is ignored, and only the wait decides whether the page is gone.
    // The ASSERT leaves just this helper, so the calling test runs on after a failure.
    void closeEntry() {
        (void)root->closeView(QStringLiteral("LayerIncoming"), QString());
        ASSERT_TRUE(entryClosed());
    }
    // The question on the confirmation layer, once it shows.
    View_ConfirmSaveLoad* question() { return shown<View_ConfirmSaveLoad>(kQuestionView); }
    // Takes the question away without answering it, so what it asked about is not carried out and
    // the entry page remains for the next step.
    void closeQuestion() {
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        ASSERT_TRUE(confirmationClosed());
    }
    // Sets the name and confirms (OK).
    void done(View_KeyboardSaveLoad& v, const QString& name) {
        // If the text is not taken, the helper returns before onDone(), so the page is not
        // confirmed with an old name. Blank names and names with a leading dot must also be taken
        // here, since it is onDone() that is meant to refuse them.
        ASSERT_EQ(v.nameEdit()->setText(name), 0);
        (void)v.onDone();
        // Delivers the events posted by onDone() before the caller looks at warnings and layers.
        rig::pumpPosted();
    }
    // True for files and folders alike; a stat() that fails for whatever reason counts as absent.
    // The struct keyword is required because the function of the same name hides the type.
    bool exists(const std::string& name) {
        struct stat st;
        return stat((m_Storage + "/" + name).c_str(), &st) == 0;
    }
    std::string handleName(const QVariant& v) { return v.value<MMSFUNC::ListItemHandle>().fileName(); }
};

TEST_F(StorageEntryTest, EachModeShowsItsFieldsAndUnknownModesFail) {
    const QVariant usb = QVariant::fromValue(ORVANE::StorageInfo());
    // One row for each mode. The caption rectangles differ in width but share their right edge: 50
    // + 111 and 25 + 136 both give 161, four pixels before the name field at 165.
    const struct {
        const char* mode;
        const char* caption;
        QRect captionRect;
        const char* pattern;
        bool comment;
        bool extension;
        bool format;
        const char* text;
    } rows[] = {
        {"saveas", "File Name", QRect(50, 75, 111, 48), View_KeyboardSaveLoad::kProjectNamePattern, true, true, false,
         ""},
        {"edit", "File Name", QRect(50, 75, 111, 48), View_KeyboardSaveLoad::kProjectNamePattern, true, true, false,
         "show"},
        {"renameDir", "Directory Name", QRect(25, 75, 136, 48), View_KeyboardSaveLoad::kOtherNamePattern, false,
         false, false, "show"},
        {"renameOtherFile", "File Name", QRect(50, 75, 111, 48), View_KeyboardSaveLoad::kOtherNamePattern, false,
         false, false, "show"},
        {"mkdir", "Directory Name", QRect(25, 75, 136, 48), View_KeyboardSaveLoad::kOtherNamePattern, false, false,
         false, ""},
        {"format", "Volume Label", QRect(25, 75, 136, 48), View_KeyboardSaveLoad::kVolumeLabelPattern, false, false,
         true, "USB"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        // Every mode gets the same five options, so differences between rows come from the mode
        // alone. "show" appears in edit and in the two renames, while saveas and mkdir must ignore
        // it, and format takes "USB" from _VolumeLabel.
        View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", r.mode},
                                                   {"_Name", "show"},
                                                   {"_Comment", "notes"},
                                                   {"_VolumeLabel", "USB"},
                                                   {"_TargetStorage", usb}}));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->nameLabel()->title(), QString::fromLatin1(r.caption));
        EXPECT_EQ(v->nameLabel()->geometry(), r.captionRect);
        EXPECT_EQ(v->nameEdit()->text(), QString::fromLatin1(r.text));
        EXPECT_TRUE(v->nameEdit()->isVisible());
        // The name field wraps a second widget, which in turn holds the QLineEdit with the
        // validator. The cast gives null both for no validator and for one of another kind.
        const auto* validator = qobject_cast<const QRegExpValidator*>(v->nameEdit()->lineEdit()->lineEdit()->validator());
        ASSERT_NE(validator, nullptr);
        EXPECT_EQ(validator->regExp().pattern(), QString::fromLatin1(r.pattern));
        EXPECT_EQ(v->commentLabel()->isVisible(), r.comment);
        EXPECT_EQ(v->commentEdit()->isVisible(), r.comment);
        // Checked in the modes that hide the comment too: a comment passed in the options must not
        // linger in a hidden field.
        EXPECT_EQ(v->commentEdit()->text(), QString::fromLatin1(QByteArray(r.mode) == "edit" ? "notes" : ""));
        EXPECT_EQ(v->extensionLabel()->isVisible(), r.extension);
        EXPECT_EQ(v->formatBase()->isVisible(), r.format);
        EXPECT_EQ(v->nameEdit()->geometry(), QRect(165, 72, 565, 50));
        if (r.comment) EXPECT_EQ(v->commentEdit()->geometry(), QRect(165, 120, 565, 50));
        // The page rests at y 46, so its 434 rows end at 480.
        if (QByteArray(r.mode) == "saveas")
            EXPECT_EQ(rig::grabWidget(*v, rig::outputDir(), "storage_entry_saveas").size(), QSize(800, 434));
        if (r.format) (void)rig::grabWidget(*v, rig::outputDir(), "storage_entry_format");
        closeEntry();
    }
    // A project name leaves room for ".rv8f" in 255 characters.
    QRegExpValidator project{QRegExp(QLatin1String(View_KeyboardSaveLoad::kProjectNamePattern))};
    // validate() takes the text and the cursor position by non-const reference, so both have to be
    // named variables and a literal cannot be passed.
    int at = 0;
    QString name(250, QLatin1Char('a'));
    EXPECT_EQ(project.validate(name, at), QValidator::Acceptable);
    name += QLatin1Char('a');
    // Invalid and not Intermediate: a line edit refuses input that is Invalid, so the 251st
    // character cannot be typed at all.
    EXPECT_EQ(project.validate(name, at), QValidator::Invalid);
    QRegExpValidator label{QRegExp(QLatin1String(View_KeyboardSaveLoad::kVolumeLabelPattern))};
    // Five labels hold one forbidden character each. The last has only plain letters, twelve of
    // them, and is refused for its length.
    for (const char* bad : {"A*B", "A[B", "A]B", "A\\B", "A\"B", "ABCDEFGHIJKL"}) {
        QString text = QString::fromLatin1(bad);
        EXPECT_EQ(label.validate(text, at), QValidator::Invalid) << bad;
    }
    QString good = QStringLiteral("MY USB-1");
    EXPECT_EQ(label.validate(good, at), QValidator::Acceptable);

    // No mode or an unknown one: the opening fails.
    for (const char* mode : {"", "SaveAs", "load"}) {
        SCOPED_TRACE(mode);
        ViewOptions o = with({{"_Name", "x"}});
        if (mode[0] != '\0') o[QStringLiteral("_Mode")] = QString::fromLatin1(mode);
        EXPECT_EQ(openEntry(o), nullptr);
        rig::pumpPosted();
        // Events are pumped first, so a page that was opened late by a posted event would be
        // noticed.
        EXPECT_FALSE(entryOpen());
    }
}

TEST_F(StorageEntryTest, SaveAsTrimsLeadingBlanksAndAsksBeforeReplacing) {
    // A blank name is refused in every naming mode.
    for (const char* mode : {"saveas", "edit", "renameDir", "renameOtherFile", "mkdir"}) {
        SCOPED_TRACE(mode);
        View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", mode}, {"_Name", "x"}}));
        ASSERT_NE(v, nullptr);
        (void)warnings.take();
        done(*v, QStringLiteral("   "));
        // take() hands over the collected warnings and empties the list. Comparing with a list of
        // one also catches a second, unwanted warning.
        EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_INVALID_NAME"}));
        // Once the leading blank is dropped, ".dot" is left, and a name that begins with a dot is
        // refused like an empty one.
        done(*v, QStringLiteral(" .dot"));
        EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_INVALID_NAME"}));
        EXPECT_TRUE(entryOpen());
        closeEntry();
    }

    View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", "saveas"}}));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->commentEdit()->setText(QStringLiteral("first night")), 0);
    // The two leading blanks are cut, so the file appears as "My Show.rv8f".
    done(*v, QStringLiteral("  My Show"));
    View_ConfirmProgressBarSaveLoad* p = shown<View_ConfirmProgressBarSaveLoad>(kProgressView);
    ASSERT_NE(p, nullptr);
    // "Saving..." is nine characters long; the text after it is left open.
    EXPECT_EQ(message(*p).left(9), QStringLiteral("Saving..."));
    EXPECT_TRUE(entryClosed());
    // The page has closed by now but the save may still be running, so the file is waited for. The
    // progress view must then go too, or it would still be on the confirmation layer when the next
    // name is confirmed.
    ASSERT_TRUE(rig::pumpUntil([&] { return exists("My Show.rv8f"); }, 20000));
    ASSERT_TRUE(confirmationClosed(10000));

    // Trailing blanks and dots are the name's own.
    v = openEntry(with({{"_Mode", "saveas"}}));
    ASSERT_NE(v, nullptr);
    // Save as cuts only at the front, so this gives "Live.. .rv8f". The same text given to a
    // folder rename becomes "Live", as the next test shows.
    done(*v, QStringLiteral("Live.. "));
    ASSERT_TRUE(confirmationClosed(20000));
    EXPECT_TRUE(rig::pumpUntil([&] { return exists("Live.. .rv8f"); }, 20000));

    // Over the saved project: the replace question, the page stays behind it.
    rescan();
    v = openEntry(with({{"_Mode", "saveas"}}));
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->commentEdit()->setText(QStringLiteral("second night")), 0);
    done(*v, QStringLiteral("My Show"));
    View_ConfirmSaveLoad* q = question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->saveLoadType(), View_ConfirmSaveLoad::type_save);
    // The question carries the view and layer that are to close, which is how the page can stay
    // open until the answer is given.
    EXPECT_EQ(q->requestCloseView(), QStringLiteral("View_KeyboardSaveLoad"));
    EXPECT_EQ(q->requestCloseLayer(), QStringLiteral("LayerIncoming"));
    EXPECT_TRUE(entryOpen());
    // Left unanswered, so the page stays and v can be used again for the protected file.
    closeQuestion();

    // Protected: a warning only.
    ASSERT_EQ(chmod((m_Storage + "/My Show.rv8f").c_str(), 0444), 0);
    // The permission was changed directly on the disk, so the storage is read again before the
    // same name is confirmed.
    rescan();
    (void)warnings.take();
    done(*v, QStringLiteral("My Show"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_FILE_PROTECTED_ERROR"}));
    rig::pumpPosted();
    // A protected file gets no replace question at all: the warning is the whole answer.
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    EXPECT_TRUE(entryOpen());
}

TEST_F(StorageEntryTest, RenameAndMakeDirDropTrailingDotsAndBlanks) {
    // The folders and the file are put on the disk first and read in by rescan(), because the
    // handles below can only be looked up for items the cache knows.
    ASSERT_EQ(mkdir((m_Storage + "/Songs").c_str(), 0755), 0);
    ASSERT_EQ(mkdir((m_Storage + "/Taken").c_str(), 0755), 0);
    put("notes.txt");
    rescan();
    MMSFUNC::ListItemHandle songs, notes;
    // isExist() also fills in the handle, which is what the rename modes receive as _Handle to
    // tell which item is meant.
    ASSERT_TRUE(FileItemCacheList::isExist("Songs", FileItemCache::type_directory, songs));
    ASSERT_TRUE(FileItemCacheList::isExist("notes.txt", FileItemCache::type_other, notes));

    // The same name after trimming: closed, nothing renamed, no warning.
    View_KeyboardSaveLoad* v =
        openEntry(with({{"_Mode", "renameDir"}, {"_Name", "Songs"}, {"_Handle", QVariant::fromValue(songs)}}));
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    // Cutting the blank in front and the dots and blank behind leaves "Songs", the name the folder
    // already has.
    done(*v, QStringLiteral(" Songs.. "));
    EXPECT_TRUE(entryClosed());
    EXPECT_TRUE(warnings.take().empty());

    v = openEntry(with({{"_Mode", "renameDir"}, {"_Name", "Songs"}, {"_Handle", QVariant::fromValue(songs)}}));
    ASSERT_NE(v, nullptr);
    // The clash leaves the folder untouched and the page open, so the same page and handle serve
    // for the second try below.
    done(*v, QStringLiteral("Taken"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_FILE_EXIST_ERROR"}));
    EXPECT_TRUE(entryOpen());
    done(*v, QStringLiteral("Live.. "));
    EXPECT_TRUE(entryClosed());
    // Requiring the old name to be gone as well tells a rename from a copy.
    EXPECT_TRUE(rig::pumpUntil([&] { return exists("Live") && !exists("Songs"); }, 5000));

    v = openEntry(with({{"_Mode", "renameOtherFile"}, {"_Name", "notes.txt"}, {"_Handle", QVariant::fromValue(notes)}}));
    ASSERT_NE(v, nullptr);
    // Only the dot at the end goes; the one inside "setlist.txt" is part of the name.
    done(*v, QStringLiteral("setlist.txt."));
    EXPECT_TRUE(entryClosed());
    EXPECT_TRUE(rig::pumpUntil([&] { return exists("setlist.txt") && !exists("notes.txt"); }, 5000));

    v = openEntry(with({{"_Mode", "mkdir"}}));
    ASSERT_NE(v, nullptr);
    done(*v, QStringLiteral("Taken"));
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_FILE_EXIST_ERROR"}));
    // Dots and blanks are mixed at the end, so cutting has to go on until neither is left: "Encore
    // . " to "Encore ." to "Encore " to "Encore". A single pass for each kind could stop one blank
    // early.
    done(*v, QStringLiteral("  Encore . "));
    EXPECT_TRUE(entryClosed());
    EXPECT_TRUE(rig::pumpUntil([&] { return exists("Encore"); }, 5000));
    // Covers both renames and the new folder: after the two expected clashes nothing else may have
    // warned.
    EXPECT_TRUE(warnings.take().empty());

    // The recorder's folder: the rename goes through the question.
    rescan();
    MMSFUNC::ListItemHandle live;
    ASSERT_TRUE(FileItemCacheList::isExist("Live", FileItemCache::type_directory, live));
    // _ChangeRootDir is what sends this rename through a question; the earlier ones left it out
    // and were carried out at once. The handle is looked up afresh because the folder has been
    // renamed and rescanned since.
    v = openEntry(with({{"_Mode", "renameDir"},
                        {"_Name", "Live"},
                        {"_Handle", QVariant::fromValue(live)},
                        {"_ChangeRootDir", true}}));
    ASSERT_NE(v, nullptr);
    done(*v, QStringLiteral("Shows"));
    View_ConfirmSaveLoad* q = question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->saveLoadType(), View_ConfirmSaveLoad::type_confirmRename);
    EXPECT_EQ(message(*q), QStringLiteral("Rename?\nLive is Used in Recorder.\nRecorder will change to root directory."));
    EXPECT_TRUE(entryOpen());
    // Nothing on the disk may change before the question is answered.
    EXPECT_TRUE(exists("Live"));
    // Answering the question does the rename and closes both the question and the page behind it.
    q->done();
    EXPECT_TRUE(confirmationClosed());
    EXPECT_TRUE(entryClosed());
    EXPECT_TRUE(rig::pumpUntil([&] { return exists("Shows") && !exists("Live"); }, 5000));
}

TEST_F(StorageEntryTest, FormatOffersTheFileSystemsAndChecksTheLabel) {
    ORVANE::StorageInfo fat;
    fat.device = "sda";
    fat.fileSystem = "vfat";
    // Index 0 is FAT32 and 1 is exFAT. The medium reports vfat in both rows, but with FAT32 not
    // enabled the page has to start on exFAT and disable the FAT32 button.
    const struct {
        bool enableFat32;
        int index;
        bool fat32Enabled;
    } rows[] = {{false, 1, false}, {true, 0, true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.enableFat32);
        View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", "format"},
                                                   {"_VolumeLabel", "USB"},
                                                   {"_EnableFat32", r.enableFat32},
                                                   {"_TargetStorage", QVariant::fromValue(fat)}}));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->fileSystemIndex(), r.index);
        EXPECT_EQ(v->fat32Button()->isEnabled(), r.fat32Enabled);
        // Together with the next check this shows that exactly one of the two buttons is lit, and
        // that it is the one the index names.
        EXPECT_EQ(v->fat32Button()->currentState(), r.index == 0 ? 1 : 0);
        EXPECT_EQ(v->exFatButton()->currentState(), r.index == 1 ? 1 : 0);
        closeEntry();
    }
    // exFAT picked over the medium's FAT32; OK asks with it.
    View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", "format"},
                                               {"_VolumeLabel", "USB"},
                                               {"_EnableFat32", true},
                                               {"_TargetStorage", QVariant::fromValue(fat)}}));
    ASSERT_NE(v, nullptr);
    // The handler is told which button was pressed by its pointer, so it is called directly here
    // without a click.
    v->pressedFormat(v->exFatButton());
    EXPECT_EQ(v->fat32Button()->currentState(), 0);
    EXPECT_EQ(v->exFatButton()->currentState(), 1);
    done(*v, QStringLiteral("STAGE"));
    View_ConfirmSaveLoad* q = question();
    ASSERT_NE(q, nullptr);
    EXPECT_EQ(q->saveLoadType(), View_ConfirmSaveLoad::type_confirmformat);
    // The storage handed to the question has the file system replaced by the choice, "vfat" by
    // "exfat", while the device stays as it was given.
    EXPECT_EQ(q->targetStorage().fileSystem, "exfat");
    EXPECT_EQ(q->targetStorage().device, "sda");
    EXPECT_TRUE(entryOpen()) << "the question closes the page";
    closeQuestion();

    // A label the medium reported is checked as a typed one would be.
    closeEntry();
    // The bad label comes in through the options, and onDone() is called without done(), which
    // would write over it.
    v = openEntry(with({{"_Mode", "format"},
                        {"_VolumeLabel", "BAD*NAME"},
                        {"_TargetStorage", QVariant::fromValue(fat)}}));
    ASSERT_NE(v, nullptr);
    (void)warnings.take();
    (void)v->onDone();
    rig::pumpPosted();
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_INVALID_NAME"}));
    EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
}

TEST_F(StorageEntryTest, EnterInTheNameFinishesOrMovesOnAndADisconnectWithdraws) {
    ORVANE::StorageInfo fat;
    fat.device = "sda";
    // Enter finishes in the modes where the name is the only text field. saveas and edit also have
    // a comment, so Enter moves there instead.
    const struct {
        const char* mode;
        bool finishes;
    } rows[] = {{"saveas", false}, {"edit", false},  {"renameDir", true},
                {"renameOtherFile", true}, {"mkdir", true}, {"format", true}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.mode);
        View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", r.mode},
                                                   {"_Name", "x"},
                                                   {"_VolumeLabel", "USB"},
                                                   {"_TargetStorage", QVariant::fromValue(fat)}}));
        ASSERT_NE(v, nullptr);
        // A blank name: the finishing modes answer with a warning (format
        // with its question), the others move to the comment.
        ASSERT_EQ(v->nameEdit()->setText(QByteArray(r.mode) == "format" ? QStringLiteral("USB") : QStringLiteral(" ")), 0);
        (void)warnings.take();
        // The key goes to the innermost QLineEdit, the widget that handles typing, and it needs
        // the focus first.
        QLineEdit* name = v->nameEdit()->lineEdit()->lineEdit();
        name->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(name, Qt::Key_Return);
        rig::pumpPosted();
        // take() stands on the left of ||, so the warnings are emptied in each round whatever the
        // layer shows.
        const bool reacted = !warnings.take().empty() || root->viewOnLayer(QStringLiteral("LayerConfirmation")) != nullptr;
        EXPECT_EQ(reacted, r.finishes);
        if (!r.finishes) {
            // Enter in the comment leads back to the name, so in these two modes the key goes
            // round between the fields and does not save.
            EXPECT_TRUE(rig::pumpUntil([&] { return v->commentEdit()->hasFocusChildren(); }, 2000));
            QTest::keyClick(v->commentEdit()->lineEdit()->lineEdit(), Qt::Key_Return);
            EXPECT_TRUE(rig::pumpUntil([&] { return v->nameEdit()->hasFocusChildren(); }, 2000));
        }
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        // Only format has a question to remove; in the other modes this passes at once.
        ASSERT_TRUE(confirmationClosed());
        closeEntry();
    }

    ViewOptions gone = with({{"_NotificationType", "_USBConnectionStatus"},
                             {"_USBConnectorName", "_SaveLoad"},
                             {"_Status", "_Disconnect"}});
    // Differs from the first notification only in the connector, so a different result can only
    // come from that name.
    ViewOptions recorderGone = gone;
    recorderGone[QStringLiteral("_USBConnectorName")] = QStringLiteral("_RecPlay");
    View_KeyboardSaveLoad* v = openEntry(with({{"_Mode", "mkdir"}}));
    ASSERT_NE(v, nullptr);
    // The recorder's notification has to come first: the other one closes the page, and a hidden
    // page ignores both.
    EXPECT_EQ(v->eventNotification(recorderGone), UIWidgets::RES_IGNORED);
    EXPECT_EQ(v->eventNotification(gone), UIWidgets::RES_NONE);
    ASSERT_TRUE(entryClosed());
    EXPECT_EQ(v->eventNotification(gone), UIWidgets::RES_IGNORED) << "hidden";
}

}  // namespace
