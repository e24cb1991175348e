/*
 * Binds knob tip panels to the gain, filter and gate parameters of a channel and decides when a
 * turn of the knob is refused. Constructors register the model values a panel depends on under
 * numbered slots, and evaluateParameterAddress turns a placeholder such as #INPUT_GAIN into a real
 * address for the current channel. When a slot changes, modelValueChanged lets the base class go
 * first, then the panel evaluates its addresses again or updates its label. Encoder ticks are
 * checked against the slot values at the moment they arrive, so a refused tick raises a warning
 * and does not reach the base class.
 */
#include "OrvaneGUI/Common/Widget_KnobTipItemInput.h"

#include "OrvaneGUI/Common/InputPortTable.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// Bit 6 of the channel's module mask: 0x41 has it set, 0x3F does not.
constexpr unsigned int kKtnGateBit = 0x40;

// Holds for stereo inputs 0 and 1 only. Patched to the slot, they count as analogue without a look
// at the head amp status, and the head amp control never locks them.
bool ktnStereoPlayback(const OrvaneChInfo& ch) {
    return ch.getCategory() == OrvaneChInfo::CH_CAT_STIN && ch.getId() >= 0 && ch.getId() <= 1;
}

}  // namespace

// ---- input gain ----------------------------------------------------------------------

Widget_KnobTipItemInputGain::Widget_KnobTipItemInputGain(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemInputGain"));
    setParameterName(QStringLiteral("#SEL_CH/Patch:0/Select:0"), SLOT_PATCH_SELECT, true);
    setParameterName(QStringLiteral("/Setup/HAControl:0/On:0"), SLOT_HA_CONTROL, true);
    // The #INPUTPORT part is filled in by evaluateParameterAddress below, so this status belongs
    // to the channel's slot port.
    setParameterName(QStringLiteral("/Status/Slot:0/#INPUTPORT/HeadAmp:0/Enable:0"), SLOT_SLOT_HA_ENABLE, true);
}

kerr_t Widget_KnobTipItemInputGain::initialize() { return updateEnabled(); }

// A missing value reads as 0, the built-in port, so the panel has a defined source before the
// model delivers one.
unsigned int Widget_KnobTipItemInputGain::patchSelect() const {
    if (modelData(SLOT_PATCH_SELECT) == nullptr) return 0;
    const unsigned int select = modelValueUInt(SLOT_PATCH_SELECT);
    return select > 2 ? 2 : select;
}

// Select 0 is analogue except on stereo inputs, 1 is never analogue, and 2 depends on the head amp
// status of the slot port. The answer picks the gain address and decides whether the head amp lock
// applies at all.
bool Widget_KnobTipItemInputGain::isAnalogSrc() const {
    const bool stereo = chInfo().getCategory() == OrvaneChInfo::CH_CAT_STIN;
    switch (patchSelect()) {
    case 1: return false;
    case 2:
        if (ktnStereoPlayback(chInfo())) return true;
        // Only a status that is present and zero makes the slot source digital; a missing one
        // counts as analogue.
        return modelData(SLOT_SLOT_HA_ENABLE) == nullptr || modelValueUInt(SLOT_SLOT_HA_ENABLE) != 0;
    default: return !stereo;
    }
}

// False only for a slot source whose head amp control value is present and zero. An input channel
// with select 2 and control 0 is locked; with select 0 the control value is not even read.
bool Widget_KnobTipItemInputGain::isEnabled48V_AGain() const {
    if (modelData(SLOT_PATCH_SELECT) == nullptr || patchSelect() < 2 || ktnStereoPlayback(chInfo())) return true;
    if (modelData(SLOT_HA_CONTROL) == nullptr) return true;
    return modelValueUInt(SLOT_HA_CONTROL) != 0;
}

bool Widget_KnobTipItemInputGain::isAvailable() const { return isAnalogSrc() ? isEnabled48V_AGain() : true; }

QString Widget_KnobTipItemInputGain::getInputPortMMSAddress(const OrvaneChInfo& channel, unsigned int patchSelect) {
    const int category = channel.getCategory();
    const int id = channel.getId();
    if (patchSelect == 0) {
        const uint32_t port = InputPortTable::inputPort(category, id);
        return port == InputPortTable::kNoPort ? QString()
                                               : QStringLiteral("/Processing/BuiltIn:0/InputPort:%1").arg(port);
    }
    if (patchSelect == 2) {
        const uint32_t port = InputPortTable::slotPort(category, id);
        return port == InputPortTable::kNoPort ? QString()
                                               : QStringLiteral("/Processing/Slot:0/InputPort:%1").arg(port);
    }
    return QString();
}

// While locked, the value label is hidden but the slider is only disabled. Either widget may be
// absent, and the result is 0 regardless.
kerr_t Widget_KnobTipItemInputGain::updateEnabled() {
    const bool usable = !(isAnalogSrc() && !isEnabled48V_AGain());
    if (parameterLabel() != nullptr) parameterLabel()->setVisible(usable);
    if (slider() != nullptr) slider()->setEnabled(usable);
    return 0;
}

// The result is false on every path, rewritten or not, so the outcome shows in address alone. An
// invalid channel keeps what the base class left there.
bool Widget_KnobTipItemInputGain::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    const OrvaneChInfo& channel = chInfo();
    if (!channel.isValid()) return false;
    if (address.contains(QLatin1String("#INPUT_GAIN"))) {
        if (isAnalogSrc()) {
            // The whole address is replaced, not just the placeholder: select 0 on port 3 gives
            // /Processing/BuiltIn:0/InputPort:3/HeadAmp:0/Gain:0. Without a port the address stays
            // as it was.
            const QString port = getInputPortMMSAddress(channel, patchSelect());
            if (!port.isEmpty()) address = port + QStringLiteral("/HeadAmp:0/Gain:0");
        } else {
            const QString own = QString::fromStdString(channel.toString(0));
            if (!own.isEmpty()) address = own + QStringLiteral("/Input:0/Gain:0");
        }
    } else if (address.contains(QLatin1String("#INPUTPORT"))) {
        // The slot port's head amp, whatever the patch select.
        address.replace(QStringLiteral("#INPUTPORT"),
                        QStringLiteral("InputPort:%1")
                            .arg(InputPortTable::slotPort(channel.getCategory(), channel.getId())));
    }
    return false;
}

