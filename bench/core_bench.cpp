// The product type as every other subsystem reads it, productType(), from 1
// and 4 threads, beside a plain atomic read of the same value (the baseline)
// and an accessor that takes the "ProductInfo" mutex for its read; and the
// device-control thread's backup of the current memories.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneBackupFunc.h"
#include "OrvaneCore/OrvaneConsoleIdentity.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "devctrl/MMSInstanceBroker.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

// Made once for the whole program: the OS wrapper, then the record with its
// mutex, loaded from the build's default settings.
ORVANE::OrvaneProductInfo& productInfo() {
    static ORVANE::OrvaneProductInfo* info = [] {
        if (oswrap_init() != 0) abort();
        ORVANE::OrvaneProductInfo* p = new ORVANE::OrvaneProductInfo();
        if (p->initialize() != 0) abort();
        (void)p->setProductType(ORVANE::PRODUCT_RV8, false);
        return p;
    }();
    return *info;
}

std::atomic<int32_t> g_PlainType{ORVANE::PRODUCT_RV8};

void BM_PlainAtomicRead(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(g_PlainType.load(std::memory_order_acquire));
}

void BM_ProductType(benchmark::State& state) {
    ORVANE::OrvaneProductInfo& info = productInfo();
    for (auto _ : state) benchmark::DoNotOptimize(info.productType());
}

void BM_LockedAccessor(benchmark::State& state) {
    ORVANE::OrvaneProductInfo& info = productInfo();
    for (auto _ : state) benchmark::DoNotOptimize(info.applicationType());
}

}  // namespace

BENCHMARK(BM_PlainAtomicRead)->Threads(1)->Threads(4);
BENCHMARK(BM_ProductType)->Threads(1)->Threads(4);
BENCHMARK(BM_LockedAccessor)->Threads(1)->Threads(4);

int main(int argc, char** argv) {
    (void)productInfo();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// ---------------------------------------------------------------- backups
// backupMMS of the current memories (mode 1) over the 19 fields built from
// the installed descriptors, beside a plain write of the same bytes into a
// file (the baseline: what the file system alone costs).

namespace {

struct BackupStore {
    BackupStore() {
        (void)productInfo();
        // The console identity answers from the process's own record.
        if (ORVANE::OrvaneProductInfo::getInstance()->initialize() != 0) abort();
        ORVANE::OrvaneConsoleIdentity::install();
        char pattern[] = "/tmp/core-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        folder = pattern;
        if (broker.initialize(mutex, nullptr) != 0) abort();
        for (unsigned int i = 0; i < ORVANE::getMMSConfigNum(); ++i) {
            const ORVANE::MMSConfig* row = ORVANE::getMMSConfig(i);
            MMS::Field* field = new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr);
            const std::string file = row->roots[0].descriptorFile;
            const std::string dir = RV8_DESCRIPTOR_DIR;
            (void)field->startBuild();
            if (MMS::XmlParser::Parse(field, row->name, (unsigned int)strlen(row->name) + 1, row->name,
                                      (unsigned int)strlen(row->name) + 1, dir.c_str(), (unsigned int)dir.size() + 1,
                                      file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) != 0)
                abort();
            (void)field->linkBuild(1);
            (void)field->finishBuild(1);
            if (broker.registerMmsInstance(field, row->name, DeviceControl::MMSInstanceBroker::PERMISSION_ALL, 0) != 0)
                abort();
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() != 0) abort();
        if (backup.initialize(ORVANE::BACKUP_MODE_CURRENT, collection, folder.c_str(), "CurrentBackupFile.bup") != 0)
            abort();
        if (backup.backupMMS() != 0) abort();
        std::ifstream in(backup.currentFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    static BackupStore& get() {
        static BackupStore* store = new BackupStore();
        return *store;
    }
    DeviceControl::MMSMutex mutex;
    DeviceControl::MMSInstanceBroker broker;
    MMSFUNC::FieldCollectionForKR collection;
    ORVANE::OrvaneBackupFunc backup;
    std::string folder;
    std::string bytes;
};

void BM_PlainWriteOfBackupBytes(benchmark::State& state) {
    BackupStore& store = BackupStore::get();
    const std::string path = store.folder + "/plain.bin";
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "wb");
        if (f == nullptr || fwrite(store.bytes.data(), 1, store.bytes.size(), f) != store.bytes.size()) abort();
        (void)fflush(f);
        (void)fsync(fileno(f));
        (void)fclose(f);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)store.bytes.size());
}

void BM_BackupMMSCurrent(benchmark::State& state) {
    BackupStore& store = BackupStore::get();
    for (auto _ : state)
        if (store.backup.backupMMS() != 0) abort();
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)store.bytes.size());
}

}  // namespace

BENCHMARK(BM_PlainWriteOfBackupBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackupMMSCurrent)->Unit(benchmark::kMicrosecond);
