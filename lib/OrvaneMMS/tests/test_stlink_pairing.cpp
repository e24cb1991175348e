// Stereo pairs made and broken by writing "Signal/Relation" in the Mixing
// root of a device-control start-up (product type 6).
#include <gtest/gtest.h>
#include <string.h>

#include <string>

#include "MMS/IField.h"
#include "stlink_startup_fixture.h"

using namespace ORVANE;

namespace {

// Checks stereo pairing from two sides: the parameters read back through field 0, and the types
// held in the stereo-link info. Channel indices count from 0; relation 128 marks a first channel
// whose partner is the next index, and relation 1 a second channel whose partner is the previous
// one. A test writes a relation with set(), then compares the partner's relation and settings
// through get() and the pair state through m_Info. The stored relation and the info are separate
// state, which the refresh tests rely on. SetUp() must have filled m_Info before a test body uses
// it.
class StLinkPairing : public stlinktest::StLinkStartup {
protected:
    void SetUp() override {
        stlinktest::StLinkStartup::SetUp();
        // A fatal assertion in the base SetUp() leaves only that function, so without this check
        // the next line could use a start-up that had failed.
        if (HasFatalFailure()) return;
        m_Info = m_Dc->linkPluginManager()->getStLinkInfo();
    }
    MMS::IField* mixing() { return m_Dc->field(0); }
    // A negative result is a failure; otherwise it carries flag bits, which is why callers test
    // for >= 0 or mask it. sub is the second index, such as the mix of a send.
    kerr_t set(const std::string& path, unsigned int ch, const KVariant& value, unsigned int sub = 0) {
        const unsigned int at[5] = {ch, sub, 0, 0, 0};
        // The length passed counts the terminating zero, hence size() + 1, and the 5 must match
        // the size of the index array.
        return mixing()->setPrm(value, "Mixing", path.c_str(), (unsigned int)path.size() + 1, at, 5, 0, 1, 0, 0, 0,
                                nullptr);
    }
    KVariant get(const std::string& path, unsigned int ch, unsigned int sub = 0) {
        const unsigned int at[5] = {ch, sub, 0, 0, 0};
        KVariant v;
        // A non-fatal check, since gtest's fatal ones need a function returning void. After a
        // failed read the test goes on with whatever v holds.
        EXPECT_GE(mixing()->getPrm(&v, nullptr, "Mixing", path.c_str(), (unsigned int)path.size() + 1, at, 5, 0, 0),
                  0)
            << path;
        return v;
    }
    unsigned int relation(const char* collection, unsigned int ch) {
        return get(std::string(collection) + "/Signal/Relation", ch).toUInt32();
    }
    OrvaneMMSStLinkInfo* m_Info = nullptr;
};

TEST_F(StLinkPairing, RelationOfInputThreeMakesAPairWithInputFour) {
    // Input 3's own settings, and offsets on both channels.
    ASSERT_GE(set("InputChannel/Fader/Level", 3, KVariant(-1200)), 0);
    ASSERT_GE(set("InputChannel/PEQ/Bank/BandL/Gain", 3, KVariant(600)), 0);
    ASSERT_GE(set("InputChannel/ToMix/Level", 3, KVariant(-500), 4), 0);
    ASSERT_GE(set("InputChannel/Input/Phase", 3, KVariant(1u)), 0);
    ASSERT_GE(set("InputChannel/Input/GainOffset", 3, KVariant(300)), 0);
    ASSERT_GE(set("InputChannel/Input/GainOffset", 4, KVariant(-300)), 0);
    ASSERT_GE(set("InputChannel/BuiltIn/InputPort/GainOffset", 4, KVariant(100)), 0);

    const kerr_t r = set("InputChannel/Signal/Relation", 3, KVariant(128u));
    // Both bits, 0x100 and 0x800, must be set; a result with just one of them fails.
    EXPECT_EQ(r & 0x900, 0x900);
    EXPECT_EQ(relation("InputChannel", 4), 1u);
    EXPECT_EQ(get("InputChannel/Fader/Level", 4).toInt32(), -1200);
    EXPECT_EQ(get("InputChannel/PEQ/Bank/BandL/Gain", 4).toInt32(), 600);
    EXPECT_EQ(get("InputChannel/ToMix/Level", 4, 4).toInt32(), -500);
    // Kept per channel: not copied.
    EXPECT_EQ(get("InputChannel/Input/Phase", 4).toUInt32(), 0u);
    // The offsets written above differ from 0, so reading 0 on both channels shows that pairing
    // reset them instead of copying input 3's 300 to input 4.
    for (const char* offset : {"InputChannel/Input/GainOffset", "InputChannel/BuiltIn/InputPort/GainOffset"})
        for (unsigned int ch : {3u, 4u}) EXPECT_EQ(get(offset, ch).toInt32(), 0) << offset << " " << ch;
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 3), STLINK_FIRST);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 4), STLINK_SECOND);
}

