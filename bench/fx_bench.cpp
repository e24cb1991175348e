// The effect vocabulary and strips. A slot's type is read back from its
// plug-in name whenever a screen shows it: the 18 names and a miss through
// getEffectType, beside the baseline of 18 case-blind QString compares per
// name. A strip is built each time an effect edit screen opens: the
// factory building all 14 tables (unbound: no model installed), beside the
// baseline of as many plain QWidgets placed with setGeometry. The edit
// screen of each type built and deleted over a console GUI root, and a
// press in the type selector through to the effect page's rebuilt screen
// (the slot's writes counted), each beside as many plain QWidgets made and
// deleted as the screens hold.
#include <benchmark/benchmark.h>

#include <memory>

#include <QPointer>
#include <QString>
#include <QWidget>

#include "FxAPI/fxapi_FxExpression.h"
#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/EffectLayoutTables.h"
#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/Main/View_FxSelectType.h"
#include "OrvaneGUI/Main/View_SelChFx.h"
#include "OrvaneGUI/Main/view_SelChNavigation.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "gui_root_bench.h"

using ORVANE::EffectType;
using ORVANE::OrvaneWidgetFactory;

namespace {

const char* const kNames[19] = {"RevHDHall",   "RevHDRoom", "RevHDPlate",    "Q5Hall", "Q5Room", "Q5Plate",
                                "EarlyRef",    "GateReverb", "MonoDelay",    "StereoDelay", "DelayLCR", "Echo",
                                "PingPongDelay", "Chorus",  "Flange",        "Symphonic", "Phaser", "DualPitch",
                                "NoSuchEffect"};

void BM_EffectTypeOfEveryName(benchmark::State& state) {
    QString names[19];
    for (int i = 0; i < 19; ++i) names[i] = QString::fromLatin1(kNames[i]).toLower();
    for (auto _ : state) {
        for (const QString& n : names) benchmark::DoNotOptimize(EffectType::getEffectType(n));
    }
}
BENCHMARK(BM_EffectTypeOfEveryName);

void BM_Baseline_EighteenComparesPerName(benchmark::State& state) {
    QString names[19], table[18];
    for (int i = 0; i < 19; ++i) names[i] = QString::fromLatin1(kNames[i]).toLower();
    for (int i = 0; i < 18; ++i) table[i] = QString::fromLatin1(kNames[i]);
    for (auto _ : state) {
        for (const QString& n : names) {
            int found = 19;
            for (int i = 0; i < 18; ++i)
                if (n.compare(table[i], Qt::CaseInsensitive) == 0) {
                    found = i;
                    break;
                }
            benchmark::DoNotOptimize(found);
        }
    }
}
BENCHMARK(BM_Baseline_EighteenComparesPerName);

const EffectType::TypeEnum kFirstOfTable[14] = {
    EffectType::REV_HD_HALL,  EffectType::REV_HD_PLATE,    EffectType::REV_Q5_HALL, EffectType::EARLY_REF,
    EffectType::MONO_DELAY,   EffectType::STEREO_DELAY,    EffectType::DELAY_LCR,   EffectType::ECHO,
    EffectType::PING_PONG_DELAY, EffectType::CHORUS,       EffectType::FLANGE,      EffectType::SYMPHONIC,
    EffectType::PHASER,       EffectType::DUAL_PITCH};

void BM_FactoryBuildsEveryStrip(benchmark::State& state) {
    (void)rig::app();
    static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    (void)images;
    for (auto _ : state) {
        for (EffectType::TypeEnum type : kFirstOfTable) {
            std::unique_ptr<QWidget> parent(new QWidget);
            OrvaneWidgetFactory factory;
            benchmark::DoNotOptimize(factory.create(parent.get(), ORVANE::getEffectLayoutTable(type)));
        }
    }
}
BENCHMARK(BM_FactoryBuildsEveryStrip)->Unit(benchmark::kMicrosecond);

void BM_Baseline_PlainWidgetsPlaced(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        for (EffectType::TypeEnum type : kFirstOfTable) {
            std::unique_ptr<QWidget> parent(new QWidget);
            const OrvaneWidgetFactory::WidgetData* rows = ORVANE::getEffectLayoutTable(type);
            for (int i = 0; rows[i].type != OrvaneWidgetFactory::WT_NONE; ++i)
                (new QWidget(parent.get()))->setGeometry(rows[i].x, rows[i].y, rows[i].width, rows[i].height);
        }
    }
}
BENCHMARK(BM_Baseline_PlainWidgetsPlaced)->Unit(benchmark::kMicrosecond);

