// The older family's patch-select keys (drawn by the page, a change confirmed
// first when the console asks for it) and the context menu that patches a
// whole block of input channels at once.
#include <QPainter>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// The level that confirmStateChangeEvent demands for the page's channel before a patch key may
// write.
constexpr unsigned int kSioPatchUserLevel = 2;
// The fixed ends of a key's three-part background.
constexpr int kSioKeyEnd = 10;

// One block of channels for the block menu. The first field counts from 0 while the suffix text
// counts from 1: {32, 8, "_33-40"} covers positions 32 to 39, shown as 33 to 40.
struct SioMode {
    unsigned int first, count;
    const char* suffix;
};
// Indexed by the number getCurrentMenuMode returns, so the row order must match the literals
// there: rows 0 and 1 serve the default products, 2 to 4 PRODUCT_RO3, 5 and 6 PRODUCT_ZA1 and
// PRODUCT_DA_VAVE. The last row is an empty block without an icon suffix.
const SioMode kSioModes[8] = {{0, 32, "_1-32"}, {32, 8, "_33-40"}, {0, 24, "_1-24"}, {24, 8, "_25-32"},
                              {32, 8, "_33-40"}, {0, 16, "_1-16"},  {16, 16, "_17-32"}, {0, 0, ""}};

typedef OrvaneContextMenuItemData SioMenuRow;
// Items and gaps alternate, and setContextMenu relies on that to find the items at positions 0, 2
// and 4. SLOT() turns the method names into strings, so renaming a slot still compiles and fails
// only at run time.
const SioMenuRow kSioBlockMenu[] = {
    {SioMenuRow::KIND_ITEM, "All INPUT", 0, 1, nullptr, SLOT(menuSelectInput())},
    {SioMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SioMenuRow::KIND_ITEM, "All USB", 0, 1, nullptr, SLOT(menuSelectUSB())},
    {SioMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SioMenuRow::KIND_ITEM, "All SLOT", 0, 1, nullptr, SLOT(menuSelectSlot())},
    {SioMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// Same order as the items of kSioBlockMenu. setContextMenu appends the block's suffix, for example
// icon_allusb plus "_1-32".
const char* const kSioMenuIcons[3] = {":/Common/ContextMenu/icon_allinput", ":/Common/ContextMenu/icon_allusb",
                                      ":/Common/ContextMenu/icon_allslot"};

// The value a key writes.
unsigned int sioKeyValue(unsigned int tag) {
    // The numbers are those menuSelect takes: 0 input, 1 USB, 2 slot. Both input keys fall to the
    // default.
    switch (tag) {
    case View_SelChInput::TAG_KEY_USB:
    case View_SelChInput::TAG_KEY_ST_USB: return 1;
    case View_SelChInput::TAG_KEY_SLOT: return 2;
    default: return 0;
    }
}

}  // namespace

// ---- keys -------------------------------------------------------------------------

void View_SelChInput::paintSelectInputButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    auto* key = qobject_cast<UIWidgets::PAButton*>(widget);
    if (key == nullptr) return;
    const unsigned int tag = key->tag();
    const char* position = nullptr;
    // The letter becomes part of the background's image name. The two stereo keys use "l" and "r"
    // with no centre piece between them; a tag that is not a patch key paints nothing.
    switch (tag) {
    case TAG_KEY_INPUT:
    case TAG_KEY_ST_INPUT: position = "l"; break;
    case TAG_KEY_USB: position = "c"; break;
    case TAG_KEY_SLOT:
    case TAG_KEY_ST_USB: position = "r"; break;
    default: return;
    }
    const bool lit = key->isOnState();
    const bool handled = key->isHandled();
    const int category = m_chInfo.getCategory();
    const bool stereo = category == OrvaneChInfo::CH_CAT_STIN;
    const char* icon = "input";
    switch (tag) {
    case TAG_KEY_INPUT: icon = stereo ? "stin" : "input"; break;
    case TAG_KEY_USB: icon = "usb"; break;
    case TAG_KEY_SLOT: icon = "slot"; break;
    case TAG_KEY_ST_INPUT: icon = "stin"; break;
    // Just TAG_KEY_ST_USB gets here, since other tags have returned or matched above. Stereo ids 0
    // and 1 show the playback icon, ids from 2 up the USB one.
    default: icon = stereo && m_chInfo.getId() > 1 ? "usb" : "playback"; break;
    }
    // A lit, handled INPUT key resolves to ":/Common/Button/bt_l_on_handled". The icon path below
    // has on and off forms but no handled one.
    const QString background = QStringLiteral(":/Common/Button/bt_") + QLatin1String(position) +
                               (lit ? QLatin1String("_on") : QLatin1String("_off")) +
                               (handled ? QLatin1String("_handled") : QLatin1String(""));
    const QString iconPath =
        QStringLiteral(":/Input/ipt_icon_") + QLatin1String(icon) + (lit ? QLatin1String("_on") : QLatin1String("_off"));
    QPainter painter(key);
    // A three-part image stretched over the key.
    (void)UIWidgets::DrawHelper::drawImageHorizontal3Parts(painter, key->rect(), background, kSioKeyEnd, kSioKeyEnd);
    const QSize iconSize = UIWidgets::DrawHelper::imageSize(iconPath);
    // Five pixels in from the left and centred in height: a 24 pixel icon on a 36 pixel key starts
    // at y = 6.
    UIWidgets::DrawHelper::drawImage(painter, QPoint(5, (key->height() - iconSize.height()) / 2), iconPath);
    // These are the ids whose number-only title is a single blank, so there is no text to draw
    // beside the playback icon.
    const bool noText = tag == TAG_KEY_ST_USB && stereo && m_chInfo.getId() <= 1;
    if (noText) return;
    // The text is centred in what the icon leaves free. On the USB and SLOT keys it starts 5
    // pixels earlier: a 40 pixel icon gives 40 for the input keys and 35 for the others.
    const int left = tag == TAG_KEY_INPUT || tag == TAG_KEY_ST_INPUT ? iconSize.width() : iconSize.width() - 5;
    const QRect textRect(left, 0, key->width() - left, key->height());
    (void)UIWidgets::DrawHelper::drawText(painter, textRect, getSelectButtonTitle(tag, true), 13,
                                          QColor(lit ? "#181818" : "#a6a6a6"), Qt::AlignCenter);
}

