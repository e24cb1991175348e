// Export header and tags, byte orders, and imports of the same or an older
// definition into a collection tree.
#include <gtest/gtest.h>

#include "MMS/ISetChecker.h"
#include "tree_fixture.h"

using namespace MMS;
using MMS::test::PrmSpec;
using MMS::test::Tree;
using MMS::test::none;
using MMS::test::prm;

namespace {

// Copies the bytes instead of casting the pointer, so the offset need not be aligned. The result
// is in host byte order; for an export in the other order the tests pass it through swap32.
// Nothing checks the range, so at + 4 must lie within the vector.
uint32_t read32(const std::vector<unsigned char>& b, size_t at) {
    uint32_t v;
    memcpy(&v, b.data() + at, 4);
    return v;
}
uint32_t swap32(uint32_t v) { return __builtin_bswap32(v); }

// Gain int16, Flags bit[3], Level int16, Ratio float, Name string[6], Sub[2] {Time uint32, On bit}
void buildVaried(Tree& t) {
    t.tagInfo.setProjectName("mms_Test");
    t.tagInfo.setProjectVersion("01.02.03");
    t.addPrm({}, prm("Gain", MMS_TYPE_INT16));
    t.addPrm({}, prm("Flags", MMS_TYPE_BIT, 3));
    t.addPrm({}, prm("Level", MMS_TYPE_INT16));
    t.addPrm({}, prm("Ratio", MMS_TYPE_FLOAT));
    // Written out in full because a string puts its length, 6, in the field that holds the upper
    // limit of a number.
    t.addPrm({}, PrmSpec{"Name", MMS_TYPE_STRING, 1, none, KVariant(6u), none, none, none});
    // The returned number is the child index used in addresses. Sub follows five parameters, so it
    // is 5, the first number of the Sub addresses in fillVaried.
    unsigned int sub = t.addCollection({}, "Sub", 2);
    t.addPrm({sub}, prm("Time", MMS_TYPE_UINT32));
    t.addPrm({sub}, prm("On", MMS_TYPE_BIT));
    t.build();
}

// Expects a freshly built tree: each write must answer 0x100, the code for a change, so a value
// that is already stored would fail here. The function returns void because the ASSERT macros need
// that, and a failure leaves only this function, not the calling test. Flags[0] is left at 0.
void fillVaried(Tree& t) {
    ASSERT_EQ(t.write({0}, {0}, KVariant(-1234)), 0x100);
    ASSERT_EQ(t.write({1}, {1}, KVariant(1u)), 0x100);
    ASSERT_EQ(t.write({1}, {2}, KVariant(1u)), 0x100);
    // Two different bytes, so that the export tests can tell the orders apart: 0x01 comes first in
    // big-endian values and 0x02 in little-endian ones.
    ASSERT_EQ(t.write({2}, {0}, KVariant(0x0102)), 0x100);
    ASSERT_EQ(t.write({3}, {0}, KVariant(2.5f)), 0x100);
    ASSERT_EQ(t.write({4}, {0}, KVariant("abc", 10)), 0x100);
    // The first list holds child indexes and the second element indexes, level by level: child 5
    // (Sub) at element 1, then its child 0 (Time) at element 0.
    ASSERT_EQ(t.write({5, 0}, {1, 0}, KVariant(0x11223344u)), 0x100);
    ASSERT_EQ(t.write({5, 1}, {1, 0}, KVariant(1u)), 0x100);
}

}  // namespace

