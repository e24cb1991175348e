// Knob tip panels of functions beside channel processing: the selected
// channel's automixer weight (unbound where there is no automixer), one
// brightness setting of the current brightness bank (following the bank),
// and the channel selector, whose ticks step the console's selected channel.
// GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMCONSOLE_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMCONSOLE_H

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace ORVANE {

class Widget_KnobTipItemAutoMixerWeight : public Widget_KnobTipItem {
    Q_OBJECT
public:
    Widget_KnobTipItemAutoMixerWeight(QWidget* parent, unsigned int knobIndex);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
};

class Widget_KnobTipItemBrightness : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum BrightnessSlot : unsigned int { SLOT_BANK_SELECT = 2 };
    Widget_KnobTipItemBrightness(QWidget* parent, unsigned int knobIndex, const QString& item);
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    // The name and colour brightness do not exist on product type 4.
    bool isValid() const override;
    const QString& item() const { return m_Item; }

private:
    QString m_Item;
};

class Widget_KnobTipItemSelChIncDec : public Widget_KnobTipItem {
    Q_OBJECT
public:
    Widget_KnobTipItemSelChIncDec(QWidget* parent, unsigned int knobIndex);
    // Any tick moves the selection by one channel.
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    // The turn that opened the tip moves the selection too.
    kerr_t specificJobWhenOpen(const QMap<QString, QVariant>& options) override;
};

}  // namespace ORVANE

#endif
