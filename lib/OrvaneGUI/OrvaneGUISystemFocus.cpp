// Which console view holds the panel focus, and which of its controls gets
// the keyboard and encoder focus when it takes it.
#include <QApplication>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

namespace {

// The view the focus search names, when it is a console view.
OrvaneView* focusCandidate(const OrvaneGUISystem& root) {
    QString name;
    if (!root.findCurrentFocusView(name)) return nullptr;
    UIWidgets::ViewHolder* holder = root.viewHolder(name);
    return holder != nullptr ? qobject_cast<OrvaneView*>(holder->instance()) : nullptr;
}

OrvaneView* ancestorView(QWidget* widget) {
    for (QWidget* w = widget; w != nullptr; w = w->parentWidget())
        if (OrvaneView* view = qobject_cast<OrvaneView*>(w)) return view;
    return nullptr;
}

}  // namespace

kerr_t OrvaneGUISystem::updateFocus() {
    OrvaneView* view = focusCandidate(*this);
    if (view == nullptr) {
        m_CurrentFocusView = nullptr;
        return KERR_FAIL;
    }
    if (view == m_CurrentFocusView) return 0;
    m_CurrentFocusView = view;

    // The view that had the focus remembers its control for its next turn.
    if (QWidget* focused = getFocusedWidget()) {
        if (OrvaneView* owner = ancestorView(focused)) {
            owner->viewInfo().setLastFocusedWidgetName(focused->objectName());
            focused->window()->clearFocus();
            focused->clearFocus();
        }
    }

    const QString& remembered = view->viewInfo().lastFocusedWidgetName();
    UIWidgets::PAWidget* widget =
        remembered.isEmpty() ? nullptr : view->findChild<UIWidgets::PAWidget*>(remembered);
    const kerr_t r = widget != nullptr ? view->updateFocus(*widget) : view->setDefaultFocus();
    if (r == (kerr_t)0x80000000) {
        m_CurrentFocusView = nullptr;
        return KERR_FAIL;
    }
    return 0;
}

}  // namespace ORVANE