TEST(ExportHeader, LayoutOfAMachineOrderExport) {
    Tree t;
    buildVaried(t);
    fillVaried(t);
    // An empty address stands for the top collection, so this exports the whole tree.
    std::vector<unsigned char> e = t.exportAt({}, {}, MMS_BYTE_ORDER_NATIVE);
    // The export is an 88-byte header, then the tags, then the values, with no padding between
    // them.
    ASSERT_EQ(e.size(), 88u + t.tagSize + t.dataSize);
    EXPECT_EQ(std::string((const char*)e.data(), 3), "MMS");
    EXPECT_EQ(e[3], 88);
    // The order mark fills bytes 4 to 7 including a zero byte, hence the explicit length.
    // Expecting LIT from a native export ties this test to a little-endian host.
    EXPECT_EQ(std::string((const char*)e.data() + 4, 4), std::string("LIT\0", 4));
    EXPECT_STREQ((const char*)e.data() + 8, "mms_Test");
    EXPECT_STREQ((const char*)e.data() + 32, "01.02.03");
    char uuid[36];
    t.tagInfo.getUuid(uuid);
    EXPECT_EQ(memcmp(e.data() + 44, uuid, 36), 0);
    // These four bytes are the tail of the 36-byte field compared above: it starts at 44, its text
    // takes 32 bytes, and 44 + 32 = 76.
    EXPECT_EQ(memcmp(e.data() + 76, "\0\0\0\0", 4), 0);
    EXPECT_EQ(read32(e, 80), t.tagSize);
    EXPECT_EQ(read32(e, 84), t.dataSize);
    // In host order the export carries the tree's own tags and values byte for byte, so plain
    // memory comparison is enough.
    EXPECT_EQ(memcmp(e.data() + 88, t.tags.data(), t.tagSize), 0);
    EXPECT_EQ(memcmp(e.data() + 88 + t.tagSize, t.data.data(), t.dataSize), 0);
    // "COL" of the top, then "PR" tags: the bit parameter is class 2 with width 0.
    EXPECT_EQ(std::string((const char*)e.data() + 88, 3), "COL");
    // The field at byte 28 of a collection tag counts only the tags of its direct parameters:
    // Gain, Flags, Level, Ratio and Name, at 32 bytes each. Sub and its parameters are not in this
    // sum.
    EXPECT_EQ(read32(e, 88 + 28), 5u * 32u);
    // Skips the header (88), the tag of the top (48) and the tag of Gain (32) to reach the second
    // parameter tag, at byte 168.
    const unsigned char* flags = e.data() + 88 + 48 + 32;
    EXPECT_EQ(std::string((const char*)flags, 2), "PR");
    EXPECT_EQ(flags[3], 2);
    EXPECT_EQ(flags[4] | flags[5], 0);
    EXPECT_EQ(CollectionTagInfo::dataTypeConverter(0x103), 0);
    EXPECT_EQ(CollectionTagInfo::dataTypeConverter(0x100), 2);
}

TEST(ExportHeader, OtherByteOrderSwapsNumbersNotNamesOrTexts) {
    Tree t;
    buildVaried(t);
    fillVaried(t);
    std::vector<unsigned char> big = t.exportAt({}, {}, MMS_BYTE_ORDER_BIG);
    std::vector<unsigned char> lit = t.exportAt({}, {}, MMS_BYTE_ORDER_LITTLE);
    EXPECT_EQ(std::string((const char*)big.data() + 4, 3), "BIG");
    // The sizes in the header are converted too, so a reader has to look at the order mark before
    // it uses them.
    EXPECT_EQ(swap32(read32(big, 80)), t.tagSize);
    EXPECT_NE(memcmp(big.data() + 44, lit.data() + 44, 32), 0);  // its fingerprint is another
    // The offsets below rely on values being packed without alignment: Gain takes bytes 0 and 1,
    // the three bits of Flags share byte 2, Level takes 3 and 4, Ratio 5 to 8, and Name starts at
    // 9.
    size_t values = 88 + t.tagSize;
    // Gain at 0 (int16), Flags in byte 2, Level int16 at the next whole byte 3.
    EXPECT_EQ(big[values + 0], lit[values + 1]);
    // The bits of Flags fit in one byte, so there is nothing to swap and both exports hold the
    // same byte.
    EXPECT_EQ(big[values + 2], lit[values + 2]);
    EXPECT_EQ(big[values + 3], 0x01);
    EXPECT_EQ(big[values + 4], 0x02);
    EXPECT_EQ(memcmp(big.data() + values + 9, "abc", 3), 0);  // texts are left alone
    EXPECT_EQ(memcmp(big.data() + 88 + 4, "Top", 3), 0);      // names too
    EXPECT_EQ(swap32(read32(big, 88 + 28)), 5u * 32u);
}

