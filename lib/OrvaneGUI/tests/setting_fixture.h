// The SETUP pages inside the console GUI root, over the overview's rig
// (fields from the installed descriptors with the link plug-ins, product
// type 6) with the thread tree's system information, so that "DebugState"
// of "GUIBridge" travels as on the console: the about and bus pages under
// their names, the same classes under test names for other product types,
// and a setting page that never sets its title.
#ifndef ORVANEGUI_TESTS_SETTING_FIXTURE_H
#define ORVANEGUI_TESTS_SETTING_FIXTURE_H

#include <memory>
#include <string>

#include <QTest>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "OrvaneGUI/Setting/View_SettingAbout.h"
#include "OrvaneGUI/Setting/View_SettingBus.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "overview_fixture.h"

namespace settingtest {

using ORVANE::View_AbstractSetting;
using ORVANE::View_SettingAbout;
using ORVANE::View_SettingBus;
using UIWidgets::PAButton;
using UIWidgets::PALabel;

// A setting page that leaves its title alone.
class PlainSettingPage : public View_AbstractSetting {
public:
    PlainSettingPage(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
        setObjectName(info.viewName());
    }
};

template <class V>
using SettingHolder = UIWidgets::DefaultViewHolder<V>;

class SettingTest : public overviewtest::OverviewTest {
protected:
    bool withSystemInfo() const override { return true; }
    bool withLinkPlugins() const override { return true; }
    // Whether the about page is registered under its own name.
    virtual bool withAboutHolder() const { return true; }

    void SetUp() override {
        OverviewTest::SetUp();
        if (HasFatalFailure()) return;
        ASSERT_EQ(system->start(TMS::AbstractMessage::getNullDataMap()), 0);
        aboutHolder.reset(new SettingHolder<View_SettingAbout>(nullptr, "LayerService", "View_SettingAbout", true));
        busHolder.reset(new SettingHolder<View_SettingBus>(nullptr, "LayerService", "View_SettingBus", true));
        plainHolder.reset(new SettingHolder<PlainSettingPage>(nullptr, "LayerService", "View_SettingPlain", true));
        if (withAboutHolder()) { ASSERT_EQ(root->addViewHolder(*aboutHolder), 0); }
        ASSERT_EQ(root->addViewHolder(*busHolder), 0);
        ASSERT_EQ(root->addViewHolder(*plainHolder), 0);
        settle();
        (void)takeRequests();
        (void)warnings.take();
    }

    void TearDown() override {
        (void)setBridgeDebugState(0);
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        rig::pumpPosted();
        OverviewTest::TearDown();
        aboutHolder.reset();
        busHolder.reset();
        plainHolder.reset();
        otherHolder.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
    }

    // Opens a page of the service layer and lets it settle.
    template <class V>
    V* open(const char* name, const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        if (root->openView(QString::fromLatin1(name), options) < 0) return nullptr;
        settle();
        UIWidgets::ViewHolder* h = root->viewHolder(QString::fromLatin1(name));
        return h != nullptr ? dynamic_cast<V*>(h->instance()) : nullptr;
    }
    View_SettingAbout* openAbout(const UIWidgets::ViewOptions& options = UIWidgets::ViewOptions()) {
        return open<View_SettingAbout>("View_SettingAbout", options);
    }
    View_SettingBus* openBus() { return open<View_SettingBus>("View_SettingBus"); }
    void closePage() {
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        settle();
    }
    // A page of a class under another name, made while the product type is
    // the given one.
    template <class V>
    V* openAs(const char* name, ORVANE::ProductType type) {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(type);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        otherHolder.reset(new SettingHolder<V>(nullptr, "LayerService", name, true));
        if (root->addViewHolder(*otherHolder) != 0) return nullptr;
        return open<V>(name);
    }

    // A touch: the rig's clock moves on so that no two touches make a double
    // click.
    void click(QWidget* w, QPoint at = QPoint(5, 5)) {
        ASSERT_NE(w, nullptr);
        rig::advanceMs(1000);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, at);
    }
    // As the page sets it, from the test's thread; waits until the open
    // about page (if any) has refreshed with it.
    kerr_t setBridgeDebugState(unsigned int mode) {
        TMS::AbstractThread* b = TMS::getThreadByName("GUIBridge");
        if (b == nullptr || b->isNull()) return (kerr_t)0x80000000;
        if (b->setSysParam("DebugState", 0, KVariant(mode)) < 0 || b->flushSysParam() < 0) return (kerr_t)0x80000000;
        return waitForDebugState(mode) ? 0 : (kerr_t)0x80000000;
    }
    bool waitForDebugState(unsigned int mode) {
        const bool seen = rig::pumpUntil(
            [&] {
                KVariant v;
                TMS::AbstractThread* b = TMS::getThreadByName("GUIBridge");
                return b != nullptr && b->getSysParam(v, "DebugState", 0) == 0 && v.toUInt32() == mode &&
                       root->isCaptureEnabled() == (mode != 0);
            },
            5000);
        settle();
        View_SettingAbout* page = aboutHolder ? qobject_cast<View_SettingAbout*>(aboutHolder->instance()) : nullptr;
        if (page != nullptr && page->isVisible())
            return rig::pumpUntil([&] { return page->debugMode() == mode; }, 5000) && seen;
        return seen;
    }

public:
    static PALabel* labelOf(const UIWidgets::PAWidget* base, unsigned int tag) {
        return base != nullptr ? qobject_cast<PALabel*>(base->findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
    }
    static PAButton* buttonOf(const UIWidgets::PAWidget* base, unsigned int tag) {
        return base != nullptr ? qobject_cast<PAButton*>(base->findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
    }
    static UIWidgets::PAWidget* versionBase(const View_SettingAbout* page) {
        return page != nullptr ? page->findChildByTag(102, 0xFFFFFFFF) : nullptr;
    }

protected:
    static constexpr const char* kAboutPage = "/ConsoleStatus/GUI:0/View_SettingAbout:0/Tab:0/Page:0";

    std::unique_ptr<UIWidgets::ViewHolder> aboutHolder, busHolder, plainHolder, otherHolder;
};

}  // namespace settingtest

#endif
