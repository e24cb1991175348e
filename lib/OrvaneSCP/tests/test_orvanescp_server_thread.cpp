// "SCPServer" itself in a device-control start-up, in a network namespace of
// its own (it listens on the fixed port): a client that stops reading while
// thousands of changes are made holds the reports back, and once it reads
// again they drain in 50 ms rounds until the change timer stops, the last
// report of every parameter carrying its last value; a client's unicast
// meters, on the test clock, come every interval for their whole duration
// however the request meets the thread's meter tick.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <string.h>
#include <sys/socket.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneSCP/OrvaneSCPServerThread.h"
#include "TMS/OSTimer.h"
#include "SCP/tests/scp_line_client.h"
#include "oswrap/oswrap.h"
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
    // Changes owed to a session whose output is full.
    size_t owed() {
        size_t n = 0;
        runInThread([&] { n = m_Parameter.pendingCount(); });
        return n;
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
    // Session 0's sender holds nothing still to send.
    bool senderIdle() {
        bool idle = false;
        runInThread([&] {
            const KMDP::KMDPServer& sender = unicastServer(0).protocolServer();
            idle = !unicastServer(0).isInitialized() || !sender.buffer(sender.readIndex()).hasBlock();
        });
        return idle;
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
    // Runs the case again in a network namespace of its own (the thread
    // listens on the fixed port); false: the caller returns, the verdict
    // came from inside or the case was skipped.
    bool inside(const char* test, const char* setup = "ip link set lo up") {
        if (getenv(kThreadInside) != nullptr) return true;
        const char* unshare = netnstest::namespaceCommand();
        if (unshare == nullptr) {
            m_Skip = true;
            return false;
        }
        EXPECT_EQ(netnstest::runInside(unshare, kThreadInside, test, setup), 0)
            << "the run inside the namespace failed (its output is above)";
        return false;
    }
    // "SCPServer" of an RV8 in a device-control start-up, over the
    // console's socket layer as its start-up makes it.
    void startThread() {
        // The editor's start-up names no product; the console is an RV8.
        m_Product = (ORVANE::ProductType)ORVANE::OrvaneProductInfo::getInstance()->productType(
            ORVANE::PRODUCT_TYPE_CURRENT);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
        scp.reset(new ScpThreadUnderTest());
        m_OtherThreads = {{"SCPServer", scp.get(), 10}};
        start();
    }
    // The thread counts n sessions within 5 s.
    bool sessionsCounted(uint32_t n) {
        return waitFor([&] {
            uint32_t counted = 0;
            scp->runInThread([&] { counted = scp->sessionCount(); });
            return counted == n;
        }, 5000);
    }
    std::unique_ptr<ScpThreadUnderTest> scp;
    ORVANE::ProductType m_Product = ORVANE::PRODUCT_NONE;
    bool m_Sockets = false;
    bool m_Skip = false;
};

TEST_F(ScpServerThreadTest, ABackedUpClientGetsEveryChangeOnceItReadsAgain) {
    // The namespace's send buffers as small as the client's receive window:
    // the kernel takes in a few kilobytes, not the whole backlog, so a client
    // that stops reading holds the reports back however fast they are made.
    if (!inside("ScpServerThreadTest.ABackedUpClientGetsEveryChangeOnceItReadsAgain",
                "ip link set lo up && echo 4096 4096 4096 >/proc/sys/net/ipv4/tcp_wmem")) {
        if (m_Skip) GTEST_SKIP() << "the SCP server thread needs a network namespace of its own";
        return;
    }
    startThread();
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_TRUE(waitFor([&] { return scp->addressNum() == 177u; }, 20000)) << scp->addressNum();
    SlowClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(sessionsCounted(1));

    // 5000 changes: rounds over the 448 send parameters of the inputs.
    const char* const paths[] = {"InputChannel/ToMix/Level", "InputChannel/ToMix/Pan", "InputChannel/ToMix/On",
                                 "InputChannel/ToMix/Pre", "InputChannel/ToMatrix/Level", "InputChannel/ToFX/Level"};
    const unsigned int sends[] = {6, 6, 6, 6, 2, 2};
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
        // Rounds apart, so that reports go out between them.
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
    EXPECT_EQ(changes, 5000);
    // The client reads nothing yet: once its window and the send buffer are
    // full, the reports wait for it, and keep waiting.
    EXPECT_TRUE(waitFor([&] { return scp->owed() > 0 && scp->changeTimerRunning(); }, 20000))
        << "the reports never waited for the client";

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

// The sent times (the test clock's) of the meter datagrams waiting at the
// socket.
std::vector<uint32_t> meterTimes(int udp) {
    std::vector<uint32_t> times;
    uint8_t packet[2048];
    for (ssize_t n; (n = recv(udp, packet, sizeof packet, MSG_DONTWAIT)) > 0;)
        if (n >= 20 && memcmp(packet, "KMDP", 4) == 0)
            times.push_back((uint32_t)packet[16] << 24 | (uint32_t)packet[17] << 16 | (uint32_t)packet[18] << 8 |
                            packet[19]);
    return times;
}

TEST_F(ScpServerThreadTest, UnicastMetersComeEveryIntervalForTheirWholeDuration) {
    if (!inside("ScpServerThreadTest.UnicastMetersComeEveryIntervalForTheirWholeDuration")) {
        if (m_Skip) GTEST_SKIP() << "the SCP server thread needs a network namespace of its own";
        return;
    }
    ORVANE::OrvaneProductInfo::getInstance()->test_SetEtherPort(ORVANE::ETHER_PORT_CONSOLE, "lo");
    startThread();
    ASSERT_FALSE(HasFatalFailure());
    scptest::ScpLineClient client;
    ASSERT_TRUE(client.connect());
    ASSERT_TRUE(sessionsCounted(1));
    uint16_t udpPort = 0;
    const int udp = scptest::udpReceiver(udpPort);
    ASSERT_GE(udp, 0);
    const std::string port = std::to_string(udpPort);

    // From here the thread's ticks come as the test moves the clock.
    oswrap_test_Freeze1ms(1);
    struct Thaw {
        int udp;
        ~Thaw() {
            oswrap_test_Freeze1ms(0);
            close(udp);
        }
    } thaw{udp};
    // Nothing more happens at this moment of the clock: the timer task
    // sleeps (until *wake), the thread has served every tick it was given
    // (a timer flag given before one message through its queue is served by
    // the next) and the sender has sent what they filled.
    const auto quiet = [&](uint32_t* wake) {
        const TMS::OSTimer& timer = TMS::OSTimer::getInstance();
        uint32_t ticks = 0, ticksAfter = 0;
        if (!timer.test_AsleepUntil(wake, &ticks)) return false;
        scp->runInThread([] {});
        if (!scp->senderIdle()) return false;
        return timer.test_AsleepUntil(wake, &ticksAfter) && ticksAfter == ticks;
    };
    // The clock on by ms as a running one would move: once all is quiet it
    // jumps to the timer task's next tick (or the step's end), so every tick
    // comes at the moment an idle machine would give it, however slowly the
    // threads are scheduled.
    const auto step = [&](uint32_t ms) {
        uint32_t now = 0;
        (void)oswrap_Get1msCount(&now);
        const uint32_t end = now + ms;
        for (;;) {
            uint32_t wake = 0;
            if (!waitFor([&] { return quiet(&wake); }, 5000)) {
                ADD_FAILURE() << "meters stalled";
                return false;
            }
            (void)oswrap_Get1msCount(&now);
            if ((int32_t)(end - now) <= 0) return true;
            oswrap_test_Advance1ms((int32_t)(wake - end) < 0 ? wake - now : end - now);
        }
    };
    // The timer task ticks on a 10 ms grid of its own: a tick due between
    // two of its ticks is served up to a period late.
    const uint32_t slack = 10;
    // Interval 100 ms on a 30 ms tick: a fill every 120 ms at most, for 1 s.
    for (int start = 0; start < 50; ++start) {
        SCOPED_TRACE("start " + std::to_string(start));
        // Anywhere in the tick's 30 ms; after a stop and an idle while, just
        // after a stop, or after the last request ran out.
        ASSERT_TRUE(step((uint32_t)(start * 7 % 30) + (start % 7 == 0 ? 510 : 0)));
        (void)meterTimes(udp);
        uint32_t from = 0;
        (void)oswrap_Get1msCount(&from);
        ASSERT_TRUE(client.send("event MIXER:KMDP/Unicast start 97 100 1000 " + port));
        ASSERT_TRUE(client.waitLine("OK event MIXER:KMDP/Unicast", 5000));
        ASSERT_TRUE(step(1200));
        std::vector<uint32_t> fills = meterTimes(udp);
        fills.erase(std::unique(fills.begin(), fills.end()), fills.end());
        ASSERT_FALSE(fills.empty()) << "no meters came";
        // Within the timer task's period of the tick.
        EXPECT_LE(fills.front() - from, 30u + slack);
        for (size_t i = 1; i < fills.size(); ++i) EXPECT_LE(fills[i] - fills[i - 1], 120u + slack) << i;
        EXPECT_GE(fills.back() - from, 1000u - 120u - slack) << "meters stopped early";
        EXPECT_LE(fills.back() - from, 1000u + 30u + slack) << "meters outlived the request";
        if (start % 3 != 2) {
            ASSERT_TRUE(client.send("event MIXER:KMDP/Unicast stop 97"));
            ASSERT_TRUE(client.waitLine("OK event MIXER:KMDP/Unicast", 5000));
        }
        if (HasFailure()) break;
    }
}

}  // namespace
