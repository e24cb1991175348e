// The millisecond counter read from the kernel's last tick.
#ifndef OSWRAP_OSWRAP_COARSE_H
#define OSWRAP_OSWRAP_COARSE_H

#include <stdint.h>

// oswrap_Get1msCount on CLOCK_MONOTONIC_COARSE, with the same test offset and
// freeze: a few nanoseconds instead of tens, and up to a kernel tick (1 to
// 10 ms) behind oswrap_Get1msCount. For stamps taken often and compared only
// with each other.
uint32_t oswrap_Get1msCountCoarse(void);

#endif
