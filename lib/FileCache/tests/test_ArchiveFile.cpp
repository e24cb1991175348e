// Archive files: collecting a folder tree, packing, loading, unpacking,
// extracting one entry and streamed reads.
#include <string.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <map>

#include <zlib.h>

#include "FileCache/ArchiveFile.h"
#include "FileCache/MBDFTopBlock.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Drives archives through whole round trips in a scratch folder: a sample tree is collected and
// packed, then loaded by a second object and unpacked, extracted or read as a stream. Results are
// checked from outside the archive code too, by walking the unpacked tree, running diff, and
// inflating the stored bytes with zlib at hand-computed offsets. Further tests cover refused
// loads, stopped runs, names that lead out of the target, entries that cannot be packed, and
// links. An archive object has to be initialized before entries are added, and loaded before
// anything is taken out of it.
const unsigned kArchiveVersion = 0x56020100;

// Every entry below root with what a round trip must keep: kind, content,
// and the read-only and executable bits.
std::map<std::string, std::string> describeTree(const std::string& root) {
    std::map<std::string, std::string> tree;
    for (const auto& e : fs::recursive_directory_iterator(root)) {
        const std::string rel = fs::relative(e.path(), root).string();
        const mode_t mode = modeOf(e.path().string());
        // One write or execute bit of any class is enough, so the comparison does not depend on
        // the umask: 0755 and 0700 both give "wx", 0444 gives "r-".
        const std::string bits = std::string((mode & 0222) ? "w" : "r") + ((mode & 0111) ? "x" : "-");
        tree[rel] = e.is_directory() ? "dir " + bits : "file " + bits + " " + readFile(e.path());
    }
    return tree;
}

// Builds a tree of 12 entries below its root, with nested folders, an empty folder, an empty file,
// an executable, a read-only file and a file in a read-only folder, so that one round trip meets
// these cases together.
class Archives : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        fs::create_directories(path("tree/docs/deep/deeper"));
        fs::create_directories(path("tree/empty"));
        fs::create_directories(path("tree/locked"));
        writeFile(path("tree/readme.txt"), std::string(5000, 'r') + "end");
        writeFile(path("tree/zero"), "");
        // Random bytes hardly shrink under compression, unlike the repeated letters of readme.txt.
        writeBytes(path("tree/docs/random.bin"), randomBytes(70000, 3));
        writeFile(path("tree/docs/deep/deeper/note"), "a note");
        writeFile(path("tree/docs/run.sh"), "#!/bin/sh\necho hi\n");
        chmod(path("tree/docs/run.sh").c_str(), 0755);
        writeFile(path("tree/docs/ro.txt"), "read only");
        chmod(path("tree/docs/ro.txt").c_str(), 0444);
        writeFile(path("tree/locked/inside"), "inside a read-only folder");
        // Comes last, because a folder without write permission would refuse the file just made in
        // it to a user other than root.
        chmod(path("tree/locked").c_str(), 0555);
    }

    // A failed ASSERT returns from this helper only; the calling test runs on.
    void packTree(const std::string& name, int level, unsigned char mask) {
        ArchiveFile a;
        ASSERT_EQ(a.initialize(path("tree").c_str()), 0);
        ASSERT_EQ(a.addAllChildren(), 0);
        ASSERT_EQ(a.pack(root_.c_str(), name.c_str(), "RV8", kArchiveVersion, level, mask, nullptr,
                         nullptr), 0);
    }
};

