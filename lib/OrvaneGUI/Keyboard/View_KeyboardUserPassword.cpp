#include "OrvaneGUI/Keyboard/View_KeyboardUserPassword.h"

#include <QKeyEvent>
#include <QRegExpValidator>

#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

namespace userpassword_p {


const char kPwdPassword[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/Password:0";
const char kPwdCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kPwdUserName[] = "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0";

#define PASSWORD_CAPTION(text)                                                      \
    {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, text,                 \
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
const UIWidgets::PALabelData kPwdOldCaption = PASSWORD_CAPTION("Old Password");
const UIWidgets::PALabelData kPwdUserCaption = PASSWORD_CAPTION("UserName");
const UIWidgets::PALabelData kPwdNewCaption = PASSWORD_CAPTION("New Password");
const UIWidgets::PALabelData kPwdVerifyCaption = PASSWORD_CAPTION("Verify");
#undef PASSWORD_CAPTION

#define STATIC_ROW(type, name, x, y, w, h, data) \
    {type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr, data, nullptr}
const Factory::WidgetData kPwdRows[] = {
    STATIC_ROW(Factory::WT_BASE, "IconUserName", 50, 80, 26, 28, &keyboardpage::kUserNameIcon),
    STATIC_ROW(Factory::WT_BASE, "IconOldPassword", 24, 133, 26, 28, &keyboardpage::kPasswordIcon),
    STATIC_ROW(Factory::WT_LABEL, "LabelOldPassword", 50, 133, 120, 28, &kPwdOldCaption),
    STATIC_ROW(Factory::WT_LABEL, "LabelUserName", 80, 80, 90, 28, &kPwdUserCaption),
    STATIC_ROW(Factory::WT_BASE, "IconNewPassword", 400, 80, 26, 28, &keyboardpage::kPasswordIcon),
    STATIC_ROW(Factory::WT_LABEL, "LabelNewPassword", 425, 80, 125, 28, &kPwdNewCaption),
    STATIC_ROW(Factory::WT_LABEL, "LabelVerify", 486, 133, 64, 28, &kPwdVerifyCaption),
    {},
};
#undef STATIC_ROW

}  // namespace userpassword_p

using namespace userpassword_p;

View_KeyboardUserPassword::View_KeyboardUserPassword(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardUserPassword"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_useraccount"));
    (void)setHeaderButtonType(HEADER_BUTTON_CANCEL_OK);
    Factory factory;
    (void)factory.create(this, kPwdRows);

    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_Keyboard != nullptr) {
        // Its Enter reaches the focused field as a key, which moves on.
        connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged),
                this, &View_KeyboardUserPassword::shiftStateChanged);
        (void)m_Keyboard->setKeyMask(QRegExp(QStringLiteral("[a-zA-Z0-9]")));
    }

    m_UserName = new (std::nothrow) Widget_FocusableLabel(this);
    if (m_UserName != nullptr) {
        m_UserName->setObjectName(QStringLiteral("UserName"));
        m_UserName->setGeometry(180, 72, 210, 48);
        m_UserName->setParameterName(QLatin1String(kPwdUserName), 0, true);
        (void)m_UserName->setUseModel(true);
        (void)m_UserName->setTitleFontId(13);
        (void)m_UserName->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        m_UserName->setClickable(false);
        m_UserName->setFocusPolicy(Qt::NoFocus);
        Widget_FocusableLabel::BG_IMAGE_INFO box;
        box.background = QStringLiteral(":/Setting/UserAccount/textbox_static");
        box.backgroundType = PaintStateInfo::IMAGE_TYPE_9PARTS;
        (void)m_UserName->setFrameBgImage(Widget_FocusableLabel::FRAME_STATE_PLAIN, box);
    }
    m_OldPasswordLabel = findChild<UIWidgets::PALabel*>(QStringLiteral("LabelOldPassword"));
    m_OldPasswordIcon = findChild<UIWidgets::PABase*>(QStringLiteral("IconOldPassword"));

    m_Validator = keyboardpage::createValidator(this, "[a-zA-Z0-9]{8}");
    m_OldPassword = createPasswordEdit("OldPassword", QRect(175, 120, 215, 48));
    m_NewPassword = createPasswordEdit("NewPassword", QRect(555, 72, 215, 48));
    m_VerifyPassword = createPasswordEdit("VerifyPassword", QRect(555, 120, 215, 48));

    setParameterName(QLatin1String(kPwdPassword), SLOT_PASSWORD, true);
    setParameterName(QLatin1String(kPwdCurrentUser), SLOT_CURRENT_USER, true);
}

View_KeyboardUserPassword::~View_KeyboardUserPassword() = default;

Widget_LineEdit* View_KeyboardUserPassword::createPasswordEdit(const char* name, const QRect& rect) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 13, true);
    if (edit == nullptr) return nullptr;
    edit->setObjectName(QLatin1String(name));
    (void)setPasswordWidget(edit);
    return edit;
}

kerr_t View_KeyboardUserPassword::setPasswordWidget(Widget_LineEdit* edit) {
    if (edit == nullptr) return keyboardpage::kFail;
    edit->popupMenuEnabled = false;
    (void)edit->setMaxLength(8);
    edit->setEchoMode(QLineEdit::Password);
    edit->setValidator(m_Validator);
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardUserPassword::keyPressLineEdit,
            Qt::UniqueConnection);
    return 0;
}

