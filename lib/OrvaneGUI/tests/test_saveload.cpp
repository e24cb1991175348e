// The storage file list, the save/load progress dialog and the save/load
// question over a running device control whose storage is a scratch
// folder.
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <fstream>
#include <map>
#include <mutex>

#include <QDir>
#include <QTemporaryDir>
#include <QTimerEvent>

#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/SelectedItemLoaderForKR.h"
#include "MMSFunc/mmsf_FileList.h"
#include "OrvaneCore/OrvaneGUIRoot.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Confirm/View_ConfirmProgressBarSaveLoad.h"
#include "OrvaneGUI/Confirm/View_ConfirmSaveLoad.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/Core/RecPlayCommand.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "saveload_fixture.h"

namespace {

using namespace saveloadtest;

// Stands in front of the GUI root for device control's save reports while it
// lives: the saving thread, having told its first data block, waits there
// (at most 20 s) until the case lets it go, so that what the case does
// meanwhile comes before the rest of the save however the threads are
// scheduled.
class HeldSave : public ORVANE::IOrvaneGUIRoot {
public:
    // Remembers the root in place and takes its position, so reports pass through this object
    // first and are then handed on.
    HeldSave() : m_Root(ORVANE::orvaneGUIRoot()) { ORVANE::setOrvaneGUIRoot(this); }
    // Releases before restoring the root, so a case that ends early on a failed assertion does not
    // leave the saving thread waiting out its 20 s.
    ~HeldSave() override {
        release();
        ORVANE::setOrvaneGUIRoot(m_Root);
    }
    // A copy would restore the root a second time, so copying is ruled out.
    HeldSave(const HeldSave&) = delete;
    HeldSave& operator=(const HeldSave&) = delete;

