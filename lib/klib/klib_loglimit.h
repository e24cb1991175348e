// A limit on log lines of a kind a peer can provoke at will (a refused
// request, a dropped datagram), so that a flood of them cannot flood the log.
#ifndef KLIB_KLIB_LOGLIMIT_H
#define KLIB_KLIB_LOGLIMIT_H

#include <stdint.h>

#include <atomic>

namespace KLIB {

// Lets through at most one line per period; the lines held back are counted
// for the next one. Safe from any thread.
class LogLimiter {
public:
    explicit LogLimiter(uint32_t periodMs) : m_PeriodMs(periodMs) {}
    // True when a line may go out now; held: the lines held back since the
    // last one that went out.
    bool allow(uint32_t& held);

private:
    const uint32_t m_PeriodMs;
    std::atomic<int64_t> m_Last{INT64_MIN};
    std::atomic<uint32_t> m_Held{0};
};

}  // namespace KLIB

#endif
