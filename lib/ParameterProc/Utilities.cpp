/*
 * Turns numbers into short display texts and back, and rounds values to table entries or to
 * multiples of a step. The text writers return the bytes written including the NUL, with 0 for
 * failure. The typed integer functions are thin fronts over the templates in the anonymous
 * namespace, while float has its own versions with a different rule for ties. Table searches halve
 * the range and so need ascending tables, which they do not check. No state is kept between calls.
 */
#include "ParameterProc/Utilities.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "klib/klib_string.h"

namespace ParameterProc {
namespace Utilities {

// Neighbouring letters differ by a factor of 1000. The blank holds the place of "no prefix", at
// index unit_none, and is never printed.
const char unit[18] = "yzafpnum kMGTPEZY";
// Three UTF-8 bytes and the NUL, so sizeof also covers the terminator that writeInfinity copies.
const char Infty[4] = "\xE2\x88\x9E";
const char PlusMinus[3] = "\xC2\xB1";

namespace {

constexpr uint32_t kUnitCount = 17;

// Bytes written including the NUL; the print is bounded to size - 1 characters.
uint32_t printed(char* buffer, uint32_t size, int n) {
    // Needs a size of at least 1. n is the length the full text would have: with size 8 and n = 10
    // the text is cut to 7 characters and the result is 8.
    buffer[size - 1] = '\0';
    if (n < 0) {
        buffer[0] = '\0';
        return 0;
    }
    const uint32_t len = (uint32_t)n < size - 1 ? (uint32_t)n : size - 1;
    return len + 1;
}

// Writes up to 5 bytes without a check; the callers have already demanded at least 7.
uint32_t writeInfinity(char* buffer, bool negative) {
    char* p = buffer;
    if (negative) *p++ = '-';
    memcpy(p, Infty, sizeof Infty);
    return (uint32_t)(p - buffer) + (uint32_t)sizeof Infty;
}

const double kTenths[10] = {1.0, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7, 1e-8, 1e-9};

// Puts the decimal point into a scaled integer: 1234 with 2 decimals becomes "12.34". decimals
// indexes kTenths and must not exceed 9, which integerText ensures through maxDecimals.
uint32_t fixedText(char* buffer, uint32_t size, double value, uint32_t decimals) {
    return printed(buffer, size, snprintf(buffer, size, "%.*f", (int)decimals, value * kTenths[decimals]));
}

template <typename T>
uint32_t integerText(char* buffer, uint32_t size, T value, uint32_t decimals, uint32_t minSize, uint32_t maxDecimals,
                     T smallest, T largest, bool isSigned) {
    if (buffer == nullptr || size < minSize) return 0;
    // The ends of the type's range stand for infinity. An unsigned 0 is an ordinary number, hence
    // the isSigned test. Both checks come before the one on decimals, so infinity is written
    // whatever decimals says.
    if (isSigned && value == smallest) return writeInfinity(buffer, true);
    if (value == largest) return writeInfinity(buffer, false);
    if (decimals > maxDecimals) return 0;
    if (decimals == 0) {
        const int n = isSigned ? snprintf(buffer, size, "%lld", (long long)value)
                               : snprintf(buffer, size, "%llu", (unsigned long long)value);
        return printed(buffer, size, n);
    }
    return fixedText(buffer, size, (double)value, decimals);
}

// The power of ten for a prefix letter: 'k' gives 3, 'm' gives -3. 0 means that the letter is
// unknown; the blank is left out so that it is not taken for a prefix.
int factorExponent(char c) {
    for (uint32_t i = 0; i < kUnitCount; ++i) {
        if (i != unit_none && unit[i] == c) return 3 * ((int)i - (int)unit_none);
    }
    return 0;
}

// Length of a decimal number at text (sign, digits with an optional point,
// an exponent only when digits follow it); 0 when there is none.
size_t decimalNumberLength(const char* text) {
    size_t i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    size_t digits = 0;
    while (isdigit((unsigned char)text[i])) ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (isdigit((unsigned char)text[i])) ++i, ++digits;
    }
    // ".5" and "5." are numbers, a lone sign or point is not.
    if (digits == 0) return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-') ++j;
        // Without digits the letter is left for the prefix: "3E" has length 1 and the E then means
        // 10^18, while "3E6" is read whole.
        if (isdigit((unsigned char)text[j])) {
            while (isdigit((unsigned char)text[j])) ++j;
            i = j;
        }
    }
    return i;
}

// Only failures are written to status. Success leaves it alone, so the caller has to set it
// beforehand.
double failed(uint32_t* status) {
    if (status != nullptr) *status = kTextFailure;
    return 0.0;
}

double parseKept(char* copy, uint32_t* status) {
    const char* p = copy;
    while (isspace((unsigned char)*p)) ++p;
    const size_t len = decimalNumberLength(p);
    if (len == 0) return failed(status);
    char* end = const_cast<char*>(p) + len;
    // The text is cut behind the number for strtod, which would otherwise read further by its own
    // rules: of "0x10" only the "0" is the number here, and the rest then fails. The character is
    // put back because it may be the prefix.
    const char saved = *end;
    *end = '\0';
    double value = strtod(p, nullptr);
    *end = saved;
    const char* rest = end;
    while (isspace((unsigned char)*rest)) ++rest;
    if (*rest == '\0') return value;
    const char prefix = *rest++;
    while (isspace((unsigned char)*rest)) ++rest;
    // Just one prefix letter may follow: "2.5k" gives 2500, "5km" fails.
    if (*rest != '\0') return failed(status);
    const int exponent = factorExponent(prefix);
    if (exponent == 0) return failed(status);
    return value * pow(10.0, exponent);
}

// Nearest-index search of the integer tables: lo and hi bracket the value.
template <typename T>
bool bracket(const T* table, uint32_t count, T value, size_t* lo, size_t* hi, size_t* exact) {
    *lo = 0;
    *hi = count - 1;
    // Keeps table[lo] < value < table[hi]. The callers have dealt with values at or beyond both
    // ends, so the table has at least two entries here. exact is set only when the result is true.
    while (*hi - *lo > 1) {
        const size_t mid = (*lo + *hi) / 2;
        if (table[mid] == value) {
            *exact = mid;
            return true;
        }
        if (value < table[mid])
            *hi = mid;
        else
            *lo = mid;
    }
    return false;
}

template <typename T>
size_t nearestIndex(const T* table, uint32_t count, T value) {
    if (table == nullptr || count == 0) return 0;
    if (value <= table[0]) return 0;
    if (value >= table[count - 1]) return count - 1;
    size_t lo, hi, exact;
    if (bracket(table, count, value, &lo, &hi, &exact)) return exact;
    // The middle is computed in double, so the sum cannot overflow the integer type. A tie takes
    // the lower index: 15 in {10, 20} gives 0.
    return (double)value > ((double)table[lo] + (double)table[hi]) / 2.0 ? hi : lo;
}

template <typename T>
double fractionalIndex(const T* table, uint32_t count, T value) {
    if (table == nullptr || count == 0) return 0.0;
    if (value <= table[0]) return 0.0;
    if (value >= table[count - 1]) return (double)(count - 1);
    size_t lo, hi, exact;
    if (bracket(table, count, value, &lo, &hi, &exact)) return (double)exact;
    // Interpolates between the neighbours: 25 in {10, 20, 40} gives 1 + 5 / 20 = 1.25.
    return (double)lo + ((double)value - (double)table[lo]) / ((double)table[hi] - (double)table[lo]);
}

template <typename T>
T nearestEntry(const T* table, uint32_t count, T value) {
    if (table == nullptr || count == 0) return 0;
    return table[nearestIndex(table, count, value)];
}

// Integer grid snapping, computed wide so that lower + step cannot overflow.
template <typename T, typename W>
T snapToGrid(T minimum, T maximum, T step, T value) {
    // The sign of the step does not matter, and a step of 0 acts as 1.
    W s = (W)step;
    if (s < 0) s = -s;
    if (s == 0) s = 1;
    if (value <= minimum) return minimum;
    if (value >= maximum) return maximum;
    const W v = (W)value;
    W q = v / s;
    // Division truncates toward zero, so negative values need one step down. With step 5, -8 gets
    // lower = -10 and upper = -5 and rounds to -10; without the correction lower would be -5,
    // above the value.
    if (v % s != 0 && v < 0) --q;
    W lower = q * s;
    W upper = lower + s;
    // Grid points are multiples of the step counted from zero, not from minimum, so the limits may
    // lie off the grid and then replace a neighbour outside the range.
    if (lower < (W)minimum) lower = (W)minimum;
    if (upper > (W)maximum) upper = (W)maximum;
    // A tie goes up, unlike in nearestIndex: with step 10, 15 becomes 20.
    return (T)((v - lower) < (upper - v) ? lower : upper);
}

}  // namespace

