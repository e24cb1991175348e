// Directories of the file-system wrapper: making, copying, removing, listing.
#include <string.h>
#include <sys/types.h>

#include <algorithm>
#include <fstream>
#include <set>

#include "fsw/fsw.h"
#include "fsw_test_util.h"

using namespace fswtest;

namespace {

// Runs the wrapper's directory calls on real trees under the fixture's root and checks both the
// returned code and what is on disk afterwards. A test builds its tree, makes the call, then looks
// at the result with lstat, readlink or a read of the file, so that a link can be told from the
// thing it points to. The link tests build on a second fixture, which adds a tree holding links
// and an outside folder whose contents are compared after the call. Tests that expect a message
// create their LogCatcher before the call that logs it. The last two tests measure a folder's
// usage and trim it as files keep arriving.
class FswDir : public TempDir {
protected:
    bool isDir(const std::string& rel) const {
        struct stat st;
        return lstat(path(rel).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    }
    // readlink does not terminate its result, so the string is built from the returned length. A
    // path that is missing or is no link gives an empty string.
    std::string target(const std::string& rel) const {
        char buf[4096];
        ssize_t n = readlink(path(rel).c_str(), buf, sizeof buf - 1);
        return n < 0 ? std::string() : std::string(buf, (size_t)n);
    }
};

TEST_F(FswDir, MakeDirCreatesEveryParent) {
    EXPECT_EQ(fsw_makeDir(path("a/b/c/").c_str()), FSW_OK);
    EXPECT_TRUE(isDir("a"));
    EXPECT_TRUE(isDir("a/b"));
    EXPECT_TRUE(isDir("a/b/c"));
    EXPECT_EQ(fsw_makeDir(path("a/b/c/").c_str()), FSW_OK);    // again: nothing to do
    EXPECT_EQ(fsw_makeDir(path("a/b/c").c_str()), FSW_OK);

    writeFile(path("f"), "x");
    // The parent f is a regular file, so nothing can be made below it.
    EXPECT_EQ(fsw_makeDir(path("f/x").c_str()), FSW_E_TREE);
    // A file where the directory should be is no directory made.
    EXPECT_EQ(fsw_makeDir(path("f").c_str()), FSW_E_TREE);
    EXPECT_EQ(fsw_makeDir(nullptr), FSW_E_ARG);

    // With the umask cleared, the modes read back are the ones fsw_makeDir asks for; under 022 the
    // same folders would show 0755. The umask belongs to the whole process, so it is put back
    // before the checks.
    const mode_t old = umask(0);
    EXPECT_EQ(fsw_makeDir(path("m/n").c_str()), FSW_OK);
    umask(old);
    EXPECT_EQ(modeOf(path("m")), 0775u);
    EXPECT_EQ(modeOf(path("m/n")), 0775u);

    LogCatcher log;
    // Each turn adds nine bytes, so the loop stops at the first length past 1024. The single names
    // are only eight characters long, which leaves the total length as the reason for the refusal.
    std::string longPath = root_ + "/";
    while (longPath.size() <= 1024) longPath += "abcdefgh/";
    EXPECT_EQ(fsw_makeDir(longPath.c_str()), FSW_E_TREE);
    EXPECT_EQ(log.breaks, 1);
}

TEST_F(FswDir, RemoveDirPlainAndRecursive) {
    mkdir(path("empty").c_str(), 0755);
    EXPECT_EQ(fsw_removeDir(path("empty").c_str(), false), FSW_OK);
    EXPECT_FALSE(exists(path("empty")));

    mkdir(path("one").c_str(), 0755);
    writeFile(path("one/f"), "x");
    EXPECT_EQ(fsw_removeDir(path("one").c_str(), false), FSW_E_NOTEMPTY);
    // A refused removal must not have deleted part of the contents before it gave up.
    EXPECT_EQ(readFile(path("one/f")), "x");

    // The folder still holds f from above, so the recursive call meets files at three depths. It
    // has to empty the inner folders first, because rmdir takes only empty ones.
    ASSERT_EQ(fsw_makeDir(path("one/s/t/u").c_str()), FSW_OK);
    writeFile(path("one/s/g"), "y");
    writeFile(path("one/s/t/u/h"), "z");
    EXPECT_EQ(fsw_removeDir(path("one").c_str(), true), FSW_OK);
    EXPECT_FALSE(exists(path("one")));

    EXPECT_EQ(fsw_removeDir(path("missing").c_str(), true), FSW_E_NOENT);
    EXPECT_EQ(fsw_removeDir(path("missing").c_str(), false), FSW_E_NOENT);
}

TEST_F(FswDir, CopyDirMergesIntoDestination) {
    ASSERT_EQ(fsw_makeDir(path("src/sub/deep").c_str()), FSW_OK);
    writeFile(path("src/a"), "new a");
    writeFile(path("src/sub/b"), std::string(700, 'b'));
    writeFile(path("src/sub/deep/c"), "c");
    ASSERT_EQ(fsw_makeDir(path("dst/sub").c_str()), FSW_OK);
    // Longer than its replacement on purpose: written over without truncation, the file would read
    // "new a, longer than the new one".
    writeFile(path("dst/a"), "old a, longer than the new one");
    writeFile(path("dst/keep"), "kept");
    writeFile(path("dst/sub/keep2"), "kept too");

    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("dst").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("dst/a")), "new a");
    EXPECT_EQ(readFile(path("dst/sub/b")), std::string(700, 'b'));
    EXPECT_EQ(readFile(path("dst/sub/deep/c")), "c");
    EXPECT_EQ(readFile(path("dst/keep")), "kept");
    EXPECT_EQ(readFile(path("dst/sub/keep2")), "kept too");
    EXPECT_EQ(readFile(path("src/a")), "new a");

