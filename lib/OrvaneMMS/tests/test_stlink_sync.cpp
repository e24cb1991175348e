// What the stereo link writes besides the partner mirror: sends and pans to
// mix and matrix pairs, the channel-link flags, the digital gain of a pair,
// and the pans and copies when a pair is made or broken. Over a
// device-control start-up (product type 6).
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <thread>

#include "MMS/IField.h"
#include "stlink_startup_fixture.h"

using namespace ORVANE;

namespace {

class StLinkSync : public stlinktest::StLinkStartup {
protected:
    kerr_t setIn(int field, const char* root, const std::string& path, std::initializer_list<unsigned int> at,
                 const KVariant& value) {
        unsigned int v[5] = {0, 0, 0, 0, 0};
        unsigned int n = 0;
        for (unsigned int i : at) v[n++] = i;
        return m_Dc->field(field)->setPrm(value, root, path.c_str(), (unsigned int)path.size() + 1, v, 5, 0, 1, 0, 0,
                                          0, nullptr);
    }
    kerr_t set(const std::string& path, std::initializer_list<unsigned int> at, int value) {
        return setIn(0, "Mixing", path, at, KVariant(value));
    }
    kerr_t setU(const std::string& path, std::initializer_list<unsigned int> at, unsigned int value) {
        return setIn(0, "Mixing", path, at, KVariant(value));
    }
    int get(const std::string& path, std::initializer_list<unsigned int> at) {
        unsigned int v[5] = {0, 0, 0, 0, 0};
        unsigned int n = 0;
        for (unsigned int i : at) v[n++] = i;
        KVariant out;
        EXPECT_GE(m_Dc->field(0)->getPrm(&out, nullptr, "Mixing", path.c_str(), (unsigned int)path.size() + 1, v, 5,
                                         0, 0),
                  0)
            << path;
        return out.toInt32();
    }
    void pair(const char* collection, unsigned int first) {
        ASSERT_EQ(setU(std::string(collection) + "/Signal/Relation", {first}, 128u) & 0x900, 0x900) << collection;
        ASSERT_EQ(get(std::string(collection) + "/Signal/Relation", {first + 1}), 1) << collection;
    }
    void unpair(const char* collection, unsigned int first) {
        ASSERT_GE(setU(std::string(collection) + "/Signal/Relation", {first}, 0u), 0);
        ASSERT_GE(setU(std::string(collection) + "/Signal/Relation", {first + 1}, 0u), 0);
    }
    OrvaneMMSStLinkInfo& info() { return *m_Dc->linkPluginManager()->getStLinkInfo(); }
};

struct Position {
    unsigned int ch, bus;
    int expected;
};

TEST_F(StLinkSync, SendsOfAPairedInputToAMixPairLandOnEveryPositionButThePan) {
    pair("InputChannel", 1);
    pair("Mix", 0);
    struct Case {
        const char* path;
        int value;
        Position positions[4];
        unsigned int count;
    } cases[] = {
        // Level: both inputs to both mixes.
        {"InputChannel/ToMix/Level", -1500, {{1, 0, -1500}, {1, 1, -1500}, {2, 0, -1500}, {2, 1, -1500}}, 4},
        // Pan: per channel, so only the written input's pans to both mixes;
        // input 2 keeps the hard right that pairing the mixes gave it.
        {"InputChannel/ToMix/Pan", 20, {{1, 0, 20}, {1, 1, 20}, {2, 0, 63}, {2, 1, 63}}, 2},
        {"InputChannel/ToMix/On", 0, {{1, 0, 0}, {1, 1, 0}, {2, 0, 0}, {2, 1, 0}}, 4},
    };
    for (const Case& c : cases) {
        const kerr_t r = set(c.path, {1, 0}, c.value);
        EXPECT_EQ(r & 0x900, 0x900) << c.path;
        for (const Position& p : c.positions)
            EXPECT_EQ(get(c.path, {p.ch, p.bus}), p.expected) << c.path << " " << p.ch << "->" << p.bus;
    }
    // A mono input's send to the pair reaches both mixes, nothing else.
    ASSERT_GE(set("InputChannel/ToMix/Level", {5, 1}, -800), 0);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {5, 0}), -800);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {4, 0}), -32768);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {4, 1}), -32768);
    // The paired input's send to a mono mix follows its partner only.
    ASSERT_GE(set("InputChannel/ToMix/Level", {2, 4}, -600), 0);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {1, 4}), -600);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {2, 5}), -32768);
    // A stereo input is paired by nature.
    ASSERT_GE(set("StInChannel/ToMix/Level", {0, 1}, -400), 0);
    for (unsigned int ch : {0u, 1u})
        for (unsigned int mix : {0u, 1u}) EXPECT_EQ(get("StInChannel/ToMix/Level", {ch, mix}), -400);
}

