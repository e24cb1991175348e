// The statistics image of the health store: written for the statistics
// file and read back at start-up. An image that fails any check of its frame
// (product, version, data size, checksum) changes no value.
#include "V2IServer/module/V2iParameterInfo.h"
#include "V2IServer/module/V2iParameterInfoShared_p.h"
#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace V2I {

namespace {

constexpr uint32_t kExportFlag = 0x40;
constexpr uint32_t kVersionFieldSize = 12;
constexpr uint32_t kProductFieldSize = 16;
constexpr uint32_t kSectionFrameSize = 20;  // header 16 + footer 4

}  // namespace

uint32_t V2iParameterInfo::getExportDataSize() const { return m_exportTable.getExportAllDataSize(); }

kerr_t V2iParameterInfo::exportAllHeader(uint8_t* buffer, uint32_t length, uint32_t& written) {
    written = 0;
    if (!buffer || length < V2iStatisticsExportDataTable::kAllHeaderSize) return kV2iFail;
    const V2iExportAllHeader* header = m_exportTable.getExportAllHeader();
    (void)klib_memcpy(buffer, header->productName, kProductFieldSize);
    (void)klib_memcpy(buffer + kProductFieldSize, header->exportVersion, kVersionFieldSize);
    (void)convertToBinary(buffer + 28, 4, m_exportTable.getExportAllDataSize());
    written = V2iStatisticsExportDataTable::kAllHeaderSize;
    return 0;
}

kerr_t V2iParameterInfo::exportStatisticsData(uint8_t* buffer, uint32_t length) {
    if (!buffer) return kV2iFail;
    uint32_t written = 0;
    kerr_t r = exportAllHeader(buffer, length, written);
    if (KLIB_FAILED(r)) return r;
    r |= exportModelData(buffer + written, length - written);
    return r;
}

kerr_t V2iParameterInfo::exportModelVersionHeader(const V2iExportModelVerHeader* header, uint8_t* buffer,
                                                  uint32_t length, uint32_t& written, uint32_t dataSize) const {
    written = 0;
    if (!header || !buffer || length < 16 || dataSize == 0) return kV2iFail;
    (void)klib_memcpy(buffer, header->exportVersion, kVersionFieldSize);
    (void)convertToBinary(buffer + kVersionFieldSize, 4, dataSize);
    written = 16;
    return 0;
}

kerr_t V2iParameterInfo::exportModelVersionFooter(const V2iExportModelVerFooter* footer, uint8_t* buffer,
                                                  uint32_t length, uint32_t& written, const uint8_t* data,
                                                  uint32_t dataLength) const {
    written = 0;
    if (!footer || !buffer || !data || length < 4) return kV2iFail;
    (void)convertToBinary(buffer, 4, calculateCheckSum(data, 0, dataLength));
    written = 4;
    return 0;
}

kerr_t V2iParameterInfo::exportModelParameterData(const V2iExportParamInfoItem* items, uint8_t* buffer,
                                                  uint32_t length, uint32_t& written, uint32_t count) const {
    written = 0;
    if (!items || !buffer) return kV2iFail;
    for (uint32_t i = 0; i < count; ++i) {
        const V2iExportParamInfoItem& e = items[i];
        if (e.flags < kExportFlag) continue;
        const ParameterItem* row = getParameterItem(e.addressIndex);
        if (!row || row->functionFlags < kExportFlag) return kV2iFail;
        V2iParameterDataBlock* block = firstBlockOf(e.addressIndex);
        if (!block) {
            K_DBGBRK();
            return kV2iFail;
        }
        uint32_t n = 0;
        const kerr_t r = block->exportDataBlock(buffer + written, length - written, n, e.firstRow, e.endRow,
                                                e.firstColumn, e.columnCount, e.elementSize);
        written += n;
        if (KLIB_FAILED(r)) return kV2iFail;
    }
    return 0;
}

kerr_t V2iParameterInfo::exportModelData(uint8_t* buffer, uint32_t length) {
    if (!buffer || length == 0) return kV2iFail;
    V2iMutexLock lock(&m_criticalSection);
    const uint32_t sections = m_exportTable.getExportVersionNum();
    uint32_t position = 0;
    for (uint32_t v = 0; v < sections; ++v) {
        const EExportVersion version = (EExportVersion)v;
        const uint32_t dataSize = m_exportTable.getExportModelParamDataSize(version);
        const uint32_t remaining = length - position;
        uint32_t count = 0;
        const V2iExportParamInfoItem* items = m_exportTable.getExportParamInfoTable(version, count);
        const V2iExportModelVerHeader* header = m_exportTable.getExportModelVerHeader(version);
        const V2iExportModelVerFooter* footer = m_exportTable.getExportModelVerFooter(version);
        if ((uint64_t)remaining < (uint64_t)dataSize + kSectionFrameSize || !items || !header || !footer)
            return kV2iFail;
        uint8_t* section = buffer + position;
        uint32_t written = 0;
        if (KLIB_FAILED(exportModelVersionHeader(header, section, remaining, written, dataSize))) return kV2iFail;
        uint32_t dataWritten = 0;
        if (KLIB_FAILED(exportModelParameterData(items, section + 16, remaining - 16, dataWritten, count)))
            return kV2iFail;
        const uint32_t sectionBody = 16 + dataWritten;
        if (remaining - sectionBody < 4) return kV2iFail;
        uint32_t footerWritten = 0;
        if (KLIB_FAILED(exportModelVersionFooter(footer, section + sectionBody, remaining - sectionBody,
                                                 footerWritten, section, sectionBody)))
            return kV2iFail;
        position += sectionBody + footerWritten;
    }
    return 0;
}

