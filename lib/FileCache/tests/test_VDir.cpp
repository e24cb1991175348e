// Virtual directory trees: paths and directory changes, the item list and
// its limit, finding, sorting, disk operations and watching.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <memory>
#include <thread>

#include "FileCache/VDir.h"
#include "FileCache/WatchTrigger.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"
#include "fsw/fsw.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

class Callback : public IVDirTreeCallback {
public:
    void onDirStatusChanged(ChangeReason reason, const char* name) override {
        seen.push_back(std::to_string((unsigned)reason) + ":" + (name ? name : "<none>"));
    }
    std::vector<std::string> take() {
        std::vector<std::string> s;
        s.swap(seen);
        return s;
    }
    std::vector<std::string> seen;
};

std::vector<std::string> names(const VDir& v) {
    std::vector<std::string> n;
    for (const VDirTreeItem* item : v) n.push_back(item->isDir() ? "[" + item->name() + "]" : item->name());
    return n;
}

std::vector<std::string> sorted(std::vector<std::string> n) {
    std::sort(n.begin(), n.end());
    return n;
}

class VDirs : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        base_ = path("base");
        fs::create_directories(base_ + "/sub/deeper");
        writeFile(base_ + "/a.txt", "a");
        writeFile(base_ + "/b.ini", "b");
    }
    std::string base_;
};

TEST(VDirPaths, FormatPathAndExtension) {
    const std::pair<const char*, const char*> paths[] = {
        {"./a//b/./c/", "a/b/c"}, {"/a/./b", "/a/b"}, {"/", ""}, {"", ""}, {".", ""},
        {"a/../b", "a/../b"}, {"//x//", "/x"},
    };
    for (const auto& p : paths) EXPECT_EQ(VDir::formatPath(p.first), p.second) << p.first;
    EXPECT_EQ(VDir::getExtension("a.b.c"), "c");
    EXPECT_EQ(VDir::getExtension(".profile"), "");
    EXPECT_EQ(VDir::getExtension("plain"), "");
    EXPECT_EQ(VDir::getExtension(nullptr), "");
}

TEST(VDirPaths, WildCards) {
    struct Case { const char* name; const char* pattern; bool match; };
    const Case cases[] = {
        {"", "?", false}, {"a", "?", true}, {"ab", "?", false},
        {"a", "a*", true}, {"abc", "a*", true}, {"ba", "a*", false},
        {"ab", "*b", true}, {"abc", "*b", false}, {"", "*", true},
        {"x.bin", "*.bin", true}, {"x.bin.old", "*.bin", false},
        {"P_V130a.bin", "P_*.bin", true}, {"Abc", "abc", false}, {"abc", "abc", true},
        {"aXbXc", "a*b*c", true}, {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaab", "*a*a*a*a*a*a*a*a*c", false},
        {"a", nullptr, false}, {nullptr, "a", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VDir::wildCardMatching(c.name, c.pattern), c.match)
            << (c.name ? c.name : "null") << " " << (c.pattern ? c.pattern : "null");
}

TEST_F(VDirs, BasePathAndDirectoryChanges) {
    VDir v(false);
    EXPECT_EQ(v.setBasePath(base_.c_str(), 0), FCACHE_E_GENERAL);
    EXPECT_EQ(v.currentDir(), "");
    EXPECT_EQ(v.itemNum(), 0u);

    ASSERT_EQ(v.setBasePath((base_ + "/./").c_str(), 10), 0);
    EXPECT_EQ(v.basePath(), base_);
    EXPECT_EQ(v.itemLimit(), 12u);
    EXPECT_EQ(sorted(names(v)), (std::vector<std::string>{"[sub]", "a.txt", "b.ini"}));

    EXPECT_EQ(v.chDir("..", false), FCACHE_E_GENERAL);    // never above the base
    EXPECT_EQ(v.currentDir(), base_);
    ASSERT_EQ(v.chDir("sub", false), 0);
    EXPECT_EQ(v.currentDir(), base_ + "/sub");
    EXPECT_EQ(names(v), std::vector<std::string>{"[deeper]"});
    ASSERT_EQ(v.chDir("deeper", false), 0);
    ASSERT_EQ(v.chDir("/sub", false), 0);    // below the base, wherever the view stands
    EXPECT_EQ(v.currentDir(), base_ + "/sub");
    ASSERT_EQ(v.chDir("..", false), 0);
    EXPECT_EQ(v.currentDir(), base_);
    EXPECT_EQ(v.chDir("..", false), FCACHE_E_GENERAL);
    EXPECT_EQ(v.chDir("missing", false), FCACHE_E_GENERAL);
    EXPECT_EQ(v.chDir("a.txt", false), FCACHE_E_GENERAL);    // not a folder
    ASSERT_EQ(v.chDir("/", false), 0);
    EXPECT_EQ(v.currentDir(), base_);

    // No target may lead out of the base, however it is spelt.
    fs::create_directories(path("outside"));
    ASSERT_EQ(symlink(path("outside").c_str(), (base_ + "/out").c_str()), 0);
    LogCatcher log;
    for (const char* t : {"sub/../..", "../base", "/../outside", "sub/../../outside", "out", "/out"})
        EXPECT_EQ(v.chDir(t, false), FCACHE_E_GENERAL) << t;
    EXPECT_EQ(v.currentDir(), base_);
    EXPECT_TRUE(log.logged("fsw_joinPath - refused name"));
}

TEST_F(VDirs, ChDirWithoutForceDoesNotRefresh) {
    VDir v(false);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 10), 0);
    Callback cb;
    ASSERT_EQ(v.startWatching(&cb, false), 0);
    writeFile(base_ + "/late", "");
    EXPECT_EQ(v.chDir(".", false), 0);
    EXPECT_EQ(v.itemNum(), 3u);
    EXPECT_TRUE(cb.take().empty());
    EXPECT_EQ(v.chDir(".", true), 0);
    EXPECT_EQ(v.itemNum(), 4u);
    EXPECT_EQ(cb.take(), std::vector<std::string>{"4:<none>"});
    EXPECT_TRUE(v.isWatching());    // watching again, now with the new list
}

