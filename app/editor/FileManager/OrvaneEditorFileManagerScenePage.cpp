/*
 * Runs the scene tab: it sets up the folder table and the console bank table, then serves copy,
 * cut, paste, drop and the checks that enable those actions. Console rows are addressed by
 * position, and mixerKey turns a position into the path of its file. A paste goes through
 * hasEnablePasteFiles and copyFiles, then updateMixerList reloads the bank, selectMixerSceneList
 * selects the positions that were written, and updateMenus comes last. Marks and selection are
 * kept in step, so the code often sets a mark where a selected row is wanted.
 */
#include "FileManager/OrvaneEditorFileManagerScenePage.h"

#include <algorithm>

#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QWidget>

#include "FileManager/OrvaneEditorFileClipboard.h"
#include "FileManager/OrvaneEditorFileManagerPageHelpers_p.h"
#include "FileManager/OrvaneEditorItemDelegate.h"
#include "FileManager/OrvaneEditorLibrarySceneManagerDesign.h"
#include "FileManager/OrvaneEditorMixerModelScene.h"
#include "FileManager/OrvaneEditorSceneFileModel.h"
#include "FileManager/OrvaneEditorSearchLineEdit.h"
#include "FileManager/OrvaneEditorSortFilterModelMixerScene.h"
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"
#include "FileManager/OrvaneEditorSplitter.h"
#include "FileManager/OrvaneEditorTableView.h"
#include "OrvaneEditorDragDrop.h"
#include "OrvaneEditorScreens.h"

namespace ORVANE {

namespace {

constexpr kerr_t kScenePageFail = (kerr_t)0x80000000u;
// The console column whose number decides what may be done with a position: below 2 it can take a
// paste, exactly 1 with a scene file it can be deleted, and 2 or 3 is painted with a lock.
constexpr int kSceneStateColumn = 3;

// The suffix is compared in lower case, so "A.RV8S" passes. A folder, a missing file or an empty
// path fails on isFile.
bool isSceneFile(const QString& path) {
    const QFileInfo info(path);
    return info.isFile() && info.suffix().toLower() == QLatin1String("rv8s");
}

}  // namespace

// The order matters: widgets first, then a model for each table, then the signals. A failed step
// returns early and leaves mixerModel null, which makes updateMixerList and copySelectedMixerFiles
// return kScenePageFail.
OrvaneEditorFileManagerScenePage::OrvaneEditorFileManagerScenePage(QObject* parent,
                                                                   const Ui::OrvaneEditorLibrarySceneManagerDesign& form)
    : OrvaneEditorFileManagerAbstractPage(parent) {
    if (buildPageWidgets(form, TAB_SCENE) != 0) return;

    auto* files = new (std::nothrow) OrvaneEditorSceneFileModel(this);
    fileModel = new (std::nothrow) OrvaneEditorSortFilterModelPCFile(OrvaneEditorSceneFileModel::COLUMN_FILENAME, this);
    if (files == nullptr || fileModel == nullptr) return;
    fileModel->setSourceModel(files);
    // These are the three columns that get text editors below; the check, lock and date columns
    // are left out of the filter.
    fileModel->setFilterKeyColumns({1, 2, 4});
    tableViewFile->setModel(fileModel);
    // A view does not take ownership of its delegates, so the table is passed as their parent and
    // deletes them with itself.
    tableViewFile->setItemDelegateForColumn(0, new OrvaneEditorCheckBoxDelegate(tableViewFile));
    tableViewFile->setItemDelegateForColumn(1, new OrvaneEditorFileNameDelegate(tableViewFile));
    // Column 2 takes up to 16 characters and refuses an empty text, while column 4 takes 32 and
    // may be cleared.
    tableViewFile->setItemDelegateForColumn(2, new OrvaneEditorStringDelegate(tableViewFile, 16, false));
    tableViewFile->setItemDelegateForColumn(
        3, new OrvaneEditorLockDelegate(OrvaneEditorLockDelegate::LOCK_TYPE_SCENE, tableViewFile));
    tableViewFile->setItemDelegateForColumn(4, new OrvaneEditorStringDelegate(tableViewFile, 32, true));
    tableViewFile->checkColumn = 0;
    tableViewFile->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Fixed);
    tableViewFile->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Fixed);
    for (int column = 0; column <= OrvaneEditorSceneFileModel::COLUMN_DATE; ++column)
        tableViewFile->setColumnWidth(column, OrvaneEditorSceneFileModel::columnWidth(column));
    connectFileModel(files);

    mixerModel = new (std::nothrow) OrvaneEditorSortFilterModelMixerScene(this);
    if (mixerModel == nullptr) return;
    tableViewMixer->setModel(mixerModel);
    tableViewMixer->setItemDelegateForColumn(0, new OrvaneEditorCheckBoxDelegate(tableViewMixer));
    // The same limits as in the folder table, so a text typed in one table also fits the other.
    tableViewMixer->setItemDelegateForColumn(2, new OrvaneEditorStringDelegate(tableViewMixer, 16, false));
    tableViewMixer->setItemDelegateForColumn(
        3, new OrvaneEditorLockDelegate(OrvaneEditorLockDelegate::LOCK_TYPE_SCENE, tableViewMixer));
    tableViewMixer->setItemDelegateForColumn(4, new OrvaneEditorStringDelegate(tableViewMixer, 32, true));
    tableViewMixer->checkColumn = 0;
    // Fitting to the contents comes first because the fixed widths below override it. Column 2 is
    // not in that list and keeps its fitted width.
    tableViewMixer->horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    for (int column : {0, 1, 3}) tableViewMixer->horizontalHeader()->setSectionResizeMode(column, QHeaderView::Fixed);
    for (int column : {0, 1, 3, 4, 5})
        tableViewMixer->setColumnWidth(column, OrvaneEditorMixerModelScene::columnWidth(column));
    connectMixerModel(mixerModel);
    connect(mixerModel, &OrvaneEditorSortFilterModelMixerScene::droppedScene, this,
            &OrvaneEditorFileManagerScenePage::onDropMixerSceneFile);

    // Comes last, when both tables have their models and the connections are made.
    openPage(form);
}

