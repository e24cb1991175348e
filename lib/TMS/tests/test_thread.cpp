// Threads: the loop, statuses, messages between named threads, the queue's
// limits, events, release, and the lookups of the repository.
#include "tms_test_util.h"

using TMS::AbstractMessage;
using TMS::AbstractThread;
using tmstest::Gate;
using tmstest::LogCapture;
using tmstest::none;
using tmstest::RecordingThread;
using tmstest::waitFor;

namespace {

AbstractMessage command(const char* name) {
    AbstractMessage m;
    m.initialize(TMS::MSG_TYPE_USER, 0);
    m.addData("CommandName", name);
    return m;
}

std::vector<std::string> threadLogOf(const LogCapture& log, const std::string& name) {
    std::vector<std::string> out;
    for (const LogCapture::Line& l : log.lines())
        if (l.source == "lib/TMS/ThreadLogger" && l.line == 107 && l.text.find("[" + name + "]") != std::string::npos)
            out.push_back(l.text);
    return out;
}

// Initialises and starts `t` as `name`, then parks its loop inside a "Block"
// command until the gate opens.
void startBlocked(RecordingThread& t, const char* name, Gate& gate, unsigned int timerPeriod = 100) {
    t.onMessage = [&gate](const AbstractMessage& m) {
        if (strcmp(m.data("CommandName").toString(), "Block") == 0) gate.wait();
    };
    ASSERT_EQ(t.initializeAs(name, 0, timerPeriod), 0);
    ASSERT_EQ(t.start(none()), 0);
    ASSERT_EQ(command("Block").send(name), 0);
    ASSERT_TRUE(waitFor([&] { return gate.entered(); }));
}

class ThreadTest : public tmstest::TmsTest {};

TEST_F(ThreadTest, TwoThreadsExchangeACommandAndItsAnswer) {
    RecordingThread server;
    RecordingThread client;
    server.onMessage = [&server](const AbstractMessage& m) {
        const std::string name = m.data("CommandName").toString();
        AbstractMessage reply;
        reply.initialize(TMS::MSG_TYPE_USER, 0);
        reply.addData("CommandName", ("Re:" + name).c_str());
        reply.addData("Result", 0u);
        reply.addData("Echo", m.data("Path").toString());
        EXPECT_EQ(reply.sendWithWaiting(m.fromWhere()), 0);
        (void)server;
    };
    ASSERT_EQ(server.initializeAs("DeviceControl"), 0);
    ASSERT_EQ(client.initializeAs("GUIBridge"), 0);
    ASSERT_EQ(server.start(none()), 0);
    ASSERT_EQ(client.start(none()), 0);
    EXPECT_EQ(server.getStatus(), TMS::RUN);

    client.runInThread([] {
        AbstractMessage m = command("SaveProject");
        m.addData("Path", "/tmp/a.rv8f");
        EXPECT_STREQ(m.fromWhere(), "GUIBridge");
        EXPECT_EQ(m.sendWithWaiting("DeviceControl"), 0);
    });
    ASSERT_TRUE(waitFor([&] { return client.messageCount() == 1; }));

    const AbstractMessage request = server.messages().at(0);
    EXPECT_STREQ(request.fromWhere(), "GUIBridge");
    EXPECT_STREQ(request.data("CommandName").toString(), "SaveProject");
    const AbstractMessage answer = client.messages().at(0);
    EXPECT_STREQ(answer.fromWhere(), "DeviceControl");
    EXPECT_STREQ(answer.data("CommandName").toString(), "Re:SaveProject");
    EXPECT_EQ(answer.data("Result").toUInt32(), 0u);
    EXPECT_STREQ(answer.data("Echo").toString(), "/tmp/a.rv8f");

    ASSERT_EQ(server.release(), 0);
    EXPECT_EQ(threadLogOf(m_log, "DeviceControl"),
              (std::vector<std::string>{
                  "[i] AbstractThread[DeviceControl] - onChangeStatus(OPENING)\n",
                  "[i] AbstractThread[DeviceControl] - onChangeStatus(STOP)\n",
                  "[i] AbstractThread[DeviceControl] - onChangeStatus(RUN)\n",
                  "[i] AbstractThread[DeviceControl] - onChangeStatus(CLOSING)\n",
                  "[i] AbstractThread[DeviceControl] - onFinalize\n",
                  "[i] AbstractThread[DeviceControl] - onChangeStatus(CLOSED)\n",
              }));
}

TEST_F(ThreadTest, FullQueueIsRefusedAndWaitingGivesUp) {
    TMS::test_SetSendRetryPeriodMs(1);
    Gate gate;
    RecordingThread receiver(1);
    ASSERT_NO_FATAL_FAILURE(startBlocked(receiver, "Receiver", gate));
    EXPECT_EQ(command("First").send("Receiver"), 0);
    EXPECT_EQ(command("Second").send("Receiver"), (kerr_t)0x80000008);
    EXPECT_EQ(m_log.count("[i] AbstractThread[Receiver]::sendMessage (call from [NullThread]) - Busy!\n"), 1);

    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(command("Third").sendWithWaiting("Receiver"), (kerr_t)0x80000003);
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(99));
    EXPECT_EQ(m_log.count("Busy!\n"), 1) << "the 100 tries are counted, not logged";
    EXPECT_EQ(m_log.count("[E] AbstractThread[Receiver]::sendMessageWithWaiting (call from [NullThread]) - "
                          "Busy Timeout!\n"),
              1);

