// Number and text helpers of the value expressions: values to display text
// (with unit prefixes or fixed decimals) and back, nearest entries of sorted
// tables, snapping to a step grid and case-insensitive comparison.
//
// Stateless; every function may be called from any thread. Formatters take
// the buffer and its size in bytes and return the bytes written including the
// terminating NUL (0: nothing written). Tables are strictly ascending; the
// functions do not check that.
#ifndef PARAMETERPROC_UTILITIES_H
#define PARAMETERPROC_UTILITIES_H

#include <stddef.h>
#include <stdint.h>

namespace ParameterProc {
namespace Utilities {

// Unit prefixes: the character at index i stands for 1000^(i - 8).
extern const char unit[18];
constexpr uint32_t unit_none = 8;
extern const char Infty[4];      // "∞"
extern const char PlusMinus[3];  // "±"

constexpr uint32_t kTextFailure = 0x80000000u;

// At least 7 bytes; 999.7 prints 1000, 0.5 prints 500m, 1e27 prints ∞.
uint32_t doubleToText(char* buffer, uint32_t size, double value);
// Fixed-point text of value × 10^-decimals. Minimum sizes 13, 12, 8, 7 bytes;
// the smallest value prints "-∞", the largest "∞".
uint32_t sintToText(char* buffer, uint32_t size, int32_t value, uint32_t decimals);
uint32_t uintToText(char* buffer, uint32_t size, uint32_t value, uint32_t decimals);
uint32_t sint16ToText(char* buffer, uint32_t size, int16_t value, uint32_t decimals);
uint32_t uint16ToText(char* buffer, uint32_t size, uint16_t value, uint32_t decimals);

// A decimal number, optionally followed by one unit prefix letter; tabs and
// blanks are ignored and at most length of the other characters are kept.
// Failure sets *status to kTextFailure and returns 0; success leaves *status
// as it was.
double textToDouble(const char* text, uint32_t length, uint32_t* status = nullptr);

// Index of the nearest entry; a value exactly half-way gives the lower index
// (the float form the upper one).
size_t indexOfUInt16(const uint16_t* table, uint32_t count, uint16_t value);
size_t indexOfSInt16(const int16_t* table, uint32_t count, int16_t value);
size_t indexOfUInt(const uint32_t* table, uint32_t count, uint32_t value);
size_t indexOfSInt(const int32_t* table, uint32_t count, int32_t value);
size_t indexOfFloat(const float* table, uint32_t count, float value);

// Position interpolated between the two neighbouring entries.
double indexOfUInt16DP(const uint16_t* table, uint32_t count, uint16_t value);
double indexOfSInt16DP(const int16_t* table, uint32_t count, int16_t value);
double indexOfUIntDP(const uint32_t* table, uint32_t count, uint32_t value);
double indexOfSIntDP(const int32_t* table, uint32_t count, int32_t value);
double indexOfFloatDP(const float* table, uint32_t count, float value);

// The nearest table entry.
uint16_t roundUInt16(const uint16_t* table, uint32_t count, uint16_t value);
int16_t roundSInt16(const int16_t* table, uint32_t count, int16_t value);
uint32_t roundUInt(const uint32_t* table, uint32_t count, uint32_t value);
int32_t roundSInt(const int32_t* table, uint32_t count, int32_t value);
float roundFloat(const float* table, uint32_t count, float value);

// The value snapped to the multiples of step (0 counts as 1) within
// minimum..maximum; exactly half-way goes up.
uint16_t roundUInt16(uint16_t minimum, uint16_t maximum, uint16_t step, uint16_t value);
int16_t roundSInt16(int16_t minimum, int16_t maximum, int16_t step, int16_t value);
uint32_t roundUInt(uint32_t minimum, uint32_t maximum, uint32_t step, uint32_t value);
int32_t roundSInt(int32_t minimum, int32_t maximum, int32_t step, int32_t value);
float roundFloat(float minimum, float maximum, float step, float value);

// 0 equal, 1 a greater, -1 a smaller, ignoring the case of a to z. A null
// text never compares equal, nor do two empty texts in _strcmpi.
int _strncmpi(const char* a, const char* b, uint32_t count);
int _strcmpi(const char* a, const char* b);

// The first character within count that is not white space; null when the
// text ends first or holds only blanks.
const char* removeHeadSpace(const char* text, uint32_t count);

}  // namespace Utilities
}  // namespace ParameterProc

#endif
