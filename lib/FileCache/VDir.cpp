#include "FileCache/VDir.h"

#include <stdio.h>
#include <string.h>

#include <new>
#include <vector>

#include "FileCache/fcache_heap.h"
#include "FileCache/fcache_status.h"
#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace FILECACHE {

namespace {

// An empty folder text is the current folder, never the root.
std::string listingPath(const std::string& dir) { return dir.empty() ? "." : dir; }

bool isDotEntry(const std::string& name) { return name == "." || name == ".."; }

// Byte order as unsigned bytes, a prefix first.
int compareBytes(const std::string& a, const std::string& b) { return a.compare(b); }

bool lessItem(const VDirTreeItem* a, const VDirTreeItem* b) {
    if (a->itemType() == VDirTreeItem::ITEM_NONE || b->itemType() == VDirTreeItem::ITEM_NONE)
        return false;
    if (a->isFile() && b->isFile()) {
        const int base = compareBytes(a->nameWithoutExtension(), b->nameWithoutExtension());
        if (base != 0) return base < 0;
    }
    return compareBytes(a->name(), b->name()) < 0;
}

// The first item from from (or after it) of the mode whose name matches;
// end when there is none. One body for the list's two iterator kinds.
template <typename Iterator>
Iterator findIn(Iterator from, Iterator end, unsigned mode, const char* pattern, bool inclusive) {
    if (from == end || pattern == nullptr) return end;
    Iterator it = from;
    if (!inclusive) ++it;
    for (; it != end; ++it)
        if (VDir::findModeCheck(*it, mode) && VDir::wildCardMatching((*it)->name().c_str(), pattern))
            return it;
    return end;
}

}  // namespace

VDir::VDir(bool listDotEntries) : m_listDotEntries(listDotEntries) {}

VDir::VDir(bool listDotEntries, FW::WatchTrigger* trigger)
    : m_listDotEntries(listDotEntries), m_watcher(trigger) {}

VDir::~VDir() {
    if (isWatching()) (void)stopWatching();
    (void)clearAllEntry();
}

// ---- paths ----

std::string VDir::formatPath(const std::string& path) {
    std::vector<std::string> parts;
    (void)splitString(parts, path, "/");
    const bool absolute = !path.empty() && path[0] == '/';
    std::string out;
    for (const std::string& p : parts) {
        if (p.empty() || p == ".") continue;
        if (absolute || !out.empty()) out.push_back('/');
        out += p;
    }
    return out;
}

kerr_t VDir::setBasePath(const char* path, unsigned count) {
    if (count == 0) return FCACHE_E_GENERAL;
    m_basePath = formatPath(path ? path : "");
    m_itemLimit = count + 2;
    (void)fsw_makeDir(listingPath(m_basePath).c_str());
    return chDir(nullptr, true);
}

kerr_t VDir::chDir(const char* target, bool force) {
    const std::string t = target ? target : "";
    std::string next;
    if (t.empty()) {
        next = m_basePath;
    } else if (t == ".") {
        next = m_currentDir;
    } else if (t == "..") {
        if (m_currentDir == m_basePath) return FCACHE_E_GENERAL;
        const std::string::size_type slash = m_currentDir.rfind('/');
        if (slash == std::string::npos) return FCACHE_E_GENERAL;
        next = m_currentDir.substr(0, slash);
    } else {
        const bool fromBase = t[0] == '/';
        const std::string::size_type start = t.find_first_not_of('/');
        const std::string rel = start == std::string::npos ? "" : formatPath(t.substr(start));
        const std::string from = fromBase ? m_basePath : m_currentDir;
        if (!rel.empty()) {
            // Checked from the base, so that the view cannot be left through
            // ".." parts or a link.
            std::string below;
            if (!fromBase && m_currentDir != m_basePath)
                below = m_basePath.empty() ? m_currentDir : m_currentDir.substr(m_basePath.size() + 1);
            const std::string fromTheBase = below.empty() ? rel : below + "/" + rel;
            if (!VDirTreeItem::staysInFolder(m_basePath, fromTheBase)) return FCACHE_E_GENERAL;
        }
        next = rel.empty() ? from : VDirTreeItem::joinName(from, rel);
    }
    next = formatPath(next);
    if (!FileAccessor::isDir(listingPath(next).c_str())) return FCACHE_E_GENERAL;
    if (!force && next == m_currentDir) return FCACHE_OK;

    const bool wasWatching = isWatching();
    IVDirTreeCallback* callback = m_callback;
    if (wasWatching) (void)stopWatching();
    m_currentDir = next;
    // The new folder's watch takes its snapshot before the listing.
    if (wasWatching)
        (void)startWatching(callback, true);
    else
        (void)refresh();
    if (m_callback) m_callback->onDirStatusChanged(IVDirTreeCallback::REASON_DIR_CHANGED, nullptr);
    return FCACHE_OK;
}

