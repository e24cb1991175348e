/*
 * Checks a format of named records laid one after another in memory: a 40-byte head, the data,
 * then padding up to a multiple of 4. The fixture writes records A and B and an end tag, and the
 * tests look records up by name and read or write their data through the lookup. A search goes
 * from head to head, using the element count and size to step over data. Its result tells a
 * missing name from an area that stops too early. The last tests feed overlong names and
 * impossible counts.
 */
#include "klib/klib_filetag.h"

#include <gtest/gtest.h>

#include <string.h>

namespace {

// A data area: 'A' (3 elements of 2 bytes, 6 data bytes and 2 pad bytes),
// 'B' (one 4-byte element), then the end tag.
class FileTagArea : public ::testing::Test {
protected:
    // Resulting offsets: head of A at 0, its data at 40 to 45, padding at 46 and 47, head of B at
    // 48, its data at 88 to 91, end tag at 92 to 131. The 0xEE fill makes bytes that nobody wrote
    // recognisable.
    void SetUp() override {
        memset(area, 0xEE, sizeof area);
        klib_fileTag_t tag;
        void* next = nullptr;
        ASSERT_EQ(klib_fileTagMake(&tag, "A", 0x11223344u, 5, 3, 2), KERR_OK);
        ASSERT_EQ(klib_fileTagWrite(&next, area, &tag), KERR_OK);
        ASSERT_EQ(next, area + 40);
        // The write call stores only the head and hands back where the data belongs; copying the
        // data is left to the caller.
        memcpy(next, "\x01\x02\x03\x04\x05\x06", 6);
        ASSERT_EQ(klib_fileTagMake(&tag, "B", 0, 0, 1, 4), KERR_OK);
        ASSERT_EQ(klib_fileTagWrite(&next, area + 46, &tag), KERR_OK);  // rounds up to 48
        ASSERT_EQ(next, area + 88);
        memcpy(next, "\x0A\x0B\x0C\x0D", 4);
        // A null tag stands for the end tag, which takes 40 bytes like other heads.
        ASSERT_EQ(klib_fileTagWrite(&next, area + 92, nullptr), KERR_OK);
        ASSERT_EQ(next, area + 132);
    }

    // The alignment makes offsets in the array and real addresses round up alike.
    alignas(8) unsigned char area[160];
    unsigned char* end() { return area + 132; }
};

}  // namespace

TEST_F(FileTagArea, RecordsAreBigEndianOnTheArea) {
    // Name in 24 bytes padded with zeros, then four 32-bit numbers: both user values, count and
    // element size.
    const unsigned char headA[40] = {'A', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                     0x11, 0x22, 0x33, 0x44, 0, 0, 0, 5, 0, 0, 0, 3, 0, 0, 0, 2};
    EXPECT_EQ(memcmp(area, headA, 40), 0);
    EXPECT_EQ(area[46], 0xEE) << "pad bytes are not written";
    EXPECT_EQ(area[47], 0xEE);
    EXPECT_STREQ(reinterpret_cast<char*>(area + 92), "END TAG");
    // The end tag's name field fills 92 to 115, and its four numbers behind it are 0.
    for (int i = 116; i < 132; ++i) EXPECT_EQ(area[i], 0) << i;
}

TEST_F(FileTagArea, FindWalksToTheNamedRecord) {
    void* data = nullptr;
    klib_fileTag_t tag;
    // A's 6 data bytes end at offset 46, which rounds up to B's head at 48.
    ASSERT_EQ(klib_fileTagFind(&data, area, end(), "B", &tag), KERR_OK);
    EXPECT_EQ(data, area + 48 + 40);
    EXPECT_STREQ(tag.name, "B");
    EXPECT_EQ(tag.count, 1u);
    EXPECT_EQ(tag.size, 4u);

    ASSERT_EQ(klib_fileTagFind(&data, area, end(), "A", &tag), KERR_OK);
    EXPECT_EQ(data, area + 40);
    EXPECT_EQ(tag.userValue1, 0x11223344u);
    EXPECT_EQ(tag.userValue2, 5u);

    struct Row {
        const char* what;
        unsigned char* start;
        unsigned char* end;
        const char* name;
        kerr_t result;
    };
    // Code 0x80000003 means the end tag was reached without a match, 0x80000002 that the area ran
    // out first. With the end at offset 44, even A itself is refused, as its data reaches to 46.
    const Row rows[] = {
        {"missing name", area, end(), "C", (kerr_t)0x80000003},
        {"end tag itself", area, end(), "END TAG", (kerr_t)0x80000003},
        {"end inside A's data", area, area + 44, "B", (kerr_t)0x80000002},
        {"end inside A's head", area, area + 20, "A", (kerr_t)0x80000002},
        {"A's data past the end", area, area + 44, "A", (kerr_t)0x80000002},
        {"start at the end", end(), end(), "B", (kerr_t)0x80000002},
        {"start rounded up to B", area + 45, end(), "B", KERR_OK},
        {"no area", nullptr, end(), "B", KERR_INVALID_ARG},
        {"no name", area, end(), nullptr, KERR_INVALID_ARG},
    };
    for (const Row& r : rows) {
        // Both outputs are optional, so a lookup can serve as a plain check.
        EXPECT_EQ(klib_fileTagFind(nullptr, r.start, r.end, r.name, nullptr), r.result) << r.what;
    }
}

