// Packing and unpacking a 20 MB folder tree as an archive, beside zlib's
// compress2/uncompress of the same bytes at the same level: the ratio is what
// the container format, the 1024-byte streaming and the files cost.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "FileCache/ArchiveFile.h"

namespace {

const unsigned kFiles = 40;
const size_t kFileSize = 512 * 1024;    // 40 x 512 KiB = 20 MiB

int removeOne(const char* path, const struct stat*, int, struct FTW*) {
    remove(path);
    return 0;
}

void removeTree(const std::string& dir) { nftw(dir.c_str(), removeOne, 16, FTW_PHYS | FTW_DEPTH); }

// Text-like bytes from a small vocabulary, so deflate has work to do.
std::vector<unsigned char> fileBytes(unsigned seed) {
    static const char* words[] = {"fader ", "scene ", "channel ", "gain ", "-12.5dB ", "MIX ",
                                  "\n", "recall ", "0x3F ", "library "};
    std::mt19937 rng(seed);
    std::vector<unsigned char> b;
    b.reserve(kFileSize);
    while (b.size() < kFileSize) {
        if (rng() % 8 == 0) b.push_back((unsigned char)rng());
        const char* w = words[rng() % 10];
        while (*w && b.size() < kFileSize) b.push_back((unsigned char)*w++);
    }
    return b;
}

struct Tree {
    std::string root;    // holds tree/, the archives and the unpack targets
    std::vector<unsigned char> all;    // every file's bytes, one after the other

    Tree() {
        char tmpl[] = "/tmp/container-bench-XXXXXX";
        if (mkdtemp(tmpl) == nullptr) abort();
        root = tmpl;
        const std::string tree = root + "/tree";
        mkdir(tree.c_str(), 0755);
        for (unsigned i = 0; i < kFiles; ++i) {
            const std::string dir = tree + "/d" + std::to_string(i % 4);
            mkdir(dir.c_str(), 0755);
            const std::vector<unsigned char> bytes = fileBytes(i);
            FILE* f = fopen((dir + "/f" + std::to_string(i)).c_str(), "wb");
            if (f == nullptr || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) abort();
            fclose(f);
            all.insert(all.end(), bytes.begin(), bytes.end());
        }
    }
    ~Tree() { removeTree(root); }
};

Tree& tree() {
    static Tree t;
    return t;
}

std::string packed(int level) {
    Tree& t = tree();
    const std::string name = "archive-" + std::to_string(level);
    FILECACHE::ArchiveFile a;
    a.initialize((t.root + "/tree").c_str());
    a.addAllChildren();
    if (a.pack(t.root.c_str(), name.c_str(), "RV8", 0x56010000, level, 0x5A, nullptr, nullptr) != 0)
        abort();
    return name;
}

void BM_Pack(benchmark::State& state) {
    const int level = (int)state.range(0);
    // The tree is made once, outside the timed loop of whichever case runs first.
    const size_t bytes = tree().all.size();
    for (auto _ : state) benchmark::DoNotOptimize(packed(level));
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)bytes);
}

void BM_Unpack(benchmark::State& state) {
    const int level = (int)state.range(0);
    Tree& t = tree();
    const std::string name = packed(level);
    const std::string target = t.root + "/out";
    for (auto _ : state) {
        FILECACHE::ArchiveFile a;
        if (a.load(t.root.c_str(), name.c_str(), "RV8", 0) != 0) abort();
        if (a.unpack(target.c_str(), nullptr, nullptr) != 0) abort();
        state.PauseTiming();
        removeTree(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)t.all.size());
}

void BM_Compress2Baseline(benchmark::State& state) {
    const auto& all = tree().all;
    std::vector<unsigned char> out(compressBound(all.size()));
    for (auto _ : state) {
        uLongf n = out.size();
        if (compress2(out.data(), &n, all.data(), all.size(), (int)state.range(0)) != Z_OK) abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)all.size());
}

void BM_UncompressBaseline(benchmark::State& state) {
    const auto& all = tree().all;
    std::vector<unsigned char> packedBytes(compressBound(all.size()));
    uLongf n = packedBytes.size();
    if (compress2(packedBytes.data(), &n, all.data(), all.size(), (int)state.range(0)) != Z_OK) abort();
    std::vector<unsigned char> out(all.size());
    for (auto _ : state) {
        uLongf m = out.size();
        if (uncompress(out.data(), &m, packedBytes.data(), n) != Z_OK) abort();
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)all.size());
}

}  // namespace

BENCHMARK(BM_Pack)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compress2Baseline)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncompressBaseline)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
