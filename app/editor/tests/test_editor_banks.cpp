// The editor's fader banks on this platform, over the installed descriptors.
#include <gtest/gtest.h>

#include "editor_bank_fixture.h"

namespace editorbanks {
namespace {

::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new banktest::Environment(RV8_DESCRIPTOR_DIR, ORVANE::PRODUCT_RV8));

// Eight strips close each bank on this platform: one stereo input, two effect returns, four blanks
// and the stereo master. The expected layouts below append it, so a bank with 16 strips of its own
// comes to 24.
const Strips kMaster = run(C::CH_CAT_STIN, 0, 1) + run(C::CH_CAT_FX_RTN, 0, 2, 2) + blanks(4) + run(C::CH_CAT_STEREO, 0, 1);

TEST_F(EditorBankTest, LayoutsOfBothProducts) {
    struct Case {
        KindOfFaderBank kind;
        Strips expected;
    };
    // The three input kinds share this layout of 16 + 8 = 24 strips. The output layout reaches the
    // same 24 with 6 + 2 + 2 + 1 + 1 strips, 4 blanks and the master section.
    const Strips input = run(C::CH_CAT_INPUT, 0, 16) + kMaster;
    const Strips output = run(C::CH_CAT_AUX, 0, 6) + run(C::CH_CAT_MATRIX, 0, 2) + run(C::CH_CAT_FX_BUS, 0, 2) +
                          run(C::CH_CAT_MONITOR, 0, 1) + run(C::CH_CAT_STEREO, 0, 1) + blanks(4) + kMaster;
    const Case cases[] = {
        {FaderBank::FADERBANK_INPUT1, input},         {FaderBank::FADERBANK_INPUT2, input},
        {FaderBank::FADERBANK_STIN, input},           {FaderBank::FADERBANK_OUTPUT, output},
        {FaderBank::FADERBANK_CUSTOM, blanks(16) + kMaster}, {FaderBank::FADERBANK_CUSTOM2, blanks(16) + kMaster},
        {FaderBank::FADERBANK_GROUP, blanks(8) + kMaster},   {FaderBank::FADERBANK_REMOTE, blanks(32)},
    };
    for (ORVANE::ProductType type : {ORVANE::PRODUCT_RV8, ORVANE::PRODUCT_RV8S}) {
        // The product is switched before make(), so each collection is built under the product it
        // is checked against.
        banktest::Environment::useProduct(type);
        std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
        for (const Case& k : cases) EXPECT_EQ(stripsOf(*c, k.kind), k.expected) << type << " kind " << k.kind;
        // Index 24 is one past the last strip of a 24-strip bank, and the lookup answers with
        // none() there.
        EXPECT_EQ(c->getChInfo(FaderBank::FADERBANK_INPUT1, 24), none());
    }
}

TEST_F(EditorBankTest, TheTargetBusTakesTheLastStripOfTheSelectedBank) {
    std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
    struct Case {
        unsigned int target;
        OrvaneChInfo last;
    };
    // Every kind that is built with its own kind follows the target while
    // selected; Input2 is the one a bank built as Input1 would miss.
    for (unsigned int bank : {0u, 1u, 2u, 3u, 4u, 5u, 7u}) {
        // The bank number is cast straight to KindOfFaderBank below, so the two numberings must
        // stay equal. Number 6, the remote bank, is left out here and checked on its own after the
        // loop.
        selectBank(bank);
        // Target 3 expects aux index 2, and 16 expects effect bus index 1. Target 0 comes last and
        // brings back the stereo master, so the next bank starts from the ordinary layout.
        for (const Case& k : {Case{3, ch(C::CH_CAT_AUX, 2)}, Case{16, ch(C::CH_CAT_FX_BUS, 1)},
                              Case{0, ch(C::CH_CAT_STEREO, 0)}}) {
            set("Common/SendsOnFader/TargetBus", {0, 0}, k.target);
            // No rebuild is requested here: the new last strip has to reach the collection through
            // the notification alone.
            notify();
            const KindOfFaderBank kind = (KindOfFaderBank)bank;
            EXPECT_EQ(c->getChInfo(kind, c->getChStripNum(kind) - 1), k.last) << "bank " << bank << " target "
                                                                              << k.target;
        }
    }
    // The remote bank keeps its own last strip.
    selectBank(6);
    set("Common/SendsOnFader/TargetBus", {0, 0}, 3u);
    notify();
    EXPECT_EQ(c->getChInfo(FaderBank::FADERBANK_REMOTE, 31), none());
}

TEST_F(EditorBankTest, CustomBanksShowBothConsoleBanksOneAfterTheOther) {
    banktest::Environment::useProduct(ORVANE::PRODUCT_RV8S);
    set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 0}, ch(C::CH_CAT_AUX, 4).toData());
    set("FaderBank/CustomBank/ChStrip/Source", {0, 1, 1}, ch(C::CH_CAT_INPUT, 7).toData());
    set("FaderBank/CustomBank/ChStrip/Source", {0, 1, 7}, ch(C::CH_CAT_MATRIX, 1).toData());
    // The sources are written before the collection is built, so its first build already has to
    // show them.
    std::unique_ptr<ORVANE::OrvaneChStripCollection> c = make();
    // The second and third address numbers are console bank and strip, which land at bank * 8 +
    // strip. {0, 1, 1} gives 9 and {0, 1, 7} gives 15, hence 8 blanks after strip 0 and 5 more
    // between 9 and 15.
    const Strips expected = run(C::CH_CAT_AUX, 4, 1) + blanks(8) + run(C::CH_CAT_INPUT, 7, 1) + blanks(5) +
                            run(C::CH_CAT_MATRIX, 1, 1) + kMaster;
    EXPECT_EQ(stripsOf(*c, FaderBank::FADERBANK_CUSTOM), expected);
    EXPECT_EQ(stripsOf(*c, FaderBank::FADERBANK_CUSTOM2), expected);
    // A later change reaches the selected custom bank when the DCA list
    // reports one.
    selectBank(5);
    set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 3}, ch(C::CH_CAT_STIN, 1).toData());
    // The request has to come before the update. Together they make the list report, and that
    // report is what rebuilds the selected bank.
    ASSERT_EQ(FaderBank::DCAChList::getInstance()->requestUpdate(), 0);
    ASSERT_EQ(FaderBank::DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(c->getChInfo(FaderBank::FADERBANK_CUSTOM2, 3), ch(C::CH_CAT_STIN, 1));
    EXPECT_EQ(c->getChInfo(FaderBank::FADERBANK_CUSTOM, 3), none());  // not selected: not rebuilt
}

