#include "SCP/ScpElement.h"

#include <stdio.h>

#include "SCP/ScpUtil.h"
#include "klib/klib_printf.h"
#include "klib/klib_string.h"

namespace SCP {

namespace {

// The current token: from its offset to its NUL or the end of the buffer.
void elementTokenRange(const ScpDataTable& table, uint32_t& begin, uint32_t& end) {
    begin = table.currentOffset();
    end = begin;
    while (end < table.size() && !table[end].isNull()) ++end;
}

// Writes one character in the encoding: UTF-8 whole, or one byte ("?" above 127).
bool elementPutChar(ScpOutputStream& stream, const KLIB::KUnicode& c, ScpEncoding encoding) {
    if (encoding == SCP_ENCODING_UTF8) {
        unsigned char bytes[4];
        unsigned int n = 0;
        if (c.toUTF8(bytes, sizeof bytes, &n) != 0 || n == 0) return scpPutByte(stream, '?');
        return scpPutBytes(stream, bytes, n);
    }
    const unsigned int v = c.get();
    return scpPutByte(stream, v > 127 ? '?' : (uint8_t)v);
}

// A character inside a quoted string: quotes and backslashes escaped, and no
// control character reaches the wire as itself (a line end would end the line
// or forge another).
bool elementPutEscaped(ScpOutputStream& stream, unsigned int v, const KLIB::KUnicode& c, ScpEncoding encoding,
                       bool utf8Bytes) {
    const char* escape = nullptr;
    switch (v) {
    case '"': escape = "\\\""; break;
    case '\\': escape = "\\\\"; break;
    case '\n': escape = "\\n"; break;
    case '\r': escape = "\\r"; break;
    case '\t': escape = "\\t"; break;
    case '\b': escape = "\\b"; break;
    case '\f': escape = "\\f"; break;
    default: break;
    }
    if (escape) return scpPutBytes(stream, escape, 2);
    if (v < 0x20) return scpPutByte(stream, ' ');
    if (utf8Bytes) return scpPutByte(stream, (uint8_t)v);
    return elementPutChar(stream, c, encoding);
}

bool elementIsWhite(unsigned int c) { return c == ' ' || (c >= 9 && c <= 13); }

int32_t elementSetText(ScpString& value, uint8_t& setFlag, const char* latin1) {
    setFlag = 0;
    if (latin1 == nullptr) return (int32_t)0x80000004;
    if (value.assignLatin1(latin1) != 0) return (int32_t)0x80000004;
    setFlag = 1;
    return 0;
}

}  // namespace

bool scpPutByte(ScpOutputStream& stream, uint8_t byte) {
    uint8_t b = byte;
    return stream.push(std::move(b));
}

bool scpPutBytes(ScpOutputStream& stream, const void* bytes, uint32_t length) {
    if (length == 0) return true;
    if (bytes == nullptr || stream.freeCount() < length) return false;
    return stream.pushBlock(static_cast<const unsigned char*>(bytes), length) == length;
}

bool scpPutText(ScpOutputStream& stream, const char* text, uint32_t maxLength) {
    if (text == nullptr) return false;
    uint32_t n = 0;
    while (n < maxLength && text[n] != 0) ++n;
    return scpPutBytes(stream, text, n);
}

int32_t decodeEscapeSequence(ScpString& text, const ScpDataTable& table) {
    if (table.count() == 0) return (int32_t)0x80000004;
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    text.clear();
    int state = 0;  // 0 outside, 1 inside, 2 escape
    for (uint32_t i = begin; i < end; ++i) {
        const unsigned int c = table[i].get();
        if (state == 0) {
            if (c == '"') {
                text.clear();
                state = 1;
            } else {
                (void)text.append(table[i]);
            }
        } else if (state == 1) {
            if (c == '\\') state = 2;
            else if (c == '"') state = 0;
            else (void)text.append(table[i]);
        } else {
            unsigned int out = 0;
            switch (c) {
            case '"': case '/': case '\\': out = c; break;
            case 'b': out = 8; break;
            case 'f': out = 12; break;
            case 'n': out = 10; break;
            case 'r': out = 13; break;
            case 't': out = 9; break;
            default: break;
            }
            if (out) (void)text.append(KLIB::KUnicode(out));
            state = 1;
        }
    }
    return 0;
}

// ---- text kinds --------------------------------------------------------------

ScpElementText::ScpElementText() : m_value(CAPACITY, "UnicodeString", getScpHeapId()) {}
ScpElementText::ScpElementText(const char* tag) : ScpElement(tag), m_value(CAPACITY, "UnicodeString", getScpHeapId()) {}
ScpElementText::ScpElementText(const char* tag, const char* latin1) : ScpElementText(tag) { (void)set(latin1); }

int32_t ScpElementText::set(const ScpString& text) {
    m_value = text;
    m_set = 1;
    return 0;
}

int32_t ScpElementText::set(const char* latin1) { return elementSetText(m_value, m_set, latin1); }

int32_t ScpElementText::set(const wchar_t* text) {
    m_set = 0;
    if (text == nullptr || m_value.assignWide(text) != 0) return (int32_t)0x80000004;
    m_set = 1;
    return 0;
}

int32_t ScpElementAlNum::get(char* buffer, uint32_t size) const {
    if (buffer == nullptr || size == 0) return (int32_t)0x80000004;
    uint32_t n = 0;
    for (; n < m_value.size() && n + 1 < size; ++n) {
        char c = ' ';
        if (m_value[n].toLatin1(c, ' ') != 0) c = ' ';
        buffer[n] = c;
    }
    buffer[n] = 0;
    return n < m_value.size() ? 3 : 0;
}

int32_t ScpElementAlNum::decode(const ScpDataTable& table) {
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    m_value.clear();
    bool inside = false;
    for (uint32_t i = begin; i < end; ++i) {
        const unsigned int c = table[i].get();
        if (!inside && c == '"') {
            m_value.clear();
            inside = true;
        } else if (inside && c == '"') {
            inside = false;
        } else {
            (void)m_value.append(table[i]);
        }
    }
    m_set = 1;
    return 0;
}

int32_t ScpElementAlNum::encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) {
    bool ok = true;
    if (format == SCP_FORMAT_JSON) ok = scpPutByte(stream, '"');
    for (uint32_t i = 0; i < m_value.size(); ++i) {
        // A control character would end the line; a word never holds one.
        const unsigned int v = m_value[i].get();
        ok = (v < 0x20 ? scpPutByte(stream, ' ') : elementPutChar(stream, m_value[i], encoding)) && ok;
    }
    if (format == SCP_FORMAT_JSON) ok = scpPutByte(stream, '"') && ok;
    return ok ? 0 : (int32_t)0x80000006;
}

