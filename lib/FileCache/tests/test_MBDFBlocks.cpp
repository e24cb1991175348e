// The base block, the top, end and null blocks.
#include <string.h>

#include "FileCache/FileAccessor.h"
#include "FileCache/MBDFAbstractBlock.h"
#include "FileCache/MBDFTopBlock.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Checks how blocks are laid out, parsed, copied and refused, both in memory and through files. A
// block is a 36-byte header followed by an option and data, each zero-padded to a multiple of
// four, while the header keeps the unpadded lengths. Tests on this fixture send raw bytes through
// a file in the temporary directory and compare what comes back; the others work on buffers alone.
class BlockFiles : public TempDir {
protected:
    // Reads one block from bytes written to a file.
    kerr_t readBack(MBDFAbstractBlock& b, const Bytes& bytes, bool cache) {
        writeBytes(path("blk"), bytes);
        FileAccessor f;
        EXPECT_EQ(f.open(path("blk").c_str(), FileAccessor::OPEN_READ), 0);
        // The result is handed back unchecked, so that a test can expect an error as well as
        // success.
        return b.readFromFile(f, cache);
    }
    Bytes written(MBDFAbstractBlock& b) {
        FileAccessor f;
        EXPECT_EQ(f.open(path("out").c_str(), FileAccessor::OPEN_WRITE), 0);
        EXPECT_EQ(b.writeToFile(f), 0);
        f.close();
        return readBytes(path("out"));
    }
};

TEST_F(BlockFiles, OptionIsPaddedToFourBytes) {
    MBDFAbstractBlock b;
    ASSERT_EQ(b.setBlockTag("#MMS FIELD"), 0);
    ASSERT_EQ(b.setOption("abcde", 5), 0);
    EXPECT_EQ(b.optionSize(false), 5u);
    EXPECT_EQ(b.optionSize(true), 8u);
    // The 36-byte header plus the five option bytes rounded up to 8.
    EXPECT_EQ(b.size(), 44u);
    const Bytes expect = concat({header("#MMS FIELD", 24, "", 5, 0), toBytes("abcde"), Bytes(3, 0)});
    EXPECT_EQ(written(b), expect);

    ASSERT_EQ(b.setData("123456", 6), 0);
    EXPECT_EQ(b.size(), 36u + 8 + 8);
    ASSERT_EQ(b.setData(nullptr, 0), 0);    // an empty payload occupies nothing
    EXPECT_EQ(b.dataSize(false), 0u);
    EXPECT_EQ(b.data(), nullptr);
}

TEST_F(BlockFiles, SizeLimitOfOneBlock) {
    LogCatcher log;
    // With caching on, option and data together may take 0xA00000 bytes: the third row asks for
    // 0xA00000 - 8 + 9, which is 0xA00001. The files hold nothing but a header, so a short read
    // would also give FCACHE_E_DATA; the log text checked below shows the size check at work.
    const struct { unsigned option, data; bool cache; kerr_t expect; } rows[] = {
        {0xA00001, 0, false, FCACHE_E_DATA},
        {0xA00001, 0, true, FCACHE_E_DATA},
        {0xA00000 - 8, 9, true, FCACHE_E_DATA},    // option plus data one byte above
        {0xFFFFFFFF, 1, true, FCACHE_E_DATA},      // the sum does not wrap
    };
    for (const auto& r : rows) {
        MBDFAbstractBlock b;
        EXPECT_EQ(readBack(b, header("#BIG", 24, "", r.option, r.data), r.cache), r.expect)
            << std::hex << r.option << " " << r.data << " " << r.cache;
    }
    // Outside data, not a fault of the program: refused without a debug break.
    EXPECT_EQ(log.breaks, 0);
    EXPECT_TRUE(log.logged("block too large"));

    // The largest accepted option, and the same block with its data skipped.
    Bytes big = header("#BIG", 24, "", 0xA00000, 0);
    big.resize(big.size() + 0xA00000, 0x5A);
    MBDFAbstractBlock b;
    EXPECT_EQ(readBack(b, big, true), 0);
    EXPECT_EQ(b.option()[0xA00000 - 1], 0x5A);
    // The same sizes as the third row above, accepted here because the data is skipped and not
    // loaded. The nine data bytes take 12 in the file.
    Bytes skipped = header("#BIG", 24, "", 0xA00000 - 8, 9);
    skipped.resize(skipped.size() + 0xA00000 - 8 + 12, 0x11);
    EXPECT_EQ(readBack(b, skipped, false), 0);
    EXPECT_EQ(b.dataSize(false), 9u);
    EXPECT_EQ(b.data(), nullptr);
    // The header still declares nine bytes, so a missing buffer counts as not cached.
    EXPECT_FALSE(b.isDataCached());
}

