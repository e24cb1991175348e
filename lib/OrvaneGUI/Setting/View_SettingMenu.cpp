/*
 * Builds a page of buttons from static tables and turns presses into requests to open other views.
 * The constructor picks one of two layout tables by product type, lets the widget factory create
 * the buttons, then connects them by tag. From there the tag is the key: painting and pressing
 * look up the same row table for the icon, label size and target view. Two switches and the lock
 * button have mouse handlers of their own instead. The current user index sits in model slot 0,
 * and a change to it rechecks the right behind the Time button.
 */
#include "OrvaneGUI/Setting/View_SettingMenu.h"

#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory MenuF;
using UIWidgets::PaintStateInfo;

const char kMenuCurrentUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kMenuPhantomMaster[] = "/Setup/PhantomMaster:0/On:0";
const char kMenuInsertActive[] = "/Setup/InsertActive:0/On:0";
const char kMenuLabelColour[] = "#b4b4b4";
const char kMenuBackground[] = ":/Setting/Background/stt_bg_systemsetup";
const int kMenuLinePitch = 18;
const unsigned int kMenuRight48V = 10;
const unsigned int kMenuRightTime = 17;

// What each tag's icon button shows and opens; the layouts only place them.
struct MenuButtonRow {
    unsigned int tag;
    const char* icon;  // null: nothing drawn
    unsigned int font;
    const char* view;  // null: opens nothing
};
// Tags 15 and 16 have no row because the two switches are neither painted nor opened through this
// table. Tag 23 has an icon but no view, since mouseConsoleLock() chooses between two views on
// release.
const MenuButtonRow kMenuButtons[] = {
    {1, ":/Setting/Setup/icon_saveload", 10, "View_SettingSaveLoad"},
    {2, ":/Setting/Setup/icon_preference", 10, "View_SettingPreference"},
    {3, ":/Setting/Setup/icon_udkeys", 8, "View_SettingUserDefined"},
    {4, ":/Setting/Setup/icon_cfb", 8, "View_SettingFaderBank"},
    {5, ":/Setting/Setup/icon_wordclock", 10, "View_SettingWordClock"},
    {6, ":/Setting/Setup/icon_mixerconfig", 10, "View_SettingBus"},
    {7, ":/Setting/Setup/icon_omniout", 10, "View_SettingOmniOut"},
    {8, ":/Setting/Setup/icon_patch", 10, "View_SettingPatch"},
    {9, ":/Setting/Setup/icon_chlink", 10, "View_SettingChLink"},
    {10, ":/Setting/Setup/icon_midi", 10, "View_SettingMIDI"},
    {11, ":/Setting/Setup/icon_slotsetup", 10, nullptr},
    {12, ":/Setting/Setup/icon_recallsafe", 10, "View_SettingRecallSafe"},
    {13, ":/Setting/Setup/icon_mute_group", 10, "View_SettingMuteGroupAssign"},
    {14, ":/Setting/Setup/icon_dantesetup", 10, "View_SettingDanteSetup"},
    {17, ":/Setting/Setup/icon_brightness", 8, "View_SettingBrightness"},
    {18, ":/Setting/Setup/icon_network", 8, "View_SettingNetwork"},
    {19, ":/Setting/Setup/icon_time", 8, "View_SettingDateTime"},
    {20, ":/Setting/Setup/icon_log", 8, "View_SettingLog"},
    {21, nullptr, 0, nullptr},
    {22, ":/Setting/Setup/icon_about", 8, "View_SettingAbout"},
    {23, ":/Setting/Login/icon_consolelock", 8, nullptr},
};

// Tags without a row, such as 15, give null, and callers must test for it. The pointer refers to
// static data, so it stays valid.
const MenuButtonRow* menuButtonRow(unsigned int tag) {
    for (const MenuButtonRow& r : kMenuButtons)
        if (r.tag == tag) return &r;
    return nullptr;
}

// The editor offers none of these pages.
const char* const kMenuEditorDisabled[] = {"Brightness", "Preference", "SaveLoad", "Help",  "Network",    "Time",
                                           "About",      "Slot",       "Dante",    "MIDI", "ConsoleLock"};

