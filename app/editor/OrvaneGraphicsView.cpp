/*
 * Routes input from a graphics view to the widgets of a surface embedded through a proxy.
 * viewportEvent() sorts the events: mouse events are copied to the view under the pointer and then
 * also take the normal route, touch points go to the widget each was pressed on, and a context
 * menu request is tried on line edits first. Targets are found with toScene() and then
 * childAtScene(), which finds nothing while no proxy widget is set. Touch targets are remembered
 * from press to release.
 */
#include "OrvaneGraphicsView.h"

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QGraphicsProxyWidget>
#include <QMouseEvent>
#include <QTouchEvent>

#include <cmath>

#include "OrvaneClientGUI.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

namespace {
// Halves away from zero.
int roundHalfAway(qreal v) { return static_cast<int>(std::round(v)); }
}  // namespace

OrvaneGraphicsView::OrvaneGraphicsView(QWidget* parent) : QGraphicsView(parent) {}

OrvaneGraphicsView::~OrvaneGraphicsView() = default;

QPoint OrvaneGraphicsView::toScene(const QPointF& viewportPos) const {
    // mapToScene() takes whole pixels here, so rounding happens both before and after the mapping;
    // 10.5 becomes 11 and -10.5 becomes -11.
    const QPointF scene = mapToScene(QPoint(roundHalfAway(viewportPos.x()), roundHalfAway(viewportPos.y())));
    return QPoint(roundHalfAway(scene.x()), roundHalfAway(scene.y()));
}

QWidget* OrvaneGraphicsView::childAtScene(const QPoint& scenePos) const {
    if (m_Proxy == nullptr || m_Proxy->widget() == nullptr) return nullptr;
    const QPointF local = m_Proxy->mapFromScene(QPointF(scenePos));
    // childAt() gives the innermost visible child, or null where the surface has none.
    return m_Proxy->widget()->childAt(QPoint(roundHalfAway(local.x()), roundHalfAway(local.y())));
}

bool OrvaneGraphicsView::viewportEvent(QEvent* e) {
    switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        mouseEventProc(e);
        break;
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TouchCancel: {
        const bool delivered = touchEventProc(e);
        const bool handled = QGraphicsView::viewportEvent(e);
        // The viewport keeps the touch sequence (its updates and end) when a
        // widget of the surface took part of it.
        if (delivered) e->accept();
        return handled || delivered;
    }
    case QEvent::ContextMenu:
        if (contextMenuEventProc(static_cast<QContextMenuEvent*>(e))) return true;
        break;
    default:
        break;
    }
    return QGraphicsView::viewportEvent(e);
}

void OrvaneGraphicsView::mouseEventProc(QEvent* e) {
    QMouseEvent* m = static_cast<QMouseEvent*>(e);
    const QPoint scene = toScene(m->localPos());
    UIWidgets::View* view = qobject_cast<UIWidgets::View*>(childAtScene(scene));
    // Only a view that is itself the innermost widget gets a copy; a hit on some other widget
    // inside a view ends here.
    if (view == nullptr) return;
    // The view gets the event in its own coordinates; sent, not spontaneous.
    const QPointF local = view->mapFrom(m_Proxy->widget(), m_Proxy->mapFromScene(QPointF(scene)).toPoint());
    QMouseEvent copy(m->type(), local, m->windowPos(), m->screenPos(), m->button(), m->buttons(), m->modifiers(),
                     m->source());
    // The constructor takes no timestamp, so it is carried over separately.
    copy.setTimestamp(m->timestamp());
    (void)QCoreApplication::sendEvent(view, &copy);
}

bool OrvaneGraphicsView::touchEventProc(QEvent* e) {
    bool delivered = false;
    QTouchEvent* touch = static_cast<QTouchEvent*>(e);
    QList<QTouchEvent::TouchPoint> mapped = touch->touchPoints();
    for (QTouchEvent::TouchPoint& p : mapped) {
        const QPoint scene = toScene(p.pos());
        // Both positions become scene coordinates; they are not converted to the receiving
        // widget's own.
        p.setPos(scene);
        p.setScenePos(scene);
    }
    for (const QTouchEvent::TouchPoint& p : mapped) {
        // Read before the release case removes the entry, so the release still reaches the widget
        // of the press.
        QObject* target = m_TouchTargets.value(p.id(), nullptr);
        QEvent::Type type;
        switch (p.state()) {
        case Qt::TouchPointPressed: {
            type = QEvent::TouchBegin;
            target = childAtScene(p.pos().toPoint());
            if (target != nullptr) {
                m_TouchTargets.insert(p.id(), target);
                // Unique, so that a widget pressed many times is connected just once.
                connect(target, &QObject::destroyed, this, &OrvaneGraphicsView::destroyedTarget,
                        Qt::UniqueConnection);
            }
            break;
        }
        case Qt::TouchPointMoved:
            type = QEvent::TouchUpdate;
            break;
        case Qt::TouchPointReleased:
            type = QEvent::TouchEnd;
            m_TouchTargets.remove(p.id());
            break;
        default:
            // A stationary point sends no event of its own, but stays in the list that the other
            // points' events carry.
            continue;
        }
        if (target == nullptr) continue;
        QTouchEvent ev(type, nullptr, Qt::NoModifier, p.state(), mapped);
        ev.setTimestamp(touch->timestamp());
        ev.setTarget(target);
        ev.setAccepted(true);
        (void)QCoreApplication::sendEvent(target, &ev);
        delivered = true;
    }
    return delivered;
}

bool OrvaneGraphicsView::contextMenuEventProc(QContextMenuEvent* e) {
    if (e == nullptr) return false;
    QWidget* under = childAtScene(toScene(QPointF(e->pos())));
    // The parent of the hit widget is tested, so the hit must be a direct child of the field.
    Widget_OrvaneLineEdit* field = under != nullptr ? qobject_cast<Widget_OrvaneLineEdit*>(under->parentWidget()) : nullptr;
    if (field == nullptr) return false;
    OrvaneClientGUI* gui = nullptr;
    if (QCoreApplication* app = QCoreApplication::instance()) {
        // The name alone does not settle the class, so the cast picks the first match of the right
        // one. With none, gui stays null and the menu runs without the pause.
        for (QObject* o : app->findChildren<QObject*>(QStringLiteral("GUISystem"), Qt::FindDirectChildrenOnly))
            if ((gui = qobject_cast<OrvaneClientGUI*>(o)) != nullptr) break;
    }
    // The console part stays still (and lets the menu have its keys) while
    // the modal menu runs.
    if (gui != nullptr) (void)gui->setOrvaneEnable(false, false);
    (void)field->execContextMenu(parentWidget(), e->globalPos());
    if (gui != nullptr) (void)gui->setOrvaneEnable(true, false);
    return true;
}

void OrvaneGraphicsView::destroyedTarget(QObject* target) {
    // The whole map is searched, as several touch points may share a target. Their entries stay
    // with null, so later updates are skipped instead of reaching a deleted widget.
    for (auto it = m_TouchTargets.begin(); it != m_TouchTargets.end(); ++it)
        if (it.value() == target) it.value() = nullptr;
}

}  // namespace ORVANE
