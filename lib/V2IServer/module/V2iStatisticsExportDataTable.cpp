/*
 * Describes the binary layout of a statistics export and supplies the byte-level helpers for it.
 * An export is one overall header followed by a section per format version, each made of a version
 * header, the parameter data and a footer. The parameter list decides which statistics go into the
 * data and how large they are, and the size methods add up from it. The conversion functions are
 * independent of the tables and fix byte order, version text and checksum.
 */
#include "V2IServer/module/V2iStatisticsExportDataTable.h"

namespace V2I {

namespace {

// Same bit as FUNCTION_STATISTICS in the parameter table; the entries below repeat the flags of
// their rows there.
constexpr uint32_t kExportedFlag = 0x40;

// Both zeros are starting positions, so an entry covers its parameter from the first row and
// column. Elements take 4 bytes unless stated; the time stamps take 100.
constexpr V2iExportParamInfoItem exportEntry(uint32_t index, uint32_t rows, uint32_t columns, uint32_t flags,
                                             uint32_t elementSize = 4) {
    return V2iExportParamInfoItem{index, 0, rows, 0, columns, elementSize, flags};
}

}  // namespace

const V2iExportAllHeader V2iStatisticsExportDataTable::m_exportAllHeader = {{'R', 'V', '8', 0},
                                                                            {'1', '.', '0', '.', '0', 0}};
const V2iExportModelVerHeader V2iStatisticsExportDataTable::m_exportModelVerHeader_1_0_0 = {
    {'1', '.', '0', '.', '0', 0}};
const V2iExportModelVerFooter V2iStatisticsExportDataTable::m_exportModelVerFooter_1_0_0 = {0};

// The order is not that of the index: 123 comes before 122 and 145 before 144. Entries with flags
// 0 stay listed but add nothing to the data size.
const V2iExportParamInfoItem V2iStatisticsExportDataTable::m_exportParamInfoTable_1_0_0[kParamInfoNum_1_0_0] = {
    exportEntry(121, 1, 1, kExportedFlag),
    exportEntry(123, 1, 1, kExportedFlag),
    exportEntry(122, 1, 1, kExportedFlag),
    exportEntry(124, 1, 1, kExportedFlag),
    exportEntry(126, 1, 4, kExportedFlag),
    exportEntry(127, 1, 1, 0),
    exportEntry(128, 1, 8, kExportedFlag),
    exportEntry(129, 1, 8, 0),
    exportEntry(130, 1, 4, 0),
    exportEntry(131, 1, 10, 0),
    exportEntry(132, 1, 3, 0),
    exportEntry(133, 1, 12, 0),
    exportEntry(134, 1, 2, 0),
    exportEntry(135, 1, 3, 0),
    exportEntry(136, 1, 1, 0),
    exportEntry(137, 1, 1, 0),
    exportEntry(138, 1, 1, 0),
    exportEntry(139, 1, 1, 0),
    exportEntry(140, 1, 4, 0),
    exportEntry(141, 1, 1, 0),
    exportEntry(142, 1, 4, 0),
    exportEntry(143, 1, 1, 0, 100),
    exportEntry(145, 1, 1, 0, 100),
    exportEntry(144, 1, 1, 0),
    exportEntry(146, 1, 1, 0),
    exportEntry(147, 1, 1, 0),
    exportEntry(148, 9, 1, kExportedFlag),
    exportEntry(149, 9, 1, kExportedFlag),
    exportEntry(150, 1, 1, kExportedFlag),
    exportEntry(151, 43, 1, kExportedFlag),
    exportEntry(152, 1, 1, kExportedFlag),
    exportEntry(153, 1, 1, kExportedFlag),
    exportEntry(154, 1, 9, kExportedFlag),
    exportEntry(155, 1, 10, 0),
    exportEntry(156, 1, 8, 0),
    exportEntry(157, 1, 4, 0),
    exportEntry(158, 1, 1, 0),
    exportEntry(159, 1, 1, 0),
    exportEntry(160, 1, 1, 0),
};

uint32_t V2iStatisticsExportDataTable::getExportVersionNum() const {
    // Turns the version into a count of sections, which is 0 when no version is set.
    return m_version == EXPORT_VERSION_NONE ? 0 : (uint32_t)m_version + 1;
}

uint32_t V2iStatisticsExportDataTable::getExportModelParamDataSize(EExportVersion version) const {
    if (version != EXPORT_VERSION_1_0_0) return 0;
    uint32_t size = 0;
    // Row 126 adds 1 * 4 * 4 = 16 bytes and row 151 adds 43 * 1 * 4 = 172.
    for (const V2iExportParamInfoItem& e : m_exportParamInfoTable_1_0_0)
        if (e.flags >= kExportedFlag) size += e.endRow * e.columnCount * e.elementSize;
    return size;
}

uint32_t V2iStatisticsExportDataTable::getExportAllDataSize() const {
    const uint32_t sections = getExportVersionNum();
    if (sections == 0) return 0;
    uint32_t size = kAllHeaderSize;
    // The cast relies on versions being numbered from 0 without gaps.
    for (uint32_t v = 0; v < sections; ++v)
        size += getExportModelVerHeaderSize() + getExportModelParamDataSize((EExportVersion)v) +
                getExportModelVerFooterSize();
    return size;
}

const V2iExportParamInfoItem* V2iStatisticsExportDataTable::getExportParamInfoTable(EExportVersion version,
                                                                                     uint32_t& count) const {
    // An unknown version yields a count of 0 along with the null pointer, so a loop over the count
    // does nothing.
    if (version != EXPORT_VERSION_1_0_0) {
        count = 0;
        return nullptr;
    }
    count = kParamInfoNum_1_0_0;
    return m_exportParamInfoTable_1_0_0;
}

const V2iExportModelVerHeader* V2iStatisticsExportDataTable::getExportModelVerHeader(EExportVersion version) const {
    return version == EXPORT_VERSION_1_0_0 ? &m_exportModelVerHeader_1_0_0 : nullptr;
}

const V2iExportModelVerFooter* V2iStatisticsExportDataTable::getExportModelVerFooter(EExportVersion version) const {
    return version == EXPORT_VERSION_1_0_0 ? &m_exportModelVerFooter_1_0_0 : nullptr;
}

kerr_t convertToBinary(uint8_t* buffer, uint32_t length, uint32_t value) {
    if (!buffer || length < 4) return (kerr_t)0x80000000;
    // Lowest byte first, whatever the processor's own order: 0x01020304 is stored as 04 03 02 01.
    buffer[0] = (uint8_t)value;
    buffer[1] = (uint8_t)(value >> 8);
    buffer[2] = (uint8_t)(value >> 16);
    buffer[3] = (uint8_t)(value >> 24);
    return 0;
}

uint32_t convertToUInt32(const uint8_t* buffer, uint32_t length) {
    // A caller cannot tell this 0 from a stored 0 and must check the length itself.
    if (!buffer || length < 4) return 0;
    // Each byte is widened before shifting; as a signed int, a high byte of 0x80 or more would
    // overflow.
    return (uint32_t)buffer[0] | ((uint32_t)buffer[1] << 8) | ((uint32_t)buffer[2] << 16) |
           ((uint32_t)buffer[3] << 24);
}

kerr_t convertToEnumExportVersion(EExportVersion& version, const uint8_t* text, uint32_t length) {
    // Set first, so that every failure leaves a defined result.
    version = EXPORT_VERSION_NONE;
    if (!text || length == 0) return (kerr_t)0x80000000;
    static const char kVersion[] = "1.0.0";
    const uint32_t n = length < 5 ? length : 5;
    for (uint32_t i = 0; i < n; ++i)
        if (text[i] != (uint8_t)kVersion[i]) return (kerr_t)0x80000000;
    version = EXPORT_VERSION_1_0_0;
    return 0;
}

// Sums the bytes from begin up to but not including end, wrapping at 32 bits; an empty range gives
// 0.
uint32_t calculateCheckSum(const uint8_t* data, uint32_t begin, uint32_t end) {
    if (!data) return 0x80000000u;
    uint32_t sum = 0;
    for (uint32_t i = begin; i < end; ++i) sum += data[i];
    return sum;
}

}  // namespace V2I
