// The editable text field inside the entry screens' line edits: a PALineEdit
// with a transparent ground and, in the editor, the desktop context menu
// (undo, redo, cut, copy, paste, delete, select all) that the editor's
// graphics view opens on a right click. The field keeps its focus state
// while the menu is open. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_WIDGET_ORVANELINEEDIT_H
#define ORVANEGUI_KEYBOARD_WIDGET_ORVANELINEEDIT_H

#include <QPoint>

#include "UI/GUIWidget/gui_PALineEdit.h"

class QMenu;

namespace ORVANE {

class Widget_OrvaneLineEdit : public UIWidgets::PALineEdit {
    Q_OBJECT
public:
    explicit Widget_OrvaneLineEdit(QWidget* parent);
    ~Widget_OrvaneLineEdit() override;

    // True while the context menu is open, else the widget's own focus.
    bool hasFocus() const;
    bool isContextMenuVisible() const;
    // A new menu owned by the caller; null when it cannot be made.
    QMenu* createContextMenu(QWidget* parent);
    // Runs the menu modally at globalPos; false when it cannot be made.
    bool execContextMenu(QWidget* parent, QPoint globalPos);
    // The menu while execContextMenu runs, else null.
    QMenu* contextMenu() const { return m_ContextMenu; }

public slots:
    void deleteSelectedText();

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    QMenu* m_ContextMenu = nullptr;
};

}  // namespace ORVANE

#endif
