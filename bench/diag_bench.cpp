// The self-diagnosis screen's tick while a run waits and its log is to be
// shown again every tick, with a full 4 KB diagnostic log that gains a line
// each tick: 1000 ticks per iteration on the category screen, beside the
// baseline of 1000 QPlainTextEdit::setPlainText of the log into a shown box
// of the same size; and the same ticks when the log has not changed.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include <QPlainTextEdit>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "gui_root_bench.h"

namespace {

using ORVANE::View_Diag;

const int kDiagBenchTicks = 1000;

std::string diagBenchLog() {
    std::string text;
    for (int i = 0; text.size() < 4095; ++i) text += "[i] Command:FAN_ON " + std::to_string(i) + " <ok>\n";
    text.resize(4095);
    return text;
}

View_Diag& diagBenchView() {
    static View_Diag* view = [] {
        guibench::Console& c = guibench::console();
        if (!c.ok) abort();
        static View_Diag::ViewHolder_Diag holder(nullptr, "LayerDiag", "View_Diag", true);
        if (c.root->addViewHolder(holder) != 0) abort();
        if (c.root->openView(QStringLiteral("View_Diag"), UIWidgets::ViewOptions()) != 0) abort();
        rig::pumpPosted();
        auto* v = qobject_cast<View_Diag*>(holder.instance());
        if (v == nullptr) abort();
        v->test_HoldTicks(true);
        // The category screen, where the log box shows during a run.
        if (v->setViewMode(View_Diag::VIEW_MODE_SUB) != 0 || v->refreshView() != 0) abort();
        rig::pumpPosted();
        v->test_SetWaitingRun();
        (void)DiagFramework::DiagLogger::getInstance().initialize();
        (void)DiagFramework::DiagLogger::getInstance().clear();
        (void)DiagFramework::DiagLogger::getInstance().add(diagBenchLog().c_str());
        return v;
    }();
    return *view;
}

void BM_Baseline_SetPlainTextOfTheLog(benchmark::State& state) {
    (void)diagBenchView();
    // A box like the view's, shown, as the view's is during a run.
    QPlainTextEdit box(diagBenchView().panel(View_Diag::VIEW_MODE_SUB));
    box.setReadOnly(true);
    box.setGeometry(14, 100, 586, 410);
    box.show();
    const QString text = QString::fromLatin1(diagBenchLog().c_str());
    for (auto _ : state) {
        for (int i = 0; i < kDiagBenchTicks; ++i) box.setPlainText(text);
        benchmark::DoNotOptimize(box.document());
    }
}

void BM_DiagTicksWithTheLogShownAgain(benchmark::State& state) {
    View_Diag& v = diagBenchView();
    for (auto _ : state) {
        for (int i = 0; i < kDiagBenchTicks; ++i) {
            // A new line each tick: the log box has to show it.
            (void)DiagFramework::DiagLogger::getInstance().add(i % 2 ? "[i] Command:FAN_ON\n" : "[i] Command:FAN_OFF\n");
            v.test_RequestLogRefresh();
            (void)v.runSequenceTick();
        }
        benchmark::DoNotOptimize(v.logBox());
    }
    if (v.logBox()->toPlainText().size() != 4095) state.SkipWithError("the log box does not hold the log");
}

void BM_DiagTicksWithAnUnchangedLog(benchmark::State& state) {
    View_Diag& v = diagBenchView();
    for (auto _ : state) {
        for (int i = 0; i < kDiagBenchTicks; ++i) {
            v.test_RequestLogRefresh();
            (void)v.runSequenceTick();
        }
        benchmark::DoNotOptimize(v.logBox());
    }
}

BENCHMARK(BM_Baseline_SetPlainTextOfTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagTicksWithTheLogShownAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagTicksWithAnUnchangedLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
