// The key-in meter patcher over the "Mixing" field built from the installed
// descriptors: it points every key-in meter at its source at start, and
// follows changes of the source select and the key-in patch.
#include <gtest/gtest.h>

#include <memory>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/PatchValue.h"

using namespace ORVANE;

namespace {

typedef std::pair<unsigned int, unsigned int> Source;
const unsigned int kPatcherThread = 30;

class PatcherTest : public ::testing::Test {
protected:
    void SetUp() override {
        OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
        OrvaneChInfo::test_ResetProductType();
        m_Console.reset(new mmsfunctest::Console(mmsfunctest::Descriptors::Installed, {"Mixing"}));
        m_Pool.reset(new OrvaneMeterPool());
        m_Patcher.reset(new OrvaneMeterPoolPatcher(*m_Pool));
    }
    void write(const char* path, unsigned int channel, const KVariant& value) {
        MMSFUNC::MMSAddress a(&m_Console->collection, 0, "Mixing", path);
        ASSERT_EQ(a.setCh(0, channel), 0) << path;
        ASSERT_EQ(a.setValue(value, 0, 1, 0, 0, 0), 0) << path;
    }
    std::unique_ptr<mmsfunctest::Console> m_Console;
    std::unique_ptr<OrvaneMeterPool> m_Pool;
    std::unique_ptr<OrvaneMeterPoolPatcher> m_Patcher;
};

TEST_F(PatcherTest, KeyInSourcesFollowTheMixingField) {
    // Every key-in starts on its own post-EQ source ("SELF POST EQ").
    write("StInChannel/Gate/KeyIn/SourceSelect", 1, KVariant("SELF PRE EQ", 16));
    ASSERT_EQ(m_Patcher->initialize(kPatcherThread), 0);
    EXPECT_EQ(m_Pool->copyInfo(3, 4), Source(2, 4));    // input gate: EQ output
    EXPECT_EQ(m_Pool->copyInfo(6, 4), Source(5, 4));    // input compressor: gate output
    EXPECT_EQ(m_Pool->copyInfo(36, 5), Source(35, 5));  // mix compressor: GEQ output
    EXPECT_EQ(m_Pool->copyInfo(53, 1), Source(52, 1));
    EXPECT_EQ(m_Pool->copyInfo(14, 1), Source(12, 1));  // stereo input gate: its pre-EQ
    EXPECT_EQ(m_Patcher->refreshKeyInMeter(), 0);       // nothing changed since
    EXPECT_EQ(m_Pool->copyInfo(14, 1), Source(12, 1));

    // A gate key-in patched to stereo input 1's EQ output.
    const unsigned int patch =
        PatchValue::setCategory(31, PatchValue::setSlotNo(3, PatchValue::setChannelNo(1, 0)));
    write("InputChannel/Gate/KeyIn/Source", 2, KVariant(patch));
    write("InputChannel/Gate/KeyIn/SourceSelect", 2, KVariant("OTHER POST EQ", 16));
    write("Mix/Comp/KeyIn/SourceSelect", 0, KVariant("SELF PRE EQ", 16));
    ASSERT_EQ(m_Patcher->parameterChanged(), 0);
    EXPECT_EQ(m_Pool->copyInfo(3, 2), Source(13, 1));
    EXPECT_EQ(m_Pool->copyInfo(36, 0), Source(33, 0));
    EXPECT_EQ(m_Pool->copyInfo(3, 1), Source(2, 1));
    // Only the patch changes: the select is read again with it.
    write("InputChannel/Gate/KeyIn/Source", 2,
          KVariant(PatchValue::setCategory(30, PatchValue::setSlotNo(3, PatchValue::setChannelNo(9, 0)))));
    ASSERT_EQ(m_Patcher->parameterChanged(), 0);
    EXPECT_EQ(m_Pool->copyInfo(3, 2), Source(2, 9));

    ASSERT_EQ(m_Pool->setData(2, 9, (uint8_t)111, false), 0);
    ASSERT_EQ(m_Pool->update(), 0);
    EXPECT_EQ(m_Pool->getMeterInfo(3)->getData(2), 111);
    EXPECT_EQ(m_Patcher->finalize(), 0);
}

}  // namespace