uint32_t doubleToText(char* buffer, uint32_t size, double value) {
    if (buffer == nullptr || size < 7) return 0;
    if (isnan(value)) return 0;
    if (value == 0.0) {
        memcpy(buffer, "0.00", 5);
        return 5;
    }
    double a = fabs(value);
    int i = (int)unit_none;
    // Bounded: beyond the last prefix the text is infinity anyway.
    while (a >= 999.5 && i < (int)kUnitCount) {
        a *= 0.001;
        ++i;
    }
    if (a < 1.0) {
        // Scales small values up: 0.0025 becomes 2.5 with the prefix m. Running out of prefixes
        // means the value is too small to show, so it is written as zero.
        while (a < 1.0 && i >= 0) {
            a *= 1000.0;
            --i;
        }
        if (i < 0) {
            memcpy(buffer, "0.00", 5);
            return 5;
        }
    }
    char* p = buffer;
    if (value < 0) *p++ = '-';
    // writeInfinity starts again at buffer and writes its own sign, so the minus from above is
    // overwritten and not doubled.
    if (i >= (int)kUnitCount) return writeInfinity(buffer, value < 0);
    const uint32_t room = size - (uint32_t)(p - buffer);
    // One byte stays free for the prefix.
    int n = a >= 100.0 ? snprintf(p, room - 1, "%3.0f", a)
                       : (a >= 10.0 ? snprintf(p, room - 1, "%4.1f", a) : snprintf(p, room - 1, "%4.2f", a));
    // A text that would not fit gives 0 instead of a shortened number.
    if (n < 0 || (uint32_t)n >= room - 1) return 0;
    n += (int)(p - buffer);
    if (i == (int)unit_none) return (uint32_t)n + 1;
    buffer[n] = unit[i];
    buffer[n + 1] = '\0';
    return (uint32_t)n + 2;
}

