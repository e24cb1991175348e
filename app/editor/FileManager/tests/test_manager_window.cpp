// The library and scene manager window over a temporary data root and a desk
// folder: its form, routing, enable rules, computer-side delete questions,
// bank pastes, and the project-file extraction's refusals.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QTest>

#include "../../tests/window_prompts_fixture.h"
#include "FileCache/MBDF.h"
#include "FileManager/OrvaneEditorExtractProjectFileDlg.h"
#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorFileManagerLibraryPage.h"
#include "FileManager/OrvaneEditorFileManagerScenePage.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerWnd.h"
#include "FileManager/OrvaneEditorProjectFile.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerLib.h"
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "FileManager/OrvaneEditorVolumes.h"
#include "FileManager/OrvaneEditorSplitter.h"
#include "FileManager/OrvaneEditorAbstractMixerModel.h"
#include "FileCache/MBDFFileBlock.h"
#include "MMSFunc/ProductIdentity.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include <QDirIterator>
#include <map>
#include "OrvaneEditorSetting.h"
#include "RigDraw.h"
#include "bank_fixture.h"

namespace {

using ORVANE::LibraryItemCacheList;
using ORVANE::OrvaneEditorAbstractFileModel;
using ORVANE::OrvaneEditorFileClipboard;
using ORVANE::OrvaneEditorLibrarySceneManagerWnd;

// One prompt recorder serves the whole process. A test queues replies in answers before the action
// and reads the question texts from asked afterwards; SetUp empties both so that nothing carries
// over from the test before.
editortest::FakePrompts& prompts() { return editortest::kUnattendedPrompts->prompts; }

// Runs the manager window against temporary folders. SetUp points the shared settings at them, the
// test then prepares its files and banks, and open() builds the window last, because the window
// takes its start folders from the settings. A test that wants another start folder must set it
// before open().
class ManagerWindow : public fmtest::BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        // The static makes the registration run once per process, while the check on its result
        // runs for each test.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        ASSERT_GT(images, 0);
        makeDir("Vol");
        // The volume level then lists only what a test places in Vol, not the volumes of the
        // machine.
        ORVANE::OrvaneEditorVolumes::setVolumesRoot(path("Vol"));
        ORVANE::OrvaneEditorSetting* settings = ORVANE::OrvaneEditorSetting::getInstance();
        // The settings object outlives the test and closing the window writes the current folders
        // into it, so both paths are set anew each time.
        settings->m_ManagerLibraryPathName = path("Desk");
        settings->m_ManagerScenePathName = path("Desk");
        // The clipboard is a shared instance too. Entries left by another test would enable Paste
        // where a test expects it disabled.
        OrvaneEditorFileClipboard::getInstance()->fileList.clear();
        prompts().asked.clear();
        prompts().answers.clear();
    }
    void TearDown() override {
        // The window goes first, while the volumes root and the folders and banks it shows are
        // still in place.
        window.reset();
        ORVANE::OrvaneEditorVolumes::setVolumesRoot(QString());
        BankTest::TearDown();
    }
    void open() {
        window.reset(new OrvaneEditorLibrarySceneManagerWnd(nullptr));
        window->show();
        // Keyboard focus takes effect only in an active window, and the menu rules depend on which
        // table has the focus. The events are processed so that the activation has arrived before
        // the test goes on.
        QApplication::setActiveWindow(window.get());
        QApplication::processEvents();
    }
    ORVANE::OrvaneEditorFileManagerLibraryPage* library() const { return window->libraryPage(); }
    // Selects the computer rows of those file names, the table focused.
    void selectFiles(const QStringList& names) {
        ORVANE::OrvaneEditorTableView* table = library()->fileTable();
        table->setFocus();
        QStringList paths;
        for (const QString& name : names) paths << QFileInfo(path("Desk/" + name)).absoluteFilePath();
        // The row count is checked besides the status, so a name that the table doesn't show is
        // reported here and not as a puzzling menu state later.
        ASSERT_EQ(library()->selectPCFileList(paths), 0);
        ASSERT_EQ(table->selectionModel()->selectedRows(0).size(), names.size()) << names.join(",").toStdString();
        (void)library()->updateMenus();
    }

    std::unique_ptr<OrvaneEditorLibrarySceneManagerWnd> window;
};