// ---- the list ----

kerr_t VDir::refresh() {
    (void)clearAllEntry();
    m_danglingFound.clear();
    fsw_DirHandle listing = nullptr;
    if (KLIB_FAILED(fsw_openDir(&listing, listingPath(m_currentDir).c_str()))) {
        K_LOG("[E] VDir::refresh - cannot open a directory!\n");
        return FCACHE_E_GENERAL;
    }
    kerr_t result = FCACHE_OK;
    for (;;) {
        uint32_t size = 0;
        kerr_t rc = fsw_readDirSize(listing, &size);
        if (rc == FSW_E_NOENT) break;
        if (KLIB_FAILED(rc) || size == 0) {
            K_LOG("[E] VDir::refresh - cannot get a directory entry size!\n");
            result = FCACHE_E_GENERAL;
            break;
        }
        char* name = static_cast<char*>(fcache_allocate(size, "VDirEntry"));
        if (name == nullptr) {
            K_LOG("[E] VDir::refresh - cannot read a directory entry!\n");
            result = FCACHE_E_GENERAL;
            break;
        }
        rc = fsw_readDir(listing, name, size);
        if (rc == FSW_E_NOENT) {
            fcache_free(name);
            break;
        }
        if (KLIB_FAILED(rc)) {
            K_LOG("[E] VDir::refresh - cannot read a directory entry!\n");
            fcache_free(name);
            result = FCACHE_E_GENERAL;
            break;
        }
        // An entry removed since the folder was read is left out; the rest
        // of the folder is still listed.
        const bool listed = findByName(name) != m_items.end();
        const kerr_t entry = listed ? FCACHE_OK : listEntry(name);
        fcache_free(name);
        if (KLIB_FAILED(entry) && entry != FSW_E_NOENT) {
            result = FCACHE_E_GENERAL;
            break;
        }
    }
    // A link mended since is said again should it dangle again.
    if (KLIB_SUCCEEDED(result) && m_danglingDir == m_currentDir) m_danglingLinks.swap(m_danglingFound);
    m_danglingFound.clear();
    if (KLIB_FAILED(fsw_closeDir(listing))) {
        K_LOG("[E] VDir::refresh - cannot close a directory!\n");
        return FCACHE_E_GENERAL;
    }
    onRefreshed();
    return result;
}

