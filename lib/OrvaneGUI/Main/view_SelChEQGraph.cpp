// The EQ page's response graph: curves from the filter maths into a cached
// picture, redrawn at most once per graph tick, over a plain, analyser or
// piano background.
#include <new>

#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/SelChModule/EqGraphCommon.h"
#include "OrvaneGUI/Main/view_SelChEQ.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

const int kEqPageRTAFull = 308;
// The bottom edge on which the bars stand. A full bar of 308 pixels starts at row 31.
const int kEqPageRTAFoot = 339;
// Applies to the widget and to the source image alike, leaving a gap of 4 pixels between bars 16
// wide.
const int kEqPageRTAPitch = 20;
const int kEqPageRTABarWidth = 16;
const unsigned kEqPageRTAInfo = 71;

// The order follows the index built in drawFilter: off, one-knob off, on, one-knob on.
const char* const kEqPageFillImages[4] = {":/EQ/EQ_graph_off", ":/EQ/EQ_graph_1knob_off", ":/EQ/EQ_graph_on",
                                          ":/EQ/EQ_graph_1knob"};
// Both corners are inclusive in this QRect form, so the area is 602 by 318 pixels.
const QRect kEqPageCurveClip(QPoint(21, 21), QPoint(622, 338));
const QRect kEqPageBackgroundToggle(QPoint(0, 204), QPoint(639, 367));

}  // namespace

kerr_t View_SelChEQ::createGraph() {
    m_Graph = findChild<UIWidgets::PABase*>(QStringLiteral("Graph"));
    if (m_Graph == nullptr) return kFail;
    connect(m_Graph, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChEQ::paintGraph);
    connect(m_Graph, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SelChEQ::mouseGraph);
    connect(m_Graph, &UIWidgets::PAWidget::delegateTouchEvent, this, &View_SelChEQ::touchGraph);
    // Qt delivers touch events only to widgets with this attribute; without it touchGraph would
    // not be called.
    m_Graph->setAttribute(Qt::WA_AcceptTouchEvents, true);
    // The size is taken once, here, so the widget must already have its final size. A fresh pixmap
    // has undefined content, hence the transparent fill below.
    m_GraphCache = new (std::nothrow) QPixmap(m_Graph->size());
    if (m_GraphCache != nullptr) m_GraphCache->fill(Qt::transparent);
    // A failed allocation is not reported here; it leaves a null pointer, for which drawGraph
    // returns kFail.
    m_Calc = new (std::nothrow) calc_EQ(m_SampleRate, 4);
    (void)m_BandCurves.setPointNum(kPlotWidth, 4);
    (void)m_FilterCurves.setPointNum(kPlotWidth, 4);
    EqGraphCommon::makeCurvePens(m_CurvePens, kPlotLeft, kPlotWidth);
    return 0;
}

unsigned View_SelChEQ::makeResolution(unsigned slot) const {
    return EqGraphCommon::makeResolution(*this, m_Accessor, slot, kPlotWidth);
}

kerr_t View_SelChEQ::getEqMemoryData(calc_EQ::EqMemoryData& out) const {
    return EqGraphCommon::getEqMemoryData(*this, out);
}

void View_SelChEQ::makePolygon(QPolygonF& polygon, unsigned count, const double* levels, unsigned height) const {
    polygon.clear();
    // Maps levels from -20 to +20 onto the plot height. With a height of 276, level 0 lands on 42
    // + 276 - 138 = 180, +10 on 111, +20 on 42 and -20 on 318. Larger levels are not clamped and
    // run past the plot.
    const float h = (float)height, h2 = (float)(height / 2);
    for (unsigned i = 0; i < count && i < m_BandCurves.indices.size(); ++i)
        polygon << QPointF(kPlotLeft + m_BandCurves.indices[i],
                           (double)((float)kPlotTop + (h - ((float)levels[i] / 20.0f * h2 + h2))));
}

void View_SelChEQ::drawFilter(QPainter& painter, QPolygonF polygon, bool on, bool oneKnob) {
    const unsigned look = (on ? 2u : 0u) + (oneKnob ? 1u : 0u);
    EqGraphCommon::drawFilledCurve(painter, polygon, m_CurvePens[look], QString::fromLatin1(kEqPageFillImages[look]),
                                   QPoint(0, 0));
}

