// File and firmware blocks: making them from disk, the stored bytes, export
// below a folder, streamed reads and the names a block may write.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>


#include <zlib.h>

#include "FileCache/MBDF.h"
#include "FileCache/MBDFFileBlock.h"
#include "FileCache/MBDFFirmwareBlock.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Builds file and firmware blocks from a source folder, writes them into containers and checks
// both the stored bytes and every route back to a file. The expected bytes are worked out apart
// from the library: the scramble mask is a plain XOR, which undoes itself when applied twice, zlib
// inflates the data, and the container is walked by offset. Blocks with hostile names or broken
// data are parsed from raw bytes, since making them from disk would not give them. Streamed calls
// depend on the accessor standing at the start of the block, so tests position it again before
// each new pass.
Bytes masked(Bytes b, unsigned char mask) {
    for (auto& c : b) c ^= mask;
    return b;
}

// One data block of a container file, taken out by walking the layout.
struct StoredBlock {
    std::string tag;
    // The length as the header declares it, without padding; option below holds the padded bytes,
    // so a test can check the padding too.
    unsigned optionSize = 0;
    Bytes option;
    Bytes data;
};

// Returns the block at the given position after the top block. The index must name an existing
// block, because the loop ends only on a match.
StoredBlock storedBlock(const std::string& file, unsigned index) {
    const Bytes b = readBytes(file);
    // Skips the top block: a 36-byte header and a 36-byte option.
    size_t at = 72;
    for (unsigned i = 0;; ++i) {
        // Lengths are stored with the most significant byte first.
        auto u32 = [&](size_t p) {
            return (unsigned)b[p] << 24 | (unsigned)b[p + 1] << 16 | (unsigned)b[p + 2] << 8 | b[p + 3];
        };
        const unsigned opt = u32(at + 24), dat = u32(at + 28);
        // Each part starts on a multiple of four, so an option of 13 bytes puts the data 16 bytes
        // after the option's start.
        const size_t optAt = at + 36, datAt = optAt + ((opt + 3) & ~3u);
        if (i == index) {
            StoredBlock s;
            // A tag may fill all 12 bytes without a terminator, so the length is capped.
            s.tag = std::string(reinterpret_cast<const char*>(&b[at]), strnlen((const char*)&b[at], 12));
            s.optionSize = opt;
            s.option.assign(b.begin() + (long)optAt, b.begin() + (long)(optAt + ((opt + 3) & ~3u)));
            s.data.assign(b.begin() + (long)datAt, b.begin() + (long)(datAt + dat));
            return s;
        }
        at = datAt + ((dat + 3) & ~3u);
    }
}

// Inflates a whole zlib stream of up to 1 MiB of output. A failure returns the single byte 0xEE,
// so a bad stream shows up as a failed comparison in the calling test.
Bytes inflateAll(const Bytes& stream) {
    Bytes out(1 << 20);
    uLongf n = out.size();
    if (uncompress(out.data(), &n, stream.data(), stream.size()) != Z_OK) return Bytes{0xEE};
    out.resize(n);
    return out;
}

class FileBlocks : public TempDir {
protected:
    void SetUp() override {
        TempDir::SetUp();
        // src holds the files to pack, with sub serving as the directory entry, and out is the
        // export target.
        fs::create_directories(path("src/sub"));
        fs::create_directories(path("out"));
    }
    // A container holding the given blocks, written to name.
    template <typename T>
    void writeContainer(const std::string& name, std::initializer_list<const T*> blocks) {
        MBDFFileBlock::useThisBlock();
        MBDFFirmwareBlock::useThisBlock();
        MBDF m;
        const unsigned char id[16] = {1};
        ASSERT_EQ(m.initialize("Archive", "RV8", 1, id, 16), 0);
        // Appending at the tail keeps the order of the list, so its positions match those given to
        // storedBlock and blockIt.
        for (const T* b : blocks) ASSERT_EQ(m.insertBlock(MBDF::BLOCKINDEX_TAIL, *b), 0);
        ASSERT_EQ(m.writeAll(path(name).c_str(), nullptr, nullptr), 0);
    }
    // A file block parsed from raw bytes, for names no packer would write.
    static MBDFFileBlock craftedBlock(const std::string& name, unsigned attributes,
                                      const Bytes& data) {
        // The data goes in exactly as given, with a mask of 0; the attributes merely claim what it
        // is, which lets a test declare broken bytes as compressed.
        const Bytes bytes = block("#FILE", 12, "", fileOption(name, attributes, 0), data);
        MBDFFileBlock b;
        unsigned consumed = 0;
        EXPECT_EQ(b.initialize(bytes.data(), (unsigned)bytes.size(), consumed), 0);
        return b;
    }
};

