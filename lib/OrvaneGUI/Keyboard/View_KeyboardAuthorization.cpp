#include "OrvaneGUI/Keyboard/View_KeyboardAuthorization.h"

#include <QKeyEvent>
#include <QPainter>
#include <QRegExpValidator>

#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace authorization_p {


const char kAuthUserName[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0";
const char kAuthPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kAuthCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kAuthAdministratorPassword[] = "/Security/UserAccount:0/RV8:0/Account:0/Password:0";
const char kAuthConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";

const UIWidgets::PALabelData kAuthUserCaption = {false, 12, "#BEBEBE", Qt::AlignLeft | Qt::AlignVCenter, "User Name",
                                             {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kAuthUserNameLabel = {false, 13, "white", Qt::AlignLeft | Qt::AlignVCenter, "",
                                          {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kAuthPasswordCaption = {false, 12, "#BEBEBE", Qt::AlignLeft | Qt::AlignVCenter, "Password",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kAuthMessage = {false, 6, "#656565", Qt::AlignCenter | Qt::TextWordWrap, "",
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

const Factory::WidgetData kAuthRows[] = {
    {Factory::WT_BASE, "IConUserName", 0, 230, 76, 26, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &keyboardpage::kUserNameIcon, nullptr},
    {Factory::WT_LABEL, "LabelUserName", 0, 260, 76, 90, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAuthUserCaption, nullptr},
    {Factory::WT_LABEL, "UserName", 0, 350, 66, 210, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAuthUserNameLabel, nullptr},
    {Factory::WT_BASE, "IconPassword", 0, 230, 130, 26, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &keyboardpage::kPasswordIcon, nullptr},
    {Factory::WT_LABEL, "LabelPassword", 0, 260, 130, 90, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAuthPasswordCaption, nullptr},
    {Factory::WT_LABEL, "LabelMessage", 0, 570, 120, 197, 48, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kAuthMessage, nullptr},
    {},
};

}  // namespace authorization_p

using namespace authorization_p;

const char View_KeyboardAuthorization::kUnlockMessage[] = "Input user or administrator\npassword to unlock.";

View_KeyboardAuthorization::View_KeyboardAuthorization(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardAuthorization"));
    Factory factory;
    (void)factory.create(this, kAuthRows);

    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        connect(m_Keyboard, &Widget_SoftKeyboard::enter, this, &View_KeyboardAuthorization::softKeyEnter);
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardAuthorization::shiftStateChanged);
        (void)m_Keyboard->setKeyMask(QRegExp(QStringLiteral("[a-zA-Z0-9]")));
    }
    if (UIWidgets::PAWidget* name = findChild<UIWidgets::PAWidget*>(QStringLiteral("UserName")))
        connect(name, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardAuthorization::paintEventUserName);
    else
        K_DBGBRK();

    m_Password = new (std::nothrow) Widget_LineEdit(this, QRect(350, 120, 210, 48), 13, true);
    if (m_Password != nullptr) {
        m_Password->setObjectName(QStringLiteral("Password"));
        m_Password->popupMenuEnabled = false;
        (void)m_Password->setMaxLength(kPasswordLength);
        m_Password->setEchoMode(QLineEdit::Password);
        m_Validator = keyboardpage::createValidator(this, "[a-zA-Z0-9]{8}");
        m_Password->setValidator(m_Validator);
        connect(m_Password, &Widget_LineEdit::keyPress, this, &View_KeyboardAuthorization::keyPressLineEdit);
    }
    if (UIWidgets::PAWidget* message = findChild<UIWidgets::PAWidget*>(QStringLiteral("LabelMessage")))
        connect(message, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_KeyboardAuthorization::paintLabelMessage);
    else
        K_DBGBRK();

    setParameterName(QLatin1String(kAuthUserName), SLOT_USER_NAME, true);
    setParameterName(QLatin1String(kAuthPassword), SLOT_PASSWORD, true);
    setParameterName(QLatin1String(kAuthCurrentUser), SLOT_CURRENT_USER, true);
}

View_KeyboardAuthorization::~View_KeyboardAuthorization() = default;

bool View_KeyboardAuthorization::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_AbstractIncoming::evaluateParameterAddress(widget, address);
    keyboardpage::expandAccount(address, m_AccountIndex);
    return result;
}

kerr_t View_KeyboardAuthorization::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    // The kept page stays bound while closed; only an open page acts, not
    // one still sliding out after its close.
    if (!m_Open) return result;
    if (index == SLOT_CURRENT_USER) updateCurUserIndex();
    if (index == SLOT_PASSWORD) (void)recheckNeedPassword();
    return result;
}

kerr_t View_KeyboardAuthorization::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    m_Open = true;
    m_Verification = true;
    m_LockReopened = false;
    keyboardpage::takeAccountIndex(options, m_AccountIndex);
    if (options.contains(QStringLiteral("_Mode"))) m_Mode = options.value(QStringLiteral("_Mode")).toUInt();
    (void)refreshAddress(true);
    if (recheckNeedPassword()) {
        (void)setTitle(m_Mode == ModeConsoleLock ? QStringLiteral(":/Setting/Background/stt_ttl_consoleLock")
                                                 : QStringLiteral(":/Setting/Background/stt_ttl_login"));
        if (m_Password != nullptr) (void)m_Password->setText(QString());
        if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    }
    return result;
}

bool View_KeyboardAuthorization::recheckNeedPassword() {
    if (modelData(SLOT_PASSWORD) == nullptr) return false;
    if (!keyboardpage::slotText(*this, SLOT_PASSWORD).isEmpty()) return true;
    updateCurUserIndex();
    m_Verification = false;
    (void)onDone();
    return false;
}

void View_KeyboardAuthorization::updateCurUserIndex() {
    if (m_Mode != ModeStartupLogin) return;
    const unsigned int current =
        modelData(SLOT_CURRENT_USER) != nullptr ? modelValueUInt(SLOT_CURRENT_USER) : 0xFFFFFFFFu;
    if (current == m_AccountIndex) return;
    m_AccountIndex = current;
    (void)refreshAddress(true);
}

bool View_KeyboardAuthorization::verifyPassword(const QString& text) {
    const QString digest = keyboardpage::storedPassword(text);
    if (modelData(SLOT_PASSWORD) == nullptr) return false;
    const QString stored = keyboardpage::slotText(*this, SLOT_PASSWORD);
    QString administrator;
    if (m_Mode == ModeUnlock &&
        !(modelData(SLOT_CURRENT_USER) != nullptr && modelValueUInt(SLOT_CURRENT_USER) < 2))
        administrator = keyboardpage::addressText(*this, QLatin1String(kAuthAdministratorPassword));
    return stored == digest || (!administrator.isEmpty() && administrator == digest);
}

kerr_t View_KeyboardAuthorization::onDone() {
    if (m_Verification) {
        if (m_Password == nullptr) return keyboardpage::kFail;
        if (!verifyPassword(m_Password->text())) {
            (void)WMSG::requestWarningMessage("WMID_WRONG_PASSWORD");
            return keyboardpage::kFail;
        }
    }
    QString next;
    switch (m_Mode) {
    case ModeStartupLogin:
    case ModeLogin:
        if (modelData(SLOT_CURRENT_USER) != nullptr) (void)setModelValue(KVariant(m_AccountIndex), SLOT_CURRENT_USER);
        (void)executeStartupLogin();
        break;
    case ModeUnlock: {
        const KVariant lock = modelValue(QLatin1String(kAuthConsoleLock));
        if (lock.isValid() && lock.toUInt32() == 1) (void)setModelValue(QLatin1String(kAuthConsoleLock), KVariant(0));
        if (modelData(SLOT_CURRENT_USER) != nullptr && modelValueUInt(SLOT_CURRENT_USER) == 1 && m_AccountIndex == 0) {
            (void)setModelValue(KVariant(0u), SLOT_CURRENT_USER);
            (void)executeStartupLogin();
        }
        break;
    }
    case ModeConsoleLock: next = QStringLiteral("View_Lock"); break;
    default: break;
    }
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerService"), QString(), true);
    if (!next.isEmpty()) (void)getGUISystem().sendOpenViewEvent(next, UIWidgets::ViewOptions(), true);
    return View_AbstractIncoming::onDone();
}

kerr_t View_KeyboardAuthorization::reopenLock() {
    UIWidgets::ViewOptions options;
    const bool guest = modelData(SLOT_CURRENT_USER) != nullptr && modelValueUInt(SLOT_CURRENT_USER) == 1;
    options.insert(QStringLiteral("_LockMode"), guest ? QVariant(QStringLiteral("ScreenLock")) : QVariant());
    m_LockReopened = true;
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_Lock"), options, true);
}

kerr_t View_KeyboardAuthorization::eventClose() {
    // Closed from outside (another view taking the layer) while the console
    // is still locked: the lock screen must come back, or the console stays
    // usable with the lock set.
    if (m_Mode == ModeUnlock && !m_LockReopened) {
        const KVariant lock = modelValue(QLatin1String(kAuthConsoleLock));
        if (lock.isValid() && lock.toUInt32() == 1) (void)reopenLock();
    }
    m_Open = false;
    return View_AbstractIncoming::eventClose();
}

kerr_t View_KeyboardAuthorization::onCancel() {
    if (m_Mode == ModeStartupLogin) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_StartUpLogin"), true);
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingLogin"), options, true);
    } else if (m_Mode == ModeUnlock) {
        (void)reopenLock();
    }
    return View_AbstractIncoming::onCancel();
}