TEST_F(VDirs, ItemLimitAndDotEntries) {
    VDir dots(true);
    ASSERT_EQ(dots.setBasePath(base_.c_str(), 3), 0);    // room for 5: 3 entries, "." and ".."
    EXPECT_EQ(sorted(names(dots)), (std::vector<std::string>{"[..]", "[.]", "[sub]", "a.txt", "b.ini"}));
    LogCatcher log;
    EXPECT_EQ(dots.makeFile("c.txt"), FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[E] VDir::makeFile - too many files and directories!"));
    EXPECT_EQ(dots.makeDir("d"), FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[E] VDir::makeDir - too many files and directories!"));
    EXPECT_FALSE(exists(base_ + "/c.txt"));

    // A folder with more entries than the limit lists the first ones and fails.
    writeFile(base_ + "/c.txt", "c");
    EXPECT_EQ(dots.refresh(), FCACHE_E_GENERAL);
    EXPECT_EQ(dots.itemNum(), 5u);

    VDir plain(false);
    ASSERT_EQ(plain.setBasePath(base_.c_str(), 4), 0);
    EXPECT_EQ(sorted(names(plain)), (std::vector<std::string>{"[sub]", "a.txt", "b.ini", "c.txt"}));
    EXPECT_EQ(plain.addEntry(".."), 0);    // never listed here
    EXPECT_EQ(plain.itemNum(), 4u);
}

TEST_F(VDirs, MakingFindingAndSorting) {
    VDir v(false);
    ASSERT_EQ(v.setBasePath(path("sorting").c_str(), 20), 0);
    EXPECT_TRUE(fs::is_directory(path("sorting")));
    for (const char* n : {"abd.txt", "abc-1.txt", "abc.txt"}) ASSERT_EQ(v.makeFile(n), 0);
    ASSERT_EQ(v.makeDir("abc"), 0);
    EXPECT_TRUE(fs::is_directory(path("sorting/abc")));
    EXPECT_TRUE(fs::is_regular_file(path("sorting/abc.txt")));
    EXPECT_EQ(v.makeFile("abc.txt"), 0);    // listed already
    EXPECT_EQ(v.itemNum(), 4u);
    EXPECT_EQ(v.makeFile(nullptr), FCACHE_E_GENERAL);

    ASSERT_EQ(v.sort(true), 0);
    EXPECT_EQ(names(v), (std::vector<std::string>{"[abc]", "abc.txt", "abc-1.txt", "abd.txt"}));
    ASSERT_EQ(v.sort(false), 0);
    EXPECT_EQ(names(v), (std::vector<std::string>{"abd.txt", "abc-1.txt", "abc.txt", "[abc]"}));

    // Find modes: 1 files only, 2 directories only, anything else nothing.
    VDir::iterator it = v.find(VDir::FIND_FILE, "*");
    ASSERT_NE(it, v.end());
    EXPECT_EQ((*it)->name(), "abd.txt");
    std::vector<std::string> files;
    for (; it != v.end(); it = v.findNext(VDir::FIND_FILE, "*", it)) files.push_back((*it)->name());
    EXPECT_EQ(files, (std::vector<std::string>{"abd.txt", "abc-1.txt", "abc.txt"}));
    it = v.find(VDir::FIND_DIRECTORY, "*");
    ASSERT_NE(it, v.end());
    EXPECT_EQ((*it)->name(), "abc");
    EXPECT_EQ(v.findNext(VDir::FIND_DIRECTORY, "*", it), v.end());
    EXPECT_EQ(v.find(3, "*"), v.end());
    EXPECT_EQ(v.find(VDir::FIND_ANY, nullptr), v.end());
    EXPECT_EQ((*v.find(VDir::FIND_ANY, "abc*")), *v.find(VDir::FIND_FILE, "abc-1.txt"));
    EXPECT_EQ(v.find(VDir::FIND_ANY, "*", v.end(), true), v.end());
    const VDir& cv = v;
    EXPECT_EQ((*cv.find(VDir::FIND_FILE, "*.txt", std::next(cv.begin()), true))->name(), "abc-1.txt");

    // Names handed in stay inside the current directory.
    LogCatcher log;
    for (const char* n : {"../escape", "/tmp/escape", "x/../../escape"}) {
        EXPECT_EQ(v.makeFile(n), FCACHE_E_GENERAL) << n;
        EXPECT_EQ(v.makeDir(n), FCACHE_E_GENERAL) << n;
    }
    EXPECT_FALSE(exists(path("escape")));
    EXPECT_EQ(v.itemNum(), 4u);
}

TEST_F(VDirs, DiskOperations) {
    VDir v(true);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 20), 0);
    writeFile(base_ + "/sub/deeper/f", "f");

    EXPECT_EQ(v.copy("a.txt", "copy.txt"), 0);
    EXPECT_EQ(readFile(base_ + "/copy.txt"), "a");
    EXPECT_NE(v.find(VDir::FIND_FILE, "copy.txt"), v.end());
    EXPECT_EQ(v.copy("none", "x"), FCACHE_E_GENERAL);
    EXPECT_EQ(v.rename("b.ini", "c.ini"), 0);
    EXPECT_TRUE(exists(base_ + "/c.ini"));
    EXPECT_NE(v.find(VDir::FIND_FILE, "c.ini"), v.end());
    EXPECT_EQ(v.rename("none", "x"), FCACHE_E_GENERAL);

    EXPECT_EQ(v.remove("sub", false), FCACHE_E_GENERAL);    // not empty: stays listed
    EXPECT_NE(v.find(VDir::FIND_DIRECTORY, "sub"), v.end());
    EXPECT_EQ(v.remove("sub", true), 0);
    EXPECT_FALSE(exists(base_ + "/sub"));
    EXPECT_EQ(v.remove("sub", true), FCACHE_E_GENERAL);

    // The list alone.
    EXPECT_EQ(v.deleteEntry("c.ini"), 0);
    EXPECT_TRUE(exists(base_ + "/c.ini"));
    EXPECT_EQ(v.deleteEntry("c.ini"), FCACHE_E_GENERAL);
    EXPECT_EQ(v.addEntry("c.ini"), 0);
    EXPECT_EQ(v.addEntry("missing"), FCACHE_E_GENERAL);

    // Removing everything keeps the folder itself and what lies beside it.
    writeFile(path("beside"), "kept");
    EXPECT_EQ(v.remove("*", true), 0);    // the first real entry, never "." or ".."
    EXPECT_EQ(v.removeAll(true), 0);
    EXPECT_TRUE(fs::is_directory(base_));
    EXPECT_EQ(listDir(base_), std::vector<std::string>());
    EXPECT_EQ(readFile(path("beside")), "kept");
    EXPECT_EQ(sorted(names(v)), (std::vector<std::string>{"[..]", "[.]"}));
    EXPECT_EQ(v.remove(".", true), FCACHE_E_GENERAL);
    EXPECT_EQ(v.remove("..", true), FCACHE_E_GENERAL);
    EXPECT_EQ(v.clearAllEntry(), 0);
    EXPECT_EQ(v.itemNum(), 0u);
}

