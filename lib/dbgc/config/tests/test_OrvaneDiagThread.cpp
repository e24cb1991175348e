// The thread "Diag" in a thread tree like the console's: the diagnostics
// console over TCP with a probe thread as "DeviceControl", and the
// provisioning server following "RunMode" while "ProductState" is 1, also
// when its hook does not come back.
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
#include "fsw/fsw.h"
#include "vsock/tests/process_sockets.h"
#include "vsock/vsock.h"

using dbgctest::TcpClient;
using dbgctest::waitUntil;

namespace {

const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

constexpr unsigned int kSetParam = 0x7E5A;
constexpr unsigned int kOpenConsole = 0x7E5B;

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

    // Opens the console's channel on the port again, on the thread, as its
    // start does; the answer, once the thread has given it.
    kerr_t openConsoleOn(uint16_t port) {
        const int opened = m_Opened;
        m_OpenPort = port;
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kOpenConsole);
        EXPECT_EQ(0, sendMessageWithWaiting(m));
        EXPECT_TRUE(waitUntil([&] { return m_Opened > opened; }));
        return m_OpenResult;
    }

    // System information changes the thread has looked at.
    int infoChanges() const { return m_InfoChanges.load(); }
    // "RunMode" as the thread last looked at it.
    int runModeSeen() const { return m_RunModeSeen.load(); }

protected:
    kerr_t onChangeSystemInfo() override {
        const kerr_t r = ORVANE::OrvaneDiagThread::onChangeSystemInfo();
        KVariant v;
        m_RunModeSeen = getSysParam(v, "RunMode", 0) == 0 ? (int)v.toUInt32() : -1;
        ++m_InfoChanges;
        return r;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kSetParam) {
            EXPECT_EQ(0, setSysParam(m.data("Name").toString(), 0, KVariant(m.data("Value").toUInt32())));
            EXPECT_EQ(0, flushSysParam());
            return 0;
        }
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kOpenConsole) {
            channel().setPort(m_OpenPort);
            m_OpenResult = console().initialize(*this, channel());
            ++m_Opened;
            return 0;
        }
        return ORVANE::OrvaneDiagThread::onReceiveMessage(m);
    }

private:
    std::atomic<uint16_t> m_OpenPort{0};
    std::atomic<kerr_t> m_OpenResult{0};
    std::atomic<int> m_Opened{0};
    std::atomic<int> m_InfoChanges{0};
    std::atomic<int> m_RunModeSeen{-1};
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
        ASSERT_TRUE(m_system->isStarted()) << "a thread system is up already";
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_SocketsStarted = true;
        // Started on port 0 (one the system picks), the console then opens
        // on a port of the tests' range: the next one where another program
        // had it.
        startTree();
        ASSERT_EQ(0, m_Root->status);
        m_Port = vsocktest::takeTestPort([&](uint16_t p) { return m_Diag->openConsoleOn(p) == 0; });
        ASSERT_NE(m_Port, 0);
    }
    void TearDown() override {
        // A thread of the tree that does not end is kept, and so is the
        // socket module its loop may be inside.
        if (stopTree() && m_SocketsStarted) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        tmstest::TmsTest::TearDown();
    }
    void startTree() {
        m_Diag.reset(new DiagThread(0, 0));  // the cases that start the provisioning server take its port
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
    }
    // The owners' way (TMS/ThreadDisposal.h); true when every thread ended.
    bool stopTree() {
        const kerr_t root = TMS::releaseAndDelete(m_Root);
        const kerr_t diag = TMS::releaseAndDelete(m_Diag);
        const kerr_t probe = TMS::releaseAndDelete(m_Probe);
        EXPECT_EQ(root | diag | probe, 0) << "a thread of the tree does not end";
        return (root | diag | probe) == 0;
    }

    // Sets a setting and waits until the thread has looked at it.
    void setSeen(const char* name, unsigned int value) {
        const int seen = m_Diag->infoChanges();
        m_Diag->set(name, value);
        ASSERT_TRUE(waitUntil([&] { return m_Diag->infoChanges() > seen; })) << name << " " << value;
    }

    // Enters diagnosis with the provisioning server on a port of the tests'
    // range; where another program had the port, the server is not started:
    // leaves diagnosis, and enters again with the next one.
    template <class Enter, class Leave>
    void enterWithTheServer(Enter enter, Leave leave) {
        m_MacBarPort = vsocktest::takeTestPort([&](uint16_t p) {
            m_Diag->setMacBarPort(p);
            enter();
            if (m_Diag->macBarServerRunning()) return true;
            leave();
            return false;
        });
        ASSERT_NE(m_MacBarPort, 0);
    }

    bool m_SocketsStarted = false;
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
    enterWithTheServer(
        [&] {
            client.write("DIAG_START\r");
            ASSERT_TRUE(waitUntil([&] { return m_Diag->runModeSeen() == 2; }));
        },
        [&] {
            client.write("DIAG_END\r");
            ASSERT_TRUE(waitUntil([&] { return m_Diag->runModeSeen() == 0; }));
        });
    EXPECT_NE(nullptr, TMS::getThreadByName("MacBarServer"));
    client.write("FAN_ON\r");
    EXPECT_TRUE(client.readUntil("PASS: FAN_ON fan ok\n\n")) << client.received;

    client.write("DIAG_END\r");
    ASSERT_TRUE(waitUntil([&] { return !m_Diag->macBarServerRunning(); }));
}

