// The meter lib (meter kinds, metering points, segments lit from the meter
// pool) and the list of held SEL keys.
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIMeterLib.h"
#include "UI/HUIEntity/HUILed.h"
#include "UI/HUISystem/System/HUIEntity.h"
#include "panel_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::OrvaneHUIMeterLib;

namespace {

// An LED row of a given length, registered under a path of its own (the
// board of this console has none).
class MeterTestLedRow : public HUISYSTEM::IUnknownElement, public HUISYSTEM::ILEDsElement {
public:
    // The row starts with its segments at 0, which lit() counts as dark.
    explicit MeterTestLedRow(unsigned long size) : colours(size, 0u) {}
    kerr_t queryInterface(const char* name, HUISYSTEM::IHUIElement*& out) override {
        // The cast picks the LED base of this object, whose address may differ from that of the
        // other base. Other interface names get a null pointer and a failure.
        out = strcmp(name, "ILEDsElement") == 0 ? static_cast<HUISYSTEM::ILEDsElement*>(this) : nullptr;
        return out ? 0 : (kerr_t)0x80000002;
    }
    // Observers are accepted but not stored, so the row never reports a change; the tests read its
    // colours directly.
    kerr_t registerObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t unregisterObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t registerSecondObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    kerr_t unregisterSecondObserver(HUISYSTEM::IHUIElementObserver&) override { return 0; }
    unsigned long staticSize() const override { return colours.size(); }
    kerr_t setColors(const Expression::ColorFormat* c, unsigned long n) override {
        // The copy ends at the shorter of n and the row, so a longer pattern cannot write past the
        // vector.
        for (unsigned long i = 0; i < n && i < colours.size(); ++i) colours[i] = c[i];
        return 0;
    }
    kerr_t getColors(Expression::ColorFormat* c, unsigned long n) const override {
        for (unsigned long i = 0; i < n && i < colours.size(); ++i) c[i] = colours[i];
        return 0;
    }
    kerr_t setLedsCtrlGoup(unsigned char) override { return 0; }

    // The lit segments, as indices.
    std::vector<int> lit() const {
        std::vector<int> out;
        // A segment counts as lit only at the full value with all bits set; another colour would
        // be left out of the list.
        for (size_t i = 0; i < colours.size(); ++i)
            if (colours[i] == 0xFFFFFFFFu) out.push_back((int)i);
        return out;
    }
    std::vector<Expression::ColorFormat> colours;
};

class MeterLib : public ::testing::Test {
protected:
    void SetUp() override {
        // The row must be registered first, because the indicator is initialized with its path.
        ASSERT_EQ(HUISYSTEM::_registElements("METERTEST", "Meter1", {&row}), 0);
        ASSERT_EQ(indicator.initialize("METERTEST/Meter1", 0), 0);
        ASSERT_EQ(indicator.setEnabled(true), 0);
        // Entry n lights n / 20 segments (0 to 12).
        for (int b = 0; b < 256; ++b) table[b] = (signed char)(b / 20 > 12 ? 12 : b / 20);
    }
    void TearDown() override { (void)HUISYSTEM::_unregistElements("METERTEST"); }

    MeterTestLedRow row{12};
    HUISYSTEM::HUIIndicator indicator{nullptr};
    signed char table[256];
};

}  // namespace

TEST(MeterLibKinds, CategoriesGiveTheirMeterKindAndOthersNone) {
    const struct {
        // Eight categories have a kind of their own, and 26 is the answer for the ones without,
        // such as 0, 7 and 12.
        int category;
        unsigned int kind;
    } rows[] = {{3, 0}, {5, 1}, {6, 2}, {9, 3}, {14, 4}, {15, 5}, {13, 6}, {11, 7}, {7, 26}, {0, 26}, {12, 26}};
    for (const auto& r : rows)
        EXPECT_EQ(OrvaneHUIMeterLib::getInstance()->getMeterKind(OrvaneChInfo(r.category, 0, false)), r.kind)
            << r.category;
}

