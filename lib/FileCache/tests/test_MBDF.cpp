// The block container file: layout, reading, writing, stop requests, block
// data on demand and the structure check.
#include <string.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

#include "FileCache/MBDF.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Checks the container format from both sides: files written by MBDF are compared with hand-built
// bytes, and hand-built files, sound or damaged, are read back. A container is a top block with
// type, product, version and UUID, then data blocks in order, then an end block. Tests fill an
// MBDF through initEmpty and insertBlock or through readAll, and a RecordingObserver collects the
// progress and error reports and can raise the stop flag in the middle of a run. An MBDF remembers
// its path, which later calls for block data and refresh depend on, so a read has to come before
// them.
const Bytes kUuid = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                     0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
const unsigned kVersion = 0x56010300;    // V1.30

// Gives each test a temporary folder and the helpers to fill a container and look for leftover
// files. An ASSERT in initEmpty leaves that helper only, so the calling test goes on after such a
// failure.
class ContainerFiles : public TempDir {
protected:
    void initEmpty(MBDF& m, const char* type = "ProjectFile") {
        ASSERT_EQ(m.initialize(type, "RV8", kVersion, kUuid.data(), 16), 0);
    }
    // A data block of a kind no factory knows.
    static MBDFAbstractBlock fieldBlock(const std::string& option, const std::string& data) {
        MBDFAbstractBlock b;
        b.setBlockTag("#MMS FIELD");
        // The length is passed on its own, so no closing zero is stored: "first" makes an option
        // of 5 bytes.
        b.setOption(option.data(), (unsigned)option.size());
        b.setData(data.data(), (unsigned)data.size());
        return b;
    }
    // Files other than the named ones left in the folder (temporary files).
    std::vector<std::string> strays(std::initializer_list<std::string> known) {
        std::vector<std::string> left;
        for (const std::string& n : listDir(root_))
            if (std::find(known.begin(), known.end(), n) == known.end()) left.push_back(n);
        return left;
    }
};

// The empty container, byte for byte from the layout: top block with file
// type, product, version and UUID, then the end block.
TEST_F(ContainerFiles, EmptyContainerMatchesLayout) {
    MBDF m;
    initEmpty(m);
    EXPECT_TRUE(m.isValid());
    // 36 bytes of top header, 36 of top option and 36 of end header make 108.
    EXPECT_EQ(m.size(), 108u);

    RecordingObserver obs;
    ASSERT_EQ(m.writeAll(path("empty.rv8f").c_str(), nullptr, &obs), 0);

    Bytes golden;
    // The 24 bytes are shared: the tag fills the first 12, and the file type with its closing zero
    // the other 12.
    const char tagField[24] = {'#', 'V', 'E', 'L', 'M', 'O', 'R', ' ', 'M', 'B', 'D', 'F',
                               'P', 'r', 'o', 'j', 'e', 'c', 't', 'F', 'i', 'l', 'e', 0};
    golden.insert(golden.end(), tagField, tagField + 24);
    // The option holds 16 bytes of product name, 4 of version and 16 of UUID.
    putU32(golden, 36);    // option size
    putU32(golden, 0);     // data size
    putU32(golden, 0);     // reserved
    // The elements not listed are set to zero, which pads the name to its full 16 bytes.
    const char product[16] = {'R', 'V', '8'};
    golden.insert(golden.end(), product, product + 16);
    putU32(golden, kVersion);
    golden.insert(golden.end(), kUuid.begin(), kUuid.end());
    const char endTag[24] = {'#', 'E', 'N', 'D'};
    golden.insert(golden.end(), endTag, endTag + 24);
    putU32(golden, 0);
    putU32(golden, 0);
    putU32(golden, 0);
    ASSERT_EQ(golden.size(), 108u);
    EXPECT_EQ(readBytes(path("empty.rv8f")), golden);

    ASSERT_EQ(obs.reports.size(), 3u);
    const struct { unsigned current; const char* message; bool finished; } expect[] = {
        {0, "Writing top block...", false}, {1, "Writing end block...", false}, {2, "Finshed.", true}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(obs.reports[i].type, IMBDFObserver::PROGRESS_WRITE);
        EXPECT_EQ(obs.reports[i].current, expect[i].current);
        EXPECT_EQ(obs.reports[i].total, 2u);
        EXPECT_EQ(obs.reports[i].message, expect[i].message);
        EXPECT_EQ(obs.reports[i].finished, expect[i].finished);
        EXPECT_EQ(obs.reports[i].path, path("empty.rv8f"));
    }
    EXPECT_TRUE(obs.errors.empty());
    EXPECT_EQ(strays({"empty.rv8f"}), std::vector<std::string>());

    // Read back: the same container, with byte positions in the reports.
    MBDF back;
    RecordingObserver readObs;
    ASSERT_EQ(back.readAll(path("empty.rv8f").c_str(), true, nullptr, &readObs), 0);
    EXPECT_EQ(back.fileType(), "ProjectFile");
    EXPECT_EQ(back.productName(), "RV8");
    EXPECT_EQ(back.productVersion(), kVersion);
    EXPECT_TRUE(back.isSameUUID(kUuid.data(), 16));
    // The first 15 bytes agree, but a UUID of another length is not the same one.
    EXPECT_FALSE(back.isSameUUID(kUuid.data(), 15));
    EXPECT_TRUE(back.isSameProductName("RV8"));
    EXPECT_FALSE(back.isSameProductName("RV8S"));
    EXPECT_TRUE(back.isSameFileType("ProjectFile"));
    EXPECT_FALSE(back.isSameFileType(nullptr));
    EXPECT_EQ(back.blockNum(), 0u);
    // The data-block report comes before the end block is recognised.
    ASSERT_EQ(readObs.reports.size(), 4u);
    EXPECT_EQ(readObs.messages(),
              (std::vector<std::string>{"Reading top block...", "Reading data blocks...",
                                        "Reading end block...", "Finished."}));
    // The top block ends at 36 + 36 = 72. With no data blocks the end block starts there as well,
    // so 72 is reported twice, and its 36 bytes lead to 108.
    const unsigned positions[] = {0, 72, 72, 108};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(readObs.reports[i].current, positions[i]);
        EXPECT_EQ(readObs.reports[i].total, 108u);
        EXPECT_EQ(readObs.reports[i].finished, i == 3);
        EXPECT_EQ(readObs.reports[i].type, IMBDFObserver::PROGRESS_READ);
    }
}

