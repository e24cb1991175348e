// Directory tree items: binding and creating, full paths, name parts, file
// operations, rename and copy, and the scoped opener.
#include <string.h>
#include <unistd.h>

#include "FileCache/VDirTreeItem.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// GoogleTest builds a new fixture object for each test, so the tests share no item. The tests name
// everything below root_ through path() and check the result on the disk itself, not just through
// the item's own answers.
class TreeItems : public TempDir {};

TEST_F(TreeItems, InitializeCreatesFoldersAndEmptyFile) {
    VDirTreeItem f;
    // With a null folder the name carries the whole path. Neither a nor a/b exists yet, so the
    // call has to create both before it can create the file.
    ASSERT_EQ(f.initialize(nullptr, VDirTreeItem::ITEM_FILE, path("a/b/c.ini").c_str()), 0);
    EXPECT_TRUE(fs::is_regular_file(path("a/b/c.ini")));
    EXPECT_EQ(f.size(), 0u);
    std::string full;
    f.pathAndName(full);
    EXPECT_EQ(full, path("a/b/c.ini"));

    VDirTreeItem d;
    // Here the folder argument x is missing as well, so folders from both arguments have to be
    // made.
    ASSERT_EQ(d.initialize(path("x").c_str(), VDirTreeItem::ITEM_DIRECTORY, "y/z"), 0);
    EXPECT_TRUE(fs::is_directory(path("x/y/z")));

    // An existing file keeps its contents.
    writeFile(path("keep"), "contents");
    VDirTreeItem k;
    ASSERT_EQ(k.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "keep"), 0);
    EXPECT_EQ(readFile(path("keep")), "contents");
    // "contents" has 8 bytes; a binding that truncated the file would show 0 here.
    EXPECT_EQ(k.size(), 8u);

    // Type 0 binds without touching the disk.
    VDirTreeItem none;
    // Binding with ITEM_NONE counts as success, so a return of 0 does not by itself mean that
    // anything exists on the disk.
    EXPECT_EQ(none.initialize(root_.c_str(), VDirTreeItem::ITEM_NONE, "ghost"), 0);
    EXPECT_FALSE(exists(path("ghost")));
}

TEST_F(TreeItems, RefusedBindingsLeaveTypeNone) {
    // Seven reserved punctuation characters, a control character and the empty name. The octal
    // escape takes at most three digits, so "a\001b" is three characters; written as a hex escape
    // it would swallow the b.
    const char* badNames[] = {"a*b", "a?b", "a:b", "a<b", "a>b", "a|b", "a\"b", "a\001b", ""};
    for (const char* name : badNames) {
        VDirTreeItem f;
        EXPECT_EQ(f.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, name), FCACHE_E_GENERAL)
            << name;
        // ITEM_FILE was asked for, but a refused item must not keep that type.
        EXPECT_EQ(f.itemType(), VDirTreeItem::ITEM_NONE);
    }
    VDirTreeItem f;
    // The name x is acceptable here, so it is the type number alone that causes the refusal.
    EXPECT_EQ(f.initialize(root_.c_str(), (VDirTreeItem::ItemType)3, "x"), FCACHE_E_GENERAL);
    EXPECT_EQ(f.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, nullptr), FCACHE_E_GENERAL);
    // The folder is still empty after eleven refused calls, so a refusal leaves no half-made file
    // or folder behind.
    EXPECT_EQ(listDir(root_), std::vector<std::string>());

    // Every operation of an unbound item fails; the queries give defaults.
    EXPECT_EQ(f.open(FileAccessor::OPEN_READ), FCACHE_E_GENERAL);
    EXPECT_EQ(f.remove(true), FCACHE_E_GENERAL);
    EXPECT_EQ(f.rename("y"), FCACHE_E_GENERAL);
    EXPECT_EQ(f.copy("y"), FCACHE_E_GENERAL);
    EXPECT_EQ(f.setAttribute(false, false, false), FCACHE_E_GENERAL);
    // tell() returns a position and no status, so failure shows as a special value and not as 0,
    // which is a real position.
    EXPECT_EQ(f.tell(), 0x80000000u);
    FileAccessor::DateTime dt;
    EXPECT_EQ(f.dateTime(FileAccessor::DATETIME_MODIFIED, dt, false), FCACHE_E_GENERAL);
    EXPECT_EQ(f.size(), 0u);
    // Read-only is the one yes/no query that answers true for an unbound item: code that asks
    // before writing is told not to.
    EXPECT_TRUE(f.isReadOnly());
    EXPECT_FALSE(f.isHidden());
    EXPECT_FALSE(f.isExecutable());
    EXPECT_FALSE(f.isOpened());
}

