// The library and scene file models over a computer folder holding files made
// by the item services: what is listed, the stored values, the flags, writes
// into the files and the volume level.
#include <gtest/gtest.h>

#include <QColor>
#include <QSignalSpy>

#include "FileManager/OrvaneEditorLibraryFileModel.h"
#include "FileManager/OrvaneEditorSceneFileModel.h"
#include "FileManager/OrvaneEditorVolumes.h"
#include "bank_fixture.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::SceneItemCacheList;
using ORVANE::OrvaneEditorLibraryFileModel;
using ORVANE::OrvaneEditorSceneFileModel;
using LibColumn = ORVANE::OrvaneEditorLibraryFileModel;

// Column 1 holds the file name in both models. The first match wins, and a missing name gives -1,
// which index() turns into an invalid index, so a check on a missing file fails on empty data
// instead of reading another row.
int rowNamed(const QAbstractItemModel& model, const QString& name) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 1).data().toString() == name) return row;
    return -1;
}

// The names are sorted before they are compared, so the tests say nothing about the order of rows.
// The sort is case sensitive and puts capitals first, which is why the expected lists have "Sub"
// and "X.RV8F" before "broken.rv8p".
QStringList listed(const QAbstractItemModel& model) {
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row) names << model.index(row, 1).data().toString();
    names.sort();
    return names;
}

class ComputerModels : public fmtest::BankTest {
protected:
    // The order matters: the item services first store into bank A, the results go to Desk, the
    // odd files are added beside them, and only then do the two models read the folder.
    void SetUp() override {
        fmtest::BankTest::SetUp();
        // A failed assertion in the base SetUp() only leaves that function, so it has to be asked
        // for here before its folders are used.
        if (HasFatalFailure()) return;
        const QString plain = storeLibrary(LibraryItemCacheList::BANK_A, "Lead Vox");
        const QString locked = storeLibrary(LibraryItemCacheList::BANK_A, "Locked Kick", "Drums");
        // The protection is set before toDesk() runs, so that the file under Desk carries it.
        setLibraryInfo(LibraryItemCacheList::BANK_A, "Locked Kick", "Info/Protect", KVariant(1u));
        toDesk(plain, "plain.rv8p");
        toDesk(locked, "locked.rv8p");
        toDesk(storeScene(SceneItemCacheList::BANK_A, "A01", "Opening"), "opening.rv8s");
        // These entries try the filters: the project file has an upper-case suffix and shows in
        // both models, notes.txt shows in neither, and broken.rv8p has a library suffix without
        // library contents.
        writeFile("Desk/X.RV8F", "project");
        writeFile("Desk/notes.txt", "text");
        writeFile("Desk/broken.rv8p", "not a library file at all");
        makeDir("Desk/Sub");
        // The link points to a file that is listed under its own name, so its absence from the
        // table can only come from being a link.
        makeLink(path("Desk/plain.rv8p"), "Desk/link.rv8p");
        ASSERT_TRUE(library.setCurrentPath(path("Desk")));
        ASSERT_TRUE(library.reload());
        ASSERT_TRUE(scene.setCurrentPath(path("Desk")));
        ASSERT_TRUE(scene.reload());
    }
    // The row is looked up again at each call, so a cell is still found after a rename or a reload
    // has moved it. A name that is not listed gives an invalid index.
    QModelIndex cell(const QString& name, int column) const {
        return library.index(rowNamed(library, name), column);
    }

    OrvaneEditorLibraryFileModel library;
    OrvaneEditorSceneFileModel scene;
};

// Desk holds eight entries. The library table keeps five and the scene table three; they share the
// folder "Sub" and the project file, while notes.txt and link.rv8p appear in neither.
TEST_F(ComputerModels, ListsItsKindsAndFoldersWithoutLinks) {
    EXPECT_EQ(listed(library), QStringList({"Sub", "X.RV8F", "broken.rv8p", "locked.rv8p", "plain.rv8p"}));
    EXPECT_EQ(listed(scene), QStringList({"Sub", "X.RV8F", "opening.rv8s"}));
    EXPECT_EQ(library.columnCount(), 9);
    EXPECT_EQ(scene.columnCount(), 6);
}

