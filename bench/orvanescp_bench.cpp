// The sub-address converters run for every SCP get and set and for every
// store change reported to clients: the array scp2mms and mms2scp of each
// converter class on RV8 (channel counts asked of the product table on each
// call), each beside a look-up of the same mapping in a table the converter
// filled beforehand for the product (the least a conversion can cost:
// bounds, one row, five indices). And a whole SCP
// "get MIXER:Current/InCh/Fader/Level 0 0" round trip through the server
// and the console's tables over the installed descriptors (10^4 of them, p50
// and p99 in microseconds), beside the store read it makes (getPrmFast).
#include <benchmark/benchmark.h>

#include <string.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneSCP/OrvaneSCPObjects.h"
#include "OrvaneSCP/OrvaneSCPParameterItemTable.h"
#include "OrvaneSCP/OrvaneSCPPlugins.h"
#include "OrvaneSCP/tests/orvanescp_store.h"
#include "SCP/ScpServer.h"
#include "bench_smoke.h"

namespace {

using namespace ORVANE;
using namespace ORVANE::scpobjects;

struct BenchConverter {
    const char* name;
    // Not owned. The objects pointed to have to outlive the benchmark run, because the pointer is
    // captured at registration and used later.
    SCPMMS::ISubAddressConverter* converter;
    uint32_t candidate;  // a candidate under which (0, 0) is valid
};

// The converter's mapping over its whole X by Y range, worked out once: the
// baseline answers from it what the converter works out on each call.
struct MappingTable {
    // Holds the converter's return code beside the indices, so the baseline can give back a
    // failure as well as a success. A negative code means the pair has no mapping.
    struct Row {
        int32_t rc;
        uint32_t index[5];
    };
    // Both ranges are capped at 256, which limits each table to 65536 entries. Pairs beyond the
    // cap are answered with -1 by the bounds checks in the baselines.
    MappingTable(SCPMMS::ISubAddressConverter* c, uint32_t candidate)
        : xs(std::min<uint32_t>(c->getXNum(candidate), 256)), ys(std::min<uint32_t>(c->getYNum(candidate), 256)) {
        toStore.resize((size_t)xs * ys);
        for (uint32_t x = 0; x < xs; ++x)
            for (uint32_t y = 0; y < ys; ++y) {
                // Rows are laid out with x as the major key and ys as the stride: with ys = 8, the
                // pair (2, 3) is at 2 * 8 + 3 = 19. The look-ups have to use the same formula.
                Row& r = toStore[(size_t)x * ys + y];
                memset(r.index, 0, sizeof r.index);
                // The constant arguments are the same as in benchScp2Mms, so the table holds
                // answers to the very call it is compared with.
                r.rc = c->scp2mms(r.index, 5, 0, x, 1, y, candidate);
            }
        // Back from the store: the (x, y) each store pair of the forward
        // table came from.
        fromStore.assign((size_t)xs * ys, Back{-1, 0, 0});
        for (uint32_t x = 0; x < xs; ++x)
            for (uint32_t y = 0; y < ys; ++y) {
                const Row& r = toStore[(size_t)x * ys + y];
                // Failed conversions and store pairs outside the table are skipped, which keeps
                // the write below within bounds. Their slots keep the -1 set by assign.
                if (r.rc < 0 || r.index[0] >= xs || r.index[1] >= ys) continue;
                // The key is just the first two indices. If several (x, y) pairs lead to the same
                // store pair, the last one in loop order stays.
                fromStore[(size_t)r.index[0] * ys + r.index[1]] = Back{0, x, y};
            }
    }
    struct Back {
        int32_t rc;
        uint32_t x, y;
    };
    uint32_t xs, ys;
    std::vector<Row> toStore;
    std::vector<Back> fromStore;
};

void benchScp2MmsTable(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    // Built before the timed loop, so the cost of filling the table is not measured.
    const MappingTable table(c, candidate);
    uint32_t index[5] = {};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        // Makes the compiler treat x as possibly changed; otherwise the look-up of the constant
        // pair could be worked out once and moved out of the loop.
        benchmark::DoNotOptimize(x);
        int32_t rc = -1;
        // The bounds check belongs to the baseline's cost, as a conversion has to reject
        // sub-addresses out of range.
        if (x < table.xs && y < table.ys) {
            const MappingTable::Row& r = table.toStore[(size_t)x * table.ys + y];
            memcpy(index, r.index, sizeof index);
            rc = r.rc;
        }
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(index);
    }
}

