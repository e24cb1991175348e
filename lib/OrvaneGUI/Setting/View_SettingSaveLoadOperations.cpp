// The save/load page's listing, navigation, enabling rules and operations.
#include <QPainter>

#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/RecorderItemCacheList.h"
#include "OrvaneGUI/Setting/View_SettingSaveLoad.h"
#include "OrvaneGUI/Setting/Widget_FileListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using UIWidgets::PAButton;

// Rows share this one height, which is what lets index and pixel position be converted by a plain
// multiplication. Rows of differing heights would break the scroll placement below.
const int kSaveLoadOpsRow = Widget_FileListCell::CellSize;
const unsigned int kSaveLoadRightLoad = 21;
const unsigned int kSaveLoadKnobKind = 8;

// An invalid value and a null string both become an empty QString, so callers test isEmpty()
// alone. The text is decoded from UTF-8 into the QString's own storage and does not depend on v
// afterwards.
QString saveLoadOpsText(const KVariant& v) {
    const char* s = v.isValid() ? v.toString() : nullptr;
    return QString::fromUtf8(s != nullptr ? s : "");
}

// Also carries the plain notices shown after a copy or paste, not just failures. The request's
// result is dropped.
void saveLoadWarn(const char* id) { (void)WMSG::requestWarningMessage(id); }

}  // namespace

// ---- listing ------------------------------------------------------------------------

kerr_t View_SettingSaveLoad::reload(bool reread) {
    // The selection is remembered by unique ID, since the row index may mean another entry after
    // the reread or sort.
    uint32_t selected = 0;
    const FileItemCache& first = m_List.getSelected(selected);
    const QString id = selected != FileItemCacheList::NO_INDEX ? saveLoadOpsText(first.uniqueID()) : QString();
    QVector<double> values{0.0, 0.0};
    int offset = 0;
    bool keep = false;
    if (m_Table != nullptr) {
        CellInfoForm form;
        if (!id.isEmpty() && getCellInfoByUniqueID(id, form) >= 0) {
            // Keeps the selected row at the same height on the screen. If rows were 50 high, row 6
            // with the table scrolled to 200 gives 300 - 200 = 100; should a sort move the entry
            // to row 9, adjustViewArea() scrolls to 450 - 100 = 350.
            offset = form.position - m_Table->offsetValue();
            keep = true;
            values = form.timeLineValues;
            (void)m_Table->clearSelected(form.index);
        } else {
            // With no selected entry to hold on to, the scroll value itself is carried over.
            offset = m_Table->offsetValue();
        }
    }
    return reload(id, offset, keep, reread, values);
}

// The order matters: the folder and entries are read first, then sorted, then the table gets its
// row count, and after that the ID is looked up, because a row index is valid for the final order
// alone. The buttons and menu come last, as they depend on the new selection. Without reread the
// entries are just sorted and placed again.
kerr_t View_SettingSaveLoad::reload(const QString& idIn, int offset, bool keep, bool reread,
                                    const QVector<double>& timeLineValues) {
    QString id = idIn;
    if (reread) {
        (void)m_List.updateCurrentDir();
        QString now = FileItemCacheList::formatPath(saveLoadOpsText(m_List.currentDir()));
        // The root is stored as "/" so that it differs from a memory that is still empty; the
        // first reread therefore counts as entering a folder.
        if (now.isEmpty()) now = QStringLiteral("/");
        if (now != m_CurrentDirMemory) {
            const QString old = m_CurrentDirMemory;
            m_CurrentDirMemory = now;
            // The old selection belongs to the folder that was left, so its ID must not be
            // searched for in the new one.
            id.clear();
            // After going up: the folder just left.
            if (old.contains(now) && old != now) {
                // What remains of the old path selects the folder the user came out of. From
                // "/A/B" to "/A", mid(2) gives "/B" and the slash is removed, leaving "B"; from
                // "/A" to "/", mid(1) gives "A" at once.
                id = old.mid(now.size());
                if (id.startsWith(QLatin1Char('/'))) id.remove(0, 1);
            }
            // Entering a folder asks for a fresh placement: the flag mutes the jump to new entries
            // below, and the negative offset drops the old scroll position.
            m_OnceOnly = true;
            offset = -1;
            keep = true;
        }
        MMSFUNC::ListItemHandle firstNew;
        (void)m_List.reload(firstNew);
        // Within an unchanged folder, an entry that has just appeared, such as a saved file, takes
        // over the selection and is scrolled into view.
        if (firstNew.isValid() && !m_OnceOnly) {
            id = saveLoadOpsText(FileItemCacheList::makeUniqueID(firstNew));
            offset = -1;
            keep = true;
        }
        // Cleared after the test above, so that the next reread of the same folder does follow new
        // entries.
        m_OnceOnly = false;
    }
    (void)m_List.sort();
    if (m_Table != nullptr) {
        // A running scroll is ended before the row count and the offset change beneath it.
        if (m_Table->isAnimating()) m_Table->stopAnimation(false);
        (void)m_Table->reload((unsigned int)m_List.size());
    }
    (void)setSelectedFile(id, timeLineValues);
    if (m_Table != nullptr) {
        if (keep)
            (void)adjustViewArea(offset, id);
        else
            m_Table->setOffsetValue(offset);
    }
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
    if (m_Table != nullptr) (void)m_Table->reloadCellsInViewScope();
    return 0;
}