TEST_F(FileBlocks, DirectoryEntries) {
    fs::create_directories(path("src/ro"));
    chmod(path("src/ro").c_str(), 0555);
    // 0x80 marks a directory and 0x04 the executable bit; mode 0555 adds 0x01 for read-only,
    // giving 0x85.
    const struct { const char* name; unsigned attributes; } rows[] = {{"sub", 0x84}, {"ro", 0x85}};
    for (const auto& r : rows) {
        MBDFFileBlock b;
        // Level 6 is asked for, yet a directory has no data and must not be marked as compressed.
        ASSERT_EQ(b.initialize(nullptr, true, path("src").c_str(), r.name, true, 6, 0, nullptr), 0);
        EXPECT_EQ(b.attribute(), r.attributes) << r.name;
        EXPECT_TRUE(b.isDir());
        EXPECT_FALSE(b.isCompressed());
        EXPECT_EQ(b.dataSize(false), 0u);
        EXPECT_EQ(b.fileName(), r.name);
    }
}

TEST_F(FileBlocks, NameAndOptionLayout) {
    writeFile(path("src/a.bin"), "xyz");
    chmod(path("src/a.bin").c_str(), 0755);
    MBDFFileBlock b;
    // Reading is put off here: the block takes its attributes and size from the file now, and its
    // content when the container is written.
    ASSERT_EQ(b.initialize("sub", false, path("src").c_str(), "a.bin", false, 0, 0x21, nullptr), 0);
    EXPECT_EQ(b.blockTag(), "#FILE");
    EXPECT_EQ(b.blockSubTag(), "sub");
    // Five bytes of name and eight others; in memory and in the container they are padded to 16.
    EXPECT_EQ(b.optionSize(false), 13u);
    EXPECT_EQ(b.attribute(), 0x04u);    // executable, not compressed at level 0
    EXPECT_EQ(b.scrambleMask(), 0x21);
    EXPECT_EQ(b.fileName(), "a.bin");
    EXPECT_EQ(b.dataSize(false), 3u);    // the source's size, data still on disk
    EXPECT_EQ(b.data(), nullptr);
    const Bytes expectOption = concat({fileOption("a.bin", 0x04, 0x21), Bytes(3, 0)});
    EXPECT_EQ(Bytes(b.option(), b.option() + 16), expectOption);

    writeContainer("c", {&b});
    const StoredBlock s = storedBlock(path("c"), 0);
    EXPECT_EQ(s.optionSize, 13u);
    EXPECT_EQ(s.option, expectOption);
    // Each byte is XORed with 0x21 on the way out, so "xyz" is stored as "YX[".
    EXPECT_EQ(s.data, masked(toBytes("xyz"), 0x21));

    // Replaces the flags instead of adding to them: the executable bit 0x04 set from the file is
    // gone afterwards.
    EXPECT_EQ(b.setAttribute(true, true, false), 0);
    EXPECT_EQ(b.attribute(), 0x03u);
    MBDFFileBlock empty;
    LogCatcher log;
    // A block that was never initialized has no option to hold the flags.
    EXPECT_EQ(empty.setAttribute(true, false, false), FCACHE_E_BLOCK);
}

TEST_F(FileBlocks, EmptyFileHasNoDataAtAnyLevel) {
    writeFile(path("src/empty"), "");
    // A read-only source, so that the write bit checked on the exported copy below shows whether
    // the mode was carried over.
    chmod(path("src/empty").c_str(), 0444);
    // Deflating nothing still yields a few bytes of zlib framing, so an empty file has to bypass
    // compression to be stored with no data.
    for (int level : {0, 6, 10}) {
        for (bool readNow : {true, false}) {
            MBDFFileBlock b;
            ASSERT_EQ(b.initialize(nullptr, false, path("src").c_str(), "empty", readNow, level, 0x33,
                                   nullptr), 0);
            EXPECT_EQ(b.dataSize(false), 0u);
            writeContainer("c", {&b});
            EXPECT_EQ(storedBlock(path("c"), 0).data.size(), 0u) << level << readNow;
        }
    }
    MBDFFileBlock b;
    ASSERT_EQ(b.initialize(nullptr, false, path("src").c_str(), "empty", true, 6, 0, nullptr), 0);
    ASSERT_EQ(b.exportFile(path("out").c_str()), 0);
    EXPECT_EQ(readFile(path("out/empty")), "");
    EXPECT_NE(modeOf(path("out/empty")) & 0200, 0u);    // no attributes applied
}

