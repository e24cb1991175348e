// The static transfer curve of a gate or a ducker: output against input from
// -72 to +18 dB, with the step at the threshold, in an off or on look; gives
// its owner the threshold point for the handle and the level dot's point.
// Works on whole-dB levels and indices level + 72 (0 is -72 dB, 90 the top
// of the graph; the tables run to 102, +30 dB).
#ifndef ORVANEGUI_COMMON_WIDGET_GATECURVE_H
#define ORVANEGUI_COMMON_WIDGET_GATECURVE_H

#include "OrvaneGUI/Common/Widget_AbstractCurve.h"

namespace ORVANE {

class Widget_GateCurve : public Widget_AbstractCurve {
    Q_OBJECT
    Q_PROPERTY(GateType type READ type WRITE setType)
public:
    enum GateType : int32_t { type_gate = 0, type_ducking = 1 };
    Q_ENUM(GateType)

    enum Slot : unsigned { SLOT_SELECTED_CH = 0, SLOT_THRESHOLD = 1, SLOT_RANGE = 2, SLOT_ON = 3 };
    static constexpr int kTableSize = 103;  // inputs -72 ... +30 dB
    static constexpr int kFullAttenuation = -70;

    Widget_GateCurve(QWidget* parent, VIEWTYPE viewType, GateType type, const QRectF& graph);

    GateType type() const { return m_Type; }
    kerr_t setType(GateType type);

    // values gets min(limit, 31) + 72 entries for inputs from -72 dB; 0x80000000
    // for a null pointer.
    static kerr_t CalGate(int threshold, int range, int limit, int* values, int* thresholdIndex);
    static kerr_t CalDucking(int threshold, int range, int limit, int* values, int* thresholdIndex);
    // values: at least 91 entries; key the threshold's index.
    kerr_t makePolygon(QPolygonF& polygon, const int* values, int key) const;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t recalcGraphData() override;
    bool drawnFromCurrentValues() const override;
    QPointF getThresholdPos() const override;
    kerr_t updatePolygonData() override;
    kerr_t updateGraphResource() override;
    QPointF getLevelMeterPoint(int8_t input, int8_t output) const override;

    int threshold() const { return m_Threshold; }
    int range() const { return m_Range; }
    int on() const { return m_On; }

private:
    // value / scaling into out; a scaling of 0 keeps out and logs.
    static void readScaled(const ModelFramework::IModelData& data, int& out);

    GateType m_Type;
    int m_Threshold = -260;
    int m_Range = -56;
    int m_On = 0;
    QPen m_Pens[2];
};

}  // namespace ORVANE

#endif
