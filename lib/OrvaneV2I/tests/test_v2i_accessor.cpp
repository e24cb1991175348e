// The health accessor: the null model callers get without a server task,
// an installed model reached by the console services' calls, its
// withdrawal, the time stamps of fault events, and the one-second counter.
#include <gtest/gtest.h>

#include <vector>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "klib/OSSupportTime.h"
#include "oswrap/oswrap.h"

namespace {

// A model as the report server task holds it.
struct InstalledModel {
    // The store and both info objects are filled before the accessor is installed, so nothing
    // reaches a half-built model through it.
    InstalledModel() {
        EXPECT_EQ(0, store.allocateDataArea());
        EXPECT_EQ(0, store.initializeCacheData());
        EXPECT_EQ(0, deviceInfo.initializeCacheData());
        EXPECT_EQ(0, meterInfo.initializeCacheData());
        accessor.install();
    }
    V2I::V2iParameterInfo store;
    V2I::V2iDeviceInfo deviceInfo;
    V2I::V2iMeterInfo meterInfo;
    // Declared last and therefore destroyed first: the accessor withdraws itself while the three
    // objects it points to still exist.
    V2I::V2iDataAccessor accessor{&deviceInfo, &store, &meterInfo};
};

TEST(V2iAccessor, WithoutAServerTaskEveryCallReachesTheNullModel) {
    V2I::V2iDataAccessor& current = V2I::V2iDataAccessor::current();
    EXPECT_EQ(&NullV2iDataAccessor::getInstance(), &current);
    EXPECT_TRUE(NullV2iDataAccessor::isCreated());
    V2I::IR2dParameterAccess* model = current.parameterInfo();
    ASSERT_NE(nullptr, model);
    // The null model answers 0 to a write and drops it, which the invalid value read back below
    // shows.
    EXPECT_EQ(0, model->setV2iParameter(255, 27, 0, 0, KVariant(4700)));
    KVariant value;
    EXPECT_EQ(0, model->getV2iParameter(255, 27, 0, 0, value));
    EXPECT_FALSE(value.isValid());
    EXPECT_EQ(0, V2I::addV2iFaultStatusHistory((V2I::ER2dAddressIndex)75, 0, 0, KVariant(2u)));
    EXPECT_EQ(0, addV2iFaultStatusHistory(75, 0, 0, 2));
    EXPECT_EQ(0, V2I::getV2iDataAccessor().setV2iParameter(255, 27, 0, 0, 4700));
    std::vector<V2I::FaultStatus> history;
    ASSERT_EQ(0, static_cast<V2I::V2iParameterInfo*>(model)->getFaultStatusHistoryData(history));
    for (const V2I::FaultStatus& f : history) EXPECT_FALSE(f.inUse);

    // The null device information answers 0 without touching the caller's pointer, so the text set
    // beforehand must survive; the meter levels below are checked in the same way.
    const wchar_t* text = L"kept";
    EXPECT_EQ(0, current.deviceInfo()->getV2iDevInfo(9, &text));
    EXPECT_STREQ(L"kept", text);
    uint8_t levels[150] = {7};
    EXPECT_EQ(0, current.meterInfo()->getV2iMeterLevels(0, levels));
    EXPECT_EQ(7, levels[0]);
}

TEST(V2iAccessor, AnInstalledModelTakesTheConsoleServicesWritesUntilItGoes) {
    {
        InstalledModel model;
        EXPECT_EQ(&model.accessor, &V2I::getV2iDataAccessor());
        EXPECT_EQ(&model.accessor, &V2I::V2iDataAccessor::current());
        // Written through the global accessor and read from the model's own store, which proves
        // the call arrived there.
        ASSERT_EQ(0, V2I::getV2iDataAccessor().setV2iParameter(255, 27, 0, 0, 4700));
        KVariant value;
        ASSERT_EQ(0, model.store.getV2iParameter(255, 27, 0, 0, value));
        EXPECT_EQ(4700, value.toInt32());
    }
    // The model went out of scope with the block, so the null model is current again and the write
    // below is accepted without effect.
    EXPECT_EQ(&NullV2iDataAccessor::getInstance(), &V2I::V2iDataAccessor::current());
    EXPECT_EQ(0, V2I::getV2iDataAccessor().setV2iParameter(255, 27, 0, 0, 1));

    // A withdrawal never takes out an accessor installed after it.
    InstalledModel first;
    {
        // Installing the second replaces the first, so the first's withdrawal must notice that it
        // is no longer the registered one.
        InstalledModel second;
        first.accessor.withdraw();
        EXPECT_EQ(&second.accessor, &V2I::getV2iDataAccessor());
    }
    // When the second goes, the null model follows; the first is not put back although it still
    // exists.
    EXPECT_EQ(&NullV2iDataAccessor::getInstance(), &V2I::V2iDataAccessor::current());
}

TEST(V2iAccessor, AFaultEventIsStampedWithTheModelsCountsAndTheLocalDate) {
    InstalledModel model;
    // Rows 121 and 122 feed the stamp: 7 must come back as the power-on count and 86400 as the
    // relative seconds.
    ASSERT_EQ(0, model.store.getParameterDataBlock(0, 121)->set(0, 0, 0, KVariant(7u)));
    ASSERT_EQ(0, model.store.getParameterDataBlock(0, 122)->set(0, 0, 0, KVariant(86400u)));
    ASSERT_EQ(0, OSSUPPORT::SetLocalDateTime(2026, 12, 24, 18, 30, 15));
    // The first form reports value 2 and the second reports 0 for the same address. Both must add
    // an entry, so two slots are in use at the end.
    for (int form = 0; form < 2; ++form) {
        const kerr_t r = form == 0 ? addV2iFaultStatusHistory(75, 0, 0, 2)
                                   : V2I::addV2iFaultStatusHistory((V2I::ER2dAddressIndex)75, 0, 0, KVariant(0u));
        ASSERT_EQ(0, r) << form;
    }
    std::vector<V2I::FaultStatus> history;
    ASSERT_EQ(0, model.store.getFaultStatusHistoryData(history));
    int used = 0;
    for (const V2I::FaultStatus& f : history) {
        // The history also returns unused slots, which carry no stamp to check.
        if (!f.inUse) continue;
        ++used;
        EXPECT_EQ(1, f.info.time.valid);
        // Years count from 1900 and months from 0, so 2026 gives 126 and December gives 11.
        EXPECT_EQ(126, f.info.time.year);
        EXPECT_EQ(11, f.info.time.month);
        EXPECT_EQ(24, f.info.time.day);
        EXPECT_EQ(18, f.info.time.hour);
        EXPECT_EQ(7, f.info.time.powerOnCount);
        EXPECT_EQ(86400u, f.info.time.relativeSeconds);
        EXPECT_EQ(0u, f.info.length);
    }
    EXPECT_EQ(2, used);  // appeared, then cleared

    V2I::AdditionalInfo info{};
    ASSERT_EQ(0, V2I::getV2iAdditionalInfo(info));
    EXPECT_EQ(11, info.time.month);
}

TEST(V2iOneSecondCounter, CarriesTheRemainderAndSurvivesFinalize) {
    // With the clock frozen the count moves just by the steps made below, so the results are
    // exact.
    oswrap_test_Freeze1ms(1);
    Get1SecCounter& counter = Get1SecCounter::getInstance();
    // The counter is a singleton, so this holds as long as no earlier test leaves it bound.
    EXPECT_FALSE(counter.isValid());
    // Two bindings, as two health threads one after the other: each counts
    // from 0, and after its end its last count stays readable.
    for (int binding = 0; binding < 2; ++binding) {
        SCOPED_TRACE(binding);
        V2I::V2iCriticalSection section;
        ASSERT_EQ(0, counter.initialize(section));
        EXPECT_TRUE(counter.isValid());
        EXPECT_EQ(0u, V2I::get1SecCount());
        oswrap_test_Advance1ms(2500);
        EXPECT_EQ(2u, counter.getCount());
        oswrap_test_Advance1ms(600);
        // 2500 ms gave 2 seconds and left 500 ms; with 600 more that is 1100 ms and a third
        // second. Dropping the remainder would leave the count at 2.
        EXPECT_EQ(3u, counter.getCount());
        ASSERT_EQ(0, counter.finalize());
        oswrap_test_Advance1ms(5000);
        // The 5000 ms passed after finalize and must not count.
        EXPECT_EQ(3u, counter.getCount());
        EXPECT_FALSE(counter.isValid());
    }
    // Ends the freeze, so later tests do not inherit a standing clock.
    oswrap_test_Freeze1ms(0);
}

}  // namespace
