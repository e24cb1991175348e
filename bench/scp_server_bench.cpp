// The server's request path: 10 sessions each pipelining 10^4 "scpmode" lines
// in reads of up to 1500 bytes through the receive loop, decode, dispatch and
// answer, beside cutting the same lines at blanks and answering each with
// snprintf into a buffer. The dirty check: the console changes 0, 1 or 500
// channels and one pass of the parameter model finds them and notifies 10
// sessions, beside reading the same changes with getChangedPrmChFast alone.
// The parameter words: 10^3 "get" lines of 200 values and 10^4 "set" round
// trips through one session, beside snprintf of the same replies.
#include <benchmark/benchmark.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "SCP/ScpServer.h"
#include "SCPMMS/tests/scpmms_fixture.h"

namespace {

// Measures the server from received bytes to sent answers, and the parameter model's search for
// changed values, each beside a plain baseline doing comparable work. BenchSocket stands for the
// listening side and hands out BenchChild objects as sessions; a child serves its input text from
// memory and only counts the bytes sent. A request benchmark initializes the server, accepts its
// sessions, then for each pass rewinds the children and calls onReceived. The dirty check feeds no
// text: it writes to a store and lets the model look for the changes. The texts are built once and
// shared, so the children only point at them.
const int kBenchSessions = 10;
const int kBenchLines = 10000;

class BenchChild : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 0; }
    IVCom* getSession(int8_t) override { return this; }
    uint32_t getRemainSendBuff() override { return 1u << 30; }
    bool isConnected() override { return true; }
    // Needs input to be set first. Each call copies at most size bytes and moves pos on; VCOM_MORE
    // tells the caller that more is waiting, and the block that empties the input returns 0.
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = (uint32_t)std::min<size_t>(size, input->size() - pos);
        memcpy(buffer, input->data() + pos, length);
        pos += length;
        return pos < input->size() ? VCOM::VCOM_MORE : 0;
    }
    // Takes the whole length at once, so a sender never has to wait or send a rest; the bytes
    // themselves are dropped.
    kerr_t send(const void*, uint32_t length, uint32_t& taken) override {
        taken = length;
        sentBytes += length;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    const std::string* input = nullptr;
    size_t pos = 0;
    size_t sentBytes = 0;
};

class BenchSocket : public BenchChild {
public:
    int32_t capacityOfConnection() override { return kBenchSessions; }
    // Session ids start at 1 and the array at 0: id 1 is children[0], id 10 is children[9]. Ids
    // outside 1 to 10 get null.
    IVCom* getSession(int8_t id) override { return id >= 1 && id <= kBenchSessions ? &children[id - 1] : nullptr; }
    BenchChild children[kBenchSessions];
};

class BenchMeters : public SCP::ScpMeter {
public:
    uint32_t getAddressNum() override { return 1; }
};

// Four requests in turn, 89 bytes for each group of four, so a session's text is 222500 bytes and
// takes many reads to empty.
const std::string& benchLines() {
    static const std::string lines = [] {
        const char* words[] = {"scpmode resolution 1000\n", "scpmode encoding utf8\n", "scpmode sstype index\n",
                               "scpmode valuetype raw\n"};
        std::string s;
        for (int i = 0; i < kBenchLines; ++i) s += words[i % 4];
        return s;
    }();
    return lines;
}

void BM_ServerPipelinedScpmode(benchmark::State& state) {
    SCP::ScpServer server;
    BenchSocket socket;
    SCP::ScpParameter parameter;
    BenchMeters meters;
    if (server.initialize(nullptr, &socket, nullptr, &parameter, &meters) != 0) {
        state.SkipWithError("initialize");
        return;
    }
    // The sessions are accepted once, outside the timing; each pass then reuses them with whatever
    // state the server has kept for them.
    for (int8_t id = 1; id <= kBenchSessions; ++id) server.onAccepted(0, 0, id);
    size_t sent = 0;
    for (auto _ : state) {
        for (int8_t id = 1; id <= kBenchSessions; ++id) {
            BenchChild& c = socket.children[id - 1];
            // Each session gets the same text from its start. sentBytes goes back to 0 because it
            // is added to the total after every call; without that, earlier passes would be
            // counted again.
            c.input = &benchLines();
            c.pos = 0;
            c.sentBytes = 0;
            // One call per session and pass: the item count below holds only if the server reads
            // on while receive returns VCOM_MORE.
            server.onReceived(0, id);
            sent += c.sentBytes;
        }
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kBenchSessions * kBenchLines);
}

