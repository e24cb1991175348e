// Directory change watching: what a comparison reports and in which order,
// the 20 watch slots, and the three triggers.
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <set>
#include <thread>

#include "FileCache/FileWatcher.h"
#include "FileCache/WatchTrigger.h"
#include "filecache_test_util.h"
#include "oswrap/oswrap.h"
#include "oswrap/tests/held_clock.h"

using namespace FW;
using namespace fctest;

namespace {

struct Seen {
    WatchID id;
    std::string dir;
    std::string name;
    Action action;
    bool operator==(const Seen& o) const {
        return id == o.id && dir == o.dir && name == o.name && action == o.action;
    }
};

std::ostream& operator<<(std::ostream& os, const Seen& s) {
    return os << "{" << s.id << " " << s.dir << " " << s.name << " " << (unsigned)s.action << "}";
}

class Recorder : public FileWatchListener {
public:
    void handleFileAction(WatchID id, const std::string& dir, const std::string& name,
                          Action action) override {
        seen.push_back(Seen{id, dir, name, action});
    }
    std::vector<Seen> take() {
        std::vector<Seen> s;
        s.swap(seen);
        return s;
    }
    std::vector<Seen> seen;
};

// Sets both times of a path to seconds since the epoch, so that what a test
// does later is always later, whatever the file system's clock granularity.
void setTime(const std::string& p, time_t seconds, long nanoseconds = 0) {
    const struct timespec t[2] = {{seconds, nanoseconds}, {seconds, nanoseconds}};
    ASSERT_EQ(utimensat(AT_FDCWD, p.c_str(), t, AT_SYMLINK_NOFOLLOW), 0) << p;
}

class Watching : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        InotifyTrigger probe;
        if (!probe.isAvailable()) GTEST_SKIP() << "no inotify on this system";
        dir_ = path("w");
        fs::create_directories(dir_);
    }
    // Moves the watched folder and its entries into the past.
    void age() {
        const time_t past = time(nullptr) - 1000;
        for (const auto& e : fs::directory_iterator(dir_)) setTime(e.path().string(), past);
        setTime(dir_, past);
    }
    std::string dir_;
};

