// One debug print through both real channels of the debug console: the
// window channel (emitting to no receiver, as without "UseDebugConsole") and
// the TCP channel with a connected client that drains what it gets; the
// process's standard output goes to /dev/null. The baseline does the least
// such a print must: the same text formatted with snprintf under a lock, sent
// on a plain loopback TCP connection and written to the standard output.
#include <benchmark/benchmark.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <stdio.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <iostream>
#include <mutex>
#include <string>
#include <chrono>
#include <thread>

#include "TMS/SystemThread.h"
#include "dbgc/console/LowIOEtherServer.h"
#include "dbgc/console/LowIOQtGUI.h"
#include "dbgc/console/tests/tcp_client.h"
#include "dbgc/dbgc_output.h"
#include "vsock/vsock.h"

namespace {

class Callback : public DBGC::IDebugConsoleLowIOCallback {
public:
    void onLowIOWakeup(DBGC::IDebugConsoleLowIO&) override {}
    void onLowIOPrepared(DBGC::IDebugConsoleLowIO&) override { prepared = true; }
    void onLowIOReceived(DBGC::IDebugConsoleLowIO&) override {}
    std::atomic<bool> prepared{false};
};

struct Setup {
    Setup() {
        system = new TMS::TMSystem();
        (void)vsock_wrappedSocketInitModule();
        port = dbgctest::freeTcpPort();
        ether = new DBGC::LowIOEtherServer(port);
        (void)window.initialize(windowCallback);
        (void)ether->initialize(etherCallback);
        (void)dbgAddLowIO(window);
        (void)dbgAddLowIO(*ether);
        (void)client.connect(port);
        (void)dbgctest::waitUntil([&] {
            (void)ether->runCallback();
            return etherCallback.prepared.load();
        });
        drain = std::thread([this] {
            while (!stop) (void)client.readUntil("\x01", 50), client.received.clear();
        });
    }
    ~Setup() {
        stop = true;
        drain.join();
    }
    TMS::TMSystem* system = nullptr;
    DBGC::LowIOQtGUI window;
    DBGC::LowIOEtherServer* ether = nullptr;
    Callback windowCallback, etherCallback;
    dbgctest::TcpClient client;
    std::thread drain;
    std::atomic<bool> stop{false};
    uint16_t port = 0;
};

Setup& setup() {
    static Setup* s = new Setup();  // lives until the process ends: debug output keeps its pointers
    return *s;
}

// The least a print to both outputs must do: the text formatted under a lock,
// sent to a connected loopback TCP client that drains it, and written to the
// standard output (/dev/null here).
struct PlainTcpPair {
    PlainTcpPair() {
        const int listener = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in at{};
        at.sin_family = AF_INET;
        at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof at;
        if (listener < 0 || bind(listener, (sockaddr*)&at, sizeof at) != 0 || listen(listener, 1) != 0 ||
            getsockname(listener, (sockaddr*)&at, &length) != 0)
            return;
        reader = socket(AF_INET, SOCK_STREAM, 0);
        if (reader < 0 || connect(reader, (sockaddr*)&at, sizeof at) != 0) return;
        writer = accept(listener, nullptr, nullptr);
        close(listener);
        drain = std::thread([this] {
            char bytes[4096];
            while (recv(reader, bytes, sizeof bytes, 0) > 0) {
            }
        });
    }
    ~PlainTcpPair() {
        if (writer >= 0) shutdown(writer, SHUT_RDWR);
        if (drain.joinable()) drain.join();
        if (writer >= 0) close(writer);
        if (reader >= 0) close(reader);
    }
    int reader = -1, writer = -1;
    std::thread drain;
};

void BM_Baseline_SnprintfSendAndWrite(benchmark::State& state) {
    PlainTcpPair pair;
    if (pair.writer < 0) return state.SkipWithError("no loopback connection");
    std::mutex lock;
    char buffer[400];
    int i = 0;
    for (auto _ : state) {
        std::lock_guard<std::mutex> hold(lock);
        const int n = snprintf(buffer, sizeof buffer, "[i] DeviceControl - scene %d recalled (%s)\n", i++, "Scene 003");
        benchmark::DoNotOptimize(send(pair.writer, buffer, (size_t)n, MSG_NOSIGNAL));
        benchmark::DoNotOptimize(write(STDOUT_FILENO, buffer, (size_t)n));
    }
}
BENCHMARK(BM_Baseline_SnprintfSendAndWrite);

void BM_dbgPrintfBothChannels(benchmark::State& state) {
    (void)setup();
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(dbgPrintf("[i] DeviceControl - scene %d recalled (%s)\n", i++, "Scene 003"));
    }
}
BENCHMARK(BM_dbgPrintfBothChannels);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // The report keeps the original standard output; the debug output's copy
    // of every print goes to /dev/null.
    fflush(stdout);
    const int reportFd = dup(STDOUT_FILENO);
    std::ofstream report("/dev/fd/" + std::to_string(reportFd));
    const int null = open("/dev/null", O_WRONLY);
    if (reportFd < 0 || null < 0 || !report || dup2(null, STDOUT_FILENO) < 0) {
        fprintf(stderr, "dbgc_bench: cannot redirect standard output\n");
        return 1;
    }
    benchmark::ConsoleReporter reporter;
    reporter.SetOutputStream(&report);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    return 0;
}
