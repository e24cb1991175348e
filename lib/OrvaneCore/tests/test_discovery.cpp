// The discovery wrappers over a recording stand-in of the discovery library:
// the setup records and extra information they announce, the service
// bookkeeping and the found services; then the listener over the real
// library, finding a console's responder across a veth pair.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "KSDP/tests/netns_util.h"
#include "OrvaneCore/OrvaneKSDP.h"
#include "oswrap/oswrap.h"
#include "vsock/tests/vsock_test_util.h"

using namespace ORVANE;

namespace {

const kerr_t kFail = (kerr_t)0x80000000;
const auto* g_env = ::testing::AddGlobalTestEnvironment(new vsocktest::ModuleEnvironment);

struct SetupRecord {
    uint8_t role;
    uint8_t mac[6];
    netc_addr local, mask, group;
    uint16_t port;
    std::string type;
    uint32_t interval;
    std::vector<uint8_t> data;
};

// What the wrappers asked of the library, and the hosts it reports.
struct FakeLibrary {
    std::vector<SetupRecord> setups;
    std::vector<std::string> calls;
    std::vector<_KSDP_HOST_INFO> hosts;
    kerr_t startup = 0, setupResult = 0;
    int subscribeFailures = 0;
    int users = 0;
    // As the library: one subscription per task, each told of every host
    // event; a new one hears at once of the hosts known; all end with the
    // library.
    std::vector<std::pair<uint16_t, ksdp_subscriber_fn>> subscribers;
    int32_t nextHandle = 7;

    void tell(_KSDP_HOST_INFO& h, uint8_t enabled) const {
        for (const auto& s : subscribers) (void)s.second(&h, enabled);
    }
};
FakeLibrary* g_Fake = nullptr;

const OrvaneKSDPApi kFakeApi = {
    [] {
        g_Fake->calls.push_back("startup");
        if (!KLIB_FAILED(g_Fake->startup) || g_Fake->startup == (kerr_t)KSDP_E_EXIST) ++g_Fake->users;
        return g_Fake->startup;
    },
    [] {
        g_Fake->calls.push_back("cleanup");
        if (g_Fake->users > 0 && --g_Fake->users == 0) g_Fake->subscribers.clear();
        return (kerr_t)0;
    },
    [](int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY* p) {
        SetupRecord s;
        s.role = p->role;
        memcpy(s.mac, p->mac, 6);
        s.local = p->localAddr;
        s.mask = p->netmask;
        s.group = p->multicastAddr;
        s.port = p->port;
        s.type.assign((const char*)p->name, p->nameLength);
        s.interval = p->interval;
        s.data.assign(p->data, p->data + p->dataLength);
        g_Fake->setups.push_back(s);
        if (g_Fake->setupResult == 0) *id = g_Fake->nextHandle++;
        return g_Fake->setupResult;
    },
    [](int32_t id) { g_Fake->calls.push_back("clear " + std::to_string(id)); return (kerr_t)0; },
    [](int32_t id, uint8_t status) {
        g_Fake->calls.push_back("status " + std::to_string(id) + " " + std::to_string(status));
        return (kerr_t)0;
    },
    [](ksdp_subscriber_fn fn) {
        g_Fake->calls.push_back("subscribe");
        if (g_Fake->subscribeFailures-- > 0) return (kerr_t)KSDP_E_NOTREADY;
        uint16_t task = 0;
        if (oswrap_GetTskId(&task) != 0 || task == 0) return (kerr_t)KSDP_E_FAIL;
        for (const auto& s : g_Fake->subscribers)
            if (s.first == task) return (kerr_t)KSDP_E_EXIST;
        g_Fake->subscribers.emplace_back(task, fn);
        for (_KSDP_HOST_INFO& h : g_Fake->hosts) (void)fn(&h, 1);
        return (kerr_t)0;
    },
    [](uint32_t* n) { *n = (uint32_t)g_Fake->hosts.size(); return (kerr_t)0; },
    [](uint32_t i, _KSDP_HOST_INFO* h) {
        if (i >= g_Fake->hosts.size()) return (kerr_t)KSDP_E_PARAM;
        *h = g_Fake->hosts[i];
        return (kerr_t)0;
    },
};

std::vector<uint8_t> texts(const std::vector<std::string>& t) {
    std::vector<uint8_t> out;
    for (const std::string& s : t) {
        out.push_back((uint8_t)s.size());
        out.insert(out.end(), s.begin(), s.end());
    }
    return out;
}

_KSDP_HOST_INFO host(const std::string& type, const std::vector<uint8_t>& data, uint8_t last, uint8_t status = 0) {
    _KSDP_HOST_INFO h;
    memset(&h, 0, sizeof h);
    h.status = status;
    EXPECT_EQ(vsock_pton(NETC_AF_INET, ("192.168.0." + std::to_string(last)).c_str(), &h.addr), 0);
    h.sourceAddr = h.addr;
    h.mac[5] = last;
    h.nameLength = (uint8_t)type.size();
    memcpy(h.name, type.data(), type.size());
    h.dataLength = (uint16_t)data.size();
    memcpy(h.data, data.data(), data.size());
    return h;
}

std::string text(const netc_addr& a) {
    char t[64] = {};
    EXPECT_EQ(vsock_ntop(&a, t, sizeof t), 0);
    return t;
}

class DiscoveryTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Fake = &m_Fake;
        m_Previous = setKSDPApi(&kFakeApi);
    }
    void TearDown() override {
        setKSDPApi(m_Previous);
        g_Fake = nullptr;
    }
    FakeLibrary m_Fake;
    const OrvaneKSDPApi* m_Previous = nullptr;
};

