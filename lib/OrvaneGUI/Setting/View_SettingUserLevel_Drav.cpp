/*
 * Builds the access permission page from a static widget table and attaches it to one user's
 * parameters at each opening. eventOpen settles the user index, then reads the name and calls
 * setupModel, which puts that index into the three permission addresses. The two toggles carry
 * their own bindings, while the fader bank goes through the page's slot: setFaderBankMenu copies
 * the stored value to the button title and the popup list, and a choice in the list is written
 * back to the slot. Widgets are found by object name, so the factory has to run before the
 * lookups.
 */
#include "OrvaneGUI/Setting/View_SettingUserLevel_Drav.h"

#include <new>

#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory PanelAccessFactory;
using UIWidgets::PaintStateInfo;

const char kPanelAccessCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kPanelAccessUserName[] = "/Security/UserAccount:0/RV8:0/Account:%1/UserName:0";
// The stored permission value is the index here, and the popup gets its rows in the same order, so
// reordering the texts changes what a choice writes. The number of entries is repeated as 4 in
// createFaderBankPopupMenu and as the limit 3 in setFaderBankMenu.
const char* const kPanelAccessFaderBanks[4] = {"All", "Custom 1", "Custom 2", "Custom 1/2"};
const unsigned kPanelAccessRight = Qt::AlignRight | Qt::AlignVCenter;

const UIWidgets::PABaseData kPanelAccessPlain = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kPanelAccessOperation = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/UserLevel/paneloperation_bg"}};
const UIWidgets::PALabelData kPanelAccessName = {false, 6, "#bebebe", kCentred, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
#define PANELACCESS_LABEL(name, title)                                                                              \
    const UIWidgets::PALabelData name = {false, 12, "#bebebe", kPanelAccessRight, title,                            \
                                         {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}}
PANELACCESS_LABEL(kPanelAccessFaderBankLabel, "Fader Bank Allow");
PANELACCESS_LABEL(kPanelAccessUDKLabel, "User Defined Keys");
PANELACCESS_LABEL(kPanelAccessONLabel, "[ON] Keys");
#undef PANELACCESS_LABEL
const UIWidgets::PAButtonData kPanelAccessFaderBank = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,
      ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
// Shared by both toggles; value 0 shows the off image and value 1 the on image. The page has no
// handler for them, as they work through the addresses given in setupModel.
const UIWidgets::PAButtonData kPanelAccessAllow = {
    UIWidgets::PAButton::ToggleOnRelease, true, "Allow", kCentred, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",
      ":/Common/Button/bt_on_handled"}},
    0};

#define PANELACCESS_ROW(type, name, x, y, w, h, click, data) \
    {PanelAccessFactory::type, name, 0, x, y, w, h, nullptr, nullptr, nullptr, click, false, false, nullptr, nullptr, data, nullptr}
// The names are the keys for findChild: after a rename the lookup returns null and the binding or
// connection is skipped without a message. The labels differ in width but share a right edge, 149
// + 152 = 146 + 155 = 301.
const PanelAccessFactory::WidgetData kPanelAccessRows[] = {
    PANELACCESS_ROW(WT_BASE, "UserIcon", 389, 63, 26, 33, false, &kPanelAccessPlain),
    PANELACCESS_ROW(WT_BASE, "PanelOperation", 80, 138, 640, 210, false, &kPanelAccessOperation),
    PANELACCESS_ROW(WT_LABEL, "LabelUserName", 357, 96, 90, 22, false, &kPanelAccessName),
    PANELACCESS_ROW(WT_LABEL, "LabelFaderBank", 149, 190, 152, 23, false, &kPanelAccessFaderBankLabel),
    PANELACCESS_ROW(WT_LABEL, "LabelUDK", 146, 240, 155, 23, false, &kPanelAccessUDKLabel),
    PANELACCESS_ROW(WT_LABEL, "LabelONKeys", 149, 290, 152, 23, false, &kPanelAccessONLabel),
    PANELACCESS_ROW(WT_BUTTON, "ButtonFaderBank", 323, 183, 156, 42, true, &kPanelAccessFaderBank),
    PANELACCESS_ROW(WT_BUTTON, "ButtonUDK", 323, 233, 156, 42, true, &kPanelAccessAllow),
    PANELACCESS_ROW(WT_BUTTON, "ButtonON", 323, 283, 156, 42, true, &kPanelAccessAllow),
    {}};
