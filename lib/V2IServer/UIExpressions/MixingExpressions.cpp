/*
 * Converts gain, pan and send level values to and from knob angles, fader positions, texts, steps
 * and a lamp pattern. A handle is a signed number carried in an unsigned: hundredths of a decibel
 * for gain and send level, plain steps either side of 0 for pan. Each class has one table of
 * permitted values per fineness, with fewer entries as the fineness number grows. Incoming angles,
 * positions and texts are turned into a raw value by a formula or parser and then snapped to the
 * chosen table, while escalate moves along the table itself. The classes share the helpers of the
 * first unnamed namespace, which also handle the bound value and its constants.
 */
#include "V2IServer/UIExpressions/MixingExpressions.h"

#include <math.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "V2IServer/UIExpressions/UIExpressionsShared_p.h"
#include "V2IServer/UIExpressions/Utilities.h"

namespace UIExpressions {

namespace {

// An inclusive run of table entries; a single entry has from == to.
struct Run {
    // The step must not be 0, even for a single entry, because entriesOf divides by it.
    int64_t from, to, step;
};

// Counts what tableOf will write, so that the table sizes can be checked at compile time. The run
// from -14100 to -9600 by 300 gives 4500 / 300 + 1 = 16 entries.
template <size_t K>
constexpr size_t entriesOf(const Run (&runs)[K]) {
    size_t n = 0;
    for (size_t r = 0; r < K; ++r) n += (size_t)((runs[r].to - runs[r].from) / runs[r].step + 1);
    return n;
}

// Writes the runs one after another, so they must be listed in ascending order for the table to be
// ascending. The 64-bit counter can step past the end of a run without overflow. If N were larger
// than the number of entries, the rest would stay 0.
template <size_t N, size_t K>
constexpr std::array<int, N> tableOf(const Run (&runs)[K]) {
    std::array<int, N> t{};
    size_t n = 0;
    for (size_t r = 0; r < K; ++r)
        for (int64_t v = runs[r].from; v <= runs[r].to && n < N; v += runs[r].step) t[n++] = (int)v;
    return t;
}

constexpr int64_t kMinusInfinity = kMinimumHandle;

// Gain in hundredths of a decibel: steps of 0.1 dB, then 1 dB, then five chosen points from -18 to
// +18 dB.
constexpr Run kGainFine[] = {{-1800, 1800, 10}};
constexpr Run kGainNormal[] = {{-1800, 1800, 100}};
constexpr Run kGainScaled[] = {{-1800, -1800, 1}, {-1000, -1000, 1}, {0, 0, 1}, {1000, 1000, 1}, {1800, 1800, 1}};
constexpr Run kPanFine[] = {{-63, 63, 1}};
// The ends are runs of their own because 63 is no multiple of 5 or 10. Without them the coarser
// tables would stop at 60 and full left or right could not be reached.
constexpr Run kPanNormal[] = {{-63, -63, 1}, {-60, 60, 5}, {63, 63, 1}};
constexpr Run kPanScaled[] = {{-63, -63, 1}, {-60, 60, 10}, {63, 63, 1}};
constexpr Run kPanListed[] = {{-63, -63, 1}, {-30, 30, 30}, {63, 63, 1}};
// The steps shrink as the level rises: 3 dB at the bottom, then 1, 0.2, 0.1 and finally 0.05 dB
// from -19.95 dB upwards. Each run begins one step of its own after the end of the run before it,
// so no value appears twice.
constexpr Run kSendFine[] = {{kMinusInfinity, kMinusInfinity, 1}, {-14100, -9600, 300}, {-9500, -7800, 100},
                             {-7780, -4000, 20},                  {-3990, -2000, 10},   {-1995, 1000, 5}};
constexpr Run kSendNormal[] = {{kMinusInfinity, kMinusInfinity, 1}, {-9000, -9000, 1}, {-7000, -6000, 1000},
                               {-5500, -3000, 500}, {-2800, -1000, 200}, {-900, 1000, 100}};
constexpr Run kSendScaled[] = {{kMinusInfinity, kMinusInfinity, 1}, {-6000, -4000, 1000}, {-3500, -500, 500},
                               {-400, 500, 100}, {1000, 1000, 1}};
constexpr Run kSendListed[] = {{kMinusInfinity, kMinusInfinity, 1}, {-6000, 1000, 1000}};

// These counts must agree with the array sizes in the header and in the definitions below.
// Changing a run means changing all three.
static_assert(entriesOf(kGainFine) == 361 && entriesOf(kGainNormal) == 37 && entriesOf(kGainScaled) == 5, "gain");
static_assert(entriesOf(kPanFine) == 127 && entriesOf(kPanNormal) == 27 && entriesOf(kPanScaled) == 15 &&
                  entriesOf(kPanListed) == 5,
              "pan");
static_assert(entriesOf(kSendFine) == 1025 && entriesOf(kSendNormal) == 40 && entriesOf(kSendScaled) == 22 &&
                  entriesOf(kSendListed) == 9,
              "send level");

constexpr unsigned kCoarsestFineness = 4;
// Twelve characters and the terminator, enough for the longest int written with two decimals,
// -21474836.48.
constexpr unsigned long kLevelTextLength = 13;
// Six characters and the terminator: "CENTER", or a side letter with up to five digits.
constexpr unsigned long kPanTextLength = 7;
constexpr int kPanTextLimit = 99999;
constexpr size_t kPanCopySize = 64;

struct Table {
    const int* values;
    unsigned long count;
};

template <size_t N>
Table view(const std::array<int, N>& t) {
    return {t.data(), (unsigned long)N};
}

int snapTo(const Table& t, int value) { return Utilities::roundSInt(t.values, t.count, value); }

// The handle as one of the five constants (value kinds 1 to 4) or the bound value.
kerr_t constantHandle(const AbstractExpression& e, unsigned& handle, unsigned kind, const int (&constants)[5]) {
    // Checked before the kind, so in state -1 even the fixed constants can't be read.
    if (e.state(0) == -1) return kBadArgument;
    if (kind > KIND_NOMINAL) return kUnsupported;
    handle = kind == KIND_VALUE ? e.value(0).toUInt32() : (unsigned)constants[kind];
    return 0;
}

// For the kinds other than KIND_VALUE the handle is ignored and the constant itself is written, so
// asking for the default kind resets the value. The result of setValue is dropped: a return of 0
// says that the state and the kind were accepted.
kerr_t writeConstantHandle(AbstractExpression& e, unsigned handle, unsigned kind, const int (&constants)[5]) {
    const int32_t s = e.state(0);
    if (s == -1 || s == 1) return kBadArgument;
    if (kind > KIND_NOMINAL) return kUnsupported;
    if (kind == KIND_VALUE)
        (void)e.setValue(KVariant(handle), 0);
    else
        (void)e.setValue(KVariant(constants[kind]), 0);
    return 0;
}

// Delta counts table entries, not units of the value: in the normal pan table one step up from 0
// gives 5, and one step up from 60 gives 63. The sum is made in 64 bits so that a large delta
// can't overflow before it is limited to the table.
kerr_t stepThrough(const Table& t, unsigned& handle, int delta) {
    int64_t i = (int64_t)Utilities::indexOfSInt(t.values, t.count, (int)handle) + delta;
    if (i < 0) i = 0;
    if (i > (int64_t)t.count - 1) i = (int64_t)t.count - 1;
    handle = (unsigned)t.values[i];
    return 0;
}

// Knob law of gain and pan: 150 degrees either side of 180 reach the span.
int centredKnob(int degree, int span) {
    // The negative side is computed on its magnitude, because the cast cuts towards zero and both
    // sides should round alike. With a span of 63, 182 degrees gives 0.84 + 0.5, so 1, and 178
    // gives -1. Angles beyond 30 to 330 exceed the span here and are left to the table.
    const double d = degree - 180;
    if (d < 0) return -(int)(-d / 150.0 * span + 0.5);
    if (d == 0) return 0;
    return (int)(d / 150.0 * span + 0.5);
}

int centredDegree(unsigned handle, int span) {
    const int h = (int)handle;
    if (h == 0) return 180;
    // The offset of 180 keeps the sum positive for handles within the span, so one added half
    // rounds both sides correctly. With a span of 1800, a handle of 900 gives 75 + 180.5, so 255
    // degrees, and -1800 gives 30.
    return (int)((double)h / span * 150.0 + 180.5);
}

// A decibel text in hundredths, nearer end of the range beyond it; false for
// a text that is no number.
bool hundredthsOf(const char* text, unsigned long length, int& value) {
    unsigned status = 0;
    const double number = Utilities::textToDouble(text, length, &status);
    // The comparison of number with itself is true only for NaN, which would pass both limit
    // checks below and make the cast undefined.
    if (KLIB_FAILED((kerr_t)status) || number != number) return false;
    const double scaled = number * 100.0 + 0.5;
    // Casting a double that int can't hold is undefined, so the ends are handled first. Infinities
    // end here as well.
    if (scaled >= 2147483647.0)
        value = 2147483647;
    else if (scaled <= -2147483648.0)
        value = kMinimumHandle;
    else
        value = (int)scaled;
    return true;
}

kerr_t levelText(char* buffer, unsigned long length, unsigned handle, unsigned option) {
    if (buffer == nullptr) return kNoText;
    // The full length is required for every kind, even for the two letters of the unit.
    if (length < kLevelTextLength) return kBufferTooSmall;
    switch (textKind(option)) {
        case TEXT_UNIT: (void)klib_strcpy(buffer, (uint32_t)length, "dB"); return 0;
        case TEXT_TITLE: (void)klib_strcpy(buffer, (uint32_t)length, "LEVEL"); return 0;
        case TEXT_VALUE: (void)Utilities::sintToText(buffer, length, (int)handle, 2); return 0;
        default: return kUnsupported;
    }
}

// Snaps at fineness 1 to 4 (1 when it moved); fineness 0 keeps the value.
kerr_t snapLevel(const Table& table, unsigned& handle, int value, unsigned fineness) {
    if (fineness == 0) {
        handle = (unsigned)value;
        return 0;
    }
    const int entry = snapTo(table, value);
    handle = (unsigned)entry;
    return entry != value ? kAdjusted : 0;
}

// Indexed by the value kind, so the order default, minimum, maximum, nominal is fixed. Slot 0 is a
// filler: for KIND_VALUE the helpers use the bound value or the handle.
const int kGainConstants[5] = {0, PEQGainExpression::Default, PEQGainExpression::Minimum, PEQGainExpression::Maximum,
                               PEQGainExpression::Nominal};
const int kPanConstants[5] = {0, PanExpression::Default, PanExpression::Minimum, PanExpression::Maximum,
                              PanExpression::Nominal};
const int kSendConstants[5] = {0, SendLevelExpression::Default, SendLevelExpression::Minimum,
                               SendLevelExpression::Maximum, SendLevelExpression::Nominal};

}  // namespace

// Each size is given twice, in the type and as the argument of tableOf, and must equal the count
// asserted above. A smaller one would cut the table and a larger one would append zeros, which
// breaks the ascending order.
const std::array<int, 361> PEQGainExpression::FineTable = tableOf<361>(kGainFine);
const std::array<int, 37> PEQGainExpression::NormalTable = tableOf<37>(kGainNormal);
const std::array<int, 5> PEQGainExpression::ScaledTable = tableOf<5>(kGainScaled);
const std::array<int, 127> PanExpression::FineTable = tableOf<127>(kPanFine);
const std::array<int, 27> PanExpression::NormalTable = tableOf<27>(kPanNormal);
const std::array<int, 15> PanExpression::ScaledTable = tableOf<15>(kPanScaled);
const std::array<int, 5> PanExpression::ListedTable = tableOf<5>(kPanListed);
const std::array<int, 1025> SendLevelExpression::FineTable = tableOf<1025>(kSendFine);
const std::array<int, 40> SendLevelExpression::NormalTable = tableOf<40>(kSendNormal);
const std::array<int, 22> SendLevelExpression::ScaledTable = tableOf<22>(kSendScaled);
const std::array<int, 9> SendLevelExpression::ListedTable = tableOf<9>(kSendListed);

namespace {

// Gain has three tables for the fineness values 0 to 4: 0 shares the finest with 1, and 4 shares
// the coarsest with 3.
Table gainTable(unsigned fineness) {
    if (fineness <= 1) return view(PEQGainExpression::FineTable);
    if (fineness == 2) return view(PEQGainExpression::NormalTable);
    return view(PEQGainExpression::ScaledTable);
}

Table panTable(unsigned fineness) {
    if (fineness <= 1) return view(PanExpression::FineTable);
    if (fineness == 2) return view(PanExpression::NormalTable);
    if (fineness == 3) return view(PanExpression::ScaledTable);
    return view(PanExpression::ListedTable);
}

// Fineness 0 selects the fine table here. That matters for escalate, which needs a table to step
// through; snapLevel handles fineness 0 before it uses the table.
Table sendTable(unsigned fineness) {
    if (fineness <= 1) return view(SendLevelExpression::FineTable);
    if (fineness == 2) return view(SendLevelExpression::NormalTable);
    if (fineness == 3) return view(SendLevelExpression::ScaledTable);
    return view(SendLevelExpression::ListedTable);
}

}  // namespace

// ---- gain ---------------------------------------------------------------------

IExpression* PEQGainExpression::queryInterfaceEvent(const char* name) {
    return interfaceNamed(name, {{kParameterInterface, static_cast<IParameterExpression_v0*>(this)},
                                 {kDegreeInterface, static_cast<IDegreeExpression_v0*>(this)},
                                 {kIncDecInterface, static_cast<IIncDecExpression_v0*>(this)},
                                 {kTextInterface, static_cast<ITextExpression_v0*>(this)}});
}

kerr_t PEQGainExpression::getHandle(unsigned& handle, unsigned kind) const {
    return constantHandle(*this, handle, kind, kGainConstants);
}

kerr_t PEQGainExpression::setHandle(unsigned handle, unsigned kind) {
    return writeConstantHandle(*this, handle, kind, kGainConstants);
}

kerr_t PEQGainExpression::degreeToHandle(unsigned& handle, int degree, unsigned fineness) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    // One span serves both sides of the centre. With a span of 1800, 240 degrees gives 60 / 150 *
    // 1800 = 720, which the fine table contains and the 1 dB table doesn't, so there the result is
    // kAdjusted.
    const int value = centredKnob(degree, Maximum);
    const int entry = snapTo(gainTable(fineness), value);
    handle = (unsigned)entry;
    return entry != value ? kAdjusted : 0;
}