// Fails without touching the selection when there is no table, the ID is empty or no entry has it.
// The time line values go to a live cell if there is one; a row without a cell is still selected.
kerr_t View_SettingSaveLoad::setSelectedFile(const QString& id, const QVector<double>& timeLineValues) {
    CellInfoForm form;
    if (m_Table == nullptr || id.isEmpty() || getCellInfoByUniqueID(id, form) < 0) return kFail;
    (void)m_Table->setSelected(form.index, false);
    if (timeLineValues.size() == 2)
        if (Widget_FileListCell* cell = qobject_cast<Widget_FileListCell*>(m_Table->tableCell(form.index)))
            cell->setTimeLineValues(timeLineValues);
    return 0;
}

// Scrolls so that the entry lies offset pixels below the top of the visible part, and selects it.
// An unknown or empty ID falls back to row 0, so a listing with entries ends up with a selected
// row.
kerr_t View_SettingSaveLoad::adjustViewArea(int offset, const QString& id) {
    if (m_Table == nullptr) return kFail;
    CellInfoForm form;
    if (id.isEmpty() || getCellInfoByUniqueID(id, form) < 0) form = CellInfoForm();
    // An offset that would leave the row partly or wholly outside the table is replaced: the view
    // starts one row above the entry. For index 5 the scroll value is 4 rows, which makes the
    // entry the second one shown.
    if (offset < 0 || offset > m_Table->height() - kSaveLoadOpsRow)
        m_Table->setOffsetValue(((int)form.index - 1) * kSaveLoadOpsRow);
    else
        m_Table->setOffsetValue(form.position - offset);
    // Guards the empty listing, where even the fallback index 0 is out of range.
    if (form.index < m_List.size()) (void)m_Table->setSelected(form.index, false);
    return 0;
}

// Asks the live cells first, because the time line values exist there alone, then searches the
// list for entries without a cell.
kerr_t View_SettingSaveLoad::getCellInfoByUniqueID(const QString& id, CellInfoForm& form) const {
    if (Widget_FileListCell* cell = getCellByUniqueID(id)) {
        form.index = cell->index();
        form.position = (int)form.index * kSaveLoadOpsRow;
        form.comment = saveLoadOpsText(cell->itemCacheComment());
        form.timeLineValues = cell->getTimeLineValues();
        return 0;
    }
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (saveLoadOpsText(m_List[i].uniqueID()) != id) continue;
        form.index = (unsigned int)i;
        form.position = (int)i * kSaveLoadOpsRow;
        form.comment = saveLoadOpsText(m_List[i].comment);
        form.timeLineValues = QVector<double>{0.0, 0.0};
        return 0;
    }
    return kFail;
}

Widget_FileListCell* View_SettingSaveLoad::getCellByUniqueID(const QString& id) const {
    if (m_Table == nullptr || id.isEmpty()) return nullptr;
    for (Widget_FileListCell* cell : m_Table->findChildren<Widget_FileListCell*>()) {
        const ItemCache* item = cell->itemCache();
        // The index test skips cells whose row is past the end of the list, as can happen after
        // the listing has become shorter.
        if (item != nullptr && cell->index() < m_List.size() && saveLoadOpsText(item->uniqueID()) == id)
            return cell;
    }
    return nullptr;
}

