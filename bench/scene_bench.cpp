// A scene's store and recall over the console's fields from the installed
// descriptors, with recall safe (one input channel and one mix bus safe) and
// the scene's focus (the buses) in use: the store captures the three scene
// fields and writes the scene file, the recall writes them back through the
// merged filters and repairs pairs and monitor sources; a recall that first
// loads the scene from its file. The baseline: field caches storing and
// recalling the same three roots without filters or files.
#include <benchmark/benchmark.h>

#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FileCache/FileAccessor.h"
#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "MMSFunc/FieldBroker.h"
#include "MMSFunc/FieldCache.h"
#include "MMSFunc/IConsoleIdentity.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFunction.h"
#include "MMSFunc/RecallSafe.h"
#include "MMSFunc/SceneItem.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace {

const char kScene[] = "0123456789ABCDEF0123456789ABCDEF.rv8s";
constexpr unsigned int kSceneFields = 3;

class Broker : public MMSFUNC::IFieldBroker {
public:
    kerr_t getField(MMS::IField*& field, const char* name) override {
        auto it = fields.find(name != nullptr ? name : "");
        field = it != fields.end() ? it->second.get() : nullptr;
        return field != nullptr ? 0 : (kerr_t)0x80000000;
    }
    kerr_t releaseField(MMS::IField*& field, const char*) override {
        field = nullptr;
        return 0;
    }
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
};

// This platform's product 6 with the installed descriptors.
class Identity : public MMSFUNC::IConsoleIdentity {
public:
    unsigned int getProductType() override { return 6; }
    unsigned int getChNum(ChCount kind, bool) override {
        switch (kind) {
            case COUNT_INPUT:
            case COUNT_INPUT_ALL: return 16;
            case COUNT_STIN: return 2;
            case COUNT_FXRTN: return 4;
            case COUNT_AUX: return 6;
            case COUNT_STEREO:
            case COUNT_MATRIX:
            case COUNT_FXBUS: return 2;
            default: return 0;
        }
    }
    unsigned int getPortNum(PortCount kind) override { return kind == PORT_DANTE_IN ? 16 : 0; }
    uint32_t packChInfo(int category, int id) override { return ((uint32_t)category << 24) | (uint32_t)(id + 1); }
    bool unpackChInfo(uint32_t, int&, int&) override { return false; }
    bool decodePatchSource(uint32_t value, unsigned int& category, unsigned int& channel) override {
        category = (value >> 21) & 0xFF;
        channel = value & 0xFFF;
        return true;
    }
    const char* getDescriptorDir() override { return RV8_DESCRIPTOR_DIR; }
    bool getStereoPair(MMSFUNC::FieldCollection&, uint32_t, uint32_t&) override { return false; }
    const char* getProductSeriesName() override { return "RV8"; }
    const char* getProductName() override { return "RV8"; }
    unsigned int getProductVersion() override { return 0x52020000; }
    // Data below R2.00 takes the conversion path.
    bool needConvert(unsigned int stored) override { return stored < 0x52020000; }
    kerr_t initializeField(unsigned int, MMS::IField*) override { return 0; }
};

class Quiet : public KLIB::ILogBackend {
public:
    void deviceLogHead(const char*, int) override {}
    void deviceLogMsg(const char*, va_list) override {}
    void hardErrorHead(const char*, int) override {}
    void hardErrorMsg(const char*, va_list) override {}
    void debugBreak(const char*, int) override {}
};

struct Console {
    Console() {
        (void)KLIB::SetLogBackend(&quiet);
        if (oswrap_init() < 0) abort();
        (void)MMSFUNC::setConsoleIdentity(&identity);
        MMSFUNC::FieldCollectionForKR family;
        const std::string dir = RV8_DESCRIPTOR_DIR;
        for (unsigned int i = 0; i < family.fieldNum(); ++i) {
            const char* name = family.fieldInfo(i)->name;
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &mutex, nullptr, nullptr, nullptr));
            const std::string file = std::string("mms_") + name + ".xml";
            if (field->startBuild() < 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, dir.c_str(), (unsigned int)dir.size() + 1,
                                      file.c_str(), (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE) < 0 ||
                field->linkBuild(1) < 0 || field->finishBuild(1) < 0)
                abort();
            broker.fields[name] = std::move(field);
        }
        (void)MMSFUNC::setFieldBroker(&broker);
        if (MMSFUNC::FieldCollectionForKR::initialize() < 0) abort();
    }
    // The fields go at exit, after the collection forgot them.
    ~Console() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(nullptr);
        (void)MMSFUNC::setConsoleIdentity(nullptr);
        (void)KLIB::SetLogBackend(nullptr);
    }

    Quiet quiet;
    Identity identity;
    DeviceControl::MMSMutex mutex;
    Broker broker;
    MMSFUNC::FieldCollectionForKR collection;
};


