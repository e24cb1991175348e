/*
 * Keeps the entries of one folder as slots addressed by handles, runs save, load, copy, rename and
 * delete on them, and wraps that list behind a recursive mutex. A VDir supplies the folder
 * content; refresh() turns it into FileItems in m_Items, and directory callbacks amend them in
 * between. A handle pairs a slot index with a name, so a removed entry leaves a null slot instead
 * of shifting the ones behind it. initialize() comes first, because building entries needs
 * m_Fields and the base path. The guarded list forwards calls under its mutex and holds it from a
 * successful beginEditPrm() until endEditPrm(), so the two must be paired.
 */
#include "MMSFunc/mmsf_FileList.h"

#include <limits.h>
#include <stdlib.h>
#include <strings.h>

#include <new>

#include "FileCache/WatchTrigger.h"
#include "MMSFunc/BackupFile.h"
#include "MMSFunc/LoadItemSelector.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/mmsf_ListFileName.h"
#include "MMSFunc/mmsf_ListHold_p.h"
#include "fsw/fsw.h"
#include "fsw/oswrap_localtime.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

FILECACHE::VDir* makeVDir(FW::WatchTrigger* trigger) {
    return trigger != nullptr ? new FILECACHE::VDir(true, trigger) : new FILECACHE::VDir(true);
}

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

// A name a caller gives for one entry of a folder: no separator, no dot
// entry, no character the file system refuses (wildcards among them, which
// the folder's lookups would take as patterns).
bool isPlainName(const char* name) {
    // The null test has to come first, as the name is turned into a std::string right after it.
    if (name == nullptr || !FILECACHE::FileAccessor::isFileNameValid(name)) return false;
    const std::string n = name;
    return !isDotEntry(n) && n.find('/') == std::string::npos && n.find('\\') == std::string::npos;
}

// Judges by whether the attributes can be read, so a folder of that name counts as existing just
// as a file does.
bool exists(const std::string& path) {
    uint32_t attribute = 0;
    return fsw_getAttribute(&attribute, path.c_str()) == FSW_OK;
}

// The folder as the file system resolves it, so that two texts of one
// folder compare equal; the text itself when it cannot be resolved.
std::string resolved(const std::string& folder) {
    char buffer[PATH_MAX];
    // realpath() fails on an empty text, so an empty folder is resolved as the working directory.
    // It also fails when the folder does not exist, and then only the text form is left to
    // compare.
    if (realpath(folder.empty() ? "." : folder.c_str(), buffer) != nullptr) return buffer;
    return FILECACHE::VDir::formatPath(folder);
}

// An out-of-range value becomes the fallback, not the nearest bound: with hours 0 to 23 and
// fallback 0, 24 gives 0 and not 23. The bounds passed in have to fit into 8 bits because of the
// cast.
uint8_t clamp(unsigned int v, unsigned int low, unsigned int high, unsigned int fallback) {
    return (uint8_t)(v < low || v > high ? fallback : v);
}

// Repairs each field on its own and leaves the good ones alone. For example 1980-13-05 24:10:61
// becomes 2000-01-05 00:10:61, since seconds up to 61 are let through.
void correctStamp(FILECACHE::FileAccessor::DateTime& t) {
    t.year = (uint16_t)(t.year < 2000 || t.year > 3000 ? 2000 : t.year);
    t.month = clamp(t.month, 1, 12, 1);
    t.day = clamp(t.day, 1, 31, 1);
    t.hour = clamp(t.hour, 0, 23, 0);
    t.minute = clamp(t.minute, 0, 59, 0);
    t.second = clamp(t.second, 0, 61, 0);
}

}  // namespace

// ---- entries ----

kerr_t FileList::FileItem::set(ItemType itemType, const std::string& directory, const std::string& itemName,
                               ProjectFile* project) {
    // The cast to unsigned lets one comparison refuse values below the enum's range as well as
    // above it. Nothing has been adopted at this point, so the project still belongs to the
    // caller.
    if ((unsigned int)itemType > ITEM_FOLDER) return MMSFUNC_E_GENERAL;
    const std::string path = directory.empty() ? itemName : directory + "/" + itemName;
    type = itemType;
    name = itemName;
    // This default stays in place when neither the project nor the file system can supply a time;
    // a missing time stamp is not a failure.
    timeStamp = {2000, 1, 1, 0, 0, 0};
    if (project != nullptr) {
        // From here on the item owns the project, even if the attribute query below fails. A
        // caller cleaning up after a failure tells the two cases apart by whether projectFile is
        // set.
        projectFile.reset(project);
        (void)project->dateTime(timeStamp, false);
    } else {
        fsw_DateTime modified;
        if (fsw_getTimeStamp(&modified, path.c_str()) == FSW_OK)
            timeStamp = {modified.year, modified.month, modified.day, modified.hour, modified.minute, modified.second};
    }
    uint32_t attribute = 0;
    // Unlike the time stamp, the attributes are required: an entry whose path cannot be queried is
    // refused.
    if (fsw_getAttribute(&attribute, path.c_str()) != FSW_OK) return MMSFUNC_E_GENERAL;
    readOnly = (attribute & FSW_A_READONLY) != 0;
    hidden = (attribute & FSW_A_HIDDEN) != 0;
    return MMSFUNC_OK;
}

FileList::FileList(FW::WatchTrigger* trigger) : m_Dir(makeVDir(trigger)) {}

// Watching was started with this object as the receiver, so it is stopped before the entries go; a
// callback arriving later would look through deleted items.
FileList::~FileList() {
    if (m_Dir->isWatching()) (void)m_Dir->stopWatching();
    destroyItems();
}

