// The page for the Dante network's login into a Dante Domain Manager: the
// manager's IPv4 address on the numeric pad, the user name and the password
// on the full keyboard. OK stores them into the static setup (the page does
// not log in); the server name and "keep me logged in" stay as stored. The
// password is stored only as the encryptor's text, never as typed. The page
// closes when the domain kind stops being 1. Slides in over
// "LayerIncoming". GUI thread only.
#ifndef ORVANEGUI_KEYBOARD_VIEW_KEYBOARDDANTEDOMAINMANAGER_H
#define ORVANEGUI_KEYBOARD_VIEW_KEYBOARDDANTEDOMAINMANAGER_H

#include <stdint.h>

#include "OrvaneGUI/View_AbstractIncoming.h"

class QKeyEvent;
class QRegExpValidator;

namespace UIWidgets {
class PAButton;
class PALabel;
}  // namespace UIWidgets

namespace ORVANE {

class Widget_LineEdit;
class Widget_LineEditIPAddress;
class Widget_SoftKeyboard;

class View_KeyboardDanteDomainManager : public View_AbstractIncoming {
    Q_OBJECT
public:
    enum Slot : unsigned int {
        SLOT_ADDRESS_TYPE = 0,
        SLOT_SERVER_NAME = 1,
        SLOT_IPV4_ADDRESS = 2,
        SLOT_LOGIN_NAME = 3,
        SLOT_PASSWORD = 4,
        SLOT_LOGIN_STATE = 5,
        SLOT_KIND = 6,
    };
    enum : unsigned int { TAG_CAPTION = 100, TAG_PASSWORD_VIEW = 105 };
    static const char kPrintableKeyMask[];
    static const char kDigitKeyMask[];
    static const char kPasswordPattern[];
    static const char kKeepMeLoggedIn[];

    View_KeyboardDanteDomainManager(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_KeyboardDanteDomainManager() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;
    // 0x80000000 and open when the store is refused, or when a typed
    // password gets no encrypted text (the rest is stored then).
    kerr_t onDone() override;

    kerr_t updateAddress();
    QString encryptPassword(const QString& text) const;
    QString decryptPassword(const QString& text) const;

    Widget_LineEdit* serverNameEdit() const { return m_ServerName; }
    Widget_LineEdit* userNameEdit() const { return m_UserName; }
    Widget_LineEdit* passwordEdit() const { return m_Password; }
    Widget_LineEditIPAddress* addressEdit() const { return m_Address; }
    UIWidgets::PAButton* passwordViewButton() const { return m_PasswordView; }
    Widget_SoftKeyboard* fullKeyboard() const { return m_FullKeyboard; }
    Widget_SoftKeyboard* numericKeyboard() const { return m_NumericKeyboard; }
    bool isRevealAllowed() const { return m_RevealAllowed; }

public slots:
    void shiftStateChanged(bool shift);
    void keyPressLineEdit(ORVANE::Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent);
    void keyPressLineEditIpAddress(ORVANE::Widget_LineEditIPAddress* pLineEdit, QKeyEvent* pKeyEvent);
    void onFocusInLineEdit(ORVANE::Widget_LineEdit* pLineEdit);
    void onFocusInLineEditIPAddress(ORVANE::Widget_LineEditIPAddress* pLineEdit);
    void releaseButtonPasswordView(UIWidgets::PAButton* pButton);
    void onTextChanged(QString text);

protected:
    bool focusNextPrevChild(bool next) override;

private:
    kerr_t setLineEditWidget(Widget_LineEdit* edit, unsigned int slot, bool password);
    Widget_LineEdit* createEdit(const QRect& rect);
    void showKeyboard(bool numeric);
    void focusAddressLine();

    Widget_LineEdit* m_ServerName = nullptr;
    Widget_LineEdit* m_UserName = nullptr;
    Widget_LineEdit* m_Password = nullptr;
    Widget_LineEditIPAddress* m_Address = nullptr;
    UIWidgets::PAButton* m_PasswordView = nullptr;
    Widget_SoftKeyboard* m_FullKeyboard = nullptr;
    Widget_SoftKeyboard* m_NumericKeyboard = nullptr;
    QRegExpValidator* m_PasswordValidator = nullptr;
    int32_t m_AddressType = 1;
    bool m_RevealAllowed = false;
};

}  // namespace ORVANE

#endif
