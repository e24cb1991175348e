// The product type as every other subsystem reads it, productType(), from 1
// and 4 threads, beside a plain atomic read of the same value (the baseline),
// and the application type read the same way; and, on a
// started device-control thread, its walk over changed parameters and its
// backup of the current memories.
#include <benchmark/benchmark.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include <functional>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneBackupFunc.h"
#include "OrvaneCore/OrvaneDeviceControlThread.h"
#include "OrvaneCore/OrvaneFacadeCollection.h"
#include "OrvaneCore/OrvaneMMSConfig.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "TMS/SystemThread.h"
#include "TMS/ThreadRepository.h"
#include "devctrl/IFacade.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

#include "bench_scratch.h"

namespace {

// Made once for the whole program: the thread system, then the record with its
// mutex, loaded from the build's default settings.
ORVANE::OrvaneProductInfo& productInfo() {
    static ORVANE::OrvaneProductInfo* info = [] {
        // The thread system brings up the OS wrapper too; the device-control
        // cases need its thread repository.
        (void)new TMS::TMSystem();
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

void BM_ApplicationType(benchmark::State& state) {
    ORVANE::OrvaneProductInfo& info = productInfo();
    for (auto _ : state) benchmark::DoNotOptimize(info.applicationType());
}

}  // namespace

BENCHMARK(BM_PlainAtomicRead)->Threads(1)->Threads(4);
BENCHMARK(BM_ProductType)->Threads(1)->Threads(4);
BENCHMARK(BM_ApplicationType)->Threads(1)->Threads(4);

namespace {
void takeDownStore();
}  // namespace

int main(int argc, char** argv) {
    (void)productInfo();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // The scratch folder goes with the thread tree that writes into it.
    takeDownStore();
    return 0;
}

// ------------------------------------------------- device-control thread
// One "DeviceControl" under a root "System", started as the editor starts it
// over scratch copies of the build's settings, descriptors and factory
// presets. Its own change walks are held back while a case runs, so the case
// walks the thread's facades from the benchmark's thread.

namespace {

class BenchDeviceControl : public ORVANE::OrvaneDeviceControlThread {
public:
    // Holds the thread's own walks back, once the one it may be in is over:
    // a walk of its own would take some of a case's changes.
    void holdWalks() {
        hold = true;
        while (walking) usleep(100);
    }
    void releaseWalks() { hold = false; }
    kerr_t walk() { return OrvaneDeviceControlThread::onChangeMMSParam(); }
    ORVANE::OrvaneFacadeCollection* collection() { return dynamic_cast<ORVANE::OrvaneFacadeCollection*>(&facades()); }

protected:
    kerr_t onChangeMMSParam() override {
        // Marked before hold is read: holdWalks either sees the walk or it
        // is not begun.
        walking = true;
        const kerr_t r = hold ? 0 : OrvaneDeviceControlThread::onChangeMMSParam();
        walking = false;
        return r;
    }

private:
    std::atomic<bool> hold{false};
    std::atomic<bool> walking{false};
};

class BenchRoot : public TMS::SystemThread {
public:
    explicit BenchRoot(BenchDeviceControl& dc) : SystemThread(8), m_Dc(dc) {}
    ~BenchRoot() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        const kerr_t r = SystemThread::onInitialize(a);
        const kerr_t info = ORVANE::registSystemInfo(*this);
        const kerr_t made =
            m_Dc.initialize("DeviceControl", 0, 2, 20000, 20000, 200, 100, TMS::AbstractMessage::getNullDataMap());
        const kerr_t added = addThread(m_Dc);
        if (info != 0 || made != 0 || added != 0) {
            fprintf(stderr, "device control not started: 0x%08X 0x%08X 0x%08X\n", (unsigned)info, (unsigned)made,
                    (unsigned)added);
            rv8bench::abortRun();
        }
        return r;
    }

private:
    BenchDeviceControl& m_Dc;
};

bool waitUntil(const std::function<bool()>& done) {
    for (int i = 0; i < 6000; ++i) {
        if (done()) return true;
        usleep(10000);
    }
    return false;
}

// One parameter element of the walk's set: the address with its indices and
// the two values it alternates between.
struct Element {
    MMSFUNC::MMSAddress address;
    KVariant low, high;
};

[[noreturn]] void fail(int line) {
    fprintf(stderr, "core_bench: failed (line %d)\n", line);
    rv8bench::abortRun();
}

struct Store {
    Store() {
        (void)productInfo();
        folder = rv8bench::scratchFolder("core-bench");
        const std::string resources = folder + "/Resources";
        if (mkdir((folder + "/bin").c_str(), 0700) != 0 || mkdir(resources.c_str(), 0700) != 0) fail(__LINE__);
        if (fsw_copyDir(RV8_DESCRIPTOR_DIR, (resources + "/Descriptor").c_str()) != 0) fail(__LINE__);
        if (fsw_copyDir(RV8_RESOURCES_DIR "/FactoryPreset", (resources + "/FactoryPreset").c_str()) != 0) fail(__LINE__);
        std::ofstream(resources + "/SystemSetting.ini")
            << "[ProductInfo]\nApplicationType = EDITOR\n[Setting]\nUserDataPath = " << folder
            << "/user\nStoragePath = " << folder << "/storage\n";
        ORVANE::OrvaneProductInfo::test_SetExecutableDir((folder + "/bin").c_str());
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->finalize();
        if (info->initialize() != 0) fail(__LINE__);
        ORVANE::OrvaneFacadeCollectionFactory::install();

        // The thread objects after the thread system they register with.
        dcThread = new BenchDeviceControl();
        root = new BenchRoot(dc());
        if (root->initialize("System", 0, 0, 20000, 20000, 100, 100, TMS::AbstractMessage::getNullDataMap()) != 0)
            fail(__LINE__);
        if (!waitUntil([&] { return root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; })) fail(__LINE__);
        if (root->start(TMS::AbstractMessage::getNullDataMap()) != 0) fail(__LINE__);
        if (!waitUntil([&] {
                ORVANE::OrvaneFacadeCollection* c = dc().collection();
                return c != nullptr && c->getFacade(0) != nullptr && c->getFacade(17) != nullptr;
            }))
            fail(__LINE__);
        collectElements();

        ORVANE::OrvaneBackupFunc& current = dc().backup(ORVANE::BACKUP_MODE_CURRENT);
        if (current.backupMMS() != 0) fail(__LINE__);
        std::ifstream in(current.currentFilePath(), std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        bytes = text.str();
    }
    static Store*& made() {
        static Store* store = nullptr;
        return store;
    }
    static Store& get() {
        // Lives until the cases are over (takeDownStore).
        if (made() == nullptr) made() = new Store();
        return *made();
    }

    // 10,000 parameters of the scene and status fields that no link
    // plug-in or watched address reacts to, read from the descriptors' path
    // table (field, path, array sizes, type).
    void collectElements() {
        std::ifstream table(RV8_DESCRIPTOR_TABLE);
        std::string line;
        std::getline(table, line);
        // Besides what the thread watches, what link plug-ins write on:
        // a mix's bus type rewrites every channel's sends to the mix, the
        // one-knob compressor, cue, temporary mute-off and gain-unlink
        // switches write their partners. With them in the set, some of its
        // writes would leave values as another write had set them.
        static const char* const kSkip[] = {"Relation", "Patch",       "ChannelLink", "RecallSafe",
                                            "Library",  "Dante",       "UserAccount", "AIO",         "Fan",
                                            "Oscillator",  "CommSession", "Scene/LastScene",
                                            "Scene/EditFlag", "Mix/BusType", "OneKnob", "Cue/",
                                            "MuteTemporaryOff", "GainUnlink"};
        while (elements.size() < kChanges && std::getline(table, line)) {
            std::vector<std::string> cells;
            std::stringstream row(line);
            for (std::string cell; std::getline(row, cell, ',');) cells.push_back(cell);
            if (cells.size() != 4 || cells[3] == "collection") continue;
            const bool text = cells[3] == "string";
            unsigned int fieldIndex = ~0u;
            for (unsigned int i = 0; i < ORVANE::getMMSConfigNum(); ++i)
                if (cells[0] == ORVANE::getMMSConfig(i)->name) fieldIndex = i;
            if (fieldIndex > 17 || fieldIndex == 5) continue;
            bool skip = false;
            for (const char* word : kSkip) skip = skip || cells[1].find(word) != std::string::npos;
            if (skip) continue;
            std::vector<unsigned int> sizes;
            std::stringstream dims(cells[2]);
            for (std::string d; std::getline(dims, d, '/');) sizes.push_back((unsigned int)atoi(d.c_str()));
            MMSFUNC::MMSAddress address(&collection, fieldIndex, nullptr, cells[1].c_str());
            if (!address.isResolved() || sizes.size() > 5) continue;
            const KVariant low = text ? KVariant("a", 2) : address.getMinimum();
            const KVariant high = text ? KVariant("b", 2) : address.getMaximum();
            if (low == high) continue;
            std::vector<unsigned int> at(sizes.size(), 0);
            for (;;) {
                Element e{address, low, high};
                (void)e.address.setChVector(at.data(), (unsigned int)at.size());
                // Only what takes both values (some parameters are read-only).
                if (e.address.setValue(high, 0, 1, 0, 0, 0) >= 0 && e.address.setValue(low, 0, 1, 0, 0, 0) >= 0)
                    elements.push_back(e);
                if (elements.size() == kChanges) break;
                unsigned int level = (unsigned int)at.size();
                while (level > 0 && ++at[level - 1] == sizes[level - 1]) at[--level] = 0;
                if (level == 0) break;
            }
        }
        if (elements.size() < kChanges) {
            fprintf(stderr, "core_bench: %zu parameters\n", elements.size());
            fail(__LINE__);
        }
    }

    // Writes every element to the other of its two values; the walk then has
    // 10,000 changes to take.
    void change() {
        flip = !flip;
        for (Element& e : elements)
            (void)e.address.setValue(flip ? e.high : e.low, 0, 1, 0, 0, 0);
    }

    static constexpr size_t kChanges = 10000;
    std::string folder;
    BenchDeviceControl* dcThread = nullptr;
    BenchDeviceControl& dc() { return *dcThread; }
    BenchRoot* root = nullptr;
    MMSFUNC::FieldCollectionForKR collection;
    std::vector<Element> elements;
    bool flip = false;
    std::string bytes;
};

// Ends the thread tree (device control writes its backups on the way out),
// then removes the scratch folder.
void takeDownStore() {
    Store* store = Store::made();
    if (store == nullptr) return;
    delete store->root;  // releases the tree
    store->root = nullptr;
    const std::string folder = store->folder;
    if (!folder.empty()) (void)fsw_removeDir(folder.c_str(), true);
}

// The baseline: the same facades drained of the same changes, nothing done
// with them.
void BM_BareFacadeDrain(benchmark::State& state) {
    Store& store = Store::get();
    store.dc().holdWalks();
    ORVANE::OrvaneFacadeCollection* facades = store.dc().collection();
    for (auto _ : state) {
        state.PauseTiming();
        store.change();
        state.ResumeTiming();
        unsigned int drained = 0;
        for (unsigned int index = 0; index < ORVANE::OrvaneFacadeCollection::FACADE_NUM; ++index) {
            DeviceControl::IFacade* facade = facades->getFacade(index);
            unsigned int roots = 0;
            if (facade == nullptr || facade->getRootNum(&roots) != 0) continue;
            for (unsigned int r = 0; r < roots; ++r) {
                char root[64] = {};
                if (facade->getRootIdentifier(root, r) != 0) continue;
                const unsigned int start[5] = {}, startCh[5] = {};
                for (;;) {
                    unsigned int fast[5] = {}, ch[5] = {}, levels = 0;
                    if (facade->getChangedPrmAddrFast(fast, ch, &levels, 5, root, start, startCh, 0, 1) < 0 ||
                        levels == 0)
                        break;
                    ++drained;
                }
            }
        }
        if (drained < Store::kChanges) {
            fprintf(stderr, "core_bench: %u of %zu changes drained\n", drained, Store::kChanges);
            fail(__LINE__);
        }
    }
    store.dc().releaseWalks();
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)Store::kChanges);
}

void BM_ChangeWalk(benchmark::State& state) {
    Store& store = Store::get();
    store.dc().holdWalks();
    for (auto _ : state) {
        state.PauseTiming();
        store.change();
        state.ResumeTiming();
        if (store.dc().walk() != 0) fail(__LINE__);
    }
    store.dc().releaseWalks();
    state.SetItemsProcessed((int64_t)state.iterations() * (int64_t)Store::kChanges);
}

// backupMMS of the current memories (mode 1) over the thread's 19 fields,
// beside a plain write of the same bytes into a file (the baseline: what the
// file system alone costs).
void BM_PlainWriteOfBackupBytes(benchmark::State& state) {
    Store& store = Store::get();
    const std::string path = store.folder + "/plain.bin";
    for (auto _ : state) {
        FILE* f = fopen(path.c_str(), "wb");
        if (f == nullptr || fwrite(store.bytes.data(), 1, store.bytes.size(), f) != store.bytes.size()) fail(__LINE__);
        (void)fflush(f);
        (void)fsync(fileno(f));
        (void)fclose(f);
    }
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)store.bytes.size());
}

void BM_BackupMMSCurrent(benchmark::State& state) {
    Store& store = Store::get();
    ORVANE::OrvaneBackupFunc& current = store.dc().backup(ORVANE::BACKUP_MODE_CURRENT);
    for (auto _ : state)
        if (current.backupMMS() != 0) fail(__LINE__);
    state.SetBytesProcessed((int64_t)state.iterations() * (int64_t)store.bytes.size());
}

}  // namespace

BENCHMARK(BM_BareFacadeDrain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChangeWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainWriteOfBackupBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BackupMMSCurrent)->Unit(benchmark::kMicrosecond);