TEST_F(DiscoveryTest, TheListenerAnnouncesItsSetupRecord) {
    OrvaneKSDPListener listener;
    ASSERT_EQ(listener.initialize("Velmor", "RV8", nullptr), 0);
    const unsigned char mac[6] = {0x00, 0xA0, 0xDE, 1, 2, 3};
    listener.setMACAddress(mac, 6);
    listener.setIPAddress("192.168.0.2", "255.255.255.0");
    listener.setHostName("");
    listener.setUnitName("Desk");
    ASSERT_EQ(listener.addService("_kpax-rv", "eth0", "LISTENER"), 0);
    ASSERT_EQ(listener.addService("_kpax-rv", "eth0", "LISTENER"), 0);
    EXPECT_EQ(listener.services().size(), 1u);
    ASSERT_EQ(listener.start(), 0);
    ASSERT_EQ(m_Fake.setups.size(), 1u);
    const SetupRecord& s = m_Fake.setups[0];
    EXPECT_EQ(s.role, 2);
    EXPECT_EQ(memcmp(s.mac, mac, 6), 0);
    EXPECT_EQ(text(s.local), "192.168.0.2");
    EXPECT_EQ(text(s.mask), "255.255.255.0");
    EXPECT_EQ(s.port, 54330);
    EXPECT_EQ(std::vector<uint8_t>(s.group.addr, s.group.addr + 4), std::vector<uint8_t>(4, 0));
    EXPECT_EQ(s.type, "_kpax-rv");
    EXPECT_EQ(s.interval, 5000u);
    // An empty host name is one 0 byte between product and unit name.
    EXPECT_EQ(s.data, texts({"Velmor", "RV8", "", "Desk"}));
    EXPECT_EQ(listener.services()[0].handle, 7);

    EXPECT_EQ(listener.stop(), 0);
    EXPECT_EQ(m_Fake.calls.back(), "clear 7");
    EXPECT_EQ(listener.services()[0].handle, -1);
    EXPECT_EQ(listener.removeService("_kpax-rv", "eth0", "LISTENER"), 0);
    EXPECT_TRUE(listener.services().empty());
    EXPECT_EQ(listener.finalize(), 0);
}