// The extension is compared without regard to case, whereas names in the list are matched exactly.
bool FileList::isProjectFileName(const std::string& name) {
    const std::string extension = FILECACHE::VDir::getExtension(name.c_str());
    return strcasecmp(extension.c_str(), ProjectFile::EXTENSION) == 0 ||
           strcasecmp(extension.c_str(), ProjectFile::EXTENSION_KR) == 0;
}

// Resolves a handle to its entry, and is the check the other methods rely on. Index and name must
// both match: a handle for slot 3 named "a" gives null once slot 3 is empty or has been reused for
// "b". The pointer stays valid only until the slot is freed or the list is refreshed.
FileList::FileItem* FileList::lookUp(const ListItemHandle& handle) const {
    if (!handle.isValid() || handle.index() >= m_Items.size()) return nullptr;
    FileItem* entry = m_Items[handle.index()];
    if (entry == nullptr || entry->name != handle.fileName()) return nullptr;
    return entry;
}

// Exact, case-sensitive search that skips the null slots left by removed entries. INDEX_NONE means
// not found, so test for it before indexing m_Items.
unsigned int FileList::findByName(const std::string& name) const {
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] != nullptr && m_Items[i]->name == name) return i;
    return ListItemHandle::INDEX_NONE;
}

// Searches the directory as last scanned, not m_Items, so a file created since then is found only
// after rescan(). The entry belongs to m_Dir; do not keep the pointer across a scan.
const FILECACHE::VDirTreeItem* FileList::findEntry(const std::string& name) const {
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir)
        if (entry->name() == name) return entry;
    return nullptr;
}

bool FileList::isSameFileNameExistWithExt(const std::string& name) const {
    return findByName(name) != ListItemHandle::INDEX_NONE;
}

// Counts filled slots only. Capacity checks use this rather than m_Items.size(), because emptied
// slots can be taken again: slots A, null, C count as 2.
unsigned int FileList::itemNum() const {
    unsigned int n = 0;
    for (const FileItem* entry : m_Items)
        if (entry != nullptr) ++n;
    return n;
}

std::string FileList::getFullPath(const FileItem* entry) const {
    if (entry == nullptr) return std::string();
    return m_Dir->currentDir() + "/" + entry->name;
}

// Frees the entry only. If a slot in m_Items still points to it, clearing that slot is up to the
// caller.
kerr_t FileList::deleteItem(FileItem* entry) {
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    delete entry;
    return MMSFUNC_OK;
}

void FileList::destroyItems() {
    // Null slots need no test here, since deleting a null pointer does nothing.
    for (FileItem* entry : m_Items) delete entry;
    m_Items.clear();
}

void FileList::rescan() {
    (void)m_Dir->refresh();
    (void)m_Dir->sort(true);
}

// Takes ownership of the entry and fills the first empty slot, so the vector does not grow with
// each remove and add. Slots A, null, C give index 1; slots A, B give index 2 by appending.
// Capacity is not checked here; callers do that.
unsigned int FileList::addItem(FileItem* entry) {
    for (unsigned int i = 0; i < m_Items.size(); ++i)
        if (m_Items[i] == nullptr) {
            m_Items[i] = entry;
            return i;
        }
    m_Items.push_back(entry);
    return (unsigned int)m_Items.size() - 1;
}

// Builds a list entry from a directory entry without putting it into m_Items; the caller owns the
// result. Null stands both for an entry that is not to be shown and for a failure, and callers
// treat the two alike by leaving the entry out.
FileList::FileItem* FileList::makeItem(const FILECACHE::VDirTreeItem* entry) {
    if (entry == nullptr || m_Fields == nullptr) return nullptr;
    // Hidden entries are dropped before a project is created or read for them.
    if (entry->isHidden() && !m_ShowHidden) return nullptr;
    ItemType type = ITEM_OTHER;
    ProjectFile* project = nullptr;
    // The folder test goes first, so a folder whose name ends in a project extension is still
    // listed as a folder.
    if (entry->isDir()) {
        type = ITEM_FOLDER;
    } else if (isProjectFileName(entry->name())) {
        type = ITEM_PROJECT;
        project = new (std::nothrow) ProjectFile();
        if (project == nullptr) return nullptr;
        if (project->initialize(*m_Fields, m_Dir->currentDir().c_str()) < 0) {
            delete project;
            return nullptr;
        }
        // A file that cannot be read is still listed.
        (void)project->importFromFile(entry->name().c_str());
    }
    FileItem* item = new (std::nothrow) FileItem();
    if (item == nullptr) {
        delete project;
        return nullptr;
    }
    if (item->set(type, m_Dir->currentDir(), entry->name(), project) < 0) {
        // set() may fail before or after adopting the project. If the item holds it, deleting the
        // item frees it; deleting it here as well would free it twice.
        if (item->projectFile == nullptr) delete project;
        delete item;
        return nullptr;
    }
    return item;
}

// Hands correct() a test that answers true for a name already taken, either in the list or on
// disk. The name in except counts as free, which lets a project be saved over the one it replaces.
kerr_t FileList::correctFileName(std::string& name, const std::string& except) const {
    // A file the list does not show (a hidden one, or one past the capacity)
    // is never written over either.
    return ListFileName::correct(name, [this, &except](const std::string& n) {
        if (n == except) return false;
        std::string path;
        return isSameFileNameExistWithExt(n) ||
               (ListFileName::joinPath(path, m_Dir->currentDir(), n) == MMSFUNC_OK && exists(path));
    });
}

// ---- set-up ----

