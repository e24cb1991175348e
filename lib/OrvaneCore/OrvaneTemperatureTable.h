// The fan-control sensor's raw readings by temperature: index i stands for
// (i - 400) tenths of a degree, -40.0 to 125.0; the values never rise.
#ifndef ORVANECORE_ORVANETEMPERATURETABLE_H
#define ORVANECORE_ORVANETEMPERATURETABLE_H

#include <stdint.h>

namespace ORVANE {

enum : int { TEMPERATURE_TABLE_SIZE = 1651, TEMPERATURE_TABLE_ZERO = 400 };
extern const uint16_t kTemperatureTable[TEMPERATURE_TABLE_SIZE];

// Tenths of a degree of a raw reading: the first entry not above it, minus
// 400; a reading below every entry gives 1251 (125.1).
int16_t temperatureOfRaw(uint16_t raw);

}  // namespace ORVANE

#endif