TEST(ExportHeader, ConversionKeepsChildElementsInsideTheirParentElement) {
    // T[2] {a uint16, C[n] {b uint16}} over 16 value bytes: a child whose
    // elements leave their parent's element, or overlap its parameters, would
    // let crafted tags convert the same bytes once per parent element.
    struct Row {
        // Place of C within one element of T, and its number of elements. An element of T has 6
        // bytes and a fills bytes 0 and 1, so C may use bytes 2 to 5. Offset 2 with 2 elements
        // ends at 2 + 2 * 2 = 6 and fits; 3 elements end at 8; offsets 1 and 0 run into a.
        unsigned int childOffset, childCount;
        kerr_t rc;
    } rows[] = {{2, 2, 0}, {2, 3, MMS_E_ARG}, {1, 2, MMS_E_ARG}, {0, 1, MMS_E_ARG}};
    for (const Row& r : rows) {
        // One collection tag and one parameter tag for T, then the same pair for C: 48 + 32 + 48 +
        // 32 = 160 bytes.
        std::vector<unsigned char> tags(48 + 32 + 48 + 32);
        // The 32 is the size of T's own parameter tag and the 80 that of the child collection's
        // tags behind it (48 + 32). Then come offset 0, 6 bytes per element and 2 elements.
        ASSERT_EQ(CollectionTagInfo::appendCollectionTag(tags.data(), "T", 32, 80, 0, 6, 2), 0);
        ASSERT_EQ(CollectionTagInfo::appendParameterTag(tags.data() + 48, "a", 2, 1, MMS_TYPE_UINT16), 0);
        ASSERT_EQ(CollectionTagInfo::appendCollectionTag(tags.data() + 80, "C", 32, 0, r.childOffset, 2, r.childCount),
                  0);
        ASSERT_EQ(CollectionTagInfo::appendParameterTag(tags.data() + 128, "b", 2, 1, MMS_TYPE_UINT16), 0);
        std::vector<unsigned char> values(16);
        // Each byte holds its own index, so the result shows where every byte came from.
        for (unsigned int i = 0; i < values.size(); ++i) values[i] = (unsigned char)i;
        EXPECT_EQ(CollectionTagInfo::convertExportBlock(tags.data(), (unsigned int)tags.size(), values.data(),
                                                        (unsigned int)values.size(), MMS_BYTE_ORDER_BIG),
                  r.rc)
            << r.childOffset << " " << r.childCount;
        if (r.rc == 0) {
            // T covers 2 * 6 = 12 bytes, in which each uint16 is swapped exactly once. Bytes 12 to
            // 15 belong to no tag and keep their order.
            EXPECT_EQ(values, (std::vector<unsigned char>{1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 12, 13, 14, 15}));
        }
    }
}