    // A new destination is made with its parents.
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("x/y/z").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("x/y/z/sub/deep/c")), "c");

    EXPECT_EQ(fsw_copyDir(path("missing").c_str(), path("d2").c_str()), FSW_E_NOENT);
    writeFile(path("file"), "f");
    // A regular file as destination gives FSW_E_NOENT, the same code as a missing source, so a
    // caller cannot tell the two apart by the code.
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("file").c_str()), FSW_E_NOENT);
    // A source entry that cannot replace what the destination holds fails the copy.
    ASSERT_EQ(fsw_makeDir(path("d3/a").c_str()), FSW_OK);
    // Here src/a is a file and d3/a a directory, so the file cannot take its place.
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("d3").c_str()), FSW_E_TREE);
}

TEST_F(FswDir, CopyIntoItselfIsRefused) {
    ASSERT_EQ(fsw_makeDir(path("src/sub").c_str()), FSW_OK);
    writeFile(path("src/f"), "x");
    LogCatcher log;
    // Without the refusal the walk would come upon its own output under src/sub and copy that
    // again, ever deeper. The next call shows that the source itself counts as inside.
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("src/sub/copy").c_str()), FSW_E_TREE);
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("src").c_str()), FSW_E_TREE);
    EXPECT_TRUE(log.logged("inside the source"));
    EXPECT_FALSE(exists(path("src/sub/copy/sub")));
    EXPECT_EQ(readFile(path("src/f")), "x");
}

// A tree with links out of it and inside it, next to an outside folder that
// the walks must leave alone.
class FswDirLinks : public FswDir {
protected:
    void SetUp() override {
        FswDir::SetUp();
        ASSERT_EQ(fsw_makeDir(path("outside/deep").c_str()), FSW_OK);
        writeFile(path("outside/precious"), "keep me");
        writeFile(path("outside/deep/also"), "keep me too");
        ASSERT_EQ(fsw_makeDir(path("tree/sub").c_str()), FSW_OK);
        writeFile(path("tree/sub/file"), "inside");
        // An absolute target means the same folder from wherever the link stands, so a walk that
        // followed it would remove or copy the contents of outside.
        ASSERT_EQ(symlink(path("outside").c_str(), path("tree/dirlink").c_str()), 0);
        ASSERT_EQ(symlink("../outside/precious", path("tree/sub/filelink").c_str()), 0);
        ASSERT_EQ(symlink("sub/file", path("tree/innerlink").c_str()), 0);
        // With no target, this link makes stat fail while lstat succeeds, so the walks have to
        // judge the entry itself.
        ASSERT_EQ(symlink("nowhere", path("tree/dangling").c_str()), 0);
    }
    // Comparing the contents catches a file that was overwritten as well as one that was deleted,
    // at both depths of the outside folder.
    void expectOutsideIntact() {
        EXPECT_EQ(readFile(path("outside/precious")), "keep me");
        EXPECT_EQ(readFile(path("outside/deep/also")), "keep me too");
    }
};

TEST_F(FswDirLinks, RecursiveRemoveRemovesLinksNotTargets) {
    EXPECT_EQ(fsw_removeDir(path("tree").c_str(), true), FSW_OK);
    EXPECT_FALSE(exists(path("tree")));
    expectOutsideIntact();

    // A link named as the folder to remove is removed as a link.
    ASSERT_EQ(symlink(path("outside").c_str(), path("toplink").c_str()), 0);
    EXPECT_EQ(fsw_removeDir(path("toplink").c_str(), true), FSW_OK);
    EXPECT_FALSE(exists(path("toplink")));
    expectOutsideIntact();
}

