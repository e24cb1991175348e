// The OSC server over loopback: oscpack clients on 127.0.0.x against the
// server on a free port, its sockets owned by a thread of the tests that runs
// the server's socket callback on every wake-up. The periodic work runs
// when a test calls it, on the held OS-wrapper clock.
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

#include "OSCServer/OscCore/OscServer.h"
#include "osc_test_client.h"
#include "osc_test_fakes.h"
#include "oswrap/oswrap.h"
#include "vsock/tests/vcom_test_util.h"

using namespace KOSC;
using namespace osctest;

namespace {

const auto* g_oscServerEnv = ::testing::AddGlobalTestEnvironment(new vcomtest::EveryCaseVcom);

std::atomic<int> g_oscWakeups{0};
uint32_t oscServerTestWakeup(uint16_t, uint8_t, uint32_t, uint32_t, uint32_t) {
    g_oscWakeups.fetch_add(1);
    return 0;
}

// Reports each set as a change of its client, as the console's model does
// from its change check.
class ReportingParameter : public FakeParameter {
public:
    int32_t getAddress(std::string& out, uint32_t index) override {
        if (index > 1) return OSC_E_UNKNOWN_ADDRESS;
        out = index == 0 ? "MIXER:Current/InCh/Fader/Level" : "MIXER:Current/InCh/Label/Name";
        return 0;
    }
    int32_t setValue(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values) override {
        const int32_t r = FakeParameter::setValue(factor, index, x, y, values);
        changes.push_back({factor, index, x, y});
        return r;
    }
    int32_t setText(uint8_t factor, uint32_t index, uint32_t x, uint32_t y, const OscArgs& values) override {
        const int32_t r = FakeParameter::setText(factor, index, x, y, values);
        changes.push_back({factor, index, x, y});
        return r;
    }
    // A store or recall that another thread carries out, when set.
    int32_t recallSnapshot(uint8_t factor, const std::string& category, uint32_t number) override {
        const int32_t r = FakeParameter::recallSnapshot(factor, category, number);
        return answersLater ? OSC_R_ANSWER_LATER : r;
    }
    int32_t updateSnapshot(uint8_t, const std::string&, uint32_t) override {
        return answersLater ? OSC_R_ANSWER_LATER : 0;
    }
    bool answersLater = false;
    int32_t checkDirty(uint32_t& count) override {
        count = (uint32_t)changes.size();
        for (const Change& c : changes) (void)callback()->onFoundDirty(c.factor, c.index, c.x, c.y);
        changes.clear();
        return 0;
    }
    struct Change {
        uint8_t factor;
        uint32_t index, x, y;
    };
    std::vector<Change> changes;
};

class MeteringMeter : public FakeMeter {
public:
    int32_t getAddress(std::string& out, uint32_t index) override {
        out = index == 0 ? "MIXER:Current/InCh/PreFader" : "MIXER:Current/Mix/PostOn";
        return 0;
    }
    int32_t getMeters(const uint8_t*& data, uint32_t& length, uint32_t) override {
        data = m_bytes;
        length = sizeof m_bytes;
        return 0;
    }

private:
    uint8_t m_bytes[72] = {1, 2, 3};
};

class StatusDevice : public FakeDevice {
public:
    int32_t changeDeviceMode(const std::string& mode) override {
        const int32_t r = FakeDevice::changeDeviceMode(mode);
        if (r >= 0 && callback() != nullptr) (void)callback()->onDeviceStatusChanged("runmode", mode.c_str());
        return r;
    }
};

class RefuseSecondLoopback : public IOscPeerFilter {
public:
    bool acceptPeer(const VCOM::VComSocketAddress& address, uint16_t) override {
        uint8_t b[4] = {};
        (void)address.get(b, sizeof b);
        return !(b[0] == 127 && b[3] == 2);
    }
};

class OscServerLoopback : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        m_owner.begin("oscServerOwner");
        m_owner.run([this] {
            m_server.reset(static_cast<OscServer*>(createOscServer(0)));
            ASSERT_NE(m_server, nullptr);
            // The first port of the tests' range the server can bind (a test
            // that binds its port again must find it free: no port-0 bind of
            // another process lands there meanwhile).
            m_port = vsocktest::takeTestPort([this](uint16_t p) { return initializeOn("127.0.0.1", p) == 0; });
            m_owner.dispatch = [this] { (void)m_server->runSocketCallback(); };
        });
        ASSERT_NE(m_port, 0);
    }
    void TearDown() override {
        m_owner.run([this] {
            m_owner.dispatch = nullptr;
            m_server.reset();
        });
        oswrap_test_Freeze1ms(0);
    }
    // The server (re)initialised on an address and port; on the owner thread.
    int32_t initializeOn(const char* address, uint16_t port) {
        return m_server->initialize(4, address, 0, port, &m_owner, oscServerTestWakeup, &device, &parameter, &meter,
                                    NETWORK_ORIGIN_1);
    }
    std::unique_ptr<OscTestClient> client(const char* local = "127.0.0.1") {
        std::unique_ptr<OscTestClient> c(new OscTestClient(local));
        c->setServer(m_port);
        return c;
    }
    // Keep-alive on and its reply taken.
    void keepAlive(OscTestClient& c) {
        c.send("/kosc:req/keepalive", {"i:3000"});
        OscSeen s;
        ASSERT_TRUE(c.waitFor("/kosc:ok/keepalive", s));
    }
    void tick(uint32_t ms) {
        oswrap_test_Advance1ms(ms);
        m_owner.run([this] { (void)m_server->onTimer(); });
    }
    size_t activeSlots() {
        size_t n = 0;
        m_owner.run([&] { n = m_server->activeSlots().size(); });
        return n;
    }
    // Everything queued for the clients is with the kernel: a datagram the
    // socket could not take at once waits for its send event, and what is
    // queued behind it goes after it.
    bool allSent() {
        bool sent = true;
        m_owner.run([&] {
            for (OscServer::SendSocketData* s : m_server->activeSlots())
                sent = sent && s->queue.empty() && s->socket.getRemainSendBuff() > 0;
        });
        return sent;
    }
    void checkDirty() {
        m_owner.run([this] {
            uint32_t n = 0;
            (void)parameter.checkDirty(n);
        });
    }

    vcomtest::OwnerThread m_owner;
    std::unique_ptr<OscServer> m_server;
    uint16_t m_port = 0;
    StatusDevice device;
    ReportingParameter parameter;
    MeteringMeter meter;
};

