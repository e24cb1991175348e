// The MIDI line's receive side: 1 MB of random MIDI messages with real-time
// bytes between them, through the protocol handler's parser into a
// counting receiver, beside a loop that only classifies the same bytes
// (data, real-time, status). The transmit side: the MIDI controller's
// control-change pass after a recall changed 36 fader levels and 36 on
// switches with all 120 events assigned, beside the walk over the same
// changed parameters alone.
#include <benchmark/benchmark.h>

#include <string.h>

#include <vector>

#include <memory>
#include <string>

#include "OrvaneMIDI/OrvaneMIDIController/OrvaneMidiController.h"
#include "OrvaneMIDI/OrvaneMIDIProtocol/OrvaneMidiProtocolHandler.h"
#include "OrvaneMIDI/tests/midi_store.h"
#include "TMS/SystemThread.h"
#include "devctrl/IFacade.h"

namespace {

// Builds the byte stream on the first call and returns the same vector afterwards, so the parser
// and the classifying loop read identical bytes.
const std::vector<unsigned char>& midiLine() {
    static std::vector<unsigned char> line;
    if (!line.empty()) return line;
    uint32_t seed = 2024;
    // A linear congruential step that wraps at 32 bits. The top byte is used because the low bits
    // of such a generator repeat after short periods. The fixed seed gives the same stream in
    // every run.
    auto next = [&seed] { return (seed = seed * 1664525u + 1013904223u) >> 24; };
    // The size is tested before a whole message is added, so the line can end up to two bytes past
    // 1 MB. Throughput is therefore computed from line.size().
    while (line.size() < (1u << 20)) {
        const unsigned int pick = next() % 4;
        const unsigned char channel = (unsigned char)(next() & 0x0F);
        // Every channel message carries its own status byte, so the stream has no running status.
        // The velocity is a fixed 0x40, because a note-on with velocity 0 would mean note-off.
        if (pick == 0) line.insert(line.end(), {(unsigned char)(0x90 | channel), (unsigned char)(next() & 0x7F), 0x40});
        if (pick == 1) line.insert(line.end(), {(unsigned char)(0xB0 | channel), (unsigned char)(next() & 0x7F), (unsigned char)(next() & 0x7F)});
        if (pick == 2) line.insert(line.end(), {(unsigned char)(0xC0 | channel), (unsigned char)(next() & 0x7F)});
        // The clock byte stands between complete messages here, not inside one.
        if (pick == 3) line.push_back(0xF8);
    }
    return line;
}

// Adds up the status bytes besides counting, so that each command delivered is actually read and
// the parser's work has a visible result.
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
            // Adds the byte's value to its class rather than counting it: 0x40 goes to slot 0,
            // 0xF8 to slot 1 and 0x90 to slot 2.
            counts[b < 0x80 ? 0 : realTime ? 1 : 2] += b;
        }
        benchmark::DoNotOptimize(counts);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_ClassifyBytesBaseline)->Unit(benchmark::kMillisecond);

// One thread system for the program; it starts the OS layer itself.
bool startThreadSystem() {
    // Created by the first caller and not deleted, so it lives until the process ends. Later calls
    // only report whether it started.
    static TMS::TMSystem* system = new TMS::TMSystem();
    return system->isStarted();
}

void BM_ParseMegabyteOfMidi(benchmark::State& state) {
    if (!startThreadSystem()) return state.SkipWithError("no thread system");
    const std::vector<unsigned char>& line = midiLine();
    ORVANE::OrvaneMidiProtocolHandler handler;
    CountingReceiver receiver;
    // The receiver is registered before the first buffer goes in, so the messages of all passes
    // reach it.
    handler.entryCallback(receiver);
    handler.changeMidiRxPortNo(0);
    ORVANE::OrvaneMidiBuffer buffer;
    for (auto _ : state) {
        // Cuts the line at fixed sizes without regard to message ends, so a message may begin in
        // one buffer and finish in the next. The handler has to carry its parsing state from call
        // to call.
        for (size_t at = 0; at < line.size(); at += ORVANE::MIDI_BUFFER_SIZE) {
            const size_t n = std::min((size_t)ORVANE::MIDI_BUFFER_SIZE, line.size() - at);
            memcpy(buffer.data, line.data() + at, n);
            // On a short last chunk the bytes beyond n are still those of the chunk before; count
            // marks where the valid ones end.
            buffer.count = (uint32_t)n;
            buffer.statusByte = 0;
            handler.onReceiveCallback(buffer);
        }
    }
    benchmark::DoNotOptimize(receiver.sum);
    // The receiver counts over all iterations, so the division gives the messages of one pass over
    // the line.
    state.counters["messages"] = (double)receiver.count / (double)state.iterations();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)line.size());
}
BENCHMARK(BM_ParseMegabyteOfMidi)->Unit(benchmark::kMillisecond);