kerr_t PEQGainExpression::handleToDegree(int& degree, unsigned handle) const {
    degree = centredDegree(handle, Maximum);
    return 0;
}

kerr_t PEQGainExpression::escalate(unsigned& handle, int delta, unsigned fineness, unsigned) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    return stepThrough(gainTable(fineness), handle, delta);
}

kerr_t PEQGainExpression::stringToHandle(unsigned& handle, const char* text, unsigned long length,
                                         unsigned fineness) const {
    if (text == nullptr || length == 0) return kBadArgument;
    if (fineness > kCoarsestFineness) return kUnsupported;
    int value = 0;
    if (!hundredthsOf(text, length, value)) return kBadArgument;
    // Snapping isn't reported here: the result is 0 even when the table changed the value, unlike
    // in the send level's method.
    handle = (unsigned)snapTo(gainTable(fineness), value);
    return 0;
}

kerr_t PEQGainExpression::getLength(unsigned long& length, unsigned, unsigned) const {
    length = kLevelTextLength;
    return 0;
}

kerr_t PEQGainExpression::handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const {
    return levelText(buffer, length, handle, option);
}

// ---- pan ----------------------------------------------------------------------

IExpression* PanExpression::queryInterfaceEvent(const char* name) {
    return interfaceNamed(name, {{kParameterInterface, static_cast<IParameterExpression_v0*>(this)},
                                 {kDegreeInterface, static_cast<IDegreeExpression_v0*>(this)},
                                 {kIncDecInterface, static_cast<IIncDecExpression_v0*>(this)},
                                 {kTextInterface, static_cast<ITextExpression_v0*>(this)},
                                 {kIndicatorInterface, static_cast<IIndicatorExpression_v0*>(this)}});
}

