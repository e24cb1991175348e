/*
 * Turns the file store's current folder into rows for the browser and passes file and folder
 * commands back to the store. A reload builds one row per readable entry, splits the rows between
 * the vector itself and m_HiddenItems, and reports the first entry the previous listing lacked. It
 * does not sort; a later sort reaches sortCore through the base's compare. Commands leave the rows
 * as they are, so their effect shows after the next reload. setMounted(true) has to come first, or
 * reload fails. m_CurrentDir is a copy that is refreshed by updateCurrentDir alone.
 */
#include "OrvaneGUI/Common/FileItemCacheList.h"

#include <string.h>

#include "MMSFunc/config/LoadItemSelectorForKR.h"
#include "MMSFunc/mmsf_FileList.h"
#include "MMSFunc/mmsf_ProjectFile.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneSceneList.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kFileListFail = (kerr_t)0x80000000;

// Folds every negative status into one code and everything else into 0, so a caller learns that a
// call failed but not why.
kerr_t fileListMasked(kerr_t r) { return r < 0 ? kFileListFail : 0; }

// The length counts the terminating NUL: "abc" is stored as 4 bytes, the empty text as 1.
KVariant fileListText(const std::string& s) { return KVariant(s.c_str(), (unsigned int)s.size() + 1); }

std::string fileListString(const KVariant& v) {
    // A value without text gives null, which std::string must not be built from.
    const char* s = v.toString();
    return s != nullptr ? std::string(s) : std::string();
}

// The name a lookup of this kind compares.
std::string fileListLookupName(const char* name, FileItemCache::TypeNum type) {
    std::string n(name);
    // Callers name a project without its extension: "Song" is looked up as "Song.rv8f". Other
    // kinds are compared as given.
    if (type == FileItemCache::type_project) n += ".rv8f";
    return n;
}

bool fileListIsDotName(const std::string& n) { return n == "." || n == ".."; }

// Follows sortCore's sign: 1 puts x first, so older stamps lead. For 31 Dec 2023 against 1 Jan
// 2024 the year already decides and the result is 1; later fields count only while all earlier
// ones are equal.
int32_t fileListCompareDateTime(const FILECACHE::FileAccessor::DateTime& x,
                                const FILECACHE::FileAccessor::DateTime& y) {
    const int a[6] = {(int)x.year, (int)x.month, (int)x.day, (int)x.hour, (int)x.minute, (int)x.second};
    const int b[6] = {(int)y.year, (int)y.month, (int)y.day, (int)y.hour, (int)y.minute, (int)y.second};
    for (int i = 0; i < 6; ++i) {
        if (a[i] < b[i]) return 1;
        if (a[i] > b[i]) return -1;
    }
    return 0;
}

}  // namespace

// The root path is normalised once here, so a storage path such as "/data/" is kept as "/data" for
// isRootDir to compare.
FileItemCacheList::FileItemCacheList(QObject* parent, uint32_t count, DateTypeEnum dateType,
                                     TimeTypeEnum timeType)
    : ItemCacheListT<FileItemCache>(count, dateType, timeType),
      QObject(parent),
      m_CurrentDir("", 1),
      m_RootDir(formatPath(QString::fromStdString(OrvaneProductInfo::getInstance()->storagePath()))) {
    (void)registerListMetaTypes();
}

FileItemCacheList::~FileItemCacheList() { clearEntries(); }

void FileItemCacheList::clearEntries() {
    this->clear();
    m_HiddenItems.clear();
}

MMSFUNC::IFileList* FileItemCacheList::fileList() { return OrvaneFileListFacade().fileList(); }

kerr_t FileItemCacheList::setMounted(bool mounted) {
    // The store is refreshed on a real change only, in either direction. The rows stay until the
    // next reload, which empties them when unmounted.
    if (mounted != m_Mounted) {
        MMSFUNC::IFileList* list = fileList();
        if (list != nullptr) (void)list->refresh();
        m_Mounted = mounted;
    }
    return 0;
}

kerr_t FileItemCacheList::changeCurrentDir(const char* path) {
    if (path == nullptr || !m_Mounted || fileList() == nullptr) return kFileListFail;
    // Up one level is the lone "..", which the store refuses at the root;
    // ".." inside a longer path could lead anywhere.
    if (strcmp(path, "..") != 0) {
        QStringList parts;
        (void)splitString(parts, QString::fromUtf8(path), QStringLiteral("/"));
        // Whole parts are compared: "a/../b" is refused, while a folder called "a..b" passes.
        if (parts.contains(QStringLiteral(".."))) {
            K_LOG("[W] FileItemCacheList::changeCurrentDir - refused '%s'\n", path);
            return kFileListFail;
        }
    }
    return fileListMasked(OrvaneFileListFacade().chDir(path));
}

