// Knob tip panels of the selected channel's input stage and first blocks:
// the input gain (the head amp of an analogue source, else the digital
// gain; refused while that head amp is not the console's to control), the
// digital gain, the high-pass frequency (refused while the one-knob EQ owns
// it) and the gate threshold (unbound where there is no gate). GUI thread
// only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMINPUT_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMINPUT_H

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace ORVANE {

class Widget_KnobTipItemInputGain : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum InputSlot : unsigned int { SLOT_PATCH_SELECT = 2, SLOT_HA_CONTROL = 3, SLOT_SLOT_HA_ENABLE = 4 };
    Widget_KnobTipItemInputGain(QWidget* parent, unsigned int knobIndex);

    kerr_t initialize() override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    // Values above 2 count as the slot.
    unsigned int patchSelect() const;
    bool isAnalogSrc() const;
    bool isEnabled48V_AGain() const;
    bool isAvailable() const;
    static QString getInputPortMMSAddress(const OrvaneChInfo& channel, unsigned int patchSelect);
    kerr_t updateEnabled();
};

class Widget_KnobTipItemDigitalGain : public Widget_KnobTipItem {
    Q_OBJECT
public:
    Widget_KnobTipItemDigitalGain(QWidget* parent, unsigned int knobIndex);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
};

class Widget_KnobTipItemHPF : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum HPFSlot : unsigned int { SLOT_HPF_ON = 2, SLOT_ONE_KNOB_ON = 3, SLOT_ONE_KNOB_MODE = 4 };
    Widget_KnobTipItemHPF(QWidget* parent, unsigned int knobIndex);

    kerr_t initialize() override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t updateMainLable();
    bool isOneKnobOn() const;
    bool isOneKnobIntensity() const;
};

class Widget_KnobTipItemGate : public Widget_KnobTipItem {
    Q_OBJECT
public:
    Widget_KnobTipItemGate(QWidget* parent, unsigned int knobIndex);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
};

}  // namespace ORVANE

#endif
