// The effect unit page inside the console GUI root, as the editor registers
// it: fields from the installed descriptors with their model cores, product
// type 6, recording views for the pages it opens (type selector, recall
// safe, default confirmation), the warnings raised, the copy buffer and a
// channel-rights double.
#ifndef ORVANEGUI_TESTS_FX_PAGE_FIXTURE_H
#define ORVANEGUI_TESTS_FX_PAGE_FIXTURE_H

#include <memory>

#include <QTest>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/View_ServiceFx.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "RigLog.h"
#include "overview_fixture.h"

namespace fxpagetest {

using ORVANE::OrvaneChInfo;
using ORVANE::View_ServiceFx;
using ORVANE::Widget_Fx;
// Brings up the console root as product RV8, registers the real effect unit page beside recording
// views, and puts doubles in place of process-wide services such as the channel rights. A test
// sets a unit's plug-in name, opens the page through the root and then looks up widgets by name,
// reads their resolved addresses or taps them. Much of the state touched lives in singletons, so
// the tear-down undoes it for the next test.
typedef ORVANE::OrvaneChInfo C;

inline OrvaneChInfo fxBus(int id) { return OrvaneChInfo(C::CH_CAT_FX_BUS, id, false); }

// Counts the children a widget loses: one per rebuilt effect screen.
struct ChildLossCounter : QObject {
    // Returning false lets the event go on to the watched widget, so counting does not disturb the
    // rebuild.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildRemoved) ++removed;
        return false;
    }
    int removed = 0;
};

class FxPageTest : public guiroot::GUIRootModelTest {
protected:
    // Product type and console identity come before the base set-up, so that whatever it builds
    // already meets the RV8 settings. The page and the recording views can be added only
    // afterwards, when the root exists.
    void SetUp() override {
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneDefaultData::test_ResetMap();
        ORVANE::OrvaneConsoleIdentity::install();
        GUIRootModelTest::SetUp();
        // A fatal failure in the base set-up ends only that function, so without this return the
        // code below would go on with a root that may not exist.
        if (HasFatalFailure()) return;
        ASSERT_EQ(root->onChangeMMSStatus(ORVANE::MMSSTAT_READY), 0);
        holder.reset(new UIWidgets::DefaultViewHolder<View_ServiceFx>(nullptr, "LayerService", "View_ServiceFx", true));
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        selectType = &console->addView("View_FxSelectType", "LayerIncoming", true);
        recallSafe = &console->addView("View_SettingRecallSafe", "LayerService", true);
        confirmDefault = &console->addView("View_ConfirmReturnDefaultChSetting", "LayerConfirmation", false);
        ASSERT_EQ(WMSG::WarningManager::getInstance()->registCallback(warnings), 0);
        previousRights = ORVANE::setChannelRights(&rights);
        (void)ORVANE::OrvaneCopyBuffer::initialize();
        console->window().show();
        QApplication::setActiveWindow(&console->window());
        rig::pumpPosted();
    }

    // The views are closed while the root still lives. The page holder goes only after the base
    // tear-down, since the root was given a reference to it and not ownership.
    void TearDown() override {
        (void)ORVANE::OrvaneCopyBuffer::finalize();
        (void)ORVANE::setChannelRights(previousRights);
        (void)WMSG::WarningManager::getInstance()->unregistCallback(warnings);
        // Each call takes one message off, and a negative status ends the loop; messages left in
        // the shared manager would otherwise reach the next test.
        while (WMSG::WarningManager::getInstance()->cancelPriorMessage() >= 0) {
        }
        for (const char* layer : {"LayerMain", "LayerService", "LayerIncoming", "LayerConfirmation"})
            (void)root->closeView(layer, QString());
        rig::pumpPosted();
        GUIRootModelTest::TearDown();
        ORVANE::OrvaneConsoleIdentity::install(false);
        ORVANE::OrvaneDefaultData::test_ResetMap();
        holder.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE);
        ORVANE::OrvaneChInfo::test_ResetProductType();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    }

    View_ServiceFx* page() const { return qobject_cast<View_ServiceFx*>(holder->instance()); }

    // Opens the page on a unit (none: a plain open) and waits until it shows
    // the unit and holds the focus.
    View_ServiceFx* openFx(int id = -1) {
        UIWidgets::ViewOptions options;
        // Unit 0 is a real unit, so the test is for zero or more; the default of -1 leaves the
        // option out altogether.
        if (id >= 0) options.insert(QStringLiteral("_SelectedChannel"), QVariant(fxBus(id).toData()));
        if (root->openView(QStringLiteral("View_ServiceFx"), options) < 0) return nullptr;
        rig::pumpPosted();
        View_ServiceFx* v = page();
        if (v == nullptr) return nullptr;
        // A page that is not ready within 3000 ms marks the test as failed but is still returned,
        // so callers need to check only for null.
        EXPECT_TRUE(rig::pumpUntil([&] { return v->isVisible() && v->isCurrentFocusedView(); }, 3000));
        settle();
        return v;
    }

    template <class W = UIWidgets::PAWidget>
    W* named(const char* name) const {
        return page() != nullptr ? page()->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    // A slot past the end gives an empty string instead of an access out of range.
    static QString resolved(const UIWidgets::PAWidget& w, unsigned int slot) {
        return slot < w.slotCount() ? w.addressCache(slot).evaluatedAddress : QString();
    }
    static void tapWidget(QWidget& w) {
        QTest::mousePress(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        QTest::mouseRelease(&w, Qt::LeftButton, Qt::NoModifier, w.rect().center());
        rig::pumpPosted();
    }
    // The plug-in name of a unit.
    void setType(int id, const char* plugin) {
        // Unit 2, for example, gives "/FX/FX:2/Param:0/PluginName:0".
        const std::string address = "/FX/FX:" + std::to_string(id) + "/Param:0/PluginName:0";
        write(address.c_str(), KVariant(plugin, 33));
    }

    std::unique_ptr<UIWidgets::ViewHolder> holder;
    rig::HookHolder* selectType = nullptr;
    rig::HookHolder* recallSafe = nullptr;
    rig::HookHolder* confirmDefault = nullptr;
    guitest::WarningRecorder warnings{true};
    overviewtest::OverviewRights rights;

private:
    ORVANE::IChannelRights* previousRights = nullptr;
};

}  // namespace fxpagetest

#endif
