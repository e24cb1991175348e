/*
 * Builds and decodes the parameter blocks that drive motor faders, and reads and writes a fader's
 * stored calibration. The class methods keep no state: getIndivParam picks a constant table, and
 * the getters and setters work on whichever block the caller passes. The tables are const, so a
 * caller must copy one before changing it. In format 1 the related setters must run before
 * setSilentPow and setHoldPow, because they write those same bytes. The calibration functions
 * stand apart: bindFaderCalibAddresses fills an address list, and later reads and writes pick an
 * entry by index.
 */
#include "OrvaneHUI/Diagnostics/OrvaneHUIFaderParam.h"

#include "MMSFunc/config/FieldCollectionForKR.h"

namespace ORVANE {

// Once bound in this order, the row number is the index given to getFaderCalibValue and
// setFaderCalibValue: 2 is UpDuty, 6 is Position1. Inserting or reordering rows shifts every fixed
// index after that point.
const FaderCalibAddressRow faderCalibAddressRows[FADER_CALIB_ROW_COUNT] = {
    {8, "Calibration", "FaderCalib/Fader/FactoryCalib"}, {8, "Calibration", "FaderCalib/Fader/Selected"},
    {8, "Calibration", "FaderCalib/Fader/UpDuty"},       {8, "Calibration", "FaderCalib/Fader/DownDuty"},
    {8, "Calibration", "FaderCalib/Fader/UpMaxDuty"},    {8, "Calibration", "FaderCalib/Fader/DownMaxDuty"},
    {8, "Calibration", "FaderCalib/Fader/Position1"},    {8, "Calibration", "FaderCalib/Fader/Position2"},
    {8, "Calibration", "FaderCalib/Fader/Position3"},    {8, "Calibration", "FaderCalib/Fader/Position4"},
};

// Rows come as pointers, so a caller can join shared rows and its own in one list. On success
// entry i matches rows[i]; a count of 0 gives an empty list and success.
kerr_t bindFaderCalibAddresses(std::vector<MMSFUNC::MMSAddress>& list, const FaderCalibAddressRow* const* rows,
                               unsigned int count) {
    for (MMSFUNC::MMSAddress& a : list) a.clear();
    list.clear();
    list.reserve(count);
    MMSFUNC::FieldCollectionForKR fields;
    for (unsigned int i = 0; i < count; ++i) {
        MMSFUNC::MMSAddress address;
        // The null test comes first, so a missing row counts as a failure and is not dereferenced.
        if (!rows[i] || address.setAddress(&fields, rows[i]->field, rows[i]->root, rows[i]->path) < 0) {
            list.clear();
            return (kerr_t)0x80000000;
        }
        list.push_back(address);
    }
    return 0;
}

kerr_t getFaderCalibValue(const std::vector<MMSFUNC::MMSAddress>& list, unsigned int index, unsigned int level,
                          unsigned int fader, KVariant& out) {
    if (index >= list.size()) return (kerr_t)0x80000000;
    // setCh aims the address at one fader, so it works on a copy and the shared list stays
    // unaimed.
    MMSFUNC::MMSAddress address = list[index];
    const kerr_t aimed = address.setCh(level, fader);
    if (aimed < 0) return aimed;
    // Reading into a local leaves out untouched on every failure, including a read that succeeds
    // without a valid value.
    KVariant read;
    const kerr_t status = address.getValue(read);
    if (status < 0) return status;
    if (!read.isValid()) return (kerr_t)0x80000000;
    out = read;
    return status;
}

kerr_t setFaderCalibValue(const std::vector<MMSFUNC::MMSAddress>& list, unsigned int index, unsigned int level,
                          unsigned int fader, const KVariant& value, unsigned char factor) {
    if (index >= list.size()) return (kerr_t)0x80000000;
    MMSFUNC::MMSAddress address = list[index];
    const kerr_t aimed = address.setCh(level, fader);
    if (aimed < 0) return aimed;
    return address.setValue(value, factor, 1, 0, 0, 0);
}

// Bytes 1 to 5 follow from byte 0 through indivParamCoef: 153 x 30 / 100 gives 45 in byte 1, and
// 153 x 80 / 100 gives 122 in byte 3.
const unsigned char individualParameter_Default1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 5};
const unsigned char individualParameter_Motor1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 29, 8, 4, 36, 0, 153, 45, 38, 122, 38, 61, 25, 8, 4, 36, 0, 5};
const unsigned char individualParameter_Diag1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 89, 8, 4, 36, 0, 153, 45, 38, 122, 38, 61, 89, 8, 4, 36, 0, 5};
const unsigned char individualParameter_Debug1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 5};
const unsigned char individualParameter_IQCDefault1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 0, 5};
const unsigned char individualParameter_IQC1[FADER_INDIV_PARAM_SIZE] = {
    153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 35, 153, 45, 38, 122, 38, 61, 34, 8, 4, 36, 35, 5};

