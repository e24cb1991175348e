// Network settings: the checks of a static setting, the "ConfigNetwork"
// hand-over to a "Sync" probe, the busy state and the observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneServiceHooks.h"
#include "services_fixture.h"
#include "vsock/OSSupportNetwork.h"

using namespace ORVANE;
using OSSUPPORT::IPv4Address;

namespace {

// Applies static and DHCP settings to a network settings object and watches what comes out of it:
// the return code, the "ConfigNetwork" message at the probe, the warnings and the observer calls.
// The fixture replaces the permission check and the warning sink with recorders, then starts the
// tree with the "Sync" probe before it creates the settings object. Messages reach the probe
// asynchronously, so arrivals are polled with waitFor(). A setting stays busy until
// completedSettings() is called. The link test puts a made-up interface list under update() and
// compares its log line and link state.
struct Observer : IOrvaneNetworkSettingsObserver {
    void onChangeIPAddress(const char* name) override { calls.push_back(name); }
    std::vector<std::string> calls;
};

class NetworkTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        // Records the function number asked about and answers with the permit flag, which a test
        // can clear before it calls a setter.
        setServicePermissionCheck([this](unsigned int f) {
            asked.push_back(f);
            return permit;
        });
        setServiceWarningSink([this](const char* id) { warnings.push_back(id); });
        // The tree is started before the settings object exists, so the receiver of
        // "ConfigNetwork" is in place for the first setting.
        startTree({"Sync"});
        net.reset(new OrvaneNetworkSettings(OrvaneNetworkSettings::NETWORK_CONSOLE));
        ASSERT_EQ(net->GetIfName(ifName), 0);
    }
    // Both hooks capture this fixture, so they are removed before it is destroyed; a later call
    // would otherwise reach a dead object.
    void TearDown() override {
        setServicePermissionCheck(nullptr);
        setServiceWarningSink(nullptr);
        servicestest::ServicesTest::TearDown();
    }
    kerr_t setStatic(const char* a, const char* m, const char* g = "192.168.0.1") {
        return net->SetStaticIPConfig(ifName.c_str(), IPv4Address(a), IPv4Address(m), IPv4Address(g));
    }
    // Gives a snapshot of the messages so far, so a caller that expects one has to call it again
    // until it shows up.
    std::vector<TMS::AbstractMessage> configs() { return named(probe("Sync"), "ConfigNetwork"); }

    bool permit = true;
    std::vector<unsigned int> asked;
    std::vector<std::string> warnings;
    std::unique_ptr<OrvaneNetworkSettings> net;
    std::string ifName;
};

