// The editor's debug-console thread in a thread tree like the editor's: a
// root that declares the system information and the thread "DebugConsole"
// (id 1), its window a test object reached by signal and slot names, its TCP
// console switched by "DebugState"; and the Thread module on the live thread
// system.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QObject>

#include <functional>
#include <mutex>
#include <string>

#include "OrvaneCore/OrvaneAppThread.h"
#include "OrvaneCore/OrvaneGUIRoot.h"
#include "TMS/SystemThread.h"
#include "TMS/tests/tms_test_util.h"
#include "dbgc/config/OrvaneDebugConsoleThread.h"
#include "dbgc/console/tests/tcp_client.h"
#include "vsock/vsock.h"

using dbgctest::TcpClient;

// The window lives on the test's thread: the console's output reaches it
// queued, so waiting delivers the posted events.
static bool waitUntil(const std::function<bool()>& done, int ms = 10000) {
    return dbgctest::waitUntil([&] {
        QCoreApplication::processEvents();
        return done();
    }, ms);
}

// The console window as the GUI root offers it.
class TestWindow : public QObject {
    Q_OBJECT
public:
    std::string text() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_text;
    }
    bool has(const std::string& s) {
        return waitUntil([&] { return text().find(s) != std::string::npos; });
    }
    void type(const char* s) { emit keyInput(QByteArray(s)); }
    void clear() {
        std::lock_guard<std::mutex> g(m_lock);
        m_text.clear();
    }

signals:
    void keyInput(QByteArray data);

public slots:
    void output(QByteArray data) {
        std::lock_guard<std::mutex> g(m_lock);
        m_text.append(data.constData(), (size_t)data.size());
    }

private:
    std::mutex m_lock;
    std::string m_text;
};

namespace {

const TMS::MessageDataMap& none() { return TMS::AbstractMessage::getNullDataMap(); }

class FakeGUIRoot : public ORVANE::IOrvaneGUIRoot {
public:
    void notifySaveLoadStatus(int, unsigned int, unsigned int, const char*, const char*, bool, kerr_t) override {}
    QObject* getDebugConsoleWindow() override { return &window; }
    TestWindow window;
};

constexpr unsigned int kSetDebugState = 0x7E59;

// Sets "DebugState" from inside, as the GUI bridge's write arrives.
class ConsoleThread : public ORVANE::OrvaneDebugConsoleThread {
public:
    using ORVANE::OrvaneDebugConsoleThread::OrvaneDebugConsoleThread;
    ~ConsoleThread() override {
        if (getName()) (void)release();
    }
    void setDebugState(unsigned int v) {
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, kSetDebugState);
        (void)m.addData("Value", v);
        ASSERT_EQ(0, sendMessageWithWaiting(m));
    }

protected:
    kerr_t onReceiveMessage(const TMS::AbstractMessage& m) override {
        if (m.messageType() == TMS::MSG_TYPE_USER && m.messageId() == kSetDebugState) {
            EXPECT_EQ(0, setSysParam("DebugState", 0, KVariant(m.data("Value").toUInt32())));
            EXPECT_EQ(0, flushSysParam());
            return 0;
        }
        return ORVANE::OrvaneDebugConsoleThread::onReceiveMessage(m);
    }
};

class Root : public TMS::SystemThread {
public:
    explicit Root(ConsoleThread& child) : SystemThread(8), m_Child(child) {}
    ~Root() override { (void)release(); }
    kerr_t registStatus = 1;
    kerr_t childStatus = 1;

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        registStatus = ORVANE::registSystemInfo(*this);
        childStatus = m_Child.initialize("DebugConsole", 0, 1, 20000, 20000, 100, 100, none());
        (void)addThread(m_Child);
        return r;
    }

private:
    ConsoleThread& m_Child;
};

