// The client controller on its own (no thread tree): its discovery table,
// the connection cycle over stand-in sockets and clients, and its messages.
#include <gtest/gtest.h>

#include <memory>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientController.h"
#include "OrvaneBex/OrvaneScpClientApps/tests/bex_manager_fakes.h"
#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "bex_thread_fixture.h"

namespace {

using namespace ORVANE;
using bexfake::FakeClient;
using bexfake::FakeSocket;
using bexthread::deviceRecord;

// Drives the controller by direct calls: no thread, clock or discovery task runs here, so a result
// can be checked as soon as the call returns.
class BexController : public bexthread::BexThreadTest {
protected:
    void SetUp() override {
        BexThreadTest::SetUp();
        controller.reset(new ScpClientController(nullptr));
        // Set before a port is patched, so that the sessions get FakeClient objects; the cast in
        // client() relies on it.
        controller->manager().setClientFactory(bexfake::createFakeClient, bexfake::destroyFakeClient);
        VCOM::IVCom* s[ScpClientManager::SESSION_NUM];
        // Socket i belongs to session i. The cases use this to mark a session's connection as made
        // and to see it closed.
        for (uint32_t i = 0; i < ScpClientManager::SESSION_NUM; ++i) s[i] = &sockets[i];
        controller->useSockets(s);
        ASSERT_EQ(0, controller->onInitialize());
        ASSERT_EQ("lo", controller->interfaceName());
    }
    void TearDown() override {
        if (controller) (void)controller->onFinalize();
        // Its sockets go before the socket module ends.
        controller.reset();
        BexThreadTest::TearDown();
    }
    // With present 1 the record is entered or refreshed, with 0 it is taken out.
    void hear(const _KSDP_HOST_INFO& h, uint8_t present = 1) { controller->onKSDPHostEvent(h, present); }
    int usedRecords() {
        int n = 0;
        for (uint32_t i = 0; i < ScpClientController::TABLE_NUM; ++i) {
            ScpClientController::DiscoveredDevice d;
            if (controller->discovered(i, d) && d.state != 0) ++n;
        }
        return n;
    }
    // Hands back a copy, so a case has to call it again after a later hear() to see the change.
    ScpClientController::DiscoveredDevice record(uint32_t i) {
        ScpClientController::DiscoveredDevice d;
        EXPECT_TRUE(controller->discovered(i, d));
        return d;
    }
    // A port patched from a device, its session made as the store change would.
    void patch(uint32_t port, uint32_t unit, const char* model, uint32_t channel) {
        // The order matters: unit, model and channel go in first, because the status is what
        // completes the patch and is the one call checked for 0x20. The unit matches the record's
        // third text as three hex digits after the K: 0xA1 is "K0A1", 0x0B is "K00B".
        ScpClientManager& m = controller->manager();
        (void)m.onUpdateMmsDeviceParameter(8, ScpClientManager::ID_UNIT_ID, port, KVariant(unit));
        (void)m.onUpdateMmsDeviceParameter(8, ScpClientManager::ID_MODEL_NAME, port, KVariant(model, 64));
        (void)m.onUpdateMmsDeviceParameter(8, ScpClientManager::ID_CHANNEL_ID, port, KVariant(channel));
        ASSERT_EQ(0x20, m.onUpdateMmsDeviceParameter(8, ScpClientManager::ID_STATUS, port, KVariant(1u)));
    }
    // One cycle takes CYCLE_TICKS timer calls. Going in whole cycles keeps the count exact, which
    // the time-out case depends on.
    void cycles(int n) {
        for (int i = 0; i < n * (int)ScpClientController::CYCLE_TICKS; ++i) (void)controller->onTimer(0, 0);
    }
    ScpSessionInfo* session(uint32_t i) { return controller->manager().session(i); }
    // The cast is unchecked; use it for sessions whose port has been patched.
    FakeClient* client(uint32_t i) { return static_cast<FakeClient*>(session(i)->client); }

