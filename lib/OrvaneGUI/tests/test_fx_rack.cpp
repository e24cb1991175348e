// The effect rack overview: its navigation bar of rack units and the unit
// widget it shows, over a scripted store that carries the insert effects.
#include <gtest/gtest.h>

#include <memory>

#include <QPointer>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/Service/View_ServiceRack.h"
#include "OrvaneGUI/Service/Widget_RackNavigationBar.h"
#include "OrvaneGUI/Service/Widget_ServiceRackFX.h"
#include "RigApp.h"
#include "RigConsole.h"
#include "RigDraw.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace {

using ORVANE::View_ServiceRack;
using ORVANE::Widget_AbstractModuleThumb;
using ORVANE::Widget_RackNavigationBar;
using ORVANE::Widget_ServiceRackFX;

// Counts the children taken from the watched widget. Qt sends ChildRemoved to the parent when a
// child is deleted or given another parent, so the number tells how many times a screen was
// replaced. Returning false lets the event go on to the widget.
struct RackChildLosses : QObject {
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::ChildRemoved) ++removed;
        return false;
    }
    int removed = 0;
};

class FxRackTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The application object has to exist before any
    // widget is made, and the images are registered before a view can ask for them.
    static void SetUpTestSuite() {
        (void)rig::app();
        ASSERT_GT(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), 0);
    }
    // The order matters: the store entries come first, then the views are registered, and the rack
    // is opened last, so that its widgets find their addresses when they bind.
    void SetUp() override {
        console.reset(new rig::RigConsole());
        console->scripted.add("/ConsoleStatus/GUI:0/View_ToolBar:0/Tab:0/Services:0", KVariant(0u));
        for (int i = 0; i < 2; ++i) {
            console->scripted.add("/FX/FX:" + std::to_string(i) + "/Param:0/PluginName:0", KVariant("RevHDHall", 33));
            console->scripted.add("/Volatile/Cue:0/FX:" + std::to_string(i) + "/On:0", KVariant(0u));
        }
        // The installed store has no insert effects yet.
        for (int i = 0; i < 6; ++i) {
            // The insert slots carry MonoDelay while the two FX units carry RevHDHall, so the type
            // a widget reports also tells which of the two families it was bound to.
            console->scripted.add("/FX/InsFX:" + std::to_string(i) + "/Param:0/PluginName:0",
                                  KVariant("MonoDelay", 33));
            console->scripted.add("/Volatile/Cue:0/InsFX:" + std::to_string(i) + "/On:0", KVariant(0u));
        }
        holder.reset(
            new UIWidgets::DefaultViewHolder<View_ServiceRack>(nullptr, "LayerService", "View_ServiceRack", true));
        ASSERT_EQ(console->system().addViewHolder(*holder), 0);
        // A hook view registered under the selector's name. It keeps the options of the last open,
        // which the type key test reads back.
        selectType = &console->addView("View_FxSelectType", "LayerIncoming", true);
        console->window().show();
        ASSERT_GE(console->system().openView(QStringLiteral("View_ServiceRack"), {}), 0);
        rig::pumpPosted();
        ASSERT_NE(rack(), nullptr);
        ASSERT_NE(rack()->navigationBar(), nullptr);
    }
    // Views are closed and the posted events run first, then the holder goes, and the console
    // last, because the holder is registered with the console's system.
    void TearDown() override {
        (void)console->system().closeView("LayerIncoming", QString());
        (void)console->system().closeView("LayerService", QString());
        rig::pumpPosted();
        holder.reset();
        console.reset();
    }
    View_ServiceRack* rack() const { return qobject_cast<View_ServiceRack*>(holder->instance()); }
    // The bar's thumbnails in their order.
    std::vector<Widget_AbstractModuleThumb*> thumbs() const {
        std::vector<Widget_AbstractModuleThumb*> out;
        // Qt keeps children in the order they were added as long as none is raised or lowered, so
        // the index in this list is the place on the bar.
        for (QObject* child : rack()->navigationBar()->content()->children())
            if (auto* t = qobject_cast<Widget_AbstractModuleThumb*>(child)) out.push_back(t);
        return out;
    }
    // The signal is emitted directly instead of clicking, so a thumbnail scrolled out of sight can
    // be released too. An index past the end throws from at().
    void release(unsigned i) {
        Widget_AbstractModuleThumb* t = thumbs().at(i);
        emit t->released(t);
        rig::pumpPosted();
    }
    // Gives null both when nothing is shown and when the widget shown is of another class.
    Widget_ServiceRackFX* unit() const { return qobject_cast<Widget_ServiceRackFX*>(rack()->rackWidget()); }
    static QString resolved(const UIWidgets::PAWidget& w, unsigned slot) {
        return slot < w.slotCount() ? w.addressCache(slot).evaluatedAddress : QString();
    }
    // Changes the store as another writer would: set the value, notify, then let the posted events
    // run. A failed ASSERT leaves this helper but not the calling test.
    void setPlugin(const std::string& address, const char* name) {
        rig::ScriptedModelData* d = console->scripted.find(address);
        ASSERT_NE(d, nullptr) << address;
        ASSERT_GE(d->setValue(KVariant(name, 33), 0), 0);
        console->scripted.notify();
        rig::pumpPosted();
    }

    // Declared before the holder, so it is destroyed after it, the same order as in TearDown.
    std::unique_ptr<rig::RigConsole> console;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    rig::HookHolder* selectType = nullptr;
};