TEST_F(DiscoveryTest, AResponderAnnouncesToTheGroupAndChangesItsStatus) {
    OrvaneKSDPResponder responder;
    ASSERT_EQ(responder.initialize("Velmor", "RV8", nullptr), 0);
    responder.setHostName(std::string(300, 'h').c_str());  // cut to 255
    ASSERT_EQ(responder.addService("_kpa-scp", nullptr, "RESPONDER"), 0);
    ASSERT_EQ(responder.start("_kpa-scp", "", "RESPONDER"), 0);
    ASSERT_EQ(m_Fake.setups.size(), 1u);
    EXPECT_EQ(m_Fake.setups[0].role, 1);
    EXPECT_EQ(text(m_Fake.setups[0].group), "239.192.0.64");
    EXPECT_EQ(m_Fake.setups[0].data, texts({"Velmor", "RV8", std::string(255, 'h'), ""}));
    EXPECT_EQ(responder.setSessionEmpty("_kpa-scp", nullptr, true, "RESPONDER"), 0);
    EXPECT_EQ(m_Fake.calls.back(), "status 7 1");
    EXPECT_EQ(responder.setSessionEmpty("_kpa-v2i", nullptr, true, "RESPONDER"), kFail);

    // SetupRecord results of one service: already set up counts as success.
    m_Fake.setupResult = (kerr_t)KSDP_E_EXIST;
    EXPECT_EQ(responder.start("_kpa-scp", "", "RESPONDER"), 0);
    m_Fake.setupResult = (kerr_t)KSDP_E_FULL;
    EXPECT_EQ(responder.start("_kpa-scp", "", "RESPONDER"), kFail);
    EXPECT_EQ(responder.start("_kpa-v2i", "", "RESPONDER"), 0);  // not registered
    EXPECT_EQ(responder.start(nullptr, "", "RESPONDER"), kFail);
    // start() stops at the first full library.
    ASSERT_EQ(responder.addService("_kpa-v2i", "u", "RESPONDER"), 0);
    const size_t before = m_Fake.setups.size();
    EXPECT_EQ(responder.start(), kFail);
    EXPECT_EQ(m_Fake.setups.size(), before + 1);
    EXPECT_EQ(responder.finalize(), 0);
}

TEST_F(DiscoveryTest, InitialisationStartsAndSubscribesOnce) {
    OrvaneKSDPListener a;
    EXPECT_EQ(a.initialize(nullptr, "RV8", nullptr), kFail);
    m_Fake.startup = (kerr_t)KSDP_E_EXIST;  // already running
    m_Fake.subscribeFailures = 2;           // the library's task is not up yet
    ASSERT_EQ(a.initialize("Velmor", "RV8", nullptr), 0);
    EXPECT_EQ(m_Fake.calls, (std::vector<std::string>{"startup", "subscribe", "subscribe", "subscribe"}));
    // One unit, one identity: a second user naming another product is refused.
    EXPECT_EQ(a.initialize("Velmor", "RV8S", nullptr), kFail);
    EXPECT_EQ(m_Fake.calls.size(), 4u);
    EXPECT_EQ(a.finalize(), 0);
    EXPECT_EQ(m_Fake.calls.back(), "cleanup");
    OrvaneKSDPListener b;
    m_Fake.startup = (kerr_t)KSDP_E_FAIL;
    m_Fake.calls.clear();
    EXPECT_EQ(b.initialize("Velmor", "RV8", nullptr), kFail);
    EXPECT_EQ(m_Fake.calls, std::vector<std::string>{"startup"});
}

class CountingObserver : public IOrvaneKSDPCallback {
public:
    void onKSDPHostEvent(const _KSDP_HOST_INFO&, uint8_t) override { ++events; }
    int events = 0;
};