EExportVersion V2iParameterInfo::getLatestExportVersion(const V2iExportAllHeader& header) const {
    EExportVersion version = EXPORT_VERSION_NONE;
    if (KLIB_FAILED(convertToEnumExportVersion(version, header.exportVersion, kVersionFieldSize)))
        return EXPORT_VERSION_NONE;
    return version < m_exportTable.getExportVersion() ? version : m_exportTable.getExportVersion();
}

bool V2iParameterInfo::verifyCheckSum(const uint8_t* expected, const uint8_t* data, uint32_t length) const {
    if (!expected || !data) return false;
    return convertToUInt32(expected, 4) == calculateCheckSum(data, 0, length);
}

kerr_t V2iParameterInfo::importModelParameterData(const V2iExportParamInfoItem* items, const uint8_t* buffer,
                                                  uint32_t length, uint32_t count) {
    if (!items || !buffer) return kV2iFail;
    V2iMutexLock lock(&m_criticalSection);
    uint32_t position = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const V2iExportParamInfoItem& e = items[i];
        if (e.flags < kExportFlag) continue;
        const ParameterItem* row = getParameterItem(e.addressIndex);
        if (!row || row->functionFlags < kExportFlag) return kV2iFail;
        V2iParameterDataBlock* block = firstBlockOf(e.addressIndex);
        if (!block) {
            K_DBGBRK();
            return kV2iFail;
        }
        uint32_t n = 0;
        const kerr_t r = block->importDataBlock(buffer + position, length - position, n, e.firstRow, e.endRow,
                                                e.firstColumn, e.columnCount, e.elementSize);
        position += n;
        if (KLIB_FAILED(r)) return kV2iFail;
    }
    return 0;
}

kerr_t V2iParameterInfo::importModelData(const uint8_t* buffer, uint32_t length, uint32_t version) {
    if (version != EXPORT_VERSION_1_0_0 || !buffer || length < 16) {
        K_LOG("statistics image refused: version or section header missing");
        return kV2iFail;
    }
    const uint32_t dataSize = convertToUInt32(buffer + kVersionFieldSize, 4);
    // Compared without forming dataSize + 20, which wraps for a size near 2^32;
    // a section of another size than the table's would import only some of
    // its entries.
    if (dataSize == 0 || length < kSectionFrameSize || dataSize > length - kSectionFrameSize ||
        dataSize != m_exportTable.getExportModelParamDataSize((EExportVersion)version)) {
        K_LOG("statistics image refused: data size %u in a section of %u bytes", dataSize, length);
        return kV2iFail;
    }
    if (!verifyCheckSum(buffer + 16 + dataSize, buffer, 16 + dataSize)) {
        K_LOG("statistics image refused: checksum");
        return kV2iFail;
    }
    EExportVersion sectionVersion = EXPORT_VERSION_NONE;
    if (KLIB_FAILED(convertToEnumExportVersion(sectionVersion, buffer, kVersionFieldSize))) {
        K_LOG("statistics image refused: section version");
        return kV2iFail;
    }
    uint32_t count = 0;
    const V2iExportParamInfoItem* items = m_exportTable.getExportParamInfoTable((EExportVersion)version, count);
    return importModelParameterData(items, buffer + 16, dataSize, count);
}

kerr_t V2iParameterInfo::importStatisticsData(const uint8_t* buffer, uint32_t length) {
    V2iMutexLock lock(&m_criticalSection);
    if (!buffer || m_status == STATUS_COLLECTING || m_status == STATUS_NONE) return kV2iFail;
    kerr_t result = kV2iFail;
    static const uint8_t kProduct[4] = {'R', 'V', '8', 0};
    if (length < V2iStatisticsExportDataTable::kAllHeaderSize || klib_memcmp(buffer, kProduct, 4) != 0) {
        K_LOG("statistics image refused: %u bytes without the product header", length);
    } else {
        V2iExportAllHeader header;
        (void)klib_memcpy(header.productName, buffer, kProductFieldSize);
        (void)klib_memcpy(header.exportVersion, buffer + kProductFieldSize, kVersionFieldSize);
        const EExportVersion version = getLatestExportVersion(header);
        result = importModelData(buffer + V2iStatisticsExportDataTable::kAllHeaderSize,
                                 length - V2iStatisticsExportDataTable::kAllHeaderSize, version);
    }
    m_status = STATUS_STOPPED;
    return result;
}

}  // namespace V2I
