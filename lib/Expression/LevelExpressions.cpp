/*
 * Converts stored levels, pan positions, fade times and switches to text and knob angles and back.
 * The kinds share the helpers of the unnamed namespace: a floor law for ranges that begin at minus
 * infinity, two centre laws for ranges with a fixed middle, and signedText and parseLevel for the
 * texts. Many values are hundredths that are divided down before printing. Typed text and angles
 * usually pass through the expression's own rounding before they are stored, while the floor law,
 * the fader and a few others settle the value themselves.
 */
#include "Expression/LevelExpressions.h"

#include <ctype.h>
#include <math.h>
#include <stdio.h>
#include <string.h>

#include "Expression/ExpressionHelpers_p.h"
#include "Expression/TableBuilder_p.h"
#include "ParameterProc/Utilities.h"

namespace Expression {

using namespace detail;
namespace U = ParameterProc::Utilities;
typedef NumericTableExpressionT<short> ShortTable;

namespace {

// A run is first value, last value and step, both ends included: -600 to 6600 by 100 gives the 73
// entries named in buildTable. A changed run needs its count changed with it.
constexpr Run kAnalogGainRuns[] = {{-600, 6600, 100}};
constexpr auto kAnalogGain = buildTable<short, 73>(kAnalogGainRuns);
// The first entry stands alone for the bottom of the range; the 90 steps from -2950 to 1500
// follow, 91 in all. The fine table instead walks the whole range by 50 and has 231.
constexpr Run kAutoMixNormalRuns[] = {{-10000, -10000, 1}, {-2950, 1500, 50}};
constexpr auto kAutoMixNormal = buildTable<short, 91>(kAutoMixNormalRuns);
constexpr Run kAutoMixFineRuns[] = {{-10000, 1500, 50}};
constexpr auto kAutoMixFine = buildTable<short, 231>(kAutoMixFineRuns);
constexpr Run kChannelGainRuns[] = {{-9600, 2400, 100}};
constexpr auto kChannelGain = buildTable<short, 121>(kChannelGainRuns);
// Steps narrow towards the top: six single values, then steps of 500, 200 and 100, 43 in all. The
// value 0 has index 32, so 33 entries lie at or below it; toIndicator depends on that number.
constexpr Run kFaderNormalRuns[] = {{-32768, -32768, 1}, {-13800, -13800, 1}, {-12000, -12000, 1},
                                    {-10500, -10500, 1}, {-9000, -9000, 1},   {-7000, -7000, 1},
                                    {-6000, -4000, 500},   {-3500, -3000, 500}, {-2800, -1000, 200},
                                    {-900, 1000, 100}};
constexpr auto kFaderNormal = buildTable<short, LevelExpression::kNormalCount>(kFaderNormalRuns);
// Neighbouring runs meet in a common value, such as -9600, and the step falls from 300 at the
// bottom to 5 above -2000.
constexpr Run kFaderFineRuns[] = {{-32768, -32768, 1}, {-13800, -9600, 300}, {-9600, -7800, 100},
                                  {-7800, -4000, 20},  {-4000, -2000, 10},   {-2000, 1000, 5}};
constexpr auto kFaderFine = buildTable<short, LevelExpression::kFineCount>(kFaderFineRuns);
// Only the normal steps of the input level; its fine steps are those of kChannelGain.
constexpr Run kInputLevelRuns[] = {{-9600, -9600, 1}, {-9500, 0, 500}, {100, 100, 1}, {500, 2000, 500}, {2400, 2400, 1}};
constexpr auto kInputLevel = buildTable<short, 27>(kInputLevelRuns);
// The ends are single entries because 63 is not a multiple of the step 5.
constexpr Run kPanNormalRuns[] = {{-63, -63, 1}, {-60, 60, 5}, {63, 63, 1}};
constexpr auto kPanNormal = buildTable<int, 27>(kPanNormalRuns);
constexpr Run kPanFineRuns[] = {{-63, 63, 1}};
constexpr auto kPanFine = buildTable<int, 127>(kPanFineRuns);
// Index 0 is minus infinity and index 1 is -7200, so index 3 holds -7000; rangeFor relies on these
// positions.
constexpr Run kRangeRuns[] = {{-32768, -32768, 1}, {-7200, 0, 100}};
constexpr auto kRange = buildTable<short, DynamicsRangeExpression::kRangeTableCount>(kRangeRuns);

// Keeps the low 16 bits of the 32-bit reading, so 70000 becomes 4464 and does not saturate.
inline short read16(const KVariant& v) { return (short)readS32(v); }

bool outside(int32_t v, const PrmAttribute& attribute) {
    return v < readS32(attribute.minimum) || v > readS32(attribute.maximum);
}

// "+" when asked, then value with the given decimals; the length counts the
// sign and the terminator.
kerr_t signedText(char* buffer, uint32_t& length, uint32_t size, bool plus, int64_t value, uint32_t decimals) {
    // Set first, so that a failed call leaves length 0.
    length = 0;
    uint32_t offset = 0;
    if (plus) {
        // A sign needs a second byte at least for the terminator; without this check size - offset
        // could leave no room at all.
        if (size < 2) return EXPR_E_BUFFER;
        buffer[0] = '+';
        offset = 1;
    }
    const uint32_t n = U::sint16ToText(buffer + offset, size - offset, cutS16(value), decimals);
    // The sign may already be in the buffer, so a failed number also empties the text.
    if (n == 0) {
        buffer[0] = '\0';
        return EXPR_E_BUFFER;
    }
    length = n + offset;
    return EXPR_OK;
}

kerr_t minusInfinity(char* buffer, uint32_t& length, uint32_t size) {
    // The array has room for the minus sign, six more bytes and the terminator; the infinity text
    // must not be longer than that.
    char text[8] = "-";
    strcat(text, U::Infty);
    return putWord(buffer, length, size, text);
}


// textToDouble × scale rounded half away from zero, cut to 16 bits, then
// the nearest valid value. (Adding 0.5 and cutting toward zero would make
// "-6" at scale 100 -599.)
kerr_t parseLevel(const IExpression& e, KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    uint32_t status = 0;
    const double scaled = U::textToDouble(text, size, &status) * (double)attribute.scale;
    const double x = scaled >= 0 ? scaled + 0.5 : scaled - 0.5;
    // Tested before x is used, so text that could not be read does not turn into a level.
    if (status == U::kTextFailure) return EXPR_E_ARGUMENT;
    return e.rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// One step up from minus infinity lands on the floor; below the floor is
// minus infinity (the attribute's minimum).
kerr_t floorIncDec(const ShortTable& e, short floor, KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                   int32_t steps, uint32_t speed, uint32_t fineness) {
    int32_t v = readS32(in);
    // Going from minus infinity to the floor uses up one step: one step up leaves 0 steps at the
    // floor, three steps up leave 2. A step down leaves -2 and ends below the floor again.
    if (v < floor) {
        v = floor;
        // INT32_MIN is kept as it is because subtracting 1 from it would overflow.
        steps = steps == INT32_MIN ? steps : steps - 1;
    }
    // The qualified name calls the table's own stepping. A virtual call would come back to the
    // override that called this helper and recurse without end.
    const kerr_t status = e.ShortTable::incDec(out, KVariant(v), attribute, steps, speed, fineness);
    if (readS32(out) < floor) out = attribute.minimum;
    return status;
}

uint32_t floorToDegree(uint32_t lo, uint32_t hi, uint32_t floorAngle, short floor, const KVariant& value,
                       const PrmAttribute& attribute) {
    // Values below the floor share the start of the travel; the floor itself stands at floorAngle
    // and the maximum at hi. The gap between lo and floorAngle separates minus infinity from the
    // lowest finite level.
    const short v = read16(value);
    if (v < floor) return lo;
    const double span = (double)readS32(attribute.maximum) - (double)floor;
    // A maximum at or below the floor leaves no span to divide by.
    if (span <= 0) return floorAngle;
    // With floorAngle 40, hi 330, floor -6000 and maximum 0, the value -3000 stands at 40 + 290 ×
    // 0.5 = 185.
    return truncAngle((double)floorAngle + ((double)hi - (double)floorAngle) * ((double)v - (double)floor) / span);
}

kerr_t floorFromDegree(uint32_t lo, uint32_t hi, uint32_t floorAngle, short floor, KVariant& out, uint32_t angle,
                       const PrmAttribute& attribute) {
    // Angles outside the travel count as its ends, so an angle below lo gives the attribute's
    // minimum as long as lo lies clearly under floorAngle.
    const uint32_t a = angle < lo ? lo : (angle > hi ? hi : angle);
    const int32_t max = readS32(attribute.maximum);
    if (hi == floorAngle) return EXPR_E_ARGUMENT;
    const double share = ((double)a - (double)floorAngle) / ((double)hi - (double)floorAngle);
    // Below floorAngle the share is negative and g drops under the floor. With floorAngle 40, hi
    // 330, floor -6000 and maximum 0, angle 39 gives -20 after truncation, so g is -6020 and the
    // minimum is stored.
    const int64_t g = (int64_t)floor + satS64(share * ((double)max - (double)floor) + 0.5);
    if (g < floor) {
        out = attribute.minimum;
        return EXPR_OK;
    }
    // The floor is passed as the lower limit in place of the attribute's minimum, which stands for
    // minus infinity and is not part of the even steps.
    out = U::roundSInt16(floor, cutS16((int64_t)max), cutS16((int64_t)readS32(attribute.step)), cutS16(g));
    return EXPR_OK;
}

// Angle from the lower and upper halves of a centre law, in integers.
uint32_t centreToDegree(uint32_t lo, uint32_t hi, uint32_t k, int64_t c, int64_t v, const PrmAttribute& attribute) {
    const int64_t min = readS32(attribute.minimum);
    const int64_t max = readS32(attribute.maximum);
    int64_t a;
    // Each side of the centre value c has its own slope, and c stands at angle k. With lo 30, k
    // 180, c 0 and minimum -9600, the value -4800 gives 30 + 4800 × 150 / 9600 = 105. A side
    // without width would divide by zero and answers its starting angle.
    if (v < c)
        a = c - min != 0 ? (int64_t)lo + (v - min) * ((int64_t)k - (int64_t)lo) / (c - min) : (int64_t)lo;
    else
        a = max - c != 0 ? (int64_t)k + (v - c) * ((int64_t)hi - (int64_t)k) / (max - c) : (int64_t)k;
    // Values beyond the attribute's limits would otherwise leave the knob travel.
    if (a < (int64_t)lo) a = lo;
    if (a > (int64_t)hi) a = hi;
    return (uint32_t)a;
}

// Inverse of centreToDegree in the same integer arithmetic: with lo 30, k 180, c 0 and minimum
// -9600, angle 105 gives -9600 + 9600 × 75 / 150 = -4800. Angle k gives exactly c when k differs
// from lo. A side of zero width answers its limit.
int64_t centreFromDegree(uint32_t lo, uint32_t hi, uint32_t k, int64_t c, uint32_t angle,
                         const PrmAttribute& attribute) {
    const int64_t min = readS32(attribute.minimum);
    const int64_t max = readS32(attribute.maximum);
    const int64_t a = angle < lo ? lo : (angle > hi ? hi : angle);
    if (a <= (int64_t)k) return k != lo ? min + (c - min) * (a - (int64_t)lo) / ((int64_t)k - (int64_t)lo) : min;
    return hi != k ? c + (max - c) * (a - (int64_t)k) / ((int64_t)hi - (int64_t)k) : max;
}

// Whole display units in the direction of travel unless stepping finely; a
// value clamped at the end of the range is no error here.
kerr_t displayUnitIncDec(const IExpression& e, KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                         int32_t steps, uint32_t speed, uint32_t fineness) {
    const double v = readS32(in);
    double target;
    // Fine stepping moves by multiples of the attribute's step from the value as it is, without
    // going to a whole unit first.
    if (fineness == FINENESS_FINE) {
        const double k = e.speedToDelta(attribute, speed, FINENESS_FINE);
        target = v + (double)steps * k * (double)readS32(attribute.step);
    } else {
        const double scale = attribute.scale == 0 ? 1.0 : (double)attribute.scale;
        const double u = v / scale;
        // A partial unit counts as the first step. At scale 100 and multiplier 1, 125 goes up to
        // floor(1.25) + 1 = 2, stored as 200, and down to ceil(1.25) - 1 = 1, stored as 100.
        const double base = steps < 0 ? ceil(u) : floor(u);
        const double k = e.speedToDelta(attribute, speed, fineness);
        target = (base + (double)steps * k) * scale;
    }
    // Called through the interface, so the expression's own rounding override applies. truncS32
    // saturates when many fast steps run beyond 32 bits.
    const kerr_t status = e.rounding(out, KVariant((int)truncS32(target)), attribute, fineness);
    // 5 is the low half of EXPR_E_RANGE; other failures are passed on.
    if (KLIB_FAILED(status) && (status & 0xFFFF) == 5) return EXPR_OK;
    return status;
}

// Centre 180 with 150 degrees to each side, in double.
kerr_t centreDoubleToDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) {
    const int32_t v = readS32(value);
    // The centre is answered before a limit is read, so a range that ends at 0 still has a valid
    // angle for 0.
    if (v == 0) {
        angle = 180;
        return EXPR_OK;
    }
    // Each side is scaled by its own limit, so unequal limits both reach the full 150 degrees. A
    // non-zero value on a side whose limit is 0 has no place and is refused.
    const int32_t limit = v < 0 ? readS32(attribute.minimum) : readS32(attribute.maximum);
    if (limit == 0) return EXPR_E_RANGE;
    // The quotient is positive on both sides when value and limit have the same sign, so the
    // factor carries the direction. For a minimum of -63, the value -31 gives -73.8 + 180.5 =
    // 106.7, cut to 106.
    angle = truncAngle((double)v / (double)limit * (v < 0 ? -150.0 : 150.0) + 180.5);
    return EXPR_OK;
}

// Rounds half away from zero on both sides. With a minimum of -63, angle 106 gives f = -74 / 150,
// a product of 31.08 and, after adding 0.5 and negating, -31, the value that centreDoubleToDegree
// puts at 106.
int32_t centreDoubleFromDegree(uint32_t angle, const PrmAttribute& attribute) {
    if (angle == 180) return 0;
    const double f = ((double)angle - 180.0) / 150.0;
    if (angle < 180) return truncS32(-(f * (double)readS32(attribute.minimum) + 0.5));
    return truncS32(f * (double)readS32(attribute.maximum) + 0.5);
}

}  // namespace

// ---- AnalogInputGainExpression

AnalogInputGainExpression::AnalogInputGainExpression()
    : ShortTable(kAnalogGain.data(), 73, kAnalogGain.data(), 73, 30, 330) {}

kerr_t AnalogInputGainExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                         const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    // A scale of 0 would divide by zero, and one above INT32_MAX would turn negative in the cast.
    const int32_t scale = attribute.scale == 0 ? 1 : (int32_t)(attribute.scale > INT32_MAX ? INT32_MAX : attribute.scale);
    // The quotient is a whole unit, cut toward zero: 2400 at scale 100 is shown as +24.
    return signedText(buffer, length, size, v > 0 && size > 1, v / scale, 0);
}

