#include "OrvaneGUI/Keyboard/View_KeyboardDanteDomainManager.h"

#include <QKeyEvent>
#include <QRegExpValidator>

#include "ModelFramework/IModelData.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/OrvaneDDMMMSWriter.h"
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PALineEdit.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"
#include "vsock/IPv4Address.h"

namespace ORVANE {

namespace keyboardddm_p {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;

const char* const kDdmSlots[] = {
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/AddressType:0", "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/ServerName:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/IPv4Address:0", "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/LoginName:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/Password:0",    "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0"};

const UIWidgets::PALabelData kDdmServerCaption = {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter,
                                                  "Server Name", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kDdmUserCaption = {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter, "User Name",
                                                {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kDdmPasswordCaption = {false, 12, "#bebebe", Qt::AlignRight | Qt::AlignVCenter,
                                                    "Password", {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kDdmUserIcon = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                             ":/Setting/UserAccount/icon_username"}};
const UIWidgets::PABaseData kDdmPasswordIcon = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                 ":/Setting/UserAccount/icon_password"}};
const UIWidgets::PAButtonData kDdmPasswordView = {
    UIWidgets::PAButton::ToggleOnRelease, false, "", Qt::AlignCenter, 2,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Dante/pw_invisible",
      ":/Setting/Dante/pw_invisible_handled"},
     {KVariant(1), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/Dante/pw_visible",
      ":/Setting/Dante/pw_visible_handled"}},
    0};
const Factory::WidgetData kDdmRows[] = {
    {Factory::WT_LABEL, nullptr, View_KeyboardDanteDomainManager::TAG_CAPTION, 50, 80, 130, 28, nullptr, nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kDdmServerCaption, nullptr},
    {Factory::WT_BASE, nullptr, 101, 50, 133, 26, 28, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kDdmUserIcon, nullptr},
    {Factory::WT_LABEL, nullptr, 102, 50, 133, 130, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDdmUserCaption, nullptr},
    {Factory::WT_BASE, nullptr, 103, 400, 133, 26, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDdmPasswordIcon, nullptr},
    {Factory::WT_LABEL, nullptr, 104, 400, 133, 120, 28, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kDdmPasswordCaption, nullptr},
    {Factory::WT_BUTTON, nullptr, View_KeyboardDanteDomainManager::TAG_PASSWORD_VIEW, 745, 128, 28, 32, nullptr,
     nullptr, nullptr, true, false, false, nullptr, nullptr, &kDdmPasswordView, nullptr},
    {},
};

QString ddmText(const KVariant& v) { return QString::fromUtf8(v.toString() != nullptr ? v.toString() : ""); }

void ddmFocusAddress(Widget_LineEditIPAddress* edit) {
    if (edit != nullptr && !edit->octets().empty()) edit->octets().front()->QWidget::setFocus(Qt::OtherFocusReason);
}

}  // namespace keyboardddm_p

using namespace keyboardddm_p;

// Every printable ASCII character but the blank.
const char View_KeyboardDanteDomainManager::kPrintableKeyMask[] = "[a-zA-Z0-9!-/:-@[-`{-~]";
const char View_KeyboardDanteDomainManager::kDigitKeyMask[] = "[0-9]";
const char View_KeyboardDanteDomainManager::kPasswordPattern[] = "[a-zA-Z0-9!-/:-@[-`{-~]{%1}";
const char View_KeyboardDanteDomainManager::kKeepMeLoggedIn[] =
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/KeepMeLoggedIn:0";

View_KeyboardDanteDomainManager::View_KeyboardDanteDomainManager(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardDanteDomainManager"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dantedomainmanager"));
    (void)setHeaderButtonType(HEADER_BUTTON_CANCEL_OK);
    Factory factory;
    (void)factory.create(this, kDdmRows);
    m_PasswordView = qobject_cast<UIWidgets::PAButton*>(findChildByTag(TAG_PASSWORD_VIEW, 0xFFFFFFFFu));
    if (m_PasswordView != nullptr)
        connect(m_PasswordView, &UIWidgets::PAButton::released, this,
                &View_KeyboardDanteDomainManager::releaseButtonPasswordView);
    for (unsigned int i = 0; i < sizeof kDdmSlots / sizeof kDdmSlots[0]; ++i)
        setParameterName(QLatin1String(kDdmSlots[i]), i, true);
    m_FullKeyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Full);
    if (m_FullKeyboard != nullptr) {
        connect(m_FullKeyboard,
                static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged), this,
                &View_KeyboardDanteDomainManager::shiftStateChanged);
        (void)m_FullKeyboard->setKeyMask(QRegExp(QLatin1String(kPrintableKeyMask)));
    }
    m_NumericKeyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Numeric);
    if (m_NumericKeyboard != nullptr) {
        (void)m_NumericKeyboard->setKeyMask(QRegExp(QLatin1String(kDigitKeyMask)));
        m_NumericKeyboard->hide();
    }
    m_ServerName = createEdit(QRect(180, 72, 220, 48));
    m_Address = new (std::nothrow) Widget_LineEditIPAddress(this, QRect(180, 72, 220, 48), 13, true);
    if (m_Address != nullptr) {
        connect(m_Address, &Widget_LineEditIPAddress::keyPress, this,
                &View_KeyboardDanteDomainManager::keyPressLineEditIpAddress);
        connect(m_Address, &Widget_LineEditIPAddress::focusIn, this,
                &View_KeyboardDanteDomainManager::onFocusInLineEditIPAddress);
    }
    m_UserName = createEdit(QRect(180, 120, 220, 48));
    m_Password = createEdit(QRect(525, 120, 220, 48));
    if (m_Password != nullptr)
        connect(m_Password, &Widget_LineEdit::textChanged, this, &View_KeyboardDanteDomainManager::onTextChanged);
    (void)setLineEditWidget(m_Password, SLOT_PASSWORD, true);
}

