// The glue and facade around the process's host, and the recorder thread
// in a thread repository: the port it opens, a diagnosis start that arrived
// early, the word-clock and storage reactions.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "DiagFramework/DiagFramework.h"
#include "RecPlay/App/OrvaneRecPlayFacade.h"
#include "RecPlay/App/OrvaneRecPlayThread.h"
#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"

using namespace RecPlay;
using namespace recplaytest;

namespace {

// Exercises the recorder glue at two levels. The first case calls the facade and the free
// functions directly, with scripted ports in place of the board. The later ones run a real
// recorder thread whose port comes from a replaceable maker, so the test can read the frames sent
// and queue the board's answers. The fixture installs the maker and observer before the thread
// starts and removes the thread before putting them back. Since that thread works on its own, the
// cases wait for a condition before checking what it does by itself.
TEST(RecPlayGlue, FacadeBeforeAndAfterInitialisation) {
    OsWrapper os;
    ORVANE::OrvaneRecPlayFacade facade;
    EXPECT_EQ(facade.getData(), nullptr);
    ASSERT_NE(facade.getHost(), nullptr);
    EXPECT_EQ(facade.getHost(), ORVANE::OrvaneRecPlayFacade().getHost());
    EXPECT_EQ(ORVANE::onReceiveRecPlay(), RECPLAY_NG);
    EXPECT_EQ(ORVANE::onTimerRecPlay(), RECPLAY_NG);
    EXPECT_EQ(ORVANE::requestDiagRecPlay(DiagFramework::DIAG_CMD_START, 1), RECPLAY_NG);
    EXPECT_EQ(facade.getHost()->requestGetFileList(), RECPLAY_NG);
    EXPECT_EQ(ORVANE::finalizeRecPlay(), RECPLAY_OK);

    ScriptedPort port, other;
    ASSERT_EQ(ORVANE::initializeRecPlay(port, 150), RECPLAY_OK);
    IRecPlayData* data = facade.getData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(ORVANE::initializeRecPlay(other, 150), RECPLAY_NG);
    EXPECT_EQ(facade.getData(), data) << "the first host state stays";
    EXPECT_EQ(facade.getHost()->requestGetFileList(), RECPLAY_OK);
    EXPECT_EQ(port.takeIds(), std::vector<int>{0x10});
    EXPECT_TRUE(other.take().empty());
    EXPECT_EQ(ORVANE::finalizeRecPlay(), RECPLAY_OK);
    EXPECT_EQ(facade.getData(), nullptr);
    EXPECT_EQ(facade.getHost()->requestGetFileList(), RECPLAY_NG);
}

// The port the thread is given, kept for the test to script.
ScriptedPort* g_GluePort = nullptr;
// Shows which port number the thread asked for, separately from the number it later opened.
unsigned g_GluePortAsked = 0;
COMM::ICommPort* makeGluePort(unsigned port) {
    // The thread gets this object as its port while the test keeps a bare pointer, so g_GluePort
    // must not be used once the thread is gone. TearDown sets it to null for that reason.
    g_GluePortAsked = port;
    g_GluePort = new ScriptedPort();
    return g_GluePort;
}

// Makes the two protected reactions public so that a case can call them directly, without a
// parameter store to trigger them.
class ProbedRecPlayThread : public ORVANE::OrvaneRecPlayThread {
public:
    // Released here, while the derived part of the object still exists, and not left to the base
    // destructor.
    ~ProbedRecPlayThread() override { (void)release(); }
    using ORVANE::OrvaneRecPlayThread::onStorageConnectChanged;
    using ORVANE::OrvaneRecPlayThread::onWordClockLockChanged;
};

class RecPlayThreadTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(oswrap_GetLife(), 0u) << "the OS wrapper runs before the case's thread system";
        m_System.reset(new TMS::TMSystem());
        // The maker and the observer are in place before the thread exists, so the first port it
        // asks for is already the scripted one.
        m_PreviousMaker = ORVANE::setRecPlayCommPortMaker(&makeGluePort);
        m_PreviousObserver = ORVANE::setRecPlayStorageObserver(&m_Storage);
        m_Warnings.reset(new RecPlayWarnings());
        ASSERT_TRUE(m_Warnings->ready);
        m_Thread.reset(new ProbedRecPlayThread());
        ASSERT_EQ(m_Thread->initialize("RecPlay", 0, 0, 20000, 20000, 100, 10, TMS::AbstractMessage::getNullDataMap()),
                  0);
        // Initialising is not starting: the thread waits in a stopped state, which lets a case
        // send messages before run().
        ASSERT_TRUE(tmstest::waitFor([this] { return m_Thread->getStatus() >= TMS::STOP; }));
    }
    // The thread goes first because it uses the port, the observer and the thread system. Only
    // then are the previous maker and observer put back, and the host state must be gone by the
    // end.
    void TearDown() override {
        m_Thread.reset();
        g_GluePort = nullptr;
        m_Warnings.reset();
        (void)ORVANE::setRecPlayCommPortMaker(m_PreviousMaker);
        (void)ORVANE::setRecPlayStorageObserver(m_PreviousObserver);
        m_System.reset();
        EXPECT_EQ(ORVANE::OrvaneRecPlayFacade().getData(), nullptr) << "finalised with the thread";
    }
    // Builds the request as a diagnosis tool would, with the command as text and a sequence
    // number.
    void sendDiag(const char* name, unsigned seq) {
        TMS::AbstractMessage m;
        ASSERT_EQ(m.initialize(TMS::MSG_TYPE_USER, DiagFramework::DIAG_MSG_REQUEST), 0);
        (void)m.addData("CommandName", name);
        (void)m.addData("SequenceNo", seq);
        ASSERT_EQ(m_Thread->sendMessageWithWaiting(m), 0);
    }
    // Waits for the initialised flag, since start() returning does not mean that the port exists
    // yet.
    void run() {
        ASSERT_EQ(m_Thread->start(TMS::AbstractMessage::getNullDataMap()), 0);
        ASSERT_TRUE(tmstest::waitFor([this] { return m_Thread->isRecPlayInitialized(); }));
        ASSERT_NE(g_GluePort, nullptr);
    }

    tmstest::LogCapture m_Log;
    std::unique_ptr<TMS::TMSystem> m_System;
    CallbackLog m_Storage;
    std::unique_ptr<RecPlayWarnings> m_Warnings;
    std::unique_ptr<ProbedRecPlayThread> m_Thread;
    ORVANE::RecPlayCommPortMaker m_PreviousMaker = nullptr;
    IRecPlayCallback* m_PreviousObserver = nullptr;
};