// Asks the store each time, unlike currentDir(), which returns the copy. Unmounted or without a
// store the answer is the empty text.
KVariant FileItemCacheList::actualCurrentDir() const {
    MMSFUNC::IFileList* list = m_Mounted ? fileList() : nullptr;
    if (list == nullptr) return KVariant("", 1);
    return fileListText(list->currentDir());
}

// isRootDir judges this copy, so call this once a folder change has taken effect; a queued change
// may not show yet.
kerr_t FileItemCacheList::updateCurrentDir() {
    m_CurrentDir = actualCurrentDir();
    return 0;
}

bool FileItemCacheList::isRootDir() const {
    return m_Mounted && m_RootDir == QString::fromUtf8(fileListString(m_CurrentDir).c_str());
}

bool FileItemCacheList::isCurrentDir(const char* name) const {
    return m_Mounted && name != nullptr && strcmp(name, ".") == 0;
}

bool FileItemCacheList::isParentDir(const char* name) const {
    return m_Mounted && name != nullptr && strcmp(name, "..") == 0;
}

bool FileItemCacheList::isStartFromDot(const char* name) { return name != nullptr && name[0] == '.'; }

bool FileItemCacheList::isPlainName(const char* name) {
    return name != nullptr && name[0] != '\0' && strchr(name, '/') == nullptr && strcmp(name, ".") != 0 &&
           strcmp(name, "..") != 0;
}

// Keeps empty parts, so n delimiters give n + 1 parts: "/a//b" becomes "", "a", "", "b".
// formatPath relies on this and drops the empty ones itself.
kerr_t FileItemCacheList::splitString(QStringList& out, const QString& text, const QString& delimiter) {
    out.clear();
    // An empty delimiter would find itself everywhere: the whole text is one part.
    if (delimiter.isEmpty()) {
        out << text;
        return 0;
    }
    int start = 0;
    for (;;) {
        const int at = text.indexOf(delimiter, start);
        if (at < 0) break;
        out << text.mid(start, at - start);
        start = at + delimiter.size();
    }
    out << text.mid(start);
    return 0;
}

// "/a/./b/" becomes "/a/b" and "a//b" becomes "a/b". The leading slash is noted before splitting
// because the parts no longer show it.
QString FileItemCacheList::formatPath(QString path) {
    const bool absolute = !path.isEmpty() && path[0] == QLatin1Char('/');
    QStringList parts;
    (void)splitString(parts, path, QStringLiteral("/"));
    QStringList kept;
    for (const QString& p : parts)
        if (!p.isEmpty() && p != QLatin1String(".")) kept << p;
    if (!absolute) return kept.join(QLatin1Char('/'));
    QString out;
    for (const QString& p : kept) out += QLatin1Char('/') + p;
    return out;
}

// Without a store the old rows stay in place; only an unmounted reload empties them.
kerr_t FileItemCacheList::reload(MMSFUNC::ListItemHandle& firstNew) {
    MMSFUNC::IFileList* list = fileList();
    if (list == nullptr) {
        (void)firstNew.clear();
        return kFileListFail;
    }
    return reload(*list, firstNew);
}

