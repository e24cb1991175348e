// One tick of the scene fade with all 34 fading channels (seven groups)
// beside the baseline: the same levels written with setPrmArrayFast, one
// write per group, without the interpolation and the 100 ms mirror.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <map>
#include <memory>
#include <string>

#include "MMS/Field.h"
#include "MMS/MMSMutex.h"
#include "MMS/XmlParser.h"
#include "OrvaneCore/OrvaneFading.h"
#include "devctrl/ReadonlyFacade.h"
#include "klib/KVariantArray.h"
#include "oswrap/oswrap.h"

namespace {

// Three parameter fields built from their descriptors, a facade on each and the fading engine on
// top. The facades hold plain pointers into the fields map and the engine holds pointers to the
// facades, so the engine is declared last and would be destroyed first.
struct Store {
    DeviceControl::MMSMutex* mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> fields;
    std::unique_ptr<DeviceControl::ReadwriteFacade> fading, status, mixing;
    ORVANE::Fading engine;

    Store() {
        // Any setup step that is checked ends the process on failure, so no benchmark runs on a
        // half-built store.
        if (oswrap_init() != 0) abort();
        mutex = new DeviceControl::MMSMutex();
        for (const char* name : {"Fading", "ConsoleStatus", "Mixing"}) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, mutex, nullptr, nullptr, nullptr));
            const std::string folder = RV8_DESCRIPTOR_DIR;
            const std::string file = std::string("mms_") + name + ".xml";
            // The build steps depend on one another and run strictly in this order, since || stops
            // at the first nonzero result. The file name is put together from the loop's name, for
            // example mms_Fading.xml.
            if (field->startBuild() != 0 ||
                MMS::XmlParser::Parse(field.get(), name, 24, name, 24, folder.c_str(), (unsigned)folder.size() + 1,
                                      file.c_str(), (unsigned)file.size() + 1, MMS::BUILD_OPTION_NONE) != 0 ||
                field->linkBuild(1) != 0 || field->finishBuild(1) != 0)
                abort();
            if (field->subscribe(0, 10, 1, false) != 0) abort();
            // From here the map owns the field. The move does not relocate the object itself, so
            // the pointers handed to the facades below stay valid.
            fields[name] = std::move(field);
        }
        fading.reset(new DeviceControl::ReadwriteFacade(fields["Fading"].get(), 10));
        status.reset(new DeviceControl::ReadwriteFacade(fields["ConsoleStatus"].get(), 10));
        mixing.reset(new DeviceControl::ReadwriteFacade(fields["Mixing"].get(), 10));
        if (engine.registerFacade("Fading", fading.get()) != 0 ||
            engine.registerFacade("ConsoleStatus", status.get()) != 0 ||
            engine.registerFacade("Mixing", mixing.get()) != 0)
            abort();
        // Every channel fades from minus infinity to 0 dB over 1000 s.
        const unsigned int zero[3] = {0, 0, 0};
        (void)fields["ConsoleStatus"]->setPrm(KVariant(1u), "ConsoleStatus", "Fading/On", 10, zero, 3, 0, 0, 0, 0, 0,
                                              nullptr);
        (void)fields["Fading"]->setPrm(KVariant(10000u), "Fading", "Fading/Time", 12, zero, 3, 0, 0, 0, 0, 0, nullptr);
        // The table drives the writes: each row brings the paths of its on switch, level and
        // target, and j goes into the middle index. A row with no channels is passed over because
        // the inner loop does not run.
        for (const ORVANE::Fading::FadeGroup& row : ORVANE::Fading::m_fadeTbl) {
            for (unsigned int j = 0; j < row.channels; ++j) {
                const unsigned int ch[3] = {0, j, 0};
                MMS::Field* f = fields["Fading"].get();
                (void)f->setPrm(KVariant(1u), "Fading", row.onPath, row.onLength, ch, 3, 0, 0, 0, 0, 0, nullptr);
                (void)f->setPrm(KVariant(-32768), "Fading", row.levelPath, row.levelLength, ch, 3, 0, 0, 0, 0, 0,
                                nullptr);
                (void)f->setPrm(KVariant(0), "Fading", row.targetPath, row.targetLength, ch, 3, 0, 0, 0, 0, 0,
                                nullptr);
            }
        }
        // Preparation comes after the registrations and the start values. Both the return code and
        // the prepared flag are tested, because a tick on an unprepared engine would not measure a
        // fade.
        if (engine.prepareFading() != 0 || !engine.isPrepared()) abort();
    }
};

Store& store() {
    static Store* s = new Store();
    return *s;
}

void BM_SetPrmArrayFastBaseline(benchmark::State& state) {
    Store& s = store();
    // Each group's level path is turned into its numeric address once, before the timed loop, so
    // the baseline pays for the writes and not for the lookup of strings.
    unsigned int fast[ORVANE::Fading::GROUP_NUM][3] = {};
    for (unsigned int g = 0; g < ORVANE::Fading::GROUP_NUM; ++g) {
        unsigned int levels = 0;
        const ORVANE::Fading::FadeGroup& row = ORVANE::Fading::m_fadeTbl[g];
        (void)s.fading->cnvStrToFastAddr(fast[g], &levels, 3, "Fading", row.levelPath, row.levelLength);
    }
    int level = -2000;
    for (auto _ : state) {
        // The level climbs by 5 from -1995 to 0 and then starts over at -2000, so each tick writes
        // a value that differs from the last one.
        level = level == 0 ? -2000 : level + 5;
        for (unsigned int g = 0; g < ORVANE::Fading::GROUP_NUM; ++g) {
            const unsigned int n = ORVANE::Fading::m_fadeTbl[g].channels;
            // An empty group must be skipped: n is unsigned, so n - 1 below would wrap to
            // 4294967295 as the last index.
            if (n == 0) continue;
            KVariantArray values(0, 4, n);
            for (unsigned int j = 0; j < n; ++j) (void)values.setValue(j, KVariant(level));
            // Both ends are inclusive, so a group of n channels covers the middle index from 0 to
            // n - 1 in one write.
            const unsigned int first[3] = {0, 0, 0}, last[3] = {0, n - 1, 0};
            benchmark::DoNotOptimize(
                s.fading->setPrmArrayFast(values, "Fading", fast[g], first, last, 3, 0, 0, 0, 0, 1, nullptr));
        }
    }
    // The 34 is written out by hand here and in the fade benchmark. It has to follow the sum of
    // the channels in m_fadeTbl, or the items per second will be wrong.
    state.SetItemsProcessed(state.iterations() * 34);
}

void BM_FadeTick34Channels(benchmark::State& state) {
    Store& s = store();
    unsigned int elapsed = 0;
    for (auto _ : state) {
        // The elapsed time runs from 1 to 999999 and then returns to 1. It does not reach the
        // total of 1000000, so each tick stays in the middle of the fade and the channels do not
        // finish.
        elapsed = elapsed + 1 < 1000000u ? elapsed + 1 : 1;  // a mirror refresh every 100 ticks
        benchmark::DoNotOptimize(s.engine.fadeOperation(elapsed, 1000000u));
    }
    state.SetItemsProcessed(state.iterations() * 34);
}

}  // namespace

BENCHMARK(BM_SetPrmArrayFastBaseline);
BENCHMARK(BM_FadeTick34Channels);
BENCHMARK_MAIN();
