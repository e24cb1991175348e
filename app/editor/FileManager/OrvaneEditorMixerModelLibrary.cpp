/*
 * Presents one library bank as a table and writes cell edits back to the library files.
 * LibraryItemCacheListForManager reads the console's list into cached rows, and the model answers
 * data() from those rows without going back to the files. An edit in setData goes the other way:
 * it is written through the list, and for most columns the row is then read again. File operations
 * such as removeFile, copyFiles and refreshList act on the console's list and leave the cached
 * rows alone, so reload() must run before the table shows their effect.
 */
#include "FileManager/OrvaneEditorMixerModelLibrary.h"

#include <QColor>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileManager/OrvaneEditorFileInfoCache_p.h"
#include "MMSFunc/mmsf_LibraryItemImplCommon.h"
#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneEditorDragDrop.h"

namespace ORVANE {

namespace {

using LibInfo = MMSFUNC::LibraryItemImplCommon;
constexpr kerr_t kMixerLibFail = (kerr_t)0x80000000;

// The numbers are the model's column indexes. The header labels in the constructor and the samples
// in columnWidth follow the same order, so a column added or moved here must change there too.
enum LibraryBankColumn : int {
    LIB_COLUMN_CHECK = 0,
    LIB_COLUMN_TITLE = 1,
    LIB_COLUMN_PROTECT = 2,
    LIB_COLUMN_CATEGORY = 3,
    LIB_COLUMN_ICON = 4,
    LIB_COLUMN_COLOR = 5,
    LIB_COLUMN_RATING = 6,
    LIB_COLUMN_COMMENT = 7,
    LIB_COLUMN_DATE = 8,
};

// A value without text becomes an empty string, so callers needn't test for null.
QString libraryText(const KVariant& value) {
    const char* text = value.toString();
    return QString::fromUtf8(text != nullptr ? text : "");
}

// Hands on the value's own pointer without copying, for calls that take UTF-8. It is not to be
// kept after the value changes.
const char* libraryUtf8(const KVariant& value) {
    const char* text = value.toString();
    return text != nullptr ? text : "";
}

// Writes one text field inside a begin and end pair. A null name or an invalid handle is refused
// before the list is touched, and a missing list or a failure in any of the three steps gives
// 0x80000003.
kerr_t writeLibraryInfoText(LibraryItemCacheList::Bank bank, const MMSFUNC::ListItemHandle& item, const char* address,
                            const char* name) {
    if (name == nullptr || !item.isValid()) return (kerr_t)0x80000001;
    MMSFUNC::ILibraryList* list = LibraryItemCacheListForManager::getLibraryListPtr(bank);
    if (list == nullptr) return (kerr_t)0x80000003;
    const kerr_t begun = list->beginEditPrm(item);
    // Starts as the begin status, so a failed begin skips the write and still counts as a failure.
    kerr_t written = begun;
    if (KLIB_SUCCEEDED(begun)) written = list->setInfoPrm(item, address, nullptr, 0, KVariant(name, 1023), 0);
    // Called even when the write failed, so that an edit once begun does not stay open.
    const kerr_t ended = list->endEditPrm(item);
    return KLIB_FAILED(begun) || KLIB_FAILED(written) || KLIB_FAILED(ended) ? (kerr_t)0x80000003 : 0;
}

}  // namespace

LibraryItemCacheListForManager::~LibraryItemCacheListForManager() = default;

// Answers null for any value but the two banks, which writeLibraryInfoText turns into an error.
MMSFUNC::ILibraryList* LibraryItemCacheListForManager::getLibraryListPtr(Bank bank) {
    if (bank != BANK_A && bank != BANK_B) return nullptr;
    return LibraryItemCacheList::libraryList(bank);
}

// Rebuilds the cache from the console's list. Ticks are lost, as each row starts unselected.
kerr_t LibraryItemCacheListForManager::reload(Bank bank) {
    MMSFUNC::ILibraryList* list = LibraryItemCacheList::libraryList(bank == BANK_A ? BANK_A : BANK_B);
    // Checked before clear(), so a missing list leaves the old rows in place.
    if (list == nullptr) return kMixerLibFail;
    const unsigned int n = list->size();
    clear();
    reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        LibraryItemCache item(this);
        item.handle = list->item(i);
        // Entries with an invalid handle or unreadable fields are left out, so a row number is not
        // always a list index. With five entries and the one at index 2 unreadable, there are four
        // rows, and row 2 holds list entry 3. Later calls therefore address the list through the
        // row's handle.
        if (!item.handle.isValid()) continue;
        item.uniqueIDValue = makeUniqueID(item.handle.fileName());
        if (KLIB_FAILED(setItemCache(list, item))) continue;
        item.selected = false;
        push_back(item);
    }
    return 0;
}