TEST_F(ManagerWindow, FormToolbarShortcutsAndLayout) {
    open();
    const Ui::OrvaneEditorLibrarySceneManagerDesign& ui = window->form();
    EXPECT_EQ(window->windowTitle(), QString("Manage Library/Scene"));
    EXPECT_EQ(window->size(), QSize(945, 693));
    EXPECT_EQ(window->windowModality(), Qt::ApplicationModal);
    EXPECT_EQ(ui.tabLibraryScene->tabText(0), QString("Library"));
    EXPECT_EQ(ui.tabLibraryScene->tabText(1), QString("Scene"));
    EXPECT_EQ(ui.tabLibraryScene->currentIndex(), 0);
    EXPECT_EQ(ui.tabLibraryScene->styleSheet(),
              QString("QTabBar::tab:selected {background-color:#439BDE;}QTabBar::tab {background-color:#D0D0D0;}"));

    QStringList toolbar;
    // Separators have no text, so they are written as "|". One string comparison then covers the
    // order, the grouping and the labels.
    for (QAction* action : ui.toolBar->actions()) toolbar << (action->isSeparator() ? "|" : action->text());
    EXPECT_EQ(toolbar.join(","), QString("New Folder,|,Extract ProjectFile,|,Copy,Cut,Paste,|,Delete,|,SelectAll"));
    EXPECT_EQ(ui.toolBar->iconSize(), QSize(24, 24));
    const struct {
        QAction* action;
        const char* shortcut;
    } shortcuts[] = {{ui.actionCopy, "Ctrl+C"},        {ui.actionCut, "Ctrl+X"},  {ui.actionPaste, "Ctrl+V"},
                     {ui.actionSelect_All, "Ctrl+A"},  {ui.actionNewFolder, "Ctrl+N"},
                     {ui.actionDelete, "Ctrl+Backspace"}, {ui.actionFind, "Ctrl+F"}, {ui.actionDirUp, "Ctrl+Up"},
                     {ui.actionExtract_ProjectFile, "Ctrl+O"}, {ui.actionDirDown, "Ctrl+Down"}};
    for (const auto& s : shortcuts)
        EXPECT_EQ(s.action->shortcut(), QKeySequence(QString(s.shortcut))) << s.shortcut;
    // A shortcut works only when its action has been added to a widget. These three aren't on the
    // toolbar, so the window itself must hold them.
    for (QAction* placed : {ui.actionFind, ui.actionDirUp, ui.actionDirDown})
        EXPECT_TRUE(window->actions().contains(placed)) << placed->text().toStdString();

    EXPECT_EQ(ui.baseLibraryBank->size(), QSize(244, 45));
    // The two bank buttons of 122 pixels fill the 244 pixel base without a gap.
    EXPECT_EQ(ui.buttonLibraryA->geometry(), QRect(0, 0, 122, 45));
    EXPECT_EQ(ui.buttonLibraryB->geometry(), QRect(122, 0, 122, 45));
    EXPECT_TRUE(ui.buttonLibraryA->isChecked());
    for (QPushButton* button : {ui.buttonDirBackLibrary, ui.buttonDirForwardLibrary, ui.buttonDirUpLibrary})
        EXPECT_EQ(button->size(), QSize(32, 32)) << button->objectName().toStdString();
    const QList<int> sizes = ui.splitterLibrary->sizes();
    ASSERT_EQ(sizes.size(), 2);
    // The halves may differ by one pixel, since an odd width can't be split evenly.
    EXPECT_LE(std::abs(sizes[0] - sizes[1]), 1) << sizes[0] << " " << sizes[1];
    EXPECT_EQ(library()->fileTable()->objectName(), QString("FileTableView"));
    EXPECT_EQ(window->scenePage()->fileTable()->objectName(), QString("FileTableView"));
    EXPECT_EQ(ui.lineEditPathLibrary->text(), QDir::toNativeSeparators(path("Desk")));
    (void)window->grab().save(rig::outputDir() + "/filemanager_window.png");
}

