// The client core and the client's negotiate and associate sequences over a
// fake socket: the receive path, keep-alive, sends, local changes, and which
// answers move a sequence on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "SCP/ScpClient.h"
#include "oswrap/oswrap.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

// The device's end of the connection: what the client wrote, and bytes
// waiting, handed out in blocks of at most `block` bytes.
class CoreFakeSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    // The same 3 is passed as the user id in the tests' connected and received calls.
    uint32_t getUserId() override { return 3; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 1; }
    // One object stands for both the connection and its single session, so bytes sent through
    // either end up in the same string.
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return space; }
    bool isConnected() override { return connected; }
    // Returns VCOM_MORE as long as bytes remain after this block. With a block of 5, a waiting
    // text of 26 bytes takes six calls: five answer VCOM_MORE and the last, with 1 byte, answers
    // 0.
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = (uint32_t)std::min<size_t>(std::min(size, block), incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        return incoming.empty() ? 0 : VCOM::VCOM_MORE;
    }
    // Takes every byte whatever the send space says. The space is merely reported by
    // getRemainSendBuff, so a line held back for lack of space was held back by the client itself.
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        taken = length;
        sent.append(static_cast<const char*>(data), length);
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }

    std::string incoming;
    std::string sent;
    uint32_t space = 100000;
    uint32_t block = 1500;
    bool connected = true;
};

// Index i is "TEST:P<i>" for i below 8, 4 x 3 cells each; records every write.
class CoreModel : public ScpParameter {
public:
    // Keeps the pointer so that a test can check that the client registered itself for the model's
    // changes.
    int32_t initialize(IScpParameterCallback* callback) override {
        registered = callback;
        return 0;
    }
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        for (uint32_t i = 0; i < 8; ++i) {
            const std::string name = "TEST:P" + std::to_string(i);
            if (address.compare(0, name.c_str())) {
                index = i;
                return 0;
            }
        }
        return SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(ScpString& address, uint32_t index) override {
        // Index 8 and above have no address. Tests use index 9 to get a request that cannot be
        // built.
        if (index >= 8) return SCP_E_UNKNOWN_ADDRESS;
        return address.assignLatin1(("TEST:P" + std::to_string(index)).c_str());
    }
    int32_t getAttrib(ScpAddressAttrib& attrib, uint32_t) override {
        attrib.xnum = 4;
        attrib.ynum = 3;
        return 0;
    }
    // Records index, value and origin as in "P1=5@35". In these tests the origin is 131 for a
    // NOTIFY line and 35 for the answer to a get, so the text also shows how the line was classed.
    // The cell is not recorded.
    int32_t setValue(uint8_t origin, uint32_t index, uint32_t, uint32_t, const KVariant& value) override {
        writes.push_back("P" + std::to_string(index) + "=" + std::to_string(value.toInt32()) + "@" +
                         std::to_string(origin));
        return 0;
    }
    int32_t getValue(KVariant& value, uint8_t, uint32_t, uint32_t, uint32_t) override {
        value = 42;
        return 0;
    }
    // A quarter of the resolution, unlike the fixed 42 of getValue, so a line shows whether it was
    // built from the ratio or from the plain value.
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, uint8_t, uint32_t, uint32_t, uint32_t) override {
        ratio = resolution / 4;
        return 0;
    }
    std::vector<std::string> writes;
    IScpParameterCallback* registered = nullptr;
};

class CoreMeters : public ScpMeterReporter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        index = 0;
        return address.compare(0, "M:A") ? 0 : SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(ScpString& address, uint32_t) override { return address.assignLatin1("M:A"); }
    int32_t reportMeters(uint8_t, const uint8_t*, uint32_t count, uint32_t) const override {
        reports.push_back(count);
        return 0;
    }
    // The reporter interface is const, so the recording members here and in CoreDevice have to be
    // mutable.
    mutable std::vector<uint32_t> reports;
};