// The stored data: masked bytes, and when compressed a zlib stream of them.
TEST_F(FileBlocks, StoredDataIsMaskedAndDeflated) {
    // 3000 random bytes hardly shrink, but the 5000 equal ones after them do, so every compressing
    // level ends below the 8000 bytes of the source.
    Bytes content = randomBytes(3000, 1);
    const std::string text(5000, 'a');
    content.insert(content.end(), text.begin(), text.end());
    writeBytes(path("src/f"), content);
    for (bool readNow : {true, false}) {
        // Level 10 is one above zlib's own highest, and its output must still be a stream that
        // plain uncompress can read.
        for (int level : {0, 1, 6, 9, 10}) {
            for (unsigned char mask : {0x00, 0x5A}) {
                MBDFFileBlock b;
                ASSERT_EQ(b.initialize(nullptr, false, path("src").c_str(), "f", readNow, level, mask,
                                       nullptr), 0);
                EXPECT_EQ(b.isCompressed(), level > 0);
                writeContainer("c", {&b});
                const StoredBlock s = storedBlock(path("c"), 0);
                // The mask goes on before compression. Inflating the stored data must therefore
                // give masked bytes; with the order reversed, the stored bytes would not be a zlib
                // stream at all.
                const Bytes want = masked(content, mask);
                if (level == 0) {
                    EXPECT_EQ(s.data, want) << readNow << level << (int)mask;
                } else {
                    EXPECT_LT(s.data.size(), content.size());
                    EXPECT_EQ(inflateAll(s.data), want) << readNow << level << (int)mask;
                }
                // A block read at once already holds its data in the stored form, masked and
                // compressed, before any container is written.
                if (readNow) {
                    EXPECT_EQ(Bytes(b.data(), b.data() + b.dataSize(false)), s.data);
                }
            }
        }
    }
}

// Every way back out gives the file's bytes: export from memory, export
// straight from the container, and streamed reads in small pieces.
TEST_F(FileBlocks, ExportAndStreamedReadsGiveTheFileBack) {
    // Lengths on both sides of 1024 and just past 4096. They need 3, 1, 0, 3 and 1 padding bytes,
    // so the checks on the final file position cover blocks with and without padding.
    const size_t sizes[] = {1, 1023, 1024, 1025, 4099};
    for (size_t size : sizes) {
        const Bytes content = randomBytes(size, (unsigned)size);
        writeBytes(path("src/sub/f"), content);
        for (int level : {0, 6}) {
            for (unsigned char mask : {0x00, 0xC3}) {
                const std::string what =
                    std::to_string(size) + "/" + std::to_string(level) + "/" + std::to_string(mask);
                MBDFFileBlock made;
                ASSERT_EQ(made.initialize(nullptr, false, path("src").c_str(), "sub/f", false, level,
                                          mask, nullptr), 0);
                writeContainer("c", {&made});

                MBDF cached;
                ASSERT_EQ(cached.readAll(path("c").c_str(), true, nullptr, nullptr), 0);
                MBDFFileBlock* b = cached.fileBlockPtr(cached.begin());
                ASSERT_NE(b, nullptr);
                // The stored name is "sub/f", so its folder is put in place below the target
                // first.
                fs::create_directories(path("out/sub"));
                ASSERT_EQ(b->exportFile(path("out").c_str()), 0) << what;
                EXPECT_EQ(readBytes(path("out/sub/f")), content) << what;
                ASSERT_EQ(b->exportFile(path("out").c_str()), 0);    // again: same file, same data
                EXPECT_EQ(readBytes(path("out/sub/f")), content) << what;
                fs::remove(path("out/sub/f"));

                MBDF listed;
                // Lists the blocks without loading their data, so the following export has to take
                // it from the accessor.
                ASSERT_EQ(listed.readAll(path("c").c_str(), false, nullptr, nullptr), 0);
                b = listed.fileBlockPtr(listed.begin());
                FileAccessor acc;
                ASSERT_EQ(listed.blockAccessor(&acc, listed.begin()), 0);
                ASSERT_EQ(b->streamExportFile(path("out").c_str(), acc), 0) << what;
                EXPECT_EQ(readBytes(path("out/sub/f")), content) << what;
                // The accessor must end behind the block's padding, exactly where a next block
                // would begin, or blocks could not be read one after another.
                EXPECT_EQ(acc.tell(), listed.offset(listed.begin()) + b->size());
                fs::remove(path("out/sub/f"));

                // The export has moved the accessor past the block, so it goes back to the start
                // for the streamed pass.
                ASSERT_EQ(listed.blockAccessor(&acc, listed.begin()), 0);
                StreamHandle* h = nullptr;
                ASSERT_EQ(b->streamOpenFile(&h, acc), 0);
                Bytes got;
                unsigned char piece[100];
                for (;;) {
                    unsigned n = 0;
                    // A return value of zero or more means success, and the end is recognised by n
                    // being 0. The small buffer forces the longer files through many calls, so
                    // state has to carry over between them.
                    ASSERT_GE(b->streamReadFile(piece, &n, sizeof piece, acc, h), 0);
                    if (n == 0) break;
                    got.insert(got.end(), piece, piece + n);
                }
                // Set to 7 so that a call which leaves n alone would be noticed.
                unsigned n = 7;
                EXPECT_GE(b->streamReadFile(piece, &n, sizeof piece, acc, h), 0);    // stays at the end
                EXPECT_EQ(n, 0u);
                EXPECT_EQ(got, content) << what;
                EXPECT_EQ(b->streamCloseFile(h, acc), 0);
                EXPECT_EQ(acc.tell(), listed.offset(listed.begin()) + b->size());
            }
        }
    }
}