const char kLevel[] = "MIXER:Current/InCh/Fader/Level";

// What the client gets until it holds at least n messages (at most 10 s),
// then what follows within ms: the server answers in its own time.
std::vector<OscSeen> atLeast(OscTestClient& c, size_t n, int ms) {
    std::vector<OscSeen> all;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (all.size() < n && std::chrono::steady_clock::now() < until)
        for (const OscSeen& m : c.drain(50)) all.push_back(m);
    for (const OscSeen& m : c.drain(ms)) all.push_back(m);
    return all;
}

TEST_F(OscServerLoopback, RequestsAreAnsweredAsTheirKeepAliveSays) {
    auto c = client();
    struct Case {
        std::string address;
        std::vector<std::string> args;
        std::string reply;
        std::vector<std::string> replyArgs;
    };
    const std::string get = std::string("/kosc:req/get/") + kLevel + "/1/1";
    const std::vector<Case> cases = {
        {"/kosc:req/keepalive", {"i:3000"}, "/kosc:ok/keepalive", {"i:3000"}},
        {"/kosc:req/keepalive", {"i:500"}, "/kosc:okm/keepalive", {"i:2000"}},
        {"/kosc:req/keepalive", {"i:150000"}, "/kosc:okm/keepalive", {"i:100000"}},
        {"/kosc:req/keepalive", {"i:60000"}, "/kosc:ok/keepalive", {"i:60000"}},
        {get, {}, std::string("/kosc:ok/get/") + kLevel + "/1/1", {"i:0"}},
        {std::string("/kosc:req/getn/") + kLevel + "/1/1", {}, std::string("/kosc:ok/getn/") + kLevel + "/1/1",
         {"h:0"}},
        {"/kosc:req", {}, "/kosc:error/unknown", {"s:UnknownCommand"}},
        {"/kosc:ok/keepalive", {"i:3000"}, "/kosc:error/unknown", {"s:UnknownCommand"}},
        {"/kosc:req/get//MIXER:Current", {}, "/kosc:error/get", {"s:UnknownAddress"}},
        {std::string("/kosc:req/get/") + kLevel + "/0/1", {}, "/kosc:error/get", {"s:InvalidArgument"}},
        {"/kosc:req/get/MIXER:Current/Nothing/1/1", {}, "/kosc:error/get", {"s:UnknownAddress"}},
        {std::string("/kosc:req/setn/") + kLevel + "/1/1", {"i:-5"}, std::string("/kosc:okm/setn/") + kLevel + "/1/1",
         {"h:0", "s:-10.00"}},
        {std::string("/kosc:req/setn/") + kLevel + "/1/1", {"i:1000"},
         std::string("/kosc:okm/setn/") + kLevel + "/1/1", {"h:999", "s:-10.00"}},
        {"/kosc:req/scpmode", {"s:resolution", "i:99"}, "/kosc:error/scpmode", {"s:InvalidArgument"}},
        {"/kosc:req/scpmode", {"s:resolution", "s:1000"}, "/kosc:error/scpmode", {"s:InvalidArgument"}},
    };
    for (const Case& k : cases) {
        c->send(k.address, k.args);
        OscSeen s;
        ASSERT_TRUE(c->next(s)) << k.address;
        EXPECT_EQ(s.address, k.reply) << k.address;
        EXPECT_EQ(s.args, k.replyArgs) << k.address;
    }
    // The keep-alive's second argument moves the replies to another port of
    // the same client.
    auto other = client();
    c->send("/kosc:req/keepalive", {"i:3000", "i:" + std::to_string(other->port())});
    OscSeen s;
    ASSERT_TRUE(other->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/keepalive");
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:3000", "h:" + std::to_string(other->port())}));
    EXPECT_TRUE(c->drain(100).empty());
}

TEST_F(OscServerLoopback, WithoutKeepAliveOnlyAlwaysAnsweringCommandsReplyAndTheSlotIsFreed) {
    auto c = client();
    c->send("/kosc:req/prmnum");
    OscSeen s;
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/prmnum");
    c->send("/kosc:req/mtrnum");
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/mtrnum");
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:2"}));
    for (const char* silent : {"/kosc:req", "/kosc:req/get//MIXER:Current", "/kosc:req/identify"})
        c->send(silent, {"i:1"});
    EXPECT_TRUE(c->drain(200).empty()) << "errors go only to keep-alive clients";
    // The reply has left: the slot was freed at the socket callback after it.
    EXPECT_TRUE(vsocktest::waitFor([&] { return activeSlots() == 0; }));
}

// A keep-alive lives its whole period without a renewal: the client is
// notified until it ends, and its slot goes at the first tick after.
TEST_F(OscServerLoopback, AKeepAliveLivesItsPeriodWithoutRenewal) {
    auto a = client("127.0.0.1"), b = client("127.0.0.2");
    a->send("/kosc:req/keepalive", {"i:60000"});
    OscSeen s;
    ASSERT_TRUE(a->waitFor("/kosc:ok/keepalive", s));
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:60000"}));
    keepAlive(*b);
    for (int t = 0; t < 59; ++t) {
        tick(1000);
        // b renews, as a client does; a stays silent.
        b->send("/kosc:req/keepalive", {"i:3000"});
        ASSERT_TRUE(b->waitFor("/kosc:ok/keepalive", s));
    }
    tick(999);
    m_owner.run([this] { (void)m_server->onSnapshotChanged(255, "scene_a", 5, SS_STORED); });
    ASSERT_TRUE(a->waitFor("/kosc:notify/ssupdate_ex", s)) << "still held just before 60 s";
    tick(1);
    EXPECT_TRUE(vsocktest::waitFor([&] { return activeSlots() == 1u; })) << "its period is over";
    m_owner.run([this] { (void)m_server->onSnapshotChanged(255, "scene_a", 6, SS_STORED); });
    ASSERT_TRUE(b->waitFor("/kosc:notify/ssupdate_ex", s));
    EXPECT_TRUE(a->drain(100).empty());
}

TEST_F(OscServerLoopback, ChangesReachTheOtherKeepAliveClientsInTheirForm) {
    auto a = client("127.0.0.1"), b = client("127.0.0.2"), c = client("127.0.0.3"), d = client("127.0.0.4");
    keepAlive(*a);
    keepAlive(*b);
    keepAlive(*c);
    OscSeen s;
    c->send("/kosc:req/scpmode", {"s:valuetype", "s:normalized"});
    ASSERT_TRUE(c->waitFor("/kosc:ok/scpmode", s));
    c->send("/kosc:req/scpmode", {"s:resolution", "i:100"});
    ASSERT_TRUE(c->waitFor("/kosc:ok/scpmode", s));

    const std::string at = std::string(kLevel) + "/1/1";
    a->send("/kosc:req/set/" + at, {"i:-1000"});
    ASSERT_TRUE(a->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/set/" + at);
    checkDirty();
    ASSERT_TRUE(b->next(s));
    EXPECT_EQ(s.address, "/kosc:notify/set/" + at);
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:-1000", "s:-10.00"}));
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:notify/setn/" + at);
    ASSERT_EQ(s.args.size(), 2u);
    EXPECT_EQ(s.args[0].substr(0, 2), "h:");
    EXPECT_TRUE(a->drain(100).empty()) << "the originator has its reply only";
    d->send("/kosc:req/prmnum");
    ASSERT_TRUE(d->next(s));
    EXPECT_TRUE(d->drain(100).empty()) << "no keep-alive, no notifications";

    // A text reaches the normalized client raw.
    a->send("/kosc:req/sett/MIXER:Current/InCh/Label/Name/1/1", {"s:Vox"});
    ASSERT_TRUE(a->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/sett/MIXER:Current/InCh/Label/Name/1/1");
    checkDirty();
    ASSERT_TRUE(c->waitFor("/kosc:notify/set/MIXER:Current/InCh/Label/Name/1/1", s));
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:-1000", "s:Vox"}));

    // The mode's status reaches every keep-alive client, its originator too.
    a->send("/kosc:req/devmode", {"s:normal"});
    for (OscTestClient* x : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(x->waitFor("/kosc:notify/devstatus", s));
        EXPECT_EQ(s.args, (std::vector<std::string>{"s:runmode", "s:normal"}));
    }

    // A recall of nobody's reaches all; a project load nobody.
    m_owner.run([this] { (void)m_server->onSnapshotChanged(255, "scene_a", 5, SS_RECALL_START); });
    for (OscTestClient* x : {a.get(), b.get(), c.get()}) {
        ASSERT_TRUE(x->waitFor("/kosc:notify/ssrecall_ex", s));
        EXPECT_EQ(s.args, (std::vector<std::string>{"s:scene_a", "i:5"}));
    }
    m_owner.run([this] { (void)m_server->onSnapshotChanged(255, "scene_a", "5", SS_PROJECT_LOADED); });
    for (OscTestClient* x : {a.get(), b.get(), c.get(), d.get()}) EXPECT_TRUE(x->drain(50).empty());
}

// Meters reach any client, keep-alive or not: each subscription about every
// interval for 10 s after its latest request, never faster than the
// shortest period; then the slot goes.
TEST_F(OscServerLoopback, MetersComeToAnyClientAtTheirIntervalForTenSeconds) {
    const struct {
        const char* what;
        bool keepAlive;
        const char* interval;
        size_t atLeast, atMost;
    } cases[] = {
        {"a client without keep-alive, 100 ms", false, "i:100", 95, 101},
        {"a keep-alive client, 100 ms", true, "i:100", 95, 101},
        {"a period of 0 is paced as the shortest, 30 ms", false, "i:0", 300, 334},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        auto d = client();
        if (k.keepAlive) {
            d->send("/kosc:req/keepalive", {"i:100000"});
            OscSeen s;
            ASSERT_TRUE(d->waitFor("/kosc:ok/keepalive", s));
        }
        d->send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {k.interval});
        ASSERT_TRUE(vsocktest::waitFor([&] { return activeSlots() == 1u; }));
        std::vector<OscSeen> all;
        // 12 s on ticks 10 ms apart, read as they come.
        for (int t = 0; t < 1200; ++t) {
            tick(10);
            if (t % 100 == 99)
                for (const OscSeen& m : d->drain(0)) all.push_back(m);
        }
        // The ticks outrun the sends on a loaded machine: the last meters
        // may still be queued behind a datagram on its way.
        EXPECT_TRUE(vsocktest::waitFor([&] { return allSent(); }));
        for (const OscSeen& m : d->drain(300)) all.push_back(m);
        size_t meters = 0;
        for (const OscSeen& m : all) {
            if (m.address.find("/kosc:notify/") != 0) continue;
            ++meters;
            EXPECT_EQ(m.address, "/kosc:notify/mtr/MIXER:Current/InCh/PreFader");
            EXPECT_EQ(m.args, (std::vector<std::string>{"s:level", "b:72"}));
        }
        EXPECT_GE(meters, k.atLeast);
        EXPECT_LE(meters, k.atMost);
        if (k.keepAlive) {
            d->send("/kosc:req/keepalive", {"i:0"});
            OscSeen s;
            ASSERT_TRUE(d->waitFor("/kosc:okm/keepalive", s));
            tick(2001);
        }
        EXPECT_TRUE(vsocktest::waitFor([&] {
            tick(30);
            return activeSlots() == 0u;
        })) << "the subscription ran out and freed the slot";
    }
}

// A message of the address and the type tags given, no arguments.
std::string oscRawMessage(const std::string& address, const std::string& tags) {
    std::string m = address;
    m.append(4 - m.size() % 4, '\0');
    m += tags;
    m.append(4 - tags.size() % 4, '\0');
    return m;
}

TEST_F(OscServerLoopback, MalformedDatagramsStopAtTheirFault) {
    auto c = client();
    keepAlive(*c);
    char buffer[1472];
    osc::OutboundPacketStream b(buffer, sizeof buffer);
    b << osc::BeginBundleImmediate << osc::BeginMessage("/kosc:req/prmnum") << osc::EndMessage
      << osc::BeginMessage("/kosc:req/mtrnum") << osc::EndMessage << osc::EndBundle;
    const char five[5] = {'/', 'k', 'o', 's', 'c'};
    c->sendRaw(buffer, 0);
    c->sendRaw(five, sizeof five);
    c->sendRaw(buffer, b.Size() - 8);  // a bundle cut short
    EXPECT_TRUE(c->drain(150).empty());

    // A bundle whose middle message has a tag oscpack refuses: the one
    // before it is answered, nothing after it.
    std::string bundle("#bundle\0\0\0\0\0\0\0\0\1", 16);
    for (const std::string& m : {oscRawMessage("/kosc:req/prmnum", ","), oscRawMessage("/kosc:req/mtrnum", ",Q"),
                                 oscRawMessage("/kosc:req/prmnum", ",")}) {
        const uint32_t n = (uint32_t)m.size();
        const char size[4] = {(char)(n >> 24), (char)(n >> 16), (char)(n >> 8), (char)n};
        bundle.append(size, 4);
        bundle += m;
    }
    c->sendRaw(bundle.data(), bundle.size());
    const std::vector<OscSeen> answered = atLeast(*c, 1, 200);
    ASSERT_EQ(answered.size(), 1u);
    EXPECT_EQ(answered[0].address, "/kosc:ok/prmnum");

    // The next request is answered; skipped tags drop only their argument.
    c->send("/kosc:req/keepalive", {"T", "h:5", "i:2500"});
    OscSeen s;
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/keepalive");
    EXPECT_EQ(s.args, (std::vector<std::string>{"i:2500"}));
}

// Two and then four apps of one computer, each its own port: every one is
// answered and hears the others' changes.
TEST_F(OscServerLoopback, AppsOfOneComputerEachHaveASlotAndHearEachOther) {
    std::vector<std::unique_ptr<OscTestClient>> apps;
    for (size_t n : {2u, 4u}) {
        SCOPED_TRACE(std::to_string(n) + " apps");
        while (apps.size() < n) {
            apps.push_back(client("127.0.0.1"));
            keepAlive(*apps.back());
        }
        EXPECT_EQ(activeSlots(), n);
        for (size_t from = 0; from < n; ++from) {
            const std::string at = std::string(kLevel) + "/" + std::to_string(from + 1) + "/1";
            apps[from]->send("/kosc:req/set/" + at, {"i:-1000"});
            OscSeen s;
            ASSERT_TRUE(apps[from]->waitFor("/kosc:ok/set/" + at, s)) << from;
            checkDirty();
            for (size_t to = 0; to < n; ++to)
                if (to != from) EXPECT_TRUE(apps[to]->waitFor("/kosc:notify/set/" + at, s)) << from << " to " << to;
        }
    }
}

// A datagram from a client's address and another port cannot be told from
// a second app of that computer: it takes a free slot, but never the
// client's, and none while every slot is taken and no address holds more
// than its own. Once one does, the slot silent longest of it gives way to a
// newcomer, and its client hears so from the answer to its next request.
TEST_F(OscServerLoopback, AForgedDatagramTakesNoClientsSlot) {
    auto victim = client("127.0.0.1");
    keepAlive(*victim);
    std::vector<std::unique_ptr<OscTestClient>> others;
    for (const char* from : {"127.0.0.2", "127.0.0.3", "127.0.0.4"}) {
        others.push_back(client(from));
        keepAlive(*others.back());
    }
    // The others renew their keep-alive, the client last.
    const auto victimServed = [&] {
        tick(10);
        OscSeen s;
        for (auto& o : others) {
            o->send("/kosc:req/keepalive", {"i:3000"});
            if (!o->waitFor("/kosc:ok/keepalive", s)) return false;
        }
        victim->send("/kosc:req/keepalive", {"i:3000"});
        return victim->waitFor("/kosc:ok/keepalive", s);
    };
    // Every slot taken, one an address: the forgery is refused unanswered.
    auto forger = client("127.0.0.1");
    forger->send("/kosc:req/keepalive", {"i:100000"});
    EXPECT_TRUE(forger->drain(200).empty());
    EXPECT_TRUE(victimServed());

    // A slot free: the forgery takes it.
    others.pop_back();
    EXPECT_TRUE(vsocktest::waitFor([&] {
        tick(1000);
        return victimServed() && activeSlots() == 3u;
    })) << "the fourth client's keep-alive ran out";
    forger->send("/kosc:req/keepalive", {"i:100000"});
    OscSeen s;
    ASSERT_TRUE(forger->waitFor("/kosc:ok/keepalive", s));
    EXPECT_TRUE(victimServed()) << "the client keeps its slot";

    // Every slot taken again, 127.0.0.1 holding two. What cannot run takes
    // nobody's place; a newcomer's request takes the one of them silent
    // longest, the forgery's single keep-alive.
    auto newcomer = client("127.0.0.5");
    for (const char* stray : {"/kosc:ok/keepalive", "/kosc:req/nothing", "/kosc:req/get//MIXER:Current"})
        newcomer->send(stray, {"i:100000"});
    newcomer->sendRaw("/kosc", 5);
    EXPECT_TRUE(newcomer->drain(100).empty());
    const auto stored = [&](int scene) {
        m_owner.run([&] { (void)m_server->onSnapshotChanged(255, "scene_a", (uint32_t)scene, SS_STORED); });
    };
    stored(5);
    EXPECT_TRUE(forger->waitFor("/kosc:notify/ssupdate_ex", s)) << "a stray or malformed datagram takes no slot";
    keepAlive(*newcomer);
    EXPECT_TRUE(victimServed());
    stored(6);
    EXPECT_TRUE(victim->waitFor("/kosc:notify/ssupdate_ex", s));
    EXPECT_FALSE(forger->waitFor("/kosc:notify/ssupdate_ex", s, 200)) << "its slot went to the newcomer";
    forger->send("/kosc:req/keepalive", {"i:100000"});
    ASSERT_TRUE(forger->next(s)) << "told at its next request";
    EXPECT_EQ(s.address, "/kosc:error/keepalive");
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:Overload"}));
    forger->send("/kosc:req/keepalive", {"i:100000"});
    EXPECT_TRUE(forger->drain(200).empty()) << "then refused as any newcomer";
    EXPECT_TRUE(victimServed());
}

// A store or recall that another thread carries out is answered when it has
// run, with its error if it failed, and the client's later requests wait
// for that answer.
TEST_F(OscServerLoopback, AStoreOrRecallIsAnsweredWhenItHasRun) {
    auto c = client();
    keepAlive(*c);
    parameter.answersLater = true;
    uint8_t userId = 0;
    m_owner.run([&] { userId = m_server->activeSlots().front()->userId; });
    const struct {
        const char* address;
        std::vector<std::string> args;
        int32_t status;
        const char* reply;
        std::vector<std::string> replyArgs;
    } cases[] = {
        {"/kosc:req/ssrecall_ex", {"s:scene_a", "i:5"}, 0, "/kosc:ok/ssrecall_ex", {"s:scene_a", "i:5"}},
        {"/kosc:req/ssupdate_ex", {"s:scene_a", "i:6"}, OSC_E_READ_ONLY, "/kosc:error/ssupdate_ex", {"s:ReadOnly"}},
    };
    for (const auto& k : cases) {
        c->send(k.address, k.args);
        c->send("/kosc:req/prmnum");
        EXPECT_TRUE(c->drain(200).empty()) << k.address << ": no answer before it has run";
        m_owner.run([&] { m_server->onAnswerLaterCompleted(userId, k.status); });
        OscSeen s;
        ASSERT_TRUE(c->next(s)) << k.address;
        EXPECT_EQ(s.address, k.reply);
        EXPECT_EQ(s.args, k.replyArgs);
        ASSERT_TRUE(c->next(s));
        EXPECT_EQ(s.address, "/kosc:ok/prmnum") << "the request after it, after it";
    }
    // An end that never comes is given up.
    c->send("/kosc:req/ssrecall_ex", {"s:scene_a", "i:7"});
    EXPECT_TRUE(c->drain(100).empty());
    tick(OscServer::ANSWER_LATER_LIMIT_MS);
    OscSeen s;
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:error/ssrecall_ex");
    EXPECT_EQ(s.args, (std::vector<std::string>{"s:InternalError"}));
    m_owner.run([&] { m_server->onAnswerLaterCompleted(userId, 0); });
    EXPECT_TRUE(c->drain(100).empty()) << "and its late end answers nothing";
}

TEST_F(OscServerLoopback, ABurstOfChangesArrivesWholeInOrderInFullDatagrams) {
    auto a = client("127.0.0.1"), b = client("127.0.0.2");
    keepAlive(*a);
    keepAlive(*b);
    m_owner.run([this] {
        // One check's changes at once, as the model reports them.
        for (uint32_t x = 0; x < 200; ++x) (void)m_server->onFoundDirty(1, 0, x, 0);
    });
    std::vector<OscSeen> all = atLeast(*b, 200, 100);
    ASSERT_EQ(all.size(), 200u);
    for (uint32_t x = 0; x < 200; ++x) {
        EXPECT_EQ(all[x].address, "/kosc:notify/set/" + std::string(kLevel) + "/" + std::to_string(x + 1) + "/1");
        EXPECT_LE(all[x].datagram, 1472u);
    }
    EXPECT_LT(b->datagrams(), 200u / 10) << "bundled";
    EXPECT_TRUE(a->drain(50).empty()) << "client 1 made them";
}

TEST_F(OscServerLoopback, ARefusedSenderGetsNoSlotAndNoAnswer) {
    RefuseSecondLoopback gate;
    m_owner.run([&] { m_server->setPeerFilter(&gate); });
    auto outside = client("127.0.0.2");
    outside->send("/kosc:req/keepalive", {"i:3000"});
    outside->send("/kosc:req/mtrstart/MIXER:Current/InCh/PreFader", {"i:100"});
    outside->send("/kosc:req/prmnum");
    EXPECT_TRUE(outside->drain(200).empty());
    EXPECT_EQ(activeSlots(), 0u);
    tick(200);
    EXPECT_TRUE(outside->drain(50).empty()) << "no meters streamed to it";
    auto inside = client("127.0.0.1");
    inside->send("/kosc:req/prmnum");
    OscSeen s;
    EXPECT_TRUE(inside->next(s));
    m_owner.run([&] {
        EXPECT_EQ(m_server->refusedDatagrams(), 3u);
        m_server->setPeerFilter(nullptr);
    });
}

}  // namespace

namespace {

TEST_F(OscServerLoopback, InitializingAgainDropsTheClientsAndServesOn) {
    auto c = client();
    keepAlive(*c);
    // The socket task lets the old socket go in its own time, so a bind to the
    // same port may be refused for a moment, as the server thread's retries
    // allow for.
    const auto bindAgain = [this] {
        int32_t r = -1;
        m_owner.run([&] { r = initializeOn("127.0.0.1", m_port); });
        return r == 0;
    };
    EXPECT_TRUE(vsocktest::waitFor(bindAgain));
    m_owner.run([this] {
        EXPECT_TRUE(m_server->activeSlots().empty());
        // An address this host does not have cannot be listened on.
        EXPECT_EQ(initializeOn("192.0.2.9", m_port), OSC_E_INTERNAL);
    });
    EXPECT_TRUE(vsocktest::waitFor(bindAgain));
    c->send("/kosc:req/prmnum");
    OscSeen s;
    ASSERT_TRUE(c->next(s));
    EXPECT_EQ(s.address, "/kosc:ok/prmnum");
    EXPECT_TRUE(c->drain(100).empty()) << "a new client: no keep-alive";
}

}  // namespace
