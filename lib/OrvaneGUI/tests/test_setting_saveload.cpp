// The SAVE/LOAD page over a running device control whose storage is a
// scratch folder: its file cells' touches, the listing, folder changes
// through the device control's "ChangeDir" and the GUI root's refresh, the
// storage line, the operations' option maps and blocks, and on the console
// the label and size scripts (shell stubs in a working folder of the
// case's own).
#include <sys/stat.h>

#include <fstream>

#include <QDir>
#include <QFile>

#include "OrvaneCore/OrvaneStorage.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingSaveLoad.h"
#include "OrvaneGUI/Setting/Widget_FileListCell.h"
#include "RigDraw.h"
#include "list_cell_gesture.h"
#include "saveload_fixture.h"

namespace {

using namespace saveloadtest;
using ORVANE::View_SettingSaveLoad;
using ORVANE::Widget_FileListCell;
using UIWidgets::PAButton;

const char kSaveLoadTestConnect[] = "/Status/USBStorage:0/ConnectStatus:0";
const char kSaveLoadTestLog[] = "/ConsoleStatus/Log:0/Progress:0";

// A variant that yields no string becomes an empty QString, so names can be compared without a
// null check at each call.
QString saveLoadTestText(const KVariant& v) { return QString::fromUtf8(v.toString() ? v.toString() : ""); }

// Each test starts with the same seeded storage folder and a page holder already registered at the
// root. SetUp does not open the page, so a test can still change file modes, the application type
// or the mount list before it calls openPage(). The product and the mount checker are shared
// instances, so TearDown has to undo what a test did to them.
class SaveLoadPageTest : public SaveLoadTest {
protected:
    void SetUp() override {
        SaveLoadTest::SetUp();
        // A fatal assertion in the base SetUp only returns from that function, so without this
        // check the setup would go on over a half-built fixture.
        if (HasFatalFailure()) return;
        product = ORVANE::OrvaneProductInfo::getInstance();
        // Kept because the console test changes the type on the shared product instance; TearDown
        // writes this value back.
        previousType = product->applicationType();
        // The folders come before the files, since dir1/inner.txt needs its parent to exist. dir2
        // stays empty and serves as the folder without entries.
        for (const char* d : {"dir1", "dir2"}) ASSERT_EQ(mkdir((m_Storage + "/" + d).c_str(), 0755), 0);
        // The names mix upper and lower case, project and other extensions and one leading dot, so
        // that one listing shows the order by kind, the order by letter case and the hiding of dot
        // files.
        for (const char* f : {"B.rv8f", "a.rv8f", "old.krf", "PIC.JPG", "notes.txt", ".hidden", "dir1/inner.txt"})
            put(f);
        // Runs after the last file is written, so that the scan can find all of them.
        rescan();
        root->forwardFileList = true;
        pageHolder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingSaveLoad", true));
        ASSERT_NE(pageHolder, nullptr);
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
        filter = &console->addView("View_SettingLoadFilter", "LayerIncoming", false);
        image = &console->addView("View_ConfirmLoadImage", "LayerConfirmation", false);
        writeModel(kSaveLoadTestConnect, KVariant(2u));
    }
    void TearDown() override {
        // An empty path means that the test changed no mode through this field.
        if (!chmodded.empty()) (void)chmod(chmodded.c_str(), 0644);
        root->forwardFileList = false;
        (void)ORVANE::OrvaneStorageMountChecker::getInstance().finalize();
        // The root was given the holder by reference, so the base fixture is torn down first and
        // the holder is released after it.
        SaveLoadTest::TearDown();
        pageHolder.reset();
        product->test_SetApplicationType(previousType);
    }
    // Opens the page and waits up to five seconds until it is visible and lists something, so the
    // storage needs at least one visible entry. The recorded opens and warnings are then dropped,
    // and a test sees only those it causes itself. The checks are EXPECTs because a fatal
    // assertion cannot be used in a function that returns a value; callers must test the result
    // for null.
    View_SettingSaveLoad* openPage() {
        EXPECT_GE(root->openView(QStringLiteral("View_SettingSaveLoad"), ViewOptions()), 0);
        View_SettingSaveLoad* p = qobject_cast<View_SettingSaveLoad*>(pageHolder->instance());
        EXPECT_NE(p, nullptr);
        if (p == nullptr) return nullptr;
        EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible() && !p->list().empty(); }, 5000));
        rig::pumpPosted();
        root->opened.clear();
        (void)warnings.take();
        return p;
    }
    static QStringList shownNames(const View_SettingSaveLoad& p) {
        QStringList names;
        for (const FileItemCache& e : p.list()) names << saveLoadTestText(e.displayName);
        return names;
    }
    // Gives the row in the current sort order, so it has to be asked again after sorting or
    // changing folder. A file that is not listed gives 0xFFFFFFFF, which lies beyond the list size
    // and is caught by the range check in select().
    static unsigned int rowOf(const View_SettingSaveLoad& p, const char* file) {
        for (size_t i = 0; i < p.list().size(); ++i)
            if (saveLoadTestText(p.list()[i].fileName) == QLatin1String(file)) return (unsigned int)i;
        return 0xFFFFFFFF;
    }
    static QString selectedName(const View_SettingSaveLoad& p) { return saveLoadTestText(p.selectedFile().fileName); }
    // Selects through the table as a tap would and then confirms that the page took over the
    // selection, which needs the posted events to run first. A failed assertion leaves only this
    // helper, not the calling test.
    void select(View_SettingSaveLoad& p, const char* file) {
        const unsigned int row = rowOf(p, file);
        ASSERT_LT(row, p.list().size()) << file;
        ASSERT_GE(p.table()->setSelected(row, false), 0);
        rig::pumpPosted();
        ASSERT_EQ(selectedName(p), QLatin1String(file));
    }
    // The options of the one view opened since the last call.
    ViewOptions takeOpened(const char* view) {
        // Views may be opened by a posted event, so the queue is emptied before the record is
        // read.
        rig::pumpPosted();
        EXPECT_EQ(root->opened.size(), 1u);
        ViewOptions o;
        // With none or several opens recorded the count check has already failed; the options then
        // stay empty and no missing element is read.
        if (root->opened.size() == 1) {
            EXPECT_EQ(root->opened[0].first, QLatin1String(view));
            o = root->opened[0].second;
        }
        root->opened.clear();
        return o;
    }
    // Returns false if the page is still blocked after five seconds, so callers have to check the
    // result.
    bool unblocked(View_SettingSaveLoad& p) { return rig::pumpUntil([&] { return !p.isBlocked(); }, 5000); }
    // Closes both layers whichever view was opened. The results are ignored because one of the
    // layers may well be empty.
    void closeOpened() {
        for (const char* layer : {"LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(QLatin1String(layer), QString());
        rig::pumpPosted();
    }
    // Taking the warnings also empties the record, so each call reports only what came since the
    // last one. The identifier ends at the first bar, so "ID|text" gives "ID"; without a bar the
    // whole string is returned, and without a warning an empty one.
    std::string firstWarning() {
        const std::vector<std::string> raised = warnings.take();
        return raised.empty() ? std::string() : raised[0].substr(0, raised[0].find('|'));
    }
    void writeScript(const char* name, const std::string& body) {
        const QString path = m_WorkDir.path() + QLatin1Char('/') + QLatin1String(name);
        // The stream is a temporary that closes the file at the end of this statement. This
        // matters because a script still open for writing may not be executable.
        std::ofstream(path.toStdString()) << "#!/bin/sh\n" << body << "\n";
        ASSERT_EQ(chmod(path.toLocal8Bit().constData(), 0755), 0);
    }

    std::unique_ptr<UIWidgets::ViewHolder> pageHolder;
    rig::HookHolder* filter = nullptr;
    rig::HookHolder* image = nullptr;
    ORVANE::OrvaneProductInfo* product = nullptr;
    ORVANE::ApplicationType previousType = ORVANE::APPLICATION_NONE;
    // Full path of a file made read-only by a test, which TearDown makes writable again.
    std::string chmodded;
};

// ---- the file cell -----------------------------------------------------------------

TEST_F(SaveLoadPageTest, CellTapsHoldsAndDragsGiveTheirSignals) {
    FileItemCache item(nullptr);
    // Too long for the cell on purpose, as the label is expected to scroll once the cell is
    // selected.
    item.fileName = KVariant("A_rather_long_project_name_that_never_fits.rv8f", 64);
    item.type = FileItemCache::type_project;
    QWidget parent;
    parent.resize(Widget_FileListCell::CellWidth, Widget_FileListCell::CellSize);
    celltest::GestureCell<Widget_FileListCell> cell(&parent, 3, &item);
    EXPECT_EQ(cell.size(), QSize(710, 46));
    QStringList got;
    // The handler selects the cell during the gesture, as its owner would. The table below
    // therefore also shows that "released" depends on the state before the press: a tap on an
    // unselected cell gives "pressed" alone, although the cell is selected by the time the tap is
    // over.
    QObject::connect(&cell, &Widget_FileListCell::pressed, [&](UIWidgets::PAWidget*, unsigned int i) {
        got << QStringLiteral("pressed:%1").arg(i);
        (void)cell.setSelected(true);
    });
    QObject::connect(&cell, &Widget_FileListCell::released,
                     [&](UIWidgets::PAWidget*, unsigned int i) { got << QStringLiteral("released:%1").arg(i); });
    parent.show();
    const QPoint at(100, 20);
    // The two lists separate what a gesture gives while the finger is down from the total after
    // release. A hold reports "pressed" early, a quick tap only on release.
    const struct {
        const char* what;
        bool selectedBefore;
        int moveBy;
        bool hold;
        QStringList beforeRelease;
        QStringList afterRelease;
    } cases[] = {
        {"quick tap, unselected", false, 0, false, {}, {"pressed:3"}},
        {"quick tap, selected", true, 0, false, {}, {"pressed:3", "released:3"}},
        {"hold, unselected", false, 0, true, {"pressed:3"}, {"pressed:3"}},
        {"hold, selected", true, 0, true, {"pressed:3"}, {"pressed:3", "released:3"}},
        {"drag of 31 pixels", false, 31, false, {}, {}},
        {"move of 30 pixels", false, 30, false, {}, {"pressed:3"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        (void)cell.setSelected(c.selectedBefore);
        // Cleared after the selection is set, so that only the gesture itself is recorded.
        got.clear();
        cell.press(at);
        // The move is split over both axes and their sum is what counts. 31 becomes (27, 4) and is
        // a drag, although the straight distance is only about 27 pixels; 30 becomes (26, 4) and
        // is still a tap.
        if (c.moveBy != 0) cell.move(at + QPoint(c.moveBy - 4, 4));
        // Nothing is released here; the cell has to report the hold by itself within three
        // seconds.
        if (c.hold) EXPECT_TRUE(rig::pumpUntil([&] { return !got.isEmpty(); }, 3000));
        EXPECT_EQ(got, c.beforeRelease);
        cell.release(c.moveBy != 0 ? at + QPoint(c.moveBy - 4, 4) : at);
        EXPECT_EQ(got, c.afterRelease);
    }

    // Selected: white text one size up, the long name scrolling, the
    // selected ground; the "_selected" icon only with storage access.
    (void)cell.setSelected(true);
    ASSERT_NE(cell.nameLabel(), nullptr);
    EXPECT_EQ(cell.nameLabel()->titleFontId(), 13u);
    EXPECT_EQ(cell.nameLabel()->titleColor(), QColor("#FFFFFF"));
    EXPECT_TRUE(cell.nameLabel()->isAnimating());
    EXPECT_EQ(cell.iconImage(), QStringLiteral(":/Setting/SaveLoad/svld_icon_prj_selected"));
    // A progress other than zero takes the selected icon away while the cell stays selected. The
    // value goes back to zero before the remaining checks.
    writeModel(kSaveLoadTestLog, KVariant(50u));
    EXPECT_EQ(cell.iconImage(), QStringLiteral(":/Setting/SaveLoad/svld_icon_prj"));
    writeModel(kSaveLoadTestLog, KVariant(0u));
    (void)cell.setSelected(false);
    EXPECT_EQ(cell.nameLabel()->titleFontId(), 12u);
    EXPECT_EQ(cell.nameLabel()->titleColor(), QColor("#808080"));
    EXPECT_FALSE(cell.nameLabel()->isAnimating());
    // Deselecting also rewinds the scroll, so the name is shown from its beginning again.
    EXPECT_EQ(cell.nameLabel()->getTimeLineValue(), 0.0);
    // The cell was given a pointer to the item, so the new type takes effect without telling the
    // cell.
    item.type = FileItemCache::type_other;
    EXPECT_TRUE(cell.iconImage().isEmpty());
}

// ---- listing and navigation ----------------------------------------------------------

TEST_F(SaveLoadPageTest, TheRootListsFoldersProjectsAndFilesWithoutHiddenOnes) {
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    // The order is by kind first: folders, then projects, then other files. Within a kind upper
    // case comes before lower case, hence B before a and PIC.JPG before notes.txt. Projects of
    // both extensions are shown without them, other files keep theirs.
    EXPECT_EQ(shownNames(*p), QStringList({"dir1", "dir2", "B", "a", "old", "PIC.JPG", "notes.txt"}));
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_CURRENT_DIR)->title(), QStringLiteral("/"));
    EXPECT_FALSE(p->button(View_SettingSaveLoad::TAG_UPDIR)->isEnabled());
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_VOLUME_LABEL)->title(), QStringLiteral("NO NAME"));
    // Painted at once because the capacity title is read right after it; the console test does the
    // same.
    p->repaint();
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_CAPACITY)->title(), QStringLiteral("   0.0 KB     0 %"));
    QString title;
    ASSERT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("SAVE/LOAD"));
    EXPECT_EQ(p->tabIndex(), 6);
    select(*p, "a.rv8f");
    (void)rig::grabWidget(*p, rig::outputDir(), "setting_saveload");

    // The rows sit on the unit borders: 1023 KiB stays in KB and 1024 KiB becomes 1.0 MB. 1 MiB
    // free of 1 GiB is about 0.1 percent and shows 0, while 2^30 of 2^31 shows 50. A capacity of
    // zero has to give 0 percent rather than a division by zero.
    const struct {
        uint64_t freeBytes, capacity;
        const char* text;
    } sizes[] = {{1023ull << 10, 1ull << 30, "1023.0 KB     0 %"},
                 {1024ull << 10, 1ull << 30, "   1.0 MB     0 %"},
                 {1ull << 30, 1ull << 31, "   1.0 GB    50 %"},
                 {1ull << 40, 1ull << 40, "   1.0 TB   100 %"},
                 {0, 0, "   0.0 KB     0 %"}};
    for (const auto& s : sizes)
        EXPECT_EQ(View_SettingSaveLoad::capacityText(s.freeBytes, s.capacity), QLatin1String(s.text)) << s.text;

    // Sorting by name twice reverses it; folders still first by kind.
    PAButton* nameHeader = p->button(View_SettingSaveLoad::TAG_HEADER_NAME);
    p->releaseListHeaderButton(nameHeader);
    // By name the folders get no place of their own: dir1 and dir2 stand between a and notes.txt,
    // and upper case still leads.
    EXPECT_EQ(shownNames(*p), QStringList({"B", "PIC.JPG", "a", "dir1", "dir2", "notes.txt", "old"}));
    p->releaseListHeaderButton(nameHeader);
    EXPECT_EQ(shownNames(*p).first(), QStringLiteral("old"));
    // The selection belongs to the file and not to the row: a.rv8f moves from row 3 to row 2 and
    // then to row 4.
    EXPECT_EQ(selectedName(*p), QStringLiteral("a.rv8f")) << "the selection stays";
}