// ---- navigation and selection ---------------------------------------------------------

void View_SettingSaveLoad::selectedCell(UIWidgets::PAWidget*, unsigned int index) {
    // Selecting the row again would change nothing, so a repeated call for the selected row stops
    // here.
    if (m_Table == nullptr || m_Table->selected() == index) return;
    (void)m_Table->setSelected(index, false);
}

// Passes on any row; changeCurrentDir() turns away files, so releasing on a file merely leaves it
// selected.
void View_SettingSaveLoad::releasedCell(UIWidgets::PAWidget*, unsigned int index) { (void)changeCurrentDir(index); }

void View_SettingSaveLoad::changeSeleted() {
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
    if (m_Table != nullptr) (void)m_Table->reloadCellsInViewScope();
}

// Pressing the knob enters the selected folder, like releasing its cell. The press is consumed
// even if the row turns out to be a file or the page is blocked; other events are handed back.
void View_SettingSaveLoad::panelButtonEvent(UIWidgets::PAWidget*, UIWidgets::HUIButtonEvent& event, bool& consumed) {
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonPress || event.panelId().number() != kSaveLoadKnobKind ||
        m_Table == nullptr) {
        consumed = false;
        return;
    }
    (void)changeCurrentDir(m_Table->selected());
    consumed = true;
}

// Starts the walk into a folder but does not refresh the listing. The page is blocked, and a later
// reload() with reread sees the new path. The index may come straight from the table's selection,
// so it is checked against the list here.
kerr_t View_SettingSaveLoad::changeCurrentDir(unsigned int index) {
    if (m_Blocked || index >= m_List.size() || m_List[index].type != FileItemCache::type_directory) return kFail;
    if (!isEnabledAccess()) {
        saveLoadWarn("WMID_OPERATION_FAILED");
        return kFail;
    }
    const QString name = saveLoadOpsText(m_List[index].fileName);
    // The name becomes part of a path, so one that isPlainName() rejects is not appended.
    if (!FileItemCacheList::isPlainName(name.toUtf8().constData())) return kFail;
    // The store takes the folder below its root.
    const QByteArray path = (pretendCurDir() + QLatin1Char('/') + name).toUtf8();
    if (m_List.changeCurrentDir(path.constData()) < 0) return kFail;
    (void)blockOperations(true);
    return 0;
}

void View_SettingSaveLoad::releaseButtonUpDir(PAButton*) {
    // At the root there is no parent to go to. The empty relative path is tested as well as
    // isRootDir().
    if (m_Blocked || m_List.isRootDir() || pretendCurDir().isEmpty()) return;
    if (m_List.changeCurrentDir("..") < 0) return;
    (void)blockOperations(true);
}

// Maps the header to its sort key, records key and direction, and reloads without reading the
// medium again. The selected entry stays selected and keeps its place on the screen.
void View_SettingSaveLoad::releaseListHeaderButton(PAButton* b) {
    if (b == nullptr || !m_List.isMounted()) return;
    uint32_t key = 0;
    switch (b->tag()) {
        case TAG_HEADER_TYPE: key = FileItemCacheList::SORT_TYPE; break;
        case TAG_HEADER_NAME: key = FileItemCacheList::SORT_NAME; break;
        case TAG_HEADER_COMMENT: key = FileItemCacheList::SORT_COMMENT; break;
        case TAG_HEADER_TIMESTAMP: key = FileItemCacheList::SORT_TIMESTAMP; break;
        default: return;
    }
    bool reverse = false;
    // A different column starts ascending and the current one flips: choosing Name, then Name
    // twice more, gives ascending, descending, ascending. With no history yet, choosing the column
    // already in effect goes to descending.
    if (key == m_List.getSortModeEnum()) reverse = m_List.sortHistory().empty() || !m_List.isReverse();
    (void)m_List.pushSortKey(key, reverse);
    (void)reload(false);
}

