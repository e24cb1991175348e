// The headers of a field dump: one block holding every root of a field with
// all its values.
//
//   48-byte field header "MDF" (byte order "BIG"/"LIT", product name,
//   version text, number of root sections), then per root a 32-byte root
//   header "MDR" (root name, export size) followed directly by the root's
//   whole export ("MMS" header, tags, values; CollectionTagInfo.h).
//
// Only the two 32-bit numbers of the headers and the exports are in the
// dump's byte order; texts never change. A dump is outside input: every walk
// over its sections checks each header and size against the bytes that are
// there, in 64 bits, and always moves forward by at least a root header.
#ifndef MMS_DUMPHEADERINFO_H
#define MMS_DUMPHEADERINFO_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace MMS {

struct T_DUMP_FIELD_HEADER {
    char magic[3];         // "MDF"
    uint8_t headerSize;    // 48
    char byteOrder[4];     // "BIG" or "LIT" and a NUL
    char productName[24];  // NUL-padded
    char version[12];      // NUL-padded
    uint32_t rootCount;    // root sections that follow
};
static_assert(sizeof(T_DUMP_FIELD_HEADER) == 48, "dump field header layout");

struct T_DUMP_ROOT_HEADER {
    char magic[3];       // "MDR"
    uint8_t headerSize;  // 32
    char rootName[24];   // NUL-padded
    uint32_t exportSize;
};
static_assert(sizeof(T_DUMP_ROOT_HEADER) == 32, "dump root header layout");

enum : unsigned int {
    MMS_DUMP_FIELD_HEADER_SIZE = 48,
    MMS_DUMP_ROOT_HEADER_SIZE = 32,
};

class DumpHeaderInfo {
public:
    virtual ~DumpHeaderInfo() {}

    // Zeroes the header and writes "MDF" and 48.
    static kerr_t prepareFieldHeader(T_DUMP_FIELD_HEADER* header);
    // Product name (at most 23 characters kept) and version (at most 11).
    static kerr_t setProductInfo(T_DUMP_FIELD_HEADER* header, const char* name, const char* version);
    // Puts the root count into the order (0 the machine's, 1 little, 2 big)
    // and names the order.
    static kerr_t adjustEndian(T_DUMP_FIELD_HEADER* header, unsigned char order);
    // Swaps the root count and exchanges "BIG" and "LIT".
    static kerr_t swapEndian(T_DUMP_FIELD_HEADER* header);
    // Copies the field header at the start of data, in the machine's order;
    // conversion: 0 when the dump is in the machine's order, else the dump's
    // order (1 little, 2 big).
    static kerr_t readFieldHeader(T_DUMP_FIELD_HEADER* header, unsigned char* conversion, const void* data,
                                  unsigned int size);

    static kerr_t prepareRootHeader(T_DUMP_ROOT_HEADER* header);
    static kerr_t adjustEndian(T_DUMP_ROOT_HEADER* header, unsigned char order);
    static kerr_t swapEndian(T_DUMP_ROOT_HEADER* header);
    // Copies the root header at data (at most its header size), with the
    // export size in the machine's order.
    static kerr_t readRootHeader(T_DUMP_ROOT_HEADER* header, const void* data, unsigned int size,
                                 unsigned char conversion);
    // Finds the section of a named root. data may begin with a field header
    // (skipped; a conversion of 255 then becomes the dump's). count limits the
    // sections looked at (0: none). 0 found (or count reached: outputs left);
    // 0x80000007 not found or a section that cannot be read.
    static kerr_t searchRootHeader(const unsigned char** section, T_DUMP_ROOT_HEADER* header, const void* data,
                                   unsigned int size, unsigned int count, const char* name, unsigned char conversion);

    // The section at offset of a dump in the given conversion: its header and
    // the offset of the next section. 0x80000002 when the section is not
    // whole: a root header shorter than 32 bytes or without "MDR", or a
    // section that runs past the data.
    static kerr_t readSection(T_DUMP_ROOT_HEADER* header, unsigned int* next, const unsigned char* data,
                              unsigned int size, unsigned int offset, unsigned char conversion);
    // As searchRootHeader, telling apart a clean end of the sections (0x80000007)
    // from a section that is not whole (0x80000002).
    static kerr_t findSection(const unsigned char** section, T_DUMP_ROOT_HEADER* header, const unsigned char* data,
                              unsigned int size, unsigned int offset, const char* name, unsigned char conversion);
    // Whether a root export is whole: an "MMS" header whose sizes fit, and
    // tags whose collection and parameter records fit each other and the
    // values they describe. 0 or 0x80000002. An import of a whole export
    // cannot stop half-way.
    static kerr_t checkRootExport(const unsigned char* data, unsigned int size);
};

}  // namespace MMS

#endif
