/*
 * Builds the library tab, whose computer table and console bank table each sit on a sort and
 * filter proxy, and supplies the console side of the base page. The constructor wires delegates
 * and models, then opens the page. From then on a console row is identified by its file path
 * rather than its row number, because sorting, filtering and reloading all move rows. Paste and
 * drop both end in a reload followed by a selection by path. The clipboard singleton carries
 * entries between the two tables, and its mode and the entries' kinds decide what may be pasted.
 */
#include "FileManager/OrvaneEditorFileManagerLibraryPage.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QSet>
#include <QWidget>

#include "FileManager/OrvaneEditorComboBoxDelegate.h"
#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorFileManagerPageHelpers_p.h"
#include "FileManager/OrvaneEditorItemDelegate.h"
#include "FileManager/OrvaneEditorLibraryFileModel.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerDesign.h"
#include "FileManager/OrvaneEditorMixerModelLibrary.h"
#include "FileManager/OrvaneEditorSearchLineEdit.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerLib.h"
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"
#include "FileManager/OrvaneEditorSplitter.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "OrvaneEditorDragDrop.h"
#include "OrvaneEditorScreens.h"

namespace ORVANE {

namespace {

constexpr kerr_t kLibPageFail = (kerr_t)0x80000000u;

// The suffix test ignores case, so "A.RV8P" passes, while a folder named "x.rv8p" fails because it
// is not a file.
bool isLibraryFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.suffix().toLower() == QLatin1String("rv8p");
}

}  // namespace

