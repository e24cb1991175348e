// The ex-info texts of a discovery data area (0 to 1024 bytes) in a heap block
// of exactly their size: whole texts are read, each terminated in its slot, and
// writing them again gives back the bytes read when no text held a zero byte.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "KSDP/ksdp_packet.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > KSDP_MAX_DATA) return 0;
    std::vector<uint8_t> d(data, data + size);
    char texts[KSDP_EXINFO_TEXTS][256];
    const uint32_t count = ksdp_parseExInfo(d.empty() ? nullptr : d.data(), (uint32_t)size, texts);
    check(count <= KSDP_EXINFO_TEXTS);
    uint32_t at = 0;
    bool plain = true;
    for (uint32_t i = 0; i < count; ++i) {
        const uint32_t n = d[at];
        check(at + 1 + n <= size);
        if (memchr(&d[at + 1], 0, n) != nullptr) plain = false;
        at += 1 + n;
    }
    for (uint32_t i = count; i < KSDP_EXINFO_TEXTS; ++i) check(texts[i][0] == '\0');
    if (!plain || count < KSDP_EXINFO_TEXTS) return 0;
    const char* list[KSDP_EXINFO_TEXTS] = {texts[0], texts[1], texts[2], texts[3]};
    uint8_t out[KSDP_MAX_DATA + 4];
    const kerr_t n = ksdp_buildExInfo(out, sizeof out, list);
    check(n == (kerr_t)at && memcmp(out, d.data(), at) == 0);
    return 0;
}
