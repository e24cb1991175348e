// Creating, editing and merging recall filters.
//
// A filter is exported data of a field (one root export or a dump) whose
// data area holds one flag per element instead of a value: all bytes 0xFF
// (set) or 0x00 (clear) for a byte-sized parameter element, one bit for a bit
// parameter element; a collection element's flag is every byte of it. An
// import protects the elements whose flags are set.
#ifndef MMS_FILTERDATAMODIFIER_H
#define MMS_FILTERDATAMODIFIER_H

#include "klib/klib_status.h"

namespace MMS {

// How mergeFilters combines the data areas of two roots of equal structure.
class IFilterMergeCommand {
public:
    virtual ~IFilterMergeCommand() {}
    virtual kerr_t combine(unsigned char* destination, const unsigned char* source, unsigned int length) const = 0;
};

// Results are those of the data accessor's writes; a null root name means the
// first root.
class FilterDataModifier {
public:
    static kerr_t allSet(unsigned char* filter, unsigned int size, const char* rootName = nullptr);
    static kerr_t allClear(unsigned char* filter, unsigned int size, const char* rootName = nullptr);
    static kerr_t set(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                      const unsigned int* arrayIndices, unsigned int indexCount, const char* rootName = nullptr);
    static kerr_t clear(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                        const unsigned int* arrayIndices, unsigned int indexCount, const char* rootName = nullptr);
    static kerr_t setFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                          const unsigned int* arrayIndices, unsigned int levels, const char* rootName = nullptr);
    static kerr_t clearFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                            const unsigned int* arrayIndices, unsigned int levels, const char* rootName = nullptr);
    static kerr_t setArray(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                           const unsigned int* first, const unsigned int* last, unsigned int indexCount,
                           const char* rootName = nullptr);
    static kerr_t clearArray(unsigned char* filter, unsigned int size, const char* path, unsigned int pathLength,
                             const unsigned int* first, const unsigned int* last, unsigned int indexCount,
                             const char* rootName = nullptr);
    static kerr_t setArrayFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                               const unsigned int* first, const unsigned int* last, unsigned int levels,
                               const char* rootName = nullptr);
    static kerr_t clearArrayFast(unsigned char* filter, unsigned int size, const unsigned int* nodeIndices,
                                 const unsigned int* first, const unsigned int* last, unsigned int levels,
                                 const char* rootName = nullptr);

    // Root by root, each destination root with the source root of its name.
    // Never negative: 0 when every root merged, 0x100 when a root's structure
    // differed, 0x200 when the source lacked a root; such roots stay as they were.
    static kerr_t orFilters(unsigned char* destination, unsigned int destinationSize, const unsigned char* source,
                            unsigned int sourceSize);
    // Byte-wise sums modulo 256.
    static kerr_t addFilters(unsigned char* destination, unsigned int destinationSize, const unsigned char* source,
                             unsigned int sourceSize);
    static kerr_t mergeFilters(unsigned char* destination, unsigned int destinationSize, const unsigned char* source,
                               unsigned int sourceSize, const IFilterMergeCommand& command);
};

}  // namespace MMS

#endif
