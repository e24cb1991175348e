/*
 * Builds a menu of icon buttons from static tables and opens another view by name when one is
 * released. The tag ties the parts together: the layout table gives it to a button, and
 * kUserMenuRows turns it into an icon for paintButton and a view name for pressButton. The
 * constructor creates the buttons and connects both slots, which work on whatever button the
 * signal hands them, so the class keeps no state of its own. eventOpen disables some buttons in
 * the editor; the remaining view events go straight to the base class.
 */
#include "OrvaneGUI/Setting/View_UserSettingMenu.h"

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory UserMenuF;
using UIWidgets::PaintStateInfo;

const char kUserMenuLabelColour[] = "#b4b4b4";
const unsigned int kUserMenuFont = 12;
const int kUserMenuLinePitch = 18;

struct UserMenuRow {
    unsigned int tag;
    const char* icon;
    const char* view;
};
// Tags must agree with those in kUserMenuLayout, and 7 and 9 also with TAG_LOCK and
// TAG_SWITCH_USER, which pressButton handles specially. Row order has no meaning, because the
// lookup compares tags.
const UserMenuRow kUserMenuRows[] = {
    {1, ":/Setting/Setup/icon_preference", "View_SettingPreference"},
    {2, ":/Setting/Setup/icon_userdefined", "View_SettingUserDefined"},
    {3, ":/Setting/Setup/icon_saveload", "View_SettingSaveLoad"},
    {4, ":/Setting/Setup/icon_useraccount", "View_SettingUserAccount"},
    {5, ":/Setting/Setup/icon_brightness", "View_SettingBrightness"},
    {6, ":/Setting/Setup/icon_cfb", "View_SettingFaderBank"},
    {7, ":/Setting/Setup/icon_lock", "View_Lock"},
    {8, ":/Setting/Setup/icon_help", "View_HelpTutorial"},
    {9, ":/Setting/Setup/icon_switchuser", "View_SettingLogin"},
};

// An unlisted tag, 0 included, gives null. viewNameOf and iconOf pass that null on, and the two
// slots take it as nothing to do.
const UserMenuRow* userMenuRow(unsigned int tag) {
    for (const UserMenuRow& r : kUserMenuRows)
        if (r.tag == tag) return &r;
    return nullptr;
}

// The editor offers none of these pages.
const char* const kUserMenuEditorDisabled[] = {"Brightness", "Preference", "SaveLoad", "UserAccount",
                                               "Lock",       "Help",       "SwitchUser"};

// The style only carries the label: the page paints the buttons.
#define USER_MENU_ICON(label)                                                                                     \
    {UIWidgets::PAButton::Push,                                                                                  \
     false,                                                                                                      \
     label,                                                                                                      \
     kCentred,                                                                                                   \
     1,                                                                                                          \
     {{KVariant(0), kUserMenuFont, kUserMenuLabelColour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR,    \
       "transparent", "transparent"},                                                                            \
      {}},                                                                                                       \
     0}
const UIWidgets::PAButtonData kUserMenuPreference = USER_MENU_ICON("Preference");
// The line break makes a two-line label, which paintButton draws with kUserMenuLinePitch.
const UIWidgets::PAButtonData kUserMenuUserDefined = USER_MENU_ICON("User Defined\nControls");
const UIWidgets::PAButtonData kUserMenuSaveLoad = USER_MENU_ICON("Save/Load");
const UIWidgets::PAButtonData kUserMenuBrightness = USER_MENU_ICON("Brightness");
const UIWidgets::PAButtonData kUserMenuFaderBank = USER_MENU_ICON("Custom Fader\nBank");
const UIWidgets::PAButtonData kUserMenuLock = USER_MENU_ICON("Lock");
const UIWidgets::PAButtonData kUserMenuHelp = USER_MENU_ICON("Help");
const UIWidgets::PAButtonData kUserMenuAccount = USER_MENU_ICON("User Account");
const UIWidgets::PAButtonData kUserMenuSwitchUser = USER_MENU_ICON("Switch User");
#undef USER_MENU_ICON

#define USER_MENU_ROW(name, tag, x, y, w, h, data)                                                           \
    {UserMenuF::WT_BUTTON, name, tag, x, y, w, h, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, \
     &data, nullptr}
// eventOpen finds buttons by these names, so renaming a row here means changing
// kUserMenuEditorDisabled too. The tag, not the position, selects icon and page: UserAccount
// stands eighth but has tag 4.
const UserMenuF::WidgetData kUserMenuLayout[] = {
    USER_MENU_ROW("Preference", 1, 230, 192, 140, 90, kUserMenuPreference),
    USER_MENU_ROW("UserDefined", 2, 60, 98, 140, 90, kUserMenuUserDefined),
    USER_MENU_ROW("SaveLoad", 3, 600, 144, 140, 90, kUserMenuSaveLoad),
    USER_MENU_ROW("Brightness", 5, 60, 192, 140, 90, kUserMenuBrightness),
    USER_MENU_ROW("CustomFaderBank", 6, 230, 98, 140, 90, kUserMenuFaderBank),
    USER_MENU_ROW("Lock", 7, 297, 352, 90, 75, kUserMenuLock),
    USER_MENU_ROW("Help", 8, 412, 352, 90, 75, kUserMenuHelp),
    USER_MENU_ROW("UserAccount", 4, 430, 144, 140, 90, kUserMenuAccount),
    USER_MENU_ROW("SwitchUser", 9, 658, 352, 100, 75, kUserMenuSwitchUser),
    {}};