OrvaneEditorFileManagerScenePage::~OrvaneEditorFileManagerScenePage() = default;

// Row is a row of the proxy. The path role is asked of the source index, hence the mapping.
// Without a model, or for a row outside the bank, the result is an empty string.
QString OrvaneEditorFileManagerScenePage::mixerKey(int row) const {
    if (mixerModel == nullptr) return QString();
    return mixerModel->mapToSource(mixerModel->index(row, 0)).data(OrvaneEditorAbstractMixerModel::ROLE_MIXER_FILE_PATH).toString();
}

// Reloads the bank and puts the selection, the current cell and the scroll position back by row
// number. Fails before anything is touched when the table, model or selection model is absent.
kerr_t OrvaneEditorFileManagerScenePage::updateMixerList() {
    if (tableViewMixer == nullptr || mixerModel == nullptr || tableViewMixer->selectionModel() == nullptr)
        return kScenePageFail;
    QItemSelectionModel* selection = tableViewMixer->selectionModel();
    // Plain row numbers are kept because a QModelIndex must not be used across a model change. The
    // copied current index serves below just for its row and column numbers.
    QList<int> rows;
    for (const QModelIndex& row : selection->selectedRows(0)) rows << row.row();
    const QModelIndex current = selection->currentIndex();
    (void)mixerModel->reload();
    // The reset drops the view's selection, so the loop below has to rebuild it.
    tableViewMixer->reset();
    const int count = mixerModel->rowCount();
    // The same positions stay selected, whatever now stands in them.
    for (int row : rows) {
        // The reloaded bank may have fewer rows than before.
        if (row < 0 || row >= count) continue;
        const QModelIndex at = mixerModel->index(row, 0);
        // Marking an unmarked row is enough, as the selection follows a changed mark. A row that
        // is already marked would cause no change, so it is selected directly across its columns.
        if (!at.data(Qt::CheckStateRole).toBool())
            (void)mixerModel->setData(at, true, Qt::CheckStateRole);
        else if (!selection->isRowSelected(row, QModelIndex()))
            selection->select(QItemSelection(at, mixerModel->index(row, mixerModel->columnCount() - 1)),
                              QItemSelectionModel::Select);
    }
    if (current.row() >= 0 && count > 0) {
        // Clamped to the new size: a current row of 99 becomes 39 when 40 rows are left.
        const QModelIndex at = mixerModel->index(std::min(current.row(), count - 1), std::max(current.column(), 0));
        // Without a select or deselect flag this moves just the current cell and leaves the
        // restored selection alone.
        selection->setCurrentIndex(at, QItemSelectionModel::Current);
        tableViewMixer->scrollTo(at, QAbstractItemView::EnsureVisible);
    }
    (void)updateMenus();
    return 0;
}

