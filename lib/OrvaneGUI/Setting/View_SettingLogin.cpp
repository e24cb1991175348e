/*
 * Builds the login page and decides what a press on it leads to. The constructor makes the
 * widgets, with each account button tagged TAG_ACCOUNT_BASE plus its account number, and registers
 * two model slots, the current user and that user's password. The password address holds a
 * placeholder that evaluateParameterAddress fills from the current user, so modelValueChanged
 * refreshes the addresses when the user changes. eventOpen sets m_StartUp, which the release and
 * close handlers then read. Views that need an account index are opened through openForAccount,
 * which refuses one out of range.
 */
#include "OrvaneGUI/Setting/View_SettingLogin.h"

#include <QPainter>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_UserAccountButton.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LoginF;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

const char kLoginCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
// #ACCOUNT is replaced in evaluateParameterAddress: with user 1 logged in, that part reads
// Account:1.
const char kLoginPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kLoginLabelColour[] = "#b4b4b4";

const UIWidgets::PABaseData kLoginBorder = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#808080"}};
#define LOGIN_ICON(label)                                                                                         \
    {PAButton::Push, false, label, kCentred, 1,                                                                  \
     {{KVariant(0), 8, kLoginLabelColour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent",    \
       "transparent"},                                                                                           \
      {}},                                                                                                       \
     0}
const UIWidgets::PAButtonData kLoginConsoleLock = LOGIN_ICON("Console Lock");
const UIWidgets::PAButtonData kLoginUserAccount = LOGIN_ICON("User Account");
#undef LOGIN_ICON

// "ConsloeLock" is the name the other pages know it by.
const LoginF::WidgetData kLoginWidgets[] = {
    {LoginF::WT_BASE, "BorderLine", 0, 40, 351, 720, 1, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kLoginBorder, nullptr},
    {LoginF::WT_BUTTON, "ConsloeLock", View_SettingLogin::TAG_CONSOLE_LOCK, 277, 363, 100, 60, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kLoginConsoleLock, nullptr},
    {LoginF::WT_BUTTON, "UserAccount", View_SettingLogin::TAG_USER_ACCOUNT, 423, 363, 100, 60, nullptr, nullptr,
     nullptr, true, false, false, nullptr, nullptr, &kLoginUserAccount, nullptr},
    {}};

// Indexed by account number, so it needs one place for each of the kAccountCount accounts.
const QPoint kLoginAccountPlaces[View_SettingLogin::kAccountCount] = {QPoint(177, 114), QPoint(411, 114)};

}  // namespace

View_SettingLogin::View_SettingLogin(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    m_tabIndex = kLoginTab;
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    setObjectName(QStringLiteral("View_SettingLogin"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_login"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLoginWidgets);
    // The account buttons are made further down, so this search cannot hook them to pressButton as
    // well; the tag test skips other buttons that are direct children.
    for (PAButton* b : findChildren<PAButton*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (b->tag() != TAG_CONSOLE_LOCK && b->tag() != TAG_USER_ACCOUNT) continue;
        (void)connect(b, &PAButton::released, this, &View_SettingLogin::pressButton);
        (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingLogin::paintButton);
    }
    for (unsigned int account = 0; account < kAccountCount; ++account) {
        // The account number is cast straight to USER_TYPE, so the two numberings must stay the
        // same.
        Widget_UserAccountButton* b =
            new Widget_UserAccountButton(this, (Widget_UserAccountButton::USER_TYPE)account);
        // Accounts 0 and 1 get tags 4 and 5, clear of the two icon buttons' tags;
        // onReleasedUserButton subtracts the base to get the account back.
        b->setTag(TAG_ACCOUNT_BASE + account);
        b->move(kLoginAccountPlaces[account]);
        (void)connect(b, &PAButton::released, this, &View_SettingLogin::onReleasedUserButton);
    }
    setParameterName(QLatin1String(kLoginCurrentUser), SLOT_CURRENT_USER, false);
    setParameterName(QLatin1String(kLoginPassword), SLOT_PASSWORD, false);
}

View_SettingLogin::~View_SettingLogin() = default;

// kNoUser is far above every account number, so openForAccount rejects it and accountButton finds
// no match for it.
unsigned int View_SettingLogin::currentUser() const {
    const KVariant v = modelValue(SLOT_CURRENT_USER);
    return v.isValid() ? v.toUInt32() : kNoUser;
}

Widget_UserAccountButton* View_SettingLogin::accountButton(unsigned int account) const {
    for (Widget_UserAccountButton* b : findChildren<Widget_UserAccountButton*>())
        if (b->tag() == TAG_ACCOUNT_BASE + account) return b;
    return nullptr;
}

// The base class fills in the address first, and only then is the placeholder replaced. The result
// is the base's own, whether or not a replacement took place.
bool View_SettingLogin::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = View_AbstractSetting::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#ACCOUNT")))
        address.replace(QStringLiteral("#ACCOUNT"), QStringLiteral("Account:%1").arg(currentUser()));
    return base;
}

// A missing value, a value without text and an empty text all count as no password. The answer
// belongs to the user the slot was last resolved for.
bool View_SettingLogin::hasCurUserPassword() const {
    const KVariant v = modelValue(SLOT_PASSWORD);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && text[0] != '\0';
}

kerr_t View_SettingLogin::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    // Only the key's presence counts, not its value, and a later open without it turns the mode
    // off again.
    m_StartUp = options.contains(QStringLiteral("_StartUpLogin"));
    for (unsigned int tag : {(unsigned int)TAG_CONSOLE_LOCK, (unsigned int)TAG_USER_ACCOUNT})
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) w->setEnabled(!m_StartUp);
    (void)setEnableRightButton(!m_StartUp);
    return r;
}

kerr_t View_SettingLogin::eventRefresh() {
    (void)setDefaultFocus();
    return View_AbstractSetting::eventRefresh();
}

kerr_t View_SettingLogin::eventClose() { return View_AbstractSetting::eventClose(); }

kerr_t View_SettingLogin::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    if (index == SLOT_CURRENT_USER) {
        // The password slot names the account logged in now.
        (void)refreshAddress(false);
        (void)setDefaultFocus();
    }
    return r;
}

