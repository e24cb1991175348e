// A reader, a writer and an importer thread, each through its own facade,
// while the GUI thread polls the model: the writes reach the observers only
// through notify(), and the store's locks keep the threads apart (run under
// ThreadSanitizer as well).
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "ModelFramework/TempModelData.h"
#include "model_fixture.h"

using namespace ModelFramework;
using namespace modeltest;

// The test body is the GUI thread: it owns the model object and the observer and makes the
// notify() calls, while three threads work through the facades.
TEST(ModelThreads, ReaderWriterAndImporterThroughTheirFacades) {
    ModelConsole console;
    const std::vector<unsigned int> level = console.address("Mixing", "InputChannel:4/Level:0");
    const unsigned int d = 5;
    Recorder observer;
    IModelData* data = nullptr;
    ASSERT_EQ(console.core("Mixing").getModelData(data, level.data(), level.size()), 0);
    // The observer is registered before the writer starts, so the last notify() below has a change
    // to report even if the polling loop caught none.
    ASSERT_EQ(data->registerObserver(observer), 0);
    const std::thread::id gui = std::this_thread::get_id();
    std::atomic<int> foreignCalls{0};
    observer.onChange = [&] {
        if (std::this_thread::get_id() != gui) ++foreignCalls;
    };

    constexpr int kRounds = 150;
    std::atomic<int> running{3};
    // Runs work between getFacade and releaseFacade. An ASSERT inside work returns only from that
    // lambda, so the facade is still released and running still drops.
    auto withFacade = [&](const char* name, const std::function<void(DeviceControl::IFacade&)>& work) {
        DeviceControl::IFacade* facade = nullptr;
        ASSERT_EQ(console.broker.getFacade(&facade, name, true, 6, 1, 0), 0);
        work(*facade);
        EXPECT_EQ(console.broker.releaseFacade(&facade, name), 0);
        --running;
    };
    // The address splits into level[0] and the range of d = 5 entries after it, so level must hold
    // at least 6 entries.
    std::thread writer(withFacade, "Mixing", [&](DeviceControl::IFacade& f) {
        for (int i = 1; i <= kRounds; ++i)
            EXPECT_GE(f.setPrmFast(KVariant(i), "Mixing", level.data() + 1, level.data() + d + 1, level[0], 0, 0, 0, 0,
                                   nullptr),
                      0);
    });
    std::thread reader(withFacade, "Mixing", [&](DeviceControl::IFacade& f) {
        int previous = 0;
        for (int i = 0; i < kRounds; ++i) {
            KVariant v;
            EXPECT_GE(f.getPrmFast(&v, nullptr, "Mixing", level.data() + 1, level.data() + d + 1, level[0], 0), 0);
            // Equality passes too, because the reader may see one value several times between two
            // writes.
            EXPECT_GE(v.toInt32(), previous);  // the writer only counts up
            previous = v.toInt32();
        }
    });
    std::thread importer(withFacade, "Setup", [&](DeviceControl::IFacade& f) {
        std::vector<unsigned char> image(4096);
        // 150 / 3 = 50 round trips; size, filled by the export, limits the import to the part of
        // the 4096-byte buffer in use.
        for (int i = 0; i < kRounds / 3; ++i) {
            unsigned int size = 0;
            ASSERT_GE(f.exportData(image.data(), &size, (unsigned int)image.size(), "Setup", nullptr, 0, nullptr, 0, 0,
                                   0, 0, 0, nullptr),
                      0);
            EXPECT_GE(f.importData(image.data(), size, nullptr, 0, "Setup", nullptr, 0, nullptr, 0, 0, 0, 0, nullptr),
                      0);
        }
    });
    while (running > 0) {
        console.core("Mixing").notify();
        console.core("Setup").notify();
        std::this_thread::yield();
    }
    writer.join();
    reader.join();
    importer.join();
    // A write may land after the loop's last notify(); this call delivers it before the observer
    // is checked.
    console.core("Mixing").notify();
    EXPECT_EQ(foreignCalls, 0);
    ASSERT_FALSE(observer.reasons.empty());
    EXPECT_EQ(data->value().toInt32(), kRounds);
    data->unregisterObserver(observer);
    data->release();
}
