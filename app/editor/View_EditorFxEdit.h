// The two effect-rack keys of the editor surface. Each stands for the
// console's effect-edit panel key of its unit: press and release go to the
// GUI root at once, which opens or closes the unit's effect page. The GUI
// root lights the key of the unit whose page is open.
//
// GUI thread only.
#ifndef APP_EDITOR_VIEW_EDITORFXEDIT_H
#define APP_EDITOR_VIEW_EDITORFXEDIT_H

#include <stdint.h>

#include "View_EditorSurfacePanel.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_EditorFxButton;

class View_EditorFxEdit : public View_EditorSurfacePanel {
    Q_OBJECT
public:
    static constexpr unsigned int kUnits = 2;
    // The effect-edit key of unit n is kFxEditKey + n.
    static constexpr uint32_t kFxEditKey = 0x200;

    View_EditorFxEdit(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_EditorFxEdit() override;


    // 0, or 0x80000000 (nothing changed) for a unit without key.
    kerr_t setFxEditStatus(unsigned int index, bool on);
    Widget_EditorFxButton* key(unsigned int index) const;

public slots:
    void pressedFxButtonEvent(UIWidgets::PAButton* button);
    void releasedFxButtonEvent(UIWidgets::PAButton* button);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void sendKey(UIWidgets::PAButton* button, QEvent::Type type);
};

}  // namespace ORVANE

#endif
