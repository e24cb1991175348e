// "V2IServer": its one-second counter, its start-up failures (socket or
// server missing, a task refusing), and the hooks of its two tasks in a
// device-control start-up, on the test clock. Whatever listens on the fixed
// port runs in a network namespace of its own.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneV2I/OrvaneV2iServerThread.h"
#include "oswrap/oswrap.h"
#include "vsock/vsock.h"

namespace {

using namespace dctest;
using V2I::V2iTaskLog;

const char kV2iInside[] = "RV8_V2I_THREAD_INSIDE";
constexpr kerr_t kV2iTestFail = (kerr_t)0x80000000;

// Runs the case again in a network namespace; false: the caller returns
// (the verdict came from inside, or the case was skipped).
bool v2iInsideNamespace(const std::string& filter) {
    if (getenv(kV2iInside) != nullptr) return true;
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) {
        ADD_FAILURE() << "no network namespace can be made here";
        return false;
    }
    EXPECT_EQ(netnstest::runInside(unshare, kV2iInside, filter, "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
    return false;
}

class V2iThreadUnderTest : public ORVANE::OrvaneV2iServerThread {
public:
    enum Failure { NONE, NO_SOCKET, NO_SERVER };
    explicit V2iThreadUnderTest(Failure failure = NONE) : m_Failure(failure) {}
    ~V2iThreadUnderTest() override { (void)release(); }

    // The hooks, called by the test itself on a thread that is not started.
    kerr_t initializeHere() { return onInitialize(TMS::AbstractMessage::getNullDataMap()); }
    kerr_t localEventHere(unsigned int event) { return onReceiveLocalEvent(event); }
    kerr_t finalizeHere() { return onFinalize(); }

    void runInThread(std::function<void()> body) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            m_Run = [&body, &done] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, kRunId), 0);
        ASSERT_EQ(sendMessageWithWaiting(m), 0);
        ASSERT_TRUE(waitFor([&done] { return done.load(); }, 20000));
    }
    kerr_t localEventInThread(unsigned int event) {
        kerr_t r = 0;
        runInThread([&] { r = onReceiveLocalEvent(event); });
        return r;
    }
    void giveBack() {
        runInThread([&] { (void)onChangeMMSStatus(2); });
    }

protected:
    VCOM::VComTcpServerSocket* createSocket() override {
        return m_Failure == NO_SOCKET ? nullptr : OrvaneV2iServerThread::createSocket();
    }
    SCP::IScpServer* createServer() override {
        return m_Failure == NO_SERVER ? nullptr : OrvaneV2iServerThread::createServer();
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kRunId) {
            std::function<void()> run;
            {
                std::lock_guard<std::mutex> lock(m_Mutex);
                run.swap(m_Run);
            }
            if (run) run();
            return 0;
        }
        return OrvaneV2iServerThread::onReceiveMessage(m);
    }

private:
    static constexpr unsigned int kRunId = 0x7E5B;
    Failure m_Failure;
    std::mutex m_Mutex;
    std::function<void()> m_Run;
};

// Waits (real time, bounded) until the log holds the calls in this order,
// each after the one before; the calls up to the last matched are taken.
bool v2iSawInOrder(const std::vector<std::string>& wanted, int ms = 5000) {
    std::vector<std::string> seen;
    size_t next = 0;
    const bool ok = waitFor(
        [&] {
            for (const std::string& call : V2iTaskLog::getInstance().take()) {
                seen.push_back(call);
                if (next < wanted.size() && call == wanted[next]) ++next;
            }
            return next == wanted.size();
        },
        ms);
    if (!ok) {
        std::string all;
        for (const std::string& call : seen) all += call + " ";
        ADD_FAILURE() << "seen: " << all << "; missing from: " << wanted[next];
    }
    return ok;
}

bool v2iLogHolds(const std::string& call) {
    for (const std::string& c : V2iTaskLog::getInstance().calls())
        if (c == call) return true;
    return false;
}

// ------------------------------------------------------ one-second counter

class V2iSecondCounterTest : public tmstest::TmsTest {};