kerr_t PanExpression::getHandle(unsigned& handle, unsigned kind) const {
    return constantHandle(*this, handle, kind, kPanConstants);
}

kerr_t PanExpression::setHandle(unsigned handle, unsigned kind) {
    return writeConstantHandle(*this, handle, kind, kPanConstants);
}

kerr_t PanExpression::degreeToHandle(unsigned& handle, int degree, unsigned fineness) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    const int value = centredKnob(degree, Maximum);
    const int entry = snapTo(panTable(fineness), value);
    handle = (unsigned)entry;
    return entry != value ? kAdjusted : 0;
}

kerr_t PanExpression::handleToDegree(int& degree, unsigned handle) const {
    degree = centredDegree(handle, Maximum);
    return 0;
}

kerr_t PanExpression::escalate(unsigned& handle, int delta, unsigned fineness, unsigned) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    return stepThrough(panTable(fineness), handle, delta);
}

kerr_t PanExpression::stringToHandle(unsigned& handle, const char* text, unsigned long length,
                                     unsigned fineness) const {
    if (text == nullptr || length == 0) return kBadArgument;
    if (fineness > kCoarsestFineness) return kUnsupported;
    // Blanks and tabs dropped into a bounded copy: the caller's length may
    // be larger than any pan text.
    char copy[kPanCopySize];
    size_t kept = 0;
    for (unsigned long i = 0; i < length && text[i] != '\0'; ++i) {
        if (text[i] == ' ' || text[i] == '\t') continue;
        // One byte stays reserved for the terminator. A text with more than 63 characters besides
        // blanks is refused rather than cut, since a cut number would be a different one.
        if (kept + 1 >= sizeof copy) return kBadArgument;
        copy[kept++] = text[i];
    }
    copy[kept] = '\0';
    // The current pan, or 0 in state -1. A text of nothing but blanks returns it unsnapped and
    // with success, so blank input keeps the setting.
    const unsigned bound = state(0) == -1 ? 0u : value(0).toUInt32();
    if (kept == 0) {
        handle = bound;
        return 0;
    }
    long number = 0;
    // Only these spellings count as centre. "Center" falls through to the number branch, where
    // "enter" has no digits, and is refused.
    if (strcmp(copy, "CENTER") == 0 || strcmp(copy, "center") == 0 || strcmp(copy, "C") == 0 ||
        strcmp(copy, "c") == 0 || strcmp(copy, "0") == 0) {
        number = 0;
    } else {
        const bool digitFirst = copy[0] >= '0' && copy[0] <= '9';
        // A first character that is no digit is taken as the side or sign and skipped: "L30" is
        // read as 30 and negated below, "R30" stays 30.
        const char* digits = digitFirst ? copy : copy + 1;
        char* end = nullptr;
        long read = strtol(digits, &end, 10);
        if (end == digits) return kBadArgument;
        // Far beyond the range either way; the table brings it to its end.
        if (read > 1000000) read = 1000000;
        // strtol returns the ends of long on overflow. Limiting the number first keeps both the
        // negation and the later cast to int in range.
        if (read < -1000000) read = -1000000;
        if (digitFirst || copy[0] == '+' || copy[0] == 'R' || copy[0] == 'r')
            number = read;
        else if (copy[0] == '-' || copy[0] == 'L' || copy[0] == 'l')
            number = -read;
        else
            return kBadArgument;
    }
    handle = (unsigned)snapTo(panTable(fineness), (int)number);
    return 0;
}

