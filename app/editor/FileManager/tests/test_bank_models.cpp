// The console library and scene bank models over the device control's banks
// in a temporary data root: rows, flags, edits, room, copies into the banks,
// scene file names and drag data.
#include <gtest/gtest.h>

#include <memory>

#include <QColor>
#include <QRegularExpression>
#include <QSignalSpy>

#include "FileManager/OrvaneEditorMixerModelLibrary.h"
#include "FileManager/OrvaneEditorMixerModelScene.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/UserLevelFilter.h"
#include "OrvaneEditorDragDrop.h"
#include "bank_fixture.h"

namespace {

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using ORVANE::SceneItemCacheList;
using ORVANE::OrvaneEditorFileManagerMimeData;
using ORVANE::OrvaneEditorMixerModelLibrary;
using ORVANE::OrvaneEditorMixerModelScene;
using ORVANE::SceneItemCacheListForManager;

constexpr kerr_t kFail = (kerr_t)0x80000000;

// Finds a row by its title in column 1, so the tests need not know the order in which the bank
// lists its items. With equal titles the first row wins, and -1 means none.
int libraryRow(const OrvaneEditorMixerModelLibrary& model, const QString& title) {
    for (int row = 0; row < model.rowCount(); ++row)
        if (model.index(row, 1).data().toString() == title) return row;
    return -1;
}

// Reads the file name the console holds for a scene position: bank 0 is A and 1 is B, so (1, 7) is
// B07. It asks the address directly and not a model, so it shows a change before a model is
// reloaded. A null string comes back as an empty one.
QString sceneFileName(unsigned int bank, unsigned int n) {
    MMSFUNC::MMSAddress name(&fmtest::console().collection, 10, nullptr, "Bank/Info/FileName");
    (void)name.setCh(0, bank);
    (void)name.setCh(1, n);
    const KVariant value = name.getValue();
    return QString::fromUtf8(value.toString() != nullptr ? value.toString() : "");
}

// Refuses every write, as a user level without the right would.
struct RefuseAll : MMSFUNC::IUserLevelFilter {
    bool isPermitted(const MMSFUNC::MMSAddress&, unsigned char) override { return false; }
};
// Stands in for the warning that goes with a refused write, answering 0 and doing nothing else.
struct NoWarning : MMSFUNC::IUserLevelWarning {
    kerr_t sendUserLevelWarning() override { return 0; }
};

class LibraryBank : public fmtest::BankTest {};

TEST_F(LibraryBank, RowsCellsAndFlags) {
    storeLibrary(LibraryItemCacheList::BANK_A, "Lead Vox");
    storeLibrary(LibraryItemCacheList::BANK_A, "Locked Kick", "Drums");
    setLibraryInfo(LibraryItemCacheList::BANK_A, "Locked Kick", "Info/Protect", KVariant(1u));
    // The constructor loads the rows: the count is right without a reload, provided the items are
    // stored first.
    OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_A, nullptr);
    ASSERT_EQ(model.rowCount(), 2);
    const int lead = libraryRow(model, "Lead Vox"), kick = libraryRow(model, "Locked Kick");
    ASSERT_GE(lead, 0);
    ASSERT_GE(kick, 0);
    EXPECT_EQ(model.index(lead, 3).data().toString(), "Vocal");
    // Column 6 answers differently by role: display gives the rating, 0 for a fresh item, while
    // edit gives the lock, 1 for the protected one.
    EXPECT_EQ(model.index(lead, 6).data().toUInt(), 0u);
    EXPECT_EQ(model.index(kick, 6).data(Qt::EditRole).toUInt(), 1u) << "the edit role of the rating is the lock";
    EXPECT_FALSE(model.index(lead, 4).data().toString().isEmpty()) << "the channel type's default icon";
    EXPECT_EQ(model.index(kick, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#CCCCCC"));
    EXPECT_TRUE(QFileInfo(model.getFilePath(model.index(lead, 1))).isFile());
    EXPECT_TRUE(model.index(lead, 8).data(OrvaneEditorMixerModelLibrary::ROLE_SORT).toDateTime().isValid());
    // Column 2 has no header text, but its background role still carries a value.
    EXPECT_EQ(model.headerData(2, Qt::Horizontal, Qt::DisplayRole).toString(), QString());
    EXPECT_TRUE(model.headerData(2, Qt::Horizontal, Qt::BackgroundRole).isValid());

    // Protection closes each column from 1 up to editing. Column 0 is left out because its check
    // mark stays usable on a locked row.
    for (int column = 1; column < model.columnCount(); ++column)
        EXPECT_EQ((int)(model.flags(model.index(kick, column)) & Qt::ItemIsEditable), 0) << column;
    EXPECT_TRUE(model.flags(model.index(kick, 0)) & Qt::ItemIsUserCheckable);
    for (int column : {1, 3, 4, 5, 7}) EXPECT_TRUE(model.flags(model.index(lead, column)) & Qt::ItemIsEditable) << column;
    // Column 6 is not editable through the flags, yet setData accepts a rating there, as the next
    // test shows. The flags tell a view where it may open an editor; they do not limit direct
    // calls.
    for (int column : {2, 6, 8}) EXPECT_FALSE(model.flags(model.index(lead, column)) & Qt::ItemIsEditable) << column;
    EXPECT_TRUE(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled) << "drops on the empty area";
}

TEST_F(LibraryBank, EditsAnswerWhatTheConsoleListDid) {
    storeLibrary(LibraryItemCacheList::BANK_A, "Lead Vox");
    storeLibrary(LibraryItemCacheList::BANK_A, "Locked Kick");
    setLibraryInfo(LibraryItemCacheList::BANK_A, "Locked Kick", "Info/Protect", KVariant(1u));
    OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_A, nullptr);
    const int lead = libraryRow(model, "Lead Vox"), kick = libraryRow(model, "Locked Kick");
    // Set up before the refused edits, so the count of 0 below covers both of them.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    EXPECT_FALSE(model.setData(model.index(lead, 1), "Lead Vox")) << "the same title";
    // The category is handed over as its enum number although the cell reads as text. The item was
    // stored as "Vocal", so this is no change and answers false.
    EXPECT_FALSE(model.setData(model.index(lead, 3), (int)LibraryItemCache::CATEGORY_CH_VOCAL));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_TRUE(model.setData(model.index(lead, 1), "Backing Vox"));
    // Looks in the bank's own list, which shows that the edit went past the model to the stored
    // item.
    EXPECT_TRUE(libraryItem(LibraryItemCacheList::BANK_A, "Backing Vox").isValid());
    EXPECT_TRUE(model.setData(model.index(lead, 5), "Red"));
    EXPECT_TRUE(model.setData(model.index(lead, 6), 2));
    // After the reload the values come from the bank again. The row is looked up by its new title,
    // since the old one no longer finds it.
    ASSERT_EQ(model.reload(), 0);
    const int backing = libraryRow(model, "Backing Vox");
    EXPECT_EQ(model.index(backing, 5).data().toString(), "Red");
    EXPECT_EQ(model.index(backing, 6).data().toUInt(), 2u);

    // A protected item refuses its title: the answer is false and the cell
    // keeps what the file holds.
    EXPECT_FALSE(model.setData(model.index(kick, 1), "Changed"));
    EXPECT_EQ(model.index(kick, 1).data().toString(), "Locked Kick");
    // The toggle takes the lock off, and the same kind of title edit that failed above now goes
    // through.
    EXPECT_EQ(model.toggleProtected(model.index(kick, 2)), 0);
    EXPECT_FALSE(model.isProtected(model.index(kick, 2)));
    EXPECT_TRUE(model.setData(model.index(kick, 1), "Open Kick"));
    // The bank holds two items, so row 99 names none and the answer is the failure code.
    EXPECT_EQ(model.toggleProtected(model.index(99, 2)), kFail);

    QSignalSpy marking(&model, &OrvaneEditorMixerModelLibrary::changeMarking);
    EXPECT_TRUE(model.setData(model.index(lead, 0), true));
    EXPECT_EQ(marking.count(), 1);
    ASSERT_EQ(model.reload(), 0);
    EXPECT_FALSE(model.index(lead, 0).data().toBool()) << "a load clears the marks";
}

// The bank takes 1000 items. One stored item and 997 copies (k from 1 to 997) make 998, so two
// more fit exactly and three would make 1001.
TEST_F(LibraryBank, RoomCountsTheItemsOfTheBank) {
    const QString one = storeLibrary(LibraryItemCacheList::BANK_B, "One");
    const QString folder = QFileInfo(one).absolutePath();
    for (int k = 1; k < 998; ++k)
        ASSERT_TRUE(QFile::copy(one, QDir(folder).filePath(QString("%1.rv8p").arg(k, 32, 10, QLatin1Char('0')))));
    // The copies were made behind the list's back; it has to read its folder again before it can
    // count them.
    ASSERT_GE(libraries(LibraryItemCacheList::BANK_B)->refresh(), 0);
    ASSERT_EQ(libraries(LibraryItemCacheList::BANK_B)->itemNum(), 998u);
    OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_B, nullptr);
    EXPECT_TRUE(model.isEanbleAddFiles(2));
    EXPECT_FALSE(model.isEanbleAddFiles(3));
}