uint32_t sintToText(char* buffer, uint32_t size, int32_t value, uint32_t decimals) {
    // 13 bytes hold the longest text: a sign, 10 digits, a point and the NUL. The sizes of the
    // other three types follow the same count.
    return integerText<int32_t>(buffer, size, value, decimals, 13, 9, INT32_MIN, INT32_MAX, true);
}

uint32_t uintToText(char* buffer, uint32_t size, uint32_t value, uint32_t decimals) {
    return integerText<uint32_t>(buffer, size, value, decimals, 12, 9, 0, UINT32_MAX, false);
}

uint32_t sint16ToText(char* buffer, uint32_t size, int16_t value, uint32_t decimals) {
    return integerText<int16_t>(buffer, size, value, decimals, 8, 4, INT16_MIN, INT16_MAX, true);
}

uint32_t uint16ToText(char* buffer, uint32_t size, uint16_t value, uint32_t decimals) {
    return integerText<uint16_t>(buffer, size, value, decimals, 7, 4, 0, UINT16_MAX, false);
}

double textToDouble(const char* text, uint32_t length, uint32_t* status) {
    // A null text gives 0.0 without touching status, whereas a length of 0 is reported as a
    // failure.
    if (text == nullptr) return 0.0;
    if (length == 0) return failed(status);
    // The kept characters: blanks and tabs dropped, at most length of the rest.
    uint32_t kept = 0;
    // length limits the characters that are kept, not those that are read: "1 2 k" with length 3
    // becomes "12k" and gives 12000.
    for (const char* p = text; *p != '\0' && kept < length; ++p) {
        if (*p != ' ' && *p != '\t') ++kept;
    }
    char local[64];
    std::vector<char> heap;
    char* copy = local;
    // Up to 63 characters stay on the stack; only longer texts need the heap.
    if (kept + 1 > sizeof local) {
        heap.resize((size_t)kept + 1);
        copy = heap.data();
    }
    uint32_t n = 0;
    for (const char* p = text; n < kept; ++p) {
        if (*p != ' ' && *p != '\t') copy[n++] = *p;
    }
    copy[n] = '\0';
    // A text of blanks and tabs alone counts as zero and not as a failure.
    if (kept == 0) return 0.0;
    return parseKept(copy, status);
}

size_t indexOfUInt16(const uint16_t* table, uint32_t count, uint16_t value) { return nearestIndex(table, count, value); }
size_t indexOfSInt16(const int16_t* table, uint32_t count, int16_t value) { return nearestIndex(table, count, value); }
size_t indexOfUInt(const uint32_t* table, uint32_t count, uint32_t value) { return nearestIndex(table, count, value); }
size_t indexOfSInt(const int32_t* table, uint32_t count, int32_t value) { return nearestIndex(table, count, value); }

double indexOfUInt16DP(const uint16_t* table, uint32_t count, uint16_t value) {
    return fractionalIndex(table, count, value);
}
double indexOfSInt16DP(const int16_t* table, uint32_t count, int16_t value) {
    return fractionalIndex(table, count, value);
}
double indexOfUIntDP(const uint32_t* table, uint32_t count, uint32_t value) {
    return fractionalIndex(table, count, value);
}
double indexOfSIntDP(const int32_t* table, uint32_t count, int32_t value) {
    return fractionalIndex(table, count, value);
}