TEST_F(EditorBankTest, KindsWithoutABankAndAProductWithoutCustomBanks) {
    // This bank is used without a collection around it, so the test itself has to call
    // constractStripChList() before reading strips.
    ORVANE::OrvaneEditorFaderBankCustom custom(FaderBank::FADERBANK_CUSTOM);
    EXPECT_EQ(custom.getCustomBankNum(), 2u);
    EXPECT_EQ(custom.kind(), FaderBank::FADERBANK_CUSTOM);
    // No product: the "RV8S" rows, no custom strips, only the master section.
    banktest::Environment::useProduct(ORVANE::PRODUCT_NONE);
    // The number of custom banks follows the current product at once, before the strip list is
    // rebuilt.
    EXPECT_EQ(custom.getCustomBankNum(), 0u);
    ASSERT_EQ(custom.constractStripChList(), 0);
    // The count stays at 24 although only the eight master strips are filled. They start at index
    // 0 instead of 16, so the stereo master sits at 7 and index 8 is already empty.
    EXPECT_EQ(custom.getChStripNum(), 24u);
    EXPECT_EQ(custom.getChInfo(0), ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(custom.getChInfo(7), ch(C::CH_CAT_STEREO, 0));
    EXPECT_EQ(custom.getChInfo(8), none());
}

}  // namespace
}  // namespace editorbanks
