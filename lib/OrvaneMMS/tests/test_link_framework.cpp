// The link framework's pieces that need no parameter store: fader rounding,
// offsets at saturation, constants, the stereo-link info and its lock, the
// node helpers and the plug-in's combination of node results.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "MMS/ILinkPlugin.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/tests/mmsfunc_test_util.h"
#include "OrvaneMMS/MMSLinkMutex.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSLinkPlugin.h"
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"
#include "OrvaneMMS/OrvaneMMSPluginNodeSubject.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "oswrap/oswrap.h"

using namespace ORVANE;

namespace {

// The sum of level and offset is what gets rounded to a table entry. -7800 + 11 is -7789, one
// above the midpoint -7790 of the entries -7800 and -7780, so it goes up. -2000 + 2 is -1998,
// below the midpoint -1997.5 of -2000 and -1995, so it goes back down.
TEST(LinkUtility, RoundFaderLevel) {
    struct Case {
        int32_t level, offset, expected;
    } cases[] = {
        {-32768, 0, -32768},     // minus infinity stays there
        {-32768, 600, -13800},   // counts as -14400
        {0, -13800, -13800},     // the lowest level is kept
        {0, -13801, -32768},     // below it: minus infinity
        {-13650, 0, -13800},     // midpoint of -13800 and -13500 goes down
        {-13649, 0, -13500},     // above the midpoint goes up
        {-9600, 0, -9600},       // exact entry
        {-2000, 2, -2000},       // 5-step range, below the midpoint
        {-2000, 3, -1995},       // above it
        {0, 1500, 1000},         // at or above the top
        {1000, 0, 1000},
        {-7800, 11, -7780},      // 20-step range
    };
    for (const Case& c : cases)
        EXPECT_EQ(OrvaneMMSLinkUtility::roundFaderLevel(c.level, c.offset), c.expected)
            << c.level << " + " << c.offset;
}

// The anchors tie table positions to levels, so an entry inserted or dropped between two of them
// shows up even when the order still holds. Their distances also give the mean step of each range:
// from t[33] to t[223] there are 190 steps for 3800 units, 20 each; from t[423] to t[1023] there
// are 600 steps for 3000 units, 5 each.
TEST(LinkUtility, FaderTableIsStrictlyIncreasingWithItsAnchors) {
    const int32_t* t = OrvaneMMSLinkUtility::faderLevelTable();
    for (unsigned int i = 1; i < OrvaneMMSLinkUtility::FADER_LEVEL_NUM; ++i) ASSERT_LT(t[i - 1], t[i]) << i;
    EXPECT_EQ(t[0], -32768);
    EXPECT_EQ(t[1], -13800);
    EXPECT_EQ(t[15], -9600);
    EXPECT_EQ(t[33], -7800);
    EXPECT_EQ(t[223], -4000);
    EXPECT_EQ(t[423], -2000);
    EXPECT_EQ(t[1023], 1000);
}

TEST(LinkUtility, OffsetAtSaturation) {
    // 1200 passes the maximum 1000 by 200, and the offset 300 gives exactly that much back,
    // leaving 100.
    KVariant moved = OrvaneMMSLinkUtility::adjestOffsetAtSatulation(300, 1200, -32768, 1000);
    ASSERT_TRUE(moved.isValid());
    EXPECT_EQ(moved.toInt32(), 100);
    // Below the minimum a negative offset moves up toward 0.
    moved = OrvaneMMSLinkUtility::adjestOffsetAtSatulation(-500, -9700, -9600, 2400);
    ASSERT_TRUE(moved.isValid());
    EXPECT_EQ(moved.toInt32(), -400);
    // An invalid variant tells the caller that the offset needs no change. 500 lies inside the
    // range, and 1000 sits on the maximum, which still counts as inside.
    EXPECT_FALSE(OrvaneMMSLinkUtility::adjestOffsetAtSatulation(300, 500, -32768, 1000).isValid());
    EXPECT_FALSE(OrvaneMMSLinkUtility::adjestOffsetAtSatulation(300, 1000, -32768, 1000).isValid());
}

TEST(LinkConstants, ValuesAndTheInvalidOneBeyondTheTable) {
    EXPECT_EQ(OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST), KVariant(128u));
    EXPECT_EQ(OrvaneMMSLinkConstants::get(LINK_PAN_LEFT), KVariant(-63));
    EXPECT_EQ(OrvaneMMSLinkConstants::get(LINK_PAN_RIGHT), KVariant(63));
    EXPECT_STREQ(OrvaneMMSLinkConstants::get(LINK_BUSTYPE_FIXED).toString(), "FIXED");
    EXPECT_STREQ(OrvaneMMSLinkConstants::get(LINK_OKEQ_INTENSITY).toString(), "Intensity");
    // Integers compare by their 32-bit value whatever the kind.
    EXPECT_EQ(OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND), KVariant((unsigned char)1));
    // An index past the table must give a reference to an invalid variant instead of reading out
    // of bounds. That variant also compares unequal to zero, so a caller cannot take it for a real
    // constant with the value 0.
    const KVariant& beyond = OrvaneMMSLinkConstants::get((LINK_MMSVAL)17);
    EXPECT_FALSE(beyond.isValid());
    EXPECT_EQ(beyond.getType(), 5);
    EXPECT_FALSE(beyond == KVariant(0u));
}