// An icon button's style carries only its label; the page paints it.
#define MENU_ICON(label)                                                                                   \
    {UIWidgets::PAButton::Push,                                                                           \
     false,                                                                                               \
     label,                                                                                               \
     kCentred,                                                                                            \
     1,                                                                                                   \
     {{KVariant(0), 10, kMenuLabelColour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "transparent", \
       "transparent"},                                                                                    \
      {}},                                                                                                \
     0}
// onImage has to be a string literal, because it is joined to the literals beside it: "bt_red"
// yields ":/Common/Button/bt_red" and ":/Common/Button/bt_red_handled". State value 0 selects the
// off image and 1 the given one.
#define MENU_SWITCH(label, onImage)                                                                               \
    {UIWidgets::PAButton::ToggleOnRelease,                                                                        \
     true,                                                                                                        \
     label,                                                                                                       \
     kCentred,                                                                                                    \
     2,                                                                                                           \
     {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off", \
       ":/Common/Button/bt_off_handled"},                                                                         \
      {KVariant(1), 13, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/" onImage,  \
       ":/Common/Button/" onImage "_handled"}},                                                                   \
     0}

const UIWidgets::PAButtonData kMenuSaveLoad = MENU_ICON("Save/Load");
const UIWidgets::PAButtonData kMenuPreference = MENU_ICON("Preference");
// The line break fits the label to the 106-pixel button in kMenuLayout; kMenuUserDefinedOld stays
// on one line for the 170-pixel button in kMenuOlderLayout.
const UIWidgets::PAButtonData kMenuUserDefined = MENU_ICON("User Defined\nKeys");
const UIWidgets::PAButtonData kMenuUserDefinedOld = MENU_ICON("User Defined Controls");
const UIWidgets::PAButtonData kMenuFaderBank = MENU_ICON("Custom Fader\nBank");
const UIWidgets::PAButtonData kMenuFaderBankOld = MENU_ICON("Custom Fader Bank");
const UIWidgets::PAButtonData kMenuWordClock = MENU_ICON("Word Clock");
const UIWidgets::PAButtonData kMenuBus = MENU_ICON("Bus Setup");
const UIWidgets::PAButtonData kMenuOmniOut = MENU_ICON("OMNI OUT");
const UIWidgets::PAButtonData kMenuPatch = MENU_ICON("Patch");
const UIWidgets::PAButtonData kMenuChLink = MENU_ICON("Ch Link");
const UIWidgets::PAButtonData kMenuMidi = MENU_ICON("MIDI");
const UIWidgets::PAButtonData kMenuSlot = MENU_ICON("Slot Setup");
const UIWidgets::PAButtonData kMenuRecallSafe = MENU_ICON("Recall Safe");
const UIWidgets::PAButtonData kMenuMuteGroup = MENU_ICON("Mute Group");
const UIWidgets::PAButtonData kMenuDante = MENU_ICON("Dante Setup");
const UIWidgets::PAButtonData kMenuBrightness = MENU_ICON("Brightness");
const UIWidgets::PAButtonData kMenuNetwork = MENU_ICON("Network");
const UIWidgets::PAButtonData kMenuTime = MENU_ICON("Time");
const UIWidgets::PAButtonData kMenuLog = MENU_ICON("Log");
const UIWidgets::PAButtonData kMenuHelp = MENU_ICON("Help");
const UIWidgets::PAButtonData kMenuAbout = MENU_ICON("About");
const UIWidgets::PAButtonData kMenuConsoleLock = MENU_ICON("Console Lock");
const UIWidgets::PAButtonData kMenuPhantom = MENU_SWITCH("+48V Active", "bt_red");
const UIWidgets::PAButtonData kMenuInsert = MENU_SWITCH("Insert Active", "bt_green");

#undef MENU_ICON
#undef MENU_SWITCH

// data is the name of a style constant, not a pointer, since the macro adds the &. address is null
// for the icon buttons and a model path for the two switches.
#define MENU_ROW(name, tag, x, y, w, h, address, data)                                                        \
    {MenuF::WT_BUTTON, name, tag, x, y, w, h, address, nullptr, nullptr, true, false, false, nullptr, nullptr, \
     &data, nullptr}

