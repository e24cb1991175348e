// Shared pieces of the command classes: element checks, text fields and a
// payload reader.
#ifndef RECPLAY_CORE_RECPLAYCOMMAND_P_H
#define RECPLAY_CORE_RECPLAYCOMMAND_P_H

#include <string.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "RecPlay/Core/RecPlayData.h"
#include "RecPlay/Core/RecPlayTypes.h"
#include "RecPlay/Core/rpp_packet.h"

namespace RecPlay {
namespace cmd {

// The first n elements exist and point somewhere.
inline bool haveElements(const std::vector<DataElem>& elements, size_t n) {
    if (elements.size() < n) return false;
    for (size_t i = 0; i < n; ++i) {
        if (!elements[i].data) return false;
    }
    return true;
}

// A text element's characters, up to its length or its terminator.
inline std::string textOf(const DataElem& e) {
    const void* end = memchr(e.data, 0, e.length);
    const size_t n = end ? (size_t)(static_cast<const unsigned char*>(end) - e.data) : e.length;
    return std::string(reinterpret_cast<const char*>(e.data), n);
}

// A value of up to 4 bytes held in host order.
template <typename T>
inline T valueOf(const DataElem& e) {
    T v = 0;
    memcpy(&v, e.data, sizeof v);
    return v;
}

inline uint32_t encodeShortText(uint8_t** cursor, uint32_t* room, uint32_t* written, const std::string& text) {
    // The length byte cannot say more; such a text is refused, not sent wrong.
    if (text.size() > 255) return RECPLAY_NG;
    if (RECPLAY_FAILED(rpp_EncodeDataU8(cursor, room, written, (uint8_t)text.size()))) return RECPLAY_NG;
    return text.empty() ? RECPLAY_OK : rpp_EncodeData(cursor, room, written, text.data(), (uint32_t)text.size());
}

inline uint32_t encodeLongText(uint8_t** cursor, uint32_t* room, uint32_t* written, const unsigned char* bytes,
                               size_t n) {
    if (n > 0xFFFF) return RECPLAY_NG;
    if (RECPLAY_FAILED(rpp_EncodeDataU16(cursor, room, written, (uint16_t)n))) return RECPLAY_NG;
    return n == 0 ? RECPLAY_OK : rpp_EncodeData(cursor, room, written, bytes, (uint32_t)n);
}

// Encodes the first elements as short texts, one per `keep`, and keeps them
// when all fit.
inline uint32_t encodeShortTexts(unsigned char* buffer, unsigned room, unsigned& written,
                                 const std::vector<DataElem>& elements, std::initializer_list<std::string*> keep) {
    written = 0;
    if (!buffer || !haveElements(elements, keep.size())) return RECPLAY_NG;
    std::vector<std::string> texts;
    uint8_t* cursor = buffer;
    uint32_t left = room;
    for (size_t i = 0; i < keep.size(); ++i) {
        texts.push_back(textOf(elements[i]));
        if (RECPLAY_FAILED(encodeShortText(&cursor, &left, &written, texts.back()))) {
            written = 0;
            return RECPLAY_NG;
        }
    }
    size_t i = 0;
    for (std::string* k : keep) *k = texts[i++];
    return RECPLAY_OK;
}

// Reads payload fields in order; once a field is missing every later read fails too.
class Reader {
public:
    Reader(const unsigned char* payload, unsigned length) : m_Cursor(payload), m_Left(payload ? length : 0) {}

    bool u8(uint8_t& v) { return ok(rpp_DecodeDataU8(&v, &m_Cursor, &m_Left)); }
    bool u16(uint16_t& v) { return ok(rpp_DecodeDataU16(&v, &m_Cursor, &m_Left)); }
    bool u32(uint32_t& v) { return ok(rpp_DecodeDataU32(&v, &m_Cursor, &m_Left)); }
    bool u64(uint64_t& v) {
        uint64_t raw = 0;
        if (!ok(rpp_DecodeDataU64(&raw, &m_Cursor, &m_Left))) return false;
        const unsigned char* b = reinterpret_cast<const unsigned char*>(&raw);
        v = 0;
        for (int i = 0; i < 8; ++i) v = v << 8 | b[i];
        return true;
    }
    bool bytes(unsigned char* out, uint32_t n) { return n == 0 ? m_Good : ok(rpp_DecodeData(out, n, &m_Cursor, &m_Left)); }
    bool raw(std::string& out, uint32_t n) {
        out.assign(n, '\0');
        return bytes(reinterpret_cast<unsigned char*>(&out[0]), n);
    }
    // [1-byte length][bytes].
    bool shortText(std::string& out) {
        uint8_t n = 0;
        return u8(n) && raw(out, n);
    }
    // A zero-padded field of n bytes, as text up to its first zero.
    bool fixedText(std::string& out, uint32_t n) {
        std::string field;
        if (!raw(field, n)) return false;
        out.assign(field.c_str());
        return true;
    }
    unsigned left() const { return m_Left; }

private:
    bool ok(uint32_t r) {
        if (RECPLAY_FAILED(r)) m_Good = false;
        return m_Good;
    }
    const unsigned char* m_Cursor;
    uint32_t m_Left;
    bool m_Good = true;
};

// Empty unless the text is valid UTF-8 without control characters.
std::string printableOrEmpty(const std::string& text);

// A reply or notification of one code byte: the value it converts to is
// stored when it differs from the model's, reported as `changed`.
template <typename T>
uint32_t decodeChangedCode(RECPLAY_CALLBACK_TYPE& type, RecPlayData& data, unsigned char result,
                           const unsigned char* payload, unsigned length, T (*convert)(uint8_t),
                           T (RecPlayData::*get)() const, uint32_t (RecPlayData::*set)(T),
                           RECPLAY_CALLBACK_TYPE changed) {
    type = RECPLAY_CALLBACK_COMMAND_FAILED;
    if (result != 0) return RECPLAY_NG;
    Reader r(payload, length);
    uint8_t code = 0;
    if (!r.u8(code)) return RECPLAY_NG;
    const T value = convert(code);
    type = RECPLAY_CALLBACK_NONE;
    if (value != (data.*get)()) {
        (void)(data.*set)(value);
        type = changed;
    }
    return RECPLAY_OK;
}

}  // namespace cmd
}  // namespace RecPlay

#endif
