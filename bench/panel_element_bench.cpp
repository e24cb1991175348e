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

#include <chrono>
#include <memory>
#include <thread>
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
// The mini-LCD and round-trip cases at the end.
#include <functional>
#include <string>

#include "UI/PLIO/App/AppMiniLcd.h"
#include "UI/PLIO/tests/emulator/PLIOPanelRig.h"
#include "bench_smoke.h"

namespace {

// Both entity rigs bind to this path. It has to stay a char array: RoundTripBench passes sizeof
// kSelect - 1 as the length, which would give a pointer's size if this became a const char*.
const char kSelect[] = "/Mixing/InputChannel:0/Fader:0/On:0";
// A multiple of four keeps the batches seamless: the key records end on a release (i = 999), and
// the plain writes end on 1 while the next batch begins with 0.
const int kRecords = 1000;
const unsigned short kLeds = 200;

// The "PNFD/SelMaster" key as an on/off switch of kSelect.
std::unique_ptr<HUISYSTEM::HUISwitch> selMasterSwitch(HUISYSTEM::HUIView* view) {
    // The switch finds its key and LED through the name "PNFD/SelMaster", so both rigs register
    // those elements before they call this. It is built on a plain view pointer, and the caller
    // must destroy the returned switch before that view.
    std::unique_ptr<HUISYSTEM::HUISwitch> sw(new HUISYSTEM::HUISwitch(view));
    (void)sw->addState(KVariant(0u), 0, false);
    (void)sw->addState(KVariant(1u), 0xFFFFFFFFu, false);
    (void)sw->setParameterName(kSelect, 0, false);
    (void)sw->initialize("PNFD/SelMaster", 1);
    (void)sw->setEnabled(true);
    return sw;
}

// One key (5) and one LED (20) are registered under a single element name, and the switch made on
// that name joins them to the parameter. A record fed to keys thus reaches the model, and the
// model's notice comes back to the switch and its LED.
struct KeyBench {
    KeyBench() {
        (void)system.initialize(mutex, 10, wake, models.collection, models.expressions);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        (void)HUISYSTEM::_registElements("PNFD", "SelMaster", {keys.getElement(5), leds.getElement(1, 20, 0xFFFF, 0xFFFF)});
        sw = selMasterSwitch(view.get());
    }
    // Teardown runs against the set-up: the switch goes before the view it was built on, and the
    // elements leave the registry while keys and leds still exist. The name is then free for the
    // next rig that registers it.
    ~KeyBench() {
        sw.reset();
        view.reset();
        (void)HUISYSTEM::_unregistElements("PNFD");
    }
    paneltest::PanelModels models;
    HUISYSTEM::PNLMutex mutex{"KeyBench"};
    paneltest::WakeCounter wake;
    // initialize() is handed the mutex, the wake counter and the models. They are declared above
    // the system, so they are destroyed after it.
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
            // Even records press key 5 and odd ones release it: i = 0 gives 10 05 01, i = 1 gives
            // 10 05 00. Two records therefore make one full stroke of the key.
            const unsigned char payload[3] = {0x10, 0x05, (unsigned char)(i & 1 ? 0 : 1)};
            unsigned long length = 0;
            unsigned char status = 0;
            (void)b.keys.event(nullptr, 0, length, payload, sizeof payload, status);
            (void)b.keys.notifyUpdateElement();
            // The notice is delivered per record, not per batch, so the way back to the entity and
            // its LED is part of what each record costs.
            b.models.notify();
        }
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_KeyRecordsThroughTheEntity)->Unit(benchmark::kMicrosecond);

