#include "ZiraZuzIzev/ContentsTableModel.h"

#include <QDir>
#include <QFile>
#include <QPixmap>

#include "ZiraZuzIzev/ZiraZuzIzevModel.h"

namespace UI {

ContentsTableModel::ContentsTableModel(QObject* parent, ZiraZuzIzevModel* recorderModel)
    : QAbstractTableModel(parent), m_RecorderModel(recorderModel), m_HeaderTexts({QString(), QStringLiteral("Name")}) {}

int ContentsTableModel::rowCount(const QModelIndex&) const { return m_Contents.size(); }

int ContentsTableModel::columnCount(const QModelIndex&) const { return m_HeaderTexts.size(); }

QVariant ContentsTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Contents.size() || index.column() < 0 ||
        index.column() >= m_HeaderTexts.size())
        return QVariant();
    if (index.column() == 0 && role == Qt::DecorationRole && index.row() == m_SelectedRow)
        return QPixmap(QStringLiteral(":/ZiraZuzIzev/Mark"));
    if (index.column() == 1 && role == Qt::DisplayRole) return m_Contents[index.row()].baseName();
    return QVariant();
}

QVariant ContentsTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= m_HeaderTexts.size()) return QVariant();
    if (role == Qt::TextAlignmentRole) return QVariant(int(Qt::AlignLeft | Qt::AlignVCenter));
    if (role == Qt::DisplayRole) return m_HeaderTexts[section];
    return QVariant();
}

bool ContentsTableModel::isListed(const QString& filePath) const {
    for (const QFileInfo& info : m_Contents)
        if (info.filePath() == filePath) return true;
    return false;
}

kerr_t ContentsTableModel::createContents(const QFileInfo& info) {
    const QString base = info.baseName();
    const QString folder = info.absolutePath();
    const QString snapshot = base + QStringLiteral(".rv8s");
    const QString events = base + QStringLiteral(".csv");
    QFile contents(info.filePath());
    if (!contents.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text)) {
        emit fileError(info.filePath());
        return KERR_FAIL;
    }
    const QByteArray line1 = snapshot.toUtf8() + '\n';
    if (contents.write(line1) != line1.size()) {
        emit fileError(info.filePath());
        return KERR_FAIL;
    }
    // A recording whose snapshot is missing would replay against another store.
    const QString snapshotPath = QDir(folder).filePath(snapshot);
    if (m_RecorderModel == nullptr || KLIB_FAILED(m_RecorderModel->saveSnapshot(snapshotPath))) {
        emit fileError(snapshotPath);
        return KERR_FAIL;
    }
    const QByteArray line2 = events.toUtf8() + '\n';
    if (contents.write(line2) != line2.size() || !contents.flush()) {
        emit fileError(info.filePath());
        return KERR_FAIL;
    }
    QFile list(QDir(folder).filePath(events));
    if (!list.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        contents.close();
        emit fileError(list.fileName());
        return KERR_FAIL;
    }
    list.close();
    contents.close();
    return 0;
}

kerr_t ContentsTableModel::addContents(QFileInfo info) {
    for (int row = 0; row < m_Contents.size(); ++row) {
        if (m_Contents[row].filePath() == info.filePath()) {
            emit selectRow(row);
            return 0;
        }
    }
    if (!info.exists()) {
        const kerr_t rc = createContents(info);
        if (KLIB_FAILED(rc)) return rc;
    }
    beginResetModel();
    m_Contents.append(info);
    endResetModel();
    m_ModelDrivenSelection = true;
    emit selectRow(m_Contents.size() - 1);
    return 0;
}

void ContentsTableModel::selectionChanged(QItemSelection selected, QItemSelection) {
    const QModelIndexList indexes = selected.indexes();
    if (indexes.isEmpty()) {
        m_SelectedRow = -1;
        return;
    }
    m_SelectedRow = indexes.first().row();
    // The mark moves with the selection (the list is short).
    if (!m_Contents.isEmpty()) emit dataChanged(index(0, 0), index(m_Contents.size() - 1, 0), {Qt::DecorationRole});
    // A selection the user changed ends a recording or a playback.
    if (!m_ModelDrivenSelection && m_RecorderModel != nullptr) (void)m_RecorderModel->setStopped();
    m_ModelDrivenSelection = false;
    emit loadContentsFile(getSelectedFileInfo());
}

kerr_t ContentsTableModel::removeSelectedContents() {
    if (m_SelectedRow < 0) return KERR_FAIL;
    beginResetModel();
    if (m_SelectedRow < m_Contents.size()) m_Contents.removeAt(m_SelectedRow);
    endResetModel();
    m_SelectedRow = -1;
    emit selectRow(-1);
    emit loadContentsFile(QFileInfo());
    return 0;
}

kerr_t ContentsTableModel::clearContentsList() {
    beginResetModel();
    m_Contents.clear();
    endResetModel();
    m_SelectedRow = -1;
    emit selectRow(-1);
    emit loadContentsFile(QFileInfo());
    return 0;
}

kerr_t ContentsTableModel::moveSelectPrevious() {
    if (m_SelectedRow <= 0) return KERR_FAIL;
    --m_SelectedRow;
    emit selectRow(m_SelectedRow);
    emit updateUI();
    return 0;
}

kerr_t ContentsTableModel::moveSelectTo(int row, bool byModel) {
    if (byModel) m_ModelDrivenSelection = true;
    m_SelectedRow = row;
    emit selectRow(row);
    if (!byModel) emit updateUI();
    return 0;
}

kerr_t ContentsTableModel::moveSelectNext(bool byModel) {
    if (!getCanMoveSelectNext()) return KERR_FAIL;
    return moveSelectTo(m_SelectedRow + 1, byModel);
}

kerr_t ContentsTableModel::moveSelectTop(bool byModel) {
    if (m_Contents.isEmpty()) return KERR_FAIL;
    return moveSelectTo(0, byModel);
}

QFileInfo ContentsTableModel::getSelectedFileInfo() const {
    if (m_SelectedRow < 0 || m_SelectedRow >= m_Contents.size()) return QFileInfo();
    return m_Contents[m_SelectedRow];
}

}  // namespace UI
