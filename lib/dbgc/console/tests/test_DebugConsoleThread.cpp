// The thread "DebugConsole" with both consoles: the window channel seen
// through its signal and slot, the TCP console through a plain client. Each
// case is a process of its own, so that destroying the thread (which ends the
// debug output of the process) is seen once per case.
#include <gtest/gtest.h>

#include <QByteArray>
#include <QCoreApplication>

#include <memory>
#include <mutex>
#include <string>

#include "TMS/SystemThread.h"
#include "TMS/ThreadDisposal.h"
#include "dbgc/console/DebugConsoleThread.h"
#include "dbgc/console/tests/tcp_client.h"
#include "dbgc/dbgc_output.h"
#include "vsock/tests/process_sockets.h"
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
        ASSERT_TRUE(m_system->isStarted()) << "a thread system is up already";
        ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
        m_socketsStarted = true;
        m_thread = new TestConsoleThread(0);  // startTcp takes the port
        m_window.attach(m_thread->windowChannel());
        ASSERT_EQ(0, m_thread->initialize("DebugConsole", 0, 1, 0x10000, 0x10000, 100, 100,
                                          TMS::AbstractMessage::getNullDataMap()));
        ASSERT_EQ(0, m_thread->start(TMS::AbstractMessage::getNullDataMap()));
    }
    void TearDown() override {
        // The owner's way: released (the loop and the TCP channel's socket
        // task call hooks of the derived class, which the destructor removes
        // first), then deleted. A thread that does not end is kept by the
        // thread system, and the socket module its loop may be inside stays.
        const kerr_t released = TMS::releaseAndDelete(m_thread);
        m_thread = nullptr;
        EXPECT_EQ(0, released) << "the console thread does not end";
        if (released == 0 && m_socketsStarted) EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
        delete m_system;
    }
    // Starts the TCP console on a port of the tests' range: where another
    // program had the port, the start fails, and the console is stopped and
    // started on the next one.
    void startTcp() {
        m_port = vsocktest::takeTestPort([&](uint16_t p) {
            m_thread->etherChannel().setPort(p);
            startTcpOnItsPort();
            if (m_thread->lastResult == 0) return true;
            stopTcp();
            return false;
        });
        ASSERT_NE(m_port, 0);
    }
    void startTcpOnItsPort() {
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
    bool m_socketsStarted = false;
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
    EXPECT_FALSE(m_thread->etherChannel().isListening()) << "nothing listens before the start";
    startTcp();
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
    // Asked of this process's sockets: another program may take the port
    // the moment it is let go.
    EXPECT_TRUE(waitUntil([&] { return !vsocktest::holdsPort(m_port); })) << "the port is held once stopped";

    // A fresh start works again (on a port taken afresh: another program
    // may have the one let go).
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

// A start on a port another program holds fails and leaves nothing
// listening; stopped, the console starts on a free port.
TEST_F(ConsoleThread, AStartOnAPortHeldElsewhereFailsAndLeavesTheChannelClosed) {
    uint16_t held = 0;
    const int holder = vsocktest::plainListener(&held);
    ASSERT_GE(holder, 0);
    m_thread->etherChannel().setPort(held);
    startTcpOnItsPort();
    EXPECT_NE(0, m_thread->lastResult.load());
    EXPECT_FALSE(m_thread->etherChannel().isListening());
    stopTcp();
    close(holder);
    startTcp();
    TcpClient client;
    ASSERT_TRUE(client.connect(m_port));
    EXPECT_TRUE(client.readUntil("Top>")) << client.received;
}

TEST(ConsoleThreadLife, DestroyingTheThreadEndsTheDebugOutput) {
    const std::unique_ptr<TMS::TMSystem> system(new TMS::TMSystem());
    ASSERT_TRUE(system->isStarted()) << "a thread system is up already";
    ASSERT_EQ(vsock_wrappedSocketInitModule(), 0);
    auto* thread = new DBGC::DebugConsoleThread(0);  // its TCP console never starts
    EXPECT_GT(dbgPrintf("before\n"), 0);
    delete thread;
    EXPECT_EQ(0, dbgPrintf("after\n"));
    EXPECT_EQ(vsock_wrappedSocketEndModule(), 0);
}

}  // namespace