TEST_F(FileTagArea, ElementAndWholeDataAccess) {
    const unsigned char src[10] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7, 0xA8, 0xA9};
    // Element 1 starts 2 bytes into the data. Only its 2 bytes are replaced although the source
    // offers 10.
    ASSERT_EQ(klib_fileTagWriteData(area, end(), "A", 1, src, sizeof src), KERR_OK);
    const unsigned char one[8] = {1, 2, 0xA0, 0xA1, 5, 6, 0xEE, 0xEE};
    EXPECT_EQ(memcmp(area + 40, one, 8), 0);

    // Valid elements are 0 to 2; an index from the count upwards selects the whole data, here 6
    // bytes, and the padding stays untouched.
    ASSERT_EQ(klib_fileTagWriteData(area, end(), "A", 3, src, sizeof src), KERR_OK);
    const unsigned char whole[8] = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xEE, 0xEE};
    EXPECT_EQ(memcmp(area + 40, whole, 8), 0);

    ASSERT_EQ(klib_fileTagWriteData(area, end(), "A", 7, src + 8, 2), KERR_OK);  // at most the source
    EXPECT_EQ(area[40], 0xA8);
    EXPECT_EQ(area[41], 0xA9);
    EXPECT_EQ(area[42], 0xA2);

    unsigned char dst[8];
    memset(dst, 0x55, sizeof dst);
    ASSERT_EQ(klib_fileTagFindData(area, end(), "A", 2, dst, sizeof dst), KERR_OK);
    EXPECT_EQ(dst[0], 0xA4);
    EXPECT_EQ(dst[1], 0xA5);
    EXPECT_EQ(dst[2], 0x55);
    memset(dst, 0x55, sizeof dst);
    // Index 99 selects the whole data again, but the destination size of 4 cuts the 6 bytes short,
    // so the fifth byte keeps its fill.
    ASSERT_EQ(klib_fileTagFindData(area, end(), "A", 99, dst, 4), KERR_OK);
    EXPECT_EQ(memcmp(dst, "\xA8\xA9\xA2\xA3\x55", 5), 0);

    EXPECT_EQ(klib_fileTagWriteData(area, end(), "C", 0, src, sizeof src), (kerr_t)0x80000003);
    EXPECT_EQ(klib_fileTagFindData(area, area + 44, "B", 0, dst, sizeof dst), (kerr_t)0x80000002);
    EXPECT_EQ(klib_fileTagWriteData(area, end(), "B", 0, nullptr, 4), KERR_INVALID_ARG);
}

TEST(FileTag, MakeAndWriteCheckTheirArguments) {
    klib_fileTag_t tag;
    EXPECT_EQ(klib_fileTagMake(nullptr, "A", 0, 0, 0, 0), KERR_INVALID_ARG);
    EXPECT_EQ(klib_fileTagMake(&tag, nullptr, 0, 0, 0, 0), KERR_INVALID_ARG);
    ASSERT_EQ(klib_fileTagMake(&tag, "abcdefghijklmnopqrstuvwxyz", 1, 2, 3, 4), KERR_OK);
    // The name is cut to 23 letters, ending at w, so that the terminator still fits into the 24
    // bytes.
    EXPECT_STREQ(tag.name, "abcdefghijklmnopqrstuvw");

    alignas(4) unsigned char area[48] = {};
    // A name without a terminator must be refused before anything is written.
    memset(tag.name, 'x', sizeof tag.name);
    EXPECT_EQ(klib_fileTagWrite(nullptr, area, &tag), KERR_INVALID_ARG);
    EXPECT_EQ(area[0], 0);
    EXPECT_EQ(klib_fileTagWrite(nullptr, nullptr, nullptr), KERR_INVALID_ARG);

    // Writing the end tag alone makes an empty area.
    void* next = nullptr;
    ASSERT_EQ(klib_fileTagWrite(&next, area, nullptr), KERR_OK);
    // The end tag exactly fills the 40 bytes, so the search ends at it and not at the area's
    // limit.
    EXPECT_EQ(klib_fileTagFind(nullptr, area, area + 40, "A", nullptr), (kerr_t)0x80000003);
}

TEST(FileTag, CorruptCountsNeverLeadOutsideTheArea) {
    alignas(4) unsigned char area[88] = {};
    klib_fileTag_t tag;
    // Multiplied in 32 bits, these two factors would wrap around to 1 and the record would seem to
    // fit. The true product has to be compared with the space left.
    klib_fileTagMake(&tag, "huge", 0, 0, 0xFFFFFFFFu, 0xFFFFFFFFu);
    klib_fileTagWrite(nullptr, area, &tag);
    klib_fileTagWrite(nullptr, area + 40, nullptr);
    EXPECT_EQ(klib_fileTagFind(nullptr, area, area + sizeof area, "next", nullptr), (kerr_t)0x80000002);
    EXPECT_EQ(klib_fileTagFind(nullptr, area, area + sizeof area, "huge", nullptr), (kerr_t)0x80000002);

    // A stride that ends exactly at the end leaves nothing more to read.
    klib_fileTagMake(&tag, "fits", 0, 0, 12, 4);
    klib_fileTagWrite(nullptr, area, &tag);
    EXPECT_EQ(klib_fileTagFind(nullptr, area, area + sizeof area, "next", nullptr), (kerr_t)0x80000002);
}
