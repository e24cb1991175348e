// The local-address query over a fixed interface list, and over the system's
// own list for the loopback interface.
#include <net/if.h>

#include <gtest/gtest.h>

#include <string.h>

#include "fake_ifaddrs.h"
#include "vsock_test_util.h"

using namespace vsocktest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

uint32_t be(uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    uint32_t v;
    const uint8_t bytes[4] = {a, b, c, d};
    memcpy(&v, bytes, 4);
    return v;
}

class VsockLocalAddr : public ::testing::Test {
protected:
    void SetUp() override {
        const unsigned up = IFF_UP | IFF_RUNNING;
        m_list.addBare("lo", up | IFF_LOOPBACK);
        m_list.addV4("lo", up | IFF_LOOPBACK, "127.0.0.1", "255.0.0.0");
        m_list.addBare("eth0", up);
        m_list.addV4("eth0", up, "192.168.1.20", "255.255.255.0");
        m_list.addV6("eth0", up, "fe80::1", 2, 64);
        m_list.addV6("eth0", up, "2001:db8::5", 2, 48);
        m_list.addV4("wlan0", 0, "10.0.0.5", "255.0.0.0");  // down
        m_list.addV4("eth1", up, "10.1.2.3", "255.255.0.0");
        m_list.addV4("eth0", up, "192.168.2.1", "255.255.255.128");
        m_list.install();
    }
    FakeList m_list;
};

TEST_F(VsockLocalAddr, InterfaceOneIsTheFirstNonLoopbackInterfaceThatIsUp) {
    netc_if_addr r[8];
    memset(r, 0, sizeof r);
    ASSERT_EQ(vsock_wrappedSocketGetLocalAddr(1, 4, r, 1), 1);
    EXPECT_EQ(r[0].family, NETC_AF_INET);
    EXPECT_EQ(r[0].addr[0], 192);
    EXPECT_EQ(r[0].addr[3], 20);
    EXPECT_EQ(r[0].mask, be(255, 255, 255, 0));

    // Both IPv4 addresses of that name, then its IPv6 ones.
    memset(r, 0, sizeof r);
    ASSERT_EQ(vsock_wrappedSocketGetLocalAddr(1, 0, r, 8), 4);
    EXPECT_EQ(r[1].addr[2], 2);
    EXPECT_EQ(r[1].mask, be(255, 255, 255, 128));
    EXPECT_EQ(r[2].family, NETC_AF_INET6);
    EXPECT_EQ(r[2].addr[0], 0xFE);
    EXPECT_EQ(r[2].addr[15], 1);
    EXPECT_EQ(r[2].mask, 64u);
    EXPECT_EQ(r[2].scope_id, __builtin_bswap32(2u)) << "link-local: the scope, kept byte-swapped";
    EXPECT_EQ(r[3].mask, 48u);
    EXPECT_EQ(r[3].scope_id, 0u) << "not link-local: no scope";

    memset(r, 0, sizeof r);
    ASSERT_EQ(vsock_wrappedSocketGetLocalAddr(1, 6, r, 8), 2);
    EXPECT_EQ(r[0].family, NETC_AF_INET6);
}

TEST_F(VsockLocalAddr, NumbersCountDistinctNamesAndSkipInterfacesThatAreDown) {
    netc_if_addr r[2];
    ASSERT_EQ(vsock_wrappedSocketGetLocalAddr(0, 4, r, 2), 1);
    EXPECT_EQ(r[0].addr[0], 127);
    EXPECT_EQ(r[0].mask, be(255, 0, 0, 0));
    ASSERT_EQ(vsock_wrappedSocketGetLocalAddr(2, 4, r, 2), 1);
    EXPECT_EQ(r[0].addr[0], 10);
    EXPECT_EQ(r[0].addr[1], 1);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(3, 4, r, 2), VSOCK_E_NOEXS);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(2, 6, r, 2), 0);
}

TEST_F(VsockLocalAddr, RefusesBadArgumentsAndReportsAnUnreadableList) {
    netc_if_addr r[1];
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(-1, 4, r, 1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(0, 5, r, 1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(0, 4, nullptr, 1), VSOCK_E_PAR);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(0, 4, r, 0), VSOCK_E_PAR);
    vsock_wrapSetIfAddrsQuery(&FakeList::fail, &FakeList::release);
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(0, 4, r, 1), VSOCK_E_FAIL);
}

TEST(VsockLocalAddrSystem, TheLoopbackInterfaceCarries127001) {
    netc_if_addr r[4];
    memset(r, 0, sizeof r);
    const kerr_t n = vsock_wrappedSocketGetLocalAddr(0, 4, r, 4);
    ASSERT_GE(n, 1);
    EXPECT_EQ(r[0].family, NETC_AF_INET);
    EXPECT_EQ(r[0].addr[0], 127);
}

}  // namespace