// Baseline: the same lines cut at blanks and answered with snprintf.
void BM_SplitAndSnprintf(benchmark::State& state) {
    const std::string& input = benchLines();
    char answer[1000];
    size_t sent = 0;
    for (auto _ : state) {
        for (int s = 0; s < kBenchSessions; ++s) {
            std::string_view rest(input);
            while (!rest.empty()) {
                const size_t end = rest.find('\n');
                std::string_view line = rest.substr(0, end);
                rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
                std::string_view tokens[3];
                int n = 0;
                while (!line.empty() && n < 3) {
                    const size_t blank = line.find(' ');
                    // When no blank is left, substr takes the rest of the line. The input has
                    // exactly three words per line with single blanks, so the three tokens are
                    // always filled.
                    tokens[n++] = line.substr(0, blank);
                    line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
                }
                // The tokens are views into the text without a closing zero, so their lengths are
                // passed along with %.*s.
                sent += (size_t)snprintf(answer, sizeof answer, "OK %.*s %.*s %.*s\n", (int)tokens[0].size(),
                                         tokens[0].data(), (int)tokens[1].size(), tokens[1].data(),
                                         (int)tokens[2].size(), tokens[2].data());
            }
        }
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kBenchSessions * kBenchLines);
}

const int kBenchGets = 1000;
const int kBenchSets = 10000;

// "P:Wide" (200 x 1) and "P:Four" (4 x 1) from plain arrays.
class BenchTableParameters : public SCP::ScpParameter {
public:
    // A nonzero compare counts as a match. An unknown address gives a negative result and leaves
    // index as it was.
    int32_t getIndexFromAddress(uint32_t& index, const SCP::ScpString& address) override {
        if (address.compare(0, "P:Wide", 1)) index = 0;
        else if (address.compare(0, "P:Four", 1)) index = 1;
        else return (int32_t)0x80000005;
        return 0;
    }
    int32_t getAddress(SCP::ScpString& address, uint32_t index) override {
        return address.assignLatin1(index == 0 ? "P:Wide" : "P:Four");
    }
    // These sizes are the bounds of the arrays below: 200 channels for index 0 and 4 for index 1,
    // one row each.
    int32_t getAttrib(SCP::ScpAddressAttrib& attrib, uint32_t index) override {
        attrib.clear();
        attrib.xnum = index == 0 ? 200 : 4;
        attrib.ynum = 1;
        return 0;
    }
    int32_t getValue(KVariant& value, uint8_t, uint32_t index, uint32_t x, uint32_t) override {
        // The remainder keeps the read inside the array for whatever x is asked: x = 205 reads
        // wide[5].
        value = index == 0 ? wide[x % 200] : four[x % 4];
        return 0;
    }
    int32_t getText(SCP::ScpString& text, uint8_t, uint32_t index, uint32_t x, uint32_t) override {
        char buffer[16];
        // The same number as getValue gives, as decimal text; the longest int needs 11 characters
        // and the closing zero, which fits in 16.
        snprintf(buffer, sizeof buffer, "%d", index == 0 ? wide[x % 200] : four[x % 4]);
        return text.assignLatin1(buffer);
    }
    int32_t setValue(uint8_t, uint32_t index, uint32_t x, uint32_t, const KVariant& value) override {
        // Only P:Four takes values. A write to P:Wide also returns 0 but changes nothing, so its
        // replies stay the same length from pass to pass.
        if (index == 1) four[x % 4] = value.toInt32();
        return 0;
    }
    int wide[200] = {};
    int four[4] = {};
};

const std::string& benchGetLines() {
    static const std::string lines = [] {
        std::string s;
        for (int i = 0; i < kBenchGets; ++i) s += "get P:Wide all 0\n";
        return s;
    }();
    return lines;
}

