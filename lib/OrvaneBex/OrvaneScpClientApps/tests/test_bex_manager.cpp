/*
 * Drives the session manager by hand against fake clients and sockets and checks the state it
 * leaves behind. Device parameters written to a port record create, keep or remove that port's
 * session, so the tests start by patching a port and then call the polling methods themselves. No
 * connection is made: a test writes the session's state directly, with 7 standing for a running
 * session before parameter, associate or meter requests are expected. What the manager sends is
 * read back as text lines from the fake client's sent list.
 */
#include <gtest/gtest.h>

#include <string.h>

#include <algorithm>
#include <memory>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpParameter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpAmpFamily.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpClientManager.h"
#include "bex_manager_fakes.h"
#include "bex_test_util.h"
#include "oswrap/tests/held_clock.h"

namespace {

using namespace ORVANE;
using bexfake::FakeClient;
using bexfake::FakeSocket;

// A manager with fake sockets and clients on every session.
class BexManager : public bextest::BexTest {
protected:
    void SetUp() override {
        BexTest::SetUp();
        manager.reset(new ScpClientManager());
        // The factory has to be in place before a port is patched, because the session's client is
        // created when the port becomes active.
        manager->setClientFactory(bexfake::createFakeClient, bexfake::destroyFakeClient);
        for (uint32_t i = 0; i < ScpClientManager::SESSION_NUM; ++i) manager->setSocket(i, &sockets[i]);
    }
    void TearDown() override {
        manager.reset();
        BexTest::TearDown();
    }

    // Patches the port from the device: unit id, model, channel, status 1.
    int32_t patch(uint32_t port, uint32_t unit, const char* model, uint32_t channel) {
        (void)manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_UNIT_ID, port, KVariant(unit));
        (void)manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_MODEL_NAME, port, KVariant(model, 64));
        (void)manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_CHANNEL_ID, port, KVariant(channel));
        // Status goes last, when unit, model and channel are already stored, so this write is the
        // one that builds the session. Its result is the one worth returning: 0x20 when accepted,
        // 0x80000004 when the model is unknown.
        return manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_STATUS, port, KVariant(1u));
    }
    // The cast holds because the factory set in SetUp creates the clients. A session without a
    // client gives nullptr.
    FakeClient* client(uint32_t session) { return static_cast<FakeClient*>(manager->session(session)->client); }
    // Takes the length separately because the identity texts are counted and need not end in a
    // terminator.
    static std::string text(const char* bytes, uint8_t length) { return std::string(bytes, length); }

    std::unique_ptr<ScpClientManager> manager;
    // Declared after manager, so these would be destroyed before it. The explicit reset in
    // TearDown makes the manager go first, while the sockets it points to still exist.
    FakeSocket sockets[ScpClientManager::SESSION_NUM];
};

TEST_F(BexManager, ActivePatchWithoutChannelIsStoredWithoutSession) {
    EXPECT_EQ(0x20, manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_STATUS, 3, KVariant(1u)));
    EXPECT_EQ(1u, manager->portPatch(3)->status);
    // 0xFFFF stands for a port with no channel yet. The record keeps status 1, but no session is
    // built from it.
    EXPECT_EQ(0xFFFFu, manager->portPatch(3)->channelId);
    EXPECT_EQ(0u, manager->session(3)->registered);
    EXPECT_EQ(nullptr, manager->session(3)->parameter);
    // Refusals of the port record itself.
    EXPECT_EQ((int32_t)0x80000004, manager->onUpdateMmsDeviceParameter(8, 1006, 16, KVariant(1u)));
    // A first argument of 0 is refused where 8 is accepted, and an empty value is refused even
    // when the port and id are good.
    EXPECT_EQ((int32_t)0x80000004, manager->onUpdateMmsDeviceParameter(0, 1006, 3, KVariant(1u)));
    EXPECT_EQ((int32_t)0x80000004, manager->onUpdateMmsDeviceParameter(8, 1006, 3, KVariant()));
}