using guibench::console;
using guibench::Console;
using ORVANE::OrvaneChInfo;
using ORVANE::Widget_Fx;

// Stands where a page stands for a screen: rack unit FX:0 and its model.
class FxBenchHost : public UIWidgets::PAWidget {
public:
    explicit FxBenchHost(Console& c) : UIWidgets::PAWidget(c.console->mainCourse().widget()) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        ok = access.initialize(c.root->modelDataCollection()) >= 0 && core.initialize(access) >= 0 &&
             access.changeFxId(false, 0, false) >= 0;
        (void)setLocalCollections(&core, &FXAPI::getFxExpressionCollection());
        setGeometry(0, 0, 800, 480);
        show();
    }
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_FX"), QStringLiteral("FX:0"));
        address.replace(QStringLiteral("#SEL_MSAFE_FXTYPE"), QStringLiteral("FxBus:0"));
        return true;
    }
    FXAPI::FxModelAccess access;
    ModelFramework::SimpleModelCore core;
    bool ok = false;
};

FxBenchHost* fxBenchHost() {
    static FxBenchHost* host = new FxBenchHost(console());  // kept: the root outlives the run
    return host->ok ? host : nullptr;
}

// Widgets of one screen of each type (the screens' own count).
int fxBenchScreenWidgets[EffectType::TYPE_NUM] = {};

void BM_EditScreenBuiltAndDeletedPerType(benchmark::State& state) {
    FxBenchHost* host = console().ok ? fxBenchHost() : nullptr;
    if (host == nullptr) return state.SkipWithError("no GUI root");
    for (auto _ : state) {
        for (int t = 0; t < EffectType::TYPE_NUM; ++t) {
            std::unique_ptr<Widget_Fx> screen(new Widget_Fx(host, (EffectType::TypeEnum)t, 0, 0, 528, 420,
                                                            EffectType::KIND_FX, 0, OrvaneChInfo(15, 0, false)));
            fxBenchScreenWidgets[t] = screen->findChildren<QWidget*>().size() + 1;
        }
    }
}
BENCHMARK(BM_EditScreenBuiltAndDeletedPerType)->Unit(benchmark::kMillisecond);

// As many plain widgets, made in the same shown host as the screens.
void fxBenchPlainWidgets(QWidget* host, int count, bool show) {
    std::unique_ptr<QWidget> parent(new QWidget(host));
    parent->setGeometry(0, 0, 528, 420);
    for (int i = 1; i < count; ++i) (new QWidget(parent.get()))->setGeometry(i % 500, 0, 40, 40);
    if (show) parent->show();
}

void BM_Baseline_PlainWidgetsOfEveryScreen(benchmark::State& state) {
    FxBenchHost* host = console().ok ? fxBenchHost() : nullptr;
    if (host == nullptr) return state.SkipWithError("no GUI root");
    if (fxBenchScreenWidgets[0] == 0) return state.SkipWithError("run with the screen case first");
    for (auto _ : state)
        for (int t = 0; t < EffectType::TYPE_NUM; ++t) fxBenchPlainWidgets(host, fxBenchScreenWidgets[t], false);
}
BENCHMARK(BM_Baseline_PlainWidgetsOfEveryScreen)->Unit(benchmark::kMillisecond);

// Counts what reaches the GUI of slot FX:0: its plug-in name and values.
class FxBenchWrites : public UIWidgets::PAWidget {
public:
    FxBenchWrites(QWidget* parent, Console& c) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        setParameterName(QStringLiteral("/FX/FX:0/Param:0/PluginName:0"), 0, false);
        for (unsigned i = 0; i < 30; ++i)
            setParameterName(QStringLiteral("/FX/FX:0/Param:0/Bank:0/Value:%1").arg(i), i + 1, false);
        show();
    }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

// Counts the children a page loses: the effect screens it rebuilds.
struct FxBenchLosses : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildRemoved)
            ++removed;
        return false;
    }
    long removed = 0;
};