TEST_F(NetworkTest, StaticSettingChecks) {
    struct Case {
        const char* address;
        const char* mask;
        kerr_t result;
    };
    const Case cases[] = {
        {"10.0.0.5", "255.255.255.252", 0},
        {"10.0.0.5", "255.255.255.254", (kerr_t)0x80000004},
        {"10.0.0.5", "255.255.255.255", (kerr_t)0x80000004},
        {"10.0.0.5", "255.0.255.0", (kerr_t)0x80000004},
        {"10.0.0.5", "0.0.0.0", (kerr_t)0x80000004},
        {"192.168.0.0", "255.255.255.0", (kerr_t)0x80000005},
        {"192.168.0.255", "255.255.255.0", (kerr_t)0x80000003},
        {"169.254.10.20", "255.255.0.0", (kerr_t)0x80000003},
        {"169.254.10.20", "255.255.255.0", (kerr_t)0x80000003},
        {"192.168.1.20", "128.0.0.0", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(setStatic(c.address, c.mask), c.result) << c.address << " " << c.mask;
    // Two rows are valid, so exactly two messages arrive and the refused ones sent none. The
    // second is accepted although completedSettings() was not called after the first. A refused
    // value raises no warning, unlike a refused permission.
    ASSERT_TRUE(tmstest::waitFor([&] { return configs().size() == 2; }));
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(asked.front(), 13u);
}

TEST_F(NetworkTest, RefusedUserLevelChangesNothing) {
    permit = false;
    EXPECT_EQ(setStatic("10.0.0.5", "255.255.255.0"), (kerr_t)0x80000000);
    EXPECT_EQ(net->SetDHCPConfig(ifName.c_str()), (kerr_t)0x80000000);
    EXPECT_EQ(warnings, (std::vector<std::string>{"WMID_PERMISSION_DENIED", "WMID_PERMISSION_DENIED"}));
    EXPECT_FALSE(net->isBusy());
    bool up, dhcp, differs;
    IPv4Address a, m, g;
    EXPECT_EQ(net->GetIPSettings(ifName.c_str(), up, dhcp, differs, a, m, g), 0);
    EXPECT_NE(a.get(), "10.0.0.5");
    // An absence cannot be waited for like an arrival, so an empty job is passed through the
    // probe's thread before the messages are counted.
    probe("Sync").runInThread([] {});
    EXPECT_TRUE(configs().empty());
}

TEST_F(NetworkTest, StaticThenDhcpAndCompletion) {
    Observer observer;
    ASSERT_EQ(net->setObserver(observer), 0);
    Observer second;
    // One observer is held at a time; a second is refused while the first is set.
    EXPECT_EQ(net->setObserver(second), (kerr_t)0x80000000);
    EXPECT_EQ(observer.calls.size(), 1u);  // the update that setting it ran

    ASSERT_EQ(setStatic("10.1.2.3", "255.255.0.0", "10.1.0.1"), 0);
    EXPECT_TRUE(net->isBusy());
    ASSERT_TRUE(tmstest::waitFor([&] { return configs().size() == 1; }));
    const TMS::AbstractMessage c = configs()[0];
    EXPECT_EQ(c.messageId(), 0u);
    EXPECT_STREQ(c.data("Interface").toString(), ifName.c_str());
    EXPECT_EQ(c.data("isDHCP").toInt32(), 0);
    EXPECT_STREQ(c.data("IPAddress").toString(), "10.1.2.3");
    EXPECT_STREQ(c.data("Netmask").toString(), "255.255.0.0");
    EXPECT_STREQ(c.data("Gateway").toString(), "10.1.0.1");
    bool up, dhcp, differs;
    IPv4Address a, m, g;
    EXPECT_EQ(net->GetIPSettings(ifName.c_str(), up, dhcp, differs, a, m, g), 0);
    EXPECT_FALSE(dhcp);
    // The requested address is readable at once, before completion, and the differs flag marks
    // that state.
    EXPECT_TRUE(differs);
    EXPECT_EQ(a.get(), "10.1.2.3");
    EXPECT_EQ(net->completedSettings(), 0);
    EXPECT_FALSE(net->isBusy());
    // The count is taken after the real completion, so the second call is measured alone.
    const size_t seen = observer.calls.size();
    EXPECT_EQ(net->completedSettings(), 0);  // nothing pending: no call
    EXPECT_EQ(observer.calls.size(), seen);

    ASSERT_EQ(net->SetDHCPConfig(ifName.c_str()), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return configs().size() == 2; }));
    EXPECT_EQ(configs()[1].data("isDHCP").toInt32(), 1);
    // A DHCP message carries no address field at all, and the stored address goes back to 0.0.0.0.
    EXPECT_FALSE(configs()[1].data("IPAddress").isValid());
    EXPECT_EQ(net->GetIPSettings(ifName.c_str(), dhcp, a, m, g), 0);
    EXPECT_TRUE(dhcp);
    EXPECT_EQ(a.get(), "0.0.0.0");

    // An unknown name fails, yet the outputs can be read afterwards: DHCP is true and the mask is
    // 255.255.255.255.
    EXPECT_EQ(net->GetIPSettings("eth9", up, dhcp, differs, a, m, g), (kerr_t)0x80000000);
    EXPECT_TRUE(dhcp);
    EXPECT_EQ(m.get(), "255.255.255.255");
    // Names are compared whole, so one letter more or one letter less does not match.
    EXPECT_EQ(net->SetIsLinkUp((ifName + "x").c_str(), true), (kerr_t)0x80000000);
    EXPECT_EQ(net->SetIsLinkUp(ifName.substr(0, ifName.size() - 1).c_str(), true), (kerr_t)0x80000000);
    EXPECT_EQ(net->SetIsLinkUp(ifName.c_str(), true), 0);
}

