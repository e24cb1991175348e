// The SCP meter addresses by product type and the values they copy out of
// the meter pool.
#include <gtest/gtest.h>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneSCP/OrvaneSCPMeter.h"
#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

// Runs each case once as an RV8 and once as a ZO5, on a meter object made new for that run. The
// fixture sets the product before initialize(), because the addresses offered depend on it, and
// puts RV8 back afterwards. One case goes from address text to index, to table index and back to
// text, then past the end; the other writes a byte into the shared meter pool and reads it back
// through an address. MeterText wraps a literal as the ScpString that the address lookup takes.
struct MeterText {
    explicit MeterText(const char* text) { (void)s.assignLatin1(text); }
    operator const SCP::ScpString&() const { return s; }
    SCP::ScpString s{64, "test"};
};

class ScpMeters : public ::testing::TestWithParam<ORVANE::ProductType> {
protected:
    void SetUp() override {
        setProduct(GetParam());
        ASSERT_EQ(meter.initialize(), 0);
    }
    void TearDown() override { setProduct(ORVANE::PRODUCT_RV8); }
    // The products expected to offer 17 of the 18 addresses; any other is expected to offer them
    // all.
    bool rv8() const { return GetParam() == ORVANE::PRODUCT_RV8 || GetParam() == ORVANE::PRODUCT_RV8S; }
    ORVANE::OrvaneSCPMeter meter;
};

TEST_P(ScpMeters, AddressesOfTheProduct) {
    EXPECT_EQ(meter.getAllAddressNum(), 18u);
    EXPECT_EQ(meter.getAddressNum(), rv8() ? 17u : 18u);
    uint32_t index = 99;
    EXPECT_EQ(meter.getIndexFromAddress(index, MeterText("MIXER:Current/FxRtnCh/PreEQ")),
              rv8() ? SCP::SCP_E_UNKNOWN_ADDRESS : 0);
    // Without PreEQ the later addresses move up one place, so PreFader is 6 on an RV8 and 7 on a
    // ZO5.
    ASSERT_EQ(meter.getIndexFromAddress(index, MeterText("MIXER:Current/FxRtnCh/PreFader")), 0);
    EXPECT_EQ(index, rv8() ? 6u : 7u);
    ASSERT_EQ(meter.getIndexFromAddress(index, MeterText("mixer:current/inch/prehpf")), 0);
    EXPECT_EQ(index, 0u);
    EXPECT_EQ(meter.getIndexFromAddress(index, MeterText("MIXER:Current/InCh/PreHPFx")), SCP::SCP_E_UNKNOWN_ADDRESS);
    // An index counts the product's own addresses, a table index all 18 rows: the RV8's last
    // index, 16, is row 17. One past the end gives 18 on either product.
    EXPECT_EQ(meter.getTableIndex(16), rv8() ? 17u : 16u);
    EXPECT_EQ(meter.getTableIndex(17), rv8() ? 18u : 17u);
    SCP::ScpString name(64, "test");
    ASSERT_EQ(meter.getAddress(name, meter.getAddressNum() - 1), 0);
    EXPECT_EQ(asString(name), "MIXER:Current/St/PostOn");
    EXPECT_EQ(meter.getAddress(name, meter.getAddressNum()), SCP::SCP_E_UNKNOWN_ADDRESS);
    SCP::ScpMeterAttrib attrib;
    EXPECT_EQ(meter.getAttrib(attrib, meter.getAddressNum()), SCP::SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(attrib.address, nullptr);
    const uint8_t* data = nullptr;
    // Starts nonzero to show that a failed read sets the count to 0.
    uint32_t count = 5;
    EXPECT_EQ(meter.getMeters(data, count, meter.getAddressNum()), SCP::SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(data, nullptr);
    EXPECT_EQ(count, 0u);
}

TEST_P(ScpMeters, InputValuesComeFromTheirPoolCategory) {
    const uint32_t inputs = (uint32_t)ORVANE::OrvaneChInfo::getInputAllChNum(false);
    const uint32_t category = ORVANE::OrvaneMeterPool::getCategory(0, 19);
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    ASSERT_EQ(pool.setData(category, 2, (uint8_t)77, false), 0);
    uint32_t index = 0;
    ASSERT_EQ(meter.getIndexFromAddress(index, MeterText("MIXER:Current/InCh/PreFader")), 0);
    SCP::ScpMeterAttrib attrib;
    ASSERT_EQ(meter.getAttrib(attrib, index), 0);
    EXPECT_EQ(attrib.num, inputs);
    EXPECT_EQ(attrib.type, SCP::ScpMeterAttrib::TYPE_LEVEL);
    const uint8_t* data = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(meter.getMeters(data, count, index), 0);
    // Ends the case before data[2] is read from a block of the wrong size.
    ASSERT_EQ(count, inputs);
    EXPECT_EQ(data[2], 77);
    (void)pool.clearAllData();
}

INSTANTIATE_TEST_SUITE_P(Products, ScpMeters, ::testing::Values(ORVANE::PRODUCT_RV8, ORVANE::PRODUCT_ZO5));

}  // namespace
}  // namespace orvanescptest
