/*
 * Runs the base view's own step first in the open, refresh, close and notification events and adds
 * the menu housekeeping after it. Opening and closing stop at a negative result, so a failed step
 * posts no request to close the context menu. The two focus setters first ask
 * isCurrentFocusedView, which reaches the console root through a cast of the GUI system; without
 * that root they move no focus.
 */
#include "OrvaneGUI/OrvaneView.h"

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "UI/GUIWidget/gui_PASlider2.h"


namespace ORVANE {

using UIWidgets::ERR;
using UIWidgets::RES_NONE;

OrvaneView::OrvaneView(UIWidgets::ViewInfo& info, QWidget* parent) : View(info, parent) {
    (void)m_ContextMenu.deleteItems();
}

OrvaneView::~OrvaneView() { (void)m_ContextMenu.deleteItems(); }

OrvaneGUISystem* OrvaneView::orvaneGUISystem() const {
    // The cast gives null when the GUI system is of another class, so the callers here test the
    // result before use.
    return dynamic_cast<OrvaneGUISystem*>(&getGUISystem());
}

// Posted: the menu layer closes from the event loop, after this request;
// without the layer the request fails there, quietly.
kerr_t OrvaneView::closeContextMenu() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerContextMenu"), QString(), true);
    // Success is reported whatever the request's own result was, so opening and closing cannot
    // fail because of the menu.
    return RES_NONE;
}

kerr_t OrvaneView::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View::eventOpen(rect, options);
    if (r < 0) return r;
    return closeContextMenu();
}

kerr_t OrvaneView::eventRefresh() {
    const kerr_t r = View::eventRefresh();
    return r < 0 ? r : RES_NONE;
}

kerr_t OrvaneView::eventClose() {
    const kerr_t r = View::eventClose();
    if (r < 0) return r;
    return closeContextMenu();
}

kerr_t OrvaneView::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View::eventNotification(options);
    // A missing key gives an invalid QVariant, which equals neither string, so such a notification
    // leaves the menus as they are.
    const QVariant type = options.value(QStringLiteral("_NotificationType"));
    if (type == QVariant(QStringLiteral("_Recalled")) || type == QVariant(QStringLiteral("_ProjectChanged"))) {
        for (Widget_PopupMenu* menu : findChildren<Widget_PopupMenu*>()) menu->hide();
    }
    // A failed base step does not keep the menus from being hidden; its result still goes to the
    // caller.
    return r;
}

kerr_t OrvaneView::refreshContextMenu() {
    if (OrvaneGUISystem* root = orvaneGUISystem()) return root->refreshContextMenu();
    return ERR;
}

kerr_t OrvaneView::getBookmarkTitle(QString& out) const {
    out = objectName();
    return RES_NONE;
}

kerr_t OrvaneView::getBookmarkOptions(QMap<QString, QVariant>&) const { return RES_NONE; }

bool OrvaneView::isCurrentFocusedView() const {
    const OrvaneGUISystem* root = orvaneGUISystem();
    if (root == nullptr) return false;
    const OrvaneView* focus = root->currentFocusView();
    // Names are compared, not pointers, so another instance with the same name counts as focused
    // too.
    return focus != nullptr && focus->viewInfo().viewName() == viewInfo().viewName();
}

kerr_t OrvaneView::setDefaultFocus() {
    if (!isCurrentFocusedView()) return ERR;
    UIWidgets::PASlider2* chosen = nullptr;
    QPoint chosenAt;
    for (UIWidgets::PASlider2* slider : findChildren<UIWidgets::PASlider2*>()) {
        if (!slider->isVisible() || !slider->isEnabled()) continue;
        // Sliders may have different parents; mapping into this view makes their corners
        // comparable.
        const QPoint at = slider->mapTo(this, QPoint(0, 0));
        // With a slider at (100, 50) chosen, one at (40, 50) is passed over because its y is
        // equal, while one at (40, 20) takes its place.
        if (chosen == nullptr || (at.x() < chosenAt.x() && at.y() < chosenAt.y())) {
            chosen = slider;
            chosenAt = at;
        }
    }
    if (chosen == nullptr) return ERR;
    chosen->setFocus(Qt::OtherFocusReason);
    return RES_NONE;
}

kerr_t OrvaneView::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return ERR;
    widget.setFocus(Qt::OtherFocusReason);
    return RES_NONE;
}

unsigned int OrvaneView::getModuleType() const {
    return OrvaneGUIHelper::getModuleType(viewInfo().viewName(), QMap<QString, QVariant>());
}

QWidget* OrvaneView::getApplicationFocusWidget() const {
    if (const OrvaneGUISystem* root = orvaneGUISystem()) return root->getFocusedWidget();
    return nullptr;
}

}  // namespace ORVANE