kerr_t FileList::initialize(const char* name, FieldCollection& fields, const char* directory, unsigned int capacity,
                            bool showHidden, ILibraryListObserver* observer) {
    // A null field collection cannot occur, as it comes by reference, so only the directory and
    // the capacity are checked. A capacity of 0 is refused.
    if (directory == nullptr || capacity == 0) return MMSFUNC_E_GENERAL;
    // Has to be set before refresh() below: makeItem() returns null without it, and the list would
    // come out empty.
    m_Fields = &fields;
    m_Capacity = capacity;
    m_Observer = observer;
    m_ShowHidden = showHidden;
    m_Dir->setName(name);
    if (m_Dir->setBasePath(directory, capacity + 100) < 0) return MMSFUNC_E_GENERAL;
    (void)m_Dir->sort(true);
    // The test keeps a repeated initialize() from starting a second watch. A watch that cannot be
    // started does not fail the set-up.
    if (!m_Dir->isWatching()) (void)m_Dir->startWatching(this, false);
    // Only reserves memory; the number of entries is limited by the checks against m_Capacity.
    m_Items.reserve(capacity);
    return refresh();
}

// ---- folders ----

std::string FileList::currentDir() const { return m_Fields != nullptr ? m_Dir->currentDir() : std::string(); }

// Moves the directory object only; this method does not itself rebuild m_Items, which still holds
// the entries made before the call.
kerr_t FileList::chDir(const char* directory, bool force) {
    return m_Dir->chDir(directory, force) < 0 ? MMSFUNC_E_GENERAL : MMSFUNC_OK;
}

// Creates the folder on disk but adds no entry itself; one appears through a directory callback or
// the next refresh(). The capacity is tested before the name, so a full list answers
// FILELIST_E_REFUSED even for a bad name.
kerr_t FileList::makeDir(const char* name) {
    if (itemNum() >= m_Capacity) return FILELIST_E_REFUSED;
    if (!isPlainName(name) || m_Dir->makeDir(name) < 0) return MMSFUNC_E_GENERAL;
    (void)flushStorage();
    return MMSFUNC_OK;
}

// Works by name on the folder itself and needs no listed entry or handle. The m_Items slot, if
// there is one, is not touched here.
kerr_t FileList::removeDir(const char* name, bool recursive) {
    if (!isPlainName(name) || m_Dir->remove(name, recursive) < 0) return MMSFUNC_E_GENERAL;
    (void)flushStorage();
    return MMSFUNC_OK;
}

// ---- projects ----

