#include "MiniLcd/lcd_strdec.h"

#include "MiniLcd/lcd_mbs.h"
#include "klib/KUnicode.h"
#include "klib/klib_sjis.h"

namespace {

// A code point as a font code: Latin-1 as itself, the rest through the code
// page 932 table (half-width katakana come back as single bytes).
inline uint32_t fontCodeOf(uint32_t codePoint) {
    if (codePoint < 0x100) return codePoint;
    const uint32_t sjis = klib_unicode2sjis(codePoint);
    return sjis ? sjis : STRDEC_REPLACEMENT_CODE;
}

// The longest sequence KUnicode reads; it stops at a terminator inside it.
constexpr unsigned int kUtf8MaxSequence = 6;

// The five kinds of table entry.
constexpr T_STRDECODER decoderOf(uint32_t (*getCode)(const char*, int32_t*), int32_t (*getStr)(char*, uint32_t),
                                 bool mbs) {
    T_STRDECODER d{};
    d.GetCode = getCode;
    d.GetStr = getStr;
    if (mbs) {
        d.Len = MbsLen;
        d.Cpy = MbsCpy;
        d.Cat = MbsCat;
        d.Cmp = MbsCmp;
        d.Chr = MbsChr;
        d.Size = MbsSize;
        d.Pos = MbsPos;
        d.SCpy = MbsSCpy;
        d.PLen = MbsPLen;
    }
    return d;
}

constexpr T_STRDECODER kBytes = decoderOf(strdec_GetCode_CharToChar, strdec_GetStr_CharToChar, false);
constexpr T_STRDECODER kShiftJis = decoderOf(strdec_GetCode_TcsToChar, strdec_GetStr_CharToTcs, true);
constexpr T_STRDECODER kShiftJisAsBytes = decoderOf(strdec_GetCode_CharToChar, strdec_GetStr_CharToChar, true);
constexpr T_STRDECODER kUtf8 = decoderOf(strdec_GetCode_UTF8toLatin1AndShiftJis, nullptr, false);
constexpr T_STRDECODER kUtf16BE = decoderOf(strdec_GetCode_UTF16BEtoLatin1AndShiftJis, nullptr, false);
constexpr T_STRDECODER kUtf16LE = decoderOf(strdec_GetCode_UTF16LEtoLatin1AndShiftJis, nullptr, false);
constexpr T_STRDECODER kEmpty{};

}  // namespace

const T_STRDECODER sDefaultStrDecoder = decoderOf(strdec_GetCode_TcsToChar, nullptr, false);

const T_STRDECODER sStrDecoderTable[STRDEC_ENC_COUNT][STRDEC_CODE_KIND_COUNT] = {
    {kBytes, kBytes, kBytes, kBytes, kBytes},
    {kShiftJis, kShiftJisAsBytes, kEmpty, kShiftJis, kShiftJis},
    {kUtf8, kUtf8, kEmpty, kUtf8, kUtf8},
    {kUtf16BE, kUtf16BE, kEmpty, kUtf16BE, kUtf16BE},
    {kUtf16LE, kUtf16LE, kEmpty, kUtf16LE, kUtf16LE},
};

const T_STRDECODER* strdec_GetDecoder(uint32_t encoding, uint32_t codeKind) {
    if (encoding >= STRDEC_ENC_COUNT) encoding = 0;
    if (codeKind >= STRDEC_CODE_KIND_COUNT) codeKind = 0;
    const T_STRDECODER* entry = &sStrDecoderTable[encoding][codeKind];
    return entry->GetCode ? entry : &sDefaultStrDecoder;
}

uint32_t strdec_GetCode_CharToChar(const char* text, int32_t* length) {
    *length = 1;
    return (uint8_t)*text;
}

uint32_t strdec_GetCode_TcsToChar(const char* text, int32_t* length) {
    *length = (int32_t)(_MbsInc(text) - text);
    return MbsGet(text);
}

uint32_t strdec_GetCode_UTF8toLatin1AndShiftJis(const char* text, int32_t* length) {
    const unsigned char* bytes = (const unsigned char*)text;
    const unsigned int first = bytes[0];
    if (first < 0x80) {
        *length = 1;
        return first;
    }
    KLIB::KUnicode ch;
    unsigned int count = 0;
    const kerr_t r = ch.fromUTF8(bytes, kUtf8MaxSequence, &count);
    if (r == KLIB::KCHAR_E_MALFORMED && first >= 0xC2 && first <= 0xFD) {
        // A lead byte is refused only when the terminator cuts its sequence:
        // the character ends on the terminator, so the next read ends the text.
        count = 1;
        while (bytes[count] != 0) ++count;
        *length = (int32_t)count;
        return STRDEC_REPLACEMENT_CODE;
    }
    *length = (int32_t)count;
    // A stray byte, or a code point beyond Unicode, has no code.
    return KLIB_FAILED(r) ? STRDEC_REPLACEMENT_CODE : fontCodeOf(ch.get());
}

uint32_t strdec_GetCode_UTF16BEtoLatin1AndShiftJis(const char* text, int32_t* length) {
    const unsigned char* bytes = (const unsigned char*)text;
    *length = 2;
    return fontCodeOf((uint32_t)bytes[0] << 8 | bytes[1]);
}

uint32_t strdec_GetCode_UTF16LEtoLatin1AndShiftJis(const char* text, int32_t* length) {
    const unsigned char* bytes = (const unsigned char*)text;
    *length = 2;
    return fontCodeOf((uint32_t)bytes[1] << 8 | bytes[0]);
}

int32_t strdec_GetStr_CharToChar(char* out, uint32_t code) {
    *out = code < 0x80 ? (char)code : ' ';
    return 1;
}

int32_t strdec_GetStr_CharToTcs(char* out, uint32_t code) { return strdec_GetStr_CharToChar(out, code); }
