/*
 * Runs the life of a view and of the window it stands in. Opening, refreshing and closing are
 * fixed sequences that call overridable event hooks; a negative answer from a hook is a failure,
 * and RES_PENDING from eventOpen or eventClose leaves the last step to a later call of opened() or
 * closed(). A view reaches conditions and components through the GUI system of the Window it sits
 * in, so it must be inside one before it asks. The popup cancels on a press, and the window asks
 * before it closes.
 */
#include "UI/GUISystem/gui_View.h"

#include <QDebug>
#include <QMessageBox>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"
#include "klib/klib_cfg.h"

namespace UIWidgets {

namespace {
const char kViewSource[] = "lib/UI/GUISystem/gui_View";
}

View::View(ViewInfo& info, QWidget* parent) : PAWidget(parent), m_Info(info) {}

// Looked up through window() on each call; a view outside a Window gets the null system after the
// debug break.
IGUISystem& View::getGUISystem() const {
    if (Window* w = qobject_cast<Window*>(window())) return w->guiSystem();
    (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
    return NullGUISystem::getInstance();
}

QVariant View::getCondition(const QString& name, bool* ok) const { return getGUISystem().getCondition(name, ok); }

kerr_t View::getComponent(UIComponents::IUIComponent*& out, const QString& name) const {
    return getGUISystem().getComponent(out, name);
}

kerr_t View::openView(const QRect& rect, const ViewOptions& options) {
    // QRect's right is left + width - 1, so a width of 0 gives right = left - 1 and is refused
    // before any hook runs; 1x1 passes.
    if (rect.left() > rect.right() || rect.top() > rect.bottom()) return ERR_FATAL;
    const kerr_t r = eventOpen(rect, options);
    if (r < 0) {
        (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
        return ERR_FATAL;
    }
    // Refreshed before show(), so the first paint already has current content; a failure returns
    // without showing.
    if (refreshView() < 0) {
        (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
        return ERR_FATAL;
    }
    QWidget::show();
    // A failing eventOpened is only reported: the view is already shown, so the open still counts
    // as done.
    if (r != RES_PENDING && eventOpened() < 0) (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
    return RES_NONE;
}

kerr_t View::refreshView() {
    (void)refreshAddress(true);
    if (eventRefresh() < 0) {
        (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
        return ERR_FATAL;
    }
    return RES_NONE;
}

kerr_t View::closeView() {
    const kerr_t r = eventClose();
    if (r < 0) {
        (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
        return ERR_FATAL;
    }
    // Still closing: the view is not closed until closed() is called, yet the request itself
    // succeeded.
    if (r == RES_PENDING) return RES_NONE;
    return closed();
}

kerr_t View::notification(const ViewOptions& options) {
    (void)eventNotification(options);
    return RES_NONE;
}

kerr_t View::eventOpen(const QRect&, const ViewOptions&) { return RES_NONE; }
kerr_t View::eventRefresh() { return RES_NONE; }
kerr_t View::eventOpened() { return RES_NONE; }
kerr_t View::eventClose() { return RES_NONE; }
kerr_t View::eventClosed() { return RES_NONE; }
kerr_t View::eventNotification(const ViewOptions&) { return RES_NONE; }

kerr_t View::opened() {
    const kerr_t r = eventOpened();
    if (r < 0) {
        (void)klib_cfg_dbgbrk(kViewSource, __LINE__);
        return RES_NONE;
    }
    return r;
}

kerr_t View::closed() {
    // With delete-on-close set, close() only schedules the deletion, so eventClosed can still run
    // on this object. A refused close skips the hook.
    if (!QWidget::close()) return ERR_IGNORED;
    return eventClosed();
}

kerr_t View::test_checkChildren() {
    const QList<QWidget*> all = findChildren<QWidget*>();
    qDebug().noquote() << "---------- " + objectName() + " ----------";
    int n = 0;
    for (QWidget* w : all) {
        if (w->testAttribute(Qt::WA_OpaquePaintEvent)) continue;
        qDebug() << ++n << ": " << w << " is transparent: " << w->geometry() << ", parent: " << w->parentWidget();
    }
    return RES_NONE;
}

LocalPopup::LocalPopup(View& view, bool shade) : PAWidget(&view), m_Shade(shade) {
    setGeometry(0, 0, view.width(), view.height());
    (void)setOpaquePaint(false);
}

void LocalPopup::mousePressEvent(QMouseEvent*) {
    // Hidden first, so slots connected to canceled() find the popup already gone.
    hide();
    emit canceled();
}

void LocalPopup::paintEvent(QPaintEvent*) {
    if (!m_Shade) return;
    QPainter p(this);
    DrawHelper::fillRect(p, rect(), QColor(0, 0, 0, 192));
}

Window::Window(int width, int height, IGUISystem& guiSystem)
    : QMainWindow(nullptr), m_GUISystem(guiSystem), m_Central(this) {
    setAttribute(Qt::WA_QuitOnClose, true);
    m_Central.setFixedSize(width, height);
    setCentralWidget(&m_Central);
    (void)m_Central.setCollections(guiSystem.modelDataCollection(), guiSystem.expressionCollection());
}

Window::~Window() {
    // The central widget is a member: take it out of the window first so that
    // QMainWindow does not delete it a second time.
    (void)takeCentralWidget();
}

void Window::closeEvent(QCloseEvent* e) {
    const QMessageBox::StandardButton answer =
        QMessageBox::question(this, tr("GUISystem"), tr("Quit this program?"), QMessageBox::Ok | QMessageBox::Cancel,
                              QMessageBox::NoButton);
    if (answer == QMessageBox::Ok)
        e->accept();
    else if (answer == QMessageBox::Cancel)
        e->ignore();
}

}  // namespace UIWidgets
