// The self-diagnosis screen's tick while a run waits and its log is to be
// shown again every tick, with a full 4 KB diagnostic log that gains a line
// each tick: 1000 ticks per iteration on the category screen, beside the
// baseline of 1000 QPlainTextEdit::setPlainText of the log into a shown box
// of the same size; and the same ticks when the log has not changed. The
// LCD test's eight pattern steps beside eight draws of a cached 1024 x 600
// pixmap, and 10^4 dots of the touch test beside filling their 12 x 12
// areas.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <memory>
#include <string>

#include <QPainter>
#include <QPlainTextEdit>

#include "DiagFramework/DiagFramework.h"
#include "OrvaneGUI/Diag/View_Diag.h"
#include "OrvaneGUI/Diag/View_DiagLcd.h"
#include "OrvaneGUI/Diag/View_DiagTouch.h"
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

template <class V, class H>
V& diagBenchPage(const char* name, int commandId) {
    static V* page = [&] {
        guibench::Console& c = guibench::console();
        (void)diagBenchView();
        static H holder(nullptr, "LayerDiagUpper", name, true);
        if (c.root->addViewHolder(holder) != 0) abort();
        UIWidgets::ViewOptions o;
        o[QStringLiteral("_Diag_CommandId")] = commandId;
        if (c.root->openView(QLatin1String(name), o) != 0) abort();
        rig::pumpPosted();
        auto* v = qobject_cast<V*>(holder.instance());
        if (v == nullptr) abort();
        return v;
    }();
    return *page;
}

void BM_Baseline_EightDrawsOfACachedPixmap(benchmark::State& state) {
    (void)diagBenchView();  // the application first
    QPixmap cached(1024, 600);
    cached.fill(Qt::red);
    QPixmap target(1024, 600);
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) {
            QPainter p(&target);
            p.drawPixmap(0, 0, cached);
        }
        benchmark::DoNotOptimize(target.cacheKey());
    }
}

void BM_LcdEightPatternSteps(benchmark::State& state) {
    ORVANE::View_DiagLcd& v = diagBenchPage<ORVANE::View_DiagLcd, ORVANE::View_DiagLcd::ViewHolder_DiagLcd>(
        "View_DiagLcd", 32);
    for (auto _ : state) {
        for (int i = 0; i < 8; ++i) (void)v.loadImage(1);
        benchmark::DoNotOptimize(v.patternPixmap().cacheKey());
    }
}

void BM_Baseline_FillTenThousandDotAreas(benchmark::State& state) {
    (void)diagBenchView();
    QPixmap canvas(1024, 600);
    for (auto _ : state) {
        QPainter p(&canvas);
        for (int i = 0; i < 10000; ++i) p.fillRect(QRect((i * 37) % 1000, (i * 53) % 580, 12, 12), Qt::green);
        benchmark::DoNotOptimize(canvas.cacheKey());
    }
}

void BM_TouchTenThousandDots(benchmark::State& state) {
    ORVANE::View_DiagTouch& v = diagBenchPage<ORVANE::View_DiagTouch, ORVANE::View_DiagTouch::ViewHolder_DiagTouch>(
        "View_DiagTouch", 34);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) (void)v.drawPoint(QPoint((i * 37) % 1000 + 6, (i * 53) % 580 + 6), 1 + i % 3);
        benchmark::DoNotOptimize(v.canvas().cacheKey());
    }
}

BENCHMARK(BM_Baseline_EightDrawsOfACachedPixmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LcdEightPatternSteps)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_FillTenThousandDotAreas)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_TouchTenThousandDots)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Baseline_SetPlainTextOfTheLog)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagTicksWithTheLogShownAgain)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiagTicksWithAnUnchangedLog)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
