// The recorder link's hot paths beside their baselines in the same binary:
// 10 MB of listing and position frames read in splits of 1 to 2048 bytes and
// unframed by the receive step, beside a memcpy of the same reads; a folder
// listing of 151 songs and 5000 or 75000 other files added to a cache that
// already knows 1000 browsed directories, beside push_back of the same
// records into a vector; and the recorder thread's host (recorder lock,
// song-file limit 150) running its receive step run() over the same 10 MB
// from an emptied cache, beside rpp_DecodeSlip of each frame alone, with the
// allocations of position notifications counted (there should be none).
#include <benchmark/benchmark.h>

#include <atomic>
#include <memory>
#include <new>

#include <string.h>

#include <string>
#include <vector>

#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecPlayHost.h"
#include "RecPlay/Core/RecPlayMutex.h"
#include "RecPlay/Core/tests/recplay_port.h"
#include "RecPlay/Core/RecvBuffer.h"
#include "RecPlay/Core/rpp_packet.h"
#include "oswrap/oswrap.h"

std::atomic<long> g_RecPlayBenchAllocs{0};

namespace {

using namespace RecPlay;
typedef std::vector<uint8_t> Bytes;

void appendFrame(Bytes& line, uint8_t kind, uint8_t id, const Bytes& payload) {
    Bytes packet(RPP_HEADER_SIZE + payload.size());
    T_RPP_HEADER h;
    (void)rpp_MakeHeader(&h, kind, id, (uint16_t)payload.size());
    (void)rpp_EncodeHeader(packet.data(), RPP_HEADER_SIZE, &h);
    memcpy(packet.data() + RPP_HEADER_SIZE, payload.data(), payload.size());
    uint8_t frame[RPP_FRAME_MAX];
    uint32_t n = 0;
    (void)rpp_EncodeSlip(frame, sizeof frame, &n, packet.data(), (uint32_t)packet.size());
    line.insert(line.end(), frame, frame + n);
}

const unsigned kListedFiles = 75000;

struct Stream {
    Bytes line;
    std::vector<uint32_t> reads;

