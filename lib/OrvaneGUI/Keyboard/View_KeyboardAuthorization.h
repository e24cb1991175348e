// The password page of the console's user accounts: asks for one account's
// password and then logs the account in (at start-up or from the login
// page), locks the console or unlocks it, as its opener chose by "_Mode". An
// account without password passes at once, unseen. Accounts: 0 the
// administrator, 1 the guest, 2 and above user accounts. Slides in over
// "LayerIncoming"; the instance is kept, so account and mode stay from one
// opening to the next. GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDAUTHORIZATION_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDAUTHORIZATION_H

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace ORVANE {

class Widget_LineEdit;
class Widget_SoftKeyboard;

class View_KeyboardAuthorization : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum AuthorizationMode : unsigned int {
        ModeStartupLogin = 0,
        ModeLogin = 1,
        ModeConsoleLock = 2,
        ModeUnlock = 3,
    };
    enum Slot : unsigned int { SLOT_USER_NAME = 0, SLOT_PASSWORD = 1, SLOT_CURRENT_USER = 2 };
    enum : int { kPasswordLength = 8 };
    static const char kUnlockMessage[];

    View_KeyboardAuthorization(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardAuthorization() override;

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    kerr_t onCancel() override;
    kerr_t onDone() override;
    // In unlock mode, a close that leaves the console locked opens the lock
    // screen again.
    kerr_t eventClose() override;

    bool verifyPassword(const QString& text);
    bool recheckNeedPassword();
    void updateCurUserIndex();

    unsigned int accountIndex() const { return m_AccountIndex; }
    unsigned int mode() const { return m_Mode; }
    bool verification() const { return m_Verification; }
    Widget_LineEdit* passwordEdit() const { return m_Password; }
    Widget_SoftKeyboard* keyboard() const { return m_Keyboard; }
    // The text "LabelMessage" shows now (empty when it shows none).
    QString messageText() const;
    // Whether "UserName" is drawn in the static text box.
    bool userNameBoxed() const { return m_AccountIndex >= 2; }

public slots:
    void softKeyEnter();
    void keyPressLineEdit(ORVANE::Widget_LineEdit* edit, QKeyEvent* event);
    void shiftStateChanged(bool shift);
    void paintEventUserName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintLabelMessage(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    Widget_LineEdit* m_Password = nullptr;
    Widget_SoftKeyboard* m_Keyboard = nullptr;
    unsigned int m_AccountIndex = 0;
    unsigned int m_Mode = ModeStartupLogin;
    bool m_Verification = true;
    // The lock screen was asked back during this opening.
    bool m_LockReopened = false;
    // Between the opening and the close (the slide out comes after it).
    bool m_Open = false;

    kerr_t reopenLock();
    QRegExpValidator* m_Validator = nullptr;
};

}  // namespace ORVANE

#endif