TEST_F(TreeItems, FullPathAndNameParts) {
    struct Case { const char* path; const char* name; const char* full; };
    // The second and fourth rows show that an empty path adds no separator, so a relative name
    // stays relative.
    const Case cases[] = {
        {"a/b", "./c.ini", "a/b/c.ini"},
        {"", "x/y.ini", "x/y.ini"},
        {"a", "b/./c", "a/b/./c"},    // only a leading "./" goes
        {"", "./z", "z"},
    };
    for (const Case& c : cases) EXPECT_EQ(VDirTreeItem::joinName(c.path, c.name), c.full);

    struct Parts { const char* name; const char* ext; const char* base; };
    // The split is at the last dot, so "a.b.c" gives "c" and "a.b". A dot in first place does not
    // count, which leaves ".profile" whole, and a dot at the end is dropped from the base while
    // the extension stays empty.
    const Parts parts[] = {
        {"a.b.c", "c", "a.b"}, {".profile", "", ".profile"}, {"end.", "", "end"},
        {"plain", "", "plain"}, {"x.ini", "ini", "x"},
    };
    fs::create_directories(path("p"));
    for (const Parts& p : parts) {
        VDirTreeItem f;
        ASSERT_EQ(f.initialize(path("p").c_str(), VDirTreeItem::ITEM_FILE, p.name), 0);
        EXPECT_EQ(f.extension(), p.ext) << p.name;
        EXPECT_EQ(f.nameWithoutExtension(), p.base) << p.name;
    }
    VDirTreeItem d;
    ASSERT_EQ(d.initialize(path("p").c_str(), VDirTreeItem::ITEM_DIRECTORY, "dir.d"), 0);
    // As a file, "dir.d" would split into "d" and "dir"; a directory gives empty strings for both
    // parts.
    EXPECT_EQ(d.extension(), "");
    EXPECT_EQ(d.nameWithoutExtension(), "");
}