    Stream() {
        unsigned i = 0;
        while (line.size() < 10u * 1024 * 1024) {
            // A folder of 75000 files, one in 500 a WAV song, listed while the
            // song position is reported; then the positions alone.
            if (i < kListedFiles) {
                const bool song = i % 500 == 0;
                const std::string name = (song ? "recording_" : "photo_") + std::to_string(i) + (song ? ".wav" : ".jpg");
                Bytes entry = {0, (uint8_t)(song ? RECPLAY_FILE_WAV : RECPLAY_FILE_OTHER), (uint8_t)name.size(), 0};
                entry.insert(entry.end(), name.begin(), name.end());
                entry.insert(entry.end(), 12, 'S');
                const Bytes date = {0x07, 0xE9, 12, 24, 8, 15, 0};
                entry.insert(entry.end(), date.begin(), date.end());
                if (song) {
                    const Bytes media = {5, 0, 'T', 'i', 't', 'l', 'e', 0, 0, 0, 0, 0, 120, 2, 0, 0, 0xBB, 0x80, 24, 0};
                    entry.insert(entry.end(), media.begin(), media.end());
                }
                appendFrame(line, RPP_KIND_REPLY, 0x10, entry);
            }
            ++i;
            appendFrame(line, RPP_KIND_NOTIFY, 0xB1, {(uint8_t)(i >> 8), (uint8_t)i});
        }
        uint32_t seed = 1, total = 0;
        while (total < line.size()) {
            seed = seed * 1103515245u + 12345u;
            const uint32_t n = 1 + (seed >> 8) % 2048;
            reads.push_back(n);
            total += n;
        }
    }
};

const Stream& stream() {
    static Stream s;
    return s;
}

void BM_ReceiveStep(benchmark::State& state) {
    const Stream& s = stream();
    RecvBuffer buffer;
    (void)buffer.init(RPP_RECV_BUFFER_SIZE);
    uint8_t packet[RPP_FRAME_MAX];
    for (auto _ : state) {
        size_t at = 0, packets = 0;
        for (uint32_t want : s.reads) {
            const size_t room = buffer.size() - buffer.pos();
            size_t n = want < room ? want : room;
            if (n > s.line.size() - at) n = s.line.size() - at;
            memcpy(buffer.get(buffer.pos()), &s.line[at], n);
            at += n;
            (void)buffer.add((uint32_t)n);
            // The packets of this read are taken in place; what follows the last
            // one is carried over once.
            uint32_t taken = 0;
            for (;;) {
                uint32_t start = 0, length = 0;
                if (taken == buffer.pos()) break;
                (void)rpp_GetPacketPos(&start, &length, buffer.get(taken), buffer.pos() - taken);
                if (length == 0) break;
                const uint8_t* frame = buffer.get(taken + start);
                taken += start + length;
                uint32_t unframed = 0;
                T_RPP_HEADER h;
                if (rpp_DecodeSlip(packet, sizeof packet, &unframed, frame, length) == RPP_OK &&
                    rpp_DecodeHeader(&h, packet, unframed) == RPP_OK)
                    ++packets;
            }
            if (taken) (void)buffer.swap(taken, buffer.pos() - taken);
            if (buffer.pos() == buffer.size()) (void)buffer.recover();
        }
        benchmark::DoNotOptimize(packets);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.line.size());
}
BENCHMARK(BM_ReceiveStep)->Unit(benchmark::kMillisecond);

// Baseline: the same reads copied into a buffer, nothing looked at.
void BM_ReceiveMemcpyBaseline(benchmark::State& state) {
    const Stream& s = stream();
    std::vector<uint8_t> buffer(RPP_RECV_BUFFER_SIZE);
    for (auto _ : state) {
        size_t at = 0;
        for (uint32_t want : s.reads) {
            size_t n = want;
            if (n > s.line.size() - at) n = s.line.size() - at;
            memcpy(buffer.data(), &s.line[at], n);
            at += n;
            benchmark::ClobberMemory();
        }
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.line.size());
}
BENCHMARK(BM_ReceiveMemcpyBaseline)->Unit(benchmark::kMillisecond);

std::vector<FileInfo> listing(int others) {
    std::vector<FileInfo> records;
    for (int i = 0; i < 151; ++i) {
        FileInfo f;
        f.kind = RECPLAY_FILE_WAV;
        f.name = "song_" + std::to_string(i) + ".wav";
        f.title = f.name;
        f.playTime = 180;
        records.push_back(f);
    }
    for (int i = 0; i < others; ++i) {
        FileInfo f;
        f.kind = RECPLAY_FILE_OTHER;
        f.name = "file_" + std::to_string(i) + ".txt";
        records.push_back(f);
    }
    return records;
}

// Directories browsed earlier: 1000 of 10 records, the cache at its threshold.
void browse(RecPlayData& data) {
    FileInfo f;
    f.kind = RECPLAY_FILE_OTHER;
    for (int d = 0; d < 1000; ++d) {
        const std::string dir = "/browsed_" + std::to_string(d);
        for (int i = 0; i < 10; ++i) {
            f.name = "file_" + std::to_string(i) + ".txt";
            (void)data.addFileInfo(f, dir.c_str(), nullptr);
        }
    }
}

void BM_AddFileInfo(benchmark::State& state) {
    (void)oswrap_init();
    const std::vector<FileInfo> records = listing((int)state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<RecPlayData> data(new RecPlayData(nullptr, 150));
        browse(*data);
        state.ResumeTiming();
        for (const FileInfo& f : records) (void)data->addFileInfo(f, nullptr, nullptr);
        benchmark::DoNotOptimize(data->getFileInfoNum());
        state.PauseTiming();
        data.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)records.size());
}
BENCHMARK(BM_AddFileInfo)->Arg(5000)->Arg(75000)->Unit(benchmark::kMillisecond);

