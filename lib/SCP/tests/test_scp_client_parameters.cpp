// The client's parameter commands against a recording model: which lines
// reach the model with which origin, what is refused, the "all" ranges of
// setn, and the report lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpClientCommands.h"
#include "SCP/ScpSessionData.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;

namespace {

// Global because the debug recorder is a plain function taking a line, with no argument through
// which a fixture could be passed.
std::vector<std::string> g_clientReportLines;
void clientRecordLine(const char* line) { g_clientReportLines.push_back(line); }

// One row for any model call, so that a single vector shows the order across methods. The four
// numbers change meaning with the method: for setText, value is the length, and for setAttrib they
// are UI type, xnum, max and index.
struct ClientCall {
    std::string what;
    int origin, x, y, value;
    // Needed for EXPECT_EQ on vectors of calls, which compares element by element.
    bool operator==(const ClientCall& o) const {
        return what == o.what && origin == o.origin && x == o.x && y == o.y && value == o.value;
    }
};

// Lets GoogleTest print a call readably when a comparison fails. It stays in the namespace of
// ClientCall so that argument-dependent lookup finds it.
std::ostream& operator<<(std::ostream& os, const ClientCall& c) {
    return os << c.what << "(" << c.origin << "," << c.x << "," << c.y << "," << c.value << ")";
}

// "TEST:Level" is index 0 with 4 x 3 cells; setRatio fails where told.
class ClientRecordingModel : public ScpParameter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const ScpString& address) override {
        index = 0;
        // Non-zero from compare means a match. The index is set to 0 even when the address is
        // unknown, so callers have to go by the result.
        return address.compare(0, "TEST:Level") ? 0 : SCP_E_UNKNOWN_ADDRESS;
    }
    int32_t getAddress(ScpString& address, uint32_t) override { return address.assignLatin1("TEST:Level"); }
    // Returns answer, which a test can change to 1 to play a model whose value was modified, and
    // keeps the value for getValue to read back.
    int32_t setValue(uint8_t origin, uint32_t, uint32_t x, uint32_t y, const KVariant& value) override {
        calls.push_back({"setValue", origin, (int)x, (int)y, value.toInt32()});
        stored = value.toInt32();
        return answer;
    }
    int32_t getValue(KVariant& value, uint8_t, uint32_t, uint32_t, uint32_t) override {
        value = stored;
        return 0;
    }
    int32_t setRatio(uint8_t origin, uint32_t, uint32_t x, uint32_t y, uint32_t ratio, uint32_t) override {
        // Recorded before the failure is returned, so a refused cell still shows up in calls.
        calls.push_back({"setRatio", origin, (int)x, (int)y, (int)ratio});
        return failRatio ? SCP_E_INVALID_ARGUMENT : 0;
    }
    int32_t getRatio(uint32_t& ratio, uint32_t, uint8_t, uint32_t, uint32_t, uint32_t) override {
        ratio = 7;
        return 0;
    }
    int32_t setText(uint8_t origin, uint32_t, uint32_t x, uint32_t y, const ScpString& text) override {
        // Records the length instead of the text, which is enough to see where a long text was
        // cut.
        calls.push_back({"setText", origin, (int)x, (int)y, (int)text.size()});
        return 0;
    }
    int32_t getText(ScpString& text, uint8_t, uint32_t, uint32_t, uint32_t) override {
        // A fixed text that no test sends, so a report line holding "shown" was read back from the
        // model and not copied from the message.
        return text.assignLatin1("shown");
    }
    // These counts give the range that "all" runs over: x from 0 to 3, y from 0 to 2.
    int32_t getAttrib(ScpAddressAttrib& attrib, uint32_t) override {
        attrib.xnum = 4;
        attrib.ynum = 3;
        return 0;
    }
    int32_t setAttrib(ScpAddressAttrib& attrib, uint32_t index) override {
        calls.push_back({"setAttrib", (int)attrib.uiType, attrib.xnum, attrib.max, (int)index});
        // Building a std::string from a null pointer is undefined, so a missing unit is kept as
        // empty. The copy outlives the caller's attrib.
        unit = attrib.unit ? attrib.unit : "";
        return 0;
    }
    std::string unit;
    int32_t setAddressNum(uint32_t count) override {
        calls.push_back({"setAddressNum", 0, 0, 0, (int)count});
        return 0;
    }
    std::vector<ClientCall> calls;
    int stored = 0;
    int32_t answer = 0;
    bool failRatio = false;
};

