/*
 * Builds the curve as a table of output indices per input index, turns the table into a closed
 * polygon and picks the pen and picture for the off or on look. Model values arrive one at a time
 * through modelValueChanged, or all together in recalcGraphData after a channel or type change,
 * and both end by asking for a refresh of the cached drawing. Threshold and range shape the
 * polygon and pass through readScaled to become whole dB, while the on state touches only the
 * look.
 */
#include "OrvaneGUI/Common/Widget_GateCurve.h"

#include <QLinearGradient>

#include "UI/GUISystem/gui_StyleCollection.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
struct GateCurveLook {
    const char* colour;
    const char* image;
};
const GateCurveLook kGateLooks[2] = {{"#cbe4c5", "gatecomp_graph_off"}, {"#33c600", "gatecomp_graph_on"}};
const int kGateBottomIndex = 72;  // index = level + 72

int limitIndex(int v, int high) { return v < 0 ? 0 : (v > high ? high : v); }

// Writes one output index per input from -72 dB up to n - 1, at most +30 dB, so a limit of 31
// fills 103 entries. The threshold index is stored even when the limit leaves no entry to write.
kerr_t fillGateTable(bool ducking, int t, int r, int n, int* values, int* thresholdIndex) {
    if (values == nullptr || thresholdIndex == nullptr) return (kerr_t)0x80000000;
    *thresholdIndex = t + kGateBottomIndex;
    if (n < -71) return 0;
    for (int L = -72; L < n && L <= 30; ++L) {
        const int i = L + kGateBottomIndex;
        // A ducker lowers what is at or above the threshold. With t = -20 and r = -10, input -21
        // (i = 51) gives 52, and input -20 (i = 52) gives 52 + 1 - 10 = 43.
        if (ducking) {
            values[i] = limitIndex(L < t ? i + 1 : i + 1 + r, 104);
        } else if (L >= t) {
            values[i] = i;
        } else {
            // Below the threshold a gate lowers the input by the range and stops at the bottom: t
            // = -26 and r = -20 turn input -27 (i = 45) into 25 and input -60 (i = 12) into 0.
            // Full attenuation is a case of its own because adding -70 would still leave i = 71 at
            // 1.
            values[i] = r == Widget_GateCurve::kFullAttenuation ? 0 : limitIndex(i + r, 102);
        }
    }
    return 0;
}
}  // namespace