TEST_F(FswDirLinks, CopyCopiesLinksAsLinks) {
    EXPECT_EQ(fsw_copyDir(path("tree").c_str(), path("copy").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("copy/sub/file")), "inside");
    EXPECT_TRUE(isLink(path("copy/dirlink")));
    EXPECT_EQ(target("copy/dirlink"), path("outside"));
    EXPECT_TRUE(isLink(path("copy/sub/filelink")));
    // The link's text is carried over as it stands, neither resolved nor adjusted to the new
    // place.
    EXPECT_EQ(target("copy/sub/filelink"), "../outside/precious");
    EXPECT_TRUE(isLink(path("copy/innerlink")));
    EXPECT_EQ(target("copy/innerlink"), "sub/file");
    EXPECT_TRUE(isLink(path("copy/dangling")));

    // Copying again replaces the links, still without writing through them.
    EXPECT_EQ(fsw_copyDir(path("tree").c_str(), path("copy").c_str()), FSW_OK);
    // symlink refuses a name that is already taken, so the old link has to make way first, and
    // that must act on the link and not on the folder behind it.
    EXPECT_TRUE(isLink(path("copy/dirlink")));
    expectOutsideIntact();
}

TEST_F(FswDirLinks, CopyDoesNotWriteThroughDestinationLinks) {
    ASSERT_EQ(fsw_makeDir(path("src/sub").c_str()), FSW_OK);
    // Named like the file in outside, so following the dst/sub link would overwrite
    // outside/precious.
    writeFile(path("src/sub/precious"), "overwritten");
    writeFile(path("src/f"), "new f");
    ASSERT_EQ(fsw_makeDir(path("dst").c_str()), FSW_OK);
    ASSERT_EQ(symlink(path("outside").c_str(), path("dst/sub").c_str()), 0);
    ASSERT_EQ(symlink(path("outside/precious").c_str(), path("dst/f").c_str()), 0);

    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("dst").c_str()), FSW_OK);
    expectOutsideIntact();
    // isDir uses lstat, so this holds only if a real folder has replaced the link.
    EXPECT_TRUE(isDir("dst/sub"));
    EXPECT_EQ(readFile(path("dst/sub/precious")), "overwritten");
    // The tree copy replaces a link at the destination, whereas fsw_copy of a single file writes
    // through it.
    EXPECT_FALSE(isLink(path("dst/f")));
    EXPECT_EQ(readFile(path("dst/f")), "new f");
}

TEST_F(FswDir, CopySkipsSpecialFilesInsteadOfHanging) {
    ASSERT_EQ(fsw_makeDir(path("src").c_str()), FSW_OK);
    // Opening a pipe for reading blocks until a writer appears, so the copy must look at the type
    // before it opens an entry. Skipping one is logged but does not fail the copy.
    ASSERT_EQ(mkfifo(path("src/pipe").c_str(), 0644), 0);
    writeFile(path("src/f"), "x");
    LogCatcher log;
    EXPECT_EQ(fsw_copyDir(path("src").c_str(), path("dst").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("dst/f")), "x");
    EXPECT_FALSE(exists(path("dst/pipe")));
    EXPECT_TRUE(log.logged("special file"));
}

