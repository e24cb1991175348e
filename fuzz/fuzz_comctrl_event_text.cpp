// Event texts from the peer: every field the parser finds must lie inside
// the text, and its unescaped value must fit where the escapes are gone. The
// same bytes, without NULs, encoded as one value must parse back unchanged.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <string>
#include <vector>

#include "comctrl/Core/EventMessengerProtocol.h"

using namespace ComControl;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text((const char*)data, size);
    const uint32_t length = (uint32_t)size;
    uint32_t at = 0;
    for (int fields = 0; at < length && fields < 4096; ++fields) {
        const char *key = nullptr, *value = nullptr;
        uint32_t kl = 0, vl = 0, next = 0;
        const kerr_t r = evtpParseCommand(&key, &kl, &value, &vl, text.data() + at, length - at, &next);
        if (next > length - at) abort();
        if (r < 0) break;
        if (key < text.data() + at || key + kl > text.data() + length) abort();
        if (value < text.data() + at || value + vl > text.data() + length) abort();
        std::vector<char> plain(vl + 1);
        uint32_t n = 0;
        if (vl != 0 && evtpRemoveEscapeSequence(plain.data(), vl + 1, value, vl, &n) < 0) abort();
        if (n > vl) abort();
        if (next == 0) break;
        at += next;
    }

    std::string value;
    for (size_t i = 0; i < size; ++i)
        if (data[i] != 0) value += (char)data[i];
    std::vector<char> encoded(value.size() * 2 + 8);
    uint32_t n = 0;
    if (evtpEncodeString(encoded.data(), (uint32_t)encoded.size(), "V", value.c_str(), &n) != 0) abort();
    const char *key = nullptr, *v = nullptr;
    uint32_t kl = 0, vl = 0, next = 0;
    if (evtpParseCommand(&key, &kl, &v, &vl, encoded.data(), n, &next) != 0 || kl != 1) abort();
    std::vector<char> back(value.size() + 1);
    uint32_t m = 0;
    if (evtpRemoveEscapeSequence(back.data(), (uint32_t)back.size(), v, vl, &m) < 0) abort();
    if (std::string(back.data(), m) != value) abort();
    return 0;
}
