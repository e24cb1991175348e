// Text to number: klib_strntol, klib_strntoul, klib_strntod, klib_str2value.
#include "klib/klib_string.h"

#include <float.h>
#include <math.h>
#include <string.h>

#include "klib/klib_float_p.h"

namespace {

// Value of a digit in bases up to 36, or 99 for any other character.
unsigned digitValue(char ch) {
    const int c = klib_tolower((unsigned char)ch);
    if (c >= '0' && c <= '9') return (unsigned)(c - '0');
    if (c >= 'a' && c <= 'z') return (unsigned)(c - 'a' + 10);
    return 99;
}

// Where a number's digits start: blanks and sign (all three text-to-number
// functions) and, for the integer ones, the base prefix. p is advanced, left
// counts what may still be read.
struct NumberHead {
    const char* p;
    uint32_t left;
    bool negative;
    int base;
};

NumberHead readSign(const char* text, uint32_t n) {
    NumberHead h{text, n, false, 10};
    while (h.left > 0 && klib_isblank((unsigned char)*h.p)) {
        ++h.p;
        --h.left;
    }
    // The sign does not count against the limit.
    if (*h.p == '+' || *h.p == '-') {
        h.negative = (*h.p == '-');
        ++h.p;
    }
    return h;
}

NumberHead readHead(const char* text, int base, uint32_t n) {
    NumberHead h = readSign(text, n);
    h.base = base;
    if (h.base == 0) {
        h.base = 10;
        if (h.left >= 2 && h.p[0] == '0') {
            if (h.p[1] == 'x' || h.p[1] == 'X') {
                h.base = 16;
                h.p += 2;
                h.left -= 2;
            } else if (klib_isdigit((unsigned char)h.p[1])) {
                h.base = 8;
                ++h.p;
                --h.left;
            }
        }
    }
    return h;
}

// Consumes the next digit of the number; false at the limit or a character
// that is no digit of the base.
bool nextDigit(NumberHead& h, unsigned& d) {
    if (h.left == 0) return false;
    d = digitValue(*h.p);
    if (d >= (unsigned)h.base) return false;
    ++h.p;
    --h.left;
    return true;
}

bool validBase(int base) { return base == 0 || (base >= 2 && base <= 36); }

}  // namespace

kerr_t klib_strntoul(uint32_t* out, const char* text, char** end, int base, uint32_t n) {
    if (!out || !text || !validBase(base)) return KERR_INVALID_ARG;
    NumberHead h = readHead(text, base, n);
    uint64_t value = 0;
    bool overflow = false;
    for (unsigned d; nextDigit(h, d);) {
        if (overflow) continue;
        value = value * (unsigned)h.base + d;
        if (value > 0xFFFFFFFFu) {
            value = 0xFFFFFFFFu;
            overflow = true;
        }
    }
    uint32_t v = (uint32_t)value;
    // An overflow keeps the held maximum whatever the sign.
    if (h.negative && !overflow) v = 0u - v;
    if (end) *end = const_cast<char*>(h.p);
    *out = v;
    return overflow ? KERR_MALFORMED : KERR_OK;
}

kerr_t klib_strntol(int32_t* out, const char* text, char** end, int base, uint32_t n) {
    if (!out || !text || !validBase(base)) return KERR_INVALID_ARG;
    NumberHead h = readHead(text, base, n);
    int64_t value = 0;
    kerr_t status = KERR_OK;
    for (unsigned d; nextDigit(h, d);) {
        if (status != KERR_OK) continue;
        if (h.negative) {
            value = value * h.base - (int64_t)d;
            if (value < INT32_MIN) {
                value = INT32_MIN;
                status = KERR_NULL;
            }
        } else {
            value = value * h.base + (int64_t)d;
            if (value > INT32_MAX) {
                value = INT32_MAX;
                status = KERR_MALFORMED;
            }
        }
    }
    if (end) *end = const_cast<char*>(h.p);
    *out = (int32_t)value;
    return status;
}