void BM_Baseline_PlainWrites(benchmark::State& state) {
    KeyBench b;
    // The same rig is used so that the switch is still attached to the parameter when the notices
    // go out. The pointer comes from the switch and is used only while b.sw lives.
    ModelFramework::IModelData* d = b.sw->modelData(0);
    for (auto _ : state) {
        // (i >> 1) & 1 writes 0, 0, 1, 1 and so on, so the value changes on every second write, as
        // a key toggling once per press and release would change it.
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
    // The element for an id is requested first and its record looked up afterwards; the timed loop
    // then works on the stored pointers with no lookup by id.
    for (unsigned short id = 0; id < kLeds; ++id) {
        (void)app.getElement(1, id, 0xFFFF, 0xFFFF);
        leds.push_back(app.ledIdToObject(id));
    }
    unsigned char out[254];
    unsigned short level = 0;
    size_t sent = 0;
    for (auto _ : state) {
        // A new level per pass makes all 200 brightnesses differ from those last sent. This holds
        // across the 12-bit wrap too: 4095 is followed by 4096 & 0xFFF = 0.
        ++level;
        for (PLIO::AppLed::Led* l : leds) (void)app.setBrightness(l, level & 0xFFF);
        // One exchange fills at most one 254-byte buffer, so the application is asked again until
        // no send flag is left. Stopping earlier would carry unsent LEDs over into the next pass.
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
        // Byte 0 holds the 0x10 command, so the records start at offset 1 and the count in at
        // already includes the command byte.
        unsigned long at = 1;
        out[0] = 0x10;
        for (unsigned short id = 0; id < kLeds; ++id) {
            plio_len written = 0;
            // A non-zero result means the record did not fit in the rest of the buffer. The full
            // message is counted, the offset goes back to 1 and the same id is built again;
            // without that second call the LED would be missing from the stream.
            if (PLIOLed_SetEachBrightness(out + at, sizeof out - at, &written, id, level & 0xFFF, true) != 0) {
                sent += at;
                at = 1;
                (void)PLIOLed_SetEachBrightness(out + at, sizeof out - at, &written, id, level & 0xFFF, true);
            }
            at += written;
        }
        // The last message is usually only partly filled and never meets the overflow branch, so
        // it is counted here.
        sent += at;
        benchmark::DoNotOptimize(out);
    }
    benchmark::DoNotOptimize(sent);
    state.SetItemsProcessed(state.iterations() * kLeds);
}
BENCHMARK(BM_Baseline_BrightnessBuilders)->Unit(benchmark::kMicrosecond);

const char kFaderLevel[] = "/Mixing/InputChannel:0/Fader:0/Level:0";

// The rig has a real fader entity on one level parameter, but the benchmarks use only the model
// data taken from it. The table of values is worked out here so that the baseline can write
// without paying for the conversion from position to value.
struct FaderBench {
    FaderBench() {
        (void)fad_correct_init(nullptr);
        (void)system.initialize(mutex, 10, wake, models.collection, models.expressions);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        fader.reset(new HUISYSTEM::HUIFader(view.get()));
        (void)fader->setParameterName(kFaderLevel, 0, false);
        (void)fader->refreshAddress(false, 0);
        // The name is set and the address refreshed before the model data is asked for. The
        // pointer is used only while the fader exists.
        data = fader->modelData(0);
        // One value for each of the 1,024 positions, so that values[p] is the parameter value of
        // position p.
        for (unsigned int p = 0; p < 1024; ++p) {
            KVariant v;
            (void)HUISYSTEM::ParameterAccessor::positionToValue(v, data, nullptr, p, 1024);
            values.push_back(v);
        }
    }
    // The cached attributes belong to the fader's parameter, so they are dropped while the fader
    // is still there; the fader then goes before its view.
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
    // Handed to each setPosition call and kept between them. It serves a single parameter, the one
    // behind data.
    HUISYSTEM::ParameterAccessor::AttributeCache attributes;
    std::vector<KVariant> values;
    // The two tables are paired by index: reading 2 goes with point 0, 530 with 500 and 1019 with
    // 999. The count of 3 given to transform() must match their length.
    const unsigned short sampling[3] = {2, 530, 1019};
    const unsigned short points[3] = {0, 500, 999};
};

void BM_FaderReportsThroughLawCalibrationAndWrite(benchmark::State& state) {
    FaderBench b;
    unsigned short raw = 0;
    for (auto _ : state) {
        for (int i = 0; i < kRecords; ++i) {
            // The step is odd, so the sequence visits all 1,024 positions before it repeats, and
            // two reports in a row never carry the same one: 37, 74, up to 999, then 1036 & 1023 =
            // 12.
            raw = (unsigned short)((raw + 37) & 1023);
            const unsigned short measured = PLIO::AppFader::transform(raw, b.sampling, b.points, 3, 6, 0);
            // The mapped position may lie past the end of the scale, so the call below limits it
            // to 1023, the last of the 1,024 positions.
            const unsigned short p = faddis_ad2dt(0, 3, measured);
            (void)HUISYSTEM::ParameterAccessor::setPosition(b.attributes, b.data, nullptr, p > 1023 ? 1023 : p, 1024,
                                                            0x31);
        }
        // One notice for the whole batch, unlike the key benchmark. The baseline does the same,
        // which leaves the law, the mapping and the position write as the difference.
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
            // The same walk as in the full path, with the position used directly as an index. The
            // mask keeps it within the 1,024 entries of values.
            raw = (unsigned short)((raw + 37) & 1023);
            (void)b.data->setValue(b.values[raw], 0x31);
        }
        b.models.notify();
    }
    state.SetItemsProcessed(state.iterations() * kRecords);
}
BENCHMARK(BM_Baseline_FaderValueWrites)->Unit(benchmark::kMicrosecond);

