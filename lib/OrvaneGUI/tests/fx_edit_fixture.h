// The effect page of the selected channel, the effect-type selector and the
// effect edit screen inside the console GUI root, over the selected-channel
// fixture (installed descriptors, product type 6, copy buffer, rights
// double, warnings): the real page and selector, recording views for the
// recall-safe page and the default confirmation, and a host that shows an
// edit screen alone over the effect model of one rack unit.
#ifndef ORVANEGUI_TESTS_FX_EDIT_FIXTURE_H
#define ORVANEGUI_TESTS_FX_EDIT_FIXTURE_H

#include <memory>
#include <string>

#include <QTest>

#include "FxAPI/fxapi_FxExpression.h"
#include "FxAPI/fxapi_FxModelAccess.h"
#include "ModelFramework/SimpleModelCore.h"
#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "OrvaneGUI/Common/Widget_Fx.h"
#include "OrvaneGUI/Main/View_FxSelectType.h"
#include "OrvaneGUI/Main/View_SelChFx.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "selch_fixture.h"

namespace fxedittest {

using namespace selchtest;
using ORVANE::EffectType;
using ORVANE::View_FxSelectType;
using ORVANE::View_SelChFx;
using ORVANE::Widget_Fx;

inline OrvaneChInfo effectBus(int id) { return OrvaneChInfo(C::CH_CAT_FX_BUS, id, false); }

// Stands where a page stands for an edit screen: expands the effect macros
// for one rack unit and carries its effect model for the "$" names.
class ScreenHost : public UIWidgets::PAWidget {
public:
    explicit ScreenHost(QWidget* parent) : PAWidget(parent) {}
    bool evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const override {
        address.replace(QStringLiteral("#SEL_FX"), QStringLiteral("FX:%1").arg(unit));
        address.replace(QStringLiteral("#SEL_MSAFE_FXTYPE"), QStringLiteral("FxBus:%1").arg(unit));
        return true;
    }
    unsigned unit = 0;
};

class FxEditTest : public SelChTest {
protected:
    void addFxPage() override {
        pageHolder.reset(new UIWidgets::DefaultViewHolder<View_SelChFx>(nullptr, "LayerMain", "View_SelChFx", true));
        ASSERT_EQ(root->addViewHolder(*pageHolder), 0);
    }
    void SetUp() override {
        SelChTest::SetUp();
        if (HasFatalFailure()) return;
        selectorHolder.reset(new UIWidgets::DefaultViewHolder<View_FxSelectType>(nullptr, "LayerIncoming",
                                                                                  "View_FxSelectType", true));
        ASSERT_EQ(root->addViewHolder(*selectorHolder), 0);
        recallSafe = &console->addView("View_SettingRecallSafe", "LayerService", true);
    }
    void TearDown() override {
        screen.reset();
        host.reset();
        if (fxCoreReady) (void)fxCore.finalize();
        (void)fxAccess.release();
        for (const char* layer : {"LayerIncoming", "LayerService"}) (void)root->closeView(layer, QString());
        SelChTest::TearDown();
        pageHolder.reset();
        selectorHolder.reset();
    }

    View_SelChFx* page() const { return qobject_cast<View_SelChFx*>(pageHolder->instance()); }
    View_FxSelectType* selector() const { return qobject_cast<View_FxSelectType*>(selectorHolder->instance()); }

    // The page on a channel with a kind; waits until it shows and has the focus.
    View_SelChFx* openPage(const OrvaneChInfo& channel, int kind) {
        select(channel);
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_FxKind"), kind);
        if (root->openView(QStringLiteral("View_SelChFx"), options) < 0) return nullptr;
        settle();
        View_SelChFx* p = page();
        if (p != nullptr) EXPECT_TRUE(rig::pumpUntil([&] { return p->isVisible() && p->isCurrentFocusedView(); }, 3000));
        settle();
        return p;
    }
    // The selector with its options; waits until it has slid in.
    kerr_t openSelector(int kind, unsigned id, const OrvaneChInfo* channel) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_FxKind"), kind);
        options.insert(QStringLiteral("_FxId"), id);
        if (channel != nullptr) options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(*channel));
        const kerr_t r = root->openView(QStringLiteral("View_FxSelectType"), options);
        settle();
        if (r >= 0 && selector() != nullptr)
            EXPECT_TRUE(rig::pumpUntil([&] { return selectorShown(); }, 3000));
        settle();
        return r;
    }
    bool selectorShown() {
        return root->viewLayer(QStringLiteral("LayerIncoming")).viewName() == QLatin1String("View_FxSelectType") &&
               selector()->isVisible();
    }

    // An edit screen alone, in a host over rack unit `unit`.
    Widget_Fx* buildScreen(EffectType::TypeEnum type, unsigned unit = 0) {
        screen.reset();
        if (!host) {
            host.reset(new ScreenHost(&console->window()));
            (void)host->setCollections(root->modelDataCollection(), root->expressionCollection());
            host->setGeometry(0, 0, 800, 480);
            EXPECT_GE(fxAccess.initialize(root->modelDataCollection()), 0);
            EXPECT_GE(fxCore.initialize(fxAccess), 0);
            fxCoreReady = true;
            (void)host->setLocalCollections(&fxCore, &FXAPI::getFxExpressionCollection());
            host->show();
        }
        host->unit = unit;
        // The slot holds the type, so that its "$" names resolve.
        if (type >= 0 && type < EffectType::TYPE_NUM)
            setPlugin((int)unit, EffectType::getInternalEffectName(type).toLatin1().constData());
        (void)fxAccess.changeFxId(false, unit, false);
        screen.reset(new Widget_Fx(host.get(), type, 0, 0, 528, 420, EffectType::KIND_FX, unit, effectBus((int)unit)));
        screen->show();
        rig::pumpPosted();
        return screen.get();
    }

    void setPlugin(int unit, const char* plugin) {
        const std::string address = "/FX/FX:" + std::to_string(unit) + "/Param:0/PluginName:0";
        write(address.c_str(), KVariant(plugin, 33));
    }
    QString plugin(int unit) {
        const std::string address = "/FX/FX:" + std::to_string(unit) + "/Param:0/PluginName:0";
        return QString::fromLatin1(read(address.c_str()).toString());
    }
    template <class W = UIWidgets::PAWidget>
    static W* child(QWidget* within, const QString& name) {
        return within != nullptr ? within->findChild<W*>(name) : nullptr;
    }
    static QString bound(const UIWidgets::PAWidget* w, unsigned slot = 0) {
        return w != nullptr && slot < w->slotCount() ? w->addressCache(slot).evaluatedAddress : QString();
    }
    static QString focusName() {
        QWidget* w = QApplication::focusWidget();
        return w != nullptr ? w->objectName() : QString();
    }
    void tap(QWidget* w) {
        ASSERT_NE(w, nullptr);
        QTest::mouseClick(w, Qt::LeftButton, Qt::NoModifier, w->rect().center());
        settle();
    }

    std::unique_ptr<UIWidgets::ViewHolder> pageHolder, selectorHolder;
    rig::HookHolder* recallSafe = nullptr;
    std::unique_ptr<ScreenHost> host;
    std::unique_ptr<Widget_Fx> screen;
    FXAPI::FxModelAccess fxAccess;
    ModelFramework::SimpleModelCore fxCore;
    bool fxCoreReady = false;
};

}  // namespace fxedittest

#endif
