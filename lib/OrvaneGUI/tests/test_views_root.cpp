// The console view base's questions to the console GUI root: the focus
// view, its default and remembered controls, the context menu and access
// rights.
#include <gtest/gtest.h>

#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigLog.h"
#include "UI/GUIWidget/gui_PASlider2.h"

using namespace UIWidgets;
using ORVANE::OrvaneGUIHelper;
using ORVANE::OrvaneView;

namespace {

// Three visible sliders and a hidden and a disabled one further up left.
class SliderView : public OrvaneView {
public:
    SliderView(ViewInfo& info, QWidget* parent) : OrvaneView(info, parent) {
        setObjectName(info.viewName());
        // Index 2 at (5, 40) has both the smallest x and the smallest y of the three usable
        // sliders, so the expected choice doesn't depend on which coordinate is compared first.
        // Indices 3 and 4 lie nearer the corner and would win if hidden or disabled sliders were
        // counted.
        const QPoint at[] = {{10, 100}, {200, 50}, {5, 40}, {1, 1}, {2, 2}};
        for (int i = 0; i < 5; ++i) {
            PASlider2* s = new PASlider2(this, 0);
            s->setObjectName(QStringLiteral("Fader%1").arg(i));
            s->setGeometry(QRect(at[i], QSize(20, 100)));
            s->setFocusPolicy(Qt::ClickFocus);
            sliders.push_back(s);
        }
        // An explicit hide outlasts the later showing of the window, since Qt then shows only
        // children that were not hidden by hand.
        sliders[3]->hide();
        sliders[4]->setEnabled(false);
    }
    std::vector<PASlider2*> sliders;
};

class RootViewsTest : public ::testing::Test {
protected:
    RootViewsTest() : console(root) {
        (void)root.addViewHolder(mainHolder);
        (void)root.addViewHolder(serviceHolder);
        console.window().show();
        QApplication::setActiveWindow(&console.window());
    }
    // Asks the window, not the application: Qt keeps a window's focus child even while the window
    // is not the active one.
    QWidget* focused() { return console.window().focusWidget(); }
    // Uses EXPECT because ASSERT cannot return from a non-void function; callers find out about a
    // failed open through the returned pointer. The cast holds because the holder is declared for
    // SliderView.
    SliderView* open(DefaultViewHolder<SliderView>& holder) {
        EXPECT_EQ(root.openView(holder.viewInfo().viewName(), {}), RES_NONE);
        return static_cast<SliderView*>(holder.instance());
    }

    // Members are built in declaration order, so the application exists before the holders, the
    // root and the console. Keep this one first.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    // Declared ahead of root, so the holders registered with it are destroyed after it.
    DefaultViewHolder<SliderView> mainHolder{nullptr, "LayerMain", "View_Main", true};
    DefaultViewHolder<SliderView> serviceHolder{nullptr, "LayerService", "View_Service", true};
    rig::LogCapture logs;
    ORVANE::OrvaneGUISystem root;
    rig::RigConsole console;
};

}  // namespace

TEST_F(RootViewsTest, TheFocusViewFocusesItsTopLeftSlider) {
    SliderView* view = open(mainHolder);
    ASSERT_NE(view, nullptr);
    // Opening a view runs the focus update.
    ASSERT_EQ(root.updateFocus(), 0);
    EXPECT_EQ(root.currentFocusView(), view);
    EXPECT_TRUE(view->isCurrentFocusedView());
    EXPECT_EQ(focused(), view->sliders[2]) << "smaller x and smaller y than the first";

    // Without a visible, enabled slider there is nothing to focus.
    for (PASlider2* s : view->sliders) s->setEnabled(false);
    EXPECT_EQ(view->setDefaultFocus(), ERR);
    EXPECT_EQ(root.updateFocus(), 0) << "an unchanged focus view changes nothing";
    EXPECT_EQ(view->getApplicationFocusWidget(), QApplication::focusWidget());
    EXPECT_EQ(view->refreshContextMenu(), 0);
}

TEST_F(RootViewsTest, TheFocusComesBackToTheRememberedControl) {
    SliderView* main = open(mainHolder);
    ASSERT_EQ(root.updateFocus(), 0);
    // Slider 1 is not the default, which is slider 2, so finding it focused at the end proves that
    // it was remembered and not chosen afresh.
    main->sliders[1]->setFocus(Qt::OtherFocusReason);
    ASSERT_EQ(focused(), main->sliders[1]);

    SliderView* service = open(serviceHolder);
    ASSERT_EQ(root.updateFocus(), 0);
    EXPECT_EQ(root.currentFocusView(), service);
    EXPECT_FALSE(main->isCurrentFocusedView());
    EXPECT_EQ(main->viewInfo().lastFocusedWidgetName(), "Fader1");
    EXPECT_EQ(focused(), service->sliders[2]);

    ASSERT_EQ(root.closeView("LayerService", "View_Service"), RES_NONE);
    ASSERT_EQ(root.updateFocus(), 0);
    EXPECT_EQ(root.currentFocusView(), main);
    EXPECT_EQ(focused(), main->sliders[1]) << "by its object name";
    // No test code focused this slider: a control focused by default is remembered just like one
    // picked by hand.
    EXPECT_EQ(service->viewInfo().lastFocusedWidgetName(), "Fader2");

    // No console view shown: no focus view.
    ASSERT_EQ(root.closeView("LayerMain", "View_Main"), RES_NONE);
    EXPECT_EQ(root.updateFocus(), (kerr_t)0x80000000);
    EXPECT_EQ(root.currentFocusView(), nullptr);
}

TEST_F(RootViewsTest, AccessRightsWithAGUIRoot) {
    // No recorder, no log being saved, no project save or load.
    for (int target : {0, 1, 2}) {
        EXPECT_TRUE(OrvaneGUIHelper::isEnabledAccess((OrvaneGUIHelper::ACCESS_TARGET)target)) << target;
    }
    // The first value past the accepted 0 to 2 is refused quietly, as the break count below shows.
    EXPECT_FALSE(OrvaneGUIHelper::isEnabledAccess((OrvaneGUIHelper::ACCESS_TARGET)3));
    EXPECT_EQ(logs.breaksFrom("OrvaneGUIHelper"), 0u);
}
