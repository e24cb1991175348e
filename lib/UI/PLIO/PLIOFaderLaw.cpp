/*
 * Converts between console positions and the readings of each motor fader. fad_setadsurvey only
 * stores calibration points; they take effect when fad_correct_init checks them and derives
 * g_FaderCorrections, the records that fad_dt2ad and faddis_ad2dt work from. In taper mode the
 * travel has three segments, joined at positions 423 and 823, each scaled separately between the
 * fader's own readings and the shared taper tables.
 */
#include "UI/PLIO/PLIOFaderLaw.h"

#include <stdint.h>
#include <string.h>

#include "UI/PLIO/PLIOFaderLaw_p.h"

unsigned short fad_ad_survey[FAD_FADER_COUNT][4];
const unsigned short FAD_AD_SURVEY_STANDARD[4] = {2, 405, 777, 1010};

namespace {

// The segments run from b1 to p1, p1 to s2 and s3 to e3; the gaps between them are the flat zones.
// k1 to k3 are readings per table step and inv1 to inv3 the reverse, in fixed point with 16
// fraction bits.
struct FaderCorrection {
    int lower, upper;
    int b1, p1, p2, s2, s3, e3;
    int64_t k1, k2, k3;
    int64_t inv1, inv2, inv3;
};

FaderCorrection g_FaderCorrections[FAD_FADER_COUNT];

// Steps 1 to 3 of the plausibility check, adjusting P1 and P2 (and S2)
// where they are just short. False when the points are not plausible.
bool faderSegments(const unsigned short* points, int& p1, int& p2, int& s2) {
    const int p0 = points[0];
    p1 = points[1];
    p2 = points[2];
    const int p3 = points[3];
    const int d1 = (int16_t)(p1 - (p0 + 9));
    if (d1 < 332) return false;
    // A first segment 332 to 338 wide is stretched to exactly 339, the size of its table; the
    // second is likewise raised to 300. Later checks use the moved points. Points never set are
    // all zero and fail here.
    if (d1 < 339) p1 = p0 + 348;
    s2 = p2 - 2;
    const int d2 = (int16_t)(s2 - p1);
    if (d2 < 293) return false;
    if (d2 < 300) {
        p2 = p1 + 302;
        s2 = p1 + 300;
    }
    const int d3 = (int16_t)((p3 - 8) - (p2 + 3));
    return d3 >= 100;
}

void faderCorrect(int fader, const unsigned short* points, int p1, int p2, int s2) {
    FaderCorrection& c = g_FaderCorrections[fader];
    const int p0 = points[0];
    const int p3 = points[3];
    c.lower = p0 - 3 > 0 ? p0 - 3 : 0;
    c.upper = p3 + 3 < 1023 ? p3 + 3 : 1023;
    c.b1 = p0 + 9;
    c.p1 = p1;
    c.p2 = p2;
    c.s2 = s2;
    c.s3 = p2 + 3;
    c.e3 = p3 - 8;
    c.k1 = ((int64_t)(c.p1 - c.b1) << 16) / 339;
    c.k2 = ((int64_t)(c.s2 - c.p1) << 16) / 300;
    c.k3 = ((int64_t)(c.e3 - c.s3) << 16) / 200;
    // The divisors cannot be zero, because only points accepted by faderSegments get here. The
    // standard points give a width of 405 - 11 = 394 and an inv1 of 56387.
    c.inv1 = ((int64_t)339 << 16) / (c.p1 - c.b1);
    c.inv2 = ((int64_t)300 << 16) / (c.s2 - c.p1);
    c.inv3 = ((int64_t)200 << 16) / (c.e3 - c.s3);
}

unsigned short faderClampReading(int64_t value) {
    if (value < 0) return 0;
    if (value > 0xFFFF) return 0xFFFF;
    return (unsigned short)value;
}

int faderTableAt(const unsigned short* table, int size, int64_t index) {
    if (index < 0) index = 0;
    if (index >= size) index = size - 1;
    return table[index];
}

}  // namespace

