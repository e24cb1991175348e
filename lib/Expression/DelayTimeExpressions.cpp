/*
 * Shows and edits delay times, stored as unsigned microseconds, in milliseconds, feet, metres,
 * video frames or audio samples. Stepping mostly converts the stored time to the unit, moves it
 * there by a count times speedToDelta(), converts it back and limits it to the parameter's range.
 * Typed text is converted the same way back, with values out of range clamped and reported. Frames
 * and samples depend on a rate, for which two static pointers select one of several constant
 * expressions. A forwarding class passes most calls on to what its target() returns, so a new
 * selection affects how times are shown and edited but not the stored times.
 */
#include "Expression/DelayTimeExpressions.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "Expression/ExpressionHelpers_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;
namespace U = ParameterProc::Utilities;
typedef NumericTableExpressionT<unsigned int> UIntTable;

namespace {

// fromDistance() spells the same speed as 343.59 and the two fine steps below are derived from it,
// so all of them must change together.
constexpr double kMetersPerMillisecond = 0.34359;  // speed of sound, 343.59 m/s
constexpr double kFeetPerMeter = 3.2808398950131;
constexpr double kFeetFineStep = 88.71038155941739;   // 0.1 ft in microseconds
constexpr double kMeterFineStep = 291.044558921971;   // 0.1 m in microseconds


// snprintf() returns the length the whole text would have had, or a negative number on failure, so
// n cannot serve as the length directly. A resulting length of 0 is reported as a buffer error.
kerr_t printedText(char* buffer, uint32_t& length, uint32_t size, int n) {
    length = boundedPrint(buffer, size, n);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

// atof of the text's leading number (what follows it is ignored); false for
// no text or a text that does not begin with a number, which must not be
// taken as 0.
bool readNumber(const char* text, double& x) {
    if (text == nullptr || text[0] == '\0') return false;
    char* end = nullptr;
    x = strtod(text, &end);
    // strtod() leaves end at the start when it converted nothing. It also accepts "nan", which
    // would slip through clampTyped() because comparisons with it are false; an infinity is let
    // through and clamped there.
    return end != text && !isnan(x);
}

// Typed values beyond the range come back clamped with 0x80000005.
kerr_t clampTyped(double& x, const PrmAttribute& attribute) {
    // x is replaced in place, so a caller can store the limit and still return the range error.
    const double min = readU32(attribute.minimum);
    const double max = readU32(attribute.maximum);
    if (x < min) {
        x = min;
        return EXPR_E_RANGE;
    }
    if (x > max) {
        x = max;
        return EXPR_E_RANGE;
    }
    return EXPR_OK;
}

// Stepping never leaves the parameter's range.
uint32_t withinRange(int64_t v, const PrmAttribute& attribute) {
    // Signed 64 bits let a negative target be compared with the unsigned limits. Both limits fit
    // 32 bits, so the cast at the end loses nothing.
    const int64_t min = readU32(attribute.minimum);
    const int64_t max = readU32(attribute.maximum);
    if (v > max) v = max;
    if (v < min) v = min;
    return (uint32_t)v;
}

// To the nearest multiple of the step (half-way goes up); a value already on
// the grid stays, and so does every value when there is no step.
uint32_t snapToStep(uint32_t x, uint32_t step) {
    if (step == 0) return x;
    const uint32_t r = x % step;
    // With step 10, 14 gives 10 and 15 gives 20. 64 bits hold both the doubled remainder and the
    // sum with the step.
    const uint64_t snapped = (uint64_t)r * 2 < step ? (uint64_t)x - r : (uint64_t)x - r + step;
    // Where rounding up would leave the 32-bit range, the multiple below is taken instead.
    return snapped > UINT32_MAX ? x - r : (uint32_t)snapped;
}

// Maps an angle linearly onto the range: with a travel of 30 to 330 and a range of 0 to 1000000,
// 180 gives 500000. The expression is passed in so that its own rounding() places the result on
// the grid; angles beyond the travel return the limits directly.
kerr_t linearFromDegree(const IExpression& e, uint32_t lo, uint32_t hi, KVariant& out, uint32_t angle,
                        const PrmAttribute& attribute) {
    const uint32_t min = readU32(attribute.minimum);
    const uint32_t max = readU32(attribute.maximum);
    if (angle < lo) {
        out = min;
        return EXPR_OK;
    }
    if (angle > hi) {
        out = max;
        return EXPR_OK;
    }
    // Reached only by an angle equal to both ends, for which the division below has no result.
    if (hi == lo) return EXPR_E_ARGUMENT;
    const double x = (double)min + ((double)max - (double)min) * (double)(angle - lo) / (double)(hi - lo) + 0.5;
    return e.rounding(out, KVariant(truncU32(x)), attribute, FINENESS_FINE);
}

// Feet and meters share everything but the factor from metres.
struct Distance {
    double perMeter;  // 1 for meters
    // A tenth of the unit in microseconds; distanceIncDec() cuts it to whole parameter steps
    // before use.
    double fineStep;
};

const Distance kFeet{kFeetPerMeter, kFeetFineStep};
const Distance kMeters{1.0, kMeterFineStep};

// 10000 microseconds are 10 ms, which is 3.4359 m or about 11.27 ft.
double toDistance(double microseconds, const Distance& d) {
    return microseconds / 1000.0 * kMetersPerMillisecond * d.perMeter;
}

// The inverse of toDistance(): dividing metres by the speed gives seconds, and the two factors of
// 1000 make microseconds of them. 1 m gives about 2910.4.
double fromDistance(double distance, const Distance& d) { return distance / d.perMeter * 1000.0 / 343.59 * 1000.0; }

// One decimal and no unit. A missing buffer gives EXPR_E_UNSUPPORTED, whereas a text that could
// not be written gives EXPR_E_BUFFER.
kerr_t distanceToText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const Distance& d) {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    return printedText(buffer, length, size, snprintf(buffer, size, "%.1f", toDistance(readU32(value), d)));
}

// The time is clamped before it is cut to a whole number, so a huge entry ends at the maximum. It
// is not snapped to the step: 1 m gives 2910. A text without a number leaves out unwritten.
kerr_t distanceFromText(KVariant& out, const char* text, const PrmAttribute& attribute, const Distance& d) {
    double typed;
    if (!readNumber(text, typed)) return EXPR_E_ARGUMENT;
    double x = fromDistance(typed, d);
    const kerr_t status = clampTyped(x, attribute);
    out = (int)truncS32(x);
    return status;
}

// Fine turns move the stored time by about a tenth of the unit; other turns move to whole feet or
// metres. In both cases the range ends stop the movement without an error.
kerr_t distanceIncDec(const IExpression& e, KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                      int32_t steps, uint32_t speed, uint32_t fineness, const Distance& d) {
    const uint32_t step = readU32(attribute.step);
    // Both branches divide by the step, so 0 has to be refused first.
    if (step == 0) return EXPR_E_RANGE;
    const double v = readU32(in);
    if (fineness == FINENESS_FINE) {
        // Whole parameter steps nearest below a tenth of the unit: for metres with step 10, 291.04
        // becomes 290. A step larger than a tenth leaves 0, and the turn is refused because it
        // could not move anything.
        const double fine = floor(d.fineStep / step) * step;
        if (fine == 0) return EXPR_E_RANGE;
        const double k = e.speedToDelta(attribute, speed, FINENESS_FINE);
        double x = v + (double)steps * k * fine;
        if (x < 0) x = 0;
        out = withinRange(satS64(x + 0.5), attribute);
        return EXPR_OK;
    }
    const double k = e.speedToDelta(attribute, speed, fineness);
    // Starts from the nearest whole unit: 3000 microseconds are 1.03 m, taken as 1, and one detent
    // at factor 1 leads to 2 m.
    double n = floor(toDistance(v, d) + 0.5) + (double)steps * k;
    if (n < 0) n = 0;
    // Cut down to the grid: 2 m are 5820.89 microseconds, stored as 5820 with step 10. That reads
    // back as 1.9997 m, which the rounding to the nearest unit above turns into 2 again on the
    // next detent.
    const double whole = floor(fromDistance(n, d) / step) * step;
    out = withinRange(satS64(whole), attribute);
    return EXPR_OK;
}

}  // namespace

