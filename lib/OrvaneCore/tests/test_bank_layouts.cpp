// The panel's bank layouts per product and the channel-strip collection
// over the installed descriptors' "ConsoleSetup" field.
#include <gtest/gtest.h>

#include <memory>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"
#include "bank_fixture.h"

namespace banktest {
namespace {

using FaderBank::KindOfFaderBank;
using ORVANE::OrvaneChStripCollection;

// Composes expected strip lists from short runs of channels and blanks and compares them with what
// the panel's banks return. The layout tests create single banks for several products and check
// their strips, roll-out marks and rebuilding. The collection tests go through the object that
// holds one bank per kind and passes calls on to it, and cover kinds without a bank, ownership and
// the selected bank. The last test checks the conversion between strip numbers and factor codes.
std::vector<OrvaneChInfo> run(int category, int first, int count, int step = 1) {
    std::vector<OrvaneChInfo> out;
    // The step leaves gaps for channels taken in pairs: first 0, count 2 and step 2 give channels
    // 0 and 2.
    for (int i = 0; i < count; ++i) out.push_back(ch(category, first + i * step));
    return out;
}

// The left list is taken by value and extended, so the operands stay unchanged and the pieces read
// from left to right in strip order.
std::vector<OrvaneChInfo> operator+(std::vector<OrvaneChInfo> a, const std::vector<OrvaneChInfo>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A blank still takes up a strip, so the channels after it keep their positions.
std::vector<OrvaneChInfo> blanks(int n) { return std::vector<OrvaneChInfo>((size_t)n, none()); }

std::unique_ptr<FaderBank::AbstractFaderBank> make(KindOfFaderBank kind) {
    // There is no default label, so a compiler that checks enum switches can point out a kind
    // added later. A value outside the eight kinds falls through to null, which the callers here
    // do not expect.
    switch (kind) {
        case FaderBank::FADERBANK_INPUT1:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankInput1);
        case FaderBank::FADERBANK_INPUT2:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankInput2);
        case FaderBank::FADERBANK_STIN:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankStIn);
        case FaderBank::FADERBANK_OUTPUT:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankOutput);
        case FaderBank::FADERBANK_CUSTOM:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankCustom);
        case FaderBank::FADERBANK_CUSTOM2:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankCustom2);
        case FaderBank::FADERBANK_REMOTE:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankRemote);
        case FaderBank::FADERBANK_GROUP:
            return std::unique_ptr<FaderBank::AbstractFaderBank>(new ORVANE::OrvaneHUIFaderBankGroup);
    }
    return nullptr;
}

class LayoutTest : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        // A distinct channel in each master-strip source, to see which one a
        // layout reads.
        const OrvaneChInfo masters[] = {ch(C::CH_CAT_STEREO, 0), ch(C::CH_CAT_AUX, 1), ch(C::CH_CAT_AUX, 2),
                                        ch(C::CH_CAT_MATRIX, 3)};
        // Each source shows up as the last strip of some layout below: source 1 (aux 1) on CUSTOM,
        // 2 (aux 2) on CUSTOM2, 3 (matrix 3) on REMOTE, and source 0 (stereo 0) on the other five.
        for (unsigned int m = 0; m < 4; ++m) set("FaderBank/MasterStrip/Source", {0, m}, masters[m].toData());
        set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 0}, ch(C::CH_CAT_INPUT, 5).toData());
        set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 1}, ch(C::CH_CAT_ROLLOUT, -1).toData());
        set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 2}, ch(C::CH_CAT_DCA, 1).toData());
        set("FaderBank/CustomBank/ChStrip/Source", {0, 1, 7}, ch(C::CH_CAT_DAW, 3).toData());
    }
};