TEST_F(BlockFiles, ShortReadsAndHugeSkips) {
    MBDFAbstractBlock b;
    Bytes shortHeader = header("#X", 24, "", 0, 0);
    // Cuts the 36-byte header short.
    shortHeader.resize(20);
    EXPECT_EQ(readBack(b, shortHeader, true), FCACHE_E_DATA);
    EXPECT_EQ(readBack(b, concat({header("#X", 24, "", 8, 0), toBytes("abc")}), true), FCACHE_E_DATA);
    EXPECT_EQ(readBack(b, concat({header("#X", 24, "", 0, 8), toBytes("abc")}), true), FCACHE_E_DATA);
    // A skip that no seek of the file can make is bad data, not a seek backwards.
    EXPECT_EQ(readBack(b, header("#X", 24, "", 0, 0xFFFFFFF0u), false), FCACHE_E_DATA);
    EXPECT_EQ(readBack(b, header("", 24, "", 0, 0), true), FCACHE_E_DATA);    // no tag: not valid

    FileAccessor closed;
    // An accessor that was never opened is an access error, unlike a file with too few bytes.
    EXPECT_EQ(b.readFromFile(closed, true), FCACHE_E_ACCESS);
}

TEST_F(BlockFiles, ReservedBytesAreKept) {
    // Neither length is a multiple of four, so the comparison covers the padding as well as the
    // last header word.
    const Bytes bytes = block("#ODD", 24, "", toBytes("opt"), toBytes("data!"), 0xDEADBEEF);
    MBDFAbstractBlock b;
    ASSERT_EQ(readBack(b, bytes, true), 0);
    EXPECT_EQ(written(b), bytes);
}