int32_t ScpElementString::decode(const ScpDataTable& table) {
    m_set = 0;
    const int32_t r = decodeEscapeSequence(m_value, table);
    if (r < 0) return r;
    m_set = 1;
    return 0;
}

int32_t ScpElementString::encode(ScpFormat, ScpEncoding encoding, ScpOutputStream& stream) {
    bool ok = scpPutByte(stream, '"');
    for (uint32_t i = 0; i < m_value.size(); ++i)
        ok = elementPutEscaped(stream, m_value[i].get(), m_value[i], encoding, false) && ok;
    ok = scpPutByte(stream, '"') && ok;
    return ok ? 0 : (int32_t)0x80000006;
}

// ---- numbers -------------------------------------------------------------------

int32_t ScpElementInteger::decodeBase(const ScpDataTable& table, int base) {
    m_set = 0;
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    if (begin >= table.size()) return (int32_t)0x80000005;
    char text[20];
    uint32_t n = 0;
    for (uint32_t i = begin; i < end && n < 19; ++i, ++n) {
        const unsigned int c = table[i].get();
        text[n] = (c > 0 && c < 128) ? (char)c : ' ';
    }
    text[n] = 0;
    uint32_t start = 0;
    while (start < n && (text[start] == ' ' || text[start] == '\t')) ++start;
    uint32_t digits = start;
    if (digits < n && (text[digits] == '+' || text[digits] == '-')) ++digits;
    // strtol would take a "0x" prefix in base 16; the wire never carries one.
    if (base == 16 && digits + 1 < n && text[digits] == '0' && (text[digits + 1] == 'x' || text[digits + 1] == 'X'))
        return (int32_t)0x80000002;
    int32_t value = 0;
    char* stop = text;
    (void)klib_strntol(&value, text, &stop, base, n);
    for (const char* p = stop; *p != 0; ++p) {
        if (!elementIsWhite((unsigned char)*p)) return (int32_t)0x80000002;
    }
    m_value = value;
    m_set = 1;
    return 0;
}