    gate.open();
    ASSERT_TRUE(waitFor([&] { return receiver.messageCount() == 2; }));
    // 20 ms show that the refused third does not follow (a span, not a wait
    // for something).
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_EQ(receiver.messageCount(), 2u);
    EXPECT_STREQ(receiver.messages()[1].data("CommandName").toString(), "First");
}

TEST_F(ThreadTest, WaitingSendGetsThroughOnceASlotFrees) {
    // 100 tries 50 ms apart: seconds for the opener to get its turn.
    TMS::test_SetSendRetryPeriodMs(50);
    Gate gate;
    RecordingThread receiver(1);
    ASSERT_NO_FATAL_FAILURE(startBlocked(receiver, "Receiver", gate));
    ASSERT_EQ(command("First").send("Receiver"), 0);
    // The slot frees once the waiting send has been refused at least once.
    const int refusedBefore = m_log.count("Busy!\n");
    std::thread opener([this, &gate, refusedBefore] {
        EXPECT_TRUE(waitFor([&] { return m_log.count("Busy!\n") > refusedBefore; }, 20000));
        gate.open();
    });
    EXPECT_EQ(command("Second").sendWithWaiting("Receiver"), 0);
    opener.join();
    EXPECT_GT(m_log.count("Busy!\n"), refusedBefore) << "the send never waited";
    ASSERT_TRUE(waitFor([&] { return receiver.messageCount() == 3; }));
    EXPECT_STREQ(receiver.messages()[2].data("CommandName").toString(), "Second");
}

TEST_F(ThreadTest, PauseDropsUserMessagesAndServesSystemMessages) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Worker"), 0);
    ASSERT_EQ(t.start(none()), 0);
    ASSERT_EQ(t.pause(none()), 0);
    EXPECT_EQ(t.getStatus(), TMS::PAUSE);

    EXPECT_EQ(command("Lost").send("Worker"), 0);
    EXPECT_EQ(t.sendEvent(3), 0);
    // Queued behind the user message: that one is taken (and dropped) first.
    ASSERT_EQ(t.start(none()), 0);
    EXPECT_EQ(command("Kept").send("Worker"), 0);
    ASSERT_TRUE(waitFor([&] { return t.messageCount() == 1; }));
    EXPECT_STREQ(t.messages()[0].data("CommandName").toString(), "Kept");
    // The event that arrived in PAUSE waited for the next wake-up in RUN.
    ASSERT_TRUE(waitFor([&] { return t.countCalls("event:3") == 1; }));
}

