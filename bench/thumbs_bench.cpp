// Sixteen cached send thumbnails (input channels 0 to 15) while every input
// channel's sends change: one send level per channel and bus written, the
// change reports delivered and the events handled until none is left (the
// thumbnails repaint their caches), beside the baseline of the same writes
// and reports followed by the reads the thumbnails make, through
// parameter-store addresses alone with no widget listening.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QApplication>
#include <QPainter>

#include "Expression/ExpressionCollection.h"
#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/tests/console_fixture.h"
#include "ModelFramework/ModelCore.h"
#include "ModelFramework/ModelCoreCollection.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"
#include "RigApp.h"
#include "RigDraw.h"

namespace {

const int kThumbs = 16;
// Buses 0 to 5 are written as ToMix:0 to ToMix:5, buses 6 and 7 as ToMatrix:0 and ToMatrix:1. The
// number 6 is repeated wherever a bus is split this way, so change them together.
const int kBuses = 8;  // six mixes, two matrices
const unsigned kGui = 0x40000000u;
// The same four names are given to the console below; a name for which it has no field is skipped
// in the constructor.
const char* const kThumbFields[] = {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup"};

struct ThumbsBench {
    ThumbsBench() {
        (void)rig::app();
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        // Set before the channel count is read and before any thumbnail is made, since both go by
        // the product.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        for (const char* name : kThumbFields) {
            MMS::IField* f = console.field(name);
            if (f == nullptr) continue;
            (void)f->subscribe(6, kGui, 1, false);
            // The collection is handed a reference to the core, so cores keeps each one on the
            // heap, where growth of the vector does not move it.
            cores.emplace_back(new ModelFramework::ModelCore(*f, true, nullptr, kGui));
            const std::string model = std::string("/") + name;
            (void)collection.addModelName(model.c_str());
            (void)collection.installModel(*cores.back(), model.c_str());
        }
        // Static, so the kinds outlive every collection they are registered with.
        static const Expression::ExpressionKindTable kinds;
        (void)kinds.registerKinds(expressions);
        host.reset(new UIWidgets::PAWidget);
        (void)host->setCollections(&collection, &expressions);
        host->resize(kThumbs * 97, 100);
        channels = ORVANE::OrvaneChInfo::getInputChNum();
        for (int c = 0; c < channels; ++c)
            for (int b = 0; b < kBuses; ++b) {
                // Channel 3 and bus 7, for example, give
                // "/Mixing/InputChannel:3/ToMatrix:1/Level:0".
                const QString bus = b < 6 ? QStringLiteral("ToMix:%1").arg(b) : QStringLiteral("ToMatrix:%1").arg(b - 6);
                sends.emplace_back(new ModelFramework::TempModelData);
                (void)host->modelData(*sends.back(), QStringLiteral("/Mixing/InputChannel:%1/%2/Level:0").arg(c).arg(bus));
            }
    }
    // The host goes first and takes its child thumbnails with it, while the models they read are
    // still installed. The cores are then taken out of the collection before either is destroyed.
    ~ThumbsBench() {
        host.reset();
        for (auto& c : cores) (void)collection.uninstallModel(*c);
    }
    void writeAll(int round) {
        // Alternates between two levels so that every round really changes the stored values:
        // round 1 writes -1000, round 2 writes -2000.
        const int32_t level = (round % 2) ? -1000 : -2000;
        for (auto& d : sends)
            if (d->isValid()) (void)d->setValue(KVariant(level), 0);
        // Reports go out after all the writes, with one call per core instead of one per send.
        for (auto& c : cores) (void)c->notify();
    }

    // Declared first so that it is destroyed last: the cores refer to its fields.
    mmsfunctest::Console console{mmsfunctest::Descriptors::Installed,
                                 {"Mixing", "ConsoleSetup", "ConsoleStatus", "Setup"}};
    std::vector<std::unique_ptr<ModelFramework::ModelCore>> cores;
    ModelFramework::ModelCoreCollection collection;
    Expression::ExpressionCollection expressions;
    std::unique_ptr<UIWidgets::PAWidget> host;
    std::vector<std::unique_ptr<ModelFramework::TempModelData>> sends;
    int channels = 0;
};

void BM_CachedSendThumbnails(benchmark::State& state) {
    ThumbsBench b;
    std::vector<ORVANE::Widget_ModuleThumbAUX*> thumbs;
    for (int i = 0; i < kThumbs; ++i) {
        // The host is the parent and owns the thumbnail; the vector only borrows the pointers.
        auto* t = new ORVANE::Widget_ModuleThumbAUX(b.host.get());
        t->move(97 * i, 0);
        (void)t->setChInfo(ORVANE::OrvaneChInfo(ORVANE::OrvaneChInfo::CH_CAT_INPUT, i, false));
        thumbs.push_back(t);
    }
    // Showing the host and handling its events before the loop keeps the first layout and paint
    // out of the timing.
    b.host->show();
    rig::pumpPosted();
    int round = 0;
    for (auto _ : state) {
        b.writeAll(++round);
        rig::pumpPosted();  // until idle: every repaint asked for is done
    }
    state.counters["writes"] = (double)b.sends.size();
}
BENCHMARK(BM_CachedSendThumbnails)->Unit(benchmark::kMicrosecond);

// The reads one thumbnail makes for its eight bars, through its own addresses.
void BM_SameReadsThroughAddresses(benchmark::State& state) {
    // The same rig, but no thumbnail is created and the host is not shown, so the writes and
    // reports cost the same without any widget work.
    ThumbsBench b;
    MMSFUNC::FieldCollectionForKR fields;
    // The order is relied on below: in the first six, even slots are mix paths and odd slots the
    // matching matrix paths. Slot 6 is the channel fader, 7 the mix bus type, 8 and 9 the mix and
    // matrix colours.
    const char* const paths[] = {"/Mixing/InputChannel/ToMix/Level",    "/Mixing/InputChannel/ToMatrix/Level",
                                 "/Mixing/InputChannel/ToMix/Pre",      "/Mixing/InputChannel/ToMatrix/Pre",
                                 "/Mixing/InputChannel/ToMix/On",       "/Mixing/InputChannel/ToMatrix/On",
                                 "/Mixing/InputChannel/Fader/Level",    "/Mixing/Mix/BusType",
                                 "/Mixing/Mix/Label/Color",             "/Mixing/Matrix/Label/Color"};
    std::vector<std::unique_ptr<MMSFUNC::MMSAddress>> a;
    for (const char* p : paths) a.emplace_back(new MMSFUNC::MMSAddress(&fields, 0, nullptr, p));
    int round = 0;
    int64_t sum = 0;
    for (auto _ : state) {
        b.writeAll(++round);
        for (unsigned ch = 0; ch < (unsigned)kThumbs; ++ch)
            for (unsigned bus = 0; bus < (unsigned)kBuses; ++bus) {
                const bool mix = bus < 6;
                const unsigned n = mix ? bus : bus - 6;
                const unsigned k = mix ? 0 : 1;
                // Level, Pre and On of one send. Bus 7 has n = 1 and k = 1, so it reads slots 1, 3
                // and 5 at matrix 1.
                for (unsigned slot : {0u + k, 2u + k, 4u + k}) {
                    if (!a[slot]->isResolved()) continue;
                    (void)a[slot]->setCh(0, ch);
                    (void)a[slot]->setCh(1, n);
                    sum += a[slot]->getValue().toInt32();
                }
                // Read again for each bus, not once per channel. With every address resolved, a
                // mix bus costs six reads and a matrix bus five, which makes 46 for a channel and
                // 736 for a round.
                if (a[6]->isResolved() && a[6]->setCh(0, ch) >= 0) sum += a[6]->getValue().toInt32();
                if (mix && a[7]->isResolved() && a[7]->setCh(0, n) >= 0) benchmark::DoNotOptimize(a[7]->getValue());
                MMSFUNC::MMSAddress& colour = *a[mix ? 8 : 9];
                if (colour.isResolved() && colour.setCh(0, n) >= 0) benchmark::DoNotOptimize(colour.getValue());
            }
        rig::pumpPosted();
    }
    // Using the sum keeps the compiler from dropping the reads that feed it.
    benchmark::DoNotOptimize(sum);
    state.counters["writes"] = (double)b.sends.size();
}
BENCHMARK(BM_SameReadsThroughAddresses)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
