// The selected-channel screen's channel menu: copy, paste and default for
// every channel, copy with sends for channels with sends, from its context
// menu, the editor's menu bar and the GUI root's copy and paste shortcuts.
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Main/view_SelChView.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneContextMenuItemData SelChMenuRow;

// Entries count from 0 with gaps included, so copy is 1, paste 2, default 4 and copy with sends 6.
// setupMenuCondition later overwrites the enabled state of 1, 2 and 4, while entry 6 keeps the 1
// given here.
const SelChMenuRow s_SelChMenuWithSends[] = {
    {SelChMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChMenuRow::KIND_ITEM, "CH Copy", 0, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {SelChMenuRow::KIND_ITEM, "CH Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {SelChMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChMenuRow::KIND_ITEM, "CH Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {SelChMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChMenuRow::KIND_ITEM, "CH Copy\nwith Sends", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopyWithSend()"},
    {SelChMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Rows 0 to 4 match the places in the table above, so one set of indices serves both menus; a row
// moved here must move there too.
const SelChMenuRow s_SelChMenu[] = {
    {SelChMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChMenuRow::KIND_ITEM, "CH Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {SelChMenuRow::KIND_ITEM, "CH Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {SelChMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {SelChMenuRow::KIND_ITEM, "CH Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {SelChMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

enum : unsigned int { kSelChMenuCopy = 1, kSelChMenuPaste = 2, kSelChMenuDefault = 4 };
// Every permission of the channel.
constexpr ChannelUserLevel kSelChEveryFunction = (ChannelUserLevel)10;
// Paste of a partly fitting channel.
constexpr kerr_t kSelChPastedPartially = 3;
// The menu texts pass through an 80-byte buffer of the console.
constexpr int kSelChMenuTextMax = 80;

// The warning's "%1": the channel's name-and-number text.
KVariant selChNameArgument(const OrvaneChInfo& channel) {
    const std::string text = channel.toString(5);
    return KVariant(text.c_str(), (unsigned int)text.size() + 1);
}

}  // namespace

bool View_SelChView::hasSendsMenuRule() const {
    const int mask = m_chInfo.getModuleParam();
    // A mask of -1 has every bit set and would pass the bit test, so it is ruled out first. A mask
    // of 5 (binary 101) gives true, 3 (binary 011) gives false.
    return m_chInfo.isValid() && mask != -1 && (mask & 4) != 0;
}

// createItems appends, so the old items must go first; otherwise indices 1, 2 and 4 would still
// reach them. m_HasSendsMenu records which table was built, for checkMenuTable to compare later.
kerr_t View_SelChView::constructMenu() {
    OrvaneContextMenu& menu = getContextMenu();
    (void)menu.deleteItems();
    m_HasSendsMenu = hasSendsMenuRule();
    (void)menu.createItems(this, m_HasSendsMenu ? s_SelChMenuWithSends : s_SelChMenu);
    return 0;
}

bool View_SelChView::isEnablePaste() const {
    const OrvaneCopyBuffer::CopyType type = OrvaneCopyBuffer::bufferedType(nullptr);
    // A copy with sends fits a channel that has sends, while a plain channel copy fits both kinds.
    // canPasteCh is asked once the type fits.
    const bool fits = hasSendsMenuRule() ? (type == OrvaneCopyBuffer::COPYTYPE_CH ||
                                            type == OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND)
                                         : type == OrvaneCopyBuffer::COPYTYPE_CH;
    return fits && OrvaneCopyBuffer::canPasteCh(m_chInfo);
}

kerr_t View_SelChView::setupMenuCondition() {
    OrvaneContextMenu& menu = getContextMenu();
    const bool paste = isEnablePaste();
    QString text = QStringLiteral("CH Paste");
    if (OrvaneCopyBuffer::bufferedType(nullptr) == OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND && paste)
        text += QStringLiteral("\nwith Sends");
    // The limit counts bytes of the local encoding, not characters, so the cut follows the
    // conversion. The two-line text takes 8 + 1 + 10 = 19 bytes and stays whole.
    const QByteArray local = text.toLocal8Bit().left(kSelChMenuTextMax);
    if (OrvaneContextMenuItem* item = menu.getItem(kSelChMenuPaste)) {
        item->text = QString::fromLocal8Bit(local);
        item->enabled = paste;
    }
    if (OrvaneContextMenuItem* item = menu.getItem(kSelChMenuDefault))
        item->enabled = OrvaneUserLevelFacade().isPermitted(m_chInfo, kSelChEveryFunction);
    if (OrvaneContextMenuItem* item = menu.getItem(kSelChMenuCopy)) item->enabled = true;
    return 0;
}

kerr_t View_SelChView::updateMenu(bool skipContextRefresh) {
    (void)setupMenuCondition();
    if (isEditor()) {
        OrvaneGUISystem* root = orvaneGUISystem();
        if (root == nullptr) return kFail;
        QString active;
        if (!root->findActiveView(active)) return kFail;
        // While another view is active, the changed conditions stay in the items without being
        // published, and the call still returns 0.
        if (active == viewInfo().viewName()) {
            UIWidgets::ViewOptions options;
            options.insert(QStringLiteral("_CurrentView"), viewInfo().viewName());
            (void)root->sendNotificationEvent(options, QStringLiteral("LayerEditorMenu"), QString(), true);
        }
        return 0;
    }
    if (!skipContextRefresh) (void)refreshContextMenu();
    return 0;
}

kerr_t View_SelChView::checkMenuTable() {
    if (hasSendsMenuRule() == m_HasSendsMenu) return updateMenu(false);
    // No shown menu keeps items that are about to go.
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerContextMenu"), QString(), false);
    (void)constructMenu();
    // The context menu was just told to close, so its refresh is skipped; in the editor the flag
    // has no effect and the menu bar is still notified.
    return updateMenu(true);
}

kerr_t View_SelChView::copyChannel(unsigned int type) {
    const kerr_t rc = OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)type, m_chInfo);
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return rc;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", selChNameArgument(m_chInfo));
    // The buffer may now hold another type, so the paste entry's state and text are worked out
    // again. The result returned is updateMenu's, not the copy's.
    return updateMenu(false);
}

kerr_t View_SelChView::menuCopy() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH); }
kerr_t View_SelChView::menuCopyWithSend() { return copyChannel(OrvaneCopyBuffer::COPYTYPE_CH_WITH_SEND); }

// isEnablePaste is asked again at the press, since the buffer may have changed after the entry was
// enabled; a refusal becomes kFail and shows the same warning as a failed paste.
kerr_t View_SelChView::menuPaste() {
    // The copy buffer checks the user's rights itself.
    const kerr_t rc = isEnablePaste() ? OrvaneCopyBuffer::pasteCH(m_chInfo) : kFail;
    if (rc < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return rc;
    }
    // A partial paste is positive and so passes the error test above; it changes the message
    // alone, and the caller gets 0 either way.
    if (rc == kSelChPastedPartially)
        (void)WMSG::requestWarningMessage("WMID_MENU_CH_PASTE_PARTIALLY");
    else
        (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", selChNameArgument(m_chInfo));
    return 0;
}

// Nothing is reset here: the channel and the plain channel copy type go as options to a
// confirmation view, and the result is that of sending the open event.
kerr_t View_SelChView::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QString::fromLatin1(kViewName));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue((int)OrvaneCopyBuffer::COPYTYPE_CH));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

}  // namespace ORVANE