// ---- DelayTimeExpression

DelayTimeExpression::DelayTimeExpression() : UIntTable(nullptr, 0, nullptr, 0, 30, 330) {}

// Fine turns move by parameter steps, other turns by whole milliseconds. The result goes through
// rounding(), so its status is returned, whereas the distance, frame and sample versions limit the
// value themselves and return EXPR_OK.
kerr_t DelayTimeExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                   uint32_t speed, uint32_t fineness) const {
    const int64_t v = readU32(in);
    int64_t target;
    if (fineness == FINENESS_FINE) {
        int64_t s = readU32(attribute.step);
        if (s == 0) s = 1;
        const double k = speedToDelta(attribute, speed, FINENESS_FINE);
        // The integer division drops what lies between two grid points before the move: 1234 with
        // step 10 counts as 123, and one detent up at factor 1 gives 1240.
        target = satS64((double)s * ((double)(v / s) + (double)steps * k));
    } else {
        // First to a whole millisecond in the direction of travel.
        const double m = (double)v / 1000.0;
        // At factor 1, 2500 goes up from 2 to 3000 and down from 3 to 2000. Taking floor() in both
        // directions would make the downward turn skip 2000 and land on 1000.
        const double base = steps < 0 ? ceil(m) : floor(m);
        target = satS64(1000.0 * (base + (double)steps * speedToDelta(attribute, speed, fineness)));
    }
    // The target is 64 bits wide and has to be brought into the int range before it is put into
    // the variant.
    return rounding(out, KVariant((int)clampS32(target)), attribute, fineness);
}

