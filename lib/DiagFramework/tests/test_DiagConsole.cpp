// The diagnostics console on a fed channel, its stage threads being probe
// threads named as in the command table.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DiagFramework/DiagConsole.h"
#include "TMS/tests/tms_test_util.h"
#include "dbgc/console/tests/fake_channel.h"

using namespace DiagFramework;

namespace {

class Owner : public IDiagConsoleCallback {
public:
    kerr_t onDiagConsoleWakeup(DiagConsole&) override {
        ++wakeups;
        return 0;
    }
    int wakeups = 0;
};

struct Seen {
    unsigned int id;
    std::string name;
    unsigned int seq;
};

class DiagConsoleTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        ASSERT_EQ(0, DiagLogger::getInstance().initialize());
        // Threads need the thread system, which the base's SetUp made.
        m_DCp.reset(new tmstest::RecordingThread());
        m_GBp.reset(new tmstest::RecordingThread());
        for (auto* t : {m_DCp.get(), m_GBp.get()}) {
            ASSERT_EQ(t->initializeAs(t == m_DCp.get() ? "DeviceControl" : "GUIBridge"), 0);
            ASSERT_EQ(t->start(TMS::AbstractMessage::getNullDataMap()), 0);
        }
        ASSERT_EQ(0, m_Console.initialize(m_Owner, m_Channel));
    }
    void TearDown() override {
        (void)DiagLogger::getInstance().finalize();
        m_DCp.reset();
        m_GBp.reset();
        tmstest::TmsTest::TearDown();
    }
    std::string line(const std::string& text) {
        m_Channel.type(text + "\r");
        return m_Channel.take();
    }
    // The diag messages a probe got, as "id name seq".
    static std::vector<std::string> seen(tmstest::RecordingThread& t) {
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : t.messages()) {
            out.push_back(std::string(m.messageId() == DIAG_MSG_REQUEST ? "req " : "res ") +
                          m.data("CommandName").toString() + " " + std::to_string(m.data("SequenceNo").toUInt32()));
        }
        return out;
    }

    std::unique_ptr<tmstest::RecordingThread> m_DCp, m_GBp;
    tmstest::RecordingThread& m_DC() { return *m_DCp; }
    Owner m_Owner;
    dbgctest::FakeChannel m_Channel;
    DiagConsole m_Console;
};

TEST_F(DiagConsoleTest, CommandsAdvanceOnlyInDiagnosisMode) {
    EXPECT_EQ("####--- RV8/8S Diagnostics ---###\n", m_Channel.take());
    EXPECT_EQ("", line("FAN_ON")) << "echo starts off";
    EXPECT_EQ(0, m_Console.onReceiveReply("FAN_ON", 0, DIAG_RESULT_PASS, "ok"));
    EXPECT_EQ("", m_Channel.take()) << "the reply is ignored outside diagnosis mode";
    line("DIAG_START");
    EXPECT_TRUE(m_Console.isDiagnosisMode());
    line("FAN_ON");
    EXPECT_EQ(0, m_Console.onReceiveReply("FAN_ON", 0xFFFFFFFFu, DIAG_RESULT_PASS, "ok"));
    EXPECT_EQ("PASS: FAN_ON ok\n\n", m_Channel.take());
    EXPECT_EQ(nullptr, m_Console.currentCommand());
    ASSERT_TRUE(tmstest::waitFor([&] { return m_DC().messageCount() == 4; }));
    EXPECT_EQ((std::vector<std::string>{"req FAN_ON 0", "req DIAG_START 0", "req FAN_ON 0", "res FAN_ON 0"}),
              seen(m_DC()));
}

TEST_F(DiagConsoleTest, TypedVerdictsDriveTheStages) {
    line("DIAG_START");
    m_Channel.take();
    line("VER_MAIN");
    line("PASS");
    ASSERT_TRUE(tmstest::waitFor([&] { return m_GBp->messageCount() == 2; }));
    EXPECT_EQ("req VER_MAIN 1", seen(*m_GBp).back()) << "the second stage goes to GUIBridge";
    EXPECT_EQ("FAIL: VER_MAIN \n\n", line("FAIL"));

    line("FAN_ON");
    EXPECT_EQ("The previous running command was aborted.\n", line("LCD"));
    EXPECT_EQ(0, m_Console.onReceiveReply("FAN_ON", 0, DIAG_RESULT_PASS, nullptr));
    EXPECT_EQ("", m_Channel.take()) << "replies for the replaced command are ignored";
    EXPECT_EQ(0, m_Console.onReceiveReply("LCD", 3, DIAG_RESULT_PASS, nullptr));
    EXPECT_EQ("DIAG SEQ ERROR! LCD [received seq = 3]\n", m_Channel.take());
}

TEST_F(DiagConsoleTest, LineLimitsEchoAndErrors) {
    m_Channel.take();
    const std::string longLine(85, 'X');
    EXPECT_EQ("DIAG COMMAND ERROR! " + std::string(79, 'X') + "\n", line(longLine));
    line("ECHO ON");
    m_Channel.type("A\bB\b");
    EXPECT_EQ("A\b \bB\b \b", m_Channel.take());
    line("ECHO OFF");
    m_Channel.take();
    EXPECT_EQ("DEBUG STARTED! DEBUG_START\n", line("DEBUG_START"));
    EXPECT_LT(m_Console.onReceiveRequest("FAN_ON", 2, "Setup"), 0);
    EXPECT_EQ("DIAG SEQ ERROR! FAN_ON [received seq = 2]\n", m_Channel.take());
    EXPECT_EQ((std::vector<std::string>{"DeviceControl", "GUIBridge"}),
              std::vector<std::string>(m_Console.clientThreads().begin(), m_Console.clientThreads().begin() + 2));
    DiagConsole unowned;
    EXPECT_LT(unowned.onReceiveRequest("FAN_ON", 0, nullptr), 0);
}

}  // namespace