int32_t ScpElementInteger::decode(const ScpDataTable& table) { return decodeBase(table, 10); }

int32_t ScpElementInteger::encode(ScpFormat, ScpEncoding, ScpOutputStream& stream) {
    char text[12];
    uint32_t n = 0;
    (void)klib_snprintf(text, sizeof text, &n, "%d", (int)m_value);
    return scpPutText(stream, text) ? 0 : (int32_t)0x80000006;
}

int32_t ScpElementMeter::decode(const ScpDataTable& table) { return decodeBase(table, 16); }

int32_t ScpElementMeter::encode(ScpFormat, ScpEncoding, ScpOutputStream& stream) {
    char text[3];
    uint32_t n = 0;
    (void)klib_snprintf(text, sizeof text, &n, "%02x", (unsigned)m_value);
    return scpPutText(stream, text, 2) ? 0 : (int32_t)0x80000006;
}

int32_t ScpElementSubAddress::decode(const ScpDataTable& table) {
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    // JSON carries the word quoted, as it is written there.
    const bool quoted = end - begin == 5 && table[begin].get() == '"' && table[end - 1].get() == '"';
    if ((end - begin == 3 && table.compare(begin, "all", 1)) ||
        (quoted && table[begin + 1].getLowerChar().get() == 'a' && table[begin + 2].getLowerChar().get() == 'l' &&
         table[begin + 3].getLowerChar().get() == 'l')) {
        setAll();
        return 0;
    }
    m_all = 0;
    const int32_t r = decodeBase(table, 10);
    if (r >= 0 && m_originMode == SCP_ORIGIN_ONE) --m_value;
    return r;
}

int32_t ScpElementSubAddress::encode(ScpFormat format, ScpEncoding, ScpOutputStream& stream) {
    if (m_all) {
        const bool ok = format == SCP_FORMAT_JSON ? scpPutText(stream, "\"all\"") : scpPutText(stream, "all");
        return ok ? 0 : (int32_t)0x80000006;
    }
    char text[12];
    uint32_t n = 0;
    const int32_t shown = m_originMode == SCP_ORIGIN_ONE ? (int32_t)((uint32_t)m_value + 1u) : m_value;
    (void)klib_snprintf(text, sizeof text, &n, "%d", (int)shown);
    return scpPutText(stream, text) ? 0 : (int32_t)0x80000006;
}

int32_t ScpElementDecimal::decode(const ScpDataTable& table) {
    m_set = 0;
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    if (begin >= table.size()) return (int32_t)0x80000005;
    char text[20];
    uint32_t n = 0;
    for (uint32_t i = begin; i < end && n < 19; ++i, ++n) {
        const unsigned int c = table[i].get();
        text[n] = (c > 0 && c < 128) ? (char)c : ' ';
    }
    text[n] = 0;
    double value = 0.0;
    char* stop = text;
    (void)klib_strntod(&value, text, &stop, n);
    for (const char* p = stop; *p != 0; ++p) {
        if (!elementIsWhite((unsigned char)*p)) return (int32_t)0x80000002;
    }
    m_value = value;
    m_set = 1;
    return 0;
}

