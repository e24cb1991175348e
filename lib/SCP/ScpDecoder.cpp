/*
 * Turns incoming bytes into tokens for the command readers. decode checks the UTF-8, joins
 * characters split between inputs and feeds code points singly to decode1Char, where the raw or
 * JSON state machine ends tokens and reports a complete message. Tokens lie one after another in
 * the data table, each closed by a zero, with their bounds in the offset table; JSON keys go to a
 * table of their own. Completion resets only the tokenizer state, so the caller must read the
 * tables and then call clearAll, or the next message's tokens are added to the old ones.
 */
#include "SCP/ScpDecoder.h"

#include <new>

#include "SCP/ScpHeap.h"
#include "SCP/ScpTypes.h"

namespace SCP {

// ---- string table ----------------------------------------------------------

int32_t ScpUnicodeStringTable::initialize(uint32_t count, uint32_t maxLength) {
    // Freeing first lets a repeated call start afresh and leaves capacity 0 after each failure
    // below.
    destroy();
    if (count == 0) return (int32_t)0x80000003;
    if (count > 0xFFFFFF) return (int32_t)0x80000001;
    void* block = scpAllocateBlock(count, sizeof(ScpString), "ScpUnicodeStringTable::m_pTable");
    if (block == nullptr) return (int32_t)0x80000001;
    m_pTable = static_cast<ScpString*>(block);
    // The block is raw memory: each entry must be constructed in place before append can assign to
    // it.
    for (uint32_t i = 0; i < count; ++i) new (&m_pTable[i]) ScpString(maxLength, "UnicodeString", getScpHeapId());
    m_capacity = count;
    m_maxLength = maxLength;
    m_size = 0;
    return 0;
}

void ScpUnicodeStringTable::destroy() {
    (void)scpDelete(m_pTable);
    m_pTable = nullptr;
    m_capacity = m_maxLength = m_size = 0;
}

int32_t ScpUnicodeStringTable::append(const ScpString& text) {
    if (m_size >= m_capacity) return (int32_t)0x80000002;
    // Assigns to an entry that is already constructed; clear only sets m_size to 0, so the strings
    // are reused.
    m_pTable[m_size++] = text;
    return 0;
}

int32_t ScpUnicodeStringTable::append(const char* latin1) {
    if (m_size >= m_capacity) return (int32_t)0x80000002;
    (void)m_pTable[m_size++].assignLatin1(latin1);
    return 0;
}

// Bounded by m_size, not by the capacity, so entries left over from before a clear cannot be
// reached.
const ScpString* ScpUnicodeStringTable::at(uint32_t i) const {
    if (m_capacity == 0 || i >= m_size) return nullptr;
    return &m_pTable[i];
}

// Linear search; among duplicates the first entry wins. The word index finds the seven-character
// entry "index" with its quotes, since 5 + 2 = 7. Escapes in an entry are compared as written, not
// decoded.
int32_t ScpUnicodeStringTable::findPos(const char* word) const {
    if (word == nullptr || word[0] == 0) return -1;
    for (uint32_t i = 0; i < m_size; ++i) {
        const ScpString& entry = m_pTable[i];
        if (entry.size() == 0) continue;
        if (entry.compare(0, word)) return (int32_t)i;
        // Quoted: the word must fill the entry between its two quotes.
        if (entry.size() >= 2 && entry[0].get() == '"' && entry[entry.size() - 1].get() == '"') {
            uint32_t n = 0;
            while (word[n] != 0) ++n;
            if (n + 2 != entry.size()) continue;
            bool same = true;
            // The cast keeps a byte such as 0xE9 at 233; as a negative char it would not match the
            // code point.
            for (uint32_t k = 0; k < n && same; ++k) same = entry[k + 1].get() == (unsigned char)word[k];
            if (same) return (int32_t)i;
        }
    }
    return -1;
}

const ScpString* ScpUnicodeStringTable::find(const char* word) const {
    const int32_t i = findPos(word);
    return i < 0 ? nullptr : &m_pTable[i];
}

// ---- decoder base ------------------------------------------------------------

// The characters of the ASCII range made once: most of the wire is ASCII.
const KLIB::KUnicode* scpAsciiCharacters() {
    // Built on the first call and shared by all decoders, which keep a pointer into it.
    static const struct Table {
        KLIB::KUnicode c[128];
        Table() {
            for (unsigned i = 0; i < 128; ++i) c[i] = KLIB::KUnicode(i);
        }
    } table;
    return table.c;
}

namespace {

// One character of strict UTF-8: a lead byte C2 to F4 and continuation bytes
// 10xxxxxx (the base library's decoder takes any byte after a lead, which
// would let a bad lead byte swallow the line end after it). Cut only while
// every byte present fits.
kerr_t scpDecoderUtf8(const uint8_t* bytes, uint32_t length, uint32_t& codePoint, unsigned int& used) {
    used = 0;
    if (length == 0) return KLIB::KCHAR_E_SHORT;
    const uint8_t first = bytes[0];
    if (first < 0x80) {
        codePoint = first;
        used = 1;
        return 0;
    }
    // The lead byte gives the length: E3 needs 3 bytes. 80 to BF are continuation bytes, C0 and C1
    // could only start an overlong form, and F5 upward would exceed U+10FFFF, so these get 0 and
    // fail.
    const uint32_t need = first < 0xC2 ? 0 : first < 0xE0 ? 2 : first < 0xF0 ? 3 : first < 0xF5 ? 4 : 0;
    if (need == 0) return KLIB::KCHAR_E_MALFORMED;
    // Must precede the length test: E3 0A is malformed at once, while E3 81 is short and may still
    // be completed.
    for (uint32_t i = 1; i < need && i < length; ++i)
        if ((bytes[i] & 0xC0) != 0x80) return KLIB::KCHAR_E_MALFORMED;
    if (length < need) return KLIB::KCHAR_E_SHORT;
    KLIB::KUnicode c;
    const kerr_t r = c.fromUTF8(bytes, need, &used);
    codePoint = c.get();
    return r;
}

}  // namespace

ScpAbstractDecoder::ScpAbstractDecoder(uint32_t maxTokens)
    : m_pAscii(scpAsciiCharacters()),
      m_dataTable(SCP_MAX_MESSAGE_CHARS, "UnicodeJointString", getScpHeapId()),
      m_maxTokens(maxTokens == 0 ? SCP_MAX_TOKENS : maxTokens) {
    // One offset more than tokens, because token i runs from offset i to offset i + 1 and the last
    // one needs an end too.
    m_pTopOffset = scpNewArray<uint32_t>(m_maxTokens + 1, "m_pTopOffset");
    if (m_pTopOffset) {
        for (uint32_t i = 0; i <= m_maxTokens; ++i) m_pTopOffset[i] = 0;
    }
    m_dataTable.setOffsetTable(m_pTopOffset, m_pTopOffset ? m_maxTokens + 1 : 0);
}

ScpAbstractDecoder::~ScpAbstractDecoder() {
    // The data table is destroyed after this body, so it is detached before its offsets are freed.
    m_dataTable.setOffsetTable(nullptr, 0);
    (void)scpDelete(m_pTopOffset);
}

bool ScpAbstractDecoder::isReady() const {
    return m_pTopOffset != nullptr && m_dataTable.capacity() == SCP_MAX_MESSAGE_CHARS;
}

void ScpAbstractDecoder::clearAll() {
    clear();
    m_keyTable.clear();
    if (m_pTopOffset) m_dataTable.reset();
    m_tooLong = false;
    m_malformed = false;
    // A complete message never leaves a cut character behind; one left here
    // belongs to input that is being dropped.
    m_carryCount = 0;
}

kerr_t ScpAbstractDecoder::appendWide(uint32_t codePoint) { return m_dataTable.append(KLIB::KUnicode(codePoint)); }

// Closes the token with a zero and records where the next one starts. After "ssnum" as first
// token, 5 characters and the zero make offset 1 equal 6; a second call finds size 6, not above
// that offset, and adds nothing, so repeated blanks yield no empty tokens.
void ScpAbstractDecoder::endToken(bool always) {
    if (m_pTopOffset == nullptr) return;
    const uint32_t n = m_dataTable.count();
    // Keeps the write to n + 1 inside the array: the highest slot used is m_maxTokens.
    if (n >= m_maxTokens) return;
    if (!always && m_dataTable.size() <= m_pTopOffset[n]) return;
    appendChar(0);
    m_pTopOffset[n + 1] = m_dataTable.size();
    m_dataTable.setCount(n + 1);
}

int32_t ScpAbstractDecoder::decode(const uint8_t* bytes, uint32_t length, uint32_t& consumed) {
    consumed = 0;
    if (bytes == nullptr) length = 0;
    if (!isReady()) {
        // Without its buffers the decoder takes no input.
        consumed = length;
        return DECODE_MORE;
    }
    uint32_t pos = 0;
    // A character cut at the end of the last input: complete it from this one.
    // A carried lead byte that turns out bad is dropped alone and the bytes
    // after it are decoded again, as they would have been in one input.
    while (m_carryCount > 0) {
        uint8_t joined[6];
        uint32_t take = 6 - m_carryCount;
        if (take > length) take = length;
        for (uint32_t i = 0; i < m_carryCount; ++i) joined[i] = m_carry[i];
        for (uint32_t i = 0; i < take; ++i) joined[m_carryCount + i] = bytes[i];
        uint32_t c = 0;
        unsigned int used = 0;
        const kerr_t r = scpDecoderUtf8(joined, m_carryCount + take, c, used);
        // Six joined bytes exceed the longest sequence, so a short result means all new input was
        // taken. An empty input also ends here and leaves the carry as it was.
        if (r == KLIB::KCHAR_E_SHORT && take == length) {
            for (uint32_t i = 0; i < take; ++i) m_carry[m_carryCount + i] = bytes[i];
            m_carryCount += take;
            consumed = length;
            return DECODE_CUT;
        }
        uint32_t drop = 1;
        // For F0 90 followed by 41, F0 is dropped in this round and 90 in the next; 41 is then
        // decoded by the main loop.
        if (KLIB_FAILED(r) || used == 0) {
            if (insideMessage()) m_malformed = true;
        } else if (used > m_carryCount) {
            pos = used - m_carryCount;
            consumed = pos;
            drop = m_carryCount;
        } else {
            drop = used;
        }
        // The carry is shifted before decode1Char runs, because a complete message returns from
        // inside the loop.
        for (uint32_t i = drop; i < m_carryCount; ++i) m_carry[i - drop] = m_carry[i];
        m_carryCount -= drop;
        if (KLIB_SUCCEEDED(r) && used > 0) {
            const int32_t result = decode1Char(c);
            if (result < 0 || result == DECODE_COMPLETE) return result;
        }
    }
    while (pos < length) {
        uint32_t c = bytes[pos];
        unsigned int used = 1;
        const kerr_t r = c < 0x80 ? 0 : scpDecoderUtf8(bytes + pos, length - pos, c, used);
        if (r == KLIB::KCHAR_E_SHORT) {
            const uint32_t left = length - pos;
            // Keeps the copy within the six bytes of m_carry, with room for at least one more.
            if (left <= 5) {
                for (uint32_t i = 0; i < left; ++i) m_carry[i] = bytes[pos + i];
                m_carryCount = left;
                consumed = pos;
                return DECODE_CUT;
            }
        }
        // Skips a single byte, so a line end right after a bad lead is still seen. Counting used
        // == 0 as a failure guarantees that the loop advances.
        if (KLIB_FAILED(r) || used == 0) {
            if (insideMessage()) m_malformed = true;
            ++pos;
            consumed = pos;
            continue;
        }
        pos += used;
        // Set before decode1Char, so on completion it includes the ending character and the next
        // call can start with the following message.
        consumed = pos;
        const int32_t result = decode1Char(c);
        if (result < 0 || result == DECODE_COMPLETE) return result;
    }
    return DECODE_MORE;
}

// ---- raw ---------------------------------------------------------------------

int32_t ScpDecoderRAW::decode1Char(uint32_t c) {
    // Each of the three characters ends a message by itself, so CR LF gives two, the second
    // without tokens.
    if (c == 0 || c == 10 || c == 13) {
        // A quoted token still open at the line end is dropped.
        if (m_state == 0) endToken();
        clear();
        return DECODE_COMPLETE;
    }
    switch (m_state) {
    case 0:
        if (c == ' ' || c == '\t') {
            endToken();
        } else {
            // A quote may open in the middle of a token: a"b c" stays one token, since blanks do
            // not split in state 1.
            if (c == '"') m_state = 1;
            appendChar(c);
        }
        break;
    case 1:
        if (c == '"') m_state = 0;
        else if (c == '\\') m_state = 2;
        appendChar(c);
        break;
    // State 2 takes the character after a backslash unseen, so an escaped quote does not close the
    // string.
    default:
        appendChar(c);
        m_state = 1;
        break;
    }
    return DECODE_MORE;
}

// ---- JSON --------------------------------------------------------------------

ScpDecoderJSON::ScpDecoderJSON(uint32_t maxTokens)
    : ScpAbstractDecoder(maxTokens), m_text(SCP_MAX_JSON_TEXT_CHARS, "UnicodeString", getScpHeapId()) {
    (void)m_keyTable.initialize(SCP_MAX_JSON_KEYS, SCP_MAX_JSON_KEY_CHARS);
}

void ScpDecoderJSON::clear() {
    m_state = 0;
    // Depths start at -1, so the first opening brace gives 0, which marks the top-level object.
    m_objectDepth = -1;
    m_arrayDepth = -1;
    m_text.clear();
}

void ScpDecoderJSON::addValue() {
    // Only values directly in the top-level object become tokens. Text from nested objects and
    // arrays is skipped, and so is empty text, such as before the comma that follows a
    // placeholder.
    if (m_objectDepth != 0 || m_arrayDepth >= 0 || m_text.empty()) return;
    for (uint32_t i = 0; i < m_text.size(); ++i) appendChar(m_text[i].get());
    endToken();
}

void ScpDecoderJSON::addKey() {
    if (m_objectDepth != 0 || m_arrayDepth >= 0 || m_text.empty()) return;
    // Keys past the table's capacity are left out without marking the message.
    if (m_keyTable.size() >= m_keyTable.capacity()) return;
    (void)m_keyTable.append(m_text);
}

// Keys and tokens are matched by position. In {"a":[1,2],"b":3} the array leaves the single token
// [, so the tokens are [ and 3 beside the keys "a" and "b".
void ScpDecoderJSON::addPlaceholder(uint32_t c) {
    appendChar(c);
    endToken();
}

int32_t ScpDecoderJSON::decode1Char(uint32_t c) {
    // Inside a string, braces, brackets, colons and commas are plain text. The closing quote is
    // stored before the state returns to 0.
    if (m_state != 0) {
        if (m_text.append(c < 128 ? asciiCharacter(c) : KLIB::KUnicode(c)) != 0) markTooLong();
        if (m_state == 2) m_state = 1;
        else if (c == '"') m_state = 0;
        else if (c == '\\') m_state = 2;
        return DECODE_MORE;
    }
    int32_t result = DECODE_MORE;
    switch (c) {
    case '{':
        ++m_objectDepth;
        m_text.clear();
        break;
    case '[':
        ++m_arrayDepth;
        m_text.clear();
        break;
    case '"':
        m_text.clear();
        (void)m_text.append(KLIB::KUnicode(c));
        m_state = 1;
        break;
    case ':':
        addKey();
        m_text.clear();
        break;
    case ',':
        addValue();
        m_text.clear();
        break;
    case ']':
        addValue();
        m_text.clear();
        if (m_arrayDepth < 0) {
            // Inside an object it spoils that object alone (answered once, at
            // its end); outside one it is reported at once.
            if (m_objectDepth >= 0) markMalformed();
            else result = DECODE_E_BRACKET;
        } else {
            --m_arrayDepth;
            // Waits for the outermost array to close, so nested arrays leave one placeholder; an
            // array within a nested object leaves none of its own.
            if (m_arrayDepth < 0 && m_objectDepth == 0) addPlaceholder('[');
        }
        break;
    case '}':
        // The last value has no comma after it, so the closing brace has to end it.
        addValue();
        if (m_objectDepth == 0) {
            clear();
            return DECODE_COMPLETE;
        }
        // A closing brace with no object open: the state is reset so that the next opening brace
        // starts cleanly at depth 0.
        if (m_objectDepth < 0) {
            clear();
            return DECODE_E_BRACKET;
        }
        m_text.clear();
        --m_objectDepth;
        // The array test leaves objects inside an array without a placeholder, as the array adds
        // its own when it closes.
        if (m_objectDepth == 0 && m_arrayDepth < 0) addPlaceholder('{');
        break;
    case ' ':
    case '\t':
        break;
    default:
        if (m_text.append(c < 128 ? asciiCharacter(c) : KLIB::KUnicode(c)) != 0) markTooLong();
        break;
    }
    return result;
}

}  // namespace SCP