// The source comes from bank B while the model shows the empty bank A, so whatever turns up in A's
// folder was put there by copyFiles.
TEST_F(LibraryBank, OnlyLibraryFilesGoToTheDropService) {
    const QString source = storeLibrary(LibraryItemCacheList::BANK_B, "Source");
    // The capital suffix is accepted as a library file; the stored copy ends in lower-case ".rv8p"
    // under a new name.
    const QString upper = toDesk(source, "X.RV8P");
    writeFile("Desk/take.rv8s", "scene");
    OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_A, nullptr);
    const QString bankFolder = model.currentPath();
    ASSERT_FALSE(bankFolder.isEmpty());
    QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> entries;
    // The scene file stands first on purpose of order: passing over it must not stop the library
    // file behind it. It adds nothing to names and does not turn the result into a failure.
    entries.append({path("Desk/take.rv8s"), "take.rv8s", false});
    entries.append({upper, "X.RV8P", false});
    QStringList names;
    EXPECT_EQ(model.copyFiles(entries, false, names), 0);
    ASSERT_EQ(names.size(), 1);
    const QStringList stored = QDir(bankFolder).entryList(QDir::Files);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.rv8p$").match(stored.first()).hasMatch())
        << stored.first().toStdString();
    EXPECT_EQ(QFileInfo(names.first()).fileName(), stored.first());
    EXPECT_TRUE(QFileInfo::exists(upper)) << "a copy keeps the source";
    ASSERT_EQ(model.reload(), 0);
    EXPECT_EQ(model.rowCount(), 1) << "the list read its folder again";
}

