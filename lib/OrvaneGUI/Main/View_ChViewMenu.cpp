// The channel view's channel operations: copy, copy with sends, paste and
// return to default, from its context menu and the GUI root's copy and
// paste shortcuts.
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

// Builds the channel's context menu and carries out what its rows ask for. constructMenu picks one
// of two row tables and creates the items, whose slots are bound by name to the menu methods
// below. Copying fills the shared OrvaneCopyBuffer and then refreshes the menu, because the
// buffer's content decides the paste row's title and whether it is enabled. Shortcut commands
// arrive through eventNotification and end in the same copy and paste methods, so the paste check
// is made again there. Returning to default only opens a confirmation view.
typedef OrvaneContextMenuItemData CVMenuRow;
// Positions are fixed: 1 copy, 2 paste, 4 default, 6 copy with sends.
const CVMenuRow kChViewMenuWithSends[] = {
    {CVMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CVMenuRow::KIND_ITEM, "CH Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {CVMenuRow::KIND_ITEM, "CH Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {CVMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CVMenuRow::KIND_ITEM, "CH Default", 1, 1, ":/Common/ContextMenu/icon_default", SLOT(menuDefault())},
    {CVMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CVMenuRow::KIND_ITEM, "CH Copy\nwith Sends", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopyWithSend())},
    {CVMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// Keeps copy, paste and default at the same positions as the longer table, so lookups by index
// work with either; only position 6 is absent.
const CVMenuRow kChViewMenu[] = {
    {CVMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CVMenuRow::KIND_ITEM, "CH Copy", 1, 0, ":/Common/ContextMenu/icon_copy", SLOT(menuCopy())},
    {CVMenuRow::KIND_ITEM, "CH Paste", 0, 0, ":/Common/ContextMenu/icon_paste", SLOT(menuPaste())},
    {CVMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CVMenuRow::KIND_ITEM, "CH Default", 1, 1, ":/Common/ContextMenu/icon_default", SLOT(menuDefault())},
    {CVMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
const unsigned int kChViewMenuPaste = 2;

// The warning's "%1": the channel's name-and-number text.
KVariant chViewNameArgument(const OrvaneChInfo& channel) {
    const std::string text = channel.toString(5);
    // The length counts the terminating null: a 4-character text is passed as 5.
    return KVariant(text.c_str(), (unsigned int)text.size() + 1);
}

// "CH Paste", with "\nwith Sends" when a copy with sends fits the channel;
// through an 80-byte local buffer.
QString chViewPasteTitle(const OrvaneChInfo& channel, bool withSends) {
    QString title = QStringLiteral("CH Paste");
    if (OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND && withSends &&
        OrvaneCopyBuffer::canPasteCh(channel))
        title += QStringLiteral("\nwith Sends");
    // The cut is in bytes of the local encoding, not characters. The longer title, with its line
    // break, is 19 bytes, so neither title is shortened.
    return QString::fromLocal8Bit(title.toLocal8Bit().left(79));
}

}  // namespace

bool View_ChView::hasSendFrom() const {
    const int mask = m_chInfo.getModuleParam();
    // -1 has every bit set and would pass the bit test, so it is ruled out first. A mask of 6
    // gives true (6 & 4 = 4), a mask of 3 gives false.
    return m_chInfo.isValid() && mask != -1 && (mask & 4) != 0;
}

// A channel with sends accepts either kind of copy, one without accepts only the plain kind. The
// buffer must also agree that its content fits this channel.
bool View_ChView::isEnablePaste() const {
    const OrvaneCopyBuffer::CopyType type = OrvaneCopyBuffer::bufferedType(nullptr);
    const bool typeOk = hasSendFrom() ? (type == OrvaneCopyBuffer::COPYTYPE_CH ||
                                         type == OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND)
                                      : type == OrvaneCopyBuffer::COPYTYPE_CH;
    return typeOk && OrvaneCopyBuffer::canPasteCh(m_chInfo);
}

kerr_t View_ChView::constructMenu() {
    OrvaneContextMenu& menu = getContextMenu();
    (void)menu.deleteItems();
    // Kept so that the paste title set below matches the table the items were made from.
    m_menuWithSends = hasSendFrom();
    if (menu.createItems(this, m_menuWithSends ? kChViewMenuWithSends : kChViewMenu) < 0) return kFail;
    // The paste title of this build.
    if (OrvaneContextMenuItem* paste = menu.getItem(kChViewMenuPaste))
        paste->text = chViewPasteTitle(m_chInfo, m_menuWithSends);
    return 0;
}

// Changes the existing items in place, without a rebuild. Each item is looked up and skipped when
// absent, so this can run on an empty menu.
kerr_t View_ChView::setupMenuCondition() {
    OrvaneContextMenu& menu = getContextMenu();
    if (OrvaneContextMenuItem* paste = menu.getItem(kChViewMenuPaste)) {
        paste->text = chViewPasteTitle(m_chInfo, hasSendFrom());
        paste->enabled = isEnablePaste();
    }
    if (OrvaneContextMenuItem* reset = menu.getItem(4))
        reset->enabled = OrvaneUserLevelFacade().isPermitted(m_chInfo, (ChannelUserLevel)10);
    if (OrvaneContextMenuItem* copy = menu.getItem(1)) copy->enabled = true;
    return 0;
}

// The conditions are brought up to date before the change is announced, so whoever reacts finds
// the new titles and states.
kerr_t View_ChView::updateMenu(bool justRebuilt) {
    (void)setupMenuCondition();
    return announceMenuChange(justRebuilt);
}

// A failed copy warns and leaves the menu as it was. A successful one refreshes it, since paste
// may now be possible or carry another title.
kerr_t View_ChView::copyChannel(unsigned int type) {
    if (OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)type, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", chViewNameArgument(m_chInfo));
    return updateMenu(false);
}

kerr_t View_ChView::menuCopy() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH); }
kerr_t View_ChView::menuCopyWithSend() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND); }

kerr_t View_ChView::menuPaste() {
    // The shortcut calls this without going through the menu item, so its enabled flag protects
    // nothing here and the condition is tested again.
    const kerr_t rc = isEnablePaste() ? OrvaneCopyBuffer::pasteCH(m_chInfo) : kFail;
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    // 3 is a success code, so it passes the test above; it gets its own message, without the
    // channel name, and the view is still refreshed.
    if (rc == 3)
        (void)WMSG::requestWarningMessage("WMID_MENU_CH_PASTE_PARTIALLY");
    else
        (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", chViewNameArgument(m_chInfo));
    (void)setSelCategoryChView();
    rebindAllThumbnails();
    (void)setDefaultFocus();
    return 0;
}

// Resets nothing itself: it hands the channel's data and this view's name to the confirmation
// view.
kerr_t View_ChView::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_ChView"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue(1));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

kerr_t View_ChView::eventNotification(const UIWidgets::ViewOptions& options) {
    // The base class handles the notification first, and its result is returned whatever the copy
    // or paste came to.
    const kerr_t rc = View_AbstractMain::eventNotification(options);
    // "_Cut" and the rest do nothing here.
    const QString command = menuCommandOf(options);
    if (command == QLatin1String("_Copy"))
        (void)menuCopy();
    else if (command == QLatin1String("_Paste"))
        (void)menuPaste();
    return rc;
}

}  // namespace ORVANE