#undef PANELACCESS_ROW

// Puts the decimal user number in place of %1; user 3 turns the fader bank format into
// /Security/UserAccount:0/RV8:0/UserLevel:3/PanelAccess:0/FaderBank:0.
QString panelAccessAddress(const char* format, unsigned int user) {
    return QString::fromLatin1(format).replace(QLatin1String("%1"), QString::number(user));
}

}  // namespace

const char View_SettingUserLevel_Drav::kFaderBankAddress[] =
    "/Security/UserAccount:0/RV8:0/UserLevel:%1/PanelAccess:0/FaderBank:0";
const char View_SettingUserLevel_Drav::kUserDefinedKeysAddress[] =
    "/Security/UserAccount:0/RV8:0/UserLevel:%1/PanelAccess:0/UserDefinedKeys:0";
const char View_SettingUserLevel_Drav::kONKeysAddress[] =
    "/Security/UserAccount:0/RV8:0/UserLevel:%1/PanelAccess:0/ONKeys:0";

View_SettingUserLevel_Drav::View_SettingUserLevel_Drav(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    m_tabIndex = 7;
    setObjectName(QStringLiteral("View_SettingUserLevel_Drav"));
    PanelAccessFactory factory;
    (void)factory.create(this, kPanelAccessRows);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_AccessPermission"));
    m_FaderBankButton = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonFaderBank"));
    if (m_FaderBankButton != nullptr) {
        m_Popup = createFaderBankPopupMenu(this, m_FaderBankButton);
        if (m_Popup != nullptr) {
            (void)setFaderBankMenu();
            (void)connect(m_FaderBankButton, &UIWidgets::PAButton::released, this,
                          &View_SettingUserLevel_Drav::onFaderBankButtonReleased);
        }
    }
    if (UIWidgets::PAWidget* icon = findChild<UIWidgets::PAWidget*>(QStringLiteral("UserIcon")))
        (void)connect(icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingUserLevel_Drav::paintUserIcon);
    if (UIWidgets::PAWidget* name = findChild<UIWidgets::PAWidget*>(QStringLiteral("LabelUserName")))
        (void)connect(name, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingUserLevel_Drav::paintUserName);
}

View_SettingUserLevel_Drav::~View_SettingUserLevel_Drav() = default;

// Centres the list vertically on the button, so the button must already have its geometry. At 323,
// 183 with size 156 x 42 it has right() 478 and bottom() 224 in Qt's inclusive coordinates; the
// list starts at x = 478 plus the view's left edge, with its middle at y = (183 + 224) / 2 = 203.
Widget_PopupMenu* View_SettingUserLevel_Drav::createFaderBankPopupMenu(UIWidgets::View* view,
                                                                       UIWidgets::PAButton* button) {
    if (view == nullptr || button == nullptr) return nullptr;
    QStringList rows;
    for (const char* r : kPanelAccessFaderBanks) rows << QLatin1String(r);
    const int h = Widget_PopupMenu::getHeight(4);
    const QRect b = button->geometry();
    const int left = b.right() + view->geometry().left();
    const int top = (b.top() + b.bottom()) / 2 - h / 2;
    Widget_PopupMenu* popup = new (std::nothrow) Widget_PopupMenu(*this, QRect(left, top, 236, h), rows, 0, 13);
    if (popup == nullptr) return nullptr;
    (void)popup->setNozzle(Widget_PopupMenu::NOZZLE_LEFT, h / 2 - 9);
    (void)connect(popup, &Widget_PopupMenu::selected, this, &View_SettingUserLevel_Drav::onSelectPopupMenu);
    popup->hide();
    return popup;
}

// An unbound slot, an invalid value and a number outside 0..3 all end as 0, which shows "All". The
// popup and the button may each be missing; the other one is still updated.
int View_SettingUserLevel_Drav::setFaderBankMenu() {
    int v = 0;
    if (modelData(SLOT_FADER_BANK) != nullptr) {
        const KVariant value = modelValue(SLOT_FADER_BANK);
        if (value.isValid()) v = value.toInt32();
    }
    // v indexes kPanelAccessFaderBanks below, so a stored 7 or -1 has to become 0 before it is
    // used.
    if (v < 0 || v > 3) v = 0;
    int row = 0;
    if (m_Popup != nullptr) {
        (void)m_Popup->setSelectIndex(v);
        row = m_Popup->table() != nullptr ? (int)m_Popup->table()->selected() : v;
    }
    if (m_FaderBankButton != nullptr) m_FaderBankButton->setTitle(QLatin1String(kPanelAccessFaderBanks[v]));
    return row;
}