TEST(MeterLibPoints, TheSetupSettingChoosesThePoint) {
    huitest::PanelStore store;
    ASSERT_TRUE(store.ok);
    MMSFUNC::FieldCollectionForKR fields;
    // The assertions inside return only from the lambda, so the test goes on after a failed
    // setting.
    auto setPoint = [&](const char* path, unsigned int value) {
        MMSFUNC::MMSAddress a;
        ASSERT_GE(a.setAddress(&fields, 3, "Setup", path), 0) << path;
        ASSERT_GE(a.setValue(KVariant(value), 0, 1, 0, 0, 0), 0) << path;
    };
    OrvaneHUIMeterLib* lib = OrvaneHUIMeterLib::getInstance();
    const OrvaneChInfo input(3, 0, false), aux(9, 0, false), monitor(11, 0, false);
    // Input and output get different settings, so a lookup that reads the wrong one gives a wrong
    // point.
    setPoint("Meter/Input/Point", 0);
    setPoint("Meter/Output/Point", 2);
    EXPECT_EQ(lib->getMeterPoint(input), 2u);
    // The monitor's 19 comes from neither setting: input 0 gives 2 here and output 2 gives 20.
    EXPECT_EQ(lib->getMeterPoint(monitor), 19u) << "a monitor reads no setting";
    // The descriptors limit the setting to 0 to 2.
    const struct { unsigned int setting, point; } rows[] = {{0, 4}, {1, 19}, {2, 20}};
    for (const auto& r : rows) {
        setPoint("Meter/Output/Point", r.setting);
        EXPECT_EQ(lib->getMeterPoint(aux), r.point) << r.setting;
    }
    setPoint("Meter/Input/Point", 1);
    // The same setting value means different points by group: 0 is point 2 for an input but 4 for
    // an aux, while 1 is 19 for both.
    EXPECT_EQ(lib->getMeterPoint(input), 19u);
}

