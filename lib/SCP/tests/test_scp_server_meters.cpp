/*
 * Checks the meter commands of an ScpServer with two fake sessions and a scripted meter source.
 * Command answers come back within exchange, while meter notices come from onTimer, so a test
 * moves the held clock and then calls onTimer itself before looking at what a session was sent.
 * The meter bytes count upwards from zero, which makes the position of a value readable in the hex
 * text of a notice.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "scp_fake_vcom.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

using MtrFakeChild = scptest::FakeScpChild;

class MtrFakeSocket : public MtrFakeChild {
public:
    int32_t capacityOfConnection() override { return 2; }
    IVCom* getSession(int8_t id) override { return id == 1 || id == 2 ? &children[id - 1] : nullptr; }
    MtrFakeChild children[2];
};

// "M:A" carries 4 values, "M:B" 200; every attribute request is counted.
class MtrScriptedMeters : public ScpMeter {
public:
    MtrScriptedMeters() {
        for (int i = 0; i < 200; ++i) bytes[i] = (uint8_t)i;
    }
    uint32_t getAddressNum() override { return 2; }
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        // The tests' lower-case m:a has to match here; the answers then show the spelling that
        // getAddress gives, M:A.
        if (address.compare(0, "M:A", 1)) index = 0;
        else if (address.compare(0, "M:B", 1)) index = 1;
        else return SCP_E_UNKNOWN_ADDRESS;
        return 0;
    }
    int32_t getAddress(ScpString& address, uint32_t index) override {
        return address.assignLatin1(index == 0 ? "M:A" : "M:B");
    }
    int32_t getMeters(const uint8_t*& data, uint32_t& count, uint32_t index) override {
        data = bytes;
        count = index == 0 ? 4 : 200;
        return 0;
    }
    int32_t getAttrib(ScpMeterAttrib& attrib, uint32_t index) override {
        // Counted before the range check, so a refused index counts too. A count of 0 after
        // mtrinfo -1 thus shows that the server did not ask the model at all.
        ++attribCalls;
        if (index > 1) return SCP_E_UNKNOWN_ADDRESS;
        attrib.address = index == 0 ? L"M:A" : (nameless ? nullptr : L"M:B");
        attrib.num = index == 0 ? 4 : 200;
        attrib.type = index == 0 ? ScpMeterAttrib::TYPE_LEVEL : ScpMeterAttrib::TYPE_GR;
        return 0;
    }
    uint8_t bytes[200];
    int attribCalls = 0;
    bool nameless = false;
};

class ScpServerMeterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The clock is held before the server exists, so its timing starts on the held clock, and
        // TearDown releases it after the server is gone.
        oswrap_test_Freeze1ms(1);
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        ASSERT_EQ(server->initialize(nullptr, &socket, &device, &parameters, &meters), 0);
        for (int8_t id = 1; id <= 2; ++id) server->onAccepted(0, 0, id);
    }
    void TearDown() override {
        EXPECT_EQ(destroyScpServer(server), 0);
        oswrap_test_Freeze1ms(0);
    }
    std::string exchange(int8_t id, const std::string& line) {
        // The other session's output is left alone, so a test that watches it must clear it
        // itself.
        socket.children[id - 1].sent.clear();
        socket.children[id - 1].incoming += line + "\n";
        server->onReceived(0, id);
        return socket.children[id - 1].sent;
    }

    MtrFakeSocket socket;
    ScpDeviceController device;
    ScpParameter parameters;
    MtrScriptedMeters meters;
    IScpServer* server = nullptr;
};

struct MtrCase {
    const char* in;
    const char* out;
};

}  // namespace

TEST_F(ScpServerMeterTest, InfoNumberAndStartAnswers) {
    const MtrCase cases[] = {
        {"mtrnum", "OK mtrnum 2\n"},
        {"mtrinfo 0", "OK mtrinfo 0 \"M:A\" 4 level\n"},
        {"mtrinfo 1", "OK mtrinfo 1 \"M:B\" 200 gr\n"},
        {"mtrinfo 2", "ERROR mtrinfo UnknownAddress\n"},
        {"mtrinfo", "ERROR mtrinfo WrongFormat\n"},
        {"mtrstart m:a", "ERROR mtrstart WrongFormat\n"},
        {"mtrstart m:a -1", "ERROR mtrstart InvalidArgument\n"},
        {"mtrstart m:x 100", "ERROR mtrstart UnknownAddress\n"},
        {"mtrstop m:a", "OK mtrstop M:A\n"},
    };
    for (const MtrCase& c : cases) EXPECT_EQ(exchange(1, c.in), c.out) << c.in;
    // Set after the table, whose mtrinfo 1 case still needs the name M:B.
    meters.nameless = true;
    EXPECT_EQ(exchange(1, "mtrinfo 1"), "ERROR mtrinfo WrongFormat\n");
    meters.attribCalls = 0;
    EXPECT_EQ(exchange(1, "mtrinfo -1"), "ERROR mtrinfo InvalidArgument\n");
    EXPECT_EQ(meters.attribCalls, 0);
}

TEST_F(ScpServerMeterTest, StartedMeterReachesItsSessionOncePerInterval) {
    EXPECT_EQ(exchange(1, "mtrstart m:a 100"), "OK mtrstart M:A\n");
    socket.children[1].sent.clear();
    for (int tick = 0; tick < 3; ++tick) {
        socket.children[0].sent.clear();
        // With an interval of 100 ms the pass at 50 ms must stay silent and the one at 100 ms must
        // send. Three rounds reach 300 ms and show that the interval starts anew after a notice.
        oswrap_test_Advance1ms(50);
        (void)server->onTimer();
        EXPECT_EQ(socket.children[0].sent, "") << tick;
        oswrap_test_Advance1ms(50);
        (void)server->onTimer();
        EXPECT_EQ(socket.children[0].sent, "NOTIFY mtr M:A level 00 01 02 03\n") << tick;
    }
    EXPECT_EQ(socket.children[1].sent, "");
    EXPECT_EQ(exchange(1, "mtrstop M:A"), "OK mtrstop M:A\n");
    oswrap_test_Advance1ms(100);
    (void)server->onTimer();
    // The text is still the answer to mtrstop, because nothing cleared it: the timer pass added no
    // notice.
    EXPECT_EQ(socket.children[0].sent, "OK mtrstop M:A\n");
}

TEST_F(ScpServerMeterTest, WideMeterSendsItsFirst150Values) {
    EXPECT_EQ(exchange(2, "mtrstart M:B 100"), "OK mtrstart M:B\n");
    socket.children[1].sent.clear();
    oswrap_test_Advance1ms(100);
    (void)server->onTimer();
    std::string expected = "NOTIFY mtr M:B gr";
    // A space, two hex digits and the terminator fill the four characters; the last value, 149, is
    // written as " 95".
    char hex[4];
    for (int i = 0; i < 150; ++i) {
        snprintf(hex, sizeof hex, " %02x", i);
        expected += hex;
    }
    EXPECT_EQ(socket.children[1].sent, expected + "\n");
}