TEST_F(ManagerWindow, DirUpOnlyFromTheComputerTableAndCloseKeepsFoldersAndTab) {
    makeDir("Desk/Inner");
    ORVANE::OrvaneEditorSetting::getInstance()->m_ManagerLibraryPathName = path("Desk/Inner");
    open();
    ASSERT_EQ(library()->fileProxy()->currentPath(), path("Desk/Inner"));
    // With the focus in the bank table or the path box, the command must leave the computer folder
    // alone. The casts give the list one common element type.
    for (QWidget* focus : {(QWidget*)library()->mixerTable(), (QWidget*)window->form().lineEditPathLibrary}) {
        focus->setFocus();
        window->onMenuDirup();
        EXPECT_EQ(library()->fileProxy()->currentPath(), path("Desk/Inner")) << focus->objectName().toStdString();
    }
    library()->fileTable()->setFocus();
    window->onMenuDirup();
    EXPECT_EQ(library()->fileProxy()->currentPath(), path("Desk"));
    // The folder left is the selected row of its parent.
    const QModelIndexList rows = library()->fileTable()->selectionModel()->selectedRows(0);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString(), path("Desk/Inner"));
    // Going up is recorded in the history like any other move, so Back leads to the folder just
    // left.
    EXPECT_TRUE(library()->history().isEnableBack());

    // Leaves the default tab, so that the check after the window is shown again can tell a kept
    // tab from a reset one.
    window->form().tabLibraryScene->setCurrentIndex(1);
    QSignalSpy closed(window.get(), &OrvaneEditorLibrarySceneManagerWnd::windowClosed);
    EXPECT_TRUE(window->close());
    EXPECT_EQ(closed.size(), 1);
    // The library side went up from Desk/Inner to Desk and that is what gets stored; the scene
    // side never moved from Desk.
    EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_ManagerLibraryPathName, path("Desk"));
    EXPECT_EQ(ORVANE::OrvaneEditorSetting::getInstance()->m_ManagerScenePathName, path("Desk"));
    // Shown again: the same tab, both banks reloaded.
    const QString stored = storeLibrary(LibraryItemCacheList::BANK_A, "Late");
    // close() only hid the window, so the same object is shown again. "Late" was stored in
    // between, and its row can appear only if showing reloads the bank.
    window->show();
    EXPECT_EQ(window->form().tabLibraryScene->currentIndex(), 1);
    EXPECT_EQ(library()->mixerProxy()->rowCount(), 1);
    EXPECT_EQ(library()->mixerTable()->model()->index(0, 1).data().toString(), QString("Late"));
    (void)stored;
}

TEST_F(ManagerWindow, EnableRulesFollowTheFocusedTable) {
    // The upper-case suffix checks that project files are recognised whatever their case.
    writeFile("Desk/X.RV8F");
    writeFile("Desk/Y.rv8f");
    writeFile("Desk/a.rv8p");
    makeLink("/", "Vol/root");
    open();
    const Ui::OrvaneEditorLibrarySceneManagerDesign& ui = window->form();
    // Extraction needs exactly one selected project file: two of them, or a library file, switch
    // it off. Copy, Cut and Delete share one column because they are expected to agree in these
    // rows.
    const struct {
        QStringList names;
        bool extract, copy;
    } cases[] = {
        {{"X.RV8F"}, true, true},
        {{"X.RV8F", "Y.rv8f"}, false, true},
        {{"a.rv8p"}, false, true},
    };
    for (const auto& c : cases) {
        selectFiles(c.names);
        const std::string what = c.names.join(",").toStdString();
        EXPECT_EQ(ui.actionExtract_ProjectFile->isEnabled(), c.extract) << what;
        EXPECT_EQ(ui.actionCopy->isEnabled(), c.copy) << what;
        EXPECT_EQ(ui.actionCut->isEnabled(), c.copy) << what;
        EXPECT_EQ(ui.actionDelete->isEnabled(), c.copy) << what;
        EXPECT_TRUE(ui.actionNewFolder->isEnabled()) << what;
        EXPECT_TRUE(ui.actionSelect_All->isEnabled()) << what;
        // SetUp emptied the clipboard and nothing has been copied yet, so Paste stays off whatever
        // is selected.
        EXPECT_FALSE(ui.actionPaste->isEnabled()) << what;
    }
    // The volume level: a link to the root selected, nothing writable.
    ASSERT_TRUE(library()->fileProxy()->setCurrentPath(QString(), false));
    (void)library()->updateCurrentPath(QString());
    // The volume level is the top, so there is no folder to go up to.
    EXPECT_FALSE(ui.buttonDirUpLibrary->isEnabled());
    library()->fileTable()->setFocus();
    ASSERT_EQ(library()->selectPCFileList({path("Vol/root")}), 0);
    // One row is really selected, so the disabled actions below can't be put down to an empty
    // selection.
    ASSERT_EQ(library()->fileTable()->selectionModel()->selectedRows(0).size(), 1);
    (void)library()->updateMenus();
    EXPECT_FALSE(ui.actionCopy->isEnabled());
    EXPECT_FALSE(ui.actionCut->isEnabled());
    EXPECT_FALSE(ui.actionDelete->isEnabled());
    EXPECT_FALSE(ui.actionNewFolder->isEnabled());

    // A copy of the computer file enables Paste on the computer side only
    // where the page takes it; the console side takes library files only.
    (void)library()->fileProxy()->setCurrentPath(path("Desk"), false);
    (void)library()->updateCurrentPath(path("Desk"));
    selectFiles({"a.rv8p"});
    window->onMenuCopy();
    (void)library()->updateMenus();
    EXPECT_TRUE(ui.actionPaste->isEnabled());
    library()->mixerTable()->setFocus();
    (void)library()->updateMenus();
    // The copied a.rv8p is a library file, which the bank accepts. New Folder and Extract belong
    // to the computer side and go off as soon as the bank table has the focus.
    EXPECT_TRUE(ui.actionPaste->isEnabled());
    EXPECT_FALSE(ui.actionNewFolder->isEnabled());
    EXPECT_FALSE(ui.actionExtract_ProjectFile->isEnabled());
}

