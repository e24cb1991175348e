// The view that shows the editor surface on its graphics scene. Touches and
// mouse input over console views are mapped into the scene here and handed
// straight to the widget under the point, because the console's widgets
// expect them in their own coordinates whatever the zoom; every event still
// takes the normal graphics-view road as well.
#ifndef APP_EDITOR_ORVANEGRAPHICSVIEW_H
#define APP_EDITOR_ORVANEGRAPHICSVIEW_H

#include <QGraphicsView>
#include <QMap>
#include <QPointer>

class QContextMenuEvent;
class QGraphicsProxyWidget;

namespace ORVANE {

class OrvaneGraphicsView : public QGraphicsView {
    Q_OBJECT
public:
    explicit OrvaneGraphicsView(QWidget* parent = nullptr);
    ~OrvaneGraphicsView() override;

    void setProxyItem(QGraphicsProxyWidget* item) { m_Proxy = item; }
    QGraphicsProxyWidget* proxyItem() const { return m_Proxy; }
    // The scene point of a viewport point, in whole pixels.
    QPoint toScene(const QPointF& viewportPos) const;
    // The deepest child of the proxied widget at a scene point, or null.
    QWidget* childAtScene(const QPoint& scenePos) const;

    // Whether any point went to a widget.
    bool touchEventProc(QEvent* e);
    // A right click on a console text field runs the field's own menu with
    // the console part disabled; true then. Other requests take the normal
    // road (false).
    bool contextMenuEventProc(QContextMenuEvent* e);

public slots:
    void destroyedTarget(QObject* target);

protected:
    bool viewportEvent(QEvent* e) override;

private:
    void mouseEventProc(QEvent* e);

    QGraphicsProxyWidget* m_Proxy = nullptr;
    // The widget each touch began on; null once it is gone.
    QMap<int, QObject*> m_TouchTargets;
};

}  // namespace ORVANE

#endif
