// The collect and report tasks on the test clock: the profile, the up-time
// samples, the overall fault status, run modes, the save and export ticks,
// the discovery flag, the registered accessor, the check window and the
// power-on count of a restart.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/V2iHealthTasks.h"
#include "oswrap/oswrap.h"
#include "v2i_folder_fixture.h"

namespace {

using v2ifiles::WorkingFolder;

// A socket that is never opened, with the connection count the case sets.
class CountingSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return connections; }
    int32_t capacityOfConnection() override { return 2; }
    IVCom* getSession(int8_t) override { return nullptr; }
    uint32_t getRemainSendBuff() override { return 0; }
    bool isConnected() override { return false; }
    kerr_t receive(void*, uint32_t, uint32_t& length) override {
        length = 0;
        return 0;
    }
    kerr_t send(const void*, uint32_t, uint32_t& taken) override {
        taken = 0;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    int32_t connections = 0;
};

kerr_t noWakeup(unsigned short, unsigned char, unsigned int, unsigned int, unsigned int) { return 0; }

// The discovery library's status changes.
std::vector<uint8_t> g_discovery;
kerr_t fakeSetup(int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY*) {
    *id = 1;
    return 0;
}
kerr_t fakeOk() { return 0; }
kerr_t fakeClear(int32_t) { return 0; }
kerr_t fakeStatus(int32_t, uint8_t status) {
    g_discovery.push_back(status);
    return 0;
}
kerr_t fakeSubscribe(ksdp_subscriber_fn) { return 0; }
kerr_t fakeCount(uint32_t* count) {
    *count = 0;
    return 0;
}
kerr_t fakeHost(uint32_t, _KSDP_HOST_INFO*) { return (kerr_t)0x80000000; }
const ORVANE::OrvaneKSDPApi kFakeDiscovery = {fakeOk, fakeOk, fakeSetup, fakeClear, fakeStatus, fakeSubscribe,
                                              fakeCount, fakeHost};

std::string text(const KVariant& v) { return v.toString() != nullptr ? v.toString() : "<none>"; }

class V2iTasks : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        ASSERT_EQ(0, Get1SecCounter::getInstance().initialize(section));
        task.reset(new V2I::V2iServerTask());
        ASSERT_EQ(0, server != nullptr ? 0 : 1);
    }
    void TearDown() override {
        task.reset();
        if (server != nullptr) (void)SCP::destroyScpServer(server);
        (void)Get1SecCounter::getInstance().finalize();
        oswrap_test_Freeze1ms(0);
    }
    void serve() { ASSERT_EQ(0, task->onInitializeV2iServer(server, &socket, noWakeup)); }
    void ticks(unsigned n) {
        for (unsigned i = 0; i < n; ++i) {
            ASSERT_EQ(0, collect.onCyclicEventV2iCollect());
            if (task->isInitialized()) ASSERT_EQ(0, task->onCyclicEventV2iServer());
        }
    }
    KVariant row(uint32_t index, uint32_t first = 0, uint32_t second = 0) {
        KVariant v;
        EXPECT_EQ(0, task->parameterObject().store().getV2iParameter(255, index, first, second, v)) << index;
        return v;
    }
    void set(uint32_t index, const KVariant& v, uint32_t first = 0, uint32_t second = 0) {
        ASSERT_EQ(0, task->parameterObject().store().setV2iParameter(255, index, first, second, v)) << index;
    }

    WorkingFolder folder;
    V2I::V2iCriticalSection section;
    ORVANE::OrvaneFacadeCollection facades;
    V2I::V2iCollectTask collect{facades};
    CountingSocket socket;
    SCP::IScpServer* server = SCP::createScpServer(0);
    std::unique_ptr<V2I::V2iServerTask> task;
};

