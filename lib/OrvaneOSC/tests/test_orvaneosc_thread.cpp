// "OSCServer" itself in a device-control start-up, in a network namespace of
// its own (it listens on the fixed port), with oscpack clients: requests
// answered from the store's model, the refusals of the console's device
// controller, and the rebinding on IP-address changes (the interfaces as a
// query of the test reports them) with its retries: after a change the
// server hears only its new address and answers from it.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OSCServer/OscCore/tests/osc_test_client.h"
#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneOSC/OrvaneOscServerThread.h"
#include "oswrap/tests/held_clock.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/vsock.h"

namespace {

using namespace dctest;
using osctest::OscSeen;
using osctest::OscTestClient;

const char kOscThreadInside[] = "RV8_OSC_THREAD_INSIDE";

class OscThreadUnderTest : public tmstest::RunsInThread<ORVANE::OrvaneOscServerThread> {
public:
    ~OscThreadUnderTest() override { (void)release(); }
    uint32_t addressNum() {
        uint32_t n = 0;
        runInThread([&] { n = parameterCount(); });
        return n;
    }
    std::string bound() {
        std::string a;
        runInThread([&] { a = boundAddress(); });
        return a;
    }
    void giveBack() {
        runInThread([&] { (void)onChangeMMSStatus(2); });
    }
};

// The console's interface with the address a test gives it.
class OscThreadInterfaces : public OSSUPPORT::INetworkInterfaceQuery {
public:
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override {
        std::lock_guard<std::mutex> lock(m_Mutex);
        OSSUPPORT::NetworkInterfaceInfo i;
        i.name = name;
        i.humanReadableName = name;
        i.hardwareAddress = "00:A0:DE:00:00:01";
        i.up = i.running = i.canMulticast = true;
        i.ipv4.push_back({OSSUPPORT::IPv4Address(address.c_str()), OSSUPPORT::IPv4Address("255.0.0.0")});
        return {i};
    }
    void set(const std::string& a) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        address = a;
    }
    std::string name;

private:
    std::mutex m_Mutex;
    std::string address = "127.0.0.1";
};

class OscServerThreadTest : public DeviceControlTest {
protected:
    void TearDown() override {
        if (m_Root && osc) osc->giveBack();
        stop();
        osc.reset();
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        if (m_Sockets) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(m_Product);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        DeviceControlTest::TearDown();
    }
    // False when the run went into a namespace of its own (this side is done).
    bool inside(const char* test) {
        if (getenv(kOscThreadInside) != nullptr) return true;
        const char* unshare = netnstest::namespaceCommand();
        if (unshare == nullptr) {
            m_Skip = true;
            return false;
        }
        EXPECT_EQ(netnstest::runInside(unshare, kOscThreadInside, test, "ip link set lo up"), 0)
            << "the run inside the namespace failed (its output is above)";
        return false;
    }
    void startConsole() {
        m_Product = (ORVANE::ProductType)ORVANE::OrvaneProductInfo::getInstance()->productType(
            ORVANE::PRODUCT_TYPE_CURRENT);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        interfaces.name = ORVANE::OrvaneProductInfo::getInstance()->etherPort(ORVANE::ETHER_PORT_CONSOLE);
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Sockets = true;
        osc.reset(new OscThreadUnderTest());
        m_OtherThreads = {{"OSCServer", osc.get(), 10}};
        start();
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(waitFor([&] { return osc->addressNum() > 0; }, 20000));
    }
    std::unique_ptr<OscTestClient> client(const char* server = "127.0.0.1") {
        std::unique_ptr<OscTestClient> c(new OscTestClient());
        c->setServer(ORVANE::OrvaneOscServerThread::OSC_PORT, server);
        return c;
    }
    void changeAddress(const std::string& address) {
        interfaces.set(address);
        ASSERT_EQ(osc->sendEvent(ORVANE::EVENT_IP_ADDRESS_CHANGED), 0);
    }
    int logged(const std::string& text) {
        int n = 0;
        for (const std::string& line : m_log.texts()) n += line.find(text) != std::string::npos ? 1 : 0;
        return n;
    }

    std::unique_ptr<OscThreadUnderTest> osc;
    OscThreadInterfaces interfaces;
    ORVANE::ProductType m_Product = ORVANE::PRODUCT_NONE;
    bool m_Sockets = false;
    bool m_Skip = false;
};