TEST(ExportHeader, ReadingRefusesBrokenHeaders) {
    Tree t;
    buildVaried(t);
    std::vector<unsigned char> e = t.exportAt({}, {}, MMS_BYTE_ORDER_NATIVE);
    T_EXPORT_TAG header;
    // Starts at a value that is not expected back, so the 0 below proves that the call wrote it.
    // Zero means that the data is already in host order.
    unsigned char conversion = 9;
    EXPECT_EQ(t.tagInfo.readExportTagHeader(&header, &conversion, e.data(), (unsigned int)e.size()), 0);
    EXPECT_EQ(conversion, 0);
    std::vector<unsigned char> order = e;
    memcpy(order.data() + 4, "MID", 3);
    EXPECT_EQ(t.tagInfo.readExportTagHeader(&header, &conversion, order.data(), (unsigned int)order.size()), MMS_E_ARG);
    // Byte 3 holds the header size. With 3 or 2 bytes of data even that byte is outside, so the
    // length must be checked before it is read.
    EXPECT_EQ(t.tagInfo.readExportTagHeader(&header, &conversion, e.data(), 3), MMS_E_ARG);
    EXPECT_EQ(t.tagInfo.readExportTagHeader(&header, &conversion, e.data(), 2), MMS_E_ARG);

    // Sizes that add up to more than the data, also when the sum wraps in 32 bits.
    struct Row {
        // The second row adds up to 0x10 in 32 bits, which gives 104 with the header. The third
        // gives 0xFFFFFFE0, and only adding the 88 wraps it, to 56. Both results are smaller than
        // the export, so a check done in 32 bits would accept them.
        uint32_t tagSize, valueSize;
    } rows[] = {{t.tagSize, t.dataSize + 1}, {0xFFFFFFF0u, 0x20u}, {0x20u, 0xFFFFFFC0u}};
    for (const Row& r : rows) {
        std::vector<unsigned char> bad = e;
        // The export is in host order, so the sizes can be put in unswapped.
        memcpy(bad.data() + 80, &r.tagSize, 4);
        memcpy(bad.data() + 84, &r.valueSize, 4);
        unsigned char same, conv;
        unsigned char *tags, *values;
        unsigned int tagSize, valueSize;
        EXPECT_EQ(t.tagInfo.readImportData(&same, &tags, &tagSize, &values, &valueSize, &conv, bad.data(),
                                           (unsigned int)bad.size()),
                  MMS_E_ARG)
            << std::hex << r.tagSize << " " << r.valueSize;
        const unsigned char* filterValues = nullptr;
        unsigned int filterSize = 0;
        EXPECT_EQ(t.tagInfo.readImportFilterData(&filterValues, &filterSize, bad.data(), (unsigned int)bad.size()),
                  MMS_E_ARG)
            << std::hex << r.tagSize << " " << r.valueSize;
        // The expected bytes are the good export with the same two sizes patched in. The import
        // call gets a writable buffer, so this comparison shows that a refusal comes before any
        // change to it.
        EXPECT_EQ(bad, [&] {
            std::vector<unsigned char> x = e;
            memcpy(x.data() + 80, &r.tagSize, 4);
            memcpy(x.data() + 84, &r.valueSize, 4);
            return x;
        }());  // nothing converted
    }
    // Neither starting value can pass for a result, so the checks below prove that both outputs
    // are reset.
    const unsigned char* values = reinterpret_cast<const unsigned char*>(1);
    unsigned int valueSize = 5;
    // No filter data is a valid case and not an error: the call succeeds and hands back a null
    // pointer with size 0.
    EXPECT_EQ(t.tagInfo.readImportFilterData(&values, &valueSize, nullptr, 0), 0);
    EXPECT_EQ(values, nullptr);
    EXPECT_EQ(valueSize, 0u);
    std::vector<unsigned char> big = t.exportAt({}, {}, MMS_BYTE_ORDER_BIG);
    // A filter has to be in host order already. Unlike import data, which is converted, one in the
    // other order is refused.
    EXPECT_EQ(t.tagInfo.readImportFilterData(&values, &valueSize, big.data(), (unsigned int)big.size()), MMS_E_ARG);
}

TEST(ExportImport, RoundTripsInBothByteOrders) {
    Tree source;
    buildVaried(source);
    fillVaried(source);
    // On a little-endian host the first two orders give the same bytes, and only the big-endian
    // pass needs a conversion.
    for (unsigned char order : {MMS_BYTE_ORDER_NATIVE, MMS_BYTE_ORDER_LITTLE, MMS_BYTE_ORDER_BIG}) {
        Tree target;
        buildVaried(target);
        EXPECT_EQ(target.importAt(source.exportAt({}, {}, order), {}, {}), 0x100) << int(order);
        EXPECT_EQ(target.data, source.data) << int(order);
        // 0x33 is the writer mark that the fixture's imports leave behind. Slot 0 belongs to the
        // top, so slot 1 is that of Gain.
        EXPECT_EQ(target.marks[1], 0x33);
        // The values now match, so the same import must report no change.
        EXPECT_EQ(target.importAt(source.exportAt({}, {}, order), {}, {}), 0) << int(order);
    }
}

TEST(ExportImport, AProtectedBitKeepsItsValueBesideImportedNeighbours) {
    Tree source, target;
    buildVaried(source);
    buildVaried(target);
    for (unsigned int i = 0; i < 3; ++i) ASSERT_GE(source.write({1}, {i}, KVariant(1u)), 0);
    const Parameter* flags = target.top->childParameter(1);
    // The filter has one byte for each value byte, and a set bit protects the value bit at the
    // same place.
    std::vector<unsigned char> filter(target.dataSize, 0);
    // Flags shares one byte, so the element is picked by its bit. With a bit offset of 0 the mask
    // is 0x02, and an incoming 0x07 over a stored 0 leaves 0x05.
    filter[flags->dataInfo().offset] = (unsigned char)(1u << (flags->bitOffset() + 1));  // Flags[1]
    EXPECT_EQ(target.importAt(source.exportAt({}, {}, MMS_BYTE_ORDER_NATIVE), {}, {}, filter.data()), 0x100);
    KVariant v;
    for (unsigned int i = 0; i < 3; ++i) {
        target.read({1}, {i}, &v);
        EXPECT_EQ(v.toUInt32(), i == 1 ? 0u : 1u) << i;
    }
    // Bit 0 is the top, bit 1 Gain, and bits 2 to 4 are the elements of Flags. The protected
    // Flags[1] (bit 3) and the unchanged Gain stay clear.
    EXPECT_EQ(target.dirtyBitsSet(), (std::vector<unsigned int>{0, 2, 4}));
}