TEST(StLinkInfo, StoredAndRuleAnsweredCategories) {
    // Declared before the info object, so it is destroyed after it.
    mmsfunctest::OsWrapper os;
    OrvaneMMSStLinkInfo info;
    EXPECT_EQ(info.setType(STLINK_CH_INPUT, 4, STLINK_FIRST), 0);
    EXPECT_EQ(info.setType(STLINK_CH_INPUT, 5, STLINK_SECOND), 0);
    EXPECT_EQ(info.setType(STLINK_CH_MIX, 2, STLINK_FIRST), 0);
    // The three refusals differ in kind: input index 16 and mix index 6 are out of range, while
    // the stereo category stores nothing at all because its answer follows from a rule.
    EXPECT_EQ(info.setType(STLINK_CH_INPUT, 16, STLINK_FIRST), (kerr_t)0x80000000);
    EXPECT_EQ(info.setType(STLINK_CH_MIX, 6, STLINK_FIRST), (kerr_t)0x80000000);
    EXPECT_EQ(info.setType(STLINK_CH_STEREO, 0, STLINK_FIRST), (kerr_t)0x80000000);

    struct Case {
        STLINK_CHANNEL_CATEGORY category;
        unsigned int index;
        STLINK_TYPE type;
        bool linked;
        unsigned int partner;
    } cases[] = {
        {STLINK_CH_STEREO, 0, STLINK_FIRST, true, 1},   // always paired
        {STLINK_CH_STIN, 3, STLINK_SECOND, true, 2},
        {STLINK_CH_MONO, 0, STLINK_NONE, false, 0},     // never paired
        {STLINK_CH_NONE, 3, STLINK_NONE, false, 3},
        {STLINK_CH_INPUT, 16, STLINK_NONE, false, 16},  // beyond the inputs
        {STLINK_CH_INPUT, 4, STLINK_FIRST, true, 5},
        {STLINK_CH_INPUT, 5, STLINK_SECOND, true, 4},
        {STLINK_CH_INPUT, 6, STLINK_NONE, false, 6},
        {STLINK_CH_MIX, 2, STLINK_FIRST, true, 3},
        {STLINK_CH_MIX, 3, STLINK_NONE, false, 3},      // its own role is kept separately
        {STLINK_CH_MATRIX, 1, STLINK_NONE, false, 1},
    };
    // The three queries have to agree for each channel. A linked channel's partner is its index
    // with the lowest bit flipped, such as 4 and 5 or 3 and 2; an unlinked channel names itself as
    // its partner, so callers get a usable index either way.
    for (const Case& c : cases) {
        EXPECT_EQ(info.getType(c.category, c.index), c.type) << c.category << "/" << c.index;
        EXPECT_EQ(info.isLink(c.category, c.index), c.linked) << c.category << "/" << c.index;
        EXPECT_EQ(info.getPairId(c.category, c.index), c.partner) << c.category << "/" << c.index;
    }
    // A category given as the bare number 11 is answered as linked, unlike STLINK_CH_NONE and
    // STLINK_CH_MONO above.
    EXPECT_TRUE(info.isLink((STLINK_CHANNEL_CATEGORY)11, 0));
}

