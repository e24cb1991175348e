// The store under the threads that use it: four writers (monitor, statistics
// and device-status rows, fault events) while a fifth takes the fault
// history, as the report server does. Every write must land exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "v2i_fixture.h"

using namespace v2itest;

// Each writer adds 1 to an element of its own, kSwitchOdometer (w, 0), and to element 40, which
// all four share. A lost update shows as less than 2000 in the first or less than 4 * 2000 = 8000
// in the second.
TEST(V2iStoreThreads, WritersAndAHistoryTakerShareTheStore) {
    auto store = makeStore();
    ASSERT_EQ(0, store->startStatistics());
    constexpr int kWriters = 4;
    constexpr int kWrites = 2000;
    std::atomic<bool> writing{true};
    std::atomic<int> failures{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&, w] {
            for (int i = 0; i < kWrites; ++i) {
                if (store->setV2iParameter(255, kSwitchOdometer, (uint32_t)w, 0, KVariant(1u)) != 0) ++failures;
                if (store->setV2iParameter(255, kSwitchOdometer, 40, 0, KVariant(1u)) != 0) ++failures;
                // With i below 2000 the values run from 2000 to 3999. The test expects each write
                // to count once in some bin of kIntTempFreqDist.
                if (store->setV2iParameter(255, kIntTemp, 0, 0, KVariant(2000 + (i % 3000))) != 0) ++failures;
                if (store->setV2iParameter(255, kDevFault, 0, 0, KVariant((unsigned)(i % 4))) != 0) ++failures;
                (void)store->addV2iFaultStatusHistory(255, kBatteryFault, 0, 0, KVariant((unsigned)(i % 2)),
                                                      eventInfo());
                KVariant v;
                (void)store->getV2iParameter((uint8_t)(w % 2), kIntTemp, 0, 0, v);
            }
        });
    std::thread taker([&] {
        std::vector<V2I::FaultStatus> taken;
        while (writing.load()) {
            (void)store->getFaultStatusHistoryData(taken);
            std::this_thread::yield();
        }
    });
    // The flag falls only after the writers have ended, and before the taker's join, which would
    // otherwise never return.
    for (std::thread& t : writers) t.join();
    writing = false;
    taker.join();

    EXPECT_EQ(0, failures.load());
    for (int w = 0; w < kWriters; ++w) EXPECT_EQ(kWrites, readInt(*store, 255, kSwitchOdometer, (uint32_t)w, 0));
    EXPECT_EQ(kWriters * kWrites, readInt(*store, 255, kSwitchOdometer, 40, 0));
    // The bins are summed because the test fixes their total, 8000, and not how the values spread
    // over them.
    int counted = 0;
    for (uint32_t k = 0; k < 8; ++k) counted += readInt(*store, 255, kIntTempFreqDist, 0, k);
    EXPECT_EQ(kWriters * kWrites, counted);
}
