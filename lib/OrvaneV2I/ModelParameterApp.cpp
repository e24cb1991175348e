#include "OrvaneV2I/ModelParameterApp.h"

#include <stdlib.h>
#include <string.h>

#include <charconv>
#include <memory>
#include <new>

#include "FileCache/FileAccessor.h"
#include "OrvaneV2I/Get1SecCounter.h"
#include "OrvaneV2I/V2iDataAccessor.h"
#include "V2IServer/utility/V2iUtil.h"
#include "fsw/fsw.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"

namespace V2I {

namespace {

constexpr kerr_t kAppFail = (kerr_t)0x80000000;
constexpr kerr_t kEndOfLine = 2;
constexpr kerr_t kEndOfFile = 1;
constexpr unsigned kFieldSize = 24;        // a field of 24 characters is too long
constexpr unsigned kSupplementSize = 129;  // 128 characters and the terminator
constexpr uint32_t kOnCountRow = 121;
constexpr uint32_t kUpTimeLatestRow = 123;
constexpr uint32_t kUpTimeUnnamedRow = 125;

const char* const kFaultHeaderNames[8] = {"UUID", "AbsTime", "RelTime", "Type", "Severity", "Count", "Status",
                                          "Supplement"};
const char* const kFaultStatusNames[4] = {"", "SO", "SR", "O"};

// Later by year, month, day, hour, minute, second.
bool isLater(const fsw_DateTime& a, const fsw_DateTime& b) {
    const uint32_t x[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const uint32_t y[6] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i)
        if (x[i] != y[i]) return x[i] > y[i];
    return false;
}

bool isLaterLocal(const FILECACHE::FileAccessor::DateTime& a, const FILECACHE::FileAccessor::DateTime& b) {
    const uint32_t x[6] = {a.year, a.month, a.day, a.hour, a.minute, a.second};
    const uint32_t y[6] = {b.year, b.month, b.day, b.hour, b.minute, b.second};
    for (int i = 0; i < 6; ++i)
        if (x[i] != y[i]) return x[i] > y[i];
    return false;
}

// A number field with the C conventions for the base.
kerr_t parseUnsigned(const char* text, unsigned& out) {
    char* end = nullptr;
    const unsigned long v = strtoul(text, &end, 0);
    if (end == text) return kAppFail;
    out = (unsigned)v;
    return 0;
}

kerr_t parseSigned(const char* text, int& out) {
    char* end = nullptr;
    const long v = strtol(text, &end, 0);
    if (end == text) return kAppFail;
    out = (int)v;
    return 0;
}

// A text cell; quoted as CSV when it holds a separator, a quote or a line
// end, which would otherwise split it when the file is read back.
void appendText(std::string& out, const char* text) {
    if (strpbrk(text, ",\"\r\n") == nullptr) {
        out += text;
        return;
    }
    out += '"';
    for (const char* c = text; *c != '\0'; ++c) {
        if (*c == '"') out += '"';
        out += *c;
    }
    out += '"';
}

// A text field as read (quotes kept) into its plain form, cut to size - 1.
void unquoteText(char* out, unsigned size, const char* field) {
    unsigned n = 0;
    if (field[0] != '"') {
        for (; field[n] != '\0' && n + 1 < size; ++n) out[n] = field[n];
        out[n] = '\0';
        return;
    }
    bool quoted = true;
    for (const char* c = field + 1; *c != '\0' && n + 1 < size; ++c) {
        if (*c == '"' && quoted && c[1] == '"') {
            out[n++] = '"';
            ++c;
        } else if (*c == '"') {
            quoted = !quoted;
        } else {
            out[n++] = *c;
        }
    }
    out[n] = '\0';
}

// One history cell appended as the files hold it, with its ","; nothing for
// a cell not written.
void appendCell(std::string& out, const KVariant& cell, bool statusCell) {
    if (!cell.isValid()) return;
    const int type = cell.getType();
    const bool integer =
        type == (int)V2iParameterDataBlock::TYPE_INT32 || type == (int)V2iParameterDataBlock::TYPE_UINT32;
    if (statusCell) {
        const unsigned status = integer ? cell.toUInt32() : 4;
        out += status <= 3 ? kFaultStatusNames[status] : "";
    } else if (integer) {
        char digits[12];
        const std::to_chars_result end =
            type == (int)V2iParameterDataBlock::TYPE_INT32
                ? std::to_chars(digits, digits + sizeof digits, cell.toInt32())
                : std::to_chars(digits, digits + sizeof digits, cell.toUInt32());
        out.append(digits, (size_t)(end.ptr - digits));
    } else if (type == (int)V2iParameterDataBlock::TYPE_STRING) {
        if (const char* text = cell.toString()) appendText(out, text);
    } else {
        return;
    }
    out += ',';
}

// The row's cells as one line. Only the cells up to the last one the row
// has are looked at.
void appendRow(std::string& out, const HistoryData& row, bool faultRow) {
    unsigned count = HistoryData::kItemNum;
    while (count > 0 && row.items[count - 1] == nullptr) --count;
    for (unsigned i = 0; i < count; ++i)
        if (const KVariant* cell = row.items[i]) appendCell(out, *cell, faultRow && i == 6);
    out += '\n';
}

// Steps the alternate name of one file.
std::string alternateName(unsigned& index, const std::string& name) {
    return Util::createAlternateFileName(&index, (std::string(getV2iNonInitializedDirName()) + name).c_str());
}

}  // namespace

const std::string ModelParameterApp::SensorHistoryFilePath = "./velmor/v2i/sensor.csv";
const std::string ModelParameterApp::FaultStatusHistoryFilePath = "./velmor/v2i/fault.csv";
const std::string ModelParameterApp::StatisticsExportDataPath = "./velmor/v2i/statistics.dat";
unsigned ModelParameterApp::m_maxSensorHistoryUuid = 0;
unsigned ModelParameterApp::m_maxFaultHistoryUuid = 0;

// ------------------------------------------------------------- import

kerr_t ModelParameterApp::readUntilDelimiter(char* buffer, unsigned size, ModelFileStream& stream, char delimiter) {
    if (buffer == nullptr || size == 0) return kAppFail;
    bool quoted = false;
    for (unsigned n = 0; n < size; ++n) {
        char c = 0;
        uint32_t got = 0;
        if (stream.read(&c, 1, &got) < 0 || got == 0) {
            buffer[n] = '\0';
            return kEndOfFile;
        }
        if (c == '"') quoted = !quoted;
        if (!quoted) {
            if (c == delimiter) {
                buffer[n] = '\0';
                return 0;
            }
            if (c == '\n' || c == '\r') {
                buffer[n] = '\0';
                return kEndOfLine;
            }
        }
        buffer[n] = c;
    }
    buffer[size - 1] = '\0';
    return kAppFail;
}

kerr_t ModelParameterApp::readUuidAndDateTime(unsigned* uuid, DateTime* time, ModelFileStream& stream) {
    if (uuid == nullptr || time == nullptr) return kAppFail;
    char field[kFieldSize];
    const kerr_t end = readUntilDelimiter(field, sizeof field, stream, ',');
    if (end < 0) return end;
    if (field[0] == '\0') {
        *uuid = 0;
        return end == kEndOfFile || end == kEndOfLine ? end : kAppFail;
    }
    if (parseUnsigned(field, *uuid) != 0) *uuid = 0;
    if (end != 0) return end;
    char absolute[kFieldSize];
    kerr_t r = readUntilDelimiter(absolute, sizeof absolute, stream, ',');
    if (r < 0) return r;
    // An empty absolute time is a row saved without a calendar: it is read
    // back so, as it was written.
    const char* calendar = absolute[0] != '\0' ? absolute : nullptr;
    if (calendar == nullptr) time->valid = 0;
    if (r != 0) return Util::resolveTimeStamp(time, calendar, nullptr) < 0 ? kAppFail : r;
    char relative[kFieldSize];
    r = readUntilDelimiter(relative, sizeof relative, stream, ',');
    if (r < 0) return r;
    // A time stamp that does not read is a malformed line, as above.
    if (Util::resolveTimeStamp(time, calendar, relative) < 0) return kAppFail;
    // A row that ends after its time stamp has no values to read.
    return r == 0 ? 0 : r;
}

kerr_t ModelParameterApp::importSensorHistory(ModelHistoryDataList* list, ModelFileStream& stream) {
    if (list == nullptr) return kAppFail;
    for (;;) {
        DateTime time{};
        time.valid = 1;
        unsigned uuid = 0;
        const kerr_t r = readUuidAndDateTime(&uuid, &time, stream);
        if (r < 0) return r;
        if (uuid == 0) {
            if (r == kEndOfLine) continue;
            return r == kEndOfFile ? 0 : kAppFail;
        }
        if (r == kEndOfFile) return 0;
        if (r == kEndOfLine) continue;
        (void)list->updateSensorDataStart();
        kerr_t end = 0;
        bool added = false;
        for (unsigned column = 0; end == 0; ++column) {
            char field[kFieldSize];
            end = readUntilDelimiter(field, sizeof field, stream, ',');
            // Too long: the row ends here and the next line starts behind it.
            if (end < 0) break;
            int value = 0;
            if (field[0] != '\0' && parseSigned(field, value) == 0)
                added = list->addSensorData(uuid, column, KVariant(value), time) == 0 || added;
        }
        // A row without values takes no place in the ring.
        if (added) (void)list->updateSensorDataFinish();
        if (end == kEndOfFile) return 0;
    }
}

kerr_t ModelParameterApp::importFaultStatusHistory(ModelHistoryDataList* list, ModelFileStream& stream) {
    if (list == nullptr) return kAppFail;
    for (;;) {
        AdditionalInfo info{};
        info.time.valid = 1;
        unsigned uuid = 0;
        const kerr_t r = readUuidAndDateTime(&uuid, &info.time, stream);
        if (r < 0) return r;
        if (uuid == 0) {
            if (r == kEndOfLine) continue;
            return r == kEndOfFile ? 0 : kAppFail;
        }
        unsigned numbers[3] = {0, 0, 0};  // type, severity, count
        unsigned status = 0;
        kerr_t end = r;
        for (unsigned i = 0; i < 3 && end == 0; ++i) {
            char field[kFieldSize];
            end = readUntilDelimiter(field, sizeof field, stream, ',');
            if (end < 0) return end;
            if (field[0] != '\0') (void)parseUnsigned(field, numbers[i]);
        }
        if (end == 0) {
            char field[kFieldSize];
            end = readUntilDelimiter(field, sizeof field, stream, ',');
            if (end < 0) return end;
            for (unsigned s = 1; s < 4; ++s)
                if (strcmp(field, kFaultStatusNames[s]) == 0) status = s;
        }
        if (end == 0) {
            // Quoted, every character of a full supplement may be doubled.
            char field[2 * kSupplementSize + 2];
            end = readUntilDelimiter(field, sizeof field, stream, ',');
            if (end < 0) return end;
            unquoteText(info.text, sizeof info.text, field);
            info.length = (uint32_t)strlen(info.text);
        }
        // A row whose last field ended with a comma ends at its line end.
        if (end == 0) {
            char rest[kSupplementSize];
            do end = readUntilDelimiter(rest, sizeof rest, stream, ',');
            while (end == 0);
            if (end < 0) return end;
        }
        (void)list->updateFaultDataStart();
        (void)list->addFaultData(uuid, numbers[0], numbers[1], numbers[2], status, info);
        (void)list->updateFaultDataFinish();
        if (end == kEndOfFile) return 0;
    }
}

void ModelParameterApp::importHistory(const std::string& name, unsigned& index, ModelFileStream& stream,
                                      kerr_t (*importer)(ModelHistoryDataList*, ModelFileStream&)) {
    unsigned probe = 0;
    const std::string file0 = alternateName(probe, name);
    const std::string file1 = alternateName(probe, name);
    fsw_DateTime t0{}, t1{};
    const bool has0 = fsw_getDateTime(nullptr, nullptr, &t0, file0.c_str()) >= 0;
    const bool has1 = fsw_getDateTime(nullptr, nullptr, &t1, file1.c_str()) >= 0;
    index = (has1 && !has0) || (has0 && has1 && isLater(t1, t0)) ? 1 : 0;
    const std::string& chosen = index == 0 ? file0 : file1;
    if (stream.open(chosen.c_str(), ModelFileStream::FLAGS_READ) != 0) return;
    (void)stream.ignore(0xFFFFFFFFu, '\n');
    const kerr_t r = importer(m_list, stream);
    if (r < 0) K_LOG("[W] ModelParameterApp - %s: a malformed line ends the import\n", chosen.c_str());
    (void)stream.close();
    index = index == 0 ? 1 : 0;
}

kerr_t ModelParameterApp::setModelHistoryDataList(ModelHistoryDataList* list) {
    m_list = list;
    if (list == nullptr || getV2iNonInitializedDirName() == nullptr) return 0;
    importHistory(SensorHistoryFilePath, m_sensorFileIndex, m_sensorStream, importSensorHistory);
    if (list->getSensorHistoryNum() > 1) {
        unsigned last = 0;
        (void)list->adjustSensorDataRow(last);
        m_maxSensorHistoryUuid = last;
    }
    (void)list->clearSensorHistoryDataDirty();
    importHistory(FaultStatusHistoryFilePath, m_faultFileIndex, m_faultStream, importFaultStatusHistory);
    unsigned last = 0;
    (void)list->adjustFaultDataRow(last);
    m_maxFaultHistoryUuid = last;
    (void)list->clearFaultHistoryDataDirty();
    return 0;
}

kerr_t ModelParameterApp::getLatestHistoryUUID(unsigned& fault, unsigned& sensor) const {
    fault = m_maxFaultHistoryUuid;
    sensor = m_maxSensorHistoryUuid;
    return 0;
}

// ------------------------------------------------------------- saving

DateTime ModelParameterApp::now() const {
    DateTime t{};
    unsigned int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (OSSUPPORT::GetLocalDateTime(&y, &mo, &d, nullptr, &h, &mi, &s) == 0) {
        t.valid = 1;
        t.year = (uint8_t)(y - 1900);
        t.month = mo >= 1 && mo <= 12 ? (uint8_t)(mo - 1) : 0;
        t.day = d < 32 ? (uint8_t)d : 1;
        t.hour = h <= 23 ? (uint8_t)h : 0;
        t.minute = mi < 60 ? (uint8_t)mi : 0;
        t.second = s < 60 ? (uint8_t)s : 0;
    }
    t.powerOnCount = m_powerOnCount != 0 ? m_powerOnCount : 1;
    t.relativeSeconds = get1SecCount();
    return t;
}

int32_t ModelParameterApp::onStartSavingSensorHistory() {
    m_sensorSaveState = SAVE_STARTED;
    if (m_sensorHeader.empty()) m_sensorHeader = "UUID,AbsTime,RelTime,";
    if (m_list != nullptr) (void)m_list->updateSensorDataStart();
    return 0;
}

int32_t ModelParameterApp::onSaveSensorHistoryHeaderInfo(unsigned id, unsigned index1, unsigned index2) {
    if (m_sensorSaveState != SAVE_STARTED) return kAppFail;
    char tag[200];
    const kerr_t r = Util::makeSensorHistoryTag(tag, sizeof tag, id, index1, index2);
    m_sensorHeader += tag;
    m_sensorHeader += ",";
    return r < 0 ? r : 0;
}

int32_t ModelParameterApp::onSaveSensorHistory(unsigned uuid, unsigned column, const KVariant& value) {
    m_sensorSaveState = SAVE_SAVED;
    if (m_list != nullptr) (void)m_list->addSensorData(uuid, column, value, now());
    return 0;
}

// The file is formed in memory and written at once.
void ModelParameterApp::writeSensorFile(ModelFileStream& stream) {
    std::string text = m_sensorHeader + "\n";
    const unsigned rows = m_list->getSensorHistoryNum() - 1;
    text.reserve(rows * 64 + text.size() + 1);
    for (unsigned r = 0; r < rows && r < ModelHistoryDataList::kRowNum; ++r)
        appendRow(text, m_list->sensorRows[r], false);
    if (rows < ModelHistoryDataList::kRowNum) text += '\n';
    stream << text;
}

int32_t ModelParameterApp::onFinishSavingSensorHistory() {
    if (getV2iNonInitializedDirName() == nullptr || m_list == nullptr) return kAppFail;
    // A cycle that found no values leaves no empty row in the ring: an
    // empty row would hide every row after it.
    const bool saved = m_sensorSaveState == SAVE_SAVED;
    if (saved) (void)m_list->updateSensorDataFinish();
    const std::string name = alternateName(m_sensorFileIndex, SensorHistoryFilePath);
    if (m_sensorStream.open(name.c_str(), ModelFileStream::FLAGS_WRITE) == 0) {
        writeSensorFile(m_sensorStream);
        if (m_sensorSaveState == SAVE_STARTED || m_sensorSaveState == SAVE_SAVED) {
            m_sensorSaveState = SAVE_IDLE;
            (void)m_sensorStream.flush();
        }
        (void)m_sensorStream.close();
    } else {
        K_LOG("[W] ModelParameterApp - %s cannot be written\n", name.c_str());
    }
    m_sensorSaveState = SAVE_IDLE;
    return 0;
}

int32_t ModelParameterApp::onStartSavingFaultStatusHistory() {
    m_faultSaveState = SAVE_STARTED;
    if (m_list != nullptr) (void)m_list->updateFaultDataStart();
    return 0;
}

int32_t ModelParameterApp::onSaveFaultStatusHistory(unsigned uuid, unsigned type, unsigned count, unsigned severity,
                                                    unsigned status, AdditionalInfo& info) {
    // The row keeps the event's own time stamp, not the time of the save.
    m_faultSaveState = SAVE_SAVED;
    if (m_list == nullptr) return 0;
    // The ring wraps within a cycle too, so no entry of a long one is lost.
    (void)m_list->updateFaultDataStart();
    (void)m_list->addFaultData(uuid, type, severity, count, status, info);
    return 0;
}

void ModelParameterApp::writeFaultFile(ModelFileStream& stream) {
    std::string text;
    for (const char* name : kFaultHeaderNames) (text += name) += ',';
    text += '\n';
    const unsigned rows = m_list->getFaultHistoryNum() - 1;
    text.reserve(rows * 96 + text.size() + 1);
    for (unsigned r = 0; r < rows && r < ModelHistoryDataList::kRowNum; ++r)
        appendRow(text, m_list->faultRows[r], true);
    if (rows < ModelHistoryDataList::kRowNum) text += '\n';
    stream << text;
}

int32_t ModelParameterApp::onFinishSavingFaultStatusHistory() {
    if (m_faultSaveState == SAVE_STARTED) {
        m_faultSaveState = SAVE_IDLE;
        return 0;
    }
    if (getV2iNonInitializedDirName() == nullptr || m_list == nullptr) return kAppFail;
    const std::string name = alternateName(m_faultFileIndex, FaultStatusHistoryFilePath);
    int32_t result = 0;
    if (m_faultStream.open(name.c_str(), ModelFileStream::FLAGS_WRITE) == 0) {
        writeFaultFile(m_faultStream);
        if (m_faultSaveState == SAVE_SAVED) (void)m_faultStream.flush();
        else if (m_faultSaveState != SAVE_IDLE) result = kAppFail;
        (void)m_faultStream.close();
    } else {
        K_LOG("[W] ModelParameterApp - %s cannot be written\n", name.c_str());
    }
    m_faultSaveState = SAVE_IDLE;
    return result;
}

// ---------------------------------------------------------- statistics

int32_t ModelParameterApp::onExportStatisticsData(const uint8_t* data, unsigned size) {
    if (getV2iNonInitializedDirName() == nullptr) return kAppFail;
    const std::string name = alternateName(m_statisticsFileIndex, StatisticsExportDataPath);
    if (m_statisticsStream.open(name.c_str(), ModelFileStream::FLAGS_WRITE) != 0) return 0;
    (void)m_statisticsStream.write(reinterpret_cast<const char*>(data), size);
    (void)m_statisticsStream.flush();
    (void)m_statisticsStream.close();
    return 0;
}

int32_t ModelParameterApp::onExportStatisticsData(const char* name, unsigned kind, unsigned rows, unsigned columns,
                                                  const V2iParameterDataBlock* block) {
    if (name == nullptr || kind == 0 || block == nullptr || !block->isValid()) return kAppFail;
    for (unsigned r = 0; r < rows; ++r)
        for (unsigned c = 0; c < columns; ++c) {
            uint8_t factor = 0;
            KVariant value;
            (void)block->get(r, c, factor, value);
        }
    return 0;
}

kerr_t getLatestStatisticsFilePath(std::string& path, unsigned* chosen) {
    if (getV2iNonInitializedDirName() == nullptr) return (kerr_t)0x80000001;
    unsigned probe = 0;
    const std::string file0 = alternateName(probe, ModelParameterApp::StatisticsExportDataPath);
    const std::string file1 = alternateName(probe, ModelParameterApp::StatisticsExportDataPath);
    // An unreadable time counts as one before any real file.
    FILECACHE::FileAccessor::DateTime t0{2000, 1, 1, 0, 0, 0}, t1{2000, 1, 1, 0, 0, 0};
    if (FILECACHE::FileAccessor::dateTime(file0.c_str(), FILECACHE::FileAccessor::DATETIME_MODIFIED, t0, true) < 0)
        t0 = FILECACHE::FileAccessor::DateTime{2000, 1, 1, 0, 0, 0};
    if (FILECACHE::FileAccessor::dateTime(file1.c_str(), FILECACHE::FileAccessor::DATETIME_MODIFIED, t1, true) < 0)
        t1 = FILECACHE::FileAccessor::DateTime{2000, 1, 1, 0, 0, 0};
    const bool second = isLaterLocal(t1, t0);
    path = second ? file1 : file0;
    if (chosen != nullptr) *chosen = second ? 1 : 0;
    return 0;
}

kerr_t getStatisticsData(unsigned char* buffer, unsigned size, unsigned& read, const std::string& path) {
    read = 0;
    if (buffer == nullptr || size == 0 || path.empty()) return (kerr_t)0x80000002;
    FILECACHE::FileAccessor file;
    bool failed = file.open(path.c_str(), FILECACHE::FileAccessor::OPEN_READ) < 0;
    if (!failed) {
        failed = file.read(buffer, size, &read) < 0;
        failed = file.close() < 0 || failed;
    }
    if (failed) {
        K_LOG("[I] getStatisticsData: [%s] not found.\n", path.c_str());
        return (kerr_t)0x80000004;
    }
    return 0;
}

kerr_t importStatisticsData(unsigned* index) {
    std::string path;
    unsigned chosen = 0;
    kerr_t r = getLatestStatisticsFilePath(path, &chosen);
    if (r < 0) return r;
    if (!FILECACHE::FileAccessor::isExist(path.c_str())) return (kerr_t)0x80000004;
    IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    const uint32_t size = store != nullptr ? store->getExportDataSize() : 0;
    if (size == 0) {
        K_LOG("[E] importStatisticsData: failed to get statistics data size.\n");
        return (kerr_t)0x80000001;
    }
    std::unique_ptr<unsigned char[]> buffer(new (std::nothrow) unsigned char[size]);
    if (!buffer) {
        K_LOG("[E] importStatisticsData: failed to allocate data.\n");
        return (kerr_t)0x80000001;
    }
    memset(buffer.get(), 0, size);
    unsigned read = 0;
    r = getStatisticsData(buffer.get(), size, read, path);
    if (r < 0) {
        K_LOG("[E] importStatisticsData: failed to get data.\n ");
        return r;
    }
    r = store->importStatisticsData(buffer.get(), size);
    if (r < 0) {
        K_LOG("[E] importStatisticsData: failed to import data.\n");
        return r | 1;
    }
    // The next export keeps the file just read and overwrites the other.
    if (index != nullptr) *index = chosen == 0 ? 1 : 0;
    return 0;
}

kerr_t initializeStatisticsData() {
    IR2dParameterAccess* store = V2iDataAccessor::current().parameterInfo();
    if (store == nullptr) return 0;
    KVariant latest, onCount;
    if (store->getV2iParameter(V2iParameterInfo::kFactorAll, kUpTimeLatestRow, 0, 0, latest) == 0 &&
        latest.isValid())
        (void)store->setV2iParameter(V2iParameterInfo::kFactorAll, kUpTimeUnnamedRow, 0, 0, latest);
    if (store->getV2iParameter(V2iParameterInfo::kFactorAll, kOnCountRow, 0, 0, onCount) == 0 && onCount.isValid())
        (void)store->setV2iParameter(V2iParameterInfo::kFactorAll, kOnCountRow, 0, 0,
                                     KVariant(onCount.toUInt32() + 1u));
    return 0;
}

}  // namespace V2I
