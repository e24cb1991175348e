// The page that changes one account's password: the old password (unless
// the administrator sets a user account's), the new one and the new one
// again. Stores the same form the password page checks: empty for no
// password, else the Base64 text of the MD5 digest. Slides in over
// "LayerIncoming"; finishes only by its OK button. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUSERPASSWORD_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDUSERPASSWORD_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PABase;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_FocusableLabel;
class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardUserPassword : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int { SLOT_PASSWORD = 0, SLOT_CURRENT_USER = 1 };

    View_KeyboardUserPassword(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardUserPassword() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onDone() override;

    bool verifyOldPassword(const QString& text);
    // Password settings of one edit; 0x80000000 for null.
    kerr_t setPasswordWidget(Widget_LineEdit* edit);

    unsigned int accountIndex() const { return m_AccountIndex; }
    bool asksOldPassword() const { return m_OldPasswordFlag; }
    Widget_LineEdit* oldPasswordEdit() const { return m_OldPassword; }
    Widget_LineEdit* newPasswordEdit() const { return m_NewPassword; }
    Widget_LineEdit* verifyPasswordEdit() const { return m_VerifyPassword; }
    Widget_FocusableLabel* userNameLabel() const { return m_UserName; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }

public slots:
    void keyPressLineEdit(ORVANE::Widget_LineEdit* edit, QKeyEvent* event);
    void shiftStateChanged(bool shift);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    Widget_LineEdit* createPasswordEdit(const char* name, const QRect& rect);

    UIWidgets::PALabel* m_OldPasswordLabel = nullptr;
    UIWidgets::PABase* m_OldPasswordIcon = nullptr;
    Widget_FocusableLabel* m_UserName = nullptr;
    Widget_LineEdit* m_OldPassword = nullptr;
    Widget_LineEdit* m_NewPassword = nullptr;
    Widget_LineEdit* m_VerifyPassword = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    unsigned int m_AccountIndex = 0;
    bool m_OldPasswordFlag = true;
    QRegExpValidator* m_Validator = nullptr;
};

}  // namespace ORVANE

#endif