// Each direction holds its minimum power twice: byte 4 is the duty 35, and byte 6 is 89, the drive
// value convertDutyToValue gives for it. Only 18 values are listed; the language sets the other 5
// bytes to 0.
const unsigned char individualParameter_Default0[FADER_INDIV_PARAM_SIZE] = {
    0, 2, 5, 7, 35, 24, 89, 4, 47, 105, 153, 35, 24, 89, 4, 47, 110, 153};
const unsigned char individualParameter_Motor0[FADER_INDIV_PARAM_SIZE] = {
    0, 2, 5, 7, 29, 24, 73, 4, 47, 120, 127, 25, 24, 63, 4, 47, 120, 127};
const unsigned char individualParameter_Diag0[FADER_INDIV_PARAM_SIZE] = {
    0, 2, 5, 7, 89, 24, 89, 4, 47, 130, 127, 89, 24, 89, 4, 47, 130, 127};
const unsigned char individualParameter_Debug0[FADER_INDIV_PARAM_SIZE] = {
    0, 2, 5, 7, 30, 24, 76, 9, 5, 90, 127, 30, 24, 76, 9, 5, 90, 127};
const unsigned char individualParameter_IQCDefault0[FADER_INDIV_PARAM_SIZE] = {
    0, 2, 5, 7, 35, 24, 89, 4, 47, 110, 153, 35, 24, 89, 4, 47, 110, 153};
const unsigned char individualParameter_IQC0[FADER_INDIV_PARAM_SIZE] = {
    35, 2, 5, 7, 35, 24, 89, 4, 47, 90, 89, 35, 24, 89, 4, 47, 90, 89};

// Indexed by the byte's position in the block, so one index serves both arrays in the related
// setters. Byte 22 has no entry and must stay out of kMaxRelated1 and kMinRelated1.
const unsigned short indivParamCoef[FADER_INDIV_PARAM_COEF_COUNT] = {100, 30, 25, 80, 25, 40, 100, 25, 8, 105, 0,
                                                                     100, 30, 25, 80, 25, 40, 100, 25, 8, 105, 0};

const unsigned short commonParameter_Default1[FADER_COMMON_PARAM_COUNT] = {7,  20, 4,   60,   150, 5, 10,
                                                                           12, 20, 30,  50,   12,  500, 2000,
                                                                           1,  5,  2,   242,  7};
const unsigned short commonParameter_IQC1[FADER_COMMON_PARAM_COUNT] = {7,  20, 4,   60,   150, 5, 10,
                                                                       12, 20, 30,  50,   12,  500, 5000,
                                                                       1,  5,  2,   242,  7};
const unsigned short commonParameter_Default0[FADER_COMMON_PARAM_COUNT] = {0, 3, 12, 14, 20, 2000, 600, 200, 20, 500};
const unsigned short commonParameter_IQC0[FADER_COMMON_PARAM_COUNT] = {0, 3, 12, 14, 20, 5000, 600, 200, 20, 500};