TEST(ExportImport, OlderDefinitionsTakeOverWhatStillFits) {
    Tree old;
    old.addPrm({}, prm("Keep", MMS_TYPE_UINT8));
    old.addPrm({}, prm("Removed", MMS_TYPE_UINT8));
    old.addPrm({}, prm("OldName", MMS_TYPE_INT16));
    old.addPrm({}, prm("Widen", MMS_TYPE_UINT8, 4));
    old.addPrm({}, prm("Clamp", MMS_TYPE_UINT8));
    old.build();
    old.write({0}, {0}, KVariant(11u));
    old.write({1}, {0}, KVariant(22u));
    old.write({2}, {0}, KVariant(-300));
    for (unsigned int i = 0; i < 4; ++i) old.write({3}, {i}, KVariant(1u + i));
    old.write({4}, {0}, KVariant(200u));
    std::vector<unsigned char> exported = old.exportAt({}, {}, MMS_BYTE_ORDER_NATIVE);

    // Builds the newer definition and gives its parameters values that differ from the incoming
    // ones, so the result shows which were taken over and which were kept. Keep is not written and
    // stays 0.
    auto fresh = [](Tree& t) {
        t.addPrm({}, prm("Keep", MMS_TYPE_UINT8));
        t.addPrm({}, prm("NewName", MMS_TYPE_INT16));
        t.addPrm({}, prm("Widen", MMS_TYPE_UINT16, 6, KVariant(1000u)));
        t.addPrm({}, prm("Clamp", MMS_TYPE_UINT8, 1, KVariant(50u)));
        t.addPrm({}, prm("Added", MMS_TYPE_UINT8));
        t.build();
        t.write({1}, {0}, KVariant(5));
        for (unsigned int i = 0; i < 6; ++i) t.write({2}, {i}, KVariant(9u));
        t.write({4}, {0}, KVariant(77u));
        t.list.resetDirtyFlag(1);
    };
    auto values = [](Tree& t) {
        std::vector<int> v;
        for (unsigned int child = 0; child < 5; ++child) {
            unsigned int size = t.top->childParameter(child)->arraySize();
            for (unsigned int i = 0; i < size; ++i) {
                KVariant x;
                t.read({child}, {i}, &x);
                v.push_back(x.toInt32());
            }
        }
        return v;
    };
    // Keep takes 11. NewName finds no partner by name and stays 5. Widen takes 1 to 4 as uint16,
    // and its two extra elements stay 9. Clamp gets 200, limited to 50, and Added stays 77. The
    // incoming Removed and OldName are dropped.
    const std::vector<int> expected = {11, 5, 1, 2, 3, 4, 9, 9, 50, 77};
    {
        Tree t;
        fresh(t);
        EXPECT_EQ(t.importAt(exported, {}, {}), 0x300);
        EXPECT_EQ(values(t), expected);
        // The incoming 200 is limited again, but the result equals the stored 50 and so does not
        // count as a change.
        EXPECT_EQ(t.importAt(exported, {}, {}), 0);  // a second identical import changes nothing
        EXPECT_EQ(values(t), expected);
    }
    {
        // An unnamed "PR" tag pairs with the own parameter at its position.
        std::vector<unsigned char> unnamed = exported;
        // Clears the name in the first parameter tag, that of Keep: it follows the header and the
        // top's tag, and the name fills bytes 8 to 31 of its 32 bytes.
        memset(unnamed.data() + 88 + 48 + 8, 0, 24);
        Tree t;
        fresh(t);
        EXPECT_GE(t.importAt(unnamed, {}, {}), 0);
        EXPECT_EQ(values(t), expected);
    }
    {
        // Protected bytes keep their values.
        Tree t;
        fresh(t);
        std::vector<unsigned char> filter(t.dataSize, 0);
        const Parameter* keep = t.top->childParameter(0);
        const Parameter* widen = t.top->childParameter(2);
        filter[keep->dataInfo().offset] = 0xFF;
        // Widen has 2 bytes per element, so + 2 reaches Widen[1] and + 1 its second byte. One
        // protected bit there keeps the whole element at 9, because a number is not merged from
        // old and new bits.
        filter[widen->dataInfo().offset + 2 + 1] = 0x01;  // one byte of Widen[1]
        EXPECT_GE(t.importAt(exported, {}, {}, filter.data()), 0);
        EXPECT_EQ(values(t), (std::vector<int>{0, 5, 1, 9, 3, 4, 9, 9, 50, 77}));
    }
}

