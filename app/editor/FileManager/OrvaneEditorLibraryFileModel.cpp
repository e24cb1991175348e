#include "FileManager/OrvaneEditorLibraryFileModel.h"

#include <memory>
#include <new>

#include <QColor>
#include <QFileIconProvider>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "MMSFunc/mmsf_LibraryItem.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "OrvaneGUI/Common/LibraryItemCacheList.h"
#include "klib/klib_status.h"

namespace ORVANE {

namespace {

using LibFileInfo = MMSFUNC::LibraryItemImplCommon;

const QString kLibrarySuffix = QStringLiteral("rv8p");

// The information parameter of each column kind; null for none.
const char* libraryKindAddress(int kind) {
    switch (kind) {
        case OrvaneEditorLibraryFileModel::COLUMN_TITLE: return LibFileInfo::ADDR_TITLE;
        case OrvaneEditorLibraryFileModel::COLUMN_PROTECT: return LibFileInfo::ADDR_PROTECT;
        case OrvaneEditorLibraryFileModel::COLUMN_CATEGORY: return LibFileInfo::ADDR_CATEGORY;
        case OrvaneEditorLibraryFileModel::COLUMN_ICON: return LibFileInfo::ADDR_ICON;
        case OrvaneEditorLibraryFileModel::COLUMN_COLOR: return LibFileInfo::ADDR_COLOR;
        case OrvaneEditorLibraryFileModel::COLUMN_COMMENT: return LibFileInfo::ADDR_COMMENT;
        default: return nullptr;
    }
}

bool isLibraryFileInfo(const QFileInfo& info) { return info.isFile() && info.suffix().toLower() == kLibrarySuffix; }

// An item bound to the file's folder with the file read; null when that fails.
// The item keeps the folder text it was bound to: it lives beside it.
struct OpenedLibraryItem {
    QByteArray folder;
    std::unique_ptr<MMSFUNC::LibraryItem> item;
    explicit operator bool() const { return item != nullptr; }
    MMSFUNC::LibraryItem* operator->() const { return item.get(); }
};

OpenedLibraryItem openLibraryFile(const QFileInfo& info, bool keep) {
    static MMSFUNC::FieldCollectionForKR fields;
    OpenedLibraryItem opened;
    opened.folder = info.absolutePath().toUtf8();
    opened.item.reset(new (std::nothrow) MMSFUNC::LibraryItem);
    if (!opened.item) return opened;
    if (KLIB_FAILED(opened.item->initialize(fields, opened.folder.constData()))) {
        opened.item.reset();
        return opened;
    }
    if (KLIB_FAILED(opened.item->importFromFile(info.fileName().toUtf8().constData(), keep))) opened.item.reset();
    return opened;
}

}  // namespace

OrvaneEditorLibraryFileModel::OrvaneEditorLibraryFileModel(QObject* parent) : OrvaneEditorAbstractFileModel(parent) {
    m_NameFilters = QStringList({QStringLiteral("*.rv8p"), QStringLiteral("*.rv8f")});
    m_DragColumn = COLUMN_TITLE;
    m_ProtectColumn = COLUMN_PROTECT;
    m_ColumnTitles = QStringList({QString(), QStringLiteral("FileName"), QStringLiteral("Title"), QString(),
                                  QStringLiteral("Category"), QStringLiteral("Icon"), QStringLiteral("Color"),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
    // Every outside change of the folder, and every change of folder, may
    // have changed the files behind the kept values.
    connect(this, &OrvaneEditorAbstractFileModel::tableDataChanged, this, [this] { m_InfoCache.clear(); });
}

const OrvaneEditorFileInfoCache::Values* OrvaneEditorLibraryFileModel::filePrms(const QFileInfo& info, int kind) const {
    if (!isLibraryFileInfo(info)) return nullptr;
    bool complete = false;
    const OrvaneEditorFileInfoCache::Values* kept = m_InfoCache.find(info, &complete);
    if (kept != nullptr && (complete || kind == COLUMN_PROTECT)) return kept;
    // The protection alone for a reload; everything once a cell asks.
    const bool all = kind != COLUMN_PROTECT;
    OrvaneEditorFileInfoCache::Values values;
    OpenedLibraryItem item = openLibraryFile(info, false);
    if (item && !all) {
        KVariant protect;
        if (KLIB_SUCCEEDED(item->getInfoPrm(LibFileInfo::ADDR_PROTECT, nullptr, 0, protect, 0)))
            values[COLUMN_PROTECT] = protect;
    } else if (item) {
        for (int column = COLUMN_TITLE; column <= COLUMN_COMMENT; ++column) {
            KVariant value;
            if (KLIB_SUCCEEDED(item->getInfoPrm(libraryKindAddress(column), nullptr, 0, value, 0)))
                values[column] = value;
        }
        FILECACHE::FileAccessor::DateTime when = {2000, 1, 1, 0, 0, 0};
        if (KLIB_SUCCEEDED(item->dateTime(when, true))) {
            const QByteArray text = FileInfoText::dateText(when).toUtf8();
            values[COLUMN_DATE] = KVariant(text.constData(), 1023);
        }
        KVariant chType;
        if (KLIB_SUCCEEDED(item->getInfoPrm(LibFileInfo::ADDR_CHTYPE, nullptr, 0, chType, 0)))
            values[COLUMN_CHTYPE] = KVariant((unsigned int)LibraryItemCacheList::textToChType(chType.toString()));
    }
    // An unreadable file is kept too: it shows nothing until it changes.
    return m_InfoCache.insert(info, values, all);
}

KVariant OrvaneEditorLibraryFileModel::getFilePrm(const QFileInfo& info, int kind) const {
    if (kind < 0 || kind >= OrvaneEditorFileInfoCache::KIND_COUNT) return KVariant();
    const OrvaneEditorFileInfoCache::Values* values = filePrms(info, kind);
    return values != nullptr ? (*values)[kind] : KVariant();
}

bool OrvaneEditorLibraryFileModel::setFilePrm(const QFileInfo& info, int kind, const QVariant& value) {
    if (!isLibraryFileInfo(info)) return false;
    const char* address = libraryKindAddress(kind);
    if (address == nullptr) return false;
    m_InfoCache.remove(info);
    OpenedLibraryItem item = openLibraryFile(info, true);
    if (!item) return false;
    KVariant stored;
    if (kind == COLUMN_PROTECT) {
        stored = KVariant(value.toBool() ? 1 : 0);
    } else {
        const QByteArray text = value.toString().toUtf8();
        stored = KVariant(text.constData(), 1023);
    }
    // A refused write (a protected or a damaged file) leaves the file as it
    // was: rewriting it unchanged would still touch it.
    if (KLIB_FAILED(item->setInfoPrm(address, nullptr, 0, stored, 0))) return false;
    return KLIB_SUCCEEDED(item->flushToFile(0));
}

bool OrvaneEditorLibraryFileModel::updateFileInfo(bool volumeLevel) {
    beginResetModel();
    m_Files.clear();
    m_InfoCache.clear();
    for (const QFileInfo& entry : listEntries(volumeLevel)) {
        FILE_ITEM item;
        item.info = entry;
        item.protect = getFilePrm(entry, COLUMN_PROTECT).toUInt32();
        m_Files.append(item);
    }
    endResetModel();
    return true;
}

bool OrvaneEditorLibraryFileModel::isProtected(const QModelIndex& index) const {
    return data(this->index(index.row(), COLUMN_PROTECT), Qt::DisplayRole).toUInt() != 0;
}

bool OrvaneEditorLibraryFileModel::toggleProtected(const QModelIndex& index) {
    (void)setData(index, !isProtected(index), Qt::EditRole);
    return false;
}

QVariant OrvaneEditorLibraryFileModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return QVariant();
    const FILE_ITEM& row = m_Files.at(index.row());
    if (role == Qt::BackgroundRole) return row.protect != 0 ? QVariant(QColor(QStringLiteral("#CCCCCC"))) : QVariant();
    if (role == ROLE_CHANNEL_TYPE) return FileInfoText::toQVariant(getFilePrm(row.info, COLUMN_CHTYPE));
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
        case COLUMN_ICON:
        case COLUMN_COLOR:
        case COLUMN_COMMENT:
            return shown ? FileInfoText::toQVariant(getFilePrm(row.info, index.column())) : QVariant();
        case COLUMN_PROTECT:
            return role == Qt::DisplayRole || role == ROLE_SORT ? QVariant(row.protect) : QVariant();
        case COLUMN_CATEGORY: {
            if (!shown) return QVariant();
            const KVariant category = getFilePrm(row.info, COLUMN_CATEGORY);
            const KVariant chType = getFilePrm(row.info, COLUMN_CHTYPE);
            bool ok = false;
            const char* text = category.toString(&ok);
            if (!ok || !chType.isValid()) return QVariant();
            const auto value =
                LibraryItemCacheList::textToCategory(text, (LibraryItemCache::ChTypeEnum)chType.toUInt32());
            return QString::fromUtf8(LibraryItemCacheList::categoryToMenuText(value));
        }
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

bool OrvaneEditorLibraryFileModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size() || index.column() > COLUMN_COMMENT)
        return false;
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
        if (!rename(index.row(), value.toString(), QStringList({QStringLiteral("rv8p"), QStringLiteral("rv8f")})))
            return false;
        emit dataChanged(index, index);
        return true;
    }
    stopFileSystemWatch();
    bool written = false;
    if (column == COLUMN_CATEGORY) {
        const auto category = (LibraryItemCache::CategoryEnum)value.toInt();
        written = setFilePrm(row.info, COLUMN_CATEGORY, QString::fromUtf8(LibraryItemCacheList::categoryToText(category)));
    } else {
        written = setFilePrm(row.info, column, value);
    }
    startFileSystemWatch(false);
    if (column == COLUMN_PROTECT) row.protect = getFilePrm(row.info, COLUMN_PROTECT).toUInt32();
    if (!written) return false;
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags OrvaneEditorLibraryFileModel::flags(const QModelIndex& index) const {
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
        case COLUMN_CATEGORY:
        case COLUMN_ICON:
        case COLUMN_COLOR:
        case COLUMN_COMMENT:
            return info.isWritable() && isLibraryFileInfo(info) && !isProtected(index) ? base | shown | Qt::ItemIsEditable
                                                                                       : base | shown;
        default:
            return base | shown;
    }
}

int OrvaneEditorLibraryFileModel::columnWidth(int column) {
    static const char* const kSamples[] = {nullptr,      "WWFILENAMEWW", "WWTITLEWW",   nullptr,        "WWCATEGORYWW",
                                           "WWICONWW",   "WWCOLORWW",    "WWCOMMENTWW", "WWWW/WW/WWWW"};
    if (column == COLUMN_CHECK) return 45;
    if (column == COLUMN_PROTECT) return 60;
    if (column < 0 || column > COLUMN_DATE) return 0;
    return defaultFontMetrics().horizontalAdvance(QString::fromLatin1(kSamples[column]));
}

}  // namespace ORVANE
