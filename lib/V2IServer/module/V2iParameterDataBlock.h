// The values of one health parameter: a rows x columns array of one element
// type, with the origin code ("factor") and a change mark per element, and a
// held copy of every element so that a value arriving while the previous
// change is still unreported is kept until that change has been taken.
//
// The current plane is what readers see and carries the marks the store
// reports; set writes both planes, heldSet only the held one, and clearDirty
// promotes a pending held value once the current change has been taken.
// No lock of its own: the health store serialises every access.
#ifndef V2ISERVER_MODULE_V2IPARAMETERDATABLOCK_H
#define V2ISERVER_MODULE_V2IPARAMETERDATABLOCK_H

#include <stdint.h>

#include "klib/KVariant.h"

namespace V2I {

class V2iParameterDataBlock {
public:
    // 0, 1 and 2 equal the KVariant kinds of the same names.
    enum EType : uint32_t { TYPE_INT32 = 0, TYPE_UINT32 = 1, TYPE_STRING = 2, TYPE_NONE = 3 };

    // One pointer to a table of row pointers: rows of 32-bit values, or for
    // strings rows of text pointers into one buffer of fixed fields.
    struct DataBlock {
        void* rows = nullptr;
    };

    V2iParameterDataBlock() = default;
    // The source's type, shape and current values (into both planes);
    // factors and marks start at zero.
    V2iParameterDataBlock(const V2iParameterDataBlock& other);
    V2iParameterDataBlock& operator=(const V2iParameterDataBlock&) = delete;
    virtual ~V2iParameterDataBlock();

    // length: 4 for the integer types, the field size (terminator included)
    // for strings. 0x80000000 for a zero dimension, another type or no memory
    // (the block then stays unallocated).
    kerr_t allocate(EType type, uint32_t rows, uint32_t columns, uint32_t length);
    kerr_t deallocate();
    bool isValid() const { return m_type != TYPE_NONE; }
    EType getType() const { return m_type; }
    uint32_t getRows() const { return m_rows; }
    uint32_t getColumns() const { return m_columns; }
    uint32_t getLength() const { return m_length; }

    kerr_t set(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value);
    kerr_t heldSet(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value);
    // Both planes, current mark left clear: loading defaults.
    kerr_t init(uint8_t factor, uint32_t row, uint32_t column, const KVariant& value);
    kerr_t get(uint32_t row, uint32_t column, uint8_t& factor, KVariant& value) const;
    // The 32 bits of an integer element of the current plane; false for a
    // string block, an unallocated one or an index out of range.
    bool getWord(uint32_t row, uint32_t column, uint32_t& bits, uint8_t* factor = nullptr) const {
        if (m_type > TYPE_UINT32 || !inShape(row, column)) return false;
        bits = static_cast<uint32_t* const*>(m_current.rows)[row][column];
        if (factor) *factor = m_currentFactor[row][column];
        return true;
    }
    bool isChanged(uint32_t row, uint32_t column) const {
        return inShape(row, column) && m_currentDirty && m_currentDirty[row][column];
    }
    kerr_t clearDirty(uint32_t row, uint32_t column);

    // Row copies between the current plane and a flat buffer of row records
    // (width x elementSize bytes each). A short buffer stops after the last
    // whole row with 0x80000000; the rows copied are kept and counted.
    kerr_t importDataBlock(const uint8_t* source, uint32_t sourceLength, uint32_t& consumed, uint32_t firstRow,
                           uint32_t endRow, uint32_t firstColumn, uint32_t width, uint32_t elementSize);
    kerr_t exportDataBlock(uint8_t* destination, uint32_t destinationLength, uint32_t& written, uint32_t firstRow,
                           uint32_t endRow, uint32_t firstColumn, uint32_t width, uint32_t elementSize) const;

private:
    kerr_t setCore(DataBlock& block, uint8_t** factors, bool** marks, uint8_t factor, uint32_t row, uint32_t column,
                   const KVariant& value);
    kerr_t getCore(const DataBlock& block, uint8_t* const* factors, uint32_t row, uint32_t column, uint8_t& factor,
                   KVariant& value) const;
    kerr_t setInteger(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value);
    kerr_t setUInteger(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value);
    kerr_t setString(DataBlock& block, uint32_t row, uint32_t column, const KVariant& value);
    kerr_t importDataBlockCore(DataBlock& block, const uint8_t* source, uint32_t sourceLength, uint32_t& consumed,
                               uint32_t firstRow, uint32_t endRow, uint32_t firstColumn, uint32_t width,
                               uint32_t elementSize);
    bool inShape(uint32_t row, uint32_t column) const {
        return m_type != TYPE_NONE && row < m_rows && column < m_columns;
    }
    // Start of element (row, column) of a value plane: its 32-bit value or its text field.
    uint8_t* elementAt(const DataBlock& block, uint32_t row, uint32_t column) const;
    // Start of the whole contiguous value buffer of a plane.
    uint8_t* bufferOf(const DataBlock& block) const;

    static kerr_t allocateAsInteger(DataBlock& block, uint32_t rows, uint32_t columns);
    static kerr_t allocateAsUInteger(DataBlock& block, uint32_t rows, uint32_t columns);
    static kerr_t allocateAsString(DataBlock& block, uint32_t rows, uint32_t columns, uint32_t length);
    static kerr_t allocateFactor(uint8_t**& plane, uint32_t rows, uint32_t columns);
    static kerr_t allocateDirty(bool**& plane, uint32_t rows, uint32_t columns);
    static void deallocateBlock(DataBlock& block, EType type);
    static void deallocateFactor(uint8_t**& plane);
    static void deallocateDirty(bool**& plane);

    EType m_type = TYPE_NONE;
    DataBlock m_current;
    DataBlock m_held;
    uint32_t m_rows = 0;
    uint32_t m_columns = 0;
    uint32_t m_length = 0;
    uint8_t** m_currentFactor = nullptr;
    uint8_t** m_heldFactor = nullptr;
    bool** m_currentDirty = nullptr;
    bool** m_heldDirty = nullptr;
};

}  // namespace V2I

#endif
