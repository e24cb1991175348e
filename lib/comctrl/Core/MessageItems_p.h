// Item helpers shared by the event, file and directory messages: every one
// of them is a header, a few 32-bit and text items and, for file chunks, a
// byte block. Decoding matches the length field against the real length.
#ifndef COMCTRL_CORE_MESSAGEITEMS_P_H
#define COMCTRL_CORE_MESSAGEITEMS_P_H

#include <stdint.h>
#include <string.h>

#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"

namespace ComControl {
namespace items {

constexpr kerr_t kWrongCommand = (kerr_t)0x80000005;

inline kerr_t addU32(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint32_t value) {
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U32, &value, 1);
}

inline kerr_t addU16(uint8_t* buffer, uint32_t capacity, uint32_t* position, uint16_t value) {
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U16, &value, 1);
}

// A text item with its NUL; a null text travels as the empty text. Texts
// longer than maxChars are refused rather than cut: a cut path would name
// another file.
inline kerr_t addText(uint8_t* buffer, uint32_t capacity, uint32_t* position, const char* text,
                      uint32_t maxChars) {
    if (text == nullptr) text = "";
    const size_t n = strnlen(text, (size_t)maxChars + 1);
    if (n > maxChars) return CNP_E_ARG;
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_TEXT, text, (uint32_t)n + 1);
}

inline kerr_t addBytes(uint8_t* buffer, uint32_t capacity, uint32_t* position, const uint8_t* data,
                       uint32_t count) {
    return cnpMakeAddPrmTypeAndData(buffer, capacity, position, CNP_TYPE_U8, data, count);
}

// Writes the length field; the length goes out only on success.
inline kerr_t finish(uint8_t* buffer, uint32_t position, uint32_t* length) {
    kerr_t r = cnpMakeFinish(buffer, &position);
    if (r < 0) return r;
    if (length != nullptr) *length = position;
    return 0;
}

// Version, exact length and command; a different command gives 0x80000005.
inline kerr_t open(const uint8_t* message, uint32_t length, uint32_t command, cnpGetHndl* cursor) {
    uint32_t got = 0;
    kerr_t r = cnpGetCommand(message, length, CNP_VERSION, &got, nullptr);
    if (r < 0) return r;
    if (got != command) return kWrongCommand;
    return cnpGetResetData(message, cursor);
}

inline kerr_t readU32(const uint8_t* message, cnpGetHndl* c, uint32_t* value) {
    uint32_t v = 0;
    kerr_t r = cnpGetDataValue(message, c, CNP_TYPE_U32, &v, 1);
    if (r < 0) return r;
    if (value != nullptr) *value = v;
    return 0;
}

inline kerr_t readU16(const uint8_t* message, cnpGetHndl* c, uint16_t* value) {
    uint16_t v = 0;
    kerr_t r = cnpGetDataValue(message, c, CNP_TYPE_U16, &v, 1);
    if (r < 0) return r;
    if (value != nullptr) *value = v;
    return 0;
}

// A text item that ends in its NUL (an absent text, count 0, is refused).
inline kerr_t readText(const uint8_t* message, cnpGetHndl* c, const char** text) {
    const uint8_t* p = nullptr;
    uint32_t n = 0;
    kerr_t r = cnpGetDataPtr(message, c, true, &p, &n);
    if (r < 0) return r;
    if (n == 0) return CNP_E_MALFORMED;
    if (text != nullptr) *text = (const char*)p;
    return 0;
}

// The elements of the next item as bytes, whatever its type: the length is
// what the item really holds (count x width).
inline kerr_t readBytes(const uint8_t* message, cnpGetHndl* c, const uint8_t** data, uint32_t* count) {
    if ((uint64_t)c->offset + 5 > c->end || c->index >= c->count) return cnpGetDataPtr(message, c, false, data, count);
    const uint32_t width = message[c->offset] & 0x0F;
    const uint8_t* p = nullptr;
    uint32_t n = 0;
    kerr_t r = cnpGetDataPtr(message, c, false, &p, &n);
    if (r < 0) return r;
    const uint32_t bytes = n * width;
    *data = bytes != 0 ? p : nullptr;
    *count = bytes;
    return 0;
}

}  // namespace items
}  // namespace ComControl

#endif