kerr_t AnalogInputGainExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // linearSigned divides by the travel and leaves this check to its caller.
    if (m_Hi == m_Lo) return EXPR_E_ARGUMENT;
    // For limits -600 and 6600 the middle angle 180 gives -600 + 7200 × 150 / 300 = 3000, before
    // rounding.
    const int64_t x = linearSigned(m_Lo, m_Hi, angle, attribute);
    return rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// ---- AutoMixerWeightExpression

AutoMixerWeightExpression::AutoMixerWeightExpression()
    : ShortTable(kAutoMixNormal.data(), 91, kAutoMixFine.data(), 231, 30, 300) {}

kerr_t AutoMixerWeightExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                         const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    // Dropping the last digit leaves tenths: -2950 becomes -295 and is shown as -29.5. The divisor
    // is fixed and does not follow the attribute's scale.
    return signedText(buffer, length, size, false, read16(value) / 10, 1);
}

// ---- ChannelGainExpression

ChannelGainExpression::ChannelGainExpression() : ShortTable(kChannelGain.data(), 121, nullptr, 0, 30, 330) {}

kerr_t ChannelGainExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                     const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    // Whole units with a fixed divisor of 100, cut toward zero, so -150 is shown as -1. Positive
    // values get no plus sign.
    return signedText(buffer, length, size, false, read16(value) / 100, 0);
}