TEST_F(LayoutTest, PanelLayoutsOnRV8) {
    struct Case {
        KindOfFaderBank kind;
        std::vector<OrvaneChInfo> expected;
    };
    // Each row adds up to nine strips, eight plus the master strip; OUTPUT is 6 + 2 + 1. In CUSTOM
    // the roll-out source at strip 1 appears as a blank between input 5 and DCA 1, and the single
    // source set for the second custom bank lands on strip 7 of CUSTOM2.
    const Case cases[] = {
        {FaderBank::FADERBANK_INPUT1, run(C::CH_CAT_INPUT, 0, 8) + run(C::CH_CAT_STEREO, 0, 1)},
        {FaderBank::FADERBANK_INPUT2, run(C::CH_CAT_INPUT, 8, 8) + run(C::CH_CAT_STEREO, 0, 1)},
        {FaderBank::FADERBANK_STIN, run(C::CH_CAT_STIN, 0, 1) + run(C::CH_CAT_FX_RTN, 0, 2, 2) + blanks(1) +
                                        run(C::CH_CAT_FX_BUS, 0, 2) + run(C::CH_CAT_MONITOR, 0, 1) +
                                        run(C::CH_CAT_STEREO, 0, 1) + run(C::CH_CAT_STEREO, 0, 1)},
        {FaderBank::FADERBANK_OUTPUT,
         run(C::CH_CAT_AUX, 0, 6) + run(C::CH_CAT_MATRIX, 0, 2) + run(C::CH_CAT_STEREO, 0, 1)},
        {FaderBank::FADERBANK_CUSTOM,
         run(C::CH_CAT_INPUT, 5, 1) + blanks(1) + run(C::CH_CAT_DCA, 1, 1) + blanks(5) + run(C::CH_CAT_AUX, 1, 1)},
        {FaderBank::FADERBANK_CUSTOM2, blanks(7) + run(C::CH_CAT_DAW, 3, 1) + run(C::CH_CAT_AUX, 2, 1)},
        {FaderBank::FADERBANK_REMOTE, run(C::CH_CAT_DAW, 0, 8) + run(C::CH_CAT_MATRIX, 3, 1)},
        {FaderBank::FADERBANK_GROUP, blanks(8) + run(C::CH_CAT_STEREO, 0, 1)},
    };
    for (const Case& c : cases) {
        // Neither setModelDataCollection() nor constractStripChList() is called before the checks,
        // so a newly made bank must already have its strips.
        std::unique_ptr<FaderBank::AbstractFaderBank> bank = make(c.kind);
        EXPECT_EQ(bank->getChStripNum(), 9u) << c.kind;
        EXPECT_EQ(strips(*bank), c.expected) << c.kind;
        // Index 9 is one past the last strip and must give an empty channel.
        EXPECT_EQ(bank->getChInfo(9), none()) << c.kind;
    }
    ORVANE::OrvaneHUIFaderBankCustom custom;
    EXPECT_FALSE(custom.isRollOut(0));
    // Strip 1 has a roll-out source: it is marked as a roll-out slot although its channel is
    // empty, so the two answers have to be read separately.
    EXPECT_TRUE(custom.isRollOut(1));
    ORVANE::OrvaneHUIFaderBankGroup group;
    // The eight strips are roll-out slots; the master strip at index 8 is not.
    for (unsigned int i = 0; i < 9; ++i) EXPECT_EQ(group.isRollOut(i), i < 8) << i;
    // Product type 0 uses the "RV8S" row.
    Environment::useProduct(ORVANE::PRODUCT_NONE);
    EXPECT_EQ(ORVANE::OrvaneHUIFaderBankInput1().getProductTypeIndex(), 4u);
}

TEST_F(LayoutTest, FirstStripsWithAChannelOnRV8S) {
    Environment::useProduct(ORVANE::PRODUCT_RV8S);
    struct Case {
        KindOfFaderBank kind;
        OrvaneChInfo first;
    };
    for (const Case& c : {Case{FaderBank::FADERBANK_STIN, ch(C::CH_CAT_STIN, 0)},
                          Case{FaderBank::FADERBANK_OUTPUT, ch(C::CH_CAT_AUX, 0)},
                          Case{FaderBank::FADERBANK_REMOTE, ch(C::CH_CAT_DAW, 0)}}) {
        std::unique_ptr<FaderBank::AbstractFaderBank> bank = make(c.kind);
        EXPECT_EQ(bank->getProductTypeIndex(), 4u);
        // Stays empty if no strip qualifies, so the comparison below fails. The loop passes over
        // blanks and over categories up to and including CH_CAT_ROLLOUT, which stand for no
        // channel of their own.
        OrvaneChInfo first = none();
        for (const OrvaneChInfo& s : strips(*bank))
            if (s.isValid() && s.getCategory() > C::CH_CAT_ROLLOUT) {
                first = s;
                break;
            }
        EXPECT_EQ(first, c.first) << c.kind;
    }
}

