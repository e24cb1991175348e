/*
 * Builds the payloads of commands to the panel and decodes the payloads that come back. Most
 * builders assemble their bytes in a local array and pass it to buildFixed, which checks the
 * buffer, copies and reports the length; update blocks, text and bitmaps vary in length and are
 * written straight into the buffer. Readers check pointers and length before they store anything,
 * then report how many bytes they used, so that a caller can step on to what follows. Values wider
 * than a byte go high byte first, except in PLIOMiniLCD_ChangeMode. The functions share no
 * changing state.
 */
#include "UI/PLIO/PLIOPacket.h"

#include <string.h>

namespace {

// Two codes let a caller tell a null pointer from a buffer or payload that is too short. Pointers
// are tested first, so a call with both faults reports the null.
const kerr_t kPacketNull = (kerr_t)0x80000000;
const kerr_t kPacketShort = (kerr_t)0x80000001;

// Checks a builder's buffer against its record length.
kerr_t packetRoom(const plio_u8* buf, plio_len capacity, plio_len need) {
    if (!buf) return kPacketNull;
    return capacity < need ? kPacketShort : 0;
}

kerr_t packetWritten(plio_len* written, plio_len n) {
    // The length is optional and set only on success; after a refused call *written keeps its old
    // value.
    if (written) *written = n;
    return 0;
}

// The caller must have checked that two bytes fit. 0x1234 is stored as 0x12, 0x34.
void putU16(plio_u8* at, plio_u16 value) {
    at[0] = (plio_u8)(value >> 8);
    at[1] = (plio_u8)value;
}

// A builder of fixed bytes: the checks, the bytes, the written length.
kerr_t buildFixed(plio_u8* buf, plio_len capacity, plio_len* written, const plio_u8* bytes, plio_len n) {
    const kerr_t room = packetRoom(buf, capacity, n);
    // Leaving before the copy means a refused call changes nothing in buf, so no half-written
    // record can be sent.
    if (room != 0) return room;
    memcpy(buf, bytes, n);
    return packetWritten(written, n);
}

kerr_t buildOne(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildFixed(buf, capacity, written, &value, 1);
}

kerr_t buildTwo(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    const plio_u8 bytes[2] = {a, b};
    return buildFixed(buf, capacity, written, bytes, 2);
}

// A reader of two bytes; outputs required or optional.
kerr_t readTwo(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b, bool required) {
    // With required set, one null output refuses the whole read, so a and b are either both stored
    // or both untouched. Otherwise a caller may pass null for a byte it does not need.
    if (!data || (required && (!a || !b))) return kPacketNull;
    if (length < 2) return kPacketShort;
    if (a) *a = data[0];
    if (b) *b = data[1];
    if (consumed) *consumed = 2;
    return 0;
}

// Clamping keeps an excessive level at full scale. Merely cutting 5000 to 12 bits would give 904,
// a much dimmer value.
plio_u16 limit4095(plio_u16 value) { return value > 4095 ? (plio_u16)4095 : value; }

}  // namespace

// Cuts the next block off an update image. The caller repeats the call, moving image on and size
// down by *taken, until a block numbered 0xFFFF has been built. With a capacity of 254 or more,
// 500 bytes go out as blocks of 246, 246 and 8.
kerr_t PLIOControl_SendUpdateBinary(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 blockNumber,
                                    const plio_u8* image, plio_len size, plio_len* taken) {
    if (!buf || (size > 0 && !image)) return kPacketNull;
    // Eight header bytes plus at least one image byte, so that each block that is not the last
    // moves the transfer forward.
    if (capacity < 9) return kPacketShort;
    // The image part stops at 246 bytes, 254 with the header, however large the buffer is; a
    // capacity of 100 leaves room for 92.
    const plio_len room = capacity <= 253 ? capacity - 8 : 246;
    // A block counts as last only when it is not full. An image of exactly 492 bytes therefore
    // needs a third call with size 0, which builds an empty block; image may be null for that one.
    const bool last = size < room;
    const plio_len n = last ? size : room;
    buf[0] = 0x02;
    // The last block loses its own number to the 0xFFFF mark, so the caller must not use 0xFFFF
    // for an earlier block.
    putU16(buf + 1, last ? (plio_u16)0xFFFF : blockNumber);
    buf[3] = (plio_u8)n;
    const uint32_t guard = PLIO_UPDATE_BLOCK_GUARD;
    buf[4] = (plio_u8)(guard >> 24);
    buf[5] = (plio_u8)(guard >> 16);
    buf[6] = (plio_u8)(guard >> 8);
    buf[7] = (plio_u8)guard;
    if (n > 0) memcpy(buf + 8, image, n);
    if (taken) *taken = n;
    return packetWritten(written, n + 8);
}

