/*
 * Checks how a ScpServer turns device command lines into calls on its ScpDeviceController and the
 * device's status into answers. A scripted device returns the status a test chooses and records
 * the calls that reach it. The fixture has one connection, id 1, and exchange sends one line and
 * returns the reply. The last test covers the scpmode settings kept in the session data.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "SCP/ScpSessionData.h"
#include "scp_fake_vcom.h"
#include "scp_test_util.h"

using namespace SCP;

namespace {

using DevFakeChild = scptest::FakeScpChild;

class DevFakeSocket : public DevFakeChild {
public:
    int32_t capacityOfConnection() override { return 1; }
    // Goes by the id alone and returns the child even after a disconnect.
    IVCom* getSession(int8_t id) override { return id == 1 ? &child : nullptr; }
    DevFakeChild child;
};

// Turns a ScpString into plain text for comparison, with '?' for what has no ASCII form. c starts
// as '?' so that it has a defined value whatever toAscii does.
std::string devAscii(const ScpString& text) {
    std::string out;
    for (uint32_t i = 0; i < text.size(); ++i) {
        char c = '?';
        (void)text[i].toAscii(c, '?');
        out += c;
    }
    return out;
}

// Answers with the status the test sets and records what reached it.
class DevScriptedDevice : public ScpDeviceController {
public:
    // Stays in force for later calls until a test changes it, so a table of cases must set it for
    // each line.
    int32_t status = 0;
    bool changed = false;
    std::vector<std::string> calls;
    std::vector<std::string> eventData;

    // Fills data even when status is an error, so an error answer without "V1.0" shows that the
    // server drops the data of a failed call. getDeviceStatus works the same way.
    int32_t getDeviceInfo(ScpString& data, const ScpString& tag) override {
        calls.push_back("info " + devAscii(tag));
        (void)data.assignLatin1("V1.0");
        return status;
    }
    int32_t getDeviceStatus(ScpString& data, const ScpString& tag) override {
        calls.push_back("status " + devAscii(tag));
        (void)data.assignLatin1("ready");
        return status;
    }
    int32_t changeDeviceMode(const ScpString& mode) override {
        calls.push_back("mode " + devAscii(mode));
        return status;
    }
    int32_t runEvent(uint8_t session, const ScpString& id, ScpUnicodeStringTable& data) override {
        calls.push_back("event " + std::to_string(session) + " " + devAscii(id) + " " + std::to_string(data.size()));
        // Cleared at each event, so eventData describes the latest one, while calls keeps growing.
        eventData.clear();
        for (uint32_t i = 0; i < data.size(); ++i) eventData.push_back(devAscii(*data.at(i)));
        return status;
    }
    int32_t getListItemNum(const ScpString&, uint32_t& number, uint32_t& head, uint32_t& tail) override {
        number = 3;
        head = 1;
        tail = 2;
        return status;
    }
    int32_t getListItem(const ScpString&, uint32_t index, KVariant& data, bool& flag) override {
        // Derived from the index, so "listitem scenes 4" must answer 8; a lost or shifted index
        // would show.
        data = (int)(index * 2);
        // Set regardless of status, which lets a test combine a raised flag with a failing call.
        flag = changed;
        return status;
    }
    int32_t runTimeSync(uint32_t y, uint32_t mo, uint32_t d, uint32_t h, uint32_t mi, uint32_t s) override {
        calls.push_back("time " + std::to_string(y) + " " + std::to_string(mo) + " " + std::to_string(d) + " " +
                        std::to_string(h) + " " + std::to_string(mi) + " " + std::to_string(s));
        return status;
    }
    int32_t runReboot(uint32_t delay) override {
        calls.push_back("reboot " + std::to_string(delay));
        return status;
    }
    int32_t runIdentify(uint32_t duration) override {
        calls.push_back("identify " + std::to_string(duration));
        return status;
    }
};

class ScpServerDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        server = createScpServer(0);
        ASSERT_NE(server, nullptr);
        // No change callback, file factory or peer filter is given. Without a filter, commands
        // such as reboot run for this connection.
        ASSERT_EQ(server->initialize(nullptr, &socket, &device, &parameters, &meters), 0);
        server->onAccepted(0, 0, 1);
    }
    void TearDown() override { EXPECT_EQ(destroyScpServer(server), 0); }
    std::string exchange(const std::string& line) {
        socket.child.sent.clear();
        // The line end is added here, so callers pass bare lines, one per call.
        socket.child.incoming += line + "\n";
        server->onReceived(0, 1);
        return socket.child.sent;
    }
    ScpSessionData& session() { return *static_cast<ScpServer*>(server)->getChildSessionData(1); }

    DevFakeSocket socket;
    DevScriptedDevice device;
    ScpParameter parameters;
    ScpMeter meters;
    IScpServer* server = nullptr;
};

struct DevCase {
    int32_t status;
    const char* in;
    const char* out;
};

}  // namespace

// Runs each line under its own status. A status of 1 still counts as success for devinfo. Failures
// of devinfo, devstatus and devmode come out as InvalidArgument whatever the code, while list
// items and reboot report Busy. Nine data items after an event id are too many and give
// WrongFormat.
TEST_F(ScpServerDeviceTest, WordsForwardAndAnswer) {
    const DevCase cases[] = {
        {0, "devinfo version", "OK devinfo version \"V1.0\"\n"},
        {1, "devinfo version", "OK devinfo version \"V1.0\"\n"},
        {SCP_E_UNKNOWN_ADDRESS, "devinfo version", "ERROR devinfo InvalidArgument\n"},
        {0, "devstatus runmode", "OK devstatus runmode \"ready\"\n"},
        {SCP_E_BUSY, "devstatus runmode", "ERROR devstatus InvalidArgument\n"},
        {0, "devmode normal", "OK devmode normal\n"},
        {SCP_E_BUSY, "devmode normal", "ERROR devmode InvalidArgument\n"},
        {0, "devmode", "ERROR devmode WrongFormat\n"},
        {0, "event E", "OK event E\n"},
        {0, "event E \"a\" \"b c\"", "OK event E \"a\" \"b c\"\n"},
        {SCP_E_UNKNOWN_EVENT_ID, "event E", "ERROR event UnknownEventID\n"},
        {0, "event E 1 2 3 4 5 6 7 8 9", "ERROR event WrongFormat\n"},
        {0, "event", "ERROR event WrongFormat\n"},
        {0, "listitemnum scenes", "OK listitemnum scenes 3 1 2\n"},
        {SCP_E_BUSY, "listitemnum scenes", "ERROR listitemnum Busy\n"},
        {0, "listitem scenes 4", "OK listitem scenes 4 8\n"},
        {SCP_E_BUSY, "listitem scenes 4", "ERROR listitem Busy\n"},
        {0, "identify 5", "OK identify 5\n"},
        {SCP_E_BUSY, "reboot 3", "ERROR reboot Busy\n"},
        {0, "reboot 3", "OK reboot 3\n"},
        {0, "initialize all 1", "OK initialize all 1\n"},
        {0, "applyupdate now 0", "OK applyupdate now 0\n"},
        {0, "timesync 2026 12 19 21 5 0", "OK timesync 2026 12 19 21 5 0\n"},
        {0, "timesync 2026 12 19 21 5", "ERROR timesync WrongFormat\n"},
    };
    for (const DevCase& c : cases) {
        device.status = c.status;
        EXPECT_EQ(exchange(c.in), c.out) << c.in;
    }
    // The last line lacks its seconds and was refused before reaching the device, so the newest
    // record is still the complete timesync before it.
    EXPECT_EQ(device.calls.back(), "time 2026 12 19 21 5 0");
}

TEST_F(ScpServerDeviceTest, EventDataReachesTheDeviceCut) {
    EXPECT_EQ(exchange("event E"), "OK event E\n");
    // Connection 1 arrives as session index 0; the final 0 is the number of data strings.
    EXPECT_EQ(device.calls.back(), "event 0 E 0");
    const std::string forty(40, 'x');
    // The answer repeats all 40 characters, but the device receives just the first 32. The cut
    // therefore applies to the copy handed over and not to the echo.
    EXPECT_EQ(exchange("event E \"" + forty + "\""), "OK event E \"" + forty + "\"\n");
    ASSERT_EQ(device.eventData.size(), 1u);
    EXPECT_EQ(device.eventData[0], std::string(32, 'x'));
}

TEST_F(ScpServerDeviceTest, ListItemChangedFlagIsOKmUnlessTheDeviceFails) {
    device.changed = true;
    EXPECT_EQ(exchange("listitem scenes 2"), "OKm listitem scenes 2 4\n");
    // The changed flag is still set, yet the error wins and no OKm is sent.
    device.status = SCP_E_BUSY;
    EXPECT_EQ(exchange("listitem scenes 2"), "ERROR listitem Busy\n");
}

// Works on one session from top to bottom. The number 0100 is read as decimal 100 and echoed
// without its zero, the tag Format is refused for its capital letter, and a 15-digit number gives
// InternalError.
TEST_F(ScpServerDeviceTest, ScpmodeSettings) {
    const DevCase cases[] = {
        {0, "scpmode resolution 99", "ERROR scpmode InvalidArgument\n"},
        {0, "scpmode resolution 0100", "OK scpmode resolution 100\n"},
        {0, "scpmode Format json", "ERROR scpmode InvalidArgument\n"},
        {0, "scpmode resolution 123456789012345", "ERROR scpmode InternalError\n"},
        {0, "scpmode keepalive 999", "ERROR scpmode InvalidArgument\n"},
        {0, "scpmode keepalive 1000", "OK scpmode keepalive 1000\n"},
    };
    // The status column is not applied here, as these lines concern the session and not the
    // device.
    for (const DevCase& c : cases) EXPECT_EQ(exchange(c.in), c.out) << c.in;
    // Still 100, so the refused values after it left the setting alone.
    EXPECT_EQ(session().getResolution(), 100u);
    // The session stores twice the interval that was asked for, 2 * 1000, which is the silence it
    // allows.
    EXPECT_EQ(session().getKeepAliveInterval(), 2000u);
    // Twice the largest interval saturates instead of wrapping.
    EXPECT_EQ(exchange("scpmode keepalive 2147483647"), "OK scpmode keepalive 2147483647\n");
    EXPECT_EQ(session().getKeepAliveInterval(), 0x7FFFFFFFu);
    EXPECT_EQ(exchange("scpmode keepalive 1073741823"), "OK scpmode keepalive 1073741823\n");
    // 1073741823 is the largest interval whose double, 2147483646, still fits below 0x7FFFFFFF, so
    // it is stored exactly.
    EXPECT_EQ(session().getKeepAliveInterval(), 2147483646u);
    // Comes last because it changes the form of this session's answers, starting with this one.
    EXPECT_EQ(exchange("scpmode format json"),
              "{\"report\":\"OK\",\"command\":\"scpmode\",\"tag\":\"format\",\"data\":\"json\"}\n");
}
