// Directory change watching. A watch tells its listener which entries of one
// folder were added, deleted or modified since it last looked. The platform's
// notification is only a trigger that raises the watch's changed flag; the
// real work is done later, inside update() on the owner's thread, by
// comparing the folder with a snapshot taken before. Any number of
// notifications between two updates therefore cost one comparison: of the
// entries they named, when a trigger names them all, else of a fresh listing.
#ifndef FILECACHE_FILEWATCHER_H
#define FILECACHE_FILEWATCHER_H

#include <stdint.h>

#include <atomic>
#include <string>
#include <vector>

namespace FW {

typedef uint64_t WatchID;
// The id of no watch, returned when no more watches can be added.
const WatchID INVALID_WATCH_ID = ~(WatchID)0;

namespace Actions {
enum Action : unsigned { Add = 1, Delete = 2, Modified = 4 };
}
typedef Actions::Action Action;

class FileWatchListener {
public:
    virtual ~FileWatchListener() = default;
    // dir is the watched folder's text as given to addWatch.
    virtual void handleFileAction(WatchID watchId, const std::string& dir,
                                  const std::string& fileName, Action action) = 0;
};

struct WatchStruct {
    WatchID id = INVALID_WATCH_ID;
    // Raised by a trigger on any thread; read and cleared by update().
    std::atomic<bool> changed{false};
    // Raised with it when the whole folder is to be listed (a trigger that
    // names no entries, dropped notifications, a folder followed again).
    std::atomic<bool> wholeFolder{false};
    // The entries named since the last update while the whole folder is not
    // asked for; only a trigger that runs on the owner's thread adds names.
    std::vector<std::string> named;
    std::string dir;
    FileWatchListener* listener = nullptr;    // not owned
};

class WatchTrigger;

class FileWatcherImpl {
public:
    virtual ~FileWatcherImpl() = default;
    virtual WatchID addWatch(const std::string& dir, FileWatchListener* listener) = 0;
    virtual void removeWatch(const std::string& dir) = 0;
    virtual void removeWatch(WatchID id) = 0;
    virtual void update() = 0;
    virtual void handleAction(WatchStruct* watch, const std::string& fileName, Action action) = 0;
    virtual void listed(WatchID id, const std::string& fileName) = 0;
};

// What the owner holds; it forwards to one implementation made with it. No
// lock: all calls come from the owner's thread.
class FileWatcher {
public:
    // Triggered by inotify on the watched folders.
    FileWatcher();
    // Triggered by the given trigger, which the watcher takes over.
    explicit FileWatcher(WatchTrigger* trigger);
    virtual ~FileWatcher();
    FileWatcher(const FileWatcher&) = delete;
    FileWatcher& operator=(const FileWatcher&) = delete;

    // The new watch's id; INVALID_WATCH_ID when 20 watches are in place.
    WatchID addWatch(const std::string& dir, FileWatchListener* listener);
    // Ends the first watch, in id order, of exactly that folder text.
    void removeWatch(const std::string& dir);
    // An id that names no watch is ignored.
    void removeWatch(WatchID id);
    // Compares every folder whose flag is raised with its snapshot and
    // reports the differences to the listeners, inside this call.
    void update();
    // The listener lists this entry of the watch's folder, from a listing of
    // its own. One the snapshot does not hold yet is looked at in the next
    // comparison: reported added when it is there, deleted when it has gone,
    // so that a listing newer than the snapshot leaves nothing listed that
    // is gone. An id that names no watch is ignored.
    void listed(WatchID id, const std::string& fileName);

private:
    FileWatcherImpl* m_impl;
};

}  // namespace FW

#endif
