// "V2IServer": its one-second counter, its start-up failures (socket or
// server missing), and what its two tasks make of the thread's life in a
// device-control start-up, on the test clock. Whatever listens on the fixed
// port runs in a network namespace of its own, and the report files land in
// a working folder of the case.
#include <arpa/inet.h>
#include <errno.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <string.h>
#include <sys/socket.h>
#include <unistd.h>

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
#include "OrvaneV2I/V2iDataAccessor.h"
#include "devctrl/IFacade.h"
#include "oswrap/oswrap.h"
#include "vsock/vsock.h"
#include "v2i_folder_fixture.h"

namespace {

using namespace dctest;
using v2ifiles::WorkingFolder;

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

class V2iThreadUnderTest : public tmstest::RunsInThread<ORVANE::OrvaneV2iServerThread> {
public:
    enum Failure { NONE, NO_SOCKET, NO_SERVER };
    explicit V2iThreadUnderTest(Failure failure = NONE) : m_Failure(failure) {}
    ~V2iThreadUnderTest() override { (void)release(); }

    // The hooks, called by the test itself on a thread that is not started.
    kerr_t initializeHere() { return onInitialize(TMS::AbstractMessage::getNullDataMap()); }
    kerr_t localEventHere(unsigned int event) { return onReceiveLocalEvent(event); }
    kerr_t finalizeHere() { return onFinalize(); }