class CoreDevice : public ScpDeviceReporter {
public:
    int32_t onHeartbeat(uint8_t) const override {
        ++heartbeats;
        return 0;
    }
    int32_t reportDeviceInfo(uint8_t, const ScpString& tag, const ScpString&) const override {
        infos.push_back(scptest::text(tag));
        return 0;
    }
    mutable int heartbeats = 0;
    mutable std::vector<std::string> infos;
};

// Items handed out from a list.
class CoreSequence : public IScpConnectSequence {
public:
    uint32_t getCommandNum() const override { return (uint32_t)items.size(); }
    int32_t getCommand(ScpSequenceItem& item, uint32_t index) const override {
        // An index past the end is refused and leaves the item untouched.
        if (index >= items.size()) return -1;
        item = items[index];
        return 0;
    }
    std::vector<ScpSequenceItem> items;
};

// Counts the calls instead of keeping a flag, so being told twice would show.
class CoreObserver : public IScpSynchronizeObserver {
public:
    void onNegotiated(IScpClient&) override { ++negotiated; }
    void onAssociated(IScpClient&) override { ++associated; }
    int negotiated = 0;
    int associated = 0;
};

ScpSequenceItem coreDevInfo(const char* tag) {
    ScpSequenceItem item;
    item.command = SCP_SEQ_DEVINFO;
    item.firstText = tag;
    return item;
}

// The item names a cell but no direction. Whether it goes out as a get or a set is decided by the
// sequence it runs in, see associate.
ScpSequenceItem coreParameter(uint32_t address, uint32_t x, uint32_t y) {
    ScpSequenceItem item;
    item.command = SCP_SEQ_PARAMETER;
    item.firstNumber = address;
    item.secondNumber = x;
    item.thirdNumber = y;
    return item;
}

class ScpClientCore : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is frozen before initialize, so any time the core measures passes only through
        // the tests' own oswrap_test_Advance1ms calls.
        oswrap_test_Freeze1ms(1);
        ASSERT_EQ(core.initialize(nullptr, socket, nullptr, device, model, meters), 0);
    }
    void TearDown() override { oswrap_test_Freeze1ms(0); }
    // Bytes from the device, then the socket's receive event.
    int32_t deliver(const std::string& bytes) {
        // Appending keeps bytes that an earlier event left unread in front of the new ones.
        socket.incoming += bytes;
        return core.received(3, 0);
    }
    CoreFakeSocket socket;
    CoreModel model;
    CoreMeters meters;
    CoreDevice device;
    // Declared last so that it is destroyed first, while the socket, model and reporters it was
    // initialized with still exist.
    ScpBaseClient core;
};

class ScpClientSequences : public ::testing::Test {
protected:
    // The client is initialized but neither started nor connected, because the order of those two
    // steps is part of what the tests vary.
    void SetUp() override { ASSERT_EQ(client.initialize(nullptr, socket, &observer, device, model, meters), 0); }
    void deliver(const std::string& bytes) {
        socket.incoming += bytes;
        client.onReceived(3, 0);
    }
    // What was written since the last call.
    std::string taken() {
        std::string s = socket.sent;
        socket.sent.clear();
        return s;
    }
    CoreFakeSocket socket;
    CoreModel model;
    CoreMeters meters;
    CoreDevice device;
    CoreObserver observer;
    CoreSequence negotiate;
    // Last for the same reason as the core above: it goes away before the observer and the
    // sequence it was given.
    ScpClient client;
};

}  // namespace