kerr_t View_SelChEQ::drawGraph(const UIWidgets::PAWidget&, QPainter& painter) {
    if (m_Calc == nullptr) return kFail;
    // Zeroed because the result of getEqMemoryData is ignored; a failed read then works on zeros
    // instead of random memory.
    calc_EQ::EqMemoryData memory{};
    (void)getEqMemoryData(memory);
    T_FILTER_PRMS<6> prms{};
    // A category out of range leaves the sets zeroed: flat curves.
    (void)m_Calc->doParamUpdate(prms, (OrvaneChInfo::ChCategory)m_chInfo.getCategory(), memory);
    // Both curve sets below receive the frequencies of all six filters, not just their own. They
    // need matching grids, because the totals are added point by point and the count taken from
    // the band grid also limits the filter curves.
    T_FILTER_COEFS<6> coefs{};
    (void)m_Calc->calcCoef(coefs, prms);
    (void)m_FilterCurves.updateFrequencies(prms.prm, 6);
    (void)m_BandCurves.updateFrequencies(prms.prm, 6);
    (void)m_FilterCurves.calcResponse(prms.prm, coefs.coef, 2, m_SampleRate);
    (void)m_BandCurves.calcResponse(prms.prm + 2, coefs.coef + 2, 4, m_SampleRate);
    // Leaves before indices[count] would read from an empty grid.
    if (m_BandCurves.pointCount == 0) return 0;

    // The curves end below 20 kHz (the grid's last point is 20 kHz).
    unsigned count = 0;
    while (count + 1 < m_BandCurves.pointCount && m_BandCurves.frequencies[count] < 20000.0) ++count;
    // The right edge of the fill, one pixel left of the first point that is left out. If that
    // point has index 599, the edge is 599 - 1 + 21 = 619.
    const double xr = m_BandCurves.indices[count] - 1 + kPlotLeft;
    const bool oneKnob = isOneKnobOn();
    // Levels beyond the scale are not clamped in makePolygon, so this clip keeps them inside the
    // frame.
    painter.setClipRect(kEqPageCurveClip, Qt::ReplaceClip);

    QPolygonF polygon;
    if (m_SelectedHandle != nullptr && isHandleWidget(m_SelectedHandle)) {
        // HM, for example, has tag 7 and gives filter 4, which is curve 2 of the bands. The white
        // curve is drawn before the filled ones and so lies beneath them.
        const unsigned filter = m_SelectedHandle->tag() - TAG_HP;
        if (prms.prm[filter].gain != 0.0f) {
            const std::vector<double>& levels = filter >= 2 ? m_BandCurves.curves[filter - 2]
                                                            : m_FilterCurves.curves[filter];
            makePolygon(polygon, count, levels.data(), kPlotHeight);
            EqGraphCommon::drawWhiteCurve(painter, polygon);
        }
    }
    // Adds a point on the zero row at either end, so that the fill covers the area between the
    // curve and level 0. The shared polygon is emptied by makePolygon on each use.
    auto closed = [&](const std::vector<double>& levels, bool on) {
        makePolygon(polygon, count, levels.data(), kPlotHeight);
        polygon.prepend(QPointF(kPlotLeft, kZeroRow));
        polygon.append(QPointF(xr, kZeroRow));
        drawFilter(painter, polygon, on, oneKnob);
    };
    // A reference, so the addition below changes the stored curve. It has to follow a fresh
    // calcResponse in the same draw, or the filters would be added again on top of the last sum.
    std::vector<double>& total = m_BandCurves.curves[4];
    if (prms.on != 0) {
        const std::vector<double>& filters = m_FilterCurves.curves[2];
        // If the sizes differ, the total is drawn from the bands alone rather than reading past
        // the shorter curve.
        if (filters.size() == total.size() && !total.empty())
            for (size_t i = 0; i < total.size(); ++i) total[i] += filters[i];
        closed(total, true);
    } else {
        // The filters have switches of their own and keep the "on" look.
        if (memory.filter[calc_EQ::SLOT_HPF].on != 0) closed(m_FilterCurves.curves[0], true);
        if (memory.filter[calc_EQ::SLOT_LPF].on != 0) closed(m_FilterCurves.curves[1], true);
        // Here the total still holds the bands only, and it is drawn last, over the filter curves.
        closed(total, false);
    }
    return 0;
}