int32_t ScpElementDecimal::encode(ScpFormat, ScpEncoding, ScpOutputStream& stream) {
    // The base library's formatter has no floating point: the C library's
    // "%f", cut to 11 characters.
    char text[12];
    (void)snprintf(text, sizeof text, "%f", m_value);
    return scpPutText(stream, text, 11) ? 0 : (int32_t)0x80000006;
}

// ---- parameter ---------------------------------------------------------------

int32_t ScpElementParameter::set(const KVariant& value) {
    const int type = value.getType();
    if (type == 0 || type == 1) {
        m_value = value;
        m_set = 1;
    } else if (type == 2) {
        (void)m_value.setString(value.toString(), value.getStringLength() + 1);
        m_set = 1;
    } else {
        m_value.invalid();
        m_set = 0;
    }
    return 0;
}

int32_t ScpElementParameter::get(KVariant& value) const {
    const int type = m_value.getType();
    if (type == 0 || type == 1 || type == 2) {
        value = m_value;
        return 0;
    }
    value.invalid();
    return (int32_t)0x80000000;
}

int32_t ScpElementParameter::decode(const ScpDataTable& table) {
    m_set = 0;
    if (table.count() == 0) return (int32_t)0x80000004;
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    if (begin < end && table[begin].get() == '"') {
        ScpString text(ScpElementText::CAPACITY, "UnicodeString", getScpHeapId());
        (void)decodeEscapeSequence(text, table);
        char bytes[ScpElementText::CAPACITY * 4 + 1];
        uint32_t n = 0;
        for (uint32_t i = 0; i < text.size(); ++i) {
            unsigned int used = 0;
            if (text[i].isNull()) break;
            if (text[i].toUTF8(reinterpret_cast<unsigned char*>(bytes + n), 4, &used) == 0) n += used;
        }
        bytes[n] = 0;
        (void)m_value.setString(bytes, n + 1);
        m_set = 1;
        return 0;
    }
    ScpElementInteger number;
    const int32_t r = number.decode(table);
    if (r < 0) return r;
    m_value = number.get();
    m_set = 1;
    return 0;
}

int32_t ScpElementParameter::encode(ScpFormat, ScpEncoding encoding, ScpOutputStream& stream) {
    const int type = m_value.getType();
    if (type == 0 || type == 1) {
        char text[12];
        uint32_t n = 0;
        (void)klib_snprintf(text, sizeof text, &n, "%d", (int)m_value.toInt32());
        return scpPutText(stream, text) ? 0 : (int32_t)0x80000006;
    }
    if (type != 2) return (int32_t)0x80000000;
    // Stored UTF-8 bytes go out as they are, in either encoding; an empty text
    // is written as an empty string.
    const char* text = m_value.toString();
    const uint32_t stored = m_value.getStringLength();
    const uint32_t length = stored > 0 ? stored - 1 : 0;  // without the NUL
    bool ok = scpPutByte(stream, '"');
    for (uint32_t i = 0; i < length; ++i) {
        const unsigned int v = (unsigned char)text[i];
        ok = elementPutEscaped(stream, v, KLIB::KUnicode(v), encoding, true) && ok;
    }
    ok = scpPutByte(stream, '"') && ok;
    return ok ? 0 : (int32_t)0x80000006;
}

// ---- binary ------------------------------------------------------------------

void ScpElementBinary::Blob::init() {
    (void)scpDelete(data);
    data = nullptr;
    length = 0;
}

int32_t ScpElementBinary::Blob::reserve(uint32_t n) {
    init();
    if (n == 0 || n > 0xFFFFFF) return (int32_t)0x80000007;
    data = scpNewArray<uint8_t>(n, "ScpElementBinary");
    if (data == nullptr) return (int32_t)0x80000007;
    for (uint32_t i = 0; i < n; ++i) data[i] = 0;
    length = n;
    return 0;
}

int32_t ScpElementBinary::Blob::set(const uint8_t* bytes, uint32_t n) {
    if (bytes == nullptr) {
        init();
        return (int32_t)0x80000007;
    }
    const int32_t r = reserve(n);
    if (r < 0) return r;
    for (uint32_t i = 0; i < n; ++i) data[i] = bytes[i];
    return 0;
}