void View_SelChInput::confirmStateChangeEvent(UIWidgets::PAButton* key, bool& accept) {
    // Two paths clear accept: a missing permission and an opened confirmation. The other returns
    // leave it as the caller set it, so the key goes on with its own write.
    if (key == nullptr) return;
    if (!OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)kSioPatchUserLevel)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        // Refused means refused: the key must not write either.
        accept = false;
        return;
    }
    MMSFUNC::MMSAddress preference;
    (void)preference.setAddress(&m_FieldCollection, kConsoleSetupField, "ConsoleSetup",
                                "Preference/Confirmation/Patch");
    unsigned int confirm = 0;
    KVariant value;
    // An unreadable preference leaves confirm at 0, so the change goes through without a question.
    if (preference.getValue(value) >= 0) confirm = value.toUInt32();
    if (confirm == 0 || key->modelData(0) == nullptr) return;
    const unsigned int next = sioKeyValue(key->tag());
    const unsigned int current = getPatchSelect();
    // Pressing the source already in use changes nothing, so nothing is asked.
    if (next == current) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmMode"), QStringLiteral("ChangeInputSelect"));
    // The key will not write once accept is cleared, so its evaluated address and the new value
    // travel in the options.
    options.insert(QStringLiteral("_MMSAddress"), key->addressCache(0).evaluatedAddress);
    options.insert(QStringLiteral("_SetValue"), QVariant::fromValue(next));
    // Adding current to TAG_KEY_INPUT relies on the INPUT, USB and SLOT tags being consecutive in
    // the order of the values 0, 1, 2. A current value of 1 must land on TAG_KEY_USB.
    options.insert(QStringLiteral("_Message"), QStringLiteral("%1 -> %2")
                                                   .arg(getSelectButtonTitle(TAG_KEY_INPUT + current, false))
                                                   .arg(getSelectButtonTitle(key->tag(), false)));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmChangePatchSelect"), options, true);
    accept = false;
}

// ---- block patching -----------------------------------------------------------------

