// A GetMode request and its acknowledgement and reply, through the emulated
// serial port and board (client to worker by pipe, worker to board and board
// to port by queued signals), beside the same frames over a bare pipe pair
// answered by a thread that echoes prepared bytes.
#include <benchmark/benchmark.h>
#include <string.h>
#include <unistd.h>

#include <thread>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Emulation/ComPort/CommPortMacEmu.h"
#include "RecPlay/Core/rpp_packet.h"
#include "bench_temp.h"

namespace {

// Builds header plus payload in one buffer, then SLIP-encodes the whole packet, so header bytes
// are escaped as well.
std::vector<uint8_t> benchFrame(uint8_t kind, uint8_t id, const std::vector<uint8_t>& payload) {
    std::vector<uint8_t> packet(RPP_HEADER_SIZE + payload.size());
    T_RPP_HEADER h;
    (void)rpp_MakeHeader(&h, kind, id, (uint16_t)payload.size());
    (void)rpp_EncodeHeader(packet.data(), RPP_HEADER_SIZE, &h);
    // An empty vector's data() may be null, which memcpy must not be given even for zero bytes.
    if (!payload.empty()) memcpy(packet.data() + RPP_HEADER_SIZE, payload.data(), payload.size());
    // Worst case for SLIP: every byte escaped into two, plus an END at either side. A 10-byte
    // packet gets 22 bytes; the resize below trims to the length really written.
    std::vector<uint8_t> frame(2 * packet.size() + 2);
    uint32_t n = 0;
    (void)rpp_EncodeSlip(frame.data(), (uint32_t)frame.size(), &n, packet.data(), (uint32_t)packet.size());
    frame.resize(n);
    return frame;
}

// SLIP escapes END inside data, so a raw END only marks a frame boundary. The callers' wait for
// two of them means two frames as long as each frame carries one.
unsigned endBytes(const unsigned char* bytes, unsigned n) {
    unsigned ends = 0;
    for (unsigned i = 0; i < n; ++i) ends += bytes[i] == RPP_END ? 1 : 0;
    return ends;
}

void BM_GetModeThroughPortAndBoard(benchmark::State& state) {
    // Declared before the port, so it is destroyed after it.
    rv8bench::TempDir storage;
    ORVANE::OrvaneProductInfo::getInstance()->test_SetStoragePath(storage.path().toStdString());
    COMM::CommPortMacEmu port(5);
    (void)port.open(5, 115200);
    // Encoded once outside the loop, so framing is not timed.
    const std::vector<uint8_t> request = benchFrame(RPP_KIND_REQUEST, 0x56, {});
    unsigned char in[256];
    for (auto _ : state) {
        unsigned sent = 0, ends = 0;
        (void)port.sendRaw(request.data(), (unsigned)request.size(), sent);
        // Acknowledgement and reply: two frames. The board answers inside the
        // event that hands it the request, so the main thread sleeps until then.
        while (ends < 2) {
            unsigned got = 0;
            if (port.receiveRaw(in, sizeof in, got) == 0) ends += endBytes(in, got);
            // Sleeps only after an empty read. If bytes came but a frame is still missing, the
            // port is read again first, since the rest may already be queued and no further event
            // would wake the wait.
            if (ends < 2 && got == 0) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        }
        benchmark::DoNotOptimize(in);
    }
    (void)port.close();
}
// Wall time, because the main thread sleeps while others work and its CPU time would miss that.
BENCHMARK(BM_GetModeThroughPortAndBoard)->UseRealTime();

void BM_GetModeFramesOverPipePairBaseline(benchmark::State& state) {
    int toBoard[2], toHost[2];
    if (pipe(toBoard) != 0 || pipe(toHost) != 0) {
        state.SkipWithError("no pipes");
        return;
    }
    const std::vector<uint8_t> request = benchFrame(RPP_KIND_REQUEST, 0x56, {});
    std::vector<uint8_t> answer = benchFrame(RPP_KIND_ACK, 0x56, {});
    const std::vector<uint8_t> reply = benchFrame(RPP_KIND_REPLY, 0x56, {0, 1});
    // Both frames go out in one write.
    answer.insert(answer.end(), reply.begin(), reply.end());
    std::thread board([&] {
        unsigned char b[256];
        for (;;) {
            const ssize_t n = read(toBoard[0], b, sizeof b);
            // Zero means the write end was closed, which is how the thread is told to stop.
            if (n <= 0) return;
            (void)!write(toHost[1], answer.data(), answer.size());
        }
    });
    unsigned char in[256];
    for (auto _ : state) {
        (void)!write(toBoard[1], request.data(), request.size());
        unsigned ends = 0;
        while (ends < 2) {
            const ssize_t n = read(toHost[0], in, sizeof in);
            if (n <= 0) break;
            ends += endBytes(in, (unsigned)n);
        }
        benchmark::DoNotOptimize(in);
    }
    (void)close(toBoard[1]);
    // Joins only after the request pipe's write end is closed; otherwise the thread would stay
    // blocked in read.
    board.join();
    (void)close(toBoard[0]);
    (void)close(toHost[0]);
    (void)close(toHost[1]);
}
BENCHMARK(BM_GetModeFramesOverPipePairBaseline)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
    // Qt keeps references to these, so they must outlive app; the real arguments go to the
    // benchmark library alone.
    int qtArgc = 1;
    char name[] = "commport_bench";
    char* qtArgv[] = {name, nullptr};
    QCoreApplication app(qtArgc, qtArgv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