class EditorConsole : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        static int argc = 1;
        static char name[] = "dbgc_config_tests";
        static char* argv[] = {name, nullptr};
        static QCoreApplication* app = QCoreApplication::instance() ? nullptr : new QCoreApplication(argc, argv);
        (void)app;
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        ORVANE::setOrvaneGUIRoot(&m_GUI);
        m_Child = new ConsoleThread(0);  // the case that starts the TCP console takes its port
        m_Root = new Root(*m_Child);
        ASSERT_EQ(m_Root->initialize("System", 0, 0, 20000, 20000, 100, 100, none()), 0);
        ASSERT_TRUE(waitUntil([&] { return m_Root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(m_Root->start(none()), 0);
        ASSERT_EQ(0, m_Root->registStatus);
        ASSERT_EQ(0, m_Root->childStatus);
    }
    void TearDown() override {
        delete m_Root;
        delete m_Child;
        ORVANE::setOrvaneGUIRoot(nullptr);
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        tmstest::TmsTest::TearDown();
    }
    // Types a line into the window and waits for the reply to end in a prompt.
    std::string windowLine(const std::string& line, const char* prompt) {
        m_GUI.window.clear();
        m_GUI.window.type((line + "\r").c_str());
        const std::string end = std::string("\r\n");
        EXPECT_TRUE(waitUntil([&] {
            const std::string t = m_GUI.window.text();
            return t.size() >= strlen(prompt) && t.compare(t.size() - strlen(prompt), strlen(prompt), prompt) == 0 &&
                   t.find(end) != std::string::npos;
        })) << line << ": " << m_GUI.window.text();
        return m_GUI.window.text();
    }

    FakeGUIRoot m_GUI;
    ConsoleThread* m_Child = nullptr;
    Root* m_Root = nullptr;
};

TEST_F(EditorConsole, DebugStateStartsAndStopsTheTcpConsole) {
    EXPECT_TRUE(m_GUI.window.has("== VELMOR")) << "banner on the window at start";
    EXPECT_FALSE(m_Child->etherChannel().isListening()) << "DebugState 0: nothing of ours listens";
    // DebugState 1 starts the console on the channel's port. Where another
    // program had the port, the channel does not listen: DebugState 0 and
    // the next port.
    const uint16_t port = vsocktest::takeTestPort([&](uint16_t p) {
        m_Child->etherChannel().setPort(p);
        m_Child->setDebugState(1);
        EXPECT_TRUE(waitUntil([&] { return m_Child->etherConsoleRunning(); }));
        if (m_Child->etherChannel().isListening()) return true;
        m_Child->setDebugState(0);
        EXPECT_TRUE(waitUntil([&] { return !m_Child->etherConsoleRunning(); }));
        return false;
    });
    ASSERT_NE(port, 0);
    TcpClient client;
    ASSERT_TRUE(client.connect(port));
    ASSERT_TRUE(client.readUntil("== VELMOR")) << client.received;
    ASSERT_TRUE(client.readUntil("Top>"));

    // Another non-zero value keeps the one server (and its client).
    m_Child->setDebugState(2);
    m_Child->setDebugState(2);
    client.write("/nosuch\r");
    ASSERT_TRUE(client.readUntil("Error: command not found!\nTop>")) << client.received;
    EXPECT_EQ(1u, [&] {
        size_t n = 0;
        for (size_t p = 0; (p = client.received.find("== VELMOR", p)) != std::string::npos; ++p) ++n;
        return n;
    }());

    m_Child->setDebugState(0);
    EXPECT_TRUE(client.readUntilClosed());
    // The flag falls once the stop is done, just after the connection closed.
    EXPECT_TRUE(waitUntil([&] { return !m_Child->etherConsoleRunning(); }));
}

TEST_F(EditorConsole, ThreadModuleOnTheLiveThreadSystem) {
    EXPECT_EQ("Thread\r\nThread>", windowLine("Thread", "Thread>"));
    const std::string list = windowLine("tlist", "Thread>");
    EXPECT_NE(std::string::npos, list.find("  [ ThreadName ] [TaskID] [LogSize] [ElapseCount] [Status]\n"));
    EXPECT_NE(std::string::npos, list.find("  DebugConsole     ")) << list;
    EXPECT_NE(std::string::npos, list.find("   RUN\n")) << list;
    struct Case {
        const char* line;
        bool fails;
    } cases[] = {
        {"tlog DebugConsole 5 2", true},
        {"tlog NoSuchThread", true},
        {"tlog", true},
        {"tlog DebugConsole 0", false},
        {"tlog DebugConsole 0 1 x", false},
        {"tlogc", true},
    };
    for (const Case& c : cases) {
        const std::string out = windowLine(c.line, "Thread>");
        EXPECT_EQ(c.fails, out.find("Error: Module=Thread, ResultCode=-2147483648(0x80000000)\n") != std::string::npos)
            << c.line << ": " << out;
        if (!c.fails) EXPECT_NE(std::string::npos, out.find("[THREAD:DebugConsole]\n00)")) << out;
    }
    EXPECT_NE(std::string::npos, windowLine("tlogc DebugConsole", "Thread>").find("[THREAD:DebugConsole] logs clear\n"));
    // The forwarding modules reach the null thread in the editor: nothing happens.
    EXPECT_EQ("/dsp ha_min\r\nThread>", windowLine("/dsp ha_min", "Thread>"));
    EXPECT_EQ("/slotctrl x\r\nThread>", windowLine("/slotctrl x", "Thread>"));
    EXPECT_NE(std::string::npos, windowLine("/hui", "Thread>").find("Invalid Parameter\n"));
    for (const char* line : {"/initialize init", "/initialize init foo", "/initialize backup"}) {
        EXPECT_NE(std::string::npos, windowLine(line, "Thread>").find("Error: Module=initialize")) << line;
    }
}

}  // namespace

#include "test_OrvaneDebugConsoleThread.moc"