TEST_F(Archives, CollectingEntries) {
    fs::create_directories(path("small/b"));
    writeFile(path("small/a"), "a");
    writeFile(path("small/b/c"), "c");
    ArchiveFile a;
    ASSERT_EQ(a.initialize(path("small").c_str()), 0);
    // Being initialized is not enough to count as valid.
    EXPECT_FALSE(a.isValid());
    ASSERT_EQ(a.addAllChildren(), 0);
    ASSERT_EQ(a.fileNum(), 3u);
    std::vector<std::string> names;
    for (const auto& e : a) names.push_back(e.name + (e.isDirectory ? "/" : ""));
    // The listing's order, each folder before its contents.
    const auto pos = [&](const std::string& n) { return std::find(names.begin(), names.end(), n) - names.begin(); };
    // For an absent name pos() gives the list's length, 3, so the "less than 3" checks below also
    // prove that the names are there.
    EXPECT_LT(pos("b/"), pos("b/c"));
    EXPECT_LT(pos("a"), 3);
    EXPECT_LT(pos("b/c"), 3);
    // Adding a listed name again succeeds without listing it twice.
    EXPECT_EQ(a.addItem("b", nullptr), 0);
    EXPECT_EQ(a.fileNum(), 3u);
    // The parent folder is passed over: the call succeeds but nothing is added.
    EXPECT_EQ(a.addItem("..", nullptr), 0);
    EXPECT_EQ(a.fileNum(), 3u);

    LogCatcher log;
    EXPECT_EQ(a.addItem("", nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(a.addItem(nullptr, nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(a.addItem("nothing", nullptr), FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[E] AbstractArchiveFile::addItem - cannot read a file attribution! [nothing]"));

    EXPECT_NE(a.find("b/c"), a.end());
    EXPECT_EQ(a.find(nullptr), a.end());
    // Removing a folder takes out its own entry alone, so a second removal finds nothing and
    // fails.
    EXPECT_EQ(a.removeItem("b"), 0);
    EXPECT_NE(a.find("b/c"), a.end());    // the contents stay listed
    EXPECT_EQ(a.removeItem("b"), FCACHE_E_GENERAL);
    EXPECT_EQ(a.clear(), 0);
    EXPECT_EQ(a.fileNum(), 0u);
}

// Pack and unpack give the same tree back at every level and mask.
TEST_F(Archives, PackAndUnpackRoundTrip) {
    const auto original = describeTree(path("tree"));
    // Level 0 stores without compressing, and 10 lies above zlib's highest level of 9 but must
    // still give a readable archive. Mask 0xFF flips each bit. The levels differ from row to row,
    // which gives each row an output folder of its own.
    const struct { int level; unsigned char mask; } rows[] = {{0, 0}, {6, 0}, {10, 0x5A}, {1, 0xFF}};
    for (const auto& r : rows) {
        const std::string what = std::to_string(r.level) + "/" + std::to_string(r.mask);
        packTree("t.rv8a", r.level, r.mask);
        ArchiveFile b;
        ASSERT_EQ(b.load(root_.c_str(), "t.rv8a", "RV8", kArchiveVersion), 0) << what;
        EXPECT_EQ(b.fileNum(), original.size());
        RecordingObserver obs;
        const std::string out = path("out-" + std::to_string(r.level));
        ASSERT_EQ(b.unpack(out.c_str(), nullptr, &obs), 0) << what;
        EXPECT_EQ(describeTree(out), original) << what;
        // An independent look at names and contents; diff does not compare modes, which
        // describeTree() covers.
        const std::string diff = "diff -r '" + path("tree") + "' '" + out + "' >/dev/null 2>&1";
        EXPECT_EQ(std::system(diff.c_str()), 0) << what;

        // One report more than there are entries: the 12 of the sample tree give 13, the last with
        // current at 12 and the finished flag set.
        ASSERT_EQ(obs.reports.size(), original.size() + 1);
        EXPECT_EQ(obs.reports[0].message, "Extracting files...");
        EXPECT_EQ(obs.reports[0].total, original.size());
        // The text is compared exactly, so the observer's message has to keep this spelling.
        EXPECT_EQ(obs.reports.back().message, "Finshed.");
        EXPECT_EQ(obs.reports.back().current, original.size());
        EXPECT_TRUE(obs.reports.back().finished);
        EXPECT_TRUE(obs.errors.empty());
    }
}

// Takes from the calling process root's right to pass over file modes: it
// then meets a read-only folder as any user does, and stays the owner of
// the folders it made (a private TMPDIR above the case's folder among them).
bool dropModeOverride() {
    // Process id 0 means the caller itself. Version 3 of the interface spreads each capability set
    // over two 32-bit words, hence the array below.
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (syscall(SYS_capget, &header, data) != 0) return false;
    // The capability number picks word and bit: CAP_DAC_OVERRIDE is 1 and CAP_DAC_READ_SEARCH is
    // 2, so bits 0x2 and 0x4 of word 0 are cleared. Only the effective set changes, which is the
    // one the kernel checks on file access.
    for (const int cap : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH}) data[cap / 32].effective &= ~(1u << (cap % 32));
    return syscall(SYS_capset, &header, data) == 0;
}

// A read-only folder comes before its contents in the archive; unpacking
// must still write them. Root ignores the folder's mode, so under root the
// unpack runs in a child process without that right.
TEST_F(Archives, ReadOnlyFolderKeepsItsContents) {
    packTree("t.rv8a", 6, 0);
    // Each step has its own number, because under root the result comes back only as the child's
    // exit status: 1 load, 2 unpack, 3 contents, 4 folder mode.
    auto unpack = [this]() {
        ArchiveFile a;
        if (a.load(root_.c_str(), "t.rv8a", nullptr, 0) != 0) return 1;
        if (a.unpack(path("out").c_str(), nullptr, nullptr) != 0) return 2;
        if (readFile(path("out/locked/inside")) != "inside a read-only folder") return 3;
        // The folder has to end up read-only as packed; leaving it writable to let the contents in
        // would not pass.
        return modeOf(path("out/locked")) == 0555 ? 0 : 4;
    };
    if (geteuid() != 0) {
        EXPECT_EQ(unpack(), 0);
        return;
    }
    // The right is given up in a child, so the tests that follow in this process keep it.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit() skips the exit handlers and the fixture's teardown, which belong to the parent;
        // 9 tells a failed capability change from the steps of the unpack.
        if (!dropModeOverride()) _exit(9);
        _exit(unpack());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child killed by a signal has no exit status to read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST_F(Archives, TopBlockAndTwoPacksDifferOnlyInTheUuid) {
    packTree("one", 6, 0x3C);
    packTree("two", 6, 0x3C);
    const Bytes one = readBytes(path("one")), two = readBytes(path("two"));
    ASSERT_EQ(one.size(), two.size());
    // The header of the top block takes 36 bytes; UUID_OFFSET counts from the start of the option
    // behind it.
    const size_t uuidAt = 36 + MBDFTopBlock::UUID_OFFSET;
    // Equality at the other offsets shows that packing an unchanged tree repeats the order of
    // entries and the compressed streams exactly.
    for (size_t i = 0; i < one.size(); ++i) {
        if (i < uuidAt || i >= uuidAt + 16) {
            ASSERT_EQ(one[i], two[i]) << "offset " << i;
        }
    }
    EXPECT_NE(Bytes(one.begin() + uuidAt, one.begin() + uuidAt + 16),
              Bytes(two.begin() + uuidAt, two.begin() + uuidAt + 16));
    EXPECT_NE(Bytes(one.begin() + uuidAt, one.begin() + uuidAt + 16), Bytes(16, 0));

    ArchiveFile a;
    // A null product name and version 0 leave both unchecked.
    ASSERT_EQ(a.load(root_.c_str(), "one", nullptr, 0), 0);
    EXPECT_EQ(a.fileType(), "Archive");
    EXPECT_EQ(a.productName(), "RV8");
    EXPECT_EQ(a.productVersion(), kArchiveVersion);
    EXPECT_TRUE(a.isSameFileType("Archive"));
    EXPECT_TRUE(a.checkValidity(root_.c_str(), "one"));
}

// The bytes of a compressed entry, taken out of the archive file, inflate
// with zlib to the masked file; level 0 with mask 0 stores them unchanged.
TEST_F(Archives, StoredBytesOfAnEntry) {
    const Bytes content = readBytes(path("tree/docs/random.bin"));
    for (int level : {0, 6}) {
        for (unsigned char mask : {0x00, 0x81}) {
            ArchiveFile a;
            ASSERT_EQ(a.initialize(path("tree").c_str()), 0);
            ASSERT_EQ(a.addItem("docs/random.bin", nullptr), 0);
            ASSERT_EQ(a.pack(root_.c_str(), "one.rv8a", "RV8", kArchiveVersion, level, mask, nullptr,
                             nullptr), 0);
            const Bytes file = readBytes(path("one.rv8a"));
            // The top block is a 36-byte header and a 36-byte option, with no data.
            size_t at = 72;    // the only data block
            auto u32 = [&](size_t p) {
                return (unsigned)file[p] << 24 | (unsigned)file[p + 1] << 16 |
                       (unsigned)file[p + 2] << 8 | file[p + 3];
            };
            ASSERT_EQ(std::string(file.begin() + (long)at, file.begin() + (long)at + 5), "#FILE");
            // Both sizes follow the 24 bytes of tag and sub-tag, high byte first, and count no
            // padding.
            const unsigned opt = u32(at + 24), dat = u32(at + 28);
            // Inside the option, the mask is byte 3 and the attributes start at byte 4, as in
            // fileOption().
            const unsigned attributes = u32(at + 36 + 4);
            EXPECT_EQ(file[at + 36 + 3], mask);
            // Bit 0x08 of the attributes marks compressed data.
            EXPECT_EQ((attributes & 0x08) != 0, level > 0);
            // Rounds the option up to a multiple of 4. With 8 fixed bytes and the 15 of the name,
            // 23 becomes 24 and the data starts at 72 + 36 + 24 = 132.
            const size_t dataAt = at + 36 + ((opt + 3) & ~3u);
            Bytes stored(file.begin() + (long)dataAt, file.begin() + (long)(dataAt + dat));
            Bytes want = content;
            // The mask goes on before compression, so inflating gives masked bytes, not the plain
            // file.
            for (auto& c : want) c ^= mask;
            if (level == 0) {
                EXPECT_EQ(dat, content.size());
                EXPECT_EQ(stored, want);
                if (mask == 0) {
                    EXPECT_EQ(stored, content);
                }
            } else {
                // The 16 spare bytes let a stream that inflates to slightly too much show up as a
                // difference in contents. n goes in as the room and comes back as the length.
                Bytes plain(content.size() + 16);
                uLongf n = plain.size();
                ASSERT_EQ(uncompress(plain.data(), &n, stored.data(), stored.size()), Z_OK);
                plain.resize(n);
                EXPECT_EQ(plain, want);
            }
            EXPECT_EQ(file.size(), dataAt + ((dat + 3) & ~3u) + 36);    // then the end block
        }
    }
}

TEST_F(Archives, LoadChecks) {
    packTree("t", 6, 0);
    ArchiveFile a;
    // The product name must match as a whole; sharing the first three letters is not enough.
    EXPECT_EQ(a.load(root_.c_str(), "t", "RV8S", 0), FCACHE_E_GENERAL);
    EXPECT_FALSE(a.container().isValid());
    // One step above the packed version is already refused, and the failed load leaves no valid
    // container behind.
    EXPECT_EQ(a.load(root_.c_str(), "t", "RV8", kArchiveVersion + 1), FCACHE_E_GENERAL);
    EXPECT_FALSE(a.container().isValid());
    EXPECT_EQ(a.load(root_.c_str(), "missing", nullptr, 0), FCACHE_E_GENERAL);
    EXPECT_EQ(a.load(root_.c_str(), nullptr, nullptr, 0), FCACHE_E_GENERAL);
    ASSERT_EQ(a.load(root_.c_str(), "t", nullptr, 0), 0);
    const unsigned entries = a.fileNum();
    EXPECT_GT(entries, 0u);

    // Another file type is no archive; the entries stay as they were.
    MBDF scene;
    const unsigned char id[16] = {9};
    scene.initialize("Scene", "RV8", kArchiveVersion, id, 16);
    ASSERT_EQ(scene.writeAll(path("scene").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(a.load(root_.c_str(), "scene", nullptr, 0), FCACHE_E_GENERAL);
    // The entry list and the container part ways here: the failed load keeps the first and empties
    // the second, so the unpack below has nothing to read from.
    EXPECT_EQ(a.fileNum(), entries);
    EXPECT_EQ(a.unpack(path("x").c_str(), nullptr, nullptr), FCACHE_E_GENERAL);    // cleared
}

TEST_F(Archives, StopBeforeUnpacking) {
    packTree("t", 6, 0);
    ArchiveFile a;
    ASSERT_EQ(a.load(root_.c_str(), "t", nullptr, 0), 0);
    // Raised before the call, so it is seen before the first entry is written.
    volatile bool stop = true;
    RecordingObserver obs;
    // Being stopped is not an error: the call returns 0, and only the "Aborted." report tells it
    // from a finished run.
    EXPECT_EQ(a.unpack(path("out").c_str(), &stop, &obs), 0);
    ASSERT_EQ(obs.reports.size(), 1u);
    EXPECT_EQ(obs.reports[0].message, "Aborted.");
    EXPECT_TRUE(obs.reports[0].finished);
    EXPECT_FALSE(exists(path("out")));

    // A pack stopped before writing leaves the previous archive in place.
    const Bytes before = readBytes(path("t"));
    ArchiveFile b;
    b.initialize(path("tree").c_str());
    b.addAllChildren();
    EXPECT_EQ(b.pack(root_.c_str(), "t", "RV8", kArchiveVersion, 0, 0, &stop, nullptr), 0);
    EXPECT_EQ(readBytes(path("t")), before);
}

TEST_F(Archives, ExtractAndStreamedReads) {
    packTree("t", 6, 0x42);
    ArchiveFile a;
    ASSERT_EQ(a.load(root_.c_str(), "t", "RV8", 0), 0);
    // extract() does not make missing parent folders, so they are prepared here; the later
    // extraction into "two" goes without them and fails.
    fs::create_directories(path("one/docs/deep/deeper"));
    ASSERT_EQ(a.extract(path("one").c_str(), "docs/deep/deeper/note", nullptr), 0);
    EXPECT_EQ(readFile(path("one/docs/deep/deeper/note")), "a note");
    EXPECT_EQ(a.extract(path("one").c_str(), "no/such/entry", nullptr), FCACHE_E_NOT_FOUND);
    EXPECT_EQ(a.extract(path("one").c_str(), nullptr, nullptr), FCACHE_E_ARGUMENT);
    // Its folder does not exist in the target: the entry cannot be written.
    RecordingObserver obs;
    EXPECT_EQ(a.extract(path("two").c_str(), "docs/run.sh", &obs), FCACHE_E_DATA);
    ASSERT_EQ(obs.errors.size(), 1u);
    // The observer gets the general code, while the caller gets FCACHE_E_DATA for the same
    // failure.
    EXPECT_EQ(obs.errors[0].code, 0x80000000u);
    EXPECT_EQ(obs.errors[0].path, "docs/run.sh");    // below the base folder, none here

    ArchiveReadHandle* h = nullptr;
    EXPECT_EQ(a.fopen(&h, "no/such/entry"), FCACHE_E_NOT_FOUND);
    EXPECT_EQ(h, nullptr);
    EXPECT_EQ(a.fopen(nullptr, "docs/random.bin"), FCACHE_E_ARGUMENT);
    EXPECT_EQ(a.fopen(&h, "docs"), FCACHE_E_DATA);    // a directory has no bytes
    EXPECT_EQ(h, nullptr);
    ASSERT_EQ(a.fopen(&h, "docs/random.bin"), 0);
    ASSERT_NE(h, nullptr);
    // A copy of the live handle is offered, so h stays at hand whatever the call does to its
    // argument.
    ArchiveReadHandle* other = h;
    EXPECT_EQ(a.fopen(&other, "zero"), FCACHE_E_ARGUMENT);    // already holds a handle

    ArchiveFile b;
    ASSERT_EQ(b.load(root_.c_str(), "t", nullptr, 0), 0);
    char buf[4096];
    unsigned got = 0;
    // A handle belongs to the archive object that opened it; having loaded the same file does not
    // help. The refused calls must not disturb it, as the loop below still reads from the first
    // byte.
    EXPECT_EQ(b.fread(buf, &got, sizeof buf, h), FCACHE_E_ARGUMENT);    // another archive's handle
    EXPECT_EQ(b.fclose(h), FCACHE_E_ARGUMENT);

    Bytes all;
    for (;;) {
        // The end is told by a count of zero, not by the result, which may be positive without
        // being a failure. 70000 is 210 * 333 + 70, so the last piece is a short one.
        ASSERT_GE(a.fread(buf, &got, 333, h), 0);
        if (got == 0) break;
        all.insert(all.end(), buf, buf + got);
    }
    EXPECT_EQ(all, readBytes(path("tree/docs/random.bin")));
    EXPECT_EQ(a.fclose(h), 0);

    // An empty file keeps the compressed bit with no stream: it reads as empty.
    h = nullptr;
    ASSERT_EQ(a.fopen(&h, "zero"), 0);
    // A value the read cannot leave by chance, to prove that it stores the count.
    got = 99;
    EXPECT_EQ(a.fread(buf, &got, sizeof buf, h), 0);
    EXPECT_EQ(got, 0u);
    EXPECT_EQ(a.fclose(h), 0);
    EXPECT_EQ(a.fclose(nullptr), FCACHE_E_ARGUMENT);
}

// A stored name that would leave the target folder stops the unpack; nothing
// is written outside it.
TEST_F(Archives, HostileNamesAreRefused) {
    LogCatcher log;
    MBDFFileBlock::useThisBlock();
    fs::create_directories(path("target"));
    fs::create_directories(path("elsewhere"));
    // Makes "link/x" look like a path inside the target, although it would be written to the other
    // folder.
    ASSERT_EQ(symlink(path("elsewhere").c_str(), path("target/link").c_str()), 0);
    // A zero byte inside a name would have it written as "cut".
    const std::string names[] = {"../escape", "ok/../../escape", path("elsewhere/abs"), "link/x",
                                 std::string("cut\0name", 8)};
    // The last name is built with its length, 3 + 1 + 4 = 8; without it the string would end at
    // the zero byte.
    for (const std::string& name : names) {
        MBDF m;
        const unsigned char id[16] = {1};
        m.initialize("Archive", "RV8", kArchiveVersion, id, 16);
        MBDFFileBlock b;
        unsigned consumed = 0;
        // The block is made by hand to bring the name into the archive unaltered. Mask 0 leaves
        // the name readable, and attributes 0 mark the data as uncompressed.
        const Bytes bytes = block("#FILE", 12, "", fileOption(name, 0, 0), toBytes("evil"));
        ASSERT_EQ(b.initialize(bytes.data(), (unsigned)bytes.size(), consumed), 0);
        m.insertBlock(MBDF::BLOCKINDEX_TAIL, b);
        ASSERT_EQ(m.writeAll(path("evil.rv8a").c_str(), nullptr, nullptr), 0);

        ArchiveFile a;
        ASSERT_EQ(a.load(root_.c_str(), "evil.rv8a", nullptr, 0), 0);
        RecordingObserver obs;
        EXPECT_EQ(a.unpack(path("target").c_str(), nullptr, &obs), FCACHE_E_GENERAL) << name;
        ASSERT_EQ(obs.errors.size(), 1u);
        EXPECT_EQ(obs.errors[0].code, 0x80000000u);
        // extract() takes a C string, which would end at the zero byte and ask for "cut" instead.
        if (name.find('\0') == std::string::npos) {
            EXPECT_EQ(a.extract(path("target").c_str(), name.c_str(), nullptr), FCACHE_E_DATA);
        }
    }
    EXPECT_EQ(listDir(path("elsewhere")), std::vector<std::string>());
    EXPECT_FALSE(exists(path("escape")));
    // Checked after the whole round of names: the link made above is still the only thing in the
    // target.
    EXPECT_EQ(listDir(path("target")), std::vector<std::string>{"link"});
}

TEST_F(Archives, PackFailuresStillWriteTheRest) {
    LogCatcher log;
    ArchiveFile a;
    ASSERT_EQ(a.initialize(path("tree").c_str()), 0);
    // _addItem() takes the folder flag from the caller and does not look at the disk, so entries
    // can be listed that fail only when they are packed.
    ASSERT_EQ(a._addItem(false, "readme.txt", nullptr), 0);
    ASSERT_EQ(a._addItem(false, "vanished", nullptr), 0);
    ASSERT_EQ(a._addItem(true, "zero", nullptr), 0);    // listed as a folder, is a file
    // The result reports the failures, yet the archive is written with the one entry that could be
    // read.
    EXPECT_EQ(a.pack(root_.c_str(), "partial", "RV8", kArchiveVersion, 6, 0, nullptr, nullptr),
              FCACHE_E_GENERAL);
    EXPECT_TRUE(log.logged("[E] AbstractArchiveFile::save - cannot add [vanished] file!"));
    EXPECT_TRUE(log.logged("[E] AbstractArchiveFile::save - cannot add [zero] directory!"));
    EXPECT_TRUE(log.logged("[E] AbstractArchiveFile::save - cannot write archive file [partial]!"));
    EXPECT_GE(log.breaks, 1);
    ArchiveFile b;
    ASSERT_EQ(b.load(root_.c_str(), "partial", nullptr, 0), 0);
    ASSERT_EQ(b.fileNum(), 1u);
    EXPECT_EQ(b.begin()->name, "readme.txt");
    EXPECT_EQ(a.pack(root_.c_str(), nullptr, "RV8", kArchiveVersion, 6, 0, nullptr, nullptr),
              FCACHE_E_GENERAL);
}

// A link back to a parent folder must not be collected again and again: a
// link to a folder is skipped, a link to a file packs the file's contents.
TEST_F(Archives, LinksToFoldersAreNotFollowed) {
    fs::create_directories(path("cycle/sub"));
    writeFile(path("cycle/sub/data"), "data");
    // From cycle/sub, ".." is cycle itself, so following this link would never come to an end.
    ASSERT_EQ(symlink("..", path("cycle/sub/up").c_str()), 0);
    ASSERT_EQ(symlink(".", path("cycle/self").c_str()), 0);
    ASSERT_EQ(symlink("sub/data", path("cycle/alias").c_str()), 0);
    LogCatcher log;
    ArchiveFile a;
    ASSERT_EQ(a.initialize(path("cycle").c_str()), 0);
    ASSERT_EQ(a.addAllChildren(), 0);
    std::vector<std::string> names;
    for (const auto& e : a) names.push_back(e.name + (e.isDirectory ? "/" : ""));
    std::sort(names.begin(), names.end());
    // "alias" is listed like a plain file; "up" and "self" are missing.
    EXPECT_EQ(names, (std::vector<std::string>{"alias", "sub/", "sub/data"}));
    EXPECT_TRUE(log.logged("[W] AbstractArchiveFile::addItem - a link to a folder is not followed! [sub/up]"));
    EXPECT_TRUE(log.logged("[W] AbstractArchiveFile::addItem - a link to a folder is not followed! [self]"));
    // Skipping is no failure, so the result is 0 and the count stays at 3.
    EXPECT_EQ(a.addItem("self", nullptr), 0);    // named on its own, it is skipped too
    EXPECT_EQ(a.fileNum(), 3u);

    ASSERT_EQ(a.pack(root_.c_str(), "cycle.rv8a", "RV8", kArchiveVersion, 6, 0, nullptr, nullptr), 0);
    ArchiveFile b;
    ASSERT_EQ(b.load(root_.c_str(), "cycle.rv8a", nullptr, 0), 0);
    fs::create_directories(path("out"));
    ASSERT_EQ(b.unpack(path("out").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(listDir(path("out")), (std::vector<std::string>{"alias", "sub"}));
    // Unpacking gives an independent copy, not a link to sub/data.
    EXPECT_FALSE(fs::is_symlink(path("out/alias")));
    EXPECT_EQ(readFile(path("out/alias")), "data");
    EXPECT_EQ(listDir(path("out/sub")), std::vector<std::string>{"data"});
}

}  // namespace
