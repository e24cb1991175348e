// The socket module's life: calls before the start and after the end, a
// restart, a start that cannot create its task, and the stubs.
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "oswrap/tests/os_layer.h"
#include "vsock_test_util.h"

using namespace vsocktest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

void noop(void*) {}

TEST(VsockModule, CallsOutsideTheRunningStateAreRefused) {
    ASSERT_EQ(vsock_wrappedSocketEndModule(), 0);
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0) << "ending twice does nothing";
    EXPECT_EQ(createSocket(NETC_SOCK_UDP, 0), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(0), VSOCK_E_OBJ);
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(0), VSOCK_E_OBJ);
    char b[4];
    EXPECT_EQ(vsock_wrappedSocketRecvTcp(0, b, 4, -1), VSOCK_E_OBJ);
    netc_if_addr rec;
    EXPECT_EQ(vsock_wrappedSocketGetLocalAddr(0, 4, &rec, 1), VSOCK_E_OBJ);
    // These two never look at the state.
    EXPECT_EQ(vsock_wrappedSocketCanSendMulticast(), 1);
    EXPECT_EQ(vsock_wrappedSocketSendGARP(), VSOCK_E_FAIL);

    // A restart serves sockets again.
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    EXPECT_EQ(vsock_wrappedSocketInitModule(), 0) << "starting twice does nothing";
    uint16_t port = 0;
    const kerr_t id =
        onFreePort(VSOCK_E_OBJ, &port, [](uint16_t p) { return createSocket(NETC_SOCK_UDP, p); });
    ASSERT_GE(id, 0);
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(id), 0);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(id), 0);
}

TEST(VsockModule, AStartWithoutATaskFailsAndLeavesTheModuleStopped) {
    ASSERT_EQ(vsock_wrappedSocketEndModule(), 0);
    // Take every automatic task id, so that the socket task cannot be made.
    std::vector<uint16_t> fillers;
    for (;;) {
        T_CTSK c;
        memset(&c, 0, sizeof c);
        c.task = &noop;
        c.name = "filler";
        uint16_t id = 0;
        if (oswrap_AcreTsk(&id, &c) != 0) break;
        fillers.push_back(id);
    }
    ASSERT_FALSE(fillers.empty());
    EXPECT_EQ(vsock_wrappedSocketInitModule(), VSOCK_E_FAIL);
    EXPECT_EQ(createSocket(NETC_SOCK_UDP, 0), VSOCK_E_OBJ);
    for (uint16_t id : fillers) {
        EXPECT_EQ(oswrap_DelTsk(id), 0);
    }
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    const kerr_t id = createSocket(NETC_SOCK_UDP, 0);
    ASSERT_GE(id, 0);
    EXPECT_EQ(vsock_wrappedSocketDeleteSock(id), 0);
}

TEST(VsockModule, RestartsGiveTheTaskIdBack) {
    // Each end deletes the ended task, so restarting never runs out of ids.
    for (int i = 0; i < 60; ++i) {
        ASSERT_EQ(vsock_wrappedSocketEndModule(), 0) << i;
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0) << i;
    }
}

// A new thread system ends and starts the OS wrapper within the process. The
// module's semaphores, made in the old life, are made again in the new one,
// where their old ids name other objects' held locks.
TEST(VsockModule, AStartInANewLifeOfTheOSWrapperMakesItsLocksAgain) {
    uint16_t module = 0, table = 0;
    ASSERT_EQ(oswrap_VinqSem(&module, "VSWSIF"), 0);
    ASSERT_EQ(oswrap_VinqSem(&table, "VSWSINT"), 0);
    ASSERT_EQ(vsock_wrappedSocketEndModule(), 0);
    ASSERT_EQ(oswrap_exit(), 0);
    ASSERT_EQ(oswrap_init(), 0);  // ended after the case
    oswraptest::HeldSlots held({module, table});
    ASSERT_TRUE(held.covers());
    ASSERT_TRUE(held.holds(module) && held.holds(table));
    kerr_t started = -1, id = -1, deleted = -1;
    EXPECT_TRUE(oswraptest::endsWithin(
        [&] {
            started = vsock_wrappedSocketInitModule();
            id = createSocket(NETC_SOCK_UDP, 0);
            if (id >= 0) deleted = vsock_wrappedSocketDeleteSock(id);
        },
        5000, held))
        << "a lock of the old life was taken";
    EXPECT_EQ(started, 0);
    EXPECT_GE(id, 0);
    EXPECT_EQ(deleted, 0);
    uint16_t found = 0;
    EXPECT_EQ(oswrap_VinqSem(&found, "VSWSINT"), 0) << "the table lock of this life";
}

TEST(VsockModule, AddressManagementStubsSucceedWithoutEffect) {
    EXPECT_EQ(vsock_wrappedSocketSetLocalAddr(), 0);
    EXPECT_EQ(vsock_wrappedSocketGetDnsServAddr(), 0);
    EXPECT_EQ(vsock_wrappedSocketSetDnsServAddr(), 0);
    EXPECT_EQ(vsock_wrappedSocketGetDefaultGwAddr(), 0);
    EXPECT_EQ(vsock_wrappedSocketSetDefaultGwAddr(), 0);
    EXPECT_EQ(vsock_wrappedSocketRslvHostAddr(), 0);
    netc_sock_option o;
    EXPECT_EQ(vsock_wrappedSocketGetSockOption(0, &o), VSOCK_E_NOEXS);
    EXPECT_EQ(vsock_wrappedSocketGetSockOption(0, nullptr), VSOCK_E_PAR);
    vsock_sock_manage* table = nullptr;
    EXPECT_EQ(vsock_wrappedSocketGetSocketManage(&table), 0);
    EXPECT_NE(table, nullptr);
    EXPECT_EQ(vsock_wrappedSocketGetSocketManage(nullptr), VSOCK_E_PAR);
}

}  // namespace
