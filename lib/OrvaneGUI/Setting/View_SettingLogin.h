// The login page: one large button per account (the administrator and the
// guest) to switch to, with the password entry where the account has a
// password, and "Console Lock" and "User Account" below. Opened with
// "_StartUpLogin" (its presence) it only lets the user pick an account.
// GUI thread only.
#ifndef ORVANEGUI_SETTING_VIEW_SETTINGLOGIN_H
#define ORVANEGUI_SETTING_VIEW_SETTINGLOGIN_H

#include <QPaintEvent>

#include "OrvaneGUI/Setting/View_AbstractSetting.h"

namespace UIWidgets {
class PAButton;
}

namespace ORVANE {

class Widget_UserAccountButton;

class View_SettingLogin : public View_AbstractSetting {
    Q_OBJECT
public:
    enum Tag : unsigned int { TAG_CONSOLE_LOCK = 1, TAG_USER_ACCOUNT = 2, TAG_ACCOUNT_BASE = 4 };
    enum SlotEnum : unsigned int { SLOT_CURRENT_USER = 0, SLOT_PASSWORD = 1 };
    static constexpr int kLoginTab = 7;
    // The accounts this platform has: the administrator and the guest.
    static constexpr unsigned int kAccountCount = 2;
    static constexpr unsigned int kNoUser = 0x80000000;

    View_SettingLogin(UIWidgets::ViewInfo& info, QWidget* parent);
    ~View_SettingLogin() override;

    kerr_t eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) override;
    kerr_t eventRefresh() override;
    kerr_t eventClose() override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;
    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t setDefaultFocus() override;
    kerr_t updateFocus(QWidget& widget) override;

    bool hasCurUserPassword() const;
    bool isStartUpLogin() const { return m_StartUp; }
    // The logged-in account, kNoUser without the parameter.
    unsigned int currentUser() const;
    Widget_UserAccountButton* accountButton(unsigned int account) const;

public slots:
    void onReleasedUserButton(UIWidgets::PAButton* pButton);
    void pressButton(UIWidgets::PAButton* pButton);
    void paintButton(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void close(UIWidgets::PAButton* pButton) override;

private:
    // The keyboards and pages take an account index: none above the last
    // account goes out (a missing current-user parameter gives none).
    bool openForAccount(const char* view, unsigned int account, UIWidgets::ViewOptions options);

    bool m_StartUp = false;
};

}  // namespace ORVANE

#endif
