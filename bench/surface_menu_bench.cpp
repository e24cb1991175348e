// The editor menu: rewiring its ten keys to a console view's context menu,
// copying the items' texts and states onto them, and one paint of the ten
// keys; beside ten plain push buttons given their texts and painted (the
// baseline).
#include <benchmark/benchmark.h>

#include <QImage>
#include <QPainter>
#include <QPushButton>

#include <memory>
#include <vector>

#include "OrvaneClientGUI.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "View_EditorMenu.h"

namespace {

using ORVANE::OrvaneContextMenuItemData;

// Ten rows with a text, as many as the menu has keys, then one without a text that closes the
// list.
const OrvaneContextMenuItemData kTen[] = {
    {1, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Paste", 1, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {1, "Default", 1, 1, ":/Common/ContextMenu/icon_default", nullptr},
    {1, "CH Copy\nwith Sends", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "CH Paste\nwith Sends", 0, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {1, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Paste", 1, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {1, "Default", 1, 1, ":/Common/ContextMenu/icon_default", nullptr},
    {1, "Library", 1, 1, ":/Common/ContextMenu/icon_copy", nullptr},
    {1, "Help", 1, 1, ":/Common/ContextMenu/icon_paste", nullptr},
    {3, nullptr, 0, 0, nullptr, nullptr},
};

// Makes its items in its constructor, so they exist before the menu is first told to take them
// over. The benchmarks reach this view by the name "View_BenchMenu", which must match the holder
// registered in MenuRig.
class MenuScreen : public ORVANE::OrvaneView {
public:
    MenuScreen(UIWidgets::ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        (void)getContextMenu().createItems(this, kTen);
    }
    bool hasContextMenu() const override { return true; }
};

// The editor's GUI root with its menu open and a screen of ten items shown.
struct MenuRig {
    // The order matters: the application object comes before any widget, and the application and
    // product types are set before the GUI root is built.
    MenuRig() {
        (void)rig::app();
        // A function-local static, so the placeholder images are registered once however often a
        // rig is built.
        static const int images = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
        (void)images;
        ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
        (void)info->initialize();
        info->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        (void)info->setProductType(ORVANE::PRODUCT_RV8, false);
        gui.reset(new ORVANE::OrvaneClientGUI());
        (void)gui->closeView("LayerLogin", QString());
        (void)gui->addViewHolder(
            new UIWidgets::DefaultViewHolder<MenuScreen>(gui.get(), "LayerService", "View_BenchMenu", true));
        (void)gui->openView("View_EditorMenu", UIWidgets::ViewOptions());
        (void)gui->openView("View_BenchMenu", UIWidgets::ViewOptions());
        // Runs the events posted while the views were opened, so that the menu is looked up and
        // measured in a settled state.
        rig::pumpPosted();
        // The cast gives null if the layer holds no view or one of another class; both menu
        // benchmarks test for that and skip with an error.
        menu = qobject_cast<ORVANE::View_EditorMenu*>(gui->getCurrentView("LayerEditorMenu"));
    }
    std::unique_ptr<ORVANE::OrvaneClientGUI> gui;
    // Borrowed from gui, which must outlive it.
    ORVANE::View_EditorMenu* menu = nullptr;
};

// One GUI root for the program, as in the editor: the runs of every case
// share it, and it lasts to the program's end.
MenuRig& menuRig() {
    // Held by a pointer that is not deleted, so no widget is destroyed during static destruction.
    static MenuRig* r = new MenuRig();
    return *r;
}

void BM_Baseline_PlainButtonsTextAndPaint(benchmark::State& state) {
    (void)rig::app();
    QWidget parent;
    parent.resize(190, 344);
    std::vector<QPushButton*> buttons;
    for (int t = 0; t < 10; ++t) {
        QPushButton* b = new QPushButton(&parent);
        // Two columns of five: button 7 lands at x = 95, y = 2 + 68 * 2 = 138, and the last row
        // ends at 342, inside the parent's 344.
        b->setGeometry(95 * (t / 5), 2 + 68 * (t % 5), 95, 68);
        buttons.push_back(b);
    }
    QImage target(parent.size(), QImage::Format_ARGB32_Premultiplied);
    int round = 0;
    for (auto _ : state) {
        ++round;
        // The text alternates because QPushButton ignores a text equal to the one it has; the same
        // text each round would measure only the paint.
        for (QPushButton* b : buttons) b->setText(round & 1 ? QStringLiteral("Copy") : QStringLiteral("Paste"));
        parent.render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_Baseline_PlainButtonsTextAndPaint);

void BM_MenuReconstructAndUpdate(benchmark::State& state) {
    MenuRig& r = menuRig();
    if (r.menu == nullptr) {
        state.SkipWithError("no menu view");
        return;
    }
    for (auto _ : state) {
        // Rewiring comes first, then the copy of texts and states onto the keys just wired.
        // Nothing is rendered here, so painting stays out of this figure.
        benchmark::DoNotOptimize(r.menu->reconstructMenu(QStringLiteral("View_BenchMenu")));
        benchmark::DoNotOptimize(r.menu->updateMenu());
    }
}
BENCHMARK(BM_MenuReconstructAndUpdate);

void BM_MenuUpdateAndPaint(benchmark::State& state) {
    MenuRig& r = menuRig();
    if (r.menu == nullptr) {
        state.SkipWithError("no menu view");
        return;
    }
    // Sized once from the menu, outside the timed loop, so allocating the image is not measured.
    QImage target(r.menu->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        benchmark::DoNotOptimize(r.menu->updateMenu());
        r.menu->render(&target);
        benchmark::DoNotOptimize(target.constBits());
    }
}
BENCHMARK(BM_MenuUpdateAndPaint);

}  // namespace

BENCHMARK_MAIN();