// The factory gets no row count, so the empty row has to stay last. Names are the findChild() keys
// in eventOpen() and updateWidgetsStatus(), and tags select handler and icon; changing either
// breaks a lookup without a build error.
const MenuF::WidgetData kMenuLayout[] = {
    MENU_ROW("SaveLoad", 1, 56, 93, 106, 88, nullptr, kMenuSaveLoad),
    MENU_ROW("Preference", 2, 163, 93, 106, 88, nullptr, kMenuPreference),
    MENU_ROW("UserDefined", 3, 56, 183, 106, 98, nullptr, kMenuUserDefined),
    MENU_ROW("CustomFaderBank", 4, 163, 183, 106, 98, nullptr, kMenuFaderBank),
    MENU_ROW("Wordclock", 5, 317, 93, 106, 88, nullptr, kMenuWordClock),
    MENU_ROW("Bus", 6, 424, 93, 106, 88, nullptr, kMenuBus),
    MENU_ROW("Patch", 8, 531, 93, 106, 88, nullptr, kMenuPatch),
    MENU_ROW("ChLink", 9, 638, 93, 106, 88, nullptr, kMenuChLink),
    MENU_ROW("MIDI", 10, 317, 183, 106, 88, nullptr, kMenuMidi),
    MENU_ROW("Recall Safe", 12, 424, 183, 106, 88, nullptr, kMenuRecallSafe),
    MENU_ROW("Mute Group", 13, 531, 183, 106, 88, nullptr, kMenuMuteGroup),
    MENU_ROW("Dante", 14, 638, 183, 106, 88, nullptr, kMenuDante),
    MENU_ROW("+48VMaster", 15, 230, 291, 150, 42, kMenuPhantomMaster, kMenuPhantom),
    MENU_ROW("InsertActive", 16, 420, 291, 150, 42, kMenuInsertActive, kMenuInsert),
    MENU_ROW("Brightness", 17, 130, 355, 80, 70, nullptr, kMenuBrightness),
    MENU_ROW("Network", 18, 218, 355, 80, 70, nullptr, kMenuNetwork),
    MENU_ROW("Time", 19, 306, 355, 80, 70, nullptr, kMenuTime),
    MENU_ROW("Log", 20, 415, 355, 80, 70, nullptr, kMenuLog),
    MENU_ROW("About", 22, 503, 355, 80, 70, nullptr, kMenuAbout),
    MENU_ROW("ConsoleLock", 23, 591, 355, 100, 70, nullptr, kMenuConsoleLock),
    {}};

// The older family's layout (KR types 1 to 4); "InsertAcitve" is its name.
const MenuF::WidgetData kMenuOlderLayout[] = {
    MENU_ROW("SaveLoad", 1, 45, 93, 170, 88, nullptr, kMenuSaveLoad),
    MENU_ROW("Preference", 2, 215, 93, 170, 88, nullptr, kMenuPreference),
    MENU_ROW("UserDefined", 3, 45, 183, 170, 88, nullptr, kMenuUserDefinedOld),
    MENU_ROW("CustomFaderBank", 4, 215, 183, 170, 88, nullptr, kMenuFaderBankOld),
    MENU_ROW("Bus", 6, 414, 93, 170, 88, nullptr, kMenuBus),
    MENU_ROW("OMNI OUT", 7, 584, 93, 170, 88, nullptr, kMenuOmniOut),
    MENU_ROW("Slot", 11, 414, 183, 113, 88, nullptr, kMenuSlot),
    MENU_ROW("Recall Safe", 12, 527, 183, 113, 88, nullptr, kMenuRecallSafe),
    MENU_ROW("Mute Group", 13, 640, 183, 114, 88, nullptr, kMenuMuteGroup),
    MENU_ROW("+48VMaster", 15, 230, 291, 150, 42, kMenuPhantomMaster, kMenuPhantom),
    MENU_ROW("InsertAcitve", 16, 420, 291, 150, 42, kMenuInsertActive, kMenuInsert),
    MENU_ROW("Brightness", 17, 130, 355, 80, 70, nullptr, kMenuBrightness),
    MENU_ROW("Network", 18, 218, 355, 80, 70, nullptr, kMenuNetwork),
    MENU_ROW("Time", 19, 306, 355, 80, 70, nullptr, kMenuTime),
    MENU_ROW("Log", 20, 415, 355, 80, 70, nullptr, kMenuLog),
    MENU_ROW("Help", 21, 503, 355, 80, 70, nullptr, kMenuHelp),
    MENU_ROW("About", 22, 591, 355, 80, 70, nullptr, kMenuAbout),
    {}};

