/*
 * Sits between a view and its file model: it keeps folders on top when sorting by name and passes
 * the other calls on to the model that fileModel() finds. That lookup is repeated on each call, so
 * without a source model of the right type the methods report failure instead of acting. A drop is
 * bracketed by a stop and a restart of the folder watch.
 */
#include "FileManager/OrvaneEditorSortFilterModelPCFile.h"

#include <QFileInfo>

#include "FileManager/OrvaneEditorAbstractFileModel.h"

namespace ORVANE {

OrvaneEditorSortFilterModelPCFile::OrvaneEditorSortFilterModelPCFile(int fileNameColumn, QObject* parent)
    : OrvaneEditorSortFilterModel(parent), m_FileNameColumn(fileNameColumn) {}

OrvaneEditorSortFilterModelPCFile::~OrvaneEditorSortFilterModelPCFile() = default;

OrvaneEditorAbstractFileModel* OrvaneEditorSortFilterModelPCFile::fileModel() const {
    return qobject_cast<OrvaneEditorAbstractFileModel*>(sourceModel());
}

// A descending sort puts the greatest item first, so there a folder has to count as the greater
// one: with a folder left and a file right, ascending gives true and descending false. Two
// folders, two files or another column fall to the base comparison.
bool OrvaneEditorSortFilterModelPCFile::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    if (left.column() == m_FileNameColumn) {
        const bool leftFolder = QFileInfo(left.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString()).isDir();
        const bool rightFolder = QFileInfo(right.data(OrvaneEditorAbstractFileModel::ROLE_FILE_PATH).toString()).isDir();
        // Folders stay above files whichever way the names sort.
        if (leftFolder != rightFolder) return sortOrder() == Qt::AscendingOrder ? leftFolder : rightFolder;
    }
    return QSortFilterProxyModel::lessThan(left, right);
}

kerr_t OrvaneEditorSortFilterModelPCFile::reload() {
    OrvaneEditorAbstractFileModel* model = fileModel();
    if (model == nullptr) return (kerr_t)0x80000000;
    const int before = model->rowCount();
    (void)model->reload();
    // Sorting and filtering are redone only when the number of rows changed, as from 12 to 13.
    if (model->rowCount() != before) invalidate();
    return 0;
}

bool OrvaneEditorSortFilterModelPCFile::dropMimeData(const QMimeData* data, Qt::DropAction action, int row, int column,
                                                     const QModelIndex& parent) {
    OrvaneEditorAbstractFileModel* model = fileModel();
    if (model == nullptr) return false;
    (void)model->stopFileSystemWatch();
    // A drop on no row comes with row -1, which gives an invalid index; the model then gets row -1
    // and the column as given.
    const QModelIndex source = mapToSource(index(row, column, parent));
    const bool dropped = model->dropMimeData(data, action, source.isValid() ? source.row() : -1,
                                             source.isValid() ? source.column() : column, parent);
    (void)model->startFileSystemWatch(false);
    // The watch is running again by now, whether or not the model took the drop.
    return dropped;
}

bool OrvaneEditorSortFilterModelPCFile::stopFileSystemWatch() {
    OrvaneEditorAbstractFileModel* model = fileModel();
    return model != nullptr && model->stopFileSystemWatch();
}

bool OrvaneEditorSortFilterModelPCFile::startFileSystemWatch(bool notify) {
    OrvaneEditorAbstractFileModel* model = fileModel();
    return model != nullptr && model->startFileSystemWatch(notify);
}

bool OrvaneEditorSortFilterModelPCFile::directoryUp() {
    OrvaneEditorAbstractFileModel* model = fileModel();
    return model != nullptr && model->directoryUp();
}

kerr_t OrvaneEditorSortFilterModelPCFile::toggleProtected(const QModelIndex& index) {
    OrvaneEditorAbstractFileModel* model = fileModel();
    if (model == nullptr) return (kerr_t)0x80000000;
    (void)model->toggleProtected(mapToSource(index));
    return 0;
}

}  // namespace ORVANE
