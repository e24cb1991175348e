// Typed fields of SCP commands, replies and notifications. An element reads its
// value from the current token of a decoder's data table and writes itself to
// an output stream in the raw or JSON form and the ASCII or UTF-8 encoding.
// A number or one character's UTF-8 sequence is written whole or not at all.
#ifndef SCP_SCPELEMENT_H
#define SCP_SCPELEMENT_H

#include <stdint.h>
#include <wchar.h>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpHeap.h"
#include "SCP/ScpTypes.h"
#include "TMS/KDataStream.h"
#include "klib/KVariant.h"

namespace SCP {

typedef KLIB::KDataStream<unsigned char> ScpOutputStream;

// Stream helpers: a byte while there is room; a run of bytes whole or not at
// all. False when it did not fit.
bool scpPutByte(ScpOutputStream& stream, uint8_t byte);
bool scpPutBytes(ScpOutputStream& stream, const void* bytes, uint32_t length);
bool scpPutText(ScpOutputStream& stream, const char* text, uint32_t maxLength = 0xFFFFFFFFu);

// Removes the quotes of the current token and decodes its escapes into text
// (cut silently at its capacity); 0x80000004 for an empty data table.
int32_t decodeEscapeSequence(ScpString& text, const ScpDataTable& table);

enum : uint8_t {
    SCP_ELEMENT_REQUEST = 0x01,
    SCP_ELEMENT_REPLY = 0x02,
    SCP_ELEMENT_NOTIFY = 0x04,
    SCP_ELEMENT_REPEATED = 0x80,
};

class ScpElement {
public:
    ScpElement() = default;
    explicit ScpElement(const char* tag) : m_pTag(tag) {}
    virtual ~ScpElement() = default;
    ScpElement(const ScpElement&) = delete;
    ScpElement& operator=(const ScpElement&) = delete;

    virtual void clear() { m_set = 0; }
    virtual uint32_t capacity() const { return 1; }
    virtual int32_t decode(const ScpDataTable& table) = 0;
    virtual int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) = 0;

    int32_t initialize(const char* tag) {
        m_pTag = tag;
        clear();
        return 0;
    }
    const char* getTag() const { return m_pTag; }
    bool isSet() const { return m_set != 0; }
    int32_t setOriginMode(ScpOriginMode mode) {
        m_originMode = mode;
        return 0;
    }
    ScpOriginMode originMode() const { return m_originMode; }

protected:
    const char* m_pTag = nullptr;
    uint8_t m_set = 0;
    ScpOriginMode m_originMode = SCP_ORIGIN_ZERO;
};

// Shared by the two text kinds: 64 characters.
class ScpElementText : public ScpElement {
public:
    enum : uint32_t { CAPACITY = 64 };
    ScpElementText();
    explicit ScpElementText(const char* tag);
    ScpElementText(const char* tag, const char* latin1);

    // Copied, cut to 64 characters.
    int32_t set(const ScpString& text);
    // 0; 0x80000004 (left unset, the first 64 kept) for null or longer text.
    int32_t set(const char* latin1);
    int32_t set(const wchar_t* text);
    const ScpString& get() const { return m_value; }
    void toUpper() { m_value.toUpper(); }
    void toLower() { m_value.toLower(); }

protected:
    ScpString m_value;
};

// A bare word: unquoted in raw, quoted unescaped in JSON.
class ScpElementAlNum : public ScpElementText {
public:
    using ScpElementText::ScpElementText;
    using ScpElementText::get;
    // Latin-1 copy (a space for what Latin-1 lacks) with a NUL: 0; 3 when cut;
    // 0x80000004 for a null buffer or size 0.
    int32_t get(char* buffer, uint32_t size) const;
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;
};

// A quoted string with backslash escapes.
class ScpElementString : public ScpElementText {
public:
    using ScpElementText::ScpElementText;
    using ScpElementText::get;
    int32_t get(ScpString& text) const {
        text = m_value;
        return 0;
    }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;
};

class ScpElementInteger : public ScpElement {
public:
    ScpElementInteger() = default;
    explicit ScpElementInteger(const char* tag) : ScpElement(tag) {}
    ScpElementInteger(const char* tag, int32_t value) : ScpElement(tag), m_value(value) { m_set = 1; }
    int32_t set(int32_t value) {
        m_value = value;
        m_set = 1;
        return 0;
    }
    int32_t get() const { return m_value; }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;

protected:
    int32_t decodeBase(const ScpDataTable& table, int base);
    int32_t m_value = 0;
};

// One meter byte, two lowercase hexadecimal digits.
class ScpElementMeter : public ScpElementInteger {
public:
    using ScpElementInteger::ScpElementInteger;
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;
};

// A sub-address: an index in the session's origin mode, or "all".
class ScpElementSubAddress : public ScpElementInteger {
public:
    using ScpElementInteger::ScpElementInteger;
    void clear() override {
        ScpElementInteger::clear();
        m_all = 0;
    }
    int32_t set(int32_t value) {
        m_all = 0;
        return ScpElementInteger::set(value);
    }
    void setAll() {
        m_value = 0;
        m_set = 1;
        m_all = 1;
    }
    bool isAll() const { return m_all != 0; }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;

private:
    uint8_t m_all = 0;
};

