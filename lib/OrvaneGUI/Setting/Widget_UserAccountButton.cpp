/*
 * A button for one user account, showing its icon, name and comment and glowing while that account
 * is the current user. A widget table creates the three children, and the account number is put
 * into their parameter addresses through evaluateParameterAddress(). The button itself holds two
 * further parameters, the password and the current user index. The index decides both whether the
 * blink timeline runs and whether paintEvent() draws the glow, whose strength follows the
 * timeline's value. Icon and comment are drawn by handlers of this class on the child widgets.
 */
#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"

#include <QEasingCurve>
#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory AccountF;
using UIWidgets::PaintStateInfo;

// #ACCOUNT is a placeholder that evaluateParameterAddress() replaces with the account's number.
// The current user index below has none, as it is one value for all accounts.
const char kAccountButtonName[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0";
const char kAccountButtonComment[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Comment:0";
const char kAccountButtonPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kAccountButtonCurrent[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";

// Indexed by account number. Accounts 0 and 1 share a picture, so from 2 on the digit in the name
// is one less than the account.
const char* const kAccountButtonIcons[5] = {"icon_user", "icon_user", "icon_user1", "icon_user2", "icon_user3"};

const UIWidgets::PABaseData kAccountIconBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                 ":/Setting/Login/icon_user"}};
const UIWidgets::PALabelData kAccountNameLabel = {true, 13, "#bebebe", Qt::AlignHCenter | Qt::AlignTop, "",
                                                  {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kAccountCommentLabel = {false, 8, "#808080", Qt::AlignCenter | Qt::TextWordWrap, "",
                                                     {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// The widget names in these rows are the ones findChild() looks up in the constructor, userName()
// and comment(), so a name must be changed in all those places together.
const AccountF::WidgetData kAccountButtonWidgets[] = {
    {AccountF::WT_BASE, "UserIcon", 0, 72, 12, 80, 50, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAccountIconBase, nullptr},
    {AccountF::WT_LABEL, "UserName", 0, 22, 65, 180, 24, kAccountButtonName, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kAccountNameLabel, nullptr},
    {AccountF::WT_LABEL, "UserComment", 0, 22, 102, 180, 42, kAccountButtonComment, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kAccountCommentLabel, nullptr},
    {}};

}  // namespace

Widget_UserAccountButton::Widget_UserAccountButton(QWidget* parent, USER_TYPE account)
    : PAButton(parent, Push, QString(), 0), m_Account(account), m_Blink(kBlinkMs, this) {
    setObjectName(QStringLiteral("Widget_UserAccountButton"));
    setFixedSize(kWidth, kHeight);
    setFocusPolicy(Qt::ClickFocus);
    (void)setOpaquePaint(false);
    (void)OrvaneWidgetFactory().create(this, kAccountButtonWidgets);
    // The children lie on top of the button. Letting mouse events pass through them makes a press
    // on the icon or a text reach the button.
    for (const char* name : {"UserIcon", "UserName", "UserComment"})
        if (UIWidgets::PAWidget* w = findChild<UIWidgets::PAWidget*>(QLatin1String(name)))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (UIWidgets::PAWidget* icon = findChild<UIWidgets::PAWidget*>(QStringLiteral("UserIcon")))
        (void)connect(icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserAccountButton::paintUserIcon);
    if (UIWidgets::PAWidget* c = findChild<UIWidgets::PAWidget*>(QStringLiteral("UserComment")))
        (void)connect(c, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserAccountButton::paintUserComment);
    // A loop count of 0 repeats without end. The sine curve set below runs from 0 up to 1 and back
    // to 0, so one round joins the next without a jump, and each new value repaints the button.
    m_Blink.setLoopCount(0);
    m_Blink.setUpdateInterval(kBlinkStepMs);
    m_Blink.setEasingCurve(QEasingCurve::SineCurve);
    (void)connect(&m_Blink, &QTimeLine::valueChanged, this, [this](qreal) { update(); });
    setParameterName(QLatin1String(kAccountButtonPassword), SLOT_PASSWORD, false);
    setParameterName(QLatin1String(kAccountButtonCurrent), SLOT_CURRENT_USER, true);
}

Widget_UserAccountButton::~Widget_UserAccountButton() { m_Blink.stop(); }

// Fills in the account before the base class sees the address: for account 2,
// "RV8:0/#ACCOUNT/UserName:0" becomes "RV8:0/Account:2/UserName:0". An address without the
// placeholder passes unchanged.
bool Widget_UserAccountButton::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    address.replace(QStringLiteral("#ACCOUNT"), QStringLiteral("Account:%1").arg((unsigned int)m_Account));
    (void)PAButton::evaluateParameterAddress(widget, address);
    // The ancestors are asked as well.
    return false;
}

bool Widget_UserAccountButton::hasUserPassword() const {
    // Only whether the stored text is empty: it is never read out.
    if (modelData(SLOT_PASSWORD) == nullptr) return false;
    // The variant stays in a local while the text pointer taken from it is read. An invalid value
    // counts as no password.
    const KVariant v = modelValue(SLOT_PASSWORD);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && text[0] != '\0';
}

QString Widget_UserAccountButton::userName() const {
    const UIWidgets::PALabel* l = findChild<UIWidgets::PALabel*>(QStringLiteral("UserName"));
    return l != nullptr ? l->modelValueText(0) : QString();
}

// The administrator gets a fixed text whatever comment is stored. For the others an empty comment,
// or a missing label, gives "---".
QString Widget_UserAccountButton::comment() const {
    if (m_Account == USER_ADMINISTRATOR) return tr("All Operation permitted");
    const UIWidgets::PALabel* l = findChild<UIWidgets::PALabel*>(QStringLiteral("UserComment"));
    const QString text = l != nullptr ? l->modelValueText(0) : QString();
    return text.isEmpty() ? tr("---") : text;
}

// Builds the resource path from the icon table and the press state: account 3 while pressed gives
// ":/Setting/Login/icon_user2_handled". The unsigned comparison keeps the table index within 0 to
// 4; beyond that the text is empty and paintUserIcon() draws nothing.
QString Widget_UserAccountButton::iconName() const {
    if ((unsigned int)m_Account > 4) return QString();
    QString icon = QStringLiteral(":/Setting/Login/") + QLatin1String(kAccountButtonIcons[m_Account]);
    if (isHandled() || isPressed()) icon += QLatin1String("_handled");
    return icon;
}

kerr_t Widget_UserAccountButton::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = PAButton::modelValueChanged(index, data);
    if (index == SLOT_CURRENT_USER) updateBlink();
    update();
    return r;
}

// Visibility is one of the conditions in triggerTimeline(), so the blink is looked at again on
// show and on hide. Qt has already changed the visible flag when either event arrives.
void Widget_UserAccountButton::showEvent(QShowEvent* e) {
    PAButton::showEvent(e);
    updateBlink();
}

void Widget_UserAccountButton::hideEvent(QHideEvent* e) {
    PAButton::hideEvent(e);
    updateBlink();
}

// Brings the timeline in line with the wanted state and can be called repeatedly: a running blink
// is not restarted, a stopped one not stopped again. An invalid index matches no account.
kerr_t Widget_UserAccountButton::triggerTimeline() {
    const KVariant current = modelValue(SLOT_CURRENT_USER);
    const bool on = isVisible() && current.isValid() && current.toUInt32() == (uint32_t)m_Account;
    if (on && m_Blink.state() != QTimeLine::Running) m_Blink.start();
    if (!on && m_Blink.state() == QTimeLine::Running) {
        m_Blink.stop();
        // Back to the start of the curve, so no half-way glow value is left behind.
        m_Blink.setCurrentTime(0);
    }
    return 0;
}

void Widget_UserAccountButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
        isPressed() ? ":/Setting/Login/login_bt_account_handled" : ":/Setting/Login/login_bt_account");
    const KVariant current = modelValue(SLOT_CURRENT_USER);
    // The same match as in triggerTimeline(), but without the running state: the timeline gives
    // only the strength of the glow.
    if (current.isValid() && current.toUInt32() == (uint32_t)m_Account) {
        const qreal before = p.opacity();
        p.setOpacity(before * glowOpacity(m_Blink.currentValue()));
        UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QStringLiteral(":/Setting/Login/focus"));
        // Restored so that the line drawn next does not fade with the glow.
        p.setOpacity(before);
    }
    UIWidgets::DrawHelper::drawImage(p, QPoint(9, 9), QStringLiteral(":/Setting/Login/line_horizontal"));
}

void Widget_UserAccountButton::paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString icon = iconName();
    if (widget == nullptr || icon.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), icon);
}

// Draws the text from comment() instead of the label's own value, which knows neither the
// administrator text nor the "---", but keeps the label's font, colour and alignment.
void Widget_UserAccountButton::paintUserComment(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* l = qobject_cast<UIWidgets::PALabel*>(widget);
    if (l == nullptr) return;
    QPainter p(l);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, 0, l->width(), l->height()), comment(), l->titleFontId(),
                                          l->titleColor(), l->alignment());
}

}  // namespace ORVANE
