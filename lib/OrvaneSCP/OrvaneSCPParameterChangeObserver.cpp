/*
 * Turns the change of one address into onFoundDirty calls for the addresses that depend on it. In
 * all three observers onParameterChanged looks the address up in a trigger table, hands the type
 * found there to getRelationalTable to get the dependent rows, resolves a row's address to its
 * parameter index and reports that index with the caller's factor and x. The rows also carry the
 * limits: x must be below xNum, and yNum is the number of bands.
 */
#include "OrvaneSCP/OrvaneSCPParameterChangeObserver.h"

#include <string.h>

#include "OrvaneSCP/OrvaneSCPShared_p.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// The trigger type of an address, matched exactly; false for none.
bool observerTrigger(uint32_t& type, const char* address, const ScpParamItem* triggers, uint32_t count) {
    if (address == nullptr || address[0] == '\0') return false;
    for (uint32_t i = 0; i < count; ++i) {
        if (strcmp(address, triggers[i].address) == 0) {
            type = triggers[i].xNum;
            return true;
        }
    }
    // type stays untouched on this path. Callers start it at 0, which is itself a valid trigger
    // type, so they have to go by the returned bool.
    return false;
}

// True when the text could be assigned and the lookup returned 0; index may be used only then.
bool observerIndexOf(uint32_t& index, SCP::ScpParameter& parameter, const char* address) {
    SCP::ScpString text(256, "scpobserver");
    if (text.assignAscii(address) < 0) return false;
    return parameter.getIndexFromAddress(index, text) == 0;
}

}  // namespace

// Expands to the 14 rows of one section, the number RELATIONAL_NUM must hold: with a row missing,
// the table would end in an entry whose address is null. PREFIX has to be a string literal, since
// it is joined to the rest by literal concatenation.
#define ORVANESCP_PEQ_BANK_TABLE(PREFIX, XNUM, BANDS)                                                           \
    {PREFIX "HPF/On", XNUM, 1}, {PREFIX "HPF/Freq", XNUM, 1}, {PREFIX "HPF/Slope", XNUM, 1},                  \
        {PREFIX "LPF/On", XNUM, 1}, {PREFIX "LPF/Freq", XNUM, 1}, {PREFIX "LPF/Slope", XNUM, 1},              \
        {PREFIX "PEQ/On", XNUM, 1}, {PREFIX "PEQ/Type", XNUM, 1}, {PREFIX "PEQ/Band/Bypass", XNUM, BANDS},    \
        {PREFIX "PEQ/Band/Freq", XNUM, BANDS}, {PREFIX "PEQ/Band/Gain", XNUM, BANDS},                         \
        {PREFIX "PEQ/Band/Q", XNUM, BANDS}, {PREFIX "PEQ/HighShelving/On", XNUM, 1},                          \
    {                                                                                                        \
        PREFIX "PEQ/LowShelving/On", XNUM, 1                                                                 \
    }

// The second number is the trigger type that getRelationalTable switches on, not a channel count;
// the 0 after it is not read.
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQBank::TRIGGER_ADDRESS_TABLE[3] = {
    {"MIXER:Current/InCh/PEQ/BankSelect", TRIGGER_INCH, 0},
    {"MIXER:Current/Mix/PEQ/BankSelect", TRIGGER_MIX, 0},
    {"MIXER:Current/Mtrx/PEQ/BankSelect", TRIGGER_MATRIX, 0},
};
// 16 channels of 4 bands: 10 single rows and 4 band rows of 4 make up to 26 reports for one bank
// change. The 8 bands of Mix and Mtrx make it 10 + 4 * 8 = 42.
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQBank::RELATIONAL_ADDRESS_TABLE_INCH[RELATIONAL_NUM] = {
    ORVANESCP_PEQ_BANK_TABLE("MIXER:Current/InCh/", 16, 4)};
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQBank::RELATIONAL_ADDRESS_TABLE_MIX[RELATIONAL_NUM] = {
    ORVANESCP_PEQ_BANK_TABLE("MIXER:Current/Mix/", 6, 8)};
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQBank::RELATIONAL_ADDRESS_TABLE_MATRIX[RELATIONAL_NUM] = {
    ORVANESCP_PEQ_BANK_TABLE("MIXER:Current/Mtrx/", 2, 8)};