TEST_F(ScpClientCore, LinesSplitAcrossBlocksAreHandledWhole) {
    ASSERT_EQ(core.start(nullptr), 0);
    // The third line is cut inside its address. The two whole lines are applied at once, and the
    // rest is held until the next event brings "3 0 0 3" and the line feed.
    EXPECT_EQ(deliver("NOTIFY set TEST:P1 0 0 1\nNOTIFY set TEST:P2 0 0 2\nNOTIFY set TEST:P"), 0);
    EXPECT_EQ(model.writes, (std::vector<std::string>{"P1=1@131", "P2=2@131"}));
    EXPECT_EQ(deliver("3 0 0 3\n"), 0);
    ASSERT_EQ(model.writes.size(), 3u);
    EXPECT_EQ(model.writes[2], "P3=3@131");
    EXPECT_EQ(device.heartbeats, 3);

    // Blocks smaller than a line: the socket's "more" keeps the client reading.
    socket.block = 5;
    EXPECT_EQ(deliver("NOTIFY set TEST:P4 0 0 4\n\n"), 0);
    EXPECT_EQ(model.writes.back(), "P4=4@131");
    // Two more than before: the empty line counts as a sign of life as well, though it writes
    // nothing.
    EXPECT_EQ(device.heartbeats, 5);
}

TEST_F(ScpClientCore, WordsAreMatchedWholeInAnyCaseAndOthersDropped) {
    ASSERT_EQ(core.start(nullptr), 0);
    // Every line here, applied or dropped, must return 0, be consumed to its end and count as one
    // heartbeat. "settings" begins with "set" and would be applied if words were compared by
    // prefix.
    const struct {
        const char* line;
        bool applied;
    } cases[] = {
        {"NOTIFY Set TEST:P1 0 0 9\n", true},
        {"NOTIFY settings TEST:P1 0 0 9\n", false},
        {"NOTIFY ssnum 3\n", false},
        {"NOTIFY bogus TEST:P1 0 0 9\n", false},
        {"\n", false},
    };
    for (const auto& c : cases) {
        model.writes.clear();
        const int before = device.heartbeats;
        uint32_t consumed = 0;
        EXPECT_EQ(core.run(3, reinterpret_cast<const uint8_t*>(c.line), (uint32_t)strlen(c.line), consumed), 0)
            << c.line;
        EXPECT_EQ(consumed, strlen(c.line)) << c.line;
        EXPECT_EQ(model.writes.size(), c.applied ? 1u : 0u) << c.line;
        EXPECT_EQ(device.heartbeats, before + 1) << c.line;
    }
    uint32_t consumed = 0;
    const char half[] = "NOTIFY set";
    // Ten bytes without a line feed are no message yet. The length is given by hand so that the
    // array's closing zero byte is not fed in.
    EXPECT_EQ(core.run(3, reinterpret_cast<const uint8_t*>(half), 10, consumed), ScpBaseClient::R_NO_MESSAGE);
}

TEST_F(ScpClientCore, BadByteDropsItsLineAndTheNextApplies) {
    ASSERT_EQ(core.start(nullptr), 0);
    // The literal is split after \xff because a hex escape takes in every hex digit that follows,
    // so the 5 would become part of it.
    EXPECT_EQ(deliver(std::string("NOTIFY set TEST:P1 0 0 \xff" "5\nNOTIFY set TEST:P2 0 0 6\n")), 0);
    EXPECT_EQ(model.writes, (std::vector<std::string>{"P2=6@131"}));
}

TEST_F(ScpClientCore, ReceiveNeedsAStartedClient) {
    // The core goes through stages with different refusals. Initialized but not started, it has
    // nothing to do; without initialize, receiving lacks permission and sending is an internal
    // error; and a second initialize is turned down.
    EXPECT_EQ(deliver("NOTIFY set TEST:P1 0 0 1\n"), ScpBaseClient::R_NOTHING_TO_DO);
    ScpBaseClient bare;
    EXPECT_EQ(bare.received(3, 0), SCP_E_NO_PERMISSION);
    EXPECT_EQ(bare.sendGET(0, 0, 0), SCP_E_INTERNAL);
    EXPECT_EQ(core.initialize(nullptr, socket, nullptr, device, model, meters), SCP_E_NO_PERMISSION);
}

