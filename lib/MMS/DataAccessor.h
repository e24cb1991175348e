// Reading and patching parameters inside exported data, without a field.
//
// Exported data is either one root export ("MMS" header, tags, values) or a
// field dump ("MDF" header, then "MDR" root headers each followed by one root
// export). Anything that does not begin with a valid dump header is taken as
// one root export without a root name.
//
// The walk finds a node by its tags and computes its place in the export's
// data area. Tag numbers are converted to the host order while they are read;
// values are read and written in host order, so data of the other order is
// converted first (ExportDataAnalyzer::convertEndian). Nothing is read or
// written outside the sizes given: a node whose bytes do not lie inside the
// export's data area cannot be read or written.
#ifndef MMS_DATAACCESSOR_H
#define MMS_DATAACCESSOR_H

#include <stdint.h>

#include "MMS/CollectionTagInfo.h"
#include "klib/KVariant.h"
#include "klib/KVariantArray.h"
#include "klib/klib_status.h"

namespace MMS {

// How a write stores its value.
enum CATEGORY_SETTYPE : unsigned int {
    CATEGORY_SETTYPE_VALUE = 0,  // typed value
    CATEGORY_SETTYPE_FILL = 1,   // every byte of the element gets the value's low byte
    CATEGORY_SETTYPE_FLAG = 2,   // non-zero: all bytes 0xFF (a bit: set); zero: 0x00 (cleared)
};

// A located node: kind and its tag with numbers in host order.
struct T_NODE_TAGINFO {
    uint32_t kind;  // 0 collection, 1 parameter
    union {
        T_COLLECTION_TAG collection;
        T_PARAMETER_TAG parameter;
    } tag;
};

// Visitor of DataAccessor::peekData; an answer of true stops the walk.
class IPeekCommand {
public:
    virtual ~IPeekCommand() {}
    virtual bool ignoresCollections() = 0;
    virtual bool ignoresParameters() = 0;
    virtual bool visitCollection(const T_COLLECTION_TAG& tag) = 0;
    virtual bool visitParameter(const T_PARAMETER_TAG& tag) = 0;
};

// Every function takes the data and its size; a root name (at most 24
// characters, null for the first root) selects a root of a dump. Paths are
// node names separated by "/", optionally led by "/RootName/". Node indices
// number a collection's parameters first, then its child collections.
class DataAccessor {
public:
    // ------------------------------------------------------------ reading
    static kerr_t getPrm(KVariant* out, const unsigned char* data, unsigned int size, const char* rootName,
                         const char* path, unsigned int pathLength, const unsigned int* arrayIndices,
                         unsigned int indexCount);
    // Array indices may be null (all 0).
    static kerr_t getPrmFast(KVariant* out, const unsigned char* data, unsigned int size, const char* rootName,
                             const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels);
    static kerr_t getPrmArray(KVariantArray* out, const unsigned char* data, unsigned int size, const char* rootName,
                              const char* path, unsigned int pathLength, const unsigned int* first,
                              const unsigned int* last, unsigned int indexCount);
    static kerr_t getPrmArrayFast(KVariantArray* out, const unsigned char* data, unsigned int size,
                                  const char* rootName, const unsigned int* nodeIndices, const unsigned int* first,
                                  const unsigned int* last, unsigned int levels);
    // The type code of a parameter; a collection gives 0x80000007.
    static kerr_t getPrmType(unsigned int* out, const unsigned char* data, unsigned int size, const char* rootName,
                             const char* path, unsigned int pathLength);
    static kerr_t getPrmTypeFast(unsigned int* out, const unsigned char* data, unsigned int size,
                                 const char* rootName, const unsigned int* nodeIndices, unsigned int levels);
    // 0 collection, 1 parameter.
    static kerr_t getNodeCategory(unsigned char* out, const unsigned char* data, unsigned int size,
                                  const char* rootName, const char* path, unsigned int pathLength);
    static kerr_t getNodeCategoryFast(unsigned char* out, const unsigned char* data, unsigned int size,
                                      const char* rootName, const unsigned int* nodeIndices, unsigned int levels);
    static kerr_t getNodeArraySize(unsigned int* out, const unsigned char* data, unsigned int size,
                                   const char* rootName, const char* path, unsigned int pathLength);
    static kerr_t getNodeArraySizeFast(unsigned int* out, const unsigned char* data, unsigned int size,
                                       const char* rootName, const unsigned int* nodeIndices, unsigned int levels);

