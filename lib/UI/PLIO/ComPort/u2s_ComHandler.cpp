#include "UI/PLIO/ComPort/u2s_ComHandler.h"

#include <string.h>

namespace COMM {

unsigned char u2s_ComHandler::checksum(const unsigned char* payload, unsigned n) {
    unsigned char sum = 0;
    for (unsigned i = 0; i < n; ++i) sum = (unsigned char)(sum + payload[i]);
    return (unsigned char)(0x100 - sum);
}

kerr_t u2s_ComHandler::exchangePacketToU2S(const unsigned char* payload, unsigned short n, unsigned char* out,
                                           unsigned short room, unsigned short* length,
                                           unsigned char port) const {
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

}  // namespace COMM