#undef ORVANESCP_PEQ_BANK_TABLE

// count is cleared first, so a caller that gets an error sees an empty table; *table is then left
// as it was.
int32_t OrvaneSCPParameterChangeObserver_PEQBank::getRelationalTable(const ScpParamItem** table, uint32_t& count,
                                                                     TriggerType type) const {
    count = 0;
    if (table == nullptr) return kScpInternal;
    switch (type) {
    case TRIGGER_INCH: *table = RELATIONAL_ADDRESS_TABLE_INCH; break;
    case TRIGGER_MIX: *table = RELATIONAL_ADDRESS_TABLE_MIX; break;
    case TRIGGER_MATRIX: *table = RELATIONAL_ADDRESS_TABLE_MATRIX; break;
    default: return kScpInternal;
    }
    count = RELATIONAL_NUM;
    return 0;
}

// Reports the filter and PEQ rows of channel x, band by band; the trigger's own y plays no part.
// An address that is no trigger gives kScpInternal.
int32_t OrvaneSCPParameterChangeObserver_PEQBank::onParameterChanged(uint8_t factor, const char* address,
                                                                     uint32_t x, uint32_t,
                                                                     SCP::ScpParameter& parameter,
                                                                     SCP::IScpParameterCallback& callback) {
    uint32_t type = 0;
    if (!observerTrigger(type, address, TRIGGER_ADDRESS_TABLE, 3)) return kScpInternal;
    const ScpParamItem* table = nullptr;
    uint32_t count = 0;
    if (getRelationalTable(&table, count, (TriggerType)type) < 0) return kScpInternal;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = 0;
        // A row that cannot be resolved, or that has no channel x, is skipped and the rest still
        // go out. With x = 6 on a Mix trigger every row is skipped (6 >= 6) and the result is
        // still 0.
        if (!observerIndexOf(index, parameter, table[i].address) || x >= table[i].xNum) continue;
        for (uint32_t band = 0; band < table[i].yNum; ++band) (void)callback.onFoundDirty(factor, index, x, band);
    }
    return 0;
}

const ScpParamItem OrvaneSCPParameterChangeObserver_PEQShelvingOn::TRIGGER_ADDRESS_TABLE[6] = {
    {"MIXER:Current/InCh/PEQ/HighShelving/On", TRIGGER_INCH_HIGH, 0},
    {"MIXER:Current/InCh/PEQ/LowShelving/On", TRIGGER_INCH_LOW, 0},
    {"MIXER:Current/Mix/PEQ/HighShelving/On", TRIGGER_MIX_HIGH, 0},
    {"MIXER:Current/Mix/PEQ/LowShelving/On", TRIGGER_MIX_LOW, 0},
    {"MIXER:Current/Mtrx/PEQ/HighShelving/On", TRIGGER_MATRIX_HIGH, 0},
    {"MIXER:Current/Mtrx/PEQ/LowShelving/On", TRIGGER_MATRIX_LOW, 0},
};
// yNum also decides which band counts as the last one in onParameterChanged, so it must match the
// number of bands.
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQShelvingOn::RELATIONAL_ADDRESS_TABLE_INCH[1] = {
    {"MIXER:Current/InCh/PEQ/Band/Q", 16, 4}};
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQShelvingOn::RELATIONAL_ADDRESS_TABLE_MIX[1] = {
    {"MIXER:Current/Mix/PEQ/Band/Q", 6, 8}};
const ScpParamItem OrvaneSCPParameterChangeObserver_PEQShelvingOn::RELATIONAL_ADDRESS_TABLE_MATRIX[1] = {
    {"MIXER:Current/Mtrx/PEQ/Band/Q", 2, 8}};

