#include "FileCache/FileWatcherLinux.h"

#include <sys/stat.h>

#include <algorithm>
#include <new>

#include "fsw/fsw.h"
#include "klib/klib_cfg.h"

namespace FW {

namespace {

// An empty folder text is the current folder, never the root.
std::string listingPath(const std::string& dir) { return dir.empty() ? "." : dir; }

std::string entryPath(const std::string& dir, const std::string& name) {
    return dir.empty() ? name : dir + "/" + name;
}

// A status that cannot be read (an entry gone meanwhile, a dangling link)
// counts as time 0.
void readTime(const std::string& path, FileWatcherLinux::FileWatcherItem& item) {
    (void)fsw_getModifiedTime(path.c_str(), &item.seconds, &item.nanoseconds);
}

bool isLater(const FileWatcherLinux::FileWatcherItem& now,
             const FileWatcherLinux::FileWatcherItem& before) {
    return now.seconds > before.seconds ||
           (now.seconds == before.seconds && now.nanoseconds > before.nanoseconds);
}

// Calls visit(name) for every entry of the folder; false when it cannot be
// listed.
template <typename Visit>
bool listFolder(const std::string& dir, Visit visit) {
    fsw_DirHandle listing = nullptr;
    if (KLIB_FAILED(fsw_openDir(&listing, listingPath(dir).c_str()))) return false;
    uint32_t size = 0;
    if (KLIB_SUCCEEDED(fsw_readDirSize(listing, &size)) && size != 0) {
        std::string name(size, '\0');
        while (KLIB_SUCCEEDED(fsw_readDir(listing, &name[0], size))) visit(std::string(name.c_str()));
    }
    (void)fsw_closeDir(listing);
    return true;
}

}  // namespace

FileWatcherLinux::FileWatcherLinux(WatchTrigger* trigger) : m_trigger(trigger) {}

FileWatcherLinux::~FileWatcherLinux() {
    // Every watch leaves its trigger before it is freed, so that no
    // notification can reach freed memory.
    while (!m_watches.empty()) removeWatch(m_watches.begin()->first);
}

void FileWatcherLinux::moveToFreeSlot() {
    for (unsigned step = 0; step < MAX_WATCHES && m_slots[m_nextSlot].inUse; ++step)
        m_nextSlot = (m_nextSlot + 1) % MAX_WATCHES;
}

WatchID FileWatcherLinux::addWatch(const std::string& dir, FileWatchListener* listener) {
    if (watchNum() >= MAX_WATCHES) return INVALID_WATCH_ID;
    moveToFreeSlot();    // the next free slot is never in use here; kept honest
    const uint32_t slot = m_nextSlot;
    WatchStruct* watch = new (std::nothrow) WatchStruct();
    if (watch == nullptr) {
        K_LOG("[E] FileWatcher::addWatch - out of memory!\n");
        return INVALID_WATCH_ID;
    }
    watch->id = (WatchID)slot + 1;
    watch->dir = dir;
    watch->listener = listener;
    m_slots[slot].inUse = true;
    m_slots[slot].listed.clear();
    if (m_trigger) m_trigger->attach(watch);
    refreshDir(dir, m_slots[slot].snapshot);
    m_watches[watch->id] = watch;
    if (watchNum() < MAX_WATCHES) {
        m_nextSlot = (m_nextSlot + 1) % MAX_WATCHES;
        moveToFreeSlot();
    }
    return watch->id;
}

void FileWatcherLinux::removeWatch(WatchID id) {
    const auto it = m_watches.find(id);
    if (it == m_watches.end()) return;
    WatchStruct* watch = it->second;
    m_watches.erase(it);
    if (m_trigger) m_trigger->detach(watch);
    Slot& slot = m_slots[id - 1];
    slot.inUse = false;
    slot.snapshot.clear();
    slot.listed.clear();
    moveToFreeSlot();
    if (watch == m_reporting) m_reportingRemoved = true;
    delete watch;
}

void FileWatcherLinux::removeWatch(const std::string& dir) {
    for (const auto& entry : m_watches) {
        if (entry.second->dir == dir) {
            removeWatch(entry.first);
            return;
        }
    }
}

void FileWatcherLinux::update() {
    if (m_trigger) m_trigger->collect();
    WatchID last = 0;
    for (;;) {
        // Looked up afresh each time: a listener may add or remove watches.
        const auto it = m_watches.upper_bound(last);
        if (it == m_watches.end()) break;
        last = it->first;
        WatchStruct* watch = it->second;
        if (!watch->changed.exchange(false, std::memory_order_acq_rel)) continue;
        std::vector<std::string> named;
        named.swap(watch->named);
        std::vector<Report> reports;
        if (watch->wholeFolder.exchange(false, std::memory_order_acq_rel) || named.empty())
            checkDir(watch, m_slots[watch->id - 1], reports);
        else
            checkEntries(watch, std::move(named), m_slots[watch->id - 1], reports);
        m_reporting = watch;
        m_reportingRemoved = false;
        for (const Report& r : reports) {
            if (m_reportingRemoved) break;
            handleAction(watch, r.name, r.action);
        }
        m_reporting = nullptr;
    }
}

void FileWatcherLinux::handleAction(WatchStruct* watch, const std::string& fileName,
                                    Action action) {
    if (watch == nullptr || watch->listener == nullptr) return;
    watch->listener->handleFileAction(watch->id, watch->dir, fileName, action);
}

void FileWatcherLinux::listed(WatchID id, const std::string& fileName) {
    const auto it = m_watches.find(id);
    if (it == m_watches.end() || fileName.empty()) return;
    Slot& slot = m_slots[id - 1];
    if (slot.snapshot.count(fileName) != 0) return;
    try {
        slot.listed.insert(fileName);
    } catch (...) {
        return;
    }
    // The next update looks at it, whether or not a trigger names it.
    it->second->changed.store(true, std::memory_order_release);
}

void FileWatcherLinux::refreshDir(const std::string& dir, Snapshot& snapshot) {
    snapshot.clear();
    (void)listFolder(dir, [&](const std::string& name) {
        FileWatcherItem item = {STATE_UNCHANGED, 0, 0};
        readTime(entryPath(dir, name), item);
        snapshot[name] = item;
    });
}

// The snapshot is brought up to date before anything is reported; the
// reports are delivered afterwards, so that a listener cannot disturb the
// walk.
void FileWatcherLinux::checkDir(WatchStruct* watch, Slot& slot, std::vector<Report>& reports) {
    Snapshot& snapshot = slot.snapshot;
    for (auto& entry : snapshot) entry.second.state = STATE_NOT_SEEN;
    const std::string& dir = watch->dir;
    const bool listed = listFolder(dir, [&](const std::string& name) {
        FileWatcherItem now = {STATE_NEW, 0, 0};
        readTime(entryPath(dir, name), now);
        const auto it = snapshot.find(name);
        if (it == snapshot.end()) {
            snapshot[name] = now;
        } else if (isLater(now, it->second)) {
            now.state = STATE_MODIFIED;
            it->second = now;
        } else {
            it->second.state = STATE_UNCHANGED;
        }
    });
    if (!listed) return;
    // A listed entry found is new to the snapshot; one not found has gone
    // and is deleted with the rest.
    for (const std::string& name : slot.listed)
        if (snapshot.find(name) == snapshot.end()) snapshot[name] = FileWatcherItem{STATE_NOT_SEEN, 0, 0};
    slot.listed.clear();
    // Deletions first, then additions and modifications, each in name order.
    for (auto it = snapshot.begin(); it != snapshot.end();) {
        if (it->second.state == STATE_NOT_SEEN) {
            reports.push_back(Report{it->first, Actions::Delete});
            it = snapshot.erase(it);
        } else {
            ++it;
        }
    }
    for (const auto& entry : snapshot) {
        if (entry.second.state == STATE_MODIFIED)
            reports.push_back(Report{entry.first, Actions::Modified});
        else if (entry.second.state == STATE_NEW)
            reports.push_back(Report{entry.first, Actions::Add});
    }
}

void FileWatcherLinux::checkEntries(WatchStruct* watch, std::vector<std::string> names, Slot& slot,
                                    std::vector<Report>& reports) {
    Snapshot& snapshot = slot.snapshot;
    std::set<std::string> listed;
    listed.swap(slot.listed);
    names.insert(names.end(), listed.begin(), listed.end());
    names.push_back(".");
    names.push_back("..");
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    const std::string& dir = watch->dir;
    std::vector<Report> later;
    for (const std::string& name : names) {
        const std::string path = entryPath(dir, name);
        struct stat st;
        const auto it = snapshot.find(name);
        if (lstat(path.c_str(), &st) != 0) {
            // Gone before the snapshot held it: reported only when the
            // listener lists it.
            if (it == snapshot.end()) {
                if (listed.count(name) != 0) reports.push_back(Report{name, Actions::Delete});
                continue;
            }
            reports.push_back(Report{name, Actions::Delete});
            snapshot.erase(it);
            continue;
        }
        FileWatcherItem now = {STATE_UNCHANGED, 0, 0};
        readTime(path, now);
        if (it == snapshot.end()) {
            snapshot[name] = now;
            later.push_back(Report{name, Actions::Add});
        } else if (isLater(now, it->second)) {
            it->second = now;
            later.push_back(Report{name, Actions::Modified});
        }
    }
    reports.insert(reports.end(), later.begin(), later.end());
}

// ---- the owner's object ----

namespace {

// Without inotify (or with every instance taken) the trigger polls each
// folder once a second.
WatchTrigger* makeDefaultTrigger() { return new (std::nothrow) InotifyTrigger(1000); }

}  // namespace

FileWatcher::FileWatcher() : FileWatcher(makeDefaultTrigger()) {}

FileWatcher::FileWatcher(WatchTrigger* trigger)
    : m_impl(new (std::nothrow) FileWatcherLinux(trigger)) {
    if (m_impl == nullptr) delete trigger;
}

FileWatcher::~FileWatcher() { delete m_impl; }

WatchID FileWatcher::addWatch(const std::string& dir, FileWatchListener* listener) {
    return m_impl ? m_impl->addWatch(dir, listener) : INVALID_WATCH_ID;
}

void FileWatcher::removeWatch(const std::string& dir) {
    if (m_impl) m_impl->removeWatch(dir);
}

void FileWatcher::removeWatch(WatchID id) {
    if (m_impl) m_impl->removeWatch(id);
}

void FileWatcher::update() {
    if (m_impl) m_impl->update();
}

void FileWatcher::listed(WatchID id, const std::string& fileName) {
    if (m_impl) m_impl->listed(id, fileName);
}

}  // namespace FW