// True means that the account was in range and the open event was sent; whether the view opened is
// not checked.
bool View_SettingLogin::openForAccount(const char* view, unsigned int account, UIWidgets::ViewOptions options) {
    if (account >= kAccountCount) {
        K_LOG("[W] View_SettingLogin::openForAccount - no account %u, %s not opened\n", account, view);
        return false;
    }
    options.insert(QStringLiteral("_UserAccountIndex"), account);
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
    return true;
}

// Works down three cases: the current account just closes the service layer, an account with a
// password goes to the keyboard, and one without is switched to directly or, for the guest, after
// a confirmation.
void View_SettingLogin::onReleasedUserButton(PAButton* pButton) {
    Widget_UserAccountButton* b = qobject_cast<Widget_UserAccountButton*>(pButton);
    if (b == nullptr) return;
    const unsigned int tag = b->tag();
    const unsigned int current = currentUser();
    UIWidgets::IGUISystem& gui = getGUISystem();
    // At start-up the current account is not skipped, so picking it still leads to the password
    // entry or the switch below.
    if (current != kNoUser && tag == current + TAG_ACCOUNT_BASE && !m_StartUp) {
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
        return;
    }
    const unsigned int account = tag - TAG_ACCOUNT_BASE;
    if (b->hasUserPassword()) {
        UIWidgets::ViewOptions o;
        // This page passes _Mode 0 at start-up, 1 for a switch and 2 for the console lock.
        o.insert(QStringLiteral("_Mode"), m_StartUp ? 0 : 1);
        (void)openForAccount("View_KeyboardAuthorization", account, o);
        return;
    }
    if (modelData(SLOT_CURRENT_USER) == nullptr) return;
    // An account other than the guest is written to the model here; for the guest only the address
    // and the value 1 are handed to the confirmation view.
    if (tag != TAG_ACCOUNT_BASE + Widget_UserAccountButton::USER_GUEST) {
        (void)setModelValue(KVariant(account), SLOT_CURRENT_USER);
        (void)executeStartupLogin();
        (void)gui.sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
        return;
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_MMSAddress"), QLatin1String(kLoginCurrentUser));
    o.insert(QStringLiteral("_Value"), 1);
    (void)gui.sendOpenViewEvent(QStringLiteral("View_ConfirmSwitchToGuest"), o, true);
}

void View_SettingLogin::pressButton(PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int current = currentUser();
    if (pButton->tag() == TAG_CONSOLE_LOCK) {
        if (hasCurUserPassword()) {
            UIWidgets::ViewOptions o;
            o.insert(QStringLiteral("_Mode"), 2);
            (void)openForAccount("View_KeyboardAuthorization", current, o);
        } else {
            (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_Lock"), UIWidgets::ViewOptions(), true);
        }
    } else if (pButton->tag() == TAG_USER_ACCOUNT) {
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SettingLogin"));
        (void)openForAccount("View_SettingUserAccount", current, o);
    }
}

// During start-up this does not call onClose but opens the keyboard for the current user; without
// a current user, openForAccount logs and opens nothing.
void View_SettingLogin::close(PAButton*) {
    if (!m_StartUp) {
        (void)onClose();
        return;
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), 0);
    (void)openForAccount("View_KeyboardAuthorization", currentUser(), o);
}

void View_SettingLogin::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    PAButton* b = qobject_cast<PAButton*>(widget);
    if (b == nullptr) return;
    QString icon = QLatin1String(b->tag() == TAG_CONSOLE_LOCK ? ":/Setting/Login/icon_consolelock"
                                                              : ":/Setting/Login/icon_useraccount");
    if (b->isHandled()) icon += QLatin1String("_handled");
    QPainter p(b);
    if (!b->isEnabled()) p.setOpacity(0.2);
    const QSize size = UIWidgets::DrawHelper::imageSize(icon);
    UIWidgets::DrawHelper::drawImage(p, QPoint((b->width() - size.width()) / 2, 0), icon);
    // The title takes what the icon leaves: with an icon 40 pixels high in the 60 pixel button, it
    // starts at 41 and has 19 left.
    const int top = size.height() + 1;
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, top, b->width(), b->height() - top), b->title(), 8,
                                          QColor(QLatin1String(kLoginLabelColour)), Qt::AlignHCenter | Qt::AlignTop);
}

// Fails without touching the focus while this is not the focused view. With no current user it
// returns 0 and leaves the focus where it is.
kerr_t View_SettingLogin::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    const unsigned int current = currentUser();
    if (current != kNoUser)
        if (Widget_UserAccountButton* b = accountButton(current)) b->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingLogin::updateFocus(QWidget&) { return setDefaultFocus(); }

}  // namespace ORVANE
