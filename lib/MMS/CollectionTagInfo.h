// The export header and the "COL"/"PR" tags that describe a root's tree.
//
// An export carries the tags of the structure it was taken from, so that an
// importer can match it node by node against its own, and the MD5 of those
// tags, so that an importer of exactly the same structure can skip matching.
// All numbers of tags and header are unsigned and in the export's byte order;
// names are never converted. Tags are read through copies, never in place,
// because export data may sit at any address.
#ifndef MMS_COLLECTIONTAGINFO_H
#define MMS_COLLECTIONTAGINFO_H

#include <stdint.h>
#include <string.h>

#include "klib/klib_status.h"

namespace MMS {

class SharedMemWrapper;

// 88-byte "MMS" export header.
struct T_EXPORT_TAG {
    char magic[3];           // "MMS"
    uint8_t headerSize;      // 88
    char byteOrder[4];       // "BIG" or "LIT" and a NUL
    char descName[24];
    char descVersion[12];
    char uuid[36];           // 32 lower-case hex digits and 4 NULs
    uint32_t tagSize;
    uint32_t valueSize;
};
static_assert(sizeof(T_EXPORT_TAG) == 88, "export header layout");

// 48-byte "COL" tag.
struct T_COLLECTION_TAG {
    char magic[3];           // "COL"
    uint8_t tagSize;         // 48
    char name[24];
    uint32_t prmTagBytes;    // 32 x parameters
    uint32_t childTagBytes;  // bytes of the child subtrees
    uint32_t dataOffset;     // element 0 within the parent element
    uint32_t elementSize;
    uint32_t arraySize;
};
static_assert(sizeof(T_COLLECTION_TAG) == 48, "collection tag layout");

// 32-byte "PR" tag.
struct T_PARAMETER_TAG {
    char magic[2];           // "PR"
    uint8_t tagSize;         // 32
    uint8_t valueClass;      // 0 text, 1 signed, 2 unsigned or bit, 3 float
    uint16_t elementWidth;   // 0 for bits
    uint16_t arraySize;
    char name[24];
};
static_assert(sizeof(T_PARAMETER_TAG) == 32, "parameter tag layout");

enum : unsigned int {
    MMS_EXPORT_HEADER_SIZE = 88,
    MMS_COLLECTION_TAG_SIZE = 48,
    MMS_PARAMETER_TAG_SIZE = 32,
    MMS_UUID_SIZE = 36,
};

enum : unsigned char {
    MMS_BYTE_ORDER_NATIVE = 0,
    MMS_BYTE_ORDER_LITTLE = 1,
    MMS_BYTE_ORDER_BIG = 2,
};

class CollectionTagInfo {
public:
    CollectionTagInfo();
    virtual ~CollectionTagInfo() {}

    kerr_t setProjectName(const char* text);
    kerr_t setProjectVersion(const char* text);
    kerr_t getProjectName(char* out) const;
    kerr_t getProjectVersion(char* out) const;
    const char* projectName() const { return m_DescName; }
    const char* projectVersion() const { return m_DescVersion; }

    kerr_t createMemoryArea(SharedMemWrapper* memory, unsigned int size);
    kerr_t allocMemoryPool(SharedMemWrapper* memory, unsigned int size);
    kerr_t restore(SharedMemWrapper* memory, const unsigned char* tags, unsigned int size);
    // A known digest of the same tags saves hashing them again.
    kerr_t joint(unsigned char* tags, unsigned int size, const char* digest = nullptr);
    kerr_t createMD5();
    // A joined tag area becomes this object's own.
    void adopt() {
        if (m_Tags) m_Owner = 1;
    }
    kerr_t releaseMemoryPool(SharedMemWrapper* memory);
    kerr_t destroy(SharedMemWrapper* memory);

    unsigned char* getTagInfoPointer() const { return m_Tags; }
    unsigned int getTagInfoSize() const { return m_TagSize; }
    kerr_t getUuid(char* out) const;
    const char* uuid() const { return m_Uuid; }

    static kerr_t appendCollectionTag(unsigned char* out, const char* name, unsigned int parameterTagBytes,
                                      unsigned int childTagBytes, unsigned int dataOffset, unsigned int elementSize,
                                      unsigned int arraySize);
    static kerr_t appendParameterTag(unsigned char* out, const char* name, unsigned int elementWidth,
                                     unsigned int arraySize, unsigned int typeCode);
    static unsigned char dataTypeConverter(unsigned int typeCode);

    // Size of the subtree whose "COL" tag is at offset.
    static kerr_t getCollectionTagSize(unsigned int* out, const unsigned char* tags, unsigned int offset);
    static const unsigned char* getCollectionTag(const unsigned char* tags, unsigned int offset);
    static const unsigned char* getParameterTag(const unsigned char* tags, unsigned int offset);
    static kerr_t getCollectionTags(unsigned char* out, const unsigned char* tags, unsigned int offset,
                                    unsigned int arraySize);