// Matches on the row number alone and ignores the index, so what stands in a position plays no
// part. Any failure code is turned into kScenePageFail.
kerr_t OrvaneEditorFileManagerScenePage::selectMixerSceneList(const QList<unsigned int>& rows) {
    const kerr_t r = markMixerRows(mixerModel, [&](int row, const QModelIndex&) { return rows.contains((unsigned int)row); });
    return r != 0 ? kScenePageFail : 0;
}

int OrvaneEditorFileManagerScenePage::mixerLockColumn() const { return kSceneStateColumn; }

// Zero stands for bank A, any other number for bank B.
void OrvaneEditorFileManagerScenePage::switchMixerBank(int bank) {
    if (mixerModel == nullptr) return;
    (void)mixerModel->changeBank(bank != 0 ? SceneItemCacheList::BANK_B : SceneItemCacheList::BANK_A);
}

// Walks the rows from top to bottom, so the clipboard follows the order of the positions and not
// the order of selecting. The bank number goes along with the entries as their source.
kerr_t OrvaneEditorFileManagerScenePage::copySelectedMixerFiles(bool cut) {
    if (tableViewMixer == nullptr || mixerModel == nullptr || tableViewMixer->selectionModel() == nullptr)
        return kScenePageFail;
    QList<OrvaneEditorFileClipboard::CLIP_FILEINFO> entries;
    for (int row = 0; row < mixerModel->rowCount(); ++row) {
        if (!tableViewMixer->selectionModel()->isSelected(mixerModel->index(row, 0))) continue;
        const QFileInfo file(mixerKey(row));
        if (file.isFile()) {
            const QString title = mixerModel->index(row, 2).data(Qt::DisplayRole).toString();
            entries.append({file.absoluteFilePath(),
                            OrvaneEditorDragDrop::dragFileName(title, file.completeBaseName(), QStringLiteral("rv8s"))});
        } else {
            // A position without a file still takes an entry: with rows 4, 5 and 6 selected and
            // nothing in 5, the clipboard gets three entries, the middle one blank.
            entries.append({QString(), QString()});
        }
    }
    // Copying nothing is no error, and the former clipboard stays in place.
    if (entries.isEmpty()) return 0;
    (void)OrvaneEditorFileClipboard::getInstance()->addFileList(
        entries, cut ? OrvaneEditorFileClipboard::CLIP_CUT : OrvaneEditorFileClipboard::CLIP_COPY,
        OrvaneEditorFileClipboard::CLIP_SOURCE_SCENE, (unsigned int)currentBank);
    (void)updateMenus();
    return 0;
}

// One unfit entry refuses the whole clipboard; blank entries are passed over. Towards the console,
// an entry must be an existing rv8s file. Towards the computer, rv8f files are accepted as well,
// and an entry that is no existing file does not block the paste.
bool OrvaneEditorFileManagerScenePage::hasEnablePasteFiles(bool toMixer) {
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    if (clip->fileList.isEmpty()) return false;
    for (const OrvaneEditorFileClipboard::CLIP_FILEINFO& entry : QList<OrvaneEditorFileClipboard::CLIP_FILEINFO>(clip->fileList)) {
        if (entry.filePath.isEmpty()) continue;
        const QFileInfo info(entry.filePath);
        const QString kind = info.suffix().toLower();
        if (toMixer) {
            if (!info.isFile() || kind != QLatin1String("rv8s")) return false;
        } else if (info.isFile() && kind != QLatin1String("rv8s") && kind != QLatin1String("rv8f")) {
            return false;
        }
    }
    return true;
}