void benchMms2ScpTable(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    const MappingTable table(c, candidate);
    const uint32_t index[5] = {0, 0, 0, 0, 0};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index);
        int32_t rc = -1;
        if (index[0] < table.xs && index[1] < table.ys) {
            const MappingTable::Back& b = table.fromStore[(size_t)index[0] * table.ys + index[1]];
            // Copied before the code is looked at: an unmapped pair yields 0, 0 with -1, and the
            // caller has to go by rc.
            x = b.x;
            y = b.y;
            rc = b.rc;
        }
        benchmark::DoNotOptimize(rc);
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}

void benchScp2Mms(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    uint32_t index[5] = {};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(x);
        // Called through the interface pointer. The result and the index array are both passed to
        // DoNotOptimize so that the work is not dropped as unused.
        benchmark::DoNotOptimize(c->scp2mms(index, 5, 0, x, 1, y, candidate));
        benchmark::DoNotOptimize(index);
    }
}

void benchMms2Scp(benchmark::State& state, SCPMMS::ISubAddressConverter* c, uint32_t candidate) {
    // The store address is all zeros, so the first entry is the one converted back, in line with
    // the (0, 0) used in the forward direction.
    const uint32_t index[5] = {0, 0, 0, 0, 0};
    uint32_t x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(index);
        benchmark::DoNotOptimize(c->mms2scp(x, y, index, 5, 0, 1, candidate));
        benchmark::DoNotOptimize(x);
        benchmark::DoNotOptimize(y);
    }
}

// One session's socket: what the server reads and what it sends.
class BenchSocket : public VCOM::IVCom {
public:
    kerr_t start(uint32_t, VCOM::IVComWakeupFunction&) override { return 0; }
    kerr_t stop() override { return 0; }
    uint32_t getUserId() override { return 0; }
    int32_t numOfConnection() override { return 1; }
    int32_t capacityOfConnection() override { return 10; }
    // The socket is its own session, under id 1 alone. The same id is passed to onAccepted and
    // onReceived.
    IVCom* getSession(int8_t id) override { return id == 1 ? this : nullptr; }
    uint32_t getRemainSendBuff() override { return 1u << 16; }
    bool isConnected() override { return true; }
    // Hands over at most size bytes and keeps the rest for the next call: a 39-byte command read
    // 16 bytes at a time comes out as 16, 16 and 7. With nothing waiting it succeeds with a length
    // of 0.
    kerr_t receive(void* buffer, uint32_t size, uint32_t& length) override {
        length = std::min(size, (uint32_t)incoming.size());
        memcpy(buffer, incoming.data(), length);
        incoming.erase(0, length);
        return 0;
    }
    // Takes the full length at once, so the server has no partial send to resume. The growth of
    // sentBytes is how a benchmark knows an answer was sent.
    kerr_t send(const void*, uint32_t length, uint32_t& taken) override {
        taken = length;
        sentBytes += length;
        return 0;
    }
    kerr_t disconnect() override { return 0; }
    kerr_t runCallback(VCOM::IVComCallback&) override { return 0; }
    std::string incoming;
    size_t sentBytes = 0;
};

