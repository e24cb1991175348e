// Byte fields, the scrambler, the file accessor and the text splitter.
#include <string.h>

#include "FileCache/BinaryAccessor.h"
#include "FileCache/FileAccessor.h"
#include "FileCache/fcache_status.h"
#include "filecache_test_util.h"

using namespace FILECACHE;
using namespace fctest;

namespace {

// Pins down the small tools below the container format, from plain memory up to real files. The
// first tests check integer, text and binary fields, padding and the byte mask with literal bytes,
// including null, empty and oversized input. Name checks and string splitting follow as tables of
// cases. The last group works in a scratch folder: one accessor object goes through open,
// transfer, seek and close, and the static calls query or change files by path. Expected codes are
// exact where callers can tell failures apart by them.
TEST(BinaryAccessorTest, IntegersInBothByteOrders) {
    const unsigned char b[] = {0x12, 0x34, 0x56, 0x78};
    EXPECT_EQ(BinaryAccessor::getUInt(b, 2, true), 0x1234u);
    EXPECT_EQ(BinaryAccessor::getUInt(b, 2, false), 0x3412u);
    EXPECT_EQ(BinaryAccessor::getUInt(b, 4, true), 0x12345678u);
    EXPECT_EQ(BinaryAccessor::getUInt(b, 4, false), 0x78563412u);
    // Null reads as 0, which cannot be told from a stored zero.
    EXPECT_EQ(BinaryAccessor::getUInt(nullptr, 4, true), 0u);

    const unsigned char neg[] = {0xFF, 0xFE};
    EXPECT_EQ(BinaryAccessor::getInt(neg, 2, true), -2);
    // Two bytes FF FE give -2, but a single FF stays 255.
    EXPECT_EQ(BinaryAccessor::getInt(neg, 1, true), 255);    // one byte is not sign-extended

    for (unsigned size : {1u, 2u, 4u}) {
        for (bool big : {true, false}) {
            unsigned char out[4] = {};
            EXPECT_EQ(BinaryAccessor::setUInt(out, size, 0xA1B2C3D4u, big), 0);
            // Size 4 is handled apart because shifting a 32-bit value by 32 is undefined. A value
            // too wide for the field keeps its low bytes: size 1 stores D4 and size 2 stores C3D4.
            const unsigned mask = size == 4 ? 0xFFFFFFFFu : (1u << (8 * size)) - 1;
            EXPECT_EQ(BinaryAccessor::getUInt(out, size, big), 0xA1B2C3D4u & mask);
        }
    }
    unsigned char big[4];
    BinaryAccessor::setUInt(big, 4, 0x01020304u, true);
    EXPECT_EQ(big[0], 1);
    EXPECT_EQ(big[3], 4);
}

TEST(BinaryAccessorTest, UnsupportedSizeStoresNothing) {
    LogCatcher log;
    unsigned char out[4] = {9, 9, 9, 9};
    // The result is 0 although nothing is stored; an unsupported size shows only in the break
    // count, one for this call and one for the read below.
    EXPECT_EQ(BinaryAccessor::setUInt(out, 3, 0x11223344u, true), 0);
    EXPECT_EQ(memcmp(out, "\x09\x09\x09\x09", 4), 0);
    EXPECT_EQ(BinaryAccessor::getUInt(out, 3, true), 0u);
    EXPECT_EQ(log.breaks, 2);
    EXPECT_EQ(BinaryAccessor::setUInt(nullptr, 4, 1, true), FCACHE_E_GENERAL);
}

TEST(BinaryAccessorTest, TextAndBinaryFields) {
    unsigned char field[4];
    EXPECT_EQ(BinaryAccessor::setString(field, 4, "abcde"), 0);
    EXPECT_EQ(memcmp(field, "abcd", 4), 0);    // full: no terminator
    // Only as many characters as the field holds are compared, so "abcde" matches a field that
    // kept "abcd". "abc" does not: it ends where the field still has a "d".
    EXPECT_TRUE(BinaryAccessor::isSameString(field, 4, "abcde"));
    EXPECT_TRUE(BinaryAccessor::isSameString(field, 4, "abcd"));
    EXPECT_FALSE(BinaryAccessor::isSameString(field, 4, "abc"));

    // The rest of the field is zeroed, so nothing of the earlier "abcd" remains.
    EXPECT_EQ(BinaryAccessor::setString(field, 4, "ab"), 0);
    EXPECT_EQ(memcmp(field, "ab\0\0", 4), 0);
    EXPECT_TRUE(BinaryAccessor::isSameString(field, 4, "ab"));
    EXPECT_EQ(BinaryAccessor::setString(field, 4, nullptr), 0);
    EXPECT_EQ(memcmp(field, "\0\0\0\0", 4), 0);
    EXPECT_EQ(BinaryAccessor::setString(nullptr, 4, "x"), FCACHE_E_GENERAL);

    char text[8] = "zzzzzzz";
    // Room for one character leaves space for the terminator alone.
    EXPECT_EQ(BinaryAccessor::getString(text, 1, field, 4), 0);
    EXPECT_EQ(text[0], '\0');
    const unsigned char src[] = {'h', 'i', 0, 'x'};
    // The four bytes are copied whole and a terminator is put behind them, which makes five bytes
    // to compare.
    EXPECT_EQ(BinaryAccessor::getString(text, sizeof text, src, 4), 0);
    EXPECT_EQ(memcmp(text, "hi\0x\0", 5), 0);    // zero bytes are copied too

    unsigned char dst[16];
    unsigned char big[17];
    memset(big, 0x55, sizeof big);
    memset(dst, 0xEE, sizeof dst);
    // Binary data that does not fit is refused, where setString() cuts its text.
    EXPECT_EQ(BinaryAccessor::setBinary(dst, 16, big, 17), FCACHE_E_GENERAL);
    EXPECT_EQ(dst[0], 0xEE);    // nothing copied
    EXPECT_EQ(BinaryAccessor::setBinary(dst, 16, big, 10), 0);
    EXPECT_EQ(dst[9], 0x55);
    for (int i = 10; i < 16; ++i) EXPECT_EQ(dst[i], 0);
    // An empty source is an error too; it does not clear the field.
    EXPECT_EQ(BinaryAccessor::setBinary(dst, 16, big, 0), FCACHE_E_GENERAL);

    unsigned char got[4];
    EXPECT_EQ(BinaryAccessor::getBinary(got, 4, big, 2), 0);
    EXPECT_EQ(memcmp(got, "\x55\x55\0\0", 4), 0);
    EXPECT_EQ(BinaryAccessor::getBinary(got, 4, big, 5), FCACHE_E_GENERAL);

    // The contents are compared, not the addresses: big + 1 holds the same 0x55 bytes.
    EXPECT_TRUE(BinaryAccessor::isSameBinary(big, 3, big + 1, 3));
    EXPECT_FALSE(BinaryAccessor::isSameBinary(big, 3, big, 4));
    // Zero-length data equals nothing, not even itself.
    EXPECT_FALSE(BinaryAccessor::isSameBinary(big, 0, big, 0));
    EXPECT_EQ(BinaryAccessor::fillData(got, 0, 1), FCACHE_E_GENERAL);
}

TEST(BinaryAccessorTest, PaddingAndScrambler) {
    // The padding is what is missing to the next multiple of 4: 5 needs 3 to reach 8, while 4
    // needs none.
    const struct { unsigned n, pad, aligned; } rows[] = {
        {0, 0, 0}, {1, 3, 4}, {4, 0, 4}, {5, 3, 8}, {6, 2, 8}, {7, 1, 8}};
    for (const auto& r : rows) {
        EXPECT_EQ(BinaryAccessor::getPaddingSize(r.n), r.pad) << r.n;
        EXPECT_EQ(BinaryAccessor::getAlignedSize(r.n), r.aligned) << r.n;
    }
    // The rounded size is 2 to the power of 32, one more than 32 bits can hold, hence the 64-bit
    // variant.
    EXPECT_EQ(BinaryAccessor::getAlignedSize64(0xFFFFFFFFu), 0x100000000ull);

    unsigned char bytes[] = {0x00, 0x5A, 0xFF, 0x13};
    const unsigned char original[] = {0x00, 0x5A, 0xFF, 0x13};
    EXPECT_EQ(BinaryAccessor::scrambleData(bytes, 4, 0), 0);
    EXPECT_EQ(memcmp(bytes, original, 4), 0);
    // Each byte is XORed with the mask: 0x00 becomes 0x5A and 0x5A becomes 0x00. A second pass
    // with the same mask restores the data.
    EXPECT_EQ(BinaryAccessor::scrambleData(bytes, 4, 0x5A), 0);
    EXPECT_EQ(bytes[0], 0x5A);
    EXPECT_EQ(bytes[1], 0x00);
    EXPECT_EQ(BinaryAccessor::unscrambleData(bytes, 4, 0x5A), 0);
    EXPECT_EQ(memcmp(bytes, original, 4), 0);
    EXPECT_EQ(BinaryAccessor::scrambleData(nullptr, 4, 1), FCACHE_E_GENERAL);
    EXPECT_EQ(BinaryAccessor::scrambleData(bytes, 0, 1), FCACHE_E_GENERAL);
}

TEST(FileAccessorTest, FileNameValidation) {
    // Both kinds of slash pass, so a whole path can be checked at once. Bytes above 0x7F pass as
    // well, which lets UTF-8 names through, while a control character such as a tab does not.
    const struct { const char* name; bool valid; } rows[] = {
        {"a:b", false}, {"a?b", false}, {"", false}, {"a*b", false}, {"a\"b", false},
        {"a<b", false}, {"a>b", false}, {"a|b", false}, {"a\tb", false}, {"a/b", true},
        {"a\\b", true}, {"caf\xc3\xa9", true}, {"scene 01.rv8s", true}};
    for (const auto& r : rows) EXPECT_EQ(FileAccessor::isFileNameValid(r.name), r.valid) << r.name;
    EXPECT_FALSE(FileAccessor::isFileNameValid(nullptr));
}

TEST(FileAccessorTest, SplitString) {
    // There is one piece more than there are separators, empty ones included: "a/b/" has two and
    // gives three.
    const struct { const char* text; std::vector<std::string> pieces; } rows[] = {
        {"a/b/", {"a", "b", ""}}, {"a//b", {"a", "", "b"}}, {"", {""}}, {"/a", {"", "a"}},
        {"abc", {"abc"}}};
    for (const auto& r : rows) {
        std::vector<std::string> pieces;
        EXPECT_EQ(splitString(pieces, r.text, "/"), 0);
        EXPECT_EQ(pieces, r.pieces) << r.text;
    }
    // Pieces are added behind what the list already holds. The separator counts as a whole, so
    // "x::y" gives two pieces with no empty one between them.
    std::vector<std::string> pieces{"kept"};
    splitString(pieces, "x::y", "::");
    EXPECT_EQ(pieces, (std::vector<std::string>{"kept", "x", "y"}));
}

class FileAccessorFiles : public TempDir {};

TEST_F(FileAccessorFiles, OpenReadWriteSeekAndStates) {
    FileAccessor f;
    unsigned n = 0;
    char buf[16];
    // Before an open, transfers and close fail with the state code, while tell() has no way to
    // report that and gives 0.
    EXPECT_EQ(f.read(buf, 4, &n), FCACHE_E_STATE);
    EXPECT_EQ(f.write("x", 1, &n), FCACHE_E_STATE);
    EXPECT_EQ(f.tell(), 0u);
    EXPECT_EQ(f.close(), FCACHE_E_STATE);
    EXPECT_EQ(f.open(nullptr, FileAccessor::OPEN_READ), FCACHE_E_BAD_ARG);
    EXPECT_EQ(f.open(path("f").c_str(), (FileAccessor::OpenMode)5), FCACHE_E_BAD_ARG);
    // This is the file-system wrapper's code, passed on unchanged; it only happens to have the
    // number of FCACHE_E_ARGUMENT.
    EXPECT_EQ(f.open(path("missing").c_str(), FileAccessor::OPEN_READ), (kerr_t)0x80000001);
    EXPECT_FALSE(f.isOpened());

    ASSERT_EQ(f.open(path("f").c_str(), FileAccessor::OPEN_WRITE), 0);
    // The second open is refused without harm to the first, which goes on to take the write below.
    EXPECT_EQ(f.open(path("f").c_str(), FileAccessor::OPEN_WRITE), FCACHE_E_STATE);
    EXPECT_EQ(f.write("hello world", 11, &n), 0);
    EXPECT_EQ(n, 11u);
    EXPECT_EQ(f.seek((FileAccessor::SeekOrigin)3, 0), FCACHE_E_BAD_ARG);
    // A file opened for writing can be read back as well, once the position is moved from its end.
    EXPECT_EQ(f.seek(FileAccessor::ORIGIN_BEGIN, 6), 0);
    EXPECT_EQ(f.read(buf, 5, &n), 0);
    EXPECT_EQ(std::string(buf, 5), "world");
    // The file has 11 bytes, so 5 before the end is offset 6.
    EXPECT_EQ(f.seek(FileAccessor::ORIGIN_END, -5), 0);
    EXPECT_EQ(f.tell(), 6u);
    // A short read gives 1, neither success in full nor an error; n holds what arrived, 5 of the
    // 10 bytes asked for.
    EXPECT_EQ(f.read(buf, 10, &n), 1);    // cut short by the end
    EXPECT_EQ(n, 5u);
    // Moving there does not lengthen the file: the append below lands right behind "hello world".
    EXPECT_EQ(f.seek(FileAccessor::ORIGIN_END, 100), 0);    // past the end is allowed
    EXPECT_EQ(f.close(), 0);
    EXPECT_FALSE(f.isOpened());

    ASSERT_EQ(f.open(path("f").c_str(), FileAccessor::OPEN_APPEND), 0);
    EXPECT_EQ(f.write("!", 1, &n), 0);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readFile(path("f")), "hello world!");
    ASSERT_EQ(f.open(path("f").c_str(), FileAccessor::OPEN_READWRITE), 0);
    // This mode keeps the contents and starts at offset 0, so one byte replaces the "h".
    EXPECT_EQ(f.write("J", 1, &n), 0);
    EXPECT_EQ(f.close(), 0);
    EXPECT_EQ(readFile(path("f")), "Jello world!");
}

