/*
 * Lists library files with the parameters stored inside them and writes edited cells back into the
 * file. Reading runs from data through getFilePrm to readFileValues, which opens the file and
 * fills one set of values per file, kept in the base's cache. Writing runs from setData through
 * writeCell to writeFileValue, which opens the file again, sets one parameter and rewrites it.
 * Column numbers serve as value kinds too, so the enum, libraryKindAddress and the loop in
 * readFileValues have to agree. Project files are listed, but their parameters are neither read
 * nor editable.
 */
#include "FileManager/OrvaneEditorLibraryFileModel.h"

#include <QColor>
#include <QFileIconProvider>

#include "FileManager/OrvaneEditorItemFile_p.h"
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
    // Kinds without an information parameter of their own give null: check mark, file name, date
    // and channel type. The last two are filled separately in readFileValues.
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

// The suffix is what follows the last dot, compared in lower case, so "a.b.RV8P" passes while a
// folder named "x.rv8p" or an "rv8f" file does not.
bool isLibraryFileInfo(const QFileInfo& info) { return info.isFile() && info.suffix().toLower() == kLibrarySuffix; }

// Reading passes false for keep and writing passes true; the flag goes unchanged to
// importFromFile.
OpenedItemFile<MMSFUNC::LibraryItem> openLibraryFile(const QFileInfo& info, bool keep) {
    return openItemFile<MMSFUNC::LibraryItem>(
        info, [keep](MMSFUNC::LibraryItem& item, const char* name) { return item.importFromFile(name, keep); });
}

}  // namespace

