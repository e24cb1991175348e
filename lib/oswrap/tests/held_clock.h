// The millisecond counter held still for a test about timers and periods,
// moved only by the test, so that a loaded machine's real time cannot run a
// period out between two steps. Held where it stands, or set where the test
// wants it (just below the wrap, for example); let go, the counter reads the
// real clock with the offset it had before.
#ifndef OSWRAP_TESTS_HELD_CLOCK_H
#define OSWRAP_TESTS_HELD_CLOCK_H

#include <stdint.h>

#include "oswrap/oswrap.h"

namespace oswraptest {

class HeldClock {
public:
    HeldClock() : m_offset(oswrap_test_Get1msOffset()) { oswrap_test_Freeze1ms(1); }
    explicit HeldClock(uint32_t start) : HeldClock() { oswrap_test_Set1msCount(start); }
    ~HeldClock() {
        oswrap_test_Freeze1ms(0);
        oswrap_test_Set1msOffset(m_offset);
    }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
    void advance(uint32_t ms) { oswrap_test_Advance1ms(ms); }

private:
    uint32_t m_offset;
};

}  // namespace oswraptest

#endif
