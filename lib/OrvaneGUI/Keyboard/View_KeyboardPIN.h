// The page that sets the four-digit PIN of the mobile-app connections on the
// numeric pad, stored like the account passwords (the Base64 text of the MD5
// digest); an empty entry removes the PIN. The stored PIN is never shown:
// every opening starts empty. Slides in over "LayerIncoming". GUI thread
// only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDPIN_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDPIN_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardPIN : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_PIN = 1 };
    enum : int { kPinLength = 4 };

    View_KeyboardPIN(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardPIN() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    // Writes the stored form of pin; 0, or a negative status when there is
    // no model or the write is refused.
    kerr_t setPIN(QString pin);

    Widget_LineEdit* pinEdit() const { return m_PinEdit; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }

public slots:
    void softKeyEnter();
    void keyPressLineEdit(ORVANE::Widget_LineEdit* edit, QKeyEvent* event);
    void shiftStateChanged(bool shift);

private:
    Widget_LineEdit* m_PinEdit = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    QRegExpValidator* m_Validator = nullptr;
};

}  // namespace ORVANE

#endif