kerr_t FileList::saveProject(ListItemHandle* newHandle, const ListItemHandle* replace, const char* name,
                             const char* comment, const char* owner, volatile bool* abortFlag,
                             FILECACHE::IMBDFObserver* progress, unsigned int source, unsigned int tag) {
    if (name == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    std::string fileName = std::string(name) + "." + ProjectFile::EXTENSION;
    if (!isPlainName(fileName.c_str())) return MMSFUNC_E_GENERAL;
    // The project replaced goes only once the new one is saved, so that a
    // failing save keeps it; its slot and its name count as free meanwhile.
    const FileItem* replaced = replace != nullptr && replace->isValid() ? lookUp(*replace) : nullptr;
    // Copied because the replaced entry is deleted before the name is used for the last time. It
    // stays empty without a replacement, and then it matches no candidate, as those at least carry
    // the extension.
    const std::string replacedName = replaced != nullptr ? replaced->name : std::string();
    // With a capacity of 10 and 10 entries, a plain save is refused (10 >= 10), while one that
    // replaces an entry goes ahead (9 < 10).
    if (itemNum() - (replaced != nullptr ? 1u : 0u) >= m_Capacity) return FILELIST_E_REFUSED;
    if (correctFileName(fileName, replacedName) < 0) return MMSFUNC_E_GENERAL;
    (void)notifyLibraryAction(fileName.c_str(), ACTION_STORE_BEGIN, tag);
    // Allocated before pack() writes anything, so running out of memory for the entry cannot leave
    // a new file on disk without one.
    std::unique_ptr<FileItem> entry(new (std::nothrow) FileItem());
    std::unique_ptr<ProjectFile> project(new (std::nothrow) ProjectFile());
    if (entry == nullptr || project == nullptr || project->initialize(*m_Fields, m_Dir->currentDir().c_str()) < 0 ||
        project->pack(fileName.c_str(), comment, owner, abortFlag, progress, source, tag) < 0)
        return MMSFUNC_E_GENERAL;
    if (replaced != nullptr) {
        // When the names differ, the old project is a separate file and remove() deletes file and
        // entry. When they are equal, pack() has just written that very file, and remove() would
        // delete the new project.
        if (replacedName != fileName) {
            (void)remove(*replace);
        } else {
            // Written over in place: only the old entry goes.
            delete m_Items[replace->index()];
            // The slot is set to null rather than erased, so the indices in other handles stay
            // right and addItem() can use it again.
            m_Items[replace->index()] = nullptr;
        }
    }
    (void)flushStorage();
    // set() takes over the released project, and entry is still guarded by its unique_ptr, so a
    // failure here frees both. The file itself stays on disk.
    if (entry->set(ITEM_PROJECT, m_Dir->currentDir(), fileName, project.release()) < 0) return MMSFUNC_E_GENERAL;
    const unsigned int slot = addItem(entry.release());
    (void)m_LastFile.set(slot, fileName);
    if (newHandle != nullptr) (void)newHandle->set(slot, fileName);
    (void)notifyLibraryAction(fileName.c_str(), ACTION_STORE_END, tag);
    return MMSFUNC_OK;
}

// Saves into a given folder without touching m_Items: no capacity check, no search for a free
// name, no change to m_LastFile. The directory must be given, as there is no fallback to the
// current one.
kerr_t FileList::saveProject(const char* directory, const char* name, const char* comment, const char* owner,
                             volatile bool* abortFlag, FILECACHE::IMBDFObserver* progress, unsigned int source,
                             unsigned int tag) {
    if (name == nullptr || directory == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    const std::string fileName = std::string(name) + "." + ProjectFile::EXTENSION;
    if (!isPlainName(fileName.c_str())) return MMSFUNC_E_GENERAL;
    // Index 0 is only a filler, since the file has no slot here; the observer should go by the
    // name in this handle and not look the index up.
    ListItemHandle handle;
    (void)handle.set(0, fileName);
    if (m_Observer != nullptr) (void)m_Observer->onFileListOperated(this, handle, ACTION_STORE_BEGIN, tag);
    ProjectFile project;
    if (project.initialize(*m_Fields, directory) < 0 ||
        project.pack(fileName.c_str(), comment, owner, abortFlag, progress, source, tag) < 0)
        return MMSFUNC_E_GENERAL;
    (void)flushStorage();
    if (m_Observer != nullptr) (void)m_Observer->onFileListOperated(this, handle, ACTION_STORE_END, tag);
    return MMSFUNC_OK;
}

// Loads a listed project through the ProjectFile its entry already holds. The begin and end
// notifications are sent for folders and other files too, but those leave the result at
// MMSFUNC_E_GENERAL.
kerr_t FileList::load(const ListItemHandle& handle, volatile bool* abortFlag, const LoadItemSelector* loadSelector,
                      FILECACHE::IMBDFObserver* progress, unsigned int tag) {
    FileItem* entry = lookUp(handle);
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    const std::string name = entry->name;
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_BEGIN, tag);
    kerr_t rc = MMSFUNC_E_GENERAL;
    if (entry->type == ITEM_PROJECT && entry->projectFile != nullptr) {
        rc = entry->projectFile->unpack(name.c_str(), abortFlag, progress, loadSelector, tag);
        // Set only on success, so a failed or aborted load that reports an error leaves the
        // previous file as the last one.
        if (rc >= 0) m_LastFile = handle;
    }
    (void)notifyLibraryAction(name.c_str(), ACTION_RECALL_END, tag);
    return rc;
}

// Loads by name through a temporary ProjectFile, so the file need not be listed and m_LastFile is
// not changed. As in the save by directory, index 0 in the handle has no meaning.
kerr_t FileList::load(const char* directory, const char* name, volatile bool* abortFlag,
                      const LoadItemSelector* loadSelector, FILECACHE::IMBDFObserver* progress, unsigned int tag) {
    if (name == nullptr || m_Fields == nullptr) return MMSFUNC_E_GENERAL;
    ProjectFile project;
    (void)project.initialize(*m_Fields, directory != nullptr ? directory : m_Dir->currentDir().c_str());
    ListItemHandle handle;
    (void)handle.set(0, name);
    if (m_Observer != nullptr) (void)m_Observer->onFileListOperated(this, handle, ACTION_RECALL_BEGIN, tag);
    const kerr_t rc = project.unpack(name, abortFlag, progress, loadSelector, tag);
    if (m_Observer != nullptr) (void)m_Observer->onFileListOperated(this, handle, ACTION_RECALL_END, tag);
    return rc;
}

// Checks only that the handle names a project that can be edited, and changes nothing. The guarded
// list decides by this result whether to keep its mutex held.
kerr_t FileList::beginEditPrm(const ListItemHandle& handle) {
    const FileItem* entry = lookUp(handle);
    return entry != nullptr && entry->type == ITEM_PROJECT && entry->projectFile != nullptr ? MMSFUNC_OK
                                                                                            : MMSFUNC_E_GENERAL;
}

kerr_t FileList::endEditPrm(const ListItemHandle& handle, const char* newFileName) {
    FileItem* entry = lookUp(handle);
    if (entry == nullptr || entry->type != ITEM_PROJECT || entry->projectFile == nullptr) return MMSFUNC_E_GENERAL;
    // A null name is allowed and is passed on as it is; only a name that was given has to be a
    // plain one.
    if (newFileName != nullptr && !isPlainName(newFileName)) return MMSFUNC_E_GENERAL;
    if (entry->projectFile->flushToFile(newFileName, 0) < 0) return MMSFUNC_E_GENERAL;
    (void)flushStorage();
    return MMSFUNC_OK;
}

kerr_t FileList::setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                            unsigned int indexCount, const KVariant& value, unsigned int source) {
    // The address is checked before the handle. An unknown handle returns without a notification,
    // as there is no entry to report.
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    FileItem* entry = lookUp(handle);
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    kerr_t rc = MMSFUNC_E_GENERAL;
    if (entry->type == ITEM_PROJECT && entry->projectFile != nullptr)
        rc = entry->projectFile->setInfoPrm(address, indices, indexCount, value, source);
    (void)notifyLibraryAction(entry->name.c_str(), ACTION_MODIFIED, 0);
    return rc;
}

kerr_t FileList::setInfoStringPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                  unsigned int indexCount, const char* text, unsigned int source) {
    const std::string t = text != nullptr ? text : "";
    KVariant value;
    (void)value.setString(t.c_str(), (unsigned int)t.size() + 1);
    return setInfoPrm(handle, address, indices, indexCount, value, source);
}

// ---- entries ----

