#include "OrvaneV2I/ModelFileAccess.h"

#include <string.h>

#include "OrvaneV2I/V2iDataAccessor.h"
#include "V2IServer/utility/V2iUtil.h"

namespace V2I {

namespace {

constexpr kerr_t kAccessFail = (kerr_t)0x80000000;
constexpr uint32_t kDataLineNum = 256;

// A formatted text into its cell, cut to the cell.
void copyToCell(const char* cell, const char* text) {
    char* out = const_cast<char*>(cell);
    const size_t n = strnlen(text, StringEntity::elementSize() - 1);
    memcpy(out, text, n);
    out[n] = '\0';
}

}  // namespace

const char* const ModelFileAccess::V2iModelSupportedFilePath[2] = {"V2I:/dev/history/sensor.csv",
                                                                   "V2I:/dev/history/fault.csv"};
CsvEntity ModelFileAccess::m_sensorLineDataEntity;
CsvEntity ModelFileAccess::m_faultLineDataEntity;

kerr_t CsvEntity::getEntityInfo(uint32_t& count, uint32_t& rows, uint32_t& columns, uint32_t& elementSize) const {
    count = refCount;
    rows = rowNum();
    columns = LineEntity::colNum();
    elementSize = StringEntity::elementSize();
    return 0;
}

ModelFileAccess::ModelFileAccess() : m_list(&ModelHistoryDataList::createInstance()) {}

ModelFileAccess::~ModelFileAccess() {
    if (m_heldType != FILE_NONE) (void)decEntityRefCount(m_heldType);
}

bool ModelFileAccess::isVerifyCsvFilePath(const char* path) const { return findFilePath(path) != FILE_NONE; }

ModelFileAccess::EFileType ModelFileAccess::findFilePath(const char* path) const {
    if (path == nullptr) return FILE_NONE;
    for (uint32_t i = 0; i < 2; ++i)
        if (strcmp(path, V2iModelSupportedFilePath[i]) == 0) return (EFileType)i;
    return FILE_NONE;
}

uint32_t ModelFileAccess::getV2iElementNum(EFileType type) const {
    if (type == FILE_FAULT) return Util::getFaultHistoryColumnNum();
    if (type != FILE_SENSOR) return 0;
    const IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    return store != nullptr ? Util::getSensorHistoryColumnNum(*store) : 3;
}

uint32_t ModelFileAccess::textCapacity(EFileType type) const {
    uint32_t columns = getV2iElementNum(type);
    if (columns > LineEntity::colNum()) columns = LineEntity::colNum();
    const uint32_t full = CsvEntity::rowNum() * columns * StringEntity::elementSize();
    return full > kTextSize ? full : kTextSize;
}

uint32_t ModelFileAccess::getV2iElementBuffSize(EFileType type) {
    return type == FILE_SENSOR ? 200 : type == FILE_FAULT ? 128 : 0;
}

uint32_t ModelFileAccess::getV2iCurrentLineNum(EFileType type) const {
    if (type == FILE_SENSOR) return m_list->getSensorHistoryNum();
    if (type == FILE_FAULT) return m_list->getFaultHistoryNum();
    return 0;
}

kerr_t ModelFileAccess::getV2iCsvEntity(CsvEntity*& entity, EFileType type) {
    if (type == FILE_SENSOR) entity = &m_sensorLineDataEntity;
    else if (type == FILE_FAULT) entity = &m_faultLineDataEntity;
    else return kAccessFail;
    return 0;
}

uint32_t ModelFileAccess::incEntityRefCount(EFileType type) {
    CsvEntity* entity = nullptr;
    return getV2iCsvEntity(entity, type) == 0 ? entity->increment() : 0;
}

uint32_t ModelFileAccess::decEntityRefCount(EFileType type) {
    CsvEntity* entity = nullptr;
    return getV2iCsvEntity(entity, type) == 0 ? entity->decrement() : 0;
}

uint32_t ModelFileAccess::getEntityRefCount(EFileType type) {
    CsvEntity* entity = nullptr;
    return getV2iCsvEntity(entity, type) == 0 ? entity->refCount : 0;
}

kerr_t ModelFileAccess::getV2iLineData(V2iLineData*& lines, EFileType type) {
    if (type == FILE_SENSOR) lines = m_sensorLines;
    else if (type == FILE_FAULT) lines = m_faultLines;
    else return kAccessFail;
    return 0;
}

kerr_t ModelFileAccess::assignV2iLineElement(V2iLineData* lines, uint32_t rows, uint32_t columns, uint32_t size,
                                             CsvEntity* entity) {
    if (lines == nullptr || entity == nullptr) return kAccessFail;
    if (rows > CsvEntity::rowNum()) rows = CsvEntity::rowNum();
    if (columns > LineEntity::colNum()) columns = LineEntity::colNum();
    const bool clear = entity->refCount == 0;
    for (uint32_t l = 0; l < rows; ++l)
        for (uint32_t c = 0; c < columns; ++c) {
            char* cell = entity->lines[l].cells[c].text;
            if (lines[l][c] == nullptr) lines[l][c] = cell;
            if (clear) memset(cell, 0, size);
        }
    return 0;
}

kerr_t ModelFileAccess::assignElementArea(V2iLineData*& lines, EFileType type) {
    CsvEntity* entity = nullptr;
    if (getV2iLineData(lines, type) != 0 || getV2iCsvEntity(entity, type) != 0) return kAccessFail;
    return assignV2iLineElement(lines, CsvEntity::rowNum(), getV2iElementNum(type), StringEntity::elementSize(),
                                entity);
}

kerr_t ModelFileAccess::getV2iHistoryTitle(V2iLineData& line, EFileType type) {
    const uint32_t columns = getV2iElementNum(type);
    if (columns == 0) return kAccessFail;
    if (getEntityRefCount(type) != 0) return 0;
    const IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    char text[200];
    kerr_t r = 0;
    for (uint32_t c = 0; c < columns && c < LineEntity::colNum(); ++c) {
        if (line[c] == nullptr) continue;
        memset(text, 0, sizeof text);
        const kerr_t made = type == FILE_SENSOR
                                ? (store != nullptr ? Util::getSensorHistoryTag(text, 200, c, *store) : kAccessFail)
                                : Util::getFaultHistoryTag(text, 128, c);
        if (made < 0) r = kAccessFail;
        copyToCell(line[c], text);
    }
    return r;
}

kerr_t ModelFileAccess::getV2iSensorHistoryData(V2iLineData& line, uint32_t row, uint32_t columns, uint32_t size) {
    for (KVariant*& cell : m_sensorData.items)
        if (cell != nullptr) (void)cell->invalid();
    if (m_list->getSensorHistoryData(m_sensorData, row) != 0) return kAccessFail;
    const IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    char text[200];
    kerr_t r = 0;
    for (uint32_t i = 0; i < columns && i < LineEntity::colNum(); ++i) {
        if (line[i] == nullptr || !m_sensorData.isValid(i)) break;
        KVariant value;
        kerr_t made = store != nullptr
                          ? Util::convertToCommunicationSensorData(value, i, *m_sensorData.items[i], *store)
                          : (i < 3 ? (value = *m_sensorData.items[i], 0) : kAccessFail);
        memset(text, 0, sizeof text);
        uint32_t length = 0;
        if (made >= 0) made = Util::makeSensorDataStr(text, size < sizeof text ? size : sizeof text, length, value);
        if (made < 0) r = kAccessFail;
        copyToCell(line[i], text);
    }
    return r;
}

kerr_t ModelFileAccess::getV2iFaultHistoryData(V2iLineData& line, uint32_t row, uint32_t columns, uint32_t size) {
    for (KVariant*& cell : m_faultData.items)
        if (cell != nullptr) (void)cell->invalid();
    if (m_list->getFaultHistoryData(m_faultData, row) != 0) return kAccessFail;
    char text[200];
    kerr_t r = 0;
    for (uint32_t i = 0; i < columns && i < 8; ++i) {
        if (line[i] == nullptr || !m_faultData.isValid(i)) break;
        memset(text, 0, sizeof text);
        uint32_t length = 0;
        if (Util::makeFaultDataStr(text, size < sizeof text ? size : sizeof text, length, i,
                                   *m_faultData.items[i]) < 0)
            r = kAccessFail;
        copyToCell(line[i], text);
    }
    return r;
}

kerr_t ModelFileAccess::getV2iHistoryData(V2iLineData& line, uint32_t row, EFileType type) {
    if (type == FILE_NONE) return kAccessFail;
    // Texts still held by another reader are kept as they are.
    if (getEntityRefCount(type) != 0) return 0;
    const uint32_t columns = getV2iElementNum(type);
    const uint32_t size = getV2iElementBuffSize(type);
    return type == FILE_SENSOR ? getV2iSensorHistoryData(line, row, columns, size)
                               : getV2iFaultHistoryData(line, row, columns, size);
}

kerr_t ModelFileAccess::createCsvFile(const char* path, uint32_t& size, bool forReading) {
    const EFileType type = findFilePath(path);
    if (type == FILE_NONE) return kAccessFail;
    if (!forReading) {
        // No history text is longer than a read one: the size a peer
        // announces allocates no more than that.
        if (size > textCapacity(type)) size = textCapacity(type);
        if (m_file.create(path, size, false) != 0) return kAccessFail;
        if (m_heldType == FILE_NONE) {
            (void)incEntityRefCount(type);
            m_heldType = type;
        }
        return 0;
    }
    V2iLineData* lines = nullptr;
    kerr_t r = assignElementArea(lines, type);
    if (r != 0) return kAccessFail;
    size = textCapacity(type);
    if (m_file.create(path, size, true) != 0) return kAccessFail;
    const uint32_t columns = getV2iElementNum(type);
    if (getV2iHistoryTitle(lines[0], type) == 0) {
        const uint32_t line = m_file.addEmptyLine(columns) - 1;
        for (uint32_t c = 0; c < columns; ++c) (void)m_file.setElement(line, c, lines[0][c]);
    } else {
        r = kAccessFail;
    }
    const uint32_t rows = getV2iCurrentLineNum(type);
    for (uint32_t row = 0; row + 1 < rows && row < kDataLineNum; ++row) {
        V2iLineData& cells = lines[row + 1];
        if (getV2iHistoryData(cells, row, type) != 0) {
            r = kAccessFail;
            continue;
        }
        // Lines past the text tables have no cells: they add nothing.
        if (cells[0] == nullptr) continue;
        // A sensor row ends after its last value; a fault row keeps its
        // eight fields.
        uint32_t used = columns < LineEntity::colNum() ? columns : LineEntity::colNum();
        if (type == FILE_SENSOR)
            while (used > 0 && (cells[used - 1] == nullptr || cells[used - 1][0] == '\0')) --used;
        (void)m_file.addLine(cells, used);
    }
    if (m_file.serialize() != 0) r = kAccessFail;
    if (r != 0) return r;
    m_activeType = type;
    if (m_heldType == FILE_NONE) {
        (void)incEntityRefCount(type);
        m_heldType = type;
    }
    return 0;
}

kerr_t ModelFileAccess::destroyCsvFile(const char* path) {
    if (findFilePath(path) == FILE_NONE) return kAccessFail;
    return destroyActiveCsvFile();
}

kerr_t ModelFileAccess::destroyActiveCsvFile() {
    if (m_heldType != FILE_NONE) {
        (void)decEntityRefCount(m_heldType);
        m_heldType = FILE_NONE;
    }
    const kerr_t r = m_file.destroy();
    if (r == 0) m_activeType = FILE_NONE;
    return r;
}

kerr_t ModelFileAccess::getActiveCsvFileInfo(const char*& text, uint32_t& size, bool& valid) {
    return m_file.getInfo(text, size, valid);
}

kerr_t ModelFileAccess::getActiveCsvFileData(const char*& text, uint32_t offset, uint32_t& size) {
    return m_file.getArea(text, offset, size);
}

kerr_t ModelFileAccess::setActiveCsvFileData(const char* data, uint32_t size, uint32_t& written) {
    written = size;
    return m_file.setArea(data, 0, written);
}

kerr_t ModelFileAccess::saveActiveCsvFile() {
    const char* text = nullptr;
    uint32_t length = 0;
    bool reading = false;
    (void)m_file.getInfo(text, length, reading);
    return m_file.deserialize();
}

// ------------------------------------------------------------ file stream

ModelFileStream::~ModelFileStream() {
    if (is_open()) {
        (void)fsw_fsync(&m_handle);
        (void)fsw_close(&m_handle);
    }
}

kerr_t ModelFileStream::open(const char* path, uint32_t flags) {
    if (path == nullptr || flags == 0) return E_ARGUMENT;
    if (is_open()) return E_STATE;
    m_flags = 0;
    if (fsw_open(&m_handle, path, flags) < 0) {
        if (m_handle != FSW_NO_FILE) (void)fsw_close(&m_handle);
        m_handle = FSW_NO_FILE;
        return E_FILE;
    }
    return 0;
}

kerr_t ModelFileStream::close() {
    if (!is_open()) return E_STATE;
    const kerr_t r = fsw_close(&m_handle);
    m_handle = FSW_NO_FILE;
    return fromFswError(r);
}

kerr_t ModelFileStream::flush() {
    if (!is_open()) return E_STATE;
    return fromFswError(fsw_fsync(&m_handle));
}

kerr_t ModelFileStream::write(const char* data, uint32_t size) {
    if (!is_open()) return E_STATE;
    if (size == 0) return 0;
    uint32_t put = 0;
    const kerr_t r = fsw_write(data, &put, size, &m_handle);
    return r < 0 || put != size ? E_FILE : 0;
}

kerr_t ModelFileStream::read(char* buffer, uint32_t size, uint32_t* count) {
    if (!is_open()) return E_STATE;
    uint32_t got = 0;
    const kerr_t r = fsw_read(buffer, &got, size, &m_handle);
    if (count != nullptr) *count = got;
    if (r < 0) return E_FILE;
    if (r == FSW_R_EOF || got < size) m_flags |= FLAG_EOF;
    return 0;
}

kerr_t ModelFileStream::seekp(uint32_t offset) {
    if (!is_open()) return E_STATE;
    return fromFswError(fsw_seek((int32_t)offset, 0, &m_handle));
}

kerr_t ModelFileStream::ignore(uint32_t count, int delimiter) {
    if (!is_open()) return E_STATE;
    for (uint32_t i = 0; i < count; ++i) {
        char c = 0;
        uint32_t got = 0;
        const kerr_t r = fsw_read(&c, &got, 1, &m_handle);
        if (r < 0) return E_FILE;
        if (got == 0) {
            m_flags |= FLAG_EOF;
            return 0;
        }
        if ((unsigned char)c == (unsigned)delimiter) return 0;
    }
    return 0;
}

ModelFileStream& ModelFileStream::operator<<(const char* text) {
    if (text != nullptr && is_open()) (void)write(text, (uint32_t)strlen(text));
    return *this;
}

ModelFileStream& ModelFileStream::operator<<(const std::string& text) {
    if (is_open()) (void)write(text.data(), (uint32_t)text.size());
    return *this;
}

ModelFileStream& ModelFileStream::operator<<(uint32_t value) {
    char text[12];
    (void)snprintf(text, sizeof text, "%u", value);
    return *this << text;
}

ModelFileStream& ModelFileStream::operator<<(int32_t value) {
    char text[12];
    (void)snprintf(text, sizeof text, "%d", value);
    return *this << text;
}

// ------------------------------------------------------------- file cache

kerr_t FileCache::reserve(uint32_t size) {
    (void)purge();
    uint8_t* buffer = new (std::nothrow) uint8_t[size == 0 ? 1 : size];
    if (buffer == nullptr) return kAccessFail;
    memset(buffer, 0, size == 0 ? 1 : size);
    m_buffer = buffer;
    m_writePos = buffer;
    m_capacity = size;
    return 0;
}

kerr_t FileCache::put(const uint8_t* data, uint32_t size) {
    if (m_buffer == nullptr || isFull(size) || (size > 0 && data == nullptr)) return kAccessFail;
    if (size > 0) memcpy(m_writePos, data, size);
    m_writePos += size;
    return 0;
}

bool FileCache::isFull(uint32_t size) const {
    return m_buffer != nullptr && size > (uint32_t)(m_buffer + m_capacity - m_writePos);
}

kerr_t FileCache::clear() {
    if (m_buffer == nullptr) return kAccessFail;
    memset(m_buffer, 0, m_capacity == 0 ? 1 : m_capacity);
    m_writePos = m_buffer;
    return 0;
}

kerr_t FileCache::purge() {
    delete[] m_buffer;
    m_buffer = nullptr;
    m_writePos = nullptr;
    m_capacity = 0;
    return 0;
}

}  // namespace V2I
