// Knob tip panels of the selected channel's parametric EQ: a base that knows
// the band selected on the EQ screen (one per channel category), whether
// the channel has an EQ and the one-knob EQ state, and shows the band on its
// sub-parameter button; the Q, frequency, one-knob/gain and band-select
// panels decide when their knob may act and what it edits. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMEQ_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMEQ_H

#include <memory>

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace Expression {
class EQBandExpression;
}

namespace ORVANE {

class Widget_KnobTipItemEQ : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum EQSlot : unsigned int { SLOT_BAND_SELECT = 2, SLOT_ONE_KNOB_ON = 3, SLOT_BAND_TYPE = 4, SLOT_ONE_KNOB_MODE = 5 };
    static constexpr unsigned int kBandNum = 6;

    Widget_KnobTipItemEQ(QWidget* parent, unsigned int knobIndex);

    kerr_t initialize() override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    virtual kerr_t updateSubParameter();
    virtual bool isAvailable() const;
    virtual bool isAvailableSelectedBand() const;
    virtual kerr_t updateEnabled();

    bool isOneKnobOn() const;
    // 2 without a model; values past the band table count as band 2.
    unsigned int getBandSelect() const;
    unsigned int getBandType() const;
    bool isOneKnobIntensity() const;
    bool hasEQ() const;
    static QString bandText(unsigned int band);
    static QString bandAddress(unsigned int band);
};

class Widget_KnobTipItemEQQ : public Widget_KnobTipItemEQ {
    Q_OBJECT
public:
    Widget_KnobTipItemEQQ(QWidget* parent, unsigned int knobIndex);
    bool isAvailable() const override;
};

class Widget_KnobTipItemEQFrequency : public Widget_KnobTipItemEQ {
    Q_OBJECT
public:
    Widget_KnobTipItemEQFrequency(QWidget* parent, unsigned int knobIndex);
    bool isAvailable() const override;
    bool isAvailableSelectedBand() const override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
};

// The one-knob EQ's depth while it is on; else the selected band's gain, or
// the on/off of a filter band (HPF, LPF, or the L or H band as a filter),
// shown as "ON", greyed while off.
class Widget_KnobTipItemEQOneKnobGain : public Widget_KnobTipItemEQ {
    Q_OBJECT
public:
    Widget_KnobTipItemEQOneKnobGain(QWidget* parent, unsigned int knobIndex);

    kerr_t initialize() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool isAvailableSelectedBand() const override;
    // The value label and slider act only where there is an EQ.
    kerr_t updateEnabled() override;

    kerr_t updateMainParameter();
    kerr_t setMainLableMode(bool onOff);
    kerr_t updateMainLable();
    bool isOnOffMode() const { return m_OnOffMode; }

private:
    bool m_OnOffMode = false;
};

// Which band the EQ screen edits: the knob walks through the bands the
// channel's category can select (HPF alone with the one-knob EQ in its
// intensity mode on an input), by an expression the panel owns.
class Widget_KnobTipItemEQSelectBand : public Widget_KnobTipItemEQ {
    Q_OBJECT
public:
    Widget_KnobTipItemEQSelectBand(QWidget* parent, unsigned int knobIndex);
    ~Widget_KnobTipItemEQSelectBand() override;

    kerr_t initialize() override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;
    bool isAvailable() const override;
    bool isAvailableSelectedBand() const override;
    kerr_t updateEnabled() override;

    kerr_t updateSelChInfo();
    const Expression::EQBandExpression* bandExpression() const { return m_BandExpression.get(); }

private:
    std::unique_ptr<Expression::EQBandExpression> m_BandExpression;
};

}  // namespace ORVANE

#endif
