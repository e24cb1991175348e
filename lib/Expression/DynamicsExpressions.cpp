/*
 * Converts dynamics, filter and routing parameters between stored integers, display text and, for
 * a few types, knob angles. Constructors hand the table base class a series for normal steps, one
 * for fine steps and the two end angles of the knob; where both series are the same array,
 * fineness picks no different values. The toText methods refuse an unusable buffer first, then, in
 * those that check limits, an out-of-range value, and write length only after that. Most fromText
 * methods parse a number, scale it to stored units and let the base's rounding settle the final
 * value. There is no mutable shared state, only constant tables.
 */
#include "Expression/DynamicsExpressions.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "Expression/DynamicsTables.h"
#include "Expression/ExpressionHelpers_p.h"
#include "Expression/TableBuilder_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;
namespace U = ParameterProc::Utilities;
// These aliases name the direct base in the constructor initialiser lists, so the element type
// must match both the class declaration in the header and the table array passed in.
typedef NumericTableExpressionT<unsigned int> UIntTable;
typedef NumericTableExpressionT<unsigned short> UShortTable;
typedef NumericTableExpressionT<short> ShortTable;

namespace {

// ISO 3 R40 preferred numbers from 20 Hz to 20 kHz, in tenths of a hertz.
const unsigned int kFrequencyTable[FrequencyExpression::kTableCount] = {
    200, 212, 224, 236, 250, 265, 280, 300, 315, 335, 355, 375,
    400, 425, 450, 475, 500, 530, 560, 600, 630, 670, 710, 750,
    800, 850, 900, 950, 1000, 1060, 1120, 1180, 1250, 1320, 1400, 1500,
    1600, 1700, 1800, 1900, 2000, 2120, 2240, 2360, 2500, 2650, 2800, 3000,
    3150, 3350, 3550, 3750, 4000, 4250, 4500, 4750, 5000, 5300, 5600, 6000,
    6300, 6700, 7100, 7500, 8000, 8500, 9000, 9500, 10000, 10600, 11200, 11800,
    12500, 13200, 14000, 15000, 16000, 17000, 18000, 19000, 20000, 21200, 22400, 23600,
    25000, 26500, 28000, 30000, 31500, 33500, 35500, 37500, 40000, 42500, 45000, 47500,
    50000, 53000, 56000, 60000, 63000, 67000, 71000, 75000, 80000, 85000, 90000, 95000,
    100000, 106000, 112000, 118000, 125000, 132000, 140000, 150000, 160000, 170000, 180000, 190000,
    200000,
};

// A run is first value, last value and step, both ends included: 100 to 400 by 10 gives 31
// entries. The runs add up as 31 + 5 + 5 + 3 + 5 + 5 + 3 + 4 single values = 61, which has to
// agree with kNormalCount when a run changes.
constexpr Run kClassicRatioNormalRuns[] = {{100, 400, 10},  {420, 500, 20},     {540, 700, 40},     {800, 1000, 100},
                                           {1200, 2000, 200}, {2400, 4000, 400}, {5000, 7000, 1000}, {9000, 9000, 1},
                                           {15000, 15000, 1}, {30000, 30000, 1}, {65535, 65535, 1}};
// Built at compile time into an array with static lifetime, so the pointer from data() stays valid
// for as long as any expression holds it.
constexpr auto kClassicRatioNormal =
    buildTable<unsigned short, DynamicsClassicCompRatioExpression::kNormalCount>(kClassicRatioNormalRuns);
// The runs add up to 121 values, the number in kFineCount. Each normal value also occurs here, so
// a value set with normal steps is still a member of the series when the user changes to fine
// steps; keep that when editing either list.
constexpr Run kClassicRatioFineRuns[] = {{100, 400, 5},      {410, 500, 10},    {520, 700, 20},     {750, 1000, 50},
                                         {1100, 2000, 100},  {2300, 2400, 100}, {2600, 4000, 200},  {4500, 7000, 500},
                                         {8000, 10000, 1000}, {15000, 15000, 1}, {20000, 20000, 1}, {30000, 30000, 1},
                                         {50000, 50000, 1},  {65535, 65535, 1}};
// Kept apart from the normal table because this ratio is the one type here whose two series
// differ.
constexpr auto kClassicRatioFine =
    buildTable<unsigned short, DynamicsClassicCompRatioExpression::kFineCount>(kClassicRatioFineRuns);

// Ascending stored Q values. The array size is fixed by kCount, so leaving out an initialiser
// would still compile and put a zero at the end of the series.
const unsigned short kDeEsserQTable[DynamicsDeEsserQFExpression::kCount] = {
    50,  56,  63,  70,  80,  90,  100, 110, 120, 140, 160, 180,  200,  220,  250,  280,  320, 350,
    400, 450, 500, 560, 630, 700, 800, 900, 1000, 1100, 1250, 1400, 1600, 1800, 2000, 2200, 2500,
};

// Runs from 100 to 16000 in stored units, in the same ascending order as the other series; kCount
// has to change together with the number of entries.
const unsigned short kPEQQTable[PEQQExpression::kCount] = {
    100,  110,  125,  140,  160,  180,  200,  220,  250,  280,  320,  350,  400,  450,  500,
    560,  630,  700,  800,  900,  1000, 1100, 1250, 1400, 1600, 1800, 2000, 2200, 2500, 2800,
    3200, 3500, 4000, 4500, 5000, 5600, 6300, 7000, 8000, 9000, 10000, 11000, 12500, 14000, 16000,
};

// A denser series than the general frequency table: between 8000 and 9000 it has 8180, 8500 and
// 8660, where the other has only 8500.
const unsigned int kDeEsserFrequencyTable[DynamicsDeEsserFrequencyExpression::kCount] = {
    8000,   8180,   8500,   8660,   9000,   9170,   9500,   9720,   10000,  10300,  10600,  10900,  11200,  11500,
    11800,  12200,  12500,  13000,  13200,  13700,  14000,  14500,  15000,  15400,  16000,  16300,  17000,  17300,
    18000,  18300,  19000,  19400,  20000,  20500,  21200,  21800,  22400,  23000,  23600,  24400,  25000,  25900,
    26500,  27400,  28000,  29000,  30000,  30700,  31500,  32500,  33500,  34500,  35500,  36500,  37500,  38700,
    40000,  41000,  42500,  43400,  45000,  46000,  47500,  48700,  50000,  51600,  53000,  54600,  56000,  57900,
    60000,  61300,  63000,  64900,  67000,  68800,  71000,  72900,  75000,  77200,  80000,  81800,  85000,  86600,
    90000,  91700,  95000,  97200,  100000, 103000, 106000, 109000, 112000, 115000, 118000, 122000, 125000, 130000,
    132000, 137000, 140000, 145000, 150000, 154000, 160000,
};

// The last entry, 255, prints as infinity when it is also the attribute's maximum; the others
// print as a plain ratio, for example 25 at a scale of 10 as 2.5:1.
const unsigned short kQXRatioTable[DynamicsQXCompRatioExpression::kCount] = {10, 11, 13, 15,  17,  20,  25,  30,
                                                                             35, 40, 50, 60, 80, 100, 200, 255};

// Stored patch points are 10, 20 and so on up to 140, fourteen values in all, one for each name
// below.
constexpr Run kPatchPointRuns[] = {{10, 140, 10}};
// Entry i belongs to name i: 10 is the first name and 140 the last. Text conversion in both
// directions relies on this pairing, so entries must be inserted or moved in both arrays.
constexpr auto kPatchPoints = buildTable<unsigned short, 14>(kPatchPointRuns);
const char* const kPatchPointNames[14] = {"Pre HA",    "Pre DG",    "Pre HPF",    "Pre LPF",    "Pre EQ",
                                          "Pre Dynamics 1", "Pre Dynamics 2", "Pre Delay", "Pre DCA", "Pre Fader",
                                          "Post Fader", "Post ON", "Post Pan L", "Post Pan R"};

// Magnitudes without a sign; the minus is added when the text is written and dropped when it is
// read.
const unsigned short kSlopeTable[4] = {6, 12, 18, 24};


// Both limits are inclusive and compared as unsigned 32-bit numbers, so this suits only parameters
// without negative values.
bool outsideUnsigned(uint32_t v, const PrmAttribute& attribute) {
    return v < readU32(attribute.minimum) || v > readU32(attribute.maximum);
}

// Narrows the value to 16 bits before comparing, the same cast its callers use to print it, so the
// number checked is the number shown.
bool outside16(const KVariant& value, const PrmAttribute& attribute) {
    const uint16_t v = (uint16_t)readU32(value);
    return v < readU32(attribute.minimum) || v > readU32(attribute.maximum);
}

// A scale of 0 counts as 1, which keeps the divisions in the text methods defined and shows the
// stored number unchanged.
double scaleOf(const PrmAttribute& attribute) { return attribute.scale == 0 ? 1.0 : (double)attribute.scale; }

// Takes the return value of snprintf, which is the length the full text would need without its
// terminator.
kerr_t printed(char* buffer, uint32_t& length, uint32_t size, int n) {
    length = boundedPrint(buffer, size, n);
    // A result equal to size already means truncation, because the terminator needs one more byte:
    // "12.50m" has 6 characters and fits only from size 7. A cut text could be read as a different
    // value, so it is erased and length becomes 0.
    if (n < 0 || (uint32_t)n >= size) {
        buffer[0] = '\0';
        length = 0;
        return EXPR_E_BUFFER;
    }
    return EXPR_OK;
}

// A number formatter's text followed by one suffix; nothing when it did not fit.
kerr_t withSuffix(char* buffer, uint32_t& length, uint32_t size, uint32_t n, const char* suffix) {
    // length is cleared before the test so that a failure never leaves a stale count. The incoming
    // n includes the terminator, and 0 means the formatter itself failed.
    length = 0;
    const size_t extra = strlen(suffix);
    // Since n already counts the terminator, n + extra is the exact space needed: "12.50" has n =
    // 6, and with "m" the result takes 7 bytes.
    if (n == 0 || n + extra > size) {
        buffer[0] = '\0';
        return EXPR_E_BUFFER;
    }
    // Writes over the old terminator at n - 1; copying extra + 1 bytes brings the suffix's own
    // terminator along.
    memcpy(buffer + n - 1, suffix, extra + 1);
    length = n + (uint32_t)extra;
    return EXPR_OK;
}

// Turns the formatter's length of 0 into the buffer error, so callers pass on one status. The
// value must already be in the base unit, hertz or seconds.
kerr_t unitText(char* buffer, uint32_t& length, uint32_t size, double value) {
    length = U::doubleToText(buffer, size, value);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

// Trailing zeros of the fraction become blanks, so Q values line up.
void blankTrailingZeros(char* buffer, uint32_t n, bool pointToo) {
    // n counts the terminator, so below 2 there is no character to look at.
    if (n < 2) return;
    const uint32_t len = n - 1;
    // The longest match is tried first. With pointToo, "1.00" becomes "1" and three blanks;
    // without it the point stays, giving "1." and two blanks. "0.50" loses just its last zero. The
    // text must have a fraction, because zeros are matched by position only. Its length does not
    // change.
    if (pointToo && len >= 3 && memcmp(buffer + len - 3, ".00", 3) == 0)
        memset(buffer + len - 3, ' ', 3);
    else if (len >= 2 && memcmp(buffer + len - 2, "00", 2) == 0)
        memset(buffer + len - 2, ' ', 2);
    else if (buffer[len - 1] == '0')
        buffer[len - 1] = ' ';
}

// Shared by both compressor ratios. The classic form drops decimals as the ratio grows, while the
// other form keeps one decimal throughout.
kerr_t ratioText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value, const PrmAttribute& attribute,
                 bool classic) {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    int n;
    // Infinity is tied to the attribute's maximum, not to the last table entry, so lowering the
    // maximum moves the infinity text to the new top value. This test has to come before the
    // numeric cases.
    if (v == readU32(attribute.maximum))
        n = snprintf(buffer, size, "%s:1", U::Infty);
    else if (!classic)
        n = snprintf(buffer, size, "%3.1f:1", (double)((float)v / (float)scaleOf(attribute)));
    else if (v < 400)
        n = snprintf(buffer, size, "%4.2f:1", (double)v / scaleOf(attribute));
    else if (v < 1000)
        n = snprintf(buffer, size, "%3.1f:1", (double)v / scaleOf(attribute));
    else
        n = snprintf(buffer, size, "%u:1", v / (uint32_t)scaleOf(attribute));
    // With a scale of 100 the classic cases give 250 as 2.50:1, 420 as 4.2:1 and 1200 as 12:1. The
    // last case divides integers and so drops any fraction.
    return printed(buffer, length, size, n);
}

// The number in front of the first ":".
kerr_t ratioFromText(const IExpression& e, KVariant& out, const char* text, uint32_t size,
                     const PrmAttribute& attribute) {
    // A size of 0 means no limit here; the text must then end with a terminator, which the search
    // for the colon needs in any case.
    const char* p = U::removeHeadSpace(text, size == 0 ? UINT32_MAX : size);
    if (p == nullptr) return EXPR_E_ARGUMENT;
    const char* colon = strchr(p, ':');
    // Without a colon the whole rest of the text is the number, so "4" and "4:1" give the same
    // ratio.
    const size_t n = colon != nullptr ? (size_t)(colon - p) : strlen(p);
    uint32_t status = 0;
    const double x = U::textToDouble(p, n > UINT32_MAX ? UINT32_MAX : (uint32_t)n, &status);
    // A failed parse has to stop here, before the number can be scaled and rounded into a
    // valid-looking ratio.
    if (status == U::kTextFailure) return EXPR_E_ARGUMENT;
    // The added 0.5 rounds to nearest when the fraction is cut: "2.5:1" at a scale of 100 gives
    // 250.5 and is stored as 250.
    const double scaled = x * (double)attribute.scale + 0.5;
    // The number is limited to 16 bits before rounding, so "1000:1" at a scale of 100, which is
    // 100000, ends at 65535 instead of wrapping. Fine rounding is used so that typed text can
    // reach each value of the denser series.
    return e.rounding(out, KVariant(clampU16(satS64(scaled))), attribute, FINENESS_FINE);
}

// Time texts read back as seconds: stored = seconds × scale × 1000.
template <typename T>
kerr_t timeFromText(const NumericTableExpressionT<T>& e, KVariant& out, const char* text, uint32_t size,
                    const PrmAttribute& attribute) {
    // Rejected before the parser sees it, and out keeps its previous value, as it does on a parse
    // failure.
    if (text == nullptr) return EXPR_E_ARGUMENT;
    uint32_t status = 0;
    // Stored times are milliseconds times scale. A parsed 0.25 at a scale of 100 gives 0.25 × 100
    // × 1000 = 25000, and the 0.5 makes the later cut round to nearest.
    const double x = U::textToDouble(text, size, &status) * (double)attribute.scale * 1000.0 + 0.5;
    if (status == U::kTextFailure) return EXPR_E_ARGUMENT;
    // The trip through read and store gives the variant the element type T of the table before the
    // base rounds it.
    return e.rounding(out, NumericTableExpressionT<T>::store(NumericTableExpressionT<T>::read(KVariant(truncU32(x)))),
                      attribute, FINENESS_FINE);
}

}  // namespace

