// Byte stuffing and command lines over any bytes: the resumable decoder fed
// in pieces, the whole-frame decoder, the incremental encoder in small
// outputs, and the argument split of a command line. Every output is a heap
// block of exactly the size given, so a write past it trips AddressSanitizer;
// every call answers a status or a count within its output.
//
// Input: byte 0 picks the piece size of the stream calls and the output size
// of the decoder; odd bytes take the six-byte table from bytes 1 to 6.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "comctrl/Comcmn/comcmn_Buffer.h"
#include "comctrl/Comcmn/comcmn_Serialize.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

const uint8_t kTable[6] = {0x02, 0x03, 0x10, 0x82, 0x83, 0x90};

// Whether the table frames unambiguously: distinct delimiters and codes.
bool sound(const uint8_t* t) {
    if (t[0] == t[1] || t[0] == t[2] || t[1] == t[2]) return false;
    return t[3] != t[4] && t[3] != t[5] && t[4] != t[5];
}

std::vector<uint8_t> decodeStream(const uint8_t* data, size_t size, uint32_t piece, uint32_t room, const uint8_t* t) {
    std::vector<uint8_t> all;
    uint32_t state = 0;
    size_t i = 0;
    int idle = 0;
    while (i < size && idle < 3) {
        const uint32_t length = (uint32_t)(size - i < piece ? size - i : piece);
        std::vector<uint8_t> in(data + i, data + i + length);
        std::vector<uint8_t> out(room);
        uint32_t taken = 0xFFFFFFFF;
        const kerr_t n = comcmn_deserializeInput(room ? out.data() : nullptr, room, &taken, in.data(), length, &state, t);
        check(n >= 0 && (uint32_t)n <= room && taken <= length && state <= 3);
        all.insert(all.end(), out.begin(), out.begin() + n);
        i += taken;
        idle = taken == 0 ? idle + 1 : 0;  // a full output or a waiting start
    }
    return all;
}

void frames(const uint8_t* data, size_t size, uint32_t piece, const uint8_t* t) {
    // The whole-frame decoder never grows the data.
    std::vector<uint8_t> inside(data, data + size);
    std::vector<uint8_t> out(size);
    const kerr_t n = comcmn_deserialize(out.data(), (uint32_t)size, inside.data(), (uint32_t)size, t);
    check(size == 0 ? n == 0 : n >= 0 && (size_t)n <= size);

    (void)decodeStream(data, size, piece, piece % 7, t);
    if (size == 0 || !sound(t)) return;

    // Framed and decoded again in pieces: the same bytes.
    uint32_t framed = 0;
    check(comcmn_getSerializeDataSize(data, (uint32_t)size, 1, 1, &framed, t) == 0);
    std::vector<uint8_t> frame(framed);
    check(comcmn_serialize(frame.data(), framed, data, (uint32_t)size, t) == (kerr_t)framed);
    check(decodeStream(frame.data(), framed, piece, framed, t) == std::vector<uint8_t>(data, data + size));

    // The incremental encoder in small outputs gives the same frame.
    std::vector<uint8_t> encoded;
    size_t i = 0;
    bool first = true;
    for (int guard = 0; guard < 4 * (int)framed + 4; ++guard) {
        const uint32_t room = 2 + piece % 4;  // an escape needs two bytes at once
        std::vector<uint8_t> out2(room);
        uint32_t taken = 0;
        const kerr_t w = comcmn_serializeInput(out2.data(), room, &taken, data + i, (uint32_t)(size - i), first, 1, t);
        check(w >= 0 && (uint32_t)w <= room);
        encoded.insert(encoded.end(), out2.begin(), out2.begin() + w);
        first = false;
        if (taken == size - i + 1) break;
        i += taken;
    }
    check(encoded == frame);
}

void arguments(const uint8_t* data, size_t size) {
    Comcmn::Command command(data, (uint32_t)size, 1);
    uint32_t count = 0;
    if (command.getArgumentCount(&count) != 0) return;
    check(count <= size);
    uint32_t total = 0;
    for (uint32_t a = 0; a <= count; ++a) {
        uint32_t length = 0;
        std::vector<uint8_t> probe(1);
        const kerr_t rc = command.getArgument(a, probe.data(), 1, &length);
        if (rc == (kerr_t)0x80000007) {
            // Exactly its size, found by growing.
            for (uint32_t room = 2; room <= size; ++room) {
                std::vector<uint8_t> out(room);
                if (command.getArgument(a, out.data(), room, &length) == 0) break;
            }
        } else {
            check(rc == 0);
        }
        check(length <= size);
        if (a == count) check(length == 0);
        total += length;
    }
    check(total <= size);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 1 || size > 2048) return 0;
    const uint32_t piece = 1 + data[0] % 31;
    const uint8_t* table = kTable;
    size_t offset = 1;
    if ((data[0] & 1) && size >= 7) {
        table = data + 1;
        offset = 7;
    }
    frames(data + offset, size - offset, piece, table);
    arguments(data + offset, size - offset);
    return 0;
}
