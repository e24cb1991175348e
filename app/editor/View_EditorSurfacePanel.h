// What the editor surface's small key panels share: the size of their layer,
// a place of their own in the surface that every opening restores (the GUI
// root moves them on resize), and the base handlers' failures passed on.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORSURFACEPANEL_H
#define APP_EDITOR_VIEW_EDITORSURFACEPANEL_H

#include <QPoint>

#include "UI/GUISystem/gui_View.h"

namespace ORVANE {

class View_EditorSurfacePanel : public UIWidgets::View {
    Q_OBJECT
public:
    View_EditorSurfacePanel(UIWidgets::ViewInfo& info, QWidget* parent, const char* objectName, QPoint place);
    ~View_EditorSurfacePanel() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventClose() override;
    kerr_t eventRefresh() override;

    QPoint place() const { return m_Place; }

private:
    const QPoint m_Place;
};

}  // namespace ORVANE

#endif
