/*
 * Holds what the file tables share: the folder's rows with their marks and protection, and the
 * values read from inside the files. A column number is also the kind of value it shows, so a
 * cell's request runs from commonData through getFilePrm to filePrms, which answers from the cache
 * or reads the file. Writes go through writeCell and setFilePrm, which drop the cached values
 * first. The common functions return true when they have settled a request and false when the
 * column is left to their caller.
 */
#include "FileManager/OrvaneEditorItemFileModel.h"

#include <QColor>
#include <QFileIconProvider>

namespace ORVANE {

OrvaneEditorItemFileModel::OrvaneEditorItemFileModel(QObject* parent) : OrvaneEditorAbstractFileModel(parent) {
    m_DragColumn = KIND_TITLE;
    m_ProtectColumn = KIND_PROTECT;
    // Every outside change of the folder, and every change of folder, may
    // have changed the files behind the kept values.
    connect(this, &OrvaneEditorAbstractFileModel::tableDataChanged, this, [this] { m_InfoCache.clear(); });
}

// Returns null for an entry that is not an item file. The result points into the cache, so it
// should be used at once, before the cache is changed again; getFilePrm copies the one value it
// needs.
const OrvaneEditorFileInfoCache::Values* OrvaneEditorItemFileModel::filePrms(const QFileInfo& info, int kind) const {
    if (!isItemFile(info)) return nullptr;
    bool complete = false;
    const OrvaneEditorFileInfoCache::Values* kept = m_InfoCache.find(info, &complete);
    // An incomplete entry holds the protection alone. It answers for KIND_PROTECT, while any other
    // kind leads to a full read that replaces it.
    if (kept != nullptr && (complete || kind == KIND_PROTECT)) return kept;
    // The protection alone for a reload; everything once a cell asks.
    const bool all = kind != KIND_PROTECT;
    OrvaneEditorFileInfoCache::Values values;
    readFileValues(info, all, values);
    // An unreadable file is kept too: it shows nothing until it changes.
    return m_InfoCache.insert(info, values, all);
}

KVariant OrvaneEditorItemFileModel::getFilePrm(const QFileInfo& info, int kind) const {
    // The kind is used as an index into the values, so it is checked against both ends first.
    if (kind < 0 || kind > lastKind()) return KVariant();
    const OrvaneEditorFileInfoCache::Values* values = filePrms(info, kind);
    return values != nullptr ? (*values)[kind] : KVariant();
}

bool OrvaneEditorItemFileModel::setFilePrm(const QFileInfo& info, int kind, const QVariant& value) {
    if (!isItemFile(info)) return false;
    const char* address = kindAddress(kind);
    if (address == nullptr) return false;
    // Removed before the write and whatever its outcome, so that the next request reads the file
    // again instead of showing the old value.
    m_InfoCache.remove(info);
    KVariant stored;
    if (kind == KIND_PROTECT) {
        stored = KVariant(value.toBool() ? 1 : 0);
    } else {
        const QByteArray text = value.toString().toUtf8();
        stored = KVariant(text.constData(), 1023);
    }
    return writeFileValue(info, address, stored);
}

// Builds the rows anew between the two reset calls, so marks are not carried over. The cache is
// emptied before the loop, which makes getFilePrm read the protection from the files and not from
// memory.
bool OrvaneEditorItemFileModel::updateFileInfo(bool volumeLevel) {
    beginResetModel();
    m_Files.clear();
    m_InfoCache.clear();
    for (const QFileInfo& entry : listEntries(volumeLevel)) {
        FILE_ITEM item;
        item.info = entry;
        item.protect = getFilePrm(entry, KIND_PROTECT).toUInt32();
        m_Files.append(item);
    }
    endResetModel();
    return true;
}

// Works for an index in any column, as it looks up the protect cell of the same row.
bool OrvaneEditorItemFileModel::isProtected(const QModelIndex& index) const {
    return isProtectValue(data(this->index(index.row(), KIND_PROTECT), Qt::DisplayRole).toUInt());
}

// The new state is written to the index exactly as given, so unlike in isProtected the caller must
// pass the cell that takes the protection.
bool OrvaneEditorItemFileModel::toggleProtected(const QModelIndex& index) {
    (void)setData(index, !isProtected(index), Qt::EditRole);
    return false;
}

// True with an invalid out means that the cell has nothing for this role, and the caller should
// not look further. The background and the path are settled before the column is looked at, so
// they hold for the whole row.
bool OrvaneEditorItemFileModel::commonData(const QModelIndex& index, int role, QVariant& out) const {
    out = QVariant();
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return true;
    const FILE_ITEM& row = m_Files.at(index.row());
    if (role == Qt::BackgroundRole) {
        if (isProtectValue(row.protect)) out = QColor(QStringLiteral("#CCCCCC"));
        return true;
    }
    if (role == ROLE_FILE_PATH) {
        out = row.info.absoluteFilePath();
        return true;
    }
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    switch (index.column()) {
        case KIND_CHECK:
            if (role == Qt::CheckStateRole) out = row.marked;
            return true;
        // The root of a file system has no file name, so its path is shown instead, "/" for
        // example.
        case KIND_FILENAME:
            if (role == Qt::DecorationRole)
                out = m_IconProvider->icon(row.info);
            else if (shown)
                out = row.info.fileName().isEmpty() ? row.info.absoluteFilePath() : row.info.fileName();
            return true;
        case KIND_PROTECT:
            if (role == Qt::DisplayRole || role == ROLE_SORT) out = row.protect;
            return true;
        default:
            break;
    }
    // The date is the last column of both.
    if (index.column() != columnCount() - 1) return false;
    const QVariant text = FileInfoText::toQVariant(getFilePrm(row.info, index.column()));
    const QString date = text.isValid() ? text.toString() : QString();
    // Sorting gets a value derived from the date, while the cell shows the date's text.
    if (role == ROLE_SORT)
        out = FileInfoText::dateSortValue(date);
    else if (role == Qt::DisplayRole || role == Qt::EditRole)
        out = date;
    return true;
}

// The return value says whether the request was settled here, and result whether something
// changed. A refused rename gives true with result false, so the caller does not try to write the
// name itself.
bool OrvaneEditorItemFileModel::setCommonData(const QModelIndex& index, const QVariant& value,
                                              const QStringList& suffixes, bool& result) {
    result = false;
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return true;
    FILE_ITEM& row = m_Files[index.row()];
    if (index.column() == KIND_CHECK) {
        // An equal mark ends here without a signal. Marks and selection follow each other, and
        // this stops them from answering back and forth.
        if (row.marked == value.toBool()) return true;
        row.marked = value.toBool();
        emit changeMarking(index);
        emit dataChanged(index, index);
        result = true;
        return true;
    }
    if (index.column() == KIND_FILENAME) {
        if (!rename(index.row(), value.toString(), suffixes)) return true;
        emit dataChanged(index, index);
        result = true;
        return true;
    }
    return false;
}

// The row is used unchecked, so the index must be valid. The folder watch is stopped during the
// write, as the model's own change would otherwise be reported like one from outside, and it is
// started again even after a failure.
bool OrvaneEditorItemFileModel::writeCell(const QModelIndex& index, int kind, const QVariant& value) {
    FILE_ITEM& row = m_Files[index.row()];
    stopFileSystemWatch();
    const bool written = setFilePrm(row.info, kind, value);
    startFileSystemWatch(false);
    // Read back from the file even when the write failed, so the row shows what the file really
    // holds.
    if (kind == KIND_PROTECT) row.protect = getFilePrm(row.info, KIND_PROTECT).toUInt32();
    if (!written) return false;
    emit dataChanged(index, index);
    return true;
}

// Also hands the row's file information back, so that the caller can decide on the remaining
// columns. A name can be edited when the entry is writable and is not a root.
bool OrvaneEditorItemFileModel::commonFlags(const QModelIndex& index, Qt::ItemFlags& out, QFileInfo& info) const {
    const Qt::ItemFlags base = QAbstractTableModel::flags(index);
    const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    // The row's own entry: the listing's file information, without asking
    // the file system again for every cell.
    info = index.isValid() && index.row() < m_Files.size() ? m_Files.at(index.row()).info : QFileInfo();
    out = base | shown;
    if (index.column() == KIND_CHECK) {
        out |= Qt::ItemIsUserCheckable;
        return true;
    }
    if (index.column() == KIND_FILENAME) {
        if (info.isWritable() && !info.isRoot()) out |= Qt::ItemIsEditable;
        return true;
    }
    return false;
}

// Gives the pixel width of the column's sample text in the default font. The check and protect
// columns have fixed widths and their samples are not read, but samples must still keep their
// places, as it is indexed by column up to lastColumn.
int OrvaneEditorItemFileModel::sampleColumnWidth(const char* const samples[], int lastColumn, int column) {
    if (column == KIND_CHECK) return 45;
    if (column == KIND_PROTECT) return 60;
    if (column < 0 || column > lastColumn) return 0;
    return defaultFontMetrics().horizontalAdvance(QString::fromLatin1(samples[column]));
}

}  // namespace ORVANE
