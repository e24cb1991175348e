#include "OrvaneGUI/Setting/View_SettingDanteDomainManager.h"

#include <QLineEdit>
#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/OrvaneDDMLoginData.h"
#include "OrvaneGUI/Setting/OrvaneDDMMMSWriter.h"
#include "OrvaneGUI/Setting/OrvaneDDMPasswordEncryptor.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DDMPageF;

const char* const kDDMPageSlots[View_SettingDanteDomainManager::SLOT_COUNT] = {
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/AddressType:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/ServerName:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/IPv4Address:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/LoginName:0",
    "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/Password:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0",
    "/ConsoleStatus/Dante:0/DDM:0/DomainInfo:0/LoginActionState:0",
};

const char kDDMPageTextBox[] = ":/Common/TextBox/textbox_bg";

const UIWidgets::PALabelData kDDMPageServerCaption = {
    false, 12, "#bebebe", 0x82, "Server Name", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDDMPageUserCaption = {false, 12, "#bebebe", 0x82, "User Name", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDDMPagePasswordCaption = {
    false, 12, "#bebebe", 0x82, "Password", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kDDMPageBox = {
    UIWidgets::PAButton::Push, false, "", 0x81, 1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, 3, kDDMPageTextBox, kDDMPageTextBox}, {}}, 0};
const UIWidgets::PAButtonData kDDMPageKeep = {
    UIWidgets::PAButton::Toggle,
    true,
    "Keep me logged in",
    0x84,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, 3, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
const UIWidgets::PAButtonData kDDMPageLogOut = {
    UIWidgets::PAButton::Push, false, "Log Out", 0x84, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};
const UIWidgets::PAButtonData kDDMPageLogIn = {
    UIWidgets::PAButton::Push, false, "Log In", 0x84, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"}, {}},
    0};

#define DDM_ROW(type, tag, x, y, w, h, param, clickable, record)                                                    \
    {DDMPageF::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, clickable, false, false, nullptr, nullptr, \
     record, nullptr}
const DDMPageF::WidgetData kDDMPageRows[] = {
    DDM_ROW(WT_LABEL, View_SettingDanteDomainManager::TAG_ADDRESS_LABEL, 62, 100, 180, 48, nullptr, false,
            &kDDMPageServerCaption),
    DDM_ROW(WT_LABEL, 4, 62, 148, 180, 48, nullptr, false, &kDDMPageUserCaption),
    DDM_ROW(WT_LABEL, 5, 62, 196, 180, 48, nullptr, false, &kDDMPagePasswordCaption),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_SERVER, 259, 100, 295, 48, nullptr, true, &kDDMPageBox),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_LOGIN_NAME, 259, 148, 295, 48, nullptr, true,
            &kDDMPageBox),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_PASSWORD, 259, 196, 295, 48, nullptr, true, &kDDMPageBox),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_KEEP_LOGGED_IN, 580, 196, 180, 48,
            "/StaticSetup/Dante:0/DDM:0/DomainInfo:0/KeepMeLoggedIn:0", true, &kDDMPageKeep),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_LOG_OUT, 260, 320, 120, 48, nullptr, true,
            &kDDMPageLogOut),
    DDM_ROW(WT_BUTTON, View_SettingDanteDomainManager::TAG_LOG_IN, 420, 320, 120, 48, nullptr, true, &kDDMPageLogIn),
    {}};
#undef DDM_ROW

std::string ddmPageText(const KVariant& v) {
    const char* s = v.isValid() ? v.toString() : nullptr;
    return s != nullptr ? std::string(s) : std::string();
}

}  // namespace

