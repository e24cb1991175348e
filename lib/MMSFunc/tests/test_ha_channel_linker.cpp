// The head-amp gain linker on live fields: gains of the ports that feed
// linked channels move together, keeping their offsets.
#include <gmock/gmock.h>
#include <limits.h>

#include <atomic>
#include <thread>

#include "MMSFunc/mmsf_HaChannelLinker.h"
#include "link_recorders.h"
#include "ranged_descriptors.h"

namespace mmsfunctest {
namespace {

using MMSFUNC::PatchWord;

constexpr unsigned int kFxRtn = MMSFUNC::CHANNEL_CATEGORY_FXRTN;
// An array and not a pointer, so that sizeof gives the length with the terminating zero, as passed
// to setPrm and setPrmArray.
const char kGain[] = "BuiltIn/InputPort/HeadAmp/Gain";
const char kDanteGain[] = "Dante/InputPort/HeadAmp/Gain";

unsigned int builtIn(unsigned int port) { return PatchWord::make(PatchWord::CATEGORY_BUILTIN, 0, port); }
unsigned int dante(unsigned int port) { return PatchWord::make(PatchWord::CATEGORY_DANTE, 0, port); }

// Built-in ports A to E.
enum : unsigned int { A = 0, B = 1, C = 2, D = 3, E = 4 };

// Puts the linker on live fields and drives it the way a console would: by patching ports to
// channels, joining channels to groups, switching the head-amp flag and writing gains. Only the
// resulting gains are checked. The setup steps are followed by notify before a gain write relies
// on them.
class HeadAmps : public ::testing::Test {
protected:
    HeadAmps() : link(true, true) {}
    explicit HeadAmps(const std::string& folder) : link(folder, true, true) {}

    // The category is used directly as an index into the three paths, so it must be 0, 1 or 2.
    // There is no notify here: the caller has to follow with one, directly or through join or
    // headAmpFlag.
    void patch(unsigned int category, unsigned int channel, unsigned int source) {
        static const char* const kPaths[3] = {"InputChannel/Patch/Source", "StInChannel/Patch/Source",
                                              "FxRtnChannel/Patch/Source"};
        link.write("Mixing", kPaths[category], {channel}, KVariant(source));
    }
    void unlink(unsigned int category, unsigned int channel, bool on) {
        static const char* const kPaths[3] = {"InputChannel/GainUnlink", "StInChannel/GainUnlink",
                                              "FxRtnChannel/GainUnlink"};
        link.write("Volatile", kPaths[category], {channel}, KVariant(on ? 1u : 0u));
    }
    void setGain(unsigned int port, int value) { link.write("Processing", kGain, {0, port}, KVariant(value)); }
    int gain(unsigned int port) { return (int)link.read("Processing", kGain, {0, port}); }
    void headAmpFlag(unsigned int g, bool on) {
        ASSERT_EQ(link.api.setLinkParameterFlag(0, g, "HeadAmp/Gain", 0, on), 0);
        link.notify();
    }
    void join(unsigned int category, unsigned int channel, unsigned int g) {
        link.join(category, channel, g);
        link.notify();
    }

    // Inputs 1 and 2 in group 1 with the head-amp flag on, fed by A and B.
    void linkAB(int a, int b) {
        // The gains are written before these channels are linked, so each lands as given and the
        // offset to keep is b - a, for instance 1600 - 1000 = 600.
        setGain(A, a);
        setGain(B, b);
        patch(kInput, 1, builtIn(A));
        patch(kInput, 2, builtIn(B));
        headAmpFlag(1, true);
        join(kInput, 1, 1);
        join(kInput, 2, 1);
    }