// A paste fills consecutive positions from the topmost selected row, one for each clipboard entry,
// whatever the number of selected rows.
bool OrvaneEditorFileManagerScenePage::isEnablePasteToMixer(const QList<QModelIndex>& rows) {
    if (!hasEnablePasteFiles(true) || rows.isEmpty() || mixerModel == nullptr) return false;
    int first = rows.first().row();
    for (const QModelIndex& row : rows) first = std::min(first, row.row());
    if (first < 0) return false;
    const int entries = OrvaneEditorFileClipboard::getInstance()->fileList.size();
    // The run is cut at the end of the bank: 5 entries from row 98 of 100 give min(103, 100) - 1 =
    // 99, so rows 98 and 99 are tested.
    const int last = std::min(first + entries, mixerModel->rowCount()) - 1;
    // One unprotected target is enough to offer the paste.
    for (int row = first; row <= last; ++row)
        if (mixerModel->index(row, kSceneStateColumn).data(Qt::DisplayRole).toInt() < 2) return true;
    return false;
}

// Checks the clipboard again before writing and starts at the topmost selected row, as
// selectedRows promises no order. This must stay the same start as in isEnablePasteToMixer, or the
// menu would judge other positions than the paste uses.
kerr_t OrvaneEditorFileManagerScenePage::pasteSelectedFilesToMixer() {
    if (tableViewMixer == nullptr || !hasEnablePasteFiles(true) || tableViewMixer->selectionModel() == nullptr)
        return kScenePageFail;
    const QModelIndexList selected = tableViewMixer->selectionModel()->selectedRows(0);
    if (selected.isEmpty()) return kScenePageFail;
    int first = selected.first().row();
    for (const QModelIndex& row : selected) first = std::min(first, row.row());
    if (first < 0) return kScenePageFail;
    const OrvaneEditorFileClipboard* clip = OrvaneEditorFileClipboard::getInstance();
    QList<unsigned int> written;
    (void)mixerModel->copyFiles(first, clip->fileList, clip->mode == OrvaneEditorFileClipboard::CLIP_CUT, written);
    // Held down while the rows are reloaded and marked, because updateMixerList asks for a menu
    // update itself. The call after the flag is raised again sees the final selection.
    isMenuUpdateEnabled = false;
    (void)updateMixerList();
    (void)selectMixerSceneList(written);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    return 0;
}

// Answers the proxy's droppedScene signal with the same refresh, selection and menu order as a
// paste. Override cursors are stacked, so any return added here must also call
// restoreOverrideCursor.
void OrvaneEditorFileManagerScenePage::onDropMixerSceneFile(QList<uint32_t> droppedList) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    isMenuUpdateEnabled = false;
    (void)updateMixerList();
    (void)selectMixerSceneList(droppedList);
    isMenuUpdateEnabled = true;
    (void)updateMenus();
    QApplication::restoreOverrideCursor();
}

// Any selection will do, empty and protected positions included.
bool OrvaneEditorFileManagerScenePage::hasEditableMixerItem(const QList<QModelIndex>& rows) { return !rows.isEmpty(); }

// Empty positions are ignored, but one scene with a state other than 1 refuses the whole
// selection. Files in state 1 plus an empty row give true; empty rows alone give false.
bool OrvaneEditorFileManagerScenePage::hasDeleatableMixerItem(const QList<QModelIndex>& rows) {
    if (mixerModel == nullptr || rows.isEmpty()) return false;
    bool seen = false;
    for (const QModelIndex& row : rows) {
        if (!isSceneFile(mixerKey(row.row()))) continue;
        if (mixerModel->index(row.row(), kSceneStateColumn).data(Qt::DisplayRole).toInt() != 1) return false;
        seen = true;
    }
    return seen;
}

}  // namespace ORVANE