Widget_GateCurve::Widget_GateCurve(QWidget* parent, VIEWTYPE viewType, GateType type, const QRectF& graph)
    : Widget_AbstractCurve(parent, viewType, graph), m_Type(type) {
    setObjectName(QStringLiteral("widget_GateCurve"));
    // Both looks are prepared here, so a change of the on state only has to switch between them.
    for (int on = 0; on < 2; ++on) {
        const QColor colour(kGateLooks[on].colour);
        QLinearGradient gradient(QPointF(m_Graph.x(), 0), QPointF(m_Graph.width(), 0));
        gradient.setColorAt(0.0, Qt::transparent);
        gradient.setColorAt(0.05, colour);
        gradient.setColorAt(0.95, colour);
        gradient.setColorAt(1.0, Qt::transparent);
        m_Pens[on] = QPen(QBrush(gradient), 2.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
        (void)UIWidgets::StyleCollection::getInstance().addImage(m_ImageFolder + QString::fromLatin1(kGateLooks[on].image),
                                                                 true);
    }
}

kerr_t Widget_GateCurve::setType(GateType type) {
    m_Type = type;
    return recalcGraphData();
}

kerr_t Widget_GateCurve::CalGate(int threshold, int range, int limit, int* values, int* thresholdIndex) {
    return fillGateTable(false, threshold, range, limit, values, thresholdIndex);
}

kerr_t Widget_GateCurve::CalDucking(int threshold, int range, int limit, int* values, int* thresholdIndex) {
    return fillGateTable(true, threshold, range, limit, values, thresholdIndex);
}

kerr_t Widget_GateCurve::makePolygon(QPolygonF& polygon, const int* values, int key) const {
    polygon.clear();
    if (values == nullptr) return (kerr_t)0x80000000;
    int prev = 0;
    double x = m_Graph.x();
    for (int i = 0; i <= 90; ++i) {
        x = i * m_ScaleX + m_Graph.x();
        // For a gate the output first equals the key at the threshold itself. The extra point has
        // the same x and lies one step above the previous output, which makes the jump a vertical
        // edge: with key 46 and range -20 the curve goes from 25 at i = 45 to 26 at i = 46, then
        // straight up to 46.
        if (values[i] == key) polygon.append(QPointF(x, (89 - prev) * m_ScaleY + m_Graph.y()));
        polygon.append(QPointF(x, (90 - values[i]) * m_ScaleY + m_Graph.y()));
        prev = values[i];
    }
    const double bottom = m_Graph.y() + 90 * m_ScaleY;
    // Bottom corners at both ends close the outline, so that the area under the curve can be
    // filled.
    polygon.prepend(QPointF(m_Graph.x(), bottom));
    polygon.append(QPointF(x, bottom));
    return 0;
}

kerr_t Widget_GateCurve::updatePolygonData() {
    if (m_Type != type_gate && m_Type != type_ducking) return (kerr_t)0x80000000;
    int values[kTableSize] = {};
    int key = 0;
    const kerr_t rc = m_Type == type_ducking ? CalDucking(m_Threshold, m_Range, 31, values, &key)
                                             : CalGate(m_Threshold, m_Range, 31, values, &key);
    if (rc != 0) return rc;
    return makePolygon(m_Polygon, values, m_Threshold + kGateBottomIndex);
}

kerr_t Widget_GateCurve::updateGraphResource() {
    const int on = m_On != 0 ? 1 : 0;
    m_CurvePen = &m_Pens[on];
    m_MeshImage = m_ImageFolder + QString::fromLatin1(kGateLooks[on].image);
    m_MeterPointColor = QColor(kGateLooks[on].colour);
    return 0;
}

void Widget_GateCurve::readScaled(const ModelFramework::IModelData& data, int& out) {
    const unsigned scaling = data.scalingValue(nullptr);
    if (scaling == 0) {
        // A descriptor without scaling would divide by zero: keep the level.
        K_LOG("[E] Widget_GateCurve - parameter %s has scaling 0\n", data.address(nullptr));
        return;
    }
    // The cast keeps the division signed; with an unsigned divisor a negative raw value would
    // become a huge positive one. The quotient is cut toward zero, so -265 with scaling 10 gives
    // -26.
    out = data.value(false, nullptr, nullptr).toInt32() / (int)scaling;
}

kerr_t Widget_GateCurve::recalcGraphData() {
    // A slot without model data keeps its last value.
    if (ModelFramework::IModelData* d = modelData(SLOT_THRESHOLD)) readScaled(*d, m_Threshold);
    if (ModelFramework::IModelData* d = modelData(SLOT_RANGE)) readScaled(*d, m_Range);
    if (ModelFramework::IModelData* d = modelData(SLOT_ON)) m_On = d->value(false, nullptr, nullptr).toInt32() != 0;
    (void)updatePolygonData();
    (void)updateGraphResource();
    (void)refreshGraphCacheIfFaceChanged();
    return 0;
}

bool Widget_GateCurve::drawnFromCurrentValues() const {
    if (m_CacheDirty) return false;
    // The locals start from the members, so a slot without model data counts as unchanged. The
    // members stay untouched, because they are the values to compare against.
    int threshold = m_Threshold, range = m_Range, on = m_On;
    if (ModelFramework::IModelData* d = modelData(SLOT_THRESHOLD)) readScaled(*d, threshold);
    if (ModelFramework::IModelData* d = modelData(SLOT_RANGE)) readScaled(*d, range);
    if (ModelFramework::IModelData* d = modelData(SLOT_ON)) on = d->value(false, nullptr, nullptr).toInt32() != 0;
    return threshold == m_Threshold && range == m_Range && on == m_On;
}

kerr_t Widget_GateCurve::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    switch (slot) {
    case SLOT_SELECTED_CH: (void)recalcGraphData(); break;
    case SLOT_THRESHOLD:
        readScaled(data, m_Threshold);
        (void)updatePolygonData();
        break;
    case SLOT_RANGE:
        readScaled(data, m_Range);
        (void)updatePolygonData();
        break;
    case SLOT_ON:
        m_On = data.value(false, nullptr, nullptr).toInt32() != 0;
        (void)updateGraphResource();
        break;
    default: break;
    }
    (void)refreshGraphCacheIfFaceChanged();
    return 0;
}

// The point lies on the diagonal where output equals input: a threshold of -26 dB gives index 46
// on both axes.
QPointF Widget_GateCurve::getThresholdPos() const {
    const double v = m_Threshold + kGateBottomIndex;
    return QPointF(m_ScaleX * v + m_Graph.x(), m_Graph.height() - v * m_ScaleY + m_Graph.y());
}

QPointF Widget_GateCurve::getLevelMeterPoint(int8_t input, int8_t output) const {
    // Levels below -60 dB are held at index 12, so the dot stays twelve steps in from the left and
    // above the bottom at silence.
    const int in = input < -60 ? -60 : input;
    const int out = output < -60 ? -60 : output;
    return QPointF(m_ScaleX * (in + kGateBottomIndex) + m_Graph.x(),
                   m_Graph.height() - (out + kGateBottomIndex) * m_ScaleY + m_Graph.y());
}

}  // namespace ORVANE
