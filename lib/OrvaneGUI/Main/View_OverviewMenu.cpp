// The overview's channel operations on the selected channel: copy, copy
// with sends, paste and reset to default, from its context menu and from
// the GUI root's copy and paste shortcuts.
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/View_Overview.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// The row order is part of the contract with setupMenuCondition, which fetches copy, paste and
// default as items 1, 2 and 4, gaps counted. A row inserted before one of them shifts these
// numbers. The table is handed over without a length, so the KIND_END row has to stay last.
const OrvaneContextMenuItemData kOverviewMenu[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "CH Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {OrvaneContextMenuItemData::KIND_ITEM, "CH Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "CH Default", 1, 1, ":/Common/ContextMenu/icon_default",
     SLOT(menuDefault())},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// What a channel with the send-from module has behind the rows above.
const OrvaneContextMenuItemData kOverviewMenuSends[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "CH Copy\nwith Sends", 1, 0, ":/Common/ContextMenu/icon_copy",
     SLOT(menuCopyWithSend())},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

constexpr ChannelUserLevel kEveryChannelFunction = (ChannelUserLevel)10;

// The warning's "%1": the channel's name-ID text.
KVariant nameArgument(const OrvaneChInfo& channel) {
    const std::string text = channel.toString(5);
    // The size includes the terminating zero: a text of four characters is passed as 5 bytes.
    return KVariant(text.c_str(), (unsigned int)text.size() + 1);
}

}  // namespace

bool View_Overview::hasSendFrom(const OrvaneChInfo& channel) const {
    // A mask of -1 has every bit set, so -1 & 4 would give 4 and pass for a channel with the
    // module; it is therefore ruled out by itself.
    const int mask = channel.getModuleParam();
    return channel.isValid() && mask != -1 && (mask & 4) != 0;
}

// A buffer of type 1 suits either sort of channel, while type 2 also needs the send-from module in
// the target. canPasteCh has the last word. The menu item's state and menuPaste both rest on this
// test, so they follow the same rule.
bool View_Overview::pasteCondition() const {
    const OrvaneCopyBuffer::CopyType type = OrvaneCopyBuffer::bufferedType(nullptr);
    const bool typeOk = hasSendFrom(m_chInfo) ? (type == 1 || type == 2) : type == 1;
    return typeOk && OrvaneCopyBuffer::canPasteCh(m_chInfo);
}

bool View_Overview::isEnablePaste() const { return pasteCondition(); }

kerr_t View_Overview::constructMenu() {
    OrvaneContextMenu& menu = getContextMenu();
    (void)menu.deleteItems();
    // Remembers which form of the menu is being built. The old items are deleted first, as a
    // rebuild would otherwise add to them, and the sends row is created last so that items 1, 2
    // and 4 keep their places.
    m_menuWithSends = hasSendFrom(m_chInfo);
    if (menu.createItems(this, kOverviewMenu) < 0) return KERR_FAIL;
    if (m_menuWithSends && menu.createItems(this, kOverviewMenuSends) < 0) return KERR_FAIL;
    return 0;
}

kerr_t View_Overview::setupMenuCondition() {
    OrvaneContextMenu& menu = getContextMenu();
    QString label = QStringLiteral("CH Paste");
    // The longer label needs a type 2 buffer and a target that can take it; otherwise the plain
    // one stays, even if the item is then disabled.
    if (OrvaneCopyBuffer::bufferedType(nullptr) == 2 && hasSendFrom(m_chInfo) && OrvaneCopyBuffer::canPasteCh(m_chInfo))
        label += QStringLiteral("\nwith Sends");
    // The item's text passes through an 80-byte local buffer.
    const QByteArray local = label.toLocal8Bit().left(79);
    if (OrvaneContextMenuItem* paste = menu.getItem(2)) {
        paste->text = QString::fromLocal8Bit(local);
        paste->enabled = pasteCondition();
    }
    if (OrvaneContextMenuItem* reset = menu.getItem(4))
        reset->enabled = OrvaneUserLevelFacade().isPermitted(m_chInfo, kEveryChannelFunction);
    if (OrvaneContextMenuItem* copy = menu.getItem(1)) copy->enabled = true;
    return 0;
}

// The item states are set before the change is announced, so that whoever reacts to it finds the
// new text and enabled flags.
kerr_t View_Overview::updateMenu(bool skipContextRefresh) {
    (void)setupMenuCondition();
    return announceMenuChange(skipContextRefresh);
}

kerr_t View_Overview::kerrFail(const char* warning) {
    (void)WMSG::requestWarningMessage(warning);
    return KERR_FAIL;
}

// Both copy commands end here and differ only in the type. A failure returns copyCH's own code;
// after a success the result is that of the menu update.
kerr_t View_Overview::copyChannel(unsigned int type) {
    const kerr_t rc = OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)type, m_chInfo);
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return rc;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", nameArgument(m_chInfo));
    // The paste item may be enabled now.
    return updateMenu(false);
}

kerr_t View_Overview::menuCopy() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH); }
kerr_t View_Overview::menuCopyWithSend() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND); }

kerr_t View_Overview::menuPaste() {
    // Tested again at the time of the call, because the paste shortcut does not pass through the
    // menu item and its enabled flag.
    if (!pasteCondition()) return kerrFail("WMID_OPERATION_FAILED");
    const kerr_t rc = OrvaneCopyBuffer::pasteCH(m_chInfo);
    if (rc < 0) return kerrFail("WMID_OPERATION_FAILED");
    // A result of 3 is a success with a message of its own, which names no channel. The channel
    // bar is updated after it just as after a full paste.
    if (rc == 3)
        (void)WMSG::requestWarningMessage("WMID_MENU_CH_PASTE_PARTIALLY");
    else
        (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", nameArgument(m_chInfo));
    return updateChBar(m_chInfo);
}

// Resets nothing itself: it asks for the confirmation view and hands it this view's name and the
// channel data as they are now. The result tells how sending the open event went, not whether a
// reset took place.
kerr_t View_Overview::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_Overview"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue(1u));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

}  // namespace ORVANE