TEST_F(VDirs, WatchingKeepsTheListInStep) {
    FW::InotifyTrigger probe;
    if (!probe.isAvailable()) GTEST_SKIP() << "no inotify on this system";
    const time_t past = time(nullptr) - 1000;
    const struct timespec t[2] = {{past, 0}, {past, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, base_.c_str(), t, 0), 0);

    VDir v(false);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 20), 0);
    Callback cb;
    EXPECT_EQ(v.stopWatching(), FCACHE_E_GENERAL);
    LogCatcher log;
    ASSERT_EQ(v.startWatching(&cb, true), 0);
    EXPECT_TRUE(log.logged("[i] VDir::startWatching - start to watch changes of \"" + base_ + "\"."));
    EXPECT_EQ(v.startWatching(nullptr, false), 0);    // already: the callback stays

    writeFile(base_ + "/new.txt", "n");
    ASSERT_EQ(v.checkModification(), 0);
    EXPECT_EQ(cb.take(), (std::vector<std::string>{"3:.", "1:new.txt"}));
    EXPECT_NE(v.find(VDir::FIND_FILE, "new.txt"), v.end());
    EXPECT_EQ(v.itemNum(), 4u);    // no "." item in this view
    ASSERT_EQ(v.checkModification(), 0);
    EXPECT_TRUE(cb.take().empty());

    fs::remove(base_ + "/a.txt");
    ASSERT_EQ(v.checkModification(), 0);
    const std::vector<std::string> seen = cb.take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "2:a.txt");
    EXPECT_EQ(v.find(VDir::FIND_ANY, "a.txt"), v.end());

    ASSERT_EQ(v.stopWatching(), 0);
    EXPECT_FALSE(v.isWatching());
    EXPECT_TRUE(log.logged("[i] VDir::stopWatching - stop to watch changes of \"" + base_ + "\"."));
    writeFile(base_ + "/later.txt", "l");
    ASSERT_EQ(v.checkModification(), 0);
    EXPECT_TRUE(cb.take().empty());
}

