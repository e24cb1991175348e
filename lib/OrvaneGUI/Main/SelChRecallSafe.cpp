/*
 * Keeps the recall-safe widgets as constant tables for the widget factory, plus static helpers
 * that hold no page state and work on whatever widget or address a page passes in. Control runs
 * from the tables to the built widgets, then to the expand helpers, which turn the macros in the
 * rows' addresses into real parameter paths. Painting starts from the button's model slots: lookOf
 * turns slots 0 and 1 into a look, look fetches its colours and pictures for the page, and
 * paintToggle draws them. The rows bind slot 0 alone, so cyan needs a page that also binds the
 * target address to slot 1.
 */
#include "OrvaneGUI/Main/SelChRecallSafe.h"

#include <QPainter>
#include <QVariant>

#include "OrvaneCore/OrvaneChInfoMetaType.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

// Both tables use the same two names, so a page can find its toggle and jump key by name whichever
// table built them. In the group table the tags are 0 and could not tell them apart.
const char SelChRecallSafe::kToggleName[] = "assign_recallsafe_button";
const char SelChRecallSafe::kJumpName[] = "assign_setting_recallsafe_button";
// The address whose value lookOf expects in slot 1. It carries the same macro as the toggle's own
// address, so expandRecallSafe resolves both to the same node.
const char SelChRecallSafe::kTargetAddress[] = "#SEL_RECALL_SAFE/Target:0";

namespace {

typedef OrvaneWidgetFactory RecallSafeFactory;
using UIWidgets::PaintStateInfo;

const unsigned kRsWhole = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kRsNine = PaintStateInfo::IMAGE_TYPE_9PARTS;
const unsigned kRsCentre = 0x84;

const UIWidgets::PABaseData kRsFrame = {{KVariant(0), kRsWhole, ":/Assign/assign_safe_frame"}};
const UIWidgets::PABaseData kRsBase = {{KVariant(0), kRsWhole, ":/ChView/ChView_btn_RecallSafe_bg"}};
// Neither an image type nor a path: this base serves as the parent of the children listed in
// kRsGroupChildren.
const UIWidgets::PABaseData kRsGroup = {{KVariant(0), 0, nullptr}};
// The values the toggle writes; the page draws its picture.
const UIWidgets::PAButtonData kRsToggle = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "Recall Safe",
    kRsCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kRsNine, ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kRsNine, ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},
    0};
// The state count is 1, so the second entry of the pair stays empty.
const UIWidgets::PAButtonData kRsJump = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kRsCentre,
    1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kRsWhole, ":/Common/Button/bt_jump_off",
      ":/Common/Button/bt_jump_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kRsMuteSafe = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "Mute Safe",
    kRsCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe", kRsNine,
      ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe", kRsNine,
      ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"}},
    0};

// Fills one table row with a single model address and no children. The row keeps the address of
// data, so data must be an object with static storage, not a temporary.
#define RECALLSAFE_ROW(type, name, tag, x, y, w, h, address, click, data) \
    {RecallSafeFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, false, false, nullptr, nullptr, &data, nullptr}

// Coordinates are relative to the page. The toggle covers x 47 to 204 and the jump key starts at
// 201, so the two overlap by four pixels. The empty row at the end marks the end of the table and
// has to stay last.
const RecallSafeFactory::WidgetData kRsAssignRows[] = {
    RECALLSAFE_ROW(WT_BASE, "assign_safe_base", 0, 37, 70, 395, 56, nullptr, false, kRsFrame),
    RECALLSAFE_ROW(WT_BASE, "assign_recallsafe_base", 0, 45, 75, 201, 44, nullptr, false, kRsBase),
    RECALLSAFE_ROW(WT_BUTTON, SelChRecallSafe::kToggleName, 15, 47, 76, 158, 42, "#SEL_RECALL_SAFE/SafeOn:0", true,
                   kRsToggle),
    RECALLSAFE_ROW(WT_BUTTON, SelChRecallSafe::kJumpName, 16, 201, 73, 52, 51, nullptr, true, kRsJump),
    RECALLSAFE_ROW(WT_BUTTON, "assign_mutesafe_button", 17, 265, 76, 158, 42, "/Setup/MuteSafe:0/#SEL_MUTE_SAFE/On:0",
                   true, kRsMuteSafe),
    {},
};

// Coordinates are relative to the group, not the page. Here the keys just touch: the toggle starts
// at 4 and is 158 wide, so it ends where the jump key starts, at 162.
const RecallSafeFactory::WidgetData kRsGroupChildren[] = {
    RECALLSAFE_ROW(WT_BASE, "assign_recallsafe_base", 0, 0, 0, 201, 44, nullptr, false, kRsBase),
    RECALLSAFE_ROW(WT_BUTTON, SelChRecallSafe::kToggleName, 0, 4, 1, 158, 42, "#SEL_RECALL_SAFE/SafeOn:0", true,
                   kRsToggle),
    RECALLSAFE_ROW(WT_BUTTON, SelChRecallSafe::kJumpName, 0, 162, 0, 52, 51, nullptr, true, kRsJump),
    {},
};
#undef RECALLSAFE_ROW

// Written out by hand because RECALLSAFE_ROW leaves the last field, the children, null.
const RecallSafeFactory::WidgetData kRsGroupRows[] = {
    {RecallSafeFactory::WT_BASE, nullptr, 0, 455, 21, 201, 44, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kRsGroup, kRsGroupChildren},
    {},
};

