// Reading and patching parameters inside exports and dumps without a field.
#include <string.h>

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/DataAccessor.h"
#include "MMS/Field.h"
#include "access_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

// Gives each test two roots of the same shape with different values, and an export of one of them.
// The tests patch copies of the export and compare them with what the live roots hold.
class AccessorTest : public ::testing::Test {
protected:
    void SetUp() override {
        kerr_t status = 1;
        list = new RootList(&status, nullptr, nullptr, nullptr);
        ASSERT_EQ(status, 0);
        console = buildConsole(*list, "Console");
        scene = buildConsole(*list, "Scene");
        ASSERT_TRUE(console && scene);
        // The export is a snapshot: it has to be taken after the fill, and later writes to console
        // do not reach it.
        fillConsole(console);
        // This value tells the two roots apart when a test reads a dump without naming a root.
        put(scene, {kChannel, kGain}, {1}, KVariant(-42));
        exported = exportRoot(console);
    }
    // The roots are built in the list, including those made by imported, and no test deletes one
    // by itself.
    void TearDown() override { delete list; }

    std::string pathOf(const Element& e) {
        char text[128] = {};
        // The last argument leaves the root's name out, so callers add "/Console/" themselves
        // where they want it.
        EXPECT_GE(console->cnvFastToStrAddr(text, sizeof text, e.nodes.data(), (unsigned int)e.nodes.size(), false), 0);
        return text;
    }
    // A fresh root that took the bytes over by the ordinary import.
    Root* imported(std::vector<unsigned char> bytes) {
        // The counter gives every root its own name in the shared list, so a test can import
        // several times. The bytes come in by value, which keeps the caller's vector untouched.
        Root* r = buildConsole(*list, ("Check" + std::to_string(checks++)).c_str());
        unsigned int none[1] = {0};
        EXPECT_GE(r->importDataFast(bytes.data(), (unsigned int)bytes.size(), nullptr, 0, none, none, 0, 1, 0, 0, 0,
                                    nullptr, 0),
                  0);
        return r;
    }

    RootList* list = nullptr;
    Root* console = nullptr;
    Root* scene = nullptr;
    std::vector<unsigned char> exported;
    int checks = 0;
};

}  // namespace

TEST_F(AccessorTest, EveryElementReadsAsTheRootHoldsIt) {
    // Console is placed second, so finding it by name means stepping over another root first.
    std::vector<unsigned char> dump = makeDump({{"Scene", exportRoot(scene)}, {"Console", exported}});
    const unsigned int size = (unsigned int)exported.size(), dumpSize = (unsigned int)dump.size();
    std::vector<Element> elements = elementsOf(console);
    // One Version, three Flags, eight elements in each of four Channels and five in each of two
    // Buses, 46 in all.
    ASSERT_EQ(elements.size(), 1u + 3u + 4u * 8u + 2u * 5u);
    for (const Element& e : elements) {
        const unsigned int levels = (unsigned int)e.nodes.size();
        KVariant live = get(console, e.nodes, e.channels);
        std::string path = pathOf(e);
        SCOPED_TRACE(path);
        KVariant v;
        ASSERT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, e.nodes.data(), e.channels.data(),
                                           levels),
                  0);
        EXPECT_TRUE(sameValue(v, live));
        ASSERT_EQ(DataAccessor::getPrm(&v, exported.data(), size, nullptr, path.c_str(), (unsigned int)path.size(),
                                       e.channels.data(), levels),
                  0);
        EXPECT_TRUE(sameValue(v, live));
        // From the dump by root name, also with the root's name in front.
        ASSERT_EQ(DataAccessor::getPrmFast(&v, dump.data(), dumpSize, "Console", e.nodes.data(), e.channels.data(),
                                           levels),
                  0);
        EXPECT_TRUE(sameValue(v, live));
        std::string rooted = "/Console/" + path;
        ASSERT_EQ(DataAccessor::getPrm(&v, dump.data(), dumpSize, "Console", rooted.c_str(),
                                       (unsigned int)rooted.size(), e.channels.data(), levels),
                  0);
        EXPECT_TRUE(sameValue(v, live));
        // The dump does contain Scene, but the root argument has already picked Console. A path
        // that starts with a different root's name contradicts it and is refused.
        std::string other = "/Scene/" + path;
        EXPECT_EQ(DataAccessor::getPrm(&v, dump.data(), dumpSize, "Console", other.c_str(),
                                       (unsigned int)other.size(), e.channels.data(), levels),
                  MMS_E_ARG);
    }
    // Kinds: bits read as signed 0 or 1, unsigned bytes as unsigned.
    KVariant v;
    unsigned int flags[1] = {kFlags}, one[1] = {1};
    ASSERT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, flags, one, 1), 0);
    // getType gives 0 for signed and 1 for unsigned, so a bit comes back as signed although it can
    // be just 0 or 1.
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toInt32(), 1);
    unsigned int mode[2] = {kBus, kMode}, bus1[2] = {1, 0};
    ASSERT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, mode, bus1, 2), 0);
    EXPECT_EQ(v.getType(), 1);
    EXPECT_EQ(v.toUInt32(), 201u);
    // The first root when no name is given; a name the dump lacks.
    unsigned int gain[2] = {kChannel, kGain}, ch1[2] = {1, 0};
    // Scene comes first in the dump, so a null name reads its Gain of -42 and not Console's.
    ASSERT_EQ(DataAccessor::getPrmFast(&v, dump.data(), dumpSize, nullptr, gain, ch1, 2), 0);
    EXPECT_EQ(v.toInt32(), -42);
    EXPECT_EQ(DataAccessor::getPrmFast(&v, dump.data(), dumpSize, "Monitor", gain, ch1, 2), MMS_E_NO_ITEM);
}

