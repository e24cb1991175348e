/*
 * Builds and unpacks U2S frames: a header with port byte and big-endian length, the payload, then
 * a checksum. Both directions rely on the length counting the checksum too. Neither keeps any
 * state between calls.
 */
#include "UI/PLIO/ComPort/u2s_ComHandler.h"

#include <string.h>

namespace COMM {

// The two's complement of the sum: 0x01 and 0x02 give 0xFD. An empty payload gives 0.
unsigned char u2s_ComHandler::checksum(const unsigned char* payload, unsigned n) {
    unsigned char sum = 0;
    for (unsigned i = 0; i < n; ++i) sum = (unsigned char)(sum + payload[i]);
    return (unsigned char)(0x100 - sum);
}

kerr_t u2s_ComHandler::exchangePacketToU2S(const unsigned char* payload, unsigned short n, unsigned char* out,
                                           unsigned short room, unsigned short* length,
                                           unsigned char port) const {
    // A payload of 0xFFFF bytes is refused because the length field, one more, would wrap to 0.
    if (!out || !length || (n > 0 && !payload) || room < U2S_HEADER_SIZE || n == 0xFFFF ||
        (unsigned)n + U2S_OVERHEAD > room)
        return (kerr_t)0x80000001;
    const unsigned short l = (unsigned short)(n + 1);
    out[0] = 'U';
    out[1] = '2';
    out[2] = 'S';
    out[3] = port;
    out[4] = (unsigned char)(l >> 8);
    out[5] = (unsigned char)l;
    if (n > 0) memcpy(out + U2S_HEADER_SIZE, payload, n);
    out[U2S_HEADER_SIZE + n] = checksum(payload, n);
    *length = (unsigned short)(n + U2S_OVERHEAD);
    return 0;
}

// Joins the payloads of all whole frames, skipping bytes between them; port ends up as that of the
// last frame.
kerr_t u2s_ComHandler::exchangePacketToRaw(const unsigned char* frames, unsigned short length, unsigned char* out,
                                           unsigned short room, unsigned short* n, unsigned char* port) const {
    if (!out || room < length || (length > 0 && !frames)) return (kerr_t)0x80000000;
    unsigned total = 0;
    bool sumsGood = true;
    unsigned at = 0;
    while (length >= U2S_OVERHEAD && length - at > U2S_HEADER_SIZE) {
        unsigned h = at;
        while (h + 3 <= length && !(frames[h] == 'U' && frames[h + 1] == '2' && frames[h + 2] == 'S')) ++h;
        if (h + U2S_HEADER_SIZE > length) break;
        const unsigned l = (unsigned)frames[h + 4] << 8 | frames[h + 5];
        // The payload and its checksum must lie inside the input.
        if (l == 0 || h + U2S_HEADER_SIZE + l > length) break;
        if (port) *port = frames[h + 3];
        unsigned char sum = 0;
        for (unsigned i = 0; i < l; ++i) sum = (unsigned char)(sum + frames[h + U2S_HEADER_SIZE + i]);
        memcpy(out + total, frames + h + U2S_HEADER_SIZE, l - 1);
        total += l - 1;
        // One bad checksum makes the reported length 0 for the entire input, although the result
        // stays 0.
        if (sum != 0) sumsGood = false;
        at = h + U2S_HEADER_SIZE + l;
    }
    // The terminator is written only if a byte is left and is not counted in n.
    if (total < room) out[total] = 0;
    if (n) *n = sumsGood ? (unsigned short)total : 0;
    return 0;
}

}  // namespace COMM
