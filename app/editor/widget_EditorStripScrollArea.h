// The scroll area of the editor's strip rows: a drag released near where the
// pointer last was ends in place, so that a slow drag is not flung on or
// snapped to the next page.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORSTRIPSCROLLAREA_H
#define APP_EDITOR_WIDGET_EDITORSTRIPSCROLLAREA_H

#include "UI/GUIWidget/gui_PAScrollArea.h"

namespace ORVANE {

class widget_EditorStripScrollArea : public UIWidgets::PAScrollArea {
    Q_OBJECT
public:
    // A release within this many pixels of the last position ends in place.
    static constexpr int kStillDistance = 50;

    explicit widget_EditorStripScrollArea(QWidget* parent = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
};

}  // namespace ORVANE

#endif
