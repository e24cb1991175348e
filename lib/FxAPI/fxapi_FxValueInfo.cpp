/*
 * Turns raw parameter values into display text and a number, in two ways. Step converters compute
 * scale times raw plus offset and print it, and their candidate goes back from text to the nearest
 * raw value. Table converters use the raw value as a row number and copy that row. The constant
 * converter objects at the end bind these two classes to their formats and tables.
 */
#include "FxAPI/fxapi_FxValueInfo.h"

#include <math.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "FxAPI/fxapi_FxValueTables_p.h"
#include "klib/klib_string.h"

namespace FXAPI {

namespace {

// The cast keeps the bit pattern, so 0xFFFFFFFB becomes -5 and negative raw values survive the
// unsigned read.
int32_t rawOf(const KVariant& raw) { return (int32_t)raw.toUInt32(nullptr); }

// Clears both members, so a failed get leaves no earlier text or number in the caller's record.
void empty(FxValueInfo& out) {
    out.text[0] = '\0';
    out.value = 0;
}

// Expands to two constructor arguments, rows and count. It needs a real array, since sizeof on a
// pointer would give a wrong count.
#define ROWS(table) table, (uint32_t)(sizeof table / sizeof table[0])

// The row position is the raw value, so rows must not be reordered; the number in the row repeats
// it.
const ConstFxValueInfo kTable3EarlyRef[] = {{"S-Hall", 0}, {"L-Hall", 1}, {"Random", 2},
                                            {"Reverse", 3}, {"Plate", 4}, {"Spring", 5}};
const ConstFxValueInfo kTable3GateReverb[] = {{"Type-A", 0}, {"Type-B", 1}};
const ConstFxValueInfo kTable4[] = {{"----", 0}, {"32-3", 1}, {"16-3", 2}, {"16", 3},  {"8-3", 4},
                                    {"16.", 5},  {"8", 6},    {"4-3", 7},  {"8.", 8},  {"4", 9},
                                    {"4.", 10},  {"2", 11},   {"2.", 12},  {"1", 13},  {"1+1", 14}};
// The spacing is uneven: about 0.04 up to row 64 (2.69), then growing to 2.70 at the last row, so
// the values are listed instead of computed. The unit is part of the text here, unlike in
// kTable10.
const ConstFxValueInfo kTable6[] = {
    {"0.00Hz", 0.00},   {"0.04Hz", 0.04},   {"0.08Hz", 0.08},   {"0.13Hz", 0.13},   {"0.17Hz", 0.17},
    {"0.21Hz", 0.21},   {"0.25Hz", 0.25},   {"0.29Hz", 0.29},   {"0.34Hz", 0.34},   {"0.38Hz", 0.38},
    {"0.42Hz", 0.42},   {"0.46Hz", 0.46},   {"0.51Hz", 0.51},   {"0.55Hz", 0.55},   {"0.59Hz", 0.59},
    {"0.63Hz", 0.63},   {"0.67Hz", 0.67},   {"0.72Hz", 0.72},   {"0.76Hz", 0.76},   {"0.80Hz", 0.80},
    {"0.84Hz", 0.84},   {"0.88Hz", 0.88},   {"0.93Hz", 0.93},   {"0.97Hz", 0.97},   {"1.01Hz", 1.01},
    {"1.05Hz", 1.05},   {"1.09Hz", 1.09},   {"1.14Hz", 1.14},   {"1.18Hz", 1.18},   {"1.22Hz", 1.22},
    {"1.26Hz", 1.26},   {"1.30Hz", 1.30},   {"1.35Hz", 1.35},   {"1.39Hz", 1.39},   {"1.43Hz", 1.43},
    {"1.47Hz", 1.47},   {"1.51Hz", 1.51},   {"1.56Hz", 1.56},   {"1.60Hz", 1.60},   {"1.64Hz", 1.64},
    {"1.68Hz", 1.68},   {"1.72Hz", 1.72},   {"1.77Hz", 1.77},   {"1.81Hz", 1.81},   {"1.85Hz", 1.85},
    {"1.89Hz", 1.89},   {"1.94Hz", 1.94},   {"1.98Hz", 1.98},   {"2.02Hz", 2.02},   {"2.06Hz", 2.06},
    {"2.10Hz", 2.10},   {"2.15Hz", 2.15},   {"2.19Hz", 2.19},   {"2.23Hz", 2.23},   {"2.27Hz", 2.27},
    {"2.31Hz", 2.31},   {"2.36Hz", 2.36},   {"2.40Hz", 2.40},   {"2.44Hz", 2.44},   {"2.48Hz", 2.48},
    {"2.52Hz", 2.52},   {"2.57Hz", 2.57},   {"2.61Hz", 2.61},   {"2.65Hz", 2.65},   {"2.69Hz", 2.69},
    {"2.78Hz", 2.78},   {"2.86Hz", 2.86},   {"2.94Hz", 2.94},   {"3.03Hz", 3.03},   {"3.11Hz", 3.11},
    {"3.20Hz", 3.20},   {"3.28Hz", 3.28},   {"3.37Hz", 3.37},   {"3.45Hz", 3.45},   {"3.53Hz", 3.53},
    {"3.62Hz", 3.62},   {"3.70Hz", 3.70},   {"3.87Hz", 3.87},   {"4.04Hz", 4.04},   {"4.21Hz", 4.21},
    {"4.37Hz", 4.37},   {"4.54Hz", 4.54},   {"4.71Hz", 4.71},   {"4.88Hz", 4.88},   {"5.05Hz", 5.05},
    {"5.22Hz", 5.22},   {"5.38Hz", 5.38},   {"5.55Hz", 5.55},   {"5.72Hz", 5.72},   {"6.06Hz", 6.06},
    {"6.39Hz", 6.39},   {"6.73Hz", 6.73},   {"7.07Hz", 7.07},   {"7.40Hz", 7.40},   {"7.74Hz", 7.74},
    {"8.08Hz", 8.08},   {"8.41Hz", 8.41},   {"8.75Hz", 8.75},   {"9.08Hz", 9.08},   {"9.42Hz", 9.42},
    {"9.76Hz", 9.76},   {"10.10Hz", 10.10}, {"10.80Hz", 10.80}, {"11.40Hz", 11.40}, {"12.10Hz", 12.10},
    {"12.80Hz", 12.80}, {"13.50Hz", 13.50}, {"14.10Hz", 14.10}, {"14.80Hz", 14.80}, {"15.50Hz", 15.50},
    {"16.20Hz", 16.20}, {"16.80Hz", 16.80}, {"17.50Hz", 17.50}, {"18.20Hz", 18.20}, {"19.50Hz", 19.50},
    {"20.90Hz", 20.90}, {"22.20Hz", 22.20}, {"23.60Hz", 23.60}, {"24.90Hz", 24.90}, {"26.20Hz", 26.20},
    {"27.60Hz", 27.60}, {"28.90Hz", 28.90}, {"30.30Hz", 30.30}, {"31.60Hz", 31.60}, {"33.00Hz", 33.00},
    {"34.30Hz", 34.30}, {"37.00Hz", 37.00}, {"39.70Hz", 39.70}};
const ConstFxValueInfo kTable10[] = {
    {"20", 20},       {"22", 22},       {"25", 25},       {"28", 28},       {"32", 32},       {"36", 36},
    {"40", 40},       {"45", 45},       {"50", 50},       {"56", 56},       {"63", 63},       {"70", 70},
    {"80", 80},       {"90", 90},       {"100", 100},     {"110", 110},     {"125", 125},     {"140", 140},
    {"160", 160},     {"180", 180},     {"200", 200},     {"225", 225},     {"250", 250},     {"280", 280},
    {"315", 315},     {"355", 355},     {"400", 400},     {"450", 450},     {"500", 500},     {"560", 560},
    {"630", 630},     {"700", 700},     {"800", 800},     {"900", 900},     {"1.00k", 1000},  {"1.10k", 1100},
    {"1.20k", 1200},  {"1.40k", 1400},  {"1.60k", 1600},  {"1.80k", 1800},  {"2.00k", 2000},  {"2.20k", 2200},
    {"2.50k", 2500},  {"2.80k", 2800},  {"3.20k", 3200},  {"3.60k", 3600},  {"4.00k", 4000},  {"4.50k", 4500},
    {"5.00k", 5000},  {"5.60k", 5600},  {"6.30k", 6300},  {"7.00k", 7000},  {"8.00k", 8000},  {"9.00k", 9000},
    {"10.0k", 10000}, {"11.0k", 11000}, {"12.0k", 12000}, {"14.0k", 14000}, {"16.0k", 16000}, {"18.0k", 18000},
    {"20.0k", 20000}};
const ConstFxValueInfo kTable11[] = {{"OFF", 0}, {"ON", 1}};
const ConstFxValueInfo kTable12[] = {{"2", 0}, {"4", 1}, {"6", 2}, {"8", 3}, {"10", 4}, {"12", 5}, {"14", 6}, {"16", 7}};

// The arrays take their size from their rows, so a dropped row would compile and shift all later
// values. These checks stop that; raw values up to 127 and 60 need 128 and 61 rows.
static_assert(sizeof kTable6 / sizeof kTable6[0] == 128, "modulation frequency rows");
static_assert(sizeof kTable10 / sizeof kTable10[0] == 61, "damping frequency rows");

}  // namespace

kerr_t GetFxValueInfo_Step::get(FxValueInfo& out, const KVariant& raw) const {
    if (m_Scale == 0) {
        empty(out);
        return KERR_FAIL;
    }
    // With scale and offset 0.05, as in getValueInfo_Frequency, raw 3 gives 3 * 0.05 + 0.05 =
    // 0.20.
    const double x = (double)rawOf(raw) * m_Scale + m_Offset;
    out.value = x;
    // The format is one of the constant ones above, never outside text.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
    (void)snprintf(out.text, sizeof out.text, m_Format, x);
#pragma GCC diagnostic pop
    return 0;
}

// Inverts get by rounding to the nearest step: with scale and offset 0.05, "0.22" gives 3.4 and so
// raw 3, which shows as 0.20. The result may therefore display differently from the text, and it
// is not checked against any parameter's range. On false, raw is left unchanged.
bool GetFxValueInfo_Step::candidate(const char* text, uint32_t size, int64_t& raw) const {
    if (text == nullptr || m_Scale == 0) return false;
    // Value texts are shorter than 32 characters; a longer text shows nothing.
    char bounded[sizeof(FxValueInfo::text)];
    uint32_t n = 0;
    while (n < size && n < sizeof bounded && text[n] != '\0') ++n;
    if (n == 0 || n >= sizeof bounded) return false;
    // The input need not be terminated within size, but strtod needs a terminator, hence the copy.
    memcpy(bounded, text, n);
    bounded[n] = '\0';
    char* end = nullptr;
    const double x = strtod(bounded, &end);
    // No progress means the text does not start with a number. The second test is needed because
    // strtod also accepts "inf" and "nan". Anything after the number, such as a unit, is ignored.
    if (end == bounded || !isfinite(x)) return false;
    const double r = nearbyint((x - m_Offset) / m_Scale);
    // Written as a negated range test so that a NaN, which fails both comparisons, is rejected
    // too.
    if (!(r >= -2147483648.0 && r <= 2147483647.0)) return false;
    raw = (int64_t)r;
    return true;
}

kerr_t GetFxValueInfo_Table::get(FxValueInfo& out, const KVariant& raw) const {
    const int32_t i = rawOf(raw);
    // The sign is tested before the cast to unsigned; a row number equal to the count is already
    // outside.
    if (m_Rows == nullptr || i < 0 || (uint32_t)i >= m_Count) {
        empty(out);
        return KERR_FAIL;
    }
    out.value = m_Rows[i].value;
    (void)klib_strcpy_s(out.text, sizeof out.text, m_Rows[i].text);
    return 0;
}

// The decimals in each format match the scale: raw 25 shows as 25, 2.5 and 0.25 through the first
// three converters.
const GetFxValueInfo_Step getValueInfo_Step1("%.0f", 1.0, 0);
const GetFxValueInfo_Step getValueInfo_Step01("%.1f", 0.1, 0);
const GetFxValueInfo_Step getValueInfo_Step001("%.2f", 0.01, 0);
const GetFxValueInfo_Step getValueInfo_Frequency("%.2f", 0.05, 0.05);
const GetFxValueInfo_Step getValueInfo_Phase("%.0f", 5.0, 0);
const GetFxValueInfo_Table getValueInfo_Table1(ROWS(kFxTable1));
const GetFxValueInfo_Table getValueInfo_Table2(ROWS(kFxTable2));
const GetFxValueInfo_Table getValueInfo_Table3_EarlyRef(ROWS(kTable3EarlyRef));
const GetFxValueInfo_Table getValueInfo_Table3_GateReverb(ROWS(kTable3GateReverb));
const GetFxValueInfo_Table getValueInfo_Table4(ROWS(kTable4));
const GetFxValueInfo_Table getValueInfo_Table5(ROWS(kFxTable5));
const GetFxValueInfo_Table getValueInfo_Table6(ROWS(kTable6));
const GetFxValueInfo_Table getValueInfo_Table7(ROWS(kFxTable7));
const GetFxValueInfo_Table getValueInfo_Table8(ROWS(kFxTable8));
const GetFxValueInfo_Table getValueInfo_Table9(ROWS(kFxTable9));
const GetFxValueInfo_Table getValueInfo_Table10(ROWS(kTable10));
const GetFxValueInfo_Table getValueInfo_Table11(ROWS(kTable11));
const GetFxValueInfo_Table getValueInfo_Table12(ROWS(kTable12));
const GetFxValueInfo_Table getValueInfo_Table13(ROWS(kFxTable13));
const GetFxValueInfo_Table getValueInfo_Table14(ROWS(kFxTable14));

}  // namespace FXAPI

#undef ROWS
