// Recall filters: flags set and cleared over exported data, their effect on
// an import, and merging.
#include <string.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/DataAccessor.h"
#include "MMS/Field.h"
#include "MMS/FilterDataModifier.h"
#include "access_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

// Fixture holding one exported root that serves as the filter. A filter has the layout of the
// export itself, so a flag sits at the same place as the data it guards, and the tests hand the
// modifier the whole blob with its size. `area` points into the storage of `filter`: change the
// vector in place, since resizing it would leave the pointer dangling.
class FilterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts non-zero so that the assertion passes only if the constructor has written its
        // status.
        kerr_t status = 1;
        list = new RootList(&status, nullptr, nullptr, nullptr);
        ASSERT_EQ(status, 0);
        console = buildConsole(*list, "Console");
        ASSERT_TRUE(console);
        filter = exportRoot(console);  // a filter starts as an export of the field
        area = dataArea(filter);
        valueSize = console->getValueSize();
    }
    // googletest runs this even when an assertion in SetUp fails; `list` starts as null, so the
    // delete is then harmless.
    void TearDown() override { delete list; }

    unsigned int size() const { return (unsigned int)filter.size(); }
    // Bits set in the data area.
    unsigned int setBits() const {
        // Counts bits, not bytes, and only inside the data area, so whatever else the export holds
        // does not affect the totals.
        unsigned int n = 0;
        for (unsigned int i = 0; i < valueSize; ++i) n += (unsigned int)__builtin_popcount(area[i]);
        return n;
    }

    RootList* list = nullptr;
    Root* console = nullptr;
    std::vector<unsigned char> filter;
    unsigned char* area = nullptr;
    unsigned int valueSize = 0;
};

}  // namespace

TEST_F(FilterTest, OneElementProtectedDuringAnImport) {
    ASSERT_EQ(FilterDataModifier::allSet(filter.data(), size()), 0);
    EXPECT_EQ(setBits(), valueSize * 8);
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), size()), 0);
    EXPECT_EQ(setBits(), 0u);
    // A 4-byte element: exactly its four bytes.
    unsigned int time[3] = {kChannel, kDelay, kTime}, ch2[3] = {2, 0, 0};
    // One node index and one array index per level: Channel[2], then Delay and Time with index 0.
    // Four bytes with each bit set make the 32 counted next.
    ASSERT_EQ(FilterDataModifier::setFast(filter.data(), size(), time, ch2, 3), 0);
    EXPECT_EQ(setBits(), 32u);

    // Import a fully written root through the filter: only that element keeps its value.
    Root* source = buildConsole(*list, "Source");
    fillConsole(source);
    std::vector<unsigned char> data = exportRoot(source);
    unsigned int none[1] = {0};
    // A set flag makes the import leave the target's data alone. The level count of 0 addresses
    // the root itself, so the `none` arrays carry no address. Results of zero or more pass, as the
    // call may report more than plain success.
    ASSERT_GE(console->importDataFast(data.data(), (unsigned int)data.size(), filter.data(), size(), none, none, 0, 1,
                                      0, 0, 0, nullptr, 0),
              0);
    for (const Element& e : elementsOf(console)) {
        // Console has not been written before the import, so the protected element must still read
        // 0, while the others must equal the source.
        bool protectedOne = e.nodes == std::vector<unsigned int>{kChannel, kDelay, kTime} && e.channels[0] == 2;
        KVariant expected = protectedOne ? KVariant(0u) : get(source, e.nodes, e.channels);
        EXPECT_TRUE(sameValue(get(console, e.nodes, e.channels), expected)) << e.nodes.back() << "/" << e.channels[0];
    }
}