View_KeyboardDanteDomainManager::~View_KeyboardDanteDomainManager() = default;

Widget_LineEdit* View_KeyboardDanteDomainManager::createEdit(const QRect& rect) {
    Widget_LineEdit* edit = new (std::nothrow) Widget_LineEdit(this, rect, 13, true);
    if (edit == nullptr) return nullptr;
    connect(edit, &Widget_LineEdit::keyPress, this, &View_KeyboardDanteDomainManager::keyPressLineEdit);
    connect(edit, &Widget_LineEdit::focusIn, this, &View_KeyboardDanteDomainManager::onFocusInLineEdit);
    return edit;
}

kerr_t View_KeyboardDanteDomainManager::setLineEditWidget(Widget_LineEdit* edit, unsigned int slot, bool password) {
    ModelFramework::IModelData* data = modelData(slot);
    if (edit == nullptr || data == nullptr) return keyboardpage::kFail;
    edit->popupMenuEnabled = false;
    const int longest = (int)data->maximumValue().toInt32();
    (void)edit->setMaxLength(longest);
    if (password && edit->lineEdit() != nullptr) (void)edit->lineEdit()->setEchoMode(QLineEdit::Password);
    QRegExpValidator* fresh = new (std::nothrow)
        QRegExpValidator(QRegExp(QString::fromLatin1(kPasswordPattern).arg(longest)), this);
    edit->setValidator(fresh);
    delete m_PasswordValidator;
    m_PasswordValidator = fresh;
    return 0;
}

kerr_t View_KeyboardDanteDomainManager::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (m_FullKeyboard != nullptr) (void)m_FullKeyboard->setShifted(false);
    if (m_Password != nullptr && m_Password->lineEdit() != nullptr)
        (void)m_Password->lineEdit()->setEchoMode(QLineEdit::Password);
    if (m_PasswordView != nullptr) (void)m_PasswordView->changeState(0, true);
    return result;
}