TEST_F(ScpClientCore, KeepAliveWritesOneLineFeedPerHalfInterval) {
    ASSERT_EQ(core.start(nullptr), 0);
    EXPECT_EQ(deliver("OK scpmode keepalive 10000\n"), 0);
    // The client uses half of what the device answers: 10000 becomes 5000, so a late line feed
    // still falls within the device's limit.
    EXPECT_EQ(core.sessionData().getKeepAliveInterval(), 5000u);
    for (int i = 0; i < 3; ++i) {
        socket.sent.clear();
        oswrap_test_Advance1ms(4999);
        EXPECT_EQ(core.onTimer(), 0);
        // A request sent 1 ms before the end does not restart the interval: the line feed still
        // follows at 5000. The second onTimer in the same millisecond adds nothing, and three
        // rounds show that each interval counts from the last line feed.
        EXPECT_EQ(core.sendGET(0, 0, 0), 0);
        EXPECT_EQ(socket.sent, "get TEST:P0 0 0\n");
        oswrap_test_Advance1ms(1);
        EXPECT_EQ(core.onTimer(), 0);
        EXPECT_EQ(core.onTimer(), 0);
        EXPECT_EQ(socket.sent, "get TEST:P0 0 0\n\n");
    }
    // Below 4000 the interval would be under the minimum: keep-alive stays off.
    EXPECT_EQ(core.stop(), 0);
    ASSERT_EQ(core.start(nullptr), 0);
    EXPECT_EQ(deliver("OK scpmode keepalive 3000\n"), 0);
    socket.sent.clear();
    // Time for several of the earlier intervals of 5000 passes without a line feed, so the value
    // from before the stop is not in use any more.
    oswrap_test_Advance1ms(20000);
    EXPECT_EQ(core.onTimer(), 0);
    EXPECT_EQ(socket.sent, "");
}

TEST_F(ScpClientCore, SendsNeedAConnectionAndFitTheSendSpace) {
    socket.connected = false;
    // Starting works without a connection; it is the send that is denied until the socket is
    // connected and the core has been told.
    ASSERT_EQ(core.start(nullptr), 0);
    EXPECT_EQ(core.sendGET(1, 0, 0), SCP_E_ACCESS_DENIED);
    EXPECT_EQ(socket.sent, "");
    socket.connected = true;
    EXPECT_EQ(core.connected(3, 0), 0);
    EXPECT_EQ(core.sendGET(1, 2, 0), 0);
    EXPECT_EQ(socket.sent, "get TEST:P1 2 0\n");
    socket.sent.clear();
    // The model has no address for index 9, and its error reaches the caller unchanged.
    EXPECT_EQ(core.sendGET(9, 0, 0), SCP_E_UNKNOWN_ADDRESS);

    // The line is 16 bytes long. A space of 15 refuses it as a whole and 16 lets it through, so
    // the limit is inclusive and no part of a line is ever sent in this case.
    socket.space = (uint32_t)strlen("get TEST:P1 2 0\n") - 1;
    EXPECT_EQ(core.sendGET(1, 2, 0), SCP_E_INTERNAL);
    socket.space += 1;
    EXPECT_EQ(core.sendGET(1, 2, 0), 0);
    EXPECT_EQ(socket.sent, "get TEST:P1 2 0\n");
}