kerr_t DelayTimeExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                   const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    // Dividing by 10 leaves hundredths of a millisecond, to be shown with two decimals. The last
    // digit is dropped, not rounded: 12345 becomes 1234 and shows as 12.34.
    length = U::uintToText(buffer, size, readU32(value) / 10, 2);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

// The scale turns the typed number into the stored unit: 12.34 with scale 1000 is 12340. A value
// in range is rounded to the nearest whole number and then to the grid.
kerr_t DelayTimeExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                     const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    uint32_t status = 0;
    double x = U::textToDouble(text, size, &status) * (double)attribute.scale;
    // Checked before anything is written, because x means nothing after a failed conversion.
    if (status == U::kTextFailure) return EXPR_E_ARGUMENT;
    // The limit is stored as it is, without a pass through rounding(), and the range error is
    // kept.
    if (clampTyped(x, attribute) != EXPR_OK) {
        out = truncU32(x);
        return EXPR_E_RANGE;
    }
    return rounding(out, KVariant(truncU32(x + 0.5)), attribute, FINENESS_FINE);
}

kerr_t DelayTimeExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return linearFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DelayTimeFeetExpression

DelayTimeFeetExpression::DelayTimeFeetExpression() : UIntTable(nullptr, 0, nullptr, 0, 30, 300) {}

// Passing the object itself lets the shared code use this class's own speedToDelta().
kerr_t DelayTimeFeetExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                       int32_t steps, uint32_t speed, uint32_t fineness) const {
    return distanceIncDec(*this, out, in, attribute, steps, speed, fineness, kFeet);
}

kerr_t DelayTimeFeetExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                       const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    return distanceToText(buffer, length, size, value, kFeet);
}

// The size is ignored and strtod() reads on until the number ends, so the text must be
// null-terminated. The same holds for metres, frames and samples.
kerr_t DelayTimeFeetExpression::fromText(KVariant& out, const char* text, uint32_t /*size*/,
                                         const PrmAttribute& attribute) const {
    return distanceFromText(out, text, attribute, kFeet);
}

kerr_t DelayTimeFeetExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return linearFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DelayTimeMeterExpression

DelayTimeMeterExpression::DelayTimeMeterExpression() : UIntTable(nullptr, 0, nullptr, 0, 30, 300) {}

// Differs from the feet version only in the conversion factors.
kerr_t DelayTimeMeterExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                        int32_t steps, uint32_t speed, uint32_t fineness) const {
    return distanceIncDec(*this, out, in, attribute, steps, speed, fineness, kMeters);
}

kerr_t DelayTimeMeterExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                        const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    return distanceToText(buffer, length, size, value, kMeters);
}