TEST_F(BexManager, ConsoleModelGetsRackSessionAndLabelChangesKeepIt) {
    EXPECT_EQ(0x20, patch(2, 0xA1, "RV8", 1));
    ScpSessionInfo* s = manager->session(2);
    EXPECT_EQ(1u, s->registered);
    EXPECT_EQ((uint32_t)SCP_GROUP_BEX, s->modelGroup);
    EXPECT_EQ("Velmor", text(s->extraInfo.maker, s->extraInfo.makerLength));
    EXPECT_EQ("RV8", text(s->extraInfo.model, s->extraInfo.modelLength));
    // The unit text is K followed by the id as three hex digits, so 0xA1 becomes K0A1.
    EXPECT_EQ("K0A1", text(s->extraInfo.unit, s->extraInfo.unitLength));
    ASSERT_NE(nullptr, s->parameter);
    ASSERT_NE(nullptr, s->client);
    EXPECT_NE(nullptr, s->deviceCacheAccessor);
    EXPECT_EQ(nullptr, s->meterList);

    // Kept to compare the pointers after the label write. The label is not part of the device's
    // identity, so the session must go on with the same objects and not be rebuilt.
    SCP::ScpParameter* before = s->parameter;
    SCP::IScpClient* clientBefore = s->client;
    EXPECT_EQ(0x20, manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_DEVICE_LABEL, 2,
                                                        KVariant("Stage-Left", 32)));
    EXPECT_EQ(before, s->parameter);
    EXPECT_EQ(clientBefore, s->client);
    EXPECT_EQ(1u, s->registered);

    // Status 0 removes the session's objects; the identity stays.
    EXPECT_EQ(0x20, manager->onUpdateMmsDeviceParameter(8, ScpClientManager::ID_STATUS, 2, KVariant(0u)));
    EXPECT_EQ(nullptr, s->parameter);
    EXPECT_EQ(nullptr, s->client);
    EXPECT_EQ(0u, s->registered);
}

TEST_F(BexManager, UnknownModelGetsNoFamilyAndNeverPassesTraffic) {
    EXPECT_EQ((int32_t)0x80000004, patch(4, 0x10, "Mystery-9", 1));
    ScpSessionInfo* s = manager->session(4);
    // registered has three values: 0 for no session, 1 for a usable one and 2 for a device whose
    // model was refused.
    EXPECT_EQ(2u, s->registered);
    EXPECT_EQ(nullptr, s->parameter);
    EXPECT_EQ(nullptr, s->observer);
    EXPECT_EQ((uint32_t)SCP_GROUP_NONE, ScpClientManager::getScpClientModelGroup(&s->extraInfo));

    // A session with a client but registered 2 still gets no received data.
    FakeClient stray;
    s->client = &stray;
    // Dropped data still returns 0, so only the receive count shows whether the client was
    // reached.
    EXPECT_EQ(0, manager->received(4, 0));
    EXPECT_EQ(0, stray.receives);
    s->registered = 1;
    EXPECT_EQ(0, manager->received(4, 0));
    EXPECT_EQ(1, stray.receives);
    // stray lives on the stack, so the pointer is taken back before the test ends. Otherwise the
    // manager would be torn down still holding a dead client.
    s->client = nullptr;
    EXPECT_EQ((int32_t)0x80000000, manager->received(16, 0));
}

// Maker and model must both match in full. RV8S is an entry of its own, while RV8X, which merely
// starts with RV8, falls to group 7 and product 33, as do a known model from another maker and an
// empty model.
TEST_F(BexManager, ModelTableAndKinds) {
    struct Case {
        const char* maker;
        const char* model;
        uint32_t group;
        uint32_t product;
    } cases[] = {
        {"Velmor", "Bex2412-C2", 0, 1}, {"Velmor", "RV8", 0, 11},     {"Velmor", "Bex2412-C3", 0, 32},
        {"Velmor", "RV8S", 0, 10},      {"Velmor", "RV8X", 7, 33},    {"Other", "RV8", 7, 33},
        {"Velmor", "", 7, 33},
    };
    for (const Case& c : cases) {
        ScpExtraInfo info;
        info.set(c.maker, (uint32_t)strlen(c.maker), c.model, (uint32_t)strlen(c.model), "K001", 4);
        EXPECT_EQ(c.group, ScpClientManager::getScpClientModelGroup(&info)) << c.model;
        EXPECT_EQ(c.product, ScpClientManager::getScpClientModelProduct(&info)) << c.model;
    }
    EXPECT_EQ(7u, ScpClientManager::getScpClientModelGroup(nullptr));
}