kerr_t ChannelGainExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    // The centre value keeps its fixed angle whatever limits the attribute brings; only the slopes
    // on either side change with them.
    angle = centreToDegree(m_Lo, m_Hi, m_CentreAngle, m_CentreValue, read16(value), attribute);
    return EXPR_OK;
}

kerr_t ChannelGainExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    const int64_t x = centreFromDegree(m_Lo, m_Hi, m_CentreAngle, m_CentreValue, angle, attribute);
    // The integer law seldom hits a valid step, so its result goes through fine rounding before it
    // is stored.
    return rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// ---- DimmerLevelExpression

DimmerLevelExpression::DimmerLevelExpression() : ShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

kerr_t DimmerLevelExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                     uint32_t speed, uint32_t fineness) const {
    // floorIncDec makes the way from minus infinity to m_FloorValue a single step; plain table
    // stepping would count from the minimum itself.
    return floorIncDec(*this, m_FloorValue, out, in, attribute, steps, speed, fineness);
}

kerr_t DimmerLevelExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                     const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    // The range test comes before the test for the minimum, so a value below the minimum is an
    // error and not shown as minus infinity.
    if (outside(v, attribute)) return EXPR_E_ARGUMENT;
    if (v == read16(attribute.minimum)) return minusInfinity(buffer, length, size);
    return signedText(buffer, length, size, false, v / 10, 1);
}

