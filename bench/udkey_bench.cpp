// The user-defined key executors on their hot paths, over the console GUI
// root of the installed descriptors. A CH ON key pressed and released
// through the root's panelButtonEvent, each pair followed by one dispatch
// (the 30 ms tick's onChangeMMSParam, which brings the LED along), beside
// the baseline: the same channel switched on and off by two writes through
// its model with the same dispatch. And the selected channel changed between an input and
// a stereo input with six EQ band keys following it, beside the same
// changes with no key assigned. Each case runs 10,000 pairs or 1,000
// selection changes.
#include <benchmark/benchmark.h>

#include <string.h>

#include "OrvaneUDKey/OrvaneUDKeyManager.h"
#include "OrvaneUDKey/OrvaneUDKeySelect.h"
#include "gui_root_bench.h"
#include "bench_smoke.h"

namespace {

const char kUdBenchOn[] = "/Mixing/InputChannel:0/Fader:0/On:0";
const char kUdBenchSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char* const kUdBenchBands[6] = {"HPF", "Low", "Low-Mid", "High-Mid", "High", "Low"};

QString udBenchKeyAddress(unsigned key, const char* leaf) {
    return QStringLiteral("/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:%1/%2:0").arg(key).arg(QLatin1String(leaf));
}

void udBenchText(guibench::Console& c, const QString& address, const char* text) {
    (void)c.root->setModelValue(address, KVariant(text, (unsigned int)strlen(text)));
}

// Every key on the assignment, or on none (a null function).
void udBenchAssign(guibench::Console& c, const char* function, const char* parameter1, const char* const* parameter2) {
    for (unsigned k = 0; k < 6; ++k) {
        udBenchText(c, udBenchKeyAddress(k, "Parameter2"), parameter2 != nullptr ? parameter2[k] : "");
        udBenchText(c, udBenchKeyAddress(k, "Parameter1"), parameter1 != nullptr ? parameter1 : "");
        udBenchText(c, udBenchKeyAddress(k, "Function"), function != nullptr ? function : "");
    }
    (void)c.root->onChangeMMSParam();
}

ORVANE::OrvaneUDKeyManager* udBenchManager() {
    static ORVANE::OrvaneUDKeyManager* manager = []() -> ORVANE::OrvaneUDKeyManager* {
        guibench::Console& c = guibench::console();
        if (!guibench::subscribeGUI(c)) return nullptr;
        auto* m = new ORVANE::OrvaneUDKeyManager(*c.root->modelDataCollection());
        c.root->setUDKeyManager(m);  // the root owns it
        return m;
    }();
    return manager;
}

struct UdBenchObserver : ModelFramework::IModelDataObserver {
    void dataChanged(const ModelFramework::IModelData&, unsigned int) override { ++changes; }
    int64_t changes = 0;
};

unsigned udBenchValue(guibench::Console& c, const char* address) {
    return c.root->getModelValue(QLatin1String(address)).toUInt32();
}

void BM_BaselineChannelOnWrites(benchmark::State& state) {
    if (udBenchManager() == nullptr) return state.SkipWithError("no console");
    guibench::Console& c = guibench::console();
    udBenchAssign(c, nullptr, nullptr, nullptr);
    ModelFramework::IModelData* model = nullptr;
    if (c.root->modelDataCollection()->getModelData(model, kUdBenchOn, sizeof kUdBenchOn) < 0 || model == nullptr)
        return state.SkipWithError("no channel on");
    // Observed, as the key's executor observes it (the dispatch lets go of
    // models nobody observes).
    UdBenchObserver observer;
    (void)model->registerObserver(observer);
    for (auto _ : state) {
        (void)model->setValue(KVariant(1u), 0);
        (void)model->setValue(KVariant(0u), 0);
        (void)c.root->onChangeMMSParam();
    }
    (void)model->unregisterObserver(observer);
    (void)model->release();
    if (udBenchValue(c, kUdBenchOn) != 0 || observer.changes < state.iterations())
        state.SkipWithError("the writes did not land");
}

void BM_ChOnKeyPressRelease(benchmark::State& state) {
    ORVANE::OrvaneUDKeyManager* manager = udBenchManager();
    if (manager == nullptr) return state.SkipWithError("no console");
    guibench::Console& c = guibench::console();
    const char* const channels[6] = {"201529033", "201529033", "201529033", "201529033", "201529033", "201529033"};
    udBenchAssign(c, "CH ON", "SPECIFIC CH", channels);
    if (manager->key(0) == nullptr) return state.SkipWithError("no CH ON key");
    (void)c.root->setModelValue(QLatin1String(kUdBenchOn), KVariant(0u));
    (void)c.root->onChangeMMSParam();
    UIWidgets::PanelId id;
    (void)id.set(0, 0, ORVANE::OrvaneUDKey::kKindUserDefinedKey, 0, 0);
    const QString led = QStringLiteral("/ConsoleStatus/PanelLEDState:0/Bank:0/UserDefinedKey:0");
    unsigned pairs = 0;
    for (auto _ : state) {
        UIWidgets::HUIButtonEvent press(id, UIWidgets::HUIButtonEvent::ButtonPress);
        UIWidgets::HUIButtonEvent release(id, UIWidgets::HUIButtonEvent::ButtonRelease);
        (void)c.root->panelButtonEvent(&press);
        (void)c.root->panelButtonEvent(&release);
        (void)c.root->onChangeMMSParam();
        ++pairs;
    }
    // Each pair toggles the channel once (on at a press, off at a release).
    const unsigned on = pairs % 2;
    if (udBenchValue(c, kUdBenchOn) != on || c.root->getModelValue(led).toUInt32() != on)
        state.SkipWithError("the key did not switch its channel or its LED");
}

const ORVANE::OrvaneChInfo kUdBenchChannels[2] = {ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, 0, false),
                                                  ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_STIN, 0, false)};

void udBenchSelect(benchmark::State& state, bool withKeys) {
    ORVANE::OrvaneUDKeyManager* manager = udBenchManager();
    if (manager == nullptr) return state.SkipWithError("no console");
    guibench::Console& c = guibench::console();
    if (withKeys)
        udBenchAssign(c, "EQ", "BAND SELECT", kUdBenchBands);
    else
        udBenchAssign(c, nullptr, nullptr, nullptr);
    if ((manager->key(5) != nullptr) != withKeys) return state.SkipWithError("the keys are not as asked");
    unsigned n = 0;
    for (auto _ : state) {
        n ^= 1;
        (void)c.root->setModelValue(QLatin1String(kUdBenchSelected), KVariant(kUdBenchChannels[n].toData()));
        (void)c.root->onChangeMMSParam();
    }
    if (withKeys) {
        auto* eq = dynamic_cast<ORVANE::OrvaneUDKeyEQ*>(manager->key(0));
        if (eq == nullptr || eq->category() != kUdBenchChannels[n].getCategory())
            state.SkipWithError("the EQ keys did not follow the selection");
    }
}

void BM_BaselineSelectedChannelNoKeys(benchmark::State& state) { udBenchSelect(state, false); }
void BM_SelectedChannelSixEqKeys(benchmark::State& state) { udBenchSelect(state, true); }

BENCHMARK(BM_BaselineChannelOnWrites)->Iterations(rv8bench::iterations(10000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ChOnKeyPressRelease)->Iterations(rv8bench::iterations(10000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BaselineSelectedChannelNoKeys)->Iterations(rv8bench::iterations(1000))->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SelectedChannelSixEqKeys)->Iterations(rv8bench::iterations(1000))->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