// Fills a row from the file's fields. Used both for a full reload and by setData to read one row
// again after an edit.
kerr_t LibraryItemCacheListForManager::setItemCache(MMSFUNC::ILibraryList* list, LibraryItemCache& item) {
    if (list == nullptr) return kMixerLibFail;
    // These fields need converting, so they are read into locals and stored after every read has
    // succeeded. Title, comment, icon, color and date go straight into the item.
    KVariant chType, ch, category, rating, protect;
    const MMSFUNC::ListItemHandle& h = item.handle;
    // The first failure makes ok false, and the && then skips all the reads that follow.
    bool ok = KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_CHTYPE, nullptr, 0, chType, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_CH, nullptr, 0, ch, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_TITLE, nullptr, 0, item.title, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_COMMENT, nullptr, 0, item.comment, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_CATEGORY, nullptr, 0, category, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_ICON, nullptr, 0, item.icon, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_COLOR, nullptr, 0, item.color, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_RATING, nullptr, 0, rating, 0));
    ok = ok && KLIB_SUCCEEDED(list->getInfoPrm(h, LibInfo::ADDR_PROTECT, nullptr, 0, protect, 0));
    ok = ok && KLIB_SUCCEEDED(list->dateTime(h, item.dateTime, true));
    if (!ok) return kMixerLibFail;
    // The channel type comes first because both the category and the default icon below are worked
    // out from it.
    item.chType = textToChType(chType.toString());
    item.category = textToCategory(category.toString(), item.chType);
    // An entry with no icon name gets the default for its channel type, so the icon column has a
    // name to show.
    if (libraryUtf8(item.icon)[0] == '\0') item.icon = getDefaultIconName(item.chType);
    item.ch = ch.toUInt32();
    const unsigned int stars = rating.toUInt32();
    // A value of 0 to 3 is taken over; a larger one, say 5, leaves the rating as it was.
    if (stars <= 3) item.rating = (LibraryItemCache::RatingEnum)stars;
    // Any nonzero value becomes 1, so the rest of the model can compare the lock with 0.
    item.lock = protect.toInt32() != 0 ? 1 : 0;
    // The date is formatted once here, so data() needn't do it for each repaint or sort.
    const QByteArray text = FileInfoText::dateText(item.dateTime).toUtf8();
    item.dateTimeText = KVariant(text.constData(), 1023);
    return 0;
}

kerr_t LibraryItemCacheListForManager::changeIcon(Bank bank, const MMSFUNC::ListItemHandle& item, const char* name) {
    return writeLibraryInfoText(bank, item, LibInfo::ADDR_ICON, name);
}

kerr_t LibraryItemCacheListForManager::changeColor(Bank bank, const MMSFUNC::ListItemHandle& item, const char* name) {
    return writeLibraryInfoText(bank, item, LibInfo::ADDR_COLOR, name);
}

