/*
 * Builds and parses the console link's binary messages, and holds the byte-order, error-code and
 * change-origin conversions that go with them. A message is built by writing the header, appending
 * items at the shared position, then calling cnpMakeFinish, which can fill in the length only once
 * the position is final. Reading goes the other way: cnpGetCommand checks version and length,
 * cnpGetResetData sets a cursor from the header, and the item readers bound each item against
 * cursor end before moving on. The code keeps no state of its own; buffer, position and cursor
 * belong to the caller.
 */
#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"

#include <string.h>

#include "klib/klib_cfg.h"
#include "klib/klib_loglimit.h"
#include "oswrap/oswrap.h"

namespace ComControl {

namespace {

// Every type accepted here has a low nibble of 1, 2 or 4, which is why the builder and the value
// reader can treat "neither 1 nor 2" as four bytes.
bool isWritableType(uint8_t type) {
    switch (type) {
    case CNP_TYPE_U8: case CNP_TYPE_S8: case CNP_TYPE_TEXT:
    case CNP_TYPE_U16: case CNP_TYPE_S16: case CNP_TYPE_U32: case CNP_TYPE_S32:
        return true;
    default:
        return false;
    }
}

bool isIntegerType(uint8_t type) { return type != CNP_TYPE_TEXT && isWritableType(type); }
// Looks at the high nibble alone, so 0x30 to 0x3F all count as text, not just CNP_TYPE_TEXT; users
// must still check the width.
bool isTextType(uint8_t type) { return (type & 0xF0) == 0x30; }
bool isSigned(uint8_t type) { return (type & 0xF0) == 0x20; }

// Most significant byte first; bits above the width are dropped. Width 3 with 0x123456 writes 12
// 34 56.
void putBE(uint8_t* at, uint32_t width, uint32_t value) {
    for (uint32_t i = 0; i < width; ++i) at[i] = (uint8_t)(value >> (8 * (width - 1 - i)));
}

uint32_t getBE(const uint8_t* at, uint32_t width) {
    uint32_t v = 0;
    for (uint32_t i = 0; i < width; ++i) v = (v << 8) | at[i];
    return v;
}

// Reads the four bytes after the type byte, so the caller must first have checked that offset + 5
// lies within end.
uint32_t itemCount(const uint8_t* message, const cnpGetHndl* c) { return getBE(message + c->offset + 1, 4); }

// Call only after the item's end was checked against cursor end in 64 bits, as the sum here is
// 32-bit. Three U16 elements move the offset by 5 + 3 * 2 = 11.
void consume(cnpGetHndl* c, uint32_t n, uint32_t width) {
    c->index++;
    c->offset += 5 + n * width;
}

}  // namespace

kerr_t cnpMakeHeaderAndCommand(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command,
                               uint8_t items) {
    if (buffer == nullptr || position == nullptr) return CNP_E_ARG;
    if (capacity < CNP_HEADER_SIZE) return CNP_E_ROOM;
    buffer[0] = CNP_VERSION;
    // Only the low 24 bits of the command are kept. Bytes 1 to 4, the length, stay unwritten until
    // cnpMakeFinish.
    putBE(buffer + 5, 3, command);
    // The count is taken on trust from the caller: no builder updates it when an item is added,
    // and readers stop after this many items.
    buffer[8] = items;
    *position = CNP_HEADER_SIZE;
    return 0;
}

kerr_t cnpMakeSimpleCommand(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t command) {
    kerr_t r = cnpMakeHeaderAndCommand(buffer, capacity, position, command, 0);
    if (r < 0) return r;
    return cnpMakeFinish(buffer, position);
}

kerr_t cnpMakeFinish(uint8_t* buffer, const uint32_t* position) {
    // A position below 5 would make the subtraction below wrap to a huge length.
    if (buffer == nullptr || position == nullptr || *position < 5) return CNP_E_ARG;
    // The length leaves out the version byte and the length field itself, so a bare 9-byte header
    // carries 4.
    putBE(buffer + 1, 4, *position - 5);
    return 0;
}

kerr_t cnpMakeAddPrmTypeAndData(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint8_t type,
                                const void* data, uint32_t count) {
    if (buffer == nullptr || position == nullptr || !isWritableType(type)) return CNP_E_ARG;
    const uint32_t width = type & 0x0F;
    // Computed in 64 bits because count * width can wrap: 0x40000000 elements of width 4 would
    // come to 0 in 32 bits and pass the room check.
    const uint64_t need = 5 + (uint64_t)count * width;
    // The first test keeps capacity - position from wrapping. All checks come before the first
    // write, so a failure leaves buffer and position as they were.
    if (*position > capacity || need > capacity - *position) return CNP_E_ROOM;
    if (count != 0 && data == nullptr) return CNP_E_ARG;
    uint8_t* at = buffer + *position;
    at[0] = type;
    putBE(at + 1, 4, count);
    at += 5;
    if (width == 1) {
        // An empty item may come with null data, which memcpy must not be given.
        if (count) memcpy(at, data, count);
    } else if (width == 2) {
        // The caller passes host-order elements of the type's width; signed ones are read as
        // unsigned, which keeps their bits.
        const uint16_t* v = (const uint16_t*)data;
        for (uint32_t i = 0; i < count; ++i) putBE(at + 2 * i, 2, v[i]);
    } else {
        const uint32_t* v = (const uint32_t*)data;
        for (uint32_t i = 0; i < count; ++i) putBE(at + 4 * i, 4, v[i]);
    }
    *position += (uint32_t)need;
    return 0;
}

namespace {
// Appends bare big-endian elements without a type byte or count, so the item head they belong to
// has to be written separately. A count of zero succeeds before values or room are looked at.
template <typename T>
kerr_t addData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const T* values, uint32_t count) {
    if (buffer == nullptr || position == nullptr) return CNP_E_ARG;
    if (count == 0) return 0;
    if (values == nullptr) return CNP_E_ARG;
    const uint64_t need = (uint64_t)count * sizeof(T);
    if (*position > capacity || need > capacity - *position) return CNP_E_ROOM;
    for (uint32_t i = 0; i < count; ++i) putBE(buffer + *position + i * sizeof(T), sizeof(T), values[i]);
    *position += (uint32_t)need;
    return 0;
}
}  // namespace

kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint8_t* values, uint32_t count) {
    return addData(buffer, capacity, position, values, count);
}
kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint16_t* values,
                      uint32_t count) {
    return addData(buffer, capacity, position, values, count);
}
kerr_t cnpMakeAddData(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint32_t* values,
                      uint32_t count) {
    return addData(buffer, capacity, position, values, count);
}

kerr_t cnpGetCommand(const uint8_t* message, uint32_t length, uint8_t expectedVersion, uint32_t* command,
                     uint8_t* version) {
    if (message == nullptr || command == nullptr) return CNP_E_ARG;
    if (length == 0) {
        K_LOG_PEER("[E] cnpGetCommand (Error:size)\n");
        return CNP_E_MALFORMED;
    }
    // Stored before the comparison, so the caller learns the peer's version even when it is
    // refused.
    if (version != nullptr) *version = message[0];
    if (message[0] != expectedVersion) {
        K_LOG_PEER("[E] cnpGetCommand (Error:command version)\n");
        return CNP_E_MALFORMED;
    }
    // The size test comes first so that the length field is read only when the header is complete.
    // The match is exact: missing and surplus bytes are both refused.
    if (length < CNP_HEADER_SIZE || (uint64_t)getBE(message + 1, 4) + 5 != length) {
        K_LOG_PEER("[E] cnpGetCommand (Error:size)\n");
        return CNP_E_MALFORMED;
    }
    *command = getBE(message + 5, 3);
    return 0;
}

// Takes no length and reads header bytes 1 to 8 unchecked, so cnpGetCommand must have accepted the
// message first; end is only as good as that check.
kerr_t cnpGetResetData(const uint8_t* message, cnpGetHndl* cursor) {
    if (message == nullptr || cursor == nullptr) return CNP_E_ARG;
    cursor->index = 0;
    cursor->count = message[8];
    cursor->offset = CNP_HEADER_SIZE;
    cursor->end = getBE(message + 1, 4) + 5;
    return 0;
}

