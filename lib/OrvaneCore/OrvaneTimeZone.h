// The 154 cities the date and time settings offer, each with its offset from
// UTC in whole hours (given in minutes), and applying one to the clock.
#ifndef ORVANECORE_ORVANETIMEZONE_H
#define ORVANECORE_ORVANETIMEZONE_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace ORVANE {

class OrvaneTimeZone {
public:
    static unsigned int getCityNameNum();
    // Null beyond the table.
    static const char* getCityName(unsigned int index);
    // 0 beyond the table.
    static int32_t getTimeDifference(unsigned int index);
    // The first row of exactly that name (case-sensitive); 0xFFFFFFFF for
    // none.
    static unsigned int getTimeZoneIndex(const char* name);
    // Hands the city's offset (plus 60 with summer time) to the system; its
    // status, or 0x80000000 for a city not in the table.
    static kerr_t setTimeZone(const char* name, bool summerTime);

    // Tests: the system call that setTimeZone makes (null: the real one).
    typedef int32_t (*SetTimeZoneFunction)(int32_t minutes);
    static void test_SetTimeZoneFunction(SetTimeZoneFunction function);
};

}  // namespace ORVANE

#endif