TEST_F(ComputerModels, CellsShowTheStoredValues) {
    EXPECT_EQ(cell("plain.rv8p", LibColumn::COLUMN_TITLE).data().toString(), "Lead Vox");
    EXPECT_EQ(cell("plain.rv8p", LibColumn::COLUMN_COMMENT).data().toString(), "about it");
    EXPECT_EQ(cell("plain.rv8p", LibColumn::COLUMN_CATEGORY).data().toString(), "Vocal");
    EXPECT_EQ(cell("locked.rv8p", LibColumn::COLUMN_CATEGORY).data().toString(), "Drums");
    EXPECT_EQ(cell("plain.rv8p", LibColumn::COLUMN_PROTECT).data().toUInt(), 0u);
    // Only "not 0" is asked of a locked library file. Scene files count differently: there 1 is
    // unlocked and 2 locked, as the lock test below shows.
    EXPECT_NE(cell("locked.rv8p", LibColumn::COLUMN_PROTECT).data().toUInt(), 0u);
    // The channel type is a role of the row and is asked of column 0, which has no text of its
    // own.
    EXPECT_EQ(cell("plain.rv8p", 0).data(OrvaneEditorLibraryFileModel::ROLE_CHANNEL_TYPE).toUInt(),
              (unsigned int)LibraryItemCache::CHTYPE_CH);
    const QString date = cell("plain.rv8p", LibColumn::COLUMN_DATE).data().toString();
    // Parsing the text back checks its format without fixing the moment at which the file was
    // stored.
    EXPECT_TRUE(QDateTime::fromString(date, "MM/dd/yyyy HH:mm:ss").isValid()) << date.toStdString();
    // Sorting needs the real date and time: as text with the month first, a December entry would
    // come after one from the following January.
    EXPECT_TRUE(cell("plain.rv8p", LibColumn::COLUMN_DATE).data(OrvaneEditorLibraryFileModel::ROLE_SORT).toDateTime().isValid());
    // The mark in column 0 is a plain bool under CheckStateRole, not a Qt::CheckState, and the
    // column answers no display text at all.
    EXPECT_EQ(cell("plain.rv8p", 0).data(Qt::CheckStateRole), QVariant(false));
    EXPECT_EQ(cell("plain.rv8p", 0).data(Qt::DisplayRole), QVariant());

    // A damaged file and a project file show their names only.
    for (const char* name : {"broken.rv8p", "X.RV8F"}) {
        // The columns differ in how they say "nothing": the title is an invalid variant, the
        // protection is 0, the date text is empty and the sort value is a null date, so sorting
        // still gets a QDateTime.
        EXPECT_FALSE(cell(name, LibColumn::COLUMN_TITLE).data().isValid()) << name;
        EXPECT_EQ(cell(name, LibColumn::COLUMN_PROTECT).data().toUInt(), 0u) << name;
        EXPECT_EQ(cell(name, LibColumn::COLUMN_DATE).data().toString(), QString()) << name;
        EXPECT_TRUE(cell(name, LibColumn::COLUMN_DATE).data(OrvaneEditorLibraryFileModel::ROLE_SORT).toDateTime().isNull());
    }
    // The scene table gives empty texts where the library table gives none.
    const QModelIndex brokenScene = scene.index(rowNamed(scene, "X.RV8F"), OrvaneEditorSceneFileModel::COLUMN_TITLE);
    // A variant holding a null string is valid and so differs from the invalid one the library
    // model returns for the same file.
    EXPECT_EQ(brokenScene.data(), QVariant(QString()));
    EXPECT_EQ(scene.index(rowNamed(scene, "opening.rv8s"), OrvaneEditorSceneFileModel::COLUMN_TITLE).data().toString(),
              "Opening");
}

// The values are Qt::ItemFlag bits. 0x2d is selectable, drag, drop and enabled (1 + 4 + 8 + 32);
// 0x2f adds editable (2), and 0x3d adds user checkable (16) to 0x2d instead. A locked file can
// still be renamed in column 1 but not edited in column 2, and the project file and the folder
// have no editable title either.
TEST_F(ComputerModels, FlagsFollowKindAndProtection) {
    struct Case {
        const char* name;
        int column;
        int added;
    };
    const Case cases[] = {
        {"plain.rv8p", 0, 0x3d},  {"plain.rv8p", 1, 0x2f}, {"plain.rv8p", 2, 0x2f}, {"plain.rv8p", 4, 0x2f},
        {"plain.rv8p", 7, 0x2f},  {"plain.rv8p", 3, 0x2d}, {"plain.rv8p", 8, 0x2d}, {"locked.rv8p", 2, 0x2d},
        {"locked.rv8p", 6, 0x2d}, {"locked.rv8p", 1, 0x2f}, {"X.RV8F", 1, 0x2f},    {"X.RV8F", 2, 0x2d},
        {"Sub", 2, 0x2d},         {"broken.rv8p", 2, 0x2f},
    };
    for (const Case& c : cases) {
        const QModelIndex index = cell(c.name, c.column);
        // The qualified call goes past the model's own override, so the table states only the bits
        // the model must add and leaves those of Qt's table base, such as ItemNeverHasChildren,
        // out of it.
        const int base = (int)library.QAbstractTableModel::flags(index);
        EXPECT_EQ((int)library.flags(index), base | c.added) << c.name << " " << c.column;
    }
}