kerr_t DelayTimeMeterExpression::fromText(KVariant& out, const char* text, uint32_t /*size*/,
                                          const PrmAttribute& attribute) const {
    return distanceFromText(out, text, attribute, kMeters);
}

kerr_t DelayTimeMeterExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return linearFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DelayTimeFrameTableExpression

DelayTimeFrameTableExpression::DelayTimeFrameTableExpression(double framesPerSecond, const unsigned int* normalTable,
                                                             uint32_t normalCount, const unsigned int* fineTable,
                                                             uint32_t fineCount, uint32_t lo, uint32_t hi)
    : UIntTable(normalTable, normalCount, fineTable, fineCount, lo, hi), m_Rate(framesPerSecond) {}

// Fine turns move by hundredths of a frame, other turns by whole frames. At 25 frames per second
// 100000 microseconds are 2.5 frames: at factor 1 a fine detent up gives 2.51 frames or 100400, a
// normal one goes from 3 to 4 frames or 160000.
kerr_t DelayTimeFrameTableExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                             int32_t steps, uint32_t speed, uint32_t fineness) const {
    const double v = readU32(in);
    double frames;
    if (fineness == FINENESS_FINE) {
        // Hundredths of a frame.
        const double k = speedToDelta(attribute, speed, FINENESS_FINE);
        // Rounding to a whole count of hundredths first keeps the loss from storing whole
        // microseconds from building up over many detents.
        const double c = round(v * m_Rate / 1000000.0 / 0.01);
        frames = c * 0.01 + (double)steps * k * 0.01;
    } else {
        const double k = speedToDelta(attribute, speed, FINENESS_NORMAL);
        frames = round(v * m_Rate / 1000000.0) + (double)steps * k;
    }
    // Must come before the conversion to an unsigned number, which has no place for a time below
    // zero.
    if (frames < 0) frames = 0;
    // A rate of 0 has no frame length, so the time becomes 0 and withinRange() lifts it to the
    // minimum.
    const uint32_t x = m_Rate == 0 ? 0 : truncU32(frames * 1000000.0 / m_Rate);
    // Snapping first and limiting second lets the range win, even where a limit is not a multiple
    // of the step.
    out = withinRange(snapToStep(x, readU32(attribute.step)), attribute);
    return EXPR_OK;
}

// Two decimals match the hundredths that a fine turn moves by: 40000 microseconds at 25 frames per
// second show as 1.00.
kerr_t DelayTimeFrameTableExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                             const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    return printedText(buffer, length, size,
                       snprintf(buffer, size, "%.2f", (double)readU32(value) * m_Rate / 1000000.0));
}

// One frame at 29.97 per second is 33366.7 microseconds, cut to 33366 and with step 10 snapped to
// 33370. The status tells only whether the entry was clamped, not whether it was snapped.
kerr_t DelayTimeFrameTableExpression::fromText(KVariant& out, const char* text, uint32_t /*size*/,
                                               const PrmAttribute& attribute) const {
    double typed;
    if (!readNumber(text, typed)) return EXPR_E_ARGUMENT;
    double x = m_Rate == 0 ? 0 : typed * 1000000.0 / m_Rate;
    const kerr_t status = clampTyped(x, attribute);
    out = snapToStep(truncU32(x), readU32(attribute.step));
    return status;
}

kerr_t DelayTimeFrameTableExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return linearFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DelayTimeSampleTableExpression

DelayTimeSampleTableExpression::DelayTimeSampleTableExpression(double samplesPerSecond,
                                                               const unsigned int* normalTable, uint32_t normalCount,
                                                               const unsigned int* fineTable, uint32_t fineCount,
                                                               uint32_t lo, uint32_t hi)
    : UIntTable(normalTable, normalCount, fineTable, fineCount, lo, hi), m_Rate(samplesPerSecond) {}

