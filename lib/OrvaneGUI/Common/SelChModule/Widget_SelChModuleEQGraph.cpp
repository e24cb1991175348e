// The parametric-EQ panel's response graph: curves from the filter maths
#include "OrvaneGUI/OrvaneGUIShared_p.h"
// into a cached picture, over a plain, analyser or piano background.
#include <string.h>

#include <new>
#include <utility>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleEQ.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {


// drawFilter picks an entry by a two-part index: add 2 for an active curve and 1 for one-knob
// mode, so an active curve in one-knob mode takes entry 3. m_CurvePens is read with the same
// index, so both arrays must keep this order.
const char* const kPeqFillImages[4] = {":/SelChView/EQ/EQ_graph_off", ":/SelChView/EQ/EQ_graph_1knob_off",
                                       ":/SelChView/EQ/EQ_graph_on", ":/SelChView/EQ/EQ_graph_1knob"};
const char kPeqGraphBg[] = ":/SelChView/EQ/EQ_bg_graph";
const char kPeqFootRTA[] = ":/SelChView/EQ/EQ_foot_RTA";
const char kPeqFootPiano[] = ":/SelChView/EQ/EQ_foot_piano";


}  // namespace

// Needs a child widget named "Graph". Without it the method stops before the cache and the filter
// maths exist, and refreshGraphCache and drawGraph then return their error codes.
kerr_t Widget_SelChModuleEQ::createGraph() {
    m_Graph = findChild<UIWidgets::PABase*>(QStringLiteral("Graph"));
    if (m_Graph == nullptr) return (kerr_t)0x80000000u;
    connect(m_Graph, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_SelChModuleEQ::paintGraph);
    connect(m_Graph, &UIWidgets::PAWidget::delegateMouseEvent, this, &Widget_SelChModuleEQ::mouseGraph);
    connect(m_Graph, &UIWidgets::PAWidget::delegateTouchEvent, this, &Widget_SelChModuleEQ::touchGraph);
    m_Graph->setAttribute(Qt::WA_AcceptTouchEvents, true);
    // The picture takes the graph's size at this moment, and refreshGraphCache sizes its second
    // picture to match. If the allocation fails, paintGraph draws the curves directly on each
    // paint.
    m_GraphCache = new (std::nothrow) QPixmap(m_Graph->size());
    // Transparent, because paintGraph lays this picture over a background that is painted
    // separately.
    if (m_GraphCache != nullptr) m_GraphCache->fill(Qt::transparent);
    m_Calc = new (std::nothrow) calc_EQ(m_SampleRate, 4);
    (void)m_BandCurves.setPointNum(kGraphWidth, 3);
    (void)m_PassCurves.setPointNum(kGraphWidth, 3);
    EqGraphCommon::makeCurvePens(m_CurvePens, 8, (int)kGraphWidth);
    return 0;
}

kerr_t Widget_SelChModuleEQ::getEqMemoryData(calc_EQ::EqMemoryData& out) const {
    return EqGraphCommon::getEqMemoryData(*this, out);
}

// Maps response values to graph pixels: 0 falls on y 134, +20 on y 27 and -20 on y 241. Values
// beyond that are not limited here; the clip set in drawGraph cuts them off. The polygon is
// cleared first, so any closing points must be added after this call.
void Widget_SelChModuleEQ::makePolygon(QPolygonF& polygon, unsigned int count, const double* values,
                                       unsigned int height) const {
    polygon.clear();
    const float b = (float)height, c = (float)height / 2.0f;
    // The index table limits the count too, but the values array is not checked: it must hold a
    // value for each point taken.
    for (unsigned j = 0; j < count && j < m_BandCurves.indices.size(); ++j)
        polygon << QPointF(8.0 + m_BandCurves.indices[j], (double)(27.0f + (b - ((float)values[j] / 20.0f * c + c))));
}

void Widget_SelChModuleEQ::drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool oneKnob) {
    const unsigned look = (active ? 2u : 0u) + (oneKnob ? 1u : 0u);
    EqGraphCommon::drawFilledCurve(painter, polygon, m_CurvePens[look], QString::fromLatin1(kPeqFillImages[look]),
                                   QPoint(0, 7));
}