TEST_F(ScpClientCore, SendLinesOfTheWords) {
    ASSERT_EQ(core.start(nullptr), 0);
    ScpString category(20, "test");
    ASSERT_EQ(category.assignLatin1("scene"), 0);
    // The sends are wrapped in lambdas so that each one runs inside the loop, after the sent text
    // was cleared. The last two take their value from the model: 42 from getValue, and 250 as a
    // quarter of the session's resolution of 1000.
    const struct {
        std::function<int32_t()> send;
        const char* line;
    } cases[] = {
        {[&] { return core.sendDEVINFO("productname"); }, "devinfo productname\n"},
        {[&] { return core.sendSCPMODE("keepalive", "10000"); }, "scpmode keepalive 10000\n"},
        {[&] { return core.sendSETN(2, 1, 0, 500); }, "setn TEST:P2 1 0 500\n"},
        {[&] { return core.sendSETR(2, 1, 0, -3); }, "setr TEST:P2 1 0 -3\n"},
        {[&] { return core.sendMTRSTART(0, 100); }, "mtrstart M:A 100\n"},
        {[&] { return core.sendMTRSTOP(0); }, "mtrstop M:A\n"},
        {[&] { return core.sendSSRECALL_EX(category, 4); }, "ssrecall_ex scene 4\n"},
        {[&] { return core.sendPRMINFO(7); }, "prminfo 7\n"},
        {[&] { return core.sendCurrentSET(3, 0, 1, 0); }, "set TEST:P3 0 1 42\n"},
        {[&] { return core.sendCurrentSETN(3, 0, 1, 0); }, "setn TEST:P3 0 1 250\n"},
    };
    for (const auto& c : cases) {
        socket.sent.clear();
        EXPECT_EQ(c.send(), 0) << c.line;
        EXPECT_EQ(socket.sent, c.line);
    }
}

TEST_F(ScpClientCore, LocalChangesGoOutAsSetOrSetn) {
    // A change found before start is refused and is not sent later either: the next expected text
    // holds a single line.
    EXPECT_EQ(core.onFoundDirty(0, 1, 0, 0), ScpBaseClient::R_NOT_STARTED);
    ASSERT_EQ(core.start(nullptr), 0);
    EXPECT_EQ(core.onFoundDirty(0, 1, 2, 1), 0);
    EXPECT_EQ(socket.sent, "set TEST:P1 2 1 42\n");
    socket.sent.clear();
    // The first argument, 0 before and 3 here, makes no difference to the line.
    EXPECT_EQ(core.onFoundDirty(3, 1, 2, 1), 0);
    EXPECT_EQ(socket.sent, "set TEST:P1 2 1 42\n");
    socket.sent.clear();
    // The session's value type picks the word. Normalized values go out as setn with the model's
    // ratio, 2000 / 4 = 500, in place of the plain 42.
    ASSERT_EQ(core.sessionData().setValueType(SCP_VALUE_NORMALIZED), 0);
    ASSERT_EQ(core.sessionData().setResolution(2000), 0);
    EXPECT_EQ(core.onFoundDirty(3, 1, 2, 1), 0);
    EXPECT_EQ(socket.sent, "setn TEST:P1 2 1 500\n");
    socket.sent.clear();
    // Three bytes cannot take the line, so nothing is written. The caller gets
    // SCP_E_UNKNOWN_ADDRESS here, where sendGET reports SCP_E_INTERNAL for the same lack of space.
    socket.space = 3;
    EXPECT_EQ(core.onFoundDirty(3, 1, 2, 1), SCP_E_UNKNOWN_ADDRESS);
    EXPECT_EQ(socket.sent, "");
}

TEST_F(ScpClientCore, CreateAndDestroy) {
    EXPECT_EQ(destroyScpClient(nullptr), SCP_E_INTERNAL);
    IScpClient* client = createScpClient(0);
    ASSERT_NE(client, nullptr);
    EXPECT_FALSE(client->isNegotiated());
    EXPECT_EQ(client->getVComUserId(), 0u);
    EXPECT_EQ(destroyScpClient(client), 0);
}