    // Declared ahead of the sockets, so left alone it would be destroyed after them. TearDown
    // resets it while the sockets it points to still exist.
    std::unique_ptr<ScpClientController> controller;
    FakeSocket sockets[ScpClientManager::SESSION_NUM];
};

TEST_F(BexController, DiscoveryRecordsAreKeyedByMac) {
    hear(deviceRecord("127.0.0.2", 1, {"Velmor", "Bex2412-C2", "K0A1"}));
    ASSERT_EQ(1, usedRecords());
    EXPECT_EQ(1u, record(0).state);
    EXPECT_EQ(0x0200007Fu, record(0).deviceAddressV4);
    EXPECT_EQ(0x0100007Fu, record(0).localAddressV4);
    // The same MAC again, now announcing its session taken, from a new address.
    hear(deviceRecord("127.0.0.3", 1, {"Velmor", "Bex2412-C2", "K0A1"}, 0x81));
    ASSERT_EQ(1, usedRecords());
    // Kind 0x80 gives state 1, kind 0x81 gives state 2; both count as used.
    EXPECT_EQ(2u, record(0).state);
    EXPECT_EQ(0x0300007Fu, record(0).deviceAddressV4);

    // MACs 2 to 64 add 63 records to the one already there, which makes 64. They share one
    // address, so the address cannot be the key.
    for (uint8_t mac = 2; mac <= 64; ++mac) hear(deviceRecord("127.0.0.4", mac, {"Velmor", "Bx8-C", "K001"}));
    EXPECT_EQ(64, usedRecords());
    hear(deviceRecord("127.0.0.5", 65, {"Velmor", "Bx8-C", "K002"}));
    EXPECT_EQ(64, usedRecords());
    // A newcomer to the full table is dropped; it does not push out an older record.
    for (uint32_t i = 0; i < 64; ++i) EXPECT_NE(65, record(i).mac[5]);

    // Gone: the record is cleared completely.
    hear(deviceRecord("127.0.0.2", 1, {"Velmor", "Bex2412-C2", "K0A1"}), 0);
    EXPECT_EQ(63, usedRecords());
    EXPECT_EQ(0u, record(0).deviceAddressV4);
    EXPECT_EQ(0, record(0).identity.makerLength);
}

TEST_F(BexController, MalformedOrForeignRecordsChangeNothing) {
    struct Case {
        const char* what;
        std::function<void(_KSDP_HOST_INFO&)> spoil;
    } cases[] = {
        {"one text", [](_KSDP_HOST_INFO& h) { h = deviceRecord("127.0.0.2", 9, {"Velmor"}); }},
        {"two texts", [](_KSDP_HOST_INFO& h) { h = deviceRecord("127.0.0.2", 9, {"Velmor", "RV8"}); }},
        {"mark", [](_KSDP_HOST_INFO& h) { h.magic[3] = 'X'; }},
        {"kind", [](_KSDP_HOST_INFO& h) { h.flags = 0x82; }},
        {"family", [](_KSDP_HOST_INFO& h) { h.family = 5; }},
        {"service", [](_KSDP_HOST_INFO& h) { h.name[5] = 'x'; }},
        {"short service", [](_KSDP_HOST_INFO& h) { h.nameLength = 7; }},
        {"third text past the length", [](_KSDP_HOST_INFO& h) { h.dataLength -= 1; }},
        {"declared length past the buffer", [](_KSDP_HOST_INFO& h) { h.dataLength = 2000; }},
        {"another interface", [](_KSDP_HOST_INFO& h) { (void)vsock_pton(NETC_AF_INET, "10.0.0.1", &h.localAddr); }},
        {"source off the subnet", [](_KSDP_HOST_INFO& h) { (void)vsock_pton(NETC_AF_INET, "10.0.0.7", &h.sourceAddr); }},
        {"address off the subnet", [](_KSDP_HOST_INFO& h) { (void)vsock_pton(NETC_AF_INET, "10.0.0.7", &h.addr); }},
    };
    for (const Case& c : cases) {
        // Built afresh for each case, so one spoiled field cannot leak into the next. The texts
        // take 7 + 4 + 5 = 16 bytes; cut to 15, the third still declares 4 characters but has 3
        // left.
        _KSDP_HOST_INFO h = deviceRecord("127.0.0.2", 9, {"Velmor", "RV8", "K001"});
        c.spoil(h);
        hear(h);
        EXPECT_EQ(0, usedRecords()) << c.what;
    }
    EXPECT_EQ((int32_t)0x80000000, controller->onKSDPCallback(nullptr, 1));
}

TEST_F(BexController, TheLowerSessionOfADeviceConnectsAndTheHigherIsClosed) {
    patch(1, 0xA1, "Bex2412-C2", 1);
    patch(4, 0xA1, "Bex2412-C2", 2);
    hear(deviceRecord("127.0.0.2", 1, {"Velmor", "Bex2412-C2", "K0A1"}));
    // Connected at once, so negotiation starts in the same cycle.
    sockets[1].connected = true;
    cycles(1);
    EXPECT_EQ(4u, session(1)->state);
    EXPECT_EQ(1, client(1)->starts);
    EXPECT_EQ(0x0200007Fu, session(1)->deviceAddressV4);
    // Both ports name the same device, which gets one connection, so the higher session stays
    // idle.
    EXPECT_EQ(0u, session(4)->state);

    // Pretend the higher one got connected too: the next cycle closes it.
    session(4)->state = 7;
    sockets[4].connected = true;
    cycles(1);
    EXPECT_EQ(1u, session(4)->state);
    EXPECT_FALSE(sockets[4].connected);
    EXPECT_EQ(1, client(4)->stops);
    EXPECT_EQ(4u, session(1)->state);
}

TEST_F(BexController, OneNegotiationAtATimeAndItsTimeOut) {
    patch(0, 0x01, "Bex2412-C2", 1);
    patch(2, 0x02, "Bex4840-C", 1);
    hear(deviceRecord("127.0.0.2", 1, {"Velmor", "Bex2412-C2", "K001"}));
    hear(deviceRecord("127.0.0.3", 2, {"Velmor", "Bex4840-C", "K002"}));
    sockets[0].connected = true;
    sockets[2].connected = true;
    cycles(1);
    EXPECT_EQ(4u, session(0)->state);
    // Connected too, but it has to wait in state 3 while session 0 negotiates in state 4.
    EXPECT_EQ(3u, session(2)->state);
    // Session 0 never finishes: its 91st cycle of negotiating gives it up.
    cycles(90);
    // One cycle started the negotiation and 90 more have passed, so this is the last cycle before
    // the limit.
    EXPECT_EQ(4u, session(0)->state);
    EXPECT_EQ(3u, session(2)->state);
    EXPECT_EQ(0, client(2)->starts);
    cycles(1);
    EXPECT_EQ(1u, session(0)->state);
    // The turn is not handed on in the cycle that gives session 0 up.
    EXPECT_EQ(3u, session(2)->state);
    // Next cycle: the waiting session starts, session 0 connects again.
    cycles(1);
    EXPECT_EQ(4u, session(2)->state);
    // Session 0 now queues behind session 2, so a device that never answers cannot keep the others
    // from their turn.
    EXPECT_EQ(3u, session(0)->state);
}

TEST_F(BexController, ADeviceNotHeardForSixteenChecksIsClosedAndFoundAgain) {
    patch(3, 0x0B, "Bx8-C", 1);
    const _KSDP_HOST_INFO h = deviceRecord("127.0.0.2", 7, {"Velmor", "Bx8-C", "K00B"});
    hear(h);
    sockets[3].connected = true;
    cycles(1);
    ASSERT_EQ(4u, session(3)->state);
    // Losing the record does not close the session by itself; the checks that follow have to count
    // up first.
    hear(h, 0);
    for (int i = 0; i < 15; ++i) ASSERT_EQ(0, controller->checkDisconnectScpServerDevice());
    EXPECT_NE(0u, session(3)->state);
    ASSERT_EQ(0, controller->checkDisconnectScpServerDevice());
    EXPECT_EQ(0u, session(3)->state);
    EXPECT_EQ(0u, session(3)->deviceAddressV4);
    hear(h);
    sockets[3].connected = true;
    // The port is not patched again: the patch outlives the closing, and the new record supplies
    // the address.
    cycles(1);
    EXPECT_EQ(4u, session(3)->state);
    EXPECT_EQ(0x0200007Fu, session(3)->deviceAddressV4);
}

TEST_F(BexController, ConfigNetworkOnlyForTheDanteInterface) {
    auto config = [&](const char* name) {
        TMS::AbstractMessage m;
        ASSERT_EQ(0, m.initialize(TMS::MSG_TYPE_USER, 0));
        (void)m.addData("CommandName", "ConfigNetwork");
        (void)m.addData("Interface", name);
        (void)m.addData("isDHCP", 0u);
        (void)m.addData("IPAddress", "127.0.0.1");
        (void)m.addData("Netmask", "255.0.0.0");
        (void)m.addData("Gateway", "0.0.0.0");
        // A message for another interface is also answered with 0, so the log has to show whether
        // it was acted on.
        EXPECT_EQ(0, controller->onReceiveMessage(m));
    };
    m_log.clear();
    config("eth7");
    EXPECT_TRUE(m_log.texts().empty());
    config("lo");
    EXPECT_EQ(1, m_log.count("Network Settings command completed (lo)!"));
    EXPECT_FALSE(OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_DANTE).isBusy());
}

