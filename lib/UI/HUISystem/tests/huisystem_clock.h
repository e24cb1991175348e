// The millisecond counter held still for a timer test, set where the test
// wants it (just below the wrap, for example) and moved only by the test.
#ifndef UI_HUISYSTEM_TESTS_HUISYSTEM_CLOCK_H
#define UI_HUISYSTEM_TESTS_HUISYSTEM_CLOCK_H

#include <stdint.h>

#include "oswrap/oswrap.h"

namespace huitest {

class HeldClock {
public:
    explicit HeldClock(uint32_t start) {
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(start);
    }
    ~HeldClock() {
        oswrap_test_Freeze1ms(0);
        oswrap_test_Set1msOffset(0);
    }
    void advance(uint32_t ms) { oswrap_test_Advance1ms(ms); }
};

// Starting counts for every timer case: an ordinary one and one whose
// periods cross the counter's wrap.
inline const uint32_t kClockStarts[] = {1000u, 0xFFFFFFD8u};

}  // namespace huitest

#endif
