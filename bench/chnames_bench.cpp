// The channel-names facade and model on their hot paths: one dispatch of
// 100, 10,000 and 50,000 changed addresses of all fields (table rows and
// foreign ones) through onChangeMMSParam, beside std::map::find of the same
// keys; and 1,000 data() calls per role on the input model, beside a
// QStandardItemModel of the same texts.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <QApplication>
#include <QStandardItemModel>

#include "ChNames/OrvaneEditorChNamesInputModel.h"
#include "ChNames/tests/chnames_mixing_store.h"
#include "MMSFunc/config/FieldCollectionForKR.h"

namespace {

// Counts every value change it is told of. World subscribes one with addAll, so the dispatch
// benchmark also covers the cost of notifying an observer.
class Counter : public ZOZO::IParameterObserver {
public:
    void onValueChanged(ZOZO::ParameterAccessor) override { ++calls; }
    long calls = 0;
};

// One changed address in the form onChangeMMSParam takes it: the first levels entries of fast are
// the path, and indexes picks the element. Both arrays have room for five levels.
struct Change {
    uint32_t field;
    uint32_t levels;
    std::array<uint32_t, 5> fast;
    std::array<uint32_t, 5> indexes;
};

// The position in this list is also the value stored in the baseline's map. changes() and
// BM_MapFindBaseline both count to a literal 10, so a path added or removed here means changing
// them too.
const char* const kTablePaths[] = {
    "InputChannel/Label/Name", "InputChannel/Label/Color", "InputChannel/Label/Icon", "StInChannel/Label/Name",
    "Mix/Label/Name",          "Mix/Signal/Relation",      "Matrix/Label/Color",      "Stereo/Label/Icon",
    "FxRtnChannel/Label/Name", "FxBus/Label/Color",
};

struct World {
    World() {
        // QApplication keeps references to argc and argv, so they must live as long as it does;
        // hence the statics.
        static int argc = 1;
        static char name[] = "chnames_bench";
        static char* argv[] = {name, nullptr};
        // The last argument 0 keeps a platform the caller has already chosen. This has to come
        // before the QApplication, which loads the platform plugin as it is built.
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        app.reset(new QApplication(argc, argv));
        store.reset(new chnamestest::MixingStore());
        ZOZO::ParameterSubscription all;
        (void)all.addAll();
        (void)ZOZO::ParameterFacade::getInstance()->addObserver(&counter, all);
        model.reset(new ORVANE::OrvaneEditorChNamesInputModel());
        plain.reset(new QStandardItemModel(model->rowCount(), model->columnCount()));
        for (int r = 0; r < model->rowCount(); ++r) {
            (void)model->setChName(r, QStringLiteral("Ch %1").arg(r));
            // Only the display text is copied, which QStandardItem also returns for EditRole. For
            // the other roles the plain model has nothing stored and answers with an invalid
            // QVariant.
            for (int c = 0; c < model->columnCount(); ++c)
                plain->setItem(r, c, new QStandardItem(model->data(model->index(r, c)).toString()));
        }
    }
    // One change in ten names a table row; the rest are other parameters of
    // the 18 fields.
    std::vector<Change> changes(size_t count) const {
        // The fixed seed gives the same list for the same count, so the facade and the map are
        // measured on identical keys.
        std::mt19937 random(7);
        MMSFUNC::FieldCollectionForKR fields;
        std::vector<Change> out;
        for (size_t i = 0; i < count; ++i) {
            Change c{(uint32_t)(random() % 18), 3, {{(uint32_t)(random() % 40), (uint32_t)(random() % 40), (uint32_t)(random() % 40), 0, 0}}, {}};
            // i = 0, 10, 20 and so on take the paths in turn: i = 30 gives entry 3,
            // "StInChannel/Label/Name", and i = 100 starts over at entry 0. Even the smallest run
            // of 100 therefore meets each path once.
            if (i % 10 == 0) {
                MMSFUNC::MMSAddress a(&fields, 0, nullptr, kTablePaths[(i / 10) % 10]);
                c.field = 0;
                c.levels = a.levelNum();
                for (uint32_t l = 0; l < c.levels; ++l) c.fast[l] = a.fastAddress()[l];
                c.indexes[0] = (uint32_t)(random() % 2);
            }
            out.push_back(c);
        }
        return out;
    }
    std::unique_ptr<QApplication> app;
    std::unique_ptr<chnamestest::MixingStore> store;
    Counter counter;
    std::unique_ptr<ORVANE::OrvaneEditorChNamesInputModel> model;
    std::unique_ptr<QStandardItemModel> plain;
};

World& world() {
    // Never deleted, so the application and the models are not torn down during static destruction
    // at exit.
    static World* w = new World();
    return *w;
}

void BM_FacadeDispatch(benchmark::State& state) {
    World& w = world();
    const std::vector<Change> changes = w.changes((size_t)state.range(0));
    ZOZO::ParameterFacade* facade = ZOZO::ParameterFacade::getInstance();
    for (auto _ : state)
        for (const Change& c : changes)
            benchmark::DoNotOptimize(
                facade->onChangeMMSParam(c.field, "Mixing", c.fast.data(), c.indexes.data(), c.levels));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FacadeDispatch)->Arg(100)->Arg(10000)->Arg(50000);

// Baseline: the same keys looked up in a plain ordered map of the table's
// addresses.
void BM_MapFindBaseline(benchmark::State& state) {
    World& w = world();
    const std::vector<Change> changes = w.changes((size_t)state.range(0));
    // Field, level count, then the five fast addresses, with unused levels zero: a three-level
    // path a, b, c becomes {0, 3, a, b, c, 0, 0}. The indexes are left out, so changes to
    // different elements of one parameter find the same entry.
    typedef std::array<uint32_t, 7> Key;
    std::map<Key, int> table;
    MMSFUNC::FieldCollectionForKR fields;
    for (int i = 0; i < 10; ++i) {
        MMSFUNC::MMSAddress a(&fields, 0, nullptr, kTablePaths[i]);
        Key k{0, a.levelNum(), 0, 0, 0, 0, 0};
        for (uint32_t l = 0; l < a.levelNum(); ++l) k[2 + l] = a.fastAddress()[l];
        table[k] = i;
    }
    for (auto _ : state)
        for (const Change& c : changes) {
            const Key k{c.field, c.levels, c.fast[0], c.fast[1], c.fast[2], c.fast[3], c.fast[4]};
            benchmark::DoNotOptimize(table.find(k));
        }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_MapFindBaseline)->Arg(100)->Arg(10000)->Arg(50000);

// The benchmark argument is a position in this list, so DenseRange(0, 5) at both registrations
// must follow its length.
const int kRoles[] = {Qt::DisplayRole, Qt::EditRole, Qt::FontRole, Qt::ForegroundRole, Qt::SizeHintRole,
                      Qt::UserRole};

void dataCalls(benchmark::State& state, const QAbstractItemModel& model) {
    const int role = kRoles[state.range(0)];
    const int rows = model.rowCount(), columns = model.columnCount();
    // Row and column advance together and wrap separately, so the model needs at least one of
    // each. Making the index is part of the timed work for both models.
    for (auto _ : state)
        for (int i = 0; i < 1000; ++i)
            benchmark::DoNotOptimize(model.data(model.index(i % rows, i % columns), role));
    state.SetItemsProcessed(state.iterations() * 1000);
    state.SetLabel(std::to_string(role));
}

void BM_InputModelData(benchmark::State& state) { dataCalls(state, *world().model); }
BENCHMARK(BM_InputModelData)->DenseRange(0, 5);

void BM_StandardItemModelBaseline(benchmark::State& state) { dataCalls(state, *world().plain); }
BENCHMARK(BM_StandardItemModelBaseline)->DenseRange(0, 5);

}  // namespace

BENCHMARK_MAIN();