// Reads one integer item and converts each element to the target width. The number of elements is
// not reported: an item shorter than capacity succeeds and leaves the rest of out untouched.
kerr_t cnpGetDataValue(const uint8_t* message, cnpGetHndl* c, uint8_t targetType, void* out, uint32_t capacity) {
    if (message == nullptr || c == nullptr) return CNP_E_ARG;
    if (c->index >= c->count) {
        K_LOG_PEER("[E] cnpGetDataValue -> Parse Error パラメータ数(%d) 現在のパラメータ位置(%d)\n", (int)c->count,
                   (int)c->index);
        return CNP_E_MALFORMED;
    }
    if (targetType == CNP_TYPE_TEXT) return CNP_E_ARG;
    if ((uint64_t)c->offset + 5 > c->end) {
        K_LOG_PEER("[E] cnpGetDataValue -> Parse Error データがあると思われる位置(%d) バッファサイズ(%d)\n",
                   (int)(c->offset + 5), (int)c->end);
        return CNP_E_MALFORMED;
    }
    const uint8_t type = message[c->offset];
    const uint32_t width = type & 0x0F;
    const uint32_t n = itemCount(message, c);
    // 64-bit, so that a huge element count from the peer cannot wrap to an end that looks valid.
    const uint64_t itemEnd = (uint64_t)c->offset + 5 + (uint64_t)n * width;
    if (itemEnd > c->end) {
        K_LOG_PEER("[E] cnpGetDataValue (Error:想定サイズ(%s),実サイズ(%d))\n", KLIB::LogNumber(itemEnd).c_str(),
                   (int)c->end);
        return CNP_E_MALFORMED;
    }
    if (n > capacity) {
        K_LOG_PEER("[E] cnpGetDataValue (Parse Error 3)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t* elements = message + c->offset + 5;
    // From here on the item counts as read, even if a check below fails; errors above leave the
    // cursor on it.
    consume(c, n, width);
    // An empty item succeeds whatever its type byte, and out may then be null.
    if (n == 0) return 0;
    if (out == nullptr) return CNP_E_ARG;
    if (type == CNP_TYPE_TEXT) {
        K_LOG_PEER("[E] cnpGetValue (Error:Parameter FromType String)!!!!!!!!!!\n");
        return CNP_E_MALFORMED;
    }
    if (!isIntegerType(type)) {
        K_LOG_PEER("[E] cnpGetValue (Error:Parameter FromType Unknown)!!!!!!!!!!\n");
        return CNP_E_MALFORMED;
    }
    if (!isIntegerType(targetType)) {
        K_LOG_PEER("[E] cnpGetValue (Error:Parameter ToType Unknown)!!!!!!!!!!\n");
        return CNP_E_MALFORMED;
    }
    const uint32_t toWidth = targetType & 0x0F;
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t v = getBE(elements + i * width, width);
        // Widens negative values: S8 0xFE becomes 0xFFFFFFFE, while U8 0xFE stays 254. Width 4 is
        // excluded because shifting by 32 is undefined.
        if (isSigned(type) && width < 4 && (v & (1u << (8 * width - 1)))) v |= ~0u << (8 * width);
        // Narrowing keeps the low bits without a range check: 0x1234 read as U8 gives 0x34.
        if (toWidth == 1) ((uint8_t*)out)[i] = (uint8_t)v;
        else if (toWidth == 2) ((uint16_t*)out)[i] = (uint16_t)v;
        else ((uint32_t*)out)[i] = v;
    }
    return 0;
}

kerr_t cnpGetDataValueForSetPrm(const uint8_t* message, cnpGetHndl* c, KVariant* value) {
    if (message == nullptr || c == nullptr || value == nullptr) return CNP_E_ARG;
    if (c->index >= c->count) {
        K_LOG_PEER("[E] cnpGetDataValueForSetPrm (Error:parse 0)\n");
        return CNP_E_MALFORMED;
    }
    if ((uint64_t)c->offset + 5 > c->end) {
        K_LOG_PEER("[E] cnpGetDataValueForSetPrm (Error:parse 1)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t type = message[c->offset];
    if (type == CNP_TYPE_TEXT) {
        const uint8_t* text = nullptr;
        uint32_t n = 0;
        // Repeats the bounds checks, verifies the terminating NUL and moves the cursor. The count
        // it returns includes that NUL.
        kerr_t r = cnpGetDataPtr(message, c, true, &text, &n);
        if (r < 0) return r;
        return value->setString((const char*)text, n) < 0 ? (kerr_t)0x80000000 : 0;
    }
    const uint32_t width = type & 0x0F;
    // A variant holds a single value, so an integer item must have exactly one element.
    if (itemCount(message, c) != 1) {
        K_LOG_PEER("[E] cnpGetDataValueForSetPrm (Error:parse 2)\n");
        return CNP_E_MALFORMED;
    }
    if ((uint64_t)c->offset + 5 + width > c->end) {
        K_LOG_PEER("[E] cnpGetDataValueForSetPrm (Error:parse 3)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t* element = message + c->offset + 5;
    // An item of unknown type is stepped over too, although the call then fails.
    consume(c, 1, width);
    if (type == CNP_TYPE_U8 || type == CNP_TYPE_U16 || type == CNP_TYPE_U32) {
        *value = (unsigned int)getBE(element, width);
        return 0;
    }
    if (type == CNP_TYPE_S8 || type == CNP_TYPE_S16 || type == CNP_TYPE_S32) {
        *value = (int)Utility::toInt(element, width);
        return 0;
    }
    K_LOG_PEER("[E] cnpGetDataValueForSetPrm (Error:parse 4)\n");
    return CNP_E_MALFORMED;
}

// Hands out a pointer into the message, not a copy: it lives as long as the message buffer, and
// wider elements are still big-endian.
kerr_t cnpGetDataPtr(const uint8_t* message, cnpGetHndl* c, bool mustBeText, const uint8_t** pointer,
                     uint32_t* count) {
    if (message == nullptr || c == nullptr || pointer == nullptr) return CNP_E_ARG;
    if (c->index >= c->count) {
        K_LOG_PEER("[E] cnpGetDataPtr (Error:parse 0)\n");
        return CNP_E_MALFORMED;
    }
    if ((uint64_t)c->offset + 5 > c->end) {
        K_LOG_PEER("[E] cnpGetDataPtr (Error:parse 1)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t type = message[c->offset];
    const uint32_t width = type & 0x0F;
    const uint32_t n = itemCount(message, c);
    const uint64_t bytes = (uint64_t)n * width;
    if ((uint64_t)c->offset + 5 + bytes > c->end) {
        K_LOG_PEER("[E] cnpGetDataPtr (Error:parse 2)\n");
        return CNP_E_MALFORMED;
    }
    const uint8_t* elements = message + c->offset + 5;
    if (isTextType(type)) {
        // A text needs its NUL; a zero-width text type cannot hold one.
        if (n != 0 && (width == 0 || elements[bytes - 1] != 0)) {
            K_LOG_PEER("[E] cnpGetDataPtr (Error:parse 3)\n");
            return CNP_E_MALFORMED;
        }
    } else if (mustBeText) {
        K_LOG_PEER("[E] cnpGetDataPtr (Error:parse 4)\n");
        return CNP_E_MALFORMED;
    }
    // Reached only when all checks passed, so any failure leaves the cursor in place. An empty
    // item yields a null pointer and count 0.
    consume(c, n, width);
    *pointer = n == 0 ? nullptr : elements;
    if (count != nullptr) *count = n;
    return 0;
}

// Turns an internal status into the code sent as an answer; every non-negative status becomes 0.
kerr_t cnpGetAnswer(kerr_t code) {
    if (code >= 0) return 0;
    const uint32_t u = (uint32_t)code;
    // With any of bits 12 to 15 set, the low 16 bits survive and the upper half becomes 0x8000:
    // 0x8123F005 gives 0x8000F005.
    if (u & 0xF000) return (kerr_t)(0x80000000u | (u & 0xFFFF));
    // Low words 2 to 6 become cases 0 to 4, so 0x80000004 is answered as 0x80000001. Low words 0
    // and 1 wrap to 0xFFFE and 0xFFFF and take the default.
    switch ((uint16_t)((u & 0xFFFF) - 2)) {
    case 0: case 1: return (kerr_t)0x80000004;
    case 2: return (kerr_t)0x80000001;
    case 3: return (kerr_t)0x80000002;
    case 4: return (kerr_t)0x80000003;
    default: return (kerr_t)0x80000000;
    }
}

uint32_t get1msCount() {
    uint32_t ms = 0;
    (void)oswrap_Get1msCount(&ms);
    return ms;
}

// A null pointer or a size outside 1 to 4 gives 0, which callers cannot tell from a real zero.
uint32_t Utility::toUint(const uint8_t* bytes, uint32_t size) {
    if (bytes == nullptr || size < 1 || size > 4) return 0;
    return getBE(bytes, size);
}

int32_t Utility::toInt(const uint8_t* bytes, uint32_t size) {
    if (bytes == nullptr || size < 1 || size > 4) return 0;
    uint32_t v = getBE(bytes, size);
    // Sign extension for short sizes: the two bytes FF FE give -2.
    if (size < 4 && (v & (1u << (8 * size - 1)))) v |= ~0u << (8 * size);
    return (int32_t)v;
}

float Utility::toFloat(const uint8_t* bytes) {
    // Null is answered with 2 to the power 31, not 0.
    if (bytes == nullptr) return 2147483648.0f;
    const uint32_t v = getBE(bytes, 4);
    float f;
    // Copies the bit pattern; a pointer cast would break the aliasing rules.
    memcpy(&f, &v, 4);
    return f;
}

kerr_t Utility::fromUint(uint8_t* bytes, uint32_t size, uint32_t value) {
    if (bytes == nullptr || size < 1 || size > 4) return (kerr_t)0x80000000;
    putBE(bytes, size, value);
    return 0;
}

// Two's complement truncates cleanly: -2 in two bytes is FF FE, which toInt reads back as -2.
kerr_t Utility::fromInt(uint8_t* bytes, uint32_t size, int32_t value) { return fromUint(bytes, size, (uint32_t)value); }

kerr_t Utility::fromFloat(uint8_t* bytes, float value) {
    if (bytes == nullptr) return (kerr_t)0x80000000;
    uint32_t v;
    memcpy(&v, &value, 4);
    putBE(bytes, 4, v);
    return 0;
}

void FactorConverter::mmsFactorToCommFactor(ConvertedInfoOnSend* info, bool isServer, uint32_t ownFactor,
                                            uint32_t changeFactor) {
    if (info == nullptr) return;
    // Only a server passing on a change whose factor differs from its own sends ORIGIN_SERVER.
    // With own factor 5, a change by 7 gives 0xA1 and one by 5 gives 0xA0.
    info->factor = isServer && changeFactor != ownFactor ? ORIGIN_SERVER : ORIGIN_ECHO;
}

void FactorConverter::commFactorToMmsFactor(ConvertedInfoOnReceive* info, bool isServer, uint32_t ownFactor,
                                            uint32_t commFactor) {
    if (info == nullptr) return;
    info->value = 0;
    // A server applies every received change under its own factor, cut to 8 bits, and ignores
    // commFactor.
    if (isServer) {
        info->apply = 1;
        info->factor = (uint8_t)ownFactor;
        info->serverSide = 1;
        return;
    }
    info->serverSide = 0;
    // The other end drops what is marked ORIGIN_ECHO and applies any other code, written with
    // ORIGIN_LINK.
    info->apply = commFactor == ORIGIN_ECHO ? 0 : 1;
    info->factor = info->apply ? (uint8_t)ORIGIN_LINK : 0;
}

uint32_t FactorConverter::commFactorForSetParamBlock(bool, uint32_t) { return ORIGIN_LINK; }

}  // namespace ComControl
