/*
 * Writes and reads KSDP datagrams in caller-supplied buffers, keeping no state between calls. A
 * received datagram must pass ksdp_checkDatagram before ksdp_decodeDatagram, which follows the
 * embedded lengths without testing them. The ex-info pair packs texts into the data area that the
 * packet functions carry as plain bytes.
 */
#include "KSDP/ksdp_packet.h"

#include <string.h>

namespace {
const uint8_t kMagic[4] = {'K', 'S', 'D', 'P'};
}

extern "C" {

int ksdp_addrEqual(const netc_addr* a, const netc_addr* b) {
    if (a == nullptr || b == nullptr || a->family != b->family) return 0;
    if (a->family == NETC_AF_INET) return memcmp(a->addr, b->addr, 4) == 0;
    return memcmp(a->addr, b->addr, 16) == 0 && a->scope_id == b->scope_id;
}

kerr_t ksdp_buildPacket(uint8_t* out, uint32_t size, uint8_t role, uint8_t reserved, uint8_t status,
                        const netc_addr* local, const uint8_t mac[6], const uint8_t* name, uint32_t nameLength,
                        const uint8_t* data, uint32_t dataLength) {
    if (out == nullptr || local == nullptr || mac == nullptr || nameLength > KSDP_MAX_NAME ||
        dataLength > KSDP_MAX_DATA || (name == nullptr && nameLength > 0) || (data == nullptr && dataLength > 0))
        return KSDP_E_PARAM;
    // Counts from byte 6 onward, so it is 6 less than the total: a 3-byte name with 10 data bytes
    // gives 40 here and 46 below.
    const uint32_t length = nameLength + dataLength + 27;
    if (length > KSDP_MAX_LENGTH_FIELD) return KSDP_E_FULL;
    const uint32_t total = KSDP_PACKET_FIXED + nameLength + dataLength;
    if (size < total) return KSDP_E_PARAM;
    memcpy(out, kMagic, 4);
    out[4] = (uint8_t)(length >> 8);
    out[5] = (uint8_t)length;
    // Bit 7 marks a responder: a role without the listener bit.
    out[6] = (uint8_t)(((role & KSDP_ROLE_LISTENER) ? 0 : 0x80) | ((reserved & 7u) << 4) | (status & 0x0Fu));
    out[7] = local->family == NETC_AF_INET ? 4 : 6;
    // An IPv4 address fills only 4 of the 16 address bytes; the other 12 go out as zeros.
    memset(out + 8, 0, 16);
    memcpy(out + 8, local->addr, local->family == NETC_AF_INET ? 4 : 16);
    memcpy(out + 24, mac, 6);
    out[30] = (uint8_t)nameLength;
    if (nameLength > 0) memcpy(out + 31, name, nameLength);
    out[31 + nameLength] = (uint8_t)(dataLength >> 8);
    out[32 + nameLength] = (uint8_t)dataLength;
    if (dataLength > 0) memcpy(out + 33 + nameLength, data, dataLength);
    return (kerr_t)total;
}

kerr_t ksdp_checkDatagram(const uint8_t* d, uint32_t length) {
    // 33 fixed bytes plus a name of at least one byte; this also makes the read of d[30] below
    // valid.
    if (d == nullptr || length < 34) return KSDP_E_PARAM;
    if (memcmp(d, kMagic, 4) != 0) return KSDP_E_PARAM;
    const uint32_t l = ((uint32_t)d[4] << 8) | d[5];
    // The bounds are 27 + 1 and 27 + 255 + 1024. A buffer longer than l + 6 passes.
    if (l < 28 || l > 1306 || l + 6 > length) return KSDP_E_PARAM;
    const uint32_t n = d[30];
    // Keeps both data length bytes, at 31 + n and 32 + n, inside the packet before they are read.
    if (n < 1 || n + 33 > l + 6) return KSDP_E_PARAM;
    const uint32_t m = ((uint32_t)d[31 + n] << 8) | d[32 + n];
    if (m > KSDP_MAX_DATA || 33 + n + m != l + 6) return KSDP_E_PARAM;
    return 0;
}

void ksdp_decodeDatagram(const uint8_t* d, const netc_addr* local, const netc_addr* source, _KSDP_HOST_INFO* h) {
    memset(h, 0, sizeof *h);
    const uint8_t flags = d[6];
    h->role = (flags & 0x80) ? KSDP_ROLE_RESPONDER : KSDP_ROLE_LISTENER;
    h->reserved = (flags >> 4) & 7u;
    h->status = flags & 0x0Fu;
    // Any family byte other than 6 is decoded as IPv4; the raw byte stays available in h->family.
    if (d[7] == 6) {
        h->addr.family = NETC_AF_INET6;
        memcpy(h->addr.addr, d + 8, 16);
    } else {
        h->addr.family = NETC_AF_INET;
        memcpy(h->addr.addr, d + 8, 4);
    }
    memcpy(h->mac, d + 24, 6);
    h->nameLength = d[30];
    memcpy(h->name, d + 31, h->nameLength);
    h->dataLength = (uint16_t)(((uint32_t)d[31 + h->nameLength] << 8) | d[32 + h->nameLength]);
    memcpy(h->data, d + 33 + h->nameLength, h->dataLength);
    if (local != nullptr) h->localAddr = *local;
    if (source != nullptr) h->sourceAddr = *source;
    memcpy(h->magic, d, 4);
    h->flags = flags;
    h->family = d[7];
}

kerr_t ksdp_buildExInfo(uint8_t* out, uint32_t size, const char* const texts[KSDP_EXINFO_TEXTS]) {
    if (out == nullptr || texts == nullptr) return KSDP_E_PARAM;
    uint32_t at = 0;
    for (uint32_t i = 0; i < KSDP_EXINFO_TEXTS; ++i) {
        const char* t = texts[i] != nullptr ? texts[i] : "";
        const uint32_t n = (uint32_t)strnlen(t, 255);
        // Tested before each text, so a failure can leave earlier texts already in out.
        if (at + 1 + n > size) return KSDP_E_PARAM;
        out[at++] = (uint8_t)n;
        memcpy(out + at, t, n);
        at += n;
    }
    return (kerr_t)at;
}

uint32_t ksdp_parseExInfo(const uint8_t* data, uint32_t length, char texts[KSDP_EXINFO_TEXTS][256]) {
    uint32_t count = 0;
    uint32_t at = 0;
    // Slots beyond the returned count therefore read as empty strings.
    for (uint32_t i = 0; i < KSDP_EXINFO_TEXTS; ++i) texts[i][0] = '\0';
    if (data == nullptr) return 0;
    while (count < KSDP_EXINFO_TEXTS && at < length) {
        const uint32_t n = data[at++];
        // Since at never exceeds length, the subtraction cannot wrap. With length 5 and a first
        // byte of 9, 9 > 4 ends the loop with count 0.
        if (n > length - at) break;
        memcpy(texts[count], data + at, n);
        // n comes from one byte, so the terminator lands at index 255 at most.
        texts[count][n] = '\0';
        at += n;
        ++count;
    }
    return count;
}

}  // extern "C"