// Three applications are driven without a panel system or a serial line. A benchmark marks
// changes, calls tick() to let the applications take them up, and then drain() to collect the
// messages.
struct SubCpuBench {
    SubCpuBench() {
        static const kerr_t started = oswrap_init();
        (void)started;
        for (unsigned short id = 0; id < kLeds; ++id) {
            (void)leds.getElement(1, id, 0xFFFF, 0xFFFF);
            // Ids are added in rising order, so records[i] is the LED with id i.
            records.push_back(leds.ledIdToObject(id));
        }
        // The rings' LEDs follow the 200 single ones.
        for (unsigned short r = 0; r < kRings; ++r) {
            unsigned short ids[kRingLeds];
            // Ring 0 takes ids 200 to 214 and ring 1 takes 215 to 229, which fills the 230 LEDs
            // the application is made with.
            for (unsigned short i = 0; i < kRingLeds; ++i) ids[i] = (unsigned short)(kLeds + r * kRingLeds + i);
            // Single-colour rows: each LED's level from its colour.
            rings.push_back(leds.getElement(0x10, kRingLeds, ids, nullptr));
        }
        for (unsigned char id = 0; id < 9; ++id) (void)faders.getElement(id);
        (void)encoders.getElement(0, 0, 1);
        // The reset comes after all elements exist, and its messages are drained at once.
        // Otherwise the first timed tick would carry the start-up traffic, and the idle baseline
        // would not be idle.
        for (PLIO::AbstractApp* app : apps()) (void)app->reset();
        drain();
    }
    std::vector<PLIO::AbstractApp*> apps() { return {&leds, &faders, &encoders}; }
    // Every application's messages of this tick, one exchange at a time.
    size_t drain() {
        size_t sent = 0;
        for (PLIO::AbstractApp* app : apps()) {
            // The limit of 64 exchanges ends the loop even if an application keeps reporting more
            // to send.
            for (int turn = 0; turn < 64; ++turn) {
                unsigned long length = 0;
                unsigned char status = 0;
                (void)app->event(out, sizeof out, length, nullptr, 0, status);
                sent += length;
                // Both signs are needed to stop: no bytes written and status bit 0 clear. An empty
                // answer with the bit set is asked again, and so is the exchange after a message.
                if (length == 0 && (status & 1) == 0) break;
            }
        }
        return sent;
    }
    // The timers run before checkUpdate(), so light changes they make at this time can be taken up
    // in the same tick. Callers drain only after both.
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
    // Checked once before the loop, which calls setColors() through each of these pointers.
    for (HUISYSTEM::AppLedsElement* r : b.rings)
        if (r == nullptr) return state.SkipWithError("no ring");
    Expression::ColorFormat ring[SubCpuBench::kRingLeds] = {};
    // The first 50 LEDs share the sequences 1 to 5 in turn, ten LEDs to each: LED 0 gets 1, LED 4
    // gets 5, LED 5 gets 1 again.
    for (unsigned short i = 0; i < 50; ++i) (void)b.leds.setLEDBlinkSequence(b.records[i], 1 + i % 5, false);
    unsigned int now = 0;
    size_t sent = 0;
    for (auto _ : state) {
        now += 10;
        // now / 10 is odd and even by turns, so all 200 LEDs flip on each tick: lit at 10, dark at
        // 20.
        for (PLIO::AppLed::Led* l : b.records) (void)b.leds.setLight(l, ((now / 10) & 1) != 0);
        // Each fader moves 10 positions per tick and stands 50 ahead of the one before it: at now
        // = 10, fader 0 goes to 10 and fader 8 to 410.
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
    // The constructor has already drained the reset, so what remains is the cost of the timers,
    // the update check and one empty look at each application.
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

// The mini-LCD application's full reset of 4 displays of 16 text regions
// and 4 LED sets, drained one command per exchange, beside the same 411
// commands from the packet builders alone.
const unsigned char kBenchDisplays = 4, kBenchRegions = 16, kBenchSets = 4;

struct MiniLcdBench {
    MiniLcdBench() {
        static const kerr_t started = oswrap_init();
        (void)started;
        for (unsigned char l = 0; l < kBenchDisplays; ++l) {
            (void)app.activateLcd(l, 0, kBenchRegions, 128, 64);
            // Sixteen regions of height 4 stack to exactly the display's 64 lines; region 15
            // starts at 60.
            for (unsigned char r = 0; r < kBenchRegions; ++r) {
                (void)app.region_Create(l, r, 0, PLIO::AppMiniLcd::REGION_TEXT);
                (void)app.region_SetGeometory(l, r, 0, (short)(r * 4), 128, 4);
                // The number runs on across displays: display 2, region 3 shows "Region 35". The
                // baseline builds its texts in the same order, so both sides send the same
                // strings.
                const std::string text = "Region " + std::to_string(l * kBenchRegions + r);
                (void)app.region_SetText(l, r, text.c_str(), nullptr);
            }
        }
        for (unsigned short s = 0; s < kBenchSets; ++s)
            (void)app.getLedElement(false, (unsigned short)(s * 4), (unsigned short)(s * 4 + 1),
                                    (unsigned short)(s * 4 + 2), (unsigned short)(s * 4 + 3));
    }
    // Commands written until nothing is pending.
    size_t drain(size_t& bytes) {
        size_t commands = 0;
        // The limit lies far above the 411 commands of a full reset and only ends a drain that
        // would not finish.
        for (int turn = 0; turn < 4096; ++turn) {
            unsigned long length = 0;
            unsigned char status = 0;
            (void)app.event(out, sizeof out, length, nullptr, 0, status);
            commands += length ? 1 : 0;
            bytes += length;
            // Here status bit 0 alone decides: the exchange that clears it is the last, and it has
            // already been counted above if it wrote anything.
            if (!(status & 1)) break;
        }
        return commands;
    }
    PLIO::AppMiniLcd app{kBenchDisplays, kBenchSets, 0};
    unsigned char out[255];
};

void BM_MiniLcdFullResetDrained(benchmark::State& state) {
    MiniLcdBench b;
    size_t bytes = 0, commands = 0;
    for (auto _ : state) {
        (void)b.app.reset();
        // Assigned, not added, so the counter shows the commands of one reset, while bytes adds up
        // over all passes. The item count below relies on each reset giving the same number.
        commands = b.drain(bytes);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["commands"] = (double)commands;
    state.SetItemsProcessed(state.iterations() * (int64_t)commands);
}
BENCHMARK(BM_MiniLcdFullResetDrained)->Unit(benchmark::kMicrosecond);

void BM_Baseline_MiniLcdBuilders(benchmark::State& state) {
    unsigned char out[255];
    std::vector<std::string> texts;
    // The strings are made before the timed loop, so only the packet building is measured.
    for (int i = 0; i < kBenchDisplays * kBenchRegions; ++i) texts.push_back("Region " + std::to_string(i));
    // The characters are packed from the low byte up, so on a little-endian machine the four bytes
    // behind &mode read N, o, r, m.
    const uint32_t mode = 'N' | 'o' << 8 | 'r' << 16 | (uint32_t)'m' << 24;
    size_t bytes = 0, commands = 0;
    for (auto _ : state) {
        commands = 0;
        plio_len w = 0, copied = 0;
        // The builder call is the second argument, so it has run before this body starts and w
        // holds its payload length. The builder writes from out + 1, which leaves out[0] for the
        // command, and the extra 1 counts that byte.
        auto put = [&](unsigned char command, kerr_t) {
            out[0] = command;
            bytes += w + 1;
            ++commands;
        };
        // The sum matches the full reset: 3 general commands, 3 for each of 4 displays (12), 6 for
        // each of 64 regions (384) and 3 for each of 4 LED sets (12), 411 in all.
        put(0xFE, PLIOMiniLCD_ChangeMode(out + 1, sizeof out - 1, &w, &mode));
        put(0x00, PLIOMiniLCD_InitCPU(out + 1, sizeof out - 1, &w, kBenchDisplays, kBenchSets));
        put(0xE1, PLIOMiniLCD_SetBasicBrightness(out + 1, sizeof out - 1, &w, 255));
        for (unsigned char l = 0; l < kBenchDisplays; ++l) put(0x01, PLIOMiniLCD_MakeLCD(out + 1, 254, &w, l, 128, 64, 1));
        for (unsigned char l = 0; l < kBenchDisplays; ++l) put(0x02, PLIOMiniLCD_DrawLCD(out + 1, 254, &w, l, 0));
        for (unsigned char l = 0; l < kBenchDisplays; ++l) put(0xE0, PLIOMiniLCD_SetContrast(out + 1, 254, &w, l, 31));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r)
                put(0x20, PLIOMiniLCD_MakeRegion(out + 1, 254, &w, l, r, 0, 0, 64, 0, (plio_u16)(r * 4), 128, 4));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r)
                put(0x21, PLIOMiniLCD_ResizeRegion(out + 1, 254, &w, l, r, 0, (plio_u16)(r * 4), 128, 4));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r) put(0x30, PLIOMiniLCD_SetRegionColor(out + 1, 254, &w, l, r, 0));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r)
                put(0x31, PLIOMiniLCD_SetRegionFont(out + 1, 254, &w, l, r, 0, 0, 0, 0, 0));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r)
                put(0x32, PLIOMiniLCD_SetRegionBarType(out + 1, 254, &w, l, r, 0));
        for (unsigned char l = 0; l < kBenchDisplays; ++l)
            for (unsigned char r = 0; r < kBenchRegions; ++r)
                put(0x40, PLIOMiniLCD_DrawRegionText(out + 1, 254, &w, l, r, true,
                                                     texts[l * kBenchRegions + r].c_str(), &copied));
        for (unsigned char s = 0; s < kBenchSets; ++s)
            put(0xE4, PLIOMiniLCD_SetLED(out + 1, 254, &w, s, (plio_u16)(s * 4), (plio_u16)(s * 4 + 1),
                                         (plio_u16)(s * 4 + 2), (plio_u16)(s * 4 + 3)));
        for (unsigned char s = 0; s < kBenchSets; ++s) put(0xE2, PLIOMiniLCD_SetLEDBrightness(out + 1, 254, &w, s, 0, 0, 0, 0));
        for (unsigned char s = 0; s < kBenchSets; ++s) put(0xE3, PLIOMiniLCD_BlinkLED(out + 1, 254, &w, s, 0, 0, 0, 0, 0));
        benchmark::DoNotOptimize(out);
    }
    benchmark::DoNotOptimize(bytes);
    state.counters["commands"] = (double)commands;
    state.SetItemsProcessed(state.iterations() * (int64_t)commands);
}
BENCHMARK(BM_Baseline_MiniLcdBuilders)->Unit(benchmark::kMicrosecond);

