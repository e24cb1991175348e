// Triggers of directory change watching: each only tells a watch that its
// folder may have changed, by raising the watch's changed flag. Listing and
// comparing are left to the watcher's update().
#ifndef FILECACHE_WATCHTRIGGER_H
#define FILECACHE_WATCHTRIGGER_H

#include <stdint.h>

#include <map>
#include <mutex>
#include <vector>

#include "FileCache/FileWatcher.h"

namespace FW {

class WatchTrigger {
public:
    virtual ~WatchTrigger() = default;
    // Starts and ends triggering a watch; called on the owner's thread, a
    // watch is detached before it is deleted.
    virtual void attach(WatchStruct* watch) = 0;
    virtual void detach(WatchStruct* watch) = 0;
    // Called by update() on the owner's thread before any folder is
    // compared: raises the flags that notifications since the last call ask
    // for. Never waits.
    virtual void collect() = 0;
};

// Raises every attached watch's flag once a period of the millisecond
// counter has passed, checked at collect().
class TimerTrigger : public WatchTrigger {
public:
    explicit TimerTrigger(uint32_t periodMs);
    void attach(WatchStruct* watch) override;
    void detach(WatchStruct* watch) override;
    void collect() override;

private:
    uint32_t m_period;
    uint32_t m_last;
    std::vector<WatchStruct*> m_watches;
};

// Raises flags only when told to; fire() may be called from any thread.
class ManualTrigger : public WatchTrigger {
public:
    void attach(WatchStruct* watch) override;
    void detach(WatchStruct* watch) override;
    void collect() override {}
    // Raises every attached watch's flag.
    void fire();

private:
    std::mutex m_lock;
    std::vector<WatchStruct*> m_watches;
};

// One inotify instance for all watches of a watcher, made with the first
// watch; its queue is drained without waiting at collect(), so nothing runs
// on another thread, and each event names the entry it concerns, so that
// only those entries are compared. A folder that inotify cannot follow (missing, moved
// away, removed, no instance or the system's watch limit reached) is tried
// again at every collect(); meanwhile its watch is raised once per fallback
// period, so that a change is still found. The flag is also raised when a
// lost folder can be followed again.
class InotifyTrigger : public WatchTrigger {
public:
    explicit InotifyTrigger(uint32_t fallbackPeriodMs = 1000);
    ~InotifyTrigger() override;
    InotifyTrigger(const InotifyTrigger&) = delete;
    InotifyTrigger& operator=(const InotifyTrigger&) = delete;

    // False when the system offers no inotify instance (none is free, or
    // there is no inotify); the instance is made here when there is none yet.
    bool isAvailable();
    void attach(WatchStruct* watch) override;
    void detach(WatchStruct* watch) override;
    void collect() override;

private:
    void follow(WatchStruct* watch);
    void lose(int descriptor);
    void drain();

    int m_fd;
    bool m_warned = false;
    uint32_t m_period;
    uint32_t m_last;
    // One descriptor serves every watch of the same folder (inotify gives a
    // folder one descriptor per instance).
    std::map<int, std::vector<WatchStruct*>> m_followed;
    std::vector<WatchStruct*> m_lost;
};

}  // namespace FW

#endif