TEST_F(ScpClientSequences, ItemsGoOutOneAtATimeAndTheObserverIsToldOnce) {
    // Round 0 starts before connecting and round 1 connects before starting. In both, the first
    // item has to wait until the second of the two calls, and everything after that is the same.
    for (int order = 0; order < 2; ++order) {
        CoreFakeSocket s;
        CoreModel m;
        CoreObserver o;
        ScpClient c;
        ASSERT_EQ(c.initialize(nullptr, s, &o, device, m, meters), 0);
        EXPECT_EQ(m.registered, &c);
        CoreSequence seq;
        seq.items = {coreDevInfo("productname"), coreParameter(1, 0, 0), coreDevInfo("version")};
        if (order == 0) {
            EXPECT_EQ(c.start(&seq), 0);
            EXPECT_EQ(s.sent, "");
            EXPECT_EQ(c.connected(3, 0), 0);
        } else {
            EXPECT_EQ(c.connected(3, 0), 0);
            EXPECT_EQ(s.sent, "");
            EXPECT_EQ(c.start(&seq), 0);
        }
        EXPECT_EQ(s.sent, "devinfo productname\n") << order;
        EXPECT_EQ(c.state(), ScpClient::STATE_NEGOTIATING);
        s.sent.clear();
        // The next item goes out before this answer is applied.
        s.incoming = "OK devinfo productname \"RIO\"\nOK get TEST:P1 0 0 5\n";
        // Both answers arrive in one event. The first releases the get, the second answers that
        // get and releases the last item, so two requests are written and one value reaches the
        // model.
        c.onReceived(3, 0);
        EXPECT_EQ(s.sent, "get TEST:P1 0 0\ndevinfo version\n");
        EXPECT_EQ(m.writes, (std::vector<std::string>{"P1=5@35"}));
        // All items have been sent, but the last is still unanswered, so the negotiation is not
        // over.
        EXPECT_EQ(o.negotiated, 0);
        s.incoming = "OK devinfo version \"1.0\"\n";
        c.onReceived(3, 0);
        EXPECT_EQ(c.state(), ScpClient::STATE_NEGOTIATED);
        EXPECT_EQ(o.negotiated, 1);
    }
}

TEST_F(ScpClientSequences, OnlyTheWantedAnswerMovesTheNegotiation) {
    negotiate.items = {coreDevInfo("productname"), coreParameter(5, 0, 1), coreDevInfo("version")};
    ASSERT_EQ(client.start(&negotiate), 0);
    ASSERT_EQ(client.connected(3, 0), 0);
    EXPECT_EQ(taken(), "devinfo productname\n");
    const size_t infos = device.infos.size();
    // This answers an item that is still to come, not the one waiting. The step stays at 0 and the
    // answer is dropped without reaching the device reporter.
    deliver("OK devinfo version \"1.0\"\n");
    EXPECT_EQ(client.step(), 0u);
    EXPECT_EQ(device.infos.size(), infos);
    // A notification is no answer: it is applied at once, even in the middle of the negotiation,
    // and leaves the step alone.
    deliver("NOTIFY set TEST:P1 0 0 8\n");
    EXPECT_EQ(model.writes, (std::vector<std::string>{"P1=8@131"}));
    // Word and tag are compared without regard to case, so this is the wanted answer.
    deliver("OK DEVINFO ProductName \"RIO\"\n");
    EXPECT_EQ(client.step(), 1u);
    EXPECT_EQ(taken(), "get TEST:P5 0 1\n");

    // A getn answer may satisfy a get item, but address, x and y all have to match. The wait is
    // for P5 at 0, 1: first y is wrong, then the address, and the third line moves the step to 2.
    deliver("OK getn TEST:P5 0 2 400\n");
    EXPECT_EQ(client.step(), 1u);
    deliver("OK getn TEST:P4 0 1 400\n");
    EXPECT_EQ(client.step(), 1u);
    deliver("OK getn TEST:P5 0 1 400\n");
    EXPECT_EQ(client.step(), 2u);
    EXPECT_EQ(taken(), "devinfo version\n");
    // An ERROR of any word answers the item.
    deliver("ERROR set WrongFormat\n");
    EXPECT_EQ(client.state(), ScpClient::STATE_NEGOTIATED);
    EXPECT_EQ(observer.negotiated, 1);
}

