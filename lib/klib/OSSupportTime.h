// Local and UTC date and time of OSSUPPORT, and the time-zone and clock
// setters, which have no effect on this platform.
#ifndef KLIB_OSSUPPORTTIME_H
#define KLIB_OSSUPPORTTIME_H

#include <stdint.h>

namespace OSSUPPORT {

// Reads the system clock as local time (UTC for GetUTCDateTime) and writes
// each output that is not null: the four-digit year, month 1..12, day 1..31,
// weekday 0..6 (0 Sunday), hour 0..23, minute and second. 0, or 0x80000000
// when the clock cannot be read (nothing written then).
int32_t GetLocalDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* weekday,
                         unsigned int* hour, unsigned int* minute, unsigned int* second);
int32_t GetUTCDateTime(unsigned int* year, unsigned int* month, unsigned int* day, unsigned int* weekday,
                       unsigned int* hour, unsigned int* minute, unsigned int* second);

// The console's zone in minutes east of UTC: always 540.
int32_t GetTimeZone();

// Without effect: the host's own settings govern its clock; 0.
int32_t SetTimeZone(int32_t zone);
// Sets the clock of this process only (the dates and times read above move
// with it; the host's clock stays): 0, or 0x80000000 for a date out of range.
int32_t SetLocalDateTime(unsigned int year, unsigned int month, unsigned int day, unsigned int hour,
                         unsigned int minute, unsigned int second);

// Tests: true holds the clock of this process where it reads now, so that it
// moves only when SetLocalDateTime sets it (a name or a face made from it
// then cannot run into the next second on a loaded machine); false lets it
// tick on from where it was held. Safe from any thread.
void test_HoldLocalDateTime(bool held);
// Tests: lets go of a hold and of every SetLocalDateTime: the clock of this
// process reads the host's again, as at the start of the process.
void test_ForgetLocalDateTime();

}  // namespace OSSUPPORT

#endif