// Called at each opening, so the page can move from one account to another by binding the same
// slots again. The toggles use slot 0 of their own, which is separate from the page's
// SLOT_FADER_BANK.
kerr_t View_SettingUserLevel_Drav::setupModel(unsigned int user) {
    setParameterName(panelAccessAddress(kFaderBankAddress, user), SLOT_FADER_BANK, true);
    if (UIWidgets::PAButton* udk = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonUDK")))
        udk->setParameterName(panelAccessAddress(kUserDefinedKeysAddress, user), 0, true);
    if (UIWidgets::PAButton* on = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonON")))
        on->setParameterName(panelAccessAddress(kONKeysAddress, user), 0, true);
    return 0;
}

kerr_t View_SettingUserLevel_Drav::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    ModelFramework::TempModelData current;
    // A negative result means the parameter could not be read; user 0 is then used and the option
    // below is ignored, because there is no maximum to check it against.
    const bool haveCurrent = modelData(current, QLatin1String(kPanelAccessCurrentUser)) >= 0;
    m_UserIndex = haveCurrent ? current.value().toUInt32() : 0u;
    // The option lets the caller choose an account other than the logged-in one. It must convert
    // to an unsigned number and lie within the maximum: with a maximum of 100, 100 is accepted and
    // 101 leaves the logged-in user in place.
    if (options.contains(QStringLiteral("_UserAccountIndex"))) {
        bool ok = false;
        const unsigned int u = options.value(QStringLiteral("_UserAccountIndex")).toUInt(&ok);
        // An index above the logged-in index's range is ignored.
        if (ok && haveCurrent && u <= current.maximumValue().toUInt32()) m_UserIndex = u;
    }
    // paintUserName draws this copy, so a name changed while the page is open appears at the next
    // opening. A null text becomes an empty name.
    const KVariant name = modelValue(QString::fromLatin1(kPanelAccessUserName).arg(m_UserIndex));
    const char* text = name.toString();
    m_UserName = QString::fromUtf8(text != nullptr ? text : "");
    (void)setupModel(m_UserIndex);
    return result;
}

kerr_t View_SettingUserLevel_Drav::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    return result | (kerr_t)setFaderBankMenu();
}

kerr_t View_SettingUserLevel_Drav::eventClose() { return View_AbstractSetting::eventClose(); }

kerr_t View_SettingUserLevel_Drav::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    kerr_t result = View_AbstractSetting::modelValueChanged(index, data);
    if (index == SLOT_FADER_BANK) result |= (kerr_t)setFaderBankMenu();
    return result;
}

void View_SettingUserLevel_Drav::onFaderBankButtonReleased(UIWidgets::PAButton*) {
    if (m_FaderBankButton != nullptr && m_Popup != nullptr) (void)m_Popup->show(true);
}

// Row numbers equal permission values, so row 2 ("Custom 2") stores 2. The button title is not
// touched here; it follows when the change comes back through modelValueChanged.
void View_SettingUserLevel_Drav::onSelectPopupMenu(int32_t row) {
    // The parameter layer refuses the write where the logged-in user may not change it.
    (void)setModelValue(KVariant((int)row), SLOT_FADER_BANK);
}

// Draws the icon for user indexes 0 and 1 and nothing for higher ones.
void View_SettingUserLevel_Drav::paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || m_UserIndex > 1) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/Setting/UserAccount/list_icon_user_sel"));
}

// Draws m_UserName with the label's font, colour and alignment instead of the label's own title,
// which stays empty. A name too wide for the label is shortened with "..".
void View_SettingUserLevel_Drav::paintUserName(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    QPainter painter(label);
    const QString text = UIWidgets::DrawHelper::elidedText(m_UserName, label->titleFontId(), label->width(),
                                                           QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), text, label->titleFontId(),
                                          QColor(label->titleColor()), label->alignment());
}

}  // namespace ORVANE
