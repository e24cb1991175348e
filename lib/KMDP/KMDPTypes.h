// The meter data protocol: a console streams its meters to the editor in UDP
// datagrams of a 20-byte header ("KMDP", the sender's product id, a kind text
// of up to four characters and the sent time) followed by data blocks, each a
// run of values of one meter kind. Multi-byte fields are big-endian.
#ifndef KMDP_KMDPTYPES_H
#define KMDP_KMDPTYPES_H

#include <stdint.h>
#include <string.h>

#include "klib/klib_status.h"

namespace KMDP {

enum : kerr_t {
    KMDP_E_FAIL = (kerr_t)0x80000000,
    KMDP_E_BUSY = (kerr_t)0x80000001,       // buffer with the transport / next buffer is the read buffer
    KMDP_E_ACCESSOR = (kerr_t)0x80000002,   // the data accessor failed
    KMDP_E_NO_ROOM = (kerr_t)0x80000008,    // block did not fit a buffer already holding blocks
    KMDP_E_TOO_LARGE = (kerr_t)0x80000010,  // block did not fit an empty buffer
};

enum : uint32_t {
    KMDP_PACKET_SIZE = 1400,
    KMDP_HEADER_SIZE = 20,
    KMDP_BLOCK_HEADER_SIZE = 8,
    KMDP_MAX_EXTENSION = 1024,
    KMDP_KIND_LENGTH = 4,
};

// Control byte of a block.
enum : uint8_t {
    KMDP_CTRL_NEXT = 0x80,       // another block follows
    KMDP_CTRL_EXTENDED = 0x40,   // an extension follows the 8 header bytes
    KMDP_CTRL_FLAG = 0x20,       // the sender's caller flag; receivers ignore it
    KMDP_CTRL_FORMAT = 0x1F,
};

typedef int32_t MeterFormat;
enum : MeterFormat {
    METER_FORMAT_LEVEL = 0,
    METER_FORMAT_HOLD = 1,
    METER_FORMAT_GR = 2,
    METER_FORMAT_RAW = 5,
    METER_FORMAT_COUNT = 10,  // codes from here on are invalid
};

// Value size of a format code; 0 for invalid codes.
uint32_t getDataSize(MeterFormat format);

// Kind in bits 23..16 (the meter-pool slot), level/hold selector in 15..8.
typedef uint32_t MeterId;
inline MeterId makeMeterId(uint32_t kind, uint32_t selector) { return ((kind & 0xFFu) << 16) | ((selector & 0xFFu) << 8); }
inline uint32_t meterKindOf(MeterId id) { return (id >> 16) & 0xFFu; }
inline uint32_t meterSelectorOf(MeterId id) { return (id >> 8) & 0xFFu; }

// Eight bytes naming the sender, compared byte for byte. The editor expects
// the console's IPv4 address in network order and four zero bytes.
class SendProductId {
public:
    SendProductId() { memset(m_bytes, 0, sizeof m_bytes); }
    SendProductId(uint8_t b0, uint8_t b1, uint8_t b2, uint8_t b3, uint8_t b4, uint8_t b5, uint8_t b6, uint8_t b7)
        : m_bytes{b0, b1, b2, b3, b4, b5, b6, b7} {}
    void clear() { memset(m_bytes, 0, sizeof m_bytes); }
    const uint8_t* bytes() const { return m_bytes; }
    bool operator==(const SendProductId& o) const { return memcmp(m_bytes, o.m_bytes, sizeof m_bytes) == 0; }

private:
    uint8_t m_bytes[8];
};

// The caller's extension of a block: its whole length c (4 to 1027 counting its
// own four bytes), two bytes of its own and c - 4 bytes of contents.
struct ExtendedArea {
    uint16_t length = 0;
    uint8_t info[2] = {0, 0};
    const uint8_t* contents = nullptr;
};

inline uint16_t readBe16(const uint8_t* p) { return (uint16_t)((p[0] << 8) | p[1]); }
inline uint32_t readBe32(const uint8_t* p) {
    return ((uint32_t)p[0] << 24) | ((uint32_t)p[1] << 16) | ((uint32_t)p[2] << 8) | p[3];
}
inline void writeBe16(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)(v >> 8);
    p[1] = (uint8_t)v;
}
inline void writeBe32(uint8_t* p, uint32_t v) {
    p[0] = (uint8_t)(v >> 24);
    p[1] = (uint8_t)(v >> 16);
    p[2] = (uint8_t)(v >> 8);
    p[3] = (uint8_t)v;
}

}  // namespace KMDP

#endif
