// The delay, graphic-EQ, pan, bus-type and send-point links of the Mixing
// root over a device-control start-up.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/mmsf_ChannelLinkAPI.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "bus_links_fixture.h"

using namespace ORVANE;

namespace {

// Input delay times on a range of 0 to 1000 (the project's is 0 to 1 s).
class DelayLink : public buslinks::LinkedStore {
protected:
    // The lower maximum lets the cases below reach the upper limit with small numbers. The
    // descriptor is read at the start, so the edit has to come before it.
    void editDescriptors() override {
        editDescriptor("Mixing", "<collection name=\"InputChannel\"", "<maximum>1000000</maximum>",
                       "<maximum>1000</maximum>");
    }
    // Pairs inputs 0 and 1, which the time link asks for; the write needs the running store, hence
    // the base set-up first.
    void SetUp() override {
        buslinks::LinkedStore::SetUp();
        ASSERT_GE(set("InputChannel/Signal/Relation", {0}, KVariant(128u)), 0);
    }
    // Sets both times from a known state. The link goes off first, since otherwise the second
    // write would drag the first channel along, and comes back on last, when the difference to be
    // kept is in place.
    void times(unsigned int t0, unsigned int t1, bool linked) {
        ASSERT_GE(set("InputChannel/Delay/LRLink", {0}, KVariant(0u)), 0);
        ASSERT_GE(set("InputChannel/Delay/Time", {0}, KVariant(t0)), 0);
        ASSERT_GE(set("InputChannel/Delay/Time", {1}, KVariant(t1)), 0);
        ASSERT_EQ(time(0), (int)t0);
        ASSERT_EQ(time(1), (int)t1);
        if (linked) ASSERT_GE(set("InputChannel/Delay/LRLink", {0}, KVariant(1u)), 0);
    }
    int time(unsigned int ch) { return num("InputChannel/Delay/Time", {ch}); }
};

// The linked rows keep the difference t1 - t0. With 100/400 it is 300: writing 800 would put the
// partner at 1100, so it stops at 1000 and the written channel is pulled back to 700. With 100/40
// it is -60: writing 20 would give -40, so the partner stops at 0 and the written channel ends at
// 60. Unlinked, the written value stands and the partner stays.
TEST_F(DelayLink, LinkedTimesKeepTheirOffsetAndStopTogether) {
    struct Case {
        unsigned int t0, t1;
        bool linked;
        unsigned int written;
        int expect0, expect1;
    } cases[] = {
        {100, 400, true, 150, 150, 450},  {100, 400, true, 800, 700, 1000}, {100, 400, true, 20, 20, 320},
        {100, 40, true, 20, 60, 0},       {100, 400, false, 150, 150, 400}, {100, 400, false, 800, 800, 400},
    };
    for (const Case& c : cases) {
        times(c.t0, c.t1, c.linked);
        EXPECT_GE(set("InputChannel/Delay/Time", {0}, KVariant(c.written)), 0);
        EXPECT_EQ(time(0), c.expect0) << c.t0 << "/" << c.t1 << " <- " << c.written;
        EXPECT_EQ(time(1), c.expect1) << c.t0 << "/" << c.t1 << " <- " << c.written;
    }
}

TEST_F(DelayLink, SwitchesFollowTheLinkAndPairingEndsIt) {
    // Set before the link, so that the partner can only get the switch from the linking itself.
    ASSERT_GE(set("InputChannel/Delay/On", {0}, KVariant(1u)), 0);
    // Switching the link on gives the partner the switch and the link.
    ASSERT_GE(set("InputChannel/Delay/LRLink", {0}, KVariant(1u)), 0);
    EXPECT_EQ(num("InputChannel/Delay/On", {1}), 1);
    EXPECT_EQ(num("InputChannel/Delay/LRLink", {1}), 1);
    // Written on the second channel this time, to show that the link works in both directions.
    ASSERT_GE(set("InputChannel/Delay/On", {1}, KVariant(0u)), 0);
    EXPECT_EQ(num("InputChannel/Delay/On", {0}), 0);
    // A relation change, pairing or not, switches both links off.
    ASSERT_GE(set("InputChannel/Signal/Relation", {0}, KVariant(0u)), 0);
    EXPECT_EQ(num("InputChannel/Delay/LRLink", {0}), 0);
    EXPECT_EQ(num("InputChannel/Delay/LRLink", {1}), 0);
    // Unpaired on both sides, the switches still reach the neighbour; only
    // times ask the relation.
    ASSERT_GE(set("InputChannel/Signal/Relation", {1}, KVariant(0u)), 0);
    ASSERT_GE(set("InputChannel/Delay/LRLink", {1}, KVariant(1u)), 0);
    EXPECT_EQ(num("InputChannel/Delay/LRLink", {0}), 1);
    // The link is on but the relation is gone, so input 0 keeps its time of 0.
    ASSERT_GE(set("InputChannel/Delay/Time", {1}, KVariant(500u)), 0);
    EXPECT_EQ(num("InputChannel/Delay/Time", {0}), 0);
}

// Device control's own channel-link manager (with its linkers) hears of the
// change walk in its thread; the test waits until the front reports the flag.
bool delayLinkedInGroup3Becomes(bool linked) {
    const MMSFUNC::ChannelLinkAPI& api = MMSFUNC::ChannelLinkAPI::getInstance();
    // Polls up to 2000 times with 5 ms between, about ten seconds, before giving up.
    for (int i = 0; i < 2000; ++i) {
        bool temporaryOff = true;
        // The group is tested along with the flag, so that a flag of false counts only once
        // channel 0 is known to be in group 3.
        if (api.getGroupId(&temporaryOff, 0, 0) == 3u &&
            api.getParameterFlag(0, 3, "ChannelLink/Input/Delay", 0) == linked)
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

TEST_F(DelayLink, AChannelLinkGroupThatLinksTheDelayKeepsTimesOnTheirChannel) {
    // Starts from a difference of 300 that both kinds of link could act on.
    times(100, 400, true);
    // Input 0 alone in group 3, which links the input delay.
    ASSERT_GE(set("InputChannel/ChannelLink/GroupId", {0}, KVariant(3u)), 0);
    ASSERT_GE(set("ChannelLink/Input/Delay", {0, 3}, KVariant(1u)), 0);
    // The flag arrives through another thread; writing a time before that could still meet the old
    // state.
    ASSERT_TRUE(delayLinkedInGroup3Becomes(true));

    // The delay link stands aside: the partner moves once, by the channel
    // link's own linker (+150), not twice.
    EXPECT_GE(set("InputChannel/Delay/Time", {0}, KVariant(250u)), 0);
    EXPECT_EQ(time(0), 250);
    // 400 + 150 = 550; a second move by the delay link would have made it 700.
    EXPECT_EQ(time(1), 550);
    // Once the group no longer links the delay, the delay link keeps the
    // pair's difference itself.
    ASSERT_GE(set("ChannelLink/Input/Delay", {0, 3}, KVariant(0u)), 0);
    // Waits again, so that the next write is judged without the channel link.
    ASSERT_TRUE(delayLinkedInGroup3Becomes(false));
    EXPECT_GE(set("InputChannel/Delay/Time", {0}, KVariant(300u)), 0);
    // Input 0 goes from 250 to 300, and the kept difference of 300 puts the partner at 600.
    EXPECT_EQ(time(1), 600);
}

using BusLinks = buslinks::LinkedStore;

// Pairing copies the whole equaliser from the channel whose relation is written. Mix 3 gets a gain
// of its own in band 7 beforehand, and its return to 0 shows that the copy replaces the bands
// instead of merging them.
TEST_F(BusLinks, GEQPairsLinkAndCopyTheirBands) {
    ASSERT_GE(set("Mix/GEQ/On", {2}, KVariant(1u)), 0);
    // The indices are channel, 0 and band.
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {2, 0, 3}, KVariant(400)), 0);
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {2, 0, 30}, KVariant(-600)), 0);
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {3, 0, 7}, KVariant(900)), 0);
    ASSERT_GE(set("Mix/Signal/Relation", {2}, KVariant(128u)), 0);
    EXPECT_EQ(num("Mix/GEQ/LRLink", {2}), 1);
    EXPECT_EQ(num("Mix/GEQ/LRLink", {3}), 1);
    EXPECT_EQ(num("Mix/GEQ/On", {3}), 1);
    // Compares the 31 bands one by one, so untouched bands are covered as well as bands 3 and 30.
    for (unsigned int b = 0; b < 31; ++b)
        EXPECT_EQ(num("Mix/GEQ/Band/Gain", {3, 0, b}), num("Mix/GEQ/Band/Gain", {2, 0, b})) << b;
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {3, 0, 7}), 0);

    // Ending the pair takes the link off both channels.
    ASSERT_GE(set("Mix/Signal/Relation", {2}, KVariant(0u)), 0);
    EXPECT_EQ(num("Mix/GEQ/LRLink", {2}), 0);
    EXPECT_EQ(num("Mix/GEQ/LRLink", {3}), 0);
}

