// A limit on log lines of a kind a peer can provoke at will (a refused
// request, a malformed frame, a dropped datagram), so that a flood of them
// cannot flood the log, nor push out of the memory log the lines that tell
// what the peer did.
//
// Each kind of line (one limiter) is counted apart for each source (the
// peer's IPv4 address): the first line of a source goes out, the ones after
// it within the period are held and counted, and the count goes out once the
// period is over. A flood of any length thus leaves its first line and a
// count a period; a source that pauses for a period is heard in full again.
#ifndef KLIB_KLIB_LOGLIMIT_H
#define KLIB_KLIB_LOGLIMIT_H

#include <stdint.h>

#include <mutex>
#include <string>

#include "klib/klib_cfg.h"

namespace KLIB {

// The peer whose input the calling thread handles now (a.b.c.d as a << 24 |
// ... | d; 0 when none is known): the source that peer lines are counted
// for. Set for a scope; the source before comes back at its end.
class LogSource {
public:
    explicit LogSource(uint32_t address);
    ~LogSource();
    LogSource(const LogSource&) = delete;
    LogSource& operator=(const LogSource&) = delete;
    static uint32_t current();

private:
    uint32_t m_Before;
};

// A kind for LogLimiter::allowFrom named by a text (a refusal's reason, a
// command word): the same text, the same kind.
uint32_t logKindOf(const char* text);

// Safe from any thread.
class LogLimiter {
public:
    static constexpr uint32_t kPeriodMs = 10000;
    // Sources counted apart; lines of further sources share one count.
    static constexpr uint32_t kSources = 8;

    // The limiter of one logging statement, which logs the counts itself
    // (with the statement's file and line, and its format as the kind).
    LogLimiter(const char* file, int line, const char* format, uint32_t periodMs = kPeriodMs);
    // A limiter whose caller reports the count with its next line.
    explicit LogLimiter(uint32_t periodMs);
    ~LogLimiter();
    LogLimiter(const LogLimiter&) = delete;
    LogLimiter& operator=(const LogLimiter&) = delete;

    // True when a line may go out now; held: the lines held back since the
    // last one that went out (every source together).
    bool allow(uint32_t& held);
    // For a statement's limiter: true when a line of the source (the
    // thread's LogSource) may go out; a count that is due goes out first.
    // kind tells lines of one statement apart that say different things (a
    // refusal's code): each is counted on its own.
    bool allowFrom(uint32_t source, uint32_t kind = 0);
    bool allowHere(uint32_t kind = 0) { return allowFrom(LogSource::current(), kind); }

    // Logs the count of every statement's lines held through a period that
    // is over; called on a timer, so that the count of a flood that stopped
    // is not owed until its source is heard again.
    static void reportHeld();

    // Tests: the clock the periods are measured on, in milliseconds (null:
    // the steady clock), so that a case can hold it and move it itself.
    static void test_SetClock(int64_t (*nowMs)());
    // Tests: every statement's limiter forgets its sources and the lines it
    // held, as at the start of the process, so that a case that looks for a
    // peer's first line does not meet the periods of the cases before it.
    static void test_Forget();

private:
    struct Slot {
        uint32_t source = 0;
        uint32_t kind = 0;
        int64_t since = 0;  // start of the period
        uint32_t held = 0;
        bool used = false;
    };
    struct Due {
        uint32_t source;
        uint32_t kind;
        uint32_t held;
        bool others;
    };
    // What a count line names.
    struct Statement {
        const char* file;
        int line;
        std::string level;
        std::string kind;
        uint32_t periodMs;
    };
    Statement statement() const { return Statement{m_File, m_Line, m_Level, m_Kind, m_PeriodMs}; }
    static void logCount(const Statement& statement, const Due& due);

    // Under m_Lock. The slot of the source: its own, a free one, or the
    // shared one when every slot is busy; a slot taken over whose count is
    // due leaves that count in *due.
    Slot& slotOf(uint32_t source, uint32_t kind, int64_t now, Due& due);
    bool over(const Slot& slot, int64_t now) const { return now - slot.since >= (int64_t)m_PeriodMs; }
    bool reportsItself() const { return m_File != nullptr; }

    const char* m_File = nullptr;
    int m_Line = 0;
    std::string m_Kind;
    std::string m_Level;
    const uint32_t m_PeriodMs;
    mutable std::mutex m_Lock;
    Slot m_Slots[kSources];
    Slot m_Others;
    LogLimiter* m_Next = nullptr;
    LogLimiter* m_Previous = nullptr;
};

}  // namespace KLIB

// The limiter of this statement, named by its text (a literal).
#define K_PEER_LIMITER_(text)                                              \
    ([]() -> KLIB::LogLimiter& {                                           \
        static KLIB::LogLimiter k_peerLimiter_(__FILE__, __LINE__, text);  \
        return k_peerLimiter_;                                             \
    }())
// True when a line a peer can cause may go out from this statement, the
// source the thread's LogSource.
#define K_PEER_LINE_ALLOWED(text) (K_PEER_LIMITER_(text).allowHere())
#define K_PEER_FIRST_(first, ...) first
// K_LOG for a line a peer can cause at will; the _KIND form counts each
// kind (a 32-bit code, or KLIB::logKindOf a text) of the statement on its
// own.
#define K_LOG_PEER(...) (K_PEER_LINE_ALLOWED(K_PEER_FIRST_(__VA_ARGS__, 0)) ? K_LOG(__VA_ARGS__) : (void)0)
#define K_LOG_PEER_KIND(kind, ...) \
    (K_PEER_LIMITER_(K_PEER_FIRST_(__VA_ARGS__, 0)).allowHere(kind) ? K_LOG(__VA_ARGS__) : (void)0)

#endif