// consumed is changed just for a widget that is not one of the headers; otherwise the caller's
// value stands.
void View_SettingSaveLoad::paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    PAButton* b = qobject_cast<PAButton*>(widget);
    if (b == nullptr || !m_HeaderButtons.contains(b)) {
        consumed = false;
        return;
    }
    const bool pressed = b->isPressed();
    QPainter p(b);
    UIWidgets::DrawHelper::fillRect(p, b->rect(), QColor(pressed ? "#191919" : "#242424"));
    // Set after the background is filled, so a disabled header fades its text and arrow but not
    // its ground.
    if (!b->isEnabled()) p.setOpacity(0.3);
    const QRect text(12, 0, b->width() - 12, b->height());
    QRect bounds;
    (void)UIWidgets::DrawHelper::drawText(p, text, b->title(), 12, QColor(pressed ? "#585858" : "#9CA815"),
                                          Qt::AlignLeft | Qt::AlignVCenter, -1, &bounds);
    // Relies on the sort modes being numbered 1 to 4 in the order of the header tags:
    // TAG_HEADER_NAME gives 6 - 5 + 1 = 2.
    const uint32_t key = b->tag() - TAG_HEADER_TYPE + 1;
    if (key != m_List.getSortModeEnum() || pressed) return;
    // The text starts at 12, so the arrow stands 2 pixels behind its end: a title 60 wide ends at
    // 72 and the arrow is drawn at 74. The type column uses a fixed place instead.
    const int x = b->tag() == TAG_HEADER_TYPE ? 16 : bounds.width() + 14;
    UIWidgets::DrawHelper::drawImage(p, QPoint(x, 15),
                                     QString::fromLatin1(m_List.isReverse() ? ":/Service/Scene/scn_title_sort_down"
                                                                            : ":/Service/Scene/scn_title_sort_up"));
}

void View_SettingSaveLoad::paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    if (widget == nullptr) {
        consumed = false;
        return;
    }
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Setting/SaveLoad/svld_cell"), 0,
                                                 0, 0, 0);
}

// Blocking just switches the buttons off. Unblocking computes their state anew instead of
// restoring the old one, since the selection or the medium may have changed meanwhile.
kerr_t View_SettingSaveLoad::blockOperations(bool on) {
    m_Blocked = on;
    if (on) {
        for (TagEnum t : {TAG_UPDIR, TAG_SAVE_AS, TAG_SAVE, TAG_LOAD, TAG_EDIT}) setEnabledWidget(button(t), false);
    } else {
        if (m_Table != nullptr) m_Table->setEnabled(true);
        (void)setConditionButton();
    }
    return 0;
}

void View_SettingSaveLoad::setEnabledWidget(PAButton* b, bool on) {
    if (b == nullptr) return;
    // A button that is held down is cancelled before it is disabled, so that the press is not left
    // open on a button that no longer reacts.
    if (!on && b->isPressed()) (void)b->cancel();
    b->setEnabled(on);
}

// ---- rules --------------------------------------------------------------------------

const FileItemCache& View_SettingSaveLoad::selectedFile() const {
    unsigned int index = 0;
    return selectedFile(index);
}

const FileItemCache& View_SettingSaveLoad::selectedFile(unsigned int& index) const {
    uint32_t i = 0;
    const FileItemCache& item = m_List.getSelected(i);
    index = i;
    return item;
}

bool View_SettingSaveLoad::hasImageFileExtension(const QString& name) {
    // The dot is part of the match and case is ignored: "A.PNG" is an image, a file named "png" is
    // not.
    for (const char* ext : {".png", ".bmp", ".jpg", ".jpeg"})
        if (name.endsWith(QLatin1String(ext), Qt::CaseInsensitive)) return true;
    return false;
}

bool View_SettingSaveLoad::isMyProjectFile(const QString& name) {
    return name.endsWith(QLatin1String(".rv8f"), Qt::CaseInsensitive);
}

// Two kinds can be loaded, projects and images. releaseButtonLoad() splits them again in the same
// way, so a new kind has to be added in both.
bool View_SettingSaveLoad::loadableSelectedFile() const {
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    if (index == FileItemCacheList::NO_INDEX) return false;
    return f.type == FileItemCache::type_project || hasImageFileExtension(saveLoadOpsText(f.fileName));
}

bool View_SettingSaveLoad::savableSelectedFile() const {
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    return index != FileItemCacheList::NO_INDEX && f.type == FileItemCache::type_project;
}

