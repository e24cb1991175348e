// Archives, containers and INI files from outside that are damaged, inflate
// without bound or are 4 GiB and more: each ends with an error code and a log
// line, the file it would have replaced byte for byte as it was, and nothing
// left behind. The large files are sparse, so they take no disk space.
#include <sys/stat.h>
#include <unistd.h>

#include <zlib.h>

#include "FileCache/ArchiveFile.h"
#include "FileCache/FileAccessor.h"
#include "FileCache/FirmwareArchiveFile.h"
#include "FileCache/FirmwareHolder.h"
#include "FileCache/IniFile.h"
#include "FileCache/fcache_status.h"
#include "dbgc/DataLogger.h"
#include "dbgc/LogBackend.h"
#include "filecache_test_util.h"
#include "oswrap/oswrap.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

const unsigned long long kFourGiB = 0x100000000ull;

Bytes deflated(const Bytes& plain) {
    uLongf n = compressBound(plain.size());
    Bytes out(n);
    EXPECT_EQ(compress2(out.data(), &n, plain.data(), plain.size(), 6), Z_OK);
    out.resize(n);
    return out;
}

struct Entry {
    std::string name;
    Bytes stored;       // as it goes into the block
    bool compressed;
};

Entry plainEntry(const std::string& name, const std::string& text) {
    return Entry{name, toBytes(text), false};
}

Entry deflatedEntry(const std::string& name, const Bytes& plain) {
    return Entry{name, deflated(plain), true};
}

// The stream cut in half, as a broken copy or transfer leaves it.
Entry cutEntry(const std::string& name, const Bytes& plain) {
    Entry e = deflatedEntry(name, plain);
    e.stored.resize(e.stored.size() / 2);
    return e;
}

// File blocks, or firmware blocks (target "T", version "V1", mask 0).
Bytes archiveBytes(const std::vector<Entry>& entries, bool firmware = false) {
    Bytes all = topBlock("Archive", "RV8", 0x56010000, Bytes(16, 7));
    for (const Entry& e : entries) {
        Bytes option = fileOption(e.name, e.compressed ? 0x08 : 0, 0);
        if (firmware) option = concat({option, Bytes{0, 'T', 0, 'V', '1', 0}});
        all = concat({all, block(firmware ? "#FIRMWARE" : "#FILE", 12, "", option, e.stored)});
    }
    return concat({all, endBlock()});
}

class DamagedAndLarge : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        MBDFFileBlock::useThisBlock();
        MBDFFirmwareBlock::useThisBlock();
        fs::create_directories(path("target"));
    }
    // Writes the archive and loads it.
    void load(AbstractArchiveFile& a, const std::vector<Entry>& entries, bool firmware = false) {
        writeBytes(path("in.rv8a"), archiveBytes(entries, firmware));
        ASSERT_EQ(a.load(root_.c_str(), "in.rv8a", nullptr, 0), 0);
    }
    // A sparse file of the given size that begins with head.
    void sparse(const std::string& p, const Bytes& head, unsigned long long size) {
        writeBytes(p, head);
        ASSERT_EQ(truncate(p.c_str(), (off_t)size), 0);
    }
};

const std::string kKeep = "twenty bytes of keep";    // the good file a target holds