// ---- DynamicsClassicCompAttackExpression

DynamicsClassicCompAttackExpression::DynamicsClassicCompAttackExpression()
    : UIntTable(kClassicAttackTable, kClassicAttackCount, kClassicAttackTable, kClassicAttackCount, 30, 300) {}

// Prints the stored number with the decimals that the scale implies and adds "m". The scaling is
// done by placing the decimal point, so no floating point is involved.
kerr_t DynamicsClassicCompAttackExpression::toText(char* buffer, uint32_t& length, uint32_t size,
                                                   const KVariant& value, const PrmAttribute& attribute,
                                                   uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    // The digits are written into buffer while the arguments are evaluated, then withSuffix
    // extends them in place. If the digits do not fit it receives 0 and reports the buffer error.
    return withSuffix(buffer, length, size, U::uintToText(buffer, size, v, decimalsOf(attribute.scale)), "m");
}

// The text is taken as seconds although toText shows milliseconds; the trailing "m" is what marks
// the difference, so it must stay in the text.
kerr_t DynamicsClassicCompAttackExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                                     const PrmAttribute& attribute) const {
    return timeFromText(*this, out, text, size, attribute);
}

// ---- DynamicsClassicCompRatioExpression

DynamicsClassicCompRatioExpression::DynamicsClassicCompRatioExpression()
    : UShortTable(kClassicRatioNormal.data(), kNormalCount, kClassicRatioFine.data(), kFineCount, 30, 330) {}