TEST_F(ScpClientSequences, SetDirectionRejectsGetAnswers) {
    CoreSequence assoc;
    assoc.items = {coreParameter(5, 0, 1), coreDevInfo("version")};
    // Without a sequence there is nothing to negotiate, so connecting leads straight to the
    // negotiated state and the observer is still told.
    ASSERT_EQ(client.start(nullptr), 0);
    ASSERT_EQ(client.connected(3, 0), 0);
    EXPECT_EQ(client.state(), ScpClient::STATE_NEGOTIATED);
    EXPECT_EQ(observer.negotiated, 1);
    // With false, a parameter item goes out as a set carrying the model's current value; with true
    // it would be a get. A device information item reads the same in both directions.
    EXPECT_EQ(client.associate(false, &assoc), 0);
    EXPECT_EQ(taken(), "set TEST:P5 0 1 42\n");
    deliver("OK getn TEST:P5 0 1 400\n");
    EXPECT_EQ(client.step(), 0u);
    deliver("OK set TEST:P5 0 1 42\n");
    EXPECT_EQ(taken(), "devinfo version\n");
    // A refusal completes the last item just as an OK would, so a device that does not know an
    // item cannot hold up the sequence.
    deliver("ERROR devinfo UnknownAddress\n");
    EXPECT_EQ(client.state(), ScpClient::STATE_ASSOCIATED);
    EXPECT_EQ(observer.associated, 1);
    EXPECT_EQ(client.associate(true, &assoc), ScpBaseClient::R_NOTHING_TO_DO);
}

TEST_F(ScpClientSequences, OwnerSendsWaitForTheNegotiation) {
    negotiate.items = {coreDevInfo("productname")};
    ASSERT_EQ(client.start(&negotiate), 0);
    ASSERT_EQ(client.connected(3, 0), 0);
    taken();
    // The call returns 0 although nothing is written. The value is not queued: after the
    // negotiation, the second call's line is the only one in the sent text, so the owner has to
    // send again.
    EXPECT_EQ(client.sendSET(1, 0, 0, KVariant(3)), 0);
    EXPECT_EQ(taken(), "");
    deliver("OK devinfo productname \"RIO\"\n");
    EXPECT_EQ(client.sendSET(1, 0, 0, KVariant(3)), 0);
    EXPECT_EQ(taken(), "set TEST:P1 0 0 3\n");
}

TEST_F(ScpClientSequences, UnsendableItemsAreSkipped) {
    // The first item cannot be built, as the model has no index 9. It is passed over without
    // waiting for an answer, which is why the step is already 1 when the get for P1 goes out.
    negotiate.items = {coreParameter(9, 0, 0), coreParameter(1, 0, 0)};
    ASSERT_EQ(client.start(&negotiate), 0);
    ASSERT_EQ(client.connected(3, 0), 0);
    EXPECT_EQ(taken(), "get TEST:P1 0 0\n");
    EXPECT_EQ(client.step(), 1u);
    CoreSequence empty;
    ScpClient other;
    CoreObserver seen;
    ASSERT_EQ(other.initialize(nullptr, socket, &seen, device, model, meters), 0);
    ASSERT_EQ(other.connected(3, 0), 0);
    // An empty sequence behaves like none at all: the start itself completes the negotiation,
    // since the connection is already there.
    ASSERT_EQ(other.start(&empty), 0);
    EXPECT_EQ(other.state(), ScpClient::STATE_NEGOTIATED);
    EXPECT_EQ(seen.negotiated, 1);
}