View_SettingDanteDomainManager::View_SettingDanteDomainManager(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingDanteDomainManager"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dantedomainmanager"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDDMPageRows);
    auto button = [this](unsigned int tag) {
        return qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
    };
    m_Server = button(TAG_SERVER);
    m_LoginNameBox = button(TAG_LOGIN_NAME);
    m_PasswordBox = button(TAG_PASSWORD);
    m_LogOut = button(TAG_LOG_OUT);
    m_LogIn = button(TAG_LOG_IN);
    m_KeepLoggedIn = button(TAG_KEEP_LOGGED_IN);
    struct Box {
        UIWidgets::PAButton* button;
        void (View_SettingDanteDomainManager::*paint)(UIWidgets::PAWidget*, QPaintEvent&, bool&);
    };
    for (const Box& b : {Box{m_Server, &View_SettingDanteDomainManager::paintButtonServer},
                         Box{m_LoginNameBox, &View_SettingDanteDomainManager::paintButtonLoginName},
                         Box{m_PasswordBox, &View_SettingDanteDomainManager::paintButtonPassword}}) {
        if (b.button == nullptr) continue;
        connect(b.button, &UIWidgets::PAWidget::delegatePaintEvent, this, b.paint);
        connect(b.button, &UIWidgets::PAButton::pressed, this, &View_SettingDanteDomainManager::pressedButton);
    }
    for (UIWidgets::PAButton* b : {m_LogOut, m_LogIn})
        if (b != nullptr) connect(b, &UIWidgets::PAButton::released, this, &View_SettingDanteDomainManager::releasedButton);
    m_PasswordEdit = new (std::nothrow) QLineEdit(this);
    if (m_PasswordEdit != nullptr) {
        m_PasswordEdit->setEchoMode(QLineEdit::Password);
        m_PasswordEdit->hide();
    }
    for (unsigned int slot = 0; slot < SLOT_COUNT; ++slot)
        setParameterName(QLatin1String(kDDMPageSlots[slot]), slot, false);
}

View_SettingDanteDomainManager::~View_SettingDanteDomainManager() {
    // The line edit held the clear password last.
    if (m_PasswordEdit != nullptr) m_PasswordEdit->clear();
}

QString View_SettingDanteDomainManager::encryptPassword(const QString& text) { return encryptDDMPassword(text); }

QString View_SettingDanteDomainManager::decryptPassword(const QString& text) { return decryptDDMPassword(text); }

kerr_t View_SettingDanteDomainManager::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    checkDDMKind();
    updateAddressType();
    updateIPAddress();
    updateLoginName();
    updateLoginState();
    return base;
}

kerr_t View_SettingDanteDomainManager::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
    switch (index) {
    case SLOT_IPV4_ADDRESS: updateIPAddress(); break;
    case SLOT_LOGIN_NAME: updateLoginName(); break;
    case SLOT_LOGIN_STATE:
    case SLOT_LOGIN_ACTION: updateLoginState(); break;
    case SLOT_KIND: checkDDMKind(); break;
    case SLOT_PASSWORD:
        if (m_PasswordBox != nullptr) m_PasswordBox->update();
        break;
    default: break;
    }
    return base;
}

void View_SettingDanteDomainManager::checkDDMKind() {
    const uint32_t kind = modelValueUInt(SLOT_KIND);
    if (kind != 1 && kind != 255) (void)onReleaseCancelButton();
}

kerr_t View_SettingDanteDomainManager::onReleaseCancelButton() {
    UIWidgets::PAButton* back = findChild<UIWidgets::PAButton*>(QStringLiteral("RightButton"));
    if (back != nullptr) (void)back->release();
    return 0;
}

void View_SettingDanteDomainManager::updateAddressType() {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_ADDRESS_LABEL, 0xFFFFFFFF));
    if (label != nullptr) (void)label->setTitle(m_AddressType == 1 ? QStringLiteral("IP Address") : QString());
}

void View_SettingDanteDomainManager::updateIPAddress() {
    m_IPAddress = modelValueUInt(SLOT_IPV4_ADDRESS);
    if (m_Server != nullptr) m_Server->update();
}

void View_SettingDanteDomainManager::updateLoginName() {
    m_LoginName = modelValueText(SLOT_LOGIN_NAME);
    if (m_LoginNameBox != nullptr) m_LoginNameBox->update();
}