kerr_t View_KeyboardDanteDomainManager::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    (void)updateAddress();
    if (m_UserName != nullptr) (void)m_UserName->setText(ddmText(modelValue(SLOT_LOGIN_NAME)));
    if (m_Password != nullptr) {
        const QString password = decryptPassword(ddmText(modelValue(SLOT_PASSWORD)));
        (void)m_Password->setText(password);
        m_RevealAllowed = password.isEmpty();
        if (m_PasswordView != nullptr) m_PasswordView->setEnabled(m_RevealAllowed);
    }
    return result;
}

kerr_t View_KeyboardDanteDomainManager::updateAddress() {
    UIWidgets::PALabel* caption = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_CAPTION, 0xFFFFFFFFu));
    if (m_ServerName == nullptr || m_Address == nullptr || m_FullKeyboard == nullptr || m_NumericKeyboard == nullptr ||
        caption == nullptr)
        return keyboardpage::kFail;
    if (m_AddressType == 1) {
        (void)caption->setTitle(QStringLiteral("IP Address"));
        m_ServerName->hide();
        (void)m_ServerName->setText(ddmText(modelValue(SLOT_SERVER_NAME)));
        m_FullKeyboard->hide();
        m_Address->show();
        OSSUPPORT::IPv4Address address;
        address.set(modelValue(SLOT_IPV4_ADDRESS).toUInt32());
        (void)m_Address->setText(QString::fromStdString(address.get()));
        m_NumericKeyboard->show();
    }
    return 0;
}

kerr_t View_KeyboardDanteDomainManager::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    if (index == SLOT_KIND && modelValue(SLOT_KIND).toUInt32() != 1) result |= onCancel();
    return result;
}

QString View_KeyboardDanteDomainManager::encryptPassword(const QString& text) const {
    return encryptDDMPassword(text);
}

QString View_KeyboardDanteDomainManager::decryptPassword(const QString& text) const {
    return decryptDDMPassword(text);
}

kerr_t View_KeyboardDanteDomainManager::onDone() {
    if (m_ServerName == nullptr || m_UserName == nullptr || m_Password == nullptr || m_Address == nullptr)
        return keyboardpage::kFail;
    const std::string serverName = ddmText(modelValue(SLOT_SERVER_NAME)).toStdString();
    uint32_t address = modelValue(SLOT_IPV4_ADDRESS).toUInt32();
    const std::string loginName = m_UserName->text().toStdString();
    const QString typed = m_Password->text();
    QString password = encryptPassword(typed);
    // A typed password that gets no encrypted text is never stored as typed:
    // the stored one stays, the rest is stored, and the user is told.
    const bool unencrypted = !typed.isEmpty() && password.isEmpty();
    if (unencrypted) {
        K_LOG("[W] View_KeyboardDanteDomainManager::onDone - the password cannot be encrypted: not stored\n");
        password = ddmText(modelValue(SLOT_PASSWORD));
    }
    if (m_AddressType == 1) address = OSSUPPORT::IPv4Address(m_Address->text().toLocal8Bit().constData()).rawData();
    const uint32_t keep = modelValue(QLatin1String(kKeepMeLoggedIn)).toUInt32();
    const OrvaneDDMLoginData login((unsigned int)m_AddressType, serverName, address, loginName,
                                   password.toStdString(), keep);
    const kerr_t stored = OrvaneDDMMMSWriter().setStaticSetup(login);
    if (stored < 0 || unencrypted) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return keyboardpage::kFail;
    }
    return View_AbstractIncoming::onDone();
}

void View_KeyboardDanteDomainManager::focusAddressLine() {
    if (m_ServerName != nullptr && m_ServerName->isVisible())
        (void)keyboardpage::focusEdit(m_ServerName);
    else if (m_AddressType == 1)
        ddmFocusAddress(m_Address);
}

