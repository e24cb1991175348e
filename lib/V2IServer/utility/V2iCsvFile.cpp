/*
 * Holds a table of cell pointers and a bounded text, and converts one into the other. Rows become
 * text through appendLineText, which continues at m_length; text becomes rows through deserialize,
 * which finds the line ends and hands each line to convertFileLine. m_lines and m_parsedCells keep
 * one entry per row at the same index, so whatever adds or removes a row does it in both. The
 * second owns the parsed text, while cells handed in must outlive their use here. Rows can be
 * edited without create, but the text exists only after it.
 */
#include "V2IServer/utility/V2iCsvFile.h"

#include <string.h>

#include <new>

namespace V2I {

namespace {

constexpr kerr_t kCsvFail = (kerr_t)0x80000000;

uint32_t boundedCells(uint32_t count) { return count < V2iLineData::kCellNum ? count : V2iLineData::kCellNum; }

}  // namespace

V2iCsvFile::~V2iCsvFile() { (void)deleteAllLine(); }

kerr_t V2iCsvFile::create(const char* name, uint32_t capacity, bool forReading) {
    if (m_created) return kCsvFail;
    // Rows may have been added before create; they are dropped here, even if the allocation below
    // then fails.
    if (!m_lines.empty()) (void)deleteAllLine();
    std::unique_ptr<char[]> text(new (std::nothrow) char[capacity == 0 ? 1 : capacity]);
    if (!text) return kCsvFail;
    m_text = std::move(text);
    m_name = name;
    m_capacity = capacity;
    // A text to be written in counts as full from the start, because setArea accepts nothing
    // beyond m_length.
    m_length = forReading ? 0 : capacity;
    m_forReading = forReading;
    m_created = true;
    return 0;
}

kerr_t V2iCsvFile::destroy() {
    if (!m_created || !m_text) return kCsvFail;
    m_created = false;
    m_forReading = false;
    m_name = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_text.reset();
    (void)deleteAllLine();
    return 0;
}

kerr_t V2iCsvFile::getInfo(const char*& text, uint32_t& length, bool& forReading) const {
    if (!m_created) return kCsvFail;
    text = m_text.get();
    length = m_length;
    forReading = m_forReading;
    return 0;
}

kerr_t V2iCsvFile::getArea(const char*& text, uint32_t offset, uint32_t& size) const {
    if (!m_created || offset > m_length) return kCsvFail;
    // The offset check above keeps this subtraction from wrapping. With length 100, offset 90 and
    // size 20 the caller gets size 10; an offset of 100 succeeds with size 0.
    if (size > m_length - offset) size = m_length - offset;
    text = m_text.get() + offset;
    return 0;
}

kerr_t V2iCsvFile::setArea(const char* data, uint32_t offset, uint32_t& size) {
    if (!m_created || m_forReading || offset > m_length) return kCsvFail;
    if (size > m_length - offset) size = m_length - offset;
    if (size > 0) {
        if (data == nullptr) return kCsvFail;
        memcpy(m_text.get() + offset, data, size);
    }
    return 0;
}

// Succeeds even when the line was cut. With capacity 4, the cells "ab" and "c" give "ab,c" without
// a newline and answer 0; only the next append finds the text full and fails.
kerr_t V2iCsvFile::appendLineText(const Line& cells) {
    if (!m_created || m_length >= m_capacity) return kCsvFail;
    const uint32_t count = (uint32_t)cells.size();
    for (uint32_t i = 0; i < count && m_length < m_capacity; ++i) {
        const char* cell = cells[i];
        if (cell == nullptr) continue;
        // A cell longer than the room left is cut at the capacity.
        const size_t length = strlen(cell);
        const uint32_t room = m_capacity - m_length;
        const uint32_t n = length < room ? (uint32_t)length : room;
        memcpy(m_text.get() + m_length, cell, n);
        m_length += n;
        if (m_length < m_capacity) m_text[m_length++] = i + 1 < count ? ',' : '\n';
    }
    return 0;
}

// Stops at the first line that finds no room; the lines before it stay in the text. The text is
// not emptied first, so a second call appends the rows again.
kerr_t V2iCsvFile::serialize() {
    kerr_t r = 0;
    for (const Line& line : m_lines) {
        r = appendLineText(line);
        if (r != 0) return r;
    }
    return r;
}

kerr_t V2iCsvFile::addFileLine(const V2iLineData& line, uint32_t count) {
    const uint32_t n = boundedCells(count);
    return appendLineText(Line(line.cells, line.cells + n));
}

// Cuts a cell at each "," and at the closing newline, which length must include. "a,bb" plus
// newline has length 5: the cell "a" ends at i = 1, start becomes 2, and "bb" ends at i = 4.
kerr_t V2iCsvFile::convertFileLine(const char* text, uint32_t length, uint32_t cellCount) {
    // A line of more cells than a V2iLineData holds keeps only those.
    kerr_t r = cellCount > V2iLineData::kCellNum ? kCsvFail : 0;
    m_lines.emplace_back();
    m_parsedCells.emplace_back();
    Line& line = m_lines.back();
    ParsedCells& owned = m_parsedCells.back();
    uint32_t start = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (text[i] != ',' && text[i] != '\n') continue;
        if (line.size() < V2iLineData::kCellNum) {
            std::unique_ptr<char[]> cell(new (std::nothrow) char[kParsedCellSize]);
            if (!cell) {
                r = kCsvFail;
                // The null cell holds the column, so the cells behind it keep their positions.
                line.push_back(nullptr);
            } else {
                memset(cell.get(), 0, kParsedCellSize);
                // One byte less than the buffer is copied at most, so the zero fill always leaves
                // a terminator.
                const uint32_t n = i - start < kParsedCellSize - 1 ? i - start : kParsedCellSize - 1;
                memcpy(cell.get(), text + start, n);
                // The pointer is stored before the move, which empties cell. The characters stay
                // at their address when either vector grows, so the pointer remains good as long
                // as the row's ParsedCells live.
                line.push_back(cell.get());
                owned.push_back(std::move(cell));
            }
        }
        start = i + 1;
    }
    return r;
}

