// Files, attributes and time stamps of the file-system wrapper.
#include <fcntl.h>
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include "fsw/fsw.h"
#include "fsw_test_util.h"

using namespace fswtest;

namespace {

class FswFile : public TempDir {};

TEST_F(FswFile, OpenModeTable) {
    // firstRead: the first byte read at the start, 0 for end of file, -1 when
    // reading fails; then "X" is written at the start (after a seek) and the
    // file's contents are compared once closed.
    struct Row { uint32_t flags; bool exists; kerr_t rc; int firstRead; bool writes; const char* after; };
    const Row rows[] = {
        {0x00, true, FSW_E_ARG, 0, false, "hello"},
        {0x03, true, FSW_E_ARG, 0, false, "hello"},       // read and write, no mode bit
        {0x02, true, FSW_E_ARG, 0, false, "hello"},       // write alone, no mode bit
        {0x13, false, FSW_E_NOENT, 0, false, nullptr},    // update needs the file
        {0x41, false, FSW_E_NOENT, 0, false, nullptr},    // "rb" creates nothing
        {0x13, true, FSW_OK, 'h', true, "Xello"},         // "rb+"
        {0x12, true, FSW_OK, 'h', true, "Xello"},         // write alone: "rb+" too
        {0x43, true, FSW_OK, 0, true, "X"},               // "wb+" truncates
        {0x73, true, FSW_OK, 0, true, "X"},               // create wins over append
        {0x43, false, FSW_OK, 0, true, "X"},              // and creates
        {0x23, true, FSW_OK, 'h', true, "helloX"},        // "ab+" reads, appends
        {0x33, true, FSW_OK, 'h', true, "helloX"},        // append wins over existing
        {0x42, true, FSW_OK, -1, true, "X"},              // "wb"
        {0x22, true, FSW_OK, -1, true, "helloX"},         // "ab"
        {0x22, false, FSW_OK, -1, true, "X"},
        {0x01, true, FSW_OK, 'h', false, "hello"},        // "rb"
        {0x41, true, FSW_OK, 'h', false, "hello"},        // read-only ignores create
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << "flags 0x" << std::hex << r.flags << " exists " << r.exists);
        const std::string p = path("f");
        unlink(p.c_str());
        if (r.exists) writeFile(p, "hello");

        fsw_FileHandle h = 0;
        ASSERT_EQ(fsw_open(&h, p.c_str(), r.flags), r.rc);
        if (r.rc != FSW_OK) {
            EXPECT_EQ(h, FSW_NO_FILE);
        } else {
            unsigned char c = 0;
            uint32_t n = 99;
            kerr_t rd = fsw_read(&c, &n, 1, &h);
            if (r.firstRead > 0) {
                EXPECT_EQ(rd, FSW_OK);
                EXPECT_EQ(c, r.firstRead);
            } else if (r.firstRead == 0) {
                EXPECT_EQ(rd, FSW_R_EOF);
                EXPECT_EQ(n, 0u);
            } else {
                EXPECT_LT(rd, 0);
            }
            ASSERT_EQ(fsw_seek(0, 0, &h), FSW_OK);
            uint32_t w = 0;
            kerr_t wr = fsw_write("X", &w, 1, &h);
            if (r.writes) {
                EXPECT_EQ(wr, FSW_OK);
            } else {
                EXPECT_LT(wr, 0);
            }
            EXPECT_EQ(fsw_close(&h), FSW_OK);
        }
        if (r.after) {
            EXPECT_EQ(readFile(p), r.after);
        } else {
            EXPECT_FALSE(exists(p));
        }
    }
}