bool Widget_KnobTipItemInputGain::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // The same test as in updateEnabled, needed again because disabling the slider does not stop
    // ticks that arrive here.
    if (isAnalogSrc() && !isEnabled48V_AGain()) {
        (void)WMSG::requestWarningMessage("WMID_UNAVAILABLE_KNOB");
        return true;
    }
    return Widget_KnobTipItem::panelEncoderTick(e);
}

kerr_t Widget_KnobTipItemInputGain::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // These slots decide which gain is shown, so the addresses are evaluated again before the
    // enabled state is set.
    if (slot == SLOT_SELECTED_CH || slot == SLOT_PATCH_SELECT || slot == SLOT_SLOT_HA_ENABLE) {
        (void)refreshAll();
        (void)updateEnabled();
    }
    return rc;
}

// ---- digital gain ----------------------------------------------------------------------

Widget_KnobTipItemDigitalGain::Widget_KnobTipItemDigitalGain(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemDigitalGain"));
}

bool Widget_KnobTipItemDigitalGain::evaluateParameterAddress(const UIWidgets::PAWidget& widget,
                                                             QString& address) const {
    (void)Widget_KnobTipItem::evaluateParameterAddress(widget, address);
    // Unlike the input gain panel, this ignores the patch select: the channel's own gain is bound
    // even when the source is analogue.
    if (chInfo().isValid() && address.contains(QLatin1String("#DIGITAL_GAIN"))) {
        const QString own = QString::fromStdString(chInfo().toString(0));
        if (!own.isEmpty()) address = own + QStringLiteral("/Input:0/Gain:0");
    }
    return false;
}

// ---- HPF ------------------------------------------------------------------------------------

Widget_KnobTipItemHPF::Widget_KnobTipItemHPF(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemHPF"));
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/HPF:0/On:0"), SLOT_HPF_ON, true);
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0"), SLOT_ONE_KNOB_ON, true);
    setParameterName(QStringLiteral("#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Mode:0"), SLOT_ONE_KNOB_MODE, true);
}

// Succeeds even without the filter's on value; modelValueChanged updates the label once that value
// arrives.
kerr_t Widget_KnobTipItemHPF::initialize() {
    (void)updateMainLable();
    return 0;
}

kerr_t Widget_KnobTipItemHPF::updateMainLable() {
    if (parameterLabel() == nullptr || modelData(SLOT_HPF_ON) == nullptr) return (kerr_t)0x80000000;
    parameterLabel()->setEnabled(modelValue(SLOT_HPF_ON) != KVariant(0));
    return 0;
}

bool Widget_KnobTipItemHPF::isOneKnobOn() const {
    // A missing value counts as off, so the one-knob check refuses nothing until the model has
    // delivered it.
    return modelData(SLOT_ONE_KNOB_ON) != nullptr && modelValueUInt(SLOT_ONE_KNOB_ON) != 0;
}

bool Widget_KnobTipItemHPF::isOneKnobIntensity() const {
    if (modelData(SLOT_ONE_KNOB_MODE) == nullptr) return false;
    const KVariant value = modelValue(SLOT_ONE_KNOB_MODE);  // owns the text
    const char* mode = value.toString();
    // The match is case-sensitive. A missing mode counts as not intensity, so with the one-knob EQ
    // on the tick is refused.
    return mode != nullptr && QLatin1String(mode) == QLatin1String("Intensity");
}

bool Widget_KnobTipItemHPF::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    // The one-knob EQ owns the filter, except in its intensity mode.
    if (isOneKnobOn() && !isOneKnobIntensity()) {
        (void)WMSG::requestWarningMessage("WMID_ONEKNOB_ENABLED");
        return true;
    }
    return Widget_KnobTipItem::panelEncoderTick(e);
}

kerr_t Widget_KnobTipItemHPF::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_KnobTipItem::modelValueChanged(slot, data);
    // The one-knob slots need no reaction here, since panelEncoderTick reads them afresh on each
    // tick.
    if (slot == SLOT_SELECTED_CH || slot == SLOT_HPF_ON) (void)updateMainLable();
    return rc;
}

// ---- gate --------------------------------------------------------------------------------------

Widget_KnobTipItemGate::Widget_KnobTipItemGate(QWidget* parent, unsigned int knobIndex)
    : Widget_KnobTipItem(parent, knobIndex) {
    setObjectName(QStringLiteral("Widget_KnobTipItemGate"));
}

bool Widget_KnobTipItemGate::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const int mask = chInfo().getModuleParam();
    // A mask of -1 has every bit set and would pass the bit test, so it is ruled out first.
    const bool hasGate = chInfo().isValid() && mask != -1 && (((unsigned int)mask) & kKtnGateBit) != 0;
    // Compared with the registered name before the base class can rewrite the address. Only the
    // main parameter is unbound, and the empty check keeps an unset name from matching an empty
    // address.
    if (!parameterName(SLOT_MAIN).isEmpty() && address == parameterName(SLOT_MAIN) && !hasGate) {
        address.clear();
        return true;
    }
    return Widget_KnobTipItem::evaluateParameterAddress(widget, address);
}

}  // namespace ORVANE
