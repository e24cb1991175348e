#include "OrvaneGUI/Common/Widget_CompCurve.h"

#include <algorithm>
#include <vector>

#include <QLinearGradient>

#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {
struct CurveStyle {
    const char* colour;
    const char* mesh;
};
// [on][one-knob]
const CurveStyle kStyles[2][2] = {
    {{"#cbe4c5", "gatecomp_graph_off"}, {"#efdde8", "gatecomp_graph_1knob_off"}},
    {{"#33c600", "gatecomp_graph_on"}, {"#ff0098", "gatecomp_graph_1knob"}},
};

int limitCode(int code) {
    if (code <= 0) return 10;
    if (code > 255) return 255;
    return code;
}
int limitKnee(int knee) { return knee < 0 ? 0 : (knee > 5 ? 5 : knee); }
}  // namespace

Widget_CompCurve::Widget_CompCurve(QWidget* parent, VIEWTYPE viewType, CompType type, const QRectF& graph)
    : Widget_AbstractCurve(parent, viewType, graph), m_Type(type) {
    for (int on = 0; on < 2; ++on) {
        for (int knob = 0; knob < 2; ++knob) {
            const QColor colour(kStyles[on][knob].colour);
            QLinearGradient gradient(QPointF(m_Graph.x(), 0), QPointF(m_Graph.width(), 0));
            gradient.setColorAt(0.0, Qt::transparent);
            gradient.setColorAt(0.05, colour);
            gradient.setColorAt(0.95, colour);
            gradient.setColorAt(1.0, Qt::transparent);
            m_Pens[on][knob] = QPen(QBrush(gradient), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
            (void)UIWidgets::StyleCollection::getInstance().addImage(
                m_ImageFolder + QString::fromLatin1(kStyles[on][knob].mesh), true);
        }
    }
    setObjectName(QStringLiteral("widget_GateCurve"));
}

void Widget_CompCurve::setType(CompType type) {
    m_Type = type;
    (void)recalcGraphData();
}

int Widget_CompCurve::getKneeValue(const QString& text) {
    if (text == QLatin1String("HARD")) return 0;
    if (text == QLatin1String("SOFT-2")) return 2;
    if (text == QLatin1String("SOFT-5")) return 5;
    return 2;
}

double Widget_CompCurve::getCompressorCoefR(int code) {
    const int c = limitCode(code);
    return c == 255 ? 1.0 : 1.0 - 10.0 / c;
}

double Widget_CompCurve::getCompressorCoefK(int knee) { return 2.0 * limitKnee(knee); }

double Widget_CompCurve::getExpanderCoefR(int code) {
    const int c = limitCode(code);
    return c == 255 ? 1.0 : 1.0 - c / 10.0;
}

double Widget_CompCurve::compressorY(double x, double t, double r, double w) {
    if (w <= 0) return x <= t ? x : x - (x - t) * r;
    const double u = (x - t) / w;
    if (u < -1) return x;
    if (u < 1) return x - r * (w / 4.0) * (u + 1) * (u + 1);
    return x - (x - t) * r;
}

double Widget_CompCurve::expanderY(double x, double t, double r, double w) {
    if (w <= 0) return x >= t ? x : x + (t - x) * r;
    const double u = (t - x) / w;
    if (u < -1) return x;
    if (u < 1) return x + r * (w / 4.0) * (u + 1) * (u + 1);
    return x + (t - x) * r;
}

kerr_t Widget_CompCurve::CalcCompressor(int threshold, int code, int knee, int gain, const double* in,
                                        double* out) const {
    if (in == nullptr || out == nullptr) return KERR_FAIL;
    *out = gain + compressorY(*in, threshold, getCompressorCoefR(code), getCompressorCoefK(knee));
    return 0;
}

kerr_t Widget_CompCurve::CalcExpander(int threshold, int code, int knee, int gain, const double* in,
                                      double* out) const {
    if (in == nullptr || out == nullptr) return KERR_FAIL;
    *out = gain + expanderY(*in, threshold, getExpanderCoefR(code), getCompressorCoefK(knee));
    return 0;
}

kerr_t Widget_CompCurve::getCompressorCaclData(int threshold, int code, int knee, int gain, double* xs,
                                               double* ys) const {
    if (xs == nullptr || ys == nullptr) return KERR_FAIL;
    const int n = pointCount() - 1;
    const double r = getCompressorCoefR(code), w = getCompressorCoefK(knee);
    for (int i = 0; i <= n; ++i) {
        xs[i] = i / m_ScaleX + kBottomDb;
        ys[i] = compressorY(xs[i], threshold, r, w) + gain;
    }
    return 0;
}

kerr_t Widget_CompCurve::getExpanderCaclData(int threshold, int code, int knee, int gain, double* xs,
                                             double* ys) const {
    if (xs == nullptr || ys == nullptr) return KERR_FAIL;
    const int n = pointCount() - 1;
    const double r = getExpanderCoefR(code), w = getCompressorCoefK(knee);
    for (int i = 0; i <= n; ++i) {
        xs[i] = i / m_ScaleX + kBottomDb;
        ys[i] = expanderY(xs[i], threshold, r, w) + gain;
    }
    return 0;
}

kerr_t Widget_CompCurve::makePolygon(QPolygonF& polygon, const double* ys) const {
    polygon.clear();
    if (ys == nullptr) return KERR_FAIL;
    const int n = pointCount() - 1;
    const double bottom = m_Graph.y() + kRangeDb * m_ScaleY;
    for (int i = 1; i <= n; ++i) {
        const double py = bottom - (ys[i] - kBottomDb) * m_ScaleY;
        if (py < bottom) polygon.append(QPointF(m_Graph.x() + i, py));
    }
    polygon.prepend(QPointF(m_Graph.x(), bottom));
    polygon.append(QPointF(m_Graph.x() + n, bottom));
    return 0;
}

kerr_t Widget_CompCurve::updatePolygonData() {
    const int count = pointCount();
    if (count <= 0) return 0;
    // A selection asks twice (the rebinding and the channel's report) for
    // the same numbers: the polygon they gave stands.
    const int from[5] = {(int)m_Type, m_Threshold, m_Ratio, m_Knee, m_Gain};
    if (m_PolygonKnown && std::equal(from, from + 5, m_PolygonFrom)) return 0;
    std::vector<double> xs((size_t)count), ys((size_t)count);
    const kerr_t rc = m_Type == type_expander
                          ? getExpanderCaclData(m_Threshold, m_Ratio, m_Knee, m_Gain, xs.data(), ys.data())
                          : getCompressorCaclData(m_Threshold, m_Ratio, m_Knee, m_Gain, xs.data(), ys.data());
    m_PolygonKnown = rc == 0 && makePolygon(m_Polygon, ys.data()) == 0;
    if (m_PolygonKnown) std::copy(from, from + 5, m_PolygonFrom);
    return rc;
}

kerr_t Widget_CompCurve::updateGraphResource() {
    if ((m_On != 0 && m_On != 1) || (m_OneKnob != 0 && m_OneKnob != 1)) return 0;
    m_CurvePen = &m_Pens[m_On][m_OneKnob];
    m_MeshImage = m_ImageFolder + QString::fromLatin1(kStyles[m_On][m_OneKnob].mesh);
    m_MeterPointColor = QColor(kStyles[m_On][m_OneKnob].colour);
    return 0;
}

kerr_t Widget_CompCurve::recalcGraphData() {
    if (ModelFramework::IModelData* d = modelData(SLOT_THRESHOLD))
        m_Threshold = d->value(false, nullptr, nullptr).toInt32() / 100;
    if (m_Type == type_compressor || m_Type == type_expander) {
        if (ModelFramework::IModelData* d = modelData(SLOT_RATIO))
            m_Ratio = d->value(false, nullptr, nullptr).toInt32();
        if (ModelFramework::IModelData* d = modelData(SLOT_KNEE)) {
            const KVariant v = d->value(false, nullptr, nullptr);
            const char* text = v.toString();
            m_Knee = getKneeValue(QString::fromUtf8(text != nullptr ? text : ""));
        }
    }
    if (m_Type != type_de_esser) {
        if (ModelFramework::IModelData* d = modelData(SLOT_GAIN))
            m_Gain = d->value(false, nullptr, nullptr).toInt32() / 100;
    }
    if (m_Type == type_compressor) {
        if (ModelFramework::IModelData* d = modelData(SLOT_ON))
            m_On = d->value(false, nullptr, nullptr).toUInt32() != 0 ? 1 : 0;
        if (ModelFramework::IModelData* d = modelData(SLOT_ONE_KNOB))
            m_OneKnob = d->value(false, nullptr, nullptr).toUInt32() != 0 ? 1 : 0;
    }
    if (m_Type == type_leveler) {
        m_Ratio = 15;
        m_Knee = 5;
    } else if (m_Type == type_de_esser) {
        m_Ratio = 255;
        m_Knee = 0;
        m_Gain = 0;
    }
    (void)updatePolygonData();
    (void)updateGraphResource();
    return refreshGraphCacheIfFaceChanged();
}

kerr_t Widget_CompCurve::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const KVariant v = data.value(false, nullptr, nullptr);
    switch (slot) {
    case SLOT_SELECTED_CH: (void)recalcGraphData(); break;
    case SLOT_THRESHOLD:
        m_Threshold = v.toInt32() / 100;
        (void)updatePolygonData();
        break;
    case SLOT_RATIO:
        m_Ratio = v.toInt32();
        (void)updatePolygonData();
        break;
    case SLOT_KNEE: {
        const char* text = v.toString();
        m_Knee = getKneeValue(QString::fromUtf8(text != nullptr ? text : ""));
        (void)updatePolygonData();
        break;
    }
    case SLOT_GAIN:
        m_Gain = v.toInt32() / 100;
        (void)updatePolygonData();
        break;
    case SLOT_ONE_KNOB:
        m_OneKnob = v.toUInt32() != 0 ? 1 : 0;
        (void)updateGraphResource();
        break;
    case SLOT_ON:
        m_On = v.toUInt32() != 0 ? 1 : 0;
        (void)updateGraphResource();
        break;
    default: break;
    }
    return refreshGraphCacheIfFaceChanged();
}

QPointF Widget_CompCurve::getThresholdPos() const {
    return QPointF((m_Threshold - kBottomDb) * m_ScaleX + m_Graph.x(),
                   m_Graph.y() + m_Graph.height() - (m_Threshold + m_Gain - kBottomDb) * m_ScaleY);
}

QPointF Widget_CompCurve::getLevelMeterPoint(int8_t input, int8_t output) const {
    const int in = input < -60 ? -60 : input;
    const int out = output < -60 ? -60 : output;
    return QPointF((in - kBottomDb) * m_ScaleX + m_Graph.x(), m_Graph.y() + m_Graph.height() - (out - kBottomDb) * m_ScaleY);
}

}  // namespace ORVANE