OrvaneEditorFileManagerLibraryPage::OrvaneEditorFileManagerLibraryPage(
    QObject* parent, const Ui::OrvaneEditorLibrarySceneManagerDesign& form)
    : OrvaneEditorFileManagerAbstractPage(parent) {
    // A constructor cannot return a status, so each failed step simply ends it early. The later
    // pieces are then not set up, which is why the methods below test mixerModel before using it.
    if (buildPageWidgets(form, TAB_LIBRARY) != 0) return;

    auto* files = new (std::nothrow) OrvaneEditorLibraryFileModel(this);
    fileModel = new (std::nothrow) OrvaneEditorSortFilterModelPCFile(OrvaneEditorLibraryFileModel::COLUMN_FILENAME, this);
    if (files == nullptr || fileModel == nullptr) return;
    fileModel->setSourceModel(files);
    fileModel->setFilterKeyColumns({1, 2, 7, 4});
    tableViewFile->setModel(fileModel);
    // A view does not take ownership of its delegates; passing the table as parent is what deletes
    // them with it.
    tableViewFile->setItemDelegateForColumn(0, new OrvaneEditorCheckBoxDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(1, new OrvaneEditorFileNameDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(2, new OrvaneEditorStringDelegate(tableViewFile, 16, false));
    tableViewFile->setItemDelegateForColumn(
        3, new OrvaneEditorLockDelegate(OrvaneEditorLockDelegate::LOCK_TYPE_LIBRARY, tableViewFile));
    tableViewFile->setItemDelegateForColumn(4, new OrvaneEditorCategoryComboBoxDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(5, new OrvaneEditorIconComboBoxDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(6, new OrvaneEditorColorComboBoxDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(7, new OrvaneEditorStringDelegate(tableViewFile, 32, true));
    tableViewFile->checkColumn = 0;
    tableViewFile->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    tableViewFile->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    for (int column : {0, 1, 3, 4, 5, 6, 2, 7, 8})
        tableViewFile->setColumnWidth(column, OrvaneEditorLibraryFileModel::columnWidth(column));
    // Must follow setModel: the view gets a new selection model there, and connections made to an
    // earlier one would not see this table's selection.
    connectFileModel(files);

    mixerModel = new (std::nothrow) OrvaneEditorSortFilterModelMixerLib(this);
    if (mixerModel == nullptr) return;
    tableViewMixer->setModel(mixerModel);
    tableViewMixer->setItemDelegateForColumn(0, new OrvaneEditorCheckBoxDelegate(tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(1, new OrvaneEditorStringDelegate(tableViewMixer, 16, false));
    tableViewMixer->setItemDelegateForColumn(
        2, new OrvaneEditorLockDelegate(OrvaneEditorLockDelegate::LOCK_TYPE_LIBRARY, tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(3, new OrvaneEditorCategoryComboBoxDelegate(tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(4, new OrvaneEditorIconComboBoxDelegate(tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(5, new OrvaneEditorColorComboBoxDelegate(tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(6, new OrvaneEditorRatingDelegate(tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(7, new OrvaneEditorStringDelegate(tableViewMixer, 32, true));
    tableViewMixer->checkColumn = 0;
    for (int column : {0, 2, 6}) tableViewMixer->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    for (int column : {0, 3, 4, 5, 2, 6, 8})
        tableViewMixer->setColumnWidth(column, OrvaneEditorMixerModelLibrary::columnWidth(column));
    connectMixerModel(mixerModel);
    connect(mixerModel, &OrvaneEditorSortFilterModel::droppedFile, this,
            &OrvaneEditorFileManagerLibraryPage::onDropMixerLibFile);

    // Comes last because it shows the folder and sorts both tables, which needs both models in
    // place.
    openPage(form);
}

OrvaneEditorFileManagerLibraryPage::~OrvaneEditorFileManagerLibraryPage() = default;

// Takes an index of any column: it goes to column 0 of the same row, maps that through the proxy
// and reads the path role. The result is empty without a model.
QString OrvaneEditorFileManagerLibraryPage::mixerKey(const QModelIndex& proxyIndex) const {
    if (mixerModel == nullptr) return QString();
    const QModelIndex source = mixerModel->mapToSource(mixerModel->index(proxyIndex.row(), 0));
    return source.data(OrvaneEditorAbstractMixerModel::ROLE_MIXER_FILE_PATH).toString();
}

// Reloads the bank while keeping the user's place. Selected paths are noted first, since the reset
// drops the selection, and are selected again afterwards. If none of them survives, a neighbouring
// row is selected instead.
kerr_t OrvaneEditorFileManagerLibraryPage::updateMixerList() {
    if (tableViewMixer == nullptr || mixerModel == nullptr || tableViewMixer->selectionModel() == nullptr)
        return kLibPageFail;
    QItemSelectionModel* selection = tableViewMixer->selectionModel();
    QStringList keys;
    int smallest = mixerModel->rowCount();
    for (const QModelIndex& row : selection->selectedRows(0)) {
        keys << mixerKey(row);
        smallest = std::min(smallest, row.row());
    }
    // After the reload this index no longer refers to a valid item; only its stored row and column
    // numbers are used below.
    const QModelIndex current = selection->currentIndex();
    (void)mixerModel->reload();
    tableViewMixer->reset();
    (void)selectMixerLibList(keys);
    const int count = mixerModel->rowCount();
    if (!keys.isEmpty() && selection->selectedRows(0).isEmpty()) {
        if (count > 0) {
            // Takes the topmost formerly selected position, or the last row if the list is now
            // shorter. With rows 3 and 5 selected and 3 rows left, smallest is 3, so row 2 is
            // chosen.
            const int row = smallest < count ? smallest : count - 1;
            (void)selectMixerLibList({mixerKey(mixerModel->index(row, 0))});
        }
    } else if (current.row() >= 0 && count > 0) {
        // Goes by position, not by file: old row 9 in a list of 6 becomes row 5.
        const QModelIndex at = mixerModel->index(std::min(current.row(), count - 1), std::max(current.column(), 0));
        // With neither Select nor Clear in the flags, the current cell moves and the selection
        // just restored stays as it is.
        selection->setCurrentIndex(at, QItemSelectionModel::Current);
        tableViewMixer->scrollTo(at, QAbstractItemView::EnsureVisible);
    }
    (void)updateMenus();
    return 0;
}

// Paths that match no row are ignored, and an empty list unmarks everything, as the base marks
// accepted rows and no others.
kerr_t OrvaneEditorFileManagerLibraryPage::selectMixerLibList(const QStringList& paths) {
    // One lookup per row, not a scan of the list per row.
    const QSet<QString> wanted(paths.begin(), paths.end());
    const kerr_t r = markMixerRows(mixerModel, [&](int, const QModelIndex& at) { return wanted.contains(mixerKey(at)); });
    return r != 0 ? kLibPageFail : 0;
}

// The same column that carries the lock delegate and that hasDeleatableMixerItem reads; the three
// must change together.
int OrvaneEditorFileManagerLibraryPage::mixerLockColumn() const { return 2; }

void OrvaneEditorFileManagerLibraryPage::switchMixerBank(int bank) {
    if (mixerModel == nullptr) return;
    (void)mixerModel->changeBank(bank != 0 ? LibraryItemCacheList::BANK_B : LibraryItemCacheList::BANK_A);
}

// Cut and copy differ only in the mode stored with the entries; no file is touched here.
kerr_t OrvaneEditorFileManagerLibraryPage::copySelectedMixerFiles(bool cut) {
    if (tableViewMixer == nullptr || mixerModel == nullptr || tableViewMixer->selectionModel() == nullptr)
        return kLibPageFail;
    QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> entries;
    for (const QModelIndex& row : tableViewMixer->selectionModel()->selectedRows(0)) {
        const QFileInfo file(mixerKey(row));
        // Rows without an existing file are skipped. If that leaves no entries, the clipboard
        // keeps its former content and the call still succeeds.
        if (!file.isFile()) continue;
        const QString title = mixerModel->index(row.row(), 1).data(Qt::DisplayRole).toString();
        entries.append({file.absoluteFilePath(), OrvaneEditorDragDrop::dragFileName(title, file.completeBaseName())});
    }
    if (entries.isEmpty()) return 0;
    (void)OrvaneEditorFileClipboard::getInstance()->addFileList(
        entries, cut ? OrvaneEditorFileClipboard::CLIP_CUT : OrvaneEditorFileClipboard::CLIP_COPY,
        OrvaneEditorFileClipboard::CLIP_SOURCE_LIBRARY, (unsigned int)currentBank);
    (void)updateMenus();
    return 0;
}

// All or nothing: one unsuitable entry refuses the whole paste. The console takes only existing
// rv8p files. The computer folder takes rv8p and rv8f files, and entries that are not regular
// files, such as folders, pass its kind test.
bool OrvaneEditorFileManagerLibraryPage::hasEnablePasteFiles(bool toMixer) {
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    if (mixerModel == nullptr || clip->fileList.isEmpty()) return false;
    const QString target = toMixer ? mixerModel->currentPath() : (fileModel ? fileModel->currentPath() : QString());
    const QString targetAbs = QFileInfo(target).absoluteFilePath();
    for (const OrvaneEditorFileClipboard::CLIP_FILEINFO& entry : QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>(clip->fileList)) {
        const QFileInfo info(entry.filePath);
        const QString kind = info.suffix().toLower();
        if (toMixer) {
            if (!info.isFile() || kind != QLatin1String("rv8p")) return false;
        } else if (info.isFile() && kind != QLatin1String("rv8p") && kind != QLatin1String("rv8f")) {
            return false;
        }
        // Cutting and pasting within one folder would move nothing, so it is refused; copying
        // there is allowed.
        if (clip->mode == OrvaneEditorFileClipboard::CLIP_CUT && info.absolutePath() == targetAbs) return false;
    }
    return true;
}

bool OrvaneEditorFileManagerLibraryPage::isEnablePasteToMixer(const QList<QModelIndex>&) {
    return hasEnablePasteFiles(true);
}

// The check at the top also guarantees that mixerModel is not null for the rest of the method.
kerr_t OrvaneEditorFileManagerLibraryPage::pasteSelectedFilesToMixer() {
    if (!hasEnablePasteFiles(true)) return kLibPageFail;
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    // List and mode are held by value, so a clipboard change during the copy does not alter this
    // paste.
    const QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> entries = clip->fileList;
    const OrvaneEditorFileClipboard::CLIP_MODE mode = clip->mode;
    // Room is tested for the whole batch before the first file is copied, so a full bank does not
    // end in a partial paste.
    if (!mixerModel->isEanbleAddFiles(entries.size())) {
        QMessageBox box(QMessageBox::Warning, QApplication::applicationName(),
                        tr("Operation Failed. Library %1 Memory Full.").arg(currentBank == 0 ? "A" : "B"),
                        QMessageBox::Ok);
        (void)editorPrompts().ask(box);
        return kLibPageFail;
    }
    QStringList names;
    (void)mixerModel->copyFiles(entries, mode, names);
    // updateMixerList works out the actions itself, so updates are held off until the new entries
    // are selected. The flag has to be set back before the closing updateMenus call.
    isMenuUpdateEnabled = false;
    (void)updateMixerList();
    (void)selectMixerLibList(names);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    return 0;
}

void OrvaneEditorFileManagerLibraryPage::onDropMixerLibFile(QStringList droppedFileList) {
    // Override cursors stack, so each one set needs its restore; an early return added in between
    // would leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    isMenuUpdateEnabled = false;
    (void)updateMixerList();
    (void)selectMixerLibList(droppedFileList);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    QApplication::restoreOverrideCursor();
}

// Every row must hold a library file; a single empty slot, or no rows at all, gives false.
bool OrvaneEditorFileManagerLibraryPage::hasEditableMixerItem(const QList<QModelIndex>& rows) {
    if (mixerModel == nullptr) return false;
    for (const QModelIndex& row : rows)
        if (!isLibraryFile(mixerKey(row))) return false;
    return !rows.isEmpty();
}

// Unlike the edit test, rows without a library file are passed over. An empty slot plus an
// unlocked file gives true, adding a locked file gives false, and empty slots alone give false.
bool OrvaneEditorFileManagerLibraryPage::hasDeleatableMixerItem(const QList<QModelIndex>& rows) {
    if (mixerModel == nullptr || rows.isEmpty()) return false;
    bool seen = false;
    for (const QModelIndex& row : rows) {
        if (!isLibraryFile(mixerKey(row))) continue;
        if (mixerModel->index(row.row(), 2).data(Qt::DisplayRole).toInt() != 0) return false;
        seen = true;
    }
    return seen;
}

}  // namespace ORVANE
