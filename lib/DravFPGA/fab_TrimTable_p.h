// Gain words of the trims -1.00 dB to +1.00 dB: entry 100 - trim (in
// hundredths of a decibel), 0x4000 = unity.
#ifndef DRAVFPGA_FAB_TRIMTABLE_P_H
#define DRAVFPGA_FAB_TRIMTABLE_P_H

#include <stdint.h>

extern const int16_t kFabTrimTable[201];

#endif