    void notifySaveLoadStatus(int kind, unsigned int current, unsigned int total, const char* name1,
                              const char* name2, bool finished, kerr_t status) override {
        // Handed on before the wait. The dialog therefore learns of the first block while the
        // saving thread is held, and that is what the case waits to see.
        if (m_Root != nullptr) m_Root->notifySaveLoadStatus(kind, current, total, name1, name2, finished, status);
        // Reports of kind 0, final reports and reports with nothing written yet are never held.
        if (kind == 0 || finished || current == 0) return;
        std::unique_lock<std::mutex> lock(m_Mutex);
        // Only one report is held per object. Later blocks pass straight through, even while the
        // release is still to come.
        if (m_Held) return;
        // Set under the mutex, which wait_for gives up while it sleeps so that release() can take
        // it. The predicate covers a release that came before the wait as well as a spurious
        // wake-up.
        m_Held = true;
        (void)m_Released.wait_for(lock, std::chrono::seconds(20), [this] { return m_LetGo; });
    }
    QObject* getDebugConsoleWindow() override { return m_Root != nullptr ? m_Root->getDebugConsoleWindow() : nullptr; }
    void release() {
        {
            // The flag changes under the mutex so that the change cannot fall between the waiter's
            // test of it and its going to sleep, which would lose the notification.
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_LetGo = true;
        }
        m_Released.notify_all();
    }

private:
    // May be null when no root was installed, so both forwarding methods test it.
    ORVANE::IOrvaneGUIRoot* m_Root;
    std::mutex m_Mutex;
    std::condition_variable m_Released;
    bool m_Held = false;
    bool m_LetGo = false;
};

TEST(FileItemCacheListPaths, FormatPathKeepsDotDotAndSplitKeepsEmptyParts) {
    // Empty and "." parts drop out and a trailing slash goes, but a leading slash stays if a name
    // follows: "/x//y/./" becomes "/x/y" while "///" becomes empty. A ".." is kept as it stands,
    // so a formatted path can still point upward.
    const struct {
        const char* in;
        const char* out;
    } paths[] = {{"/", ""}, {"", ""}, {"///", ""}, {"/x//y/./", "/x/y"}, {"x//y/", "x/y"},
                 {"x/./y", "x/y"}, {"/a/../b", "/a/../b"}, {"./", ""}};
    for (const auto& p : paths) {
        const QString once = FileItemCacheList::formatPath(QString::fromLatin1(p.in));
        EXPECT_EQ(once, QString::fromLatin1(p.out)) << p.in;
        // Formatting a formatted path must change nothing, so callers may apply it more than once.
        EXPECT_EQ(FileItemCacheList::formatPath(once), once) << p.in;
    }
    QStringList parts;
    // Each separator ends a part, so "a//b/" gives four parts, two of them empty. The next call
    // replaces the list instead of adding to it, and an empty separator gives the whole string
    // back as one part.
    ASSERT_EQ(FileItemCacheList::splitString(parts, QStringLiteral("a//b/"), QStringLiteral("/")), 0);
    EXPECT_EQ(parts, QStringList({"a", "", "b", ""}));
    ASSERT_EQ(FileItemCacheList::splitString(parts, QStringLiteral("ab"), QString()), 0);
    EXPECT_EQ(parts, QStringList({"ab"}));
    // A plain name is a single folder entry: not empty, not "." or "..", and without a slash. Dots
    // inside a name are allowed.
    for (const char* bad : {"", ".", "..", "a/b", "/x"}) EXPECT_FALSE(FileItemCacheList::isPlainName(bad)) << bad;
    EXPECT_FALSE(FileItemCacheList::isPlainName(nullptr));
    EXPECT_TRUE(FileItemCacheList::isPlainName("My.Show"));
}


TEST_F(SaveLoadTest, ReloadShowsFoldersAndProjectsAndKeepsDotFilesApart) {
    put("a.rv8f");
    put(".old.rv8f");
    put("My.Show.rv8f");
    put("X.KRF");
    put("notes.txt");
    ASSERT_EQ(mkdir((m_Storage + "/sub").c_str(), 0755), 0);
    // The files were put into the folder directly, so device control has to scan again before the
    // list can see them.
    rescan();
    FileItemCacheList list(nullptr, 0, FileItemCacheList::DATE_YYYYMMDD, FileItemCacheList::TIME_24HOUR);
    EXPECT_EQ(list.getSortModeEnum(), 2u);
    MMSFUNC::ListItemHandle first;
    // A new list counts as unmounted, and reload refuses to work until setMounted(true).
    EXPECT_LT(list.reload(first), 0) << "not mounted";
    ASSERT_EQ(list.setMounted(true), 0);
    ASSERT_EQ(list.reload(first), 0);
    EXPECT_TRUE(first.isValid());
    // Collected by display name so that the check does not depend on the order the list starts
    // with.
    std::map<QString, FileItemCache::TypeNum> seen;
    for (const FileItemCache& e : list) {
        seen[text(e.displayName)] = e.type;
        EXPECT_EQ(e.owner, &list);
        EXPECT_EQ(text(e.uniqueID()), text(e.fileName));
    }
    // Project files lose their extension in the display name, whether .rv8f or .KRF, while other
    // files keep theirs. The name is cut at the last dot only, so "My.Show.rv8f" shows as
    // "My.Show". The dot file must be missing here.
    const std::map<QString, FileItemCache::TypeNum> expected = {{"a", FileItemCache::type_project},
                                                                {"My.Show", FileItemCache::type_project},
                                                                {"X", FileItemCache::type_project},
                                                                {"notes.txt", FileItemCache::type_other},
                                                                {"sub", FileItemCache::type_directory}};
    EXPECT_EQ(seen, expected);
    ASSERT_EQ(list.hiddenItems().size(), 1u);
    EXPECT_EQ(text(list.hiddenItems()[0].fileName), QStringLiteral(".old.rv8f"));
    FileItemCache found;
    // The lookup also searches the hidden items. A new name can thus collide with a project that
    // the list does not show.
    EXPECT_TRUE(list.isExist(".old", FileItemCache::type_project, found));
    EXPECT_EQ(text(found.fileName), QStringLiteral(".old.rv8f"));
    EXPECT_TRUE(list.isExist("a", FileItemCache::type_project, found));
    // The type is part of the match: a project named "a" does not answer for a folder of that
    // name.
    EXPECT_FALSE(list.isExist("a", FileItemCache::type_directory, found));
    MMSFUNC::ListItemHandle h;
    // Starts as true so that the false expected below must have been written by the call.
    bool locked = true;
    EXPECT_TRUE(FileItemCacheList::isExist("a", FileItemCache::type_project, h, &locked));
    EXPECT_FALSE(locked);

    // A folder sorts first by type; names sort by byte value.
    ASSERT_EQ(list.pushSortKey(FileItemCacheList::SORT_TYPE, false), 0);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(list[0].type, FileItemCache::type_directory);
    // The key pushed last leads the sort, since the folder no longer comes first. By byte value
    // capitals sort before small letters: "My.Show" comes before "X", and both come before "a".
    ASSERT_EQ(list.pushSortKey(FileItemCacheList::SORT_NAME, false), 0);
    ASSERT_EQ(list.sort(), 0);
    EXPECT_EQ(text(list[0].displayName), QStringLiteral("My.Show"));
    EXPECT_EQ(list.getSortModeEnum(), (uint32_t)FileItemCacheList::SORT_NAME);

    // Valid indices end at size() - 1, so the first one past the end must be refused.
    EXPECT_LT(list.changeProtect((uint32_t)list.size(), true), 0);
    EXPECT_LT(FileItemCacheList::changeNameComment(list[0].handle, "My.Show", "c"), 0) << "a folder is no project";
    // Names are one entry of the folder; folder changes stay below the root.
    EXPECT_LT(FileItemCacheList::rename(h, "x/y"), 0);
    EXPECT_LT(FileItemCacheList::rename(h, ".."), 0);
    EXPECT_LT(FileItemCacheList::makeDir("."), 0);
    // A save name may not carry a path either, or the project would land outside the current
    // folder.
    EXPECT_LT(FileItemCacheList::save("../up", ""), 0);
    // Traced step by step, "sub" goes one level down, the first ".." returns to the root and the
    // second would leave it, so the whole change is refused.
    EXPECT_LT(list.changeCurrentDir("sub/../.."), 0);
    EXPECT_LT(list.changeCurrentDir(nullptr), 0);

    ASSERT_EQ(list.setMounted(false), 0);
    EXPECT_LT(list.reload(first), 0);
    // After the unmount the refused reload leaves no old entries behind, neither shown nor hidden
    // ones.
    EXPECT_TRUE(list.empty());
    EXPECT_TRUE(list.hiddenItems().empty());
}

TEST_F(SaveLoadTest, ProgressDialogShowsItsBarAndMessage) {
    // A missing _Message key gives the default text, but a key with an empty string is taken as
    // given and shows nothing.
    const struct {
        bool withKey;
        const char* message;
        const char* shows;
    } openings[] = {{false, nullptr, "Progressing..."}, {true, "", ""}, {true, "Saving...", "Saving..."}};
    for (const auto& o : openings) {
        ViewOptions options;
        if (o.withKey) options[QStringLiteral("_Message")] = QString::fromLatin1(o.message);
        View_ConfirmProgressBarSaveLoad* d = open<View_ConfirmProgressBarSaveLoad>(kProgressView, options);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QString::fromLatin1(o.shows));
        UIWidgets::PASlider2* bar = d->progressBar();
        ASSERT_NE(bar, nullptr);
        // The bar has to be a child of the dialog's base widget, because its geometry below is
        // relative to that.
        EXPECT_EQ(bar->parentWidget(), d->base());
        EXPECT_EQ(bar->geometry(), QRect(59, 110, 320, 16));
        EXPECT_EQ(bar->position(), 0u);
        // The dialog has a single button, and here the close button serves as Abort.
        EXPECT_TRUE(d->closeButton()->isVisible());
        EXPECT_FALSE(d->okButton()->isVisible());
        EXPECT_EQ(d->closeButton()->title(), QStringLiteral("Abort"));
        EXPECT_EQ(familyIcon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_info"));
        // The picture and the bar steps do not depend on the opening text, so they run only for
        // the opening that has one.
        if (o.withKey && o.message[0] != '\0') {
            EXPECT_EQ(rig::grabWidget(*d, rig::outputDir(), "saveload_progress").size(), QSize(800, 480));
            ASSERT_EQ(bar->resolution(), 320u);
            // The position is percent * 320 / 100 in whole numbers: 33 gives 10560 / 100 = 105.
            // Values above 100 are held at the full bar, so 250 gives 320, and the last step shows
            // that the bar may also go back to 0.
            const struct {
                unsigned int percent, position;
            } steps[] = {{50, 160}, {33, 105}, {100, 320}, {250, 320}, {0, 0}};
            for (const auto& s : steps) {
                ASSERT_EQ(d->setProgress(s.percent), 0);
                EXPECT_EQ(bar->position(), s.position) << s.percent;
            }
        }
        (void)d->View_AbstractConfirmation::onCancel();
        // The dialog was dismissed by naming the base class's onCancel outright. A qualified call
        // skips virtual dispatch, so no override in the dialog takes part.
        ASSERT_TRUE(confirmationClosed());
    }
}

TEST_F(SaveLoadTest, ProgressNotificationsMoveTheBarAndCloseTheDialog) {
    // What the dialog does after a notification: it stays open, it closes without the done text,
    // or it first shows "Done." and closes a little later.
    enum Close { STAYS, AT_ONCE, AFTER_DONE };
    // Complete apart from the file name, so that this one missing key explains the ignored answer.
    ViewOptions noFile = progress(10, 200, false);
    noFile.remove(QStringLiteral("_FileName"));
    // An error report has a result but no progress figures. Only _IsStopped differs between the
    // two variants: the stopped one closes the dialog, the running one leaves it at 0.
    ViewOptions errorStopped;
    errorStopped[QStringLiteral("_NotificationType")] = QStringLiteral("_ProgressSaveLoad");
    errorStopped[QStringLiteral("_Type")] = 2u;
    errorStopped[QStringLiteral("_FileName")] = QStringLiteral("p.rv8f");
    errorStopped[QStringLiteral("_IsStopped")] = true;
    errorStopped[QStringLiteral("_Result")] = 0x80000001u;
    ViewOptions errorRunning = errorStopped;
    errorRunning[QStringLiteral("_IsStopped")] = false;
    ViewOptions usbOther, usbConnect, usbGone;
    // All three start as a disconnect of the save/load connector. Two are then changed in one key
    // each, so every row differs from "storage gone" in a single respect.
    for (ViewOptions* u : {&usbOther, &usbConnect, &usbGone}) {
        (*u)[QStringLiteral("_NotificationType")] = QStringLiteral("_USBConnectionStatus");
        (*u)[QStringLiteral("_USBConnectorName")] = QStringLiteral("_SaveLoad");
        (*u)[QStringLiteral("_Status")] = QStringLiteral("_Disconnect");
    }
    usbOther[QStringLiteral("_USBConnectorName")] = QStringLiteral("_RecPlay");
    usbConnect[QStringLiteral("_Status")] = QStringLiteral("_Connect");
    ViewOptions recalled;
    recalled[QStringLiteral("_NotificationType")] = QStringLiteral("_Recalled");
    // Without an estimate the notification is answered as ignored, yet the dialog closes all the
    // same.
    ViewOptions preNone;
    preNone[QStringLiteral("_NotificationType")] = QStringLiteral("_NotifyLoadPreCheck");
    ViewOptions preSome = preNone;
    // With 1001 items in A and 1000 in B only A is over its limit, by one. The question opened
    // below must therefore name Library A and 1 item and leave out B.
    preSome[QStringLiteral("_EstimatedLoadResult")] = QVariant::fromValue(MMSFUNC::LoadPreCheckResult{1001, 1000, 0});
    // Progress rows give current, total and finished. The percentage is cut to a whole number, so
    // 199 of 200 is 99 and counts as stopped early, while 300 of 200 is held at 100 and counts as
    // done. A total of 0 must give 0 and not divide by zero.
    const struct {
        const char* what;
        ViewOptions note;
        kerr_t answer;
        int percent;  // -1: not checked
        Close close;
        bool abort;
        const char* opened;  // the view on the layer afterwards
    } rows[] = {
        {"quarter", progress(50, 200, false), UIWidgets::RES_NONE, 25, STAYS, false, nullptr},
        {"stopped early", progress(199, 200, true), UIWidgets::RES_NONE, 99, AT_ONCE, false, nullptr},
        {"finished", progress(200, 200, true), UIWidgets::RES_NONE, 100, AFTER_DONE, false, nullptr},
        {"past the end", progress(300, 200, true), UIWidgets::RES_NONE, 100, AFTER_DONE, false, nullptr},
        // 64-bit percentages: 100,000,000 x 100 wraps in 32 bits.
        {"large job", progress(100000000u, 100000000u, true), UIWidgets::RES_NONE, 100, AFTER_DONE, false, nullptr},
        {"no total", progress(5, 0, false), UIWidgets::RES_NONE, 0, STAYS, false, nullptr},
        {"no file name", noFile, UIWidgets::RES_IGNORED, 0, STAYS, false, nullptr},
        {"error stopped", errorStopped, UIWidgets::RES_NONE, -1, AT_ONCE, false, nullptr},
        {"error running", errorRunning, UIWidgets::RES_NONE, 0, STAYS, false, nullptr},
        {"other connector", usbOther, UIWidgets::RES_IGNORED, 0, STAYS, false, nullptr},
        {"storage back", usbConnect, UIWidgets::RES_NONE, 0, STAYS, false, nullptr},
        {"storage gone", usbGone, UIWidgets::RES_NONE, 0, STAYS, true, nullptr},
        {"recalled", recalled, UIWidgets::RES_NONE, -1, AT_ONCE, false, nullptr},
        {"pre-check without result", preNone, UIWidgets::RES_IGNORED, -1, AT_ONCE, false, nullptr},
        {"pre-check result", preSome, UIWidgets::RES_NONE, -1, AT_ONCE, false, kQuestionView},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        // The abort flag is static and the "storage gone" row sets it, so without this reset the
        // rows after it would see an abort they did not cause.
        ORVANE::OrvaneFileListFacade::m_AbortToSaveLoad = false;
        ViewOptions options;
        options[QStringLiteral("_Message")] = QStringLiteral("Saving...");
        View_ConfirmProgressBarSaveLoad* d = open<View_ConfirmProgressBarSaveLoad>(kProgressView, options);
        ASSERT_NE(d, nullptr);
        // Some notifications may destroy the dialog while they are handled. The guarded pointer
        // then turns null and keeps the position check from touching a dead object.
        QPointer<View_ConfirmProgressBarSaveLoad> alive(d);
        EXPECT_EQ(d->eventNotification(r.note), r.answer);
        // The same whole-number steps as the bar uses: 25 percent is position 80 and 99 percent is
        // 316.
        if (r.percent >= 0 && alive) EXPECT_EQ(d->progressBar()->position(), (unsigned)r.percent * 320u / 100u);
        EXPECT_EQ((bool)ORVANE::OrvaneFileListFacade::m_AbortToSaveLoad, r.abort);
        // After losing the storage the dialog has asked for the abort itself, so the button is
        // disabled as it is after a click.
        if (r.abort) EXPECT_FALSE(d->closeButton()->isEnabled());
        // A full job adds " Done." to its text and disables the button. The dialog must still be
        // on the layer after the posted events have run, and only then go away by itself.
        if (r.close == AFTER_DONE) {
            EXPECT_EQ(message(*d), QStringLiteral("Saving... Done."));
            EXPECT_FALSE(d->closeButton()->isEnabled());
            rig::pumpPosted();
            EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation"))->viewInfo().viewName(), QString(kProgressView));
            EXPECT_TRUE(confirmationClosed(3000));
        } else if (r.close == AT_ONCE && r.opened == nullptr) {
            EXPECT_TRUE(confirmationClosed(3000));
        } else if (r.opened != nullptr) {
            // The question takes the place of the progress dialog on the same layer, so the old
            // pointer d is not used again in this branch.
            View_ConfirmSaveLoad* q = shown<View_ConfirmSaveLoad>(r.opened);
            ASSERT_NE(q, nullptr);
            EXPECT_EQ(q->saveLoadType(), View_ConfirmSaveLoad::type_loadOverflow);
            EXPECT_EQ(message(*q), QStringLiteral("Exceed Maximum Number\nLibrary A : 1 items"));
            (void)q->View_AbstractConfirmation::onCancel();
            EXPECT_TRUE(confirmationClosed());
        } else {
            EXPECT_EQ(message(*d), QStringLiteral("Saving..."));
            // Hidden, it takes nothing.
            d->hide();
            // Even a final report, which would close a visible dialog, is answered as ignored
            // while the dialog is hidden.
            EXPECT_EQ(d->eventNotification(progress(100, 100, true)), UIWidgets::RES_IGNORED);
            d->show();
            (void)d->View_AbstractConfirmation::onCancel();
            EXPECT_TRUE(confirmationClosed());
        }
    }
}

TEST_F(SaveLoadTest, AbortSetsTheFlagAndWaitsForTheStop) {
    View_ConfirmProgressBarSaveLoad* d = open<View_ConfirmProgressBarSaveLoad>(kProgressView, ViewOptions());
    ASSERT_NE(d, nullptr);
    // The button only asks for the abort: it sets the shared flag and locks itself against a
    // second click. The dialog stays until the saving side reports its stop.
    scenepage::ScenePageTest::click(d->closeButton());
    EXPECT_TRUE(ORVANE::OrvaneFileListFacade::m_AbortToSaveLoad);
    EXPECT_FALSE(d->closeButton()->isEnabled());
    rig::pumpPosted();
    EXPECT_NE(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
    // The stop arrives at 20 of 200, below full, so the dialog closes without the done text.
    EXPECT_EQ(d->eventNotification(progress(20, 200, true)), UIWidgets::RES_NONE);
    EXPECT_TRUE(confirmationClosed());
}

TEST_F(SaveLoadTest, EachModeAsksWithItsTextAndButton) {
    put("a.rv8f");
    rescan();
    MMSFUNC::ListItemHandle handle;
    ASSERT_TRUE(FileItemCacheList::isExist("a", FileItemCache::type_project, handle));
    // The folder and the file share a name and differ only in type, so any difference in the
    // delete texts comes from the type.
    FileItemCache folder;
    folder.fileName = KVariant("songs", 6);
    folder.type = FileItemCache::type_directory;
    FileItemCache file = folder;
    file.type = FileItemCache::type_project;
    // Builds the open options from a short key and value list, which keeps each table row to the
    // keys that matter to it.
    auto with = [](std::initializer_list<std::pair<const char*, QVariant>> keys) {
        ViewOptions o;
        for (const auto& k : keys) o[QLatin1String(k.first)] = k.second;
        return o;
    };
    const QVariant h = QVariant::fromValue(handle), f = QVariant::fromValue(folder), fi = QVariant::fromValue(file);
    // Mode names are case-sensitive, so "Save" fails. A save needs both its handle and its name,
    // and a rename needs more than the old name. Deleting a file does not mention the recorder
    // even with _ChangeRootDir set; only a folder does. An overflow estimate of exactly 1000 lists
    // nothing, while 1002 and 1001 list 2 and 1 items.
    const struct {
        ViewOptions options;
        const char* message;  // null: the open fails
        const char* ok;       // the OK button's text, or null for the single button
        const char* close;
    } rows[] = {
        {with({{"_Mode", "save"}, {"_Handle", h}, {"_Name", "a"}}), "File Already Exists. Replace it?", "Replace",
         nullptr},
        {with({{"_Mode", "save"}, {"_Handle", h}}), nullptr, nullptr, nullptr},
        {with({{"_Mode", "save"}, {"_Name", "a"}}), nullptr, nullptr, nullptr},
        {with({{"_Mode", "Save"}, {"_Handle", h}, {"_Name", "a"}}), nullptr, nullptr, nullptr},
        {with({{"_Mode", "dontsave"}}), "Save Failed.\nThis File is Set to Read-only.", nullptr, "OK"},
        {with({{"_Mode", "paste"}}), "File Already Exists. Replace it?", "Replace", nullptr},
        {with({{"_Mode", "dontpaste"}}), "Paste Failed.\nThis File is Set to Read-only.", nullptr, "OK"},
        {with({{"_Mode", "dontdeletefile"}}), "Delete Failed.\nThis File is Set to Read-only.", nullptr, "OK"},
        {with({{"_Mode", "dontdeletedir"}}), "Delete Failed.\nThis Directory is Set to Read-only.", nullptr, "OK"},
        {with({{"_Mode", "delete"}, {"_ItemCache", fi}, {"_ChangeRootDir", true}}), "Delete?\nsongs", "Delete",
         nullptr},
        {with({{"_Mode", "delete"}, {"_ItemCache", f}, {"_ChangeRootDir", true}}),
         "Delete?\nsongs is Used in Recorder.\nRecorder will change to root directory.", "Delete", nullptr},
        {with({{"_Mode", "donteditfile"}}), "This File is Set to Read-only", nullptr, "OK"},
        {with({{"_Mode", "donteditdir"}}), "This Directory is Set to Read-only", nullptr, "OK"},
        {with({{"_Mode", "dontmakedir"}}), "Make Dir Failed.\nThis Directory Name is existed.", nullptr, "OK"},
        {with({{"_Mode", "confirmformat"}, {"_Name", "USB"}}), "Do you want to format?\nIt may take a few minutes.",
         "OK", nullptr},
        {with({{"_Mode", "confirmRename"}, {"_Handle", h}, {"_Name", "old"}, {"_Rename", "new"}}),
         "Rename?\nold is Used in Recorder.\nRecorder will change to root directory.", "OK", nullptr},
        {with({{"_Mode", "confirmRename"}, {"_Name", "old"}}), nullptr, nullptr, nullptr},
        {with({{"_Mode", "load"}, {"_ItemCache", fi}}), "Load File?\nsongs", "OK", nullptr},
        {with({{"_Mode", "loadOverflow"}}), "Exceed Maximum Number\n", nullptr, "OK"},
        {with({{"_Mode", "loadOverflow"},
               {"_EstimatedLoadResult", QVariant::fromValue(MMSFUNC::LoadPreCheckResult{1000, 1000, 0})}}),
         "Exceed Maximum Number\n", nullptr, "OK"},
        {with({{"_Mode", "loadOverflow"},
               {"_EstimatedLoadResult", QVariant::fromValue(MMSFUNC::LoadPreCheckResult{1002, 1001, 0})}}),
         "Exceed Maximum Number\nLibrary A :2 items, Library B :1 items", nullptr, "OK"},
        {with({{"_Mode", "clear_lockimage"}}), "Clear Console/Screen Lock Image?", "OK", nullptr},
        // The default storage description names no device to format.
        {with({{"_Mode", "formatprogress"}, {"_Name", "USB"}}), nullptr, nullptr, nullptr},
    };
    for (const auto& r : rows) {
        // A failing row has no message. The fallback text is needed because adding a null pointer
        // to a std::string is undefined.
        SCOPED_TRACE(r.options.value(QStringLiteral("_Mode")).toString().toStdString() + " " +
                     (r.message ? r.message : "(fails)"));
        const kerr_t opened = root->openView(QString(kQuestionView), r.options);
        if (r.message == nullptr) {
            EXPECT_LT(opened, 0);
            // Pumped before looking, so that a dialog which was merely posted would still be
            // caught. A refused open must leave the layer empty.
            rig::pumpPosted();
            EXPECT_EQ(root->viewOnLayer(QStringLiteral("LayerConfirmation")), nullptr);
            continue;
        }
        ASSERT_GE(opened, 0);
        View_ConfirmSaveLoad* d = shown<View_ConfirmSaveLoad>(kQuestionView);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(message(*d), QString::fromUtf8(r.message));
        EXPECT_EQ(familyIcon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_warn"));
        // Questions show an OK and a Cancel button, whereas plain notices show a single close
        // button. The table marks a notice by a null ok text.
        if (r.ok != nullptr) {
            EXPECT_TRUE(d->okButton()->isVisible());
            EXPECT_TRUE(d->cancelButton()->isVisible());
            EXPECT_EQ(d->okButton()->title(), QString::fromLatin1(r.ok));
        } else {
            EXPECT_TRUE(d->closeButton()->isVisible());
            EXPECT_FALSE(d->okButton()->isVisible());
            EXPECT_EQ(d->closeButton()->title(), QString::fromLatin1(r.close));
        }
        // Only the text that names both libraries is checked for its label area, as it is the
        // longest overflow text here.
        if (QString::fromUtf8(r.message).contains(QLatin1String("Library B")))
            EXPECT_EQ(d->messageLabel()->geometry(), QRect(44, 69, 368, 54));
        if (r.options.value(QStringLiteral("_Mode")) == QVariant(QStringLiteral("save")))
            (void)rig::grabWidget(*d, rig::outputDir(), "saveload_question");
        (void)d->View_AbstractConfirmation::onCancel();
        ASSERT_TRUE(confirmationClosed());
    }
}

TEST_F(SaveLoadTest, CloseRequestNeedsBothKeysAndNeverRunsOnCancel) {
    scenepage::ScenePageTest::console->recorder().requests.clear();
    // The close request needs the view and the layer, and it needs the confirmation. Each of the
    // last two rows takes away one condition and must send nothing.
    const struct {
        bool layer;
        bool confirm;
        bool closes;
    } rows[] = {{true, true, true}, {false, true, false}, {true, false, false}};
    for (const auto& r : rows) {
        ViewOptions o;
        o[QStringLiteral("_Mode")] = QStringLiteral("dontsave");
        o[QStringLiteral("_RequestCloseView")] = QStringLiteral("View_KeyboardSaveLoad");
        if (r.layer) o[QStringLiteral("_RequestCloseLayer")] = QStringLiteral("LayerIncoming");
        View_ConfirmSaveLoad* d = open<View_ConfirmSaveLoad>(kQuestionView, o);
        ASSERT_NE(d, nullptr);
        // Cleared after the dialog is open, so only what the button causes is looked at.
        console->recorder().requests.clear();
        if (r.confirm)
            d->done();
        else
            d->cancel();
        ASSERT_TRUE(confirmationClosed());
        // The close of the other view is posted, so the negative rows also need the pump: without
        // it they would pass before the request could appear.
        rig::pumpPosted();
        EXPECT_EQ(console->recorder().requests.contains("close:LayerIncoming/View_KeyboardSaveLoad"), r.closes)
            << console->recorder().requests.join(' ').toStdString();
    }
}

TEST_F(SaveLoadTest, DeleteOfAFolderRemovesItAndReportsEachOutcome) {
    // The recorder board on a scripted port: the folder the recorder uses
    // goes, so the recorder is sent to the root.
    recplaytest::ScriptedPort board;
    // The recorder has to be up before the delete, because moving it to the root sends a command
    // through this port.
    ASSERT_EQ(ORVANE::initializeRecPlay(board, 150), RecPlay::RECPLAY_OK);
    // Ends the recorder on every way out of the test, including a failed ASSERT. It is declared
    // after the port and so is destroyed before it, which keeps the port alive during the
    // shutdown.
    struct RecPlayDown {
        ~RecPlayDown() { (void)ORVANE::finalizeRecPlay(); }
    } recPlayDown;
    // Stopped, with the root's listing read to its end.
    (void)ORVANE::OrvaneRecPlayFacade().getHost()->getRecPlayData()->setSearchEnd(nullptr);
    // A precondition of the case: if the recorder could not change its folder now, the missing
    // command would say nothing about the delete.
    ASSERT_TRUE(ORVANE::RecorderItemCacheList::getInstance().canChangeDirectory());
    (void)board.take();
    ASSERT_EQ(mkdir((m_Storage + "/songs").c_str(), 0755), 0);
    rescan();
    FileItemCacheList list(nullptr, 0, FileItemCacheList::DATE_YYYYMMDD, FileItemCacheList::TIME_24HOUR);
    ASSERT_EQ(list.setMounted(true), 0);
    MMSFUNC::ListItemHandle first;
    ASSERT_EQ(list.reload(first), 0);
    FileItemCache folder;
    // The item is taken from a reloaded list, so it carries the handle the delete works with. The
    // same options serve again once the folder is gone.
    ASSERT_TRUE(list.isExist("songs", FileItemCache::type_directory, folder));
    ViewOptions o;
    o[QStringLiteral("_Mode")] = QStringLiteral("delete");
    o[QStringLiteral("_ItemCache")] = QVariant::fromValue(folder);
    o[QStringLiteral("_ChangeRootDir")] = true;
    View_ConfirmSaveLoad* d = open<View_ConfirmSaveLoad>(kQuestionView, o);
    ASSERT_NE(d, nullptr);
    (void)warnings.take();
    d->done();
    ASSERT_TRUE(confirmationClosed());
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_MENU_GENERIC_DELETE"}));
    struct stat st;
    // stat answers 0 for an existing path, so any other result means that the folder is gone.
    EXPECT_NE(stat((m_Storage + "/songs").c_str(), &st), 0);
    const std::vector<recplaytest::Bytes> sent = board.take();
    // Exactly one command may go out, since the port was emptied after the set-up.
    ASSERT_EQ(sent.size(), 1u);
    // Guards the fixed offsets used next: byte 5 and the range from byte 9 up to the last byte.
    ASSERT_GT(sent[0].size(), 10u);
    EXPECT_EQ(sent[0][5], RecPlay::RECPLAY_CMD_SET_CURRENT_DIR);
    // The path, behind its 16-bit length, before the frame's last byte.
    EXPECT_EQ(recplaytest::Bytes(sent[0].begin() + 9, sent[0].end() - 1), recplaytest::Bytes({0, 1, '/'}));
    // Gone already: the same question now fails and says so.
    d = open<View_ConfirmSaveLoad>(kQuestionView, o);
    // The dialog opens again because opening does not check that the folder still exists. Only the
    // confirmed delete finds out.
    ASSERT_NE(d, nullptr);
    d->done();
    ASSERT_TRUE(confirmationClosed());
    EXPECT_EQ(warnings.take(), std::vector<std::string>({"WMID_OPERATION_FAILED"}));
    // The recorder is moved only after a successful delete, so here the port must have seen no
    // command.
    EXPECT_TRUE(board.take().empty()) << "a failed delete leaves the recorder where it is";
}

TEST_F(SaveLoadTest, ConfirmedSaveReplacesTheProjectWhileTheProgressFollows) {
    // Makes the project that the question is about to replace. Its comment "first" is what tells
    // the old file from the new one at the end.
    ASSERT_EQ(FileItemCacheList::save("show", "first"), 0);
    MMSFUNC::ListItemHandle handle;
    // The save runs on its own, so the case pumps events until the project can be found. The
    // lambda also fills in the handle that the question needs.
    ASSERT_TRUE(rig::pumpUntil([&] { return FileItemCacheList::isExist("show", FileItemCache::type_project, handle); },
                               20000));
    ViewOptions o;
    o[QStringLiteral("_Mode")] = QStringLiteral("save");
    o[QStringLiteral("_Handle")] = QVariant::fromValue(handle);
    o[QStringLiteral("_Name")] = QStringLiteral("show");
    o[QStringLiteral("_Comment")] = QStringLiteral("second take");
    View_ConfirmSaveLoad* d = open<View_ConfirmSaveLoad>(kQuestionView, o);
    ASSERT_NE(d, nullptr);
    d->done();
    View_ConfirmProgressBarSaveLoad* p = nullptr;
    QString seen;
    // The progress dialog opens first and follows the job to its end.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            // The layer is looked up anew on each pass because the question gives way to the
            // progress dialog. While the question is still there, qobject_cast gives null and the
            // text is not read.
            UIWidgets::ViewHolder* h = root->viewOnLayer(QStringLiteral("LayerConfirmation"));
            p = h != nullptr ? qobject_cast<View_ConfirmProgressBarSaveLoad*>(h->instance()) : nullptr;
            if (p != nullptr) seen = message(*p);
            // The done text appears only at 100 percent, so reaching it shows that the dialog
            // followed the job to its end.
            return seen == QLatin1String("Saving... Done.");
        },
        20000))
        << seen.toStdString();
    EXPECT_TRUE(confirmationClosed(5000));
    FileItemCacheList list(nullptr, 0, FileItemCacheList::DATE_YYYYMMDD, FileItemCacheList::TIME_24HOUR);
    ASSERT_EQ(list.setMounted(true), 0);
    // The new file may take a moment to show up in the list, so reload is repeated. Finding the
    // name is not enough, as the first save had it too; the comment must be the second one.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            MMSFUNC::ListItemHandle first;
            FileItemCache e;
            return list.reload(first) == 0 && list.isExist("show", FileItemCache::type_project, e) &&
                   text(e.comment) == QLatin1String("second take");
        },
        10000));
}

