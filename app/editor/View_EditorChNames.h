// The CH NAMES key of the editor surface: opens the editor's channel-names
// window.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORCHNAMES_H
#define APP_EDITOR_VIEW_EDITORCHNAMES_H

#include "View_EditorSurfacePanel.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_EditorChNames : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    View_EditorChNames(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorChNames() override;


public slots:
    void releasedChNamesButton(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace ORVANE

#endif