// A view made with a trigger of its own sees changes only when that trigger
// fires, from whichever thread.
TEST_F(VDirs, WatchingThroughAGivenTrigger) {
    const time_t past = time(nullptr) - 1000;
    const struct timespec t[2] = {{past, 0}, {past, 0}};
    ASSERT_EQ(utimensat(AT_FDCWD, base_.c_str(), t, 0), 0);
    FW::ManualTrigger* trigger = new FW::ManualTrigger();
    VDir v(false, trigger);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 20), 0);
    Callback cb;
    ASSERT_EQ(v.startWatching(&cb, true), 0);
    writeFile(base_ + "/new.txt", "n");
    ASSERT_EQ(v.checkModification(), 0);
    EXPECT_TRUE(cb.take().empty());
    std::thread other([trigger] { trigger->fire(); });
    other.join();
    ASSERT_EQ(v.checkModification(), 0);
    EXPECT_EQ(cb.take(), (std::vector<std::string>{"3:.", "1:new.txt"}));
    EXPECT_NE(v.find(VDir::FIND_FILE, "new.txt"), v.end());
}

// A list read again while watching holds entries the watch has not looked
// at yet. One of them removed before the watch looks is reported removed
// and leaves the list; one still there is reported added. With inotify the
// watch compares the entries its events name, with a trigger of its own the
// whole folder.
TEST_F(VDirs, AnEntryListedBeforeTheWatchLookedAndRemovedThenLeavesTheList) {
    for (const bool inotify : {true, false}) {
        SCOPED_TRACE(inotify ? "inotify" : "a trigger of its own");
        if (inotify && !FW::InotifyTrigger().isAvailable()) continue;
        const std::string folder = base_ + (inotify ? "/inotify" : "/manual");
        FW::ManualTrigger* trigger = inotify ? nullptr : new FW::ManualTrigger();
        std::unique_ptr<VDir> v(inotify ? new VDir(false) : new VDir(false, trigger));
        ASSERT_EQ(v->setBasePath(folder.c_str(), 20), 0);
        Callback cb;
        ASSERT_EQ(v->startWatching(&cb, true), 0);
        writeFile(folder + "/gone.txt", "g");
        writeFile(folder + "/stays.txt", "s");
        ASSERT_EQ(v->refresh(), 0);
        EXPECT_EQ(sorted(names(*v)), (std::vector<std::string>{"gone.txt", "stays.txt"}));
        fs::remove(folder + "/gone.txt");
        if (trigger != nullptr) trigger->fire();
        ASSERT_EQ(v->checkModification(), 0);
        // The folder's own entries change with it: not looked at here.
        std::vector<std::string> entries;
        for (const std::string& s : cb.take())
            if (s.size() > 2 && s[2] != '.') entries.push_back(s);
        EXPECT_EQ(entries, (std::vector<std::string>{"2:gone.txt", "1:stays.txt"}));
        EXPECT_EQ(names(*v), (std::vector<std::string>{"stays.txt"}));
        ASSERT_EQ(v->checkModification(), 0);
        EXPECT_TRUE(cb.take().empty());
    }
}