// The nine looks differ in text colour and in the two backgrounds; font, icon and image type are
// set here once for all of them.
PaintStateInfo recallSafeLook(const char* textColour, const char* image, const char* handled) {
    PaintStateInfo info;
    info.fontId = 13;
    info.textColor = QColor(QString::fromLatin1(textColour));
    info.icon = ":/Common/Icon/icon_recallsafe";
    info.handledIcon = ":/Common/Icon/icon_recallsafe";
    info.imageType = PaintStateInfo::IMAGE_TYPE_9PARTS;
    info.background = image;
    info.handledBackground = handled;
    return info;
}

}  // namespace

const OrvaneWidgetFactory::WidgetData* SelChRecallSafe::assignRows() { return kRsAssignRows; }
const OrvaneWidgetFactory::WidgetData* SelChRecallSafe::groupRows() { return kRsGroupRows; }

// The table is built on the first call and lives until the program ends, so the returned reference
// may be kept. A page or look out of range does not index past the table: it falls back to the
// assign page or to the off look.
const UIWidgets::PaintStateInfo& SelChRecallSafe::look(PageKind page, Look look) {
    // The DCA page draws the off text white; only the assign page has a
    // pressed cyan image.
    static const PaintStateInfo kLooks[3][3] = {
        {recallSafeLook("#a6a6a6", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"),
         recallSafeLook("white", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"),
         recallSafeLook("white", ":/Common/Button/bt_cyan", ":/Common/Button/bt_cyan_handled")},
        {recallSafeLook("#a6a6a6", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"),
         recallSafeLook("white", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"),
         recallSafeLook("white", ":/Common/Button/bt_cyan", ":/Common/Button/bt_cyan")},
        {recallSafeLook("white", ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"),
         recallSafeLook("white", ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"),
         recallSafeLook("white", ":/Common/Button/bt_cyan", ":/Common/Button/bt_cyan")},
    };
    return kLooks[page <= PAGE_MEMBER ? page : PAGE_ASSIGN][look <= LOOK_CYAN ? look : LOOK_OFF];
}

// The safe is tested before the target, so a target alone shows nothing: slot 0 at 0 with slot 1
// at 3 gives off, slot 0 at 1 with slot 1 at 0 light green, and 1 with 3 cyan. Each value is read
// after its model is known to exist.
SelChRecallSafe::Look SelChRecallSafe::lookOf(const UIWidgets::PAButton& toggle) {
    if (toggle.modelData(0) == nullptr || toggle.modelValueUInt(0) == 0) return LOOK_OFF;
    if (toggle.modelData(1) == nullptr || toggle.modelValueUInt(1) == 0) return LOOK_LIGHT_GREEN;
    return LOOK_CYAN;
}

bool SelChRecallSafe::paintToggle(PageKind page, UIWidgets::PAWidget* widget) {
    auto* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return false;
    if (page == PAGE_ASSIGN && button->tag() != 15) return true;  // left undrawn
    // Qt lets a painter work on a widget only during that widget's paint event, so this must be
    // called from a paint handler.
    QPainter painter(button);
    (void)UIWidgets::DrawHelper::drawButton(painter, painter.viewport(), kRsCentre, button->title(),
                                            look(page, lookOf(*button)), button->isHandled(), false, -1);
    return true;
}

bool SelChRecallSafe::paintJump(PageKind page, UIWidgets::PAWidget* widget) {
    auto* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return false;
    QPainter painter(button);
    // Outside the assign page the picture sits two pixels further left and up.
    const QPoint at = page == PAGE_ASSIGN ? QPoint(13, 11) : QPoint(11, 9);
    UIWidgets::DrawHelper::drawImage(painter, at,
                                     button->isHandled() ? QStringLiteral(":/Common/Button/bt_jump_off_handled")
                                                         : QStringLiteral(":/Common/Button/bt_jump_off"));
    return true;
}

kerr_t SelChRecallSafe::openSetting(UIWidgets::IGUISystem& gui, const OrvaneChInfo& channel) {
    static const int registered = qRegisterMetaType<ORVANE::OrvaneChInfo>("ORVANE::OrvaneChInfo");
    (void)registered;
    UIWidgets::ViewOptions options;
    // The variant holds its own copy of the channel, so a later change of the page's channel does
    // not alter the request.
    options.insert(QStringLiteral("_ChInfo"), QVariant::fromValue(channel));
    return gui.sendOpenViewEvent(QStringLiteral("View_SettingRecallSafe"), options, true);
}

// For a DCA with id 2 on the DCA page, "#SEL_RECALL_SAFE/SafeOn:0" becomes
// "/Setup/RecallSafe:0/KR:0/DCA:2/SafeOn:0". The other pages put the channel's own text in place
// of "DCA:2".
bool SelChRecallSafe::expandRecallSafe(QString& address, const OrvaneChInfo& channel, PageKind page) {
    static const QString kMacro = QStringLiteral("#SEL_RECALL_SAFE");
    if (!address.contains(kMacro)) return false;
    if (page == PAGE_MEMBER) {
        if (channel.getCategory() != OrvaneChInfo::CH_CAT_DCA) return false;
        address.replace(kMacro, QStringLiteral("/Setup/RecallSafe:0/KR:0/DCA:%1").arg(channel.getId()));
        return true;
    }
    address.replace(kMacro, QStringLiteral("/Setup/RecallSafe:0/KR:0/") + QString::fromStdString(channel.toString(1)));
    return true;
}

// The table's address already starts with "/Setup/MuteSafe:0/", so the macro stands for the
// channel's node alone, without the setup path that expandRecallSafe adds.
bool SelChRecallSafe::expandMuteSafe(QString& address, const OrvaneChInfo& channel) {
    static const QString kMacro = QStringLiteral("#SEL_MUTE_SAFE");
    if (!address.contains(kMacro) || address.contains(QLatin1String("#SEL_RECALL_SAFE"))) return false;
    address.replace(kMacro, QString::fromStdString(channel.toString(1)));
    return true;
}

}  // namespace ORVANE