TEST_F(FileBlocks, StreamHandleRules) {
    writeFile(path("src/f"), "stream me");
    MBDFFileBlock one, two;
    ASSERT_EQ(one.initialize(nullptr, false, path("src").c_str(), "f", true, 6, 0, nullptr), 0);
    ASSERT_EQ(two.initialize(nullptr, true, path("src").c_str(), "sub", true, 6, 0, nullptr), 0);
    writeContainer("c", {&one, &two});
    MBDF m;
    ASSERT_EQ(m.readAll(path("c").c_str(), false, nullptr, nullptr), 0);
    MBDFFileBlock* file = m.fileBlockPtr(m.blockIt(0));
    MBDFFileBlock* dir = m.fileBlockPtr(m.blockIt(1));
    FileAccessor acc;
    ASSERT_EQ(m.blockAccessor(&acc, m.blockIt(0)), 0);
    EXPECT_EQ(file->streamOpenFile(nullptr, acc), FCACHE_E_ARGUMENT);
    StreamHandle* h = nullptr;
    ASSERT_EQ(file->streamOpenFile(&h, acc), 0);
    // The handle pointer must be null on entry; a pointer that already holds a handle is refused,
    // so an open stream is not overwritten and lost.
    StreamHandle* again = h;
    EXPECT_EQ(file->streamOpenFile(&again, acc), FCACHE_E_ARGUMENT);
    char buf[32];
    unsigned n = 0;
    // A handle belongs to the block that opened it. The refused calls here and below leave it
    // usable, as the successful read after them shows.
    EXPECT_EQ(dir->streamReadFile(buf, &n, sizeof buf, acc, h), FCACHE_E_ARGUMENT);    // not its handle
    EXPECT_EQ(file->streamReadFile(nullptr, &n, sizeof buf, acc, h), FCACHE_E_ARGUMENT);
    EXPECT_EQ(dir->streamCloseFile(h, acc), FCACHE_E_ARGUMENT);
    // Takes six of the nine bytes, leaving the stream unfinished for the close that follows.
    EXPECT_EQ(file->streamReadFile(buf, &n, 6, acc, h), 0);
    EXPECT_EQ(std::string(buf, n), "stream");
    EXPECT_EQ(file->streamCloseFile(h, acc), 0);    // closed before the end: skips the rest
    // Even after a partial read, closing leaves the accessor at the start of the next block.
    EXPECT_EQ(acc.tell(), m.offset(m.blockIt(1)));
    EXPECT_EQ(file->streamCloseFile(nullptr, acc), FCACHE_E_ARGUMENT);

    StreamHandle* none = nullptr;
    ASSERT_EQ(m.blockAccessor(&acc, m.blockIt(1)), 0);
    // A directory has no data to stream, so opening fails and the pointer stays null.
    EXPECT_EQ(dir->streamOpenFile(&none, acc), FCACHE_E_ACCESS);
    EXPECT_EQ(none, nullptr);
}

