/*
 * Version fields are packed into one 32-bit code, unpacked again and printed. wellFormed guards
 * the way back: klib_decodeVersion asks it before writing anything, and klib_makeVersionString
 * relies on that decoding for its own check.
 */
#include "klib/klib_version.h"

#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"

namespace {

const unsigned int kTopV = 0x56;
const unsigned int kTopR = 0x52;

bool wellFormed(unsigned int code) {
    const unsigned int top = code >> 24;
    // The two decimal digits reach 99 at most (9 * 10 + 9) and the letter index 25; the major byte
    // needs no test, as all its values are valid.
    return (top == kTopV || top == kTopR) && ((code >> 8) & 0xFF) <= 99 && (code & 0xFF) <= 25;
}

}  // namespace

kerr_t klib_encodeVersion(unsigned int* code, unsigned int letterFlag, unsigned int major,
                          unsigned int minor, unsigned int sub, int letter) {
    if (!code) {
        K_DBGBRK();
        return KERR_FAIL;
    }
    if (letter >= 'A' && letter <= 'Z') letter += 'a' - 'A';
    // These ranges keep each field inside its byte, so the sum below cannot carry into a
    // neighbour. V, 1, 2, 3, 'b' becomes 0x56011701: 23 is 0x17 and 'b' is index 1.
    if (letterFlag > 1 || major > 255 || minor > 9 || sub > 9 || letter < 'a' || letter > 'z') {
        *code = 0;
        return KERR_FAIL;
    }
    *code = 0x52000000u + (letterFlag ? 0x04000000u : 0u) + (major << 16) + ((minor * 10 + sub) << 8) +
            (unsigned int)(letter - 'a');
    return KERR_OK;
}

kerr_t klib_decodeVersion(unsigned int* letterFlag, unsigned int* major, unsigned int* minor,
                          unsigned int* sub, char* letter, unsigned int code) {
    if (!wellFormed(code)) return KERR_FAIL;
    const unsigned int ms = (code >> 8) & 0xFF;
    if (letterFlag) *letterFlag = (code >> 24) == kTopV ? 1u : 0u;
    if (major) *major = (code >> 16) & 0xFF;
    if (minor) *minor = ms / 10;
    if (sub) *sub = ms % 10;
    if (letter) *letter = (char)('a' + (code & 0xFF));
    return KERR_OK;
}

kerr_t klib_makeVersionString(char* text, unsigned int size, unsigned int code) {
    if (!text || size == 0) return KERR_FAIL;
    unsigned int letterFlag, major, minor, sub;
    char letter;
    // The locals are uninitialised until decoding succeeds, so the failure branch must not read
    // them.
    if (KLIB_FAILED(klib_decodeVersion(&letterFlag, &major, &minor, &sub, &letter, code))) {
        (void)klib_snprintf(text, size, nullptr, "%s", "V?.???");
        return KERR_FAIL;
    }
    const char prefix = letterFlag ? 'V' : 'R';
    // Letter 'a' is not shown.
    if (letter == 'a') return klib_snprintf(text, size, nullptr, "%c%u.%u%u", prefix, major, minor, sub);
    return klib_snprintf(text, size, nullptr, "%c%u.%u%u%c", prefix, major, minor, sub, letter);
}
