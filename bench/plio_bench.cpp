// The panel line's receive side: 10 MB of U2S frames carrying PLIO frames,
// with noise and frames of a bad checksum between them, through the port's
// frame scanner and the wrapper's split-and-route into a frame layer whose
// applications only count, beside a plain decoder of the same stream (the
// U2S frames found and their checksums checked, the PLIO frames in them
// counted by application) and beside the same bytes through a CQueBuf alone
// (queued and taken a byte at a time, as the scanner takes them).
//
// The packet monitor: the line of a 21-byte fader frame with the display on,
// beside one snprintf of the same line (the debug output is silenced, so the
// line is formed but not written), and with the display off (what every
// frame costs the port), beside the test of a flag.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <stdio.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "UI/PLIO/ComPort/CQueBuf.h"
#include "UI/PLIO/ComPort/CommPortMac.h"
#include "UI/PLIO/CommPortWrapperForUnderPort.h"
#include "UI/PLIO/CoreStack.h"
#include "UI/PLIO/PLIOChecker.h"
#include "dbgc/dbgc_output.h"
#include "klib/klib_cfg.h"
#include "klib/tests/klib_quiet_log.h"

namespace {

typedef std::vector<uint8_t> LineBytes;

const size_t kLineBytes = 10u << 20;
const size_t kReadSize = 3584;  // what the port reads into a 4,096-byte buffer

class CountingApp : public PLIO::IAppStack {
public:
    explicit CountingApp(unsigned char id) : m_Id(id) {}
    kerr_t setCoreStack(PLIO::CoreStack*) override { return 0; }
    unsigned char application() const override { return m_Id; }
    kerr_t reset() override { return 0; }
    kerr_t event(unsigned char*, unsigned long, unsigned long&, const unsigned char* in, unsigned long inLength,
                 unsigned char&) override {
        if (in) {
            ++frames;
            bytes += inLength;
        }
        return 0;
    }
    uint64_t frames = 0;
    uint64_t bytes = 0;

private:
    unsigned char m_Id;
};

class BenchPanel : public PLIO::ICommPortWrapperObserver {
public:
    kerr_t onUpdatePanelRequested() override { return 0; }
};

void addFrame(LineBytes& line, const LineBytes& payload, bool good) {
    const size_t l = payload.size() + 1;
    line.insert(line.end(), {0x55, 0x32, 0x53, 3, (uint8_t)(l >> 8), (uint8_t)l});
    uint8_t sum = 0;
    for (uint8_t b : payload) sum = (uint8_t)(sum + b);
    line.insert(line.end(), payload.begin(), payload.end());
    line.push_back((uint8_t)(0x100 - sum + (good ? 0 : 1)));
}

// Key presses, encoder turns and fader moves, two to four per frame; every
// eighth frame has noise before it, every sixteenth a bad checksum.
const LineBytes& benchLine() {
    static LineBytes line;
    if (!line.empty()) return line;
    uint32_t seed = 12345;
    auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (size_t i = 0; line.size() < kLineBytes; ++i) {
        LineBytes payload;
        const int count = 2 + (int)(next() >> 16) % 3;
        for (int f = 0; f < count; ++f) {
            const uint8_t app = f % 3 == 0 ? 0x41 : f % 3 == 1 ? 0x42 : 0xC7;
            const uint8_t n = app == 0xC7 ? 5 : 3;
            payload.insert(payload.end(), {48, n, app});
            for (uint8_t k = 0; k < n; ++k) payload.push_back((uint8_t)(next() >> 20));
        }
        if (i % 8 == 7)
            for (int k = 0; k < 20; ++k) line.push_back((uint8_t)(0x80 | (next() >> 24)));
        addFrame(line, payload, i % 16 != 15);
    }
    return line;
}

void BM_CQueBufAloneBaseline(benchmark::State& state) {
    const LineBytes& line = benchLine();
    std::unique_ptr<CQueBuf> queue(new CQueBuf(0, 0));
    uint64_t sum = 0;
    for (auto _ : state) {
        for (size_t at = 0; at < line.size(); at += kReadSize) {
            const size_t n = std::min(kReadSize, line.size() - at);
            queue->Que(line.data() + at, (int)n);
            unsigned char byte = 0;
            while (queue->DequeByte(byte)) sum += byte;
        }
    }
    benchmark::DoNotOptimize(sum);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_CQueBufAloneBaseline)->Unit(benchmark::kMillisecond);

// The least the scan and the routing must do: each U2S frame found by its
// header and length, its checksum checked, and each PLIO frame of a good one
// (address, length, application, data) counted for its application; the
// stream read in the port's pieces, a frame going on across them.
class PlainDecoder {
public:
    void take(const uint8_t* bytes, size_t n) {
        for (size_t i = 0; i < n; ++i) step(bytes[i]);
    }
    uint64_t frames[256] = {};
    uint64_t bytes = 0;

private:
    void step(uint8_t b) {
        switch (m_Phase) {
        case 0: m_Phase = b == 0x55 ? 1 : 0; break;
        case 1: m_Phase = b == 0x32 ? 2 : b == 0x55 ? 1 : 0; break;
        case 2: m_Phase = b == 0x53 ? 3 : b == 0x55 ? 1 : 0; break;
        case 3: m_Phase = 4; break;  // the U2S port
        case 4:
            m_Length = (size_t)b << 8;
            m_Phase = 5;
            break;
        case 5:
            m_Length |= b;
            m_Frame.clear();
            m_Sum = 0;
            m_Phase = m_Length > 0 && m_Length <= 4096 ? 6 : 0;
            break;
        default:
            m_Sum = (uint8_t)(m_Sum + b);
            if (m_Frame.size() + 1 < m_Length) {
                m_Frame.push_back(b);
                break;
            }
            if (m_Sum == 0) route();
            m_Phase = 0;
        }
    }
    void route() {
        for (size_t at = 0; at + 3 <= m_Frame.size();) {
            const size_t end = at + 3 + m_Frame[at + 1];
            if (end > m_Frame.size()) break;
            ++frames[m_Frame[at + 2]];
            bytes += end - at;
            at = end;
        }
    }
    int m_Phase = 0;
    size_t m_Length = 0;
    uint8_t m_Sum = 0;
    LineBytes m_Frame;
};

void BM_PlainU2SDecoderBaseline(benchmark::State& state) {
    const LineBytes& line = benchLine();
    PlainDecoder decoder;
    for (auto _ : state) {
        for (size_t at = 0; at < line.size(); at += kReadSize)
            decoder.take(line.data() + at, std::min(kReadSize, line.size() - at));
        benchmark::DoNotOptimize(decoder.frames);
    }
    state.counters["frames"] =
        (double)(decoder.frames[0x41] + decoder.frames[0x42] + decoder.frames[0xC7]) / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_PlainU2SDecoderBaseline)->Unit(benchmark::kMillisecond);

void BM_ScannerAndRouteIntoCountingFrameLayer(benchmark::State& state) {
    static klibtest::QuietLog quiet;
    KLIB::ILogBackend* previous = KLIB::SetLogBackend(&quiet);
    const LineBytes& line = benchLine();
    std::unique_ptr<COMM::CommPortMac> port(new COMM::CommPortMac(0));
    BenchPanel panel;
    PLIO::CommPortWrapperForUnderPort wrapper(*port, panel);
    PLIO::CoreStack stack(8, nullptr, nullptr);
    (void)stack.setPort(wrapper.makeSubPort(0, 3, 48));
    CountingApp sw(0x41), enc(0x42), fader(0xC7);
    stack.registerApplication(sw);
    stack.registerApplication(enc);
    stack.registerApplication(fader);
    unsigned char buffer[PLIO::CommPortWrapperForUnderPort::RECEIVE_BUFFER_SIZE];
    for (auto _ : state) {
        for (size_t at = 0; at < line.size(); at += kReadSize) {
            const size_t n = std::min(kReadSize, line.size() - at);
            unsigned int got = 0;
            port->receiveBytes(line.data() + at, (unsigned int)n, buffer, sizeof buffer, got);
            wrapper.onRceivePacketManage(buffer, got);
            // The retry the reader thread would run through trigger 2.
            while (wrapper.hasPendingData()) wrapper.onCommPortTriggered(0, 2);
        }
    }
    state.counters["frames"] = (double)(sw.frames + enc.frames + fader.frames) / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
    KLIB::SetLogBackend(previous);
}
BENCHMARK(BM_ScannerAndRouteIntoCountingFrameLayer)->Unit(benchmark::kMillisecond);

// A fader block frame: address, length, application, command, 17 bytes.
const unsigned char kFaderFrame[21] = {0x30, 0x12, 0xC7, 0x11, 153, 45, 38, 122, 38, 61, 34,
                                       8,    4,    36,   0,    153, 45, 38, 122, 38, 61};

// What a frame must cost while the display is off: the test of its flag.
void BM_PacketMonitorOffFlagBaseline(benchmark::State& state) {
    std::atomic<bool> display{false};
    for (auto _ : state) {
        if (display.load(std::memory_order_relaxed)) benchmark::DoNotOptimize(kFaderFrame[0]);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PacketMonitorOffFlagBaseline);

void BM_PacketMonitorDisplayOff(benchmark::State& state) {
    PLIO::PLIOChecker checker;
    char prefix[] = "[TX] ";
    for (auto _ : state) benchmark::DoNotOptimize(checker.displayPacket(kFaderFrame, 21, false, false, prefix));
}
BENCHMARK(BM_PacketMonitorDisplayOff);

void BM_PacketMonitorDisplayOn(benchmark::State& state) {
    (void)dbgSetDbgMode(0);
    PLIO::PLIOChecker checker;
    char prefix[] = "[TX] ";
    for (auto _ : state) benchmark::DoNotOptimize(checker.displayPacket(kFaderFrame, 21, true, false, prefix));
    (void)dbgSetDbgMode(1);
}
BENCHMARK(BM_PacketMonitorDisplayOn);

void BM_PacketLineSnprintfBaseline(benchmark::State& state) {
    char line[256];
    const unsigned char* b = kFaderFrame;
    for (auto _ : state) {
        benchmark::DoNotOptimize(snprintf(
            line, sizeof line,
            "%s[%s ][%s ][0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x "
            "0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x 0x%02x ]\n",
            "[TX] ", "FADER ", "SetIndvParm", b[0], b[1], b[2], b[3], b[4], b[5], b[6], b[7], b[8], b[9], b[10], b[11],
            b[12], b[13], b[14], b[15], b[16], b[17], b[18], b[19], b[20]));
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PacketLineSnprintfBaseline);

}  // namespace

BENCHMARK_MAIN();
