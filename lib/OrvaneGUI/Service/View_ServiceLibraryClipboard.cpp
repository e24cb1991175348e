// The library page's context menu (copy, cut, paste, delete) over the copy
// buffer, the edit commands the GUI root sends, and the drag of an item's
// library file in the editor.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceLibrary_p.h"
#include "OrvaneGUI/Service/View_ServiceLibrary.h"

#include <QCoreApplication>
#include <QDir>

#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace servicelibrary_p;

// The last column holds Qt slot signatures: the leading 1 is what SLOT() puts before a name, so
// renaming menuCopy() or its siblings means changing the text here too. setConditionMenu() reaches
// the entries by index through the MENU_ constants, so rows cannot be moved without them.
const OrvaneContextMenuItemData View_ServiceLibrary::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Cut", 0, 1, ":/Common/ContextMenu/icon_cut", "1menuCut()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Paste", 0, 1, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Delete", 0, 1, ":/Common/ContextMenu/icon_clear", "1menuDelete()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Changes only the flag; the menu is redrawn by the refresh at the end of setConditionMenu(). An
// index without an entry gives kFail.
kerr_t View_ServiceLibrary::setMenuItemEnable(unsigned int index, bool enable) {
    OrvaneContextMenuItem* item = getContextMenu().getItem(index);
    if (item == nullptr) return kFail;
    item->enabled = enable;
    return 0;
}

// A failure on one entry does not stop the others, and the menu is refreshed once, after all four
// flags are set.
kerr_t View_ServiceLibrary::setConditionMenu() {
    (void)setMenuItemEnable(MENU_CUT, enableCut());
    (void)setMenuItemEnable(MENU_DELETE, enableDelete());
    (void)setMenuItemEnable(MENU_PASTE, isEnableClipboard());
    (void)setMenuItemEnable(MENU_COPY, enableCopy());
    (void)refreshContextMenu();
    return 0;
}

// Copying leaves the item in place, so neither the edit right nor the item's lock is asked for.
bool View_ServiceLibrary::enableCopy() const { return selectedLibrary().handle.isValid(); }

bool View_ServiceLibrary::enableCut() const {
    const LibraryItemCache& item = selectedLibrary();
    return isPermitted(kLibraryEditRight) && item.handle.isValid() && item.lock == 0;
}

bool View_ServiceLibrary::enableDelete() const { return enableCut(); }

// The bank decides the copy buffer category. The edit right is not part of this test, so Paste can
// be enabled for a user without it; menuPaste() then shows the denial.
bool View_ServiceLibrary::isEnableClipboard() const {
    return OrvaneCopyBuffer::canPastePreset(LibraryItemCacheList::cnvBankToCategory(m_Bank), nullptr);
}

bool View_ServiceLibrary::enablePaste() const { return isEnableClipboard(); }

void View_ServiceLibrary::menuCopy() {
    // Tested again here because eventNotification() calls this directly, without passing the
    // menu's enabled flag.
    if (!enableCopy()) return;
    const kerr_t r = OrvaneCopyBuffer::copyPreset(LibraryItemCacheList::cnvBankToCategory(m_Bank),
                                                  selectedLibrary().handle, false);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_COPY");
    (void)setConditionMenu();
}

void View_ServiceLibrary::menuCut() {
    if (!enableCut()) return;
    const kerr_t r = OrvaneCopyBuffer::cutPreset(LibraryItemCacheList::cnvBankToCategory(m_Bank),
                                                 selectedLibrary().handle, false);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_CUT");
    (void)setConditionMenu();
}

// The checks run from the user to the bank: the edit right, then a matching buffer content, then
// room in the bank. A missing right and a full bank show a message, while an unsuitable buffer
// ends silently.
void View_ServiceLibrary::menuPaste() {
    if (!isPermitted(kLibraryEditRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    const unsigned int category = LibraryItemCacheList::cnvBankToCategory(m_Bank);
    if (!OrvaneCopyBuffer::canPastePreset(category, nullptr)) return;
    // A bank that already holds LibraryMaxCount items refuses the paste; one item fewer still lets
    // it through.
    if (m_List.bankItemCount() >= LibraryItemCacheList::LibraryMaxCount) {
        (void)WMSG::requestWarningMessage("WMID_OVERED_MAX", bankLetter());
        return;
    }
    const kerr_t r = OrvaneCopyBuffer::pastePreset(category);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_PASTE");
    (void)setConditionButton();
    (void)setConditionMenu();
}

// The base class sees each notification first, and its result is returned whatever the command
// does. Unknown commands are ignored, and the called methods repeat their own checks.
kerr_t View_ServiceLibrary::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractService::eventNotification(options);
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_MenuCommand")) return r;
    const QString command = options.value(QStringLiteral("_CommandType")).toString();
    if (command == QLatin1String("_Copy"))
        menuCopy();
    else if (command == QLatin1String("_Paste"))
        menuPaste();
    else if (command == QLatin1String("_Cut"))
        menuCut();
    return r;
}

void View_ServiceLibrary::startDragEvent(UIWidgets::PAWidget*, ksize32_t row) {
    if (m_Table == nullptr) return;
    // Cells only ever name listed rows; a row past the end has no file.
    if (row >= m_List.size()) {
        K_LOG("[W] View_ServiceLibrary::startDragEvent - row %u past the list\n", (unsigned int)row);
        return;
    }
    (void)m_Table->didScroll();
    MMSFUNC::ILibraryList* store = LibraryItemCacheList::libraryList(m_Bank);
    if (store == nullptr) return;
    const LibraryItemCache& item = m_List[row];
    const QString file = QDir(QString::fromStdString(store->currentDir()))
                             .filePath(QString::fromStdString(store->fileName(item.handle)));
    // absolutePath() resolves a relative store directory against the working directory, so the
    // receiver of the drag gets a full path.
    const QString path = QDir(file).absolutePath();
    // Titles are stored as UTF-8.
    const QString title = serviceLibraryText(item.title);
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // The search goes through all descendants of the application by object name. Only the first
    // match gets the drag; with no match nothing happens.
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) {
        (void)root->startDragEvent(path, title);
        return;
    }
}

}  // namespace ORVANE