// Fault: a damaged compressed entry used to empty the file it was to replace.
TEST_F(DamagedAndLarge, DamagedEntryKeepsTheFileItWouldReplace) {
    const Bytes plain = randomBytes(50000, 5);
    struct Case {
        const char* what;
        Entry entry;
    } cases[] = {
        {"stream cut in half", cutEntry("keep.txt", plain)},
        {"stream of garbage", Entry{"keep.txt", randomBytes(3000, 9), true}},
    };
    for (bool firmware : {false, true}) for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + (firmware ? ", firmware block" : ", file block"));
        writeFile(path("target/keep.txt"), kKeep);
        ArchiveFile files;
        FirmwareArchiveFile images;
        AbstractArchiveFile& a = firmware ? static_cast<AbstractArchiveFile&>(images) : files;
        load(a, {c.entry}, firmware);
        ASSERT_EQ(a.fileNum(), 1u);
        {
            LogCatcher log;
            RecordingObserver obs;
            EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, &obs), FCACHE_E_GENERAL);
            ASSERT_EQ(obs.errors.size(), 1u);
            EXPECT_TRUE(log.logged("keep.txt"));
        }
        EXPECT_EQ(readFile(path("target/keep.txt")), kKeep);
        {
            LogCatcher log;
            EXPECT_EQ(a.extract(path("target").c_str(), "keep.txt", nullptr), FCACHE_E_DATA);
            EXPECT_TRUE(log.logged("keep.txt"));
        }
        EXPECT_EQ(readFile(path("target/keep.txt")), kKeep);
        EXPECT_EQ(listDir(path("target")), std::vector<std::string>{"keep.txt"});

        // A streamed read of it fails the same way.
        ArchiveReadHandle* h = nullptr;
        ASSERT_EQ(a.fopen(&h, "keep.txt"), 0);
        unsigned char buf[4096];
        unsigned got = 0;
        kerr_t rc = 0;
        for (int i = 0; i < 100 && rc == 0; ++i) {
            rc = a.fread(buf, &got, sizeof buf, h);
            if (rc == 0 && got == 0) break;
        }
        EXPECT_EQ(rc, FCACHE_E_DATA);
        (void)a.fclose(h);
    }
}

// A failure half way through an unpack leaves every earlier target new and
// every later one old; none is cut.
TEST_F(DamagedAndLarge, FailureHalfWayLeavesEveryTargetWhole) {
    const Bytes fresh = randomBytes(40000, 1);
    for (const char* n : {"a.bin", "b.bin", "c.bin"}) writeFile(path("target/") + n, kKeep);
    ArchiveFile a;
    load(a, {deflatedEntry("a.bin", fresh), cutEntry("b.bin", randomBytes(40000, 2)),
             deflatedEntry("c.bin", randomBytes(40000, 3))});
    LogCatcher log;
    EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(readBytes(path("target/a.bin")), fresh);
    EXPECT_EQ(readFile(path("target/b.bin")), kKeep);
    EXPECT_EQ(readFile(path("target/c.bin")), kKeep);
    EXPECT_EQ(listDir(path("target")), (std::vector<std::string>{"a.bin", "b.bin", "c.bin"}));
}

// Fault: nothing bounded inflation. The limit of one unpack counts every
// entry's bytes; the entry that passes it fails and leaves its target.
TEST_F(DamagedAndLarge, InflationIsBoundedPerUnpack) {
    EXPECT_EQ(AbstractArchiveFile::DEFAULT_UNPACK_LIMIT, 4ull << 30);
    const Bytes zeros(3 << 20, 0);    // 3 MiB from a few kilobytes
    writeFile(path("target/bomb.bin"), kKeep);
    {
        ArchiveFile a;
        load(a, {deflatedEntry("bomb.bin", zeros)});
        EXPECT_LT(a.container().size(), 20000u);
        EXPECT_EQ(a.unpackLimit(), AbstractArchiveFile::DEFAULT_UNPACK_LIMIT);
        a.setUnpackLimit(1 << 20);
        LogCatcher log;
        EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, nullptr), FCACHE_E_GENERAL);
        EXPECT_TRUE(log.logged("bomb.bin"));
        EXPECT_EQ(readFile(path("target/bomb.bin")), kKeep);
        EXPECT_EQ(listDir(path("target")), std::vector<std::string>{"bomb.bin"});
        EXPECT_EQ(a.extract(path("target").c_str(), "bomb.bin", nullptr), FCACHE_E_DATA);
        EXPECT_EQ(readFile(path("target/bomb.bin")), kKeep);

        // Within the default limit the same entry unpacks whole.
        a.setUnpackLimit(AbstractArchiveFile::DEFAULT_UNPACK_LIMIT);
        EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, nullptr), 0);
        EXPECT_EQ(readBytes(path("target/bomb.bin")), zeros);
    }

    // The limit is for the whole unpack, stored entries included; exactly
    // the limit still passes.
    const Bytes part(600000, 'p');
    for (const char* n : {"one", "two"}) writeFile(path("target/") + n, kKeep);
    ArchiveFile a;
    load(a, {deflatedEntry("one", part), plainEntry("two", std::string(600000, 'q'))});
    a.setUnpackLimit(1000000);
    LogCatcher log;
    EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(readBytes(path("target/one")), part);
    EXPECT_EQ(readFile(path("target/two")), kKeep);
    a.setUnpackLimit(1200000);
    EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(readFile(path("target/two")), std::string(600000, 'q'));
}

