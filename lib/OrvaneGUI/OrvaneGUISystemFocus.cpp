// Which console view holds the panel focus, and which of its controls gets
// the keyboard and encoder focus when it takes it.
#include <QApplication>

#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneView.h"

namespace ORVANE {

namespace {

// The layers whose top-most shown console view takes the focus, top first.
const char* const kFocusLayers[] = {"LayerLogin",   "LayerConfirmation", "LayerHelp",
                                    "LayerLibrarySub", "LayerLibrary",   "LayerIncoming",
                                    "LayerService", "LayerChView",       "LayerMain"};

// The first layer that shows a registered view decides, console view or
// not: lower layers are not looked at.
OrvaneView* focusCandidate(const OrvaneGUISystem& root) {
    for (const char* name : kFocusLayers) {
        const QString viewName = root.viewLayer(QLatin1String(name)).viewName();
        UIWidgets::ViewHolder* holder = root.viewHolder(viewName);
        if (holder == nullptr) continue;
        return qobject_cast<OrvaneView*>(holder->instance());
    }
    return nullptr;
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
