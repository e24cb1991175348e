// "SCPServer" itself in a device-control start-up, in a network namespace of
// its own (it listens on the fixed port): a client that stops reading while
// thousands of changes are made holds the reports back, and once it reads
// again they drain in 50 ms rounds until the change timer stops, the last
// report of every parameter carrying its last value.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneSCP/OrvaneSCPServerThread.h"
#include "vsock/vsock.h"

namespace {

using namespace dctest;

const char kThreadInside[] = "RV8_SCP_THREAD_INSIDE";

class ScpThreadUnderTest : public tmstest::RunsInThread<ORVANE::OrvaneSCPServerThread> {
public:
    ~ScpThreadUnderTest() override { (void)release(); }
    bool changeTimerRunning() {
        bool running = false;
        runInThread([&] { running = getTimerManager().getTimer(TIMER_DIRTY).isRunning(); });
        return running;
    }
    uint32_t addressNum() {
        uint32_t n = 0;
        runInThread([&] { n = parameterModel().getAddressNum(); });
        return n;
    }
    // As the store going away: the facades go back before the tree stops.
    void giveBack() {
        runInThread([&] { (void)onChangeMMSStatus(2); });
    }
};

// A client whose receive window is small, so that a pause in reading backs
// the server up quickly.
class SlowClient {
public:
    ~SlowClient() {
        if (m_fd >= 0) close(m_fd);
    }
    bool connect() {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        const int small = 4096;
        (void)setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &small, sizeof small);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_port = htons(ORVANE::OrvaneSCPServerThread::SCP_PORT);
        (void)inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
        return m_fd >= 0 && ::connect(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
    }
    // Reads what is there within ms; false when nothing came.
    bool read(int ms) {
        pollfd p{m_fd, POLLIN, 0};
        if (poll(&p, 1, ms) <= 0) return false;
        char b[8192];
        const ssize_t n = recv(m_fd, b, sizeof b, 0);
        if (n <= 0) return false;
        m_partial.append(b, (size_t)n);
        for (size_t nl; (nl = m_partial.find('\n')) != std::string::npos;) {
            take(m_partial.substr(0, nl));
            m_partial.erase(0, nl + 1);
        }
        return true;
    }
    // The last value reported for each "x y" of the fader-level address.
    std::map<std::string, std::string> lastLevel;
    size_t notifies = 0;

private:
    void take(const std::string& line) {
        const std::string prefix = "NOTIFY set MIXER:Current/InCh/ToMix/Level ";
        if (line.compare(0, 7, "NOTIFY ") == 0) ++notifies;
        if (line.compare(0, prefix.size(), prefix) != 0) return;
        std::istringstream in(line.substr(prefix.size()));
        std::string x, y, value;
        in >> x >> y >> value;
        lastLevel[x + " " + y] = value;
    }
    int m_fd = -1;
    std::string m_partial;
};

class ScpServerThreadTest : public DeviceControlTest {
protected:
    // Made once the thread system runs; gone before it ends.
    void TearDown() override {
        if (m_Root && scp) scp->giveBack();
        stop();
        scp.reset();
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(m_Product);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        DeviceControlTest::TearDown();
    }
    std::unique_ptr<ScpThreadUnderTest> scp;
    ORVANE::ProductType m_Product = ORVANE::PRODUCT_NONE;
    bool m_Sockets = false;
};

TEST_F(ScpServerThreadTest, ABackedUpClientGetsEveryChangeOnceItReadsAgain) {
    if (getenv(kThreadInside) == nullptr) {
        const char* unshare = netnstest::namespaceCommand();
        if (unshare == nullptr) GTEST_SKIP() << "the SCP server thread needs a network namespace of its own";
        EXPECT_EQ(netnstest::runInside(unshare, kThreadInside,
                                       "ScpServerThreadTest.ABackedUpClientGetsEveryChangeOnceItReadsAgain",
                                       "ip link set lo up"),
                  0)
            << "the run inside the namespace failed (its output is above)";
        return;
    }
    // The editor's start-up names no product; the console is an RV8.
    m_Product = (ORVANE::ProductType)ORVANE::OrvaneProductInfo::getInstance()->productType(
        ORVANE::PRODUCT_TYPE_CURRENT);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneChInfo::test_ResetProductType();
    // The console's socket layer, as its start-up makes it.
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    m_Sockets = true;
    scp.reset(new ScpThreadUnderTest());
    m_OtherThreads = {{"SCPServer", scp.get(), 10}};
    start();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return scp->addressNum() == 177u; }, 20000)) << scp->addressNum();
    SlowClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(waitFor([&] {
        uint32_t n = 0;
        scp->runInThread([&] { n = scp->sessionCount(); });
        return n == 1;
    }, 5000));

    // 5000 changes: rounds over the 448 send parameters of the inputs.
    const char* const paths[] = {"InputChannel/ToMix/Level", "InputChannel/ToMix/Pan", "InputChannel/ToMix/On",
                                 "InputChannel/ToMix/Pre", "InputChannel/ToMatrix/Level", "InputChannel/ToFX/Level"};
    const unsigned int sends[] = {6, 6, 6, 6, 2, 2};
    bool backedUp = false;
    int changes = 0;
    for (int round = 0; round < 12; ++round) {
        for (unsigned int p = 0; p < 6; ++p)
            for (unsigned int ch = 0; ch < 16; ++ch)
                for (unsigned int send = 0; send < sends[p]; ++send) {
                    if (changes == 5000) break;
                    const int value = p == 1 ? (round % 2 ? -10 : 10) - (int)send
                                      : (p == 2 || p == 3) ? (round + (int)send) % 2
                                                           : -100 * (round + 1) - (int)ch;
                    MMSFUNC::MMSAddress a = at(kMixing, paths[p], {ch, send});
                    if (a.setValue(KVariant(value), 0, 1, 0, 0, 0) >= 0) ++changes;
                }
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        backedUp = backedUp || scp->changeTimerRunning();
    }
    EXPECT_EQ(changes, 5000);
    EXPECT_TRUE(backedUp) << "the reports never waited for the client";

    // Reading again drains the backlog; then the timer stops.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (std::chrono::steady_clock::now() < until) {
        while (client.read(200)) {
        }
        if (!scp->changeTimerRunning()) break;
    }
    // What the last check sent may still be on its way.
    while (client.read(1000)) {
    }
    EXPECT_FALSE(scp->changeTimerRunning());
    ASSERT_EQ(client.lastLevel.size(), 96u) << client.notifies << " notifications";
    for (const auto& entry : client.lastLevel) {
        const unsigned int ch = (unsigned int)std::stoul(entry.first);
        // The 5000th change falls in the last round's sends of input 11.
        EXPECT_EQ(entry.second, std::to_string((ch < 12 ? -1200 : -1100) - (int)ch)) << entry.first;
    }
}

}  // namespace