TEST_F(FswFile, ReadAnswersOneAtEndOfFile) {
    const std::string p = path("forty");
    writeFile(p, std::string(40, 'a'));
    fsw_FileHandle h;
    ASSERT_EQ(fsw_open(&h, p.c_str(), FSW_O_READ), FSW_OK);
    char buf[100];
    uint32_t n = 0;
    EXPECT_EQ(fsw_read(buf, &n, 100, &h), FSW_R_EOF);
    EXPECT_EQ(n, 40u);
    n = 77;
    EXPECT_EQ(fsw_read(buf, &n, 100, &h), FSW_R_EOF);
    EXPECT_EQ(n, 0u);

    // An exact read is a plain success.
    ASSERT_EQ(fsw_seek(0, 0, &h), FSW_OK);
    EXPECT_EQ(fsw_read(buf, &n, 40, &h), FSW_OK);
    EXPECT_EQ(n, 40u);

    uint32_t pos = 0;
    EXPECT_EQ(fsw_seek(-10, 2, &h), FSW_OK);
    EXPECT_EQ(fsw_tell(&pos, &h), FSW_OK);
    EXPECT_EQ(pos, 30u);
    EXPECT_EQ(fsw_seek(5, 1, &h), FSW_OK);
    EXPECT_EQ(fsw_tell(&pos, &h), FSW_OK);
    EXPECT_EQ(pos, 35u);
    EXPECT_EQ(fsw_seek(0, 3, &h), FSW_E_ARG);
    EXPECT_EQ(fsw_seek(0, -1, &h), FSW_E_ARG);
    EXPECT_EQ(fsw_close(&h), FSW_OK);

    fsw_FileHandle none = FSW_NO_FILE;
    EXPECT_EQ(fsw_read(buf, &n, 1, &none), FSW_E_ARG);
    EXPECT_EQ(fsw_write(buf, &n, 1, &none), FSW_E_ARG);
    EXPECT_EQ(fsw_close(&none), FSW_E_ARG);
    EXPECT_EQ(fsw_read(buf, &n, 1, nullptr), FSW_E_ARG);
}

TEST_F(FswFile, WriteSyncSizeAndMakeFile) {
    const std::string p = path("w");
    fsw_FileHandle h;
    ASSERT_EQ(fsw_open(&h, p.c_str(), FSW_O_WRITE | FSW_O_CREATE), FSW_OK);
    uint32_t n = 0;
    EXPECT_EQ(fsw_write("0123456789", &n, 10, &h), FSW_OK);
    EXPECT_EQ(n, 10u);
    // fsync must push the stream's own buffer too: the size shows it.
    EXPECT_EQ(fsw_fsync(&h), FSW_OK);
    uint32_t size = 99;
    EXPECT_EQ(fsw_getSize(&size, p.c_str()), FSW_OK);
    EXPECT_EQ(size, 10u);
    EXPECT_EQ(fsw_close(&h), FSW_OK);

    EXPECT_EQ(fsw_makeFile(p.c_str()), FSW_OK);    // contents kept
    EXPECT_EQ(readFile(p), "0123456789");
    EXPECT_EQ(fsw_makeFile(path("new").c_str()), FSW_OK);
    EXPECT_TRUE(exists(path("new")));
    EXPECT_EQ(fsw_makeFile(path("no/such/dir").c_str()), FSW_E_NOENT);

    size = 99;
    EXPECT_EQ(fsw_getSize(&size, path("missing").c_str()), FSW_E_NOENT);
    EXPECT_EQ(size, 0u);
}

