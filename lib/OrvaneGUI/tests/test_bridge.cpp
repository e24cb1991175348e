// The "GUIBridge" thread: messages reach the root in the GUI thread in
// order, diagnostic requests open their test views or are answered.
#include <QCoreApplication>

#include "gui_root_fixture.h"

using guiroot::GUIRootTest;

namespace {

// The id 0 keeps this an ordinary message, in contrast to diagRequest, whose id marks a diagnostic
// request for the bridge.
TMS::AbstractMessage userMessage(const char* command) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, 0);
    (void)m.addData("CommandName", command);
    return m;
}

// The sequence number comes back in the reply, which is how the tests tell which request was
// answered.
TMS::AbstractMessage diagRequest(const char* command, unsigned int sequence) {
    TMS::AbstractMessage m;
    (void)m.initialize(TMS::MSG_TYPE_USER, ORVANE::OrvaneGUIBridgeThread::kDiagRequestId);
    (void)m.addData("CommandName", command);
    (void)m.addData("SequenceNo", sequence);
    return m;
}

}  // namespace

TEST_F(GUIRootTest, MessagesArriveInTheGUIThreadAfterEventsQueuedBefore) {
    // Posted before the message is sent, so it must be handled first. Qt's queue owns the event
    // and deletes it.
    QCoreApplication::postEvent(root.get(), new QEvent(QEvent::User));
    TMS::AbstractMessage m = userMessage("Re:Initialize");
    (void)m.addData("Target", "All");
    ASSERT_EQ(sendToBridge(m), 0);
    // The message is handled in this thread, so the wait has to run the event loop; merely
    // sleeping would never see it arrive.
    ASSERT_TRUE(rig::pumpUntil([&] { return root->handled.size() >= 2; }, 10000));
    EXPECT_EQ(root->handled, (std::vector<std::string>{"user", "message:Re:Initialize@gui"}));
}

TEST_F(GUIRootTest, TheTouchTestOpensItsViewWithoutReply) {
    rig::HookHolder& touch = console->addView("View_DiagTouch", "LayerConfirmation", true);
    ASSERT_EQ(sendToBridge(diagRequest("TOUCH", 7)), 0);
    ASSERT_TRUE(rig::pumpUntil([&] { return console->log.contains("eventOpen:View_DiagTouch"); }, 10000));
    EXPECT_EQ(touch.view()->lastOptions.value("_Diag_CommandId"), QVariant(34));
    EXPECT_EQ(touch.view()->lastOptions.value("_Diag_SequenceNo"), QVariant(7u));
    // A framework command behind it is answered: the touch request was not.
    ASSERT_EQ(sendToBridge(diagRequest("DIAG_END", 8)), 0);
    // The single reply carries 8. Requests are taken in order, so an answer to the touch request
    // would have been recorded ahead of it.
    ASSERT_TRUE(tmstest::waitFor([&] { return !diag.all().empty(); }));
    ASSERT_EQ(diag.all().size(), 1u);
    EXPECT_EQ(diag.all()[0].sequence, 8u);
}

TEST_F(GUIRootTest, DiagnosticRequestsAreAnsweredByCommand) {
    // For rows with answered false, id and result are not compared; such a request must simply add
    // no reply.
    struct Case {
        const char* command;
        bool answered;
        unsigned int id;
        int result;
    } cases[] = {
        {"DIAG_START", true, 0x7FFFFFFE, 1}, {"DIAG_INIT", true, 0x7FFFFFFF, 1}, {"ABORT", true, 0x7FFFFFFD, 1},
        {"NO_SUCH_TEST", true, 0xFFFFFFFF, 0}, {"LED", true, 7, 0},           {"VERSION", false, 0, 0},
        {"PRODUCT", false, 6, 0},             {"MODEL", false, 8, 0},         {"FADER", false, 81, 0},
        {"METER", false, 84, 0},
    };
    // Counted up for every request, answered or not: the ten cases use 101 to 110 and DIAG_END
    // 111. The replies expected are therefore 101 to 105, then 111.
    unsigned int sequence = 100;
    std::vector<guiroot::TestDiag::Reply> expected;
    for (const Case& c : cases) {
        ASSERT_EQ(sendToBridge(diagRequest(c.command, ++sequence)), 0);
        if (c.answered) expected.push_back({c.id, sequence, c.result});
    }
    // An answered command sent last closes the run: once its reply is there, a stray reply to an
    // earlier request would show in the count.
    ASSERT_EQ(sendToBridge(diagRequest("DIAG_END", ++sequence)), 0);
    expected.push_back({0x7FFFFFFB, sequence, 1});
    ASSERT_TRUE(tmstest::waitFor([&] { return diag.all().size() >= expected.size(); }));
    const auto replies = diag.all();
    ASSERT_EQ(replies.size(), expected.size());
    for (size_t i = 0; i < replies.size(); ++i) {
        EXPECT_EQ(replies[i].id, expected[i].id) << i;
        EXPECT_EQ(replies[i].sequence, expected[i].sequence) << i;
        EXPECT_EQ(replies[i].result, expected[i].result) << i;
    }
}
