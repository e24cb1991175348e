#include "klib/klib_printf.h"

namespace {

// Output with silent cutting: characters beyond the room are dropped while
// the format is still walked and the arguments still taken.
template <typename C>
struct Sink {
    C* dest;
    uint32_t room;   // size - 1
    uint32_t count;  // characters written

    void put(C c) {
        if (count < room) dest[count++] = c;
    }
    // Padding stops at the room: a huge width must not spin after output ends.
    void pad(C c, uint32_t n) {
        while (n-- > 0 && count < room) dest[count++] = c;
    }
    bool full() const { return count >= room; }
};

template <typename C>
uint32_t textLength(const C* s) {
    uint32_t n = 0;
    while (s[n] != 0) ++n;
    return n;
}

enum : uint32_t { kWidthLimit = 0x7FFFFFFF };

template <typename C>
void putNumber(Sink<C>& out, uint32_t magnitude, bool negative, bool plus, unsigned base, bool upper,
               bool zeroPad, bool left, uint32_t width) {
    static const char lowerDigits[] = "0123456789abcdef";
    static const char upperDigits[] = "0123456789ABCDEF";
    const char* digitSet = upper ? upperDigits : lowerDigits;
    C digits[12];
    uint32_t nd = 0;
    do {
        digits[nd++] = (C)digitSet[magnitude % base];
        magnitude /= base;
    } while (magnitude != 0);
    C sign = 0;
    if (negative) sign = (C)'-';
    else if (plus) sign = (C)'+';
    const uint32_t n = nd + (sign ? 1u : 0u);
    const uint32_t fill = width > n ? width - n : 0;

    if (zeroPad) {  // '0' wins over '-' for numbers
        if (sign) out.put(sign);
        out.pad((C)'0', fill);
    } else if (!left) {
        out.pad((C)' ', fill);
        if (sign) out.put(sign);
    } else if (sign) {
        out.put(sign);
    }
    while (nd > 0) out.put(digits[--nd]);
    if (left && !zeroPad) out.pad((C)' ', fill);
}

template <typename C>
kerr_t format(C* dest, uint32_t size, uint32_t* count, const C* fmt, va_list args) {
    if (size == 0 || !dest || !fmt) return KERR_FAIL;
    Sink<C> out{dest, size - 1, 0};

    const C* p = fmt;
    while (*p != 0) {
        if (*p != (C)'%') {
            out.put(*p++);
            continue;
        }
        ++p;
        bool zeroPad = false, left = false, plus = false;
        for (;; ++p) {
            if (*p == (C)'0') zeroPad = true;
            else if (*p == (C)'-') left = true;
            else if (*p == (C)'+') plus = true;
            else break;
        }
        uint32_t width = 0;
        while (*p >= (C)'0' && *p <= (C)'9') {
            const uint32_t d = (uint32_t)(*p - (C)'0');
            width = width > (kWidthLimit - d) / 10 ? kWidthLimit : width * 10 + d;
            ++p;
        }
        switch (*p) {
            case (C)'d': {
                const int32_t v = va_arg(args, int32_t);
                const uint32_t mag = v < 0 ? 0u - (uint32_t)v : (uint32_t)v;
                putNumber(out, mag, v < 0, plus && v > 0, 10, false, zeroPad, left, width);
                break;
            }
            case (C)'u':
                putNumber(out, va_arg(args, uint32_t), false, false, 10, false, zeroPad, left, width);
                break;
            case (C)'x':
                putNumber(out, va_arg(args, uint32_t), false, false, 16, false, zeroPad, left, width);
                break;
            case (C)'X':
                putNumber(out, va_arg(args, uint32_t), false, false, 16, true, zeroPad, left, width);
                break;
            case (C)'c':
                out.put((C)va_arg(args, int));
                break;
            case (C)'s': {
                const C* s = va_arg(args, const C*);
                const uint32_t n = s ? textLength(s) : 0;
                const uint32_t fill = width > n ? width - n : 0;
                if (!left) out.pad((C)' ', fill);
                for (uint32_t i = 0; i < n && !out.full(); ++i) out.put(s[i]);
                if (left) out.pad((C)' ', fill);
                break;
            }
            case (C)'%':
                out.put((C)'%');
                break;
            default:
                // Not a conversion: this character (unless the format ended)
                // and what follows are ordinary text.
                continue;
        }
        ++p;
    }
    dest[out.count] = 0;
    if (count) *count = out.count;
    return KERR_OK;
}

}  // namespace

extern "C" {

kerr_t klib_vsnprintf(char* dest, uint32_t size, uint32_t* count, const char* format_, va_list args) {
    return format<char>(dest, size, count, format_, args);
}

kerr_t klib_snprintf(char* dest, uint32_t size, uint32_t* count, const char* format_, ...) {
    va_list args;
    va_start(args, format_);
    const kerr_t r = format<char>(dest, size, count, format_, args);
    va_end(args);
    return r;
}

kerr_t klib_wvsnprintf(wchar_t* dest, uint32_t size, uint32_t* count, const wchar_t* format_, va_list args) {
    return format<wchar_t>(dest, size, count, format_, args);
}

kerr_t klib_wsnprintf(wchar_t* dest, uint32_t size, uint32_t* count, const wchar_t* format_, ...) {
    va_list args;
    va_start(args, format_);
    const kerr_t r = format<wchar_t>(dest, size, count, format_, args);
    va_end(args);
    return r;
}

}  // extern "C"