TEST_F(FswFile, CopyRenameRemove) {
    std::string data;
    for (int i = 0; i < 1000; ++i) data += (char)(i * 7);    // several blocks, a short last one
    writeFile(path("src"), data);
    writeFile(path("dst"), std::string(5000, 'z'));
    EXPECT_EQ(fsw_copy(path("src").c_str(), path("dst").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("dst")), data);    // truncated, not merged
    writeFile(path("empty"), "");
    EXPECT_EQ(fsw_copy(path("empty").c_str(), path("dst2").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("dst2")), "");

    EXPECT_EQ(fsw_copy(path("missing").c_str(), path("x").c_str()), FSW_E_NOENT);
    EXPECT_FALSE(exists(path("x")));
    EXPECT_EQ(fsw_copy(path("src").c_str(), path("no/dir/x").c_str()), FSW_E_NOENT);

    // A copy onto the file itself (or a hard link of it) must not empty it.
    ASSERT_EQ(link(path("src").c_str(), path("hard").c_str()), 0);
    EXPECT_LT(fsw_copy(path("src").c_str(), path("src").c_str()), 0);
    EXPECT_LT(fsw_copy(path("src").c_str(), path("hard").c_str()), 0);
    EXPECT_EQ(readFile(path("src")), data);

    EXPECT_EQ(fsw_rename(path("src").c_str(), path("moved").c_str()), FSW_OK);
    EXPECT_FALSE(exists(path("src")));
    EXPECT_EQ(readFile(path("moved")), data);
    EXPECT_EQ(fsw_rename(path("src").c_str(), path("x").c_str()), FSW_E_NOENT);

    EXPECT_EQ(fsw_removeFile(path("moved").c_str()), FSW_OK);
    EXPECT_FALSE(exists(path("moved")));
    EXPECT_EQ(fsw_removeFile(path("moved").c_str()), FSW_E_NOENT);
    mkdir(path("d").c_str(), 0755);
    writeFile(path("d/f"), "x");
    EXPECT_EQ(fsw_removeFile(path("d").c_str()), FSW_E_NOTEMPTY);
}

// A file of 4 GiB and more (sparse, so no disk space is used) is refused by
// the 32-bit queries, never reported by its low bits.
TEST_F(FswFile, SizesPastFourGiBAreRefusedNotCut) {
    const std::string p = path("big");
    writeFile(p, "0123456789");
    ASSERT_EQ(truncate(p.c_str(), (off_t)(0x100000000ull + 10)), 0);

    uint32_t size = 99;
    EXPECT_EQ(fsw_getSize(&size, p.c_str()), FSW_E_FBIG);
    EXPECT_EQ(size, 0u);
    uint64_t whole = 0;
    EXPECT_EQ(fsw_getSize64(&whole, p.c_str()), FSW_OK);
    EXPECT_EQ(whole, 0x100000000ull + 10);
    EXPECT_EQ(fsw_getSize64(&whole, path("missing").c_str()), FSW_E_NOENT);
    EXPECT_EQ(whole, 0u);
    EXPECT_EQ(fsw_getSize64(nullptr, p.c_str()), FSW_E_ARG);

    // Just below the limit a size still fits.
    ASSERT_EQ(truncate(p.c_str(), (off_t)0xFFFFFFFFull), 0);
    EXPECT_EQ(fsw_getSize(&size, p.c_str()), FSW_OK);
    EXPECT_EQ(size, 0xFFFFFFFFu);

    // A position past the 32-bit range, reached by seeks of the 32-bit kind.
    fsw_FileHandle h;
    ASSERT_EQ(fsw_open(&h, p.c_str(), FSW_O_READ | FSW_O_EXISTING), FSW_OK);
    for (int i = 0; i < 2; ++i) ASSERT_EQ(fsw_seek(0x7FFFFFFF, 1, &h), FSW_OK);
    uint32_t at = 99;
    EXPECT_EQ(fsw_tell(&at, &h), FSW_OK);
    EXPECT_EQ(at, 0xFFFFFFFEu);
    ASSERT_EQ(fsw_seek(2, 1, &h), FSW_OK);
    EXPECT_EQ(fsw_tell(&at, &h), FSW_E_FBIG);
    EXPECT_EQ(at, 0u);
    EXPECT_EQ(fsw_close(&h), FSW_OK);
}