TEST_F(StLinkPairing, RelationsWithoutAPartnerWriteNothing) {
    // Both cases point outside the 16 inputs: relation 1 on input 0 would need input -1, and 128
    // on input 15 would need input 16.
    struct Case {
        unsigned int ch;
        unsigned int value;
    } cases[] = {{0, 1}, {15, 128}};
    for (const Case& c : cases) {
        ASSERT_GE(set("InputChannel/Fader/Level", c.ch, KVariant(-700)), 0);
        const kerr_t r = set("InputChannel/Signal/Relation", c.ch, KVariant(c.value));
        // (The write's 0x800 flag no longer tells: a relation change also
        // switches the channels' delay L/R links off.)
        EXPECT_GE(r, 0);
        for (unsigned int other = 0; other < 16; ++other)
            if (other != c.ch) EXPECT_EQ(relation("InputChannel", other), 0u) << c.ch << " -> " << other;
        EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, c.ch), STLINK_NONE);
        // ch ^ 1 gives the neighbour inside the range, 1 for input 0 and 14 for input 15. Its
        // level still reads -32768, so the -700 was not copied there.
        EXPECT_EQ(get("InputChannel/Fader/Level", c.ch ^ 1u).toInt32(), -32768);
        // The written value itself stays stored; clearing it breaks nothing.
        EXPECT_EQ(relation("InputChannel", c.ch), c.value);
        // A refresh does not take it for a pair either.
        EXPECT_EQ(m_Dc->linkPluginManager()->getStLink()->updateStLinkInfo(), 0);
        EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, c.ch), STLINK_NONE);
        // The clearing also matters for the next round: a 1 left on input 0 would fail the scan of
        // the other channels made for input 15.
        EXPECT_GE(set("InputChannel/Signal/Relation", c.ch, KVariant(0u)), 0);
        EXPECT_EQ(relation("InputChannel", c.ch ^ 1u), 0u);
    }
}

TEST_F(StLinkPairing, BreakingOneSideLeavesTheOther) {
    ASSERT_GE(set("InputChannel/Signal/Relation", 6, KVariant(128u)), 0);
    ASSERT_EQ(relation("InputChannel", 7), 1u);
    // Only input 6 is cleared here. Input 7 keeps relation 1 and its second type until its own
    // relation is written, so undoing a pair completely takes two writes.
    EXPECT_EQ(set("InputChannel/Signal/Relation", 6, KVariant(0u)) & 0x100, 0x100);
    EXPECT_EQ(relation("InputChannel", 7), 1u);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 6), STLINK_NONE);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 7), STLINK_SECOND);
    ASSERT_GE(set("InputChannel/Signal/Relation", 7, KVariant(0u)), 0);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 7), STLINK_NONE);
}

TEST_F(StLinkPairing, ANewPairReleasesTheNeighbourThatStillPointsAtIt) {
    struct Case {
        unsigned int paired;   // first channel of the pair that stood
        unsigned int written;  // relation 128 written here
        unsigned int released;
    } cases[] = {
        {4, 3, 5},  // the partner-to-be was paired with input 5
        {2, 3, 2},  // the written channel was paired with input 2
    };
    // In the first case 4-5 stands and 128 on input 3 forms 3-4, which releases 5. In the second
    // 2-3 stands and the same write forms 3-4, which releases 2.
    for (const Case& c : cases) {
        ASSERT_GE(set("InputChannel/Signal/Relation", c.paired, KVariant(128u)), 0);
        ASSERT_EQ(m_Info->getType(STLINK_CH_INPUT, c.paired + 1), STLINK_SECOND);
        ASSERT_GE(set("InputChannel/Signal/Relation", c.written, KVariant(128u)), 0);
        EXPECT_EQ(relation("InputChannel", c.written + 1), 1u);
        EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, c.written), STLINK_FIRST);
        EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, c.written + 1), STLINK_SECOND);
        EXPECT_EQ(relation("InputChannel", c.released), 0u) << c.released;
        EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, c.released), STLINK_NONE) << c.released;
        // Its edits stay its own.
        const unsigned int neighbour = c.released < c.written ? c.written : c.written + 1;
        // The neighbour is the member of the new pair next to the released channel: 4 for released
        // 5, 3 for released 2. It is the old partner, so a leftover link would carry the -4200
        // over to it.
        const int before = get("InputChannel/Fader/Level", neighbour).toInt32();
        ASSERT_GE(set("InputChannel/Fader/Level", c.released, KVariant(-4200)), 0);
        EXPECT_EQ(get("InputChannel/Fader/Level", neighbour).toInt32(), before) << c.released;
        // Inputs 2 to 5 cover both cases, and each side has to be cleared for the next case to
        // start unpaired.
        for (unsigned int ch = 2; ch < 6; ++ch) ASSERT_GE(set("InputChannel/Signal/Relation", ch, KVariant(0u)), 0);
    }
}