#undef USER_MENU_ROW

}  // namespace

View_UserSettingMenu::View_UserSettingMenu(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent) {
    const UIWidgets::ViewLayer& layer = getGUISystem().viewLayer(info.layerName());
    // The view takes its layer's size; with a null layer the size is left as it was.
    if (!layer.isNull()) setFixedSize(layer.rect().size());
    setObjectName(QStringLiteral("View_UserSettingMenu"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kUserMenuLayout);
    // This loop has to follow factory.create, since findChildren returns only children that
    // already exist.
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        const unsigned int tag = b->tag();
        // Tag 0 has no row in kUserMenuRows, so such a button would have neither page nor icon
        // here.
        if (tag == 0) continue;
        (void)connect(b, &UIWidgets::PAButton::released, this, &View_UserSettingMenu::pressButton);
        // Buttons tagged above 9 are not given this page's painting.
        if (tag <= TAG_LAST)
            (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_UserSettingMenu::paintButton);
    }
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_usersetup"));
}

View_UserSettingMenu::~View_UserSettingMenu() = default;

const char* View_UserSettingMenu::viewNameOf(unsigned int tag) {
    const UserMenuRow* r = userMenuRow(tag);
    return r != nullptr ? r->view : nullptr;
}

const char* View_UserSettingMenu::iconOf(unsigned int tag) {
    const UserMenuRow* r = userMenuRow(tag);
    return r != nullptr ? r->icon : nullptr;
}

kerr_t View_UserSettingMenu::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractUserSetting::eventOpen(rect, options);
    // The base class opens first and its result is what the caller gets, whatever is disabled
    // afterwards. Buttons are only ever disabled here, not enabled again.
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) {
        // Seven of the nine layout names are listed, which leaves UserDefined and CustomFaderBank
        // usable. A name without a matching child is skipped.
        for (const char* name : kUserMenuEditorDisabled)
            if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(false);
    }
    return r;
}

kerr_t View_UserSettingMenu::eventOpened() { return View_AbstractUserSetting::eventOpened(); }
kerr_t View_UserSettingMenu::eventClose() { return View_AbstractUserSetting::eventClose(); }
kerr_t View_UserSettingMenu::eventClosed() { return View_AbstractUserSetting::eventClosed(); }
kerr_t View_UserSettingMenu::eventNotification(const UIWidgets::ViewOptions& options) {
    return View_AbstractUserSetting::eventNotification(options);
}

kerr_t View_UserSettingMenu::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("USER SETUP");
    return 0;
}

// Maps the button's tag to a view name and asks the GUI system to open it. A null button counts as
// tag 0, which has no view, so it ends at the same early return as an unknown tag.
void View_UserSettingMenu::pressButton(UIWidgets::PAButton* pButton) {
    const unsigned int tag = pButton != nullptr ? pButton->tag() : 0u;
    const char* view = viewNameOf(tag);
    if (view == nullptr) return;
    UIWidgets::ViewOptions options;
    // Each page first gets this menu as its way back; the switch-user case below replaces the
    // entry and so has to stay after this line.
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_UserSettingMenu"));
    // The main screens write 0 when they open; the lock screen is one of them.
    if (tag == TAG_LOCK) (void)writeTab(0);
    // The login page has no menu to return to.
    if (tag == TAG_SWITCH_USER) options.insert(QStringLiteral("_RightButton"), QString());
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
}

// Draws icon and label for any menu button, told apart only by tag. It relies on the title from
// the button's style for the text and leaves the consumed flag untouched.
void View_UserSettingMenu::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return;
    const char* icon = iconOf(button->tag());
    if (icon == nullptr) return;
    QString path = QLatin1String(icon);
    // The suffix is added before the image is measured, so the placement below fits the picture
    // actually drawn.
    if (button->isHandled()) path += QLatin1String("_handled");
    QPainter p(button);
    // Set before any drawing, so that a disabled button fades its icon and its label alike.
    if (!button->isEnabled()) p.setOpacity(0.2);
    const QSize size = UIWidgets::DrawHelper::imageSize(path);
    // Centres the icon across the button and puts it at the top: an image 60 wide on a 140 wide
    // button starts at x = 40.
    UIWidgets::DrawHelper::drawImage(p, QPoint((button->width() - size.width()) / 2, 0), path);
    // The label area starts 5 pixels above the icon's lower edge and takes the rest of the button.
    // With an image 60 high on a 90 high button it starts at y = 55 and is 35 high.
    const int top = size.height() - 5;
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, top, button->width(), button->height() - top), button->title(),
                                          kUserMenuFont, QColor(QLatin1String(kUserMenuLabelColour)),
                                          Qt::AlignHCenter | Qt::AlignTop, kUserMenuLinePitch);
}

// The base paints first, so this background lies over it; the buttons are child widgets and appear
// on top of both.
void View_UserSettingMenu::paintEvent(QPaintEvent* event) {
    View_AbstractUserSetting::paintEvent(event);
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 50), QStringLiteral(":/Setting/Background/stt_bg_systemsetup"));
}

// Removes focus instead of placing it, so no menu button starts out focused. It fails without
// touching anything while another view holds the focus.
kerr_t View_UserSettingMenu::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    clearFocus();
    return 0;
}

}  // namespace ORVANE