TEST_F(Watching, CreatingAFileReportsAddAndModifiedFolder) {
    age();
    Recorder rec;
    FileWatcher watcher;
    const WatchID id = watcher.addWatch(dir_, &rec);
    ASSERT_EQ(id, 1u);
    watcher.update();
    EXPECT_TRUE(rec.take().empty());

    writeFile(dir_ + "/new.txt", "x");
    watcher.update();
    EXPECT_EQ(rec.take(), (std::vector<Seen>{{id, dir_, ".", Actions::Modified},
                                             {id, dir_, "new.txt", Actions::Add}}));
    watcher.update();
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(Watching, DeletionsComeFirstEachGroupInNameOrder) {
    writeFile(dir_ + "/a", "a");
    writeFile(dir_ + "/b", "b");
    writeFile(dir_ + "/c", "c");
    age();
    Recorder rec;
    FileWatcher watcher;
    const WatchID id = watcher.addWatch(dir_, &rec);
    fs::remove(dir_ + "/b");
    fs::remove(dir_ + "/a");
    writeFile(dir_ + "/0.txt", "sorts before a");
    watcher.update();
    EXPECT_EQ(rec.take(), (std::vector<Seen>{{id, dir_, "a", Actions::Delete},
                                             {id, dir_, "b", Actions::Delete},
                                             {id, dir_, ".", Actions::Modified},
                                             {id, dir_, "0.txt", Actions::Add}}));
}

// Among many entries the ones the notifications named are compared: a
// rename, a rewrite, a removal and a new file are reported as a listing
// would report them, and nothing else.
TEST_F(Watching, ChangesAmongManyEntriesAreReportedExactly) {
    for (int i = 0; i < 40; ++i) writeFile(dir_ + "/f" + std::to_string(10 + i), "x");
    age();
    Recorder rec;
    FileWatcher watcher;
    const WatchID id = watcher.addWatch(dir_, &rec);
    watcher.update();
    EXPECT_TRUE(rec.take().empty());

    fs::rename(dir_ + "/f17", dir_ + "/g17");
    writeFile(dir_ + "/f22", "rewritten");
    fs::remove(dir_ + "/f30");
    writeFile(dir_ + "/n", "new");
    watcher.update();
    EXPECT_EQ(rec.take(), (std::vector<Seen>{{id, dir_, "f17", Actions::Delete},
                                             {id, dir_, "f30", Actions::Delete},
                                             {id, dir_, ".", Actions::Modified},
                                             {id, dir_, "f22", Actions::Modified},
                                             {id, dir_, "g17", Actions::Add},
                                             {id, dir_, "n", Actions::Add}}));
    watcher.update();
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(Watching, OnlyALaterModificationTimeCounts) {
    writeFile(dir_ + "/f", "f");
    age();
    const time_t past = time(nullptr) - 1000;
    Recorder rec;
    FileWatcher watcher;
    const WatchID id = watcher.addWatch(dir_, &rec);
    setTime(dir_ + "/f", past, 1);    // one nanosecond later
    watcher.update();
    EXPECT_EQ(rec.take(), (std::vector<Seen>{{id, dir_, "f", Actions::Modified}}));
    setTime(dir_ + "/f", past - 50);
    watcher.update();
    EXPECT_TRUE(rec.take().empty());
    // Neither does new contents without a later time.
    writeFile(dir_ + "/f", "other contents");
    setTime(dir_ + "/f", past - 60);
    watcher.update();
    EXPECT_TRUE(rec.take().empty());
}

TEST_F(Watching, TwentySlots) {
    Recorder rec;
    FileWatcher watcher;
    for (WatchID want = 1; want <= 20; ++want) EXPECT_EQ(watcher.addWatch(dir_, &rec), want);
    EXPECT_EQ(watcher.addWatch(dir_, &rec), INVALID_WATCH_ID);
    watcher.removeWatch((WatchID)7);
    EXPECT_EQ(watcher.addWatch(path("other"), &rec), 7u);    // the freed slot
    EXPECT_EQ(watcher.addWatch(dir_, &rec), INVALID_WATCH_ID);

    // Unknown ids and folders change nothing; a folder ends its first watch.
    watcher.removeWatch((WatchID)99);
    watcher.removeWatch(INVALID_WATCH_ID);
    watcher.removeWatch(path("nowhere"));
    EXPECT_EQ(watcher.addWatch(dir_, &rec), INVALID_WATCH_ID);
    watcher.removeWatch(dir_);
    EXPECT_EQ(watcher.addWatch(path("other"), &rec), 1u);

    // Watches of one folder share inotify's one descriptor: ending some of
    // them keeps the others triggered.
    watcher.removeWatch((WatchID)2);
    watcher.removeWatch((WatchID)3);
    age();
    writeFile(dir_ + "/x", "x");
    watcher.update();
    std::set<WatchID> ids;
    for (const Seen& s : rec.take())
        if (s.name == "x") ids.insert(s.id);
    EXPECT_EQ(ids.size(), 16u);    // 4 to 6 and 8 to 20
    EXPECT_EQ(ids.count(2), 0u);
    EXPECT_EQ(ids.count(7), 0u);
}

TEST_F(Watching, ARemovedFolderReportsNothingUntilItIsBack) {
    writeFile(dir_ + "/a", "a");
    Recorder rec;
    FileWatcher watcher;
    const WatchID id = watcher.addWatch(dir_, &rec);
    fs::remove_all(dir_);
    watcher.update();
    watcher.update();
    EXPECT_TRUE(rec.take().empty());

    fs::create_directories(dir_);
    writeFile(dir_ + "/b", "b");
    watcher.update();
    const std::vector<Seen> seen = rec.take();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), (Seen{id, dir_, "a", Actions::Delete}));
    EXPECT_EQ(seen.back(), (Seen{id, dir_, "b", Actions::Add}));
}

