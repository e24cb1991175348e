// The enumeration expressions: every text of the eight descriptions, the
// Dante value mappings, positions, angles and steps over item stops.
#include <gtest/gtest.h>

#include <string.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "V2IServer/UIExpressions/EnumerateExpression.h"

using namespace UIExpressions;

namespace {

// A table describes each enumeration by a factory, its texts and the handles its texts go by, and
// one loop sends every text from handle to string and back. The other tests take single
// enumerations through their edges and through angles, positions and steps. Plain enumerations use
// the item index as handle, while the two Dante ones map items to their own values in the text
// operations. Fineness decides which items are stops that angles, positions and steps may land on.
struct EnumRow {
    const char* name;
    std::function<EnumerateExpression*()> make;
    // Counts the terminator: "warning" has 7 characters, so FaultStatus needs 8.
    unsigned long maxTextLength;
    std::vector<std::string> texts;
    std::vector<unsigned> values;  // the text operations' handles (the indices when empty)
};

// Order matters: texts[i] belongs to item i and, where values are given, to values[i]. Among the
// Dante rows, the last sync item jumps from 10 to 255, and the mute values are 0 and then single
// bits.
std::vector<EnumRow> enumerations() {
    return {
        {"OnOff", [] { return new OnOffEnumExpression(nullptr); }, 4, {"OFF", "ON"}, {}},
        {"FaultStatus", [] { return new FaultStatusEnumExpression(nullptr); }, 8,
         {"none", "warning", "error", "fault"}, {}},
        {"ExtensionCount", [] { return new ExtensionCountEnumExpression(nullptr); }, 3,
         {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16"}, {}},
        {"LinkSpeed", [] { return new LinkSpeedEnumExpression(nullptr); }, 14,
         {"", "10", "100", "1,000(G)", "10,000(10G)", "100,000(100G)"}, {}},
        {"WCMasterSync", [] { return new WCMasterSyncEnumExpression(nullptr); }, 15,
         {"Unlock", "Trying to lock", "Locked"}, {}},
        {"WCDIOSync", [] { return new WCDIOSyncEnumExpression(nullptr); }, 21,
         {"Unknown (No clock)", "Unlock", "Lock but not sync'ed", "SRC ON", "Sync'ed"}, {}},
        {"DanteClockSync", [] { return new DanteClockSyncEnumExpression(nullptr); }, 20,
         {"Starting up", "Initializing", "Faulty", "Disabled", "Listening", "Leader prepairing",
          "Running as Leader", "Passive", "Uncalibrated", "Running as Follower", "Passive listening", "Invalid"},
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 255}},
        {"DanteClockMute", [] { return new DanteClockMuteEnumExpression(nullptr); }, 22,
         {"Not muted", "Muted: Clock sync", "Muted: External clock", "Muted: Internal clock", "Muted: PTP",
          "Muted: User operation"},
         {0, 1, 2, 4, 8, 16}},
    };
}

TEST(UIExprEnumerate, EveryTextAndItsRoundTrip) {
    for (const EnumRow& row : enumerations()) {
        std::unique_ptr<EnumerateExpression> e(row.make());
        EXPECT_EQ(e->data().size, row.texts.size()) << row.name;
        unsigned long length = 0;
        // Asked for item 0, yet the answer is the room for the longest text of the whole
        // enumeration: FaultStatus gives 8 although "none" needs 5.
        ASSERT_EQ(e->getLength(length, 0, 0), 0) << row.name;
        EXPECT_EQ(length, row.maxTextLength) << row.name;
        size_t longest = 0;
        for (size_t i = 0; i < row.texts.size(); ++i) {
            longest = std::max(longest, row.texts[i].size() + 1);
            const unsigned handle = row.values.empty() ? (unsigned)i : row.values[i];
            char buffer[32];
            // Passing exactly the reported length shows that it is enough for every item.
            ASSERT_EQ(e->handleToString(buffer, row.maxTextLength, handle, 0), 0) << row.name << " " << i;
            EXPECT_EQ(row.texts[i], buffer) << row.name;
            // Style 4 asks for alternative texts; none exist, so the normal one.
            ASSERT_EQ(e->handleToString(buffer, sizeof buffer, handle, 4), 0);
            EXPECT_EQ(row.texts[i], buffer) << row.name;
            // No row uses this value as a handle, so a match below means stringToHandle wrote it.
            unsigned back = 0xFFFF;
            // A length of 0 does not stop the search here, unlike in DefaultExpression. The empty
            // first text of LinkSpeed is found as well, as item 0.
            ASSERT_EQ(e->stringToHandle(back, row.texts[i].c_str(), 0, 0), 0) << row.name << " " << row.texts[i];
            EXPECT_EQ(back, handle) << row.name << " " << row.texts[i];
        }
        EXPECT_EQ(longest, row.maxTextLength) << row.name << ": the longest text fills the length";
        char buffer[32];
        // One byte below the longest text is refused even if item 0 is shorter: "none" would fit
        // in the 7 bytes offered for FaultStatus.
        EXPECT_EQ(e->handleToString(buffer, row.maxTextLength - 1, 0, 0), kBadArgument) << row.name;
        EXPECT_EQ(e->handleToString(buffer, sizeof buffer, 0, 1u << 16), kUnsupported) << row.name << ": no title";
        unsigned h = 0;
        EXPECT_EQ(e->stringToHandle(h, nullptr, 4, 0), kNoText) << row.name;
        EXPECT_EQ(e->stringToHandle(h, "no such text", 13, 0), kBadArgument) << row.name;
    }
}

TEST(UIExprEnumerate, EdgesOfTheTextOperations) {
    OnOffEnumExpression onOff(nullptr);
    char buffer[32];
    EXPECT_EQ(onOff.handleToString(buffer, sizeof buffer, 2, 0), kBadArgument);
    // "ON" with its terminator fills 3 bytes exactly, but the limit is the 4 that "OFF" needs.
    EXPECT_EQ(onOff.handleToString(buffer, 3, 1, 0), kBadArgument);
    unsigned h = 0;
    EXPECT_EQ(onOff.stringToHandle(h, "on", 3, 0), kBadArgument) << "case matters";
    unsigned long length = 0;
    // A plain enumeration checks the handle even though the length is the same for all items; the
    // mute enumeration below answers 22 for the unmapped 99.
    EXPECT_EQ(onOff.getLength(length, 2, 0), kBadArgument);
    EXPECT_EQ(onOff.getLength(length, 0, 1u << 16), kUnsupported);

    DanteClockMuteEnumExpression mute(nullptr);
    // 3 would be two mute bits at once; only the listed values have a text.
    EXPECT_EQ(mute.handleToString(buffer, sizeof buffer, 3, 0), kBadArgument);
    EXPECT_EQ(mute.handleToString(buffer, sizeof buffer, 8, 0x10000), kUnsupported);
    EXPECT_EQ(mute.getLength(length, 99, 0), 0);
    EXPECT_EQ(length, 22u);

    DanteClockSyncEnumExpression sync(nullptr);
    // The sync texts accept index 11 as well as the value 255 for the last item; 12 is neither and
    // is refused below.
    ASSERT_EQ(sync.handleToString(buffer, sizeof buffer, 11, 0), 0);
    EXPECT_STREQ(buffer, "Invalid");
    ASSERT_EQ(sync.stringToHandle(h, buffer, sizeof buffer, 0), 0);
    EXPECT_EQ(h, DanteClockSyncEnumExpression::InvalidStatus_Value) << "state 11 comes back as 255";
    EXPECT_EQ(sync.handleToString(buffer, sizeof buffer, 12, 0), kBadArgument);
    // "Invalid" needs only 8 bytes, but 19 is below the 20 that the longest sync text takes.
    EXPECT_EQ(sync.handleToString(buffer, 19, 255, 0), kBadArgument);
}

TEST(UIExprEnumerate, AnglesAndPositionsOverTheItems) {
    FaultStatusEnumExpression fault(nullptr);
    // Four items split the 300 degrees between 30 and 330 into three steps of 100.
    const int kDegrees[] = {30, 130, 230, 330};
    for (unsigned i = 0; i < 4; ++i) {
        int degree = 0;
        ASSERT_EQ(fault.handleToDegree(degree, i), 0);
        EXPECT_EQ(degree, kDegrees[i]) << i;
    }
    int degree = 0;
    EXPECT_EQ(fault.handleToDegree(degree, 4), kBadArgument);
    // 180 lies at 1.5 steps, and half rounds up to item 2. Angles of 0 and 359 fall outside the
    // arc and are held at the nearest end as kAdjusted, while -30 wraps round to 330 and hits item
    // 3 exactly. At fineness 2 only the ends are reachable, so 130 goes to 0 and 230 to 3.
    const struct {
        int degree;
        unsigned fineness, handle;
        kerr_t result;
    } kAngles[] = {{0, 1, 0, kAdjusted}, {180, 1, 2, 0}, {359, 1, 3, kAdjusted}, {-30, 1, 3, 0},
                   {130, 0, 1, 0},       {130, 2, 0, kAdjusted}, {230, 2, 3, kAdjusted}};
    for (const auto& c : kAngles) {
        unsigned h = 9;
        EXPECT_EQ(fault.degreeToHandle(h, c.degree, c.fineness), c.result) << c.degree << "/" << c.fineness;
        EXPECT_EQ(h, c.handle) << c.degree << "/" << c.fineness;
    }
    OnOffEnumExpression onOff(nullptr);
    unsigned h = 9;
    // Just short of half the arc still belongs to OFF; 180 is exactly half and goes to ON.
    ASSERT_EQ(onOff.degreeToHandle(h, 179, 1), 0);
    EXPECT_EQ(h, 0u);
    ASSERT_EQ(onOff.degreeToHandle(h, 180, 1), 0);
    EXPECT_EQ(h, 1u);

    unsigned position = 0;
    ASSERT_EQ(fault.handleToPosition(position, 1, 101), 0);
    // 101 positions run from 0 to 100, so item 1 of 0 to 3 lies at 33.3, cut to 33.
    EXPECT_EQ(position, 33u);
    EXPECT_EQ(fault.handleToPosition(position, 4, 101), kBadArgument);
    // At fineness 2 no item is a stop: the first item below half, else the last.
    const struct {
        unsigned position, fineness, handle;
        kerr_t result;
    } kPositions[] = {{33, 1, 1, 0}, {100, 1, 3, 0}, {500, 1, 3, 0}, {33, 2, 0, kAdjusted}, {67, 2, 3, kAdjusted}};
    // Position 500 is beyond the last one, 100, and is held there with result 0, where an angle
    // outside the arc gives kAdjusted.
    for (const auto& c : kPositions) {
        EXPECT_EQ(fault.positionToHandle(h, c.position, 101, c.fineness), c.result) << c.position;
        EXPECT_EQ(h, c.handle) << c.position << "/" << c.fineness;
    }
    // A single position spans nothing to spread the items over.
    EXPECT_EQ(fault.positionToHandle(h, 0, 1, 0), kBadArgument);
    h = 2;
    // The result tells whether the handle had to move: 2 is a stop at fineness 1 and stays, but at
    // fineness 2 it moves to 3.
    EXPECT_FALSE(fault.rounding(h, 1));
    EXPECT_TRUE(fault.rounding(h, 2));
    EXPECT_EQ(h, 3u);
}

TEST(UIExprEnumerate, StepsOverStops) {
    FaultStatusEnumExpression fault(nullptr);
    // The delta counts stops, so at fineness 2 one step from item 1 goes straight to an end, 3 or
    // 0. Steps beyond the ends are held there. From 9, which is no item, the sign decides: +1 ends
    // at 3 and -1 at 0.
    const struct {
        unsigned from;
        int delta;
        unsigned fineness, to;
    } kCases[] = {{1, 1, 0, 2}, {1, 1, 1, 2}, {1, 5, 1, 3}, {1, -3, 1, 0}, {1, 1, 2, 3},
                  {1, -1, 2, 0}, {2, 0, 1, 2}, {9, 1, 1, 3}, {9, -1, 1, 0}};
    for (const auto& c : kCases) {
        unsigned h = c.from;
        // Speed 5 does not enlarge the step: a delta of 1 still moves one item. Being held at an
        // end also returns 0, where DefaultExpression answers kAdjusted.
        EXPECT_EQ(fault.escalate(h, c.delta, c.fineness, 5), 0);
        EXPECT_EQ(h, c.to) << c.from << " by " << c.delta << " at " << c.fineness;
    }
}

}  // namespace