// The console's "Bex" and "Sync" on one responder, "Bex" first: each service
// announces its own host name and address, a whole start or refresh keeps
// them apart, and one user leaving takes neither the other's service nor
// the library.
TEST_F(DiscoveryTest, TwoUsersShareOneResponder) {
    OrvaneKSDPResponder responder;
    const unsigned char dante[6] = {0x00, 0xA0, 0xDE, 9, 9, 9}, console[6] = {0x00, 0xA0, 0xDE, 1, 1, 1};
    ASSERT_EQ(responder.initialize("Velmor", "RV8", nullptr), 0);
    ASSERT_EQ(responder.enterCriticalSection(), 0);
    responder.setMACAddress(dante, 6);
    responder.setIPAddress("192.168.1.5", "255.255.255.0");
    responder.setHostName("K0A1");
    ASSERT_EQ(responder.addService("_kpa-scp", "eth1", "RESPONDER"), 0);
    ASSERT_EQ(responder.start("_kpa-scp", "eth1", "RESPONDER"), 0);
    ASSERT_EQ(responder.leaveCriticalSection(), 0);

    CountingObserver sync;
    ASSERT_EQ(responder.initialize("Velmor", "RV8", &sync), 0);  // same task: subscribed already
    responder.setMACAddress(console, 6);
    responder.setIPAddress("192.168.0.3", "255.255.255.0");
    responder.setHostName("Desk");
    ASSERT_EQ(responder.addService("_kpax-rv", "eth0", "RESPONDER"), 0);
    ASSERT_EQ(responder.start("_kpax-rv", "eth0", "RESPONDER"), 0);
    EXPECT_EQ(std::count(m_Fake.calls.begin(), m_Fake.calls.end(), "startup"), 2);

    struct Expected {
        const char* type;
        const char* host;
        const char* address;
        const unsigned char* mac;
    };
    const Expected expected[] = {{"_kpa-scp", "K0A1", "192.168.1.5", dante}, {"_kpax-rv", "Desk", "192.168.0.3", console}};
    auto check = [&](size_t from) {
        ASSERT_EQ(m_Fake.setups.size(), from + 2);
        for (size_t i = 0; i < 2; ++i) {
            const SetupRecord& s = m_Fake.setups[from + i];
            EXPECT_EQ(s.type, expected[i].type);
            EXPECT_EQ(s.data, texts({"Velmor", "RV8", expected[i].host, ""})) << s.type;
            EXPECT_EQ(text(s.local), expected[i].address) << s.type;
            EXPECT_EQ(memcmp(s.mac, expected[i].mac, 6), 0) << s.type;
        }
    };
    check(0);
    EXPECT_EQ(responder.start(), 0);  // both set up: nothing twice
    EXPECT_EQ(m_Fake.setups.size(), 2u);
    ASSERT_EQ(responder.refresh(), 0);
    check(2);

    // "Sync" leaves first: its callback goes at once, "Bex" still announces.
    const std::vector<OrvaneKSDPAbstract::ServiceInfo> before = responder.services();
    ASSERT_EQ(before.size(), 2u);
    ASSERT_EQ(responder.stop("_kpax-rv", "eth0", "RESPONDER"), 0);
    ASSERT_EQ(responder.removeService("_kpax-rv", "eth0", "RESPONDER"), 0);
    ASSERT_EQ(responder.finalize(&sync), 0);
    EXPECT_EQ(m_Fake.calls.back(), "cleanup");
    EXPECT_EQ(std::count(m_Fake.calls.begin(), m_Fake.calls.end(), "clear " + std::to_string(before[0].handle)), 0);
    EXPECT_EQ(std::count(m_Fake.calls.begin(), m_Fake.calls.end(), "clear " + std::to_string(before[1].handle)), 1);
    ASSERT_EQ(responder.services().size(), 1u);
    EXPECT_EQ(responder.services()[0].handle, before[0].handle);
    _KSDP_HOST_INFO h = host("_kpa-scp", texts({"Velmor", "Bex2412-C2", "K0A2", ""}), 9);
    ASSERT_EQ(m_Fake.subscribers.size(), 1u);
    m_Fake.tell(h, 1);
    EXPECT_EQ(sync.events, 0);
    EXPECT_EQ(responder.setSessionEmpty("_kpa-scp", "eth1", true, "RESPONDER"), 0);

    // A new user may name another product once the last has left.
    ASSERT_EQ(responder.finalize(), 0);
    EXPECT_EQ(std::count(m_Fake.calls.begin(), m_Fake.calls.end(), "cleanup"), 2);
    ASSERT_EQ(responder.initialize("Velmor", "RV8S", &sync), 0);
    m_Fake.tell(h, 1);
    EXPECT_EQ(sync.events, 1);
    EXPECT_EQ(responder.finalize(&sync), 0);
}

