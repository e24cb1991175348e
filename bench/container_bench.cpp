// Packing and unpacking a 20 MB folder tree as an archive, beside plain code
// that reads, compresses (or inflates) and writes the same files with zlib at
// the same level: the ratio is what the container format and its 1024-byte
// streaming cost.
#include <benchmark/benchmark.h>
#include <ftw.h>
#include <stdio.h>
#include <stdlib.h>
#include <zlib.h>

#include <random>
#include <string>
#include <vector>

#include "FileCache/ArchiveFile.h"
#include "bench_scratch.h"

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
        root = rv8bench::scratchFolder("container-bench");
        const std::string tree = root + "/tree";
        mkdir(tree.c_str(), 0755);
        for (unsigned i = 0; i < kFiles; ++i) {
            const std::string dir = tree + "/d" + std::to_string(i % 4);
            mkdir(dir.c_str(), 0755);
            const std::vector<unsigned char> bytes = fileBytes(i);
            FILE* f = fopen((dir + "/f" + std::to_string(i)).c_str(), "wb");
            if (f == nullptr || fwrite(bytes.data(), 1, bytes.size(), f) != bytes.size()) rv8bench::abortRun();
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
        rv8bench::abortRun();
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
        if (a.load(t.root.c_str(), name.c_str(), "RV8", 0) != 0) rv8bench::abortRun();
        if (a.unpack(target.c_str(), nullptr, nullptr) != 0) rv8bench::abortRun();
        state.PauseTiming();
        removeTree(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)t.all.size());
}

// The baselines do the same file work as the container: every source file is
// read, deflated on its own (level 0: stored as it is) and written to one
// output file; unpacking reads that file back and writes every file again
// into the same folders. What is left in the ratio is the container.
struct Packed {
    std::vector<unsigned char> bytes;   // the files' streams, one after the other
    std::vector<size_t> offsets;        // kFiles + 1 offsets into bytes
};

std::string sourcePath(const std::string& base, unsigned i) {
    return base + "/d" + std::to_string(i % 4) + "/f" + std::to_string(i);
}

void readFile(const std::string& path, std::vector<unsigned char>& out) {
    FILE* f = fopen(path.c_str(), "rb");
    if (f == nullptr) rv8bench::abortRun();
    out.resize(kFileSize);
    if (fread(out.data(), 1, out.size(), f) != out.size()) rv8bench::abortRun();
    fclose(f);
}

void writeFile(const std::string& path, const unsigned char* p, size_t n) {
    FILE* f = fopen(path.c_str(), "wb");
    if (f == nullptr || fwrite(p, 1, n, f) != n) rv8bench::abortRun();
    fclose(f);
}

// Reads, deflates and writes every file into one plain output file.
Packed plainPack(int level, const std::string& outPath) {
    Tree& t = tree();
    Packed packedFiles;
    std::vector<unsigned char> in;
    std::vector<unsigned char> out(compressBound(kFileSize));
    FILE* f = fopen(outPath.c_str(), "wb");
    if (f == nullptr) rv8bench::abortRun();
    packedFiles.offsets.push_back(0);
    for (unsigned i = 0; i < kFiles; ++i) {
        readFile(sourcePath(t.root + "/tree", i), in);
        const unsigned char* p = in.data();
        uLongf n = in.size();
        if (level > 0) {
            n = out.size();
            if (compress2(out.data(), &n, in.data(), in.size(), level) != Z_OK) rv8bench::abortRun();
            p = out.data();
        }
        if (fwrite(p, 1, n, f) != n) rv8bench::abortRun();
        packedFiles.offsets.push_back(packedFiles.offsets.back() + n);
    }
    fclose(f);
    return packedFiles;
}

void BM_Compress2Baseline(benchmark::State& state) {
    const int level = (int)state.range(0);
    const std::string outPath = tree().root + "/plain-" + std::to_string(level);
    for (auto _ : state) benchmark::DoNotOptimize(plainPack(level, outPath));
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)tree().all.size());
}

void BM_UncompressBaseline(benchmark::State& state) {
    const int level = (int)state.range(0);
    Tree& t = tree();
    const std::string inPath = t.root + "/plain-" + std::to_string(level);
    const Packed layout = plainPack(level, inPath);
    const std::string target = t.root + "/plain-out";
    std::vector<unsigned char> archive(layout.offsets.back());
    std::vector<unsigned char> out(kFileSize);
    for (auto _ : state) {
        FILE* f = fopen(inPath.c_str(), "rb");
        if (f == nullptr || fread(archive.data(), 1, archive.size(), f) != archive.size()) rv8bench::abortRun();
        fclose(f);
        mkdir(target.c_str(), 0755);
        for (unsigned d = 0; d < 4; ++d) mkdir((target + "/d" + std::to_string(d)).c_str(), 0755);
        for (unsigned i = 0; i < kFiles; ++i) {
            const unsigned char* p = archive.data() + layout.offsets[i];
            const size_t n = layout.offsets[i + 1] - layout.offsets[i];
            if (level > 0) {
                uLongf m = out.size();
                if (uncompress(out.data(), &m, p, n) != Z_OK || m != kFileSize) rv8bench::abortRun();
                writeFile(sourcePath(target, i), out.data(), m);
            } else {
                writeFile(sourcePath(target, i), p, n);
            }
        }
        state.PauseTiming();
        removeTree(target);
        state.ResumeTiming();
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)t.all.size());
}

}  // namespace

BENCHMARK(BM_Pack)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Compress2Baseline)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpack)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UncompressBaseline)->Arg(0)->Arg(6)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