TEST_F(StLinkPairing, MixesTwoAndThreeGetTheirTypesWhicheverIsWritten) {
    struct Case {
        unsigned int written;
        unsigned int value;
        unsigned int partner;
        unsigned int partnerRelation;
    } cases[] = {{2, 128, 3, 1}, {3, 1, 2, 128}};
    // Writing 128 on mix 2 gives mix 3 relation 1, and writing 1 on mix 3 gives mix 2 relation
    // 128; both end with mix 2 first.
    for (const Case& c : cases) {
        ASSERT_GE(set("Mix/Signal/Relation", c.written, KVariant(c.value)), 0);
        EXPECT_EQ(relation("Mix", c.partner), c.partnerRelation) << c.written;
        EXPECT_EQ(m_Info->getType(STLINK_CH_MIX, 2), STLINK_FIRST) << c.written;
        EXPECT_EQ(m_Info->getType(STLINK_CH_MIX, 3), STLINK_SECOND) << c.written;
        // The pair id read from the second mix is the index of the first, here 2.
        EXPECT_EQ(m_Info->getPairId(STLINK_CH_MIX, 3), 2u);
        // Break both sides before the next case.
        ASSERT_GE(set("Mix/Signal/Relation", 2, KVariant(0u)), 0);
        ASSERT_GE(set("Mix/Signal/Relation", 3, KVariant(0u)), 0);
        EXPECT_EQ(m_Info->getType(STLINK_CH_MIX, 2), STLINK_NONE);
        EXPECT_EQ(m_Info->getType(STLINK_CH_MIX, 3), STLINK_NONE);
    }
}

TEST_F(StLinkPairing, InfoFollowsTheStoredRelationsOnRefresh) {
    // Written as a synchronisation would, then refreshed.
    ASSERT_GE(set("InputChannel/Signal/Relation", 10, KVariant(128u)), 0);
    // This changes the info alone; the stored relations stay 128 and 1. With the two now
    // disagreeing, the types found after the refresh can only come from the stored values.
    ASSERT_EQ(m_Info->setType(STLINK_CH_INPUT, 10, STLINK_NONE), 0);
    ASSERT_EQ(m_Info->setType(STLINK_CH_INPUT, 11, STLINK_NONE), 0);
    EXPECT_EQ(m_Dc->linkPluginManager()->getStLink()->updateStLinkInfo(), 0);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 10), STLINK_FIRST);
    EXPECT_EQ(m_Info->getType(STLINK_CH_INPUT, 11), STLINK_SECOND);
}

}  // namespace

namespace {

TEST_F(StLinkPairing, PairedChannelsMirrorWhatTheyDoNotKeep) {
    ASSERT_GE(set("InputChannel/Signal/Relation", 1, KVariant(128u)), 0);
    ASSERT_GE(set("Mix/Signal/Relation", 0, KVariant(128u)), 0);
    // Both pairs, inputs 1-2 and mixes 0-1, stand through all the cases. partner is the channel
    // checked for the mirrored value, or for no change when mirrored is false, as with input 4
    // beside the unpaired input 5.
    struct Case {
        const char* path;
        unsigned int ch, sub;
        int value;
        unsigned int partner;
        bool mirrored;
    } cases[] = {
        {"InputChannel/Fader/Level", 2, 0, -1500, 1, true},
        {"InputChannel/PEQ/Bank/BandL/Gain", 1, 0, 900, 2, true},
        {"InputChannel/MuteGroup/Assign", 2, 3, 1, 1, true},
        {"InputChannel/Input/Phase", 1, 0, 1, 2, false},   // kept per channel
        {"InputChannel/Fader/Level", 5, 0, -900, 4, false}, // not paired
        {"Mix/Fader/Level", 1, 0, -300, 0, true},
        {"Mix/Output/Gain", 0, 0, 600, 1, false},
    };
    for (const Case& c : cases) {
        // Read before the write, because an unmirrored partner must keep its present value,
        // whatever that is.
        const int before = get(c.path, c.partner, c.sub).toInt32();
        const kerr_t r = set(c.path, c.ch, KVariant(c.value), c.sub);
        // The 0x800 bit has to agree with mirrored in both directions: set when the partner was
        // written too, clear when only the addressed channel changed.
        EXPECT_EQ(r & 0x800, c.mirrored ? 0x800 : 0) << c.path;
        EXPECT_EQ(get(c.path, c.ch, c.sub).toInt32(), c.value) << c.path;
        EXPECT_EQ(get(c.path, c.partner, c.sub).toInt32(), c.mirrored ? c.value : before) << c.path;
    }
}

}  // namespace