// A copy that fails half way leaves the previous destination byte for byte;
// a finished one takes the destination's place with its permissions, and
// writes through a link.
TEST_F(FswFile, CopyReplacesTheDestinationOnlyWhenComplete) {
    LogCatcher log;
    writeFile(path("dst"), "the previous destination");
    chmod(path("dst").c_str(), 0640);
    mkdir(path("folder").c_str(), 0755);    // opens for reading, fails on the first read
    EXPECT_EQ(fsw_copy(path("folder").c_str(), path("dst").c_str()), FSW_E_FAIL);
    EXPECT_EQ(readFile(path("dst")), "the previous destination");
    EXPECT_TRUE(log.logged("fsw_copy"));

    writeFile(path("src"), "new bytes");
    EXPECT_EQ(fsw_copy(path("src").c_str(), path("dst").c_str()), FSW_OK);
    EXPECT_EQ(readFile(path("dst")), "new bytes");
    EXPECT_EQ(modeOf(path("dst")), 0640u);

    ASSERT_EQ(symlink("dst", path("link").c_str()), 0);
    writeFile(path("src"), "through the link");
    EXPECT_EQ(fsw_copy(path("src").c_str(), path("link").c_str()), FSW_OK);
    EXPECT_TRUE(isLink(path("link")));
    EXPECT_EQ(readFile(path("dst")), "through the link");

    // What could not be opened for writing before stays refused.
    chmod(path("dst").c_str(), 0444);
    if (access(path("dst").c_str(), W_OK) != 0) {    // not when the tests run as root
        EXPECT_EQ(fsw_copy(path("src").c_str(), path("dst").c_str()), FSW_E_NOENT);
        EXPECT_EQ(readFile(path("dst")), "through the link");
    }
    EXPECT_EQ(fsw_copy(path("src").c_str(), path("folder").c_str()), FSW_E_NOENT);

    // Nothing is left beside the destination.
    int entries = 0;
    for (const auto& e : fs::directory_iterator(root_)) {
        (void)e;
        ++entries;
    }
    EXPECT_EQ(entries, 4);    // dst, folder, link, src
}

TEST_F(FswFile, AttributeWords) {
    const std::string f = path("f"), d = path("d");
    writeFile(f, "x");
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);

    struct Read { const std::string* p; mode_t mode; uint32_t word; };
    const Read reads[] = {
        {&f, 0644, 0x06440001}, {&f, 0444, 0x04440003}, {&f, 0755, 0x07550041},
        {&f, 0640, 0x06400001}, {&d, 0755, 0x075500C0}, {&d, 0555, 0x055500C2},
    };
    for (const Read& r : reads) {
        ASSERT_EQ(chmod(r.p->c_str(), r.mode), 0);
        uint32_t a = 0;
        EXPECT_EQ(fsw_getAttribute(&a, r.p->c_str()), FSW_OK);
        EXPECT_EQ(a, r.word) << std::oct << r.mode;
    }

    struct Set { const std::string* p; uint32_t word; mode_t mode; };
    const Set sets[] = {
        {&f, 0x02, 0444}, {&f, 0x00, 0644}, {&f, 0x40, 0755}, {&f, 0x42, 0555},
        {&f, 0x08, 0644},                           // the hidden bit has no effect
        {&f, 0x06400000, 0640}, {&f, 0x06440001, 0644},
        {&d, 0x80, 0755}, {&d, 0x82, 0555}, {&d, 0x07000080, 0711},
    };
    for (const Set& s : sets) {
        EXPECT_EQ(fsw_setAttribute(s.word, s.p->c_str()), FSW_OK);
        EXPECT_EQ(modeOf(*s.p), s.mode) << std::hex << s.word;
    }

    // A regular file's word written back leaves its mode as it was.
    for (mode_t m : {0600, 0644, 0444, 0750, 0604}) {
        ASSERT_EQ(chmod(f.c_str(), m), 0);
        uint32_t a = 0;
        ASSERT_EQ(fsw_getAttribute(&a, f.c_str()), FSW_OK);
        ASSERT_EQ(fsw_setAttribute(a, f.c_str()), FSW_OK);
        EXPECT_EQ(modeOf(f), m) << std::oct << m;
    }

    uint32_t a = 5;
    EXPECT_EQ(fsw_getAttribute(&a, path("missing").c_str()), FSW_E_NOENT);
    EXPECT_EQ(a, 0u);
    EXPECT_EQ(fsw_setAttribute(0x02, path("missing").c_str()), FSW_E_NOENT);
    EXPECT_EQ(fsw_getAttribute(nullptr, f.c_str()), FSW_E_ARG);
}