bool View_SettingSaveLoad::editableSelectedFile() const {
    unsigned int index = 0;
    (void)selectedFile(index);
    return index != FileItemCacheList::NO_INDEX;
}

// Folders are excluded; copying works on single files.
bool View_SettingSaveLoad::copiableSelectedFile() const {
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    return index != FileItemCacheList::NO_INDEX && f.type != FileItemCache::type_directory;
}

bool View_SettingSaveLoad::deletableSelectedFile() const {
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    if (index == FileItemCacheList::NO_INDEX) return false;
    if (f.type != FileItemCache::type_directory) return true;
    const QString name = saveLoadOpsText(f.fileName);
    // The entries for the folder itself and its parent must not be offered for deletion.
    return name != QLatin1String(".") && name != QLatin1String("..");
}

// With nothing selected the protect value means nothing, but deletableSelectedFile() then returns
// false and settles the result.
bool View_SettingSaveLoad::writableSelectedFile() const { return selectedFile().protect == 0 && deletableSelectedFile(); }

bool View_SettingSaveLoad::isEnabledAccess() const {
    return OrvaneGUIHelper::isEnabledAccess(OrvaneGUIHelper::ACCESS_SAVE_LOAD);
}

bool View_SettingSaveLoad::isRecorderStoped() const {
    // Both values have to be 0; a transport at rest does not count as stopped while the continue
    // value is still set.
    return modelValueUInt(SLOT_REC_TRANSPORT) == 0 && modelValueUInt(SLOT_REC_CONTINUE) == 0;
}

bool View_SettingSaveLoad::isEnableClipboard() const { return OrvaneCopyBuffer::canPasteFile(nullptr); }

bool View_SettingSaveLoad::enableCopy() const {
    return isMounted() && copiableSelectedFile() && isEnabledAccess() && isReady();
}

bool View_SettingSaveLoad::enablePaste() const { return isEnableClipboard() && isEnabledAccess() && isReady(); }

bool View_SettingSaveLoad::enableMakeDir() const { return isMounted() && isEnabledAccess() && isReady(); }

bool View_SettingSaveLoad::enableDelete() const {
    return isMounted() && deletableSelectedFile() && isEnabledAccess() && isReady();
}

bool View_SettingSaveLoad::enableDiskFormant() const {
    // Without a path, or on a medium not marked formatable, there is nothing to format, mounted or
    // not.
    if (m_FormatTarget.mediaPath.empty() || !m_FormatTarget.formatable) return false;
    // A mounted medium has to have its label and size read first. One that is not mounted cannot
    // deliver them, so the recorder being stopped is the condition there.
    if (m_TargetStorage.mounted) return isEnabledAccess() && isReady();
    return isRecorderStoped();
}

bool View_SettingSaveLoad::enableClearLockImage() const { return !OrvaneGUIHelper::getUserLockScreen().isEmpty(); }

QString View_SettingSaveLoad::recorderDirPath() const {
    const KVariant v = modelValue(SLOT_REC_DIR);
    return v.isValid() ? saveLoadOpsText(v) : QString();
}

bool View_SettingSaveLoad::isRecDirPathMatch() const {
    QString here = pretendCurDir();
    // pretendCurDir() is empty at the root while the recorder's path is compared as "/", so the
    // empty form is converted first.
    if (here.isEmpty()) here = QStringLiteral("/");
    return recorderDirPath() == here;
}

bool View_SettingSaveLoad::containsRecDirPath() const {
    if (m_Table == nullptr) return false;
    const unsigned int row = m_Table->selected();
    if (row >= m_List.size() || m_List[row].type != FileItemCache::type_directory) return false;
    QString path = pretendCurDir();
    if (path.isEmpty()) path = QStringLiteral("/");
    // The root already ends in a slash; adding another would turn "/A" into "//A" and the
    // comparison would fail.
    if (path != QLatin1String("/")) path += QLatin1Char('/');
    path += saveLoadOpsText(m_List[row].displayName);
    return recorderDirPath().contains(path);
}

