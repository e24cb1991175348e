#include "OrvaneGUI/Common/Widget_AbstractCurve.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

namespace ORVANE {

namespace {
double limitExtent(double v) {
    if (v < 0) return 90.0;
    if (v > 400) return 400.0;
    return v;
}
}  // namespace

Widget_AbstractCurve::Widget_AbstractCurve(QWidget* parent, VIEWTYPE viewType, const QRectF& graph)
    : PAWidget(parent), m_ViewType(viewType), m_Graph(graph) {
    m_Graph.setWidth(limitExtent(graph.width()));
    m_Graph.setHeight(limitExtent(graph.height()));
    m_ScaleX = m_Graph.width() / kRangeDb;
    m_ScaleY = m_Graph.height() / kRangeDb;
    if (viewType == VIEWTYPE_PAGE)
        m_ImageFolder = QStringLiteral(":/GateComp/");
    else if (viewType == VIEWTYPE_MODULE)
        m_ImageFolder = QStringLiteral(":/SelChView/GateComp/");
    m_BackgroundImage = m_ImageFolder + QStringLiteral("gatecomp_graph_bg");
    (void)UIWidgets::StyleCollection::getInstance().addImage(m_BackgroundImage, true);
}

Widget_AbstractCurve::~Widget_AbstractCurve() { delete m_Cache; }

int Widget_AbstractCurve::pointCount() const { return (int)(m_ScaleX * kRangeDb) + 1; }

kerr_t Widget_AbstractCurve::setEnableGraphCache(bool on) {
    if (!on) {
        delete m_Cache;
        m_Cache = nullptr;
        return 0;
    }
    if (m_Cache != nullptr) return 0;
    if (width() <= 0 || height() <= 0) return KERR_FAIL;
    QPixmap* cache = new (std::nothrow) QPixmap(width(), height());
    if (cache == nullptr || cache->isNull()) {
        delete cache;
        return KERR_FAIL;
    }
    m_Cache = cache;
    m_CacheDirty = true;
    return 0;
}

kerr_t Widget_AbstractCurve::refreshGraphCache() {
    m_CacheDirty = true;
    update();
    return 0;
}

bool Widget_AbstractCurve::Face::operator==(const Face& o) const {
    return viewType == o.viewType && hasPen == o.hasPen && (!hasPen || pen == o.pen) && background == o.background &&
           mesh == o.mesh && meterPointColour == o.meterPointColour && polygon == o.polygon;
}

Widget_AbstractCurve::Face Widget_AbstractCurve::currentFace() const {
    Face face;
    face.polygon = m_Polygon;
    face.hasPen = m_CurvePen != nullptr;
    if (face.hasPen) face.pen = *m_CurvePen;
    face.background = m_BackgroundImage;
    face.mesh = m_MeshImage;
    face.viewType = m_ViewType;
    face.meterPointColour = m_MeterPointColor;
    return face;
}

kerr_t Widget_AbstractCurve::refreshGraphCacheIfFaceChanged() {
    // A pending redraw paints the present face anyway.
    if (m_FaceDrawn && !(m_Cache != nullptr && m_CacheDirty) && currentFace() == m_DrawnFace) return 0;
    return refreshGraphCache();
}

void Widget_AbstractCurve::setMeterLevel(int8_t input, int8_t output) {
    if (input != m_InputLevel) {
        m_InputLevel = input;
        update();
    }
    if (output != m_OutputLevel) {
        m_OutputLevel = output;
        update();
    }
}

void Widget_AbstractCurve::setTitle(const QString& title) {
    if (title == m_Title) return;
    m_Title = title;
    update();
}

int Widget_AbstractCurve::getThresholdVal(const QPoint& pos) const {
    return (int)((pos.x() - m_Graph.x()) / m_ScaleX + kBottomDb);
}

void Widget_AbstractCurve::drawGraph(QPainter& painter) {
    QPainterPath path;
    path.addPolygon(m_Polygon);
    if (m_CurvePen != nullptr) painter.setPen(*m_CurvePen);
    painter.setBrush(Qt::NoBrush);
    painter.setRenderHint(QPainter::Antialiasing, true);
    UIWidgets::DrawHelper::drawPath(painter, path);
    painter.setRenderHint(QPainter::Antialiasing, false);
    if (m_ViewType != VIEWTYPE_MODULE) (void)meshingGraphArea(painter, path);
}

kerr_t Widget_AbstractCurve::meshingGraphArea(QPainter& painter, const QPainterPath& path) {
    if (path.isEmpty()) return KERR_FAIL;
    painter.save();
    painter.setClipPath(path, Qt::ReplaceClip);
    UIWidgets::DrawHelper::drawImage(painter, m_Graph.topLeft().toPoint(), m_MeshImage);
    painter.restore();
    return 0;
}

void Widget_AbstractCurve::drawLevelMeterPoint(QPainter& painter) {
    // The input meter reads 18 dB below the graph's input scale. The sum is
    // held in the dot's signed 8-bit range; wrapping would throw levels
    // above +109 to the far left.
    const int shifted = (int)m_InputLevel + 18;
    const int8_t input = (int8_t)(shifted > 127 ? 127 : shifted);
    const QPointF p = getLevelMeterPoint(input, m_OutputLevel);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(m_MeterPointColor);
    painter.setBrush(QBrush(m_MeterPointColor, Qt::SolidPattern));
    UIWidgets::DrawHelper::drawEllipse(painter, p, 5.0, 5.0);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double floorY = m_Graph.y() + m_Graph.height() - 12.0 * m_ScaleY;
    if (m_InputLevel < -59 || !(p.y() < floorY) || m_Polygon.isEmpty()) return;
    // The area under the curve up to the output level: the polygon clipped
    // below the level (two clips are far cheaper than path subtraction,
    // which this runs at every meter update).
    QPainterPath area;
    area.addPolygon(m_Polygon);
    painter.save();
    painter.setClipRect(QRectF(m_Graph.x(), p.y(), m_Graph.width(), m_Graph.bottom() - p.y()), Qt::ReplaceClip);
    painter.setClipPath(area, Qt::IntersectClip);
    UIWidgets::DrawHelper::drawImage(painter, m_Graph.topLeft().toPoint(), m_MeshImage);
    painter.restore();
}

void Widget_AbstractCurve::paintFace(QPainter& painter) {
    // An opaque curve owns every pixel of its rectangle, and the panel's is
    // wider than its background image: the columns the image leaves are the
    // graph area's black, or they would keep whatever was drawn there before.
    if (m_ViewType == VIEWTYPE_MODULE && testAttribute(Qt::WA_OpaquePaintEvent))
        UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), m_BackgroundImage);
    drawGraph(painter);
    m_DrawnFace = currentFace();
    m_FaceDrawn = true;
}

void Widget_AbstractCurve::resizeEvent(QResizeEvent* e) {
    PAWidget::resizeEvent(e);
    if (m_ViewType != VIEWTYPE_PAGE) return;
    // A page's curve is larger than its background image, and the margins
    // belong to the page's own background: not opaque there, so the page
    // paints under it instead of the margins keeping what was drawn before.
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(scratch, m_BackgroundImage);
    if (image == nullptr || !QRect(QPoint(0, 0), image->size()).contains(rect())) (void)setOpaquePaint(false);
}

void Widget_AbstractCurve::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (m_Cache != nullptr) {
        if (m_CacheDirty) {
            m_Cache->fill(Qt::transparent);
            QPainter cachePainter(m_Cache);
            paintFace(cachePainter);
            m_CacheDirty = false;
            ++m_CacheRedraws;
        }
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *m_Cache);
    } else {
        paintFace(painter);
    }
    if (m_ViewType != VIEWTYPE_MODULE) return;
    drawLevelMeterPoint(painter);
    if (!m_Title.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(painter, QRect(24, 4, 49, 18), m_Title, 2, QColor("#bebebe"),
                                              Qt::AlignLeft | Qt::AlignVCenter);
}

}  // namespace ORVANE