// Loads the rows at once, so a view attached after construction finds them. Within a constructor
// the call to reload() reaches this class's own version.
OrvaneEditorMixerModelLibrary::OrvaneEditorMixerModelLibrary(LibraryItemCacheList::Bank bank, QObject* parent)
    : OrvaneEditorAbstractMixerModel(bank, parent) {
    // The tick and lock columns have empty headings.
    m_HeaderLabels = QStringList({QString(), QStringLiteral("Title"), QString(), QStringLiteral("Category"),
                                  QStringLiteral("Icon"), QStringLiteral("Color"), QStringLiteral("Rate"),
                                  QStringLiteral("Comment"), QStringLiteral("Date")});
    m_LockColumn = LIB_COLUMN_PROTECT;
    // mimeData uses this column to take one entry per row.
    m_KeyColumn = LIB_COLUMN_TITLE;
    (void)reload();
}

OrvaneEditorMixerModelLibrary::~OrvaneEditorMixerModelLibrary() = default;

MMSFUNC::ILibraryList* OrvaneEditorMixerModelLibrary::consoleList() const {
    return LibraryItemCacheList::libraryList(listBank());
}

// The reset pair brackets the whole rebuild, because the old indexes mean nothing afterwards.
// endResetModel runs before the status is returned, so views are released after a failed load as
// well.
kerr_t OrvaneEditorMixerModelLibrary::reload() {
    beginResetModel();
    m_List.setBank(listBank());
    const kerr_t result = m_List.reload(listBank());
    endResetModel();
    return result;
}

int OrvaneEditorMixerModelLibrary::rowCount(const QModelIndex& parent) const {
    // A table has no child rows, so a valid parent gives 0, as Qt expects.
    return parent.isValid() ? 0 : (int)m_List.size();
}

// Roles that concern the whole row are answered first, whatever the column; the switch then
// handles the roles of single cells.
QVariant OrvaneEditorMixerModelLibrary::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() < 0 || index.row() >= (int)m_List.size() || index.column() > LIB_COLUMN_DATE)
        return QVariant();
    const LibraryItemCache& item = m_List[(size_t)index.row()];
    // A locked row is grey in all its columns.
    if (role == Qt::BackgroundRole) return item.lock != 0 ? QVariant(QColor(QStringLiteral("#CCCCCC"))) : QVariant();
    if (role == ROLE_MIXER_FILE_PATH) {
        MMSFUNC::ILibraryList* list = consoleList();
        if (list == nullptr) return QVariant();
        // The path is put together on request from the list's folder and the entry's file name.
        return QDir(QString::fromStdString(list->currentDir())).filePath(QString::fromStdString(list->fileName(item.handle)));
    }
    if (role == ROLE_CHANNEL_TYPE) return (unsigned int)item.chType;
    // Most columns give one value for display, editing and sorting, and nothing for other roles.
    const bool shown = role == Qt::DisplayRole || role == Qt::EditRole || role == ROLE_SORT;
    switch (index.column()) {
        case LIB_COLUMN_CHECK:
            return item.selected;
        case LIB_COLUMN_TITLE:
            return shown ? QVariant(libraryText(item.title)) : QVariant();
        case LIB_COLUMN_PROTECT:
            return shown ? QVariant((unsigned int)item.lock) : QVariant();
        case LIB_COLUMN_CATEGORY:
            return shown ? QVariant(QString::fromUtf8(LibraryItemCacheList::categoryToMenuText(item.category))) : QVariant();
        case LIB_COLUMN_ICON:
            return shown ? QVariant(libraryText(item.icon)) : QVariant();
        case LIB_COLUMN_COLOR:
            return shown ? QVariant(libraryText(item.color)) : QVariant();
        case LIB_COLUMN_RATING:
            // The rating delegate reads the lock from the edit role.
            if (role == Qt::EditRole) return (unsigned int)item.lock;
            // The edit role has already returned the lock, so just display and sort get the stars
            // here.
            return shown ? QVariant((unsigned int)item.rating) : QVariant();
        case LIB_COLUMN_COMMENT:
            return shown ? QVariant(libraryText(item.comment)) : QVariant();
        case LIB_COLUMN_DATE:
            if (role == Qt::DisplayRole) return libraryText(item.dateTimeText);
            // Sorting uses a value made from the date text rather than the text itself, while the
            // cell shows the text.
            if (role == ROLE_SORT) return FileInfoText::dateSortValue(libraryText(item.dateTimeText));
            return QVariant();
        default:
            return QVariant();
    }
}