// Both flags are ignored, so the selected filter's own curve looks the same whether the EQ is on,
// off or in one-knob mode.
void Widget_SelChModuleEQ::drawOneFilter(QPainter& painter, QPolygonF polygon, bool, bool) {
    EqGraphCommon::drawWhiteCurve(painter, polygon);
}

kerr_t Widget_SelChModuleEQ::drawGraph(QPainter& painter) {
    calc_EQ::EqMemoryData memory{};
    (void)getEqMemoryData(memory);
    return drawGraph(painter, memory);
}

bool Widget_SelChModuleEQ::GraphInputs::operator==(const GraphInputs& o) const {
    // The records are 32-bit words throughout: no padding to compare.
    return memcmp(&memory, &o.memory, sizeof memory) == 0 && category == o.category &&
           selectedTag == o.selectedTag && oneKnob == o.oneKnob;
}

// Turns the stored values into parameters, then coefficients, then one response per filter. The
// six filters lie in tag order: the first two go to the pass curves, the other four to the band
// curves. The frequency tables are brought up to date before the responses are calculated and
// before the plot's right end is searched for.
kerr_t Widget_SelChModuleEQ::drawGraph(QPainter& painter, const calc_EQ::EqMemoryData& memory) {
    if (m_Calc == nullptr) return (kerr_t)0x80000000u;
    T_FILTER_PRMS<6> prms{};
    // A category out of range leaves the record zeroed: flat curves.
    (void)m_Calc->doParamUpdate(prms, (OrvaneChInfo::ChCategory)m_Channel.getCategory(), memory);
    T_FILTER_COEFS<6> coefs{};
    (void)m_Calc->calcCoef(coefs, prms);
    (void)m_PassCurves.updateFrequencies(prms.prm, 6);
    (void)m_BandCurves.updateFrequencies(prms.prm, 6);
    (void)m_PassCurves.calcResponse(prms.prm, coefs.coef, 2, m_SampleRate);
    (void)m_BandCurves.calcResponse(prms.prm + 2, coefs.coef + 2, 4, m_SampleRate);

    unsigned end = m_BandCurves.pointCount;
    if (m_SampleRate <= 48000) {
        // Stops at the first point at or above 20 kHz, or at the last point. In this branch end is
        // therefore at most pointCount - 1, which keeps the read of indices[end] below in range.
        end = 0;
        while (end + 1 < m_BandCurves.pointCount && m_BandCurves.frequencies[end] < 20000.0) ++end;
    }
    // Must come before p2 is built, as an empty table has no indices[end] to read.
    if (m_BandCurves.pointCount == 0) return 0;
    const bool oneKnob = isOneKnobOn();
    // The clip reaches 20 pixels above and below the graph's own y 27 to 240, so a curve slightly
    // past the scale stays visible while a steep one cannot run over the rest of the panel.
    painter.setClipRect(QRect(QPoint(8, 7), QPoint(429, 260)), Qt::ReplaceClip);

    QPolygonF polygon;
    // The selected filter's own curve is drawn first and so lies beneath the filled curves.
    if (m_SelectedHandle != nullptr) {
        const unsigned tag = m_SelectedHandle->tag();
        // Tags and parameter records share one order, so LM (tag 6) gives record 3. A tag below 3
        // would wrap to a huge number and fail the test for less than 6.
        const unsigned filter = tag - TAG_HP;
        if (filter < 6 && prms.prm[filter].gain != 0.0f) {
            const std::vector<double>& c =
                tag >= TAG_L ? m_BandCurves.curves[tag - TAG_L] : m_PassCurves.curves[tag - TAG_HP];
            makePolygon(polygon, end, c.data(), kGraphHeight);
            drawOneFilter(painter, polygon);
        }
    }
    // Both points lie on the zero line, y 134 = 27 + 107. They close the outline, so that the fill
    // spans the area between the curve and zero.
    const QPointF p1(8, 134), p2(8 + m_BandCurves.indices[end] - 1, 134);
    auto filled = [&](const std::vector<double>& curve, bool active) {
        makePolygon(polygon, end, curve.data(), kGraphHeight);
        polygon.prepend(p1);
        polygon.append(p2);
        drawFilter(painter, polygon, active, oneKnob);
    };
    // The entry after the four bands serves as their combined response. The pass filters are added
    // to it in place, which relies on calcResponse having filled it anew earlier in this call;
    // otherwise they would pile up with each drawing.
    std::vector<double>& sum = m_BandCurves.curves[4];
    if (prms.on != 0) {
        const std::vector<double>& pass = m_PassCurves.curves[2];
        // Both curve sets are created with the same point settings, so the sizes should agree. If
        // they do not, the sum is drawn without the pass filters rather than read past an end.
        if (pass.size() == sum.size() && !sum.empty())
            for (size_t j = 0; j < sum.size(); ++j) sum[j] += pass[j];
        filled(sum, true);
    } else {
        // The pass filters have their own switches and keep the active look.
        if (memory.filter[calc_EQ::SLOT_HPF].on != 0) filled(m_PassCurves.curves[0], true);
        if (memory.filter[calc_EQ::SLOT_LPF].on != 0) filled(m_PassCurves.curves[1], true);
        // With the EQ off the bands' sum keeps its shape but takes the inactive look, and it is
        // drawn last, over the pass filters.
        filled(sum, false);
    }
    return 0;
}