// The final true selects the classic form, with two decimals below 400, one below 1000 and none
// from there on.
kerr_t DynamicsClassicCompRatioExpression::toText(char* buffer, uint32_t& length, uint32_t size,
                                                  const KVariant& value, const PrmAttribute& attribute,
                                                  uint16_t /*textForm*/) const {
    return ratioText(buffer, length, size, value, attribute, true);
}

// Typed ratios are rounded with fine resolution, so the result may lie between two normal steps.
kerr_t DynamicsClassicCompRatioExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                                    const PrmAttribute& attribute) const {
    return ratioFromText(*this, out, text, size, attribute);
}

// ---- DynamicsClassicCompReleaseExpression

DynamicsClassicCompReleaseExpression::DynamicsClassicCompReleaseExpression()
    : UShortTable(kClassicReleaseTable, kClassicReleaseCount, kClassicReleaseTable, kClassicReleaseCount, 30, 300) {}

// ---- DynamicsDeEsserFrequencyExpression

DynamicsDeEsserFrequencyExpression::DynamicsDeEsserFrequencyExpression()
    : UIntTable(kDeEsserFrequencyTable, kCount, kDeEsserFrequencyTable, kCount, 30, 330) {}

kerr_t DynamicsDeEsserFrequencyExpression::toText(char* buffer, uint32_t& length, uint32_t size,
                                                  const KVariant& value, const PrmAttribute& attribute,
                                                  uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    return unitText(buffer, length, size, (double)v / scaleOf(attribute));
}