kerr_t DimmerLevelExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                       const PrmAttribute& attribute) const {
    return parseLevel(*this, out, text, size, attribute);
}

kerr_t DimmerLevelExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    angle = floorToDegree(m_Lo, m_Hi, m_FloorAngle, m_FloorValue, value, attribute);
    return EXPR_OK;
}

kerr_t DimmerLevelExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Uses the same floor and floor angle as toDegree; the two must change together or a knob
    // would jump when its own angle is read back.
    return floorFromDegree(m_Lo, m_Hi, m_FloorAngle, m_FloorValue, out, angle, attribute);
}

// ---- DynamicsGainExpression

DynamicsGainExpression::DynamicsGainExpression() : ShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

kerr_t DynamicsGainExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                      uint32_t speed, uint32_t fineness) const {
    // Normal steps land on whole display units, and fine ones follow the attribute's step.
    return displayUnitIncDec(*this, out, in, attribute, steps, speed, fineness);
}

kerr_t DynamicsGainExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                      const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    // The limits are cut to 16 bits like the value, unlike in outside, which compares against the
    // 32-bit limits.
    if (v < read16(attribute.minimum) || v > read16(attribute.maximum)) return EXPR_E_ARGUMENT;
    return signedText(buffer, length, size, v >= 1, v / 10, 1);
}

kerr_t DynamicsGainExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                        const PrmAttribute& attribute) const {
    return parseLevel(*this, out, text, size, attribute);
}

kerr_t DynamicsGainExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Rounding to the nearest integer happens in linearUnsigned, then the fine rounding of this
    // object is applied; angles outside the travel give the limits unrounded.
    return linearUnsignedFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- DynamicsRangeExpression

namespace {

std::array<short, DynamicsRangeExpression::kRangeTableCount> rangeFor(uint32_t start, uint32_t count) {
    std::array<short, DynamicsRangeExpression::kRangeTableCount> range = kRange;
    // The slice of 71 entries from index 3 needs minus infinity as its own first entry, so -7000
    // is replaced there. Other slices see the table unchanged.
    range[3] = start == 3 && count == 71 ? (short)-32768 : kRange[3];
    return range;
}

// A start beyond the table becomes its end, which leaves sliceCount no room and yields an empty
// slice, not a pointer outside the array.
uint32_t sliceStart(uint32_t start) {
    return start < DynamicsRangeExpression::kRangeTableCount ? start : DynamicsRangeExpression::kRangeTableCount;
}

uint32_t sliceCount(uint32_t start, uint32_t count) {
    const uint32_t s = sliceStart(start);
    // Cannot wrap, because sliceStart is at most kRangeTableCount.
    const uint32_t room = DynamicsRangeExpression::kRangeTableCount - s;
    return count < room ? count : room;
}

}  // namespace

