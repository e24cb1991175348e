// Multicast membership on the UDP sockets of the layer. Joining needs a
// multicast route, which the host's own network may not have: the test runs
// itself again inside a network namespace of its own (loopback only, with a
// route for 224.0.0.0/4), or is skipped where no namespace can be made.
#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "vsock_test_util.h"

using namespace vsocktest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

const char kInsideVar[] = "VSOCK_TEST_INSIDE_NETNS";
const char kSetup[] = "ip link set lo up multicast on && ip route add 224.0.0.0/4 dev lo";

// How this process can enter a new network namespace: as root directly,
// otherwise through a user namespace; null when neither works here.
const char* namespaceCommand() {
    if (geteuid() == 0 && system("unshare -n true >/dev/null 2>&1") == 0) return "unshare -n";
    if (system("unshare -rn true >/dev/null 2>&1") == 0) return "unshare -rn";
    return nullptr;
}

// Users of a group on the loopback device, from /proc/net/igmp (0 when the
// group is not joined there).
int groupUsers(const char* groupHex) {
    std::ifstream in("/proc/net/igmp");
    std::string word;
    while (in >> word) {
        if (word == groupHex) {
            int users = 0;
            in >> users;
            return users;
        }
    }
    return 0;
}

void insideNamespace() {
    ASSERT_EQ(system(kSetup), 0);
    Recorder::instance().clear();
    int32_t u1 = -1, u2 = -1;
    const uint16_t p1 = takeTestPort([&](uint16_t p) { return (u1 = createSocket(NETC_SOCK_UDP, p)) >= 0; });
    const uint16_t p2 = takeTestPort([&](uint16_t p) { return (u2 = createSocket(NETC_SOCK_UDP, p)) >= 0; });
    ASSERT_GE(u1, 0);
    ASSERT_GE(u2, 0);
    netc_addr group;
    ASSERT_EQ(vsock_pton(4, "239.255.1.2", &group), 0);
    // The kernel prints the group as the word in memory: bytes reversed here.
    const char kGroupHex[] = "0201FFEF";

    ASSERT_EQ(vsock_wrappedSocketAddMulticastAddr(0, &group), 0);
    EXPECT_EQ(groupUsers(kGroupHex), 2) << "joined on both sockets";

    // A datagram the layer sends to the group reaches the member socket, from
    // the sender's configured address.
    const netc_endpoint to{p1, group};
    ASSERT_EQ(vsock_wrappedSocketSendUdp(u2, "m1", 2, &to, -1), VSOCK_E_WBLK);
    int32_t result = 0;
    ASSERT_TRUE(Recorder::instance().take(u2, NETC_CB_SEND_UDP, &result));
    EXPECT_EQ(result, 2);
    ASSERT_TRUE(Recorder::instance().take(u1, NETC_CB_RECV_UDP, &result));
    EXPECT_EQ(result, 2);
    char in[8] = {0};
    netc_endpoint sender;
    ASSERT_EQ(vsock_wrappedSocketRecvUdp(u1, in, sizeof in, &sender), 2);
    EXPECT_STREQ(in, "m1");
    EXPECT_EQ(sender.port, p2);
    EXPECT_EQ(sender.addr.addr[0], 127);
    EXPECT_EQ(sender.addr.addr[3], 1);

    // Another family is passed over.
    netc_addr group6;
    ASSERT_EQ(vsock_pton(6, "ff02::1:2", &group6), 0);
    EXPECT_EQ(vsock_wrappedSocketAddMulticastAddr(0, &group6), 0);

    ASSERT_EQ(vsock_wrappedSocketDelMulticastAddr(0, &group), 0);
    EXPECT_EQ(groupUsers(kGroupHex), 0);

    EXPECT_EQ(vsock_wrappedSocketDeleteSock(u1), 0);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(u2), 0);
    EXPECT_EQ(vsock_wrappedSocketAddMulticastAddr(0, &group), 0) << "no socket: nothing to join";
    EXPECT_EQ(vsock_wrappedSocketDelMulticastAddr(0, &group), VSOCK_E_OBJ) << "no UDP socket to leave on";
}

TEST(VsockMulticast, JoinsAndLeavesOnEveryUdpSocket) {
    if (getenv(kInsideVar) != nullptr) {
        insideNamespace();
        return;
    }
    const char* unshare = namespaceCommand();
    if (unshare == nullptr) {
        GTEST_SKIP() << "multicast needs a network namespace of its own: run as root (unshare -n) "
                        "or allow unprivileged user namespaces (unshare -rn)";
    }
    const std::string probe = std::string(unshare) + " sh -c '" + kSetup + "' >/dev/null 2>&1";
    if (system(probe.c_str()) != 0) {
        GTEST_SKIP() << "no multicast route can be set up inside a network namespace (is iproute2 installed?)";
    }
    char self[4096];
    const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
    ASSERT_GT(n, 0);
    self[n] = '\0';
    const std::string command =
        std::string(unshare) + " " + self + " --gtest_filter=VsockMulticast.JoinsAndLeavesOnEveryUdpSocket";
    setenv(kInsideVar, "1", 1);
    const int status = system(command.c_str());
    unsetenv(kInsideVar);
    EXPECT_EQ(status, 0) << "the run inside the namespace failed (its output is above)";
}

}  // namespace
