// The graphic-EQ panel's overview: the summed response of the 31 bands, the
// highlight of the fader window with a dot per visible band, and the taps
// and drags that move the window.
#include <math.h>

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleGEQ.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {
// Failure code of the drawing methods here; success is 0.
constexpr kerr_t kGeqGraphFail = (kerr_t)0x80000000u;
// Horizontal travel in pixels before a press on the highlight becomes a drag: a move of 10 is
// still ignored, 11 starts it.
constexpr int kGeqDragStart = 11;
}  // namespace

// Only flags the cached drawing as stale and asks Qt for a repaint; the curve itself is
// recalculated in the next paintGraphOverview. Several calls before that paint therefore cost one
// redraw. The graph widget may still be null, in which case the flag alone is kept.
void Widget_SelChModuleGEQ::markOverview() {
    m_OverviewDirty = true;
    if (m_GraphOverview != nullptr) m_GraphOverview->update();
}

kerr_t Widget_SelChModuleGEQ::refreshGraphCache() {
    markOverview();
    return 0;
}

// Reads the gain by channel and band number through Widget_GEQ, whereas getEqMemoryData takes it
// from the model data attached to the faders.
kerr_t Widget_SelChModuleGEQ::getGainBandValue(unsigned int band, KVariant& value) const {
    return Widget_GEQ::readBandGain(*this, m_Channel, band, value);
}

kerr_t Widget_SelChModuleGEQ::drawGraphBackground(const UIWidgets::PAWidget&, QPainter& painter) {
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/SelChView/GEQ/GEQ_bg_graph"));
    return 0;
}

kerr_t Widget_SelChModuleGEQ::drawGraphBackgroundRTA(const UIWidgets::PAWidget& widget, QPainter& painter) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // The slot count is checked first, so slot 71 is asked for only when the pool has it.
    const METERPOOL::MeterPool::MeterInfo* rta = pool.slotCount() > 71 ? pool.getMeterInfo(71) : nullptr;
    if (rta == nullptr) return kGeqGraphFail;
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(
        scratch, QStringLiteral(":/SelChView/GEQ/GEQ_bg_graph_RTA"));
    if (image == nullptr) return kGeqGraphFail;
    const int height = widget.height();
    for (uint32_t i = 0; i < rta->count() && i < kBands; ++i) {
        // Bar heights come on a scale of 45 and are stretched to the widget in whole pixels: 20 in
        // a widget 90 high gives 40.
        const int bar = Widget_GEQ::rtaBarHeight(rta->getData(i) + getRTAOffset()) * height / 45;
        if (bar <= 0) continue;
        // Bars are 5 wide on a pitch of 7, so band 0 starts at x 7 and band 30 at 217. The same
        // rectangle serves as source and target, so each bar uncovers its own part of the image;
        // the image has to share the widget's coordinates.
        const QRect r(7 + 7 * (int)i, height - bar, 5, bar);
        UIWidgets::DrawHelper::drawPixmap(painter, r, *image, r);
    }
    return 0;
}

// Bands without model data are skipped and keep what the caller put in the structure, which is why
// drawGraph passes a zeroed one. The map key is the array index, so keys above 30 are left out.
kerr_t Widget_SelChModuleGEQ::getEqMemoryData(calc_GEQ::EqMemoryData& data) const {
    data.on = modelValueUInt(SLOT_GEQ_ON) != 0 ? 1 : 0;
    for (const auto& band : m_Bands) {
        const ModelFramework::IModelData* d = band.second.first->modelData(0);
        if (d == nullptr || band.first > 30) continue;
        data.band[band.first].gain = d->value().toInt32();
        data.band[band.first].gainScale = d->scalingValue();
    }
    return 0;
}

