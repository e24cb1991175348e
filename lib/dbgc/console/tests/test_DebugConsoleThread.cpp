// The thread "DebugConsole" with both consoles: the window channel seen
// through its signal and slot, the TCP console through a plain client. Each
// case is a process of its own, so that destroying the thread (which ends the
// debug output of the process) is seen once per case.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <mutex>
#include <string>

#include "TMS/SystemThread.h"
#include "dbgc/console/DebugConsoleThread.h"
#include "dbgc/console/tests/tcp_client.h"
#include "dbgc/dbgc_output.h"
#include "vsock/vsock.h"

using dbgctest::TcpClient;
using dbgctest::waitUntil;

namespace {

enum : unsigned int { EVENT_START_TCP = 20, EVENT_STOP_TCP = 21 };

// Starts and stops the TCP console on its own thread, as the application's
// system-information handler does.
class TestConsoleThread : public DBGC::DebugConsoleThread {
public:
    using DBGC::DebugConsoleThread::DebugConsoleThread;
    std::atomic<int> starts{0}, stops{0};
    std::atomic<kerr_t> lastResult{0};

protected:
    kerr_t onReceiveEvent(unsigned int event) override {
        if (event == EVENT_START_TCP) {
            lastResult = startEtherConsole();
            ++starts;
            return 0;
        }
        if (event == EVENT_STOP_TCP) {
            lastResult = stopEtherConsole();
            ++stops;
            return 0;
        }
        return DBGC::DebugConsoleThread::onReceiveEvent(event);
    }
};

// The window: records what the window channel emits.
class WindowProbe {
public:
    void attach(DBGC::LowIOQtGUI& channel) {
        QObject::connect(&channel, &DBGC::LowIOQtGUI::sendString, [this](QByteArray data) {
            std::lock_guard<std::mutex> g(m_lock);
            m_text.append(data.constData(), (size_t)data.size());
        });
    }
    std::string text() {
        std::lock_guard<std::mutex> g(m_lock);
        return m_text;
    }
    bool has(const std::string& s) {
        return waitUntil([&] { return text().find(s) != std::string::npos; });
    }

private:
    std::mutex m_lock;
    std::string m_text;
};

class ConsoleThread : public ::testing::Test {
protected:
    void SetUp() override {
        m_system = new TMS::TMSystem();
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_port = dbgctest::freeTcpPort();
        m_thread = new TestConsoleThread(m_port);
        m_window.attach(m_thread->windowChannel());
        ASSERT_EQ(0, m_thread->initialize("DebugConsole", 0, 1, 0x10000, 0x10000, 100, 100,
                                          TMS::AbstractMessage::getNullDataMap()));
        ASSERT_EQ(0, m_thread->start(TMS::AbstractMessage::getNullDataMap()));
    }
    void TearDown() override {
        // The owner releases first: the loop and the TCP channel's socket task
        // call hooks of the derived part, which the destructor removes first.
        if (m_thread) EXPECT_EQ(0, m_thread->release());
        delete m_thread;
        EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        delete m_system;
    }
    void startTcp() {
        const int before = m_thread->starts;
        ASSERT_EQ(0, m_thread->sendEvent(EVENT_START_TCP));
        ASSERT_TRUE(waitUntil([&] { return m_thread->starts > before; }));
    }
    void stopTcp() {
        const int before = m_thread->stops;
        ASSERT_EQ(0, m_thread->sendEvent(EVENT_STOP_TCP));
        ASSERT_TRUE(waitUntil([&] { return m_thread->stops > before; }));
    }

    TMS::TMSystem* m_system = nullptr;
    TestConsoleThread* m_thread = nullptr;
    WindowProbe m_window;
    uint16_t m_port = 0;
};

TEST_F(ConsoleThread, WindowConsoleRunsLinesOnTheThread) {
    EXPECT_TRUE(m_window.has("== VELMOR RV8 Debug Monitor\n")) << m_window.text();
    EXPECT_TRUE(m_window.has("\nTop>"));
    m_thread->windowChannel().onKeyInput(QByteArray("/nosuch\r"));
    EXPECT_TRUE(m_window.has("/nosuch\r\nError: command not found!\nTop>")) << m_window.text();
}

TEST_F(ConsoleThread, TcpConsoleServesOneClientUntilStopped) {
    {
        TcpClient early;
        EXPECT_FALSE(early.connect(m_port)) << "nothing listens before the start";
    }
    startTcp();
    EXPECT_EQ(0, m_thread->lastResult.load());
    TcpClient client;
    ASSERT_TRUE(client.connect(m_port));
    ASSERT_TRUE(client.readUntil("== VELMOR RV8 Debug Monitor\n")) << client.received;
    ASSERT_TRUE(client.readUntil("Top>"));

    TcpClient second;
    if (second.connect(m_port)) {
        EXPECT_FALSE(second.readUntil("VELMOR", 500)) << "a second client is not served";
    }

    client.write("/nosuch\r\n");
    EXPECT_TRUE(client.readUntil("/nosuch\r\nError: command not found!\nTop>\nTop>")) << client.received;

    // The process-wide print reaches both channels; a console's own output
    // only its channel.
    EXPECT_GT(dbgPrintf("shared %d\n", 42), 0);
    EXPECT_TRUE(client.readUntil("shared 42\n")) << client.received;
    EXPECT_TRUE(m_window.has("shared 42\n"));
    client.write("?\r");
    EXPECT_TRUE(client.readUntil("Top Command help"));
    EXPECT_EQ(std::string::npos, m_window.text().find("Top Command help"));

    stopTcp();
    EXPECT_TRUE(client.readUntilClosed()) << "stopping closes the connection";
    // The port may be taken by another program at once (tests run in
    // parallel): what matters is that no console answers on it.
    TcpClient late;
    if (late.connect(m_port)) {
        EXPECT_FALSE(late.readUntil("VELMOR", 500)) << "nothing of ours serves the port once stopped";
    }

    // A fresh start works again.
    startTcp();
    TcpClient again;
    ASSERT_TRUE(again.connect(m_port));
    EXPECT_TRUE(again.readUntil("Top>"));
}

TEST_F(ConsoleThread, ListensOnLoopbackUnlessOpened) {
    EXPECT_FALSE(m_thread->etherChannel().listensOnAllAddresses());
    startTcp();
    TcpClient client;
    ASSERT_TRUE(client.connect(m_port, "127.0.0.1"));
    EXPECT_TRUE(client.readUntil("Top>"));
}

TEST(ConsoleThreadLife, DestroyingTheThreadEndsTheDebugOutput) {
    auto* system = new TMS::TMSystem();
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    auto* thread = new DBGC::DebugConsoleThread(dbgctest::freeTcpPort());
    EXPECT_GT(dbgPrintf("before\n"), 0);
    delete thread;
    EXPECT_EQ(0, dbgPrintf("after\n"));
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
    delete system;
}

}  // namespace
