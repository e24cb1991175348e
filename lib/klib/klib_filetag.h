// File tags: named records laid out in a binary data area in memory.
//
// Each record is a 40-byte header, big-endian, at an address that is a
// multiple of 4:
//   0   name, NUL-terminated, at most 23 characters, zero-filled (24 bytes)
//   24  user value 1        28  user value 2
//   32  element count      36  element size in bytes
// followed by count * size data bytes and 0 to 3 pad bytes up to the next
// multiple of 4 (their content is not written here). The area ends with the
// end tag: name "END TAG" and four zero numbers.
#ifndef KLIB_KLIB_FILETAG_H
#define KLIB_KLIB_FILETAG_H

#include <stdint.h>

#include "klib/klib_status.h"

enum : unsigned int {
    KLIB_FILETAG_NAME_SIZE = 24,
    KLIB_FILETAG_SIZE = 40,
};

// A record in host byte order.
struct klib_fileTag_t {
    char name[KLIB_FILETAG_NAME_SIZE];
    uint32_t userValue1;
    uint32_t userValue2;
    uint32_t count;
    uint32_t size;
};

extern const char gl_strNameOfEndTag[];  // "END TAG"

// Fills a zeroed record (name cut to 23 characters). 0; 0x80000001 for a null
// record or name.
kerr_t klib_fileTagMake(klib_fileTag_t* record, const char* name, uint32_t userValue1, uint32_t userValue2,
                        uint32_t count, uint32_t size);

// Writes the record big-endian at the position rounded up to a multiple of 4
// (a null record writes the end tag); *next (when given) is just behind its
// 40 bytes, where the caller writes count * size data bytes. 0; 0x80000001 for
// a null position or a name without NUL within 24 bytes.
kerr_t klib_fileTagWrite(void** next, void* position, const klib_fileTag_t* record);

// Walks the records from start (rounded up to 4) below end. 0 for the first
// record named name (compared over 24 characters), with its data address and
// a host-order copy of it (each out may be null); 0x80000003 when the end tag
// comes first; 0x80000002 when a record, or the found record's data, would
// pass the end, or the start is already at the end; 0x80000001 for a null
// start, end or name.
kerr_t klib_fileTagFind(void** data, void* start, void* end, const char* name, klib_fileTag_t* record);

// Copies into the found record's element index (element size bytes), or into
// its whole data (count * size bytes) when the index is not below its count,
// at most sourceLength bytes. The find status; 0x80000001 for a null source.
kerr_t klib_fileTagWriteData(void* start, void* end, const char* name, uint32_t index, const void* source,
                             uint32_t sourceLength);

// The same, reading into the destination, at most destinationLength bytes.
kerr_t klib_fileTagFindData(const void* start, const void* end, const char* name, uint32_t index,
                            void* destination, uint32_t destinationLength);

#endif