TEST_F(BexManager, FullLengthTextsCompareByLengthAndBytes) {
    // 255-byte texts leave no room for a terminator.
    std::string longText(300, 'a');
    ScpExtraInfo a, b;
    // The length of 300 is cut to 255, which makes a equal to b although b was given 255 from the
    // start.
    a.set(longText.data(), 300, "RV8", 3, "K001", 4);
    b.set(longText.data(), 255, "RV8", 3, "K001", 4);
    EXPECT_EQ(255, a.makerLength);
    EXPECT_TRUE(a.sameAs(b));
    // The bytes agree as far as they go, so the length alone separates the two makers here.
    b.set(longText.data(), 254, "RV8", 3, "K001", 4);
    EXPECT_FALSE(a.sameAs(b));
    // Maker and model are equal again; a different unit is enough to make it another device.
    b.set(longText.data(), 255, "RV8", 3, "K002", 4);
    EXPECT_FALSE(a.sameAs(b));
}

TEST_F(BexManager, TwoPortsOfOneDeviceShareTheFirstSessionCache) {
    EXPECT_EQ(0x20, patch(1, 0xA1, "Bex2412-C2", 3));
    // Same unit and model as port 1, so both ports belong to one device and session 1, the lower,
    // counts as its first session.
    EXPECT_EQ(0x20, patch(5, 0xA1, "Bex2412-C2", 6));
    ScpExtraInfo identity = manager->session(5)->extraInfo;
    EXPECT_EQ(manager->session(1), manager->getFirstSessionInfo(&identity));
    EXPECT_TRUE(manager->isConfirmMatchingDevice(&identity, 5));
    EXPECT_TRUE(manager->isConfirmMatchingDevice(&identity, 1));
    EXPECT_FALSE(manager->isConfirmMatchingDevice(&identity, 0));

    // Head-amp gain (index 3) of port 5: the device's channel 6, element 5.
    EXPECT_EQ(0x20, manager->onUpdateMmsParameter(0, 3, 0, 5, KVariant(25)));
    KVariant value;
    SCP::Direction direction = SCP::DIRECTION_NONE;
    bool changed = false;
    // The write came in on port 5 but is looked up in session 1, whose cache serves the whole
    // device. The element is the channel of port 5 less one: 6 - 1 = 5.
    ASSERT_EQ(0, manager->session(1)->paramCacheAccessor->getCacheValue(value, direction, changed, 0, 3, 5, 0,
                                                                        false));
    EXPECT_EQ(25, value.toInt32());
    EXPECT_EQ(SCP::DIRECTION_TO_DEVICE, direction);
    EXPECT_TRUE(changed);
    // Session 5's own cache must stay unmarked, or the same gain would be waiting to go out from
    // two sessions.
    EXPECT_FALSE(manager->session(5)->paramCacheAccessor->isCacheChanged(0, 3, 5, 0, SCP::DIRECTION_TO_DEVICE));

    // Refusals: port out of range, invalid value, a group without family,
    // an index the cache does not hold, a channel whose head amp the device
    // reports unavailable.
    EXPECT_EQ((int32_t)0x80000004, manager->onUpdateMmsPortParameter(0, 3, 0, 16, KVariant(1)));
    EXPECT_EQ((int32_t)0x80000004, manager->onUpdateMmsPortParameter(0, 3, 0, 5, KVariant()));
    EXPECT_EQ(0, manager->onUpdateMmsPortParameter(7, 3, 0, 5, KVariant(1)));
    EXPECT_EQ((int32_t)0x80000002, manager->onUpdateMmsPortParameter(0, 99, 0, 5, KVariant(1)));
    // Availability is set in session 1 because that is the cache port 5's writes are checked
    // against. The test asks for a result of 0 or more, since setValue also answers 1 when it had
    // to clamp a value.
    ASSERT_GE(manager->session(1)->parameter->setValue(SCP::SCP_ORIGIN_GET, ScpParameterList_Bex::HA_AVAILABILITY, 5, 0,
                                                       KVariant(0)), 0);
    EXPECT_EQ((int32_t)0x80000010, manager->onUpdateMmsParameter(0, 3, 0, 5, KVariant(26)));
}

