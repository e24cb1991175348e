// Free names for pasted and dropped entries, tree copies and removal, with
// links copied and removed as links.
#include <gtest/gtest.h>

#include "FileManager/OrvaneEditorAbstractFileModel.h"
#include "FileManager/OrvaneEditorFileManagerAbstractPage.h"
#include "filemanager_fixture.h"

namespace {

using ORVANE::OrvaneEditorAbstractFileModel;
using ORVANE::OrvaneEditorFileManagerAbstractPage;

// The empty subclass only gives these cases their own suite name; the folder and its helpers come
// from the base.
class FileManagerFreeName : public fmtest::TempFolder {};

TEST_F(FileManagerFreeName, NamesTable) {
    writeFile("Vocal.rv8p");
    writeFile("Mix.b.rv8p");
    writeFile("README");
    makeDir("Backup");
    struct Case {
        const char* name;
        const char* expected;
    };
    // A taken name gets its number before the first dot and keeps only what follows the last one,
    // so "Mix.b.rv8p" loses ".b" and becomes "Mix (2).rv8p". Without a dot the number goes at the
    // end. The last row is free and must come back unchanged.
    const Case cases[] = {
        {"Vocal.rv8p", "Vocal (2).rv8p"},
        {"Mix.b.rv8p", "Mix (2).rv8p"},
        {"Backup", "Backup (2)"},
        {"README", "README (2)"},
        {"Other.rv8s", "Other.rv8s"},
    };
    for (const Case& c : cases) {
        // The call rewrites its argument in place, so each row works on a fresh string and c.name
        // stays intact for the failure message.
        QString name = c.name;
        EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::correctFileName(temp.path(), name)) << c.name;
        EXPECT_EQ(name, c.expected) << c.name;
    }
}

TEST_F(FileManagerFreeName, CountsOnPastTakenNumbers) {
    writeFile("Vocal.rv8p");
    writeFile("Vocal (2).rv8p");
    makeDir("Backup");
    makeDir("Backup (2)");
    // The plain name and "(2)" are both taken, so the first free number is 3, for a file and a
    // folder alike.
    QString file = "Vocal.rv8p";
    QString folder = "Backup";
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::correctFileName(temp.path(), file));
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::correctFileName(temp.path(), folder));
    EXPECT_EQ(file, "Vocal (3).rv8p");
    EXPECT_EQ(folder, "Backup (3)");
}

TEST_F(FileManagerFreeName, DanglingLinkCountsAsTaken) {
    // "gone" is never created. QFileInfo::exists() follows links and would report this name as
    // free, so the search has to look at the link itself.
    makeLink(path("gone"), "Take.rv8p");
    QString name = "Take.rv8p";
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::correctFileName(temp.path(), name));
    EXPECT_EQ(name, "Take (2).rv8p");
}

class FileManagerCopyTree : public fmtest::TempFolder {};

TEST_F(FileManagerCopyTree, CopiesHiddenEntriesAndReplacesExistingFiles) {
    makeDir("src/sub");
    writeFile("src/a.rv8p", "new");
    writeFile("src/.hidden", "h");
    writeFile("src/sub/b.rv8s", "b");
    makeDir("dst");
    writeFile("dst/a.rv8p", "old");
    writeFile("dst/keep.txt", "k");
    // The target folder exists already, so the copy merges: a.rv8p is in both and takes the new
    // content, while keep.txt is only in dst and must survive.
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::copyRecursively(path("src"), path("dst")));
    EXPECT_EQ(readAll(path("dst/a.rv8p")), "new");
    EXPECT_EQ(readAll(path("dst/.hidden")), "h");
    EXPECT_EQ(readAll(path("dst/sub/b.rv8s")), "b");
    EXPECT_EQ(readAll(path("dst/keep.txt")), "k");
}

TEST_F(FileManagerCopyTree, LinksStayLinksAndAreNeverFollowed) {
    makeDir("src/inner");
    writeFile("outside.rv8p", "o");
    // A link to an ancestor would recurse without end if followed.
    makeLink(path("src"), "src/inner/loop");
    makeLink(path("outside.rv8p"), "src/file.rv8p");
    // Linked directly through QFile so that the relative target is stored as written.
    ASSERT_TRUE(QFile::link("../missing", path("src/dangling")));
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::copyRecursively(path("src"), path("copy")));
    const QFileInfo loop(path("copy/inner/loop"));
    EXPECT_TRUE(loop.isSymLink());
    // The copied link still points at the original tree, not at the matching folder inside the
    // copy.
    EXPECT_EQ(loop.symLinkTarget(), path("src"));
    EXPECT_TRUE(QFileInfo(path("copy/file.rv8p")).isSymLink());
    EXPECT_TRUE(QFileInfo(path("copy/dangling")).isSymLink());
}

TEST_F(FileManagerCopyTree, FileOntoExistingLinkReplacesTheLinkNotItsTarget) {
    writeFile("target.rv8p", "target");
    writeFile("source.rv8p", "source");
    makeLink(path("target.rv8p"), "dest.rv8p");
    // Here the source is a single file. Opening dest.rv8p for writing would go through the link
    // and put "source" into target.rv8p, so the link has to be removed first.
    EXPECT_TRUE(OrvaneEditorFileManagerAbstractPage::copyRecursively(path("source.rv8p"), path("dest.rv8p")));
    EXPECT_FALSE(QFileInfo(path("dest.rv8p")).isSymLink());
    EXPECT_EQ(readAll(path("dest.rv8p")), "source");
    EXPECT_EQ(readAll(path("target.rv8p")), "target");
}

TEST_F(FileManagerCopyTree, MissingSourceFails) {
    EXPECT_FALSE(OrvaneEditorFileManagerAbstractPage::copyRecursively(path("nothing"), path("dst")));
    // QDir takes an empty path as the current folder, so an empty source has to be refused
    // explicitly.
    EXPECT_FALSE(OrvaneEditorFileManagerAbstractPage::copyRecursively("", path("dst2")));
}

class FileManagerDelete : public fmtest::TempFolder {};

TEST_F(FileManagerDelete, LinkToFolderGoesItselfTargetStaysWhole) {
    makeDir("real/deep");
    writeFile("real/deep/a.rv8p");
    makeLink(path("real"), "link");
    EXPECT_TRUE(OrvaneEditorAbstractFileModel::deleteFile(path("link"), false));
    // isSymLink() asks about the link itself, where exists() would answer for its target.
    EXPECT_FALSE(QFileInfo(path("link")).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(path("real/deep/a.rv8p")));
    // A link inside a removed folder goes without its target's content.
    makeDir("gone");
    makeLink(path("real"), "gone/inner");
    EXPECT_TRUE(OrvaneEditorAbstractFileModel::deleteFile(path("gone"), false));
    EXPECT_FALSE(QFileInfo::exists(path("gone")));
    EXPECT_TRUE(QFileInfo::exists(path("real/deep/a.rv8p")));
    // With the links gone, the real folder is removed with its nested content. The second call
    // finds nothing at that path and must report failure.
    EXPECT_TRUE(OrvaneEditorAbstractFileModel::deleteFile(path("real"), false));
    EXPECT_FALSE(QFileInfo::exists(path("real")));
    EXPECT_FALSE(OrvaneEditorAbstractFileModel::deleteFile(path("real"), false));
}

}  // namespace