TEST_F(BexController, RunModeZeroAfterStartStartsDiscovery) {
    EXPECT_EQ(4u, controller->runMode());
    const auto listening = [] {
        return OrvaneKSDPListener::getInstance().find("_kpa-scp", "lo", "LISTENER") >= 0;
    };
    EXPECT_FALSE(listening());
    // Listener and responder are registered within this call, so no waiting is needed.
    EXPECT_EQ(0, controller->onChangeSystemInfo(0, 1));
    EXPECT_TRUE(listening());
    EXPECT_GE(OrvaneKSDPResponder::getInstance().find("_kpa-scp", "lo", "RESPONDER"), 0);
    EXPECT_EQ(1, m_log.count("startClient - new address = 127.0.0.1"));
    EXPECT_EQ(0, controller->onChangeSystemInfo(1, 1));
    EXPECT_FALSE(listening());
}

TEST_F(BexController, WakeupsAreCountedAndAddressChangesFiltered) {
    // Counted for the socket's session, staying at 255.
    (void)controller->wakeup(7, sockets[3]);
    EXPECT_EQ(1, session(3)->wakeupCount.load());
    session(3)->wakeupCount = 254;
    (void)controller->wakeup(7, sockets[3]);
    (void)controller->wakeup(7, sockets[3]);
    EXPECT_EQ(255, session(3)->wakeupCount.load());
    // The 7 passed to wakeup() does not choose the session; the socket does.
    EXPECT_EQ(0, session(7)->wakeupCount.load());
    FakeSocket stray;
    VCOM::IVComWakeupFunction& self = *controller;
    (void)stray.start(16, self);
    // This socket was started with the controller as its wakeup function but is not among those
    // given to useSockets, so no session matches and the call fails.
    EXPECT_EQ((int32_t)0x80000000, controller->wakeup(7, stray));
    EXPECT_EQ((int32_t)0x80000000, controller->changeIPAddress(nullptr, 1));
    EXPECT_EQ(0, controller->changeIPAddress("eth9", 7));
    // Starts at a value other than the expected 0, so the check proves that the call wrote it.
    uint8_t state = 9;
    EXPECT_EQ(0, controller->getScpSessionState(&state, 2));
    EXPECT_EQ(0, state);
    EXPECT_EQ((int32_t)0x80000000, controller->getScpSessionState(&state, 16));
}

}  // namespace
