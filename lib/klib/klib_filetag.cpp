/*
 * Lays named records with big-endian headers into a memory area and finds them again by walking
 * from header to header. A writer fills a record, writes it, puts its data at the returned address
 * and goes on from behind that data, closing with the end tag. The two copy functions share one
 * lookup, which runs the walk and narrows its result to one element or the whole data. No state is
 * kept between calls.
 */
#include "klib/klib_filetag.h"

#include <string.h>

#include "klib/klib_cfg.h"

const char gl_strNameOfEndTag[] = "END TAG";

namespace {

// The walk's own outcomes, in the base library's code range.
const kerr_t kEndPassed = (kerr_t)0x80000002;
const kerr_t kEndTagReached = (kerr_t)0x80000003;

uintptr_t align4(uintptr_t p) { return (p + 3) & ~(uintptr_t)3; }

void putBE(unsigned char* p, uint32_t v) {
    p[0] = (unsigned char)(v >> 24);
    p[1] = (unsigned char)(v >> 16);
    p[2] = (unsigned char)(v >> 8);
    p[3] = (unsigned char)v;
}

uint32_t getBE(const unsigned char* p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}

// The region of the found record's data, or of one element of it.
kerr_t locate(void* start, void* end, const char* name, uint32_t index, unsigned char** at, size_t* length) {
    void* data = nullptr;
    klib_fileTag_t tag;
    const kerr_t rc = klib_fileTagFind(&data, start, end, name, &tag);
    if (rc != KERR_OK) return rc;
    *at = static_cast<unsigned char*>(data);
    // With 3 elements of 8 bytes, index 2 gives 8 bytes at offset 16, while index 3 gives all 24
    // from offset 0. The find has already checked that count * size bytes fit below the end, so
    // neither product can lead outside.
    if (index < tag.count) {
        *at += (size_t)index * tag.size;
        *length = tag.size;
    } else {
        *length = (size_t)tag.count * tag.size;
    }
    return KERR_OK;
}

}  // namespace

kerr_t klib_fileTagMake(klib_fileTag_t* record, const char* name, uint32_t userValue1, uint32_t userValue2,
                        uint32_t count, uint32_t size) {
    if (!record || !name) return KERR_INVALID_ARG;
    // At most 23 bytes are copied over these zeros, so the name keeps the NUL that
    // klib_fileTagWrite insists on.
    memset(record, 0, sizeof *record);
    size_t n = 0;
    while (n < KLIB_FILETAG_NAME_SIZE - 1 && name[n] != '\0') ++n;
    memcpy(record->name, name, n);
    record->userValue1 = userValue1;
    record->userValue2 = userValue2;
    record->count = count;
    record->size = size;
    return KERR_OK;
}

// No end is passed in, so the caller must have room for the header and up to 3 bytes of rounding.
// From position 0x1002 the header goes to 0x1004 and *next becomes 0x102C.
kerr_t klib_fileTagWrite(void** next, void* position, const klib_fileTag_t* record) {
    if (!position) return KERR_INVALID_ARG;
    klib_fileTag_t endTag;
    if (!record) {
        (void)klib_fileTagMake(&endTag, gl_strNameOfEndTag, 0, 0, 0, 0);
        record = &endTag;
    }
    if (!memchr(record->name, '\0', KLIB_FILETAG_NAME_SIZE)) {
        K_LOG("[E] klib_fileTagWrite - record name without terminator\n");
        return KERR_INVALID_ARG;
    }
    unsigned char* p = reinterpret_cast<unsigned char*>(align4(reinterpret_cast<uintptr_t>(position)));
    memcpy(p, record->name, KLIB_FILETAG_NAME_SIZE);
    putBE(p + 24, record->userValue1);
    putBE(p + 28, record->userValue2);
    putBE(p + 32, record->count);
    putBE(p + 36, record->size);
    if (next) *next = p + KLIB_FILETAG_SIZE;
    return KERR_OK;
}

kerr_t klib_fileTagFind(void** data, void* start, void* end, const char* name, klib_fileTag_t* record) {
    if (!start || !end || !name) return KERR_INVALID_ARG;
    const uintptr_t e = reinterpret_cast<uintptr_t>(end);
    uintptr_t p = align4(reinterpret_cast<uintptr_t>(start));
    // The area comes from files: every step is checked against the end before
    // it is taken, so a corrupt count or size cannot lead the walk outside.
    for (;;) {
        // Rounding can move p past the end, where the unsigned e - p would wrap, so p >= e is
        // tested first. The room below relies on this too.
        if (p >= e || e - p < KLIB_FILETAG_SIZE) return kEndPassed;
        const unsigned char* h = reinterpret_cast<const unsigned char*>(p);
        klib_fileTag_t tag;
        memcpy(tag.name, h, KLIB_FILETAG_NAME_SIZE);
        tag.userValue1 = getBE(h + 24);
        tag.userValue2 = getBE(h + 28);
        tag.count = getBE(h + 32);
        tag.size = getBE(h + 36);
        // Tested before the wanted name, so a search for the end tag's own name gives
        // kEndTagReached, not a match.
        if (tag.size == 0 && strncmp(tag.name, gl_strNameOfEndTag, KLIB_FILETAG_NAME_SIZE) == 0) return kEndTagReached;
        const uint64_t room = e - p - KLIB_FILETAG_SIZE;
        // In 32 bits, 0x10000 elements of 0x10000 bytes would multiply to 0 and pass the room
        // checks.
        const uint64_t bytes = (uint64_t)tag.count * tag.size;
        if (strncmp(tag.name, name, KLIB_FILETAG_NAME_SIZE) == 0) {
            if (bytes > room) return kEndPassed;
            if (data) *data = reinterpret_cast<void*>(p + KLIB_FILETAG_SIZE);
            if (record) *record = tag;
            return KERR_OK;
        }
        if (bytes > room) return kEndPassed;
        // A header at 0x1000 with 3 elements of 5 bytes ends at 0x1037, so the next is at 0x1038.
        // A record without data still moves p on by 40.
        p = align4(p + KLIB_FILETAG_SIZE + (uintptr_t)bytes);
    }
}

kerr_t klib_fileTagWriteData(void* start, void* end, const char* name, uint32_t index, const void* source,
                             uint32_t sourceLength) {
    unsigned char* at = nullptr;
    size_t length = 0;
    const kerr_t rc = locate(start, end, name, index, &at, &length);
    if (rc != KERR_OK) return rc;
    if (length > sourceLength) length = sourceLength;
    // Comes before the null check, so a null source is accepted when there is nothing to copy.
    if (length == 0) return KERR_OK;
    if (!source) return KERR_INVALID_ARG;
    memcpy(at, source, length);
    return KERR_OK;
}

kerr_t klib_fileTagFindData(const void* start, const void* end, const char* name, uint32_t index,
                            void* destination, uint32_t destinationLength) {
    unsigned char* at = nullptr;
    size_t length = 0;
    // Only read through the found address.
    const kerr_t rc = locate(const_cast<void*>(start), const_cast<void*>(end), name, index, &at, &length);
    if (rc != KERR_OK) return rc;
    // A shorter region leaves the rest of the destination untouched, and the copied length is not
    // reported.
    if (length > destinationLength) length = destinationLength;
    if (length == 0) return KERR_OK;
    if (!destination) return KERR_INVALID_ARG;
    memcpy(destination, at, length);
    return KERR_OK;
}
