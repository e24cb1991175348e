// The U2S bridge frame of the panel bus: "U2S", the bridge port byte, the
// length L (payload length + 1, big-endian), the payload and a checksum byte
// that makes payload and checksum sum to 0 (mod 256).
#ifndef UI_PLIO_COMPORT_U2S_COMHANDLER_H
#define UI_PLIO_COMPORT_U2S_COMHANDLER_H

#include "UI/PLIO/ComPort/u2s_handler.h"
#include "klib/klib_status.h"

namespace COMM {

class u2s_ComHandler : public ::u2s_handler {
public:
    enum : unsigned short {
        U2S_HEADER_SIZE = 6,  // "U2S", port, L
        U2S_OVERHEAD = 7,     // header and checksum
    };

    u2s_ComHandler() {}

    // Writes the frame of the n payload bytes for bridge port `port` into
    // out; length becomes n + 7. 0, or 0x80000001 (nothing usable written)
    // when the room is below 6 or the frame does not fit it.
    kerr_t exchangePacketToU2S(const unsigned char* payload, unsigned short n, unsigned char* out,
                               unsigned short room, unsigned short* length, unsigned char port) const;

    // Takes the frames of length bytes apart: the payloads one behind the
    // other in out, then a 0 byte; n their total, or 0 when a frame's sum is
    // not 0; port the last frame's port. A frame running past the input ends
    // the walk. 0, or 0x80000000 when room is below length.
    kerr_t exchangePacketToRaw(const unsigned char* frames, unsigned short length, unsigned char* out,
                               unsigned short room, unsigned short* n, unsigned char* port) const;

    // The checksum byte of n payload bytes.
    static unsigned char checksum(const unsigned char* payload, unsigned n);
};

}  // namespace COMM

#endif