OrvaneEditorLibraryFileModel::OrvaneEditorLibraryFileModel(QObject* parent) : OrvaneEditorItemFileModel(parent) {
    m_NameFilters = QStringList({QStringLiteral("*.rv8p"), QStringLiteral("*.rv8f")});
    m_ColumnTitles = QStringList({QString(), QStringLiteral("FileName"), QStringLiteral("Title"), QString(),
                                  QStringLiteral("Category"), QStringLiteral("Icon"), QStringLiteral("Color"),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
}

bool OrvaneEditorLibraryFileModel::isItemFile(const QFileInfo& info) const { return isLibraryFileInfo(info); }

// The limit has to reach COLUMN_CHTYPE (9), which data asks for although no column shows it.
int OrvaneEditorLibraryFileModel::lastKind() const { return OrvaneEditorFileInfoCache::KIND_COUNT - 1; }

const char* OrvaneEditorLibraryFileModel::kindAddress(int kind) const { return libraryKindAddress(kind); }

void OrvaneEditorLibraryFileModel::readFileValues(const QFileInfo& info, bool all,
                                                  OrvaneEditorFileInfoCache::Values& values) const {
    // A file that can't be opened leaves values as they came, and each parameter that fails to
    // read is likewise left out without stopping the others.
    OpenedItemFile<MMSFUNC::LibraryItem> item = openLibraryFile(info, false);
    if (item && !all) {
        KVariant protect;
        if (KLIB_SUCCEEDED(item->getInfoPrm(LibFileInfo::ADDR_PROTECT, nullptr, 0, protect, 0)))
            values[COLUMN_PROTECT] = protect;
    } else if (item) {
        // Runs over kinds 2 to 7, the protection (3) among them. A kind added inside this range
        // needs its own case in libraryKindAddress, or a null address would be passed on.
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
        // The file holds the channel type as text; it is kept as a number here because data casts
        // it back to the enum.
        KVariant chType;
        if (KLIB_SUCCEEDED(item->getInfoPrm(LibFileInfo::ADDR_CHTYPE, nullptr, 0, chType, 0)))
            values[COLUMN_CHTYPE] = KVariant((unsigned int)LibraryItemCacheList::textToChType(chType.toString()));
    }
}

bool OrvaneEditorLibraryFileModel::writeFileValue(const QFileInfo& info, const char* address, const KVariant& value) {
    OpenedItemFile<MMSFUNC::LibraryItem> item = openLibraryFile(info, true);
    return writeItemFileInfo(item, address, value);
}

QVariant OrvaneEditorLibraryFileModel::data(const QModelIndex& index, int role) const {
    // Answered before commonData because it concerns the row, not a column; it therefore checks
    // the index and row range itself.
    if (role == ROLE_CHANNEL_TYPE) {
        if (!index.isValid() || index.row() < 0 || index.row() >= m_Files.size()) return QVariant();
        return FileInfoText::toQVariant(getFilePrm(m_Files.at(index.row()).info, COLUMN_CHTYPE));
    }
    QVariant common;
    if (commonData(index, role, common)) return common;
    const FILE_ITEM& row = m_Files.at(index.row());
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    switch (index.column()) {
        case COLUMN_TITLE:
        case COLUMN_ICON:
        case COLUMN_COLOR:
        case COLUMN_COMMENT:
            return shown ? FileInfoText::toQVariant(getFilePrm(row.info, index.column())) : QVariant();
        case COLUMN_CATEGORY: {
            if (!shown) return QVariant();
            // The stored category text is turned into a category only together with the channel
            // type, so the cell stays empty when either is missing. The cell shows the menu text,
            // not the stored text.
            const KVariant category = getFilePrm(row.info, COLUMN_CATEGORY);
            const KVariant chType = getFilePrm(row.info, COLUMN_CHTYPE);
            bool ok = false;
            const char* text = category.toString(&ok);
            if (!ok || !chType.isValid()) return QVariant();
            const auto value =
                LibraryItemCacheList::textToCategory(text, (LibraryItemCache::ChTypeEnum)chType.toUInt32());
            return QString::fromUtf8(LibraryItemCacheList::categoryToMenuText(value));
        }
        default:
            return QVariant();
    }
}

bool OrvaneEditorLibraryFileModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    // Stops the date (8) and anything after it. An invalid index has column -1, passes here and is
    // refused by setCommonData.
    if (index.column() > COLUMN_COMMENT) return false;
    bool result = false;
    if (setCommonData(index, value, QStringList({QStringLiteral("rv8p"), QStringLiteral("rv8f")}), result))
        return result;
    if (index.column() == COLUMN_CATEGORY) {
        // The editor hands over the category's enum number, not its text; the file gets the text
        // from categoryToText, which is what data reads back.
        const auto category = (LibraryItemCache::CategoryEnum)value.toInt();
        return writeCell(index, COLUMN_CATEGORY, QString::fromUtf8(LibraryItemCacheList::categoryToText(category)));
    }
    return writeCell(index, index.column(), value);
}

Qt::ItemFlags OrvaneEditorLibraryFileModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags;
    QFileInfo info;
    if (commonFlags(index, flags, info)) return flags;
    switch (index.column()) {
        case COLUMN_TITLE:
        case COLUMN_CATEGORY:
        case COLUMN_ICON:
        case COLUMN_COLOR:
        case COLUMN_COMMENT:
            // The condition covers the whole conjunction: a writable, unprotected library file
            // gains the editable flag, and folders and project files keep the common flags.
            return info.isWritable() && isLibraryFileInfo(info) && !isProtected(index) ? flags | Qt::ItemIsEditable
                                                                                       : flags;
        default:
            return flags;
    }
}

bool OrvaneEditorLibraryFileModel::isProtectValue(uint32_t protect) const { return protect != 0; }

int OrvaneEditorLibraryFileModel::columnWidth(int column) {
    // Indexed by column, so the order follows COLUMN_KIND up to COLUMN_DATE. The null entries are
    // the check mark and the lock, whose widths are fixed.
    static const char* const kSamples[] = {nullptr,      "WWFILENAMEWW", "WWTITLEWW",   nullptr,        "WWCATEGORYWW",
                                           "WWICONWW",   "WWCOLORWW",    "WWCOMMENTWW", "WWWW/WW/WWWW"};
    return sampleColumnWidth(kSamples, COLUMN_DATE, column);
}

}  // namespace ORVANE