TEST(ExportImport, ElementsOfAnArrayCollection) {
    auto build = [](Tree& t) {
        unsigned int ch = t.addCollection({}, "Ch", 8);
        t.addPrm({ch}, prm("V", MMS_TYPE_UINT8));
        t.build();
        return ch;
    };
    Tree source;
    unsigned int ch = build(source);
    for (unsigned int e = 0; e < 8; ++e) source.write({ch, 0}, {e, 0}, KVariant(10u + e));
    // Exports just element 2, whose value is 12.
    std::vector<unsigned char> one = source.exportAt({ch}, {2}, MMS_BYTE_ORDER_NATIVE);
    // The last argument asks for the elements from the given one onwards, here all eight.
    std::vector<unsigned char> all = source.exportAt({ch}, {0}, MMS_BYTE_ORDER_NATIVE, true);
    // The tag is rewritten for the exported piece: the element starts at offset 0 and the array
    // size is 1, although it lies further in within the source. This lets it be imported at
    // another index.
    EXPECT_EQ(read32(one, 88 + 36), 0u);  // data offset
    EXPECT_EQ(read32(one, 88 + 44), 1u);  // array size
    EXPECT_EQ(read32(all, 88 + 44), 8u);
    // The tags have the same size in both exports, so the difference is the seven further one-byte
    // elements.
    EXPECT_EQ(all.size() - one.size(), 7u);

    Tree target;
    build(target);
    EXPECT_EQ(target.importAt(one, {ch}, {5}), 0x100);
    EXPECT_EQ(std::vector<unsigned char>(target.data.begin(), target.data.end()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 12, 0, 0}));
    // The elements go in from index 5 on: 10, 11 and 12 land in 5, 6 and 7, and the other five
    // have no place left and are dropped.
    EXPECT_EQ(target.importAt(all, {ch}, {5}), 0x100);
    EXPECT_EQ(std::vector<unsigned char>(target.data.begin(), target.data.end()),
              (std::vector<unsigned char>{0, 0, 0, 0, 0, 10, 11, 12}));

    // The changed element's import flag and the searcher flag above it.
    unsigned char* flags = target.list.getTaskImportFlagMem(1);
    unsigned char* searcher = target.list.getTaskImportSearcherMem(1);
    unsigned int n[5] = {}, c[5] = {}, l = 0;
    T_FAST_ADDRESS start = {n, c, 0};
    // The address found is written to n and c, with its depth in l: one level, element 5. The
    // false leaves the flags as they are, so the export below still finds them.
    kerr_t rc = target.top->getImportedCollectionAddr(n, c, &l, 5, &start, 0, false, searcher, flags, 0);
    EXPECT_EQ(rc, MMS_FOUND);
    EXPECT_EQ(l, 1u);
    EXPECT_EQ(c[0], 5u);
    // Each element of Ch has two mark slots, one for itself and one for V, so element 5 starts 10
    // slots in.
    EXPECT_EQ(target.marks[target.top->childCollection(ch)->dirtyInfo().offset + 5 * 2], 0x33);
    std::vector<unsigned char> out(200);
    unsigned int tagBytes, dataBytes;
    T_FAST_ADDRESS five = target.at({ch}, {5});
    rc = target.top->exportData(out.data(), &tagBytes, &dataBytes, nullptr, 200, five, 0, false, false, true, 0,
                                target.data.data(), nullptr, 0, searcher, flags, 0, target.marks.data(),
                                target.tags.data());
    EXPECT_EQ(rc, 0x200);
    // Only the export of element 5 lies between the two searches. Afterwards nothing is pending,
    // so this one answers 0 instead of MMS_FOUND.
    EXPECT_EQ(target.top->getImportedCollectionAddr(n, c, &l, 5, &start, 0, true, searcher, flags, 0), 0);
    EXPECT_FALSE(CommonFunction::isDirty(searcher, 0));
}