// The console's "Sync" and "Bex" each initialise from a thread of their own,
// so the library holds two subscriptions and calls both for every host event:
// still each observer hears each event once, and one that joins hears once of
// the hosts found before it came.
TEST_F(DiscoveryTest, EachObserverHearsEachHostEventOnce) {
    m_Fake.hosts = {host("_kpax-rv", texts({"Velmor", "RV8", "Desk", ""}), 4)};
    OrvaneKSDPResponder responder;
    OrvaneKSDPListener listener;
    CountingObserver sync, bex;
    ASSERT_EQ(responder.initialize("Velmor", "RV8", &sync), 0);
    EXPECT_EQ(sync.events, 1);
    std::thread([&] {
        ASSERT_EQ(listener.initialize("Velmor", "RV8", &bex), 0);
        ASSERT_EQ(responder.initialize("Velmor", "RV8", nullptr), 0);
    }).join();
    ASSERT_EQ(m_Fake.subscribers.size(), 2u);
    EXPECT_EQ(sync.events, 1);
    EXPECT_EQ(bex.events, 1);

    _KSDP_HOST_INFO rack = host("_kpa-scp", texts({"Velmor", "Bex2412-C2", "K0A2", ""}), 9);
    m_Fake.tell(rack, 1);
    m_Fake.tell(rack, 0);
    EXPECT_EQ(sync.events, 3);
    EXPECT_EQ(bex.events, 3);

    // "Bex" leaves: its subscription stays with the library, telling no one.
    ASSERT_EQ(listener.finalize(&bex), 0);
    ASSERT_EQ(responder.finalize(), 0);
    m_Fake.tell(rack, 1);
    EXPECT_EQ(sync.events, 4);
    EXPECT_EQ(bex.events, 3);
    ASSERT_EQ(responder.finalize(&sync), 0);
    EXPECT_TRUE(m_Fake.subscribers.empty());
}

TEST_F(DiscoveryTest, FoundServicesNeedTheWholeTypeAndFourTexts) {
    const std::vector<uint8_t> four = texts({"Velmor", "RV8", "Host", "Unit"});
    std::vector<uint8_t> cut = texts({"Velmor", "RV8", "Host"});
    cut.push_back(9);  // a fourth text cut off by the end of the data
    cut.push_back('x');
    m_Fake.hosts = {
        host("_kpax-rv", four, 3, 1),
        host("_kpa", four, 4),                              // a prefix is another type
        host("", four, 5),                                  // so is no type
        host("_kpax-rv", texts({"Velmor", "RV8", "H"}), 6),  // three texts
        host("_kpax-rv", cut, 7),
        host("_kpax-rv", texts({"Velmor", "RV8", "", "", "extra"}), 8),
    };
    OrvaneKSDPListener listener;
    std::vector<OrvaneKSDPListener::ServiceRecord> found;
    ASSERT_EQ(listener.getServices(found, "_kpax-rv"), 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].type, "_kpax-rv");
    EXPECT_EQ(found[0].address, "192.168.0.3");
    EXPECT_EQ(found[0].mac[5], 3);
    EXPECT_EQ(found[0].makerName + "/" + found[0].productName + "/" + found[0].hostName + "/" + found[0].unitName,
              "Velmor/RV8/Host/Unit");
    EXPECT_EQ(found[0].status, 1);
    EXPECT_EQ(found[1].address, "192.168.0.8");
    EXPECT_EQ(found[1].hostName, "");

    ASSERT_EQ(listener.getServices(found, "_kpa"), 0);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].address, "192.168.0.4");
    ASSERT_EQ(listener.getServices(found, nullptr), 0);
    EXPECT_EQ(found.size(), 4u);

    // A host that announces another address than it sends from is found at
    // its source; one whose source is unknown is found nowhere.
    m_Fake.hosts = {host("_kpax-rv", four, 3), host("_kpax-rv", four, 4)};
    ASSERT_EQ(vsock_pton(NETC_AF_INET, "10.0.0.66", &m_Fake.hosts[0].addr), 0);
    memset(&m_Fake.hosts[1].sourceAddr, 0, sizeof m_Fake.hosts[1].sourceAddr);
    ASSERT_EQ(listener.getServices(found, "_kpax-rv"), 0);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].address, "192.168.0.3");
    EXPECT_EQ(found[1].address, "");
}