// The adjusted table is built first and passed on, so that the delegated constructor can copy it
// into m_Range before taking pointers.
DynamicsRangeExpression::DynamicsRangeExpression(uint32_t start, uint32_t count)
    : DynamicsRangeExpression(start, count, rangeFor(start, count)) {}

// The table pointers refer to this instance's own copy of the range table.
DynamicsRangeExpression::DynamicsRangeExpression(uint32_t start, uint32_t count,
                                                 const std::array<short, kRangeTableCount>& range)
    : ShortTable(nullptr, 0, nullptr, 0, 30, 330), m_Range(range) {
    const uint32_t s = sliceStart(start);
    const uint32_t n = sliceCount(start, count);
    // Assigned in the body because the base is constructed before m_Range. An empty slice leaves
    // the base with a null table and count 0.
    m_NormalTable = m_FineTable = n != 0 ? m_Range.data() + s : nullptr;
    m_NormalCount = m_FineCount = n;
    // The entry after the slice's first is its lowest finite level: -7200 for start 0, and -6900
    // for start 3 with 71 entries. Near the end of the table the last entry, 0, is used, so the
    // index stays valid.
    m_FloorValue = s + 1 < kRangeTableCount ? m_Range[s + 1] : m_Range[kRangeTableCount - 1];
}

kerr_t DynamicsRangeExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                       int32_t steps, uint32_t speed, uint32_t fineness) const {
    // Uses the floor of this slice, so objects over different slices leave minus infinity at
    // different levels.
    return floorIncDec(*this, m_FloorValue, out, in, attribute, steps, speed, fineness);
}

kerr_t DynamicsRangeExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                       const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    if (outside(v, attribute)) return EXPR_E_ARGUMENT;
    // The minimum is tested before zero, so a range that starts at 0 shows minus infinity there.
    if (v == read16(attribute.minimum)) return minusInfinity(buffer, length, size);
    if (v == 0) return putWord(buffer, length, size, "0");
    // Whole units, cut toward zero: -7150 is shown as -71.
    return signedText(buffer, length, size, false, v / 100, 0);
}

kerr_t DynamicsRangeExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                         const PrmAttribute& attribute) const {
    return parseLevel(*this, out, text, size, attribute);
}

kerr_t DynamicsRangeExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    angle = floorToDegree(m_Lo, m_Hi, m_FloorAngle, m_FloorValue, value, attribute);
    return EXPR_OK;
}

kerr_t DynamicsRangeExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return floorFromDegree(m_Lo, m_Hi, m_FloorAngle, m_FloorValue, out, angle, attribute);
}

// ---- DynamicsThresholdExpression

DynamicsThresholdExpression::DynamicsThresholdExpression() : ShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

kerr_t DynamicsThresholdExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                           const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    if (outside(v, attribute)) return EXPR_E_ARGUMENT;
    // There is no case for minus infinity here: the minimum is a plain number, and -2000 is shown
    // as -20.
    return signedText(buffer, length, size, false, v / 100, 0);
}

kerr_t DynamicsThresholdExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                             const PrmAttribute& attribute) const {
    return parseLevel(*this, out, text, size, attribute);
}

kerr_t DynamicsThresholdExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // No table is given to the base, so the angle follows the straight law between the attribute's
    // limits.
    return linearUnsignedFromDegree(*this, m_Lo, m_Hi, out, angle, attribute);
}

// ---- LevelExpression

const short* LevelExpression::normalTable() { return kFaderNormal.data(); }
const short* LevelExpression::fineTable() { return kFaderFine.data(); }

LevelExpression::LevelExpression()
    : ShortTable(kFaderNormal.data(), kNormalCount, kFaderFine.data(), kFineCount, 30, 330) {}

kerr_t LevelExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                               const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    // Only the minimum gets the infinity text; other values are not checked against the limits
    // here.
    if (v == read16(attribute.minimum)) return minusInfinity(buffer, length, size);
    // Two decimals down to -99.99. Lower levels drop one decimal and stay as short: -13800 becomes
    // -1380 and is shown as -138.0.
    if (v >= -9999) return signedText(buffer, length, size, false, v, 2);
    return signedText(buffer, length, size, false, v / 10, 1);
}

// Breakpoints at -141, -60, -40 and -20 dB.
kerr_t LevelExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& /*attribute*/) const {
    const double v = read16(value);
    double a;
    // The pieces join without a jump: -2000 stands at 150 from both sides, -4000 at 90 and -6000
    // at 50. Above -2000, 500 units take 30 degrees, so 0 stands at 150 + 2000 × 30 / 500 = 270
    // and 1000 at 330. The law is fixed and ignores the attribute's limits.
    if (v >= -2000)
        a = 150 + (v + 2000) * 30 / 500;
    else if (v >= -4000)
        a = 90 + (v + 4000) * 30 / 1000;
    else if (v >= -6000)
        a = 50 + (v + 6000) * 20 / 1000;
    else if (v >= -14100)
        a = 31 + (v + 14100) * 19 / 8100;
    else
        a = m_Lo;
    if (a < m_Lo) a = m_Lo;
    // Levels above 1000 would pass the end of the travel.
    if (a > m_Hi) a = m_Hi;
    angle = (uint32_t)(a + 0.5);
    return EXPR_OK;
}