TEST_F(ManagerWindow, DeletingAFolderWithOtherFilesAsksTwiceAndNoKeepsIt) {
    makeDir("Desk/Mixed");
    writeFile("Desk/Mixed/notes.txt");
    writeFile("Desk/Mixed/a.rv8p");
    makeDir("Desk/Clean");
    writeFile("Desk/Clean/b.rv8s");
    // A hidden file doesn't count as another type: Clean holds one and is still deleted after a
    // single question. In Mixed it is notes.txt that brings the second question.
    writeFile("Desk/Clean/.hidden");
    open();
    const QString second =
        "Selected folder includes other types of files that aren't shown.\nAre you sure you want to delete it?";
    // The rows run in order on the same two folders. Mixed has to survive both refusals to be
    // there for the last row, which deletes it, so that row must stay last.
    const struct {
        const char* folder;
        std::deque<QString> answers;
        QStringList asked;
        bool gone;
    } cases[] = {
        {"Mixed", {"Yes", "No"}, {"Delete?", second}, false},
        {"Mixed", {"No"}, {"Delete?"}, false},
        {"Clean", {"Yes"}, {"Delete?"}, true},
        {"Mixed", {"Yes", "Yes"}, {"Delete?", second}, true},
    };
    for (const auto& c : cases) {
        selectFiles({c.folder});
        prompts().asked.clear();
        prompts().answers = c.answers;
        window->onMenuDelete();
        QStringList asked;
        for (const editortest::Asked& a : prompts().asked) asked << a.text;
        // Comparing the whole list checks the number and order of the questions too. A "No" to the
        // first one must end the matter without the second being asked.
        EXPECT_EQ(asked, c.asked) << c.folder;
        EXPECT_EQ(!QFileInfo::exists(path("Desk/") + c.folder), c.gone) << c.folder;
    }
}

TEST_F(ManagerWindow, BankPastesNameLockAndCapacity) {
    // The title holds characters that can't go into a file name. Each is replaced by an
    // underscore, so "A/B:C" is copied as "A_B_C.rv8p".
    const QString first = storeLibrary(LibraryItemCacheList::BANK_A, "A/B:C");
    open();
    ORVANE::OrvaneEditorFileManagerLibraryPage* page = library();
    QAbstractItemModel* bank = page->mixerTable()->model();
    ASSERT_EQ(bank->rowCount(), 1);
    // Copy from the bank and paste onto the computer: the title's name.
    page->mixerTable()->setFocus();
    ASSERT_EQ(page->selectMixerLibList({first}), 0);
    window->onMenuCopy();
    ASSERT_EQ(OrvaneEditorFileClipboard::getInstance()->fileList.size(), 1);
    EXPECT_EQ(OrvaneEditorFileClipboard::getInstance()->fileList[0].fileName, QString("A_B_C.rv8p"));
    page->fileTable()->setFocus();
    window->onMenuPaste();
    EXPECT_TRUE(QFileInfo::exists(path("Desk/A_B_C.rv8p")));
    // A press on the lock cell writes the protection.
    const QModelIndex lock = bank->index(0, 2);
    // The slot is called directly in place of a mouse click. The index is fetched again after the
    // update, because a model index shouldn't be kept across a change of its model.
    page->onTableViewMixerPressed(lock);
    (void)page->updateMixerList();
    EXPECT_NE(page->mixerTable()->model()->index(0, 2).data().toInt(), 0);
    // Copy and paste back into the bank: a new item under a new name, selected.
    page->mixerTable()->setFocus();
    // The clipboard still holds the first copy, as pasting a copied entry doesn't empty it. The
    // source item is now protected, and the paste must add a second item beside it, not write over
    // it.
    window->onMenuPaste();
    ASSERT_EQ(bank->rowCount(), 2);
    const QModelIndexList selected = page->mixerTable()->selectionModel()->selectedRows(0);
    ASSERT_EQ(selected.size(), 1);
    // Files in the bank aren't named by title: the base name has 32 characters, which is also the
    // length that the full-bank test below gives to its files.
    const QString made = QFileInfo(bank->index(selected[0].row(), 0)
                                       .data(ORVANE::OrvaneEditorAbstractMixerModel::ROLE_MIXER_FILE_PATH)
                                       .toString())
                             .completeBaseName();
    EXPECT_EQ(made.size(), 32) << made.toStdString();
}