// Fault: sizes of 4 GiB and more wrapped to 32 bits. A valid archive with 4
// GiB of zeros behind it read as valid, though the same with a short tail is
// refused.
TEST_F(DamagedAndLarge, ContainerOfFourGiBAndMoreIsRefused) {
    const Bytes valid = archiveBytes({plainEntry("a.txt", "hello")});
    const std::string p = path("big.rv8a");
    sparse(p, valid, kFourGiB + valid.size());

    uint64_t whole = 0;
    EXPECT_EQ(FileAccessor::size64(p.c_str(), whole), 0);
    EXPECT_EQ(whole, kFourGiB + valid.size());
    EXPECT_EQ(FileAccessor::size(p.c_str()), 0u);

    LogCatcher log;
    EXPECT_FALSE(MBDF::checkValidity(p.c_str()));
    MBDF m;
    RecordingObserver obs;
    EXPECT_EQ(m.readAll(p.c_str(), false, nullptr, &obs), FSW_E_FBIG);
    ASSERT_EQ(obs.errors.size(), 1u);
    EXPECT_EQ(obs.errors[0].code, (unsigned)FSW_E_FBIG);
    ArchiveFile a;
    EXPECT_EQ(a.load(root_.c_str(), "big.rv8a", nullptr, 0), FCACHE_E_GENERAL);
    EXPECT_FALSE(a.container().isValid());
    EXPECT_TRUE(log.logged("big.rv8a"));

    // The same archive with a short tail: refused by the structure check too.
    sparse(p, valid, valid.size() + 100);
    EXPECT_FALSE(MBDF::checkValidity(p.c_str()));
    sparse(p, valid, valid.size());
    EXPECT_TRUE(MBDF::checkValidity(p.c_str()));
}

// Fault: the size went to the log as "%llu", which the program's formatter
// does not take: it read the 64-bit size as the path's pointer, and a
// container of 4 GiB and more from a peer or a stick crashed the program.
// Read here through the program's own log backend, as the console reads it.
TEST_F(DamagedAndLarge, ContainerOfFourGiBIsRefusedThroughTheProgramsOwnLog) {
    const std::string p = path("big.rv8s");
    sparse(p, archiveBytes({plainEntry("a.txt", "hello")}), kFourGiB + 16);
    // The logger's locks are the OS layer's: the case starts it and ends it,
    // so the next case (or a repeat) starts from none.
    struct OsLayer {
        const kerr_t started = oswrap_init();
        ~OsLayer() {
            if (started == 0) (void)oswrap_exit();
        }
    } os;
    ASSERT_EQ(os.started, 0);
    DBGC::DataLogger& logger = *DBGC::DataLogger::getInstance();
    ASSERT_EQ(logger.initialize(0, 300, 1000), 0);
    KLIB::ILogBackend* previous = DBGC::installLogBackend();

    EXPECT_FALSE(MBDF::checkValidity(p.c_str()));
    MBDF m;
    EXPECT_EQ(m.readAll(p.c_str(), false, nullptr, nullptr), FSW_E_FBIG);
    std::vector<DBGC::LogRecord> records;
    EXPECT_EQ(logger.copyAll(DBGC::LOG_CATEGORY_ALL, records), 0);
    (void)KLIB::SetLogBackend(previous);
    (void)logger.finalize();
    size_t named = 0;
    for (const DBGC::LogRecord& r : records)
        named += std::string(r.message).find("file too large (4294967312 bytes) [" + p + "]") != std::string::npos;
    EXPECT_EQ(named, 2u) << "one line each for the check and the read";
}

