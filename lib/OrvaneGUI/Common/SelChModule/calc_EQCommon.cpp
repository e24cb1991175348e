/*
 * Turns a filter's type, sample rate, Q, gain in dB and frequency into five normalised biquad
 * coefficients. The inputs are first held to usable ranges and reduced to K, the prewarped
 * frequency of the bilinear transform, and A, the linear size of the gain. The type then picks the
 * formulas, and each result goes through one helper that settles sign and order. No state is kept
 * between calls.
 */
#include "OrvaneGUI/Common/SelChModule/calc_EQCommon.h"

#include <math.h>

namespace ORVANE {

namespace {

// Expects a1 and a2 with the signs they have in the denominator and negates them here, so a
// formula must not negate them itself. All five values must already be divided by the leading
// denominator term, which has no place in the record.
void store(EQ_COEF_DBL* out, float a1, float a2, float b0, float b1, float b2) {
    out->coef[0] = -a2;
    out->coef[1] = -a1;
    out->coef[2] = b2;
    out->coef[3] = b1;
    out->coef[4] = b0;
}

void unity(EQ_COEF_DBL* out) { store(out, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f); }

}  // namespace

int calcBiquadCoef(EQ_COEF_DBL* out, unsigned sampleRate, unsigned type, double q, double gain, double frequency) {
    if (!out) return -1;
    // A rate of 0 also becomes 44100, which keeps the division by fs defined.
    const double fs = sampleRate < 44100u ? 44100.0 : (double)sampleRate;
    // Below half the rate the tangent stays finite and positive; a design
    // at or above it would have none.
    const double fMax = 0.499 * fs;
    const double f = frequency < 16.0 ? 16.0 : (frequency > fMax ? fMax : frequency);
    const float Q = (float)(q < 0.1 ? 0.1 : q);
    // K is 1 at a quarter of the rate, for instance 12000 Hz at 48000.
    const float K = (float)tan(M_PI * f / fs);
    // A depends on the size of the gain alone: +6 and -6 dB both give about 1.995. The direction
    // is kept in boost and cut, which are both false at 0 dB.
    const float A = (float)pow(10.0, fabs(gain) / 20.0);
    const float K2 = K * K;
    const bool boost = gain > 0.0;
    const bool cut = gain < 0.0;

    switch (type) {
    case 0: {  // peaking
        if (!boost && !cut) return unity(out), 0;
        const float kq = K / Q;
        if (boost) {
            const float D = 1.0f + kq + K2;
            store(out, 2.0f * (K2 - 1.0f) / D, (1.0f - kq + K2) / D, (1.0f + A * kq + K2) / D,
                  2.0f * (K2 - 1.0f) / D, (1.0f - A * kq + K2) / D);
        } else {
            // The cut swaps the boost's numerator and denominator, so equal gains up and down
            // mirror each other. With K = 1, Q = 1 and A = 2 the boost has b0 = 4/3, b2 = 0 and a2
            // = 1/3, a centre gain of (4/3) / (2/3) = 2, and the cut gives 1/2.
            const float D = 1.0f + A * kq + K2;
            store(out, 2.0f * (K2 - 1.0f) / D, (1.0f - A * kq + K2) / D, (1.0f + kq + K2) / D,
                  2.0f * (K2 - 1.0f) / D, (1.0f - kq + K2) / D);
        }
        return 0;
    }
    case 1: {  // band-pass, or notch for a cut
        const float kq = K / Q;
        const float D = 1.0f + kq + K2;
        const float a1 = 2.0f * (K2 - 1.0f) / D, a2 = (1.0f - kq + K2) / D;
        // Only the sign of the gain counts here: 0 dB also selects the band-pass, whose peak is 1
        // whatever the gain.
        if (!cut) store(out, a1, a2, kq / D, 0.0f, -kq / D);
        else store(out, a1, a2, (1.0f + K2) / D, 2.0f * (K2 - 1.0f) / D, (1.0f + K2) / D);
        return 0;
    }
    case 2:
    case 3: {  // second-order shelves: a first-order shelf of half the gain, squared
        if (!boost && !cut) return unity(out), 0;
        // Each of the two equal factors contributes sA, so together they reach A. Q plays no part
        // in these shelves.
        const float sA = sqrtf(A);
        if (type == 2) {
            if (boost) {
                const float D = (1.0f + K) * (1.0f + K);
                store(out, 2.0f * (K2 - 1.0f) / D, (1.0f - K) * (1.0f - K) / D, (1.0f + sA * K) * (1.0f + sA * K) / D,
                      2.0f * (A * K2 - 1.0f) / D, (1.0f - sA * K) * (1.0f - sA * K) / D);
            } else {
                const float D = (1.0f + sA * K) * (1.0f + sA * K);
                store(out, 2.0f * (A * K2 - 1.0f) / D, (1.0f - sA * K) * (1.0f - sA * K) / D,
                      (1.0f + K) * (1.0f + K) / D, 2.0f * (K2 - 1.0f) / D, (1.0f - K) * (1.0f - K) / D);
            }
        } else {
            if (boost) {
                const float D = (1.0f + K) * (1.0f + K);
                store(out, 2.0f * (K2 - 1.0f) / D, (1.0f - K) * (1.0f - K) / D, (sA + K) * (sA + K) / D,
                      2.0f * (K2 - A) / D, (sA - K) * (sA - K) / D);
            } else {
                const float D = (sA + K) * (sA + K);
                store(out, 2.0f * (K2 - A) / D, (sA - K) * (sA - K) / D, (1.0f + K) * (1.0f + K) / D,
                      2.0f * (K2 - 1.0f) / D, (1.0f - K) * (1.0f - K) / D);
            }
        }
        return 0;
    }
    case 4:
    case 5: {  // second-order pass filters; off (negative gain field) is unity
        if (cut) return unity(out), 0;
        const float kq = K / Q;
        const float D = 1.0f + kq + K2;
        const float a1 = 2.0f * (K2 - 1.0f) / D, a2 = (1.0f - kq + K2) / D;
        // The low-pass numerator sums to 4 * K2 / D, as the denominator does, so its gain at 0 Hz
        // is 1.
        if (type == 4) store(out, a1, a2, K2 / D, 2.0f * K2 / D, K2 / D);
        else store(out, a1, a2, 1.0f / D, -2.0f / D, 1.0f / D);
        return 0;
    }
    case 6:
    case 7: {  // first-order pass filters
        if (cut) return unity(out), 0;
        const float a1 = (K - 1.0f) / (K + 1.0f);
        if (type == 6) store(out, a1, 0.0f, K / (1.0f + K), K / (1.0f + K), 0.0f);
        else store(out, a1, 0.0f, 1.0f / (1.0f + K), -1.0f / (1.0f + K), 0.0f);
        return 0;
    }
    case 8:
    case 9:
    case 10:
    case 11: {  // first-order shelves
        if (!boost && !cut) return unity(out), 0;
        float b0, b1, a1;
        // Types 8 and 10 are low shelves, 9 and 11 high ones, and the pairs differ in where the
        // corner lies. With K = 1 and A = 2, a type 8 boost gives b0 = 1.5, b1 = 0.5, a1 = 0, and
        // type 10 gives 4/3, 0, -1/3: both reach 2 at 0 Hz and 1 at half the rate.
        const float AK = A * K, KA = K / A;
        if (type == 8) {
            if (boost) b0 = (1.0f + AK) / (1.0f + K), b1 = (AK - 1.0f) / (1.0f + K), a1 = (K - 1.0f) / (K + 1.0f);
            else b0 = (1.0f + K) / (1.0f + AK), b1 = (K - 1.0f) / (1.0f + AK), a1 = (AK - 1.0f) / (AK + 1.0f);
        } else if (type == 9) {
            if (boost) b0 = (A + K) / (1.0f + K), b1 = (K - A) / (1.0f + K), a1 = (K - 1.0f) / (K + 1.0f);
            else b0 = (1.0f + K) / (A + K), b1 = (K - 1.0f) / (A + K), a1 = (K - A) / (K + A);
        } else if (type == 10) {
            if (boost) b0 = (1.0f + K) / (1.0f + KA), b1 = (K - 1.0f) / (1.0f + KA), a1 = (KA - 1.0f) / (KA + 1.0f);
            else b0 = (1.0f + KA) / (1.0f + K), b1 = (KA - 1.0f) / (1.0f + K), a1 = (K - 1.0f) / (K + 1.0f);
        } else {
            if (boost) b0 = A * (1.0f + K) / (1.0f + AK), b1 = A * (K - 1.0f) / (1.0f + AK), a1 = (AK - 1.0f) / (AK + 1.0f);
            else b0 = (K + 1.0f / A) / (K + 1.0f), b1 = (K - 1.0f / A) / (K + 1.0f), a1 = (K - 1.0f) / (K + 1.0f);
        }
        store(out, a1, 0.0f, b0, b1, 0.0f);
        return 0;
    }
    default:
        unity(out);
        return 0;
    }
}

}  // namespace ORVANE