// The defaults go out as one message, yet the shared console instance is not left busy, in
// contrast to a static setting made through SetStaticIPConfig().
TEST_F(NetworkTest, InitializeAllSendsTheDefaultsToSync) {
    ASSERT_EQ(initializeNetworkSettingsToDefault(), 0);
    ASSERT_TRUE(tmstest::waitFor([&] { return configs().size() == 1; }));
    const TMS::AbstractMessage c = configs()[0];
    EXPECT_STREQ(c.data("IPAddress").toString(), "192.168.0.2");
    EXPECT_STREQ(c.data("Netmask").toString(), "255.255.255.0");
    EXPECT_STREQ(c.data("Gateway").toString(), "192.168.0.1");
    EXPECT_FALSE(OrvaneNetworkSettings::getInstance(OrvaneNetworkSettings::NETWORK_CONSOLE).isBusy());
}

// The machine's interfaces as the system reports them.
class Interfaces : public OSSUPPORT::INetworkInterfaceQuery {
public:
    // The query is registered as a plain pointer to this object, so the destructor has to take it
    // out again. One instance can be in place at a time.
    Interfaces() { OSSUPPORT::SetNetworkInterfaceQuery(this); }
    ~Interfaces() override { OSSUPPORT::SetNetworkInterfaceQuery(nullptr); }
    std::vector<OSSUPPORT::NetworkInterfaceInfo> allInterfaces() override { return list; }
    void add(const std::string& name, bool up, bool running) {
        OSSUPPORT::NetworkInterfaceInfo i;
        i.name = i.humanReadableName = name;
        i.up = up;
        i.running = running;
        i.canMulticast = true;
        i.ipv4.push_back({IPv4Address(10, 0, 0, 2), IPv4Address(255, 255, 255, 0)});
        list.push_back(i);
    }
    std::vector<OSSUPPORT::NetworkInterfaceInfo> list;
};

// The link state and the log line follow the interface as it is, and an
// interface the machine lacks is named as missing, not shown as down.
TEST_F(NetworkTest, UpdateReadsTheLinkAsTheSystemHasIt) {
    // The link counts as up when the interface is both up and running; either one missing gives
    // UP:0.
    struct Case {
        const char* what;
        bool present, up, running;
        const char* line;
        bool linkUp;
    } cases[] = {
        {"up and running", true, true, true, "UP:1, isDHCP:0", true},
        {"up, no carrier", true, true, false, "UP:0, isDHCP:0", false},
        {"down", true, false, false, "UP:0", false},
        {"missing", false, false, false, " - no such interface here", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Built anew in each round, so the list holds no entry from the row before.
        Interfaces machine;
        if (c.present) machine.add(ifName, c.up, c.running);
        // This neighbour is up and its name begins with the wanted one. A match by prefix would
        // report it, most visibly in the missing case, where it is the sole entry.
        machine.add(ifName + "b", true, true);
        tmstest::LogCapture log;
        ASSERT_EQ(net->update(ifName.c_str()), 0);
        EXPECT_EQ(log.count("Interface:" + ifName + " " + (c.present ? "UP:" : "-")), 1);
        EXPECT_EQ(log.count(c.line), 1);
        // Counts over the whole captured log, so a line about the neighbour would show up as one
        // too many.
        EXPECT_EQ(log.count("UP:"), c.present ? 1 : 0);
        // Starts as the opposite of the expected value, so a call that leaves it untouched fails
        // the check.
        bool up = !c.linkUp, dhcp = false, differs = false;
        IPv4Address a, m, g;
        (void)net->GetIPSettings(ifName.c_str(), up, dhcp, differs, a, m, g);
        EXPECT_EQ(up, c.linkUp);
    }
}

}  // namespace