// The start arrives while there is no host, so the thread has to hold it until run() has
// initialised one. SetDiag, command 0x60 with payload 1, is then the only frame out: the version
// request waits behind it.
TEST_F(RecPlayThreadTest, RunningOpensThePortAndSendsAnEarlyDiagnosisStart) {
    sendDiag("DIAG_START", 3);
    run();
    EXPECT_EQ(g_GluePortAsked, 5u);
    EXPECT_EQ(g_GluePort->openedPort, 5u);
    EXPECT_EQ(g_GluePort->openedBaud, 115200u);
    ASSERT_TRUE(tmstest::waitFor([] { return !g_GluePort->sent().empty(); }));
    EXPECT_EQ(g_GluePort->sent(), std::vector<Bytes>{boardFrame(RPP_KIND_REQUEST, 0x60, {1})});
    IRecPlayData* data = ORVANE::OrvaneRecPlayFacade().getData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->getState(), RECPLAY_HOST_STATE_DIAG);
    // Board bytes are read on the thread: the acknowledgement and reply arrive.
    g_GluePort->queue(ackFrame(0x60));
    // The acknowledgement has to come before the reply, because a reply is dropped while the link
    // is still waiting to be acknowledged.
    g_GluePort->queue(replyFrame(0x60, {0}));
    // The queued version request goes on the 30 ms tick once the link is free.
    ASSERT_TRUE(tmstest::waitFor([] { return g_GluePort->sent().size() == 2; }));
    // Byte 5 of a frame is the command id, as in the forced stop below, where 0x32 stands at that
    // place.
    EXPECT_EQ(g_GluePort->sent()[1][5], 0x40);
}

// The end withdraws the held start, so nothing is sent and the state stays normal.
TEST_F(RecPlayThreadTest, DiagnosisEndBeforeRunningCancelsTheStart) {
    sendDiag("DIAG_START", 3);
    sendDiag("DIAG_END", 4);
    run();
    EXPECT_TRUE(g_GluePort->sent().empty());
    EXPECT_EQ(ORVANE::OrvaneRecPlayFacade().getData()->getState(), RECPLAY_HOST_STATE_NORMAL);
}

TEST_F(RecPlayThreadTest, WordClockChangeStopsTheRecorder) {
    run();
    const Bytes forcedStop = {0xC0, 0x52, 0x50, 0x01, 0x01, 0x32, 0x00, 0x00, 0x00, 0xC1};
    ORVANE::OrvaneRecPlayFacade facade;
    ASSERT_EQ(m_Thread->onWordClockLockChanged(48000), 0);
    EXPECT_EQ(g_GluePort->take(), std::vector<Bytes>{forcedStop});
    EXPECT_TRUE(m_Warnings->take().empty()) << "stopped already: no warning";
    // Acknowledges the first stop and waits until the thread has read it, so the second stop does
    // not meet a busy link.
    g_GluePort->queue(ackFrame(0x32));
    ASSERT_TRUE(tmstest::waitFor([] { return g_GluePort->pendingBytes() == 0; }));
    (void)facade.getHost()->getRecPlayData()->setTransport(TRANSPORT_PLAY, false);
    ASSERT_EQ(m_Thread->onWordClockLockChanged(96000), 0);
    EXPECT_EQ(g_GluePort->take(), std::vector<Bytes>{forcedStop});
    // The same stop frame is sent both times; the warning comes only when the change interrupts a
    // running transport.
    EXPECT_EQ(m_Warnings->take(), std::vector<std::string>{"WMID_RECORDER_WORD_CLOCK_ERROR"});
}

TEST_F(RecPlayThreadTest, StorageConnectionNotifiesOnItsChangesOnly) {
    // Status 1 gives the one notice. The repeated 1 and the 2 both still count as connected, so
    // they add none.
    for (unsigned status : {1u, 1u, 2u}) ASSERT_EQ(m_Thread->onStorageConnectChanged(status), 0);
    EXPECT_EQ(m_Storage.take(), std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_STORAGE_CONNECT});
    // Going to 0 is a disconnection, and it is told with the same callback type.
    ASSERT_EQ(m_Thread->onStorageConnectChanged(0), 0);
    EXPECT_EQ(m_Storage.take(), std::vector<RECPLAY_CALLBACK_TYPE>{RECPLAY_CALLBACK_STORAGE_CONNECT});
}

}  // namespace
