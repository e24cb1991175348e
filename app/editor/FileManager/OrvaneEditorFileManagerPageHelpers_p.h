// What the library and scene pages share beyond the page base: the marks
// that follow a table's selection and the selection that follows a bank
// model's marks.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERPAGEHELPERS_P_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERPAGEHELPERS_P_H

#include <QAbstractItemView>
#include <QItemSelection>
#include <QSortFilterProxyModel>

namespace ORVANE {
namespace pagehelpers {

// Marks the selected and unmarks the deselected rows; true when a mark changed.
inline bool markSelection(QAbstractItemModel* proxy, const QItemSelection& selected, const QItemSelection& deselected) {
    if (proxy == nullptr) return false;
    bool changed = false;
    for (const QModelIndex& index : selected.indexes()) {
        if (index.column() != 0 || index.data(Qt::CheckStateRole).toBool()) continue;
        changed |= proxy->setData(index, true, Qt::CheckStateRole);
    }
    for (const QModelIndex& index : deselected.indexes()) {
        if (index.column() != 0 || !index.data(Qt::CheckStateRole).toBool()) continue;
        changed |= proxy->setData(index, false, Qt::CheckStateRole);
    }
    return changed;
}

// Selects or deselects the proxy row of a source index by its mark; true
// when the selection changed.
inline bool followMark(QAbstractItemView* view, QSortFilterProxyModel* proxy, const QModelIndex& source) {
    if (view == nullptr || proxy == nullptr || view->selectionModel() == nullptr) return false;
    const bool marked = source.data(Qt::CheckStateRole).toBool();
    const QModelIndex at = proxy->mapFromSource(source);
    if (!at.isValid()) return false;
    QItemSelectionModel* selection = view->selectionModel();
    if (selection->isRowSelected(at.row(), QModelIndex()) == marked) return false;
    const int last = proxy->sourceModel() ? proxy->sourceModel()->columnCount() - 1 : 0;
    selection->select(QItemSelection(proxy->index(at.row(), 0), proxy->index(at.row(), last)),
                      marked ? QItemSelectionModel::Select : QItemSelectionModel::Deselect);
    return true;
}

}  // namespace pagehelpers
}  // namespace ORVANE

#endif
