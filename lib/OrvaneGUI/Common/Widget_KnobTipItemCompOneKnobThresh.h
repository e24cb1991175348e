// The knob tip panel of the selected channel's compressor: its one-knob
// depth while the one-knob compressor is on, else its threshold; nothing is
// bound on a channel without a compressor. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMCOMPONEKNOBTHRESH_H
#define ORVANEGUI_COMMON_WIDGET_KNOBTIPITEMCOMPONEKNOBTHRESH_H

#include "OrvaneGUI/Common/Widget_KnobTipItem.h"

namespace ORVANE {

class Widget_KnobTipItemCompOneKnobThresh : public Widget_KnobTipItem {
    Q_OBJECT
public:
    enum CompSlot : unsigned int { SLOT_ONE_KNOB_ON = 2 };

    Widget_KnobTipItemCompOneKnobThresh(QWidget* parent, unsigned int knobIndex);

    kerr_t initialize() override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;

    kerr_t updateMainParameter();
    bool hasCompressor() const;
};

}  // namespace ORVANE

#endif