#undef MENU_ROW

// PRODUCT_NONE shares kMenuLayout with the two RV8 types. Every other value gets kMenuOlderLayout,
// including a type added later.
bool isMenuPlatformLayout(ProductType type) { return type == PRODUCT_NONE || type == PRODUCT_RV8S || type == PRODUCT_RV8; }

}  // namespace

View_SettingMenu::View_SettingMenu(UIWidgets::ViewInfo& info, QWidget* parent) : View_AbstractSetting(info, parent) {
    setObjectName(QStringLiteral("View_SettingMenu"));
    const ProductType type = OrvaneProductInfo::getInstance()->productType();
    OrvaneWidgetFactory factory;
    (void)factory.create(this, isMenuPlatformLayout(type) ? kMenuLayout : kMenuOlderLayout);
    for (UIWidgets::PAButton* b : findChildren<UIWidgets::PAButton*>()) {
        const unsigned int tag = b->tag();
        // findChildren() searches the whole widget tree, so this range test keeps out buttons that
        // carry no menu tag.
        if (tag == 0 || tag > TAG_CONSOLE_LOCK) continue;
        // The three special buttons are hooked at mouse-event level, which lets their handlers
        // claim the event through returnConsumed. The rest use released() and share pressButton().
        // The two switches get no paint hook and keep the look of their style.
        if (tag == TAG_PHANTOM_MASTER) {
            (void)connect(b, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingMenu::mousePhantomMaster);
        } else if (tag == TAG_INSERT_ACTIVE) {
            (void)connect(b, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingMenu::mouseInsertActive);
        } else if (tag == TAG_CONSOLE_LOCK) {
            (void)connect(b, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_SettingMenu::mouseConsoleLock);
            (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingMenu::paintButton);
        } else {
            (void)connect(b, &UIWidgets::PAButton::released, this, &View_SettingMenu::pressButton);
            (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingMenu::paintButton);
        }
        // Dante Setup exists only on the RV8.
        if (tag == TAG_DANTE && type != PRODUCT_RV8) b->hide();
    }
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_setup"));
    // From here on, a change of user reaches modelValueChanged() with this slot as its index.
    setParameterName(QLatin1String(kMenuCurrentUser), SLOT_CURRENT_USER, true);
}

View_SettingMenu::~View_SettingMenu() = default;

// Null covers two cases: a tag with no row, such as 15, and a row without a view, such as 11. Tag
// 10 gives "View_SettingMIDI".
const char* View_SettingMenu::viewNameOf(unsigned int tag) {
    const MenuButtonRow* r = menuButtonRow(tag);
    return r != nullptr ? r->view : nullptr;
}

kerr_t View_SettingMenu::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventOpen(rect, options);
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) {
        // One list serves both layouts, so some names find nothing: Help and Slot are not in
        // kMenuLayout, and Dante, MIDI and ConsoleLock are not in kMenuOlderLayout. The null test
        // lets those pass.
        for (const char* name : kMenuEditorDisabled)
            if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setEnabled(false);
    }
    return r;
}

kerr_t View_SettingMenu::eventRefresh() {
    const kerr_t r = View_AbstractSetting::eventRefresh();
    (void)updateWidgetsStatus();
    return r;
}

kerr_t View_SettingMenu::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractSetting::modelValueChanged(index, data);
    // The Time button depends on the rights of whoever is logged in, so a new user means testing
    // it again.
    if (index == SLOT_CURRENT_USER) (void)updateWidgetsStatus();
    return r;
}

kerr_t View_SettingMenu::updateWidgetsStatus() {
    // The editor has no date and time page of its own: "Time" stays off.
    if (OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR) return 0;
    // The button follows the right in both directions, so a later user who holds it gets the
    // button back. The early return above keeps this from re-enabling what eventOpen() switched
    // off in the editor.
    if (QWidget* time = findChild<QWidget*>(QStringLiteral("Time")))
        time->setEnabled(OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kMenuRightTime, 0));
    return 0;
}