TEST_F(FxRackTest, ThumbnailsStackDownTheScrollingBar) {
    const std::vector<Widget_AbstractModuleThumb*> list = thumbs();
    ASSERT_EQ(list.size(), 17u);
    EXPECT_EQ(list[0]->pos(), QPoint(5, 10));
    // Follows the expected y position: 10 above the first thumbnail, then its height plus 10 for
    // each one. The last gap is counted too, so the sum is also the height of the content.
    int total = 10;
    for (size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i]->pos(), QPoint(5, total)) << i;
        EXPECT_EQ(list[i]->tag(), (unsigned)Widget_RackNavigationBar::kRackUnits[i].type) << i;
        total += list[i]->height() + 10;
    }
    // More than 418 is well above the bar's height of 340, so there is something to scroll.
    ASSERT_GT(total, 418);
    EXPECT_EQ(rack()->navigationBar()->content()->height(), total);
    EXPECT_EQ(rack()->navigationBar()->scrollArea().gridSize(), 55u);
    EXPECT_EQ(rack()->navigationBar()->size(), QSize(118, 340));
    EXPECT_EQ(rack()->currentModuleType(), View_ServiceRack::kNoUnit) << "nothing shown at first";
    EXPECT_EQ(rack()->rackWidget(), nullptr);
}

TEST_F(FxRackTest, AnInsertUnitExpandsItsSlotForEveryWidget) {
    // The place on the bar is not the unit's id: place 4 is insert slot 2, while place 1 is FX
    // unit 1.
    release(4);  // "AUX13/14"
    Widget_ServiceRackFX* u = unit();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(u->fxKind(), ORVANE::EffectType::KIND_INS_FX);
    EXPECT_EQ(u->fxId(), 2u);
    EXPECT_EQ(resolved(*u, 0), "/FX/InsFX:2/Param:0/PluginName:0");
    EXPECT_EQ(u->fxType(), ORVANE::EffectType::MONO_DELAY);
    bool cueFound = false;
    // The cue key is found by its resolved address. A match shows that the slot number reached the
    // widgets inside the unit, not just the unit widget itself.
    for (UIWidgets::PAButton* b : u->findChildren<UIWidgets::PAButton*>())
        if (resolved(*b, 0) == "/Volatile/Cue:0/InsFX:2/On:0") cueFound = true;
    EXPECT_TRUE(cueFound);
    EXPECT_EQ(u->parentWidget()->objectName(), "BaseChangeView");
}

TEST_F(FxRackTest, ReleasingTheUnitShownBuildsNothingNewAndAGraphicEqEmptiesTheSide) {
    release(1);  // "FX2"
    // A QPointer turns null when its object is deleted, so it tells a kept widget from a new one,
    // even one built at the same address.
    QPointer<Widget_ServiceRackFX> first = unit();
    ASSERT_FALSE(first.isNull());
    EXPECT_EQ(first->fxKind(), ORVANE::EffectType::KIND_FX);
    EXPECT_EQ(first->fxId(), 1u);
    release(1);
    EXPECT_FALSE(first.isNull());
    EXPECT_EQ(unit(), first.data());

    // The graphic EQ becomes the current module although it has no widget here: the old unit is
    // deleted, rackWidget() is null and the side stays empty.
    release(9);  // a graphic EQ
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(rack()->rackWidget(), nullptr);
    EXPECT_EQ(rack()->currentModuleType(), ORVANE::MODULE_GEQ);
    auto* side = rack()->findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseChangeView"));
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->findChildren<Widget_ServiceRackFX*>().isEmpty());
}

TEST_F(FxRackTest, TheUnitsTypeKeyOpensTheSelectorWithoutAChannel) {
    release(1);
    ASSERT_NE(unit(), nullptr);
    ASSERT_NE(unit()->widgetFx(), nullptr);
    auto* key = unit()->widgetFx()->findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonEffectType"));
    ASSERT_NE(key, nullptr);
    emit key->released(key);
    rig::pumpPosted();
    ASSERT_NE(selectType->view(), nullptr);
    const UIWidgets::ViewOptions& o = selectType->view()->lastOptions;
    EXPECT_EQ(o.value("_FxKind"), QVariant(3));
    EXPECT_EQ(o.value("_FxType"), QVariant((int)ORVANE::EffectType::REV_HD_HALL));
    EXPECT_EQ(o.value("_FxId"), QVariant(1u));
    // The rack's selector call names the unit by kind and id alone, while the effect page also
    // sends its channel.
    EXPECT_FALSE(o.contains("_ChInfo"));
}

TEST_F(FxRackTest, AnotherPluginNameRebuildsTheScreenOnceTheSameNameNot) {
    ASSERT_EQ(rack()->reConstructWidget(ORVANE::MODULE_INS_FX, 3), 0);
    Widget_ServiceRackFX* u = unit();
    ASSERT_NE(u, nullptr);
    EXPECT_EQ(resolved(*u, 0), "/FX/InsFX:3/Param:0/PluginName:0");
    auto* screenBase = u->findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseFX"));
    ASSERT_NE(screenBase, nullptr);
    ASSERT_NE(u->widgetFx(), nullptr);
    EXPECT_EQ(u->widgetFx()->id(), 3u);
    EXPECT_EQ(u->widgetFx()->size(), QSize(500, 380));
    RackChildLosses losses;
    screenBase->installEventFilter(&losses);
    setPlugin("/FX/InsFX:3/Param:0/PluginName:0", "Chorus");
    EXPECT_EQ(losses.removed, 1);
    EXPECT_EQ(u->fxType(), ORVANE::EffectType::CHORUS);
    // The store is written and notified again, yet the count stays at 1, so the rebuild depends on
    // a changed type and not on the notification.
    setPlugin("/FX/InsFX:3/Param:0/PluginName:0", "Chorus");
    EXPECT_EQ(losses.removed, 1) << "the same name again";
    screenBase->removeEventFilter(&losses);
}

}  // namespace