    // ------------------------------------------------------------ writing
    static kerr_t setPrm(const KVariant& value, unsigned char* data, unsigned int size, const char* rootName,
                         const char* path, unsigned int pathLength, const unsigned int* arrayIndices,
                         unsigned int indexCount, CATEGORY_SETTYPE setType);
    static kerr_t setPrmFast(const KVariant& value, unsigned char* data, unsigned int size, const char* rootName,
                             const unsigned int* nodeIndices, const unsigned int* arrayIndices, unsigned int levels,
                             CATEGORY_SETTYPE setType);
    // With repeat non-zero the array's first value goes to every element.
    static kerr_t setPrmArray(const KVariantArray& values, unsigned char* data, unsigned int size,
                              const char* rootName, const char* path, unsigned int pathLength,
                              const unsigned int* first, const unsigned int* last, unsigned int indexCount,
                              unsigned char repeat, CATEGORY_SETTYPE setType);
    static kerr_t setPrmArrayFast(const KVariantArray& values, unsigned char* data, unsigned int size,
                                  const char* rootName, const unsigned int* nodeIndices, const unsigned int* first,
                                  const unsigned int* last, unsigned int levels, unsigned char repeat,
                                  CATEGORY_SETTYPE setType);

    // ---------------------------------------------------------- root exports
    // The n-th root export; the name (24 bytes, not always terminated) is
    // null for data that is not a dump.
    static kerr_t getExportData(const unsigned char** exportOut, unsigned int* sizeOut, const char** nameOut,
                                const unsigned char* data, unsigned int size, unsigned int rootNumber);
    static kerr_t getExportData(unsigned char** exportOut, unsigned int* sizeOut, const char** nameOut,
                                unsigned char* data, unsigned int size, unsigned int rootNumber);
    static kerr_t searchExportData(const unsigned char** exportOut, unsigned int* sizeOut,
                                   const unsigned char* data, unsigned int size, const char* rootName);
    static kerr_t searchExportData(unsigned char** exportOut, unsigned int* sizeOut, unsigned char* data,
                                   unsigned int size, const char* rootName);
    // The start of the root's data area and its decoded root tag.
    static kerr_t getPrmArea(const unsigned char** area, T_COLLECTION_TAG* rootTag, const unsigned char* data,
                             unsigned int size, const char* rootName);
    static kerr_t getPrmArea(unsigned char** area, T_COLLECTION_TAG* rootTag, unsigned char* data,
                             unsigned int size, const char* rootName);
    // Of one root export: the decoded root tag, whether tags need swapping,
    // and the first tag after the root tag.
    static kerr_t prepareReadingCollection(const unsigned char** firstTag, T_COLLECTION_TAG* rootTag, bool* swap,
                                           const unsigned char* exported, unsigned int size);

    // ------------------------------------------------------------- tag walks
    static kerr_t peekData(const unsigned char* data, unsigned int size, IPeekCommand& command);
    static bool containsBitParameter(const unsigned char* data, unsigned int size);
    // Over all roots, each root's own "COL" tag included; outs may be null.
    static kerr_t countNodeTags(unsigned int* collections, unsigned int* parameters, const unsigned char* data,
                                unsigned int size);

    // ---------------------------------------------------------------- helpers
    static unsigned int fromImportPrmType(const T_PARAMETER_TAG& tag);
    // 0 when the tag name has exactly length characters equal to name's first ones.
    static kerr_t tagNameCmp(const char* name, const char* tagName, unsigned int length);
    // Odometer step, the last entry fastest; completion is 0x80000008.
    static kerr_t incrementVector(unsigned int* vector, const unsigned int* first, const unsigned int* last,
                                  unsigned int count);
};

class ExportDataAnalyzer {
public:
    // The header decoded (numbers in host order); flag 0 when the export has
    // the host's order, else the export's order (1 little, 2 big).
    static kerr_t readExportTagHeader(T_EXPORT_TAG* header, unsigned char* byteOrderFlag, const unsigned char* bytes,
                                      unsigned int size);
    // Converts one root export in place to the other byte order.
    static kerr_t convertEndian(unsigned char* exported, unsigned int size);
};

}  // namespace MMS

#endif