TEST_F(StLinkSync, SendsToMatricesFollowByMatrixPairAndSwitch) {
    pair("InputChannel", 8);
    // Mono matrices: the switches follow on the partner, the level through the
    // partner mirror, the pan stays with the written input.
    ASSERT_GE(setU("InputChannel/ToMatrix/On", {8, 1}, 0u), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/On", {9, 1}), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/On", {8, 1}), 0);
    ASSERT_GE(set("InputChannel/ToMatrix/Level", {9, 0}, -1200), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/Level", {8, 0}), -1200);
    EXPECT_EQ(get("InputChannel/ToMatrix/Level", {9, 1}), -32768);
    ASSERT_GE(set("InputChannel/ToMatrix/Pan", {9, 0}, 30), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/Pan", {8, 0}), 0);

    // A matrix pair: the paired input's level lands on four positions, its
    // pan on the written input's two; a mix pair's pan on all four.
    pair("Matrix", 0);
    pair("Mix", 2);
    ASSERT_GE(set("InputChannel/ToMatrix/Level", {8, 1}, -300), 0);
    for (unsigned int ch : {8u, 9u})
        for (unsigned int t : {0u, 1u}) EXPECT_EQ(get("InputChannel/ToMatrix/Level", {ch, t}), -300) << ch << t;
    ASSERT_GE(set("InputChannel/ToMatrix/Pan", {8, 0}, 10), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/Pan", {8, 1}), 10);
    EXPECT_EQ(get("InputChannel/ToMatrix/Pan", {9, 0}), 63);
    ASSERT_GE(set("Mix/ToMatrix/Pan", {3, 1}, -20), 0);
    for (unsigned int m : {2u, 3u})
        for (unsigned int t : {0u, 1u}) EXPECT_EQ(get("Mix/ToMatrix/Pan", {m, t}), -20) << m << t;
    // The stereo bus is paired by nature.
    ASSERT_GE(set("Stereo/ToMatrix/Level", {0, 0}, -700), 0);
    for (unsigned int ch : {0u, 1u})
        for (unsigned int t : {0u, 1u}) EXPECT_EQ(get("Stereo/ToMatrix/Level", {ch, t}), -700);
}

TEST_F(StLinkSync, AMixPairSharesItsPanToTheStereoBus) {
    pair("Mix", 4);
    ASSERT_EQ(set("Mix/ToStereo/Pan", {5}, -25) & 0x900, 0x900);
    EXPECT_EQ(get("Mix/ToStereo/Pan", {4}), -25);
    EXPECT_EQ(get("Mix/ToStereo/Pan", {5}), -25);
    // Kept per mix while not paired.
    ASSERT_GE(set("Mix/ToStereo/Pan", {2}, 12), 0);
    EXPECT_EQ(get("Mix/ToStereo/Pan", {3}), 0);
}

TEST_F(StLinkSync, ChannelLinkFlagsFollowTheMixOrMatrixPartner) {
    const std::string toMix = "ChannelLink/Input/ToMix/On";
    const std::string toMatrix = "ChannelLink/Input/ToMatrix/On";
    for (unsigned int m : {2u, 3u, 4u}) ASSERT_GE(setU(toMix, {0, 5, m}, 1u), 0);
    ASSERT_GE(setU(toMatrix, {0, 5, 0}, 1u), 0);
    pair("Mix", 3);
    struct Case {
        const std::string& path;
        unsigned int bus, value, partner;
        bool follows;
    } cases[] = {
        {toMix, 4, 0, 3, true},      // mix 4's relation is 1: its partner is mix 3
        {toMix, 3, 1, 4, true},      // and the other way round
        {toMix, 2, 0, 3, false},     // mix 2 is not paired
        {toMatrix, 0, 0, 1, false},  // nor is matrix 0 yet
    };
    for (const Case& c : cases) {
        const int before = get(c.path, {0, 5, c.partner});
        const int otherGroup = get(c.path, {0, 6, c.partner});
        const kerr_t r = setU(c.path, {0, 5, c.bus}, c.value);
        EXPECT_EQ(r & 0x900, 0x900) << c.path << " " << c.bus;
        EXPECT_EQ(get(c.path, {0, 5, c.bus}), (int)c.value);
        EXPECT_EQ(get(c.path, {0, 5, c.partner}), c.follows ? (int)c.value : before) << c.path << " " << c.bus;
        EXPECT_EQ(get(c.path, {0, 6, c.partner}), otherGroup);
    }
    pair("Matrix", 0);
    ASSERT_GE(setU(toMatrix, {0, 5, 1}, 1u), 0);
    EXPECT_EQ(get(toMatrix, {0, 5, 0}), 1);
}

TEST_F(StLinkSync, DigitalGainsOfAPairKeepTheirDifferenceWithinTheRange) {
    pair("InputChannel", 1);
    auto unlink = [&](unsigned int ch, unsigned int on) {
        ASSERT_GE(setIn(6, "Volatile", "InputChannel/GainUnlink", {ch}, KVariant((unsigned char)on)), 0);
    };
    struct Case {
        int write;
        bool unlinked;
        int written, partner;
    } cases[] = {
        {3000, false, 2400, -4600},   // a step of 20 dB shortened to 14 by the written gain's top
        {-6000, false, -2600, -9600}, // a step of -70 dB shortened to -36 by the partner's bottom
        {1500, false, 1500, -5500},   // a step inside the range
        {500, true, 500, -6000},      // unlinked: the partner stays
    };
    for (const Case& c : cases) {
        // Input 1 at 10 dB, input 2 at -60 dB.
        unlink(1, 1);
        unlink(2, 1);
        ASSERT_GE(set("InputChannel/Input/Gain", {1}, 1000), 0);
        ASSERT_GE(set("InputChannel/Input/Gain", {2}, -6000), 0);
        ASSERT_EQ(get("InputChannel/Input/Gain", {1}), 1000);
        ASSERT_EQ(get("InputChannel/Input/Gain", {2}), -6000);
        unlink(1, c.unlinked ? 1 : 0);
        const kerr_t r = set("InputChannel/Input/Gain", {1}, c.write);
        EXPECT_EQ(r & 0x900, 0x900) << c.write;
        EXPECT_EQ(get("InputChannel/Input/Gain", {1}), c.written) << c.write;
        EXPECT_EQ(get("InputChannel/Input/Gain", {2}), c.partner) << c.write;
    }
    // A stereo input's gains are linked by nature.
    ASSERT_GE(set("StInChannel/Input/Gain", {0}, 600), 0);
    EXPECT_EQ(get("StInChannel/Input/Gain", {1}), 600);
}

TEST_F(StLinkSync, AnInputPairPansByTheMixPairsAndTheStereoBus) {
    pair("Mix", 2);
    ASSERT_EQ(info().getType(STLINK_CH_MIX, 0), STLINK_NONE);
    for (unsigned int ch : {6u, 7u}) {
        for (unsigned int m = 0; m < 6; ++m) ASSERT_GE(set("InputChannel/ToMix/Pan", {ch, m}, 40), 0);
        ASSERT_GE(set("InputChannel/ToStereo/Pan", {ch}, 40), 0);
    }
    pair("InputChannel", 6);
    struct Case {
        unsigned int ch;
        int stereoPan;
    } cases[] = {{6, -63}, {7, 63}};
    for (const Case& c : cases) {
        for (unsigned int m : {2u, 3u}) EXPECT_EQ(get("InputChannel/ToMix/Pan", {c.ch, m}), c.stereoPan) << c.ch;
        for (unsigned int m : {0u, 1u, 4u, 5u}) EXPECT_EQ(get("InputChannel/ToMix/Pan", {c.ch, m}), 0) << c.ch;
        EXPECT_EQ(get("InputChannel/ToStereo/Pan", {c.ch}), c.stereoPan) << c.ch;
    }
}

TEST_F(StLinkSync, PairingMixesCopiesTheSendsAndSetsThePans) {
    pair("InputChannel", 4);
    // Input 10 sends to mix 0 only; mix 1 holds other values.
    ASSERT_GE(set("InputChannel/ToMix/Level", {10, 0}, -1000), 0);
    ASSERT_GE(setU("InputChannel/ToMix/On", {10, 0}, 0u), 0);
    ASSERT_GE(setU("InputChannel/ToMix/Pre", {10, 0}, 1u), 0);
    ASSERT_GE(set("InputChannel/ToMix/Pan", {10, 0}, 20), 0);
    ASSERT_GE(set("FxRtnChannel/ToMix/Level", {3, 0}, -200), 0);
    for (unsigned int m : {0u, 1u}) {
        ASSERT_GE(setU("Mix/Signal/PanLink", {m}, 1u), 0);
        ASSERT_GE(set("Mix/Output/Balance", {m}, 30), 0);
        ASSERT_GE(set("Mix/ToStereo/Pan", {m}, -30), 0);
    }
    ASSERT_GE(setU("ChannelLink/Input/ToMix/On", {0, 2, 0}, 1u), 0);
    ASSERT_GE(setU("ChannelLink/Input/ToMix/On", {0, 2, 1}, 0u), 0);

    pair("Mix", 0);
    EXPECT_EQ(get("InputChannel/ToMix/Level", {10, 1}), -1000);
    EXPECT_EQ(get("InputChannel/ToMix/On", {10, 1}), 0);
    EXPECT_EQ(get("InputChannel/ToMix/Pre", {10, 1}), 1);
    EXPECT_EQ(get("FxRtnChannel/ToMix/Level", {3, 1}), -200);
    struct Pan {
        const char* collection;
        unsigned int ch;
        int pan;
    } pans[] = {
        {"InputChannel", 4, -63}, {"InputChannel", 5, 63}, {"InputChannel", 10, 0},
        {"StInChannel", 0, -63},  {"StInChannel", 1, 63},  {"FxRtnChannel", 2, -63}, {"FxRtnChannel", 3, 63},
    };
    for (const Pan& p : pans)
        for (unsigned int m : {0u, 1u})
            EXPECT_EQ(get(std::string(p.collection) + "/ToMix/Pan", {p.ch, m}), p.pan) << p.collection << p.ch << m;
    for (unsigned int m : {0u, 1u}) {
        EXPECT_EQ(get("Mix/Signal/PanLink", {m}), 0) << m;
        EXPECT_EQ(get("Mix/Output/Balance", {m}), 0) << m;
        EXPECT_EQ(get("Mix/ToStereo/Pan", {m}), 0) << m;
    }
    EXPECT_EQ(get("ChannelLink/Input/ToMix/On", {0, 2, 1}), 1);

    // Breaking the pair centres both mixes' pans to both matrices.
    ASSERT_GE(set("Mix/ToMatrix/Pan", {0, 0}, 10), 0);
    ASSERT_GE(set("Mix/ToMatrix/Pan", {1, 1}, -10), 0);
    ASSERT_GE(set("Mix/ToMatrix/Pan", {1, 0}, 5), 0);
    ASSERT_GE(setU("Mix/Signal/Relation", {0}, 0u), 0);
    for (unsigned int m : {0u, 1u})
        for (unsigned int t : {0u, 1u}) EXPECT_EQ(get("Mix/ToMatrix/Pan", {m, t}), 0) << m << t;
    // and the to-mix pans of the channels to the mix whose relation was
    // written.
    EXPECT_EQ(get("InputChannel/ToMix/Pan", {4, 0}), 0);
    EXPECT_EQ(get("InputChannel/ToMix/Pan", {4, 1}), -63);
}

TEST_F(StLinkSync, PairingMixesBesideAMatrixPairSpreadsTheirMatrixSends) {
    pair("Matrix", 0);
    ASSERT_GE(set("Mix/ToMatrix/Level", {2, 0}, -900), 0);
    ASSERT_GE(set("Mix/ToMatrix/Pan", {2, 0}, 40), 0);
    pair("Mix", 2);
    for (unsigned int m : {2u, 3u})
        for (unsigned int t : {0u, 1u}) {
            EXPECT_EQ(get("Mix/ToMatrix/Level", {m, t}), -900) << m << t;
            EXPECT_EQ(get("Mix/ToMatrix/Pan", {m, t}), 0) << m << t;
        }
}

TEST_F(StLinkSync, PairingMatricesPansAndCopiesEverySource) {
    pair("InputChannel", 0);
    pair("Mix", 4);
    ASSERT_GE(set("InputChannel/ToMatrix/Level", {0, 0}, -1100), 0);  // also reaches input 1 at matrix 0
    ASSERT_GE(set("InputChannel/ToMatrix/Level", {3, 0}, -500), 0);
    ASSERT_GE(set("Mix/ToMatrix/Level", {4, 0}, -250), 0);
    ASSERT_GE(set("InputChannel/ToMatrix/Pan", {3, 0}, 33), 0);
    ASSERT_GE(set("Mix/ToMatrix/Pan", {1, 0}, 33), 0);
    ASSERT_GE(setU("Matrix/Signal/PanLink", {0}, 1u), 0);
    ASSERT_GE(setU("ChannelLink/Input/ToMatrix/On", {0, 4, 0}, 0u), 0);
    ASSERT_GE(setU("ChannelLink/Input/ToMatrix/On", {0, 4, 1}, 1u), 0);
    pair("Matrix", 0);
    struct Send {
        const char* collection;
        unsigned int ch;
        int level, pan;
    } sends[] = {
        {"InputChannel", 0, -1100, -63}, {"InputChannel", 1, -1100, 63}, {"InputChannel", 3, -500, 0},
        {"Mix", 4, -250, 0},             {"Mix", 5, -250, 0},            {"Mix", 1, -32768, 0},
        {"StInChannel", 1, -32768, 63},  {"Stereo", 0, -32768, 0},
    };
    for (const Send& s : sends)
        for (unsigned int t : {0u, 1u}) {
            const std::string c = s.collection;
            EXPECT_EQ(get(c + "/ToMatrix/Level", {s.ch, t}), s.level) << c << s.ch << t;
            EXPECT_EQ(get(c + "/ToMatrix/Pan", {s.ch, t}), s.pan) << c << s.ch << t;
        }
    EXPECT_EQ(get("Matrix/Signal/PanLink", {0}), 0);
    EXPECT_EQ(get("Matrix/Signal/PanLink", {1}), 0);
    EXPECT_EQ(get("ChannelLink/Input/ToMatrix/On", {0, 4, 1}), 0);
    // Breaking centres the to-matrix pans to the matrix written.
    ASSERT_GE(setU("Matrix/Signal/Relation", {1}, 0u), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/Pan", {0, 1}), 0);
    EXPECT_EQ(get("InputChannel/ToMatrix/Pan", {0, 0}), -63);
}

// The older family keeps the gain difference in the second channel's offset
// and turns the pan links of a mix pair on.
class StLinkSyncOlder : public StLinkSync {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_ZO5);
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        ASSERT_NE(m_Dc->linkPluginManager()->getStLink(), nullptr);
    }
};

TEST_F(StLinkSyncOlder, GainOffsetAndPanLinks) {
    pair("InputChannel", 1);
    ASSERT_GE(setIn(6, "Volatile", "InputChannel/GainUnlink", {1}, KVariant((unsigned char)1)), 0);
    ASSERT_GE(set("InputChannel/Input/Gain", {1}, 500), 0);
    EXPECT_EQ(get("InputChannel/Input/Gain", {2}), 0);
    EXPECT_EQ(get("InputChannel/Input/GainOffset", {2}), -500);
    ASSERT_GE(setIn(6, "Volatile", "InputChannel/GainUnlink", {1}, KVariant((unsigned char)0)), 0);
    ASSERT_GE(set("InputChannel/Input/Gain", {1}, 800), 0);
    EXPECT_EQ(get("InputChannel/Input/Gain", {2}), 300);
    ASSERT_GE(set("InputChannel/Input/Gain", {2}, 200), 0);
    EXPECT_EQ(get("InputChannel/Input/Gain", {1}), 700);

    ASSERT_GE(set("InputChannel/ToMix/Pan", {10, 0}, 20), 0);
    ASSERT_GE(set("Mix/Output/Balance", {1}, 30), 0);
    pair("Mix", 0);
    EXPECT_EQ(get("Mix/Signal/PanLink", {0}), 1);
    EXPECT_EQ(get("Mix/Signal/PanLink", {1}), 1);
    EXPECT_EQ(get("Mix/Output/Balance", {1}), 0);
    // Making the pair stops before the channels here.
    EXPECT_EQ(get("InputChannel/ToMix/Pan", {10, 0}), 20);
    EXPECT_EQ(get("InputChannel/ToMix/Pan", {1, 0}), 0);
}

// Pairs made and broken in "GUIBridge" while "Sync" writes the same
// channels: each write runs whole under the field's lock, and the shared
// stereo-link info under its own (run under ThreadSanitizer as well).
TEST_F(StLinkSync, PairingInOneThreadWhileAnotherWritesTheMixingRoot) {
    constexpr int kRounds = 60;
    std::thread gui([&] {
        m_Gui->runInThread([&] {
            for (int i = 0; i < kRounds; ++i) {
                EXPECT_GE(setU("InputChannel/Signal/Relation", {2}, 128u), 0);
                EXPECT_GE(setU("Mix/Signal/Relation", {0}, 128u), 0);
                EXPECT_GE(setU("Mix/Signal/Relation", {1}, 0u), 0);
                EXPECT_GE(setU("Mix/Signal/Relation", {0}, 0u), 0);
                EXPECT_GE(setU("InputChannel/Signal/Relation", {3}, 0u), 0);
                EXPECT_GE(setU("InputChannel/Signal/Relation", {2}, 0u), 0);
            }
            EXPECT_GE(setU("InputChannel/Signal/Relation", {2}, 128u), 0);
        });
    });
    m_Sync->runInThread([&] {
        for (int i = 0; i < kRounds; ++i) {
            EXPECT_GE(set("InputChannel/Fader/Level", {2}, -1000 - i), 0);
            EXPECT_GE(set("InputChannel/ToMix/Level", {3, 0}, -2000 - i), 0);
            EXPECT_GE(set("InputChannel/Input/Gain", {2}, i), 0);
            EXPECT_GE(set("Mix/Fader/Level", {1}, -500 - i), 0);
        }
    });
    gui.join();
    // The last pair stands, and a write reaches both sides again.
    EXPECT_EQ(info().getType(STLINK_CH_INPUT, 2), STLINK_FIRST);
    EXPECT_EQ(info().getType(STLINK_CH_INPUT, 3), STLINK_SECOND);
    EXPECT_EQ(info().getType(STLINK_CH_MIX, 0), STLINK_NONE);
    ASSERT_GE(set("InputChannel/Fader/Level", {3}, -333), 0);
    EXPECT_EQ(get("InputChannel/Fader/Level", {2}), -333);
}

}  // namespace