TEST_F(OscServerThreadTest, TheConsoleAnswersFromItsModelsAndRefusesWhatItMust) {
    if (!inside("OscServerThreadTest.TheConsoleAnswersFromItsModelsAndRefusesWhatItMust")) {
        if (m_Skip) GTEST_SKIP() << "the OSC server thread needs a network namespace of its own";
        return;
    }
    startConsole();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(logged("OSC listens on 0.0.0.0:49900"), 1);
    auto c = client();
    c->send("/kosc:req/keepalive", {"i:3000"});
    OscSeen s;
    ASSERT_TRUE(c->next(s, 5000));
    EXPECT_EQ(s.address, "/kosc:ok/keepalive");
    struct Case {
        std::string address;
        std::vector<std::string> args;
        std::string reply;
        std::vector<std::string> replyArgs;  // empty: not compared
    };
    const std::vector<Case> cases = {
        {"/kosc:req/get/MIXER:Current/InCh/Fader/Level/1/1", {}, "/kosc:ok/get/MIXER:Current/InCh/Fader/Level/1/1",
         {}},
        {"/kosc:req/set/MIXER:Current/InCh/Fader/Level/1/1", {"i:-1000"},
         "/kosc:ok/set/MIXER:Current/InCh/Fader/Level/1/1", {}},
        {"/kosc:req/get/MIXER:Current/InCh/Fader/Level/1/1", {}, "/kosc:ok/get/MIXER:Current/InCh/Fader/Level/1/1",
         {"i:-1000"}},
        {"/kosc:req/identify", {"i:5"}, "/kosc:error/identify", {"s:UnsupportedCommand"}},
        // Unicast meters go to SCP peers; an OSC client is none.
        {"/kosc:req/event", {"s:MIXER:KMDP/Unicast", "s:start", "s:97", "s:30", "s:10", "s:50272"},
         "/kosc:error/event", {"s:AccessDenied"}},
    };
    for (const Case& k : cases) {
        c->send(k.address, k.args);
        ASSERT_TRUE(c->next(s, 5000)) << k.address;
        EXPECT_EQ(s.address, k.reply) << k.address;
        if (!k.replyArgs.empty()) EXPECT_EQ(s.args, k.replyArgs) << k.address;
    }
}

TEST_F(OscServerThreadTest, AnAddressChangeRebindsAndAFailedBindIsRetried) {
    if (!inside("OscServerThreadTest.AnAddressChangeRebindsAndAFailedBindIsRetried")) {
        if (m_Skip) GTEST_SKIP() << "the OSC server thread needs a network namespace of its own";
        return;
    }
    startConsole();
    ASSERT_FALSE(HasFatalFailure());
    OscSeen s;
    changeAddress("127.0.0.2");
    ASSERT_TRUE(waitFor([&] { return osc->bound() == "127.0.0.2"; }, 5000));
    auto onNew = client("127.0.0.2");
    onNew->send("/kosc:req/keepalive", {"i:3000"});
    ASSERT_TRUE(onNew->next(s, 5000));
    EXPECT_EQ(s.from, "127.0.0.2") << "the answer leaves from the bound address";
    // The old address is not served, and its port is free for others.
    auto onFirst = client("127.0.0.1");
    onFirst->send("/kosc:req/prmnum");
    EXPECT_FALSE(onFirst->next(s, 1000)) << s.address;
    {
        const int other = socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_port = htons(ORVANE::OrvaneOscServerThread::OSC_PORT);
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        EXPECT_EQ(bind(other, reinterpret_cast<sockaddr*>(&at), sizeof at), 0) << "127.0.0.1 keeps its port free";
        close(other);
    }

    // The bound address again: nothing is initialised again, the client's
    // slot and keep-alive stay. The thread takes its events before the
    // message that asks for its address.
    changeAddress("127.0.0.2");
    EXPECT_EQ(osc->bound(), "127.0.0.2");
    EXPECT_EQ(logged("OSC listens on 127.0.0.2:49900"), 1);
    onNew->send("/kosc:req/get//MIXER:Current");
    ASSERT_TRUE(onNew->next(s, 5000));
    EXPECT_EQ(s.address, "/kosc:error/get") << "still a keep-alive client";

    // An address not on the console: retried every 3000 ms (of the held
    // clock); a change in between counts from 0 again.
    oswraptest::HeldClock clock;
    changeAddress("192.0.2.9");
    ASSERT_TRUE(waitFor([&] { return logged("[E] OSC Server initialize error (retry:0)!!!!!\n") == 1; }, 5000));
    clock.advance(3000);
    ASSERT_TRUE(waitFor([&] { return logged("[E] OSC Server initialize error (retry:1)!!!!!\n") == 1; }, 5000));
    changeAddress("192.0.2.10");
    ASSERT_TRUE(waitFor([&] { return logged("[E] OSC Server initialize error (retry:0)!!!!!\n") == 2; }, 5000));
    // Back to a bindable one.
    changeAddress("127.0.0.1");
    ASSERT_TRUE(waitFor([&] { return osc->bound() == "127.0.0.1"; }, 5000));
    auto onOld = client("127.0.0.1");
    onOld->send("/kosc:req/prmnum");
    EXPECT_TRUE(onOld->next(s, 5000));
}

// scp-console's listen address holds the bind of both servers.
TEST_F(OscServerThreadTest, AListenAddressOfTheSettingsHoldsTheBind) {
    if (!inside("OscServerThreadTest.AListenAddressOfTheSettingsHoldsTheBind")) {
        if (m_Skip) GTEST_SKIP() << "the OSC server thread needs a network namespace of its own";
        return;
    }
    coretest::writeFile(m_Dir / "Resources/SystemSetting.ini",
                        "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " + userData() +
                            "\nStoragePath = " + (m_Dir / "storage") + "\nLinkListenAddress = 127.0.0.1\n");
    reloadSettings();
    startConsole();
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(logged("OSC listens on 127.0.0.1:49900"), 1);
    changeAddress("127.0.0.2");
    EXPECT_EQ(osc->bound(), "127.0.0.1");  // asked after the event was taken
    EXPECT_EQ(logged("OSC Server initialize error"), 0);
    EXPECT_EQ(logged("OSC listens on"), 1) << "never rebound";
    auto c = client();
    c->send("/kosc:req/prmnum");
    OscSeen s;
    EXPECT_TRUE(c->next(s, 5000));
}

}  // namespace
