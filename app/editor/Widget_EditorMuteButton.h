// The key of one mute group on the editor surface: each click toggles the
// group's mute master at the release and the key lights with it; it shows the
// group's name, or "MUTE n" while the name is empty.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORMUTEBUTTON_H
#define APP_EDITOR_WIDGET_EDITORMUTEBUTTON_H

#include <QString>

#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_EditorMuteButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_ON = 0, SLOT_NAME = 1 };

    // index: the group from 0.
    Widget_EditorMuteButton(QWidget* parent, unsigned int index);
    ~Widget_EditorMuteButton() override;

    unsigned int index() const { return m_Index; }
    QString groupName() const;
    // What the key shows: the name or its fallback.
    QString text() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int m_Index;
};

}  // namespace ORVANE

#endif