kerr_t PanExpression::getLength(unsigned long& length, unsigned, unsigned) const {
    length = kPanTextLength;
    return 0;
}

kerr_t PanExpression::handleToString(char* buffer, unsigned long length, unsigned handle, unsigned option) const {
    if (buffer == nullptr) return kNoText;
    if (length < kPanTextLength) return kBufferTooSmall;
    if (textKind(option) == TEXT_TITLE) {
        (void)klib_strcpy(buffer, (uint32_t)length, "Pan");
        return 0;
    }
    if (textKind(option) != TEXT_VALUE) return kUnsupported;
    const int h = (int)handle;
    // Keeps the text within the seven bytes promised by getLength: the widest is a letter and
    // 99998. It also excludes the smallest int, for which -h below would overflow.
    if (h >= kPanTextLimit || h <= -kPanTextLimit) return kBadArgument;
    if (h == 0)
        (void)klib_strcpy(buffer, (uint32_t)length, "CENTER");
    else
        snprintf(buffer, length, "%c%d", h < 0 ? 'L' : 'R', h < 0 ? -h : h);
    return 0;
}

kerr_t PanExpression::handleToPattern(unsigned* pattern, unsigned handle, unsigned count) const {
    if (pattern == nullptr || count == 0) return kBadArgument;
    // Limited first, so that the value given to litRing lies inside the range passed along with
    // it.
    int v = (int)handle;
    if (v < Minimum) v = Minimum;
    if (v > Maximum) v = Maximum;
    litRing(pattern, count, v, Minimum, Maximum);
    return 0;
}