TEST_F(ThreadTest, StoppedThreadServesUserMessagesAndKeepsEventsForLater) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Worker"), 0);
    ASSERT_TRUE(waitFor([&] { return t.getStatus() == TMS::STOP; }));
    EXPECT_EQ(t.sendEvent(5), 0);
    EXPECT_EQ(t.sendEvent(0), 0);
    EXPECT_EQ(t.sendEvent(31), 0);
    EXPECT_EQ(t.sendEvent(32), (kerr_t)0x80000002);
    EXPECT_EQ(command("InStop").send("Worker"), 0);
    ASSERT_TRUE(waitFor([&] { return t.messageCount() == 1; }));
    EXPECT_EQ(t.countCalls("event:0"), 0);

    // A stop of a stopped thread, and a pause request to it, change nothing.
    const size_t callsBefore = t.calls().size();
    EXPECT_EQ(t.stop(none()), 0);
    EXPECT_EQ(t.pause(none()), 0);
    // 30 ms show that neither moves the thread (a span, not a wait for
    // something).
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
    EXPECT_EQ(t.getStatus(), TMS::STOP);
    for (size_t i = callsBefore; i < t.calls().size(); ++i) {
        EXPECT_EQ(t.calls()[i].rfind("status:", 0), std::string::npos);
    }

    ASSERT_EQ(t.start(none()), 0);
    ASSERT_TRUE(waitFor([&] { return t.countCalls("event:31") == 1; }));
    std::vector<std::string> events;
    for (const std::string& c : t.calls())
        if (c.rfind("event:", 0) == 0) events.push_back(c);
    EXPECT_EQ(events, (std::vector<std::string>{"event:0", "event:5", "event:31"}));
}

// What came while the thread stood still is its first work once it runs:
// with the millisecond clock held, no timer tick would ever wake it for it.
TEST_F(ThreadTest, EventsKeptWhileStoppedAreTakenUpWhenItStartsWithoutATick) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Worker", 0, 1000), 0);
    ASSERT_TRUE(waitFor([&] { return t.getStatus() == TMS::STOP; }));
    oswrap_test_Freeze1ms(1);
    EXPECT_EQ(t.sendEvent(7), 0);
    ASSERT_EQ(t.start(none()), 0);
    EXPECT_TRUE(waitFor([&] { return t.countCalls("event:7") == 1; }));
    oswrap_test_Freeze1ms(0);
}

TEST_F(ThreadTest, UserMessagesAreRefusedBeforeStopSystemMessagesWait) {
    Gate gate;
    RecordingThread t;
    t.onInit = [&gate] { gate.wait(); };
    ASSERT_EQ(t.initializeAs("Opening"), 0);
    ASSERT_TRUE(waitFor([&] { return gate.entered(); }));
    EXPECT_EQ(t.getStatus(), TMS::OPENING);
    // Registered from the moment its task exists.
    EXPECT_EQ(TMS::getThreadByName("Opening"), &t);
    EXPECT_EQ(TMS::getThreadByTaskId(t.getTaskId()), &t);

    EXPECT_EQ(command("Early").send("Opening"), (kerr_t)0x80000000);
    TMS::SystemMessage start(TMS::SYSMSG_START, none());
    EXPECT_EQ(t.sendMessage(start), 0);
    gate.open();
    ASSERT_TRUE(waitFor([&] { return t.getStatus() == TMS::RUN; }));
    EXPECT_EQ(t.messageCount(), 0u);
}

TEST_F(ThreadTest, QueuedMessagesAreServedOnePerPass) {
    Gate gate;
    RecordingThread t;
    // No timer period: a tick would add a wake-up of its own between passes.
    ASSERT_NO_FATAL_FAILURE(startBlocked(t, "Worker", gate, 0));
    for (const char* n : {"A", "B", "C"}) {
        ASSERT_EQ(command(n).send("Worker"), 0);
    }
    gate.open();
    ASSERT_TRUE(waitFor([&] { return t.messageCount() == 4 && t.calls().back() == "wakeup"; }));
    std::vector<std::string> tail;
    const std::vector<std::string> calls = t.calls();
    for (size_t i = calls.size() - 8; i < calls.size(); ++i) tail.push_back(calls[i]);
    EXPECT_EQ(tail, (std::vector<std::string>{"message", "wakeup", "message", "wakeup", "message", "wakeup",
                                              "message", "wakeup"}));
}