TEST_F(ContainerFiles, DataBlocksInOrderWithTheirReports) {
    MBDF m;
    initEmpty(m, "Scene");
    ASSERT_EQ(m.insertBlock(0, fieldBlock("first", "1")), 0);                  // empty list: appended
    ASSERT_EQ(m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("third", "333")), 0);
    // Index 1 lies between "first" and "third", so this block goes in front of "third" and nothing
    // is replaced.
    ASSERT_EQ(m.insertBlock(1, fieldBlock("second", "22")), 0);
    // An index beyond the last block appends instead of failing.
    ASSERT_EQ(m.insertBlock(99, fieldBlock("fourth", "")), 0);
    ASSERT_EQ(m.blockNum(), 4u);
    const char* order[] = {"first", "second", "third", "fourth"};
    for (unsigned i = 0; i < 4; ++i)
        EXPECT_EQ(memcmp(m.block(m.blockIt(i))->option(), order[i], strlen(order[i])), 0);
    // Index 4 is one past the last block. The result is still an object that can be asked isNull,
    // not a null pointer.
    EXPECT_TRUE(m.block(m.blockIt(4))->isNull());
    EXPECT_EQ(m.offset(m.blockIt(0)), 72u);
    // Option and data are each padded to a multiple of 4 in the file: after the 36-byte header,
    // "first" takes 8 bytes and "1" takes 4, so the second block starts at 120.
    EXPECT_EQ(m.offset(m.blockIt(1)), 72u + 36 + 8 + 4);

    RecordingObserver obs;
    ASSERT_EQ(m.writeAll(path("s").c_str(), nullptr, &obs), 0);
    EXPECT_EQ(FileAccessor::size(path("s").c_str()), m.size());
    // One report for the top block, four for the data blocks, one for the end block and the
    // closing one.
    ASSERT_EQ(obs.reports.size(), 7u);
    for (unsigned i = 0; i < 7; ++i) {
        EXPECT_EQ(obs.reports[i].current, i);
        EXPECT_EQ(obs.reports[i].total, m.blockNum() + 2);
    }
    EXPECT_EQ(obs.reports[3].message, "Writing data blocks...");

    MBDF back;
    RecordingObserver readObs;
    ASSERT_EQ(back.readAll(path("s").c_str(), true, nullptr, &readObs), 0);
    ASSERT_EQ(back.blockNum(), 4u);
    // The size is the 3 bytes that were set, without the padding byte stored after them.
    EXPECT_EQ(back.block(back.blockIt(2))->dataSize(false), 3u);
    EXPECT_EQ(memcmp(back.block(back.blockIt(2))->data(), "333", 3), 0);
    // One more than for writing, because the reader also reports a data block at the position
    // where it then finds the end block.
    EXPECT_EQ(readObs.reports.size(), 8u);
    EXPECT_EQ(readObs.reports[1].message, "Reading data blocks...");
    // Report 1 belongs to the first data block, so report 2 carries the start of the second one,
    // which is 120.
    EXPECT_EQ(readObs.reports[2].current, back.offset(back.blockIt(1)));

    // removeBlock hands the block over.
    MBDFAbstractBlock* taken = back.block(back.blockIt(0));
    ASSERT_EQ(back.removeBlock(back.blockIt(0)), 0);
    EXPECT_EQ(back.blockNum(), 3u);
    // After removeBlock the container no longer owns the block, so the caller has to delete it.
    // The pointer was fetched beforehand because the removed position cannot be used to reach it.
    delete taken;
    EXPECT_EQ(back.removeBlock(back.end()), FCACHE_E_GENERAL);
}

