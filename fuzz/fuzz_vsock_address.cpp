// Address texts from outside: the socket layer's text conversion of both
// families and OSSUPPORT's dotted IPv4 form. The text sits in a heap block of
// exactly its bytes and terminator, so any read beyond it trips
// AddressSanitizer. What parses is written back and must parse to the same.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "vsock/IPv4Address.h"
#include "vsock/vsock.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

void addressText(int32_t family, const char* text) {
    netc_addr a;
    memset(&a, 0xA5, sizeof a);
    const kerr_t r = vsock_pton(family, text, &a);
    if (family != 4 && family != 6) {
        check(r == VSOCK_E_PAR);
        return;
    }
    if (r != 0) {
        check(r == VSOCK_E_FAIL || (family == 4 && r == VSOCK_E_SYS));
        check(a.addr[0] == 0xA5 && a.scope_id == 0xA5A5A5A5u);  // untouched
        return;
    }
    check(a.family == family && a.scope_id == 0);
    if (family == 4)
        for (int i = 4; i < 16; ++i) check(a.addr[i] == 0);
    char out[64];
    check(vsock_ntop(&a, out, sizeof out) == 0);
    const size_t n = strlen(out);
    check(n > 0 && n < (family == 4 ? 16u : 46u));
    // Exactly the text and its terminator fit; one byte less does not.
    std::vector<char> exact(n + 1);
    check(vsock_ntop(&a, exact.data(), (uint32_t)exact.size()) == 0);
    check(vsock_ntop(&a, exact.data(), (uint32_t)n) == VSOCK_E_FAIL);
    netc_addr back;
    check(vsock_pton(family, out, &back) == 0);
    check(memcmp(back.addr, a.addr, 16) == 0);
}

void dotted(const char* text) {
    OSSUPPORT::IPv4Address a(9, 9, 9, 9);
    const int32_t r = a.set(text);
    if (r != 0) {
        check(r == (int32_t)0x80000000 && a.rawData() == 0);
        return;
    }
    OSSUPPORT::IPv4Address back;
    check(back.set(a.get().c_str()) == 0);
    check(back.rawData() == a.rawData());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 256) return 0;
    const int32_t family = data[0] % 8;  // 4 and 6 are the families; others are refused
    std::vector<char> text(data + 1, data + size);
    text.push_back('\0');
    addressText(family, text.data());
    dotted(text.data());
    return 0;
}