// Follows one round trip: select, enter, go up, enter another folder. Each change blocks the page
// at once and finishes later, so the test waits for both the new path and the end of the block
// before it looks at the list.
TEST_F(SaveLoadPageTest, ASecondTapEntersAFolderAndUpSelectsTheFolderLeft) {
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    Widget_FileListCell* dir2 = p->getCellByUniqueID(QStringLiteral("dir2"));
    ASSERT_NE(dir2, nullptr);
    const QPoint at(100, 20);
    QTest::mouseClick(dir2, Qt::LeftButton, Qt::NoModifier, at);
    rig::pumpPosted();
    EXPECT_EQ(selectedName(*p), QStringLiteral("dir2"));
    // At the storage root this path is empty, while the label on the page shows "/" for it.
    EXPECT_TRUE(p->pretendCurDir().isEmpty()) << "the first tap only selects";
    EXPECT_FALSE(p->isBlocked());
    QTest::mouseClick(dir2, Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_TRUE(p->isBlocked());
    ASSERT_TRUE(rig::pumpUntil([&] { return p->pretendCurDir() == QLatin1String("/dir2") && !p->isBlocked(); }, 5000));
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_CURRENT_DIR)->title(), QStringLiteral("/dir2"));
    EXPECT_TRUE(p->list().empty());
    EXPECT_TRUE(p->button(View_SettingSaveLoad::TAG_UPDIR)->isEnabled());

    p->releaseButtonUpDir(p->button(View_SettingSaveLoad::TAG_UPDIR));
    ASSERT_TRUE(rig::pumpUntil([&] { return p->pretendCurDir().isEmpty() && !p->isBlocked(); }, 5000));
    EXPECT_EQ(selectedName(*p), QStringLiteral("dir2"));
    // dir2 is row 1 and a cell is 46 pixels high, so 1 * 46 minus the offset must be 46, which
    // means the table is not scrolled.
    EXPECT_EQ((int)rowOf(*p, "dir2") * Widget_FileListCell::CellSize - p->table()->offsetValue(),
              Widget_FileListCell::CellSize)
        << "the second visible row";
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_CURRENT_DIR)->title(), QStringLiteral("/"));

    // A folder with entries shows its first one selected at the top.
    ASSERT_EQ(p->changeCurrentDir(rowOf(*p, "dir1")), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->pretendCurDir() == QLatin1String("/dir1") && !p->isBlocked(); }, 5000));
    EXPECT_EQ(selectedName(*p), QStringLiteral("inner.txt"));
    EXPECT_EQ(p->table()->offsetValue(), 0);
    // A file is no folder to enter.
    EXPECT_LT(p->changeCurrentDir(rowOf(*p, "inner.txt")), 0);
    EXPECT_FALSE(p->isBlocked());

    // A storage path that is only a leading part of the folder's name is no
    // root of it: nothing is cut off the folder, which has no place below it.
    const std::string storage = m_Storage;
    // Cutting two characters leaves a path that matches the folder as text but ends inside a
    // folder name. The result follows the storage path on each call, so no new listing is needed.
    product->test_SetStoragePath(storage.substr(0, storage.size() - 2));
    EXPECT_EQ(p->pretendCurDir(), QString());
    product->test_SetStoragePath(storage);
    EXPECT_EQ(p->pretendCurDir(), QStringLiteral("/dir1"));
}

