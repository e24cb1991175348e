// The panel element path on the panel thread:
// - 1,000 key records through the switch application, the key entity and
//   the parameter write (with the model's notice back to the entity and
//   its LED), beside 1,000 plain writes of the same parameter with their
//   notices;
// - the LED application sending 200 changed brightnesses in its messages,
//   beside the same records built by the packet builder alone;
// - 1,000 fader reports through the fader law, the calibration mapping and
//   the position write (over the parameter's attributes kept as the fader
//   entity keeps them), beside 1,000 writes of the same values alone;
// - the 10 ms tick of a full sub-CPU (200 LEDs changed, 50 of them
//   blinking, 9 faders moved, an encoder's modes and two 15-LED rings
//   stepping, its messages built), beside the same tick with nothing
//   marked.
#include <benchmark/benchmark.h>

#include <string.h>

#include <memory>
#include <vector>

#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/PLIO/App/AppEncoder.h"
#include "UI/PLIO/App/AppFader.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/PLIOFaderLaw.h"
#include "UI/PLIO/App/AppSwitch.h"
#include "UI/PLIO/PLIOPacket.h"
#include "oswrap/oswrap.h"

namespace {

const char kSelect[] = "/Mixing/InputChannel:0/Fader:0/On:0";
const int kRecords = 1000;
const unsigned short kLeds = 200;

struct KeyBench {
    KeyBench() {
        (void)system.initialize(mutex, 10, wake, models.collection, models.expressions);
        (void)system.show();
        view.reset(new HUISYSTEM::HUIView(&system));
        (void)view->show();
        (void)HUISYSTEM::_registElements("PNFD", "SelMaster", {keys.getElement(5), leds.getElement(1, 20, 0xFFFF, 0xFFFF)});
        sw.reset(new HUISYSTEM::HUISwitch(view.get()));
        (void)sw->addState(KVariant(0u), 0, false);
        (void)sw->addState(KVariant(1u), 0xFFFFFFFFu, false);
        (void)sw->setParameterName(kSelect, 0, false);
        (void)sw->initialize("PNFD/SelMaster", 1);
        (void)sw->setEnabled(true);
    }
    ~KeyBench() {
        sw.reset();
        view.reset();
        (void)HUISYSTEM::_unregistElements("PNFD");
    }
    paneltest::PanelModels models;
    HUISYSTEM::PNLMutex mutex{"KeyBench"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUISYSTEM::HUIView> view;
    PLIO::AppSwitch keys{8};
    PLIO::AppLed leds{8, 8, 1};
    std::unique_ptr<HUISYSTEM::HUISwitch> sw;
};

void BM_KeyRecordsThroughTheEntity(benchmark::State& state) {
    KeyBench b;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            const unsigned char payload[3] = {0x10, 0x05, (unsigned char)(i & 1 ? 0 : 1)};
            unsigned long length = 0;
            unsigned char status = 0;
            (void)b.keys.event(nullptr, 0, length, payload, sizeof payload, status);
            (void)b.keys.notifyUpdateElement();
            b.models.notify();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_KeyRecordsThroughTheEntity)->Unit(benchmark::kMicrosecond);

void BM_Baseline_PlainWrites(benchmark::State& state) {
    KeyBench b;
    ModelFramework::IModelData* d = b.sw->modelData(0);
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            (void)d->setValue(KVariant((unsigned int)((i >> 1) & 1)), 0x90);
            b.models.notify();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Baseline_PlainWrites)->Unit(benchmark::kMicrosecond);

void BM_LedApplicationSendsChangedBrightness(benchmark::State& state) {
    // The app-stack mutex is a task mutex: it needs the OS wrapper.
    static const kerr_t started = oswrap_init();
    (void)started;
    PLIO::AppLed app(kLeds, kLeds, 1);
    std::vector<PLIO::AppLed::Led*> leds;
    for (unsigned short id = 0; id < kLeds; ++id) {
        (void)app.getElement(1, id, 0xFFFF, 0xFFFF);
        leds.push_back(app.ledIdToObject(id));
    }
    unsigned char out[254];
    unsigned short level = 0;
    size_t sent = 0;
    for (auto _ : state) {
        ++level;
        for (PLIO::AppLed::Led* l : leds) (void)app.setBrightness(l, level & 0xFFF);
        while (app.sendFlags() != 0) {
            unsigned long length = 0;
            unsigned char status = 0;
            (void)app.event(out, sizeof out, length, nullptr, 0, status);
            sent += length;
        }
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kLeds);
}
BENCHMARK(BM_LedApplicationSendsChangedBrightness)->Unit(benchmark::kMicrosecond);

void BM_Baseline_BrightnessBuilders(benchmark::State& state) {
    unsigned char out[254];
    unsigned short level = 0;
    size_t sent = 0;
    for (auto _ : state) {
        ++level;
        unsigned long at = 1;
        out[0] = 0x10;
        for (unsigned short id = 0; id < kLeds; ++id) {
            plio_len written = 0;
            if (PLIOLed_SetEachBrightness(out + at, sizeof out - at, &written, id, level & 0xFFF, true) != 0) {
                sent += at;
                at = 1;
                (void)PLIOLed_SetEachBrightness(out + at, sizeof out - at, &written, id, level & 0xFFF, true);
            }
            at += written;
        }
        sent += at;
        benchmark::DoNotOptimize(out);
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kLeds);
}
BENCHMARK(BM_Baseline_BrightnessBuilders)->Unit(benchmark::kMicrosecond);

const char kFaderLevel[] = "/Mixing/InputChannel:0/Fader:0/Level:0";

struct FaderBench {
    FaderBench() {
        (void)fad_correct_init(nullptr);
        (void)system.initialize(mutex, 10, wake, models.collection, models.expressions);
        (void)system.show();
        view.reset(new HUISYSTEM::HUIView(&system));
        (void)view->show();
        fader.reset(new HUISYSTEM::HUIFader(view.get()));
        (void)fader->setParameterName(kFaderLevel, 0, false);
        (void)fader->refreshAddress(false, 0);
        data = fader->modelData(0);
        for (unsigned int p = 0; p < 1024; ++p) {
            KVariant v;
            (void)HUISYSTEM::ParameterAccessor::positionToValue(v, data, nullptr, p, 1024);
            values.push_back(v);
        }
    }
    ~FaderBench() {
        attributes.clear();
        fader.reset();
        view.reset();
    }
    paneltest::PanelModels models;
    HUISYSTEM::PNLMutex mutex{"FaderBench"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUISYSTEM::HUIView> view;
    std::unique_ptr<HUISYSTEM::HUIFader> fader;
    ModelFramework::IModelData* data = nullptr;
    HUISYSTEM::ParameterAccessor::AttributeCache attributes;
    std::vector<KVariant> values;
    const unsigned short sampling[3] = {2, 530, 1019};
    const unsigned short points[3] = {0, 500, 999};
};

void BM_FaderReportsThroughLawCalibrationAndWrite(benchmark::State& state) {
    FaderBench b;
    unsigned short raw = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            raw = (unsigned short)((raw + 37) & 1023);
            const unsigned short measured = PLIO::AppFader::transform(raw, b.sampling, b.points, 3, 6, 0);
            const unsigned short p = faddis_ad2dt(0, 3, measured);
            (void)HUISYSTEM::ParameterAccessor::setPosition(b.attributes, b.data, nullptr, p > 1023 ? 1023 : p, 1024,
                                                            0x31);
        }
        b.models.notify();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_FaderReportsThroughLawCalibrationAndWrite)->Unit(benchmark::kMicrosecond);

void BM_Baseline_FaderValueWrites(benchmark::State& state) {
    FaderBench b;
    unsigned short raw = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            raw = (unsigned short)((raw + 37) & 1023);
            (void)b.data->setValue(b.values[raw], 0x31);
        }
        b.models.notify();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Baseline_FaderValueWrites)->Unit(benchmark::kMicrosecond);

struct SubCpuBench {
    SubCpuBench() {
        static const kerr_t started = oswrap_init();
        (void)started;
        for (unsigned short id = 0; id < kLeds; ++id) {
            (void)leds.getElement(1, id, 0xFFFF, 0xFFFF);
            records.push_back(leds.ledIdToObject(id));
        }
        // The rings' LEDs follow the 200 single ones.
        for (unsigned short r = 0; r < kRings; ++r) {
            unsigned short ids[kRingLeds];
            for (unsigned short i = 0; i < kRingLeds; ++i) ids[i] = (unsigned short)(kLeds + r * kRingLeds + i);
            // Single-colour rows: each LED's level from its colour.
            rings.push_back(leds.getElement(0x10, kRingLeds, ids, nullptr));
        }
        for (unsigned char id = 0; id < 9; ++id) (void)faders.getElement(id);
        (void)encoders.getElement(0, 0, 1);
        for (PLIO::AbstractApp* app : apps()) (void)app->reset();
        drain();
    }
    std::vector<PLIO::AbstractApp*> apps() { return {&leds, &faders, &encoders}; }
    // Every application's messages of this tick, one exchange at a time.
    size_t drain() {
        size_t sent = 0;
        for (PLIO::AbstractApp* app : apps()) {
            for (int turn = 0; turn < 64; ++turn) {
                unsigned long length = 0;
                unsigned char status = 0;
                (void)app->event(out, sizeof out, length, nullptr, 0, status);
                sent += length;
                if (length == 0 && (status & 1) == 0) break;
            }
        }
        return sent;
    }
    void tick(unsigned int now) {
        for (PLIO::AbstractApp* app : apps()) (void)app->onSyncTimer(now);
        leds.checkUpdate();
    }
    static constexpr unsigned short kRings = 2;
    static constexpr unsigned short kRingLeds = 15;
    PLIO::AppLed leds{kLeds + kRings * kRingLeds, kLeds, kRings};
    std::vector<HUISYSTEM::AppLedsElement*> rings;
    PLIO::AppFader faders{9};
    PLIO::AppEncoder encoders{1};
    std::vector<PLIO::AppLed::Led*> records;
    unsigned char out[254];
};

void BM_FullSubCpuTick(benchmark::State& state) {
    SubCpuBench b;
    for (HUISYSTEM::AppLedsElement* r : b.rings)
        if (r == nullptr) return state.SkipWithError("no ring");
    Expression::ColorFormat ring[SubCpuBench::kRingLeds] = {};
    for (unsigned short i = 0; i < 50; ++i) (void)b.leds.setLEDBlinkSequence(b.records[i], 1 + i % 5, false);
    unsigned int now = 0;
    size_t sent = 0;
    for (auto _ : state) {
        now += 10;
        for (PLIO::AppLed::Led* l : b.records) (void)b.leds.setLight(l, ((now / 10) & 1) != 0);
        for (unsigned char id = 0; id < 9; ++id) (void)b.faders.setPosition(id, (now + id * 50) & 1023, 2, false);
        (void)b.encoders.reset();
        // Each ring lit up to a point that moves each tick.
        const unsigned long lit = (now / 10) % (SubCpuBench::kRingLeds + 1);
        for (unsigned long i = 0; i < SubCpuBench::kRingLeds; ++i) ring[i] = i < lit ? 0x00FFFFFFu : 0u;
        for (HUISYSTEM::AppLedsElement* r : b.rings) (void)r->setColors(ring, SubCpuBench::kRingLeds);
        b.tick(now);
        sent += b.drain();
    }
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_FullSubCpuTick)->Unit(benchmark::kMicrosecond);

void BM_Baseline_IdleSubCpuTick(benchmark::State& state) {
    SubCpuBench b;
    unsigned int now = 0;
    size_t sent = 0;
    for (auto _ : state) {
        now += 10;
        b.tick(now);
        sent += b.drain();
    }
    benchmark::DoNotOptimize(sent);
}
BENCHMARK(BM_Baseline_IdleSubCpuTick)->Unit(benchmark::kMicrosecond);

}  // namespace


BENCHMARK_MAIN();
