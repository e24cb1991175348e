// What the library and scene pages share beyond the page base: the marks
// that follow a table's selection, the selection that follows a bank
// model's marks, and the removal of a bank table's selected rows.
#ifndef APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERPAGEHELPERS_P_H
#define APP_EDITOR_FILEMANAGER_ORVANEEDITORFILEMANAGERPAGEHELPERS_P_H

#include <algorithm>

#include <QAbstractItemView>
#include <QApplication>
#include <QItemSelection>
#include <QMessageBox>
#include <QSortFilterProxyModel>

#include "OrvaneEditorScreens.h"
#include "klib/klib_status.h"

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

// Asks the question and, on Yes, removes the bank table's selected rows,
// the last first so the earlier rows keep their places, then refreshes;
// 0x80000000 without a table or when the user says No.
template <class BankProxy, class Refresh>
kerr_t removeSelectedBankRows(QAbstractItemView* table, BankProxy* model, const QString& question, Refresh refresh) {
    if (table == nullptr || model == nullptr || table->selectionModel() == nullptr) return (kerr_t)0x80000000u;
    QMessageBox box(QMessageBox::Question, QApplication::applicationName(), question,
                    QMessageBox::Yes | QMessageBox::No, table);
    QAbstractButton* pressed = editorPrompts().ask(box);
    if (pressed == nullptr || box.standardButton(pressed) != QMessageBox::Yes) return (kerr_t)0x80000000u;
    table->setUpdatesEnabled(false);
    QModelIndexList rows = table->selectionModel()->selectedRows(0);
    std::sort(rows.begin(), rows.end());
    for (int i = rows.size() - 1; i >= 0; --i) (void)model->removeFile(rows[i]);
    refresh();
    table->setUpdatesEnabled(true);
    return 0;
}

}  // namespace pagehelpers
}  // namespace ORVANE

#endif