TEST_F(LibraryBank, DragNamesAreFileNamesOfTheTitles) {
    // Both "/" and ":" turn into "_", so two different titles give the same "a_b.rv8p". The drag
    // data keeps both entries under that name without numbering them.
    storeLibrary(LibraryItemCacheList::BANK_A, "a/b");
    storeLibrary(LibraryItemCacheList::BANK_A, "a:b");
    const QString untitled = storeLibrary(LibraryItemCacheList::BANK_A, "");
    OrvaneEditorMixerModelLibrary model(LibraryItemCacheList::BANK_A, nullptr);
    ASSERT_EQ(model.rowCount(), 3);
    QModelIndexList rows;
    // Two cells of each row, as a row selection would hold: six indexes have to give three
    // entries, one per row.
    for (int row = 0; row < 3; ++row) rows << model.index(row, 0) << model.index(row, 1);
    std::unique_ptr<QMimeData> data(model.mimeData(rows));
    auto* mime = qobject_cast<OrvaneEditorFileManagerMimeData*>(data.get());
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->fileKind, OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY);
    QStringList names;
    for (const auto& entry : mime->fileList) names << entry.fileName;
    // Sorting frees the check from the bank's order. The expected list counts on the item's own
    // file name coming before "a_b.rv8p", as names starting with a digit or a capital do.
    names.sort();
    // An empty title takes the item's own file name, not a hidden ".rv8p".
    EXPECT_EQ(names, QStringList({QFileInfo(untitled).fileName(), "a_b.rv8p", "a_b.rv8p"}));

    // Rows whose files are gone give no drag data.
    for (int row = 0; row < 3; ++row) QFile::remove(model.getFilePath(model.index(row, 1)));
    EXPECT_EQ(model.mimeData(rows), nullptr);
}