// ---- send level ------------------------------------------------------------------

IExpression* SendLevelExpression::queryInterfaceEvent(const char* name) {
    return interfaceNamed(name, {{kParameterInterface, static_cast<IParameterExpression_v0*>(this)},
                                 {kPositionInterface, static_cast<IPositionExpression_v0*>(this)},
                                 {kDegreeInterface, static_cast<IDegreeExpression_v0*>(this)},
                                 {kIncDecInterface, static_cast<IIncDecExpression_v0*>(this)},
                                 {kTextInterface, static_cast<ITextExpression_v0*>(this)}});
}

kerr_t SendLevelExpression::setHandle(unsigned handle, unsigned kind) {
    return writeConstantHandle(*this, handle, kind, kSendConstants);
}

kerr_t SendLevelExpression::getHandle(unsigned& handle, unsigned kind) const {
    return constantHandle(*this, handle, kind, kSendConstants);
}

kerr_t SendLevelExpression::positionToHandle(unsigned& handle, unsigned position, unsigned resolution,
                                             unsigned fineness) const {
    // The scale has 17 units spread over resolution - 2 steps, so from 19 positions on each unit
    // has at least one step.
    if (resolution < 19) return kBadArgument;
    if (fineness > kCoarsestFineness) return kUnsupported;
    int value = Minimum;
    if (position > 2) {
        // Position 1 is x = 0 and the last position is x = 17. The four straight pieces meet at
        // -60, -40 and -10 dB, and the upper ones are flatter, which gives finer control there:
        // 2.5 dB per unit above x = 9. At a resolution of 172, position 131 gives x = 13 and (13 -
        // 9) * 250 - 1000 = 0 dB. Positions 0 to 2 give Minimum.
        const double x = 17.0 * (position - 1) / (resolution - 2);
        double v;
        if (x >= 9)
            v = (x - 9) * 250 - 1000;
        else if (x >= 3)
            v = (x - 3) * 500 - 4000;
        else if (x >= 1)
            v = (x - 1) * 1000 - 6000;
        else
            v = x * 8100 - 14100;
        // The position has no upper check, so a large one could exceed what int holds; the limit
        // comes before the cast.
        value = v >= 2147483647.0 ? 2147483647 : (int)v;
    }
    return snapLevel(sendTable(fineness), handle, value, fineness);
}