TEST_F(V2iSecondCounterTest, CountsWholeSecondsWhileTheThreadExists) {
    oswrap_test_Freeze1ms(1);
    {
        V2iThreadUnderTest thread;
        const uint32_t before = ORVANE::get1SecCount();
        oswrap_test_Advance1ms(2500);
        EXPECT_EQ(before + 2, ORVANE::get1SecCount());
        oswrap_test_Advance1ms(500);
        EXPECT_EQ(before + 3, ORVANE::get1SecCount());
        EXPECT_EQ(0, m_log.count("counter status is invalid"));
    }
    m_log.clear();
    oswrap_test_Advance1ms(4000);
    const uint32_t after = ORVANE::get1SecCount();
    std::vector<std::string> texts = m_log.texts();
    ASSERT_EQ(1u, texts.size());
    EXPECT_EQ("[W] Get1SecCounter::count: counter status is invalid.\n", texts[0]);
    // Seconds while no thread counted are no up-time.
    {
        V2iThreadUnderTest again;
        oswrap_test_Advance1ms(999);
        EXPECT_EQ(after, ORVANE::get1SecCount());
        oswrap_test_Advance1ms(1);
        EXPECT_EQ(after + 1, ORVANE::get1SecCount());
    }
    oswrap_test_Freeze1ms(0);
}

// --------------------------------------------------------------- start-up

class V2iStartUpTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        V2iTaskLog::getInstance().reset();
    }
    void TearDown() override {
        V2iTaskLog::getInstance().reset();
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        tmstest::TmsTest::TearDown();
    }
    void sockets() {
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
    }
    bool m_Sockets = false;
};

TEST_F(V2iStartUpTest, AMissingSocketOrServerFailsAndLeavesTheTasksAlone) {
    if (!v2iInsideNamespace("V2iStartUpTest.AMissingSocketOrServerFailsAndLeavesTheTasksAlone")) return;
    sockets();
    for (V2iThreadUnderTest::Failure failure : {V2iThreadUnderTest::NO_SOCKET, V2iThreadUnderTest::NO_SERVER}) {
        SCOPED_TRACE(failure == V2iThreadUnderTest::NO_SOCKET ? "no socket" : "no server");
        V2iTaskLog::getInstance().reset();
        V2iThreadUnderTest thread(failure);
        EXPECT_EQ(kV2iTestFail, thread.initializeHere());
        EXPECT_TRUE(V2iTaskLog::getInstance().calls().empty());
        EXPECT_FALSE(thread.serverTask().isInitialized());
        EXPECT_FALSE(thread.isServing());
        // The socket may be open; without a server nothing is run into it.
        EXPECT_EQ(0, thread.localEventHere(ORVANE::OrvaneV2iServerThread::EVENT_SOCKET));
        EXPECT_EQ(0, thread.finalizeHere());
    }
}

TEST_F(V2iStartUpTest, ARefusingTaskAnswersItsOwnStatus) {
    if (!v2iInsideNamespace("V2iStartUpTest.ARefusingTaskAnswersItsOwnStatus")) return;
    sockets();
    const struct {
        kerr_t collect, server, expected;
    } cases[] = {
        {0, 0, 0},
        {(kerr_t)0x80000004, 0, (kerr_t)0x80000004},
        {0, (kerr_t)0x80000008, (kerr_t)0x80000008},
        // Not 0x8000000C, which is another error.
        {(kerr_t)0x80000004, (kerr_t)0x80000008, (kerr_t)0x80000004},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.collect) + " " + std::to_string(c.server));
        V2iTaskLog& log = V2iTaskLog::getInstance();
        log.reset();
        log.script("onInitializeV2iCollect", c.collect);
        log.script("onInitializeV2iServer", c.server);
        V2iThreadUnderTest thread;
        EXPECT_EQ(c.expected, thread.initializeHere());
        const std::vector<std::string> wanted = {"onInitializeV2iCollect()",
                                                 "onInitializeV2iServer(server,socket,wakeup)"};
        EXPECT_EQ(wanted, log.calls());
        EXPECT_TRUE(thread.serverTask().isInitialized());
        EXPECT_EQ(&ORVANE::V2iServerWakeupFunction, thread.serverTask().wakeupFunction());
        EXPECT_EQ(0, thread.finalizeHere());
    }
}

// ------------------------------------------------------------ in the tree

class V2iServerThreadTest : public DeviceControlTest {
protected:
    void SetUp() override {
        DeviceControlTest::SetUp();
        V2iTaskLog::getInstance().reset();
    }
    void TearDown() override {
        oswrap_test_Freeze1ms(0);
        if (m_Root && v2i) v2i->giveBack();
        stop();
        v2i.reset();
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        V2iTaskLog::getInstance().reset();
        DeviceControlTest::TearDown();
    }
    void startWithV2i() {
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
        v2i.reset(new V2iThreadUnderTest());
        m_OtherThreads = {{"V2IServer", v2i.get(), 10}};
        start();
    }
    std::unique_ptr<V2iThreadUnderTest> v2i;
    bool m_Sockets = false;
};