void View_KeyboardDanteDomainManager::keyPressLineEdit(Widget_LineEdit* pLineEdit, QKeyEvent* pKeyEvent) {
    if (!keyboardpage::isFinishKey(pKeyEvent) || m_ServerName == nullptr || m_UserName == nullptr ||
        m_Password == nullptr)
        return;
    if (pLineEdit == m_ServerName && m_ServerName->isVisible())
        (void)keyboardpage::focusEdit(m_UserName);
    else if (pLineEdit == m_UserName)
        (void)keyboardpage::focusEdit(m_Password);
    else if (pLineEdit == m_Password)
        focusAddressLine();
}

void View_KeyboardDanteDomainManager::keyPressLineEditIpAddress(Widget_LineEditIPAddress* pLineEdit,
                                                                QKeyEvent* pKeyEvent) {
    if (!keyboardpage::isFinishKey(pKeyEvent) || m_ServerName == nullptr || m_UserName == nullptr ||
        m_Password == nullptr)
        return;
    if (pLineEdit == m_Address && m_Address->isVisible()) (void)keyboardpage::focusEdit(m_UserName);
}

bool View_KeyboardDanteDomainManager::focusNextPrevChild(bool next) {
    if (m_ServerName == nullptr || m_UserName == nullptr || m_Password == nullptr || m_Address == nullptr) return false;
    const bool onAddressLine = m_ServerName->hasFocusChildren() || m_Address->hasFocusChildren();
    if (onAddressLine) {
        (void)keyboardpage::focusEdit(next ? m_UserName : m_Password);
        return true;
    }
    if (m_UserName->hasFocusChildren()) {
        if (next) {
            (void)keyboardpage::focusEdit(m_Password);
            return true;
        }
        if (m_AddressType != 1) return false;
        ddmFocusAddress(m_Address);
        return true;
    }
    if (m_Password->hasFocusChildren()) {
        if (!next) {
            (void)keyboardpage::focusEdit(m_UserName);
            return true;
        }
        if (m_AddressType != 1) return false;
        ddmFocusAddress(m_Address);
        return true;
    }
    return false;
}

void View_KeyboardDanteDomainManager::showKeyboard(bool numeric) {
    if (m_FullKeyboard != nullptr) m_FullKeyboard->setVisible(!numeric);
    if (m_NumericKeyboard != nullptr) m_NumericKeyboard->setVisible(numeric);
}

void View_KeyboardDanteDomainManager::onFocusInLineEdit(Widget_LineEdit* pLineEdit) {
    if (pLineEdit == m_UserName || pLineEdit == m_Password)
        showKeyboard(false);
    else if (pLineEdit != nullptr && pLineEdit == m_ServerName)
        showKeyboard(!m_ServerName->isVisible());
}

void View_KeyboardDanteDomainManager::onFocusInLineEditIPAddress(Widget_LineEditIPAddress* pLineEdit) {
    if (pLineEdit != nullptr && pLineEdit == m_Address) showKeyboard(m_Address->isVisible());
}

void View_KeyboardDanteDomainManager::releaseButtonPasswordView(UIWidgets::PAButton*) {
    if (!m_RevealAllowed || m_PasswordView == nullptr || m_Password == nullptr || m_Password->lineEdit() == nullptr)
        return;
    (void)m_Password->lineEdit()->setEchoMode(m_PasswordView->currentState() != 0 ? QLineEdit::Normal
                                                                                : QLineEdit::Password);
}

void View_KeyboardDanteDomainManager::onTextChanged(QString) {
    if (m_Password == nullptr || !m_Password->text().isEmpty()) return;
    m_RevealAllowed = true;
    if (m_PasswordView != nullptr) m_PasswordView->setEnabled(true);
}

void View_KeyboardDanteDomainManager::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

kerr_t View_KeyboardDanteDomainManager::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_AddressType != 1 || m_Address == nullptr) return keyboardpage::kFail;
    ddmFocusAddress(m_Address);
    return 0;
}

kerr_t View_KeyboardDanteDomainManager::updateFocus(QWidget&) { return setDefaultFocus(); }

}  // namespace ORVANE
