// The SCP server on a listening socket of ten sessions over loopback, plain
// clients from 127.0.0.x: a free session goes to whoever asks, and once
// every session is taken a newcomer is served only in place of the
// longest-silent session of an address holding more than its share. The
// socket is served by a thread of the tests; the clock is the held
// OS-wrapper clock, moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "oswrap/oswrap.h"
#include "scp_line_client.h"
#include "vsock/PeerShare.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/tests/vcom_test_util.h"

using namespace SCP;
using scptest::ScpLineClient;

namespace {

const auto* g_scpShareEnv = ::testing::AddGlobalTestEnvironment(new vcomtest::EveryCaseVcom);

constexpr int kScpShareSessions = 10;

class ScpServerOnSockets : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        m_owner.begin("scpShareOwner");
        m_owner.run([this] {
            m_socket.reset(new VCOM::VComTcpServerSocket(kScpShareSessions));
            ASSERT_EQ(m_socket->start(0, m_owner), 0);
            const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
            EXPECT_EQ(vsocktest::onFreePort(VCOM::VCOM_E_OBJECT, &m_port,
                                            [&](uint16_t port) { return m_socket->listen(loopback, port); }),
                      VCOM::VCOM_PENDING);
            m_server = createScpServer(0);
            ASSERT_NE(m_server, nullptr);
            ASSERT_EQ(m_server->initialize(nullptr, m_socket.get(), &m_device, &m_parameters, &m_meters), 0);
            m_owner.dispatch = [this] { (void)m_socket->runCallback(*m_server); };
        });
    }
    void TearDown() override {
        m_owner.run([this] {
            m_owner.dispatch = nullptr;
            (void)m_socket->stop();
            EXPECT_EQ(destroyScpServer(m_server), 0);
            m_socket.reset();
        });
        oswrap_test_Freeze1ms(0);
    }
    // A client from the address that the server answers, or null.
    std::unique_ptr<ScpLineClient> served(const std::string& from, int ms = 2000) {
        std::unique_ptr<ScpLineClient> c(new ScpLineClient());
        if (!c->connect(from.c_str(), m_port)) return nullptr;
        if (c->ask("scpmode resolution 100", ms) != "OK scpmode resolution 100") return nullptr;
        return c;
    }

    vcomtest::OwnerThread m_owner;
    std::unique_ptr<VCOM::VComTcpServerSocket> m_socket;
    IScpServer* m_server = nullptr;
    uint16_t m_port = 0;
    ScpDeviceController m_device;
    ScpParameter m_parameters;
    ScpMeter m_meters;
};

// Whether the client is still served.
bool stillServed(ScpLineClient& c) { return c.ask("scpmode resolution 100", 2000) == "OK scpmode resolution 100"; }

// Ten sessions of one computer are all served and kept however long they
// are quiet (three that went quiet keep nobody out); an eleventh of it
// takes the place of its longest-silent one.
TEST_F(ScpServerOnSockets, OneComputerHoldsEverySessionAndTakesBackItsQuietest) {
    std::vector<std::unique_ptr<ScpLineClient>> sessions;
    for (int i = 0; i < kScpShareSessions; ++i) {
        oswrap_test_Advance1ms(10);
        sessions.push_back(served("127.0.0.5"));
        ASSERT_NE(sessions.back(), nullptr) << "session " << i + 1;
    }
    // An hour of silence closes nothing: no keep-alive was asked for.
    oswrap_test_Advance1ms(3600000);
    // All but the third speak again: it is the quietest now.
    for (int i = 0; i < kScpShareSessions; ++i) {
        oswrap_test_Advance1ms(10);
        if (i != 2) EXPECT_TRUE(stillServed(*sessions[(size_t)i])) << "session " << i + 1;
    }
    std::unique_ptr<ScpLineClient> eleventh = served("127.0.0.5");
    EXPECT_NE(eleventh, nullptr) << "served in place of its own quietest";
    for (int i = 0; i < kScpShareSessions; ++i)
        EXPECT_EQ(stillServed(*sessions[(size_t)i]), i != 2) << "session " << i + 1;
}

