/*
 * Builds the gate panel from static widget tables and keeps its curve, handle, GR meter and bound
 * addresses in step with the gate parameters. The constructor has the base class create the
 * children, then binds four model slots, and modelValueChanged decides per slot what must follow.
 * The type slot reaches furthest, since it picks the curve's shape and the text substituted for
 * #GATE_TYPE. Drags, encoder steps and menu choices go the other way and write to the model, not
 * to the curve.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGate.h"
#include "OrvaneGUI/Common/AddressMacro.h"

#include <new>

#include "OrvaneGUI/Common/Widget_GateCurve.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "UI/GUISystem/gui_View.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using G = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

const kerr_t kGateFail = (kerr_t)0x80000000;
// These are the type slot's stored texts, compared with exact case and written back by the menu.
// Addresses use the other spelling, from getGateTypeName.
const char kGateTypeGate[] = "GATE";
const char kGateTypeDucking[] = "DUCKING";

const UIWidgets::PAButtonData kGateOnKey =
    Widget_SelChModuleAbstract::onKeyData("DYN 1", ":/Common/Button/bt_green", ":/Common/Button/bt_green_handled");
const UIWidgets::PABaseData kGateGraphBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kGateScale = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GateComp/meter_selch_standard_text_scale"}};
// The meter kind is NONE because it depends on the channel; updateGRMeterAccessor sets the real
// source once a channel is known.
const G::MeterData kGateGR = {Qt::Vertical,
                              true,
                              30,
                              0,
                              OrvaneMeterPool::METER_KIND_NONE,
                              12,
                              0,
                              PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              ":/SelChView/GateComp/meter_selch_gr_fg",
                              PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              ":/SelChView/GateComp/meter_selch_gr_bg",
                              Widget_Meter::KIND_DYNAMICS_GR};
const G::WidgetData kGateScaleChildren[] = {
    {G::WT_METER, "MeterGr", 0, 4, 12, 6, 145, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kGateGR, nullptr},
    {},
};
// The base class finds these children by object name, so renaming an entry here breaks its lookup
// there. The empty entry ends the table, as the factory is given no count.
const G::WidgetData kGateWidgets[] = {
    {G::WT_BUTTON, "Dyn1On", 0, 3, 5, 66, 42, "#SEL_CH/Gate:0/On:0", nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kGateOnKey, nullptr},
    {G::WT_BASE, "GraphBase", 0, 5, 51, 150, 160, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
     &kGateGraphBase, nullptr},
    {G::WT_BASE, "GRScale", 0, 160, 51, 23, 158, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kGateScale, kGateScaleChildren},
    {},
};

const Widget_SelChModuleGateComp::PARAMETER_INFO kGateLabels[] = {
    {"THRESH", "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Threshold:0"},
    {"RANGE", "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Range:0"},
    {"ATTACK", "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Attack:0"},
    {"HOLD", "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Hold:0"},
    {"DECAY", "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Decay:0"},
};

// The index is the Slot value, so the order must match the enum. Entry 0 is a filler because the
// slots start at 1.
const char* const kGateSlots[] = {
    nullptr,
    "#SEL_CH/Gate:0/Bank:0/Type:0",
    "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Threshold:0",
    "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Range:0",
    "#SEL_CH/Gate:0/On:0",
};
// The curve numbers its slots from 0 by position here, apart from the panel's own: threshold is 1
// for the curve but 2 for the panel.
const char* const kGateCurveSlots[] = {
    "/ConsoleSetup/Common:0/SelectedCH:0",
    "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Threshold:0",
    "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Range:0",
    "#SEL_CH/Gate:0/On:0",
};

}  // namespace

Widget_SelChModuleGate::Widget_SelChModuleGate(QWidget* parent) : Widget_SelChModuleGateComp(parent) {
    // The name must be set before buildChildren, which derives the handle and label names from it,
    // such as Widget_SelChModuleGate_THRESH.
    setObjectName(QStringLiteral("Widget_SelChModuleGate"));
    m_ModuleType = 6;
    m_ViewName = QStringLiteral("View_SelChGate");
    (void)buildChildren(kGateWidgets, kGateLabels, sizeof kGateLabels / sizeof kGateLabels[0]);
    for (unsigned slot = SLOT_TYPE; slot <= SLOT_ON; ++slot)
        setParameterName(QString::fromLatin1(kGateSlots[slot]), slot, true);
}

kerr_t Widget_SelChModuleGate::setChildrenPaintDelegate() { return 0; }

kerr_t Widget_SelChModuleGate::createGraph(UIWidgets::PABase* base) {
    // The curve starts as a gate and switchGraphCurve corrects it later. A failed allocation
    // reaches installCurve as null and is reported there.
    if (base == nullptr) return kGateFail;
    return installCurve(new (std::nothrow) Widget_GateCurve(base, Widget_AbstractCurve::VIEWTYPE_MODULE,
                                                            Widget_GateCurve::type_gate, graphRect()),
                        kGateCurveSlots, sizeof kGateCurveSlots / sizeof kGateCurveSlots[0]);
}

// True just for the exact text GATE; an unset or different value makes the panel use the ducking
// address and curve.
bool Widget_SelChModuleGate::isGateType() const {
    const KVariant v = modelValue(SLOT_TYPE);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && QLatin1String(text) == QLatin1String(kGateTypeGate);
}

QString Widget_SelChModuleGate::getGateTypeName() const {
    return isGateType() ? QStringLiteral("Gate") : QStringLiteral("Ducking");
}

QString Widget_SelChModuleGate::getGateTypeTitle(unsigned int index) const {
    return index == 0 ? QStringLiteral("Gate") : QStringLiteral("Ducking");
}

// Gives row 1 for the exact text DUCKING and row 0 for anything else, including a value not yet
// set.
unsigned int Widget_SelChModuleGate::getGateTypeMenuIndex() const {
    const KVariant v = modelValue(SLOT_TYPE);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && QLatin1String(text) == QLatin1String(kGateTypeDucking) ? 1u : 0u;
}

// The base class resolves its own macros first, then the type name goes in: with a ducker,
// Bank:0/#GATE_TYPE:0/Range:0 becomes Bank:0/Ducking:0/Range:0. The result depends on the current
// type, so a type change must refresh the addresses. The type slot's own address has no such macro
// and so doesn't depend on itself.
bool Widget_SelChModuleGate::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool handled = Widget_SelChModuleGateComp::evaluateParameterAddress(widget, address);
    if (addressmacro::has(address, QLatin1String("#GATE_TYPE")))
        addressmacro::replace(address, QLatin1String("#GATE_TYPE"), getGateTypeName());
    return handled;
}

kerr_t Widget_SelChModuleGate::switchGraphCurve(bool isGate) {
    Widget_GateCurve* curve = qobject_cast<Widget_GateCurve*>(m_Curve);
    if (curve == nullptr) return kGateFail;
    const Widget_GateCurve::GateType wanted = isGate ? Widget_GateCurve::type_gate : Widget_GateCurve::type_ducking;
    // An unchanged type returns early, leaving curve and title untouched.
    if (curve->type() == wanted) return 0;
    (void)curve->setType(wanted);
    curve->setTitle(isGate ? QString() : QStringLiteral("Duck"));
    return 0;
}

kerr_t Widget_SelChModuleGate::updateGateType() { return switchGraphCurve(isGateType()); }

// Step results are ignored, so a missing curve or meter does not stop the rest from being
// refreshed.
kerr_t Widget_SelChModuleGate::refreshContents() {
    (void)Widget_SelChModuleGateComp::refreshContents();
    (void)switchGraphCurve(isGateType());
    (void)updateGRMeterColor(modelValueBool(SLOT_ON));
    return 0;
}

bool Widget_SelChModuleGate::drawnFromCurrentValues() const {
    // The curve's type, its title and the bound addresses follow the type
    // slot; the GR meter's look the ON key.
    const auto* curve = qobject_cast<const Widget_GateCurve*>(m_Curve);
    return curve != nullptr && (curve->type() == Widget_GateCurve::type_gate) == isGateType() &&
           grMeterShows(modelValueBool(SLOT_ON)) && Widget_SelChModuleGateComp::drawnFromCurrentValues();
}

kerr_t Widget_SelChModuleGate::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    if (Widget_SelChModuleGateComp::modelValueChanged(slot, data) < 0) return kGateFail;
    switch (slot) {
    case SLOT_THRESHOLD:
    case SLOT_RANGE: (void)followCurve(); break;
    // Order matters: threshold and range sit under a different node for each type, so addresses
    // are rebound first, then the curve changes shape, and last the handle is placed on it.
    case SLOT_TYPE:
        (void)refreshAddress(true);
        (void)switchGraphCurve(isGateType());
        (void)followCurve();
        break;
    case SLOT_ON: (void)onKeyChanged(data); break;
    default: break;
    }
    return 0;
}

// Turns a handle centre, in graph base coordinates, into a threshold and writes it. The handle is
// not moved here; mouseGraph places it from the curve afterwards.
kerr_t Widget_SelChModuleGate::setHandlePosition(const UIWidgets::PAWidget&, const QPoint& centre) {
    ModelFramework::IModelData* threshold = modelData(SLOT_THRESHOLD);
    if (m_Curve == nullptr || threshold == nullptr) return kGateFail;
    int value = thresholdValueAt(centre, *threshold);
    // Held inside the parameter's range, as the compressor holds its own.
    const KVariant low = threshold->minimumValue(nullptr), high = threshold->maximumValue(nullptr);
    // A bound that is not valid is skipped. With limits of -800 and 0, for instance, 30 would be
    // written as 0.
    if (high.isValid() && value > high.toInt32()) value = high.toInt32();
    if (low.isValid() && value < low.toInt32()) value = low.toInt32();
    return threshold->setValue(KVariant((int32_t)value), 0);
}

void Widget_SelChModuleGate::encoderHandle(UIWidgets::PAWidget*, UIWidgets::HUIEncoderEvent& event, bool&) {
    (void)stepSlot(SLOT_THRESHOLD, event);
}

void Widget_SelChModuleGate::showTypePopupMenu(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    // The menu is built on first use and kept, so its place comes from the first button passed.
    // The selected row is set on each showing, because the type may have changed since.
    if (m_Menu == nullptr) {
        UIWidgets::View* view = nullptr;
        for (QWidget* p = parentWidget(); p != nullptr; p = p->parentWidget()) {
            if (p->objectName() == QLatin1String("View_SelChView")) {
                view = qobject_cast<UIWidgets::View*>(p);
                break;
            }
        }
        // Without the view there is nothing to place the menu in; m_Menu stays null, so the next
        // call tries again.
        if (view == nullptr) return;
        // mapTo needs an ancestor, so a button outside this panel has its plain geometry used
        // instead.
        const QRect b = isAncestorOf(pButton) ? QRect(pButton->mapTo(this, QPoint(0, 0)), pButton->size())
                                              : pButton->geometry();
        // Centres the 200 wide menu under the button. A button at 3,5 sized 66 by 42 has right 68
        // and bottom 46, giving (35 - 100, 46) = (-65, 46) before mapping to the view.
        const QPoint topLeft = mapTo(view, QPoint((b.left() + b.right()) / 2 - 100, b.bottom()));
        const QStringList titles{getGateTypeTitle(0), getGateTypeTitle(1)};
        m_Menu = new (std::nothrow) Widget_PopupMenu(
            *view, QRect(topLeft, QSize(200, Widget_PopupMenu::getHeight(2))), titles, 0, 13);
        if (m_Menu == nullptr) return;
        connect(m_Menu, &Widget_PopupMenu::selected, this, &Widget_SelChModuleGate::onSelectTypePopupMenu);
    }
    (void)m_Menu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, 91);
    (void)m_Menu->setSelectIndex((int)getGateTypeMenuIndex());
    (void)m_Menu->show(true);
}

// Writes the type text alone; the curve and addresses follow when the slot's change arrives in
// modelValueChanged. Rows other than 0 and 1 are ignored.
void Widget_SelChModuleGate::onSelectTypePopupMenu(int32_t index) {
    if (index != 0 && index != 1) return;
    const char* text = index == 0 ? kGateTypeGate : kGateTypeDucking;
    (void)setModelValue(KVariant(text, (unsigned)qstrnlen(text, 20)), SLOT_TYPE);
}

}  // namespace ORVANE