// Two levels of readiness apply. Going up and loading need a mounted medium and access, while
// saving and editing also wait for the label and size. A blocked page enables none of the five,
// whatever the selection.
kerr_t View_SettingSaveLoad::setConditionButton() {
    const bool ready = isMounted() && isEnabledAccess();
    const bool prepared = ready && isReady();
    const bool open = !m_Blocked;
    setEnabledWidget(button(TAG_UPDIR), open && ready && !m_List.isRootDir() && !pretendCurDir().isEmpty());
    setEnabledWidget(button(TAG_SAVE_AS), open && prepared);
    setEnabledWidget(button(TAG_SAVE), open && prepared && savableSelectedFile());
    setEnabledWidget(button(TAG_LOAD), open && ready && loadableSelectedFile());
    setEnabledWidget(button(TAG_EDIT), open && prepared && editableSelectedFile());
    return 0;
}

kerr_t View_SettingSaveLoad::setConditionMenu() {
    OrvaneContextMenu& menu = getContextMenu();
    // The order is that of MenuIndexEnum, as position i sets menu item i.
    const bool states[] = {enableCopy(),   enablePaste(),       enableMakeDir(),
                           enableDelete(), enableDiskFormant(), enableClearLockImage()};
    for (unsigned int i = 0; i < sizeof states / sizeof states[0]; ++i)
        if (OrvaneContextMenuItem* item = menu.getItem(i)) item->enabled = states[i];
    (void)refreshContextMenu();
    return 0;
}

// ---- operations ---------------------------------------------------------------------

bool View_SettingSaveLoad::openOperationView(const char* view, const UIWidgets::ViewOptions& options) {
    // A refused view must be reported as false: a caller that blocked the page anyway would wait
    // for a view that was never opened.
    if (getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true) < 0) {
        saveLoadWarn("WMID_OPERATION_FAILED");
        return false;
    }
    return true;
}

void View_SettingSaveLoad::releaseButtonSaveAs(PAButton*) {
    if (m_Blocked) return;
    UIWidgets::ViewOptions o;
    // The mode tells the shared keyboard view which operation it serves; the same view also
    // handles renaming, new folders and formatting.
    o.insert(QStringLiteral("_Mode"), QStringLiteral("saveas"));
    if (openOperationView("View_KeyboardSaveLoad", o)) (void)blockOperations(true);
}

void View_SettingSaveLoad::releaseButtonSave(PAButton*) {
    if (m_Blocked) return;
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    if (index == FileItemCacheList::NO_INDEX || !f.handle.isValid()) return;
    // Protection is tested before the confirmation opens, so the user is not asked about an
    // overwrite that would be refused.
    if (f.protect != 0) {
        saveLoadWarn("WMID_FILE_PROTECTED_ERROR");
        return;
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), QStringLiteral("save"));
    o.insert(QStringLiteral("_Name"), saveLoadOpsText(f.displayName));
    o.insert(QStringLiteral("_Comment"), saveLoadOpsText(f.comment));
    // The handle identifies the file to overwrite; the name and comment are passed along as text.
    o.insert(QStringLiteral("_Handle"), QVariant::fromValue(f.handle));
    if (openOperationView("View_ConfirmSaveLoad", o)) (void)blockOperations(true);
}

void View_SettingSaveLoad::releaseButtonLoad(PAButton*) {
    if (m_Blocked) return;
    // The user-level right is asked for at the moment of loading, apart from the access test that
    // enabled the button.
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kSaveLoadRightLoad, 0)) {
        saveLoadWarn("WMID_PERMISSION_DENIED");
        return;
    }
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    if (index == FileItemCacheList::NO_INDEX) return;
    UIWidgets::ViewOptions o;
    if (f.type == FileItemCache::type_project) {
        // The entry is copied into the options, so the filter view does not depend on a reference
        // into m_List, which a reload may change.
        o.insert(QStringLiteral("_ItemCache"), QVariant::fromValue(f));
        if (openOperationView("View_SettingLoadFilter", o)) (void)blockOperations(true);
        return;
    }
    const QString name = saveLoadOpsText(f.fileName);
    if (!hasImageFileExtension(name)) return;
    // Uses the actual folder rather than the one relative to the storage root, since the image is
    // addressed by a full file path.
    o.insert(QStringLiteral("_FilePath"), saveLoadOpsText(m_List.actualCurrentDir()) + QLatin1Char('/') + name);
    o.insert(QStringLiteral("_RefreshView"), QStringLiteral("View_SettingSaveLoad"));
    (void)openOperationView("View_ConfirmLoadImage", o);
}