// Maps values from -24 to +24 onto the full height, with 0 in the middle. At height 80, a value of
// 12 gives 80 - (20 + 40) = 20. Nothing is clamped, so larger values fall outside the widget. The
// caller keeps count within both the indices and the values.
kerr_t Widget_SelChModuleGEQ::makePolygon(QPolygonF& polygon, unsigned int count, const double* values,
                                          float height) const {
    polygon.clear();
    for (unsigned i = 0; i < count; ++i) {
        const float x = (float)(m_Curves.indices[i] + 7) + 7.0f;
        const float y = height - ((float)values[i] / 24.0f * height / 2.0f + height / 2.0f);
        polygon << QPointF(x, y);
    }
    return 0;
}

kerr_t Widget_SelChModuleGEQ::drawFilter(QPainter& painter, QPolygonF polygon, bool active, bool) {
    return Widget_GEQ::drawGraphPath(painter, polygon, active, m_HighlightRect, 1);
}

// Puts a dot at the set gain of each band in the fader window, not on the summed curve, and clips
// to the highlight. The gain limits are read once, from the first visible band, and used for them
// all.
kerr_t Widget_SelChModuleGEQ::drawFreqPoint(QPainter& painter, const double*, unsigned int xEnd, unsigned int height) {
    painter.save();
    const QPen white(QBrush(Qt::white), 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
    painter.setPen(white);
    painter.setBrush(Qt::white);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setClipRect(m_HighlightRect);
    unsigned first = 0, last = 0;
    (void)getFaderDisplayRange(first, last, true);
    const QString address =
        QString::fromStdString(m_Channel.toString(0)) + QStringLiteral("/GEQ:0/Band:%1/Gain:0").arg(first);
    ModelFramework::TempModelData item;
    int minimum = 0, maximum = 0;
    if (modelData(item, address) >= 0 && item.isValid()) {
        minimum = item.minimumValue().toInt32();
        maximum = item.maximumValue().toInt32();
    }
    kerr_t result = 0;
    // Both limits are divisors below, and they stay 0 when the address yields no valid item; no
    // dots are drawn then.
    if (minimum == 0 || maximum == 0) {
        result = kGeqGraphFail;
    } else {
        const unsigned selected = modelValueUInt(SLOT_BAND_SELECT);
        const Widget_Slider* markFader = fader(selected);
        const bool marked = markFader != nullptr && markFader->isEnabled() && isCurrentModuleType();
        const float h = height * 0.5f;
        for (unsigned g = first; g <= last; ++g) {
            KVariant value(0);
            (void)getGainBandValue(g, value);
            const float vh = value.toInt32() * h;
            // Boost and cut are scaled separately by their own limit. With h = 40 and limits of
            // -120 and 120, a gain of 60 gives 40 - 2400 / 120 = 20, and -60 gives 40 + (-2400 /
            // -120) = 60.
            const float y = vh < 0 ? h + vh / minimum : (vh > 0 ? h - vh / maximum : h);
            // The division is in whole numbers: with xEnd = 200, band 1 lands at 6 + 10.5 = 16.5
            // and band 30 at 210.5.
            const float x = (float)(g * xEnd / 30) + 10.5f;
            if (marked && g == selected) {
                // The nested save keeps the magenta pen from reaching the dots that follow.
                painter.save();
                painter.setPen(QPen(QBrush(Qt::magenta), 2));
                painter.setBrush(Qt::white);
                UIWidgets::DrawHelper::drawEllipse(painter, QRectF(x - 2.5, y - 2.0, 4, 4));
                painter.restore();
            } else {
                UIWidgets::DrawHelper::drawEllipse(painter, QRectF(x - 1.5, y - 1.0, 2, 2));
            }
        }
    }
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.restore();
    return result;
}

// Rebuilds the response from the current gains in a fixed order, each step feeding the next:
// memory data, filter parameters, coefficients, then the curve points. The points, frequencies and
// indices of m_Curves are read only after that.
kerr_t Widget_SelChModuleGEQ::drawGraph(const UIWidgets::PAWidget& widget, QPainter& painter) {
    if (m_GeqCalc == nullptr) {
        K_DBGBRK();
        return kGeqGraphFail;
    }
    ++m_OverviewRedraws;
    calc_GEQ::EqMemoryData memory{};
    m_Prms = T_FILTER_PRMS<31>{};
    m_Coefs = T_FILTER_COEFS<31>{};
    (void)getEqMemoryData(memory);
    m_OverviewFrom = memory;
    m_OverviewDrawn = true;
    (void)m_GeqCalc->doParamUpdate(m_Prms, memory);
    (void)m_GeqCalc->calcCoef(m_Coefs, m_Prms);
    (void)m_Curves.updateFrequencies(m_Prms.prm, kBands);
    (void)m_Curves.calcResponse(m_Prms.prm, m_Coefs.coef, kBands, m_SampleRate);
    const unsigned points = std::min<unsigned>(m_Curves.pointCount, (unsigned)m_Curves.indices.size());
    if (points == 0) return kGeqGraphFail;
    unsigned n = points;
    if (m_SampleRate <= 48000) {
        n = 0;
        while (n < points && m_Curves.frequencies[n] < 20000.0) ++n;
    }
    // The curve ends before the 20 kHz point, at the first point not drawn.
    const double X = m_Curves.indices[n < points ? n : points - 1];
    const float H = (float)widget.height();
    QPolygonF polygon;
    (void)makePolygon(polygon, n, m_Curves.curves[31].data(), H);
    // The added points at half height start and end the outline on the 0 line.
    polygon.prepend(QPointF(10.5, H / 2.0f));
    polygon << QPointF(X + 9.5, H / 2.0f);
    (void)drawFilter(painter, polygon, m_Prms.on != 0, false);
    (void)drawFreqPoint(painter, nullptr, (unsigned)X, (unsigned)H);
    return 0;
}

// Layers go from back to front: background, highlight, then the curve with its dots. The highlight
// is painted afresh each time, but the cached layer also depends on its position, so a moved
// highlight must go through markOverview. Without a cache pixmap the curve is calculated on every
// paint.
void Widget_SelChModuleGEQ::paintGraphOverview(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    (void)drawGraphBackground(*widget, painter);
    (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(
        painter, m_HighlightRect, QStringLiteral(":/SelChView/GEQ/GEQ_bg_graph_highlight"), 10, 10);
    if (m_OverviewCache == nullptr) {
        (void)drawGraph(*widget, painter);
        return;
    }
    if (m_OverviewDirty) {
        // Clearing to transparent removes the previous curve and lets the background and highlight
        // show through.
        m_OverviewCache->fill(Qt::transparent);
        // This painter ends with the block, before the pixmap is drawn to the widget.
        QPainter cache(m_OverviewCache);
        (void)drawGraph(*widget, cache);
        m_OverviewDirty = false;
    }
    UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_OverviewCache);
}

// A press outside the highlight centres it on that point at once; a press inside only records
// where the drag starts. Cases that move nothing return early, so the scroll and redraw at the end
// follow a move request only.
void Widget_SelChModuleGEQ::mouseGraphOverview(UIWidgets::PAWidget* widget, QMouseEvent& event, bool&) {
    if (widget == nullptr) return;
    const QPoint at(qRound(event.localPos().x()), qRound(event.localPos().y()));
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        if (m_HighlightRect.contains(at)) {
            m_PressPoint = at;
            m_PressHighlightPos = m_HighlightRect.topLeft();
            return;
        }
        (void)moveHighlightRect(at.x() - m_HighlightRect.width() / 2);
        break;
    case QEvent::MouseMove: {
        // Distance is measured from the press, not from the last event: pressed at 60 with the
        // highlight at 40, a move to 75 asks for 55. Once dragging, the threshold no longer
        // applies, so small moves back count too.
        const int d = at.x() - m_PressPoint.x();
        if (!m_OverviewDragging) {
            if (abs(d) < kGeqDragStart) return;
            m_OverviewDragging = true;
        }
        (void)moveHighlightRect(m_PressHighlightPos.x() + d);
        break;
    }
    case QEvent::MouseButtonRelease: m_OverviewDragging = false; return;
    default: return;
    }
    (void)updateFaderScroll();
    // The cached curve and dots were drawn for the old highlight position and have to be made
    // again.
    markOverview();
}

}  // namespace ORVANE