// A close that loses buffered bytes (here to a full device) is a failure and
// is reported as the wrapper's code, not as success.
TEST_F(FileAccessorFiles, CloseReportsLostBytes) {
    if (!exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
    FileAccessor f;
    ASSERT_EQ(f.open("/dev/full", FileAccessor::OPEN_WRITE), 0);
    unsigned n = 0;
    // Eight bytes fit in the stream's buffer, so the write succeeds and the device refuses them
    // only when close flushes.
    EXPECT_EQ(f.write("buffered", 8, &n), 0);
    EXPECT_EQ(f.close(), (kerr_t)0x8000FFFF);
    // The accessor counts as closed even though its close failed.
    EXPECT_FALSE(f.isOpened());
}

TEST_F(FileAccessorFiles, PathQueriesAndAttributes) {
    writeFile(path("f"), "12345");
    fs::create_directory(path("d"));
    EXPECT_TRUE(FileAccessor::isExist(path("f").c_str()));
    EXPECT_FALSE(FileAccessor::isExist(path("none").c_str()));
    EXPECT_FALSE(FileAccessor::isExist(nullptr));
    EXPECT_EQ(FileAccessor::size(path("f").c_str()), 5u);
    // A missing file and an empty one both have size 0.
    EXPECT_EQ(FileAccessor::size(path("none").c_str()), 0u);
    // For null the error code itself comes back as the size, so a caller that may pass null has to
    // compare with it.
    EXPECT_EQ(FileAccessor::size(nullptr), 0x8000F000u);
    EXPECT_TRUE(FileAccessor::isDir(path("d").c_str()));
    EXPECT_FALSE(FileAccessor::isDir(path("f").c_str()));
    EXPECT_FALSE(FileAccessor::isDir(path("none").c_str()));
    // Null answers true here and for isReadOnly(), but false for isExist().
    EXPECT_TRUE(FileAccessor::isDir(nullptr));
    EXPECT_TRUE(FileAccessor::isReadOnly(nullptr));

    // Read-only takes away the write bits and executable sets all three execute bits, hence 0555.
    EXPECT_EQ(FileAccessor::setAttribute(path("f").c_str(), true, false, true), 0);
    EXPECT_EQ(modeOf(path("f")), 0555u);
    bool ro, hidden, exe, dir;
    EXPECT_EQ(FileAccessor::getAttribute(path("f").c_str(), ro, hidden, exe, dir), 0);
    EXPECT_TRUE(ro);
    EXPECT_TRUE(exe);
    EXPECT_FALSE(hidden);
    EXPECT_FALSE(dir);
    EXPECT_EQ(FileAccessor::setAttribute(path("f").c_str(), false, false, false), 0);
    EXPECT_EQ(modeOf(path("f")), 0644u);
    EXPECT_FALSE(FileAccessor::isExecutable(path("f").c_str()));
    EXPECT_NE(FileAccessor::getAttribute(path("none").c_str(), ro, hidden, exe, dir), 0);
    EXPECT_EQ(FileAccessor::getAttribute(nullptr, ro, hidden, exe, dir), FCACHE_E_BAD_ARG);

    fs::create_directories(path("d/e"));
    writeFile(path("d/e/g"), "x");
    // A folder with contents is removed only when the flag asks for recursion.
    EXPECT_NE(FileAccessor::remove(path("d").c_str(), false), 0);
    EXPECT_EQ(FileAccessor::remove(path("d").c_str(), true), 0);
    EXPECT_FALSE(exists(path("d")));
    EXPECT_EQ(FileAccessor::remove(path("f").c_str(), false), 0);
    EXPECT_FALSE(exists(path("f")));
    // Missing parent folders are made along the way.
    EXPECT_EQ(FileAccessor::makeDir(path("m/n/o").c_str()), 0);
    EXPECT_TRUE(FileAccessor::isDir(path("m/n/o").c_str()));
}

TEST_F(FileAccessorFiles, TimeStamps) {
    writeFile(path("f"), "x");
    FileAccessor::DateTime t = {};
    EXPECT_EQ(FileAccessor::dateTime(path("f").c_str(), (FileAccessor::DateTimeType)3, t, true),
              FCACHE_E_BAD_ARG);
    EXPECT_EQ(FileAccessor::dateTime(nullptr, FileAccessor::DATETIME_MODIFIED, t, true),
              FCACHE_E_BAD_ARG);

    // A failed read still fills the record with the clamped zero date.
    EXPECT_NE(FileAccessor::dateTime(path("none").c_str(), FileAccessor::DATETIME_MODIFIED, t,
                                     false), 0);
    EXPECT_EQ(t.year, 2000);
    EXPECT_EQ(t.month, 1);
    EXPECT_EQ(t.day, 1);
    EXPECT_EQ(t.hour, 0);

    // The two stamps lie years apart, so one written in place of the other would show. The access
    // time is set first, because setting the modification time after it is what could overwrite
    // it.
    const FileAccessor::DateTime modified = {2021, 6, 15, 10, 20, 30};
    const FileAccessor::DateTime accessed = {2011, 2, 3, 4, 5, 6};
    ASSERT_EQ(FileAccessor::setDateTime(path("f").c_str(), FileAccessor::DATETIME_ACCESSED, accessed), 0);
    ASSERT_EQ(FileAccessor::setDateTime(path("f").c_str(), FileAccessor::DATETIME_MODIFIED, modified), 0);
    FileAccessor::DateTime m = {}, a = {};
    EXPECT_EQ(FileAccessor::dateTime(path("f").c_str(), FileAccessor::DATETIME_MODIFIED, m, true), 0);
    EXPECT_EQ(FileAccessor::dateTime(path("f").c_str(), FileAccessor::DATETIME_ACCESSED, a, true), 0);
    EXPECT_EQ(std::make_tuple(m.year, m.month, m.day, m.hour, m.minute, m.second),
              std::make_tuple(2021, 6, 15, 10, 20, 30));
    // Setting one stamp keeps the other.
    EXPECT_EQ(std::make_tuple(a.year, a.month, a.day, a.hour, a.minute, a.second),
              std::make_tuple(2011, 2, 3, 4, 5, 6));

    // Out-of-range fields are clamped before they are set.
    const FileAccessor::DateTime wild = {1990, 13, 40, 25, 61, 62};
    ASSERT_EQ(FileAccessor::setDateTime(path("f").c_str(), FileAccessor::DATETIME_MODIFIED, wild), 0);
    EXPECT_EQ(FileAccessor::dateTime(path("f").c_str(), FileAccessor::DATETIME_MODIFIED, m, true), 0);
    // A field out of range falls to its lowest value, not to the nearest: month 13 becomes 1
    // rather than 12, and hour 25 becomes 0.
    EXPECT_EQ(std::make_tuple(m.year, m.month, m.day, m.hour, m.minute, m.second),
              std::make_tuple(2000, 1, 1, 0, 0, 0));
}

TEST_F(FileAccessorFiles, RenameCopyAndFlush) {
    writeFile(path("a"), "data");
    EXPECT_EQ(FileAccessor::copy(path("a").c_str(), path("b").c_str()), 0);
    EXPECT_EQ(FileAccessor::rename(path("b").c_str(), path("c").c_str()), 0);
    EXPECT_EQ(readFile(path("c")), "data");
    EXPECT_EQ(FileAccessor::fsync(path("c").c_str()), 0);
    // A folder is turned down as a bad argument, while a missing file gives the code that a failed
    // open gives.
    EXPECT_EQ(FileAccessor::fsync(root_.c_str()), FCACHE_E_BAD_ARG);
    EXPECT_EQ(FileAccessor::fsync(nullptr), FCACHE_E_BAD_ARG);
    EXPECT_EQ(FileAccessor::fsync(path("none").c_str()), (kerr_t)0x80000001);
    EXPECT_EQ(FileAccessor::sync(), 0);
}

}  // namespace
