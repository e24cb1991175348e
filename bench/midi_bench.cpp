// The MIDI line's receive side: 1 MB of random MIDI messages with real-time
// bytes between them, through the protocol handler's parser into a
// counting receiver, beside a loop that only classifies the same bytes
// (data, real-time, status).
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "oswrap/oswrap.h"

namespace {

const std::vector<unsigned char>& midiLine() {
    static std::vector<unsigned char> line;
    if (!line.empty()) return line;
    uint32_t seed = 2024;
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    while (line.size() < (1u << 20)) {
        const unsigned int pick = next() % 4;
        const unsigned char channel = (unsigned char)(next() & 0x0F);
        if (pick == 0) line.insert(line.end(), {(unsigned char)(0x90 | channel), (unsigned char)(next() & 0x7F), 0x40});
        if (pick == 1) line.insert(line.end(), {(unsigned char)(0xB0 | channel), (unsigned char)(next() & 0x7F), (unsigned char)(next() & 0x7F)});
        if (pick == 2) line.insert(line.end(), {(unsigned char)(0xC0 | channel), (unsigned char)(next() & 0x7F)});
        if (pick == 3) line.push_back(0xF8);
    }
    return line;
}

class CountingReceiver : public ORVANE::IOrvaneMidiRecvCallback {
public:
    kerr_t onRecvCallback(const ORVANE::OrvaneMidiCtrlCommand& command) override {
        ++count;
        sum += command.status.statusByte;
        return 0;
    }
    uint64_t count = 0;
    uint64_t sum = 0;
};

void BM_ClassifyBytesBaseline(benchmark::State& state) {
    const std::vector<unsigned char>& line = midiLine();
    uint64_t counts[3] = {0, 0, 0};
    for (auto _ : state) {
        for (unsigned char b : line) {
            const bool realTime = b >= 0xF8;
            counts[b < 0x80 ? 0 : realTime ? 1 : 2] += b;
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_ClassifyBytesBaseline)->Unit(benchmark::kMillisecond);

void BM_ParseMegabyteOfMidi(benchmark::State& state) {
    (void)oswrap_init();
    const std::vector<unsigned char>& line = midiLine();
    ORVANE::OrvaneMidiProtocolHandler handler;
    CountingReceiver receiver;
    handler.entryCallback(receiver);
    handler.changeMidiRxPortNo(0);
    ORVANE::OrvaneMidiBuffer buffer;
    for (auto _ : state) {
        for (size_t at = 0; at < line.size(); at += ORVANE::MIDI_BUFFER_SIZE) {
            const size_t n = std::min((size_t)ORVANE::MIDI_BUFFER_SIZE, line.size() - at);
            memcpy(buffer.data, line.data() + at, n);
            buffer.count = (uint32_t)n;
            buffer.statusByte = 0;
            handler.onReceiveCallback(buffer);
        }
    }
    benchmark::DoNotOptimize(receiver.sum);
    state.counters["messages"] = (double)receiver.count / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_ParseMegabyteOfMidi)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