kerr_t VDir::makeItem(const char* name, VDirTreeItem::ItemType type, bool checkName, bool make) {
    const bool file = type == VDirTreeItem::ITEM_FILE;
    if (name == nullptr) return FCACHE_E_GENERAL;
    if (m_items.size() >= m_itemLimit) {
        if (file) K_LOG("[E] VDir::makeFile - too many files and directories!\n");
        else K_LOG("[E] VDir::makeDir - too many files and directories!\n");
        return FCACHE_E_GENERAL;
    }
    for (const VDirTreeItem* item : m_items)
        if (item->itemType() == type && wildCardMatching(item->name().c_str(), name))
            return FCACHE_OK;
    // A name handed in must stay inside the current directory; names from
    // the listing are single entries ("." and ".." included) anyway.
    const std::string n = name;
    if (checkName ? !((!file && isDotEntry(n)) || VDirTreeItem::staysInFolder(m_currentDir, n))
                  : n.find('/') != std::string::npos)
        return FCACHE_E_GENERAL;
    VDirTreeItem* item = new (std::nothrow) VDirTreeItem();
    if (item == nullptr) {
        if (file) K_LOG("[E] VDir::makeFile - cannot create new file!\n");
        else K_LOG("[E] VDir::makeDir - cannot create new directory!\n");
        return FCACHE_E_GENERAL;
    }
    if (make) (void)item->initialize(m_currentDir.c_str(), type, name);
    else (void)item->bind(m_currentDir.c_str(), type, name);
    m_items.push_back(item);
    // A listing made while watching may hold an entry the watch has not seen
    // yet: should it go before the watch looks, its removal is reported all
    // the same, and the item does not stay.
    if (isWatching() && n.find('/') == std::string::npos) m_watcher.listed(m_watchId, n);
    return FCACHE_OK;
}

kerr_t VDir::makeFile(const char* name) {
    return makeItem(name, VDirTreeItem::ITEM_FILE, true, true);
}

kerr_t VDir::makeDir(const char* name) {
    return makeItem(name, VDirTreeItem::ITEM_DIRECTORY, true, true);
}

kerr_t VDir::listEntry(const char* name) {
    if (name == nullptr) return FCACHE_E_GENERAL;
    if (!m_listDotEntries && isDotEntry(name)) return FCACHE_OK;
    const std::string path = VDirTreeItem::joinName(m_currentDir, name);
    bool readOnly, hidden, executable, dir;
    const kerr_t rc = FileAccessor::getAttribute(path.c_str(), readOnly, hidden, executable, dir);
    if (KLIB_FAILED(rc)) {
        if (rc != FSW_E_NOENT) return FCACHE_E_GENERAL;
        noteDanglingLink(name, path);
        return FSW_E_NOENT;
    }
    return makeItem(name, dir ? VDirTreeItem::ITEM_DIRECTORY : VDirTreeItem::ITEM_FILE, false, false);
}

void VDir::noteDanglingLink(const char* name, const std::string& path) {
    // The attributes follow a link: the entry itself may still be there.
    bool link = false;
    if (KLIB_FAILED(fsw_isSymLink(path.c_str(), &link)) || !link) return;
    if (m_danglingDir != m_currentDir) {
        m_danglingDir = m_currentDir;
        m_danglingLinks.clear();
        m_danglingFound.clear();
    }
    m_danglingFound.insert(name);
    if (!m_danglingLinks.insert(name).second) return;
    K_LOG("[W] VDir - a symbolic link whose target is gone is not listed: \"%s\" in \"%s\"\n",
          KLIB::LogText(name).c_str(), KLIB::LogText(listingPath(m_currentDir).c_str()).c_str());
}

kerr_t VDir::addEntry(const char* name) {
    return KLIB_FAILED(listEntry(name)) ? FCACHE_E_GENERAL : FCACHE_OK;
}

void VDir::destroyItem(VDirTreeItem* item) {
    if (item->isOpened()) (void)item->close();
    delete item;
}

VDir::iterator VDir::findByName(const char* name) {
    for (iterator it = m_items.begin(); it != m_items.end(); ++it)
        if (wildCardMatching((*it)->name().c_str(), name)) return it;
    return m_items.end();
}

kerr_t VDir::deleteEntry(const char* name) {
    // A link that dangled and is gone now: one made again is said again.
    if (name != nullptr && m_danglingDir == m_currentDir) m_danglingLinks.erase(name);
    const iterator it = findByName(name);
    if (it == m_items.end()) return FCACHE_E_GENERAL;
    destroyItem(*it);
    m_items.erase(it);
    return FCACHE_OK;
}