TEST_F(FilterTest, BitsAndCollectionElements) {
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), size()), 0);
    // One bit of a shared byte.
    unsigned int on[2] = {kChannel, kOn}, ch1[2] = {1, 0};
    ASSERT_EQ(FilterDataModifier::setFast(filter.data(), size(), on, ch1, 2), 0);
    // A count of one shows that the neighbours in the shared byte stayed clear; the clear that
    // follows must likewise bring the count back to 0.
    EXPECT_EQ(setBits(), 1u);
    ASSERT_EQ(FilterDataModifier::clearFast(filter.data(), size(), on, ch1, 2), 0);
    EXPECT_EQ(setBits(), 0u);
    // A whole collection element, bits inside it included, by path.
    unsigned int elementSize = 0, channel[1] = {kChannel}, ch3[1] = {3};
    // Gives the size of one Channel element in bytes; times 8, it is the number of flags the next
    // call must set.
    ASSERT_EQ(console->getNodeDataSizeFast(&elementSize, channel, 1), 0);
    // A path with a leading slash starts at the root's name, while "Bus/Send" below starts under
    // the root. The number after it is the path's length: 16 characters here.
    ASSERT_EQ(FilterDataModifier::set(filter.data(), size(), "/Console/Channel", 16, ch3, 1), 0);
    EXPECT_EQ(setBits(), elementSize * 8);
    Root* check = buildConsole(*list, "Check");
    std::vector<unsigned char> asValues = filter;  // read back through an import
    unsigned int none[1] = {0};
    // The flags are imported as if they were values, with no filter. A bit parameter of channel 3
    // then reads 1 and one of channel 2 reads 0, which shows where the flags landed and not just
    // how many there are.
    ASSERT_GE(check->importDataFast(asValues.data(), (unsigned int)asValues.size(), nullptr, 0, none, none, 0, 1, 0,
                                    0, 0, nullptr, 0),
              0);
    EXPECT_EQ(get(check, {kChannel, kOn}, {3}).toUInt32(), 1u);
    EXPECT_EQ(get(check, {kChannel, kDelay, kLink}, {3}).toUInt32(), 1u);
    EXPECT_EQ(get(check, {kChannel, kOn}, {2}).toUInt32(), 0u);
    // Boxes by path and by node indices.
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), size()), 0);
    unsigned int send[2] = {kBus, kSend}, first[2] = {0, 1}, last[2] = {1, 2};
    // Both corners belong to the box: buses 0 to 1 and sends 1 to 2 are 2 x 2 = 4 elements of 16
    // bits, 64 flags.
    ASSERT_EQ(FilterDataModifier::setArrayFast(filter.data(), size(), send, first, last, 2), 0);
    EXPECT_EQ(setBits(), 4u * 16u);
    unsigned int one[2] = {1, 1};
    // Clears bus 1, sends 1 to 2, which leaves the two sends of bus 0: 32 flags.
    ASSERT_EQ(FilterDataModifier::clearArray(filter.data(), size(), "Bus/Send", 8, one, last, 2), 0);
    EXPECT_EQ(setBits(), 2u * 16u);
    ASSERT_EQ(FilterDataModifier::clearArrayFast(filter.data(), size(), send, first, last, 2), 0);
    // With one level, only the first entry of each corner is used, so the range is 0 to 1.
    ASSERT_EQ(FilterDataModifier::setArray(filter.data(), size(), "Flags", 5, first, last, 1), 0);
    EXPECT_EQ(setBits(), 2u);  // Flags[0] and [1]
    // Addresses that lead nowhere change nothing.
    std::vector<unsigned char> before = filter;
    unsigned int bad[2] = {9, 0};
    EXPECT_EQ(FilterDataModifier::setFast(filter.data(), size(), bad, ch1, 2), MMS_E_NOT_FOUND);
    unsigned int ch4[2] = {4, 0};
    // Channel 3 was accepted above, so 4 is the first index past the array. It gives the same
    // answer as an unknown node.
    EXPECT_EQ(FilterDataModifier::set(filter.data(), size(), "Channel/Gain", 12, ch4, 2), MMS_E_NOT_FOUND);
    std::vector<unsigned char> dump = makeDump({{"Console", filter}});
    EXPECT_EQ(FilterDataModifier::allSet(dump.data(), (unsigned int)dump.size(), "Other"), MMS_E_NO_ITEM);
    // The dump has one root, whose blob ends the dump, so the last filter.size() bytes are that
    // blob.
    EXPECT_EQ(std::vector<unsigned char>(dump.end() - filter.size(), dump.end()), before);
    EXPECT_EQ(filter, before);
}