TEST_F(ManagerWindow, ExtractionRefusesBadDestinationsAndOtherProducts) {
    // A container of another product.
    FILECACHE::MBDF other;
    const unsigned char uuid[16] = {1};
    // The container is well formed and has the project file type; what sets it apart is the
    // product name, for which writeProject() passes the real series name.
    ASSERT_GE(other.initialize(MMSFUNC::ProjectFile::FILE_TYPE, "OTHER", 0x0100u, uuid, sizeof uuid), 0);
    ASSERT_GE(other.writeAll(path("Desk/other.rv8f").toUtf8().constData(), nullptr, nullptr), 0);
    // Sixty-four equal bytes form no container at all. This must give a different code from a
    // readable container of another product.
    writeFile("Desk/broken.rv8f", QByteArray(64, 'x'));
    const struct {
        const char* file;
        kerr_t code;
    } codes[] = {{"other.rv8f", (kerr_t)0x80000009u}, {"broken.rv8f", (kerr_t)0x8000000bu}};
    for (const auto& c : codes) {
        // Both objects are made anew for each row, so a refused file leaves no state behind for
        // the next one.
        MMSFUNC::FieldCollectionForKR fields;
        MMSFUNC::OrvaneEditorProjectFile project;
        const QByteArray folder = path("Desk").toUtf8();
        ASSERT_GE(project.initialize(fields, folder.constData()), 0);
        makeDir("Out");
        EXPECT_EQ(project.extractProjectFile(c.file, path("Out").toUtf8().constData(), nullptr, nullptr), c.code)
            << c.file;
        // A refusal must leave the destination as empty as it was.
        EXPECT_TRUE(QDir(path("Out")).isEmpty()) << c.file;
    }

    ORVANE::OrvaneEditorExtractProjectFileDlg dialog(nullptr, path("Desk/other.rv8f"));
    EXPECT_EQ(dialog.size(), QSize(454, 126));
    // The suggested destination is the project's path without its suffix: Desk/other.rv8f gives
    // Desk/other.
    EXPECT_EQ(dialog.directoryEdit()->text(), QDir::toNativeSeparators(path("Desk/other")));
    EXPECT_EQ(dialog.windowTitle(), QApplication::applicationName());
    (void)dialog.grab().save(rig::outputDir() + "/filemanager_extract.png");
    // The first text isn't an absolute path, the second names an existing file where a folder is
    // needed. Both get the same message.
    const struct {
        QString text;
        const char* message;
    } refusals[] = {{"relative/folder", "Cannot find. Check the spelling and try again."},
                    {path("Desk/broken.rv8f"), "Cannot find. Check the spelling and try again."}};
    for (const auto& r : refusals) {
        prompts().asked.clear();
        dialog.directoryEdit()->setText(r.text);
        dialog.onExecExtract();
        ASSERT_EQ(prompts().asked.size(), 1u) << r.text.toStdString();
        EXPECT_EQ(prompts().asked[0].text, QString(r.message));
    }
    // A refused relative path must not have been created below the current folder on the way.
    EXPECT_FALSE(QFileInfo::exists(QDir::currentPath() + "/relative"));
    // Another product: an error shown, the dialog stays open, nothing written.
    prompts().asked.clear();
    dialog.directoryEdit()->setText(path("Dest"));
    dialog.onExecExtract();
    // Dest is a usable path that doesn't exist yet, so no question comes up. The product error
    // appears in the progress label and not as a prompt.
    EXPECT_TRUE(prompts().asked.empty());
    EXPECT_EQ(dialog.lastResult(), (kerr_t)0x80000009u);
    EXPECT_EQ(dialog.progressLabel()->text(), QString("Error Occurred!!"));
    // isEmpty() is also true for a folder that doesn't exist, so this holds whether or not Dest
    // was created before the refusal.
    EXPECT_TRUE(QDir(path("Dest")).isEmpty());
}

}  // namespace