Console& console() {
    static Console c;
    return c;
}

struct Bench {
    Bench() {
        Console& c = console();
        char pattern[] = "/tmp/rv8-scene-bench-XXXXXX";
        if (mkdtemp(pattern) == nullptr) abort();
        dir = pattern;
        set(3, "RecallSafe/KR/InputChannel/SafeOn", {0, 0, 2}, 1);
        set(3, "RecallSafe/KR/Mix/SafeOn", {0, 0, 1}, 1);
        set(3, "RecallSafe/KR/Mix/WithSend", {0, 0, 1}, 1);
        if (safe.initialize(MMSFUNC::RecallSafe::RECALL_FILTER_SCENE, c.collection, nullptr, nullptr) < 0) abort();
        if (item.initialize(c.collection, dir.c_str()) < 0) abort();
        if (item.store(kScene, "A01", "Bench", "", "", 0, 0, nullptr, nullptr) < 0) abort();
        if (item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0) < 0 || item.flushToFile(0) < 0) abort();
        caches.resize(kSceneFields);
    }
    ~Bench() { (void)FILECACHE::FileAccessor::remove(dir.c_str(), true); }

    void set(unsigned int field, const char* path, std::vector<unsigned int> ch, unsigned int value) {
        MMSFUNC::MMSAddress a(&console().collection, field, nullptr, path);
        for (unsigned int l = 0; l < ch.size(); ++l) (void)a.setCh(l, ch[l]);
        if (a.setValue(KVariant(value), 0, 1, 0, 0, 0) < 0) abort();
    }

    std::string dir;
    MMSFUNC::RecallSafe safe;
    MMSFUNC::SceneItem item;
    std::vector<MMSFUNC::FieldCache> caches;
};

Bench& bench() {
    static Bench b;
    return b;
}

void BM_Baseline_FieldCacheStoreAndRecall(benchmark::State& state) {
    Bench& b = bench();
    MMSFUNC::FieldCollection& fields = console().collection;
    for (auto _ : state) {
        for (unsigned int i = 0; i < kSceneFields; ++i)
            benchmark::DoNotOptimize(b.caches[i].storeFromField(fields.field(i), nullptr));
        for (unsigned int i = 0; i < kSceneFields; ++i)
            benchmark::DoNotOptimize(b.caches[i].recallToField(fields.field(i), nullptr, nullptr, 0, false, false, true));
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_Scene_Store(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) benchmark::DoNotOptimize(b.item.store(kScene, "A01", "Bench", "", "", 0, 0, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations());
    // The store takes the live focus (none): the scene's own comes back.
    (void)b.item.setInfoPrm("Focus/KR/Target", nullptr, 0, KVariant(0x20u), 0);
    (void)b.item.flushToFile(0);
}

void BM_Scene_RecallWithSafeAndFocus(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) benchmark::DoNotOptimize(b.item.recall(&b.safe, nullptr, nullptr, 0, nullptr, nullptr));
    state.SetItemsProcessed(state.iterations());
}

void BM_Scene_RecallFromItsFile(benchmark::State& state) {
    Bench& b = bench();
    for (auto _ : state) {
        (void)b.item.uncacheCurrentData();
        benchmark::DoNotOptimize(b.item.recall(&b.safe, nullptr, nullptr, 0, nullptr, nullptr));
    }
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(BM_Baseline_FieldCacheStoreAndRecall);
BENCHMARK(BM_Scene_Store);
BENCHMARK(BM_Scene_RecallWithSafeAndFocus);
BENCHMARK(BM_Scene_RecallFromItsFile);
BENCHMARK_MAIN();