// A link is told apart without being followed; the modification time keeps
// its nanoseconds.
TEST_F(FswFile, LinkQueryAndFineModificationTime) {
    const std::string f = path("f"), d = path("d");
    writeFile(f, "x");
    ASSERT_EQ(mkdir(d.c_str(), 0700), 0);
    ASSERT_EQ(symlink("d", path("toDir").c_str()), 0);
    ASSERT_EQ(symlink("f", path("toFile").c_str()), 0);
    ASSERT_EQ(symlink("none", path("dangling").c_str()), 0);
    const struct { std::string name; bool link; } cases[] = {
        {"f", false}, {"d", false}, {"toDir", true}, {"toFile", true}, {"dangling", true},
    };
    for (const auto& c : cases) {
        bool isLink = !c.link;
        EXPECT_EQ(fsw_isSymLink(path(c.name).c_str(), &isLink), FSW_OK) << c.name;
        EXPECT_EQ(isLink, c.link) << c.name;
    }
    bool isLink = true;
    EXPECT_EQ(fsw_isSymLink(path("missing").c_str(), &isLink), FSW_E_NOENT);
    EXPECT_FALSE(isLink);
    EXPECT_EQ(fsw_isSymLink(f.c_str(), nullptr), FSW_E_ARG);

    const struct timespec times[2] = {{1000000000, 123456789}, {1000000000, 987654321}};
    ASSERT_EQ(utimensat(AT_FDCWD, f.c_str(), times, 0), 0);
    int64_t sec = 0;
    uint32_t nsec = 0;
    EXPECT_EQ(fsw_getModifiedTime(path("toFile").c_str(), &sec, &nsec), FSW_OK);
    EXPECT_EQ(sec, 1000000000);
    EXPECT_EQ(nsec, 987654321u);
    EXPECT_EQ(fsw_getModifiedTime(path("dangling").c_str(), &sec, &nsec), FSW_E_NOENT);
    EXPECT_EQ(sec, 0);
    EXPECT_EQ(nsec, 0u);
    EXPECT_EQ(fsw_getModifiedTime(f.c_str(), nullptr, &nsec), FSW_E_ARG);
}

void expectDt(const fsw_DateTime& got, const fsw_DateTime& want) {
    EXPECT_EQ(got.year, want.year);
    EXPECT_EQ(got.month, want.month);
    EXPECT_EQ(got.day, want.day);
    EXPECT_EQ(got.hour, want.hour);
    EXPECT_EQ(got.minute, want.minute);
    EXPECT_EQ(got.second, want.second);
}

