// The CSV texts of the two histories for SCP file transfer
// ("V2I:/dev/history/sensor.csv", "V2I:/dev/history/fault.csv"): built from
// the history lists into a CSV document whose cells live in two
// process-wide text tables, one per history, shared by every open file of
// that history and reference-counted, so that the first reader fills them
// and readers opening while they are held see the same texts. Only lines 0
// to 99 have cells: the header and at most 99 rows reach the text. Texts
// longer than a 100-byte cell are cut to it, and the text has room for
// every cell full (at least 8192 bytes), so that no history grows too long
// to be read. A file written by a peer is taken up to that size too: it is
// only checked and parsed, and changes no history.
//
// Also the file stream the history files are read and written with, and the
// write buffer of the updater file.
#ifndef ORVANEV2I_MODELFILEACCESS_H
#define ORVANEV2I_MODELFILEACCESS_H

#include <stdint.h>

#include <new>
#include <string>

#include "OrvaneV2I/ModelHistoryDataList.h"
#include "V2IServer/module/V2iFileFstream.h"
#include "V2IServer/utility/V2iCsvFile.h"
#include "fsw/fsw.h"

namespace V2I {

class StringEntity {
public:
    static constexpr uint32_t elementSize() { return 100; }
    char text[100];
};

class LineEntity {
public:
    static constexpr uint32_t colNum() { return 200; }
    StringEntity cells[200];
};

class CsvEntity {
public:
    static constexpr uint32_t rowNum() { return 100; }
    uint32_t increment() { return ++refCount; }
    uint32_t decrement() { return refCount > 0 ? --refCount : 0; }
    kerr_t getEntityInfo(uint32_t& count, uint32_t& rows, uint32_t& columns, uint32_t& elementSize) const;

    uint32_t refCount;
    LineEntity lines[100];
};

class ModelFileAccess : public IV2iCsvFileAccess {
public:
    enum EFileType : uint32_t { FILE_SENSOR = 0, FILE_FAULT = 1, FILE_NONE = 2 };
    static constexpr uint32_t kLineNum = 257;
    static constexpr uint32_t kTextSize = 8192;
    static const char* const V2iModelSupportedFilePath[2];

    ModelFileAccess();
    ~ModelFileAccess() override;
    ModelFileAccess(const ModelFileAccess&) = delete;
    ModelFileAccess& operator=(const ModelFileAccess&) = delete;

    static IV2iCsvFileAccess* make() { return new (std::nothrow) ModelFileAccess(); }

    bool isVerifyCsvFilePath(const char* path) const override;
    EFileType findFilePath(const char* path) const;
    kerr_t createCsvFile(const char* path, uint32_t& size, bool forReading) override;
    kerr_t destroyCsvFile(const char* path) override;
    kerr_t destroyActiveCsvFile() override;
    kerr_t getActiveCsvFileInfo(const char*& text, uint32_t& size, bool& valid) override;
    kerr_t getActiveCsvFileData(const char*& text, uint32_t offset, uint32_t& size);
    kerr_t setActiveCsvFileData(const char* data, uint32_t size, uint32_t& written) override;
    kerr_t saveActiveCsvFile() override;

    kerr_t assignElementArea(V2iLineData*& lines, EFileType type);
    kerr_t getV2iHistoryTitle(V2iLineData& line, EFileType type);
    kerr_t getV2iHistoryData(V2iLineData& line, uint32_t row, EFileType type);
    kerr_t getV2iSensorHistoryData(V2iLineData& line, uint32_t row, uint32_t columns, uint32_t size);
    kerr_t getV2iFaultHistoryData(V2iLineData& line, uint32_t row, uint32_t columns, uint32_t size);
    kerr_t getV2iLineData(V2iLineData*& lines, EFileType type);
    static kerr_t getV2iCsvEntity(CsvEntity*& entity, EFileType type);
    static uint32_t incEntityRefCount(EFileType type);
    static uint32_t decEntityRefCount(EFileType type);
    static uint32_t getEntityRefCount(EFileType type);
    static kerr_t assignV2iLineElement(V2iLineData* lines, uint32_t rows, uint32_t columns, uint32_t size,
                                       CsvEntity* entity);