kerr_t View_SelChEQ::refreshGraphCache() {
    if (m_Graph == nullptr || m_GraphCache == nullptr) return kFail;
    if (!m_GraphDirty) return 0;
    // The curves are painted onto transparency, so the previous picture would show through if it
    // were not erased first.
    m_GraphCache->fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixmap is used elsewhere.
        QPainter painter(m_GraphCache);
        (void)drawGraph(*m_Graph, painter);
    }
    ++m_GraphRedraws;
    // Only schedules a paint event. The flag is cleared even when drawGraph failed, so the attempt
    // is not repeated until the flag is set again.
    m_Graph->update();
    m_GraphDirty = false;
    return 0;
}

int View_SelChEQ::rtaBarHeight(unsigned level, unsigned offset) {
    // Saturated, not wrapped: a loud band plus the offset must stay tall.
    unsigned index = (level & 0xFF) + (offset & 0xFF);
    // Index 126 is the highest one read from the table. Level 100 with offset 40 gives 140 and is
    // cut to 126.
    if (index > 126) index = 126;
    // Scales table values so that 160 fills the full height: 160 gives 308 pixels and 80 gives
    // 154. Multiplying first avoids losing precision in the division.
    return EqGraphCommon::kRTALevels[index] * kEqPageRTAFull / 160;
}

kerr_t View_SelChEQ::drawGraphBackgroundRTA(const UIWidgets::PAWidget&, QPainter& painter) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // Checked before the lookup, which needs at least 72 slots for index 71.
    if (pool.slotCount() <= kEqPageRTAInfo) return kFail;
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(kEqPageRTAInfo);
    if (rta == nullptr || rta->count() == 0) return kFail;
    const unsigned offset = modelData(SLOT_RTA_OFFSET) != nullptr ? modelValueUInt(SLOT_RTA_OFFSET) & 0xFF : 0;
    QPixmap scratch;
    const QPixmap* foot =
        UIWidgets::StyleCollection::getInstance().getImage(scratch, QStringLiteral(":/EQ/EQ_foot_RTA"));
    if (foot == nullptr || foot->isNull()) return kFail;
    for (uint32_t i = 0; i < rta->count(); ++i) {
        const int g = rtaBarHeight(rta->getData(i), offset);
        if (g <= 0) continue;
        const int x = kEqPageRTAPitch * (int)i;
        // Copies the lowest g rows of the image instead of stretching it, so each height keeps its
        // own colours. For bar 2 with g = 100, the source starts at (40, 208) and the target at
        // (53, 239).
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(13 + x, kEqPageRTAFoot - g), *foot,
                                          QRect(x, kEqPageRTAFull - g, kEqPageRTABarWidth, g));
    }
    return 0;
}

kerr_t View_SelChEQ::drawGraphBackgroundPiano(const UIWidgets::PAWidget& widget, QPainter& painter) {
    const QString path = QStringLiteral(":/EQ/EQ_foot_piano");
    const QSize size = UIWidgets::DrawHelper::imageSize(path);
    // Aligned to the bottom edge by the image's own height.
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, widget.height() - size.height()), path);
    return 0;
}

kerr_t View_SelChEQ::drawGraphBackground(const UIWidgets::PAWidget& widget, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/EQ/EQ_bg_graph"));
    if (m_BackgroundMode == BG_RTA && !isEditor()) (void)drawGraphBackgroundRTA(widget, painter);
    if (m_BackgroundMode == BG_PIANO) (void)drawGraphBackgroundPiano(widget, painter);
    return 0;
}

void View_SelChEQ::paintGraph(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    (void)drawGraphBackground(*widget, painter);
    // The picture may be older than the parameters until the next refreshGraphCache.
    if (m_GraphCache != nullptr)
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_GraphCache);
    else
        (void)drawGraph(*widget, painter);
}

kerr_t View_SelChEQ::toggleBackgroundMode() {
    m_BackgroundMode = (m_BackgroundMode + 1) % 3;
    // The editor has no analyser.
    if (m_BackgroundMode == BG_RTA && isEditor()) m_BackgroundMode = BG_PIANO;
    if (m_Graph) m_Graph->update();
    if (m_BackgroundMode == BG_RTA) {
        // Starts only when no timer runs, since overwriting a live id would leave that timer
        // impossible to stop.
        if (m_RTATimer == 0) m_RTATimer = startTimer(60, Qt::CoarseTimer);
    } else {
        stopTimer(m_RTATimer);
    }
    return 0;
}

bool View_SelChEQ::inBackgroundToggle(const QPoint& point) { return kEqPageBackgroundToggle.contains(point); }

}  // namespace ORVANE