// Returns false when the new value equals the old one, which spares a file write and a signal.
// Otherwise the case writes the change, and the common end reads the row again and reports it.
bool OrvaneEditorMixerModelLibrary::setData(const QModelIndex& index, const QVariant& value, int role) {
    (void)role;
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.column() < 0 ||
        index.row() >= (int)m_List.size())
        return false;
    const uint32_t row = (uint32_t)index.row();
    LibraryItemCache& item = m_List[row];
    const LibraryItemCacheList::Bank bank = listBank();
    kerr_t written = 0;
    switch (index.column()) {
        case LIB_COLUMN_CHECK:
            // The tick lives in the cache alone, so this case returns without writing to the
            // library or reading the row again.
            if (item.selected == value.toBool()) return false;
            item.selected = value.toBool();
            emit changeMarking(index);
            emit dataChanged(index, index);
            return true;
        case LIB_COLUMN_TITLE: {
            // The byte array is a named local so that the pointer from constData stays valid
            // through the call.
            const QByteArray title = value.toString().toUtf8();
            if (libraryText(item.title) == value.toString()) return false;
            // Title, comment and category are written by one call, so the two that do not change
            // are passed back with their cached values.
            written = LibraryItemCacheList::changeTitleComment(bank, item.handle, title.constData(), libraryUtf8(item.comment),
                                                               LibraryItemCacheList::categoryToText(item.category));
            break;
        }
        case LIB_COLUMN_PROTECT:
            if (value.toBool() == isProtected(index)) return false;
            // Goes by row number, as the rating does, while the text fields below go by handle.
            written = m_List.changeProtect(row, value.toBool());
            break;
        case LIB_COLUMN_CATEGORY: {
            // The value must be the category's number. data() gives the menu text for this column,
            // which toInt would turn into 0.
            const auto category = (LibraryItemCache::CategoryEnum)value.toInt();
            if (category == item.category) return false;
            written = LibraryItemCacheList::changeTitleComment(bank, item.handle, libraryUtf8(item.title), libraryUtf8(item.comment),
                                                               LibraryItemCacheList::categoryToText(category));
            break;
        }
        case LIB_COLUMN_ICON: {
            if (libraryText(item.icon) == value.toString()) return false;
            // The temporary UTF-8 bytes live until the end of this statement, long enough for the
            // call.
            written = m_List.changeIcon(bank, item.handle, value.toString().toUtf8().constData());
            break;
        }
        case LIB_COLUMN_COLOR: {
            if (libraryText(item.color) == value.toString()) return false;
            written = m_List.changeColor(bank, item.handle, value.toString().toUtf8().constData());
            break;
        }
        case LIB_COLUMN_RATING:
            if ((int)item.rating == value.toInt()) return false;
            written = m_List.changeRating(row, (LibraryItemCache::RatingEnum)value.toInt());
            break;
        case LIB_COLUMN_COMMENT: {
            const QByteArray comment = value.toString().toUtf8();
            if (libraryText(item.comment) == value.toString()) return false;
            written = LibraryItemCacheList::changeTitleComment(bank, item.handle, libraryUtf8(item.title), comment.constData(),
                                                               LibraryItemCacheList::categoryToText(item.category));
            break;
        }
        default:
            // The date column can't be changed. Nothing is written, and the view is just told to
            // draw the cell again.
            emit dataChanged(index, index);
            return true;
    }
    // The cell shows what the file now holds, whether or not the write went.
    if (index.column() != LIB_COLUMN_PROTECT) (void)m_List.setItemCache(consoleList(), item);
    if (KLIB_FAILED(written)) return false;
    emit dataChanged(index, index);
    return true;
}