// Splitting a dump into its exports and walking the tags inside. A bare export is accepted
// wherever a dump is and counts as a dump with one root at index 0.
TEST_F(AccessorTest, ExportsOfADump) {
    std::vector<unsigned char> sceneExport = exportRoot(scene);
    std::vector<unsigned char> dump = makeDump({{"Scene", sceneExport}, {"Console", exported}});
    const unsigned char* e = nullptr;
    // The non-null start value shows that the call really writes null: a bare export has no dump
    // entry to take a name from.
    const char* name = "x";
    unsigned int s = 0;
    ASSERT_EQ(DataAccessor::getExportData(&e, &s, &name, exported.data(), (unsigned int)exported.size(), 0), 0);
    // The result points into the caller's data and is not a copy, so it lasts as long as that
    // buffer does.
    EXPECT_EQ(e, exported.data());
    EXPECT_EQ(s, exported.size());
    EXPECT_EQ(name, nullptr);
    EXPECT_EQ(DataAccessor::getExportData(&e, &s, &name, exported.data(), (unsigned int)exported.size(), 1),
              MMS_E_NO_ITEM);
    ASSERT_EQ(DataAccessor::getExportData(&e, &s, &name, dump.data(), (unsigned int)dump.size(), 1), 0);
    EXPECT_STREQ(name, "Console");
    EXPECT_EQ(s, exported.size());
    EXPECT_EQ(memcmp(e, exported.data(), s), 0);
    EXPECT_EQ(DataAccessor::getExportData(&e, &s, &name, dump.data(), (unsigned int)dump.size(), 2), MMS_E_NO_ITEM);
    ASSERT_EQ(DataAccessor::searchExportData(&e, &s, dump.data(), (unsigned int)dump.size(), "Scene"), 0);
    EXPECT_EQ(s, sceneExport.size());
    EXPECT_EQ(DataAccessor::getExportData(&e, &s, &name, nullptr, 10, 0), MMS_E_ARG);
    // A root that reaches past the end of the dump.
    std::vector<unsigned char> cut(dump.begin(), dump.end() - 1);
    EXPECT_EQ(DataAccessor::getExportData(&e, &s, &name, cut.data(), (unsigned int)cut.size(), 0), 0);
    EXPECT_EQ(DataAccessor::getExportData(&e, &s, &name, cut.data(), (unsigned int)cut.size(), 1), MMS_E_REFUSED);

    // Tag walks over all roots.
    unsigned int collections = 0, parameters = 0;
    EXPECT_EQ(DataAccessor::countNodeTags(&collections, &parameters, dump.data(), (unsigned int)dump.size()), 0);
    // Each root counts itself, Channel, Delay and Bus as collections, and has 13 parameters.
    EXPECT_EQ(collections, 2u * 4u);
    EXPECT_EQ(parameters, 2u * 13u);
    EXPECT_TRUE(DataAccessor::containsBitParameter(dump.data(), (unsigned int)dump.size()));
    // A visitor that returns false goes on to the next tag and true ends the walk. This one passes
    // collections and stops at the first parameter.
    struct FirstParameter : IPeekCommand {
        bool ignoresCollections() override { return false; }
        bool ignoresParameters() override { return false; }
        bool visitCollection(const T_COLLECTION_TAG&) override {
            ++visits;
            return false;
        }
        bool visitParameter(const T_PARAMETER_TAG& t) override {
            ++visits;
            // The name sits in a fixed array and may fill it without a terminator, so the length
            // is bounded by the array's size.
            name.assign(t.name, strnlen(t.name, sizeof t.name));
            return true;
        }
        int visits = 0;
        std::string name;
    } first;
    EXPECT_EQ(DataAccessor::peekData(dump.data(), (unsigned int)dump.size(), first), 0);
    // The two visits are the root's own collection tag and then Version. Stopping early is not an
    // error, so peekData still returns 0.
    EXPECT_EQ(first.visits, 2);
    EXPECT_EQ(first.name, "Version");

    std::vector<unsigned char> plainExport;
    // The helper returns its result through a pointer, and this macro stops the test if an
    // assertion inside the helper failed.
    ASSERT_NO_FATAL_FAILURE(exportLevelRoot(&plainExport, "Plain", 2));
    EXPECT_FALSE(DataAccessor::containsBitParameter(plainExport.data(), (unsigned int)plainExport.size()));
}

