// The USER DEFINED KEYS page's key area repaint with six keys on "SCENE" /
// "D RECALL STORE" / "B99": every repaint reads the 24 assignment texts from
// the store, looks their titles up and draws the six blocks. Baseline: the
// same 24 store reads alone. The repaint stays within a small multiple of
// the reads only while the title lookups stay cheap beside them and the
// drawn blocks are kept until a text changes (drawing the six blocks and
// eighteen texts afresh costs about thirty times the reads). The texts
// case is the reads with the title lookups alone.
#include <benchmark/benchmark.h>

#include <QImage>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingUserDefined.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "gui_root_bench.h"

namespace {

const char* const kUdBenchLeaves[4] = {"Function", "Parameter1", "Parameter2", "Option"};
const char* const kUdBenchTexts[4] = {"SCENE", "D RECALL STORE", "B99", ""};

ORVANE::View_SettingUserDefined* udBenchPage() {
    static ORVANE::View_SettingUserDefined* page = []() -> ORVANE::View_SettingUserDefined* {
        guibench::Console& c = guibench::console();
        if (!c.ok) return nullptr;
        for (unsigned k = 0; k < 6; ++k)
            for (unsigned p = 0; p < 4; ++p) {
                const QString address =
                    QStringLiteral("/ConsoleSetup/UserDefinedKeys:0/Bank:0/Key:%1/%2:0").arg(k).arg(kUdBenchLeaves[p]);
                (void)c.root->setModelValue(address, KVariant(kUdBenchTexts[p], 32));
            }
        UIWidgets::ViewHolder* holder =
            ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingUserDefined", true);
        if (holder == nullptr || c.root->addViewHolder(*holder) != 0) return nullptr;
        (void)c.root->openView(QStringLiteral("View_SettingUserDefined"), {{"_TabPage", 0}});
        rig::pumpPosted();
        return qobject_cast<ORVANE::View_SettingUserDefined*>(holder->instance());
    }();
    return page;
}

void BM_BaselineKeyStoreReads(benchmark::State& state) {
    if (udBenchPage() == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress addresses[4];
    for (unsigned p = 0; p < 4; ++p) {
        const QByteArray path = QByteArray("UserDefinedKeys/Bank/Key/") + kUdBenchLeaves[p];
        (void)addresses[p].setAddress(&fields, 15, "ConsoleSetup", path.constData());
    }
    for (auto _ : state) {
        unsigned characters = 0;
        for (unsigned k = 0; k < 6; ++k)
            for (MMSFUNC::MMSAddress& a : addresses) {
                (void)a.setChVector(0, 0, k, 0, 0);
                const KVariant v = a.getValue();
                characters += v.toString() != nullptr ? (unsigned)QString::fromUtf8(v.toString()).size() : 0u;
            }
        benchmark::DoNotOptimize(characters);
    }
}

void BM_KeyAreaRepaintSixSceneKeys(benchmark::State& state) {
    ORVANE::View_SettingUserDefined* page = udBenchPage();
    if (page == nullptr || page->keyArea() == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    QImage target(page->keyArea()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) page->keyArea()->render(&target);
    UIWidgets::PAWidget* text = page->keyArea()->findChildByTag(36, 0xFFFFFFFF);
    if (text == nullptr || qobject_cast<UIWidgets::PALabel*>(text)->title() != QLatin1String("B99"))
        state.SkipWithError("the keys do not show the scene");
}

void BM_KeyTextsSixSceneKeys(benchmark::State& state) {
    ORVANE::View_SettingUserDefined* page = udBenchPage();
    if (page == nullptr) {
        state.SkipWithError("no page");
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(page->setKeyFuncParam());
}

BENCHMARK(BM_BaselineKeyStoreReads)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyTextsSixSceneKeys)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_KeyAreaRepaintSixSceneKeys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