TEST_F(FileBlocks, RefusedArguments) {
    LogCatcher log;
    writeFile(path("src/f"), "x");
    MBDFFileBlock b;
    // The first three rows break the call's own rules, with levels just outside 0 to 10 and a null
    // name. The last three disagree with the disk: a file declared as a directory, a directory
    // declared as a file, and a name that does not exist.
    const struct { bool dir; const char* name; int level; kerr_t expect; } rows[] = {
        {false, "f", 11, FCACHE_E_ARGUMENT}, {false, "f", -1, FCACHE_E_ARGUMENT},
        {false, nullptr, 6, FCACHE_E_ARGUMENT}, {true, "f", 6, FCACHE_E_ACCESS},
        {false, "sub", 6, FCACHE_E_ACCESS}, {false, "missing", 6, FCACHE_E_ACCESS}};
    for (const auto& r : rows) {
        EXPECT_EQ(b.initialize(nullptr, r.dir, path("src").c_str(), r.name, true, r.level, 0, nullptr),
                  r.expect) << (r.name ? r.name : "null") << r.level;
        // The same block is used for all rows, and each refusal must leave it invalid.
        EXPECT_FALSE(b.isValid());
    }
    ASSERT_EQ(b.initialize(nullptr, false, path("src").c_str(), "f", true, 0, 0, nullptr), 0);
    // A file block takes its data from a file only. The refused call must leave the content
    // untouched.
    EXPECT_EQ(b.setData("zz", 2), FCACHE_E_GENERAL);
    EXPECT_EQ(b.data()[0], 'x');
    EXPECT_EQ(b.dataSize(false), 1u);
    EXPECT_EQ(b.importFile(path("src").c_str(), "f", 11, 0), FCACHE_E_ARGUMENT);

    MBDFFileBlock invalid;
    EXPECT_EQ(invalid.exportFile(path("out").c_str()), FCACHE_E_BLOCK);
    EXPECT_EQ(invalid.importFile(path("src").c_str(), "f", 0, 0), FCACHE_E_BLOCK);
    EXPECT_EQ(invalid.fileName(), "");

    // Data that is not in memory cannot be exported from memory.
    MBDFFileBlock onDisk;
    ASSERT_EQ(onDisk.initialize(nullptr, false, path("src").c_str(), "f", false, 0, 0, nullptr), 0);
    EXPECT_EQ(onDisk.exportFile(path("out").c_str()), FCACHE_E_NOT_CACHED);
}

