// One account's button on the login page (224 x 156): the account's icon,
// user name and comment, blinking while the account is the logged-in one.
// Its addresses name the account through "#ACCOUNT". It answers only
// whether the account has a password, never the stored text. GUI thread
// only.
#ifndef ORVANEGUI_SETTING_WIDGET_USERACCOUNTBUTTON_H
#define ORVANEGUI_SETTING_WIDGET_USERACCOUNTBUTTON_H

#include <QTimeLine>

#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

class Widget_UserAccountButton : public UIWidgets::PAButton {
    Q_OBJECT
public:
    enum USER_TYPE : unsigned int { USER_ADMINISTRATOR = 0, USER_GUEST = 1 };
    enum SlotEnum : unsigned int { SLOT_USER_NAME = 1, SLOT_COMMENT = 2, SLOT_PASSWORD = 3, SLOT_CURRENT_USER = 4 };
    static constexpr int kWidth = 224;
    static constexpr int kHeight = 156;
    static constexpr int kBlinkMs = 2000;
    static constexpr int kBlinkStepMs = 100;

    Widget_UserAccountButton(QWidget* parent, USER_TYPE account);
    ~Widget_UserAccountButton() override;

    USER_TYPE account() const { return m_Account; }
    bool hasUserPassword() const;
    QString userName() const { return modelValueText(SLOT_USER_NAME); }
    QString comment() const { return modelValueText(SLOT_COMMENT); }
    bool isBlinking() const { return m_Blink.state() == QTimeLine::Running; }

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

protected:
    void paintEvent(QPaintEvent* e) override;
    // The current account is read whenever the button shows; hidden, it
    // does not blink.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void updateBlink();

    USER_TYPE m_Account;
    QTimeLine m_Blink;
};

}  // namespace ORVANE

#endif