// Each output may be null. Bytes after the fourth are left alone and not counted in consumed.
kerr_t PLIOControl_GetUpdateStatus(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* state,
                                   plio_u8* error, plio_u8* c, plio_u8* d) {
    if (!data) return kPacketNull;
    if (length < 4) return kPacketShort;
    if (state) *state = data[0];
    if (error) *error = data[1];
    if (c) *c = data[2];
    if (d) *d = data[3];
    if (consumed) *consumed = 4;
    return 0;
}

kerr_t PLIOEncoder_SetMultiplicationMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

// Both outputs are required here, unlike in the touch and volume readers.
kerr_t PLIOEncoder_GetClickNum(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b) {
    return readTwo(data, length, consumed, a, b, true);
}

// The position is sent as given, without a limit: 1023 becomes 0x03, 0xFF.
kerr_t PLIOFader_Move(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 position) {
    const plio_u8 bytes[4] = {a, b, (plio_u8)(position >> 8), (plio_u8)position};
    return buildFixed(buf, capacity, written, bytes, 4);
}

// Unlike in most builders, written must not be null here; the test comes first, so buf is
// untouched when it fails.
kerr_t PLIOFader_SetIndividualParameter(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    if (!written) return kPacketNull;
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOFader_SetCommonParameter(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 value) {
    const plio_u8 bytes[3] = {a, (plio_u8)(value >> 8), (plio_u8)value};
    return buildFixed(buf, capacity, written, bytes, 3);
}

// All outputs but consumed are required. The value mirrors the byte order of PLIOFader_Move: 0x02,
// 0xA7 reads as 679.
kerr_t PLIOFader_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b,
                              plio_u16* value) {
    if (!data || !a || !b || !value) return kPacketNull;
    if (length < 4) return kPacketShort;
    *a = data[0];
    *b = data[1];
    *value = (plio_u16)(data[2] << 8 | data[3]);
    if (consumed) *consumed = 4;
    return 0;
}

kerr_t PLIOLcdBackLigth_SetBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

// Packs a 10-bit LED number, a flag and a 12-bit level into three bytes. The second byte holds LED
// bits 8 and 9 in bits 5 and 6, the flag in bit 4 and the top four level bits below it. LED 0x234
// with the flag set and level 0xABC gives 0x34, 0x5A, 0xBC. LED bits above the tenth are dropped,
// while the level is clamped.
kerr_t PLIOLed_SetEachBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 led,
                                 plio_u16 brightness, bool flag) {
    const plio_u16 level = limit4095(brightness);
    const plio_u8 bytes[3] = {(plio_u8)led,
                              (plio_u8)(((led >> 8) & 0x03) << 5 | (flag ? 0x10 : 0x00) | ((level >> 8) & 0x0F)),
                              (plio_u8)level};
    return buildFixed(buf, capacity, written, bytes, 3);
}

kerr_t PLIOLed_SetBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    // The value is masked, not clamped: 63 is the highest that survives, and 64 turns into 0.
    return buildOne(buf, capacity, written, (plio_u8)(value & 0x3F));
}

kerr_t PLIOLed_SetGroupBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 group, plio_u8 value) {
    return buildTwo(buf, capacity, written, group, value);
}

