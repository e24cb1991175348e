// The transfer curve of the compressor family (compressor, expander,
// de-esser, leveler) from threshold, ratio code, knee and make-up gain,
// drawn in the style of the module's on and one-knob flags.
#ifndef ORVANEGUI_COMMON_WIDGET_COMPCURVE_H
#define ORVANEGUI_COMMON_WIDGET_COMPCURVE_H

#include "OrvaneGUI/Common/Widget_AbstractCurve.h"

namespace ORVANE {

class Widget_CompCurve : public Widget_AbstractCurve {
    Q_OBJECT
    Q_PROPERTY(CompType type READ type WRITE setType)
public:
    enum CompType : int32_t {
        type_compressor = 0,
        type_expander = 1,
        type_de_esser = 2,
        type_leveler = 3,
        type_Max = 4,
    };
    Q_ENUM(CompType)

    // Parameter slots.
    enum Slot : unsigned {
        SLOT_SELECTED_CH = 0,
        SLOT_THRESHOLD = 1,
        SLOT_RATIO = 2,
        SLOT_KNEE = 3,
        SLOT_GAIN = 4,
        SLOT_ONE_KNOB = 5,
        SLOT_ON = 6,
    };

    Widget_CompCurve(QWidget* parent, VIEWTYPE viewType, CompType type, const QRectF& graph);

    CompType type() const { return m_Type; }
    void setType(CompType type);

    // "HARD" 0, "SOFT-2" 2, "SOFT-5" 5 (case-sensitive); anything else 2.
    static int getKneeValue(const QString& text);
    static double getCompressorCoefR(int code);
    static double getCompressorCoefK(int knee);
    static double getExpanderCoefR(int code);

    kerr_t CalcCompressor(int threshold, int code, int knee, int gain, const double* in, double* out) const;
    kerr_t CalcExpander(int threshold, int code, int knee, int gain, const double* in, double* out) const;
    // pointCount() points from -72 dB in steps of one pixel column.
    kerr_t getCompressorCaclData(int threshold, int code, int knee, int gain, double* xs, double* ys) const;
    kerr_t getExpanderCaclData(int threshold, int code, int knee, int gain, double* xs, double* ys) const;
    kerr_t makePolygon(QPolygonF& polygon, const double* ys) const;

    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t recalcGraphData() override;
    QPointF getThresholdPos() const override;
    kerr_t updatePolygonData() override;
    kerr_t updateGraphResource() override;
    QPointF getLevelMeterPoint(int8_t input, int8_t output) const override;

    int threshold() const { return m_Threshold; }
    int ratioCode() const { return m_Ratio; }
    int knee() const { return m_Knee; }
    int gain() const { return m_Gain; }
    int oneKnob() const { return m_OneKnob; }
    int on() const { return m_On; }

private:
    static double compressorY(double x, double t, double r, double w);
    static double expanderY(double x, double t, double r, double w);

    CompType m_Type;
    int m_Threshold = -800;
    int m_Ratio = 25;
    int m_Knee = 2;
    int m_Gain = 0;
    int m_OneKnob = 0;
    int m_On = 0;
    // The numbers the polygon was last computed from: type, threshold,
    // ratio, knee and gain (the graph rectangle is fixed at construction).
    int m_PolygonFrom[5] = {};
    bool m_PolygonKnown = false;
    QPen m_Pens[2][2];
};

}  // namespace ORVANE

#endif
