// The shared base of the dynamics transfer-curve graphs: the graph rectangle
// (input -72 to +18 dB across, output the same range up), the area under the
// curve as a polygon, an optional cached image of background and curve, and
// the live meter dot of the module panel. Subclasses turn their parameters
// into the polygon, the pen and the mesh image. GUI thread only.
#ifndef ORVANEGUI_COMMON_WIDGET_ABSTRACTCURVE_H
#define ORVANEGUI_COMMON_WIDGET_ABSTRACTCURVE_H

#include <stdint.h>

#include <QColor>
#include <QPainterPath>
#include <QPen>
#include <QPixmap>
#include <QPolygonF>
#include <QRectF>
#include <QString>

#include "UI/GUISystem/gui_PAWidget.h"
#include "klib/klib_status.h"

namespace ORVANE {

class Widget_AbstractCurve : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    // 0 page graph (all meshed, no dot), 1 module-panel graph (dot, fill, title).
    enum VIEWTYPE : int32_t { VIEWTYPE_PAGE = 0, VIEWTYPE_MODULE = 1 };
    static constexpr double kRangeDb = 90.0;
    static constexpr double kBottomDb = -72.0;

    // A width or height below 0 becomes 90, above 400 becomes 400.
    Widget_AbstractCurve(QWidget* parent, VIEWTYPE viewType, const QRectF& graph);
    ~Widget_AbstractCurve() override;

    // 0x80000000 when the cache image cannot be made (it stays absent).
    kerr_t setEnableGraphCache(bool on);
    bool hasGraphCache() const { return m_Cache != nullptr; }
    virtual kerr_t refreshGraphCache();
    // Like refreshGraphCache, but only when the face (background, curve, pen,
    // mesh) differs from the one last painted: a rebinding to parameters that
    // draw the same curve repaints nothing.
    kerr_t refreshGraphCacheIfFaceChanged();
    void setMeterLevel(int8_t input, int8_t output);
    void setTitle(const QString& title);

    virtual kerr_t recalcGraphData() { return 0; }
    // Whether what it draws was worked out from the values its slots hold
    // now. A curve caches its inputs as reports reach it, and a hidden one
    // hears none: it may stand behind the store. False unless a curve
    // compares.
    virtual bool drawnFromCurrentValues() const { return false; }
    virtual int getThresholdVal(const QPoint& pos) const;
    virtual QPointF getThresholdPos() const = 0;
    virtual void drawGraph(QPainter& painter);
    virtual kerr_t updatePolygonData() = 0;
    virtual kerr_t updateGraphResource() = 0;
    virtual QPointF getLevelMeterPoint(int8_t input, int8_t output) const = 0;

    kerr_t meshingGraphArea(QPainter& painter, const QPainterPath& path);
    void drawLevelMeterPoint(QPainter& painter);

    VIEWTYPE viewType() const { return m_ViewType; }
    const QRectF& graphRect() const { return m_Graph; }
    double horizontalScale() const { return m_ScaleX; }
    double verticalScale() const { return m_ScaleY; }
    const QPolygonF& polygon() const { return m_Polygon; }
    const QString& imageFolder() const { return m_ImageFolder; }
    const QString& backgroundImage() const { return m_BackgroundImage; }
    const QString& meshImage() const { return m_MeshImage; }
    const QColor& meterPointColor() const { return m_MeterPointColor; }
    const QPen* curvePen() const { return m_CurvePen; }
    int8_t inputMeterLevel() const { return m_InputLevel; }
    int8_t outputMeterLevel() const { return m_OutputLevel; }
    const QString& title() const { return m_Title; }
    bool cacheRedrawMark() const { return m_CacheDirty; }
    // Times the cache was drawn again (tests and benchmarks).
    unsigned cacheRedraws() const { return m_CacheRedraws; }
    // Number of curve points for the graph's width: one per pixel column plus one.
    int pointCount() const;

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    // Everything but the meter dot and the title, into any painter.
    void paintFace(QPainter& painter);

    VIEWTYPE m_ViewType;
    double m_ScaleX = 1.0;
    double m_ScaleY = 1.0;
    QRectF m_Graph;
    QString m_BackgroundImage;
    QString m_MeshImage;
    const QPen* m_CurvePen = nullptr;
    QPolygonF m_Polygon;
    QPixmap* m_Cache = nullptr;
    bool m_CacheDirty = true;
    QString m_ImageFolder;
    QColor m_MeterPointColor;
    int8_t m_InputLevel = -128;
    int8_t m_OutputLevel = -128;
    QString m_Title;
    unsigned m_CacheRedraws = 0;

private:
    // What paintFace drew last, with the meter dot's colour drawn over it.
    struct Face {
        QPolygonF polygon;
        QPen pen;
        bool hasPen = false;
        QString background;
        QString mesh;
        VIEWTYPE viewType = VIEWTYPE_PAGE;
        QColor meterPointColour;
        bool operator==(const Face& o) const;
    };
    Face currentFace() const;
    Face m_DrawnFace;
    bool m_FaceDrawn = false;
};

}  // namespace ORVANE

#endif