// One button covers several kinds of renaming, chosen by the entry. A ".rv8f" project is edited by
// display name and comment; other projects and other files are renamed by their full file name,
// extension included; what is left is treated as a folder.
void View_SettingSaveLoad::releaseButtonEdit(PAButton*) {
    if (m_Blocked) return;
    unsigned int index = 0;
    const FileItemCache& f = selectedFile(index);
    if (index == FileItemCacheList::NO_INDEX) return;
    if (f.protect != 0) {
        saveLoadWarn("WMID_FILE_PROTECTED_ERROR");
        return;
    }
    const QString fileName = saveLoadOpsText(f.fileName);
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Handle"), QVariant::fromValue(f.handle));
    if (f.type == FileItemCache::type_project && isMyProjectFile(fileName)) {
        o.insert(QStringLiteral("_Mode"), QStringLiteral("edit"));
        o.insert(QStringLiteral("_Name"), saveLoadOpsText(f.displayName));
        o.insert(QStringLiteral("_Comment"), saveLoadOpsText(f.comment));
    } else if (f.type == FileItemCache::type_project) {
        o.insert(QStringLiteral("_Mode"), QStringLiteral("renameOtherFile"));
        o.insert(QStringLiteral("_Name"), fileName);
    } else if (f.type == FileItemCache::type_other) {
        o.insert(QStringLiteral("_Mode"), QStringLiteral("renameOtherFile"));
        o.insert(QStringLiteral("_Name"), fileName);
        o.insert(QStringLiteral("_UpdateRecDir"), isRecDirPathMatch());
    } else {
        o.insert(QStringLiteral("_Mode"), QStringLiteral("renameDir"));
        o.insert(QStringLiteral("_Name"), fileName);
        o.insert(QStringLiteral("_UpdateRecDir"), isRecDirPathMatch());
        // A folder that lies on the recorder's path takes that path with it when renamed, so the
        // keyboard view is told.
        o.insert(QStringLiteral("_ChangeRootDir"), containsRecDirPath());
    }
    if (openOperationView("View_KeyboardSaveLoad", o)) (void)blockOperations(true);
}

void View_SettingSaveLoad::menuCopy() {
    if (!enableCopy()) return;
    const FileItemCache& f = selectedFile();
    const QString folder = saveLoadOpsText(m_List.currentDir());
    // Cleared before the attempt, so that a failed copy does not leave the names of an earlier
    // source behind.
    m_CopySourceDir.clear();
    m_CopySourceName.clear();
    m_CopySourceFile.clear();
    const QByteArray dir = folder.toUtf8();
    const QByteArray name = saveLoadOpsText(f.fileName).toUtf8();
    if (OrvaneCopyBuffer::copyFile(dir.constData(), name.constData(), false) < 0) {
        saveLoadWarn("WMID_OPERATION_FAILED");
    } else {
        m_CopySourceDir = folder;
        m_CopySourceName = saveLoadOpsText(f.displayName);
        m_CopySourceFile = saveLoadOpsText(f.fileName);
        saveLoadWarn("WMID_MENU_GENERIC_COPY");
    }
    (void)setConditionMenu();
}

bool View_SettingSaveLoad::isPasteExistFileAtDestDir(bool& protectedFile) const {
    protectedFile = false;
    // Pasting into the folder the file came from is not treated as an overwrite, so no
    // confirmation is asked for and the paste goes ahead directly.
    if (saveLoadOpsText(m_List.currentDir()) == m_CopySourceDir) return false;
    // The copied file's own name: a display name with ".rv8f" would miss an
    // image or an older project of the same name.
    const QByteArray name = m_CopySourceFile.toUtf8();
    MMSFUNC::ListItemHandle h;
    bool locked = false;
    if (!FileItemCacheList::isExist(name.constData(), FileItemCache::type_other, h, &locked)) return false;
    protectedFile = locked;
    return true;
}