namespace {

// A project container holding the given files as file blocks.
struct Packed {
    // Decides the folder the file is extracted to: "Scene:A" leads to Scene/BankA, "Library:B" to
    // Library/BankB and "Library:DNT" to Library/Dante.
    const char* subTag;
    QString file;
};

// Builds the container in a fixed order: initialise, insert one block per file, then write
// everything to the target. It returns void because the ASSERT macros leave the function with a
// plain return.
void writeProject(const QString& target, const std::vector<Packed>& files) {
    FILECACHE::MBDF project;
    const unsigned char uuid[16] = {7};
    ASSERT_GE(project.initialize(MMSFUNC::ProjectFile::FILE_TYPE, MMSFUNC::productSeriesName(), 0x0100u, uuid,
                                 sizeof uuid),
              0);
    for (const Packed& p : files) {
        const QFileInfo info(p.file);
        FILECACHE::MBDFFileBlock block;
        // The block takes folder and file name separately. The toUtf8() temporaries live only
        // until the end of the statement, so their pointers are good for this call alone.
        ASSERT_GE(block.initialize(p.subTag, false, info.absolutePath().toUtf8().constData(),
                                   info.fileName().toUtf8().constData(), true, 6, 0, nullptr),
                  0)
            << p.file.toStdString();
        ASSERT_GE(project.insertBlock(0xFFFFu, block), 0);
    }
    ASSERT_GE(project.writeAll(target.toUtf8().constData(), nullptr, nullptr), 0);
}

TEST_F(ManagerWindow, ExtractionSortsIntoBankFoldersNamedByTitles) {
    using ORVANE::SceneItemCacheList;
    struct Stored {
        const char* number;
        const char* title;
        const char* expected;
    };
    // Equal titles are numbered in the order they were packed, so three times "T" gives "T", "T
    // (2)" and "T (3)". The first "Rel 1.2" keeps its whole title. The second is numbered by the
    // rule for taken names, which cuts at the first dot, and becomes "Rel 1 (2).rv8s".
    const Stored scenes[] = {{"A00", "T", "T.rv8s"},           {"A01", "T", "T (2).rv8s"},
                             {"A02", "T", "T (3).rv8s"},       {"A03", "a/b:c?", "a_b_c_.rv8s"},
                             {"A04", "Rel 1.2", "Rel 1.2.rv8s"}, {"A05", "Rel 1.2", "Rel 1 (2).rv8s"}};
    std::vector<Packed> packed;
    // Maps each path below the destination to the bytes expected there. The names change on the
    // way out, the content must not.
    std::map<QString, QByteArray> expected;
    for (const Stored& s : scenes) {
        const QString file = storeScene(SceneItemCacheList::BANK_A, s.number, s.title);
        packed.push_back({"Scene:A", file});
        expected["Scene/BankA/" + QString(s.expected)] = readAll(file);
    }
    const QString libA = storeLibrary(LibraryItemCacheList::BANK_A, "Lead Vox");
    const QString libB = storeLibrary(LibraryItemCacheList::BANK_B, "Kick");
    packed.push_back({"Library:A", libA});
    packed.push_back({"Library:B", libB});
    expected["Library/BankA/Lead Vox.rv8p"] = readAll(libA);
    expected["Library/BankB/Kick.rv8p"] = readAll(libB);
    makeDir("Dante");
    for (const char* name : {"Patch01.rv8p", "Patch02.rv8p"}) {
        // These files hold plain text with no title to read, and they are expected under their own
        // names.
        writeFile(QString("Dante/") + name, QByteArray("dante ") + name);
        packed.push_back({"Library:DNT", path(QString("Dante/") + name)});
        expected[QString("Library/Dante/") + name] = QByteArray("dante ") + name;
    }
    writeProject(path("Desk/Show.rv8f"), packed);

    ORVANE::OrvaneEditorExtractProjectFileDlg dialog(nullptr, path("Desk/Show.rv8f"));
    dialog.directoryEdit()->setText(path("Out"));
    prompts().asked.clear();
    dialog.onExecExtract();
    EXPECT_TRUE(prompts().asked.empty());
    EXPECT_EQ(dialog.lastResult(), 0);
    EXPECT_EQ(dialog.result(), (int)QDialog::Accepted);
    EXPECT_EQ(dialog.progressLabel()->text(), QString("Extract Finish!!"));
    QStringList found;
    // Listing all files, hidden ones included, makes a leftover or surplus file fail the test just
    // as a missing one does. Both lists are sorted because the iterator promises no order.
    QDirIterator it(path("Out"), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) found << QDir(path("Out")).relativeFilePath(it.next());
    found.sort();
    QStringList wanted;
    for (const auto& e : expected) wanted << e.first;
    wanted.sort();
    EXPECT_EQ(found, wanted);
    for (const auto& e : expected) EXPECT_EQ(readAll(path("Out/") + e.first), e.second) << e.first.toStdString();
    // No scene of bank B was packed, so no folder may be made for it.
    EXPECT_FALSE(QFileInfo::exists(path("Out/Scene/BankB")));

    // Again into the same folder: same names replaced, other files kept.
    writeFile("Out/Scene/BankA/mine.txt", "keep");
    // Out now exists and has content, so a reply is queued for this run; the first run needed
    // none.
    prompts().answers = {"Yes"};
    ORVANE::OrvaneEditorExtractProjectFileDlg again(nullptr, path("Desk/Show.rv8f"));
    again.directoryEdit()->setText(path("Out"));
    again.onExecExtract();
    EXPECT_EQ(again.lastResult(), 0);
    EXPECT_EQ(readAll(path("Out/Scene/BankA/mine.txt")), QByteArray("keep"));
    // Numbering starts afresh in each run. Had the second run counted past the files of the first,
    // "T", "T (2)" and "T (3)" would have been taken and the next name would be "T (4)".
    EXPECT_FALSE(QFileInfo::exists(path("Out/Scene/BankA/T (4).rv8s")));
}

}  // namespace

