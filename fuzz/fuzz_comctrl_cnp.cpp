// Console network messages from the peer: the header check and every item
// reader, in an order chosen by the first input byte, over a message held in
// a heap block of exactly its size, so that a read beyond it trips
// AddressSanitizer. A reader that fails must leave the cursor inside.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "comctrl/Core/comctrl_ConsoleNetworkProtocol.h"

using namespace ComControl;

namespace {
void check(bool ok) {
    if (!ok) abort();
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1) return 0;
    const uint8_t order = data[0];
    std::vector<uint8_t> message(data + 1, data + size);
    const uint32_t length = (uint32_t)message.size();
    uint32_t command = 0;
    if (cnpGetCommand(message.data(), length, CNP_VERSION, &command, nullptr) != 0) return 0;
    cnpGetHndl c;
    check(cnpGetResetData(message.data(), &c) == 0);
    check(c.end == length);
    static const uint8_t kTargets[] = {CNP_TYPE_U8, CNP_TYPE_U16, CNP_TYPE_U32, CNP_TYPE_S8, CNP_TYPE_S16, CNP_TYPE_S32};
    for (unsigned step = 0; step < 300 && c.index < c.count; ++step) {
        const uint8_t before = c.index;
        kerr_t r;
        switch ((order >> (2 * (step % 4))) & 3) {
        case 0: {
            uint32_t out[8];
            r = cnpGetDataValue(message.data(), &c, kTargets[step % 6], out, 1 + step % 8);
            break;
        }
        case 1: {
            KVariant v;
            r = cnpGetDataValueForSetPrm(message.data(), &c, &v);
            break;
        }
        default: {
            const uint8_t* p = nullptr;
            uint32_t n = 0;
            const uint32_t width = c.offset < length ? (message[c.offset] & 0x0F) : 0;
            r = cnpGetDataPtr(message.data(), &c, (order & 0x80) != 0, &p, &n);
            if (r == 0 && n != 0 && width != 0) {
                // The elements lie inside the message: touch the last byte.
                check(p >= message.data() && (uint64_t)(p - message.data()) + (uint64_t)n * width <= length);
                volatile uint8_t last = p[(size_t)n * width - 1];
                (void)last;
            }
            break;
        }
        }
        check(c.offset <= c.end);
        if (r < 0 && c.index == before) break;  // a reader that refused stays refused
    }
    (void)cnpGetAnswer((kerr_t)Utility::toUint(data, size >= 4 ? 4 : (uint32_t)size));
    return 0;
}