// Every cell can be selected, dragged and dropped on; the switch adds ticking or text editing.
// Rating and lock get no edit flag here, although setData accepts new values for both.
Qt::ItemFlags OrvaneEditorMixerModelLibrary::flags(const QModelIndex& index) const {
    Qt::ItemFlags result = QAbstractTableModel::flags(index) | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled |
                           Qt::ItemIsDropEnabled | Qt::ItemIsEnabled;
    switch (index.column()) {
        case LIB_COLUMN_CHECK:
            result |= Qt::ItemIsUserCheckable;
            break;
        case LIB_COLUMN_TITLE:
        case LIB_COLUMN_CATEGORY:
        case LIB_COLUMN_ICON:
        case LIB_COLUMN_COLOR:
        case LIB_COLUMN_COMMENT:
            // The lock blocks editing of these five columns, but a locked row can still be ticked.
            if (index.isValid() && !isProtected(index)) result |= Qt::ItemIsEditable;
            break;
        default:
            break;
    }
    return result;
}

// Looks at the lock column of the index's row, so any cell of the row will do. An invalid index
// leads to an empty value, which counts as 0 and so as not protected.
bool OrvaneEditorMixerModelLibrary::isProtected(const QModelIndex& index) const {
    return data(this->index(index.row(), LIB_COLUMN_PROTECT), Qt::DisplayRole).toUInt() != 0;
}

// A row outside the list is refused. Otherwise the lock is flipped: 0 asks for protection, 1 asks
// for its removal.
kerr_t OrvaneEditorMixerModelLibrary::toggleProtected(const QModelIndex& index) {
    if (index.row() < 0 || index.row() >= (int)m_List.size()) return kMixerLibFail;
    const uint32_t row = (uint32_t)index.row();
    (void)m_List.changeProtect(row, m_List[row].lock == 0);
    return 0;
}

// Tells whether n more files fit in the bank. A bank holding LibraryMaxCount entries accepts 0
// more and refuses 1.
bool OrvaneEditorMixerModelLibrary::isEanbleAddFiles(int n) const {
    MMSFUNC::ILibraryList* list = consoleList();
    if (list == nullptr || n < 0) return false;
    // Both numbers are widened before they are added, so the sum can't wrap round and pass by
    // mistake.
    return (unsigned long long)list->itemNum() + (unsigned long long)n <= LibraryItemCacheList::LibraryMaxCount;
}

// Removes the entry through its handle and does not erase the row from m_List itself.
kerr_t OrvaneEditorMixerModelLibrary::removeFile(int row) {
    if (row < 0 || row >= (int)m_List.size() || !m_List[(size_t)row].handle.isValid()) return kMixerLibFail;
    MMSFUNC::ILibraryList* list = consoleList();
    if (list == nullptr) return kMixerLibFail;
    return KLIB_FAILED(list->remove(m_List[(size_t)row].handle)) ? kMixerLibFail : 0;
}

// Stores the library files among the entries, and adds to names one path for each file tried. For
// a.rv8p, b.txt and c.rv8p, where the last one fails, names gains the new path of a and an empty
// string, and stored ends at 1.
kerr_t OrvaneEditorMixerModelLibrary::copyFiles(const QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO>& entries,
                                                bool move, QStringList& names) {
    unsigned int stored = 0;
    for (const auto& entry : entries) {
        const QFileInfo file(entry.filePath);
        // Other file types are skipped without a name, so names can be shorter than entries.
        // Lower-casing lets a suffix such as RV8P through.
        if (file.suffix().toLower() != QLatin1String("rv8p")) continue;
        QString newPath;
        // The list hears of the new files only at its refresh below: the
        // drop service counts them against the bank's room.
        (void)OrvaneEditorDragDrop::getInstance()->dropLibraryFile(listBank(), file.absoluteFilePath(),
                                                                   move ? Qt::MoveAction : Qt::CopyAction, newPath,
                                                                   stored);
        // An empty path means that nothing was stored, so a failed file doesn't use up room in the
        // count.
        if (!newPath.isEmpty()) ++stored;
        names.append(newPath);
    }
    // One refresh after the loop covers all the files, and it runs even when none was stored.
    if (MMSFUNC::ILibraryList* list = consoleList()) (void)list->refresh();
    return 0;
}

