// The sends-from page inside a console GUI root over the installed
// descriptors' fields (product 6), open on MATRIX 1 (every sender shown): a
// recall that changes N send levels, pans and stereo relations, written as
// another task writes and reported once, so that the page hears every
// change (the relations re-run its pan pass). Time per recall for N = 16 to
// 512, with the changes per second as the rate: a rate that falls as N
// grows is growth faster than linear. Baseline: the same writes and report
// with one counting observer of the same addresses and no page.
#include <benchmark/benchmark.h>

#include <vector>

#include "Expression/ExpressionKindTable.h"
#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Main/view_SelChSendFrom.h"
#include "gui_root_bench.h"

namespace {

using guibench::console;
using guibench::Console;
using guibench::subscribeGUI;
using ORVANE::OrvaneChInfo;
using ORVANE::View_SelChSendFrom;

constexpr unsigned int kSendsBenchWriter = 2;

// The watched parameters a recall changes, each with its elements.
struct SendsBenchTarget {
    const char* path;  // in the Mixing field
    unsigned int elements;
    unsigned int buses;  // 0: no bus level
    bool relation;
};
const SendsBenchTarget kSendsBenchTargets[] = {
    {"InputChannel/ToMatrix/Level", 16, 2, false}, {"InputChannel/ToMatrix/Pan", 16, 2, false},
    {"InputChannel/ToMix/Level", 16, 6, false},    {"InputChannel/ToMix/Pan", 16, 6, false},
    {"StInChannel/ToMatrix/Level", 2, 2, false},   {"FxRtnChannel/ToMatrix/Level", 4, 2, false},
    {"Mix/ToMatrix/Level", 6, 2, false},           {"Mix/ToMatrix/Pan", 6, 2, false},
    {"Stereo/ToMatrix/Level", 2, 2, false},        {"InputChannel/Signal/Relation", 16, 0, true},
    {"Mix/Signal/Relation", 6, 0, true},           {"Matrix/Signal/Relation", 2, 0, true},
};

struct SendsBenchChange {
    MMSFUNC::MMSAddress address;
    bool relation;
};

std::vector<SendsBenchChange>& sendsBenchChanges(Console& c) {
    static std::vector<SendsBenchChange>* all = nullptr;
    if (all != nullptr) return *all;
    all = new std::vector<SendsBenchChange>;
    MMS::IField* mixing = c.fields.at("Mixing").get();
    // Every target's elements in turn, so that any n mixes levels, pans and relations alike.
    std::vector<std::vector<SendsBenchChange>> perTarget;
    for (const SendsBenchTarget& t : kSendsBenchTargets) {
        perTarget.emplace_back();
        for (unsigned int e = 0; e < t.elements; ++e)
            for (unsigned int b = 0; b < (t.buses == 0 ? 1u : t.buses); ++b) {
                SendsBenchChange change{MMSFUNC::MMSAddress(mixing, "Mixing", t.path), t.relation};
                if (!change.address.isResolved() || change.address.setChVector(e, b, 0, 0, 0) < 0) continue;
                perTarget.back().push_back(change);
            }
    }
    for (size_t i = 0, added = 1; added != 0; ++i) {
        added = 0;
        for (const auto& target : perTarget)
            if (i < target.size()) {
                all->push_back(target[i]);
                ++added;
            }
    }
    return *all;
}

// One recall of n changes (the list taken round), reported once.
bool sendsBenchRecall(Console& c, int n, unsigned int round) {
    std::vector<SendsBenchChange>& changes = sendsBenchChanges(c);
    if (changes.empty()) return false;
    for (int i = 0; i < n; ++i) {
        SendsBenchChange& ch = changes[(size_t)i % changes.size()];
        // Relations between none and a pair's first side; levels and pans across their range.
        const KVariant value = ch.relation ? KVariant((unsigned char)((round + (unsigned)i) % 2))
                                           : KVariant((int)((round * 37u + (unsigned)i * 11u) % 1000u) - 900);
        if (ch.address.setValue(value, 0, 0, 0, 0, kSendsBenchWriter) < 0) return false;
    }
    (void)c.root->onChangeMMSParam();
    rig::pumpPosted();
    return true;
}

class SendsCountingObserver : public UIWidgets::PAWidget {
public:
    SendsCountingObserver(QWidget* parent, Console& c) : UIWidgets::PAWidget(parent) {
        (void)setCollections(c.root->modelDataCollection(), c.root->expressionCollection());
        unsigned int slot = 0;
        for (const SendsBenchTarget& t : kSendsBenchTargets)
            setParameterName(QStringLiteral("/Mixing/") + QString::fromLatin1(t.path), slot++, true);
        show();
    }
    kerr_t modelValueChanged(unsigned int, const ModelFramework::IModelData&) override {
        ++count;
        return 0;
    }
    long count = 0;
};

struct SendsBenchScreen {
    SendsBenchScreen() : holder(nullptr, "LayerMain", "View_SelChSendFrom", true) {
        Console& c = console();
        if (!subscribeGUI(c)) return;
        (void)kinds.registerKinds(*const_cast<Expression::IExpressionCollection*>(c.root->expressionCollection()));
        if (c.root->addViewHolder(holder) != 0) return;
        ModelFramework::TempModelData d;
        ModelFramework::IModelData* raw = nullptr;
        const char selected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
        if (c.root->modelDataCollection()->getModelData(raw, selected, sizeof selected) < 0 || d.initialize(raw) < 0 ||
            d.setValue(KVariant(OrvaneChInfo(OrvaneChInfo::CH_CAT_MATRIX, 0, false).toData()), 0) < 0)
            return;
        (void)c.root->onChangeMMSParam();
        if (c.root->openView(QStringLiteral("View_SelChSendFrom"), UIWidgets::ViewOptions()) < 0) return;
        rig::pumpPosted();
        page = qobject_cast<View_SelChSendFrom*>(holder.instance());
    }
    Expression::ExpressionKindTable kinds;
    UIWidgets::DefaultViewHolder<View_SelChSendFrom> holder;
    View_SelChSendFrom* page = nullptr;
};

void BM_BaselineRecallToCountingObserver(benchmark::State& state) {
    Console& c = console();
    if (!subscribeGUI(c)) return state.SkipWithError("no GUI root");
    SendsCountingObserver observer(c.console->mainCourse().widget(), c);
    const int n = (int)state.range(0);
    unsigned int round = 0;
    for (auto _ : state)
        if (!sendsBenchRecall(c, n, ++round)) return state.SkipWithError("no write");
    if (observer.count == 0) return state.SkipWithError("the observer heard nothing");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BaselineRecallToCountingObserver)->RangeMultiplier(4)->Range(16, 512)->Unit(benchmark::kMicrosecond);

void BM_RecallOnSendsFromPage(benchmark::State& state) {
    Console& c = console();
    static SendsBenchScreen* screen = new SendsBenchScreen;  // kept: the root holds the holder
    if (screen->page == nullptr || !screen->page->isVisible()) return state.SkipWithError("no sends-from page");
    const int n = (int)state.range(0);
    unsigned int round = 0;
    for (auto _ : state)
        if (!sendsBenchRecall(c, n, ++round)) return state.SkipWithError("no write");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_RecallOnSendsFromPage)->RangeMultiplier(4)->Range(16, 512)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