double indexOfFloatDP(const float* table, uint32_t count, float value) {
    // NaN fails every comparison below and would end up in the interpolation, so it is sorted out
    // first and gives position 0.
    if (table == nullptr || count == 0 || isnan(value)) return 0.0;
    if (value <= table[0]) return 0.0;
    if (value >= table[count - 1]) return (double)(count - 1);
    size_t lo = 0, hi = count - 1;
    while (hi - lo > 1) {
        const size_t mid = (lo + hi) / 2;
        if (table[mid] == value) return (double)mid;
        if (value < table[mid])
            hi = mid;
        else
            lo = mid;
    }
    const float above = value - table[lo];
    const float width = table[hi] - table[lo];
    return (double)lo + (double)above / (double)width;
}

size_t indexOfFloat(const float* table, uint32_t count, float value) {
    if (table == nullptr || count == 0) return 0;
    const double position = indexOfFloatDP(table, count, value);
    // Rounds the fractional position, so a tie goes up: 15 in {10, 20} has position 0.5 and gives
    // index 1, where the integer version gives 0.
    size_t index = (size_t)(position + 0.5);
    if (index > count - 1) index = count - 1;
    return index;
}

uint16_t roundUInt16(const uint16_t* table, uint32_t count, uint16_t value) { return nearestEntry(table, count, value); }
int16_t roundSInt16(const int16_t* table, uint32_t count, int16_t value) { return nearestEntry(table, count, value); }
uint32_t roundUInt(const uint32_t* table, uint32_t count, uint32_t value) { return nearestEntry(table, count, value); }
int32_t roundSInt(const int32_t* table, uint32_t count, int32_t value) { return nearestEntry(table, count, value); }

float roundFloat(const float* table, uint32_t count, float value) {
    if (table == nullptr || count == 0) return 0.0f;
    return table[indexOfFloat(table, count, value)];
}

uint16_t roundUInt16(uint16_t minimum, uint16_t maximum, uint16_t step, uint16_t value) {
    // 64 bits hold every value of the four integer types, so the sums and the negated step cannot
    // overflow.
    return snapToGrid<uint16_t, int64_t>(minimum, maximum, step, value);
}
int16_t roundSInt16(int16_t minimum, int16_t maximum, int16_t step, int16_t value) {
    return snapToGrid<int16_t, int64_t>(minimum, maximum, step, value);
}
uint32_t roundUInt(uint32_t minimum, uint32_t maximum, uint32_t step, uint32_t value) {
    return snapToGrid<uint32_t, int64_t>(minimum, maximum, step, value);
}
int32_t roundSInt(int32_t minimum, int32_t maximum, int32_t step, int32_t value) {
    return snapToGrid<int32_t, int64_t>(minimum, maximum, step, value);
}

float roundFloat(float minimum, float maximum, float step, float value) {
    float s = fabsf(step);
    if (s == 0.0f) s = 1.0f;
    if (value <= minimum) return minimum;
    if (value >= maximum) return maximum;
    // floorf already rounds downward for negative values, so the correction of the integer version
    // is not needed.
    float lower = floorf(value / s) * s;
    float upper = lower + s;
    if (lower < minimum) lower = minimum;
    if (upper > maximum) upper = maximum;
    return (value - lower) < (upper - value) ? lower : upper;
}

int _strncmpi(const char* a, const char* b, uint32_t count) {
    // A null or a count of 0 gives 1, the same result as "greater", so it never passes for equal.
    if (a == nullptr || b == nullptr || count == 0) return 1;
    for (uint32_t i = 0; i < count; ++i) {
        const int ca = toupper((unsigned char)a[i]);
        const int cb = toupper((unsigned char)b[i]);
        if (ca != cb) return ca > cb ? 1 : -1;
        // Both characters are equal at this point, so one NUL means that both texts end here.
        if (a[i] == '\0') return 0;
    }
    return 0;
}

int _strcmpi(const char* a, const char* b) {
    if (a == nullptr || b == nullptr) return 1;
    const size_t la = strlen(a);
    const size_t lb = strlen(b);
    // With the longer length the shorter text's NUL is compared too: "ab" against "abc" gives -1.
    // Two empty texts have a count of 0 and give 1.
    const size_t count = la > lb ? la : lb;
    if (count == 0) return 1;
    return _strncmpi(a, b, count > UINT32_MAX ? UINT32_MAX : (uint32_t)count);
}

// Returns a pointer into text, not a copy. Null means that no other character was found within
// count or before the end of the text.
const char* removeHeadSpace(const char* text, uint32_t count) {
    if (text == nullptr) return nullptr;
    for (uint32_t i = 0; i < count; ++i) {
        if (text[i] == '\0') return nullptr;
        if (!klib_isspace((unsigned char)text[i])) return text + i;
    }
    return nullptr;
}

}  // namespace Utilities
}  // namespace ParameterProc