TEST_F(MeterLib, LevelAndPeakLightTheirSegments) {
    OrvaneHUIMeterLib* lib = OrvaneHUIMeterLib::getInstance();
    // Level entry 5 (bytes 100..119), peak entry 9 (180..199), peak entry 0.
    ASSERT_EQ(lib->setMeterData(indicator, table, 12, 100, 180, true), 0);
    // The level fills the first five segments, indices 0 to 4. The peak entry 9 lights a single
    // segment at index 9 - 1 = 8, and the gap between stays dark.
    EXPECT_EQ(row.lit(), (std::vector<int>{0, 1, 2, 3, 4, 8}));
    // Peak byte 10 has entry 0, which lights no segment; taking 1 from it without a check would
    // give index -1.
    ASSERT_EQ(lib->setMeterData(indicator, table, 12, 100, 10, true), 0);
    EXPECT_EQ(row.lit(), (std::vector<int>{0, 1, 2, 3, 4}));
    // The last argument turns the peak off, so byte 180 has no effect here.
    ASSERT_EQ(lib->setMeterData(indicator, table, 12, 100, 180, false), 0);
    EXPECT_EQ(row.lit(), (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(MeterLib, EntriesBeyondTheSegmentCountAreClamped) {
    signed char wild[256];
    // The lower half of the table is below 0 and the upper half far above 12, so byte 10 tests one
    // limit and byte 200 the other.
    for (int b = 0; b < 256; ++b) wild[b] = b < 128 ? (signed char)-3 : (signed char)100;
    OrvaneHUIMeterLib* lib = OrvaneHUIMeterLib::getInstance();
    ASSERT_EQ(lib->setMeterData(indicator, wild, 12, 200, 200, true), 0);
    EXPECT_EQ(row.lit().size(), 12u) << "every segment, nothing past the row";
    ASSERT_EQ(lib->setMeterData(indicator, wild, 12, 10, 10, true), 0);
    EXPECT_TRUE(row.lit().empty());
    // With no segments to fill the call still succeeds; only its result is checked.
    ASSERT_EQ(lib->setMeterData(indicator, wild, 0, 200, 200, true), 0) << "an empty pattern";
}

TEST_F(MeterLib, PoolBytesAndStereoPairsShowTheLouder) {
    ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
    // Slot 1 keeps held peaks, slot 0 does not.
    ASSERT_EQ(pool.setData(1u, 2u, (uint8_t)40, false), 0);
    ASSERT_EQ(pool.setData(1u, 3u, (uint8_t)60, false), 0);
    OrvaneHUIMeterLib* lib = OrvaneHUIMeterLib::getInstance();
    // The two number pairs are slot and position: 1, 2 holds 40 and 1, 3 holds 60. The larger byte
    // decides, and 60 / 20 = 3.
    ASSERT_EQ(lib->viewStereoMeter(indicator, table, 12, 1, 2, 1, 3, false), 0);
    EXPECT_EQ(row.lit(), (std::vector<int>{0, 1, 2})) << "60 lights 3";
    ASSERT_EQ(lib->viewMeter(indicator, 1, 2, table, 12, false), 0);
    EXPECT_EQ(row.lit(), (std::vector<int>{0, 1})) << "40 lights 2";
    // Outside the pool, an empty slot or a position past the slot: nothing.
    for (unsigned int slot : {pool.slotCount(), pool.slotCount() + 5}) {
        // The row is still lit from the call before, so an empty result in the first pass shows
        // that an unknown slot darkens the meter and does not leave the old level standing.
        ASSERT_EQ(lib->viewMeter(indicator, slot, 0, table, 12, true), 0);
        EXPECT_TRUE(row.lit().empty());
    }
    ASSERT_EQ(lib->viewMeter(indicator, 1, 1000, table, 12, true), 0);
    EXPECT_TRUE(row.lit().empty());
    // The pool is one shared instance, so its bytes are cleared for the tests that run after this
    // one.
    ASSERT_EQ(pool.clearAllData(), 0);
}

TEST(SubLevelLink, HeldKeysAreCountedByNumber) {
    ORVANE::OrvaneHUISubLevelLink* link = ORVANE::OrvaneHUISubLevelLink::getInstance();
    // The list is a shared instance too and may hold keys from earlier tests.
    ASSERT_EQ(link->reset(), 0);
    // These values lie just outside the accepted numbers: 97 and 144 are taken below, 96 and 145
    // are not, and 149 is taken between the refused 148 and 150.
    for (unsigned char refused : {96, 145, 148, 150, 0, 255})
        EXPECT_EQ(link->addList(refused), (kerr_t)0x80000000) << (int)refused;
    EXPECT_FALSE(link->isUnlinked());
    EXPECT_EQ(link->addList(149), 0);
    EXPECT_EQ(link->removeList(149), 0);
    EXPECT_EQ(link->addList(97), 0);
    EXPECT_EQ(link->addList(144), 0);
    EXPECT_EQ(link->removeList(97), 0);
    EXPECT_EQ(link->removeList(144), 0);
    EXPECT_FALSE(link->isUnlinked());
    EXPECT_EQ(link->addList(100), 0);
    // The same key is entered twice, and one removal takes out one entry only, so adds and removes
    // have to be paired.
    EXPECT_EQ(link->addList(100), 0);
    EXPECT_EQ(link->removeList(100), 0);
    EXPECT_TRUE(link->isUnlinked()) << "one of the two entries is left";
    // Removing a key that is not in the list counts as success, so a release without a matching
    // press does no harm.
    EXPECT_EQ(link->removeList(120), 0) << "a key not held";
    EXPECT_EQ(link->reset(), 0);
    EXPECT_FALSE(link->isUnlinked());
}