// Every stored name is joined to the target folder through the name guard:
// nothing reaches outside it, whatever the name.
TEST_F(FileBlocks, NamesCannotLeaveTheTargetFolder) {
    LogCatcher log;
    fs::create_directories(path("outside"));
    // A link inside the target that leads out of it: "link/x" contains no ".." and would still
    // land in outside.
    ASSERT_EQ(symlink(path("outside").c_str(), path("out/link").c_str()), 0);
    const std::string absolute = path("outside/abs");
    // Steps to the parent at the start and in the middle, a path that comes back to the target
    // itself, a link as folder and as last part, a backslash as separator, an empty name and an
    // empty part.
    const char* names[] = {"..", "../escape", "a/../../escape", "a/..", "link/x", "link",
                           "..\\escape", "", "a//b"};
    for (const char* name : names) {
        // Each name is tried as a file and as a directory entry, since creating a folder outside
        // would be just as wrong as writing a file.
        for (bool dir : {false, true}) {
            MBDFFileBlock b = craftedBlock(name, dir ? 0x84 : 0, dir ? Bytes() : toBytes("evil"));
            EXPECT_EQ(b.exportFile(path("out").c_str()), FCACHE_E_DATA) << name;
        }
    }
    MBDFFileBlock abs = craftedBlock(absolute, 0, toBytes("evil"));
    EXPECT_EQ(abs.exportFile(path("out").c_str()), FCACHE_E_DATA);
    // An error code alone would not prove that nothing was created first, so the places the names
    // point to are inspected as well.
    EXPECT_EQ(listDir(path("outside")), std::vector<std::string>());
    EXPECT_FALSE(exists(path("escape")));
    EXPECT_FALSE(exists(root_ + "/../escape"));

    // The same names straight from a container file.
    MBDFFileBlock fromFile = craftedBlock("../escape", 0, toBytes("evil"));
    MBDFFileBlock viaLink = craftedBlock("link/x", 0, toBytes("evil"));
    // Writing a container accepts such names; they are refused when a block is exported.
    writeContainer("c", {&fromFile, &viaLink});
    MBDF m;
    ASSERT_EQ(m.readAll(path("c").c_str(), false, nullptr, nullptr), 0);
    for (unsigned i = 0; i < 2; ++i) {
        FileAccessor acc;
        ASSERT_EQ(m.blockAccessor(&acc, m.blockIt(i)), 0);
        EXPECT_EQ(m.fileBlockPtr(m.blockIt(i))->streamExportFile(path("out").c_str(), acc), FCACHE_E_DATA);
    }
    EXPECT_EQ(listDir(path("outside")), std::vector<std::string>());
    EXPECT_FALSE(exists(path("escape")));

    // An ordinary nested name is fine.
    MBDFFileBlock good = craftedBlock("deep/er/name", 0, toBytes("fine"));
    fs::create_directories(path("out/deep/er"));
    EXPECT_EQ(good.exportFile(path("out").c_str()), 0);
    EXPECT_EQ(readFile(path("out/deep/er/name")), "fine");
}

TEST_F(FileBlocks, CreateSubDirectories) {
    const std::string cwd = fs::current_path();
    // Paths are created relative to the working directory, so the test moves into its temporary
    // root. Only EXPECT checks follow until the directory is restored, so a failed one still gets
    // there.
    ASSERT_EQ(chdir(root_.c_str()), 0);
    EXPECT_EQ(MBDFFileBlock::createSubDirectories("../x/y"), FCACHE_E_DATA);
    EXPECT_EQ(MBDFFileBlock::createSubDirectories("a/../b/c"), FCACHE_E_DATA);
    // The whole path is checked before anything is made: "a" comes ahead of the ".." and still
    // must not exist.
    EXPECT_FALSE(exists(path("a")));
    // Leading slashes are dropped, so p/q appears below the working directory and not at the file
    // system's root.
    EXPECT_EQ(MBDFFileBlock::createSubDirectories("//p/q/file"), 0);
    EXPECT_TRUE(FileAccessor::isDir(path("p/q").c_str()));
    EXPECT_FALSE(exists(path("p/q/file")));
    EXPECT_EQ(MBDFFileBlock::createSubDirectories("r/s/.."), 0);    // the last part is a file name
    EXPECT_TRUE(FileAccessor::isDir(path("r/s").c_str()));
    ASSERT_EQ(chdir(cwd.c_str()), 0);
}