// Fine turns move by hundreds of samples, other turns by single ones. A step of 0 is refused
// because the result is divided by it.
kerr_t DelayTimeSampleTableExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                              int32_t steps, uint32_t speed, uint32_t fineness) const {
    const uint32_t step = readU32(attribute.step);
    if (step == 0) return EXPR_E_RANGE;
    const double samples = (double)readU32(in) / 1000.0 * m_Rate / 1000.0;
    double n;
    if (fineness == FINENESS_FINE) {
        // Hundreds of samples.
        const int64_t m = satS64(samples);
        // To the nearest hundred, with half going up: 1249 gives 1200 and 1250 gives 1300.
        const int64_t c = m % 100 >= 50 ? m - m % 100 + 100 : m - m % 100;
        n = (double)c + (double)steps * speedToDelta(attribute, speed, FINENESS_FINE) * 100.0;
    } else {
        // Storing cuts the time down to the grid, so a sample count reads back slightly low, and
        // ceil() restores it. At 48000 with step 10, sample 49 is stored as 1020 and reads as
        // 48.96; without ceil() the fraction would be carried into the next move.
        n = ceil(samples) + (double)steps * speedToDelta(attribute, speed, FINENESS_NORMAL);
    }
    if (n < 0) n = 0;
    const double x = m_Rate == 0 ? 0 : n * 1000.0 / m_Rate * 1000.0;
    // Cut down to a whole number of steps, then limited: 1020.83 with step 10 is stored as 1020.
    out = withinRange(satS64(floor(x / step) * step), attribute);
    return EXPR_OK;
}

// The text is padded on the left to five characters, so 48 has three spaces before it; strtod()
// skips them when the text is read back. Printing without decimals rounds, so the 48.96 of a
// stored 1020 shows as 49.
kerr_t DelayTimeSampleTableExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                              const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    return printedText(buffer, length, size,
                       snprintf(buffer, size, "%5.0f", (double)readU32(value) / 1000.0 * m_Rate / 1000.0));
}

// 48 samples at a rate of 48000 are 1000 microseconds. The entry is clamped first, then cut to a
// whole number and snapped to the nearest step.
kerr_t DelayTimeSampleTableExpression::fromText(KVariant& out, const char* text, uint32_t /*size*/,
                                                const PrmAttribute& attribute) const {
    double typed;
    if (!readNumber(text, typed)) return EXPR_E_ARGUMENT;
    double x = m_Rate == 0 ? 0 : typed * 1000.0 / m_Rate * 1000.0;
    const kerr_t status = clampTyped(x, attribute);
    out = snapToStep(truncU32(x), readU32(attribute.step));
    return status;
}