kerr_t LevelExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    const double a = angle;
    double v;
    // Inverse of the top piece of toDegree: angle 270 gives (135000 - 75000) / 30 - 2000 = 0. The
    // branches begin one degree above the joins, which changes nothing because both neighbouring
    // pieces agree there. A changed breakpoint must be changed in both methods.
    if (angle >= 151)
        v = (500 * a - 75000) / 30 - 2000;
    else if (angle >= 91)
        v = (1000 * a - 90000) / 30 - 4000;
    else if (angle >= 51)
        v = (1000 * a - 50000) / 20 - 6000;
    else if (angle >= 31)
        v = (8100 * a - 251100) / 19 - 14100;
    else {
        // The first degree of the travel, and anything below it, stands for minus infinity.
        out = attribute.minimum;
        return EXPR_OK;
    }
    // Snaps to the fader's fine table directly, without the attribute's step or limits. The clamp
    // makes an angle far beyond the travel end at the top of the 16-bit range, where a plain cut
    // would wrap it.
    out = KVariant(U::roundSInt16(kFaderFine.data(), kFineCount, clampS16(satS64(v))));
    return EXPR_OK;
}

// Segments follow the 43 normal steps; any level above 0 dB lights the one
// after the 0 dB segment.
kerr_t LevelExpression::toIndicator(ColorFormat* colours, uint32_t count, const KVariant& value) const {
    // Tested before the pointer, so a null array with count 0 succeeds.
    if (count == 0) return EXPR_OK;
    if (colours == nullptr) return EXPR_E_ARGUMENT;
    // Darkens the whole array first, so segments lit by an earlier call do not remain.
    memset(colours, 0, sizeof(ColorFormat) * count);
    const short v = read16(value);
    uint32_t n = 0;
    while (n < kNormalCount && kFaderNormal[n] <= v) ++n;
    // Normal steps per segment, at least 1. With more than 43 segments the ones beyond the table's
    // length stay dark.
    const uint32_t per = kNormalCount / count != 0 ? kNormalCount / count : 1;
    uint32_t lit = n / per;
    // A level between 0 and the next entry still counts 33 entries. With 20 segments per is 2, so
    // 0 lights 33 / 2 = 16 and 50 lights 17.
    if (v > 0 && lit == 33 / per) ++lit;
    // Integer division can give more than count: 20 segments at full level give 43 / 2 = 21.
    if (lit > count) lit = count;
    for (uint32_t i = 0; i < lit; ++i) colours[i] = kIndicatorLit;
    return EXPR_OK;
}

// ---- MSDecodeSideGainExpression

MSDecodeSideGainExpression::MSDecodeSideGainExpression() : ShortTable(nullptr, 0, nullptr, 0, 30, 330) {}

kerr_t MSDecodeSideGainExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                          int32_t steps, uint32_t speed, uint32_t fineness) const {
    // The step out of MONO lands on m_FloorValue, and stepping below that value returns to the
    // attribute's minimum.
    return floorIncDec(*this, m_FloorValue, out, in, attribute, steps, speed, fineness);
}

kerr_t MSDecodeSideGainExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                          const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    if (outside(v, attribute)) return EXPR_E_ARGUMENT;
    // Zero is tested first, so a range that begins or ends at 0 shows STEREO there. The two words
    // for the ends depend on the attribute's limits, not on fixed values.
    if (v == 0) return putWord(buffer, length, size, "STEREO");
    if (v == read16(attribute.minimum)) return putWord(buffer, length, size, "MONO");
    if (v == read16(attribute.maximum)) return putWord(buffer, length, size, "EXP.ST");
    return signedText(buffer, length, size, v >= 1, v / 10, 1);
}

kerr_t MSDecodeSideGainExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                            const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    // The words accepted here are those toText writes, in upper or lower case, and are compared
    // with the whole text. Anything else is read as a number.
    if (U::_strcmpi(text, "MONO") == 0) return rounding(out, attribute.minimum, attribute, FINENESS_FINE);
    if (U::_strcmpi(text, "STEREO") == 0) return rounding(out, KVariant(m_CentreValue), attribute, FINENESS_FINE);
    if (U::_strcmpi(text, "EXP.ST") == 0) return rounding(out, attribute.maximum, attribute, FINENESS_FINE);
    return parseLevel(*this, out, text, size, attribute);
}

kerr_t MSDecodeSideGainExpression::toDegree(uint32_t& angle, const KVariant& value,
                                            const PrmAttribute& attribute) const {
    const double v = read16(value);
    const double f = m_FloorValue, c = m_CentreValue, max = readS32(attribute.maximum);
    const double a0 = m_FloorAngle, k = m_CentreAngle, hi = m_Hi;
    double a;
    // Three pieces: everything below the floor at the start of the travel, floor to centre between
    // their two angles, and centre to maximum up to the end. A maximum equal to the centre would
    // divide by zero and stays at the centre angle.
    if (v < f)
        a = m_Lo;
    else if (v < c)
        a = a0 + (k - a0) * (v - f) / (c - f);
    else
        a = max != c ? k + (hi - k) * (v - c) / (max - c) : k;
    angle = truncAngle(a);
    return EXPR_OK;
}