// Removing its own watch from inside a report ends that watch's reports; the
// other watches still report.
TEST_F(Watching, ListenerMayRemoveWatches) {
    class Remover : public FileWatchListener {
    public:
        void handleFileAction(WatchID id, const std::string&, const std::string& name,
                              Action) override {
            names.push_back(name);
            watcher->removeWatch(id);
        }
        FileWatcher* watcher = nullptr;
        std::vector<std::string> names;
    } remover;
    age();
    Recorder rec;
    FileWatcher watcher;
    remover.watcher = &watcher;
    ASSERT_EQ(watcher.addWatch(dir_, &remover), 1u);
    ASSERT_EQ(watcher.addWatch(dir_, &rec), 2u);
    writeFile(dir_ + "/a", "a");
    writeFile(dir_ + "/b", "b");
    watcher.update();
    EXPECT_EQ(remover.names, std::vector<std::string>{"."});
    EXPECT_EQ(rec.take().size(), 3u);    // ".", a, b
    // The next free slot had already moved on past the removed one.
    EXPECT_EQ(watcher.addWatch(dir_, &rec), 3u);
}

TEST_F(Watching, ManualAndTimerTriggers) {
    age();
    Recorder rec;
    ManualTrigger* manual = new ManualTrigger();
    FileWatcher byHand(manual);
    const WatchID id = byHand.addWatch(dir_, &rec);
    writeFile(dir_ + "/a", "a");
    byHand.update();
    EXPECT_TRUE(rec.take().empty());    // nothing told it
    std::thread other([manual] { manual->fire(); });
    other.join();
    byHand.update();
    EXPECT_EQ(rec.take(), (std::vector<Seen>{{id, dir_, ".", Actions::Modified},
                                             {id, dir_, "a", Actions::Add}}));

    age();
    // A period far beyond the test's real run time: only the advance ends it.
    FileWatcher timed(new TimerTrigger(60000));
    ASSERT_EQ(timed.addWatch(dir_, &rec), 1u);
    writeFile(dir_ + "/b", "b");
    timed.update();
    EXPECT_TRUE(rec.take().empty());
    const uint32_t offset = oswrap_test_Get1msOffset();
    oswrap_test_Advance1ms(60000);
    timed.update();
    EXPECT_EQ(rec.take().size(), 2u);    // ".", b
    timed.update();
    EXPECT_TRUE(rec.take().empty());
    oswrap_test_Set1msOffset(offset);
}

// A folder inotify cannot follow is raised once a fallback period. One lost
// after a long while with none lost is raised at once, also when that while
// is a whole round of the counter (49.7 days) and a little more: the last
// raise must not read as a moment ago then.
TEST(InotifyFallback, AFolderLostAfterALongQuietWhileIsRaisedAtOnce) {
    for (const uint64_t quiet : {uint64_t(5000), (uint64_t(1) << 32) + 200}) {
        const oswraptest::HeldClock held;
        InotifyTrigger trigger(1000);
        trigger.collect();
        for (uint64_t left = quiet; left > 0;) {
            const uint32_t step = (uint32_t)std::min<uint64_t>(left, 0x80000000u);
            oswrap_test_Advance1ms(step);
            left -= step;
            trigger.collect();    // nothing is lost meanwhile
        }
        WatchStruct missing;
        missing.dir = "/nonexistent-folder-of-the-fallback-case";
        trigger.attach(&missing);
        trigger.collect();
        EXPECT_TRUE(missing.changed.load()) << quiet << " ms";
        missing.changed = false;
        trigger.collect();
        EXPECT_FALSE(missing.changed.load()) << "raised again within the period";
        oswrap_test_Advance1ms(1000);
        trigger.collect();
        EXPECT_TRUE(missing.changed.load()) << "a period on";
        trigger.detach(&missing);
    }
}

}  // namespace