class ScpClientParameters : public ::testing::Test {
protected:
    // The lines are cleared before the recorder is installed, because the vector is global and
    // still holds what an earlier test wrote.
    void SetUp() override {
        ASSERT_EQ(session.setResolution(1000), 0);
        reporter.parameter = &model;
        reporter.session = &session;
        g_clientReportLines.clear();
        setScpDebugRecorder(clientRecordLine);
    }
    // The recorder is set for the whole program, so it is removed here; otherwise later tests
    // would go on adding to the vector. TearDown also runs after a failed ASSERT in the test body.
    void TearDown() override { setScpDebugRecorder(nullptr); }
    // One incoming raw line through a fresh command of the class.
    template <class Command>
    int32_t receive(const std::string& line, uint8_t origin = 2) {
        // The origin passed in is the plain one, 2 by default. The command adds the bits for the
        // answer word before it calls the model.
        ScpDecoderRAW d;
        EXPECT_EQ(feed(d, line), 3) << line;
        Command c;
        return c.receive(origin, d.getKeyTable(), d.getDataTable(), reporter);
    }

    ClientRecordingModel model;
    ScpSessionData session;
    ScpInfoReporter reporter;
};

}  // namespace

TEST_F(ScpClientParameters, SetReachesTheModelByAnswerWord) {
    // The answer word decides the origin the model sees: OK leaves 2, OKm adds 0x40 and gives 66,
    // NOTIFY adds 0x80 and gives 130. An ERROR line counts as handled, result 0, without touching
    // the model. The quoted text after the value is optional for set.
    struct Case {
        std::string line;
        int32_t result;
        std::vector<ClientCall> calls;
    } cases[] = {
        {"OK set TEST:Level 1 0 5 \"5\"\n", 0, {{"setValue", 2, 1, 0, 5}}},
        {"OKm set TEST:Level 1 0 5\n", 0, {{"setValue", 2 | 0x40, 1, 0, 5}}},
        {"NOTIFY set TEST:Level 1 0 5 \"5\"\n", 0, {{"setValue", 2 | 0x80, 1, 0, 5}}},
        {"ERROR set TEST:Level 1 0 5\n", 0, {}},
        {"OK set TEST:Other 1 0 5\n", SCP_E_UNKNOWN_ADDRESS, {}},
        {"OK set TEST:Level -1 0 5\n", SCP_E_INVALID_ARGUMENT, {}},
        {"OK set TEST:Level 1 0\n", SCP_E_WRONG_FORMAT, {}},
    };
    for (const Case& c : cases) {
        // The rows share one model, so the calls of the previous row have to go first.
        model.calls.clear();
        EXPECT_EQ(receive<ScpClientCommandSET>(c.line), c.result) << c.line;
        EXPECT_EQ(model.calls, c.calls) << c.line;
    }
    // The trailing text of setn is required.
    EXPECT_EQ(receive<ScpClientCommandSETN>("OK setn TEST:Level 1 0 5\n"), SCP_E_WRONG_FORMAT);
}

TEST_F(ScpClientParameters, GetAnswersApplyAndNotificationsAreRefused) {
    EXPECT_EQ(receive<ScpClientCommandGET>("OK get TEST:Level 3 1 9\n"), 0);
    // An answer to get marks its origin with 0x20, so the model sees 2 + 32 = 34 and can tell it
    // from an answer to set.
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setValue", 2 | 0x20, 3, 1, 9}}));
    model.calls.clear();
    g_clientReportLines.clear();
    EXPECT_EQ(receive<ScpClientCommandGET>("NOTIFY get TEST:Level 3 1 9\n"), SCP_E_WRONG_FORMAT);
    EXPECT_TRUE(model.calls.empty());
    // The refusal still leaves one report line. Its number is the marked origin plus one: 2 | 0x80
    // is 130, shown as 131.
    EXPECT_EQ(g_clientReportLines, std::vector<std::string>{"\t[131][NOTIFY GET] = TEST:Level -- NG\n\n"});
    // A text of 40 characters reaches the model as its first 33.
    EXPECT_EQ(receive<ScpClientCommandGETT>("OK gett TEST:Level 0 0 \"" + std::string(40, 'a') + "\"\n"), 0);
    // Text answers arrive with the plain origin 2, without the 0x20 that get adds.
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setText", 2, 0, 0, 33}}));
}

TEST_F(ScpClientParameters, SetnCoversTheAllRangeInOrder) {
    EXPECT_EQ(receive<ScpClientCommandSETN>("OK setn TEST:Level all 2 500 \"x\"\n"), 0);
    // One call per x in rising order with y held at 2. The ratio 500 is passed on as it stands,
    // under the resolution of 1000 set in SetUp.
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setRatio", 2, 0, 2, 500},
                                                    {"setRatio", 2, 1, 2, 500},
                                                    {"setRatio", 2, 2, 2, 500},
                                                    {"setRatio", 2, 3, 2, 500}}));
    model.calls.clear();
    // "all" is accepted for one coordinate at a time. With both, the line is refused before the
    // first cell is written, so no part of it is applied.
    EXPECT_EQ(receive<ScpClientCommandSETN>("OK setn TEST:Level all all 500 \"x\"\n"), SCP_E_INVALID_ARGUMENT);
    EXPECT_TRUE(model.calls.empty());
    // A negative ratio is applied as 0; its failure reads as 1.
    model.failRatio = true;
    EXPECT_EQ(receive<ScpClientCommandSETN>("OK setn TEST:Level 1 1 -5 \"x\"\n"), 1);
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setRatio", 2, 1, 1, 0}}));
}