// Three outcomes: a protected file of the same name stops the paste, an unprotected one asks for
// confirmation and blocks the page, and with no such file the paste runs at once without blocking.
void View_SettingSaveLoad::menuPaste() {
    if (m_Blocked || !enablePaste()) return;
    bool locked = false;
    if (isPasteExistFileAtDestDir(locked)) {
        if (locked) {
            saveLoadWarn("WMID_FILE_PROTECTED_ERROR");
            return;
        }
        UIWidgets::ViewOptions o;
        o.insert(QStringLiteral("_Mode"), QStringLiteral("paste"));
        o.insert(QStringLiteral("_UpdateRecDir"), isRecDirPathMatch());
        if (openOperationView("View_ConfirmSaveLoad", o)) (void)blockOperations(true);
    } else if (OrvaneCopyBuffer::pasteFile() < 0) {
        saveLoadWarn("WMID_OPERATION_FAILED");
    } else {
        saveLoadWarn("WMID_MENU_GENERIC_PASTE");
        // The recorder keeps its own listing, and the file may have landed in the folder it shows,
        // so it is sent into its current folder again. The instance may be absent.
        if (RecorderItemCacheList* recorder = RecorderItemCacheList::getInstancePtr())
            (void)recorder->changeDirectory(recorder->getCurrentDirPath().toUtf8().constData());
    }
    (void)setConditionButton();
    (void)setConditionMenu();
}

void View_SettingSaveLoad::menuMakeDir() {
    if (m_Blocked || !enableMakeDir()) return;
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), QStringLiteral("mkdir"));
    // Tells the keyboard view whether the folder being changed is also the recorder's.
    o.insert(QStringLiteral("_UpdateRecDir"), isRecDirPathMatch());
    if (openOperationView("View_KeyboardSaveLoad", o)) (void)blockOperations(true);
}

void View_SettingSaveLoad::menuDelete() {
    if (m_Blocked || !enableDelete()) return;
    const FileItemCache& f = selectedFile();
    if (f.protect != 0) {
        saveLoadWarn("WMID_FILE_PROTECTED_ERROR");
        return;
    }
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), QStringLiteral("delete"));
    // Copied into the options for the same reason as in loading: the confirmation outlives this
    // call, and the list may be reloaded before it is answered.
    o.insert(QStringLiteral("_ItemCache"), QVariant::fromValue(f));
    o.insert(QStringLiteral("_UpdateRecDir"), isRecDirPathMatch());
    o.insert(QStringLiteral("_ChangeRootDir"), containsRecDirPath());
    if (openOperationView("View_ConfirmSaveLoad", o)) (void)blockOperations(true);
    (void)setConditionButton();
    (void)setConditionMenu();
}

void View_SettingSaveLoad::menuDiskFormat() {
    if (m_Blocked || !enableDiskFormant()) return;
    // Works on a copy, as the file system is filled in from the mounted storage while the rest
    // describes the format target.
    StorageInfo target = m_FormatTarget;
    target.fileSystem = m_TargetStorage.fileSystem;
    // An unread or invalid size allows exFAT only: FAT32 on a medium of 2 TiB
    // or more would fail.
    const OrvaneStorageOperator* op = storageOperator();
    const bool sizeRead = op != nullptr && isMounted() && op->sizeValid() && m_SizeKnown;
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), QStringLiteral("format"));
    o.insert(QStringLiteral("_TargetStorage"), QVariant::fromValue(target));
    // The limit itself is excluded: 1 TiB (2^40 bytes) offers FAT32, exactly 2 TiB (2^41) does
    // not.
    o.insert(QStringLiteral("_EnableFat32"), sizeRead && capacity() < kFat32Limit);
    o.insert(QStringLiteral("_VolumeLabel"), volumeLabel());
    if (openOperationView("View_KeyboardSaveLoad", o)) (void)blockOperations(true);
}

void View_SettingSaveLoad::menuClearLockImage() {
    // Does not depend on the medium: a lock image that is set is enough, so it can be cleared with
    // no storage mounted.
    if (m_Blocked || !enableClearLockImage()) return;
    UIWidgets::ViewOptions o;
    o.insert(QStringLiteral("_Mode"), QStringLiteral("clear_lockimage"));
    o.insert(QStringLiteral("_RefreshView"), QStringLiteral("View_SettingSaveLoad"));
    if (openOperationView("View_ConfirmSaveLoad", o)) (void)blockOperations(true);
}

}  // namespace ORVANE