// Both sides of a section get the same row; picking the band is left to onParameterChanged.
int32_t OrvaneSCPParameterChangeObserver_PEQShelvingOn::getRelationalTable(const ScpParamItem** table,
                                                                           uint32_t& count,
                                                                           TriggerType type) const {
    count = 0;
    if (table == nullptr) return kScpInternal;
    switch (type) {
    case TRIGGER_INCH_HIGH:
    case TRIGGER_INCH_LOW: *table = RELATIONAL_ADDRESS_TABLE_INCH; break;
    case TRIGGER_MIX_HIGH:
    case TRIGGER_MIX_LOW: *table = RELATIONAL_ADDRESS_TABLE_MIX; break;
    case TRIGGER_MATRIX_HIGH:
    case TRIGGER_MATRIX_LOW: *table = RELATIONAL_ADDRESS_TABLE_MATRIX; break;
    default: return kScpInternal;
    }
    count = 1;
    return 0;
}

int32_t OrvaneSCPParameterChangeObserver_PEQShelvingOn::onParameterChanged(uint8_t factor, const char* address,
                                                                           uint32_t x, uint32_t,
                                                                           SCP::ScpParameter& parameter,
                                                                           SCP::IScpParameterCallback& callback) {
    uint32_t type = 0;
    if (!observerTrigger(type, address, TRIGGER_ADDRESS_TABLE, 6)) return kScpInternal;
    const ScpParamItem* table = nullptr;
    uint32_t count = 0;
    if (getRelationalTable(&table, count, (TriggerType)type) < 0) return kScpInternal;
    uint32_t index = 0;
    // With a single row there is nothing left to go on with, so an unresolved address or an x out
    // of range is an error here, where the bank observer skips the row and returns 0.
    if (!observerIndexOf(index, parameter, table[0].address) || x >= table[0].xNum) return kScpInternal;
    // The high shelf goes with the last band and the low shelf with band 0: for InCh, yNum = 4
    // gives band 3 for high; for Mix and Mtrx, 8 gives band 7.
    const bool high = type == TRIGGER_INCH_HIGH || type == TRIGGER_MIX_HIGH || type == TRIGGER_MATRIX_HIGH;
    (void)callback.onFoundDirty(factor, index, x, high ? table[0].yNum - 1 : 0);
    return 0;
}

const ScpParamItem OrvaneSCPParameterChangeObserver_PortToPort_HAAvailable::TRIGGER_ADDRESS_TABLE[1] = {
    {"IO:Current/PortToPort/HAAvailability", TRIGGER_AVAILABILITY, 0}};
const ScpParamItem OrvaneSCPParameterChangeObserver_PortToPort_HAAvailable::RELATIONAL_ADDRESS_TABLE[2] = {
    {"IO:Current/PortToPort/48VOn", 16, 1},
    {"IO:Current/PortToPort/HAGain", 16, 1},
};

int32_t OrvaneSCPParameterChangeObserver_PortToPort_HAAvailable::getRelationalTable(const ScpParamItem** table,
                                                                                    uint32_t& count,
                                                                                    TriggerType type) const {
    count = 0;
    if (table == nullptr || type != TRIGGER_AVAILABILITY) return kScpInternal;
    *table = RELATIONAL_ADDRESS_TABLE;
    count = 2;
    return 0;
}

int32_t OrvaneSCPParameterChangeObserver_PortToPort_HAAvailable::onParameterChanged(
    uint8_t factor, const char* address, uint32_t x, uint32_t y, SCP::ScpParameter& parameter,
    SCP::IScpParameterCallback& callback) {
    uint32_t type = 0;
    if (!observerTrigger(type, address, TRIGGER_ADDRESS_TABLE, 1)) return kScpInternal;
    const ScpParamItem* table = nullptr;
    uint32_t count = 0;
    if (getRelationalTable(&table, count, (TriggerType)type) < 0) return kScpInternal;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t index = 0;
        // Port 15 is the last that passes; for port 16, or a y other than 0, nothing is reported
        // and the result is still 0.
        if (observerIndexOf(index, parameter, table[i].address) && y == 0 && x < table[i].xNum)
            (void)callback.onFoundDirty(factor, index, x, y);
    }
    return 0;
}

}  // namespace ORVANE