TEST_F(V2iTasks, TheProfileIsWrittenWhenTheThreadRuns) {
    serve();
    ORVANE::OrvaneProductInfo* product = ORVANE::OrvaneProductInfo::getInstance();
    product->test_SetEtherPort(ORVANE::ETHER_PORT_CONSOLE, "lo");
    for (ORVANE::ProductType type : {ORVANE::PRODUCT_RV8S, ORVANE::PRODUCT_NONE}) {
        product->test_SetProductType(type);
        ASSERT_EQ(0, collect.onChangeStatusV2iCollect());
        EXPECT_EQ("Velmor", text(row(0)));
        EXPECT_EQ(type == ORVANE::PRODUCT_NONE ? "RV8" : "RV8S", text(row(1)));
        EXPECT_EQ("", text(row(2))) << "the serial number is text";
        EXPECT_EQ("00:00:00:00:00:00", text(row(3)));
        EXPECT_EQ("V3.00a", text(row(7)));
        EXPECT_EQ("00:00:00:00:00:00", text(row(8)));
        EXPECT_EQ(1, row(18).toInt32());
    }
    const wchar_t* info = nullptr;
    ASSERT_EQ(0, task->accessor().deviceInfo()->getV2iDevInfo(10, &info));
    EXPECT_EQ(std::wstring(L"Velmor"), info);
    ASSERT_EQ(0, task->accessor().deviceInfo()->getV2iDevInfo(3, &info));
    EXPECT_EQ(std::wstring(L"V3.00a"), info);
}

TEST_F(V2iTasks, UpTimeFromTheFirstSampleAndTheOverallStatusAfterIt) {
    serve();
    set(122, KVariant(5000u));
    set(123, KVariant(7u));
    set(99, KVariant(3u), 0, 1);
    oswrap_test_Advance1ms(10000);
    ticks(100);
    EXPECT_EQ(7u, row(123).toUInt32()) << "no sample before tick 101";
    ticks(1);
    EXPECT_EQ(10u, row(123).toUInt32());
    EXPECT_EQ(5010u, row(122).toUInt32());
    EXPECT_EQ(5010u, row(152).toUInt32());
    ticks(50);
    EXPECT_EQ(0u, row(20).toUInt32());
    ticks(1);
    EXPECT_EQ(3u, row(20).toUInt32()) << "on the 52nd tick after the first sample";
}

// A health thread that starts again (a new counter binding, collect task
// and server task) adds its own seconds to the stored total, not those of
// the thread before again.
TEST_F(V2iTasks, ARestartAddsOnlyItsOwnSecondsToTheUpTime) {
    serve();
    set(122, KVariant(5000u));
    oswrap_test_Advance1ms(10000);
    ticks(101);
    ASSERT_EQ(5010u, row(122).toUInt32());
    ASSERT_EQ(0, task->parameterObject().runExportStatisticsDataEvent());
    ASSERT_EQ(0, Get1SecCounter::getInstance().finalize());
    task.reset();
    (void)SCP::destroyScpServer(server);
    server = SCP::createScpServer(0);
    task.reset(new V2I::V2iServerTask());
    ASSERT_EQ(0, Get1SecCounter::getInstance().initialize(section));
    V2I::V2iCollectTask next{facades};
    serve();
    ASSERT_EQ(5010u, row(122).toUInt32()) << "the stored total";
    oswrap_test_Advance1ms(4000);
    for (int i = 0; i < 101; ++i) {
        ASSERT_EQ(0, next.onCyclicEventV2iCollect());
        ASSERT_EQ(0, task->onCyclicEventV2iServer());
    }
    EXPECT_EQ(4u, row(123).toUInt32());
    EXPECT_EQ(5014u, row(122).toUInt32());
    EXPECT_EQ(5014u, row(152).toUInt32());
}

TEST_F(V2iTasks, RunModesAreTexts) {
    serve();
    const struct {
        uint32_t mode;
        kerr_t result;
        const char* text;
    } cases[] = {{2, 0, "diagnostics"}, {0, 0, "normal"}, {1, 0, "normal"}, {3, 0, "update"},
                 {4, (kerr_t)0x80000000, "update"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.result, collect.onChangeRunModeV2iCollect(c.mode)) << c.mode;
        EXPECT_EQ(c.text, text(row(19))) << c.mode;
    }
}