// A kind no factory knows is kept as a base block and written back as it was,
// reserved bytes included; so is a second top block.
TEST_F(ContainerFiles, UnknownBlockKindRoundTripsByteForByte) {
    const Bytes file = concat({topBlock("ProjectFile", "RV8S", kVersion, kUuid),
                               block("#MMS FIELD", 12, "Mixing", toBytes("opt"), toBytes("some data"),
                                     0x01020304),
                               block("#VELMOR MBDF", 12, "Inner", Bytes(36, 7), Bytes(), 0xFFFFFFFF),
                               block("#ZZZ", 24, "", Bytes(), toBytes("x"), 5), endBlock()});
    writeBytes(path("in"), file);
    MBDF m;
    ASSERT_EQ(m.readAll(path("in").c_str(), true, nullptr, nullptr), 0);
    ASSERT_EQ(m.blockNum(), 3u);
    EXPECT_EQ(m.block(m.blockIt(0))->blockTag(), "#MMS FIELD");    // the 24-byte view
    const MBDFAbstractBlock* second = m.block(m.blockIt(1));
    // typeid looks at the object behind the pointer, so this shows that a top tag among the data
    // blocks does not produce a top block object.
    EXPECT_EQ(typeid(*second), typeid(MBDFAbstractBlock));
    ASSERT_EQ(m.writeAll(path("out").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(readBytes(path("out")), file);
}

TEST_F(ContainerFiles, ReadFailures) {
    LogCatcher log;
    const Bytes top = topBlock("Scene", "RV8", kVersion, kUuid);
    const Bytes data = block("#MMS FIELD", 12, "", toBytes("o"), toBytes("d"));
    // An end block has to be a bare header; 4 bytes of option are enough to have the file refused.
    Bytes badEnd = block("#END", 24, "", toBytes("abcd"), Bytes());
    Bytes truncated = concat({top, data});
    // The data "d" is stored as 4 bytes, so the cut takes 2 of its 3 padding bytes. The declared
    // byte is still there, yet the file is refused.
    truncated.resize(truncated.size() - 2);
    // One byte short of the 36 that product name, version and UUID need.
    Bytes shortTop = block("#VELMOR MBDF", 12, "Scene", Bytes(35, 0), Bytes());
    const struct { const char* name; Bytes bytes; kerr_t expect; } rows[] = {
        {"zero bytes", Bytes(), FCACHE_E_DATA},
        {"foreign file", toBytes("not a container at all, just text........"), FCACHE_E_DATA},
        {"end block with an option", concat({top, badEnd}), FCACHE_E_DATA},
        {"no end block", concat({top, data}), FCACHE_E_DATA},
        {"truncated block", truncated, FCACHE_E_DATA},
        {"top option of 35 bytes", concat({shortTop, endBlock()}), FCACHE_E_DATA},
        {"data beyond the file", concat({top, header("#MMS FIELD", 12, "", 0, 0x7FFFFFF0)}), FCACHE_E_DATA},
        {"data beyond any seek", concat({top, header("#MMS FIELD", 12, "", 0, 0xFFFFFFF0), endBlock()}),
         FCACHE_E_DATA},
    };
    for (const auto& r : rows) {
        writeBytes(path("f"), r.bytes);
        MBDF m;
        RecordingObserver obs;
        // Block data is not kept in this mode, so a size that reaches past the end of the file has
        // to be noticed without loading the data.
        EXPECT_EQ(m.readAll(path("f").c_str(), false, nullptr, &obs), r.expect) << r.name;
        // Each failure is reported once. The ASSERT also guards the access to errors[0] below.
        ASSERT_EQ(obs.errors.size(), 1u) << r.name;
        EXPECT_EQ(obs.errors[0].code, (unsigned)r.expect);
        EXPECT_EQ(obs.errors[0].type, IMBDFObserver::PROGRESS_READ);
        EXPECT_FALSE(m.isValid()) << r.name;
    }

    // A missing file leaves the blocks as they were; only the path changes.
    MBDF m;
    writeBytes(path("good"), concat({top, data, endBlock()}));
    ASSERT_EQ(m.readAll(path("good").c_str(), true, nullptr, nullptr), 0);
    // Unlike the damaged files above, which leave the container invalid, a file that cannot be
    // opened does not cost the blocks already held.
    EXPECT_EQ(m.readAll(path("missing").c_str(), true, nullptr, nullptr), FCACHE_E_ACCESS);
    EXPECT_EQ(m.blockNum(), 1u);
    EXPECT_TRUE(m.isValid());
    // A later refresh would therefore go to the new path and not to the file the blocks came from.
    EXPECT_EQ(m.path(), path("missing"));
    EXPECT_EQ(m.readFile(nullptr, true, nullptr, nullptr, false), FCACHE_E_GENERAL);
}

TEST_F(ContainerFiles, BytesAfterEndBlock) {
    // The data block uses the top tag because that kind has a factory, which the structure check
    // demands of each block.
    const Bytes clean = concat({topBlock("Scene", "RV8", kVersion, kUuid),
                                block("#VELMOR MBDF", 12, "", Bytes(36, 0), Bytes()), endBlock()});
    writeBytes(path("clean"), clean);
    writeBytes(path("tail"), concat({clean, toBytes("trailing junk")}));
    writeBytes(path("unknown"), concat({topBlock("Scene", "RV8", kVersion, kUuid),
                                        block("#MMS FIELD", 12, "", Bytes(), Bytes()), endBlock()}));
    MBDF m;
    // A normal read stops at the end block and accepts whatever follows it.
    EXPECT_EQ(m.readAll(path("tail").c_str(), true, nullptr, nullptr), 0);
    EXPECT_TRUE(m.isValid());
    EXPECT_TRUE(MBDF::checkValidity(path("clean").c_str()));
    EXPECT_FALSE(MBDF::checkValidity(path("tail").c_str()));
    EXPECT_FALSE(MBDF::checkValidity(path("unknown").c_str()));    // a kind without a factory
    EXPECT_FALSE(MBDF::checkValidity(path("missing").c_str()));
    // The last argument adds the structure check to the read, so the trailing bytes that readAll
    // accepted now fail it.
    EXPECT_EQ(m.readFile(path("tail").c_str(), true, nullptr, nullptr, true), FCACHE_E_DATA);
    EXPECT_EQ(m.readFile(path("clean").c_str(), true, nullptr, nullptr, true), 0);

    MBDFAbstractBlock::FixedHeader h;
    memcpy(h.bytes, "#NONE", 5);
    std::string tag;
    EXPECT_FALSE(MBDF::checkBlockValidity(tag, h));
    // Five bytes take the closing zero along, which overwrites the last E of "#NONE". With four
    // the tag would read "#ENDE".
    memcpy(h.bytes, "#END", 5);
    EXPECT_TRUE(MBDF::checkBlockValidity(tag, h));
    EXPECT_EQ(tag, "#END");
}

TEST_F(ContainerFiles, StopBeforeReading) {
    writeBytes(path("f"), concat({topBlock("Scene", "RV8", kVersion, kUuid), endBlock()}));
    MBDF m;
    // Filled first, so that the invalid state checked below is the work of the stopped read and
    // not the initial state.
    initEmpty(m);
    volatile bool stop = true;
    RecordingObserver obs;
    // A stop is not an error: the result is 0, and the caller learns of it from the "Aborted."
    // report or from its own flag.
    EXPECT_EQ(m.readAll(path("f").c_str(), true, &stop, &obs), 0);
    ASSERT_EQ(obs.reports.size(), 1u);
    EXPECT_EQ(obs.reports[0].message, "Aborted.");
    EXPECT_TRUE(obs.reports[0].finished);
    EXPECT_FALSE(m.isValid());    // emptied
    EXPECT_TRUE(obs.errors.empty());
}

TEST_F(ContainerFiles, StopBetweenDataBlocksWhileReading) {
    MBDF m;
    initEmpty(m);
    for (int i = 0; i < 3; ++i) m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("o", "d"));
    ASSERT_EQ(m.writeAll(path("f").c_str(), nullptr, nullptr), 0);
    volatile bool stop = false;
    RecordingObserver obs;
    obs.stopFlag = &stop;
    obs.stopOn = "Reading data blocks...";
    // The flag goes up at the second data-block report. That report comes before its block is
    // read, so the second block is still completed and the third is not begun.
    obs.stopCount = 2;
    MBDF back;
    EXPECT_EQ(back.readAll(path("f").c_str(), true, &stop, &obs), 0);
    EXPECT_EQ(obs.reports.back().message, "Aborted.");
    EXPECT_EQ(back.blockNum(), 2u);    // what was read until then
}

// A stopped or failed write says so and leaves the previous file as it was.
TEST_F(ContainerFiles, StoppedOrFailedWriteKeepsPreviousFile) {
    MBDF old;
    initEmpty(old);
    old.insertBlock(0, fieldBlock("previous", "contents"));
    ASSERT_EQ(old.writeAll(path("p.rv8f").c_str(), nullptr, nullptr), 0);
    const Bytes before = readBytes(path("p.rv8f"));

    MBDF m;
    initEmpty(m);
    for (int i = 0; i < 3; ++i) m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("new", "data"));

    // Stop set before writing, and stop set during the data blocks.
    for (int when : {0, 2}) {
        volatile bool stop = when == 0;
        RecordingObserver obs;
        obs.stopFlag = &stop;
        obs.stopOn = "Writing data blocks...";
        obs.stopCount = when;
        EXPECT_EQ(m.writeAll(path("p.rv8f").c_str(), &stop, &obs), 0) << when;
        EXPECT_EQ(obs.reports.back().message, "Aborted.");
        EXPECT_TRUE(obs.reports.back().finished);
        // Steps 0, 1 and 2 were the top block and two data blocks, so the stop is noticed at step
        // 3, where the third data block would have begun.
        EXPECT_EQ(obs.reports.back().current, when == 0 ? 0u : 3u);
        EXPECT_EQ(readBytes(path("p.rv8f")), before) << when;
        EXPECT_EQ(strays({"p.rv8f"}), std::vector<std::string>()) << when;
    }
    // A stop before a first write creates nothing.
    volatile bool stop = true;
    EXPECT_EQ(m.writeAll(path("new.rv8f").c_str(), &stop, nullptr), 0);
    EXPECT_FALSE(exists(path("new.rv8f")));

    // A block that cannot be written (data not in memory) fails the write.
    MBDF listed;
    // Read without data, the blocks know their sizes but hold no bytes to write.
    ASSERT_EQ(listed.readAll(path("p.rv8f").c_str(), false, nullptr, nullptr), 0);
    RecordingObserver obs;
    // The target is the very file the blocks were listed from, so replacing it with an incomplete
    // one would lose the data for good.
    EXPECT_EQ(listed.writeAll(path("p.rv8f").c_str(), nullptr, &obs), FCACHE_E_ACCESS);
    ASSERT_EQ(obs.errors.size(), 1u);
    EXPECT_EQ(obs.errors[0].code, (unsigned)FCACHE_E_ACCESS);
    EXPECT_EQ(obs.errors[0].type, IMBDFObserver::PROGRESS_WRITE);
    EXPECT_NE(obs.reports.back().message, "Finshed.");
    EXPECT_EQ(readBytes(path("p.rv8f")), before);
    EXPECT_EQ(strays({"p.rv8f"}), std::vector<std::string>());
}