kerr_t View_KeyboardAuthorization::setDefaultFocus() {
    if (!isCurrentFocusedView() || !keyboardpage::focusEdit(m_Password)) return keyboardpage::kFail;
    return 0;
}

kerr_t View_KeyboardAuthorization::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardAuthorization::softKeyEnter() {
    // The same Enter reaches the focused field next, which finishes there.
    if (keyboardpage::enterReachesEdit({m_Password})) return;
    (void)onDone();
}

void View_KeyboardAuthorization::keyPressLineEdit(Widget_LineEdit* edit, QKeyEvent* event) {
    if (edit != nullptr && keyboardpage::isFinishKey(event)) (void)onDone();
}

void View_KeyboardAuthorization::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

QString View_KeyboardAuthorization::messageText() const {
    return m_Mode == ModeUnlock && m_AccountIndex >= 2 ? QLatin1String(kUnlockMessage) : QString();
}

void View_KeyboardAuthorization::paintEventUserName(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    if (userNameBoxed())
        UIWidgets::DrawHelper::drawBackground(painter, widget->rect(), PaintStateInfo::IMAGE_TYPE_9PARTS,
                                              ":/Common/TextBox/textbox_static");
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect().adjusted(20, 0, -20, 0),
                                          keyboardpage::slotText(*this, SLOT_USER_NAME), 13, QColor(0xFF, 0xFF, 0xFF),
                                          Qt::AlignLeft | Qt::AlignVCenter);
}

void View_KeyboardAuthorization::paintLabelMessage(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    const QString text = messageText();
    if (label == nullptr || text.isEmpty()) return;
    QPainter painter(label);
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), text, label->titleFontId(), label->titleColor(),
                                          label->alignment());
}

}  // namespace ORVANE
