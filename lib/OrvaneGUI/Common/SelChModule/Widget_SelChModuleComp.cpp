/*
 * Builds the compressor panel from static tables and binds it to the compressor parameters of the
 * selected channel. The one-knob switch decides what the user's moves change: when it is off, the
 * graph handle and the encoder set the threshold; when it is on, they set the one-knob depth and
 * the parameter labels are disabled. Changes come back through modelValueChanged, which makes the
 * curve, labels and focus follow. A press that would switch one-knob on is held back for a
 * confirmation dialog, which writes the value itself.
 */
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleComp.h"

#include <new>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "OrvaneGUI/Common/Widget_ParameterLabel.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using F = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

const kerr_t kCompFail = (kerr_t)0x80000000;
// Has to equal the number that slot 0 holds while this module is current: it is both compared with
// that slot and written to it.
const unsigned kCompModule = 7;
const unsigned kCompRight = 4;  // the channel's dynamics right

const UIWidgets::PAButtonData kCompOnKey =
    Widget_SelChModuleAbstract::onKeyData("DYN 2", ":/Common/Button/bt_green", ":/Common/Button/bt_green_handled");
// Written out instead of made by onKeyData, because this key has its own picture for the off
// state, dark text when on, and toggles in a different mode.
const UIWidgets::PAButtonData kCompOneKnobKey = {
    UIWidgets::PAButton::Toggle,
    true,
    "",
    132,
    2,
    {{KVariant(0u), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/EQ/1knob_btn_off_default", ":/SelChView/EQ/1knob_btn_off_pressed"},
     {KVariant(1u), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/SelChView/EQ/1knob_btn_on_default", ":/SelChView/EQ/1knob_btn_on_pressed"}},
    0,
};
const UIWidgets::PABaseData kCompGraphBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kCompScale = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/SelChView/GateComp/meter_selch_standard_text_scale"}};
const F::MeterData kCompGR = {Qt::Vertical,
                              true,
                              30,
                              0,
                              OrvaneMeterPool::METER_KIND_NONE,
                              17,
                              0,
                              PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              ":/SelChView/GateComp/meter_selch_gr_fg",
                              PaintStateInfo::IMAGE_TYPE_PIXMAP,
                              ":/SelChView/GateComp/meter_selch_gr_bg",
                              Widget_Meter::KIND_DYNAMICS_GR};
// The empty entry ends the table, as no count is passed for widgets. The meter is placed inside
// GRScale: it starts at 12 and is 145 high, so it ends at 157 within the scale's 158.
const F::WidgetData kCompScaleChildren[] = {
    {F::WT_METER, "MeterGr", 0, 4, 12, 6, 145, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kCompGR, nullptr},
    {},
};
const F::WidgetData kCompWidgets[] = {
    {F::WT_BUTTON, "Dyn2On", 0, 3, 5, 66, 42, "#SEL_CH/Comp:0/On:0", nullptr, nullptr, true, false, true, nullptr,
     nullptr, &kCompOnKey, nullptr},
    {F::WT_BUTTON, "ButtonOneKnob", 0, 78, 5, 50, 42, "#SEL_CH/Comp:0/Bank:0/OneKnob:0/On:0", nullptr, nullptr, true,
     false, true, nullptr, nullptr, &kCompOneKnobKey, nullptr},
    {F::WT_BASE, "GraphBase", 0, 5, 51, 150, 160, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
     &kCompGraphBase, nullptr},
    {F::WT_BASE, "GRScale", 0, 160, 51, 23, 158, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kCompScale, kCompScaleChildren},
    {},
};

// Passed with an explicit count, so this table needs no closing entry. All five labels are
// disabled together while one-knob is on.
const Widget_SelChModuleGateComp::PARAMETER_INFO kCompLabels[] = {
    {"THRESH", "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0"},
    {"RATIO", "#SEL_CH/Comp:0/Bank:0/Compressor:0/Ratio:0"},
    {"ATTACK", "#SEL_CH/Comp:0/Bank:0/Compressor:0/Attack:0"},
    {"RELEASE", "#SEL_CH/Comp:0/Bank:0/Compressor:0/Release:0"},
    {"O.GAIN", "#SEL_CH/Comp:0/Bank:0/Compressor:0/Gain:0"},
};

// Indexed by the SLOT_ constants, so the order must follow them. Entry 0 is null because the base
// class has already bound slot 0 to the current module, and the constructor's loop starts after
// it.
const char* const kCompSlots[] = {
    nullptr,
    "#SEL_CH/Comp:0/On:0",
    "#SEL_CH/Comp:0/Bank:0/OneKnob:0/On:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Gain:0",
    "#SEL_CH/Comp:0/Bank:0/OneKnob:0/Depth:0",
};
// These are the curve's own slots, numbered apart from the panel's: entry 1 is the threshold here
// but the On switch in kCompSlots. The two tables cannot be swapped or merged.
const char* const kCompCurveSlots[] = {
    "/ConsoleSetup/Common:0/SelectedCH:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Ratio:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Knee:0",
    "#SEL_CH/Comp:0/Bank:0/Compressor:0/Gain:0",
    "#SEL_CH/Comp:0/Bank:0/OneKnob:0/On:0",
    "#SEL_CH/Comp:0/On:0",
};

}  // namespace

// The children are built in this body and not in a base constructor, where virtual calls would not
// yet reach overrides such as createGraph.
Widget_SelChModuleComp::Widget_SelChModuleComp(QWidget* parent) : Widget_SelChModuleGateComp(parent) {
    setObjectName(QStringLiteral("Widget_SelChModuleComp"));
    m_ModuleType = (int32_t)kCompModule;
    m_ViewName = QStringLiteral("View_SelChComp");
    (void)buildChildren(kCompWidgets, kCompLabels, sizeof kCompLabels / sizeof kCompLabels[0]);
    // Found by the object name given in kCompWidgets. If the two names drift apart, the connection
    // is silently skipped and the key changes with neither the rights check nor the dialog.
    if (UIWidgets::PAButton* key = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonOneKnob")))
        connect(key, &UIWidgets::PAButton::confirmStateChange, this, &Widget_SelChModuleComp::confirmStateChangeEvent);
    // Starts at SLOT_ON, since kCompSlots[0] is null and slot 0 must keep its current-module
    // binding.
    for (unsigned slot = SLOT_ON; slot <= SLOT_DEPTH; ++slot)
        setParameterName(QString::fromLatin1(kCompSlots[slot]), slot, false);
}

kerr_t Widget_SelChModuleComp::setChildrenPaintDelegate() { return 0; }

kerr_t Widget_SelChModuleComp::createGraph(UIWidgets::PABase* base) {
    if (base == nullptr) return kCompFail;
    // The curve is a child of the base widget, which deletes it. If allocation fails, installCurve
    // receives null.
    return installCurve(new (std::nothrow) Widget_CompCurve(base, Widget_AbstractCurve::VIEWTYPE_MODULE,
                                                            Widget_CompCurve::type_compressor, graphRect()),
                        kCompCurveSlots, sizeof kCompCurveSlots / sizeof kCompCurveSlots[0]);
}

bool Widget_SelChModuleComp::isOneKnobOn() const { return modelValueBool(SLOT_ONE_KNOB); }

bool Widget_SelChModuleComp::isCompOn() const { return modelValueBool(SLOT_ON); }

kerr_t Widget_SelChModuleComp::updateParameterLabelStatus() {
    const bool enabled = !isOneKnobOn();
    // Disabling a label also keeps setDefaultFocus from choosing it, since that passes over
    // disabled controls.
    for (Widget_ParameterLabel* label : findChildren<Widget_ParameterLabel*>()) label->setEnabled(enabled);
    return 0;
}

// Works out from the slots' present values what modelValueChanged otherwise updates one report at
// a time, as is needed when the panel is pointed at another channel.
kerr_t Widget_SelChModuleComp::refreshContents() {
    (void)Widget_SelChModuleGateComp::refreshContents();
    (void)updateParameterLabelStatus();
    (void)updateGRMeterColor(isCompOn());
    return 0;
}

kerr_t Widget_SelChModuleComp::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The base handles every slot first, slot 0 included; if it fails, nothing specific to the
    // compressor is updated.
    if (Widget_SelChModuleGateComp::modelValueChanged(slot, data) < 0) return kCompFail;
    switch (slot) {
    // Depth belongs here too: with one-knob on, it is what dragging the handle writes.
    case SLOT_THRESHOLD:
    case SLOT_GAIN:
    case SLOT_DEPTH: (void)followCurve(); break;
    case SLOT_ON: (void)onKeyChanged(data); break;
    // The labels are switched before the focus is restored, because setDefaultFocus accepts only
    // enabled controls. In the other order it could pick a label about to be disabled, or miss one
    // about to be enabled.
    case SLOT_ONE_KNOB:
        (void)updateParameterLabelStatus();
        (void)setDefaultFocus();
        update();
        break;
    default: break;
    }
    return 0;
}

// Turns a handle position into a parameter write. The position is first read as a threshold and
// clamped; with one-knob on, that threshold is then converted into a depth running the opposite
// way.
kerr_t Widget_SelChModuleComp::setHandlePosition(const UIWidgets::PAWidget&, const QPoint& centre) {
    ModelFramework::IModelData* threshold = modelData(SLOT_THRESHOLD);
    if (m_Curve == nullptr || threshold == nullptr) return kCompFail;
    int value = thresholdValueAt(centre, *threshold);
    // A handle dragged past the edge of the graph stops at the limit instead of writing a value
    // out of range.
    if (value > kThresholdMax) value = kThresholdMax;
    if (value < kThresholdMin) value = kThresholdMin;
    if (!isOneKnobOn()) return threshold->setValue(KVariant((int32_t)value), 0);
    ModelFramework::IModelData* depth = modelData(SLOT_DEPTH);
    const Expression::IExpression* expression = this->expression(SLOT_THRESHOLD);
    if (depth == nullptr || expression == nullptr) return kCompFail;
    const int span = depth->maximumValue(nullptr).toInt32() - depth->minimumValue(nullptr).toInt32();
    // An empty or reversed depth range gives no scale to convert to, and a negative span would
    // become a huge number in the unsigned cast below.
    if (span <= 0) return kCompFail;
    Expression::PrmAttribute attribute;
    // The conversion is given the threshold's own range and scaling, as the value being placed is
    // a threshold; only the target scale comes from the depth.
    attribute.minimum = threshold->minimumValue(nullptr);
    attribute.maximum = threshold->maximumValue(nullptr);
    attribute.nominal = threshold->nominalValue(nullptr);
    attribute.scale = threshold->scalingValue(nullptr);
    uint32_t ratio = 0;
    const kerr_t rc = expression->toRatio(ratio, (uint32_t)span, KVariant((int32_t)value), attribute);
    if (rc < 0) return rc;
    // The top position stands for the whole span, so depth 0 is reachable.
    if (ratio == 99) ratio = 100;
    // Depth falls as the threshold rises. With a span of 100, a ratio of 30 writes depth 70, and a
    // ratio of 99, raised to 100, writes depth 0.
    return depth->setValue(KVariant((uint32_t)(span - (int)ratio)), 0);
}

// Steps the same parameter that setHandlePosition would write, so knob and handle agree in either
// mode.
void Widget_SelChModuleComp::encoderHandle(UIWidgets::PAWidget*, UIWidgets::HUIEncoderEvent& event, bool&) {
    (void)stepSlot(isOneKnobOn() ? SLOT_DEPTH : SLOT_THRESHOLD, event);
}

// Decides whether a press on the one-knob key may change it. Setting returnConsumed to false holds
// the change back; the other exits leave the flag as the caller passed it.
void Widget_SelChModuleComp::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    if (pButton == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted(m_Channel, (ChannelUserLevel)kCompRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        // Refused rights stop the change here, before the model refuses it.
        returnConsumed = false;
        return;
    }
    ModelFramework::IModelData* oneKnob = modelData(SLOT_ONE_KNOB);
    if (oneKnob == nullptr) return;
    // Done before the on/off test, so a press in either direction makes the compressor the current
    // module.
    if (!isCurrentModuleType()) (void)setModelValue(KVariant((int32_t)kCompModule), 0);
    // Switching off needs no confirmation, so the key's own change goes ahead.
    if (isOneKnobOn()) return;
    const char* address = oneKnob->address(nullptr);
    if (address == nullptr || address[0] == '\0') return;
    // The dialog is told which parameter to write through the address in its options. With no
    // GUISystem to open it, the change is still held back.
    if (UIWidgets::GUISystem* root = Widget_AbstractModuleThumb::guiSystem()) {
        QMap<QString, QVariant> options;
        options[QStringLiteral("_ModelAdrs")] = QString::fromUtf8(address);
        (void)root->sendOpenViewEvent(QStringLiteral("View_ConfirmCompOneKnob"), options, true);
    }
    // The dialog writes the key when the user confirms.
    returnConsumed = false;
}

}  // namespace ORVANE