TEST_F(DiscoveryTest, TheSingletonsGuardTheirHostLists) {
    OrvaneKSDPListener& listener = OrvaneKSDPListener::getInstance();
    EXPECT_EQ(&listener, &OrvaneKSDPListener::getInstance());
    EXPECT_EQ(listener.role(), 2);
    EXPECT_EQ(OrvaneKSDPResponder::getInstance().role(), 1);
    ASSERT_EQ(listener.enterCriticalSection(), 0);
    EXPECT_EQ(listener.leaveCriticalSection(), 0);
}

// ------------------------------------------------------------- real library

const char kInside[] = "CORE_DISCOVERY_INSIDE";
const char kTest[] = "DiscoveryLink.TheListenerListsAConsoleFoundOnTheNetwork";

// Told on the library's task.
class Observer : public IOrvaneKSDPCallback {
public:
    void onKSDPHostEvent(const _KSDP_HOST_INFO&, uint8_t) override { ++events; }
    std::atomic<int> events{0};
};

void editorSide() {
    netnstest::Peer console;
    ASSERT_TRUE(console.start(KSDP_CONSOLE_END, true));
    ASSERT_EQ(console.line(), "netns");
    const std::string veth = "ip link add veth0 type veth peer name veth1 netns " + std::to_string(console.pid()) +
                             " && ip link set lo up && ip addr add 192.168.0.2/24 brd + dev veth0 && ip link set veth0 up";
    ASSERT_EQ(system(veth.c_str()), 0);
    ASSERT_EQ(console.line(), "ready");
    console.send("respond");
    ASSERT_EQ(console.line(10000), "responding");

    Observer observer;
    OrvaneKSDPListener listener;
    ASSERT_EQ(listener.initialize("Velmor", "RV8", &observer), 0);
    listener.setIPAddress("192.168.0.2", "255.255.255.0");
    ASSERT_EQ(listener.addService("_kpax-rv", "veth0", "LISTENER"), 0);
    // The listener announces itself at its start; the console's answer to
    // that announcement lists it. Nothing here waits for a period of the
    // listener's: the clock is left alone.
    ASSERT_EQ(listener.start(), 0);
    console.send("heard 0");
    ASSERT_EQ(console.line(15000), "heard") << "the console heard the listener's announcement";
    std::vector<OrvaneKSDPListener::ServiceRecord> found;
    const auto listed = [&] {
        EXPECT_EQ(listener.enterCriticalSection(), 0);
        EXPECT_EQ(listener.getServices(found, "_kpax-rv"), 0);
        EXPECT_EQ(listener.leaveCriticalSection(), 0);
        return !found.empty();
    };
    ASSERT_TRUE(vsocktest::waitFor(listed, 20000));
    EXPECT_EQ(found[0].address, "192.168.0.3");
    EXPECT_EQ(found[0].productName, "RV8");
    EXPECT_EQ(found[0].hostName, "Console");
    // The library lists a host as soon as it hears it and tells its
    // subscribers on its task's next turn.
    EXPECT_TRUE(vsocktest::waitFor([&] { return observer.events.load() > 0; }, 10000));
    EXPECT_EQ(listener.stop(), 0);
    EXPECT_EQ(listener.finalize(), 0);
    console.send("stop");
    EXPECT_EQ(console.line(), "stopped");
    EXPECT_EQ(console.stop(), 0);
}

TEST(DiscoveryLink, TheListenerListsAConsoleFoundOnTheNetwork) {
    if (getenv(kInside) != nullptr) {
        editorSide();
        return;
    }
    const char* unshare = netnstest::namespaceCommand();
    if (unshare == nullptr) GTEST_SKIP() << "the discovery link needs network namespaces of its own";
    const std::string probe = std::string(unshare) +
                              " sh -c 'ip link add veth0 type veth peer name veth1 && ip link del veth0' >/dev/null 2>&1";
    if (system(probe.c_str()) != 0) GTEST_SKIP() << "no veth pair can be made inside a network namespace";
    EXPECT_EQ(netnstest::runInside(unshare, kInside, kTest, "true"), 0)
        << "the run inside the namespace failed (its output is above)";
}

}  // namespace