// ---- DynamicsDeEsserQFExpression

DynamicsDeEsserQFExpression::DynamicsDeEsserQFExpression()
    : UShortTable(kDeEsserQTable, kCount, kDeEsserQTable, kCount, 30, 330) {}

// Only the low 16 bits of the value take part, both in the range check and in the printed number.
kerr_t DynamicsDeEsserQFExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                           const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    if (outside16(value, attribute)) return EXPR_E_ARGUMENT;
    length = U::uint16ToText(buffer, size, (uint16_t)readU32(value), decimalsOf(attribute.scale));
    if (length == 0) return EXPR_E_BUFFER;
    // Runs after the length check because it needs a complete text. The blanks still count in
    // length, so the column width is kept.
    blankTrailingZeros(buffer, length, true);
    return EXPR_OK;
}

// ---- DynamicsDecayExpression

DynamicsDecayExpression::DynamicsDecayExpression()
    : UIntTable(kDecayTable, kDecayCount, kDecayTable, kDecayCount, 30, 300) {}

// Shows seconds: at a scale of 100, a stored 50000 is divided by 100000 and gives 0.5.
// timeFromText multiplies by the same factor, so the two must change together.
kerr_t DynamicsDecayExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                       const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    return unitText(buffer, length, size, (double)v / (scaleOf(attribute) * 1000.0));
}

