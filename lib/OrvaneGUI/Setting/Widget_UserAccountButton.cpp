#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"

#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

const char kAccountButtonName[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0";
const char kAccountButtonComment[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Comment:0";
const char kAccountButtonPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kAccountButtonCurrent[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

}  // namespace

Widget_UserAccountButton::Widget_UserAccountButton(QWidget* parent, USER_TYPE account)
    : PAButton(parent, Push, QString(), 0), m_Account(account), m_Blink(kBlinkMs, this) {
    setObjectName(QStringLiteral("Widget_UserAccountButton"));
    setFixedSize(kWidth, kHeight);
    (void)setUseModel(false);
    setFocusPolicy(Qt::ClickFocus);
    m_Blink.setLoopCount(0);
    m_Blink.setUpdateInterval(kBlinkStepMs);
    (void)connect(&m_Blink, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
    setParameterName(QLatin1String(kAccountButtonName), SLOT_USER_NAME, false);
    setParameterName(QLatin1String(kAccountButtonComment), SLOT_COMMENT, false);
    setParameterName(QLatin1String(kAccountButtonPassword), SLOT_PASSWORD, false);
    setParameterName(QLatin1String(kAccountButtonCurrent), SLOT_CURRENT_USER, true);
}

Widget_UserAccountButton::~Widget_UserAccountButton() { m_Blink.stop(); }

bool Widget_UserAccountButton::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = PAButton::evaluateParameterAddress(widget, address);
    if (!address.contains(QLatin1String("#ACCOUNT"))) return base;
    address.replace(QStringLiteral("#ACCOUNT"), QStringLiteral("Account:%1").arg((unsigned int)m_Account));
    return true;
}

bool Widget_UserAccountButton::hasUserPassword() const {
    // Only whether the stored text is empty: it is never read out.
    const KVariant v = modelValue(SLOT_PASSWORD);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && text[0] != '\0';
}

kerr_t Widget_UserAccountButton::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = PAButton::modelValueChanged(index, data);
    if (index == SLOT_CURRENT_USER) updateBlink();
    update();
    return r;
}

void Widget_UserAccountButton::showEvent(QShowEvent* e) {
    PAButton::showEvent(e);
    updateBlink();
}

void Widget_UserAccountButton::hideEvent(QHideEvent* e) {
    PAButton::hideEvent(e);
    updateBlink();
}

void Widget_UserAccountButton::updateBlink() {
    const KVariant current = modelValue(SLOT_CURRENT_USER);
    const bool on = isVisible() && current.isValid() && current.toUInt32() == (uint32_t)m_Account;
    if (on && m_Blink.state() != QTimeLine::Running) m_Blink.start();
    if (!on && m_Blink.state() == QTimeLine::Running) {
        m_Blink.stop();
        m_Blink.setCurrentTime(0);
    }
}

void Widget_UserAccountButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool pressed = isPressed();
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
        pressed ? ":/Setting/Login/login_bt_account_handled" : ":/Setting/Login/login_bt_account");
    if (isBlinking()) {
        // Up and down once per period.
        const qreal v = m_Blink.currentValue();
        p.save();
        p.setOpacity(v < 0.5 ? v * 2.0 : (1.0 - v) * 2.0);
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Setting/Login/login_bt_account_current"));
        p.restore();
    }
    if (!isEnabled()) p.setOpacity(0.2);
    const QString icon = QString::fromLatin1(m_Account == USER_GUEST ? ":/Setting/Login/icon_guest"
                                                                     : ":/Setting/Login/icon_admin");
    const QSize size = UIWidgets::DrawHelper::imageSize(icon);
    UIWidgets::DrawHelper::drawImage(p, QPoint((width() - size.width()) / 2, 14), icon);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(8, 76, width() - 16, 34), userName(), 13, QColor("#FFFFFF"),
                                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(8, 110, width() - 16, 34), comment(), 10, QColor("#b4b4b4"),
                                          Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextSingleLine);
}

}  // namespace ORVANE