    kerr_t localEventInThread(unsigned int event) {
        kerr_t r = 0;
        runInThread([&] { r = onReceiveLocalEvent(event); });
        return r;
    }
    // Writes a value of a field through the thread's own facades.
    kerr_t writeField(const char* field, const char* path, unsigned int value) {
        kerr_t r = kV2iTestFail;
        runInThread([&] {
            const auto* collection = dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades());
            DeviceControl::IFacade* facade = nullptr;
            for (unsigned int i = 0; collection != nullptr && i < ORVANE::OrvaneFacadeCollection::FACADE_NUM; ++i)
                if (collection->getFacadeName(i) != nullptr && strcmp(collection->getFacadeName(i), field) == 0)
                    facade = collection->getFacade(i);
            unsigned int levels[5] = {}, depth = 0, indices[5] = {};
            if (facade == nullptr ||
                facade->cnvStrToFastAddr(levels, &depth, 5, nullptr, path, (unsigned int)strlen(path)) < 0)
                return;
            r = facade->setPrmFast(KVariant(value), nullptr, levels, indices, depth, 0, 0, 0, 0, nullptr);
        });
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

private:
    Failure m_Failure;
};

// A health row as the installed model reads it; empty text for none.
std::string v2iRowText(uint32_t index) {
    KVariant v;
    V2I::IR2dParameterAccess* store = V2I::V2iDataAccessor::current().parameterInfo();
    if (store == nullptr || store->getV2iParameter(255, index, 0, 0, v) != 0 || v.toString() == nullptr) return "";
    return v.toString();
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
    EXPECT_EQ(3u, after) << "the last count";
    // A new thread counts from 0: seconds while no thread counted are no
    // up-time, and those of the thread before are in the stored total that
    // its collect task starts from.
    {
        V2iThreadUnderTest again;
        oswrap_test_Advance1ms(999);
        EXPECT_EQ(0u, ORVANE::get1SecCount());
        oswrap_test_Advance1ms(1);
        EXPECT_EQ(1u, ORVANE::get1SecCount());
    }
    oswrap_test_Freeze1ms(0);
}

// --------------------------------------------------------------- start-up

class V2iStartUpTest : public tmstest::TmsTest {
protected:
    void TearDown() override {
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        tmstest::TmsTest::TearDown();
    }
    void sockets() {
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
    }
    bool m_Sockets = false;
    WorkingFolder m_Folder;
};

TEST_F(V2iStartUpTest, AMissingSocketOrServerFailsAndLeavesTheTasksAlone) {
    if (!v2iInsideNamespace("V2iStartUpTest.AMissingSocketOrServerFailsAndLeavesTheTasksAlone")) return;
    sockets();
    for (V2iThreadUnderTest::Failure failure : {V2iThreadUnderTest::NO_SOCKET, V2iThreadUnderTest::NO_SERVER}) {
        SCOPED_TRACE(failure == V2iThreadUnderTest::NO_SOCKET ? "no socket" : "no server");
        V2iThreadUnderTest thread(failure);
        EXPECT_EQ(kV2iTestFail, thread.initializeHere());
        EXPECT_FALSE(thread.serverTask().isInitialized());
        EXPECT_FALSE(thread.isServing());
        // The socket may be open; without a server nothing is run into it.
        EXPECT_EQ(0, thread.localEventHere(ORVANE::OrvaneV2iServerThread::EVENT_SOCKET));
        EXPECT_EQ(0, thread.finalizeHere());
    }
}

TEST_F(V2iStartUpTest, AStartServesWithTheReportWakeup) {
    if (!v2iInsideNamespace("V2iStartUpTest.AStartServesWithTheReportWakeup")) return;
    sockets();
    V2iThreadUnderTest thread;
    EXPECT_EQ(0, thread.initializeHere());
    EXPECT_TRUE(thread.serverTask().isInitialized());
    EXPECT_TRUE(thread.isServing());
    EXPECT_EQ(&ORVANE::V2iServerWakeupFunction, thread.serverTask().wakeupFunction());
    EXPECT_TRUE(WorkingFolder::exists("velmor/v2i"));
    EXPECT_EQ(0, thread.finalizeHere());
}

// ------------------------------------------------------------ in the tree

class V2iServerThreadTest : public DeviceControlTest {
protected:
    void TearDown() override {
        oswrap_test_Freeze1ms(0);
        if (m_Root && v2i) v2i->giveBack();
        stop();
        v2i.reset();
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        DeviceControlTest::TearDown();
    }
    void startWithV2i() {
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
        v2i.reset(new V2iThreadUnderTest());
        m_OtherThreads = {{"V2IServer", v2i.get(), 10}};
        start();
    }
    WorkingFolder m_Folder;
    std::unique_ptr<V2iThreadUnderTest> v2i;
    bool m_Sockets = false;
};

TEST_F(V2iServerThreadTest, TheTasksHearOfTheThreadsLife) {
    if (!v2iInsideNamespace("V2iServerThreadTest.TheTasksHearOfTheThreadsLife")) return;
    startWithV2i();
    ASSERT_FALSE(HasFatalFailure());
    // Start-up: the report task's model registered, the profile at RUN.
    ASSERT_TRUE(waitFor([] { return v2iRowText(0) == "Velmor"; }, 20000));
    EXPECT_EQ("V3.00a", v2iRowText(7));
    EXPECT_TRUE(v2i->isServing());

    // Store changes for the report task on the test clock: a second change
    // inside the window is checked with the first, once the window is over;
    // a later one opens a new window.
    oswrap_test_Freeze1ms(1);
    const V2I::V2iServerTask& task = v2i->serverTask();
    const uint32_t before = task.dirtyChecks();
    const uint16_t id = v2i->getTaskId();
    EXPECT_EQ(0, ORVANE::V2iServerWakeupFunction(id, 0, 1, 2, 3));
    EXPECT_TRUE(waitFor([&] { return task.dirtyChecks() == before + 1; }, 5000));
    oswrap_test_Advance1ms(50);
    EXPECT_EQ(0, ORVANE::V2iServerWakeupFunction(id, 0, 1, 2, 3));
    v2i->runInThread([] {});
    EXPECT_EQ(before + 1, task.dirtyChecks());
    oswrap_test_Advance1ms(150);
    EXPECT_TRUE(waitFor([&] { return task.dirtyChecks() == before + 2; }, 5000));
    oswrap_test_Advance1ms(300);
    v2i->runInThread([] {});
    EXPECT_EQ(before + 2, task.dirtyChecks()) << "a check without a change";
    oswrap_test_Freeze1ms(0);

    // Local events other than 17 and 18 are refused.
    EXPECT_EQ(kV2iTestFail, v2i->localEventInThread(19));
    EXPECT_EQ(kV2iTestFail, v2i->localEventInThread(16));

    // The run mode and the store's device id reach the collect task.
    publish("ProductState", 1);
    publish("RunMode", 2);
    EXPECT_TRUE(waitFor([] { return v2iRowText(19) == "diagnostics"; }, 5000));
    // The Dante unit id as the module applies it (StaticSetup).
    for (const auto& id : {std::make_pair(26u, "K01A"), std::make_pair(5u, "K005")}) {
        ASSERT_GE(v2i->writeField("StaticSetup", "Dante/Config/DeviceID", id.first), 0);
        EXPECT_EQ(0, v2i->sendEvent(ORVANE::EVENT_MMS_PARAM_CHANGED));
        EXPECT_TRUE(waitFor([&] { return v2iRowText(6) == id.second; }, 5000)) << v2iRowText(6);
    }
    // The address change only rewrites the profile's address row: the
    // listening socket stays, so a request after it is served as before.
    EXPECT_EQ(0, v2i->sendEvent(ORVANE::EVENT_IP_ADDRESS_CHANGED));
    v2i->runInThread([] {});

    // A request that would change the console: refused unrun from a peer
    // that is no maintenance peer, checked by the handler from one that is,
    // logged with its peer either way. Each is sent once and its answer
    // read whole: the server logs a request before it answers it. The
    // receive limit only bounds a hang; a request sent again after it would
    // be logged twice.
    const auto ask = [](const char* request) {
        const int fd = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(ORVANE::OrvaneV2iServerThread::V2I_PORT);
        to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        std::string answer;
        EXPECT_EQ(0, connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to)) << strerror(errno);
        EXPECT_EQ((ssize_t)strlen(request), send(fd, request, strlen(request), MSG_NOSIGNAL)) << strerror(errno);
        timeval wait{30, 0};
        (void)setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &wait, sizeof wait);
        char b[64];
        while (answer.find('\n') == std::string::npos) {
            const ssize_t n = recv(fd, b, sizeof b, 0);
            if (n <= 0) break;
            answer.append(b, (size_t)n);
        }
        close(fd);
        return answer;
    };
    EXPECT_EQ("ERROR reboot AccessDenied\n", ask("reboot 0\n"));
    EXPECT_EQ(1, m_log.count("\"reboot\" from 127.0.0.1:")) << "the peer is named";
    EXPECT_EQ(1, m_log.count("is no maintenance peer"));
    EXPECT_EQ(0, m_log.count("asks for a reboot")) << "the request never reached the handler";
    v2i->runInThread([&] { v2i->peerGate().configure("", "127.0.0.1"); });
    EXPECT_EQ("ERROR reboot AccessDenied\n", ask("reboot 61\n"));
    EXPECT_EQ(1, m_log.count("asks for a reboot in 61 s: refused"));
}

}  // namespace