TEST_F(FswFile, TimesAreSetInLocalTimeAndReadInUtc) {
    // A zone with summer time, in rule form so no zone files are needed.
    ScopedTz tz("CET-1CEST,M3.5.0,M10.5.0/3");
    const std::string p = path("t");
    writeFile(p, "x");

    struct Row { fsw_DateTime local; fsw_DateTime utc; };
    const Row rows[] = {
        {dt(2021, 7, 15, 12, 0, 0), dt(2021, 7, 15, 10, 0, 0)},      // summer time, UTC+2
        {dt(2021, 1, 15, 12, 0, 0), dt(2021, 1, 15, 11, 0, 0)},      // standard time, UTC+1
        {dt(2021, 1, 1, 0, 30, 15), dt(2020, 12, 31, 23, 30, 15)},
        {dt(2021, 13, 1, 0, 0, 0), dt(2021, 12, 31, 23, 0, 0)},      // month 13 normalised
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.local.year << "-" << (int)r.local.month << "-"
                                        << (int)r.local.day << " " << (int)r.local.hour);
        ASSERT_EQ(fsw_setTimeStamp(&r.local, p.c_str()), FSW_OK);
        fsw_DateTime m{}, c{}, a{}, m2{};
        EXPECT_EQ(fsw_getTimeStamp(&m, p.c_str()), FSW_OK);
        expectDt(m, r.utc);
        EXPECT_EQ(fsw_getDateTime(&c, &a, &m2, p.c_str()), FSW_OK);
        expectDt(a, r.utc);
        expectDt(m2, r.utc);
    }

    // Only the modification record: the access time goes to the epoch.
    const fsw_DateTime mod = dt(2020, 8, 1, 9, 15, 30);
    ASSERT_EQ(fsw_setDateTime(nullptr, nullptr, &mod, p.c_str()), FSW_OK);
    fsw_DateTime a{}, m{};
    ASSERT_EQ(fsw_getDateTime(nullptr, &a, &m, p.c_str()), FSW_OK);
    expectDt(a, dt(1970, 1, 1, 0, 0, 0));
    expectDt(m, dt(2020, 8, 1, 7, 15, 30));
    struct stat st;
    ASSERT_EQ(stat(p.c_str(), &st), 0);
    EXPECT_EQ(st.st_atime, 0);

    // Records refused before anything is set.
    const fsw_DateTime bad[] = {dt(1899, 1, 1, 0, 0, 0), dt(2020, 1, 1, 24, 0, 0),
                                dt(2020, 1, 1, 0, 60, 0), dt(2020, 1, 1, 0, 0, 62)};
    for (const fsw_DateTime& b : bad) {
        EXPECT_EQ(fsw_setTimeStamp(&b, p.c_str()), FSW_E_ARG);
        EXPECT_EQ(fsw_setDateTime(nullptr, &b, &mod, p.c_str()), FSW_E_ARG);
    }
    ASSERT_EQ(fsw_getDateTime(nullptr, nullptr, &m, p.c_str()), FSW_OK);
    expectDt(m, dt(2020, 8, 1, 7, 15, 30));

    // A failing stat leaves the records alone.
    fsw_DateTime keep = dt(1999, 9, 9, 9, 9, 9);
    EXPECT_EQ(fsw_getDateTime(&keep, nullptr, nullptr, path("missing").c_str()), FSW_E_NOENT);
    expectDt(keep, dt(1999, 9, 9, 9, 9, 9));
    EXPECT_EQ(fsw_setTimeStamp(&mod, path("missing").c_str()), FSW_E_NOENT);
}

// Records the hook calls of one test.
struct HookLog {
    std::vector<std::string> calls;
    bool wantAfter = true;
    int32_t openResult = 0;
    const void* openAfterArg = reinterpret_cast<const void*>(1);
};
HookLog* g_log = nullptr;

int32_t beforeHook(const char* name, int* callAfter, const void* arg1) {
    g_log->calls.push_back(std::string("before ") + name + " " + (arg1 ? "arg" : "null"));
    if (g_log->wantAfter) *callAfter = 1;
    return 0;
}

template <int Slot>
int32_t before(int* callAfter, const void* arg1, const void*) {
    return beforeHook(std::to_string(Slot).c_str(), callAfter, arg1);
}

template <int Slot>
int32_t after(int* callAfter, const void* arg1, const void*) {
    EXPECT_EQ(callAfter, nullptr);
    if (Slot == FSW_HOOK_OPEN + 1) g_log->openAfterArg = arg1;
    g_log->calls.push_back("after " + std::to_string(Slot - 1));
    return 0;
}

int32_t openBefore(int* callAfter, const void* arg1, const void*) {
    beforeHook("7", callAfter, arg1);
    return g_log->openResult;
}