TEST_F(V2iTasks, SavesAndExportsOnTheirTicks) {
    serve();
    const unsigned when[6] = {2024, 1, 2, 3, 4, 5};
    ASSERT_EQ(0, task->accessor().addFaultStatusHistory(86, 0, 0, 2, when));
    ticks(49);
    EXPECT_FALSE(WorkingFolder::exists("velmor/v2i/fault0.csv"));
    ticks(1);
    EXPECT_TRUE(WorkingFolder::exists("velmor/v2i/fault0.csv"));
    ticks(249);
    EXPECT_FALSE(WorkingFolder::exists("velmor/v2i/sensor0.csv"));
    ticks(1);
    EXPECT_TRUE(WorkingFolder::exists("velmor/v2i/sensor0.csv"));
    ticks(2699);
    EXPECT_FALSE(WorkingFolder::exists("velmor/v2i/statistics0.dat"));
    ticks(1);
    EXPECT_TRUE(WorkingFolder::exists("velmor/v2i/statistics0.dat"));
}

TEST_F(V2iTasks, DiscoveryHearsWhenTheSecondConnectionOpens) {
    ORVANE::OrvaneKSDPResponder& responder = ORVANE::OrvaneKSDPResponder::getInstance();
    const ORVANE::OrvaneKSDPApi* previous = ORVANE::setKSDPApi(&kFakeDiscovery);
    ASSERT_EQ(0, responder.addService("_kpa-v2i", "", "RESPONDER"));
    ASSERT_EQ(0, responder.start());
    serve();
    g_discovery.clear();
    for (int connections : {1, 1, 2, 2, 1, 0}) {
        socket.connections = connections;
        ticks(1);
    }
    EXPECT_EQ((std::vector<uint8_t>{0, 1, 0, 0}), g_discovery);
    (void)responder.removeService("_kpa-v2i", "", "RESPONDER");
    (void)ORVANE::setKSDPApi(previous);
}

TEST_F(V2iTasks, TheFirstTaskKeepsTheAccessorUntilItGoes) {
    EXPECT_EQ(&task->accessor(), V2I::getInstalledV2iDataAccessor());
    {
        V2I::V2iServerTask second;
        EXPECT_EQ(&task->accessor(), V2I::getInstalledV2iDataAccessor());
    }
    EXPECT_EQ(&task->accessor(), V2I::getInstalledV2iDataAccessor());
    task.reset();
    EXPECT_EQ(nullptr, V2I::getInstalledV2iDataAccessor());
    EXPECT_EQ(&NullV2iDataAccessor::getInstance(), &V2I::V2iDataAccessor::current());
}

TEST_F(V2iTasks, ChangesWithinAWindowAreCheckedTwice) {
    EXPECT_EQ((kerr_t)0x80000000, task->onPendingEventV2iServer()) << "before the server";
    EXPECT_EQ((kerr_t)0x80000000, task->onCyclicEventV2iServer());
    serve();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, task->onMemChangeV2iServer());
        oswrap_test_Advance1ms(30);
        EXPECT_EQ(0, task->onPendingEventV2iServer());
    }
    EXPECT_EQ(1u, task->dirtyChecks()) << "one at once";
    oswrap_test_Advance1ms(10);
    EXPECT_EQ(0, task->onPendingEventV2iServer());
    EXPECT_EQ(2u, task->dirtyChecks()) << "one after the window";
    EXPECT_EQ(0, task->onPendingEventV2iServer());
    EXPECT_EQ(2u, task->dirtyChecks());
}

TEST_F(V2iTasks, EveryRestartCountsOnePowerOn) {
    serve();
    const unsigned first = row(121).toUInt32();
    for (unsigned restart = 1; restart <= 2; ++restart) {
        ASSERT_EQ(0, task->parameterObject().runExportStatisticsDataEvent());
        // The file just written is the newer one.
        WorkingFolder::stamp("velmor/v2i/statistics" + std::to_string(restart - 1) + ".dat", (int)restart);
        task.reset();
        (void)SCP::destroyScpServer(server);
        server = SCP::createScpServer(0);
        task.reset(new V2I::V2iServerTask());
        serve();
        EXPECT_EQ(first + restart, row(121).toUInt32()) << restart;
    }
}

}  // namespace