// Works down from the cheapest answer: nothing if the picture is not dirty, then (with keepAlike
// only) the shown picture or the one kept in the scratch, and at last a new drawing. Even a new
// drawing repaints the graph only if its pixels differ. Callers must set m_GraphDirty first, or a
// changed value goes unseen.
kerr_t Widget_SelChModuleEQ::refreshGraphCache(bool keepAlike) {
    if (m_Graph == nullptr || m_GraphCache == nullptr) return (kerr_t)0x80000000u;
    if (!m_GraphDirty) return 0;
    // Zeroed first, because the records are compared byte by byte: a word left unwritten must not
    // make two equal states look different.
    GraphInputs inputs{};
    (void)getEqMemoryData(inputs.memory);
    inputs.category = m_Channel.getCategory();
    // No handle carries this tag, so "nothing selected" cannot match a picture drawn for a
    // selected filter.
    inputs.selectedTag = m_SelectedHandle != nullptr ? m_SelectedHandle->tag() : 0xFFFFFFFFu;
    inputs.oneKnob = isOneKnobOn();
    if (keepAlike && m_DrawnInputsKnown && inputs == m_DrawnInputs) {
        m_GraphDirty = false;
        return 0;
    }
    // Selections back and forth between two kinds trade two pictures.
    if (keepAlike && m_ScratchInputsKnown && inputs == m_ScratchInputs &&
        m_GraphScratch.size() == m_GraphCache->size()) {
        m_GraphCache->swap(m_GraphScratch);
        // The inputs change places together with the pictures, so each record keeps describing the
        // picture it belongs to. m_ScratchAsShown needs no change, as it holds in both directions.
        std::swap(m_DrawnInputs, m_ScratchInputs);
        if (!m_ScratchAsShown) m_Graph->update();
        m_GraphDirty = false;
        return 0;
    }
    // The same curves (another channel with the same EQ) leave the graph and
    // the handles over it unpainted.
    // Drawn beside the shown picture (filling a picture still shared with
    // a copy of it would copy it first) and swapped in when it differs.
    if (m_GraphScratch.size() != m_GraphCache->size()) m_GraphScratch = QPixmap(m_GraphCache->size());
    // The scratch may still hold an earlier picture, which would show through the transparent
    // parts of the new one.
    m_GraphScratch.fill(Qt::transparent);
    {
        // The inner block ends the painter before the scratch is compared and swapped.
        QPainter painter(&m_GraphScratch);
        (void)drawGraph(painter, inputs.memory);
    }
    ++m_GraphRedraws;
    if (m_GraphScratch.toImage() != m_GraphCache->toImage()) {
        m_GraphCache->swap(m_GraphScratch);
        m_Graph->update();
        m_ScratchAsShown = false;
    } else {
        // Both inputs draw this picture.
        m_ScratchAsShown = true;
    }
    // The scratch holds what the inputs shown until now drew.
    m_ScratchInputs = m_DrawnInputs;
    // On the first drawing no inputs are known yet, so the blank picture made in createGraph is
    // never offered for swapping back in.
    m_ScratchInputsKnown = m_DrawnInputsKnown;
    m_DrawnInputs = inputs;
    m_DrawnInputsKnown = true;
    m_GraphDirty = false;
    return 0;
}

