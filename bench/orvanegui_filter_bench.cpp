// The GUI root's application-wide filter sees every event of the program
// before it is delivered. 10^6 events through QApplication::notify to a
// plain widget with the root alive (its filter installed), beside the same
// events with no root (the baseline): a timer-like event the filter passes
// on its type alone, a mouse move (same), and a key press of a letter, which
// the keyboard shortcuts look at and pass.
#include <benchmark/benchmark.h>

#include <memory>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"
#include "bench_smoke.h"

namespace {

constexpr int64_t kEvents = 1000000;

// Takes every event it is given and counts those of the benchmarked type
// (a key press is preceded by Qt's own shortcut check).
class Target : public QWidget {
public:
    bool event(QEvent* e) override {
        if (e->type() == counted) ++delivered;
        return true;
    }
    QEvent::Type counted = QEvent::None;
    long delivered = 0;
};

enum Kind : int { KIND_USER = 0, KIND_MOUSE_MOVE = 1, KIND_KEY = 2 };

std::unique_ptr<QEvent> makeEvent(int kind) {
    switch (kind) {
    case KIND_MOUSE_MOVE:
        return std::unique_ptr<QEvent>(
            new QMouseEvent(QEvent::MouseMove, QPointF(4, 4), Qt::NoButton, Qt::NoButton, Qt::NoModifier));
    case KIND_KEY: return std::unique_ptr<QEvent>(new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
    default: return std::unique_ptr<QEvent>(new QEvent(QEvent::User));
    }
}

void run(benchmark::State& state, bool withRoot) {
    QApplication& app = rig::app();
    std::unique_ptr<ORVANE::OrvaneGUISystem> root;
    if (withRoot) root.reset(new ORVANE::OrvaneGUISystem());
    Target target;
    target.setMouseTracking(true);  // moves without a button reach it
    std::unique_ptr<QEvent> e = makeEvent((int)state.range(0));
    target.counted = e->type();
    for (auto _ : state) benchmark::DoNotOptimize(app.notify(&target, e.get()));
    if (target.delivered != state.iterations()) state.SkipWithError("events were filtered out");
    state.SetItemsProcessed(state.iterations());
    if (root) (void)root->finalize();
}

void BM_Notify_NoFilter(benchmark::State& state) { run(state, false); }
void BM_Notify_RootFilter(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_Notify_NoFilter)->Arg(KIND_USER)->Arg(KIND_MOUSE_MOVE)->Arg(KIND_KEY)->Iterations(rv8bench::iterations(kEvents));
BENCHMARK(BM_Notify_RootFilter)->Arg(KIND_USER)->Arg(KIND_MOUSE_MOVE)->Arg(KIND_KEY)->Iterations(rv8bench::iterations(kEvents));

BENCHMARK_MAIN();