TEST(LinkMutex, NestsInOneTaskAndRefusesAnotherTasksEnd) {
    mmsfunctest::OsWrapper os;
    mmsfunctest::LogCapture log;
    MMSLinkMutex mutex;
    uint16_t id = 0;
    // Finding the semaphore by name shows that constructing the mutex has already created it.
    EXPECT_EQ(oswrap_VinqSem(&id, "MMSLink"), 0);
    ASSERT_TRUE(mutex.isValid());
    ASSERT_EQ(mutex.begin(), 0);
    ASSERT_EQ(mutex.begin(), 0);
    // Two begins need two ends. If one level were left over, the begin in the next thread would
    // block and its join would never return.
    EXPECT_EQ(mutex.end(), 0);
    EXPECT_EQ(mutex.end(), 0);
    // Free: another task takes it at once.
    std::thread([&] {
        EXPECT_EQ(mutex.begin(), 0);
        EXPECT_EQ(mutex.end(), 0);
    }).join();

    ASSERT_EQ(mutex.begin(), 0);
    kerr_t foreign = 0;
    // Joining before the result is read makes the plain variable fit for use across the two
    // threads. The refused end also has to leave one break in the captured log.
    std::thread([&] { foreign = mutex.end(); }).join();
    EXPECT_EQ(foreign, (kerr_t)0x80000000);
    EXPECT_EQ(log.breaks(), 1u);
    // Still held here: another task waits until this one lets go.
    std::atomic<bool> taken{false};
    std::thread waiter([&] {
        EXPECT_EQ(mutex.begin(), 0);
        taken = true;
        EXPECT_EQ(mutex.end(), 0);
    });
    // 30 ms show that it does not get it meanwhile (a span, not a wait for
    // something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_FALSE(taken.load());
    // This single end matches the one begin above, so the foreign end must not have changed the
    // nesting count. It lets the waiter go on, and the join then guarantees that the flag is set
    // before it is read.
    EXPECT_EQ(mutex.end(), 0);
    waiter.join();
    EXPECT_TRUE(taken.load());

    // The list lock answers the same foreign end with its own code.
    MMSFUNC::RecursiveMutex lists("MMSLinkCmp");
    ASSERT_EQ(lists.begin(), 0);
    std::thread([&] { foreign = lists.end(); }).join();
    EXPECT_EQ(foreign, (kerr_t)0x80000008);
    // The owner can still end normally after the refusal, so the foreign call took nothing from
    // the count.
    EXPECT_EQ(lists.end(), 0);

    // After release the mutex is invalid, and both begin and end answer with an error code.
    EXPECT_EQ(mutex.release(), 0);
    EXPECT_FALSE(mutex.isValid());
    EXPECT_EQ(mutex.begin(), (kerr_t)0x80000000);
    EXPECT_EQ(mutex.end(), (kerr_t)0x80000000);
}

// A node that answers a fixed result and counts its calls.
class FixedNode : public OrvaneMMSPluginNode {
public:
    explicit FixedNode(kerr_t result) : m_Result(result) {}
    kerr_t initialize() override { return ++m_Initialized, 0; }
    kerr_t execute(const KVariant&, const KVariant&, unsigned int, const MMS_FAST_ADDR&,
                   MMS::MMS_PLUGIN_STRUCT*) override {
        // The comma operator counts the call first and then yields the fixed result.
        return ++m_Calls, m_Result;
    }
    kerr_t m_Result;
    int m_Calls = 0;
    int m_Initialized = 0;
};

TEST(LinkPlugin, CombinesNodeResultsAndSkipsCallsWithoutPrevious) {
    OrvaneMMSLinkPlugin plugin;
    // These live on the stack and are destroyed before the plug-in, which keeps pointers to them.
    // The plug-in must therefore neither delete its nodes nor call them while it is being
    // destroyed.
    FixedNode failing(-1), writing(3), idle(0);
    EXPECT_EQ(plugin.registNode(nullptr), (kerr_t)0x80000000);
    for (FixedNode* n : {&failing, &writing, &idle}) ASSERT_EQ(plugin.registNode(n), 0);
    const unsigned int ids[1] = {0}, indices[1] = {0};
    MMS::ILinkReason reason;
    const KVariant value(1u), previous(0u);
    // A failing node does not stop the later ones; its failure sets bit 31.
    EXPECT_EQ(plugin.execute(value, &previous, 0, ids, indices, 1, reason, nullptr), (kerr_t)0x80000003);
    // The result above is 3 + 0 with bit 31 set on top. Simply adding the -1 would have given 2
    // and hidden the failure.
    EXPECT_EQ(idle.m_Calls, 1);
    // Without a previous value, ids or indices the plug-in answers 0 before it reaches a node,
    // which is why the call count below is still 1 after these three calls.
    EXPECT_EQ(plugin.execute(value, nullptr, 0, ids, indices, 1, reason, nullptr), 0);
    EXPECT_EQ(plugin.execute(value, &previous, 0, nullptr, indices, 1, reason, nullptr), 0);
    EXPECT_EQ(plugin.execute(value, &previous, 0, ids, nullptr, 1, reason, nullptr), 0);
    EXPECT_EQ(writing.m_Calls, 1);

    // A node registered twice runs twice; initialize runs once.
    ASSERT_EQ(plugin.registNode(&writing), 0);
    // The doubled node adds its 3 twice, giving 6, and the failing node again sets bit 31.
    EXPECT_EQ(plugin.execute(value, &previous, 0, ids, indices, 1, reason, nullptr), (kerr_t)0x80000006);
    EXPECT_EQ(plugin.initialize(), 0);
    EXPECT_EQ(plugin.initialize(), 0);
    // Two registrations give two initialize calls in the first round, and the second round adds
    // none.
    EXPECT_EQ(writing.m_Initialized, 2);
    EXPECT_EQ(failing.m_Initialized, 1);
    // Unattached: the base's answers.
    KVariant out;
    EXPECT_EQ(plugin.getDefault(&out, 0, ids, indices, 1, nullptr), (kerr_t)0x80000001);
    EXPECT_EQ(plugin.getCollWrapper(), nullptr);
}