TEST(ExportImport, MismatchesAreSkipped) {
    // Incoming X is a collection; the own X is a parameter.
    Tree old;
    unsigned int x = old.addCollection({}, "X", 1);
    old.addPrm({x}, prm("v", MMS_TYPE_UINT8));
    old.build();
    old.write({0, 0}, {0, 0}, KVariant(3u));
    Tree t;
    t.addPrm({}, prm("X", MMS_TYPE_UINT8));
    t.build();
    // The names match but the kinds differ. The import skips the entry and answers 0, not an
    // error, and the incoming 3 does not reach the own X.
    EXPECT_EQ(t.importAt(old.exportAt({}, {}, 0), {}, {}), 0);
    EXPECT_EQ(t.data[0], 0);

    // A set checker that refuses the writer mark leaves everything as it was.
    Tree a, b;
    buildVaried(a);
    fillVaried(a);
    buildVaried(b);
    std::vector<unsigned char> e = a.exportAt({}, {}, 0);
    unsigned char same, conv;
    unsigned char *tags, *values;
    unsigned int tagSize, valueSize;
    ASSERT_EQ(b.tagInfo.readImportData(&same, &tags, &tagSize, &values, &valueSize, &conv, e.data(),
                                       (unsigned int)e.size()),
              0);
    // Both trees come from buildVaried, so the incoming tags count as the same definition. The
    // refusal below is therefore due to the checker and not to a mismatch.
    EXPECT_EQ(same, 1);
    struct Refuse : ISetChecker {
        bool mustSkip(unsigned char, unsigned char) const override { return true; }
    } refuse;
    DirtyFlagHolder holder(&b.list, 0, 0);
    std::vector<unsigned char> before = b.data;
    EXPECT_EQ(b.top->importData(true, b.at({}, {}), 0, 1, tags, tagSize, values, valueSize, &refuse, b.data.data(),
                                nullptr, &holder, 0, 0, b.marks.data(), b.tags.data()),
              0);
    EXPECT_EQ(b.data, before);
    EXPECT_TRUE(b.dirtyBitsSet().empty());
}

TEST(ExportImport, ByteCopiesNeverStoreValuesOutsideTheLimits) {
    // The same tags (so the same fingerprint), but the own limits are narrower:
    // the copied bytes are brought back to what a read gives.
    Tree wide, narrow;
    wide.addPrm({}, prm("Level", MMS_TYPE_UINT8));
    wide.addPrm({}, prm("Pan", MMS_TYPE_INT16));
    wide.build();
    narrow.addPrm({}, prm("Level", MMS_TYPE_UINT8, 1, KVariant(50u)));
    narrow.addPrm({}, PrmSpec{"Pan", MMS_TYPE_INT16, 1, KVariant(-10), KVariant(10), KVariant(3), none, none});
    narrow.build();
    wide.write({0}, {0}, KVariant(200u));
    wide.write({1}, {0}, KVariant(-99));
    narrow.write({1}, {0}, KVariant(3));
    // Clears the flags of the setup write, so the check at the end sees only those set by the
    // import.
    narrow.list.resetDirtyFlag(1);
    EXPECT_EQ(narrow.importAt(wide.exportAt({}, {}, 0), {}, {}), 0x300);
    KVariant v;
    narrow.read({0}, {0}, &v);
    EXPECT_EQ(v.toUInt32(), 50u);
    EXPECT_EQ(narrow.data[0], 50);  // stored as read: clamped without a default
    narrow.read({1}, {0}, &v);
    EXPECT_EQ(v.toInt32(), 3);      // the default
    // Bit 0 is the top and bit 1 Level. Pan would be bit 2: its -99 is outside -10 to 10 and
    // becomes the default 3, which was already stored.
    EXPECT_EQ(narrow.dirtyBitsSet(), (std::vector<unsigned int>{0, 1}));  // Pan ended where it was
}