TEST_F(LayoutTest, OlderFamilyRowsOnZO5) {
    Environment::useProduct(ORVANE::PRODUCT_ZO5);
    ORVANE::OrvaneHUIFaderBankGroup group;
    // 32 strips and the master strip. This ends the test on a wrong count, as the strip positions
    // checked next would mean nothing.
    ASSERT_EQ(group.getChStripNum(), 33u);
    const std::vector<OrvaneChInfo> s = strips(group);
    // 24 + 8 + 1 strips: DCAs 0 to 7 sit on strips 24 to 31, behind the 24 roll-out slots checked
    // next.
    EXPECT_EQ(s, blanks(24) + run(C::CH_CAT_DCA, 0, 8) + run(C::CH_CAT_STEREO, 0, 1));
    for (unsigned int i = 0; i < 33; ++i) EXPECT_EQ(group.isRollOut(i), i < 24) << i;
    ORVANE::OrvaneHUIFaderBankInput2 input2;
    // 8 + 2 + 2 + 20 + 1 strips; with step 2 the stereo inputs and the effect returns are channels
    // 0 and 2.
    EXPECT_EQ(strips(input2), run(C::CH_CAT_INPUT_EXT, 0, 8) + run(C::CH_CAT_STIN, 0, 2, 2) +
                                  run(C::CH_CAT_FX_RTN, 0, 2, 2) + blanks(20) + run(C::CH_CAT_STEREO, 0, 1));
    ORVANE::OrvaneHUIFaderBankOutput output;
    // Again 33 strips, 8 + 8 + 6 + 1 + 1 + 4 + 4 + 1; the six extended auxes are the even channels
    // 0 to 10.
    EXPECT_EQ(strips(output), blanks(8) + run(C::CH_CAT_AUX, 0, 8) + run(C::CH_CAT_AUX_EXT, 0, 6, 2) +
                                  run(C::CH_CAT_MONITOR, 0, 1) + run(C::CH_CAT_SUB, 0, 1) +
                                  run(C::CH_CAT_MATRIX, 0, 4) + blanks(4) + run(C::CH_CAT_STEREO, 0, 1));
    // "ZO5" names its custom banks after itself, which these descriptors lack.
    ORVANE::OrvaneHUIFaderBankCustom custom;
    // Only the custom sources are missing: the master strip still reads its own source, aux 1.
    EXPECT_EQ(strips(custom), blanks(32) + run(C::CH_CAT_AUX, 1, 1));
    Environment::useProduct(ORVANE::PRODUCT_DA_VAVE);
    // input2 was built for the previous product, so it is rebuilt before its strips are read
    // again; the list shrinks from 33 strips to 8.
    EXPECT_EQ(input2.constractStripChList(), 0);
    EXPECT_EQ(strips(input2), blanks(7) + run(C::CH_CAT_STEREO, 0, 1));
}

