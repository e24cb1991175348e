// The SCP request path: 10^5 raw "set" lines, and the same requests as JSON
// objects, decoded by the session decoder and read into a "set" command's
// elements, beside splitting the same lines at blanks into std::string_view
// tokens and reading their numbers with std::from_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <string>
#include <string_view>
#include <vector>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpServerCommand.h"

namespace {

// Times three ways of reading the same 100000 requests: raw lines and JSON objects through their
// decoders, and raw lines cut by hand as the baseline. benchInput hands out texts that are ready
// before the timed loops, so a loop only reads memory. One template drives either decoder: it
// feeds in the text and, for each finished request, passes the key and data tables to a
// BenchSetCommand, whose x and param go into a sum that keeps the work from being optimised away.
const int kBenchLines = 100000;

class BenchSetCommand : public SCP::ScpServerCommand {
public:
    // The elements are registered by address, so the command holds pointers into itself. They are
    // appended in the order of a raw line's words: address, x, y, param.
    BenchSetCommand() {
        (void)m_command.set("set");
        (void)m_elements.append(&address, 0x03);
        (void)m_elements.append(&x, 0x03);
        (void)m_elements.append(&y, 0x03);
        (void)m_elements.append(&param, 0x03);
    }
    SCP::ScpElementAlNum address{"address"};
    SCP::ScpElementInteger x{"x"};
    SCP::ScpElementInteger y{"y"};
    SCP::ScpElementParameter param{"param"};
};

// The first call builds both texts, whichever is asked for; later calls only pick one.
const std::string& benchInput(bool json) {
    static const std::string raw = [] {
        std::string s;
        // The remainder keeps the sign of -i, so levels run from 0 down to -13799 and start over:
        // i = 13801 gives x 49 and level -1.
        for (int i = 0; i < kBenchLines; ++i)
            s += "set MIXER:Current/InCh/Fader/Level " + std::to_string(i % 72) + " 0 " + std::to_string(-i % 13800) +
                 "\n";
        return s;
    }();
    static const std::string object = [] {
        std::string s;
        for (int i = 0; i < kBenchLines; ++i)
            s += "{\"command\":\"set\",\"address\":\"MIXER:Current/InCh/Fader/Level\",\"x\":" + std::to_string(i % 72) +
                 ",\"y\":0,\"param\":" + std::to_string(-i % 13800) + "}\n";
        return s;
    }();
    return json ? object : raw;
}

template <class Decoder>
void BM_ScpDecodeIntoElements(benchmark::State& state, bool json) {
    const std::string& input = benchInput(json);
    Decoder decoder;
    BenchSetCommand command;
    for (auto _ : state) {
        const uint8_t* p = reinterpret_cast<const uint8_t*>(input.data());
        uint32_t left = (uint32_t)input.size();
        long sum = 0;
        while (left > 0) {
            uint32_t used = 0;
            const int32_t r = decoder.decode(p, left, used);
            p += used;
            left -= used;
            // Results other than 3 skip clearAll, so what the decoder has gathered stays while
            // reading goes on at the next unread byte.
            if (r != 3) continue;
            if (decoder.getDataTable().count() > 0 &&
                command.decode(decoder.getKeyTable(), decoder.getDataTable()) == 0)
                sum += command.x.get() + command.param.get().toInt32();
            decoder.clearAll();
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBenchLines);
}

void BM_ScpRawSetLines(benchmark::State& state) { BM_ScpDecodeIntoElements<SCP::ScpDecoderRAW>(state, false); }
void BM_ScpJsonSetObjects(benchmark::State& state) { BM_ScpDecodeIntoElements<SCP::ScpDecoderJSON>(state, true); }

// Baseline: the raw lines cut at blanks, the numbers read.
void BM_StringViewSplit(benchmark::State& state) {
    const std::string& input = benchInput(false);
    std::vector<std::string_view> tokens;
    // clear() keeps the capacity, so the timed loop does not allocate for tokens.
    tokens.reserve(64);
    for (auto _ : state) {
        std::string_view rest(input);
        long sum = 0;
        while (!rest.empty()) {
            const size_t end = rest.find('\n');
            std::string_view line = rest.substr(0, end);
            rest.remove_prefix(end == std::string_view::npos ? rest.size() : end + 1);
            tokens.clear();
            while (!line.empty()) {
                const size_t blank = line.find(' ');
                // A blank at position 0 means an empty word, which is dropped.
                if (blank != 0) tokens.push_back(line.substr(0, blank));
                line.remove_prefix(blank == std::string_view::npos ? line.size() : blank + 1);
            }
            // Word 2 is x and word 4 the level; from_chars leaves the 0 in place if no number is
            // found.
            if (tokens.size() == 5) {
                int x = 0, v = 0;
                std::from_chars(tokens[2].data(), tokens[2].data() + tokens[2].size(), x);
                std::from_chars(tokens[4].data(), tokens[4].data() + tokens[4].size(), v);
                sum += x + v;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kBenchLines);
}

}  // namespace

BENCHMARK(BM_StringViewSplit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScpRawSetLines)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ScpJsonSetObjects)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
