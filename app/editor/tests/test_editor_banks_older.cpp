// The editor's fader banks of the older family, over the fixture fields of
// "ZO5" (custom banks named after the product, DCA assignments).
#include <gtest/gtest.h>

#include "editor_bank_fixture.h"

namespace editorbanks {
namespace {

::testing::Environment* const g_Environment = ::testing::AddGlobalTestEnvironment(
    new banktest::Environment(RV8_CORE_FIXTURES, ORVANE::PRODUCT_ZO5, true));

using FaderBank::DCAChList;

// Totals include the eight master strips. Custom and group sizes are listed apart because they can
// differ within one product: 40 and 24 in the last row.
TEST_F(EditorBankTest, StripCountsOfTheOlderFamily) {
    struct Case {
        ORVANE::ProductType type;
        unsigned int input, output, custom, group;
    };
    const Case cases[] = {{ORVANE::PRODUCT_ZO5, 48, 32, 40, 40},
                          {ORVANE::PRODUCT_RO3, 48, 32, 32, 32},
                          {ORVANE::PRODUCT_ZA1, 40, 32, 24, 24},
                          {ORVANE::PRODUCT_DA_VAVE, 40, 32, 40, 24}};
    // The master section of this family has two stereo inputs and three blanks, which still makes
    // eight strips.
    const Strips master = run(C::CH_CAT_STIN, 0, 2, 2) + run(C::CH_CAT_FX_RTN, 0, 2, 2) + blanks(3) +
                          run(C::CH_CAT_STEREO, 0, 1);
    for (const Case& k : cases) {
        banktest::Environment::useProduct(k.type);
        std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
        for (KindOfFaderBank kind : {FaderBank::FADERBANK_INPUT1, FaderBank::FADERBANK_INPUT2, FaderBank::FADERBANK_STIN})
            EXPECT_EQ(c->getChStripNum(kind), k.input) << k.type;
        EXPECT_EQ(c->getChStripNum(FaderBank::FADERBANK_OUTPUT), k.output) << k.type;
        EXPECT_EQ(c->getChStripNum(FaderBank::FADERBANK_CUSTOM), k.custom) << k.type;
        EXPECT_EQ(c->getChStripNum(FaderBank::FADERBANK_CUSTOM2), k.custom) << k.type;
        EXPECT_EQ(c->getChStripNum(FaderBank::FADERBANK_GROUP), k.group) << k.type;
        EXPECT_EQ(stripsOf(*c, FaderBank::FADERBANK_REMOTE), blanks(32)) << k.type;
        const Strips output = stripsOf(*c, FaderBank::FADERBANK_OUTPUT);
        // The strips before the master section add up to 8 + 6 + 1 + 1 + 4 + 4 = 24, giving the 32
        // that all four products share.
        EXPECT_EQ(output, run(C::CH_CAT_AUX, 0, 8) + run(C::CH_CAT_AUX_EXT, 0, 6, 2) + run(C::CH_CAT_MONITOR, 0, 1) +
                              run(C::CH_CAT_SUB, 0, 1) + run(C::CH_CAT_MATRIX, 0, 4) + blanks(4) + master)
            << k.type;
        const Strips group = stripsOf(*c, FaderBank::FADERBANK_GROUP);
        // Eight DCA strips and eight master strips end the bank, and blanks fill the front: 24 of
        // them for a total of 40, 8 for a total of 24.
        EXPECT_EQ(group, blanks((int)k.group - 16) + run(C::CH_CAT_DCA, 0, 8) + master) << k.type;
    }
    // The loop leaves its last product active, so the product is set again and a new collection
    // built. Its 32 + 8 inputs and the master section make the 48 of the first row.
    banktest::Environment::useProduct(ORVANE::PRODUCT_ZO5);
    std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
    EXPECT_EQ(stripsOf(*c, FaderBank::FADERBANK_INPUT2),
              run(C::CH_CAT_INPUT, 0, 32) + run(C::CH_CAT_INPUT_EXT, 0, 8) + master);
}

// Adds a DCA with known members to the base fixture, so tests can predict which channels a
// roll-out shows and in what order.
class EditorRollOutTest : public EditorBankTest {
protected:
    void SetUp() override {
        // The base set-up runs first because the writes below go to the console it shares with the
        // tests.
        EditorBankTest::SetUp();
        // DCA 2: input channel 3 and the stereo pair 0/1.
        for (const char* node : {"InputChannel", "StInChannel"}) {
            MMSFUNC::MMSAddress a(&banktest::Environment::world->console.collection, 0, "Mixing",
                                  (std::string(node) + "/DCAGroup/Assign").c_str());
            a.ignoreUserLevelRestriction();
            // Channels 0 to 3 are written for both nodes, non-members with 0, so an earlier
            // assignment of these channels to DCA 2 cannot add a member.
            for (unsigned int channel = 0; channel < 4; ++channel) {
                ASSERT_EQ(a.setChVector(channel, 2, 0, 0, 0), 0);
                // The first letter of the node tells the two apart: channel 3 is a member for
                // InputChannel, channel 0 for StInChannel.
                const bool member = (node[0] == 'I' && channel == 3) || (node[0] == 'S' && channel == 0);
                // Any result of zero or above counts as success here, while the other calls in
                // this set-up must return exactly 0.
                ASSERT_GE(a.setValue(KVariant(member ? 1u : 0u), 0, 1, 0, 0, 0), 0);
            }
        }
        notify();
        ASSERT_EQ(DCAChList::getInstance()->requestUpdate(), 0);
        ASSERT_EQ(DCAChList::getInstance()->update(), 0);
        // Checks the starting point of the tests: inputs come before stereo inputs, and the pair
        // appears once, under its first channel. A fatal failure here keeps the test body from
        // running.
        ASSERT_EQ(DCAChList::getInstance()->getDCAStripChList(2), run(C::CH_CAT_INPUT, 3, 1) + run(C::CH_CAT_STIN, 0, 1));
    }
};

TEST_F(EditorRollOutTest, MarkersAndTheGroupBankTakeTheSelectedDCAsMembers) {
    const OrvaneChInfo marker = ch(C::CH_CAT_ROLLOUT, -1);
    // Three markers face two members, so strips 0 and 1 get a channel and strip 5 must end up
    // empty. The aux at strip 2 shows that an ordinary source between markers keeps its place.
    for (unsigned int s : {0u, 1u, 5u}) set("FaderBank/CustomBankZO5/ChStrip/Source", {0, 0, s}, marker.toData());
    set("FaderBank/CustomBankZO5/ChStrip/Source", {0, 0, 2}, ch(C::CH_CAT_AUX, 1).toData());
    std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
    for (unsigned int bank : {4u, 5u, 7u}) {
        selectBank(bank);
        // Selecting the DCA again in each round matters, since the round for bank 4 ends with an
        // input channel selected.
        select(ch(C::CH_CAT_DCA, 2));
        notify();
        // The second custom kind takes the DCA at the list's next report.
        ASSERT_EQ(DCAChList::getInstance()->requestUpdate(), 0);
        ASSERT_EQ(DCAChList::getInstance()->update(), 0);
        const KindOfFaderBank kind = (KindOfFaderBank)bank;
        if (bank == 7) {
            // Members take the place of leading blanks, so the size stays 40 and the DCA strips
            // still begin at 40 - 16 = 24.
            EXPECT_EQ(stripsOf(*c, kind).size(), 40u);
            EXPECT_EQ(c->getChInfo(kind, 0), ch(C::CH_CAT_INPUT, 3));
            EXPECT_EQ(c->getChInfo(kind, 1), ch(C::CH_CAT_STIN, 0));
            EXPECT_EQ(c->getChInfo(kind, 2), none());
            EXPECT_EQ(c->getChInfo(kind, 24), ch(C::CH_CAT_DCA, 0));
            continue;
        }
        // Markers take successive members, then empty strips.
        EXPECT_EQ(c->getChInfo(kind, 0), ch(C::CH_CAT_INPUT, 3)) << bank;
        EXPECT_EQ(c->getChInfo(kind, 1), ch(C::CH_CAT_STIN, 0)) << bank;
        EXPECT_EQ(c->getChInfo(kind, 2), ch(C::CH_CAT_AUX, 1)) << bank;
        EXPECT_EQ(c->getChInfo(kind, 5), none()) << bank;
        // A channel that is no DCA leaves the DCA in place.
        select(ch(C::CH_CAT_INPUT, 0));
        notify();
        // The explicit rebuild makes the bank work out its strips again with the input channel
        // selected, so the result cannot be just a list left over from before.
        ASSERT_EQ(c->constractStripChList(), 0);
        EXPECT_EQ(c->getChInfo(kind, 0), ch(C::CH_CAT_INPUT, 3)) << bank;
    }
}

}  // namespace
}  // namespace editorbanks
