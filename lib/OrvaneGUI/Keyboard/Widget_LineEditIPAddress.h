// The entry field of a dotted IPv4 address: four octet fields side by side
// in one framed box with the dots painted between them and an optional
// CLEAR button. Each octet takes a number from 0 to 255; the period and the
// arrow keys move between the octets, so an address can be typed in one go
// on the numeric pad. Signals and slots as the line edit's. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_WIDGET_LINEEDITIPADDRESS_H
#define ORVANEGUI_KEYBOARD_WIDGET_LINEEDITIPADDRESS_H

#include <vector>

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

class Widget_LineEditIPAddress : public UIWidgets::PAWidget {
    Q_OBJECT
public:
    enum : unsigned int { TAG_OCTET = 101, TAG_CLEAR = 105 };
    static constexpr int kOctetWidth = 40;
    static constexpr int kOctetHeight = 25;
    static constexpr int kOctetStep = 45;

    Widget_LineEditIPAddress(QWidget* parent, QRect rect, unsigned int font, bool clearButton);
    ~Widget_LineEditIPAddress() override;

    // Four dot-separated parts each fill their octet (a part that is no
    // number up to 255 gives "0"); any other count gives four "0"; 0.
    kerr_t setText(QString address);
    // The octets joined by ".", an empty one read as "0".
    QString text() const;
    // No octet is empty.
    bool isValid() const;
    kerr_t setFont(unsigned int font);
    kerr_t setTextColor(QColor color);
    kerr_t setInputMask(QString mask);
    kerr_t setMaxLength(int length);
    kerr_t setValidator(const QValidator* validator);
    kerr_t setEchoMode(QLineEdit::EchoMode mode);
    kerr_t setSelection(int start, int length);
    QLineEdit::EchoMode echoMode() const;
    kerr_t setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_ReadOnly; }
    bool hasFocusChildren() const;
    kerr_t showPopupEditMenu(UIWidgets::PALineEdit* edit, QPoint point, Widget_PopupEditMenu::EditMenuType type);

    const std::vector<UIWidgets::PALineEdit*>& octets() const { return m_Octets; }
    UIWidgets::PAButton* clearButton() const { return m_Clear; }
    Widget_PopupEditMenu* popupMenu() const { return m_Menu.data(); }

    bool popupMenuAvailable = true;

signals:
    void selected();
    void pressed(ORVANE::Widget_LineEditIPAddress* lineEdit);
    void released(ORVANE::Widget_LineEditIPAddress* lineEdit);
    void keyPress(ORVANE::Widget_LineEditIPAddress* lineEdit, QKeyEvent* event);
    void textChanged(QString text);
    void focusIn(ORVANE::Widget_LineEditIPAddress* lineEdit);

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
    std::vector<UIWidgets::PALineEdit*> m_Octets;
    UIWidgets::PAButton* m_Clear = nullptr;
    QPointer<Widget_PopupEditMenu> m_Menu;
    QColor m_TextColor;
    unsigned int m_Font = 0;
};

}  // namespace ORVANE

#endif