// Category 1 marks a parameter and 0 a collection. Asking a collection for its type fails with
// MMS_E_NO_ITEM, while category and array size work for both. The empty path names the root
// itself, a collection of size 1.
TEST_F(AccessorTest, TypesCategoriesAndArraySizes) {
    struct Row {
        const char* path;
        kerr_t typeResult;
        unsigned int type;
        unsigned char category;
        unsigned int arraySize;
    } rows[] = {
        {"Version", 0, MMS_TYPE_UINT32, 1, 1},
        {"Flags", 0, MMS_TYPE_BIT, 1, 3},
        {"Channel", MMS_E_NO_ITEM, 0, 0, 4},
        {"Channel/Gain", 0, MMS_TYPE_INT16, 1, 1},
        {"Channel/Name", 0, MMS_TYPE_STRING, 1, 1},
        {"Channel/Pan", 0, MMS_TYPE_INT8, 1, 1},
        {"Channel/Level", 0, MMS_TYPE_FLOAT, 1, 1},
        {"/Console/Channel/Delay", MMS_E_NO_ITEM, 0, 0, 1},
        {"Bus/Send", 0, MMS_TYPE_UINT16, 1, 3},
        {"Bus/Mode", 0, MMS_TYPE_UINT8, 1, 1},
        {"", MMS_E_NO_ITEM, 0, 0, 1},
    };
    const unsigned int size = (unsigned int)exported.size();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        const unsigned int length = (unsigned int)strlen(row.path);
        unsigned int type = 99, arraySize = 0;
        unsigned char category = 9;
        EXPECT_EQ(DataAccessor::getPrmType(&type, exported.data(), size, nullptr, row.path, length), row.typeResult);
        // The type is compared for parameters alone, because a collection has none to report.
        if (row.typeResult == 0) {
            EXPECT_EQ(type, row.type);
        }
        EXPECT_EQ(DataAccessor::getNodeCategory(&category, exported.data(), size, nullptr, row.path, length), 0);
        EXPECT_EQ(category, row.category);
        EXPECT_EQ(DataAccessor::getNodeArraySize(&arraySize, exported.data(), size, nullptr, row.path, length), 0);
        EXPECT_EQ(arraySize, row.arraySize);
        // The fast forms agree.
        unsigned int fast[5] = {}, levels = 0;
        // The live root turns the same text into node indices, with or without the root's name in
        // front, so both forms of each call are checked on one node.
        ASSERT_GE(console->cnvStrToFastAddr(fast, &levels, 5, row.path, length), 0);
        EXPECT_EQ(DataAccessor::getPrmTypeFast(&type, exported.data(), size, nullptr, fast, levels), row.typeResult);
        if (row.typeResult == 0) {
            EXPECT_EQ(type, row.type);
        }
        EXPECT_EQ(DataAccessor::getNodeArraySizeFast(&arraySize, exported.data(), size, nullptr, fast, levels), 0);
        EXPECT_EQ(arraySize, row.arraySize);
        EXPECT_EQ(DataAccessor::getNodeCategoryFast(&category, exported.data(), size, nullptr, fast, levels), 0);
        EXPECT_EQ(category, row.category);
    }
}