kerr_t PLIOLed_SetGroupBrightness12bit(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 group,
                                       plio_u16 brightness) {
    // The clamp leaves the top four bits of the second byte zero; a brightness of 5000 goes out as
    // 0x0F, 0xFF.
    const plio_u16 level = limit4095(brightness);
    const plio_u8 bytes[3] = {group, (plio_u8)(level >> 8), (plio_u8)level};
    return buildFixed(buf, capacity, written, bytes, 3);
}

// The LED number goes high byte first here, whereas PLIOLed_SetEachBrightness starts with its low
// byte.
kerr_t PLIOLed_AssignGroup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u16 led, plio_u8 group) {
    // A null buffer counts as nothing to do and gives 0 with *written unchanged, so 0 alone does
    // not prove that a record was built.
    if (!buf) return 0;
    const plio_u8 bytes[3] = {(plio_u8)(led >> 8), (plio_u8)led, group};
    return buildFixed(buf, capacity, written, bytes, 3);
}

kerr_t PLIOLed_ChangeLed(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    if (!written) return kPacketNull;
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOLed_FadeInOutSlope(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 mode, plio_u16 slope,
                              plio_u8 value) {
    if (!buf) return 0;
    // The first byte holds the low two bits of mode in bits 2 and 3 and the top of slope in bits 0
    // and 1. Mode 2 with slope 0x123 gives 0x09, 0x23. The slope must stay at or below 1023,
    // because its higher bits are not masked and would land on the mode.
    const plio_u8 bytes[3] = {(plio_u8)(((mode << 2) & 0x0C) | (slope >> 8)), (plio_u8)slope, value};
    return buildFixed(buf, capacity, written, bytes, 3);
}

kerr_t PLIOLed_SetLEDFunction(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    if (!buf) return 0;
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOMiniLCD_InitCPU(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOMiniLCD_SetBasicBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOMiniLCD_MakeLCD(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 x, plio_u16 y,
                           plio_u8 b) {
    const plio_u8 bytes[6] = {a, (plio_u8)(x >> 8), (plio_u8)x, (plio_u8)(y >> 8), (plio_u8)y, b};
    return buildFixed(buf, capacity, written, bytes, 6);
}

kerr_t PLIOMiniLCD_DrawLCD(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOMiniLCD_SetContrast(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOMiniLCD_DeleteObjects(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOMiniLCD_MakePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x,
                             plio_u16 y) {
    const plio_u8 bytes[6] = {a, b, (plio_u8)(x >> 8), (plio_u8)x, (plio_u8)(y >> 8), (plio_u8)y};
    return buildFixed(buf, capacity, written, bytes, 6);
}

kerr_t PLIOMiniLCD_MovePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 x,
                             plio_u16 y) {
    // Moving uses the same six bytes as making, so a change to the layout of PLIOMiniLCD_MakePopup
    // changes both commands.
    return PLIOMiniLCD_MakePopup(buf, capacity, written, a, b, x, y);
}

kerr_t PLIOMiniLCD_SetPopupVisible(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                   bool visible) {
    const plio_u8 bytes[3] = {a, b, (plio_u8)(visible ? 1 : 0)};
    return buildFixed(buf, capacity, written, bytes, 3);
}

kerr_t PLIOMiniLCD_AnimatePopup(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                plio_u16 x, plio_u16 y, plio_u8 c) {
    // The length pointer is required here, although the other popup builders accept null.
    if (!written) return kPacketNull;
    const plio_u8 bytes[7] = {a, b, (plio_u8)(x >> 8), (plio_u8)x, (plio_u8)(y >> 8), (plio_u8)y, c};
    return buildFixed(buf, capacity, written, bytes, 7);
}

kerr_t PLIOMiniLCD_MakeRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c,
                              plio_u8 d, plio_u8 e, plio_u16 x, plio_u16 y, plio_u16 width, plio_u16 height) {
    // Five single bytes come first, then x, y, width and height as two bytes each: 5 + 8 = 13.
    const plio_u8 bytes[13] = {a,          b,         c,          d,        e,
                               (plio_u8)(x >> 8), (plio_u8)x, (plio_u8)(y >> 8), (plio_u8)y, (plio_u8)(width >> 8),
                               (plio_u8)width,    (plio_u8)(height >> 8), (plio_u8)height};
    return buildFixed(buf, capacity, written, bytes, 13);
}

kerr_t PLIOMiniLCD_ResizeRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                plio_u16 x, plio_u16 y, plio_u16 width, plio_u16 height) {
    // The same four geometry values as in PLIOMiniLCD_MakeRegion, but after two single bytes
    // instead of five, so they start at offset 2.
    const plio_u8 bytes[10] = {a,          b,          (plio_u8)(x >> 8),     (plio_u8)x,    (plio_u8)(y >> 8),
                               (plio_u8)y, (plio_u8)(width >> 8), (plio_u8)width, (plio_u8)(height >> 8),
                               (plio_u8)height};
    return buildFixed(buf, capacity, written, bytes, 10);
}

kerr_t PLIOMiniLCD_ClearRegion(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOMiniLCD_SetRegionColor(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                  plio_u8 c) {
    const plio_u8 bytes[3] = {a, b, c};
    return buildFixed(buf, capacity, written, bytes, 3);
}

kerr_t PLIOMiniLCD_SetRegionFont(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                 plio_u8 c, plio_u8 flags, plio_u8 d, plio_u16 value1, plio_u16 value2) {
    // Only the upper half of flags comes from the caller; the lower half is fixed at 2, so 0xA7 is
    // sent as 0xA2.
    const plio_u8 bytes[9] = {a, b, c, (plio_u8)((flags & 0xF0) | 0x02), d, (plio_u8)(value1 >> 8), (plio_u8)value1,
                              (plio_u8)(value2 >> 8), (plio_u8)value2};
    return buildFixed(buf, capacity, written, bytes, 9);
}

kerr_t PLIOMiniLCD_SetRegionBarType(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                    plio_u8 c) {
    return PLIOMiniLCD_SetRegionColor(buf, capacity, written, a, b, c);
}

// Text that does not fit is cut without an error, and then no zero ends it. "AB" with a capacity
// of 10 gives a copied count of 3, the zero included, and a length of 6; with a capacity of 5 it
// gives 2 and 5. A capacity of 3 succeeds with no text at all.
kerr_t PLIOMiniLCD_DrawRegionText(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                  bool flag, const char* text, plio_len* copied) {
    if (!buf || !text) return kPacketNull;
    if (capacity < 3) return kPacketShort;
    buf[0] = a;
    buf[1] = b;
    buf[2] = (plio_u8)(flag ? 1 : 0);
    const plio_len room = capacity - 3;
    plio_len n = 0;
    // The text and its zero, as far as the room goes.
    while (n < room) {
        buf[3 + n] = (plio_u8)text[n];
        ++n;
        // Tested after the copy so that the terminating zero is itself sent and counted, and
        // nothing behind it is read.
        if (text[n - 1] == 0) break;
    }
    if (copied) *copied = n;
    return packetWritten(written, 3 + n);
}

kerr_t PLIOMiniLCD_DrawRegionBitmap(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b,
                                    plio_u16 value, const plio_u8* bitmap, plio_len size, plio_len* copied) {
    if (!buf || (size > 0 && !bitmap)) return kPacketNull;
    if (capacity < 4) return kPacketShort;
    buf[0] = a;
    buf[1] = b;
    putU16(buf + 2, value);
    // A bitmap too large for the buffer is cut, not refused: 300 bytes with a capacity of 254
    // store 250. The caller has to compare *copied with size to notice.
    const plio_len n = size < capacity - 4 ? size : capacity - 4;
    if (n > 0) memcpy(buf + 4, bitmap, n);
    if (copied) *copied = n;
    return packetWritten(written, 4 + n);
}

kerr_t PLIOMiniLCD_DrawRegionBar(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u8 c,
                                 plio_u8 d) {
    const plio_u8 bytes[4] = {a, b, c, d};
    return buildFixed(buf, capacity, written, bytes, 4);
}

namespace {

kerr_t buildFourValues(plio_u8* buf, plio_len capacity, plio_len* written, const plio_u8* head, plio_len headLength,
                       plio_u16 v1, plio_u16 v2, plio_u16 v3, plio_u16 v4) {
    // Ten bytes hold the four values and a head of at most two bytes; a longer head needs a larger
    // array.
    plio_u8 bytes[10];
    memcpy(bytes, head, headLength);
    putU16(bytes + headLength, v1);
    putU16(bytes + headLength + 2, v2);
    putU16(bytes + headLength + 4, v3);
    putU16(bytes + headLength + 6, v4);
    return buildFixed(buf, capacity, written, bytes, headLength + 8);
}

}  // namespace

kerr_t PLIOMiniLCD_SetLED(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 v1, plio_u16 v2,
                          plio_u16 v3, plio_u16 v4) {
    return buildFourValues(buf, capacity, written, &a, 1, v1, v2, v3, v4);
}

kerr_t PLIOMiniLCD_SetLEDBrightness(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u16 v1,
                                    plio_u16 v2, plio_u16 v3, plio_u16 v4) {
    return buildFourValues(buf, capacity, written, &a, 1, v1, v2, v3, v4);
}

kerr_t PLIOMiniLCD_BlinkLED(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b, plio_u16 v1,
                            plio_u16 v2, plio_u16 v3, plio_u16 v4) {
    const plio_u8 head[2] = {a, b};
    return buildFourValues(buf, capacity, written, head, 2, v1, v2, v3, v4);
}

// The mode goes low byte first, the reverse of PLIOMiniLCD_SyncTrigger: 0x11223344 is sent as
// 0x44, 0x33, 0x22, 0x11. A null mode is refused before buf is looked at.
kerr_t PLIOMiniLCD_ChangeMode(plio_u8* buf, plio_len capacity, plio_len* written, const uint32_t* mode) {
    if (!mode) return kPacketNull;
    const plio_u8 bytes[4] = {(plio_u8)*mode, (plio_u8)(*mode >> 8), (plio_u8)(*mode >> 16), (plio_u8)(*mode >> 24)};
    return buildFixed(buf, capacity, written, bytes, 4);
}

kerr_t PLIOMiniLCD_SyncTrigger(plio_u8* buf, plio_len capacity, plio_len* written, uint32_t value) {
    const plio_u8 bytes[4] = {(plio_u8)(value >> 24), (plio_u8)(value >> 16), (plio_u8)(value >> 8), (plio_u8)value};
    return buildFixed(buf, capacity, written, bytes, 4);
}

kerr_t PLIOMiniLCD_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b,
                                plio_u8* c, plio_u8* n, const plio_u8** dataOut) {
    if (!data) return kPacketNull;
    // This has to come before the count is used, since data[3] exists only from four bytes on. The
    // separate code distinguishes a missing header from a payload shorter than its count.
    if (length < 4) return (kerr_t)0x80000002;
    // The count comes from outside: the payload must hold what it announces.
    if (length - 4 < data[3]) return kPacketShort;
    if (a) *a = data[0];
    if (b) *b = data[1];
    if (c) *c = data[2];
    if (n) *n = data[3];
    // The output points into the caller's buffer, not to a copy, so it is valid only as long as
    // data is. With a count of 0 there is nothing to read behind it.
    if (dataOut) *dataOut = data + 4;
    if (consumed) *consumed = (plio_len)data[3] + 4;
    return 0;
}

kerr_t PLIOOLEDCtrl_SetContrast(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOOLEDCtrl_SetModuleSleep(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOOLEDCtrl_SetControlerMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a, plio_u8 b) {
    return buildTwo(buf, capacity, written, a, b);
}

kerr_t PLIOSwitch_StateChanged(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b) {
    return readTwo(data, length, consumed, a, b, true);
}

kerr_t PLIOTouch_SetMode(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOTouch_SetADThreshold(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOTouch_SetSwOnOffThreshold(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOTouch_SetScanChannelCount(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

kerr_t PLIOTouch_SetSwOffDelayCount(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

// Null outputs are accepted, so a caller can fetch just one of the two bytes; data itself is still
// required.
kerr_t PLIOTouch_GetSwState(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b) {
    return readTwo(data, length, consumed, a, b, false);
}

kerr_t PLIOTouch_GetADValue(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b) {
    return readTwo(data, length, consumed, a, b, false);
}

kerr_t PLIOTouchPanel_SetNumOfDetectTouch(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

// Packs two 12-bit coordinates into three bytes: x 0x123 and y 0x456 become 0x12, 0x34, 0x56.
// Higher bits are dropped, not clamped, so 4096 would be sent as 0.
kerr_t PLIOTouchPanel_SetCoordinateTouchPanel(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 a,
                                              plio_u16 x, plio_u16 y) {
    const plio_u8 bytes[4] = {a, (plio_u8)((x >> 4) & 0xFF), (plio_u8)(((x & 0x0F) << 4) | ((y >> 8) & 0x0F)),
                              (plio_u8)y};
    return buildFixed(buf, capacity, written, bytes, 4);
}

kerr_t PLIOTouchPanel_SetTouchSensitivity(plio_u8* buf, plio_len capacity, plio_len* written, plio_u8 value) {
    return buildOne(buf, capacity, written, value);
}

// The first byte carries three fields: kind in the top two bits, state in the next two, id in the
// low four. 0x95 gives kind 2, state 1 and id 5. The coordinates are packed as in
// PLIOTouchPanel_SetCoordinateTouchPanel, and the last four bytes form value, high byte first.
kerr_t PLIOTouchPanel_GetTouchEvent(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* kind,
                                    plio_u8* id, plio_u8* state, plio_u16* x, plio_u16* y, plio_u8* e,
                                    uint32_t* value) {
    if (!data || !kind || !id || !state || !x || !y || !e || !value) return kPacketNull;
    if (length < 9) return kPacketShort;
    *kind = (plio_u8)(data[0] >> 6);
    *id = (plio_u8)(data[0] & 0x0F);
    *state = (plio_u8)((data[0] >> 4) & 0x03);
    *x = (plio_u16)(data[1] << 4 | data[2] >> 4);
    *y = (plio_u16)((data[2] & 0x0F) << 8 | data[3]);
    *e = data[4];
    *value = (uint32_t)data[5] << 24 | (uint32_t)data[6] << 16 | (uint32_t)data[7] << 8 | data[8];
    if (consumed) *consumed = 9;
    return 0;
}

kerr_t PLIOVolume_GetValue(const plio_u8* data, plio_len length, plio_len* consumed, plio_u8* a, plio_u8* b) {
    return readTwo(data, length, consumed, a, b, false);
}

unsigned int arrayToUint(const unsigned char* data, unsigned long count) {
    // A refused call returns 0, which looks the same as an array of zeros, so the caller must
    // check the pointer and count itself if it matters.
    if (!data || count < 1 || count > 4) return 0;
    unsigned int value = 0;
    for (unsigned long i = 0; i < count; ++i) value = value << 8 | data[i];
    return value;
}

kerr_t arrayFromUint(unsigned char* buf, unsigned long count, unsigned int value) {
    if (!buf || count < 1 || count > 4) return kPacketNull;
    // Writes the low count bytes of value, high byte first. Bytes that do not fit are dropped
    // without an error: 0x123456 with a count of 2 stores 0x34, 0x56.
    for (unsigned long i = 0; i < count; ++i) buf[i] = (unsigned char)(value >> (8 * (count - 1 - i)));
    return 0;
}

// A negative value keeps its two's complement bytes: -2 with a count of 2 stores 0xFF, 0xFE.
// arrayToUint does not extend the sign and reads these back as 65534.
kerr_t arrayFromInt(unsigned char* buf, unsigned long count, int value) {
    return arrayFromUint(buf, count, (unsigned int)value);
}