TEST_F(ComputerModels, WritesReachTheFileAndRefusedOnesLeaveItWhole) {
    ASSERT_TRUE(library.setData(cell("plain.rv8p", LibColumn::COLUMN_TITLE), "Backing Vox"));
    // A second model has read nothing before, so the new title can reach it only through the file
    // on disk.
    OrvaneEditorLibraryFileModel fresh;
    ASSERT_TRUE(fresh.setCurrentPath(path("Desk")));
    ASSERT_TRUE(fresh.reload());
    EXPECT_EQ(fresh.index(rowNamed(fresh, "plain.rv8p"), LibColumn::COLUMN_TITLE).data().toString(), "Backing Vox");
    EXPECT_EQ(library.getFilePrm(QFileInfo(path("Desk/plain.rv8p")), LibColumn::COLUMN_TITLE).toString(),
              std::string("Backing Vox"));

    // A category without a text is stored as "----".
    ASSERT_TRUE(library.setData(cell("plain.rv8p", LibColumn::COLUMN_CATEGORY), 9));
    EXPECT_STREQ(library.getFilePrm(QFileInfo(path("Desk/plain.rv8p")), LibColumn::COLUMN_CATEGORY).toString(), "----");

    // The two files are refused for different reasons, one being locked and the other unreadable.
    // The flags test gives broken.rv8p an editable title, so the refusal has to come from
    // setData() itself.
    for (const char* name : {"locked.rv8p", "broken.rv8p"}) {
        const QByteArray before = readAll(path(QString("Desk/") + name));
        // Without this check two failed reads would both be empty and would pass as an unchanged
        // file.
        ASSERT_FALSE(before.isEmpty());
        EXPECT_FALSE(library.setData(cell(name, LibColumn::COLUMN_TITLE), "Changed")) << name;
        EXPECT_FALSE(library.setData(cell(name, LibColumn::COLUMN_COMMENT), "Changed")) << name;
        EXPECT_EQ(readAll(path(QString("Desk/") + name)), before) << name;
    }
    EXPECT_EQ(cell("locked.rv8p", LibColumn::COLUMN_TITLE).data().toString(), "Locked Kick");
}

TEST_F(ComputerModels, TogglingTheLockUnlocksAndTheGreyGoes) {
    // The same index is used before and after the toggle: the change happens in place and the row
    // does not move.
    const QModelIndex lock = cell("locked.rv8p", LibColumn::COLUMN_PROTECT);
    EXPECT_EQ(cell("locked.rv8p", 5).data(Qt::BackgroundRole).value<QColor>(), QColor("#CCCCCC"));
    EXPECT_TRUE(library.isProtected(cell("locked.rv8p", 1)));
    // The result is false here and also for the scene below, although the protection changes both
    // times. It is not the new state, which has to be asked with isProtected() or read from the
    // cell.
    EXPECT_FALSE(library.toggleProtected(lock));
    EXPECT_FALSE(library.isProtected(lock));
    EXPECT_FALSE(cell("locked.rv8p", 5).data(Qt::BackgroundRole).isValid());
    // Unlocked, the title can be written again.
    EXPECT_TRUE(library.setData(cell("locked.rv8p", LibColumn::COLUMN_TITLE), "Open Kick"));

    const QModelIndex sceneLock = scene.index(rowNamed(scene, "opening.rv8s"), OrvaneEditorSceneFileModel::COLUMN_PROTECT);
    // A scene starts at 1, which means unlocked, and the toggle takes it to 2. Testing a scene's
    // value for "not 0", as is done for libraries, would call each of these states locked.
    EXPECT_EQ(sceneLock.data().toUInt(), 1u);
    EXPECT_FALSE(scene.isProtected(sceneLock));
    EXPECT_FALSE(scene.toggleProtected(sceneLock));
    EXPECT_EQ(sceneLock.data().toUInt(), 2u);
    EXPECT_EQ(scene.index(sceneLock.row(), 4).data(Qt::BackgroundRole).value<QColor>(), QColor("#CCCCCC"));
    EXPECT_FALSE(scene.setData(scene.index(sceneLock.row(), OrvaneEditorSceneFileModel::COLUMN_TITLE), "Changed"));
    EXPECT_EQ((int)(scene.flags(scene.index(sceneLock.row(), 2)) & Qt::ItemIsEditable), 0);
    // A fresh read of the file agrees.
    OrvaneEditorSceneFileModel fresh;
    ASSERT_TRUE(fresh.setCurrentPath(path("Desk")));
    ASSERT_TRUE(fresh.reload());
    EXPECT_EQ(fresh.index(rowNamed(fresh, "opening.rv8s"), 3).data().toUInt(), 2u);
}