kerr_t klib_strntod(double* out, const char* text, char** end, uint32_t n) {
    if (!out || !text) return KERR_INVALID_ARG;
    const NumberHead h = readSign(text, n);
    const char* p = h.p;
    uint32_t left = h.left;
    double value = 0.0;
    double scale = 1.0;  // 10^k of the k-th fraction digit
    bool fraction = false;
    while (left > 0) {
        const char c = *p;
        if (klib_isdigit((unsigned char)c)) {
            if (fraction) {
                scale *= 10.0;
                value += (double)(c - '0') / scale;
            } else {
                value = value * 10.0 + (double)(c - '0');
            }
        } else if (c == '.') {
            fraction = true;  // a further '.' is passed over
        } else {
            break;
        }
        ++p;
        --left;
    }
    if (end) *end = const_cast<char*>(p);
    *out = h.negative ? -value : value;
    return KERR_OK;
}

// ---- klib_str2value -------------------------------------------------------

namespace {

// Hex or octal digits up to e, kept modulo 2^32.
kerr_t readDigits(const char* p, const char* e, unsigned base, uint32_t* value) {
    uint32_t v = 0;
    for (; p < e; ++p) {
        const unsigned d = digitValue(*p);
        if (d >= base) return KERR_MALFORMED;
        v = v * base + d;
    }
    *value = v;
    return KERR_OK;
}

// Decimal with optional sign, '.', exponent. Within 32-bit mantissas, nine
// fraction digits and exponents up to nine the float is formed exactly as
// mantissa / divisor * 10^exponent in float arithmetic; beyond that (where
// 32-bit counters would wrap) it is computed in double and rounded once.
// Integer results keep the mantissa modulo 2^32, like the hex and octal forms.
kerr_t readDecimal(const char* p, const char* e, uint32_t* value, CATEGORY_KLIB_TYPE* category) {
    bool negative = false;
    if (p < e && (*p == '+' || *p == '-')) {
        negative = (*p == '-');
        ++p;
    }
    uint32_t mantissa = 0;
    uint32_t divisor = 1;
    unsigned fractionDigits = 0;
    bool mantissaWrapped = false;
    bool sawDigit = false;
    bool sawPoint = false;
    // Double form: up to 19 significant digits; later integer digits raise
    // the decimal exponent, later fraction digits are below its precision.
    uint64_t sig = 0;
    int sigDigits = 0;
    int64_t decExp = 0;

    for (; p < e; ++p) {
        const char c = *p;
        if (klib_isdigit((unsigned char)c)) {
            const uint32_t d = (uint32_t)(c - '0');
            if (mantissa > (0xFFFFFFFFu - d) / 10u) mantissaWrapped = true;
            mantissa = mantissa * 10u + d;
            if (sawPoint) {
                divisor *= 10u;
                ++fractionDigits;
            }
            if (sigDigits < 19) {
                if (sig != 0 || d != 0) {
                    sig = sig * 10u + d;
                    ++sigDigits;
                }
                if (sawPoint) --decExp;
            } else if (!sawPoint) {
                ++decExp;
            }
            sawDigit = true;
        } else if (c == '.' && !sawPoint) {
            sawPoint = true;
        } else {
            break;
        }
    }
    if (!sawDigit && !sawPoint) return KERR_MALFORMED;  // empty text or a sign alone

    bool expNegative = false;
    uint32_t exponent = 0;
    if (p < e) {
        if (*p != 'e' && *p != 'E') return KERR_MALFORMED;
        ++p;
        if (p < e && (*p == '+' || *p == '-')) {
            expNegative = (*p == '-');
            ++p;
        }
        if (p == e) return KERR_MALFORMED;  // an exponent without digits
        for (; p < e; ++p) {
            if (!klib_isdigit((unsigned char)*p)) return KERR_MALFORMED;
            // Saturate: anything this large is far outside the float range.
            if (exponent < 100000u) exponent = exponent * 10u + (uint32_t)(*p - '0');
        }
    }

    const bool isFloat = fractionDigits > 0 || exponent != 0;
    if (!isFloat) {
        *category = negative ? CATEGORY_KLIB_SINT : CATEGORY_KLIB_UINT;
        *value = negative ? 0u - mantissa : mantissa;
        return KERR_OK;
    }
    float f;
    if (!mantissaWrapped && fractionDigits <= 9 && exponent <= 9) {
        f = (float)mantissa;
        if (negative) f = -f;
        if (fractionDigits > 0) f /= (float)divisor;
        if (exponent != 0) {
            uint32_t power = 1;
            for (uint32_t i = 0; i < exponent; ++i) power *= 10u;
            f = expNegative ? f / (float)power : f * (float)power;
        }
    } else {
        int64_t e10 = decExp + (expNegative ? -(int64_t)exponent : (int64_t)exponent);
        double d = (double)sig;
        if (sig != 0) {
            if (e10 > 400) e10 = 400;
            if (e10 < -400) e10 = -400;
            // Two steps keep 10^e10 finite down to 1e-400.
            if (e10 < 0) {
                const int64_t a = e10 < -300 ? -300 : e10;
                d /= pow(10.0, (double)-a);
                d /= pow(10.0, (double)(a - e10));
            } else {
                d *= pow(10.0, (double)e10);
            }
        }
        if (d > FLT_MAX) d = HUGE_VAL;
        f = (float)d;
        if (negative) f = -f;
    }
    *category = CATEGORY_KLIB_FLOAT;
    *value = klib_floatBits(f);
    return KERR_OK;
}

}  // namespace