namespace {

TEST_F(ManagerWindow, AFullLibraryBankRefusesTheWholePaste) {
    const QString one = storeLibrary(LibraryItemCacheList::BANK_A, "One");
    const QString folder = QFileInfo(one).absolutePath();
    // One stored item and 998 copies make 999, the full bank. Each copy is named by its counter,
    // padded with zeros to 32 characters.
    for (int k = 1; k < 999; ++k)
        ASSERT_TRUE(QFile::copy(one, QDir(folder).filePath(QString("%1.rv8p").arg(k, 32, 10, QLatin1Char('0')))));
    // The copies were made straight on disk, past the cache, so it has to read the folder again
    // before the window opens.
    ASSERT_GE(libraries(LibraryItemCacheList::BANK_A)->refresh(), 0);
    (void)toDesk(one, "x.rv8p");
    (void)toDesk(one, "y.rv8p");
    open();
    ORVANE::OrvaneEditorFileManagerLibraryPage* page = library();
    ASSERT_EQ(page->mixerTable()->model()->rowCount(), 999);
    selectFiles({"x.rv8p", "y.rv8p"});
    window->onMenuCopy();
    page->mixerTable()->setFocus();
    prompts().asked.clear();
    window->onMenuPaste();
    // Two files are pasted, but the refusal is told once for the whole paste and not per file.
    ASSERT_EQ(prompts().asked.size(), 1u);
    EXPECT_EQ(prompts().asked[0].text, QString("Operation Failed. Library A Memory Full."));
    // The cache and the folder are both counted, so a file written without being listed would show
    // up as well.
    EXPECT_EQ(libraries(LibraryItemCacheList::BANK_A)->itemNum(), 999u);
    EXPECT_EQ(QDir(folder).entryList(QDir::Files).size(), 999);
    // The clipboard stays, for a paste once there is room.
    EXPECT_EQ(OrvaneEditorFileClipboard::getInstance()->fileList.size(), 2);
}

TEST_F(ManagerWindow, ScenePasteKeepsGapsAndSkipsProtectedPositions) {
    using ORVANE::SceneItemCacheList;
    (void)storeScene(SceneItemCacheList::BANK_A, "A00", "First");
    (void)storeScene(SceneItemCacheList::BANK_A, "A02", "Third");
    (void)storeScene(SceneItemCacheList::BANK_B, "B11", "Kept");
    protectScene(SceneItemCacheList::BANK_B, "B11");
    open();
    window->form().tabLibraryScene->setCurrentIndex(1);
    ORVANE::OrvaneEditorFileManagerScenePage* page = window->scenePage();
    QAbstractItemModel* bank = page->mixerTable()->model();
    // The table has a row for each position, filled or not, so the row number is the scene number:
    // A02 is row 2.
    ASSERT_EQ(bank->rowCount(), 100);
    page->mixerTable()->setFocus();
    ASSERT_EQ(page->selectMixerSceneList({0, 1, 2}), 0);
    window->onMenuCopy();
    // A copy of the list, since its first entry is needed again after the paste.
    const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> clip = OrvaneEditorFileClipboard::getInstance()->fileList;
    ASSERT_EQ(clip.size(), 3);
    EXPECT_EQ(clip[0].fileName, QString("First.rv8s"));
    // The empty position A01 was selected too and stays in the clipboard as an entry without a
    // path. That entry is what keeps First and Third two positions apart.
    EXPECT_TRUE(clip[1].filePath.isEmpty());
    EXPECT_EQ(clip[2].fileName, QString("Third.rv8s"));

    window->form().buttonSceneB->click();
    ASSERT_EQ(page->bank(), 1);
    ASSERT_EQ(page->selectMixerSceneList({10}), 0);
    (void)page->updateMenus();
    EXPECT_TRUE(window->form().actionPaste->isEnabled());
    window->onMenuPaste();
    // The paste starts at row 10. First goes to 10, the gap falls on the protected 11, which keeps
    // its scene, and Third goes to 12.
    EXPECT_EQ(bank->index(10, 2).data().toString(), QString("First"));
    EXPECT_EQ(bank->index(11, 2).data().toString(), QString("Kept"));
    EXPECT_EQ(bank->index(12, 2).data().toString(), QString("Third"));
    QList<int> selected;
    for (const QModelIndex& row : page->mixerTable()->selectionModel()->selectedRows(0)) selected << row.row();
    // selectedRows() promises no order, so the rows are sorted before the comparison. Only the
    // rows that received a scene end up selected.
    std::sort(selected.begin(), selected.end());
    EXPECT_EQ(selected, QList<int>({10, 12}));
    // Over the protected position alone there is nothing to paste onto.
    ASSERT_EQ(page->selectMixerSceneList({11}), 0);
    // A single entry would land on row 11 alone, which is protected, so Paste has to be off.
    OrvaneEditorFileClipboard::getInstance()->fileList = {clip[0]};
    (void)page->updateMenus();
    EXPECT_FALSE(window->form().actionPaste->isEnabled());
}

}  // namespace