TEST_F(AccessorTest, PathsThatLeadNowhere) {
    const unsigned int size = (unsigned int)exported.size();
    // Channel has elements 0 to 3, so 4 is the first index past the end.
    unsigned int four[3] = {4, 0, 0}, zeros[3] = {0, 0, 0};
    struct Row {
        const char* path;
        unsigned int length;  // 0: the text's own length
        // Null with count 0 means element 0 at every level and succeeds. Null with a count is a
        // bad argument, and a real pointer with count 0 supplies too few indices for the path.
        const unsigned int* indices;
        unsigned int count;
        kerr_t expected;
    } rows[] = {
        {"Channel/Gain", 0, four, 2, MMS_E_NOT_FOUND},          // element 4 of 4
        {"Channel/Nope", 0, zeros, 2, MMS_E_NOT_FOUND},
        {"Channel/Gain/More", 0, zeros, 3, MMS_E_NOT_FOUND},    // below a parameter
        {"Channel/Gain", 0, zeros, 3, MMS_E_NOT_FOUND},         // indices left over
        {"Channel/Gain", 0, nullptr, 2, MMS_E_ARG},
        {"Channel/Gain", 0, zeros, 0, MMS_E_NOT_FOUND},
        {"/Wrong/Version", 0, zeros, 1, MMS_E_ARG},
        {"/Consol/Version", 0, zeros, 1, MMS_E_ARG},
        {"/", 0, zeros, 0, MMS_E_ARG},
        {"Channel", 0, zeros, 2, MMS_E_NOT_FOUND},
        {"Channel//Gain", 0, zeros, 2, 0},                      // separators count once
        {"Channel/Gain", 13, zeros, 2, 0},                      // the terminator counted
        {"Version\0Garbage", 15, zeros, 1, 0},                  // nothing read past it
        {"Channel/Gain", 7, zeros, 2, MMS_E_NOT_FOUND},         // only "Channel": a leftover index
        {"Channel/Gain", 0, nullptr, 0, 0},                     // missing indices count as 0
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.path);
        KVariant v;
        // An explicit length lets a row cut the text short or run past its terminator.
        // "Version\0Garbage" is 7 + 1 + 7 = 15 characters and ends at the zero.
        unsigned int length = row.length ? row.length : (unsigned int)strlen(row.path);
        EXPECT_EQ(DataAccessor::getPrm(&v, exported.data(), size, nullptr, row.path, length, row.indices, row.count),
                  row.expected);
    }
    KVariant v;
    unsigned int flagsBelow[2] = {kFlags, 0}, nine[1] = {9}, channel[1] = {kChannel};
    // Three ways to miss in the fast form: a step below a parameter, an array index too high, and
    // a node index no child has.
    EXPECT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, flagsBelow, zeros, 2), MMS_E_NOT_FOUND);
    EXPECT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, channel, nine, 1), MMS_E_NOT_FOUND);
    EXPECT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, nine, zeros, 1), MMS_E_NOT_FOUND);
    // An address without levels is a bad argument here, whereas the text form accepts an empty
    // path for the node queries.
    EXPECT_EQ(DataAccessor::getPrmFast(&v, exported.data(), size, nullptr, channel, zeros, 0), MMS_E_ARG);
}

// Every value is written twice, into the export's bytes and into the live root. Importing the
// patched bytes must then give a root that equals the live one.
TEST_F(AccessorTest, WritesLandWhereTheStoreReadsThem) {
    struct Row {
        Element at;
        KVariant value;
    } rows[] = {
        {{{kVersion}, {0}}, KVariant(0xCAFE0001u)},
        {{{kFlags}, {2}}, KVariant(1u)},
        {{{kFlags}, {1}}, KVariant(0u)},
        {{{kChannel, kGain}, {3, 0}}, KVariant(-77)},
        {{{kChannel, kMute}, {0, 0}}, KVariant(1)},
        {{{kChannel, kName}, {1, 0}}, KVariant("vox", 10)},
        {{{kChannel, kPan}, {2, 0}}, KVariant(-33)},
        {{{kChannel, kLevel}, {1, 0}}, KVariant(3.25f)},
        {{{kChannel, kDelay, kTime}, {2, 0, 0}}, KVariant(777u)},
        {{{kChannel, kDelay, kLink}, {3, 0, 0}}, KVariant(1u)},
        {{{kBus, kSend}, {1, 2}}, KVariant(4242u)},
        {{{kBus, kMode}, {0, 0}}, KVariant(9u)},
    };
    std::vector<unsigned char> bytes = exported;
    for (Row& row : rows) {
        ASSERT_EQ(DataAccessor::setPrmFast(row.value, bytes.data(), (unsigned int)bytes.size(), nullptr,
                                           row.at.nodes.data(), row.at.channels.data(),
                                           (unsigned int)row.at.nodes.size(), CATEGORY_SETTYPE_VALUE),
                  0);
        put(console, row.at.nodes, row.at.channels, row.value);
    }
    // What the store now holds is exactly what an import of the patched export gives.
    Root* check = imported(bytes);
    for (const Element& e : elementsOf(console)) {
        SCOPED_TRACE(pathOf(e));
        EXPECT_TRUE(sameValue(get(check, e.nodes, e.channels), get(console, e.nodes, e.channels)));
    }
    // The raw areas are compared as well, which also covers bytes that no element read returns,
    // such as what lies behind a string's end.
    EXPECT_EQ(memcmp(check->getValueArea(), console->getValueArea(), console->getValueSize()), 0);
    // By path text the same.
    const char* path = "/Console/Channel/Delay/Time";
    // One index per level: Channel 1, Delay 0, Time 0. The root's name in the path takes no index.
    unsigned int indices[3] = {1, 0, 0};
    ASSERT_EQ(DataAccessor::setPrm(KVariant(31u), bytes.data(), (unsigned int)bytes.size(), "Console", path,
                                   (unsigned int)strlen(path), indices, 3, CATEGORY_SETTYPE_VALUE),
              0);
    EXPECT_EQ(get(imported(bytes), {kChannel, kDelay, kTime}, {1, 0, 0}).toUInt32(), 31u);
}

