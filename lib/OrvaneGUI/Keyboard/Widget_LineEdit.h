// The text field of the entry screens: a framed box with its background
// image, the editable field inside it, an optional CLEAR button at its right
// end and the touch edit menu. The field's signals are passed on under the
// line edit's own name, so screens connect to the line edit and never to its
// parts. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_WIDGET_LINEEDIT_H
#define ORVANEGUI_KEYBOARD_WIDGET_LINEEDIT_H

#include <QColor>
#include <QLineEdit>
#include <QPointer>
#include <QRect>

#include "OrvaneGUI/Keyboard/Widget_PopupEditMenu.h"
#include "UI/GUISystem/gui_PAWidget.h"

class QKeyEvent;
class QValidator;

namespace UIWidgets {
class PAButton;
class PALineEdit;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_OrvaneLineEdit;

class Widget_LineEdit : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum : unsigned int { TAG_LINE_EDIT = 101, TAG_CLEAR = 102 };

    Widget_LineEdit(QWidget* parent, QRect rect, unsigned int font, bool clearButton);
    ~Widget_LineEdit() override;

    kerr_t setFont(unsigned int font);
    kerr_t setTextColor(QColor color);
    kerr_t setInputMask(QString mask);
    kerr_t setMaxLength(int length);
    kerr_t setText(QString text);
    // Shows a text the page offers (another entry's, such as the last
    // scene's title) to keep or type over. Typed over whole (every
    // character selected), it leaves the undo history as well: Undo brings
    // back only what was typed in this entry, never the offer. 0.
    kerr_t offerText(QString text);
    void setValidator(const QValidator* validator);
    void setEchoMode(QLineEdit::EchoMode mode);
    kerr_t setSelection(int start, int length);
    kerr_t setIMEEnabled(bool enabled);
    QString text() const;
    QLineEdit::EchoMode echoMode() const;
    kerr_t setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_ReadOnly; }
    bool hasFocusChildren() const;
    kerr_t showPopupEditMenu(UIWidgets::PALineEdit* edit, QPoint point, Widget_PopupEditMenu::EditMenuType type);

    Widget_OrvaneLineEdit* lineEdit() const { return m_Edit; }
    UIWidgets::PAButton* clearButton() const { return m_Clear; }
    Widget_PopupEditMenu* popupMenu() const { return m_Menu.data(); }

    // False: the menu never opens (0x80000000).
    bool popupMenuAvailable = true;
    // False: a hold or drag opens no menu (password fields).
    bool popupMenuEnabled = true;

signals:
    void selected();
    void pressed(ORVANE::Widget_LineEdit* lineEdit);
    void released(ORVANE::Widget_LineEdit* lineEdit);
    void keyPress(ORVANE::Widget_LineEdit* lineEdit, QKeyEvent* event);
    void textChanged(QString text);
    void focusIn(ORVANE::Widget_LineEdit* lineEdit);

public slots:
    void focusEvent(UIWidgets::PAWidget* widget, QFocusEvent& event, bool& returnConsumed);
    void pressedEvent(UIWidgets::PALineEdit* edit);
    void releasedEvent(UIWidgets::PALineEdit* edit);
    void keyPressLineEditEvent(UIWidgets::PALineEdit* edit, QKeyEvent* event);
    void textChangedEvent(QString text);
    void focusInLineEdit(UIWidgets::PALineEdit* edit);
    void focusOutLineEdit(UIWidgets::PALineEdit* edit);
    void holdReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point);
    void dragReleasedEvent(UIWidgets::PALineEdit* edit, QPoint point);
    void releaseButtonClear(UIWidgets::PAButton* button);
    void pressedLineEdit(UIWidgets::PALineEdit* edit);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void repaintParent();

    bool m_ReadOnly = false;
    // The text shown is an offer the user has not touched yet.
    bool m_Offered = false;
    Widget_OrvaneLineEdit* m_Edit = nullptr;
    UIWidgets::PAButton* m_Clear = nullptr;
    QPointer<Widget_PopupEditMenu> m_Menu;
};

// The CLEAR button of the line edits and the address editor, built into
// parent with the tag and placed at the right end, centred vertically.
UIWidgets::PAButton* createClearButton(UIWidgets::PAWidget& parent, unsigned int tag);
// The single-shot delay before a focused field selects its text.
int focusSelectDelayMs();
// A fresh default palette with the text colour in all groups and a
// see-through ground.
void applyTextColor(QWidget& widget, const QColor& color);

}  // namespace ORVANE

#endif