// Removes one entry (or makes it, as a file) at the n-th call into the
// file-system wrapper (each call's before and after count), wherever a
// listing is at that moment: another thread's change that falls into it.
class ChangeAtStep {
public:
    ChangeAtStep(const std::string& victim, int step, bool make = false) {
        s_victim = victim;
        s_step = step;
        s_make = make;
        s_calls = 0;
        fsw_Hook hooks[FSW_HOOK_COUNT];
        for (fsw_Hook& h : hooks) h = onCall;
        EXPECT_EQ(fsw_setCallback(hooks), 0);
    }
    ~ChangeAtStep() {
        const fsw_Hook none[FSW_HOOK_COUNT] = {};
        (void)fsw_setCallback(none);
    }
    ChangeAtStep(const ChangeAtStep&) = delete;
    ChangeAtStep& operator=(const ChangeAtStep&) = delete;
    int calls() const { return s_calls; }

private:
    static int32_t onCall(int* callAfter, const void*, const void*) {
        if (callAfter != nullptr) *callAfter = 1;
        if (++s_calls != s_step) return 0;
        // Not through the wrapper: no hook of its own.
        std::error_code ec;
        if (s_make)
            writeFile(s_victim, "m");
        else
            fs::remove(s_victim, ec);
        return 0;
    }
    static std::string s_victim;
    static int s_step;
    static bool s_make;
    static int s_calls;
};

std::string ChangeAtStep::s_victim;
int ChangeAtStep::s_step = 0;
bool ChangeAtStep::s_make = false;
int ChangeAtStep::s_calls = 0;

// A listing lists what is there: a file or folder removed at any step of it
// is left out, never made again, and the rest of the folder is still listed.
TEST_F(VDirs, AnEntryRemovedAtAnyStepOfAListingIsLeftOutAndNeverMadeAgain) {
    fs::create_directories(base_ + "/gone");
    writeFile(base_ + "/c.dat", "c");
    VDir v(false);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 10), 0);
    const std::vector<std::string> all = {"[gone]", "[sub]", "a.txt", "b.ini", "c.dat"};
    for (const std::string victim : {"b.ini", "gone"}) {
        const std::string shown = victim == "gone" ? "[gone]" : victim;
        std::vector<std::string> rest;
        for (const std::string& n : all)
            if (n != shown) rest.push_back(n);
        for (int step = 1;; ++step) {
            if (victim == "gone") fs::create_directories(base_ + "/gone");
            else writeFile(base_ + "/b.ini", "b");
            kerr_t rc;
            int calls;
            {
                const ChangeAtStep removal(base_ + "/" + victim, step);
                rc = v.refresh();
                calls = removal.calls();
            }
            if (calls < step) break;    // the listing ended before the step: every step was taken
            EXPECT_EQ(rc, 0) << victim << " removed at step " << step;
            EXPECT_FALSE(exists(base_ + "/" + victim)) << victim << " made again at step " << step;
            std::vector<std::string> listed;
            for (const std::string& n : sorted(names(v)))
                if (n != shown) listed.push_back(n);
            EXPECT_EQ(listed, rest) << victim << " removed at step " << step;
        }
    }
}