// ---- operations ------------------------------------------------------------------------

TEST_F(SaveLoadPageTest, EditOpensTheKeyboardWithTheEntrysOptionsAndBlocksUntilItCloses) {
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    // Only a.rv8f gets the edit mode, with a comment and a name without extension. old.krf is
    // listed among the projects but is renamed like any other file, under its full name.
    const struct {
        const char* file;
        const char* mode;
        const char* name;
        QStringList keys;
    } cases[] = {
        {"old.krf", "renameOtherFile", "old.krf", {"_Handle", "_Mode", "_Name"}},
        {"a.rv8f", "edit", "a", {"_Comment", "_Handle", "_Mode", "_Name"}},
        {"notes.txt", "renameOtherFile", "notes.txt", {"_Handle", "_Mode", "_Name", "_UpdateRecDir"}},
        {"dir1", "renameDir", "dir1", {"_ChangeRootDir", "_Handle", "_Mode", "_Name", "_UpdateRecDir"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        select(*p, c.file);
        p->releaseButtonEdit(p->button(View_SettingSaveLoad::TAG_EDIT));
        const ViewOptions o = takeOpened("View_KeyboardSaveLoad");
        QStringList keys = o.keys();
        // Sorted so that the comparison does not depend on the order in which the options come.
        keys.sort();
        EXPECT_EQ(keys, c.keys);
        EXPECT_EQ(o.value(QStringLiteral("_Mode")).toString(), QLatin1String(c.mode));
        EXPECT_EQ(o.value(QStringLiteral("_Name")).toString(), QLatin1String(c.name));
        EXPECT_TRUE(o.value(QStringLiteral("_Handle")).value<MMSFUNC::ListItemHandle>().isValid());
        EXPECT_TRUE(p->isBlocked());
        EXPECT_FALSE(p->button(View_SettingSaveLoad::TAG_LOAD)->isEnabled());
        // Blocked: a second operation opens nothing.
        p->releaseButtonSaveAs(nullptr);
        rig::pumpPosted();
        EXPECT_TRUE(root->opened.empty());
        closeOpened();
        // The block has to end before the next row, because a blocked page would ignore the next
        // Edit.
        EXPECT_TRUE(unblocked(*p));
    }

    // A refused open: the warning, and the page stays usable.
    root->refusedOpens.insert(QStringLiteral("View_KeyboardSaveLoad"));
    // The root records the attempt even though it refuses it, so takeOpened() still finds one
    // entry.
    p->releaseButtonSaveAs(nullptr);
    (void)takeOpened("View_KeyboardSaveLoad");
    EXPECT_EQ(firstWarning(), "WMID_OPERATION_FAILED");
    EXPECT_FALSE(p->isBlocked());
    root->refusedOpens.clear();
}

// The refusals are checked twice: the warning must be raised, and after the posted events have run
// no view may have been opened.
TEST_F(SaveLoadPageTest, ProtectionRightsImagesAndPasteChecksAreRefusedBeforeAnyView) {
    // Set before the file exists, so that TearDown restores the mode even if an assertion ends the
    // test early.
    chmodded = m_Storage + "/dir1/a.rv8f";
    put("dir1/a.rv8f");
    ASSERT_EQ(chmod(chmodded.c_str(), 0444), 0);
    const std::string rootProject = m_Storage + "/B.rv8f";
    ASSERT_EQ(chmod(rootProject.c_str(), 0444), 0);
    // Has to follow both mode changes, so that the listing is built from the read-only files.
    rescan();
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    select(*p, "B.rv8f");
    ASSERT_NE(p->selectedFile().protect, 0u);
    // Both handlers share this signature, so one loop can call them directly.
    typedef void (View_SettingSaveLoad::*Button)(PAButton*);
    for (Button b : {&View_SettingSaveLoad::releaseButtonSave, &View_SettingSaveLoad::releaseButtonEdit}) {
        (p->*b)(nullptr);
        EXPECT_EQ(firstWarning(), "WMID_FILE_PROTECTED_ERROR");
    }
    p->menuDelete();
    EXPECT_EQ(firstWarning(), "WMID_FILE_PROTECTED_ERROR");
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
    (void)chmod(rootProject.c_str(), 0644);

    // An image loads through its confirmation, unblocked.
    select(*p, "PIC.JPG");
    EXPECT_TRUE(p->button(View_SettingSaveLoad::TAG_LOAD)->isEnabled());
    p->releaseButtonLoad(nullptr);
    ViewOptions o = takeOpened("View_ConfirmLoadImage");
    EXPECT_EQ(o.value(QStringLiteral("_FilePath")).toString(),
              saveLoadTestText(p->list().actualCurrentDir()) + QStringLiteral("/PIC.JPG"));
    EXPECT_EQ(o.value(QStringLiteral("_RefreshView")).toString(), QStringLiteral("View_SettingSaveLoad"));
    // Unlike the load filter for a project, the image confirmation leaves the page usable while it
    // is open.
    EXPECT_FALSE(p->isBlocked());
    closeOpened();
    // A project goes to the load filter; a text file loads nothing.
    select(*p, "a.rv8f");
    p->releaseButtonLoad(nullptr);
    o = takeOpened("View_SettingLoadFilter");
    EXPECT_EQ(saveLoadTestText(o.value(QStringLiteral("_ItemCache")).value<FileItemCache>().fileName),
              QStringLiteral("a.rv8f"));
    closeOpened();
    ASSERT_TRUE(unblocked(*p));
    select(*p, "notes.txt");
    EXPECT_FALSE(p->button(View_SettingSaveLoad::TAG_LOAD)->isEnabled());
    // Calling the handler directly passes by the disabled button, so the handler itself has to
    // refuse the file.
    p->releaseButtonLoad(nullptr);
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
    // Without the right to load: only the warning.
    rights.refused.insert({21u, 0u});
    select(*p, "a.rv8f");
    p->releaseButtonLoad(nullptr);
    EXPECT_EQ(firstWarning(), "WMID_PERMISSION_DENIED");
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
    // The right is given back here so that the copy and paste steps below meet only the protection
    // check.
    rights.refused.clear();

    // "a.rv8f" copied here and pasted where a protected "a.rv8f" is.
    p->menuCopy();
    // Copying announces itself through the same channel as the warnings. Reading it here also
    // removes it, so the next warning can only come from the paste.
    EXPECT_EQ(firstWarning(), "WMID_MENU_GENERIC_COPY");
    ASSERT_EQ(p->changeCurrentDir(rowOf(*p, "dir1")), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->pretendCurDir() == QLatin1String("/dir1") && !p->isBlocked(); }, 5000));
    // The copied file is remembered across the folder change, and paste is on offer although the
    // target is protected; the refusal comes only when it is carried out.
    ASSERT_TRUE(p->enablePaste());
    p->menuPaste();
    EXPECT_EQ(firstWarning(), "WMID_FILE_PROTECTED_ERROR");
    rig::pumpPosted();
    EXPECT_TRUE(root->opened.empty());
}