TEST_F(BexManager, AValuesAgeCountsFromItsReceiptWhereverTheCounterStands) {
    ASSERT_EQ(0x20, patch(1, 0xA1, "Bex2412-C2", 3));
    ScpSessionInfo* s = manager->session(1);
    const uint32_t kAvail = ScpParameterList_Bex::HA_AVAILABILITY;
    struct Row {
        const char* what;
        bool received;
        // at is the counter when the value arrives, later is how far it moves before the read, and
        // age is the expected result. 0xFFFFFFFF means never received.
        uint32_t at, later, age;
    };
    // Age is an unsigned difference, so a wrap does no harm: received at 0xFFFFFFF6 and read 20
    // later at 0x0000000A, the age is still 20. A receipt time of 0 is taken to mean never, so a
    // value arriving at 0 is stamped 1 and reads as 49 old at 50.
    const Row rows[] = {
        // The cache starts with the head amps available, as if received.
        {"never received, read as the counter reads 50", false, 0, 50, 0xFFFFFFFFu},
        {"received as the counter read 0 (counted from 1)", true, 0, 50, 49},
        {"received just before the wrap", true, 0xFFFFFFFFu - 9, 20, 20},
        {"received just before the signed half", true, 0x7FFFFFFFu - 9, 20, 20},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        oswraptest::HeldClock clock(r.at);
        // Initializing again clears the receipt time left by the row before and marks the
        // availability as changed, which the first read below relies on.
        ASSERT_EQ(0, s->parameter->initialize(nullptr));
        if (r.received) ASSERT_GE(s->parameter->setValue(SCP::SCP_ORIGIN_GET, kAvail, 2, 0, KVariant(1)), 0);
        clock.advance(r.later);
        KVariant value;
        bool changed = false;
        uint32_t age = 0;
        ASSERT_EQ(0, manager->getLocalCacheValue(kAvail, 2, 0, s, value, changed, age));
        EXPECT_TRUE(changed);
        EXPECT_EQ(r.age, age);
        // The first read takes the change mark away but not the receipt time, so the second read
        // differs only in changed.
        ASSERT_EQ(0, manager->getLocalCacheValue(kAvail, 2, 0, s, value, changed, age));
        EXPECT_FALSE(changed) << "read once";
        EXPECT_EQ(r.age, age) << "the age stays that of the receipt";
    }
}

TEST_F(BexManager, FailuresAndDisconnectPatterns) {
    ASSERT_EQ(0x20, patch(0, 0x01, "Bex4840-C", 1));
    ScpSessionInfo* s = manager->session(0);
    struct Case {
        const char* what;
        uint32_t state;
        int pattern;  // -1: a connection failure event
        // A session still connecting or negotiating falls back to 1 on a failure, and a running
        // one goes to 0. Pattern 1 gives 1 from state 3 but 0 from state 6, while patterns 0 and 4
        // give 0 in the states tried.
        uint32_t expected;
    } cases[] = {
        {"failure negotiating", 4, -1, 1}, {"failure running", 7, -1, 0},   {"failure connecting", 3, -1, 1},
        {"pattern 0 connecting", 3, 0, 0}, {"pattern 1 connecting", 3, 1, 1}, {"pattern 4 negotiating", 4, 4, 0},
        {"pattern 1 associated", 6, 1, 0},
    };
    for (const Case& c : cases) {
        s->state = c.state;
        // Set anew for each row, because a row that ends in state 0 clears the address.
        s->deviceAddressV4 = 0x0200007F;
        sockets[0].connected = true;
        // The client is the same object in each row, so its stop count grows and only the
        // difference is compared.
        const int stopsBefore = client(0)->stops;
        if (c.pattern < 0)
            EXPECT_EQ(0, manager->connectionFailed(0, 0, VCOM::ConnectionError()));
        else
            EXPECT_EQ(0, manager->execDisconnectSequence(s, (EDisconnectPattern)c.pattern));
        EXPECT_EQ(c.expected, s->state) << c.what;
        // State 1 keeps the device address, whereas state 0 drops it.
        EXPECT_EQ(c.expected == 0 ? 0u : 0x0200007Fu, s->deviceAddressV4) << c.what;
        EXPECT_FALSE(sockets[0].connected) << c.what;
        EXPECT_EQ(stopsBefore + 1, client(0)->stops) << c.what;
        // A disconnect ends the connection but not the session: it stays registered with its
        // client.
        EXPECT_EQ(1u, s->registered) << c.what;
    }
    // Without a client the failure is logged and refused.
    ScpSessionInfo* bare = manager->session(9);
    bare->state = 4;
    // Session 9 was never patched and so has no client. The call is refused and the state stays at
    // 4 instead of moving to 0 or 1.
    EXPECT_EQ((int32_t)0x80000002, manager->disconnected(9, 0));
    EXPECT_EQ(4u, bare->state);
    EXPECT_EQ(1, m_log.count("SCP Client Error - onDisconnected"));
}

