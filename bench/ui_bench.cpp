// Rebinding a screen after the selected channel changed: refreshAddress(true)
// over a view of 300 parameter-attached widgets, each with two "#SEL_CH"
// slots, on real model cores over the installed "Mixing" descriptor; beside
// the baseline of the same 600 lookups and releases made straight on the
// collection. The macro flips between two channels so every run rebinds.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "ModelFramework/ModelCoreCollection.h"
#include "RigApp.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_PAWidget.h"

namespace {

constexpr int kWidgets = 300;

class ChannelView : public UIWidgets::PAWidget {
public:
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QLatin1String("#SEL_CH"), channel);
        return true;
    }
    QString channel = QStringLiteral("/Mixing/InputChannel:3");
};

struct Screen {
    Screen() : models({"Mixing"}) {
        view.setCollections(&models.collection(), &models.expressions);
        for (int i = 0; i < kWidgets; ++i) {
            auto* w = new UIWidgets::PAWidget(&view);
            w->setDebuggable(false);
            w->setParameterName(QStringLiteral("#SEL_CH/Delay:0/Time:0"), 0, false);
            w->setParameterName(QStringLiteral("#SEL_CH/Label:0/Name:0"), 1, false);
        }
    }
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;  // the widgets need the application
    rig::DescriptorModels models;
    ChannelView view;
};

Screen& screen() {
    static Screen s;
    return s;
}

void BM_RefreshAddressAfterChannelChange(benchmark::State& state) {
    Screen& s = screen();
    if (!s.models.ok() || !s.view.findChild<UIWidgets::PAWidget*>()->modelData(0)) {
        state.SkipWithError("descriptor models not built");
        return;
    }
    bool flip = false;
    for (auto _ : state) {
        s.view.channel = flip ? QStringLiteral("/Mixing/InputChannel:3") : QStringLiteral("/Mixing/InputChannel:4");
        flip = !flip;
        (void)s.view.refreshAddress(true);
    }
    state.SetItemsProcessed(state.iterations() * kWidgets * 2);
}
BENCHMARK(BM_RefreshAddressAfterChannelChange)->Unit(benchmark::kMicrosecond);

void BM_Baseline_DirectLookups(benchmark::State& state) {
    Screen& s = screen();
    ModelFramework::IModelDataCollection& c = s.models.collection();
    const std::string addresses[2][2] = {
        {"/Mixing/InputChannel:3/Delay:0/Time:0", "/Mixing/InputChannel:3/Label:0/Name:0"},
        {"/Mixing/InputChannel:4/Delay:0/Time:0", "/Mixing/InputChannel:4/Label:0/Name:0"},
    };
    int flip = 0;
    for (auto _ : state) {
        for (int i = 0; i < kWidgets; ++i) {
            for (const std::string& a : addresses[flip]) {
                ModelFramework::IModelData* d = nullptr;
                if (c.getModelData(d, a.c_str(), a.size()) >= 0 && d) (void)d->release();
            }
        }
        flip ^= 1;
    }
    state.SetItemsProcessed(state.iterations() * kWidgets * 2);
}
BENCHMARK(BM_Baseline_DirectLookups)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