kerr_t FileList::setAttribute(const ListItemHandle& handle, bool readOnly, bool hidden) {
    FileItem* entry = lookUp(handle);
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    uint32_t attribute = (readOnly ? FSW_A_READONLY : 0u) | (hidden ? FSW_A_HIDDEN : 0u);
    // A folder keeps the right to be entered.
    if (entry->type == ITEM_FOLDER) attribute |= FSW_A_DIRECTORY;
    if (fsw_setAttribute(attribute, getFullPath(entry).c_str()) != FSW_OK) return MMSFUNC_E_GENERAL;
    // The cached flags change only after the file system has accepted them, because getAttribute()
    // answers from the cache.
    entry->readOnly = readOnly;
    entry->hidden = hidden;
    (void)notifyLibraryAction(handle.fileName().c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

kerr_t FileList::getAttribute(const ListItemHandle& handle, bool& readOnly, bool& hidden) const {
    // Cleared first, so both outputs are defined even when the handle is not found.
    readOnly = hidden = false;
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    readOnly = entry->readOnly;
    hidden = entry->hidden;
    return MMSFUNC_OK;
}

// Brings a file into the current folder from another one, or duplicates it in place. From another
// folder it keeps its name and replaces a file of that name; within the folder a copy gets a free
// name, and a move is refused because source and target would be the same file.
kerr_t FileList::copy(const char* directory, const char* name, ListItemHandle& newHandle, bool move) {
    if (!isPlainName(name)) return MMSFUNC_E_GENERAL;
    const std::string from = directory != nullptr ? directory : m_Dir->currentDir();
    // Compares the resolved paths, as "data" and "./data" differ as text but are one folder.
    const bool sameFolder = resolved(from) == resolved(m_Dir->currentDir());
    std::string target = name;
    if (!move) {
        if (itemNum() >= m_Capacity) return FILELIST_E_REFUSED;
        // Nothing is excepted here, so the source's own name counts as taken and the copy ends up
        // beside it.
        if (sameFolder && correctFileName(target, std::string()) < 0) return MMSFUNC_E_GENERAL;
    } else if (sameFolder) {
        return MMSFUNC_E_GENERAL;
    }
    std::string source, destination;
    if (ListFileName::joinPath(source, from, name) < 0 ||
        ListFileName::joinPath(destination, m_Dir->currentDir(), target) < 0)
        return MMSFUNC_E_GENERAL;
    // The copy replaces a file of the target name only when complete; its
    // entry goes only then.
    if (fsw_copy(source.c_str(), destination.c_str()) != FSW_OK) return MMSFUNC_E_GENERAL;
    // The source goes only after the copy has succeeded. If it cannot be removed, the call still
    // succeeds and both files remain.
    if (move) (void)fsw_removeFile(source.c_str());
    // The old entry describes the content that was just overwritten, so it is dropped and a new
    // one is built from the file.
    const unsigned int replaced = findByName(target);
    if (replaced != ListItemHandle::INDEX_NONE) {
        delete m_Items[replaced];
        m_Items[replaced] = nullptr;
    }
    (void)flushStorage();
    // Must come before findEntry(), which sees only what the last scan found; the new file would
    // otherwise be missed.
    rescan();
    // If no entry is made, for instance for a hidden file while those are not shown, newHandle is
    // left as the caller passed it and the call still returns MMSFUNC_OK.
    if (FileItem* entry = makeItem(findEntry(target))) {
        const unsigned int slot = addItem(entry);
        (void)newHandle.set(slot, target);
    }
    (void)notifyLibraryAction(target.c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

kerr_t FileList::rename(const ListItemHandle& handle, const char* newName, ListItemHandle& newHandle) {
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr || isDotEntry(entry->name) || !isPlainName(newName)) return MMSFUNC_E_GENERAL;
    std::string target;
    // A rename never takes another file's place.
    if (ListFileName::joinPath(target, m_Dir->currentDir(), newName) < 0 || exists(target)) return MMSFUNC_E_GENERAL;
    // Looked up by exact name: the folder's own lookup takes names as
    // patterns.
    FILECACHE::VDirTreeItem* dirEntry = nullptr;
    for (FILECACHE::VDirTreeItem* e : *m_Dir)
        if (e->name() == entry->name) dirEntry = e;
    if (dirEntry == nullptr || dirEntry->rename(newName) < 0) return MMSFUNC_E_GENERAL;
    (void)newHandle.set(handle.index(), newName);
    (void)notifyLibraryAction(handle.fileName().c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

// Deletes the file or folder first and the entry only if that worked, so a failure leaves the list
// as it was. A project goes through its ProjectFile; without one the result stays at failure.
kerr_t FileList::remove(const ListItemHandle& handle) {
    FileItem* entry = lookUp(handle);
    // The dot entries stand for this folder and the one above it.
    if (entry == nullptr || isDotEntry(entry->name)) return MMSFUNC_E_GENERAL;
    std::string path;
    if (ListFileName::joinPath(path, m_Dir->currentDir(), entry->name) < 0) return MMSFUNC_E_GENERAL;
    kerr_t rc = MMSFUNC_E_GENERAL;
    if (entry->type == ITEM_FOLDER) rc = fsw_removeDir(path.c_str(), true);
    else if (entry->type == ITEM_PROJECT) rc = entry->projectFile != nullptr ? entry->projectFile->removeFile() : rc;
    else rc = fsw_removeFile(path.c_str());
    if (rc < 0) return MMSFUNC_E_GENERAL;
    (void)flushStorage();
    delete entry;
    m_Items[handle.index()] = nullptr;
    (void)notifyLibraryAction(handle.fileName().c_str(), ACTION_LIST_CHANGED, 0);
    return MMSFUNC_OK;
}

// ITEM_OTHER is also the answer for a handle that matches nothing, so it does not prove that the
// entry exists.
IFileList::ItemType FileList::itemType(const ListItemHandle& handle) const {
    const FileItem* entry = lookUp(handle);
    return entry != nullptr ? entry->type : ITEM_OTHER;
}

std::string FileList::fileName(const ListItemHandle& handle) const {
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr) return std::string();
    // For a project the ProjectFile is asked for the name rather than the entry.
    return entry->projectFile != nullptr ? entry->projectFile->fileName() : entry->name;
}

// Returns the stored stamp as it is, or converted from UTC to local time. On an unknown handle out
// is not written.
kerr_t FileList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& out, bool local) const {
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr) return MMSFUNC_E_GENERAL;
    out = entry->timeStamp;
    if (!local) return MMSFUNC_OK;
    // Corrected before the conversion so that it starts from fields within range, and again
    // afterwards because the converted fields are taken over as they come. If the conversion
    // fails, out keeps the corrected UTC time.
    correctStamp(out);
    fsw_DateTime utc = {out.year, out.month, out.day, out.hour, out.minute, out.second};
    fsw_DateTime converted = utc;
    if (oswrap_UTCtoLocalTime(&converted, &utc) >= 0)
        out = {converted.year, converted.month, converted.day, converted.hour, converted.minute, converted.second};
    correctStamp(out);
    return MMSFUNC_OK;
}

kerr_t FileList::getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                            unsigned int indexCount, KVariant& value, unsigned int source) const {
    if (address == nullptr) return MMSFUNC_E_GENERAL;
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr || entry->type != ITEM_PROJECT || entry->projectFile == nullptr) return MMSFUNC_E_GENERAL;
    return entry->projectFile->getInfoPrm(address, indices, indexCount, value, source);
}