kerr_t fad_setadsurvey(int fader, const unsigned short* points) {
    if (fader < 0 || fader >= FAD_FADER_COUNT || !points) return (kerr_t)0x80000000;
    memcpy(fad_ad_survey[fader], points, sizeof fad_ad_survey[fader]);
    return 0;
}

bool fad_correct_init(unsigned char* valid) {
    bool all = true;
    for (int fader = 0; fader < FAD_FADER_COUNT; ++fader) {
        const unsigned short* points = fad_ad_survey[fader];
        int p1 = 0, p2 = 0, s2 = 0;
        const bool own = faderSegments(points, p1, p2, s2);
        if (!own) {
            points = FAD_AD_SURVEY_STANDARD;
            (void)faderSegments(points, p1, p2, s2);
            all = false;
        }
        if (valid) valid[fader] = own ? 1 : 0;
        faderCorrect(fader, points, p1, p2, s2);
    }
    return all;
}

unsigned short fad_dt2ad(int linear, int fader, unsigned short v) {
    if (fader < 0 || fader >= FAD_FADER_COUNT) return 0;
    const FaderCorrection& c = g_FaderCorrections[fader];
    if (v > 1023) v = 1023;
    if (linear != 0) {
        if (v == 1023) return (unsigned short)c.upper;
        if (v == 0) return (unsigned short)c.lower;
        // With the standard points, position 512 gives 6 + 501 = 507, and faddis_ad2dt turns 507
        // back into 512.
        return faderClampReading(c.b1 - 5 + ((int64_t)v * (c.e3 - c.b1 + 10) + 511) / 1023);
    }
    const int64_t t = g_FaderTaperForward[v];
    if (v == 0) return (unsigned short)c.lower;
    if (v < 423) return faderClampReading(c.b1 + ((t * c.k1) >> 16));
    if (v == 423) return (unsigned short)c.p1;
    if (v < 823) return faderClampReading(c.p1 + ((t * c.k2) >> 16));
    if (v == 823) return (unsigned short)c.p2;
    if (v < 1023) return faderClampReading(c.s3 + ((t * c.k3) >> 16));
    return (unsigned short)c.upper;
}

unsigned short faddis_ad2dt(int linear, int fader, unsigned short reading) {
    if (fader < 0 || fader >= FAD_FADER_COUNT) return 0;
    const FaderCorrection& c = g_FaderCorrections[fader];
    const int a = reading;
    if (linear != 0) {
        if (a <= c.b1 - 5) return 0;
        if (a >= c.e3 + 5) return 1023;
        return (unsigned short)((((int64_t)(a - c.b1)) * 1023 + ((c.e3 - c.b1) >> 1) + 5120) / (c.e3 - c.b1 + 10));
    }
    if (a < c.s2) {
        if (a <= c.b1) return 0;
        // The - 1 keeps the last reading inside the table: at width 339, inv1 is 65536 and the
        // last index is 338, not 339.
        if (a < c.p1) return (unsigned short)faderTableAt(g_FaderTaperInverse12, 339, ((a + 1 - c.b1) * c.inv1 - 1) >> 16);
        if (a == c.p1) return 423;
        return (unsigned short)faderTableAt(g_FaderTaperInverse12 + 344, 300, ((a + 1 - c.p1) * c.inv2 - 1) >> 16);
    }
    if (a <= c.s3) return 823;
    if (a >= c.e3) return 1023;
    const int v = faderTableAt(g_FaderTaperInverse3, 200, ((a + 1 - c.s3) * c.inv3 - 1) >> 16);
    // In a segment narrower than 200 readings, neighbouring readings skip table entries: at width
    // 100, indexes 19 and 21 follow each other. If the value jumps by two or more to an even
    // position, the odd one just below is returned, which would otherwise be unreachable.
    if ((v & 1) != 0) return (unsigned short)v;
    const int w = faderTableAt(g_FaderTaperInverse3, 200, ((a - c.s3) * c.inv3 - 1) >> 16);
    return (unsigned short)(v >= w + 2 ? v - 1 : v);
}
