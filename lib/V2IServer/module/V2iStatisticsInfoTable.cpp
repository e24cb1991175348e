/*
 * Ties each statistics index to the rows its value feeds, and each frequency row to the classes
 * that sort a value into a column. A caller takes a rule with getStatisticsInfo, passes its
 * frequencyTarget to getFreqDistItem and asks the classInfo found there, through isInClass, about
 * one class at a time. The bounds live in arrays here; each class object keeps pointers to its
 * arrays plus a word copy of integer bounds for a quick comparison. The definitions run bounds,
 * instances, tables, and that order matters because the instances read the bounds while they are
 * being constructed.
 */
#include "V2IServer/module/V2iStatisticsInfoTable.h"

namespace V2I {

namespace {

// No row of m_freqDistTable has this index, so looking up the frequencyTarget of a rule without a
// distribution gives null.
constexpr uint32_t kNoTarget = 161;

// Rules that use one target; unused targets and columns carry no meaning.
constexpr StatisticsInfo statisticsRule(uint32_t index, uint32_t flags, uint32_t target) {
    // Every flag that is set receives the same target. statisticsRule(4, 0x10, 126) gives
    // frequencyTarget 126, 161 in the other five targets and 0 in both columns. A rule with two
    // different targets or a nonzero column has to be written out in braces instead.
    return StatisticsInfo{index,
                          flags,
                          (flags & STATISTICS_INTEGRATE) ? target : kNoTarget,
                          (flags & STATISTICS_MAXIMUM) ? target : kNoTarget,
                          (flags & STATISTICS_MINIMUM) ? target : kNoTarget,
                          (flags & STATISTICS_LATEST) ? target : kNoTarget,
                          (flags & STATISTICS_FREQUENCY) ? target : kNoTarget,
                          (flags & STATISTICS_COUNT) ? target : kNoTarget,
                          0,
                          0};
}

// Upper bound for classes without a real limit. It must stay above the arrays that copy it, since
// objects in one source file are initialised in the order of their definitions.
const KVariant kClassU32Max(4294967295u);

// Bounds in stored units, one pair per class.
const KVariant uptimeLow[] = {KVariant(0), KVariant(43201), KVariant(86401), KVariant(604801)};
// In all these pairs high[k] + 1 equals low[k + 1], so an integer falls into at most one class:
// 43200 is in class 0, 43201 in class 1. Moving a bound means changing both arrays.
const KVariant uptimeHigh[] = {KVariant(43200), KVariant(86400), KVariant(604800), kClassU32Max};
// Limited at both ends: -5001 and 20001 are in no class, while 0 is in class 0 and 1 in class 1.
const KVariant temperatureLow[] = {KVariant(-5000), KVariant(1),    KVariant(1001), KVariant(2001),
                                   KVariant(3001),  KVariant(4001), KVariant(5001), KVariant(6001)};
const KVariant temperatureHigh[] = {KVariant(0),    KVariant(1000), KVariant(2000), KVariant(3000),
                                    KVariant(4000), KVariant(5000), KVariant(6000), KVariant(20000)};
// Shared by three distributions, so an edit here changes all of them. 101 is in no class.
const KVariant quarterLow[] = {KVariant(0), KVariant(26), KVariant(51), KVariant(76)};
const KVariant quarterHigh[] = {KVariant(25), KVariant(50), KVariant(75), KVariant(100)};
// The same 1000-wide steps as the temperature bounds above, carried on to 8000 before the wide
// last class.
const KVariant psTemperatureLow[] = {KVariant(-5000), KVariant(1),    KVariant(1001), KVariant(2001), KVariant(3001),
                                     KVariant(4001),  KVariant(5001), KVariant(6001), KVariant(7001), KVariant(8001)};
const KVariant psTemperatureHigh[] = {KVariant(0),    KVariant(1000), KVariant(2000), KVariant(3000), KVariant(4000),
                                      KVariant(5000), KVariant(6000), KVariant(7000), KVariant(8000), KVariant(20000)};
// The widths are uneven: class 5 alone spans 13001 to 20000, between two runs of classes 1000
// wide.
const KVariant psInVoltLow[] = {KVariant(0),     KVariant(9001),  KVariant(10001), KVariant(11001),
                                KVariant(12001), KVariant(13001), KVariant(20001), KVariant(21001),
                                KVariant(22001), KVariant(23001), KVariant(24001), KVariant(25001)};
const KVariant psInVoltHigh[] = {KVariant(9000),  KVariant(10000), KVariant(11000), KVariant(12000),
                                 KVariant(13000), KVariant(20000), KVariant(21000), KVariant(22000),
                                 KVariant(23000), KVariant(24000), KVariant(25000), kClassU32Max};
// The class around zero runs from -4 to 5, so 5 belongs to class 4 but -5 to class 3.
const KVariant freqOffsetLow[] = {KVariant(-2147483647), KVariant(-34), KVariant(-24), KVariant(-14), KVariant(-4),
                                  KVariant(6),           KVariant(16),  KVariant(26),  KVariant(36)};
const KVariant freqOffsetHigh[] = {KVariant(-35), KVariant(-25), KVariant(-15), KVariant(-5),        KVariant(5),
                                   KVariant(15),  KVariant(25),  KVariant(35),  KVariant(2147483647)};
const KVariant ampOutVoltLow[] = {KVariant(0),    KVariant(2001),  KVariant(4001),  KVariant(6001),
                                  KVariant(8001), KVariant(10001), KVariant(12001), KVariant(14001)};
const KVariant ampOutVoltHigh[] = {KVariant(2000),  KVariant(4000),  KVariant(6000),  KVariant(8000),
                                   KVariant(10000), KVariant(12000), KVariant(14000), kClassU32Max};
// Unlike the voltage classes above, the last class is closed: 4001 is in none.
const KVariant ampOutCurrLow[] = {KVariant(0), KVariant(1001), KVariant(2001), KVariant(3001)};
const KVariant ampOutCurrHigh[] = {KVariant(1000), KVariant(2000), KVariant(3000), KVariant(4000)};

}  // namespace

// The class count comes from the low array alone, so the high array must have at least as many
// entries.
#define RV8_V2I_FREQ_CLASS_DEFINE(Name, low, high)                                          \
    Name::Name() : FreqDistClassInfo(low, high, sizeof(low) / sizeof(low[0])) {}            \
    const Name Name::instance;
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_Uptime, uptimeLow, uptimeHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_IntTemp, temperatureLow, temperatureHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_EnvTemp, temperatureLow, temperatureHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_EnvHumidity, quarterLow, quarterHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_PSTemp, psTemperatureLow, psTemperatureHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_PSInVolt, psInVoltLow, psInVoltHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_FanSpeed, quarterLow, quarterHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_CPULoad, quarterLow, quarterHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_DanteFreqOffset, freqOffsetLow, freqOffsetHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_AmpTemp, psTemperatureLow, psTemperatureHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_AmpOutVolt, ampOutVoltLow, ampOutVoltHigh)
RV8_V2I_FREQ_CLASS_DEFINE(FreqDistClassInfo_AmpOutCurr, ampOutCurrLow, ampOutCurrHigh)
#undef RV8_V2I_FREQ_CLASS_DEFINE

