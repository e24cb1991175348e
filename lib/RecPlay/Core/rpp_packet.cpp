#include "RecPlay/Core/rpp_packet.h"

#include <string.h>

namespace {

bool isMarker(uint8_t b) { return b == RPP_START || b == RPP_END || b == RPP_ESC; }

uint8_t escapeOf(uint8_t b) {
    return b == RPP_START ? RPP_ESC_START : b == RPP_END ? RPP_ESC_END : RPP_ESC_ESC;
}

bool encoderArgs(uint8_t** cursor, uint32_t* room, uint32_t* written) {
    return cursor && *cursor && room && written && *room != 0;
}

// Zeroes what room there is up to the width, then checks the room.
bool encoderRoom(uint8_t** cursor, uint32_t* room, uint32_t* written, uint32_t width) {
    if (!encoderArgs(cursor, room, written)) return false;
    memset(*cursor, 0, *room < width ? *room : width);
    return *room >= width;
}

void advance(uint8_t** cursor, uint32_t* room, uint32_t* written, uint32_t width) {
    *cursor += width;
    *room -= width;
    *written += width;
}

bool decoderArgs(const uint8_t** cursor, const uint32_t* remaining, uint32_t width) {
    return cursor && *cursor && remaining && *remaining >= width;
}

}  // namespace