TEST_F(FilterTest, Merging) {
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), size()), 0);
    std::vector<unsigned char> other = filter;
    unsigned int gain[2] = {kChannel, kGain}, pan[2] = {kChannel, kPan}, ch0[2] = {0, 0};
    ASSERT_EQ(FilterDataModifier::setFast(filter.data(), size(), gain, ch0, 2), 0);
    ASSERT_EQ(FilterDataModifier::setFast(other.data(), size(), pan, ch0, 2), 0);
    // Gain is set in both filters and Pan only in this one, so the merge has an overlap as well as
    // a new flag. The overlap counts once: 24 bits in the result.
    ASSERT_EQ(FilterDataModifier::setFast(other.data(), size(), gain, ch0, 2), 0);
    // OR of two filters of the same field: every data byte.
    std::vector<unsigned char> expected = filter;
    unsigned char* expectedArea = dataArea(expected);
    const unsigned char* otherArea = dataArea(other);
    for (unsigned int i = 0; i < valueSize; ++i) expectedArea[i] |= otherArea[i];
    EXPECT_EQ(FilterDataModifier::orFilters(filter.data(), size(), other.data(), size()), 0);
    EXPECT_EQ(filter, expected);
    EXPECT_EQ(setBits(), 16u + 8u);
    // Addition wraps per byte: 0xFF + 0xFF is 0xFE.
    EXPECT_EQ(FilterDataModifier::addFilters(filter.data(), size(), other.data(), size()), 0);
    // `expected` is a separate copy and still holds the OR result from before the addition. Gain
    // and Pan are 0xFF on both sides by now, so their bytes become 0xFE, and bytes clear on both
    // sides stay 0.
    for (unsigned int i = 0; i < valueSize; ++i)
        EXPECT_EQ(area[i], (unsigned char)(expectedArea[i] + otherArea[i])) << i;
    EXPECT_NE(std::find(filter.begin(), filter.end(), 0xFE), filter.end());

    // Dumps merge root by root by name; a root the source lacks: 0x200.
    std::vector<unsigned char> dump = makeDump({{"Console", filter}, {"Monitor", filter}});
    std::vector<unsigned char> source = makeDump({{"Console", other}});
    std::vector<unsigned char> kept = dump;
    // The result is a flag value, not a failure: Monitor has no partner in the source and is
    // passed over.
    EXPECT_EQ(FilterDataModifier::orFilters(dump.data(), (unsigned int)dump.size(), source.data(),
                                            (unsigned int)source.size()),
              0x200);
    // Monitor was put in last, so its blob is the tail of the dump.
    EXPECT_EQ(std::vector<unsigned char>(dump.end() - filter.size(), dump.end()), filter);  // Monitor untouched
    // A root of another structure: 0x100, nothing changed.
    std::vector<unsigned char> foreign;
    // A fatal assertion inside a helper only leaves that helper; this macro stops the test as
    // well.
    ASSERT_NO_FATAL_FAILURE(exportLevelRoot(&foreign, "Console", 64));
    // With each flag set in the foreign blob, even a partial merge would show up in the filter.
    ASSERT_EQ(FilterDataModifier::allSet(foreign.data(), (unsigned int)foreign.size()), 0);
    kept = filter;
    EXPECT_EQ(FilterDataModifier::orFilters(filter.data(), size(), foreign.data(), (unsigned int)foreign.size()),
              0x100);
    EXPECT_EQ(filter, kept);
    std::vector<unsigned char> mixed = makeDump({{"Console", foreign}, {"Monitor", other}});
    dump = makeDump({{"Console", filter}, {"Monitor", filter}, {"Stage", filter}});
    // The two conditions combine as bits: Console has another structure (0x100), Stage is absent
    // from the source (0x200), and Monitor matches and adds nothing, giving 0x300.
    EXPECT_EQ(FilterDataModifier::orFilters(dump.data(), (unsigned int)dump.size(), mixed.data(),
                                            (unsigned int)mixed.size()),
              0x300);
}

// Uses two roots of the same structure, so a filter flag set for one root must not protect the
// same address in the other.
TEST(FilterOverAField, OneElementProtectedDuringADumpRestore) {
    auto makeField = [] {
        std::unique_ptr<Field> field(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
        EXPECT_EQ(field->startBuild(), 0);
        addConsole(*field, "Console");
        addConsole(*field, "Scene");
        EXPECT_EQ(field->linkBuild(1), 0);
        EXPECT_EQ(field->finishBuild(1), 0);
        return field;
    };
    // Asks for the size first, as the caller supplies the buffer that the dump is written into.
    auto dumpOf = [](IField& field) {
        unsigned int size = 0, written = 0;
        EXPECT_EQ(field.getDumpSizeFast(&size), 0);
        std::vector<unsigned char> dump(size);
        EXPECT_EQ(field.getDumpFast(dump.data(), &written, size, 0, 0, 0), 0);
        return dump;
    };
    std::unique_ptr<Field> source = makeField(), target = makeField();
    fillConsole(*source, "Console");
    fillConsole(*source, "Scene");
    // Written before the filter is taken and before the restore, so the kept value differs from
    // the default and can be told from an element that was merely never restored.
    put(*target, "Console", {kChannel, kName}, {1}, KVariant("keep", 10));
    // The filter: the target's own dump, every flag cleared, one element set.
    std::vector<unsigned char> filter = dumpOf(*target);
    const unsigned int filterSize = (unsigned int)filter.size();
    // The root name picks one blob inside the dump, so each root is cleared by its own call.
    // Without this, the target's exported values would act as flags.
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), filterSize, "Console"), 0);
    ASSERT_EQ(FilterDataModifier::allClear(filter.data(), filterSize, "Scene"), 0);
    unsigned int ch1[2] = {1, 0};
    ASSERT_EQ(FilterDataModifier::set(filter.data(), filterSize, "/Console/Channel/Name", 21, ch1, 2, "Console"), 0);

    std::vector<unsigned char> dump = dumpOf(*source);
    ASSERT_GE(target->setDumpFast(dump.data(), (unsigned int)dump.size(), filter.data(), filterSize, 1, 0, 0, 0,
                                  nullptr),
              0);
    for (const char* root : {"Console", "Scene"}) {
        for (const Element& e : elementsOf(*target, root)) {
            // The root name is part of the condition: Scene's channel 1 Name has the same address
            // but must take the source's value.
            bool kept = strcmp(root, "Console") == 0 && e.nodes == std::vector<unsigned int>{kChannel, kName} &&
                        e.channels[0] == 1;
            KVariant expected = kept ? KVariant("keep", 10) : get(*source, root, e.nodes, e.channels);
            EXPECT_TRUE(sameValue(get(*target, root, e.nodes, e.channels), expected))
                << root << " " << e.nodes.back() << "/" << e.channels[0];
        }
    }
}
