// The channel link front: its writes into the store, its flag cache and its
// reads from the manager's caches.
#include <gmock/gmock.h>

#include <atomic>
#include <thread>

#include "link_recorders.h"

using MMSFUNC::ChannelLinkManager;
using ::testing::ElementsAre;

namespace mmsfunctest {
namespace {


// Runs the channel link front against a LinkConsole and checks the places its calls act on: the
// parameter store, the front's own flag cache and the caches of the manager behind it. Store
// values read with link.read change as soon as a front call returns, while answers about members
// and group ids follow after link.notify(), so tests that use those getters notify first. The last
// two tests take the front through finalize and initialize, the final one with a second thread
// asking throughout.
unsigned int delayFlag(LinkConsole& link, unsigned int group) {
    return link.read("Mixing", "ChannelLink/Input/Delay", {0, group});
}

TEST(ChannelLinkAPI, AGroupsFirstMemberBringsTheCachedFlagsAndLaterOnesRefreshThem) {
    LinkConsole link;
    ASSERT_EQ(delayFlag(link, 0), 0u) << "delay stays per channel in a new group";

    // Group 2 is given its own delay flag; the cache goes back to group 0's set.
    ASSERT_EQ(link.api.setLinkParameterFlag(0, 2, "Delay", 0, true), 0);
    ASSERT_EQ(delayFlag(link, 2), 1u);
    ASSERT_EQ(link.api.refreshCache(), 0);
    link.join(kInput, 3, 2);
    EXPECT_EQ(delayFlag(link, 2), 0u) << "an empty group inherits the cached set";
    EXPECT_EQ(link.read("Mixing", "InputChannel/ChannelLink/GroupId", {3}), 2u);

    // Joining a group with members takes its set into the cache.
    link.notify();
    // The join above overwrote group 2's flag with the cached 0, so it has to be set to 1 again
    // before it differs from group 0's set.
    ASSERT_EQ(link.api.setLinkParameterFlag(0, 2, "Delay", 0, true), 0);
    ASSERT_EQ(link.api.refreshCache(), 0);
    // Group 2 already holds input 3, so this join loads its Delay of 1 into the cache; input 5
    // then enters the empty group 6, which receives that 1.
    link.join(kInput, 4, 2);
    link.join(kInput, 5, 6);
    EXPECT_EQ(delayFlag(link, 6), 1u);

    // Unlinking touches no flag.
    ASSERT_EQ(link.api.refreshCache(), 0);
    link.join(kInput, 4, 0);
    EXPECT_EQ(link.read("Mixing", "InputChannel/ChannelLink/GroupId", {4}), 0u);
    EXPECT_EQ(delayFlag(link, 0), 0u);

    for (unsigned int category : {3u, 4u}) {
        EXPECT_EQ(link.api.setChannelLinkGroupId(category, 0, 1), (kerr_t)0x80000006) << category;
    }
}

TEST(ChannelLinkAPI, FlagsAreSetByTheirRelativeName) {
    LinkConsole link;
    EXPECT_EQ(link.api.setLinkParameterFlag(0, 5, "ToMix/On", 5, true), 0);
    EXPECT_EQ(link.read("Mixing", "ChannelLink/Input/ToMix/On", {0, 5, 5}), 1u);
    EXPECT_EQ(link.read("Mixing", "ChannelLink/Input/ToMix/On", {0, 5, 4}), 1u) << "default of a new group";
    EXPECT_EQ(link.api.setLinkParameterFlag(0, 5, "ToMix/On", 4, false), 0);
    EXPECT_EQ(link.read("Mixing", "ChannelLink/Input/ToMix/On", {0, 5, 4}), 0u);

    // Each row breaks one condition of a valid call: a sub-index past the end of a six-entry array
    // (0 to 5), a full path where a relative name is expected, an unknown name, and group 0. The
    // first has a status of its own; the other three share 0x80000001.
    struct Case {
        unsigned int group;
        const char* name;
        unsigned int sub;
        kerr_t status;
    } const refused[] = {
        {5, "ToMix/On", 7, (kerr_t)0x80000006},  // ToMix[6]
        {5, "ChannelLink/Input/Delay", 0, (kerr_t)0x80000001},
        {5, "NoSuchFlag", 0, (kerr_t)0x80000001},
        {0, "Delay", 0, (kerr_t)0x80000001},
    };
    for (const Case& c : refused) {
        EXPECT_EQ(link.api.setLinkParameterFlag(0, c.group, c.name, c.sub, true), c.status) << c.name << c.sub;
    }
    EXPECT_EQ(link.api.setLinkOn(0, 0, true), (kerr_t)0x80000001);
    // True sets TemporaryOff to 1, so "on" in this call means that the group's linking is
    // suspended, not that it is active.
    EXPECT_EQ(link.api.setLinkOn(0, 7, true), 0);
    EXPECT_EQ(link.read("Volatile", "ChannelLink/Input/TemporaryOff", {0, 7}), 1u);
    EXPECT_EQ(link.api.setLinkOn(1, 7, true), 0) << "the output side has no switch";
}

// Members come back ordered by category and then by channel: inputs 2 and 9, then channel 1 of
// kStIn, whose category number is 1. The count is the number of entries written, or the full
// number when the last argument is true and no arrays are passed.
TEST(ChannelLinkAPI, LinkedChannelsAreCopiedIntoTheCallersArrays) {
    LinkConsole link;
    link.join(kInput, 2, 8);
    link.join(kInput, 9, 8);
    link.join(kStIn, 1, 8);
    link.notify();
    unsigned int channels[3] = {}, categories[3] = {}, count = 0;
    EXPECT_EQ(link.api.getLinkedChannels(channels, categories, &count, 2, 0, 8, false), (kerr_t)0x80000002);
    EXPECT_EQ(count, 2u);
    // A capacity of 2 for three members still fills the first two entries; the third stays 0, so
    // nothing is written past the capacity.
    EXPECT_THAT(channels, ElementsAre(2u, 9u, 0u));
    EXPECT_THAT(categories, ElementsAre(0u, 0u, 0u));
    EXPECT_EQ(link.api.getLinkedChannels(channels, categories, &count, 3, 0, 8, false), 0);
    EXPECT_THAT(channels, ElementsAre(2u, 9u, 1u));
    EXPECT_THAT(categories, ElementsAre(0u, 0u, 1u));
    count = 0;
    EXPECT_EQ(link.api.getLinkedChannels(nullptr, nullptr, &count, 0, 0, 8, true), 0);
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(link.api.getLinkedChannels(channels, nullptr, &count, 0, 0, 8, false), (kerr_t)0x80000001);
    EXPECT_EQ(link.api.getLinkedChannels(channels, nullptr, &count, 3, 0, 0, false), (kerr_t)0x80000001);
    EXPECT_EQ(link.api.getLinkedChannels(channels, nullptr, &count, 3, 1, 8, false), (kerr_t)0x80000001);
}

TEST(ChannelLinkAPI, AddressQueriesNameTheParameterOfAChannelOrGroup) {
    LinkConsole link;
    char path[64];
    unsigned int field = 99, indices[5], depth = 0;
    EXPECT_EQ(link.api.getGroupIdAddr(&field, path, sizeof path, indices, &depth, 5, kStIn, 1), 0);
    EXPECT_EQ(field, 0u);
    EXPECT_STREQ(path, "StInChannel/ChannelLink/GroupId");
    EXPECT_EQ(depth, 3u);
    EXPECT_THAT(indices, ElementsAre(1u, 0u, 0u, 0u, 0u));
    EXPECT_EQ(link.api.getGroupIdAddr(&field, path, 8, indices, &depth, 5, kStIn, 1), (kerr_t)0x80000002);
    EXPECT_EQ(link.api.getGroupIdAddr(&field, path, sizeof path, indices, &depth, 5, 3, 1), (kerr_t)0x80000001);

    EXPECT_EQ(link.api.getLinkOnAddr(&field, path, sizeof path, indices, &depth, 5, 0, 4), 0);
    EXPECT_EQ(field, 6u);
    EXPECT_STREQ(path, "ChannelLink/Input/TemporaryOff");
    EXPECT_THAT(indices, ElementsAre(0u, 4u, 0u, 0u, 0u));

    // Filled with 9 to show what is written: indices for side, group and sub-index, with the last
    // two entries left as they were. getGroupIdAddr, by contrast, zeroes the rest of the array.
    unsigned int flagIndices[5] = {9, 9, 9, 9, 9};
    EXPECT_EQ(link.api.getLinkParameterFlagAddr(&field, path, sizeof path, flagIndices, &depth, 5, 0, 3, "ToMix/On", 2),
              0);
    EXPECT_STREQ(path, "ChannelLink/Input/ToMix/On");
    EXPECT_EQ(depth, 4u);
    EXPECT_THAT(flagIndices, ElementsAre(0u, 3u, 2u, 9u, 9u));
    // Capacity 3 would hold the three indices written above, but the check is against the depth of
    // 4.
    EXPECT_EQ(link.api.getLinkParameterFlagAddr(&field, path, sizeof path, flagIndices, &depth, 3, 0, 3, "ToMix/On", 2),
              (kerr_t)0x80000004);
}

TEST(ChannelLinkAPI, InitializeIsRefusedASecondTimeAndWithoutACollection) {
    LinkConsole link;
    EXPECT_EQ(link.api.initialize(&link.console.collection, link.manager.get(), nullptr, nullptr), (kerr_t)0x80000003);
    // After finalize the front forgets its pair and takes one again, as when
    // the device-control thread starts a second time.
    (void)link.api.finalize();
    EXPECT_EQ(link.api.getGroupId(nullptr, kInput, 0), 0u);
    EXPECT_EQ(link.api.initialize(&link.console.collection, link.manager.get(), nullptr, nullptr), 0);
    TestLinkAPI fresh;
    // The null collection leaves this front without a pair, so the getters fall back to 0 and
    // false, while the setters have a status to return and report 0x80000003.
    EXPECT_EQ(fresh.initialize(nullptr, link.manager.get(), nullptr, nullptr), (kerr_t)0x80000001);
    EXPECT_EQ(fresh.getGroupId(nullptr, kInput, 0), 0u);
    EXPECT_FALSE(fresh.getParameterFlag(0, 1, nullptr, 0));
    EXPECT_EQ(fresh.setChannelLinkGroupId(kInput, 0, 1), (kerr_t)0x80000003);
    EXPECT_EQ(fresh.setLinkParameterFlag(0, 1, "Delay", 0, true), (kerr_t)0x80000003);
    // Preview without a preview pair keeps the main pair.
    EXPECT_EQ(link.api.setPreviewMode(true), 0);
    link.join(kInput, 0, 1);
    link.notify();
    EXPECT_EQ(link.api.getGroupId(nullptr, kInput, 0), 1u);
}

// The device-control thread ends and starts the front again while another
// thread keeps asking: each answer is either the linked one or "not ready",
// and nothing the front shares with the asking thread goes away under it
// (ThreadSanitizer and AddressSanitizer check).
TEST(ChannelLinkAPI, QueriesRunSafelyWhileTheFrontIsFinalizedAndInitializedAgain) {
    LinkConsole link;
    // Input 3 stays the sole member of group 2 during the rounds, so the asking thread knows the
    // right answer in advance: group 2, count 1, channel 3.
    ASSERT_EQ(link.api.setLinkParameterFlag(0, 2, "Delay", 0, true), 0);
    link.join(kInput, 3, 2);
    link.notify();
    ASSERT_EQ(link.api.getGroupId(nullptr, kInput, 3), 2u);

    constexpr kerr_t kNotReady = (kerr_t)0x80000003;
    std::atomic<bool> done(false);
    std::atomic<int> wrong(0);
    std::thread asking([&] {
        char path[64];
        unsigned int indices[5], depth = 0, channels[4], count = 0;
        while (!done.load()) {
            const unsigned int group = link.api.getGroupId(nullptr, kInput, 3);
            // getGroupId returns no status, so 0 is its not-ready answer and has to be accepted
            // here.
            if (group != 0 && group != 2) ++wrong;
            (void)link.api.getParameterFlag(0, 2, "ChannelLink/Input/Delay", 0);
            const kerr_t listed = link.api.getLinkedChannels(channels, nullptr, &count, 4, 0, 2, false);
            if (listed != 0 && listed != kNotReady) ++wrong;
            // The outputs are looked at only after status 0, since channels has no defined content
            // until a call has filled it.
            if (listed == 0 && (count != 1 || channels[0] != 3)) ++wrong;
            const kerr_t named = link.api.getGroupIdAddr(nullptr, path, sizeof path, indices, &depth, 5, kInput, 3);
            if (named != 0 && named != kNotReady) ++wrong;
            const kerr_t flag = link.api.getLinkParameterFlagAddr(nullptr, path, sizeof path, indices, &depth, 5, 0,
                                                                  2, "Delay", 0);
            if (flag != 0 && flag != kNotReady) ++wrong;
        }
    });
    for (int round = 0; round < 200; ++round) {
        EXPECT_EQ(link.api.finalize(), 0);
        EXPECT_EQ(link.api.initialize(&link.console.collection, link.manager.get(), nullptr, nullptr), 0);
    }
    // Set before the join, or the asking loop would never end.
    done.store(true);
    asking.join();
    EXPECT_EQ(wrong.load(), 0);
    // No notify follows the last initialize: the answers come from caches the manager kept through
    // all 200 rounds.
    EXPECT_EQ(link.api.getGroupId(nullptr, kInput, 3), 2u);
    EXPECT_TRUE(link.api.getParameterFlag(0, 2, "ChannelLink/Input/Delay", 0));
}

}  // namespace
}  // namespace mmsfunctest