// A watch begun with a listing misses nothing that changes as it begins: a
// file removed, or made, at any step of the two is listed after the next
// look exactly when it is on the disk. (With the listing read before the
// watch's snapshot, a change between the two was in one and not the other,
// and no look ever reported it.)
TEST_F(VDirs, AFileChangedAtAnyStepOfAWatchsStartIsListedAsTheDiskHoldsIt) {
    const std::string file = base_ + "/c.dat";
    for (const bool inotify : {true, false}) {
        if (inotify && !FW::InotifyTrigger().isAvailable()) continue;
        for (const bool make : {false, true}) {
            SCOPED_TRACE(std::string(inotify ? "inotify, " : "a trigger of its own, ") + (make ? "made" : "removed"));
            for (int step = 1;; ++step) {
                std::error_code ec;
                if (make) fs::remove(file, ec);
                else writeFile(file, "c");
                FW::ManualTrigger* trigger = inotify ? nullptr : new FW::ManualTrigger();
                std::unique_ptr<VDir> v(inotify ? new VDir(false) : new VDir(false, trigger));
                ASSERT_EQ(v->setBasePath(base_.c_str(), 10), 0);
                Callback cb;
                kerr_t rc;
                int calls;
                {
                    const ChangeAtStep change(file, step, make);
                    rc = v->startWatching(&cb, true);
                    calls = change.calls();
                }
                if (calls < step) break;    // every step of the start was taken
                ASSERT_EQ(rc, 0) << "step " << step;
                ASSERT_EQ(exists(file), make) << "step " << step;
                if (trigger != nullptr) trigger->fire();
                ASSERT_EQ(v->checkModification(), 0);
                const std::vector<std::string> listed = names(*v);
                EXPECT_EQ(std::count(listed.begin(), listed.end(), "c.dat"), make ? 1 : 0) << "step " << step;
            }
        }
    }
}

// An entry that is a symbolic link whose target is gone is not listed, and
// the log says so once for each such link, naming it and its folder, not at
// every listing (the watcher lists often). A link whose target comes back
// is listed again; should it dangle again, that is said again.
TEST_F(VDirs, ADanglingLinkIsLeftOutAndSaidOnce) {
    writeFile(base_ + "/target.txt", "t");
    ASSERT_EQ(symlink((base_ + "/target.txt").c_str(), (base_ + "/link.txt").c_str()), 0);
    ASSERT_EQ(symlink((base_ + "/never").c_str(), (base_ + "/broken").c_str()), 0);
    const std::string line = "[W] VDir - a symbolic link whose target is gone is not listed: ";
    auto said = [&](const LogCatcher& log, const std::string& name) {
        return (int)std::count(log.messages.begin(), log.messages.end(),
                               line + "\"" + name + "\" in \"" + base_ + "\"\n");
    };
    const std::vector<std::string> whole = {"[sub]", "a.txt", "b.ini", "link.txt", "target.txt"};
    LogCatcher log;
    VDir v(false);
    ASSERT_EQ(v.setBasePath(base_.c_str(), 10), 0);
    for (int listing = 0; listing < 3; ++listing) ASSERT_EQ(v.refresh(), 0);
    EXPECT_EQ(sorted(names(v)), whole);
    EXPECT_EQ(said(log, "broken"), 1);
    EXPECT_EQ(said(log, "link.txt"), 0);

    fs::remove(base_ + "/target.txt");
    for (int listing = 0; listing < 3; ++listing) ASSERT_EQ(v.refresh(), 0);
    EXPECT_EQ(sorted(names(v)), (std::vector<std::string>{"[sub]", "a.txt", "b.ini"}));
    EXPECT_EQ(said(log, "link.txt"), 1);
    EXPECT_EQ(said(log, "broken"), 1);

    writeFile(base_ + "/target.txt", "t");
    ASSERT_EQ(v.refresh(), 0);
    EXPECT_EQ(sorted(names(v)), whole);
    fs::remove(base_ + "/target.txt");
    ASSERT_EQ(v.refresh(), 0);
    ASSERT_EQ(v.refresh(), 0);
    EXPECT_EQ(said(log, "link.txt"), 2);
    EXPECT_EQ(said(log, "broken"), 1);
}

// An empty base path is the process's current folder.
TEST_F(VDirs, EmptyBaseIsTheCurrentFolder) {
    char* cwd = getcwd(nullptr, 0);
    ASSERT_EQ(chdir(base_.c_str()), 0);
    VDir v(false);
    EXPECT_EQ(v.setBasePath(".", 10), 0);
    EXPECT_EQ(v.currentDir(), "");
    EXPECT_EQ(sorted(names(v)), (std::vector<std::string>{"[sub]", "a.txt", "b.ini"}));
    EXPECT_EQ(v.chDir("sub", false), 0);
    EXPECT_EQ(v.currentDir(), "sub");
    EXPECT_EQ(v.chDir("/", false), 0);
    EXPECT_EQ(v.currentDir(), "");
    ASSERT_EQ(chdir(cwd), 0);
    free(cwd);
}

}  // namespace
