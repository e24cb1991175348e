// The recorder board link: framing on the serial line, the 8-byte packet
// header and the payload field coders. Plain C-callable functions without
// state or allocation; every one answers RPP_OK or RPP_NG.
//
// Frame: 0xC0, the packet with 0xC0, 0xC1 and 0xDB escaped as 0xDB 0xDC,
// 0xDB 0xDD and 0xDB 0xDE, then 0xC1. No checksum, no length on the line.
// Packet: header (signature "RP", version, kind, command id, reserved,
// big-endian payload length), then the payload. Payload integers are
// big-endian and packed without padding.
//
// Coders take a cursor (advanced on success), the room or remaining count
// (lowered on success) and, for encoders, a written count (raised on success).
// On failure nothing advances; an encoder has zeroed what room it had, up to
// the field's width, and a decoder has zeroed its output.
#ifndef RECPLAY_CORE_RPP_PACKET_H
#define RECPLAY_CORE_RPP_PACKET_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    RPP_OK = 0,
};
#define RPP_NG 0x80000000u

enum {
    RPP_START = 0xC0,
    RPP_END = 0xC1,
    RPP_ESC = 0xDB,
    RPP_ESC_START = 0xDC,
    RPP_ESC_END = 0xDD,
    RPP_ESC_ESC = 0xDE,
};

enum {
    RPP_KIND_REQUEST = 0x01,
    RPP_KIND_ACK = 0x81,
    RPP_KIND_NAK = 0x82,
    RPP_KIND_REPLY = 0x83,   // payload: result byte, then the reply data
    RPP_KIND_NOTIFY = 0x84,  // payload: notification data
};

enum {
    RPP_REPLY_OK = 0x00,
    RPP_REPLY_NOT_AVAILABLE = 0x81,
};

enum {
    RPP_HEADER_SIZE = 8,
    RPP_FRAME_MAX = 2048,                               // start and end bytes included
    RPP_PAYLOAD_AREA = RPP_FRAME_MAX - RPP_HEADER_SIZE,  // where a request is encoded
    RPP_RECV_BUFFER_SIZE = 2048,
};

typedef struct tagT_RPP_HEADER {
    uint8_t signature[2];  // 'R', 'P'
    uint8_t version;       // 1 when built here; not checked on receipt
    uint8_t packetKind;
    uint8_t commandId;
    uint8_t reserved;
    uint16_t payloadLength;  // host order in memory, big-endian on the line
} T_RPP_HEADER;

// The next packet among `count` bytes: it ends at the first 0xC1 after
// position 0 and starts at the last 0xC0 before it (at 0 when there is none).
// Without one the outputs stay unchanged and the result is still RPP_OK.
uint32_t rpp_GetPacketPos(uint32_t* start, uint32_t* length, const uint8_t* bytes, uint32_t count);
uint32_t rpp_EncodeSlip(uint8_t* out, uint32_t size, uint32_t* framedLength, const uint8_t* packet,
                        uint32_t packetLength);
// A lone escape byte right before the end byte is dropped without error.
uint32_t rpp_DecodeSlip(uint8_t* out, uint32_t size, uint32_t* packetLength, const uint8_t* frame,
                        uint32_t frameLength);

uint32_t rpp_MakeHeader(T_RPP_HEADER* header, uint8_t kind, uint8_t commandId, uint16_t payloadLength);
uint32_t rpp_EncodeHeader(uint8_t* out, uint32_t size, const T_RPP_HEADER* header);
// Reads the 8 bytes into the header before it checks them.
uint32_t rpp_DecodeHeader(T_RPP_HEADER* header, const uint8_t* bytes, uint32_t count);

uint32_t rpp_EncodeData(uint8_t** cursor, uint32_t* room, uint32_t* written, const void* source, uint32_t n);
uint32_t rpp_EncodeDataU8(uint8_t** cursor, uint32_t* room, uint32_t* written, uint8_t value);
uint32_t rpp_EncodeDataU16(uint8_t** cursor, uint32_t* room, uint32_t* written, uint16_t value);
uint32_t rpp_EncodeDataU32(uint8_t** cursor, uint32_t* room, uint32_t* written, uint32_t value);

uint32_t rpp_DecodeData(void* out, uint32_t n, const uint8_t** cursor, uint32_t* remaining);
uint32_t rpp_DecodeDataU8(uint8_t* out, const uint8_t** cursor, uint32_t* remaining);
uint32_t rpp_DecodeDataU16(uint16_t* out, const uint8_t** cursor, uint32_t* remaining);
uint32_t rpp_DecodeDataU32(uint32_t* out, const uint8_t** cursor, uint32_t* remaining);
// Copies the 8 bytes as they stand: the caller reverses them (big-endian field).
uint32_t rpp_DecodeDataU64(uint64_t* out, const uint8_t** cursor, uint32_t* remaining);

#ifdef __cplusplus
}
#endif

#endif