TEST_F(ScpClientParameters, StepAndTextAnswersChangeNothingTheirNotificationsApply) {
    EXPECT_EQ(receive<ScpClientCommandSETR>("OK setr TEST:Level 1 0 3\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandSETT>("OK sett TEST:Level 1 0 \"a\"\n"), 0);
    EXPECT_TRUE(model.calls.empty());
    EXPECT_EQ(receive<ScpClientCommandSETR>("NOTIFY setr TEST:Level 1 0 3\n"), 0);
    EXPECT_EQ(receive<ScpClientCommandSETT>("NOTIFY sett TEST:Level 1 0 \"ab\"\n"), 0);
    // The two OK lines left no calls; these come from the notifications. Here the origin stays 2,
    // without the 0x80 that a set notification carries.
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setValue", 2, 1, 0, 3}, {"setText", 2, 1, 0, 2}}));
    // The number is 2 + 1 = 3, again the origin plus one. The text is what getText returned after
    // the change, not the "ab" that was sent.
    EXPECT_EQ(g_clientReportLines.back(), "\t[3][NOTIFY SETT] TEST:Level(1, 0) = shown\n");
    EXPECT_EQ(receive<ScpClientCommandPRMNUM>("NOTIFY prmnum 12\n"), 0);
    EXPECT_EQ(g_clientReportLines.back(), "\t[3][NOTIFY PRMNUM] = 12\n");
}

TEST_F(ScpClientParameters, ReportLines) {
    // With a model that answers 1, the command returns that 1 and the report ends in "modified".
    // Res shows the values of the message; Mem shows the value read back, 5 because setValue
    // stored it. The line is compared character by character.
    model.answer = 1;
    EXPECT_EQ(receive<ScpClientCommandSET>("NOTIFY set TEST:Level 1 0 5\n", 2), 1);
    EXPECT_EQ(g_clientReportLines,
              std::vector<std::string>{"\t[131][NOFITY SET] TEST:Level  Res: (1, 0) = 5   Mem: (1, 0) = 5 modified\n"});
    g_clientReportLines.clear();
    EXPECT_EQ(receive<ScpClientCommandSET>("OK set TEST:Other 1 0 5\n"), SCP_E_UNKNOWN_ADDRESS);
    // An unknown address ends the command before any report is written.
    EXPECT_TRUE(g_clientReportLines.empty());
    model.failRatio = true;
    // failRatio would turn up as 1, as in the setn test above. The address error here shows that
    // the lookup comes first.
    EXPECT_EQ(receive<ScpClientCommandSETN>("NOTIFY setn TEST:Other 1 0 5 \"x\"\n"), SCP_E_UNKNOWN_ADDRESS);
    ScpClientCommandGET get;
    ScpOutputStream out;
    ASSERT_EQ(out.initialize(0, 1000), 0);
    // The address is a real-looking one that the model does not know: building a command needs no
    // lookup, just set before makeCommand.
    ASSERT_EQ(get.set("MIXER:Current/InCh/Fader/Level", 0, 0), 0);
    EXPECT_EQ(get.makeCommand(SCP_FORMAT_RAW, SCP_ENCODING_UTF8, out), 0);
    EXPECT_EQ(scptest::streamText(out), "get MIXER:Current/InCh/Fader/Level 0 0\n");
}

TEST_F(ScpClientParameters, PrminfoAppliesAnswersAndNotificationsAlike) {
    EXPECT_EQ(receive<ScpClientCommandPRMINFO>(
                  "OK prminfo 4 \"TEST:Level\" 8 1 0 100 0 \"dB\" integer fader rw 1\n"),
              0);
    EXPECT_EQ(receive<ScpClientCommandPRMINFO>(
                  "NOTIFY prminfo 4 \"TEST:Level\" 8 1 0 100 0 \"dB\" integer slider rw 1\n"),
              0);
    // An unknown ui word leaves the UI type at its default.
    EXPECT_EQ(model.calls, (std::vector<ClientCall>{{"setAttrib", (int)ScpAddressAttrib::UI_FADER, 8, 100, 4},
                                                    {"setAttrib", (int)ScpAddressAttrib::UI_ANY, 8, 100, 4}}));
    // The quotes around the unit are removed before the model sees it.
    EXPECT_EQ(model.unit, "dB");
    // A negative index is refused before setAttrib, in place of being turned into a huge unsigned
    // number.
    EXPECT_EQ(receive<ScpClientCommandPRMINFO>("OK prminfo -1 \"a\" 8 1 0 100 0 \"dB\" integer fader rw 1\n"),
              SCP_E_INVALID_ARGUMENT);
}
