// The touch edit menu of a line edit on the console screens: a bar of COPY,
// CUT and PASTE opened just above the field after a drag over its text or a
// long press, with a nozzle under the button nearest the touch. A choice
// acts on the field through the clipboard and closes the menu; a touch
// anywhere else on the view closes it too. A local popup of its view,
// hidden with the pull-down menus when a view opens above its own.
#ifndef ORVANEGUI_KEYBOARD_WIDGET_POPUPEDITMENU_H
#define ORVANEGUI_KEYBOARD_WIDGET_POPUPEDITMENU_H

#include <QPoint>
#include <QPointer>
#include <QRect>

#include "UI/GUISystem/gui_View.h"

class QPainter;

namespace UIWidgets {
class PAButton;
class PALineEdit;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_PopupEditMenu : public UIWidgets::LocalPopup {
    Q_OBJECT
public:
    // Selection: after a drag over the text; Insertion: after a long press.
    enum EditMenuType : int { Selection = 0, Insertion = 1 };
    enum NozzleType : int { NozzleBottom = 3 };
    enum : unsigned int { TAG_COPY = 1, TAG_CUT = 2, TAG_PASTE = 3 };
    static constexpr int kBarWidth = 228;
    static constexpr int kBarHeight = 62;

    // The nozzle points at point (view coordinates). Created hidden.
    Widget_PopupEditMenu(UIWidgets::View& view, QPoint point, UIWidgets::PALineEdit* edit, EditMenuType type,
                         NozzleType nozzle);
    ~Widget_PopupEditMenu() override;

    // 0, or 0x80000000 without a bar.
    kerr_t setBaseWidgetGeomtry(const QRect& rect);
    // 0, or 0x80000000 when no button carries the nozzle.
    kerr_t drawNozzle(QPainter& painter);

    // What the line edits do on a hold or drag once they allow a menu: the
    // owner's parent must be a PAWidget (else 0x80000000) and a view (else
    // 0, no menu). The menu replaces `shown` (the old one is deleted), sits
    // above the owner at the touch and is kept inside the view; 0.
    static kerr_t openAbove(QWidget& owner, UIWidgets::PALineEdit& edit, QPoint point, EditMenuType type,
                            QPointer<Widget_PopupEditMenu>& shown);

    UIWidgets::PAWidget* base() const { return m_Base; }
    // 1 left (COPY), 2 centre (CUT), 3 right (PASTE).
    int nozzlePosition() const { return m_NozzlePosition; }
    NozzleType nozzleType() const { return m_NozzleType; }
    UIWidgets::PAButton* button(unsigned int tag) const;

signals:
    void selected();

public slots:
    void releaseButton(UIWidgets::PAButton* pButton);
    void menuMouseEvent(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed);
    void menuPaintEvent(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    UIWidgets::PAWidget* m_Base = nullptr;
    NozzleType m_NozzleType;
    int m_NozzlePosition = 2;
    UIWidgets::PALineEdit* m_Edit = nullptr;
};

}  // namespace ORVANE

#endif
