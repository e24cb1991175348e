// The Dante Domain Manager login page: the server's IPv4 address, the user
// name and the masked password as the static setup keeps them, "Keep me
// logged in", "Log In" (a login request of the stored login, its password
// still encrypted) and "Log Out" (after a confirmation). A box opens the
// domain-manager keyboard, which edits all three. While logged in or with a
// request pending only "Log Out" is usable. The clear password is never
// drawn or logged. GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGDANTEDOMAINMANAGER_H
#define ORVANEGUI_SETTING_VIEW_SETTINGDANTEDOMAINMANAGER_H

#include <stdint.h>

#include <QString>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"
#include "vsock/IPv4Address.h"

class QLineEdit;

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class View_SettingDanteDomainManager : public View_AbstractSetting {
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
        SLOT_LOGIN_ACTION = 7,
        SLOT_COUNT = 8,
    };
    enum Tag : unsigned int {
        TAG_ADDRESS_LABEL = 3,
        TAG_SERVER = 6,
        TAG_LOGIN_NAME = 7,
        TAG_PASSWORD = 8,
        TAG_KEEP_LOGGED_IN = 9,
        TAG_LOG_OUT = 10,
        TAG_LOG_IN = 11,
    };
    static constexpr int kTextWidth = 255;

    View_SettingDanteDomainManager(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingDanteDomainManager() override;

    kerr_t eventRefresh() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

    Q_INVOKABLE void onLogout();
    kerr_t onReleaseCancelButton();
    void checkDDMKind();
    void updateAddressType();
    void updateIPAddress();
    void updateLoginName();
    void updateLoginState();
    bool isLoggedOut() const { return m_LoginState != 2; }
    bool isLoginReady() const { return modelValueUInt(SLOT_LOGIN_ACTION) == 0; }
    static QString encryptPassword(const QString& text);
    static QString decryptPassword(const QString& text);

    // What the three boxes show.
    QString serverText() const;
    QString loginNameText() const;
    QString passwordText() const;

public slots:
    void pressedButton(UIWidgets::PAButton* pButton);
    void releasedButton(UIWidgets::PAButton* pButton);
    void paintButtonServer(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintButtonLoginName(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintButtonPassword(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

private:
    void paintBox(UIWidgets::PAWidget* widget, const QString& text);
    void logIn();

    UIWidgets::PAButton* m_Server = nullptr;
    UIWidgets::PAButton* m_LoginNameBox = nullptr;
    UIWidgets::PAButton* m_PasswordBox = nullptr;
    UIWidgets::PAButton* m_LogOut = nullptr;
    UIWidgets::PAButton* m_LogIn = nullptr;
    UIWidgets::PAButton* m_KeepLoggedIn = nullptr;
    uint32_t m_LoginState = 0;
    uint32_t m_AddressType = 1;
    QString m_LoginName;
    OSSUPPORT::IPv4Address m_IPAddress;
    QLineEdit* m_PasswordEdit = nullptr;
};

}  // namespace ORVANE

#endif
