// The health report server on the loopback interface, for the end-to-end
// test: the "V2IServer" tasks (collect and report, with their SCP objects)
// behind an SCP server on a TCP server socket of 2 connections at a free
// port of 127.0.0.1, in a fresh working folder, on the test clock. One
// thread serves the socket, the ticks and the check window.
//
// Prints "port <n>" and "folder <path>" once it listens. Standard input, a
// line each (each answered "done" or "refused"):
//   tick <n>           n ticks of 100 ms (the clock moves with them)
//   set <i> <a> <b> <v>    a health value through the accessor
//   fault <i> <a> <b> <v>  a fault event through the accessor
//   quit               ends the program (as does the end of input)
#include <stdio.h>
#include <stdlib.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/V2iHealthTasks.h"
#include "SCP/ScpServer.h"
#include "TMS/AbstractThread.h"
#include "TMS/SystemThread.h"
#include "fsw/fsw.h"
#include "oswrap/oswrap.h"
#include "vsock/VComTcpServerSocket.h"
#include "vsock/vsock.h"
#include "vsock/tests/test_ports.h"

namespace {

std::atomic<bool> g_changed{false};

class HostThread : public TMS::AbstractThread, public VCOM::IVComWakeupFunction {
public:
    HostThread() : AbstractThread(8) {}
    ~HostThread() override { (void)release(); }

    kerr_t wakeup(uint16_t, VCOM::IVCom&) override { return sendEvent(0); }

    std::function<void()> onEvent;

    // Runs body in the thread and waits for it.
    void call(std::function<void()> body) {
        std::atomic<bool> done{false};
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_run = [&] {
                body();
                done = true;
            };
        }
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, 0x5C0E);
        (void)sendMessageWithWaiting(m);
        while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

protected:
    kerr_t onReceiveEvent(unsigned int) override {
        if (onEvent) onEvent();
        return 0;
    }
    kerr_t onReceiveMessage(const TMS::AbstractMessage&) override {
        std::function<void()> body;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            body.swap(m_run);
        }
        if (body) body();
        return 0;
    }

private:
    std::mutex m_mutex;
    std::function<void()> m_run;
};

HostThread* g_host = nullptr;

kerr_t hostChanged(unsigned short, unsigned char, unsigned int, unsigned int, unsigned int) {
    g_changed = true;
    if (g_host != nullptr) (void)g_host->sendEvent(2);
    return 0;
}

}  // namespace

int main() {
    char folderTemplate[] = "/tmp/v2i_host_XXXXXX";
    const char* folder = mkdtemp(folderTemplate);
    if (folder == nullptr || chdir(folder) != 0) return 1;
    oswrap_test_Freeze1ms(1);

    TMS::TMSystem system;
    if (vsock_wrappedSocketInitModule() != 0) return 1;
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetEtherPort(ORVANE::ETHER_PORT_CONSOLE, "lo");
    V2I::V2iCriticalSection section;
    (void)Get1SecCounter::getInstance().initialize(section);

    ORVANE::OrvaneFacadeCollection facades;
    V2I::V2iCollectTask collect(facades);
    V2I::V2iServerTask report;
    VCOM::VComTcpServerSocket socket(2);
    SCP::IScpServer* server = nullptr;
    uint16_t port = 0;
    bool listening = false;

    HostThread host;
    g_host = &host;
    if (host.initialize("v2iHost", 0, 0, 20000, 20000, 50, 100, TMS::AbstractMessage::getNullDataMap()) != 0 ||
        host.start(TMS::AbstractMessage::getNullDataMap()) != 0)
        return 1;

    host.call([&] {
        server = SCP::createScpServer(0);
        if (server == nullptr || report.onInitializeV2iServer(server, &socket, hostChanged) < 0) return;
        (void)collect.onInitializeV2iCollect();
        (void)collect.onChangeStatusV2iCollect();
        if (socket.start(1, host) < 0) return;
        const VCOM::VComSocketAddress loopback(4, "127.0.0.1");
        // A port of the tests' range the listen takes: the next one where
        // another program had it.
        port = vsocktest::takeTestPort([&](uint16_t p) {
            const kerr_t r = socket.listen(loopback, p);
            return r >= 0 || r == VCOM::VCOM_PENDING;
        });
        listening = port != 0;
        host.onEvent = [&] {
            (void)socket.runCallback(*server);
            if (g_changed.exchange(false)) (void)report.onMemChangeV2iServer();
            (void)report.onPendingEventV2iServer();
        };
    });
    if (server == nullptr || !listening) return 1;
    std::cout << "port " << port << std::endl;
    std::cout << "folder " << folder << std::endl;

    std::atomic<bool> running{true};
    std::thread ticker([&] {
        while (running) {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            (void)host.sendEvent(1);
        }
    });

    std::string line;
    while (std::getline(std::cin, line)) {
        std::istringstream in(line);
        std::string word;
        in >> word;
        if (word == "quit") break;
        bool ok = false;
        if (word == "tick") {
            unsigned n = 0;
            in >> n;
            host.call([&] {
                for (unsigned i = 0; i < n; ++i) {
                    oswrap_test_Advance1ms(100);
                    (void)collect.onCyclicEventV2iCollect();
                    (void)report.onCyclicEventV2iServer();
                    (void)report.onPendingEventV2iServer();
                }
            });
            ok = true;
        } else if (word == "set" || word == "fault") {
            unsigned index = 0, a = 0, b = 0;
            int value = 0;
            in >> index >> a >> b >> value;
            if (in) {
                host.call([&] {
                    V2I::IV2iDataAccessor& accessor = V2I::getV2iDataAccessor();
                    const unsigned when[6] = {2024, 1, 2, 3, 4, 5};
                    ok = (word == "set" ? accessor.setV2iParameter(255, index, a, b, value)
                                        : accessor.addFaultStatusHistory(index, a, b, value, when)) >= 0;
                });
            }
        }
        std::cout << (ok ? "done" : "refused") << std::endl;
    }

    running = false;
    ticker.join();
    host.call([&] {
        host.onEvent = nullptr;
        (void)socket.stop();
        (void)SCP::destroyScpServer(server);
    });
    (void)host.release();
    (void)Get1SecCounter::getInstance().finalize();
    (void)vsock_wrappedSocketEndModule();
    (void)chdir("/");
    (void)fsw_removeDir(folder, true);
    return 0;
}
