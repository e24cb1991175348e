#include "V2IServer/module/V2iParameterDataBlock.h"

#include <string.h>

#include <new>

#include "klib/klib_cfg.h"
#include "klib/klib_string.h"

namespace V2I {

namespace {

constexpr kerr_t kBlockFail = (kerr_t)0x80000000;
constexpr kerr_t kBlockChanged = 1;

// rows x columns (x length) in 32 bits; false when the product wraps.
bool blockProduct(uint32_t& out, uint32_t a, uint32_t b) {
    const uint64_t p = (uint64_t)a * b;
    if (p > 0xFFFFFFFFu) return false;
    out = (uint32_t)p;
    return true;
}

}  // namespace

V2iParameterDataBlock::V2iParameterDataBlock(const V2iParameterDataBlock& other) {
    if (!other.isValid()) return;
    if (KLIB_FAILED(allocate(other.m_type, other.m_rows, other.m_columns, other.m_length))) return;
    const uint32_t size = m_rows * m_columns * m_length;
    uint32_t consumed = 0;
    const uint8_t* source = other.bufferOf(other.m_current);
    (void)importDataBlockCore(m_current, source, size, consumed, 0, m_rows, 0, m_columns, m_length);
    (void)importDataBlockCore(m_held, source, size, consumed, 0, m_rows, 0, m_columns, m_length);
}

V2iParameterDataBlock::~V2iParameterDataBlock() { (void)deallocate(); }

kerr_t V2iParameterDataBlock::allocateAsInteger(DataBlock& block, uint32_t rows, uint32_t columns) {
    uint32_t count = 0;
    if (!blockProduct(count, rows, columns)) return kBlockFail;
    uint32_t** table = new (std::nothrow) uint32_t*[rows];
    uint32_t* buffer = new (std::nothrow) uint32_t[count]();
    if (!table || !buffer) {
        delete[] table;
        delete[] buffer;
        return kBlockFail;
    }
    for (uint32_t r = 0; r < rows; ++r) table[r] = buffer + (size_t)r * columns;
    block.rows = table;
    return 0;
}

kerr_t V2iParameterDataBlock::allocateAsUInteger(DataBlock& block, uint32_t rows, uint32_t columns) {
    return allocateAsInteger(block, rows, columns);
}

kerr_t V2iParameterDataBlock::allocateAsString(DataBlock& block, uint32_t rows, uint32_t columns, uint32_t length) {
    uint32_t count = 0, bytes = 0;
    if (!blockProduct(count, rows, columns) || !blockProduct(bytes, count, length)) return kBlockFail;
    char*** table = new (std::nothrow) char**[rows];
    char** texts = new (std::nothrow) char*[count];
    char* buffer = new (std::nothrow) char[bytes]();
    if (!table || !texts || !buffer) {
        delete[] table;
        delete[] texts;
        delete[] buffer;
        return kBlockFail;
    }
    for (uint32_t k = 0; k < count; ++k) texts[k] = buffer + (size_t)k * length;
    for (uint32_t r = 0; r < rows; ++r) table[r] = texts + (size_t)r * columns;
    block.rows = table;
    return 0;
}

kerr_t V2iParameterDataBlock::allocateFactor(uint8_t**& plane, uint32_t rows, uint32_t columns) {
    uint32_t count = 0;
    if (!blockProduct(count, rows, columns)) return kBlockFail;
    uint8_t** table = new (std::nothrow) uint8_t*[rows];
    uint8_t* buffer = new (std::nothrow) uint8_t[count]();
    if (!table || !buffer) {
        delete[] table;
        delete[] buffer;
        return kBlockFail;
    }
    for (uint32_t r = 0; r < rows; ++r) table[r] = buffer + (size_t)r * columns;
    plane = table;
    return 0;
}

kerr_t V2iParameterDataBlock::allocateDirty(bool**& plane, uint32_t rows, uint32_t columns) {
    uint32_t count = 0;
    if (!blockProduct(count, rows, columns)) return kBlockFail;
    bool** table = new (std::nothrow) bool*[rows];
    bool* buffer = new (std::nothrow) bool[count]();
    if (!table || !buffer) {
        delete[] table;
        delete[] buffer;
        return kBlockFail;
    }
    for (uint32_t r = 0; r < rows; ++r) table[r] = buffer + (size_t)r * columns;
    plane = table;
    return 0;
}

void V2iParameterDataBlock::deallocateBlock(DataBlock& block, EType type) {
    if (!block.rows) return;
    if (type == TYPE_STRING) {
        char*** table = static_cast<char***>(block.rows);
        delete[] table[0][0];
        delete[] table[0];
        delete[] table;
    } else {
        uint32_t** table = static_cast<uint32_t**>(block.rows);
        delete[] table[0];
        delete[] table;
    }
    block.rows = nullptr;
}

void V2iParameterDataBlock::deallocateFactor(uint8_t**& plane) {
    if (!plane) return;
    delete[] plane[0];
    delete[] plane;
    plane = nullptr;
}

void V2iParameterDataBlock::deallocateDirty(bool**& plane) {
    if (!plane) return;
    delete[] plane[0];
    delete[] plane;
    plane = nullptr;
}

kerr_t V2iParameterDataBlock::allocate(EType type, uint32_t rows, uint32_t columns, uint32_t length) {
    if (rows == 0 || columns == 0 || length == 0) return kBlockFail;
    if (isValid()) (void)deallocate();
    kerr_t r = 0;
    switch (type) {
        case TYPE_INT32:
            r = allocateAsInteger(m_current, rows, columns);
            if (r == 0) r = allocateAsInteger(m_held, rows, columns);
            break;
        case TYPE_UINT32:
            r = allocateAsUInteger(m_current, rows, columns);
            if (r == 0) r = allocateAsUInteger(m_held, rows, columns);
            break;
        case TYPE_STRING:
            r = allocateAsString(m_current, rows, columns, length);
            if (r == 0) r = allocateAsString(m_held, rows, columns, length);
            break;
        default:
            r = kBlockFail;
            break;
    }
    if (r == 0) r = allocateFactor(m_currentFactor, rows, columns);
    if (r == 0) r = allocateFactor(m_heldFactor, rows, columns);
    if (r == 0) r = allocateDirty(m_currentDirty, rows, columns);
    if (r == 0) r = allocateDirty(m_heldDirty, rows, columns);
    if (r != 0) {
        K_DBGBRK();
        // The planes built so far were made for `type`; release them as such.
        m_type = type;
        (void)deallocate();
        return kBlockFail;
    }
    m_type = type;
    m_rows = rows;
    m_columns = columns;
    m_length = length;
    return 0;
}

kerr_t V2iParameterDataBlock::deallocate() {
    deallocateBlock(m_current, m_type);
    deallocateBlock(m_held, m_type);
    deallocateFactor(m_currentFactor);
    deallocateFactor(m_heldFactor);
    deallocateDirty(m_currentDirty);
    deallocateDirty(m_heldDirty);
    m_type = TYPE_NONE;
    m_rows = m_columns = m_length = 0;
    return 0;
}

uint8_t* V2iParameterDataBlock::elementAt(const DataBlock& block, uint32_t row, uint32_t column) const {
    if (m_type == TYPE_STRING) return reinterpret_cast<uint8_t*>(static_cast<char***>(block.rows)[row][column]);
    return reinterpret_cast<uint8_t*>(static_cast<uint32_t**>(block.rows)[row] + column);
}

uint8_t* V2iParameterDataBlock::bufferOf(const DataBlock& block) const { return elementAt(block, 0, 0); }

// Both integer kinds take the 32 bits of a kind 0 or 1 value as they are,
// so the two element types share one store.
namespace {

inline kerr_t storeWord(uint32_t* slot, const KVariant& value) {
    const int kind = value.getType();
    if (kind != V2iParameterDataBlock::TYPE_INT32 && kind != V2iParameterDataBlock::TYPE_UINT32) return kBlockFail;
    const uint32_t v = value.toUInt32();
    if (*slot == v) return 0;
    *slot = v;
    return kBlockChanged;
}

}  // namespace

kerr_t V2iParameterDataBlock::setInteger(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value) {
    return storeWord(static_cast<uint32_t**>(block.rows)[row] + column, value);
}

kerr_t V2iParameterDataBlock::setUInteger(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value) {
    return storeWord(static_cast<uint32_t**>(block.rows)[row] + column, value);
}

kerr_t V2iParameterDataBlock::setString(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value) {
    if (value.getType() != TYPE_STRING) return kBlockFail;
    bool ok = false;
    const char* text = value.toString(&ok);
    if (!ok || !text) return kBlockFail;
    char* field = reinterpret_cast<char*>(elementAt(block, row, column));
    // Over the whole field length: a text cut to length - 1 characters
    // compares unequal with its uncut form, so writing it again is a change.
    if (strncmp(field, text, m_length) == 0) return 0;
    (void)klib_memset(field, 0, m_length);
    const uint32_t textLength = klib_strlen(text, 0xFFFFFFFFu);
    const uint32_t bound = textLength + 1 < m_length ? textLength + 1 : m_length;
    (void)klib_strcpy(field, bound, text);
    return kBlockChanged;
}

kerr_t V2iParameterDataBlock::setCore(DataBlock& block, uint8_t** factors, bool** marks, uint8_t factor, uint32_t row,
                                      uint32_t column, const KVariant& value) {
    if (!inShape(row, column) || !value.isValid() || !block.rows || !factors) return kBlockFail;
    kerr_t r = kBlockFail;
    switch (m_type) {
        case TYPE_INT32: r = setInteger(block, row, column, value); break;
        case TYPE_UINT32: r = setUInteger(block, row, column, value); break;
        case TYPE_STRING: r = setString(block, row, column, value); break;
        default: break;
    }
    if (KLIB_FAILED(r)) return kBlockFail;
    factors[row][column] = factor;
    if (marks && r == kBlockChanged) marks[row][column] = true;
    return 0;
}

kerr_t V2iParameterDataBlock::getCore(const DataBlock& block, uint8_t* const* factors, uint32_t row, uint32_t column,
                                      uint8_t& factor, KVariant& value) const {
    if (!inShape(row, column) || !block.rows || !factors) return kBlockFail;
    const uint8_t* element = elementAt(block, row, column);
    switch (m_type) {
        case TYPE_INT32: (void)value.setInt32(*reinterpret_cast<const int32_t*>(element)); break;
        case TYPE_UINT32: (void)value.setUInt32(*reinterpret_cast<const uint32_t*>(element)); break;
        case TYPE_STRING: (void)value.setString(reinterpret_cast<const char*>(element), m_length); break;
        default: return kBlockFail;
    }
    factor = factors[row][column];
    return 0;
}

kerr_t V2iParameterDataBlock::set(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value) {
    const int kind = value.getType();
    if (m_type <= TYPE_UINT32 && (kind == TYPE_INT32 || kind == TYPE_UINT32) && inShape(row, column)) {
        // Both planes of an integer element in one pass: the common write.
        const uint32_t v = value.toUInt32();
        static_cast<uint32_t**>(m_held.rows)[row][column] = v;
        m_heldFactor[row][column] = factor;
        uint32_t& current = static_cast<uint32_t**>(m_current.rows)[row][column];
        if (current != v) {
            current = v;
            m_currentDirty[row][column] = true;
        }
        m_currentFactor[row][column] = factor;
        return 0;
    }
    (void)setCore(m_held, m_heldFactor, nullptr, factor, row, column, value);
    return setCore(m_current, m_currentFactor, m_currentDirty, factor, row, column, value);
}

kerr_t V2iParameterDataBlock::heldSet(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value) {
    const int kind = value.getType();
    if (m_type <= TYPE_UINT32 && (kind == TYPE_INT32 || kind == TYPE_UINT32) && inShape(row, column)) {
        const uint32_t v = value.toUInt32();
        uint32_t& held = static_cast<uint32_t**>(m_held.rows)[row][column];
        if (held != v) {
            held = v;
            m_heldDirty[row][column] = true;
        }
        m_heldFactor[row][column] = factor;
        return 0;
    }
    return setCore(m_held, m_heldFactor, m_heldDirty, factor, row, column, value);
}

kerr_t V2iParameterDataBlock::init(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value) {
    const kerr_t r = set(factor, row, column, value);
    if (r == 0) m_currentDirty[row][column] = false;
    return r;
}

kerr_t V2iParameterDataBlock::get(uint32_t row, uint32_t column, uint8_t& factor, KVariant& value) const {
    return getCore(m_current, m_currentFactor, row, column, factor, value);
}

kerr_t V2iParameterDataBlock::clearDirty(uint32_t row, uint32_t column) {
    if (!inShape(row, column) || !m_currentDirty || !m_heldDirty) return kBlockFail;
    if (!m_currentDirty[row][column]) return 0;
    m_currentDirty[row][column] = false;
    if (!m_heldDirty[row][column]) return 0;
    m_heldDirty[row][column] = false;
    uint8_t factor = 0;
    KVariant held;
    if (getCore(m_held, m_heldFactor, row, column, factor, held) == 0)
        (void)setCore(m_current, m_currentFactor, m_currentDirty, factor, row, column, held);
    return 0;
}

namespace {

// Shared checks of a row copy; true when the request may go on.
bool rowCopyAllowed(const void* buffer, uint32_t length, uint32_t rows, uint32_t columns, uint32_t firstRow,
                    uint32_t endRow, uint32_t firstColumn, uint32_t width) {
    if (!buffer || length == 0) return false;
    if (firstRow >= rows || width > columns || endRow > rows || firstColumn >= columns) return false;
    // Columns past the last one would run into the next row or off the buffer.
    return firstColumn + width <= columns;
}

}  // namespace

kerr_t V2iParameterDataBlock::importDataBlockCore(DataBlock& block, const uint8_t* source, uint32_t sourceLength,
                                                  uint32_t& consumed, uint32_t firstRow, uint32_t endRow,
                                                  uint32_t firstColumn, uint32_t width, uint32_t elementSize) {
    consumed = 0;
    if (!isValid() || !block.rows ||
        !rowCopyAllowed(source, sourceLength, m_rows, m_columns, firstRow, endRow, firstColumn, width))
        return kBlockFail;
    if (firstRow == 0 && firstColumn == 0 && endRow == m_rows && width == m_columns && elementSize == m_length) {
        const uint64_t whole = (uint64_t)elementSize * width * endRow;
        if (whole > sourceLength) return kBlockFail;
        (void)klib_memcpy(bufferOf(block), source, (uint32_t)whole);
        consumed = (uint32_t)whole;
        return 0;
    }
    if (firstRow >= endRow) return 0;
    const uint64_t record = (uint64_t)width * elementSize;
    const uint64_t copy = (uint64_t)width * (m_length < elementSize ? m_length : elementSize);
    uint64_t position = 0;
    for (uint32_t row = firstRow; row < endRow; ++row) {
        if (position > sourceLength || sourceLength - position < copy) return kBlockFail;
        (void)klib_memcpy(elementAt(block, row, firstColumn), source + position, (uint32_t)copy);
        position += record;
        consumed = (uint32_t)(consumed + record);
    }
    return 0;
}

kerr_t V2iParameterDataBlock::importDataBlock(const uint8_t* source, uint32_t sourceLength, uint32_t& consumed,
                                              uint32_t firstRow, uint32_t endRow, uint32_t firstColumn,
                                              uint32_t width, uint32_t elementSize) {
    return importDataBlockCore(m_current, source, sourceLength, consumed, firstRow, endRow, firstColumn, width,
                               elementSize);
}

kerr_t V2iParameterDataBlock::exportDataBlock(uint8_t* destination, uint32_t destinationLength, uint32_t& written,
                                              uint32_t firstRow, uint32_t endRow, uint32_t firstColumn,
                                              uint32_t width, uint32_t elementSize) const {
    written = 0;
    if (!isValid() || !m_current.rows ||
        !rowCopyAllowed(destination, destinationLength, m_rows, m_columns, firstRow, endRow, firstColumn, width))
        return kBlockFail;
    if (firstRow == 0 && firstColumn == 0 && endRow == m_rows && width == m_columns && elementSize == m_length) {
        const uint64_t whole = (uint64_t)elementSize * width * endRow;
        if (whole > destinationLength) return kBlockFail;
        (void)klib_memcpy(destination, bufferOf(m_current), (uint32_t)whole);
        written = (uint32_t)whole;
        return 0;
    }
    if (firstRow >= endRow) return 0;
    const uint64_t record = (uint64_t)width * elementSize;
    const uint64_t copy = (uint64_t)width * (m_length < elementSize ? m_length : elementSize);
    uint64_t position = 0;
    for (uint32_t row = firstRow; row < endRow; ++row) {
        if (position > destinationLength || destinationLength - position < copy) return kBlockFail;
        (void)klib_memcpy(destination + position, elementAt(m_current, row, firstColumn), (uint32_t)copy);
        position += record;
        written = (uint32_t)(written + record);
    }
    return 0;
}

}  // namespace V2I