TEST_F(FswDir, ListingReturnsEveryEntryThenTheEnd) {
    writeFile(path("one"), "1");
    writeFile(path("a-rather-long-entry-name"), "2");
    mkdir(path("sub").c_str(), 0755);

    // Starts as a non-null value, so the handle used below must have been stored by fsw_openDir.
    fsw_DirHandle h = reinterpret_cast<fsw_DirHandle>(1);
    ASSERT_EQ(fsw_openDir(&h, root_.c_str()), FSW_OK);
    uint32_t size = 0;
    EXPECT_EQ(fsw_readDirSize(h, &size), FSW_OK);
    // This is a buffer length for names, not a number of entries: the folder has five.
    EXPECT_EQ(size, 256u);
    // A directory has no promised order, so the names are compared as a set.
    std::set<std::string> names;
    std::vector<char> buf(size);
    kerr_t rc;
    while ((rc = fsw_readDir(h, buf.data(), size)) == FSW_OK) names.insert(buf.data());
    EXPECT_EQ(rc, FSW_E_NOENT);
    // At the end the buffer is emptied, so the last name cannot be taken for another entry.
    EXPECT_STREQ(buf.data(), "");
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "one", "a-rather-long-entry-name", "sub"}));
    EXPECT_EQ(fsw_readDir(h, buf.data(), 0), FSW_E_ARG);
    EXPECT_EQ(fsw_readDir(h, nullptr, 10), FSW_E_ARG);
    EXPECT_EQ(fsw_closeDir(h), FSW_OK);

    // A short buffer gets the name cut and terminated.
    ASSERT_EQ(fsw_openDir(&h, root_.c_str()), FSW_OK);
    char small[6];
    std::set<std::string> cut;
    while (fsw_readDir(h, small, sizeof small) == FSW_OK) cut.insert(small);
    // Six bytes hold five characters and the terminator, so "a-rather-long-entry-name" becomes
    // "a-rat". The call still answers FSW_OK, so the code does not tell the caller about the cut.
    EXPECT_TRUE(cut.count("a-rat"));
    EXPECT_EQ(fsw_closeDir(h), FSW_OK);

    EXPECT_EQ(fsw_openDir(&h, path("missing").c_str()), FSW_E_NOENT);
    // A failed open clears the handle, which still held the value closed above.
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(fsw_openDir(&h, path("one").c_str()), FSW_E_NOTDIR);
    // A null handle is answered with FSW_E_NOTDIR by all three calls, not with FSW_E_ARG.
    EXPECT_EQ(fsw_readDirSize(nullptr, &size), FSW_E_NOTDIR);
    EXPECT_EQ(fsw_readDir(nullptr, small, sizeof small), FSW_E_NOTDIR);
    EXPECT_EQ(fsw_closeDir(nullptr), FSW_E_NOTDIR);
}

TEST_F(FswDir, FindKeepsTheDirectoryPrefix) {
    mkdir(path("d").c_str(), 0755);
    writeFile(path("d/x"), "1");
    writeFile(path("d/yy"), "2");
    const std::string dir = path("d/");
    char buf[512];
    fsw_FindHandle f = nullptr;
    ASSERT_EQ(fsw_findFirst(&f, buf, sizeof buf, dir.c_str()), FSW_OK);
    std::set<std::string> names;
    kerr_t rc = FSW_OK;
    // fsw_findFirst has already delivered an entry, so buf is used before the next one is fetched.
    // The guard ends a search that would not stop by itself; rc is then still FSW_OK and the check
    // below fails.
    for (int guard = 0; rc == FSW_OK && guard < 100; ++guard) {
        std::string p = buf;
        ASSERT_EQ(p.compare(0, dir.size(), dir), 0) << p;
        names.insert(p.substr(dir.size()));
        rc = fsw_findNext(f, buf, sizeof buf);
    }
    EXPECT_EQ(rc, FSW_E_NOENT);
    EXPECT_EQ(names, (std::set<std::string>{".", "..", "x", "yy"}));
    // Takes the address of the handle, unlike fsw_closeDir, and sets it to null.
    EXPECT_EQ(fsw_closeFindEntry(&f), FSW_OK);
    EXPECT_EQ(f, nullptr);

    EXPECT_EQ(fsw_findFirst(&f, buf, sizeof buf, path("missing/").c_str()), FSW_E_NOENT);
    EXPECT_EQ(f, nullptr);
    // Four bytes cannot hold even the prefix. The find calls deliver paths, and this one reports
    // the lack of space where fsw_readDir would cut the name.
    EXPECT_EQ(fsw_findFirst(&f, buf, 4, dir.c_str()), FSW_E_NAMETOOLONG);
}

}  // namespace

namespace {

// Returning true leaves the entry out of the count. It is matched against the bare entry name,
// such as "tmp0001", not the path.
bool skipTemporary(const char* name) { return strncmp(name, "tmp", 3) == 0; }

}  // namespace