// Covers both directions and both ways of pairing: mix 4 writes to its upper neighbour after a
// relation, stereo 1 to its lower one after the link alone.
TEST_F(BusLinks, LinkedGEQBandsReachThePartner) {
    struct Case {
        const char* collection;
        unsigned int written, partner;
        bool pairByRelation;
    } cases[] = {{"Mix", 4, 5, true}, {"Stereo", 1, 0, false}};
    for (const Case& c : cases) {
        const std::string base = c.collection;
        if (c.pairByRelation)
            ASSERT_GE(set(base + "/Signal/Relation", {c.written}, KVariant(128u)), 0);
        else  // always paired: the link alone pairs the two channels
            ASSERT_GE(set(base + "/GEQ/LRLink", {c.partner}, KVariant(1u)), 0);
        EXPECT_EQ(num(base + "/GEQ/LRLink", {c.written}), 1) << base;
        // The tests expect bit 0x800 in the result where a node dealt with the write; the last
        // check of this file expects it clear for a parameter that no node handles.
        EXPECT_EQ(set(base + "/GEQ/Band/Gain", {c.written, 0, 9}, KVariant(-250)) & 0x800, 0x800) << base;
        EXPECT_EQ(num(base + "/GEQ/Band/Gain", {c.partner, 0, 9}), -250) << base;
        EXPECT_GE(set(base + "/GEQ/On", {c.written}, KVariant(1u)), 0);
        EXPECT_EQ(num(base + "/GEQ/On", {c.partner}), 1) << base;
    }
    // Unlinked neighbours keep their own bands.
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {0, 0, 9}, KVariant(100)), 0);
    // Mixes 0 and 1 were never paired in this test, so band 9 of mix 1 is still flat.
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {1, 0, 9}), 0);
}