unsigned int View_SelChInput::getCurrentMenuMode() const {
    const int category = m_chInfo.getCategory();
    if (category == OrvaneChInfo::CH_CAT_STIN) return MENU_STEREO;
    if (category != OrvaneChInfo::CH_CAT_INPUT && category != OrvaneChInfo::CH_CAT_INPUT_EXT) return MENU_NONE;
    const int id = m_chInfo.getId();
    if (id < 0) return MENU_NONE;
    // Puts both input categories on one scale: with 32 plain input channels, extended id 3 becomes
    // position 35.
    const int p = id + (category == OrvaneChInfo::CH_CAT_INPUT_EXT ? OrvaneChInfo::getInputChNum() : 0);
    const unsigned int none = MENU_NONE;
    // Picks the row of kSioModes that holds position p. Position 35 gives row 4 (33 to 40) on
    // PRODUCT_RO3, row 1 on the default products, and no menu on PRODUCT_ZA1.
    switch (OrvaneProductInfo::getInstance()->productType()) {
    case PRODUCT_RO3: return p < 24 ? 2u : (p < 32 ? 3u : (p < 40 ? 4u : none));
    case PRODUCT_ZA1:
    case PRODUCT_DA_VAVE: return p < 16 ? 5u : (p < 32 ? 6u : none);
    default: return p < 32 ? 0u : (p < 40 ? 1u : none);
    }
}

QString View_SelChInput::menuIconSuffix(unsigned int mode) {
    // The bound keeps MENU_NONE from indexing past the end of kSioModes.
    return mode <= MENU_STEREO ? QString::fromLatin1(kSioModes[mode].suffix) : QString();
}

// Stereo channels have a menu too, though setContextMenu disables its items.
bool View_SelChInput::hasContextMenu() const { return getCurrentMenuMode() < 8; }

kerr_t View_SelChInput::createContextMenu() {
    // Emptied before it is filled, so a second call does not append the rows again.
    OrvaneContextMenu& menu = getContextMenu();
    (void)menu.deleteItems();
    return menu.createItems(this, kSioBlockMenu);
}

kerr_t View_SelChInput::setContextMenu() {
    const unsigned int mode = getCurrentMenuMode();
    if (mode > MENU_STEREO) return 0;
    OrvaneContextMenu& menu = getContextMenu();
    bool changed = false;
    for (unsigned int i = 0; i < 3; ++i) {
        // Steps over the gap rows: i = 0, 1, 2 reads positions 0, 2, 4.
        OrvaneContextMenuItem* item = menu.getItem(i * 2);
        if (item == nullptr) continue;
        const QString icon = QString::fromLatin1(kSioMenuIcons[i]) + menuIconSuffix(mode);
        // Compared before the two assignments below, which would otherwise hide the difference.
        changed = changed || item->icon != icon || item->enabled != (mode < MENU_STEREO);
        item->icon = icon;
        item->enabled = mode < MENU_STEREO;
    }
    // Republished only when it changed: this runs on every status change.
    if (changed) (void)refreshContextMenu();
    return 0;
}

kerr_t View_SelChInput::menuSelect(unsigned int select) {
    const unsigned int mode = getCurrentMenuMode();
    // Stops both the stereo mode and MENU_NONE, so the table is read only for a mode with a real
    // block.
    if (mode >= MENU_STEREO) return 0;
    UIWidgets::ViewOptions options;
    // The view gets the block as a start and a length: mode 4 sends 32 and 8.
    options.insert(QStringLiteral("_StartCh"), QVariant::fromValue(kSioModes[mode].first));
    options.insert(QStringLiteral("_ChNumber"), QVariant::fromValue(kSioModes[mode].count));
    options.insert(QStringLiteral("_Select"), QVariant::fromValue(select));
    const kerr_t rc = getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmInput"), options, true);
    // A negative result is shown to the user and still returned to the caller.
    if (rc < 0) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    return rc;
}

kerr_t View_SelChInput::menuSelectInput() { return menuSelect(0); }
kerr_t View_SelChInput::menuSelectUSB() { return menuSelect(1); }
kerr_t View_SelChInput::menuSelectSlot() { return menuSelect(2); }

}  // namespace ORVANE