const std::string& benchSetLines() {
    static const std::string lines = [] {
        std::string s;
        // Goes round the four channels with a rising value: i = 5 gives "set P:Four 1 0 5", and
        // channel 1 is next written with 9.
        for (int i = 0; i < kBenchSets; ++i) s += "set P:Four " + std::to_string(i % 4) + " 0 " + std::to_string(i) + "\n";
        return s;
    }();
    return lines;
}

// Shared by the get and set benchmarks. The lines are only pointed at, so they must outlive the
// run, as the static texts do; count must be the number of lines in them, since the item rate is
// worked out from it.
void benchServeOneSession(benchmark::State& state, const std::string& lines, int count) {
    SCP::ScpServer server;
    BenchSocket socket;
    BenchTableParameters parameter;
    // Values from -1000 to 6363, so signs and different digit counts occur. The snprintf baseline
    // fills its array by the same formula; change both together or the replies no longer compare.
    for (int i = 0; i < 200; ++i) parameter.wide[i] = i * 37 - 1000;
    BenchMeters meters;
    if (server.initialize(nullptr, &socket, nullptr, &parameter, &meters) != 0) {
        state.SkipWithError("initialize");
        return;
    }
    server.onAccepted(0, 0, 1);
    size_t sent = 0;
    for (auto _ : state) {
        BenchChild& c = socket.children[0];
        c.input = &lines;
        c.pos = 0;
        c.sentBytes = 0;
        server.onReceived(0, 1);
        sent += c.sentBytes;
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * count);
    // Bytes are those of the answers alone; the request text is not counted.
    state.SetBytesProcessed((int64_t)sent);
}

void BM_ServerGet200Values(benchmark::State& state) { benchServeOneSession(state, benchGetLines(), kBenchGets); }

// Baseline: the same replies written with snprintf, value by value.
void BM_Get200ValuesSnprintf(benchmark::State& state) {
    int wide[200];
    for (int i = 0; i < 200; ++i) wide[i] = i * 37 - 1000;
    char answer[4096];
    size_t sent = 0;
    for (auto _ : state) {
        for (int l = 0; l < kBenchGets; ++l) {
            int n = snprintf(answer, sizeof answer, "OK get P:Wide all 0");
            // Each piece is written at the end of the last one. The longest value, " -1000", takes
            // 6 characters, so a reply stays below 1300 bytes; if n could pass 4096, the size left
            // would wrap round to a huge number.
            for (int x = 0; x < 200; ++x) n += snprintf(answer + n, sizeof answer - (size_t)n, " %d", wide[x]);
            n += snprintf(answer + n, sizeof answer - (size_t)n, "\n");
            sent += (size_t)n;
        }
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kBenchGets);
    state.SetBytesProcessed((int64_t)sent);
}

void BM_ServerSetRoundTrips(benchmark::State& state) { benchServeOneSession(state, benchSetLines(), kBenchSets); }

// Baseline: each set line cut at blanks, its value parsed and the reply
// written with snprintf.
void BM_SetRoundTripsSnprintf(benchmark::State& state) {
    const std::string& input = benchSetLines();
    char answer[256];
    size_t sent = 0;
    for (auto _ : state) {
        std::string_view rest(input);
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            std::string_view tokens[5];
            int n = 0;
            while (!line.empty() && n < 5) {
                const size_t blank = line.find(' ');
                tokens[n++] = line.substr(0, blank);
                line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
            }
            // atoi needs a closing zero, which a view into the middle of the text does not have,
            // hence the copy into a string.
            const int value = atoi(std::string(tokens[4]).c_str());
            // The value goes out twice, as a number and as quoted text: the line for 5 is answered
            // with OK set P:Four 1 0 5 "5".
            sent += (size_t)snprintf(answer, sizeof answer, "OK set %.*s %.*s %.*s %d \"%d\"\n", (int)tokens[1].size(),
                                     tokens[1].data(), (int)tokens[2].size(), tokens[2].data(), (int)tokens[3].size(),
                                     tokens[3].data(), value, value);
        }
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kBenchSets);
    state.SetBytesProcessed((int64_t)sent);
}