TEST_F(ThreadTest, MessageToItselfIsHandledBeforeSendReturns) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Self"), 0);
    ASSERT_EQ(t.start(none()), 0);
    size_t seen = 99;
    t.runInThread([&] {
        EXPECT_EQ(command("Loop").send("Self"), 0);
        seen = t.messageCount();
    });
    EXPECT_EQ(seen, 1u);
}

TEST_F(ThreadTest, InitializeRefusals) {
    RecordingThread t;
    EXPECT_EQ(t.initializeAs(""), (kerr_t)0x80000002);
    EXPECT_EQ(t.initialize(nullptr, 0, 0, 0, 0, 10, 0, none()), (kerr_t)0x80000002);
    ASSERT_EQ(t.initializeAs("Once"), 0);
    EXPECT_EQ(t.initializeAs("Twice"), 1);
    EXPECT_STREQ(t.getName(), "Once");
    EXPECT_TRUE(TMS::getThreadByName("Twice")->isNull());
}

TEST_F(ThreadTest, ReleasedThreadIsGoneAndCanBeInitialisedAgain) {
    RecordingThread t;
    char name[16] = "Temporary";
    ASSERT_EQ(t.initializeAs(name), 0);
    memset(name, 0, sizeof name);  // the thread keeps its own copy of the name
    ASSERT_EQ(t.start(none()), 0);
    EXPECT_STREQ(t.getName(), "Temporary");
    const uint16_t task = t.getTaskId();
    EXPECT_EQ(TMS::getThreadByName("Temporary"), &t);
    ASSERT_EQ(t.release(), 0);
    EXPECT_EQ(t.getName(), nullptr);
    EXPECT_EQ(t.getStatus(), TMS::UNINITIALIZED);
    EXPECT_EQ(t.getTaskId(), 0xFFFF);
    EXPECT_TRUE(TMS::getThreadByName("Temporary")->isNull());
    EXPECT_TRUE(TMS::getThreadByTaskId(task)->isNull());
    EXPECT_EQ(command("Late").send("Temporary"), 0);  // dropped by the null thread

    ASSERT_EQ(t.initializeAs("Again"), 0);
    ASSERT_EQ(t.start(none()), 0);
    EXPECT_EQ(command("Hello").send("Again"), 0);
    ASSERT_TRUE(waitFor([&] { return t.messageCount() == 1; }));
}

