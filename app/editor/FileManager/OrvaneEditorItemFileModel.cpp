#include "FileManager/OrvaneEditorItemFileModel.h"

namespace ORVANE {

OrvaneEditorItemFileModel::OrvaneEditorItemFileModel(QObject* parent) : OrvaneEditorAbstractFileModel(parent) {
    m_DragColumn = KIND_TITLE;
    m_ProtectColumn = KIND_PROTECT;
    // Every outside change of the folder, and every change of folder, may
    // have changed the files behind the kept values.
    connect(this, &OrvaneEditorAbstractFileModel::tableDataChanged, this, [this] { m_InfoCache.clear(); });
}

const OrvaneEditorFileInfoCache::Values* OrvaneEditorItemFileModel::filePrms(const QFileInfo& info, int kind) const {
    if (!isItemFile(info)) return nullptr;
    bool complete = false;
    const OrvaneEditorFileInfoCache::Values* kept = m_InfoCache.find(info, &complete);
    if (kept != nullptr && (complete || kind == KIND_PROTECT)) return kept;
    // The protection alone for a reload; everything once a cell asks.
    const bool all = kind != KIND_PROTECT;
    OrvaneEditorFileInfoCache::Values values;
    readFileValues(info, all, values);
    // An unreadable file is kept too: it shows nothing until it changes.
    return m_InfoCache.insert(info, values, all);
}

KVariant OrvaneEditorItemFileModel::getFilePrm(const QFileInfo& info, int kind) const {
    if (kind < 0 || kind > lastKind()) return KVariant();
    const OrvaneEditorFileInfoCache::Values* values = filePrms(info, kind);
    return values != nullptr ? (*values)[kind] : KVariant();
}

bool OrvaneEditorItemFileModel::setFilePrm(const QFileInfo& info, int kind, const QVariant& value) {
    if (!isItemFile(info)) return false;
    const char* address = kindAddress(kind);
    if (address == nullptr) return false;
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

bool OrvaneEditorItemFileModel::toggleProtected(const QModelIndex& index) {
    (void)setData(index, !isProtected(index), Qt::EditRole);
    return false;
}

int OrvaneEditorItemFileModel::sampleColumnWidth(const char* const samples[], int lastColumn, int column) {
    if (column == KIND_CHECK) return 45;
    if (column == KIND_PROTECT) return 60;
    if (column < 0 || column > lastColumn) return 0;
    return defaultFontMetrics().horizontalAdvance(QString::fromLatin1(samples[column]));
}

}  // namespace ORVANE