void View_SettingDanteDomainManager::updateLoginState() {
    if (m_Server == nullptr || m_LoginNameBox == nullptr || m_PasswordBox == nullptr || m_LogOut == nullptr ||
        m_LogIn == nullptr)
        return;
    m_LoginState = modelValueUInt(SLOT_LOGIN_STATE);
    const bool editable = isLoggedOut() && isLoginReady();
    for (UIWidgets::PAButton* b : {m_Server, m_LoginNameBox, m_PasswordBox, m_LogIn}) {
        b->setEnabled(editable);
        b->update();
    }
    m_LogOut->setEnabled(!editable);
    m_LogOut->update();
}

void View_SettingDanteDomainManager::pressedButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const unsigned int tag = pButton->tag();
    if (tag != TAG_SERVER && tag != TAG_LOGIN_NAME && tag != TAG_PASSWORD) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), objectName());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardDanteDomainManager"), options, true);
}

void View_SettingDanteDomainManager::releasedButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton->tag() == TAG_LOG_IN) {
        logIn();
    } else if (pButton->tag() == TAG_LOG_OUT) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_CallerViewName"), objectName());
        options.insert(QStringLiteral("_CloseMethod"), QStringLiteral("onLogout"));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDDMLogout"), options, true);
    }
}

void View_SettingDanteDomainManager::logIn() {
    if (m_KeepLoggedIn == nullptr) return;
    // The stored password goes on as it is stored, encrypted.
    const OrvaneDDMLoginData login(m_AddressType, ddmPageText(modelValue(SLOT_SERVER_NAME)),
                                   modelValueUInt(SLOT_IPV4_ADDRESS), ddmPageText(modelValue(SLOT_LOGIN_NAME)),
                                   ddmPageText(modelValue(SLOT_PASSWORD)), m_KeepLoggedIn->modelValueUInt(0));
    OrvaneDDMMMSWriter writer;
    if (writer.login(login) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return;
    }
    (void)onReleaseCancelButton();
}

void View_SettingDanteDomainManager::onLogout() {
    if (m_LogOut == nullptr) return;
    // The confirmation has told the Dante thread already: the switch goes
    // off whatever the request word says.
    if (m_KeepLoggedIn != nullptr) (void)m_KeepLoggedIn->changeState(0, true);
    OrvaneDDMMMSWriter writer;
    if (writer.logout() < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    (void)onReleaseCancelButton();
}

QString View_SettingDanteDomainManager::serverText() const {
    return m_AddressType == 1 ? QString::fromStdString(m_IPAddress.get()) : QString();
}

QString View_SettingDanteDomainManager::loginNameText() const {
    return UIWidgets::DrawHelper::elidedText(m_LoginName, 13, kTextWidth, QStringLiteral(".."));
}

QString View_SettingDanteDomainManager::passwordText() const {
    if (m_PasswordEdit == nullptr) return QString();
    m_PasswordEdit->setText(decryptPassword(modelValueText(SLOT_PASSWORD)));
    const QString masked = m_PasswordEdit->displayText();
    m_PasswordEdit->clear();
    return UIWidgets::DrawHelper::elidedText(masked, 13, kTextWidth, QStringLiteral(".."));
}

void View_SettingDanteDomainManager::paintBox(UIWidgets::PAWidget* widget, const QString& text) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(painter, widget->rect(), QLatin1String(kDDMPageTextBox), 25, 25, 25,
                                                 25);
    painter.setOpacity(widget->isEnabled() ? 1.0 : 0.3);
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect().adjusted(20, 0, -20, 0), text, 13,
                                          QColor(QStringLiteral("#FFFFFF")), 0x81);
}

void View_SettingDanteDomainManager::paintButtonServer(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintBox(widget, serverText());
}

void View_SettingDanteDomainManager::paintButtonLoginName(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintBox(widget, loginNameText());
}

void View_SettingDanteDomainManager::paintButtonPassword(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintBox(widget, passwordText());
}

}  // namespace ORVANE
