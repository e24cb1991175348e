/*
 * Drives a ScpServer through its callbacks and compares the exact bytes it sends back. Fakes
 * provide the socket, parameters, meters and files; the fixture wires them to a server and opens
 * connections 1 to 3. A test puts bytes into a child's incoming, calls onReceived and looks at
 * sent. Send room and the clock are set by hand, so hold-backs and time-outs happen at exact
 * points. Connection ids count from 1 but session indexes and the children vector count from 0, so
 * id 2 is session 1 and children[1].
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "SCP/ScpUtil.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

// One child connection: what the server sent, and bytes waiting to be read.
class ServerFakeChild : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 0; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return space; }
    bool isConnected() override { return connected; }
    // Hands over at most size bytes and removes them from incoming. With 10 bytes waiting and a
    // size of 4, three calls give 4, 4 and 2; the first two return VCOM_MORE and the last returns
    // 0. An empty incoming gives length 0 and result 0.
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        ++reads;
        length = (uint32_t)std::min<size_t>(size, incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        return incoming.empty() ? 0 : VCOM::VCOM_MORE;
    }
    // Takes what fits and uses up that room for good; it comes back when a test sets space again.
    // With space 10, a 26-byte answer would leave 10 bytes in sent, so a test that finds sent
    // empty also shows that no partial send was tried.
    kerr_t send(const void* data, uint32_t length, uint32_t& taken) override {
        taken = std::min(length, space);
        sent.append(static_cast<const char*>(data), taken);
        space -= taken;
        return taken == length ? 0 : VCOM::VCOM_E_PARTIAL;
    }
    kerr_t disconnect() override {
        connected = false;
        // Counts calls, not changes of state, so expecting exactly 1 also catches a second close
        // of the same connection.
        ++disconnects;
        return 0;
    }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }

    std::string incoming;
    std::string sent;
    uint32_t space = 100000;
    bool connected = true;
    int reads = 0;
    int disconnects = 0;
};

class ServerFakeSocket : public ServerFakeChild {
public:
    // The vector gets its full size here and is not resized later, so pointers from getSession and
    // references held by tests stay valid.
    explicit ServerFakeSocket(int n) : children(n) {}
    int32_t capacityOfConnection() override { return (int32_t)children.size(); }
    IVCom* getSession(int8_t id) override {
        // The id is signed, so the test against 1 comes first and stops 0 and negative ids before
        // the cast and the index id - 1. A closed child gives nullptr too, just like an id out of
        // range.
        if (id < 1 || (size_t)id > children.size() || !children[id - 1].connected) return nullptr;
        return &children[id - 1];
    }
    std::vector<ServerFakeChild> children;
};

// Address 0 "TEST:Level" (integer, 8 values), address 1 "TEST:Name" (string).
class ServerParameters : public ScpParameter {
public:
    int32_t getAddress(ScpString& address, uint32_t index) override {
        return address.assignLatin1(index == 0 ? "TEST:Level" : "TEST:Name");
    }
    // The length 3 counts the terminating null of "ch". For the level, x must stay within 0 to 7,
    // the size of values.
    int32_t getValue(KVariant& value, uint8_t, uint32_t index, uint32_t x, uint32_t) override {
        if (index == 1) value.setString("ch", 3);
        else value = values[x];
        return 0;
    }
    int32_t getRatio(uint32_t& ratio, uint32_t resolution, uint8_t, uint32_t, uint32_t x, uint32_t) override {
        // Treats the value as a share of 100: 42 at a resolution of 1000 gives 42 * 1000 / 100 =
        // 420. Multiplying first matters, since 42 / 100 in integers would be 0.
        ratio = (uint32_t)values[x] * resolution / 100;
        return 0;
    }
    // Reads values[x] for both addresses, which is why TEST:Name at x 0 is reported with the text
    // "0".
    int32_t getText(ScpString& text, uint8_t, uint32_t, uint32_t x, uint32_t) override {
        return text.assignLatin1(std::to_string(values[x]).c_str());
    }
    int32_t getAttrib(ScpAddressAttrib& attrib, uint32_t index) override {
        attrib.clear();
        attrib.type = index == 1 ? ScpAddressAttrib::TYPE_STRING : ScpAddressAttrib::TYPE_INTEGER;
        return 0;
    }
    // A set that takes this long on the device's clock (a recall on a busy console).
    int32_t setValue(uint8_t, uint32_t, uint32_t, uint32_t, const KVariant&) override {
        // The new value is not stored, so "set TEST:Level 0 0 1" is answered with the unchanged 0.
        if (setTakesMs > 0) oswrap_test_Advance1ms(setTakesMs);
        return 0;
    }
    // Just x 3 is non-zero, so a 42 in a notification shows that x reached the right element.
    int values[8] = {0, 0, 0, 42, 0, 0, 0, 0};
    uint32_t setTakesMs = 0;
};

class ServerMeters : public ScpMeter {
public:
    uint32_t getAddressNum() override { return 1; }
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        // Set before the name is checked, so index is 0 on failure too; the result alone tells
        // whether the address is known.
        index = 0;
        return address.compare(0, "MTR:All", 1) ? 0 : SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(ScpString& address, uint32_t) override { return address.assignLatin1("MTR:All"); }
    // Lends a pointer to levels instead of copying, so this object must outlive the use of data.
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t) override {
        data = levels;
        count = 3;
        return 0;
    }
    int32_t getAttrib(ScpMeterAttrib& attrib, uint32_t) override {
        attrib.num = 3;
        attrib.type = ScpMeterAttrib::TYPE_LEVEL;
        return 0;
    }
    uint8_t levels[3] = {10, 255, 0};
};

// Files answered when the test says so.
class ServerLaterFile : public ScpFile {
public:
    // Reports success at once but parks the completion in later, so the test decides when the
    // answer comes. Three bytes are delivered whatever count says: a request for 512 gets 3.
    int32_t read(uint32_t offset, uint32_t count) override {
        // Captures this and copies of the arguments. It can be run repeatedly, but not after the
        // file has been destroyed.
        later = [this, offset, count] {
            const uint8_t bytes[] = {1, 2, 3};
            m_pCallback->onReadCompleted(0, m_session, m_path, offset, count, 3, bytes);
        };
        return 0;
    }
    int32_t write(uint32_t, uint32_t, const uint8_t*) override { return 0; }
    bool fileExists() override { return true; }
    int32_t getFileSize(uint32_t& size) override {
        size = 3;
        return 0;
    }
    std::function<void()> later;

protected:
    // Unlike read, this completes before it returns, so fopenr is answered within the same
    // exchange.
    int32_t openFileRead(uint32_t& size, uint16_t& checksum) override {
        size = 3;
        checksum = 516;
        m_pCallback->onOpenRCompleted(0, m_session, m_path, size, checksum);
        return 0;
    }
    int32_t openFileWrite(uint32_t) override { return 0; }
    int32_t closeFile() override { return 0; }
    int32_t abortFile(bool) override { return 0; }
};

class ServerFiles : public IScpFileFactory {
public:
    ScpFile* create(uint8_t session, const ScpString& path, IScpFileCallback* callback) override {
        // Ownership goes to the caller, who gives the file back through destroy; last merely
        // points at the newest one.
        last = new ServerLaterFile();
        (void)last->initialize(session, path, 3, callback);
        return last;
    }
    ScpFile* createTemp(const ScpString& path) override { return create(0, path, nullptr); }
    void destroy(ScpFile* file) override {
        // Must be cleared before the delete leaves it dangling. Tests also take a null last as
        // proof that the server released the file.
        if (file == last) last = nullptr;
        delete file;
    }
    ServerLaterFile* last = nullptr;
};

// Admits even connection ids and refuses odd ones, so connections 1 and 2 show both outcomes in
// one test.
class ServerRefuseOdd : public IScpPeerFilter {
public:
    bool acceptSession(VCOM::IVCom&, int8_t id) override { return id % 2 == 0; }
    bool acceptMaintenance(VCOM::IVCom&, int8_t id, const char* command) override {
        // Recorded before the verdict, so refused commands are counted along with admitted ones.
        asked.push_back(command);
        return id % 2 == 0;
    }
    std::vector<std::string> asked;
};

// Nothing resets this between tests, so a check can ask for "above 0" but not for an exact count.
uint32_t g_serverChanges = 0;
uint32_t serverChangeCallback(uint16_t, uint8_t, uint32_t, uint32_t, uint32_t) { return ++g_serverChanges; }

class ScpServerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Holds the clock still, so that time moves by the tests' own advances. Real time running
        // along would upset limits that are checked to the millisecond.
        oswrap_test_Freeze1ms(1);
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(server->initialize(serverChangeCallback, &socket, &device, &parameters, &meters, &files), 0);
        for (int8_t id = 1; id <= 3; ++id) server->onAccepted(0, 0, id);
    }
    void TearDown() override {
        // The server is destroyed here while the fakes it was given are still alive; as members of
        // the fixture they go after TearDown.
        EXPECT_EQ(destroyScpServer(server), 0);
        oswrap_test_Freeze1ms(0);
    }
    // Bytes arrive on a connection; what it got back.
    std::string exchange(int8_t id, const std::string& bytes) {
        ServerFakeChild& c = socket.children[id - 1];
        // Cleared first, so the result holds just what these bytes brought about; an empty result
        // means no answer has left yet.
        c.sent.clear();
        c.incoming += bytes;
        server->onReceived(0, id);
        return c.sent;
    }
    // Gives access to pending records and session data. The cast relies on createScpServer having
    // made a ScpServer.
    ScpServer& impl() { return *static_cast<ScpServer*>(server); }

    ServerFakeSocket socket{3};
    ScpDeviceController device;
    ServerParameters parameters;
    ServerMeters meters;
    ServerFiles files;
    IScpServer* server = nullptr;
};

}  // namespace

// The cases run in order on one connection. Both line ends work, and upper-case command words are
// answered in lower case. A bad line spoils nothing but itself: the scpmode line that follows \xFF
// in the same bytes still runs. 99 is refused and 100 accepted, which pins the lower limit of the
// resolution.
TEST_F(ScpServerTest, AnswersLinesOfBothForms) {
    struct Case {
        std::string in;
        std::string out;
    } cases[] = {
        {"\n", "\n"},
        {"SCPMODE resolution 99\r", "ERROR scpmode InvalidArgument\n"},
        {"scpmode resolution 100\n", "OK scpmode resolution 100\n"},
        {"scpmode format\n", "ERROR scpmode WrongFormat\n"},
        {"sets x\n", "ERROR unknown UnknownCommand\n"},
        {"set TEST:Level 0 0 1\n", "OK set TEST:Level 0 0 0 \"0\"\n"},
        {"SET TEST:Level 0 0 1\n", "OK set TEST:Level 0 0 0 \"0\"\n"},
        {"\xFF\nscpmode sstype text\n", "ERROR unknown WrongFormat\nOK scpmode sstype text\n"},
        {"scpmode " + std::string(2000, 'a') + "\n", "ERROR unknown TooLongCommand\n"},
        {"mtrstart MTR:Other 100\n", "ERROR mtrstart UnknownAddress\n"},
    };
    for (const Case& c : cases) EXPECT_EQ(exchange(1, c.in), c.out) << c.in;
}

// No line ends are sent in JSON form: an object is complete at its closing brace. A stray brace or
// a mismatched bracket is answered WrongFormat, and the next object is read normally. The steps
// depend on each other, since each uses the format left by the one before.
TEST_F(ScpServerTest, JsonSessionAfterFormatChange) {
    EXPECT_EQ(exchange(2, "scpmode format json\n"),
              "{\"report\":\"OK\",\"command\":\"scpmode\",\"tag\":\"format\",\"data\":\"json\"}\n");
    EXPECT_EQ(exchange(2, "{\"tag\":\"x\"}"), "{\"report\":\"ERROR\",\"command\":\"unknown\",\"errorid\":\"UnknownCommand\"}\n");
    EXPECT_EQ(exchange(2, "}"), "{\"report\":\"ERROR\",\"command\":\"unknown\",\"errorid\":\"WrongFormat\"}\n");
    EXPECT_EQ(exchange(2, "{\"command\":\"scpmode\",\"tag\":\"sstype\"],\"data\":\"text\"}"),
              "{\"report\":\"ERROR\",\"command\":\"unknown\",\"errorid\":\"WrongFormat\"}\n");
    // The answer to a format change is already in the new form.
    EXPECT_EQ(exchange(2, "{\"command\":\"SCPMODE\",\"tag\":\"format\",\"data\":\"raw\"}"),
              "OK scpmode format raw\n");
    EXPECT_EQ(exchange(2, "scpmode encoding utf8\n"), "OK scpmode encoding utf8\n");
}

TEST_F(ScpServerTest, AnswerThatDoesNotFitHoldsTheSessionBack) {
    ServerFakeChild& c = socket.children[0];
    c.space = 10;
    // Both lines arrive together. The first runs, but its 26-byte answer does not fit into 10, so
    // it is owed and the second line waits inside the server.
    EXPECT_EQ(exchange(1, "scpmode resolution 200\nscpmode resolution 300\n"), "");
    EXPECT_EQ(impl().getPendingInfo(1)->pending, 1);
    // Only the first line ran; nothing more is read while held back.
    EXPECT_EQ(impl().getChildSessionData(1)->getResolution(), 200u);
    const int reads = c.reads;
    // Assigning loses nothing, because the line with 300 has already been read; its answer turns
    // up below.
    c.incoming = "scpmode resolution 400\n";
    server->onReceived(0, 1);
    EXPECT_EQ(c.reads, reads);
    c.space = 100000;
    // Room is back: the owed answer goes first, then the waiting line runs, then the socket is
    // read again. The order 200, 300, 400 proves all three steps.
    server->onSent(0, 1);
    EXPECT_EQ(c.sent, "OK scpmode resolution 200\nOK scpmode resolution 300\nOK scpmode resolution 400\n");
    EXPECT_EQ(impl().getChildSessionData(1)->getResolution(), 400u);
    EXPECT_EQ(impl().getPendingInfo(1)->pending, 0);
}

TEST_F(ScpServerTest, ChangesReachEveryOtherEnabledSessionInItsValueType) {
    EXPECT_EQ(exchange(3, "scpmode valuetype normalized\n"), "OK scpmode valuetype normalized\n");
    socket.children[0].sent.clear();
    socket.children[2].sent.clear();
    // The arguments are session index, parameter index, x and y. Session 1 is connection 2, which
    // is left out as the origin of the change.
    EXPECT_EQ(server->onFoundDirty(1, 0, 3, 0), 0);  // session index 1 made it
    EXPECT_EQ(socket.children[0].sent, "NOTIFY set TEST:Level 3 0 42 \"42\"\n");
    EXPECT_EQ(socket.children[1].sent, "");
    EXPECT_EQ(socket.children[2].sent, "NOTIFY setn TEST:Level 3 0 420 \"42\"\n");
    socket.children[2].sent.clear();
    // A string has no ratio, so even the normalized session gets a plain set here, not setn.
    EXPECT_EQ(server->onFoundDirty(1, 1, 0, 0), 0);
    EXPECT_EQ(socket.children[2].sent, "NOTIFY set TEST:Name 0 0 \"ch\" \"0\"\n");
    // One session without room: reported and sent to none, so that the
    // model's second try reaches every session once.
    socket.children[0].sent.clear();
    socket.children[2].sent.clear();
    socket.children[0].space = 5;
    EXPECT_EQ(server->onFoundDirty(1, 0, 3, 0), ScpServer::R_NO_SPACE);
    EXPECT_EQ(socket.children[0].sent, "");
    EXPECT_EQ(socket.children[2].sent, "");
    socket.children[0].space = 100000;
    EXPECT_EQ(server->onFoundDirty(1, 0, 3, 0), 0);
    EXPECT_EQ(socket.children[0].sent, "NOTIFY set TEST:Level 3 0 42 \"42\"\n");
    EXPECT_EQ(socket.children[2].sent, "NOTIFY setn TEST:Level 3 0 420 \"42\"\n");
    // The targeted form sends to the named session itself, the very one that onFoundDirty leaves
    // out.
    EXPECT_EQ(server->onFoundDirtyWithTarget(1, 0, 3, 0), 0);
    EXPECT_EQ(socket.children[1].sent, "NOTIFY set TEST:Level 3 0 42 \"42\"\n");
    // One-origin sessions see x counted from 1.
    ASSERT_EQ(server->setOneOriginMode(2), 0);
    socket.children[1].sent.clear();
    EXPECT_EQ(server->onFoundDirtyWithTarget(1, 0, 3, 0), 0);
    // Both coordinates shift: x 3 becomes 4 and y 0 becomes 1. The value stays 42.
    EXPECT_EQ(socket.children[1].sent, "NOTIFY set TEST:Level 4 1 42 \"42\"\n");
    EXPECT_EQ(server->onParameterChanged(1, 0, 3, 0), 0);
    EXPECT_GT(g_serverChanges, 0u);
}

// With three children, ids 1 and 3 are the accepted ends, and 0, 4 and -1 fall just outside or
// below. The casts are needed because 0x80000000 is an unsigned literal that would narrow inside
// the braces.
TEST_F(ScpServerTest, SettersTakeIdsFromOneToTheCapacity) {
    struct Case {
        int8_t id;
        int32_t result;
    } cases[] = {{0, (int32_t)0x80000000}, {1, 0}, {3, 0}, {4, (int32_t)0x80000000}, {-1, (int32_t)0x80000000}};
    for (const Case& c : cases) {
        EXPECT_EQ(server->setZeroOriginMode(c.id), c.result) << (int)c.id;
        EXPECT_EQ(server->setSsNotifyType_Text(c.id), c.result) << (int)c.id;
    }
}

TEST_F(ScpServerTest, FileReadIsAnsweredAtItsCompletion) {
    EXPECT_EQ(exchange(1, "fopenr a.bin\n"), "OK fopenr \"a.bin\" 3 516 512\n");
    // The request for 512 bytes is accepted but gets no answer until later runs. That answer
    // carries offset 0, length 3, and AQID, the four Base64 characters for the bytes 1, 2, 3.
    EXPECT_EQ(exchange(1, "fread a.bin 0 512\n"), "");
    ASSERT_NE(files.last, nullptr);
    socket.children[0].sent.clear();
    files.last->later();
    EXPECT_EQ(socket.children[0].sent, "OK fread \"a.bin\" 0 3 4 516 AQID\n");
    // The connection ends: the open file is aborted and released.
    socket.children[0].connected = false;
    server->onDisconnected(0, 1);
    EXPECT_EQ(files.last, nullptr);
    EXPECT_FALSE(impl().getChildSessionData(1)->isEnabled());
}

TEST_F(ScpServerTest, ACompletionDuringAHoldBackLeavesAfterTheOwedAnswer) {
    EXPECT_EQ(exchange(1, "fopenr a.bin\n"), "OK fopenr \"a.bin\" 3 516 512\n");
    ServerFakeChild& c = socket.children[0];
    c.space = 10;
    // The read is left open without an answer, so the first thing owed is the reply to the
    // resolution line.
    EXPECT_EQ(exchange(1, "fread a.bin 0 512\nscpmode resolution 200\n"), "");
    ASSERT_EQ(impl().getPendingInfo(1)->pending, 1);
    ASSERT_NE(files.last, nullptr);
    // Completes the read during the hold-back. Its answer must queue behind the owed one, although
    // the read was asked for first.
    files.last->later();
    c.space = 100000;
    server->onSent(0, 1);
    EXPECT_EQ(c.sent, "OK scpmode resolution 200\nOK fread \"a.bin\" 0 3 4 516 AQID\n");
    EXPECT_EQ(impl().getPendingInfo(1)->pending, 0);
    // More completions than the owed record holds: the peer is let go
    // rather than left waiting for an answer that was thrown away.
    c.sent.clear();
    c.space = 10;
    EXPECT_EQ(exchange(1, "fread a.bin 0 512\nscpmode resolution 300\n"), "");
    // Runs the same completion again and again to fill the owed record. Checking connected before
    // each call ends the loop at the disconnect, and the upper bound keeps a failing test from
    // looping forever.
    for (uint32_t i = 0; i < ScpServer::OWED_ANSWERS * 100 && c.connected; ++i) files.last->later();
    EXPECT_EQ(c.disconnects, 1);
}

TEST_F(ScpServerTest, KeepAliveAndMetersOnTheTimer) {
    EXPECT_EQ(exchange(1, "scpmode keepalive 1000\n"), "OK scpmode keepalive 1000\n");
    EXPECT_EQ(exchange(2, "mtrstart MTR:All 100\n"), "OK mtrstart MTR:All\n");
    socket.children[1].sent.clear();
    // One full meter interval passes, so a single report is due. The levels 10, 255 and 0 appear
    // as two-digit hex: 0a ff 00.
    oswrap_test_Advance1ms(100);
    EXPECT_EQ(server->onTimer(), 0);
    EXPECT_EQ(socket.children[1].sent, "NOTIFY mtr MTR:All level 0a ff 00\n");
    // Together with the 100 ms above this makes 1999, one short of twice the keep-alive of 1000.
    // The next millisecond reaches 2000 and closes the session.
    oswrap_test_Advance1ms(1899);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].disconnects, 0);
    oswrap_test_Advance1ms(1);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].disconnects, 1);
    EXPECT_EQ(socket.children[1].disconnects, 0);
}

// Only a keep-alive of its own times a session out: one that only listens
// is kept for good and hears every change, one that set an interval is
// closed at the first pass after twice the interval without a word, and one
// that talks within it stays.
TEST_F(ScpServerTest, OnlyASessionsOwnKeepAliveTimesItOut) {
    EXPECT_EQ(exchange(2, "scpmode keepalive 60000\n"), "OK scpmode keepalive 60000\n");
    EXPECT_EQ(exchange(3, "scpmode keepalive 60000\n"), "OK scpmode keepalive 60000\n");
    // Makes 119 steps of one second, ending at 119000 ms. Connection 2 stays silent all along, so
    // its limit of 2 * 60000 is 1000 ms away.
    for (uint32_t at = 0; at < 119000; at += 1000) {
        oswrap_test_Advance1ms(1000);
        // Connection 3 speaks at 1000, 51000 and 101000 ms. An empty line is enough to restart its
        // period.
        if (at % 50000 == 0) (void)exchange(3, "\n");
        (void)server->onTimer();
    }
    for (const ServerFakeChild& c : socket.children) EXPECT_EQ(c.disconnects, 0);
    oswrap_test_Advance1ms(999);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[1].disconnects, 0) << "before twice its interval";
    oswrap_test_Advance1ms(1);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[1].disconnects, 1) << "silent for twice its interval";
    oswrap_test_Advance1ms(3600000);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].disconnects, 0) << "no keep-alive, never timed out";
    // The socket reports the closed ones.
    for (int8_t id : {2, 3})
        if (!socket.children[id - 1].connected) server->onDisconnected(0, id);
    socket.children[0].sent.clear();
    EXPECT_EQ(server->onFoundDirty(1, 0, 3, 0), 0);
    EXPECT_EQ(socket.children[0].sent, "NOTIFY set TEST:Level 3 0 42 \"42\"\n") << "and it still hears the changes";
}

// The silence is the peer's, not the server's: a session whose own command
// ran past its keep-alive is answered and kept, and its period starts anew.
TEST_F(ScpServerTest, ACommandThatRunsPastTheKeepAliveKeepsItsSession) {
    EXPECT_EQ(exchange(1, "scpmode keepalive 2000\n"), "OK scpmode keepalive 2000\n");
    parameters.setTakesMs = 9000;
    // setValue moves the clock by 9000 ms inside this call, well past the limit of 2 * 2000. Just
    // the "OK " prefix is compared, as the value is not the point.
    EXPECT_EQ(exchange(1, "set TEST:Level 0 0 7\n").compare(0, 3, "OK "), 0);
    parameters.setTakesMs = 0;
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].disconnects, 0) << "closed while its own command ran";
    // Exactly 4000 ms after the answer, which shows that the period restarted there and not when
    // the command arrived.
    oswrap_test_Advance1ms(4000);
    (void)server->onTimer();
    EXPECT_EQ(socket.children[0].disconnects, 1) << "silent for its keep-alive after its answer";
}

// Commands that change the device itself run only for the sessions the
// filter admits to them; the others are answered AccessDenied unrun.
TEST_F(ScpServerTest, MaintenanceCommandsRunOnlyForAdmittedPeers) {
    ServerRefuseOdd filter;
    server->setPeerFilter(&filter);
    const char* const maintenance[] = {"reboot 0", "initialize com:all 0", "applyupdate x 0",
                                       "timesync 2001 1 1 0 0 0", "fopenw b.bin 3 6"};
    for (const char* line : maintenance) {
        // The word before the first space is what the error answer repeats.
        const std::string word = std::string(line).substr(0, std::string(line).find(' '));
        EXPECT_EQ(exchange(1, std::string(line) + "\n"), "ERROR " + word + " AccessDenied\n") << line;
        // An admitted command may still fail for another reason, so the test looks just for the
        // absence of AccessDenied.
        EXPECT_EQ(exchange(2, std::string(line) + "\n").find("AccessDenied"), std::string::npos) << line;
    }
    // Five commands on two connections make ten questions.
    EXPECT_EQ(filter.asked.size(), 10u);
    // Everything else is no maintenance and not asked about.
    EXPECT_EQ(exchange(1, "scpmode resolution 100\n"), "OK scpmode resolution 100\n");
    EXPECT_EQ(exchange(1, "fopenr a.bin\n").compare(0, 3, "OK "), 0);
    EXPECT_EQ(filter.asked.size(), 10u);
    // The filter is local to this test while the server lives until TearDown, so it must be
    // detached before it goes out of scope.
    server->setPeerFilter(nullptr);
}

TEST_F(ScpServerTest, PeerFilterClosesARefusedConnectionBeforeItStarts) {
    IScpServer* other = createScpServer(0);
    ServerFakeSocket sockets(2);
    ServerRefuseOdd filter;
    // Runs without a change callback, a device or a file factory.
    ASSERT_EQ(other->initialize(nullptr, &sockets, nullptr, &parameters, &meters), 0);
    other->setPeerFilter(&filter);
    other->onAccepted(0, 0, 1);
    other->onAccepted(0, 0, 2);
    // Refusal both closes the connection and leaves its session disabled.
    EXPECT_EQ(sockets.children[0].disconnects, 1);
    EXPECT_FALSE(static_cast<ScpServer*>(other)->getChildSessionData(1)->isEnabled());
    EXPECT_TRUE(static_cast<ScpServer*>(other)->getChildSessionData(2)->isEnabled());
    // Without a file factory the file words are unsupported.
    sockets.children[1].incoming = "fopenr a\n";
    other->onReceived(0, 2);
    EXPECT_EQ(sockets.children[1].sent, "ERROR fopenr UnsupportedCommand\n");
    EXPECT_EQ(destroyScpServer(other), 0);
    EXPECT_EQ(destroyScpServer(nullptr), (int32_t)0x80000000);
}

TEST_F(ScpServerTest, SnapshotAndDeviceStatusNotifications) {
    ScpString list(16, "test"), title(16, "test");
    (void)list.assignLatin1("scene_a");
    (void)title.assignLatin1("Intro");
    // Connection 3 is switched to titles, while connection 2 keeps the default and is told the
    // index 5.
    ASSERT_EQ(server->setSsNotifyType_Text(3), 0);
    for (auto& c : socket.children) c.sent.clear();
    // Session index 0 is the origin, so connection 1 hears nothing.
    EXPECT_EQ(server->onSnapshotChanged(0, list, 5, title, IScpParameterCallback::SS_RECALL), 0);
    EXPECT_EQ(socket.children[0].sent, "");
    EXPECT_EQ(socket.children[1].sent, "NOTIFY ssrecall_ex scene_a 5\n");
    EXPECT_EQ(socket.children[2].sent, "NOTIFY ssrecallt_ex scene_a \"Intro\"\n");
    // A reason cast from a bare 4 must still return 0. What it sends is not checked, since sent is
    // cleared right after.
    EXPECT_EQ(server->onSnapshotChanged(0, list, 5, title, (IScpParameterCallback::SSChangeReason)4), 0);
    for (auto& c : socket.children) c.sent.clear();
    // Takes no origin session, so connection 1 is told as well.
    EXPECT_EQ(server->onDeviceStatusChanged(L"runmode", L"normal"), 0);
    EXPECT_EQ(socket.children[0].sent, "NOTIFY devstatus \"runmode\" \"normal\"\n");
}

// The heap id is global to the process, so this test must put it back to 0; creating the second
// server does that.
TEST(ScpServerCreation, RecordsItsHeapForEverythingAfter) {
    EXPECT_EQ(getScpHeapId(), 0);
    // A heap without manager: recorded, and nothing can be made on it.
    EXPECT_EQ(createScpServer(9), nullptr);
    EXPECT_EQ(getScpHeapId(), 9);
    ScpSessionData session;
    // Fails because the session data uses the recorded heap 9, although no server exists.
    EXPECT_EQ(session.initialize(1), (int32_t)0x80000000);
    IScpServer* server = createScpServer(0);
    ASSERT_NE(server, nullptr);
    EXPECT_EQ(getScpHeapId(), 0);
    // Without a socket there are no sessions.
    EXPECT_EQ(server->initialize(nullptr, nullptr, nullptr, nullptr, nullptr), (int32_t)0x80000002);
    EXPECT_EQ(server->setZeroOriginMode(1), (int32_t)0x80000000);
    EXPECT_EQ(server->onTimer(), 0);
    EXPECT_EQ(destroyScpServer(server), 0);
}
