/*
 * Thins out repeated log lines by counting them in a few slots per limiter, keyed by source and
 * kind. allowFrom finds or takes over a slot, decides under the limiter's lock whether the line
 * goes out, and logs any count that is due after the lock is released. Limiters made for a logging
 * statement also join a global list, which reportHeld walks to log counts that no further line has
 * called for. Where both locks are needed, the registry's is taken before the limiter's; the
 * reverse order could deadlock.
 */
#include "klib/klib_loglimit.h"

#include <stdio.h>
#include <string.h>

#include <atomic>
#include <chrono>
#include <vector>

namespace KLIB {

namespace {

thread_local uint32_t t_Source = 0;

std::atomic<int64_t (*)()> g_Clock{nullptr};

int64_t nowMs() {
    if (int64_t (*clock)() = g_Clock.load(std::memory_order_acquire)) return clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// The statements' limiters, for reportHeld.
struct Registry {
    std::mutex lock;
    LogLimiter* first = nullptr;
};

// Each statement's limiter calls this in its constructor, so the registry is complete before any
// static limiter and is destroyed after it, when the limiter's destructor has unlinked itself.
Registry& registry() {
    static Registry r;
    return r;
}

void addressText(uint32_t a, char* out, size_t size) {
    snprintf(out, size, "%u.%u.%u.%u", a >> 24, (a >> 16) & 255u, (a >> 8) & 255u, a & 255u);
}

}  // namespace

uint32_t logKindOf(const char* text) {
    // FNV-1a.
    uint32_t h = 2166136261u;
    // Null hashes like an empty text. The cast keeps bytes from 0x80 up from being sign-extended
    // where char is signed.
    for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) h = (h ^ (uint8_t)*p) * 16777619u;
    return h;
}

LogSource::LogSource(uint32_t address) : m_Before(t_Source) { t_Source = address; }

LogSource::~LogSource() { t_Source = m_Before; }

uint32_t LogSource::current() { return t_Source; }

LogLimiter::LogLimiter(uint32_t periodMs) : m_PeriodMs(periodMs) {}

// A null file becomes an empty text because a null m_File marks a limiter that is not in the
// registry; the destructor would then leave this one linked. The file pointer is kept, not copied,
// so it must outlive the limiter.
LogLimiter::LogLimiter(const char* file, int line, const char* format, uint32_t periodMs)
    : m_File(file != nullptr ? file : ""), m_Line(line), m_PeriodMs(periodMs) {
    // The kind in a count line: the format without its level and its end of
    // line; the count keeps the statement's level.
    std::string kind = format != nullptr ? format : "";
    // "[E] bad frame\n" gives the level "[E] " and the kind "bad frame".
    if (kind.size() >= 4 && kind[0] == '[' && kind[2] == ']' && kind[3] == ' ') {
        m_Level = kind.substr(0, 4);
        kind.erase(0, 4);
    }
    while (!kind.empty() && (kind.back() == '\n' || kind.back() == '\r')) kind.pop_back();
    m_Kind = kind;
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    m_Next = r.first;
    if (m_Next != nullptr) m_Next->m_Previous = this;
    r.first = this;
}

LogLimiter::~LogLimiter() {
    if (!reportsItself()) return;
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    if (m_Previous != nullptr) m_Previous->m_Next = m_Next;
    else r.first = m_Next;
    if (m_Next != nullptr) m_Next->m_Previous = m_Previous;
}

// Slot 0 serves all sources here. With a period of 10000, lines at 0, 3000, 7000 and 12000 give
// true, false, false and true, the last with held 2.
bool LogLimiter::allow(uint32_t& held) {
    const int64_t now = nowMs();
    std::lock_guard<std::mutex> hold(m_Lock);
    Slot& s = m_Slots[0];
    if (s.used && !over(s, now)) {
        ++s.held;
        held = 0;
        return false;
    }
    held = s.held;
    s.used = true;
    s.since = now;
    s.held = 0;
    return true;
}

LogLimiter::Slot& LogLimiter::slotOf(uint32_t source, uint32_t kind, int64_t now, Due& due) {
    Slot* idle = nullptr;
    Slot* owing = nullptr;
    for (Slot& s : m_Slots) {
        if (s.used && s.source == source && s.kind == kind) return s;
        if (!s.used || (over(s, now) && s.held == 0)) {
            if (idle == nullptr) idle = &s;
        } else if (over(s, now) && owing == nullptr) {
            owing = &s;
        }
    }
    // An idle slot is preferred because taking it over owes no count line. The shared slot is
    // returned as it is, without a source or kind, since its lines come from many.
    Slot* taken = idle != nullptr ? idle : owing;
    if (taken == nullptr) return m_Others;
    if (taken == owing) due = Due{owing->source, owing->kind, owing->held, false};
    *taken = Slot();
    taken->source = source;
    taken->kind = kind;
    return *taken;
}

bool LogLimiter::allowFrom(uint32_t source, uint32_t kind) {
    const int64_t now = nowMs();
    Due owed{0, 0, 0, false}, due{0, 0, 0, false};
    bool allowed = false;
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        Slot& s = slotOf(source, kind, now, owed);
        if (!s.used || (over(s, now) && s.held == 0)) {
            // A burst begins: its first line goes out whole.
            s.used = true;
            s.since = now;
            s.held = 0;
            allowed = true;
        } else if (over(s, now)) {
            // The burst goes on: the count of the period that is over, and
            // this line is the first of the next one.
            due = Due{s.source, s.kind, s.held, &s == &m_Others};
            s.since = now;
            // This line is held as well, so it opens the new count. With a period of 10000, lines
            // at 0, 4000, 6000 and 12000 let the first out, then log a count of 2 at 12000 and
            // keep 1 held.
            s.held = 1;
        } else {
            ++s.held;
        }
    }
    if (reportsItself()) {
        // At most one of the two is set: a slot taken over starts a new burst, which has no count
        // due.
        if (owed.held > 0) logCount(statement(), owed);
        if (due.held > 0) logCount(statement(), due);
    }
    return allowed;
}