int32_t ScpElementBinary::Blob::get(uint8_t* buffer, uint32_t size, uint32_t& copied) const {
    copied = 0;
    if (buffer == nullptr) return (int32_t)0x80000004;
    if (data == nullptr || length == 0) return (int32_t)0x80000008;
    copied = size < length ? size : length;
    for (uint32_t i = 0; i < copied; ++i) buffer[i] = data[i];
    return 0;
}

int32_t ScpElementBinary::set(const uint8_t* bytes, uint32_t length) {
    const int32_t r = m_blob.set(bytes, length);
    m_set = r < 0 ? 0 : 1;
    return r;
}

int32_t ScpElementBinary::get(uint8_t* buffer, uint32_t size, uint32_t& copied) const {
    return m_blob.get(buffer, size, copied);
}

int32_t ScpElementBinary::data(const uint8_t*& pointer) const {
    pointer = m_blob.data;
    return m_blob.data ? 0 : (int32_t)0x80000008;
}

namespace {

// The current token's characters as ASCII bytes (others are no Base64 anyway).
class ElementTokenSource : public Base64DataSource {
public:
    ElementTokenSource(const ScpDataTable& table, uint32_t begin, uint32_t end)
        : m_table(table), m_begin(begin), m_end(end), m_pos(begin) {}
    bool next(uint8_t& value) override {
        if (m_pos >= m_end) return false;
        const unsigned int c = m_table[m_pos++].get();
        value = c < 128 ? (uint8_t)c : (uint8_t)' ';
        return true;
    }
    uint32_t size() const override { return m_end - m_begin; }
    uint32_t position() const override { return m_pos - m_begin; }

private:
    const ScpDataTable& m_table;
    uint32_t m_begin;
    uint32_t m_end;
    uint32_t m_pos;
};

class ElementStreamSink : public Base64DataSink {
public:
    explicit ElementStreamSink(ScpOutputStream& stream) : m_stream(stream) {}
    bool put(uint8_t value) override { return scpPutByte(m_stream, value); }

private:
    ScpOutputStream& m_stream;
};

}  // namespace

int32_t ScpElementBinary::decode(const ScpDataTable& table) {
    m_set = 0;
    const int32_t r = m_blob.reserve(SCP_FILE_BLOCK_SIZE);
    if (r < 0) return r;
    uint32_t begin = 0, end = 0;
    elementTokenRange(table, begin, end);
    ElementTokenSource source(table, begin, end);
    Base64MemorySink sink(m_blob.data, m_blob.length);
    (void)Base64Decoder::decode(source, sink);
    m_set = 1;
    return 0;
}

int32_t ScpElementBinary::encode(ScpFormat, ScpEncoding, ScpOutputStream& stream) {
    const uint32_t need = Base64Encoder::calc_encoded_bytes(m_blob.length);
    if (stream.freeCount() < need) return (int32_t)0x80000006;
    Base64MemorySource source(m_blob.data, m_blob.length);
    ElementStreamSink sink(stream);
    (void)Base64Encoder::encode(source, sink);
    return 0;
}

// ---- list --------------------------------------------------------------------

int32_t ScpElementList::append(ScpElement* element, uint8_t type) {
    if (m_size >= SCP_MAX_ELEMENTS) return (int32_t)0x80000001;
    m_entries[m_size].element = element;
    m_entries[m_size].type = type;
    ++m_size;
    return 0;
}

int32_t ScpElementList::find(const char* tag) const {
    if (tag == nullptr) return -1;
    for (uint32_t i = 0; i < m_size; ++i) {
        const char* t = m_entries[i].element ? m_entries[i].element->getTag() : nullptr;
        if (t && klib_strncmp(t, tag, 0xFFFFFFFFu) == 0) return (int32_t)i;
    }
    return -1;
}

void ScpElementList::clear() {
    for (uint32_t i = 0; i < m_size; ++i)
        if (m_entries[i].element) m_entries[i].element->clear();
}

}  // namespace SCP