// A band counts against the limit while its gain is not 0. Fifteen gains from 100 to 114 fill the
// even bands 0 to 28, so a sixteenth in band 1 is turned down.
TEST_F(BusLinks, AGEQCarriesAGainInFifteenBandsAtMost) {
    for (unsigned int b = 0; b < 15; ++b) ASSERT_GE(set("Mix/GEQ/Band/Gain", {0, 0, b * 2}, KVariant(100 + (int)b)), 0);
    // The refused write still returns a result with 0x800 set; the value read back, 0, is what
    // shows the refusal.
    EXPECT_EQ(set("Mix/GEQ/Band/Gain", {0, 0, 1}, KVariant(500)) & 0x800, 0x800);
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {0, 0, 1}), 0);
    // One of the fifteen may change, or go flat and free a band.
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {0, 0, 4}, KVariant(-700)), 0);
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {0, 0, 4}), -700);
    // Band 4 going flat leaves fourteen in use, which makes room for band 1.
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {0, 0, 4}, KVariant(0)), 0);
    ASSERT_GE(set("Mix/GEQ/Band/Gain", {0, 0, 1}, KVariant(500)), 0);
    EXPECT_EQ(num("Mix/GEQ/Band/Gain", {0, 0, 1}), 500);
}

TEST_F(BusLinks, PanLinkedBusesFollowTheStereoPan) {
    // Gives the inputs distinct pans from -8 to 7, so that a value taken from the wrong input
    // would show.
    for (unsigned int i = 0; i < 16; ++i) ASSERT_GE(set("InputChannel/ToStereo/Pan", {i}, KVariant((int)i - 8)), 0);
    ASSERT_GE(set("Mix/Signal/PanLink", {2}, KVariant(1u)), 0);
    EXPECT_EQ(num("Mix/Signal/PanLink", {3}), 1);
    for (unsigned int i = 0; i < 16; ++i) {
        EXPECT_EQ(num("InputChannel/ToMix/Pan", {i, 2}), (int)i - 8) << i;
        EXPECT_EQ(num("InputChannel/ToMix/Pan", {i, 3}), (int)i - 8) << i;
        // Mix 1 lies outside the linked pair and keeps its centre pan.
        EXPECT_EQ(num("InputChannel/ToMix/Pan", {i, 1}), 0) << i;
    }
    // Switching off leaves the send pans.
    ASSERT_GE(set("Mix/Signal/PanLink", {3}, KVariant(0u)), 0);
    EXPECT_EQ(num("Mix/Signal/PanLink", {2}), 0);
    // Input 15 was given 15 - 8 = 7, which stays after the link is off.
    EXPECT_EQ(num("InputChannel/ToMix/Pan", {15, 2}), 7);

    // The table below uses the pair of mixes 0 and 1. A pan written to a send of that pair has to
    // reach the stereo pan and the other send, and a stereo pan has to reach both sends.
    ASSERT_GE(set("Mix/Signal/PanLink", {0}, KVariant(1u)), 0);
    struct Case {
        const char* path;
        std::vector<unsigned int> at;
        int pan;
        bool followed;
    } cases[] = {
        {"InputChannel/ToMix/Pan", {5, 1}, 20, true},
        {"InputChannel/ToStereo/Pan", {5}, -31, true},
        {"InputChannel/ToMix/Pan", {5, 2}, 12, false},  // mix 2 is not pan-linked now
    };
    for (const Case& c : cases) {
        // Read before the write, because it is the expected value when nothing follows: the third
        // row leaves the -31 set by the second.
        const int stereoBefore = num("InputChannel/ToStereo/Pan", {5});
        ASSERT_GE(set(c.path, c.at, KVariant(c.pan)), 0);
        const int expect = c.followed ? c.pan : stereoBefore;
        EXPECT_EQ(num("InputChannel/ToStereo/Pan", {5}), expect) << c.path;
        EXPECT_EQ(num("InputChannel/ToMix/Pan", {5, 0}), expect) << c.path;
        EXPECT_EQ(num("InputChannel/ToMix/Pan", {5, 1}), expect) << c.path;
        // Matrix sends take no part in the pan link of the mixes.
        EXPECT_EQ(num("InputChannel/ToMatrix/Pan", {5, 0}), 0) << c.path;
    }
}