kerr_t V2iCsvFile::deserialize() {
    (void)deleteAllLine();
    if (!m_created) return kCsvFail;
    kerr_t r = 0;
    uint32_t lineStart = 0, commas = 0;
    for (uint32_t i = 0; i < m_length; ++i) {
        const char c = m_text[i];
        if (c == ',') {
            ++commas;
        } else if (c == '\n') {
            // The length takes in the newline at i, and n commas make n + 1 cells.
            r = convertFileLine(m_text.get() + lineStart, i + 1 - lineStart, commas + 1);
            lineStart = i + 1;
            commas = 0;
        }
    }
    return r;
}

// Answers the new number of lines, so the added row is at the result minus 1. The cells start null
// and are filled through setElement or setLine.
uint32_t V2iCsvFile::addEmptyLine(uint32_t count) {
    m_lines.emplace_back(count, nullptr);
    m_parsedCells.emplace_back();
    return getLineNum();
}

uint32_t V2iCsvFile::addLine(const V2iLineData& line, uint32_t count) {
    m_lines.emplace_back(line.cells, line.cells + boundedCells(count));
    m_parsedCells.emplace_back();
    return getLineNum();
}

kerr_t V2iCsvFile::insertLine(uint32_t row, const V2iLineData& line, uint32_t count) {
    // The row must exist already; adding behind the last one is addLine's work.
    if (row >= m_lines.size()) return kCsvFail;
    m_lines.insert(m_lines.begin() + row, Line(line.cells, line.cells + boundedCells(count)));
    m_parsedCells.insert(m_parsedCells.begin() + row, ParsedCells());
    return 0;
}

// Replaces cells the row already has and never changes its width.
kerr_t V2iCsvFile::setLine(uint32_t row, const V2iLineData& line) {
    if (row >= m_lines.size()) return kCsvFail;
    Line& cells = m_lines[row];
    for (uint32_t i = 0; i < cells.size() && i < V2iLineData::kCellNum; ++i) cells[i] = line.cells[i];
    return 0;
}

kerr_t V2iCsvFile::getLine(uint32_t row, V2iLineData& line) const {
    if (row >= m_lines.size()) return kCsvFail;
    const Line& cells = m_lines[row];
    // Entries of the caller's line beyond the row's width keep what they held.
    for (uint32_t i = 0; i < cells.size() && i < V2iLineData::kCellNum; ++i) line.cells[i] = cells[i];
    return 0;
}

kerr_t V2iCsvFile::deleteLine(uint32_t row) {
    if (row >= m_lines.size()) return kCsvFail;
    m_lines.erase(m_lines.begin() + row);
    // Frees the row's parsed text, so pointers taken from it by getLine or getElement end here.
    m_parsedCells.erase(m_parsedCells.begin() + row);
    return 0;
}

kerr_t V2iCsvFile::deleteAllLine() {
    m_lines.clear();
    m_parsedCells.clear();
    return 0;
}

uint32_t V2iCsvFile::getElementNum(uint32_t row) const {
    return row < m_lines.size() ? (uint32_t)m_lines[row].size() : 0;
}

uint32_t V2iCsvFile::addElement(uint32_t row, const char* text) {
    if (row >= m_lines.size()) return 0;
    m_lines[row].push_back(text);
    // The result is the column of the new cell. A missing row also answers 0, so the caller has to
    // know that the row exists.
    return (uint32_t)m_lines[row].size() - 1;
}

kerr_t V2iCsvFile::insertElement(uint32_t row, uint32_t column, const char* text) {
    if (row >= m_lines.size() || column >= m_lines[row].size()) return kCsvFail;
    m_lines[row].insert(m_lines[row].begin() + column, text);
    return 0;
}

kerr_t V2iCsvFile::setElement(uint32_t row, uint32_t column, const char* text) {
    if (row >= m_lines.size() || column >= m_lines[row].size()) return kCsvFail;
    // Only the pointer changes. A parsed text it replaces stays owned by the row until the row is
    // deleted, since m_parsedCells is not matched by column.
    m_lines[row][column] = text;
    return 0;
}

kerr_t V2iCsvFile::deleteElement(uint32_t row, uint32_t column) {
    if (row >= m_lines.size() || column >= m_lines[row].size()) return kCsvFail;
    m_lines[row].erase(m_lines[row].begin() + column);
    return 0;
}

kerr_t V2iCsvFile::getElement(uint32_t row, uint32_t column, const char*& text) const {
    if (row >= m_lines.size() || column >= m_lines[row].size()) return kCsvFail;
    text = m_lines[row][column];
    return 0;
}

}  // namespace V2I
