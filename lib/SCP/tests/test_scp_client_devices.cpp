// The client's device, list and mode commands against a recording device
// reporter and a connection's settings; the table of the client's words.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpClientCommandTable.h"
#include "SCP/ScpClientDeviceCommands.h"
#include "SCP/ScpSessionData.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;

namespace {

// Writes one line of text per reporter call, in call order, so a test can compare the whole
// sequence with a list of strings. Its methods answer 0, so a non-zero result seen in a test comes
// from the command itself.
class ClientDeviceRecorder : public ScpDeviceReporter {
public:
    int32_t reportDeviceInfo(uint8_t, const ScpString& data, const ScpString& tag) const override {
        calls.push_back("info " + scptest::text(tag) + "=" + scptest::text(data));
        return 0;
    }
    int32_t changeDeviceMode(uint8_t, const ScpString& mode) const override {
        calls.push_back("mode " + scptest::text(mode));
        return 0;
    }
    int32_t runEvent(uint8_t, const ScpString& id, const ScpString& data) const override {
        calls.push_back("event " + scptest::text(id) + "=" + scptest::text(data));
        return 0;
    }
    // The value argument is dropped: "Scene 3 7" is recorded as "item Scene 3", so the 7 goes
    // unchecked.
    int32_t setListItem(const ScpString& category, uint32_t index, const KVariant&) const override {
        calls.push_back("item " + scptest::text(category) + " " + std::to_string(index));
        return 0;
    }
    // Mutable because the overrides are const and still have to append here.
    mutable std::vector<std::string> calls;
};

class ScpClientDevices : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the settings in session start afresh per
    // test but carry over from line to line within one.
    void SetUp() override {
        reporter.device = &device;
        reporter.session = &session;
    }
    // Decoder and command last for one call, so whatever has to outlive the line is kept in device
    // or session. A 3 from feed means a complete message. The check is an EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    template <class Command>
    int32_t receive(const std::string& line) {
        ScpDecoderRAW d;
        EXPECT_EQ(feed(d, line), 3) << line;
        Command c;
        return c.receive(0, d.getKeyTable(), d.getDataTable(), reporter);
    }
    ClientDeviceRecorder device;
    ScpSessionData session;
    ScpInfoReporter reporter;
};

}  // namespace

TEST_F(ScpClientDevices, ScpmodeAnswersChangeTheConnection) {
    EXPECT_EQ(receive<ScpClientCommandSCPMODE>("OK scpmode FORMAT JSON\n"), 0);
    EXPECT_EQ(session.getScpFormat(), SCP_FORMAT_JSON);
    // The rows share one session, so their order matters. 4000 is stored as 2000, while 1001 is
    // accepted and the interval reads 0. The refused 999 and the refused word volume leave the
    // interval as it was, at 0 and at 2000.
    struct Case {
        std::string line;
        int32_t result;
        uint32_t keepAlive;
    } cases[] = {
        {"OK scpmode keepalive 1001\n", 0, 0},
        {"OK scpmode keepalive 999\n", SCP_E_INVALID_ARGUMENT, 0},
        {"OK scpmode keepalive 4000\n", 0, 2000},
        {"OK scpmode volume 3\n", SCP_E_INVALID_ARGUMENT, 2000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(receive<ScpClientCommandSCPMODE>(c.line), c.result) << c.line;
        EXPECT_EQ(session.getKeepAliveInterval(), c.keepAlive) << c.line;
    }
    EXPECT_EQ(receive<ScpClientCommandSCPMODE>("OK scpmode resolution 99\n"), SCP_E_INVALID_ARGUMENT);
    // The number may come in quotes; it is read without them.
    EXPECT_EQ(receive<ScpClientCommandSCPMODE>("OK scpmode resolution \"250\"\n"), 0);
    EXPECT_EQ(session.getResolution(), 250u);
}

TEST_F(ScpClientDevices, DeviceLinesReachTheReporter) {
    EXPECT_EQ(receive<ScpClientCommandDEVINFO>("OK devinfo PRODUCTNAME \"RV8\"\n"), 0);
    // devmode takes answers but no notifications, while event below accepts a NOTIFY line.
    EXPECT_EQ(receive<ScpClientCommandDEVMODE>("NOTIFY devmode RUN\n"), SCP_E_WRONG_FORMAT);
    EXPECT_EQ(receive<ScpClientCommandDEVMODE>("OK devmode RUN\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandEVENT>("NOTIFY event KEY \"UP\"\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandLISTITEM>("OK LISTITEM Scene 3 7\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandDEVINFO>("OK devinfo\n"), SCP_E_WRONG_FORMAT);
    // Four entries for six lines, as the two refused ones stop before the reporter. The devinfo
    // tag is folded to lower case but its data "RV8" is not; mode, event key and event data are
    // folded, and the list name keeps its case.
    EXPECT_EQ(device.calls, (std::vector<std::string>{"info productname=RV8", "mode run", "event key=up",
                                                      "item Scene 3"}));
    ScpClientCommandLISTITEMNUM num;
    ScpOutputStream out;
    ASSERT_EQ(out.initialize(0, 1000), 0);
    ASSERT_EQ(num.set("Scene"), 0);
    EXPECT_EQ(num.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(scptest::streamText(out), "LISTITEMNUM Scene\n");
}

TEST(ScpClientCommandTable, TwentySevenWordsInOrderWithoutThePlainSnapshotWords) {
    const IScpClientCommandFactory* const* table = getScpClientCommandTable();
    EXPECT_STREQ(table[0]->getCommandName(), "mtr");
    EXPECT_STREQ(table[24]->getCommandName(), "LISTITEMNUM");
    EXPECT_STREQ(table[26]->getCommandName(), "sscurrent");
    struct Case {
        std::string line;
        const char* word;  // null: no factory
    } cases[] = {
        {"OK Set a 0 0 1\n", "set"},     {"OK settings a\n", nullptr}, {"NOTIFY SSNUM 3\n", nullptr},
        {"OK listitem a 1 2\n", "LISTITEM"}, {"OK ssnum_ex a 3\n", "ssnum_ex"},
    };
    for (const Case& c : cases) {
        ScpDecoderRAW d;
        ASSERT_EQ(feed(d, c.line), 3);
        // Token 0 is the answer word, OK or NOTIFY; the lookup starts at the current index, so it
        // has to be moved to the command word first.
        d.getDataTable().setCurrentIndex(1);
        const IScpClientCommandFactory* f = findScpClientCommandFactory(d.getDataTable());
        if (c.word == nullptr) {
            EXPECT_EQ(f, nullptr) << c.line;
            continue;
        }
        ASSERT_NE(f, nullptr) << c.line;
        // The name comes back in the table's own spelling: "Set" finds "set" and "listitem" finds
        // "LISTITEM". The match is on the whole word, so "settings" does not find "set".
        EXPECT_STREQ(f->getCommandName(), c.word);
        ScpClientCommand* command = f->create();
        ASSERT_NE(command, nullptr);
        // A created command goes back to the factory that made it rather than being deleted here.
        EXPECT_EQ(f->destroy(command), 0);
    }
    EXPECT_EQ(table[0]->destroy(nullptr), SCP_E_INTERNAL);
}