TEST_F(ContainerFiles, WriteFailuresAndReplacedFiles) {
    MBDF m;
    // A container that was neither initialized nor read has no top block to write.
    EXPECT_EQ(m.writeAll(path("x").c_str(), nullptr, nullptr), FCACHE_E_GENERAL);    // not valid
    initEmpty(m);
    EXPECT_EQ(m.writeFile(nullptr, nullptr, nullptr), FCACHE_E_GENERAL);
    EXPECT_EQ(m.writeAll(path("no/such/folder/x").c_str(), nullptr, nullptr), FCACHE_E_ACCESS);
    fs::create_directory(path("dir"));
    EXPECT_EQ(m.writeAll(path("dir").c_str(), nullptr, nullptr), FCACHE_E_ACCESS);
    EXPECT_TRUE(FileAccessor::isDir(path("dir").c_str()));

    // The new file keeps the old one's permissions, and a link is written through.
    writeFile(path("perm"), "old");
    chmod(path("perm").c_str(), 0640);
    ASSERT_EQ(m.writeAll(path("perm").c_str(), nullptr, nullptr), 0);
    EXPECT_EQ(modeOf(path("perm")), 0640u);
    EXPECT_EQ(FileAccessor::size(path("perm").c_str()), 108u);
    // The link's target is relative, so it is looked up in the folder of the link itself.
    ASSERT_EQ(symlink("perm", path("link").c_str()), 0);
    // Adds 36 + 4 + 4 bytes, so the size grows from 108 to 152 and shows below that the second
    // write reached the linked file.
    m.insertBlock(0, fieldBlock("via", "link"));
    ASSERT_EQ(m.writeAll(path("link").c_str(), nullptr, nullptr), 0);
    struct stat st;
    // lstat describes the link itself; stat would follow it and could not tell whether the link
    // had been replaced by a file.
    ASSERT_EQ(lstat(path("link").c_str(), &st), 0);
    EXPECT_TRUE(S_ISLNK(st.st_mode));
    EXPECT_EQ(FileAccessor::size(path("perm").c_str()), m.size());
}