// The effect page of input 3 on FX1 with the type selector open over it.
struct FxBenchPress {
    FxBenchPress()
        : page(nullptr, "LayerMain", "View_SelChFx", true),
          navigation(nullptr, "LayerNavigation", "View_SelChNavigation", true),
          selector(nullptr, "LayerIncoming", "View_FxSelectType", true) {
        Console& c = console();
        if (!guibench::subscribeGUI(c) || c.root->addViewHolder(page) != 0 || c.root->addViewHolder(navigation) != 0 ||
            c.root->addViewHolder(selector) != 0)
            return;
        ModelFramework::TempModelData selected;
        ModelFramework::IModelData* raw = nullptr;
        static const char kSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
        if (c.root->modelDataCollection()->getModelData(raw, kSelected, sizeof kSelected) < 0 ||
            selected.initialize(raw) < 0 ||
            selected.setValue(KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 3, false).toData()), 0) < 0)
            return;
        (void)c.root->onChangeMMSParam();
        UIWidgets::ViewOptions pageOptions;
        pageOptions.insert(QStringLiteral("_FxKind"), 0);
        if (c.root->openView(QStringLiteral("View_SelChFx"), pageOptions) < 0) return;
        rig::pumpPosted();
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_FxKind"), 0);
        options.insert(QStringLiteral("_FxId"), 0u);
        options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(OrvaneChInfo(15, 0, false)));
        if (c.root->openView(QStringLiteral("View_FxSelectType"), options) < 0) return;
        rig::pumpPosted();
        view = qobject_cast<ORVANE::View_SelChFx*>(page.instance());
        select = qobject_cast<ORVANE::View_FxSelectType*>(selector.instance());
        if (view != nullptr) writes.reset(new FxBenchWrites(view, c));
    }
    UIWidgets::DefaultViewHolder<ORVANE::View_SelChFx> page;
    UIWidgets::DefaultViewHolder<ORVANE::View_SelChNavigation> navigation;
    UIWidgets::DefaultViewHolder<ORVANE::View_FxSelectType> selector;
    ORVANE::View_SelChFx* view = nullptr;
    ORVANE::View_FxSelectType* select = nullptr;
    std::unique_ptr<FxBenchWrites> writes;
};

int fxBenchPressWidgets = 0;

void BM_SelectorPressToTheRebuiltPage(benchmark::State& state) {
    static FxBenchPress* press = new FxBenchPress;  // kept: the root holds the holders
    if (press->view == nullptr || press->select == nullptr || !press->writes)
        return state.SkipWithError("no effect page or selector");
    const EffectType::TypeEnum types[2] = {EffectType::ECHO, EffectType::CHORUS};
    long presses = 0, rebuilt = 0;
    press->writes->count = 0;
    FxBenchLosses losses;
    press->view->installEventFilter(&losses);
    for (auto _ : state) {
        // The type the slot does not hold: a press of its own type writes nothing.
        const EffectType::TypeEnum type = press->view->fxType() == types[0] ? types[1] : types[0];
        auto* key = press->select->findChild<UIWidgets::PAButton*>(EffectType::getInternalEffectName(type));
        if (key == nullptr) return state.SkipWithError("no type key");
        // A new screen may take the old one's address: watch the old one go.
        QPointer<Widget_Fx> before(press->view->widgetFx());
        (void)key->press();
        (void)key->release();
        (void)console().root->onChangeMMSParam();
        ++presses;
        if (before.isNull() && press->view->widgetFx() != nullptr && press->view->widgetFx()->type() == type) ++rebuilt;
    }
    if (rebuilt != presses) return state.SkipWithError("a press did not rebuild the page's screen");
    fxBenchPressWidgets = press->view->widgetFx()->findChildren<QWidget*>().size() + 1;
    press->view->removeEventFilter(&losses);
    state.counters["writes_per_press"] = (double)press->writes->count / (double)presses;
    state.counters["screens_per_press"] = (double)losses.removed / (double)presses;
}
BENCHMARK(BM_SelectorPressToTheRebuiltPage)->Unit(benchmark::kMillisecond);

// Shown, as the page shows its new screen.
void BM_Baseline_PlainWidgetsOfOneScreenShown(benchmark::State& state) {
    if (fxBenchPressWidgets == 0) return state.SkipWithError("run with the press case first");
    QWidget* page = console().console->mainCourse().widget();
    for (auto _ : state) fxBenchPlainWidgets(page, fxBenchPressWidgets, true);
}
BENCHMARK(BM_Baseline_PlainWidgetsOfOneScreenShown)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