bool FreqDistClassInfo::isInRange(int valueType, const KVariant& value, const KVariant& low, const KVariant& high) {
    // The valueType of the row, not the kind held by the value, picks the comparison. All three
    // conversions must succeed, so a value or bound that cannot be converted is outside the range.
    // Both ends are inclusive.
    bool ok = false, okLow = false, okHigh = false;
    switch (valueType) {
        case 0: {
            const int32_t v = value.toInt32(&ok), l = low.toInt32(&okLow), h = high.toInt32(&okHigh);
            return ok && okLow && okHigh && l <= v && v <= h;
        }
        case 1: {
            const uint32_t v = value.toUInt32(&ok), l = low.toUInt32(&okLow), h = high.toUInt32(&okHigh);
            return ok && okLow && okHigh && l <= v && v <= h;
        }
        case 3: {
            const float v = value.toFloat(&ok), l = low.toFloat(&okLow), h = high.toFloat(&okHigh);
            return ok && okLow && okHigh && l <= v && v <= h;
        }
        default: return false;
    }
}

// The bounds are kept by pointer and must outlive the object. With more than 12 classes
// m_integerBounds starts false, the loop does not run, and the word arrays are never written past
// their end.
FreqDistClassInfo::FreqDistClassInfo(const KVariant* low, const KVariant* high, unsigned count)
    : m_low(low), m_high(high), m_count(count), m_integerBounds(count <= kMaxClasses) {
    for (unsigned k = 0; k < count && m_integerBounds; ++k) {
        const int lowKind = low[k].getType(), highKind = high[k].getType();
        // One bound that is neither signed (0) nor unsigned (1) ends the loop and sends every test
        // of this distribution through isInRange.
        m_integerBounds = lowKind <= 1 && highKind <= 1;
        // A negative bound is held as an unsigned word; isInClass casts it back to int32_t before
        // a signed comparison.
        m_lowWord[k] = low[k].toUInt32();
        m_highWord[k] = high[k].toUInt32();
    }
}

bool FreqDistClassInfo::isInClass(int valueType, const KVariant& value, unsigned classIndex) const {
    // Also keeps the word arrays from being read beyond the entries the constructor filled.
    if (classIndex >= m_count) return false;
    const int kind = value.getType();
    // Integers against integer bounds need no checked conversions. A float value, a float row or a
    // non-integer bound goes to isInRange below.
    if (m_integerBounds && (kind == 0 || kind == 1)) {
        const uint32_t v = value.toUInt32();
        if (valueType == 0)
            return (int32_t)m_lowWord[classIndex] <= (int32_t)v && (int32_t)v <= (int32_t)m_highWord[classIndex];
        if (valueType == 1) return m_lowWord[classIndex] <= v && v <= m_highWord[classIndex];
    }
    return isInRange(valueType, value, m_low[classIndex], m_high[classIndex]);
}

