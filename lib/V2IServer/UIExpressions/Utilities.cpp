/*
 * Converts numbers to display text and back, and finds the nearest entry of a step table. The
 * writers fill a caller's buffer and return a byte count that includes the terminator, or 0 when
 * they refuse the buffer or the decimals. Extreme integers are markers for infinity and are
 * handled before any scaling. The table functions share one bisection, which needs ascending
 * entries; the rounding pair looks up the index first and then reads the entry.
 */
#include "V2IServer/UIExpressions/Utilities.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <string.h>

namespace UIExpressions {
namespace Utilities {

// Each place is a factor of 1000, and the blank at index 8 means no prefix. prefixFactor holds the
// same sequence, so the two must change together.
const char unit[18] = "yzafpnum kMGTPEZY";
// The infinity sign as three UTF-8 bytes plus the terminator; it takes three bytes of a buffer,
// not one.
const char infty[4] = "\xE2\x88\x9E";

namespace {

constexpr unsigned kTextStatusBad = 0x80000002u;
constexpr unsigned long kLastPrefix = 16;
// Non-blank characters a number text may have; a longer one is refused
// rather than read from an unbounded copy.
constexpr unsigned long kNumberCopySize = 512;

// Copies text into buffer (length > 0), cut and terminated at its end; the
// bytes used including the terminator.
unsigned long putText(char* buffer, unsigned long length, const char* text) {
    // The result counts the bytes stored, so a cut text cannot be told from a complete one by it.
    const size_t n = strlen(text);
    const size_t kept = n < length ? n : length - 1;
    memcpy(buffer, text, kept);
    buffer[kept] = '\0';
    return kept + 1;
}

// The fixed-point text of sintToText and uintToText once the sentinels are
// out of the way: cut to length - 2 characters, the buffer's last byte 0.
unsigned long putFixed(char* buffer, unsigned long length, double scaled, unsigned long decimals,
                       const char* integerText) {
    char text[64];
    int n;
    if (decimals == 0)
        n = snprintf(text, sizeof text, "%s", integerText);
    else
        n = snprintf(text, sizeof text, "%.*f", (int)decimals, scaled);
    if (n < 0) n = 0;
    const size_t full = (size_t)n < sizeof text ? (size_t)n : sizeof text - 1;
    // The callers' minimum lengths keep length - 2 from wrapping.
    const size_t kept = full < length - 2 ? full : length - 2;
    memcpy(buffer, text, kept);
    buffer[kept] = '\0';
    buffer[length - 1] = '\0';
    // Counts the uncut text, unlike putText: a result of length or more means characters were
    // lost. With length 13, "-21474836.47" has 12 characters, 11 are kept and 13 is returned.
    return full + 1;
}

double powerOfTen(unsigned long decimals) {
    double p = 1.0;
    for (unsigned long i = 0; i < decimals; ++i) p *= 10.0;
    return p;
}

// 0.0 means no valid prefix, which no real factor equals. The terminator is refused first because
// strchr would find it at the end of the list. 'k', one place after the blank, gives 1000.
double prefixFactor(char c) {
    static const char kPrefixes[] = "yzafpnum kMGTPEZY";
    if (c == ' ' || c == '\0') return 0.0;
    const char* at = strchr(kPrefixes, c);
    if (at == nullptr) return 0.0;
    return pow(1000.0, (double)((at - kPrefixes) - (long)unit_none));
}

}  // namespace

// Scales the magnitude into a range that prints in about three digits, counting the prefix steps
// in index: 1234 becomes 1.234 one step up, thus "1.23k". NaN fails every comparison and reaches
// the last format.
unsigned long doubleToText(char* buffer, unsigned long length, double value) {
    if (buffer == nullptr || length < 7) return 0;
    if (value == 0.0) return putText(buffer, length, "0.00");
    long index = (long)unit_none;
    double a = fabs(value);
    // Bounded by the prefix range, so an infinity ends the walk too.
    while (a >= 999.5 && index <= (long)kLastPrefix) {
        a *= 0.001;
        ++index;
    }
    // Below 0.005 two decimals would show only zeros, so 0.004 becomes "4.00m". Running out of
    // prefixes gives "0.00" without a sign.
    while (a < 0.005 && index >= 0) {
        a *= 1000.0;
        --index;
    }
    if (index < 0) return putText(buffer, length, "0.00");
    char text[16];
    const char* sign = value < 0 ? "-" : "";
    if (index > (long)kLastPrefix) {
        snprintf(text, sizeof text, "%s%s", sign, infty);
        return putText(buffer, length, text);
    }
    int n;
    if (a >= 100)
        n = snprintf(text, sizeof text, "%s%3.0f", sign, a);
    else if (a >= 10)
        n = snprintf(text, sizeof text, "%s%4.1f", sign, a);
    else
        n = snprintf(text, sizeof text, "%s%4.2f", sign, a);
    if (n < 0) n = 0;
    if (index != (long)unit_none && (size_t)n + 1 < sizeof text) {
        text[n] = unit[index];
        text[n + 1] = '\0';
    }
    return putText(buffer, length, text);
}

unsigned long sintToText(char* buffer, unsigned long length, int value, unsigned long decimals) {
    if (buffer == nullptr || length < 13) return 0;
    if (value == INT32_MIN) {
        char text[8];
        snprintf(text, sizeof text, "-%s", infty);
        return putText(buffer, length, text);
    }
    if (value == INT32_MAX) return putText(buffer, length, infty);
    // Only the last byte is written here, so on a result of 0 the buffer's start is not a valid
    // text.
    if (decimals > 9) {
        buffer[length - 1] = '\0';
        return 0;
    }
    char integer[16];
    snprintf(integer, sizeof integer, "%d", value);
    return putFixed(buffer, length, (double)value / powerOfTen(decimals), decimals, integer);
}

// Signed handles belong in sintToText: the bits of -1 would come out here as infinity.
unsigned long uintToText(char* buffer, unsigned long length, unsigned value, unsigned long decimals) {
    if (buffer == nullptr || length < 12) return 0;
    if (value == UINT32_MAX) return putText(buffer, length, infty);
    if (decimals > 9) {
        buffer[length - 1] = '\0';
        return 0;
    }
    char integer[16];
    snprintf(integer, sizeof integer, "%u", value);
    return putFixed(buffer, length, (double)value / powerOfTen(decimals), decimals, integer);
}

double textToDouble(const char* text, unsigned long length, unsigned* status) {
    if (text == nullptr) return 0.0;
    auto fail = [status]() {
        if (status != nullptr) *status = kTextStatusBad;
        return 0.0;
    };
    if (length == 0) return fail();
    char copy[kNumberCopySize];
    unsigned long kept = 0;
    for (const char* p = text; *p != '\0' && kept < length; ++p) {
        if (*p == ' ' || *p == '\t') continue;
        if (kept + 1 >= sizeof copy) return fail();
        copy[kept++] = *p;
    }
    copy[kept] = '\0';
    if (kept == 0) return 0.0;
    double number = 0.0;
    char first = 0, second = 0;
    // Two conversions mean a number and a prefix, so "1.5k" gives 1500. A third means surplus
    // text, and "12dB" fails.
    const int n = sscanf(copy, "%lf %c %c", &number, &first, &second);
    if (n == 1) return number;
    if (n == 2) {
        const double factor = prefixFactor(first);
        if (factor == 0.0) return fail();
        return number * factor;
    }
    return fail();
}

namespace {

// Bisection to the neighbours of value, then the midpoint of the pair with
// its sum wrapping like the 32-bit one (Wide), so a minus-infinity sentinel
// owns every value below the first real entry.
template <typename T, typename Wide>
unsigned long nearestIndex(const T* values, unsigned long count, T value) {
    if (values == nullptr || count == 0) return 0;
    if (value <= values[0]) return 0;
    if (value >= values[count - 1]) return count - 1;
    unsigned long lo = 0, hi = count - 1;
    // Holds values[lo] < value < values[hi]; the checks above ensure this and at least two
    // entries.
    while (hi - lo > 1) {
        const unsigned long mid = (lo + hi) / 2;
        if (values[mid] == value) return mid;
        if (values[mid] < value)
            lo = mid;
        else
            hi = mid;
    }
    // For -2147483648 and -9600 the sum wraps to 2147474048, half of which exceeds any value
    // between them, so the marker wins. An exact midpoint goes to the lower entry: -15 between -20
    // and -10 gives -20.
    const Wide sum = (Wide)((uint32_t)values[lo] + (uint32_t)values[hi]);
    return (double)value > (double)sum / 2.0 ? hi : lo;
}

}  // namespace

unsigned long indexOfSInt(const int* values, unsigned long count, int value) {
    return nearestIndex<int, int32_t>(values, count, value);
}

unsigned long indexOfUInt(const unsigned* values, unsigned long count, unsigned value) {
    return nearestIndex<unsigned, uint32_t>(values, count, value);
}

int roundSInt(const int* values, unsigned long count, int value) {
    // indexOfSInt also answers 0 for an empty table, so this check must come before the read.
    if (values == nullptr || count == 0) return 0;
    return values[indexOfSInt(values, count, value)];
}

unsigned roundUInt(const unsigned* values, unsigned long count, unsigned value) {
    if (values == nullptr || count == 0) return 0;
    return values[indexOfUInt(values, count, value)];
}

}  // namespace Utilities
}  // namespace UIExpressions
