// The OSC server's notification path for one check of 1000 changed
// parameters reaching 4 keep-alive clients (2 raw, 2 normalized): the "set"
// message built once and shared by the raw clients, a "setn" for each
// normalized one, and every client's queue packed into bundles of at most
// 1472 bytes; beside oscpack encoding the same 4000 messages, each alone.
#include <benchmark/benchmark.h>

#include <deque>
#include <string>
#include <vector>

#include "OSCServer/OscCore/OscPacket.h"
#include "OSCServer/OscCore/OscServerNotification.h"
#include "OSCServer/OscCore/OscSessionData.h"
#include "osc/OscOutboundPacketStream.h"

namespace {

// With 4 clients this makes the 4000 messages of one iteration in both benchmarks.
constexpr uint32_t kOscBenchChanges = 1000;

// A fader level on 72 channels: raw value, ratio and text.
class BenchParameter : public KOSC::OscParameter {
public:
    int32_t getAddress(std::string& out, uint32_t) override {
        out = "MIXER:Current/InCh/Fader/Level";
        return 0;
    }
    int32_t getValue(KOSC::OscArgs& values, uint8_t, uint32_t, uint32_t x, uint32_t) override {
        // The value follows the channel, -1000 for x = 0 down to -1071 for x = 71, so messages for
        // different channels differ.
        values.push_back(KVariant(-1000 - (int)x));
        return 0;
    }
    int32_t getRatio(KOSC::OscArgs& values, uint32_t resolution, uint8_t, uint32_t, uint32_t x, uint32_t) override {
        // Stays below resolution, which must not be 0. The normalized sessions set 100, so channel
        // 71 gives 71.
        values.push_back(KVariant((unsigned)(x % resolution)));
        return 0;
    }
    int32_t getText(KOSC::OscArgs& values, uint8_t, uint32_t, uint32_t, uint32_t) override {
        values.push_back(KVariant("-10.00", 1023));
        return 0;
    }
};

// The change targets hold pointers to the session and queue, so a client must not move once its
// target is set.
struct BenchClient {
    KOSC::OscSessionData session;
    std::deque<KOSC::OscMessageData> queue;
    bool raw = true;
};

void BM_OscNotifyFourClientsBundled(benchmark::State& state) {
    BenchParameter parameter;
    BenchClient clients[4];
    for (int i = 0; i < 4; ++i) {
        clients[i].session.initialize(1);
        clients[i].raw = i < 2;
        if (!clients[i].raw) {
            // Just clients 2 and 3 are switched to normalized values; the first two keep what
            // initialize gave them.
            clients[i].session.setValueType(KOSC::OSC_VALUE_NORMALIZED);
            clients[i].session.setResolution(100);
        }
    }
    KOSC::OscChangeTarget targets[4];
    for (int i = 0; i < 4; ++i) targets[i] = {&clients[i].session, &clients[i].queue, clients[i].raw};
    char buffer[KOSC::OSC_DATAGRAM_MAX];
    size_t datagrams = 0, bytes = 0;
    for (auto _ : state) {
        // Spreads the changes over 72 columns: n = 999 becomes x = 63, y = 13. Queues are filled
        // for the whole check before any is packed, which gives the packer many messages to
        // bundle.
        for (uint32_t n = 0; n < kOscBenchChanges; ++n)
            KOSC::oscQueueChange(1, &parameter, 0, n % 72, n / 72, KOSC::NETWORK_ORIGIN_1, targets, 4);
        for (BenchClient& c : clients) {
            while (!c.queue.empty()) {
                uint32_t dropped = 0;
                const size_t length = KOSC::oscPackQueue(c.queue, buffer, sizeof buffer, dropped);
                // Zero means no datagram was made; leaving the loop here keeps a queue that does
                // not shrink from spinning forever.
                if (length == 0) break;
                ++datagrams;
                bytes += length;
                benchmark::DoNotOptimize(buffer);
            }
        }
    }
    // The totals run over all iterations, and kAvgIterations divides them to give the figure for
    // one check.
    state.counters["datagrams"] = benchmark::Counter((double)datagrams, benchmark::Counter::kAvgIterations);
    state.counters["bytes"] = benchmark::Counter((double)bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OscNotifyFourClientsBundled)->Unit(benchmark::kMicrosecond);

// Baseline: the same 4000 messages, each encoded by oscpack alone.
void BM_OscpackEncodeEachAlone(benchmark::State& state) {
    char buffer[KOSC::OSC_DATAGRAM_MAX];
    size_t bytes = 0;
    for (auto _ : state) {
        for (uint32_t n = 0; n < kOscBenchChanges; ++n) {
            const uint32_t x = n % 72, y = n / 72;
            // Addresses count from 1, so n = 999 gives "/64/14".
            const std::string at = "/" + std::to_string(x + 1) + "/" + std::to_string(y + 1);
            for (int c = 0; c < 4; ++c) {
                // A new stream for each message writes from the start of the buffer again, so
                // messages are not joined together.
                osc::OutboundPacketStream s(buffer, sizeof buffer);
                // The same split as above, two raw and two normalized: for x = 63 the raw message
                // carries -1063 and the normalized one 63. The address is built and encoded anew
                // for each client, with nothing shared.
                if (c < 2)
                    s << osc::BeginMessage(("/kosc:notify/set/MIXER:Current/InCh/Fader/Level" + at).c_str())
                      << (osc::int32)(-1000 - (int)x) << "-10.00" << osc::EndMessage;
                else
                    s << osc::BeginMessage(("/kosc:notify/setn/MIXER:Current/InCh/Fader/Level" + at).c_str())
                      << (osc::int64)(x % 100) << "-10.00" << osc::EndMessage;
                bytes += s.Size();
                benchmark::DoNotOptimize(buffer);
            }
        }
    }
    state.counters["bytes"] = benchmark::Counter((double)bytes, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_OscpackEncodeEachAlone)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