// The console's writes of one round: `changed` channels of "Wide", each to a
// value it did not hold.
void benchConsoleWrites(scpmmstest::TestStore& store, int changed, int round) {
    // The round has to grow by one per call for the values to alternate: channel 3 gets 20 in
    // round 0, 10 in round 1, then 20 again. Neighbouring channels differ within a round.
    for (int ch = 0; ch < changed; ++ch) (void)store.write("Wide", (uint32_t)ch, (round + ch) % 2 == 0 ? 10 : 20);
}

void BM_CheckDirty(benchmark::State& state) {
    const int changed = (int)state.range(0);
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
    scpmmstest::TestStore store(SCPMMS_FIXTURE_DIR);
    scpmmstest::IndexConverter converter(0, 512);
    // Each row ties an address seen by sessions to a name in the store. The writes go to "Wide",
    // so "TEST:Level" is a row the pass finds unchanged.
    const SCPMMS::ParameterItem rows[] = {
        {"TEST:Level", "Level", 0, 5, 0, 1u << 6, nullptr, &converter, nullptr},
        {"TEST:Wide", "Wide", 0, 5, 0, 1u << 6, nullptr, &converter, nullptr},
    };
    SCPMMS::ScpParameterForMMS model;
    SCP::ScpServer server;
    BenchSocket socket;
    BenchMeters meters;
    // The order matters: the store is tested first because the model is started on its facades,
    // and a failure stops the chain before the next step.
    if (!store.ok || server.initialize(nullptr, &socket, nullptr, &model, &meters) != 0 ||
        model.start(&store.facades, &store.factors, nullptr, &store.expressions, rows, 2, nullptr, 0) != 0) {
        state.SkipWithError("setup");
        return;
    }
    (void)model.initialize(&server);
    for (int8_t id = 1; id <= kBenchSessions; ++id) server.onAccepted(0, 0, id);
    int round = 0;
    uint32_t found = 0;
    for (auto _ : state) {
        // The writes are inside the timing here and in the baseline, so the difference between the
        // two is the cost of the model's pass and not of the writing.
        benchConsoleWrites(store, changed, round++);
        uint32_t count = 0;
        if (model.checkDirty(count) != 0) state.SkipWithError("output full");
        found += count;
    }
    benchmark::DoNotOptimize(found);
    // With 0 changes a pass counts as one item; otherwise the rate is per changed channel.
    state.SetItemsProcessed(state.iterations() * (changed > 0 ? changed : 1));
}

// Baseline: the same writes, and their changed channels read out of the store.
void BM_GetChangedPrmChFastAlone(benchmark::State& state) {
    const int changed = (int)state.range(0);
    scpmmstest::TestStore store(SCPMMS_FIXTURE_DIR);
    unsigned int fast[5] = {};
    unsigned int levels = 0;
    // Turns the name into the address form once, before the timing; 5 is the room in fast, 4 the
    // length of "Wide", and levels receives how much of the array is used.
    if (!store.ok || store.facades.facade->cnvStrToFastAddr(fast, &levels, 5, nullptr, "Wide", 4) < 0) {
        state.SkipWithError("setup");
        return;
    }
    int round = 0;
    uint32_t found = 0;
    for (auto _ : state) {
        benchConsoleWrites(store, changed, round++);
        // Both are zeroed for every pass but carried from call to call within it.
        unsigned int channel[5] = {};
        unsigned int count = 0;
        // Each result of 0 or more is one changed channel, and the first negative one ends the
        // pass, so a pass that finds nothing costs a single call.
        while (store.facades.facade->getChangedPrmChFast(channel, &count, 5, nullptr, fast, nullptr, levels, 1) >= 0)
            ++found;
    }
    benchmark::DoNotOptimize(found);
    state.SetItemsProcessed(state.iterations() * (changed > 0 ? changed : 1));
}

}  // namespace

// Each baseline is registered just before the benchmark it belongs to, so the two stand together
// in the report. The dirty checks set no unit and are shown in the library's default, nanoseconds.
BENCHMARK(BM_GetChangedPrmChFastAlone)->Arg(0)->Arg(1)->Arg(500);
BENCHMARK(BM_CheckDirty)->Arg(0)->Arg(1)->Arg(500);
BENCHMARK(BM_SplitAndSnprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerPipelinedScpmode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Get200ValuesSnprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerGet200Values)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SetRoundTripsSnprintf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ServerSetRoundTrips)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
