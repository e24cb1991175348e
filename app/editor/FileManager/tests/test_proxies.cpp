// The sort and filter proxies over the file manager's models: sorting,
// searching, and drops and pastes into the console banks.
#include <gtest/gtest.h>

#include <memory>

#include <QRegularExpression>
#include <QSignalSpy>

#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorLibraryFileModel.h"
#include "FileManager/OrvaneEditorMixerModelLibrary.h"
#include "FileManager/OrvaneEditorMixerModelScene.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerLib.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerScene.h"
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"
#include "bank_fixture.h"

namespace {

using ORVANE::LibraryItemCacheList;
using ORVANE::OrvaneEditorFileClipboard;
using ORVANE::OrvaneEditorFileManagerMimeData;
using ORVANE::OrvaneEditorSortFilterModelMixerLib;
using ORVANE::OrvaneEditorSortFilterModelMixerScene;
using ORVANE::OrvaneEditorSortFilterModelPCFile;
using ORVANE::SceneItemCacheList;
using Entry = OrvaneEditorFileManagerMimeData::DRAG_FILEINFO;

// Builds drag data the way a view would, with one kind for the whole list. The caller owns the
// result, so it has to stay alive for as long as a proxy reads the raw pointer taken from it.
std::unique_ptr<OrvaneEditorFileManagerMimeData> dragOf(OrvaneEditorFileManagerMimeData::DRAG_FILE_KIND kind,
                                                        const QList<Entry>& entries) {
    std::unique_ptr<OrvaneEditorFileManagerMimeData> mime(new OrvaneEditorFileManagerMimeData);
    mime->addFileList(kind, entries);
    return mime;
}

// Reads one column from top to bottom through the model it is given. Called on a proxy, it gives
// the sorted and filtered order, not the order of the source rows.
QStringList column(const QAbstractItemModel& model, int c) {
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row) out << model.index(row, c).data().toString();
    return out;
}

// Lists the folders in the system's temporary directory that match the two name patterns. The test
// compares a list taken before a drop with one taken after it, so folders left there by earlier
// runs do no harm.
QStringList tempDropFolders() {
    return QDir::temp().entryList({"rv8-scene-drop-*", "SceneTemp"}, QDir::Dirs | QDir::NoDotAndDotDot);
}

class Proxies : public fmtest::BankTest {};

TEST_F(Proxies, ComputerPaneSortsFoldersFirstAndSearchesPlainText) {
    // The names tell the rules apart: "axb" would match "a.b" if the dot were a pattern character,
    // and "A.B2" differs from "a.b" in case. The folders "m" and "z" would come last in a plain
    // sort by name.
    for (const char* name : {"b.rv8p", "a.b.rv8p", "axb.rv8p", "A.B2.rv8p"}) writeFile(QString("Desk/") + name);
    makeDir("Desk/m");
    makeDir("Desk/z");
    ORVANE::OrvaneEditorLibraryFileModel model;
    ASSERT_TRUE(model.setCurrentPath(path("Desk")));
    ASSERT_TRUE(model.reload());
    OrvaneEditorSortFilterModelPCFile proxy(1);
    proxy.setSourceModel(&model);
    // Names compare without regard to case. "a.b.rv8p" comes before "A.B2.rv8p" because the dot
    // sorts below the digit 2, while a case-sensitive sort would put the capital A first.
    proxy.sort(1, Qt::AscendingOrder);
    EXPECT_EQ(column(proxy, 1), QStringList({"m", "z", "a.b.rv8p", "A.B2.rv8p", "axb.rv8p", "b.rv8p"}));
    // Descending order reverses the names within each group but keeps the folders on top. Turning
    // the whole ascending list round would put "z" and "m" at the end.
    proxy.sort(1, Qt::DescendingOrder);
    EXPECT_EQ(column(proxy, 1), QStringList({"z", "m", "b.rv8p", "axb.rv8p", "A.B2.rv8p", "a.b.rv8p"}));
    // The marking column keeps whatever order there is.
    proxy.sort(0, Qt::AscendingOrder);
    EXPECT_EQ(column(proxy, 1), QStringList({"z", "m", "b.rv8p", "axb.rv8p", "A.B2.rv8p", "a.b.rv8p"}));

    struct Case {
        QList<int> keys;
        QString search;
        int shown;
    };
    // An empty search text shows all six rows, whatever the key columns are. With a text, just the
    // listed columns are searched, so an empty column list matches nothing, and column 2 holds no
    // "a.b". Folders are filtered like files: "m" and "z" are missing from the two hits.
    const Case cases[] = {
        {{1}, "a.b", 2},  // "a.b.rv8p" and "A.B2.rv8p", never "axb.rv8p"
        {{1}, "", 6},
        {{}, "a", 0},
        {{}, "", 6},
        {{2}, "a.b", 0},
    };
    for (const Case& c : cases) {
        // One proxy serves all the cases, so each case sets both the columns and the text before
        // the rows are counted. Otherwise it would inherit half of its filter from the case
        // before.
        proxy.setFilterKeyColumns(c.keys);
        proxy.setFilterFixedString(c.search);
        EXPECT_EQ(proxy.rowCount(), c.shown) << c.search.toStdString() << " over " << c.keys.size() << " columns";
    }
}