kerr_t SendLevelExpression::handleToPosition(unsigned& position, unsigned handle, unsigned resolution) const {
    if (resolution < 19) return kBadArgument;
    const int h = (int)handle;
    double x;
    // The same pieces solved for x, with the limits now given as levels; both methods must change
    // together. At a resolution of 172, 0 dB gives x = 13 and 170 * 13 / 17 + 1 = 131. Levels
    // below -141 dB take position 0, which no other level uses.
    if (h >= -1000)
        x = (h + 1000) / 250.0 + 9;
    else if (h >= -4000)
        x = (h + 4000) / 500.0 + 3;
    else if (h >= -6000)
        x = (h + 6000) / 1000.0 + 1;
    else if (h >= -14100)
        x = (h + 14100) / 8100.0;
    else {
        position = 0;
        return 0;
    }
    // Levels above +10 dB stay at the last position, resolution - 1.
    if (x > 17) x = 17;
    position = (unsigned)((resolution - 2) * x / 17.0 + 0.5) + 1;
    return 0;
}

kerr_t SendLevelExpression::degreeToHandle(unsigned& handle, int degree, unsigned fineness) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    const double d = degree;
    int value;
    // Four straight pieces that meet at 50, 90 and 150 degrees with -60, -40 and -20 dB, and reach
    // +10 dB at 330. At 270 degrees the first gives (135000 - 75000) / 30 - 2000 = 0 dB. Angle 31
    // is -141 dB, and everything up to 30 is Minimum.
    if (degree >= 151)
        value = (int)((500 * d - 75000) / 30 - 2000);
    else if (degree >= 91)
        value = (int)((1000 * d - 90000) / 30 - 4000);
    else if (degree >= 51)
        value = (int)((1000 * d - 50000) / 20 - 6000);
    else if (degree >= 31)
        value = (int)((8100 * d - 251100) / 19 - 14100);
    else
        value = Minimum;
    return snapLevel(sendTable(fineness), handle, value, fineness);
}