// Levels are limited to 126 before the table is read, so no louder level can index past that
// entry. The product is cut down to whole pixels: a table value of 100 gives a bar of 151.
int Widget_SelChModuleEQ::rtaBarHeight(unsigned level) {
    if (level > 126) level = 126;
    return (int)(EqGraphCommon::kRTALevels[level] * 1.5125);
}

kerr_t Widget_SelChModuleEQ::drawGraphBackgroundRTA(const UIWidgets::PAWidget&, QPainter& painter) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // Slot 71 is read next, so the pool needs at least 72. On this and the other errors the
    // background simply stays without bars, as drawGraphBackground ignores the result.
    if (pool.slotCount() < 72) return (kerr_t)0x80000000u;
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(71);
    if (rta == nullptr || rta->count() == 0) return (kerr_t)0x80000000u;
    const unsigned offset = getRTAOffset() & 0xFF;
    QPixmap scratch;
    const QPixmap* foot = UIWidgets::StyleCollection::getInstance().getImage(scratch, QString::fromLatin1(kPeqFootRTA));
    if (foot == nullptr || foot->isNull()) return (kerr_t)0x80000000u;
    for (uint32_t i = 0; i < rta->count(); ++i) {
        // Saturate rather than wrap: a loud band plus an offset must not
        // fall back to no bar.
        const int h = rtaBarHeight(rta->getData(i) + offset);
        if (h <= 0) continue;
        // Bars are 11 pixels wide, 14 apart, and stand on y 256. The source is cropped from the
        // bottom up, so a colour keeps its height on the scale: bar 2 with h 100 is drawn at (31,
        // 156) from column 28, rows 142 to 241.
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(3 + 14 * (int)i, 256 - h), *foot,
                                          QRect(14 * (int)i, 242 - h, 11, h));
    }
    return 0;
}

kerr_t Widget_SelChModuleEQ::drawGraphBackgroundPiano(const UIWidgets::PAWidget& widget, QPainter& painter) {
    const QString path = QString::fromLatin1(kPeqFootPiano);
    const QSize size = UIWidgets::DrawHelper::imageSize(path);
    // Leaves 9 rows free below the image: 20 pixels high in a widget of 270, it would start at 241
    // and end at 260.
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, widget.height() - 1 - size.height() - 8), path);
    return 0;
}

kerr_t Widget_SelChModuleEQ::drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QString::fromLatin1(kPeqGraphBg));
    // The mode starts as the analyser even in the editor, so the editor has to be ruled out here
    // as well as in toggleBackgroundMode.
    if (m_BackgroundMode == BG_RTA && !isEditor()) (void)drawGraphBackgroundRTA(widget, painter);
    if (m_BackgroundMode == BG_PIANO) (void)drawGraphBackgroundPiano(widget, painter);
    return 0;
}

// The background is painted anew each time and the cached curves are laid over it, so a moving
// analyser does not make the filter maths run again.
void Widget_SelChModuleEQ::paintGraph(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    (void)drawGraphBackground(*widget, painter);
    if (m_GraphCache != nullptr)
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_GraphCache);
    else
        (void)drawGraph(painter);
}

kerr_t Widget_SelChModuleEQ::toggleBackgroundMode() {
    // The console goes from analyser to piano to plain and round again. The editor skips the
    // analyser and so alternates between piano and plain.
    m_BackgroundMode = (m_BackgroundMode + 1) % 3;
    // The editor has no analyser.
    if (m_BackgroundMode == BG_RTA && isEditor()) m_BackgroundMode = BG_PIANO;
    if (m_Graph) m_Graph->update();
    if (m_BackgroundMode == BG_RTA) {
        // Started only if none is running; a second start would overwrite the first timer's id,
        // and that timer could no longer be stopped.
        if (m_RTATimer == 0) m_RTATimer = startTimer(60, Qt::CoarseTimer);
    } else {
        (void)deleteTimer(m_RTATimer);
    }
    return 0;
}

}  // namespace ORVANE
