// Walks file-tag records in an arbitrary data area, reads and writes found
// data, as a file loaded from disk would be walked.
#include <stdint.h>
#include <string.h>

#include <vector>

#include "klib/klib_filetag.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first byte picks the name looked for; the rest is the area.
    static const char* const names[] = {"A", "B", "END TAG", "", "abcdefghijklmnopqrstuvw"};
    if (size < 1) return 0;
    const char* name = names[data[0] % (sizeof names / sizeof names[0])];
    std::vector<uint32_t> words((size - 1 + 3) / 4 + 1);
    unsigned char* area = reinterpret_cast<unsigned char*>(words.data());
    memcpy(area, data + 1, size - 1);
    unsigned char* end = area + (size - 1);
    const unsigned int index = size > 1 ? data[1] : 0;

    void* found = nullptr;
    klib_fileTag_t tag;
    if (klib_fileTagFind(&found, area, end, name, &tag) == KERR_OK) {
        // Touch the whole reported data so that an overrun shows.
        volatile unsigned char sink = 0;
        const unsigned char* p = static_cast<const unsigned char*>(found);
        for (uint64_t i = 0; i < (uint64_t)tag.count * tag.size; ++i) sink = sink ^ p[i];
        (void)sink;
    }
    unsigned char buffer[64];
    (void)klib_fileTagFindData(area, end, name, index, buffer, sizeof buffer);
    memset(buffer, 0x5A, sizeof buffer);
    (void)klib_fileTagWriteData(area, end, name, index, buffer, sizeof buffer);
    for (unsigned char* start = area; start < end && start < area + 8; ++start) {
        (void)klib_fileTagFind(nullptr, start, end, name, nullptr);
    }
    return 0;
}