TEST_F(LayoutTest, ADataChangeRebuildsOnlyTheActiveBank) {
    ORVANE::OrvaneHUIFaderBankCustom custom;
    ORVANE::OrvaneHUIFaderBankCustom2 custom2;
    ASSERT_EQ(custom.setModelDataCollection(models()), 0);
    ASSERT_EQ(custom2.setModelDataCollection(models()), 0);
    set("FaderBank/SelectedBank", {0}, FaderBank::FADERBANK_CUSTOM);
    // The selection is passed on before the sources are changed, so custom is the active bank and
    // custom2 an inactive one when the new data arrives.
    notify();
    set("FaderBank/CustomBank/ChStrip/Source", {0, 0, 3}, ch(C::CH_CAT_MATRIX, 0).toData());
    set("FaderBank/CustomBank/ChStrip/Source", {0, 1, 0}, ch(C::CH_CAT_MATRIX, 1).toData());
    EXPECT_EQ(FaderBank::DCAChList::getInstance()->requestUpdate(), 0);
    // The update is requested first and carried out by this call; the banks are read only after
    // both.
    EXPECT_EQ(FaderBank::DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(custom.getChInfo(3), ch(C::CH_CAT_MATRIX, 0));
    // The source of this strip was changed to matrix 1 as well, but the bank is not the active one
    // and keeps its earlier blank.
    EXPECT_EQ(custom2.getChInfo(0), none());
    // Selecting a DCA on a custom bank: no DCAs here, so its roll-out slot
    // stays empty.
    select(ch(C::CH_CAT_DCA, 0));
    notify();
    EXPECT_EQ(custom.getChInfo(1), none());
}

class CollectionTest : public BankTest {};

TEST_F(CollectionTest, TheBaseFactoryMakesAllEightLayouts) {
    ORVANE::OrvaneChStripCollectionFactory factory;
    // The caller owns what create() returns.
    std::unique_ptr<OrvaneChStripCollection> collection(factory.create());
    ASSERT_NE(collection, nullptr);
    for (int kind = 0; kind < 8; ++kind) EXPECT_EQ(collection->getChStripNum((KindOfFaderBank)kind), 9u) << kind;
    EXPECT_EQ(collection->getChInfo(FaderBank::FADERBANK_REMOTE, 2), ch(C::CH_CAT_DAW, 2));
    bool rollOut = false;
    EXPECT_EQ(collection->getChInfo(FaderBank::FADERBANK_GROUP, 8, rollOut), ch(C::CH_CAT_STEREO, 0));
    EXPECT_FALSE(rollOut);
    EXPECT_TRUE(collection->isRollOut(FaderBank::FADERBANK_GROUP, 0));
    // What the collection itself answers as a bank.
    EXPECT_EQ(collection->getChStripNum(), 0u);
    EXPECT_EQ(collection->getChInfo(0u), none());
    EXPECT_FALSE(collection->isRollOut(0u));

    ASSERT_EQ(collection->setModelDataCollection(models()), 0);
    EXPECT_EQ(collection->setFaderBankMode(FaderBank::FADERBANK_STIN), 0);
    EXPECT_EQ(collection->getFaderBankMode(), FaderBank::FADERBANK_STIN);
    notify();
    select(ch(C::CH_CAT_STIN, 1));
    notify();
    // Strip 0 follows the selection: it now shows stereo input 1, where the layout test without a
    // selection finds channel 0.
    EXPECT_EQ(collection->getChInfo(FaderBank::FADERBANK_STIN, 0), ch(C::CH_CAT_STIN, 1));
    // A source changed behind the banks' back: rebuilding the active bank
    // shows it.
    set("FaderBank/MasterStrip/Source", {0, 0}, ch(C::CH_CAT_AUX, 4).toData());
    // Called without a kind, this rebuilds the bank of the current mode, here STIN.
    EXPECT_EQ(collection->constractStripChList(), 0);
    EXPECT_EQ(collection->getChInfo(FaderBank::FADERBANK_STIN, 8), ch(C::CH_CAT_AUX, 4));
    EXPECT_EQ(collection->getChInfo(FaderBank::FADERBANK_INPUT1, 8), none());  // inactive: not rebuilt
}

TEST_F(CollectionTest, KindsWithoutABankAndTheRangeRule) {
    OrvaneChStripCollection collection;
    // The count is 9 even though no bank was added, so a strip count does not tell whether a kind
    // has a bank.
    EXPECT_EQ(collection.getChStripNum(FaderBank::FADERBANK_OUTPUT), 9u);
    EXPECT_EQ(collection.getChInfo(FaderBank::FADERBANK_OUTPUT, 0), none());
    // Starts as true so that a call which writes false would be noticed.
    bool rollOut = true;
    EXPECT_EQ(collection.getChInfo(FaderBank::FADERBANK_OUTPUT, 0, rollOut), none());
    EXPECT_TRUE(rollOut);  // left as it was
    EXPECT_FALSE(collection.isRollOut(FaderBank::FADERBANK_OUTPUT, 0));
    EXPECT_EQ(collection.constractStripChList(), 0);

    // An out-of-range kind is dropped without an error: the call returns 0, and only the unchanged
    // SelectedBank shows that nothing was set.
    EXPECT_EQ(collection.setFaderBankMode((KindOfFaderBank)9), 0);
    EXPECT_EQ(get("FaderBank/SelectedBank", {0}), 0u);
    EXPECT_EQ(collection.setFaderBankMode(FaderBank::FADERBANK_GROUP), 0);
    EXPECT_EQ(get("FaderBank/SelectedBank", {0}), 7u);
    set("FaderBank/SelectedBank", {0}, 12u);  // clamped to 9 by its limits: still out of range
    // The stored 9 is outside the kinds 0 to 7, so reading the mode falls back to INPUT1 and
    // callers do not get a value with no matching kind.
    EXPECT_EQ(collection.getFaderBankMode(), FaderBank::FADERBANK_INPUT1);

    // A second bank for a kind replaces the first, which stays the caller's.
    std::unique_ptr<ORVANE::OrvaneHUIFaderBankInput1> first(new ORVANE::OrvaneHUIFaderBankInput1);
    EXPECT_EQ(collection.addFaderBank(FaderBank::FADERBANK_OUTPUT, first.get()), 0);
    // The collection must not delete the bank it replaces, because the unique_ptr still owns it
    // and would delete it a second time. The new bank is passed as a bare pointer and becomes the
    // collection's to delete.
    EXPECT_EQ(collection.addFaderBank(FaderBank::FADERBANK_OUTPUT, new ORVANE::OrvaneHUIFaderBankRemote), 0);
    // A remote bank stored under OUTPUT answers with DAW 0, so lookup goes by the kind it was
    // added under and not by the bank's class.
    EXPECT_EQ(collection.getChInfo(FaderBank::FADERBANK_OUTPUT, 0), ch(C::CH_CAT_DAW, 0));
    // One bank under two kinds is still deleted once.
    FaderBank::IChStripCollection* shared = new ORVANE::OrvaneHUIFaderBankStIn;
    EXPECT_EQ(collection.addFaderBank(FaderBank::FADERBANK_STIN, shared), 0);
    EXPECT_EQ(collection.addFaderBank(FaderBank::FADERBANK_CUSTOM, shared), 0);
    EXPECT_EQ(collection.getChInfo(FaderBank::FADERBANK_CUSTOM, 0), ch(C::CH_CAT_STIN, 0));

    // Both calls get a list that already has entries, so an empty result shows that old content is
    // cleared and not just left without additions.
    std::vector<OrvaneChInfo> members(2, none());
    EXPECT_EQ(collection.getDCAStripChList(0u, members), 0);
    EXPECT_TRUE(members.empty());
    members.assign(1, none());
    EXPECT_EQ(collection.getDCAStripChList(ch(C::CH_CAT_DCA, 0), members), 0);
    EXPECT_TRUE(members.empty());
    EXPECT_EQ(collection.getChStripNoExceptedStrip(FaderBank::FADERBANK_OUTPUT, 0x95), -1);
}

TEST(ChStripFactor, StripsMapToFactorsAndBack) {
    struct Case {
        int strip;
        unsigned int factor;
    };
    // The factor is the strip number plus 0x61: strip 47 gives 0x61 + 47 = 0x90. Strips outside 0
    // to 47 give 0, which therefore never stands for a strip.
    for (const Case& c : {Case{0, 0x61}, Case{1, 0x62}, Case{47, 0x90}, Case{48, 0}, Case{-1, 0}, Case{255, 0}})
        EXPECT_EQ(OrvaneChStripCollection::getChStripFactor(c.strip), c.factor) << c.strip;
    struct Back {
        unsigned int factor;
        int strip;
    };
    // The way back subtracts 0x61, so 0x90 gives 47. Its neighbours 0x60 and 0x91 lie just outside
    // the range and give -1, as 0 does.
    for (const Back& b : {Back{0x61, 0}, Back{0x90, 47}, Back{0x91, -1}, Back{0x60, -1}, Back{0x95, -1}, Back{0, -1},
                          Back{17, -1}, Back{0xFF, -1}})
        EXPECT_EQ(OrvaneChStripCollection::getChStripNo((unsigned char)b.factor), b.strip) << b.factor;
    // Covers every valid strip, where the tables above only pick the ends of the range.
    for (int strip = 0; strip < 48; ++strip)
        EXPECT_EQ(OrvaneChStripCollection::getChStripNo(OrvaneChStripCollection::getChStripFactor(strip)), strip);
}

}  // namespace
}  // namespace banktest
