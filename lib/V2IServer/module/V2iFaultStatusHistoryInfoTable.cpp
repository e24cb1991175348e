/*
 * Holds the constant rows that say how the fault codes of address indexes 65 to 120 are composed,
 * and finds the row of an index. Three constexpr builders fill in what their rows have in common.
 * The lookup subtracts the first index and does not search, so it relies on the rows standing in
 * index order without a gap.
 */
#include "V2IServer/module/V2iFaultStatusHistoryInfoTable.h"

namespace V2I {

namespace {

constexpr uint32_t kStateful = FaultStatusInfo::KIND_STATEFUL;
constexpr uint32_t kMomentary = FaultStatusInfo::KIND_MOMENTARY;

// One-bit field 1; the sub-code from the first element index, base 1.
constexpr FaultStatusInfo faultByFirstIndex(uint32_t index, uint32_t kind, uint32_t sevenBit, uint32_t group,
                                            uint32_t item, uint32_t limit = 1) {
    // By default the low byte can only be 1: row 73 (group 2, item 1) gives 0x80020101. Row 91 has
    // limit 9, seven-bit field 1 and group 128, so first indexes 0 to 8 give 0x81800001 to
    // 0x81800009.
    return FaultStatusInfo{index, kind, 1, sevenBit, group, item, FaultStatusInfo::INDEX_FIRST, 1, limit};
}

// One-bit field 1; no sub-code.
constexpr FaultStatusInfo faultWithoutIndex(uint32_t index, uint32_t sevenBit, uint32_t group, uint32_t item) {
    return FaultStatusInfo{index, kStateful, 1, sevenBit, group, item, FaultStatusInfo::INDEX_NONE, 0, 0};
}

// These rows keep the table free of gaps. The item numbers them 0 to 7 for indexes 111 to 118.
constexpr FaultStatusInfo reservedFault(uint32_t index) {
    return FaultStatusInfo{index, kMomentary, 0, 0, 0, index - 111, FaultStatusInfo::INDEX_NONE, 0, 0};
}

}  // namespace

// Row i must carry address index 65 + i. Rows 68 and 70 share group 1 and item 0; the seven-bit
// field 4 of row 70 keeps their codes apart.
const FaultStatusInfo V2iFaultStatusHistoryInfoTable::m_faultStatusInfoTable[kFaultInfoNum] = {
    faultWithoutIndex(65, 0, 0, 0),
    faultWithoutIndex(66, 0, 0, 1),
    faultWithoutIndex(67, 0, 0, 2),
    faultByFirstIndex(68, kStateful, 0, 1, 0),
    faultByFirstIndex(69, kMomentary, 0, 1, 1),
    faultByFirstIndex(70, kStateful, 4, 1, 0),
    faultByFirstIndex(71, kStateful, 0, 1, 2),
    faultByFirstIndex(72, kStateful, 0, 1, 3),
    faultByFirstIndex(73, kStateful, 0, 2, 1),
    faultByFirstIndex(74, kStateful, 0, 2, 2),
    faultByFirstIndex(75, kStateful, 0, 3, 0),
    faultByFirstIndex(76, kStateful, 0, 4, 0),
    faultByFirstIndex(77, kStateful, 0, 4, 1),
    faultByFirstIndex(78, kStateful, 0, 4, 2),
    faultByFirstIndex(79, kStateful, 0, 4, 3),
    faultByFirstIndex(80, kStateful, 0, 5, 0),
    faultByFirstIndex(81, kStateful, 0, 5, 1),
    faultByFirstIndex(82, kStateful, 0, 5, 2),
    faultByFirstIndex(83, kStateful, 0, 5, 3),
    faultByFirstIndex(84, kStateful, 0, 5, 4),
    faultByFirstIndex(85, kStateful, 0, 5, 5),
    faultWithoutIndex(86, 0, 6, 0),
    faultByFirstIndex(87, kStateful, 0, 6, 1),
    faultByFirstIndex(88, kStateful, 0, 7, 0),
    faultByFirstIndex(89, kMomentary, 0, 7, 1),
    faultWithoutIndex(90, 0, 0, 3),
    faultByFirstIndex(91, kStateful, 1, 128, 0, 9),
    faultByFirstIndex(92, kStateful, 1, 128, 1, 9),
    faultByFirstIndex(93, kStateful, 1, 128, 2, 9),
    faultByFirstIndex(94, kStateful, 0, 8, 0),
    faultByFirstIndex(95, kStateful, 0, 9, 0, 43),
    faultByFirstIndex(96, kStateful, 0, 10, 0),
    faultWithoutIndex(97, 0, 11, 0),
    faultByFirstIndex(98, kStateful, 0, 11, 1),
    faultByFirstIndex(99, kStateful, 0, 11, 2, 2),
    faultWithoutIndex(100, 0, 11, 3),
    faultWithoutIndex(101, 0, 11, 4),
    faultWithoutIndex(102, 0, 11, 5),
    faultWithoutIndex(103, 0, 11, 6),
    faultWithoutIndex(104, 0, 11, 7),
    faultWithoutIndex(105, 0, 11, 8),
    faultByFirstIndex(106, kStateful, 0, 11, 9),
    faultByFirstIndex(107, kStateful, 4, 128, 0),
    faultByFirstIndex(108, kStateful, 4, 128, 1),
    faultByFirstIndex(109, kStateful, 4, 128, 2),
    faultByFirstIndex(110, kStateful, 4, 6, 0),
    reservedFault(111),
    reservedFault(112),
    reservedFault(113),
    reservedFault(114),
    reservedFault(115),
    reservedFault(116),
    reservedFault(117),
    reservedFault(118),
    faultByFirstIndex(119, kStateful, 0, 1, 4),
    faultWithoutIndex(120, 0, 1, 5),
};

const FaultStatusInfo* V2iFaultStatusHistoryInfoTable::getFaultStatusInfo(uint32_t addressIndex) const {
    // Index 65 gives row 0 and 120 gives row 55. The test must come before the subtraction, which
    // would wrap to a huge row number for an index below 65.
    if (addressIndex < kFirstFaultIndex || addressIndex >= kFirstFaultIndex + kFaultInfoNum) return nullptr;
    return &m_faultStatusInfoTable[addressIndex - kFirstFaultIndex];
}

}  // namespace V2I