class SceneBank : public fmtest::BankTest {};

// A scene bank has a row for each number from 00 to 99, filled or not, so the row is the scene
// number: row 7 is B07.
TEST_F(SceneBank, AnEmptyBankShowsItsHundredNumbers) {
    OrvaneEditorMixerModelScene model(SceneItemCacheList::BANK_B, nullptr);
    ASSERT_EQ(model.rowCount(), 100);
    EXPECT_EQ(model.index(0, 1).data().toString(), "B00");
    EXPECT_EQ(model.index(99, 1).data().toString(), "B99");
    // 132 is Qt::AlignCenter, that is AlignVCenter (128) plus AlignHCenter (4).
    EXPECT_EQ(model.index(7, 1).data(Qt::TextAlignmentRole).toInt(), 132);
    EXPECT_EQ(model.index(7, 2).data().toString(), QString());
    EXPECT_FALSE(model.index(7, 5).data().isValid());
    EXPECT_TRUE(model.index(7, 5).data(OrvaneEditorMixerModelScene::ROLE_SORT).toDateTime().isNull());
    EXPECT_FALSE(model.flags(model.index(7, 2)) & Qt::ItemIsEditable);
    // Toggling the lock or removing the file of an empty position succeeds and does nothing.
    // Column 3 stays at 0, which marks an empty position; 1 is a scene and 2 a protected one.
    EXPECT_EQ(model.toggleProtected(model.index(7, 3)), 0);
    EXPECT_EQ(model.index(7, 3).data().toUInt(), 0u);
    EXPECT_EQ(model.removeFile(7), 0);
}

TEST_F(SceneBank, CopyFileNamesTheNewFileAsTheScene) {
    // The scene is stored in bank A and carried over as a plain file, so bank B starts empty and
    // position 7 is filled by copyFile alone.
    const QString desk = toDesk(storeScene(SceneItemCacheList::BANK_A, "A03", "From Desk"), "desk.rv8s");
    OrvaneEditorMixerModelScene model(SceneItemCacheList::BANK_B, nullptr);
    ASSERT_EQ(model.copyFile(7, desk), 0);
    const QString name = sceneFileName(1, 7);
    // 32 hexadecimal digits and the five characters of ".rv8s" make 37; the name "desk.rv8s" is
    // not kept.
    EXPECT_EQ(name.size(), 37) << name.toStdString();
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.rv8s$").match(name).hasMatch()) << name.toStdString();
    // The name above can be read at once because it comes from the console's address. The rows are
    // read after refreshList and then reload.
    EXPECT_EQ(model.refreshList(), 0);
    EXPECT_EQ(model.reload(), 0);
    EXPECT_EQ(model.index(7, 2).data().toString(), "From Desk");
    EXPECT_EQ(model.index(7, 3).data().toUInt(), 1u);
    EXPECT_TRUE(model.flags(model.index(7, 2)) & Qt::ItemIsEditable);
    EXPECT_EQ(QFileInfo(model.getFilePath(model.index(7, 2))).fileName(), name);

    // Not onto its own file, not onto a protected scene.
    EXPECT_EQ(model.copyFile(7, model.getFilePath(model.index(7, 2))), kFail);
    protectScene(SceneItemCacheList::BANK_B, "B07");
    // protectScene works through the bank's list and not through this model, so the model is
    // reloaded before its lock state is read.
    ASSERT_EQ(model.reload(), 0);
    EXPECT_EQ(model.index(7, 3).data().toUInt(), 2u);
    EXPECT_EQ(model.copyFile(7, desk), kFail);
    // Neither refused copy has touched the name held for the position.
    EXPECT_EQ(sceneFileName(1, 7), name);
    EXPECT_FALSE(model.flags(model.index(7, 2)) & Qt::ItemIsEditable);
}