// A key record from the simulated sub-CPU to the LED frame back on the line,
// counted in 10 ms panel ticks; beside a frame the sub-CPU sends to an
// application that echoes it, the line's round trip alone. The wall time
// is mostly the ticks' waits: the figure is the ticks counter.
struct EchoApp : PLIO::AbstractApp {
    EchoApp() : AbstractApp(0x45) {}
    bool eventCommunication(unsigned char* out, unsigned long capacity, unsigned long& outLength,
                            const unsigned char* in, unsigned long inLength, unsigned char&) override {
        // Copies only when there is input, an output buffer and enough room. In the other cases
        // outLength stays as the caller set it, and the call still returns true.
        if (out && in && inLength <= capacity) {
            memcpy(out, in, inLength);
            outLength = inLength;
        }
        return true;
    }
};

struct RoundTripBench {
    RoundTripBench() {
        (void)system.initialize(mutex, 10, wake, models.collection, models.expressions);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        (void)HUISYSTEM::_registElements("PNFD", "SelMaster", {keys.getElement(5), leds.getElement(1, 20, 0xFFFF, 0xFFFF)});
        // The key starts off, its LED dark.
        ModelFramework::IModelData* d = nullptr;
        // The length leaves out the terminating zero. The reference obtained here is given back
        // with release() once the value is written.
        if (models.collection.getModelData(d, kSelect, sizeof kSelect - 1) >= 0 && d) {
            (void)d->setValue(KVariant(0u), 0);
            (void)d->release();
        }
        // The starting value is announced before the switch exists, so the switch begins on a
        // settled parameter. The wait after the rig's start then lets the first LED messages go
        // out, which keeps them out of the first count.
        models.notify();
        sw = selMasterSwitch(view.get());
        (void)rig.start({&leds, &keys, &echo});
        (void)ticksUntil([&] { return leds.sendFlags() == 0; });
    }
    ~RoundTripBench() {
        // The rig is declared before the applications and so outlives them. The port is therefore
        // closed by hand first, before anything it was started with is destroyed.
        rig.closePort();
        sw.reset();
        view.reset();
        (void)HUISYSTEM::_unregistElements("PNFD");
    }
    // Panel ticks until cond, each a 10 ms step of the held clock and 2 ms
    // of real time for the line (at most 500): their count is the figure.
    int ticksUntil(const std::function<bool()>& cond) {
        // The condition is tested before the clock moves, so one that already holds returns 0. If
        // it is not met in time the result is 500, with no other sign of the timeout; the sleeps
        // alone then take at least a second.
        int ticks = 0;
        for (; ticks < 500; ++ticks) {
            // The model's notices go out first, then the LED changes they caused are taken up, and
            // only then does the rig's tick move the line.
            models.notify();
            leds.checkUpdate();
            if (cond()) break;
            rig.tick();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return ticks;
    }
    plioemu::SubCpuEmulator emulator;
    plioemu::PanelRig rig{emulator};
    PLIO::AppSwitch keys{8};
    PLIO::AppLed leds{8, 8, 1};
    EchoApp echo;
    paneltest::PanelModels models;
    HUISYSTEM::PNLMutex mutex{"RoundTripBench"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUISYSTEM::HUIView> view;
    std::unique_ptr<HUISYSTEM::HUISwitch> sw;
};

void BM_KeyRoundTripToTheLedFrame(benchmark::State& state) {
    RoundTripBench b;
    auto sentLed = [&](unsigned char bits) {
        // The whole payload must match, not just the LED's bit. LED 20 is 2 * 8 + 4, hence block
        // 0x02 and mask 0x10; 0x00 is the same block with all its LEDs dark.
        for (const plioemu::Bytes& p : b.emulator.payloadsOf(0x40))
            if (p == plioemu::Bytes{0x14, 0x02, bits}) return true;
        return false;
    };
    int64_t ticks = 0;
    for (auto _ : state) {
        // The emulator keeps the payloads it received. Without this, the LED frame of the last
        // pass would meet the condition at once and the count would be 0.
        b.emulator.clear();
        // The press that turns the key on lights LED 20 (block 2, bit 4).
        b.emulator.sendPlio(0x41, {0x10, 0x05, 0x01});
        ticks += b.ticksUntil([&] { return sentLed(0x10); });
        // Off again, outside the count: a turning-off press writes at its release.
        state.PauseTiming();
        // Each step waits until the switch has seen it before the next record is sent, so that
        // press and release are taken one by one.
        b.emulator.sendPlio(0x41, {0x10, 0x05, 0x00});
        (void)b.ticksUntil([&] { return !b.sw->isPressed(); });
        b.emulator.sendPlio(0x41, {0x10, 0x05, 0x01});
        (void)b.ticksUntil([&] { return b.sw->isPressed(); });
        // Waits for the dark LED frame as well as the release, so that the next pass starts from a
        // key that is off and up. The ticks returned here are dropped.
        b.emulator.sendPlio(0x41, {0x10, 0x05, 0x00});
        (void)b.ticksUntil([&] { return sentLed(0x00) && !b.sw->isPressed(); });
        state.ResumeTiming();
    }
    // Divides the sum by the number of passes: 120 ticks over 40 passes would show as 3.
    state.counters["ticks"] = benchmark::Counter((double)ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_KeyRoundTripToTheLedFrame)->Unit(benchmark::kMillisecond)->Iterations(rv8bench::iterations(40));

void BM_Baseline_LineRoundTrip(benchmark::State& state) {
    RoundTripBench b;
    int64_t ticks = 0;
    for (auto _ : state) {
        b.emulator.clear();
        // Goes to the echo application, so neither the switch nor the LED takes part. The rig and
        // its ticks are those of the key's round trip, and the gap between the two counters is the
        // panel's own share.
        b.emulator.sendPlio(0x45, {0x10, 0x05, 0x01});
        ticks += b.ticksUntil([&] { return !b.emulator.payloadsOf(0x45).empty(); });
    }
    state.counters["ticks"] = benchmark::Counter((double)ticks, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_Baseline_LineRoundTrip)->Unit(benchmark::kMillisecond)->Iterations(rv8bench::iterations(40));

}  // namespace


BENCHMARK_MAIN();