// A session silent for just longer than the counter's wrap is still the
// quietest: the others spoke a few milliseconds before the newcomer, and
// its silence must not read as the few milliseconds past the wrap. The
// server's timer passes (every 30 ms in the program) come here once a
// quarter of the counter's range.
TEST_F(ScpServerOnSockets, ASessionSilentPastTheCountersWrapIsStillTheQuietest) {
    std::vector<std::unique_ptr<ScpLineClient>> sessions;
    uint32_t quietHeardAt = 0;
    for (int i = 0; i < kScpShareSessions; ++i) {
        oswrap_test_Advance1ms(10);
        sessions.push_back(served("127.0.0.5"));
        ASSERT_NE(sessions.back(), nullptr) << "session " << i + 1;
        if (i == 2) ASSERT_EQ(oswrap_Get1msCount(&quietHeardAt), 0);
    }
    const auto timerPass = [this] { m_owner.run([this] { (void)m_server->onTimer(); }); };
    uint32_t now = 0;
    ASSERT_EQ(oswrap_Get1msCount(&now), 0);
    // On to 100 ms before the third's silence reaches the wrap.
    uint32_t left = 0xFFFFFFFFu - 99 - (now - quietHeardAt);
    while (left > 0) {
        const uint32_t step = left < 0x40000000u ? left : 0x40000000u;
        oswrap_test_Advance1ms(step);
        left -= step;
        timerPass();
    }
    // All but the third speak again, the last 15 ms before the newcomer,
    // which comes 5 ms after the third's silence went past the wrap.
    for (int i = 0; i < kScpShareSessions; ++i) {
        if (i == 2) continue;
        oswrap_test_Advance1ms(10);
        EXPECT_TRUE(stillServed(*sessions[(size_t)i])) << "session " << i + 1;
    }
    oswrap_test_Advance1ms(15);
    ASSERT_EQ(oswrap_Get1msCount(&now), 0);
    ASSERT_EQ(now - quietHeardAt, 5u) << "past the wrap";
    std::unique_ptr<ScpLineClient> eleventh = served("127.0.0.5");
    EXPECT_NE(eleventh, nullptr);
    for (int i = 0; i < kScpShareSessions; ++i)
        EXPECT_EQ(stillServed(*sessions[(size_t)i]), i != 2) << "session " << i + 1;
}

// Every session taken by several addresses: a newcomer is refused while no
// address holds more than its share, and served in place of the
// longest-silent session of the largest holder once one does, the quietest
// of all being another's.
TEST_F(ScpServerOnSockets, OnlyAnAddressOverItsShareGivesWay) {
    const uint32_t share = VCOM::peerShare(kScpShareSessions);
    ASSERT_EQ(share, 3u);
    const struct {
        const char* what;
        std::vector<int> held;  // sessions per address, the first taken first
        bool served;
    } cases[] = {
        {"3, 3, 3 and 1: refused", {3, 3, 3, 1}, false},
        {"3, 3 and 4: one of the four gives way", {3, 3, 4}, true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        struct Holder {
            int address;
            std::unique_ptr<ScpLineClient> client;
        };
        std::vector<Holder> holders;
        for (size_t a = 0; a < k.held.size(); ++a)
            for (int i = 0; i < k.held[a]; ++i) {
                oswrap_test_Advance1ms(10);
                holders.push_back({(int)a, served("127.0.0." + std::to_string(20 + a))});
                ASSERT_NE(holders.back().client, nullptr);
            }
        // Each speaks again in turn, the largest holder's last: the quietest
        // of all is another's.
        const int largest = (int)(std::max_element(k.held.begin(), k.held.end()) - k.held.begin());
        std::stable_sort(holders.begin(), holders.end(),
                         [&](const Holder& x, const Holder& y) { return (x.address == largest) < (y.address == largest); });
        size_t quietest = holders.size();
        for (size_t i = 0; i < holders.size(); ++i) {
            oswrap_test_Advance1ms(10);
            ASSERT_TRUE(stillServed(*holders[i].client));
            if (quietest == holders.size() && holders[i].address == largest) quietest = i;
        }
        std::unique_ptr<ScpLineClient> newcomer = served("127.0.0.99", 1000);
        EXPECT_EQ(newcomer != nullptr, k.served);
        for (size_t i = 0; i < holders.size(); ++i)
            EXPECT_EQ(stillServed(*holders[i].client), !(k.served && i == quietest)) << i;
        holders.clear();
        newcomer.reset();
        EXPECT_TRUE(vsocktest::waitFor([&] {
            int32_t n = -1;
            m_owner.run([&] { n = m_socket->numOfConnection(); });
            return n == 0;
        }));
    }
}

}  // namespace
