// The on-screen keyboard's hot paths. A touched key until the focused
// QLineEdit has its key press (look-up of the key and the GUI root, the
// press and release events) beside the same event pair sent straight with
// QCoreApplication::sendEvent (the baseline). The titles and mask of all 54
// keys refreshed with a key mask beside 54 bare validate calls of the same
// validator (the baseline).
#include <benchmark/benchmark.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QRegExpValidator>

#include <memory>

#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace {

struct KeyboardBenchWorld {
    KeyboardBenchWorld() {
        (void)rig::app();
        (void)rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        root.reset(new ORVANE::OrvaneGUISystem);
        window.reset(new QWidget);
        edit = new QLineEdit(window.get());
        keyboard = new ORVANE::Widget_SoftKeyboard(window.get(), ORVANE::Widget_SoftKeyboard::Full);
        window->show();
        window->activateWindow();
        edit->setFocus(Qt::OtherFocusReason);
        (void)rig::pumpUntil([this] { return QApplication::focusWidget() == edit; }, 2000);
    }
    std::unique_ptr<ORVANE::OrvaneGUISystem> root;
    std::unique_ptr<QWidget> window;
    QLineEdit* edit = nullptr;
    ORVANE::Widget_SoftKeyboard* keyboard = nullptr;
};

KeyboardBenchWorld& world() {
    static KeyboardBenchWorld w;
    return w;
}

void BM_KeyTouchToLineEdit(benchmark::State& state) {
    KeyboardBenchWorld& w = world();
    UIWidgets::PAButton* a = w.keyboard->key(Qt::Key_A);
    for (auto _ : state) {
        (void)a->press();
        (void)a->release();
        if (w.edit->text().size() > 1000) w.edit->clear();
    }
    benchmark::DoNotOptimize(w.edit->text().size());
}

void BM_BaselineSendEventPair(benchmark::State& state) {
    KeyboardBenchWorld& w = world();
    for (auto _ : state) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false, 1);
        (void)QCoreApplication::sendEvent(w.edit, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_A, Qt::NoModifier, QStringLiteral("a"), false, 1);
        (void)QCoreApplication::sendEvent(w.edit, &release);
        if (w.edit->text().size() > 1000) w.edit->clear();
    }
    benchmark::DoNotOptimize(w.edit->text().size());
}

void BM_SetKeyTitleWithMask(benchmark::State& state) {
    KeyboardBenchWorld& w = world();
    (void)w.keyboard->setKeyMask(QRegExp(QStringLiteral("[a-zA-Z0-9 ]")));
    for (auto _ : state) benchmark::DoNotOptimize(w.keyboard->setKeyTitle());
}

void BM_BaselineValidate54(benchmark::State& state) {
    QRegExpValidator validator(QRegExp(QStringLiteral("[a-zA-Z0-9 ]")));
    QString text = QStringLiteral("a");
    int position = 0;
    for (auto _ : state) {
        int accepted = 0;
        for (int i = 0; i < 54; ++i) accepted += validator.validate(text, position) == QValidator::Acceptable;
        benchmark::DoNotOptimize(accepted);
    }
}

}  // namespace

BENCHMARK(BM_KeyTouchToLineEdit);
BENCHMARK(BM_BaselineSendEventPair);
BENCHMARK(BM_SetKeyTitleWithMask);
BENCHMARK(BM_BaselineValidate54);
BENCHMARK_MAIN();
