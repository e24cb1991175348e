// The PLIO record readers on random payloads: each reads only inside the
// payload it is given and reports no more consumed bytes than it had.
#include <stddef.h>
#include <stdint.h>

#include "UI/PLIO/PLIOPacket.h"
#include "fuzz_byte_reader.h"

// The first byte picks the reader and the rest is its payload, so a one-byte input gives length 0
// and a pointer that must not be read.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    // Values 0 to 8 pick a record reader, 9 the integer helper and 10 the null-output call; a
    // first byte of 14 gives 3.
    const uint8_t which = data[0] % 11;
    const uint8_t* payload = data + 1;
    const plio_len length = size - 1;
    plio_len consumed = 0;
    plio_u8 a = 0, b = 0, c = 0, n = 0, e = 0;
    plio_u16 value = 0, x = 0, y = 0;
    uint32_t word = 0;
    const plio_u8* inside = nullptr;
    kerr_t r = 0;
    switch (which) {
    case 0: r = PLIOControl_GetUpdateStatus(payload, length, &consumed, &a, &b, &c, &n); break;
    case 1: r = PLIOEncoder_GetClickNum(payload, length, &consumed, &a, &b); break;
    case 2: r = PLIOFader_StateChanged(payload, length, &consumed, &a, &b, &value); break;
    case 3:
        r = PLIOMiniLCD_StateChanged(payload, length, &consumed, &a, &b, &c, &n, &inside);
        // The data must start right after a 4-byte header and end inside the payload: n = 6 needs
        // a length of at least 10.
        if (r == 0) fuzzinput::check(inside == payload + 4 && (plio_len)n + 4 <= length);
        break;
    case 4: r = PLIOSwitch_StateChanged(payload, length, &consumed, &a, &b); break;
    case 5: r = PLIOTouch_GetSwState(payload, length, &consumed, &a, &b); break;
    case 6: r = PLIOTouch_GetADValue(payload, length, &consumed, &a, &b); break;
    case 7:
        r = PLIOTouchPanel_GetTouchEvent(payload, length, &consumed, &a, &b, &c, &x, &y, &e, &word);
        if (r == 0) fuzzinput::check(x < 4096 && y < 4096);
        break;
    case 8: r = PLIOVolume_GetValue(payload, length, &consumed, &a, &b); break;
    // No status comes back, so r and consumed stay 0 and only the read itself is exercised.
    case 9: (void)arrayToUint(payload, length); break;
    // Every output is null here, so the reader has to cope without them.
    default: r = PLIOMiniLCD_StateChanged(payload, length, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr); break;
    }
    // A refused payload is exempt: consumed counts only on success.
    if (r == 0) fuzzinput::check(consumed <= length);
    return 0;
}
