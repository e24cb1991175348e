/*
 * Approximates logarithms and powers from a float's bit fields. The logarithms split x into a
 * binary exponent and a mantissa, add exponent times ln 2 to a polynomial in the mantissa, and
 * log10 scales that sum by 1/ln 10. The powers meet in mtrp_aprx_pow10, which joins an integer
 * power of ten to a polynomial for the fraction; exp and pow first turn their arguments into a
 * base-ten exponent.
 */
#include "MeterPool/mtrp_aprx.h"

#include <stdint.h>
#include <string.h>

namespace {

// The biased exponent (0 to 255) and the mantissa fraction in [0, 1).
void split(float x, int* exponent, float* fraction) {
    uint32_t bits;
    memcpy(&bits, &x, sizeof bits);
    *exponent = (int)((bits >> 23) & 0xFFu);
    const uint32_t one = (bits & 0x007FFFFFu) | 0x3F800000u;  // 1 + m
    float f;
    memcpy(&f, &one, sizeof f);
    *fraction = f - 1.0f;
}

// ln(1 + m) for m in [0, 1), Horner form of the degree-8 fit.
float lnFraction(float m) {
    return m * (0.9999964f +
                m * (-0.49987411f +
                     m * (0.33179903f +
                          m * (-0.2407338f +
                               m * (0.16765407f + m * (-0.09532939f + m * (0.036088493f + m * -0.0064535444f)))))));
}

}  // namespace

float mtrp_aprx_ln(float x) {
    if (x < 0.0f) return 0.0f;
    int e;
    float m;
    split(x, &e, &m);
    // Zero and subnormals have a biased exponent of 0 and get ln(2^-126), the floor, instead of
    // minus infinity.
    if (e == 0) return -87.3365f;
    if (e == 255) return 0.0f;
    return (float)(e - 127) * 0.6931472f + lnFraction(m);
}

float mtrp_aprx_log10(float x) {
    if (x < 0.0f) return 0.0f;
    int e;
    float m;
    split(x, &e, &m);
    if (e == 0) return -37.92976f;
    // Infinity and NaN end here; NaN passes the sign test above because its comparisons are false.
    if (e == 255) return 0.0f;
    return ((float)(e - 127) * 0.6931472f + lnFraction(m)) * 0.4342945f;
}

float mtrp_aprx_pow10(float x) {
    if (x == 0.0f) return 1.0f;
    const float a = x < 0.0f ? -x : x;
    const uint32_t n = (uint32_t)a;
    const float f = a - (float)n;
    uint32_t whole = 1;
    for (uint32_t i = 0; i < n; ++i) whole *= 10u;
    float part = 1.0f;
    if (f != 0.0f) {
        const float q =
            f * (1.1512928f +
                 f * (0.6627309f +
                      f * (0.25439358f + f * (0.072951734f + f * (0.01742112f + f * (0.002554918f + f * 0.00093264267f))))));
        // 1 + q approximates 10^(f/2), so its square gives 10^f.
        part = (1.0f + q) * (1.0f + q);
    }
    const float r = (float)whole * part;
    return x < 0.0f ? 1.0f / r : r;
}

float mtrp_aprx_exp(float x) {
    if (x == 0.0f) return 1.0f;
    const float y = (float)((double)x * 0.4342944819032518);
    if (y == 0.0f) return 1.0f;
    return mtrp_aprx_pow10(y);
}

float mtrp_aprx_pow(float x, float y) {
    if (x <= 0.0f) return 0.0f;
    if (y == 0.0f) return 1.0f;
    const float d = mtrp_aprx_log10(x) * y;
    if (d == 0.0f) return 1.0f;
    return mtrp_aprx_pow10(d);
}
