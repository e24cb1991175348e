// An in-memory CSV document of the health histories: lines of cell pointers
// and a text buffer of fixed capacity that the lines are serialised into
// (cells joined by ",", lines ended by a newline) or parsed from. There is
// no quoting: a cell holding "," or a newline changes the lines when parsed
// again. Cell pointers handed in are stored, never copied; parsing makes
// cells of its own (at most 127 characters each) that the document owns.
// No lock: its users run in the health report thread.
#ifndef V2ISERVER_UTILITY_V2ICSVFILE_H
#define V2ISERVER_UTILITY_V2ICSVFILE_H

#include <stdint.h>

#include <memory>
#include <vector>

#include "klib/klib_status.h"

namespace V2I {

// One line handed to or taken from a document: at most 256 cells.
struct V2iLineData {
    static constexpr uint32_t kCellNum = 256;
    const char* cells[kCellNum] = {};
    const char*& operator[](uint32_t i) { return cells[i]; }
    const char* operator[](uint32_t i) const { return cells[i]; }
};

class V2iCsvFile {
public:
    static constexpr uint32_t kParsedCellSize = 128;

    V2iCsvFile() = default;
    virtual ~V2iCsvFile();
    V2iCsvFile(const V2iCsvFile&) = delete;
    V2iCsvFile& operator=(const V2iCsvFile&) = delete;

    // forReading: the text will be produced by serialize (length 0);
    // otherwise it is written in through setArea and parsed (length the
    // capacity). 0x80000000 when already created or out of memory.
    kerr_t create(const char* name, uint32_t capacity, bool forReading);
    kerr_t destroy();
    kerr_t getInfo(const char*& text, uint32_t& length, bool& forReading) const;
    kerr_t getArea(const char*& text, uint32_t offset, uint32_t& size) const;
    kerr_t setArea(const char* data, uint32_t offset, uint32_t& size);
    kerr_t serialize();
    kerr_t deserialize();
    // The first count cells of the line appended to the text alone.
    kerr_t addFileLine(const V2iLineData& line, uint32_t count);

    uint32_t getLineNum() const { return (uint32_t)m_lines.size(); }
    uint32_t addEmptyLine(uint32_t count);
    uint32_t addLine(const V2iLineData& line, uint32_t count);
    kerr_t insertLine(uint32_t row, const V2iLineData& line, uint32_t count);
    kerr_t setLine(uint32_t row, const V2iLineData& line);
    kerr_t getLine(uint32_t row, V2iLineData& line) const;
    kerr_t deleteLine(uint32_t row);
    kerr_t deleteAllLine();
    uint32_t getElementNum(uint32_t row) const;
    uint32_t addElement(uint32_t row, const char* text);
    kerr_t insertElement(uint32_t row, uint32_t column, const char* text);
    kerr_t setElement(uint32_t row, uint32_t column, const char* text);
    kerr_t deleteElement(uint32_t row, uint32_t column);
    kerr_t getElement(uint32_t row, uint32_t column, const char*& text) const;

private:
    typedef std::vector<const char*> Line;
    typedef std::vector<std::unique_ptr<char[]>> ParsedCells;

    kerr_t appendLineText(const Line& cells);
    kerr_t convertFileLine(const char* text, uint32_t length, uint32_t cellCount);

    bool m_created = false;
    bool m_forReading = false;
    const char* m_name = nullptr;
    std::unique_ptr<char[]> m_text;
    uint32_t m_capacity = 0;
    uint32_t m_length = 0;
    std::vector<Line> m_lines;
    std::vector<ParsedCells> m_parsedCells;
};

}  // namespace V2I

#endif