// What a peer may still add: the files a folder holds and their bytes, and
// the room on its volume beyond the reserve.
TEST_F(FswDir, UsageCountsTheFolderAndRoomKeepsTheReserve) {
    ASSERT_EQ(fsw_makeDir(path("bank/inner").c_str()), FSW_OK);
    for (const auto& f : {std::make_pair("bank/a.rv8s", 100), std::make_pair("bank/b.rv8s", 23),
                          std::make_pair("bank/tmp0001", 500), std::make_pair("bank/inner/c.rv8s", 7)})
        std::ofstream(path(f.first)) << std::string((size_t)f.second, 'x');
    ASSERT_EQ(symlink(path("bank/a.rv8s").c_str(), path("bank/link").c_str()), 0);
    // The nonzero start shows that the results are set and not added to what was there.
    uint32_t files = 9;
    uint64_t bytes = 9;
    ASSERT_EQ(fsw_getDirUsage(&files, &bytes, path("bank").c_str(), skipTemporary), FSW_OK);
    EXPECT_EQ(files, 2u) << "the temporary file, the folder and the link are no files of it";
    // 100 + 23; the 7 bytes in inner are not counted, as the folder is not descended into.
    EXPECT_EQ(bytes, 123u);
    ASSERT_EQ(fsw_getDirUsage(&files, &bytes, path("bank").c_str(), nullptr), FSW_OK);
    // Without a filter the temporary file counts too, while the link and the inner folder still do
    // not.
    EXPECT_EQ(files, 3u);
    EXPECT_EQ(fsw_getDirUsage(&files, &bytes, path("none").c_str(), nullptr), FSW_E_NOENT);
    EXPECT_EQ(files, 0u);

    uint64_t free = 0;
    ASSERT_EQ(fsw_getFreeSpace(&free, path("bank").c_str()), FSW_OK);
    ASSERT_GT(free, (uint64_t)FSW_FREE_SPACE_RESERVE) << "the test's volume has room";
    EXPECT_EQ(fsw_checkRoom(path("bank").c_str(), 1), FSW_OK);
    // Far beyond what is free (the shared volume's free space moves a little).
    EXPECT_EQ(fsw_checkRoom(path("bank").c_str(), free + (1ull << 30)), FSW_E_DQUOT);
    EXPECT_EQ(fsw_checkRoom(path("none").c_str(), 1), FSW_E_NOENT);
}

// A folder that keeps files aside, filled over many starts with files too big
// for it: after each it holds at most its count and bytes, the files kept
// last survive, the ones kept longest ago went first, each drop named in the
// log, and what is no file of its own (a folder inside) is left alone.
TEST_F(FswDir, AKeptFolderStaysWithinItsBoundsKeepingTheLatest) {
    const uint32_t maxFiles = 5;
    // Three files of 3072 bytes make 9216 and fit, while a fourth makes 12288 and does not. So the
    // byte limit decides here, before the count of five is reached.
    const uint64_t maxBytes = 10 * 1024;
    const std::string kept = path("kept"), bank = path("bank");
    ASSERT_EQ(fsw_makeDir((kept + "/inner").c_str()), FSW_OK);
    ASSERT_EQ(fsw_makeDir(bank.c_str()), FSW_OK);
    LogCatcher log;
    std::vector<std::string> names;
    // From the second cycle on, each small file pushes out the oldest of the three already there.
    // The 12288-byte one exceeds the limit alone, so it must go itself and not drive out the three
    // small ones.
    for (int cycle = 0; cycle < 20; ++cycle) {
        // Three of 3 KiB and one bigger than the folder takes at all.
        for (int i = 0; i < 4; ++i) {
            char name[32];
            (void)snprintf(name, sizeof name, "c%02d-%d.rv8s", cycle, i);
            writeFile(bank + "/" + name, std::string(i == 3 ? 12 * 1024 : 3 * 1024, 'k'));
            // rename works only within one file system, which holds as both folders lie under the
            // test's root.
            ASSERT_EQ(rename((bank + "/" + name).c_str(), (kept + "/" + name).c_str()), 0);
            names.push_back(name);
            (void)fsw_boundKeptFolder(kept.c_str(), maxFiles, maxBytes);
        }
        uint32_t files = 0;
        uint64_t bytes = 0;
        ASSERT_EQ(fsw_getDirUsage(&files, &bytes, kept.c_str(), nullptr), FSW_OK);
        EXPECT_LE(files, maxFiles) << cycle;
        EXPECT_LE(bytes, maxBytes) << cycle;
    }
    // The last cycle's small files are the three newest that fit.
    for (const char* name : {"c19-0.rv8s", "c19-1.rv8s", "c19-2.rv8s"})
        EXPECT_TRUE(exists(kept + "/" + name)) << name;
    EXPECT_FALSE(exists(kept + "/c19-3.rv8s")) << "bigger than the folder's bound";
    EXPECT_TRUE(log.logged("kept/c19-3.rv8s (12288 bytes) removed, more than it holds"));
    // Dropped as soon as c01-0 arrives as the fourth small file.
    EXPECT_FALSE(exists(kept + "/c00-0.rv8s"));
    EXPECT_TRUE(isDir("kept/inner"));
    EXPECT_TRUE(log.logged("kept/c00-0.rv8s (3072 bytes) removed, the one kept longest")) << log.messages.size();
    // A missing folder gives 0 here, not FSW_E_NOENT as from the usage and room calls.
    EXPECT_EQ(fsw_boundKeptFolder(path("none").c_str(), maxFiles, maxBytes), 0u);
}
