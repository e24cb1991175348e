// The computer file model base over a temporary folder: paths and the data
// folder, renaming, drag data and drops.
#include <gtest/gtest.h>

#include <memory>

#include <QSignalSpy>
#include <QStandardPaths>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "RigApp.h"
#include "filemanager_fixture.h"

namespace {

using ORVANE::OrvaneEditorAbstractFileModel;
using ORVANE::OrvaneEditorFileManagerMimeData;

// Lists every entry of the folder in two columns; column 1 drags.
class ListingFileModel : public OrvaneEditorAbstractFileModel {
public:
    ListingFileModel() {
        // The setup sits in protected members that the base class reads: the titles of the
        // columns, the column whose indexes start a drag and the column of the lock.
        m_ColumnTitles = QStringList({"", "Name", "", ""});
        m_DragColumn = 1;
        m_ProtectColumn = 3;
    }
    // The list is emptied first, so the volume level ends up with no rows and still counts as a
    // success. Otherwise the rows follow the current folder in name order, which keeps them
    // predictable between reloads.
    bool updateFileInfo(bool volumeLevel) override {
        m_Files.clear();
        if (volumeLevel) return true;
        for (const QFileInfo& info :
             QDir(m_CurrentPath).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot, QDir::Name)) {
            FILE_ITEM item;
            item.info = info;
            m_Files.append(item);
        }
        return true;
    }
    QVariant data(const QModelIndex& index, int role) const override {
        // An index can outlive the list it was made for, so the row is checked against the present
        // size before it is used.
        if (!index.isValid() || index.row() >= m_Files.size()) return QVariant();
        if (role == ROLE_FILE_PATH) return m_Files.at(index.row()).info.absoluteFilePath();
        if (role == Qt::DisplayRole && index.column() == 1) return m_Files.at(index.row()).info.fileName();
        return QVariant();
    }
    // Searches the list itself, and so gives the row number that rename() and the drop calls take.
    int rowOf(const QString& name) const {
        for (int row = 0; row < m_Files.size(); ++row)
            if (m_Files.at(row).info.fileName() == name) return row;
        return -1;
    }
};

class FileManagerModel : public fmtest::TempFolder {
protected:
    void SetUp() override {
        (void)rig::app();
        fmtest::TempFolder::SetUp();
        // The data folder lies inside the browsed folder, so the tests can try paths on both sides
        // of its border. It also appears as a row of the model.
        makeDir("Data/Library");
        OrvaneEditorAbstractFileModel::setMixerDataRoot(path("Data"));
        ASSERT_TRUE(model.setCurrentPath(temp.path()));
        ASSERT_TRUE(model.reload());
    }
    // The data root is static and would otherwise still name the deleted temporary folder in later
    // tests.
    void TearDown() override { OrvaneEditorAbstractFileModel::setMixerDataRoot(QString()); }
    // The caller owns the result, as nothing else takes it over; the tests put it into a
    // unique_ptr.
    static OrvaneEditorFileManagerMimeData* drag(OrvaneEditorFileManagerMimeData::DRAG_FILE_KIND kind,
                                                 const QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO>& list) {
        auto* mime = new OrvaneEditorFileManagerMimeData;
        mime->addFileList(kind, list);
        return mime;
    }
    ListingFileModel model;
};

TEST_F(FileManagerModel, DataFolderComparesWholeComponents) {
    makeDir("Data2");
    makeDir("data/x");
    struct Case {
        const char* name;
        bool inside;
    };
    // "Data2" begins with the same letters as "Data" but is another folder, which a plain
    // comparison of text beginnings would get wrong. The root itself counts as inside, and a
    // missing folder does not.
    const Case cases[] = {{"Data", true}, {"Data/Library", true}, {"Data2", false}, {"missing", false}};
    for (const Case& c : cases)
        EXPECT_EQ(OrvaneEditorAbstractFileModel::isMixerDataPath(path(c.name)), c.inside) << c.name;
    // A link into the data folder is inside by its canonical path.
    makeLink(path("Data/Library"), "viaLink");
    EXPECT_TRUE(OrvaneEditorAbstractFileModel::isMixerDataPath(path("viaLink")));
    // Without a data root nothing is inside.
    EXPECT_FALSE(OrvaneEditorAbstractFileModel::isPathInsideFolder(path("Data"), QString()));
}

