// "Bex" in a console start-up: its thread rules, the synchronisation between
// the console's store and the device caches, and a device session end to
// end against a simulated rack. Every case runs again in a network
// namespace of its own (one case per process, loopback up).
#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>

#include "KSDP/tests/netns_util.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/tests/bex_device_simulator.h"
#include "bex_thread_fixture.h"
#include "oswrap/oswrap.h"

namespace {

using namespace ORVANE;
using bexthread::deviceRecord;

const char* kInside = "RV8_BEX_THREAD_INSIDE";

class BexThread : public bexthread::BexThreadTest {
protected:
    void SetUp() override {
        if (getenv(kInside) == nullptr) {
            m_outside = true;
            return;
        }
        BexThreadTest::SetUp();
        ASSERT_EQ(0, vsock_wrappedSocketInitModule());
    }
    void TearDown() override {
        if (m_outside) return;
        BexThreadTest::TearDown();
        (void)vsock_wrappedSocketEndModule();
    }
    // True when this run only started the case inside its namespace.
    bool elsewhere() {
        if (!m_outside) return false;
        const char* unshare = netnstest::namespaceCommand();
        if (unshare == nullptr) {
            m_skipped = true;
            return true;
        }
        const std::string name = std::string(::testing::UnitTest::GetInstance()->current_test_info()->test_suite_name()) +
                                 "." + ::testing::UnitTest::GetInstance()->current_test_info()->name();
        EXPECT_EQ(0, netnstest::runInside(unshare, kInside, name, "ip link set lo up"))
            << "the run inside the namespace failed (its output is above)";
        return true;
    }
    void inBex(std::function<void()> body) { m_bex->runInThread(std::move(body)); }
    ScpClientController& controller() { return m_bex->controller(); }
    uint32_t sessionState(uint32_t i) {
        uint32_t s = 99;
        inBex([&] { s = controller().manager().session(i)->state; });
        return s;
    }
    bool waitState(uint32_t i, uint32_t state, int ms) {
        return tmstest::waitFor([&] { return sessionState(i) == state; }, ms);
    }
    int32_t gain(unsigned int port) { return read(1, "Dante/InputPort/HeadAmp/Gain", port).toInt32(); }

