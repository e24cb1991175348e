// The layout of the statistics image: a product header, then one section per
// export version (its header, the parameter data of the entries below, a
// byte-sum footer). Numbers are unsigned 32-bit little-endian; texts are
// zero-padded fixed fields.
#ifndef V2ISERVER_MODULE_V2ISTATISTICSEXPORTDATATABLE_H
#define V2ISERVER_MODULE_V2ISTATISTICSEXPORTDATATABLE_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace V2I {

enum EExportVersion : uint32_t { EXPORT_VERSION_1_0_0 = 0, EXPORT_VERSION_NONE = 1 };

struct V2iExportAllHeader {
    uint8_t productName[16];
    uint8_t exportVersion[12];
};

struct V2iExportModelVerHeader {
    uint8_t exportVersion[12];
};

struct V2iExportModelVerFooter {
    uint32_t checkSum;
};

// One exported range of a row: rows firstRow up to endRow, columnCount
// columns from firstColumn. Exported only when flags is 0x40 or more.
struct V2iExportParamInfoItem {
    uint32_t addressIndex;
    uint32_t firstRow;
    uint32_t endRow;
    uint32_t firstColumn;
    uint32_t columnCount;
    uint32_t elementSize;
    uint32_t flags;
};

class V2iStatisticsExportDataTable {
public:
    static constexpr uint32_t kAllHeaderSize = 32;
    static constexpr uint32_t kParamInfoNum_1_0_0 = 39;
    static const V2iExportAllHeader m_exportAllHeader;
    static const V2iExportModelVerHeader m_exportModelVerHeader_1_0_0;
    static const V2iExportModelVerFooter m_exportModelVerFooter_1_0_0;
    static const V2iExportParamInfoItem m_exportParamInfoTable_1_0_0[kParamInfoNum_1_0_0];

    virtual ~V2iStatisticsExportDataTable() {}

    EExportVersion getExportVersion() const { return m_version; }
    uint32_t getExportVersionNum() const;
    uint32_t getExportAllDataSize() const;
    uint32_t getExportModelVerHeaderSize() const { return 16; }
    uint32_t getExportModelVerFooterSize() const { return 4; }
    uint32_t getExportModelParamDataSize(EExportVersion version) const;
    const V2iExportParamInfoItem* getExportParamInfoTable(EExportVersion version, uint32_t& count) const;
    const V2iExportAllHeader* getExportAllHeader() const { return &m_exportAllHeader; }
    const V2iExportModelVerHeader* getExportModelVerHeader(EExportVersion version) const;
    const V2iExportModelVerFooter* getExportModelVerFooter(EExportVersion version) const;

private:
    EExportVersion m_version = EXPORT_VERSION_1_0_0;
};

kerr_t convertToBinary(uint8_t* buffer, uint32_t length, uint32_t value);
uint32_t convertToUInt32(const uint8_t* buffer, uint32_t length);
kerr_t convertToEnumExportVersion(EExportVersion& version, const uint8_t* text, uint32_t length);
// Wrapping byte sum of data[begin, end); 0x80000000 for null data.
uint32_t calculateCheckSum(const uint8_t* data, uint32_t begin, uint32_t end);

}  // namespace V2I

#endif