// A new bus type on one mix is given to its partner and resets the sends to both. FIXED expects
// the nominal level with on and pre at 0, VARI the minimum level with both at 1. The first row
// writes the odd mix, the others the even one; mix 4 stands by as a bus outside the pair.
TEST_F(BusLinks, BusTypeResetsTheSendsToThePair) {
    const char* const kinds[] = {"InputChannel", "StInChannel", "FxRtnChannel"};
    const unsigned int counts[] = {16, 2, 4};
    struct Case {
        unsigned int mix, partner;
        const char* type;
        bool nominal;
        int on, pre;
    } cases[] = {{3, 2, "FIXED", true, 0, 0}, {0, 1, "FIXED", true, 0, 0}, {0, 1, "VARI", false, 1, 1}};
    for (const Case& c : cases) {
        // Sends away from every starting point, on mix 4 too.
        for (unsigned int k = 0; k < 3; ++k)
            for (unsigned int ch = 0; ch < counts[k]; ++ch)
                for (unsigned int m : {c.mix, c.partner, 4u}) {
                    const std::string base = std::string(kinds[k]) + "/ToMix/";
                    ASSERT_GE(set(base + "Level", {ch, m}, KVariant(-1234)), 0);
                    // On and Pre get the opposite of what the row expects, so a reset that did
                    // nothing could not pass.
                    ASSERT_GE(set(base + "On", {ch, m}, KVariant(c.on == 0 ? 1u : 0u)), 0);
                    ASSERT_GE(set(base + "Pre", {ch, m}, KVariant(c.pre == 0 ? 1u : 0u)), 0);
                }
        // Both bits of 0x900 have to be set, not just one of them.
        EXPECT_EQ(set("Mix/BusType", {c.mix}, KVariant(c.type, 8)) & 0x900, 0x900) << c.type;
        EXPECT_STREQ(get("Mix/BusType", {c.partner}).toString(), c.type);
        for (unsigned int k = 0; k < 3; ++k) {
            const std::string base = std::string(kinds[k]) + "/ToMix/";
            // The starting level comes from the parameter's own description, so the test holds if
            // the descriptor's limits change.
            MMSFUNC::MMSAddress level(field(0), "Mixing", (base + "Level").c_str());
            const int start = (c.nominal ? level.getNominal() : level.getMinimum()).toInt32();
            for (unsigned int ch = 0; ch < counts[k]; ++ch) {
                for (unsigned int m : {c.mix, c.partner}) {
                    EXPECT_EQ(num(base + "Level", {ch, m}), start) << base << ch << " mix " << m;
                    EXPECT_EQ(num(base + "On", {ch, m}), c.on) << base << ch << " mix " << m;
                    EXPECT_EQ(num(base + "Pre", {ch, m}), c.pre) << base << ch << " mix " << m;
                }
                // The reset has to stop at the pair, so mix 4 keeps the level written above.
                EXPECT_EQ(num(base + "Level", {ch, 4}), -1234) << base << ch;
            }
        }
    }
}

// No pairing is set up here: the partner is the neighbour, 4 with 5 and 1 with 0, whichever of the
// two is written.
TEST_F(BusLinks, SendPointsFollowTheFixedPartner) {
    struct Case {
        const char* path;
        unsigned int written, partner;
    } cases[] = {{"Mix/SendPoint/Pre", 4, 5}, {"Mix/SendPoint/Pre", 1, 0}, {"Matrix/SendPoint/Pre", 1, 0}};
    for (const Case& c : cases) {
        // Picks the point that is not set now, so that the write is a real change: 100 becomes 50,
        // and anything else becomes 100.
        const unsigned int next = get(c.path, {c.written}).toUInt32() == 100 ? 50u : 100u;  // the two points
        EXPECT_EQ(set(c.path, {c.written}, KVariant(next)) & 0x800, 0x800) << c.path << c.written;
        EXPECT_EQ(get(c.path, {c.partner}).toUInt32(), next) << c.path << c.written;
    }
    // Another mix parameter is no node's business here.
    EXPECT_EQ(set("Mix/Fader/On", {4}, KVariant(0u)) & 0x800, 0);
}

}  // namespace