TEST_F(ContainerFiles, BlockDataOnDemand) {
    MBDF m;
    initEmpty(m);
    m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("a", "alpha"));
    m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("b", ""));
    m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("c", "charlie!"));
    EXPECT_TRUE(m.isDataCached());

    MBDF fresh;
    // In an empty container begin() is also the end position, yet the result is FCACHE_E_ACCESS
    // and not the FCACHE_E_DATA given for an end position below: the path is checked first.
    EXPECT_EQ(fresh.cacheBlock(fresh.begin(), nullptr), FCACHE_E_ACCESS);    // no path yet
    FileAccessor acc;
    EXPECT_EQ(fresh.blockAccessor(&acc, fresh.begin()), FCACHE_E_ACCESS);

    ASSERT_EQ(m.writeAll(path("f").c_str(), nullptr, nullptr), 0);
    MBDF listed;
    ASSERT_EQ(listed.readAll(path("f").c_str(), false, nullptr, nullptr), 0);
    EXPECT_FALSE(listed.isDataCached());
    EXPECT_EQ(listed.block(listed.blockIt(0))->data(), nullptr);
    // Without an accessor the container opens the file at its remembered path.
    ASSERT_EQ(listed.cacheBlock(listed.blockIt(2), nullptr), 0);
    EXPECT_EQ(memcmp(listed.block(listed.blockIt(2))->data(), "charlie!", 8), 0);
    FileAccessor own;
    ASSERT_EQ(own.open(path("f").c_str(), FileAccessor::OPEN_READ), 0);
    // The caller can lend an open accessor instead, so the file need not be opened anew for each
    // block.
    ASSERT_EQ(listed.cacheBlock(listed.blockIt(0), &own), 0);
    EXPECT_EQ(memcmp(listed.block(listed.blockIt(0))->data(), "alpha", 5), 0);
    EXPECT_EQ(listed.cacheBlock(listed.blockIt(1), nullptr), 0);    // no data
    // Blocks 0 and 2 were loaded, and block 1 has no data, so it does not count against the cached
    // state.
    EXPECT_TRUE(listed.isDataCached());
    EXPECT_EQ(listed.cacheBlock(listed.end(), nullptr), FCACHE_E_DATA);
    ASSERT_EQ(listed.uncacheBlock(listed.blockIt(0)), 0);
    EXPECT_FALSE(listed.isDataCached());
    // An end position gives another error here than in cacheBlock, so the two cannot be told apart
    // by one shared check.
    EXPECT_EQ(listed.uncacheBlock(listed.end()), FCACHE_E_GENERAL);

    // The accessor stands at the block's header.
    EXPECT_EQ(listed.blockAccessor(nullptr, listed.begin()), FCACHE_E_ARGUMENT);
    EXPECT_EQ(listed.blockAccessor(&acc, listed.end()), FCACHE_E_DATA);
    // Block 0 takes 36 + 4 + 8 bytes and block 1 takes 36 + 4, so block 2 starts at 72 + 48 + 40 =
    // 160.
    ASSERT_EQ(listed.blockAccessor(&acc, listed.blockIt(2)), 0);
    EXPECT_EQ(acc.tell(), listed.offset(listed.blockIt(2)));
    unsigned char head[36];
    unsigned got = 0;
    ASSERT_EQ(acc.read(head, 36, &got), 0);
    EXPECT_EQ(memcmp(head, listed.block(listed.blockIt(2))->fixedHeader().bytes, 36), 0);

    // refresh reads the remembered path again, without data.
    ASSERT_EQ(listed.refresh(), 0);
    EXPECT_EQ(listed.blockNum(), 3u);
    EXPECT_FALSE(listed.isDataCached());
}

