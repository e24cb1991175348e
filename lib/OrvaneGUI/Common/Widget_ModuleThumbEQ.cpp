/*
 * Paints a channel's EQ response from the parameters that the constructor binds to slots 2 to 29.
 * For each paint, drawGraph collects the slots into a memory record, has m_Calc turn it into
 * filter parameters and coefficients, and lets the two curve sets compute the responses.
 * makePolygon turns a response into picture points and drawFilter strokes and fills them. The ends
 * of the 0 dB line are shared through m_Baseline, which drawGraph must set before it calls
 * makePolygon. The one-knob switch in slot 9 chooses the colours, adds the icon and percentage,
 * and decides whether the widget can take the focus.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbEQ.h"

#include <QPainter>
#include <QPainterPath>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

// The position fixes the slot: entry i is bound to slot i + 2, so the last of the 28 entries lands
// on 29. Inserting or moving a line shifts the slots behind it, and the numbers used in the code
// and the header (2, 3, 6, 9, 11, 16, 29 and the band starts) must then follow.
const char* const kThumbEQAddresses[] = {
    "#SEL_CH/PEQ:0/On:0",                          // 2
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/On:0",             // 3
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/Frequency:0",      // 4
    "#SEL_CH/PEQ:0/Bank:0/HPF:0/Slope:0",          // 5
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/On:0",             // 6
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/Frequency:0",      // 7
    "#SEL_CH/PEQ:0/Bank:0/LPF:0/Slope:0",          // 8
    "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/On:0",         // 9
    "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Mode:0",       // 10
    "#SEL_CH/PEQ:0/Bank:0/OneKnob:0/Depth:0",      // 11
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Type:0",         // 12
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Frequency:0",
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Gain:0",
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/Q:0",
    "#SEL_CH/PEQ:0/Bank:0/BandL:0/HPFOn:0",        // 16
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Type:0",          // 17
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Frequency:0",
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Gain:0",
    "#SEL_CH/PEQ:0/Bank:0/Band:0/Q:0",
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Type:0",          // 21
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Frequency:0",
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Gain:0",
    "#SEL_CH/PEQ:0/Bank:0/Band:1/Q:0",
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Type:0",         // 25
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Frequency:0",
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Gain:0",
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/Q:0",
    "#SEL_CH/PEQ:0/Bank:0/BandH:0/LPFOn:0",        // 29
};
const unsigned kThumbEQFirstSlot = 2;
const unsigned kThumbEQDepth = 11;
// The step from 12 to 17 is five, not four, because the low band has an extra switch in slot 16.
const unsigned kThumbEQBandSlots[4] = {12, 17, 21, 25};  // type, frequency, gain, Q from here

const char kThumbEQMark[] = ":/ModuleThumb/EQ/EQ_bg_v";
const char kThumbEQIconOn[] = ":/ModuleThumb/icon_1knob_on";
const char kThumbEQIconOff[] = ":/ModuleThumb/icon_1knob_off";
// The touch-and-turn knob's function (bits 23..16 of its element id).
const unsigned kThumbEQKnob = 8;

// Line and fill by [active][oneKnob].
const QColor kThumbEQLine[2][2] = {{QColor(158, 216, 190, 102), QColor(217, 195, 208, 205)},
                            {QColor(105, 255, 0, 205), QColor(255, 0, 140, 205)}};
// The line colours at about a quarter of their alpha, for example 51 against 205, so that
// overlapping fills stay see-through.
const QColor kThumbEQFill[2][2] = {{QColor(158, 216, 190, 26), QColor(217, 195, 208, 51)},
                            {QColor(105, 255, 0, 51), QColor(255, 0, 140, 51)}};

}  // namespace

// The rate given to m_Calc has to equal m_SampleRate: the coefficients are made with the one and
// the responses computed with the other.
Widget_ModuleThumbEQ::Widget_ModuleThumbEQ(QWidget* parent)
    : Widget_AbstractModuleThumb(parent, 0), m_Calc(48000, 4) {
    setObjectName(QStringLiteral("EQ"));
    resize(97, 62);
    // Bound with repainting off, since nothing has been drawn yet.
    for (unsigned i = 0; i < sizeof kThumbEQAddresses / sizeof kThumbEQAddresses[0]; ++i)
        setParameterName(QString::fromLatin1(kThumbEQAddresses[i]), kThumbEQFirstSlot + i, false);
    (void)setEnableCache(true);
    (void)m_BandCurves.setPointNum(kPoints, 1);
    (void)m_PassCurves.setPointNum(kPoints, 1);
    m_ViewName = QStringLiteral("View_SelChEQ");
}

kerr_t Widget_ModuleThumbEQ::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t rc = Widget_AbstractModuleThumb::modelValueChanged(index, data);
    // Stays 0 if the data does not supply a change factor.
    unsigned char factor = 0;
    (void)data.value(false, &factor);
    // Slot 9 is the one-knob switch, on which canFocus depends, so a change of it may give or take
    // the focus.
    if (index == 9) emit refreshFocus(factor);
    return rc;
}

bool Widget_ModuleThumbEQ::panelEncoderTick(UIWidgets::HUIEncoderEvent* e) {
    if (e == nullptr || e->panelId().function() != kThumbEQKnob) return false;
    const Expression::FinenessOption fineness =
        e->pressed() ? Expression::FINENESS_FINE : Expression::FINENESS_NORMAL;
    (void)m_Accessor.incDec(modelData(kThumbEQDepth), expression(kThumbEQDepth), e->ticks(),
                            e->speed() == 0 ? 1u : e->speed(), fineness, 0);
    return true;
}

// Fills the record from the slots: the pass filters go to entries 0 and 1, the bands from
// SLOT_BAND_L on. The caller should pass a zeroed record, because a pass filter without frequency
// data keeps the frequency and scale it came with.
kerr_t Widget_ModuleThumbEQ::getEqMemoryData(calc_EQ::EqMemoryData& out) const {
    out.on = isEQOn() ? 1u : 0u;
    for (unsigned b = 0; b < 4; ++b) {
        const unsigned s = kThumbEQBandSlots[b];
        calc_EQ::readBand(out.filter[calc_EQ::SLOT_BAND_L + b], modelData(s), modelData(s + 1), modelData(s + 2),
                          modelData(s + 3), false);
    }
    // With type 2 an outer band has a switch of its own, in slot 16 for the low and 29 for the
    // high band, which replaces the state readBand left.
    if (out.filter[calc_EQ::SLOT_BAND_L].type == 2) out.filter[calc_EQ::SLOT_BAND_L].on = modelValueUInt(16);
    if (out.filter[calc_EQ::SLOT_BAND_H].type == 2) out.filter[calc_EQ::SLOT_BAND_H].on = modelValueUInt(29);
    for (unsigned p = 0; p < 2; ++p) {
        // The high-pass filter reads slots 3, 4 and 5, the low-pass filter 6, 7 and 8.
        const unsigned s = p == 0 ? 3 : 6;  // on, frequency, slope
        calc_EQ::FilterRecord& r = out.filter[p];
        if (const ModelFramework::IModelData* d = modelData(s + 1)) {
            r.frequency = d->value().toUInt32();
            r.frequencyScale = d->scalingValue();
        }
        r.on = modelValueUInt(s);
        r.slope = modelValueUInt(s + 2);
    }
    return 0;
}

// The values array must hold as many entries as are drawn; the loop is bounded by count and the
// curve's indices, not by its length.
void Widget_ModuleThumbEQ::makePolygon(QPolygonF& polygon, unsigned int count, const double* values,
                                       unsigned int height) const {
    polygon.clear();
    // Eight pixels stay free above and below. For a height of 62 half is 23, so +20 dB lies at 31
    // - 23 = 8, 0 dB at 31 and -20 dB at 54. The height is unsigned and must not be less than 16.
    const float half = (float)(height - 16) / 2.0f;
    for (unsigned i = 0; i < count && i < m_BandCurves.indices.size(); ++i) {
        const float db = (float)values[i];
        polygon << QPointF(m_BandCurves.indices[i] + 8.0, (double)(31.0f - db * half / 20.0f));
    }
    // Starting and ending on the 0 dB line makes the fill cover the area between the curve and
    // that line, for boosts and cuts alike.
    polygon.prepend(m_Baseline[0]);
    polygon.append(m_Baseline[1]);
}

void Widget_ModuleThumbEQ::drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool oneKnob) {
    QPainterPath path;
    // The path is left open: the brush closes it implicitly for the fill, but the pen draws no
    // edge along the baseline.
    path.addPolygon(polygon);
    painter.save();
    painter.setPen(QPen(QBrush(kThumbEQLine[active][oneKnob]), 2, Qt::SolidLine));
    painter.setBrush(QBrush(kThumbEQFill[active][oneKnob], Qt::SolidPattern));
    painter.setRenderHint(QPainter::Antialiasing, true);
    UIWidgets::DrawHelper::drawPath(painter, path);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.restore();
}

kerr_t Widget_ModuleThumbEQ::drawGraph(QPainter& painter) {
    // Zeroed because getEqMemoryData leaves the frequency of a filter without data as it is.
    calc_EQ::EqMemoryData memory{};
    (void)getEqMemoryData(memory);
    T_FILTER_PRMS<6> prms{};
    // A category out of range leaves the record zeroed: flat curves.
    (void)m_Calc.doParamUpdate(prms, (OrvaneChInfo::ChCategory)m_Channel.getCategory(), memory);
    // Both curve sets take their frequencies from the same six filters, so their points match and
    // can be added below. The responses are then split: filters 0 and 1 go to the pass curves, 2
    // to 5 to the band curves.
    T_FILTER_COEFS<6> coefs{};
    (void)m_Calc.calcCoef(coefs, prms);
    (void)m_PassCurves.updateFrequencies(prms.prm, 6);
    (void)m_BandCurves.updateFrequencies(prms.prm, 6);
    (void)m_PassCurves.calcResponse(prms.prm, coefs.coef, 2, m_SampleRate);
    (void)m_BandCurves.calcResponse(prms.prm + 2, coefs.coef + 2, 4, m_SampleRate);

    unsigned end = 0;
    while (end < m_BandCurves.pointCount && m_BandCurves.frequencies[end] < 19000.0) ++end;
    // If all points lie below 19 kHz, the search ends at the count and is set back to the last
    // point, 81 to 80. An empty curve gives 0.
    if (end >= m_BandCurves.pointCount) end = m_BandCurves.pointCount == 0 ? 0 : m_BandCurves.pointCount - 1;
    m_Baseline[0] = QPointF(8, 31);
    // Point end itself is not drawn. With consecutive indices, indices[end] + 7 is the x of the
    // last drawn point, so the curve drops straight down onto the line.
    m_Baseline[1] = QPointF(m_BandCurves.indices.empty() ? 8.0 : m_BandCurves.indices[end] + 7.0, 31);
    const bool oneKnob = isOneKnobOn();
    // A reference into m_BandCurves: adding the pass filters below also changes what bandCurves()
    // returns after the paint.
    std::vector<double>& sum = m_BandCurves.curves[4];
    QPolygonF polygon;
    if (prms.on != 0) {
        const std::vector<double>& pass = m_PassCurves.curves[2];
        // Curves of different length cannot be added point by point; the bands are then drawn
        // without the pass filters.
        if (pass.size() == sum.size())
            for (size_t j = 0; j < sum.size(); ++j) sum[j] += pass[j];
        makePolygon(polygon, end, sum.data(), 62);
        drawFilter(painter, polygon, true, oneKnob);
    } else {
        // The pass filters have their own switches and stay lit.
        for (unsigned p = 0; p < 2; ++p) {
            if (memory.filter[p].on == 0) continue;
            makePolygon(polygon, end, m_PassCurves.curves[p].data(), 62);
            drawFilter(painter, polygon, true, oneKnob);
        }
        // With the EQ off, the bands' sum comes in the inactive colours and over the lit pass
        // curves.
        makePolygon(polygon, end, sum.data(), 62);
        drawFilter(painter, polygon, false, oneKnob);
    }
    // The 0 dB line comes last, so that no fill covers it.
    painter.save();
    painter.setPen(QPen(QColor(QStringLiteral("#bbbbbb")), 1, Qt::SolidLine));
    UIWidgets::DrawHelper::drawLine(painter, m_Baseline[0], m_Baseline[1]);
    painter.restore();
    return 0;
}

kerr_t Widget_ModuleThumbEQ::paintBody(QPainter& painter) {
    painter.save();
    // Both corners are inclusive: at a width of 97 the clip runs from x 11 to 85. It cuts off
    // curves that pass the 20 dB range.
    painter.setClipRect(QRect(QPoint(11, 8), QPoint(width() - 12, bottom() - 8)));
    for (int x : {26, 53, 79}) UIWidgets::DrawHelper::drawImage(painter, QPoint(x, 13), QString::fromLatin1(kThumbEQMark));
    (void)drawGraph(painter);
    painter.restore();
    // What follows belongs to the one-knob EQ: its icon and the depth in percent.
    if (!isOneKnobOn()) return 0;
    const bool on = isEQOn();
    UIWidgets::DrawHelper::drawImage(painter, QPoint(10, 6), QString::fromLatin1(on ? kThumbEQIconOn : kThumbEQIconOff));
    const QString text = QStringLiteral("%1%").arg(modelValueUInt(kThumbEQDepth));
    painter.save();
    // Only the text is dimmed; the icon has an off image of its own.
    if (!on) painter.setOpacity(0.3);
    const QRect box = isChViewMode() ? QRect(QPoint(38, 3), QPoint(87, 26)) : QRect(QPoint(40, 3), QPoint(89, 26));
    (void)UIWidgets::DrawHelper::drawText(painter, box, text, 10, QColor(Qt::white), Qt::AlignRight | Qt::AlignTop,
                                          -1, nullptr, false);
    painter.restore();
    return 0;
}

}  // namespace ORVANE