kerr_t DynamicsDecayExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                         const PrmAttribute& attribute) const {
    return timeFromText(*this, out, text, size, attribute);
}

// ---- DynamicsHoldExpression

DynamicsHoldExpression::DynamicsHoldExpression() : UIntTable(kHoldTable, kHoldCount, kHoldTable, kHoldCount, 30, 300) {}

// Picks unit and precision from the size of the stored number, so the time at which the format
// changes depends on the scale.
kerr_t DynamicsHoldExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                      const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    const float scale = (float)scaleOf(attribute);
    int n;
    // With a scale of 100, 5000 prints as 50.00m, 12340 as 123.4m, 123400 as 1234m and 1000000 as
    // 10.00. The last form is in seconds and has no suffix, hence the extra factor of 1000.
    if (v <= 9999)
        n = snprintf(buffer, size, "%4.2fm", (double)((float)v / scale));
    else if (v <= 99999)
        n = snprintf(buffer, size, "%4.1fm", (double)((float)v / scale));
    else if (v <= 999999)
        n = snprintf(buffer, size, "%dm", (int)((float)v / scale + 0.5f));
    else
        n = snprintf(buffer, size, "%4.2f", (double)((float)v / (scale * 1000.0f)));
    // Covers all four formats at once, so a text that does not fit is erased whichever branch
    // wrote it.
    return printed(buffer, length, size, n);
}