    // Writes the header at the start of target; tags and values already follow it.
    kerr_t getExportTagInfo(unsigned char* target, unsigned int tagSize, unsigned int valueSize,
                            unsigned char byteOrder) const;
    bool isEndianConvert(unsigned char byteOrder) const { return isForeignOrder(byteOrder); }
    // Whether a byte-order code names the order that is not the machine's.
    static bool isForeignOrder(unsigned char byteOrder);
    // Export-side conversion of a copied block: values, then tags.
    static kerr_t convertExportBlock(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                     unsigned int valueSize, unsigned char byteOrder);
    static void endianCnvOfExportTagInfo(T_EXPORT_TAG* header);
    kerr_t readExportTagHeader(T_EXPORT_TAG* header, unsigned char* conversion, const unsigned char* data,
                               unsigned int size) const;
    kerr_t readImportData(unsigned char* sameStructure, unsigned char** tags, unsigned int* tagSize,
                          unsigned char** values, unsigned int* valueSize, unsigned char* conversion,
                          unsigned char* data, unsigned int size) const;
    kerr_t readImportFilterData(const unsigned char** values, unsigned int* valueSize, unsigned char* data,
                                unsigned int size) const;

    // A record whose own size byte says how long it is (tags, export and dump
    // headers), copied over a zeroed one without reading past that size, the
    // record or the data given.
    template <typename Record>
    static void readSized(Record* record, const unsigned char* data, unsigned int size, unsigned int declared) {
        unsigned int n = declared;
        if (n > sizeof *record) n = sizeof *record;
        if (n > size) n = size;
        memset(record, 0, sizeof *record);
        memcpy(record, data, n);
    }
    static kerr_t readCollTagInfo(T_COLLECTION_TAG* tag, const unsigned char* data, unsigned int size, bool swap);
    static kerr_t readPrmTagInfo(T_PARAMETER_TAG* tag, const unsigned char* data, unsigned int size, bool swap);
    static void endianCnvOfCollTagInfo(T_COLLECTION_TAG* tag);
    static void endianCnvOfPrmTagInfo(T_PARAMETER_TAG* tag);

    kerr_t endianCnvOfExportData(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                 unsigned int valueSize, unsigned char byteOrder) const;
    kerr_t endianCnvOfImportData(unsigned char* tags, unsigned int tagSize, unsigned char* values,
                                 unsigned int valueSize, unsigned char conversion) const;
    // Value walk of one subtree (tags in the machine's order).
    static kerr_t endianConversionOfPrmData(const unsigned char* tags, unsigned int tagSize, unsigned int offset,
                                            unsigned char* values, unsigned int valueSize,
                                            unsigned long long parentBase, unsigned int depth);
    // Swaps the elements of one parameter at a value position.
    static kerr_t endianConversionOfPrm(const T_PARAMETER_TAG& tag, unsigned char* values, unsigned int valueSize,
                                        unsigned long long position);
    // Tag walks: export (tags in the machine's order) and import (foreign order).
    static kerr_t endianCnvOfExportTags(unsigned char* tags, unsigned int tagSize, unsigned int offset,
                                        unsigned int depth);
    static kerr_t endianCnvOfImportTags(unsigned char* tags, unsigned int tagSize, unsigned int offset,
                                        unsigned int depth);
    static void endianCnvOfPrmTag(unsigned char* tag);

    // Bytes of the subtree a "COL" tag heads: the tag, its parameter tags and
    // its child subtrees; in 64 bits, since incoming sizes may be anything.
    static unsigned long long subtreeSize(const T_COLLECTION_TAG& tag) {
        return (unsigned long long)MMS_COLLECTION_TAG_SIZE + tag.prmTagBytes + tag.childTagBytes;
    }
    static bool isSameImportDataType(const T_PARAMETER_TAG& tag, unsigned int typeCode);
    // Bit parameters are packed; every other one starts on a whole byte and
    // takes width x array size bytes, none for a string without maximum.
    static bool isBitTag(const T_PARAMETER_TAG& tag) { return tag.elementWidth == 0 && tag.valueClass == 2; }
    // The place of the next parameter in an element: a byte parameter after
    // bits starts on the next whole byte.
    static void alignForParameter(const T_PARAMETER_TAG& tag, unsigned long long* byte, unsigned int* bit) {
        if (!isBitTag(tag) && *bit) {
            ++*byte;
            *bit = 0;
        }
    }
    // Moves the place over one parameter's data.
    static void passParameter(const T_PARAMETER_TAG& tag, unsigned long long* byte, unsigned int* bit) {
        if (isBitTag(tag)) {
            const unsigned long long bits = *bit + (unsigned long long)tag.arraySize;
            *byte += bits / 8;
            *bit = (unsigned int)(bits % 8);
            return;
        }
        alignForParameter(tag, byte, bit);
        *byte += (unsigned long long)tag.elementWidth * tag.arraySize;
    }
    static bool isChildTagMemcmp(const unsigned char* tags, unsigned int offset, const unsigned char* other,
                                 unsigned int otherSize);
    static bool isChildPrmTagMemcmp(const unsigned char* tags, unsigned int offset, const unsigned char* other,
                                    unsigned int otherSize);

private:
    unsigned char m_Owner;
    char m_DescName[24];
    char m_DescVersion[12];
    char m_Uuid[36];
    unsigned char* m_Tags;
    unsigned int m_TagSize;
    bool m_BigEndian;
};

}  // namespace MMS

#endif