TEST_F(AccessorTest, StringWritesAgreeWithTheStore) {
    // Sizes depend on the layout and not on the values, so one size serves all exports of this
    // root.
    const unsigned int size = (unsigned int)exported.size();
    unsigned int name[2] = {kChannel, kName}, ch0[2] = {0, 0};
    put(console, {kChannel, kName}, {0}, KVariant("abcdefg", 10));
    std::vector<unsigned char> bytes = exportRoot(console);
    // A shorter text clears what the longer one left, as the store does.
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant("ab", 10), bytes.data(), size, nullptr, name, ch0, 2,
                                       CATEGORY_SETTYPE_VALUE),
              0);
    put(console, {kChannel, kName}, {0}, KVariant("ab", 10));
    // Comparing whole exports also checks the tail of the field: "cdefg" must be gone and not just
    // hidden behind a terminator.
    EXPECT_EQ(bytes, exportRoot(console));
    // A text that fills the field is taken without a terminator.
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant("abcdefgh", 10), bytes.data(), size, nullptr, name, ch0, 2,
                                       CATEGORY_SETTYPE_VALUE),
              0);
    ASSERT_EQ(put(console, {kChannel, kName}, {0}, KVariant("abcdefgh", 10)), 0x100);
    EXPECT_EQ(bytes, exportRoot(console));
    KVariant v;
    ASSERT_EQ(DataAccessor::getPrmFast(&v, bytes.data(), size, nullptr, name, ch0, 2), 0);
    EXPECT_STREQ(v.toString(), "abcdefgh");
    // Too long, or no text at all: refused, nothing written.
    std::vector<unsigned char> before = bytes;
    // Nine letters are refused outright and not cut to eight, and a number is not turned into
    // text.
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant("abcdefghi", 10), bytes.data(), size, nullptr, name, ch0, 2,
                                       CATEGORY_SETTYPE_VALUE),
              MMS_E_INTERNAL);
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(5), bytes.data(), size, nullptr, name, ch0, 2, CATEGORY_SETTYPE_VALUE),
              MMS_E_INTERNAL);
    EXPECT_EQ(bytes, before);
}

TEST_F(AccessorTest, FillsAndFlags) {
    const unsigned int size = (unsigned int)exported.size();
    std::vector<unsigned char> bytes = exported;
    // This points into the buffer of bytes, which must not be resized or reassigned while area is
    // in use.
    unsigned char* area = dataArea(bytes);
    const unsigned int valueSize = console->getValueSize();
    unsigned int channel[1] = {kChannel}, ch1[1] = {1}, elementSize = 0;
    ASSERT_EQ(console->getNodeDataSizeFast(&elementSize, channel, 1), 0);
    // A flag on a collection element sets every byte of it, and only those.
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant(1), bytes.data(), size, nullptr, channel, ch1, 1,
                                       CATEGORY_SETTYPE_FLAG),
              0);
    // The first changed byte is taken as the start of Channel[1]. That holds as long as this byte
    // was not already 0xFF, since an unchanged byte does not enter the list.
    std::vector<unsigned int> changed;
    for (unsigned int i = 0; i < valueSize; ++i)
        if (area[i] != console->getValueArea()[i]) changed.push_back(i);
    ASSERT_FALSE(changed.empty());
    unsigned int first = changed.front();
    for (unsigned int i = 0; i < elementSize; ++i) EXPECT_EQ(area[first + i], 0xFF) << i;
    // With the first byte fixed, the last change must lie within one element, so Channel[2] and
    // everything behind it is untouched.
    EXPECT_LE(changed.back(), first + elementSize - 1);
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant(0), bytes.data(), size, nullptr, channel, ch1, 1,
                                       CATEGORY_SETTYPE_FLAG),
              0);
    for (unsigned int i = 0; i < elementSize; ++i) EXPECT_EQ(area[first + i], 0x00) << i;

    // Fill: every byte of a parameter element gets the low byte.
    unsigned int gain[2] = {kChannel, kGain}, ch2[2] = {2, 0};
    // Of 0x15A the low byte 0x5A is used. Gain has two bytes and reads back as 0x5A5A.
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant(0x15Au), bytes.data(), size, nullptr, gain, ch2, 2,
                                       CATEGORY_SETTYPE_FILL),
              0);
    KVariant v;
    ASSERT_EQ(DataAccessor::getPrmFast(&v, bytes.data(), size, nullptr, gain, ch2, 2), 0);
    EXPECT_EQ(v.toInt32(), 0x5A5A);
    // A flag on one bit changes that bit only.
    unsigned int flags[1] = {kFlags}, two[1] = {2};
    std::vector<unsigned char> before = bytes;
    // For a flag any non-zero value means set, so 7 sets the single bit Flags[2] and does not
    // spill into its neighbours.
    ASSERT_EQ(DataAccessor::setPrmFast(KVariant(7u), bytes.data(), size, nullptr, flags, two, 1,
                                       CATEGORY_SETTYPE_FLAG),
              0);
    unsigned int differing = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] != before[i]) differing += __builtin_popcount(bytes[i] ^ before[i]);
    EXPECT_EQ(differing, 1u);
    // What cannot be done changes nothing.
    before = bytes;
    // A bit has no whole byte of its own to fill. The next two calls fail on an unknown kind of
    // write and on a plain value for a collection.
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, flags, two, 1,
                                       CATEGORY_SETTYPE_FILL),
              MMS_E_ARG);
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, gain, ch2, 2, (CATEGORY_SETTYPE)3),
              MMS_E_ARG);
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, channel, ch1, 1,
                                       CATEGORY_SETTYPE_VALUE),
              MMS_E_INTERNAL);
    EXPECT_EQ(bytes, before);
}