kerr_t MSDecodeSideGainExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Angles under the floor angle belong to MONO, so the linear law below needs no negative
    // share.
    if (angle < m_FloorAngle) {
        out = attribute.minimum;
        return EXPR_OK;
    }
    const double a = angle, f = m_FloorValue, c = m_CentreValue, max = readS32(attribute.maximum);
    const double a0 = m_FloorAngle, k = m_CentreAngle, hi = m_Hi;
    double x;
    // The centre angle itself takes the upper piece, where a - k is 0 and the centre value results
    // exactly, provided hi differs from k.
    if (angle < m_CentreAngle)
        x = f + (c - f) * (a - a0) / (k - a0);
    else
        x = hi != k ? c + (max - c) * (a - k) / (hi - k) : max;
    return rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// ---- PEQGainExpression

PEQGainExpression::PEQGainExpression() : DefaultExpression(30, 330) {}

kerr_t PEQGainExpression::incDec(KVariant& out, const KVariant& in, const PrmAttribute& attribute, int32_t steps,
                                 uint32_t speed, uint32_t fineness) const {
    // Same stepping as DynamicsGainExpression, but rounding comes from DefaultExpression because
    // this kind has no table.
    return displayUnitIncDec(*this, out, in, attribute, steps, speed, fineness);
}

kerr_t PEQGainExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                 const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    // A scale below 10 shows the value as it is stored.
    const int32_t divisor = attribute.scale / 10 == 0 ? 1 : (int32_t)(attribute.scale / 10 > 32767 ? 32767 : attribute.scale / 10);
    // Divides down to tenths by the attribute's own scale: at scale 100 the divisor is 10, and
    // 1250 becomes 125, shown as +12.5.
    return signedText(buffer, length, size, v > 0, (short)(v / divisor), 1);
}

// The fraction of a typed gain counts, as in every other numeric text.
kerr_t PEQGainExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                   const PrmAttribute& attribute) const {
    if (text == nullptr) return EXPR_E_ARGUMENT;
    // Unlike parseLevel, text without digits is no error here: leadingNumber gives 0 and the gain
    // becomes 0, or the nearer limit if 0 is out of range.
    const double x = leadingNumber(text, size) * (double)attribute.scale;
    // Rounds half away from zero on both sides: "-6.5" at scale 100 is -650, then -650.5, cut to
    // -650.
    int64_t n = satS64(x >= 0 ? x + 0.5 : x - 0.5);
    const int64_t min = readS32(attribute.minimum);
    const int64_t max = readS32(attribute.maximum);
    // Out-of-range input is moved to the limit and answered as success; the attribute's step is
    // not applied.
    if (n < min) n = min;
    if (n > max) n = max;
    out = (int)n;
    return EXPR_OK;
}

kerr_t PEQGainExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    return centreDoubleToDegree(angle, value, attribute);
}

kerr_t PEQGainExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    // Angle 180 gives exactly 0, so the middle of the travel is flat gain as long as rounding
    // keeps 0.
    return rounding(out, KVariant((int)centreDoubleFromDegree(angle, attribute)), attribute, FINENESS_FINE);
}

kerr_t PEQGainExpression::fromRatio(KVariant& out, uint32_t ratio, uint32_t resolution,
                                    const PrmAttribute& attribute) const {
    const kerr_t status = DefaultExpression::fromRatio(out, ratio, resolution, attribute);
    // Anything but EXPR_OK is passed on before the result is snapped, warnings included.
    if (status != EXPR_OK) return status;
    // Nearest multiple of 0.5 dB; 25 above a multiple goes up.
    const int64_t x = readS32(out);
    int64_t lower = x / 50 * 50;
    // Division cuts toward zero, so a negative value needs the multiple below: -30 gives 0, then
    // -50, and being only 20 above it stays at -50. For -25 the distance is 25 and the result is
    // 0.
    if (x % 50 != 0 && x < 0) lower -= 50;
    out = (int)clampS32(x - lower >= 25 ? lower + 50 : lower);
    return EXPR_OK;
}

// ---- PEQInputLevelExpression

PEQInputLevelExpression::PEQInputLevelExpression()
    : ShortTable(kInputLevel.data(), 27, kChannelGain.data(), 121, 30, 330) {}

kerr_t PEQInputLevelExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                       const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const short v = read16(value);
    if (outside(v, attribute)) return EXPR_E_ARGUMENT;
    return signedText(buffer, length, size, v > 0, v / 10, 1);
}

kerr_t PEQInputLevelExpression::toDegree(uint32_t& angle, const KVariant& value,
                                         const PrmAttribute& attribute) const {
    // Uses the two-slope law, so the centre value keeps its angle even when the range reaches much
    // further down than up.
    angle = centreToDegree(m_Lo, m_Hi, m_CentreAngle, m_CentreValue, read16(value), attribute);
    return EXPR_OK;
}

kerr_t PEQInputLevelExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    const int64_t x = centreFromDegree(m_Lo, m_Hi, m_CentreAngle, m_CentreValue, angle, attribute);
    return rounding(out, KVariant(cutS16(x)), attribute, FINENESS_FINE);
}

// ---- PanExpression

PanExpression::PanExpression() : NumericTableExpressionT<int>(kPanNormal.data(), 27, kPanFine.data(), 127, 30, 330) {}