// A file of another kind under a container's name (a peer's ".rv8s" that is
// no scene): refused with its name in the log, and no debug break.
TEST_F(DamagedAndLarge, FileOfAnotherKindIsRefusedByName) {
    const struct {
        const char* what;
        Bytes bytes;
    } cases[] = {
        {"text: its first block's sizes read as huge", toBytes(std::string(200, 'x'))},
        {"shorter than a block header", toBytes("RV8S")},
        {"a top block, then text", concat({topBlock("Scene", "RV8", 0x56010000, Bytes(16, 7)),
                                           toBytes(std::string(100, 'y'))})},
    };
    for (const auto& c : cases) {
        writeBytes(path("x.rv8s"), c.bytes);
        LogCatcher log;
        MBDF m;
        EXPECT_EQ(m.readAll(path("x.rv8s").c_str(), true, nullptr, nullptr), FCACHE_E_DATA) << c.what;
        EXPECT_TRUE(log.logged("[" + path("x.rv8s") + "] is no container file")) << c.what;
        EXPECT_EQ(log.breaks, 0) << c.what;
    }
}

// Fault: an INI file of 2^32 + 10 bytes read as its first 10 bytes.
TEST_F(DamagedAndLarge, IniFileOfFourGiBAndMoreIsRefused) {
    const std::string p = path("Setting.ini");
    sparse(p, toBytes("[A]\nk = v\n"), kFourGiB + 10);
    IniFile ini;
    ASSERT_EQ(ini.initialize(nullptr, VDirTreeItem::ITEM_FILE, p.c_str()), 0);
    ASSERT_EQ(ini.addItem("Keep", "me", "1"), 0);
    LogCatcher log;
    EXPECT_EQ(ini.readAll(), FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("Setting.ini"));
    EXPECT_STREQ(ini.item("Keep", "me", "gone"), "1");    // the items stay as they were
    EXPECT_STREQ(ini.item("A", "k", "absent"), "absent");

    uint64_t whole = 0;
    EXPECT_EQ(ini.size64(whole), 0);
    EXPECT_EQ(whole, kFourGiB + 10);
    EXPECT_EQ(ini.size(), 0u);

    sparse(p, toBytes("[A]\nk = v\n"), 10);
    EXPECT_EQ(ini.readAll(), 0);
    EXPECT_STREQ(ini.item("A", "k", "absent"), "v");
}

// What packs or loads a whole file refuses one of 4 GiB and more instead of
// storing a cut or an empty copy of it.
TEST_F(DamagedAndLarge, FilesOfFourGiBAndMoreAreNotPackedOrLoaded) {
    fs::create_directories(path("tree"));
    writeFile(path("tree/small"), "small");
    sparse(path("tree/huge"), toBytes("head"), kFourGiB + 4);

    MBDFFileBlock b;
    LogCatcher log;
    EXPECT_EQ(b.initialize(nullptr, false, path("tree").c_str(), "huge", false, 0, 0, nullptr),
              FSW_E_FBIG);
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(b.initialize(nullptr, false, path("tree").c_str(), "huge", true, 6, 0, nullptr),
              FSW_E_FBIG);
    EXPECT_TRUE(log.logged("huge"));

    ArchiveFile a;
    ASSERT_EQ(a.initialize(path("tree").c_str()), 0);
    ASSERT_EQ(a.addAllChildren(), 0);
    EXPECT_EQ(a.pack(root_.c_str(), "out.rv8a", "RV8", 1, 6, 0, nullptr, nullptr),
              FCACHE_E_GENERAL);
    ArchiveFile back;
    ASSERT_EQ(back.load(root_.c_str(), "out.rv8a", nullptr, 0), 0);    // the rest is packed
    ASSERT_EQ(back.fileNum(), 1u);
    EXPECT_EQ(back.begin()->name, "small");

    // A firmware image is never held cut.
    fs::create_directories(path("fw"));
    sparse(path("fw/RV8_V130.bin"), toBytes("image"), kFourGiB + 5);
    FirmwareHolder holder;
    EXPECT_EQ(holder.load(path("fw").c_str(), "RV8_", "bin"), 0);
    EXPECT_FALSE(holder.isValid(nullptr));
    EXPECT_EQ(holder.size(), 0u);
}

}  // namespace