// The server is given pointers to the socket, device, model and meters, and the model to the store
// and factors. The server is declared after them, so it is destroyed first; keep that order when
// adding members.
struct BenchConsole {
    BenchConsole() {
        // The chain stops at the first failure, so the model is not started on a bad store and the
        // server is not initialized on a model that failed to start. The benchmarks check ok and
        // skip.
        ok = store.ok &&
             model.start(&store, &factors, nullptr, getExpressionCollection(), getOrvaneScpParameterItemTable(),
                         getOrvaneScpParameterItemTableSize(), getOrvaneScpParameterItemExceptionTable(),
                         getOrvaneScpParameterItemExceptionTableSize()) == 0 &&
             server.initialize(nullptr, &socket, &device, &model, &meters) == 0;
        // Opens session 1 once; the later onReceived calls refer to it.
        server.onAccepted(0, 0, 1);
    }
    orvanescptest::ConsoleStore store;
    OrvaneSCPFactorConverter factors;
    SCPMMS::ScpParameterForMMS model;
    SCP::ScpDeviceController device;
    SCP::ScpMeter meters;
    BenchSocket socket;
    SCP::ScpServer server;
    bool ok = false;
};

BenchConsole& benchConsole() {
    // Built on the first call, which comes from a benchmark body and therefore after main has set
    // the product type. A global object would be built before that.
    static BenchConsole console;
    return console;
}

constexpr int kRoundTrips = 10000;

// Sorts the caller's samples in place. With 10000 samples p50 is element 5000 and p99 element
// 9900; with a single one both are element 0.
void reportPercentiles(benchmark::State& state, std::vector<double>& us) {
    std::sort(us.begin(), us.end());
    if (us.empty()) return;
    state.counters["p50_us"] = us[us.size() / 2];
    state.counters["p99_us"] = us[us.size() * 99 / 100];
}

void BM_StoreReadFaderLevel(benchmark::State& state) {
    BenchConsole& c = benchConsole();
    DeviceControl::IFacade* facade = c.store.getFacade(0);
    const char path[] = "InputChannel/Fader/Level";
    unsigned int fast[5] = {}, levels = 0, index[5] = {};
    // The path is resolved once, outside the loop, so just the read by fast address is timed. The
    // indices stay 0, which reads the first channel, as the SCP command does.
    if (!c.ok || facade->cnvStrToFastAddr(fast, &levels, 5, nullptr, path, (unsigned int)strlen(path)) < 0) {
        state.SkipWithError("no store");
        return;
    }
    std::vector<double> us;
    // Reserved up front so that push_back does not reallocate during the run.
    us.reserve(kRoundTrips);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // A fresh value for each read, so its construction is part of the sample.
        KVariant v;
        unsigned char mark = 0;
        benchmark::DoNotOptimize(facade->getPrmFast(&v, &mark, nullptr, fast, index, levels, 0));
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, us);
}
// The fixed count sets how many samples the percentiles rest on, instead of leaving it to the
// library's own timing.
BENCHMARK(BM_StoreReadFaderLevel)->Iterations(rv8bench::iterations(kRoundTrips));

void BM_ScpGetFaderLevel(benchmark::State& state) {
    BenchConsole& c = benchConsole();
    if (!c.ok) {
        state.SkipWithError("no store");
        return;
    }
    const std::string line = "get MIXER:Current/InCh/Fader/Level 0 0\n";
    std::vector<double> us;
    us.reserve(kRoundTrips);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        // The count before the request; an unchanged count afterwards means that the server sent
        // nothing.
        const size_t before = c.socket.sentBytes;
        c.socket.incoming = line;
        // The answer has to be sent before this call returns, because sentBytes is checked right
        // after it. A later answer would end the run with "no answer".
        c.server.onReceived(0, 1);
        if (c.socket.sentBytes == before) {
            state.SkipWithError("no answer");
            return;
        }
        us.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
    }
    reportPercentiles(state, us);
}
BENCHMARK(BM_ScpGetFaderLevel)->Iterations(rv8bench::iterations(kRoundTrips));

}  // namespace