// Not a pure query: clear is passed on to the project, which is why this method is not const.
// Entries without a project are reported as not dirty.
bool FileList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    FileItem* entry = lookUp(handle);
    return entry != nullptr && entry->projectFile != nullptr && entry->projectFile->isDirty(option, clear);
}

// Folders are valid as soon as they are listed, projects only if their ProjectFile says so, and
// other files not at all.
bool FileList::isValid(const ListItemHandle& handle) const {
    const FileItem* entry = lookUp(handle);
    if (entry == nullptr) return false;
    if (entry->type == ITEM_FOLDER) return true;
    return entry->type == ITEM_PROJECT && entry->projectFile != nullptr && entry->projectFile->isValid();
}

// The index is a slot number, not a count of filled entries. A caller walking the slots has to
// expect a default handle at a gap and go on past it.
ListItemHandle FileList::item(unsigned int index) const {
    ListItemHandle handle;
    if (index < m_Items.size() && m_Items[index] != nullptr) (void)handle.set(index, m_Items[index]->name);
    return handle;
}

ListItemHandle FileList::item(const char* name) const {
    ListItemHandle handle;
    if (name == nullptr) return handle;
    const unsigned int slot = findByName(name);
    if (slot != ListItemHandle::INDEX_NONE) (void)handle.set(slot, name);
    return handle;
}

// Rebuilds the list in the sorted order of the directory and without gaps. Slots are numbered
// anew, so a handle from before works only if the same name lands on the same index; callers
// should fetch new ones.
kerr_t FileList::refresh() {
    rescan();
    destroyItems();
    for (const FILECACHE::VDirTreeItem* entry : *m_Dir) {
        // Entries that makeItem() leaves out do not use up capacity, as only the pushed ones are
        // counted.
        if (m_Items.size() >= m_Capacity) break;
        if (FileItem* made = makeItem(entry)) m_Items.push_back(made);
    }
    return MMSFUNC_OK;
}

kerr_t FileList::cyclicCheck(unsigned int) {
    (void)m_Dir->checkModification();
    return MMSFUNC_OK;
}

// ---- directory changes and notifications ----

void FileList::onDirStatusChanged(ChangeReason reason, const char* name) { (void)dirStatusChanged(reason, name); }