// The 36 channels of the control-change rows: level path, on path, event
// channel text and parameter index.
struct BenchChannel {
    const char* level;
    const char* on;
    std::string text;
    unsigned int index;
};

std::vector<BenchChannel> benchChannels() {
    std::vector<BenchChannel> out;
    const struct {
        const char* level;
        const char* on;
        const char* prefix;
        unsigned int count;
        bool stereo;
    } rows[] = {
        {"InputChannel/Fader/Level", "InputChannel/Fader/On", "CH ", 16, false},
        {"StInChannel/Fader/Level", "StInChannel/Fader/On", "ST IN ", 4, true},
        {"FxRtnChannel/Fader/Level", "FxRtnChannel/Fader/On", "FX RTN ", 4, true},
        {"Mix/Fader/Level", "Mix/Fader/On", "MIX ", 6, false},
        {"Matrix/Fader/Level", "Matrix/Fader/On", "MATRIX ", 2, false},
        {"FxBus/Fader/Level", "FxBus/Fader/On", "FX BUS ", 2, false},
        {"Stereo/Fader/Level", "Stereo/Fader/On", "STEREO ", 2, true},
    };
    // The rows add up to 36 channels. In stereo rows two neighbouring indexes share one number in
    // the text: ST IN indexes 0 and 1 both read "ST IN 1", 2 and 3 "ST IN 2", while index still
    // tells them apart.
    for (const auto& r : rows)
        for (unsigned int i = 0; i < r.count; ++i)
            out.push_back({r.level, r.on, r.prefix + std::to_string(r.stereo ? i / 2 + 1 : i + 1), i});
    return out;
}

// Takes the place of the protocol handler on the transmit side. Each command is converted to its
// packet, so that cost stays in the measurement, but nothing is sent.
class BenchTxCount : public ORVANE::IOrvaneMidiHandleApi {
public:
    kerr_t onInitialize() override { return 0; }
    kerr_t onFinalize() override { return 0; }
    kerr_t execMidiRxPackets() override { return 0; }
    kerr_t execMidiTxPackets() override { return 0; }
    kerr_t changeMidiRxPortNo(unsigned int) override { return 0; }
    kerr_t changeMidiTxPortNo(unsigned int) override { return 0; }
    kerr_t setMidiTxPacketData(ORVANE::OrvaneMidiCtrlCommand& command) override {
        unsigned int length = 0;
        // Counts a command only if the conversion returns 0; the buffer size goes along as the
        // converter's limit.
        sent += m_Convert.convertCommandToPacket(command, m_Packet, sizeof m_Packet, length) == 0 ? 1 : 0;
        return 0;
    }
    kerr_t sendDirectMidiTxPacket(ORVANE::OrvaneMidiCtrlCommand&) override { return 0; }
    uint64_t sent = 0;

private:
    ORVANE::OrvaneMidiProtocolConvert_MIDI m_Convert;
    unsigned char m_Packet[8];
};

class BenchMidiController : public ORVANE::OrvaneMidiController {
public:
    explicit BenchMidiController(miditest::MidiStore& store) : m_Store(store) {}

protected:
    // Only fields 0 and 3 have a facade in this store; any other field gives null.
    DeviceControl::IFacade* facadeOf(unsigned int field) const override {
        return field == 0 ? m_Store.facade("Mixing") : field == 3 ? m_Store.facade("Setup") : nullptr;
    }

private:
    // Held by reference, so the store must outlive the controller. The one used here belongs to a
    // function-local static.
    miditest::MidiStore& m_Store;
};

struct BenchTxStore {
    // Declared first, so the thread system is started before the constructor body creates the
    // store.
    bool started = startThreadSystem();
    std::unique_ptr<miditest::MidiStore> store;
    std::vector<BenchChannel> channels = benchChannels();
    bool flip = false;