TEST_F(DiagThreadTest, ProvisioningServerOnlyInProductStateOne) {
    setSeen("RunMode", 2);
    EXPECT_FALSE(m_Diag->macBarServerRunning());
    // Leaving diagnosis in product state 1 and then back to the start.
    enterWithTheServer([&] { setSeen("ProductState", 1); },
                       [&] {
                           setSeen("RunMode", 0);
                           setSeen("ProductState", 0);
                           setSeen("RunMode", 2);
                       });
    {
        TcpClient station;
        ASSERT_TRUE(station.connect(m_MacBarPort));
        station.write("MACADR CLEAR\r\n");
        EXPECT_TRUE(station.readUntil("NG: END>")) << station.received;
    }
    m_Diag->set("RunMode", 0);
    ASSERT_TRUE(waitUntil([&] { return !m_Diag->macBarServerRunning(); }));
    // The socket task lets the listener go at its next poll, and the
    // station's session went with the server.
    EXPECT_TRUE(waitUntil([&] { return !vsocktest::holdsPort(m_MacBarPort); })) << "the port is held after";
}

TEST_F(DiagThreadTest, AProvisioningServerThatCannotListenIsNotStarted) {
    // Another program holds the port, on every address.
    const int holder = socket(AF_INET, SOCK_STREAM, 0);
    ASSERT_GE(holder, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_ANY);
    ASSERT_EQ(0, bind(holder, reinterpret_cast<sockaddr*>(&sa), sizeof sa));
    ASSERT_EQ(0, listen(holder, 1));
    m_Diag->setMacBarPort(vsocktest::localPort(holder));
    setSeen("ProductState", 1);
    setSeen("RunMode", 2);
    EXPECT_FALSE(m_Diag->macBarServerRunning());
    close(holder);
    // The next entry into diagnosis tries again (on a port taken afresh:
    // another program may have the one let go).
    enterWithTheServer(
        [&] {
            setSeen("RunMode", 0);
            setSeen("RunMode", 2);
        },
        [] {});
    TcpClient station;
    EXPECT_TRUE(station.connect(m_MacBarPort));
}

// The provisioning server's storage, made to block: the open of its serial
// file waits at the gate and then fails, as a store that never answered.
class BlockingSerialFile {
public:
    explicit BlockingSerialFile(tmstest::Gate& gate) {
        s_Gate = &gate;
        fsw_Hook hooks[FSW_HOOK_COUNT] = {};
        hooks[FSW_HOOK_OPEN] = onOpen;
        EXPECT_EQ(fsw_setCallback(hooks), 0);
    }
    ~BlockingSerialFile() {
        fsw_Hook none[FSW_HOOK_COUNT] = {};
        EXPECT_EQ(fsw_setCallback(none), 0);
        s_Gate = nullptr;
    }
    BlockingSerialFile(const BlockingSerialFile&) = delete;
    BlockingSerialFile& operator=(const BlockingSerialFile&) = delete;

private:
    static int32_t onOpen(int*, const void* path, const void*) {
        const std::string name = static_cast<const char*>(path);
        const std::string serial = "RV8.eserial";
        if (s_Gate == nullptr || name.size() < serial.size() ||
            name.compare(name.size() - serial.size(), serial.size(), serial) != 0)
            return 0;
        s_Gate->wait();
        return (int32_t)0x80000000;
    }
    static tmstest::Gate* s_Gate;
};
tmstest::Gate* BlockingSerialFile::s_Gate = nullptr;

// Leaving diagnosis while the provisioning server is inside a station's
// command: the server is given up once and kept, the diagnosis thread goes
// on, and the server, back from its hook to its own object, is deleted once
// its loop has ended.
TEST_F(DiagThreadTest, LeavingDiagnosisWithTheProvisioningServerHeldKeepsItUntilItEnds) {
    tmstest::Gate gate;
    const BlockingSerialFile storage(gate);
    setSeen("ProductState", 1);
    enterWithTheServer([&] { setSeen("RunMode", 2); }, [&] { setSeen("RunMode", 0); });
    const TMS::AbstractThread* server = TMS::getThreadByName("MacBarServer");
    ASSERT_FALSE(server->isNull());
    TcpClient station;
    ASSERT_TRUE(station.connect(m_MacBarPort));
    station.write("ESERI GET\r\n");
    ASSERT_TRUE(waitUntil([&] { return gate.entered(); }));

    const tmstest::HeldClock held;
    EXPECT_EQ(tmstest::letStatusWaitsRunOut(*server,
                                             [&] {
                                                 setSeen("RunMode", 0);
                                                 EXPECT_TRUE(waitUntil([&] { return !m_Diag->macBarServerRunning(); }));
                                             }),
              1);
    EXPECT_EQ(m_log.count("[E] TMS - thread[MacBarServer] does not end: kept until its loop has ended\n"), 1);
    EXPECT_EQ(TMS::freeEndedThreads(), 1u);
    // The diagnosis thread went on: its console serves.
    TcpClient client;
    ASSERT_TRUE(client.connect(m_Port));
    EXPECT_TRUE(client.readUntil("####--- RV8/8S Diagnostics ---###\n")) << client.received;

    gate.open();
    ASSERT_TRUE(waitUntil([] { return TMS::freeEndedThreads() == 0; }));
    EXPECT_EQ(m_log.count("[i] TMS - thread[MacBarServer] has ended: deleted\n"), 1);
}

}  // namespace