TEST_F(TreeItems, FileOperationsAndAttributes) {
    VDirTreeItem f;
    ASSERT_EQ(f.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "data"), 0);
    ASSERT_EQ(f.open(FileAccessor::OPEN_WRITE), 0);
    EXPECT_TRUE(f.isOpened());
    // The code differs from the general failure, so a caller can tell an open file from one that
    // cannot be opened.
    EXPECT_EQ(f.open(FileAccessor::OPEN_WRITE), FCACHE_E_STATE);    // already open
    unsigned put = 0;
    EXPECT_EQ(f.write("hello", 5, &put), 0);
    EXPECT_EQ(f.tell(), 5u);
    // Position 1 skips the h and leaves four bytes. The read of 8 then delivers 4 and returns 1,
    // which is a short read and not an error; it also shows that a file opened for writing can be
    // read back.
    EXPECT_EQ(f.seek(FileAccessor::ORIGIN_BEGIN, 1), 0);
    char buf[8] = {};
    unsigned got = 0;
    EXPECT_EQ(f.read(buf, 8, &got), 1);    // cut short by the end
    EXPECT_EQ(std::string(buf, got), "ello");
    EXPECT_EQ(f.close(), 0);
    EXPECT_FALSE(f.isOpened());
    EXPECT_EQ(f.size(), 5u);

    // The checks that follow tie the first argument to read-only and the third to executable.
    EXPECT_EQ(f.setAttribute(true, false, true), 0);
    EXPECT_TRUE(f.isReadOnly());
    EXPECT_TRUE(f.isExecutable());
    EXPECT_EQ(f.setAttribute(false, false, false), 0);
    EXPECT_FALSE(f.isReadOnly());
    FileAccessor::DateTime dt;
    EXPECT_EQ(f.dateTime(FileAccessor::DATETIME_MODIFIED, dt, false), 0);
    EXPECT_GE(dt.year, 2020);

    // A directory item has no file operations.
    VDirTreeItem d;
    ASSERT_EQ(d.initialize(root_.c_str(), VDirTreeItem::ITEM_DIRECTORY, "dir"), 0);
    // The item is bound and its folder exists, yet file calls fail just as they do on an unbound
    // item.
    EXPECT_EQ(d.open(FileAccessor::OPEN_READ), FCACHE_E_GENERAL);
    EXPECT_EQ(d.read(buf, 1, &got), FCACHE_E_GENERAL);
    EXPECT_FALSE(d.isOpened());

    writeFile(path("dir/inside"), "x");
    // With true, a folder that still holds a file is removed together with its contents.
    EXPECT_EQ(d.remove(true), 0);
    EXPECT_FALSE(exists(path("dir")));
    EXPECT_EQ(f.remove(false), 0);
    EXPECT_FALSE(exists(path("data")));
}