kerr_t PanExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                             const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    const int32_t v = readS32(value);
    // Out of range is EXPR_E_RANGE here, while the level texts answer EXPR_E_ARGUMENT.
    if (outside(v, attribute)) return EXPR_E_RANGE;
    if (v == 0) return putWord(buffer, length, size, "C");
    // The value is widened before negation because -INT32_MIN does not fit 32 bits. -20 is shown
    // as L20 and 20 as R20.
    const int n = v < 0 ? snprintf(buffer, size, "L%lld", -(long long)v) : snprintf(buffer, size, "R%d", v);
    length = boundedPrint(buffer, size, n);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

kerr_t PanExpression::fromText(KVariant& out, const char* text, uint32_t size, const PrmAttribute& attribute) const {
    // Size 0 means no limit on the search for the first character.
    const char* p = U::removeHeadSpace(text, size == 0 ? UINT32_MAX : size);
    if (p == nullptr) return EXPR_E_ARGUMENT;
    int64_t n;
    // Tested before the side letters, so that "C" is not refused as an unknown side.
    if (U::_strcmpi(p, "CENTER") == 0 || U::_strcmpi(p, "C") == 0 || U::_strcmpi(p, "0") == 0) {
        n = 0;
    } else if (isdigit((unsigned char)*p)) {
        // A number without a side is to the right.
        n = leadingInteger(p);
    } else {
        const int side = toupper((unsigned char)*p);
        if (side != '+' && side != 'R' && side != '-' && side != 'L') return EXPR_E_ARGUMENT;
        const char* q = p + 1;
        while (*q == ' ' || *q == '\t') ++q;
        // A side needs a digit after optional blanks: "L 20" gives -20, while "L" alone or "L-5"
        // is refused.
        if (!isdigit((unsigned char)*q)) return EXPR_E_ARGUMENT;
        n = leadingInteger(q);
        if (side == '-' || side == 'L') n = -n;
    }
    // clampS32 saturates an overlong number, which rounding then treats like any other value
    // beyond the range.
    return rounding(out, KVariant((int)clampS32(n)), attribute, FINENESS_FINE);
}

kerr_t PanExpression::toDegree(uint32_t& angle, const KVariant& value, const PrmAttribute& attribute) const {
    // Pan uses the fixed 180-degree centre, so 0 is the middle even when left and right limits
    // differ.
    return centreDoubleToDegree(angle, value, attribute);
}

kerr_t PanExpression::fromDegree(KVariant& out, uint32_t angle, const PrmAttribute& attribute) const {
    return rounding(out, KVariant((int)centreDoubleFromDegree(angle, attribute)), attribute, FINENESS_FINE);
}

// ---- FadeTimeExpression

FadeTimeExpression::FadeTimeExpression() : DefaultExpression(30, 330) {}

kerr_t FadeTimeExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                                  const PrmAttribute& /*attribute*/, uint16_t /*textForm*/) const {
    if (noBuffer(buffer, size)) return EXPR_E_UNSUPPORTED;
    // Dividing by 100 leaves tenths of the shown unit: 2500 becomes 25 and is shown as 2.5. The
    // value is read as unsigned, and fractions are cut.
    length = U::uintToText(buffer, size, readU32(value) / 100, 1);
    return length == 0 ? EXPR_E_BUFFER : EXPR_OK;
}

// ---- OnOffExpression

OnOffExpression::OnOffExpression() : DefaultExpression(30, 330) {}

kerr_t OnOffExpression::rounding(KVariant& out, const KVariant& in, const PrmAttribute& attribute,
                                 uint32_t fineness) const {
    const kerr_t status = DefaultExpression::rounding(out, in, attribute, fineness);
    // EXPR_CLAMPED has its top bit clear, so callers that test for failure accept an out-of-range
    // switch value; other statuses pass unchanged.
    return status == EXPR_E_RANGE ? EXPR_CLAMPED : status;
}

kerr_t OnOffExpression::toText(char* buffer, uint32_t& length, uint32_t size, const KVariant& value,
                               const PrmAttribute& attribute, uint16_t /*textForm*/) const {
    // Four bytes are asked for even for "ON", so whether a buffer is accepted does not depend on
    // the state of the switch.
    if (buffer == nullptr || size < 4) return EXPR_E_UNSUPPORTED;
    const int32_t v = readS32(value);
    // The attribute's limits decide which word is shown; a value between them has no text.
    if (v == readS32(attribute.minimum)) return putWord(buffer, length, size, "OFF");
    if (v == readS32(attribute.maximum)) return putWord(buffer, length, size, "ON");
    return EXPR_E_RANGE;
}

kerr_t OnOffExpression::fromText(KVariant& out, const char* text, uint32_t size,
                                 const PrmAttribute& /*attribute*/) const {
    // Size is only tested for zero; the comparisons below run to the text's terminator.
    if (text == nullptr || size == 0) return EXPR_E_ARGUMENT;
    if (U::_strcmpi(text, "OFF") == 0) {
        // Writes the fixed values 0 and 1, not the attribute's limits, so the words match toText
        // for a switch that ranges from 0 to 1.
        out = 0;
        return EXPR_OK;
    }
    if (U::_strcmpi(text, "ON") == 0) {
        out = 1;
        return EXPR_OK;
    }
    return EXPR_E_ARGUMENT;
}

}  // namespace Expression