    bool m_outside = false;
    bool m_skipped = false;
};

#define BEX_ELSEWHERE()                                                             \
    do {                                                                            \
        if (elsewhere()) {                                                          \
            if (m_skipped) GTEST_SKIP() << "these cases need a network namespace"; \
            return;                                                                 \
        }                                                                           \
    } while (0)

TEST_F(BexThread, OnAnotherProductNothingRuns) {
    BEX_ELSEWHERE();
    startWithBex(5);
    ASSERT_TRUE(bexHasFacades());
    bool timer = true;
    uint16_t task = 1;
    inBex([&] {
        timer = m_bex->getTimerManager().getTimer(ScpClientController::TIMER_CYCLE).isValid();
        task = controller().taskId();
    });
    EXPECT_FALSE(timer);
    EXPECT_EQ(0, task);
    TMS::AbstractMessage m;
    ASSERT_EQ(0, m.initialize(TMS::MSG_TYPE_USER, 0));
    (void)m.addData("CommandName", "Connect");
    ASSERT_EQ(0, m.sendWithWaiting(*m_bex));
    bool listening = true;
    inBex([&] { listening = OrvaneKSDPListener::getInstance().find("_kpa-scp", "lo", "LISTENER") >= 0; });
    EXPECT_FALSE(listening);
}

TEST_F(BexThread, StoreChangesPassOnAtOnceAndOnceMoreAfterFiftyMs) {
    BEX_ELSEWHERE();
    startWithBex();
    ASSERT_TRUE(bexHasFacades());
    // From here the thread's timers come as the case moves the clock.
    holdClock();
    const auto served = [&] { inBex([] {}); };
    const auto followUpDue = [&] {
        bool running = true;
        inBex([&] { running = m_bex->getTimerManager().getTimer(ScpClientController::TIMER_CHANGES).isRunning(); });
        return running;
    };
    // Quiet first: the start-up's own changes are through, their follow-up
    // pass with them.
    size_t seen = 0;
    for (int i = 0; i < 50 && (followUpDue() || i == 0 || m_bex->passes().size() != seen); ++i) {
        seen = m_bex->passes().size();
        ASSERT_TRUE(tmstest::stepHeldClock(200, served)) << "the timer task stalled";
    }
    ASSERT_FALSE(followUpDue());
    m_bex->clearPasses();
    for (int i = 0; i < 3; ++i) ASSERT_EQ(0, m_bex->sendEvent(ScpClientController::EVENT_MMS_CHANGED));
    // The first at once; the other two wait for the follow-up.
    ASSERT_TRUE(tmstest::waitFor([&] { return m_bex->passes().size() == 1 && followUpDue(); }));
    const uint32_t first = m_bex->passes()[0];
    // Served on the thread's next timer tick after 50 ms: its ticks come every
    // 100 ms, and the timer task's on a 10 ms grid of its own.
    ASSERT_TRUE(tmstest::stepHeldClock(49, served));
    EXPECT_EQ(1u, m_bex->passes().size()) << "the follow-up came before its 50 ms";
    ASSERT_TRUE(tmstest::stepHeldClock(100 + 10 + 1, served));
    std::vector<uint32_t> passes = m_bex->passes();
    ASSERT_EQ(2u, passes.size());
    EXPECT_GE(passes[1] - first, 50u);
    EXPECT_LE(passes[1] - first, 50u + 100u + 10u);
    // One follow-up for the three: the timer is not started again.
    ASSERT_TRUE(tmstest::stepHeldClock(500, served));
    EXPECT_EQ(2u, m_bex->passes().size());
    EXPECT_FALSE(followUpDue());
}

TEST_F(BexThread, RunModeOneDropsTicksButNotConnect) {
    BEX_ELSEWHERE();
    startWithBex();
    ASSERT_TRUE(bexHasFacades());
    publish("RunMode", 1);
    ASSERT_TRUE(tmstest::waitFor([&] {
        unsigned int mode = 0;
        inBex([&] { mode = controller().runMode(); });
        return mode == 1;
    }));
    uint16_t before = 0, after = 0;
    inBex([&] { before = controller().presenceTicks(); });
    // Diagnosis: 400 ms show that no presence tick is sent (a span, not a
    // wait for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    inBex([&] { after = controller().presenceTicks(); });
    EXPECT_EQ(before, after);

    const auto command = [&](const char* name) {
        TMS::AbstractMessage m;
        ASSERT_EQ(0, m.initialize(TMS::MSG_TYPE_USER, 0));
        (void)m.addData("CommandName", name);
        ASSERT_EQ(0, m.sendWithWaiting(*m_bex));
    };
    const auto listening = [&] {
        bool on = false;
        inBex([&] { on = OrvaneKSDPListener::getInstance().find("_kpa-scp", "lo", "LISTENER") >= 0; });
        return on;
    };
    EXPECT_FALSE(listening());
    command("Connect");
    EXPECT_TRUE(listening());
    command("Disconnect");
    EXPECT_FALSE(listening());
}

TEST_F(BexThread, ConsoleAndDeviceValuesMeetInTheCaches) {
    BEX_ELSEWHERE();
    startWithBex();
    ASSERT_TRUE(bexHasFacades());
    write(7, "Dante/Config/DeviceLabel", 0, KVariant("RV8-Self", 64));
    write(3, "Dante/RemoteDevice/WithRecall", 2, KVariant((unsigned char)1));
    patch(2, 0xA1, "Bex2412-C2", 6);
    patch(4, 0xA1, "Bex2412-C2", 6);
    patch(5, 0xA1, "Bex2412-C2", 7);
    patch(6, 0xB0, "Bex2412-C2", 1, "RV8-Self");
    ASSERT_TRUE(tmstest::waitFor([&] {
        bool ready = false;
        inBex([&] {
            ScpClientManager& m = controller().manager();
            ready = m.session(2)->registered == 1 && m.session(5)->registered == 1 && m.session(6)->registered == 1;
        });
        return ready;
    }));
    // Head amps of racks are enabled, except on a port patched from the console itself.
    ASSERT_TRUE(tmstest::waitFor([&] {
        return read(7, "Dante/RemoteDevice/HeadAmp/Enable", 2).toUInt32() == 1 &&
               read(7, "Dante/RemoteDevice/HeadAmp/Enable", 6).toUInt32() == 0;
    }));
    EXPECT_EQ(0u, read(7, "Dante/RemoteDevice/HeadAmp/Enable", 0).toUInt32());

    // Console to device: 2550 on port 2 reaches channel 6 of the device as 25.
    const auto cached = [&](uint32_t x) {
        KVariant v;
        inBex([&] {
            SCP::Direction d = SCP::DIRECTION_NONE;
            bool changed = false;
            (void)controller().manager().session(2)->paramCacheAccessor->getCacheValue(v, d, changed, 0, 3, x, 0,
                                                                                       false);
        });
        return v.toInt32();
    };
    write(1, "Dante/InputPort/HeadAmp/Gain", 2, KVariant(2550));
    ASSERT_TRUE(tmstest::waitFor([&] { return cached(5) == 25; }));

    // Device to console: 30 on channel 5 of the device sets every port patched
    // to its channel 6 whose running session is that device's.
    const int32_t port5 = gain(5);
    inBex([&] {
        ScpSessionInfo* s = controller().manager().session(2);
        s->state = SCP_STATE_RUNNING;
        ASSERT_GE(s->parameter->setValue(SCP::SCP_ORIGIN_GET, 3, 5, 0, KVariant(30)), 0);
        EXPECT_EQ(0, controller().updateParameterFromDevices());
    });
    EXPECT_EQ(3000, gain(2));
    EXPECT_EQ(3000, gain(4));
    EXPECT_EQ(port5, gain(5));

    // A consumed value younger than 100 ms is not compared again.
    inBex([&] {
        ScpSessionInfo* s = controller().manager().session(2);
        ASSERT_GE(s->parameter->setValue(SCP::SCP_ORIGIN_GET, 3, 5, 0, KVariant(40)), 0);
        ASSERT_EQ(0, controller().updateParameterFromDevices());
        KVariant console(1000);
        ASSERT_EQ(1, controller().setMmsParameter(1, 2, console, false));
        EXPECT_EQ(0, controller().updateMmsParameterCore(s, 1, mmsParameterItem[1], 5, 0));
        KVariant now;
        (void)controller().getMmsParameter(1, 2, now);
        EXPECT_EQ(1000, now.toInt32());
        oswrap_test_Set1msOffset(150);
        (void)controller().updateMmsParameterCore(s, 1, mmsParameterItem[1], 5, 0);
        (void)controller().getMmsParameter(1, 2, now);
        EXPECT_EQ(4000, now.toInt32());
        oswrap_test_Set1msOffset(0);
    });

    // A recall pushes the console's values only with "WithRecall" on.
    const auto recallPushes = [&](unsigned char withRecall) {
        write(3, "Dante/RemoteDevice/WithRecall", 2, KVariant(withRecall));
        int32_t after = 0;
        inBex([&] {
            ScpSessionInfo* s = controller().manager().session(2);
            ASSERT_GE(s->paramCacheAccessor->setCacheValue(0, 3, 5, 0, KVariant(70 + withRecall), true), 0);
            EXPECT_EQ(0, controller().execRecallSequence(s, 2));
            KVariant v;
            SCP::Direction d = SCP::DIRECTION_NONE;
            bool changed = false;
            (void)s->paramCacheAccessor->getCacheValue(v, d, changed, 0, 3, 5, 0, false);
            after = v.toInt32();
        });
        return after != 70 + withRecall;
    };
    EXPECT_FALSE(recallPushes(0));
    EXPECT_TRUE(recallPushes(1));
}

TEST_F(BexThread, ARackIsFoundConnectedAndKeptInStep) {
    BEX_ELSEWHERE();
    bexsim::DeviceSimulator device("127.0.0.2", bexsim::rackParameters());
    device.setInfo("productname", "Bex2412-C2");
    device.setInfo("paramsetver", "IO:1.0.5,DSP:2.0.0");
    ASSERT_TRUE(device.start());
    startWithBex();
    ASSERT_TRUE(bexHasFacades());
    const _KSDP_HOST_INFO record = deviceRecord("127.0.0.2", 0x21, {"Velmor", "Bex2412-C2", "K0A1"});
    inBex([&] { controller().onKSDPHostEvent(record, 1); });
    patch(0, 0xA1, "Bex2412-C2", 1);
    ASSERT_TRUE(waitState(0, SCP_STATE_RUNNING, 10000)) << "state " << sessionState(0);

    write(1, "Dante/InputPort/HeadAmp/Gain", 0, KVariant(3000));
    ASSERT_TRUE(tmstest::waitFor([&] {
        const std::vector<std::string> lines = device.received();
        return std::find(lines.begin(), lines.end(), "set IO:Current/InCh/HAGain 0 0 30") != lines.end();
    }));
    ASSERT_TRUE(device.setValue("IO:Current/InCh/HAGain", 0, 0, KVariant(25), true));
    ASSERT_TRUE(tmstest::waitFor([&] { return gain(0) == 2500; }));

    // Gone from discovery: the 16th presence check closes the session.
    inBex([&] {
        controller().onKSDPHostEvent(record, 0);
        for (int i = 0; i < 15; ++i) (void)controller().checkDisconnectScpServerDevice();
        EXPECT_NE(0u, controller().manager().session(0)->state);
        (void)controller().checkDisconnectScpServerDevice();
        EXPECT_EQ(0u, controller().manager().session(0)->state);
    });
    inBex([&] { controller().onKSDPHostEvent(record, 1); });
    EXPECT_TRUE(waitState(0, SCP_STATE_RUNNING, 10000));
}

}  // namespace
