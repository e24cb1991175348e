#include "FileManager/OrvaneEditorSortFilterModel.h"

#include "FileManager/OrvaneEditorAbstractFileModel.h"

namespace ORVANE {

OrvaneEditorSortFilterModel::OrvaneEditorSortFilterModel(QObject* parent) : QSortFilterProxyModel(parent) {
    setDynamicSortFilter(false);
    setSortCaseSensitivity(Qt::CaseInsensitive);
    setSortRole(OrvaneEditorAbstractFileModel::ROLE_SORT);
}

OrvaneEditorSortFilterModel::~OrvaneEditorSortFilterModel() = default;

void OrvaneEditorSortFilterModel::sort(int column, Qt::SortOrder order) {
    // The marking column keeps the order.
    if (column == 0) return;
    QSortFilterProxyModel::sort(column, order);
}

kerr_t OrvaneEditorSortFilterModel::toggleProtected(const QModelIndex&) { return (kerr_t)0x80000000u; }

kerr_t OrvaneEditorSortFilterModel::removeFile(const QModelIndex&) { return (kerr_t)0x80000000u; }

kerr_t OrvaneEditorSortFilterModel::reload() { return 0; }

QString OrvaneEditorSortFilterModel::currentPath() const {
    const auto* model = qobject_cast<const OrvaneEditorAbstractFileModel*>(sourceModel());
    return model != nullptr ? model->currentPath() : QString();
}

bool OrvaneEditorSortFilterModel::setCurrentPath(const QString& path, bool searchUp) {
    auto* model = qobject_cast<OrvaneEditorAbstractFileModel*>(sourceModel());
    if (model == nullptr) return false;
    QString folder = path;
    if (searchUp) (void)model->searchUpValidDir(folder);
    return model->setCurrentPath(folder);
}

void OrvaneEditorSortFilterModel::onTableDataChanged() { emit tableDataChanged(); }

void OrvaneEditorSortFilterModel::onChangeMarking(QModelIndex index) { emit changeMarking(index); }

bool OrvaneEditorSortFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // Either way of setting the search gives its text as the pattern; it is
    // searched as plain text, so a dot is a dot.
    QString text = filterRegularExpression().pattern();
    if (text.isEmpty()) text = filterRegExp().pattern();
    if (text.isEmpty()) return true;
    const QAbstractItemModel* source = sourceModel();
    if (source == nullptr) return false;
    for (int column : m_FilterKeyColumns) {
        const QString cell = source->index(sourceRow, column, sourceParent).data(Qt::DisplayRole).toString();
        if (cell.contains(text, Qt::CaseInsensitive)) return true;
    }
    return false;
}

}  // namespace ORVANE
