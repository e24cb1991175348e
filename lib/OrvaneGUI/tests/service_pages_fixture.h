// The cue/monitor/oscillator page and the automixer page inside the console
// GUI root, beside the real channel view (whose automixer thumbnail opens
// the automixer page): fields from the installed descriptors, product type
// 6, recording views for the keyboards the pages open, a general-rights
// double and a clean meter pool.
#ifndef ORVANEGUI_TESTS_SERVICE_PAGES_FIXTURE_H
#define ORVANEGUI_TESTS_SERVICE_PAGES_FIXTURE_H

#include <memory>
#include <set>

#include <QTest>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Service/ServiceViews.h"
#include "OrvaneGUI/Service/View_ServiceAutoMixer.h"
#include "OrvaneGUI/Service/View_ServiceMonitor.h"
#include "OrvaneGUI/Service/Widget_AutoMixerChBase.h"
#include "OrvaneGUI/Service/Widget_AutomixerOnButton.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "chview_fixture.h"

namespace servicepages {

using ORVANE::OrvaneChInfo;
using ORVANE::View_ServiceAutoMixer;
using ORVANE::View_ServiceMonitor;
using ORVANE::Widget_AutoMixerChBase;
using ORVANE::Widget_AutomixerOnButton;
using ORVANE::Widget_ChNamePlate;
using ORVANE::Widget_FocusableLabel;
using UIWidgets::PAButton;
typedef ORVANE::OrvaneChInfo C;

// Refuses the listed general levels.
struct GeneralRights : ORVANE::IGeneralRights {
    // The second argument is ignored, so one entry in the set refuses a level whatever that
    // argument carries.
    bool isPermitted(ORVANE::GeneralUserLevel function, unsigned int) const override {
        return refused.count((unsigned int)function) == 0;
    }
    // Holds GeneralUserLevel values as plain numbers; while it is empty, every level is permitted.
    std::set<unsigned int> refused;
};

class ServicePagesTest : public chviewtest::ChViewTest {
protected:
    void SetUp() override {
        ChViewTest::SetUp();
        // A fatal failure inside the base SetUp only returns from that function, so it has to be
        // checked here before root is used.
        if (HasFatalFailure()) return;
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        // The order matters: monitor() reads pages[0] and automixer() reads pages[1].
        for (const auto& h : {std::make_pair("LayerService", "View_ServiceMonitor"),
                              std::make_pair("LayerLibrary", "View_ServiceAutoMixerDrav")}) {
            pages.emplace_back(ORVANE::createServiceHolder(nullptr, h.first, h.second, true));
            ASSERT_NE(pages.back(), nullptr) << h.second;
            ASSERT_EQ(root->addViewHolder(*pages.back()), 0);
        }
        delayKeyboard = &console->addView("View_KeyboardDelayTime", "LayerIncoming", true);
        trimKeyboard = &console->addView("View_KeyboardPFLTrim", "LayerIncoming", true);
        weightKeyboard = &console->addView("View_KeyboardAutoMixerWeight", "LayerLibrarySub", true);
        // The setter hands back the object it replaces, which TearDown puts back because rights
        // dies with the fixture.
        previousRights = ORVANE::setGeneralRights(&rights);
    }
    void TearDown() override {
        (void)ORVANE::setGeneralRights(previousRights);
        // The views are closed and the posted events run before the base TearDown, while root can
        // still be used.
        for (const char* layer : {"LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService"})
            (void)root->closeView(layer, QString());
        rig::pumpPosted();
        ChViewTest::TearDown();
        // root received these holders by reference, so they are destroyed only after the base
        // TearDown has run.
        pages.clear();
        (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
    }

    // The cast gives null when the holder's instance is null or of another class.
    View_ServiceMonitor* monitor() const { return qobject_cast<View_ServiceMonitor*>(pages[0]->instance()); }
    View_ServiceAutoMixer* automixer() const { return qobject_cast<View_ServiceAutoMixer*>(pages[1]->instance()); }
    View_ServiceMonitor* openMonitor(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        // A negative result means the page did not open, and the caller gets null; otherwise
        // pending work settles before the instance is fetched.
        if (root->openView(QStringLiteral("View_ServiceMonitor"), options) < 0) return nullptr;
        settle();
        return monitor();
    }
    View_ServiceAutoMixer* openAutomixer() {
        if (root->openView(QStringLiteral("View_ServiceAutoMixerDrav"), UIWidgets::ViewOptions()) < 0) return nullptr;
        settle();
        return automixer();
    }
    // The descendant of w with the tag.
    template <class W = UIWidgets::PAWidget>
    static W* tagged(const QWidget* w, unsigned int tag) {
        if (w == nullptr) return nullptr;
        // Looks through all levels below w, but not at w itself. The first match decides: if a
        // PALabel carries the tag and W is PAButton, the result is null and no later widget with
        // the same tag is tried.
        for (UIWidgets::PAWidget* c : w->findChildren<UIWidgets::PAWidget*>())
            if (c->tag() == tag) return qobject_cast<W*>(c);
        return nullptr;
    }
    // Grabs a widget into a PNG in the program's own output folder (a folder
    // of /tmp is every program's, and another user's); its size.
    static QSize shot(QWidget& w, const char* name) {
        // The grab is in device pixels, so at a pixel ratio of 2 a widget of 400 by 300 reports
        // 800 by 600.
        const QImage image = w.grab().toImage();
        // A failed save marks the test as failed but does not stop it, and the size is still
        // returned.
        EXPECT_FALSE(rig::savePng(image, rig::outputDir() + QStringLiteral("/service_pages"), QLatin1String(name)).isEmpty())
            << name;
        return image.size();
    }
    static QString evaluated(const UIWidgets::PAWidget& w, unsigned int slot) { return resolved(w, slot); }

    std::vector<std::unique_ptr<UIWidgets::ViewHolder>> pages;
    rig::HookHolder* delayKeyboard = nullptr;
    rig::HookHolder* trimKeyboard = nullptr;
    rig::HookHolder* weightKeyboard = nullptr;
    GeneralRights rights;

private:
    ORVANE::IGeneralRights* previousRights = nullptr;
};

}  // namespace servicepages

#endif