// Two stub scripts stand in for the console's tools. The label script ends at once, while the size
// script waits for a gate file, which lets the test hold the page in its waiting state for as long
// as it needs.
TEST_F(SaveLoadPageTest, OnTheConsoleTheScriptsGiveLabelSizeAndTheFormatsFileSystems) {
    useOwnWorkingDirectory();
    if (HasFatalFailure()) return;
    // Set before the page opens, since the scripts are used only for this application type here;
    // TearDown restores the old one.
    product->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    ORVANE::OrvaneStorageMountChecker& media = ORVANE::OrvaneStorageMountChecker::getInstance();
    // Ties the device path to the scratch folder, so the page finds a medium behind its storage.
    // The same device path comes back as the target of the format.
    ASSERT_EQ(media.addMountableItem("/dev/sdtest1", m_Storage, "vfat"), 0);
    ASSERT_EQ(media.addFormatableItem("/dev/sdtest1"), 0);
    // The size script looks for this file every 0.05 seconds and gives up after 200 rounds, about
    // ten seconds, so a failed test leaves no script waiting for good.
    const QString gate = m_WorkDir.path() + QStringLiteral("/size-may-end");
    writeScript("getLabel.bat", "printf 'MYLABEL_TOO_LONG'");
    // 2^41 bytes in KiB, half of it free; it waits for the case's word.
    writeScript("diskinfo.bat", "i=0; while [ ! -f '" + gate.toStdString() +
                                    "' ] && [ $i -lt 200 ]; do sleep 0.05; i=$((i+1)); done; printf '2147483648,1073741824'");
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->labelKnown(); }, 10000));
    // The script prints 16 characters and 11 are kept, the length of a FAT volume label.
    EXPECT_EQ(p->volumeLabel(), QStringLiteral("MYLABEL_TOO"));
    EXPECT_EQ(p->label(View_SettingSaveLoad::TAG_VOLUME_LABEL)->title(), QStringLiteral("MYLABEL_TOO"));
    // While the size is read: the dots, and only Load.
    ASSERT_TRUE(p->isWaitingSize());
    select(*p, "a.rv8f");
    UIWidgets::PALabel* capacity = p->label(View_SettingSaveLoad::TAG_CAPACITY);
    QStringList dots;
    // Collects a title only when it differs from the one before. Four are gathered and the last
    // three used, since the first may be something other than a dotted text.
    ASSERT_TRUE(rig::pumpUntil(
        [&] {
            if (dots.isEmpty() || dots.last() != capacity->title()) dots << capacity->title();
            return dots.size() >= 4;
        },
        5000));
    const QStringList last = dots.mid(dots.size() - 3);
    // Compared as a set, because the collection may begin at any point of the cycle.
    EXPECT_EQ(QSet<QString>(last.begin(), last.end()),
              QSet<QString>({"Calculating Size.", "Calculating Size..", "Calculating Size..."}));
    for (auto tag : {View_SettingSaveLoad::TAG_SAVE_AS, View_SettingSaveLoad::TAG_SAVE, View_SettingSaveLoad::TAG_EDIT})
        EXPECT_FALSE(p->button(tag)->isEnabled()) << tag;
    EXPECT_TRUE(p->button(View_SettingSaveLoad::TAG_LOAD)->isEnabled());
    EXPECT_FALSE(p->enableCopy());
    EXPECT_FALSE(p->enableMakeDir());
    EXPECT_FALSE(p->enableDelete());
    // Before the size is read, the format offers exFAT only.
    EXPECT_FALSE(p->enableDiskFormant());

    // Creating the file is the signal; the script tests only that it exists, not what it holds.
    std::ofstream(gate.toStdString()) << "go";
    ASSERT_TRUE(rig::pumpUntil([&] { return p->sizeKnown(); }, 10000));
    p->repaint();
    EXPECT_EQ(p->capacity(), 1ull << 41);
    // The script reports KiB: 2147483648 of them are 2^41 bytes, and the free 1073741824 are 2^40,
    // shown as 1.0 TB and 50 percent.
    EXPECT_EQ(capacity->title(), QStringLiteral("   1.0 TB    50 %"));
    EXPECT_TRUE(p->button(View_SettingSaveLoad::TAG_SAVE)->isEnabled());
    // Refused while the size was pending and allowed now, so the format depends on a known size.
    ASSERT_TRUE(p->enableDiskFormant());
    p->menuDiskFormat();
    const ViewOptions o = takeOpened("View_KeyboardSaveLoad");
    EXPECT_EQ(o.value(QStringLiteral("_Mode")).toString(), QStringLiteral("format"));
    // For a medium of 2^41 bytes the format view is told not to offer FAT32.
    EXPECT_FALSE(o.value(QStringLiteral("_EnableFat32")).toBool());
    EXPECT_EQ(o.value(QStringLiteral("_VolumeLabel")).toString(), QStringLiteral("MYLABEL_TOO"));
    EXPECT_EQ(o.value(QStringLiteral("_TargetStorage")).value<ORVANE::StorageInfo>().mediaPath, "/dev/sdtest1");
    closeOpened();
    ASSERT_TRUE(unblocked(*p));
}

// The page has to react to the recorder's state by closing the view it opened, and that closing
// must also end its own block.
TEST_F(SaveLoadPageTest, TheRecorderStartingClosesTheKeyboardTheConfirmationsAndTheLoadFilter) {
    View_SettingSaveLoad* p = openPage();
    ASSERT_NE(p, nullptr);
    select(*p, "a.rv8f");
    p->releaseButtonLoad(nullptr);
    (void)takeOpened("View_SettingLoadFilter");
    // Waits until the filter really stands on its layer; otherwise the check for an empty layer
    // could pass without anything having been closed.
    ASSERT_TRUE(rig::pumpUntil([&] { return root->viewOnLayer(QStringLiteral("LayerIncoming")) != nullptr; }, 5000));
    writeModel("/Status/Recorder:0/Transport:0/State:0", KVariant(1u));
    EXPECT_TRUE(layerEmpty("LayerIncoming"));
    EXPECT_TRUE(unblocked(*p));
    // Puts the recorder state back to zero, so the test does not end with the recorder marked as
    // running.
    writeModel("/Status/Recorder:0/Transport:0/State:0", KVariant(0u));
}

}  // namespace
