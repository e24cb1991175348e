// The watcher's implementation: up to 20 watches, each in a slot with its
// trigger registration and its folder snapshot.
#ifndef FILECACHE_FILEWATCHERLINUX_H
#define FILECACHE_FILEWATCHERLINUX_H

#include <stdint.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "FileCache/FileWatcher.h"
#include "FileCache/WatchTrigger.h"

namespace FW {

class FileWatcherLinux : public FileWatcherImpl {
public:
    static const unsigned MAX_WATCHES = 20;

    enum ItemState : uint32_t { STATE_UNCHANGED = 0, STATE_NOT_SEEN = 1, STATE_NEW = 2,
                                STATE_MODIFIED = 3 };
    struct FileWatcherItem {
        uint32_t state;
        int64_t seconds;         // modification time
        uint32_t nanoseconds;
    };
    // Every entry of the folder, "." and ".." included, by name in byte order.
    typedef std::map<std::string, FileWatcherItem> Snapshot;

    // Takes over the trigger.
    explicit FileWatcherLinux(WatchTrigger* trigger);
    ~FileWatcherLinux() override;
    FileWatcherLinux(const FileWatcherLinux&) = delete;
    FileWatcherLinux& operator=(const FileWatcherLinux&) = delete;

    WatchID addWatch(const std::string& dir, FileWatchListener* listener) override;
    void removeWatch(const std::string& dir) override;
    void removeWatch(WatchID id) override;
    void update() override;
    void handleAction(WatchStruct* watch, const std::string& fileName, Action action) override;
    void listed(WatchID id, const std::string& fileName) override;

    unsigned watchNum() const { return (unsigned)m_watches.size(); }

private:
    struct Slot {
        bool inUse = false;
        Snapshot snapshot;
        // Entries the listener listed that the snapshot does not hold: each
        // is reported, added or deleted, by the next comparison.
        std::set<std::string> listed;
    };
    struct Report {
        std::string name;
        Action action;
    };

    void refreshDir(const std::string& dir, Snapshot& snapshot);
    void checkDir(WatchStruct* watch, Slot& slot, std::vector<Report>& reports);
    // As checkDir for the named entries, the listed ones and the folder's
    // own two, so that a change costs the same however many entries the
    // folder holds.
    void checkEntries(WatchStruct* watch, std::vector<std::string> names, Slot& slot,
                      std::vector<Report>& reports);
    void moveToFreeSlot();

    std::map<WatchID, WatchStruct*> m_watches;
    Slot m_slots[MAX_WATCHES];
    uint32_t m_nextSlot = 0;
    std::unique_ptr<WatchTrigger> m_trigger;
    // The watch whose reports are being delivered, and whether a listener
    // removed it meanwhile.
    WatchStruct* m_reporting = nullptr;
    bool m_reportingRemoved = false;
};

}  // namespace FW

#endif
