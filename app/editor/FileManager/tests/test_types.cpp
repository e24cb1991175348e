// The path history, the file clipboard and the drag data.
#include <gtest/gtest.h>

#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorFileManagerMimeData.h"
#include "FileManager/OrvaneEditorPathHistory.h"

namespace {

using ORVANE::OrvaneEditorFileClipboard;
using ORVANE::OrvaneEditorFileManagerMimeData;
using ORVANE::OrvaneEditorPathHistory;

TEST(FileManagerPathHistory, BackThenNewFolderDropsTheForwardPart) {
    OrvaneEditorPathHistory history;
    // Adding A, B and C leaves the index at 2. Going back makes it 1, and adding D then cuts off C
    // and puts D at index 2.
    for (const char* path : {"A", "B", "C"}) EXPECT_EQ(history.addPath(path), 0);
    EXPECT_TRUE(history.isEnableBack());
    EXPECT_FALSE(history.isEnableForward());
    EXPECT_EQ(history.goBack(), 0);
    EXPECT_EQ(history.currentItem(), "B");
    EXPECT_EQ(history.backItem(), "A");
    EXPECT_TRUE(history.isEnableForward());
    EXPECT_EQ(history.addPath("D"), 0);
    EXPECT_EQ(history.pathList, QStringList({"A", "B", "D"}));
    EXPECT_EQ(history.currentIndex, 2);
    EXPECT_FALSE(history.isEnableForward());
    // At the last entry going forward changes nothing, and it is not reported as an error.
    EXPECT_EQ(history.goForward(), 0);
    EXPECT_EQ(history.currentItem(), "D");
}

TEST(FileManagerPathHistory, EdgeCases) {
    OrvaneEditorPathHistory history;
    // Empty: nothing moves, the current item is the empty (not null) text.
    EXPECT_EQ(history.goBack(), 0);
    EXPECT_EQ(history.goForward(), 0);
    EXPECT_EQ(history.currentIndex, -1);
    EXPECT_FALSE(history.currentItem().isNull());
    EXPECT_TRUE(history.currentItem().isEmpty());
    // Without an earlier entry backItem gives a null string, unlike currentItem, which is empty
    // but not null.
    EXPECT_TRUE(history.backItem().isNull());
    EXPECT_FALSE(history.isEnableBack());
    EXPECT_FALSE(history.isEnableForward());

    history.addPath("/a");
    // Adding the path that is already current changes nothing, so reloading a folder does not fill
    // the history with repeats.
    history.addPath("/a");
    EXPECT_EQ(history.pathList.size(), 1);
    // At the first entry going back returns 0 and stays at index 0.
    EXPECT_EQ(history.goBack(), 0);
    EXPECT_EQ(history.currentIndex, 0);
    EXPECT_TRUE(history.backItem().isNull());
    // An earlier, not current, entry is appended again; texts compare exactly.
    history.addPath("/b");
    history.addPath("/a");
    // "/A" differs from the current "/a" in case only and still becomes an entry of its own.
    history.addPath("/A");
    EXPECT_EQ(history.pathList, QStringList({"/a", "/b", "/a", "/A"}));
    EXPECT_EQ(history.clear(), 0);
    EXPECT_TRUE(history.pathList.isEmpty());
    EXPECT_EQ(history.currentIndex, -1);
}

TEST(FileManagerClipboard, SecondCopyReplacesEntriesAndMode) {
    // There is one clipboard for the whole program, so what a test puts in is seen by later tests
    // in the same run.
    OrvaneEditorFileClipboard* clipboard = OrvaneEditorFileClipboard::getInstance();
    EXPECT_EQ(clipboard, OrvaneEditorFileClipboard::getInstance());
    EXPECT_TRUE(clipboard->addFileList({{"/x/a.rv8p", "a.rv8p"}, {"/x/b.rv8p", "b.rv8p"}},
                                       OrvaneEditorFileClipboard::CLIP_CUT,
                                       OrvaneEditorFileClipboard::CLIP_SOURCE_LIBRARY, 1));
    EXPECT_EQ(clipboard->fileList.size(), 2);
    EXPECT_TRUE(clipboard->addFileList({{"/y/c.rv8s", "c.rv8s"}}, OrvaneEditorFileClipboard::CLIP_COPY,
                                       OrvaneEditorFileClipboard::CLIP_SOURCE_PC, 0));
    // The new list takes the place of the old one: one entry, not three. The check is fatal
    // because the next line reads entry 0.
    ASSERT_EQ(clipboard->fileList.size(), 1);
    EXPECT_EQ(clipboard->fileList.at(0).filePath, "/y/c.rv8s");
    EXPECT_EQ(clipboard->mode, OrvaneEditorFileClipboard::CLIP_COPY);
    EXPECT_EQ(clipboard->source, OrvaneEditorFileClipboard::CLIP_SOURCE_PC);
    EXPECT_EQ(clipboard->bank, 0u);
    // Empties the shared list for whoever uses the clipboard next. The mode, source and bank keep
    // their last values.
    clipboard->fileList.clear();
}

TEST(FileManagerMimeData, NewIsNoneAndAddReplaces) {
    OrvaneEditorFileManagerMimeData mime;
    EXPECT_EQ(mime.fileKind, OrvaneEditorFileManagerMimeData::DRAG_FILE_NONE);
    EXPECT_TRUE(mime.fileList.isEmpty());
    // The entries live in the object's own fields, and a new object offers no MIME format.
    EXPECT_TRUE(mime.formats().isEmpty());
    EXPECT_TRUE(mime.addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY, {{"/a", "a.rv8p", true}}));
    // The second call replaces the kind as well as the list, so one object never mixes entries of
    // two kinds.
    EXPECT_TRUE(mime.addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE, {{"/b", "b.rv8s", false}}));
    ASSERT_EQ(mime.fileList.size(), 1);
    EXPECT_EQ(mime.fileList.at(0).fileName, "b.rv8s");
    EXPECT_EQ(mime.fileKind, OrvaneEditorFileManagerMimeData::DRAG_FILE_SCENE);
}

}  // namespace
