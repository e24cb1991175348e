// Link data behind whole-root exports: layout, byte order and the merge on import.
#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/CollectionTagInfo.h"
#include "MMS/LinkHeaderInfo.h"
#include "link_fixture.h"

namespace MMS {
namespace test {
namespace {

// The bytes are put together by hand, so the result does not depend on the host's byte order or on
// the alignment of p. The casts come before the shifts because an unsigned char is promoted to
// int, and a byte of 0x80 or more shifted left by 24 would not fit there.
uint32_t u32(const unsigned char* p, bool big = false) {
    return big ? (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3]
               : (uint32_t)p[3] << 24 | (uint32_t)p[2] << 16 | (uint32_t)p[1] << 8 | p[0];
}

// Asks for the size first and then exports into a buffer of exactly that size, so a size query
// that disagrees with the export shows up here. On request, plainSize receives the length of the
// field data, which is also the offset where the link data starts. The checks are EXPECTs because
// gtest's fatal ASSERTs need a function that returns void.
std::vector<unsigned char> exportRoot(LinkField& f, unsigned int* plainSize = nullptr, unsigned char order = 0) {
    unsigned int size = 0;
    EXPECT_EQ(f.getExportDataSizeFast(&size, "Lk", nullptr, 0, 1), 0);
    std::vector<unsigned char> data(size);
    unsigned int written = 0;
    EXPECT_GE(f.exportDataFast(data.data(), &written, size, "Lk", nullptr, nullptr, 0, 1, 0, order, 0, 0, nullptr),
              0);
    EXPECT_EQ(written, size);
    if (plainSize) {
        T_EXPORT_TAG header;
        // Copying the header out avoids reading a struct through a byte pointer that may not be
        // aligned for it.
        memcpy(&header, data.data(), sizeof header);
        *plainSize = header.headerSize;
        // Order 2 stores the two 32-bit sizes big-endian, so they are swapped back before adding.
        // headerSize is added as it stands under both orders.
        if (order != 2) *plainSize += header.tagSize + header.valueSize;
        else *plainSize += __builtin_bswap32(header.tagSize) + __builtin_bswap32(header.valueSize);
    }
    return data;
}

// Takes the bytes by value: the import gets a private, writable copy, and a test can go on using
// its own. The null code path with zero levels addresses the whole root. The arguments are the
// same for either export order, so the import has to learn the byte order from the data.
kerr_t importRoot(LinkField& f, std::vector<unsigned char> data) {
    return f.importDataFast(data.data(), (unsigned int)data.size(), nullptr, 0, "Lk", nullptr, nullptr, 0, 1, 0, 0,
                            9, nullptr);
}

// Links 1 (A, B; switched off) and 3 (F[0]); link 2 made and deleted.
void makeExample(LinkField& f) {
    unsigned int h = 0, id = 0;
    ASSERT_EQ(f.linkHndlOpen(&h), 0);
    // Three calls hand out ids 1, 2 and 3. Deleting 2 afterwards leaves a gap, so position 1 holds
    // id 3 and a mix-up of positions and ids becomes visible.
    for (int i = 0; i < 3; ++i) ASSERT_EQ(f.createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f.deleteLink("Lk", 2, h, 1, 0), 0);
    ASSERT_EQ(add(f, 1, top(kA), h), 0);
    ASSERT_EQ(add(f, 1, top(kB), h), 0);
    ASSERT_EQ(add(f, 3, top(kF, 0), h), 0);
    ASSERT_EQ(f.setLinkOnOff("Lk", 1, 0, h, 1, 0), 0);
    ASSERT_EQ(f.linkHndlClose(h), 0);
}

// Walks the positions 0 to count - 1 and collects the id at each, keeping the field's own order.
// The tests compare against ascending lists, so order counts as well as content.
std::vector<unsigned int> linkIds(LinkField& f) {
    unsigned int count = 0, id = 0;
    std::vector<unsigned int> ids;
    EXPECT_EQ(f.getNumOfLink(&count, "Lk"), 0);
    for (unsigned int p = 0; p < count; ++p) {
        EXPECT_EQ(f.cnvIndexToLinkID(&id, "Lk", p), 0);
        ids.push_back(id);
    }
    return ids;
}

TEST(LinkExport, WorkedExampleLayout) {
    for (unsigned char order : {0, 2}) {
        SCOPED_TRACE(order);
        const bool big = order == 2;
        auto f = makeLinkField();
        makeExample(*f);
        unsigned int plain = 0;
        std::vector<unsigned char> data = exportRoot(*f, &plain, order);
        // The 200 bytes are the 12-byte MLH header, then 16 + 2 * 52 for link 1 with two members,
        // then 16 + 52 for link 3 with one.
        ASSERT_EQ(data.size(), plain + 200u);
        const unsigned char* p = data.data() + plain;
        EXPECT_EQ(memcmp(p, "MLH", 3), 0);
        EXPECT_EQ(p[3], 12);
        // The stored length leaves out the header itself: 200 - 12 = 188.
        EXPECT_EQ(u32(p + 4, big), 188u);
        // This is the level capacity that sizes the member records: 12 bytes plus two vectors of
        // five 32-bit entries make 52.
        EXPECT_EQ(u32(p + 8, big), 5u);
        p += 12;
        EXPECT_EQ(memcmp(p, "MLC", 3), 0);
        EXPECT_EQ(p[3], 16);
        EXPECT_EQ(u32(p + 4, big), 1u);
        // The on/off value takes two bytes at offset 10, so its low byte is at 10 in little-endian
        // data and at 11 in big-endian data.
        EXPECT_EQ(p[big ? 11 : 10], 0);  // off
        // The length in a link's record covers its member records but not its own 16 bytes: 2 * 52
        // = 104.
        EXPECT_EQ(u32(p + 12, big), 104u);
        p += 16;
        for (unsigned int member : {kA, kB}) {
            EXPECT_EQ(memcmp(p, "MLI", 3), 0);
            EXPECT_EQ(p[3], 52);
            // Both members are top-level parameters, so one level is in use although the record
            // has room for five.
            EXPECT_EQ(u32(p + 4, big), 1u);
            EXPECT_EQ(u32(p + 12, big), member);
            p += 52;
        }
        EXPECT_EQ(memcmp(p, "MLC", 3), 0);
        // Link 3 follows link 1 directly; the deleted link 2 leaves no record behind.
        EXPECT_EQ(u32(p + 4, big), 3u);
        EXPECT_EQ(u32(p + 12, big), 52u);
        EXPECT_EQ(memcmp(p + 16, "MLI", 3), 0);
        EXPECT_EQ(u32(p + 16 + 12, big), (unsigned int)kF);
    }
}

TEST(LinkExport, CapacityTooSmallForTheLinksKeepsTheFieldData) {
    auto f = makeLinkField();
    makeExample(*f);
    unsigned int size = 0, written = 0;
    ASSERT_EQ(f->getExportDataSizeFast(&size, "Lk", nullptr, 0, 1), 0);
    std::vector<unsigned char> data(size);
    // One byte less than needed leaves 199 bytes for link data that takes 200. The call reports an
    // error, yet written still counts the field data, so a caller must not read the error as an
    // empty export.
    EXPECT_EQ(f->exportDataFast(data.data(), &written, size - 1, "Lk", nullptr, nullptr, 0, 1, 0, 0, 0, 0, nullptr),
              MMS_E_ARG);
    EXPECT_EQ(written, size - 200);
}

// The source carries links 1 (A, B) and 3 (F[0]). After the import, link 1 has been created, link
// 2 is gone because no record names it, and link 3 holds the record's member in place of its old
// one.
TEST(LinkImport, MergesByIdAndMemberOrder) {
    for (unsigned char order : {0, 2}) {
        SCOPED_TRACE(order);
        auto source = makeLinkField();
        makeExample(*source);
        std::vector<unsigned char> data = exportRoot(*source, nullptr, order);

        // The target has links 2 (Wide) and 3 (F[1]).
        auto f = makeLinkField();
        unsigned int h = 0, id = 0;
        ASSERT_EQ(f->linkHndlOpen(&h), 0);
        for (int i = 0; i < 3; ++i) ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
        // Link 1 is removed again so that the import has to create it, while id 3 exists on both
        // sides with different members.
        ASSERT_EQ(f->deleteLink("Lk", 1, h, 1, 0), 0);
        ASSERT_EQ(add(*f, 2, top(kWide), h), 0);
        ASSERT_EQ(add(*f, 3, top(kF, 1), h), 0);
        ASSERT_EQ(f->linkHndlClose(h), 0);

        ASSERT_GE(importRoot(*f, data), 0);
        // The list equals the source's ids, so the target's links are replaced as a set and not
        // added to.
        EXPECT_EQ(linkIds(*f), (std::vector<unsigned int>{1, 3}));
        unsigned int count = 0, a[5], x[5], levels = 0;
        KVariant v;
        ASSERT_EQ(f->getNumOfLinkPrm(&count, "Lk", 1), 0);
        EXPECT_EQ(count, 2u);
        ASSERT_EQ(f->getNumOfLinkPrm(&count, "Lk", 3), 0);
        EXPECT_EQ(count, 1u);
        ASSERT_EQ(f->getLinkItemInfo(a, x, &levels, &v, 5, "Lk", 3, 0), 0);
        EXPECT_EQ(a[0], (unsigned int)kF);
        EXPECT_EQ(x[0], 0u);
        // Member 1 of link 1 is B, and 5 is the reference value that later relative moves start
        // from.
        EXPECT_EQ(stored(*f, 1, 1).toInt32(), 5);  // from the record
        // The 9 is a value the getter is not expected to give, so the 0 checked below must have
        // been written by the call.
        unsigned short on = 9;
        ASSERT_EQ(f->getLinkOnOff(&on, "Lk", 1), 0);
        EXPECT_EQ(on, 0);
        // Wide left its deleted link and moves on its own.
        EXPECT_GE(write(*f, top(kWide), KVariant(3)), 0);
        // F[1] left link 3: link 3's member moves nothing else.
        EXPECT_EQ(write(*f, top(kF, 0), KVariant(1.0f)), 0);
        // F[1] stays at 0 although F[0] has just moved to 1. Had it remained in link 3, it would
        // have followed.
        EXPECT_FLOAT_EQ(readFloat(*f, top(kF, 1)), 0.0f);
    }
}

// B starts in the target's link 2, while the record lists it in link 1. A parameter can belong to
// one link at a time, so B has to leave link 2 before it can join; otherwise link 1 would end with
// A alone and the count would be 1.
TEST(LinkImport, MemberOfAnotherLinkMovesToTheRecordsLink) {
    auto source = makeLinkField();
    makeExample(*source);
    std::vector<unsigned char> data = exportRoot(*source);
    auto f = makeLinkField();
    unsigned int h = 0, id = 0, count = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(add(*f, 2, top(kB), h), 0);
    ASSERT_EQ(f->linkHndlClose(h), 0);
    ASSERT_GE(importRoot(*f, data), 0);
    EXPECT_EQ(linkIds(*f), (std::vector<unsigned int>{1, 3}));
    ASSERT_EQ(f->getNumOfLinkPrm(&count, "Lk", 1), 0);
    EXPECT_EQ(count, 2u);
}

TEST(LinkImport, MissingLinkDataMeansNoLinksOnlyForWholeRoots) {
    auto plain = makeLinkField();
    std::vector<unsigned char> none = exportRoot(*plain);
    auto f = makeLinkField();
    makeExample(*f);
    // Part of a root: the links stay.
    unsigned int size = 0;
    // The path names a single element, Ch[3], by its node code and array index.
    const unsigned int fast[1] = {kCh}, idx[1] = {3};
    ASSERT_EQ(plain->getExportDataSizeFast(&size, "Lk", fast, 1, 1), 0);
    std::vector<unsigned char> part(size);
    // size serves as the output and as the capacity. That works because the capacity is passed by
    // value and copied before the call can overwrite the variable.
    ASSERT_GE(plain->exportDataFast(part.data(), &size, size, "Lk", fast, idx, 1, 1, 0, 0, 0, 0, nullptr), 0);
    ASSERT_GE(f->importDataFast(part.data(), size, nullptr, 0, "Lk", fast, idx, 1, 1, 0, 0, 9, nullptr), 0);
    // Links 1 and 3 of the example survive. This check has to come before the whole-root import,
    // which empties the list.
    EXPECT_EQ(linkIds(*f).size(), 2u);
    // A whole root without link data: the exporting root had none.
    ASSERT_GE(importRoot(*f, none), 0);
    EXPECT_TRUE(linkIds(*f).empty());
}

// Unusable link data is not treated like absent data. Absent data in a whole root deletes the
// links, but a length running past the buffer leaves them as they were, and the import still
// reports success for the field data.
TEST(LinkImport, OverlongHeaderLeavesTheLinksAlone) {
    auto source = makeLinkField();
    makeExample(*source);
    unsigned int plain = 0;
    std::vector<unsigned char> data = exportRoot(*source, &plain);
    // One more than the 188 bytes that really follow the header, the smallest excess there can be.
    // It is written at offset 4 of the MLH header, where the length is kept.
    const uint32_t tooLong = 189;
    memcpy(data.data() + plain + 4, &tooLong, 4);
    auto f = makeLinkField();
    unsigned int h = 0, id = 0;
    ASSERT_EQ(f->linkHndlOpen(&h), 0);
    // The target gets ids 1 and 2, which differ from the source's 1 and 3, so an import that
    // applied the records would show in the ids.
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(f->linkHndlClose(h), 0);
    ASSERT_GE(importRoot(*f, data), 0);
    EXPECT_EQ(linkIds(*f), (std::vector<unsigned int>{1, 2}));
}

TEST(LinkImport, RebuildsMemberAddressesByNameForAnotherStructure) {
    // The exporter has one more parameter in front: every node index differs.
    std::string padded = linkDescriptor();
    // The 13 is the length of the search text, so the new parameter lands right behind the opening
    // tag and ahead of everything else in the collection.
    padded.insert(padded.find("<collections>") + 13,
                  "<parameter name=\"Pad\" type=\"int8_t\"><minimum>0</minimum><maximum>1</maximum>"
                  "<default>0</default></parameter>");
    // The count attribute has to match the added parameter. The replaced text and its replacement
    // are both 14 characters long.
    padded.replace(padded.find("parameters=\"7\""), 14, "parameters=\"8\"");
    std::unique_ptr<LinkField> source(new LinkField(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr));
    ASSERT_EQ(source->startBuild(), 0);
    ASSERT_EQ(XmlParser::Parse(source.get(), "Lk", 24, "Lk", 24, padded.c_str(), (unsigned int)padded.size(),
                               BUILD_OPTION_NONE),
              0);
    const KVariant lo(-1.0f), hi(1.0f), zero(0.0f);
    unsigned int index = 0;
    // F is added after the descriptor is parsed and before finishBuild closes the structure.
    ASSERT_EQ(source->addPrmFast(&index, "Lk", nullptr, 0, "F", 2, MMS_TYPE_FLOAT, &lo, &hi, &zero, nullptr, nullptr,
                                 nullptr, 0, 0, 0),
              0);
    ASSERT_EQ(source->finishBuild(1), 0);
    unsigned int h = 0, id = 0;
    ASSERT_EQ(source->linkHndlOpen(&h), 0);
    ASSERT_EQ(source->createLink(&id, "Lk", h, 1, 0), 0);
    ASSERT_EQ(source->createLink(&id, "Lk", h, 1, 0), 0);
    // With Pad in front, each node code here is one higher than the fixture's constant. The array
    // indexes 3 and 5 do not shift, and neither does the 0 that selects the parameter inside the
    // channel.
    const unsigned int a[1] = {kA + 1}, b[1] = {kB + 1}, lv[2] = {kCh + 1, 0}, x0[2] = {0, 0}, x3[2] = {3, 0},
                       x5[2] = {5, 0};
    ASSERT_EQ(source->addLinkPrm("Lk", 1, a, x0, 1, h, 1, 0), 0);
    ASSERT_EQ(source->addLinkPrm("Lk", 1, b, x0, 1, h, 1, 0), 0);
    ASSERT_EQ(source->addLinkPrm("Lk", 2, lv, x3, 2, h, 1, 0), 0);
    ASSERT_EQ(source->addLinkPrm("Lk", 2, lv, x5, 2, h, 1, 0), 0);
    unsigned int size = 0;
    ASSERT_EQ(source->getExportDataSizeFast(&size, "Lk", nullptr, 0, 1), 0);
    std::vector<unsigned char> data(size);
    // Exporting in order 2 makes the import undo the byte order and the shifted codes in the same
    // pass.
    ASSERT_GE(source->exportDataFast(data.data(), &size, size, "Lk", nullptr, nullptr, 0, 1, 0, 2, 0, 0, nullptr), 0);

    auto f = makeLinkField();
    ASSERT_GE(importRoot(*f, data), 0);
    ASSERT_EQ(linkIds(*f), (std::vector<unsigned int>{1, 2}));
    unsigned int at[5], x[5], levels = 0;
    KVariant v;
    for (unsigned int m = 0; m < 2; ++m) {
        ASSERT_EQ(f->getLinkItemInfo(at, x, &levels, &v, 5, "Lk", 1, m), 0);
        EXPECT_EQ(levels, 1u);
        // The importer must arrive at its own code kA, not the exporter's kA + 1, which is a
        // different node in this structure. Member order is kept: A first, then B.
        EXPECT_EQ(at[0], m == 0 ? (unsigned int)kA : (unsigned int)kB);
        ASSERT_EQ(f->getLinkItemInfo(at, x, &levels, &v, 5, "Lk", 2, m), 0);
        EXPECT_EQ(levels, 2u);
        EXPECT_EQ(at[0], (unsigned int)kCh);
        // Only the node code was translated; the channel numbers arrive unchanged.
        EXPECT_EQ(x[0], m == 0 ? 3u : 5u);
    }
    // A write through the rebuilt link shows that the new addresses work for moving members too,
    // not just for queries.
    EXPECT_EQ(write(*f, channel(3), KVariant(-20)), 0);
    EXPECT_EQ(readInt(*f, channel(5)), -20);
}

TEST(LinkRecords, HeaderSearchAlwaysAdvances) {
    // A foreign record of size and length 0, then one whose length would wrap.
    unsigned char data[40] = {};
    memcpy(data, "XYZ", 3);
    memcpy(data + 8, "QQQ", 3);
    // Record size 0xFF plus length 0xFFFFFFF0 is 0x1000000EF, which wraps to 0xEF in 32 bits. A
    // search adding the two in that width would take a huge record for a short one.
    data[11] = 0xFF;
    const uint32_t huge = 0xFFFFFFF0u;
    memcpy(data + 12, &huge, 4);
    const unsigned char* records = data;
    // The preset 7 makes the reset visible: a failed search has to set length to 0 and records to
    // null itself.
    unsigned int length = 7, levels = 7;
    // Finding no header also answers 0, so callers must look at records and not at the status.
    EXPECT_EQ(LinkHeaderInfo::linkHeaderCheck(&records, &length, &levels, data, sizeof data, false), 0);
    EXPECT_EQ(records, nullptr);
    EXPECT_EQ(length, 0u);
    // An "MLH" behind a zero record is still found.
    unsigned char found[24] = {};
    // The record of zeros in front has size 0 and length 0. The search still has to step over its
    // 8 fixed bytes to reach this one.
    memcpy(found + 8, "MLH", 3);
    found[11] = 12;
    found[12] = 4;
    found[16] = 5;
    EXPECT_EQ(LinkHeaderInfo::linkHeaderCheck(&records, &length, &levels, found, sizeof found, false), 0);
    // 8 bytes skipped plus the 12-byte header give 20. The 4 bytes of records then end exactly at
    // the buffer's 24, which is allowed.
    EXPECT_EQ(records, found + 20);
    EXPECT_EQ(length, 4u);
    EXPECT_EQ(levels, 5u);
}

TEST(LinkRecords, MemberRecordsAreChecked) {
    T_LINK_ITEM item;
    T_LINK_ITEM_TAG tag;
    memset(&tag, 0, sizeof tag);
    memcpy(tag.magic, "MLI", 3);
    tag.size = 52;
    tag.levels = 6;
    unsigned int recordSize = 0;
    // p looks straight at tag, so each change made to tag below is seen by the next read.
    const unsigned char* p = reinterpret_cast<const unsigned char*>(&tag);
    // Six levels in use do not fit a capacity of five.
    EXPECT_EQ(LinkHeaderInfo::readLinkItemData(&item, &recordSize, p, 52, 5, false), MMS_E_NOT_FOUND);
    tag.levels = 2;
    // The levels fit now, but a capacity of 6 calls for 12 + 2 * 6 * 4 = 60 bytes and the record
    // says 52.
    EXPECT_EQ(LinkHeaderInfo::readLinkItemData(&item, &recordSize, p, 52, 6, false), MMS_E_NOT_FOUND);
    // One byte short of the record's size. Truncated input gets a different status from a record
    // that does not match.
    EXPECT_EQ(LinkHeaderInfo::readLinkItemData(&item, &recordSize, p, 51, 5, false), MMS_E_ARG);
    // A smaller level capacity reads the second vector from its own offset.
    tag.address[0] = 4;
    tag.address[1] = 6;
    tag.address[2] = 1;  // the array indexes of capacity 2
    tag.address[3] = 2;
    // With capacity 2 a record takes 12 + 2 * 2 * 4 = 28 bytes, so the array indexes begin at the
    // third 32-bit entry, where address[2] lies in this struct.
    tag.size = 28;
    ASSERT_EQ(LinkHeaderInfo::readLinkItemData(&item, &recordSize, p, 52, 2, false), 0);
    // The reported size is the record's own 28 bytes and not the 52 available, so a caller can
    // step to the next record with it.
    EXPECT_EQ(recordSize, 28u);
    EXPECT_EQ(item.levels, 2u);
    EXPECT_EQ(item.address[1], 6u);
    EXPECT_EQ(item.indexes[0], 1u);
    EXPECT_EQ(item.indexes[1], 2u);
}

}  // namespace
}  // namespace test
}  // namespace MMS