TEST(PluginNode, HelpersRefuseMissingArguments) {
    FixedNode node(0);
    // A fixed partner is the channel number with its lowest bit flipped: 0 and 1 belong together,
    // as do 6 and 7.
    for (unsigned int ch : {0u, 1u, 6u, 7u}) EXPECT_EQ(node.getFixedPairId(ch), ch ^ 1u);
    unsigned int dst[3] = {9, 9, 9};
    const unsigned int src[3] = {1, 2, 3};
    // The count limits the copy to two elements, so the third keeps its 9. A count of zero
    // succeeds and copies nothing.
    EXPECT_EQ(node.copyVector(dst, 2, src), 0);
    EXPECT_EQ(dst[0], 1u);
    EXPECT_EQ(dst[1], 2u);
    EXPECT_EQ(dst[2], 9u);
    EXPECT_EQ(node.copyVector(dst, 0, src), 0);
    EXPECT_EQ(node.copyVector(nullptr, 1, src), (kerr_t)0x80000000);
    EXPECT_EQ(node.copyVector(dst, 1, nullptr), (kerr_t)0x80000000);
    unsigned int changes = 0;
    MMS::MMS_PLUGIN_STRUCT call{};
    // No wrapper yet.
    EXPECT_EQ(node.copyPrm(0, 1, src, src, 1, 1, &call, &changes), (kerr_t)0x80000000);
    EXPECT_EQ(node.copyPrmAll(0, 1, src, 1, &call, nullptr), (kerr_t)0x80000000);
    // A refused copy leaves the caller's change counter alone.
    EXPECT_EQ(changes, 0u);
}

// Gives a fixed answer and counts its updates, so a test can tell how often an observer was
// attached from both the sum and the count.
class CountingObserver : public OrvaneMMSPluginNodeObserver {
public:
    explicit CountingObserver(int32_t result) : m_Result(result) {}
    int32_t update(const KVariant&, const char*, unsigned int, const MMS_FAST_ADDR&) override {
        return ++m_Calls, m_Result;
    }
    int32_t m_Result;
    int m_Calls = 0;
};

TEST(NodeSubject, NotifiesInOrderAndSumsPlainly) {
    OrvaneMMSPluginNodeSubject subject;
    CountingObserver a(2), b(-5);
    EXPECT_EQ(subject.attach(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(subject.detach(nullptr), (kerr_t)0x80000000);
    ASSERT_EQ(subject.attach(&a), 0);
    ASSERT_EQ(subject.attach(&b), 0);
    ASSERT_EQ(subject.attach(&a), 0);
    const MMS_FAST_ADDR none = {nullptr, nullptr, 0};
    // The observer attached twice is notified twice, so the sum is 2 - 5 + 2 = -1. Unlike the
    // plug-in's combination, a negative answer here is simply added and sets no separate failure
    // bit.
    EXPECT_EQ(subject.notify(KVariant(1u), "Cue/Mode", 8, none), -1);
    EXPECT_EQ(a.m_Calls, 2);
    EXPECT_EQ(subject.detach(&a), 0);
    EXPECT_EQ(subject.detach(&a), 0);
    // After two detaches neither registration of the first observer is left, so the second one
    // alone answers -5.
    EXPECT_EQ(subject.notify(KVariant(1u), "Cue/Mode", 8, none), -5);
    EXPECT_EQ(a.m_Calls, 2);
}

}  // namespace
