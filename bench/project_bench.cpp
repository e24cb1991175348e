// A project of 200 scenes (100 per bank) and 2020 libraries (1000 in each
// bank, 20 Dante patches) beside the current memories: saved into one
// project file, loaded back in full, and its info rewritten (the stored
// file blocks copied as they are). The baseline: zlib's compress2 at level
// 6 and uncompress of the same files' bytes, one call per file.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <zlib.h>

#include <memory>
#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMSFunc/FieldCollection.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "MMSFunc/tests/console_rig.h"
#include "oswrap/oswrap.h"
#include "bench_scratch.h"

namespace {

constexpr unsigned int kSceneBytes = 16 * 1024;
constexpr unsigned int kLibraryBytes = 2 * 1024;
constexpr unsigned int kCurrentBytes = 256 * 1024;

// Asks for the folder on the first call and keeps its path, so the data tree, the store and the
// final removal share one folder.
std::string root() {
    static std::string path;
    if (path.empty()) {
        path = rv8bench::scratchFolder("rv8-project-bench");
    }
    return path;
}

// Bytes shaped like parameter images: mostly small values and zeros.
std::string imageBytes(unsigned int size, unsigned int seed) {
    std::string bytes(size, '\0');
    // The seed alone decides the bytes: unsigned arithmetic wraps at 32 bits, so every run packs
    // the same data.
    uint32_t state = seed * 2654435761u + 1;
    // Each group of four bytes gets a value of 0 to 15, then in about half the groups one of 0 to
    // 127; the other two bytes stay zero.
    for (unsigned int i = 0; i < size; i += 4) {
        state = state * 1103515245u + 12345u;
        bytes[i] = (char)((state >> 16) & 0x0F);
        if (i + 1 < size && (state & 0x100) != 0) bytes[i + 1] = (char)((state >> 24) & 0x7F);
    }
    return bytes;
}

// Writes the data tree, keeps each file's bytes for the zlib baselines and saves the project once,
// so that the load has a file to read whichever benchmarks the filter picks.
struct Project {
    Project() {
        if (oswrap_init() != 0) rv8bench::abortRun();
        (void)MMSFUNC::setConsoleIdentity(&identity);
        const std::string data = root() + "/data";
        // The result of makeDir is ignored because fopen fails if the folder isn't there. With a
        // null f the || stops before fwrite, and a short write counts as a failure too.
        auto put = [this](const std::string& dir, const std::string& name, const std::string& bytes) {
            (void)FILECACHE::FileAccessor::makeDir(dir.c_str());
            FILE* f = fopen((dir + "/" + name).c_str(), "wb");
            if (f == nullptr || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) rv8bench::abortRun();
            fclose(f);
            files.push_back(bytes);
        };
        char name[64];
        unsigned int seed = 0;
        for (const char* bank : {"BankA", "BankB"})
            for (unsigned int i = 0; i < 100; ++i) {
                // seed is read here before the next line raises it: the first scene's name starts
                // with 00000000 but its bytes come from seed 1, and the first name in BankB starts
                // with 00000064. The 32 digits and the ending take 37 of the 64 characters.
                snprintf(name, sizeof name, "%08X0123456789ABCDEF%08X.rv8s", seed, i);
                put(data + "/SceneList/" + bank, name, imageBytes(kSceneBytes, ++seed));
            }
        // seed runs on from the scenes, so the libraries begin at 000000C8 and no two files share
        // a seed. Only Dante starts with D: 1000 + 1000 + 20 = 2020.
        for (const char* bank : {"BankA", "BankB", "Dante"})
            for (unsigned int i = 0; i < (bank[0] == 'D' ? 20u : 1000u); ++i) {
                snprintf(name, sizeof name, "%08X0123456789ABCDEF%08X.rv8p", seed, i);
                put(data + "/Library/" + bank, name, imageBytes(kLibraryBytes, ++seed));
            }
        put(data + "/Current", "CurrentBackupFile.bup", imageBytes(kCurrentBytes, ++seed));
        put(data + "/CurrentList", "CurrentListBackupFile.bup", imageBytes(kSceneBytes, ++seed));
        storage = root() + "/store";
        (void)FILECACHE::FileAccessor::makeDir(storage.c_str());
        // Made once the identity is there: the info field's descriptor and
        // the data folders come from it.
        project.reset(new MMSFUNC::ProjectFile());
        if (project->initialize(fields, storage.c_str()) != 0 ||
            project->pack("Bench.rv8f", "bench", "", nullptr, nullptr, 0, 0) != 0)
            rv8bench::abortRun();
        // Uncompressed bytes of all 2222 files: 200 x 16384 + 2020 x 2048 + 262144 + 16384 =
        // 7692288.
        for (const std::string& f : files) total += f.size();
    }
    // Members are destroyed after this body, so the installed identity pointer is cleared while
    // the identity still exists.
    ~Project() {
        (void)FILECACHE::FileAccessor::remove(root().c_str(), true);
        (void)MMSFUNC::setConsoleIdentity(nullptr);
    }
    consolerig::Identity identity{root() + "/data", false};
    consolerig::NoFields fields;
    std::unique_ptr<MMSFUNC::ProjectFile> project;
    std::string storage;
    std::vector<std::string> files;
    size_t total = 0;
};

// Built on the first call, which each benchmark makes ahead of its timed loop, then shared.
// root()'s string is completed during this construction and so is destroyed after p, which lets
// ~Project() still read the path.
Project& project() {
    static Project p;
    return p;
}

void BM_Baseline_ZlibCompressLevel6(benchmark::State& state) {
    Project& p = project();
    std::vector<unsigned char> out(compressBound(kCurrentBytes));
    for (auto _ : state)
        for (const std::string& f : p.files) {
            // compress2 takes the buffer's room in n and writes the packed length back, so n must
            // be set again for each file.
            uLongf n = (uLongf)out.size();
            benchmark::DoNotOptimize(compress2(out.data(), &n, (const Bytef*)f.data(), (uLong)f.size(), 6));
        }
    state.SetBytesProcessed((int64_t)(state.iterations() * p.total));
}

void BM_Baseline_ZlibUncompress(benchmark::State& state) {
    Project& p = project();
    std::vector<std::vector<unsigned char>> packed;
    for (const std::string& f : p.files) {
        std::vector<unsigned char> out(compressBound((uLong)f.size()));
        uLongf n = (uLongf)out.size();
        if (compress2(out.data(), &n, (const Bytef*)f.data(), (uLong)f.size(), 6) != Z_OK) rv8bench::abortRun();
        // Cut to the packed length, since uncompress is given c.size() as the length of its input.
        out.resize(n);
        packed.push_back(out);
    }
    std::vector<unsigned char> back(kCurrentBytes);
    for (auto _ : state)
        for (const auto& c : packed) {
            uLongf n = (uLongf)back.size();
            benchmark::DoNotOptimize(uncompress(back.data(), &n, c.data(), (uLong)c.size()));
        }
    state.SetBytesProcessed((int64_t)(state.iterations() * p.total));
}

void BM_Project_Save(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state)
        if (p.project->pack("Bench.rv8f", "bench", "", nullptr, nullptr, 0, 0) != 0) state.SkipWithError("save failed");
    state.SetBytesProcessed((int64_t)(state.iterations() * p.total));
}

void BM_Project_FullLoad(benchmark::State& state) {
    Project& p = project();
    for (auto _ : state)
        if (p.project->unpack("Bench.rv8f", nullptr, nullptr, nullptr, 0) != 0) state.SkipWithError("load failed");
    state.SetBytesProcessed((int64_t)(state.iterations() * p.total));
}

void BM_Project_InfoRewrite(benchmark::State& state) {
    Project& p = project();
    // Switches the comment: "b" for 0, "a" for 1, "b" for 2, so within a run each flush follows a
    // change of text.
    unsigned int n = 0;
    for (auto _ : state) {
        (void)p.project->setInfoStringPrm(MMSFUNC::ProjectFile::ADDR_COMMENT, nullptr, 0, (n++ & 1) ? "a" : "b", 0);
        if (p.project->flushToFile(nullptr, 0) != 0) state.SkipWithError("rewrite failed");
    }
    state.SetBytesProcessed((int64_t)(state.iterations() * p.total));
}

}  // namespace

BENCHMARK(BM_Baseline_ZlibCompressLevel6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_ZlibUncompress)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project_Save)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project_FullLoad)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Project_InfoRewrite)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
