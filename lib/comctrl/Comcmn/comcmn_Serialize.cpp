#include "comctrl/Comcmn/comcmn_Serialize.h"

namespace {

constexpr kerr_t kArgument = (kerr_t)0x80000001;

enum { S = 0, E = 1, X = 2, CODE_S = 3, CODE_E = 4, CODE_X = 5 };

bool special(uint8_t b, const uint8_t* t) { return b == t[S] || b == t[E] || b == t[X]; }

uint8_t codeOf(uint8_t b, const uint8_t* t) { return b == t[S] ? t[CODE_S] : b == t[E] ? t[CODE_E] : t[CODE_X]; }

// The data byte of an escape code; false for a code that is none.
bool decode(uint8_t code, const uint8_t* t, uint8_t* b) {
    if (code == t[CODE_S]) *b = t[S];
    else if (code == t[CODE_X]) *b = t[X];
    else if (code == t[CODE_E]) *b = t[E];
    else return false;
    return true;
}

}  // namespace

kerr_t comcmn_getSerializeDataSize(const uint8_t* data, uint32_t length, uint32_t withStart, uint32_t withEnd,
                                   uint32_t* size, const uint8_t table[6]) {
    if (size != nullptr) *size = 0;
    if (data == nullptr || length == 0 || size == nullptr || table == nullptr || withStart > 1 || withEnd > 1)
        return kArgument;
    uint64_t n = withStart + withEnd;
    for (uint32_t i = 0; i < length; ++i) n += special(data[i], table) ? 2 : 1;
    if (n > 0x7FFFFFFFu) return kArgument;  // the count must fit a non-negative result
    *size = (uint32_t)n;
    return 0;
}

kerr_t comcmn_serialize(uint8_t* out, uint32_t outCapacity, const uint8_t* data, uint32_t length,
                        const uint8_t table[6]) {
    uint32_t size = 0;
    if (out == nullptr || comcmn_getSerializeDataSize(data, length, 1, 1, &size, table) != 0 || outCapacity < size)
        return kArgument;
    uint32_t w = 0;
    out[w++] = table[S];
    for (uint32_t i = 0; i < length; ++i) {
        if (special(data[i], table)) {
            out[w++] = table[X];
            out[w++] = codeOf(data[i], table);
        } else {
            out[w++] = data[i];
        }
    }
    out[w++] = table[E];
    return (kerr_t)w;
}

kerr_t comcmn_serializeInput(uint8_t* out, uint32_t outCapacity, uint32_t* taken, const uint8_t* data,
                             uint32_t length, uint32_t withStart, uint32_t withEnd, const uint8_t table[6]) {
    if (taken != nullptr) *taken = 0;
    if (data == nullptr) length = 0;
    if (outCapacity == 0 || out == nullptr || taken == nullptr || table == nullptr ||
        (withStart == 0 && withEnd == 0 && length == 0))
        return kArgument;
    // Results are non-negative counts.
    if (outCapacity > 0x7FFFFFFFu) outCapacity = 0x7FFFFFFFu;
    uint32_t w = 0, i = 0;
    if (withStart != 0 && length != 0) out[w++] = table[S];
    for (; i < length; ++i) {
        const bool escape = special(data[i], table);
        if (outCapacity - w < (escape ? 2u : 1u)) break;
        if (escape) {
            out[w++] = table[X];
            out[w++] = codeOf(data[i], table);
        } else {
            out[w++] = data[i];
        }
    }
    *taken = i;
    if (i == length && withEnd != 0 && w < outCapacity) {
        out[w++] = table[E];
        *taken = i + 1;
    }
    return (kerr_t)w;
}

kerr_t comcmn_deserialize(uint8_t* out, uint32_t outCapacity, const uint8_t* data, uint32_t length,
                          const uint8_t table[6]) {
    if (length == 0) return 0;
    if (out == nullptr || data == nullptr || table == nullptr || outCapacity < length || length > 0x7FFFFFFFu)
        return kArgument;
    uint32_t w = 0;
    for (uint32_t i = 0; i < length; ++i) {
        if (data[i] != table[X]) {
            out[w++] = data[i];
            continue;
        }
        if (i + 1 == length) break;  // a lone escape at the end gives nothing
        uint8_t b = 0;
        if (decode(data[++i], table, &b)) out[w++] = b;
    }
    return (kerr_t)w;
}

kerr_t comcmn_deserializeInput(uint8_t* out, uint32_t outCapacity, uint32_t* taken, const uint8_t* data,
                               uint32_t length, uint32_t* state, const uint8_t table[6]) {
    if (taken != nullptr) *taken = 0;
    if (taken == nullptr || state == nullptr || table == nullptr || *state > COMCMN_STATE_ESCAPE ||
        (data == nullptr && length != 0) || (out == nullptr && outCapacity != 0))
        return kArgument;
    if (outCapacity > 0x7FFFFFFFu) outCapacity = 0x7FFFFFFFu;
    uint32_t s = *state == COMCMN_STATE_END ? (uint32_t)COMCMN_STATE_SEEK : *state;
    uint32_t w = 0, i = 0;
    while (i < length) {
        const uint8_t b = data[i];
        if (w == outCapacity) {
            // A full output still takes the end of its frame.
            if (s == COMCMN_STATE_FRAME && b == table[E]) {
                ++i;
                s = COMCMN_STATE_END;
            }
            break;
        }
        if (s == COMCMN_STATE_SEEK) {
            ++i;
            if (b == table[S]) s = COMCMN_STATE_FRAME;
            continue;
        }
        if (s == COMCMN_STATE_FRAME) {
            if (b == table[E]) {
                ++i;
                s = COMCMN_STATE_END;
                break;
            }
            if (b == table[S]) {
                // A new frame begins: the next call starts it with this byte.
                s = COMCMN_STATE_SEEK;
                break;
            }
            ++i;
            if (b == table[X]) s = COMCMN_STATE_ESCAPE;
            else out[w++] = b;
            continue;
        }
        uint8_t decoded = 0;
        if (!decode(b, table, &decoded)) {
            s = COMCMN_STATE_SEEK;
            break;
        }
        ++i;
        out[w++] = decoded;
        s = COMCMN_STATE_FRAME;
    }
    *taken = i;
    *state = s;
    return (kerr_t)w;
}

kerr_t comcmn_getCheckSum(uint16_t* sum, const uint8_t* data, uint32_t length) {
    if (sum == nullptr || (data == nullptr && length != 0)) return kArgument;
    uint16_t s = 0;
    for (uint32_t i = 0; i < length; ++i) s = (uint16_t)(s + data[i]);
    *sum = s;
    return 0;
}
