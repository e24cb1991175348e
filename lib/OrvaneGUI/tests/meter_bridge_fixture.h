// The meter-bridge page inside the console GUI root, over the overview's rig
// (fields from the installed descriptors, product type 6), with a clean
// meter pool that the tests feed.
#ifndef ORVANEGUI_TESTS_METER_BRIDGE_FIXTURE_H
#define ORVANEGUI_TESTS_METER_BRIDGE_FIXTURE_H

#include <memory>

#include <QTest>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/Service/View_ServiceMeter.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "overview_fixture.h"

namespace meterbridgetest {

using ORVANE::OrvaneMeterPool;
using ORVANE::View_ServiceMeter;
using UIWidgets::PAButton;
typedef View_ServiceMeter VSM;

constexpr const char* kMeterPage = "/ConsoleStatus/GUI:0/View_ServiceMeter:0/Tab:0/Page:0";
constexpr const char* kMeterInputPoint = "/Setup/Meter:0/Input:0/Point:0";
constexpr const char* kMeterOutputPoint = "/Setup/Meter:0/Output:0/Point:0";

class MeterBridgeTest : public overviewtest::OverviewTest {
protected:
    void SetUp() override {
        OverviewTest::SetUp();
        if (HasFatalFailure()) return;
        (void)OrvaneMeterPool::getInstance().clearAllData();
        meterHolder.reset(
            new UIWidgets::DefaultViewHolder<View_ServiceMeter>(nullptr, "LayerService", "View_ServiceMeter", true));
        ASSERT_EQ(root->addViewHolder(*meterHolder), 0);
    }
    void TearDown() override {
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        rig::pumpPosted();
        OverviewTest::TearDown();
        meterHolder.reset();
        (void)OrvaneMeterPool::getInstance().clearAllData();
    }

    View_ServiceMeter* page() const { return qobject_cast<View_ServiceMeter*>(meterHolder->instance()); }
    View_ServiceMeter* openPage(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (root->openView(QStringLiteral("View_ServiceMeter"), options) < 0) return nullptr;
        settle();
        return page();
    }
    PAButton* tagged(unsigned int tag) const {
        return page() != nullptr ? qobject_cast<PAButton*>(page()->findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
    }
    // The block button of a block in a mode.
    PAButton* block(VSM::MeterMode mode, unsigned int b) const {
        UIWidgets::PAWidget* base = page()->meterBase(mode);
        return base != nullptr ? qobject_cast<PAButton*>(base->findChildByTag(VSM::TAG_BLOCK_FIRST + b, 0xFFFFFFFF))
                               : nullptr;
    }
    void click(QWidget* w, QPoint at = QPoint(5, 5)) {
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Shows a mode through the page parameter and waits for its layout.
    void showMode(VSM::MeterMode mode) {
        write(kMeterPage, KVariant((unsigned int)mode));
        ASSERT_TRUE(rig::pumpUntil([&] { return page()->meterMode() == mode; }, 3000)) << mode;
    }
    int offset() const { return page()->scrollArea()->offsetValue(); }

    std::unique_ptr<UIWidgets::DefaultViewHolder<View_ServiceMeter>> meterHolder;
};

}  // namespace meterbridgetest

#endif