// Accepts both forms that toText writes, provided the suffix is kept, because the shared parser
// works in seconds.
kerr_t DynamicsHoldExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                        const PrmAttribute& attribute) const {
    return timeFromText(*this, out, text, size, attribute);
}

// ---- DynamicsQXCompAttackExpression

DynamicsQXCompAttackExpression::DynamicsQXCompAttackExpression() : ShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

// The one signed type here: value and limits are all narrowed to short before comparing, so a
// negative minimum works. The scale is not used, as the stored number is whole milliseconds.
kerr_t DynamicsQXCompAttackExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                              const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = (short)readS32(value);
    if (v < (short)readS32(attribute.minimum) || v > (short)readS32(attribute.maximum)) return EXPR_E_ARGUMENT;
    return printed(buffer, length, size, snprintf(buffer, size, "%dm", v));
}

// Milliseconds as typed: the text reads as seconds.
kerr_t DynamicsQXCompAttackExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                                const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    uint32_t status = 0;
    // A parsed 0.005 becomes 5.5 and is cut to 5. Unlike timeFromText, no scale enters, which
    // matches toText.
    const double x = U::textToDouble(text, size, &status) * 1000.0 + 0.5;
    if (status == U::kTextFailure) return EXPR_E_ARGUMENT;
    return rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// This type is built without a table, so the angle is mapped linearly between m_Lo and m_Hi
// instead of being looked up in a series.
kerr_t DynamicsQXCompAttackExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return linearUnsignedFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DynamicsQXCompRatioExpression

DynamicsQXCompRatioExpression::DynamicsQXCompRatioExpression()
    : UShortTable(kQXRatioTable, kCount, kQXRatioTable, kCount, 30, 330) {}

// The false selects one decimal for every finite ratio.
kerr_t DynamicsQXCompRatioExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                             const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    return ratioText(buffer, length, size, value, attribute, false);
}

kerr_t DynamicsQXCompRatioExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                               const PrmAttribute& attribute) const {
    return ratioFromText(*this, out, text, size, attribute);
}

// ---- DynamicsQXCompReleaseExpression

DynamicsQXCompReleaseExpression::DynamicsQXCompReleaseExpression()
    : UIntTable(kQXReleaseTable, kQXReleaseCount, kQXReleaseTable, kQXReleaseCount, 30, 300) {}

// Same seconds form as the decay time: the stored value divided by scale times 1000.
kerr_t DynamicsQXCompReleaseExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                               const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    return unitText(buffer, length, size, (double)v / (scaleOf(attribute) * 1000.0));
}

kerr_t DynamicsQXCompReleaseExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                                 const PrmAttribute& attribute) const {
    return timeFromText(*this, out, text, size, attribute);
}

// ---- FrequencyExpression