class FswHooks : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        g_log = &log_;
        fsw_Hook table[FSW_HOOK_COUNT] = {};
        table[FSW_HOOK_OPEN] = openBefore;
        table[FSW_HOOK_OPEN + 1] = after<FSW_HOOK_OPEN + 1>;
        table[FSW_HOOK_CLOSE] = before<FSW_HOOK_CLOSE>;
        table[FSW_HOOK_CLOSE + 1] = after<FSW_HOOK_CLOSE + 1>;
        table[FSW_HOOK_REMOVE_FILE] = before<FSW_HOOK_REMOVE_FILE>;
        table[FSW_HOOK_REMOVE_FILE + 1] = after<FSW_HOOK_REMOVE_FILE + 1>;
        ASSERT_EQ(fsw_setCallback(table), FSW_OK);
    }
    void TearDown() override {
        const fsw_Hook quiet[FSW_HOOK_COUNT] = {};
        fsw_setCallback(quiet);
        g_log = nullptr;
        TempDir::TearDown();
    }
    HookLog log_;
};

TEST_F(FswHooks, AfterHookOnlyWhenAskedAndOpenCanBeCancelled) {
    const std::string p = path("h");
    fsw_FileHandle h;
    ASSERT_EQ(fsw_open(&h, p.c_str(), 0x42), FSW_OK);
    EXPECT_EQ(log_.openAfterArg, &h);
    ASSERT_EQ(fsw_close(&h), FSW_OK);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"before 7 arg", "after 7", "before 9 arg", "after 9"}));

    log_.calls.clear();
    log_.wantAfter = false;
    ASSERT_EQ(fsw_open(&h, p.c_str(), 0x01), FSW_OK);
    ASSERT_EQ(fsw_close(&h), FSW_OK);
    EXPECT_EQ(log_.calls, (std::vector<std::string>{"before 7 arg", "before 9 arg"}));

    // A negative open before-hook cancels the open and is the result.
    log_.wantAfter = true;
    log_.openResult = (int32_t)0x80000042;
    EXPECT_EQ(fsw_open(&h, path("never").c_str(), 0x42), (kerr_t)0x80000042);
    EXPECT_EQ(h, FSW_NO_FILE);
    EXPECT_FALSE(exists(path("never")));
    EXPECT_EQ(log_.openAfterArg, nullptr);
    EXPECT_EQ(fsw_makeFile(path("never").c_str()), (kerr_t)0x80000042);
    EXPECT_FALSE(exists(path("never")));

    // A failed open hands the after-hook a null handle address.
    log_.openResult = 0;
    log_.openAfterArg = &h;
    EXPECT_EQ(fsw_open(&h, path("missing").c_str(), 0x01), FSW_E_NOENT);
    EXPECT_EQ(log_.openAfterArg, nullptr);

    EXPECT_EQ(fsw_setCallback(nullptr), FSW_E_ARG);
}

TEST_F(FswHooks, TreeRemovalReportsEveryFile) {
    mkdir(path("t").c_str(), 0755);
    mkdir(path("t/s").c_str(), 0755);
    writeFile(path("t/a"), "1");
    writeFile(path("t/s/b"), "2");
    ASSERT_EQ(fsw_removeDir(path("t").c_str(), true), FSW_OK);
    int before = 0, after = 0;
    for (const std::string& c : log_.calls) {
        if (c == "before 35 arg") ++before;
        if (c == "after 35") ++after;
    }
    EXPECT_EQ(before, 2);
    EXPECT_EQ(after, 2);
}

TEST(FswModule, NotOfferedCalls) {
    EXPECT_EQ(fsw_format("vol"), FSW_E_FAIL);
    EXPECT_EQ(fsw_setSemId(3), FSW_E_NOTSUP);
    EXPECT_EQ(fsw_sync(), FSW_OK);
}

}  // namespace

namespace {

// The process's umask for one test, put back at its end.
struct Umask {
    explicit Umask(mode_t m) : before(umask(m)) {}
    ~Umask() { umask(before); }
    mode_t before;
};

}  // namespace

