// One account's button on the login page (224 x 156): the account's icon,
// user name and comment, glowing slowly while the account is the logged-in
// one.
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
    enum SlotEnum : unsigned int { SLOT_PASSWORD = 0, SLOT_CURRENT_USER = 1 };
    static constexpr int kWidth = 224;
    static constexpr int kHeight = 156;
    static constexpr int kBlinkMs = 2000;
    static constexpr int kBlinkStepMs = 100;

    Widget_UserAccountButton(QWidget* parent, USER_TYPE account);
    ~Widget_UserAccountButton() override;

    USER_TYPE account() const { return m_Account; }
    bool hasUserPassword() const;
    QString userName() const;
    // The comment as shown: the administrator's fixed text, "---" for none.
    QString comment() const;
    // The icon drawn now (empty above account 4).
    QString iconName() const;
    bool isBlinking() const { return m_Blink.state() == QTimeLine::Running; }
    // The glow's opacity factor at the timeline's value t.
    static qreal glowOpacity(qreal t) { return (1.0 - t) * 0.7 + 0.3; }
    const QTimeLine& timeline() const { return m_Blink; }
    kerr_t triggerTimeline();

    bool evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const override;
    kerr_t modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) override;

public slots:
    void paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);
    void paintUserComment(UIWidgets::PAWidget* widget, QPaintEvent& event, bool& returnConsumed);

protected:
    void paintEvent(QPaintEvent* e) override;
    // The current account is read whenever the button shows; hidden, it
    // does not blink.
    void showEvent(QShowEvent* e) override;
    void hideEvent(QHideEvent* e) override;

private:
    void updateBlink() { (void)triggerTimeline(); }

    USER_TYPE m_Account;
    QTimeLine m_Blink;
};

}  // namespace ORVANE

#endif