namespace {

// Limits the start to one past the last entry, the furthest position for which pointer arithmetic
// on the table is still defined.
uint32_t clampedStart(uint32_t start) {
    return start < FrequencyExpression::kTableCount ? start : FrequencyExpression::kTableCount;
}

// Cuts the count to what remains after start: start 100 and count 50 of 121 leave 21, and a start
// beyond the end leaves 0. Subtracting from total avoids start + count, which could wrap around.
uint32_t clampedCount(uint32_t start, uint32_t count, uint32_t total) {
    const uint32_t s = start < total ? start : total;
    return count < total - s ? count : total - s;
}

}  // namespace

// Gives the whole table, whatever slice an instance uses. The storage is constant and static, so
// callers must not free it.
const unsigned int* FrequencyExpression::frequencyTable() { return kFrequencyTable; }

// Pointer and count are clamped by the same rule, so they always describe a range inside the
// table. With a count of 0 the pointer may stand one past the end and must not be read.
FrequencyExpression::FrequencyExpression(uint32_t start, uint32_t count)
    : UIntTable(kFrequencyTable + clampedStart(start), clampedCount(start, count, kTableCount),
                kFrequencyTable + clampedStart(start), clampedCount(start, count, kTableCount), 30, 330) {}

// Uses only the scale of the attribute; its limits play no part in the text.
kerr_t FrequencyExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                   const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    return unitText(buffer, length, size, (double)readU32(value) / scaleOf(attribute));
}

// ---- GateAttackExpression

GateAttackExpression::GateAttackExpression() : UShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

// ---- PEQQExpression

PEQQExpression::PEQQExpression() : UShortTable(kPEQQTable, kCount, kPEQQTable, kCount, 30, 330) {}

// Takes the value through the base's read, which yields the 16-bit element type, and prints it
// without consulting the limits.
kerr_t PEQQExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                              const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    length = U::uint16ToText(buffer, size, read(value), decimalsOf(attribute.scale));
    if (length == 0) return EXPR_E_BUFFER;
    // Passing false keeps the decimal point in place: with three decimals, "0.100" becomes "0.1"
    // and two blanks, while "0.125" stays as it is.
    blankTrailingZeros(buffer, length, false);
    return EXPR_OK;
}

// ---- PatchPointExpression

PatchPointExpression::PatchPointExpression() : UShortTable(kPatchPoints.data(), 14, kPatchPoints.data(), 14, 30, 330) {}

kerr_t PatchPointExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                    const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    if (outside16(value, attribute)) return EXPR_E_ARGUMENT;
    if (m_NormalCount == 0) return EXPR_E_ARGUMENT;
    // The index found among the values selects the name, so 20 gives index 1 and "Pre DG".
    const size_t i = U::indexOfUInt16(m_NormalTable, m_NormalCount, (uint16_t)readU32(value));
    return putWord(buffer, length, size, kPatchPointNames[i]);
}

kerr_t PatchPointExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                      const PrmAttribute& /*attribute*/) const {
    // A size of 0 is an error here, not "no limit" as in the ratio and slope parsers.
    if (text == nullptr || size == 0) return EXPR_E_ARGUMENT;
    const char* p = U::removeHeadSpace(text, size);
    if (p == nullptr) return EXPR_E_ARGUMENT;
    for (uint32_t i = 0; i < 14; ++i) {
        // The rest of the text after leading spaces must match a whole name; letter case does not
        // matter. "Pre DG" yields 20. Neither a prefix nor a number is accepted.
        if (U::_strcmpi(p, kPatchPointNames[i]) == 0) {
            out = kPatchPoints[i];
            return EXPR_OK;
        }
    }
    return EXPR_E_ARGUMENT;
}

// ---- RelationExpression

RelationExpression::RelationExpression() : UShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