TEST_F(SaveLoadTest, AbortDuringALargeSaveClosesBelowFullAndKeepsNoFile) {
    // The project packs the current memory's folder: 24 files of 1 MB of
    // noise make a save of as many blocks, each a while to compress.
    const std::string current = MMSFUNC::dataPath(MMSFUNC::DATA_DIR_CURRENT);
    ASSERT_FALSE(current.empty());
    // One block of 1 << 20 bytes, which is 1 MiB, written 24 times under different names.
    std::string noise(1u << 20, '\0');
    uint32_t seed = 12345;
    for (char& c : noise) {
        // A linear congruential generator with a fixed seed gives the same noise in every run. The
        // unsigned product wraps by definition. The top byte is used because the low bits of such
        // a generator repeat after short periods, which would help the compressor.
        seed = seed * 1103515245u + 12345u;
        c = (char)(seed >> 24);
    }
    // Each stream is a temporary that closes at the end of its statement, so every file is
    // complete on disk before the save starts.
    for (int i = 0; i < 24; ++i) std::ofstream(current + "/noise" + std::to_string(i) + ".bin") << noise;

    ViewOptions options;
    options[QStringLiteral("_Message")] = QStringLiteral("Saving...");
    View_ConfirmProgressBarSaveLoad* d = open<View_ConfirmProgressBarSaveLoad>(kProgressView, options);
    ASSERT_NE(d, nullptr);
    // The dialog closes itself once the save stops, so every later look at d goes through this
    // pointer first.
    QPointer<View_ConfirmProgressBarSaveLoad> alive(d);
    (void)warnings.take();
    // The save's own start and end reach the root through the bridge.
    const auto saveNotes = [&] {
        // rfind with position 0 can match only at the start of the entry, so this counts the
        // entries that begin with the prefix.
        return std::count_if(root->handled.begin(), root->handled.end(),
                             [](const std::string& h) { return h.rfind("message:SaveProject", 0) == 0; });
    };
    // Notes already in the log are taken as the base, so that only this save's two are waited for.
    const auto notesBefore = saveNotes();
    // Put in place before the save begins, or the first block could pass unheld. It sits in front
    // of the root until the end of the case, which is why the case waits for the save's last
    // report before leaving.
    HeldSave held;
    ASSERT_EQ(FileItemCacheList::save("large", ""), 0);
    // Abort once the first block is written, while the save waits there.
    ASSERT_TRUE(rig::pumpUntil([&] { return !alive || d->progressBar()->position() > 0; }, 20000));
    ASSERT_TRUE(alive) << "the save ended before it could be aborted";
    // The highest position seen is kept, because the dialog may vanish between two looks and take
    // its last value with it.
    unsigned int furthest = d->progressBar()->position();
    scenepage::ScenePageTest::click(d->closeButton());
    EXPECT_TRUE(ORVANE::OrvaneFileListFacade::m_AbortToSaveLoad);
    // Let go only after the abort flag is set, so the saving thread finds the request as soon as
    // it goes on.
    held.release();
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            if (alive) furthest = std::max(furthest, d->progressBar()->position());
            return root->viewOnLayer(QStringLiteral("LayerConfirmation")) == nullptr;
        },
        20000));
    // 320 is the full bar. Staying below it shows that the dialog closed on the abort and not
    // because the job was done.
    EXPECT_LT(furthest, 320u);
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            // Reads the warnings without taking them, since other warnings may arrive first and
            // the wanted one may need several passes.
            const std::vector<std::string> all = warnings.all();
            return std::find(all.begin(), all.end(), std::string("WMID_FILE_SAVE_ABORT")) != all.end();
        },
        10000));
    // Its reports are done once its end has come back.
    EXPECT_TRUE(rig::pumpUntil([&] { return saveNotes() >= notesBefore + 2; }, 20000));
    struct stat st;
    EXPECT_NE(stat((m_Storage + "/large.rv8f").c_str(), &st), 0) << "an aborted save leaves no project";
}

