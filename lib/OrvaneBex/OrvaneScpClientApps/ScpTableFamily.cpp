/*
 * Helpers over static tables, called by the list, parameter and sequence objects of a family; none
 * of them keeps state. A command table is read as one run of steps: totalSteps gives its length,
 * and findStepRow turns a step below that length into a row and an offset. The address lookups
 * report a miss with the row count as index.
 */
#include "OrvaneBex/OrvaneScpClientApps/ScpTableFamily.h"

namespace ORVANE {

uint32_t totalSteps(const T_ASSOCIATE_ITEMS* table, uint32_t rows) {
    if (!table) return 0;
    uint32_t total = 0;
    for (uint32_t r = 0; r < rows; ++r) total += table[r].count;
    return total;
}

void findStepRow(const T_ASSOCIATE_ITEMS* table, uint32_t rows, uint32_t step, uint32_t& row, uint32_t& before) {
    row = 0;
    before = 0;
    // Signed, so it can fall below zero. With counts 1, 11, 1 and step 5 it runs 4, then -7,
    // giving row 1 and before 1. A row of count 0 is never picked.
    int64_t remainder = step;
    uint32_t sum = 0;
    for (uint32_t r = 0; table && r < rows; ++r) {
        remainder -= table[r].count;
        if (remainder < 0) {
            row = r;
            before = sum;
            return;
        }
        sum += table[r].count;
    }
}

int32_t checkRange(const ParamItem& item, const KVariant& value) {
    KVariant copy(value);
    return ScpCltUtil::round(copy, value, item.min, item.max);
}

int32_t findRowByAddress(uint32_t& index, const SCP::ScpString& address, const ParamItem* items, uint32_t count) {
    index = 0;
    for (uint32_t i = 0; items && i < count; ++i)
        if (isSameAddress(address, items[i].address)) {
            index = i;
            return 0;
        }
    index = count;
    return FAMILY_E_UNKNOWN;
}

int32_t findMeterByAddress(uint32_t& index, const SCP::ScpString& address, const MeterItem* items, uint32_t count) {
    index = 0;
    for (uint32_t i = 0; items && i < count; ++i)
        if (isSameAddress(address, items[i].address)) {
            index = i;
            return 0;
        }
    index = count;
    return FAMILY_E_UNKNOWN;
}

uint32_t findRowById(const ParamItem* items, uint32_t count, uint32_t id) {
    for (uint32_t i = 0; items && i < count; ++i)
        if (items[i].id == id) return i;
    return count;
}

uint32_t spreadInterval(uint32_t base, uint8_t sessions) {
    // Whole-number division: base 100 with 3 sessions gives 130, base 5 with 1 session stays 5.
    const uint32_t interval = base + ((uint32_t)sessions * base) / 10;
    return interval < base ? base : interval;
}

int32_t ScpTableDeviceReporter::changeDeviceMode(uint8_t, const SCP::ScpString& mode) const {
    return mode.compare(0, "normal", 0) || mode.compare(0, "emergency", 0) ? 0 : FAMILY_E_REFUSED;
}

}  // namespace ORVANE