extern "C" {

uint32_t rpp_GetPacketPos(uint32_t* start, uint32_t* length, const uint8_t* bytes, uint32_t count) {
    if (!start || !length || !bytes || count == 0) return RPP_NG;
    if (count < 2) return RPP_OK;
    const void* found = memchr(bytes + 1, RPP_END, count - 1);
    if (!found) return RPP_OK;
    const uint32_t end = (uint32_t)(static_cast<const uint8_t*>(found) - bytes);
#ifdef __GLIBC__
    const void* open = memrchr(bytes, RPP_START, end);
    const uint32_t from = open ? (uint32_t)(static_cast<const uint8_t*>(open) - bytes) : 0;
#else
    uint32_t from = end;
    while (from > 0 && bytes[from - 1] != RPP_START) --from;
    from = from > 0 ? from - 1 : 0;
#endif
    *start = from;
    *length = end - from + 1;
    return RPP_OK;
}

uint32_t rpp_EncodeSlip(uint8_t* out, uint32_t size, uint32_t* framedLength, const uint8_t* packet,
                        uint32_t packetLength) {
    if (!out || !framedLength || !packet || packetLength == 0) return RPP_NG;
    if ((uint64_t)packetLength + 2 > size) return RPP_NG;
    uint32_t n = 0, escapes = 0;
    out[n++] = RPP_START;
    for (uint32_t i = 0; i < packetLength; ++i) {
        const uint8_t b = packet[i];
        if (isMarker(b)) {
            if ((uint64_t)escapes + packetLength + 3 > size) return RPP_NG;
            ++escapes;
            out[n++] = RPP_ESC;
            out[n++] = escapeOf(b);
        } else {
            out[n++] = b;
        }
    }
    out[n++] = RPP_END;
    *framedLength = n;
    return RPP_OK;
}

uint32_t rpp_DecodeSlip(uint8_t* out, uint32_t size, uint32_t* packetLength, const uint8_t* frame,
                        uint32_t frameLength) {
    if (!out || !packetLength || !frame || frameLength == 0 || size < frameLength) return RPP_NG;
    if (frame[0] != RPP_START || frame[frameLength - 1] != RPP_END) return RPP_NG;
    // Runs between escape bytes are copied whole.
    const uint8_t* p = frame + 1;
    const uint8_t* const last = frame + frameLength - 1;  // the end byte
    uint32_t n = 0;
    while (p < last) {
        const void* esc = memchr(p, RPP_ESC, (size_t)(last - p));
        const uint8_t* runEnd = esc ? static_cast<const uint8_t*>(esc) : last;
        memcpy(out + n, p, (size_t)(runEnd - p));
        n += (uint32_t)(runEnd - p);
        if (!esc) break;
        p = runEnd + 1;
        if (p == last) break;  // a lone escape before the end byte is dropped
        if (*p == RPP_ESC_START) {
            out[n++] = RPP_START;
        } else if (*p == RPP_ESC_END) {
            out[n++] = RPP_END;
        } else if (*p == RPP_ESC_ESC) {
            out[n++] = RPP_ESC;
        } else {
            return RPP_NG;
        }
        ++p;
    }
    *packetLength = n;
    return RPP_OK;
}

uint32_t rpp_MakeHeader(T_RPP_HEADER* header, uint8_t kind, uint8_t commandId, uint16_t payloadLength) {
    if (!header) return RPP_NG;
    header->signature[0] = 'R';
    header->signature[1] = 'P';
    header->version = 1;
    header->packetKind = kind;
    header->commandId = commandId;
    header->reserved = 0;
    header->payloadLength = payloadLength;
    return RPP_OK;
}

uint32_t rpp_EncodeHeader(uint8_t* out, uint32_t size, const T_RPP_HEADER* header) {
    if (!out || !header || size < RPP_HEADER_SIZE) return RPP_NG;
    out[0] = header->signature[0];
    out[1] = header->signature[1];
    out[2] = header->version;
    out[3] = header->packetKind;
    out[4] = header->commandId;
    out[5] = header->reserved;
    out[6] = (uint8_t)(header->payloadLength >> 8);
    out[7] = (uint8_t)(header->payloadLength & 0xFF);
    return RPP_OK;
}

uint32_t rpp_DecodeHeader(T_RPP_HEADER* header, const uint8_t* bytes, uint32_t count) {
    if (!header || !bytes || count < RPP_HEADER_SIZE) return RPP_NG;
    header->signature[0] = bytes[0];
    header->signature[1] = bytes[1];
    header->version = bytes[2];
    header->packetKind = bytes[3];
    header->commandId = bytes[4];
    header->reserved = bytes[5];
    header->payloadLength = (uint16_t)(bytes[6] << 8 | bytes[7]);
    if (bytes[0] != 'R' || bytes[1] != 'P') return RPP_NG;
    switch (header->packetKind) {
        case 0x00:
        case RPP_KIND_REQUEST:
        case 0x02:
        case RPP_KIND_ACK:
        case RPP_KIND_NAK:
        case RPP_KIND_REPLY:
        case RPP_KIND_NOTIFY:
            return RPP_OK;
        default:
            return RPP_NG;
    }
}

uint32_t rpp_EncodeData(uint8_t** cursor, uint32_t* room, uint32_t* written, const void* source, uint32_t n) {
    if (!encoderRoom(cursor, room, written, n) || !source) return RPP_NG;
    if (n) memcpy(*cursor, source, n);
    advance(cursor, room, written, n);
    return RPP_OK;
}

uint32_t rpp_EncodeDataU8(uint8_t** cursor, uint32_t* room, uint32_t* written, uint8_t value) {
    if (!encoderRoom(cursor, room, written, 1)) return RPP_NG;
    (*cursor)[0] = value;
    advance(cursor, room, written, 1);
    return RPP_OK;
}

uint32_t rpp_EncodeDataU16(uint8_t** cursor, uint32_t* room, uint32_t* written, uint16_t value) {
    if (!encoderRoom(cursor, room, written, 2)) return RPP_NG;
    (*cursor)[0] = (uint8_t)(value >> 8);
    (*cursor)[1] = (uint8_t)value;
    advance(cursor, room, written, 2);
    return RPP_OK;
}

uint32_t rpp_EncodeDataU32(uint8_t** cursor, uint32_t* room, uint32_t* written, uint32_t value) {
    if (!encoderRoom(cursor, room, written, 4)) return RPP_NG;
    for (int i = 0; i < 4; ++i) (*cursor)[i] = (uint8_t)(value >> (24 - 8 * i));
    advance(cursor, room, written, 4);
    return RPP_OK;
}

uint32_t rpp_DecodeData(void* out, uint32_t n, const uint8_t** cursor, uint32_t* remaining) {
    if (!out || n == 0) return RPP_NG;
    memset(out, 0, n);
    if (!decoderArgs(cursor, remaining, n)) return RPP_NG;
    memcpy(out, *cursor, n);
    *cursor += n;
    *remaining -= n;
    return RPP_OK;
}

uint32_t rpp_DecodeDataU8(uint8_t* out, const uint8_t** cursor, uint32_t* remaining) {
    if (!out) return RPP_NG;
    *out = 0;
    if (!decoderArgs(cursor, remaining, 1)) return RPP_NG;
    *out = (*cursor)[0];
    *cursor += 1;
    *remaining -= 1;
    return RPP_OK;
}

uint32_t rpp_DecodeDataU16(uint16_t* out, const uint8_t** cursor, uint32_t* remaining) {
    if (!out) return RPP_NG;
    *out = 0;
    if (!decoderArgs(cursor, remaining, 2)) return RPP_NG;
    *out = (uint16_t)((*cursor)[0] << 8 | (*cursor)[1]);
    *cursor += 2;
    *remaining -= 2;
    return RPP_OK;
}

uint32_t rpp_DecodeDataU32(uint32_t* out, const uint8_t** cursor, uint32_t* remaining) {
    if (!out) return RPP_NG;
    *out = 0;
    if (!decoderArgs(cursor, remaining, 4)) return RPP_NG;
    const uint8_t* p = *cursor;
    *out = (uint32_t)p[0] << 24 | (uint32_t)p[1] << 16 | (uint32_t)p[2] << 8 | p[3];
    *cursor += 4;
    *remaining -= 4;
    return RPP_OK;
}

uint32_t rpp_DecodeDataU64(uint64_t* out, const uint8_t** cursor, uint32_t* remaining) {
    if (!out) return RPP_NG;
    *out = 0;
    if (!decoderArgs(cursor, remaining, 8)) return RPP_NG;
    memcpy(out, *cursor, 8);
    *cursor += 8;
    *remaining -= 8;
    return RPP_OK;
}

}  // extern "C"
