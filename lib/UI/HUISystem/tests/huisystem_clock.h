// The held millisecond counter of the timer tests and their starting counts.
#ifndef UI_HUISYSTEM_TESTS_HUISYSTEM_CLOCK_H
#define UI_HUISYSTEM_TESTS_HUISYSTEM_CLOCK_H

#include <stdint.h>

#include "oswrap/tests/held_clock.h"

namespace huitest {

using HeldClock = oswraptest::HeldClock;

// Starting counts for every timer case: an ordinary one and one whose
// periods cross the counter's wrap.
inline const uint32_t kClockStarts[] = {1000u, 0xFFFFFFD8u};

}  // namespace huitest

#endif
