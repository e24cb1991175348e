// The parametric-EQ thumbnail: the channel EQ's live response on 81 points
// (20 Hz to 18.3 kHz across the picture, +-20 dB over its height), from the
// same filter maths and curve code as the EQ panel, with the one-knob EQ's
// icon and depth. While the one-knob EQ is on it takes the focus frame and
// the touch-and-turn knob sets the depth.
#ifndef ORVANEGUI_COMMON_WIDGET_MODULETHUMBEQ_H
#define ORVANEGUI_COMMON_WIDGET_MODULETHUMBEQ_H

#include <QPolygonF>

#include "OrvaneGUI/Common/SelChModule/EqResponseCurves.h"
#include "OrvaneGUI/Common/SelChModule/calc_EQ.h"
#include "OrvaneGUI/Common/Widget_AbstractModuleThumb.h"
#include "UI/GUISystem/gui_ParameterAccessor.h"

namespace ORVANE {

class Widget_ModuleThumbEQ : public Widget_AbstractModuleThumb {
    Q_OBJECT
public:
    static constexpr unsigned kPoints = 81;

    explicit Widget_ModuleThumbEQ(QWidget* parent);

    bool canFocus() const override { return isOneKnobOn(); }
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t paintBody(QPainter& painter) override;

    kerr_t drawGraph(QPainter& painter);
    kerr_t getEqMemoryData(calc_EQ::EqMemoryData& data) const;
    // Curve points 0 to count - 1 between the two ends of the 0 dB line.
    void makePolygon(QPolygonF& polygon, unsigned int count, const double* values, unsigned int height) const;
    void drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool oneKnob);
    bool isEQOn() const { return modelValueUInt(2) != 0; }
    bool isOneKnobOn() const { return modelValueUInt(9) != 0; }

    const EqResponseCurves<4>& bandCurves() const { return m_BandCurves; }
    const EqResponseCurves<2>& passCurves() const { return m_PassCurves; }

protected:
    bool panelEncoderTick(UIWidgets::HUIEncoderEvent* e) override;

private:
    // The bottom of the drawing area: the channel view's frame is taller.
    int bottom() const { return isChViewMode() ? 61 : height() - 1; }

    UIWidgets::ParameterAccessor m_Accessor;
    const unsigned m_SampleRate = 48000;
    calc_EQ m_Calc;
    EqResponseCurves<4> m_BandCurves;
    EqResponseCurves<2> m_PassCurves;
    QPointF m_Baseline[2];
};

}  // namespace ORVANE

#endif