// The argument is changed in place and the result tells whether it was. "one/two/three" climbs
// past two missing folders to "one". "Data/Library" exists but belongs to the data folder, so the
// climb goes on through "Data" to the temporary folder. A relative path without an existing
// ancestor ends at the documents folder.
TEST_F(FileManagerModel, SearchUpTable) {
    makeDir("one");
    struct Case {
        QString path;
        QString expected;
        bool changed;
    };
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const Case cases[] = {
        {"", "", false},
        {path("one"), path("one"), false},
        {path("one/two/three"), path("one"), true},
        {path("Data/Library"), temp.path(), true},
        {"no/such/relative", documents, true},
    };
    for (const Case& c : cases) {
        // The function writes to its argument, so each case works on a copy and the table stays
        // constant.
        QString value = c.path;
        EXPECT_EQ(model.searchUpValidDir(value), c.changed) << qPrintable(c.path);
        EXPECT_EQ(value, c.expected) << qPrintable(c.path);
    }
}

TEST_F(FileManagerModel, SetCurrentPathAndDirectoryUp) {
    QSignalSpy changed(&model, &OrvaneEditorAbstractFileModel::tableDataChanged);
    // This folder exists, but it is the data folder and may not be entered. A refusal keeps the
    // old path and sends no signal.
    EXPECT_FALSE(model.setCurrentPath(path("Data")));
    EXPECT_FALSE(model.setCurrentPath(path("missing")));
    EXPECT_EQ(model.currentPath(), temp.path());
    EXPECT_EQ(changed.count(), 0);
    makeDir("sub");
    EXPECT_TRUE(model.setCurrentPath(path("sub")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(model.directoryUp());
    EXPECT_EQ(model.currentPath(), temp.path());
    // Going up from "/" succeeds and stays there. Only the volume level, whose path is empty,
    // answers false.
    EXPECT_TRUE(model.setCurrentPath("/"));
    EXPECT_TRUE(model.directoryUp());
    EXPECT_EQ(model.currentPath(), "/");
    // The volume level accepts a missing folder and cannot go up.
    EXPECT_TRUE(model.setCurrentPath(""));
    EXPECT_FALSE(model.directoryUp());
    // The same missing folder was refused at the start of the test, when the current path was an
    // ordinary folder.
    EXPECT_TRUE(model.setCurrentPath(path("missing")));
}

TEST_F(FileManagerModel, RenameStaysInTheRowsFolder) {
    writeFile("a.rv8p", "a");
    writeFile("b.rv8p", "b");
    makeDir("inner");
    ASSERT_TRUE(model.reload());
    const int row = model.rowOf("a.rv8p");
    ASSERT_GE(row, 0);
    // The bad names fall into three groups: those with a separator or "..", which could lead out
    // of the row's folder, the empty name, and "b.rv8p", which is taken. A backslash is refused as
    // well, although it is a legal character on some file systems.
    for (const char* bad : {"../x.rv8p", "inner/x.rv8p", "a\\b", "..", "", "b.rv8p", "Data/y.rv8p"})
        EXPECT_FALSE(model.rename(row, bad, {"rv8p"})) << bad;
    // The contents are compared, not just the existence, so a rename that replaced b.rv8p would be
    // noticed.
    EXPECT_EQ(readAll(path("a.rv8p")), "a");
    EXPECT_EQ(readAll(path("b.rv8p")), "b");
    EXPECT_FALSE(QFileInfo::exists(temp.path() + "/../x.rv8p"));

    QSignalSpy changed(&model, &OrvaneEditorAbstractFileModel::tableDataChanged);
    // The list names the suffixes the table shows. "c.rv8p" is among them, so the row is updated
    // in place without a signal and its number stays usable for the next rename. "c.txt" is not,
    // and tableDataChanged announces it.
    EXPECT_TRUE(model.rename(row, "c.rv8p", {"rv8p", "rv8f"}));
    EXPECT_EQ(changed.count(), 0);
    EXPECT_EQ(model.index(row, 1).data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString(), path("c.rv8p"));
    EXPECT_TRUE(model.rename(row, "c.txt", {"rv8p", "rv8f"}));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(QFileInfo::exists(path("c.txt")));
}

TEST_F(FileManagerModel, DragDataHasOneEntryPerRow) {
    writeFile("a.rv8p");
    writeFile("b.rv8p");
    ASSERT_TRUE(model.reload());
    // Passes the cells of whole rows, as a view with row selection does. Without care each file
    // would be entered once per column.
    QModelIndexList indexes;
    for (int row = 0; row < model.rowCount(); ++row)
        for (int column = 0; column < model.columnCount(); ++column) indexes << model.index(row, column);
    std::unique_ptr<QMimeData> data(model.mimeData(indexes));
    auto* mime = qobject_cast<OrvaneEditorFileManagerMimeData*>(data.get());
    ASSERT_NE(mime, nullptr);
    EXPECT_EQ(mime->fileKind, OrvaneEditorFileManagerMimeData::DRAG_FILE_PC);
    ASSERT_EQ(mime->fileList.size(), model.rowCount());
    EXPECT_FALSE(mime->fileList.at(0).isProtected);
    // With nothing to drag the result is null rather than an empty object. That includes an index
    // outside the drag column, here column 0, because only column 1 stands for a file.
    EXPECT_EQ(model.mimeData({}), nullptr);
    EXPECT_EQ(model.mimeData({model.index(0, 0)}), nullptr);
    EXPECT_EQ(model.headerData(3, Qt::Horizontal, Qt::DisplayRole).toString(), "");
}

TEST_F(FileManagerModel, DropGivesFreeNamesAndListsThem) {
    makeDir("folder");
    writeFile("folder/Vocal.rv8p", "v");
    ASSERT_TRUE(model.reload());
    const int folderRow = model.rowOf("folder");
    QSignalSpy dropped(&model, &OrvaneEditorAbstractFileModel::droppedFile);
    // The file is dropped on the folder it already lies in, so its name is taken from the start.
    // The first drop makes "Vocal (2).rv8p", and as that is then taken too, the second makes
    // "Vocal (3).rv8p".
    std::unique_ptr<OrvaneEditorFileManagerMimeData> mime(
        drag(OrvaneEditorFileManagerMimeData::DRAG_FILE_PC, {{path("folder/Vocal.rv8p"), "Vocal.rv8p", false}}));
    for (const char* expected : {"Vocal (2).rv8p", "Vocal (3).rv8p"}) {
        // The target is named by its row number with an invalid parent. The row stays right over
        // both drops, as they change only the inside of the folder.
        ASSERT_TRUE(model.canDropMimeData(mime.get(), Qt::CopyAction, folderRow, 0, QModelIndex()));
        ASSERT_TRUE(model.dropMimeData(mime.get(), Qt::CopyAction, folderRow, 0, QModelIndex()));
        // takeLast() must not be called on an empty list. It also removes the signal, so the next
        // round sees only its own.
        ASSERT_FALSE(dropped.isEmpty());
        EXPECT_EQ(dropped.takeLast().at(0).toStringList(), QStringList(path("folder/") + expected));
    }
}

TEST_F(FileManagerModel, DropRulesTable) {
    makeDir("folder");
    writeFile("a.rv8p");
    ASSERT_TRUE(model.reload());
    const int folderRow = model.rowOf("folder");
    using Mime = OrvaneEditorFileManagerMimeData;
    struct Case {
        const char* what;
        Mime::DRAG_FILE_KIND kind;
        QList<Mime::DRAG_FILEINFO> entries;
        Qt::DropAction action;
        int row;
        bool allowed;
    };
    // Row -1 is the empty space and stands for the current folder, where a.rv8p already lies. A
    // move or link of a computer file to there is refused, while a link from a bank is let
    // through. Protection stops a move, which would remove the source, but not a copy. Empty and
    // missing paths leave nothing to drop.
    const Case cases[] = {
        {"move onto empty space", Mime::DRAG_FILE_PC, {{path("a.rv8p"), "a.rv8p", false}}, Qt::MoveAction, -1, false},
        {"link onto empty space", Mime::DRAG_FILE_PC, {{path("a.rv8p"), "a.rv8p", false}}, Qt::LinkAction, -1, false},
        {"move onto a folder", Mime::DRAG_FILE_PC, {{path("a.rv8p"), "a.rv8p", false}}, Qt::MoveAction, folderRow, true},
        {"link from a bank copies", Mime::DRAG_FILE_LIBRARY, {{path("a.rv8p"), "a.rv8p", false}}, Qt::LinkAction, -1, true},
        {"protected move", Mime::DRAG_FILE_LIBRARY, {{path("a.rv8p"), "a.rv8p", true}}, Qt::MoveAction, -1, false},
        {"protected copy", Mime::DRAG_FILE_LIBRARY, {{path("a.rv8p"), "a.rv8p", true}}, Qt::CopyAction, -1, true},
        {"folder onto itself", Mime::DRAG_FILE_PC, {{path("folder"), "folder", false}}, Qt::CopyAction, folderRow, false},
        {"empty and missing paths", Mime::DRAG_FILE_PC, {{"", "", false}, {path("gone"), "gone", false}}, Qt::CopyAction, -1, false},
        {"other action", Mime::DRAG_FILE_PC, {{path("a.rv8p"), "a.rv8p", false}}, Qt::IgnoreAction, -1, false},
    };
    // Only the question is asked and nothing is dropped, so the cases can share one folder without
    // affecting each other.
    for (const Case& c : cases) {
        std::unique_ptr<Mime> mime(drag(c.kind, c.entries));
        EXPECT_EQ(model.canDropMimeData(mime.get(), c.action, c.row, 0, QModelIndex()), c.allowed) << c.what;
    }
    QMimeData plain;
    // Foreign drag data and a null pointer are both refused, so a drag from elsewhere does not
    // reach the file handling.
    EXPECT_FALSE(model.canDropMimeData(&plain, Qt::CopyAction, -1, 0, QModelIndex()));
    EXPECT_FALSE(model.canDropMimeData(nullptr, Qt::CopyAction, -1, 0, QModelIndex()));
}

TEST_F(FileManagerModel, MoveCopiesThenRemovesTheSourceAndLinksStayLinks) {
    makeDir("folder");
    makeDir("real");
    writeFile("real/inside.rv8p", "i");
    writeFile("a.rv8p", "a");
    makeLink(path("real"), "link");
    ASSERT_TRUE(model.reload());
    const int folderRow = model.rowOf("folder");
    // The three entries are a plain file, a link to a folder and a file that does not exist. The
    // missing one is passed over and does not stop the others.
    std::unique_ptr<OrvaneEditorFileManagerMimeData> mime(drag(
        OrvaneEditorFileManagerMimeData::DRAG_FILE_PC,
        {{path("a.rv8p"), "a.rv8p", false}, {path("link"), "link", false}, {path("gone.rv8p"), "gone.rv8p", false}}));
    ASSERT_TRUE(model.dropMimeData(mime.get(), Qt::MoveAction, folderRow, 0, QModelIndex()));
    EXPECT_FALSE(QFileInfo::exists(path("a.rv8p")));
    EXPECT_EQ(readAll(path("folder/a.rv8p")), "a");
    // The link itself is moved, not what it points to. Following it would put a copy of "real"
    // into the folder and, at the removal step, could delete inside.rv8p.
    EXPECT_TRUE(QFileInfo(path("folder/link")).isSymLink());
    // isSymLink() looks at the link and not at its target, so false means that the link has left
    // its old place.
    EXPECT_FALSE(QFileInfo(path("link")).isSymLink());
    EXPECT_EQ(readAll(path("real/inside.rv8p")), "i");
}

TEST_F(FileManagerModel, MovingAFolderOntoItselfStopsTheDrop) {
    makeDir("folder");
    ASSERT_TRUE(model.reload());
    QSignalSpy dropped(&model, &OrvaneEditorAbstractFileModel::droppedFile);
    // The folder already lies in the current folder, so source and target are the same path. A
    // move copies and then removes, which here would delete the only copy. The bank kind is used
    // because a computer file moved onto empty space is refused by the drop rules anyway.
    std::unique_ptr<OrvaneEditorFileManagerMimeData> mime(
        drag(OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY, {{path("folder"), "folder", false}}));
    EXPECT_FALSE(model.dropMimeData(mime.get(), Qt::MoveAction, -1, 0, QModelIndex()));
    // A stopped drop reports no files, so a listener is not told of names that were never made.
    EXPECT_EQ(dropped.count(), 0);
    EXPECT_TRUE(QFileInfo(path("folder")).isDir());
}

}  // namespace