kerr_t FileItemCacheList::reload(const MMSFUNC::IFileList& list, MMSFUNC::ListItemHandle& firstNew) {
    (void)firstNew.clear();
    if (!m_Mounted) {
        clearEntries();
        return kFileListFail;
    }
    const unsigned int n = list.size();
    // The new rows are gathered aside because the old ones are still needed below to tell which
    // entry is new.
    std::vector<FileItemCache> shown, hidden;
    shown.reserve(n);
    for (unsigned int i = 0; i < n; ++i) {
        const MMSFUNC::ListItemHandle h = list.item(i);
        if (!h.isValid()) continue;
        const std::string name = list.fileName(h);
        // "." and ".." are the store's own folder entries, of any kind it
        // reports: listed, they would be opened, renamed or deleted as files.
        if (name.empty() || fileListIsDotName(name)) continue;
        FileItemCache e(nullptr);
        e.handle = h;
        e.uniqueIDValue = makeUniqueID(h);
        (void)list.getInfoPrm(h, MMSFUNC::ProjectFile::ADDR_COMMENT, nullptr, 0, e.comment, 0);
        // Keeps a text in every row even where the store gave no comment.
        if (!e.comment.isValid() || e.comment.toString() == nullptr) e.comment = KVariant("", 1);
        (void)list.dateTime(h, e.dateTime, true);
        bool readOnly = false, isHidden = false;
        // Without its attributes an entry cannot be sorted into shown or hidden, so it is dropped;
        // failed comment and date reads are tolerated.
        if (list.getAttribute(h, readOnly, isHidden) < 0) continue;
        e.protect = readOnly ? 1u : 0u;
        e.hidden = isHidden;
        const MMSFUNC::IFileList::ItemType kind = list.itemType(h);
        if (kind == MMSFUNC::IFileList::ITEM_FOLDER)
            e.type = FileItemCache::type_directory;
        else
            e.type = kind == MMSFUNC::IFileList::ITEM_PROJECT ? FileItemCache::type_project : FileItemCache::type_other;
        e.fileName = fileListText(name);
        if (e.type == FileItemCache::type_project) {
            // Only the last extension goes: "My.Mix.rv8f" is displayed as "My.Mix".
            const std::string::size_type dot = name.rfind('.');
            e.displayName = fileListText(dot == std::string::npos ? name : name.substr(0, dot));
        } else {
            e.displayName = e.fileName;
        }
        // The text is fixed in the formats set now. setDateType and setTimeType only store the new
        // format, so listed rows keep their old text until a reload.
        e.dateTimeText = dateTime(e.dateTime);
        // The first entry the last listing did not hold, of those listed now:
        // one that is skipped every time would otherwise count as new each time.
        if (!firstNew.isValid()) {
            bool known = false;
            const std::vector<FileItemCache>& hiddenBefore = m_HiddenItems;
            // Both old lists are searched, so an entry that merely moved between shown and hidden
            // is not new. After an empty listing the first accepted entry is.
            for (const std::vector<FileItemCache>* old :
                 {static_cast<const std::vector<FileItemCache>*>(this), &hiddenBefore})
                for (const FileItemCache& o : *old)
                    if (o.handle == h) known = true;
            if (!known) firstNew = h;
        }
        (e.hidden || name[0] == '.' ? hidden : shown).push_back(e);
    }
    // From here references into the old rows are invalid and the selection is gone.
    clearEntries();
    this->reserve(shown.size());
    for (FileItemCache& e : shown) {
        // Set on shown rows only, since compare treats a row without an owner as a tie; hidden
        // rows are not sorted.
        e.owner = this;
        this->push_back(e);
    }
    m_HiddenItems.swap(hidden);
    return 0;
}

// Searches the last listing, shown rows first, and copies the match. The type only shapes the name
// looked for, and out is untouched on a miss.
bool FileItemCacheList::isExist(const char* name, FileItemCache::TypeNum type, FileItemCache& out) const {
    if (name == nullptr) return false;
    const std::string wanted = fileListLookupName(name, type);
    for (const std::vector<FileItemCache>* entries : {static_cast<const std::vector<FileItemCache>*>(this),
                                                      &m_HiddenItems}) {
        for (const FileItemCache& e : *entries) {
            if (fileListString(e.fileName) == wanted) {
                out = e;
                return true;
            }
        }
    }
    return false;
}

// Asks the store itself, so it also finds entries added since the last reload. On a miss neither
// out nor protect is written; if the attributes cannot be read, protect is false.
bool FileItemCacheList::isExist(const char* name, FileItemCache::TypeNum type, MMSFUNC::ListItemHandle& out,
                                bool* protect) {
    MMSFUNC::IFileList* list = fileList();
    if (name == nullptr || list == nullptr) return false;
    const std::string wanted = fileListLookupName(name, type);
    const MMSFUNC::ListItemHandle h = list->item(wanted.c_str());
    if (!h.isValid()) return false;
    out = h;
    if (protect != nullptr) {
        *protect = false;
        bool readOnly = false, hidden = false;
        if (list->getAttribute(h, readOnly, hidden) >= 0) *protect = readOnly;
    }
    return true;
}

KVariant FileItemCacheList::makeUniqueID(const MMSFUNC::ListItemHandle& handle) {
    if (!handle.isValid()) return KVariant();
    return fileListText(handle.fileName());
}

kerr_t FileItemCacheList::save(const char* name, const char* comment) {
    if (!isPlainName(name) || comment == nullptr) return kFileListFail;
    return fileListMasked(OrvaneFileListFacade().saveProjectFile(nullptr, name, comment, nullptr));
}

// Differs from save in also passing the existing file's name: "Song" goes with "Song.rv8f". The
// handle is only checked for validity.
kerr_t FileItemCacheList::update(const MMSFUNC::ListItemHandle& handle, const char* name, const char* comment) {
    if (!isPlainName(name) || comment == nullptr || !handle.isValid()) return kFileListFail;
    const std::string old = std::string(name) + ".rv8f";
    return fileListMasked(OrvaneFileListFacade().saveProjectFile(nullptr, name, comment, old.c_str()));
}