// Applies one directory change to m_Items. Unknown names are tolerated, since a change made by
// this class may have updated the list before its callback arrives.
kerr_t FileList::dirStatusChanged(ChangeReason reason, const char* name) {
    const std::string n = name != nullptr ? name : "";
    const unsigned int slot = name != nullptr ? findByName(n) : ListItemHandle::INDEX_NONE;
    FileItem* entry = slot != ListItemHandle::INDEX_NONE ? m_Items[slot] : nullptr;
    switch ((unsigned int)reason) {
    case 1: {
        // A name already listed, such as one just added by saveProject() or copy(), is read again
        // instead of being entered a second time.
        if (entry != nullptr) {
            if (entry->projectFile != nullptr) (void)entry->projectFile->importFromFile(n.c_str());
            (void)notifyLibraryAction(n.c_str(), ACTION_LIST_CHANGED, 0);
            return MMSFUNC_OK;
        }
        // A full list ignores the new file without reporting an error; it can appear at a later
        // refresh() once there is room.
        if (itemNum() >= m_Capacity) return MMSFUNC_OK;
        FileItem* made = makeItem(findEntry(n));
        if (made == nullptr) return MMSFUNC_OK;
        m_Items.push_back(made);
        (void)notifyLibraryAction(n.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    }
    case 2:
        // After remove() the entry is already gone, so the callback for the same file ends here
        // and does not notify twice.
        if (entry == nullptr) return MMSFUNC_OK;
        delete entry;
        m_Items[slot] = nullptr;
        (void)notifyLibraryAction(n.c_str(), ACTION_LIST_CHANGED, 0);
        return MMSFUNC_OK;
    case 3:
        if (entry == nullptr) return MMSFUNC_OK;
        if (entry->projectFile != nullptr) (void)entry->projectFile->importFromFile(n.c_str());
        (void)notifyLibraryAction(n.c_str(), ACTION_MODIFIED, 0);
        return MMSFUNC_OK;
    case 4:
    // These two reasons are passed on as a reload, without a file name, so the observer gets a
    // default handle.
    case 5:
        (void)notifyLibraryAction(nullptr, ACTION_LIST_RELOADED, 0);
        return MMSFUNC_OK;
    default:
        (void)klib_cfg_dbgbrk("lib/MMSFunc/mmsf_FileList", 1269);
        return MMSFUNC_OK;
    }
}

// Sends an action to the observer with a handle looked up by name at this moment. A name not
// listed gives a default handle: after remove() the entry is already gone, while ACTION_STORE_END
// is sent after the new entry is in place and so carries its slot. The observer's result is
// ignored.
kerr_t FileList::notifyLibraryAction(const char* fileName, LIBRARY_ACTION action, unsigned int tag) {
    if (m_Observer == nullptr) return MMSFUNC_OK;
    ListItemHandle handle;
    if (action <= ACTION_STORE_END && fileName != nullptr) {
        const unsigned int slot = findByName(fileName);
        if (slot != ListItemHandle::INDEX_NONE) (void)handle.set(slot, fileName);
    }
    (void)m_Observer->onFileListOperated(this, handle, action, tag);
    return MMSFUNC_OK;
}

// ---- the guarded list ----

ExclusiveFileList::~ExclusiveFileList() {
    // A list handed in from outside stays with its owner. The trigger is non-null only if it was
    // not passed to a list.
    if (m_Owned) delete m_List;
    delete m_Trigger;
}

// Wraps an existing list without taking ownership, so that list has to outlive this object or at
// least its last use. The list's own observer is left as it is. Only one list can be set; a second
// call is refused.
kerr_t ExclusiveFileList::initialize(FileList* list, RecursiveMutex& mutex) {
    if (list == nullptr) return FILELIST_E_REFUSED;
    if (m_List != nullptr) return FILELIST_E_NO_LIST;
    m_Mutex = &mutex;
    m_List = list;
    m_Owned = false;
    return MMSFUNC_OK;
}

kerr_t ExclusiveFileList::initialize(const char* name, RecursiveMutex& mutex, FieldCollection& fields,
                                     const char* directory, unsigned int capacity, bool showHidden,
                                     ILibraryListObserver* observer) {
    if (m_List != nullptr) return FILELIST_E_NO_LIST;
    m_Mutex = &mutex;
    FileList* list = new (std::nothrow) FileList(m_Trigger);
    if (list == nullptr) return FILELIST_E_NO_MEMORY;
    // The trigger now goes with the new list; clearing the pointer keeps the destructor from
    // deleting it too. If the set-up below fails, a later attempt therefore builds its list
    // without a trigger.
    m_Trigger = nullptr;
    ListHold hold(m_Mutex);
    // This object becomes the list's observer so that it can pass notifications on under its own
    // identity.
    if (list->initialize(name, fields, directory, capacity, showHidden, this) < 0) {
        delete list;
        return FILELIST_E_LIST_INIT;
    }
    // Set only after the set-up succeeded, so the other methods keep answering with their failure
    // value until then, and initialize() may be tried again.
    m_List = list;
    m_Owned = true;
    m_OuterObserver = observer;
    return MMSFUNC_OK;
}

// Lets a caller hold the mutex over several calls, for example to fetch a handle and use it before
// another thread changes the list. Each successful begin needs its own endMutex().
kerr_t ExclusiveFileList::beginMutex() const { return m_Mutex != nullptr ? m_Mutex->begin() : MMSFUNC_E_GENERAL; }

kerr_t ExclusiveFileList::endMutex() const { return m_Mutex != nullptr ? m_Mutex->end() : MMSFUNC_E_GENERAL; }

// Forms the whole body of a forwarding method: give up without a list or when the mutex cannot be
// taken, otherwise call the method of the same name. The hold is a local object, so it is released
// only after the return value has been built. It must be the last thing in a function, as it
// declares a variable and returns.
#define GUARDED(fail, call)                  \
    if (m_List == nullptr) return fail;      \
    ListHold hold(m_Mutex);                      \
    if (hold.failed()) return fail;          \
    return m_List->call

std::string ExclusiveFileList::currentDir() const { GUARDED(std::string(), currentDir()); }
kerr_t ExclusiveFileList::chDir(const char* directory, bool force) {
    GUARDED(FILELIST_E_NO_LIST, chDir(directory, force));
}
kerr_t ExclusiveFileList::makeDir(const char* name) { GUARDED(FILELIST_E_NO_LIST, makeDir(name)); }
kerr_t ExclusiveFileList::removeDir(const char* name, bool recursive) {
    GUARDED(FILELIST_E_NO_LIST, removeDir(name, recursive));
}
kerr_t ExclusiveFileList::saveProject(ListItemHandle* newHandle, const ListItemHandle* replace, const char* name,
                                      const char* comment, const char* owner, volatile bool* abortFlag,
                                      FILECACHE::IMBDFObserver* progress, unsigned int source, unsigned int tag) {
    GUARDED(FILELIST_E_NO_LIST,
            saveProject(newHandle, replace, name, comment, owner, abortFlag, progress, source, tag));
}
kerr_t ExclusiveFileList::saveProject(const char* directory, const char* name, const char* comment,
                                      const char* owner, volatile bool* abortFlag, FILECACHE::IMBDFObserver* progress,
                                      unsigned int source, unsigned int tag) {
    GUARDED(FILELIST_E_NO_LIST, saveProject(directory, name, comment, owner, abortFlag, progress, source, tag));
}
kerr_t ExclusiveFileList::load(const ListItemHandle& handle, volatile bool* abortFlag,
                               const LoadItemSelector* loadSelector, FILECACHE::IMBDFObserver* progress,
                               unsigned int tag) {
    GUARDED(FILELIST_E_NO_LIST, load(handle, abortFlag, loadSelector, progress, tag));
}
kerr_t ExclusiveFileList::load(const char* directory, const char* name, volatile bool* abortFlag,
                               const LoadItemSelector* loadSelector, FILECACHE::IMBDFObserver* progress,
                               unsigned int tag) {
    GUARDED(FILELIST_E_NO_LIST, load(directory, name, abortFlag, loadSelector, progress, tag));
}

// Written out instead of using GUARDED because the hold has to outlast the call on success. keep()
// leaves the mutex taken, which shuts other threads out until endEditPrm(); on failure the hold
// ends here and endEditPrm() must not be called.
kerr_t ExclusiveFileList::beginEditPrm(const ListItemHandle& handle) {
    if (m_List == nullptr) return FILELIST_E_NO_LIST;
    ListHold hold(m_Mutex);
    if (hold.failed()) return FILELIST_E_NO_LIST;
    const kerr_t rc = m_List->beginEditPrm(handle);
    if (rc >= 0) hold.keep();
    return rc;
}

kerr_t ExclusiveFileList::endEditPrm(const ListItemHandle& handle, const char* newFileName) {
    if (m_List == nullptr) return FILELIST_E_NO_LIST;
    kerr_t rc = MMSFUNC_OK;
    {
        ListHold hold(m_Mutex);
        if (hold.failed()) return FILELIST_E_NO_LIST;
        rc = m_List->endEditPrm(handle, newFileName);
    }
    // The hold of beginEditPrm; a caller without one is told so by the
    // mutex and keeps nothing.
    if (m_Mutex != nullptr) (void)m_Mutex->end();
    return rc;
}

kerr_t ExclusiveFileList::setInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                     unsigned int indexCount, const KVariant& value, unsigned int source) {
    GUARDED(FILELIST_E_NO_LIST, setInfoPrm(handle, address, indices, indexCount, value, source));
}
kerr_t ExclusiveFileList::setInfoStringPrm(const ListItemHandle& handle, const char* address,
                                           const unsigned int* indices, unsigned int indexCount, const char* text,
                                           unsigned int source) {
    GUARDED(FILELIST_E_NO_LIST, setInfoStringPrm(handle, address, indices, indexCount, text, source));
}
kerr_t ExclusiveFileList::setAttribute(const ListItemHandle& handle, bool readOnly, bool hidden) {
    GUARDED(FILELIST_E_NO_LIST, setAttribute(handle, readOnly, hidden));
}
kerr_t ExclusiveFileList::getAttribute(const ListItemHandle& handle, bool& readOnly, bool& hidden) const {
    GUARDED(FILELIST_E_NO_LIST, getAttribute(handle, readOnly, hidden));
}
kerr_t ExclusiveFileList::copy(const char* directory, const char* name, ListItemHandle& newHandle, bool move) {
    GUARDED(FILELIST_E_NO_LIST, copy(directory, name, newHandle, move));
}
kerr_t ExclusiveFileList::rename(const ListItemHandle& handle, const char* newName, ListItemHandle& newHandle) {
    GUARDED(FILELIST_E_NO_LIST, rename(handle, newName, newHandle));
}
kerr_t ExclusiveFileList::remove(const ListItemHandle& handle) { GUARDED(FILELIST_E_NO_LIST, remove(handle)); }
IFileList::ItemType ExclusiveFileList::itemType(const ListItemHandle& handle) const {
    GUARDED(ITEM_OTHER, itemType(handle));
}
std::string ExclusiveFileList::fileName(const ListItemHandle& handle) const {
    GUARDED(std::string(), fileName(handle));
}
kerr_t ExclusiveFileList::dateTime(const ListItemHandle& handle, FILECACHE::FileAccessor::DateTime& out,
                                   bool local) const {
    GUARDED(FILELIST_E_NO_LIST, dateTime(handle, out, local));
}
kerr_t ExclusiveFileList::getInfoPrm(const ListItemHandle& handle, const char* address, const unsigned int* indices,
                                     unsigned int indexCount, KVariant& value, unsigned int source) const {
    GUARDED(FILELIST_E_NO_LIST, getInfoPrm(handle, address, indices, indexCount, value, source));
}
bool ExclusiveFileList::isDirty(const ListItemHandle& handle, unsigned int option, bool clear) {
    GUARDED(false, isDirty(handle, option, clear));
}
bool ExclusiveFileList::isValid(const ListItemHandle& handle) const { GUARDED(false, isValid(handle)); }
ListItemHandle ExclusiveFileList::item(unsigned int index) const { GUARDED(ListItemHandle(), item(index)); }
ListItemHandle ExclusiveFileList::item(const char* name) const { GUARDED(ListItemHandle(), item(name)); }
unsigned int ExclusiveFileList::size() const { GUARDED(0u, size()); }
ListItemHandle ExclusiveFileList::lastFileItem() const { GUARDED(ListItemHandle(), lastFileItem()); }
kerr_t ExclusiveFileList::refresh() { GUARDED(FILELIST_E_NO_LIST, refresh()); }
kerr_t ExclusiveFileList::cyclicCheck(unsigned int option) { GUARDED(FILELIST_E_NO_LIST, cyclicCheck(option)); }

#undef GUARDED

// Replaces the sender by this object, so an observer that calls back through it goes through the
// mutex and not to the inner list directly. The handle is passed on unchanged, as both use the
// same slots.
kerr_t ExclusiveFileList::onFileListOperated(IFileList*, const ListItemHandle& handle, LIBRARY_ACTION action,
                                             unsigned int tag) {
    if (m_OuterObserver == nullptr) return MMSFUNC_OK;
    return m_OuterObserver->onFileListOperated(this, handle, action, tag);
}

// Required by the observer interface; scene and library lists are not served here, so these calls
// are accepted and not forwarded.
kerr_t ExclusiveFileList::onSceneListOperated(ISceneList*, const ListItemHandle&, LIBRARY_ACTION, unsigned int) {
    return MMSFUNC_OK;
}

kerr_t ExclusiveFileList::onLibraryListOperated(ILibraryList*, const ListItemHandle&, LIBRARY_ACTION,
                                                unsigned int) {
    return MMSFUNC_OK;
}

}  // namespace MMSFUNC