// A box is given by its first and last index vectors, both inclusive. Reads and writes visit it
// with the last index running fastest.
TEST_F(AccessorTest, IndexBoxes) {
    const unsigned int size = (unsigned int)exported.size();
    unsigned int send[2] = {kBus, kSend}, first[2] = {0, 0}, last[2] = {1, 2};
    KVariantArray six(1, 4, 6), four(1, 4, 4);
    ASSERT_EQ(DataAccessor::getPrmArrayFast(&six, exported.data(), size, nullptr, send, first, last, 2), 0);
    // Bus b, Send s holds b * 1000 + s * 10 + 1, so position 3 is Bus[1].Send[0] with 1001.
    const unsigned int expected[6] = {1, 11, 21, 1001, 1011, 1021};  // last index fastest
    for (unsigned int i = 0; i < 6; ++i) {
        KVariant v;
        six.getValue(&v, i);
        EXPECT_EQ(v.toUInt32(), expected[i]) << i;
    }
    // The target holds four of the six values. It is filled up to its end before the call reports
    // the shortage, so position 3 is valid.
    EXPECT_EQ(DataAccessor::getPrmArrayFast(&four, exported.data(), size, nullptr, send, first, last, 2),
              MMS_E_REFUSED);
    KVariant v;
    four.getValue(&v, 3);
    EXPECT_EQ(v.toUInt32(), 1001u);
    // By path the same.
    KVariantArray byPath(1, 4, 6);
    ASSERT_EQ(DataAccessor::getPrmArray(&byPath, exported.data(), size, nullptr, "Bus/Send", 8, first, last, 2), 0);
    byPath.getValue(&v, 5);
    EXPECT_EQ(v.toUInt32(), 1021u);

    // One value repeated over a box; a box position off the array fails alone.
    std::vector<unsigned char> bytes = exported;
    int32_t nine = 9;
    KVariantArray repeated(&nine, 0, 4, 1);
    // Send has three elements, so index 3 is missing in both buses. The call reports that at the
    // end, but still writes Send[1] and Send[2] of each bus.
    unsigned int from[2] = {0, 1}, to[2] = {1, 3};
    EXPECT_EQ(DataAccessor::setPrmArrayFast(repeated, bytes.data(), size, nullptr, send, from, to, 2, 1,
                                            CATEGORY_SETTYPE_VALUE),
              MMS_E_NOT_FOUND);
    Root* check = imported(bytes);
    for (unsigned int b = 0; b < 2; ++b)
        for (unsigned int s = 0; s < 3; ++s)
            EXPECT_EQ(get(check, {kBus, kSend}, {b, s}).toUInt32(), s == 0 ? b * 1000u + 1u : 9u) << b << s;
    // Without repeat the values go in order, and a short array ends the box.
    int32_t values[2] = {70, 71};
    KVariantArray two(values, 0, 4, 2);
    bytes = exported;
    // Two values for six positions: 70 and 71 go to Send[0] and Send[1] of Bus 0, then the call
    // stops and Send[2] keeps 21.
    EXPECT_EQ(DataAccessor::setPrmArray(two, bytes.data(), size, nullptr, "Bus/Send", 8, first, last, 2, 0,
                                        CATEGORY_SETTYPE_VALUE),
              MMS_E_REFUSED);
    check = imported(bytes);
    EXPECT_EQ(get(check, {kBus, kSend}, {0, 0}).toUInt32(), 70u);
    EXPECT_EQ(get(check, {kBus, kSend}, {0, 1}).toUInt32(), 71u);
    EXPECT_EQ(get(check, {kBus, kSend}, {0, 2}).toUInt32(), 21u);
    unsigned int running[2] = {1, 3};
    // Stepping past the last position returns an error and puts the vector back to the start, {0,
    // 1}. A loop therefore has to end on the result and not on the vector.
    EXPECT_EQ(DataAccessor::incrementVector(running, from, to, 2), MMS_E_REFUSED);
    EXPECT_EQ(running[0], 0u);
    EXPECT_EQ(running[1], 1u);
}