TEST_F(Proxies, LibraryBankTakesLibraryFilesUpToItsRoom) {
    // The source item is stored in bank B, while a new proxy shows bank A. That keeps bank A empty
    // until the drop further down.
    const QString lead = storeLibrary(LibraryItemCacheList::BANK_B, "Lead");
    const QString desk = toDesk(lead, "lead.rv8p");
    const QString locked = toDesk(lead, "locked.rv8p");
    writeFile("Desk/take.rv8s", "scene");
    makeDir("Desk/folder");
    OrvaneEditorSortFilterModelMixerLib proxy;
    struct Case {
        OrvaneEditorFileManagerMimeData::DRAG_FILE_KIND kind;
        QList<Entry> entries;
        Qt::DropAction action;
        bool accepted;
    };
    const auto LIB = OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY;
    const auto PC = OrvaneEditorFileManagerMimeData::DRAG_FILE_PC;
    const Entry item{lead, "Lead.rv8p", false};
    // A library item may only be copied here, while a file from the computer may also come as a
    // link, the action without a modifier. One scene file or folder in the list refuses the whole
    // drop, even next to a good file. An entry whose last field is true can be copied but not
    // moved. A drag of the scene kind is refused even with a library file in it, and so is an
    // empty list.
    const Case cases[] = {
        {LIB, {item}, Qt::LinkAction, false},
        {LIB, {item}, Qt::MoveAction, false},
        {LIB, {item}, Qt::CopyAction, true},
        {PC, {{desk, "lead.rv8p", false}}, Qt::LinkAction, true},
        {PC, {{desk, "lead.rv8p", false}, {path("Desk/take.rv8s"), "take.rv8s", false}}, Qt::CopyAction, false},
        {PC, {{path("Desk/folder"), "folder", false}, {desk, "lead.rv8p", false}}, Qt::LinkAction, false},
        {PC, {{locked, "locked.rv8p", true}}, Qt::MoveAction, false},
        {PC, {{locked, "locked.rv8p", true}}, Qt::CopyAction, true},
        {OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE, {item}, Qt::CopyAction, false},
        {PC, {}, Qt::CopyAction, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        auto mime = dragOf(c.kind, c.entries);
        // Row and column -1 with an invalid index is how Qt reports a drop that lands on no item.
        EXPECT_EQ(proxy.canDropMimeData(mime.get(), c.action, -1, -1, QModelIndex()), c.accepted) << "case " << n;
        ++n;
    }

    // Dropped without a modifier: copied under a new name, the source stays.
    auto mime = dragOf(PC, {{desk, "lead.rv8p", false}});
    // The spy has to be connected before the drop, since it records just the signals sent while it
    // exists.
    QSignalSpy dropped(&proxy, &OrvaneEditorSortFilterModelMixerLib::droppedFile);
    ASSERT_TRUE(proxy.dropMimeData(mime.get(), Qt::LinkAction, -1, -1, QModelIndex()));
    ASSERT_EQ(dropped.count(), 1);
    EXPECT_EQ(dropped.at(0).at(0).toStringList().size(), 1);
    EXPECT_TRUE(QFileInfo::exists(desk));
    // The row count is read after a reload, so it reflects the files in the bank's folder. Bank A
    // was empty, so the single row is the dropped copy.
    ASSERT_EQ(proxy.reload(), 0);
    EXPECT_EQ(proxy.rowCount(), 1);

    // Bank B is one short of full for two items.
    const QString folderB = QFileInfo(lead).absolutePath();
    // k runs from 1 to 998, and these copies together with the stored item make 999 files. The
    // number is padded with zeros to 32 digits, for example 31 zeros and a 1 for the first copy.
    for (int k = 1; k < 999; ++k)
        ASSERT_TRUE(QFile::copy(lead, QDir(folderB).filePath(QString("%1.rv8p").arg(k, 32, 10, QLatin1Char('0')))));
    ASSERT_EQ(proxy.changeBank(LibraryItemCacheList::BANK_B), 0);
    EXPECT_EQ(proxy.rowCount(), 999);
    // The temporary drag data lives until the end of the full expression, so the raw pointer is
    // valid during the call. 999 items and one more make 1000, which still fits.
    EXPECT_TRUE(proxy.canDropMimeData(dragOf(LIB, {item}).get(), Qt::CopyAction, -1, -1, QModelIndex()));
    // 999 and two make 1001, one too many. The same item listed twice counts twice.
    EXPECT_FALSE(proxy.canDropMimeData(dragOf(LIB, {item, item}).get(), Qt::CopyAction, -1, -1, QModelIndex()));
}

TEST_F(Proxies, LibraryPasteNamesAndCutRules) {
    const QString inBank = storeLibrary(LibraryItemCacheList::BANK_A, "In Bank");
    const QString desk = toDesk(inBank, "desk.rv8p");
    OrvaneEditorSortFilterModelMixerLib proxy;
    const QString bank = proxy.currentPath();
    // New bank files are named with 32 upper-case hexadecimal digits, not after the file they come
    // from.
    const QRegularExpression newName("^[0-9A-F]{32}\\.rv8p$");
    QStringList names;
    // A cut of the bank's own file does nothing.
    EXPECT_EQ(proxy.copyFiles({{inBank, ""}}, OrvaneEditorFileClipboard::CLIP_CUT, names), 0);
    EXPECT_TRUE(names.isEmpty());
    // Still one file: the cut neither removed the item nor added a second copy of it.
    EXPECT_EQ(QDir(bank).entryList(QDir::Files).size(), 1);
    // A copy of it makes a second file under a new name.
    EXPECT_EQ(proxy.copyFiles({{inBank, ""}}, OrvaneEditorFileClipboard::CLIP_COPY, names), 0);
    ASSERT_EQ(names.size(), 1);
    EXPECT_TRUE(newName.match(QFileInfo(names.first()).fileName()).hasMatch()) << names.first().toStdString();
    EXPECT_TRUE(QFileInfo::exists(inBank));
    // A cut from the desk moves; a scene file on the way stops the paste.
    writeFile("Desk/take.rv8s", "scene");
    const QString second = toDesk(inBank, "second.rv8p");
    names.clear();
    // The entries are handled in order and nothing is rolled back. The first file has already
    // moved into the bank when the scene file stops the paste, so the call returns an error while
    // the list of names still holds that one file.
    EXPECT_EQ(proxy.copyFiles({{desk, ""}, {path("Desk/take.rv8s"), ""}, {second, ""}},
                              OrvaneEditorFileClipboard::CLIP_CUT, names),
              (kerr_t)0x80000000);
    EXPECT_EQ(names.size(), 1);
    EXPECT_FALSE(QFileInfo::exists(desk));
    EXPECT_TRUE(QFileInfo::exists(second)) << "after the stop nothing more is pasted";
    // The stored item, its copy and the file moved from the desk make three.
    EXPECT_EQ(QDir(bank).entryList(QDir::Files).size(), 3);
}

// Puts three scene files on the desk for drops into bank A. They are first stored in bank B, so
// the set-up itself leaves bank A alone.
class SceneProxy : public fmtest::BankTest {
protected:
    void SetUp() override {
        fmtest::BankTest::SetUp();
        // A failed assertion in the base class's SetUp returns from that function only, so it has
        // to be checked here before its folders are used.
        if (HasFatalFailure()) return;
        // Three desk scenes of one file name, from different folders.
        makeDir("Desk/one");
        makeDir("Desk/two");
        makeDir("Desk/three");
        const char* const titles[] = {"First", "Second", "Third"};
        const char* const folders[] = {"one", "two", "three"};
        for (int i = 0; i < 3; ++i) {
            // For i = 0 this stores "First" at B50 and copies it to "one/take.rv8s", and the next
            // two go to B51 and B52.
            const QString stored = storeScene(SceneItemCacheList::BANK_B, qPrintable(QString("B%1").arg(i + 50)), titles[i]);
            desk << toDesk(stored, QString("%1/take.rv8s").arg(folders[i]));
        }
    }
    QList<Entry> entries() const {
        QList<Entry> list;
        for (const QString& file : desk) list.append({file, "take.rv8s", false});
        return list;
    }
    QStringList desk;
};

TEST_F(SceneProxy, DropsPassOverProtectedScenesAndEndAtTheLastPosition) {
    // The protected scene sits in the middle of the range 10 to 12 that the three entries will
    // cover.
    storeScene(SceneItemCacheList::BANK_A, "A11", "Kept");
    protectScene(SceneItemCacheList::BANK_A, "A11");
    OrvaneEditorSortFilterModelMixerScene proxy;
    ASSERT_EQ(proxy.reload(), 0);
    const QStringList before = tempDropFolders();
    auto mime = dragOf(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, entries());
    // One protected position does not refuse the drop, as 10 and 12 can still be written.
    ASSERT_TRUE(proxy.canDropMimeData(mime.get(), Qt::CopyAction, 10, 2, QModelIndex()));
    QSignalSpy dropped(&proxy, &OrvaneEditorSortFilterModelMixerScene::droppedScene);
    ASSERT_TRUE(proxy.dropMimeData(mime.get(), Qt::CopyAction, 10, 2, QModelIndex()));
    ASSERT_EQ(dropped.count(), 1);
    // The signal carries the positions really written, so the protected 11 is missing.
    EXPECT_EQ(dropped.at(0).at(0).value<QList<uint32_t>>(), QList<uint32_t>({10, 12}));
    ASSERT_EQ(proxy.reload(), 0);
    // Each entry writes its own file, though all three have one name.
    EXPECT_EQ(proxy.index(10, 2).data().toString(), "First");
    EXPECT_EQ(proxy.index(11, 2).data().toString(), "Kept");
    // Each entry is tied to its own position. "Second" belonged to the protected 11 and is left
    // out; it does not move on to 12.
    EXPECT_EQ(proxy.index(12, 2).data().toString(), "Third");
    EXPECT_EQ(tempDropFolders(), before) << "the drop's temporary folder is gone";

    // Five from the second-to-last position: two are written.
    QList<unsigned int> rows;
    QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> five;
    for (int i = 0; i < 5; ++i) five.append({desk.at(i % 3), QString()});
    // Five entries from 98 would reach 102, but the last position is 99. The three that do not fit
    // are left out, and the call still returns 0.
    EXPECT_EQ(proxy.copyFiles(98, five, false, rows), 0);
    EXPECT_EQ(rows, QList<unsigned int>({98, 99}));

    // Refused: below the last row, and a range of protected scenes only.
    EXPECT_FALSE(proxy.canDropMimeData(mime.get(), Qt::CopyAction, -1, 2, QModelIndex()));
    auto one = dragOf(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, {entries().first()});
    EXPECT_FALSE(proxy.canDropMimeData(one.get(), Qt::CopyAction, 11, 2, QModelIndex()));
    // Position 12 holds a scene from the first drop. An occupied position can be overwritten; only
    // protection refuses it.
    EXPECT_TRUE(proxy.canDropMimeData(one.get(), Qt::CopyAction, 12, 2, QModelIndex()));
    auto library = dragOf(OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY, {entries().first()});
    EXPECT_FALSE(proxy.canDropMimeData(library.get(), Qt::CopyAction, 12, 2, QModelIndex()));
}

TEST_F(SceneProxy, AnEmptyEntryClearsItsPosition) {
    storeScene(SceneItemCacheList::BANK_A, "A20", "Old");
    storeScene(SceneItemCacheList::BANK_A, "A22", "Also Old");
    OrvaneEditorSortFilterModelMixerScene proxy;
    ASSERT_EQ(proxy.reload(), 0);
    // An entry with an empty path stands for an empty position. The outer two clear 20 and 22, and
    // the middle one fills 21, which was empty before.
    auto mime = dragOf(OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE,
                       {{QString(), QString(), false}, {desk.at(1), "take.rv8s", false}, {QString(), QString(), false}});
    ASSERT_TRUE(proxy.canDropMimeData(mime.get(), Qt::MoveAction, 20, 2, QModelIndex()));
    QSignalSpy dropped(&proxy, &OrvaneEditorSortFilterModelMixerScene::droppedScene);
    ASSERT_TRUE(proxy.dropMimeData(mime.get(), Qt::MoveAction, 20, 2, QModelIndex()));
    // Cleared positions are reported along with the written one.
    EXPECT_EQ(dropped.at(0).at(0).value<QList<uint32_t>>(), QList<uint32_t>({20, 21, 22}));
    ASSERT_EQ(proxy.reload(), 0);
    EXPECT_EQ(proxy.index(20, 3).data().toUInt(), 0u);
    EXPECT_EQ(proxy.index(21, 2).data().toString(), "Second");
    EXPECT_EQ(proxy.index(22, 3).data().toUInt(), 0u);
    EXPECT_FALSE(QFileInfo::exists(desk.at(1))) << "a move removes the source";
}

TEST_F(SceneProxy, ScenesShiftedWithinTheirBankKeepTheirContents) {
    storeScene(SceneItemCacheList::BANK_A, "A01", "One");
    storeScene(SceneItemCacheList::BANK_A, "A02", "Two");
    OrvaneEditorSortFilterModelMixerScene proxy;
    ASSERT_EQ(proxy.reload(), 0);
    // Writing position 2 replaces the file the second entry comes from.
    std::unique_ptr<QMimeData> data(proxy.sourceModel()->mimeData({proxy.index(1, 2), proxy.index(2, 2)}));
    ASSERT_NE(data, nullptr);
    ASSERT_TRUE(proxy.canDropMimeData(data.get(), Qt::CopyAction, 2, 2, QModelIndex()));
    ASSERT_TRUE(proxy.dropMimeData(data.get(), Qt::CopyAction, 2, 2, QModelIndex()));
    ASSERT_EQ(proxy.reload(), 0);
    // Rows 1 to 3 are compared. If the second entry were read after position 2 had been
    // overwritten, row 3 would show "One" instead of "Two".
    EXPECT_EQ(column(proxy, 2).mid(1, 3), QStringList({"One", "One", "Two"}));
}

}  // namespace