// A hook that does not come back within the limit: the release gives up and
// leaves the thread as it is, a second release does not wait the limit
// again, and once the hook is back the queued request ends the loop and a
// release frees the thread.
TEST_F(ThreadTest, WedgedThreadDoesNotHangItsRelease) {
    const tmstest::HeldClock held;
    Gate gate;
    RecordingThread t;
    ASSERT_NO_FATAL_FAILURE(startBlocked(t, "Wedged", gate));

    kerr_t result = 0;
    EXPECT_EQ(tmstest::letStatusWaitsRunOut(t, [&] { result = t.release(); }), 1);
    EXPECT_EQ(result, (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("[E] AbstractThread[Wedged]::release - thread does not end, left running!\n"), 1);
    EXPECT_EQ(TMS::getThreadByName("Wedged"), &t);
    EXPECT_TRUE(t.isLeftRunning());
    EXPECT_EQ(TMS::threadsLeftRunning(), 1u);

    EXPECT_EQ(tmstest::letStatusWaitsRunOut(t, [&] { result = t.release(); }), 0) << "waited for again";
    EXPECT_EQ(result, (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("left running!\n"), 1);

    gate.open();
    ASSERT_TRUE(waitFor([&] { return t.getStatus() == TMS::DESTROY; }));
    EXPECT_FALSE(t.isLeftRunning());
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
    EXPECT_EQ(t.release(), 0);
    EXPECT_TRUE(TMS::getThreadByName("Wedged")->isNull());
}

// An owner that releases and deletes a thread whose hook does not come
// back: the thread, and all its loop reaches, is kept until the loop has
// ended, and deleted then.
TEST_F(ThreadTest, AThreadLeftRunningIsDeletedOnceItsLoopHasEnded) {
    const tmstest::HeldClock held;
    Gate gate;
    RecordingThread* t = new RecordingThread();
    ASSERT_NO_FATAL_FAILURE(startBlocked(*t, "Wedged", gate));

    kerr_t result = 0;
    EXPECT_EQ(tmstest::letStatusWaitsRunOut(*t, [&] { result = TMS::releaseAndDelete(t); }), 1);
    EXPECT_EQ(result, (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("[E] TMS - thread[Wedged] does not end: kept until its loop has ended\n"), 1);
    EXPECT_EQ(TMS::freeEndedThreads(), 1u);
    EXPECT_EQ(m_log.count("[E] TMS - thread[Wedged] does not end"), 1) << "said once";

    // Back from its hook, the loop records its wake-up in the object and
    // takes the release request.
    gate.open();
    ASSERT_TRUE(waitFor([] { return TMS::freeEndedThreads() == 0; }));
    EXPECT_EQ(m_log.count("[i] TMS - thread[Wedged] has ended: deleted\n"), 1);
    EXPECT_TRUE(TMS::getThreadByName("Wedged")->isNull());
    EXPECT_EQ(TMS::threadsLeftRunning(), 0u);
    EXPECT_EQ(TMS::releaseAndDelete(nullptr), 0);
}

// A thread whose queue is full when it is released and deleted: its release
// request does not get in, and it is kept. Back from its hook, its loop must
// still be asked to end, or it runs on for good: at the next disposal, and
// at a period of the timer task when no disposal comes.
class KeptThreadTest : public ThreadTest, public ::testing::WithParamInterface<bool> {};

TEST_P(KeptThreadTest, AThreadWhoseReleaseDidNotGetInIsAskedAgainAndDeletedOnceItEnds) {
    const bool byDisposal = GetParam();
    TMS::test_SetSendRetryPeriodMs(1);
    const tmstest::HeldClock held;
    Gate gate;
    RecordingThread* t = new RecordingThread(1);
    ASSERT_NO_FATAL_FAILURE(startBlocked(*t, "Crowded", gate));
    ASSERT_EQ(command("First").send("Crowded"), 0);    // the one slot is taken

    EXPECT_EQ(TMS::releaseAndDelete(t), (kerr_t)0x8000000C);
    EXPECT_EQ(m_log.count("[E] AbstractThread[Crowded]::release - Cannot send 'release request'!\n"), 1);
    EXPECT_EQ(m_log.count("[E] TMS - thread[Crowded] does not end: kept until its loop has ended\n"), 1);

    // Back from its hook, the loop takes what was queued and waits for more.
    gate.open();
    ASSERT_TRUE(waitFor([&] { return t->messageCount() == 2; }));
    EXPECT_EQ(TMS::threadsLeftRunning(), 1u);
    if (byDisposal) {
        ASSERT_TRUE(waitFor([] { return TMS::freeEndedThreads() == 0; }));
    } else {
        // A second on the held counter is the timer task's turn.
        oswrap_test_Advance1ms(1000);
        ASSERT_TRUE(waitFor([] { return TMS::threadsLeftRunning() == 0; }));
        EXPECT_EQ(TMS::freeEndedThreads(), 0u);
    }
    EXPECT_EQ(m_log.count("[i] TMS - thread[Crowded] has ended: deleted\n"), 1);
    EXPECT_TRUE(TMS::getThreadByName("Crowded")->isNull());
}

INSTANTIATE_TEST_SUITE_P(AskedAgain, KeptThreadTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "AtTheNextDisposal" : "AtTheTimersPeriod";
                         });

// The log limiter's periods on the held counter, from the case's start.
class LimiterOnTheHeldCounter {
public:
    LimiterOnTheHeldCounter() {
        s_start = tmstest::nowMs();
        KLIB::LogLimiter::test_SetClock(&now);
    }
    ~LimiterOnTheHeldCounter() { KLIB::LogLimiter::test_SetClock(nullptr); }

private:
    static int64_t now() { return (int64_t)(uint32_t)(tmstest::nowMs() - s_start.load()); }
    static std::atomic<uint32_t> s_start;
};
std::atomic<uint32_t> LimiterOnTheHeldCounter::s_start{0};

// A kept thread whose queue stays full is asked again every second for as
// long as it is kept: that its queue refused says the log once, then as one
// count a period, not once a second (nor once for each of the release's
// tries).
TEST_F(ThreadTest, AQueueThatStaysFullSaysSoOnceThenACountAPeriod) {
    TMS::test_SetSendRetryPeriodMs(1);
    const tmstest::HeldClock held;
    const LimiterOnTheHeldCounter limiterClock;
    Gate gate;
    RecordingThread* t = new RecordingThread(1);
    ASSERT_NO_FATAL_FAILURE(startBlocked(*t, "Crowded", gate));
    ASSERT_EQ(command("First").send("Crowded"), 0);
    EXPECT_EQ(TMS::releaseAndDelete(t), (kerr_t)0x8000000C);

    for (int second = 1; second <= 25; ++second) ASSERT_TRUE(tmstest::stepHeldClock(1000, [] {})) << second;
    EXPECT_EQ(m_log.count("[i] AbstractThread[Crowded]::sendMessage (call from [NullThread]) - Busy!\n"), 1);
    EXPECT_EQ(m_log.count("more like \"AbstractThread[%s]::sendMessage (call from [%s]) - Busy!\" within 10 s\n"),
              2);
    EXPECT_EQ(m_log.count("Busy!"), 3);

    gate.open();
    ASSERT_TRUE(waitFor([&] { return t->messageCount() == 2; }));
    oswrap_test_Advance1ms(1000);
    ASSERT_TRUE(waitFor([] { return TMS::freeEndedThreads() == 0; }));
    EXPECT_EQ(m_log.count("[i] TMS - thread[Crowded] has ended: deleted\n"), 1);
}

TEST_F(ThreadTest, WaitingForItsOwnStatusFailsAtOnce) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Self"), 0);
    ASSERT_EQ(t.start(none()), 0);
    kerr_t r = 0;
    t.runInThread([&] { r = t.waitStatus(TMS::PAUSE); });
    EXPECT_EQ(r, (kerr_t)0x80000000);
    EXPECT_EQ(m_log.count("[E] AbstractThread[Self]::waitStatus(RUN->PAUSE) - cannot wait for itself!\n"), 1);
}

TEST_F(ThreadTest, StatusNames) {
    RecordingThread t;
    EXPECT_STREQ(t.getStatusString(TMS::UNINITIALIZED), "UNINITIALIZED");
    EXPECT_STREQ(t.getStatusString(TMS::DESTROY), "DESTROY");
    EXPECT_STREQ(t.getStatusString((TMS::ThreadStatus)8), "??");
}

// ---- repository ------------------------------------------------------------------

TEST_F(ThreadTest, LookupsOfMissingThreadsGiveTheNullThread) {
    AbstractThread* none1 = TMS::getThreadByName("Nobody");
    ASSERT_NE(none1, nullptr);
    EXPECT_TRUE(none1->isNull());
    EXPECT_STREQ(none1->getName(), "NullThread");
    EXPECT_EQ(none1, TMS::getThreadByTaskId(4711));
    EXPECT_EQ(none1, TMS::getCurrentThread());
    EXPECT_EQ(none1, TMS::getThreadByName(nullptr));
    EXPECT_EQ(none1->getStatus(), TMS::UNINITIALIZED);
    EXPECT_EQ(none1->getLogger().size(), (int)0x80000004);
    EXPECT_EQ(command("x").send(*none1), 0);
    EXPECT_EQ(none1->sendEvent(1), 0);
    EXPECT_EQ(TMS::addThreadToRepository(*none1), (kerr_t)0x80000003);
}

TEST_F(ThreadTest, CurrentThreadIsTheCallingThread) {
    RecordingThread t;
    ASSERT_EQ(t.initializeAs("Caller"), 0);
    ASSERT_EQ(t.start(none()), 0);
    AbstractThread* seen = nullptr;
    t.runInThread([&] { seen = TMS::getCurrentThread(); });
    EXPECT_EQ(seen, &t);
    AbstractThread* foreign = nullptr;
    std::thread other([&] { foreign = TMS::getCurrentThread(); });
    other.join();
    EXPECT_TRUE(foreign->isNull());
}

TEST_F(ThreadTest, SameNameTwice) {
    RecordingThread first;
    RecordingThread second;
    ASSERT_EQ(first.initializeAs("Twin"), 0);
    ASSERT_EQ(second.initializeAs("Twin"), 0);
    EXPECT_EQ(TMS::getThreadByName("Twin"), &second);
    ASSERT_EQ(first.release(), 0);
    EXPECT_TRUE(TMS::getThreadByName("Twin")->isNull());
    EXPECT_EQ(TMS::getThreadByTaskId(second.getTaskId()), &second);
    // Without its name entry the second still leaves by its task id: the id
    // is handed out again, and must not lead to the released thread.
    const uint16_t id = second.getTaskId();
    ASSERT_EQ(second.release(), 0);
    EXPECT_TRUE(TMS::getThreadByTaskId(id)->isNull());
}

TEST_F(ThreadTest, ThreadMapListsThreadsInNameOrder) {
    RecordingThread b;
    RecordingThread a;
    ASSERT_EQ(b.initializeAs("Beta"), 0);
    ASSERT_EQ(a.initializeAs("Alpha"), 0);
    std::vector<std::string> names;
    for (auto it = TMS::threadMapBegin(); it != TMS::threadMapEnd(); ++it) names.push_back(it->first);
    EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
}

TEST(RepositoryAbsent, LookupsWithoutRepository) {
    LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    EXPECT_TRUE(TMS::getThreadByName("Any")->isNull());
    EXPECT_TRUE(TMS::getCurrentThread()->isNull());
    EXPECT_EQ(TMS::threadMapBegin(), TMS::threadMapEnd());
    RecordingThread t;
    EXPECT_EQ(TMS::addThreadToRepository(t), (kerr_t)0x80000000);
    EXPECT_EQ(TMS::deleteThreadToRepository(t), (kerr_t)0x80000000);
    EXPECT_EQ(TMS::createThreadRepository(), 0);
    EXPECT_EQ(TMS::createThreadRepository(), 0);
    EXPECT_EQ(TMS::destroyThreadRepository(), 0);
    EXPECT_EQ(TMS::createThreadRepository(), 0);  // "TimerThread" starts again
    EXPECT_EQ(TMS::destroyThreadRepository(), 0);
    EXPECT_EQ(oswrap_exit(), 0);
}

// Nobody would find a thread that cannot be registered, and no end of the
// thread system would end it: its initialize fails and leaves nothing of it.
TEST(RepositoryAbsent, AThreadThatCannotBeRegisteredDoesNotStart) {
    LogCapture log;
    ASSERT_EQ(oswrap_init(), 0);
    {
        RecordingThread t;
        EXPECT_EQ(t.initializeAs("Unseen"), (kerr_t)0x80000000);
        EXPECT_EQ(log.count("[E] AbstractThread[Unseen]::initialize - Cannot register 'Thread'!\n"), 1);
        EXPECT_EQ(t.getName(), nullptr);
        EXPECT_EQ(t.getStatus(), TMS::UNINITIALIZED);
        EXPECT_EQ(t.getTaskId(), 0xFFFF);
        uint16_t task = 0;
        EXPECT_EQ(oswrap_VinqTsk(&task, "Unseen"), (kerr_t)0x80000007) << "its task is gone";

        // With a repository the same object starts.
        ASSERT_EQ(TMS::createThreadRepository(), 0);
        EXPECT_EQ(t.initializeAs("Seen"), 0);
        EXPECT_EQ(TMS::getThreadByName("Seen"), &t);
        EXPECT_EQ(t.release(), 0);
        EXPECT_EQ(TMS::destroyThreadRepository(), 0);
    }
    EXPECT_EQ(oswrap_exit(), 0);
}

}  // namespace