// Baseline: the same records copied into a vector.
void BM_AddFileInfoPushBackBaseline(benchmark::State& state) {
    const std::vector<FileInfo> records = listing((int)state.range(0));
    for (auto _ : state) {
        std::vector<FileInfo> v;
        for (const FileInfo& f : records) v.push_back(f);
        benchmark::DoNotOptimize(v.data());
    }
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)records.size());
}
BENCHMARK(BM_AddFileInfoPushBackBaseline)->Arg(5000)->Arg(75000)->Unit(benchmark::kMillisecond);

// The stream as the board sends it, each read handed to the host by a port.
class StreamPort : public recplaytest::ScriptedPort {
public:
    explicit StreamPort(const Stream& s) : m_Stream(s) {}
    kerr_t receiveRaw(unsigned char* buffer, unsigned int room, unsigned int& received) override {
        received = 0;
        if (m_At >= m_Stream.line.size()) return 0;
        // Reads cut short by the room leave the split list behind the line.
        const size_t want = m_Read < m_Stream.reads.size() ? m_Stream.reads[m_Read++] : (size_t)RPP_RECV_BUFFER_SIZE;
        size_t n = std::min<size_t>({room, want, m_Stream.line.size() - m_At});
        memcpy(buffer, &m_Stream.line[m_At], n);
        m_At += n;
        received = (unsigned int)n;
        return 0;
    }
    bool done() const { return m_At >= m_Stream.line.size(); }
    void rewind() { m_At = m_Read = 0; }

private:
    const Stream& m_Stream;
    size_t m_At = 0, m_Read = 0;
};

// As the recorder thread runs it: the process's kind of host with the
// recorder lock and the console's song-file limit, each pass from an emptied
// cache so that every pass lists the folder afresh.
void BM_HostRun(benchmark::State& state) {
    (void)oswrap_init();
    const Stream& s = stream();
    StreamPort port(s);
    RecPlayMutex mutex;
    ExclusiveRecPlayHost host;
    (void)host.initialize(port, &mutex, 150);
    for (auto _ : state) {
        port.rewind();
        (void)host.clearRecPlayDataCache();
        while (!port.done()) (void)host.run();
        benchmark::DoNotOptimize(host.getRecPlayData()->getFileInfoNum());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.line.size());
    state.counters["records"] = host.getRecPlayData()->getFileInfoNum();
    // Position notifications alone, counted.
    Bytes positions;
    for (unsigned i = 0; i < 1000; ++i) appendFrame(positions, RPP_KIND_NOTIFY, 0xB1, {(uint8_t)(i >> 8), (uint8_t)i});
    recplaytest::ScriptedPort plain;
    RecPlayHost quiet;
    (void)quiet.initialize(plain, nullptr);
    plain.queue(positions);
    const long before = g_RecPlayBenchAllocs.load();
    while (plain.pendingBytes()) (void)quiet.run();
    state.counters["allocs_per_position"] = (double)(g_RecPlayBenchAllocs.load() - before) / 1000.0;
    (void)host.release();
}
BENCHMARK(BM_HostRun)->Unit(benchmark::kMillisecond);

// Baseline: each frame of the stream unframed, nothing else.
void BM_DecodeSlipBaseline(benchmark::State& state) {
    const Stream& s = stream();
    std::vector<std::pair<size_t, uint32_t>> frames;
    for (size_t i = 0, start = 0; i < s.line.size(); ++i) {
        if (s.line[i] == RPP_START) start = i;
        if (s.line[i] == RPP_END) frames.emplace_back(start, (uint32_t)(i + 1 - start));
    }
    uint8_t packet[RPP_FRAME_MAX];
    for (auto _ : state) {
        size_t n = 0;
        for (const auto& f : frames) {
            uint32_t length = 0;
            n += rpp_DecodeSlip(packet, sizeof packet, &length, &s.line[f.first], f.second) == RPP_OK;
        }
        benchmark::DoNotOptimize(n);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)s.line.size());
}
BENCHMARK(BM_DecodeSlipBaseline)->Unit(benchmark::kMillisecond);

}  // namespace

void* operator new(size_t n) {
    ++g_RecPlayBenchAllocs;
    if (void* p = malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { free(p); }
void operator delete(void* p, size_t) noexcept { free(p); }

BENCHMARK_MAIN();
