// The search tree over a field: one slot per definition, slot commands by
// node indices, and the pre-order search for occupied slots.
#include <string.h>

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "MMS/Field.h"
#include "MMS/SearchTree.h"
#include "access_fixture.h"

using namespace MMS;
using namespace MMS::test;

namespace {

class SearchTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        field.reset(new Field(nullptr, nullptr, nullptr, nullptr, nullptr));
        ASSERT_EQ(field->startBuild(), 0);
        addConsole(*field, "Console");
        addConsole(*field, "Scene");
        ASSERT_EQ(field->linkBuild(1), 0);
        ASSERT_EQ(field->finishBuild(1), 0);
        ASSERT_EQ(tree.initialize(field.get()), 0);
    }
    // Every definition of the console in pre-order: a collection, its
    // parameters, then its child collections.
    static std::vector<std::vector<unsigned int>> preOrder() {
        return {{},
                {kVersion},
                {kFlags},
                {kChannel},
                {kChannel, kGain},
                {kChannel, kOn},
                {kChannel, kMute},
                {kChannel, kName},
                {kChannel, kPan},
                {kChannel, kLevel},
                {kChannel, kDelay},
                {kChannel, kDelay, kTime},
                {kChannel, kDelay, kLink},
                {kBus},
                {kBus, kSend},
                {kBus, kBusOn},
                {kBus, kMode}};
    }

    std::unique_ptr<Field> field;
    SearchTree tree;
    int marks[32] = {};
};

}  // namespace

TEST_F(SearchTreeTest, OneBlockPerRoot) {
    unsigned int roots = 0;
    ASSERT_EQ(tree.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 2u);
    char name[25] = {};
    ASSERT_EQ(tree.getRootId(name, sizeof name, 1), 0);
    EXPECT_STREQ(name, "Scene");
    char shortName[4] = {};
    ASSERT_EQ(tree.getRootId(shortName, 3, 0), 0);
    EXPECT_STREQ(shortName, "Con");
    EXPECT_EQ(tree.getRootId(name, sizeof name, 2), MMS_E_ARG);
    EXPECT_EQ(tree.getRootId(nullptr, 24, 0), MMS_E_ARG);
    EXPECT_EQ(tree.getRootNum(nullptr), MMS_E_ARG);
    EXPECT_EQ(tree.addRoot(field.get(), "Scene"), MMS_E_EXISTS);
    EXPECT_EQ(tree.addRoot(field.get(), nullptr), MMS_E_EXISTS);
    EXPECT_EQ(tree.addRoot(nullptr, "Other"), MMS_E_ARG);
    EXPECT_EQ(tree.initialize(field.get()), MMS_E_EXISTS);
    EXPECT_EQ(tree.initialize(nullptr), MMS_E_ARG);
    // The roots' slots are apart.
    const unsigned int gain[2] = {kChannel, kGain};
    ASSERT_EQ(tree.set(&marks[0], "Scene", gain, 2), 0);
    void* p = &marks[9];
    ASSERT_EQ(tree.get(&p, nullptr, "Console", gain, 2), 0);
    EXPECT_EQ(p, nullptr);
    ASSERT_EQ(tree.get(&p, nullptr, "Scene", gain, 2), 0);
    EXPECT_EQ(p, &marks[0]);
    // Removal: an unknown name, by name, the first, and nothing left.
    EXPECT_EQ(tree.deleteRoot("Monitor"), MMS_E_ARG);
    EXPECT_EQ(tree.deleteRoot("Scene"), 0);
    EXPECT_EQ(tree.get(&p, nullptr, "Scene", gain, 2), MMS_E_NOT_FOUND);
    EXPECT_EQ(tree.deleteRoot(nullptr), 0);
    EXPECT_EQ(tree.deleteRoot(nullptr), 4);
    EXPECT_EQ(tree.get(&p, nullptr, nullptr, gain, 2), MMS_E_NOT_FOUND);
    // A block added for the first root without a name takes that root's name.
    ASSERT_EQ(tree.addRoot(field.get(), nullptr), 0);
    ASSERT_EQ(tree.getRootId(name, sizeof name, 0), 0);
    EXPECT_STREQ(name, "Console");
    EXPECT_EQ(tree.finalize(), 0);
    ASSERT_EQ(tree.getRootNum(&roots), 0);
    EXPECT_EQ(roots, 0u);
}