kerr_t VDir::clearAllEntry() {
    for (VDirTreeItem* item : m_items) destroyItem(item);
    m_items.clear();
    return FCACHE_OK;
}

kerr_t VDir::remove(const char* name, bool recursive) {
    // The dot entries are the current folder and its parent: removing them
    // would take the folder the view stands in, or everything beside it.
    iterator it = m_items.begin();
    for (; it != m_items.end(); ++it)
        if (!isDotEntry((*it)->name()) && wildCardMatching((*it)->name().c_str(), name)) break;
    if (it == m_items.end()) return FCACHE_E_GENERAL;
    VDirTreeItem* item = *it;
    if (item->isOpened()) (void)item->close();
    if (KLIB_FAILED(item->remove(recursive))) return FCACHE_E_GENERAL;
    delete item;
    m_items.erase(it);
    return FCACHE_OK;
}

kerr_t VDir::removeAll(bool recursive) {
    const bool wasWatching = isWatching();
    IVDirTreeCallback* callback = m_callback;
    if (wasWatching) (void)stopWatching();
    std::vector<std::string> names;
    for (const VDirTreeItem* item : m_items)
        if (!isDotEntry(item->name())) names.push_back(item->name());
    bool ok = true;
    for (const std::string& n : names)
        if (KLIB_FAILED(remove(n.c_str(), recursive))) ok = false;
    if (wasWatching) (void)startWatching(callback, false);
    return ok ? FCACHE_OK : FCACHE_E_GENERAL;
}

kerr_t VDir::rename(const char* oldName, const char* newName) {
    const iterator it = findByName(oldName);
    if (it == m_items.end()) return FCACHE_E_GENERAL;
    return (*it)->rename(newName);
}

kerr_t VDir::copy(const char* sourceName, const char* targetName) {
    const iterator it = findByName(sourceName);
    if (it == m_items.end()) return FCACHE_E_GENERAL;
    if (KLIB_FAILED((*it)->copy(targetName))) return FCACHE_E_GENERAL;
    return makeFile(targetName);
}

kerr_t VDir::sort(bool ascending) {
    if (ascending)
        m_items.sort(lessItem);
    else
        m_items.sort([](const VDirTreeItem* a, const VDirTreeItem* b) { return lessItem(b, a); });
    return FCACHE_OK;
}

void VDir::dump() const {
    printf("----------------------------\n");
    printf("PATH: %s\n", m_currentDir.c_str());
    for (const VDirTreeItem* item : m_items) {
        if (item->isDir()) printf("  [%s]\n", item->name().c_str());
        else printf("  %s\n", item->name().c_str());
    }
    printf("----------------------------\n");
}

// ---- finding ----

bool VDir::findModeCheck(const VDirTreeItem* item, unsigned mode) {
    if (item == nullptr) return false;
    switch (mode) {
    case FIND_ANY: return item->itemType() != VDirTreeItem::ITEM_NONE;
    case FIND_FILE: return item->isFile();
    case FIND_DIRECTORY: return item->isDir();
    default: return false;
    }
}

bool VDir::wildCardMatching(const char* name, const char* pattern) {
    if (name == nullptr || pattern == nullptr) return false;
    // Greedy with one backtrack point: the last "*" takes one byte more at
    // each retry, so no pattern costs more than name length x pattern length.
    const char* n = name;
    const char* p = pattern;
    const char* afterStar = nullptr;
    const char* starName = nullptr;
    while (*n != '\0') {
        if (*p == '*') {
            afterStar = ++p;
            starName = n;
        } else if (*p != '\0' && (*p == '?' || *p == *n)) {
            ++p;
            ++n;
        } else if (afterStar != nullptr) {
            p = afterStar;
            n = ++starName;
        } else {
            return false;
        }
    }
    while (*p == '*') ++p;
    return *p == '\0';
}

