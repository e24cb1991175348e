// Roll-out strips on "ZO5", whose DCAs list their members (fixture fields
// of the older family: the installed descriptors author no DCA nodes).
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneHUI/OrvaneHUIFaderBank.h"
#include "bank_fixture.h"

namespace banktest {
namespace {

::testing::Environment* const g_Environment =
    ::testing::AddGlobalTestEnvironment(new Environment(RV8_TEST_DATA_DIR "/fixtures", ORVANE::PRODUCT_ZO5, true));

using FaderBank::DCAChList;

class RecordingBank : public DCAChList::IFaderBankChangedCallback {
public:
    RecordingBank() { EXPECT_EQ(DCAChList::getInstance()->registerFaderBankChangedCallBack(this), 0); }
    ~RecordingBank() { EXPECT_EQ(DCAChList::getInstance()->unregisterFaderBankChangedCallBack(this), 0); }
    void faderBankChanged(FaderBank::KindOfFaderBank bank) override { banks.push_back(bank); }
    std::vector<int> banks;
};

class RollOutTest : public BankTest {
protected:
    void SetUp() override {
        BankTest::SetUp();
        ASSERT_EQ(DCAChList::getInstance()->getDCANum(), 8u);
        // DCA 2: input channel 3 and the stereo pair 0/1; the right half of
        // the pair 2/3 alone is not seen.
        assign("InputChannel", 3, 2);
        assign("StInChannel", 0, 2);
        assign("StInChannel", 3, 2);
        assign("FxRtnChannel", 2, 2, 0);
        notify();
        ASSERT_EQ(DCAChList::getInstance()->update(), 0);
        ASSERT_EQ(DCAChList::getInstance()->getDCAStripChList(2),
                  (std::vector<OrvaneChInfo>{ch(C::CH_CAT_INPUT, 3), ch(C::CH_CAT_STIN, 0)}));
    }
    void assign(const char* node, unsigned int channel, unsigned int dca, unsigned int value = 1) {
        MMSFUNC::MMSAddress a(&Environment::world->console.collection, 0, "Mixing",
                              (std::string(node) + "/DCAGroup/Assign").c_str());
        a.ignoreUserLevelRestriction();
        ASSERT_EQ(a.setChVector(channel, dca, 0, 0, 0), 0);
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0);
    }
    void activate(FaderBank::AbstractFaderBank& bank) {
        ASSERT_EQ(bank.setModelDataCollection(models()), 0);
        set("FaderBank/SelectedBank", {0}, bank.kind());
        notify();
        // Source changes of the set-up reach the list now, not in the test.
        ASSERT_EQ(DCAChList::getInstance()->update(), 0);
    }
};

TEST_F(RollOutTest, GroupBankRollsOutTheSelectedDCA) {
    ORVANE::OrvaneHUIFaderBankGroup group;
    activate(group);
    ASSERT_EQ(group.getChStripNum(), 33u);
    EXPECT_EQ(group.getChInfo(0), none());
    EXPECT_EQ(group.getChInfo(24), ch(C::CH_CAT_DCA, 0));
    EXPECT_EQ(group.getChInfo(32), ch(C::CH_CAT_STEREO, 0));
    RecordingBank view;
    select(ch(C::CH_CAT_DCA, 2));
    notify();
    EXPECT_EQ(group.getChInfo(0), ch(C::CH_CAT_INPUT, 3));
    EXPECT_EQ(group.getChInfo(1), ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(group.getChInfo(2), none());
    EXPECT_EQ(group.getChInfo(31), ch(C::CH_CAT_DCA, 7));
    EXPECT_TRUE(group.isRollOut(23));
    EXPECT_FALSE(group.isRollOut(24));
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(view.banks, (std::vector<int>{0}));  // 7 is beyond the list's range rule

    // A new assignment reaches the list through the model; its next update
    // rebuilds the active bank and announces the change to every view.
    assign("FxRtnChannel", 2, 2);
    EXPECT_EQ(group.getChInfo(2), none());
    notify();
    EXPECT_EQ(group.getChInfo(2), none());
    ASSERT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(group.getChInfo(2), ch(C::CH_CAT_FX_RTN, 2));
    EXPECT_EQ(view.banks, (std::vector<int>{0, 0}));
}

TEST_F(RollOutTest, CustomBankFillsItsRollOutSlotsFromTheLeft) {
    const unsigned int slots[] = {1, 4, 6};
    for (unsigned int s : slots)
        set(Environment::customSource().c_str(), {0, 0, s}, ch(C::CH_CAT_ROLLOUT, -1).toData());
    set(Environment::customSource().c_str(), {0, 0, 0}, ch(C::CH_CAT_DCA, 2).toData());
    ORVANE::OrvaneHUIFaderBankCustom custom;
    activate(custom);
    ASSERT_EQ(custom.getChStripNum(), 33u);
    for (unsigned int s : slots) EXPECT_EQ(custom.getChInfo(s), none()) << s;  // no DCA selected yet
    EXPECT_EQ(custom.getChInfo(0), ch(C::CH_CAT_DCA, 2));
    RecordingBank view;
    select(ch(C::CH_CAT_DCA, 2));
    notify();
    EXPECT_EQ(custom.getChInfo(1), ch(C::CH_CAT_INPUT, 3));
    EXPECT_EQ(custom.getChInfo(4), ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(custom.getChInfo(6), none());
    EXPECT_TRUE(custom.isRollOut(4));
    EXPECT_FALSE(custom.isRollOut(0));
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_EQ(view.banks, (std::vector<int>{FaderBank::FADERBANK_CUSTOM}));
}

TEST_F(RollOutTest, SelectingADCAOnCustomBankTwoNeitherRebuildsNorAnnounces) {
    set(Environment::customSource().c_str(), {0, 1, 0}, ch(C::CH_CAT_ROLLOUT, -1).toData());
    ORVANE::OrvaneHUIFaderBankCustom2 custom2;
    activate(custom2);
    RecordingBank view;
    select(ch(C::CH_CAT_DCA, 2));
    notify();
    EXPECT_EQ(custom2.getChInfo(0), none());
    EXPECT_EQ(DCAChList::getInstance()->update(), 0);
    EXPECT_TRUE(view.banks.empty());
    // It still rolls the DCA out when it is rebuilt for another reason.
    EXPECT_EQ(custom2.constractStripChList(), 0);
    EXPECT_EQ(custom2.getChInfo(0), ch(C::CH_CAT_INPUT, 3));
}

}  // namespace
}  // namespace banktest