TEST_F(SearchTreeTest, SlotsByNodeIndices) {
    void* p = &marks[9];
    unsigned char kind = 9;
    // 0 levels: the root collection's own slot.
    ASSERT_EQ(tree.get(&p, &kind, "Console", nullptr, 0), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(kind, 0);
    // The first index past the parameters is the first child collection.
    const unsigned int channel[1] = {kChannel}, time[3] = {kChannel, kDelay, kTime};
    ASSERT_EQ(tree.set(&marks[1], "Console", channel, 1), 0);
    ASSERT_EQ(tree.get(&p, &kind, "Console", channel, 1), 0);
    EXPECT_EQ(p, &marks[1]);
    EXPECT_EQ(kind, 0);
    ASSERT_EQ(tree.set(&marks[2], nullptr, time, 3), 0);  // the first root
    ASSERT_EQ(tree.get(&p, &kind, "Console", time, 3), 0);
    EXPECT_EQ(p, &marks[2]);
    EXPECT_EQ(kind, 1);
    // Addresses that leave the shape change nothing and write no outputs.
    const unsigned int belowPrm[2] = {kVersion, 0}, past[1] = {4}, pastChild[2] = {kChannel, 7};
    p = &marks[9];
    kind = 9;
    EXPECT_EQ(tree.set(&marks[3], "Console", belowPrm, 2), MMS_E_NOT_FOUND);
    EXPECT_EQ(tree.get(&p, &kind, "Console", past, 1), MMS_E_NOT_FOUND);
    EXPECT_EQ(tree.get(&p, &kind, "Console", pastChild, 2), MMS_E_NOT_FOUND);
    EXPECT_EQ(tree.get(&p, &kind, "Console", nullptr, 1), MMS_E_ARG);
    EXPECT_EQ(tree.get(&p, &kind, "Monitor", channel, 1), MMS_E_NOT_FOUND);
    EXPECT_EQ(p, &marks[9]);
    EXPECT_EQ(kind, 9);
    // assign stores only into an empty slot.
    const unsigned int gain[2] = {kChannel, kGain};
    void* previous = &marks[9];
    ASSERT_EQ(tree.assign(&previous, &kind, &marks[4], "Console", gain, 2), 0);
    EXPECT_EQ(previous, nullptr);
    EXPECT_EQ(kind, 1);
    ASSERT_EQ(tree.assign(&previous, &kind, &marks[5], "Console", gain, 2), 0);
    EXPECT_EQ(previous, &marks[4]);
    ASSERT_EQ(tree.get(&p, nullptr, "Console", gain, 2), 0);
    EXPECT_EQ(p, &marks[4]);
    // unset hands the content out and empties the slot.
    ASSERT_EQ(tree.unset(&p, &kind, "Console", gain, 2), 0);
    EXPECT_EQ(p, &marks[4]);
    ASSERT_EQ(tree.get(&p, nullptr, "Console", gain, 2), 0);
    EXPECT_EQ(p, nullptr);
    // clear empties the root.
    ASSERT_EQ(tree.clear("Console"), 0);
    ASSERT_EQ(tree.get(&p, nullptr, "Console", channel, 1), 0);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(tree.clear("Monitor"), MMS_E_NOT_FOUND);
}

TEST_F(SearchTreeTest, SearchWalksOccupiedSlotsInPreOrder) {
    // The only occupied slot: a parameter of the second child collection.
    const unsigned int mode[2] = {kBus, kMode};
    ASSERT_EQ(tree.set(&marks[7], "Console", mode, 2), 0);
    void* p = nullptr;
    unsigned char kind = 9;
    unsigned int path[5] = {}, levels = 0;
    ASSERT_EQ(tree.search(&p, &kind, path, &levels, 5, "Console", nullptr, 0), 0);
    EXPECT_EQ(p, &marks[7]);
    EXPECT_EQ(kind, 1);
    ASSERT_EQ(levels, 2u);
    EXPECT_EQ(path[0], kBus);
    EXPECT_EQ(path[1], kMode);
    EXPECT_EQ(tree.search(&p, &kind, path, &levels, 5, "Console", mode, 2), MMS_E_NO_ITEM);
    EXPECT_EQ(tree.search(&p, &kind, path, &levels, 5, "Scene", nullptr, 0), MMS_E_NO_ITEM);
    EXPECT_EQ(tree.search(&p, &kind, nullptr, &levels, 5, "Console", nullptr, 0), MMS_E_ARG);
    EXPECT_EQ(tree.search(&p, &kind, path, &levels, 5, "Monitor", nullptr, 0), MMS_E_NOT_FOUND);

    // Every slot below the root occupied: the search from each answer to the
    // next visits every definition once, in pre-order. (A start of 0 levels
    // is no start, so the root's own slot would be found again and again.)
    const auto order = preOrder();
    for (size_t i = 1; i < order.size(); ++i)
        ASSERT_EQ(tree.set(&marks[i], "Console", order[i].data(), (unsigned int)order[i].size()), 0) << i;
    std::vector<unsigned int> at;
    for (size_t i = 1; i < order.size(); ++i) {
        unsigned int found[5] = {};
        ASSERT_EQ(tree.search(&p, &kind, found, &levels, 5, "Console", at.data(), (unsigned int)at.size()), 0) << i;
        EXPECT_EQ(p, &marks[i]) << i;
        unsigned char category = 9;
        field->getNodeCategoryFast(&category, "Console", order[i].data(), (unsigned int)order[i].size());
        EXPECT_EQ(kind, category) << i;
        at.assign(found, found + levels);
        EXPECT_EQ(at, order[i]) << i;
    }
    unsigned int found[5] = {};
    EXPECT_EQ(tree.search(&p, &kind, found, &levels, 5, "Console", at.data(), (unsigned int)at.size()),
              MMS_E_NO_ITEM);
    // Starting at an empty definition works too, and a short path buffer
    // still tells the whole depth.
    const unsigned int delay[2] = {kChannel, kDelay};
    ASSERT_EQ(tree.set(nullptr, "Console", delay, 2), 0);
    unsigned int one[1] = {99};
    ASSERT_EQ(tree.search(&p, &kind, one, &levels, 1, "Console", delay, 2), 0);
    EXPECT_EQ(p, &marks[11]);  // Delay/Time, the first node inside the start
    EXPECT_EQ(levels, 3u);
    EXPECT_EQ(one[0], kChannel);

    // The registration lists of a parameter link framework are freed this way at its end.
    unsigned int emptied = 0;
    at.clear();
    while (tree.search(&p, &kind, found, &levels, 5, "Console", at.data(), (unsigned int)at.size()) == 0) {
        at.assign(found, found + levels);
        ASSERT_EQ(tree.unset(nullptr, nullptr, "Console", at.data(), (unsigned int)at.size()), 0);
        ++emptied;
    }
    EXPECT_EQ(emptied, order.size() - 2);  // neither the root nor Delay held anything
    EXPECT_EQ(tree.search(&p, &kind, found, &levels, 5, "Console", nullptr, 0), MMS_E_NO_ITEM);
}