TEST_F(ScpClientSequences, DisconnectionDropsLinesAndReconnectionStartsOver) {
    CoreSequence assoc;
    assoc.items = {coreParameter(1, 0, 0), coreParameter(2, 0, 0)};
    negotiate.items = {coreDevInfo("productname")};
    ASSERT_EQ(client.start(&negotiate), 0);
    ASSERT_EQ(client.connected(3, 0), 0);
    deliver("OK devinfo productname \"RIO\"\n");
    ASSERT_EQ(client.associate(true, &assoc), 0);
    EXPECT_EQ(client.state(), ScpClient::STATE_ASSOCIATING);
    taken();
    // Losing the connection in the middle of the association drops the state to idle, and a second
    // report of the same loss has nothing left to do.
    EXPECT_EQ(client.disconnected(3, 0), 0);
    EXPECT_EQ(client.disconnected(3, 0), ScpBaseClient::R_NOTHING_TO_DO);
    EXPECT_EQ(client.state(), ScpClient::STATE_IDLE);
    // The client is still started, but with no connection the line is not applied to the model.
    deliver("NOTIFY set TEST:P1 0 0 8\n");
    EXPECT_TRUE(model.writes.empty());
    // Connecting again repeats the negotiation from its first item with the sequence given to
    // start, so no new start is needed and another one is turned down.
    EXPECT_EQ(client.connected(3, 0), 0);
    EXPECT_EQ(taken(), "devinfo productname\n");
    EXPECT_EQ(client.state(), ScpClient::STATE_NEGOTIATING);
    EXPECT_EQ(client.start(&negotiate), ScpBaseClient::R_NOTHING_TO_DO);
    EXPECT_EQ(client.stop(), 0);
    EXPECT_EQ(client.stop(), ScpBaseClient::R_NOTHING_TO_DO);
}

TEST_F(ScpClientCore, FullMeterLinesReachTheReporter) {
    ASSERT_EQ(core.start(nullptr), 0);
    std::string line = "NOTIFY mtr M:A level";
    // Together with the four leading words this makes 154 tokens in 471 bytes. A single report of
    // 150 values shows that the line was neither cut nor split.
    for (int i = 0; i < 150; ++i) line += " 7f";
    EXPECT_EQ(deliver(line + "\n"), 0);
    EXPECT_EQ(meters.reports, (std::vector<uint32_t>{150}));
}

namespace {
// The recorder is a free function with no state of its own, so the lines go to a global. Storing
// std::string copies them, and the test clears the list before it starts.
std::vector<std::string> g_coreDebugLines;
void coreRecordLine(const char* line) { g_coreDebugLines.push_back(line); }
}  // namespace

TEST_F(ScpClientCore, RefusedLinesLeaveADebugLineAndJsonLinesApply) {
    ASSERT_EQ(core.start(nullptr), 0);
    g_coreDebugLines.clear();
    setScpDebugRecorder(coreRecordLine);
    // The refused line still gives 0 to the receiving side; the debug line is the visible trace of
    // the refusal.
    EXPECT_EQ(deliver("NOTIFY devmode demo\n"), 0);
    // Taken out again at once, so that later lines and later tests do not add to the list.
    setScpDebugRecorder(nullptr);
    EXPECT_NE(std::find(g_coreDebugLines.begin(), g_coreDebugLines.end(), "SCP_ERROR_ID_WRONG_FORMAT:\n"),
              g_coreDebugLines.end());

    // The device's answer switches the session, and from here on both the lines read and the lines
    // written are JSON.
    EXPECT_EQ(deliver("OK scpmode format json\n"), 0);
    EXPECT_EQ(core.sessionData().getScpFormat(), SCP_FORMAT_JSON);
    // The word rules are those of raw lines: "SET" matches in capitals, "settings" is dropped. The
    // values 12 and 13 tell the two apart, and just 12 arrives.
    EXPECT_EQ(deliver("{\"result\":\"NOTIFY\",\"command\":\"SET\",\"address\":\"TEST:P6\",\"x\":1,\"y\":0,"
                      "\"param\":12}\n{\"result\":\"NOTIFY\",\"command\":\"settings\",\"address\":\"TEST:P6\","
                      "\"x\":1,\"y\":0,\"param\":13}\n"),
              0);
    EXPECT_EQ(model.writes, (std::vector<std::string>{"P6=12@131"}));
    socket.sent.clear();
    EXPECT_EQ(core.sendGET(6, 1, 0), 0);
    EXPECT_EQ(socket.sent, "{\"report\":\"\",\"command\":\"get\",\"address\":\"TEST:P6\",\"x\":1,\"y\":0}\n");
}