// Containers belong to one thread each, but the block factories are shared:
// first registrations and look-ups may meet on several threads.
TEST_F(ContainerFiles, ContainersOnSeveralThreads) {
    MBDF m;
    initEmpty(m);
    for (int i = 0; i < 5; ++i) m.insertBlock(MBDF::BLOCKINDEX_TAIL, fieldBlock("o", "data"));
    ASSERT_EQ(m.writeAll(path("shared").c_str(), nullptr, nullptr), 0);
    std::vector<std::thread> threads;
    // Sized before the threads start and not resized afterwards, so each thread can write its own
    // element without a lock. The -1 would reveal a thread that stored no result.
    std::vector<int> results(4, -1);
    for (int t = 0; t < 4; ++t) {
        // t is copied because the loop goes on changing it; results can be taken by reference
        // because the threads are joined before it goes out of scope.
        threads.emplace_back([this, t, &results]() {
            // Counts failures, not successes: a bad read or a failed write adds one, and 0 is the
            // wanted outcome.
            int ok = 0;
            for (int round = 0; round < 20; ++round) {
                MBDF c;
                if (c.readAll(path("shared").c_str(), true, nullptr, nullptr) != 0 || c.blockNum() != 5)
                    ++ok;
                // One output file per thread, so the threads meet at the input file and the
                // factories but not in what they write.
                const std::string own = path("own" + std::to_string(t));
                if (c.writeAll(own.c_str(), nullptr, nullptr) != 0) ++ok;
            }
            results[t] = ok;
        });
    }
    // The results may be read only after the joins, which make the threads' writes visible here.
    for (std::thread& th : threads) th.join();
    EXPECT_EQ(results, std::vector<int>(4, 0));
}

