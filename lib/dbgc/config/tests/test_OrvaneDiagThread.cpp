// The thread "Diag" in a thread tree like the console's: the diagnostics
// console over TCP with a probe thread as "DeviceControl", and the
// provisioning server following "RunMode" while "ProductState" is 1.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <string>

#include "OrvaneCore/OrvaneAppThread.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "TMS/tests/tms_test_util.h"
#include "dbgc/config/OrvaneDiagThread.h"
#include "dbgc/console/tests/tcp_client.h"
#include "vsock/vsock.h"

using dbgctest::TcpClient;
using dbgctest::waitUntil;

namespace {

const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

constexpr unsigned int kSetParam = 0x7E5A;

class DiagThread : public ORVANE::OrvaneDiagThread {
public:
    using ORVANE::OrvaneDiagThread::OrvaneDiagThread;
    ~DiagThread() override {
        if (getName()) (void)release();
    }
    void set(const char* name, unsigned int v) {
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kSetParam);
        (void)m.addData("Name", name);
        (void)m.addData("Value", v);
        ASSERT_EQ(0, sendMessageWithWaiting(m));
    }

    // System information changes the thread has looked at.
    int infoChanges() const { return m_InfoChanges.load(); }

protected:
    kerr_t onChangeSystemInfo() override {
        const kerr_t r = ORVANE::OrvaneDiagThread::onChangeSystemInfo();
        ++m_InfoChanges;
        return r;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kSetParam) {
            EXPECT_EQ(0, setSysParam(m.data("Name").toString(), 0, KVariant(m.data("Value").toUInt32())));
            EXPECT_EQ(0, flushSysParam());
            return 0;
        }
        return ORVANE::OrvaneDiagThread::onReceiveMessage(m);
    }

private:
    std::atomic<int> m_InfoChanges{0};
};

// Answers every stage request with a pass, as a stage thread does.
class StageProbe : public tmstest::RecordingThread {};

class Root : public TMS::SystemThread {
public:
    Root(DiagThread& diag, StageProbe& probe) : SystemThread(8), m_Diag(diag), m_Probe(probe) {}
    ~Root() override { (void)release(); }
    kerr_t status = 1;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        status = ORVANE::registSystemInfo(*this);
        status |= m_Diag.initialize("Diag", 0, 3, 20000, 20000, 100, 100, none());
        status |= m_Probe.initializeAs("DeviceControl", 2);
        (void)addThread(m_Diag);
        (void)addThread(m_Probe);
        return r;
    }

private:
    DiagThread& m_Diag;
    StageProbe& m_Probe;
};

class DiagThreadTest : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_Port = dbgctest::freeTcpPort();
        m_MacBarPort = dbgctest::freeTcpPort();
        m_Diag.reset(new DiagThread(m_Port, m_MacBarPort));
        m_Probe.reset(new StageProbe());
        m_Probe->onMessage = [](const TMS::AbstractMessage& m) {
            if (m.messageId() != DiagFramework::DIAG_MSG_REQUEST) return;
            const std::string name = m.data("CommandName").toString();
            if (name == "DIAG_START" || name == "DIAG_END" || name == "DIAG_INIT" || name == "ABORT") return;
            (void)DiagFramework::sendDiagSeqReplyMessage(name.c_str(), m.data("SequenceNo").toUInt32(),
                                                         DiagFramework::DIAG_RESULT_PASS, "fan ok");
        };
        m_Root.reset(new Root(*m_Diag, *m_Probe));
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, none()), 0);
        ASSERT_TRUE(waitUntil([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(none()), 0);
        ASSERT_EQ(0, m_Root->status);
    }
    void TearDown() override {
        m_Root.reset();
        m_Diag.reset();
        m_Probe.reset();
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        tmstest::TmsTest::TearDown();
    }

    std::unique_ptr<DiagThread> m_Diag;
    std::unique_ptr<StageProbe> m_Probe;
    std::unique_ptr<Root> m_Root;
    uint16_t m_Port = 0;
    uint16_t m_MacBarPort = 0;
};

TEST_F(DiagThreadTest, TcpConsoleRunsCommandsAndDiagnosisModeRunsTheProvisioningServer) {
    m_Diag->set("ProductState", 1);
    TcpClient client;
    ASSERT_TRUE(client.connect(m_Port));
    ASSERT_TRUE(client.readUntil("####--- RV8/8S Diagnostics ---###\n"));

    client.write("FAN_ON\r");
    EXPECT_FALSE(client.readUntil("PASS:", 300)) << "the pass reply is ignored before DIAG_START";
    client.write("DIAG_START\r");
    ASSERT_TRUE(waitUntil([&] { return m_Diag->macBarServerRunning(); }));
    EXPECT_NE(nullptr, TMS::getThreadByName("MacBarServer"));
    client.write("FAN_ON\r");
    EXPECT_TRUE(client.readUntil("PASS: FAN_ON fan ok\n\n")) << client.received;

    client.write("DIAG_END\r");
    ASSERT_TRUE(waitUntil([&] { return !m_Diag->macBarServerRunning(); }));
}

TEST_F(DiagThreadTest, ProvisioningServerOnlyInProductStateOne) {
    m_Diag->set("RunMode", 2);
    m_Diag->set("DebugState", 1);  // a later change: the run mode was looked at
    EXPECT_FALSE(m_Diag->macBarServerRunning());
    TcpClient early;
    EXPECT_FALSE(early.connect(m_MacBarPort)) << "nothing listens before";
    m_Diag->set("ProductState", 1);
    ASSERT_TRUE(waitUntil([&] { return m_Diag->macBarServerRunning(); }));
    {
        TcpClient station;
        ASSERT_TRUE(station.connect(m_MacBarPort));
        station.write("MACADR CLEAR\r\n");
        EXPECT_TRUE(station.readUntil("NG: END>")) << station.received;
    }
    m_Diag->set("RunMode", 0);
    ASSERT_TRUE(waitUntil([&] { return !m_Diag->macBarServerRunning(); }));
    // The socket task lets the listener go at its next poll.
    EXPECT_TRUE(waitUntil([&] {
        TcpClient late;
        return !late.connect(m_MacBarPort);
    })) << "nothing listens after";
}

TEST_F(DiagThreadTest, AProvisioningServerThatCannotListenIsNotStarted) {
    // Another program holds the port, on every address.
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    sa.sin_port = htons(m_MacBarPort);
    ASSERT_EQ(0, bind(holder, reinterpret_cast<sockaddr*>(&sa), sizeof sa));
    ASSERT_EQ(0, listen(holder, 1));
    // Each setting is looked at before the next is made.
    auto setSeen = [&](const char* name, unsigned int value) {
        const int seen = m_Diag->infoChanges();
        m_Diag->set(name, value);
        ASSERT_TRUE(waitUntil([&] { return m_Diag->infoChanges() > seen; })) << name << " " << value;
    };
    setSeen("ProductState", 1);
    setSeen("RunMode", 2);
    EXPECT_FALSE(m_Diag->macBarServerRunning());
    // Once the port is free, the next entry into diagnosis starts it.
    close(holder);
    setSeen("RunMode", 0);
    setSeen("RunMode", 2);
    ASSERT_TRUE(waitUntil([&] { return m_Diag->macBarServerRunning(); }));
    TcpClient station;
    EXPECT_TRUE(station.connect(m_MacBarPort));
}

}  // namespace