kerr_t FileItemCacheList::changeNameComment(const MMSFUNC::ListItemHandle& handle, const char* name,
                                            const char* comment) {
    MMSFUNC::IFileList* list = fileList();
    if (!isPlainName(name) || comment == nullptr || !handle.isValid() || list == nullptr) return kFileListFail;
    if (list->beginEditPrm(handle) < 0) return kFileListFail;
    const kerr_t written = list->setInfoPrm(handle, MMSFUNC::ProjectFile::ADDR_COMMENT, nullptr, 0,
                                            KVariant(comment, (unsigned int)strlen(comment) + 1), 0);
    const std::string file = std::string(name) + ".rv8f";
    // Runs even after a failed write, so that every successful beginEditPrm gets its endEditPrm.
    // The new name is applied here.
    const kerr_t ended = list->endEditPrm(handle, file.c_str());
    // The top bit survives if either step failed; any other bits are dropped.
    return (written | ended) & kFileListFail;
}

kerr_t FileItemCacheList::load(const FileItemCache& item, const MMSFUNC::LoadItemSelectorForKR* selector) {
    if (!item.handle.isValid()) return kFileListFail;
    const std::string name = fileListString(item.fileName);
    // Handed on unmasked, so callers can see the facade's own codes here.
    return OrvaneFileListFacade().loadProjectFile(nullptr, name.c_str(), selector);
}

// The index is a position in the current display order, so it means another file after a sort or
// reload.
kerr_t FileItemCacheList::load(uint32_t index, const MMSFUNC::LoadItemSelectorForKR* selector) const {
    if (!m_Mounted || index >= this->size()) return kFileListFail;
    return load((*this)[index], selector);
}

kerr_t FileItemCacheList::rename(const MMSFUNC::ListItemHandle& handle, const char* newName) {
    MMSFUNC::IFileList* list = fileList();
    if (!isPlainName(newName) || list == nullptr) return kFileListFail;
    MMSFUNC::ListItemHandle renamed;
    // The name is used as given: no ".rv8f" is added, unlike in changeNameComment.
    return list->rename(handle, newName, renamed);
}

kerr_t FileItemCacheList::makeDir(const char* name) {
    MMSFUNC::IFileList* list = fileList();
    if (!isPlainName(name) || list == nullptr) return kFileListFail;
    return list->makeDir(name);
}

kerr_t FileItemCacheList::changeProtect(uint32_t index, bool protect) {
    MMSFUNC::IFileList* list = fileList();
    if (!m_Mounted || index >= this->size() || list == nullptr || !(*this)[index].handle.isValid())
        return kFileListFail;
    // Both flags are written together, so the row's hidden flag is passed back to keep it. The
    // row's own protect value changes only on reload.
    return fileListMasked(list->setAttribute((*this)[index].handle, protect, (*this)[index].hidden));
}

kerr_t FileItemCacheList::remove(const FileItemCache& item) {
    MMSFUNC::IFileList* list = fileList();
    if (list == nullptr || !item.handle.isValid()) return kFileListFail;
    return fileListMasked(list->remove(item.handle));
}

int32_t FileItemCacheList::sortCore(uint32_t mode, bool reverse, const FileItemCache& a, const FileItemCache& b,
                                    bool primary) const {
    if (!m_Mounted) return 0;
    // Swapping the operands reverses the order while ties stay 0, so older sort modes can still
    // break them.
    const FileItemCache& x = reverse ? b : a;
    const FileItemCache& y = reverse ? a : b;
    switch (mode) {
        // Lower type values lead: folders, then projects, then other files.
        case SORT_TYPE: return x.type < y.type ? 1 : x.type > y.type ? -1 : 0;
        case SORT_NAME:
        case SORT_COMMENT: {
            const std::string s = fileListString(mode == SORT_NAME ? x.displayName : x.comment);
            const std::string t = fileListString(mode == SORT_NAME ? y.displayName : y.comment);
            // Byte order, so case matters: "Zoo" comes before "apple".
            const int c = strcmp(s.c_str(), t.c_str());
            return c < 0 ? 1 : c > 0 ? -1 : 0;
        }
        case SORT_TIMESTAMP: return fileListCompareDateTime(x.dateTime, y.dateTime);
        case SORT_PROTECT:
            // Protection counts only as the newest sort mode; as a tie-breaker it always ties.
            if (!primary) return 0;
            return x.protect < y.protect ? 1 : x.protect > y.protect ? -1 : 0;
        // Also takes mode 0, which compare passes while the sort history is empty: all rows tie.
        default: return 0;
    }
}

// With an empty history sortMode() is 0, and this reports SORT_NAME instead; sortCore does not use
// this fallback.
uint32_t FileItemCacheList::getSortModeEnum() const {
    const uint32_t m = sortMode();
    return m >= SORT_TYPE && m <= SORT_PROTECT ? m : (uint32_t)SORT_NAME;
}

}  // namespace ORVANE