class ScpElementDecimal : public ScpElement {
public:
    ScpElementDecimal() = default;
    explicit ScpElementDecimal(const char* tag) : ScpElement(tag) {}
    ScpElementDecimal(const char* tag, double value) : ScpElement(tag), m_value(value) { m_set = 1; }
    int32_t set(double value) {
        m_value = value;
        m_set = 1;
        return 0;
    }
    double get() const { return m_value; }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;

private:
    double m_value = 0.0;
};

// A parameter value: a signed or unsigned integer, or a string (UTF-8 bytes).
class ScpElementParameter : public ScpElement {
public:
    ScpElementParameter() = default;
    explicit ScpElementParameter(const char* tag) : ScpElement(tag) {}
    ScpElementParameter(const char* tag, const KVariant& value) : ScpElement(tag) { (void)set(value); }
    void clear() override {
        ScpElement::clear();
        m_value.invalid();
    }
    int32_t set(const KVariant& value);
    int32_t get(KVariant& value) const;
    const KVariant& get() const { return m_value; }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;

private:
    KVariant m_value;
};

// A byte block from the SCP heap, written as Base64.
class ScpElementBinary : public ScpElement {
public:
    struct Blob {
        uint8_t* data = nullptr;
        uint32_t length = 0;
        ~Blob() { init(); }
        int32_t set(const uint8_t* bytes, uint32_t n);
        int32_t get(uint8_t* buffer, uint32_t size, uint32_t& copied) const;
        // Frees the old block; a zeroed one of n bytes.
        int32_t reserve(uint32_t n);
        void init();
    };

    ScpElementBinary() = default;
    explicit ScpElementBinary(const char* tag) : ScpElement(tag) {}
    // 0; 0x80000007 for a length of 0 or above 0xFFFFFF or a refused heap.
    int32_t set(const uint8_t* bytes, uint32_t length);
    // 0x80000004 null buffer, 0x80000008 no block.
    int32_t get(uint8_t* buffer, uint32_t size, uint32_t& copied) const;
    int32_t data(const uint8_t*& pointer) const;
    uint32_t length() const { return m_blob.length; }
    int32_t decode(const ScpDataTable& table) override;
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override;

private:
    Blob m_blob;
};

// Up to a fixed number of elements of one kind: decode appends one value per
// call, encode writes them separated by blanks (raw) or as a JSON array. Set
// while it holds a value.
template <class T>
class ScpElementArray : public ScpElement {
public:
    explicit ScpElementArray(uint32_t capacity) { m_pItems = scpNewArray<T>(capacity, "ScpElementArray::m_pItems"); }
    ScpElementArray(const char* tag, uint32_t capacity) : ScpElementArray(capacity) { m_pTag = tag; }
    ~ScpElementArray() override { (void)scpDelete(m_pItems); }

    void clear() override {
        ScpElement::clear();
        m_size = 0;
    }
    uint32_t capacity() const override { return m_pItems ? scpBlockCount(m_pItems) : 0; }
    uint32_t size() const { return m_size; }
    T* at(uint32_t i) { return i < m_size ? &m_pItems[i] : nullptr; }
    // The next free item, cleared, or null when full.
    T* appendItem() {
        if (m_size >= capacity()) return nullptr;
        T* item = &m_pItems[m_size++];
        item->clear();
        item->setOriginMode(m_originMode);
        m_set = 1;
        return item;
    }
    // 0x80000001 when full.
    int32_t decode(const ScpDataTable& table) override {
        if (m_size >= capacity()) return (int32_t)0x80000001;
        T& item = m_pItems[m_size];
        item.clear();
        item.setOriginMode(m_originMode);
        const int32_t r = item.decode(table);
        if (r < 0) return r;
        ++m_size;
        m_set = 1;
        return 0;
    }
    int32_t encode(ScpFormat format, ScpEncoding encoding, ScpOutputStream& stream) override {
        bool ok = true;
        if (format == SCP_FORMAT_JSON) ok = scpPutByte(stream, '[');
        for (uint32_t i = 0; i < m_size; ++i) {
            if (i > 0) ok = scpPutByte(stream, format == SCP_FORMAT_JSON ? ',' : ' ') && ok;
            m_pItems[i].setOriginMode(m_originMode);
            ok = m_pItems[i].encode(format, encoding, stream) >= 0 && ok;
        }
        if (format == SCP_FORMAT_JSON) ok = scpPutByte(stream, ']') && ok;
        return ok ? 0 : (int32_t)0x80000006;
    }

private:
    T* m_pItems = nullptr;
    uint32_t m_size = 0;
};

class ScpElementList {
public:
    // 0; 0x80000001 when 64 entries exist.
    int32_t append(ScpElement* element, uint8_t type);
    ScpElement* at(uint32_t i) const { return i < m_size ? m_entries[i].element : nullptr; }
    uint8_t typeAt(uint32_t i) const { return i < m_size ? m_entries[i].type : 0; }
    uint32_t size() const { return m_size; }
    bool checkType(uint32_t i, uint8_t mask) const { return i < m_size && (m_entries[i].type & mask) != 0; }
    // Index of the first element whose tag equals the text, else -1.
    int32_t find(const char* tag) const;
    void clear();

private:
    struct Entry {
        ScpElement* element;
        uint8_t type;
    };
    Entry m_entries[SCP_MAX_ELEMENTS] = {};
    uint32_t m_size = 0;
};

}  // namespace SCP

#endif
