// Bytes from the recorder board's serial line, read in random splits of 1 to
// 2048 bytes through the receive buffer, the packet search, unframing and the
// header check, as the host's receive step runs them. Every well-formed frame
// (start byte, no marker inside, end byte, at most 2048 bytes, a valid header)
// must come out exactly once and in order, the buffer recovering when it is
// full; the fill never passes the buffer's size.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "RecPlay/Core/RecvBuffer.h"
#include "RecPlay/Core/rpp_packet.h"

namespace {

typedef std::vector<uint8_t> Bytes;

void check(bool ok) {
    if (!ok) abort();
}

// The unframed packet when the frame is well-formed, else empty.
bool wellFormed(const uint8_t* frame, uint32_t length, Bytes& packet) {
    packet.assign(RPP_FRAME_MAX, 0);
    uint32_t n = 0;
    if (rpp_DecodeSlip(packet.data(), RPP_FRAME_MAX, &n, frame, length) != RPP_OK) return false;
    T_RPP_HEADER h;
    if (rpp_DecodeHeader(&h, packet.data(), n) != RPP_OK || n - RPP_HEADER_SIZE < h.payloadLength) return false;
    packet.resize(n);
    return true;
}

// What the line holds, read straight through.
std::vector<Bytes> expected(const uint8_t* s, size_t n) {
    std::vector<Bytes> out;
    size_t start = 0;
    bool open = false;
    for (size_t i = 0; i < n; ++i) {
        if (s[i] == RPP_START) {
            start = i;
            open = true;
        } else if (s[i] == RPP_END) {
            Bytes packet;
            if (open && i - start + 1 <= RPP_FRAME_MAX && wellFormed(s + start, (uint32_t)(i - start + 1), packet))
                out.push_back(packet);
            open = false;
        }
    }
    return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 4) return 0;
    uint32_t seed;
    memcpy(&seed, data, 4);
    const bool inPlace = (seed & 1) != 0;
    const uint8_t* stream = data + 4;
    const size_t n = size - 4;

    RecPlay::RecvBuffer buffer;
    check(buffer.init(RPP_RECV_BUFFER_SIZE) == 0);
    std::vector<Bytes> got;
    size_t at = 0;
    while (at < n) {
        seed = seed * 1103515245u + 12345u;
        const size_t want = 1 + (seed >> 8) % 2048;
        const size_t room = buffer.size() - buffer.pos();
        const size_t take = want < room ? want : room;
        const size_t count = take < n - at ? take : n - at;
        if (count) memcpy(buffer.get(buffer.pos()), stream + at, count);
        at += count;
        check(buffer.add((uint32_t)count) == 0);
        // Packets are taken one carry-over each, or all of a read in place with
        // one carry-over behind the last: both must hand on the same.
        uint32_t taken = 0;
        for (;;) {
            check(buffer.pos() <= RPP_RECV_BUFFER_SIZE);
            uint32_t start = 0, length = 0;
            if (buffer.pos() == taken) break;
            check(rpp_GetPacketPos(&start, &length, buffer.get(taken), buffer.pos() - taken) == RPP_OK);
            if (length == 0) break;
            check(taken + start + length <= buffer.pos());
            const Bytes frame(buffer.get(taken + start), buffer.get(taken + start) + length);
            if (inPlace) {
                taken += start + length;
            } else {
                check(buffer.swap(start + length, buffer.pos() - start - length) == 0);
            }
            Bytes packet;
            if (wellFormed(frame.data(), (uint32_t)frame.size(), packet)) got.push_back(packet);
        }
        if (taken) check(buffer.swap(taken, buffer.pos() - taken) == 0);
        if (buffer.pos() == buffer.size()) check(buffer.recover() == 0);
    }
    check(got == expected(stream, n));
    return 0;
}