namespace {

TEST_F(ManagerWindow, AListChangeDuringADragAppliesAtTheRelease) {
    open();
    QWidget* panel = window->form().widget_2;
    QTest::mousePress(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // The test depends on the application knowing that a button is held. Where simulated presses
    // don't set that state, it would prove nothing and is skipped.
    if (QApplication::mouseButtons() != Qt::LeftButton) GTEST_SKIP() << "the platform keeps no button state";
    (void)storeLibrary(LibraryItemCacheList::BANK_A, "Late");
    // Reports the new item by hand while the button is down. The row may appear only after the
    // release.
    window->onLibraryListChanged();
    // A moment for the pending change's timer to come while the button is
    // held: it must not apply the change (a wait for what does not happen).
    QTest::qWait(120);
    EXPECT_EQ(library()->mixerTable()->model()->rowCount(), 0);
    QTest::mouseRelease(panel, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    // Polls every 20 ms for up to about two seconds and stops as soon as the row is there, so a
    // slow machine gets time without holding up a fast one. The check after the loop decides.
    for (int waited = 0; waited < 2000 && library()->mixerTable()->model()->rowCount() == 0; waited += 20)
        QTest::qWait(20);
    EXPECT_EQ(library()->mixerTable()->model()->rowCount(), 1);
}

}  // namespace

namespace {

TEST_F(ManagerWindow, AMoveDragOutOfABankRefreshesTheBank) {
    const QString item = storeLibrary(LibraryItemCacheList::BANK_A, "Moved");
    open();
    ASSERT_EQ(library()->mixerTable()->model()->rowCount(), 1);
    ORVANE::OrvaneEditorFileManagerMimeData mime;
    mime.addFileList(ORVANE::OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY, {{item, "Moved.rv8p", false}});
    // The drop goes straight to the proxy model, with no real drag. The invalid parent index means
    // it lands on the folder shown and not on a row.
    ASSERT_TRUE(library()->fileProxy()->dropMimeData(&mime, Qt::MoveAction, -1, 0, QModelIndex()));
    EXPECT_TRUE(QFileInfo::exists(path("Desk/Moved.rv8p")));
    EXPECT_FALSE(QFileInfo::exists(item));
    // Nothing here refreshes the bank by hand, so the move itself must bring the cache and the
    // table down to zero items.
    EXPECT_EQ(libraries(LibraryItemCacheList::BANK_A)->itemNum(), 0u);
    EXPECT_EQ(library()->mixerTable()->model()->rowCount(), 0);
    const QModelIndexList selected = library()->fileTable()->selectionModel()->selectedRows(0);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString(), path("Desk/Moved.rv8p"));
}

}  // namespace

namespace {

TEST_F(ManagerWindow, TheDeleteKeyAsksOnlyWhileDeleteIsEnabled) {
    writeFile("Desk/a.rv8p");
    open();
    library()->fileTable()->setFocus();
    // An empty list clears the selection, which leaves Delete with nothing to act on.
    ASSERT_EQ(library()->selectPCFileList({}), 0);
    (void)library()->updateMenus();
    ASSERT_FALSE(window->form().actionDelete->isEnabled());
    prompts().asked.clear();
    // The key reaches the window even while the action is disabled, so its handling has to check
    // the action's state before it asks.
    QTest::keyClick(window.get(), Qt::Key_Delete);
    EXPECT_TRUE(prompts().asked.empty());
    selectFiles({"a.rv8p"});
    ASSERT_TRUE(window->form().actionDelete->isEnabled());
    prompts().answers = {"No"};
    // Ctrl+Backspace is the action's own shortcut, the second way to the same question. The queued
    // "No" must leave the file in place.
    QTest::keyClick(window.get(), Qt::Key_Backspace, Qt::ControlModifier);
    ASSERT_EQ(prompts().asked.size(), 1u);
    EXPECT_EQ(prompts().asked[0].text, QString("Delete?"));
    EXPECT_TRUE(QFileInfo::exists(path("Desk/a.rv8p")));
}

}  // namespace