TEST_F(ComputerModels, MarkingAndRenamesTellTheirChanges) {
    const QModelIndex check = cell("plain.rv8p", 0);
    QSignalSpy marking(&library, &OrvaneEditorLibraryFileModel::changeMarking);
    // The first call changes false to true and signals. The second finds the mark already set,
    // returns false and sends nothing, which leaves the count at 1.
    EXPECT_TRUE(library.setData(check, true, Qt::CheckStateRole));
    EXPECT_FALSE(library.setData(check, true, Qt::CheckStateRole));
    EXPECT_EQ(marking.count(), 1);

    QSignalSpy table(&library, &OrvaneEditorLibraryFileModel::tableDataChanged);
    EXPECT_TRUE(library.setData(cell("plain.rv8p", 1), "renamed.rv8p"));
    EXPECT_EQ(table.count(), 0) << "a name the table still lists";
    // Finding the row by its new name shows that the first rename already updated the table in
    // place, without a table signal.
    EXPECT_TRUE(library.setData(cell("renamed.rv8p", 1), "a.txt"));
    EXPECT_EQ(table.count(), 1) << "the file leaves the table at the reload";
    EXPECT_TRUE(QFileInfo::exists(path("Desk/a.txt")));
}

TEST_F(ComputerModels, OutsideChangesOfAFileShowAtTheNextQuery) {
    const QModelIndex title = cell("plain.rv8p", LibColumn::COLUMN_TITLE);
    ASSERT_EQ(title.data().toString(), "Lead Vox");
    // Another program rewrites the file in place.
    const QString other = storeLibrary(LibraryItemCacheList::BANK_B, "Other Title");
    // QFile::copy() does not overwrite an existing file, so the old one has to go first.
    QFile::remove(path("Desk/plain.rv8p"));
    ASSERT_TRUE(QFile::copy(other, path("Desk/plain.rv8p")));
    QFile touched(path("Desk/plain.rv8p"));
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    // The time is moved five seconds ahead so that it surely differs from that of the first file,
    // even where file times are coarse and the test runs within one tick.
    ASSERT_TRUE(touched.setFileTime(QDateTime::currentDateTime().addSecs(5), QFileDevice::FileModificationTime));
    touched.close();
    // The index from the start is asked again without a reload, so the query itself has to notice
    // the changed file.
    EXPECT_EQ(title.data().toString(), "Other Title");
}

TEST_F(ComputerModels, TheVolumeLevelListsTheVolumesWithTheirLinks) {
    makeDir("Volumes");
    makeLink("/", "Volumes/Root");
    ORVANE::OrvaneEditorVolumes::setVolumesRoot(path("Volumes"));
    // The current path is still Desk; the argument alone selects the volume level. Links are
    // listed here, unlike in an ordinary folder.
    EXPECT_TRUE(library.updateFileInfo(true));
    EXPECT_EQ(listed(library), QStringList({"Root"}));
    // The volumes folder itself lists the same way.
    ASSERT_TRUE(library.setCurrentPath(path("Volumes")));
    EXPECT_TRUE(library.reload());
    EXPECT_EQ(listed(library), QStringList({"Root"}));
    // The volumes root is static and outlives the test, so an empty one is set again for the tests
    // that follow.
    ORVANE::OrvaneEditorVolumes::setVolumesRoot(QString());
}

TEST(FileManagerVolumes, ThePlatformFolderLinksTheMountedVolumes) {
    (void)rig::app();
    // An empty root selects the platform's own folder, whatever an earlier test has set.
    ORVANE::OrvaneEditorVolumes::setVolumesRoot(QString());
    const QString root = ORVANE::OrvaneEditorVolumes::volumesRoot(true);
    ASSERT_FALSE(root.isEmpty());
    bool linksSlash = false;
    // QDir::System is needed because Qt counts links with a missing target as system entries and
    // would otherwise leave them out of the check.
    for (const QFileInfo& entry : QDir(root).entryInfoList(QDir::AllEntries | QDir::System | QDir::NoDotAndDotDot)) {
        EXPECT_TRUE(entry.isSymLink()) << entry.fileName().toStdString();
        linksSlash = linksSlash || entry.symLinkTarget() == "/";
    }
    EXPECT_TRUE(linksSlash);
}

}  // namespace