TEST_F(AccessorTest, NothingIsReadOrWrittenOutsideTheExport) {
    // The header claims four value bytes less than the root has: the last
    // bus's elements lie outside the export.
    std::vector<unsigned char> bytes = exported;
    uint32_t valueSize;
    // The size of the value area is a 32-bit number at byte 84 of the header. The values end the
    // export, so cutting four bytes from the end matches the smaller number.
    memcpy(&valueSize, bytes.data() + 84, 4);
    valueSize -= 4;
    memcpy(bytes.data() + 84, &valueSize, 4);
    bytes.resize(bytes.size() - 4);
    bytes.insert(bytes.end(), 4, 0xEE);  // beyond the export
    // The four 0xEE bytes stay in the vector but outside the size passed on. The comparison with
    // before covers them, so a write beyond the export is noticed.
    const unsigned int size = (unsigned int)bytes.size() - 4;
    std::vector<unsigned char> before = bytes;
    unsigned int mode[2] = {kBus, kMode}, bus[1] = {kBus}, b1[2] = {1, 0};
    KVariant v;
    EXPECT_EQ(DataAccessor::getPrmFast(&v, bytes.data(), size, nullptr, mode, b1, 2), MMS_E_INTERNAL);
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, mode, b1, 2,
                                       CATEGORY_SETTYPE_VALUE),
              MMS_E_INTERNAL);
    // A collection write is checked for the whole element before the first byte is set, so no
    // partly filled bus is left behind.
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, bus, b1, 1, CATEGORY_SETTYPE_FLAG),
              MMS_E_INTERNAL);
    EXPECT_EQ(bytes, before);
    // The first bus is still inside.
    unsigned int b0[2] = {0, 0};
    // The limit is applied to the element addressed and not to the whole array, so Bus[0] can be
    // written although Bus[1] cannot.
    EXPECT_EQ(DataAccessor::setPrmFast(KVariant(1u), bytes.data(), size, nullptr, bus, b0, 1, CATEGORY_SETTYPE_FLAG),
              0);
}

// convertEndian works in place and turns an export into the opposite byte order. The expected
// "BIG" mark means that the test counts on a little-endian host.
TEST_F(AccessorTest, ConvertingTheByteOrderTwiceGivesTheOriginalBytes) {
    std::vector<unsigned char> big = exportRoot(console, MMS_BYTE_ORDER_BIG);
    std::vector<unsigned char> bytes = exported;
    ASSERT_EQ(ExportDataAnalyzer::convertEndian(bytes.data(), (unsigned int)bytes.size()), 0);
    EXPECT_EQ(memcmp(bytes.data() + 4, "BIG", 4), 0);
    // Tags and values as the root writes them in that order (the fingerprint stays).
    EXPECT_TRUE(std::equal(bytes.begin() + 88, bytes.end(), big.begin() + 88));
    // These eight header bytes, with the value size at 84, are converted too. What lies before
    // byte 80 is left out of the comparison.
    EXPECT_EQ(memcmp(bytes.data() + 80, big.data() + 80, 8), 0);
    T_EXPORT_TAG header;
    unsigned char flag = 9;
    ASSERT_EQ(ExportDataAnalyzer::readExportTagHeader(&header, &flag, bytes.data(), (unsigned int)bytes.size()), 0);
    EXPECT_EQ(flag, MMS_BYTE_ORDER_BIG);
    // The header reader returns its numbers in the host's order whichever order the bytes are in,
    // and names the original order in flag.
    EXPECT_EQ(header.valueSize, console->getValueSize());
    // Tags of the other order are read anyway; the values need the conversion.
    unsigned int arraySize = 0;
    EXPECT_EQ(DataAccessor::getNodeArraySize(&arraySize, bytes.data(), (unsigned int)bytes.size(), nullptr, "Channel",
                                             7),
              0);
    EXPECT_EQ(arraySize, 4u);
    ASSERT_EQ(ExportDataAnalyzer::convertEndian(bytes.data(), (unsigned int)bytes.size()), 0);
    EXPECT_EQ(bytes, exported);
    // And from the root's own big-endian export back to the host's order.
    ASSERT_EQ(ExportDataAnalyzer::convertEndian(big.data(), (unsigned int)big.size()), 0);
    EXPECT_TRUE(std::equal(big.begin() + 80, big.end(), exported.begin() + 80));
    // A header that promises more than the data holds converts nothing.
    std::vector<unsigned char> cut(exported.begin(), exported.end() - 1), kept = cut;
    // The sizes are checked before the first swap. Otherwise a failed call would leave the data
    // half in one order and half in the other.
    EXPECT_EQ(ExportDataAnalyzer::convertEndian(cut.data(), (unsigned int)cut.size()), MMS_E_ARG);
    EXPECT_EQ(cut, kept);
}

