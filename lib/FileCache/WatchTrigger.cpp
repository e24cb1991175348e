#include "FileCache/WatchTrigger.h"

#include <errno.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>

#include "klib/klib_cfg.h"
#include "oswrap/oswrap.h"

namespace FW {

namespace {

uint32_t now() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

void raise(WatchStruct* watch) {
    watch->wholeFolder.store(true, std::memory_order_release);
    watch->changed.store(true, std::memory_order_release);
}

// More names than this between two updates: the folder is listed instead.
constexpr size_t kNamedLimit = 256;

// On the owner's thread only (the watch's names are not shared).
void raiseNamed(WatchStruct* watch, const char* name) {
    if (!watch->wholeFolder.load(std::memory_order_acquire)) {
        if (watch->named.size() < kNamedLimit)
            watch->named.emplace_back(name);
        else
            watch->wholeFolder.store(true, std::memory_order_release);
    }
    watch->changed.store(true, std::memory_order_release);
}

void drop(std::vector<WatchStruct*>& list, WatchStruct* watch) {
    list.erase(std::remove(list.begin(), list.end(), watch), list.end());
}

// Whatever changes an entry of the folder, or the folder itself.
const uint32_t kEvents = IN_CREATE | IN_DELETE | IN_MODIFY | IN_ATTRIB | IN_CLOSE_WRITE |
                         IN_MOVED_FROM | IN_MOVED_TO | IN_DELETE_SELF | IN_MOVE_SELF |
                         IN_ONLYDIR;

}  // namespace

// ---- timer ----

TimerTrigger::TimerTrigger(uint32_t periodMs) : m_period(periodMs), m_last(now()) {}

void TimerTrigger::attach(WatchStruct* watch) {
    if (watch) m_watches.push_back(watch);
}

void TimerTrigger::detach(WatchStruct* watch) { drop(m_watches, watch); }

void TimerTrigger::collect() {
    const uint32_t t = now();
    if ((uint32_t)(t - m_last) < m_period) return;
    m_last = t;
    for (WatchStruct* w : m_watches) raise(w);
}

// ---- manual ----

void ManualTrigger::attach(WatchStruct* watch) {
    if (watch == nullptr) return;
    std::lock_guard<std::mutex> hold(m_lock);
    m_watches.push_back(watch);
}

void ManualTrigger::detach(WatchStruct* watch) {
    std::lock_guard<std::mutex> hold(m_lock);
    drop(m_watches, watch);
}

void ManualTrigger::fire() {
    std::lock_guard<std::mutex> hold(m_lock);
    for (WatchStruct* w : m_watches) raise(w);
}

// ---- inotify ----

InotifyTrigger::InotifyTrigger(uint32_t fallbackPeriodMs)
    : m_fd(-1), m_period(fallbackPeriodMs), m_last(now()) {}

InotifyTrigger::~InotifyTrigger() {
    if (m_fd >= 0) ::close(m_fd);
}

// The instance is made with the first watch: a view that never watches
// costs no descriptor, and the system's instances per user are few.
bool InotifyTrigger::isAvailable() {
    if (m_fd >= 0) return true;
    m_fd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (m_fd < 0 && !m_warned) {
        K_LOG("[W] InotifyTrigger - no inotify instance (errno %d), folders are polled!\n", errno);
        m_warned = true;
    }
    return m_fd >= 0;
}

void InotifyTrigger::follow(WatchStruct* watch) {
    const char* dir = watch->dir.empty() ? "." : watch->dir.c_str();
    const int wd = isAvailable() ? inotify_add_watch(m_fd, dir, kEvents) : -1;
    if (wd < 0) {
        m_lost.push_back(watch);
        return;
    }
    std::vector<WatchStruct*>& list = m_followed[wd];
    if (std::find(list.begin(), list.end(), watch) == list.end()) list.push_back(watch);
}

void InotifyTrigger::attach(WatchStruct* watch) {
    if (watch) follow(watch);
}

void InotifyTrigger::detach(WatchStruct* watch) {
    drop(m_lost, watch);
    for (auto it = m_followed.begin(); it != m_followed.end(); ++it) {
        drop(it->second, watch);
        if (it->second.empty()) {
            (void)inotify_rm_watch(m_fd, it->first);
            m_followed.erase(it);
            break;
        }
    }
}

// The descriptor no longer names the folder: its watches are followed by
// path again at the next collect().
void InotifyTrigger::lose(int descriptor) {
    auto it = m_followed.find(descriptor);
    if (it == m_followed.end()) return;
    for (WatchStruct* w : it->second) {
        raise(w);
        m_lost.push_back(w);
    }
    m_followed.erase(it);
}

void InotifyTrigger::drain() {
    if (m_fd < 0) return;
    alignas(struct inotify_event) char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(m_fd, buffer, sizeof buffer);
        if (n <= 0) break;    // EAGAIN: the queue is empty
        for (ssize_t at = 0; at + (ssize_t)sizeof(struct inotify_event) <= n;) {
            const struct inotify_event* e = reinterpret_cast<const struct inotify_event*>(buffer + at);
            at += (ssize_t)sizeof(struct inotify_event) + (ssize_t)e->len;
            if (e->mask & IN_Q_OVERFLOW) {
                // Events were dropped: any folder may have changed.
                for (auto& f : m_followed)
                    for (WatchStruct* w : f.second) raise(w);
                continue;
            }
            if (e->mask & (IN_DELETE_SELF | IN_MOVE_SELF)) {
                // A moved folder keeps its descriptor, but the path now names
                // something else (or nothing).
                const int wd = e->wd;
                if (m_followed.count(wd)) (void)inotify_rm_watch(m_fd, wd);
                lose(wd);
                continue;
            }
            if (e->mask & IN_IGNORED) {
                lose(e->wd);
                continue;
            }
            auto it = m_followed.find(e->wd);
            if (it == m_followed.end()) continue;
            // An entry's event names it (the name is padded with zeros); one
            // of the folder itself names none.
            const bool named = e->len > 0 && e->name[0] != '\0';
            for (WatchStruct* w : it->second) {
                if (named)
                    raiseNamed(w, e->name);
                else
                    raise(w);
            }
        }
    }
}

void InotifyTrigger::collect() {
    drain();
    const uint32_t t = now();
    if (m_lost.empty()) {
        // Kept a period back while nothing is lost, never older: a stamp left
        // to age reads as young again once the counter has come round (49.7
        // days), and would hold back the first raise of a folder lost then.
        if ((uint32_t)(t - m_last) >= m_period) m_last = t - m_period;
        return;
    }
    std::vector<WatchStruct*> lost;
    lost.swap(m_lost);
    const bool due = (uint32_t)(t - m_last) >= m_period;
    if (due) m_last = t;
    for (WatchStruct* w : lost) {
        follow(w);
        const bool stillLost = std::find(m_lost.begin(), m_lost.end(), w) != m_lost.end();
        // Followed again: whatever happened meanwhile is found by comparing.
        if (!stillLost || due) raise(w);
    }
}

}  // namespace FW
