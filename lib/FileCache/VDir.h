// An in-memory view of one folder: a base path that the view never leaves
// upwards, a current directory below it, and the file and directory items
// found there. While watching, checkModification() keeps the list in step
// with changes made on the disk and reports each to one callback. No lock:
// every call, checkModification() included, comes from the owner's thread.
//
// Lookups by name use wildcard patterns ("?" one byte, "*" any run), so a
// plain name finds only itself.
#ifndef FILECACHE_VDIR_H
#define FILECACHE_VDIR_H

#include <stdint.h>

#include <list>
#include <set>
#include <string>

#include "FileCache/FileWatcher.h"
#include "FileCache/VDirTreeItem.h"
#include "klib/klib_status.h"

namespace FILECACHE {

class IVDirTreeCallback {
public:
    enum ChangeReason : unsigned {
        REASON_OTHER = 0,          // a change that altered no item
        REASON_ADDED = 1,
        REASON_REMOVED = 2,
        REASON_MODIFIED = 3,
        REASON_DIR_CHANGED = 4,    // the current directory changed; no name
    };
    virtual ~IVDirTreeCallback() = default;
    virtual void onDirStatusChanged(ChangeReason reason, const char* name) = 0;
};

class VDir : public FW::FileWatchListener {
public:
    enum FindMode : unsigned { FIND_ANY = 0, FIND_FILE = 1, FIND_DIRECTORY = 2 };
    typedef std::list<VDirTreeItem*> ItemList;
    typedef ItemList::iterator iterator;
    typedef ItemList::const_iterator const_iterator;

    explicit VDir(bool listDotEntries);
    // Watches through the given trigger (taken over) instead of inotify.
    VDir(bool listDotEntries, FW::WatchTrigger* trigger);
    ~VDir() override;
    VDir(const VDir&) = delete;
    VDir& operator=(const VDir&) = delete;

    void handleFileAction(FW::WatchID watchId, const std::string& dir,
                          const std::string& fileName, FW::Action action) override;
    // Called at the end of every successful refresh().
    virtual void onRefreshed() {}

    void setName(const char* name) { m_name = name ? name : ""; }
    const std::string& name() const { return m_name; }
    // The item limit becomes count + 2; the folder is made when missing.
    kerr_t setBasePath(const char* path, unsigned count);
    const std::string& basePath() const { return m_basePath; }
    // No target or "" the base path, "." the current directory, ".." one up
    // (never above the base), "/x" below the base path, anything else below
    // the current directory; a target that would lead out is refused.
    kerr_t chDir(const char* target, bool force);
    const std::string& currentDir() const { return m_currentDir; }
    kerr_t refresh();

    kerr_t startWatching(IVDirTreeCallback* callback, bool refreshFirst);
    kerr_t stopWatching();
    bool isWatching() const { return m_watchId != 0; }
    kerr_t checkModification();
    // The watch looks at this entry of the current directory at its next
    // comparison, whether or not its snapshot or a notification holds it:
    // reported added when it is there, removed when it has gone. For an
    // entry the owner made or took in itself, which may go again before
    // the watch looks. Ignored while not watching.
    void watchEntry(const char* name);

    // Add an item, creating the entry on the disk when missing.
    kerr_t makeFile(const char* name);
    kerr_t makeDir(const char* name);

    iterator find(unsigned mode, const char* pattern);
    const_iterator find(unsigned mode, const char* pattern) const;
    iterator find(unsigned mode, const char* pattern, iterator from, bool inclusive);
    const_iterator find(unsigned mode, const char* pattern, const_iterator from,
                        bool inclusive) const;
    iterator findNext(unsigned mode, const char* pattern, iterator from) {
        return find(mode, pattern, from, false);
    }
    const_iterator findNext(unsigned mode, const char* pattern, const_iterator from) const {
        return find(mode, pattern, from, false);
    }
    iterator begin() { return m_items.begin(); }
    iterator end() { return m_items.end(); }
    const_iterator begin() const { return m_items.begin(); }
    const_iterator end() const { return m_items.end(); }
    unsigned itemNum() const { return (unsigned)m_items.size(); }
    unsigned itemLimit() const { return m_itemLimit; }

    // The entries "." and ".." are never removed from the disk through a view.
    kerr_t remove(const char* name, bool recursive);
    kerr_t removeAll(bool recursive);
    kerr_t rename(const char* oldName, const char* newName);
    kerr_t copy(const char* sourceName, const char* targetName);
    // Lists one entry of the current directory as it is on the disk; makes
    // nothing there. Fails when the entry cannot be looked at (also when it
    // has gone).
    kerr_t addEntry(const char* name);
    kerr_t deleteEntry(const char* name);
    kerr_t clearAllEntry();
    kerr_t sort(bool ascending);
    void dump() const;

    static bool findModeCheck(const VDirTreeItem* item, unsigned mode);
    static bool wildCardMatching(const char* name, const char* pattern);
    static std::string getExtension(const char* name);
    static std::string formatPath(const std::string& path);

private:
    // make: the item's file or folder is made when missing (a name handed in);
    // else the item is only bound to what a listing found.
    kerr_t makeItem(const char* name, VDirTreeItem::ItemType type, bool checkName, bool make);
    // addEntry with the wrapper's code: FSW_E_NOENT when the entry has gone
    // since the folder was read.
    kerr_t listEntry(const char* name);
    iterator findByName(const char* name);
    void destroyItem(VDirTreeItem* item);
    // An entry that is a symbolic link whose target is gone is not listed;
    // said once per link while it stays so (the watcher lists often).
    void noteDanglingLink(const char* name, const std::string& path);

    bool m_listDotEntries;
    std::string m_name;
    std::string m_basePath;
    std::string m_currentDir;
    uint32_t m_itemLimit = 100;
    IVDirTreeCallback* m_callback = nullptr;    // not owned
    ItemList m_items;
    // The dangling links of m_danglingDir said so, and those a listing in
    // progress found (a whole listing keeps only these).
    std::string m_danglingDir;
    std::set<std::string> m_danglingLinks;
    std::set<std::string> m_danglingFound;
    FW::WatchID m_watchId = 0;
    FW::FileWatcher m_watcher;
};

}  // namespace FILECACHE

#endif