    BenchTxStore() {
        store.reset(new miditest::MidiStore());
        (void)store->write("Setup", "MIDI/Port/Tx", {0, 0, 0}, KVariant("USB", 16));
        (void)store->write("Setup", "MIDI/Channel/Tx", {0, 0, 0}, KVariant(1u));
        (void)store->write("Setup", "MIDI/ControlChange/Tx", {0, 0, 0}, KVariant(1u));
        // All 120 events: high, low and on of the 36 channels, then the
        // first channels' high parts again.
        for (unsigned int n = 0; n < 120; ++n) {
            // Three events in a row belong to one channel: n = 0 to 2 to channel 0, n = 105 to 107
            // to channel 35. From 108 on the count starts over, so the last 12 events fall on
            // channels 0 to 3, three for each, all with "Fader H".
            const BenchChannel& c = channels[(n % 108) / 3];
            const char* function = n >= 108 ? "Fader H" : n % 3 == 0 ? "Fader H" : n % 3 == 1 ? "Fader L" : "CH ON";
            // The section follows from the start of the level path: the mix, matrix, FX bus and
            // stereo rows are outputs, the rest inputs.
            const char* section = strncmp(c.level, "Mix", 3) == 0 || strncmp(c.level, "Matrix", 6) == 0 ||
                                          strncmp(c.level, "FxBus", 5) == 0 || strncmp(c.level, "Stereo", 6) == 0
                                      ? "Output"
                                      : "Input";
            (void)store->write("Setup", "MIDI/ControlChange/Event/Param", {0, 0, n, 0}, KVariant(function, 31));
            (void)store->write("Setup", "MIDI/ControlChange/Event/Param", {0, 0, n, 1}, KVariant(section, 31));
            (void)store->write("Setup", "MIDI/ControlChange/Event/Param", {0, 0, n, 2}, KVariant(c.text.c_str(), 31));
        }
    }
    // What a recall leaves: every level and on switch changed.
    void recall() {
        // Alternates between two sets of values, -2000 with on and -9600 with off, so each recall
        // writes something different from the one before. Writing the same values again would
        // leave nothing changed to find.
        flip = !flip;
        for (const BenchChannel& c : channels) {
            (void)store->write("Mixing", c.level, {c.index, 0, 0}, KVariant(flip ? -2000 : -9600));
            (void)store->write("Mixing", c.on, {c.index, 0, 0}, KVariant(flip ? 1u : 0u));
        }
    }
};

BenchTxStore& benchTxStore() {
    // Shared by the walk and the controller pass; flip carries on from one benchmark to the next.
    static BenchTxStore store;
    return store;
}

// The level and on paths of the seven channel rows, 14 in all. The address vector and the loop
// that fills it use that number too.
const char* const kBenchRowPaths[] = {
    "InputChannel/Fader/Level", "InputChannel/Fader/On", "StInChannel/Fader/Level", "StInChannel/Fader/On",
    "FxRtnChannel/Fader/Level", "FxRtnChannel/Fader/On", "Mix/Fader/Level", "Mix/Fader/On",
    "Matrix/Fader/Level", "Matrix/Fader/On", "FxBus/Fader/Level", "FxBus/Fader/On",
    "Stereo/Fader/Level", "Stereo/Fader/On",
};

void BM_ChangedParameterWalkBaseline(benchmark::State& state) {
    BenchTxStore& bench = benchTxStore();
    if (!bench.started) return state.SkipWithError("no thread system");
    DeviceControl::IFacade* mixing = bench.store->facade("Mixing");
    std::vector<ORVANE::OrvaneMidiFastAddress> rows(14);
    // Paths are resolved once, before timing, so the walk works on ready addresses. The length
    // passed includes the terminating zero.
    for (unsigned int r = 0; r < 14; ++r)
        (void)mixing->cnvStrToFastAddr(rows[r].levels, &rows[r].depth, 5, nullptr, kBenchRowPaths[r],
                                       (unsigned int)strlen(kBenchRowPaths[r]) + 1);
    uint64_t found = 0;
    for (auto _ : state) {
        // The recall's 72 writes are kept out of the measured time.
        state.PauseTiming();
        bench.recall();
        state.ResumeTiming();
        for (const ORVANE::OrvaneMidiFastAddress& a : rows) {
            unsigned int at[5] = {}, previous[5] = {}, count = 0;
            // The first call has no previous position and starts the search; each later call
            // continues after the position found last. A negative result ends the walk for this
            // address.
            kerr_t r = mixing->getChangedPrmChFast(at, &count, 5, nullptr, a.levels, nullptr, a.depth, 1);
            while (r >= 0) {
                ++found;
                // The position is copied because the next call writes its result into at while it
                // still needs the old one as its starting point.
                memcpy(previous, at, sizeof previous);
                r = mixing->getChangedPrmChFast(at, &count, 5, nullptr, a.levels, previous, a.depth, 1);
            }
        }
    }
    state.counters["changed"] = (double)found / (double)state.iterations();
}
BENCHMARK(BM_ChangedParameterWalkBaseline)->Unit(benchmark::kMicrosecond);

void BM_ControlChangePassAfterRecall(benchmark::State& state) {
    BenchTxStore& bench = benchTxStore();
    if (!bench.started) return state.SkipWithError("no thread system");
    BenchTxCount handler;
    BenchMidiController controller(*bench.store);
    (void)controller.onInitialize(nullptr, &handler);
    (void)controller.onChangeMMSStatus();
    // Setting up the controller may already have sent commands; clearing the count here leaves
    // those of the timed passes.
    handler.sent = 0;
    for (auto _ : state) {
        state.PauseTiming();
        bench.recall();
        // From here only the control-change event is timed, that is, finding the changes, matching
        // them to events and converting the commands.
        state.ResumeTiming();
        (void)controller.onReceiveLocalEvent(ORVANE::MIDI_EVENT_CC_TX);
    }
    state.counters["sent"] = (double)handler.sent / (double)state.iterations();
}
BENCHMARK(BM_ControlChangePassAfterRecall)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