// A parameter cache whose snapshot change list the test fills.
class SnapshotList : public SCP::IScpParamCacheAccessor {
public:
    // These stubs report success or no change, so that isSnapshotChanged below is the one source
    // of events in the test.
    int32_t setCacheValue(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&, bool) override { return 0; }
    int32_t getCacheValue(KVariant&, SCP::Direction&, bool&, uint8_t, uint32_t, uint32_t, uint32_t, bool) override {
        return 0;
    }
    int32_t getRecvTime(uint32_t&, uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t getParameterNum(uint32_t, uint32_t&, uint32_t&) override { return 0; }
    bool isSupportAction(uint32_t, uint32_t) override { return false; }
    bool isCacheChanged(uint8_t, uint32_t, uint32_t, uint32_t, SCP::Direction) override { return false; }
    uint32_t getSnapshotCacheNum() override { return 1; }
    int32_t getSnapshotCache(uint32_t&, SCP::SnapshotReason&, const KVariant&) override { return 0; }
    // Hands out one entry per call and removes it whatever the last argument says, so a caller
    // that loops until false comes to an end when the list is empty.
    bool isSnapshotChanged(uint32_t& index, SCP::SnapshotReason& reason, KVariant& name, bool) override {
        if (entries.empty()) return false;
        index = entries.front().first;
        reason = entries.front().second;
        name = KVariant("scene", 16);
        entries.erase(entries.begin());
        return true;
    }
    std::vector<std::pair<uint32_t, SCP::SnapshotReason>> entries;
};

TEST_F(BexManager, NewCurrentSnapshotAsksItsInfoAndRefillsTheAssociateTable) {
    ASSERT_EQ(0x20, patch(6, 0x22, "Bex2412-C2", 1));
    ScpSessionInfo* s = manager->session(6);
    s->state = 7;
    // The session's own accessor is put back at the end, because list lives on the stack and must
    // not stay in the session after the test.
    SCP::IScpParamCacheAccessor* real = s->paramCacheAccessor;
    SnapshotList list;
    s->paramCacheAccessor = &list;

    list.entries = {{4, SCP::SNAPSHOT_REASON_STORE}, {2, SCP::SNAPSHOT_REASON_RECALL}, {7, SCP::SNAPSHOT_REASON_STORE}};
    EXPECT_EQ(0, manager->checkSnapshotChange());
    // Three changes lead to one request, for the recalled scene 2 and not for the stored 4 and 7.
    // The name in the line is the one the fake list gives to each entry.
    EXPECT_EQ(std::vector<std::string>{"ssinfo_ex scene 2"}, client(6)->sent);
    const uint32_t total = static_cast<ScpParameter_Bex*>(s->parameter)->list()->getAssociateCommandTotalCount(0);
    ASSERT_GT(total, 0u);
    // Cursor 0 with the full total means the table starts from its first command, so the values of
    // the recalled scene are asked for again.
    EXPECT_EQ(0u, manager->associateEntry(6)->cursor);
    EXPECT_EQ(total, manager->associateEntry(6)->total);

    // A store alone asks its info but leaves the table alone.
    client(6)->sent.clear();
    // Emptied first, so that a total other than 0 below could come only from a refill.
    ASSERT_EQ(0, manager->removeAssociateTable(6));
    list.entries = {{4, SCP::SNAPSHOT_REASON_STORE}};
    EXPECT_EQ(0, manager->checkSnapshotChange());
    EXPECT_EQ(std::vector<std::string>{"ssinfo_ex scene 4"}, client(6)->sent);
    EXPECT_EQ(0u, manager->associateEntry(6)->total);
    s->paramCacheAccessor = real;
}

TEST_F(BexManager, AssociateWalkSendsOneGetPerPassAndEnds) {
    ASSERT_EQ(0x20, patch(3, 0x22, "Bex2412-C2", 1));
    ScpSessionInfo* s = manager->session(3);
    s->state = 7;
    ASSERT_EQ(0, manager->entryAssociateTable(3, 0));
    const uint32_t total = manager->associateEntry(3)->total;
    uint32_t passes = 0;
    // The limit of 10000 keeps the test from hanging if the entry is never cleared.
    while (manager->associateEntry(3)->total != 0 && passes < 10000) {
        ASSERT_EQ(0, manager->checkAssociateTable());
        ++passes;
    }
    EXPECT_EQ(total, passes);
    const auto& sent = client(3)->sent;
    EXPECT_FALSE(sent.empty());
    EXPECT_TRUE(std::all_of(sent.begin(), sent.end(), [](const std::string& l) { return l.compare(0, 4, "get ") == 0; }));
    // Each pass uses up one command, but the test allows for commands that send no line, so the
    // count is bounded by total and not equal to it.
    EXPECT_LE(sent.size(), (size_t)total);

    // The last command clears the entry and says no more.
    ASSERT_EQ(0, manager->entryAssociateTable(3, 0));
    bool more = true;
    // Stops one command short: with a total of 5 it makes 4 requests, leaving the last for the
    // call after the loop.
    for (uint32_t i = 0; i + 1 < total; ++i) ASSERT_EQ(0, manager->requestAssociateParameter(3, s, more));
    more = false;
    EXPECT_EQ(0, manager->requestAssociateParameter(3, s, more));
    EXPECT_FALSE(more);
    EXPECT_EQ(0u, manager->associateEntry(3)->total);
    // With the entry cleared there is nothing to request, which is an error and not a silent
    // success.
    EXPECT_EQ((int32_t)0x80000002, manager->requestAssociateParameter(3, s, more));
    // A session that leaves state 7 loses its entry.
    ASSERT_EQ(0, manager->entryAssociateTable(3, 0));
    s->state = 1;
    EXPECT_EQ(0, manager->checkAssociateTable());
    EXPECT_EQ(0u, manager->associateEntry(3)->total);
}

TEST_F(BexManager, MetersAreRequestedAtTheIntervalForTheDevicesCounted) {
    ASSERT_EQ(0x20, patch(0, 0x01, "Bex2412-C2", 1));
    ASSERT_EQ(0x20, patch(1, 0x02, "Bex2412-C2", 1));
    ScpSessionInfo* amp = manager->session(2);
    ScpExtraInfo info;
    info.set("Velmor", 6, "PWRK6x4mkII", 11, "K003", 4);
    amp->extraInfo = info;
    // The amplifier's session is built by hand and not through patch(): identity first, then the
    // objects for group 6, then registered. The identity has to be there before the objects are
    // made from it.
    ASSERT_EQ(0, manager->createModelReporterInstance(6, amp, &info));
    amp->registered = 1;
    ASSERT_NE(nullptr, amp->meterList);
    const uint32_t meters = amp->meterList->getAddressNum();
    ASSERT_GT(meters, 0u);
    for (uint32_t i = 0; i < 3; ++i) manager->session(i)->state = 7;

    // Builds the lines to expect for a given device count. Addresses for which the meter list
    // gives no interval are left out.
    auto expected = [&](uint8_t devices) {
        std::vector<std::string> lines;
        for (uint32_t a = 0; a < meters; ++a) {
            uint32_t interval = 0;
            if (amp->meterList->getAdjustUpdateInterval(interval, a, devices) == 0)
                lines.push_back("mtrstart " + std::to_string(a) + " " + std::to_string(interval));
        }
        return lines;
    };
    FakeClient* ampClient = static_cast<FakeClient*>(amp->client);
    ASSERT_EQ(0, manager->checkMeterRequestStart(1000));
    // The first check has no earlier count to go by, so its intervals are those for 0 devices. The
    // same call then counts the three sessions in state 7, the amplifier included.
    EXPECT_EQ(expected(0), ampClient->sent);
    EXPECT_EQ(3, manager->lastDeviceCount());
    ampClient->sent.clear();
    // Eight more calls with 1000 send nothing and the ninth sends again, this time with the
    // intervals for 3 devices.
    for (int i = 0; i < 8; ++i) ASSERT_EQ(0, manager->checkMeterRequestStart(1000));
    EXPECT_TRUE(ampClient->sent.empty());
    ASSERT_EQ(0, manager->checkMeterRequestStart(1000));
    EXPECT_EQ(expected(3), ampClient->sent);
    // Guards the test itself: if both counts gave the same lines, the comparison above would prove
    // nothing about the count in use.
    EXPECT_NE(expected(0), expected(3));
    // The console sessions add to the device count but are sent no meter requests themselves.
    EXPECT_TRUE(client(0)->sent.empty());
    EXPECT_TRUE(client(1)->sent.empty());
}

TEST_F(BexManager, MarkedValuesGoOutOnceAndARefusedSendKeepsItsMark) {
    ASSERT_EQ(0x20, patch(0, 0x01, "Bex2412-C2", 2));
    ScpSessionInfo* s = manager->session(0);
    // Port 0 carries channel 2, so the gain is stored at element 1 and goes out below as "set 3 1
    // 0 30": index, x, y, value.
    ASSERT_EQ(0x20, manager->onUpdateMmsParameter(0, 3, 0, 0, KVariant(30)));
    // Not yet associated: nothing goes out.
    bool more = true;
    EXPECT_EQ(0, manager->checkMemoryChange(s, more));
    EXPECT_FALSE(more);
    EXPECT_TRUE(client(0)->sent.empty());

    s->state = 7;
    // The fake records the line even when it refuses it, so the attempt is visible. The mark must
    // survive the refusal, since it is what makes the next pass try again.
    client(0)->refuseSend = true;
    EXPECT_EQ(0, manager->checkMemoryChangeAll());
    EXPECT_EQ(std::vector<std::string>{"set 3 1 0 30"}, client(0)->sent);
    EXPECT_TRUE(s->paramCacheAccessor->isCacheChanged(0, 3, 1, 0, SCP::DIRECTION_TO_DEVICE));

    client(0)->refuseSend = false;
    client(0)->sent.clear();
    EXPECT_EQ(0, manager->checkMemoryChangeAll());
    EXPECT_EQ(std::vector<std::string>{"set 3 1 0 30"}, client(0)->sent);
    EXPECT_FALSE(s->paramCacheAccessor->isCacheChanged(0, 3, 1, 0, SCP::DIRECTION_TO_DEVICE));
    client(0)->sent.clear();
    // The accepted send removed the mark, so a further pass finds nothing to do.
    EXPECT_EQ(0, manager->checkMemoryChangeAll());
    EXPECT_TRUE(client(0)->sent.empty());
}

TEST_F(BexManager, KeepaliveNegotiationProgressAndWakeups) {
    ASSERT_EQ(0x20, patch(0, 0x01, "Bex2412-C2", 1));
    ASSERT_EQ(0x20, patch(1, 0x02, "Bex2412-C2", 1));
    ScpSessionInfo* a = manager->session(0);
    ScpSessionInfo* b = manager->session(1);
    a->state = 4;
    b->state = 5;
    sockets[0].connected = true;
    client(0)->negotiated = true;
    client(1)->associated = true;
    // Each session moves one step per check: 4 to 5 once its client has negotiated, 5 to 6 once it
    // has associated.
    EXPECT_EQ(0, manager->checkSyncSequenceDone());
    EXPECT_EQ(5u, a->state);
    EXPECT_EQ(6u, b->state);
    EXPECT_EQ(0, manager->checkKeepaliveTimer());
    EXPECT_EQ(1, client(0)->ticks);
    EXPECT_EQ(1, client(1)->ticks);

    // Wake-ups: only sessions with a count run their socket's events, once.
    a->wakeupCount = 3;
    // Pending data on the socket reaches the client through the event run, which is why receives
    // goes up as well as runs.
    sockets[0].receivedPending = true;
    EXPECT_EQ(0, manager->execSessionRunEvent());
    EXPECT_EQ(1, sockets[0].runs);
    EXPECT_EQ(0, sockets[1].runs);
    EXPECT_EQ(1, client(0)->receives);
    // Three wake-ups are served by one run, and the count drops straight to 0 instead of going
    // down by one.
    EXPECT_EQ(0, a->wakeupCount.load());
    EXPECT_EQ(0, manager->execSessionRunEvent());
    EXPECT_EQ(1, sockets[0].runs);
}

}  // namespace