TEST_F(SceneBank, ARefusedNameWriteKeepsTheOldScene) {
    const QString old = storeScene(SceneItemCacheList::BANK_A, "A05", "Old");
    const QString desk = toDesk(storeScene(SceneItemCacheList::BANK_B, "B01", "New"), "new.rv8s");
    OrvaneEditorMixerModelScene model(SceneItemCacheList::BANK_A, nullptr);
    // The folder and the name are noted before the attempt, so that a refused copy can be shown to
    // leave both as they were.
    const QStringList before = QDir(model.currentPath()).entryList(QDir::Files);
    const QString oldName = sceneFileName(0, 5);
    RefuseAll refuse;
    NoWarning quiet;
    // The warning and the filter are process-wide pointers, here to objects on this test's stack.
    // The result is kept in a variable and checked after both are put back, because a failing
    // assertion in between could leave the test with the pointers dangling.
    MMSFUNC::IUserLevelWarning* previousWarning = MMSFUNC::setUserLevelWarning(&quiet);
    MMSFUNC::IUserLevelFilter* previous = MMSFUNC::setUserLevelFilter(&refuse);
    const kerr_t refused = model.copyFile(5, desk);
    (void)MMSFUNC::setUserLevelFilter(previous);
    (void)MMSFUNC::setUserLevelWarning(previousWarning);
    EXPECT_EQ(refused, kFail);
    EXPECT_TRUE(QFileInfo::exists(old));
    EXPECT_EQ(QDir(model.currentPath()).entryList(QDir::Files), before) << "the copy is gone again";
    EXPECT_EQ(sceneFileName(0, 5), oldName);

    // Allowed, the new file replaces the old one and the old file goes.
    ASSERT_EQ(model.copyFile(5, desk), 0);
    EXPECT_FALSE(QFileInfo::exists(old));
    EXPECT_EQ(model.refreshList(), 0);
    EXPECT_EQ(model.reload(), 0);
    EXPECT_EQ(model.index(5, 2).data().toString(), "New");
}

TEST_F(SceneBank, EditsAndLocks) {
    storeScene(SceneItemCacheList::BANK_A, "A02", "Verse");
    OrvaneEditorMixerModelScene model(SceneItemCacheList::BANK_A, nullptr);
    // Writing the title the scene already has answers false, as it does for library items.
    EXPECT_FALSE(model.setData(model.index(2, 2), "Verse"));
    EXPECT_TRUE(model.setData(model.index(2, 2), "Chorus"));
    EXPECT_TRUE(model.setData(model.index(2, 4), "loud"));
    ASSERT_EQ(model.reload(), 0);
    EXPECT_EQ(model.index(2, 2).data().toString(), "Chorus");
    EXPECT_EQ(model.index(2, 4).data().toString(), "loud");
    EXPECT_EQ(model.toggleProtected(model.index(2, 3)), 0);
    // The lock shows without a reload here, since the toggle goes through the model itself.
    EXPECT_EQ(model.index(2, 3).data().toUInt(), 2u);
    EXPECT_EQ(model.index(2, 0).data(Qt::BackgroundRole).value<QColor>(), QColor("#CCCCCC"));
    EXPECT_FALSE(model.setData(model.index(2, 2), "Bridge")) << "a protected scene refuses its title";
    EXPECT_EQ(model.index(2, 2).data().toString(), "Chorus");
    EXPECT_FALSE(model.setData(model.index(3, 2), "Empty")) << "an empty position has nothing to retitle";
}