// getStatisticsInfo uses the position as the key, so entry k must carry index k and nothing may be
// inserted or reordered. Targets may be shared: rules 2 and 3 both feed the maximum in row 124.
// Rule 10 (0x16 = 0x10 + 0x04 + 0x02) keeps its maximum in column 1 and its minimum in column 0 of
// row 132, and counts classes in row 133.
const StatisticsInfo V2iStatisticsInfoTable::m_statisticsInfoTable[R2D_STATISTICS_INDEX_NUM] = {
    statisticsRule(0, 0x08, 121),
    statisticsRule(1, 0x08, 122),
    {2, 0x0A, kNoTarget, 124, kNoTarget, 123, kNoTarget, kNoTarget, 0, 0},
    statisticsRule(3, 0x02, 124),
    statisticsRule(4, 0x10, 126),
    statisticsRule(5, 0x08, 127),
    statisticsRule(6, 0x10, 128),
    statisticsRule(7, 0x10, 129),
    statisticsRule(8, 0x10, 130),
    statisticsRule(9, 0x10, 131),
    {10, 0x16, kNoTarget, 132, 132, kNoTarget, 133, kNoTarget, 1, 0},
    statisticsRule(11, 0x20, 134),
    {12, 0x06, kNoTarget, 135, 135, kNoTarget, kNoTarget, kNoTarget, 1, 0},
    statisticsRule(13, 0x20, 136),
    statisticsRule(14, 0x20, 137),
    statisticsRule(15, 0x20, 138),
    statisticsRule(16, 0x01, 139),
    statisticsRule(17, 0x10, 140),
    statisticsRule(18, 0x20, 141),
    statisticsRule(19, 0x10, 142),
    statisticsRule(20, 0x08, 143),
    {21, 0x28, kNoTarget, kNoTarget, kNoTarget, 145, kNoTarget, 144, 0, 0},
    statisticsRule(22, 0x20, 144),
    statisticsRule(23, 0x20, 146),
    statisticsRule(24, 0x20, 147),
    statisticsRule(25, 0x01, 148),
    statisticsRule(26, 0x01, 149),
    statisticsRule(27, 0x01, 150),
    statisticsRule(28, 0x01, 151),
    statisticsRule(29, 0x08, 152),
    statisticsRule(30, 0x20, 153),
    statisticsRule(31, 0x10, 154),
    statisticsRule(32, 0x10, 155),
    statisticsRule(33, 0x10, 156),
    statisticsRule(34, 0x10, 157),
    statisticsRule(35, 0x20, 158),
    statisticsRule(36, 0x20, 159),
    statisticsRule(37, 0x20, 160),
};

// Each frequencyTarget used by a rule has one entry here. The third number repeats the length of
// the bound arrays by hand, so a class added above must be counted here too. Rows with negative
// bounds use valueType 0, as an unsigned comparison would misplace values below zero.
const FreqDistItem V2iStatisticsInfoTable::m_freqDistTable[kFreqDistNum] = {
    {126, 1, 4, &FreqDistClassInfo_Uptime::instance},
    {128, 0, 8, &FreqDistClassInfo_IntTemp::instance},
    {129, 0, 8, &FreqDistClassInfo_EnvTemp::instance},
    {130, 1, 4, &FreqDistClassInfo_EnvHumidity::instance},
    {131, 0, 10, &FreqDistClassInfo_PSTemp::instance},
    {133, 1, 12, &FreqDistClassInfo_PSInVolt::instance},
    {140, 1, 4, &FreqDistClassInfo_FanSpeed::instance},
    {142, 1, 4, &FreqDistClassInfo_CPULoad::instance},
    {154, 0, 9, &FreqDistClassInfo_DanteFreqOffset::instance},
    {155, 0, 10, &FreqDistClassInfo_AmpTemp::instance},
    {156, 1, 8, &FreqDistClassInfo_AmpOutVolt::instance},
    {157, 1, 4, &FreqDistClassInfo_AmpOutCurr::instance},
};

const StatisticsInfo* V2iStatisticsInfoTable::getStatisticsInfo(uint32_t statisticsIndex) const {
    return statisticsIndex < R2D_STATISTICS_INDEX_NUM ? &m_statisticsInfoTable[statisticsIndex] : nullptr;
}

const FreqDistItem* V2iStatisticsInfoTable::getFreqDistItem(uint32_t addressIndex) const {
    // A linear search over twelve entries; the first match wins, so an address index should appear
    // once.
    for (const FreqDistItem& item : m_freqDistTable)
        if (item.addressIndex == addressIndex) return &item;
    return nullptr;
}

}  // namespace V2I