// With two states the step count is irrelevant, only its sign matters: negative selects the
// minimum, zero or positive the maximum. The current value is ignored.
kerr_t RelationExpression::incDec(KVariant& out, const KVariant& /*in*/, const PrmAttribute& attribute, int32_t steps,
                                  uint32_t /*speed*/, uint32_t /*fineness*/) const {
    out = steps < 0 ? readU32(attribute.minimum) : readU32(attribute.maximum);
    return EXPR_OK;
}

kerr_t RelationExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                  const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const uint32_t v = readU32(value);
    if (outsideUnsigned(v, attribute)) return EXPR_E_ARGUMENT;
    // Any value inside the limits but below the maximum reads as "Right", so intermediate values
    // do not cause an error.
    return putWord(buffer, length, size, v == readU32(attribute.maximum) ? "Left" : "Right");
}

kerr_t RelationExpression::fromText(KVariant& out, const char* text, uint32_t /*size*/,
                                    const PrmAttribute& attribute) const {
    // "0" and "255" are matched as words, not parsed as numbers. They stand for the two ends, and
    // the value stored is whatever the attribute has as its minimum or maximum.
    if (U::_strcmpi(text, "RIGHT") == 0 || U::_strcmpi(text, "0") == 0) {
        out = readU32(attribute.minimum);
        return EXPR_OK;
    }
    if (U::_strcmpi(text, "LEFT") == 0 || U::_strcmpi(text, "255") == 0) {
        out = readU32(attribute.maximum);
        return EXPR_OK;
    }
    return EXPR_E_ARGUMENT;
}

// The knob has just two positions, m_Lo and m_Hi, and a value above the maximum is shown at m_Hi
// as well.
kerr_t RelationExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    angle = readU32(value) >= readU32(attribute.maximum) ? m_Hi : m_Lo;
    return EXPR_OK;
}

kerr_t RelationExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Only the upper end angle selects the maximum: 329 still gives the minimum, 330 the maximum.
    // The angles toDegree produces therefore convert back to the same side.
    out = angle < m_Hi ? readU32(attribute.minimum) : readU32(attribute.maximum);
    return EXPR_OK;
}

// ---- SlopeExpression

SlopeExpression::SlopeExpression(uint32_t start, uint32_t count)
    : UShortTable(kSlopeTable + (start < 4 ? start : 4), clampedCount(start, count, 4),
                  kSlopeTable + (start < 4 ? start : 4), clampedCount(start, count, 4), 30, 330) {}

kerr_t SlopeExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                               const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    if (outside16(value, attribute)) return EXPR_E_ARGUMENT;
    // Adds the minus sign itself, so a stored 12 prints as "-12".
    return printed(buffer, length, size, snprintf(buffer, size, "-%u", (unsigned)(uint16_t)readU32(value)));
}

// The slope's magnitude: -12 and 12 both mean 12 dB per octave.
kerr_t SlopeExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                 const PrmAttribute& attribute) const {
    // As in the ratio parser, a size of 0 lifts the limit on the search for the first character
    // that is not a space.
    const char* p = U::removeHeadSpace(text, size == 0 ? UINT32_MAX : size);
    if (p == nullptr) return EXPR_E_ARGUMENT;
    int64_t n = leadingInteger(p);
    if (n < 0) n = -n;
    // Compared in 64 bits so that a long number cannot wrap into the valid range. A number inside
    // the limits is stored as typed, without being rounded to the slope series.
    if (n < (int64_t)readU32(attribute.minimum) || n > (int64_t)readU32(attribute.maximum)) return EXPR_E_ARGUMENT;
    out = (unsigned short)clampU16(n);
    return EXPR_OK;
}

kerr_t SlopeExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Equal end angles leave no span to spread the values over, so the call is refused before the
    // linear mapping.
    if (m_Hi == m_Lo) return EXPR_E_ARGUMENT;
    const int64_t x = linearSigned(m_Lo, m_Hi, angle, attribute);
    // The linear result usually falls between two slopes: with limits 6 and 24, the middle angle
    // 180 gives about 15. Rounding then moves it to a value the series allows.
    return rounding(out, KVariant((unsigned short)cutS16(x)), attribute, FINENESS_FINE);
}

}  // namespace Expression