kerr_t DelayTimeSampleTableExpression::fromDegree(KVariant& out, uint32_t angle,
                                                  const PrmAttribute& attribute) const {
    return linearFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- The rate selection

namespace {

// One constant object for each rate, with no tables, since the value is computed from the rate.
// They have static storage, so selecting another one moves a pointer and nothing has to be freed.
const DelayTimeFrameTableExpression kFrames60(60.0, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeFrameTableExpression kFrames30(30.0, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeFrameTableExpression kFrames2997(29.97, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeFrameTableExpression kFrames25(25.0, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeFrameTableExpression kFrames24(24.0, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeSampleTableExpression kSamples48k(48000.0, nullptr, 0, nullptr, 0, 30, 300);
const DelayTimeSampleTableExpression kSamples96k(96000.0, nullptr, 0, nullptr, 0, 30, 300);

}  // namespace

// Until a setter runs, 30 frames per second and 48000 samples per second apply. The pointers are
// static members, so one selection holds for the whole class and not for a single object.
const DelayTimeFrameTableExpression* DelayTimeFrameExpression::m_pFrameTableExpression = &kFrames30;
const DelayTimeSampleTableExpression* DelayTimeSampleExpression::m_pSampleTableExpression = &kSamples48k;

// Does not fail: a number without a case of its own selects 30 frames per second. Types 2 and 3
// share the 29.97 object.
kerr_t DelayTimeFrameExpression::setFrameRateType(const KVariant& value) {
    switch (readU32(value)) {
        case 2:
        case 3: m_pFrameTableExpression = &kFrames2997; break;
        case 4: m_pFrameTableExpression = &kFrames25; break;
        case 5: m_pFrameTableExpression = &kFrames24; break;
        case 6: m_pFrameTableExpression = &kFrames60; break;
        default: m_pFrameTableExpression = &kFrames30; break;  // 0 "30", 1 "30D" and unknown types
    }
    return EXPR_OK;
}

// Looks for the rate anywhere in the text, so other words may stand around it; 48000 is tried
// first. Unlike the frame rate setter it has no fallback: an unknown text or another variant type
// returns EXPR_E_FAIL and keeps the earlier selection.
kerr_t DelayTimeSampleExpression::setSampleType(const KVariant& value) {
    const char* text = value.getType() == 2 ? value.toString(nullptr) : nullptr;
    if (text != nullptr && strstr(text, "48000") != nullptr) {
        m_pSampleTableExpression = &kSamples48k;
        return EXPR_OK;
    }
    if (text != nullptr && strstr(text, "96000") != nullptr) {
        m_pSampleTableExpression = &kSamples96k;
        return EXPR_OK;
    }
    return EXPR_E_FAIL;
}

// ---- Forwarding

kerr_t DelayTimeForwardingExpression::rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                               uint32_t fineness) const {
    // target() is asked again for each call, here and in the forwarding methods below, so this
    // class holds no choice of its own that could become outdated.
    return target().rounding(out, in, attribute, fineness);
}
kerr_t DelayTimeForwardingExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                             int32_t steps, uint32_t speed, uint32_t fineness) const {
    return target().incDec(out, in, attribute, steps, speed, fineness);
}
kerr_t DelayTimeForwardingExpression::getLength(uint32_t& length, const KVariant& value,
                                                const PrmAttribute& attribute, uint16_t textForm) const {
    // Goes to the same target as toText(), so the length belongs to the text that the selected
    // rate produces.
    return target().getLength(length, value, attribute, textForm);
}
kerr_t DelayTimeForwardingExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                             const PrmAttribute& attribute, uint16_t textForm) const {
    return target().toText(buffer, length, size, value, attribute, textForm);
}
kerr_t DelayTimeForwardingExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                               const PrmAttribute& attribute) const {
    return target().fromText(out, text, size, attribute);
}
kerr_t DelayTimeForwardingExpression::toDegree(uint32_t& angle, const KVariant& value,
                                               const PrmAttribute& attribute) const {
    return target().toDegree(angle, value, attribute);
}
kerr_t DelayTimeForwardingExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return target().fromDegree(out, angle, attribute);
}
kerr_t DelayTimeForwardingExpression::toRatio(uint32_t& ratio, uint32_t resolution, const KVariant& value,
                                              const PrmAttribute& attribute) const {
    return target().toRatio(ratio, resolution, value, attribute);
}
kerr_t DelayTimeForwardingExpression::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                                                const PrmAttribute& attribute) const {
    return target().fromRatio(out, ratio, resolution, attribute);
}
kerr_t DelayTimeForwardingExpression::toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const {
    return target().toIndicator(colours, count, value);
}
kerr_t DelayTimeForwardingExpression::toColor(ColorFormat& colour, const KVariant& value) const {
    return target().toColor(colour, value);
}
kerr_t DelayTimeForwardingExpression::getTableNum(uint32_t& count, uint32_t* longest, uint16_t textForm) const {
    return target().getTableNum(count, longest, textForm);
}
kerr_t DelayTimeForwardingExpression::getTableText(char* buffer, uint32_t& length, uint32_t size, uint32_t index,
                                                   uint16_t textForm) const {
    return target().getTableText(buffer, length, size, index, textForm);
}
kerr_t DelayTimeForwardingExpression::indexToValue(KVariant& out, uint32_t index,
                                                   const PrmAttribute& attribute) const {
    return target().indexToValue(out, index, attribute);
}
kerr_t DelayTimeForwardingExpression::valueToIndex(uint32_t& index, const KVariant& value,
                                                   const PrmAttribute& attribute) const {
    return target().valueToIndex(index, value, attribute);
}
// Not forwarded: the answer is 0 whatever the target would say, so it must not be used as a
// divisor.
uint32_t DelayTimeForwardingExpression::getResolution(const PrmAttribute& /*attribute*/, uint32_t /*fineness*/) const {
    return 0;
}
// Also a fixed 0. Stepping through this class still accelerates, because the target's incDec()
// calls speedToDelta() on itself and not on the forwarding object.
uint32_t DelayTimeForwardingExpression::speedToDelta(const PrmAttribute& /*attribute*/, uint32_t /*speed*/,
                                                     uint32_t /*fineness*/) const {
    return 0;
}

}  // namespace Expression
