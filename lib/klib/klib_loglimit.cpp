#include "klib/klib_loglimit.h"

#include <chrono>

namespace KLIB {

bool LogLimiter::allow(uint32_t& held) {
    const int64_t now = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::steady_clock::now().time_since_epoch())
                            .count();
    int64_t last = m_Last.load(std::memory_order_relaxed);
    // One thread wins the period; the others count themselves held.
    if ((last == INT64_MIN || now - last >= (int64_t)m_PeriodMs) &&
        m_Last.compare_exchange_strong(last, now, std::memory_order_relaxed)) {
        held = m_Held.exchange(0, std::memory_order_relaxed);
        return true;
    }
    m_Held.fetch_add(1, std::memory_order_relaxed);
    held = 0;
    return false;
}

}  // namespace KLIB
