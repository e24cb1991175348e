// The editor's listener finds a console's responder across a veth pair: the
// editor (192.168.0.2/24) and the console (192.168.0.3/24) each run in a
// network namespace made by the test, since both bind UDP port 54330. The
// editor's clock is moved on by hand past the 5000 ms interval and the
// 7000 ms expiry.
#include <stdlib.h>

#include <gtest/gtest.h>

#include <string>

#include "ksdp_test_util.h"
#include "netns_util.h"
#include "oswrap/oswrap.h"
#include "vsock/tests/vsock_test_util.h"

using namespace ksdptest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::EveryCaseModule);

const char kInside[] = "KSDP_LINK_INSIDE";
const char kTest[] = "KsdpLink.EditorFindsTheConsoleAndLosesItWhenItStops";

std::string hex(const std::vector<uint8_t>& b) {
    std::string out;
    char h[3];
    for (uint8_t x : b) {
        snprintf(h, sizeof h, "%02X", x);
        out += h;
    }
    return out;
}

void editorSide() {
    netnstest::Peer console;
    ASSERT_TRUE(console.start(KSDP_CONSOLE_END, true));
    ASSERT_EQ(console.line(), "netns");
    const std::string veth = "ip link add veth0 type veth peer name veth1 netns " + std::to_string(console.pid()) +
                             " && ip link set lo up && ip addr add 192.168.0.2/24 brd + dev veth0 && ip link set veth0 up";
    ASSERT_EQ(system(veth.c_str()), 0);
    ASSERT_EQ(console.line(), "ready");

    // The announcement, caught by a plain socket on the console's side.
    console.send("capture");
    ASSERT_EQ(console.line(), "capturing");
    Reports::instance().clear();
    ASSERT_EQ(ksdp_startup(), 0);
    ASSERT_EQ(ksdp_subscribe(&Reports::callback), 0);
    Service listener(KSDP_ROLE_LISTENER, "_kpax-rv", ipv4(192, 168, 0, 2), ipv4(255, 255, 255, 0), 54330, 5000,
                     exInfo("Velmor", "RV8", "", ""));
    int32_t id = -1;
    ASSERT_EQ(ksdp2_setup(&id, &listener.p), 0);
    const std::string expected =
        "got " + hex(packet(0x00, ipv4(192, 168, 0, 2), "_kpax-rv", exInfo("Velmor", "RV8", "", ""))) +
        " 192.168.0.255 192.168.0.2 54330";
    console.send("next 5000");
    EXPECT_EQ(console.line(), expected) << "at once";
    console.send("next 300");
    EXPECT_EQ(console.line(), "none") << "not before the interval";
    // From the next announcement on, one a second: the answers to them keep
    // the console far within the 7000 ms a host is kept from its last one.
    ASSERT_EQ(ksdp2_changeTime(id, 1000, 10), 0);
    oswrap_test_Advance1ms(5000);
    console.send("next 5000");
    EXPECT_EQ(console.line(), expected) << "after 5000 ms";

    // The responder answers the next announcements by unicast. The clock
    // runs on from here: the listener sends an announcement that came due
    // while the last was still in its send line at its next pass, which a
    // held clock would not bring. Each announcement differs from the one
    // before (the listener's status), so that the console end can tell when
    // it has heard one.
    console.send("respond");
    ASSERT_EQ(console.line(10000), "responding");
    ASSERT_EQ(ksdp2_changeStatus(id, 1), 0);
    console.send("heard 1");
    ASSERT_EQ(console.line(10000), "heard");
    ASSERT_TRUE(Reports::instance().waitCount(1, 10000));
    // Answered the same: once its answer is on its way, the console's next
    // ones carry status 1, and the editor reports that change. The answers
    // come in the order sent, so those before it, the same as the first, are
    // heard before it.
    ASSERT_EQ(ksdp2_changeStatus(id, 0), 0);
    console.send("heard 0");
    ASSERT_EQ(console.line(10000), "heard");
    console.send("status 1");
    ASSERT_EQ(console.line(), "status");
    ASSERT_TRUE(Reports::instance().waitCount(2, 10000));
    std::vector<Report> r = Reports::instance().all();
    ASSERT_EQ(r.size(), 2u) << "identical answers are reported once";
    for (const Report& x : r) {
        EXPECT_EQ(x.enabled, 1);
        EXPECT_EQ(x.name, "_kpax-rv");
        EXPECT_EQ(x.role, KSDP_ROLE_RESPONDER);
        EXPECT_EQ(x.addr.addr[3], 3);
        EXPECT_EQ(x.source.addr[3], 3);
        EXPECT_EQ(x.data, exInfo("Velmor", "RV8", "Console", ""));
    }
    EXPECT_EQ(r[0].status, 0);
    EXPECT_EQ(r[1].status, 1);
    uint32_t n = 0;
    EXPECT_EQ(ksdp_getNumOfHost(&n), 0);
    EXPECT_EQ(n, 1u);

    // 7000 ms after the console stops answering it leaves the list. An
    // answer still on its way when the clock moves on keeps it 7000 ms
    // more from then.
    console.send("stop");
    ASSERT_EQ(console.line(), "stopped");
    oswrap_test_Advance1ms(7001);
    ASSERT_TRUE(Reports::instance().waitCount(3, 15000));
    r = Reports::instance().all();
    EXPECT_EQ(r[2].enabled, 0);
    EXPECT_EQ(r[2].addr.addr[3], 3);
    EXPECT_EQ(ksdp_getNumOfHost(&n), 0);
    EXPECT_EQ(n, 0u);
    EXPECT_EQ(ksdp_cleanup(), 0);
    EXPECT_EQ(console.stop(), 0);
}

TEST(KsdpLink, EditorFindsTheConsoleAndLosesItWhenItStops) {
    if (getenv(kInside) != nullptr) {
        editorSide();
        return;
    }
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr)
        GTEST_SKIP() << "the discovery link needs network namespaces of its own: run as root (unshare -n) "
                        "or allow unprivileged user namespaces (unshare -rn)";
    const std::string probe = std::string(unshare) +
                              " sh -c 'ip link add veth0 type veth peer name veth1 && ip link del veth0' >/dev/null 2>&1";
    if (system(probe.c_str()) != 0)
        GTEST_SKIP() << "no veth pair can be made inside a network namespace (is iproute2 installed?)";
    EXPECT_EQ(netnstest::runInside(unshare, kInside, kTest, "true"), 0)
        << "the run inside the namespace failed (its output is above)";
}

}  // namespace