bool View_KeyboardUserPassword::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool result = View_AbstractIncoming::evaluateParameterAddress(widget, address);
    keyboardpage::expandAccount(address, m_AccountIndex);
    return result;
}

kerr_t View_KeyboardUserPassword::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    keyboardpage::takeAccountIndex(options, m_AccountIndex);
    for (Widget_LineEdit* edit : {m_OldPassword, m_NewPassword, m_VerifyPassword})
        if (edit != nullptr) (void)edit->setText(QString());
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    return result;
}

kerr_t View_KeyboardUserPassword::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    m_OldPasswordFlag = true;
    // Without the current user the row keeps its look, and OK asks the old
    // password. Not a failure of the opening: the page still works.
    if (modelData(SLOT_CURRENT_USER) == nullptr) return result;
    if (modelValueUInt(SLOT_CURRENT_USER) == 0 && m_AccountIndex >= 2 && m_AccountIndex <= 4)
        m_OldPasswordFlag = false;
    // An account without a password has no old one to give.
    if (modelData(SLOT_PASSWORD) != nullptr && keyboardpage::slotText(*this, SLOT_PASSWORD).isEmpty())
        m_OldPasswordFlag = false;
    for (QWidget* w : {static_cast<QWidget*>(m_OldPassword), static_cast<QWidget*>(m_OldPasswordLabel),
                       static_cast<QWidget*>(m_OldPasswordIcon)})
        if (w != nullptr) w->setVisible(m_OldPasswordFlag);
    if (m_UserName != nullptr)
        (void)m_UserName->changeFrameState(m_AccountIndex < 2 ? Widget_FocusableLabel::FRAME_STATE_NONE
                                                              : Widget_FocusableLabel::FRAME_STATE_PLAIN);
    return result;
}

bool View_KeyboardUserPassword::verifyOldPassword(const QString& text) {
    if (modelData(SLOT_PASSWORD) == nullptr) return false;
    return keyboardpage::storedPassword(text) == keyboardpage::slotText(*this, SLOT_PASSWORD);
}

kerr_t View_KeyboardUserPassword::onDone() {
    if (m_OldPasswordFlag && !verifyOldPassword(m_OldPassword != nullptr ? m_OldPassword->text() : QString())) {
        (void)WMSG::requestWarningMessage("WMID_WRONG_PASSWORD");
        return keyboardpage::kFail;
    }
    const QString fresh = m_NewPassword != nullptr ? m_NewPassword->text() : QString();
    const QString again = m_VerifyPassword != nullptr ? m_VerifyPassword->text() : QString();
    if (fresh != again) {
        (void)WMSG::requestWarningMessage("WMID_NEWPASSWORD_NOT_MATCH");
        return keyboardpage::kFail;
    }
    if (modelData(SLOT_PASSWORD) == nullptr) return keyboardpage::kFail;
    const kerr_t written = setModelValue(keyboardpage::utf8Value(keyboardpage::storedPassword(fresh)), SLOT_PASSWORD);
    if (written < 0) {
        // No change: the page stays. The user level raised its own warning.
        if (written != keyboardpage::kRefusedByUserLevel) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return keyboardpage::kFail;
    }
    return View_AbstractIncoming::onDone();
}

kerr_t View_KeyboardUserPassword::setDefaultFocus() {
    if (!isCurrentFocusedView()) return keyboardpage::kFail;
    (void)keyboardpage::focusEdit(m_OldPassword != nullptr && !m_OldPassword->isHidden() ? m_OldPassword
                                                                                          : m_NewPassword);
    return 0;
}

kerr_t View_KeyboardUserPassword::updateFocus(QWidget&) { return setDefaultFocus(); }

void View_KeyboardUserPassword::keyPressLineEdit(Widget_LineEdit* edit, QKeyEvent* event) {
    if (edit == nullptr || !keyboardpage::isFinishKey(event)) return;
    const bool oldShown = m_OldPassword != nullptr && !m_OldPassword->isHidden();
    if (edit == m_OldPassword)
        (void)keyboardpage::focusEdit(m_NewPassword);
    else if (edit == m_NewPassword)
        (void)keyboardpage::focusEdit(m_VerifyPassword);
    else if (edit == m_VerifyPassword)
        (void)keyboardpage::focusEdit(oldShown ? m_OldPassword : m_NewPassword);
}

bool View_KeyboardUserPassword::focusNextPrevChild(bool next) {
    const bool oldShown = m_OldPassword != nullptr && !m_OldPassword->isHidden();
    Widget_LineEdit* target = nullptr;
    if (m_OldPassword != nullptr && m_OldPassword->hasFocusChildren())
        target = next ? m_NewPassword : m_VerifyPassword;
    else if (m_NewPassword != nullptr && m_NewPassword->hasFocusChildren())
        // A hidden field takes no focus: back-tab goes round to verify.
        target = next ? m_VerifyPassword : (oldShown ? m_OldPassword : m_VerifyPassword);
    else if (m_VerifyPassword != nullptr && m_VerifyPassword->hasFocusChildren())
        target = next ? (oldShown ? m_OldPassword : m_NewPassword) : m_NewPassword;
    else
        return false;
    (void)keyboardpage::focusEdit(target);
    return true;
}

void View_KeyboardUserPassword::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

}  // namespace ORVANE