TEST(ContainerTest, MakeFullPath) {
    EXPECT_EQ(MBDF::makeFullPath("d", "a"), "d/a");
    // The separator is added without looking at the end of the folder name, so a trailing slash is
    // doubled.
    EXPECT_EQ(MBDF::makeFullPath("d/", "a"), "d//a");
    // An empty folder adds no separator; otherwise "a" would become the absolute path "/a".
    EXPECT_EQ(MBDF::makeFullPath("", "a"), "a");
    EXPECT_EQ(MBDF::makeFullPath(nullptr, "a"), "a");
    // Without a file name the result is empty, not the folder alone.
    EXPECT_EQ(MBDF::makeFullPath("d", nullptr), "");
}

TEST(ContainerTest, FactoriesKeepTheirFirstRegistration) {
    MBDF m;    // registers the top and end blocks
    class Other : public IMBDFBlockFactory {
    public:
        MBDFAbstractBlock* create() override { return nullptr; }
    };
    // Static, so the factory outlives the test, whatever the shared registry holds on to.
    static Other other;
    // The tag already has a factory from the constructor above, and the repeated registration
    // still returns 0.
    EXPECT_EQ(MBDF::addFactory("#END", other), 0);
    EXPECT_EQ(MBDF::addFactory(nullptr, other), FCACHE_E_GENERAL);
    // No flag means no stop request, which lets the other tests pass nullptr for it.
    EXPECT_FALSE(MBDF::checkStopFlag(nullptr));
    volatile bool set = true;
    EXPECT_TRUE(MBDF::checkStopFlag(&set));
}

}  // namespace
