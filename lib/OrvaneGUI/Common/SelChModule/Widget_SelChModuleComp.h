// The compressor panel of the selected-channel screen: "DYN 2", the
// one-knob key (switching it on asks for confirmation), the compressor
// curve with its threshold handle, the GR meter and the read-outs THRESH,
// RATIO, ATTACK, RELEASE and O.GAIN (disabled while the one-knob is on,
// when the handle sets the one-knob depth instead of the threshold).
#ifndef ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULECOMP_H
#define ORVANEGUI_COMMON_SELCHMODULE_WIDGET_SELCHMODULECOMP_H

#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGateComp.h"

namespace ORVANE {

class Widget_SelChModuleComp : public Widget_SelChModuleGateComp {
    Q_OBJECT
public:
    enum Slot : unsigned { SLOT_ON = 1, SLOT_ONE_KNOB = 2, SLOT_THRESHOLD = 3, SLOT_GAIN = 4, SLOT_DEPTH = 5 };
    static constexpr int kThresholdMin = -5400;
    static constexpr int kThresholdMax = 0;

    explicit Widget_SelChModuleComp(QWidget* parent);

    kerr_t setChildrenPaintDelegate();
    kerr_t updateParameterLabelStatus();
    bool isOneKnobOn() const;
    bool isCompOn() const;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t refreshContents() override;
    kerr_t createGraph(UIWidgets::PABase* base) override;
    kerr_t setHandlePosition(const UIWidgets::PAWidget& handle, const QPoint& centre) override;
    OrvaneMeterPool::METERING_POINT grMeteringPoint() const override { return 17; }
    OrvaneMeterPool::METERING_POINT inputMeteringPoint() const override { return 15; }
    OrvaneMeterPool::METERING_POINT outputMeteringPoint() const override { return 18; }

public slots:
    void confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed);
    void encoderHandle(UIWidgets::PAWidget* widget, UIWidgets::HUIEncoderEvent& event,
                       bool& returnConsumed) override;
};

}  // namespace ORVANE

#endif