TEST_F(FileBlocks, DamagedStreams) {
    LogCatcher log;
    Bytes stream(64);
    uLongf n = stream.size();
    ASSERT_EQ(compress2(stream.data(), &n, (const Bytef*)"hello hello hello hello", 23, 6), Z_OK);
    stream.resize(n);
    Bytes flipped = stream;
    // Damages the compressed body, behind the two-byte zlib header.
    flipped[4] ^= 0xFF;
    // Takes away the four-byte checksum and the last two bytes of the compressed data.
    Bytes cut(stream.begin(), stream.end() - 6);
    for (const Bytes& bad : {flipped, cut, toBytes("not zlib at all")}) {
        // 0x08 marks the data as compressed, so the export tries to inflate it.
        MBDFFileBlock b = craftedBlock("f", 0x08, bad);
        EXPECT_EQ(b.exportFile(path("out").c_str()), FCACHE_E_DATA);
        writeContainer("c", {&b});
        MBDF m;
        ASSERT_EQ(m.readAll(path("c").c_str(), false, nullptr, nullptr), 0);
        MBDFFileBlock* listed = m.fileBlockPtr(m.begin());
        FileAccessor acc;
        ASSERT_EQ(m.blockAccessor(&acc, m.begin()), 0);
        EXPECT_EQ(listed->streamExportFile(path("out").c_str(), acc), FCACHE_E_DATA);
        ASSERT_EQ(m.blockAccessor(&acc, m.begin()), 0);
        StreamHandle* h = nullptr;
        // Opening succeeds even for a damaged stream; the damage comes to light when reading.
        ASSERT_EQ(listed->streamOpenFile(&h, acc), 0);
        char buf[256];
        unsigned got = 0;
        kerr_t rc = 0;
        // The limit of ten rounds keeps the test from hanging should a read neither fail nor reach
        // the end.
        for (int i = 0; i < 10 && rc >= 0; ++i) {
            rc = listed->streamReadFile(buf, &got, sizeof buf, acc, h);
            if (rc >= 0 && got == 0) break;
        }
        EXPECT_EQ(rc, FCACHE_E_DATA);
        // A stream that failed must still be closed, and closing it reports success.
        EXPECT_EQ(listed->streamCloseFile(h, acc), 0);
    }

    // Uncompressed data that the container file does not hold in full.
    MBDFFileBlock b = craftedBlock("g", 0, toBytes("abcdefgh"));
    writeContainer("c", {&b});
    Bytes file = readBytes(path("c"));
    // Keeps the top block (72), the block header (36), the option of nine bytes padded to 12, and
    // three of the eight data bytes.
    file.resize(72 + 36 + 12 + 3);
    writeBytes(path("short"), file);
    MBDF m;
    // The block is listed from the complete container, so it expects eight bytes, while the
    // accessor below is opened by hand on the shortened file at the block's offset.
    m.readAll(path("c").c_str(), false, nullptr, nullptr);
    FileAccessor acc;
    ASSERT_EQ(acc.open(path("short").c_str(), FileAccessor::OPEN_READ), 0);
    ASSERT_EQ(acc.seek(FileAccessor::ORIGIN_BEGIN, 72), 0);
    EXPECT_EQ(m.fileBlockPtr(m.begin())->streamExportFile(path("out").c_str(), acc), FCACHE_E_DATA);
}