TEST(BlockTest, TopBlock) {
    LogCatcher log;
    MBDFTopBlock top;
    const unsigned char id[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    ASSERT_EQ(top.initialize("ProjectFile", "ABCDEFGHIJKLMNOPQRST", 0x56010203u, id, 16), 0);
    EXPECT_TRUE(top.isValid());
    EXPECT_EQ(top.blockTag(), "#VELMOR MBDF");    // 12 characters without a terminator
    EXPECT_EQ(top.blockSubTag(), "ProjectFile");
    // The name field holds 16 characters; the remaining four of the 20 given are cut off.
    EXPECT_EQ(top.productName(), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(top.productVersion(), 0x56010203u);
    EXPECT_EQ(memcmp(top.uuid(), id, 16), 0);
    EXPECT_EQ(MBDFTopBlock::uuidSize(), 16u);
    // 16 bytes of name, 4 of version and 16 of id.
    EXPECT_EQ(top.optionSize(false), 36u);

    EXPECT_EQ(top.setBlockSubTag(nullptr), 0);
    // The sub-tag fills bytes 12 to 23, and clearing it must leave none of "ProjectFile" behind.
    for (int i = 12; i < 24; ++i) EXPECT_EQ(top.fixedHeader().bytes[i], 0);

    EXPECT_EQ(top.initialize("Scene", "RV8", 1, id, 17), FCACHE_E_ARGUMENT);
    EXPECT_EQ(top.initialize("Scene", "RV8", 1, nullptr, 16), FCACHE_E_ARGUMENT);
    EXPECT_TRUE(top.isValid());    // the rest is still set up
    // The id set by the first initialize is gone too, so a refused id cannot leave an old one in
    // place.
    EXPECT_EQ(top.uuid()[0], 0);

    // A 35-byte option is not enough.
    MBDFTopBlock shortTop;
    shortTop.setBlockTag("#VELMOR MBDF");
    // One byte below the 36 needed. The getters then return empty values instead of reading past
    // the option.
    shortTop.setOption(Bytes(35, 1).data(), 35);
    EXPECT_FALSE(shortTop.isValid());
    EXPECT_EQ(shortTop.productName(), "");
    EXPECT_EQ(shortTop.productVersion(), 0u);
    EXPECT_EQ(shortTop.uuid(), nullptr);
}

TEST(BlockTest, EndAndNullBlocks) {
    MBDFEndBlock end;
    EXPECT_FALSE(end.isValid());
    ASSERT_EQ(end.initialize(), 0);
    EXPECT_TRUE(end.isValid());
    EXPECT_EQ(end.size(), 36u);
    EXPECT_EQ(end.setBlockSubTag("x"), FCACHE_E_ARGUMENT);
    // The option is accepted, but an end block that carries one is no longer valid.
    ASSERT_EQ(end.setOption("abcd", 4), 0);
    EXPECT_FALSE(end.isValid());

    MBDFNullBlock& null = MBDFNullBlock::getInstance();
    EXPECT_EQ(&null, &MBDFNullBlock::getInstance());
    EXPECT_TRUE(null.isNull());
    EXPECT_FALSE(null.isValid());
    // Setters on the shared null block report success and store nothing, so one caller cannot
    // change it for another.
    EXPECT_EQ(null.setOption("x", 1), 0);
    EXPECT_EQ(null.optionSize(false), 0u);
    // Starts at a value other than 0 to prove that the call writes it.
    unsigned consumed = 9;
    EXPECT_EQ(null.initialize("abc", 3, consumed), 0);
    EXPECT_EQ(consumed, 0u);
}

TEST(BlockTest, PayloadRulesAndCacheState) {
    LogCatcher log;
    MBDFAbstractBlock b;
    EXPECT_EQ(b.setOption("x", 1), FCACHE_E_BLOCK);    // no tag yet
    EXPECT_EQ(b.setData("x", 1), FCACHE_E_BLOCK);
    // One debug break for each of the two refused calls: setting a payload before the tag is a
    // programming error, unlike bad bytes from a file.
    EXPECT_EQ(log.breaks, 2);
    EXPECT_FALSE(b.isDataCached());    // not valid
    b.setBlockTag("#T");
    EXPECT_TRUE(b.isDataCached());     // valid without data
    b.setData("abc", 3);
    EXPECT_TRUE(b.isDataCached());
    // Drops the buffer but keeps the length, so the block still knows how much data it stands for.
    b.uncache();
    EXPECT_EQ(b.dataSize(false), 3u);
    EXPECT_FALSE(b.isDataCached());
    EXPECT_EQ(b.setBlockSubTag("s"), FCACHE_E_ARGUMENT);    // 24-byte tag: no sub-tag
    EXPECT_EQ(b.blockSubTag(), "");
    b.clear();
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(b.option(), nullptr);
}

TEST(BlockTest, ParseFromMemory) {
    const Bytes bytes = block("#MEM", 24, "", toBytes("opt12"), toBytes("dat"), 7);
    MBDFAbstractBlock b;
    unsigned consumed = 0;
    // A second block follows directly, so consumed must stop at the end of the first: 36 + 8 + 4 =
    // 48 of 96 bytes.
    Bytes twice = concat({bytes, bytes});
    ASSERT_EQ(b.initialize(twice.data(), (unsigned)twice.size(), consumed), 0);
    EXPECT_EQ(consumed, bytes.size());
    EXPECT_EQ(b.blockTag(), "#MEM");
    EXPECT_EQ(memcmp(b.option(), "opt12\0\0\0", 8), 0);
    EXPECT_EQ(memcmp(b.data(), "dat\0", 4), 0);
    EXPECT_EQ(memcmp(b.fixedHeader().bytes, bytes.data(), 36), 0);

    // 36 bytes whose header declares an option.
    const Bytes head = header("#MEM", 24, "", 4, 0);
    // The failed parse also clears what the earlier successful one left in the block, while
    // consumed still counts the header.
    EXPECT_EQ(b.initialize(head.data(), 36, consumed), FCACHE_E_DATA);
    EXPECT_EQ(consumed, 36u);
    EXPECT_FALSE(b.isValid());
    EXPECT_EQ(b.option(), nullptr);

    // The last row is 47 bytes: all of "dat" is there and just its padding byte is missing, which
    // is still refused.
    const struct { unsigned length; kerr_t expect; } rows[] = {
        {0, FCACHE_E_ARGUMENT}, {35, FCACHE_E_DATA}, {(unsigned)bytes.size() - 1, FCACHE_E_DATA}};
    for (const auto& r : rows) EXPECT_EQ(b.initialize(bytes.data(), r.length, consumed), r.expect);
    EXPECT_EQ(b.initialize(nullptr, 10, consumed), FCACHE_E_ARGUMENT);
    // Sizes near 2^32 are compared without wrapping.
    const Bytes wrap = header("#MEM", 24, "", 0xFFFFFFFF, 0);
    EXPECT_EQ(b.initialize(wrap.data(), 36, consumed), FCACHE_E_DATA);
}

TEST(BlockTest, DeepAndShallowCopies) {
    MBDFAbstractBlock* original = new MBDFAbstractBlock();
    original->setBlockTag("#COPY");
    original->setOption("option", 6);
    original->setData("payload", 7);

    MBDFAbstractBlock deep(*original);
    MBDFAbstractBlock assigned;
    assigned = *original;
    MBDFAbstractBlock shallow;
    // Passing false shares the buffers, whereas the copy constructor above makes its own.
    ASSERT_EQ(shallow.initialize(*original, false), 0);
    EXPECT_EQ(shallow.option(), original->option());    // shared
    EXPECT_NE(deep.option(), original->option());
    delete original;    // the shared buffers outlive the original

    for (MBDFAbstractBlock* b : {&deep, &assigned, &shallow}) {
        EXPECT_EQ(b->blockTag(), "#COPY");
        EXPECT_EQ(memcmp(b->option(), "option", 6), 0);
        EXPECT_EQ(memcmp(b->data(), "payload", 7), 0);
    }
    MBDFAbstractBlock deepInit;
    ASSERT_EQ(deepInit.initialize(shallow, true), 0);
    // Clearing the source shows that the deep copy holds no reference to its buffers.
    shallow.clear();
    EXPECT_EQ(memcmp(deepInit.data(), "payload", 7), 0);

    // A block without data in memory stays so when copied.
    deepInit.uncache();
    MBDFAbstractBlock copy(deepInit);
    EXPECT_EQ(copy.data(), nullptr);
    EXPECT_EQ(copy.dataSize(false), 7u);
}

}  // namespace