kerr_t klib_str2value(uint32_t* value, CATEGORY_KLIB_TYPE* category, const char* text, uint32_t n) {
    if (!category || !text || n == 0) return KERR_INVALID_ARG;

    // Extent: up to the first NUL within n characters.
    uint32_t length = 0;
    while (length < n && text[length] != '\0') ++length;
    const kerr_t success = (length == n) ? KERR_R_UNTERMINATED : KERR_OK;

    enum { DECIMAL, HEX, OCTAL } kind = DECIMAL;
    const char* digits = text;
    if (length > 0 && (text[0] == 'x' || text[0] == 'X')) {
        kind = HEX;
        digits = text + 1;
    } else if (length > 0 && text[0] == '0') {
        uint32_t i = 0;
        while (i < length && text[i] == '0') ++i;
        if (i < length && (text[i] == 'x' || text[i] == 'X')) {
            kind = HEX;
            digits = text + i + 1;
        } else if (i < length && text[i] >= '1' && text[i] <= '9') {
            kind = OCTAL;
            digits = text + i;
        }
    }

    // Suffixes: 'f' (decimal only), 'l' with an optional 'u' before it, or a final 'u'.
    const char* e = text + length;
    if (kind == DECIMAL && e > digits && (e[-1] == 'f' || e[-1] == 'F')) --e;
    if (e > digits && (e[-1] == 'l' || e[-1] == 'L')) {
        --e;
        if (e > digits && (e[-1] == 'u' || e[-1] == 'U')) --e;
    } else if (e > digits && (e[-1] == 'u' || e[-1] == 'U')) {
        --e;
    }

    uint32_t v = 0;
    CATEGORY_KLIB_TYPE cat = CATEGORY_KLIB_UINT;
    kerr_t r;
    if (kind == HEX) {
        r = readDigits(digits, e, 16, &v);
    } else if (kind == OCTAL) {
        r = readDigits(digits, e, 8, &v);
    } else {
        r = readDecimal(digits, e, &v, &cat);
    }
    if (KLIB_FAILED(r)) return r;
    *category = cat;
    if (value) *value = v;
    return success;
}