TEST_F(V2iServerThreadTest, TheTasksHearOfTheThreadsLife) {
    if (!v2iInsideNamespace("V2iServerThreadTest.TheTasksHearOfTheThreadsLife")) return;
    startWithV2i();
    ASSERT_FALSE(HasFatalFailure());
    // Start-up: both tasks, the store built (facades first), then RUN.
    ASSERT_TRUE(waitFor([] {
        return v2iLogHolds("onChangeStatusV2iCollect()") && v2iLogHolds("onChangeMMSStatusV2iCollect(facades)");
    }, 20000));
    const std::vector<std::string> first = V2iTaskLog::getInstance().calls();
    ASSERT_GE(first.size(), 2u);
    EXPECT_EQ("onInitializeV2iCollect()", first[0]);
    EXPECT_EQ("onInitializeV2iServer(server,socket,wakeup)", first[1]);
    EXPECT_EQ(1, std::count(first.begin(), first.end(), std::string("onChangeStatusV2iCollect()")));
    EXPECT_TRUE(v2i->isServing());

    // Timer 0 on the test clock: collect, then serve.
    oswrap_test_Freeze1ms(1);
    (void)V2iTaskLog::getInstance().take();
    oswrap_test_Advance1ms(100);
    EXPECT_TRUE(v2iSawInOrder({"onCyclicEventV2iCollect()", "onCyclicEventV2iServer()"}));

    // Store changes for the report task: a second change inside the window
    // is checked with the first, within 200 ms of it; a later one opens a new
    // window.
    const uint16_t task = v2i->getTaskId();
    EXPECT_EQ(0, ORVANE::V2iServerWakeupFunction(task, 0, 1, 2, 3));
    EXPECT_TRUE(v2iSawInOrder({"onMemChangeV2iServer()"}));
    oswrap_test_Advance1ms(50);
    EXPECT_EQ(0, ORVANE::V2iServerWakeupFunction(task, 0, 1, 2, 3));
    EXPECT_TRUE(v2iSawInOrder({"onMemChangeV2iServer()"}));
    EXPECT_FALSE(v2iLogHolds("onPendingEventV2iServer()"));
    oswrap_test_Advance1ms(150);
    EXPECT_TRUE(v2iSawInOrder({"onPendingEventV2iServer()"}));
    oswrap_test_Advance1ms(300);
    v2i->runInThread([] {});
    EXPECT_FALSE(v2iLogHolds("onPendingEventV2iServer()")) << "a check without a change";
    EXPECT_EQ(0, ORVANE::V2iServerWakeupFunction(task, 0, 1, 2, 3));
    EXPECT_TRUE(v2iSawInOrder({"onMemChangeV2iServer()"}));
    oswrap_test_Advance1ms(200);
    EXPECT_TRUE(v2iSawInOrder({"onPendingEventV2iServer()"}));
    oswrap_test_Freeze1ms(0);

    // Local events other than 17 and 18 are refused.
    EXPECT_EQ(kV2iTestFail, v2i->localEventInThread(19));
    EXPECT_EQ(kV2iTestFail, v2i->localEventInThread(16));

    // Run mode, parameters and the address reach the collect task.
    publish("ProductState", 1);
    publish("RunMode", 2);
    EXPECT_TRUE(v2iSawInOrder({"onChangeRunModeV2iCollect(2)"}));
    EXPECT_EQ(0, v2i->sendEvent(ORVANE::EVENT_MMS_PARAM_CHANGED));
    EXPECT_TRUE(v2iSawInOrder({"onChangeMMSParamV2iCollect()"}));
    EXPECT_EQ(0, v2i->sendEvent(ORVANE::EVENT_IP_ADDRESS_CHANGED));
    EXPECT_TRUE(v2iSawInOrder({"onChangeIPAddressV2iCollect()"}));

    // The store going away: the facades are gone before the task hears.
    v2i->giveBack();
    EXPECT_TRUE(v2iSawInOrder({"onChangeMMSStatusV2iCollect(no facades)"}));
}

}  // namespace
