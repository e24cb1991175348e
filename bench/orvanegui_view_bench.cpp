// Console screens built from widget tables and long lists in the list
// table. A 200-row factory table built and first painted in a view opened
// under a non-keep holder (built at every open) and a keep holder (built
// once), and the build alone, beside 200 plain QWidgets placed with
// setGeometry and painted (the baseline). A list table of 1000 lines built
// (beside the framework table, which builds a cell per line), and flicked
// top to bottom (one offset change per 25 pixels, with the queued
// collection), beside the same offsets on a plain scroll area over one
// content widget (the baseline).
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include <QImage>

#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/OrvaneView.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

using F = ORVANE::OrvaneWidgetFactory;
using UIWidgets::PATable;
using UIWidgets::PATableCell;

namespace {

const int kRows = 200;
const UIWidgets::PALabelData kLabel = {false, 0, "white", Qt::AlignCenter, "Label",
                                       {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#202020"}};
// The two paint states are keyed 0 and 1; state 0 has a colour fill and state 1 has no image. Rows
// refer to this object by address, so it has to live as long as the table does.
const UIWidgets::PAButtonData kButton = {
    UIWidgets::PAButton::Push, false, "Button", Qt::AlignCenter, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#404040", "cyan"},
     {KVariant(1), 0, "white", nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}},
    0};
const UIWidgets::PABaseData kBase = {{KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_COLOR, "#606060"}};

// Labels, buttons and colour fields in a 20 x 10 grid of 40 x 48 cells.
const std::vector<F::WidgetData>& table() {
    // Filled on the first call and returned unchanged afterwards, so the data() pointer handed to
    // the factory stays valid between builds.
    static std::vector<F::WidgetData> rows;
    if (rows.empty()) {
        for (int i = 0; i < kRows; ++i) {
            // The kinds cycle label, button, base: 200 rows give 67 labels, 67 buttons and 66
            // bases. The parameter pointer further down loses its type in the cast to void, so it
            // has to be picked by the same kind as the widget type.
            const int kind = i % 3;
            F::WidgetData row = {kind == 0 ? F::WT_LABEL : kind == 1 ? F::WT_BUTTON : F::WT_BASE,
                                 "Row", (uint32_t)i, (i % 20) * 40, 46 + (i / 20) * 43, 38, 41, nullptr, nullptr,
                                 nullptr, true, false, true, nullptr, nullptr,
                                 kind == 0 ? (const void*)&kLabel : kind == 1 ? (const void*)&kButton : &kBase,
                                 nullptr};
            rows.push_back(row);
        }
        // The factory receives a bare pointer and no count, so this WT_NONE row marks the end of
        // the table. It is not counted in kRows.
        rows.push_back({F::WT_NONE, nullptr, 0, 0, 0, 0, 0, nullptr, nullptr, nullptr, false, false, false, nullptr,
                        nullptr, nullptr, nullptr});
    }
    return rows;
}

class TableView : public ORVANE::OrvaneView {
public:
    TableView(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        // The rows are built in the constructor, so the number of times a holder constructs the
        // view is the number of times the table is built.
        F factory;
        (void)factory.create(this, table().data());
    }
};

QImage& canvas() {
    // Made on first use and shared by the paint benchmarks, so the image is not allocated again in
    // later iterations.
    static QImage image(800, 480, QImage::Format_ARGB32_Premultiplied);
    return image;
}

void openPaintClose(benchmark::State& state, bool keep) {
    (void)rig::app();
    rig::RigConsole console;
    // The keep flag is the one difference between the two view benchmarks. The layer and view
    // names have to match those passed to openView and closeView below.
    UIWidgets::DefaultViewHolder<TableView> holder(nullptr, "LayerMain", "View_Bench", keep);
    (void)console.system().addViewHolder(holder);
    for (auto _ : state) {
        (void)console.system().openView("View_Bench", {});
        // The instance is fetched again after each open, because a non-keep holder has a new one
        // each time and a pointer saved from an earlier round would dangle.
        holder.instance()->render(&canvas());
        (void)console.system().closeView("LayerMain", "View_Bench");
        // Pumped inside the timed loop, so the deletion is part of the measured cost and closed
        // views do not pile up.
        rig::pumpPosted();  // a non-keep instance goes after its close
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_FactoryTableNonKeep(benchmark::State& state) { openPaintClose(state, false); }
void BM_FactoryTableKeep(benchmark::State& state) { openPaintClose(state, true); }

// The build alone, without a view or a paint.
void BM_FactoryTableBuildOnly(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        // The parent lives for one iteration, so its construction and destruction are timed along
        // with the build.
        UIWidgets::PAWidget parent;
        F factory;
        benchmark::DoNotOptimize(factory.create(&parent, table().data()));
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_Baseline_PlainWidgets(benchmark::State& state) {
    (void)rig::app();
    for (auto _ : state) {
        QWidget parent;
        parent.resize(800, 480);
        for (int i = 0; i < kRows; ++i) {
            QWidget* w = new QWidget(&parent);
            // The same positions and sizes as in table(), so the baseline differs in how the
            // widgets are made and not in where they lie.
            w->setGeometry((i % 20) * 40, 46 + (i / 20) * 43, 38, 41);
        }
        parent.render(&canvas());
    }
    state.SetItemsProcessed(state.iterations() * kRows);
}

// ------------------------------------------------------------- list table

const unsigned kLines = 1000;
// 1000 lines of 50 pixels make 50000 pixels of content. A 300-pixel window shows 6 lines when
// aligned and touches 7 at an offset such as 25.
const int kLine = 50;

class Item : public ORVANE::ItemCache {
public:
    Item() { uniqueIDValue = KVariant("Item", 64); }
};

// Cells keep pointers into items, so the vector is sized once in the constructor and not resized
// later. The benchmarks declare it before the table, which makes it outlive the cells.
class Lines : public PATable::ICallBack {
public:
    Lines() : items(kLines) {}
    PATableCell* createCell(PATable*, unsigned line, UIWidgets::PAWidget* base) override {
        if (line >= items.size()) return nullptr;
        ORVANE::OrvaneTableCell* cell = new ORVANE::OrvaneTableCell(base, line, &items[line]);
        // The height has to agree with getCellSize, which reports the same kLine.
        cell->resize(770, kLine);
        return cell;
    }
    // Reuses an existing cell for another line by changing its index and its item together;
    // changing only one would leave the cell with the data of a different line. A line past the
    // end returns the cell as it was.
    PATableCell* modifyCell(PATable*, unsigned line, PATableCell* cell) override {
        if (line >= items.size()) return cell;
        // The cast holds because createCell makes no other cell type.
        auto* c = static_cast<ORVANE::OrvaneTableCell*>(cell);
        c->setIndex(line);
        c->setItemCache(&items[line]);
        return cell;
    }
    // The counterpart of the new in createCell.
    kerr_t disposeCell(PATable*, unsigned, PATableCell* object) override {
        delete object;
        return 0;
    }
    int getCellSize(const PATable*, unsigned) const override { return kLine; }
    std::vector<Item> items;
};

// The framework table's public constructor: a cell for every line.
class FrameworkTable : public PATable {
public:
    FrameworkTable(QWidget* parent, Lines& lines) : PATable(parent, Qt::Vertical, kLines, lines) {}
};

template <class T>
void BM_TableBuild(benchmark::State& state) {
    (void)rig::app();
    QWidget window;
    window.resize(770, 300);
    Lines lines;
    for (auto _ : state) {
        // A local object, so each iteration times both the build and the destruction, and the
        // window does not gather tables.
        T table(&window, Qt::Vertical, kLines, lines);
        benchmark::DoNotOptimize(table.cellCount());
    }
}
void BM_OrvaneTableBuild(benchmark::State& state) { BM_TableBuild<ORVANE::OrvaneTable>(state); }
void BM_FrameworkTableBuild(benchmark::State& state) {
    (void)rig::app();
    QWidget window;
    window.resize(770, 300);
    Lines lines;
    // FrameworkTable takes only the parent and the lines, so BM_TableBuild, which passes four
    // arguments, does not fit it.
    for (auto _ : state) {
        FrameworkTable table(&window, lines);
        benchmark::DoNotOptimize(table.cellCount());
    }
}

const int kStep = 25;

void BM_OrvaneTableFlick(benchmark::State& state) {
    (void)rig::app();
    QWidget window;
    window.resize(770, 300);
    Lines lines;
    ORVANE::OrvaneTable table(&window, Qt::Vertical, kLines, lines);
    // 50000 - 300 = 49700, the offset at which the last line meets the bottom edge. In steps of 25
    // that is 1988 changes a round, two for each line scrolled past.
    const int end = (int)kLines * kLine - 300;
    unsigned peak = 0;
    long changes = 0;
    for (auto _ : state) {
        for (int offset = kStep; offset <= end; offset += kStep, ++changes) {
            table.setOffsetValue(offset);
            // Read before the posted events run, so cells still waiting for the queued collection
            // are included in the peak.
            if (table.cellWidgetCount() > peak) peak = table.cellWidgetCount();
            rig::pumpPosted();
        }
        // Puts the table back at the top so that the next round starts from the same place; this
        // jump is not counted in changes.
        table.setOffsetValue(0);
        rig::pumpPosted();
    }
    state.SetItemsProcessed(changes);
    state.counters["peak cells"] = peak;
}

void BM_Baseline_PlainScrollAreaFlick(benchmark::State& state) {
    (void)rig::app();
    QWidget window;
    window.resize(770, 300);
    UIWidgets::PAScrollArea area(&window);
    area.setGeometry(0, 0, 770, 300);
    (void)area.setScrollType(Qt::Vertical);
    UIWidgets::PAWidget* content = new UIWidgets::PAWidget();
    // The content has the full 50000 pixels, so the offsets run over the same range as in the
    // table.
    content->resize(770, (int)kLines * kLine);
    (void)area.setContentWidget(content);
    const int end = (int)kLines * kLine - 300;
    long changes = 0;
    for (auto _ : state) {
        for (int offset = kStep; offset <= end; offset += kStep, ++changes) {
            area.setOffsetValue(offset);
            rig::pumpPosted();
        }
        area.setOffsetValue(0);
        rig::pumpPosted();
    }
    state.SetItemsProcessed(changes);
}

}  // namespace

BENCHMARK(BM_Baseline_PlainWidgets)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryTableNonKeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryTableKeep)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FactoryTableBuildOnly)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OrvaneTableBuild)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameworkTableBuild)->Unit(benchmark::kMicrosecond);
// Milliseconds here, since one iteration is a whole flick of 1988 offset changes.
BENCHMARK(BM_Baseline_PlainScrollAreaFlick)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OrvaneTableFlick)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
