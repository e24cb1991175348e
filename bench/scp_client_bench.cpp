// The client's receive path: 10^4 "NOTIFY mtr" lines of 150 values each from
// the socket through the client into a meter reporter, beside splitting the
// same lines at blanks and reading the values with strtol.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>

#include "SCP/ScpClient.h"

namespace {

// Times the reading of 10000 meter lines of 477 bytes, once by a plain strtol loop and once by the
// client. For the client, BenchClientSocket plays the connection and serves the text from memory,
// and BenchClientMeters stands at the far end and counts the values that arrive. The client has to
// be initialized, started and connected, in that order, before onReceived sets off the reading.
// The count is checked after every pass, so a run that loses values fails instead of looking fast.
const int kBenchMeterLines = 10000;

const std::string& benchMeterInput() {
    static const std::string text = [] {
        std::string s;
        char value[8];
        for (int i = 0; i < kBenchMeterLines; ++i) {
            s += "NOTIFY mtr MTR:Input level";
            for (int v = 0; v < 150; ++v) {
                snprintf(value, sizeof value, " %02x", (i + v) & 0xFF);
                s += value;
            }
            s += "\n";
        }
        return s;
    }();
    return text;
}

// Hands out the input in socket-sized blocks.
class BenchClientSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 1; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 1; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 100000; }
    bool isConnected() override { return true; }
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        // The last block is cut to what is left. VCOM_MORE is returned as long as bytes remain,
        // and 0 comes together with the final block, not after it.
        length = (uint32_t)std::min<size_t>(size, input->size() - at);
        memcpy(buffer, input->data() + at, length);
        at += length;
        return at < input->size() ? VCOM::VCOM_MORE : 0;
    }
    kerr_t send(const void*, uint32_t length, uint32_t& taken) override {
        taken = length;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    const std::string* input = nullptr;
    size_t at = 0;
};

class BenchClientMeters : public SCP::ScpMeterReporter {
public:
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString&) override {
        index = 0;
        return 0;
    }
    // The method is const in the interface, so the counters it changes are mutable. Only the last
    // value of a report enters the sum, while values_ counts them all.
    int32_t reportMeters(uint8_t, const uint8_t* values, uint32_t count, uint32_t) const override {
        sum += count ? values[count - 1] : 0;
        values_ += count;
        return 0;
    }
    mutable uint64_t sum = 0;
    mutable uint64_t values_ = 0;
};

void BM_StrtolMeterTokens(benchmark::State& state) {
    const std::string& input = benchMeterInput();
    for (auto _ : state) {
        uint64_t sum = 0;
        const char* p = input.c_str();
        while (*p) {
            // Never null here, as every line of the input ends in a newline.
            const char* end = strchr(p, '\n');
            // Skip the answer word, the command, the address and the type.
            int field = 0;
            while (p < end) {
                while (p < end && *p == ' ') ++p;
                if (p >= end) break;
                // The first four words are stepped over; from the fifth on, strtol reads a value
                // and leaves next at the blank or newline behind it.
                if (field++ < 4) {
                    while (p < end && *p != ' ') ++p;
                    continue;
                }
                char* next = nullptr;
                sum += (uint64_t)strtol(p, &next, 16);
                p = next;
            }
            p = end + 1;
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBenchMeterLines);
}

void BM_ScpClientMeterLines(benchmark::State& state) {
    const std::string& input = benchMeterInput();
    BenchClientSocket socket;
    socket.input = &input;
    BenchClientMeters meters;
    SCP::ScpParameter model;
    SCP::ScpDeviceReporter device;
    SCP::ScpClient client;
    if (client.initialize(nullptr, socket, nullptr, device, model, meters) != 0 || client.start(nullptr) != 0 ||
        client.connected(1, 0) != 0) {
        state.SkipWithError("client setup failed");
        return;
    }
    for (auto _ : state) {
        // Rewound for each pass; otherwise the second one would find the input used up.
        socket.at = 0;
        meters.values_ = 0;
        client.onReceived(1, 0);
        // One onReceived call has to take in the whole text, 1500000 values, since no other call
        // follows in the pass.
        if (meters.values_ != 150u * kBenchMeterLines) {
            state.SkipWithError("meter values lost");
            return;
        }
    }
    benchmark::DoNotOptimize(meters.sum);
    state.SetItemsProcessed(state.iterations() * kBenchMeterLines);
}

}  // namespace

BENCHMARK(BM_StrtolMeterTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScpClientMeterLines)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
