// The SCP server on a listening socket of ten sessions over loopback, plain
// clients from 127.0.0.x: no address holds more than its share of the
// sessions, and once every session is taken a client from another address
// is served in place of the longest-silent session of the address holding
// the most. The socket is served by a thread of the tests; the clock is the
// held OS-wrapper clock, moved by the test.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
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

const auto* g_scpShareEnv = ::testing::AddGlobalTestEnvironment(new vcomtest::VcomEnvironment);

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
            EXPECT_EQ(vsocktest::onFreePort(SOCK_STREAM, VCOM::VCOM_E_OBJECT, &m_port,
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

struct ScpHolder {
    std::string from;
    std::unique_ptr<ScpLineClient> client;
};

// Sessions from 1, 2 and 4 addresses, each trying to take every session and
// then busy: a client of a fifth address is served within a second, and
// only when every session was taken does one go, the longest-silent one of
// the address holding the most.
TEST_F(ScpServerOnSockets, BusyHoldersLeaveRoomForAClientOfAnotherAddress) {
    const uint32_t share = VCOM::peerShare(kScpShareSessions);
    for (int addresses : {1, 2, 4}) {
        SCOPED_TRACE(std::to_string(addresses) + " addresses");
        std::vector<ScpHolder> holders;
        for (int a = 0; a < addresses; ++a) {
            const std::string from = "127.0.0." + std::to_string(10 * addresses + a);
            for (int i = 0; i < kScpShareSessions; ++i)
                if (std::unique_ptr<ScpLineClient> c = served(from)) holders.push_back({from, std::move(c)});
        }
        // Who is still served: a later address may have taken sessions of
        // an earlier one once every session was taken.
        std::map<std::string, uint32_t> held;
        std::vector<ScpHolder> live;
        for (ScpHolder& h : holders)
            if (h.client->ask("scpmode resolution 100", 2000) == "OK scpmode resolution 100") {
                ++held[h.from];
                live.push_back(std::move(h));
            }
        for (const auto& h : held) EXPECT_LE(h.second, share) << h.first;
        EXPECT_EQ(live.size(), std::min<size_t>(kScpShareSessions, share * addresses));
        const bool full = live.size() == (size_t)kScpShareSessions;
        uint32_t most = 0;
        for (const auto& h : held) most = std::max(most, h.second);
        // They all keep busy, the smaller holders first: the quietest of the
        // largest holders is not the quietest of all.
        std::stable_sort(live.begin(), live.end(), [&](const ScpHolder& x, const ScpHolder& y) {
            return (held[x.from] == most) < (held[y.from] == most);
        });
        const ScpLineClient* quietest = nullptr;
        for (ScpHolder& h : live) {
            oswrap_test_Advance1ms(10);
            ASSERT_EQ(h.client->ask("scpmode resolution 200", 2000), "OK scpmode resolution 200");
            if (quietest == nullptr && held[h.from] == most) quietest = h.client.get();
        }
        std::unique_ptr<ScpLineClient> newcomer = served("127.0.0.99", 1000);
        EXPECT_NE(newcomer, nullptr) << "served within a second";
        for (ScpHolder& h : live) {
            const bool gone = h.client.get() == quietest && full;
            EXPECT_EQ(h.client->ask("scpmode resolution 300", 2000).empty(), gone) << h.from;
        }
        live.clear();
        newcomer.reset();
        EXPECT_TRUE(vsocktest::waitFor([&] {
            int32_t n = -1;
            m_owner.run([&] { n = m_socket->numOfConnection(); });
            return n == 0;
        }));
    }
}

}  // namespace