// Files and folders that hold a secret's stored form: owner-only from their
// creation whatever the umask, and older ones narrowed; copies grant no more
// than their source.
TEST_F(FswFile, OwnerOnlyFilesFoldersAndCopies) {
    for (mode_t mask : {(mode_t)0, (mode_t)022, (mode_t)077}) {
        SCOPED_TRACE(testing::Message() << "umask 0" << std::oct << mask);
        Umask hold(mask);
        const std::string secret = path("secret"), folder = path("folder");
        unlink(secret.c_str());
        fsw_FileHandle h = FSW_NO_FILE;
        ASSERT_EQ(fsw_open(&h, secret.c_str(), FSW_O_READ | FSW_O_WRITE | FSW_O_CREATE | FSW_O_OWNER), FSW_OK);
        EXPECT_EQ(modeOf(secret), 0600u) << "at once, before a byte is written";
        EXPECT_EQ(fsw_close(&h), FSW_OK);
        // An older file of others' reading is narrowed when it is written again.
        ASSERT_EQ(chmod(secret.c_str(), 0644), 0);
        ASSERT_EQ(fsw_open(&h, secret.c_str(), FSW_O_WRITE | FSW_O_CREATE | FSW_O_OWNER), FSW_OK);
        EXPECT_EQ(modeOf(secret), 0600u);
        EXPECT_EQ(fsw_close(&h), FSW_OK);

        // A new copy of it is owner-only too; a copy of an open file is as
        // the umask makes it; a replaced destination keeps its permissions.
        const std::string copy = path("copy"), plain = path("plain"), plainCopy = path("plain-copy");
        unlink(copy.c_str());
        unlink(plainCopy.c_str());
        ASSERT_EQ(fsw_copy(secret.c_str(), copy.c_str()), FSW_OK);
        EXPECT_EQ(modeOf(copy), 0600u);
        writeFile(plain, "p");
        ASSERT_EQ(chmod(plain.c_str(), 0644), 0);
        ASSERT_EQ(fsw_copy(plain.c_str(), plainCopy.c_str()), FSW_OK);
        EXPECT_EQ(modeOf(plainCopy), 0666u & ~mask & 0644u);
        ASSERT_EQ(fsw_copy(secret.c_str(), plainCopy.c_str()), FSW_OK);
        EXPECT_EQ(modeOf(plainCopy), 0666u & ~mask & 0644u) << "the destination's own";

        // A folder made owner-only, or narrowed with what it holds directly.
        fs::remove_all(folder);
        ASSERT_EQ(fsw_makeOwnerDir((folder + "/inner").c_str()), FSW_OK);
        EXPECT_EQ(modeOf(folder + "/inner"), 0700u);
        ASSERT_EQ(chmod((folder + "/inner").c_str(), 0755), 0);
        writeFile(folder + "/inner/old.bup", "x");
        ASSERT_EQ(chmod((folder + "/inner/old.bup").c_str(), 0644), 0);
        ASSERT_EQ(mkdir((folder + "/inner/sub").c_str(), 0755), 0);
        ASSERT_EQ(symlink(plain.c_str(), (folder + "/inner/link").c_str()), 0);
        ASSERT_EQ(fsw_makeOwnerDir((folder + "/inner").c_str()), FSW_OK);
        EXPECT_EQ(modeOf(folder + "/inner"), 0700u);
        EXPECT_EQ(modeOf(folder + "/inner/old.bup"), 0600u);
        EXPECT_EQ(modeOf(folder + "/inner/sub"), 0700u);
        EXPECT_EQ(modeOf(plain), 0644u) << "a link's target is not the folder's";
        EXPECT_EQ(fsw_narrowToOwner(path("missing").c_str()), FSW_OK);
        ASSERT_EQ(chmod(plain.c_str(), 0664), 0);
        EXPECT_EQ(fsw_narrowToOwner(plain.c_str()), FSW_OK);
        EXPECT_EQ(modeOf(plain), 0600u);
        unlink(plain.c_str());
    }
}
