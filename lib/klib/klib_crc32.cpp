#include "klib/klib_crc32.h"

namespace {

struct Crc32Table {
    uint32_t entry[256];
    constexpr Crc32Table() : entry() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            entry[i] = c;
        }
    }
};

constexpr Crc32Table kTable;

}  // namespace

extern "C" uint32_t klib_updateCRC32(uint32_t previous, const void* data, uint32_t length) {
    if (!data || length == 0) return previous;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    uint32_t c = ~previous;
    for (uint32_t i = 0; i < length; ++i) c = kTable.entry[(c ^ p[i]) & 0xFFu] ^ (c >> 8);
    return ~c;
}

extern "C" uint32_t klib_getCRC32(const void* data, uint32_t length) { return klib_updateCRC32(0, data, length); }
