#include "klib/klib_crc32.h"

namespace {

// Byte tables for slicing by eight: entry[0] is the classic byte table, and
// entry[k][i] is the CRC of byte i followed by k zero bytes, so eight bytes
// are folded per step with the same result as eight single-byte steps.
struct Crc32Tables {
    uint32_t entry[8][256];
    constexpr Crc32Tables() : entry() {
        for (uint32_t i = 0; i < 256; ++i) {
            uint32_t c = i;
            for (int k = 0; k < 8; ++k) c = (c & 1u) ? (c >> 1) ^ 0xEDB88320u : c >> 1;
            entry[0][i] = c;
        }
        for (int k = 1; k < 8; ++k)
            for (uint32_t i = 0; i < 256; ++i)
                entry[k][i] = (entry[k - 1][i] >> 8) ^ entry[0][entry[k - 1][i] & 0xFFu];
    }
};

constexpr Crc32Tables kTables;

inline uint32_t load32le(const uint8_t* p) {
    return (uint32_t)p[0] | ((uint32_t)p[1] << 8) | ((uint32_t)p[2] << 16) | ((uint32_t)p[3] << 24);
}

}  // namespace

extern "C" uint32_t klib_updateCRC32(uint32_t previous, const void* data, uint32_t length) {
    if (!data || length == 0) return previous;
    const uint8_t* p = static_cast<const uint8_t*>(data);
    const auto& t = kTables.entry;
    uint32_t c = ~previous;
    uint32_t left = length;
    for (; left >= 8; left -= 8, p += 8) {
        const uint32_t lo = c ^ load32le(p);
        const uint32_t hi = load32le(p + 4);
        c = t[7][lo & 0xFFu] ^ t[6][(lo >> 8) & 0xFFu] ^ t[5][(lo >> 16) & 0xFFu] ^ t[4][lo >> 24] ^
            t[3][hi & 0xFFu] ^ t[2][(hi >> 8) & 0xFFu] ^ t[1][(hi >> 16) & 0xFFu] ^ t[0][hi >> 24];
    }
    for (; left > 0; --left, ++p) c = t[0][(c ^ *p) & 0xFFu] ^ (c >> 8);
    return ~c;
}

extern "C" uint32_t klib_getCRC32(const void* data, uint32_t length) { return klib_updateCRC32(0, data, length); }