void LogLimiter::logCount(const Statement& statement, const Due& due) {
    char from[64] = "";
    // The shared slot has source 0, so this flag is what tells its count from that of an unknown
    // peer.
    if (due.others) snprintf(from, sizeof from, " from other peers");
    else if (due.source != 0) {
        char a[48];
        addressText(due.source, a, sizeof a);
        snprintf(from, sizeof from, " from %s", a);
    }
    (void)klib_cfg_devicelog_head(statement.file, statement.line);
    (void)klib_cfg_devicelog_msg("%s%u more like \"%s\"%s within %u s\n", statement.level.c_str(),
                                 (unsigned)due.held, LogText(statement.kind.c_str()).c_str(), from,
                                 (unsigned)((statement.periodMs + 999) / 1000));
}

void LogLimiter::test_SetClock(int64_t (*nowMs)()) { g_Clock.store(nowMs, std::memory_order_release); }

void LogLimiter::test_Forget() {
    Registry& r = registry();
    std::lock_guard<std::mutex> hold(r.lock);
    for (LogLimiter* l = r.first; l != nullptr; l = l->m_Next) {
        std::lock_guard<std::mutex> own(l->m_Lock);
        for (Slot& s : l->m_Slots) s = Slot();
        l->m_Others = Slot();
    }
}

void LogLimiter::reportHeld() {
    // Taken under the locks, logged after them: a log line takes the log's
    // own locks, and a limiter may go once the registry lets it.
    struct Line {
        Statement statement;
        Due due;
    };
    std::vector<Line> lines;
    const int64_t now = nowMs();
    {
        Registry& r = registry();
        std::lock_guard<std::mutex> hold(r.lock);
        for (LogLimiter* l = r.first; l != nullptr; l = l->m_Next) {
            std::lock_guard<std::mutex> own(l->m_Lock);
            for (uint32_t i = 0; i <= kSources; ++i) {
                Slot& s = i < kSources ? l->m_Slots[i] : l->m_Others;
                // now was read before the locks, so another thread may have started a later
                // period; the signed difference is then negative and the slot is not over.
                if (!s.used || s.held == 0 || !l->over(s, now)) continue;
                lines.push_back(Line{l->statement(), Due{s.source, s.kind, s.held, i == kSources}});
                // The slot stays used and a new period starts, so a line soon after the count is
                // still held. If nothing is held until that period is over, the next line goes out
                // whole.
                s.since = now;
                s.held = 0;
            }
        }
    }
    for (const Line& line : lines) logCount(line.statement, line.due);
}

}  // namespace KLIB
