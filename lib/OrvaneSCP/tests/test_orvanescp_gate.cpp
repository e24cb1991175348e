// Who may open a session of the console's servers: the accepted networks of
// the link's setting, or by default loopback and the console's own subnets
// as they are when a peer arrives; and who may run maintenance commands:
// only the networks named for it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPPeerGate.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/OSSupportProductHook.h"

namespace {

using ORVANE::OrvaneNetworkSettings;

struct GateInterfaces : OSSUPPORT::INetworkInterfaceQuery {
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override { return list; }
    void address(const std::string& name, const char* address, const char* mask) {
        list.clear();
        OSSUPPORT::NetworkInterfaceInfo i;
        i.name = name;
        i.up = i.running = i.canMulticast = true;
        i.ipv4.push_back({OSSUPPORT::IPv4Address(address), OSSUPPORT::IPv4Address(mask)});
        list.push_back(i);
    }
    std::vector<OSSUPPORT::NetworkInterfaceInfo> list;
};

VCOM::VComSocketAddress peer(const char* text) { return VCOM::VComSocketAddress(4, text); }

class ScpPeerGate : public ::testing::Test {
protected:
    void SetUp() override {
        // Interfaces are looked up by name only with a known application.
        ASSERT_EQ(network(OrvaneNetworkSettings::NETWORK_CONSOLE).GetIfName(console), 0);
        ASSERT_EQ(network(OrvaneNetworkSettings::NETWORK_DANTE).GetIfName(dante), 0);
        // Interfaces are looked up by name only for a known application (this
        // program reads no settings file).
        OSSUPPORT::SetApplicationTypeReader([] { return (int32_t)ORVANE::APPLICATION_FIRMWARE; });
        OSSUPPORT::SetNetworkInterfaceQuery(&interfaces);
        ASSERT_NE(console, dante);
        move("192.168.0.2", "255.255.255.0");
    }
    void TearDown() override {
        interfaces.list.clear();
        (void)network(OrvaneNetworkSettings::NETWORK_CONSOLE).update(console.c_str());
        (void)network(OrvaneNetworkSettings::NETWORK_DANTE).update(dante.c_str());
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        OSSUPPORT::SetApplicationTypeReader(nullptr);
    }
    static OrvaneNetworkSettings& network(OrvaneNetworkSettings::NetworkId id) {
        return OrvaneNetworkSettings::getInstance(id);
    }
    // Network 0 at that address; network 1 has none.
    void move(const char* address, const char* mask) {
        interfaces.address(console, address, mask);
        (void)network(OrvaneNetworkSettings::NETWORK_CONSOLE).update(console.c_str());
        (void)network(OrvaneNetworkSettings::NETWORK_DANTE).update(dante.c_str());
    }

    GateInterfaces interfaces;
    std::string console, dante;
    ORVANE::OrvaneSCPPeerGate gate;
};

TEST_F(ScpPeerGate, ByDefaultLoopbackAndTheConsolesSubnets) {
    gate.configure("", "");
    struct Case {
        const char* peer;
        bool admitted;
    } cases[] = {{"192.168.0.9", true}, {"192.168.1.9", false}, {"127.0.0.2", true},
                 {"10.0.0.1", false},   {"0.0.0.0", false}};
    for (const Case& c : cases) EXPECT_EQ(gate.accepts(peer(c.peer)), c.admitted) << c.peer;
    // The subnets are those of the moment a peer arrives.
    move("192.168.1.2", "255.255.255.0");
    EXPECT_FALSE(gate.accepts(peer("192.168.0.9")));
    EXPECT_TRUE(gate.accepts(peer("192.168.1.9")));
    // Unaddressed, the console's network admits nobody either.
    interfaces.list.clear();
    EXPECT_FALSE(gate.accepts(peer("192.168.1.9")));
    EXPECT_TRUE(gate.accepts(peer("127.0.0.1")));
}

TEST_F(ScpPeerGate, TheSettingNamesTheNetworks) {
    gate.configure("127.0.0.1, 10.1.0.0/16", "");
    for (const char* admitted : {"127.0.0.1", "10.1.200.3"}) EXPECT_TRUE(gate.accepts(peer(admitted))) << admitted;
    for (const char* refused : {"127.0.0.2", "192.168.0.9", "10.2.0.1"}) EXPECT_FALSE(gate.accepts(peer(refused)));
    // An entry that is no network admits nobody; the valid ones stay, and
    // neither the default nor everyone comes in their place.
    gate.configure("127.0.0.1, 127.0.0.300", "");
    EXPECT_TRUE(gate.accepts(peer("127.0.0.1")));
    for (const char* refused : {"127.0.0.2", "192.168.0.9"}) EXPECT_FALSE(gate.accepts(peer(refused))) << refused;
    gate.configure("10.1.0.0/40", "");
    for (const char* refused : {"192.168.0.9", "10.1.0.1", "127.0.0.1"})
        EXPECT_FALSE(gate.accepts(peer(refused))) << refused;
}

// Maintenance needs a peer named for it: by default nobody, not even the
// console's own loopback.
TEST_F(ScpPeerGate, MaintenanceOnlyFromTheNetworksNamedForIt) {
    const struct {
        const char* setting;
        const char* peer;
        bool admitted;
    } cases[] = {
        {"", "127.0.0.1", false},          {"", "192.168.0.9", false},
        {"127.0.0.1", "127.0.0.1", true},   {"127.0.0.1", "127.0.0.2", false},
        {"10.1.0.0/16", "10.1.5.5", true},  {"own", "192.168.0.9", true},
        {"10.1.0.0/40", "10.1.5.5", false}, {"10.1.0.0/40", "127.0.0.1", false},
        {"127.0.0.1 127.0.0.300", "127.0.0.1", true}, {"127.0.0.1 127.0.0.300", "127.0.0.2", false},
    };
    for (const auto& c : cases) {
        gate.configure("", c.setting);
        EXPECT_EQ(gate.isMaintenancePeer(peer(c.peer)), c.admitted) << c.setting << " " << c.peer;
    }
}

TEST(ScpListenAddress, TheSettingOrTheDefault) {
    EXPECT_EQ(ORVANE::OrvaneSCPPeerGate::listenAddress(""), "0.0.0.0");
    EXPECT_EQ(ORVANE::OrvaneSCPPeerGate::listenAddress("127.0.0.1"), "127.0.0.1");
    EXPECT_EQ(ORVANE::OrvaneSCPPeerGate::listenAddress("localhost"), "0.0.0.0");
}

}  // namespace