namespace {

// Roots can be added between startBuild and linkBuild, and finishBuild completes the field. The
// checks are EXPECT because gtest's ASSERT macros need a function that returns void.
std::unique_ptr<Field> consoleField() {
    std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
    EXPECT_EQ(field->startBuild(), 0);
    addConsole(*field, "Console");
    addConsole(*field, "Scene");
    EXPECT_EQ(field->linkBuild(1), 0);
    EXPECT_EQ(field->finishBuild(1), 0);
    return field;
}

std::vector<unsigned char> dumpOf(IField& field, unsigned char byteOrder = MMS_BYTE_ORDER_NATIVE) {
    // The size is asked for first and the buffer made to fit, so the dump must fill it exactly.
    unsigned int size = 0, written = 0;
    EXPECT_EQ(field.getDumpSizeFast(&size), 0);
    std::vector<unsigned char> dump(size);
    EXPECT_EQ(field.getDumpFast(dump.data(), &written, size, 0, byteOrder, 0), 0);
    EXPECT_EQ(written, size);
    return dump;
}

}  // namespace

TEST(AccessorOverAField, ReadsTheDumpAsTheFieldReadsItself) {
    std::unique_ptr<Field> field = consoleField();
    fillConsole(*field, "Console");
    put(*field, "Scene", {kChannel, kName}, {3}, KVariant("scene", 10));
    put(*field, "Scene", {kBus, kSend}, {1, 2}, KVariant(77u));
    std::vector<unsigned char> dump = dumpOf(*field);
    // A dump of the other byte order reads the same once each root is converted.
    std::vector<unsigned char> big = dumpOf(*field, MMS_BYTE_ORDER_BIG);
    for (unsigned int n = 0; n < 2; ++n) {
        unsigned char* e = nullptr;
        unsigned int s = 0;
        // getExportData can find a root while its data is still in the other order. The pointer
        // leads into big itself, so converting through it changes the dump in place, one root at a
        // time.
        ASSERT_EQ(DataAccessor::getExportData(&e, &s, nullptr, big.data(), (unsigned int)big.size(), n), 0);
        ASSERT_EQ(ExportDataAnalyzer::convertEndian(e, s), 0);
    }
    for (const char* root : {"Console", "Scene"}) {
        std::vector<Element> elements = elementsOf(*field, root);
        // The same count as for a single root in the tests above: 1 + 3 + 32 + 10.
        ASSERT_EQ(elements.size(), 46u);
        for (const Element& e : elements) {
            const unsigned int levels = (unsigned int)e.nodes.size();
            char text[128] = {};
            ASSERT_GE(field->cnvFastToStrAddr(text, sizeof text, root, e.nodes.data(), levels, true), 0);
            SCOPED_TRACE(text);
            KVariant live = get(*field, root, e.nodes, e.channels), v;
            // Both dumps have to agree with the live field, the native one and the one converted
            // root by root.
            for (const std::vector<unsigned char>* data : {&dump, &big}) {
                ASSERT_EQ(DataAccessor::getPrmFast(&v, data->data(), (unsigned int)data->size(), root,
                                                   e.nodes.data(), e.channels.data(), levels),
                          0);
                EXPECT_TRUE(sameValue(v, live));
                // The text form carries the root's name in front.
                ASSERT_EQ(text[0], '/');
                ASSERT_EQ(DataAccessor::getPrm(&v, data->data(), (unsigned int)data->size(), root, text,
                                               (unsigned int)strlen(text), e.channels.data(), levels),
                          0);
                EXPECT_TRUE(sameValue(v, live));
            }
        }
    }
    // A patched dump restores into the field with the patched values.
    unsigned int indices[2] = {3, 0};
    // 18 is the length of "/Scene/Channel/Pan". Channel 3 is patched in Scene alone.
    ASSERT_EQ(DataAccessor::setPrm(KVariant(-61), dump.data(), (unsigned int)dump.size(), "Scene", "/Scene/Channel/Pan",
                                   18, indices, 2, CATEGORY_SETTYPE_VALUE),
              0);
    ASSERT_GE(field->setDumpFast(dump.data(), (unsigned int)dump.size(), nullptr, 0, 1, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(get(*field, "Scene", {kChannel, kPan}, {3}).toInt32(), -61);
    // The restore covers both roots, so the same Pan in Console shows that the patch did not hit
    // the wrong export.
    EXPECT_EQ(get(*field, "Console", {kChannel, kPan}, {3}).toInt32(), 15);
}
