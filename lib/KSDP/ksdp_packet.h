// The KSDP datagram: "KSDP", a 16-bit length of what follows it (n + m + 27),
// a flags byte (bit 7: sent by a responder; bits 3..0: status), the family
// byte, 16 address bytes, 6 MAC bytes, the service name (n, 1 to 255) and the
// data area (m, 0 to 1024). Multi-byte fields are big-endian.
#ifndef KSDP_KSDP_PACKET_H
#define KSDP_KSDP_PACKET_H

#include <stdint.h>

#include "KSDP/ksdp.h"

#ifdef __cplusplus
extern "C" {
#endif

enum : uint32_t {
    KSDP_PACKET_FIXED = 33,   // bytes besides the name and the data
    KSDP_PACKET_MAX = 1312,
    KSDP_MAX_LENGTH_FIELD = 1474,
    KSDP_STATUS_POSITION = 6,
};

// Builds a packet into out (KSDP_PACKET_MAX bytes): its length, or
// 0x80000007 when n + m + 27 exceeds 1474, 0x80000002 for bad arguments.
kerr_t ksdp_buildPacket(uint8_t* out, uint32_t size, uint8_t role, uint8_t reserved, uint8_t status,
                        const netc_addr* local, const uint8_t mac[6], const uint8_t* name, uint32_t nameLength,
                        const uint8_t* data, uint32_t dataLength);

// 0 when a received datagram is well formed; 0x80000002 otherwise. Bytes
// after the length field's end are ignored.
kerr_t ksdp_checkDatagram(const uint8_t* datagram, uint32_t length);

// Decodes a checked datagram into a zero-filled host record.
void ksdp_decodeDatagram(const uint8_t* datagram, const netc_addr* local, const netc_addr* source,
                         _KSDP_HOST_INFO* host);

// ---- ex-info: the data area as the console layer fills it ------------------------------
//
// Four texts: maker, product, host name and unit name, each a length byte
// (cut to 255) and that many bytes; an empty text is a single zero byte.

enum : uint32_t { KSDP_EXINFO_TEXTS = 4 };

// The bytes written, or 0x80000002 when they do not fit (nothing usable written).
kerr_t ksdp_buildExInfo(uint8_t* out, uint32_t size, const char* const texts[KSDP_EXINFO_TEXTS]);
// The number of whole texts read (a text cut off by the end is dropped);
// each is terminated in its 256-byte slot.
uint32_t ksdp_parseExInfo(const uint8_t* data, uint32_t length, char texts[KSDP_EXINFO_TEXTS][256]);

// Address equality as the host table compares: family, then 4 bytes (IPv4),
// 16 bytes and the scope id (IPv6), or all 20 bytes otherwise.
int ksdp_addrEqual(const netc_addr* a, const netc_addr* b);

#ifdef __cplusplus
}
#endif

#endif