TEST_F(TreeItems, RenameAndCopyStayInTheFolder) {
    fs::create_directories(path("f"));
    VDirTreeItem f;
    ASSERT_EQ(f.initialize(path("f").c_str(), VDirTreeItem::ITEM_FILE, "a.txt"), 0);
    writeFile(path("f/a.txt"), "A");
    // copy leaves the item bound to a.txt, while the rename below moves the binding to the new
    // name as well.
    EXPECT_EQ(f.copy("b.txt"), 0);
    EXPECT_EQ(f.name(), "a.txt");
    EXPECT_EQ(readFile(path("f/b.txt")), "A");
    EXPECT_EQ(f.rename("c.txt"), 0);
    EXPECT_EQ(f.name(), "c.txt");
    EXPECT_EQ(listDir(path("f")), (std::vector<std::string>{"b.txt", "c.txt"}));

    // A failed rename keeps the name; names that would leave the folder are
    // refused before anything is touched.
    LogCatcher log;
    // This name stays below the folder, but missing/dir does not exist. Unlike initialize, rename
    // does not create the folders and succeed.
    EXPECT_EQ(f.rename("missing/dir/x"), FCACHE_E_GENERAL);
    EXPECT_EQ(f.name(), "c.txt");
    // A parent step, an absolute path, and a path that goes down one level and then up two. The
    // last would land beside f, and a check of the first characters alone would not notice it.
    for (const char* name : {"../out.txt", "/tmp/out.txt", "a/../../out.txt"}) {
        EXPECT_EQ(f.rename(name), FCACHE_E_GENERAL) << name;
        EXPECT_EQ(f.copy(name), FCACHE_E_GENERAL) << name;
    }
    EXPECT_EQ(f.rename(nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(f.name(), "c.txt");
    EXPECT_FALSE(exists(path("out.txt")));
    EXPECT_TRUE(log.logged("fsw_joinPath - refused name"));
}

// An item without a folder moves into the process's current folder, never to
// the root.
TEST_F(TreeItems, EmptyFolderMeansTheCurrentFolder) {
    // With a null buffer getcwd allocates the result itself, hence the free at the end.
    char* cwd = getcwd(nullptr, 0);
    // From here on relative names resolve below root_, so path() can check where the files went.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    fs::create_directories(path("sub"));
    VDirTreeItem f;
    ASSERT_EQ(f.initialize(nullptr, VDirTreeItem::ITEM_FILE, "sub/x.ini"), 0);
    // The new name is taken relative to the item's folder, which is empty, and not to the "sub/"
    // inside its old name. The file therefore moves up out of sub.
    EXPECT_EQ(f.rename("moved.ini"), 0);
    EXPECT_TRUE(fs::is_regular_file(path("moved.ini")));
    std::string full;
    f.pathAndName(full);
    EXPECT_EQ(full, "moved.ini");
    EXPECT_EQ(f.copy("copied.ini"), 0);
    EXPECT_TRUE(fs::is_regular_file(path("copied.ini")));
    // The current folder belongs to the whole process, so it is set back before other tests run.
    ASSERT_EQ(chdir(cwd), 0);
    free(cwd);
}

TEST_F(TreeItems, AutoOpenCloserLeavesCallersFileAlone) {
    writeFile(path("f"), "0123456789");
    VDirTreeItem f;
    ASSERT_EQ(f.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "f"), 0);
    {
        // The file was closed when the opener took it, so the end of the block must close it
        // again.
        VDirTreeItemAutoOpenCloser scoped(&f, FileAccessor::OPEN_READ);
        EXPECT_EQ(scoped.errCode(), 0);
        EXPECT_TRUE(f.isOpened());
    }
    EXPECT_FALSE(f.isOpened());

    ASSERT_EQ(f.open(FileAccessor::OPEN_READ), 0);
    ASSERT_EQ(f.seek(FileAccessor::ORIGIN_BEGIN, 4), 0);
    {
        // A plain second open would answer FCACHE_E_STATE. The opener accepts the open file
        // instead, and must then leave it open when the block ends.
        VDirTreeItemAutoOpenCloser scoped(&f, FileAccessor::OPEN_READ);
        EXPECT_EQ(scoped.errCode(), 0);
        EXPECT_TRUE(scoped.wasAlreadyOpen());
        char c = 0;
        unsigned got = 0;
        // Reading at offset 4 gives '4'; had the opener reopened or rewound the file, this would
        // be '0'. A read that is filled completely returns 0.
        EXPECT_EQ(f.read(&c, 1, &got), 0);
        EXPECT_EQ(c, '4');    // where the caller left it
    }
    EXPECT_TRUE(f.isOpened());
    EXPECT_EQ(f.close(), 0);

    VDirTreeItem d;
    ASSERT_EQ(d.initialize(root_.c_str(), VDirTreeItem::ITEM_DIRECTORY, "d"), 0);
    VDirTreeItemAutoOpenCloser onDir(&d, FileAccessor::OPEN_READ);
    EXPECT_EQ(onDir.errCode(), FCACHE_E_GENERAL);
    VDirTreeItemAutoOpenCloser none(nullptr, FileAccessor::OPEN_READ);
    // A null item is no error to the opener, unlike the directory above, whose failed open shows
    // in errCode().
    EXPECT_EQ(none.errCode(), 0);
}

TEST_F(TreeItems, CopyOfAnItemIsNeverOpen) {
    VDirTreeItem f;
    ASSERT_EQ(f.initialize(root_.c_str(), VDirTreeItem::ITEM_FILE, "f"), 0);
    ASSERT_EQ(f.open(FileAccessor::OPEN_READ), 0);
    // The copy is made while f is open. It takes over name and type but not the open state, so g
    // opens and closes on its own and f can still be closed afterwards.
    VDirTreeItem g(f);
    EXPECT_FALSE(g.isOpened());
    EXPECT_EQ(g.name(), "f");
    EXPECT_EQ(g.itemType(), VDirTreeItem::ITEM_FILE);
    EXPECT_EQ(g.open(FileAccessor::OPEN_READ), 0);
    EXPECT_EQ(g.close(), 0);
    EXPECT_EQ(f.close(), 0);
}

}  // namespace