    uint32_t getV2iElementNum(EFileType type) const;
    // The text's room: 100 lines of the type's cells, full.
    uint32_t textCapacity(EFileType type) const;
    static uint32_t getV2iElementBuffSize(EFileType type);
    static uint32_t getV2iHistoryDataLineNum(EFileType type) { return type < FILE_NONE ? 256 : 0; }
    uint32_t getV2iCurrentLineNum(EFileType type) const;

    EFileType activeType() const { return m_activeType; }

    static CsvEntity m_sensorLineDataEntity;
    static CsvEntity m_faultLineDataEntity;

private:
    ModelHistoryDataList* m_list;
    HistoryData m_sensorData;
    HistoryData m_faultData;
    V2iLineData m_sensorLines[kLineNum];
    V2iLineData m_faultLines[kLineNum];
    EFileType m_activeType = FILE_NONE;
    // The table this object raised, read or written: lowered once when its
    // file goes, so that a written file does not freeze the texts.
    EFileType m_heldType = FILE_NONE;
    V2iCsvFile m_file;
};

// A file of the file-system wrapper as a small stream. Results: 0;
// 0x80000001 bad argument; 0x80000002 wrong state; 0x80000003 file-system
// failure. The output operators ignore failures.
class ModelFileStream {
public:
    enum : kerr_t {
        E_ARGUMENT = (kerr_t)0x80000001,
        E_STATE = (kerr_t)0x80000002,
        E_FILE = (kerr_t)0x80000003,
    };
    enum : uint32_t { FLAGS_READ = 1, FLAGS_WRITE = 66 };

    ModelFileStream() = default;
    virtual ~ModelFileStream();
    ModelFileStream(const ModelFileStream&) = delete;
    ModelFileStream& operator=(const ModelFileStream&) = delete;

    kerr_t open(const char* path, uint32_t flags);
    kerr_t close();
    kerr_t flush();
    kerr_t write(const char* data, uint32_t size);
    // count: the bytes read (the end of the file sets eof).
    kerr_t read(char* buffer, uint32_t size, uint32_t* count = nullptr);
    kerr_t seekp(uint32_t offset);
    kerr_t ignore(uint32_t count, int delimiter);
    void clear() { m_flags = 0; }
    bool eof() const { return (m_flags & FLAG_EOF) != 0; }
    bool is_open() const { return m_handle != FSW_NO_FILE; }
    bool good() const { return true; }
    bool bad() const { return false; }
    bool operator!() const { return false; }

    ModelFileStream& operator<<(const char* text);
    ModelFileStream& operator<<(const std::string& text);
    ModelFileStream& operator<<(uint32_t value);
    ModelFileStream& operator<<(int32_t value);

    static kerr_t fromFswError(kerr_t code) { return code < 0 ? E_FILE : 0; }

private:
    enum : uint32_t { FLAG_EOF = 1 };
    fsw_FileHandle m_handle = FSW_NO_FILE;
    uint32_t m_flags = 0;
};

// The write buffer of the updater file. Results 0 or 0x80000000.
class FileCache {
public:
    FileCache() = default;
    virtual ~FileCache() { delete[] m_buffer; }
    FileCache(const FileCache&) = delete;
    FileCache& operator=(const FileCache&) = delete;

    kerr_t reserve(uint32_t size);
    kerr_t put(const uint8_t* data, uint32_t size);
    bool isFull(uint32_t size) const;
    kerr_t clear();
    kerr_t purge();
    bool isAvailable() const { return m_buffer != nullptr; }
    const uint8_t* getBuffer() const { return m_buffer; }
    uint32_t getBufferSize() const { return m_capacity; }
    uint32_t getUsedSize() const { return m_buffer != nullptr ? (uint32_t)(m_writePos - m_buffer) : 0; }

private:
    uint8_t* m_buffer = nullptr;
    uint8_t* m_writePos = nullptr;
    uint32_t m_capacity = 0;
};

}  // namespace V2I

#endif