TEST_F(SaveLoadTest, FormatRunsTheScriptAndReportsItsEnd) {
    // Describes the device that the confirmed question is to format. It travels in the
    // _TargetStorage option; a format request without a device is refused.
    ORVANE::StorageInfo usb;
    usb.device = "sda";
    usb.mediaPath = "/dev/sda1";
    usb.fileSystem = "vfat";
    // The script's exit code selects the warning: 0 is success, 2 means busy and 1 is an error.
    // Only success opens a further dialog.
    const struct {
        int exitCode;
        const char* warning;
        bool complete;
    } rows[] = {{0, "WMID_STORAGE_FORMAT_FINISH", true},
                {2, "WMID_FILE_BUSY", false},
                {1, "WMID_STORAGE_FORMAT_ERROR", false}};
    // The script and its go file are named relative to the working directory, so the case moves to
    // one of its own. The wrapper is needed because a fatal failure inside the helper would
    // otherwise only return from it.
    ASSERT_NO_FATAL_FAILURE(useOwnWorkingDirectory());
    for (const auto& r : rows) {
        SCOPED_TRACE(r.exitCode);
        // The script runs until the case, done with the running dialog,
        // makes "format.go" (at most 20 s): a fixed run of its own could end
        // while a loaded machine still slides the dialog in.
        (void)unlink("./format.go");
        {
            // The inner block closes the stream, so the script is written out in full before it is
            // made executable and run.
            std::ofstream script("./format.bat");
            // The loop sleeps 0.05 s up to 400 times, which makes the 20 s limit, and then leaves
            // with the row's exit code.
            script << "#!/bin/sh\ni=0\nwhile [ ! -e ./format.go ] && [ $i -lt 400 ]; do sleep 0.05; i=$((i+1)); done\n"
                   << "exit " << r.exitCode << "\n";
        }
        ASSERT_EQ(chmod("./format.bat", 0755), 0);
        ViewOptions o;
        o[QStringLiteral("_Mode")] = QStringLiteral("confirmformat");
        o[QStringLiteral("_Name")] = QStringLiteral("USB");
        o[QStringLiteral("_TargetStorage")] = QVariant::fromValue(usb);
        View_ConfirmSaveLoad* ask = open<View_ConfirmSaveLoad>(kQuestionView, o);
        ASSERT_NE(ask, nullptr);
        (void)warnings.take();
        ask->done();
        View_ConfirmSaveLoad* d = nullptr;
        // The question and the running dialog are the same class, so the type has to tell them
        // apart. Waiting for the slide-in to stop lets the visibility, geometry and picture checks
        // see the final state.
        ASSERT_TRUE(rig::pumpUntil(
            [&] {
                UIWidgets::ViewHolder* h = root->viewOnLayer(QStringLiteral("LayerConfirmation"));
                d = h != nullptr ? qobject_cast<View_ConfirmSaveLoad*>(h->instance()) : nullptr;
                return d != nullptr && d->saveLoadType() == View_ConfirmSaveLoad::type_formatprogress &&
                       d->isVisible() && d->animation().state() == QAbstractAnimation::Stopped;
            },
            5000));
        EXPECT_EQ(message(*d), QStringLiteral("Formatting..."));
        // No button is offered while the format runs, so the user cannot dismiss the dialog; the
        // script's end has to do it.
        EXPECT_FALSE(d->closeButton()->isVisible());
        EXPECT_FALSE(d->okButton()->isVisible());
        EXPECT_FALSE(d->cancelButton()->isVisible());
        EXPECT_EQ(familyIcon(*d), QStringLiteral(":/Common/Confirmation/cfm_icon_info"));
        UIWidgets::PABase* circle = d->progressCircle();
        ASSERT_NE(circle, nullptr);
        EXPECT_TRUE(circle->isVisible());
        EXPECT_EQ(circle->geometry(), QRect(194, 81, 44, 48));
        // The picture cycle does not depend on how the script ends, so one row is enough to check
        // it.
        if (r.exitCode == 0) {
            (void)rig::grabWidget(*d, rig::outputDir(), "saveload_format");
            // The timer's ticks, sent here so that the count is exact.
            const unsigned int start = d->frameCount();
            // Picture number is the count modulo 12, plus one. From a start of 5 the loop sends 6
            // ticks, for i from 0 to 5, and stops at a count of 11, which is picture 12. One more
            // tick makes 12 and wraps to picture 01.
            for (unsigned int i = 0; (start + i + 1) % 12 != 0; ++i) {
                // The event carries the dialog's own timer id, so it is taken for a real tick.
                // sendEvent delivers it at once, and with no event loop running in between no real
                // tick can slip in.
                QTimerEvent tick(d->timerId());
                QCoreApplication::sendEvent(d, &tick);
            }
            EXPECT_EQ(QString::fromLatin1(circle->stateInfo().background),
                      QStringLiteral(":/Common/Confirmation/cfm_progress_circle12"));
            QTimerEvent tick(d->timerId());
            QCoreApplication::sendEvent(d, &tick);
            EXPECT_EQ(QString::fromLatin1(circle->stateInfo().background),
                      QStringLiteral(":/Common/Confirmation/cfm_progress_circle01"));
        }
        // The end of the script closes the dialog.
        std::ofstream("./format.go") << "go";
        // The go file lets the script end, and the warning is the first sign that its exit code
        // has been read.
        ASSERT_TRUE(rig::pumpUntil(
            [&] {
                const std::vector<std::string> all = warnings.all();
                return std::find(all.begin(), all.end(), std::string(r.warning)) != all.end();
            },
            10000));
        rig::pumpPosted();
        UIWidgets::ViewHolder* after = root->viewOnLayer(QStringLiteral("LayerConfirmation"));
        // After a success the layer is not empty at once: the completion view follows the running
        // dialog. It has to be closed here, or the final check would find the layer still in use.
        if (r.complete) {
            ASSERT_TRUE(rig::pumpUntil(
                [&] {
                    // Looked up on every pass, because the running dialog may still hold the layer
                    // when the warning has already come.
                    after = root->viewOnLayer(QStringLiteral("LayerConfirmation"));
                    return after != nullptr && after->viewInfo().viewName() == QLatin1String("View_ConfirmFormatComplete");
                },
                5000));
            (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        }
        EXPECT_TRUE(confirmationClosed());
        // Compares the whole list, so a second warning besides the expected one also fails the
        // row.
        EXPECT_EQ(warnings.take(), std::vector<std::string>({r.warning}));
    }
}

}  // namespace