// Reads the password entry of the current account; for user index 3 the path ends in
// Account:3/Password:0. An invalid value, a null text and an empty text all answer false, and
// mouseConsoleLock() then opens View_Lock directly.
bool View_SettingMenu::currentUserHasPassword() const {
    const unsigned int user = modelValueUInt(SLOT_CURRENT_USER);
    const KVariant v =
        modelValue(QStringLiteral("/Security/UserAccount:0/RV8:0/Account:%1/Password:0").arg(user));
    if (!v.isValid()) return false;
    const char* text = v.toString();
    return text != nullptr && text[0] != '\0';
}

// Shared by the icon buttons except the console lock. A tag without a view ends here quietly, so
// pressing Slot Setup or Help opens nothing.
void View_SettingMenu::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const char* view = viewNameOf(pButton->tag());
    if (view == nullptr) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_SettingMenu"));
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
}

// Centres the icon near the top and puts the label beneath it. In a 106-pixel button, an icon 46
// wide and 40 high would start at x = (106 - 46) / 2 = 30, y = 10, with the text area beginning at
// y = 50.
void View_SettingMenu::paintButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return;
    const MenuButtonRow* row = menuButtonRow(button->tag());
    if (row == nullptr || row->icon == nullptr) return;
    QString icon = QLatin1String(row->icon);
    // The pressed image is found by name: icon_midi becomes icon_midi_handled, so an icon in the
    // table needs both resources.
    if (button->isHandled()) icon += QLatin1String("_handled");
    QPainter p(button);
    // Set before any drawing, so a disabled button fades its icon and label alike.
    if (!button->isEnabled()) p.setOpacity(0.2);
    const QSize size = UIWidgets::DrawHelper::imageSize(icon);
    UIWidgets::DrawHelper::drawImage(p, QPoint((button->width() - size.width()) / 2, 10), icon);
    // The text gets the space left under the icon. The 10 repeats the icon's top offset above, so
    // the two must change together.
    const int top = size.height() + 10;
    (void)UIWidgets::DrawHelper::drawText(p, QRect(0, top, button->width(), button->height() - top), button->title(),
                                          row->font, QColor(QLatin1String(kMenuLabelColour)),
                                          Qt::AlignHCenter | Qt::AlignTop, kMenuLinePitch);
}

// The consumed flag is set before any test, so presses and moves are claimed too, while only a
// release goes further. The right is checked before the confirmation opens; a user without it gets
// the denial message and nothing else happens.
void View_SettingMenu::mousePhantomMaster(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr || widget->tag() != TAG_PHANTOM_MASTER || event.type() != QEvent::MouseButtonRelease) return;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kMenuRight48V, 0)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmPhantomMaster"), UIWidgets::ViewOptions(), true);
}

// Follows the pattern of mousePhantomMaster(): claim the event, then let only a release on the
// button with this tag open the confirmation. The model value is not written here.
void View_SettingMenu::mouseInsertActive(UIWidgets::PAWidget* widget, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = true;
    if (widget == nullptr || widget->tag() != TAG_INSERT_ACTIVE || event.type() != QEvent::MouseButtonRelease) return;
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmInsertActive"), UIWidgets::ViewOptions(), true);
}

void View_SettingMenu::mouseConsoleLock(UIWidgets::PAWidget*, QMouseEvent& event, bool& returnConsumed) {
    returnConsumed = true;
    if (event.type() != QEvent::MouseButtonRelease) return;
    if (currentUserHasPassword()) {
        UIWidgets::ViewOptions options;
        // Passes on the index that currentUserHasPassword() has just used, so the view opens for
        // the account whose password was found.
        options.insert(QStringLiteral("_UserAccountIndex"), modelValueUInt(SLOT_CURRENT_USER));
        options.insert(QStringLiteral("_Mode"), 2);
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardAuthorization"), options, true);
        return;
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_Lock"), UIWidgets::ViewOptions(), true);
}

// The background goes on after the base class has painted, so it covers what the base drew
// wherever the image reaches. The buttons are child widgets, which Qt paints afterwards and
// therefore on top.
void View_SettingMenu::paintEvent(QPaintEvent* event) {
    View_AbstractSetting::paintEvent(event);
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 50), QLatin1String(kMenuBackground));
}

// Leaves the page with nothing focused: the child holding the focus lets go first, then the view
// itself. While another view is the focused one it returns kFail and changes nothing.
kerr_t View_SettingMenu::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    clearFocus();
    return 0;
}

}  // namespace ORVANE