// A block listed from a container has its data only in that container: it is
// never taken from a file that happens to carry its name.
TEST_F(FileBlocks, ListedBlockIsNotRefilledFromDisk) {
    writeFile(path("src/f"), "original");
    MBDFFileBlock made;
    ASSERT_EQ(made.initialize(nullptr, false, path("src").c_str(), "f", false, 0, 0, nullptr), 0);
    writeContainer("c", {&made});
    const std::string cwd = fs::current_path();
    // From this folder the stored name "f" leads to a real file with other content, so a fallback
    // to the disk would succeed and go unnoticed without the checks below.
    ASSERT_EQ(chdir(path("src").c_str()), 0);
    writeFile(path("src/f"), "some other file");
    MBDF m;
    ASSERT_EQ(m.readAll(path("c").c_str(), false, nullptr, nullptr), 0);
    EXPECT_EQ(m.writeAll(path("copy").c_str(), nullptr, nullptr), FCACHE_E_ACCESS);
    ASSERT_EQ(chdir(cwd.c_str()), 0);
    // The failed write must not leave a partial container behind.
    EXPECT_FALSE(exists(path("copy")));
    // Once cached, it is written from memory.
    ASSERT_EQ(m.cacheBlock(m.begin(), nullptr), 0);
    ASSERT_EQ(m.writeAll(path("copy").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(storedBlock(path("copy"), 0).data, toBytes("original"));
}

TEST_F(FileBlocks, CopiesKeepTheirSource) {
    writeFile(path("src/f"), "from disk");
    MBDF m;
    const unsigned char id[16] = {2};
    m.initialize("Archive", "RV8", 1, id, 16);
    {
        MBDFFileBlock b;
        ASSERT_EQ(b.initialize(nullptr, false, path("src").c_str(), "f", false, 6, 0x11, nullptr), 0);
        // The block inserted goes out of scope right after, so the container's copy has to keep
        // the folder, level and mask itself in order to read the file later.
        ASSERT_EQ(m.insertBlock(MBDF::BLOCKINDEX_TAIL, b), 0);
    }
    const MBDFFileBlock* copy = m.fileBlockPtr(m.begin());
    EXPECT_EQ(copy->baseFolder(), path("src"));
    EXPECT_EQ(copy->compressionLevel(), 6);
    ASSERT_EQ(m.writeAll(path("c").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(inflateAll(storedBlock(path("c"), 0).data), masked(toBytes("from disk"), 0x11));
    // The written size is now in the header.
    EXPECT_EQ(m.size(), FileAccessor::size(path("c").c_str()));
}

TEST_F(FileBlocks, FirmwareBlocks) {
    const FirmwareBlockOptions texts{"DSPA", "1.2"};
    MBDFFirmwareBlock missing;
    // The file does not exist yet, which is an access error even though the texts are given.
    EXPECT_EQ(missing.initialize(nullptr, false, path("src").c_str(), "fw.bi", true, 0, 0, &texts),
              FCACHE_E_ACCESS);
    // Without the texts the call is refused as a bad argument, although "sub" is also a directory
    // declared as a file, which otherwise gives an access error.
    EXPECT_EQ(missing.initialize(nullptr, false, path("src").c_str(), "sub", true, 0, 0, nullptr),
              FCACHE_E_ARGUMENT);
    writeFile(path("src/fw.bi"), "firmware image");    // a five-byte name
    // The file option takes 13 bytes for this name. Unmasked, 13 + 1 + 4 + 1 + 3 + 1 = 23; with a
    // mask each text also carries its own scrambled terminator, which makes 25.
    const struct { unsigned char mask; unsigned optionSize; } rows[] = {{0, 23}, {0x77, 25}};
    for (const auto& r : rows) {
        MBDFFirmwareBlock b;
        ASSERT_EQ(b.initialize("FPGA", false, path("src").c_str(), "fw.bi", true, 6, r.mask, &texts), 0);
        EXPECT_EQ(b.blockTag(), "#FIRMWARE");
        EXPECT_EQ(b.optionSize(false), r.optionSize);
        // The file option, then each text between zeros; with a mask, the
        // texts are scrambled with their terminators.
        Bytes option = fileOption("fw.bi", MBDFFileBlock::ATTR_COMPRESSED, r.mask);
        for (const std::string text : {"DSPA", "1.2"}) {
            option.push_back(0);
            // Under mask 0x77 the terminator turns into 0x77, so the plain zeros between the texts
            // are still needed as separators.
            const Bytes t = masked(toBytes(r.mask ? text + '\0' : text), r.mask);
            option.insert(option.end(), t.begin(), t.end());
        }
        option.push_back(0);
        EXPECT_EQ(Bytes(b.option(), b.option() + b.optionSize(false)), option);
        EXPECT_TRUE(b.isValid());
        EXPECT_EQ(b.fileName(), "fw.bi");
        EXPECT_EQ(b.target(), "DSPA");
        EXPECT_EQ(b.version(), "1.2");
        EXPECT_TRUE(b.isCompressed());

        writeContainer("c", {&b});
        MBDF m;
        ASSERT_EQ(m.readAll(path("c").c_str(), true, nullptr, nullptr), 0);
        MBDFFirmwareBlock* back = m.firmwareBlockPtr(m.begin());
        ASSERT_NE(back, nullptr);
        // A firmware block is not handed out as a plain file block, so callers have to ask for the
        // right type.
        EXPECT_EQ(m.fileBlockPtr(m.begin()), nullptr);
        EXPECT_EQ(back->target(), "DSPA");
        EXPECT_EQ(back->version(), "1.2");
        ASSERT_EQ(back->exportFile(path("out").c_str()), 0);
        EXPECT_EQ(readFile(path("out/fw.bi")), "firmware image");
    }
    // Empty texts are valid and read back as empty, in contrast to the null pointer refused below.
    const FirmwareBlockOptions empty{"", ""};
    MBDFFirmwareBlock e;
    ASSERT_EQ(e.initialize(nullptr, false, path("src").c_str(), "fw.bi", false, 0, 0, &empty), 0);
    EXPECT_EQ(e.target(), "");
    EXPECT_EQ(e.version(), "");
    EXPECT_EQ(e.initialize(nullptr, false, path("src").c_str(), "fw.bi", false, 0, 0, nullptr),
              FCACHE_E_ARGUMENT);

    // A directory stays a "#FILE" entry, without target or version.
    MBDFFirmwareBlock dir;
    ASSERT_EQ(dir.initialize(nullptr, true, path("src").c_str(), "sub", false, 6, 0, &texts), 0);
    EXPECT_EQ(dir.blockTag(), "#FILE");
    EXPECT_TRUE(dir.isValid());
    EXPECT_EQ(dir.target(), "");
    EXPECT_EQ(dir.version(), "");
}

}  // namespace