int main(int argc, char** argv) {
    // The product is set before any converter is asked for its ranges, since the channel counts
    // depend on it; the reset of OrvaneChInfo follows it.
    OrvaneProductInfo::getInstance()->test_SetProductType(PRODUCT_RV8);
    OrvaneChInfo::test_ResetProductType();
    // Static, like the array below, so the pointers stay valid for the benchmarks registered with
    // them.
    static SCPSubAddressConverter_FxBus fxBus;
    static SCPSubAddressConverter_Cue cue;
    static SCPSubAddressConverter_PEQBandParam band;
    static const BenchConverter converters[] = {
        {"Default", &converter_Default, 0},
        {"InputChannel", &converter_InputChannel, 0},
        {"StInChannel", &converter_StInChannel, 0},
        {"FxRtnChannel", &converter_FxRtnChannel, 0},
        {"MixChannel", &converter_MixChannel, 0},
        {"Matrix", &converter_Matrix, 0},
        {"FxBus", &fxBus, 0},
        {"Stereo", &converter_Stereo, 0},
        {"Cue", &cue, 0},
        {"Monitor", &converter_Monitor, 0},
        {"InputChLink", &converter_InputChLink, 0},
        {"PEQBandParam", &band, 0},
        {"DantePort", &converter_DantePort, 0},
        {"InChToFx", &converter_InChToFx, 0},
        {"InChToMix", &converter_InChToMix, 0},
        {"InChToMtrx", &converter_InChToMtrx, 0},
        {"StInChToFx", &converter_StInChToFx, 0},
        {"StInChToMix", &converter_StInChToMix, 0},
        {"StInChToMtrx", &converter_StInChToMtrx, 0},
        {"FxRtnChToFx", &converter_FxRtnChToFx, 0},
        {"FxRtnChToMix", &converter_FxRtnChToMix, 0},
        {"FxRtnChToMtrx", &converter_FxRtnChToMtrx, 0},
        {"MixToMatrix", &converter_MixToMatrix, 0},
        {"StToMtrx", &converter_StToMtrx, 0},
        {"StToFx", &converter_StToFx, 0},
        {"InputChLinkToMix", &converter_InputChLinkToMix, 0},
        {"InputChLinkToMatrix", &converter_InputChLinkToMatrix, 0},
        {"InputChLinkToFx", &converter_InputChLinkToFx, 0},
        {"PEQBandParamMix", &converter_PEQBandParamMix, 0},
        {"PEQBandParamMatrix", &converter_PEQBandParamMatrix, 0},
        {"InChToCue", &converter_InChToCue, 0},
        {"StInChToCue", &converter_StInChToCue, 0},
        {"FxRtnChToCue", &converter_FxRtnChToCue, 0},
        {"MixToCue", &converter_MixToCue, 0},
        {"MtrxToCue", &converter_MtrxToCue, 0},
        {"StToCue", &converter_StToCue, 0},
        {"FxBusToCue", &converter_FxBusToCue, 0},
        {"MixToMonitor", &converter_MixToMonitor, 0},
        {"MtrxToMonitor", &converter_MtrxToMonitor, 0},
        {"StToMonitor", &converter_StToMonitor, 0},
    };
    // Registers four benchmarks for each entry, the two directions with their baselines: 40
    // entries give 160, with names such as BM_Scp2Mms/Default. A new converter needs just a row
    // above, with a candidate under which (0, 0) is valid.
    for (const BenchConverter& c : converters) {
        benchmark::RegisterBenchmark((std::string("BM_Scp2Mms/") + c.name).c_str(), benchScp2Mms, c.converter,
                                     c.candidate);
        benchmark::RegisterBenchmark((std::string("BM_Scp2MmsTableBaseline/") + c.name).c_str(), benchScp2MmsTable,
                                     c.converter, c.candidate);
        benchmark::RegisterBenchmark((std::string("BM_Mms2Scp/") + c.name).c_str(), benchMms2Scp, c.converter,
                                     c.candidate);
        benchmark::RegisterBenchmark((std::string("BM_Mms2ScpTableBaseline/") + c.name).c_str(), benchMms2ScpTable,
                                     c.converter, c.candidate);
    }
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever remains is reported as an error
    // and nothing is run.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