// QFile::copy does not overwrite, so an existing target gives a failure.
kerr_t OrvaneEditorMixerModelLibrary::copyFile(const QString& from, const QString& to) {
    return QFile::copy(from, to) ? 0 : kMixerLibFail;
}

// Without a list the path is an empty string, which callers have to allow for.
QString OrvaneEditorMixerModelLibrary::currentPath() const {
    MMSFUNC::ILibraryList* list = consoleList();
    return list != nullptr ? QString::fromStdString(list->currentDir()) : QString();
}

// Makes the console's list read its folder again. The table's rows change when reload() runs.
kerr_t OrvaneEditorMixerModelLibrary::refreshList() {
    MMSFUNC::ILibraryList* list = consoleList();
    if (list == nullptr) return kMixerLibFail;
    return KLIB_FAILED(list->refresh()) ? kMixerLibFail : 0;
}

// Packs the dragged rows as a list of files, with the name and lock state of each.
QMimeData* OrvaneEditorMixerModelLibrary::mimeData(const QModelIndexList& indexes) const {
    QList<OrvaneEditorFileManagerMimeData::DRAG_FILEINFO> entries;
    for (const QModelIndex& index : indexes) {
        // A selected row can arrive as nine indexes, one for each column. Taking the key column
        // alone keeps it to a single entry.
        if (index.row() < 0 || index.column() != m_KeyColumn || index.model() == nullptr) continue;
        OrvaneEditorFileManagerMimeData::DRAG_FILEINFO entry;
        entry.filePath = getFilePath(index);
        const QFileInfo file(entry.filePath);
        // An entry whose file is no longer on disk is left out of the drag.
        if (!file.isFile()) continue;
        // completeBaseName cuts off just the last suffix, so a.b.rv8p gives a.b.
        entry.fileName = OrvaneEditorDragDrop::dragFileName(index.data(Qt::DisplayRole).toString(), file.completeBaseName());
        entry.isProtected = isProtected(index);
        entries.append(entry);
    }
    // Qt's item views start no drag when they get null here.
    if (entries.isEmpty()) return nullptr;
    // Ownership passes to the caller, as with any QMimeData returned from a model.
    auto* mime = new OrvaneEditorFileManagerMimeData;
    mime->addFileList(OrvaneEditorFileManagerMimeData::DRAG_FILE_LIBRARY, entries);
    return mime;
}

// Widths come from measuring sample texts in the default font, so they grow with the font size.
int OrvaneEditorMixerModelLibrary::columnWidth(int column) {
    static const char* const kSamples[] = {nullptr,     "WWTITLEWW",  nullptr,     "WWCATEGORYWW", "WWICONWW",
                                           "WWCOLORWW", "WWRATINGWW", "WWCOMMENT", "WWWW/WW/WW"};
    // The tick and lock columns have fixed widths and must return before the lookup, since their
    // samples are null.
    if (column == LIB_COLUMN_CHECK) return 45;
    if (column == LIB_COLUMN_PROTECT) return 60;
    // Keeps the lookup inside the nine samples: column 9 or -1 gives 0.
    if (column < 0 || column > LIB_COLUMN_DATE) return 0;
    return defaultFontMetrics().horizontalAdvance(QString::fromLatin1(kSamples[column]));
}

}  // namespace ORVANE
