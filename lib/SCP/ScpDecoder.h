// Per-connection tokenizers of the SCP line protocol. The raw form is one
// message per line of blank-separated tokens; the JSON form one message per
// top-level object, with its keys in a parallel key table. Both keep the
// quotation marks and escapes of their tokens; the elements that read a token
// remove them. Every buffer is sized once, when the decoder is made.
#ifndef SCP_SCPDECODER_H
#define SCP_SCPDECODER_H

#include <stdint.h>

#include "SCP/ScpAttrib.h"
#include "SCP/ScpTypes.h"
#include "klib/KString.h"

namespace SCP {

typedef KLIB::KJointString<KLIB::KUnicode> ScpDataTable;

// The 128 characters of the ASCII range, made once.
const KLIB::KUnicode* scpAsciiCharacters();

// Bounded table of strings (the JSON key table, the arguments of an event).
class ScpUnicodeStringTable {
public:
    ScpUnicodeStringTable() = default;
    virtual ~ScpUnicodeStringTable() { destroy(); }
    ScpUnicodeStringTable(const ScpUnicodeStringTable&) = delete;
    ScpUnicodeStringTable& operator=(const ScpUnicodeStringTable&) = delete;

    // 0; 0x80000003 for a count of 0; 0x80000001 for a count above 0xFFFFFF or
    // a failed allocation (no entries then).
    int32_t initialize(uint32_t count, uint32_t maxLength);
    // Copies the text, cut to the entry's length; 0x80000002 when full.
    int32_t append(const ScpString& text);
    int32_t append(const char* latin1);
    const ScpString* at(uint32_t i) const;
    const ScpString* operator[](uint32_t i) const { return at(i); }
    uint32_t size() const { return m_size; }
    uint32_t capacity() const { return m_capacity; }
    const ScpString* begin() const { return m_capacity ? m_pTable : nullptr; }
    const ScpString* end() const { return m_capacity ? m_pTable + m_size : nullptr; }
    // The entry equal to the word, or to the word between double quotes (the
    // JSON decoder keeps the quotes of its keys); case matters. Null when none
    // is, or the word is empty.
    const ScpString* find(const char* word) const;
    // Its index, or -1.
    int32_t findPos(const char* word) const;
    void clear() { m_size = 0; }
    void destroy();

private:
    ScpString* m_pTable = nullptr;
    uint32_t m_capacity = 0;
    uint32_t m_maxLength = 0;
    uint32_t m_size = 0;
};

class ScpAbstractDecoder {
public:
    enum : int32_t {
        DECODE_MORE = 0,       // input used up, no message complete
        DECODE_COMPLETE = 3,   // a message is complete; `consumed` bytes used
        DECODE_CUT = 4,        // input ends inside a character, kept for the next input
        DECODE_E_BRACKET = (int32_t)0x80000002,
    };

    // At most maxTokens tokens per message; later characters join the last.
    explicit ScpAbstractDecoder(uint32_t maxTokens = SCP_MAX_TOKENS);
    virtual ~ScpAbstractDecoder();
    ScpAbstractDecoder(const ScpAbstractDecoder&) = delete;
    ScpAbstractDecoder& operator=(const ScpAbstractDecoder&) = delete;

    // clear() plus: both tables emptied, the message's flags reset and a cut
    // character dropped.
    virtual void clearAll();
    // Resets the tokenizer state; the tables stay for the command reading them.
    virtual void clear() = 0;
    virtual int32_t decode1Char(uint32_t codePoint) = 0;

    // Decodes until a message is complete or the input is used up. A byte that
    // is no UTF-8 is dropped and marks its message malformed (the rest of the
    // input decodes on); a character cut at the end of the input is kept and
    // completed by the next input.
    int32_t decode(const uint8_t* bytes, uint32_t length, uint32_t& consumed);

    ScpUnicodeStringTable& getKeyTable() { return m_keyTable; }
    ScpDataTable& getDataTable() { return m_dataTable; }
    // False when the heap refused the buffers (the decoder takes no input).
    bool isReady() const;
    // The message in hand lost characters past a limit.
    bool isTooLong() const { return m_tooLong; }
    // The message in hand held a byte that is no UTF-8.
    bool isMalformed() const { return m_malformed; }

protected:
    // A message has begun (a bad byte outside one spoils nothing).
    virtual bool insideMessage() const = 0;
    void appendChar(uint32_t codePoint) {
        const kerr_t r = codePoint < 128 ? m_dataTable.append(m_pAscii[codePoint]) : appendWide(codePoint);
        if (r != 0) m_tooLong = true;
    }
    const KLIB::KUnicode& asciiCharacter(uint32_t c) const { return m_pAscii[c]; }
    // Ends the current token when it is not empty (or `always`) and fewer than
    // 63 tokens exist.
    void endToken(bool always = false);
    void markTooLong() { m_tooLong = true; }
    void markMalformed() { m_malformed = true; }

    const KLIB::KUnicode* m_pAscii;
    ScpUnicodeStringTable m_keyTable;
    ScpDataTable m_dataTable;
    uint32_t* m_pTopOffset = nullptr;
    uint32_t m_maxTokens;

private:
    kerr_t appendWide(uint32_t codePoint);

    uint8_t m_carry[6] = {};
    uint32_t m_carryCount = 0;
    bool m_tooLong = false;
    bool m_malformed = false;
};

class ScpDecoderRAW : public ScpAbstractDecoder {
public:
    explicit ScpDecoderRAW(uint32_t maxTokens = SCP_MAX_TOKENS) : ScpAbstractDecoder(maxTokens) {}
    void clear() override { m_state = 0; }
    int32_t decode1Char(uint32_t codePoint) override;

protected:
    bool insideMessage() const override { return true; }

private:
    uint32_t m_state = 0;  // 0 plain, 1 in quotes, 2 after a backslash in quotes
};

class ScpDecoderJSON : public ScpAbstractDecoder {
public:
    explicit ScpDecoderJSON(uint32_t maxTokens = SCP_MAX_TOKENS);
    void clear() override;
    int32_t decode1Char(uint32_t codePoint) override;

protected:
    bool insideMessage() const override { return m_objectDepth >= 0; }

private:
    void addValue();
    void addKey();
    // Stands in for an array or object value so that later keys keep their values.
    void addPlaceholder(uint32_t codePoint);

    uint32_t m_state = 0;  // 0 outside strings, 1 in a string, 2 after a backslash
    int32_t m_objectDepth = -1;
    int32_t m_arrayDepth = -1;
    ScpString m_text;
};

}  // namespace SCP

#endif