// Rows 3 to 5 are dragged with A04 empty between two scenes. Entry i belongs to row 3 + i, so the
// gap stays in the list as an entry with empty path and name, and the scene of A05 keeps its
// distance of two from A03.
TEST_F(SceneBank, DragKeepsThePlacesOfEmptyPositions) {
    storeScene(SceneItemCacheList::BANK_A, "A03", "Three");
    storeScene(SceneItemCacheList::BANK_A, "A05", "");
    OrvaneEditorMixerModelScene model(SceneItemCacheList::BANK_A, nullptr);
    QModelIndexList rows;
    for (int row = 3; row <= 5; ++row) rows << model.index(row, 1) << model.index(row, 2);
    std::unique_ptr<QMimeData> data(model.mimeData(rows));
    auto* mime = qobject_cast<OrvaneEditorFileManagerMimeData*>(data.get());
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->fileKind, OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE);
    ASSERT_EQ(mime->fileList.size(), 3);
    EXPECT_EQ(mime->fileList[0].fileName, "Three.rv8s");
    EXPECT_TRUE(mime->fileList[1].filePath.isEmpty());
    EXPECT_TRUE(mime->fileList[1].fileName.isEmpty());
    // An empty title takes the bank file's own name.
    EXPECT_EQ(mime->fileList[2].fileName, QFileInfo(mime->fileList[2].filePath).fileName());
    EXPECT_FALSE(mime->fileList[2].fileName.startsWith('.'));
}

TEST(SceneFileNames, CountingUpTable) {
    struct Case {
        const char* base;
        const char* counted;
    };
    // A number counts up if it stands in brackets at the very end after a space. Empty brackets
    // count as 0 and become 1. Letters in the brackets, or no space before them, make them part of
    // the name, which then gets " (2)". The twenty nines do not fit in 64 bits, so they too are
    // treated as text.
    const Case cases[] = {
        {"Song", "Song (2)"},           {"Song (2)", "Song (3)"},         {"Song (9)", "Song (10)"},
        {"Song ()", "Song (1)"},        {"Song (x)", "Song (x) (2)"},     {"Take (12)", "Take (13)"},
        {"Take(12)", "Take(12) (2)"},   {")", ") (2)"},                   {"A (b) (3)", "A (b) (4)"},
        {"Big (99999999999999999999)", "Big (99999999999999999999) (2)"},
    };
    for (const Case& c : cases) {
        QString base = c.base;
        // The name is changed in place; the return value tells only whether it worked.
        EXPECT_EQ(SceneItemCacheListForManager::correctFileNameSub(base), 0) << c.base;
        EXPECT_EQ(base, c.counted) << c.base;
    }
    QString empty;
    EXPECT_EQ(SceneItemCacheListForManager::correctFileNameSub(empty), kFail);
}

TEST_F(SceneBank, NewFileNamesAreFreeInTheBank) {
    const QString stored = storeScene(SceneItemCacheList::BANK_A, "A00", "Taken");
    SceneItemCacheListForManager list;
    // The list has to be loaded for a bank first, as the names are checked against what that bank
    // holds.
    ASSERT_EQ(list.reload(SceneItemCacheList::BANK_A), 0);
    QString name = QFileInfo(stored).fileName();
    EXPECT_TRUE(list.isSameFileNameExistWithExt(name));
    EXPECT_EQ(list.correctFileName(name), 0);
    // The number goes before the extension: "X.rv8s" would become "X (2).rv8s", not "X.rv8s (2)".
    EXPECT_EQ(name, QFileInfo(stored).completeBaseName() + " (2).rv8s");
    QString fresh;
    EXPECT_EQ(list.makeSceneFileName(fresh), 0);
    EXPECT_TRUE(QRegularExpression("^[0-9A-F]{32}\\.rv8s$").match(fresh).hasMatch()) << fresh.toStdString();
    // An empty name has nothing to count up and is refused, as in correctFileNameSub.
    QString none;
    EXPECT_EQ(list.correctFileName(none), kFail);
}

}  // namespace