namespace {

// Byte positions per direction, format 1.
const unsigned int kMin1[2] = {6, 17};
// In format 1 a downward position is the upward one plus 11.
const unsigned int kMax1[2] = {0, 11};
const unsigned int kHold1[2] = {9, 20};
const unsigned int kSilent1[2] = {3, 14};
const unsigned int kConst1[2] = {10, 21};
// Format 0: the minimum power is a pair of bytes.
const unsigned int kMin0[2][2] = {{4, 6}, {11, 13}};
// In format 0 the two directions lie 7 bytes apart.
const unsigned int kMax0[2] = {10, 17};
const unsigned int kConst0 = 0;
// Derived from the maximum power (format 1), per direction.
const unsigned int kMaxRelated1[2][6] = {{1, 2, 3, 4, 5, 8}, {12, 13, 14, 15, 16, 19}};
// Derived from the minimum power.
const unsigned int kMinRelated1[2][2] = {{7, 9}, {18, 20}};

// Maps any nonzero direction to 1, which keeps the index inside the two-entry position tables.
unsigned char dir(unsigned char direction) { return direction ? 1 : 0; }

}  // namespace

// Duty 34 gives 8704, so q is 87 and r is 4, and the result is 86; duty 35 gives q 89 and r 60,
// and stays 89. The smallest nonzero duty has q 2, so q - 1 can't go below 0. The duty must not
// exceed 100, which gives 255; 101 would give 258 and be cut to 2.
unsigned char OrvaneHUIFaderParam::convertDutyToValue(unsigned char duty) {
    if (duty == 0) return 0;
    const unsigned int scaled = (unsigned int)duty * 256u;
    const unsigned int q = scaled / 100u, r = scaled % 100u;
    return (unsigned char)(r < 50 ? q - 1 : q);
}

// Value 86 gives q 33 and r 185, so 34 comes back. It is not an exact inverse of
// convertDutyToValue: duty 8 becomes 19, which reads back as 7.
unsigned char OrvaneHUIFaderParam::convertValueToDuty(unsigned char value) {
    const unsigned int q = (unsigned int)value * 100u / 255u;
    const unsigned int r = (unsigned int)value * 100u - 255u * q;
    // The remainder is a multiple of 5, so the limit of 126 splits 125 from 130, on either side of
    // half of 255.
    return (unsigned char)(r > 126 ? q + 1 : q);
}

const unsigned char* OrvaneHUIFaderParam::getIndivParam(unsigned char type, bool format1) {
    if (type == INDIV_PARAM_MOTOR) return format1 ? individualParameter_Motor1 : individualParameter_Motor0;
    return format1 ? individualParameter_Default1 : individualParameter_Default0;
}

// In format 0 this reads the first byte of the pair, which is a duty in the Default and Motor
// tables. On failure out is left unwritten.
kerr_t OrvaneHUIFaderParam::getMinPow(const unsigned char* block, unsigned char direction, unsigned char* out,
                                      bool format1) {
    if (!block || !out) return KERR_FAIL;
    *out = block[format1 ? kMin1[dir(direction)] : kMin0[dir(direction)][0]];
    return 0;
}

kerr_t OrvaneHUIFaderParam::getMaxPow(const unsigned char* block, unsigned char direction, unsigned char* out,
                                      bool format1) {
    if (!block || !out) return KERR_FAIL;
    *out = block[format1 ? kMax1[dir(direction)] : kMax0[dir(direction)]];
    return 0;
}

// Only the low byte of value is kept, so 256 would be stored as 0. In format 0 both bytes of the
// pair get the same number, replacing the duty and drive value copied from a table.
kerr_t OrvaneHUIFaderParam::setMinPow(unsigned char* block, unsigned char direction, unsigned short value,
                                      bool format1) {
    if (!block) return KERR_FAIL;
    if (format1) {
        block[kMin1[dir(direction)]] = (unsigned char)value;
    } else {
        block[kMin0[dir(direction)][0]] = (unsigned char)value;
        block[kMin0[dir(direction)][1]] = (unsigned char)value;
    }
    return 0;
}

