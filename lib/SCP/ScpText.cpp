#include "SCP/ScpText.h"

namespace SCP {

int32_t scpTextFromUtf8(ScpString& out, const char* text, uint32_t bytes) {
    out.clear();
    if (text == nullptr) return KLIB::KSTRING_E_NULL;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
    uint32_t left = 0;
    while (left < bytes && p[left] != 0) ++left;
    while (left > 0) {
        KLIB::KUnicode c;
        unsigned int used = 0;
        const kerr_t r = c.fromUTF8(p, left, &used);
        // Too few bytes left for the sequence: the text was cut inside it.
        if (KLIB_FAILED(r) && used == 0) break;
        if (used == 0) used = 1;
        if (out.append(c) != 0) return KLIB::KSTRING_E_FULL;
        p += used;
        left -= used;
    }
    return 0;
}

}  // namespace SCP