    LinkConsole link;
};

TEST_F(HeadAmps, TheManagerBuildsTheLinkerOnTheProcessingRoot) {
    setGain(A, 1000);
    EXPECT_EQ(gain(A), 1000) << "an unlinked port writes alone";
    EXPECT_EQ(gain(B), 0);
}

TEST_F(HeadAmps, GainsOfPortsFeedingLinkedChannelsKeepTheirOffsets) {
    linkAB(1000, 1600);
    EXPECT_EQ(gain(A), 1000) << "joining a group moves no gain";
    EXPECT_EQ(gain(B), 1600);

    // The offset is 600: A at 2000 puts B at 2600, and B at 2000 then puts A at 1400.
    setGain(A, 2000);
    EXPECT_EQ(gain(B), 2600);
    setGain(B, 2000);
    EXPECT_EQ(gain(A), 1400) << "either side leads";

    headAmpFlag(1, false);
    setGain(A, 3000);
    EXPECT_EQ(gain(B), 2000) << "the flag off: A alone";
    // A is at 3000 and B at 2000 by now, so the offset taken here is -1000 and no longer 600. A at
    // 3100 therefore gives B 2100.
    headAmpFlag(1, true);
    setGain(A, 3100);
    EXPECT_EQ(gain(B), 2100) << "switching the flag on takes the offset of that moment";
}

TEST_F(HeadAmps, AGroupTemporarilyOffLetsAPortMoveAloneAndKeepsItsNewOffset) {
    linkAB(1000, 1600);
    // Mind the sense of the last argument: true takes the group out of action, and false below
    // brings it back.
    ASSERT_EQ(link.api.setLinkOn(0, 1, true), 0);
    link.notify();
    setGain(A, 2000);
    EXPECT_EQ(gain(B), 1600);

    ASSERT_EQ(link.api.setLinkOn(0, 1, false), 0);
    link.notify();
    // While the group was off, A went to 2000 and B stayed at 1600. The new offset of -400 holds
    // from here: 2500 gives 2100.
    setGain(A, 2500);
    EXPECT_EQ(gain(B), 2100);
}

TEST_F(HeadAmps, AStereoPairFollowsWithoutAGroupUnlessItsGainIsUnlinked) {
    setGain(C, 1000);
    setGain(D, 1200);
    // Channels 0 and 1 are the two sides of one stereo pair. No group is joined and no flag is
    // set, yet C at 1500 takes D along to 1700.
    patch(kStIn, 0, builtIn(C));
    patch(kStIn, 1, builtIn(D));
    link.notify();
    setGain(C, 1500);
    EXPECT_EQ(gain(D), 1700);

    // Unlinking one side is enough to part the pair: D stays at 1700 instead of going to 1100.
    unlink(kStIn, 0, true);
    link.notify();
    setGain(C, 900);
    EXPECT_EQ(gain(D), 1700);
}

TEST_F(HeadAmps, AChainOfGroupAndStereoPairReachesEveryPort) {
    setGain(A, 1000);
    setGain(B, 1100);
    setGain(E, 1300);
    patch(kFxRtn, 0, builtIn(B));
    patch(kFxRtn, 1, builtIn(E));
    // A and B get the values they already have, so E is not moved through its pair with B. The
    // chain runs from A to B by the group and from B to E by the pair, and the step of 500 reaches
    // both.
    linkAB(1000, 1100);
    setGain(A, 1500);
    EXPECT_EQ(gain(B), 1600);
    EXPECT_EQ(gain(E), 1800) << "through effect return 1's pair";
}

TEST_F(HeadAmps, DanteFedAndUnpatchedChannelsAddNothing) {
    link.write("Processing", kDanteGain, {0, 0}, KVariant(500));
    patch(kInput, 3, dante(0));
    // Input 3 joins the same group with a Dante port behind it. Neither direction may carry over:
    // A's move leaves the Dante gain at 500, and the Dante write leaves A and B alone.
    join(kInput, 3, 1);
    join(kInput, 4, 1);  // not patched
    linkAB(1000, 1600);
    setGain(A, 2000);
    EXPECT_EQ(gain(B), 2600);
    EXPECT_EQ((int)link.read("Processing", kDanteGain, {0, 0}), 500);

    link.write("Processing", kDanteGain, {0, 0}, KVariant(1500));
    EXPECT_EQ(gain(A), 2000) << "a Dante gain is not passed on";
    EXPECT_EQ(gain(B), 2600);
}

TEST_F(HeadAmps, ArrayWritesOfLinkedGainsGoElementByElement) {
    linkAB(1000, 1600);
    KVariantArray values(0, 4, 1);
    ASSERT_GE(values.setValue(0, KVariant(2000)), 0);
    const unsigned int at[4] = {0, A, 0, 0};
    MMS::IField* processing = link.console.field("Processing");
    // Both index arguments are the same array, so only port A is addressed. An array write has to
    // move the partner just as a single one does.
    ASSERT_GE(processing->setPrmArray(values, nullptr, kGain, sizeof kGain, at, at, 4, 0, 0, 0, 0, 0, 0, nullptr, 0),
              0);
    EXPECT_EQ(gain(A), 2000);
    EXPECT_EQ(gain(B), 2600);
}

// Linked gain writes from two threads while the device-control thread
// re-reads the patch sources and references.
TEST_F(HeadAmps, LinkedGainWritesFromTwoThreadsKeepOneWalkAtATime) {
    setGain(C, 1000);
    setGain(D, 1200);
    patch(kStIn, 0, builtIn(C));
    patch(kStIn, 1, builtIn(D));
    linkAB(1000, 1600);
    std::atomic<bool> stop(false);
    // Each writer makes at most 300 writes, from 2000 to 2390 in steps of 10, and stops early once
    // the flag is set. It uses stop and link by reference, so the threads must be joined before
    // either goes away.
    auto writer = [&](unsigned int port) {
        MMS::IField* field = link.console.field("Processing");
        for (int i = 0; !stop.load() && i < 300; ++i) {
            const unsigned int at[4] = {0, port, 0, 0};
            (void)field->setPrm(KVariant(2000 + (i % 40) * 10), nullptr, kGain, sizeof kGain, at, 4, 0, 1, 0, 0, 0,
                                nullptr);
        }
    };
    std::thread a(writer, (unsigned int)A), c(writer, (unsigned int)C);
    for (int round = 0; round < 20; ++round) {
        // An unlink switch of another pair re-reads every reference.
        unlink(kFxRtn, 2, round % 2 == 0);
        link.notify();
    }
    stop = true;
    a.join();
    c.join();
    // Which write comes last depends on timing, so only the offsets can be checked: 1600 - 1000
    // and 1200 - 1000 from the start. Two walks running into each other could leave one port at
    // the other walk's value.
    EXPECT_EQ(gain(B) - gain(A), 600);
    EXPECT_EQ(gain(D) - gain(C), 200);
}

// The built-in gain over 0 to 6600.
class HeadAmpRange : public HeadAmps {
protected:
    HeadAmpRange() : HeadAmps(ranges().folder()) {}
    // A static function, because the base constructor needs the folder before this class has
    // members of its own. The descriptors are made at first use and shared by the tests of this
    // fixture.
    static const RangedDescriptors& ranges() {
        static const RangedDescriptors r({{"Processing", "<minimum>0</minimum><maximum>6400</maximum>",
                                           "<minimum>0</minimum><maximum>6600</maximum>"}});
        return r;
    }
};

TEST_F(HeadAmpRange, AGainStopsWhereAPartnerWouldLeaveTheRange) {
    // The offset is 5000. A asks for 1000 more, but B has only 600 left below 6600, so both move
    // by 600, to 1600 and 6600.
    linkAB(1000, 6000);
    setGain(A, 2000);
    EXPECT_EQ(gain(A), 1600);
    EXPECT_EQ(gain(B), 6600);
    // Far beyond the gain's width: the sum is taken wide and clipped.
    setGain(A, INT_MAX);
    EXPECT_EQ(gain(A), 1600);
    EXPECT_EQ(gain(B), 6600);
    // Downwards it is A that stops first, at 0. Both fall by 1600, which leaves B at 5000 and the
    // offset whole.
    setGain(A, INT_MIN);
    EXPECT_EQ(gain(A), 0);
    EXPECT_EQ(gain(B), 5000);
}

}  // namespace
}  // namespace mmsfunctest
