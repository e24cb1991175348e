// The network side of OSSUPPORT over a fixed interface list, IPv4 addresses,
// and the operations that leave the system alone.
#include <net/if.h>

#include <gtest/gtest.h>

#include <string.h>
#include <unistd.h>

#include <vector>

#include "fake_ifaddrs.h"
#include "klib/tests/scratch_folder.h"
#include "vsock/IPv4Address.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/OSSupportProductHook.h"
#include "vsock/PeerFilter.h"
#include "vsock_test_util.h"

using namespace vsocktest;
using OSSUPPORT::IPv4Address;
using OSSUPPORT::NetworkInterfaceInfo;

namespace {

// Registered while the globals are initialised, before main runs the tests; the test framework
// takes ownership of the object.
const auto* g_env = ::testing::AddGlobalTestEnvironment(new EveryCaseModule);

// Each text is parsed twice, by set, which gives a status, and by the constructor, which can show
// a failure only as the value 0.
TEST(IPv4AddressText, ParsesThenPrintsTheDottedForm) {
    struct Case {
        const char* text;
        int32_t result;
        uint32_t value;
    };
    const std::vector<Case> cases = {
        {"192.168.1.20", 0, 0xC0A80114u},
        {"10.0.0.1", 0, 0x0A000001u},
        {" 10.0.0.1", 0, 0x0A000001u},    // blanks before a number pass
        {"10..0.1", 0, 0x0A000001u},      // an empty number reads as 0
        {"10.0.0.1xyz", 0, 0x0A000001u},  // what follows the fourth is not read
        {"+10.0.0.1", 0, 0x0A000001u},
        {"255.255.255.255", 0, 0xFFFFFFFFu},
        {"0.0.0.0", 0, 0},
        {"256.1.1.1", (int32_t)0x80000000, 0},
        {"1.2.3", (int32_t)0x80000000, 0},
        {"1.2.3.256", (int32_t)0x80000000, 0},
        {"-1.2.3.4", (int32_t)0x80000000, 0},
        {"1;2.3.4", (int32_t)0x80000000, 0},
        {"99999999999.1.1.1", (int32_t)0x80000000, 0},
        {"", (int32_t)0x80000000, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        IPv4Address a(1, 2, 3, 4);
        EXPECT_EQ(a.set(c.text), c.result);
        EXPECT_EQ(a.rawData(), c.value) << "a failed parse leaves 0";
        EXPECT_EQ(IPv4Address(c.text).rawData(), c.value);
    }
    IPv4Address a;
    EXPECT_EQ(a.set(nullptr), (int32_t)0x80000000);
    ASSERT_EQ(a.set("192.168.1.20"), 0);
    EXPECT_EQ(a.get(), "192.168.1.20");
    EXPECT_EQ(IPv4Address(10, 200, 3, 0).get(), "10.200.3.0");
    EXPECT_EQ(IPv4Address().get(), "0.0.0.0");
}

TEST(IPv4AddressValue, OctetsMasksAndRanges) {
    const IPv4Address a(192, 168, 1, 20);
    EXPECT_EQ((uint32_t)a, 0xC0A80114u);
    EXPECT_EQ(a[0], 192);
    EXPECT_EQ(a[3], 20);
    // An index outside 0 to 3 reads as 0.
    EXPECT_EQ(a[4], 0);
    EXPECT_EQ(a[-1], 0);
    uint8_t o[4];
    a.get(o[0], o[1], o[2], o[3]);
    EXPECT_EQ(o[1], 168);
    EXPECT_TRUE(a.isSet());
    IPv4Address b = a;
    b.clear();
    EXPECT_FALSE(b.isSet());
    b = 0x01020304u;
    EXPECT_EQ(b.get(), "1.2.3.4");

    IPv4Address mask;
    // The length counts one bits from the top: 24 gives FF FF FF 00, and 1 gives only the highest
    // bit.
    ASSERT_EQ(mask.makeNetworkMask(24), 0);
    EXPECT_EQ(mask.rawData(), 0xFFFFFF00u);
    ASSERT_EQ(mask.makeNetworkMask(1), 0);
    EXPECT_EQ(mask.rawData(), 0x80000000u);
    ASSERT_EQ(mask.makeNetworkMask(30), 0);
    EXPECT_EQ(mask.rawData(), 0xFFFFFFFCu);
    // Lengths 1 and 30 are taken above, while 0, 31 and 32 are refused along with the impossible
    // ones. A refusal keeps the earlier mask, here the one for 30, unlike a failed set, which
    // clears the address.
    for (int bad : {0, 31, 32, -1, 33}) {
        EXPECT_EQ(mask.makeNetworkMask(bad), (int32_t)0x80000000) << bad;
        EXPECT_EQ(mask.rawData(), 0xFFFFFFFCu) << "unchanged";
    }
    IPv4Address net;
    const IPv4Address m24("255.255.255.0");
    // The network address keeps the bits under the mask, so the last octet 20 becomes 0; the
    // broadcast address sets the bits outside it, so it becomes 255.
    ASSERT_EQ(net.makeNetworkAddress(a, m24), 0);
    EXPECT_EQ(net.get(), "192.168.1.0");
    IPv4Address broadcast;
    ASSERT_EQ(broadcast.makeBroadcastAddress(a, m24), 0);
    EXPECT_EQ(broadcast.get(), "192.168.1.255");
}

// Hands out whatever the test has put in list at the time of the call, so a test can change the
// interfaces midway.
class FakeQuery : public OSSUPPORT::INetworkInterfaceQuery {
public:
    std::vector<NetworkInterfaceInfo> list;
    std::vector<NetworkInterfaceInfo> allInterfaces() override { return list; }
};

// Builds one interface for the fake query; v4 holds pairs of address and mask as text, in the
// order the interface lists them.
NetworkInterfaceInfo iface(const char* name, const char* human, bool up, bool running, bool mcast, bool loop,
                           std::vector<std::pair<const char*, const char*>> v4, const char* mac = "") {
    NetworkInterfaceInfo i;
    i.name = name;
    i.humanReadableName = human;
    i.hardwareAddress = mac;
    i.up = up;
    i.running = running;
    i.canMulticast = mcast;
    i.loopback = loop;
    for (const auto& a : v4) i.ipv4.push_back({IPv4Address(a.first), IPv4Address(a.second)});
    return i;
}

// A reader for SetApplicationTypeReader; installing it is what gives a test a product type.
int32_t editorType() { return OSSUPPORT::APPLICATION_EDITOR; }

// Installs two separate views of one machine: the interface query, and the list the socket layer
// reads. Which of them GetIPSettings uses depends on whether an application type reader is set, so
// both have to be in place.
class OssupportNetwork : public ::testing::Test {
protected:
    void SetUp() override {
        // Only eth0 and eth2 pass as usable. The others each miss on one point: lo is loopback,
        // wlan0 is not running, tun0 has no multicast and eth1 has no IPv4 address.
        m_query.list = {
            iface("lo", "Loopback", true, true, true, true, {{"127.0.0.1", "255.0.0.0"}}),
            iface("eth0", "Ethernet", true, true, true, false, {{"192.168.1.20", "255.255.255.0"}, {"10.9.9.9", "255.0.0.0"}},
                  "00:1A:2b:3C:4d:5E"),
            iface("wlan0", "Wi-Fi", true, false, true, false, {{"10.0.0.5", "255.0.0.0"}}),  // not running
            iface("tun0", "Tunnel", true, true, false, false, {{"10.8.0.1", "255.255.255.0"}}),  // no multicast
            iface("eth1", "Ethernet 2", true, true, true, false, {}),  // no IPv4
            iface("eth2", "Ethernet 3", true, true, true, false, {{"172.16.0.2", "255.255.0.0"}}, "AA:BB:CC"),
        };
        OSSUPPORT::SetNetworkInterfaceQuery(&m_query);
        // The socket layer's own view of the same machine.
        const unsigned up = IFF_UP | IFF_RUNNING;
        // wlan0 is left out here although the query has it, so a result for wlan0 shows which view
        // was read.
        m_ifaddrs.addV4("lo", up | IFF_LOOPBACK, "127.0.0.1", "255.0.0.0");
        m_ifaddrs.addV4("eth0", up, "192.168.1.20", "255.255.255.0");
        m_ifaddrs.addV4("eth2", up, "172.16.0.2", "255.255.0.0");
        m_ifaddrs.install();
    }
    void TearDown() override {
        // The query is a pointer to a member of the fixture, so it is taken out before that member
        // is destroyed. The interface list takes itself out in its destructor.
        OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
        OSSUPPORT::SetApplicationTypeReader(nullptr);
    }
    FakeQuery m_query;
    FakeList m_ifaddrs;
};

TEST_F(OssupportNetwork, ListsOnlyUsableInterfacesAndAppends) {
    std::vector<OSSUPPORT::NetworkInterface> list{{"keep", "Kept"}};
    EXPECT_EQ(OSSUPPORT::GetNetworkInterfaces(list), 0);
    // The entry put in beforehand plus eth0 and eth2.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].name, "keep") << "the vector is not cleared first";
    EXPECT_EQ(list[1].name, "eth0");
    EXPECT_EQ(list[1].displayName, "Ethernet");
    EXPECT_EQ(list[2].name, "eth2");
}

TEST_F(OssupportNetwork, WithAProductTypeSettingsComeFromTheInterfaceQuery) {
    OSSUPPORT::SetApplicationTypeReader(&editorType);
    bool dhcp = true;
    // The outputs start with values that differ from the expected ones, so an output left
    // unwritten is noticed.
    IPv4Address address(1, 1, 1, 1), mask(1, 1, 1, 1), gateway(1, 1, 1, 1);
    ASSERT_EQ(OSSUPPORT::GetIPSettings("eth0", dhcp, address, mask, gateway, false), 0);
    EXPECT_FALSE(dhcp);
    EXPECT_EQ(address.get(), "192.168.1.20") << "the first IPv4 entry";
    EXPECT_EQ(mask.get(), "255.255.255.0");
    EXPECT_FALSE(gateway.isSet());
    // Any interface of the query, usable or not; none of that name gives 0 too.
    ASSERT_EQ(OSSUPPORT::GetIPSettings("wlan0", dhcp, address, mask, gateway, false), 0);
    EXPECT_EQ(address.get(), "10.0.0.5");
    // A nonzero start shows that an unknown name clears the address even though the call returns
    // 0.
    address = 5;
    ASSERT_EQ(OSSUPPORT::GetIPSettings("nothing", dhcp, address, mask, gateway, false), 0);
    EXPECT_FALSE(address.isSet());
    EXPECT_EQ(OSSUPPORT::GetIPSettings(nullptr, dhcp, address, mask, gateway, false), (int32_t)0x80000000);
}

// No reader is set here, so the socket layer's list answers. An unknown name is a failure on this
// path, where the interface query path returns 0.
TEST_F(OssupportNetwork, WithoutAProductTypeTheFirstTwoUsableInterfacesAreRead) {
    bool dhcp = true;
    IPv4Address address, mask, gateway;
    ASSERT_EQ(OSSUPPORT::GetIPSettings("eth2", dhcp, address, mask, gateway, false), 0);
    EXPECT_EQ(address.get(), "172.16.0.2") << "interface 2 of the socket layer";
    EXPECT_EQ(mask.get(), "255.255.0.0");
    ASSERT_EQ(OSSUPPORT::GetIPSettings("eth0", dhcp, address, mask, gateway, false), 0);
    EXPECT_EQ(address.get(), "192.168.1.20");
    // wlan0 exists only in the interface query, so failing here proves that the query was not
    // asked. The address still holds eth0's value from the call before, which makes the clearing
    // visible.
    EXPECT_EQ(OSSUPPORT::GetIPSettings("wlan0", dhcp, address, mask, gateway, false), (int32_t)0x80000000);
    EXPECT_FALSE(address.isSet()) << "outputs are cleared first";
    EXPECT_EQ(OSSUPPORT::GetIPSettings("lo", dhcp, address, mask, gateway, false), (int32_t)0x80000000);
    // A list the socket layer cannot read is a failure, not an empty success.
    vsock_wrapSetIfAddrsQuery(&FakeList::fail, &FakeList::release);
    EXPECT_EQ(OSSUPPORT::GetIPSettings("eth0", dhcp, address, mask, gateway, false), (int32_t)0x80000000);
}

// The size asked for decides how many bytes are written: a longer one is padded with zeros, a
// shorter one cuts the address off. The buffer is filled with 0xEE beforehand to show which bytes
// were touched.
TEST_F(OssupportNetwork, HardwareAddressesFillExactlyTheGivenSize) {
    uint8_t b[8];
    memset(b, 0xEE, sizeof b);
    ASSERT_EQ(OSSUPPORT::GetMacAddress("eth0", b, 8), 0);
    // The text 00:1A:2b:3C:4d:5E mixes upper and lower case digits, and both are read. Its six
    // bytes are followed by two zeros to reach the size of 8.
    const uint8_t six[8] = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E, 0, 0};
    EXPECT_EQ(memcmp(b, six, 8), 0);
    memset(b, 0xEE, sizeof b);
    ASSERT_EQ(OSSUPPORT::GetMacAddress("eth0", b, 4), 0);
    EXPECT_EQ(b[3], 0x3C);
    EXPECT_EQ(b[4], 0xEE) << "nothing beyond the size";
    ASSERT_EQ(OSSUPPORT::GetMacAddress("eth2", b, 6), 0);
    // eth2 has a hardware address of three bytes only, so the other three are zeros.
    const uint8_t three[6] = {0xAA, 0xBB, 0xCC, 0, 0, 0};
    EXPECT_EQ(memcmp(b, three, 6), 0);
    EXPECT_EQ(OSSUPPORT::GetMacAddress("none", b, 6), (int32_t)0x80000000);
    EXPECT_EQ(OSSUPPORT::GetMacAddress(nullptr, b, 6), (int32_t)0x80000000);
    EXPECT_EQ(OSSUPPORT::GetMacAddress("eth0", nullptr, 6), (int32_t)0x80000000);
    EXPECT_EQ(OSSUPPORT::GetMacAddress("eth0", b, 0), (int32_t)0x80000000);
}

// The gate of the console's servers: listed networks, and the subnets of the
// interfaces that are up at the time of the check (an interface without an
// address, down, or of no mask adds none).
TEST_F(OssupportNetwork, PeerFilterTakesListedAndOwnNetworksOnly) {
    auto ip = [](const char* t) { return IPv4Address(t).rawData(); };
    // A zero mask would match any peer if it were taken as a subnet, so eth3 has to add nothing.
    // eth4 has a good mask but is down.
    m_query.list.push_back(iface("eth3", "Zero mask", true, true, true, false, {{"11.1.1.1", "0.0.0.0"}}));
    m_query.list.push_back(iface("eth4", "Down", false, false, true, false, {{"12.2.2.2", "255.255.255.0"}}));
    OSSUPPORT::PeerFilter f;
    f.configure("", "test");
    const struct {
        const char* peer;
        bool accepted;
    } byDefault[] = {
        {"127.0.0.1", true},    {"127.200.3.4", true},  {"192.168.1.77", true},  // eth0's first subnet
        {"10.200.1.1", true},                                                    // eth0's second, /8
        {"10.0.0.77", true},                                                     // wlan0 is up
        {"172.16.9.9", true},   {"192.168.2.1", false}, {"11.1.2.3", false},     // no /0 from eth3
        {"12.2.2.9", false},    {"8.8.8.8", false},
    };
    for (const auto& c : byDefault) EXPECT_EQ(f.accepts(ip(c.peer)), c.accepted) << c.peer;
    EXPECT_EQ(f.describe(), "127.0.0.0/8 own");

    EXPECT_EQ(f.parse("10.9.9.0/24, 192.168.5.7"), 0);
    EXPECT_TRUE(f.accepts(ip("10.9.9.200")));
    EXPECT_TRUE(f.accepts(ip("192.168.5.7")));
    EXPECT_FALSE(f.accepts(ip("192.168.5.8")));
    EXPECT_FALSE(f.accepts(ip("127.0.0.1"))) << "only what the setting lists";
    EXPECT_FALSE(f.accepts(ip("192.168.1.77")));
    // An entry that is no network takes nobody in; the others stay, and
    // never the wider default in their place.
    std::string bad;
    for (const char* wrong : {"10.9.9.0/33", "10.9.9/24", "10.9.9.0/", "300.1.1.1", "10.9.9.0/2x", "any",
                              "127.0.0.300"}) {
        EXPECT_EQ(f.parse((std::string("127.0.0.1,") + wrong).c_str(), &bad), (kerr_t)0x80000000) << wrong;
        EXPECT_EQ(bad, wrong);
        EXPECT_EQ(f.describe(), "127.0.0.1/32") << wrong;
        EXPECT_TRUE(f.accepts(ip("127.0.0.1"))) << wrong;
        EXPECT_FALSE(f.accepts(ip("127.0.0.2"))) << wrong;
        EXPECT_FALSE(f.accepts(ip("10.9.9.200"))) << wrong;
    }
    // Blanks separate entries as commas do, and a valid entry between two wrong ones does not hide
    // either of them.
    EXPECT_EQ(f.parse("x 10.0.0.0/8 y/1", &bad), (kerr_t)0x80000000);
    EXPECT_EQ(bad, "x y/1") << "every entry that is no network is named";
    // configure returns no status here, so describe and accepts show what it made of a partly
    // wrong setting.
    f.configure("127.0.0.1, 127.0.0.300", "test");
    EXPECT_EQ(f.describe(), "127.0.0.1/32");
    EXPECT_FALSE(f.accepts(ip("192.168.1.77"))) << "the own networks are not taken in either";
    // A setting with only wrong entries differs from an empty one: it lets nobody in, loopback
    // included, and does not fall back to the default.
    f.configure("10.9.9.0/33", "test");
    EXPECT_EQ(f.describe(), "") << "nothing valid: nobody";
    EXPECT_FALSE(f.accepts(ip("127.0.0.1")));
    // A text of separators only has no entries, and Empty::Nobody makes that mean no peers in
    // place of the default.
    f.configure(" , ", "test", OSSUPPORT::PeerFilter::Empty::Nobody);
    EXPECT_EQ(f.describe(), "");
    f.configure(nullptr, "test");
    EXPECT_EQ(f.describe(), "127.0.0.0/8 own");
    // null is an error to parse and leaves nobody accepted, whereas configure takes null as the
    // default.
    EXPECT_EQ(f.parse(nullptr), (kerr_t)0x80000000);
    EXPECT_FALSE(f.accepts(ip("127.0.0.1")));
    // A prefix of 0 is accepted when it is written in the setting, although an interface's zero
    // mask is ignored.
    EXPECT_EQ(f.parse("0.0.0.0/0"), 0);
    EXPECT_TRUE(f.accepts(ip("8.8.8.8"))) << "written out, everyone";
}

// The calls that would change the network report success without doing so. Only the command is
// checked for an effect, by a file it would have made.
TEST(OssupportSystem, ChangesLeaveTheSystemAloneAndTheWatcherIsSilent) {
    const IPv4Address a(10, 0, 0, 1);
    EXPECT_EQ(OSSUPPORT::SetStaticIPTemporarily("eth0", a, a, a), 0);
    EXPECT_EQ(OSSUPPORT::RestoreIPConfig("eth0"), 0);
    EXPECT_EQ(OSSUPPORT::SetStaticIPConfig("eth0", a, a, a, true, false), 0);
    EXPECT_EQ(OSSUPPORT::SetDHCPConfig("eth0", true), 0);
    const uint8_t mac[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(OSSUPPORT::SetMacAddressTemporarily("eth0", mac, 6), 0);
    // A command is not run: the file it would make is not there.
    const std::string folder = klibtest::makeScratchFolder("ossupport");
    // Without the folder the touch could not succeed anyway, and the check below would pass for
    // the wrong reason.
    ASSERT_FALSE(folder.empty());
    const std::string made = folder + "/made-by-the-command";
    std::string result = "untouched";
    EXPECT_EQ(OSSUPPORT::ExecuteSystemCommand(result, ("touch '" + made + "'").c_str()), 0);
    // The output string is not written either, not even cleared.
    EXPECT_EQ(result, "untouched");
    EXPECT_NE(access(made.c_str(), F_OK), 0) << "the command ran";
    (void)unlink(made.c_str());
    (void)rmdir(folder.c_str());
    EXPECT_EQ(OSSUPPORT::Reboot(), 0);
    OSSUPPORT::IPAddressWatcher w;
    // The watcher accepts having no observer, and start and stop still succeed.
    EXPECT_EQ(w.setObserver(nullptr), 0);
    EXPECT_EQ(w.start(), 0);
    // The name is of an interface that need not exist; the link is reported as up all the same.
    EXPECT_TRUE(w.isLinkUp("anything"));
    EXPECT_EQ(w.stop(), 0);
}

TEST(OssupportSystem, ThePlatformQueryListsNoLoopbackInterface) {
    // With no query set, the platform's own answers. The result depends on the machine, so the
    // test asserts only what holds on any: success and no lo, even if the list is empty.
    OSSUPPORT::SetNetworkInterfaceQuery(nullptr);
    std::vector<OSSUPPORT::NetworkInterface> list;
    EXPECT_EQ(OSSUPPORT::GetNetworkInterfaces(list), 0);
    for (const auto& i : list) {
        EXPECT_NE(i.name, "lo");
    }
    uint8_t b[6];
    EXPECT_EQ(OSSUPPORT::GetMacAddress("no-such-interface0", b, 6), (int32_t)0x80000000);
}

// The system's own word, not the interface query's: what a bind would take.
TEST(OssupportSystem, OwnAddressesAreTheWildcardAndTheHostsOwn) {
    EXPECT_TRUE(OSSUPPORT::IsOwnAddress(IPv4Address()));
    EXPECT_TRUE(OSSUPPORT::IsOwnAddress(IPv4Address(127, 0, 0, 1)));
    EXPECT_FALSE(OSSUPPORT::IsOwnAddress(IPv4Address(192, 0, 2, 9))) << "a documentation address";
}

}  // namespace
