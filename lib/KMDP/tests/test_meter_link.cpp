// A console's meter sender in a second process feeds the editor's receiver,
// which writes every block into its meter pool: by unicast on 127.0.0.1, and
// by multicast inside a network namespace made by the test.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>

#include "KMDP/KMDPClient.h"
#include "KSDP/tests/netns_util.h"
#include "meter_accessors.h"
#include "meter_layout.h"
#include "vsock/tests/vsock_test_util.h"

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::EveryCaseModule);

const char kInside[] = "KMDP_LINK_INSIDE";

// The editor's owner thread: the callback only posts, the loop receives.
class EditorOwner : public KMDP::IKMDPClientCallback {
public:
    void onReceivedMeterPacket(KMDP::KMDPClient&) override {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted = true;
        }
        m_cv.notify_one();
    }
    void wait(int ms) {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cv.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_posted; });
        m_posted = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cv;
    bool m_posted = false;
};

bool poolHoldsTheSentBytes(const METERPOOL::MeterPool& pool) {
    for (const kmdptest::SlotLayout& s : kmdptest::kLayout) {
        const METERPOOL::MeterPool::MeterInfo* slot = pool.getMeterInfo(s.kind);
        for (uint32_t i = 0; i < s.count; ++i) {
            if (slot->getData(i) != kmdptest::sentByte(s.kind, i)) return false;
            if (slot->keepsHolds() && slot->getHoldData(i) != kmdptest::sentByte(s.kind, i)) return false;
        }
    }
    return true;
}

void editorReceives(bool multicast) {
    METERPOOL::MeterPool pool;
    kmdptest::makeLayout(pool);
    kmdptest::PoolDecoder decoder(pool);
    EditorOwner owner;
    KMDP::KMDPClient client;
    const KMDP::SendProductId id(0x7F, 0, 0, 1, 0, 0, 0, 0);
    ASSERT_EQ(client.initialize(&decoder, &owner, "127.0.0.1", id, "RV8", "239.192.0.164", multicast ? 50240 : 50272, 0),
              0);
    if (multicast) {
        auto* transport = static_cast<KMDP::KMDPVsockClient*>(client.transport());
        EXPECT_EQ(transport->joinedInterface(), 0) << "the group is joined on the loopback interface";
    }
    netnstest::Peer console;
    ASSERT_TRUE(console.start(KMDP_CONSOLE_END, false, multicast ? "multicast" : "unicast"));
    ASSERT_EQ(console.line(), "sending");
    bool done = false;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until) {
        owner.wait(50);
        (void)client.receive();
        done = poolHoldsTheSentBytes(pool);
    }
    EXPECT_TRUE(done) << decoder.blocks() << " blocks arrived";
    // Slots of every type were written: level (1), shifted level (2), gain reduction (3).
    EXPECT_EQ(pool.getMeterInfo(5)->getData(0), kmdptest::sentByte(5, 0));
    EXPECT_EQ(console.stop(), 0);
    EXPECT_EQ(client.finalize(), 0);
}

TEST(MeterLink, UnicastPacketsFillTheEditorsPool) {
    // The fixed meter port on 127.0.0.1 is taken whenever another program
    // of the machine listens there (a console or an editor of another test
    // run): the test runs in a network namespace of its own when it can.
    const char* unshare = getenv(kInside) == nullptr ? netnstest::namespaceCommand() : nullptr;
    if (unshare == nullptr) {
        editorReceives(false);
        return;
    }
    EXPECT_EQ(netnstest::runInside(unshare, kInside, "MeterLink.UnicastPacketsFillTheEditorsPool", "ip link set lo up"), 0)
        << "the run inside the namespace failed (its output is above)";
}

TEST(MeterLink, MulticastPacketsFillTheEditorsPool) {
    if (getenv(kInside) != nullptr) {
        editorReceives(true);
        return;
    }
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr)
        GTEST_SKIP() << "multicast meters need a network namespace of their own: run as root (unshare -n) "
                        "or allow unprivileged user namespaces (unshare -rn)";
    const char kSetup[] = "ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo";
    const std::string probe = std::string(unshare) + " sh -c '" + kSetup + "' >/dev/null 2>&1";
    if (system(probe.c_str()) != 0)
        GTEST_SKIP() << "no multicast route can be set up inside a network namespace (is iproute2 installed?)";
    EXPECT_EQ(netnstest::runInside(unshare, kInside, "MeterLink.MulticastPacketsFillTheEditorsPool", kSetup), 0)
        << "the run inside the namespace failed (its output is above)";
}

}  // namespace
