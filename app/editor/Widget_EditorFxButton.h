// The effect-edit key of one effect-rack unit on the editor surface. A click
// only reports (the hosting view imitates the console's panel key); the key
// is lit by its view while the unit's edit page is open. It shows the name of
// the unit's effect bus, or "FX n" while that is empty.
//
// GUI thread only.
#ifndef APP_EDITOR_WIDGET_EDITORFXBUTTON_H
#define APP_EDITOR_WIDGET_EDITORFXBUTTON_H

#include <QString>

#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_EditorFxButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    // index: the rack unit from 0.
    Widget_EditorFxButton(QWidget* parent, unsigned int index);
    ~Widget_EditorFxButton() override;

    unsigned int index() const { return m_Index; }
    QString fxName() const;
    QString text() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    unsigned int m_Index;
};

}  // namespace ORVANE

#endif
