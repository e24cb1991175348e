#include "FileManager/OrvaneEditorSceneFileModel.h"

#include <QColor>
#include <QFileIconProvider>

#include "MMSFunc/SceneItem.h"
#include "FileManager/OrvaneEditorItemFile_p.h"
#include "MMSFunc/config/SceneItemImplForKR.h"
#include "klib/klib_status.h"

namespace ORVANE {

namespace {

using SceneKR = MMSFUNC::SceneItemImplForKR;

const char* sceneKindAddress(int kind) {
    switch (kind) {
        case OrvaneEditorSceneFileModel::COLUMN_TITLE: return SceneKR::ADDR_TITLE;
        case OrvaneEditorSceneFileModel::COLUMN_PROTECT: return SceneKR::ADDR_PROTECT;
        case OrvaneEditorSceneFileModel::COLUMN_COMMENT: return SceneKR::ADDR_COMMENT;
        default: return nullptr;
    }
}

bool isSceneFileInfo(const QFileInfo& info) { return info.isFile() && info.suffix().toLower() == QLatin1String("rv8s"); }

// The item keeps the folder text it was bound to: it lives beside it.
OpenedItemFile<MMSFUNC::SceneItem> openSceneFile(const QFileInfo& info, bool keep) {
    return openItemFile<MMSFUNC::SceneItem>(
        info, [keep](MMSFUNC::SceneItem& item, const char* name) { return item.importFromFile(nullptr, name, keep); });
}

}  // namespace

OrvaneEditorSceneFileModel::OrvaneEditorSceneFileModel(QObject* parent) : OrvaneEditorItemFileModel(parent) {
    m_NameFilters = QStringList({QStringLiteral("*.rv8s"), QStringLiteral("*.rv8f")});
    m_ColumnTitles = QStringList({QString(), QStringLiteral("FileName"), QStringLiteral("Title"), QString(),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
}

bool OrvaneEditorSceneFileModel::isItemFile(const QFileInfo& info) const { return isSceneFileInfo(info); }

int OrvaneEditorSceneFileModel::lastKind() const { return COLUMN_DATE; }

const char* OrvaneEditorSceneFileModel::kindAddress(int kind) const { return sceneKindAddress(kind); }

void OrvaneEditorSceneFileModel::readFileValues(const QFileInfo& info, bool all,
                                                OrvaneEditorFileInfoCache::Values& values) const {
    OpenedItemFile<MMSFUNC::SceneItem> item = openSceneFile(info, false);
    if (item) {
        values[COLUMN_PROTECT] = KVariant(1u + (item->isProtected() ? 1u : 0u));
        for (int column : {COLUMN_TITLE, COLUMN_COMMENT}) {
            KVariant value;
            if (all && KLIB_SUCCEEDED(item->getInfoPrm(sceneKindAddress(column), nullptr, 0, value, 0)))
                values[column] = value;
        }
        FILECACHE::FileAccessor::DateTime when = {2000, 1, 1, 0, 0, 0};
        if (all && KLIB_SUCCEEDED(item->dateTime(when, true))) {
            const QByteArray text = FileInfoText::dateText(when).toUtf8();
            values[COLUMN_DATE] = KVariant(text.constData(), 1023);
        }
    }
}

bool OrvaneEditorSceneFileModel::writeFileValue(const QFileInfo& info, const char* address, const KVariant& value) {
    OpenedItemFile<MMSFUNC::SceneItem> item = openSceneFile(info, true);
    return writeItemFileInfo(item, address, value);
}

bool OrvaneEditorSceneFileModel::isProtected(const QModelIndex& index) const {
    return data(this->index(index.row(), COLUMN_PROTECT), Qt::DisplayRole).toUInt() > 1;
}

QVariant OrvaneEditorSceneFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return QVariant();
    const FILE_ITEM& row = m_Files.at(index.row());
    if (role == Qt::BackgroundRole) return row.protect > 1 ? QVariant(QColor(QStringLiteral("#CCCCCC"))) : QVariant();
    if (role == ROLE_FILE_PATH) return row.info.absoluteFilePath();
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    switch (index.column()) {
        case COLUMN_CHECK:
            return role == Qt::CheckStateRole ? QVariant(row.marked) : QVariant();
        case COLUMN_FILENAME:
            if (role == Qt::DecorationRole) return m_IconProvider->icon(row.info);
            if (!shown) return QVariant();
            return row.info.fileName().isEmpty() ? row.info.absoluteFilePath() : row.info.fileName();
        case COLUMN_TITLE:
        case COLUMN_COMMENT: {
            if (!shown) return QVariant();
            const QVariant text = FileInfoText::toQVariant(getFilePrm(row.info, index.column()));
            return text.isValid() ? text.toString() : QString();
        }
        case COLUMN_PROTECT:
            return role == Qt::DisplayRole || role == ROLE_SORT ? QVariant(row.protect) : QVariant();
        case COLUMN_DATE: {
            const QVariant text = FileInfoText::toQVariant(getFilePrm(row.info, COLUMN_DATE));
            const QString date = text.isValid() ? text.toString() : QString();
            if (role == ROLE_SORT) return FileInfoText::dateSortValue(date);
            return role == Qt::DisplayRole || role == Qt::EditRole ? QVariant(date) : QVariant();
        }
        default:
            return QVariant();
    }
}

bool OrvaneEditorSceneFileModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return false;
    FILE_ITEM& row = m_Files[index.row()];
    const int column = index.column();
    if (column == COLUMN_CHECK) {
        if (row.marked == value.toBool()) return false;
        row.marked = value.toBool();
        emit changeMarking(index);
        emit dataChanged(index, index);
        return true;
    }
    if (column == COLUMN_FILENAME) {
        if (!rename(index.row(), value.toString(), QStringList({QStringLiteral("rv8s"), QStringLiteral("rv8f")})))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    if (column != COLUMN_TITLE && column != COLUMN_PROTECT && column != COLUMN_COMMENT) return false;
    stopFileSystemWatch();
    const bool written = setFilePrm(row.info, column, value);
    startFileSystemWatch(false);
    if (column == COLUMN_PROTECT) row.protect = getFilePrm(row.info, COLUMN_PROTECT).toUInt32();
    if (!written) return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OrvaneEditorSceneFileModel::flags(const QModelIndex& index) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    // The row's own entry: the listing's file information, without asking
    // the file system again for every cell.
    const QFileInfo info = index.isValid() && index.row() < m_Files.size() ? m_Files.at(index.row()).info : QFileInfo();
    switch (index.column()) {
        case COLUMN_CHECK:
            return base | shown | Qt::ItemIsUserCheckable;
        case COLUMN_FILENAME:
            return info.isWritable() && !info.isRoot() ? base | shown | Qt::ItemIsEditable : base | shown;
        case COLUMN_TITLE:
        case COLUMN_COMMENT:
            return isSceneFileInfo(info) && !isProtected(index) ? base | shown | Qt::ItemIsEditable : base | shown;
        default:
            return base | shown;
    }
}

int OrvaneEditorSceneFileModel::columnWidth(int column) {
    static const char* const kSamples[] = {nullptr, "WWFILENAMEWW", "WWTITLEWW", nullptr, "WWCOMMENTWW",
                                           "WWWW/WW/WWWW"};
    return sampleColumnWidth(kSamples, COLUMN_DATE, column);
}

}  // namespace ORVANE