kerr_t SendLevelExpression::handleToDegree(int& degree, unsigned handle) const {
    const int h = (int)handle;
    double d;
    // The inverse of degreeToHandle with the same corner points: 0 dB gives 2000 * 30 / 500 + 150
    // = 270 degrees. The addends are doubles, so the sum can't overflow for a very large or very
    // small handle.
    if (h >= -2000)
        d = (h + 2000.0) * 30 / 500 + 150;
    else if (h >= -4000)
        d = (h + 4000.0) * 30 / 1000 + 90;
    else if (h >= -6000)
        d = (h + 6000.0) * 20 / 1000 + 50;
    else if (h >= -14100)
        d = (h + 14100.0) * 19 / 8100 + 31;
    else
        d = 30;
    if (d < 30) d = 30;
    if (d > 330) d = 330;
    degree = (int)(d + 0.5);
    return 0;
}

kerr_t SendLevelExpression::escalate(unsigned& handle, int delta, unsigned fineness, unsigned) const {
    if (fineness > kCoarsestFineness) return kUnsupported;
    // Unlike the conversions, stepping at fineness 0 doesn't leave the table: it moves through the
    // same 1025 entries as fineness 1.
    return stepThrough(sendTable(fineness), handle, delta);
}

kerr_t SendLevelExpression::stringToHandle(unsigned& handle, const char* text, unsigned long length,
                                           unsigned fineness) const {
    if (text == nullptr || length == 0) return kBadArgument;
    if (fineness > kCoarsestFineness) return kUnsupported;
    int value = 0;
    if (!hundredthsOf(text, length, value)) return kBadArgument;
    // Returns kAdjusted when the typed level had to move to a table entry, so a caller can tell
    // this from an exact entry. At fineness 0 the level is taken without snapping.
    return snapLevel(sendTable(fineness), handle, value, fineness);
}

kerr_t SendLevelExpression::getLength(unsigned long& length, unsigned, unsigned) const {
    length = kLevelTextLength;
    return 0;
}

kerr_t SendLevelExpression::handleToString(char* buffer, unsigned long length, unsigned handle,
                                           unsigned option) const {
    return levelText(buffer, length, handle, option);
}

}  // namespace UIExpressions