kerr_t OrvaneHUIFaderParam::setMaxPow(unsigned char* block, unsigned char direction, unsigned short value,
                                      bool format1) {
    if (!block) return KERR_FAIL;
    block[format1 ? kMax1[dir(direction)] : kMax0[dir(direction)]] = (unsigned char)value;
    return 0;
}

kerr_t OrvaneHUIFaderParam::setHoldPow(unsigned char* block, unsigned char direction, unsigned short value,
                                       bool format1) {
    if (!block) return KERR_FAIL;
    if (format1) block[kHold1[dir(direction)]] = (unsigned char)value;
    return 0;
}

kerr_t OrvaneHUIFaderParam::setSilentPow(unsigned char* block, unsigned char direction, unsigned short value,
                                         bool format1) {
    if (!block) return KERR_FAIL;
    if (format1) block[kSilent1[dir(direction)]] = (unsigned char)value;
    return 0;
}

// In format 0 the direction is ignored, so a second call for the other direction overwrites the
// first.
kerr_t OrvaneHUIFaderParam::setConstPow(unsigned char* block, unsigned char direction, unsigned short value,
                                        bool format1) {
    if (!block) return KERR_FAIL;
    block[format1 ? kConst1[dir(direction)] : kConst0] = (unsigned char)value;
    return 0;
}

// A minPower of 86 gives 21 in byte 7 and 90 in byte 9, the hold power. The 105 per cent
// coefficient limits minPower to 243, because 244 gives 256, which is stored as 0.
kerr_t OrvaneHUIFaderParam::setMinPowRelatedParam(unsigned char* block, unsigned char direction,
                                                  unsigned short minPower, bool format1) {
    if (!block) return KERR_FAIL;
    if (!format1) return 0;
    for (unsigned int i : kMinRelated1[dir(direction)])
        block[i] = (unsigned char)((unsigned int)minPower * indivParamCoef[i] / 100u);
    return 0;
}

// A maxPower of 153 upward gives 45, 38, 122, 38, 61 and 12 in bytes 1 to 5 and 8. Byte 3 is the
// silent power, so an earlier setSilentPow is lost. The maximum power byte itself is left to
// setMaxPow.
kerr_t OrvaneHUIFaderParam::setMaxPowRelatedParam(unsigned char* block, unsigned char direction,
                                                  unsigned short maxPower, bool format1) {
    if (!block) return KERR_FAIL;
    if (!format1) return 0;
    for (unsigned int i : kMaxRelated1[dir(direction)])
        block[i] = (unsigned char)((unsigned int)maxPower * indivParamCoef[i] / 100u);
    return 0;
}

// Only the minimum powers are converted, since the maximum ones are already drive values. Format 1
// gives 86 for both minimums, format 0 gives 89, and the maximums are 153 in both.
kerr_t OrvaneHUIFaderParam::getPwmDutyDefaultValue(unsigned char& upMin, unsigned char& downMin,
                                                   unsigned char& upMax, unsigned char& downMax, bool format1) {
    const unsigned char* table = getIndivParam(INDIV_PARAM_DEFAULT, format1);
    unsigned char v = 0;
    (void)getMinPow(table, DIRECTION_UP, &v, format1);
    upMin = convertDutyToValue(v);
    (void)getMinPow(table, DIRECTION_DOWN, &v, format1);
    downMin = convertDutyToValue(v);
    (void)getMaxPow(table, DIRECTION_UP, &upMax, format1);
    (void)getMaxPow(table, DIRECTION_DOWN, &downMax, format1);
    return 0;
}

// The time-out is 2000 in both Default tables, so 2000 / 2 / 125 + 1 gives 9 polls. The added 1
// keeps the result above 0 for a short time-out.
kerr_t OrvaneHUIFaderParam::getDefaultDriveTimeoutInterval(unsigned int* polls, bool format1) {
    if (!polls) return KERR_FAIL;
    const unsigned int timeout = format1 ? commonParameter_Default1[13] : commonParameter_Default0[5];
    *polls = timeout / 2u / 125u + 1u;
    return 0;
}

}  // namespace ORVANE
