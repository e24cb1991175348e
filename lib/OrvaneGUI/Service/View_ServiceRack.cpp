/*
 * Shows one rack unit at a time beside a bar of thumbs. A thumb's signal reaches
 * reConstructWidget, which throws away the old unit widget, stores the new module type and index,
 * and builds a widget for that unit. The stored pair is also what evaluateParameterAddress uses to
 * turn the selected-unit macro into a concrete address. When the unit asks for another effect
 * type, its kind, type and id travel as view options to the selector view.
 */
#include "OrvaneGUI/Service/View_ServiceRack.h"

#include <new>

#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/Widget_RackNavigationBar.h"
#include "OrvaneGUI/Service/Widget_ServiceRackFX.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

using SRK = OrvaneWidgetFactory;
const UIWidgets::PABaseData kRackBarGround = {{KVariant(0), 1, "lightgray"}};
const UIWidgets::PABaseData kRackUnitGround = {{KVariant(0), 1, "#353535"}};
const UIWidgets::PALabelData kRackCurrentLabel = {false, 0, "white", kCentred, "", {KVariant(0), 1, "lightgray"}};
// The object names in these rows are the keys the code later passes to findChild, so renaming a
// base here without its lookup leaves the bar or the unit side unbuilt. The empty row ends the
// table.
const SRK::WidgetData kServiceRackRows[] = {
    {SRK::WT_BASE, "BaseNavigationBar", 0, 10, 80, 118, 340, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kRackBarGround, nullptr},
    {SRK::WT_BASE, "BaseChangeView", 0, 128, 8, 660, 412, nullptr, nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kRackUnitGround, nullptr},
    {SRK::WT_LABEL, "LabelCurrent", 0, 16, 23, 104, 46, nullptr, nullptr, nullptr, false, false, true, nullptr,
     nullptr, &kRackCurrentLabel, nullptr},
    {}};

}  // namespace

View_ServiceRack::View_ServiceRack(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractService(info, parent) {
    setObjectName(QStringLiteral("View_ServiceRack"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kServiceRackRows);
    // The bar lives inside a base made by the factory, so this lookup has to follow create.
    // Without that base m_navigationBar stays null.
    if (auto* base = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseNavigationBar"))) {
        m_navigationBar = new (std::nothrow) Widget_RackNavigationBar(base);
        if (m_navigationBar != nullptr)
            connect(m_navigationBar, &Widget_RackNavigationBar::selectedThumb, this, &View_ServiceRack::selectedThumb);
    }
}

View_ServiceRack::~View_ServiceRack() {
    delete m_rackWidget;
    m_rackWidget = nullptr;
}

// The base class expands its own macros first. What is left of the address is then searched for
// the macro, so effect unit 2 turns "#SEL_FX" into "FX:2", and insert effect 2 into "InsFX:2". A
// replacement returns true whatever the base answered.
bool View_ServiceRack::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool answer = View_AbstractService::evaluateParameterAddress(widget, address);
    static const QString macro = QStringLiteral("#SEL_FX");
    if (!address.contains(macro)) return answer;
    if (m_currentModuleType == MODULE_FX) {
        address.replace(macro, QStringLiteral("FX:%1").arg(m_currentIndex), Qt::CaseSensitive);
        return true;
    }
    if (m_currentModuleType == MODULE_INS_FX) {
        address.replace(macro, QStringLiteral("InsFX:%1").arg(m_currentIndex), Qt::CaseSensitive);
        return true;
    }
    return answer;
}

kerr_t View_ServiceRack::reConstructWidget(ModuleType type, unsigned index) {
    if (type == m_currentModuleType && index == m_currentIndex) return 0;
    delete m_rackWidget;
    m_rackWidget = nullptr;
    // Stored before the new widget is built, so an address resolved during its construction
    // already expands to the new unit.
    m_currentModuleType = type;
    m_currentIndex = index;
    auto* side = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseChangeView"));
    if (side == nullptr) return 0;
    side->hide();
    side->setEnabled(false);
    if (type == MODULE_GEQ)
        m_rackWidget = createGEQWidget(side, type, index);
    else if (type == MODULE_FX || type == MODULE_INS_FX)
        m_rackWidget = createFxWidget(side, type, index);
    side->setEnabled(true);
    side->show();
    return 0;
}

UIWidgets::PAWidget* View_ServiceRack::createFxWidget(UIWidgets::PAWidget* parent, ModuleType type, unsigned index) {
    auto* unit = new (std::nothrow) Widget_ServiceRackFX(parent, type, index);
    if (unit != nullptr) {
        connect(unit, &Widget_ServiceRackFX::selectedEffectType, this, &View_ServiceRack::selectedEffectType);
        unit->show();
    }
    return unit;
}

UIWidgets::PAWidget* View_ServiceRack::createGEQWidget(UIWidgets::PAWidget*, ModuleType, unsigned) { return nullptr; }

void View_ServiceRack::selectedThumb(Widget_AbstractModuleThumb* pButton) {
    if (pButton != nullptr) (void)reConstructWidget((ModuleType)pButton->tag(), pButton->moduleIndex());
}

void View_ServiceRack::selectedEffectType(UIWidgets::PAButton*) {
    // The cast gives null both for no widget and for one of another class, so either case ends
    // here.
    auto* unit = qobject_cast<Widget_ServiceRackFX*>(m_rackWidget);
    if (unit == nullptr) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_FxKind"), QVariant((int)unit->fxKind()));
    options.insert(QStringLiteral("_FxType"), QVariant((int)unit->fxType()));
    options.insert(QStringLiteral("_FxId"), QVariant(unit->fxId()));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_FxSelectType"), options, true);
}

}  // namespace ORVANE