std::string VDir::getExtension(const char* name) {
    if (name == nullptr) return std::string();
    const char* dot = strrchr(name, '.');
    if (dot == nullptr || dot == name) return std::string();
    return std::string(dot + 1);
}

VDir::const_iterator VDir::find(unsigned mode, const char* pattern, const_iterator from,
                                bool inclusive) const {
    return findIn(from, m_items.end(), mode, pattern, inclusive);
}

VDir::iterator VDir::find(unsigned mode, const char* pattern, iterator from, bool inclusive) {
    return findIn(from, m_items.end(), mode, pattern, inclusive);
}

VDir::iterator VDir::find(unsigned mode, const char* pattern) {
    return find(mode, pattern, m_items.begin(), true);
}

VDir::const_iterator VDir::find(unsigned mode, const char* pattern) const {
    return find(mode, pattern, m_items.begin(), true);
}

// ---- watching ----

// The watch's snapshot is taken before the listing it pairs with: an entry
// added or removed between the two is then reported at the next look (the
// listing names to the watch what its snapshot lacks). Taken after, such an
// entry was in one and not the other, and reported neither way.
kerr_t VDir::startWatching(IVDirTreeCallback* callback, bool refreshFirst) {
    if (isWatching()) {
        if (refreshFirst) (void)refresh();
        return FCACHE_OK;
    }
    m_callback = callback;
    const FW::WatchID id = m_watcher.addWatch(m_currentDir, this);
    if (id == FW::INVALID_WATCH_ID) {
        K_LOG("[E] VDir::startWatching - cannot add a watching record of \"%s\"!\n",
              m_currentDir.c_str());
        m_callback = nullptr;
        if (refreshFirst) (void)refresh();
        return FCACHE_E_GENERAL;
    }
    m_watchId = id;
    K_LOG("[i] VDir::startWatching - start to watch changes of \"%s\".\n", m_currentDir.c_str());
    if (refreshFirst) (void)refresh();
    return FCACHE_OK;
}

void VDir::watchEntry(const char* name) {
    if (!isWatching() || name == nullptr || *name == '\0' || strchr(name, '/') != nullptr) return;
    m_watcher.listed(m_watchId, name);
}

kerr_t VDir::stopWatching() {
    if (!isWatching()) return FCACHE_E_GENERAL;
    m_watcher.removeWatch(m_watchId);
    m_watchId = 0;
    K_LOG("[i] VDir::stopWatching - stop to watch changes of \"%s\".\n", m_currentDir.c_str());
    m_callback = nullptr;
    return FCACHE_OK;
}

kerr_t VDir::checkModification() {
    m_watcher.update();
    return FCACHE_OK;
}

void VDir::handleFileAction(FW::WatchID, const std::string& dir, const std::string& fileName,
                            FW::Action action) {
    if (dir != m_currentDir) {
        K_DBGBRK();
        return;
    }
    if (fileName.empty()) return;
    IVDirTreeCallback::ChangeReason reason = IVDirTreeCallback::REASON_OTHER;
    switch (action) {
    case FW::Actions::Add:
        (void)addEntry(fileName.c_str());
        reason = IVDirTreeCallback::REASON_ADDED;
        break;
    case FW::Actions::Delete:
        (void)deleteEntry(fileName.c_str());
        reason = IVDirTreeCallback::REASON_REMOVED;
        break;
    case FW::Actions::Modified: {
        const iterator it = findByName(fileName.c_str());
        if (it != m_items.end()) (void)(*it)->refresh();
        else (void)addEntry(fileName.c_str());
        reason = IVDirTreeCallback::REASON_MODIFIED;
        break;
    }
    default:
        break;
    }
    if (m_callback) m_callback->onDirStatusChanged(reason, fileName.c_str());
}

}  // namespace FILECACHE
