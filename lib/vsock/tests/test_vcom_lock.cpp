// A VCOM socket whose shared lock cannot be made refuses to work instead of
// running unlocked, and works once the lock can be made. The lock is made by
// the first socket of each life of the OS wrapper, which the case begins.
#include <gtest/gtest.h>

#include <string.h>

#include <memory>
#include <vector>

#include "vcom_test_util.h"
#include "vsock/VComTcpClientSocket.h"
#include "vsock/VComUdpSocket.h"

using namespace vcomtest;
using namespace vsocktest;

namespace {

const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseVcom);

TEST(VcomLock, WithoutItsSemaphoreASocketCreatesNothing) {
    uint16_t port = 0;
    const int listener = plainListener(&port);
    ASSERT_GE(listener, 0);
    OwnerThread owner;
    owner.begin("vcomLockOwner");
    CallbackLog log;
    std::unique_ptr<VCOM::VComTcpClientSocket> client;
    const VCOM::VComSocketAddress loop(4, "127.0.0.1");

    // Every semaphore id taken: the first VCOM socket cannot make "SEM_SOCK".
    std::vector<uint16_t> held;
    for (;;) {
        T_CSEM c;
        memset(&c, 0, sizeof c);
        c.name = "filler";
        uint16_t id = 0;
        if (oswrap_AcreSem(&id, &c) != 0) break;
        held.push_back(id);
    }
    ASSERT_FALSE(held.empty());
    owner.run([&] {
        client.reset(new VCOM::VComTcpClientSocket());
        EXPECT_EQ(client->start(3, owner), VCOM::VCOM_E_STATE);
        EXPECT_EQ(client->connect(loop, loop, port), VCOM::VCOM_E_STATE);
        VCOM::VComUdpSocket udp;
        EXPECT_EQ(udp.listen(loop, 0), VCOM::VCOM_E_STATE);
    });
    EXPECT_EQ(vsock_wrappedSocketGetSockStatus(0), VSOCK_E_NOEXS) << "no socket-layer socket was made";

    for (uint16_t id : held) {
        EXPECT_EQ(oswrap_DelSem(id), 0);
    }
    owner.run([&] {
        EXPECT_EQ(client->start(3, owner), 0);
        owner.dispatch = [&] { (void)client->runCallback(log); };
        EXPECT_EQ(client->connect(loop, loop, port), VCOM::VCOM_PENDING);
    });
    EXPECT_TRUE(log.waitCount("connected", 3, 0, 1));
    owner.run([&] {
        owner.dispatch = nullptr;
        client.reset();
    });
    close(listener);
}

}  // namespace
