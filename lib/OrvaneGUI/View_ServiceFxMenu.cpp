// The effect unit page's context menu: copy, paste, compare and default of
// the unit, and the GUI root's copy and paste shortcuts.
#include "OrvaneGUI/View_ServiceFx.h"

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneContextMenuItemData FxMenuRow;
// A row's position in this table is its MenuIndexEnum value, so table and enum must change
// together. The gap row counts as well: it takes position 3, which is why MENU_DEFAULT is 4 and
// not 3. The KIND_END row closes the list.
const FxMenuRow kServiceFxMenu[] = {
    {FxMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {FxMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {FxMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", SLOT(menuCompare())},
    {FxMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {FxMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", SLOT(menuDefault())},
    {FxMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
const OrvaneCopyBuffer::CopyType kServiceFxCopyType = OrvaneCopyBuffer::COPYTYPE_FX;

KVariant serviceFxArgument() { return KVariant("FX", 3); }

}  // namespace

kerr_t View_ServiceFx::createMenuItems() { return getContextMenu().createItems(this, kServiceFxMenu); }

// Changes only the flag of the item and fails when the menu has no item at that index. The menu is
// refreshed separately, once, by setConditionMenu() after its four flags are set.
kerr_t View_ServiceFx::setMenuItemEnable(MenuIndexEnum index, bool bEnable) {
    OrvaneContextMenuItem* item = getContextMenu().getItem(index);
    if (item == nullptr) return kFail;
    item->enabled = bEnable;
    return 0;
}

bool View_ServiceFx::enableCopy() const { return isValidFxType(); }

// The tests run from general to specific: a valid unit, then a buffer holding an effect copy, and
// only then whether that copy fits this unit. An empty buffer or one of another type therefore
// ends the test before canPasteCh() is asked.
bool View_ServiceFx::enablePaste() const {
    const OrvaneChInfo unit = generateChInfo();
    return unit.isValid() && OrvaneCopyBuffer::bufferedType(nullptr) == kServiceFxCopyType &&
           OrvaneCopyBuffer::canPasteCh(unit);
}

bool View_ServiceFx::enableCompare() const {
    const OrvaneChInfo unit = generateChInfo();
    return unit.isValid() && OrvaneCopyBuffer::bufferedType(nullptr) == kServiceFxCopyType &&
           OrvaneCopyBuffer::canCompareCh(unit);
}

// Unlike paste and compare, this does not depend on the copy buffer, only on a valid unit and the
// user's permission for it.
bool View_ServiceFx::enableDefault() const {
    const OrvaneChInfo unit = generateChInfo();
    return unit.isValid() && OrvaneUserLevelFacade().isPermitted(unit, (ChannelUserLevel)3);
}

// Works out the four conditions anew from the current unit, buffer and user level. A missing item
// does not stop the others from being set, and the result is 0 in every case.
kerr_t View_ServiceFx::setConditionMenu() {
    (void)setMenuItemEnable(MENU_COPY, enableCopy());
    (void)setMenuItemEnable(MENU_PASTE, enablePaste());
    (void)setMenuItemEnable(MENU_DEFAULT, enableDefault());
    (void)setMenuItemEnable(MENU_COMPARE, enableCompare());
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_ServiceFx::menuCopy() {
    const OrvaneChInfo unit = generateChInfo();
    if (!unit.isValid()) return kFail;
    if (OrvaneCopyBuffer::copyCH(kServiceFxCopyType, unit) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", serviceFxArgument());
    // The buffer has just been filled, so the conditions for Paste and Compare may have changed
    // and are worked out again.
    return setConditionMenu();
}

// Paste and compare both found the buffer first (their conditions), so a
// refusal here is the operation's own failure, not an empty buffer.
kerr_t View_ServiceFx::applyCopyBuffer(kerr_t (*operation)(const OrvaneChInfo&), const char* doneMessage) {
    if (operation(generateChInfo()) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage(doneMessage, serviceFxArgument());
    // Reached only after the operation succeeded. The forced call makes the page follow the unit's
    // settings even when the effect type is the same as before, and its result becomes that of the
    // command.
    return changeEffectType(true);
}

kerr_t View_ServiceFx::menuPaste() {
    // Asked again here because the paste shortcut arrives through eventNotification(), which does
    // not look at the item's enabled flag.
    if (!enablePaste()) return kFail;
    return applyCopyBuffer(&OrvaneCopyBuffer::pasteCH, "WMID_MENU_PASTE");
}

kerr_t View_ServiceFx::menuCompare() {
    if (!enableCompare()) return kFail;
    return applyCopyBuffer(&OrvaneCopyBuffer::compareCH, "WMID_MENU_COMPARE");
}

// Resets nothing itself: it opens a confirmation view and hands it this view's name, the unit and
// the copy type as options.
kerr_t View_ServiceFx::menuDefault() {
    if (!enableDefault()) return kFail;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_ServiceFx"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant(generateChInfo().toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant((int)kCopyType));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

// The base class handles the notification first and its result is returned even when the copy or
// paste that follows fails; those two report failures to the user themselves.
kerr_t View_ServiceFx::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractService::eventNotification(options);
    // "_Cut" and the rest do nothing here.
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_MenuCommand")) return r;
    const QString command = options.value(QStringLiteral("_CommandType")).toString();
    if (command == QLatin1String("_Copy"))
        (void)menuCopy();
    else if (command == QLatin1String("_Paste"))
        (void)menuPaste();
    return r;
}

}  // namespace ORVANE
